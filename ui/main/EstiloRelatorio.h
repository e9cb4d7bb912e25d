#pragma once
// The report colour and the title and subtitle fonts every report starts from,
// read from the first row of evdPersonalizaRel at start.
#include <QColor>
#include <QFont>

class TvdConnection;

struct TEstiloRelatorio {
    QColor cor = QColor(255, 255, 255);
    QFont titulo;
    QFont subtitulo;
    QColor corTitulo = QColor(0, 0, 0);
    QColor corSubtitulo = QColor(0, 0, 0);
    TEstiloRelatorio();
};

// The defaults when the table is empty or any part cannot be read.
TEstiloRelatorio EstiloRelatorioPadrao();
TEstiloRelatorio LeEstiloRelatorio(TvdConnection& conexao);
// The style loaded by the main window, read by the report code.
TEstiloRelatorio& EstiloRelatorio();
// Gives the style to the report engine's standard layout, which every printed, previewed and
// exported report goes through: the title and period fonts and the colour of the header and
// summary shapes. The main window calls it once loaded, the personalisation frame on each choice.
void AplicaEstiloRelatorio(const TEstiloRelatorio& e);
// A chosen font and colour as a template's font.
struct TFonteModelo;
TFonteModelo FonteModeloRelatorio(const QFont& fonte, const QColor& cor);

// "$00BBGGRR", a decimal colour number or a colour name ("clWhite").
bool TextoParaCor(const QString& texto, QColor& cor);
// "name;size;colour;style" with style bits 1 bold, 2 italic, 4 underline, 8 strike-out.
bool TextoParaFonte(const QString& texto, QFont& fonte, QColor& cor);
// The inverse forms, as the personalisation frame stores them: a colour name ("clWhite") for the
// sixteen standard colours, else "$00BBGGRR"; a font as "name;size;colour;style".
QString CorParaTexto(const QColor& cor);
QString FonteParaTexto(const QFont& fonte, const QColor& cor);
// Every row of evdPersonalizaRel receives the style's colour and fonts.
void GravaEstiloRelatorio(TvdConnection& conexao, const TEstiloRelatorio& e);

// The margins (mm) of the printed collection worksheets, kept in memory by the main window.
struct TMargensFormulario {
    double topo = 6.5, base = 6.5, esquerda = 6.5, direita = 6.5;
};
// From the first row of evdPersonalizaRel; 6.5 each when it cannot be read.
TMargensFormulario LeMargensFormulario(TvdConnection& conexao);
TMargensFormulario& MargensFormulario();
// Every row of evdPersonalizaRel receives the margins, and so does the copy in memory.
void GravaMargensFormulario(TvdConnection& conexao, const TMargensFormulario& m);
