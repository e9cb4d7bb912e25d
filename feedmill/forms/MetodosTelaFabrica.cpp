/*
 * Applies the feed mill's number masks and alert colours to grids and printed reports, and
 * arranges groups of controls at run time. The masks and colours come from shared helpers; the
 * code here picks the column, row or report component that takes them. Nothing is remembered
 * between calls, so a window that changes its columns or controls has to call again. The report
 * preview prints the rows of a query that the caller has already opened.
 */
#include "feedmill/forms/MetodosTelaFabrica.h"

#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/MascaraNumero.h"
#include "core/util/Numeros.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "ui/reports/fvdFormCustomRelGrafBase.h"
#include "data/feedmill/MetodosFabrica.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

void FormataColunasGrid(TvdDBGrid* grade) {
    if (!grade) return;
    for (TvdColumn& c : grade->Columns()) {
        // A column hidden now is passed over, so one shown later has no mask until this runs
        // again.
        if (!c.Visible) continue;
        const QString nome = c.FieldName.trimmed().toUpper();
        if (nome.startsWith(QLatin1String("VL"))) c.vdDisplayFormat = MascaraValorFabrica();
        else if (nome.startsWith(QLatin1String("QT"))) c.vdDisplayFormat = MascaraQuantidadeFabrica();
    }
}

void DesenhaLinhaInativa(TvdDBGrid* grade, int linha, QColor& cor) {
    if (grade && grade->DataSet()) CorLinhaInativa(*grade->DataSet(), linha, cor);
}

void DesenhaLinhaEstoqueMinimo(TvdDBGrid* grade, int linha, QColor& cor) {
    if (grade && grade->DataSet()) CorLinhaEstoqueMinimo(*grade->DataSet(), linha, cor);
}

void DeslocaControlesGrupo(QWidget* grupo, int distancia) {
    if (!grupo) return;
    for (QObject* o : grupo->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // isHidden is true just for a control hidden explicitly. Testing isVisible instead would
        // skip the whole group while its window is not yet shown.
        if (!w || w->isHidden()) continue;
        auto* pesquisa = qobject_cast<TvdSearch*>(w);
        if (!pesquisa && !qobject_cast<TvdStaticText*>(w) && !qobject_cast<TvdPanel*>(w)) continue;
        w->move(w->x(), w->y() - distancia);
        if (pesquisa) pesquisa->PosicionaBotoes();
    }
}

void ConfiguraRadioGroup(TvdRadioGroup* grupo, int topo, int altura, const QStringList& itens, const QString& titulo, int colunas) {
    if (!grupo) return;
    grupo->setGeometry(grupo->x(), topo, grupo->width(), altura);
    grupo->SetColumns(colunas);
    grupo->SetCaption(QStringLiteral(" &") + Traduz(titulo) + QStringLiteral(" "));
    QStringList t;
    for (const QString& i : itens) t << Traduz(i);
    grupo->SetItems(t);
    grupo->SetItemIndex(0);
}

TvdCustomSQL& RetornaSQLFabrica() { return mrSQLFirebird; }

void FormataCampoRelatorio(TComponenteImpresso& c, const QColor& corNegativo) {
    const TTipoComponente tipo = c.modelo.tipo;
    if (tipo != TTipoComponente::Campo && tipo != TTipoComponente::Calculo) return;
    const QString mascara = MascaraCampoRelatorio(c.modelo.campo);
    if (mascara.isEmpty()) return;
    try {
        // A calculation is read back from the text it printed; a field from its column.
        QVariant valor = tipo == TTipoComponente::Campo ? c.Valor(c.modelo.campo) : QVariant();
        // A blank calculation leaves the value invalid, so its text stays as printed and the
        // colour helper receives no number.
        if (tipo == TTipoComponente::Calculo && !c.texto.trimmed().isEmpty()) valor = ConverteFloat(c.texto);
        if (valor.isValid() && !valor.isNull() && !valor.toString().trimmed().isEmpty()) c.texto = FormataMascara(valor.toDouble(), mascara);
        // The colour is chosen from the value, not from the masked text. A conversion that throws
        // above skips this line too, leaving both text and colour untouched.
        c.corFonte = CorCampoRelatorio(c.modelo.campo, valor, corNegativo);
    } catch (const EvdErro&) {
        // An unreadable value keeps what the template printed.
    }
}

bool ImprimeRelatorioSimples(const TvdQuery& consulta, const QString& modelo, QWidget* pai,
                             const std::function<void(TfvdFormPreview2002&)>& mostra) {
    // The window lives on the stack, so the preview has to be finished when Visualiza returns.
    TfvdRelSimples janela(pai, consulta.Connection());
    janela.setObjectName(QStringLiteral("ffabRelSimples"));
    if (mostra) janela.MostraPreview = mostra;
    return janela.Visualiza(ConjuntoDaConsulta(consulta), modelo);
}
