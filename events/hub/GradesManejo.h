#pragma once
// The grids of the herd management screen: the columns each one shows (field, title,
// display format), how a row is drawn (grey for animals no longer in the herd, the alert
// colour for rows the program generated), and the value filters that a click on a column
// title offers. Plain tables, so they can be checked without a window.
#include <QList>
#include <QString>

class TLinhaManejo;
class TvdDBGrid;

// The alert colour of generated rows ($5465F2: red 242, green 101, blue 84) and the grey of
// animals that left the herd.
constexpr unsigned kCorAlertaManejo = 5531122;
constexpr unsigned kCorInativoManejo = 0x00808080;

struct TColunaManejo {
    const char* campo;
    const char* titulo;  // nullptr: the field name
    const char* formato = nullptr;
    bool visivel = true;
};

// The designed columns of the grid named (gridDados, gridReprodutor, ...); empty for an
// unknown name.
QList<TColunaManejo> ColunasManejo(const QString& grade);
// Puts the designed columns on the grid (by its object name).
void AplicaColunasManejo(TvdDBGrid& grade);

// How the row of the grid is drawn.
enum class TCorLinhaManejo { Normal, Inativo, Alerta };
TCorLinhaManejo CorLinhaManejo(const QString& grade, const TLinhaManejo& linha);

// The lookup a title offers for one column.
enum class TRestricaoFiltro {
    Cadastro,      // the whole table
    Granja,        // rows of the current farm
    Fase,          // rows whose flag of the selected phase is 'S'
    Reprodutor,    // the farm's boars
    NotasVenda,    // sale notes
};

struct TFiltroColunaManejo {
    QString grade;
    int coluna = -1;       // designed position; -1: found by `campo`
    QString campo;         // the field of the column (for positions that move)
    QString caption;       // of the lookup ("Raça", "Fornecedor", ... ; the boar term for boars)
    QString tabela, chave, nome;
    TRestricaoFiltro restricao = TRestricaoFiltro::Cadastro;
    bool Valido() const { return !tabela.isEmpty(); }
};

// The value filter of the designed column `coluna` of the grid, for the selected item;
// not Valido() when the column has none. The farrowing, lot-sale and lot-purchase columns
// come from the screen (positions a customer variant may move).
struct TPosicoesFiltroManejo {
    int funcionarioParto = 11, localizacaoParto = 12, notaVendaLote = 6, notaCompraLote = 6, fornecedorCompraLote = 7;
};
TFiltroColunaManejo FiltroColunaManejo(const QString& grade, int coluna, int item, const TPosicoesFiltroManejo& posicoes = {});
