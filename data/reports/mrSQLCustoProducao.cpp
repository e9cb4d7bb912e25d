// Production cost (see mrSQLCustoProducao.h).
#include "data/reports/mrSQLCustoProducao.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

#include <QStringList>

#include <array>

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }
// Turns a date into the SQL literal that the statements below paste in.
QString data(const QDate& d) { return s().getFormatedDate(d); }
QString real(double v) { return s().getFormatedFloat(v); }
QString traduzido(const QString& t) { return s().TextoTraduzido(t); }
// The work table that the sections fill, the totals read back and the statement finally selects
// from.
QString tabela() { return RetornaTabelaTemp(QStringLiteral("CustoProducao")); }
// Prefixes the farm condition with a table alias, which the joined statements need to tell the
// farm column of one table from that of another.
QString farm(const QString& alias) { return alias + QLatin1Char('.') + FiltroEmpresa(); }

// The order of this array is a contract: kRateios and TSecao::fases are read with the same index,
// so position 2 means pre-nursery in the three of them. Reordering one alone would put values in
// the wrong phase column.
const std::array<const char*, 6> kFases{"vlReproducao", "vlMaternidade", "vlPreCreche", "vlCreche", "vlRecria", "vlTerminacao"};
const std::array<const char*, 6> kRateios{"rateioReproducao", "rateioMaternidade", "rateioPreCreche",
                                          "rateioCreche",     "rateioRecria",      "rateioTerminacao"};

void abre(TvdQuery& q, const QStringList& l) { ConvencoesSQL::Abre(q, l.join(QLatin1Char('\n'))); }
void executa(TvdQuery& q, const QStringList& l) { ConvencoesSQL::Executa(q, l.join(QLatin1Char('\n'))); }

// Pads the month to two digits, so 3 gives vlMes03, the column name used in the work table.
QString mes(int m) { return QStringLiteral("vlMes%1").arg(m, 2, 10, QLatin1Char('0')); }

// Which extra columns a run fills besides the common ones: none, the six phases with flRateado, or
// the twelve months.
enum class TLayout { Geral, Fase, Meses };

TLayout layout(QChar agrupamento) {
    // Quarters (T) and half-years (S) are stored as months too; RetornaDemonstrativoCustoProducao
    // adds the months up when it reads them. A letter not tested here falls back to the layout
    // without extra columns.
    if (agrupamento == QLatin1Char('F')) return TLayout::Fase;
    if (agrupamento == QLatin1Char('M') || agrupamento == QLatin1Char('T') || agrupamento == QLatin1Char('S')) return TLayout::Meses;
    return TLayout::Geral;
}

// The phase lists: without a nursery phase, phase 7 (declassified piglets) is pre-nursery.
struct TListasFase {
    QString preCreche, creche;
};
TListasFase listasFase() {
    if (ContextoGranja.flCreche.trimmed() == QLatin1String("N")) return {QStringLiteral("3,7"), QStringLiteral("4")};
    return {QStringLiteral("3"), QStringLiteral("4,7")};
}

// x / IIF(W>0,W,1) with the weight sold written in.
QString porPeso(const QString& x, double peso) {
    // A weight of 0 divides by 1, so the value passes through unchanged instead of raising a
    // division error: 500 over 250 kg gives 2, 500 over 0 kg gives 500. x is not bracketed here,
    // so it must be a single term such as a SUM(...).
    const QString w = real(peso);
    return x + QStringLiteral("/IIF(") + w + QStringLiteral(">0,") + w + QStringLiteral(",1)");
}

// "MAX(IIF((sum of the six rates) > 0, 0, 1))" of an apportionment alias.
QString semRateio(const QString& alias) {
    // The result is 1 when at least one row of the group has rates that add up to 0, or to NULL
    // because one of them is missing, and 0 otherwise. It goes into flRateado, so there 1 marks a
    // line lacking apportionment; the statement shows it as an asterisk.
    QStringList r;
    for (const char* c : kRateios) r << alias + QLatin1Char('.') + QLatin1String(c);
    return QStringLiteral("MAX(IIF((") + r.join(QStringLiteral(" + ")) + QStringLiteral(") > 0, 0, 1))");
}

QString cabecalho(TLayout l) {
    // INSERT ... SELECT matches columns by position, not by name. A column added here must
    // therefore be added at the same place in colunasExtras, executaSecao, racao and both SELECTs
    // of totais.
    QString h = QStringLiteral("INSERT INTO ") + tabela() +
                QStringLiteral(" (Grupo, flTipo, Ordem, cdGrupoConta, nmGrupoConta, cdConta, nmConta, Valor, Peso, ValorKgVendido, "
                               "flSomarTotalPeso, flCusto");
    if (l == TLayout::Fase) {
        for (const char* f : kFases) h += QStringLiteral(", ") + QLatin1String(f);
        h += QStringLiteral(", flRateado");
    } else if (l == TLayout::Meses) {
        for (int m = 1; m <= 12; ++m) h += QStringLiteral(", ") + mes(m);
    }
    return h + QLatin1Char(')');
}

QString colunasExtras(TLayout l) {
    // Same extra columns in the same order as in cabecalho, for the outer SELECT that reads them
    // from the wrapped section.
    QString c;
    if (l == TLayout::Fase) {
        for (const char* f : kFases) c += QStringLiteral(", ") + QLatin1String(f);
        c += QStringLiteral(", flRateado");
    } else if (l == TLayout::Meses) {
        for (int m = 1; m <= 12; ++m) c += QStringLiteral(", ") + mes(m);
    }
    return c;
}

// One line section: the SELECT that groups its rows; its value, weight and flags, the phase
// columns (reproduction .. finishing), and the date column and value of the monthly columns.
struct TSecao {
    // The fields hold SQL expressions, not values, and are pasted into the SELECT as they stand. A
    // text constant therefore carries its own quotes, as in 'S'.
    QString grupo, flTipo, cdGrupo, nmGrupo, cdConta, nmConta;
    // An empty valorKg means that executaSecao derives it from valor and the weight sold. Only a
    // section that needs another form of the division fills it.
    QString valor, peso = QStringLiteral("NULL"), valorKg;
    QString somaPeso, custo;
    // In the phase layout the six entries must be filled, with 0 where a phase gets nothing, since
    // an empty one would leave a bare AS in the SELECT.
    std::array<QString, 6> fases;
    // 0 suits the sections that assign their phases directly; those that split by rates replace it
    // with semRateio.
    QString rateado = QStringLiteral("0");
    QString dataMes, valorMes;
    QStringList de;                // FROM ... WHERE ...
    // agrupa applies at both detail levels, agrupaConta only when accounts are listed. With both
    // empty the section is one aggregate and yields a single row.
    QString agrupa, agrupaConta;   // GROUP BY always / with the accounts listed
};

struct TContexto {
    // What the sections of one run share: detail letter, column layout, weight sold and period.
    QChar detalhe;
    TLayout layout;
    double peso;
    QDate inicio, fim;
    // Only 'C' lists the accounts; with another letter cdConta and nmConta are written as NULL.
    bool Completo() const { return detalhe == QLatin1Char('C'); }
};

