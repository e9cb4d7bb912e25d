#pragma once
// One row of a table of the synchronisation export, from the values the selection gives to
// its record line and its row element. Both files are built from one row text per column:
// numbers with "." as the decimal point, dates as yyyy-mm-ddThh:nn:ss, texts trimmed and
// escaped ("&" as "&amp;", the apostrophe as "&#x27;", "<" as "&#x3c;", ">" as "&#x3E;").
// The XML document keeps those references; the record file turns "&#x3c;" and "&#x3E;" back
// into "<" and ">" and keeps the others.
#include "central/CatalogoExportacao.h"
#include "central/RegistroCentral.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace LinhaExportacao {

// The row text of a column value; nullopt for NULL.
std::optional<QString> TextoValor(const QVariant& valor);
// The escapes of the row text, applied to a plain text.
QString EscapaTexto(const QString& texto);
// The row text as the record file takes it.
QString TextoRegistro(const QString& textoLinha);
// The row text as element content: characters XML cannot carry are left out.
QString TextoElemento(const QString& textoLinha);

// The values of one row in the selection's column order, by the names the database reports;
// a NULL column has no value.
class TValoresLinha {
public:
    TValoresLinha() = default;
    explicit TValoresLinha(const QStringList& colunas);
    const QStringList& Colunas() const { return m_colunas; }
    void Define(int indice, std::optional<QString> valor);
    // By name (case ignored); a column not yet known is added.
    void Define(const QString& coluna, std::optional<QString> valor);
    std::optional<QString> Valor(const QString& coluna) const;
    int Indice(const QString& coluna) const;  // -1 when the selection has no such column
    const std::optional<QString>& Valor(int indice) const { return m_valores.at(static_cast<size_t>(indice)); }
    void LimpaValores();

private:
    QStringList m_colunas;
    QHash<QString, int> m_indices;  // upper-cased name
    std::vector<std::optional<QString>> m_valores;
};

// Where the codes of shared records find their GUIDs (causes, breeds, entities, employees,
// lots, sows, boars and matings); nullopt when the code is not found.
class IGuidsExportacao {
public:
    virtual ~IGuidsExportacao() = default;
    virtual std::optional<QString> Guid(const QString& coluna, const QString& codigo) = 0;
};
// The element name a code column takes when its GUID is found ("cdLote2" -> "guidLoteDestino");
// empty for a column that keeps its code.
QString NomeElementoGuid(const QString& coluna);

// The element lines of a row and of its columns, at their indentation.
QString LinhaAbreLinha(const QString& singular);
QString LinhaFechaLinha(const QString& singular);
QString LinhaElemento(const QString& nome, const QString& textoLinha);

// Where the table's columns stand among a selection's columns (-1: not selected), with their GUID
// element names: found once per table, used for every row.
struct TIndicesTabela {
    std::vector<int> colunas;  // in the order of the table's column map
    std::vector<QString> nomesGuid;
    int guid = -1, operacao = -1, dtLog = -1;
};
TIndicesTabela IndicesTabela(const CatalogoExportacao::TTabela& tabela, const TValoresLinha& linha);

// Fills the record's fields 3 to 60 from the row by the table's column map (the caller has set
// the code and field 2) and appends the row's element lines (opening and closing tags
// included): the columns, then "guid", "operacao" and "dtLog" when the row holds them.
void PreencheLinha(const CatalogoExportacao::TTabela& tabela, const TIndicesTabela& indices, const TValoresLinha& linha,
                   IGuidsExportacao* guids, RegistroCentral::TRegistro& registro, QStringList& elementos);
void PreencheLinha(const CatalogoExportacao::TTabela& tabela, const TValoresLinha& linha, IGuidsExportacao* guids,
                   RegistroCentral::TRegistro& registro, QStringList& elementos);

// The goals rule: one record per goal column of the row, its name in field 36 and its value in
// field 23; the row's GUID and operation in field 55 of a record of their own. The farm and key
// columns, the colour settings and the change-log columns are no goals.
void LinhasMetas(const TValoresLinha& linha, const QString& primeiro,
                 const std::function<void(const RegistroCentral::TRegistro&)>& escreve);

}  // namespace LinhaExportacao
