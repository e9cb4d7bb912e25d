#include "graphs/base/GraficoAgrupado.h"

#include "core/text/Traduz.h"
#include "core/util/Cores.h"
#include "core/util/MascaraNumero.h"
#include "data/herd/mrCustomSQL.h"

#include <algorithm>

using ConvencoesGraficos::ChaveFiltroAno;

QList<TFatiaPizza> FatiasPizza(const QList<TLinhaPizza>& linhas, int numeroFatias, bool destacado, const QColor& corDestaque,
                               const TCoresGrafico& cores) {
    QList<TFatiaPizza> r;
    const bool umaCor = destacado && corDestaque != QColor(Qt::white);
    double soma = 0;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const TLinhaPizza& l = linhas.at(i);
        if (umaCor)
            r.append({l.rotulo, l.valor, corDestaque});
        else if (numeroFatias == -1 || i < numeroFatias)
            r.append({l.rotulo, l.valor, cores.CorFatia(int(i))});
        else
            soma += l.valor;
    }
    if (soma > 0) r.append({Traduz(QStringLiteral("CATEGORIAS AGRUPADAS")), soma, cores.CorFatia(numeroFatias)});
    return r;
}

int NumeroFatiasPizza(TObjetoTela& tela, int cdGrafico, int numeroFatias, int linhas, const QStringList& sql) {
    int i = tela.IndiceFatias(cdGrafico);
    if (numeroFatias == -1) {
        if (i >= 0) {
            numeroFatias = tela.Fatias.at(i).Quantidade;
        } else {
            numeroFatias = linhas;
            tela.GravaFatias(cdGrafico, linhas, sql);
            i = tela.IndiceFatias(cdGrafico);
        }
    }
    TFatiasGrafico& f = tela.Fatias[i];
    if (f.SQL != sql) {
        // another period or filter: every category its own slice again
        numeroFatias = linhas;
        f.Quantidade = linhas;
        f.SQL = sql;
    } else {
        f.Quantidade = numeroFatias;
    }
    return numeroFatias;
}

QColor CorCategoria(const QString& texto, const TSerieGrafico& serie, int numeroFatias) {
    for (int k = 0; k < serie.Quantidade(); ++k)
        if (serie.Ponto(k).rotulo.compare(texto, Qt::CaseInsensitive) == 0) return serie.CorPonto(k);
    if (numeroFatias != -1 && numeroFatias < serie.Quantidade()) return serie.CorPonto(numeroFatias);
    return QColor(Qt::black);
}

void MontaTabelaCruzada(TObjetoGrafico& g, const QString& titulo, const QString& variavel, int larguraPrimeira,
                        const QStringList& titulosColunas, bool soQuantidade, const TPercentuaisCruzados& p) {
    const int largura = p.ambos ? 46 : 65;
    const bool linha = p.ambos || p.linha;
    const bool coluna = p.ambos || p.coluna;
    // percentages with the two decimals of the other tables' percentages (not the query's 66,667)
    const QString perc = QStringLiteral("#,##0.00");
    g.LimpaCamposTabela();
    g.AdicionaCampoGrupo(QStringLiteral(" x  ") + Traduz(variavel), titulo, QStringLiteral("nmVariavel"), {}, larguraPrimeira, 0, 0, u'N', -1);
    for (qsizetype k = 0; k < titulosColunas.size(); ++k) {
        const QString banda = titulosColunas.at(k);
        const QString n = QString::number(k);
        if (soQuantidade) {
            g.AdicionaCampoGrupo(banda, {}, QStringLiteral("quantidade") + n, QStringLiteral("#0"), 65, 2, 1, u'N', -1);
            continue;
        }
        if (linha) g.AdicionaCampoGrupo(banda, {}, QStringLiteral("PercLinha") + n, perc, largura, 2, 1, u'N', 0);
        if (coluna) g.AdicionaCampoGrupo(banda, {}, QStringLiteral("PercColuna") + n, perc, largura, 2, 1, u'N', 1);
    }
    const QString total = Traduz(QStringLiteral("Total"));
    if (soQuantidade) {
        g.AdicionaCampoGrupo(total, {}, QStringLiteral("TotalLinha"), QStringLiteral("#0"), 65, 2, 1, u'S', -1);
    } else {
        if (linha) g.AdicionaCampoGrupo(total, {}, QStringLiteral("PercTotalLinha"), perc, largura, 2, 1, u'S', 0);
        if (coluna) g.AdicionaCampoGrupo(total, {}, QStringLiteral("PercTotalColuna"), perc, largura, 2, 1, u'S', 1);
    }
    g.CampoCategoria = QStringLiteral("nmVariavel");
}

QList<TBandaTabela> BandasTabela(const QList<TCampoTabela>& campos) {
    QList<TBandaTabela> r;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const TCampoTabela& c = campos.at(i);
        if (i == 0 || c.Grupo != campos.at(i - 1).Grupo)
            r.append({c.Grupo, int(i), 0, 0, quint8(i == 0 ? 0 : c.AlinhamentoTitulo)});
        ++r.last().colunas;
        r.last().largura += c.Largura;
    }
    return r;
}

