// Phase performance (see mrSQLDesempenhoFase.h).
#include "data/reports/mrSQLDesempenhoFase.h"

#include "core/app/ConfiguracaoIntegradora.h"
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLDesempenhoLote.h"
#include "data/reports/mrSQLEstoquePeriodo.h"
#include "data/reports/mrSQLIndicesDesempenho.h"
#include "data/reports/mrSQLMovimentoLote.h"

namespace {

using TML = TmrSQLMovimentoLote;
TmrCustomSQL& s() { return mrSQLFirebird; }
QString data(const QDate& d) { return s().getFormatedDate(d); }
QString cc() { return s().GetSQLConcat(); }
// Removes every ampersand before quoting, so a caption such as "Lo&te" becomes 'Lote'. An
// ampersand meant as text is lost as well.
QString literal(const QString& texto) {
    QString t = texto;
    t.remove(QLatin1Char('&'));
    return TextoSQL(t);
}
QString rotulo(const QString& texto) { return literal(Traduz(texto)); }
// Turns 7 into '07', so that for 1 to 99 the order of the texts is the order of the numbers.
QString doisDigitos(const QString& x) { return QStringLiteral("LPAD(CAST(") + x + QStringLiteral(" AS VARCHAR(10)), 2, '0')"); }

// The pieces a grouping hands to the lot performance table.
struct TGrupos {
    // colunas ends in a comma because other columns follow it. In condicao a % holds the place of
    // a date expression. expressao is what the rows are grouped by and stays empty for the single
    // general group.
    QString colunas, expressao, juncao, condicao;
    // The first day to read, which can lie before the start the caller asked for.
    QDate inicio;
    // Set for weeks only; it makes the final statement order the groups by number.
    bool semanas = false;
};

// Maps the grouping code to SQL pieces: 1 gives windows of 1, 3, 6 and 12 months, 10 weeks, 11 to
// 14 month, quarter, half-year and year, 15 bands, 20 companies, and any other code one general
// group. Only code 1 moves the start of the period.
TGrupos grupos(int agrupamento, const QDate& inicio, const QDate& fim) {
    TGrupos g;
    g.inicio = inicio;
    const QString M = QStringLiteral("M.dtMovimentacao");
    // Ties the % date to the group of the movement row. For years it gives " AND year of % = year
    // of M.dtMovimentacao", so a figure looked up by date stays inside its group.
    auto mesmo = [](const QString& expressaoPercent, const QString& expressaoM) {
        return QStringLiteral(" AND ") + expressaoPercent + QStringLiteral(" = ") + expressaoM;
    };
    switch (agrupamento) {
    case 1: {
        // Each window counts the starting month itself, hence one month less than its name. With a
        // start of 1 June they begin on 1 June, 1 April, 1 January and 1 July of the year before.
        // The last one becomes the start of the whole reading.
        const QDate d1 = inicio, d3 = inicio.addMonths(-2), d6 = inicio.addMonths(-5), d12 = inicio.addMonths(-11);
        g.inicio = d12;
        // The four rows of dAux are the windows, and a movement joins each one that has begun by
        // its date. One in the latest month therefore counts in all four groups, one from four
        // months earlier only in the 6 and 12 month ones.
        g.juncao = QStringLiteral("LEFT JOIN ( SELECT Dia AS nuTrimestre, Dia AS cdGrupo, IIF((Dia=1), ") + data(d1) + QStringLiteral(", ") +
                   QStringLiteral("IIF((Dia=3), ") + data(d3) + QStringLiteral(", ") + QStringLiteral("IIF((Dia=6), ") + data(d6) + QStringLiteral(", ") +
                   data(d12) + QStringLiteral("))) as DataMax  ") + QStringLiteral("FROM EmrDias AS X ") +
                   QStringLiteral("WHERE X.Mes = 1 AND X.Dia IN (1,3,6,9) ") + QStringLiteral("GROUP BY Dia ") +
                   QStringLiteral(") as dAux on M.dtMovimentacao >= dAux.DataMax ");
        // The windows differ in their lower limit only, so the condition repeats that limit for
        // the % date, chosen by the group of the row.
        g.condicao = QStringLiteral("AND % >= IIF((dAux.cdGrupo=1), ") + data(d1) + QStringLiteral(", ") + QStringLiteral("         IIF((dAux.cdGrupo=3), ") +
                     data(d3) + QStringLiteral(", ") + QStringLiteral("         IIF((dAux.cdGrupo=6), ") + data(d6) + QStringLiteral(", ") +
                     QStringLiteral("         ") + data(d12) + QStringLiteral(")))");
        // Code 9 is the 12 month window. As text it sorts after 6, where "12" would land between 1
        // and 3.
        g.colunas = QStringLiteral("CAST(dAux.cdGrupo AS VARCHAR(30)) AS cdGrupo, IIF(dAux.cdGrupo=1, ") + rotulo(QStringLiteral("Mês")) +
                    QStringLiteral(", IIF(dAux.cdGrupo=3, ") + rotulo(QStringLiteral("3 Meses")) + QStringLiteral(", IIF(dAux.cdGrupo=6, ") +
                    rotulo(QStringLiteral("6 Meses")) + QStringLiteral(", ") + rotulo(QStringLiteral("12 Meses")) + QStringLiteral("))) AS nmGrupo,");
        g.expressao = QStringLiteral("dAux.cdGrupo");
        return g;
    }
    case 10: {
        // An empty or non-numeric flag reads as 0 and is raised to 1, so the weekday is within 1
        // to 7.
        const int inicioSemana = qBound(1, ContextoGranja.Flag(QStringLiteral("flInicioSemana")).toInt(), 7);
        // Going back seven days from the next week start puts the base at or before the first day
        // of the period, so the days counted from it do not turn negative.
        const QDate base = RetornaProximoDiaSemana(inicioSemana, inicio).addDays(-7);
        // Whole-number division makes days 0 to 6 from the base week 1 and days 7 to 13 week 2;
        // day 10 gives 10/7+1 = 2. The count runs on across a year's end.
        auto semana = [&](const QString& x) { return QStringLiteral("((DATEDIFF(DAY, ") + data(base) + QStringLiteral(", ") + x + QStringLiteral("))/7+1)"); };
        g.semanas = true;
        // The code is the running week of the period, while the name shows the calendar week and
        // its year, read from the days of the Datas table that fall in the same running week.
        g.colunas = doisDigitos(semana(M)) + QStringLiteral(" AS cdGrupo, (SELECT ") + doisDigitos(QStringLiteral("MAX(A.Semana)")) + cc() +
                    QStringLiteral("'/'") + cc() + QStringLiteral("CAST(MAX(A.AnoSemana) AS VARCHAR(4)) FROM ") + RetornaTabelaTemp(QStringLiteral("Datas")) +
                    QStringLiteral(" as A WHERE ") + semana(QStringLiteral("A.data")) + QStringLiteral(" = ") + semana(M) + QStringLiteral(") AS nmGrupo,");
        g.expressao = semana(M);
        g.condicao = mesmo(semana(QStringLiteral("%")), semana(M));
        return g;
    }
    case 11: case 12: case 13: case 14: {
        const QString ano = s().GetSQLYear(M);
        // The number of parts the year is cut into: 12 months, 4 quarters, 2 half-years or the
        // whole year.
        const int partes = agrupamento == 11 ? 12 : agrupamento == 12 ? 4 : agrupamento == 13 ? 2 : 1;
        if (partes == 1) {
            g.colunas = QStringLiteral("CAST(") + ano + QStringLiteral(" AS VARCHAR(30)) AS cdGrupo, CAST(") + ano + QStringLiteral(" AS VARCHAR(60)) AS nmGrupo,");
            g.expressao = ano;
            g.condicao = mesmo(s().GetSQLYear(QStringLiteral("%")), ano);
            return g;
        }
        const QString periodo = s().RetornaExpressaoPeriodoAno(M, partes);
        const QString texto = partes == 12 ? doisDigitos(periodo) : QStringLiteral("CAST(") + periodo + QStringLiteral(" AS VARCHAR(2))");
        // The code puts the year first so that its text order is the order of time, and the name
        // turns it round: March has a code ending in '/03' and a name beginning with '03/'. A
        // second quarter is named '2º/' and the year.
        g.colunas = ano + cc() + QStringLiteral("'/'") + cc() + texto + QStringLiteral(" AS cdGrupo, ") + texto + cc() +
                    (partes == 12 ? QStringLiteral("'/'") : QStringLiteral("'º/'")) + cc() + ano + QStringLiteral(" AS nmGrupo,");
        g.expressao = ano + QStringLiteral(", ") + periodo;
        // Both the year and the part must agree; the part alone would join March of one year with
        // March of another.
        g.condicao = mesmo(s().GetSQLYear(QStringLiteral("%")), ano) + mesmo(s().RetornaExpressaoPeriodoAno(QStringLiteral("%"), partes), periodo);
        return g;
    }
    case 15: {
        bool inteiro = false;
        // Text that is no whole number leaves inteiro false. The check comes before any band
        // expression is built, because the interval is a divisor there and the base date is the
        // origin of the count.
        const int dias = ContextoGranja.nuDiasBanda.trimmed().toInt(&inteiro);
        if (!inteiro || dias <= 0 || !ContextoGranja.daBaseBanda.isValid())
            throw EvdErro(QStringLiteral("Para agrupar por banda, informe nos dados da granja um intervalo de banda (nuDiasBanda) em dias "
                                         "inteiros maior que zero e a data base da banda."));
        auto banda = [&](const QString& x) {
            // With 21 days, a date 50 days after the base gives 50/21+1 = 3.38, so 3, coded 10003.
            // The factor 1.000 keeps the decimals: 5 days before the base gives 0.76, so 0, coded
            // 10000, where whole-number division would merge it with the first band. Adding 10000
            // keeps codes of earlier bands positive as long as they lie fewer than 10000 bands
            // back.
            return QStringLiteral("(CAST(FLOOR(1.000*(DATEDIFF(DAY, ") + data(ContextoGranja.daBaseBanda) + QStringLiteral(", ") + x +
                   QStringLiteral("))/") + QString::number(dias) + QStringLiteral("+1) AS INTEGER)+10000)");
        };
        // The code is padded to eight digits, 10003 becoming '00010003', so bands sort as text.
        // The name, group number and start date, is looked up in Datas among the days of the same
        // band.
        g.colunas = QStringLiteral("LPAD(CAST(") + banda(M) + QStringLiteral(" AS VARCHAR(10)), 8, '0') AS cdGrupo, (SELECT CAST(MAX(A.nuGrupo) AS VARCHAR(10))") +
                    cc() + QStringLiteral("' - '") + cc() + s().GetSQLDataCalendario(QStringLiteral("MAX(A.DataInicioGrupo)"), ContextoGranja.TipoCalendario()) +
                    QStringLiteral(" FROM ") + RetornaTabelaTemp(QStringLiteral("Datas")) + QStringLiteral(" as A   WHERE ") + banda(QStringLiteral("A.data")) +
                    QStringLiteral(" = ") + banda(M) + QStringLiteral(") AS nmGrupo,");
        g.expressao = banda(M);
        g.condicao = mesmo(banda(QStringLiteral("%")), banda(M));
        return g;
    }
    case 20:
        // No join is added here, so the statement that receives these pieces must itself supply
        // the alias GR.
        g.colunas = QStringLiteral("CAST(GR.cdEmpresa AS VARCHAR(30)) AS cdGrupo, GR.nmEmpresa AS nmGrupo,");
        g.expressao = QStringLiteral(" GR.cdEmpresa, GR.nmEmpresa");
        return g;
    default:
        // The code stays 'GERAL' in every language; only the name is translated.
        g.colunas = QStringLiteral("'GERAL' AS cdGrupo, ") + rotulo(QStringLiteral("GERAL")) + QStringLiteral(" AS nmGrupo,");
        return g;
    }
}

// The per-sow-per-year columns over the farm indices joined as Rep.
QStringList colunasPorMatriz(double estoqueMatrizes, const QDate& inicio, const QDate& fim) {
    const QString P = QString::number(ContextoGranja.UltimaFaseLote());
    const bool pollenta = EhIntegradora(Integradoras::Pollenta);
    // Both the first and the last day count, so 1 to 31 March is 31 days.
    const QString dias = QString::number(inicio.daysTo(fim) + 1);
    const QString M = s().getFormatedFloat(estoqueMatrizes);
    auto porMatriz = [&](const QString& coluna) {
        // Heads per sow brought to a year: 500 heads from 100 sows in 73 days give
        // 365*(500/100)/73 = 25. A stock of no sows gives 0.
        if (pollenta)
            return QStringLiteral("IIF(") + M + QStringLiteral(">0, (365*(") + s().GetSQLFloat(coluna) + QStringLiteral("/") + M + QStringLiteral("))/") + dias +
                   QStringLiteral(", 0)");
        // Here the yearly weaned per sow is scaled by the share of the weaned that reached this
        // count: 900 of 1000 weaned at 28 a year give 25.2. Without weaned animals it is 0, which
        // also avoids the division. The sow stock passed in plays no part.
        return QStringLiteral("IIF(Rep.nuTotalDesmamados > 0, (") + s().GetSQLFloat(coluna) +
               QStringLiteral(" / Rep.nuTotalDesmamados) * Rep.DesmamadosFemeaAno, 0)");
    };
    const QString L = porMatriz(QStringLiteral("TotalSaidas"));
    // In the second case the sold figure is not scaled by porMatriz but taken from an expression
    // of the shared SQL class.
    const QString V = pollenta ? porMatriz(QStringLiteral("SaiVendaNormal")) : s().RetornaExpressaoDesmamadosFemeaAno();
    // The columns for sold animals are filled only in the last lot phase P; in other phases the
    // labels are empty and the values NULL. The weight columns multiply exit weight by heads per
    // sow: 110 kg by 25 heads is 2750 kg. The last column carries no comma because FROM follows
    // it.
    return {QStringLiteral("IIF(AD.cdFase = 6,") + literal(TraduzSemAtalho(ContextoGranja.TermoTerminado()) + QStringLiteral("/fêmea/ano")) + QStringLiteral(",") +
                rotulo(QStringLiteral("Leitões/fêmea/ano")) + QStringLiteral(") AS lbLeitoesFemeaAno,"),
            QStringLiteral("IIF(AD.cdFase = ") + P + QStringLiteral(",") + rotulo(QStringLiteral("Vendidos/fêmea/ano")) + QStringLiteral(",'') AS lbVendidosFemeaAno,"),
            rotulo(QStringLiteral("Kg/produz/fêmea/ano")) + QStringLiteral(" AS lbKGLeitoesFemeaAno,"),
            QStringLiteral("IIF(AD.cdFase = ") + P + QStringLiteral(",") + rotulo(QStringLiteral("Kg/vendidos/fêmea/ano")) + QStringLiteral(",'') AS lbKGVendidosFemeaAno,"),
            QStringLiteral("'5'") + cc() + QStringLiteral("IIF(AD.cdFase = 6,' ','       ') AS NumLegenda,"),
            L + QStringLiteral(" AS LeitoesFemeaAno,"),
            QStringLiteral("IIF(AD.cdFase = ") + P + QStringLiteral(",") + V + QStringLiteral(", null) AS VendidosFemeaAno,"),
            QStringLiteral("(PesoSaida*(") + L + QStringLiteral(")) AS KGLeitoesFemeaAno,"),
            QStringLiteral("IIF(AD.cdFase = ") + P + QStringLiteral(",") + QStringLiteral("(PesoSaidaVenda*(") + V + QStringLiteral(")), NULL) AS KGVendidosFemeaAno")};
}

}  // namespace

