/*
 * Builds five sets of herd graphs for the analysis centre: culling and mortality rates,
 * replacement, female stock, productivity per sow and year, and non-productive days.
 * RegistraGraficosPlantel hands the centre four callbacks per graph: set-up, period graph, grouped
 * graph and drill-down. The builders share the window's queries and its two graph objects: each
 * runs a query, then fills in goal, average, table columns and series, and shows the graph last.
 * The drill-down reads the current row of the grouped query and writes its condition into the
 * screen's newest filter, which later queries receive. Category numbers tie the buttons, the
 * grouped queries and the condition functions together.
 */
#include "graphs/catalogue/GraficosPlantel.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/MetodosBanco.h"
#include "core/db/vdQuery.h"
#include "core/herd/CoresMeta.h"
#include "core/text/Traduz.h"
#include "core/util/Cores.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/mrSQLGraficosEstoqueFemeas.h"
#include "data/reports/mrSQLGraficosProdutividade.h"
#include "data/reports/mrSQLGraficosTaxasRebanho.h"
#include "graphs/catalogue/TfmrGrafManejoNovo.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/TfvdFormPercentual2002.h"

#include <QPointer>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace ConvencoesGraficos;
using namespace CatalogoGraficosManejo;

namespace GraficosPlantel {

// Picks corAcima when the value lies within 10 % of the goal on either side, both ends included,
// and corAbaixo otherwise. With a goal of 50 the band runs from 45 to 55, so 47 gets corAcima,
// while 44 and 56 both get corAbaixo: overshooting counts against the farm as much as falling
// short. With a goal of 0 the band shrinks to the value 0 alone.
QColor CorFaixaMeta(double meta, int corAcima, int corAbaixo, double valor) {
    const bool dentro = !(meta - meta * 0.1 > valor) && meta + meta * 0.1 >= valor;
    return CorTColor(quint32(RetornaCorTipoSempre(dentro ? corAcima : corAbaixo)));
}

// Scales the occurrences of a period to a yearly percentage of the average stock. Four occurrences
// in 73 days with somaAnimais 7300 give an average stock of 100, so 4 % in the period, and 4 * 365
// / 73 = 20 % a year. A sum or a number of days that is zero or negative gives 0, which keeps both
// divisions defined.
double TaxaAnualProjetada(double ocorrencias, double somaAnimais, double dias) {
    if (somaAnimais <= 0 || dias <= 0) return 0;
    // the average stock of the period is somaAnimais / dias
    return ocorrencias / (somaAnimais / dias) * 100.0 * 365.0 / dias;
}

namespace {
// The reproductive state the occurrence query groups by: 0 without farrowings, 2 gestating, 1 or 3.
const QString kEstadoOcorrencia = QStringLiteral(
    "IIF(nuCiclos = 0,0,  IIF(flEstadoReprodutivo = 'V',    IIF(D.dtUltDesmame IS NOT NULL, 3,1),      IIF(flEstadoReprodutivo = 'G',2,3)))");
// The tests run in order, so a gestating gilt gets 3 although her cycle is 0; the cycle separates
// 1 from 2 just for animals that are neither 'G' nor 'L'. CondicaoEstoque compares this expression
// with the row's ordem, so its numbers must stay equal to those the grouped stock query returns.
const QString kEstadoEstoque =
    QStringLiteral("IIF(flEstadoReprodutivo='G', 3,   IIF(flEstadoReprodutivo='L', 4,    IIF(Ciclo=0, 1, 2)))");
}  // namespace

// Turns a row of the culling or mortality graph into the SQL condition that selects the same
// animals. The categories are the button numbers of ConfiguraTaxa. The farm row and the sow list
// fall to the default and give an empty condition, which CondicoesFiltros leaves out.
QString CondicaoOcorrencia(int categoria, const TLinhaCategoria& l) {
    switch (categoria) {
    case 1:
        // By ranges, the row's order and caption together say which cycles it covers, with 255
        // given as the upper bound. By value the caption is the cycle itself, so a row captioned 3
        // becomes a test for cycle 3.
        if (l.porFaixa) return CondicaoFaixa(QStringLiteral("(M.nuCiclos)"), l.ordem, l.descricao, 255);
        return CondicaoIgual(QStringLiteral("(M.nuCiclos)"), l.descricao, TTipoValor::Inteiro);
    case 2: return FiltroRaca(l);
    case 3: return CondicaoIgual(QStringLiteral("O.cdCausa"), l.ordem, TTipoValor::Inteiro);
    case 4: return CondicaoIgual(kEstadoOcorrencia, l.ordem, TTipoValor::Inteiro);
    default: return {};
    }
}

QString CondicaoReposicao(int categoria, const TLinhaCategoria& l) {
    switch (categoria) {
    case 2: return FiltroRaca(l);
    // The type of entry is not one column but two flags, so the order is translated by hand: 1
    // tests the entry reason, 2 the purchase of a gestating female. Any other order falls to the
    // last line, which asks for neither, so a new type in the query needs its own test here.
    case 3: {
        const QString ordem = InteiroSQL(l.ordem);
        if (ordem == QLatin1String("1")) return QStringLiteral("(M.flMotivoEntrada = 'R')");
        if (ordem == QLatin1String("2")) return QStringLiteral("(M.flCompraGestante = 'S')");
        return QStringLiteral("(M.flMotivoEntrada <> 'R') and (M.flCompraGestante <> 'S')");
    }
    default: return {};
    }
}

// The numbering differs from CondicaoOcorrencia: here 2 is the reproductive state, 3 the cycle and
// 4 the breed. The cycle column also has another name, M.Ciclo instead of M.nuCiclos, so the
// conditions of the two graphs cannot be exchanged.
QString CondicaoEstoque(int categoria, const TLinhaCategoria& l) {
    switch (categoria) {
    case 2: return CondicaoIgual(kEstadoEstoque, l.ordem, TTipoValor::Inteiro);
    case 3:
        if (l.porFaixa) return CondicaoFaixa(QStringLiteral("(M.Ciclo)"), l.ordem, l.descricao, 255);
        return CondicaoIgual(QStringLiteral("(M.Ciclo)"), l.descricao, TTipoValor::Inteiro);
    case 4: return FiltroRaca(l);
    default: return {};
    }
}

namespace {

const QString kPercentual = QStringLiteral("#,##0.00%");
// Used by FormatoTaxa for weekly periods, with one decimal place where the other periods show two.
const QString kPercentualSemana = QStringLiteral("#,#0.0%");
const QString kInteiro = QStringLiteral("#0");
const QString kDecimal = QStringLiteral("#,##0.00");

// A combo box with nothing selected reports -1; it is read as the first option, so the option
// arithmetic and the array lookups below don't start from a negative number.
int Opcao(const TfmrGrafManejoNovo& j) { return qMax(0, j.cbOpcoesIndices->currentIndex()); }
// Hands back a reference, so the case without a screen object needs an empty list that outlives
// the call; the static one serves that purpose.
const TFiltros& Filtros(const TfmrGrafManejoNovo& j) {
    static const TFiltros nenhum;
    return j.ObjetoTela() ? j.ObjetoTela()->Filtros : nenhum;
}
bool TemFiltroCategoria(const TfmrGrafManejoNovo& j) { return j.ObjetoTela() && j.ObjetoTela()->TemFiltroCategoria(); }
// Without a period graph the monthly division is assumed, so the grouped queries still receive a
// usable period.
int PeriodoGrafico(const TfmrGrafManejoNovo& j) { return j.GraficoPeriodo() ? j.GraficoPeriodo()->PeriodosPorAno : int(tpMes); }
int PeriodoFiltro(const TfmrGrafManejoNovo& j) { return j.ObjetoTela() ? j.ObjetoTela()->PeriodoFiltro : 0; }
bool VistaPizza(const TfmrGrafManejoNovo& j) { return j.TipoSerieAgrupado().toUpper() == u'P'; }
void GraficoVazio(TfmrGrafManejoNovo& j) { j.pgControlAgrupado->setCurrentWidget(j.tabVazioAgrupado); }
QString FormatoTaxa(const TfmrGrafManejoNovo& j) { return PeriodoGrafico(j) == int(tpSemana) ? kPercentualSemana : kPercentual; }

// The occurrence query takes bare conditions: every filter of the screen, the year's included.
QStringList CondicoesFiltros(const TFiltros& filtros) {
    // Each condition goes into its own brackets, so that an "or" inside one filter cannot mix with
    // the conditions joined to it. Filters with a blank condition are dropped, since an empty pair
    // of brackets would break the SQL.
    QStringList c;
    for (const TFiltro& f : filtros)
        if (AplicaFiltro(f, TRegraFiltro::C) && !f.condicao.trimmed().isEmpty()) c << QLatin1Char('(') + f.condicao + QLatin1Char(')');
    return c;
}

// The grouped builders call this before they run their query, because besides showing and hiding
// the controls it copies the choice of ranges into PorFaixa, which the queries and the drill-down
// read afterwards. It also resets the panels that a previously shown graph may have left open.
void VisibilidadeAgrupado(TfmrGrafManejoNovo& j, bool barra, bool pizza, bool fatias, bool faixas) {
    j.btTabela2->show();
    j.btbarra2->setVisible(barra);
    j.btPizza2->setVisible(pizza);
    j.pnConfigTipoPercentual->hide();
    j.pnConfigNuFatiasPizza->setVisible(fatias);
    j.pnConfigFaixas->setVisible(faixas);
    j.btConfigFaixas->setVisible(faixas);
    j.pnFuncionario->hide();
    j.cbIDCExclusivo->hide();
    // Taken from the radio button even for categories whose range panel is hidden; the condition
    // functions in this group look at it just where the category is a cycle.
    j.GraficoAgrupado()->PorFaixa = j.rbPorFaixas->isChecked();
}

// Gives the last filter of the screen, the one whose condition the drill-down has to fill in. The
// filter must therefore be in the list before a drill-down callback runs. The pointer leads into
// the list itself, so use it at once and do not keep it across a change of the list. Null means
// there is nothing to fill in, and the callers then return without touching anything.
TFiltro* FiltroNovo(TfmrGrafManejoNovo& j) {
    if (!j.ObjetoTela() || j.ObjetoTela()->Filtros.isEmpty() || !j.GraficoAgrupado()) return nullptr;
    return &j.ObjetoTela()->Filtros.last();
}

// ---- "Descarte" (1) and "Mortalidade" (2) ------------------------------------------------

struct TGraficoTaxa {
    int id;
    const char* femea;   // "Descarte de Fêmea"
    const char* matriz;  // "Descarte de Matriz"
    const char* tipo;    // occurrence type
    const char* evento;  // the occurrences' caption
    const char* meta;    // the goal field
    bool faixaMeta;      // ±10 % of the goal is good; otherwise below the goal (index 8)
};
// The callbacks registered for the graph hold a reference to this constant, so it must live as
// long as the program does; a local object in its place would leave them dangling.
const TGraficoTaxa kDescarte{1, "Descarte de Fêmea", "Descarte de Matriz", "2", "Descartes", "peDescarte_R", true};
// The last value is false, so the average is coloured through RetornaCorMedia with index 8 instead
// of the 10 % band: a mortality well under its goal is good news and must not be painted as a
// miss.
const TGraficoTaxa kMortalidade{2, "Mortalidade de Fêmea", "Mortalidade de Matriz", "1", "Mortes", "peMortalidade_R", false};

// The order of the three captions is a contract: index 0 is the projected yearly rate, 1 the rate
// of the period, 2 the quantity. The builders decide by index and not by caption, so moving an
// entry here changes what is drawn under each name.
QStringList OpcoesTaxa(const char* titulo, const char* projetado, const char* periodo) {
    const QString t = Traduz(QString::fromUtf8(titulo));
    return {t + QStringLiteral(" (% ") + Traduz(QString::fromUtf8(projetado)) + QLatin1Char(')'),
            t + QStringLiteral(" (% ") + Traduz(QString::fromUtf8(periodo)) + QLatin1Char(')'),
            t + QLatin1Char(' ') + Traduz(QStringLiteral("(Quant.)"))};
}

double MetaGranja(const char* campo) { return ContextoGranja.Meta(QString::fromLatin1(campo)); }

// The goal is used just in the band case. For culling with a goal of 40, an average of 43 lies
// between 36 and 44 and gets CorAcimaMeta. For mortality the window's own rule decides and the
// goal passed in has no effect.
QColor CorMediaTaxa(const TfmrGrafManejoNovo& j, const TGraficoTaxa& t, double meta, double valor) {
    const TGlobaisGranja& g = ContextoGranja;
    if (t.faixaMeta) return CorFaixaMeta(meta, g.CorAcimaMeta, g.CorAbaixoMeta, valor);
    return j.RetornaCorMedia(8, true, valor);
}

void ConfiguraTaxa(TfmrGrafManejoNovo& j, const TGraficoTaxa& t) {
    j.ConfiguraPainelOpcoes();
    // Two lists of three make six options: 0 to 2 for all females and 3 to 5 for sows. The
    // builders split the index again: index 4 gives 4 % 3 = 1, the rate of the period, and 4 >= 3,
    // sows alone. Adding a measure to one list alone would shift this arithmetic.
    j.DefineOpcoesIndices(OpcoesTaxa(t.femea, "Projet./ano", "Período") + OpcoesTaxa(t.matriz, "Projet./ano", "Período"));
    j.AdicionaCategoriaGranja();
    QWidget* barra = j.vdPanelBarGrafAgrupado;
    // The numbers given to the buttons arrive later as cdGrafico and select the grouping in
    // AgrupadoTaxa and the condition in CondicaoOcorrencia; change them in all three places
    // together.
    j.CriaBotaoGrafico(barra, QStringLiteral("Ciclo"), 1);
    j.CriaBotaoGrafico(barra, QStringLiteral("Raça"), 2);
    j.CriaBotaoGrafico(barra, QStringLiteral("Causa"), 3);
    j.CriaBotaoGrafico(barra, QStringLiteral("Estado Reprod."), 4);
    j.CriaBotaoGrafico(barra, QStringLiteral("Matriz"), 100);
}

// Draws the rate over time. It first works out the projected yearly average and the table columns,
// which are the same for all six options, and then lets the chosen measure set the series, the
// axis title and, for two of the three measures, its own average.
void PeriodoTaxa(TfmrGrafManejoNovo& j, const TGraficoTaxa& t) {
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    const int opcao = Opcao(j);
    const QString evento = Traduz(QString::fromUtf8(t.evento));
    TmrSQLGraficosTaxasRebanho::RetornaGraficoTaxaDescarteMorte(q, QString::fromLatin1(t.tipo), j.DataInicial(), j.DataFinal(), QStringLiteral("M"),
                                                                g.PeriodosPorAno, Filtros(j), opcao >= 3);
    g.CampoData = QStringLiteral("AD.Data");
    g.TituloEixoCategoria = g.Nome;
    // The goal is compared with the projected yearly rate, so its line appears just for options 0
    // and 3. A category filter narrows the herd to one cycle, breed or cause, which a goal for the
    // whole farm does not describe, so the line disappears then too.
    g.Meta.TemMeta = (opcao == 0 || opcao == 3) && !TemFiltroCategoria(j);
    g.Meta.TemMedia = true;
    g.Meta.Formato = kPercentual;
    g.Meta.ValorMeta = MetaGranja(t.meta);
    const double soma = SomaCampos(q, QStringLiteral("SomaAnimais"), QStringLiteral("Intervalo"));
    // The rate comes from the totals of all periods, not from a mean of their rates, so long
    // periods weigh more than short ones. Periods of 31 and 28 days with 3100 and 2800 in
    // SomaAnimais and 6 occurrences give 5900 / 59 = 100 animals and 6 * 365 / 59 = 37.12 % a
    // year. An empty result or a zero stock gives 0.
    g.Meta.ValorMedia = q.RecordCount() > 0 && soma > 0
                            ? TaxaAnualProjetada(SomaCampos(q, QStringLiteral("TotalOcorrencias")), SomaCampos(q, QStringLiteral("SomaAnimais")),
                                                 SomaCampos(q, QStringLiteral("Intervalo")))
                            : 0.0;
    g.Meta.CorMedia = CorMediaTaxa(j, t, g.Meta.ValorMeta, g.Meta.ValorMedia);
    j.AdicionaCamposPeriodo();
    // soma is the footer figure of the stock column, handed over ready made; the two columns after
    // it are marked u'S' and pass 0 in that place.
    g.AdicionaCampoTotal(QStringLiteral("Estoque"), QStringLiteral("TotalAnimais"), kDecimal, 70, 0, 1, u'M', soma);
    g.AdicionaCampoTotal(evento, QStringLiteral("TotalOcorrencias"), kInteiro, 70, 0, 1, u'S', 0);
    g.AdicionaCampoTotal(Traduz(QStringLiteral("% período")), QStringLiteral("PercOco"), kPercentual, 70, 2, 1, u'S', 0);
    // Must stay above the switch: here ValorMedia and CorMedia still belong to the projected rate
    // that this column shows. Options 1, 2, 4 and 5 replace both afterwards with figures of
    // another measure.
    g.AdicionaCampoTotalCor(QStringLiteral("% ") + Traduz(QStringLiteral("Projet./ano")), QStringLiteral("PercOcoAnoProj"), kPercentual, 70, 2, 1,
                            u'M', g.Meta.ValorMedia, g.Meta.CorMedia);
    g.LimpaSeries();
    switch (opcao % 3) {
    case 1:
        g.CampoBarraProgresso = QStringLiteral("PercOco");
        g.Meta.Formato = kPercentual;
        g.Meta.ValorMedia = SomaCampos(q, QStringLiteral("PercOco"), QStringLiteral("ContPeriodo"));
        // The goal is a yearly rate and says nothing about the rate of a single period, so the
        // average gets an invalid QColor, meaning no verdict, instead of the colour worked out
        // above.
        g.Meta.CorMedia = QColor();
        g.FormatoValor = FormatoTaxa(j);
        g.TituloEixoValor = evento + QStringLiteral(" (") + Traduz(QStringLiteral("% período")) + QLatin1Char(')');
        g.AdicionaSerie(QStringLiteral("PercOco"));
        break;
    case 2:
        // The column with the progress bar stays on the projected rate although the series shows
        // the quantity.
        g.CampoBarraProgresso = QStringLiteral("PercOcoAnoProj");
        g.Meta.Formato = kInteiro;
        g.Meta.ValorMedia = SomaCampos(q, QStringLiteral("TotalOcorrencias"), QStringLiteral("ContPeriodo"));
        g.Meta.CorMedia = QColor();
        g.FormatoValor = kInteiro;
        g.TituloEixoValor = evento + QLatin1Char(' ') + Traduz(QStringLiteral("(Quant.)"));
        g.AdicionaSerie(QStringLiteral("TotalOcorrencias"));
        break;
    default:
        g.CampoBarraProgresso = QStringLiteral("PercOcoAnoProj");
        g.FormatoValor = FormatoTaxa(j);
        g.TituloEixoValor = evento + QStringLiteral(" (% ") + Traduz(QStringLiteral("projet./ano")) + QLatin1Char(')');
        g.AdicionaSerie(QStringLiteral("PercOcoAnoProj"));
        break;
    }
    j.MostraGraficoPeriodo();
}

// Draws the distribution over the chosen category, or the plain list of occurrences for category
// 100. The controls are set before the category is checked, so an unknown category shows the empty
// page with a matching tool strip.
void AgrupadoTaxa(TfmrGrafManejoNovo& j, const TGraficoTaxa& t) {
    TObjetoGrafico& g = *j.GraficoAgrupado();
    const int c = g.cdGrafico;
    const int opcao = Opcao(j);
    const bool lista = c == 100 || c == 5;
    VisibilidadeAgrupado(j, !lista, !lista, VistaPizza(j) && c == 3, c == 1);
    g.PermiteFiltro = c != CategoriaGranja;
    if (!((c >= 1 && c <= 4) || c == CategoriaGranja || c == 100)) return GraficoVazio(j);
    // The cycle is the one category here that can be grouped by ranges; they are defined ahead of
    // the query, which learns from PorFaixa whether to use them.
    if (c == 1) j.DefineFaixas(QStringLiteral("CCO"), QStringLiteral("Ciclo"), {}, 0);
    TvdQuery& q = *j.qyGrafAgrupado;
    // Unlike the other grouped queries in use here, this one takes ready SQL conditions instead of
    // the filter list, hence the conversion by CondicoesFiltros.
    mrSQLFirebird.RetornaGraficoOcorrencias(q, *j.qyAux, j.DataInicial(), j.DataFinal(), CondicoesFiltros(Filtros(j)), PeriodoFiltro(j),
                                            PeriodoGrafico(j), c, g.PorFaixa, QString::fromLatin1(t.tipo), QStringLiteral("M"), opcao >= 3);
    const QString evento = Traduz(QString::fromUtf8(t.evento));
    g.Meta.TemMeta = g.Meta.TemMedia = false;
    // The graph object is used again for each category, so columns and series of the one shown
    // before must go first, or they would pile up.
    g.LimpaCamposTabela();
    g.LimpaSeries();
    if (c == 100) {
        // one row per occurrence; its footer counts them
        g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 80, 0, 0, u'C');
        g.AdicionaCampo(QStringLiteral("Data"), QStringLiteral("dtOcorrencia"), {}, 70, 0, 0, u'N');
        g.AdicionaCampo(QStringLiteral("Ciclo"), QStringLiteral("nuCiclos"), {}, 45, 2, 2, u'N');
        g.AdicionaCampo(QStringLiteral("Raça"), QStringLiteral("nmRaca"), {}, 110, 0, 0, u'N');
        g.AdicionaCampo(QStringLiteral("Causa"), QStringLiteral("nmCausa"), {}, 110, 0, 0, u'N');
        g.AdicionaCampo(QStringLiteral("Estado Reprod."), QStringLiteral("estadoRep"), {}, 95, 0, 0, u'N');
        g.AdicionaCampo(QStringLiteral("DNP"), QStringLiteral("DNP"), {}, 45, 0, 0, u'N');
        g.CampoBarraProgresso.clear();
        // A list of single occurrences has nothing to plot: the series type is set to the table
        // and the method returns before a series is added.
        g.TipoSerie = QLatin1Char('T');
        j.MostraGraficoAgrupado();
        return;
    }
    g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 120, 0, 0, u'N');
    g.AdicionaCampoTotal(evento, QStringLiteral("QuantOcorrencia"), kInteiro, 70, 0, 1, u'S', 0);
    g.AdicionaCampoTotal(QStringLiteral("% ") + Traduz(QStringLiteral("Distrib.")), QStringLiteral("PercDistribOcorrencia"), kPercentual, 70, 2, 1,
                         u'S', 0);
    g.CampoBarraProgresso = QStringLiteral("PercDistribOcorrencia");
    g.TituloEixoCategoria = g.Nome;
    g.CampoCategoria = QStringLiteral("descricao");
    // The quantity is index 2 or 5, and both leave 2. The projected and period options share the
    // other branch and show each category's share of the occurrences, so switching between those
    // two does not change this graph.
    if (opcao % 3 == 2) {
        g.FormatoValor = kInteiro;
        g.TituloEixoValor = evento + QLatin1Char(' ') + Traduz(QStringLiteral("(Quant.)"));
        g.AdicionaSerie(QStringLiteral("QuantOcorrencia"));
    } else {
        g.FormatoValor = kPercentual;
        g.TituloEixoValor = evento + QStringLiteral(" (% Distrib.)");
        g.AdicionaSerie(QStringLiteral("PercDistribOcorrencia"));
    }
    j.MostraGraficoAgrupado();
}

