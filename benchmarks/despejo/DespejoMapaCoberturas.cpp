// The covering map: every row and column in each grouping the map offers (week, covering group,
// 21-day batch), and with a sow breed and with a boar breed chosen, as the report centre calls it
// (the days up to the period's expected farrowings numbered first); the sow stock the expected
// replacement is taken from. A generated farm has no covering groups: the coverings are spread
// over three for the run, in a transaction undone at the end.
#include "benchmarks/despejo/SecoesDespejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/CalendarDates.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLMapaCoberturas.h"

#include <QSqlQuery>
#include <QTextStream>

#include <optional>

namespace {



// The most used breed code of a column, empty when none.
QString racaMaisUsada(TvdConnection& c, const QString& tabela) {
    QSqlQuery q = c.Executa(QStringLiteral("SELECT FIRST 1 cdRaca FROM %1 WHERE cdRaca IS NOT NULL GROUP BY cdRaca ORDER BY COUNT(*) DESC, cdRaca")
                                .arg(tabela));
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

const TRegistraSecaoDespejo registro(QStringLiteral("MapaCoberturas"), [](const TParametrosDespejo& p, QTextStream& out) {
    const TEmpresaDespejo empresa(p);
    TvdConnection& c = *p.conexao;
    AtualizaTabelaDatas(c, p.fim.addDays(365), {});
    {
        TvdQuery q(&c);
        out << "saldo de matrizes no fim: " << TmrSQLMapaCoberturas::RetornaSaldoMatrizesData(q, p.inicio, p.fim) << '\n';
    }
    TEscopoTransacao escopo(c);
    c.ExecutaComando(QStringLiteral("INSERT INTO emrGrupoCobertura (cdGrupoCobertura, cdEmpresa, nmGrupoCobertura) "
                                    "SELECT 90001 + MOD(cdEmpresa, 7) * 10 + g, cdEmpresa, 'GRUPO ' || g FROM emrEmpresa "
                                    "CROSS JOIN (SELECT 0 AS g FROM RDB$DATABASE UNION ALL SELECT 1 FROM RDB$DATABASE "
                                    "UNION ALL SELECT 2 FROM RDB$DATABASE) G"));
    // every fourth covering stays without a group
    c.ExecutaComando(QStringLiteral("UPDATE emrCobertura SET cdGrupoCobertura = 90001 + MOD(cdEmpresa, 7) * 10 + MOD(cdCobertura, 3) "
                                    "WHERE MOD(cdCobertura, 4) <> 0"));
    const QString racaMatriz = racaMaisUsada(c, QStringLiteral("emrMatriz"));
    const QString racaReprodutor = racaMaisUsada(c, QStringLiteral("emrReprodutor"));
    struct TCaso {
        QString nome;
        int agrupamento;
        QString racasMatrizes, racasReprodutores;
    };
    using TM = TmrSQLMapaCoberturas;
    const TCaso casos[] = {{QStringLiteral("semana"), TM::PorSemana, {}, {}},
                           {QStringLiteral("grupo de cobertura"), TM::PorGrupoCobertura, {}, {}},
                           {QStringLiteral("banda"), TM::PorBanda, {}, {}},
                           {QStringLiteral("semana, raça da matriz ") + racaMatriz, TM::PorSemana, racaMatriz, {}},
                           {QStringLiteral("grupo de cobertura, raça do reprodutor ") + racaReprodutor, TM::PorGrupoCobertura, {},
                            racaReprodutor}};
    for (const TCaso& caso : casos) {
        out << "# " << caso.nome << '\n';
        try {
            TvdQuery q(&c), aux(&c);
            std::optional<TBandasDespejo> bandas;
            if (caso.agrupamento == TM::PorBanda) {
                bandas.emplace();
                c.ExecutaComando(QStringLiteral("DELETE FROM ") + RetornaTabelaTemp(QStringLiteral("Datas")));
            }
            const int dias = qMax(int(ContextoGranja.DiasGestacao_R), 114) + 14;
            mrSQLFirebird.PreparaDatas(aux, p.inicio, p.fim.addDays(dias));
            TM::RetornaMapaCoberturas(q, caso.racasMatrizes, p.inicio, p.fim, caso.racasReprodutores, caso.agrupamento);
            DespejaQueryOrdenada(q, out);
        } catch (const std::exception& e) {
            out << "erro: " << MensagemDaExcecao(e) << '\n';
        }
    }
    escopo.Rollback();
});

}  // namespace
