/*
 * Writes, changes, deletes and reads back the rows of emrCargaAnimal. Insert and update share one
 * builder of column values, so the rules for what becomes NULL hold for both. The two readers
 * share their column list and joins and leave the query open on the result for the caller.
 * Whatever was open before on the query handed in is lost.
 */
#include "data/herd/CargaAnimal.h"

#include "data/herd/mrCustomSQL.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"

namespace {
// Bare SQL text, not a quoted value: the helpers here return pieces of a statement.
const QString kNULL = QStringLiteral("NULL");
const QString kTabela = QStringLiteral("emrCargaAnimal");
const QString kChave = QStringLiteral("cdCargaAnimal");

// Zero and negative figures both count as not informed: 0 gives NULL, 82.5 gives its literal.
QString positivo(const TmrCustomSQL& s, double valor) { return valor > 0 ? s.getFormatedFloat(valor) : kNULL; }
}  // namespace

namespace {
// The columns from vlTotal to vlEspToucinho, as an insert and an update both write them.
TCamposSQL valoresCarga(const TmrCustomSQL& s, const TCargaAnimal& c) {
    // One flag governs all five GTA columns, so an update with it off also clears what the row
    // already held in them.
    const bool gta = c.incluiGTA;
    const auto data = [&](const QDate& d) { return gta && d.isValid() ? s.getFormatedDate(d) : kNULL; };
    // the column is a timestamp: the time goes on the withdrawal day (or the base day)
    QString hora = kNULL;
    if (gta && c.hrRetiradaRacao.isValid())
        hora = s.getFormatedDateTimeParts(c.dtRetiradaRacao.isValid() ? c.dtRetiradaRacao : QDate(1899, 12, 31), c.hrRetiradaRacao);
    return {{QStringLiteral("vlTotal"), positivo(s, c.vlTotal)},
            {QStringLiteral("qtPesoTotal"), positivo(s, c.qtPesoTotal)},
            {QStringLiteral("GTA"), gta ? TextoOuNuloSQL(c.GTA) : kNULL},
            {QStringLiteral("dtGTA"), data(c.dtGTA)},
            {QStringLiteral("dtCarregamento"), data(c.dtCarregamento)},
            {QStringLiteral("dtRetiradaRacao"), data(c.dtRetiradaRacao)},
            {QStringLiteral("hrRetiradaRacao"), hora},
            {QStringLiteral("PesoCarcacas"), positivo(s, c.PesoCarcacas)},
            {QStringLiteral("PercCarneMagra"), positivo(s, c.PercCarneMagra)},
            {QStringLiteral("PercBonificacao"), positivo(s, c.PercBonificacao)},
            {QStringLiteral("vlEspToucinho"), positivo(s, c.vlEspToucinho)}};
}
}  // namespace

// The key is fixed before the insert and returned, so the caller can write it into the movements
// and sales of the load.
qint64 InsereCargaAnimal(TvdQuery& query, const TCargaAnimal& carga) {
    TmrCustomSQL& s = mrSQLFirebird;
    const qint64 codigo = s.GetMaxField(query, kTabela, kChave) + 1;
    query.Close();
    TCamposSQL campos{{kChave, QString::number(codigo)}};
    campos << valoresCarga(s, carga);
    // Kept out of valoresCarga so that an update cannot move a load to another farm.
    campos << TCampoSQL{QStringLiteral("cdEmpresa"), TmrCustomSQL::CodigoOuNulo(carga.cdEmpresa)};
    s.SQLInsert(query, kTabela, campos);
    return codigo;
}

// Every column of valoresCarga is written: a field left at its default replaces the stored value
// with NULL, so the struct must come in complete.
void AtualizaCargaAnimal(TvdQuery& query, const QString& cdCargaAnimal, const TCargaAnimal& carga) {
    query.Close();
    mrSQLFirebird.SQLUpdate(query, kTabela, valoresCarga(mrSQLFirebird, carga), {{kChave, TmrCustomSQL::CodigoSQL(cdCargaAnimal)}});
}

// Removes the load's own row; this statement does not touch the movements that carry its key.
void ExcluiCargaAnimal(TvdQuery& query, const QString& cdCargaAnimal) {
    query.Close();
    mrSQLFirebird.SQLDelete(query, kTabela, {{kChave, TmrCustomSQL::CodigoSQL(cdCargaAnimal)}});
}

namespace {
// The load's and its movements' columns the lot sale form reads.
QStringList colunasVendaLote(bool posAbate) {
    // A NULL vlTotal also falls to M.Valor, since the comparison is then not true: NULL with a
    // Valor of 1500 gives 1500. Either quantity comes out as qtAnimais, so the reader needs one
    // name. The aliases CA, M, C, L and S must exist in each statement that uses this list.
    return {QStringLiteral("SELECT CA.cdCargaAnimal, IIF(CA.vlTotal > 0, CA.vlTotal, M.Valor) as vlTotal, CA.qtPesoTotal, "
                           "CA.Gta, CA.dtGta, CA.dtCarregamento, CA.dtRetiradaRacao, CA.hrRetiradaRacao,"),
            QStringLiteral("       CA.PesoCarcacas, CA.PercCarneMagra, CA.PercBonificacao, CA.vlEspToucinho,"),
            QStringLiteral("       M.cdLote, M.cdMovAnimais, M.cdMovAnimais2, ") +
                (posAbate ? QStringLiteral("M.qtAnimaisPosAbate as qtAnimais,") : QStringLiteral("M.qtAnimais,")),
            QStringLiteral("       M.Peso, C.nmCausa, M.cdCausa, L.nmLote, M.cdSalaLote, S.nmSala, M.cdEntidade")};
}
// Left joins, so a movement without cause, lot or room still gives its row.
const QStringList kJuncoesMovimento{QStringLiteral("LEFT JOIN emrCausa C ON C.cdCausa = M.cdCausa"),
                                    QStringLiteral("LEFT JOIN emrLote L ON L.cdLote = M.cdLote"),
                                    QStringLiteral("LEFT JOIN emrSala S ON S.cdSala = M.cdSalaLote")};
}  // namespace

void RetornaCargaVendaLote(TvdQuery& query, const QString& cdCargaAnimal, bool posAbate) {
    query.Close();
    query.SQL() = colunasVendaLote(posAbate);
    // The inner join means a load without lot movements opens empty, even though its own row
    // exists.
    query.SQL() << QStringLiteral("FROM emrCargaAnimal CA") << QStringLiteral("INNER JOIN emrMovAnimais M ON M.cdCargaAnimal = CA.cdCargaAnimal")
                << kJuncoesMovimento << QStringLiteral("WHERE CA.cdCargaAnimal = ") + TmrCustomSQL::CodigoSQL(cdCargaAnimal)
                << QStringLiteral("ORDER BY M.cdMovAnimais");
    query.Open();
}

void RetornaVendaLoteSemCarga(TvdQuery& query, const QString& cdMovAnimais, bool posAbate) {
    query.Close();
    query.SQL() = colunasVendaLote(posAbate);
    // Starts from the movement, so a missing load leaves the CA columns NULL instead of dropping
    // the row, and vlTotal becomes M.Valor.
    query.SQL() << QStringLiteral("FROM emrMovAnimais M") << QStringLiteral("LEFT JOIN emrCargaAnimal CA ON CA.cdCargaAnimal = M.cdCargaAnimal")
                << kJuncoesMovimento << QStringLiteral("WHERE M.cdMovAnimais = ") + TmrCustomSQL::CodigoSQL(cdMovAnimais);
    query.Open();
}