// Serves both culling and mortality: the condition depends on the category and the row, not on the
// type of occurrence, so no TGraficoTaxa is needed.
void FiltroTaxa(TfmrGrafManejoNovo& j) {
    TFiltro* f = FiltroNovo(j);
    if (!f) return;
    f->condicao = CondicaoOcorrencia(j.GraficoAgrupado()->cdGrafico, LeLinha(*j.qyGrafAgrupado, j.GraficoAgrupado()->PorFaixa));
}

// ---- "Reposição" (3) -----------------------------------------------------------------------

void ConfiguraReposicao(TfmrGrafManejoNovo& j) {
    j.ConfiguraPainelOpcoes();
    // There is a single group of three options here, without a second one for sows, so the
    // builders compare the index directly and need no remainder.
    j.DefineOpcoesIndices(OpcoesTaxa("Reposição de Fêmea", "projet./ano", "período"));
    j.AdicionaCategoriaGranja();
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Raça"), 2);
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Tipo"), 3);
}

// Follows PeriodoTaxa with replacements in place of occurrences: the projected yearly average is
// worked out first for the footer of its column, and options 1 and 2 then put the average of their
// own measure in its place.
void PeriodoReposicao(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    const int opcao = Opcao(j);
    TmrSQLGraficosTaxasRebanho::RetornaGraficoTaxaReposicao(q, QStringLiteral("M"), j.DataInicial(), j.DataFinal(), g.PeriodosPorAno, Filtros(j));
    g.CampoData = QStringLiteral("AD.Data");
    g.TituloEixoCategoria = g.Nome;
    // The replacement goal is a yearly percentage, so its line is drawn with the projected option
    // alone, and not once a category filter has narrowed the herd.
    g.Meta.TemMeta = opcao == 0 && !TemFiltroCategoria(j);
    g.Meta.TemMedia = true;
    g.Meta.Formato = kPercentual;
    g.Meta.ValorMeta = MetaGranja("peReposicao_R");
    const double soma = SomaCampos(q, QStringLiteral("SomaAnimais"), QStringLiteral("Intervalo"));
    g.Meta.ValorMedia = q.RecordCount() > 0 && soma > 0
                            ? TaxaAnualProjetada(SomaCampos(q, QStringLiteral("TotalReposicoes")), SomaCampos(q, QStringLiteral("SomaAnimais")),
                                                 SomaCampos(q, QStringLiteral("Intervalo")))
                            : 0.0;
    // Replacement is judged by the band: with a goal of 45 an average from 40.5 to 49.5 gets
    // CorAcimaMeta, and replacing too many animals is coloured like replacing too few.
    g.Meta.CorMedia = CorFaixaMeta(g.Meta.ValorMeta, ContextoGranja.CorAcimaMeta, ContextoGranja.CorAbaixoMeta, g.Meta.ValorMedia);
    j.AdicionaCamposPeriodo();
    g.AdicionaCampoTotal(QStringLiteral("Estoque"), QStringLiteral("TotalAnimais"), kDecimal, 70, 0, 1, u'M', soma);
    g.AdicionaCampoTotal(QStringLiteral("Reposições"), QStringLiteral("TotalReposicoes"), kInteiro, 70, 0, 1, u'S', 0);
    g.AdicionaCampoTotal(Traduz(QStringLiteral("% período")), QStringLiteral("PercReposicao"), kPercentual, 70, 2, 1, u'S', 0);
    // Added while the average is still the projected one; the branches below may overwrite it.
    g.AdicionaCampoTotalCor(QStringLiteral("% ") + Traduz(QStringLiteral("projet./ano")), QStringLiteral("PercReposicaoAnoProj"), kPercentual, 70,
                            2, 1, u'M', g.Meta.ValorMedia, g.Meta.CorMedia);
    g.LimpaSeries();
    const QString titulo = Traduz(QStringLiteral("Reposição"));
    if (opcao == 1) {
        g.CampoBarraProgresso = QStringLiteral("PercReposicao");
        // Takes the place of the projected average once the columns are in. ContPeriodo is the
        // counterpart of Intervalo above: this average is taken per period, not per day.
        g.Meta.ValorMedia = SomaCampos(q, QStringLiteral("PercReposicao"), QStringLiteral("ContPeriodo"));
        g.Meta.CorMedia = QColor();
        g.FormatoValor = kPercentual;
        g.TituloEixoValor = titulo + QStringLiteral(" (% período)");
        g.AdicionaSerie(QStringLiteral("PercReposicao"));
    } else if (opcao == 2) {
        // no bar column of its own: the table keeps the graph's last one
        g.Meta.Formato = kInteiro;
        g.Meta.ValorMedia = SomaCampos(q, QStringLiteral("TotalReposicoes"), QStringLiteral("ContPeriodo"));
        g.Meta.CorMedia = QColor();
        g.FormatoValor = kInteiro;
        g.TituloEixoValor = titulo + QLatin1Char(' ') + Traduz(QStringLiteral("(Quant.)"));
        g.AdicionaSerie(QStringLiteral("TotalReposicoes"));
    } else {
        g.CampoBarraProgresso = QStringLiteral("PercReposicaoAnoProj");
        g.FormatoValor = kPercentual;
        g.TituloEixoValor = titulo + QStringLiteral(" (% ") + Traduz(QStringLiteral("projet./ano")) + QLatin1Char(')');
        g.AdicionaSerie(QStringLiteral("PercReposicaoAnoProj"));
    }
    j.MostraGraficoPeriodo();
}

