/*
 * Builds the seven farrowing-phase graphs, from piglets born to weaning weights, and the SQL
 * conditions used when a row of one of them is drilled into. The last function registers four
 * functions per graph: one lays out options and buttons, one fills the graph by period, one fills
 * it by category, and one turns the picked row into a condition. They share the form, whose combo
 * index, chosen category and queries decide the columns and series, so the order of the captions
 * in a configure function fixes what every later option test means. A fill function runs the query
 * first, then takes the overall means from its totals, then adds columns and series, and shows the
 * graph last. The condition functions work from a row and a code alone, without the form, and
 * return an empty string when a category or value cannot be turned into SQL.
 */
#include "graphs/catalogue/GraficosMaternidade.h"

#include "core/db/MetodosBanco.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/herd/CoresMeta.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLGraficosCruzamento.h"
#include "data/reports/FaixasHorario.h"
#include "data/reports/mrSQLGraficosDesmames.h"
#include "data/reports/mrSQLGraficosDistribuicaoPartos.h"
#include "data/reports/mrSQLGraficosMortalidade.h"
#include "data/reports/mrSQLGraficosNascidos.h"
#include "graphs/catalogue/TfmrGrafManejoNovo.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>

using namespace CatalogoGraficosManejo;

namespace {
// The first two decimal numbers of a range caption ("1,2 a 1,4 kg"); false without two.
bool FaixaDecimal(const QVariant&, const QVariant& descricao, double& a, double& b) {
    // Accepts a comma or a point as the decimal mark, and is static so that the pattern is
    // compiled once. A sign or a unit is skipped, as only digits with an optional decimal part
    // match.
    static const QRegularExpression numero(QStringLiteral("\\d+(?:[.,]\\d+)?"));
    QList<double> v;
    for (auto it = numero.globalMatch(descricao.toString()); it.hasNext() && v.size() < 2;)
        v << it.next().captured(0).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    if (v.size() < 2) return false;
    a = v[0];
    b = v[1];
    return true;
}
}  // namespace

namespace GraficosMaternidade {

// Turns a row of the birth or birth-loss graphs into a condition on the farrowing query. `codigo`
// is the hidden code of the row and its meaning follows the category: an employee for 9 and 12, a
// weekday for 8 and 10, null otherwise. The other categories work from the caption and order in
// `l`. An unlisted category gives an empty condition, which is why the grouped graph switches
// filtering off for 11, 13 and 16.
QString FiltroNascidos(const TLinhaCategoria& l, int categoria, int opcao, const QVariant& codigo) {
    const QVariant& funcionario = codigo;
    switch (categoria) {
    case 1: {
        // The counted number must be the one the distribution was built on: options 1 and 3 show
        // live births, options 0 and 2 the total born, which is the sum of live, dead at birth,
        // mummified and stillborn. A row "12" under option 0 therefore finds litters such as 10 +
        // 1 + 0 + 1.
        const QString n = opcao == 1 || opcao == 3 ? QStringLiteral("(P.nuVivo)") : QStringLiteral("(nuVivo + nuMortoAoNascer + nuMumificado + nuNatimorto)");
        return l.porFaixa ? CondicaoFaixa(n, l.ordem, l.descricao) : CondicaoIgual(n, l.descricao, TTipoValor::Inteiro);
    }
    case 2: return FiltroCicloCobertura(l);
    case 3: return FiltroRaca(l);
    case 4: {
        const QString ordem = InteiroSQL(l.ordem);
        // Orders 99 and -99 mark the row of the sows without an earlier weaning. They have no
        // lactation length to compare, so the test is on the missing date and must come before the
        // day difference is built.
        if (ordem == QLatin1String("99") || ordem == QLatin1String("-99")) return QStringLiteral("(DAnt.dtDesmameAnterior IS NULL)");
        const QString d = mrSQLFirebird.GetSQLDiferencaDias(QStringLiteral("dtPartoAnterior"), QStringLiteral("DAnt.dtDesmameAnterior"));
        return l.porFaixa ? CondicaoFaixa(d, l.ordem, l.descricao) : CondicaoIgual(d, l.descricao, TTipoValor::Inteiro);
    }
    case 5: return FiltroIDC(l);
    case 6: {
        const QString t = l.descricao.toString().trimmed();
        // By ranges the caption itself carries the hours, so it is handed on as text; an empty
        // caption gives no condition.
        if (l.porFaixa) return t.isEmpty() ? QString() : RetornaFaixaHorario(QStringLiteral("P.HoraInicioParto"), t);
        // the farrowings without a start hour are the row "Sem hora"
        if (t == Traduz(FaixasHorario::SemHora()) || t == FaixasHorario::SemHora()) return QStringLiteral("(P.HoraInicioParto IS NULL)");
        // What is left must be an hour, so a caption that is not a whole number is refused instead
        // of reaching the SQL.
        if (InteiroSQL(t).isEmpty()) return {};
        // The hour is compared as text because the date format yields text, so the caption has to
        // keep the same form, such as "08". The IIF makes a farrowing without a start hour plainly
        // false, where a bare comparison with null would be unknown.
        return QStringLiteral("IIF(P.HoraInicioParto IS NOT NULL,") + mrSQLFirebird.GetSQLFormatDate(QStringLiteral("P.HoraInicioParto"), QStringLiteral("hh")) +
               QStringLiteral(" = ") + TextoSQL(t) + QStringLiteral(",false)");
    }
    case 7: {
        // the row's caption is the duration expression's own text
        const QString t = l.descricao.toString().trimmed();
        if (t.isEmpty()) return {};
        // The row is found again by comparing the duration expression with the caption it
        // produced. The same `porFaixa` must be used as when the row was built, since it selects
        // the expression and so the wording.
        return TmrSQLGraficosDistribuicaoPartos::DescricaoDuracaoParto(l.porFaixa) + QStringLiteral(" = ") + TextoSQL(t);
    }
    case 8:
    case 10: {
        // Both weekday categories share this branch and differ in the date: 8 takes the start of
        // the farrowing, 10 the mating. The weekday code must be a whole number; a null or
        // unreadable code returns no condition.
        const QString dia = InteiroSQL(codigo);
        if (dia.isEmpty()) return {};
        return TmrSQLGraficosDistribuicaoPartos::DiaSemana(categoria == 8 ? QStringLiteral("P.dtInicioParto") : QStringLiteral("C.dtCobertura")).ordem +
               QStringLiteral(" = ") + dia;
    }
    case 9:
        // Rows without an employee carry a null or blank code and need IS NULL, as an equality
        // with null matches nothing in SQL. Category 9 looks at the employee of `P`, category 12
        // below at the one of `C`.
        if (funcionario.isNull() || funcionario.toString().trimmed().isEmpty()) return QStringLiteral("P.cdFuncionario IS NULL ");
        return CondicaoIgual(QStringLiteral("P.cdFuncionario"), funcionario, TTipoValor::Inteiro);
    case 12:
        if (funcionario.isNull() || funcionario.toString().trimmed().isEmpty()) return QStringLiteral("C.cdFuncionario IS NULL ");
        return CondicaoIgual(QStringLiteral("C.cdFuncionario"), funcionario, TTipoValor::Inteiro);
    case 15: return FiltroGrupoCobertura(l);
    case ConvencoesGraficos::CategoriaGranja: return FiltroGranja(l);
    default: return {};
    }
}

// Condition for a row of the birth weight graphs. The weaned piglets graph (27) is registered with
// the same filter, and the categories it allows there (2, 3 and the farm) go through the shared
// filters, so the weight branch stays tied to the birth weight distribution.
QString FiltroPesoNascidos(const TLinhaCategoria& l, int categoria) {
    switch (categoria) {
    // Mean piglet weight of the litter, rounded to one decimal so that it can equal a caption:
    // 14.1 kg over 10 live piglets is 1.41, which becomes 1.4. A litter without live piglets is
    // divided by 1, which avoids a division by zero.
    case 1: {
        // The first parenthesis of this text is left open on purpose: each return that uses `w`
        // appends the closing one, and a new branch has to do the same.
        const QString w = QStringLiteral("(ROUND((") + mrSQLFirebird.GetSQLFloat(QStringLiteral("P.PesoLeitegada")) +
                          QStringLiteral("/IIF(P.nuVivo>0,P.nuVivo,1)),1)");
        if (l.porFaixa) {
            // The -1 values are placeholders and reach no SQL, since the function leaves when the
            // caption does not hold two numbers.
            double a = -1, b = -1;
            if (!FaixaDecimal(l.ordem, l.descricao, a, b)) return {};
            return w + QStringLiteral(" BETWEEN ") + mrSQLFirebird.getFormatedFloat(a) + QStringLiteral(" AND ") + mrSQLFirebird.getFormatedFloat(b) +
                   ')';
        }
        // DecimalSQL gives the caption as an SQL number, and an empty result means it could not be
        // read. Returning nothing then keeps a broken comparison out of the query.
        const QString v = DecimalSQL(l.descricao);
        if (v.isEmpty()) return {};
        return w + QStringLiteral(" = ") + v + ')';
    }
    case 2: return FiltroCicloCobertura(l);
    case 3: return FiltroRaca(l);
    case ConvencoesGraficos::CategoriaGranja: return FiltroGranja(l);
    default: return {};
    }
}

// Condition for a row of the weaning weight graphs. The cycle is read from the weaning
// (`D.ciclo`), not through the mating filter the birth graphs use. The weight and age
// distributions (1 and 4) have no case here, and their graph turns filtering off for them.
QString FiltroPesoDesmamados(const TLinhaCategoria& l, int categoria) {
    switch (categoria) {
    case 2:
        if (l.porFaixa) return CondicaoFaixa(QStringLiteral("(D.ciclo)"), l.ordem, l.descricao, 255);
        return CondicaoIgual(QStringLiteral("(D.ciclo)"), l.descricao, TTipoValor::Inteiro);
    case 3: return FiltroRaca(l);
    case ConvencoesGraficos::CategoriaGranja: return FiltroGranja(l);
    default: return {};
    }
}

// Condition for a row of the mortality graphs, on the movements `M`. The code comes from a
// different column for each category, chosen by filtroMortalidade. The crossed table of cause and
// age (3) has no case, as one of its rows is not a single value of one field.
QString FiltroMortalidadeMaternidade(const TLinhaCategoria& l, int categoria, const QVariant& codigo) {
    switch (categoria) {
    case 1: return CondicaoIgual(QStringLiteral("M.cdCausa"), codigo, TTipoValor::Inteiro);
    case 2: {
        // Age at death is the day difference between the movement and the birth. By ranges the
        // order code travels with the caption to give the bounds; by single days the caption is
        // the age itself.
        const QString d = mrSQLFirebird.GetSQLDiferencaDias(QStringLiteral("M.dtMovimentacao"), QStringLiteral("M.dtNascimento"));
        return l.porFaixa ? CondicaoFaixa(d, codigo, l.descricao) : CondicaoIgual(d, l.descricao, TTipoValor::Inteiro);
    }
    case 4: return CondicaoIgual(mrSQLFirebird.GetSQLWeekDay(QStringLiteral("M.dtMovimentacao")), codigo, TTipoValor::Inteiro);
    case 5: {
        const QString t = l.descricao.toString().trimmed();
        if (l.porFaixa) return RetornaFaixaHorario(QStringLiteral("M.Hora"), t);
        // An empty caption counts as "without hour" here, but only when the rows are single hours:
        // the ranges return above with their own condition.
        if (t.isEmpty() || t == Traduz(FaixasHorario::SemHora())) return QStringLiteral("M.hora is null");
        if (InteiroSQL(t).isEmpty()) return {};
        return mrSQLFirebird.GetSQLFormatDate(QStringLiteral("M.hora"), QStringLiteral("hh")) + QStringLiteral(" = ") + TextoSQL(t);
    }
    case 6:
        // Deaths with no employee recorded are found with IS NULL; passing the missing code on as
        // an equality would select no rows.
        if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) return QStringLiteral("M.cdFuncionario IS NULL");
        return CondicaoIgual(QStringLiteral("M.cdFuncionario"), codigo, TTipoValor::Inteiro);
    case ConvencoesGraficos::CategoriaGranja: return FiltroGranja(l);
    default: return {};
    }
}

