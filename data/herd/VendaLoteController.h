#pragma once
// The rule of a lot sale to another farm of the same database: the phase the animals enter
// the destination lot in.
#include <QString>

class TvdQuery;

class TMrCadVendaLoteIAEController {
public:
    // A destination lot open ('A'), closed ('F') or a hospital ('H') receives the animals in
    // the destination farm's first enabled phase after the sale's phase less one (maternity,
    // 2 or 0 as stored, is not reduced): the same phase when that farm has it, else its next
    // one. A lot already in a phase keeps receiving in that phase.
    static int RetornaFaseDestino(TvdQuery& query, const QString& cdEmpresa, int faseForm, const QString& situacaoLote);
};
