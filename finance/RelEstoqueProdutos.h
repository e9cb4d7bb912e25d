#pragma once
// What the pharmacy and material-store reports do alike once their template is loaded: title and
// period, totals in red when negative, the average unit value of the sums (empty for a zero
// quantity), the purchase report without its cost columns, the title and entity column of the
// callbacks, the movement decimals per row, adjustments out in red within parentheses, dates in
// the farm's calendar.
#include <QColor>
#include <QString>
#include <functional>

class TRelatorio;

struct TAjusteRelEstoqueProdutos {
    QString titulo;          // untranslated
    QString periodo;         // the period text
    bool ocultaCustos = false;  // the purchase report prints without its cost columns
    QString tituloCallback;  // translated; empty keeps the component's text
    QString colunaEntidade;  // translated; empty keeps the component's text
    // The adjustment listing's quantity handler, and whether its text comes with a sign to drop.
    QString eventoQuantidadeAcerto;
    bool quantidadeComSinal = false;
    // The colour for the print's destination (black in black and white).
    std::function<QColor(const QColor&)> cor = [](const QColor& c) { return c; };
};

// "#,0." followed by the decimals ("#,0" for none).
QString FormatoCasasRelAlmoxarifado(int casas);
// An adjustment quantity: out ('0') within parentheses.
QString TextoQuantidadeAcerto(const QString& texto, const QString& tipo, bool& saida);
// The average unit value of the sums; empty for a zero quantity (nothing to divide by).
QString TextoValorUnitarioMedio(double total, double quantidade);

void AntesDeImprimirRelEstoqueProdutos(TRelatorio& r, const TAjusteRelEstoqueProdutos& a);
