// Room control switched on or off for the current farm: its room data removed, or one
// default room per phase in use created and given to the farm's lots or sows.
#include "data/herd/mrCustomSQL.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "data/herd/TiposRebanho.h"

namespace {

// Works on the farm held in ContextoGranja, in phases 3 and up for lots and phase 1 for sows.
// RemoveLocalizacoes empties the references to the rooms and then deletes the rooms.
// CriaLocalizacoesPadrao inserts new rooms and then points movements, sows and events at them,
// telling its own rooms by codes above the highest one found beforehand. All statements run
// through the one query passed in, so each result has to be read before the next statement.
QString empresaAtual() { return TmrCustomSQL::CodigoSQL(ContextoGranja.cdEmpresa.trimmed()); }

// Guards the statements here that name a Mult table. The system is compared as text, so only
// exactly "12" counts.
bool multiplicadora() { return vdAplicacao.GetSistema() == QLatin1String("12"); }

// Default room names of phases 1 to 6; the last one is written without its accent on purpose,
// as the farms' existing rooms have it.
const char* const kNomesSalaPadrao[6] = {"Reprodução", "Maternidade", "Pré-Creche", "Creche", "Recria", "Terminacao"};

// An aggregate such as MAX over no rows still returns one row, holding NULL, so the null test is
// what gives 0 when emrSala has nothing to offer.
qint64 inteiroDe(TvdQuery& q, const QString& campo) {
    if (q.IsEmpty()) return 0;
    const TvdField f = q.FieldByName(campo);
    return f.IsNull() ? 0 : f.AsInteger();
}

}  // namespace

// Phase numbers come from column positions: flags S, N, N, S, S, N give 1, 4, 5. An unknown
// company gives an empty list. The result held by the caller's query is replaced.
QList<int> TmrCustomSQL::RetornaFasesGranja(TvdQuery& query, const QString& cdEmpresa) {
    AbreTexto(query, {QStringLiteral("SELECT flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao"),
                      QStringLiteral("FROM emrEmpresa WHERE cdEmpresa = ") + CodigoSQL(cdEmpresa)});
    QList<int> fases;
    if (query.IsEmpty()) return fases;
    // Must keep the order of the phases, since index i stands for phase i + 1 and also picks the
    // name in kNomesSalaPadrao.
    const char* const colunas[6] = {"flReproducao", "flMaternidade", "flPreCreche", "flCreche", "flRecria", "flTerminacao"};
    for (int i = 0; i < 6; ++i)
        if (query.FieldByName(QLatin1String(colunas[i])).AsString().trimmed() == QLatin1String("S")) fases << i + 1;
    query.Close();
    return fases;
}

// References are emptied before the rooms go, because the subqueries find the rooms in emrSala
// itself: once the rooms were deleted, the updates would match nothing and leave dead codes
// behind.
void TmrCustomSQL::RemoveLocalizacoes(TvdQuery& query, bool salasLotes, bool salasMatrizes) {
    const QString f = empresaAtual();
    if (salasLotes) {
        // Movements of type S are deleted outright for the farm, not just emptied of their room.
        SQLDelete(query, QStringLiteral("emrMovAnimais"), {{QStringLiteral("flTipo"), TextoSQL(QStringLiteral("S"))}, {QStringLiteral("cdEmpresa"), f}});
        // There is no test on the sign of cdSala here, so movements in fixed rooms of these phases
        // lose their reference as well, although those rooms stay. CriaLocalizacoesPadrao sets
        // them again from the lot code.
        const QString salasLote = QStringLiteral("(SELECT cdSala FROM emrSala WHERE cdFase >= 3 AND cdEmpresa = ") + f + QLatin1Char(')');
        for (const char* coluna : {"cdSalaLote", "cdSalaLote2"})
            ExecutaTexto(query, {QStringLiteral("UPDATE emrMovAnimais SET %1 = NULL").arg(QLatin1String(coluna)),
                                 QStringLiteral("WHERE %1 IN ").arg(QLatin1String(coluna)) + salasLote});
        if (multiplicadora()) {
            ExecutaTexto(query, {QStringLiteral("UPDATE emrLeitaoMult SET cdSala = NULL WHERE cdFase >= 3 AND cdEmpresa = ") + f});
            SQLUpdate(query, QStringLiteral("emrInspecaoMult"), {{QStringLiteral("cdSala"), QStringLiteral("NULL")}}, {{QStringLiteral("cdEmpresa"), f}});
            SQLDelete(query, QStringLiteral("emrGrupoFormularioSalaMult"), {{QStringLiteral("cdEmpresa"), f}});
        }
        // The fixed lots' rooms (negative codes) stay.
        ExecutaTexto(query, {QStringLiteral("DELETE FROM emrSala WHERE cdSala >= 0 AND cdFase >= 3 AND cdEmpresa = ") + f});
    }
    if (!salasMatrizes) return;
    // Lactating sows keep their farrowing room.
    ExecutaTexto(query, {QStringLiteral("UPDATE emrMatriz SET cdSala = NULL WHERE flEstadoReprodutivo <> 'L' AND cdEmpresa = ") + f});
    // Each update below evaluates this subquery afresh, so the phase 1 rooms must still exist
    // until the last of them has run.
    const QString salasReproducao = QStringLiteral("(SELECT cdSala FROM emrSala WHERE cdFase = 1 AND cdEmpresa = ") + f + QLatin1Char(')');
    // emrMatriz comes up again because the update above skipped lactating sows: one whose room is
    // of phase 1 loses it here, while one in a room of another phase keeps it.
    QStringList tabelas{QStringLiteral("emrCobertura"), QStringLiteral("emrDesmame"), QStringLiteral("emrMatriz")};
    if (multiplicadora()) tabelas << QStringLiteral("emrInspecaoMult");
    tabelas << QStringLiteral("emrParto");
    if (multiplicadora()) tabelas << QStringLiteral("emrLeitaoMult");
    for (const QString& t : tabelas)
        ExecutaTexto(query, {QStringLiteral("UPDATE ") + t + QStringLiteral(" SET cdSala = NULL WHERE cdSala IN ") + salasReproducao});
    ExecutaTexto(query, {QStringLiteral("DELETE FROM emrSala WHERE cdSala >= 0 AND cdFase = 1 AND cdEmpresa = ") + f});
}

