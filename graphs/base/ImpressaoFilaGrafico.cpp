/*
 * Builds one printable report out of a queue of graphs and applies the delete and move commands of
 * its pictures. MontaRelatorioFila numbers the graphs, has TMontagem make one sub-report for each
 * according to its TipoSerie, and registers the handlers that colour, size and hide components at
 * print time. Tags and names hold a graph's position in the queue, so AplicaComandoFila must get
 * the same vector in the same order. It changes OrdemImpressao and re-sorts the sub-reports;
 * OrdemFinalFila then reads the surviving order. The handlers keep pointers to the graphs, which
 * must outlive the report.
 */
#include "graphs/base/ImpressaoFilaGrafico.h"

#include "core/text/Traduz.h"
#include "graphs/base/ConfiguraGrafico.h"
#include "graphs/base/CoresGrafico.h"
#include "graphs/base/GraficoAgrupado.h"
#include "reportengine/Desenho.h"
#include "ui/graficos/Grafico.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// Measures are in millimetres. Title, period and command pictures stay above this height in the
// header band, and the section's body starts about here.
constexpr double kTopoCorpo = 11.906;
constexpr double kAlturaLinhaLegenda = 3.969;
const QColor kCinza(Qt::gray);
// TConjuntoComColunas writes this column and the print handlers read it back, so both sides share
// the one name.
const QString kColunaLinha = QStringLiteral("nuLinhaFila");
// Just enough to order the sub-reports by their tops: the hundredth one sits 0.099 lower than the
// first.
constexpr double kPassoCadeia = 0.001;

// Days count from 30 December 1899 and the fraction is the time of day, which floor drops: 2.75 is
// 1 January 1900. Zero stands for no date and gives an invalid QDate, whose text is empty.
QDate dataDe(double dias) { return dias == 0 ? QDate() : QDate(1899, 12, 30).addDays(qint64(std::floor(dias))); }

// The three command pictures: a cross, an arrow down and an arrow up.
QByteArray icone(int tipo) {
    return GravaDesenho(QSizeF(32, 32), [tipo](QPainter& p) {
        p.setBrush(tipo == 0 ? QColor(200, 40, 40) : QColor(40, 100, 190));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        if (tipo == 0) {
            p.drawLine(9, 9, 23, 23);
            p.drawLine(23, 9, 9, 23);
        } else {
            // The sign mirrors the arrow. Since y grows downwards, the tip is at 16 + 8 = 24
            // pointing down and at 8 pointing up, with the wings at 18 or 14.
            const int s = tipo == 1 ? 1 : -1;
            p.drawLine(16, 16 - 8 * s, 16, 16 + 8 * s);
            p.drawLine(16, 16 + 8 * s, 10, 16 + 2 * s);
            p.drawLine(16, 16 + 8 * s, 22, 16 + 2 * s);
        }
    });
}

// Another data set with constant columns added (the header's pictures on every row).
class TConjuntoComColunas : public IConjuntoDados {
public:
    // Names and values run in parallel and must have the same length: Colunas lists the names,
    // while Valor counts the values to find the place of the row number.
    TConjuntoComColunas(std::shared_ptr<const IConjuntoDados> base, QStringList colunas, QVariantList valores)
        : m_base(std::move(base)), m_colunas(std::move(colunas)), m_valores(std::move(valores)) {}
    // The last column numbers the rows from 0 (the handlers tell the last row and the highlighted one).
    QStringList Colunas() const override { return m_base->Colunas() + m_colunas + QStringList{kColunaLinha}; }
    int NumLinhas() const override { return m_base->NumLinhas(); }
    // With 2 base columns and 4 added ones, 0 and 1 go to the base, 2 to 5 are the constants and 6
    // is the row number. A column past that gives an empty QVariant.
    QVariant Valor(int linha, int coluna) const override {
        const int n = int(m_base->Colunas().size());
        if (coluna < n) return m_base->Valor(linha, coluna);
        if (coluna == n + m_valores.size()) return linha;
        return m_valores.value(coluna - n);
    }
    using IConjuntoDados::Valor;

private:
    std::shared_ptr<const IConjuntoDados> m_base;
    QStringList m_colunas;
    QVariantList m_valores;
};

TComponenteModelo componente(TTipoComponente tipo, const QString& nome, double esquerda, double topo, double largura, double altura) {
    TComponenteModelo c;
    c.tipo = tipo;
    c.nome = nome;
    c.esquerda = esquerda;
    c.topo = topo;
    c.largura = largura;
    c.altura = altura;
    return c;
}

TComponenteModelo rotulo(const QString& nome, const QString& texto, double esquerda, double topo, double largura, double altura,
                         double tamanho, bool negrito, Qt::Alignment alinhamento = Qt::AlignLeft) {
    TComponenteModelo c = componente(TTipoComponente::Rotulo, nome, esquerda, topo, largura, altura);
    c.texto = texto;
    c.fonte.tamanho = tamanho;
    c.fonte.negrito = negrito;
    c.alinhamento = alinhamento;
    return c;
}

