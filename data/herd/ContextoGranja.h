#pragma once
// Loading the farm context (ContextoGranja, core/app/GlobaisGranja.h) that herd statements
// depend on. Builders read it while they build, so a statement always reflects the farm
// chosen at that moment.
#include "core/app/GlobaisGranja.h"

#include <QString>

class TvdConnection;

// Makes the farm current in the globals and loads its settings and goals (CarregaDadosGranja)
// and its feed-mill settings (ConfiguracaoFabrica).
void CarregaContextoGranja(TvdConnection& conexao, const QString& cdEmpresa);

// What the herd and report code expects of the run once a farm is entered: the run's connection
// number (taken on first entry, a new one after the demonstration switch), every work table
// declared and found in the database (one the update did not make is created at its first use)
// and the farm's feed-mill settings.
void PreparaSessaoGranja(TvdConnection& conexao);

// The database update's step for the work tables: every table the product declares made in the
// database (or made again when its declaration changed), those no longer declared dropped.
// Returns how many were made.
int AtualizaTabelasTrabalhoBanco(TvdConnection& conexao);

// A fingerprint of every work table the product declares (test databases made ahead are made
// again when it changes).
QString AssinaturaTabelasTrabalho();
