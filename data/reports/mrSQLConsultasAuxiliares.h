#pragma once
// Small queries other screens call directly: a movement quantity scaled for an insert, the
// zero minimum-stock rows of a new farm, one animal's identification, the entry weights of a
// period, the farm's covering groups and the names of the rooms a lot holds animals in.
#include <QDate>
#include <QString>

class TvdQuery;

class TmrSQLConsultasAuxiliares {
public:
    // The default, unless the factor is above 0 and the value (its "." the decimal separator) is
    // a number: then value times factor written "0.000" with a point. A value that is no number
    // gives the default too.
    static QString FormataNumeroSQL(const QString& valor, const QString& padrao, double fator);
    // One zero minimum-stock row per item of the item table for the farm (its row must exist in
    // the farm table).
    static void InsereEstoqueMinimoEmpresa(TvdQuery& query, const QString& cdEmpresa, const QString& tabelaEmpresa,
                                           const QString& tabelaEstoque, const QString& tabelaItem, const QString& campoChave);
    // The identification of one animal under a column named after its kind ("Matriz" for
    // emrMatriz keyed cdMatriz).
    static void RetornaRacaAnimal(TvdQuery& query, const QString& tabela, const QString& tipo, const QString& codigo);
    // One row qtPesoTotal, qtAnimais: the current farm's sows and boars that entered without a
    // movement and its purchases (counted by movement) in the period; invalid dates bound nothing.
    static void RetornaPesoEntradaAnimais(TvdQuery& query, const QDate& inicio, const QDate& fim);
    // The current farm's covering groups by name.
    static void CarregaGruposCobertura(TvdQuery& query);
    // The names of the rooms of the phase in which the lot holds animals (current farm), appended
    // to `nomes` joined by ",".
    static void RetornaNomesSalasSaldo(TvdQuery& query, const QString& fase, const QString& cdLote, bool somentePositivos,
                                       QString& nomes);
};
