// The period graph of the analysis window: bars, lines or a table of the open period query,
// the comparative and sequence views, goal and average, the fixed scale, hints and the
// panel's options.
#include "graphs/base/fvdGraficoBase2009.h"

#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "core/util/MascaraNumero.h"
#include "graphs/base/ConfiguraGrafico.h"
#include "graphs/base/GraficoPeriodo.h"
#include "reportengine/base/ConfigRelGraf.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/graficos/Grafico.h"

#include <QCheckBox>
#include <QHeaderView>
#include <algorithm>
#include <vector>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// Code 0 and unknown codes fall to the left, so a field with no alignment set is still drawn
// normally.
Qt::Alignment Alinhamento(quint8 codigo) {
    switch (codigo) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// A control at a left edge, vertically centred in its strip; hidden for -1.
void Posiciona(QWidget* w, int x) {
    w->setVisible(x >= 0);
    if (x < 0) return;
    // A control 20 high in a strip of 30 goes to y = 5. The 24 stands in for the strip when the
    // control has no parent.
    const int altura = w->parentWidget() ? w->parentWidget()->height() : 24;
    w->move(x, (altura - w->height()) / 2);
}

}  // namespace

// Built from the configuration at each call, so a changed series colour is used by the next
// drawing without any refresh step.
TCoresGrafico TfvdGraficoBase2009::Cores() { return TCoresGrafico(Base().Config.coresSerie); }

void TfvdGraficoBase2009::soltaSeriesPeriodo() {
    // the chart keeps no pointer to series the graph is about to free
    ChartPeriodo->RemoveSeries();
    ChartPeriodo->Atualiza();
}

// Works in two passes: the fixed positions first, then a correction from the real widths. The
// captions must therefore have their text and size before the call. Without a graph, goal and
// average are both laid out as present.
void TfvdGraficoBase2009::posicionaRodapePeriodo(bool tabela) {
    const TMeta meta = m_graficoPeriodo ? m_graficoPeriodo->Meta : TMeta{true, true};
    const TPosicoesRodapePeriodo p = PosicoesRodapePeriodo(meta.TemMeta, meta.TemMedia, tabela);
    Posiciona(cbLinhaMeta, p.cbLinhaMeta);
    Posiciona(spMeta, p.spMeta);
    Posiciona(lbMeta, p.lbMeta);
    Posiciona(cbLinhaMedia, p.cbLinhaMedia);
    Posiciona(spMedia, p.spMedia);
    Posiciona(lbMedia, p.lbMedia);
    Posiciona(cbMostrarRotulos, p.cbMostrarRotulos);
    // a caption longer than its place (a large value, a wider font) pushes what follows to the right
    const std::vector<std::vector<QWidget*>> grupos{{cbLinhaMeta, spMeta, lbMeta}, {cbLinhaMedia, spMedia, lbMedia}, {cbMostrarRotulos}};
    // Right edge of the last group that has a visible control; -1 while there is none, so the
    // first visible group is not moved.
    int direita = -1;
    for (const auto& grupo : grupos) {
        int esquerda = -1, fim = -1;
        for (QWidget* w : grupo)
            if (!w->isHidden()) {
                esquerda = esquerda < 0 ? w->x() : std::min(esquerda, w->x());
                fim = std::max(fim, w->x() + w->width());
            }
        // A wholly hidden group leaves direita alone, so the next one is measured against the last
        // group really seen.
        if (esquerda < 0) continue;
        // If the goal group ends at 150 and the average group starts at 140, the latter moves by
        // 150 + 6 - 140 = 16 and starts at 156. A group already far enough away moves by 0, never
        // to the left.
        const int desloca = direita >= 0 ? std::max(0, direita + 6 - esquerda) : 0;
        for (QWidget* w : grupo)
            if (!w->isHidden()) w->move(w->x() + desloca, w->y());
        // The shifted edge is kept, so one long caption pushes all the groups after it.
        direita = fim + desloca;
    }
    // 111 pixels on, or past the box's caption when the screen's font makes it longer
    const int escala = p.cbMostrarRotulos < 0 ? -1 : cbMostrarRotulos->x() + std::max(111, cbMostrarRotulos->width() + 8);
    // With the labels box at 300, a width of 90 puts the scale box at 411 and a width of 120 puts
    // it at 428. When the labels box has no place, the scale controls are not moved.
    if (escala >= 0) {
        cbEscalaFixa->move(escala, (m_opcoesPeriodo->height() - cbEscalaFixa->height()) / 2);
        btConfigEscala->move(cbEscalaFixa->x() + cbEscalaFixa->width() + 1, (m_opcoesPeriodo->height() - btConfigEscala->height()) / 2);
    }
    const int fim = escala >= 0 ? btConfigEscala->x() + btConfigEscala->width() : std::max(lbMeta->x() + lbMeta->width(), lbMedia->x() + lbMedia->width());
    pnEscalaErro->move(fim + 12, (m_opcoesPeriodo->height() - pnEscalaErro->height()) / 2);
}

