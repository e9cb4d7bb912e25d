#pragma once
// The farm's print settings of reports and graphs (table evdConfigRelGraf, one row per farm;
// farm 0 holds the installation-wide row) and the fixed series palettes.
#include "core/util/Cores.h"

#include <QColor>
#include <QList>
#include <QString>

class TvdConnection;

// 0 colour, 1 black and white, 2 black and white only when not on screen; stored "C", "P", "I".
enum class TEsquemaCor { ecColorido = 0, ecPretoBranco = 1, ecPBnaImpressao = 2 };

struct TConfigRelGraf {
    TEsquemaCor esquemaCor = TEsquemaCor::ecColorido;
    bool imprimeRascunho = false;
    int paletaCor = 0;
    QList<QColor> coresPersonalizadas;  // six
    QList<QColor> coresSerie;           // six, in use
    int graficoLeft = 0, graficoTop = 0, graficoWidth = 0, graficoHeight = 0;
};

// Palettes 0 to 6 (six colours each); empty for any other index.
QList<QColor> PaletaCores(int indice);
// The palette's captions as the graph settings offer them (0 to 7).
QStringList NomesPaletas();
// 0..6 copies that palette into coresSerie, 7 the farm's own colours; others leave it.
void EscolhePaleta(TConfigRelGraf& c);

QChar LetraEsquemaCor(TEsquemaCor e);
TEsquemaCor EsquemaCorDaLetra(const QString& letra);  // anything unknown: colour

// TColor texts as stored: "$" + 8 upper-case hex digits of $00BBGGRR.
QString TextoCorSerie(const QColor& c);
// A stored colour ("$00BBGGRR" or a number); invalid when negative or unreadable.
QColor CorSerieDoTexto(const QString& texto);

// The farm's row, else farm 0's, else the defaults; colours fall back to palette 0.
TConfigRelGraf CarregaConfigRelGraf(TvdConnection& conexao, int empresa);

// What the report settings dialog saves: the farm's row updated (series colours 1-3 only
// for the colour scheme), or a new row with all eleven columns. In the caller's transaction.
void GravaConfigRelatorio(TvdConnection& conexao, int empresa, const TConfigRelGraf& c);
// What the graph settings dialog saves: only an existing farm row is updated. True when one was.
bool GravaConfigGrafico(TvdConnection& conexao, int empresa, const TConfigRelGraf& c);
// The graph dialog's scheme follows the palette: grey scale is black and white.
TEsquemaCor EsquemaDaPaleta(int indice);