// A width of 0 makes a vertical rule and a height of 0 a horizontal one; the callers here pass one
// or the other.
TComponenteModelo linhaCinza(const QString& nome, double esquerda, double topo, double largura, double altura) {
    TComponenteModelo c = componente(TTipoComponente::Linha, nome, esquerda, topo, largura, altura);
    c.cor = kCinza;
    c.espessura = 0.794 / 3;  // the rule's pen, not its frame
    return c;
}

// The picture is read from the data set column named in campo, so comIcones has to add that
// column. It is stretched to the frame, which is why the charts are recorded at the very size of
// their frame.
TComponenteModelo imagemCampo(const QString& nome, const QString& campo, double esquerda, double topo, double largura, double altura) {
    TComponenteModelo c = componente(TTipoComponente::Imagem, nome, esquerda, topo, largura, altura);
    c.campo = campo;
    c.manterProporcao = false;
    return c;
}

// 1 is right and 2 is centre; 0 and other values fall to left.
Qt::Alignment alinhamento(quint8 a) { return a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft; }

std::shared_ptr<TBandaModelo> banda(TTipoBanda tipo, const QString& nome, double altura) {
    auto b = std::make_shared<TBandaModelo>();
    b->tipo = tipo;
    b->nome = nome;
    b->altura = altura;
    return b;
}

// The chart of a queued graph as it is printed, at `largura` × `altura` millimetres: a vector
// drawing, so paper and PDF get lines and text rather than a picture of them.
QByteArray imagemGrafico(const TObjetoGrafico& g, double largura, double altura, bool pizza) {
    TGrafico chart;
    ConfiguraChart(chart, g, QStringLiteral("Printer"));
    if (pizza) chart.SetMargens(QMargins(1, 0, 1, 0));
    for (const auto& s : g.Series) chart.AdicionaSerie(s.get());
    // tenths of a millimetre: the recorded canvas
    const QSizeF tamanho(largura * 10, altura * 10);
    // Desenha gets both the canvas and the paper size, since their units differ: a chart of 180 ×
    // 88 mm is recorded on 1800 × 880.
    QByteArray r = GravaDesenho(tamanho, [&](QPainter& p) { chart.Desenha(p, QRectF(QPointF(0, 0), tamanho), QSizeF(largura, altura)); });
    // The series belong to the graph and the local chart merely borrows them, so it lets go of
    // them before it is destroyed.
    chart.RemoveSeries();
    return r;
}

// Lays out the sections of the queue. A section method fills the bands of the sub-report it is
// given, registers the data set under sub.dados when there is a report, and returns the heights
// and keep-together flags. The parameter indice is the graph's position in the queue; it goes into
// the component names, which keeps them distinct between sections.
class TMontagem {
public:
    TMontagem(TModeloRelatorio& m, TRelatorio* r, double largura) : m_modelo(m), m_relatorio(r), W(largura) {}

    void cabecalho(TBandaModelo& b, const TObjetoGrafico& g, int indice) {
        const QString s = QString::number(indice);
        b.componentes << rotulo(QStringLiteral("lbTitulo") + s, TituloImpressao(g.Titulo), 0, 1.323, W, 4.233, 10, true, Qt::AlignHCenter);
        b.componentes << rotulo(QStringLiteral("lbPeriodo") + s, TextoPeriodoImpressao(g), 1.058, 7.673, 70, 3.175, 8, false);
        const QString filtro = TextoFiltroImpressao(g);
        if (!filtro.isEmpty()) {
            // The period label is longer with a complement, so the filter starts further right. On
            // a narrow page it still gets a width of 10.
            const double esq = g.ComplementoPeriodo.isEmpty() ? 55 : 75;
            b.componentes << rotulo(QStringLiteral("lbFiltro") + s, filtro, esq, 7.673, std::max(10.0, W - esq), 3.175, 8, false);
        }
        const struct {
            const char* nome;
            const char* campo;
            double recuo;
            QString acao;
        } comandos[] = {{"imgReportExcluir", "imgExcluir", 4.763, kAcaoExcluirGrafico},
                        {"imgReportMoverBaixo", "imgMoverBaixo", 8.731, kAcaoMoverAbaixo},
                        {"imgReportMoverAcima", "imgMoverAcima", 12.699, kAcaoMoverAcima}};
        for (const auto& c : comandos) {
            // Places count back from the right edge, so delete is outermost, then down, then up.
            TComponenteModelo img = imagemCampo(QLatin1String(c.nome) + s, QLatin1String(c.campo), W - c.recuo, 0.265, 4.233, 4.233);
            // The tag is the bare queue position here, while the coloured shapes carry the
            // position plus 1.
            img.tag = indice;
            img.aoImprimir = QStringLiteral("ppImgReportPrint");
            img.aoClicar = c.acao;
            b.componentes << img;
        }
    }

