// Rows a shared item needs on every farm: when a vaccine or medicine is registered on one
// farm, the others get its zero opening stock and zero minimum stock.
#include "data/herd/mrCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"

void TmrCustomSQL::InsereEstoqueInicialVacinaGranjas(TvdQuery& query, const QString& cdVacina) {
    // One key per farm from the table's generator, drawn inside the caller's transaction.
    ExecutaTexto(query, {QStringLiteral("INSERT INTO emrLancamentoVacina"),
                         QStringLiteral("(cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, qtVacina, flTipoLancamento)"),
                         QStringLiteral("SELECT GEN_ID(SEQ_EMRLANCAMENTOVACINA, 1), cdEmpresa, ") + CodigoSQL(cdVacina) +
                             QStringLiteral(", ") + GetSQLDataMinima() + QStringLiteral(", 0, 'S'"),
                         QStringLiteral("FROM emrEmpresa"),
                         QStringLiteral("WHERE cdEmpresa <> ") + CodigoSQL(vdAplicacao.GetEmpresa()),
                         QStringLiteral("AND cdEmpresa > 0")});
}

void TmrCustomSQL::CopiaEstoqueMinimoEmpresas(TvdQuery& query, const QString& cdItem, const QString& campoChave,
                                              const QString& tabela) {
    ExecutaTexto(query, {QStringLiteral("INSERT INTO ") + ExigeIdentificadorSQL(tabela) + QStringLiteral(" (") +
                             ExigeIdentificadorSQL(campoChave) + QStringLiteral(", cdEmpresa, qtEstoqueMinimo)"),
                         QStringLiteral("SELECT ") + CodigoSQL(cdItem) + QStringLiteral(", cdEmpresa, 0"),
                         QStringLiteral("FROM emrEmpresa"),
                         QStringLiteral("WHERE cdEmpresa <> ") + CodigoSQL(vdAplicacao.GetEmpresa()),
                         QStringLiteral("AND cdEmpresa > 0")});
}

bool TmrCustomSQL::RetornaLancamentosVacinaUso(TvdQuery& query, const QString& cdVacina) {
    AbreTexto(query, {QStringLiteral("SELECT cdVacina, cdLancamentoVacina"), QStringLiteral("FROM emrLancamentoVacina"),
                      QStringLiteral("WHERE cdVacina = ") + CodigoSQL(cdVacina), QStringLiteral("AND flTipoLancamento <> 'S'")});
    return !query.IsEmpty();
}
