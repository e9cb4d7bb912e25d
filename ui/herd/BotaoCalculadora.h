#pragma once
// The entry forms' calculator button: it opens the desktop calculator, and is hidden
// when the computer has none.
class QAbstractButton;

void ConfiguraBotaoCalculadora(QAbstractButton* botao);
