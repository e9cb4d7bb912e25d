#pragma once
// A reproductive loss of a gestating sow (repeated heat, abortion, false pregnancy): one
// occurrence on her covering that makes her empty; deleting it makes her gestating again.
// The subclasses name the occurrence type and the validation row of the interval from the
// covering.
#include "events/sows/TfmrBaseOcorrenciaIAE.h"

class TvdEdit;

class TfmrCadPerdaReprodutivaIAE : public TfmrBaseOcorrenciaIAE {
    Q_OBJECT
public:
    explicit TfmrCadPerdaReprodutivaIAE(QWidget* parent = nullptr);

    TvdStaticText* stObs = nullptr;
    TvdEdit* edObs = nullptr;

    int TipoOcorrencia() const { return m_tipo; }
    QString CampoValidacao() const { return m_nmCampo; }
    // The covering the loss belongs to (-1 and invalid until found).
    int cdCobertura = -1;
    QDate dtCobertura;

    void ValidaCamposObrigatorios() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void SetaInfoTabela() override;
    void PreparaTela() override;
    void LimpaCampos() override;

    void seMatrizvdAfterLookup();
    void seMatrizvdOnLookupError(bool& mostraMensagem);
    void daOcorrenciaExit();
    // The date checks, then the interval from the covering against the form's row.
    void ValidaDatasEIntervalo();

protected:
    void FormCreate() override;
    void FormClose() override;
    // The subclass's occurrence type and validation field.
    void DefinePerda(int tipo, const QString& nmCampo);

private:
    int m_tipo = 0;
    QString m_nmCampo;
};
