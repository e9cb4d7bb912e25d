#pragma once
// Statements whose values are bound rather than written into their text (values read from an
// outside file), and a second connection of one's own to the same database.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

class TvdConnection;

// Runs a statement whose "?" take the values in order; the rows it changed. The statement is
// reported to the connection's listeners and a refusal throws as TvdConnection::Executa does.
int ExecutaComValores(TvdConnection& conexao, const QString& sql, const QVariantList& valores, const QString& operacao = {});

// Rows made in the program written into a table by one prepared INSERT executed once per row
// (one parse however many rows); each row holds one value per column, in the columns' order.
// The rows written; reported to the listeners as one statement.
int GravaLinhas(TvdConnection& conexao, const QString& tabela, const QStringList& colunas, const std::vector<std::vector<QVariant>>& linhas,
                const QString& operacao = {});

// One statement whose "?" take a row's values, prepared once and executed once per row (an
// UPDATE of rows computed in the program, say); the executions. Refusals as GravaLinhas.
int ExecutaPorLinha(TvdConnection& conexao, const QString& sql, int valores, const std::vector<std::vector<QVariant>>& linhas,
                    const QString& operacao = {});

// Another connection of its own to the same database with the same credentials, open: work
// whose transaction must not take in the statements of the rest of the program.
std::unique_ptr<TvdConnection> AbreConexaoIrma(const TvdConnection& conexao, const QString& sufixoNome);