// Runs the lot performance once for each phase wanted, gathers the rows in DesempenhoFase and
// opens the final statement over them. Query serves the preparing steps and is left open with the
// result; QueryAux is used only when the per-sow columns need the farm indices.
void TmrSQLDesempenhoFase::GeraDesempenhoFase(TvdQuery& Query, TvdQuery& QueryAux, const QString& Fases, const QDate& DataInicial,
                                              const QDate& DataFinal, bool IncluiHospital, double EstoqueMedioMatrizes, int Agrupamento,
                                              bool PreencheEstoque) {
    // Comes before the lot runs because the names of week and band groups are read from the Datas
    // table.
    s().PreparaDatas(Query, DataInicial, DataFinal);
    const TGrupos g = grupos(Agrupamento, DataInicial, DataFinal);
    const QString fases = Fases.trimmed();
    // Built from g.inicio, not from DataInicial, so under grouping 1 it reaches back eleven
    // months. With PreencheEstoque false this step is skipped and stock prepared earlier stays as
    // it is.
    if (PreencheEstoque) TmrSQLEstoquePeriodo::GeraEstoqueLeitaoFase(Query, {}, g.inicio, DataFinal);
    // Cleared once, ahead of the runs: clearing inside `gera` would leave the rows of the last
    // phase alone.
    s().LimpaTabelaTemp(QStringLiteral("DesempenhoFase"));
    // Each run gets the same grouping pieces and the same period; only phase, situation and the
    // hospital switch vary.
    auto gera = [&](const QString& fase, const QString& situacao, bool hospital) {
        TArgumentosDesempenhoLote a;
        a.Fases = fase;
        a.Situacao = situacao;
        a.Tipo = 1;
        a.IncluiHospital = hospital;
        a.DataInicial = g.inicio;
        a.DataFinal = DataFinal;
        a.Agrupamento = QString::number(Agrupamento);
        a.ColunasExtras = g.colunas;
        a.JuncaoExtra = g.juncao;
        a.ExpressaoGrupo = g.expressao;
        a.CondicaoData = g.condicao;
        TmrSQLDesempenhoLote::GeraDesempenhoLote(Query, a);
    };
    // The hospital phase is run only when asked for by itself and flHospital is 'U'. With another
    // setting nothing is generated and the statement opens on the cleared table.
    if (fases == QLatin1String("9")) {
        if (ContextoGranja.flHospital.trimmed() == QLatin1String("U")) gera(QStringLiteral("9"), QStringLiteral("A"), true);
    } else {
        // The digit is looked for anywhere in the text, so "3,5" runs phases 3 and 5 and an empty
        // text runs all four. A 9 inside a longer list is passed over.
        for (const QChar f : {QLatin1Char('3'), QLatin1Char('4'), QLatin1Char('5'), QLatin1Char('6')})
            if (fases.isEmpty() || fases.contains(f)) gera(QString(f), QStringLiteral("L"), IncluiHospital);
    }

    // The farm indices joined below are one figure per company for the whole period, so they fit
    // only the ungrouped report of a farm with reproduction.
    const bool porMatriz = ContextoGranja.flReproducao.trimmed() == QLatin1String("S") && Agrupamento == 0;
    // A negative opening balance counts as 0 in both columns: SaldoI -5 with a period balance of
    // 20 shows 0 and 20, not -5 and 15.
    QStringList l{QStringLiteral("SELECT "), QStringLiteral("AD.*,"), QStringLiteral("IIF(AD.SaldoI>0,AD.SaldoI,0) AS SaldoInicial,"),
                  QStringLiteral("IIF(AD.SaldoI>0,AD.SaldoI,0)+AD.Saldo AS SaldoFinal,")};
    if (porMatriz) {
        l << colunasPorMatriz(EstoqueMedioMatrizes, g.inicio, DataFinal);
    } else {
        // The same nine names as in colunasPorMatriz, so whoever reads the result finds the same
        // columns in both cases. A column added there has to be added here too.
        QStringList nulos;
        for (const char* c : {"lbLeitoesFemeaAno", "lbVendidosFemeaAno", "lbKGLeitoesFemeaAno", "lbKGVendidosFemeaAno", "NumLegenda", "LeitoesFemeaAno",
                              "VendidosFemeaAno", "KGLeitoesFemeaAno", "KGVendidosFemeaAno"})
            nulos << QStringLiteral("NULL AS ") + QLatin1String(c);
        l << nulos.join(QStringLiteral(",\n"));
    }
    l << QStringLiteral("FROM ") + RetornaTabelaTemp(QStringLiteral("DesempenhoFase")) + QStringLiteral(" AS AD");
    if (porMatriz) {
        // The index tables are prepared before the statement that uses them is asked for. It
        // arrives in `rep` as text and becomes the derived table Rep, whose columns the per-sow
        // expressions name.
        TmrSQLIndicesDesempenho::PreparaTabelasIndices(QueryAux, data(g.inicio), data(DataFinal), false);
        QStringList rep;
        TmrSQLIndicesDesempenho::RetornaIndicesEmpresas(QueryAux, rep, g.inicio, DataFinal);
        // In a consolidated farm the index rows carry the company code plus 100, so 103 there
        // meets 3 in the work table. The LEFT JOIN keeps phases of a company without indices.
        l << QStringLiteral("LEFT JOIN ") + rep.join(QLatin1Char('\n')) +
                 (ContextoGranja.Consolidado() ? QStringLiteral(" AS Rep ON (Rep.cdEmpresa- 100) = AD.CdEmpresa")
                                               : QStringLiteral(" AS Rep ON Rep.cdEmpresa = AD.CdEmpresa"));
    }
    // Week codes are compared as numbers, other codes as text, which is why the other groupings
    // pad their codes or put the year first.
    l << (g.semanas ? QStringLiteral("ORDER BY AD.cdFase, CAST(AD.cdGrupo AS INTEGER)") : QStringLiteral("ORDER BY AD.cdFase, AD.cdGrupo"));
    Query.Close();
    Query.SQL() = l;
    Query.Open();
}

