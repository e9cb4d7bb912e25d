// The grouped graph of the analysis window (bars or lines, table, table with pie, related cross
// table) with the panel's options, and the drill-down filters of both graphs with their bar.
#include "graphs/base/fvdGraficoBase2009.h"

#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/MascaraNumero.h"
#include "graphs/base/ConfiguraGrafico.h"
#include "graphs/base/GraficoAgrupado.h"
#include "graphs/base/GraficoPeriodo.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/forms/TfvdConfigIntervalos.h"
#include "ui/graficos/Grafico.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Maps a column's alignment code to a horizontal flag: 1 is right, 2 is centre, and 0 or any other
// value falls back to left. Vertical alignment is left out, so the callers add Qt::AlignVCenter
// themselves.
Qt::Alignment AlinhamentoCodigo(quint8 codigo) {
    switch (codigo) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// The band row over the related cross table: one caption per band, over its columns, following
// the grid's horizontal scroll.
class TCabecalhoBandas : public QWidget {
public:
    // The row keeps no column positions of its own. It repaints whenever the grid's header is
    // resized or relaid, or the grid scrolls sideways, and paintEvent then reads the current
    // geometry from the header. Passing this as context ends the connections when the row is
    // destroyed.
    TCabecalhoBandas(QTableView* grade, QWidget* dono) : QWidget(dono), m_grade(grade) {
        setObjectName(QStringLiteral("cabecalhoBandas"));
        setFixedHeight(QFontMetrics(font()).height() + 8);
        QObject::connect(grade->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
        QObject::connect(grade->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { update(); });
        QObject::connect(grade->horizontalScrollBar(), &QAbstractSlider::valueChanged, this, [this] { update(); });
    }
    // Keeps its own copy of the bands and schedules a repaint; the bands must refer to the columns
    // the grid shows at that moment.
    void Define(const QList<TBandaTabela>& bandas) {
        m_bandas = bandas;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xE8, 0xEB, 0xF0));
        const QHeaderView* h = m_grade->horizontalHeader();
        // sectionViewportPosition counts from the header's own viewport, while this widget starts
        // at the grid's outer edge. The frame and, when visible, the row header are added so that
        // captions line up with their columns.
        const int deslocamento = m_grade->frameWidth() + (m_grade->verticalHeader()->isVisible() ? m_grade->verticalHeader()->width() : 0);
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        for (const TBandaTabela& b : m_bandas) {
            // A band that starts past the last column has no section to measure, so it is skipped.
            if (b.primeira >= h->count()) continue;
            const int x = deslocamento + h->sectionViewportPosition(b.primeira);
            int largura = 0;
            // The width is the sum of the band's current section sizes, cut at the last column: a
            // band with primeira 2 and colunas 3 over a four-column grid adds only columns 2 and
            // 3.
            for (int c = b.primeira; c < b.primeira + b.colunas && c < h->count(); ++c) largura += h->sectionSize(c);
            // drawRect puts its right and bottom lines one pixel outside the given size. The
            // height is reduced by one to keep the bottom line visible, and neighbouring bands
            // share their vertical line.
            const QRect r(x, 0, largura, height() - 1);
            p.setPen(QColor(0xC8, 0xCD, 0xD5));
            p.drawRect(r);
            p.setPen(Qt::black);
            const QRect texto = r.adjusted(4, 0, -4, 0);
            p.drawText(texto, int(AlinhamentoCodigo(b.alinhamento)) | Qt::AlignVCenter,
                       p.fontMetrics().elidedText(b.titulo, Qt::ElideRight, texto.width()));
        }
    }

private:
    // Not owned: the grid is only read here and has to outlive the painting of this row.
    QTableView* m_grade;
    QList<TBandaTabela> m_bandas;
};

// The header images of the percentage columns: of the row (0) and of the column (1).
QIcon ImagemPercentual(int imagem) {
    // Draws the icon in code on a transparent 14 by 14 pixmap: 0 gives a blue arrow pointing
    // right, along the row, and any other value a brown arrow pointing down, along the column.
    QPixmap px(14, 14);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(imagem == 0 ? QColor(0x2E, 0x6D, 0xB4) : QColor(0xB4, 0x5A, 0x2E), 2));
    if (imagem == 0) {
        p.drawLine(2, 7, 12, 7);
        p.drawLine(9, 4, 12, 7);
        p.drawLine(9, 10, 12, 7);
    } else {
        p.drawLine(7, 2, 7, 12);
        p.drawLine(4, 9, 7, 12);
        p.drawLine(10, 9, 7, 12);
    }
    return QIcon(px);
}

}  // namespace

