// Column expressions that herd builders and report queries embed in their statements.
#include "data/herd/mrCustomSQL.h"

#include "core/herd/Fases.h"
#include "core/herd/Integradora.h"
#include "core/db/TabelasTemp.h"
#include "core/text/Traduz.h"
#include "data/herd/ContextoGranja.h"

// Days from the field to the reference date, with the time of day as a fraction. Both sides are
// counted from 30.12.1899: for a reference of 10.01.2024 and a field of 08.01.2024 12:00 this is
// 45301 - 45299.500 = 1.50. A null field gives null.
QString TmrCustomSQL::RetornaExpressaoDias(const QString& campo, const QDate& referencia) const {
    // Without a reference the server's current_date is used, so the result changes with the day
    // the statement runs.
    const QString r = DataInformada(referencia) ? getFormatedDate(referencia) : QStringLiteral("current_date");
    return QStringLiteral(" IIF(") + campo + QStringLiteral(" IS NOT NULL, ") + QStringLiteral(" round(   ") + r +
           QStringLiteral(" - cast('30.12.1899' as date) - ") + QStringLiteral(" cast(cast(") + campo +
           QStringLiteral(" as timestamp) - cast('30.12.1899 00:00:00' as timestamp) as numeric(18,3))") + QStringLiteral(", 2)") +
           QStringLiteral(", null) ");
}

QString TmrCustomSQL::RetornaExpressaoDataMediaNascimento() const { return RetornaExpressaoDias(QStringLiteral("DataMediaNasc"), {}); }

// Builds nested IIFs in which the first match wins: closed, then the phases, then open, and
// unknown for the rest. The embedding query must have the alias L, even when campo names another
// column.
QString TmrCustomSQL::RetornaExpressaoSituacaoLote(const QString& campo) const {
    const QString s = campo.isEmpty() ? QStringLiteral("L.flSituacao") : campo;
    // A column other than flSituacao is compared with bare numbers, as in X.fase=2, while
    // flSituacao holds text and needs L.flSituacao='2'.
    const bool bare = !s.contains(QLatin1String("flSituacao"), Qt::CaseInsensitive);
    // names typed as VARCHAR, so the column is not padded to the longest of them
    auto nome = [&](const QString& t) { return ComoTexto(getFormatedString(t), 100); };
    auto codigo = [&](int n) { return bare ? QString::number(n) : getFormatedString(QString::number(n)); };
    QString r = QStringLiteral("  IIF(L.flSituacao=") + getFormatedString(QStringLiteral("F")) + QLatin1Char(',') +
                nome(Traduz(QStringLiteral("Fechado"), QStringLiteral("LOTEFECHADO"))) + QStringLiteral(", \n");
    // Each phase opens one more IIF. With the closed test before and the open test after them that
    // makes eight, matched by the eight parentheses at the end; a change to this list must change
    // that count. Phase 7 is not listed and falls through to the later tests.
    for (int fase : {2, 3, 4, 5, 6, 8})
        r += QStringLiteral("  IIF(") + s + QLatin1Char('=') + codigo(fase) + QLatin1Char(',') + nome(RetornaNomeFase(fase)) +
             QStringLiteral(", \n");
    r += QStringLiteral("  IIF(L.flSituacao IN (") + getFormatedString(QStringLiteral("A")) + QLatin1Char(',') +
         getFormatedString(QStringLiteral("H")) + QStringLiteral("),") +
         nome(Traduz(QStringLiteral("Aberto"), QStringLiteral("LOTEABERTO"))) + QStringLiteral(", ") +
         nome(Traduz(QStringLiteral("Desconhecido"), QStringLiteral("LOTEDESCONHECIDO"))) + QStringLiteral(")))))))) ");
    return r;
}

// Both parameters are table aliases; raca matters only for the tattoo form. Otherwise ID1 '123'
// with ID2 'A' gives '123 - A', and a null ID2 gives '123', since joining a null would make the
// whole text null.
QString TmrCustomSQL::RetornaIdentificacaoAnimal(const QString& animal, const QString& raca) const {
    if (EhIntegradora(Integradoras::Galdren))
        return RetornaIdentificacaoTatuagem(animal, raca);
    return animal + QStringLiteral(".ID1 || IIF(") + animal + QStringLiteral(".ID2 IS NOT NULL,' - '||") + animal +
           QStringLiteral(".ID2,'')");
}

// Without a Letra the plain ID1 is returned. Otherwise farm code 'G12', a birth in 2023 and ID1
// '4567890' give 'G12 23 45678': digits three and four of the date's text are the short year. A
// null farm code becomes 'XXXXX'.
QString TmrCustomSQL::RetornaIdentificacaoTatuagem(const QString& a, const QString& b) const {
    return QStringLiteral(" IIF(") + b + QStringLiteral(".Letra IS NULL, ") + a + QStringLiteral(".ID1, ") + QStringLiteral(" IIF(") + a +
           QStringLiteral(".CodGranjaNascimento IS NULL,'XXXXX',") + a + QStringLiteral(".CodGranjaNascimento) || ' ' || ") +
           QStringLiteral("substring(") + a + QStringLiteral(".dtNascimento from 3 for 2)") + QStringLiteral("|| ' ' ||") +
           QStringLiteral(" LEFT(") + a + QStringLiteral(".ID1,5))");
}

