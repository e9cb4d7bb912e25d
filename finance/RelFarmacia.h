#pragma once
// The pharmacy reports without a window: the report tree by farm settings, the template and the
// title of each report, its rows, and the callbacks and adjustments of a loaded template (title
// and period, totals in red when negative, the average unit value of the sums, the purchase
// report without its cost columns, the stock in purchase or consumption units, adjustments out in
// red within parentheses, the movement decimals per row, dates in the farm's calendar).
#include "reportengine/ConjuntoDados.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class TRelatorio;
class TvdConnection;

namespace RelFarmacia {
constexpr int Compra = 1, Consumo = 2, Estoque = 3, Venda = 4, Movimentacao = 5, Acerto = 6;
// The groupings of the movement listings.
constexpr int PorVacina = 0, PorTipo = 1, PorEntidade = 2;
}  // namespace RelFarmacia

struct TItemRelFarmacia {
    QString grupo;    // "Listagens" or "Gerenciais" (untranslated)
    QString caption;  // untranslated
    QString pagina;
    int id = 0;
};
// The sale only for a farm that sells vaccines and medicines, the adjustment never for the integrator Pollenta.
QList<TItemRelFarmacia> ItensRelFarmacia(bool vendeVacina, const QString& integradora);

// "Compra" for purchases and sales, "Consumo" for consumption, empty for the others.
QString PalavraRelFarmacia(int id);
// The template of a report by its grouping; and the grouping's order letter of the movement query.
QString ModeloRelFarmacia(int id, int agrupamento);
QString LetraGrupoRelFarmacia(int agrupamento);
// The kind of the kind panel's option ("Vacina" 'V', "Medicamento" 'M', "Ambos" none) and the
// report's title for that kind: "Compra de Vacina", "Estoque de Medicamento", ...
QString TituloRelFarmacia(int id, const QString& tipoVacina);

struct TParametrosRelFarmacia {
    int id = 0;
    QDate inicio, fim;  // the stock report: fim, or today when invalid
    QString cdVacina;
    QString tipoVacina;    // 'V', 'M' or empty for both
    QString cdEntidade;    // supplier or buyer
    QString cdGranja;      // the buying farm
    QString cdLote;        // the lot of a purchase consumed at once
    QString tipoParceiro;  // sales with the kind box: 'E', 'S' or 'T'; empty otherwise
    int agrupamento = RelFarmacia::PorVacina;
    bool inativos = false;
};
// The stock report's date: the final date when given, else today.
QDate DataEstoqueRelFarmacia(const QDate& fim);
// Purchases, consumption, sales, stock and movement read the recalculated vaccine costs.
bool RelatorioUsaCustoVacina(int id);
void RecalculaCustosVacinas(TvdConnection& conexao);
// The report's rows.
std::shared_ptr<const IConjuntoDados> ConsultaRelFarmacia(TvdConnection& conexao, const TParametrosRelFarmacia& p);

struct TEventosRelFarmacia {
    int id = 0;
    QString titulo;   // untranslated
    QString periodo;  // the period text
    bool unidadeConsumo = false;  // the stock in consumption units
    // The colour for the print's destination (black in black and white).
    std::function<QColor(const QColor&)> cor = [](const QColor& c) { return c; };
};
// The title of the callback (purchases, sales, adjustments; empty for the others).
QString TituloCallbackRelFarmacia(int id);
// The entity column's caption (purchases "Fornecedor", sales "Comprador").
QString ColunaEntidadeRelFarmacia(int id);
// 'V' "Vacina", 'M' "Medicamento", anything else "----".
QString TextoTipoVacina(const QString& tipo);

// Adjusts the loaded template and binds the callbacks its components name.
void AntesDeImprimirRelFarmacia(TRelatorio& r, const TEventosRelFarmacia& e);
