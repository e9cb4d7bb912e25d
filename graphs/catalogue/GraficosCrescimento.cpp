/*
 * Builds the graphs of the growing phases: entries, exits, daily gain, feed conversion, mortality
 * and stock. RegistraGraficosCrescimento hands the form up to four functions per graph id: one
 * sets up options and category buttons, one loads and draws the period graph, one the grouped
 * graph, and one turns the chosen grouped row into the SQL condition of the last filter. They
 * share no state of their own; phase, option, dates, filters and queries are read from the form.
 * The lot view of entries and exits takes its footers from the period query, so that query must be
 * loaded first.
 */
#include "graphs/catalogue/GraficosCrescimento.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/MetodosBanco.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/CoresMeta.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Numeros.h"
#include "core/util/Periodos.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/mrSQLGraficosCruzamento.h"
#include "data/reports/mrSQLGraficosEstoqueFemeas.h"
#include "data/reports/mrSQLGraficosLoteFase.h"
#include "graphs/catalogue/FichasGraficos.h"
#include "graphs/catalogue/GraficosReproducao.h"
#include "graphs/catalogue/TfmrGrafManejoNovo.h"
#include "ui/controls/TvdPageBtn.h"
#include "ui/controls/TvdRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace ConvencoesGraficos;
using namespace CatalogoGraficosManejo;