// The one definition of a departure, shared by the sums of weight, quantity and age, so that the
// averages divide totals of the same rows. Type 'O' is excluded only from the first test; a
// negative qtAnimaisPosAbate counts whatever the type.
QString TmrCustomSQL::RetornaCondicaoSaidas() const {
    return QStringLiteral("(((M.qtAnimais<0) AND (M.flTipo<>'O')) OR (M.qtAnimaisPosAbate < 0))");
}

QString TmrCustomSQL::RetornaExpressaoSomaPeso() const {
    return QStringLiteral("SUM(IIF(") + RetornaCondicaoSaidas() + QStringLiteral(",M.Peso,0))");
}

// Departures are stored as negative numbers, hence the ABS. Rows of -10 and 0, and of -4 and -1,
// give 15.
QString TmrCustomSQL::RetornaExpressaoSomaQuantidade() const {
    return QStringLiteral("ABS(SUM(IIF(") + RetornaCondicaoSaidas() + QStringLiteral(", M.qtAnimais+M.qtAnimaisPosAbate, 0)))");
}

QString TmrCustomSQL::RetornaExpressaoPesoEntradas() const { return QStringLiteral("SUM(IIF(M.qtAnimais > 0, M.Peso, 0))"); }

QString TmrCustomSQL::RetornaExpressaoQuantidadeEntradas() const {
    return QStringLiteral("ABS(SUM(IIF(M.qtAnimais > 0, M.qtAnimais, 0)))");
}

// Age in days weighted by the number of animals: 20 animals aged 30 days and 10 aged 60 give 600 +
// 600 = 1200. It is a total, to be divided by the quantity of entries.
QString TmrCustomSQL::RetornaExpressaoIdadeEntrada() const {
    return QStringLiteral("SUM(IIF(M.qtAnimais>0,(") + GetSQLDateToFloat(QStringLiteral("M.dtMovimentacao")) + QLatin1Char('-') +
           GetSQLDateToFloat(QStringLiteral("M.dtNascimento")) + QStringLiteral(")*M.qtAnimais,0))");
}

// A missing birth date is replaced by the movement date, so those animals count with age zero
// instead of making the product null.
QString TmrCustomSQL::RetornaExpressaoIdadeSaida() const {
    return QStringLiteral("ABS(SUM(IIF(") + RetornaCondicaoSaidas() + QStringLiteral(",(") +
           GetSQLDateToFloat(QStringLiteral("M.dtMovimentacao")) + QLatin1Char('-') +
           GetSQLDateToFloat(QStringLiteral("IIF(NOT M.dtNascimento IS NULL, M.dtNascimento, M.dtMovimentacao)")) +
           QStringLiteral(")*ABS(M.qtAnimais+M.qtAnimaisPosAbate),0)))");
}

// Average age at departure, to one decimal. The divisor becomes 1 when no animals left, which
// avoids a division by zero.
QString TmrCustomSQL::RetornaExpressaoMediaArredondada() const {
    const QString q = RetornaExpressaoSomaQuantidade();
    return QStringLiteral("Round(") + RetornaExpressaoIdadeSaida() + QStringLiteral("/IIF(") + q + QStringLiteral(">0, ") + q +
           QStringLiteral(", 1),1)");
}

// The same average for entries: 1200 animal days over 30 animals give 40.0.
QString TmrCustomSQL::RetornaExpressaoMediaArredondada2() const {
    const QString q = RetornaExpressaoQuantidadeEntradas();
    return QStringLiteral("Round(") + RetornaExpressaoIdadeEntrada() + QStringLiteral("/IIF(") + q + QStringLiteral(">0, ") + q +
           QStringLiteral(", 1),1)");
}

// Average weight per animal entered, not rounded: a weight of 300 over 30 animals gives 10. With
// no entries the divisor is 1.
QString TmrCustomSQL::RetornaExpressaoDivisao() const {
    const QString q = RetornaExpressaoQuantidadeEntradas();
    return QLatin1Char('(') + GetSQLFloat(RetornaExpressaoPesoEntradas()) + QStringLiteral("/IIF(") + q + QStringLiteral(">0,") + q +
           QStringLiteral(",1))");
}

QString TmrCustomSQL::RetornaExpressaoDivisao2() const {
    const QString q = RetornaExpressaoSomaQuantidade();
    return QLatin1Char('(') + GetSQLFloat(RetornaExpressaoSomaPeso()) + QStringLiteral("/IIF(") + q + QStringLiteral(">0,") + q +
           QStringLiteral(",1))");
}

