#pragma once
// The header and footer every printed report carries: the customer's logo, the farm, the
// program and the date at the top; a rule, the maker's logo and "Página N de M" at the
// bottom. Templates are designed without them; these routines add them to a template
// before it prints. Measures are millimetres.
#include "reportengine/Modelo.h"

struct TConfigLayoutPadrao {
    // Set by the main window at start.
    QString nomePrograma = QStringLiteral("falta definir o nome");
    QString release;  // empty: the program label shows the name alone
    // The farm's report appearance (title and period fonts, colour of shapes).
    TFonteModelo fonteTitulo{QStringLiteral("Arial"), 12, true, false, false, Qt::black};
    TFonteModelo fontePeriodo{QStringLiteral("Arial"), 9, false, false, false, Qt::black};
    QColor corFormas = QColor(0xD2, 0xD2, 0xD2);
};
TConfigLayoutPadrao& ConfigLayoutPadrao();

// The header logo ("imgs/imgLogoRelatorio.bmp") and the footer logo: the data folder's
// copy (the customer may replace it) first, then the shipped one; empty when neither exists.
QString ArquivoLogoRelatorio();
QString ArquivoLogoRodape();

struct TOpcoesLayout {
    bool logo = true;
    bool rotulos = true;
    QString sufixo;
    bool corFormas = true;
    bool fontesTitulo = true;
    bool rodape = true;
};

void FormataRelatorio(TModeloRelatorio& m, const TOpcoesLayout& opcoes);
void FormataRelatorioPadrao(TModeloRelatorio& m);
// The logo and the three labels in a given band (right edge 5 mm in from the margin in landscape).
void FormataCabecalhoRelatorio(TModeloRelatorio& m, TBandaModelo& banda);
// Shapes of tag 0 lower than 15 mm take the configured colour, sub-reports included.
void AplicaCorFormas(TModeloRelatorio& m);
// Everything bound to the data set "nome" is bound to "novo" instead.
void TrocaPipelineRelatorio(TModeloRelatorio& m, const QString& nome, const QString& novo);

// Width of a one-line text in a font, millimetres.
double LarguraTexto(const QString& texto, const TFonteModelo& fonte);
// Height of one line of text in a font (ascent and descent), millimetres.
double AlturaTexto(const TFonteModelo& fonte);
