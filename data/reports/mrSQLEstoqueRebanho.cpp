// The herd at a date and its stock questions (see mrSQLEstoqueRebanho.h).
#include "data/reports/mrSQLEstoqueRebanho.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/OrdemEventos.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

#include <QStringList>

namespace {

// The one shared SQL builder under a short name; it is returned by reference, so every statement
// below is quoted, dated and translated by the same object.
TmrCustomSQL& s() { return mrSQLFirebird; }

// The pieces may end without a blank: the line break is what separates a select's last column from
// the FROM on the next piece.
QString junta(const QStringList& l) { return l.join(QLatin1Char('\n')); }

// " AND <column> <= <date>", nothing when the date bounds nothing.
QString ate(const QString& coluna, const QDate& data) {
    // The result starts with AND, so it can only follow a WHERE that already holds a condition.
    // Without a date the statement simply reads the whole history.
    if (!TmrCustomSQL::DataInformada(data)) return {};
    return QStringLiteral(" AND ") + coluna + QStringLiteral(" <= ") + s().getFormatedDate(data);
}

// A translated text as a VARCHAR literal (a bare literal is a padded CHAR in IIF branches).
QString rotulo(const QString& texto, int tamanho = 60) { return TmrCustomSQL::ComoTexto(s().TextoTraduzido(texto), tamanho); }

// One situation or reproductive-state letter, checked; empty when the text is.
QString letra(const QString& texto, const QString& validas, const QString& oque) {
    // Blanks and case are forgiven, so " g " becomes "G"; the callers read an empty result as "no
    // filter".
    const QString t = texto.trimmed().toUpper();
    if (t.isEmpty()) return {};
    // Both tests are needed: contains alone would accept "AD", which is a piece of "ADVM", while
    // the callers paste the result between quotes as a single letter.
    if (t.size() != 1 || !validas.contains(t))
        throw EvdErro(QStringLiteral("%1 inválido: \"%2\".").arg(oque, texto.trimmed()));
    // From here on the text is exactly one of the letters in validas, in capitals.
    return t;
}

// The target columns of every insert in PreencheEventosReprodutores. Values are matched by place,
// so each select there must give ten of them in this order, ending with flagsReprod.
const QString colunasReprod = QStringLiteral("(cdReprodutor, Data, Flag, Operacao, Situacao, Codigo, Prioridade, flRufiao, flEhSemen, "
                                             "flUtilizadoEmMontaNatural)");
// Fills the last three places of colunasReprod, in the same order, and expects the boar's register
// under the alias R. The selects with MAX repeat it in their GROUP BY, since these columns are not
// aggregated.
const QString flagsReprod = QStringLiteral("R.flRufiao, R.flEhSemen, R.flUtilizadoEmMontaNatural");

}  // namespace

// An absent date counts as not past, and so does today itself, so both lead the questions below to
// the live registers.
bool TmrSQLEstoqueRebanho::DataPassada(const QDate& Data) { return TmrCustomSQL::DataInformada(Data) && Data < QDate::currentDate(); }

// Splits at the commas, strips blanks and one pair of quotes from each item, checks the letter and
// quotes it again. For example " 'a', D " becomes "'A','D'", ready to stand inside IN (...). One
// bad item refuses the whole list.
QString TmrSQLEstoqueRebanho::ListaSituacoesSQL(const QString& Situacoes) {
    QStringList saida;
    // Empty pieces are skipped, so "A,,D" gives two letters; a piece made only of blanks is not
    // empty here and is refused by the letter check below.
    for (QString item : Situacoes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        item = item.trimmed();
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one.
        if (item.size() >= 2 && item.startsWith(QLatin1Char('\'')) && item.endsWith(QLatin1Char('\''))) item = item.mid(1, item.size() - 2);
        item = item.trimmed().toUpper();
        // After the change to capitals this leaves A to Z only: isLetter drops digits and signs,
        // and the upper limit drops accented letters such as "Ç", which lie beyond 'Z'.
        if (item.size() != 1 || !item.at(0).isLetter() || item.at(0).unicode() > 'Z')
            throw EvdErro(QStringLiteral("Lista de situações inválida: \"%1\".").arg(Situacoes.trimmed()));
        // A repeated letter is kept, which changes nothing inside an IN list.
        saida << QLatin1Char('\'') + item + QLatin1Char('\'');
    }
    // Reached by a text made of commas alone: the loop never runs, and an empty answer would be
    // read by RetornaEstoqueReprodutores as every situation.
    if (saida.isEmpty() && !Situacoes.trimmed().isEmpty())
        throw EvdErro(QStringLiteral("Lista de situações inválida: \"%1\".").arg(Situacoes.trimmed()));
    return saida.join(QLatin1Char(','));
}

