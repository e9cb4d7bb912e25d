/*
 * Prints or checks the items of one note. The preview and the value check both first have the SQL
 * object fill the DetalhamentoNota work table through geraDetalhamento and only then read it, so
 * that order must stay. The functions ending in DaPesquisa take the note from a lookup control and
 * pass it on to these two, while ImprimeFichaNotaRegistrada goes another way, through a registered
 * form.
 */
#include "ui/reports/ItensNota.h"

#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/util/AlertasNota.h"
#include "core/util/Excecoes.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Mensagem.h"
#include "reportengine/base/ConsultaParametros.h"
#include "ui/forms/CriaControle.h"
#include "ui/reports/fvdFormCustomRelGrafBase.h"

#include <QApplication>
#include <QLabel>

const QString kModeloItensNota = QStringLiteral("vdItensNota.rtm");

namespace {
// The static inside the function is built on first use, so the setter and the getter share one
// object whatever the order in which global objects are initialised.
std::function<void(TfvdFormPreview2002&)>& mostraPreview() {
    static std::function<void(TfvdFormPreview2002&)> f;
    return f;
}
}  // namespace

void DefineMostraPreviewItensNota(std::function<void(TfvdFormPreview2002&)> mostra) { mostraPreview() = std::move(mostra); }

const std::function<void(TfvdFormPreview2002&)>& MostraPreviewItensNota() { return mostraPreview(); }

namespace {
void geraDetalhamento(TvdConnection& conexao, TvdCustomSQL& sql, int cdNota) {
    TvdQuery q(&conexao);
    // every date of the note: no period bounds
    sql.GeraDetalhamentoNotas(q, QString(), QString::number(cdNota), -1, -1);
}
}  // namespace

bool ConfirmaValorNota(TvdConnection& conexao, TvdCustomSQL& sql, int cdNota, const QString& nuNota, double diferenca) {
    // Codes below 1 mean no note: the work table is left as it was and the caller may go on.
    if (cdNota < 1) return true;
    geraDetalhamento(conexao, sql, cdNota);
    return ValidaValorNota(conexao, RetornaTabelaTemp(QStringLiteral("DetalhamentoNota")), cdNota, nuNota, diferenca);
}

std::shared_ptr<TConjuntoDadosMemoria> ConsultaItensNota(TvdConnection& conexao, TvdCustomSQL& sql, int cdNota) {
    geraDetalhamento(conexao, sql, cdNota);
    const QString tabela = RetornaTabelaTemp(QStringLiteral("DetalhamentoNota"));
    // The note code is bound as a parameter, but a table name cannot be, so it goes through
    // NomeTabelaVerificado before it joins the text. The LEFT JOIN keeps the items of a note whose
    // entity is not found; their nmEntidade is then null.
    QSqlQuery q = ExecutaComParametros(
        conexao,
        QStringLiteral("SELECT D.cdNota, D.Ordem, D.Tipo, D.Descricao, D.Quantidade, D.ValorUnitario, D.Valor, "
                       "N.nuNota, N.dtNota, N.vlTotalNota, E.nmEntidade "
                       "FROM ") +
            ListaSQL::NomeTabelaVerificado(tabela) +
            QStringLiteral(" AS D INNER JOIN evdNota AS N ON N.cdNota = D.cdNota "
                           "LEFT JOIN evdEntidade AS E ON E.cdEntidade = N.cdEntidade "
                           "WHERE D.cdNota = :NOTA ORDER BY D.Ordem"),
        {{"NOTA", cdNota}});
    return ConjuntoDaConsulta(q);
}

bool VisualizaItensNota(TvdConnection& conexao, TvdCustomSQL& sql, int cdNota, QWidget* dono) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, including an exception from the query or the template.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    const auto itens = ConsultaItensNota(conexao, sql, cdNota);
    if (itens->Vazio()) {
        // Override cursors form a stack. The wait cursor is taken off while the warning is open
        // and put back afterwards, so that the guard's destructor still has its own entry to
        // remove.
        QApplication::restoreOverrideCursor();
        MensagemAtencao(QStringLiteral("Não há itens registrados para essa nota."));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return false;
    }
    // The window lives on the stack and is gone once Visualiza returns, so a replaced
    // MostraPreview must not keep the preview for later use.
    TfvdRelSimples janela(dono, &conexao);
    janela.setObjectName(QStringLiteral("vdItensNota"));
    janela.MostraPreview = mostraPreview();
    janela.Base().TituloRelatorio = QStringLiteral("Itens da Nota");
    return janela.Visualiza(itens, kModeloItensNota, [](TRelatorio& r) {
        // the summary band is not printed on this report
        r.RegistraEventoBanda(QStringLiteral("eventoBandaSumario"), [](TBandaImpressa& b) { b.visivel = false; });
    });
}

void FichaNotaDaPesquisa(TvdConnection& conexao, TvdCustomSQL& sql, TvdSearch* seNota, QWidget* dono) {
    if (seNota->text().trimmed().isEmpty()) {
        MensagemErro(QStringLiteral("O campo \"%p\" deve ser selecionado."), {QStringLiteral("Nota")});
        if (seNota->isEnabled() && seNota->isVisible()) seNota->setFocus(Qt::OtherFocusReason);
        // The message has already been shown; the exception only stops the caller's remaining
        // steps.
        throw EAbortSilencioso();
    }
    // The result is not needed: the lookup gets the focus back whether or not the note had items.
    VisualizaItensNota(conexao, sql, CodigoEscolhido(seNota, "cdNota").toInt(), dono);
    if (seNota->isEnabled() && !seNota->text().trimmed().isEmpty()) seNota->setFocus(Qt::OtherFocusReason);
}

bool ConfirmaValorNotaDaPesquisa(TvdConnection& conexao, TvdCustomSQL& sql, TvdSearch* seNota, double diferenca) {
    const QString nota = CodigoEscolhido(seNota, "cdNota");
    if (nota.isEmpty() || seNota->isHidden()) return true;
    return ConfirmaValorNota(conexao, sql, nota.toInt(), seNota->text(), diferenca);
}

bool ImprimeFichaNotaRegistrada(TvdSearch* seNota, QWidget* dono) {
    const QString sistema = vdAplicacao.GetSistema();
    if (sistema != QLatin1String("10") && sistema != QLatin1String("12")) return false;
    const QString nota = CodigoEscolhido(seNota, "cdNota");
    // Registered class names carry a leading T, so a mapped name "fmrFiltroRelFichaNota" is looked
    // up as "TfmrFiltroRelFichaNota".
    const QString classe = QStringLiteral("T") + RetornaNomeFormMapeado(QStringLiteral("fmrFiltroRelFichaNota"));
    if (nota.isEmpty() || !TRegistroFormularios::Registrada(classe)) return false;
    // Owned here even when dono is its parent: deleting a child widget first also takes it off the
    // parent's list, so it is not freed twice.
    std::unique_ptr<QWidget> ficha(TRegistroFormularios::Cria(classe, dono));
    if (!ficha) return false;
    // Called by name, so this code needs no header of the form; ImprimeNota has to be a slot or
    // invokable method taking one QString. Within one thread the call is direct and ends before
    // the form is freed.
    QMetaObject::invokeMethod(ficha.get(), "ImprimeNota", Q_ARG(QString, nota));
    return true;
}