// Wires the grouped panel and prepares its widgets. It must run once, before any grouped graph is
// shown: the related table needs the model and band row created here, and a second call would
// create them again and double every connection.
void TfvdGraficoBase2009::conectaAgrupado() {
    // the pie stands over the grid's free part, not beside it
    if (QLayout* l = tabTabelaAgrupado->layout()) l->removeWidget(ChartPizzaAgrupado);
    auto* lr = qobject_cast<QVBoxLayout*>(tabRelacaoAgrupado->layout());
    m_cabecalhoBandas = new TCabecalhoBandas(gridRelacionado, tabRelacaoAgrupado);
    // Index 0 places the band row above the grid, and the zero spacing below lets the bands touch
    // the column header they describe.
    if (lr) lr->insertWidget(0, m_cabecalhoBandas);
    if (lr) lr->setSpacing(0);
    m_modeloRelacionado = new QStandardItemModel(this);
    gridRelacionado->setModel(m_modeloRelacionado);
    gridRelacionado->verticalHeader()->hide();
    gridRelacionado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridRelacionado->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Fixed sections cannot be dragged by the user; their widths come from each field's Largura,
    // applied in MostraTabelaRelacionada.
    gridRelacionado->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    // Remembers the grid's initial stretch setting, because the pie view turns it off and the
    // plain table view has to bring it back.
    m_esticaUltimaColuna = gridTabelaAgrupada->horizontalHeader()->stretchLastSection();
    // Set before the signal is connected, so raising the minimum cannot trigger a redraw.
    TrackBarPizza->setMinimum(2);
    connect(TrackBarPizza, &QSlider::valueChanged, this, [this](int v) { trackBarPizzaMudou(v); });
    // The signal is clicked, not toggled, so changing a box from code with setChecked does not
    // rebuild the graph.
    for (QCheckBox* c : {cbRelColuna, cbRelLinha, cbRelAmbos})
        connect(c, &QCheckBox::clicked, this, [this] { MontaGraficoAgrupado(); });
    connect(btConfigFaixas, &QToolButton::clicked, this, [this] { configuraFaixas(); });
    connect(btLimpaFiltro, &QToolButton::clicked, this, [this] { limpaFiltro(); });
    connect(btVoltaFiltro, &QToolButton::clicked, this, [this] { voltaFiltro(); });
    for (TGrafico* chart : {ChartAgrupado, ChartPizzaAgrupado}) {
        // Both charts report the mouse, but only the bar or line chart shows a hint; the pie
        // ignores it.
        chart->aoPassarMouse = [this, chart](int serie, int ponto) {
            if (chart == ChartAgrupado) chart->MostraDica(DicaAgrupado(serie, ponto));
        };
        // The chart is passed along because the series index is only meaningful within the chart
        // that was clicked.
        chart->aoDuploClique = [this, chart](int serie, int ponto) { pontoAgrupadoClicado(chart, serie, ponto); };
    }
    connect(gridTabelaAgrupada, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { linhaAgrupadaClicada(i.row()); });
    connect(gridRelacionado, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { linhaAgrupadaClicada(i.row()); });
    // the legend swatch of the pie's table: its category's colour, no text
    gridTabelaAgrupada->vdOnDrawCell = [this](const QString& campo, QPainter& p, int, int linha, const QRect& celula, bool, const QString&) {
        if (linha < 1 || campo.compare(QStringLiteral("nmLegenda"), Qt::CaseInsensitive) != 0 || ChartPizzaAgrupado->isHidden()) return;
        const TObjetoGrafico* g = GraficoAgrupado();
        if (!g || g->Series.empty() || !qyGrafAgrupado->Active()) return;
        const int c = qyGrafAgrupado->IndiceCampo(QStringLiteral("Descricao"));
        if (c < 0) return;
        const QString texto = qyGrafAgrupado->Valor(linha - 1, c).toString().trimmed();
        p.fillRect(celula.adjusted(1, 1, -1, -1), CorCategoria(texto, *g->Series.back(), g->NumeroFatias));
    };
    gridTabelaPeriodo->OnCorBarra = [this](int linha, QColor& cor) { cor = CorBarraPeriodo(linha); };
    // the filter bar places its labels itself
    if (QLayout* l = pnPainelFiltro->layout()) {
        while (l->count() > 0) delete l->takeAt(0);
        // Deleting the items and the layout leaves the labels and buttons alive, since they are
        // children of the panel. With no layout left, nothing overrides the positions given later
        // with move().
        delete l;
    }
    pnPainelFiltro->setFixedHeight(26);
    // Sized before it is centred in the 26-pixel bar: a label 16 high goes to y 5. Its width then
    // decides where the next label starts.
    Label8->adjustSize();
    Label8->move(6, (26 - Label8->height()) / 2);
    lbNenhumFiltro->adjustSize();
    // This x is also the starting point AtualizaPainelFiltro hands to PainelFiltro for the filter
    // captions, so it must be set before the call below.
    lbNenhumFiltro->move(Label8->x() + Label8->width() + 4, (26 - lbNenhumFiltro->height()) / 2);
    // Only lays out the bar; with both flags false neither graph is built.
    AtualizaPainelFiltro(false, false);
}

// Takes the series off both charts. The charts list them by pointer while the graph object's
// Series holds them, so the drawing methods call this before clearing Series; the other order
// would leave the charts pointing at destroyed series.
void TfvdGraficoBase2009::soltaSeriesAgrupado() {
    ChartAgrupado->RemoveSeries();
    ChartPizzaAgrupado->RemoveSeries();
    ChartAgrupado->Atualiza();
    ChartPizzaAgrupado->Atualiza();
}