namespace GraficosCrescimento {

// Gives the untranslated text; DefineComplemento translates it before it reaches the graphs.
QString ComplementoPeriodo(bool lotesQueSairam) {
    return lotesQueSairam ? QStringLiteral("Lotes do Período") : QStringLiteral("Lançamentos do Período");
}

// The phase is the tens and the index the units: phase 4 with an index of value 2 gives goal 42.
// Codes stay distinct between phases only while the indexes are below 10.
int TipoMeta(int fase, TIndiceMeta indice) { return 10 * fase + int(indice); }

// Scales a monthly goal to the length of one period: a goal of 100 becomes 300 with 4 periods a
// year (12 / 4 * 100) and about 23 with 52. The 12.0 keeps the division from being cut to a whole
// number, and a count of zero or less returns the goal as it came.
double MetaSaidasPeriodo(double metaMensal, int periodosPorAno) {
    if (periodosPorAno <= 0 || periodosPorAno == tpMes) return metaMensal;
    return 12.0 / periodosPorAno * metaMensal;
}

// The ages are rounded before the subtraction so the gain agrees with the days shown in the table.
// From 6 kg at 21.04 days to 24 kg at 63.02 days: 18 / (63.0 - 21.0) = 0.429 kg a day. Zero or
// negative days, as with an empty query, give 0 instead of a division by zero.
double GPDMedio(double pesoEntrada, double pesoSaida, double idadeEntrada, double idadeSaida) {
    const double dias = Arredonda(1, idadeSaida) - Arredonda(1, idadeEntrada);
    return dias > 0 ? (pesoSaida - pesoEntrada) / dias : 0;
}

namespace {

// The animals' age in days at the movement, and the movement's total weight as a number.
QString Idade() { return mrSQLFirebird.GetSQLDiferencaDias(QStringLiteral("M.dtMovimentacao"), QStringLiteral("M.dtNascimento")); }
QString Peso() { return mrSQLFirebird.GetSQLFloat(QStringLiteral("M.Peso")); }

bool Faixa(const QVariant& ordem, const QVariant& descricao, int& a, int& b) {
    // The -1 marks a bound that was not read, so a range counts only when both ends come back as
    // zero or more.
    a = b = -1;
    ExtraiFaixaNumerosTipo(ordem.toString().trimmed(), descricao.toString(), a, b);
    return a >= 0 && b >= 0;
}

}  // namespace

// Builds the drill-down condition so that it narrows one direction only. For age and weight, the
// rows of the other direction pass untouched: exits aged 60 to 70 give ((M.qtAnimais>0) OR
// ((M.qtAnimais<0) AND (age BETWEEN 60 AND 70))). The type category is a plain comparison instead.
// An empty result means that no condition could be built, and this covers categories other than 1
// to 3.
QString CondicaoMovimentacao(bool saidas, int categoria, const TLinhaCategoria& l, const QVariant& ordem2) {
    // entries carry positive quantities, exits and deaths negative ones
    const QString outro = saidas ? QStringLiteral("(M.qtAnimais>0)") : QStringLiteral("(M.qtAnimais<0)");
    const QString proprio = saidas ? QStringLiteral("(M.qtAnimais<0)") : QStringLiteral("(M.qtAnimais>0)");
    QString valor;
    if (categoria == 1) {
        const QString tipo = l.ordem.toString().trimmed();
        if (tipo.isEmpty()) return {};
        QString c = QStringLiteral("(M.flTipo = ") + TextoSQL(tipo) + QLatin1Char(')');
        const QString venda = ordem2.toString().trimmed();
        // The kind of sale splits exits further, so it is added only for exits and only when the
        // row carries one.
        if (saidas && !venda.isEmpty()) c += QStringLiteral(" AND (M.flTipoVenda = ") + TextoSQL(venda) + QLatin1Char(')');
        return c;
    }
    if (categoria == 2) {
        valor = QStringLiteral("ROUND(") + Idade() + QLatin1Char(')');
    } else if (categoria == 3) {
        // Weight per animal: the movement's total over its head count, so 500 kg for -20 animals
        // gives 25. ABS drops the sign of the exits, and the 1 replaces the count for zero or for
        // the other direction, which avoids a division by zero.
        valor = QStringLiteral("ROUND(") + Peso() + QStringLiteral("/IIF(M.qtAnimais") + (saidas ? QLatin1Char('<') : QLatin1Char('>')) +
                QStringLiteral("0,ABS(M.qtAnimais),1))");
    } else {
        return {};
    }
    // In a graph by ranges the bounds come from the range's type and text; otherwise the
    // description is itself the number to match.
    const QString cond = l.porFaixa ? CondicaoFaixa(valor, l.ordem, l.descricao) : CondicaoIgual(valor, l.descricao, TTipoValor::Decimal);
    if (cond.isEmpty()) return {};
    return QStringLiteral("(") + outro + QStringLiteral(" OR (") + proprio + QStringLiteral(" AND (") + cond + QStringLiteral(")))");
}

// Narrows the deaths (type 'O') while the other movements stay in, so entries still feed the
// mortality rate. The IIF gives each row that is not a death the very value being looked for,
// which makes the comparison true for it. Categories other than cause (1) and age (2) give an
// empty condition.
QString CondicaoMortalidade(int categoria, const QVariant& causa, const TLinhaCategoria& l) {
    if (categoria == 1) {
        // the deaths without a cause form a row of their own
        if (causa.isNull() || causa.toString().trimmed().isEmpty()) return QStringLiteral("((M.flTipo<>'O') OR (M.cdCausa IS NULL))");
        const QString c = InteiroSQL(causa);
        if (c.isEmpty()) return {};
        // For cause 7 this reads IIF(M.flTipo<>'O',7,M.cdCausa ) = 7: an entry compares 7 with 7
        // and passes, a death only with its own cause.
        return QStringLiteral("IIF(M.flTipo<>'O',") + c + QStringLiteral(",M.cdCausa ) = ") + c;
    }
    if (categoria == 2) {
        if (l.porFaixa) {
            int a = -1, b = -1;
            if (!Faixa(l.ordem, l.descricao, a, b)) return {};
            // The lower bound stands in for the age of rows that are not deaths: with 10 to 20
            // they count as 10, which lies inside the range.
            return QStringLiteral("IIF(M.flTipo<>'O',") + QString::number(a) + QLatin1Char(',') + Idade() + QStringLiteral(" ) BETWEEN ") +
                   QString::number(a) + QStringLiteral(" AND ") + QString::number(b);
        }
        const QString d = InteiroSQL(l.descricao);
        if (d.isEmpty()) return {};
        return QStringLiteral("IIF(M.flTipo<>'O',") + d + QLatin1Char(',') + Idade() + QStringLiteral(" ) = ") + d;
    }
    return {};
}

namespace {

const QString kInteiro = QStringLiteral("#,###0");
const QString kIdade = QStringLiteral("#,#0.0");
const QString kPeso = QStringLiteral("#,##0.00");
const QString kPercentual = QStringLiteral("#,##0.00%");
const QString kIndice = QStringLiteral("#,###0.000");
const QString kDicaLote = QStringLiteral("Clique duas vezes para abrir a Ficha do Lote");

// A combo with nothing selected has index -1, which is read as the first option.
int Opcao(const TfmrGrafManejoNovo& j) { return qMax(0, j.cbOpcoesIndices->currentIndex()); }
const TFiltros& Filtros(const TfmrGrafManejoNovo& j) {
    // Static so that the reference returned without a screen object stays valid after the call.
    static const TFiltros nenhum;
    return j.ObjetoTela() ? j.ObjetoTela()->Filtros : nenhum;
}
bool TemFiltroCategoria(const TfmrGrafManejoNovo& j) { return j.ObjetoTela() && j.ObjetoTela()->TemFiltroCategoria(); }
int PeriodoGrafico(const TfmrGrafManejoNovo& j) { return j.GraficoPeriodo() ? j.GraficoPeriodo()->PeriodosPorAno : int(tpMes); }
// 0 stands for no period chosen by drill-down, the meaning DataReferenciaEstoque tests for.
int PeriodoFiltro(const TfmrGrafManejoNovo& j) { return j.ObjetoTela() ? j.ObjetoTela()->PeriodoFiltro : 0; }
// Item 1 counts the lots that left the phase; any other item counts the movements entered in the
// period.
bool Lotes(const TfmrGrafManejoNovo& j) { return j.rgOpcaoDesempenho->ItemIndex() == 1; }
int Fase(const TfmrGrafManejoNovo& j) { return j.FaseSelecionada; }
double Meta(const TfmrGrafManejoNovo& j, TIndiceMeta i) { return RetornaValorMeta(TipoMeta(Fase(j), i)); }
// `menorMelhor` is passed as true for exit age, feed conversion and mortality, and as false for
// exit weight and G.P.D.
QColor Cor(const TfmrGrafManejoNovo& j, TIndiceMeta i, bool menorMelhor, double valor) {
    return j.RetornaCorMedia(TipoMeta(Fase(j), i), menorMelhor, valor);
}
// The literals hold accented letters, so they are decoded as UTF-8 before the translation looks
// them up.
QString Tr(const char* texto) { return Traduz(QString::fromUtf8(texto)); }

// Both graphs get the same text, and either may still be missing when this runs.
void DefineComplemento(TfmrGrafManejoNovo& j) {
    const QString texto = Traduz(ComplementoPeriodo(Lotes(j)));
    for (TObjetoGrafico* g : {j.GraficoPeriodo(), j.GraficoAgrupado()})
        if (g) g->ComplementoPeriodo = texto;
}

// Shows the controls that fit the category and copies the range choice into the graph. It must run
// before the grouped query, which receives g.PorFaixa and would otherwise group by the previous
// choice.
void VisibilidadeAgrupado(TfmrGrafManejoNovo& j, bool barra, bool pizza, bool tipoPercentual, bool fatias, bool faixas) {
    j.btTabela2->show();
    j.btbarra2->setVisible(barra);
    j.btPizza2->setVisible(pizza);
    j.pnConfigTipoPercentual->setVisible(tipoPercentual);
    j.pnConfigNuFatiasPizza->setVisible(fatias);
    j.pnConfigFaixas->setVisible(faixas);
    j.btConfigFaixas->setVisible(faixas);
    j.pnFuncionario->hide();
    j.cbIDCExclusivo->hide();
    j.GraficoAgrupado()->PorFaixa = j.rbPorFaixas->isChecked();
}

// The "Lote" button, shown only while the graphs count the lots that left the phase.
void BotaoLote(TfmrGrafManejoNovo& j) {
    // Kept in the form because its visibility depends on the lots option, unlike the other
    // category buttons.
    j.BotaoLote = j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Lote"), 4);
    j.BotaoLote->setVisible(Lotes(j));
}

// ---- entries (x1) and exits (x2) ----------------------------------------------------------------

// The column names of one direction: "TotalEntrada" / "TotalSaida" ...
struct TDirecao {
    bool saidas;
    // The prefix plus the direction must spell a column of the query: "SomaIdade" gives
    // "SomaIdadeSaida" or "SomaIdadeEntrada".
    QString c(const char* prefixo) const { return QString::fromLatin1(prefixo) + (saidas ? QStringLiteral("Saida") : QStringLiteral("Entrada")); }
};

// The order of the options is a contract: 0 total, 1 age, 2 average weight, 3 total weight.
// SerieMovimentacao and PeriodoMovimentacao switch on that index, and entries and exits must keep
// the same order.
void ConfiguraMovimentacao(TfmrGrafManejoNovo& j, bool saidas) {
    j.ConfiguraPainelDesempenho(true);
    if (saidas)
        j.DefineOpcoesIndices({Tr("Total de Saídas"), Tr("Idade Média de Saída"), Tr("Peso Médio de Saída") + QStringLiteral(" (kg)"),
                               Tr("Peso Total de Saída") + QStringLiteral(" (kg)")});
    else
        j.DefineOpcoesIndices({Tr("Total de Entradas"), Tr("Idade Média de Entrada"), Tr("Peso Médio de Entrada") + QStringLiteral(" (kg)"),
                               Tr("Peso Total Entrada") + QStringLiteral(" (kg)")});
    j.AdicionaCategoriaGranja();
    QWidget* barra = j.vdPanelBarGrafAgrupado;
    // These numbers are the categories AgrupadoMovimentacao and CondicaoMovimentacao branch on; 4,
    // the lot, is added by BotaoLote.
    j.CriaBotaoGrafico(barra, saidas ? QStringLiteral("Tipo de Saída") : QStringLiteral("Tipo de Entrada"), 1);
    j.CriaBotaoGrafico(barra, QStringLiteral("Distrib. Idade"), 2);
    j.CriaBotaoGrafico(barra, QStringLiteral("Distrib. Peso"), 3);
    BotaoLote(j);
}

// The columns and the drawn option of the entries or exits, by period or by lot.
void ColunasMovimentacao(TfmrGrafManejoNovo& j, TObjetoGrafico& g, TvdQuery& medias, bool saidas, int larguraTotal) {
    const TDirecao d{saidas};
    // Averages weighted by animals, from sums over `medias`: 10 animals with 600 days in all and
    // 30 with 2100 give 2700 / 40 = 67.5, not the 65 that averaging the two rows would give.
    const double I = SomaCampos(medias, d.c("SomaIdade"), d.c("Total"));
    const double W = SomaCampos(medias, d.c("TotalPeso"), d.c("Total"));
    // Entries are not measured against a goal here, so their averages stay black.
    const QColor corIdade = saidas ? Cor(j, MetaIdadeSaida, true, I) : QColor(Qt::black);
    const QColor corPeso = saidas ? Cor(j, MetaPesoSaida, false, W) : QColor(Qt::black);
    g.AdicionaCampoTotal(Tr(saidas ? "Saídas" : "Entradas"), d.c("Total"), kInteiro, larguraTotal, 0, 1, u'S', 0);
    // The average columns (u'M') carry the footer worked out above, as adding up averages would
    // mean nothing; the summed ones (u'S') pass 0.
    g.AdicionaCampoTotalCor(Tr(saidas ? "Idade Saída" : "Idade Entrada"), d.c("IdadeMedia"), kIdade, 85, 0, 1, u'M', I, corIdade);
    g.AdicionaCampoTotalCor(Tr(saidas ? "Peso Saída" : "Peso Entrada"), d.c("PesoMedio"), kPeso, 80, 0, 1, u'M', W, corPeso);
    g.AdicionaCampoTotal(Tr("Peso Total"), d.c("TotalPeso"), kPeso, 80, 0, 1, u'S', 0);
    g.CampoBarraProgresso.clear();
}

// The value axis and series of an option of the entries or exits.
void SerieMovimentacao(TObjetoGrafico& g, bool saidas, int opcao) {
    const TDirecao d{saidas};
    // Cleared first, or the series of the option shown before would stay in the chart.
    g.LimpaSeries();
    switch (opcao) {
    case 1:
        g.FormatoValor = kIdade;
        g.TituloEixoValor = Tr(saidas ? "Idade Saída" : "Idade Entrada");
        g.AdicionaSerie(d.c("IdadeMedia"));
        break;
    case 2:
        g.FormatoValor = kPeso;
        g.TituloEixoValor = Tr(saidas ? "Peso Médio Saída" : "Peso Médio Entrada");
        g.AdicionaSerie(d.c("PesoMedio"));
        break;
    case 3:
        g.FormatoValor = kPeso;
        g.TituloEixoValor = Tr(saidas ? "Peso Total Saída" : "Peso Total Entrada");
        g.AdicionaSerie(d.c("TotalPeso"));
        break;
    // Option 0 lands here together with any index not listed.
    default:
        g.FormatoValor = kInteiro;
        g.TituloEixoValor = Tr(saidas ? "Saídas" : "Entradas");
        g.AdicionaSerie(d.c("Total"));
        break;
    }
}

// One query serves entries, exits, G.P.D. and mortality: its rows carry the sums of both
// directions and the deaths, and each graph picks its columns. It must run before those sums are
// read.
void DesempenhoPeriodo(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TmrSQLGraficosLoteFase::RetornaGraficoDesempenhoFase(*j.qyGrafPeriodo, g.PeriodosPorAno, j.DataInicial(), j.DataFinal(), Fase(j), Filtros(j),
                                                        Lotes(j), j.ConsideraHospital());
    g.TituloEixoCategoria = g.Nome;
}

// Loads the period query, works out the averages and draws the chosen option. The table has the
// same columns for every option; only the series, goal and average change.
void PeriodoMovimentacao(TfmrGrafManejoNovo& j, bool saidas) {
    DesempenhoPeriodo(j);
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    const TDirecao d{saidas};
    const int opcao = Opcao(j);
    // Exits are dated by the lot's departure when lots are counted and by the movement otherwise;
    // entries use AD.Data in both cases.
    g.CampoData = saidas ? (Lotes(j) ? QStringLiteral("H.dtSaida") : QStringLiteral("M.dtMovimentacao")) : QStringLiteral("AD.Data");
    // The goal is dropped when a category filter leaves only part of the animals, and for total
    // weight, which has no goal value.
    g.Meta.TemMeta = saidas && !TemFiltroCategoria(j) && opcao != 3;
    g.Meta.TemMedia = true;
    const double S = MetaSaidasPeriodo(Meta(j, MetaSaidas), g.PeriodosPorAno);
    // An average per period, not per animal: 900 exits over a ContPeriodo sum of 3 give 300. T
    // does the same for the total weight.
    const double Q = SomaCampos(q, d.c("Total"), QStringLiteral("ContPeriodo"));
    const double I = SomaCampos(q, d.c("SomaIdade"), d.c("Total"));
    const double W = SomaCampos(q, d.c("TotalPeso"), d.c("Total"));
    const double T = SomaCampos(q, d.c("TotalPeso"), QStringLiteral("ContPeriodo"));
    // The period columns go in first so that they stand to the left of the measures.
    j.AdicionaCamposPeriodo();
    ColunasMovimentacao(j, g, q, saidas, 65);
    SerieMovimentacao(g, saidas, opcao);
    const TGlobaisGranja& c = ContextoGranja;
    switch (opcao) {
    case 1:
        g.Meta.ValorMeta = saidas ? Meta(j, MetaIdadeSaida) : 0;
        g.Meta.ValorMedia = I;
        g.Meta.CorMedia = saidas ? Cor(j, MetaIdadeSaida, true, I) : QColor();
        g.Meta.Formato = kIdade;
        break;
    case 2:
        g.Meta.ValorMeta = saidas ? Meta(j, MetaPesoSaida) : 0;
        g.Meta.ValorMedia = W;
        g.Meta.CorMedia = saidas ? Cor(j, MetaPesoSaida, false, W) : QColor();
        g.Meta.Formato = kPeso;
        break;
    case 3:
        g.Meta.ValorMeta = 0;
        g.Meta.ValorMedia = T;
        g.Meta.CorMedia = QColor();
        g.Meta.Formato = QStringLiteral("#,##0");
        break;
    default:
        g.Meta.ValorMeta = saidas ? S : 0;
        g.Meta.ValorMedia = Q;
        // The colour is judged against the scaled goal S. Cor takes only the goal's code and so
        // has no way to receive the scaled value.
        g.Meta.CorMedia = saidas ? GraficosReproducao::CorContraMeta(S, false, c.CorAcimaMeta, c.CorAbaixoMeta, Q) : QColor();
        g.Meta.Formato = kInteiro;
        break;
    }
    j.MostraGraficoPeriodo();
}

// Draws the lots with the same measures as the period graph, and the type, age, weight and farm
// categories as a distribution in quantity and percent, whatever option is selected.
void AgrupadoMovimentacao(TfmrGrafManejoNovo& j, bool saidas) {
    DefineComplemento(j);
    TObjetoGrafico& g = *j.GraficoAgrupado();
    const int k = g.cdGrafico;
    VisibilidadeAgrupado(j, true, k != 4, false, false, k == 2 || k == 3);
    g.PermiteFiltro = (k >= 1 && k <= 4) || k == CategoriaGranja;
    g.Meta.TemMeta = g.Meta.TemMedia = false;
    // A category with no layout here shows the empty tab and leaves before any query runs.
    if (!((k >= 1 && k <= 4) || k == CategoriaGranja)) {
        j.pgControlAgrupado->setCurrentWidget(j.tabVazioAgrupado);
        return;
    }
    // the entries' classes are the exits' of the phase before
    const QString fase = QString::number(saidas ? Fase(j) : Fase(j) - 1);
    // Entries of phase 4 therefore use "IS3", the exit age classes of phase 3. The classes are
    // defined before the query that groups by them.
    if (k == 2) j.DefineFaixas(QStringLiteral("IS") + fase, saidas ? QStringLiteral("Idade de Saída") : QStringLiteral("Idade de Entrada"), {}, 0);
    if (k == 3) j.DefineFaixas(QStringLiteral("PS") + fase, saidas ? QStringLiteral("Peso de Saída") : QStringLiteral("Peso de Entrada"), {}, 0);
    TvdQuery& q = *j.qyGrafAgrupado;
    TmrSQLGraficosLoteFase::RetornaGraficoDistribuicaoMovimentacao(q, *j.qyAux, j.DataInicial(), j.DataFinal(), Filtros(j), PeriodoFiltro(j),
                                                                  PeriodoGrafico(j), k, Fase(j), g.PorFaixa, Lotes(j), j.ConsideraHospital(),
                                                                  saidas ? QStringLiteral("S") : QStringLiteral("E"));
    // The graph object is reused between calls, so the old columns are dropped before new ones are
    // added.
    g.LimpaCamposTabela();
    g.TituloEixoCategoria = g.Nome;
    g.CampoCategoria = QStringLiteral("descricao");
    if (k == 4) {
        g.DicaFiltro = kDicaLote;
        g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 150, 0, 0, u'N');
        // The footers come from the period query, not from the lot rows, so that the averages
        // match those of the period graph above; qyGrafPeriodo has to be loaded by then.
        ColunasMovimentacao(j, g, *j.qyGrafPeriodo, saidas, 65);
        SerieMovimentacao(g, saidas, Opcao(j));
    } else {
        g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 160, 0, 0, u'N');
        g.AdicionaCampoTotal(Tr("Quantidade"), QStringLiteral("Quantidade"), kInteiro, 70, 0, 1, u'S', 0);
        g.AdicionaCampoTotal(QStringLiteral("% ") + Tr("Distrib."), QStringLiteral("PercDistrib"), kPercentual, 70, 2, 2, u'S', 0);
        g.CampoBarraProgresso = QStringLiteral("PercDistrib");
        g.LimpaSeries();
        g.FormatoValor = kPercentual;
        g.TituloEixoValor = Tr("Distribuição");
        g.AdicionaSerie(QStringLiteral("PercDistrib"));
    }
    j.MostraGraficoAgrupado();
}

