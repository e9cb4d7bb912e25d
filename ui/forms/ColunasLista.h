#pragma once
// A column a plain list shows (TfvdFormCadGridBase2002::MostraColunas): its field, the caption
// over it and, when not 0, its width.
#include <QString>

struct TColunaLista {
    QString campo;
    QString titulo;
    int largura = 0;
};
