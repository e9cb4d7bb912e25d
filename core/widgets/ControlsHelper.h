#pragma once
// Drawing routines shared by the suite's controls: rounded outlines and focus frames,
// greyed copies of button images, edit background colours, bitmaps by name, and the
// fitting of grid columns to the grid's width.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;
class QWidget;

class TControlsHelper {
public:
    // Gives the control a rounded outline; with `encolheTexto` (edits) the text area is
    // also kept `raio` pixels away from every side.
    void ArredondaControle(QWidget* controle, int raio, bool encolheTexto) const;
    // Every pixel becomes grey (0.30 R + 0.59 G + 0.11 B) and is then lightened toward
    // white by min(1, fator): c + min(1, fator) * (255 - c).
    QImage& GeraBitmapDesabilitado(QImage& imagem, double fator) const;
    // The rounded frame around a control, painted by its parent (call from the parent's
    // paintEvent): from one pixel left of and above the control to its right and bottom edge.
    static QRect RetanguloBorda(const QWidget* controle);
    void DesenhaBordaArredondada(QPainter& pintor, const QWidget* controle, const QColor& cor, int raio) const;
    // The same frame in the parent's background colour ($EDEEF2 without a parent).
    void ApagaBordaArredondada(QPainter& pintor, const QWidget* controle, int raio) const;
    // $D7D4D3 for a read-only edit, $FBE3A6 otherwise (as TColor, $00BBGGRR).
    static QColor CorEdit(const QWidget* edit);
    // The image named so among the program's resources (":/<nome>") or the shipped images
    // (share "imgs/<nome>.png" or ".bmp"); with `transparente` the colour of the bottom-left
    // pixel becomes transparent. A null pixmap when there is none.
    QPixmap CarregaBitmap(const QString& nome, bool transparente) const;
};

TControlsHelper& ControlsHelper();


// Column widths after fitting: the free width (client width minus the columns, minus one
// pixel per column with column lines, minus 11 with the row indicator) goes to the column
// at `indice` (it shrinks when negative); an index that is not a column changes nothing.
std::vector<int> AjustaLarguraColunas(int larguraCliente, std::vector<int> larguras, bool linhasColunas, bool indicador,
                                      int indice);