// Does not look for rooms that already exist, so a second call adds a second set. Nothing is
// removed here; RemoveLocalizacoes has to be called separately.
void TmrCustomSQL::CriaLocalizacoesPadrao(TvdQuery& query, bool salasLotes, bool salasMatrizes) {
    if (!salasLotes && !salasMatrizes) return;
    const QString f = empresaAtual();
    // The highest cdSala is taken over all companies, while nuSala below is counted within the
    // farm.
    AbreTexto(query, {QStringLiteral("SELECT MAX(cdSala) AS m FROM emrSala")});
    // The floor of 0 matters when only fixed rooms exist: a maximum of -5 would otherwise make the
    // first new code -4, among the negative codes that RemoveLocalizacoes spares.
    const qint64 m = qMax<qint64>(0, inteiroDe(query, QStringLiteral("m")));
    AbreTexto(query, {QStringLiteral("SELECT MAX(nuSala) AS n FROM emrSala WHERE cdEmpresa = ") + f});
    const qint64 n = qMax<qint64>(0, inteiroDe(query, QStringLiteral("n")));
    query.Close();

    QStringList selects;
    qint64 proxima = 0;
    for (int fase : RetornaFasesGranja(query, f)) {
        // Phase 2 passes neither test, so it gets no default room even when the farm uses it.
        if (!((salasLotes && fase > 2) || (salasMatrizes && fase == 1))) continue;
        // Counts only phases that get a room, so the codes have no gaps. With m = 40, n = 7, both
        // flags on and phases 1, 2 and 4 in use, phase 1 gets code 41 and number 8, phase 4 gets
        // 42 and 9.
        ++proxima;
        // The name is cut to 60 characters before it is quoted, matching the width given to
        // ComoTexto. The last arg applies only to its own literal, so a percent sign in a
        // translated name is not taken for a placeholder.
        selects << QStringLiteral("SELECT %1 AS cdSala, cdEmpresa, %2 AS nuSala, ").arg(m + proxima).arg(n + proxima) +
                       ComoTexto(TextoSQL(Traduz(QString::fromUtf8(kNomesSalaPadrao[fase - 1])).left(60)), 60) +
                       QStringLiteral(" AS nmSala, %1 AS cdFase FROM emrEmpresa WHERE cdEmpresa = ").arg(fase) + f;
    }
    // With no phase selected there is no SELECT to feed the INSERT, which would then be invalid
    // SQL.
    if (!selects.isEmpty())
        ExecutaTexto(query, QStringList{QStringLiteral("INSERT INTO emrSala (cdSala, cdEmpresa, nuSala, nmSala, cdFase)")} +
                                QStringList{selects.join(QStringLiteral(" UNION ALL "))});

    // The order of these updates matters: cdSalaLote is set by phase, cdSalaLote2 is copied from
    // the partner's cdSalaLote, weanings copy it back, and the fixed lots overwrite the result
    // last. Weanings are in phase 2, which the first update cannot match: one linked to a phase 4
    // movement in room 42 gets 42 in cdSalaLote2 and only then in cdSalaLote.
    if (salasLotes) {
        // Every movement of the farm takes the new room of its phase.
        updateComInner(query, QStringLiteral("emrMovAnimais M"),
                       QStringLiteral("(SELECT cdSala, cdFase FROM emrSala WHERE cdFase >= 3 AND cdSala > %1) S").arg(m),
                       QStringLiteral("M.cdFase = S.cdFase"), QStringLiteral("cdSalaLote = S.cdSala"), QStringLiteral("M.cdEmpresa = ") + f);
        // Each half of a two-sided movement learns the other half's room.
        ExecutaTexto(query, {QStringLiteral("UPDATE emrMovAnimais M1 SET cdSalaLote2 ="),
                             QStringLiteral("  (SELECT M2.cdSalaLote FROM emrMovAnimais M2 WHERE M2.cdMovAnimais = M1.cdMovAnimais2)"),
                             QStringLiteral("WHERE M1.cdMovAnimais2 IS NOT NULL AND M1.cdEmpresa = ") + f});
        // The link is followed backwards here, from the row pointed at to the one pointing. FIRST
        // 1 keeps the subquery to a single value if several rows point at the same movement, and
        // EXISTS keeps movements without a partner from being set to NULL.
        ExecutaTexto(query, {QStringLiteral("UPDATE emrMovAnimais M2 SET cdSalaLote2 ="),
                             QStringLiteral("  (SELECT FIRST 1 M1.cdSalaLote FROM emrMovAnimais M1"),
                             QStringLiteral("   WHERE M1.cdMovAnimais2 = M2.cdMovAnimais AND M1.cdEmpresa = ") + f + QLatin1Char(')'),
                             QStringLiteral("WHERE EXISTS (SELECT 1 FROM emrMovAnimais M1"),
                             QStringLiteral("  WHERE M1.cdMovAnimais2 = M2.cdMovAnimais AND M1.cdEmpresa = ") + f + QLatin1Char(')')});
        // Weanings take their destination room.
        ExecutaTexto(query, {QStringLiteral("UPDATE emrMovAnimais SET cdSalaLote = cdSalaLote2 WHERE cdFase = 2 AND flTipo = 'D' AND cdEmpresa = ") + f});
        if (multiplicadora())
            updateComInner(query, QStringLiteral("emrLeitaoMult M"),
                           QStringLiteral("(SELECT cdSala, cdFase FROM emrSala WHERE cdFase >= 3 AND cdSala > %1) S").arg(m),
                           QStringLiteral("M.cdFase = S.cdFase"), QStringLiteral("cdSala = S.cdSala"), QStringLiteral("M.cdEmpresa = ") + f);
        // A fixed lot's room has the lot's code; only where that room exists, or the reference
        // would point at nothing.
        const qint64 empresa = f.toLongLong();
        // Runs after the phase rooms so that the fixed lots win over them. The two sides are
        // matched separately, cdLote for cdSalaLote and cdLote2 for cdSalaLote2.
        for (const qint64 lote : {LoteHospitalDaGranja(empresa), LoteDesclassificadosDaGranja(empresa)}) {
            const QString l = QString::number(lote);
            const QString existe = QStringLiteral(" AND EXISTS (SELECT 1 FROM emrSala WHERE cdSala = ") + l + QLatin1Char(')');
            ExecutaTexto(query, {QStringLiteral("UPDATE emrMovAnimais SET cdSalaLote = ") + l + QStringLiteral(" WHERE cdLote = ") + l +
                                 QStringLiteral(" AND cdEmpresa = ") + f + existe});
            ExecutaTexto(query, {QStringLiteral("UPDATE emrMovAnimais SET cdSalaLote2 = ") + l + QStringLiteral(" WHERE cdLote2 = ") + l +
                                 QStringLiteral(" AND cdEmpresa = ") + f + existe});
        }
    }
    if (salasMatrizes) {
        // Codes above m belong to the rooms just inserted, so no company filter is used: with m =
        // 40 and the new room coded 41, r is 41. If no phase 1 room was inserted, MIN gives NULL
        // and r becomes 0.
        AbreTexto(query, {QStringLiteral("SELECT MIN(cdSala) AS r FROM emrSala WHERE cdFase = 1 AND cdSala >= %1").arg(m + 1)});
        const qint64 r = inteiroDe(query, QStringLiteral("r"));
        query.Close();
        // A farm without the reproduction phase gets no sow room: its sows, coverings and weanings are
        // left without a room rather than pointing at one that was removed.
        const QString sala = r > 0 ? QString::number(r) : QStringLiteral("NULL");
        // Lactating sows keep their farrowing room.
        ExecutaTexto(query, {QStringLiteral("UPDATE emrMatriz SET cdSala = %1 WHERE flEstadoReprodutivo <> 'L' AND cdEmpresa = ").arg(sala) + f});
        // Coverings and weanings copy the room from the sow, so emrMatriz must be updated first.
        // Those of lactating sows are not matched and stay as they are.
        for (const char* t : {"emrCobertura", "emrDesmame"})
            updateComInner(query, QStringLiteral("%1 C").arg(QLatin1String(t)),
                           QStringLiteral("(SELECT cdMatriz, cdSala FROM emrMatriz WHERE cdEmpresa = ") + f +
                               QStringLiteral(" AND flEstadoReprodutivo <> 'L') M"),
                           QStringLiteral("M.cdMatriz = C.cdMatriz"), QStringLiteral("cdSala = M.cdSala"));
    }
}
