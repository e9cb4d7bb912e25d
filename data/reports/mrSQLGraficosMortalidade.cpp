// Maternity mortality graphs (see mrSQLGraficosMortalidade.h).
#include "data/reports/mrSQLGraficosMortalidade.h"
#include "core/sql/RotuloSQL.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"
#include "data/reports/FaixasHorario.h"

#include <QRegularExpression>

using namespace ConvencoesGraficos;

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }

// Translates a caption and returns it ready to be joined into the SQL; the callers add no quotes
// of their own.
QString texto(const QString& t) { return RotuloSQL(TraduzSemAtalho(t)); }

QString data(const QDate& d) { return s().getFormatedDate(d); }

// The two steps every mortality rate ends with: the percentage, NULL without piglets, then
// capped at 100 (late records and fostering can give more deaths than piglets).
QString Percentuais(const QString& interno) {
    // The inner SELECT must supply QdeMorteMater and TotalVivos. Two levels are needed because
    // PercMorteMaterAux can't be used at the level that defines it. 12 deaths in 150 piglets give
    // 8; 30 in 20 give 150, shown as 100. A NULL rate fails the test against 100 and stays NULL.
    // The outermost alias is Sub0, which callers use to sort.
    return QStringLiteral("SELECT Sub0.*, IIF(Sub0.PercMorteMaterAux > 100, 100, Sub0.PercMorteMaterAux) AS PercMorteMater FROM (\n"
                          "SELECT Sub.*, IIF(Sub.TotalVivos > 0, ") +
           s().GetSQLFloat(QStringLiteral("Sub.QdeMorteMater")) +
           QStringLiteral(" / Sub.TotalVivos * 100, NULL) AS PercMorteMaterAux FROM (\n") + interno + QStringLiteral("\n) Sub\n) Sub0");
}

// The deaths of the farrowing unit per farrowing, for the weaning reading: every drill-down
// filter restricts the deaths except the period bar's year, which is over the weanings' days.
QStringList MortesPorParto(const TFiltros& Filtros) {
    // The deaths are summed to one row per farrowing and farm before the join. Joined movement by
    // movement, a litter of 12 with three death records would enter the live count three times, as
    // 36. The text brings its own parentheses and the alias M; the caller supplies the LEFT JOIN
    // before it and the ON after it.
    QStringList l{QStringLiteral("(SELECT M.cdRelacionado, M.cdEmpresa,"),
                  QStringLiteral("   IIF(ABS(SUM(M.qtAnimais)) > 0, ABS(SUM(M.qtAnimais)), 0) AS Mortes"),
                  QStringLiteral("   FROM emrMovAnimais M"), QStringLiteral("   WHERE M.flTipo = 'O' AND M.cdFase = 2")};
    l << LinhasFiltros(Filtros, TRegraFiltro::A);
    l << QStringLiteral("   GROUP BY M.cdRelacionado, M.cdEmpresa) M");
    return l;
}

// The weaning reading counts the piglets each weaned litter had after fostering; a weaning
// written without its fostering counts (NULL) as none given or received.
QString VivosDesmamados() {
    // A litter of 12 born alive that gave 2 and received 3 counts 13. Without the COALESCE one
    // NULL would make the whole expression NULL, and SUM would skip that litter.
    return QStringLiteral("SUM(P.nuVivo - COALESCE(D.nuDoado, 0) + COALESCE(D.nuRecebido, 0))");
}

// Whole days from the litter's birth to the death.
QString IdadeMorte() {
    // The subtraction is in days and ROUND removes the fraction a time of day would leave. The
    // result is a number, which the classes can test and the graph can sort.
    return QStringLiteral("ROUND(") + s().GetSQLDateToFloat(QStringLiteral("M.dtMovimentacao")) + QLatin1Char('-') +
           s().GetSQLDateToFloat(QStringLiteral("M.dtNascimento")) + QStringLiteral(", 0)");
}

