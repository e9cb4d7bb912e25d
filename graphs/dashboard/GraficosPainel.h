#pragma once
// The dashboard's phase charts without a window: the description of each chart kind, the twelve
// complete months they show, the series and mean a kind's query gives, the option dialogs'
// radio mapping, the hint text and the kinds chosen per farm, user and phase (emrPainelGrafico).
#include "data/reports/mrSQLPainel.h"

#include <QChar>
#include <QColor>
#include <QDate>
#include <QString>
#include <utility>

class TvdConnection;
class TSerieGrafico;

// One chart kind as the dashboard draws it: the chart's description with the unit, decimals,
// goal side and bar colour the dashboard adds.
struct TGraficoPainel : TTipoGrafico {
    explicit TGraficoPainel(int tipo = 0) : TTipoGrafico(tipo) {
        meta = -1;  // no goal
        estilo = QLatin1Char('B');
    }
    QString unidade;  // untranslated, as titulo and categorias
    int casas = 2;
    bool maiorMelhor = true;
    QColor cor;  // the bars' colour
};

// The description of a kind with the farm's goal; false for a kind outside the table.
bool DescricaoGraficoPainel(int tipo, TGraficoPainel& d);
// The twelve complete months before the month of `hoje`.
std::pair<QDate, QDate> JanelaGraficoPainel(const QDate& hoje);
// "#0", "#,##0.00" or "#,###0.000" for 0, 2 and 3 decimals.
QString MascaraGraficoPainel(int casas);
// Runs the kind's query and fills the series (cleared first) and the mean. The monthly kinds
// read the window of `hoje`; the deaths by cause the dashboard period.
void PreencheGraficoPainel(TvdConnection& conexao, TGraficoPainel& d, TSerieGrafico& serie, const QDate& hoje, const QDate& inicioPainel,
                           const QDate& fimPainel, bool lotesFechados);
// The mean's colour against the goal, by the indices' rule (MetaAtingidaPainel).
QColor CorMediaGraficoPainel(const TGraficoPainel& d);
// The value axis' maximum: the goal × 1.05 when the goal passes the automatic maximum.
double MaximoEixoGraficoPainel(double maximoAutomatico, double meta);
// categories ": " label CR LF title ": " value unit.
QString DicaGraficoPainel(const TGraficoPainel& d, const QString& rotulo, double valor);

// The kinds a phase starts with (cdGrafico1, cdGrafico2).
std::pair<int, int> GraficosPadraoPainel(int fase);
// The option dialog's radio index of a kind, and the kind of an index.
int IndiceRadioGraficoPainel(int fase, int tipo);
int TipoDoIndiceRadioPainel(int fase, int indice);
// The farm's and user's kinds of the phase; a missing row is created with the defaults.
std::pair<int, int> CarregaGraficoFasePainel(TvdConnection& conexao, const QString& empresa, const QString& usuario, int fase);
void GravaGraficoFasePainel(TvdConnection& conexao, const QString& empresa, const QString& usuario, int fase, int tipo);