// Distributes the replacements by breed or type of entry, or shows the farm as a whole. There is
// no cycle here, so the range panel stays hidden and no ranges are defined.
void AgrupadoReposicao(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoAgrupado();
    const int c = g.cdGrafico;
    VisibilidadeAgrupado(j, true, true, VistaPizza(j) && c == 3, false);
    g.PermiteFiltro = c != CategoriaGranja;
    if (!(c == 2 || c == 3 || c == CategoriaGranja)) return GraficoVazio(j);
    TvdQuery& q = *j.qyGrafAgrupado;
    TmrSQLGraficosTaxasRebanho::RetornaGraficoDistribuicaoReposicao(q, *j.qyAux, j.DataInicial(), j.DataFinal(), Filtros(j), PeriodoFiltro(j),
                                                                    PeriodoGrafico(j), c, g.PorFaixa, QStringLiteral("M"));
    g.Meta.TemMeta = g.Meta.TemMedia = false;
    g.LimpaCamposTabela();
    g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 120, 0, 0, u'N');
    g.AdicionaCampoTotal(QStringLiteral("Reposições"), QStringLiteral("QuantOcorrencia"), kInteiro, 70, 0, 1, u'S', 0);
    g.AdicionaCampoTotal(QStringLiteral("% ") + Traduz(QStringLiteral("Distrib.")), QStringLiteral("PercDistribOcorrencia"), kPercentual, 70, 2, 1,
                         u'S', 0);
    g.CampoBarraProgresso = QStringLiteral("PercDistribOcorrencia");
    g.TituloEixoCategoria = g.Nome;
    g.CampoCategoria = QStringLiteral("descricao");
    g.LimpaSeries();
    // The projected and period options both show the share of each category, as in AgrupadoTaxa;
    // just the quantity option switches to the number of replacements.
    if (Opcao(j) == 2) {
        g.FormatoValor = kInteiro;
        g.TituloEixoValor = Traduz(QStringLiteral("Reposição")) + QLatin1Char(' ') + Traduz(QStringLiteral("(Quant.)"));
        g.AdicionaSerie(QStringLiteral("QuantOcorrencia"));
    } else {
        g.FormatoValor = kPercentual;
        g.TituloEixoValor = Traduz(QStringLiteral("Reposição (% Distrib.)"));
        g.AdicionaSerie(QStringLiteral("PercDistribOcorrencia"));
    }
    j.MostraGraficoAgrupado();
}

