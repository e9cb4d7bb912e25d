#pragma once
// The ration sale of the farm variant of the mill: a sale to another farm of the database that
// books its feed by purchase also consumes the ration there at once, in a phase (and lot) of
// that farm. The chain sale ('V') -> that farm's purchase ('C') -> its consumption ('U') is
// written, rewritten and removed together (data/herd/ConsumoPelaCompraRacao).
#include "data/herd/ConsumoPelaCompraRacao.h"
#include "feedmill/forms/TffabFormCadVenda.h"

class QLabel;

class TfmrfabCadVendaRacaoIAE : public TffabCadVendaRacaoIAE {
    Q_OBJECT
public:
    explicit TfmrfabCadVendaRacaoIAE(QWidget* parent = nullptr);

    QWidget* pnConsumoAutomaticoCompra = nullptr;
    QLabel* pnTitulo = nullptr;
    QWidget* pnFaseConsumoRacao = nullptr;
    TvdStaticText* stFase = nullptr;
    TvdSearch* seFase = nullptr;
    QWidget* pnLoteConsumoRacao = nullptr;
    TvdStaticText* stLote = nullptr;
    TvdSearch* seLote = nullptr;

    int AlturaPainelConsumo = 0;

    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;

    // The buying farm consumes by purchase: the panel is offered.
    bool MostraConsumo() const { return m_consumo; }
    void seGranjavdAfterLookup();
    void seProdutovdAfterLookup() override;
    void rbVendaExternaClick() override;
    void seFasevdAfterLookup();

protected:
    void ConfiguraPesquisaProduto() override;
    int PosicionaAposGranja(int y) override;

private:
    QString granja() const;
    void carregaFases();
    void ocultaConsumo();
    bool m_consumo = false;
};