// Takes the SQL expression of a day number that starts at 1 for Sunday, so 3 gives "Terça". Six
// tests open six IIFs, Saturday is the last "else", and the six closing parentheses match the
// loop's count.
QString NomeDiaSemana(const QString& dia) {
    static const char* const nomes[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta"};
    QString r;
    for (int i = 0; i < 6; ++i)
        r += QStringLiteral("IIF(") + dia + QStringLiteral(" = ") + QString::number(i + 1) + QStringLiteral(", ") +
             texto(QString::fromUtf8(nomes[i])) + QStringLiteral(", ");
    return r + texto(QStringLiteral("Sábado")) + QStringLiteral("))))))");
}

// The hour of the death as two digits, its band (the captions the hour-band drill-down maps
// back), and the text of a death without hour.
QString HoraTexto() { return s().GetSQLFormatDate(QStringLiteral("M.Hora"), QStringLiteral("hh")); }
QString SemHora() { return texto(FaixasHorario::SemHora()); }
// The hours are compared as text, which works because they have two digits: '09' is below '12'.
// The tests run from the latest band down and the first hit wins, so '14' fails '18' and stops at
// '12', the band at index 2. The missing hour is tested first, since a comparison with NULL would
// not match a band.
QString FaixaHora() {
    const QString h = HoraTexto();
    const QStringList faixas = FaixasHorario::Faixas();
    return QStringLiteral("IIF(M.Hora IS NULL, ") + SemHora() + QStringLiteral(", IIF(") + h + QStringLiteral(" >= '18', ") +
           TextoSQL(faixas.at(3)) + QStringLiteral(", IIF(") + h + QStringLiteral(" >= '12', ") + TextoSQL(faixas.at(2)) +
           QStringLiteral(", IIF(") + h + QStringLiteral(" >= '06', ") + TextoSQL(faixas.at(1)) + QStringLiteral(", IIF(") + h +
           QStringLiteral(" >= '00', ") + TextoSQL(faixas.at(0)) + QStringLiteral(", '')))))");
}

// The deaths a distribution counts, from "FROM" to the last condition. The rows and their
// total read the same joins, so a drill-down filter on the cause or the employee works in both.
QStringList Populacao(bool NoPeriodo, const QDate& DataInicial, const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo,
                      int TipoPeriodo) {
    QStringList l;
    QString coluna;
    // Chooses between two readings: deaths dated by their own day, or deaths of the litters weaned
    // in the range, dated by the weaning. coluna carries that choice to the date limits, and AD is
    // joined on the same date so the period condition agrees with them.
    if (NoPeriodo) {
        coluna = QStringLiteral("M.dtMovimentacao");
        l << QStringLiteral("FROM emrMovAnimais M")
          << QStringLiteral("  INNER JOIN ") + TabelaDatas() + QStringLiteral(" AD ON AD.Data = M.dtMovimentacao");
    } else {
        coluna = QStringLiteral("D.dtDesmame");
        // The way from a weaning to its deaths goes through the farrowing: the shared cdCobertura
        // leads to emrParto, whose cdParto the movements hold in cdRelacionado.
        l << QStringLiteral("FROM emrDesmame D") << QStringLiteral("  INNER JOIN ") + TabelaDatas() + QStringLiteral(" AD ON AD.Data = D.dtDesmame")
          << JuncaoEmpresa(QStringLiteral("D.cdEmpresa")) << QStringLiteral("  INNER JOIN emrParto P ON P.cdCobertura = D.cdCobertura")
          << QStringLiteral("  INNER JOIN emrMovAnimais M ON M.cdRelacionado = P.cdParto");
    }
    // Left joins, so a death recorded without cause or employee is still counted.
    l << QStringLiteral("  LEFT JOIN emrCausa C ON C.cdCausa = M.cdCausa")
      << QStringLiteral("  LEFT JOIN emrFuncionario F ON F.cdFuncionario = M.cdFuncionario");
    l << (NoPeriodo ? QStringLiteral("WHERE M.") : QStringLiteral("WHERE D.")) + FiltroEmpresa();
    // Partial weanings stay out: the deaths hang on the farrowing, so another weaning row for the
    // same cdCobertura would bring them in again.
    if (!NoPeriodo) l << QStringLiteral("AND D.flDesmameParcial = 'N'");
    // An invalid date leaves its side of the range open; a valid one is included in it.
    if (DataInicial.isValid()) l << QStringLiteral("AND ") + coluna + QStringLiteral(" >= ") + data(DataInicial);
    if (DataFinal.isValid()) l << QStringLiteral("AND ") + coluna + QStringLiteral(" <= ") + data(DataFinal);
    l << QStringLiteral("AND M.flTipo = 'O'") << QStringLiteral("AND M.cdFase = 2");
    const QString periodo = CondicaoPeriodoSelecionado(QStringLiteral("AD.Data"), TipoPeriodo, NumeroPeriodo);
    if (!periodo.isEmpty()) l << periodo;
    l << LinhasFiltros(Filtros, TRegraFiltro::C);
    return l;
}

}  // namespace