void FiltroReposicao(TfmrGrafManejoNovo& j) {
    TFiltro* f = FiltroNovo(j);
    if (!f) return;
    f->condicao = CondicaoReposicao(j.GraficoAgrupado()->cdGrafico, LeLinha(*j.qyGrafAgrupado, j.GraficoAgrupado()->PorFaixa));
}

// ---- "Estoque" (4) --------------------------------------------------------------------------

// The waiting window of the day-by-day stock: its six steps, gone however the generation ends.
class TEsperaEstoque {
public:
    // Opens the window before the long work starts. repaint is needed after show because the
    // generation then keeps the thread busy, and a paint left to the event loop would come too
    // late. The cancel button is hidden, as there is no way to stop halfway.
    explicit TEsperaEstoque(QWidget* dono) : m_janela(new TfvdFormPercentual2002(dono)) {
        m_janela->stTitulo->setText(TraduzSemAtalho(QStringLiteral("Aguarde.. carregando o estoque")));
        m_janela->btCancelar->hide();
        m_janela->SetMaximo(6);
        m_janela->SetPosicao(1);
        m_janela->show();
        m_janela->repaint();
    }
    // The window also has a parent, which may have destroyed it already; the QPointer is then null
    // and deleting null does nothing.
    ~TEsperaEstoque() { delete m_janela.data(); }
    // Copying is ruled out because the end of either copy would close the window the other still
    // shows progress in.
    TEsperaEstoque(const TEsperaEstoque&) = delete;
    TEsperaEstoque& operator=(const TEsperaEstoque&) = delete;
    // Both functions hold a pointer to this object, so the result must not be used after the
    // object is gone. PeriodoEstoque meets this by keeping the window in the same block as the
    // call that reports the progress.
    TProgressoDados Progresso() {
        TProgressoDados p;
        p.inicia = [this](int maximo, int posicao) {
            if (!m_janela) return;
            m_janela->SetMaximo(maximo);
            m_janela->SetPosicao(posicao);
        };
        p.avanca = [this] {
            if (m_janela) m_janela->IncrementaGauge();
            // Returned whether or not the window still exists, so losing the window does not end
            // the generation through this answer.
            return true;
        };
        return p;
    }

private:
    QPointer<TfvdFormPercentual2002> m_janela;
};

