#pragma once
// Piglets passed from one lot to another within the phase (movement 'L'), optionally between
// rooms: the exit row of the origin and the entry row of the destination. Both lots must
// still be in the phase on the date, and the destination's day-by-day stock must stay at or
// above zero after a save or a delete.
#include "events/lots/TfmrCadMovimentacaoBaseIAE.h"

class TvdMoney;

// The average weight of a transfer (2 decimals) against the screen's "PesoMedio" row; the
// text goes to the label. Shared by the lot and room transfers.
void ValidaPesoMedioTransferencia(TfmrCadMovimentacaoBaseIAE& f, TvdMoney* peso, TvdStaticText* stPeso, QLabel* lbPeso);

class TfmrCadTransfLoteIAE : public TfmrCadMovimentacaoBaseIAE {
    Q_OBJECT
public:
    explicit TfmrCadTransfLoteIAE(QWidget* parent = nullptr);

    TvdStaticText *stLote2 = nullptr, *stSalaLote2 = nullptr, *stPeso = nullptr, *stIdadeMedia = nullptr;
    TvdSearch *seLote2 = nullptr, *seSalaLote2 = nullptr;
    TvdPanel* pnLocalizacaoLote2 = nullptr;
    QLabel *lbSaldoDestino = nullptr, *lbPeso = nullptr;
    TvdMoney *Peso = nullptr, *IdadeMedia = nullptr;
    int SaldoDestino = 0;

    void ValidaCamposObrigatorios() override;
    void LimpaCampos() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void PreparaTela() override;
    void PegaValoresMovimento(TValoresMovimento& v) override;
    void PosicionaSaldo() override;
    void AposIncluirMovimento(const QString& codigo) override;
    virtual void AjustaTelaSemLocalizacao();

    void seLotevdAfterLookup();
    void seLote2vdAfterLookup();
    void seSalaLote2vdAfterLookup();
    void qtAnimaisExit() override;
    void PesoExit();
    void CalculaIdadeMedia();
    QString PegaCodigoSalaDestino();
    QString PegaCodigoLoteDestino();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void configuraSalasDestino();
    void mostraIdadeMedia(bool visivel);
    // The destination's running stock in the phase (and room); false shows nothing.
    bool destinoValido();
    bool m_salasDestinoConfiguradas = false;
};