// Fills the condition of the filter already added at the end of the list. The grouped query must
// still stand on the chosen row. A lot (category 4) gives an empty condition, as its double click
// opens the card through FichasGraficos.
void FiltroMovimentacao(TfmrGrafManejoNovo& j, bool saidas) {
    if (!j.ObjetoTela() || j.ObjetoTela()->Filtros.isEmpty() || !j.GraficoAgrupado()) return;
    TFiltro& f = j.ObjetoTela()->Filtros.last();
    TvdQuery& q = *j.qyGrafAgrupado;
    const TLinhaCategoria l = LeLinha(q, j.GraficoAgrupado()->PorFaixa);
    const int k = j.GraficoAgrupado()->cdGrafico;
    if (k == CategoriaGranja) f.condicao = FiltroGranja(l);
    else f.condicao = CondicaoMovimentacao(saidas, k, l, q.FindField(QStringLiteral("ordem2")).Value());
}

// ---- G.P.D. (x3) and feed conversion (x4): period graphs only -----------------------------------

void ConfiguraSemAgrupado(TfmrGrafManejoNovo& j, const QStringList& opcoes) {
    j.ConfiguraPainelDesempenho(true);
    j.DefineOpcoesIndices(opcoes);
    j.AdicionaCategoriaGranja();
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Distribuição"), 1);
    // Hidden after the buttons are made: these two graphs are registered without a grouped
    // builder, so there is nothing to draw in that panel.
    j.pnPainelGrafAgrupado->hide();
    // No lot button is made here, so the pointer must not keep naming one of another graph.
    j.BotaoLote = nullptr;
}

