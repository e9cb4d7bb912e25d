#pragma once
// Hollerin's start: the command line, the edition, the installation's configuration, then the
// window, or, unattended, the diagnosis with its log lines and no window at all.
#include "programs/hollerin/ArgumentoHollerin.h"

#include <QStringList>
#include <functional>

class QApplication;
class TfbckHollerin;
class TvdConnection;

// Configures the run for the edition on the data folder's BD_CONFIG.ini (and the texts). A data
// folder without BD_CONFIG.ini is no installation: its message is shown, or logged when the run
// is unattended (nobody would answer a dialog), and false is returned.
bool ConfiguraHollerin(const TArgumentoHollerin& argumento, ISistemaPtr& sistema);

// The unattended run on the configured database: the diagnosis, and the line that the repair and
// the compaction (operations of Access databases) do not apply. Never opens a window.
int ExecutaHollerinSilencioso(TvdConnection& conexao);

// The program: `argumentos` as the command line gives them (the program's name first). The exit
// code. `aposMostrar` runs once the window shows (tests close it from there).
int ExecutaHollerin(QApplication& app, const QStringList& argumentos,
                    const std::function<void(TfbckHollerin&)>& aposMostrar = {});