QStringList TmrSQLGraficosMortalidade::LinhasFiltrosEmpresa(const TFiltros& Filtros, const QString& Alias) {
    // The filters are written for the movements (M). Here the farm conditions alone are kept and
    // pointed at another table, so the piglet count covers the same farms as the deaths. With
    // Alias D, "M.cdEmpresa = 3" becomes "AND (D.cdEmpresa = 3)". The word boundary avoids a
    // longer alias that ends in M.
    static const QRegularExpression aliasM(QStringLiteral("\\bM\\."));
    QStringList l;
    for (const TFiltro& f : Filtros) {
        if (!f.condicao.toUpper().contains(QLatin1String("CDEMPRESA"))) continue;
        QString c = f.condicao;
        const QRegularExpressionMatch m = aliasM.match(c);
        // The 2 is the length of "M.". The first occurrence is rewritten, so a condition should
        // name the alias once; one without it passes unchanged.
        if (m.hasMatch()) c.replace(m.capturedStart(), 2, Alias + QLatin1Char('.'));
        // The parentheses keep an OR inside the condition from loosening the other WHERE lines.
        l << QStringLiteral("AND (") + c + QLatin1Char(')');
    }
    return l;
}

void TmrSQLGraficosMortalidade::RetornaGraficoMortalidadeRelDesmames(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial,
                                                                    const QDate& DataFinal, const TFiltros& Filtros) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    // M is here the per-farrowing sum of MortesPorParto, not the movement table. Its LEFT JOIN
    // keeps weaned litters without deaths in TotalVivos, with their deaths as 0. The period is
    // that of the weaning: a piglet that died on 28 January in a litter weaned on 10 February
    // counts in February.
    QStringList l{QStringLiteral("SELECT COALESCE(SUM(ABS(M.Mortes)), 0) AS QdeMorteMater,"),
                  VivosDesmamados() + QStringLiteral(" AS TotalVivos,"), ColunasPeriodo(QStringLiteral("AD.Data"), TipoPeriodo),
                  QStringLiteral("FROM emrDesmame D"), QStringLiteral("  INNER JOIN emrParto P ON P.cdCobertura = D.cdCobertura"),
                  QStringLiteral("  LEFT JOIN")};
    l << MortesPorParto(Filtros);
    l << QStringLiteral("    ON M.cdRelacionado = P.cdParto")
      << QStringLiteral("  INNER JOIN ") + TabelaDatas() + QStringLiteral(" AD ON AD.Data = D.dtDesmame")
      << QStringLiteral("WHERE D.") + FiltroEmpresa() << QStringLiteral("AND D.flDesmameParcial = 'N'")
      << QStringLiteral("AND D.dtDesmame >= ") + data(DataInicial) << QStringLiteral("AND D.dtDesmame <= ") + data(DataFinal);
    // The litters take the farm conditions alone. A filter by cause, for example, lowers the
    // deaths but leaves the piglets they are divided by.
    l << LinhasFiltrosEmpresa(Filtros, QStringLiteral("D"));
    l << QStringLiteral("GROUP BY ") + AgrupamentoPeriodo(QStringLiteral("AD.Data"), TipoPeriodo);
    ConvencoesSQL::Abre(Query, Percentuais(l.join(QLatin1Char('\n'))));
}