// Condition for a row of the weanings graph: 1 is the lactation length in days between the start
// of the farrowing and the weaning, 2 the type of weaning.
QString FiltroDesmames(const TLinhaCategoria& l, int categoria) {
    switch (categoria) {
    case 1: {
        const QString d = mrSQLFirebird.GetSQLDiferencaDias(QStringLiteral("D.dtDesmame"), QStringLiteral("P.dtInicioParto"));
        return l.porFaixa ? CondicaoFaixa(d, l.ordem, l.descricao) : CondicaoIgual(d, l.descricao, TTipoValor::Inteiro);
    }
    case 2: {
        // The type is recognised by the row's order and not by its caption, so a translated
        // caption does not matter. The flag is tested together with the count: with 'N' the
        // weanings split into some piglets weaned (0) and none (1), while 'S' goes to row 2
        // whatever the count. A weaning with 'N' and 0 piglets thus lands in row 1 alone.
        const QString ordem = InteiroSQL(l.ordem);
        if (ordem == QLatin1String("0")) return QStringLiteral("((C.flMaeDeLeite = 'N') AND (D.nuDesmamado>0))");
        if (ordem == QLatin1String("1")) return QStringLiteral("((D.nuDesmamado=0) AND (C.flMaeDeLeite = 'N'))");
        if (ordem == QLatin1String("2")) return QStringLiteral("(C.flMaeDeLeite = 'S')");
        return {};
    }
    case ConvencoesGraficos::CategoriaGranja: return FiltroGranja(l);
    default: return {};
    }
}

}  // namespace GraficosMaternidade

