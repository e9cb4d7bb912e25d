#pragma once
// A heat of a gilt that has not farrowed yet (occurrence type 5), numbered after her earlier
// heats; the interval from her entry (first heat) or from her previous heat is held against
// the farm's limits. The animal's state does not change.
#include "events/sows/TfmrBaseOcorrenciaIAE.h"

class TfmrCadCioMarraIAE : public TfmrBaseOcorrenciaIAE {
    Q_OBJECT
public:
    explicit TfmrCadCioMarraIAE(QWidget* parent = nullptr);

    QString NomeEvento() const override;
    // The validation row for the previous event's Flag.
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
