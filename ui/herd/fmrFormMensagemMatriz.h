#pragma once
// The question shown when a lactating sow is left without piglets: keep her lactating or
// leave her empty.
#include "core/widgets/FormMensagem.h"

class TvdLabel;
class TvdRadioGroup;

class TfmrFormMensagemMatriz : public TfvdFormMensagem2002 {
    Q_OBJECT
public:
    explicit TfmrFormMensagemMatriz(QWidget* parent = nullptr);

    TvdLabel* lbMensagem4 = nullptr;
    TvdRadioGroup* rgOpcao = nullptr;

protected:
    void ConfiguraTipoMensagem() override;
};

// Shows the question modally; `opcao` gets the chosen item (0 keep lactating, 1 leave
// empty). Returns 6 confirmed, 7 the cancel button, 2 closed with cancel, -1 otherwise.
int PerguntaMatrizSemLeitoes(const QString& identificacao, int& opcao, bool mostraCancelar);
// The form while it is shown (tests answer it), null otherwise.
TfmrFormMensagemMatriz* FormMensagemMatrizAtual();