namespace {


// The literals are UTF-8, so they are converted as such before being looked up; accented keys like
// "Raça" would otherwise not match the translation.
QString traduzido(const char* texto) { return Traduz(QString::fromUtf8(texto)); }
// Appends the form's own word for a mean, as comTotal does for a total, so that a caption like
// "Nascidos Vivos" serves both kinds of option.
QString comMedia(const TfmrGrafManejoNovo& j, const char* texto) { return traduzido(texto) + QStringLiteral(" (") + j.TextoMedia + ')'; }
QString comTotal(const TfmrGrafManejoNovo& j, const char* texto) { return traduzido(texto) + QStringLiteral(" (") + j.TextoTotal + ')'; }
// Position of the chosen option in the order given to DefineOpcoesIndices. Qt returns -1 when
// nothing is selected, a case that falls into the default or the range checks of several functions
// below.
int opcao(const TfmrGrafManejoNovo& j) { return j.cbOpcoesIndices->currentIndex(); }
const TFiltros& filtros(const TfmrGrafManejoNovo& j) {
    // Static, because the function returns a reference: without a screen object the caller still
    // gets a valid, empty filter list that outlives the call.
    static const TFiltros nenhum;
    return j.ObjetoTela() ? j.ObjetoTela()->Filtros : nenhum;
}
int periodoFiltro(const TfmrGrafManejoNovo& j) { return j.ObjetoTela() ? j.ObjetoTela()->PeriodoFiltro : 0; }
// Without a period graph the grouped queries are told to work by month.
int tipoPeriodo(const TfmrGrafManejoNovo& j) { return j.GraficoPeriodo() ? j.GraficoPeriodo()->PeriodosPorAno : int(tpMes); }

// The view buttons and option panels of a grouped graph.
void botoesAgrupado(TfmrGrafManejoNovo& j, bool barra, bool pizza, bool tipoPercentual, bool faixas, bool botaoFaixas) {
    // The table view is offered in all grouped graphs, so it has no parameter.
    j.btTabela2->show();
    j.btbarra2->setVisible(barra);
    j.btPizza2->setVisible(pizza);
    j.pnConfigTipoPercentual->setVisible(tipoPercentual);
    // The slice count panel is hidden for every graph that passes here. The mortality graph shows
    // it again afterwards, so it has to make this call first.
    j.pnConfigNuFatiasPizza->hide();
    j.pnConfigFaixas->setVisible(faixas);
    j.btConfigFaixas->setVisible(botaoFaixas);
}

// ---- "Nascidos" (21) --------------------------------------------------------------------------

void configuraNascidos(TfmrGrafManejoNovo& j) {
    // Lays out the graph once; the numbers given to the buttons come back later as `cdGrafico`,
    // and the choice made in a button's popup as `cdSubGrafico`. Changing a number here means
    // changing the tests in agrupadoNascidos and the cases of FiltroNascidos.
    j.ConfiguraPainelOpcoes();
    // The order sets the option index read by opcao(): 0 mean total born, 1 mean live born, 2 both
    // means side by side, 3 the sum of live born.
    j.DefineOpcoesIndices({comMedia(j, "Nascidos Totais"), comMedia(j, "Nascidos Vivos"), comMedia(j, "Nasc. Totais X Vivos"),
                           traduzido("Total de Nascidos Vivos")});
    j.AdicionaCategoriaGranja();
    QWidget* b = j.vdPanelBarGrafAgrupado;
    j.CriaBotaoGrafico(b, QStringLiteral("Distrib. Nascidos"), 1);
    j.CriaBotaoGraficoPopup(b, QStringLiteral("    Ciclo    "), 2, j.PopupMenuNasc);
    j.CriaBotaoGraficoPopup(b, QStringLiteral("    Raça    "), 3, j.PopupMenuNasc);
    j.CriaBotaoGraficoPopup(b, QStringLiteral("Período de Lact."), 4, j.PopupMenuNasc);
    j.CriaBotaoGraficoPopup(b, QStringLiteral("    IDC    "), 5, j.PopupMenuNasc);
    j.CriaBotaoGraficoPopup(b, QStringLiteral("  Primíparas  "), 11, j.PopupMenuPrimiparas);
    j.CriaBotaoGraficoPopup(b, QStringLiteral("  2º Parto  "), 13, j.PopupMenuSegundoParto);
    j.CriaBotaoGraficoPopup(b, QStringLiteral("Funcionário"), 12, j.PopupMenuFuncionario);
    j.CriaBotaoGrafico(b, QStringLiteral("Nº de Montas/IA"), 16);
    j.CriaBotaoGrafico(b, QStringLiteral("Grupo de Cob."), 15);
    j.CriaBotaoGrafico(b, QStringLiteral("Semana de Cob."), 10);
    j.CriaBotaoGrafico(b, QStringLiteral("Matriz"), 100);
}

// Fills the births by period. Total and live births are fetched together whatever the option,
// which then only selects the columns, series, mean and goal to show.
void periodoNascidos(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    const int op = opcao(j);
    // Has to run before the means below, which are summed over the rows of this query.
    TmrSQLGraficosNascidos::RetornaGraficoNascidosPeriodo(q, g.PeriodosPorAno, j.DataInicial(), j.DataFinal(), filtros(j));
    g.CampoData = QStringLiteral("P.dtInicioParto");
    g.TituloEixoCategoria = g.Nome;
    // The overall mean divides the totals of all periods, so a period with many farrowings weighs
    // more. With 100 born in 10 farrowings and 26 in 2, it is 126 / 12 = 10.5, while the average
    // of the two period means would be 11.5.
    const double nascidos = SomaCampos(q, QStringLiteral("TotalNascidos"), QStringLiteral("TotalPartos"));
    const double vivos = SomaCampos(q, QStringLiteral("TotalVivos"), QStringLiteral("TotalPartos"));
    // Divides by the number of periods, not by the farrowings: the option with the sum of live
    // births needs a mean per period to set against its bars.
    const double vivosPeriodo = SomaCampos(q, QStringLiteral("TotalVivos"), QStringLiteral("ContPeriodo"));
    const QColor corNascidos = j.RetornaCorMedia(17, false, nascidos), corVivos = j.RetornaCorMedia(10, false, vivos);
    // Just the two single means have a goal to compare with. The comparison option drops the mean
    // line as well, since it draws two series and there is a single mean value.
    g.Meta.TemMeta = op == 0 || op == 1;
    g.Meta.TemMedia = op != 2;
    // An invalid colour clears what an earlier option left behind; options 0 and 1 set their own
    // further down.
    g.Meta.CorMedia = QColor();
    j.AdicionaCamposPeriodo();
    g.AdicionaCampo(traduzido("Partos"), QStringLiteral("TotalPartos"), QStringLiteral("#0"), 45, 1, 1, u'S');
    // Option 2 enters both this block and the next, which gives it the columns of total and live
    // births. Option 3 gets the live columns alone.
    if (op == 0 || op == 2) {
        g.AdicionaCampo(traduzido("Total Nasc."), QStringLiteral("TotalNascidos"), QStringLiteral("#0"), 73, 1, 1, u'S');
        // The footer of a mean column is passed in ready made, because adding up the means of the
        // rows would give a meaningless figure.
        g.AdicionaCampoTotalCor(traduzido("Média Nasc."), QStringLiteral("MediaNascidos"), QStringLiteral("#,##0.00"), 73, 1, 1, u'M', nascidos, corNascidos);
        g.CampoBarraProgresso = QStringLiteral("MediaNascidos");
    }
    if (op >= 1) {
        g.AdicionaCampo(traduzido("Total Vivos"), QStringLiteral("TotalVivos"), QStringLiteral("#0"), 73, 1, 1, u'S');
        g.AdicionaCampoTotalCor(traduzido("Média Vivos"), QStringLiteral("MediaVivo"), QStringLiteral("#,##0.00"), 73, 1, 1, u'M', vivos, corVivos);
        g.CampoBarraProgresso = QStringLiteral("MediaVivo");
    }
    g.LimpaSeries();
    switch (op) {
    case 0:
        g.FormatoValor = g.Meta.Formato = QStringLiteral("#,##0.00");
        g.TituloEixoValor = comMedia(j, "Nascidos Totais");
        g.AdicionaSerie(QStringLiteral("MediaNascidos"));
        g.Meta.ValorMedia = nascidos;
        g.Meta.ValorMeta = RetornaValorMeta(17);
        g.Meta.CorMedia = corNascidos;
        break;
    case 1:
        g.FormatoValor = g.Meta.Formato = QStringLiteral("#,##0.00");
        g.TituloEixoValor = comMedia(j, "Nascidos Vivos");
        g.AdicionaSerie(QStringLiteral("MediaVivo"));
        g.Meta.ValorMedia = vivos;
        g.Meta.ValorMeta = RetornaValorMeta(10);
        g.Meta.CorMedia = corVivos;
        break;
    case 2:
        g.FormatoValor = QStringLiteral("#,##0.00");
        g.TituloEixoValor = traduzido("Quantidade");
        g.AdicionaSerieTitulo(traduzido("Nascidos Totais"), QStringLiteral("MediaNascidos"));
        g.AdicionaSerieTitulo(traduzido("Nascidos Vivos"), QStringLiteral("MediaVivo"));
        // The column blocks above have set a progress bar for one of the two means; with two
        // series neither is preferred, so it is cleared here.
        g.CampoBarraProgresso.clear();
        break;
    default:
        g.FormatoValor = g.Meta.Formato = QStringLiteral("#0");
        g.TituloEixoValor = traduzido("Total de Nascidos Vivos");
        g.AdicionaSerie(QStringLiteral("TotalVivos"));
        // The mean line must be in the unit of the bars, which are sums per period, hence the mean
        // per period and not the one per farrowing.
        g.Meta.ValorMedia = vivosPeriodo;
        break;
    }
    j.MostraGraficoPeriodo();
}

// Columns of total and live births for the grouped graph, with the option split of the period
// graph: 0 total, 1 and 3 live, 2 both. The field names differ between the two queries: here they
// are `QtdeVivos` and `MediaVivos`, there `TotalVivos` and `MediaVivo`, so the columns cannot
// simply be moved from one to the other. The footers stay black, without a goal colour.
void colunasNascidos(TObjetoGrafico& g, int op, double nascidos, double vivos) {
    if (op == 0 || op == 2) {
        g.AdicionaCampo(traduzido("Total Nasc."), QStringLiteral("TotalNascidos"), QStringLiteral("#0"), 73, 1, 1, u'S');
        g.AdicionaCampoTotalCor(traduzido("Média Nasc."), QStringLiteral("MediaNascidos"), QStringLiteral("#,##0.00"), 73, 1, 1, u'M', nascidos, Qt::black);
    }
    if (op >= 1) {
        g.AdicionaCampo(traduzido("Total Vivos"), QStringLiteral("QtdeVivos"), QStringLiteral("#0"), 73, 1, 1, u'S');
        g.AdicionaCampoTotalCor(traduzido("Média Vivos"), QStringLiteral("MediaVivos"), QStringLiteral("#,##0.00"), 73, 1, 1, u'M', vivos, Qt::black);
    }
}

// Fills the births by category. `c` is the button and `s` its popup entry. After the shared set-up
// the function splits into five layouts: crossed table, distribution of litter sizes, list of
// sows, distribution of farrowings by category, and means by category; the first four return
// early.
void agrupadoNascidos(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoAgrupado();
    TvdQuery& q = *j.qyGrafAgrupado;
    const int c = g.cdGrafico, s = g.cdSubGrafico, op = opcao(j);
    // Categories 2 to 5 (cycle, breed, lactation, IDC) share a popup: entry 2 shows how the
    // farrowings are distributed, entry 3 crosses the category with the number born, and the
    // remaining entry shows the means.
    const bool media25 = c >= 2 && c <= 5;
    // Ranges need a numeric category, so breed (3) is left out, and a crossed table has none
    // either. For 11 and 13 only the popup entries 1 and 3, age and weight at first mating, can be
    // grouped in ranges.
    const bool faixas = ((c == 1 || c == 2 || c == 4 || c == 5) && !(media25 && s == 3)) || ((c == 11 || c == 13) && (s == 1 || s == 3));
    // A crossed table and the list of sows have no bar view; the pie is kept for the
    // distributions, where the shares make up a whole; the percentage type applies to the crossed
    // table alone.
    botoesAgrupado(j, !(media25 && s == 3) && c != 100, c == 1 || (media25 && s == 2), media25 && s == 3, faixas, faixas);
    // Must be set before `regulares` is worked out below, which reads this visibility.
    j.cbIDCExclusivo->setVisible(c == 5);
    g.PorFaixa = j.rbPorFaixas->isChecked();
    // Rows of 11, 13 and 16 cannot be used as a filter, as FiltroNascidos has no case for them and
    // would give an empty condition.
    g.PermiteFiltro = c != 11 && c != 13 && c != 16;
    g.Meta.TemMeta = g.Meta.TemMedia = false;
    // Each numeric category names its own set of ranges by a code, so that the cycle limits, for
    // instance, are the same "CCO" set in the other graphs of the phase that use it.
    if (c == 1) j.DefineFaixas(QStringLiteral("NLV"), traduzido("Número de leitões"), {}, 0);
    else if (c == 2) j.DefineFaixas(QStringLiteral("CCO"), traduzido("Ciclo"), {}, 0);
    else if (c == 4) j.DefineFaixas(QStringLiteral("DLD"), traduzido("Dias de Lactação"), {}, 0);
    else if (c == 5) j.DefineFaixas(QStringLiteral("IDC"), traduzido("IDC"), {}, 0);
    else if ((c == 11 || c == 13) && s == 1) j.DefineFaixas(QStringLiteral("IPC"), traduzido("Idade de 1º Cob."), {}, 0);
    else if ((c == 11 || c == 13) && s == 3) j.DefineFaixas(QStringLiteral("PCM"), traduzido("Peso de 1º Cob."), {}, 0);

    // The query takes one selector whose meaning depends on the layout. By default it is the popup
    // entry, as for 11 and 13; the branches below replace it.
    int seletor = s, categoria = c, cruzamento = 0;
    // The litter size distribution must know whether total or live births are counted, so it gets
    // the option; the distribution by category gets 0.
    if (c == 1) seletor = op;
    else if (media25 && s == 2) seletor = 0;
    else if (media25 && s == 3) {
        // A crossing is asked for as category + 20 with the option as selector, so lactation (4)
        // under option 1 becomes category 24 with selector 1. It also takes a new number, which
        // identifies this crossing in the next query.
        seletor = op;
        categoria = c + 20;
        cruzamento = j.ProximaTabelaCruzada();
    }
    // isHidden() tells whether the box itself was hidden, while isVisible() would also be false
    // when a parent is not on screen yet. The result is therefore true just for the IDC category
    // with the box unticked.
    const bool regulares = !j.cbIDCExclusivo->isHidden() && !j.cbIDCExclusivo->isChecked();
    TmrSQLGraficosNascidos::RetornaGraficoDistribuicaoNascidos(q, *j.qyAux, j.DataInicial(), j.DataFinal(), filtros(j), periodoFiltro(j),
                                                               tipoPeriodo(j), categoria, seletor, g.PorFaixa, regulares, cruzamento);
    g.LimpaCamposTabela();
    g.LimpaSeries();
    if (media25 && s == 3) {
        g.TipoSerie = u'R';
        // The second query replaces the first in `q` and must get the same crossing number. Its
        // result `n` goes on to the table, which is laid out from the crossing and not from the
        // columns used below.
        const int n = TmrSQLGraficosCruzamento::RetornaGraficoCruzamento(q, true, cruzamento);
        j.MontaTabelaCruzada(g.Nome, op == 1 || op == 3 ? traduzido("Nascidos Vivos") : traduzido("Nascidos Totais"), 145, n, false);
        j.MostraGraficoAgrupado();
        return;
    }
    if (c == 1) {
        // The name follows the option and is set before the column and the axis, because both copy
        // their caption from it.
        g.Nome = op == 1 || op == 3 ? traduzido("Nascidos Vivos") : traduzido("Nascidos Totais");
        g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 100, 0, 0, u'N');
        g.AdicionaCampo(traduzido("Partos"), QStringLiteral("QtdePartos"), QStringLiteral("#0"), 60, 1, 1, u'S');
        g.AdicionaCampo(QStringLiteral("% ") + traduzido("Partos"), QStringLiteral("PercDistribPartos"), QStringLiteral("#,##0.00%"), 60, 2, 1, u'S');
        g.CampoBarraProgresso = QStringLiteral("PercDistribPartos");
        g.TituloEixoCategoria = g.Nome;
        g.CampoCategoria = QStringLiteral("descricao");
        // The bars show the share of farrowings with each litter size, so the option changes what
        // is counted but not the unit of the axis.
        g.TituloEixoValor = QStringLiteral("% ") + traduzido("Partos");
        g.FormatoValor = QStringLiteral("#,##0.00%");
        g.AdicionaSerie(QStringLiteral("PercDistribPartos"));
        j.MostraGraficoAgrupado();
        return;
    }
    if (c == 100) {
        g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 80, 2, 2, u'N');
        g.AdicionaCampo(traduzido("Data"), QStringLiteral("dtInicioParto"), {}, 70, 0, 0, u'N');
        g.AdicionaCampo(traduzido("Ciclo"), QStringLiteral("Ciclo"), {}, 45, 2, 2, u'N');
        g.AdicionaCampo(traduzido("Raça"), QStringLiteral("nmRaca"), {}, 110, 0, 0, u'N');
        g.AdicionaCampo(traduzido("Total"), QStringLiteral("TotalNascidos"), QStringLiteral("#0"), 55, 1, 1, u'N');
        g.AdicionaCampo(traduzido("Vivos"), QStringLiteral("QtdeVivos"), QStringLiteral("#0"), 55, 1, 1, u'N');
        g.CampoBarraProgresso.clear();
        // the animal list has no bar view
        g.TipoSerie = u'T';
        j.MostraGraficoAgrupado();
        return;
    }
    // Totals over all the rows divided by all the farrowings, so a category with few farrowings
    // does not pull the footer as much as a large one.
    const double nascidos = SomaCampos(q, QStringLiteral("TotalNascidos"), QStringLiteral("QtdePartos"));
    const double vivos = SomaCampos(q, QStringLiteral("QtdeVivos"), QStringLiteral("QtdePartos"));
    g.TituloEixoCategoria = g.Nome;
    g.CampoCategoria = QStringLiteral("descricao");
    // The same births columns are kept beside the count, but the series is the share of
    // farrowings, which suits a pie.
    if (media25 && s == 2) {
        g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 95, 0, 0, u'N');
        colunasNascidos(g, op, nascidos, vivos);
        g.AdicionaCampo(traduzido("Partos"), QStringLiteral("QtdePartos"), QStringLiteral("#0"), 45, 1, 1, u'S');
        g.AdicionaCampo(QStringLiteral("% ") + traduzido("Partos"), QStringLiteral("PercDistribPartos"), QStringLiteral("#,##0.00%"), 57, 2, 1, u'S');
        g.CampoBarraProgresso = QStringLiteral("PercDistribPartos");
        g.TituloEixoValor = QStringLiteral("% ") + traduzido("Partos");
        g.FormatoValor = QStringLiteral("#,##0.00%");
        g.AdicionaSerie(QStringLiteral("PercDistribPartos"));
        j.MostraGraficoAgrupado();
        return;
    }
    // the means by category
    g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 110, 0, 0, u'N');
    g.AdicionaCampo(traduzido("Partos"), QStringLiteral("QtdePartos"), QStringLiteral("#0"), 45, 1, 1, u'S');
    g.AdicionaCampo(QStringLiteral("% ") + traduzido("Partos"), QStringLiteral("PercDistribPartos"), QStringLiteral("#,##0.00%"), 57, 2, 1, u'S');
    colunasNascidos(g, op, nascidos, vivos);
    g.CampoBarraProgresso = QStringLiteral("MediaVivos");
    switch (op) {
    case 0:
        g.FormatoValor = g.Meta.Formato = QStringLiteral("#,##0.00");
        g.TituloEixoValor = comMedia(j, "Nascidos Totais");
        g.AdicionaSerie(QStringLiteral("MediaNascidos"));
        g.Meta.ValorMedia = nascidos;
        g.Meta.ValorMeta = RetornaValorMeta(17);
        g.Meta.CorMedia = j.RetornaCorMedia(17, false, nascidos);
        break;
    case 1:
        g.FormatoValor = g.Meta.Formato = QStringLiteral("#,##0.00");
        g.TituloEixoValor = comMedia(j, "Nascidos Vivos");
        g.AdicionaSerie(QStringLiteral("MediaVivos"));
        g.Meta.ValorMedia = vivos;
        g.Meta.ValorMeta = RetornaValorMeta(10);
        g.Meta.CorMedia = j.RetornaCorMedia(10, false, vivos);
        break;
    // Both means are drawn next to each other per category, so there is no single column left for
    // the progress bar.
    case 2:
        g.CampoBarraProgresso.clear();
        g.FormatoValor = QStringLiteral("#,##0.00");
        g.TituloEixoValor = traduzido("Quantidade");
        g.AdicionaSerieTitulo(comMedia(j, "Nascidos Totais"), QStringLiteral("MediaNascidos"));
        g.AdicionaSerieTitulo(comMedia(j, "Nascidos Vivos"), QStringLiteral("MediaVivos"));
        break;
    default:
        g.FormatoValor = g.Meta.Formato = QStringLiteral("#0");
        g.TituloEixoValor = comTotal(j, "Nascidos Vivos");
        g.AdicionaSerie(QStringLiteral("QtdeVivos"));
        break;
    }
    j.MostraGraficoAgrupado();
}