// Builds one row for a lot, or for one phase of it when Fase is given. Every movement column comes
// with a label column beside it, so the reader prints Entrada1 under nmEntrada1 without knowing
// what it holds. A lot with no movement in the period gives no row, even if it had animals before.
void TmrSQLDesempenhoFase::RetornaEntradasSaidasFase(TvdQuery& Query, const QString& Lote, const QDate& DataInicial, const QDate& DataFinal,
                                                     const QString& Fase) {
    const QString lote = TmrCustomSQL::CodigoSQL(Lote);
    const QString fase = Fase.trimmed().isEmpty() ? QString() : TmrCustomSQL::CodigoSQL(Fase);
    const qint64 empresa = vdAplicacao.GetEmpresa().toLongLong();
    // The hospital lot has a fixed code derived from the company: for company 3 it is 5 - 18 =
    // -13.
    const bool hospital = lote.toLongLong() == 5 - 6 * empresa;
    const bool porFase = ContextoGranja.flHospital.trimmed() == QLatin1String("V");
    const QString farm = FiltroEmpresa();
    // Called with SaiVendaNormal and Saida1 it gives the value as Saida1 and its translated label
    // as nmSaida1, ending in a comma for the next pair.
    auto col = [](const QString& expressao, const QString& alias, const QString& texto) {
        return expressao + QStringLiteral(" AS ") + alias + QStringLiteral(", ") + TmrCustomSQL::ComoTexto(rotulo(texto), 60) +
               QStringLiteral(" AS nm") + alias + QStringLiteral(",");
    };
    QStringList l{QStringLiteral("SELECT tbl1.*, ")};
    if (!hospital) {
        l << col(QStringLiteral("EntTransfFase"), QStringLiteral("Entrada1"), QStringLiteral("Transf. Fase"));
    } else {
        // Animals reach the hospital lot from other lots, so that comes first; transfers between
        // phases are added only when the hospital is kept by phase.
        l << col(QStringLiteral("EntTransfLote"), QStringLiteral("Entrada1"), QStringLiteral("Transf. Lote"));
        if (porFase) l << col(QStringLiteral("EntTransfFase"), QStringLiteral("Entrada2"), QStringLiteral("Transf. Fase"));
    }
    l << col(QStringLiteral("SaiVendaNormal"), QStringLiteral("Saida1"), QStringLiteral("Venda Normal"))
      << col(QStringLiteral("SaiVendaDesclassificado"), QStringLiteral("Saida2"), QStringLiteral("Venda Desc."))
      << col(QStringLiteral("(SaiOutrasSaidas)"), QStringLiteral("Saida3"), QStringLiteral("Outras saídas"));
    // Saida4 is a text, not a number: 12 deaths with 3 made use of read '12 / 3', and without any
    // just '12'. The label below changes on the same test.
    const QString mortes = QStringLiteral("CAST(SaiMorte AS VARCHAR(20)) ") + cc() + QStringLiteral(" IIF(SaiMorteAproveitavel > 0, ' / ' ") + cc() +
                           QStringLiteral(" CAST(SaiMorteAproveitavel AS VARCHAR(5)), '')");
    l << mortes + QStringLiteral(" AS Saida4, IIF(SaiMorteAproveitavel > 0, ") +
             TmrCustomSQL::ComoTexto(literal(Traduz(QStringLiteral("Morte")) + QStringLiteral(" / ") + Traduz(QStringLiteral("Aproveitamento"))), 60) +
             QStringLiteral(", ") + TmrCustomSQL::ComoTexto(rotulo(QStringLiteral("Morte")), 60) + QStringLiteral(") AS nmSaida4,");
    if (hospital) {
        l << col(QStringLiteral("SaiTransfLote"), QStringLiteral("Saida5"), QStringLiteral("Transf. Lote"));
        if (porFase && !fase.isEmpty()) {
            const QString P = QString::number(ContextoGranja.UltimaFaseLote());
            l << QStringLiteral("IIF(tbl1.cdFase=") + P + QStringLiteral(",NULL,SaiTransfFase) AS Saida6, IIF(tbl1.cdFase=") + P +
                     QStringLiteral(",NULL,") + TmrCustomSQL::ComoTexto(rotulo(QStringLiteral("Transf. Fase")), 60) + QStringLiteral(") AS nmSaida6,");
        } else if (porFase) {
            // one row for the whole lot has no phase to compare with the last one
            l << col(QStringLiteral("SaiTransfFase"), QStringLiteral("Saida6"), QStringLiteral("Transf. Fase"));
        }
    }
    // The mortality expression has to end in its own comma, as the next column is joined straight
    // to it. The day count needs both ages above 0 and is NULL otherwise.
    l << TML::RetornaExpressaoPercMortalidade() + QStringLiteral("IIF(SaldoI>0,SaldoI,0) AS SaldoInicial,")
      << QStringLiteral("IIF(SaldoI>0,SaldoI,0)+tbl1.Saldo AS SaldoFinal,")
      << QStringLiteral("(IIF(IdadeSaida > 0 AND IdadeEntrada > 0,IdadeSaida-IdadeEntrada,NULL)) AS DiasFase") << QStringLiteral("FROM (");
    // qtAnimais is signed, entries above 0 and exits below, so the plain sum is the change over
    // the period: 20 in and 30 out give -10. On an opening balance of 100 the final one is 90.
    l << (fase.isEmpty() ? QStringLiteral("SELECT M.cdLote, SUM(qtAnimais) as Saldo,") : QStringLiteral("SELECT M.cdFase, SUM(qtAnimais) as Saldo,"));
    l << TML::RetornaExpressaoEntradas(false, true, false) + TML::RetornaExpressaoDadosEntrada(true, false, fase, false) +
             TML::RetornaExpressaoSaidas(false, true, false, true) + TML::RetornaExpressaoDadosSaida(false);
    // The balance before the first day, over the same lot and, when one is given, the same phase.
    // Without earlier movements the sum is NULL, and the test SaldoI>0 in the outer query turns
    // that into 0.
    l << QStringLiteral("(SELECT SUM(M2.qtAnimais) FROM emrMovAnimais AS M2") << QStringLiteral("    WHERE M2.") + farm;
    if (!fase.isEmpty()) l << QStringLiteral("    AND M2.cdFase = M.cdFase");
    // Strictly before the first day here and from that day on in the main filter, so no movement
    // counts twice. Feed is summed without its sign over the same days, both ends included, and is
    // 0 when there is none.
    l << QStringLiteral("    AND M2.cdLote  = ") + lote << QStringLiteral("    AND M2.dtMovimentacao < ") + data(DataInicial) + QStringLiteral(")")
      << QStringLiteral("    AS SaldoI, ") << QStringLiteral("(SELECT IIF(SUM(ABS(R.qtRacao))>0,SUM(ABS(R.qtRacao)),0)")
      << QStringLiteral("    FROM efabLancamentoRacao AS R") << QStringLiteral("    WHERE R.") + farm;
    if (!fase.isEmpty()) l << QStringLiteral("    AND R.cdFase = M.cdFase");
    l << QStringLiteral("    AND R.dtLancamento >=") + data(DataInicial) << QStringLiteral("    AND R.dtLancamento <=") + data(DataFinal)
      << QStringLiteral("    AND R.cdLote = ") + lote << QStringLiteral(") AS TotalRacao");
    l << QStringLiteral("FROM (emrMovAnimais AS M") << QStringLiteral("LEFT JOIN emrFase AS F ON M.cdFase = F.cdFase)") << QStringLiteral("WHERE M.") + farm;
    // The phase filter and the grouping must change together: with no phase the rows are grouped
    // by lot, and cdFase does not exist in tbl1.
    if (!fase.isEmpty()) l << QStringLiteral("AND M.cdFase = ") + fase;
    l << QStringLiteral("AND M.cdLote = ") + lote << QStringLiteral("AND M.dtMovimentacao >= ") + data(DataInicial)
      << QStringLiteral("AND M.dtMovimentacao <= ") + data(DataFinal)
      << (fase.isEmpty() ? QStringLiteral("GROUP BY M.cdLote") : QStringLiteral("GROUP BY M.cdFase")) << QStringLiteral(") as tbl1");
    Query.Close();
    Query.SQL() = l;
    Query.Open();
}

