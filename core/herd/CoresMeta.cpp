/*
 * Resolves a goal kind to a column name, the column to the farm's goal, and the comparison with
 * that goal to a colour. RetornaCorMeta calls RetornaValorMeta, which calls ColunaMeta and then
 * reads ContextoGranja, so the farm's goals have to be loaded there first. The Config variants
 * check the farm's switch before anything else.
 */
#include "core/herd/CoresMeta.h"

#include "core/herd/GranjaRebanho.h"
#include "core/sql/LiteralSQL.h"

#include <QDate>

int RetornaCorTipo(bool ligado, int tipo) {
    if (!ligado) return 0;
    switch (tipo) {
    case 1: return 255;
    case 2: return 16711680;
    case 3: return 32768;
    default: return 0;
    }
}

namespace {
bool coresLigadas() { return ContextoGranja.flUtilizaCorMetaMirel == QLatin1String("S"); }
}  // namespace

int RetornaCorTipoConfig(int tipo) { return RetornaCorTipo(coresLigadas(), tipo); }
int RetornaCorTipoSempre(int tipo) { return RetornaCorTipo(true, tipo); }

QString ColunaMeta(int k) {
    static const char* const reproducao[] = {
        "DiasGestacao_R",   "peRepeticaoCio_R",      "IDCio_R",           "peParicao_R",        "PartoFemeaAno_R",
        "peAborto_R",       "peReposicao_R",         "peMortalidade_R",   "peDescarte_R",       "TotalNascidoVivo_M",
        "PesoLeitaoNascimento_M", "TotalDesmamado_M", "PesoLeitaoDesmame_M", "peNatimorto_M",   "peMumificado_M",
        "peMortoAoNascer_M", "TotalNascido_M",       "peMortalidade_M",   "DiasLactacao_R",     "DesmamadoFemeaAno_R",
        "GPD_M"};
    static const char* const lote[] = {"GPD", "IdadeSaida", "PesoSaida", "peMortalidade", "Conversao", "nuLeitoesVendidos"};
    static const char* const sufixos[] = {"_PC", "_C", "_RC", "_T"};
    static const char* const outros[] = {"IdadeCoberturaLeitoa_R", "peFalsaPrenhez_R", "peDescarteGest_R",
                                         "peMortalidadeGest_R"};
    if (k >= 1 && k <= 21) return QLatin1String(reproducao[k - 1]);
    // The last digit picks the index and the tens digit the phase suffix: 42 gives lote[2] and
    // sufixos[4 - 3], "PesoSaida_C". Kinds in this range ending in 6 to 9, such as 47, have no
    // column.
    if (k >= 30 && k <= 65 && k % 10 <= 5) return QLatin1String(lote[k % 10]) + QLatin1String(sufixos[k / 10 - 3]);
    if (k >= 66 && k <= 69) return QLatin1String(outros[k - 66]);
    return {};
}

double RetornaValorMeta(int k) {
    // Kind 0 compares dates, so the caller's value must be a day serial too.
    if (k == 0) return DiaSerial(QDate::currentDate());
    const QString coluna = ColunaMeta(k);
    return coluna.isEmpty() ? -1.0 : ContextoGranja.Meta(coluna);
}

int RetornaCorMeta(int tipoMeta, int corAcima, int corAbaixo, double valor) {
    // A value equal to the goal gets corAcima.
    return valor < RetornaValorMeta(tipoMeta) ? corAbaixo : corAcima;
}

int RetornaCorMetaConfig(int tipoMeta, int corAcima, int corAbaixo, double valor) {
    return coresLigadas() ? RetornaCorMeta(tipoMeta, corAcima, corAbaixo, valor) : 0;
}
