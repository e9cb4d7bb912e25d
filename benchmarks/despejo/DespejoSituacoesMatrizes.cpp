// The sows' state timeline the sow stocks are swept from: each sow's row on the eve of the
// period and the period's rows, without filters and with each filter (a cycle, a breed, a
// supplier, a farrowing room taken from the farm's own records).
#include "benchmarks/despejo/SecoesDespejo.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "data/herd/LeituraSituacoesMatrizes.h"
#include "data/herd/mrCustomSQL.h"

#include <QSqlQuery>
#include <QTextStream>

#include <climits>

namespace {

QString menor(TvdConnection& c, const QString& sql) {
    QSqlQuery q = c.Executa(sql, QStringLiteral("DespejoSituacoesMatrizes"));
    return q.next() && !q.value(0).isNull() ? QString::number(q.value(0).toLongLong()) : QString();
}

void linhas(const std::vector<TEventoMatriz>& v, QTextStream& out) {
    for (const TEventoMatriz& e : v) {
        const char flag[3] = {char(e.flag >> 8), char(e.flag & 0xFF), 0};
        out << e.matriz << '\t' << QDate::fromJulianDay(e.dia).toString(Qt::ISODate) << '\t' << e.codigo << '\t'
            << (e.prioridade == INT_MIN ? QStringLiteral("∅") : QString::number(e.prioridade)) << '\t' << e.ciclo << '\t'
            << QString::fromLatin1(flag) << '\t' << int(e.situacao) << '\t' << int(e.estado) << '\n';
    }
}

const TRegistraSecaoDespejo registro(QStringLiteral("SituacoesMatrizes"), [](const TParametrosDespejo& p, QTextStream& out) {
    TvdConnection& c = *p.conexao;
    const QString raca = menor(c, QStringLiteral("SELECT MIN(cdRaca) FROM emrMatriz"));
    const QString entidade = menor(c, QStringLiteral("SELECT MIN(cdEntidade) FROM emrMatriz"));
    const QString sala = menor(c, QStringLiteral("SELECT MIN(cdSala) FROM emrParto"));
    struct TFiltro {
        const char* nome;
        QString ciclo, racas, entidades, sala;
    };
    const TFiltro filtros[] = {{"sem filtro", {}, {}, {}, {}},
                               {"ciclo 2", QStringLiteral("2"), {}, {}, {}},
                               {"raça", {}, raca, {}, {}},
                               {"fornecedor", {}, {}, entidade, {}},
                               {"sala", {}, {}, {}, sala}};
    TvdQuery q(p.conexao);
    for (const TFiltro& f : filtros) {
        // a farm without the record has nothing to filter by
        const QString valor = f.ciclo + f.racas + f.entidades + f.sala;
        if (&f != filtros && valor.isEmpty()) continue;
        const TSituacoesMatrizes s = LeSituacoesMatrizes(mrSQLFirebird, q, p.inicio, p.fim, f.ciclo, f.racas, f.entidades, f.sala);
        out << "# " << f.nome << " (" << valor << "): véspera\n";
        linhas(s.EstadosVespera(), out);
        out << "# " << f.nome << ": eventos\n";
        linhas(s.EventosOrdenados(), out);
    }
});

}  // namespace
