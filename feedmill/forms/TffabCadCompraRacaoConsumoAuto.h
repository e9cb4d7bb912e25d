#pragma once
// The ration purchase of a farm that books its feed by purchase: the bought ration is consumed
// at once by a phase (and lot) of the herd, one generated 'U' row written, rewritten and deleted
// with the purchase in the same transaction (data/herd/ConsumoPelaCompraRacao). The panel shows
// when inserting on such a farm or altering a purchase that generated rows.
#include "data/herd/ConsumoPelaCompraRacao.h"
#include "feedmill/forms/TffabFormCadCompra.h"

class QLabel;

class TffabCadCompraRacaoConsumoAuto : public TffabCadCompraRacaoIAE {
    Q_OBJECT
public:
    explicit TffabCadCompraRacaoConsumoAuto(QWidget* parent = nullptr);

    QLabel* pnTitulo = nullptr;
    TvdStaticText* stFase = nullptr;
    TvdSearch* seFase = nullptr;
    TvdStaticText* stLote = nullptr;
    TvdSearch* seLote = nullptr;

    QString ChaveVerificada;
    bool TemConsumoGerado = false;
    int AlturaBase = 0;

    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;

    // The panel "Consumo automático pela compra" is offered.
    bool MostraConsumo() const { return m_consumo; }
    // Whether rows were generated from the purchase (looked up once per key).
    bool VerificaConsumoGerado(const QString& chave);
    void seProdutovdAfterLookup();
    void seFasevdAfterLookup();

protected:
    void ConfiguraPesquisaProduto() override;
    int PosicionaDepois(int y) override;

private:
    void ocultaLote();
    TDadosConsumoPelaCompra dadosConsumo(const QString& chave) const;
    bool m_consumo = false;
};
