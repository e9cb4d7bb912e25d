// Covering graphs (see mrSQLGraficosCoberturas.h).
#include "data/reports/mrSQLGraficosCoberturas.h"
#include "core/sql/RotuloSQL.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/CategoriasCobertura.h"
#include "data/reports/ConvencoesSQL.h"

#include <QRegularExpression>

using namespace ConvencoesGraficos;

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }

// Translation comes before the conversion to SQL text, so the literal holds the label in the
// user's language.
QString texto(const QString& t) { return RotuloSQL(TraduzSemAtalho(t)); }

QString tabela(const char* nome) { return RetornaTabelaTemp(QString::fromLatin1(nome)); }

// The work tables of the performance indices, joined to the coverings C: the first covering
// of the cycle (C1), the weaning before the cycle (DAnt) and the matings (MO).
QStringList juncoesIndices() {
    // These lines need the coverings under the alias C in the select that takes them. They are
    // left joins: a covering without a row in a work table is kept with NULL columns, and a
    // condition on C1, DAnt or MO is what drops it.
    return {QStringLiteral("  LEFT JOIN ") + tabela("CobRelCompleto") + QStringLiteral(" C1 ON C1.cdMatriz = C.cdMatriz AND C1.Ciclo = C.Ciclo"),
            QStringLiteral("  LEFT JOIN ") + tabela("DesmAntRel") + QStringLiteral(" DAnt ON DAnt.cdMatriz = C.cdMatriz AND C.Ciclo = DAnt.CicloAux"),
            QStringLiteral("  LEFT JOIN ") + tabela("MontasCobertura") + QStringLiteral(" MO ON MO.cdCobertura = C.cdCobertura")};
}

// The covering's weekday, 1 Sunday to 7 Saturday, and its name.
QString diaSemana(const QString& data) { return QStringLiteral("(EXTRACT(WEEKDAY FROM ") + data + QStringLiteral(") + 1)"); }
// Builds six nested IIFs, one for each day from Sunday to Friday, with Saturday as the last
// alternative. A Tuesday has WEEKDAY 2, so diaSemana gives 3, which matches i = 2 and the name
// "Terça".
QString nomeDiaSemana(const QString& data) {
    static const char* const dias[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta"};
    QString r;
    for (int i = 0; i < 6; ++i)
        r += QStringLiteral("IIF(") + diaSemana(data) + QStringLiteral(" = ") + QString::number(i + 1) + QStringLiteral(", ") +
             texto(QString::fromUtf8(dias[i])) + QStringLiteral(", ");
    // The six closing parentheses pair with the six IIFs opened in the loop; a change in the
    // number of tested days has to change both.
    return r + texto(QStringLiteral("Sábado")) + QStringLiteral("))))))");
}

// A gilt's first covering: the covering of cycle 1 on the sow's first covering date.
const QString kPrimeiraLeitoa = QStringLiteral("(C.ciclo = 1) AND (C.dtCobertura = M.dtPrimeiraCobertura)");

// The year chosen on the period series read on the occurrence date: the first covering date
// becomes the occurrence date, the first days row AD the occurrence's AD2.
QString anoDaOcorrencia(QString condicao) {
    // The replaced length, 13, is that of "C.dtCobertura". Only the first appearance is changed,
    // and a condition without it passes through as it came.
    const qsizetype i = condicao.indexOf(QStringLiteral("C.dtCobertura"), 0, Qt::CaseInsensitive);
    if (i >= 0) condicao.replace(i, 13, QStringLiteral("O.dtOcorrencia"));
    // The word boundary keeps a longer alias that merely ends in AD from being hit. "AD.Data"
    // becomes "AD2.Data", the 3 characters replaced being the alias and its dot.
    static const QRegularExpression ad(QStringLiteral("\\bAD\\."), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = ad.match(condicao);
    if (m.hasMatch()) condicao.replace(m.capturedStart(), 3, QStringLiteral("AD2."));
    return condicao;
}

// Turns a number into text without padding, for use as a description beside text labels; NULL
// stays NULL, so the callers that need a label for it test it first.
QString textoInteiro(const QString& valor) { return QStringLiteral("TRIM(CAST(") + valor + QStringLiteral(" AS VARCHAR(20)))"); }

}  // namespace

// Counts coverings and occurrences per day in two separate subselects, joins both to the day table
// and sums them by period. As each side has at most one row per day before the join, neither count
// multiplies the other. Coverings fall on their covering date and occurrences on their own date,
// so the two figures of a period need not concern the same coverings.
void TmrSQLGraficosCoberturas::RetornaGraficoTaxaOcorrencia(TvdQuery& Query, const QString& TipoOcorrencia, const QDate& DataInicial,
                                                            const QDate& DataFinal, int TipoPeriodo, const TFiltros& Filtros) {
    // Runs before the select is opened, because the select takes its days from TabelaDatas() for
    // this same range.
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    const QString tipo = CodigoTipoOcorrencia(TipoOcorrencia);
    const QString de = s().getFormatedDate(DataInicial), ate = s().getFormatedDate(DataFinal);
    // Written with the column aliases of the inner select, so it can be used only in the outer
    // one. As the two counts follow different dates the rate can pass 100: 3 occurrences over 2
    // coverings give 150 in PercOcoAux, while PercOco is cut to 100. A period without coverings
    // gives 0.
    const QString taxa = QStringLiteral("IIF((QtdeCoberturas > 0), (QtdeOcorrencias * 100.00 / QtdeCoberturas), 0)");
    QStringList l{QStringLiteral("SELECT Ext.*, ") + taxa + QStringLiteral(" AS PercOcoAux,"),
                  QStringLiteral("IIF(") + taxa + QStringLiteral(">100,100,") + taxa + QStringLiteral(") AS PercOco"),
                  QStringLiteral("FROM (SELECT COALESCE(SUM(C.TotalCoberturas), 0) AS QtdeCoberturas,"),
                  QStringLiteral("COALESCE(SUM(O.TotalOCorrencias), 0) AS QtdeOcorrencias,"),
                  ColunasPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, true, TipoPeriodo == tpGrupo),
                  QStringLiteral("FROM ") + TabelaDatas() + QStringLiteral(" AD"),
                  // DISTINCT: the join to the occurrences would count a covering once per occurrence
                  QStringLiteral("LEFT JOIN (SELECT C.dtCobertura, COUNT(DISTINCT C.cdCobertura) as TotalCoberturas FROM emrCobertura C"),
                  QStringLiteral("  LEFT JOIN emrOcorrencia O ON ((C.cdCobertura = O.cdCobertura) AND (O.cdTipoOcorrencia=") + tipo +
                      QStringLiteral("))"),
                  QStringLiteral("  INNER JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz"),
                  QStringLiteral("  WHERE C.") + FiltroEmpresa(),
                  QStringLiteral("  AND C.flMaeDeLeite = 'N'")};
    // The same filters go into both subselects, so their conditions may use only the aliases found
    // in both: C, O and M.
    l << LinhasFiltros(Filtros, TRegraFiltro::A);
    l << QStringLiteral("  AND C.dtCobertura >= ") + de << QStringLiteral("  AND C.dtCobertura <= ") + ate
      << QStringLiteral("  GROUP BY C.dtCobertura) C ON C.dtCobertura = AD.Data")
      << QStringLiteral("LEFT JOIN (SELECT O.dtOCorrencia, COUNT(O.cdOcorrencia) as TotalOCorrencias FROM emrCobertura C")
      << QStringLiteral("  INNER JOIN emrOcorrencia O ON O.cdCobertura = C.cdCobertura")
      << QStringLiteral("  INNER JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz") << QStringLiteral("  WHERE O.") + FiltroEmpresa()
      << QStringLiteral("  AND O.cdTipoOcorrencia = ") + tipo;
    l << LinhasFiltros(Filtros, TRegraFiltro::A);
    // The range is set on the occurrence date here, so an occurrence counts even when its covering
    // took place before the first day of the range.
    l << QStringLiteral("  AND O.dtOcorrencia >= ") + de << QStringLiteral("  AND O.dtOcorrencia <= ") + ate
      << QStringLiteral("  GROUP BY O.dtOcorrencia) O ON O.dtOcorrencia = AD.Data")
      << QStringLiteral("WHERE AD.Data >= ") + de << QStringLiteral("AND AD.Data <= ") + ate
      << QStringLiteral("GROUP BY ") + AgrupamentoPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, TipoPeriodo == tpGrupo)
      << QStringLiteral(") Ext");
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