// The empty arguments leave the shared builder's filters unset, so the sows are limited by the
// date alone.
void TmrSQLEstoqueRebanho::PreencheEventosMatrizesData(TvdQuery& Query, const QString& Tabela, const QDate& Data) {
    s().PreencheEventosMatrizesFiltro(Query, Tabela, Data, {}, {}, {}, {});
}

// Fills the work table that RetornaEstoqueMatrizesSituacao and RetornaCruzamentosEstoque read for
// a past date, so it has to run before them.
void TmrSQLEstoqueRebanho::GeraEstoqueMatrizesData(TvdQuery& Query, const QDate& Data) {
    s().GeraEstoqueMatrizesFiltro(Query, {}, Data, {}, {}, {});
}

// Five INSERT ... SELECT statements, one for each source of events. The situation written on a row
// ('A' for entries and matings, 'V' for sales and discards, the type's own letter for occurrences)
// becomes the boar's state if that row turns out to be his latest. Occurrences and sales skip
// semen records, whose exit comes from dtSaida instead; a missing flEhSemen counts as 'N'. Nothing
// is cleared here, so a second call on the same table doubles the rows.
void TmrSQLEstoqueRebanho::PreencheEventosReprodutores(TvdQuery& Query, const QString& Tabela, const QDate& Data) {
    // A table name cannot be passed as a bound value, so it goes into the text after
    // ExigeIdentificadorSQL has had it.
    const QString cab = QStringLiteral("INSERT INTO ") + ExigeIdentificadorSQL(Tabela) + colunasReprod;
    // The farm condition is written right after an alias and a dot ("R.", "O.", "M.", "V."), so it
    // must begin with a bare column name.
    const QString farm = FiltroEmpresa();
    // entries
    ConvencoesSQL::Executa(Query, junta({cab,
                                         QStringLiteral("SELECT R.cdReprodutor, R.dtEntrada, 'E', ") + rotulo(QStringLiteral("Entrada na Granja"), 30) +
                                             QStringLiteral(", 'A', R.cdReprodutor, 1, ") + flagsReprod,
                                         QStringLiteral("FROM emrReprodutor AS R"),
                                         QStringLiteral("WHERE R.") + farm + QStringLiteral(" AND R.dtEntrada IS NOT NULL") +
                                             ate(QStringLiteral("R.dtEntrada"), Data)}));
    // the latest occurrence of each type per boar
    ConvencoesSQL::Executa(
        Query, junta({cab,
                      QStringLiteral("SELECT O.cdReprodutor, MAX(O.dtOcorrencia), CAST(O.cdTipoOcorrencia AS VARCHAR(2)), "
                                     "T.nmTipoOcorrencia, T.flSituacao, MAX(O.cdOcorrencia), T.Prioridade, ") +
                          flagsReprod,
                      QStringLiteral("FROM (emrOcorrencia AS O INNER JOIN emrTipoOcorrencia AS T ON O.cdTipoOcorrencia = T.cdTipoOcorrencia)"),
                      QStringLiteral("LEFT JOIN emrReprodutor AS R ON O.cdReprodutor = R.cdReprodutor"),
                      QStringLiteral("WHERE O.") + farm + QStringLiteral(" AND O.flAnimal = 'R' AND COALESCE(R.flEhSemen, 'N') = 'N'") +
                          ate(QStringLiteral("O.dtOcorrencia"), Data),
                      QStringLiteral("GROUP BY O.cdReprodutor, O.cdTipoOcorrencia, T.nmTipoOcorrencia, T.flSituacao, T.Prioridade, ") +
                          flagsReprod}));
    // the latest mating per boar
    ConvencoesSQL::Executa(Query, junta({cab,
                                         QStringLiteral("SELECT M.cdReprodutor, MAX(M.dtMonta), 'C', ") + rotulo(QStringLiteral("Cobertura"), 30) +
                                             QStringLiteral(", 'A', MAX(M.cdCobertura), 4, ") + flagsReprod,
                                         QStringLiteral("FROM emrMonta AS M INNER JOIN emrReprodutor AS R ON M.cdReprodutor = R.cdReprodutor"),
                                         QStringLiteral("WHERE M.") + farm + ate(QStringLiteral("M.dtMonta"), Data),
                                         QStringLiteral("GROUP BY M.cdReprodutor, ") + flagsReprod}));
    // sales
    ConvencoesSQL::Executa(Query, junta({cab,
                                         QStringLiteral("SELECT V.cdReprodutor, V.dtVenda, 'V', ") + rotulo(QStringLiteral("Venda"), 30) +
                                             QStringLiteral(", 'V', V.cdVenda, 20, ") + flagsReprod,
                                         QStringLiteral("FROM emrVenda AS V INNER JOIN emrReprodutor AS R ON V.cdReprodutor = R.cdReprodutor"),
                                         QStringLiteral("WHERE V.") + farm + QStringLiteral(" AND V.flAnimal = 'R'") +
                                             ate(QStringLiteral("V.dtVenda"), Data) + QStringLiteral(" AND COALESCE(R.flEhSemen, 'N') = 'N'")}));
    // a semen record leaves the stock on its discard date
    ConvencoesSQL::Executa(Query, junta({cab,
                                         QStringLiteral("SELECT R.cdReprodutor, R.dtSaida, 'V', ") +
                                             TmrCustomSQL::ComoTexto(s().getFormatedString(QStringLiteral("Descarte do Sêmen")), 30) +
                                             QStringLiteral(", 'V', 99999, 20, ") + flagsReprod,
                                         QStringLiteral("FROM emrReprodutor AS R"),
                                         QStringLiteral("WHERE R.") + farm + QStringLiteral(" AND R.flEhSemen = 'S' AND R.dtSaida IS NOT NULL") +
                                             ate(QStringLiteral("R.dtSaida"), Data)}));
}

