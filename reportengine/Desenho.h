#pragma once
// A vector drawing a report prints as a picture (a chart in the graph queue): recorded once
// through any QPainter calls, replayed at the picture's place on the preview, the printer and
// into PDF as lines, shapes and text, so it stays sharp at any zoom. The bytes go where a
// picture's bytes go (a picture column of a data set); the engine tells them by their mark.
#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <functional>

class QPainter;

// Records `desenha`, which draws on a canvas of `tamanho` (logical units, e.g. millimetres × 10).
QByteArray GravaDesenho(const QSizeF& tamanho, const std::function<void(QPainter&)>& desenha);
// The bytes are a recorded drawing (not a PNG or other picture file).
bool EhDesenho(const QByteArray& dados);
// The canvas size it was recorded on (empty when the bytes are no drawing).
QSizeF TamanhoDesenho(const QByteArray& dados);
// Replays it scaled into `destino` (device units of the painter).
void PintaDesenho(QPainter& p, const QByteArray& dados, const QRectF& destino);
// A raster copy for the exports that need one (HTML).
QImage ImagemDesenho(const QByteArray& dados, const QSize& pixels);
