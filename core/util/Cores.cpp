/*
 * Packs and unpacks the three colour bytes; alpha and the top byte are dropped.
 */
#include "core/util/Cores.h"

QColor CorTColor(quint32 bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

quint32 TColorDaCor(const QColor& cor) { return quint32(cor.red()) | (quint32(cor.green()) << 8) | (quint32(cor.blue()) << 16); }
