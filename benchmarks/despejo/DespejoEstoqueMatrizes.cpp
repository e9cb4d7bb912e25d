// The sows' stock day by day over the period: the day table as the reproduction reports read it.
#include "benchmarks/despejo/SecoesDespejo.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"

namespace {

const TRegistraSecaoDespejo registro(QStringLiteral("EstoqueMatrizDia"), [](const TParametrosDespejo& p, QTextStream& out) {
    TvdQuery q(p.conexao);
    mrSQLFirebird.PreencheEstoqueMatrizDia(q, {}, p.inicio, p.fim, {}, {}, {});
    q.Close();
    DespejaConsulta(*p.conexao,
                    QStringLiteral("SELECT Data, Valor, SaldoMatrizes, SaldoMarras, SaldoVazias, SaldoGestantes, SaldoLactantes, MovDiaMatrizes "
                                   "FROM %1 ORDER BY Data")
                        .arg(RetornaTabelaTemp(QStringLiteral("Datas"))),
                    out);
});

}  // namespace
