#pragma once
// The herd report centre's catalogue: every report the tree can offer, with its phase, group,
// caption (in the farm's own terms), filter page, the launcher the dispatch calls with its
// argument, and the farm condition under which it is offered. The tree builders, the dispatch,
// the favourites and the dashboard read the ids from here and nowhere else.
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

struct TGlobaisGranja;
class TvdConnection;

enum class TGrupoRelManejo { Gerenciais, Operacionais, Geral };
QString NomeGrupoRelManejo(TGrupoRelManejo g);  // "Gerenciais", "Operacionais", "Geral"

// What the catalogue's conditions and captions read of the farm.
struct TCondicoesCatalogo {
    QString flSPS = QStringLiteral("C"), flHospital = QStringLiteral("N"), flReproducao = QStringLiteral("S"),
            flPreCreche = QStringLiteral("S"), flCreche = QStringLiteral("S"), flRecria = QStringLiteral("S"),
            flTerminacao = QStringLiteral("S"), flPesoMatriz = QStringLiteral("S");
    bool financeiroPermitido = true;  // alteration permission of the screen fmrFinanceiro
    QString marra = QStringLiteral("Marrã"), marras = QStringLiteral("Marrãs"), macho = QStringLiteral("Reprodutor"),
            machos = QStringLiteral("Reprodutores"), hospital = QStringLiteral("Hospital");

    int FasesLote() const;  // how many of the four lot phases the farm runs
    // 'T' with neither rearing nor nursery.
    bool TerminacaoSemCreche() const;
    // The lot phases get their own "Geral" group (cost, stock, consistency): 'H' or the farm above.
    bool GeralNasFases() const;
};

// From the farm context; the finance permission is asked of the database (true without its row).
TCondicoesCatalogo CondicoesDaGranja(const TGlobaisGranja& g, bool financeiroPermitido);
TCondicoesCatalogo CondicoesDaGranja(const TGlobaisGranja& g, TvdConnection& conexao);

// One row of the catalogue. Lot-phase rows with a per-phase id hold n (1..5) and get
// fase * 10 + n in the tree.
struct TItemCatalogo {
    int id;
    int fase;  // 0 Plantel, 1 Reprodução, 2 Maternidade, -1 every lot phase (3..6), 7 Geral
    bool idPorFase;
    TGrupoRelManejo grupo;
    const char* legenda;  // {marra} {marras} {macho} {machos} {hospital} {fase}
    const char* pagina;
    const char* lancador;
    // Comma-separated: "txt" a text, 'c' a character, a number, true/false, p the pressed phase
    // tag, "p" the tag as text (empty under Geral).
    const char* argumentos;
    bool (*condicao)(const TCondicoesCatalogo&);  // null: always
};

const QList<TItemCatalogo>& CatalogoRelManejo();

// A report as the tree shows it.
struct TItemArvoreRel {
    int id;
    QString legenda;
    QString pagina;
    bool operator==(const TItemArvoreRel&) const = default;
};
QString LegendaItem(const TItemCatalogo& item, const TCondicoesCatalogo& c, int fase);
// The items of one group under the phase button `fase` (0..7) the farm is offered, in tree order.
QList<TItemArvoreRel> ItensDoGrupo(int fase, TGrupoRelManejo grupo, const TCondicoesCatalogo& c);
// The groups a phase shows ("Geral" under a lot phase only for GeralNasFases), empty ones included.
QList<TGrupoRelManejo> GruposDaFase(int fase, const TCondicoesCatalogo& c);
// The tab text the tree keeps: page "#" id.
QString TextoAbaItem(const TItemArvoreRel& i);

// The launcher call of a selected report.
struct TChamadaRelatorio {
    QString lancador;
    QVariantList argumentos;  // QString, QChar, int or bool
    // "ImprimeFichaHospital(7, false)"
    QString Texto() const;
};
// The call for the id under the pressed phase tag; for the closed-lot ids (p4) the report type
// of rgLotesFechados (1 "Completo") decides. Empty for an id without a catalogue row.
std::optional<TChamadaRelatorio> ChamadaDoItem(int id, int faseBotao, int tipoLotesFechados = 0);
// The production-cost statement's second id (74 is the tree's): dispatched and filtered as 74.
constexpr int kItemCustoProducaoAlternativo = 76;
