#pragma once
// Draws laid-out pages on any Qt paint device: the screen preview (images), the
// printer and PDF files. Measures are millimetres converted at the device's resolution.
#include "reportengine/Documento.h"

#include <QImage>

class QIODevice;
class QPainter;
class QPrinter;

// Paints one page with the sheet's top left at the painter's origin, at pxPorMm device pixels per millimetre.
void PintaPagina(QPainter& p, const TPaginaRelatorio& pagina, double pxPorMm);
// The page as a white image at that resolution (dots per inch).
QImage ImagemPagina(const TDocumentoRelatorio& doc, int pagina, double dpi);
// Every page into a PDF written to the device (the caller owns the file handling).
bool GravaPdf(const TDocumentoRelatorio& doc, QIODevice* destino);
// Every page (or pages de..ate, 1-based, inclusive) to a configured printer.
bool ImprimeDocumento(const TDocumentoRelatorio& doc, QPrinter& impressora, int de = 0, int ate = 0);
