#include "graphs/base/ConfiguraGrafico.h"

#include "graphs/base/GraficoPeriodo.h"
#include "reportengine/base/ConfigRelGraf.h"
#include "ui/graficos/Grafico.h"
#include "ui/reports/fvdFormConfigRelGraf2002.h"

void ConfiguraChart(TGrafico& chart, const TObjetoGrafico& g, const QString& destino) {
    const bool tela = destino == kDestinoTela;
    QList<TLinhaHorizontal> linhas;
    if (!g.Agrupado) {
        if (g.Meta.TemMeta && g.Meta.MostraLinhaMeta && g.Meta.ValorMeta > 0) linhas.append({g.Meta.ValorMeta, Qt::black, 1});
        if (g.Meta.TemMedia && g.Meta.MostraLinhaMedia && g.Meta.ValorMedia > 0) linhas.append({g.Meta.ValorMedia, g.Meta.CorMedia, 1});
    }
    chart.SetLinhasHorizontais(linhas);
    if (g.Agrupado) {
        chart.SetAjusteEixoValor({});
    } else {
        // the value axis keeps the goal in sight and takes the fixed scale, on screen and in print
        chart.SetAjusteEixoValor([meta = g.Meta, automatica = g.EscalaAutomatica, minimo = double(g.LimiteMinimo),
                                  maximo = double(g.LimiteMaximo)](const TEixoValor& eixo) {
            return AjustaEixoPeriodo(eixo, meta, automatica, minimo, maximo);
        });
    }
    chart.SetDicasAtivas(tela);
    chart.SetFormatoEixoValor(QStringLiteral("#"));
    chart.SetEixoValor(TEixoValor{});
    const bool legenda = !g.Agrupado || g.CamposSeries.size() > 1;
    chart.SetLegendaVisivel(legenda);
    chart.SetMargens(QMargins(1, legenda ? 1 : 4, 1, 1));
    chart.SetTitulosEixos(g.TituloEixoValor, g.TituloEixoCategoria);
    chart.SetMostraTitulosEixos(!tela);
    chart.SetComparativo(g.Comparativo);
    if (!g.Redesenho) chart.RemoveSeries();
}

std::unique_ptr<TSerieGrafico> CriaSerie(const TObjetoGrafico& g) {
    auto s = NovaSerieGrafico(g.TipoSerie.isNull() ? QChar(u'?') : g.TipoSerie);
    if (s->Tipo() == u'L') s->larguraLinha = 2;
    s->tamanhoFonteMarcas = 7;
    s->formatoValor = g.FormatoValor;
    s->marcasVisiveis = g.MostraRotulos;
    return s;
}

bool EditaConfiguracaoGrafico(TvdConnection& conexao, TConfigRelGraf& config, QWidget* dono,
                              const std::function<int(TfvdFormConfigRelGraf2009&)>& executa) {
    TfvdFormConfigRelGraf2009 dialogo(conexao, dono);
    dialogo.SetCoresSeries(config.coresPersonalizadas);
    dialogo.SetImprimeRascunho(config.imprimeRascunho);
    dialogo.SetCdPaletaCor(config.paletaCor);
    const int resultado = executa ? executa(dialogo) : dialogo.exec();
    if (resultado != QDialog::Accepted) return false;
    config.paletaCor = dialogo.CdPaletaCor();
    config.esquemaCor = dialogo.EsquemaCor();
    config.imprimeRascunho = dialogo.ImprimeRascunho();
    if (config.paletaCor == 7) config.coresPersonalizadas = dialogo.CoresSeries();
    EscolhePaleta(config);
    return true;
}
