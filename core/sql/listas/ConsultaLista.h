#pragma once
// Runs the lines of a list query on a connection.
#include <QSqlQuery>
#include <QStringList>

class TvdConnection;

namespace ListaSQL {
// Runs the lines (joined by line breaks); throws EvdErroBanco.
QSqlQuery Abre(TvdConnection& conexao, const QStringList& linhas);
// Runs them and moves to the first row: true when there is one (read it before next()).
bool AbrePrimeira(TvdConnection& conexao, const QStringList& linhas, QSqlQuery& consulta);
}  // namespace ListaSQL