// Completes the filter the form has just added when a row was picked: the filter is expected to be
// the last in the list already, and only its condition is written here. Without a screen object or
// a filter there is nothing to complete. It also serves the birth losses graph, whose categories
// 2, 3, 6, 7, 8, 9 and the farm are cases of the same function.
void filtroNascidos(TfmrGrafManejoNovo& j) {
    if (!j.ObjetoTela() || j.ObjetoTela()->Filtros.isEmpty()) return;
    TFiltro& f = j.ObjetoTela()->Filtros.last();
    const TObjetoGrafico& g = *j.GraficoAgrupado();
    TvdQuery& q = *j.qyGrafAgrupado;
    const int c = g.cdGrafico;
    // Reads the code column that matches the category, as the caption shows a name and not the
    // key. Columns are looked up only for the categories that need them, and the rest pass a null
    // code.
    const QVariant codigo = c == 9             ? q.FindField(QStringLiteral("cdFuncionario")).Value()
                            : c == 12          ? q.FindField(QStringLiteral("cdFuncionarioCob")).Value()
                            : c == 8 || c == 10 ? q.FindField(QStringLiteral("DiaSemana")).Value()
                                               : QVariant();
    // Uses the range setting stored in the graph when it was filled and not the current state of
    // the radio button, so that the caption is read the way it was written.
    f.condicao = GraficosMaternidade::FiltroNascidos(LeLinha(q, g.PorFaixa), c, opcao(j), codigo);
}

// ---- "Perdas de Nascimento" (22) --------------------------------------------------------------

struct TPerda {
    const char* titulo;     // the count column's caption
    const char* eixo;       // the value axis and series caption, before " (%)"
    // Result field with the number of lost piglets; it is the column value and the numerator of
    // the overall rate.
    const char* total;
    // Result field with the rate of each row, used for the percentage column, the series and the
    // progress bar.
    const char* perc;
    // Width of the count column, wide enough for its own caption.
    int largura;
    // Number of the goal the rate is coloured by and compared with in the period graph.
    int meta;
};
// The position is the option index, so the order has to stay that of the first three captions in
// configuraPerdasNascimento.
const TPerda kPerdas[] = {{"Natimortos", "Natimortos", "TotalNatimorto", "PercNatimorto", 65, 14},
                          {"Mumificados", "Mumificados", "TotalMumificado", "PercMumificado", 75, 15},
                          {"Mortos ao Nasc.", "Mortos ao Nascer", "TotalMortoAoNascer", "PercMortoAoNascer", 95, 16}};

void configuraPerdasNascimento(TfmrGrafManejoNovo& j) {
    j.ConfiguraPainelOpcoes();
    // The first three options each show one kind of loss, in the order of kPerdas; the fourth,
    // index 3, has no entry there and stands for all three together.
    j.DefineOpcoesIndices({traduzido("Natimortos") + QStringLiteral(" (%)"), traduzido("Mumificados") + QStringLiteral(" (%)"),
                           traduzido("Mortos ao nascer") + QStringLiteral(" (%)"), traduzido("Todas as perdas de nascimento")});
    j.AdicionaCategoriaGranja();
    QWidget* b = j.vdPanelBarGrafAgrupado;
    j.CriaBotaoGrafico(b, QStringLiteral("Ciclo"), 2);
    j.CriaBotaoGrafico(b, QStringLiteral("Raça"), 3);
    j.CriaBotaoGrafico(b, QStringLiteral("Horário"), 6);
    j.CriaBotaoGrafico(b, QStringLiteral("Duração"), 7);
    j.CriaBotaoGrafico(b, QStringLiteral("Dia da Semana"), 8);
    j.CriaBotaoGrafico(b, QStringLiteral("Funcionário"), 9);
}

// The loss columns and series of the option; `periodo` colours each rate by its goal.
void perdasNascimento(TfmrGrafManejoNovo& j, TObjetoGrafico& g, TvdQuery& q, int op, bool periodo) {
    // One kind for options 0 to 2, otherwise all three. The range check also keeps an index of -1
    // from being used on kPerdas.
    const QList<int> kinds = op >= 0 && op <= 2 ? QList<int>{op} : QList<int>{0, 1, 2};
    g.LimpaSeries();
    for (int k : kinds) {
        const TPerda& p = kPerdas[k];
        // Share of the total born over all the rows, in percent: 6 stillborn among 120 born is 5.
        // The query must already be open when this function is called.
        const double media = SomaCampos(q, QLatin1String(p.total), QStringLiteral("TotalNascidos")) * 100;
        const QColor cor = periodo ? j.RetornaCorMedia(p.meta, true, media) : QColor(Qt::black);
        g.AdicionaCampo(traduzido(p.titulo), QLatin1String(p.total), QStringLiteral("#0"), p.largura, 1, 1, u'S');
        g.AdicionaCampoTotalCor(QStringLiteral("%"), QLatin1String(p.perc), QStringLiteral("#,##0.00"), 40, 2, 1, u'M', media, cor);
        // A single kind owns the axis, the progress bar and, by period, the mean and the goal.
        // With three kinds each one just adds a titled series, and the shared axis is set after
        // the loop.
        if (kinds.size() == 1) {
            g.FormatoValor = QStringLiteral("#,##0.00 %");
            g.TituloEixoValor = traduzido(p.eixo) + QStringLiteral(" (%)");
            g.AdicionaSerie(QLatin1String(p.perc));
            g.CampoBarraProgresso = QLatin1String(p.perc);
            if (periodo) {
                // Taken from the value format, so the mean and goal read like the bars. The
                // grouped graph skips this, as it shows neither of them.
                g.Meta.Formato = g.FormatoValor;
                g.Meta.ValorMedia = media;
                g.Meta.ValorMeta = RetornaValorMeta(p.meta);
                g.Meta.CorMedia = cor;
            }
        } else {
            g.AdicionaSerieTitulo(traduzido(p.eixo) + QStringLiteral(" (%)"), QLatin1String(p.perc));
        }
    }
    if (kinds.size() > 1) {
        g.FormatoValor = QStringLiteral("#,##0.00");
        g.TituloEixoValor = QStringLiteral("%");
        g.CampoBarraProgresso.clear();
    }
}

void periodoPerdasNascimento(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    const int op = opcao(j);
    // Uses the same query as the births by period, which carries the loss totals and rates besides
    // the total born.
    TmrSQLGraficosNascidos::RetornaGraficoNascidosPeriodo(q, g.PeriodosPorAno, j.DataInicial(), j.DataFinal(), filtros(j));
    g.CampoData = QStringLiteral("P.dtInicioParto");
    g.TituloEixoCategoria = g.Nome;
    // With all three losses on one axis a single mean or goal line would belong to none of them,
    // so option 3 shows neither.
    g.Meta.TemMeta = g.Meta.TemMedia = op != 3;
    j.AdicionaCamposPeriodo();
    g.AdicionaCampo(traduzido("Nascidos"), QStringLiteral("TotalNascidos"), QStringLiteral("#0"), 60, 1, 1, u'S');
    perdasNascimento(j, g, q, op, true);
    j.MostraGraficoPeriodo();
}

// Fills the birth losses by category, using the births query with neither the regular-only choice
// nor a crossing number. The loss columns come from perdasNascimento, here without colours or
// goals.
void agrupadoPerdasNascimento(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoAgrupado();
    TvdQuery& q = *j.qyGrafAgrupado;
    const int c = g.cdGrafico, op = opcao(j);
    // Cycle, hour and duration can be shown by ranges, but only the cycle offers the button to
    // configure them, since it is the one that defines a set of ranges here.
    botoesAgrupado(j, true, c == 1, false, c == 2 || c == 6 || c == 7, c == 2);
    g.PorFaixa = j.rbPorFaixas->isChecked();
    g.Meta.TemMeta = g.Meta.TemMedia = false;
    if (c == 2) j.DefineFaixas(QStringLiteral("CCO"), traduzido("Ciclo"), {}, 0);
    // A category without a layout leaves before the query, so the previous content of the graph is
    // not rebuilt.
    if (!QList<int>{2, 3, 6, 7, 8, 9, ConvencoesGraficos::CategoriaGranja}.contains(c)) return;
    TmrSQLGraficosNascidos::RetornaGraficoDistribuicaoNascidos(q, *j.qyAux, j.DataInicial(), j.DataFinal(), filtros(j), periodoFiltro(j),
                                                               tipoPeriodo(j), c, op, g.PorFaixa, false, 0);
    g.TituloEixoCategoria = g.Nome;
    g.CampoCategoria = QStringLiteral("descricao");
    g.LimpaCamposTabela();
    g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 100, 0, 0, u'N');
    g.AdicionaCampo(traduzido("Nascidos"), QStringLiteral("TotalNascidos"), QStringLiteral("#0"), 60, 1, 1, u'S');
    perdasNascimento(j, g, q, op, false);
    j.MostraGraficoAgrupado();
}

// ---- "Peso Nascidos" (23) ---------------------------------------------------------------------

void configuraPesoNascidos(TfmrGrafManejoNovo& j) {
    j.ConfiguraPainelOpcoes();
    QStringList opcoes{traduzido("Peso Leitão Nasc.") + QStringLiteral(" (kg)"), traduzido("Peso Leitegada Nasc.") + QStringLiteral(" (kg)"),
                       traduzido("Peso Total Nasc.") + QStringLiteral(" (kg)")};
    // The low viability option exists only when the farm's setting is 'S'. It comes last so that
    // the three weights keep the indices 0 to 2, and the tests for option 3 below can rely on it.
    if (ContextoGranja.flLeitoesBaixaViabilidade == QLatin1String("S")) opcoes << traduzido("% Leitões de Baixa Viabilidade");
    j.DefineOpcoesIndices(opcoes);
    j.AdicionaCategoriaGranja();
    QWidget* b = j.vdPanelBarGrafAgrupado;
    j.CriaBotaoGrafico(b, QStringLiteral("Distrib. Peso Leitão"), 1);
    j.CriaBotaoGrafico(b, QStringLiteral("Ciclo"), 2);
    j.CriaBotaoGrafico(b, QStringLiteral("Raça"), 3);
    j.CriaBotaoGrafico(b, QStringLiteral("Matriz"), 100);
}

// Picks the single series from two parallel lists indexed by option; both must keep the order of
// the options. It is shared by the period graph and the grouped one, whose queries use the same
// field names.
void seriePesoNascidos(TObjetoGrafico& g, int op) {
    g.LimpaSeries();
    g.FormatoValor = QStringLiteral("#,##0.00");
    static const char* const titulos[] = {"Peso Leitão", "Peso Leitegada", "Peso Total", "% Leitões Baixa Viabilidade"};
    static const char* const campos[] = {"PesoMedio", "PesoLeitegada", "PesoTotalLeitegada", "PercLeitaoInviaveis"};
    // Keeps the index inside the lists: -1, when nothing is selected, is treated as option 0.
    const int k = qBound(0, op, 3);
    g.TituloEixoValor = traduzido(titulos[k]);
    g.AdicionaSerie(QLatin1String(campos[k]));
}

