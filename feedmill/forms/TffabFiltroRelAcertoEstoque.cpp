/*
 * Asks for a period and for ingredients, nuclei and feeds, then prints the stock counts that
 * match. The constructor builds the controls and sizes the window around the product frame, and
 * showing the window fills in the caller's period. Running the report checks the period, updates
 * the count balances, selects the counted items and hands them to the report engine with the
 * period as text. The update has to come before the select, and both get the same three product
 * marks.
 */
#include "feedmill/forms/TffabFiltroRelAcertoEstoque.h"

#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "core/util/Validacao.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "feedmill/RelContagemEstoque.h"
#include "feedmill/forms/TfrmInsumos.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>
#include <QVariant>

TffabFiltroRelAcertoEstoque::TffabFiltroRelAcertoEstoque(QWidget* dono, TvdConnection* conexao) : TfmrFiltroRelBasicos(dono, conexao) {
    setObjectName(QStringLiteral("ffabFiltroRelAcertoEstoque"));
    setWindowTitle(QStringLiteral("Listagem --> Acerto Estoque"));
    stOperacaoTela->setText(Traduz(windowTitle()));
    SetArquivoRelatorio(kModeloContagemEstoque);
    // no order to choose: the window loses its height
    rgOrdenarPor->hide();
    // Controls go on the base form's panel when there is one, otherwise straight on the window.
    QWidget* p = vdPanel1 ? vdPanel1 : this;
    daInicial = CriaControle<TvdDate>(p, "daInicial", 100);
    stData = CriaRotulo(p, "stData", QStringLiteral("&Data"), daInicial, 12, 40, 60, 80, true);
    auto* ate = new QLabel(Traduz(QStringLiteral("até")), p);
    ate->setObjectName(QStringLiteral("lbAte"));
    ate->setGeometry(186, 40, 30, 21);
    daFinal = CriaControle<TvdDate>(p, "daFinal", 100);
    daFinal->move(216, 40);
    frmInsumos1 = new TfrmInsumos(p);
    frmInsumos1->setObjectName(QStringLiteral("frmInsumos1"));
    frmInsumos1->move(12, 70);
    btLimparFiltro = new TvdBitBtn(this);
    btLimparFiltro->setObjectName(QStringLiteral("btLimparFiltro"));
    btLimparFiltro->setText(Traduz(QStringLiteral("&Limpar Filtro")));
    btLimparFiltro->OnClick = [this] { LimpaFiltro(); };
    frmInsumos1->ProduzNucleo = ConfiguracaoFabrica.UtilizaNucleo;
    frmInsumos1->MostraLinhas(true, true, true);
    frmInsumos1->SetConexao(&Base().Conexao());
    // The frame starts at 70 and 60 pixels are kept under it. With a frame 200 high the window is
    // 330 high and the buttons start at 290, 20 below the frame's end.
    const int altura = 70 + frmInsumos1->height() + 60;
    resize(680, altura);
    findChild<QWidget*>(QStringLiteral("shpCinzaEscurro"))->resize(680, 30);
    const int y = altura - 40;
    btLimparFiltro->setGeometry(12, y, 120, 28);
    btVisualizar->move(390, y);
    btImprimir->move(485, y);
    btCancelar->move(580, y);
}

// A date is taken from the caller only while its field is blank, so a period the user typed
// survives hiding and showing the window again.
void TffabFiltroRelAcertoEstoque::showEvent(QShowEvent* e) {
    TfmrFiltroRelBasicos::showEvent(e);
    // the period the mill screen was showing, when it hands one
    const QVariant inicio = property("dtInicial"), fim = property("dtFinal");
    if (inicio.isValid() && daInicial->text().trimmed().isEmpty()) daInicial->SetData(inicio.toDate());
    if (fim.isValid() && daFinal->text().trimmed().isEmpty()) daFinal->SetData(fim.toDate());
}

// A null QDate empties a date field, which the report then treats as an open end of the period.
void TffabFiltroRelAcertoEstoque::LimpaFiltro() {
    daInicial->SetData({});
    daFinal->SetData({});
    frmInsumos1->LimpaFiltros();
}

void TffabFiltroRelAcertoEstoque::ExecutaRelatorio() {
    TfvdFormCustomRelGrafBase::ExecutaRelatorio();  // the printer check
    const QDate inicio = daInicial->GetData(), fim = daFinal->GetData();
    // The two ends are compared only when both are given; one date alone is a valid filter. The
    // return value is not used, so ValidaPeriodo can stop the report only by throwing.
    if (inicio.isValid() && fim.isValid()) ValidaPeriodo(inicio, fim);
    // One filter per product kind, each with its mark, level and code; the select takes the three
    // side by side in the order I, N, R.
    const TFiltroInsumo i = frmInsumos1->RetornaFiltro(QStringLiteral("I")), n = frmInsumos1->RetornaFiltro(QStringLiteral("N")),
                        r = frmInsumos1->RetornaFiltro(QStringLiteral("R"));
    TvdQuery q(&Base().Conexao());
    {
        // The wait cursor lives as long as this block, so it is gone before the preview or the
        // printer takes over.
        TCursorEspera espera;
        fabSQLFirebird.AtualizaSaldoAcertoEstoque(q, i.marcado, n.marcado, r.marcado);
        fabSQLFirebird.SelecionaItensAcertoEstoque(q, {}, inicio, fim, i.nivel, n.nivel, r.nivel, i.codigo, n.codigo, r.codigo, QStringLiteral("D"),
                                                   i.marcado, n.marcado, r.marcado, false);
    }
    // A query that did not open prints as an empty in-memory data set, so the report still comes
    // out, just without rows.
    if (!q.Active()) q.SQL().clear();
    Base().DescricaoFiltro = TRelatorioBase::MontaTextoPeriodo(inicio, fim);
    const QString periodo = Base().DescricaoFiltro;
    auto dados = q.Active() ? ConjuntoDaConsulta(q) : std::make_shared<TConjuntoDadosMemoria>();
    // The text is captured by value, so the callback does not depend on this function's variables.
    // A template without a "Periodo" component is accepted and simply shows no period.
    Base().ImprimeDataSet(dados, ArquivoRelatorio, [periodo](TRelatorio& rel) {
        LigaEventosContagemEstoque(rel);
        if (TComponenteModelo* c = rel.Modelo().Componente(QStringLiteral("Periodo"))) c->texto = periodo;
    });
}