// ---- drawing ---------------------------------------------------------------------------------

void TfvdGraficoBase2009::MostraGraficoAgrupado() {
    // Drawing through this method is always for the screen; ConfiguraChart receives this
    // destination when bars or a pie are set up.
    m_destino = kDestinoTela;
    if (!m_graficoAgrupado) return;
    TObjetoGrafico& g = *m_graficoAgrupado;
    if (m_objetoTela) m_objetoTela->MarcaDestaque(g);
    // A closed query and one without records are treated alike: the empty page is shown, the base
    // panel is hidden and no drawing method runs. The drawing methods below can therefore count on
    // at least one record.
    if (!qyGrafAgrupado->Active() || qyGrafAgrupado->IsEmpty()) {
        pgControlAgrupado->setCurrentWidget(tabVazioAgrupado);
        pnPainelBaseGrafAgrupado->hide();
    } else {
        pnPainelBaseGrafAgrupado->show();
        qyGrafAgrupado->First();
        // The type letter is compared in upper case, so 'b' and 'B' draw the same. Bars and lines
        // share one method, with CriaSerie building the series from the graph object; an unknown
        // letter leaves the current page as it is.
        switch (g.TipoSerie.toUpper().unicode()) {
        case u'B':
        case u'L': MostraBarrasAgrupado(); break;
        case u'P': MostraPizzaAgrupado(); break;
        case u'R': MostraTabelaRelacionada(); break;
        case u'T': MostraTabelaAgrupado(); break;
        default: break;
        }
    }
    RegistraDesempenho(-101);
}

// Draws one series per entry of CamposSeries and one point per record. On a redraw the existing
// series are emptied and refilled instead of being replaced, so they stay attached to the chart.
void TfvdGraficoBase2009::MostraBarrasAgrupado() {
    TObjetoGrafico& g = *m_graficoAgrupado;
    ClicaBotao(btbarra2);
    ChartPizzaAgrupado->hide();
    // The table grid is not used in this view, so it is detached from the query that the loop
    // below walks through.
    gridTabelaAgrupada->SetDataSet(nullptr);
    pgControlAgrupado->setCurrentWidget(tabChartAgrupado);
    g.Comparativo = true;
    if (!g.Redesenho) {
        soltaSeriesAgrupado();
        g.Series.clear();
    }
    ConfiguraChart(*ChartAgrupado, g, m_destino);
    const TCoresGrafico cores = Cores();
    QList<TSerieGrafico*> series;
    for (int i = 0; i < g.CamposSeries.size(); ++i) {
        const QColor cor = cores.CorSeriePeriodo(i);
        TSerieGrafico* s = nullptr;
        // Reuse goes by position: with Redesenho set, two series held and three fields, the first
        // two are refilled and a third is created and added to the chart.
        if (g.Redesenho && size_t(i) < g.Series.size()) {
            s = g.Series.at(size_t(i)).get();
            s->Limpa();
        } else {
            s = &g.AdicionaSerieGrafico(CriaSerie(g));
            ChartAgrupado->AdicionaSerie(s);
        }
        // The colour must be set before the records are read, because each point is added with its
        // series' colour.
        s->cor = cor;
        s->titulo = g.TitulosSeries.value(i);
        series << s;
    }
    const QString categoria = g.CampoCategoria.isEmpty() ? QStringLiteral("descricao") : g.CampoCategoria;
    for (qyGrafAgrupado->First(); !qyGrafAgrupado->Eof(); qyGrafAgrupado->Next()) {
        const QString rotulo = qyGrafAgrupado->FieldByName(categoria).AsString().trimmed();
        for (int i = 0; i < series.size(); ++i) {
            // A null value still adds a point carrying the label. Point k therefore means the same
            // record in every series, and a missing value is not shown as zero.
            const TvdField v = qyGrafAgrupado->FieldByName(g.CamposSeries.at(i));
            if (v.IsNull())
                series.at(i)->AdicionaNulo(rotulo);
            else
                series.at(i)->Adiciona(v.AsFloat(), rotulo, series.at(i)->cor);
        }
    }
    qyGrafAgrupado->First();
    ChartAgrupado->Atualiza();
}

// Shows the query as a plain table. The stretch of the last column is set again each time, since a
// pie shown earlier in the same grid has turned it off.
void TfvdGraficoBase2009::MostraTabelaAgrupado() {
    TObjetoGrafico& g = *m_graficoAgrupado;
    ClicaBotao(btTabela2);
    ChartPizzaAgrupado->hide();
    pgControlAgrupado->setCurrentWidget(tabTabelaAgrupado);
    gridTabelaAgrupada->SetDataSet(qyGrafAgrupado);
    gridTabelaAgrupada->horizontalHeader()->setStretchLastSection(m_esticaUltimaColuna);
    MontaColunasGrid(gridTabelaAgrupada, g, false, Cores().Cor(4));
}

