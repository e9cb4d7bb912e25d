/*
 * Joins a query's lines with line breaks, so fragments cannot fuse, runs them and can step onto
 * the first row.
 */
#include "core/sql/listas/ConsultaLista.h"

#include "core/db/vdConnection.h"

namespace ListaSQL {

QSqlQuery Abre(TvdConnection& conexao, const QStringList& linhas) { return conexao.Executa(linhas.join('\n')); }

bool AbrePrimeira(TvdConnection& conexao, const QStringList& linhas, QSqlQuery& consulta) {
    consulta = Abre(conexao, linhas);
    return consulta.next();
}

}  // namespace ListaSQL
