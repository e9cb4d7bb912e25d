#pragma once
// The death of a female or a boar: the animal becomes dead ('M'), its identification takes
// "@n" so that a new animal may use it, and a usable carcass sold is written as a finance
// entry. Deleting the death brings the animal back. The writes are TmrCustomSQL's
// (GravaMorteMatrizReprodutor, ExcluiMorteMatrizReprodutor).
#include "events/sows/TfmrBaseOcorrenciaIAE.h"

class QLabel;
class TGroupBox;
class TvdCheckBox;
class TvdMoney;

class TfmrCadMorteMatrizReprodutorIAE : public TfmrBaseOcorrenciaIAE {
    Q_OBJECT
public:
    explicit TfmrCadMorteMatrizReprodutorIAE(QWidget* parent = nullptr);

    TvdStaticText* stCausa = nullptr;
    TvdSearch* seCausa = nullptr;
    TGroupBox* gbAtencao = nullptr;
    QLabel* lbAtencao1 = nullptr;
    QLabel* lbAtencao2 = nullptr;
    TvdCheckBox* cbAproveitavel = nullptr;
    TGroupBox* gbAproveitavel = nullptr;
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;
    TvdStaticText* stValor = nullptr;
    TvdMoney* Valor = nullptr;

    QString NomeEvento() const override;
    // True when the usable-carcass option is offered at all.
    bool OfereceAproveitavel() const { return m_ofereceAproveitavel; }

    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void PreparaTela() override;
    void LimpaCampos() override;

    virtual void raTipoClick();
    void seAnimalvdAfterLookup();
    void seAnimalvdOnLookupError(bool& mostraMensagem);
    void daOcorrenciaExit();
    void cbAproveitavelClick();
    void ValorChange();

protected:
    void FormCreate() override;
    void FormClose() override;

private:
    void carregaCausas(const QString& coluna);
    void posiciona();
    void ajustaObservacao();
    int m_alturaCheia = 0;
    int m_alturaObservacao = 124;
    bool m_ofereceAproveitavel = true;
};
