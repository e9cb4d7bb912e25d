#pragma once
// The salvage sale of dead animals: the carcasses of a lot's dead piglets, or of a dead sow or
// boar, sold to a buyer who uses them. A lot's salvage sale is a sale movement that leaves the
// live stock alone (qtAnimais 0) and takes its quantity from the lot's dead (qtAnimaisPosAbate
// negative); a sow's or boar's is a sale row of kind 'A' bound to the animal's death.
#include <QChar>
#include <QString>

class TmrCustomSQL;
class TvdQuery;

// Makes the sale movement just written by the lot sale form a salvage sale of `quantidade`
// carcasses and replays the lot's salvage stock in the phase. False when, with it, more
// carcasses are sold than had died by some day: the caller aborts and its transaction undoes
// the row.
bool GravaItemVendaAproveitamentoLote(TmrCustomSQL& sql, TvdQuery& query, const QString& cdMovAnimais, int quantidade,
                                      const QString& cdLote, const QString& cdFase);
// Deletes a lot's salvage sale movement with the rows tied to it by cdMovAnimais2.
void ExcluiVendaAproveitamentoLote(TmrCustomSQL& sql, TvdQuery& query, const QString& cdMovAnimais);
// The death occurrence (type 1) of a sow ('M') or boar ('R') with its cause; empty codes when
// none was recorded.
struct TMorteRegistrada {
    QString cdOcorrencia, cdCausa;
};
TMorteRegistrada OcorrenciaMorteAnimal(TmrCustomSQL& sql, TvdQuery& query, QChar flAnimal, const QString& cdAnimal);
// The current farm's ordinary lot (code above 0) of that name standing in the phase (first or
// second situation); empty when there is none.
QString LoteDaFasePeloNome(TmrCustomSQL& sql, TvdQuery& query, const QString& nmLote, const QString& cdFase);
