#pragma once
// What the hub's herd listing decides without a window: per tree item, the listing kind, its
// ordering options, lookups, animal option and extra box; per print, the template, the order
// text, the sale types and the title.
#include <QList>
#include <QString>
#include <QStringList>

enum class TTipoListagemManejo {
    Nenhuma,
    EntradaMatriz,
    EntradaReprodutor,
    PreDescarte,
    Reposicao,
    VendaAnimal,
    MorteDescarte,
    CioMarra,
    Racao,
    Vacina,
    Material,
    InfoAdicional,
    Coberturas,
    OcorrenciaCobertura,  // repeated heat, abortion, skipped heat, false pregnancy
    Partos,
    MovMaternidade,
    MorteMaternidade,
    Desmames,
    MaesDeLeite,
    CompraLote,
    VendaLote,  // piglet sales, other exits, salvage sales of lots
    TransfLote,
    TransfFase,
    MorteLote,
    AcertoMaternidade,
    ClassificacaoLote,
};

enum class TPesquisaListagem {
    Nenhuma,
    Raca,
    FornecedorAnimal,
    CompradorAnimal,
    Funcionario,
    Matriz,
    Lote,
    LoteDestino,
    LoteDesmame,
    Racao,
    Vacina,
    Material,
    CausaLactante,
    CausaLote,
    FornecedorLote,
    CompradorLote,
    BeneficiadoLote,
    Classificacao,
};

struct TPesquisaConfigurada {
    TPesquisaListagem tipo = TPesquisaListagem::Nenhuma;
    QString rotulo;  // the label's caption
};

// The farm's words the dialog shows.
struct TNomesListagem {
    QString identificacao = QStringLiteral("Brinco");  // identification name
    QString macho = QStringLiteral("Reprodutor");       // male name
    QString machos = QStringLiteral("Reprodutores");
    QString marras = QStringLiteral("Marrãs");
    QString sps = QStringLiteral("U");
    bool funcionarioHora = false;
};

struct TConfigListagemManejo {
    TTipoListagemManejo tipo = TTipoListagemManejo::Nenhuma;
    QStringList ordens;                 // ordering options, "&" already removed
    TPesquisaConfigurada pesquisas[3];  // lookups 1 to 3
    bool mostraOpcao = false;           // rgOpcao
    QStringList opcoes;                 // animal options when shown
    int opcaoInicial = 0;
    QString textoExtra;  // the extra check box's caption, empty when none
    int extraAbaixoDe = 0;  // the lookup (1 or 2) the box sits below
};

// The configuration of a hub tree item in a phase ("0" herd ... "9" hospital); kind Nenhuma
// for an item the listing does not know.
TConfigListagemManejo ConfiguraListagemManejo(int item, const QString& fase, const TNomesListagem& nomes);
// The ordering options of deaths and culls: "Ciclo" only for sows.
QStringList OrdensOcorrenciaAnimal(bool femea, const TNomesListagem& nomes);
// The option kept after the options change: a former "Ciclo" (3) goes back to "Data".
int OrdemMantida(int anterior, int total);
// The sale-type group is shown for these items and phases only.
bool MostraTipoVenda(int item, const QString& fase, const QString& sps);
// The sale types of the sales and exits listing: 'O' for the salvage sales of lots, else the
// ticked visible boxes in the order Normal, Auto-consumo, Desclassificado, Doação.
struct TTiposVendaMarcados {
    bool normal = false, autoConsumo = false, desclassificado = false, doacao = false;
};
QString TiposVendaListagem(int item, const TTiposVendaMarcados& marcados);
// The template of the listing for the ordering chosen (and the extra box when ticked).
QString ModeloListagemManejo(TTipoListagemManejo tipo, int item, const QString& fase, int ordem, bool extraMarcado, bool femea);
// The column order text passed to the queries that take one; empty for the index-ordered ones.
QString OrdemListagemManejo(TTipoListagemManejo tipo, int ordem);
// The title of the listings that replace "Listagem: " + the node caption; empty otherwise.
QString TituloListagemManejo(TTipoListagemManejo tipo, int item, bool femea, const TNomesListagem& nomes);
// The occurrence type of the occurrence listings by item ("1" deaths, "2" culls ...).
QString TipoOcorrenciaListagem(int item);