// Works in two steps because the order matters: the events are first gathered in xEstoqueReprod2
// as they come, then copied sorted into xEstoqueReprod. RetornaEstoqueReprodutores depends on that
// sorted copy for a past date.
void TmrSQLEstoqueRebanho::GeraEstoqueReprodutores(TvdQuery& Query, const QDate& Data) {
    // The work runs on a query of its own; the caller's Query only lends its connection.
    TvdQuery q(Query.Connection());
    // Both tables are emptied first, since the inserts below only append and rows of an earlier
    // date would otherwise mix with the new ones.
    s().LimpaTabelaTemp(QStringLiteral("xEstoqueReprod"));
    s().LimpaTabelaTemp(QStringLiteral("xEstoqueReprod2"));
    const QString x = RetornaTabelaTemp(QStringLiteral("xEstoqueReprod"));
    const QString x2 = RetornaTabelaTemp(QStringLiteral("xEstoqueReprod2"));
    // Must come before the sorted copy, which reads what this call writes to x2.
    PreencheEventosReprodutores(q, x2, Data);
    // cdContador is not among the inserted columns: the table numbers the rows as they arrive, so
    // the ORDER BY decides which of a boar's rows gets the lowest number. The flags stand in
    // another order than in colunasReprod, but the same way in both lists of this statement.
    ConvencoesSQL::Executa(q, junta({QStringLiteral("INSERT INTO ") + x +
                                         QStringLiteral("(cdReprodutor, Data, Flag, Operacao, Situacao, Codigo, Prioridade, flEhSemen, flRufiao, "
                                                        "flUtilizadoEmMontaNatural)"),
                                     QStringLiteral("SELECT X.cdReprodutor, X.Data, X.Flag, X.Operacao, X.Situacao, X.Codigo, X.Prioridade, "
                                                    "X.flEhSemen, X.flRufiao, X.flUtilizadoEmMontaNatural"),
                                     QStringLiteral("FROM ") + x2 + QStringLiteral(" AS X"),
                                     QStringLiteral("ORDER BY ") + OrdemUltimoEvento(QStringLiteral("X"))}));
}