// H, the section wrapped so that only lines of a positive value are kept.
void executaSecao(TvdQuery& q, const TContexto& c, const TSecao& x) {
    // The section goes into a subselect because the filter on Valor concerns an aggregate, which a
    // WHERE at the same level cannot test. The filter also drops the row of NULLs that an
    // aggregate without GROUP BY returns when nothing matched, so an empty section writes no line.
    QStringList l{cabecalho(c.layout),
                  QStringLiteral("SELECT Grupo, flTipo, Ordem, cdGrupoConta, nmGrupoConta, cdConta, nmConta, Valor, Peso, ValorKgVendido, "
                                 "flSomarTotalPeso, flCusto") +
                      colunasExtras(c.layout),
                  QStringLiteral("FROM ("),
                  QStringLiteral("SELECT ") + x.grupo + QStringLiteral(" AS Grupo, ") + x.flTipo + QStringLiteral(" AS flTipo, 2 AS Ordem, ") +
                      x.cdGrupo + QStringLiteral(" AS cdGrupoConta, ") + x.nmGrupo + QStringLiteral(" AS nmGrupoConta,")};
    // Both branches yield the two columns, keeping the positions of the INSERT list. The NULLs are
    // also what lets the final statement merge the lines of one account group.
    if (c.Completo())
        l << x.cdConta + QStringLiteral(" AS cdConta, ") + x.nmConta + QStringLiteral(" AS nmConta,");
    else
        l << QStringLiteral("NULL AS cdConta, NULL AS nmConta,");
    l << x.valor + QStringLiteral(" AS Valor, ") + x.peso + QStringLiteral(" AS Peso,")
      << (x.valorKg.isEmpty() ? porPeso(x.valor, c.peso) : x.valorKg) + QStringLiteral(" AS ValorKgVendido,")
      << x.somaPeso + QStringLiteral(" AS flSomarTotalPeso, ") + x.custo + QStringLiteral(" AS flCusto");
    // These columns follow the twelve common ones in the order of cabecalho, with flRateado last.
    if (c.layout == TLayout::Fase) {
        for (size_t i = 0; i < kFases.size(); ++i) l << QStringLiteral(", ") + x.fases[i] + QStringLiteral(" AS ") + QLatin1String(kFases[i]);
        l << QStringLiteral(", ") + x.rateado + QStringLiteral(" AS flRateado");
    } else if (c.layout == TLayout::Meses) {
        // The month columns are built from the row's date and its unsummed value, so dataMes and
        // valorMes must be plain row expressions, not aggregates.
        s().RetornaColunasMeses(l, x.dataMes, x.valorMes);
    }
    l << x.de;
    // The account grouping is added only when the accounts are selected. Grouping by them in the
    // summary would split a group into several rows, each tested on its own against the filter
    // below.
    QString agrupa = x.agrupa;
    if (c.Completo() && !x.agrupaConta.isEmpty()) agrupa += (agrupa.isEmpty() ? QString() : QStringLiteral(", ")) + x.agrupaConta;
    if (!agrupa.isEmpty()) l << QStringLiteral("GROUP BY ") + agrupa;
    l << QStringLiteral(") AS tbl1") << QStringLiteral("WHERE tbl1.Valor > 0");
    executa(q, l);
}

void periodo(QStringList& l, const QString& coluna, const TContexto& c) {
    // Both bounds are inclusive and always written, unlike a filter with optional dates. Each line
    // starts with AND, so the WHERE must already be in l.
    l << QStringLiteral("AND ") + coluna + QStringLiteral(" >= ") + data(c.inicio) << QStringLiteral("AND ") + coluna + QStringLiteral(" <= ") + data(c.fim);
}

// A scalar subquery, usable as a column beside aggregates without entering GROUP BY. It gives NULL
// when the account does not exist, and the line is still written.
QString nomeConta(int conta) { return QStringLiteral(" ( SELECT nmConta FROM evdConta WHERE cdConta = ") + QString::number(conta) + QStringLiteral(")"); }

// a and b: settled finance movements, on the account's own apportionment or on the note's
// account lines, each line its share of the payment.
TSecao financeiro(const TContexto& c, bool notas) {
    TSecao x;
    // The sign decides the side: above 0 is income (E), the rest, 0 included, is expense (S).
    x.grupo = x.flTipo = QStringLiteral("IIF(M.vlMovimento>0,'E','S')");
    x.cdGrupo = QStringLiteral("G.cdGrupoConta");
    x.nmGrupo = QStringLiteral("G.nmGrupoConta");
    x.cdConta = QStringLiteral("C.cdConta");
    x.nmConta = QStringLiteral("C.nmConta");
    // 17 is the account group under which the two sale sections below also write their lines.
    x.somaPeso = QStringLiteral("IIF(G.cdGrupoConta=17,'S','N')");
    x.custo = QStringLiteral("IIF(M.vlMovimento>0,'N','S')");
    x.rateado = semRateio(QStringLiteral("RA"));
    x.dataMes = QStringLiteral("M.dtMovimento");
    if (notas) {
        // a note whose total is 0 shares nothing out
        const QString parte =
            QStringLiteral("IIF(N.vlTotalNota <> 0, ABS(M.vlMovimento)*(ABS(CN.vlContaNota)/N.vlTotalNota), 0)");
        x.valor = QStringLiteral("SUM(") + parte + QLatin1Char(')');
        for (size_t i = 0; i < kRateios.size(); ++i)
            x.fases[i] = QStringLiteral("SUM(") + parte + QStringLiteral("*RA.") + QLatin1String(kRateios[i]) + QStringLiteral("/100)");
        x.valorMes = parte;
        x.de << QStringLiteral("FROM (((((evdMovFinanceira AS M INNER JOIN evdNota AS N ON M.cdNota = N.cdNota)")
             << QStringLiteral("INNER JOIN evdContaNota AS CN ON N.cdNota = CN.cdNota)")
             << QStringLiteral("INNER JOIN evdConta AS C ON CN.cdConta = C.cdConta)")
             << QStringLiteral("INNER JOIN evdGrupoConta AS G ON C.cdGrupoConta = G.cdGrupoConta)")
             << QStringLiteral("INNER JOIN emrContaRateioFase AS RA ON C.cdConta = RA.cdConta AND M.cdEmpresa = RA.cdEmpresa)");
    } else {
        // ABS around the SUM is right only because the grouping below separates the signs;
        // receipts and payments in one group would cancel each other out.
        x.valor = QStringLiteral("ABS(SUM(M.vlMovimento))");
        for (size_t i = 0; i < kRateios.size(); ++i)
            x.fases[i] = QStringLiteral("ABS(SUM(M.vlMovimento*RA.") + QLatin1String(kRateios[i]) + QStringLiteral("/100.0))");
        x.valorMes = QStringLiteral("M.vlMovimento");
        x.de << QStringLiteral("FROM (((evdMovFinanceira AS M INNER JOIN evdConta AS C ON M.cdConta = C.cdConta)")
             << QStringLiteral("INNER JOIN evdGrupoConta AS G ON C.cdGrupoConta = G.cdGrupoConta)")
             << QStringLiteral("INNER JOIN emrContaRateioFase AS RA ON M.cdConta = RA.cdConta AND M.cdEmpresa = RA.cdEmpresa)");
    }
    // The inner join on the rates means that an account without an emrContaRateioFase row for the
    // movement's farm contributes no line at all, whichever layout is used.
    x.de << QStringLiteral("WHERE ") + farm(QStringLiteral("M")) << QStringLiteral("AND ") + farm(QStringLiteral("RA"))
         << QStringLiteral("AND M.flSituacao = 'F' ");
    periodo(x.de, QStringLiteral("M.dtMovimento"), c);
    // The sign is part of the key, so an account with +500 and -200 gives one E line of 500 and
    // one S line of 200, not a single line of 300.
    x.agrupa = QStringLiteral("IIF(M.vlMovimento>0,'E','S'), G.cdGrupoConta, G.nmGrupoConta, IIF(M.vlMovimento>0,'N','S')");
    x.agrupaConta = QStringLiteral("C.cdConta, C.nmConta");
    return x;
}

