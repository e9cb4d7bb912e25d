#pragma once
// The writes of the sale of sows and boars on the herd SQL object: the animal load, one sale
// row per animal and the animal's exit, and the undoing of a sale taken out of its load.
#include <QChar>
#include <QDate>
#include <QString>
#include <QTime>

class TmrCustomSQL;
class TvdQuery;

struct TCargaVendaMatriz {
    QString cdCargaAnimal, cdEmpresa;
    double vlTotal = 0, qtPesoTotal = 0;  // 0 or less: NULL
    QString GTA;                          // trimmed; empty: NULL
    QDate dtGTA, dtCarregamento, dtRetiradaRacao;
    QTime hrRetiradaRacao;
};

struct TVendaMatriz {
    QString cdVenda, cdAnimal, cdEntidade, cdCausa, cdNota, cdOcorrencia, cdCargaAnimal, cdEmpresa;  // empty: NULL
    QChar flAnimal = QLatin1Char('M');
    QChar flTipo = QLatin1Char('N');  // 'N' a sale of a live animal, 'A' the salvage of a dead one's carcass
    QDate dtVenda;
    double pesoSaida = 0;  // 0 or less: NULL
    double valor = 0;
};

// Mode 'I' inserts the load (nine columns, the farm included); 'A' rewrites its seven values.
void GravaCargaVendaMatriz(TmrCustomSQL& sql, TvdQuery& query, QChar modo, const TCargaVendaMatriz& carga);
// Opens the load's sales with the load's values on each row, ordered by sale.
void RetornaCargaVenda(TmrCustomSQL& sql, TvdQuery& query, const QString& cdCargaAnimal);
// A new sale ('I': fifteen columns, its kind) or a stored one rewritten ('A': its load,
// occurrence, farm, kind and registration moment stay).
void GravaVendaMatriz(TmrCustomSQL& sql, TvdQuery& query, QChar modo, const TVendaMatriz& venda);
// The animal's exit columns; each value is an SQL literal or its own column name.
void AtualizaSaidaVendaMatriz(TmrCustomSQL& sql, TvdQuery& query, QChar flAnimal, const QString& cdAnimal, const QString& id1,
                              const QString& situacao, const QString& dtSaida, const QString& pesoSaida);
// The identification with "@" and n for a sale: the column ID1 joined with the literal.
QString IdentificacaoVendidaSQL(const TmrCustomSQL& sql, int n);
// Undoes one sale: the sale and its own finance entries (account 4 sow, 5 boar). A usable
// death's carcass entry on the same account whose origin, a death, has the sale's code stays:
// it is told apart by that death occurrence and the text its writer gives it. Unless
// `somenteVenda`, also the sale's own cull with the loss linked to it, and the animal is
// active again (or culled, dated by a cull that remains) with its plain identification; its
// exit weight stays.
// The text of a usable death's carcass entry, as an SQL literal.
QString ObsVendaCarcaca(const TmrCustomSQL& sql, QChar flAnimal);
void ExcluiVendaMatriz(TmrCustomSQL& sql, TvdQuery& query, QChar flAnimal, const QString& cdAnimal, const QString& cdVenda,
                       const QString& cdOcorrencia, bool somenteVenda);
