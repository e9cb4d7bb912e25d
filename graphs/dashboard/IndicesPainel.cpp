/*
 * Supplies the tables behind the dashboard's index pages and decides whether a value meets its
 * goal. A page takes its five rows by page number, and CorIndicePainel turns a row's goal code,
 * direction and decimals into a colour. The comparison and the colour choice are separate
 * functions because the charts bring their own goal and share only those two steps.
 */
#include "graphs/dashboard/IndicesPainel.h"

#include "core/app/GlobaisGranja.h"
#include "core/herd/CoresMeta.h"
#include "core/text/Traduz.h"
#include "core/util/Cores.h"

#include <QLocale>

#include <cmath>

// Returns a reference to static tables, so callers may keep it. A page outside 0 to 5 ends in
// `at`, which throws std::out_of_range.
const std::array<TIndicePainel, 5>& IndicesPaginaPainel(int pagina) {
    static const std::array<TIndicePainel, 5> reproducao{{
        {"lbPercRepCio", "Repetição de cio", " (%)", 2, true, 2},
        {"lbPercAborto", "Aborto", " (%)", 6, true, 2},
        {"lbDesmCobertura", "Desmame-Cobertura", "", 3, true, 2},
        {"lbTaxaParicao", "Taxa de Parição", " (%)", 4, false, 2},
        {"lbPartoFemeaAno", "Parto/Fêmea/Ano", "", 5, false, 2},
    }};
    static const std::array<TIndicePainel, 5> maternidade{{
        {"lbMediaVivos", "Média de Vivos", "", 10, false, 2},
        {"lbMortMaternidade", "Mortalidade", " (%)", 18, true, 2},
        {"lbPesoDesmamado", "Peso médio", " (kg)", 13, false, 2},
        {"lbMediaDesmamado", "Desmamados", "", 12, false, 2},
        {"lbDesmFemeaAno", "DFA", "", 20, false, 2},
    }};
    // Built once, on the first call, since the four lot phases differ only in label names and goal
    // codes.
    static const std::array<std::array<TIndicePainel, 5>, 4> fases = [] {
        std::array<std::array<TIndicePainel, 5>, 4> f{};
        static const char* const nomes[4][5] = {
            {"lbIdadeSaida3", "lbPesoSaida3", "lbMortalidade3", "lbGPD3", "lbCA3"},
            {"lbIdadeSaida4", "lbPesoSaida4", "lbMortalidade4", "lbGPD4", "lbCA4"},
            {"lbIdadeSaida5", "lbPesoSaida5", "lbMortalidade5", "lbGPD5", "lbCA5"},
            {"lbIdadeSaida6", "lbPesoSaida6", "lbMortalidade6", "lbGPD6", "lbCA6"},
        };
        for (int i = 0; i < 4; ++i) {
            // Array position 0 is phase 3. The goal codes carry the phase as their tens: phase 3
            // gets 31, 32, 33, 30 and 34, in the order of the columns in `nomes`.
            const int n = i + 3;
            f[i] = {{{nomes[i][0], "Idade de Saída", " (dias)", 10 * n + 1, true, 2},
                     {nomes[i][1], "Peso de Saída", " (kg)", 10 * n + 2, false, 2},
                     {nomes[i][2], "Mortalidade", " (%)", 10 * n + 3, true, 2},
                     {nomes[i][3], "GPD Médio", "", 10 * n, false, 3},
                     {nomes[i][4], "Conv. Alimentar", "", 10 * n + 4, true, 3}}};
        }
        return f;
    }();
    if (pagina == 0) return reproducao;
    if (pagina == 1) return maternidade;
    return fases.at(pagina - 2);
}

QString MascaraIndicePainel(int casas) { return casas == 3 ? QStringLiteral("#,###0.000") : QStringLiteral("#,##0.00"); }

// Both numbers are rounded to the shown decimals before comparing, so figures that look equal are
// treated as equal. At two decimals, 2.996 against a goal of 3 is 300 against 300: met when higher
// is better, missed when lower is better, where a tie does not count. The bound keeps the scale
// between 1 and a million.
bool MetaAtingidaPainel(double valor, double meta, bool menorMelhor, int casas) {
    const double escala = std::pow(10.0, qBound(0, casas, 6));
    const qint64 v = qRound64(valor * escala), m = qRound64(meta * escala);
    return menorMelhor ? v < m : v >= m;
}

QColor CorMetaPainel(bool atingida) {
    return CorTColor(quint32(RetornaCorTipoSempre(atingida ? ContextoGranja.CorAcimaMeta : ContextoGranja.CorAbaixoMeta)));
}

QColor CorIndicePainel(double valor, int codigoMeta, bool menorMelhor, int casas) {
    return CorMetaPainel(MetaAtingidaPainel(valor, RetornaValorMeta(codigoMeta), menorMelhor, casas));
}

// Lower case is applied after the translation, so it acts on the text the user sees.
QString TextoEstoquePainel(int numero, const QString& texto) {
    return QString::number(numero) + QLatin1Char(' ') + Traduz(texto).toLower();
}

// The farm's own term wins; the fixed word is used only when that term is empty.
QString PluralLeitoasPainel() {
    const QString p = ContextoGranja.Termo(1).plural;
    return p.isEmpty() ? QStringLiteral("Leitoas") : p;
}
