#pragma once
// The herd management hub of a cooperative installation (form.custom: "fmrManejo;
// fcusUlmbrookManejo"): sale lists without value or invoice, imported feed consumptions drawn in
// their own colour and kept from hand changes.
#include "events/hub/TfmrManejo.h"

class TfcusUlmbrookManejo : public TfmrManejo {
    Q_OBJECT
public:
    // The text colour of an imported consumption (red 242, green 101, blue 84).
    static constexpr quint32 kCorConsumoImportado = 5531122;

    explicit TfcusUlmbrookManejo(QWidget* parent = nullptr);
    void AtualizaDados() override;
    // An imported consumption is refused here; any other row goes to the standard check.
    bool VerificaPermiteAlterarExcluir(QChar modo) override;
};