// Index 1 is the second caption set in ConfiguraEstoque, the complete mode; with no item selected
// the short mode applies.
bool EstoqueCompleto(const TfmrGrafManejoNovo& j) { return j.rgOpcaoEstoque->ItemIndex() == 1; }

void ConfiguraEstoque(TfmrGrafManejoNovo& j) {
    j.ConfiguraPainelDesempenho(false);
    j.pnEstoque->move(274, j.pnEstoque->y());
    j.pnEstoque->hide();
    j.rgOpcaoEstoque->SetItems({Traduz(QStringLiteral("Resumido"), QStringLiteral("RESUMIDO")),
                                Traduz(QStringLiteral("Completo"), QStringLiteral("COMPLETO")) + QStringLiteral(" (") +
                                    Traduz(QStringLiteral("Esse gráfico levará alguns minutos para ser gerado")) + QLatin1Char(')')});
    // Starts in the short mode, so opening the graph does not set off the day-by-day generation
    // that takes minutes.
    j.rgOpcaoEstoque->SetItemIndex(0);
    // one mode a line: side by side the long caption pushes the strip past the window
    j.rgOpcaoEstoque->SetColumns(1);
    j.rgOpcaoEstoque->setMinimumSize(440, 56);
    j.rgOpcaoEstoque->show();
    // The farm can have its own word for this category of animal; "Marrãs" is used when the plural
    // is empty.
    const TTermoCategoria marras = ContextoGranja.Termo(1);
    const QString plural = Traduz(marras.plural.isEmpty() ? QStringLiteral("Marrãs") : marras.plural, QStringLiteral("MARRAS"));
    j.DefineOpcoesIndices({Traduz(QStringLiteral("Estoque de Fêmeas")) + QStringLiteral(" (") + Traduz(QStringLiteral("Matrizes")) +
                               QStringLiteral(" + ") + plural + QLatin1Char(')'),
                           Traduz(QStringLiteral("Estoque de Matrizes")), Traduz(QStringLiteral("Estoque de ")) + plural});
    j.AdicionaCategoriaGranja();
    QWidget* barra = j.vdPanelBarGrafAgrupado;
    j.CriaBotaoGrafico(barra, QStringLiteral("Estado Reprodutivo"), 2);
    j.CriaBotaoGrafico(barra, QStringLiteral("Ciclo"), 3);
    j.CriaBotaoGrafico(barra, QStringLiteral("Raça"), 4);
    // The distribution needs the complete mode, so the grouped panel is shown or hidden by the
    // mode; AgrupadoEstoque checks the mode again before it queries.
    j.pnPainelGrafAgrupado->setVisible(EstoqueCompleto(j));
}

// Draws the stock over time. In the complete mode it makes sure the day-by-day stock has been
// generated before querying; in the short mode the last argument of the query tells it to do
// without.
void PeriodoEstoque(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    const bool completo = EstoqueCompleto(j);
    // The flag spares the user a second wait when the graph is redrawn, for example after a change
    // of option. It is set after the generation returns, so one that ends in an exception is tried
    // again next time. The braces also matter: the waiting window and the hourglass are gone
    // before the graph is queried and shown.
    if (completo && !j.EstoqueCompletoGerado) {
        TCursorEspera ampulheta;
        TEsperaEstoque espera(&j);
        mrSQLFirebird.GeraEstoqueDiaADia(*j.qyAux, j.DataInicial(), j.DataFinal(), espera.Progresso());
        j.EstoqueCompletoGerado = true;
    }
    TmrSQLGraficosEstoqueFemeas::RetornaGraficoEstoqueFemeas(q, g.PeriodosPorAno, j.DataInicial(), j.DataFinal(), Filtros(j), !completo);
    g.CampoData = QStringLiteral("AD.Data");
    g.TituloEixoCategoria = g.Nome;
    g.Meta.TemMeta = false;
    g.Meta.TemMedia = true;
    j.AdicionaCamposPeriodo();
    g.CampoBarraProgresso.clear();
    g.LimpaSeries();
    // Both arrays follow the order of the options set in ConfiguraEstoque: all females, sows,
    // gilts. Option 1 takes SomaMatrizes for the average and TotalMatrizes for the series. A new
    // option needs an entry in each.
    static const char* const somas[] = {"SomaAnimais", "SomaMatrizes", "SomaMarras"};
    static const char* const totais[] = {"TotalAnimais", "TotalMatrizes", "TotalMarras"};
    // Keeps the index inside the two arrays whatever the combo box reports.
    const int opcao = qBound(0, Opcao(j), 2);
    const QString total = QLatin1String(totais[opcao]);
    g.Meta.Formato = kDecimal;
    g.Meta.ValorMedia = SomaCampos(q, QLatin1String(somas[opcao]), QStringLiteral("Intervalo"));
    g.Meta.CorMedia = QColor();
    g.FormatoValor = kDecimal;
    g.TituloEixoValor = j.cbOpcoesIndices->currentText();
    g.AdicionaSerie(total);
    g.AdicionaCampoTotal(g.TituloEixoValor, total, kDecimal, 120, 0, 1, u'M', g.Meta.ValorMedia);
    j.MostraGraficoPeriodo();
}