int TmrSQLEstoqueRebanho::RetornaEstoqueMatrizesEstado(TvdQuery& Query, int Modo, const QDate& Data) {
    // The builder reports its partial counts through these references; they are dropped here
    // because the caller wants only the total and the opened rows.
    int marras = 0, matrizes = 0, vazias = 0, gestantes = 0, lactantes = 0;
    return s().RetornaComposicaoRebanho(Query, Modo, Data, marras, matrizes, vazias, gestantes, lactantes);
}

// Builds an inner select that counts by situation and label, and an outer one that adds the
// percentage. The sows come either from Estoque or from emrMatriz, and the returned total is the
// sum of the Quantidade column.
int TmrSQLEstoqueRebanho::RetornaEstoqueMatrizesSituacao(TvdQuery& Query, const QString& Situacao, const QDate& Data,
                                                         const QString& Ciclo) {
    const QString sit = letra(Situacao, QStringLiteral("ADVM"), QStringLiteral("Situação"));
    // An empty text stays empty and later adds no condition; anything else goes through CodigoSQL
    // before it enters the statement.
    const QString ciclo = Ciclo.trimmed().isEmpty() ? QString() : TmrCustomSQL::CodigoSQL(Ciclo);
    const QString ativas = TraduzSemAtalho(QStringLiteral("Ativas"));
    // The active sows are split in two by nuCiclos: with flSituacao 'A', a sow with 0 cycles gets
    // the first label and one with 3 cycles the second; a 'D' falls through to the last.
    const QString rotuloSituacao =
        QStringLiteral("IIF(nuCiclos = 0 AND flSituacao = 'A', ") +
        TmrCustomSQL::ComoTexto(s().getFormatedString(TraduzSemAtalho(ContextoGranja.Termo(1).plural) + QLatin1Char(' ') + ativas)) +
        QStringLiteral(", IIF(nuCiclos > 0 AND flSituacao = 'A', ") +
        TmrCustomSQL::ComoTexto(s().getFormatedString(TraduzSemAtalho(QStringLiteral("Matrizes")) + QLatin1Char(' ') + ativas)) +
        QStringLiteral(", ") + rotulo(QStringLiteral("Descartadas")) + QStringLiteral("))");
    // Without a letter the list covers 'A' and 'D', the same two situations that TotalMatrizes
    // counts.
    const QString naSituacao = sit.isEmpty() ? QStringLiteral("flSituacao IN ('A','D')") : QStringLiteral("flSituacao = '") + sit + QLatin1Char('\'');
    // The outer select is needed because perc is worked out from the names Quantidade and
    // TotalMatrizes, which exist only once the inner select is finished.
    QStringList l{QStringLiteral("SELECT SubT.*, ") + ConvencoesSQL::PercentualAtras(s(), QStringLiteral("SubT.Quantidade"),
                                                                                      QStringLiteral("SubT.TotalMatrizes")) +
                      QStringLiteral(" AS perc FROM ("),
                  QStringLiteral("SELECT COUNT(cdMatriz) AS Quantidade, flSituacao, ") + rotuloSituacao + QStringLiteral(" AS Situacao,")};
    // TotalMatrizes ignores the letter and the cycle asked for, so a share is always taken of the
    // whole herd: with 80 active and 20 culled sows, asking for 'D' gives 20 out of 100.
    if (DataPassada(Data)) {
        const QString estoque = RetornaTabelaTemp(QStringLiteral("Estoque"));
        l << QStringLiteral("(SELECT COUNT(cdMatriz) FROM ") + estoque + QStringLiteral(" WHERE flSituacao IN ('A','D')) AS TotalMatrizes")
          << QStringLiteral("FROM ") + estoque << QStringLiteral("WHERE ") + naSituacao;
    } else {
        l << QStringLiteral("(SELECT COUNT(cdMatriz) FROM emrMatriz WHERE ") + FiltroEmpresa() +
                 QStringLiteral(" AND flSituacao IN ('A','D')) AS TotalMatrizes")
          << QStringLiteral("FROM emrMatriz") << QStringLiteral("WHERE ") + FiltroEmpresa() + QStringLiteral(" AND ") + naSituacao;
    }
    // Both branches above end inside their WHERE, so this condition can follow either of them.
    if (!ciclo.isEmpty()) l << QStringLiteral("AND nuCiclos = ") + ciclo;
    // The label is an expression, so GROUP BY repeats it in full; the two texts must stay
    // identical, which building both from rotuloSituacao ensures.
    l << QStringLiteral("GROUP BY flSituacao, ") + rotuloSituacao << QStringLiteral(") AS SubT")
      << QStringLiteral("ORDER BY SubT.flSituacao, SubT.Situacao");
    ConvencoesSQL::Abre(Query, junta(l));
    // The count is read from the rows just opened, so it matches what the reader will see, filters
    // included.
    int total = 0;
    for (Query.First(); !Query.Eof(); Query.Next()) total += static_cast<int>(Query.FieldByName(QStringLiteral("Quantidade")).AsInteger());
    // The loop left the query at its end; the caller expects to start at the first row.
    Query.First();
    return total;
}