// Shows the daily gain with goal and average (option 0), or the entry and exit weights side by
// side (option 1), which has neither.
void PeriodoGPD(TfmrGrafManejoNovo& j) {
    DesempenhoPeriodo(j);
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    const int opcao = Opcao(j);
    g.CampoData = Lotes(j) ? QStringLiteral("H.dtSaida") : QStringLiteral("M.dtMovimentacao");
    g.Meta.TemMeta = g.Meta.TemMedia = opcao == 0;
    const double E = SomaCampos(q, QStringLiteral("TotalPesoEntrada"), QStringLiteral("TotalEntrada"));
    const double X = SomaCampos(q, QStringLiteral("TotalPesoSaida"), QStringLiteral("TotalSaida"));
    // Rounded here as well as in GPDMedio, so the footer's days are the divisor of the footer's
    // gain: 63.26 and 21.04 give 63.3 - 21.0 = 42.3 days.
    const double idadeSaida = Arredonda(1, SomaCampos(q, QStringLiteral("SomaIdadeSaida"), QStringLiteral("TotalSaida")));
    const double idadeEntrada = Arredonda(1, SomaCampos(q, QStringLiteral("SomaIdadeEntrada"), QStringLiteral("TotalEntrada")));
    const double D = idadeSaida - idadeEntrada;
    const double G = GPDMedio(E, X, idadeEntrada, idadeSaida);
    j.AdicionaCamposPeriodo();
    g.AdicionaCampoTotal(Tr("Peso Entrada"), QStringLiteral("PesoMedioEntrada"), kPeso, 80, 0, 1, u'M', E);
    g.AdicionaCampoTotal(Tr("Peso Saída"), QStringLiteral("PesoMedioSaida"), kPeso, 80, 0, 1, u'M', X);
    g.AdicionaCampoTotal(Tr("Dias na Fase"), QStringLiteral("DiasFase"), kIdade, 80, 0, 1, u'M', D);
    g.AdicionaCampoTotal(QStringLiteral("G.P.D."), QStringLiteral("GPD"), kIndice, 80, 0, 1, u'M', G);
    g.CampoBarraProgresso.clear();
    g.LimpaSeries();
    if (opcao == 0) {
        g.Meta.ValorMeta = Meta(j, MetaGPD);
        g.Meta.ValorMedia = G;
        g.Meta.CorMedia = Cor(j, MetaGPD, false, G);
        g.Meta.Formato = g.FormatoValor = kIndice;
        g.TituloEixoValor = QStringLiteral("G.P.D.");
        g.AdicionaSerie(QStringLiteral("GPD"));
    } else {
        g.Meta.CorMedia = QColor();
        g.Meta.Formato = g.FormatoValor = kPeso;
        g.TituloEixoValor = Tr("Peso médio");
        // With two series in one chart each needs a title of its own to be told apart.
        g.AdicionaSerieTitulo(Tr("Peso Entrada"), QStringLiteral("PesoMedioEntrada"));
        g.AdicionaSerieTitulo(Tr("Peso Saída"), QStringLiteral("PesoMedioSaida"));
    }
    j.MostraGraficoPeriodo();
}