// One row per period that has coverings: the day table is joined from the coverings, so an empty
// period gives no row. The figures on first-time sows come from the work table C1, and a covering
// without a match there simply counts as not being the first.
void TmrSQLGraficosCoberturas::RetornaGraficoCoberturasPeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial,
                                                               const QDate& DataFinal, const TFiltros& Filtros) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    // Both parts are needed: cycle 1 alone would also count a repeated covering in that cycle, so
    // the covering must also be the one the work table names as the first.
    const QString primeira = QStringLiteral("(C1.Ciclo=1 AND C.cdCobertura=C1.cdPrimeiraCobertura)");
    // the work tables keep their dates as timestamps
    const QString idade = QStringLiteral("(CAST(C1.dtPrimeiraCobertura AS DATE) - M.dtNascimento)");
    // Outside the consolidated view the farm is part of the grouping; in the consolidated view it
    // is left out, so that the coverings of several farms in a period add up to one row.
    const bool porGranja = !ContextoGranja.Consolidado();
    // The average uses NULL for the other coverings, which AVG skips, while the sum uses 0. With 5
    // first coverings among 20, aged 1150 days in total, the percentage is 25 and the average age
    // 230; zeros in the average would have pulled it down to 57.5.
    QStringList l{QStringLiteral("SELECT COUNT(C.cdCobertura) AS QtdeCoberturas,"),
                  QStringLiteral("SUM(IIF(") + primeira + QStringLiteral(", 1, 0)) AS nuPrimiparasCobertas,"),
                  QStringLiteral("(SUM(IIF(") + primeira +
                      QStringLiteral(", 1.0, 0)) * 100.00) / IIF(COUNT(C.cdCobertura)>0,COUNT(C.cdCobertura),1) AS PercPrimiparasCobertas,"),
                  QStringLiteral("AVG(IIF(") + primeira + QStringLiteral(", ") + idade + QStringLiteral(", NULL)) AS IdadePrimeiraCobertura,"),
                  QStringLiteral("SUM(IIF(") + primeira + QStringLiteral(", ") + idade + QStringLiteral(", 0)) AS SomaIdadePrimeiraCobertura,"),
                  QStringLiteral("MIN(AD.DataInicial) AS dtInicioSem,"),
                  ColunasPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, true, TipoPeriodo == tpGrupo),
                  QStringLiteral("FROM emrCobertura C"),
                  QStringLiteral("  INNER JOIN ") + TabelaDatas() + QStringLiteral(" AD ON C.dtCobertura = AD.Data"),
                  QStringLiteral("  INNER JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz")};
    l << juncoesIndices();
    l << QStringLiteral("WHERE C.") + FiltroEmpresa() << QStringLiteral("AND C.dtCobertura >= ") + s().getFormatedDate(DataInicial)
      << QStringLiteral("AND C.dtCobertura <= ") + s().getFormatedDate(DataFinal) << QStringLiteral("AND C.flMaeDeLeite = 'N'");
    l << LinhasFiltros(Filtros, TRegraFiltro::B);
    // The last two arguments match those given to ColunasPeriodo above. The grouping has to cover
    // the period columns selected there, or the statement is rejected.
    l << QStringLiteral("GROUP BY ") + (porGranja ? QStringLiteral("C.cdEmpresa, ") : QString()) +
             AgrupamentoPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, TipoPeriodo == tpGrupo);
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

