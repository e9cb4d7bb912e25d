#pragma once
// A lactating sow left without piglets: the user chooses between keeping her lactating
// and leaving her empty. The data layer asks through this callback (the dialog is
// ui/herd/fmrFormMensagemMatriz.h); tests answer it directly.
#include <QChar>
#include <QString>
#include <functional>

enum class TOpcaoMatrizSemLeitoes { ManterLactacao = 0, DeixarVazia = 1 };

// Shows the question for the sow's identification; `opcao` receives the chosen item.
// Returns 6 confirmed, 7 the cancel button, 2 closed with cancel, -1 otherwise.
using TPerguntaMatrizSemLeitoes = std::function<int(const QString& identificacao, int& opcao, bool mostraCancelar)>;

// The state to write: 'L' for the first option, 'V' for the second, both only when
// confirmed (6); a null QChar (write nothing) otherwise.
QChar EstadoMatrizSemLeitoes(int resultado, int opcao);
// Asks and decides; with no one to ask the sow keeps her state (null QChar).
QChar DecideMatrizSemLeitoes(const TPerguntaMatrizSemLeitoes& pergunta, const QString& identificacao,
                             bool mostraCancelar);