void TfvdGraficoBase2009::posicionaPizza() {
    // the columns as laid out: a column is never narrower than its caption
    const QHeaderView* h = gridTabelaAgrupada->horizontalHeader();
    // The stored property is the width returned by MontaColunasGrid; if it was never set it reads
    // as 0 and the header's real length decides.
    const int w = std::max(gridTabelaAgrupada->property("larguraColunas").toInt(),
                           h->length() + (gridTabelaAgrupada->verticalHeader()->isVisible() ? gridTabelaAgrupada->verticalHeader()->width() : 0));
    const QRect r = gridTabelaAgrupada->geometry();
    // Leaves 19 pixels between columns and pie and 16 on the right: in a grid 600 wide with w 250,
    // the pie starts 269 pixels in and is 315 wide. The minimum of 40 keeps the size positive when
    // the columns fill the grid.
    ChartPizzaAgrupado->setGeometry(r.x() + w + 19, r.y() + 1, std::max(40, r.width() - w - 35), std::max(40, r.height() - 2));
    ChartPizzaAgrupado->raise();
}

// Shows the table and, over its free part, a pie of the first series field. Columns are built
// first because the pie's place depends on their width, and the grid is repainted last because its
// swatches take their colours from the finished series.
void TfvdGraficoBase2009::MostraPizzaAgrupado() {
    TObjetoGrafico& g = *m_graficoAgrupado;
    ClicaBotao(btPizza2);
    const int linhas = qyGrafAgrupado->RecordCount();
    // A single record leaves nothing to merge, so the slice slider is hidden.
    if (linhas < 2) {
        pnConfigNuFatiasPizza->hide();
    } else if (!pnConfigNuFatiasPizza->isHidden() && m_objetoTela) {
        {
            // Lowering the maximum may pull the slider's value down, for example from 9 to 6 when
            // only six records remain. Unblocked, that would call trackBarPizzaMudou and start a
            // second drawing inside this one.
            const QSignalBlocker b(TrackBarPizza);
            TrackBarPizza->setMaximum(linhas);
        }
        lbNumDeFatias->setText(Traduz(QStringLiteral("Número de fatias")) + QStringLiteral(" (2-") + QString::number(linhas) + QStringLiteral("): "));
        // With two records the slider would run from 2 to 2 and offer no choice.
        if (linhas == 2) pnConfigNuFatiasPizza->hide();
        g.NumeroFatias = NumeroFatiasPizza(*m_objetoTela, g.cdGrafico, g.NumeroFatias, linhas, qyGrafAgrupado->SQL());
        // the slider counts the merged slice as one; at its end every category is a slice
        TrackBarPizza->setValue(std::min(g.NumeroFatias + 1, linhas));
        lbNuFatiaAtual->setText(QString::number(TrackBarPizza->value()));
    }
    g.CampoBarraProgresso.clear();
    pgControlAgrupado->setCurrentWidget(tabTabelaAgrupado);
    gridTabelaAgrupada->SetDataSet(qyGrafAgrupado);
    // the pie stands over the grid's free part: the last column keeps its width
    gridTabelaAgrupada->horizontalHeader()->setStretchLastSection(false);
    const int w = MontaColunasGrid(gridTabelaAgrupada, g, true, QColor(Qt::white));
    // Stored on the grid so that posicionaPizza can place the pie again without rebuilding the
    // columns.
    gridTabelaAgrupada->setProperty("larguraColunas", w);
    if (!g.Redesenho || g.Series.empty()) {
        soltaSeriesAgrupado();
        g.Series.clear();
    }
    ConfiguraChart(*ChartPizzaAgrupado, g, m_destino);
    ChartPizzaAgrupado->show();
    posicionaPizza();
    TSerieGrafico* s = nullptr;
    // The pie uses a single series. It is created when the list is empty, which is the case after
    // a full rebuild, and otherwise emptied and refilled.
    if (g.Series.empty()) {
        s = &g.AdicionaSerieGrafico(CriaSerie(g));
        ChartPizzaAgrupado->AdicionaSerie(s);
    } else {
        s = g.Series.back().get();
        s->Limpa();
    }
    const QString categoria = g.CampoCategoria.isEmpty() ? QStringLiteral("descricao") : g.CampoCategoria;
    const QString campo = g.CamposSeries.value(0);
    // The records are gathered first because FatiasPizza needs the whole list to work out the
    // slices; it returns value, label and colour ready to add.
    QList<TLinhaPizza> linhasPizza;
    for (qyGrafAgrupado->First(); !qyGrafAgrupado->Eof(); qyGrafAgrupado->Next())
        linhasPizza.append({qyGrafAgrupado->FieldByName(categoria).AsString().trimmed(), qyGrafAgrupado->FieldByName(campo).AsFloat()});
    for (const TFatiaPizza& f : FatiasPizza(linhasPizza, g.NumeroFatias, g.Destacado, g.CorDestaque, Cores())) s->Adiciona(f.valor, f.rotulo, f.cor);
    qyGrafAgrupado->First();
    ChartPizzaAgrupado->Atualiza();
    // The legend swatches are coloured from the series just filled, so the grid has to paint them
    // again.
    gridTabelaAgrupada->viewport()->update();
}

