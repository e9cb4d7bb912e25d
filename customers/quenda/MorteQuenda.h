#pragma once
// Quenda keeps the weight of a dead sow or boar as the animal's exit weight (PesoSaida).
#include <QChar>
#include <QString>

class TvdQuery;

// The exit weight of the female ('M') or boar ('R'): NULL unless above 0. On the query's
// connection and transaction, so it is saved or undone with the death.
void GravaPesoMorteQuenda(TvdQuery& query, QChar flAnimal, const QString& cdAnimal, double peso);
