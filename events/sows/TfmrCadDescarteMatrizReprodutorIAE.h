#pragma once
// The discard of a female or a boar: the animal becomes discarded ('D') with its exit date.
// A gestating female discarded for a reproductive-loss cause also gets the loss (repeated
// heat, abortion or false pregnancy), linked to the discard and held against the loss
// screen's interval from her covering. The writes are TmrCustomSQL's (GravaVendaDescarte,
// ExcluiDescarte).
#include "events/sows/TfmrBaseOcorrenciaIAE.h"

class QLabel;
class TGroupBox;

class TfmrCadDescarteMatrizReprodutorIAE : public TfmrBaseOcorrenciaIAE {
    Q_OBJECT
public:
    explicit TfmrCadDescarteMatrizReprodutorIAE(QWidget* parent = nullptr);

    TvdStaticText* stCausa = nullptr;
    TvdSearch* seCausa = nullptr;
    TGroupBox* gbObservacao = nullptr;
    QLabel* lbAtencao1 = nullptr;
    TGroupBox* gbAtencao = nullptr;  // the loss notice
    QLabel* vdLabel1 = nullptr;

    QString NomeEvento() const override;

    void ValidaCamposObrigatorios() override;
    void LimpaCampos() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void FocaPrimeiroControle() override;
    void PreparaTela() override;

    virtual void raTipoClick();
    void seAnimalvdAfterLookup();
    void seAnimalvdOnLookupError(bool& mostraMensagem);
    void daOcorrenciaExit();
    void seCausavdAfterLookup();
    // Shows or hides the loss notice for the chosen cause and animal.
    void VerificaCausa();
    // The interval from the female's covering to a discard for a loss cause.
    void VerificaIntervalo();

protected:
    void FormCreate() override;
    void FormClose() override;

private:
    void carregaCausas();
    QString cdCausa();
    void mostraAtencao(bool mostra);
    int m_alturaCheia = 0;
};