void TmrSQLGraficosMortalidade::RetornaGraficoMortalidadeNoPeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial,
                                                                  const QDate& DataFinal, const TFiltros& Filtros) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    // The deaths per period first; the piglets born alive are then read for each period row,
    // matched on its year and period.
    QStringList mortes{QStringLiteral("SELECT ABS(SUM(M.qtAnimais)) AS QdeMorteMater,"),
                       ColunasPeriodo(QStringLiteral("AD.Data"), TipoPeriodo), QStringLiteral("FROM emrMovAnimais M"),
                       QStringLiteral("  INNER JOIN ") + TabelaDatas() + QStringLiteral(" AD ON AD.Data = M.dtMovimentacao"),
                       QStringLiteral("WHERE M.") + FiltroEmpresa(), QStringLiteral("AND M.flTipo = 'O'"),
                       QStringLiteral("AND M.cdFase = 2"), QStringLiteral("AND M.dtMovimentacao >= ") + data(DataInicial),
                       QStringLiteral("AND M.dtMovimentacao <= ") + data(DataFinal)};
    mortes << LinhasFiltros(Filtros, TRegraFiltro::A);
    // Must receive the same date and period type as ColunasPeriodo above, or the selected period
    // columns would not match the grouping.
    mortes << QStringLiteral("GROUP BY ") + AgrupamentoPeriodo(QStringLiteral("AD.Data"), TipoPeriodo);

    // Runs once per row of T, through T.Periodo and T.Ano, and dates the litters by the start of
    // farrowing. The date limits are repeated because the first and last period may be cut: in a
    // range from 10 March, March counts the litters from the 10th on. Comparing the year as well
    // keeps the same month of two years apart.
    QStringList vivos{QStringLiteral("(SELECT SUM(P.nuVivo) FROM emrParto P"),
                      QStringLiteral("  INNER JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura"),
                      QStringLiteral("  INNER JOIN ") + TabelaDatas() + QStringLiteral(" AD2 ON AD2.Data = P.dtInicioParto"),
                      QStringLiteral("  WHERE P.") + FiltroEmpresa(), QStringLiteral("  AND C.flMaeDeLeite = 'N'"),
                      QStringLiteral("  AND P.dtInicioParto >= ") + data(DataInicial),
                      QStringLiteral("  AND P.dtInicioParto <= ") + data(DataFinal),
                      QStringLiteral("  AND ") + ExpressaoPeriodo(QStringLiteral("AD2.Data"), TipoPeriodo) + QStringLiteral(" = T.Periodo"),
                      QStringLiteral("  AND ") + ExpressaoAno(QStringLiteral("AD2.Data"), TipoPeriodo) + QStringLiteral(" = T.Ano")};
    // The deaths above took the filters on M; this subquery knows the farrowings as P, so the farm
    // conditions are rewritten for it.
    vivos << LinhasFiltrosEmpresa(Filtros, QStringLiteral("P"));
    vivos << QStringLiteral(") AS TotalVivos,");

    // The rows come from the grouped deaths in T, and the live count is added to each. T must stay
    // the alias of that derived table, as the subquery refers to it by name.
    QStringList l{QStringLiteral("SELECT T.QdeMorteMater,")};
    l << vivos << QStringLiteral("T.Ano, T.ContPeriodo, T.Periodo FROM (") << mortes << QStringLiteral(") T");
    ConvencoesSQL::Abre(Query, Percentuais(l.join(QLatin1Char('\n'))));
}

