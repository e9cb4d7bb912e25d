#pragma once
// The material store reports without a window: the report tree by farm settings, the template
// of each report, its rows, and the callbacks and template adjustments of a loaded template
// (title and period, totals in red when negative, the average unit value of the sums, the
// purchase report without its cost columns, adjustments out in red within parentheses, the
// movement decimals per row, dates in the farm's calendar).
#include "finance/RelEstoqueProdutos.h"
#include "reportengine/ConjuntoDados.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class TRelatorio;
class TvdConnection;

namespace RelAlmoxarifado {
constexpr int Compra = 1, Consumo = 2, Estoque = 3, Venda = 4, Movimentacao = 5, Acerto = 6;
}

struct TItemRelAlmoxarifado {
    QString grupo;    // "Listagens" or "Gerenciais" (untranslated)
    QString caption;  // untranslated
    QString pagina;
    int id = 0;
};
// The sale only for a farm that sells material, the adjustment never for the integrator Pollenta.
QList<TItemRelAlmoxarifado> ItensRelAlmoxarifado(bool vendeMaterial, const QString& integradora);

// "Compra" for purchases and sales, "Consumo" for consumption, empty for the others.
QString PalavraRelAlmoxarifado(int id);
// The template of a report; purchases, sales and consumption by material or by entity.
QString ModeloRelAlmoxarifado(int id, bool porEntidade);

struct TParametrosRelAlmoxarifado {
    int id = 0;
    QDate inicio, fim;  // the stock report: fim, or today when invalid
    QString cdMaterial;
    QString cdEntidade, cdGranja;  // supplier or buyer; buying farm
    QString tipoParceiro;          // sales with the kind box: 'E', 'S' or 'T'; empty otherwise
    bool porEntidade = false;
    bool inativos = false;
};
// The stock report's date: the final date when given, else today.
QDate DataEstoqueRelAlmoxarifado(const QDate& fim);
// The report's rows (the daily stock and cost must have been rebuilt for the reports that read it).
std::shared_ptr<const IConjuntoDados> ConsultaRelAlmoxarifado(TvdConnection& conexao, const TParametrosRelAlmoxarifado& p);
// The daily stock and average cost of every material, rebuilt once per report screen opening
// before the first purchase, sale, consumption, stock or movement report.
bool RelatorioUsaEstoqueCusto(int id);
void RecalculaEstoqueCustoMateriais(TvdConnection& conexao);

struct TEventosRelAlmoxarifado {
    int id = 0;
    QString titulo;   // the template word + " de Material", "Estoque de Material", ...
    QString periodo;  // the period text
    // The colour for the print's destination (black in black and white).
    std::function<QColor(const QColor&)> cor = [](const QColor& c) { return c; };
};
// The title of the callback (purchases, sales, adjustments; empty for the others).
QString TituloCallbackRelAlmoxarifado(int id);
// The entity column's caption (purchases "Fornecedor", sales "Comprador").
QString ColunaEntidadeRelAlmoxarifado(int id);

// Adjusts the loaded template and binds the callbacks its components name.
void AntesDeImprimirRelAlmoxarifado(TRelatorio& r, const TEventosRelAlmoxarifado& e);
