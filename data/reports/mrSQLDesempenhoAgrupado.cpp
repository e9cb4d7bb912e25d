/*
 * Turns index results into rows of the MirelGeralAgrupado work table. The catalogue drives it:
 * each index row names the result column to read (dataField) and, through cdCampo, the work column
 * to write. The group, average and total writers open the indices, check whether rows of their
 * ordem already stand, then walk the result and, inside each row, the indices, gathering column
 * and value pairs for one INSERT or UPDATE. Average and total share a routine and differ in how
 * they treat summed indices. The queries given to one call must be separate objects, since they
 * are in use together during the walk.
 */
#include "data/reports/mrSQLDesempenhoAgrupado.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

#include <cmath>
#include <optional>

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }
QString tabela() { return RetornaTabelaTemp(QStringLiteral("MirelGeralAgrupado")); }
QString empresa() { return TmrCustomSQL::CodigoSQL(ContextoGranja.cdEmpresa); }

// These numbers are stored in the ordem column and serve as the key when a row is updated later,
// so they cannot be renumbered here alone.
enum Ordem { kMeta = 0, kGrupo = 1, kMedia = 2, kTotal = 3 };

// The number in a result column; none for null, empty or not a number.
std::optional<double> numero(const TvdQuery& q, const QString& coluna) {
    const TvdField f = q.FindField(coluna);
    if (f.IsNull()) return std::nullopt;
    bool ok = false;
    const double v = f.Value().toString().trimmed().isEmpty() ? 0 : f.Value().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}
// A missing value is written as NULL instead of being skipped, so an UPDATE also clears what an
// earlier call left in that column.
QString literal(std::optional<double> v) { return v ? NumeroSQL(*v, 6) : QStringLiteral("NULL"); }
// Index 27 lives in campo27, so the work table needs a column for each cdCampo of the catalogue
// that is written.
QString coluna(const TvdQuery& indices) { return QStringLiteral("campo") + QString::number(indices.FieldByName(QStringLiteral("cdCampo")).AsInteger()); }

void abreIndices(TvdQuery& indices, const QString& fase, bool comSoma) {
    ConvencoesSQL::Abre(indices, QStringLiteral("SELECT cdCampo, dataField") + (comSoma ? QStringLiteral(", flSomaTotal") : QString()) +
                                     QStringLiteral(" FROM emrCamposRelDesempAgrup WHERE cdFase = ") + TmrCustomSQL::CodigoSQL(fase) +
                                     QStringLiteral(" ORDER BY cdCampo"));
}

// Closes trabalho again because the same query object runs the INSERT or UPDATE that follows.
bool existemLinhas(TvdQuery& trabalho, int ordem) {
    ConvencoesSQL::Abre(trabalho, QStringLiteral("SELECT * FROM ") + tabela() + QStringLiteral(" WHERE ordem = ") + QString::number(ordem));
    const bool existem = !trabalho.IsEmpty();
    trabalho.Close();
    return existem;
}

// The statement of one row: UPDATE when rows of its kind exist (a group by cdGrupo, the
// others by ordem), INSERT otherwise. A refusal is shown and the caller goes on.
void gravaLinha(TvdQuery& trabalho, bool atualiza, int ordem, const QString& cdGrupo, const QString& nmGrupo, const TCamposSQL& valores) {
    try {
        TCamposSQL campos;
        if (atualiza) {
            // An UPDATE sets the values and ordem; cdGrupo and nmGrupo stay as they were first
            // inserted.
            campos = valores;
            campos << TCampoSQL{QStringLiteral("ordem"), QString::number(ordem)};
            const TCamposSQL chave = ordem == kGrupo ? TCamposSQL{{QStringLiteral("cdGrupo"), TextoSQL(cdGrupo)}}
                                                     : TCamposSQL{{QStringLiteral("ordem"), QString::number(ordem)}};
            s().SQLUpdate(trabalho, tabela(), campos, chave);
        } else {
            campos << TCampoSQL{QStringLiteral("cdGrupo"), TextoSQL(cdGrupo.left(30))}
                   << TCampoSQL{QStringLiteral("nmGrupo"), TextoSQL(nmGrupo.left(60))};
            campos << valores;
            campos << TCampoSQL{QStringLiteral("ordem"), QString::number(ordem)};
            s().SQLInsert(trabalho, tabela(), campos);
        }
    } catch (const EvdErroBanco& e) {
        // Only database errors stop here; an exception of another type leaves the caller's walk.
        MensagemErro(msg_eErroBancoCorrompido, {QString::fromUtf8(e.what())});
    }
}