// Turns the slider position into a slice count and redraws from the query already open, without
// going through MontaGraficoAgrupado.
void TfvdGraficoBase2009::trackBarPizzaMudou(int posicao) {
    if (!m_graficoAgrupado) return;
    TObjetoGrafico& g = *m_graficoAgrupado;
    const int linhas = qyGrafAgrupado->Active() ? qyGrafAgrupado->RecordCount() : 0;
    // Stops when the position already matches the graph, as when MostraPizzaAgrupado sets the
    // slider itself. With 10 records, NumeroFatias 5 matches position 6, and both 9 and 10 match
    // position 10. Without this test, setting the slider from the drawing would start another
    // drawing.
    if (posicao == std::min(g.NumeroFatias + 1, linhas)) return;
    g.NumeroFatias = posicao - 1;
    lbNuFatiaAtual->setText(QString::number(posicao));
    MostraGraficoAgrupado();
}

// Fills the related cross table by hand in an item model: headers and icons first, then one row of
// formatted text per record, then widths and bands. The query is not bound to this grid.
void TfvdGraficoBase2009::MostraTabelaRelacionada() {
    TObjetoGrafico& g = *m_graficoAgrupado;
    ClicaBotao(btTabela2);
    ChartPizzaAgrupado->hide();
    gridTabelaAgrupada->SetDataSet(nullptr);
    pgControlAgrupado->setCurrentWidget(tabRelacaoAgrupado);
    // clear() also removes the headers and columns, which is why the column count and every header
    // item are set again below.
    m_modeloRelacionado->clear();
    m_bandasRelacionadas = BandasTabela(g.CamposTabela);
    const qsizetype colunas = g.CamposTabela.size();
    m_modeloRelacionado->setColumnCount(int(colunas));
    for (qsizetype c = 0; c < colunas; ++c) {
        const TCampoTabela& campo = g.CamposTabela.at(c);
        auto* titulo = new QStandardItem(campo.Titulo);
        titulo->setTextAlignment(AlinhamentoCodigo(campo.AlinhamentoTitulo) | Qt::AlignVCenter);
        // A negative Imagem means the column has no icon.
        if (campo.Imagem >= 0) titulo->setIcon(ImagemPercentual(campo.Imagem));
        m_modeloRelacionado->setHorizontalHeaderItem(int(c), titulo);
    }
    // Needed to recognise the last record, which is treated as the totals row: with 5 records, the
    // row with linha 4 is bold.
    const int total = qyGrafAgrupado->RecordCount();
    int linha = 0;
    for (qyGrafAgrupado->First(); !qyGrafAgrupado->Eof(); qyGrafAgrupado->Next(), ++linha) {
        QList<QStandardItem*> itens;
        for (const TCampoTabela& campo : g.CamposTabela) {
            const TvdField v = qyGrafAgrupado->FindField(campo.Campo);
            QString texto;
            if (!v.IsNull()) {
                // Only numeric values go through the mask, with a default when the field has no
                // format of its own. Other types keep their trimmed text, and a null leaves the
                // cell empty.
                const QMetaType::Type tipo = QMetaType::Type(v.Value().typeId());
                const bool numero = tipo == QMetaType::Double || tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::Float;
                texto = numero ? FormataMascara(v.AsFloat(), campo.Formato.isEmpty() ? QStringLiteral("#,##0.##") : campo.Formato)
                               : v.AsString().trimmed();
            }
            auto* item = new QStandardItem(texto);
            item->setTextAlignment(AlinhamentoCodigo(campo.Alinhamento) | Qt::AlignVCenter);
            QFont f = item->font();
            // the totals column and the totals row
            f.setBold(campo.TipoTotal == u'S' || linha == total - 1);
            item->setFont(f);
            itens << item;
        }
        // The model takes ownership of the items, so they are not deleted here; the next clear()
        // destroys them.
        m_modeloRelacionado->appendRow(itens);
    }
    qyGrafAgrupado->First();
    // Widths are applied once the columns exist; each change also makes the band row repaint.
    for (qsizetype c = 0; c < colunas; ++c) gridRelacionado->setColumnWidth(int(c), g.CamposTabela.at(c).Largura);
    // The cast holds because conectaAgrupado creates this widget as a TCabecalhoBandas, a class
    // known only in this file.
    static_cast<TCabecalhoBandas*>(m_cabecalhoBandas)->Define(m_bandasRelacionadas);
}

// Collects the column captions from the query's current record, fields nmTituloColuna0 up to
// numColunas - 1, and passes them with the state of the three check boxes to the free function of
// the same name. With the query closed the captions are empty, but their number stays the same.
void TfvdGraficoBase2009::MontaTabelaCruzada(const QString& titulo, const QString& variavel, int larguraPrimeira, int numColunas, bool soQuantidade) {
    if (!m_graficoAgrupado) return;
    QStringList titulos;
    for (int k = 0; k < numColunas; ++k)
        titulos << (qyGrafAgrupado->Active() ? qyGrafAgrupado->FindField(QStringLiteral("nmTituloColuna") + QString::number(k)).AsString().trimmed()
                                             : QString());
    ::MontaTabelaCruzada(*m_graficoAgrupado, titulo, variavel, larguraPrimeira, titulos, soQuantidade,
                         {cbRelColuna->isChecked(), cbRelLinha->isChecked(), cbRelAmbos->isChecked()});
}

