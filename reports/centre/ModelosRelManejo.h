#pragma once
// What the report centre's templates may ask of the window: the callbacks it registers on
// them and, per template file, the data sets its launcher opens. Each launcher adds its
// templates here; the callback registry of the window adds its names.
#include <QList>
#include <QString>
#include <QStringList>

struct TModeloRelatorio;
struct TComponenteModelo;

struct TModeloRelManejo {
    QString arquivo;     // in share/reports, e.g. "mrFichaMatrizUnico.rtm"
    QStringList dados;   // data sets the launcher binds ("ppGeral" always)
};
const QList<TModeloRelManejo>& ModelosRelManejo();

// Callback names the window registers on every template it prints, the base's included.
QStringList EventosRegistradosRelManejo();

// Every callback name (print, text, band) and data-set name the template uses.
QStringList EventosDoModelo(TModeloRelatorio& m);
QStringList DadosDoModelo(TModeloRelatorio& m);
// The faults of a template against what the window registers and opens: one line per
// callback not registered and per data set not opened (empty when it keeps the contract).
QStringList FaltasContratoModelo(TModeloRelatorio& m, const QStringList& eventos, const QStringList& dados);

struct TContextoRelManejo;
// What the window changes in a loaded template before it prints: the estimated finishing
// weight hidden on farms without finishing ('D', 'H', 'U'), the global sales' title and
// period, the sow card's break per sow, the boar card's title at the top.
void AntesDeImprimirRelManejo(TModeloRelatorio& m, const TContextoRelManejo& x);
// The sow card: the standard header in the group header "ppGroupHeaderMatriz" (every card
// carries its own) and, one card a sheet, the group "ppGroupMatriz" on a new page.
void ConfiguraQuebraFichaMatriz(TModeloRelatorio& m, bool umaPorFolha);
// A sow card's sub-report over rows of many sows (vaccinations, piglet deaths, additional
// information, vaccination forecast) narrowed to the sow printed: linked by her code
// cdMatriz, as the engine links a sub-report's rows. A link the template has is kept.
void FiltraMatriz(TComponenteModelo& subRelatorio);
// What the window takes out of the printed template when the print ends: the sow card's
// per-sow header (logo, farm, program, date and time), so no print after it finds one.
void FinalizaRelatorioRelManejo(TModeloRelatorio& m, int item);
