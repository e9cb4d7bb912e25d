#pragma once
// The feed-mill settings of the current farm (its efabConfig row), loaded when the farm's
// settings are loaded. Feed-mill statements read these, never the row.
#include <QString>

class TvdQuery;

struct TConfiguracaoFabrica {
    bool VendeIngrediente = false, VendeNucleo = false, VendeRacao = false;
    bool UtilizaNucleo = false;
    // The farm records only sales and consumptions: the production of a mill-made ration
    // is written automatically.
    bool ProduzRacaoPeloConsumo = false;
    bool ControlaQualidade = false, ControlaRastreabilidade = false;
    QString DecimaisValor, DecimaisQtdade, PercVariacaoCompra;
    // 'U' last purchase; anything else weighted mean.
    QString MetodoCusto;
    bool UsaCustosExtras = false;
    QString MesesCustosExtras;
    // The months of the cost calculation (xMesesCusto).
    QString MesesCusto;
    double PeVendaIngrediente = 0, PeVendaRacao = 0, PeVendaNucleo = 0;
    bool ControlaEstoqueIngrediente = false, ControlaEstoqueRacao = false, ControlaEstoqueNucleo = false;
    // 'U' values typed per unit, 'T' as totals.
    QString MostraValor = QStringLiteral("T");
    QString SugerirCusto = QStringLiteral("S");
    // The quantity decimals the farm's feed launch form shows; the module sets it from
    // DecimaisQtdade at each farm load.
    int DecimaisLancamentoRacao = 1;

    // The quantity decimals as a number (3 when the setting is empty or not a number).
    int CasasQuantidade() const;
    // The value decimals as a number (3, a new farm's, when the setting is empty or not a number).
    int CasasValor() const;
};

extern TConfiguracaoFabrica ConfiguracaoFabrica;

// Loads the current farm's row. A farm without a row leaves every flag off and every text
// empty (the value-entry and suggestion texts keep their defaults).
void CarregaConfiguracaoFabrica(TvdQuery& query);