// Opens one row per lot and phase, with the phase's own figures and those accumulated from phase 3
// up to it. An empty Lote takes every lot of the farm, an empty Fase every phase above 2. The
// statement has three levels because a column alias cannot be used beside its own definition: the
// innermost sums movements, tbl1 derives rates and dates from them, tbl2 adds labels and the
// projected weight.
void TmrSQLDesempenhoFase::RetornaDesempenhoFaseAcumulado(TvdQuery& Query, const QString& Lote, const QString& Fase, const QString& IdadeMetaPC,
                                                          const QString& IdadeMetaC, const QString& IdadeMetaRC, const QString& IdadeMetaT) {
    const QString lote = Lote.trimmed().isEmpty() ? QString() : TmrCustomSQL::CodigoSQL(Lote);
    const QString fase = Fase.trimmed().isEmpty() ? QString() : TmrCustomSQL::CodigoSQL(Fase);
    // An empty goal age becomes NULL, and so do the labels and the expected exit date built from
    // it.
    auto idade = [](const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral("NULL") : TmrCustomSQL::CodigoSQL(t); };
    const QString farm = FiltroEmpresa();
    // Shared by the accumulated sub-queries: for a row of phase 5 they take the lot's movements of
    // phases 3, 4 and 5.
    const QString ate = QStringLiteral(" AND M2.cdEmpresa = M.cdEmpresa AND M2.cdLote = M.cdLote AND M2.cdFase > 2 AND M2.cdFase <= M.cdFase");
    const QString fechado = literal(Traduz(QStringLiteral("Fechado"), QStringLiteral("LOTEFECHADO")));
    const QString aberto = literal(Traduz(QStringLiteral("Aberto"), QStringLiteral("LOTEABERTO")));
    QString rotuloPeso = Traduz(QStringLiteral("Peso aos "));
    // Accumulated conversion is feed over weight gained: 24000 kg over 11000 - 1000 is 2.4, and 0
    // without a gain. Mortality is 15 of 480 = 3.125 percent; the decimals in 100.00000 keep the
    // division from being cut to 3. Daily gain is exit weight less the mean birth weight, over the
    // exit age: (101.4 - 1.4)/160 = 0.625. An age not above 0 counts as one day.
    QStringList l{QStringLiteral("SELECT tbl2.*,"),
                  literal(rotuloPeso) + cc() + QStringLiteral("CAST(IdadeMeta AS VARCHAR(10))") + cc() + literal(Traduz(QStringLiteral(" dias (pela entr.)"))) +
                      QStringLiteral(" AS nmCampoPesoAosXDias_PE,"),
                  literal(rotuloPeso) + cc() + QStringLiteral("CAST(IdadeMeta AS VARCHAR(10))") + cc() + literal(Traduz(QStringLiteral(" dias (pela saída)"))) +
                      QStringLiteral(" AS nmCampoPesoAosXDias_PS,"),
                  TmrSQLDesempenhoLote::RetornaExpressaoPesoProjetado({}),
                  QStringLiteral("FROM ("),
                  QStringLiteral("SELECT tbl1.*,"),
                  QStringLiteral("IIF((PesoSaidaAcumulado-PesoEntradaAcumulado)>0, TotalRacaoAcumulada/(PesoSaidaAcumulado-PesoEntradaAcumulado),0) AS ConvAlimentarAcumulada,"),
                  QStringLiteral("IIF(EntradaAcumulada>0,100.00000*SaiMorteAcumulada/EntradaAcumulada,0) AS PercMortalidadeAcumulada,"),
                  QStringLiteral("IIF((PesoSaida-(tbl1.PesoTotalNasc/tbl1.Leitoes))>0,(PesoSaida-(tbl1.PesoTotalNasc/tbl1.Leitoes))/IIF(IdadeSaida>0,IdadeSaida,1),0) AS GPDAcumulado,")};
    l << TML::RetornaColunasEntradas(false, QStringLiteral("tbl1.cdFase")) + TML::RetornaColunasSaidas(false, QStringLiteral("tbl1.cdFase")) +
             TML::RetornaExpressaoPercMortalidade() + TML::RetornaExpressaoGPD();
    l << TmrSQLDesempenhoLote::RetornaExpressaoDiasFase({}, QStringLiteral("DataMediaNasc"), {}, false) + QStringLiteral(" AS DiasFase,");
    l << TML::RetornaExpressaoConversao(false, false) + QStringLiteral("  AS ConvAlimentar,");
    // Birth date plus goal age, first as a date that can be compared or sorted, then as text for
    // printing.
    l << QStringLiteral("DataNascimento + IdadeMeta AS PrevisaoSaidaAux,");
    l << s().GetSQLFormatDate(QStringLiteral("DataNascimento + IdadeMeta"), QStringLiteral("dd/mm/yyyy")) + QStringLiteral(" AS PrevisaoSaida,");
    l << s().RetornaExpressaoDataMediaNascimento() + QStringLiteral(" AS IdadeAtual");
    l << QStringLiteral("FROM (");
    // Only 'F' counts as closed; any other situation, NULL included, is shown as open.
    l << QStringLiteral("SELECT L.nmLote, L.Obs, L.nmLote ") + cc() + QStringLiteral(" IIF(L.Obs IS NOT NULL, ' - ' ") + cc() + QStringLiteral(" L.Obs, '') AS Lote,")
      << QStringLiteral("IIF(L.flSituacao = 'F',") + fechado + QStringLiteral(",") + aberto + QStringLiteral(") AS Situacao,L.flSituacao, L.flSituacao2,")
      << QStringLiteral("F.nmFase AS nmFase, M.cdFase AS cdFase, sum(X.Leitoes) as Leitoes, ");
    l << TML::RetornaExpressaoEntradas(true, true, false) + TML::RetornaExpressaoDadosEntrada(false, false, {}, true) +
             TML::RetornaExpressaoSaidas(true, true, false, true) + TML::RetornaExpressaoDadosSaida(false) +
             TML::RetornaExpressaoTipificacao(QStringLiteral("M.cdFase"));
    // Feed is selected as it stands, not summed, since it is already one figure per lot and phase
    // and a sum would repeat it for each movement. The goal age follows the phase: 3, 4 and 5 have
    // their own, any other takes IdadeMetaT. SaldoFase covers the row's phase, Saldo all the lot's
    // phases above 2. Movements of type 'F' are left out of the accumulated entries but not out of
    // the two weight sums.
    l << QStringLiteral("R1.Racao AS TotalRacao,") << QStringLiteral("SUM(M.qtAnimais) AS SaldoFase,")
      << QStringLiteral("CAST(IIF(M.cdFase=3,") + idade(IdadeMetaPC) + QStringLiteral(",IIF(M.cdFase=4,") + idade(IdadeMetaC) + QStringLiteral(", ") +
             QStringLiteral("    IIF(M.cdFase=5,") + idade(IdadeMetaRC) + QStringLiteral(",") + idade(IdadeMetaT) + QStringLiteral("))) AS INTEGER) AS IdadeMeta,")
      << QStringLiteral("(SELECT SUM(M2.qtAnimais) FROM emrMovAnimais AS M2  WHERE M2.cdEmpresa = M.cdEmpresa AND M2.cdLote = M.cdLote AND M2.cdFase > 2) AS Saldo,")
      << QStringLiteral("(SELECT ABS(SUM(M2.qtAnimais)) FROM emrMovAnimais AS M2 WHERE M2.flTipo = 'O'") + ate + QStringLiteral(") AS SaiMorteAcumulada,")
      << QStringLiteral("(SELECT SUM(M2.qtAnimais) FROM emrMovAnimais AS M2 WHERE M2.qtAnimais > 0 AND M2.flTipo <> 'F'") + ate +
             QStringLiteral(") AS EntradaAcumulada,")
      << QStringLiteral("(SELECT SUM(ABS(qtRacao)) FROM efabLancamentoRacao AS L1  WHERE L1.cdLote = M.cdLote AND L1.cdFase <= M.cdFase) AS TotalRacaoAcumulada,")
      << QStringLiteral("(SELECT SUM(M2.Peso) FROM emrMovAnimais AS M2 WHERE M2.qtAnimais < 0") + ate + QStringLiteral(") AS PesoSaidaAcumulado,")
      << QStringLiteral("(SELECT SUM(M2.Peso) FROM emrMovAnimais AS M2 WHERE M2.qtAnimais > 0") + ate + QStringLiteral(") AS PesoEntradaAcumulado");
    // Feed, load and birth data come by LEFT JOIN, so a lot without them keeps its row with NULL
    // there. Only the lot itself is required.
    l << QStringLiteral("FROM (((((emrMovAnimais AS M INNER JOIN emrLote AS L ON M.cdLote = L.cdLote) LEFT JOIN emrFase AS F ON F.cdFase = M.cdFase) LEFT JOIN ") +
             s().RetornaConsumoRacaoFaseLote(nullptr, {}) + QStringLiteral("  AS R1 ON M.cdEmpresa = R1.cdEmpresa") +
             QStringLiteral("          AND M.cdLote = R1.cdLote AND M.cdFase = R1.cdFase)") +
             QStringLiteral(" LEFT JOIN emrCargaAnimal AS I ON M.cdCargaAnimal = I.cdCargaAnimal)") + QStringLiteral(" LEFT JOIN ") +
             TML::RetornaPesoMedioNascimentoLotes() + QStringLiteral(" AS X ON M.cdLote = X.cdLote)") + QStringLiteral(" WHERE M.") + farm;
    if (!lote.isEmpty()) l << QStringLiteral("AND M.cdLote =") + lote;
    // A given phase replaces the limit above 2 instead of adding to it.
    l << (fase.isEmpty() ? QStringLiteral("AND M.cdFase > 2") : QStringLiteral("AND M.cdFase =") + fase);
    // Every column used outside an aggregate, also inside the expressions taken from the other
    // classes, has to be listed here or the database refuses the statement.
    l << QStringLiteral("GROUP BY M.cdEmpresa, L.cdEmpresa, L.cdLote, M.cdLote, L.nmLote, L.Obs, R1.Racao,              L.flSituacao, L.flSituacao2, "
                        "L.dtMediaNascimento, L.dtMediaNascimento2, M.cdFase, F.nmFase")
      << QStringLiteral(") AS tbl1") << QStringLiteral("ORDER BY tbl1.cdFase, tbl1.nmLote") << QStringLiteral(") AS tbl2");
    Query.Close();
    Query.SQL() = l;
    Query.Open();
}
