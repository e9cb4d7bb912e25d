#pragma once
// What a restore window leaves for the main window: the application-wide flag that a copy was
// restored over the current database (the main window reads it, clears it and asks for the
// login again), and the hand-over of a copy restored into the working folder, which the main
// window puts in place of the current database.
#include "core/util/Sessao.h"

#include <QString>

class TvdConnection;

bool RestauracaoRealizada();
void DefineRestauracaoRealizada(bool realizada);

struct TBancoRestaurado {
    bool restaurou = false;
    QString bancoRestaurado;  // the restored file in the working folder
    QString bancoAtual;       // the database file in use when the restore started
    QString bancoAuxiliar;    // the dated copy of the database as it was, once the restored one took its place
    TvdDBType tipoRestaurado = TvdDBType::vddbtypeFirebird;
    TvdDBType tipoAtual = TvdDBType::vddbtypeFirebird;
};

// Puts the restored file in place of the current database: the connection is closed first
// (the embedded engine holds the file), what a killed restore left is removed, and the swap of
// every restore (SubstituiArquivoBanco, core/db/BackupFirebird.h) keeps the database as it was
// under a dated name, given back in `bancoAuxiliar`; the restored file in the working folder
// goes. The connection is opened again in every case. Empty on success, else the reason (the
// current database then untouched).
QString SubstituiBancoRestaurado(TvdConnection& conexao, TBancoRestaurado& restauracao);
