#pragma once
// The print queue's document, built in code for the report engine: a blank page whose detail
// band holds one sub-report per queued graph ("ppSubReport" 1 to 10, chained one below the
// other), each filled by the graph's kind: bars or lines, table, pie with its legend table,
// related cross table, below a header with the title, period, filters and, in the preview,
// the delete and move commands. Positions are millimetres on the page's printable width.
#include "graphs/base/ObjetoGrafico.h"
#include "reportengine/Relatorio.h"

#include <QString>
#include <memory>
#include <vector>

// What was laid out for one queued graph (the window and the tests read it).
struct TSecaoFila {
    QString subRelatorio;  // "ppSubReport" + (order + 1)
    QChar tipo;
    double alturaCabecalho = 0;  // band 0 of the sub-report
    bool mantemJunto = false;
    double alturaLegenda = 0;    // pies: the legend table's height
    bool legendaJunta = false;   // pies: the legend table kept together
};

// The print actions of the preview commands (the areas' action names).
inline const QString kAcaoExcluirGrafico = QStringLiteral("ppImgReportExcluirDrawCommandClick");
inline const QString kAcaoMoverAbaixo = QStringLiteral("ppImgReportMoverAbaixoDrawCommandClick");
inline const QString kAcaoMoverAcima = QStringLiteral("ppImgReportMoverAcimaDrawCommandClick");

// The legend table's height of a pie of `linhas` rows: (rows + 2) × 3.969 + 0.53, at most 257,
// at least 50 for the small or adjusted size.
double AlturaLegendaPizza(int linhas, bool tamanhoNormal);
// The header's title: the first line break becomes " - ".
QString TituloImpressao(const QString& titulo);
// "Período: start - end" with " (complement)" when there is one.
QString TextoPeriodoImpressao(const TObjetoGrafico& g);
// The translated "FILTRO", ": " and the filters joined by "  >  " ("" without filters).
QString TextoFiltroImpressao(const TObjetoGrafico& g);

// The report of the queue in its order (each graph's OrdemImpressao and SubRelatorio are set).
// `largura` is the printable width (paper width less both margins) the sections are laid on;
// `secoes` receives what each one got.
std::shared_ptr<TRelatorio> MontaRelatorioFila(const std::vector<TObjetoGrafico*>& fila, std::vector<TSecaoFila>* secoes = nullptr);

// A preview command on graph `indice` of the queue (its position in `fila`): the orders change
// as the preview shows them (a deleted graph gets -99) and the chain of sub-reports of the
// report follows; false when nothing changed (moving the last down, the first up).
bool AplicaComandoFila(TRelatorio& relatorio, const std::vector<TObjetoGrafico*>& fila, const QString& acao, int indice);

// The queue after printing: the graphs still shown, in their order (the others are left out).
std::vector<TObjetoGrafico*> OrdemFinalFila(const std::vector<TObjetoGrafico*>& fila);