void TmrSQLGraficosMortalidade::RetornaGraficoMortalidadeNoPeriodoEmpresa(TvdQuery& Query, const TFiltros& Filtros,
                                                                         const QDate& DataInicial, const QDate& DataFinal) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    // The piglets born alive come from a subquery tied to E.cdEmpresa, which is in the GROUP BY
    // and so has one value per row. Joining the farrowings to the deaths instead would repeat
    // nuVivo for every death record.
    QStringList l{QStringLiteral("SELECT E.cdEmpresa AS Ordem, E.nmEmpresa AS Descricao,"),
                  QStringLiteral("ABS(SUM(M.qtAnimais)) AS QdeMorteMater,"),
                  QStringLiteral("(SELECT SUM(P.nuVivo) FROM emrParto P"),
                  QStringLiteral("  INNER JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura"),
                  QStringLiteral("  INNER JOIN ") + TabelaDatas() + QStringLiteral(" AD2 ON AD2.Data = P.dtInicioParto"),
                  QStringLiteral("  WHERE P.") + FiltroEmpresa(),
                  QStringLiteral("  AND C.flMaeDeLeite = 'N'"),
                  QStringLiteral("  AND P.dtInicioParto >= ") + data(DataInicial),
                  QStringLiteral("  AND P.dtInicioParto <= ") + data(DataFinal),
                  QStringLiteral("  AND P.cdEmpresa = E.cdEmpresa) AS TotalVivos"),
                  QStringLiteral("FROM emrMovAnimais M"),
                  JuncaoEmpresa(QStringLiteral("M.cdEmpresa")),
                  QStringLiteral("WHERE M.") + FiltroEmpresa(),
                  QStringLiteral("AND M.flTipo = 'O'"),
                  QStringLiteral("AND M.cdFase = 2"),
                  QStringLiteral("AND M.dtMovimentacao >= ") + data(DataInicial),
                  QStringLiteral("AND M.dtMovimentacao <= ") + data(DataFinal)};
    l << LinhasFiltros(Filtros, TRegraFiltro::A);
    l << QStringLiteral("GROUP BY E.cdEmpresa, E.nmEmpresa");
    // The sort is added after Percentuais has wrapped the query, so it must name Sub0, its
    // outermost level.
    ConvencoesSQL::Abre(Query, Percentuais(l.join(QLatin1Char('\n'))) + QStringLiteral("\nORDER BY Sub0.Ordem"));
}

void TmrSQLGraficosMortalidade::RetornaGraficoMortalidadeRelDesmamesEmpresa(TvdQuery& Query, const TFiltros& Filtros,
                                                                           const QDate& DataInicial, const QDate& DataFinal) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    // The farrowing and its deaths are joined first, in parentheses, and then hung on the weaning.
    // A weaning without deaths keeps its farm row and its piglets, since SUM skips the NULL and
    // COALESCE gives 0 when a farm has none.
    QStringList l{QStringLiteral("SELECT COALESCE(SUM(ABS(M.Mortes)), 0) AS QdeMorteMater,"),
                  VivosDesmamados() + QStringLiteral(" AS TotalVivos,"),
                  QStringLiteral("E.cdEmpresa AS Ordem, E.nmEmpresa AS Descricao"),
                  QStringLiteral("FROM emrDesmame D"),
                  JuncaoEmpresa(QStringLiteral("D.cdEmpresa")),
                  QStringLiteral("  LEFT JOIN (emrParto P LEFT JOIN")};
    l << MortesPorParto(Filtros);
    l << QStringLiteral("    ON M.cdRelacionado = P.cdParto) ON D.cdCobertura = P.cdCobertura")
      << QStringLiteral("WHERE D.") + FiltroEmpresa() << QStringLiteral("AND D.flDesmameParcial = 'N'")
      << QStringLiteral("AND D.dtDesmame >= ") + data(DataInicial) << QStringLiteral("AND D.dtDesmame <= ") + data(DataFinal);
    l << LinhasFiltrosEmpresa(Filtros, QStringLiteral("D"));
    l << QStringLiteral("GROUP BY E.cdEmpresa, E.nmEmpresa");
    ConvencoesSQL::Abre(Query, Percentuais(l.join(QLatin1Char('\n'))) + QStringLiteral("\nORDER BY Sub0.Ordem"));
}