    // The columns of a table from x; the new x.
    double colunasTabela(TBandaModelo& b0, TBandaModelo& b1, TBandaModelo& b2, const TObjetoGrafico& g, double x, int indice) {
        const QString s = QString::number(indice);
        int n = 0;
        for (const TCampoTabela& c : g.CamposTabela) {
            const QString k = s + '_' + QString::number(n++);
            // Widths are screen pixels brought to paper at 3.5 per millimetre: 70 become 20. From
            // x = 1.058 the next column then starts at 1.058 + 20 + 2.26 = 23.318, and the rule
            // stands in the middle of the gap, at 22.188.
            const double w = c.Largura / 3.5;
            b0.componentes << rotulo(QStringLiteral("lbTitCol") + k, c.Titulo, x, 12.171, w, 3.704, 8, true, alinhamento(c.AlinhamentoTitulo));
            // S sums and C counts over the sub-report, M prints the figure already held in
            // ValorTotal, and other types leave the column without a total. A count drops the
            // column's format and stands at the left.
            if (c.TipoTotal == u'S' || c.TipoTotal == u'C') {
                TComponenteModelo t = componente(TTipoComponente::Calculo, QStringLiteral("clTotal") + k, x, 0.53, w, 4.022);
                t.funcao = c.TipoTotal == u'S' ? QStringLiteral("soma") : QStringLiteral("contagem");
                t.campo = c.Campo;
                t.escopo = QStringLiteral("subrelatorio");
                t.formato = c.TipoTotal == u'S' ? c.Formato : QString();
                t.fonte.negrito = true;
                t.alinhamento = c.TipoTotal == u'S' ? Qt::AlignRight : Qt::AlignLeft;
                if (c.CorTotal.isValid()) t.fonte.cor = c.CorTotal;
                b2.componentes << t;
            } else if (c.TipoTotal == u'M') {
                TComponenteModelo t = rotulo(QStringLiteral("lbTotal") + k, FormataValorRelatorio(double(c.ValorTotal), c.Formato), x, 0.53, w,
                                             4.022, 8, true, Qt::AlignRight);
                if (c.CorTotal.isValid()) t.fonte.cor = c.CorTotal;
                b2.componentes << t;
            }
            TComponenteModelo v = componente(TTipoComponente::Campo, QStringLiteral("dbCol") + k, x, 0.265, w, 4.022);
            v.campo = c.Campo;
            v.formato = c.Formato;
            v.alinhamento = alinhamento(c.Alinhamento);
            b1.componentes << v;
            x += w + 2.26;
            b0.componentes << linhaCinza(QStringLiteral("lnCol") + k, x - 1.13, 11.842, 0, 4.297);
        }
        return x;
    }

    // AplicaComandoFila finds the graph again through the number in the name, so both places must
    // agree on the prefix and on counting from 1.
    TComponenteModelo subRelatorio(int ordem, const QString& dados) {
        // each starts below the ones placed above it (a higher top in the band)
        TComponenteModelo c = componente(TTipoComponente::SubRelatorio, QStringLiteral("ppSubReport") + QString::number(ordem + 1), 0,
                                         ordem * kPassoCadeia, W, 0);
        c.dados = dados;
        return c;
    }

    // Puts the three command pictures behind a section's own extra columns. Since cabecalho asks
    // for them by these names in every section, a data set registered without passing through here
    // would lack them.
    std::shared_ptr<const IConjuntoDados> comIcones(std::shared_ptr<const IConjuntoDados> base, QStringList colunas = {}, QVariantList valores = {}) {
        colunas << QStringLiteral("imgExcluir") << QStringLiteral("imgMoverBaixo") << QStringLiteral("imgMoverAcima");
        valores << icone(0) << icone(1) << icone(2);
        return std::make_shared<TConjuntoComColunas>(std::move(base), colunas, valores);
    }

    // A table, pie or cross table without rows: its header alone, so the user sees it is queued.
    TSecaoFila semLinhas(TComponenteModelo& sub, const TObjetoGrafico& g, int indice) {
        TSecaoFila r;
        auto b0 = banda(TTipoBanda::Titulo, QStringLiteral("bdCabecalho") + QString::number(indice), kTopoCorpo + 5);
        cabecalho(*b0, g, indice);
        b0->componentes << rotulo(QStringLiteral("lbSemLinhas") + QString::number(indice),
                                  QStringLiteral("Não foram encontrados informações para os parâmetros informados"), 1.058, kTopoCorpo, W - 2, 4, 8,
                                  false);
        sub.subTitulo = b0;
        // The wrapper takes its row count from the base, so one row without values is enough to
        // make the picture columns readable.
        auto um = std::make_shared<TConjuntoDadosMemoria>();
        um->AdicionaLinha({});
        if (m_relatorio) m_relatorio->DefineDados(sub.dados, comIcones(um));
        r.alturaCabecalho = b0->altura;
        r.mantemJunto = true;
        return r;
    }