// ---- drawing ---------------------------------------------------------------------------------

void TfvdGraficoBase2009::MostraGraficoPeriodo() {
    // A drawing in the window must use the screen settings, even if the member was last set for a
    // print.
    m_destino = kDestinoTela;
    if (!m_graficoPeriodo) return;
    TObjetoGrafico& g = *m_graficoPeriodo;
    if (!qyGrafPeriodo->Active() || qyGrafPeriodo->IsEmpty()) {
        pgControlPeriodo->setCurrentWidget(tabVazioPeriodo);
        pnPainelBaseGrafPeriodo->hide();
        soltaSeriesPeriodo();
    } else {
        pnPainelBaseGrafPeriodo->show();
        g.Comparativo = EhComparativo();
        qyGrafPeriodo->First();
        // A fixed scale applies to one value field on a chart. AtualizaGraficoPeriodo repeats this
        // same condition, so both must change together.
        const bool escala = g.TipoSerie != u'T' && g.CamposSeries.size() == 1;
        cbEscalaFixa->setVisible(escala);
        btConfigEscala->setVisible(escala);
        if (g.TipoSerie == u'T') {
            ClicaBotao(btTabela1);
            mostraTabelaPeriodo();
        } else {
            ClicaBotao(g.TipoSerie == u'B' ? btBarra1 : btLinha1);
            // The number of value fields is tested before the comparison: with two fields the
            // graph is drawn by field even when Comparativo is true.
            if (g.CamposSeries.size() >= 2)
                mostraSeriesCampos();
            else if (g.Comparativo)
                mostraComparativo();
            else
                mostraSequencia();
            DestacaPeriodoFiltrado();
        }
        atualizaLinhaDestacada();
    }
    RegistraDesempenho(-100);
}

// Common start of the three chart views. Captions are filled and resized before
// posicionaRodapePeriodo because it measures them, and the scale warning is hidden until the new
// points have been checked.
void TfvdGraficoBase2009::preparaChartPeriodo() {
    TObjetoGrafico& g = *m_graficoPeriodo;
    lbMeta->setText(Traduz(QStringLiteral("Meta")) + QStringLiteral(": ") + FormataMascara(g.Meta.ValorMeta, g.Meta.Formato));
    lbMedia->setText(Traduz(QStringLiteral("Média")) + QStringLiteral(": ") + FormataMascara(g.Meta.ValorMedia, g.Meta.FormatoMedia()));
    lbMeta->adjustSize();
    lbMedia->adjustSize();
    spMedia->setStyleSheet(QStringLiteral("background:%1").arg(g.Meta.CorMedia.name()));
    posicionaRodapePeriodo(false);
    pnEscalaErro->hide();
    pgControlPeriodo->setCurrentWidget(tabChartPeriodo);
    ConfiguraChart(*ChartPeriodo, g, m_destino);
}

// Adds the point whether or not it fits the fixed scale; the flag only records that one did not.
// Limits are inclusive: with 10 to 20, a value of 20 passes and 20.5 sets the flag. Nothing here
// clears it, so the view resets it before filling and reads it afterwards.
void TfvdGraficoBase2009::VerificaLimites(TSerieGrafico& serie, const QString& rotulo, double valor, const QColor& cor) {
    const TObjetoGrafico* g = m_graficoPeriodo.get();
    if (g && !g->EscalaAutomatica && (valor < g->LimiteMinimo || valor > g->LimiteMaximo)) ExcedeuEscala = true;
    serie.Adiciona(valor, rotulo, cor);
}

