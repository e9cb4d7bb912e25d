#pragma once
// The tables of the synchronisation export, by table code: the tags of their block in the
// XML document, how their rows are selected, and where each column goes (its field of the
// record line and, unless it is record only, its element). Data only: the exporter reads it.
#include <QString>
#include <vector>

namespace CatalogoExportacao {

// Columns that share one text field: each value followed by "#" (the farrowing counts), or
// two values with one "#" between them (the integration's tokens).
enum class TJuncao { Nenhuma, CadaUmComCerquilha, ParComCerquilha };

struct TColuna {
    QString nome;  // as the element is named
    int campo = 0;
    bool soRegistro = false;  // goes to its field, gives no element
    bool juntada = false;
};

enum class TSelecao {
    Generica,             // table (alias a), farm filter, entity join, date column, key
    Ocorrencias,          // the generic one with the occurrence adjustments
    Lotes,                // lots with their first phase and entry from the history
    LancamentosRacaoUso,  // the feed use ('U') of efabLancamentoRacao, always dated
    InfoVendaLeitoes,     // fixed columns of the piglet-sale details with the movement's GUID
    VacinaAnimal,         // fixed columns of the vaccinations per animal
    JuncaoPai,            // every column of `tabela` joined to its parent `tabelaPai` (farm, date and log of the parent)
    Metas,                // the goals: the generic selection, written by the goals rule
    Integracoes,          // the farm's integrations, in every mode, no log and no date
    Usuarios,             // the users granted the farm's championship access item
};

struct TTabela {
    int codigo = 0;
    QString plural;
    QString singular;
    TSelecao selecao = TSelecao::Generica;
    QString tabela;
    bool filtroGranja = false;
    bool juncaoEntidade = false;
    QString colunaData;  // empty: no date
    QString chave;       // order and change-log key
    QString tabelaPai;   // JuncaoPai: the parent, its key is `colunaPai` in both tables
    QString colunaPai;
    bool soMultiplicador = false;  // exported only by the multiplier edition (product code 12)
    TJuncao juncao = TJuncao::Nenhuma;
    std::vector<TColuna> colunas;  // in read order
};

// The entry of a code; nullptr for a code outside the catalogue.
const TTabela* Tabela(int codigo);
// The block's tags; "INDEFINIDA" for a code outside the catalogue.
QString TagPlural(int codigo);
QString TagSingular(int codigo);

// The export steps in order for a product code (12 adds the piglet tables); 0 is the step
// that exports no table.
std::vector<int> Passos(int codigoProduto);

}  // namespace CatalogoExportacao
