#pragma once
// What the analysis window remembers between openings: the period of the screen, and per
// phase and tree item the period graph's view, the grouped graph's view and sub-graph,
// and the fixed scale per analysis option. Each reader inserts its default row when the
// key is missing. Also the period types of the period buttons and the "Seq."/"Comp." rule,
// all without a window.
#include <QChar>
#include <QDate>
#include <QString>

class TvdConnection;
class TObjetoGrafico;

struct TConfigPeriodo {
    QChar tipoSerie = QLatin1Char('B');
    bool mostraLinhaMeta = true;
    bool mostraLinhaMedia = true;
    bool mostraRotulos = true;
    bool comparativo = true;  // flAgrupado: "Comp." selected
};

struct TConfigAgrupado {
    int cdSubGrafico = 1;
    QChar tipoSerie = QLatin1Char('T');
    bool porFaixa = true;
};

struct TConfigEscala {
    bool automatica = true;
    double limiteMinimo = 0;
    double limiteMaximo = 0;
};

// The key of one screen: phase button tag and tree item id.
struct TChaveTela {
    int cdBotaoFase = 0;
    int cdItemId = 0;
};

TConfigPeriodo CarregaConfigPeriodo(TvdConnection& conexao, const TChaveTela& tela);
void GravaConfigPeriodo(TvdConnection& conexao, const TChaveTela& tela, const TConfigPeriodo& config);

// The row of the grouped button whose sub-graph was chosen last (flSelecionado 'S').
TConfigAgrupado CarregaConfigAgrupado(TvdConnection& conexao, const TChaveTela& tela, int cdGrafico);
void GravaConfigAgrupado(TvdConnection& conexao, const TChaveTela& tela, int cdGrafico, int cdSubGrafico, QChar tipoSerie,
                         bool porFaixa);
// Only that sub-graph's row of the grouped button stays selected (inserted with 'T' when missing).
void SelecionaSubGrafico(TvdConnection& conexao, const TChaveTela& tela, int cdGrafico, int cdSubGrafico);

TConfigEscala CarregaConfigEscala(TvdConnection& conexao, const TChaveTela& tela, int cdCampoAnalise);
void GravaConfigEscala(TvdConnection& conexao, const TChaveTela& tela, int cdCampoAnalise, const TConfigEscala& config);
// The hint of the fixed-scale box: both limits "#,#0.0" joined by " - ".
QString DicaEscalaFixa(double minimo, double maximo);

// False (dates untouched) when the table holds no row.
bool LePeriodoPadrao(TvdConnection& conexao, QDate& inicial, QDate& final);
void GravaPeriodoPadrao(TvdConnection& conexao, const QDate& inicial, const QDate& final);
// Both dates in the farm's calendar mode, short form, joined by " a ".
QString TextoPeriodoGrafico(const QDate& inicial, const QDate& final);

// The period types of the period buttons' tags.
namespace TipoPeriodo {
enum : int { Mes = 1, Trimestre = 2, Semestre = 3, Ano = 4, Semana = 5, Banda = 6 };
}
struct TPeriodosGrafico {
    int PeriodosPorAno = 0;
    int PeriodoInicial = 0;
    int PeriodoFinal = 0;
    QString CampoPeriodo;
};
// False for an unknown tag, or for the batch type when the batch length ("0", blank, not a
// number) gives no batches: the caller then has no period type.
bool PeriodosDoTipo(int tag, const QDate& inicial, const QDate& final, const QString& diasBanda, TPeriodosGrafico& periodos);
// Sets the graph's period fields (and CampoAno "Ano"); false as above, leaving them untouched.
bool DefinePeriodosGrafico(TObjetoGrafico& grafico, int tag, const QDate& inicial, const QDate& final, const QString& diasBanda);

// "Seq." and "Comp." are offered only for a chart (not a table) of one value field whose
// period crosses a calendar year.
bool MostraSequenciaComparativo(QChar tipoSeriePeriodo, const QDate& inicial, const QDate& final, int camposSeries);
// Whether the period graph draws its years side by side.
bool EhComparativo(const TObjetoGrafico& grafico, const QDate& inicial, const QDate& final, bool comparativoJanela);