// Scales DesmamadosFemeaAno by the share of weaned animals in SaiVendaNormal: 90 of 100, with a
// rate of 28, give 25.2. The query must supply the alias Rep.
QString TmrCustomSQL::RetornaExpressaoDesmamadosFemeaAno() const {
    return QStringLiteral("IIF(Rep.nuTotalDesmamados > 0, (") + GetSQLFloat(QStringLiteral("SaiVendaNormal")) +
           QStringLiteral(" / Rep.nuTotalDesmamados) * Rep.DesmamadosFemeaAno, 0)");
}

// Gain is what left plus the final balance, less the initial balance and what entered: 5000 + 1000
// - 800 - 1200 = 4000. With TotalRacao 10000 the second column is 2.5, or 0 when gain or feed is
// not positive. That column has no alias, so the caller must add one.
QString TmrCustomSQL::RetornaExpressaoGanhoPeso(const QString& texto) const {
    const QString g = QStringLiteral("(PesoTotalSaida+PesoEstimadoSaldoF-PesoEstimadoSaldoI-PesoTotalEntrada)");
    return texto + g + QStringLiteral(" AS GanhoPesoTotal,") + QStringLiteral(" IIF((") + g +
           QStringLiteral(" > 0 AND TotalRacao > 0), (TotalRacao / ") + g + QStringLiteral("), 0)");
}

// The translated text inside an SQL literal of our own making.
static QString semApostrofo(QString t) { return t.remove(QLatin1Char('\'')); }

// In the last phase both columns are null, since RetornaExpressaoSaidaDesclassificacao deals with
// that case. The text ends in a comma, so another column must follow it.
QString TmrCustomSQL::RetornaExpressaoSaidaTransfFase(const QString& fase) const {
    const QString n = QString::number(ContextoGranja.UltimaFaseLote());
    return QStringLiteral("IIF(") + fase + QLatin1Char('=') + n + QStringLiteral(",NULL,SaiTransfFase) AS Saida7,            ") +
           QLatin1Char('\n') + QStringLiteral("IIF(") + fase + QLatin1Char('=') + n + QStringLiteral(",NULL,'") +
           semApostrofo(Traduz(QStringLiteral("Transf. Fase"))) + QStringLiteral("') AS nmSaida7, ");
}

// Before the last phase, SaiTransfFase is shown as a phase transfer. In the last phase it appears
// as "Desclassificação:" if flSPS is 'U', and otherwise the value is null and the label empty.
// flSPS is written into the text as a constant, so the expression holds only for the context it
// was built in.
QString TmrCustomSQL::RetornaExpressaoSaidaDesclassificacao(const QString& fase) const {
    const QString n = QString::number(ContextoGranja.UltimaFaseLote());
    const QString k = semApostrofo(ContextoGranja.flSPS);
    const QString transf = semApostrofo(Traduz(QStringLiteral("Transf. Fase")));
    return QStringLiteral("IIF(") + fase + QLatin1Char('=') + n + QStringLiteral(",IIF('") + k +
           QStringLiteral("'='U',SaiTransfFase,NULL),SaiTransfFase) AS Saida9,") + QLatin1Char('\n') + QStringLiteral("IIF(") + fase +
           QLatin1Char('=') + n + QStringLiteral(",IIF('") + k + QStringLiteral("'='U','") +
           semApostrofo(Traduz(QStringLiteral("Desclassificação"))) + QStringLiteral(":',''),'") + transf + QStringLiteral(":') AS nmSaida9,") +
           QLatin1Char('\n');
}

// First and last date in the temporary table Datas within the range, both ends included, that meet
// the condition; null if none does. The condition is appended as it stands, so it must bring its
// own leading " AND".
QString TmrCustomSQL::RetornaExpressaoDatasEstoque(const QString& condicao, const QDate& inicio, const QDate& fim) {
    QString c = condicao;
    // Each % stands for the date column: " AND % > X.dt" becomes " AND D2.data > X.dt". A LIKE
    // pattern with % therefore cannot be used in the condition.
    c.replace(QLatin1Char('%'), QStringLiteral("D2.data"));
    const QString t = RetornaTabelaTemp(QStringLiteral("Datas"));
    const QString d1 = getFormatedDate(inicio), d2 = getFormatedDate(fim);
    return QStringLiteral(" ( SELECT MIN(D2.DATA) as DataInicialEstoque     FROM ") + t + QStringLiteral(" D2") +
           QStringLiteral("    WHERE D2.Data >= ") + d1 + QStringLiteral("    AND D2.Data <= ") + d2 + c +
           QStringLiteral(") as DataInicialEstoque") + QStringLiteral(", ( SELECT MAX(D2.DATA) as DataInicialEstoque ") +
           QStringLiteral("    FROM ") + t + QStringLiteral(" D2") + QStringLiteral("    WHERE D2.Data >= ") + d1 +
           QStringLiteral("    AND D2.Data <= ") + d2 + c + QStringLiteral(") as DataFinalEstoque");
}
