#pragma once
// Animals leaving a lot as own consumption (kind A) or donation (kind D): a sale movement
// ('V') without value or invoice, the donation naming its beneficiary. In the declassified
// piglets' phase the window is the sale of declassified piglets.
#include "events/lots/TfmrCadCompraVendaBaseIAE.h"

class TvdRadioGroup;

class TfmrCadOutrasSaidasLoteIAE : public TfmrCadCompraVendaBaseIAE {
    Q_OBJECT
public:
    explicit TfmrCadOutrasSaidasLoteIAE(QWidget* parent = nullptr);

    TvdRadioGroup* rgTipoVenda = nullptr;
    // 'A' own consumption, 'D' donation; 'L' and 'N' are the lot sale's, kept when altered.
    QChar TipoVenda() const { return m_tipoVenda; }

    int PegaCodigoTipo() override { return cdFase == 6 ? 7 : 6; }
    QString PegaNomeTela() override { return QStringLiteral("fmrCadVendaLoteIAE"); }
    virtual void PosicionaLocalizacaoLote() {}
    void PreparaTela() override;
    void PreencheCampos() override;
    void PegaValoresMovimento(TValoresMovimento& v) override;
    void daMovimentacaoExit() override;
    void rgTipoVendaClick();

private:
    QChar m_tipoVenda = QLatin1Char('A');
};
