#pragma once
// The product's entry-form base: the validation parameters of the screen and phase, the
// integrator key ranges, the refusal of future dates, the calendar-mode popup and the
// may-alter switch.
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class TLimiteLido;

class QMenu;
class QAction;

class TfmrFormConfirmarCancelarCad : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TfmrFormConfirmarCancelarCad(QWidget* parent = nullptr);

    int cdFase = 0;  // written by the opener before PreparaTela
    TvdQuery qyParam;
    QMenu* PopupMenu2 = nullptr;
    QAction* calGregoriano = nullptr;
    QAction* calCorrido = nullptr;
    QString MotivoBloqueio;

    virtual QString PegaNomeTela();
    virtual void CarregaParametrosValidacao();
    virtual QString PegaFaseValidacao() { return QStringLiteral("6"); }
    virtual TfmrFormConfirmarCancelarCad* HabilitaAlteracao();
    virtual void AposBloquearAlteracao() {}
    virtual void SetMotivoBloqueio(const QString& m) { MotivoBloqueio = m; }
    virtual void VerificaPermiteAlterar();
    virtual void MostraBloqueio() {}

    QString ProximoCodigo() override;
    void PreparaTela() override;

    // Refuses (message, focus, silent abort) a date after today.
    void ValidaDataFutura(TvdDate* data);
    void LocalizaParametroValidacao(const TLimiteLido& campo);
    void LimpaAlertas();
    void DesabilitaPainel();
    bool GetPermiteAlterar() const { return m_permiteAlterar; }
    void SetPermiteAlterar(bool v) { m_permiteAlterar = v; }

    void calGregorianoClick();
    void calCorridoClick();
    // The exit handler of lookups: leaving one for the cancel button clears it, so closing the
    // form never searches half-typed text.
    void eventoSaidaPeloBotaoCancelar(QObject* sender);

protected:
    void FormCreate() override;

private:
    bool m_permiteAlterar = true;
};