// Adds one year to the chart, with a series for each value field. Both the comparative and the
// sequence view use it; they differ in which series receives the points and in who clears the old
// ones.
void TfvdGraficoBase2009::preencheSeriesAno(const TAnoPeriodo& ano, int indiceAno, bool comparativo) {
    TObjetoGrafico& g = *m_graficoPeriodo;
    const int campos = int(g.CamposSeries.size());
    const QColor cor = Cores().CorAno(indiceAno);
    for (int j = 0; j < campos; ++j) {
        // Series are stored year by year, field by field: with two fields, the second year (index
        // 1) has its series at 2 and 3.
        const size_t propria = size_t(indiceAno) * size_t(campos) + size_t(j);
        TSerieGrafico* s = nullptr;
        // On a redraw the existing series are filled again; only years beyond those already stored
        // get new ones. The graph owns a new series and the chart receives just its pointer.
        if (g.Redesenho && propria < g.Series.size()) {
            s = g.Series.at(propria).get();
            // The sequence view must not depend on clearing here: mostraSequencia has emptied all
            // series beforehand, since several years write into the same one.
            if (comparativo) {
                s->Limpa();
                s->cor = cor;
            }
        } else {
            auto nova = CriaSerie(g);
            nova->cor = cor;
            s = &g.AdicionaSerieGrafico(std::move(nova));
            ChartPeriodo->AdicionaSerie(s);
        }
        s->titulo = QString::number(ano.ano) + u' ' + (campos == 1 ? QString() : g.TitulosSeries.value(j));
        s->tag = ano.ano;
        // the sequence view puts every year on the field's first series, each point in its
        // year's colour; the later years' series only give the legend its entries
        TSerieGrafico& destino = comparativo || g.Series.size() <= size_t(j) ? *s : *g.Series.at(size_t(j));
        // A missing value, or a value list shorter than the labels, becomes a null point, so the
        // label keeps its place and the later points do not slide to the left.
        for (qsizetype k = 0; k < ano.rotulos.size(); ++k) {
            const std::optional<double> v = ano.valores.value(j).value(k);
            if (v)
                VerificaLimites(destino, ano.rotulos.at(k), *v, cor);
            else
                destino.AdicionaNulo(ano.rotulos.at(k));
        }
    }
}

// Draws each year as its own series within the range PeriodoInicial to PeriodoFinal. The flag is
// reset before the years are filled, and the warning follows it at the end.
void TfvdGraficoBase2009::mostraComparativo() {
    TObjetoGrafico& g = *m_graficoPeriodo;
    ExcedeuEscala = false;
    preparaChartPeriodo();
    if (!g.Redesenho) g.Series.clear();
    const QList<TAnoPeriodo> anos =
        AnosComparativo(LeLinhasPeriodo(*qyGrafPeriodo, g), g.PeriodoInicial, g.PeriodoFinal, int(g.CamposSeries.size()));
    for (qsizetype i = 0; i < anos.size(); ++i) preencheSeriesAno(anos.at(i), int(i), true);
    ChartPeriodo->Atualiza();
    pnEscalaErro->setVisible(ExcedeuEscala);
}

// Draws the years one after another on the first series. The rows are read once and kept, because
// their count and largest value are needed again after the years are filled.
void TfvdGraficoBase2009::mostraSequencia() {
    TObjetoGrafico& g = *m_graficoPeriodo;
    ExcedeuEscala = false;
    preparaChartPeriodo();
    if (!g.Redesenho) {
        g.Series.clear();
    } else if (!g.Series.empty()) {
        // the later years' series only carry the legend here: they hold no points either
        for (auto& s : g.Series) s->Limpa();
        // preencheSeriesAno does not recolour reused series in this view, so the first one, which
        // may still have a year's colour from the comparison, gets the base colour here.
        g.Series.front()->cor = Cores().Cor(1);
    }
    const QList<TLinhaPeriodo> linhas = LeLinhasPeriodo(*qyGrafPeriodo, g);
    const QList<TAnoPeriodo> anos = AnosSequencia(linhas, int(g.CamposSeries.size()));
    for (qsizetype i = 0; i < anos.size(); ++i) preencheSeriesAno(anos.at(i), int(i), false);
    // a single point of a line shows on an axis of its own
    if (g.TipoSerie == u'L' && linhas.size() == 1) ChartPeriodo->SetEixoValor({false, 0, MaiorValor(linhas)});
    ChartPeriodo->Atualiza();
    pnEscalaErro->setVisible(ExcedeuEscala);
}

