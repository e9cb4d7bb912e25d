#pragma once
// Report, index and graph queries of the herd: the conventions every family follows.
//
// How a family joins the SQL object: each family of report, index or graph queries is a small
// stateless class of its own, in one source unit under data/reports/ (mrSQL<Family>.{h,cpp},
// e.g. TmrSQLIndicesDesempenho), whose operations keep the names the herd SQL object gives
// them. A family works on the one SQL object `mrSQLFirebird` (data/herd/mrCustomSQL.h) for
// the literals, the dialect pieces and the work tables, and on the caller's queries; it keeps
// no state between calls. A family declares an operation only when it builds its body, and
// nothing here grows TmrCustomSQL. The pieces below are shared by every family, once:
//   - guarded ratios: x / IIF(d>0, d, 1), the numerator cast to double precision, since
//     Firebird divides whole numbers by truncation (7/2 is 3); averages of whole numbers
//     through GetSQLAVG (Firebird's AVG of 1 and 2 is 1);
//   - placeholders of fragments passed between operations: "%" the consumer's alias, "$" its
//     event date column; in the farm-key expressions only the first "%" is replaced;
//   - the farm key: one farm, or every farm as the one key 100 when all farms are shown;
//   - filter texts from callers (codes, code lists, whole numbers of days or heats) checked
//     before they enter the text;
//   - bulk inserts into work tables with the table's index switched off meanwhile.
#include <QString>
#include <QStringList>

class TvdCustomSQL;
class TmrCustomSQL;
class TvdQuery;

namespace ConvencoesSQL {

// x / IIF(d>0,d,1): a denominator that counts nothing (0 or NULL) gives the numerator.
QString RazaoProtegida(const TvdCustomSQL& sql, const QString& numerador, const QString& denominador);
// "100.00000*" in front of the guarded ratio.
QString PercentualFrente(const TvdCustomSQL& sql, const QString& numerador, const QString& denominador);
// The guarded ratio with "*100" behind.
QString PercentualAtras(const TvdCustomSQL& sql, const QString& numerador, const QString& denominador);

// Every "%" becomes the alias and every "$" the date column (left as it is when empty).
QString SubstituiMarcadores(QString fragmento, const QString& alias, const QString& colunaData = {});
// A farm-key expression: only its first "%" becomes the alias.
QString SubstituiMarcadorChave(QString expressao, const QString& alias);

// The farm key of a select list: "%.cdEmpresa", or "100 AS cdEmpresa" when all farms are shown.
QString CampoEmpresa();
// The farm key of a GROUP BY: "%.cdEmpresa", or the key 100 written for the database
// (TmrCustomSQL::AjustaChaveAgrupamento: Firebird groups by the column's position, "1").
QString ChaveEmpresa(const TmrCustomSQL& sql);
// The same two as constants for statements whose farm condition already keeps their rows to
// the farm (or to all farms): the farm's code, or 100, in the select list, and in the GROUP BY
// its position (Firebird) or the code. A grouping on the farm column made the database walk
// the whole farm index, every event of every year, to spare one sort.
QString CampoEmpresaConstante();
QString ChaveEmpresaConstante(const TmrCustomSQL& sql);
// The farm condition on "alias" (the rows of FiltroEmpresa()) written so that the database
// leaves the farm index alone, for statements a period or a key already bounds: on a one-farm
// database that index holds every row, and for all farms ("cdEmpresa >= 0") it is a range
// over all of it, so reading it cost more than the rows the period picks.
QString FiltroEmpresaSemIndice(const QString& alias);
// " LEFT JOIN <gilt heats> OCio ON OCio.cdMatriz = <colunaMatriz> " when one of the pieces (the
// caller's filters, groups and joins) reads "OCio.", else a blank: the work table holds one row
// per sow, so the join neither adds nor removes a row, and it cost a lookup for every event.
QString JuncaoCioMarra(const QString& colunaMatriz, const QStringList& pecas);

// An index statement without its join to the sow (" INNER JOIN emrMatriz [AS] M ON
// M.cdMatriz = X.cdMatriz") when nothing else in it reads "M.": every event those statements count
// has a covering or a farrowing, and a sow with either is never deleted, so the join removes no
// row and cost a lookup for every event. A statement that reads the sow keeps it.
QString SemMatrizNaoLida(const QString& sql);

// An index block's work table joined to the driver's list of groups (alias emp) by farm key and
// group: "LEFT JOIN <table> AS <alias> ON ...)" for the driver's chain of parenthesised joins.
QString JuncaoBloco(const QString& tabelaLogica, const QString& alias, const QString& joinGrupo);

// The work tables made ready before a transaction fills them: a work table is created on its
// first use, which cannot happen inside a transaction.
void PreparaTabelasTemp(const QStringList& tabelasLogicas);

// A caller's filter text: a code or a comma list of codes (negative codes, as the hospital
// lots', included) or a whole number of days or heats, returned clean ("1,2,3"); empty when
// the text is empty after trimming (no condition). Anything else is refused with a
// Portuguese message before it can become SQL text.
QString FiltroCodigos(const QString& texto);

// Closes the query, puts the statement in and opens it (Abre) or runs it (Executa).
void Abre(TvdQuery& query, const QString& sql);
void Executa(TvdQuery& query, const QString& sql);

// Empties a work table (its logical name) before it is filled, unless it is a twin of the
// transaction that nobody has filled yet in it (TTabelasDaTransacao): that one is empty.
void EsvaziaParaPreencher(TvdQuery& query, const QString& tabelaLogica);

// Runs an INSERT ... SELECT into a work table (its logical name) with the table's index on
// `indice` switched off, and on again also when the insert fails; the insert's error reaches
// the caller.
void InsereEmMassa(TvdCustomSQL& sql, TvdQuery& query, const QString& tabelaLogica, const QString& insertSelect,
                   const QString& indice = QStringLiteral("CDMATRIZ"));

}  // namespace ConvencoesSQL
