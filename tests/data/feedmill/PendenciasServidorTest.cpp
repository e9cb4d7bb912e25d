// Two users of one database on a Firebird server list the feed mill's entries side by side: each
// listing rebuilds the pending state of the purchases in its own connection's rows, so one user's
// listing, open in a transaction (a collective note being edited), neither blocks nor empties the
// other's.
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "support/BancoFazenda.h"
#include "support/ServidorFirebird.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>

namespace {

int pendentes(TvdConnection& c) {
    QSqlQuery q = c.Executa(QStringLiteral("SELECT COUNT(*) FROM efabPendenciaIngrediente"));
    return q.next() ? q.value(0).toInt() : -1;
}

TEST(PendenciasServidor, ListagensDeDoisUsuariosLadoALado) {
    std::optional<TServidorFirebird> proprio;
    TServidorFirebird* servidor = TServidorFirebird::DosTestes();
    if (!servidor) {
        proprio.emplace();
        if (const QString motivo = proprio->MotivoSemBancoFazenda(); !motivo.isEmpty()) GTEST_SKIP() << motivo.toStdString();
        servidor = &*proprio;
    }
    TServidorFirebird::TUsoNosTestes uso(*servidor);
    TAmbienteTeste amb;
    TBancoFazenda banco(amb);
    TvdConnection& a = banco.Conexao();
    // two purchases of MILHO still waiting for their note
    a.ExecutaComando(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES (1, 'MILHO', 1)"));
    for (int i = 1; i <= 2; ++i)
        a.ExecutaComando(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                                        "flTipoLancamento, qtIngrediente, vlUnitario) VALUES (%1, 1, 1, '2026-03-0%1', 'C', 100, 2)")
                             .arg(i));

    // user A's listing inside the transaction of a form still open
    std::optional<TEscopoTransacao> formulario(std::in_place, a);
    TvdQuery qa(&a);
    fabSQLFirebird.CalculaPendencias(qa);
    EXPECT_EQ(pendentes(a), 1) << "one ingredient of one farm pending";

    // user B lists meanwhile, on a connection of his own
    const QString caminho = banco.Caminho();
    std::future<int> b = std::async(std::launch::async, [caminho] {
        auto c = TBancoTeste::AbreBanco(caminho, QStringLiteral("usuario-b"));
        TvdQuery q(c.get());
        fabSQLFirebird.CalculaPendencias(q);
        const int n = pendentes(*c);
        c.reset();
        return n;
    });
    const bool semEsperar = b.wait_for(std::chrono::seconds(15)) == std::future_status::ready;
    EXPECT_TRUE(semEsperar) << "B's listing waited for A's open transaction";
    EXPECT_EQ(pendentes(a), 1) << "A's rows are still A's";
    formulario.reset();  // A's form closes: B, had it waited, goes on
    EXPECT_EQ(b.get(), 1);
}

}  // namespace
