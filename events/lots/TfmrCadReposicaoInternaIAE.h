#pragma once
// An animal of the farm's own lots entering the breeding herd: one exit of one animal from
// the lot ('M' for a gilt, 'R' for a boar) and the new sow or boar linked to that movement,
// written, altered and deleted together.
#include "events/lots/TfmrCadMovimentacaoBaseIAE.h"

class TvdEdit;
class TvdRadioGroup;

class TfmrCadReposicaoInternaIAE : public TfmrCadMovimentacaoBaseIAE {
    Q_OBJECT
public:
    explicit TfmrCadReposicaoInternaIAE(QWidget* parent = nullptr);

    TvdRadioGroup *raTipoAnimal = nullptr, *rgMotivoEntrada = nullptr, *rgTipoMacho = nullptr;
    TvdStaticText *stId1 = nullptr, *stId2 = nullptr, *stdtNascimento = nullptr, *stPeso = nullptr, *stValor = nullptr,
                  *stRaca = nullptr, *stSala = nullptr, *stBaia = nullptr;
    TvdEdit *edId1 = nullptr, *edId2 = nullptr, *edBaia = nullptr;
    TvdDate* daNascimento = nullptr;
    QLabel* lbIdade = nullptr;
    TvdMoney *PesoEntrada = nullptr, *vlCompra = nullptr;
    TvdSearch *seRaca = nullptr, *seSala = nullptr;
    TvdPanel* pnLocalizacao = nullptr;

    bool EhMatriz() const;

    void LimpaCampos() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void PreparaTela() override;
    void PegaValoresMovimento(TValoresMovimento& v) override;
    void ConfiguraLocalizacaoLote() override;
    void CalculaSaldoLote() override;
    virtual void AtualizaDataNascimento();
    virtual void ConfiguraTipoAnimal();
    void ValidaCamposObrigatorios() override;

    void seLotevdAfterLookup();
    void raTipoAnimalClick();
    void edId1Exit();
    void daNascimentoExit();
    void daMovimentacaoExit() override;
    void PesoEntradaExit();
    void vlCompraChange();
    // Refuses an identification held by an active or culled animal of the same kind.
    void VerificaIdentificacaoExistente(const QString& id1);

private:
    // The phase of the lot row chosen (mode I) or of the stored movement.
    int faseLote();
    // The age against the registration screens' limits; the label shows it.
    void validaIdade(bool daNascimentoSaindo);
    int m_alturaBase = 0;
};
