#pragma once
// The dashboard's monthly series: one aggregate row per (year, period) of the reference date with
// the columns the dashboard's bars plot and the sums its period value is computed from. k is the
// number of periods per year (12 months), n a period number (0 all). Each replaces the query's
// text and opens it. Only month-based kinds (k = 1, 2, 3, 4, 6 or 12) are offered: weeks and
// batches, and a period number outside 0..k, are refused with EvdErro before any SQL runs.
#include <QChar>
#include <QDate>
#include <QString>

class TvdQuery;

// The description of one dashboard chart, filled by the dashboard when it builds the chart.
class TTipoGrafico {
public:
    explicit TTipoGrafico(int tipo = 0) : m_tipo(tipo) {}
    int RetornaTipo() const { return m_tipo; }

    QString titulo;      // the chart title and the value axis' title
    QString categorias;  // the category axis' title
    double meta = 0;     // the farm's goal for the index; -1 for the cause charts
    double media = 0;    // the value of the whole period, from the series' column sums
    int tag = 0;
    QString legenda3;  // the depth axis' title
    quint8 configuracao = 0;
    QChar estilo;  // 'B' bars with goal, 'P' the cause chart

private:
    int m_tipo;
};

class TmrSQLPainel {
public:
    // Count kind: "V" born alive (TotalPartos, TotalVivos), "T" total born (TotalPartos,
    // TotalNascidos), "M", "N", "A" one count each, "D" the four means.
    static void RetornaPainelPartos(TvdQuery& query, const QString& funcionarioParto, const QString& funcionarioCobertura,
                                    const QString& tipo, int k, int n, const QDate& inicio, const QDate& fim);
    // By expected farrowing (covering + the farm's gestation goal); periods without a farrowing dropped.
    static void RetornaPainelTaxaParicao(TvdQuery& query, const QString& funcionarioCobertura, int k, int n, const QDate& inicio,
                                         const QDate& fim);
    static void RetornaPainelPesoNascimento(TvdQuery& query, const QString& funcionarioParto, int k, int n, const QDate& inicio,
                                            const QDate& fim);
    // Final weanings with the partial weanings of their litters.
    static void RetornaPainelDesmamados(TvdQuery& query, const QString& funcionarioParto, int k, int n, const QDate& inicio,
                                        const QDate& fim);
    static void RetornaPainelPesoDesmame(TvdQuery& query, int k, int n, const QDate& inicio, const QDate& fim);
    // PercMorteMater at most 100; NULL without piglets at risk (a weaning without its given or
    // received piglets counts them as none).
    static void RetornaPainelMortalidadeMaternidade(TvdQuery& query, int k, int n, const QDate& inicio, const QDate& fim);
    // The lot phase's entries and exits by movement date, or by the lots' exit date (closed lots).
    static void RetornaPainelDesempenhoFase(TvdQuery& query, int fase, bool lotesFechados, int k, int n, const QDate& inicio,
                                            const QDate& fim);
    static void RetornaPainelMortalidadeFase(TvdQuery& query, const QString& funcionario, int fase, bool lotesFechados, int k, int n,
                                             const QDate& inicio, const QDate& fim);
    static void RetornaPainelConversaoAlimentar(TvdQuery& query, int fase, bool lotesFechados, int k, int n, const QDate& inicio,
                                                const QDate& fim);
};
