#pragma once
// The animal load: one record per load of animals leaving the farm on one date, which every
// sale of the load points to through cdCargaAnimal (lot sale movements and sow and boar
// sales alike). Written inside the caller's transaction.
#include <QDate>
#include <QString>
#include <QTime>

class TvdQuery;

struct TCargaAnimal {
    QString cdEmpresa;
    double vlTotal = 0, qtPesoTotal = 0;  // 0 or less: NULL
    // Without the GTA the five GTA values are NULL, whatever they hold.
    bool incluiGTA = false;
    QString GTA;                                     // blank: NULL
    QDate dtGTA, dtCarregamento, dtRetiradaRacao;  // invalid: NULL
    QTime hrRetiradaRacao;                           // invalid: NULL
    // Carcass typing (lot sales of finished pigs); 0 or less: NULL.
    double PesoCarcacas = 0, PercCarneMagra = 0, PercBonificacao = 0, vlEspToucinho = 0;
};

// Inserts the load under a new key from its generator; the key.
qint64 InsereCargaAnimal(TvdQuery& query, const TCargaAnimal& carga);
// Rewrites the values from vlTotal to vlEspToucinho (the farm stays).
void AtualizaCargaAnimal(TvdQuery& query, const QString& cdCargaAnimal, const TCargaAnimal& carga);
void ExcluiCargaAnimal(TvdQuery& query, const QString& cdCargaAnimal);
// Opens the load with its lot movements (one row per movement, by movement code); the load's
// value is the first movement's when the load has none. After slaughter the quantity is the
// slaughter count.
void RetornaCargaVendaLote(TvdQuery& query, const QString& cdCargaAnimal, bool posAbate);
// The one sale movement written without a load (older data, another program), in the columns
// of RetornaCargaVendaLote, so that the form lists it and can alter or delete it.
void RetornaVendaLoteSemCarga(TvdQuery& query, const QString& cdMovAnimais, bool posAbate);