void AgrupadoEstoque(TfmrGrafManejoNovo& j) {
    // Comes before any use of the graph object: without the generated day-by-day stock there is
    // nothing to distribute.
    if (!EstoqueCompleto(j)) return GraficoVazio(j);
    TObjetoGrafico& g = *j.GraficoAgrupado();
    const int c = g.cdGrafico;
    VisibilidadeAgrupado(j, true, true, VistaPizza(j) && c == 3, c == 3);
    g.PermiteFiltro = c != CategoriaGranja;
    if (!((c >= 2 && c <= 4) || c == CategoriaGranja)) return GraficoVazio(j);
    if (c == 3) j.DefineFaixas(QStringLiteral("CCO"), QStringLiteral("Ciclo"), {}, 0);
    // The option picks which animals are counted, not the measure: the graph plots percentages for
    // all three, and the average quantity appears in the table. The bound matches the one in
    // PeriodoEstoque.
    TmrSQLGraficosEstoqueFemeas::RetornaGraficoDistribuicaoEstoque(*j.qyGrafAgrupado, *j.qyAux, j.DataInicial(), j.DataFinal(), Filtros(j),
                                                                  PeriodoFiltro(j), PeriodoGrafico(j), c, qBound(0, Opcao(j), 2), g.PorFaixa);
    g.Meta.TemMeta = g.Meta.TemMedia = false;
    g.LimpaCamposTabela();
    g.AdicionaCampoTotal(g.Nome, QStringLiteral("Descricao"), {}, 120, 0, 0, u'N', 0);
    g.AdicionaCampoTotal(QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), kDecimal, 70, 2, 1, u'S', 0);
    g.AdicionaCampoTotal(QStringLiteral("% ") + Traduz(QStringLiteral("Distrib.")), QStringLiteral("perc"), kPercentual, 70, 2, 1, u'S', 0);
    g.CampoBarraProgresso = QStringLiteral("perc");
    g.TituloEixoCategoria = g.Nome;
    g.CampoCategoria = QStringLiteral("Descricao");
    g.LimpaSeries();
    g.FormatoValor = kPercentual;
    g.TituloEixoValor = Traduz(QStringLiteral("Distrib.")) + QStringLiteral(" (%)");
    g.AdicionaSerie(QStringLiteral("perc"));
    j.MostraGraficoAgrupado();
}

void FiltroEstoque(TfmrGrafManejoNovo& j) {
    TFiltro* f = FiltroNovo(j);
    if (!f) return;
    f->condicao = CondicaoEstoque(j.GraficoAgrupado()->cdGrafico, LeLinha(*j.qyGrafAgrupado, j.GraficoAgrupado()->PorFaixa));
}

// ---- productivity per sow and year: "Partos/Fêmea/Ano" (15), "Desmamados/Fêmea/Ano" (29),
// "Kg/Desmamados/Fêmea/Ano" (30) -----------------------------------------------------------------

struct TGraficoProdutividade {
    // Selects the goal and the extra table columns. The three graphs run the same query and differ
    // mainly in which of its columns they plot.
    int id;
    const char* titulo;  // the caption and the value column's title
    const char* campo;   // the value column
};
const TGraficoProdutividade kPartosFemeaAno{15, "Partos/Fêmea/Ano", "PartosFemeaAno"};
const TGraficoProdutividade kDesmamadosFemeaAno{29, "Desmamados/Fêmea/Ano", "DesmamadosFemeaAno"};
const TGraficoProdutividade kKgDesmamadosFemeaAno{30, "Kg/Desmamados/Fêmea/Ano", "KgDesmamadosFemeaAno"};

// There is no stored goal for the kilos, so it is the product of two others: 28 weaned per female
// and year at 6.5 kg each give 182 kg. If either goal is 0, the product is 0 as well.
double MetaProdutividade(const TGraficoProdutividade& p) {
    if (p.id == 15) return MetaGranja("PartoFemeaAno_R");
    if (p.id == 29) return MetaGranja("DesmamadoFemeaAno_R");
    return MetaGranja("DesmamadoFemeaAno_R") * MetaGranja("PesoLeitaoDesmame_M");
}

void ConfiguraProdutividade(TfmrGrafManejoNovo& j, const TGraficoProdutividade& p) {
    j.ConfiguraPainelOpcoes();
    j.DefineOpcoesIndices({Traduz(QString::fromUtf8(p.titulo))});
    j.AdicionaCategoriaGranja();
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Ciclo"), 2);
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Raça"), 3);
}

// Runs the same query twice, once by period for the series and once for the whole span, whose
// single figure becomes the average line and the footer of the value column.
void PeriodoProdutividade(TfmrGrafManejoNovo& j, const TGraficoProdutividade& p) {
    TCursorEspera espera;  // the index blocks take a while on a large herd
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    const QString campo = QString::fromLatin1(p.campo);
    TmrSQLGraficosProdutividade::RetornaGraficoPartosFemeaAno(q, *j.qyAux, j.DataInicial(), j.DataFinal(), g.PeriodosPorAno, 0, Filtros(j));
    g.CampoData = QStringLiteral("%.$");
    g.TituloEixoCategoria = g.Nome;
    // the average is the whole period's own figure, not a mean of the periods
    TvdQuery& total = *j.qyAux;
    // The order matters: qyAux was the helper of the first call and is free again just now, so it
    // can hold the total, and qyAux2 takes over as helper. The 1 in place of the 0 above asks for
    // the whole span.
    TmrSQLGraficosProdutividade::RetornaGraficoPartosFemeaAno(total, *j.qyAux2, j.DataInicial(), j.DataFinal(), g.PeriodosPorAno, 1, Filtros(j));
    // An empty result gives an average of 0 and avoids reading a row that is not there.
    g.Meta.ValorMedia = total.RecordCount() > 0 ? total.Valor(0, total.IndiceCampo(campo)).toDouble() : 0.0;
    g.Meta.Formato = kDecimal;
    g.Meta.ValorMeta = MetaProdutividade(p);
    const TGlobaisGranja& granja = ContextoGranja;
    // Reaching the goal exactly counts as good, and there is no band: with a goal of 2.40, an
    // average of 2.40 gets CorAcimaMeta and 2.39 gets CorAbaixoMeta.
    g.Meta.CorMedia = CorTColor(quint32(RetornaCorTipoSempre(g.Meta.ValorMedia < g.Meta.ValorMeta ? granja.CorAbaixoMeta : granja.CorAcimaMeta)));
    const QString titulo = Traduz(QString::fromUtf8(p.titulo));
    j.AdicionaCamposPeriodo();
    // The table shows what the figure is made of: for farrowings the non-productive, gestation and
    // lactation days, for the weaned graphs the farrowings per year and the mean number weaned.
    if (p.id == 15) {
        g.AdicionaCampo(QStringLiteral("DNP"), QStringLiteral("MediaDNP"), kDecimal, 70, 0, 1, u'N');
        g.AdicionaCampo(QStringLiteral("Dias Gest."), QStringLiteral("PeriodoMedioGestacao"), kDecimal, 70, 0, 1, u'N');
        g.AdicionaCampo(QStringLiteral("Dias Lact."), QStringLiteral("DiasLactacaoMatriz"), kDecimal, 70, 0, 1, u'N');
        g.AdicionaCampoTotalCor(titulo, campo, kDecimal, 115, 0, 1, u'M', g.Meta.ValorMedia, g.Meta.CorMedia);
    } else {
        g.AdicionaCampo(QStringLiteral("Partos/Fêmea/Ano"), QStringLiteral("PartosFemeaAno"), kDecimal, 115, 0, 1, u'N');
        g.AdicionaCampo(QStringLiteral("Média Desmam."), QStringLiteral("MediaDesmamados"), kDecimal, 100, 0, 1, u'N');
        if (p.id == 30) g.AdicionaCampo(QStringLiteral("Desmamados/Fêmea/Ano"), QStringLiteral("DesmamadosFemeaAno"), kDecimal, 160, 0, 1, u'N');
        g.AdicionaCampoTotalCor(titulo, campo, kDecimal, 150, 0, 1, u'M', g.Meta.ValorMedia, g.Meta.CorMedia);
    }
    g.CampoBarraProgresso.clear();
    g.LimpaSeries();
    g.Meta.TemMeta = g.Meta.TemMedia = true;
    g.FormatoValor = kDecimal;
    g.TituloEixoValor = titulo;
    g.AdicionaSerie(campo);
    j.MostraGraficoPeriodo();
}

