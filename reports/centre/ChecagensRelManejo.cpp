/*
 * Keeps one farm's consistency-check settings as a row of emrChecagensGranja, moved to and from
 * two arrays: twelve ticks and eight day limits. The two name tables below tie an array position
 * to its column for reading and writing alike, so reordering one shifts the meaning of every
 * stored setting after it. A reader fills the defaults first and then lays the stored row over
 * them, since a missing row or an empty limit leaves the struct as it was.
 */
#include "reports/centre/ChecagensRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"

#include <QSqlQuery>

namespace {
const char* const kFlags[TChecagensGranja::kMarcas] = {"flMarras",      "flVazias",           "flGestantes",          "flLactantes",
                                                       "flDescartadas", "flDescartados",      "flReprodutoresParados", "flSaidaLotes",
                                                       "flEstoqueIngrediente", "flEstoqueRacao", "flEstoqueVacina",  "flEstoqueMaterial"};
// Position i is the limit of flag i in kFlags; the last four flags, the stocks, have no entry
// here.
const char* const kDias[TChecagensGranja::kLimites] = {"IdadeMarra",       "nuDiasVazia",       "nuDiasGestante", "nuDiasLactante",
                                                       "nuDiasDescartada", "nuDiasDescartado", "nuDiasParado",   "nuDiasSaidaLote"};
QString chave(int empresa) { return NumeroSQL(empresa, 0); }
}  // namespace

bool TChecagensGranja::algumaMarcada() const {
    for (bool m : marcas)
        if (m) return true;
    return false;
}

TChecagensGranja PadroesChecagens(const TGlobaisGranja& g) {
    TChecagensGranja c;
    // Any fraction of the farm's goals is dropped by int(). The ticks stay false, so the defaults
    // alone run no check.
    c.dias = {int(g.IdadeCoberturaLeitoa_R), int(g.IDCio_R), int(g.DiasGestacao_R), int(g.DiasLactacao_R), 30, 0, 10, 20};
    return c;
}

bool LeChecagensGranja(TvdConnection& conexao, int empresa, TChecagensGranja& c) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT * FROM emrChecagensGranja WHERE cdEmpresa = ") + chave(empresa));
    if (!q.next()) return false;
    // A tick is overwritten whatever c held: NULL or any text but "S" reads as unticked.
    for (int i = 0; i < TChecagensGranja::kMarcas; ++i)
        c.marcas[i] = q.value(QString::fromLatin1(kFlags[i])).toString().trimmed() == QLatin1String("S");
    for (int i = 0; i < TChecagensGranja::kLimites; ++i) {
        const QVariant v = q.value(QString::fromLatin1(kDias[i]));
        // A NULL limit keeps the value already in c. Over the defaults, a NULL nuDiasParado
        // therefore reads as 10.
        if (!v.isNull()) c.dias[i] = v.toInt();
    }
    return true;
}

void GravaChecagensGranja(TvdConnection& conexao, int empresa, const TChecagensGranja& c) {
    // The lock taken below lasts until the transaction ends, so the look-up, insert and update
    // must all stay before Commit.
    TEscopoTransacao t(conexao, QStringLiteral("GravaChecagensGranja"));
    // The farm's row locked first, so two stations never both create its settings row.
    conexao.Executa(QStringLiteral("SELECT cdEmpresa FROM emrEmpresa WHERE cdEmpresa = ") + chave(empresa) + QStringLiteral(" WITH LOCK"));
    TvdQuery q(&conexao);
    // The new row gets just its key and farm; the update below then fills new and old rows in the
    // same way.
    if (!conexao.Executa(QStringLiteral("SELECT 1 FROM emrChecagensGranja WHERE cdEmpresa = ") + chave(empresa)).next())
        vdCustomSQL.SQLInsert(q, QStringLiteral("emrChecagensGranja"),
                              {{QStringLiteral("cdChecagensGranja"), QStringLiteral("GEN_ID(SEQ_EMRCHECAGENSGRANJA, 1)")},
                               {QStringLiteral("cdEmpresa"), chave(empresa)}});
    // The order the settings have always been written in.
    const int ordem[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {7, 7}};
    TCamposSQL campos;
    const auto flag = [&](int i) { campos.append({QString::fromLatin1(kFlags[i]), TextoSQL(c.marcas[i] ? QStringLiteral("S") : QStringLiteral("N"))}); };
    const auto dias = [&](int i) {
        campos.append({QString::fromLatin1(kDias[i]), c.dias[i] > 0 ? QString::number(c.dias[i]) : QStringLiteral("NULL")});
    };
    for (const auto& [f, d] : ordem) {
        flag(f);
        dias(d);
    }
    // Position 6, the idle boars, is absent from the pairs above and is written after the stock
    // flags.
    for (int i = 8; i < 12; ++i) flag(i);
    flag(6);
    dias(6);
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrChecagensGranja"), campos, {{QStringLiteral("cdEmpresa"), chave(empresa)}});
    t.Commit();
}