    TSecaoFila barraLinha(TComponenteModelo& sub, const TObjetoGrafico& g, int indice) {
        TSecaoFila r;
        // With AlturaImpressao at 88 the band is 100.171 high and the chart takes 87.47 of it,
        // from 11.906 to 99.376.
        auto b0 = banda(TTipoBanda::Titulo, QStringLiteral("bdCabecalho") + QString::number(indice), g.AlturaImpressao + kTopoCorpo + 0.265);
        cabecalho(*b0, g, indice);
        const double alturaChart = g.AlturaImpressao - 0.53;
        b0->componentes << imagemCampo(QStringLiteral("imgGrafico") + QString::number(indice), QStringLiteral("imgGrafico"), 0.265, kTopoCorpo,
                                       W - 0.53, alturaChart);
        legendaMetaMedia(*b0, g, indice);
        sub.subTitulo = b0;
        auto um = std::make_shared<TConjuntoDadosMemoria>();
        um->AdicionaLinha({});
        if (m_relatorio)
            m_relatorio->DefineDados(sub.dados, comIcones(um, {QStringLiteral("imgGrafico")}, {imagemGrafico(g, W - 0.53, alturaChart, false)}));
        // Read after legendaMetaMedia, which may have made the band 5.6 higher.
        r.alturaCabecalho = b0->altura;
        r.mantemJunto = true;
        return r;
    }

    void legendaMetaMedia(TBandaModelo& b, const TObjetoGrafico& g, int indice) {
        if (!g.Meta.TemMeta && !g.Meta.TemMedia) return;
        const QString s = QString::number(indice);
        // The legend goes under the present bottom of the band: the old height becomes the place
        // of its rule and the band grows. The band must have its full height before this is
        // called.
        const double a = b.altura;
        b.altura += 5.6;
        b.componentes << linhaCinza(QStringLiteral("lnLegenda") + s, 0, a, W, 0);
        double esq = 1.323;
        if (g.Meta.TemMeta) {
            TComponenteModelo q = componente(TTipoComponente::Retangulo, QStringLiteral("shMeta") + s, esq, a + 1.59, 2.117, 2.91);
            q.preenchimento = Qt::black;
            q.cor = Qt::white;
            q.tag = 1;  // not a shape the farm's colour paints
            b.componentes << q;
            b.componentes << rotulo(QStringLiteral("lbMeta") + s,
                                    Traduz(QStringLiteral("Meta")) + QStringLiteral(": ") + FormataValorRelatorio(g.Meta.ValorMeta, g.Meta.Formato),
                                    esq + 3, a + 1.325, 26, 2.91, 7, false);
            // Room for the goal's square and text: the average starts at 31.323 beside a goal and
            // at 1.323 without one.
            esq += 30;
        }
        if (g.Meta.TemMedia) {
            TComponenteModelo q = componente(TTipoComponente::Retangulo, QStringLiteral("shMedia") + s, esq, a + 1.59, 2.117, 2.91);
            q.preenchimento = g.Meta.CorMedia;
            q.cor = g.Meta.CorMedia;
            q.tag = 1;
            b.componentes << q;
            b.componentes << rotulo(QStringLiteral("lbMedia") + s,
                                    Traduz(QStringLiteral("Média")) + QStringLiteral(": ") + FormataValorRelatorio(g.Meta.ValorMedia, g.Meta.FormatoMedia()),
                                    esq + 3, a + 1.325, 26, 2.91, 7, false);
        }
    }

    // Prints rows with their totals and, when CampoBarraProgresso is set, a bar to the right of
    // the columns. The graph is not const because the bar's full length is stored in it.
    TSecaoFila tabela(TComponenteModelo& sub, TObjetoGrafico& g, int indice) {
        TSecaoFila r;
        const auto dados = g.CarregaRecordset();
        auto b0 = banda(TTipoBanda::Titulo, QStringLiteral("bdCabecalho") + QString::number(indice), 16.2);
        auto b1 = banda(TTipoBanda::Detalhe, QStringLiteral("bdDetalhe") + QString::number(indice), 4.5);
        auto b2 = banda(TTipoBanda::Sumario, QStringLiteral("bdSumario") + QString::number(indice), 5.3);
        cabecalho(*b0, g, indice);
        const bool barra = !g.CampoBarraProgresso.isEmpty();
        // Up to 15 rows stay on one page, or up to 65 when there is a bar: 40 rows hold together
        // with a bar and may split without one.
        r.mantemJunto = (barra || dados->NumLinhas() <= 15) && dados->NumLinhas() < 66;
        const double x = colunasTabela(*b0, *b1, *b2, g, 1.058, indice);
        if (barra) {
            // The shape starts with width 0 and eventoShapeProgressBar gives it a length row by
            // row. That handler takes 1 off the tag to get the queue position.
            TComponenteModelo q = componente(TTipoComponente::Retangulo, QStringLiteral("shBarra") + QString::number(indice), x - 1.13 + 0.265,
                                             0.265, 0, b1->altura - 0.53);
            q.preenchimento = g.CorTabela;
            q.cor = g.CorTabela;
            q.tag = indice + 1;
            q.aoImprimir = QStringLiteral("eventoShapeProgressBar");
            b1->componentes << q;
            // AlturaImpressao is reused here as the full length of the bar, the width left beside
            // the columns: W = 190 and x = 100 give 90. The handler reads it while printing, so
            // the value must survive until then.
            g.AlturaImpressao = int(std::lround(W - x));
        }
        sub.subTitulo = b0;
        sub.subDetalhe = b1;
        sub.subSumario = b2;
        if (m_relatorio) m_relatorio->DefineDados(sub.dados, comIcones(dados));
        r.alturaCabecalho = b0->altura;
        return r;
    }

