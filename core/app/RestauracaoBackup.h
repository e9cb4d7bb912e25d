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
    QString bancoAuxiliar;    // where the database in use is kept while the restored one takes its place
    TvdDBType tipoRestaurado = TvdDBType::vddbtypeFirebird;
    TvdDBType tipoAtual = TvdDBType::vddbtypeFirebird;
};

// Puts the restored file in place of the current database: the connection is closed first
// (the embedded engine holds the file), the old safety copy deleted, the current database
// renamed to it (same kind only), the restored file copied under the current database's
// name, the rename undone when the copy fails; the connection is opened again in every case.
// Empty on success, else the reason.
QString SubstituiBancoRestaurado(TvdConnection& conexao, const TBancoRestaurado& restauracao);
