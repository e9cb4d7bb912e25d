#pragma once
// Screen helpers the feed-mill windows share: grid masks and row colours, the sliding of a
// group's controls, radio-group set-up and the SQL object for dialect helpers.
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class TvdDBGrid;
class TvdRadioGroup;
class TvdCustomSQL;
class TvdQuery;
class TfvdFormPreview2002;
struct TComponenteImpresso;

// Every visible column over a "VL…" field takes the value mask, over a "QT…" field the
// quantity mask; the others are left alone.
void FormataColunasGrid(TvdDBGrid* grade);
// Row colour hooks (OnCorTexto): inactive rows gray, rows below their minimum stock red.
void DesenhaLinhaInativa(TvdDBGrid* grade, int linha, QColor& cor);
void DesenhaLinhaEstoqueMinimo(TvdDBGrid* grade, int linha, QColor& cor);
// The visible static texts, panels and look-ups directly inside the group move up by
// `distancia` pixels (a look-up lays its buttons out again); other controls stay.
void DeslocaControlesGrupo(QWidget* grupo, int distancia);
// Top, height and columns; caption " &<caption> "; the translated items, the first chosen.
void ConfiguraRadioGroup(TvdRadioGroup* grupo, int topo, int altura, const QStringList& itens, const QString& titulo, int colunas);
// The herd SQL object of the application when one is set, else the feed mill's.
TvdCustomSQL& RetornaSQLFabrica();
// A report field or calculation over a quantity, value or percent column takes its mask, and a
// negative value (rounded to whole units) the given colour; other components are left alone.
void FormataCampoRelatorio(TComponenteImpresso& componente, const QColor& corNegativo);
// Previews a template from the reports folder over the rows the open query holds, in the plain
// report window "ffabRelSimples"; `mostra` replaces the preview window (tests). False when the
// template could not be printed.
bool ImprimeRelatorioSimples(const TvdQuery& consulta, const QString& modelo, QWidget* pai = nullptr,
                             const std::function<void(TfvdFormPreview2002&)>& mostra = {});
