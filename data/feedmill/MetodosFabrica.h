#pragma once
// The small rules every feed-mill window shares: number masks from the configured decimals,
// product kind and cost method names, unit/total value conversion, numeric texts, report
// text masks and colours, and the grid row colours. None keeps state between calls.
#include <QColor>
#include <QString>
#include <QVariant>

class TvdQuery;

// "#," + n "#" + "0." + n "0", then the same in parentheses for negatives:
// 0 gives "#,0.;(#,0.)", 3 gives "#,###0.000;(#,###0.000)".
QString MontaMascara(int decimais);
// The masks of the configured quantity and value decimals.
QString MascaraQuantidadeFabrica();
QString MascaraValorFabrica();

// 0 "Ingrediente", 1 "Nucleo", 2 "Racao", else empty: the suffix of the kind's tables and columns.
QString RetornaNomeTipoProduto(int tipo);
// 0 "(Média ponderada)", 1 "(Última compra)"; any other index leaves `texto` as it was.
void RetornaDescricaoMetodoCusto(int metodo, const QString& meses, QString& texto);

// With values typed per unit ("U") the total follows unit × quantity, otherwise the unit
// follows total / quantity; rounded to 5 decimals. A quantity of 0 gives a unit value of 0.
void CalculaValorUnitarioTotal(double& total, double& unitario, double quantidade);
// Only digits and "()+,-." and convertible; an empty text is numeric.
bool ValidaTextoNumerico(const QString& texto);

// The mask of a report text bound to the field: quantities ("QT…", QUANTIDADE, DIFERENCA,
// CONTAGEM), values ("VL…", VALORTOTAL, CUSTO, CUSTOTOTAL), percents ("PERC…", 2 decimals);
// empty for any other field (then nothing is formatted or coloured).
QString MascaraCampoRelatorio(const QString& campo);
// The text colour of that report text for its value: black for percents and for values that
// round (half to even) to 0 or more, else `corNegativo`. An empty value counts as 0.
QColor CorCampoRelatorio(const QString& campo, const QVariant& valor, const QColor& corNegativo);

// The light red of rows below their minimum stock.
QColor CorEstoqueMinimo();
// Grid row rules over a result row (0-based): an inactive row ("flSituacao" = "I") turns
// gray; a row whose "total" is below its "qtEstoqueMinimo" turns red. Rows without those
// columns keep `cor`.
void CorLinhaInativa(const TvdQuery& dados, int linha, QColor& cor);
void CorLinhaEstoqueMinimo(const TvdQuery& dados, int linha, QColor& cor);

// Returns at once: keys come from the generators, so forms need not wait after a save.
void AguardaTempoAleatorio();
