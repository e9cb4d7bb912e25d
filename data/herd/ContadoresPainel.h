#pragma once
// The dashboard counters refreshed from the farm's data: today's herd composition (the alert
// counters, message 1132) and the animals of one lot phase (kinds 2..6, messages 1127..1131).
// Event forms run them when they close; the writers that change a sow's state or a lot's
// stock run them after the change.
class TvdQuery;
class TmrCustomSQL;
class QString;

// Gilts, empty, gestating and lactating sows of the current farm today.
void AtualizaContadoresAlerta(TvdQuery& query);
void AtualizaContadoresAlerta(TmrCustomSQL& sql, TvdQuery& query);
// A writer that changes one sow's state reads her counter before the change (0 gilts,
// 1 empty, 2 gestating, 3 lactating; -1 when she is not counted) and hands it over after it:
// the counters move by her own change when they were counted on this database and farm, and
// are counted again otherwise.
int ContadorAlertaMatriz(TvdQuery& query, const QString& cdMatriz);
void AjustaContadoresAlerta(TmrCustomSQL& sql, TvdQuery& query, const QString& cdMatriz, int antes);
// The phase's animals in the current farm, with no date limit; other kinds do nothing.
void AtualizaContadorPainel(TvdQuery& query, int tipo);
void AtualizaContadorPainel(TmrCustomSQL& sql, TvdQuery& query, int tipo);
