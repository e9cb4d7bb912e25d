#pragma once
// Piglets of a lot passing on to the next phase the farm uses, in the same lot (movement
// 'F'). From the farm's last lot phase, or on a segregated-weaning farm, the same form
// declassifies them instead: they leave for the farm's declassified-piglet lot in phase 7,
// with a cause. After a save the destination side is proven by the lot's stock too, and a
// delete is refused when the piglets were already moved on from the destination.
#include "events/lots/TfmrCadMovimentacaoBaseIAE.h"

class TvdMemo;

class TfmrCadTransfFaseIAE : public TfmrCadMovimentacaoBaseIAE {
    Q_OBJECT
public:
    explicit TfmrCadTransfFaseIAE(QWidget* parent = nullptr);

    TvdStaticText *stPeso = nullptr, *stObs = nullptr, *stCausa = nullptr, *stIdadeMedia = nullptr, *stSalaLote2 = nullptr;
    TvdMoney *Peso = nullptr, *IdadeMedia = nullptr;
    QLabel* lbPeso = nullptr;
    TvdMemo* obs = nullptr;
    TvdSearch *seCausa = nullptr, *seSalaLote2 = nullptr;
    TvdPanel* pnLocalizacaoLote2 = nullptr;

    // Set by the preparation: the piglets leave for the declassified-piglet lot.
    bool Desclassificacao = false;

    void LimpaCampos() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void PreparaTela() override;
    void PegaValoresMovimento(TValoresMovimento& v) override;
    void qtAnimaisExit() override;
    virtual void VerificaDestinoAposGravar();
    virtual void VerificaDestinoAposExcluir();
    virtual void AjustaTelaSemLocalizacao();

    void seLotevdAfterLookupTransf();
    void seSalaLotevdAfterLookupTransf();
    void PesoExit();
    // The destination room's code; "NULL" when none is chosen or rooms are not used.
    QString PegaCodigoSalaDestino();
    void FixaSalaDesclassificados();
    // The phase the piglets enter and the lot that receives them.
    int FaseDestino() const;
    QString LoteDestino(const QString& loteOrigem) const;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;

private:
    bool ultimaFase() const;
    bool loteHospital() const;
    void configuraSalasDestino();
    void preencheSaldoLote();
    void mostraIdadeMedia(bool hospital);
    void organizaLinhas();
    // Shows the average weight of the piglets; 0 when there is none.
    double mostraPesoMedio();
    QString m_salaDestinoArmazenada;
    bool m_salaFixa = false;
    QString m_ultimaEntrada;  // the entry row of the last insert
};