// Runs its own query instead of DesempenhoPeriodo, because it needs the feed used and the weight
// gained.
void PeriodoConversao(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    TmrSQLGraficosLoteFase::RetornaGraficoConversaoAlimentar(q, g.PeriodosPorAno, j.DataInicial(), j.DataFinal(), Fase(j), Filtros(j), Lotes(j),
                                                            j.ConsideraHospital());
    const int opcao = Opcao(j);
    g.TituloEixoCategoria = g.Nome;
    g.CampoData = Lotes(j) ? QStringLiteral("H.dtSaida") : QStringLiteral("M.dtMovimentacao");
    g.Meta.TemMeta = g.Meta.TemMedia = opcao == 0;
    // Total feed over total gain, so large periods weigh more: 3000 kg of feed for 1200 kg gained
    // is 2.5.
    const double C = SomaCampos(q, QStringLiteral("TotalRacao"), QStringLiteral("GanhoPesoTotal"));
    j.AdicionaCamposPeriodo();
    g.AdicionaCampoTotal(Tr("Ração"), QStringLiteral("TotalRacao"), kPeso, 90, 0, 1, u'S', 0);
    g.AdicionaCampoTotal(Tr("Ganho Peso"), QStringLiteral("GanhoPesoTotal"), kPeso, 90, 0, 1, u'S', 0);
    g.AdicionaCampoTotal(Tr("Conv. Alimentar"), QStringLiteral("Conversao"), kIndice, 93, 0, 1, u'M', C);
    g.CampoBarraProgresso.clear();
    g.LimpaSeries();
    if (opcao == 0) {
        g.Meta.ValorMeta = Meta(j, MetaConversao);
        g.Meta.ValorMedia = C;
        g.Meta.CorMedia = Cor(j, MetaConversao, true, C);
        g.Meta.Formato = g.FormatoValor = kIndice;
        g.TituloEixoValor = Tr("Conversão Alimentar");
        g.AdicionaSerie(QStringLiteral("Conversao"));
    } else {
        g.Meta.CorMedia = QColor();
        g.FormatoValor = kInteiro;
        g.TituloEixoValor = Tr("Quantidade") + QStringLiteral(" (kg)");
        g.AdicionaSerieTitulo(Tr("Ração"), QStringLiteral("TotalRacao"));
        g.AdicionaSerieTitulo(Tr("Ganho de Peso"), QStringLiteral("GanhoPesoTotal"));
    }
    j.MostraGraficoPeriodo();
}