void TfvdGraficoBase2009::cbOpcoesAgrupadoChange() { MontaGraficoAgrupado(); }

// Opens the ranges window as a modal dialog and returns true only if the user accepts it.
bool TfvdGraficoBase2009::AbreConfigFaixas() {
    TfvdConfigIntervalos d(Base().Conexao(), this);
    // the graph's filter text is the unit of its ranges
    d.Configura(FaixaTipo, FaixaDescricao, FaixaTipoNumero, FaixaFiltro);
    return d.exec() == QDialog::Accepted;
}

void TfvdGraficoBase2009::configuraFaixas() {
    // Cancelling leaves the graph as it was; the query is not rebuilt.
    if (AbreConfigFaixas()) MontaGraficoAgrupado();
}

// ---- hint and drill-down ------------------------------------------------------------------------

QString TfvdGraficoBase2009::DicaAgrupado(int serie, int ponto) {
    const QList<TSerieGrafico*> series = ChartAgrupado->Series();
    // An index outside the chart's current series gives an empty hint.
    if (!m_graficoAgrupado || serie < 0 || serie >= series.size()) return {};
    return DicaPontoAgrupado(*m_graficoAgrupado, *series.at(serie), ponto);
}

// Handles a double click on a bar, line point or slice. A graph that does not allow filters says
// so in a message, while a highlighted one ignores the click silently.
void TfvdGraficoBase2009::pontoAgrupadoClicado(TGrafico* chart, int serie, int ponto) {
    if (!m_graficoAgrupado || serie < 0 || ponto < 0) return;
    if (!m_graficoAgrupado->PermiteFiltro) {
        MensagemAtencao(Traduz(QString::fromUtf8(kMsgCategoriaSemFiltro)));
        return;
    }
    if (m_graficoAgrupado->Destacado) return;
    const QList<TSerieGrafico*> series = chart->Series();
    if (serie >= series.size()) return;
    // Set only while the filter is applied, so that the drawing it causes can refill the existing
    // series rather than create new ones.
    m_graficoAgrupado->Redesenho = true;
    FiltraCategoria(series.at(serie), ponto);
    // The pointer is tested again because FiltraCategoria rebuilds the graph, and the object may
    // no longer be there.
    if (m_graficoAgrupado) m_graficoAgrupado->Redesenho = false;
}

void TfvdGraficoBase2009::linhaAgrupadaClicada(int linha) {
    if (!m_graficoAgrupado || !qyGrafAgrupado->Active()) return;
    if (!m_graficoAgrupado->PermiteFiltro) {
        MensagemAtencao(Traduz(QString::fromUtf8(kMsgCategoriaSemFiltro)));
        return;
    }
    // MoveTo puts the query on the clicked row. FiltraCategoria then gets no series and uses the
    // current record, so a failed move must stop here.
    if (m_graficoAgrupado->Destacado || !qyGrafAgrupado->MoveTo(linha)) return;
    FiltraCategoria(nullptr, linha);
}

// Adds a filter for one category and rebuilds both graphs. With a series, the record is found by
// the point's label; without one, the caller must already have placed the query on the record.
void TfvdGraficoBase2009::FiltraCategoria(TSerieGrafico* serie, int indice) {
    if (!m_graficoAgrupado || !m_objetoTela || !qyGrafAgrupado->Active() || qyGrafAgrupado->IsEmpty()) return;
    // At most two filters can be active; a third attempt only shows the message.
    if (m_objetoTela->Filtros.size() >= 2) {
        MensagemErro(Traduz(QString::fromUtf8(kMsgLimiteFiltros)));
        return;
    }
    TObjetoGrafico& g = *m_graficoAgrupado;
    if (serie) {
        if (indice < 0 || indice >= serie->Quantidade()) return;
        // The comparison ignores case and outer spaces, as the labels were trimmed when the points
        // were added. A label that matches no record, such as a merged slice's caption that is no
        // category, ends without a filter and with the query back on its first record.
        const QString rotulo = serie->Ponto(indice).rotulo.trimmed();
        const QString categoria = g.CampoCategoria.isEmpty() ? QStringLiteral("descricao") : g.CampoCategoria;
        bool achou = false;
        for (qyGrafAgrupado->First(); !qyGrafAgrupado->Eof(); qyGrafAgrupado->Next())
            if (qyGrafAgrupado->FieldByName(categoria).AsString().trimmed().compare(rotulo, Qt::CaseInsensitive) == 0) {
                achou = true;
                break;
            }
        if (!achou) {
            qyGrafAgrupado->First();
            return;
        }
    }
    const QString descricao = qyGrafAgrupado->FindField(QStringLiteral("descricao")).AsString().trimmed();
    AdicionaFiltroCategoria(*m_objetoTela, g.cdGrafico, g.Nome, descricao);
    MontaFiltroCategoria();
    // MontaFiltroCategoria runs between adding the filter and reading it back, so both the object
    // and the list are checked again before last() is used.
    if (!m_objetoTela || m_objetoTela->Filtros.isEmpty()) return;
    TFiltro& f = m_objetoTela->Filtros.last();
    if (f.condicao.trimmed().isEmpty()) {
        // no condition for this category: no query may get an empty "AND "
        m_objetoTela->Filtros.removeLast();
        MensagemAtencao(Traduz(QString::fromUtf8(kMsgCategoriaSemFiltro)));
        return;
    }
    // White is the default; a filter taken from a pie gets its slice's colour. This must come
    // before the update below, which shows the filter and refills the series the colour is read
    // from.
    f.cor = QColor(Qt::white);
    if (g.TipoSerie.toUpper() == u'P' && !g.Series.empty()) f.cor = CorCategoria(descricao, *g.Series.back(), g.NumeroFatias);
    AtualizaPainelFiltro(true, true);
}