// Average (kMedia) or total (kTotal) of the period's row.
void linhaPeriodo(TvdQuery& periodo, TvdQuery& trabalho, TvdQuery& indices, const QString& fase, int ordem, int grupos) {
    abreIndices(indices, fase, true);
    const bool atualiza = existemLinhas(trabalho, ordem);
    const bool porFase = periodo.IndiceCampo(QStringLiteral("cdFase")) >= 0;
    const qint64 codigoFase = TmrCustomSQL::CodigoSQL(fase).toLongLong();
    for (periodo.First(); !periodo.Eof(); periodo.Next()) {
        if (porFase && periodo.FindField(QStringLiteral("cdFase")).AsInteger() != codigoFase) continue;
        TCamposSQL valores;
        for (indices.First(); !indices.Eof(); indices.Next()) {
            const bool soma = indices.FieldByName(QStringLiteral("flSomaTotal")).AsString().trimmed() == QLatin1String("S");
            std::optional<double> v = numero(periodo, indices.FieldByName(QStringLiteral("dataField")).AsString().trimmed());
            // A summed index of 120 over 4 groups averages 30. Without groups it becomes NULL,
            // which avoids a division by zero. An index that is not summed passes through as the
            // period gave it.
            if (ordem == kMedia && soma && v) v = grupos > 0 ? std::optional<double>(*v / grupos) : std::nullopt;
            // Emptied, not skipped, so the column is still named in the statement and gets NULL.
            if (ordem == kTotal && !soma) v.reset();
            valores << TCampoSQL{coluna(indices), literal(v)};
        }
        // A phase without indices in the catalogue has no column to set, so no statement is sent.
        if (valores.isEmpty()) continue;
        if (ordem == kMedia) gravaLinha(trabalho, atualiza, ordem, QStringLiteral("MÉDIA"), QStringLiteral("MÉDIA"), valores);
        else gravaLinha(trabalho, atualiza, ordem, QStringLiteral("Total"), QStringLiteral("TOTAL"), valores);
    }
    indices.Close();
}

}  // namespace

void TmrSQLDesempenhoAgrupado::RetornaCamposDesempenhoAgrupado(TvdQuery& query, const QString& fases, bool semFiltroSala) {
    // The INNER JOIN with the configuration is what narrows the catalogue to the indices the farm
    // chose. True in semFiltroSala keeps that whole choice, false drops the seven listed codes.
    ConvencoesSQL::Abre(
        query, QStringLiteral("SELECT C.*, UPPER(F.nmFase) AS nmFase FROM ((emrCamposRelDesempAgrup AS C INNER JOIN emrFase AS F ON "
                              "F.cdFase = C.cdFase) INNER JOIN emrConfigRelDesempAgrup AS E ON C.cdCampo = E.cdCampo) WHERE E.cdEmpresa = ") +
                   empresa() + QStringLiteral(" AND C.cdFase IN (") + TmrCustomSQL::ListaCodigosSQL(fases) + QStringLiteral(")") +
                   (semFiltroSala ? QString() : QStringLiteral(" AND C.cdCampo NOT IN (27,28,29,30,32,67,68)")) +
                   QStringLiteral(" ORDER BY C.cdFase, C.ordemGrupo, C.ordemDentroDogrupo"));
}

