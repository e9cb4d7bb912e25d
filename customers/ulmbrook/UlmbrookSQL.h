#pragma once
// The statements of the cooperative's tables: the import log, the month's deletions of a
// re-import, and the movements the feed mapping generated. Every one works on the current farm
// (vdAplicacao.GetEmpresa()) unless a farm is given.
#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

class TvdConnection;

// The first day of the month the range starts on and the first day after it.
struct TMesUlmbrook {
    QDate inicio;
    QDate fim;  // exclusive
    bool Valido() const { return inicio.isValid(); }
};
// The month of a file from its first line (characters 4-5 and 7-10); invalid when they are no month.
TMesUlmbrook MesDaPrimeiraLinha(const QString& primeiraLinha);
TMesUlmbrook MesUlmbrook(int mes, int ano);

// ecusLogImportaUlmbrook has a row of the kind ("R"/"F") for the month "mm/yyyy" and the farm.
bool MesImportado(TvdConnection& conexao, const QString& mes, QChar tipo);
// The log row of an import (key from the table's generator, today's date).
void GravaLogImportacao(TvdConnection& conexao, QChar tipo, int linhas, const QString& mes);
// Rows of the farm in ecusUlmbrookRacao dated outside the month (the feed still to be mapped
// from an earlier file); with an invalid month, every row.
int RacoesNaoMapeadasForaDoMes(TvdConnection& conexao, const TMesUlmbrook& mes);

// The farm's rows of the file's month that came from a file (cdOrigem 0 or NULL).
void ApagaRacoesNaoMapeadasMes(TvdConnection& conexao, const QString& primeiraLinha);
// The farm's imported financial entries of the file's month.
void ApagaFinanceiroMes(TvdConnection& conexao, const QString& primeiraLinha);

// The imported purchases of farm F dated in the month with what hangs on them: their
// consumptions (and, on Access, the use movements of those), the leftovers still waiting for
// mapping, then the purchases. The statements of the session's database kind, in their order.
QStringList SQLApagaMovimentosImportadosMes(const QString& empresa, int mes, int ano);
void ApagaMovimentosImportadosMes(TvdConnection& conexao, const QString& empresa, int mes, int ano);
// The imported consumptions of purchase P dated in the month (Access: with their use movements).
QStringList SQLApagaConsumosOrigem(const QString& compra, int mes, int ano);
void ApagaConsumosOrigem(TvdConnection& conexao, const QString& compra, int mes, int ano);