// ---- mortality (x6) -------------------------------------------------------------------------------

void ConfiguraMortalidade(TfmrGrafManejoNovo& j) {
    j.ConfiguraPainelDesempenho(true);
    // Index 0 is the rate and index 1 the count; both mortality builders test for 0.
    j.DefineOpcoesIndices({Tr("Mortalidade") + QStringLiteral(" (%)"), Tr("Mortalidade") + QLatin1Char(' ') + Tr("(Quant.)")});
    j.AdicionaCategoriaGranja();
    QWidget* barra = j.vdPanelBarGrafAgrupado;
    j.CriaBotaoGrafico(barra, QStringLiteral("Causa"), 1);
    j.CriaBotaoGrafico(barra, QStringLiteral("Idade"), 2);
    j.CriaBotaoGrafico(barra, QStringLiteral("Causa x Idade"), 3);
    BotaoLote(j);
}

// The footer of the rate by lot or farm: the rows' deaths over their entries, in the mortality colour.
void ColunaTaxaMortalidade(TfmrGrafManejoNovo& j, TObjetoGrafico& g, TvdQuery& q) {
    // Total deaths over total entries of the given query: 12 deaths for 400 entries give 3.
    // Averaging the rows' rates would give small lots the same weight as large ones.
    const double R = SomaCampos(q, QStringLiteral("TotalMortos"), QStringLiteral("TotalEntrada")) * 100;
    g.AdicionaCampoTotalCor(QStringLiteral("%"), QStringLiteral("PercMortalidade"), kPercentual, 50, 2, 2, u'M', R, Cor(j, MetaMortalidade, true, R));
    g.CampoBarraProgresso = QStringLiteral("PercMortalidade");
}

// Draws the rate against its goal or the number of deaths per period; the table shows entries,
// deaths and rate in both cases.
void PeriodoMortalidade(TfmrGrafManejoNovo& j) {
    DesempenhoPeriodo(j);
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    const int opcao = Opcao(j);
    g.CampoData = Lotes(j) ? QStringLiteral("H.dtSaida") : QStringLiteral("M.dtMovimentacao");
    // Only the rate has a goal, and only while no category filter is active.
    g.Meta.TemMeta = opcao == 0 && !TemFiltroCategoria(j);
    g.Meta.TemMedia = true;
    const double R = SomaCampos(q, QStringLiteral("TotalMortos"), QStringLiteral("TotalEntrada")) * 100;
    // Deaths per period, the average drawn with the count option: 30 deaths over 3 counted periods
    // give 10.
    const double Q = SomaCampos(q, QStringLiteral("TotalMortos"), QStringLiteral("ContPeriodo"));
    j.AdicionaCamposPeriodo();
    g.AdicionaCampoTotal(Tr("Entradas"), QStringLiteral("TotalEntrada"), kInteiro, 80, 0, 1, u'S', 0);
    g.AdicionaCampoTotal(Tr("Mortes"), QStringLiteral("TotalMortos"), kInteiro, 80, 0, 1, u'S', 0);
    ColunaTaxaMortalidade(j, g, q);
    g.LimpaSeries();
    if (opcao == 0) {
        g.Meta.ValorMeta = Meta(j, MetaMortalidade);
        g.Meta.ValorMedia = R;
        g.Meta.CorMedia = Cor(j, MetaMortalidade, true, R);
        g.Meta.Formato = g.FormatoValor = kPeso;
        g.TituloEixoValor = Tr("Mortalidade");
        g.AdicionaSerie(QStringLiteral("PercMortalidade"));
    } else {
        g.Meta.ValorMedia = Q;
        g.Meta.CorMedia = QColor();
        g.Meta.Formato = g.FormatoValor = kInteiro;
        g.TituloEixoValor = Tr("Quant. de Mortos");
        g.AdicionaSerie(QStringLiteral("TotalMortos"));
    }
    j.MostraGraficoPeriodo();
}

