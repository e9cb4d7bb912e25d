#pragma once
// What a phase page of the dashboard shows of its indices: the five indices per page with their
// goal columns, masks and direction, the colour of a value against its goal, the stock captions.
// No window: the pages and the tests read these.
#include <QColor>
#include <QString>
#include <array>

struct TIndicePainel {
    const char* rotulo;  // the value label's name; the goal label is "lbMeta" + the rest
    const char* titulo;  // caption, translated; "" none
    const char* unidade; // appended to the caption, e.g. " (%)"
    int codigoMeta;      // the goal comparison's key (CoresMeta.h)
    bool menorMelhor;
    int casas;           // 2 or 3 decimals
};

// Page 0 reproduction, 1 maternity, 2..5 the lot phases 3..6.
const std::array<TIndicePainel, 5>& IndicesPaginaPainel(int pagina);
// "#,##0.00" or, with 3 decimals, "#,###0.000".
QString MascaraIndicePainel(int casas);
// The one goal rule of the dashboard's indices and charts, on the value and goal as shown (at
// `casas` decimals): for lower-is-better a value strictly below the goal is met, for
// higher-is-better a value below the goal is missed.
bool MetaAtingidaPainel(double valor, double meta, bool menorMelhor, int casas);
// The farm's goal-met or goal-missed colour.
QColor CorMetaPainel(bool atingida);
// The value's colour against the goal of the code, by that rule.
QColor CorIndicePainel(double valor, int codigoMeta, bool menorMelhor, int casas = 2);
// "<n> <text>" for a stock caption (the text translated, in lower case).
QString TextoEstoquePainel(int numero, const QString& texto);
// The farm's plural word for gilts: "Leitoas", or "Marrãs" (flNome1 'M' or translation on).
QString PluralLeitoasPainel();