void periodoPesoNascidos(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    const int op = opcao(j);
    TmrSQLGraficosNascidos::RetornaGraficoPesoNascimento(q, g.PeriodosPorAno, j.DataInicial(), j.DataFinal(), filtros(j));
    g.CampoData = QStringLiteral("P.dtInicioParto");
    g.TituloEixoCategoria = g.Nome;
    // Only the piglet weight has a goal, while a mean line is drawn for each option.
    g.Meta.TemMeta = op == 0;
    g.Meta.TemMedia = true;
    g.Meta.Formato = QStringLiteral("#,##0.00");
    // One total weight is divided three ways. With 1,500 kg in 10 periods, 100 farrowings and
    // 1,000 live piglets it gives 150 kg per period, 15 kg per litter and 1.5 kg per piglet. The
    // low viability share uses the live piglets too, times 100.
    const double total = SomaCampos(q, QStringLiteral("PesoTotalLeitegada"), QStringLiteral("ContPeriodo"));
    const double leitegada = SomaCampos(q, QStringLiteral("PesoTotalLeitegada"), QStringLiteral("TotalPartos"));
    const double leitao = SomaCampos(q, QStringLiteral("PesoTotalLeitegada"), QStringLiteral("TotalVivos"));
    const double inviaveis = SomaCampos(q, QStringLiteral("TotalLeitaoInviaveis"), QStringLiteral("TotalVivos")) * 100;
    const QColor corLeitao = j.RetornaCorMedia(11, false, leitao);
    j.AdicionaCamposPeriodo();
    g.AdicionaCampo(traduzido("Partos"), QStringLiteral("TotalPartos"), QStringLiteral("#0"), 45, 1, 1, u'S');
    g.AdicionaCampo(traduzido("Vivos"), QStringLiteral("TotalVivos"), QStringLiteral("#0"), 45, 1, 1, u'S');
    // The low viability option replaces the weight columns, and its rate becomes the progress bar;
    // the weights have none.
    if (op == 3) {
        g.AdicionaCampo(traduzido("Total Baixa Viab."), QStringLiteral("TotalLeitaoInviaveis"), QStringLiteral("#0"), 105, 1, 1, u'S');
        g.AdicionaCampoTotalCor(QStringLiteral("% ") + traduzido("Baixa Viab."), QStringLiteral("PercLeitaoInviaveis"), QStringLiteral("#,##0.00%"), 82, 1, 1,
                                u'M', inviaveis, Qt::black);
        g.CampoBarraProgresso = QStringLiteral("PercLeitaoInviaveis");
    } else {
        g.AdicionaCampo(traduzido("Peso Total"), QStringLiteral("PesoTotalLeitegada"), QStringLiteral("#,##0.00"), 75, 1, 1, u'S');
        g.AdicionaCampoTotalCor(traduzido("Peso Leiteg."), QStringLiteral("PesoLeitegada"), QStringLiteral("#,##0.00"), 75, 1, 1, u'M', leitegada, Qt::black);
        g.AdicionaCampoTotalCor(traduzido("Peso Leitão"), QStringLiteral("PesoMedio"), QStringLiteral("#,##0.00"), 75, 1, 1, u'M', leitao, corLeitao);
        g.CampoBarraProgresso.clear();
    }
    seriePesoNascidos(g, op);
    // Cleared first, because only option 0 assigns a colour and the value of an earlier option
    // would otherwise remain.
    g.Meta.CorMedia = QColor();
    switch (op) {
    case 0:
        g.Meta.ValorMeta = RetornaValorMeta(11);
        g.Meta.ValorMedia = leitao;
        g.Meta.CorMedia = corLeitao;
        break;
    case 1: g.Meta.ValorMedia = leitegada; break;
    // The total weight is shown as a sum per period, so its mean line is the mean per period.
    case 2: g.Meta.ValorMedia = total; break;
    default: g.Meta.ValorMedia = inviaveis; break;
    }
    j.MostraGraficoPeriodo();
}

// Fills the birth weights by category in three layouts: the distribution of piglet weights (1),
// the list of sows (100) and the averages by cycle, breed or farm.
void agrupadoPesoNascidos(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoAgrupado();
    TvdQuery& q = *j.qyGrafAgrupado;
    const int c = g.cdGrafico, op = opcao(j);
    botoesAgrupado(j, c != 100, c == 1, false, c == 1 || c == 2, c == 1 || c == 2);
    g.PorFaixa = j.rbPorFaixas->isChecked();
    // The weight distribution can be filtered by a single weight but not by a weight range; the
    // other categories are not restricted here.
    g.PermiteFiltro = !(c == 1 && g.PorFaixa);
    g.Meta.TemMeta = g.Meta.TemMedia = false;
    if (c == 1) j.DefineFaixas(QStringLiteral("PNV"), traduzido("Peso médio de nascimento"), {}, 1);
    else if (c == 2) j.DefineFaixas(QStringLiteral("CCO"), traduzido("Ciclo"), {}, 0);
    // Unknown categories leave here, after the panels have been set but before the query and the
    // table are touched.
    if (!QList<int>{1, 2, 3, ConvencoesGraficos::CategoriaGranja, 100}.contains(c)) return;
    TmrSQLGraficosNascidos::RetornaGraficoDistribuicaoPesoNascimento(q, *j.qyAux, j.DataInicial(), j.DataFinal(), filtros(j), periodoFiltro(j),
                                                                     tipoPeriodo(j), c, g.PorFaixa);
    g.LimpaCamposTabela();
    g.LimpaSeries();
    // Counts live piglets, not farrowings: each row is a weight with its number of piglets and its
    // share of them. The chosen option plays no part in this layout.
    if (c == 1) {
        g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 120, 0, 0, u'N');
        g.AdicionaCampo(traduzido("Vivos"), QStringLiteral("TotalVivos"), QStringLiteral("#0"), 60, 1, 1, u'S');
        g.AdicionaCampo(QStringLiteral("% ") + traduzido("Vivos"), QStringLiteral("PercDistribVivos"), QStringLiteral("#,##0.00%"), 60, 2, 1, u'S');
        g.CampoBarraProgresso = QStringLiteral("PercDistribVivos");
        g.FormatoValor = QStringLiteral("#,##0.00%");
        g.TituloEixoValor = QStringLiteral("% ") + traduzido("Vivos");
        g.AdicionaSerie(QStringLiteral("PercDistribVivos"));
    } else if (c == 100) {
        g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 80, 2, 2, u'N');
        g.AdicionaCampo(traduzido("Data"), QStringLiteral("dtInicioParto"), {}, 70, 0, 0, u'N');
        g.AdicionaCampo(traduzido("Ciclo"), QStringLiteral("Ciclo"), {}, 45, 2, 2, u'N');
        g.AdicionaCampo(traduzido("Raça"), QStringLiteral("nmRaca"), {}, 110, 0, 0, u'N');
        // The list shows one animal per row, so its columns carry no sums in the footer, and the
        // option chooses between the low viability and the weight columns.
        g.AdicionaCampo(traduzido("Vivos"), QStringLiteral("TotalVivos"), QStringLiteral("#0"), 45, 1, 1, u'N');
        if (op == 3) {
            g.AdicionaCampo(traduzido("Total Baixa Viab."), QStringLiteral("TotalLeitaoInviaveis"), QStringLiteral("#0"), 105, 1, 1, u'N');
            g.AdicionaCampo(QStringLiteral("% ") + traduzido("Baixa Viab."), QStringLiteral("PercLeitaoInviaveis"), QStringLiteral("#,##0.00%"), 82, 1, 1, u'N');
        } else {
            g.AdicionaCampo(traduzido("Peso Leitegada"), QStringLiteral("PesoLeitegada"), QStringLiteral("#,##0.00"), 95, 1, 1, u'N');
            g.AdicionaCampo(traduzido("Peso Leitão"), QStringLiteral("PesoMedio"), QStringLiteral("#,##0.00"), 75, 1, 1, u'N');
        }
        g.CampoBarraProgresso.clear();
        // Forces the table, since the bar and pie buttons are hidden for the list. It returns
        // before the category field is set, which the list has no use for.
        g.TipoSerie = u'T';
        g.TituloEixoCategoria = g.Nome;
        j.MostraGraficoAgrupado();
        return;
    } else {
        // The same divisions as in the period graph, without the mean per period, which has no
        // sense by category.
        const double leitegada = SomaCampos(q, QStringLiteral("PesoTotalLeitegada"), QStringLiteral("TotalPartos"));
        const double leitao = SomaCampos(q, QStringLiteral("PesoTotalLeitegada"), QStringLiteral("TotalVivos"));
        const double inviaveis = SomaCampos(q, QStringLiteral("TotalLeitaoInviaveis"), QStringLiteral("TotalVivos")) * 100;
        g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 100, 0, 0, u'N');
        g.AdicionaCampo(traduzido("Partos"), QStringLiteral("TotalPartos"), QStringLiteral("#0"), 45, 1, 1, u'S');
        g.AdicionaCampo(traduzido("Vivos"), QStringLiteral("TotalVivos"), QStringLiteral("#0"), 45, 1, 1, u'S');
        if (op == 3) {
            g.AdicionaCampo(traduzido("Total Baixa Viab."), QStringLiteral("TotalLeitaoInviaveis"), QStringLiteral("#0"), 105, 1, 1, u'S');
            g.AdicionaCampoTotalCor(QStringLiteral("% ") + traduzido("Baixa Viab."), QStringLiteral("PercLeitaoInviaveis"), QStringLiteral("#,##0.00%"), 82, 1, 1,
                                    u'M', inviaveis, Qt::black);
            g.CampoBarraProgresso = QStringLiteral("PercLeitaoInviaveis");
        } else {
            g.AdicionaCampo(traduzido("Peso Total"), QStringLiteral("PesoTotalLeitegada"), QStringLiteral("#,##0.00"), 75, 1, 1, u'S');
            g.AdicionaCampoTotalCor(traduzido("Peso Leitegada"), QStringLiteral("PesoLeitegada"), QStringLiteral("#,##0.00"), 95, 1, 1, u'M', leitegada,
                                    Qt::black);
            g.AdicionaCampoTotalCor(traduzido("Peso Leitão"), QStringLiteral("PesoMedio"), QStringLiteral("#,##0.00"), 75, 1, 1, u'M', leitao,
                                    j.RetornaCorMedia(11, false, leitao));
            g.CampoBarraProgresso.clear();
        }
        seriePesoNascidos(g, op);
    }
    g.TituloEixoCategoria = g.Nome;
    g.CampoCategoria = QStringLiteral("descricao");
    j.MostraGraficoAgrupado();
}

// Writes the condition of the picked row into the last filter. The weaned piglets graph is
// registered with it as well, so a change here affects both graphs.
void filtroPesoNascidos(TfmrGrafManejoNovo& j) {
    if (!j.ObjetoTela() || j.ObjetoTela()->Filtros.isEmpty()) return;
    const TObjetoGrafico& g = *j.GraficoAgrupado();
    j.ObjetoTela()->Filtros.last().condicao = GraficosMaternidade::FiltroPesoNascidos(LeLinha(*j.qyGrafAgrupado, g.PorFaixa), g.cdGrafico);
}

// ---- "Mortalidade" (25) -----------------------------------------------------------------------

void configuraMortalidade(TfmrGrafManejoNovo& j) {
    j.ConfiguraPainelOpcoes();
    // Two questions are coded in the index: 0 and 1 relate the deaths to the weanings, 2 and 3 to
    // the period, while 0 and 2 are rates and 1 and 3 quantities. The code below tests them as `op
    // >= 2` and as `op == 0 || op == 2`.
    j.DefineOpcoesIndices({traduzido("Mortes relac. desm.") + QStringLiteral(" (%)"), traduzido("Mortes relac. desm.") + ' ' + traduzido("(Quant.)"),
                           traduzido("Mortes no período") + QStringLiteral(" (%)"), traduzido("Mortes no período") + ' ' + traduzido("(Quant.)")});
    j.AdicionaCategoriaGranja();
    QWidget* b = j.vdPanelBarGrafAgrupado;
    j.CriaBotaoGrafico(b, QStringLiteral("Causa"), 1);
    j.CriaBotaoGrafico(b, QStringLiteral("Idade"), 2);
    j.CriaBotaoGrafico(b, QStringLiteral("Causa x Idade"), 3);
    j.CriaBotaoGrafico(b, QStringLiteral("Dia da Semana"), 4);
    j.CriaBotaoGrafico(b, QStringLiteral("Horário"), 5);
    j.CriaBotaoGrafico(b, QStringLiteral("Funcionário"), 6);
}

// The first columns and the series of a mortality table by option: the piglets the deaths are
// related to, the deaths and their rate (footer `media` in `cor`).
void colunasMortalidade(TObjetoGrafico& g, int op, double media, const QColor& cor) {
    // Both queries name the base `TotalVivos`, but it means something else in each: live piglets
    // for the deaths in the period, piglets to be weaned for the deaths related to weanings. The
    // caption is what tells them apart.
    if (op >= 2) g.AdicionaCampo(traduzido("Vivos"), QStringLiteral("TotalVivos"), QStringLiteral("#0"), 50, 1, 1, u'S');
    else g.AdicionaCampo(traduzido("Leitões a desmamar"), QStringLiteral("TotalVivos"), QStringLiteral("#0"), 120, 1, 1, u'S');
    g.AdicionaCampo(traduzido("Mortes"), QStringLiteral("QdeMorteMater"), QStringLiteral("#0"), 50, 1, 1, u'S');
    // The rate column and its coloured footer are shown for quantities too; the option changes
    // only the series and the axis.
    g.AdicionaCampoTotalCor(QStringLiteral("%"), QStringLiteral("PercMorteMater"), QStringLiteral("#,##0.00%"), 50, 2, 1, u'M', media, cor);
    g.CampoBarraProgresso = QStringLiteral("PercMorteMater");
    g.LimpaSeries();
    if (op == 0 || op == 2) {
        g.FormatoValor = QStringLiteral("#,##0.00%");
        g.TituloEixoValor = traduzido("Mortalidade") + QStringLiteral(" (%)");
        g.AdicionaSerie(QStringLiteral("PercMorteMater"));
    } else {
        g.FormatoValor = QStringLiteral("#0");
        g.TituloEixoValor = traduzido("Mortalidade") + ' ' + traduzido("(Quant.)");
        g.AdicionaSerie(QStringLiteral("QdeMorteMater"));
    }
}

