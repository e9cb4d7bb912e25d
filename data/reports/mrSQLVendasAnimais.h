#pragma once
// Purchases and sales of animals for the report centre: the boars that entered the herd, the
// sows or boars sold (optionally with those whose death was used as carcass), and the
// purchases and sales of lot animals with the period's averages per farm and phase beside
// every line. Invalid dates switch their bound off; code lists are checked before they enter
// the statement; order texts are column lists checked against the list's own columns.
#include <QDate>
#include <QString>

class TvdQuery;

class TmrSQLVendasAnimais {
public:
    static void RetornaEntradaReprodutores(TvdQuery& query, bool semSemen, const QString& racas, const QString& fornecedor,
                                           const QString& ordem, const QDate& inicio, const QDate& fim, bool comFornecedorZero);
    // tipoAnimal "M" sows, "R" boars (anything else is refused before the work tables are
    // touched); categoria "L" gilts, "M" sows with cycles; ordem 0 date, 1 tag, 2 buyer;
    // tipoVenda one emrVenda.flTipo code ('A', 'N' ...) or empty for all.
    static void RetornaVendaMatrizesReprodutores(TvdQuery& query, const QString& racas, const QDate& inicio, const QDate& fim,
                                                 const QString& comprador, const QString& tipoAnimal, const QString& categoria,
                                                 int ordem, bool comMortesAproveitaveis, const QString& tipoVenda);
    // tipoMovimento one movement code ("C", "V", "F" ...); tiposVenda a list of flTipoVenda codes
    // ('N','O'); fases and lotes code lists.
    static void RetornaValoresGeraisAnimal(TvdQuery& query, const QString& tipoMovimento, const QDate& inicio, const QDate& fim,
                                           const QString& tiposVenda, const QString& fases, const QString& lotes,
                                           const QString& entidade, const QString& ordem, bool porHistoricoLote, bool todosLotes,
                                           bool comMortesAproveitaveis);

    // The order text kept to the columns it may name; empty when none is left.
    static QString OrdemValida(const QString& ordem, const QStringList& colunas);
};
