#pragma once
// What the main window asks of the central export, which it does not link; the program's start
// sets each. The championship export window of the Utilities entry (without it, or without an
// available synchronisation integration, the entry answers that the function is not available);
// whether an export is due after login (without it, never); and the automatic export of every
// farm with the synchronisation integration.
#include "core/app/ExportacaoAutomatica.h"

#include <functional>

class QWidget;
class TvdConnection;

void DefineExportacaoRanking(std::function<void(TvdConnection&, QWidget* dono)> exportacao);
void DefineExportacaoPendente(std::function<bool(TvdConnection&, const TEntradaExportacaoPendente&)> pendente);
void DefineExportacaoAutomaticaSync(
    std::function<void(TvdConnection&, const TPassosExportacao&, const TGranjaExportacao& atual, const QDate& hoje)> exportacao);