    // The pie hangs from the header band and reaches down beside the legend rows, so header, rows
    // and summary together have to be as tall as the pie.
    TSecaoFila pizza(TComponenteModelo& sub, const TObjetoGrafico& g, int indice) {
        TSecaoFila r;
        const QString s = QString::number(indice);
        const auto dados = g.CarregaRecordset();
        // A height of 88 counts as the normal size. With any other value the pie follows the
        // height of its legend, which is then at least 50.
        const bool normal = g.AlturaImpressao == 88;
        const double h = AlturaLegendaPizza(dados->NumLinhas(), normal);
        double alturaChart, alturaBanda;
        if (!normal) {
            alturaChart = h - 2.8 - 1.325;
            alturaBanda = h + kTopoCorpo + 0.265;
        } else {
            alturaChart = 88 + 2.8 - 1.325;
            alturaBanda = h > 88 ? h + kTopoCorpo + 0.53 : 88 + kTopoCorpo + 5.6 + 0.265;
        }
        // The legend table takes the sub-report's rows; the pie sits at its right in the header.
        auto b0 = banda(TTipoBanda::Titulo, QStringLiteral("bdCabecalho") + s, 16.2);
        auto b1 = banda(TTipoBanda::Detalhe, QStringLiteral("bdDetalhe") + s, kAlturaLinhaLegenda);
        // The summary band fills what the rows leave of the section: 10 rows at normal size give
        // 105.771 - 16.2 - 39.69 = 49.881. With many rows the remainder turns negative, hence the
        // floor of 0.8.
        auto b2 = banda(TTipoBanda::Sumario, QStringLiteral("bdSumario") + s, std::max(0.8, alturaBanda - 16.2 - dados->NumLinhas() * kAlturaLinhaLegenda));
        cabecalho(*b0, g, indice);
        double x = 1.058;
        TComponenteModelo q = componente(TTipoComponente::Retangulo, QStringLiteral("shLegenda") + s, x - 0.265, 0.265, 2.26, b1->altura - 0.53);
        q.tag = indice + 1;
        q.aoImprimir = QStringLiteral("eventoShapeLegenda");
        b1->componentes << q;
        x += 2.26 + 1.13;
        b0->componentes << linhaCinza(QStringLiteral("lnLegendaCor") + s, x - 1.13, 11.842, 0, 4.297);
        // colunasTabela reads nothing of the graph but CamposTabela, so an otherwise empty one can
        // carry the copied columns. Their widths are raised to at least 1 there, and the queued
        // graph keeps its own.
        TObjetoGrafico semTotais;
        for (TCampoTabela c : g.CamposTabela) {
            c.Largura = std::max(1, c.Largura);
            semTotais.CamposTabela << c;
        }
        x = colunasTabela(*b0, *b1, *b2, semTotais, x, indice);
        b2->componentes << linhaCinza(QStringLiteral("lnFimLegenda") + s, 0, 0, x, 0);
        // W = 190 and x = 80 leave 109.47. At 10 or less no picture is placed, and the same test
        // below leaves its data column with an empty array; the two tests must agree.
        const double larguraChart = std::round(W - x) - 0.53;
        if (larguraChart > 10) {
            TComponenteModelo img = imagemCampo(QStringLiteral("imgGrafico") + s, QStringLiteral("imgGrafico"), x, 15.875, larguraChart, alturaChart);
            b0->componentes << img;
        }
        sub.subTitulo = b0;
        sub.subDetalhe = b1;
        sub.subSumario = b2;
        if (m_relatorio)
            m_relatorio->DefineDados(sub.dados, comIcones(dados, {QStringLiteral("imgGrafico")},
                                                           {larguraChart > 10 ? imagemGrafico(g, larguraChart, alturaChart, true) : QByteArray()}));
        r.alturaCabecalho = alturaBanda;
        r.mantemJunto = true;
        r.alturaLegenda = h;
        // The height is capped at 257, so reaching the cap means the legend may split: 62 rows
        // give 254.546 and stay together, 63 reach the cap.
        r.legendaJunta = h < 257;
        return r;
    }