// Draws one series for each value field over all the rows. Points go straight to the series
// without VerificaLimites, since a graph with several fields has no fixed scale to exceed.
void TfvdGraficoBase2009::mostraSeriesCampos() {
    TObjetoGrafico& g = *m_graficoPeriodo;
    preparaChartPeriodo();
    if (!g.Redesenho) g.Series.clear();
    const QList<TLinhaPeriodo> linhas = LeLinhasPeriodo(*qyGrafPeriodo, g);
    const TCoresGrafico cores = Cores();
    for (int i = 0; i < g.CamposSeries.size(); ++i) {
        const QColor cor = cores.CorSeriePeriodo(i);
        TSerieGrafico* s = nullptr;
        if (g.Redesenho && size_t(i) < g.Series.size()) {
            s = g.Series.at(size_t(i)).get();
            s->Limpa();
            s->cor = cor;
        } else {
            auto nova = CriaSerie(g);
            nova->cor = cor;
            s = &g.AdicionaSerieGrafico(std::move(nova));
            ChartPeriodo->AdicionaSerie(s);
        }
        // One series can span several years here, so the tag holds only the first row's year, or 0
        // when there are no rows.
        s->tag = linhas.isEmpty() ? 0 : linhas.first().ano;
        s->titulo = g.TitulosSeries.value(i);
        for (const TLinhaPeriodo& l : linhas) {
            // The year is cut to its last two digits: period 3 of 2009 reads 3/09. This keeps
            // equal periods of different years apart on the axis.
            const QString rotulo = l.periodo + u'/' + QString::number(l.ano).mid(2, 2);
            const std::optional<double> v = l.valores.value(i);
            if (v)
                s->Adiciona(*v, rotulo, cor);
            else
                s->AdicionaNulo(rotulo);
        }
    }
    ChartPeriodo->Atualiza();
}

// ---- table -----------------------------------------------------------------------------------

int TfvdGraficoBase2009::MontaColunasGrid(TvdDBGrid* grid, TObjetoGrafico& g, bool legenda, const QColor& cor) {
    // Rebuilds the columns from the graph's fields and returns the sum of their widths, widening
    // included. The progress bar is left out of that sum because it only fills the space that
    // remains.
    g.CorTabela = cor;
    grid->Columns().clear();
    int soma = 0;
    if (legenda) {
        grid->AddColumn(QStringLiteral("nmLegenda"), {}, 10).SemTitulo = true;
        soma = 10;
    }
    for (const TCampoTabela& c : g.CamposTabela) {
        TvdColumn& coluna = grid->AddColumn(c.Campo, c.Titulo, c.Largura);
        coluna.Alignment = Alinhamento(c.Alinhamento);
        coluna.TitleAlignment = Alinhamento(c.AlinhamentoTitulo);
        coluna.vdDisplayFormat = c.Formato;
        soma += c.Largura;
    }
    if (!g.CampoBarraProgresso.isEmpty()) {
        // In a grid 600 wide with 400 taken, the bar gets 600 - 400 - 45 = 155. It never starts
        // below 20, even when the fields already fill the grid.
        TvdColumn& barra = grid->AddColumn(g.CampoBarraProgresso, {}, std::max(20, grid->width() - soma - 45));
        barra.SemTitulo = true;
        barra.vdColStyle = vdcosProgressBar;
        barra.Cor = cor;
    }
    grid->AplicaColunas();
    // the rows' texts are not cut: a column widens to its longest (up to three times its width),
    // the bar gives way
    if (TvdQuery* q = grid->DataSet(); q && q->Active()) {
        // Header sections are addressed by the field's index in the query, not by the column's
        // place in CamposTabela.
        QHeaderView* h = grid->horizontalHeader();
        const QAbstractItemModel* m = grid->model();
        const int barra = g.CampoBarraProgresso.isEmpty() ? -1 : q->IndiceCampo(g.CampoBarraProgresso);
        for (const TCampoTabela& c : g.CamposTabela) {
            const int logico = q->IndiceCampo(c.Campo);
            // A configured field that the query does not return keeps its width and is not
            // measured.
            if (logico < 0 || !m) continue;
            const int antes = h->sectionSize(logico);
            int texto = 0;
            for (int r = 0; r < m->rowCount(); ++r) {
                // numbers are printed through their masks: only names and dates are measured
                const QVariant v = m->index(r, logico).data();
                const QString t = v.typeId() == QMetaType::QString ? v.toString().trimmed()
                                  : v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime
                                      ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                      : QString();
                // A numeric column measures 0 here, so it keeps its width as long as that is at
                // least 16 pixels.
                texto = std::max(texto, grid->fontMetrics().horizontalAdvance(t));
            }
            // A column of 60 with a text of 100 becomes 116. A text of 250 would ask for 266 but
            // stops at 180, three times the old width.
            const int largura = std::min(std::max(antes, texto + 16), 3 * antes);
            if (largura <= antes) continue;
            h->resizeSection(logico, largura);
            soma += largura - antes;
            // The pixels won by the column are taken from the bar, which keeps at least 20. The
            // total grows only once the bar has reached that minimum.
            if (barra >= 0) h->resizeSection(barra, std::max(20, h->sectionSize(barra) - (largura - antes)));
        }
    }
    grid->viewport()->update();
    return soma;
}

