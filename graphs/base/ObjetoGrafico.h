#pragma once
// The graph object of the analysis centre: what a graph shows, how it is drawn and, once
// queued for printing, a private copy of its data. TObjetoTela keeps one screen's state.
#include "data/reports/ConvencoesGraficos.h"
#include "ui/graficos/Grafico.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TvdQuery;
class TConjuntoDadosMemoria;

// The goal and average of a graph.
struct TMeta {
    bool TemMeta = false;
    bool TemMedia = false;
    double ValorMeta = 0;
    double ValorMedia = 0;
    QString Formato;  // mask of both in captions
    QColor CorMedia;
    bool MostraLinhaMeta = false;
    bool MostraLinhaMedia = false;
    // The average's mask: an average of whole counts ("#0") is a fraction, shown with two
    // decimals as the tables beside it show their averages (2,5 weanings read "2,50", not "3").
    QString FormatoMedia() const;
};

// One column of the tabular views and printed tables.
struct TCampoTabela {
    QString Titulo;
    QString Campo;
    QString Formato;
    int Largura = 0;                // screen pixels
    quint8 AlinhamentoTitulo = 0;   // 0 left, 1 right, 2 centre
    quint8 Alinhamento = 0;
    QChar TipoTotal;                // 'S' sum, 'C' count, 'M' fixed value, 'N' none
    long double ValorTotal = 0;
    QColor CorTotal;
    QString Grupo;                  // band of a related cross table
    int Imagem = 0;                 // -1: the caption; 0, 1: percent of row, of column
};

class TObjetoGrafico {
public:
    TObjetoGrafico();
    ~TObjetoGrafico();
    TObjetoGrafico(const TObjetoGrafico&) = delete;
    TObjetoGrafico& operator=(const TObjetoGrafico&) = delete;

    bool Agrupado = false;
    int cdBotaoFase = -1;
    int cdItemId = -1;
    int cdGrafico = -1;
    int cdSubGrafico = -1;
    QString Titulo;
    QString Nome;
    QString NomeCompleto;
    TMeta Meta;
    QString FormatoValor;
    QStringList TitulosSeries;
    QStringList CamposSeries;
    QList<TCampoTabela> CamposTabela;
    QString CampoBarraProgresso;
    QColor CorTabela;
    QChar TipoSerie;  // 'B', 'L', 'P', 'T', 'R' (the factory also knows 'H' and 'O')
    bool MostraRotulos = true;
    bool Comparativo = false;
    // The chart series built for this graph, owned here.
    std::vector<std::unique_ptr<TSerieGrafico>> Series;
    QString TituloEixoValor;
    QString TituloEixoCategoria;
    bool Destacado = false;
    bool Redesenho = false;
    QColor CorDestaque = QColor(Qt::white);
    bool PermiteFiltro = true;
    QString DicaFiltro;
    QString ComplementoPeriodo;
    QString CampoCategoria;
    bool PorFaixa = false;
    QString CampoPeriodo;
    QString CampoAno;
    QString CampoData;
    int PeriodosPorAno = 0;
    int PeriodoInicial = 0;
    int PeriodoFinal = 0;
    int NumeroFatias = -1;  // -1: every category its own slice
    bool EscalaAutomatica = false;
    long double LimiteMinimo = 0;
    long double LimiteMaximo = 0;
    int AlturaImpressao = 0;  // millimetres: 88 or 44
    void* SubRelatorio = nullptr;  // set while printing
    int OrdemImpressao = 0;        // -99: removed from the preview
    double DataInicial = 0;
    double DataFinal = 0;
    TFiltros Filtros;
    int LinhaDestacada = -1;
    QByteArray Dados;  // the snapshot of the graph's query (GravaRecordset)

    void AdicionaSerie(const QString& campo);
    void AdicionaSerieTitulo(const QString& titulo, const QString& campo);
    void LimpaSeries();
    void AdicionaCampo(const QString& titulo, const QString& campo, const QString& formato, int largura, quint8 alinhamentoTitulo,
                       quint8 alinhamento, QChar tipoTotal);
    // The column is named after `texto` without accents or any character a column name cannot hold.
    void AdicionaCampoTotal(const QString& titulo, const QString& texto, const QString& formato, int largura, quint8 alinhamentoTitulo,
                            quint8 alinhamento, QChar tipoTotal, long double valorTotal);
    void AdicionaCampoTotalCor(const QString& titulo, const QString& campo, const QString& formato, int largura, quint8 alinhamentoTitulo,
                               quint8 alinhamento, QChar tipoTotal, long double valorTotal, const QColor& cor);
    void AdicionaCampoGrupo(const QString& grupo, const QString& titulo, const QString& campo, const QString& formato, int largura,
                            quint8 alinhamentoTitulo, quint8 alinhamento, QChar tipoTotal, int imagem);
    void LimpaCamposTabela();
    // Takes a series into the graph's list; the graph frees it.
    TSerieGrafico& AdicionaSerieGrafico(std::unique_ptr<TSerieGrafico> serie);
    // The print queue's copy of a freshly created graph: settings, series point by point;
    // not the series titles, value format, drill-down hint and the period fields.
    void Copia(const TObjetoGrafico& origem);
    // Keeps the rows of an open query (columns, types, values) in Dados.
    void GravaRecordset(const TvdQuery& consulta);
    // A new, independent reading of the kept rows (empty without a snapshot).
    std::shared_ptr<TConjuntoDadosMemoria> CarregaRecordset() const;
    // Frees the series and empties the lists.
    void Libera();
};

// One pie-slice count chosen for a grouped graph, with the query text it was chosen for.
struct TFatiasGrafico {
    int cdGrafico = 0;
    int Quantidade = 0;
    QStringList SQL;
};

// The state of one screen of the analysis centre (a phase button and a tree item).
class TObjetoTela {
public:
    int OpcaoAnalise = 0;
    int GraficoPeriodoSelecionado = -1;
    int GraficoAgrupadoSelecionado = -1;
    int PeriodoFiltro = 0;
    int AnoFiltro = 0;
    TFiltros Filtros;
    QList<TFatiasGrafico> Fatias;

    // A filter chosen on a grouped graph exists (the period filter does not count).
    bool TemFiltroCategoria() const;
    void RemoveFiltroPeriodo();
    // The graph is highlighted in the colour of a filter made on it.
    void MarcaDestaque(TObjetoGrafico& grafico) const;
    // -1 when the grouped graph has no stored count (the last match wins).
    int IndiceFatias(int cdGrafico) const;
    void GravaFatias(int cdGrafico, int quantidade, const QStringList& sql);
};