// Works in two steps over the same joins and conditions: a first select counts the coverings, then
// a second one groups them by the chosen category and receives that count as a constant for the
// percentages. Auxiliar is used for the classes and for the count, so the caller must not rely on
// what it had open.
void TmrSQLGraficosCoberturas::RetornaGraficoDistribuicaoCoberturas(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                                    const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo,
                                                                    int TipoPeriodo, int Categoria, bool PorClasses,
                                                                    bool SomentePrimeirasLeitoas, bool SomenteDesmamadas) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    // Each category fills these three. colunas must end with a comma because the counts follow it,
    // grupo must repeat its expressions, and a number in ordem is a position in the select list,
    // so reordering colunas changes the sort.
    QString colunas, grupo, ordem;
    // the value of the categories read by classes, its classes when asked, and its text otherwise
    auto porValor = [&](const QString& tipo, const QString& valor, const QString& semClasse, const QString& textoValor) {
        // Without classes the result is the plain text and value. With classes the description and
        // the order come from Classes, which gets Auxiliar, and semClasse is the label passed for
        // values outside them; for this reason the lambda runs before Auxiliar is needed for the
        // total.
        TClassesGrafico c{textoValor, valor};
        if (PorClasses) c = Classes(Auxiliar, tipo, valor, semClasse);
        return c;
    };
    switch (Categoria) {
    // Age in days at the sow's first covering, taken from the dates kept on the sow. Unless
    // SomentePrimeirasLeitoas is set, each of her coverings in the range counts under that same
    // age.
    case 1: {
        const QString dias = QStringLiteral("(M.dtPrimeiraCobertura - M.dtNascimento)");
        const auto c = porValor(QStringLiteral("IPC"), dias, QStringLiteral("Não identificado"), dias);
        colunas = c.descricao + QStringLiteral(" AS Descricao, ") + c.ordem + QStringLiteral(" AS Ordem,");
        grupo = c.descricao + QStringLiteral(", ") + c.ordem;
        ordem = QStringLiteral("2");
        break;
    }
    case 2: {
        const auto c = porValor(QStringLiteral("CCO"), QStringLiteral("(C.Ciclo)"), QStringLiteral("Não identificado"), QStringLiteral("C.Ciclo"));
        // Without classes the cycle number is both label and order, so grouping by it once is
        // enough; with classes the two expressions differ and both have to be grouped.
        colunas = c.descricao + QStringLiteral(" AS Descricao, ") + (PorClasses ? c.ordem : QStringLiteral("C.ciclo")) + QStringLiteral(" AS Ordem,");
        grupo = PorClasses ? c.descricao + QStringLiteral(", ") + c.ordem : QStringLiteral("C.Ciclo");
        ordem = QStringLiteral("2");
        break;
    }
    case 3:
        colunas = QStringLiteral("R.nmRaca as descricao, R.cdRaca as ordem,");
        grupo = QStringLiteral("R.nmRaca, R.cdRaca");
        // Breeds have no natural order, so the one with the most coverings comes first.
        ordem = QStringLiteral("COUNT(C.cdCobertura) DESC");
        break;
    case 4:
        colunas = diaSemana(QStringLiteral("C.dtCobertura")) + QStringLiteral(" AS DiaSemana, ") + nomeDiaSemana(QStringLiteral("C.dtCobertura")) +
                  QStringLiteral(" AS Descricao,");
        grupo = diaSemana(QStringLiteral("C.dtCobertura")) + QStringLiteral(", ") + nomeDiaSemana(QStringLiteral("C.dtCobertura"));
        // Position 1 is the weekday number, which sorts the days from Sunday to Saturday instead
        // of by name.
        ordem = QStringLiteral("1");
        break;
    case 5: {
        const QString d = QStringLiteral("IIF(O.nuCios IS NULL, ") + texto(QStringLiteral("Sem Registro")) + QStringLiteral(", ") +
                          textoInteiro(QStringLiteral("O.nuCios")) + QLatin1Char(')');
        colunas = d + QStringLiteral(" AS Descricao,");
        grupo = d;
        ordem = QStringLiteral("O.nuCios");
        // The raw number joins the grouping because the sort uses it. Sorting by the text would
        // put "10" before "2".
        grupo += QStringLiteral(", O.nuCios");
        break;
    }
    case 6: {
        const QString peso = QStringLiteral("IIF(C.PesoMatriz IS NULL, ") + texto(QStringLiteral("Sem registro")) + QStringLiteral(", ") +
                             textoInteiro(QStringLiteral("CAST(C.PesoMatriz AS NUMERIC(18,0))")) + QLatin1Char(')');
        // The classes work on the recorded weight itself; the text rounded to whole units serves
        // only the graph without classes, where a missing weight gets its own label.
        const auto c = porValor(QStringLiteral("PCM"), QStringLiteral("(C.PesoMatriz)"), QStringLiteral("Sem registro"), peso);
        colunas = c.descricao + QStringLiteral(" AS Descricao, ") + (PorClasses ? c.ordem : QStringLiteral("C.PesoMatriz")) +
                  QStringLiteral(" AS Ordem,");
        grupo = PorClasses ? c.descricao + QStringLiteral(", ") + c.ordem : peso + QStringLiteral(", C.PesoMatriz");
        ordem = QStringLiteral("2");
        break;
    }
    case 7: {
        const QString d = QStringLiteral("TRIM(CAST(MO.nuMontas AS VARCHAR(2)))");
        colunas = d + QStringLiteral(" AS Descricao, MO.nuMontas AS Ordem,");
        grupo = d + QStringLiteral(", MO.nuMontas");
        ordem = QStringLiteral("2");
        break;
    }
    case 8: {
        // The work table keeps a timestamp, so the cast is needed to get whole days: a weaning on
        // 5 March and a covering on 10 March give 5. Without an earlier weaning the difference is
        // NULL.
        const QString dias = QStringLiteral("(C.dtCobertura - CAST(DAnt.dtDesmameAnterior AS DATE))");
        const auto c = porValor(QStringLiteral("IDC"), dias, QStringLiteral("Não identificado"), textoInteiro(dias));
        // Description and order both pass through the IDC helpers, and the grouping below uses the
        // wrapped expressions, since these are the ones selected.
        const QString d = RetornaDescricaoIDC(c.descricao), o = RetornaOrdemIDC(c.ordem);
        colunas = d + QStringLiteral(" AS Descricao, ") + o + QStringLiteral(" AS Ordem,");
        grupo = d + QStringLiteral(", ") + o;
        ordem = QStringLiteral("2");
        break;
    }
    case 9: {
        // The parentheses are added after the translation, so the lookup is made with the bare
        // text. Position 1 then sorts by this description, not by the group's code.
        const QString d = QStringLiteral("IIF(GC.cdGrupoCobertura IS NOT NULL, GC.nmGrupoCobertura, ") +
                          TextoSQL(QStringLiteral("(") + TraduzSemAtalho(QStringLiteral("Não informado")) + QStringLiteral(")")) + QLatin1Char(')');
        colunas = d + QStringLiteral(" AS Descricao, GC.cdGrupoCobertura AS Ordem,");
        grupo = d + QStringLiteral(", GC.cdGrupoCobertura");
        ordem = QStringLiteral("1");
        break;
    }
    case CategoriaGranja:
        colunas = QStringLiteral("E.nmEmpresa as Descricao, E.cdEmpresa as ordem,");
        grupo = QStringLiteral("E.nmEmpresa, E.cdEmpresa");
        ordem = QStringLiteral("E.cdEmpresa");
        break;
    // An unknown category stops here, before the count is read or Query gets a new text.
    default: throw EvdErro(QStringLiteral("Agrupamento inválido: %1.").arg(Categoria));
    }

    // the total and the categories count the same coverings: the same joins and conditions
    QStringList origem{QStringLiteral("FROM emrCobertura C"), QStringLiteral("  INNER JOIN emrEmpresa E ON E.cdEmpresa = C.cdEmpresa"),
                       QStringLiteral("  INNER JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz"),
                       QStringLiteral("  INNER JOIN ") + TabelaDatas() + QStringLiteral(" AD ON C.dtCobertura = AD.Data"),
                       QStringLiteral("  LEFT JOIN emrFuncionario F ON F.cdFuncionario = C.cdFuncionario"),
                       QStringLiteral("  LEFT JOIN emrRaca R ON R.cdRaca = M.cdRaca"),
                       QStringLiteral("  LEFT JOIN ") + tabela("OCioRel") + QStringLiteral(" O ON O.cdMatriz = C.cdMatriz")};
    origem << juncoesIndices() << QStringLiteral("  LEFT JOIN emrGrupoCobertura GC ON GC.cdGrupoCobertura = C.cdGrupoCobertura")
           << QStringLiteral("WHERE C.") + FiltroEmpresa() << QStringLiteral("AND C.dtCobertura >= ") + s().getFormatedDate(DataInicial)
           << QStringLiteral("AND C.dtCobertura <= ") + s().getFormatedDate(DataFinal) << QStringLiteral("AND C.flMaeDeLeite = 'N'");
    if (SomentePrimeirasLeitoas) origem << QStringLiteral("AND ") + kPrimeiraLeitoa;
    // Keeps the first covering of each cycle, since a repeated one would measure its interval from
    // the same weaning again. Testing DAnt for NULL also turns its left join into a required
    // match.
    if (SomenteDesmamadas) origem << QStringLiteral("AND (C.cdCobertura = C1.cdPrimeiraCobertura) AND (DAnt.dtDesmameAnterior IS NOT NULL)");
    // Empty when no single period was chosen; the text already carries its own AND, as it is added
    // to the conditions unchanged.
    const QString periodo = CondicaoPeriodoSelecionado(QStringLiteral("AD.Data"), TipoPeriodo, NumeroPeriodo);
    if (!periodo.isEmpty()) origem << periodo;
    origem << LinhasFiltros(Filtros, TRegraFiltro::C);

    QStringList total{QStringLiteral("SELECT COUNT(C.cdCobertura) AS TotalCobertura")};
    total << origem;
    ConvencoesSQL::Abre(Auxiliar, total.join(QLatin1Char('\n')));
    // An empty or NULL result becomes "0", so there is always a number to write into the next
    // select.
    const QString totalCobertura = Auxiliar.Eof() || Auxiliar.Fields(0).IsNull() ? QStringLiteral("0") : QString::number(Auxiliar.Fields(0).AsInteger());
    Auxiliar.Close();

    // The total is a literal in the inner select and therefore needs no place in the GROUP BY. 30
    // coverings out of 120 give 25, and a total of 0 is replaced by 1 to avoid a division by zero.
    QStringList l{QStringLiteral("SELECT EXT.*,"),
                  QStringLiteral("(QuantCobertura * 100.00 / IIF( TotalCobertura>0, TotalCobertura,1)) AS PercDistribCobertura,"),
                  ColunaLegenda(),
                  QStringLiteral("FROM (SELECT"),
                  colunas,
                  QStringLiteral("COUNT(C.cdCobertura) AS QuantCobertura,"),
                  totalCobertura + QStringLiteral(" AS TotalCobertura")};
    l << origem << QStringLiteral("GROUP BY ") + grupo << QStringLiteral("ORDER BY ") + ordem << QStringLiteral(") EXT");
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