// Has three layouts: causes or ages as a distribution, the cross table of both, and lots or farms
// with their rate. The first two read the cause and age query, the last one the movement query.
void AgrupadoMortalidade(TfmrGrafManejoNovo& j) {
    DefineComplemento(j);
    TObjetoGrafico& g = *j.GraficoAgrupado();
    const int k = g.cdGrafico;
    const int opcao = Opcao(j);
    // The slice count matters only for causes drawn as a pie, the percentage kind only for the
    // cross table showing rates, and the range settings only for ages.
    VisibilidadeAgrupado(j, k != 1 && k != 3, k != 3 && k != 4, k == 3 && opcao == 0, j.TipoSerieAgrupado().toUpper() == u'P' && k == 1, k == 2);
    // A cell of the cross table stands for a cause and an age together, which the single condition
    // of FiltroMortalidade does not cover.
    g.PermiteFiltro = k != 3;
    g.Meta.TemMeta = g.Meta.TemMedia = false;
    TvdQuery& q = *j.qyGrafAgrupado;
    const QString fase = QString::number(Fase(j));
    // The number tells the query which cross table to fill; 0 is passed for the plain
    // distributions.
    const auto consulta = [&](int cruzamento) {
        TmrSQLGraficosLoteFase::RetornaGraficoMortalidadeCausaIdade(q, *j.qyAux, j.DataInicial(), j.DataFinal(), Filtros(j), PeriodoFiltro(j),
                                                                   PeriodoGrafico(j), Fase(j), k, g.PorFaixa, cruzamento, Lotes(j),
                                                                   j.ConsideraHospital());
    };
    g.LimpaCamposTabela();
    g.LimpaSeries();
    g.TituloEixoCategoria = g.Nome;
    g.CampoCategoria = QStringLiteral("descricao");
    if (k == 1 || k == 2) {
        // Here the phase's own number is used for exits and entries alike: phase 4 reads "IM4".
        if (k == 2) j.DefineFaixas(QStringLiteral("IM") + fase, QStringLiteral("Idade"), QStringLiteral("dias"), 0);
        consulta(0);
        g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 150, 0, 0, u'N');
        g.AdicionaCampoTotal(Tr("Mortes"), QStringLiteral("Quantidade"), QStringLiteral("#0"), 50, 0, 1, u'S', 0);
        g.AdicionaCampoTotal(QStringLiteral("%"), QStringLiteral("PercMorte"), kPercentual, 50, 2, 2, u'S', 0);
        g.CampoBarraProgresso = QStringLiteral("PercMorte");
        if (opcao == 0) {
            g.FormatoValor = kPercentual;
            g.TituloEixoValor = Tr("% de Mortes");
            g.AdicionaSerie(QStringLiteral("PercMorte"));
        } else {
            g.FormatoValor = QStringLiteral("#0");
            g.TituloEixoValor = Tr("Quant. de Mortes");
            g.AdicionaSerie(QStringLiteral("Quantidade"));
        }
    } else if (k == 3) {
        g.TipoSerie = QLatin1Char('R');
        // The order matters: the number is taken first, the query runs with it, the crossing is
        // then read back under the same number, and its result n goes to the table builder.
        const int cruzamento = j.ProximaTabelaCruzada();
        j.DefineFaixas(QStringLiteral("IM") + fase, QStringLiteral("Idade"), QStringLiteral("dias"), 0);
        consulta(cruzamento);
        const int n = TmrSQLGraficosCruzamento::RetornaGraficoCruzamento(q, true, cruzamento);
        j.MontaTabelaCruzada(QStringLiteral("Causa"), QStringLiteral("Idade"), 145, n, opcao == 1);
    } else if (k == 4 || k == CategoriaGranja) {
        if (k == 4) g.DicaFiltro = kDicaLote;
        // The exit side ("S") of the movement distribution also brings entries and deaths by lot
        // or farm, the two sums the rate needs.
        TmrSQLGraficosLoteFase::RetornaGraficoDistribuicaoMovimentacao(q, *j.qyAux, j.DataInicial(), j.DataFinal(), Filtros(j), PeriodoFiltro(j),
                                                                      PeriodoGrafico(j), k, Fase(j), g.PorFaixa, Lotes(j), j.ConsideraHospital(),
                                                                      QStringLiteral("S"));
        g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 150, 0, 0, u'N');
        g.AdicionaCampoTotal(Tr("Entradas"), QStringLiteral("TotalEntrada"), kInteiro, 80, 0, 1, u'S', 0);
        g.AdicionaCampoTotal(Tr("Mortes"), QStringLiteral("TotalMortos"), kInteiro, 80, 0, 1, u'S', 0);
        // Here the footer is taken from the grouped rows themselves, unlike the lot view of
        // entries and exits.
        ColunaTaxaMortalidade(j, g, q);
        if (opcao == 0) {
            g.FormatoValor = kPeso;
            g.TituloEixoValor = Tr("Mortalidade");
            g.AdicionaSerie(QStringLiteral("PercMortalidade"));
        } else {
            g.FormatoValor = kInteiro;
            g.TituloEixoValor = Tr("Quant. de Mortos");
            g.AdicionaSerie(QStringLiteral("TotalMortos"));
        }
    } else {
        j.pgControlAgrupado->setCurrentWidget(j.tabVazioAgrupado);
        return;
    }
    j.MostraGraficoAgrupado();
}

// Works like FiltroMovimentacao on the last filter and the current row, but adds the cause. Lots
// and the cross table get an empty condition.
void FiltroMortalidade(TfmrGrafManejoNovo& j) {
    if (!j.ObjetoTela() || j.ObjetoTela()->Filtros.isEmpty() || !j.GraficoAgrupado()) return;
    TFiltro& f = j.ObjetoTela()->Filtros.last();
    TvdQuery& q = *j.qyGrafAgrupado;
    const int k = j.GraficoAgrupado()->cdGrafico;
    TLinhaCategoria l = LeLinha(q, j.GraficoAgrupado()->PorFaixa);
    if (k == CategoriaGranja) {
        f.condicao = FiltroGranja(l);
        return;
    }
    // Age rows keep their range type in OrdemIdade, and CondicaoMortalidade needs it to read the
    // bounds, so it replaces the value LeLinha took.
    if (k == 2) l.ordem = q.FindField(QStringLiteral("OrdemIdade")).Value();
    f.condicao = CondicaoMortalidade(k, q.FindField(QStringLiteral("cdCausa")).Value(), l);
}

// ---- stock (x7) ---------------------------------------------------------------------------------------

void ConfiguraEstoque(TfmrGrafManejoNovo& j) {
    // The plain options panel, not the performance one: a stock is not counted by lots that left
    // or by movements.
    j.ConfiguraPainelOpcoes();
    j.pnEstoque->move(60, j.pnEstoque->y());
    j.pnEstoque->show();
    j.pnEstoque->raise();
    j.DefineOpcoesIndices({Tr("Estoque de Animais")});
    j.AdicionaCategoriaGranja();
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Lotes"), 4);
    // The "Lotes" button above is not stored as the lot button, since it does not depend on the
    // lots option.
    j.BotaoLote = nullptr;
}

// Draws the average stock per period with its overall average and no goal, so the average gets no
// goal colour.
void PeriodoEstoque(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    TmrSQLGraficosLoteFase::RetornaGraficoEstoqueMedioLeitoes(q, g.PeriodosPorAno, j.DataInicial(), j.DataFinal(), Fase(j), Filtros(j));
    g.CampoData = QStringLiteral("AD.Data");
    g.TituloEixoCategoria = g.Nome;
    g.Meta.TemMeta = false;
    g.Meta.TemMedia = true;
    // Period averages are averaged, not summed: 100, 110 and 120 animals, each counting one
    // period, give 110.
    const double M = SomaCampos(q, QStringLiteral("EstoqueMedioLeitao"), QStringLiteral("ContPeriodo"));
    j.AdicionaCamposPeriodo();
    g.AdicionaCampoTotal(Tr("Estoque Animais"), QStringLiteral("EstoqueMedioLeitao"), kPeso, 120, 0, 1, u'M', M);
    g.CampoBarraProgresso.clear();
    g.LimpaSeries();
    g.Meta.ValorMedia = M;
    g.Meta.CorMedia = QColor();
    g.Meta.Formato = g.FormatoValor = kPeso;
    g.TituloEixoValor = Tr("Estoque Médio Animais");
    g.AdicionaSerie(QStringLiteral("EstoqueMedioLeitao"));
    j.MostraGraficoPeriodo();
}