// c and d: sows and boars bought (not born on the farm), all to reproduction.
TSecao compraReprodutores(const TContexto& c, bool machos) {
    // Both tables use the same column names for purchase value, entry weight and entry date, so
    // only the alias, the key account and the semen filter differ between the two uses.
    const QString a = machos ? QStringLiteral("R") : QStringLiteral("M");
    TSecao x;
    x.grupo = x.flTipo = QStringLiteral("'S'");
    x.cdGrupo = QStringLiteral("1");
    x.nmGrupo = traduzido(QStringLiteral("Compra de Animais"));
    x.cdConta = machos ? QStringLiteral("2") : QStringLiteral("1");
    // The account number must agree with cdConta above, since the name is looked up separately and
    // not joined.
    x.nmConta = nomeConta(machos ? 2 : 1);
    x.valor = QStringLiteral("SUM(") + a + QStringLiteral(".vlCompra)");
    x.peso = QStringLiteral("SUM(") + a + QStringLiteral(".PesoEntrada)");
    x.somaPeso = x.custo = QStringLiteral("'N'");
    // The whole value goes to the first phase column, whatever the animal's later history.
    x.fases = {x.valor, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    x.dataMes = a + QStringLiteral(".dtEntrada");
    x.valorMes = a + QStringLiteral(".vlCompra");
    // The IS NULL test is needed because NULL <> 0 is not true in SQL; without it animals with no
    // cdEntidade would drop out together with those that have 0.
    x.de << (machos ? QStringLiteral("FROM emrReprodutor AS R") : QStringLiteral("FROM emrMatriz AS M")) << QStringLiteral("WHERE ") + farm(a)
         << QStringLiteral("AND (") + a + QStringLiteral(".cdEntidade <> 0 OR ") + a + QStringLiteral(".cdEntidade IS NULL) ");
    // Semen doses are kept in the boar table too and are left out of the animals bought.
    if (machos) x.de << QStringLiteral("AND R.flEhSemen = 'N'");
    periodo(x.de, a + QStringLiteral(".dtEntrada"), c);
    return x;
}

// e: lots bought, by the lot's phase (3 to 6 only).
TSecao compraLotes(const TContexto& c) {
    TSecao x;
    x.grupo = x.flTipo = QStringLiteral("'S'");
    x.cdGrupo = QStringLiteral("1");
    x.nmGrupo = traduzido(QStringLiteral("Compra de Animais"));
    x.cdConta = QStringLiteral("3");
    x.nmConta = nomeConta(3);
    // No grouping is set, so the lots bought in the period make one line at both detail levels.
    x.valor = QStringLiteral("SUM(M.Valor)");
    x.peso = QStringLiteral("SUM(M.Peso)");
    x.somaPeso = QStringLiteral("'S'");
    x.custo = QStringLiteral("'N'");
    // Each column sums only the rows of its phase. Valor has no such condition, so a purchase in a
    // phase outside 3 to 6 counts in the total without appearing in a phase column.
    const auto fase = [](int f) { return QStringLiteral("SUM(IIF(M.cdFase=%1,M.Valor,0))").arg(f); };
    x.fases = {QStringLiteral("0"), QStringLiteral("0"), fase(3), fase(4), fase(5), fase(6)};
    x.dataMes = QStringLiteral("M.dtMovimentacao");
    x.valorMes = QStringLiteral("M.Valor");
    x.de << QStringLiteral("FROM emrMovAnimais AS M") << QStringLiteral("WHERE ") + farm(QStringLiteral("M")) << QStringLiteral("AND M.flTipo = 'C'");
    periodo(x.de, QStringLiteral("M.dtMovimentacao"), c);
    return x;
}

// f: sows (account 4) and boars (account 5) sold, all to reproduction.
TSecao vendaReprodutores(const TContexto& c) {
    TSecao x;
    x.grupo = x.flTipo = QStringLiteral("'E'");
    x.cdGrupo = QStringLiteral("17");
    x.nmGrupo = traduzido(QStringLiteral("Venda de Animais"));
    // Chosen by the animal kind: M gives 4, anything else 5. The same expression is repeated in
    // the join and the GROUP BY, and the three must stay alike.
    x.cdConta = QStringLiteral("IIF(V.flAnimal='M',4,5)");
    // The name is not in the GROUP BY, so it needs an aggregate; within one account MIN simply
    // returns its name. In the summary it is not selected.
    x.nmConta = QStringLiteral("MIN(CT.nmConta)");
    x.valor = QStringLiteral("SUM(V.Valor)");
    x.peso = QStringLiteral("SUM(V.PesoSaida)");
    x.somaPeso = x.custo = QStringLiteral("'N'");
    x.fases = {x.valor, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    x.dataMes = QStringLiteral("V.dtVenda");
    x.valorMes = QStringLiteral("V.Valor");
    // A left join, so a sale still counts when the account row is missing; the line then has no
    // account name.
    x.de << QStringLiteral("FROM emrVenda AS V LEFT JOIN evdConta AS CT ON CT.cdConta = IIF(V.flAnimal='M',4,5)")
         << QStringLiteral("WHERE ") + farm(QStringLiteral("V"));
    periodo(x.de, QStringLiteral("V.dtVenda"), c);
    // Splits sows from boars only when accounts are listed; the summary gets one line for both.
    x.agrupaConta = x.cdConta;
    return x;
}

// g: lots sold: rearing, finishing and evaluation to account 7, the others to 6; the
// multiplier edition tells slaughter sales (1000 more) from selection sales (2000 more).
TSecao vendaLotes(const TContexto& c, const TListasFase& f) {
    const bool multiplicadora = vdAplicacao.GetSistema().trimmed() == QLatin1String("12");
    // The bare account, 6 or 7, is kept apart from the extended code below because the join must
    // look up the real account name by it.
    const QString conta = QStringLiteral("IIF(M.cdFase IN (5,6,8),7,6)");
    // A sale without a type counts as slaughter.
    const QString abate = QStringLiteral("((M.flTipoVendaMULT = 'A') or (M.flTipoVendaMult is null))");
    TSecao x;
    x.grupo = x.flTipo = QStringLiteral("'E'");
    x.cdGrupo = QStringLiteral("17");
    x.nmGrupo = traduzido(QStringLiteral("Venda de Animais"));
    x.cdConta = conta;
    x.nmConta = QStringLiteral("MIN(CT.nmConta)");
    x.agrupaConta = conta;
    if (multiplicadora) {
        // Both texts are cast to one VARCHAR type so that neither is padded when joined to the
        // account name.
        const QString sufixo = QStringLiteral("IIF(") + abate + QStringLiteral(", ") + TmrCustomSQL::ComoTexto(traduzido(QStringLiteral(" - Abate")), 30) +
                               QStringLiteral(", ") + TmrCustomSQL::ComoTexto(traduzido(QStringLiteral(" - Seleção")), 30) + QLatin1Char(')');
        const QString extra = QStringLiteral("IIF(") + abate + QStringLiteral(", 1000, 2000)");
        // Keeps the two kinds of sale apart in the key: phase 6 sold for slaughter gives 7 + 1000
        // = 1007, phase 4 sold for selection 6 + 2000 = 2006.
        x.cdConta = conta + QStringLiteral(" + ") + extra;
        x.nmConta += s().GetSQLConcat() + sufixo;
        // The suffix stands outside MIN in nmConta, so it has to be grouped by as well.
        x.agrupaConta = x.cdConta + QStringLiteral(", ") + sufixo;
    }
    x.valor = QStringLiteral("SUM(M.Valor)");
    x.peso = QStringLiteral("SUM(M.Peso)");
    x.somaPeso = QStringLiteral("'S'");
    x.custo = QStringLiteral("'N'");
    // Takes a list, so that the phase 7 placement of listasFase applies here. A phase 8 sale goes
    // to account 7 and to Valor but to none of the six columns.
    const auto fase = [](const QString& lista) { return QStringLiteral("SUM(IIF(M.cdFase IN (") + lista + QStringLiteral("),M.Valor,0))"); };
    x.fases = {QStringLiteral("0"), QStringLiteral("0"), fase(f.preCreche), fase(f.creche), fase(QStringLiteral("5")), fase(QStringLiteral("6"))};
    x.dataMes = QStringLiteral("M.dtMovimentacao");
    x.valorMes = QStringLiteral("M.Valor");
    // The sale types are the same as in RetornaVendaAnimaisPeriodo and pesoMes. They must change
    // together, or values would be divided by the weight of other sales.
    x.de << QStringLiteral("FROM emrMovAnimais AS M LEFT JOIN evdConta AS CT ON CT.cdConta = ") + conta
         << QStringLiteral("WHERE ") + farm(QStringLiteral("M")) << QStringLiteral("AND M.flTipo = 'V' AND M.flTipoVenda IN ('N','L','O')");
    periodo(x.de, QStringLiteral("M.dtMovimentacao"), c);
    return x;
}

// The phase columns of a launch table by its launch phase.
std::array<QString, 6> fasesLancamento(const QString& alias, const QString& valor, const TListasFase& f) {
    // ABS is taken row by row inside the SUM, so the sign with which a use is stored does not
    // matter. A launch in a phase named by none of the conditions adds nothing here.
    const auto fase = [&](const QString& condicao) {
        return QStringLiteral("SUM(IIF(") + alias + QStringLiteral(".cdFase ") + condicao + QStringLiteral(",ABS(") + valor + QStringLiteral("),0))");
    };
    // In the order of kFases: phases 0 and 1 both count as reproduction, and the lists place phase
    // 7 in pre-nursery or nursery.
    return {fase(QStringLiteral("IN (0,1)")), fase(QStringLiteral("= 2")), fase(QStringLiteral("IN (") + f.preCreche + QLatin1Char(')')),
            fase(QStringLiteral("IN (") + f.creche + QLatin1Char(')')), fase(QStringLiteral("= 5")), fase(QStringLiteral("= 6"))};
}

// i: vaccines and medicines used, in consumption units (a vaccine without a unit ratio counts 1).
TSecao vacinas(const TContexto& c, const TListasFase& f) {
    // The quantity is divided by the unit ratio before being priced: 500 at a ratio of 50 and a
    // cost of 2 gives 500/50*2 = 20. A ratio of 0 or NULL falls to 1, which avoids dividing by
    // zero.
    const QString v = QStringLiteral("LV.qtVacina/IIF(VA.relacaoUnidade>0,VA.relacaoUnidade,1) * LV.vlCustoAtual");
    const QString nome = traduzido(QStringLiteral("Consumo de Vacina/Medicamento"));
    TSecao x;
    x.grupo = x.flTipo = QStringLiteral("'S'");
    x.cdGrupo = QStringLiteral("3");
    x.nmGrupo = traduzido(QStringLiteral("Sanidade"));
    // A fixed negative code: the line stands for all vaccines and medicines used and is not looked
    // up in evdConta, hence the translated constant as its name.
    x.cdConta = QStringLiteral("-2");
    x.nmConta = nome;
    x.valor = QStringLiteral("ABS(SUM(") + v + QStringLiteral("))");
    // The quantity as launched, not divided by the unit ratio and not a body weight; somaPeso 'N'
    // marks it so.
    x.peso = QStringLiteral("ABS(SUM(LV.qtVacina))");
    x.somaPeso = QStringLiteral("'N'");
    x.custo = QStringLiteral("'S'");
    x.fases = fasesLancamento(QStringLiteral("LV"), v, f);
    x.dataMes = QStringLiteral("LV.dtLancamento");
    x.valorMes = v;
    x.de << QStringLiteral("FROM emrLancamentoVacina AS LV INNER JOIN emrVacina AS VA") << QStringLiteral("ON LV.cdVacina=VA.cdVacina")
         << QStringLiteral("and LV.flTipoLancamento = 'U'") << QStringLiteral("WHERE ") + farm(QStringLiteral("LV"));
    periodo(x.de, QStringLiteral("LV.dtLancamento"), c);
    return x;
}

// j: materials used, on the material's account and its group.
TSecao materiais(const TContexto& c, const TListasFase& f) {
    // The product is worked out in floating point, so the scales of quantity and cost do not add
    // up in an exact type; the sum is then cast to five decimals.
    const QString v = QStringLiteral("cast(LM.qtMaterial as double precision) * LM.vlCustoAtual");
    TSecao x;
    x.grupo = x.flTipo = QStringLiteral("'S'");
    x.cdGrupo = QStringLiteral("G.cdGrupoConta");
    x.nmGrupo = QStringLiteral("G.nmGrupoConta");
    x.cdConta = QStringLiteral("MA.cdConta");
    x.nmConta = QStringLiteral("C.nmConta");
    x.valor = QStringLiteral("CAST(ABS(SUM(") + v + QStringLiteral("))as numeric (18,5))");
    // Given explicitly so that the division runs on the uncast sum and only the quotient is cut to
    // five decimals. The default would divide the already rounded Valor.
    x.valorKg = QStringLiteral("CAST(") + porPeso(QStringLiteral("ABS(SUM(") + v + QStringLiteral("))"), c.peso) + QStringLiteral(" as numeric (18,5))");
    x.peso = QStringLiteral("ABS(SUM(LM.qtMaterial))");
    x.somaPeso = QStringLiteral("'N'");
    x.custo = QStringLiteral("'S'");
    x.fases = fasesLancamento(QStringLiteral("LM"), v, f);
    x.dataMes = QStringLiteral("LM.dtLancamento");
    x.valorMes = v;
    x.de << QStringLiteral("FROM ((emrLancamentoMaterial AS LM INNER JOIN emrMaterial AS MA ON LM.cdMaterial = MA.cdMaterial)")
         << QStringLiteral("INNER JOIN (evdConta AS C INNER JOIN evdGrupoConta AS G ON C.cdGrupoConta = G.cdGrupoConta) ON MA.cdConta = C.cdConta")
         << QStringLiteral("and LM.flTipoLancamento = 'U')") << QStringLiteral("WHERE ") + farm(QStringLiteral("LM"));
    periodo(x.de, QStringLiteral("LM.dtLancamento"), c);
    // The account is in the fixed grouping, so the summary also writes one row per account, with
    // NULL account columns; the final statement adds them up by account group.
    x.agrupa = QStringLiteral("MA.cdConta, C.nmConta, G.cdGrupoConta, G.nmGrupoConta");
    return x;
}

// k: depreciation of the installations of the farm condition (every farm when all are shown):
// each day of the period inside an installation's useful life adds its daily share, split by
// its own farm's depreciation row (account -1). Days come once each however many rows Datas
// keeps per day; installations without a useful life depreciate nothing.
TSecao depreciacao(const TContexto& c) {
    // VidaUtil counts in years of 365 days. An installation of 36500 with a useful life of 10
    // costs 36500/3650 = 10 a day, so a period of 31 days inside its life adds 310.
    const QString diaria = QStringLiteral("I.vlInstalacao/(I.VidaUtil*365)");
    const QString nome = traduzido(QStringLiteral("Depreciação instalações/equipamentos"));
    TSecao x;
    // Grupo and flTipo differ here on purpose: S keeps the line among the costs, F sends it to
    // CUSTO FIXO instead of CUSTO VARIÁVEL.
    x.grupo = QStringLiteral("'S'");
    x.flTipo = QStringLiteral("'F'");
    // The statement tests for 9999 to print this group without detail lines, so the number must
    // match there.
    x.cdGrupo = QStringLiteral("9999");
    x.nmGrupo = nome;
    x.cdConta = QStringLiteral("-6");
    x.nmConta = nome;
    x.valor = QStringLiteral("SUM(") + diaria + QLatin1Char(')');
    x.somaPeso = x.custo = QStringLiteral("'N'");
    // The rates are percentages: at a daily share of 10 and a rate of 40, a phase gets 10*40/100 =
    // 4 for each day.
    for (size_t i = 0; i < kRateios.size(); ++i)
        x.fases[i] = QStringLiteral("SUM(") + diaria + QStringLiteral("* C.") + QLatin1String(kRateios[i]) + QStringLiteral(")/100");
    x.rateado = semRateio(QStringLiteral("C"));
    x.dataMes = QStringLiteral("AD.Data");
    x.valorMes = diaria;
    // The join makes one row per installation and day, which is what the SUM counts. The last day
    // is dtInicio + VidaUtil*365 - 1, so a life of 1 gives exactly 365 days. A NULL dtInicio
    // matches no day, and a farm without the rate row of account -1 gets no depreciation.
    x.de << QStringLiteral("FROM ((emrInstalacao AS I ") << QStringLiteral("INNER JOIN emrContaRateioFase AS C ON I.cdEmpresa = C.cdEmpresa)")
         << QStringLiteral("INNER JOIN (SELECT DISTINCT D.Data FROM ") + RetornaTabelaTemp(QStringLiteral("Datas")) + QStringLiteral(" AS D") +
                QStringLiteral(" WHERE D.Data >= ") + data(c.inicio) + QStringLiteral(" AND D.Data <= ") + data(c.fim) +
                QStringLiteral(") AS AD ON ((AD.Data >= I.dtInicio) AND (AD.Data <= (I.dtInicio + (I.VidaUtil*365)-1))))")
         << QStringLiteral("WHERE ") + farm(QStringLiteral("I")) << QStringLiteral("AND C.cdConta = -1") << QStringLiteral("AND I.VidaUtil > 0");
    periodo(x.de, QStringLiteral("AD.Data"), c);
    return x;
}

// h: the feed line of the feed builder, wrapped as the other sections.
void racao(TvdQuery& q, const TContexto& c, QChar agrupamento, const TListasFase& f) {
    // The same frame as in executaSecao, but the inner SELECT comes ready from the feed builder,
    // so its column names must match the ones listed here.
    QStringList l{cabecalho(c.layout),
                  QStringLiteral("SELECT Grupo, flTipo, Ordem, cdGrupoConta, nmGrupoConta, cdConta, nmConta, Valor, Peso, ValorKgVendido, "
                                 "flSomarTotalPeso, flCusto") +
                      colunasExtras(c.layout),
                  QStringLiteral("FROM (")};
    // the feed builder writes its account -1 under the letter 'R': the statement wants it when
    // the accounts are listed, and no account code otherwise, as every other section
    s().PreparaCustoRacaoResultado(q, c.inicio, c.fim);
    QStringList racao;
    // The phase lists are handed over so that feed places phase 7 in the same column as the other
    // sections.
    s().RetornaCustoRacaoResultado(racao, c.Completo() ? QLatin1Char('R') : QLatin1Char('C'), c.inicio, c.fim, agrupamento, c.peso,
                                   f.preCreche, f.creche);
    // Drops the line when there was no feed cost, as for the other sections.
    l << racao << QStringLiteral(") AS tbl1") << QStringLiteral("WHERE tbl1.Valor > 0");
    executa(q, l);
}

// The five total lines over the lines written so far.
void totais(TvdQuery& q, const TContexto& c) {
    // Translated, put in capitals and then turned into a quoted SQL literal; the order matters,
    // since capitals applied last would also change the literal's syntax.
    const auto nome = [](const QString& t) { return s().getFormatedString(TraduzSemAtalho(t).toUpper()); };
    // The extra columns of the four totals below, summed like Valor. flRateado is 0, so a total
    // never carries the asterisk.
    const auto somas = [&]() {
        QString r;
        if (c.layout == TLayout::Fase) {
            for (const char* f : kFases) r += QStringLiteral(", SUM(") + QLatin1String(f) + QLatin1Char(')');
            r += QStringLiteral(", 0 AS flRateado");
        } else if (c.layout == TLayout::Meses) {
            for (int m = 1; m <= 12; ++m) r += QStringLiteral(", SUM(") + mes(m) + QLatin1Char(')');
        }
        return r;
    };
    // Has no WHERE, so it must run while the table holds only section lines; a total written
    // earlier would be counted again. Income adds and the rest subtracts: income 1000 with costs
    // of 600 and 100 gives 300.
    QString resultado = QStringLiteral("SELECT 'X', 'X', 3, 0, ") + nome(QStringLiteral("RESULTADO")) +
                        QStringLiteral(", NULL, NULL, SUM(IIF(grupo='E',Valor, Valor*-1)), NULL, ") +
                        QStringLiteral("SUM(IIF(grupo='E',ValorKgVendido, ValorKgVendido*-1)), 'N', 'N'");
    if (c.layout == TLayout::Fase)
        resultado += QStringLiteral(",0,0,0,0,0,0,0");
    else if (c.layout == TLayout::Meses)
        for (int m = 1; m <= 12; ++m) resultado += QStringLiteral(", SUM(IIF(grupo='E',1,-1)*") + mes(m) + QLatin1Char(')');
    const QString de = QStringLiteral(" FROM ") + tabela() + QStringLiteral(" AS X");
    executa(q, {cabecalho(c.layout), resultado + de});

    struct TTotal {
        const char* grupo;
        const char* tipo;
        int ordem;
        const char* nome;
        const char* condicao;
    };
    // The order of the list matters. CUSTO TOTAL reads Grupo = 'S' and must come before the
    // variable and fixed totals, which are themselves written with Grupo 'S'. The earlier rows
    // have flTipo X, so the tests on flTipo pass over them. Ordem then places them when the
    // statement is sorted: each partial total after its own lines, CUSTO TOTAL with 4 after CUSTO
    // FIXO with 3.
    for (const TTotal& t : {TTotal{"E", "X", 3, "RECEITA TOTAL", "Grupo = 'E'"}, TTotal{"S", "X", 4, "CUSTO TOTAL", "Grupo = 'S'"},
                            TTotal{"S", "S", 3, "CUSTO VARIÁVEL", "flTipo = 'S'"}, TTotal{"S", "F", 3, "CUSTO FIXO", "flTipo = 'F'"}}) {
        executa(q, {cabecalho(c.layout),
                                       QStringLiteral("SELECT '%1', '%2', %3, 0, ").arg(QLatin1String(t.grupo), QLatin1String(t.tipo)).arg(t.ordem) +
                                           nome(QString::fromUtf8(t.nome)) +
                                           QStringLiteral(", NULL, NULL, SUM(Valor), NULL, SUM(ValorKgVendido), 'N', 'N'") + somas() + de,
                                       QStringLiteral("WHERE ") + QLatin1String(t.condicao)});
    }
}

// The monthly weight sold of the statement: the lots' sales of the month in the period, and
// the sows' and boars' unless only the lots count.
QString pesoMes(int m, const QDate& inicio, const QDate& fim, bool apenasLeitoes) {
    const QString n = QString::number(m);
    // Without sales the SUM is NULL and is turned into 0, since NULL plus the other weight would
    // lose that weight too.
    QString w = QStringLiteral("(  SELECT IIF(sum(Peso) IS NOT NULL, sum(peso), 0) as PesoVenda    FROM emrMovAnimais     WHERE ") + FiltroEmpresa() +
                QStringLiteral("   AND flTipo = 'V' AND flTipoVenda IN ('N','L','O') ") + QStringLiteral("   AND dtMovimentacao >= ") + data(inicio) +
                QStringLiteral("   AND dtMovimentacao <= ") + data(fim) + QStringLiteral("   AND ") + s().GetSQLMonth(QStringLiteral("dtMovimentacao")) +
                QStringLiteral(" = ") + n + QStringLiteral(")");
    if (!apenasLeitoes)
        w += QStringLiteral(" + (  SELECT IIF(sum(PesoSaida) IS NOT NULL, sum(PesoSaida), 0) as PesoVenda    FROM emrVenda     WHERE ") +
             FiltroEmpresa() + QStringLiteral("   AND dtVenda >= ") + data(inicio) + QStringLiteral("   AND dtVenda <= ") + data(fim) +
             QStringLiteral("   AND ") + s().GetSQLMonth(QStringLiteral("dtVenda")) + QStringLiteral(" = ") + n + QStringLiteral(")");
    return w;
}

// A month without weight sold divides by 1. The subquery text is written twice, once to test and
// once to use, so the statement grows with each month.
QString naoNulo(const QString& w) { return QStringLiteral("IIF((") + w + QStringLiteral(")>0,(") + w + QStringLiteral("),1)"); }

}  // namespace

bool TmrSQLCustoProducao::GeraCustoProducao(TvdQuery& Query, TvdQuery& QueryAux, const QDate& DataInicial, const QDate& DataFinal,
                                            QChar Detalhe, QChar Agrupamento, int OpcaoPeso, int TipoValor, const TProgressoDados& Progresso,
                                            const TAvisoRelatorio& Aviso) {
    // Fills the work table, then leaves the statement open in Query. A false result means a
    // cancel, and lines written up to then stay in the work table, which the next run clears.
    Progresso.Inicia(40, 1);
    double venda = 0, compra = 0, peso = 0;
    if (!PreencheCustoProducao(Progresso, Query, QueryAux, DataInicial, DataFinal, Detalhe, Agrupamento, OpcaoPeso, venda, compra, peso, Aviso))
        return false;
    if (!Progresso.Avanca()) return false;
    // Two codes are translated here: a nonzero OpcaoPeso leaves sows and boars out of the weight,
    // matching the test for 0 in PreencheCustoProducao, and TipoValor 1 asks for values per
    // kilogram.
    RetornaDemonstrativoCustoProducao(Query, QueryAux, DataInicial, DataFinal, Detalhe, Agrupamento, OpcaoPeso != 0, TipoValor == 1, venda,
                                      compra, peso);
    return true;
}

bool TmrSQLCustoProducao::PreencheCustoProducao(const TProgressoDados& Progresso, TvdQuery& Query, TvdQuery& QueryAux,
                                                const QDate& DataInicial, const QDate& DataFinal, QChar Detalhe, QChar Agrupamento,
                                                int OpcaoPeso, double& ValorTotalVenda, double& ValorTotalCompra, double& PesoTotalVenda,
                                                const TAvisoRelatorio& Aviso) {
    // Cleared first so that a cancel leaves defined outputs.
    ValorTotalVenda = ValorTotalCompra = PesoTotalVenda = 0;
    // the weight sold W: the lots', and with option 0 the sows' and boars' too
    RetornaVendaAnimaisPeriodo(Query, DataInicial, DataFinal);
    double peso = Query.FieldByName(QStringLiteral("PesoVenda")).AsFloat();
    if (OpcaoPeso == 0) {
        abre(Query, {QStringLiteral("SELECT SUM(PesoSaida) AS PesoSaida"), QStringLiteral("FROM emrVenda"),
                                        QStringLiteral("WHERE ") + FiltroEmpresa(), QStringLiteral("AND dtVenda >=") + data(DataInicial),
                                        QStringLiteral("AND dtVenda <=") + data(DataFinal)});
        peso += Query.FieldByName(QStringLiteral("PesoSaida")).AsFloat();
    }
    Query.Close();
    // Sets the weight before the sections run, because each of them writes it into its SQL as the
    // divisor of ValorKgVendido.
    PesoTotalVenda = peso;
    if (!Progresso.Avanca()) return false;

    abre(QueryAux, {QStringLiteral("SELECT count(*) as total FROM emrInstalacao WHERE dtInicio IS NULL")});
    const bool semInicio = QueryAux.FieldByName(QStringLiteral("total")).AsInteger() > 0;
    QueryAux.Close();
    // Only a notice: the run goes on and such installations simply add no depreciation. With a
    // callback the text goes to the caller, otherwise a message is shown.
    if (semInicio) {
        const QString texto = Traduz(QStringLiteral(
            "É necessário preencher a data ínicio das \"Instalações/Equipamentos\" para que eles façam parte do custo de depreciação"));
        if (Aviso)
            Aviso(texto);
        else
            MensagemAtencao(texto);
    }

    // Must come before the first section: the denominators and totals below sum whatever the table
    // holds, so lines of an earlier run would be counted.
    s().LimpaTabelaTemp(QStringLiteral("CustoProducao"));
    // the depreciation counts the days of the period, all of them whoever filled Datas before
    s().PreparaDatas(QueryAux, DataInicial, DataFinal);
    if (!Progresso.Avanca()) return false;

    const TContexto c{Detalhe, layout(Agrupamento), peso, DataInicial, DataFinal};
    const TListasFase fases = listasFase();
    // Runs one section and advances the progress; the false of a cancel is passed up at once,
    // before the denominators and totals are worked out.
    const auto secao = [&](const TSecao& x) {
        executaSecao(QueryAux, c, x);
        return Progresso.Avanca();
    };
    // The sections do not read each other's lines, so their order does not affect the values; what
    // matters is that they all precede the denominators.
    if (!secao(financeiro(c, false))) return false;
    if (!secao(financeiro(c, true))) return false;
    if (!secao(compraReprodutores(c, false))) return false;
    if (!secao(compraReprodutores(c, true))) return false;
    if (!secao(compraLotes(c))) return false;
    if (!secao(vendaReprodutores(c))) return false;
    if (!secao(vendaLotes(c, fases))) return false;
    // Called apart from secao because the feed line is not described by a TSecao.
    racao(QueryAux, c, Agrupamento, fases);
    if (!Progresso.Avanca()) return false;
    if (!secao(vacinas(c, fases))) return false;
    if (!secao(materiais(c, fases))) return false;
    if (!secao(depreciacao(c))) return false;

    // the denominators of each line's share: sums of per-kilogram values
    abre(QueryAux, {QStringLiteral("SELECT SUM(IIF(flTipo='E',ValorKgVendido,0)) AS ValorTotalVenda,"),
                                       QStringLiteral("SUM(IIF(flTipo IN ('S','F'),ValorKgVendido,0)) AS ValorTotalCompra"),
                                       QStringLiteral("FROM ") + tabela()});
    ValorTotalVenda = QueryAux.FieldByName(QStringLiteral("ValorTotalVenda")).AsFloat();
    ValorTotalCompra = QueryAux.FieldByName(QStringLiteral("ValorTotalCompra")).AsFloat();
    QueryAux.Close();
    if (!Progresso.Avanca()) return false;

    // The totals come after the denominators have been read: the variable and fixed totals carry
    // flTipo S and F and would double ValorTotalCompra.
    totais(QueryAux, c);
    return Progresso.Avanca();
}

void TmrSQLCustoProducao::RetornaDemonstrativoCustoProducao(TvdQuery& Query, TvdQuery&, const QDate& DataInicial, const QDate& DataFinal,
                                                            QChar Detalhe, QChar Agrupamento, bool ApenasLeitoes, bool PorKg,
                                                            double ValorTotalVenda, double ValorTotalCompra, double PesoTotalVenda) {
    // The totals are written into the SQL as literals, so they must come from the same fill of the
    // work table that is being read.
    const QString W = real(PesoTotalVenda), V = real(ValorTotalVenda), C = real(ValorTotalCompra);
    const QString cc = s().GetSQLConcat();
    // the print marks as VARCHAR: a bare literal comes back padded to the column's bytes
    const auto marca = [](const QString& x) { return TmrCustomSQL::ComoTexto(x, 1); };
    QStringList l{QStringLiteral("SELECT Grupo, flTipo,"), QStringLiteral("cdGrupoConta, nmGrupoConta,")};
    // cdGrupoConta 0 is what totais writes, so it identifies the total lines: the summary prints
    // only those in bold, while the detailed form suppresses their detail and that of the
    // depreciation group 9999.
    if (Detalhe == QLatin1Char('R'))
        l << marca(QStringLiteral("'N'")) + QStringLiteral(" as flImprimeDetalhe, ")
          << marca(QStringLiteral("IIF(cdGrupoConta=0, 'S', 'N')")) + QStringLiteral(" as flImprimeNegrito, ");
    else
        l << marca(QStringLiteral("IIF((cdGrupoConta = 0) or (cdGrupoConta = 9999), 'N', 'S')")) + QStringLiteral(" as flImprimeDetalhe, ")
          << marca(QStringLiteral("'S'")) + QStringLiteral(" as flImprimeNegrito, ");
    // Colour marks RECEITA TOTAL, CUSTO TOTAL and RESULTADO; the variable and fixed totals have
    // flTipo S and F and stay uncoloured.
    l << marca(QStringLiteral("IIF(flTipo = 'X', 'S', 'N')")) + QStringLiteral(" as flImprimeColorido,") << W + QStringLiteral(" AS PesoTotalVenda,")
      << V + QStringLiteral(" AS ValorTotalVenda,") << C + QStringLiteral(" AS ValorTotalCompra,")
      << QStringLiteral("cdConta, nmConta, '        '") + cc + QStringLiteral("nmConta AS Conta,")
      << QStringLiteral("IIF(cdGrupoConta = 0, nmGrupoConta, '    '") + cc + QStringLiteral("nmGrupoConta) AS nmGrupoContaNOVO,");

    // The divisor of ValorConta. It stays empty unless values per kilogram are asked for with one
    // of the letters F, M, T or S; for another letter ValorConta is the plain sum and only
    // ValorKgConta is per kilogram.
    QString d;
    const QString dPeso = QStringLiteral("/IIF(") + W + QStringLiteral(">0,") + W + QStringLiteral(",1)");
    const QString ano = QString::number(DataFinal.year()) + QStringLiteral(" AS Ano,");
    if (Agrupamento == QLatin1Char('F')) {
        if (PorKg) d = dPeso;
        // flRateado is 1 for lines whose accounts have no rates, so the asterisk warns that their
        // value is missing from the phase columns.
        l << QStringLiteral("IIF(MAX(flRateado)>0,") + marca(QStringLiteral("'*'")) + QLatin1Char(',') + marca(QStringLiteral("''")) +
                 QStringLiteral(") AS FlagSemRateio,");
        for (const char* f : kFases) l << QStringLiteral("SUM(") + QLatin1String(f) + QLatin1Char(')') + d + QStringLiteral(" AS ") + QLatin1String(f) + QLatin1Char(',');
        l << QStringLiteral("0 AS flRateado,");
    } else if (Agrupamento == QLatin1Char('M')) {
        // Each month is divided by the weight sold in that month, while ValorConta uses the weight
        // of the whole period, so the months per kilogram do not add up to it.
        for (int m = 1; m <= 12; ++m)
            l << QStringLiteral("SUM(") + mes(m) + QLatin1Char(')') +
                     (PorKg ? QStringLiteral("/") + naoNulo(pesoMes(m, DataInicial, DataFinal, ApenasLeitoes)) : QString()) + QStringLiteral(" AS ") +
                     mes(m) + QLatin1Char(',');
        l << ano;
        if (PorKg) d = dPeso;
    } else if (Agrupamento == QLatin1Char('T') || Agrupamento == QLatin1Char('S')) {
        const int meses = Agrupamento == QLatin1Char('T') ? 3 : 6;
        const QString nome = Agrupamento == QLatin1Char('T') ? QStringLiteral("vlTri%1") : QStringLiteral("vlSem%1");
        // b is the number of months before the block and n its number. For quarters b runs 0, 3,
        // 6, 9, and b = 3 adds vlMes04 to vlMes06 into vlTri02; for half-years b = 6 adds vlMes07
        // to vlMes12 into vlSem02.
        for (int b = 0, n = 1; b < 12; b += meses, ++n) {
            QStringList soma, divisor;
            for (int k = 1; k <= meses; ++k) {
                soma << QStringLiteral("SUM(") + mes(b + k) + QLatin1Char(')');
                divisor << naoNulo(pesoMes(b + k, DataInicial, DataFinal, ApenasLeitoes));
            }
            // The block's months are summed first and then divided by the sum of their weights,
            // which is not the same as adding the monthly values per kilogram.
            l << QStringLiteral("(") + soma.join(QStringLiteral(" + ")) + QLatin1Char(')') +
                     (PorKg ? QStringLiteral("/(") + divisor.join(QStringLiteral(" + ")) + QLatin1Char(')') : QString()) + QStringLiteral(" AS ") +
                     nome.arg(n, 2, 10, QLatin1Char('0')) + QLatin1Char(',');
        }
        l << ano;
        if (PorKg) d = dPeso;
    }
    // The percentage compares a line per kilogram with its side's total: 0.50 against costs of
    // 2.00 gives 25. The variable and fixed totals keep flTipo S and F, so they too show their
    // share of the costs; RECEITA TOTAL and CUSTO TOTAL get 100 and RESULTADO 0. Sorting by Grupo
    // puts income first, then costs, then the result.
    l << QStringLiteral("SUM(Valor)") + d + QStringLiteral(" AS ValorConta,") << QStringLiteral("SUM(Peso) AS PesoConta,")
      << QStringLiteral("SUM(ValorKgVendido) AS ValorKgConta,")
      << QStringLiteral("IIF(flTipo = 'X', IIF(Grupo = 'X', 0, 100),") +
             QStringLiteral(" SUM(ValorKgVendido)/IIF(flTipo = 'E', IIF(") + V + QStringLiteral(">0,") + V + QStringLiteral(",1), IIF(") + C +
             QStringLiteral(">0,") + C + QStringLiteral(",1))*100) AS PercentualConta")
      << QStringLiteral("FROM ") + tabela() << QStringLiteral("GROUP BY Grupo, flTipo, Ordem, cdGrupoConta, nmGrupoConta, cdConta, nmConta")
      << QStringLiteral("ORDER BY Grupo, IIF(flTipo='E',1,IIF(flTipo='S',2,3)), Ordem, nmGrupoConta") << QStringLiteral(", cdConta, nmConta");
    abre(Query, l);
}

void TmrSQLCustoProducao::RetornaVendaAnimaisPeriodo(TvdQuery& Query, const QDate& DataInicial, const QDate& DataFinal) {
    // The COALESCE keeps a NULL second quantity from turning the whole row's count into NULL. The
    // expression has no outer brackets, so it must be bracketed wherever it is multiplied, as in
    // the age below.
    const QString Q = QStringLiteral("ABS(qtAnimais)+") + s().GetSQLCoalesce(QStringLiteral("ABS(qtAnimaisPosAbate)"), QStringLiteral("0"));
    // sales without animals have no mean age
    abre(Query, {QStringLiteral("SELECT sum(") + Q + QStringLiteral(") as AnimaisVendidos, "), QStringLiteral("sum(Peso) as PesoVenda, "),
                                    QStringLiteral("CAST(sum((dtMovimentacao - dtNascimento)*(") + Q +
                                        QStringLiteral(")) AS DOUBLE PRECISION)/NULLIF(sum(") + Q + QStringLiteral("),0) as IdadeMediaVenda "),
                                    QStringLiteral("FROM emrMovAnimais "), QStringLiteral("WHERE ") + FiltroEmpresa(),
                                    QStringLiteral("AND flTipo = 'V' AND flTipoVenda IN ('N','L','O')"),
                                    QStringLiteral("and dtMovimentacao >= ") + data(DataInicial), QStringLiteral("and dtMovimentacao <= ") + data(DataFinal)});
}

double TmrSQLCustoProducao::RetornaCustoEquipamentoCiclo(TvdQuery& Query, const QString& TaxaJuros, const QString& DiasCiclo, const QString& Tipo) {
    const double taxa = s().getFormatedFloatStr(TaxaJuros).toDouble();
    const double dias = s().getFormatedFloatStr(DiasCiclo).toDouble();
    if (dias <= 0) return 0;
    // as doubles: the database divides exact numbers by truncating to their scale
    const QString i = QStringLiteral("CAST(") + real(taxa) + QStringLiteral(" AS DOUBLE PRECISION)");
    const QString d = QStringLiteral("CAST(") + real(dias) + QStringLiteral(" AS DOUBLE PRECISION)");
    QStringList l;
    // With interest, each installation is spread as equal instalments over n = VidaUtil*365/days
    // cycles. The rate is a fraction per cycle: 1000 at 0.1 over 2 cycles gives 1000/(10*(1 -
    // 1/1.21)), about 576.19. The formula divides by the rate, so 0 needs the other branch.
    if (taxa > 0) {
        const QString n = QStringLiteral("(VidaUtil*365/") + d + QLatin1Char(')');
        // Firebird has no ^ operator for powers and needs the POWER function.
        const QString potencia = s().TipoBanco() == TvdDBType::vddbtypeFirebird
                                     ? QStringLiteral("POWER((1/(1+") + i + QStringLiteral(")), ") + n + QLatin1Char(')')
                                     : QStringLiteral("(1/(1+") + i + QStringLiteral("))^") + n;
        l << QStringLiteral("SELECT sum( vlInstalacao / ((1/") + i + QStringLiteral(") * (1 - ") + potencia + QStringLiteral("))) AS CustoEquipPorCiclo ");
    } else {
        // Without interest the value is simply shared among the cycles: 36500 with a life of 10
        // and cycles of 150 days gives 36500/(3650/150) = 1500.
        l << QStringLiteral("SELECT sum( (vlInstalacao/ ") + QStringLiteral("(VidaUtil*365/") + d + QStringLiteral("))) AS CustoEquipPorCiclo ");
    }
    // A useful life of 0 would make the number of cycles 0 and the division fail, so those rows
    // are left out.
    l << QStringLiteral("FROM emrInstalacao") << QStringLiteral("WHERE ") + FiltroEmpresa() << QStringLiteral("AND VidaUtil > 0");
    // A blank Tipo means no restriction, and the installations of each type are added together.
    if (!Tipo.trimmed().isEmpty()) l << QStringLiteral("and flTipo = ") + s().getFormatedString(Tipo.trimmed());
    abre(Query, l);
    const double v = Query.FieldByName(QStringLiteral("CustoEquipPorCiclo")).AsFloat();
    Query.Close();
    return v;
}

namespace {
double valorMedio(TvdQuery& q, const QString& tabelaAlias, const QString& chave, const QString& extra, const QString& coluna,
                  const QDate& inicio, const QDate& fim) {
    // With no animal in the period the count is 0 and the division is by 1. coluna is both the
    // alias in the SQL and the name read back, so the two cannot drift apart.
    QStringList l{QStringLiteral("SELECT sum(-vlCompra)/iif(count(") + chave + QStringLiteral(")<>0,count(") + chave + QStringLiteral("),1) as ") + coluna,
                  QStringLiteral("FROM ") + tabelaAlias, QStringLiteral("WHERE ") + FiltroEmpresa()};
    // extra is a complete condition with its own leading "and", placed after the farm filter.
    if (!extra.isEmpty()) l << extra;
    l << QStringLiteral("AND dtEntrada >= ") + data(inicio) << QStringLiteral("AND dtEntrada <= ") + data(fim);
    abre(q, l);
    const double v = q.FieldByName(coluna).AsFloat();
    q.Close();
    return v;
}
}  // namespace

double TmrSQLCustoProducao::RetornaValorMedioMatriz(TvdQuery& Query, const QDate& DataInicial, const QDate& DataFinal) {
    // No extra condition: the average runs over the sows entered in the period.
    return valorMedio(Query, QStringLiteral("emrMatriz AS MA "), QStringLiteral("cdMatriz"), {}, QStringLiteral("vlMedioMatriz"), DataInicial, DataFinal);
}

double TmrSQLCustoProducao::RetornaValorMedioMacho(TvdQuery& Query, const QDate& DataInicial, const QDate& DataFinal) {
    // The semen filter keeps doses out of the count, which would otherwise lower the average per
    // boar.
    return valorMedio(Query, QStringLiteral("emrReprodutor AS RE "), QStringLiteral("cdReprodutor"), QStringLiteral("and flEhSemen = 'N'"),
                      QStringLiteral("vlMedioMacho"), DataInicial, DataFinal);
}

double TmrSQLCustoProducao::RetornaPartosFemeaAno(TvdQuery& Query, const QDate& DataInicial, const QDate& DataFinal, double MediaMatrizes) {
    // Both end days count, so a period of one day gives 1. DataFinal must not lie before
    // DataInicial, since the day count is a divisor.
    const QString S = real(MediaMatrizes), D = real(DataInicial.daysTo(DataFinal) + 1);
    // Farrowings per sow brought to a year: 230 farrowings of 100 sows in 365 days give
    // 365.25*2.3/365, about 2.30. The cast keeps the division from being done on integers. An
    // average of 0 sows gives 0, and coverings flagged flMaeDeLeite are not counted.
    abre(Query, {QStringLiteral("SELECT COUNT(P.cdParto) AS TotalPartos, "),
                                    QStringLiteral(" IIF(") + S + QStringLiteral(">0,") + QStringLiteral("    (365.25*( CAST(COUNT(P.cdParto) AS DOUBLE PRECISION) /") +
                                        S + QStringLiteral("))/") + D + QStringLiteral(",0) AS PartoFemeaAno "),
                                    QStringLiteral("FROM emrParto as P INNER JOIN emrCobertura as C"), QStringLiteral("ON P.cdCobertura = C.cdCobertura"),
                                    QStringLiteral("WHERE ") + farm(QStringLiteral("P")), QStringLiteral("and P.dtInicioParto >= ") + data(DataInicial),
                                    QStringLiteral("and P.dtInicioParto <= ") + data(DataFinal), QStringLiteral("and C.flMaeDeLeite = 'N'")});
    const double v = Query.FieldByName(QStringLiteral("PartoFemeaAno")).AsFloat();
    Query.Close();
    return v;
}