QString DicaPontoAgrupado(const TObjetoGrafico& g, const TSerieGrafico& serie, int indice) {
    if (indice < 0 || indice >= serie.Quantidade()) return {};
    const TPontoGrafico& ponto = serie.Ponto(indice);
    QString r = g.TituloEixoCategoria + QStringLiteral(": ") + ponto.rotulo + u'\n' + g.TituloEixoValor + QStringLiteral(": ") +
                FormataMascara(ponto.valor, g.FormatoValor);
    if (g.PermiteFiltro)
        r += QStringLiteral("\n\n") + (g.DicaFiltro.isEmpty() ? Traduz(QStringLiteral("Clique duas vezes para filtrar")) : g.DicaFiltro);
    return r;
}

QString RetornaCampoPeriodo(const QString& campoData, int periodosPorAno, int ano) {
    return mrSQLFirebird.GetSQLAnoCampo(campoData, QStringLiteral("AD"), periodosPorAno) + QStringLiteral(" = ") + QString::number(ano);
}

QString DescricaoFiltroPeriodo(const QString& nome, int periodosPorAno, int periodo, int ano) {
    return nome + QStringLiteral(" = ") +
           (periodosPorAno == 1 ? QString::number(ano) : QString::number(periodo) + u'/' + QString::number(ano));
}

bool AplicaFiltroPeriodo(TObjetoTela& tela, const TObjetoGrafico& g, int periodo, int ano) {
    qsizetype i = -1;
    if (tela.PeriodoFiltro != 0)
        for (qsizetype k = 0; k < tela.Filtros.size() && i < 0; ++k)
            if (tela.Filtros.at(k).chave == ChaveFiltroAno) i = k;
    if (i < 0) {
        if (tela.Filtros.size() >= 2) return false;
        tela.Filtros.append(TFiltro{ChaveFiltroAno, {}, {}, -1, QColor(Qt::white)});
        i = tela.Filtros.size() - 1;
    }
    tela.PeriodoFiltro = periodo;
    tela.AnoFiltro = ano;
    TFiltro& f = tela.Filtros[i];
    f.legenda = DescricaoFiltroPeriodo(g.Nome, g.PeriodosPorAno, periodo, ano);
    f.condicao = RetornaCampoPeriodo(g.CampoData, g.PeriodosPorAno, ano);
    return true;
}

bool AdicionaFiltroCategoria(TObjetoTela& tela, int cdGrafico, const QString& nome, const QString& descricao) {
    if (tela.Filtros.size() >= 2) return false;
    tela.Filtros.append(TFiltro{cdGrafico, nome + QStringLiteral(" = ") + descricao, {}, -1, QColor(Qt::white)});
    return true;
}

void VoltaFiltro(TObjetoTela& tela) {
    if (tela.Filtros.isEmpty()) return;
    if (tela.Filtros.last().chave == ChaveFiltroAno) tela.PeriodoFiltro = 0;
    tela.Filtros.removeLast();
}

void LimpaFiltros(TObjetoTela& tela) {
    tela.Filtros.clear();
    tela.PeriodoFiltro = 0;
}

QColor CorFiltroAtual() { return CorTColor(11236163); }
QColor CorFiltroAnterior() { return CorTColor(7368816); }

TPainelFiltro PainelFiltro(const TFiltros& filtros, int xNenhum, int largura1, int larguraSeparador, int largura2, int larguraLimpa) {
    TPainelFiltro r;
    const qsizetype n = filtros.size();
    r.texto1 = n > 0 ? filtros.at(0).legenda : QString();
    r.texto2 = n > 1 ? filtros.at(1).legenda : QString();
    r.cor1 = n == 1 ? CorFiltroAtual() : CorFiltroAnterior();
    r.cor2 = CorFiltroAtual();
    r.nenhum = n == 0;
    r.campo1 = r.limpa = n >= 1;
    r.separador = r.campo2 = r.volta = n >= 2;
    r.xCampo1 = xNenhum;
    r.xSeparador = r.xCampo1 + largura1;
    r.xCampo2 = r.xSeparador + larguraSeparador;
    const int fim = n >= 2 ? r.xCampo2 + largura2 : r.xCampo1 + largura1;
    r.xLimpa = fim + 4;
    r.xVolta = r.xLimpa + larguraLimpa + 1;
    return r;
}

QColor CorPeriodoFiltrado(int periodo, int ano, int periodoFiltro, int anoFiltro, const QColor& referencia) {
    return periodo == periodoFiltro && ano == anoFiltro ? referencia : CorClara(referencia);
}

bool LinhaPeriodoFiltrada(int periodo, int ano, int periodoFiltro, int anoFiltro, int periodosPorAno) {
    if (periodoFiltro == 0) return false;
    if (periodosPorAno == 1) return ano == anoFiltro;
    return periodo == periodoFiltro && ano == anoFiltro;
}