// Fills mortality by period. The two ways of relating the deaths use different queries and also
// different dates, and the date field must match the query, as it is the one the period is read
// from.
void periodoMortalidade(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    const int op = opcao(j);
    if (op >= 2) {
        g.CampoData = QStringLiteral("M.dtMovimentacao");
        TmrSQLGraficosMortalidade::RetornaGraficoMortalidadeNoPeriodo(q, g.PeriodosPorAno, j.DataInicial(), j.DataFinal(), filtros(j));
    } else {
        g.CampoData = QStringLiteral("D.dtDesmame");
        TmrSQLGraficosMortalidade::RetornaGraficoMortalidadeRelDesmames(q, g.PeriodosPorAno, j.DataInicial(), j.DataFinal(), filtros(j));
    }
    g.TituloEixoCategoria = g.Nome;
    const bool taxa = op == 0 || op == 2;
    // The goal is shown for rates only, and it is dropped once a category filter is active, when
    // the figures no longer describe the whole herd.
    g.Meta.TemMeta = taxa && !(j.ObjetoTela() && j.ObjetoTela()->TemFiltroCategoria());
    g.Meta.TemMedia = true;
    g.Meta.Formato = QStringLiteral("#,##0.00%");
    g.Meta.ValorMeta = RetornaValorMeta(18);
    // Total deaths over the total base: 40 deaths among 500 piglets give 8. The goal colour is
    // asked for with `true`, the lower-is-better side, as opposed to the weights and litter sizes.
    const double media = SomaCampos(q, QStringLiteral("QdeMorteMater"), QStringLiteral("TotalVivos")) * 100;
    const QColor cor = j.RetornaCorMedia(18, true, media);
    g.Meta.ValorMedia = media;
    g.Meta.CorMedia = cor;
    j.AdicionaCamposPeriodo();
    colunasMortalidade(g, op, media, cor);
    // Runs after the defaults above and replaces them for the quantities: whole numbers, no goal
    // colour and the mean deaths per period. The table footer keeps the coloured rate, which was
    // already passed to the columns.
    if (!taxa) {
        g.Meta.Formato = QStringLiteral("#0");
        g.Meta.CorMedia = QColor();
        g.Meta.ValorMedia = SomaCampos(q, QStringLiteral("QdeMorteMater"), QStringLiteral("ContPeriodo"));
    }
    j.MostraGraficoPeriodo();
}

// Fills mortality by category in three ways: the farm, with queries of its own and the rate
// columns; cause crossed with age; and the plain distribution of the deaths for the others.
void agrupadoMortalidade(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoAgrupado();
    TvdQuery& q = *j.qyGrafAgrupado;
    const int c = g.cdGrafico, op = opcao(j);
    // Cause and employee come without a bar view, and the crossed table without bar or pie. The
    // percentage type is offered only for a crossing of rates.
    botoesAgrupado(j, c != 1 && c != 3 && c != 6, c != 3, c == 3 && (op == 0 || op == 2), c == 2 || c == 5, c == 2);
    // Follows botoesAgrupado, which hides this panel. The number of slices matters for a pie by
    // cause or employee.
    j.pnConfigNuFatiasPizza->setVisible(j.TipoSerieAgrupado() == u'P' && (c == 1 || c == 6));
    g.PorFaixa = j.rbPorFaixas->isChecked();
    // Only age defines ranges; the hour can also be shown by ranges, but without the button to
    // configure them.
    if (c == 2) j.DefineFaixas(QStringLiteral("IMM"), traduzido("Idade"), traduzido("dias"), 0);
    g.LimpaCamposTabela();
    g.LimpaSeries();
    // The farm is tested before the range check on 1 to 6, which would otherwise turn it away.
    if (c == ConvencoesGraficos::CategoriaGranja) {
        if (op >= 2) TmrSQLGraficosMortalidade::RetornaGraficoMortalidadeNoPeriodoEmpresa(q, filtros(j), j.DataInicial(), j.DataFinal());
        else TmrSQLGraficosMortalidade::RetornaGraficoMortalidadeRelDesmamesEmpresa(q, filtros(j), j.DataInicial(), j.DataFinal());
        const double media = SomaCampos(q, QStringLiteral("QdeMorteMater"), QStringLiteral("TotalVivos")) * 100;
        g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 120, 0, 0, u'N');
        // By farm the figures are true mortality rates with a base, so the columns of the period
        // graph are reused with their goal colour.
        colunasMortalidade(g, op, media, j.RetornaCorMedia(18, true, media));
        g.TituloEixoCategoria = g.Nome;
        g.CampoCategoria = QStringLiteral("descricao");
        j.MostraGraficoAgrupado();
        return;
    }
    if (c < 1 || c > 6) return;
    // Tells the query which deaths to take: those that happened in the period, or those related to
    // the weanings.
    const bool noPeriodo = op >= 2;
    if (c == 3) {
        g.TipoSerie = u'R';
        // The number links the two queries: the first is run with it, the second reads the
        // crossing back by it. Passing another number to either would break the link.
        const int cruzamento = j.ProximaTabelaCruzada();
        TmrSQLGraficosMortalidade::RetornaGraficoDistribuicaoMortesMaternidade(q, *j.qyAux, j.DataInicial(), j.DataFinal(), filtros(j),
                                                                               periodoFiltro(j), tipoPeriodo(j), j.FaseSelecionada, c, g.PorFaixa,
                                                                               noPeriodo, cruzamento);
        const int n = TmrSQLGraficosCruzamento::RetornaGraficoCruzamento(q, true, cruzamento);
        // The last argument is true for the quantity options, so the cells show deaths and not
        // percentages.
        j.MontaTabelaCruzada(traduzido("Causa"), traduzido("Idade"), 145, n, op == 1 || op == 3);
        j.MostraGraficoAgrupado();
        return;
    }
    // The same query as the crossing, with 0 because no crossing is wanted.
    TmrSQLGraficosMortalidade::RetornaGraficoDistribuicaoMortesMaternidade(q, *j.qyAux, j.DataInicial(), j.DataFinal(), filtros(j),
                                                                           periodoFiltro(j), tipoPeriodo(j), j.FaseSelecionada, c, g.PorFaixa,
                                                                           noPeriodo, 0);
    g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 150, 0, 0, u'N');
    g.AdicionaCampo(traduzido("Mortes"), QStringLiteral("Quantidade"), QStringLiteral("#0"), 50, 1, 1, u'S');
    // This is each row's share of the deaths and not a mortality rate: the column is headed
    // "Distrib." and there is no base of live piglets in this layout.
    g.AdicionaCampo(QStringLiteral("% ") + traduzido("Distrib."), QStringLiteral("PercMorte"), QStringLiteral("#,##0.00%"), 70, 2, 1, u'S');
    g.CampoBarraProgresso = QStringLiteral("PercMorte");
    g.TituloEixoCategoria = g.Nome;
    g.CampoCategoria = QStringLiteral("descricao");
    if (op == 0 || op == 2) {
        g.FormatoValor = QStringLiteral("#,##0.00%");
        g.TituloEixoValor = traduzido("% de Mortes");
        g.AdicionaSerie(QStringLiteral("PercMorte"));
    } else {
        g.FormatoValor = QStringLiteral("#0");
        g.TituloEixoValor = traduzido("Quant. de Mortes");
        g.AdicionaSerie(QStringLiteral("Quantidade"));
    }
    j.MostraGraficoAgrupado();
}

void filtroMortalidade(TfmrGrafManejoNovo& j) {
    if (!j.ObjetoTela() || j.ObjetoTela()->Filtros.isEmpty()) return;
    const TObjetoGrafico& g = *j.GraficoAgrupado();
    TvdQuery& q = *j.qyGrafAgrupado;
    // Indexed by category: the cause, the age order, the weekday and the employee are the codes
    // that FiltroMortalidadeMaternidade expects.
    static const char* const codigos[] = {"", "cdCausa", "OrdemIdade", "", "DiaSemana", "", "cdFuncionario"};
    const int c = g.cdGrafico;
    // The bounds are tested before the table is indexed, because the farm is also a category and
    // lies outside 1 to 6. Such a category passes a null code and is filtered by its row.
    const QVariant codigo = c >= 1 && c <= 6 && *codigos[c] ? q.FindField(QLatin1String(codigos[c])).Value() : QVariant();
    j.ObjetoTela()->Filtros.last().condicao = GraficosMaternidade::FiltroMortalidadeMaternidade(LeLinha(q, g.PorFaixa), c, codigo);
}

// ---- "Desmames" (26) --------------------------------------------------------------------------

void configuraDesmames(TfmrGrafManejoNovo& j) {
    j.ConfiguraPainelOpcoes();
    // There is a single option, so the functions of this graph do not read the option at all.
    j.DefineOpcoesIndices({traduzido("Total de Desmames")});
    j.AdicionaCategoriaGranja();
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Período de Lactação"), 1);
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Tipo de Desmame"), 2);
}

// Fills the number of weanings by period. It has one column and one series, and a mean per period
// without a goal.
void periodoDesmames(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    TmrSQLGraficosDesmames::RetornaGraficoDesmamesPeriodo(q, g.PeriodosPorAno, j.DataInicial(), j.DataFinal(), filtros(j));
    g.CampoData = QStringLiteral("AD.Data");
    j.AdicionaCamposPeriodo();
    g.AdicionaCampo(traduzido("Desmames"), QStringLiteral("QtdeDesmames"), QStringLiteral("#0"), 65, 1, 1, u'S');
    g.CampoBarraProgresso.clear();
    g.LimpaSeries();
    g.FormatoValor = QStringLiteral("#0");
    g.TituloEixoValor = traduzido("Desmames");
    g.TituloEixoCategoria = g.Nome;
    g.AdicionaSerie(QStringLiteral("QtdeDesmames"));
    g.Meta.TemMeta = false;
    g.Meta.TemMedia = true;
    // Weanings divided by periods: 90 weanings in 12 periods draw the line at 7.5, which the
    // whole-number format then shows without decimals.
    g.Meta.ValorMedia = SomaCampos(q, QStringLiteral("QtdeDesmames"), QStringLiteral("ContPeriodo"));
    g.Meta.Formato = QStringLiteral("#0");
    j.MostraGraficoPeriodo();
}

