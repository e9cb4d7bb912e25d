#pragma once
// Colours as the settings and the form layouts store them: TColor values, $00BBGGRR
// (low byte red). The one conversion in both directions.
#include <QColor>

QColor CorTColor(quint32 bgr);
quint32 TColorDaCor(const QColor& cor);