QString TmrSQLDesempenhoAgrupado::RetornaValorCampoDesempenho(const TvdQuery& resultado, const TvdQuery& indices) {
    // Reads the current row of both queries and moves neither; the comma at the end lets values be
    // appended one after the other.
    const std::optional<double> v = numero(resultado, indices.FieldByName(QStringLiteral("dataField")).AsString().trimmed());
    return v ? NumeroSQL(*v, 6) + QLatin1Char(',') : QStringLiteral("NULL ,");
}

// Each call writes only the campo columns of the indices of `fase`. The first call inserts the
// groups; a call for another phase finds them by cdGrupo and fills its own columns in the same
// rows.
void TmrSQLDesempenhoAgrupado::InsereGrupoDesempenhoAgrupado(TvdQuery& resultado, TvdQuery& trabalho, TvdQuery& indices, const QString& fase) {
    abreIndices(indices, fase, false);
    // Asked once, before the walk. Asked for each row, the first INSERT would turn the remaining
    // groups into updates that find nothing to change.
    const bool atualiza = existemLinhas(trabalho, kGrupo);
    const bool porFase = resultado.IndiceCampo(QStringLiteral("cdFase")) >= 0;
    const qint64 codigoFase = TmrCustomSQL::CodigoSQL(fase).toLongLong();
    for (resultado.First(); !resultado.Eof(); resultado.Next()) {
        if (porFase && resultado.FindField(QStringLiteral("cdFase")).AsInteger() != codigoFase) continue;
        TCamposSQL valores;
        for (indices.First(); !indices.Eof(); indices.Next())
            valores << TCampoSQL{coluna(indices), literal(numero(resultado, indices.FieldByName(QStringLiteral("dataField")).AsString().trimmed()))};
        if (valores.isEmpty()) continue;
        gravaLinha(trabalho, atualiza, kGrupo, resultado.FindField(QStringLiteral("cdGrupo")).AsString().trimmed(),
                   resultado.FindField(QStringLiteral("nmGrupo")).AsString().trimmed(), valores);
    }
    indices.Close();
}

// Takes the indices of all phases at once and inserts without looking for an earlier row, so it
// belongs once in each filling of the table.
void TmrSQLDesempenhoAgrupado::InsereMetaDesempenhoAgrupado(TvdQuery& metas, TvdQuery& trabalho, TvdQuery& indices) {
    ConvencoesSQL::Abre(indices, QStringLiteral("SELECT cdCampo, dataField, nmMetaSuino FROM emrCamposRelDesempAgrup ORDER BY cdCampo"));
    ConvencoesSQL::Abre(metas, QStringLiteral("SELECT * FROM emrMetaSuino WHERE cdEmpresa = ") + empresa());
    if (metas.IsEmpty() || indices.IsEmpty()) {
        indices.Close();
        return;
    }
    TCamposSQL valores;
    for (indices.First(); !indices.Eof(); indices.Next()) {
        const QString meta = indices.FieldByName(QStringLiteral("nmMetaSuino")).AsString().trimmed();
        // nmMetaSuino holds the name of a column of emrMetaSuino; the value comes from the first
        // goal row opened.
        const std::optional<double> v = meta.isEmpty() ? std::nullopt : numero(metas, meta);
        valores << TCampoSQL{coluna(indices), v ? NumeroSQL(*v, 5) : QStringLiteral("NULL")};
    }
    indices.Close();
    gravaLinha(trabalho, false, kMeta, QStringLiteral("META"), QStringLiteral("META"), valores);
}

void TmrSQLDesempenhoAgrupado::InsereMediaDesempenhoAgrupado(TvdQuery& periodo, TvdQuery& trabalho, TvdQuery& indices, const QString& fase,
                                                             int grupos) {
    linhaPeriodo(periodo, trabalho, indices, fase, kMedia, grupos);
}

void TmrSQLDesempenhoAgrupado::InsereTotalDesempenhoAgrupado(TvdQuery& periodo, TvdQuery& trabalho, TvdQuery& indices, const QString& fase) {
    // The group count is 0 because only the average divides by it.
    linhaPeriodo(periodo, trabalho, indices, fase, kTotal, 0);
}