QString TfvdGraficoBase2009::RetornaCampoPeriodo() const {
    if (!m_graficoPeriodo || !m_objetoTela) return {};
    return ::RetornaCampoPeriodo(m_graficoPeriodo->CampoData, m_graficoPeriodo->PeriodosPorAno, m_objetoTela->AnoFiltro);
}

void TfvdGraficoBase2009::FiltraPeriodo(int periodo, int ano, bool redesenhaPeriodo) {
    if (!m_graficoPeriodo || !m_objetoTela) return;
    // A refused filter shows the limit message and leaves both graphs untouched.
    if (!AplicaFiltroPeriodo(*m_objetoTela, *m_graficoPeriodo, periodo, ano)) {
        MensagemErro(Traduz(QString::fromUtf8(kMsgLimiteFiltros)));
        return;
    }
    // Set around the update so that the period graph can be redrawn with its existing series; the
    // pointer is tested again afterwards because the update may rebuild that graph.
    m_graficoPeriodo->Redesenho = true;
    AtualizaPainelFiltro(redesenhaPeriodo, true);
    if (m_graficoPeriodo) m_graficoPeriodo->Redesenho = false;
}

// Writes the filter captions, asks PainelFiltro for positions, colours and visibility, and applies
// them. The graphs are rebuilt last, and only those the flags ask for: the period graph first,
// then the grouped one.
void TfvdGraficoBase2009::AtualizaPainelFiltro(bool redesenhaPeriodo, bool redesenhaAgrupado) {
    // Without a screen object the list is empty, and the bar is laid out as for no filter.
    const TFiltros filtros = m_objetoTela ? m_objetoTela->Filtros : TFiltros();
    lbFiltroCampo1->setText(filtros.isEmpty() ? QString() : filtros.at(0).legenda);
    lbFiltroCampo2->setText(filtros.size() > 1 ? filtros.at(1).legenda : QString());
    // The labels must fit their new text first, since their widths are what PainelFiltro computes
    // the positions from.
    for (QLabel* l : {lbFiltroCampo1, lbFiltroCampo2, lbSeparador2}) l->adjustSize();
    const TPainelFiltro p = PainelFiltro(filtros, lbNenhumFiltro->x(), lbFiltroCampo1->width(), lbSeparador2->width(),
                                         lbFiltroCampo2->width(), btLimpaFiltro->width());
    lbFiltroCampo1->setStyleSheet(QStringLiteral("color:%1;font-weight:bold").arg(p.cor1.name()));
    lbFiltroCampo2->setStyleSheet(QStringLiteral("color:%1;font-weight:bold").arg(p.cor2.name()));
    // The style sheet makes the text bold, so the labels are sized again before coloca centres
    // them by height.
    for (QLabel* l : {lbFiltroCampo1, lbFiltroCampo2}) l->adjustSize();
    const int altura = pnPainelFiltro->height();
    auto coloca = [altura](QWidget* w, int x, bool visivel) {
        w->move(x, (altura - w->height()) / 2);
        w->setVisible(visivel);
    };
    lbNenhumFiltro->setVisible(p.nenhum);
    coloca(lbFiltroCampo1, p.xCampo1, p.campo1);
    coloca(lbSeparador2, p.xSeparador, p.separador);
    coloca(lbFiltroCampo2, p.xCampo2, p.campo2);
    coloca(btLimpaFiltro, p.xLimpa, p.limpa);
    coloca(btVoltaFiltro, p.xVolta, p.volta);
    if (redesenhaPeriodo) MontaGraficoPeriodo();
    if (redesenhaAgrupado) MontaGraficoAgrupado();
}

void TfvdGraficoBase2009::limpaFiltro() {
    if (!m_objetoTela) return;
    LimpaFiltros(*m_objetoTela);
    // Both graphs are rebuilt, since the filters affect them both.
    AtualizaPainelFiltro(true, true);
}

void TfvdGraficoBase2009::voltaFiltro() {
    if (!m_objetoTela) return;
    VoltaFiltro(*m_objetoTela);
    AtualizaPainelFiltro(true, true);
}

