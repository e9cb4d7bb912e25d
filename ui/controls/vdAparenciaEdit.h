#pragma once
// The look the entry controls share: a flat white field (grey when read-only) with rounded
// corners, and a rounded coloured frame while it has the focus.
#include <QColor>

class QWidget;
class QPainter;

namespace vdAparenciaEdit {
// Paints, inside the widget, the corners in the parent's colour and the focus frame.
void PintaMoldura(QWidget* w, bool arredondado, int raio, bool somenteLeitura);
// Field background by the read-only flag.
void AplicaFundo(QWidget* w, bool somenteLeitura);
}  // namespace vdAparenciaEdit