// Fills the weanings by lactation length, type or farm, with one layout for the three. Only the
// lactation length can be grouped in ranges.
void agrupadoDesmames(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoAgrupado();
    TvdQuery& q = *j.qyGrafAgrupado;
    const int c = g.cdGrafico;
    botoesAgrupado(j, true, true, false, c == 1, c == 1);
    g.PorFaixa = j.rbPorFaixas->isChecked();
    // Leaves before the ranges and the query when the category has no layout here.
    if (c != 1 && c != 2 && c != ConvencoesGraficos::CategoriaGranja) return;
    if (c == 1) j.DefineFaixas(QStringLiteral("DLD"), traduzido("Período de Lactação"), {}, 0);
    TmrSQLGraficosDesmames::RetornaGraficoDistribuicaoDesmames(q, *j.qyAux, j.DataInicial(), j.DataFinal(), filtros(j), periodoFiltro(j),
                                                               tipoPeriodo(j), c, g.PorFaixa, g.cdSubGrafico);
    g.LimpaCamposTabela();
    g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 120, 0, 0, u'N');
    g.AdicionaCampo(traduzido("Desmames"), QStringLiteral("QtdeDesmames"), QStringLiteral("#0"), 70, 1, 1, u'S');
    g.AdicionaCampo(QStringLiteral("% ") + traduzido("Distrib."), QStringLiteral("PercDistribDesmames"), QStringLiteral("#,##0.00%"), 70, 2, 1, u'S');
    g.CampoBarraProgresso = QStringLiteral("PercDistribDesmames");
    g.Meta.TemMeta = g.Meta.TemMedia = false;
    g.TituloEixoCategoria = g.Nome;
    g.CampoCategoria = QStringLiteral("descricao");
    g.LimpaSeries();
    g.TituloEixoValor = traduzido("Desmames");
    g.FormatoValor = QStringLiteral("#,##0.00%");
    // The bars show the share of the weanings, while the count stays in the table.
    g.AdicionaSerie(QStringLiteral("PercDistribDesmames"));
    j.MostraGraficoAgrupado();
}

// Stores the condition for the picked weaning row in the last filter; it does nothing while the
// list is empty.
void filtroDesmames(TfmrGrafManejoNovo& j) {
    if (!j.ObjetoTela() || j.ObjetoTela()->Filtros.isEmpty()) return;
    const TObjetoGrafico& g = *j.GraficoAgrupado();
    j.ObjetoTela()->Filtros.last().condicao = GraficosMaternidade::FiltroDesmames(LeLinha(*j.qyGrafAgrupado, g.PorFaixa), g.cdGrafico);
}

// ---- "Desmamados" (27) ------------------------------------------------------------------------

void configuraDesmamados(TfmrGrafManejoNovo& j) {
    j.ConfiguraPainelOpcoes();
    // Index 0 is the mean per weaning, 1 and 2 are totals that differ in which weanings are
    // counted, 3 sets live births against weaned piglets. The queries receive `op == 2` as a flag
    // for the totals in the period.
    j.DefineOpcoesIndices({comMedia(j, "Desmamados relac. desm."), comTotal(j, "Desmamados relac. desm."), comTotal(j, "Desmamados no período"),
                           traduzido("Vivos X Desmamados")});
    j.AdicionaCategoriaGranja();
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Distrib. Desmam."), 1);
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Ciclo"), 2);
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Raça"), 3);
}

// The value columns of "Desmamados" by option; `corDesmamados` colours the mean weaned footer.
void colunasDesmamados(TObjetoGrafico& g, int op, double vivos, double desmamados, const QColor& corDesmamados, int largura) {
    // The total in the period (2) is shown alone, so the number of weanings, the mean and its
    // progress bar are all left out. Live births appear only in the comparison (3).
    if (op != 2) g.AdicionaCampo(traduzido("Desmames"), QStringLiteral("TotalDesmames"), QStringLiteral("#0"), largura, 1, 1, u'S');
    if (op == 3) g.AdicionaCampo(traduzido("Total Vivos"), QStringLiteral("TotalVivos"), QStringLiteral("#0"), 78, 1, 1, u'S');
    g.AdicionaCampo(traduzido("Total Desm."), QStringLiteral("TotalDesmamados"), QStringLiteral("#0"), 78, 1, 1, u'S');
    if (op == 3)
        g.AdicionaCampoTotalCor(traduzido("Média Vivos"), QStringLiteral("MediaVivos"), QStringLiteral("#,##0.00"), 78, 1, 1, u'M', vivos, Qt::black);
    if (op != 2)
        g.AdicionaCampoTotalCor(traduzido("Média Desm."), QStringLiteral("MediaDesmamados"), QStringLiteral("#,##0.00"), 78, 1, 1, u'M', desmamados,
                                corDesmamados);
    g.CampoBarraProgresso = op == 2 ? QString() : QStringLiteral("MediaDesmamados");
}

// Series of "Desmamados" by option, the same in both graphs.
void seriesDesmamados(const TfmrGrafManejoNovo& j, TObjetoGrafico& g, int op) {
    g.LimpaSeries();
    switch (op) {
    case 0:
        g.FormatoValor = QStringLiteral("#,##0.00");
        g.TituloEixoValor = comMedia(j, "Desmamados");
        g.AdicionaSerie(QStringLiteral("MediaDesmamados"));
        break;
    // Both totals draw the same field; what differs is the query behind it and the axis caption.
    case 1:
    case 2:
        g.FormatoValor = QStringLiteral("#0");
        g.TituloEixoValor = comTotal(j, op == 1 ? "Desmamados relac. desm." : "Desmamados no período");
        g.AdicionaSerie(QStringLiteral("TotalDesmamados"));
        break;
    default:
        g.FormatoValor = QStringLiteral("#,##0.00");
        g.TituloEixoValor = traduzido("Quantidade");
        g.AdicionaSerieTitulo(traduzido("Vivos"), QStringLiteral("MediaVivos"));
        g.AdicionaSerieTitulo(traduzido("Desmamados"), QStringLiteral("MediaDesmamados"));
        break;
    }
}

void periodoDesmamados(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    const int op = opcao(j);
    // The last argument selects the weaned piglets in the period in place of those related to the
    // weanings, and must agree with the option the columns are built for.
    TmrSQLGraficosDesmames::RetornaGraficoDesmamadosPeriodo(q, g.PeriodosPorAno, j.DataInicial(), j.DataFinal(), filtros(j), g.cdSubGrafico,
                                                            op == 2);
    g.CampoData = QStringLiteral("D.dtDesmame");
    g.TituloEixoCategoria = g.Nome;
    g.Meta.TemMeta = op == 0;
    g.Meta.TemMedia = op != 3;
    // Three averages of the same rows: live births per weaning, weaned piglets per period and
    // weaned piglets per weaning. With 1,100 weaned in 100 weanings over 10 periods, the last two
    // are 110 and 11.
    const double vivos = SomaCampos(q, QStringLiteral("TotalVivos"), QStringLiteral("TotalDesmames"));
    const double porPeriodo = SomaCampos(q, QStringLiteral("TotalDesmamados"), QStringLiteral("ContPeriodo"));
    const double desmamados = SomaCampos(q, QStringLiteral("TotalDesmamados"), QStringLiteral("TotalDesmames"));
    const QColor cor = j.RetornaCorMedia(12, false, desmamados);
    j.AdicionaCamposPeriodo();
    colunasDesmamados(g, op, vivos, desmamados, cor, 65);
    seriesDesmamados(j, g, op);
    g.Meta.CorMedia = QColor();
    // Copied after seriesDesmamados has set the value format, so that the mean is written like the
    // bars; the order of the two matters.
    g.Meta.Formato = g.FormatoValor;
    if (op == 0) {
        g.Meta.ValorMedia = desmamados;
        g.Meta.ValorMeta = RetornaValorMeta(12);
        g.Meta.CorMedia = cor;
    } else if (op == 1 || op == 2) {
        g.Meta.ValorMedia = porPeriodo;
    }
    j.MostraGraficoPeriodo();
}

void agrupadoDesmamados(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoAgrupado();
    TvdQuery& q = *j.qyGrafAgrupado;
    const int c = g.cdGrafico, op = opcao(j);
    botoesAgrupado(j, true, c == 1 || c == 4, false, c == 1 || c == 2 || c == 4, c == 1 || c == 2 || c == 4);
    g.PorFaixa = j.rbPorFaixas->isChecked();
    // Filtering is allowed just for the cycle, the breed and the farm, the categories the shared
    // filter can handle for weaned piglets. The distribution (1) must stay excluded:
    // filtroPesoNascidos would read its row as a birth weight.
    g.PermiteFiltro = c == 2 || c == 3 || c == ConvencoesGraficos::CategoriaGranja;
    g.Meta.TemMeta = g.Meta.TemMedia = false;
    if (c == 1) j.DefineFaixas(QStringLiteral("NLD"), traduzido("Número de Leitões Desmamados"), {}, 0);
    else if (c == 2) j.DefineFaixas(QStringLiteral("CCO"), traduzido("Ciclo"), {}, 0);
    if (!QList<int>{1, 2, 3, ConvencoesGraficos::CategoriaGranja}.contains(c)) return;
    TmrSQLGraficosDesmames::RetornaGraficoDistribuicaoDesmamados(q, *j.qyAux, j.DataInicial(), j.DataFinal(), filtros(j), periodoFiltro(j),
                                                                 tipoPeriodo(j), c, g.PorFaixa, op == 2);
    g.LimpaCamposTabela();
    g.TituloEixoCategoria = g.Nome;
    g.CampoCategoria = QStringLiteral("descricao");
    // The distribution counts weanings by the number of piglets weaned and shows their share; the
    // columns and series by option are for the other categories.
    if (c == 1) {
        g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 110, 0, 0, u'N');
        g.AdicionaCampo(traduzido("Desmames"), QStringLiteral("TotalDesmames"), QStringLiteral("#0"), 70, 1, 1, u'S');
        g.AdicionaCampo(QStringLiteral("% ") + traduzido("Distrib."), QStringLiteral("PercDistribDesmames"), QStringLiteral("#,##0.00%"), 70, 2, 1, u'S');
        g.CampoBarraProgresso = QStringLiteral("PercDistribDesmames");
        g.LimpaSeries();
        g.TituloEixoValor = traduzido("Desmames");
        g.FormatoValor = QStringLiteral("#,##0.00%");
        g.AdicionaSerie(QStringLiteral("PercDistribDesmames"));
    } else {
        const double vivos = SomaCampos(q, QStringLiteral("TotalVivos"), QStringLiteral("TotalDesmames"));
        const double desmamados = SomaCampos(q, QStringLiteral("TotalDesmamados"), QStringLiteral("TotalDesmames"));
        g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 110, 0, 0, u'N');
        // Black footers and no goal or mean lines: by category the columns are the same as by
        // period, but without a comparison to the goal.
        colunasDesmamados(g, op, vivos, desmamados, Qt::black, 70);
        seriesDesmamados(j, g, op);
    }
    j.MostraGraficoAgrupado();
}

// ---- "Peso Desmamados" (28) -------------------------------------------------------------------

void configuraPesoDesmamados(TfmrGrafManejoNovo& j) {
    j.ConfiguraPainelOpcoes();
    // Six options, and the index is used throughout the graph: 0 to 2 are the weight per piglet,
    // per litter and in total, 3 the age, 4 the daily gain, 5 the comparison of birth and weaning
    // weight.
    j.DefineOpcoesIndices({traduzido("Peso Leitão Desm.") + QStringLiteral(" (kg)"), traduzido("Peso Leitegada Desm.") + QStringLiteral(" (kg)"),
                           traduzido("Peso Total Desm.") + QStringLiteral(" (kg)"), comMedia(j, "Idade Desmame"), traduzido("G.P.D."),
                           traduzido("Peso Nascidos X Peso Desmamados")});
    j.AdicionaCategoriaGranja();
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Distrib. Peso"), 1);
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Distrib. Idade"), 4);
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Ciclo"), 2);
    j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Raça"), 3);
}

// The averages of the weaning weights over the rows: W per period, L per litter, P per piglet,
// I age and G the daily gain (0 without rows, weight or age).
struct TMediasPesoDesmame {
    double W = 0, L = 0, P = 0, I = 0, G = 0;
};
// Works out the overall averages from the totals of the open query, so that they are weighted by
// piglets or litters and are not averages of the rows.
TMediasPesoDesmame mediasPesoDesmame(TvdQuery& q, bool porPeriodo) {
    TMediasPesoDesmame m;
    // Only the period query is asked for the number of periods; in the grouped graph the mean per
    // period stays 0 and is not used.
    if (porPeriodo) m.W = SomaCampos(q, QStringLiteral("PesoTotalLeitegada"), QStringLiteral("ContPeriodo"));
    m.L = SomaCampos(q, QStringLiteral("PesoTotalLeitegada"), QStringLiteral("TotalDesmames"));
    m.P = SomaCampos(q, QStringLiteral("PesoTotalLeitegada"), QStringLiteral("TotalDesmamados"));
    // The ages are summed over piglets, so the mean age is per weaned piglet: 21,000 days over
    // 1,000 piglets is 21.
    m.I = SomaCampos(q, QStringLiteral("SomaIdadeDesmame"), QStringLiteral("TotalDesmamados"));
    // The test on the age also prevents a division by zero. The gain is weaning weight less birth
    // weight, over the mean age: with 6.0 kg, 1.4 kg and 21 days it is 4.6 / 21, about 0.219 kg a
    // day. The birth weight is divided by its own count of piglets, which need not equal the
    // number weaned.
    if (q.Active() && !q.IsEmpty() && m.P > 0 && m.I > 0)
        m.G = (m.P - SomaCampos(q, QStringLiteral("PesoTotalNascimento"), QStringLiteral("nuDesmadosNascRelDesmames"))) / m.I;
    return m;
}

