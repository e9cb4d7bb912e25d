/*
 * Drives one phase page of the dashboard from a click to the finished page: the frame's calculator
 * runs the queries, the five indices are written beside their goals, the stock captions and chart
 * follow, and the tab is switched. Executa fixes that order and the derived classes fill in the
 * steps. What is remembered between runs lives in the frame's per-page calculated flags and in the
 * calculator's results, not in these short-lived objects. Stock captions read the shared
 * TContadoresPainel counters, so a step with a fresher count stores it there before showing it.
 */
#include "graphs/dashboard/CalculaFasesPainel.h"

#include "core/herd/Contadores.h"
#include "core/herd/CoresMeta.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"
#include "core/util/MascaraNumero.h"
#include "data/herd/ContadoresPainel.h"
#include "data/herd/mrCustomSQL.h"
#include "core/db/vdQuery.h"
#include "graphs/dashboard/CalculaPainel.h"
#include "graphs/dashboard/IndicesPainel.h"
#include "graphs/dashboard/TfrmPainelMirel.h"
#include "ui/controls/vdComum.h"

#include <QLabel>

namespace {
void pinta(QLabel* l, const QColor& cor) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
}
}  // namespace

// ---- TCalculate -------------------------------------------------------------------------------

void TCalculate::Finaliza() { m_frame.EscondeAguarde(); }

// JaCalculado tells whether the figures exist, Calculado whether this page already shows them. For
// a lot phase both read the same flag; reproduction and maternity share one calculation, so
// opening page 1 after page 0 finds JaCalculado true and Calculado false, skips Calcula and just
// fills the labels and chart.
TCalculate* TCalculate::Executa() {
    try {
        if (!(JaCalculado() && Calculado())) {
            TCursorEspera cursor;
            if (!JaCalculado()) {
                m_frame.MostraAguarde();
                Calcula();
            }
            if (!Calculado()) {
                MostraIndices();
                MontaGraficos();
            }
        }
        // Reached even when nothing was left to calculate, since a click on a finished page must
        // still switch the tab.
        Finaliza();
    } catch (const std::exception& e) {
        // the page must not show another period's figures under the new period
        GravaLogSQL(QStringLiteral("Painel, cálculo da página %1: ").arg(Pagina()) + MensagemDaExcecao(e));
        // The exception may have skipped Finaliza, so its two effects, hiding the wait strip and
        // switching the tab, are done here.
        m_frame.EscondeAguarde();
        m_frame.LimpaIndicesPagina(Pagina());
        m_frame.MostraAba(m_frame.AbaPagina(Pagina()));
    }
    return this;
}

TCalculate* TCalculate::AtualizaEstoque() {
    MostraEstoque();
    return this;
}

// Values, index definitions and labels are matched by position, so the caller must pass the five
// figures in the order IndicesPaginaPainel gives for the page.
void TCalculate::MostraIndicesPagina(const double (&valores)[5]) {
    const auto& indices = IndicesPaginaPainel(Pagina());
    const auto& rotulos = m_frame.RotulosIndices(Pagina());
    for (int i = 0; i < 5; ++i) {
        const TIndicePainel& d = indices[size_t(i)];
        const QString mascara = MascaraIndicePainel(d.casas);
        rotulos.valor[size_t(i)]->setText(FormataMascara(valores[i], mascara));
        rotulos.meta[size_t(i)]->setText(FormataMascara(RetornaValorMeta(d.codigoMeta), mascara));
        pinta(rotulos.valor[size_t(i)], CorIndicePainel(valores[i], d.codigoMeta, d.menorMelhor, d.casas));
    }
    // Set after the last label is written, so a failure in the loop does not mark the page as
    // done.
    m_frame.SetCalculadoPagina(Pagina(), true);
}

// ---- reproduction and maternity -----------------------------------------------------------------

bool TReproducaoMaternidadeCalculate::JaCalculado() const { return m_frame.CalculadoPagina(0) || m_frame.CalculadoPagina(1); }

// One calculation fills both results in the calculator, which is why JaCalculado accepts the flag
// of either page.
void TReproducaoMaternidadeCalculate::Calcula() { m_frame.Calculador().CalculaReproducaoMaternidade(); }

bool TReproducaoCalculate::Calculado() const { return m_frame.CalculadoPagina(0); }

void TReproducaoCalculate::MostraIndices() {
    const TIndicesReproducao& r = m_frame.Calculador().Reproducao();
    const double v[5] = {r.PercRepCio, r.PercAbortos, r.IDC, r.TaxaParicao, r.PartosFemeaAno};
    MostraIndicesPagina(v);
    // the herd counters as of today; their message rewrites the captions once more
    TvdQuery q(m_frame.Calculador().Conexao());
    AtualizaContadoresAlerta(q);
    // Runs after the counters are refreshed, because it calls MostraEstoque, which reads the alert
    // counters.
    TCalculate::MostraIndices();
}