// ---- the filtered period ------------------------------------------------------------------------

void TfvdGraficoBase2009::DestacaPeriodoFiltrado() {
    // PeriodoFiltro 0 means that no period is filtered, and the points keep their colours.
    // Otherwise each series is emptied and refilled with the same values and labels, changing only
    // the colours.
    if (!m_graficoPeriodo || !m_objetoTela || m_objetoTela->PeriodoFiltro == 0) return;
    const TObjetoGrafico& g = *m_graficoPeriodo;
    const QList<TSerieGrafico*> series = ChartPeriodo->Series();
    const TCoresGrafico cores = Cores();
    for (TSerieGrafico* s : series) {
        // read every point's period before any colour changes: the sequence view reads the year
        // from the colour
        QList<TPeriodoPonto> periodos;
        for (int k = 0; k < s->Quantidade(); ++k) periodos << PeriodoDoPonto(*s, k, g.Comparativo, cores);
        // A local copy is needed because Limpa empties the series before its points are added
        // back.
        QList<TPontoGrafico> pontos = s->Pontos();
        s->Limpa();
        for (int k = 0; k < pontos.size(); ++k) {
            const TPeriodoPonto& pp = periodos.at(k);
            QColor referencia = s->cor;
            if (!g.Comparativo) {
                // In the sequence view the reference colour is that of the point's year, found by
                // its distance from the series' tag: with tag 2007, a point of 2009 uses the
                // series at index 2. A year outside the list keeps the series' own colour.
                const qsizetype indice = pp.ano - s->tag;
                if (indice >= 0 && indice < series.size()) referencia = series.at(indice)->cor;
            }
            const TPontoGrafico& p = pontos.at(k);
            if (p.nulo)
                s->AdicionaNulo(p.rotulo);
            else
                s->Adiciona(p.valor, p.rotulo, CorPeriodoFiltrado(pp.periodo, pp.ano, m_objetoTela->PeriodoFiltro, m_objetoTela->AnoFiltro, referencia));
        }
    }
    ChartPeriodo->Atualiza();
}

void TfvdGraficoBase2009::atualizaLinhaDestacada() {
    if (!m_graficoPeriodo) return;
    TObjetoGrafico& g = *m_graficoPeriodo;
    // Cleared first, so every early return below leaves no row highlighted.
    g.LinhaDestacada = -1;
    if (!m_objetoTela || m_objetoTela->PeriodoFiltro == 0 || !qyGrafPeriodo->Active()) return;
    // Empty field names fall back to Periodo and Ano; if either column is missing from the query,
    // no row can be matched.
    const int cp = qyGrafPeriodo->IndiceCampo(g.CampoPeriodo.isEmpty() ? QStringLiteral("Periodo") : g.CampoPeriodo);
    const int ca = qyGrafPeriodo->IndiceCampo(g.CampoAno.isEmpty() ? QStringLiteral("Ano") : g.CampoAno);
    if (cp < 0 || ca < 0) return;
    // The first matching record wins. Rows are read from 0 but stored from 1, so a match at l 4
    // sets LinhaDestacada to 5.
    for (int l = 0; l < qyGrafPeriodo->RecordCount(); ++l)
        if (LinhaPeriodoFiltrada(qyGrafPeriodo->Valor(l, cp).toInt(), qyGrafPeriodo->Valor(l, ca).toInt(), m_objetoTela->PeriodoFiltro,
                                 m_objetoTela->AnoFiltro, g.PeriodosPorAno)) {
            g.LinhaDestacada = l + 1;  // the record number
            return;
        }
}

QColor TfvdGraficoBase2009::CorBarraPeriodo(int linha) const {
    // The cast is needed because this method is const and Base() is called on a non-const object;
    // only the configured colours are read through it.
    const QColor primeira = TCoresGrafico(const_cast<TfvdGraficoBase2009*>(this)->Base().Config.coresSerie).Cor(1);
    if (!m_graficoPeriodo || !m_objetoTela || m_objetoTela->PeriodoFiltro == 0 || !qyGrafPeriodo->Active()) return primeira;
    const TObjetoGrafico& g = *m_graficoPeriodo;
    const int cp = qyGrafPeriodo->IndiceCampo(g.CampoPeriodo.isEmpty() ? QStringLiteral("Periodo") : g.CampoPeriodo);
    const int ca = qyGrafPeriodo->IndiceCampo(g.CampoAno.isEmpty() ? QStringLiteral("Ano") : g.CampoAno);
    if (cp < 0 || ca < 0) return primeira;
    // Here linha goes to Valor as it arrives, with no shift, unlike the swatch drawing above.
    const bool filtrada = LinhaPeriodoFiltrada(qyGrafPeriodo->Valor(linha, cp).toInt(), qyGrafPeriodo->Valor(linha, ca).toInt(),
                                               m_objetoTela->PeriodoFiltro, m_objetoTela->AnoFiltro, g.PeriodosPorAno);
    // With a period filter active, the filtered rows keep the first series colour and the others
    // get its lighter shade, so the chosen period stands out.
    return filtrada ? primeira : CorClara(primeira);
}
