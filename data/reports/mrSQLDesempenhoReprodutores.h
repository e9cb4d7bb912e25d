#pragma once
// Boar coverings and performance: every covering a boar took part in with its outcome, and
// the performance table of his coverings shared with other boars ("Mista"), served alone
// ("Exclusiva") and all of them ("Geral"), which the boar card and the boar ranking read.
// An invalid date is no limit.
#include <QDate>
#include <QString>

class TvdQuery;

class TmrSQLDesempenhoReprodutores {
public:
    // The boar's coverings with matings 1 to 4 (boars and employees), the farrowing or the
    // occurrence that ended them; a mating without a boar lists its covering for every boar.
    static void RetornaCoberturasReprodutor(TvdQuery& query, const QString& reprodutor, const QDate& inicio, const QDate& fim);
    // Empties and fills DesempReprodutor for the boar, or for every active boar when empty.
    static void GeraDesempenhoReprodutores(TvdQuery& query, const QString& reprodutor, const QDate& inicio, const QDate& fim);
    // Fills the table for the boar and opens it, "Exclusiva" only beside exactly one "Mista" row.
    static void RetornaDesempenhoReprodutor(TvdQuery& query, const QString& reprodutor, const QDate& inicio, const QDate& fim);

    // Matings per covering and boar, flDiferente 'S' when the boar did not do all of them.
    static QString RetornaSubconsultaMontasReprodutor();
    // Totals per covering boar of the coverings whose matings were all by one boar.
    static QString RetornaSubconsultaDesempenhoExclusivo(const QDate& inicio, const QDate& fim);
    // Matings per covering.
    static QString RetornaSubconsultaMontasCobertura();
};