// Puts coverings and occurrences in one union, marked tipo 1 and tipo 2, and groups it once by the
// chosen category. Coverings enter by covering date and occurrences by occurrence date, each half
// with its own conditions. The totals are read first with Auxiliar and written in as constants.
// Category 3 fills a cross table instead of opening rows, and category 100 lists the single
// occurrences.
void TmrSQLGraficosCoberturas::RetornaGraficoDistribuicaoOcorrencias(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                                     const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo,
                                                                     int TipoPeriodo, int Categoria, bool PorClasses,
                                                                     const QString& TipoOcorrencia, const QString& TipoClasseDias,
                                                                     int NumeroCruzamento) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    const QString tipo = CodigoTipoOcorrencia(TipoOcorrencia);
    const QString de = s().getFormatedDate(DataInicial), ate = s().getFormatedDate(DataFinal);

    // P: the chosen period over the union's own period column; K: the filter of the days of
    // gestation (the last one), which narrows the occurrences only
    const QString P = NumeroPeriodo != 0 && TipoPeriodo > tpAno ? QStringLiteral(" AND ( C.Periodo = ") + QString::number(NumeroPeriodo) + QStringLiteral(")")
                                                                : QString();
    // If several filters have key 1 the last one with text is used. The same condition is also
    // added to the occurrence half of the union further down, so its column names must be valid
    // both there and over the union's result.
    QString K;
    for (const TFiltro& f : Filtros)
        if (f.chave == 1 && !f.condicao.trimmed().isEmpty()) K = QStringLiteral(" AND (") + f.condicao + QLatin1Char(')');

    // Days of gestation at the occurrence: covered on 1 May with an occurrence on 22 May gives 21.
    // It is NULL on a covering row without an occurrence.
    const QString dias = QStringLiteral("(C.dtOcorrencia - C.dtCobertura)");
    QString colunas, grupo, ordem, onde;
    TClassesGrafico linhas{dias, dias}, colunasCiclo;
    switch (Categoria) {
    case 1:
        if (PorClasses) linhas = Classes(Auxiliar, TipoClasseDias, dias);
        colunas = linhas.descricao + QStringLiteral(" AS Descricao, ") + linhas.ordem + QStringLiteral(" AS Ordem,");
        grupo = PorClasses ? linhas.descricao + QStringLiteral(", ") + linhas.ordem : dias;
        ordem = QStringLiteral("2");
        // Drops the coverings without an occurrence, which would otherwise gather in a group with
        // no number of days. The other occurrences of a covering remain, so one covering can
        // appear under more than one day.
        onde = QStringLiteral("WHERE (C.cdOcorrencia is not null)") + K + P;
        break;
    case 2: {
        // No condition is set in onde here: coverings without an occurrence have to stay, as they
        // are the base of the occurrence rate of each cycle.
        const auto c = PorClasses ? Classes(Auxiliar, QStringLiteral("CCO"), QStringLiteral("(C.Ciclo)")) : TClassesGrafico{QStringLiteral("C.Ciclo"), QStringLiteral("C.ciclo")};
        colunas = c.descricao + QStringLiteral(" AS Descricao, ") + c.ordem + QStringLiteral(" AS Ordem,");
        grupo = PorClasses ? c.descricao + QStringLiteral(", ") + c.ordem : QStringLiteral("C.Ciclo");
        ordem = QStringLiteral("2");
        break;
    }
    case 3:
        // The cross table uses classes whatever PorClasses says: days of gestation form its rows
        // and the short cycle classes its columns.
        linhas = Classes(Auxiliar, TipoClasseDias, dias);
        colunasCiclo = ClassesResumidas(Auxiliar, QStringLiteral("CCO"), QStringLiteral("(C.Ciclo)"));
        colunas = linhas.descricao + QStringLiteral(" AS nmVariavel, ") + linhas.ordem + QStringLiteral(" AS ordemVariavel, ") +
                  colunasCiclo.descricao + QStringLiteral(" AS nmTituloColuna, ") + colunasCiclo.ordem + QStringLiteral(" AS cdTituloColuna,");
        grupo = linhas.descricao + QStringLiteral(", ") + linhas.ordem + QStringLiteral(", ") + colunasCiclo.descricao + QStringLiteral(", ") +
                colunasCiclo.ordem;
        // Positions 1 and 3 are the row and column descriptions; positions 2 and 4 hold their
        // order values, which are stored for the reader of the table.
        ordem = QStringLiteral("1, 3");
        onde = QStringLiteral("WHERE (C.cdOcorrencia is not null)") + K + P;
        break;
    case 4: {
        const QString d = QStringLiteral("IIF(F.cdFuncionario IS NOT NULL, F.nmFuncionario, ") +
                          TextoSQL(QStringLiteral("(") + TraduzSemAtalho(QStringLiteral("Não informado")) + QStringLiteral(")")) + QLatin1Char(')');
        colunas = d + QStringLiteral(" AS descricao, F.cdFuncionario AS ordem,");
        grupo = d + QStringLiteral(", F.cdFuncionario");
        ordem = QStringLiteral("COUNT(C.cdOcorrencia) DESC");
        break;
    }
    case 5:
        colunas = QStringLiteral("R.nmRaca as descricao, R.cdRaca as ordem,");
        grupo = QStringLiteral("R.nmRaca, R.cdRaca");
        ordem = QStringLiteral("COUNT(C.cdOcorrencia) DESC");
        break;
    case 6: {
        // Idade1Cob is worked out in both halves of the union. The extra condition added below for
        // category 6 limits them to first coverings, so that a sow's age is not counted again with
        // each later covering.
        const auto c = PorClasses ? Classes(Auxiliar, QStringLiteral("IPC"), QStringLiteral("(C.Idade1Cob)"))
                                  : TClassesGrafico{QStringLiteral("C.Idade1Cob"), QStringLiteral("C.Idade1Cob")};
        colunas = c.descricao + QStringLiteral(" AS descricao, ") + c.ordem + QStringLiteral(" AS ordem,");
        grupo = PorClasses ? c.descricao + QStringLiteral(", ") + c.ordem : QStringLiteral("C.Idade1Cob");
        ordem = QStringLiteral("2");
        break;
    }
    case 7:
        colunas = diaSemana(QStringLiteral("C.dtCobertura")) + QStringLiteral(" AS DiaSemana, ") + nomeDiaSemana(QStringLiteral("C.dtCobertura")) +
                  QStringLiteral(" AS Descricao,");
        grupo = diaSemana(QStringLiteral("C.dtCobertura")) + QStringLiteral(", ") + nomeDiaSemana(QStringLiteral("C.dtCobertura"));
        ordem = QStringLiteral("1");
        break;
    case CategoriaGranja:
        // The name comes from a subselect on the farm code, so the code alone is enough for the
        // grouping.
        colunas = QStringLiteral("C.cdEmpresa as Ordem, (SELECT E.nmEmpresa FROM emrEmpresa E WHERE E.cdEmpresa = C.cdEmpresa) as Descricao,");
        grupo = QStringLiteral("C.cdEmpresa");
        ordem = QStringLiteral("C.cdEmpresa");
        break;
    case 100:
        colunas = QStringLiteral("C.id1 as Descricao, C.cdMatriz, C.dtOcorrencia, ") + dias + QStringLiteral(" as diasGestacao, C.Ciclo, R.nmRaca,");
        grupo = QStringLiteral("C.id1, C.cdMatriz, C.dtOcorrencia, ") + dias + QStringLiteral(", C.Ciclo, R.nmRaca");
        ordem = QStringLiteral("C.dtOcorrencia, C.id1");
        // Only occurrence rows are listed, so QuantCobertura is 0 on these lines, and the sort is
        // by date and then by sow.
        onde = QStringLiteral("WHERE (C.tipo = 2)") + K + P;
        break;
    default: throw EvdErro(QStringLiteral("Agrupamento inválido: %1.").arg(Categoria));
    }

    // the coverings of the range by covering date (every filter but the days of gestation) ...
    QStringList condCoberturas{QStringLiteral("WHERE C.") + FiltroEmpresa(), QStringLiteral("AND C.flMaeDeLeite = 'N'"),
                               QStringLiteral("AND C.dtCobertura >= ") + de, QStringLiteral("AND C.dtCobertura <= ") + ate};
    // ... and the occurrences of the type by occurrence date (every filter, the year on that date)
    QStringList condOcorrencias{QStringLiteral("WHERE C.") + FiltroEmpresa(), QStringLiteral("AND C.flMaeDeLeite = 'N'"),
                                QStringLiteral("AND O.dtOcorrencia >= ") + de, QStringLiteral("AND O.dtOcorrencia <= ") + ate};
    // Applied to both halves, and so to both totals, because the same two condition lists serve
    // the totals and the union.
    if (Categoria == 6) {
        condCoberturas << QStringLiteral("AND ") + kPrimeiraLeitoa;
        condOcorrencias << QStringLiteral("AND ") + kPrimeiraLeitoa;
    }
    // The chosen period is tested on a different day table alias in each half: AD follows the
    // covering date and AD2 the occurrence date. Swapping them would refer to an alias that the
    // half does not join.
    const QString periodoAD = CondicaoPeriodoSelecionado(QStringLiteral("AD.Data"), TipoPeriodo, NumeroPeriodo);
    const QString periodoAD2 = CondicaoPeriodoSelecionado(QStringLiteral("AD2.Data"), TipoPeriodo, NumeroPeriodo);
    if (!periodoAD.isEmpty()) condCoberturas << periodoAD;
    if (!periodoAD2.isEmpty()) condOcorrencias << periodoAD2;
    for (const TFiltro& f : Filtros) {
        if (f.condicao.trimmed().isEmpty()) continue;
        // The days of gestation are left out on this side: filtering coverings by them would
        // remove the ones without an occurrence and distort the base of the rate.
        if (f.chave != 1) condCoberturas << QStringLiteral("AND (") + f.condicao + QLatin1Char(')');
        // Only the year filter is rewritten, because it was written for the covering date; the
        // others are taken unchanged and must fit the aliases C, O and M.
        condOcorrencias << QStringLiteral("AND (") + (f.chave == ChaveFiltroAno ? anoDaOcorrencia(f.condicao) : f.condicao) + QLatin1Char(')');
    }
    condOcorrencias << QStringLiteral("AND O.cdTipoOcorrencia = ") + tipo;

    const QString datasAD = QStringLiteral("  INNER JOIN ") + TabelaDatas() + QStringLiteral(" AD ON AD.Data = C.dtCobertura");
    const QString datasAD2 = QStringLiteral("  INNER JOIN ") + TabelaDatas() + QStringLiteral(" AD2 ON AD2.Data = O.dtOcorrencia");
    const QString matriz = QStringLiteral("  INNER JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz");
    // The type is tested in the ON clause, so a covering without such an occurrence is kept with
    // NULLs; the same test in the WHERE clause would drop it.
    const QString ocorrenciasDoTipo = QStringLiteral("  LEFT JOIN emrOcorrencia O ON ((C.cdCobertura = O.cdCobertura) AND (O.cdTipoOcorrencia=") +
                                      tipo + QStringLiteral("))");
    const QString ocorrencias = QStringLiteral("  INNER JOIN emrOcorrencia O ON O.cdCobertura = C.cdCobertura");

    // Reads one count and returns it as text ready for the SQL, "0" for an empty or NULL result.
    // It closes Auxiliar each time, so the next call can reuse it.
    auto valor = [&](const QStringList& sql) {
        ConvencoesSQL::Abre(Auxiliar, sql.join(QLatin1Char('\n')));
        const QString v = Auxiliar.Eof() || Auxiliar.Fields(0).IsNull() ? QStringLiteral("0") : QString::number(Auxiliar.Fields(0).AsInteger());
        Auxiliar.Close();
        return v;
    };
    QStringList sqlTotalOcorrencia{QStringLiteral("SELECT COUNT(O.cdOcorrencia) AS TotalOcorrencia FROM emrCobertura C"), ocorrencias, datasAD2,
                                   matriz};
    sqlTotalOcorrencia << condOcorrencias;
    const QString totalOcorrencia = valor(sqlTotalOcorrencia);
    // a covering with several occurrences of the type is still one covering
    QStringList sqlTotalCobertura{QStringLiteral("SELECT COUNT(DISTINCT C.cdCobertura) AS TotalCobertura FROM emrCobertura C"), datasAD,
                                  matriz, ocorrenciasDoTipo};
    sqlTotalCobertura << condCoberturas;
    const QString totalCobertura = valor(sqlTotalCobertura);

    // Shared by both halves because a UNION needs the same columns in the same order; the text
    // begins after the comma of the fixed columns and ends with the one before Periodo.
    const QString colunasUniao = QStringLiteral(" C.ciclo, C.dtCobertura, O.cdOcorrencia, O.dtOcorrencia, C.cdMatriz, M.id1,"
                                                " (M.dtPrimeiraCobertura - M.dtNascimento) AS Idade1Cob, ");
    // UNION removes equal rows, and tipo keeps a covering row from merging with the occurrence row
    // of the same event. Periodo comes from the covering date in the first half and from the
    // occurrence date in the second, so P selects each by its own date.
    QStringList uniao{QStringLiteral("SELECT 1 AS tipo, C.cdCobertura, M.cdRaca, C.cdFuncionario, c.cdEmpresa,") + colunasUniao +
                          ExpressaoPeriodo(QStringLiteral("AD.Data"), TipoPeriodo) + QStringLiteral(" AS Periodo"),
                      QStringLiteral("FROM emrCobertura C"), datasAD, matriz, ocorrenciasDoTipo};
    uniao << condCoberturas << QStringLiteral("UNION")
          << QStringLiteral("SELECT 2 AS tipo, C.cdCobertura, M.cdRaca, C.cdFuncionario, c.cdempresa,") + colunasUniao +
                 ExpressaoPeriodo(QStringLiteral("AD2.Data"), TipoPeriodo) + QStringLiteral(" AS Periodo")
          << QStringLiteral("FROM emrCobertura C") << ocorrencias << datasAD2 << matriz;
    uniao << condOcorrencias;

    // A covering with two occurrences of the type has two rows of tipo 1, and DISTINCT counts it
    // once. Rows of tipo 2 give NULL, which COUNT skips.
    const QString quantCobertura =
        QStringLiteral("COUNT(DISTINCT IIF((tipo=1)") + P + QStringLiteral(", C.cdCobertura, NULL)) AS QuantCobertura,");
    // Here each row of tipo 2 is one occurrence, so a plain sum is enough. K narrows this count
    // alone and leaves the coverings as they are.
    const QString quantOcorrencia = QStringLiteral("SUM(IIF((tipo=2)") + K + P + QStringLiteral(",1,0)) AS QuantOcorrencia,");
    QStringList interno{QStringLiteral("FROM (SELECT ") + colunas, quantCobertura, quantOcorrencia,
                        totalOcorrencia + QStringLiteral(" AS TotalOcorrencia, ") + totalCobertura + QStringLiteral(" AS TotalCobertura"),
                        QStringLiteral("FROM (")};
    interno << uniao << QStringLiteral(") C")
            << QStringLiteral("  LEFT JOIN emrFuncionario F ON F.cdFuncionario = C.cdFuncionario AND F.cdEmpresa = C.cdEmpresa")
            << QStringLiteral("  LEFT JOIN emrRaca R ON R.cdRaca = C.cdRaca");
    if (!onde.isEmpty()) interno << onde;
    interno << QStringLiteral("GROUP BY ") + grupo << QStringLiteral("ORDER BY ") + ordem << QStringLiteral(") EXT");

    // When a base is 0 the quantity itself takes its place, so 3 occurrences without coverings
    // give 100, and 0 over 0 is divided by 1 and gives 0. In the usual case 4 occurrences over 50
    // coverings give a rate of 8.
    const QStringList percentuais{
        QStringLiteral("(QuantOcorrencia * 100.00 / IIF(TotalOcorrencia>0,TotalOcorrencia,IIF(QuantOcorrencia > 0, QuantOcorrencia, 1))) AS PercDistribOcorrencia,"),
        QStringLiteral("(QuantCobertura * 100.00 / IIF( TotalCobertura>0, TotalCobertura,IIF(QuantCobertura > 0, QuantCobertura, 1))) AS PercDistribCobertura,"),
        QStringLiteral("(QuantOcorrencia * 100.00 / IIF(QuantCobertura>0, QuantCobertura,IIF(QuantOcorrencia > 0, QuantOcorrencia, 1))) AS PercOcorrencia,"),
        QStringLiteral("QuantOcorrencia as Quantidade, TotalOcorrencia as Total,"), ColunaLegenda()};
    QStringList l;
    if (Categoria == 3) {
        const QString tabelaCruzada = RetornaGraficoTotaisReproducao(NumeroCruzamento, QLatin1Char('I'));
        // The values are matched by position: the eight columns selected here are followed by the
        // columns of percentuais, and this list must keep the same order, ending with the legend.
        l << QStringLiteral("INSERT INTO ") + tabelaCruzada
          << QStringLiteral("(NMVARIAVEL, ORDEMVARIAVEL, NMTITULOCOLUNA, CDTITULOCOLUNA, QUANTCOBERTURA, QUANTOCORRENCIA, TOTALOCORRENCIA,"
                            " TOTALCOBERTURA, PERCDISTRIBOCORRENCIA, PERCDISTRIBCOBERTURA, PERCOCORRENCIA, QUANTIDADE, TOTAL, NMLEGENDA)")
          << QStringLiteral("SELECT EXT.NMVARIAVEL, EXT.ORDEMVARIAVEL, EXT.NMTITULOCOLUNA, EXT.CDTITULOCOLUNA, EXT.QUANTCOBERTURA,"
                            " EXT.QUANTOCORRENCIA, EXT.TOTALOCORRENCIA, EXT.TOTALCOBERTURA,");
    } else {
        l << QStringLiteral("SELECT EXT.*,");
    }
    l << percentuais << interno;
    // For category 3 the statement is an INSERT, so it is executed and Query offers no rows; the
    // result is read from the cross table chosen by NumeroCruzamento. The other categories leave
    // Query open on the result.
    if (Categoria == 3) ConvencoesSQL::Executa(Query, l.join(QLatin1Char('\n')));
    else ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}
