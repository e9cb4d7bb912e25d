#pragma once
// The sanitary bulletin that travels with a load of animals leaving the farm: the farm with its
// technical responsible, the loads that carry a transit document (GTA) with their quantities,
// and the withdrawal lines of the vaccines, medicines and medicated feed the load's lots got.
// Load and movement codes are texts of the callers, checked as codes; empty adds no condition.
#include <QDate>
#include <QString>
#include <QStringList>

class TvdQuery;

class TmrSQLBoletimSanitario {
public:
    // fase above 1: the lot animals of that phase (absolute quantities of the load's movements
    // added); 1 or less: the sows and boars sold in the load (one per sale row).
    static void AbreBoletimSanitario(TvdQuery& query, int fase, const QString& cdCargaAnimal, const QString& cdMovAnimais);
    static void RetornaBoletimSanitario(QStringList& sql, int fase, const QString& cdCargaAnimal, const QString& cdMovAnimais);
    // At most nine withdrawal lines of the load: tipo "V" vaccines, "M" medicines and the
    // medicated feed; 'Sim' once the reference date reached the last use plus the withdrawal days.
    static void RetornaCarenciaVacinasCarga(TvdQuery& query, const QString& cdCargaAnimal, const QString& cdMovAnimais,
                                            const QString& tipo, const QDate& referencia);
    // The medicated-feed part appended by the one above (the feed mill's medicine ingredients).
    static void RetornaCarenciaRacaoCarga(QStringList& sql, const QString& cdCargaAnimal, const QString& cdMovAnimais,
                                          const QDate& referencia);
};