// Adds the same columns for each option, as the option changes only the series. Footers come from
// the averages in `m`, so that record must be filled from the same query first.
void colunasPesoDesmamados(TfmrGrafManejoNovo& j, TObjetoGrafico& g, const TMediasPesoDesmame& m, bool cores) {
    // With `cores` false the goals are not consulted and the footers stay black, as the grouped
    // graph wants. `menorMelhor` is true for the age alone.
    const auto cor = [&](int meta, bool menorMelhor, double v) { return cores ? j.RetornaCorMedia(meta, menorMelhor, v) : QColor(Qt::black); };
    g.AdicionaCampo(traduzido("Desmames"), QStringLiteral("TotalDesmames"), QStringLiteral("#0"), 65, 1, 1, u'S');
    g.AdicionaCampo(traduzido("Desmam."), QStringLiteral("TotalDesmamados"), QStringLiteral("#0"), 55, 1, 1, u'S');
    g.AdicionaCampo(traduzido("Peso T."), QStringLiteral("PesoTotalLeitegada"), QStringLiteral("#,##0.00"), 70, 1, 1, u'S');
    g.AdicionaCampoTotalCor(traduzido("Peso Leiteg."), QStringLiteral("PesoLeitegada"), QStringLiteral("#,##0.00"), 75, 1, 1, u'M', m.L, Qt::black);
    g.AdicionaCampoTotalCor(traduzido("Peso Leitão"), QStringLiteral("PesoMedioDesm"), QStringLiteral("#,##0.00"), 75, 1, 1, u'M', m.P, cor(13, false, m.P));
    // a weaning older than the lactation goal is the worse one
    g.AdicionaCampoTotalCor(traduzido("Idade"), QStringLiteral("IdadeMediaDesm"), QStringLiteral("#,##0.00"), 55, 1, 1, u'M', m.I, cor(19, true, m.I));
    g.AdicionaCampoTotalCor(traduzido("G.P.D"), QStringLiteral("GPD"), QStringLiteral("#,###0.000"), 45, 1, 1, u'M', m.G, cor(21, false, m.G));
    g.CampoBarraProgresso.clear();
}

// Chooses the series, caption and format by option for both graphs. The daily gain needs three
// decimals, since values around 0.219 would hardly differ with two.
void seriesPesoDesmamados(const TfmrGrafManejoNovo& j, TObjetoGrafico& g, int op) {
    g.LimpaSeries();
    switch (op) {
    case 0: g.FormatoValor = QStringLiteral("#,##0.00"); g.TituloEixoValor = traduzido("Peso Leitão"); g.AdicionaSerie(QStringLiteral("PesoMedioDesm")); break;
    case 1: g.FormatoValor = QStringLiteral("#,##0.00"); g.TituloEixoValor = traduzido("Peso Leitegada"); g.AdicionaSerie(QStringLiteral("PesoLeitegada")); break;
    case 2: g.FormatoValor = QStringLiteral("#,##0.00"); g.TituloEixoValor = traduzido("Peso Total"); g.AdicionaSerie(QStringLiteral("PesoTotalLeitegada")); break;
    case 3: g.FormatoValor = QStringLiteral("#,##0.00"); g.TituloEixoValor = comMedia(j, "Idade Desmame"); g.AdicionaSerie(QStringLiteral("IdadeMediaDesm")); break;
    case 4: g.FormatoValor = QStringLiteral("#,##0.000"); g.TituloEixoValor = traduzido("G.P.D."); g.AdicionaSerie(QStringLiteral("GPD")); break;
    // The comparison of birth and weaning weight, the one option with two titled series on a
    // common axis.
    default:
        g.FormatoValor = QStringLiteral("#,#0.00");
        g.TituloEixoValor = traduzido("Peso Médio") + QStringLiteral(" (kg)");
        g.AdicionaSerieTitulo(traduzido("Peso Nascidos"), QStringLiteral("PesoMedioNasc"));
        g.AdicionaSerieTitulo(traduzido("Peso Desmamados"), QStringLiteral("PesoMedioDesm"));
        break;
    }
}

void periodoPesoDesmamados(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    const int op = opcao(j);
    TmrSQLGraficosDesmames::RetornaGraficoPesoDesmamePeriodo(q, g.PeriodosPorAno, j.DataInicial(), j.DataFinal(), filtros(j), g.cdSubGrafico);
    g.CampoData = QStringLiteral("D.dtDesmame");
    g.TituloEixoCategoria = g.Nome;
    // Piglet weight, age and daily gain have goals; the litter and total weights have a mean only,
    // and the comparison has neither.
    g.Meta.TemMeta = op == 0 || op == 3 || op == 4;
    g.Meta.TemMedia = op >= 0 && op <= 4;
    // Asks for the mean per period as well, which the total weight option uses as its mean line.
    // It must follow the query above.
    const TMediasPesoDesmame m = mediasPesoDesmame(q, true);
    j.AdicionaCamposPeriodo();
    colunasPesoDesmamados(j, g, m, true);
    seriesPesoDesmamados(j, g, op);
    // Reset together with the format before the choice by option, so that options without a goal
    // do not keep the colour of another, and only the daily gain has to change the two decimals.
    g.Meta.CorMedia = QColor();
    g.Meta.Formato = QStringLiteral("#,##0.00");
    switch (op) {
    case 0: g.Meta.ValorMeta = RetornaValorMeta(13); g.Meta.ValorMedia = m.P; g.Meta.CorMedia = j.RetornaCorMedia(13, false, m.P); break;
    case 1: g.Meta.ValorMedia = m.L; break;
    case 2: g.Meta.ValorMedia = m.W; break;
    // The age is coloured the opposite way to the weights: above the goal is the bad side, hence
    // `true`.
    case 3: g.Meta.ValorMeta = RetornaValorMeta(19); g.Meta.ValorMedia = m.I; g.Meta.CorMedia = j.RetornaCorMedia(19, true, m.I); break;
    case 4:
        g.Meta.ValorMeta = RetornaValorMeta(21);
        g.Meta.ValorMedia = m.G;
        g.Meta.CorMedia = j.RetornaCorMedia(21, false, m.G);
        g.Meta.Formato = QStringLiteral("#,###0.000");
        break;
    default: break;
    }
    j.MostraGraficoPeriodo();
}

// Fills the weaning weights by category: distributions of the piglets by weight (1) or age (4),
// and averages by cycle, breed or farm.
void agrupadoPesoDesmamados(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoAgrupado();
    TvdQuery& q = *j.qyGrafAgrupado;
    const int c = g.cdGrafico, op = opcao(j);
    const bool faixas = c == 1 || c == 2 || c == 4;
    botoesAgrupado(j, true, c == 1, false, faixas, faixas);
    g.PorFaixa = j.rbPorFaixas->isChecked();
    // The two distributions cannot be drilled into, which matches FiltroPesoDesmamados, where they
    // have no case.
    g.PermiteFiltro = c != 1 && c != 4;
    g.Meta.TemMeta = g.Meta.TemMedia = false;
    if (c == 1) j.DefineFaixas(QStringLiteral("PSD"), traduzido("Peso médio de desmame"), {}, 1);
    else if (c == 2) j.DefineFaixas(QStringLiteral("CCO"), traduzido("Ciclo"), {}, 0);
    else if (c == 4) j.DefineFaixas(QStringLiteral("IS2"), traduzido("Idade de Desmame"), {}, 0);
    if (!QList<int>{1, 2, 3, 4, ConvencoesGraficos::CategoriaGranja}.contains(c)) return;
    TmrSQLGraficosDesmames::RetornaGraficoDistribuicaoPesoDesmame(q, *j.qyAux, j.DataInicial(), j.DataFinal(), filtros(j), periodoFiltro(j),
                                                                  tipoPeriodo(j), c, g.PorFaixa);
    g.LimpaCamposTabela();
    g.CampoCategoria = QStringLiteral("descricao");
    g.TituloEixoCategoria = g.Nome;
    g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 100, 0, 0, u'N');
    // The distributions show the number of weaned piglets and their share, whatever the option.
    // The averages in the other branch do follow it.
    if (c == 1 || c == 4) {
        g.AdicionaCampo(traduzido("Desmamados"), QStringLiteral("TotalDesmamados"), QStringLiteral("#0"), 90, 1, 1, u'S');
        g.AdicionaCampo(traduzido("% Desmamados"), QStringLiteral("PercDistribDesmamados"), QStringLiteral("#,##0.00%"), 110, 2, 1, u'S');
        g.CampoBarraProgresso = QStringLiteral("PercDistribDesmamados");
        g.LimpaSeries();
        g.TituloEixoValor = traduzido("% Desmamados");
        g.FormatoValor = QStringLiteral("#,##0.00%");
        g.AdicionaSerie(QStringLiteral("PercDistribDesmamados"));
    } else {
        // Without the mean per period and without goal colours, as neither is shown by category.
        colunasPesoDesmamados(j, g, mediasPesoDesmame(q, false), false);
        seriesPesoDesmamados(j, g, op);
    }
    j.MostraGraficoAgrupado();
}

// Same contract as the other filter functions: the new filter is already last in the list, and
// only its condition is set from the picked row.
void filtroPesoDesmamados(TfmrGrafManejoNovo& j) {
    if (!j.ObjetoTela() || j.ObjetoTela()->Filtros.isEmpty()) return;
    const TObjetoGrafico& g = *j.GraficoAgrupado();
    j.ObjetoTela()->Filtros.last().condicao = GraficosMaternidade::FiltroPesoDesmamados(LeLinha(*j.qyGrafAgrupado, g.PorFaixa), g.cdGrafico);
}

}  // namespace

// Registers the graphs with phase 2 and ids made of 10 × phase + rank. The four functions are
// given by position: configure, fill by period, fill by category, filter; swapping any of them
// would still compile, as they have the same signature.
void GraficosMaternidade::RegistraGraficosMaternidade() {
    RegistraConstrutoresGrafico(2, 21, {configuraNascidos, periodoNascidos, agrupadoNascidos, filtroNascidos});
    // Shares the births filter, so the category numbers of the losses graph must keep the meaning
    // they have in FiltroNascidos.
    RegistraConstrutoresGrafico(2, 22, {configuraPerdasNascimento, periodoPerdasNascimento, agrupadoPerdasNascimento, filtroNascidos});
    RegistraConstrutoresGrafico(2, 23, {configuraPesoNascidos, periodoPesoNascidos, agrupadoPesoNascidos, filtroPesoNascidos});
    RegistraConstrutoresGrafico(2, 25, {configuraMortalidade, periodoMortalidade, agrupadoMortalidade, filtroMortalidade});
    RegistraConstrutoresGrafico(2, 26, {configuraDesmames, periodoDesmames, agrupadoDesmames, filtroDesmames});
    // Borrows the birth weight filter. This works because agrupadoDesmamados allows filtering only
    // for the cycle, the breed and the farm.
    RegistraConstrutoresGrafico(2, 27, {configuraDesmamados, periodoDesmamados, agrupadoDesmamados, filtroPesoNascidos});
    RegistraConstrutoresGrafico(2, 28, {configuraPesoDesmamados, periodoPesoDesmamados, agrupadoPesoDesmamados, filtroPesoDesmamados});
}