// The phase argument has no name because it isn't read: Populacao fixes the phase at 2. The query
// is built in layers, with the category choosing the columns and Populacao the deaths, and it ends
// either open in Query or written to the cross table.
void TmrSQLGraficosMortalidade::RetornaGraficoDistribuicaoMortesMaternidade(TvdQuery& Query, TvdQuery& Auxiliar,
                                                                           const QDate& DataInicial, const QDate& DataFinal,
                                                                           const TFiltros& Filtros, int NumeroPeriodo, int TipoPeriodo,
                                                                           int /*Fase*/, int Categoria, bool PorClasses,
                                                                           bool NoPeriodo, int NumeroCruzamento) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    // Once this passes, the switch's default branch can only mean 6, the employee.
    if (Categoria < 1 || Categoria > 6) throw EvdErro(QStringLiteral("Agrupamento inválido: %1.").arg(Categoria));
    const QString tipoClasse = QStringLiteral("IMM");
    const QString idade = IdadeMorte();

    // colunas goes into the innermost SELECT and gives its expressions aliases; grupo and ordem
    // use those aliases one level up. Grouping by name means a caption that is a constant is not
    // mistaken for a column position.
    QString tabela, colunas, grupo, ordem;
    switch (Categoria) {
    case 1:
        // The code is grouped with the name, so causes sharing a name stay apart. Equal quantities
        // are sorted by name, which keeps the order stable.
        colunas = QStringLiteral("C.nmCausa AS Descricao, M.cdCausa AS cdCausa");
        grupo = QStringLiteral("Descricao, cdCausa");
        ordem = QStringLiteral("Quantidade DESC, Descricao");
        break;
    case 2: {
        // Without classes the age stands for both caption and sort key, so the lines below serve
        // both cases.
        const TClassesGrafico c = PorClasses ? Classes(Auxiliar, tipoClasse, idade) : TClassesGrafico{idade, idade};
        colunas = c.descricao + QStringLiteral(" AS Descricao, ") + c.ordem + QStringLiteral(" AS OrdemIdade");
        grupo = QStringLiteral("Descricao, OrdemIdade");
        ordem = QStringLiteral("OrdemIdade");
        break;
    }
    case 3: {
        // The cross table takes the condensed classes, whatever PorClasses says. TRIM keeps spaces
        // at either end of a caption out of the column title that is stored.
        const TClassesGrafico c = ClassesResumidas(Auxiliar, tipoClasse, idade);
        tabela = RetornaGraficoTotaisReproducao(NumeroCruzamento, QLatin1Char('S'));
        colunas = QStringLiteral("C.nmCausa AS nmVariavel, C.nmCausa AS ordemVariavel, M.cdCausa AS cdCausa, TRIM(") + c.descricao +
                  QStringLiteral(") AS nmTituloColuna, ") + c.ordem + QStringLiteral(" AS cdTituloColuna");
        grupo = QStringLiteral("cdCausa, nmVariavel, ordemVariavel, nmTituloColuna, cdTituloColuna");
        ordem = QStringLiteral("cdCausa, ordemVariavel, nmTituloColuna");
        break;
    }
    case 4: {
        // The day number is selected along with its name so the bars run from Sunday to Saturday
        // and not in alphabetical order.
        const QString dia = s().GetSQLWeekDay(QStringLiteral("M.dtMovimentacao"));
        colunas = dia + QStringLiteral(" AS DiaSemana, ") + NomeDiaSemana(dia) + QStringLiteral(" AS Descricao");
        grupo = QStringLiteral("DiaSemana, Descricao");
        ordem = QStringLiteral("DiaSemana");
        break;
    }
    case 5:
        if (PorClasses) {
            // With bands the caption is the one column, so it is both the group and the sort key.
            colunas = FaixaHora() + QStringLiteral(" AS Descricao");
            grupo = QStringLiteral("Descricao");
            ordem = QStringLiteral("Descricao");
        } else {
            // a death without hour sorts after every hour
            colunas = QStringLiteral("IIF(M.Hora IS NULL, 99, ") + s().GetSQLHour(QStringLiteral("M.Hora")) +
                      QStringLiteral(") AS Ordem, IIF(M.Hora IS NULL, ") + SemHora() + QStringLiteral(", ") + HoraTexto() +
                      QStringLiteral(") AS Descricao");
            grupo = QStringLiteral("Ordem, Descricao");
            ordem = QStringLiteral("Ordem");
        }
        break;
    default:
        // The test is on the employee row found by the join, not on the code in the movement, so a
        // code without a matching employee is also shown as "(Não informado)".
        colunas = QStringLiteral("M.cdFuncionario AS cdFuncionario, IIF(F.cdFuncionario IS NOT NULL, F.nmFuncionario, ") +
                  TextoSQL(QStringLiteral("(") + TraduzSemAtalho(QStringLiteral("Não informado")) + QStringLiteral(")")) +
                  QStringLiteral(") AS Descricao");
        grupo = QStringLiteral("cdFuncionario, Descricao");
        ordem = QStringLiteral("Quantidade DESC, Descricao");
        break;
    }

    // Built once and inserted twice below, so the rows and the total they are divided by come from
    // the same deaths.
    const QStringList populacao = Populacao(NoPeriodo, DataInicial, DataFinal, Filtros, NumeroPeriodo, TipoPeriodo);
    QStringList l;
    // The column list and the Sub2 list are matched by position and must keep the same order. The
    // extra level leaves cdCausa out of what is written while still letting the final sort use it.
    if (Categoria == 3)
        l << QStringLiteral("INSERT INTO ") + tabela +
                 QStringLiteral(" (nmVariavel, ordemVariavel, nmTituloColuna, cdTituloColuna, Quantidade, Total, nmLegenda, PercMorte)")
          << QStringLiteral("SELECT Sub2.nmVariavel, Sub2.ordemVariavel, Sub2.nmTituloColuna, Sub2.cdTituloColuna, Sub2.Quantidade,")
          << QStringLiteral("  Sub2.Total, Sub2.nmLegenda, Sub2.PercMorte FROM (");
    // Read from the inside out: Sub0 has one row per death record with the grand total beside it,
    // Sub1 sums the records by group, and this level adds the percentage.
    l << QStringLiteral("SELECT Sub1.*, ") + ConvencoesSQL::PercentualAtras(s(), QStringLiteral("Sub1.Quantidade"), QStringLiteral("Sub1.Total")) +
             QStringLiteral(" AS PercMorte FROM (")
      << QStringLiteral("SELECT ") + grupo + QStringLiteral(", SUM(ABS(qtAnimais)) AS Quantidade, Total, ") + ColunaLegenda()
      << QStringLiteral("FROM (SELECT ") + colunas + QStringLiteral(", M.qtAnimais,")
      << QStringLiteral("(SELECT SUM(ABS(M.qtAnimais))");
    l << populacao << QStringLiteral(") AS Total");
    l << populacao;
    // Total is not an aggregate at this level, so it must be in the GROUP BY. It is the same on
    // every row of Sub0 and therefore splits no group.
    l << QStringLiteral(") Sub0") << QStringLiteral("GROUP BY ") + grupo + QStringLiteral(", Total") << QStringLiteral(") Sub1");
    if (Categoria == 3) {
        // ordem holds bare names, so the prefix is put before each one: "cdCausa, ordemVariavel"
        // becomes "Sub2.cdCausa, Sub2.ordemVariavel". The split expects a comma and one space
        // between the names.
        l << QStringLiteral(") Sub2 ORDER BY Sub2.") + ordem.split(QStringLiteral(", ")).join(QStringLiteral(", Sub2."));
        ConvencoesSQL::Executa(Query, l.join(QLatin1Char('\n')));
    } else {
        l << QStringLiteral("ORDER BY ") + ordem;
        ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
    }
}
