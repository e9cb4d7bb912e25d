/*
 * Finds whether rows of the database still name a farm as the other side of a movement, and cuts
 * those ties so the farm can go. The check only reads; the detaching creates one substitute
 * entity, then repoints the movement rows to it table by table, all through the caller's
 * connection. Both halves cover the same five tables, so once the detaching has run the check
 * finds nothing more for that farm.
 */
#include "data/herd/DesligaGranja.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "data/herd/mrCustomSQL.h"

#include <QSqlQuery>

namespace {
// The tables whose rows name another farm of the database, with that column.
struct TLigacao {
    const char* tabela;
    const char* coluna;
};
// A table added here needs its own update in DesligaOutrasGranjas, or the check would go on
// answering true after the farm was detached.
constexpr TLigacao kLigacoes[] = {{"emrMovAnimais", "cdGranja"},
                                  {"emrLancamentoVacina", "cdGranja"},
                                  {"efabLancamentoRacao", "cdOutraEmpresa"},
                                  {"efabLancamentoIngrediente", "cdOutraEmpresa"},
                                  {"emrLancamentoMaterial", "cdGranja"}};

bool existe(TvdConnection& c, const QString& sql) { return c.Executa(sql).next(); }
}  // namespace

bool TemLigacaoOutrasGranjas(TvdConnection& conexao, int cdEmpresa) {
    // Stops at the first table with a match; for farm 7 the first query is SELECT FIRST 1 1 FROM
    // emrMovAnimais WHERE cdGranja = 7.
    for (const TLigacao& l : kLigacoes)
        if (existe(conexao, QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2 = %3")
                                .arg(QLatin1String(l.tabela), QLatin1String(l.coluna))
                                .arg(cdEmpresa)))
            return true;
    return false;
}

int DesligaOutrasGranjas(TvdConnection& conexao, const QString& nome, int cdEmpresa) {
    int entidade = 0;
    // Draws until the code is both negative and unused: from a generator at 1, the draw of 0 is
    // refused, then -1 is taken unless evdEntidade already has it, in which case -2 is tried.
    do {
        QSqlQuery q = conexao.Executa(QStringLiteral("SELECT GEN_ID(SEQ_EVDENTIDADE_GRANJA, -1) FROM RDB$DATABASE"));
        entidade = q.next() ? q.value(0).toInt() : 0;
    } while (entidade >= 0 ||
             existe(conexao, QStringLiteral("SELECT 1 FROM evdEntidade WHERE cdEntidade = ") + QString::number(entidade)));
    const QString e = QString::number(entidade);
    const QString x = QString::number(cdEmpresa);
    const QString nulo = QStringLiteral("NULL");
    TvdQuery q(&conexao);
    // The entity is inserted first because every repointed row below carries its code.
    mrSQLFirebird.SQLInsert(q, QStringLiteral("evdEntidade"),
                            {{QStringLiteral("cdEntidade"), e},
                             {QStringLiteral("nmEntidade"), TextoSQL(nome.trimmed())},
                             {QStringLiteral("flTipoPessoa"), QStringLiteral("'2'")},
                             {QStringLiteral("flSituacao"), QStringLiteral("'I'")}});
    mrSQLFirebird.SQLUpdate(q, QStringLiteral("emrMovAnimais"),
                            {{QStringLiteral("cdEntidade"), e},
                             {QStringLiteral("cdGranja"), nulo},
                             {QStringLiteral("cdMovAnimais2"), nulo},
                             {QStringLiteral("cdLote2"), nulo},
                             {QStringLiteral("cdSalaLote2"), nulo}},
                            {{QStringLiteral("cdGranja"), x}});
    // The update above reached only rows naming the farm in cdGranja; this one clears cdLote2 in
    // other farms' rows that still point to one of its lots. Both %1 receive the same code.
    conexao.ExecutaComando(QStringLiteral("UPDATE emrMovAnimais SET cdLote2 = NULL WHERE cdEmpresa <> %1 "
                                          "AND cdLote2 IN (SELECT cdLote FROM emrLote WHERE cdEmpresa = %1)")
                               .arg(x),
                           QStringLiteral("DesligaOutrasGranjas"));
    // Matched by cdEmpresa, so here the farm's own rows lose their litter links, and only in
    // system 12.
    if (vdAplicacao.GetSistema().trimmed() == QLatin1String("12"))
        mrSQLFirebird.SQLUpdate(q, QStringLiteral("emrLeitaoMult"),
                                {{QStringLiteral("cdParto"), nulo}, {QStringLiteral("cdPartoAtual"), nulo}},
                                {{QStringLiteral("cdEmpresa"), x}});
    mrSQLFirebird.SQLUpdate(q, QStringLiteral("emrLancamentoVacina"),
                            {{QStringLiteral("cdEntidade"), e}, {QStringLiteral("cdGranja"), nulo}, {QStringLiteral("cdLancamentoVacinaOrigem"), nulo}},
                            {{QStringLiteral("cdGranja"), x}});
    mrSQLFirebird.SQLUpdate(q, QStringLiteral("emrLancamentoMaterial"),
                            {{QStringLiteral("cdEntidade"), e}, {QStringLiteral("cdGranja"), nulo}, {QStringLiteral("cdLancamentoMaterialOrigem"), nulo}},
                            {{QStringLiteral("cdGranja"), x}});
    for (const QString tabela : {QStringLiteral("efabLancamentoRacao"), QStringLiteral("efabLancamentoIngrediente")})
        mrSQLFirebird.SQLUpdate(q, tabela,
                                {{QStringLiteral("cdEntidade"), e}, {QStringLiteral("cdOrigemLancamento"), nulo}, {QStringLiteral("cdOutraEmpresa"), nulo}},
                                {{QStringLiteral("cdOutraEmpresa"), x}});
    return entidade;
}
