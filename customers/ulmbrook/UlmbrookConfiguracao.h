#pragma once
// The farm's cooperative settings as the farm information screen shows and saves them, and the
// readers the monthly reminders ask. The rows themselves are created by
// CriaConfigImportaUlmbrook (data/herd/ConfigImportaUlmbrook.h).
#include <QString>
#include <QStringList>

class TvdConnection;

// The cooperatives in the order of the screen's combo; the index is codCooperativa.
QStringList CooperativasUlmbrook();
// The name entity 1 takes for the cooperative's index; empty for any other index.
QString NomeEntidadeCooperativa(int codigo);

struct TConfigImportaUlmbrook {
    bool importaRacao = false;
    bool importaFinanceiro = false;
    int codCooperativa = 0;  // a missing or NULL code reads as 0 (Ulmbrook)
};
// The farm's row; without one, neither file and cooperative 0.
TConfigImportaUlmbrook LeConfigImportaUlmbrook(TvdConnection& conexao, const QString& empresa);
// Updates the farm's row (codCooperativa -1 when none is chosen) and, for the indexes 0 to 2,
// renames entity 1 after the cooperative; one transaction.
void GravaConfigImportaUlmbrook(TvdConnection& conexao, const QString& empresa, const TConfigImportaUlmbrook& config);

// The farm has a settings row whose flag is 'S'.
bool ImportaRacaoHabilitado(TvdConnection& conexao, const QString& empresa);
bool ImportaFinanceiroHabilitado(TvdConnection& conexao, const QString& empresa);
// emrExportacaoCentral has a row of the current farm whose period falls in the month "mm/yyyy".
bool ExportacaoRealizada(TvdConnection& conexao, const QString& mes);
