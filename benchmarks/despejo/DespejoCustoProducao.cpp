// The production cost: every row and column of the statement for every option the report offers
// (accounts or groups, general, by phase, month, quarter or half-year, the weight of every animal
// sold or of the lots only, totals or values per kilogram), the phase grouping also on a farm
// without a nursery, and the attention message when one is given.
#include "benchmarks/despejo/SecoesDespejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "data/reports/mrSQLCustoProducao.h"

#include <QTextStream>

namespace {


// The farm's nursery flag for one case, put back afterwards.
struct TCrecheCusto {
    QString antes = ContextoGranja.flCreche;
    explicit TCrecheCusto(const QString& valor) {
        if (!valor.isEmpty()) ContextoGranja.flCreche = valor;
    }
    ~TCrecheCusto() { ContextoGranja.flCreche = antes; }
};

void caso(const TParametrosDespejo& p, QTextStream& out, QChar detalhe, QChar agrupamento, int opcaoPeso, int tipoValor,
          const QString& creche = {}) {
    out << "# detalhe " << detalhe << ", agrupamento " << agrupamento << ", peso " << opcaoPeso << ", valor " << tipoValor;
    if (!creche.isEmpty()) out << ", creche " << creche;
    out << '\n';
    try {
        const TCrecheCusto flag(creche);
        TvdQuery q(p.conexao), aux(p.conexao);
        QStringList avisos;
        const bool feito = TmrSQLCustoProducao::GeraCustoProducao(q, aux, p.inicio, p.fim, detalhe, agrupamento, opcaoPeso, tipoValor, {},
                                                                  [&](const QString& t) { avisos << t; });
        for (const QString& a : avisos) out << "aviso: " << a << '\n';
        if (!feito) {
            out << "cancelado\n";
            return;
        }
        const int colunas = q.FieldCount();
        QStringList nomes;
        for (int i = 0; i < colunas; ++i) nomes << q.Fields(i).FieldName();
        out << nomes.join(QLatin1Char('\t')) << '\n';
        // in the statement's order: the print lists the lines as they come
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList linha;
            for (int i = 0; i < colunas; ++i) linha << TextoDespejo(q.Fields(i).Value());
            out << linha.join(QLatin1Char('\t')) << '\n';
        }
    } catch (const std::exception& e) {
        out << "erro: " << MensagemDaExcecao(e) << '\n';
    }
}

const TRegistraSecaoDespejo registro(QStringLiteral("CustoProducao"), [](const TParametrosDespejo& p, QTextStream& out) {
    const TEmpresaDespejo empresa(p);
    // each grouping with both details, the weight options and both kinds of value spread over them
    // (the feed's cost is the slow part of every case, so not the whole product)
    struct TCaso {
        char detalhe, agrupamento;
        int opcaoPeso, tipoValor;
        const char* creche;
    };
    const TCaso casos[] = {{'C', 'G', 0, 0, ""}, {'R', 'G', 1, 0, ""}, {'C', 'F', 0, 1, ""}, {'R', 'F', 3, 0, ""},
                           {'C', 'M', 1, 1, ""}, {'R', 'M', 0, 0, ""}, {'C', 'T', 0, 1, ""}, {'R', 'T', 1, 1, ""},
                           {'C', 'S', 3, 1, ""}, {'R', 'S', 0, 0, ""}, {'C', 'F', 1, 0, "N"}};
    for (const TCaso& k : casos)
        caso(p, out, QLatin1Char(k.detalhe), QLatin1Char(k.agrupamento), k.opcaoPeso, k.tipoValor, QString::fromLatin1(k.creche));
});

}  // namespace