int TmrSQLEstoqueRebanho::RetornaEstoqueReprodutores(TvdQuery& Query, const QString& Situacoes, const QDate& Data,
                                                     bool IncluiSemen) {
    // Checked before any work table is touched, so a bad list changes nothing.
    const QString lista = ListaSituacoesSQL(Situacoes);
    // Asked once and kept, so that the refill and the reading below take the same path even if the
    // day changes in between.
    const bool passado = DataPassada(Data);
    if (passado) {
        // each boar's latest chronology row is his state at the date
        TvdQuery q(Query.Connection());
        // The insert below only appends, so the rows of the previous question have to go first.
        s().LimpaTabelaTemp(QStringLiteral("EstoqueReprodutor"));
        const QString x = RetornaTabelaTemp(QStringLiteral("xEstoqueReprod"));
        // Relies on the numbering done by GeraEstoqueReprodutores: if a boar's rows carry the
        // numbers 7 and 9, the join keeps row 7, the latest event, and its Situacao becomes his
        // flSituacao.
        ConvencoesSQL::Executa(q, junta({QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("EstoqueReprodutor")) +
                                             QStringLiteral("( cdReprodutor, flSituacao, flEhSemen, flRufiao, flUtilizadoEmMontaNatural )"),
                                         QStringLiteral("SELECT R.cdReprodutor, R.Situacao AS flSituacao, R.flEhSemen, R.flRufiao, "
                                                        "R.flUtilizadoEmMontaNatural"),
                                         QStringLiteral("FROM ") + x + QStringLiteral(" AS R"),
                                         QStringLiteral("INNER JOIN ( SELECT cdReprodutor, MIN(cdContador) AS Contador FROM ") + x +
                                             QStringLiteral(" GROUP BY cdReprodutor ) AS U"),
                                         QStringLiteral("ON R.cdContador = U.Contador")}));
    }
    // the situation before the teaser flag: a culled teaser is a culled boar
    const QString categoria =
        QStringLiteral("IIF(flEhSemen = 'S', ") + rotulo(QStringLiteral("Sêmens")) + QStringLiteral(", IIF(flSituacao = 'A', IIF(flRufiao = 'S', ") +
        rotulo(QStringLiteral("Rufiões")) + QStringLiteral(", IIF(flUtilizadoEmMontaNatural = 'S', ") +
        rotulo(QStringLiteral("Utilizados em monta natural")) + QStringLiteral(", ") +
        rotulo(QStringLiteral("Utilizados em inseminação artificial")) + QStringLiteral(")), ") + rotulo(QStringLiteral("Descartados no Rebanho")) +
        QStringLiteral("))");
    // Same shape as the sows' question: perc needs the finished inner columns, so it is computed
    // outside.
    QStringList l{QStringLiteral("SELECT SubT.*, ") + ConvencoesSQL::PercentualAtras(s(), QStringLiteral("SubT.Quantidade"),
                                                                                      QStringLiteral("SubT.TotalReprodutores")) +
                      QStringLiteral(" AS perc FROM ("),
                  QStringLiteral("SELECT COUNT(cdReprodutor) AS Quantidade, ") + categoria + QStringLiteral(" AS Reprodutores,")};
    // The total is taken without semen records and without regard to the list. With 10 boars and 5
    // semen records, the semen row therefore shows 5 against a total of 10.
    if (passado) {
        const QString estoque = RetornaTabelaTemp(QStringLiteral("EstoqueReprodutor"));
        // An empty list still writes a WHERE, because the semen condition added later begins with
        // AND; it also drops rows whose situation is NULL.
        l << QStringLiteral("(SELECT COUNT(cdReprodutor) FROM ") + estoque +
                 QStringLiteral(" WHERE flSituacao IN ('A','D') AND COALESCE(flEhSemen, 'N') = 'N') AS TotalReprodutores")
          << QStringLiteral("FROM ") + estoque
          << (lista.isEmpty() ? QStringLiteral("WHERE flSituacao IS NOT NULL") : QStringLiteral("WHERE flSituacao IN (") + lista + QLatin1Char(')'));
    } else {
        l << QStringLiteral("(SELECT COUNT(cdReprodutor) FROM emrReprodutor WHERE ") + FiltroEmpresa() +
                 QStringLiteral(" AND flSituacao IN ('A','D') AND COALESCE(flEhSemen, 'N') = 'N') AS TotalReprodutores")
          << QStringLiteral("FROM emrReprodutor") << QStringLiteral("WHERE ") + FiltroEmpresa();
        if (!lista.isEmpty()) l << QStringLiteral("AND flSituacao IN (") + lista + QLatin1Char(')');
    }
    // COALESCE makes a boar without the flag count as a real animal, not as semen.
    if (!IncluiSemen) l << QStringLiteral("AND COALESCE(flEhSemen, 'N') = 'N'");
    l << QStringLiteral("GROUP BY ") + categoria << QStringLiteral(") AS SubT") << QStringLiteral("ORDER BY SubT.Reprodutores");
    ConvencoesSQL::Abre(Query, junta(l));
    // Adds up the categories as listed, so semen records enter this number when IncluiSemen is
    // true, although TotalReprodutores leaves them out.
    int total = 0;
    for (Query.First(); !Query.Eof(); Query.Next()) total += static_cast<int>(Query.FieldByName(QStringLiteral("Quantidade")).AsInteger());
    Query.First();
    return total;
}

