#pragma once
// The event listings behind the performance figures and the codes the drill-down links carry,
// decided without a window: by the tag of the clicked figure, the list query with what it gets,
// the template, the title and the access item; the codes the herd movement and "Mirel - Geral"
// store in their links; the lot link's key. TfmrRelManejo::ListaEventosDesempenho runs them.
#include "core/app/GlobaisGranja.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>

class TvdQuery;

// The list query a tag opens.
enum class TConsultaEventos {
    Nenhuma,              // a tag of no listing: nothing opens
    Coberturas,           // TmrCustomSQL::RetornaFichaCoberturas
    Ocorrencias,          // TmrSQLSelecaoMatrizes::AbreRelatorioOcorrencias
    Partos,               // TmrCustomSQL::RetornaFichaPartos
    Desmames,             // TmrCustomSQL::RetornaFichaDesmames
    MortesMaternidade,    // TmrCustomSQL::RetornaMortesMaternidade
    EntradaMatrizes,      // TmrCustomSQL::RetornaRelEntradaMatrizes: sows entered from an outside supplier
    EntradaReprodutores,  // TmrSQLVendasAnimais::RetornaEntradaReprodutores
    MovimentosLote,       // TmrCustomSQL::AbreMovimentosLote
    VendaAnimais,         // TmrSQLVendasAnimais::RetornaVendaMatrizesReprodutores
    ValoresGeraisAnimal,  // TmrSQLVendasAnimais::RetornaValoresGeraisAnimal
    ConsumoRacao,         // TmrCustomSQL::RetornaConsumoRacao
    MovimentosLoteFase,   // TmrCustomSQL::RetornaAjustesEstoqueMaternidade: the maternity's stock adjustments
};

struct TListaEventosDesempenho {
    TConsultaEventos consulta = TConsultaEventos::Nenhuma;
    QString modelo, titulo;
    QString itemAcesso;  // "333" on the sales lists, else empty
    // What the query gets besides the period and the tab's filters.
    bool primeiraCobertura = false;      // coverings: the first covering of gilts, breed only
    QString tipoOcorrencia;              // occurrences: the type code
    QString animal;                      // "M" females, "R" boars
    QString categoria;                   // "L" gilts, "M" sows, empty both
    QString descartadas;                 // "N" never culled, "S" culled, empty both
    bool ocorrenciasCoberturas = false;  // only occurrences tied to a covering (not to a loss)
    bool filtrosMatriz = false;          // covering group, crossbreed, supplier and cycle apply
    bool sala = false;                   // the room filter applies
    bool parciaisDeDesmamadas = false;   // weanings: a partial one counts by its final weaning
    bool somenteMaesDeLeite = false;     // weanings of nurse sows
    bool porDesmame = false;             // maternity deaths of litters weaned in the period
    int cicloEntrada = -1;               // sow entries: 0 cycle 0 only, 1 above 0 only, -1 any
    QString tipoMovimento;               // lot movements: "M"/"R"; general values: "C", "V", "F"
    QString tiposVenda;                  // "'N'", "'L'", "'A','D'"; empty all
    QString fase;                        // the phase code, empty none
    QString modoMaternidade;             // feed of the maternity: "M" sows, "L" piglets
    bool hospital = false;               // hospital lots included
    bool lotesFechados = false;          // lots that left the phase in the period
    bool listaLotes = false;             // the closed-lot page's list of lots applies
    QString ordem;
};

struct TContextoListaEventos {
    bool geral = false;          // the click came from "Mirel - Geral" (item 73)
    bool hospital = false;       // hospital included (the option panel or the general tab's phase)
    bool lotesFechados = false;  // closed-lot mode of the report
    QString sps;                 // the farm's production system (flSPS)
    QString sistema;             // the product's system code
    int ultimaFaseLote = 0;      // the farm's last enabled lot phase (3 to 6), else 0
    TTermoCategoria marra, reprodutor;  // the farm's words for gilts and boars
};

// The listing of a tag; consulta Nenhuma for a tag of no listing.
TListaEventosDesempenho ListaEventosPorTag(int tag, const TContextoListaEventos& c);

// The filters of the report the figure was clicked in; each listing takes those its row names.
struct TFiltrosListaEventos {
    QString grupoCobertura, cruzamento, fornecedor, ciclo, racas;
    QString lotes;  // comma-separated lot codes of the closed-lot list, empty for none
    QString sala;
    QDate inicio, fim;  // invalid: no bound
};
// Opens the listing's query in `query` (the current farm's rows); false for a tag of no listing.
bool AbreConsultaEventos(TvdQuery& query, const TListaEventosDesempenho& lista, const TFiltrosListaEventos& filtros);

// The herd movement's link columns and the code each stores by the row's Ordem2 (0: none).
enum class TLinkMovimentacao { Compra, Reposicao, Morte, Descarte, Venda };
int CodigoLinkMovimentacao(TLinkMovimentacao coluna, int ordem2);
// "Mirel - Geral"'s exits of a phase row: saida 1 normal sales, 2 declassified, 3 other exits,
// 4 deaths; the feed link. 0 for another exit.
int CodigoSaidaMirelGeral(int saida, int cdFase);
int CodigoLinkRacao(int cdFase);

// The lot link: in "Lotes na granja" (item 80) a positive lot carries its phase digit first
// (phase 3, lot 25: 325); elsewhere the lot code.
int ChaveLinkLote(int item, int cdFase, int cdLote);
// Back from the key: {phase, lot}; the phase of the phase button outside item 80 or for a
// key that is not positive. Negative keys are ignored by the caller.
std::pair<int, int> FaseLoteDoLink(int item, int chave, int faseBotao);

// The print and text handlers of the links the window binds into every report it prints.
QStringList EventosLinksRelManejo();

// The covering-map total's key: the year's four digits then the week or batch (YYYYN or YYYYNN),
// split back into {year, number}.
std::pair<int, int> AnoSemanaDaChave(int chave);
