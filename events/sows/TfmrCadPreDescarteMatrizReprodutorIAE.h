#pragma once
// The pre-cull of a female or a boar: an occurrence with a short remark that marks the
// animal for culling (flPreDescarte 'S') until it is deleted. The mark shows wherever the
// female is chosen later (loss and skipped-heat forms) and the discard lists her first.
#include "events/sows/TfmrBaseOcorrenciaIAE.h"

class TvdMemo;

class TfmrCadPreDescarteMatrizReprodutorIAE : public TfmrBaseOcorrenciaIAE {
    Q_OBJECT
public:
    explicit TfmrCadPreDescarteMatrizReprodutorIAE(QWidget* parent = nullptr);

    static constexpr int kTamanhoInformacao = 60;
    TvdStaticText* stInformacao = nullptr;
    TvdMemo* moInformacao = nullptr;

    QString NomeEvento() const override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void PreparaTela() override;
    void LimpaCampos() override;

    virtual void raTipoClick();
    void seAnimalvdAfterLookup();
    void daOcorrenciaExit();

protected:
    void FormCreate() override;
    bool eventFilter(QObject* o, QEvent* e) override;
};
