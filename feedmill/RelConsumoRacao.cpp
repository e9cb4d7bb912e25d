/*
 * Prints ration consumption in one of three groupings. The filter's grouping decides both the
 * query, in SelecionaConsumoRacao, and the title and template, in ModeloConsumoRacao, so a new
 * grouping must be added to the two together. ImprimeConsumoRacao ties them: it checks the period,
 * fills the query and passes the rows to the base.
 */
#include "feedmill/RelConsumoRacao.h"

#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "core/util/Validacao.h"
#include "data/herd/mrCustomSQL.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "reportengine/base/RelatorioBase.h"

TModeloConsumoRacao ModeloConsumoRacao(TAgrupamentoConsumoRacao agrupamento) {
    switch (agrupamento) {
        case TAgrupamentoConsumoRacao::Diario: return {QStringLiteral("Listagem de Consumo de Ração"), QStringLiteral("mrfabRacaoConsumo.rtm")};
        case TAgrupamentoConsumoRacao::Agrupado:
            return {QStringLiteral("Consumo de Ração Agrupado"), QStringLiteral("mrfabRacaoConsumoSintetico.rtm")};
        case TAgrupamentoConsumoRacao::Percentual:
            return {QStringLiteral("Consumo de Ração Agrupado"), QStringLiteral("mrfabRacaoConsumoPercentual.rtm")};
    }
    return {};
}

// The two calls take their arguments in different orders: the daily one has the dates before the
// ration, the period one after it. Both grouped reports share the second call and differ in the
// percentage flag.
void SelecionaConsumoRacao(TvdQuery& query, const TFiltroConsumoRacao& f) {
    const QString situacao = f.listaInativas ? QString() : QStringLiteral("A");
    if (f.agrupamento == TAgrupamentoConsumoRacao::Diario)
        mrSQLFirebird.RetornaConsumoRacao(query, {}, f.inicio, f.fim, f.cdRacao, f.cdLote, {}, false, 0, situacao, true);
    else
        mrSQLFirebird.RetornaConsumoRacaoPeriodo(query, f.cdRacao, f.inicio, f.fim, f.cdLote, {}, false,
                                                 f.agrupamento == TAgrupamentoConsumoRacao::Percentual, situacao);
}

bool ImprimeConsumoRacao(TRelatorioBase& base, TvdQuery& query, const TFiltroConsumoRacao& f) {
    // Checked only when both dates are valid, so an open-ended period passes through.
    if (f.inicio.isValid() && f.fim.isValid()) ValidaPeriodo(f.inicio, f.fim);
    SelecionaConsumoRacao(query, f);
    const TModeloConsumoRacao m = ModeloConsumoRacao(f.agrupamento);
    const QString titulo = Traduz(m.titulo), periodo = TRelatorioBase::MontaTextoPeriodo(f.inicio, f.fim);
    base.DescricaoFiltro = periodo;
    return base.ImprimeDataSet(ConjuntoDaConsulta(query), m.modelo, [titulo, periodo](TRelatorio& r) {
        // A label missing from the template is skipped.
        if (TComponenteModelo* c = r.Modelo().Componente(QStringLiteral("Titulo"))) c->texto = titulo;
        if (TComponenteModelo* c = r.Modelo().Componente(QStringLiteral("Periodo"))) c->texto = periodo;
    });
}