void TmrSQLEstoqueRebanho::RetornaCruzamentosEstoque(TvdQuery& Query, const QString& RacaFemea, const QDate& Data,
                                                     const QString& RacaMacho, const QString& Estado) {
    // The three optional filters are checked first; each stays empty when its text is blank and
    // then adds nothing to the statement.
    const QString estado = letra(Estado, QStringLiteral("GLV"), QStringLiteral("Estado reprodutivo"));
    const QString femea = RacaFemea.trimmed().isEmpty() ? QString() : TmrCustomSQL::CodigoSQL(RacaFemea);
    const QString macho = RacaMacho.trimmed().isEmpty() ? QString() : TmrCustomSQL::CodigoSQL(RacaMacho);
    // This table, joined as m1, decides only which sows are in the herd and active; the breed is
    // read from emrMatriz (m) in both cases.
    const QString rebanho = DataPassada(Data) ? RetornaTabelaTemp(QStringLiteral("Estoque")) : QStringLiteral("emrMatriz");
    // MaxCob finds each sow's last covering date, and the join on date and sow brings back that
    // covering with its boar and crossing. The wet-nurse test is repeated outside because such a
    // record on the same date would match the join too. The seven opening brackets after FROM are
    // closed one by one at the ends of the joins, so a further join needs another pair.
    QStringList l{QStringLiteral("SELECT X.RacaFemea, X.RacaMacho, X.Produto, ") +
                      TmrCustomSQL::ComoTexto(s().getFormatedString(Data.toString(QStringLiteral("dd/MM/yyyy"))), 10) +
                      QStringLiteral(" AS DataSelecionada, COUNT(*) AS Qtde FROM ("),
                  QStringLiteral("SELECT r1.nmRaca AS RacaFemea, r2.nmRaca AS RacaMacho, IIF(r3.nmRaca IS NULL, 'ABATE', r3.nmRaca) AS Produto"),
                  QStringLiteral("FROM (((((((emrCobertura AS c2"),
                  QStringLiteral("INNER JOIN ") + rebanho + QStringLiteral(" AS m1 ON m1.cdMatriz = c2.cdMatriz)"),
                  QStringLiteral("INNER JOIN (SELECT MAX(cb.dtCobertura) AS DataCobertura, cb.cdMatriz"),
                  QStringLiteral("  FROM emrCobertura AS cb INNER JOIN emrMatriz AS mt ON mt.cdMatriz = cb.cdMatriz"),
                  QStringLiteral("  WHERE cb.dtCobertura <= ") + s().getFormatedDate(Data) + QStringLiteral(" AND cb.flMaeDeLeite = 'N'") +
                      (estado.isEmpty() ? QString() : QStringLiteral(" AND mt.flEstadoReprodutivo = '") + estado + QLatin1Char('\'')) +
                      QStringLiteral(" AND cb.") + FiltroEmpresa(),
                  QStringLiteral("  GROUP BY cb.cdMatriz) AS MaxCob ON MaxCob.DataCobertura = c2.dtCobertura AND MaxCob.cdMatriz = c2.cdMatriz)"),
                  QStringLiteral("LEFT JOIN emrMatriz AS m ON m.cdMatriz = c2.cdMatriz)"),
                  QStringLiteral("LEFT JOIN emrRaca AS r1 ON r1.cdRaca = m.cdRaca)"),
                  QStringLiteral("LEFT JOIN emrReprodutor AS r ON r.cdReprodutor = c2.cdReprodutor)"),
                  QStringLiteral("LEFT JOIN emrRaca AS r2 ON r2.cdRaca = r.cdRaca)"),
                  QStringLiteral("LEFT JOIN emrCruzamentoMult AS c ON c.cdCruzamento = c2.cdCruzamento AND c.cdEmpresa = c2.cdEmpresa)"),
                  QStringLiteral("LEFT JOIN emrRaca AS r3 ON r3.cdRaca = c.cdProduto"),
                  QStringLiteral("WHERE c2.") + FiltroEmpresa() + QStringLiteral(" AND m1.flSituacao = 'A' AND c2.flMaeDeLeite = 'N'")};
    // The conditions extend the inner WHERE, so they must be added before the bracket that closes
    // X. Asking for a male breed also drops the coverings whose boar has no breed on record.
    if (!femea.isEmpty()) l << QStringLiteral("AND m.cdRaca = ") + femea;
    if (!macho.isEmpty()) l << QStringLiteral("AND r.cdRaca = ") + macho;
    l << QStringLiteral(") AS X") << QStringLiteral("GROUP BY X.RacaFemea, X.RacaMacho, X.Produto");
    ConvencoesSQL::Abre(Query, junta(l));
}

int TmrSQLEstoqueRebanho::EstoqueLeitoesMaternidade(TvdQuery& Query) {
    // No date and no kind of movement limits the sum: the whole history of the phase is added, and
    // the sign of qtAnimais makes it a balance. The name Saldo is what the next line looks up.
    ConvencoesSQL::Abre(Query, QStringLiteral("SELECT SUM(qtAnimais) AS Saldo FROM emrMovAnimais WHERE cdFase = 2 AND ") + FiltroEmpresa());
    return Query.IsEmpty() ? 0 : static_cast<int>(Query.FieldByName(QStringLiteral("Saldo")).AsInteger());
}