void AgrupadoProdutividade(TfmrGrafManejoNovo& j, const TGraficoProdutividade& p) {
    TObjetoGrafico& g = *j.GraficoAgrupado();
    const int c = g.cdGrafico;
    // Offers no pie, because figures per female and year are rates: those of the single cycles or
    // breeds do not add up to a whole.
    VisibilidadeAgrupado(j, true, false, false, c == 2);
    g.PermiteFiltro = true;
    if (!(c == 2 || c == 3 || c == CategoriaGranja)) return GraficoVazio(j);
    if (c == 2) j.DefineFaixas(QStringLiteral("CCO"), QStringLiteral("Ciclo"), {}, 0);
    TCursorEspera espera;
    TmrSQLGraficosProdutividade::RetornaGraficoPartosFemeaAno(*j.qyGrafAgrupado, *j.qyAux, j.DataInicial(), j.DataFinal(), PeriodoGrafico(j), c,
                                                              Filtros(j), PeriodoFiltro(j), g.PorFaixa);
    const QString campo = QString::fromLatin1(p.campo), titulo = Traduz(QString::fromUtf8(p.titulo));
    g.Meta.TemMeta = g.Meta.TemMedia = false;
    g.TituloEixoCategoria = g.Nome;
    g.CampoCategoria = QStringLiteral("descricao");
    g.LimpaCamposTabela();
    g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 95, 0, 0, u'N');
    if (p.id == 15) {
        g.AdicionaCampo(QStringLiteral("DNP"), QStringLiteral("MediaDNP"), kDecimal, 70, 0, 1, u'N');
        g.AdicionaCampo(QStringLiteral("Dias Gest."), QStringLiteral("PeriodoMedioGestacao"), kDecimal, 70, 0, 1, u'N');
        g.AdicionaCampo(QStringLiteral("Dias Lact."), QStringLiteral("DiasLactacaoMatriz"), kDecimal, 70, 0, 1, u'N');
        g.AdicionaCampo(titulo, campo, kDecimal, 115, 0, 1, u'N');
    } else {
        g.AdicionaCampo(QStringLiteral("Partos/Fêmea/Ano"), QStringLiteral("PartosFemeaAno"), kDecimal, 115, 0, 1, u'N');
        g.AdicionaCampo(QStringLiteral("Média Desmam."), QStringLiteral("MediaDesmamados"), kDecimal, 100, 0, 1, u'N');
        if (p.id == 30) g.AdicionaCampo(QStringLiteral("Desmamados/Fêmea/Ano"), QStringLiteral("DesmamadosFemeaAno"), kDecimal, 150, 0, 1, u'N');
        // the footer shows the whole period's figure of the period graph, in its colour
        const TObjetoGrafico* periodo = j.GraficoPeriodo();
        // Depends on PeriodoProdutividade having filled in the period graph for the same dates and
        // filters; without that graph object the footer gets 0 and no colour.
        const double media = periodo ? double(periodo->Meta.ValorMedia) : 0.0;
        const QColor cor = periodo ? periodo->Meta.CorMedia : QColor();
        g.AdicionaCampoTotalCor(titulo, campo, kDecimal, 165, 0, 1, u'M', media, cor);
    }
    g.CampoBarraProgresso.clear();
    g.LimpaSeries();
    g.FormatoValor = kDecimal;
    g.TituloEixoValor = titulo;
    g.AdicionaSerie(campo);
    j.MostraGraficoAgrupado();
}

// Unlike the drill-downs of the rates and the stock, this one also has a condition for the farm
// row, which matches the PermiteFiltro set without exception in AgrupadoProdutividade.
void FiltroProdutividade(TfmrGrafManejoNovo& j) {
    TFiltro* f = FiltroNovo(j);
    if (!f) return;
    const TLinhaCategoria l = LeLinha(*j.qyGrafAgrupado, false);
    switch (j.GraficoAgrupado()->cdGrafico) {
    case 2: f->condicao = FiltroCicloCobertura(l); break;
    case 3: f->condicao = FiltroRaca(l); break;
    case CategoriaGranja: f->condicao = FiltroGranja(l); break;
    default: f->condicao.clear(); break;
    }
}

// ---- "Dias não produtivos" (5) ----------------------------------------------------------------

void PeriodoDNP(TfmrGrafManejoNovo& j) {
    TCursorEspera espera;
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    TmrSQLGraficosProdutividade::RetornaGraficoDNP(q, *j.qyAux, j.DataInicial(), j.DataFinal(), g.PeriodosPorAno, 0, Filtros(j));
    g.CampoData = QStringLiteral("%.$");
    g.TituloEixoCategoria = g.Nome;
    TvdQuery& total = *j.qyAux;
    TmrSQLGraficosProdutividade::RetornaGraficoDNP(total, *j.qyAux2, j.DataInicial(), j.DataFinal(), g.PeriodosPorAno, 1, Filtros(j));
    g.Meta.ValorMedia = total.RecordCount() > 0 ? total.Valor(0, total.IndiceCampo(QStringLiteral("MediaDNP"))).toDouble() : 0.0;
    g.Meta.Formato = kDecimal;
    g.Meta.ValorMeta = MetaGranja("DNP_R");
    // fewer non-productive days are better: above the goal is the bad side
    const TGlobaisGranja& granja = ContextoGranja;
    // An average equal to the goal is still good. With a goal of 12 days, 12 gets CorAcimaMeta and
    // 12.5 gets CorAbaixoMeta, the reverse of the productivity graphs.
    g.Meta.CorMedia = CorTColor(quint32(RetornaCorTipoSempre(g.Meta.ValorMedia > g.Meta.ValorMeta ? granja.CorAbaixoMeta : granja.CorAcimaMeta)));
    j.AdicionaCamposPeriodo();
    g.AdicionaCampoTotal(QStringLiteral("Total DNP"), QStringLiteral("SomaDNP"), kInteiro, 100, 0, 1, u'S', 0);
    // TotalDNP is the number of farrowings here and the divisor of the mean, while SomaDNP holds
    // the days.
    g.AdicionaCampoTotal(QStringLiteral("Partos"), QStringLiteral("TotalDNP"), kInteiro, 100, 0, 1, u'S', 0);
    g.AdicionaCampoTotalCor(QStringLiteral("Média DNP"), QStringLiteral("MediaDNP"), kDecimal, 70, 0, 1, u'N', g.Meta.ValorMedia, g.Meta.CorMedia);
    g.CampoBarraProgresso = QStringLiteral("MediaDNP");
    g.LimpaSeries();
    g.Meta.TemMeta = g.Meta.TemMedia = true;
    g.FormatoValor = kDecimal;
    g.TituloEixoValor = Traduz(QStringLiteral("MediaDNP"));
    g.AdicionaSerie(QStringLiteral("MediaDNP"));
    j.MostraGraficoPeriodo();
}

