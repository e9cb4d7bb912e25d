#pragma once
// A heat a sow skipped after weaning or while lactating (occurrence type 8), with a remark
// and her cycle count; the interval since her previous event is held against the farm's
// limits. The sow's state does not change.
#include "events/sows/TfmrBaseOcorrenciaIAE.h"

class TvdEdit;

class TfmrCadSaltaCioIAE : public TfmrBaseOcorrenciaIAE {
    Q_OBJECT
public:
    explicit TfmrCadSaltaCioIAE(QWidget* parent = nullptr);

    TvdStaticText* stObs = nullptr;
    TvdEdit* edObs = nullptr;

    QString NomeEvento() const override;
    // The validation row for the previous event's Flag; empty when none applies (the
    // interval is then not checked).
    static QString CampoValidacao(QChar flagAnterior);

    void PreencheCampos() override;
    void GravaDados() override;
    void PreparaTela() override;
    void LimpaCampos() override;

    void seMatrizvdAfterLookup();
    void seMatrizvdOnLookupError(bool& mostraMensagem);
    void daOcorrenciaExit();

protected:
    void FormCreate() override;
};
