#pragma once
// Piglets of one lot moved from one room to another within the phase (movement 'S'): the
// exit row in the origin room and the entry row in the destination room, the lot's situation
// untouched. It reads the lot transfer screen's validation rows.
#include "events/lots/TfmrCadMovimentacaoBaseIAE.h"

class TvdMoney;

class TfmrCadTransfSalaIAE : public TfmrCadMovimentacaoBaseIAE {
    Q_OBJECT
public:
    explicit TfmrCadTransfSalaIAE(QWidget* parent = nullptr);

    TvdStaticText *stSalaLote2 = nullptr, *stPeso = nullptr;
    TvdSearch* seSalaLote2 = nullptr;
    TvdPanel* pnLocalizacaoLote2 = nullptr;
    TvdMoney* Peso = nullptr;
    QLabel* lbPeso = nullptr;

    QString PegaNomeTela() override { return QStringLiteral("fmrCadTransfLoteIAE"); }
    void LimpaCampos() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void PreparaTela() override;
    void PegaValoresMovimento(TValoresMovimento& v) override;
    void AposIncluirMovimento(const QString& codigo) override;

    // Refuses a destination room equal to the origin room before anything else.
    void btConfirmarClick() override;
    void seLotevdAfterLookup();
    void seSalaLotevdAfterLookup();
    void PesoExit();
    QString PegaCodigoSalaDestino();

protected:
    void FormShow() override;

private:
    void configuraSalasDestino();
    // The lot's running stock in the phase and the destination room stays at or above zero.
    bool destinoValido(const QString& sala);
    QString m_salaDestinoArmazenada;
};
