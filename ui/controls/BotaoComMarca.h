#pragma once
// A tall picture button with the small check box or radio button that stands beside it:
// the phase and animal pickers of the registration forms. The caller wires the click.
#include "ui/controls/TvdBitBtn.h"

#include <QString>

template <typename TMarca>
TvdBitBtn* CriaBotaoComMarca(QWidget* pai, const char* nomeBotao, const char* caption, const char* nomeMarca, TMarca*& marca,
                             int largura, int altura) {
    auto* b = new TvdBitBtn(pai);
    b->setObjectName(QString::fromLatin1(nomeBotao));
    b->setText(QString::fromUtf8(caption));
    b->setFixedSize(largura, altura);
    marca = new TMarca(pai);
    marca->setObjectName(QString::fromLatin1(nomeMarca));
    marca->setFixedSize(16, 16);
    return b;
}
