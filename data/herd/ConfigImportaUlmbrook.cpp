#include "data/herd/ConfigImportaUlmbrook.h"

#include "core/db/vdConnection.h"

#include <QString>

int CriaConfigImportaUlmbrook(TvdConnection& conexao, int empresa) {
    // The columns are named: the table's own order differs between a created and a converted database.
    QString sql = QStringLiteral(
        "INSERT INTO ecusConfigImportaUlmbrook (cdEmpresa, flImportaRacao, flImportaFinanceiro, codCooperativa) "
        "SELECT e.cdEmpresa, 'S', 'S', NULL FROM emrEmpresa e WHERE e.cdEmpresa > 0 "
        "AND NOT EXISTS (SELECT 1 FROM ecusConfigImportaUlmbrook c WHERE c.cdEmpresa = e.cdEmpresa)");
    if (empresa > 0) sql += QStringLiteral(" AND e.cdEmpresa = ") + QString::number(empresa);
    return conexao.ExecutaComando(sql, QStringLiteral("CriaConfigImportaUlmbrook"));
}
