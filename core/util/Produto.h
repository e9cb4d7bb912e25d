#pragma once
// Facts about the running product and the database kind that many screens ask for.
#include "core/util/Sessao.h"

#include <QString>

// "10" for the main edition's program, "12" for the multiplier edition's, empty otherwise.
QString RetornaCodigoProduto();
QString RetornaCodigoProdutoDoArquivo(const QString& arquivoPrograma);
// The edition's title; "Não implementada" for a code without an edition.
QString RetornaNomeSistema(int codigo);
// The edition's BD_CONFIG.ini section; empty for a code without an edition.
QString RetornaSecaoConexao(int codigo);
QString RetornaSecaoConexaoSistemaAtual();
// 10 "BDMR", 12 "BDMRMULT", empty otherwise.
QString RetornaNomeBancoProduto(int codigo);
// "EMRCONFIG" for this suite's editions.
QString RetornaTabelaConfigProduto();
// The path names the demonstration database.
bool BancoDemonstracao(const QString& caminhoBanco);
// Prefix of connection messages on Firebird.
QString RetornaAvisoManutencao();

// By database kind: ".MDB"/".FDB"/".NONE", ".cpa"/".fbk"/".none", "ACCESS"/"FIREBIRD"/"".
QString RetornaExtensaoBanco(TvdDBType tipo);
QString RetornaExtensaoBackup(TvdDBType tipo);
QString RetornaTextoTipoBanco(TvdDBType tipo);