// Has two forms. Category 1 splits the non-productive days into their components and shows
// percentages; the other categories show the mean per farrowing, or a plain table for the sow
// list, 100.
void AgrupadoDNP(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoAgrupado();
    const int c = g.cdGrafico;
    // The pie is offered for the components alone, since they are parts of one total, while the
    // means of the other categories are not.
    VisibilidadeAgrupado(j, c != 100, c == 1, false, c == 2);
    g.PermiteFiltro = true;
    if (!((c >= 1 && c <= 3) || c == CategoriaGranja || c == 100)) return GraficoVazio(j);
    if (c == 2) j.DefineFaixas(QStringLiteral("CCO"), QStringLiteral("Ciclo"), {}, 0);
    TCursorEspera espera;
    g.Meta.TemMeta = g.Meta.TemMedia = false;
    g.TituloEixoCategoria = g.Nome;
    g.CampoCategoria = QStringLiteral("descricao");
    g.LimpaCamposTabela();
    if (c != 1) {
        TmrSQLGraficosProdutividade::RetornaGraficoDNP(*j.qyGrafAgrupado, *j.qyAux, j.DataInicial(), j.DataFinal(), PeriodoGrafico(j), c,
                                                       Filtros(j), PeriodoFiltro(j), g.PorFaixa);
        TvdQuery& q = *j.qyGrafAgrupado;
        g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 120, 0, 0, u'N');
        g.AdicionaCampoTotal(QStringLiteral("Total DNP"), QStringLiteral("SomaDNP"), kInteiro, 100, 0, 1, u'S', 0);
        if (c != 100) {
            g.AdicionaCampoTotal(QStringLiteral("Partos"), QStringLiteral("TotalDNP"), kInteiro, 100, 0, 1, u'S', 0);
            // The footer divides the total days by the total farrowings instead of averaging the
            // rows. Rows of 300 days in 30 farrowings and 100 days in 2 have means of 10 and 50,
            // but the footer is 400 / 32 = 12.5, not 30.
            g.AdicionaCampoTotal(QStringLiteral("Média DNP"), QStringLiteral("MediaDNP"), kDecimal, 70, 0, 1, u'M',
                                 SomaCampos(q, QStringLiteral("SomaDNP"), QStringLiteral("TotalDNP")));
            g.CampoBarraProgresso = QStringLiteral("MediaDNP");
        } else {
            // The list by sow has no mean column to carry a bar, and the series type sends it to
            // the table.
            g.CampoBarraProgresso.clear();
            g.TipoSerie = QLatin1Char('T');
        }
        g.LimpaSeries();
        g.FormatoValor = kDecimal;
        g.TituloEixoValor = Traduz(QStringLiteral("DNP"));
        g.AdicionaSerie(QStringLiteral("MediaDNP"));
        j.MostraGraficoAgrupado();
        return;
    }
    // The button's number 1 is passed to the query as 4, because 1 is the value PeriodoDNP uses to
    // ask for the whole span. The components have no ranges, so no such argument is passed.
    TmrSQLGraficosProdutividade::RetornaGraficoDNP(*j.qyGrafAgrupado, *j.qyAux, j.DataInicial(), j.DataFinal(), PeriodoGrafico(j), 4, Filtros(j),
                                                   PeriodoFiltro(j));
    g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 95, 0, 0, u'N');
    // In this result TotalDNP holds the days of each component, not the number of farrowings as in
    // the branch above.
    g.AdicionaCampoTotal(QStringLiteral("Total DNP"), QStringLiteral("TotalDNP"), kInteiro, 70, 0, 1, u'S', 0);
    g.AdicionaCampoTotal(QStringLiteral("Média DNP"), QStringLiteral("MediaDNP"), kDecimal, 70, 0, 1, u'S', 0);
    g.AdicionaCampoTotal(QStringLiteral("%"), QStringLiteral("PercDNP"), kPercentual, 70, 2, 1, u'S', 0);
    g.CampoBarraProgresso = QStringLiteral("PercDNP");
    g.LimpaSeries();
    g.FormatoValor = kDecimal;
    g.TituloEixoValor = Traduz(QStringLiteral("DNP"));
    g.AdicionaSerie(QStringLiteral("PercDNP"));
    j.MostraGraficoAgrupado();
}

// The condition for a component row is a bare number and not SQL, so it must not be joined to a
// query as it stands.
void FiltroDNP(TfmrGrafManejoNovo& j) {
    TFiltro* f = FiltroNovo(j);
    if (!f) return;
    f->condicao = CondicaoDNP(j.GraficoAgrupado()->cdGrafico, LeLinha(*j.qyGrafAgrupado, j.GraficoAgrupado()->PorFaixa));
}

}  // namespace

// Category 2 tests the cycle through the same helper as the productivity graphs. The list by sow,
// 100, has no condition and falls to the empty default.
QString CondicaoDNP(int categoria, const TLinhaCategoria& l) {
    switch (categoria) {
    case 1: return InteiroSQL(l.ordem);  // the component number the query reads back
    case 2: return FiltroCicloCobertura(l);
    case 3: return FiltroRaca(l);
    case CategoriaGranja: return FiltroGranja(l);
    default: return {};
    }
}

// Registers nine graphs under their phase and number. It must run after the centre has registered
// its own set-ups for graphs 5 and 15, because these are looked up here and carried over; if run
// earlier, 5 would be left without a set-up and 15 would get the general one.
void RegistraGraficosPlantel() {
    // Ties one set of functions to the constants of a graph. The lambdas capture the constant by
    // reference, so pass just objects that live as long as the program, such as kDescarte, and not
    // a temporary.
    const auto taxa = [](const TGraficoTaxa& t) {
        TConstrutoresGrafico c;
        c.configura = [&t](TfmrGrafManejoNovo& j) { ConfiguraTaxa(j, t); };
        c.periodo = [&t](TfmrGrafManejoNovo& j) { PeriodoTaxa(j, t); };
        c.agrupado = [&t](TfmrGrafManejoNovo& j) { AgrupadoTaxa(j, t); };
        c.filtro = FiltroTaxa;
        return c;
    };
    RegistraConstrutoresGrafico(0, 1, taxa(kDescarte));
    RegistraConstrutoresGrafico(0, 2, taxa(kMortalidade));
    RegistraConstrutoresGrafico(0, 3, {ConfiguraReposicao, PeriodoReposicao, AgrupadoReposicao, FiltroReposicao});
    RegistraConstrutoresGrafico(0, 4, {ConfiguraEstoque, PeriodoEstoque, AgrupadoEstoque, FiltroEstoque});
    const auto produtividade = [](const TGraficoProdutividade& p, std::function<void(TfmrGrafManejoNovo&)> configura) {
        TConstrutoresGrafico c;
        // An empty function means the graph has no set-up of its own, so the general one for
        // productivity is used.
        c.configura = configura ? std::move(configura) : [&p](TfmrGrafManejoNovo& j) { ConfiguraProdutividade(j, p); };
        c.periodo = [&p](TfmrGrafManejoNovo& j) { PeriodoProdutividade(j, p); };
        c.agrupado = [&p](TfmrGrafManejoNovo& j) { AgrupadoProdutividade(j, p); };
        c.filtro = FiltroProdutividade;
        return c;
    };
    const TConstrutoresGrafico* dnp = ConstrutoresGrafico(0, 5);
    // Keeps the set-up already registered for the graph and supplies the other three builders; the
    // lookup may return null, in which case the set-up stays empty.
    RegistraConstrutoresGrafico(0, 5, {dnp ? dnp->configura : nullptr, PeriodoDNP, AgrupadoDNP, FiltroDNP});
    // the set-up of 15 is the centre's own
    const TConstrutoresGrafico* partos = ConstrutoresGrafico(1, 15);
    // If no set-up was found, the null passed on here makes the helper fall back to
    // ConfiguraProdutividade, unlike graph 5 above.
    RegistraConstrutoresGrafico(1, 15, produtividade(kPartosFemeaAno, partos ? partos->configura : nullptr));
    RegistraConstrutoresGrafico(2, 29, produtividade(kDesmamadosFemeaAno, nullptr));
    RegistraConstrutoresGrafico(2, 30, produtividade(kKgDesmamadosFemeaAno, nullptr));
}

}  // namespace GraficosPlantel
