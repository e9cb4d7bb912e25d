#pragma once
// The farm's ration consumption report (deliveries of ration to the phases and lots): daily,
// grouped by ration, or grouped with each ration's share, on "mrfabRacaoConsumo.rtm",
// "mrfabRacaoConsumoSintetico.rtm" and "mrfabRacaoConsumoPercentual.rtm". The farm's report
// screen of the mill calls it for its item Consumo › Ração.
#include <QDate>
#include <QString>

class TvdQuery;
class TRelatorioBase;

enum class TAgrupamentoConsumoRacao { Diario = 0, Agrupado = 1, Percentual = 2 };

struct TFiltroConsumoRacao {
    QDate inicio, fim;
    QString cdRacao;  // empty: every ration
    QString cdLote;   // empty: every lot
    bool listaInativas = false;
    TAgrupamentoConsumoRacao agrupamento = TAgrupamentoConsumoRacao::Diario;
};

struct TModeloConsumoRacao {
    QString titulo;
    QString modelo;
};
TModeloConsumoRacao ModeloConsumoRacao(TAgrupamentoConsumoRacao agrupamento);

// The lots the report's lot filter offers: growing phases 3 to 6 and finished ('F').
inline const QString kFasesLoteConsumo = QStringLiteral("'3','4','5','6','F'");

// Fills the query with the consumption of the filter (no check).
void SelecionaConsumoRacao(TvdQuery& query, const TFiltroConsumoRacao& filtro);
// The report: a period whose end comes before its start is refused with the period message
// (silent abort after it); otherwise the rows are printed through the base (its empty-data
// message when there are none). Answers whether something printed.
bool ImprimeConsumoRacao(TRelatorioBase& base, TvdQuery& query, const TFiltroConsumoRacao& filtro);