void TReproducaoCalculate::MostraEstoque() {
    const auto& a = TContadoresPainel::Instancia().Alertas();
    m_frame.lbEstoqueLeitoas->setText(TextoEstoquePainel(a[0], PluralLeitoasPainel()));
    m_frame.lbEstoqueVazia->setText(TextoEstoquePainel(a[1], QStringLiteral("matrizes vazias")));
    m_frame.lbEstoqueGestante->setText(TextoEstoquePainel(a[2], QStringLiteral("matrizes gestantes")));
    m_frame.lbEstoqueLactante->setText(TextoEstoquePainel(a[3], QStringLiteral("matrizes lactantes")));
}

void TReproducaoCalculate::MontaGraficos() { m_frame.MontaGraficoFase(1); }

void TReproducaoCalculate::Finaliza() {
    TCalculate::Finaliza();
    m_frame.MostraAba(m_frame.tabReproducao);
}

bool TMaternidadeCalculate::Calculado() const { return m_frame.CalculadoPagina(1); }

void TMaternidadeCalculate::MostraIndices() {
    const TIndicesMaternidade& m = m_frame.Calculador().Maternidade();
    const double v[5] = {m.MediaVivos, m.PercMortesRelDesmames, m.PesoMedioDesmame, m.MediaDesmamados, m.DesmamadosFemeaAno};
    MostraIndicesPagina(v);
    // the counter the entry forms keep up to date afterwards
    TContadoresPainel::Instancia().AtualizaFase(2, m.Estoque);
    // The caption is read back from the phase 2 counter, so the update above has to come first.
    TCalculate::MostraIndices();
}

void TMaternidadeCalculate::MostraEstoque() {
    m_frame.lbEstoqueMaternidade->setText(
        TextoEstoquePainel(TContadoresPainel::Instancia().Fase(2), QStringLiteral("leitões na maternidade")));
}

void TMaternidadeCalculate::MontaGraficos() { m_frame.MontaGraficoFase(2); }

void TMaternidadeCalculate::Finaliza() {
    TCalculate::Finaliza();
    m_frame.MostraAba(m_frame.tabMaternidade);
}

// ---- lot phases -------------------------------------------------------------------------------

bool TFaseLoteCalculate::JaCalculado() const { return m_frame.CalculadoPagina(Pagina()); }

void TFaseLoteCalculate::Calcula() { m_frame.Calculador().CalculaFase(m_fase); }

void TFaseLoteCalculate::MostraIndices() {
    const TIndicesFase& f = m_frame.Calculador().Fase(m_fase);
    const double v[5] = {f.IdadeSaida, f.PesoSaida, f.PercMortalidade, f.GPD, f.ConvAlimentar};
    MostraIndicesPagina(v);
    TContadoresPainel::Instancia().AtualizaFase(m_fase, f.Estoque);
    TCalculate::MostraIndices();
}

void TFaseLoteCalculate::MostraEstoque() {
    static const char* const textos[4] = {"leitões na pré-creche", "leitões na creche", "leitões na recria", "leitões na terminação"};
    QLabel* const rotulos[4] = {m_frame.lbEstoquePreCreche, m_frame.lbEstoqueCreche, m_frame.lbEstoqueRecria, m_frame.lbEstoqueTerminacao};
    // Phases 3 to 6 map to entries 0 to 3 of both arrays, so phase 4 takes the second text and
    // lbEstoqueCreche; the arrays must keep the same order.
    rotulos[m_fase - 3]->setText(TextoEstoquePainel(TContadoresPainel::Instancia().Fase(m_fase), QString::fromUtf8(textos[m_fase - 3])));
}

void TFaseLoteCalculate::MontaGraficos() { m_frame.MontaGraficoFase(m_fase); }

void TFaseLoteCalculate::Finaliza() {
    TCalculate::Finaliza();
    m_frame.MostraAba(m_frame.AbaPagina(Pagina()));
}

// Phase numbers are one above page numbers: page 3 gives a driver built with phase 4, whose
// Pagina() returns 3 again.
std::unique_ptr<TCalculate> CriaCalculoPainel(TfrmPainelMirel& frame, int pagina) {
    switch (pagina) {
    case 0: return std::make_unique<TReproducaoCalculate>(frame);
    case 1: return std::make_unique<TMaternidadeCalculate>(frame);
    case 2: return std::make_unique<TPreCrecheCalculate>(frame);
    case 3: return std::make_unique<TCrecheCalculate>(frame);
    case 4: return std::make_unique<TRecriaCalculate>(frame);
    case 5: return std::make_unique<TTerminacaoCalculate>(frame);
    default: return nullptr;
    }
}
