#pragma once
// A manual stock correction of one product, without a window: the quantity typed goes into or
// out of stock with its reason, as a row of the product family's movement table (entry type
// '1' in, '0' out, unit value 0). Materials and vaccines keep the same row in their own tables.
#include <QDate>
#include <QString>

class TvdConnection;

// The table and columns of one product family.
struct TFamiliaAcerto {
    QString tabela, chave, produto, data, tipo, unitario, quantidade;
    QString palavra;  // "Material", "Vacina" (translated where shown)
};
const TFamiliaAcerto& FamiliaAcertoMaterial();
const TFamiliaAcerto& FamiliaAcertoVacina();

// At most this many characters of reason are kept (deObsAcerto).
constexpr int kTamanhoMotivoAcerto = 50;

struct TAcertoEstoque {
    QString cdProduto;  // empty: NULL
    QDate data;         // invalid: NULL
    double quantidade = 0;  // as typed
    bool entrada = false;   // "&Entrada"; "&Saída" otherwise
    QString motivo;
};

// The signed quantity and the entry type the row keeps.
double QuantidadeAcerto(const TAcertoEstoque& a);
QChar TipoAcerto(const TAcertoEstoque& a);

// Mode I: a new row of the current farm (key from the table's generator, inside the caller's
// transaction), its key returned. Mode A: the row of the key rewritten, its farm kept.
QString InsereAcertoEstoque(TvdConnection& conexao, const TFamiliaAcerto& f, const TAcertoEstoque& a);
void AlteraAcertoEstoque(TvdConnection& conexao, const TFamiliaAcerto& f, const QString& chave, const TAcertoEstoque& a);

// "doses" for the consumption unit "Dose"; empty for a blank unit.
QString RotuloUnidadeAcerto(const QString& unidadeConsumo);
