#pragma once
// The worksheet screen of the customers who print the sow card's header on the printing shop's
// preprinted cards: the sow-card sheet asks for the kind of print, the header alone (the
// default, the customer's template) or the whole card (the standard templates by the view).
// Two customers use it; each gets its own header template through the name it is registered by.
#include "reports/worksheets/TfmrFormulariosManejo.h"

class TfcusMorvathFormulariosManejo : public TfmrFormulariosManejo {
    Q_OBJECT
public:
    // The items of rgTipoFormMatriz.
    enum { kApenasCabecalho = 0, kFormularioInteiro = 1 };

    explicit TfcusMorvathFormulariosManejo(QWidget* dono = nullptr,
                                           const QString& modeloCabecalho = QStringLiteral("cusMorvathFormMatriz.rtm"));

    void MostraOpcoesFormMatriz() override;
    QString RetornaTemplateFormMatriz() const override;
    void RegistraPaineisOpcoes() override;
    // The card options and the view only for the whole card.
    void rgTipoFormMatrizClick();

    const QString& ModeloCabecalho() const { return m_modeloCabecalho; }

    TvdRadioGroup* rgTipoFormMatriz = nullptr;

private:
    QString m_modeloCabecalho;
};