    // Prints two heading rows, the groups above and the column titles below, over rows of which
    // the last is treated as the totals row.
    TSecaoFila relacionada(TComponenteModelo& sub, const TObjetoGrafico& g, int indice) {
        TSecaoFila r;
        const QString s = QString::number(indice);
        const auto dados = g.CarregaRecordset();
        auto b0 = banda(TTipoBanda::Titulo, QStringLiteral("bdCabecalho") + s, 20.9);
        auto b1 = banda(TTipoBanda::Detalhe, QStringLiteral("bdDetalhe") + s, kAlturaLinhaLegenda);
        auto b2 = banda(TTipoBanda::Sumario, QStringLiteral("bdSumario") + s, 1.6);
        cabecalho(*b0, g, indice);
        double x = 1.058, e = -1;
        // Differs from an empty group name, so the first column opens a band even when its Grupo
        // is empty.
        QString grupo = QStringLiteral("\x01");
        int n = 0;
        for (const TCampoTabela& c : g.CamposTabela) {
            const QString k = s + '_' + QString::number(n++);
            // At 4.8 pixels per millimetre, against 3.5 in colunasTabela, more columns fit: 65
            // pixels take 13.54 instead of 18.57.
            const double w = c.Largura / 4.8;
            // Comparing with the previous column is enough while the columns of a group stand side
            // by side; a group that came back later would open a second band.
            if (c.Grupo != grupo) {
                grupo = c.Grupo;
                b0->componentes << rotulo(QStringLiteral("lbBanda") + k, c.Grupo, x, 12.171, w, 3.969, 8, true, alinhamento(c.AlinhamentoTitulo));
                b0->componentes << linhaCinza(QStringLiteral("lnBanda") + k, x - 1.13, kTopoCorpo, 0, 4.297);
                // Remembers where the first named group starts. The rule between the two heading
                // rows begins there and leaves out the ungrouped columns before it.
                if (e < 0 && !c.Grupo.isEmpty()) e = x;
            }
            QString titulo = c.Titulo;
            if (c.Imagem == 0) titulo = QStringLiteral("% L");
            else if (c.Imagem == 1) titulo = QStringLiteral("% C");
            b0->componentes << rotulo(QStringLiteral("lbCol") + k, titulo, x, 16.67, w, 3.969, 8, true, alinhamento(c.AlinhamentoTitulo));
            TComponenteModelo v = componente(TTipoComponente::Campo, QStringLiteral("dbCol") + k, x, 0.265, w, 3.387);
            v.campo = c.Campo;
            v.formato = c.Formato;
            v.alinhamento = alinhamento(c.Alinhamento);
            // a total column prints bold; the others print bold only on the totals row, the last
            const bool total = c.TipoTotal == u'S' || c.Titulo.compare(QStringLiteral("Total"), Qt::CaseInsensitive) == 0;
            // For eventoTotalTabRelPrint, tag 1 is left as it is, 0 prints on the ordinary rows
            // and 2 on the last one.
            v.tag = total ? 1 : 0;
            v.fonte.negrito = total;
            v.aoImprimir = QStringLiteral("eventoTotalTabRelPrint");
            b1->componentes << v;
            if (!total) {
                // The same field is placed twice on the same spot, plain and bold, and the handler
                // shows one of them: of 5 rows, 0 to 3 print the plain one and 4 the bold one.
                TComponenteModelo negrito = v;
                negrito.nome = QStringLiteral("dbColTotal") + k;
                negrito.tag = 2;
                negrito.fonte.negrito = true;
                b1->componentes << negrito;
            }
            x += w + 2.26;
            // The columns may run past the usable width; a rule that would fall outside it is not
            // drawn.
            if (x - 1.13 < W) b0->componentes << linhaCinza(QStringLiteral("lnCol") + k, x - 1.13, 16.076, 0, 4.498);
        }
        if (e >= 0) b0->componentes << linhaCinza(QStringLiteral("lnBandas") + s, e - 1.13, 16.076, std::min(x, W + 1.13) - (e - 1.13), 0);
        b2->componentes << linhaCinza(QStringLiteral("lnFim") + s, 0, 0.4, W, 0);
        sub.subTitulo = b0;
        sub.subDetalhe = b1;
        sub.subSumario = b2;
        if (m_relatorio) m_relatorio->DefineDados(sub.dados, comIcones(dados));
        r.alturaCabecalho = b0->altura;
        r.mantemJunto = true;
        return r;
    }

private:
    TModeloRelatorio& m_modelo;
    TRelatorio* m_relatorio;
    double W;
};

}  // namespace

double AlturaLegendaPizza(int linhas, bool tamanhoNormal) {
    // Two lines are added to the rows: 10 rows give 12 × 3.969 + 0.53 = 48.158, which becomes 50
    // when the size is not the normal one.
    double h = std::min(257.0, (linhas + 2) * kAlturaLinhaLegenda + 0.53);
    if (!tamanhoNormal) h = std::max(h, 50.0);
    return h;
}