// Table counterpart of the chart views: it fills and measures the captions itself, lets the chart
// go of its series, then builds the columns before attaching the query.
void TfvdGraficoBase2009::mostraTabelaPeriodo() {
    TObjetoGrafico& g = *m_graficoPeriodo;
    lbMeta->setText(Traduz(QStringLiteral("Meta")) + QStringLiteral(": ") + FormataMascara(g.Meta.ValorMeta, g.Meta.Formato));
    lbMedia->setText(Traduz(QStringLiteral("Média")) + QStringLiteral(": ") + FormataMascara(g.Meta.ValorMedia, g.Meta.FormatoMedia()));
    lbMeta->adjustSize();
    lbMedia->adjustSize();
    spMedia->setStyleSheet(QStringLiteral("background:%1").arg(g.Meta.CorMedia.name()));
    posicionaRodapePeriodo(true);
    pnEscalaErro->hide();
    soltaSeriesPeriodo();
    pgControlPeriodo->setCurrentWidget(tabTabelaPeriodo);
    MontaColunasGrid(gridTabelaPeriodo, g, false, Cores().Cor(1));
    gridTabelaPeriodo->SetDataSet(qyGrafPeriodo);
}

// ---- options ---------------------------------------------------------------------------------

void TfvdGraficoBase2009::AtualizaGraficoPeriodo() {
    // Copies the state of the panel's controls into the graph, saves the settings and draws. The
    // saving and the drawing come last because both follow the graph's fields being brought up to
    // date.
    if (!m_graficoPeriodo) return;
    TObjetoGrafico& g = *m_graficoPeriodo;
    aplicaVisibilidadeSeqComp();
    g.TipoSerie = m_tipoSeriePeriodo;
    g.MostraRotulos = cbMostrarRotulos->isChecked();
    g.Comparativo = EhComparativo();
    // the box as the new view shows it: a table or several value fields have no fixed scale
    const bool escalaVisivel = g.TipoSerie != u'T' && g.CamposSeries.size() == 1;
    // When the view has no fixed scale the box's tick is ignored, so limits meant for a
    // single-field chart do not act on a table or on several fields.
    g.EscalaAutomatica = escalaVisivel ? !cbEscalaFixa->isChecked() : true;
    g.Meta.MostraLinhaMeta = cbLinhaMeta->isChecked();
    g.Meta.MostraLinhaMedia = cbLinhaMedia->isChecked();
    cbEscalaFixa->setToolTip(DicaEscalaFixa(double(g.LimiteMinimo), double(g.LimiteMaximo)));
    GravaConfigPeriodo();
    MostraGraficoPeriodo();
}

// The index refers to the chart's own list of series, so it is checked against that list. A
// position outside it, or no graph, gives an empty hint.
QString TfvdGraficoBase2009::DicaPeriodo(int serie, int ponto) {
    const QList<TSerieGrafico*> series = ChartPeriodo->Series();
    if (!m_graficoPeriodo || serie < 0 || serie >= series.size()) return {};
    return DicaPontoPeriodo(*m_graficoPeriodo, *series.at(serie), ponto, Cores());
}

void TfvdGraficoBase2009::pontoPeriodoClicado(int serie, int ponto) {
    const QList<TSerieGrafico*> series = ChartPeriodo->Series();
    if (!m_graficoPeriodo || serie < 0 || serie >= series.size()) return;
    // The same point is read differently in the two views, as a series is one year in the
    // comparison but may hold several in the sequence; hence Comparativo and the colours go along.
    const TPeriodoPonto p = PeriodoDoPonto(*series.at(serie), ponto, m_graficoPeriodo->Comparativo, Cores());
    FiltraPeriodo(p.periodo, p.ano, true);
}

void TfvdGraficoBase2009::linhaPeriodoClicada(int linha) {
    // The test order matters: the query is moved only if it is open, and the fields below are read
    // from the row it was moved to.
    if (!m_graficoPeriodo || !qyGrafPeriodo->Active() || !qyGrafPeriodo->MoveTo(linha)) return;
    const TObjetoGrafico& g = *m_graficoPeriodo;
    // Queries that name no period or year field are expected to use the default column names.
    const QString campoPeriodo = g.CampoPeriodo.isEmpty() ? QStringLiteral("Periodo") : g.CampoPeriodo;
    const int periodo = int(qyGrafPeriodo->FieldByName(campoPeriodo).AsInteger());
    const int ano = int(qyGrafPeriodo->FieldByName(g.CampoAno.isEmpty() ? QStringLiteral("Ano") : g.CampoAno).AsInteger());
    FiltraPeriodo(periodo, ano, false);
    gridTabelaPeriodo->viewport()->update();
}