// The date of the lot balances: the end of the bucket chosen by drill-down, else of the period.
QDate DataReferenciaEstoque(TfmrGrafManejoNovo& j) {
    const int periodo = PeriodoFiltro(j);
    // Without a chosen period, or with fewer than two periods a year, the end of the whole
    // interval is the reference.
    if (periodo == 0 || PeriodoGrafico(j) < 2) return j.DataFinal();
    const QDate d = TmrSQLGraficosEstoqueFemeas::RetornaDataFinalPeriodo(*j.qyAux, periodo, j.DataInicial(), j.DataFinal(), PeriodoGrafico(j),
                                                                          Filtros(j));
    // A date that cannot be found falls back to the end of the interval, so the balance query gets
    // no invalid date from here.
    return d.isValid() ? d : j.DataFinal();
}

// Lists the balance of each lot, or of each farm, on a single day. Unlike the other grouped graphs
// it shows one date and not a sum over the period, and that date is written on the stock panel.
void AgrupadoEstoque(TfmrGrafManejoNovo& j) {
    DefineComplemento(j);
    TObjetoGrafico& g = *j.GraficoAgrupado();
    const int k = g.cdGrafico;
    VisibilidadeAgrupado(j, true, false, false, false, false);
    g.PermiteFiltro = k != CategoriaGranja;
    g.Meta.TemMeta = g.Meta.TemMedia = false;
    const QDate referencia = DataReferenciaEstoque(j);
    j.pnEstoque->setText(Tr("Estoque") + QStringLiteral(": ") + FormataData(false, referencia));
    // The caption changes length with the translation, so the panel is fitted to it again.
    j.pnEstoque->adjustSize();
    TmrSQLGraficosLoteFase::RetornaGraficoSaldoLotes(*j.qyGrafAgrupado, Fase(j), referencia);
    g.LimpaCamposTabela();
    // all farms give one row per farm whatever the category: the farm layout then
    if (k == CategoriaGranja || ContextoGranja.Consolidado()) {
        g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 120, 0, 0, u'N');
        g.CampoCategoria = QStringLiteral("Descricao");
    } else {
        g.AdicionaCampo(g.Nome, QStringLiteral("nmLote"), {}, 120, 0, 0, u'N');
        g.AdicionaCampo(Tr("Idade"), QStringLiteral("Idade"), kIdade, 70, 2, 1, u'N');
        // Has to name the column that labels the points: AbreFichaDaCategoria looks for the
        // clicked row by comparing that label with this field.
        g.CampoCategoria = QStringLiteral("nmLote");
    }
    g.AdicionaCampoTotal(Tr("Saldo"), QStringLiteral("SaldoLote"), QStringLiteral("#0"), 70, 2, 1, u'S', 0);
    g.CampoBarraProgresso.clear();
    g.TituloEixoCategoria = g.Nome;
    g.DicaFiltro = kDicaLote;
    g.LimpaSeries();
    g.FormatoValor = kInteiro;
    g.TituloEixoValor = Tr("Saldo");
    g.AdicionaSerie(QStringLiteral("SaldoLote"));
    j.MostraGraficoAgrupado();
}

}  // namespace

// Connects the builders to the form; none of them is reached until this has run. Only ids 31 to 37
// of phase 3 are registered, because the growing phases share builders by last digit: graph 52
// uses those of 32. The builders therefore take the phase from FaseSelecionada, never from the id
// registered here.
void RegistraGraficosCrescimento() {
    RegistraConstrutoresGrafico(3, 31, {[](TfmrGrafManejoNovo& j) { ConfiguraMovimentacao(j, false); },
                                        [](TfmrGrafManejoNovo& j) { PeriodoMovimentacao(j, false); },
                                        [](TfmrGrafManejoNovo& j) { AgrupadoMovimentacao(j, false); },
                                        [](TfmrGrafManejoNovo& j) { FiltroMovimentacao(j, false); }});
    RegistraConstrutoresGrafico(3, 32, {[](TfmrGrafManejoNovo& j) { ConfiguraMovimentacao(j, true); },
                                        [](TfmrGrafManejoNovo& j) { PeriodoMovimentacao(j, true); },
                                        [](TfmrGrafManejoNovo& j) { AgrupadoMovimentacao(j, true); },
                                        [](TfmrGrafManejoNovo& j) { FiltroMovimentacao(j, true); }});
    // The two empty entries are the grouped graph and the filter, which this graph and the next
    // one do not have.
    RegistraConstrutoresGrafico(3, 33, {[](TfmrGrafManejoNovo& j) { ConfiguraSemAgrupado(j, {QStringLiteral("G.P.D (kg)"), Tr("Peso Entrada x Peso Saída")}); },
                                        PeriodoGPD, {}, {}});
    RegistraConstrutoresGrafico(3, 34, {[](TfmrGrafManejoNovo& j) { ConfiguraSemAgrupado(j, {Tr("Conversão Alimentar"), Tr("Ração x Ganho de Peso")}); },
                                        PeriodoConversao, {}, {}});
    RegistraConstrutoresGrafico(3, 36, {ConfiguraMortalidade, PeriodoMortalidade, AgrupadoMortalidade, FiltroMortalidade});
    // Stock has no filter function: a double click on one of its lots is answered by
    // FichasGraficos, which opens the card.
    RegistraConstrutoresGrafico(3, 37, {ConfiguraEstoque, PeriodoEstoque, AgrupadoEstoque, {}});
    DefineComplementoPeriodo(DefineComplemento);
}

}  // namespace GraficosCrescimento