QString TituloImpressao(const QString& titulo) {
    QString t = titulo;
    // The first line break alone is replaced; later ones stay. The pair \r\n counts as one break,
    // so "A\r\nB" becomes "A - B" with nothing left between.
    const qsizetype i = t.indexOf(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (i < 0) return t;
    const int n = t.mid(i, 2) == QLatin1String("\r\n") ? 2 : 1;
    return t.replace(i, n, QStringLiteral(" - "));
}

QString TextoPeriodoImpressao(const TObjetoGrafico& g) {
    // A date of 0 leaves its side of the dash empty.
    QString t = QStringLiteral("Período: ") + dataDe(g.DataInicial).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
                dataDe(g.DataFinal).toString(QStringLiteral("dd/MM/yyyy"));
    if (!g.ComplementoPeriodo.isEmpty()) t += QStringLiteral(" (") + g.ComplementoPeriodo + ')';
    return t;
}

QString TextoFiltroImpressao(const TObjetoGrafico& g) {
    // An empty result makes cabecalho leave the filter label out.
    if (g.Filtros.isEmpty()) return {};
    QStringList d;
    for (const TFiltro& f : g.Filtros) d << f.legenda;
    return Traduz(QStringLiteral("FILTRO")) + QStringLiteral(": ") + d.join(QStringLiteral("  >  "));
}

namespace {

// Gives null for a position outside the queue. A tag of 0 arrives as -1, and the handlers then
// leave the component alone.
const TObjetoGrafico* graficoDaTag(const std::vector<TObjetoGrafico*>& fila, int indice) {
    return indice >= 0 && indice < int(fila.size()) ? fila[size_t(indice)] : nullptr;
}

// The names must match the aoImprimir strings set in TMontagem. The two shape handlers copy the
// vector of pointers, so later changes to the caller's vector don't reach them, while changes to
// the graphs do. The last handler holds a reference to the report.
void registraEventos(TRelatorio& r, const std::vector<TObjetoGrafico*>& fila) {
    r.RegistraEvento(QStringLiteral("ppImgReportPrint"),
                     [](TComponenteImpresso& c) { c.visivel = c.contexto.Destino().toUpper() == QLatin1String("SCREEN"); });
    r.RegistraEvento(QStringLiteral("eventoShapeProgressBar"), [fila](TComponenteImpresso& c) {
        const TObjetoGrafico* g = graficoDaTag(fila, c.Tag() - 1);
        if (!g) return;
        const double cheia = g->AlturaImpressao;
        // With a full length of 90, a value of 50 prints 45 and 120 is held at 90. A negative
        // value becomes 0, which hides the shape.
        c.largura = std::clamp(c.Valor(g->CampoBarraProgresso).toDouble() * cheia / 100.0, 0.0, cheia);
        c.visivel = c.largura > 0;
        // A LinhaDestacada below 0 means no highlight; otherwise the rows other than that one get
        // the light tint.
        if (g->LinhaDestacada >= 0 && c.Valor(kColunaLinha).toInt() != g->LinhaDestacada) c.corFundo = CorClara(g->CorTabela);
        else c.corFundo = g->CorTabela;
    });
    r.RegistraEvento(QStringLiteral("eventoShapeLegenda"), [fila](TComponenteImpresso& c) {
        const TObjetoGrafico* g = graficoDaTag(fila, c.Tag() - 1);
        if (!g || g->Series.empty()) return;
        // Taking the colour from the first series makes the legend square match its slice, also
        // for categories merged into one slice.
        c.corFundo = CorCategoria(c.Valor(g->CampoCategoria).toString(), *g->Series.front(), g->NumeroFatias);
    });
    r.RegistraEvento(QStringLiteral("eventoTotalTabRelPrint"), [&r](TComponenteImpresso& c) {
        if (c.Tag() == 1) return;
        const auto dados = r.Dados(c.dados);
        // Without a data set this is false, so the plain copy of the field is the one that shows.
        const bool ultima = dados && c.Valor(kColunaLinha).toInt() == dados->NumLinhas() - 1;
        c.visivel = (c.Tag() == 2) == ultima;
    });
}

}  // namespace

// Numbers the whole queue afresh, so a graph that AplicaComandoFila marked as deleted prints again
// if it is still in the vector; OrdemFinalFila gives a vector without those. The pointers must not
// be null. The list in secoes is optional; it is emptied first and then gets one entry per graph,
// in queue order.
std::shared_ptr<TRelatorio> MontaRelatorioFila(const std::vector<TObjetoGrafico*>& fila, std::vector<TSecaoFila>* secoes) {
    TModeloRelatorio m;
    m.nome = QStringLiteral("Gráficos");
    m.margemEsquerda = m.margemDireita = 10;
    m.margemTopo = m.margemBase = 8;
    m.dados = QStringLiteral("ppGeral");
    m.detalhe = banda(TTipoBanda::Detalhe, QStringLiteral("bdDetalheFila"), 0);
    // the standard frame of the reports fills these: the farm, the program and the pages
    m.cabecalho = banda(TTipoBanda::Cabecalho, QStringLiteral("bdCabecalhoPagina"), 14);
    m.rodape = banda(TTipoBanda::Rodape, QStringLiteral("bdRodapePagina"), 12);
    auto r = std::make_shared<TRelatorio>(m);
    TModeloRelatorio& mr = r->Modelo();
    // The usable width is asked for after the margins are set, because TMontagem places everything
    // at the right edge from it.
    TMontagem montagem(mr, r.get(), mr.LarguraUtil());
    if (secoes) secoes->clear();
    for (size_t i = 0; i < fila.size(); ++i) {
        TObjetoGrafico& g = *fila[i];
        g.OrdemImpressao = int(i);
        TComponenteModelo sub = montagem.subRelatorio(int(i), QStringLiteral("ppGrafico") + QString::number(i + 1));
        TSecaoFila secao;
        const bool tabular = g.TipoSerie == u'P' || g.TipoSerie == u'R' || g.TipoSerie == u'T';
        // Emptiness matters for the three types that print rows. The other types go to barraLinha,
        // which draws the graph's series and needs no rows.
        if (tabular && g.CarregaRecordset()->Vazio()) secao = montagem.semLinhas(sub, g, int(i));
        else switch (g.TipoSerie.unicode()) {
        case u'P': secao = montagem.pizza(sub, g, int(i)); break;
        case u'R': secao = montagem.relacionada(sub, g, int(i)); break;
        case u'T': secao = montagem.tabela(sub, g, int(i)); break;
        default: secao = montagem.barraLinha(sub, g, int(i)); break;
        }
        secao.subRelatorio = sub.nome;
        secao.tipo = g.TipoSerie;
        // a pie's legend is the section's own rows: a legend taller than a page may split
        sub.manterJunto = secao.mantemJunto && (g.TipoSerie != u'P' || secao.legendaJunta);
        mr.detalhe->componentes << sub;
        g.SubRelatorio = nullptr;
        if (secoes) secoes->push_back(secao);
    }
    // the page prints its detail band once: one row
    auto geral = std::make_shared<TConjuntoDadosMemoria>(QStringList{QStringLiteral("cdItem")});
    geral->AdicionaLinha({1});
    r->DefineDados(QStringLiteral("ppGeral"), geral);
    registraEventos(*r, fila);
    return r;
}

// Here indice is the position in the queue, not the present print order, so the tags of the
// pictures stay valid after moves. The result is false, with nothing changed, for a position
// outside the queue, a deleted graph, an unknown action or a move past either end.
bool AplicaComandoFila(TRelatorio& relatorio, const std::vector<TObjetoGrafico*>& fila, const QString& acao, int indice) {
    TObjetoGrafico* g = indice >= 0 && indice < int(fila.size()) ? fila[size_t(indice)] : nullptr;
    if (!g || g->OrdemImpressao < 0) return false;
    const int a = g->OrdemImpressao;
    auto deOrdem = [&](int ordem) -> TObjetoGrafico* {
        for (TObjetoGrafico* o : fila)
            if (o->OrdemImpressao == ordem) return o;
        return nullptr;
    };
    if (acao == kAcaoExcluirGrafico) {
        // The mark is set before the loop so that the deleted graph is not shifted itself. The
        // orders stay without gaps: deleting the 1 of 0, 1, 2 leaves 0, -99, 1.
        g->OrdemImpressao = -99;
        for (TObjetoGrafico* o : fila)
            if (o->OrdemImpressao >= a) --o->OrdemImpressao;
    } else if (acao == kAcaoMoverAbaixo || acao == kAcaoMoverAcima) {
        // As the orders have no gaps, the neighbour is exactly one away. The first graph moving
        // up, or the last moving down, finds none.
        TObjetoGrafico* outro = deOrdem(acao == kAcaoMoverAbaixo ? a + 1 : a - 1);
        if (!outro) return false;
        std::swap(g->OrdemImpressao, outro->OrdemImpressao);
    } else
        return false;
    // the chain of sub-reports follows the orders; a deleted one is hidden
    TBandaModelo* b = relatorio.Modelo().Banda(QStringLiteral("bdDetalheFila"));
    // The orders have changed by now, so the command counts as done even without a band to
    // rearrange.
    if (!b) return true;
    QList<TComponenteModelo> subs, outros;
    for (const TComponenteModelo& c : b->componentes) (c.tipo == TTipoComponente::SubRelatorio ? subs : outros) << c;
    auto ordemDe = [&](const TComponenteModelo& c) {
        // "ppSubReport3" leads to fila[2]. A deleted graph gets 1000, which sorts it last and is
        // the sign for hiding it below, so real orders must stay under 1000.
        const int i = c.nome.mid(int(QStringLiteral("ppSubReport").size())).toInt() - 1;
        const TObjetoGrafico* o = i >= 0 && i < int(fila.size()) ? fila[size_t(i)] : nullptr;
        return o && o->OrdemImpressao >= 0 ? o->OrdemImpressao : 1000;
    };
    std::stable_sort(subs.begin(), subs.end(), [&](const auto& x, const auto& y) { return ordemDe(x) < ordemDe(y); });
    for (qsizetype k = 0; k < subs.size(); ++k) {
        subs[k].visivel = ordemDe(subs[k]) < 1000;
        // Tops are handed out again from 0 in the new order; sorting the list alone would leave
        // the old tops, which hold the chain together.
        subs[k].topo = double(k) * kPassoCadeia;
    }
    b->componentes = outros + subs;
    return true;
}

// Gives the same pointers in print order, without the graphs marked as deleted; the queue passed
// in keeps its own order.
std::vector<TObjetoGrafico*> OrdemFinalFila(const std::vector<TObjetoGrafico*>& fila) {
    std::vector<TObjetoGrafico*> r;
    for (TObjetoGrafico* g : fila)
        if (g->OrdemImpressao >= 0) r.push_back(g);
    std::stable_sort(r.begin(), r.end(), [](const TObjetoGrafico* a, const TObjetoGrafico* b) { return a->OrdemImpressao < b->OrdemImpressao; });
    return r;
}
