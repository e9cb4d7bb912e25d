/*
 * Draws a query's records as a styled table and keeps a set of marked records that can be dragged
 * out. The header and the delegate hold no settings of their own: on each paint they ask the grid
 * for column options, titles and cell texts, so most option changes need just a repaint, while
 * order, visibility and widths go through AplicaColunas. List columns are tied to query fields by
 * name, so a list position and a model column are different numbers. Mouse events drive the
 * marking through a press step and a release step joined by m_cliqueSimples, and marks are text
 * keys held in sorted order.
 */
#include "ui/controls/TvdDBGrid.h"

#include "core/text/TituloCampo.h"
#include "ui/controls/ModeloGrade.h"
#include "ui/controls/vdComum.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "ui/controls/vdDataCorrida.h"

#include <QApplication>
#include <QDrag>
#include <QFontMetrics>
#include <QMimeData>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

QColor cor(quint32 c) { return CorTColor(c); }

const QColor kRealce(Qt::white);         // button highlight
const QColor kSombra(0xA0, 0xA0, 0xA0);  // button shadow

// Light along the left and top edges, dark along the bottom and right, `espessura` pixels,
// starting `dentro` pixels inside the rectangle.
void Moldura(QPainter& p, const QRect& r, const QColor& claro, const QColor& escuro, int espessura, int dentro = 0) {
    // Each pass draws one ring a pixel further in. The dark lines come second and so own the
    // shared bottom-left and top-right corners. Passing the two colours swapped turns a raised
    // frame into a lowered one.
    for (int i = dentro; i < dentro + espessura; ++i) {
        const QRect q = r.adjusted(i, i, -i, -i);
        p.setPen(claro);
        p.drawLine(q.topLeft(), q.topRight());
        p.drawLine(q.topLeft(), q.bottomLeft());
        p.setPen(escuro);
        p.drawLine(q.bottomLeft(), q.bottomRight());
        p.drawLine(q.topRight(), q.bottomRight());
    }
}

void Moldura3D(QPainter& p, const QRect& r, int espessura) { Moldura(p, r, kRealce, kSombra, espessura); }

// Title row: title case, line-grey edges and the marker bar of an ordered column.
class TCabecalho : public QHeaderView {
public:
    explicit TCabecalho(TvdDBGrid* grade) : QHeaderView(Qt::Horizontal, grade), m_grade(grade) {
        setSectionsClickable(true);
        setHighlightSections(false);
    }

protected:
    void paintSection(QPainter* p, const QRect& r, int indice) const override {
        p->save();
        p->fillRect(r, Qt::white);
        // Null when the field is not in the column list; the title then comes from the model's
        // header and is left-aligned.
        const TvdColumn* c = m_grade->ColunaDoModelo(indice);
        QString titulo = m_grade->TituloColuna(indice);
        const bool marcada = c && c->OrdemMarcada;
        p->setPen(cor(vdCores::TextoCinza));
        p->setFont(TvdDBGrid::FonteTitulo());
        // The title's own alignment wins, then that of the values; if neither has a horizontal
        // part, the drawing below falls back to left.
        const Qt::Alignment h = c ? ((c->TitleAlignment ? c->TitleAlignment : c->Alignment) & Qt::AlignHorizontal_Mask) : Qt::AlignLeft;
        const QRect texto = r.adjusted(2, 0, -3, 0);
        p->drawText(texto, int(h ? h : Qt::AlignLeft) | Qt::AlignVCenter,
                    marcada ? titulo : TvdDBGrid::TituloCapitalizado(titulo));
        p->setPen(cor(vdCoresGrade::Linha));
        p->drawLine(r.topLeft(), r.topRight());
        p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p->drawLine(r.topRight(), r.bottomRight());
        // The bar is painted after the edge lines so that it covers the bottom one.
        if (marcada) p->fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), cor(vdCoresGrade::BarraSelecao));
        if (m_grade->vdLook3D()) Moldura3D(*p, r, 2);
        p->restore();
        // The callback runs last and between its own save and restore, so it can draw over the
        // finished title without its pen or font leaking into the next section. Row 0 and an empty
        // field name tell it this is the title row.
        if (m_grade->vdOnDrawCell) {
            p->save();
            m_grade->vdOnDrawCell(QString(), *p, visualIndex(indice), 0, r, false, QString());
            p->restore();
        }
    }

private:
    TvdDBGrid* m_grade;
};

// Data cells: stripes, the selected row, check boxes, progress bars and calendar dates.
class TDelegado : public QStyledItemDelegate {
public:
    explicit TDelegado(TvdDBGrid* grade) : QStyledItemDelegate(grade), m_grade(grade) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override {
        p->save();
        const QRect r = opcao.rect;
        const bool selecionada = opcao.state & QStyle::State_Selected;
        // RecNo is 1-based: odd records are striped.
        const bool listrada = (i.row() + 1) % 2 == 1;
        // Selection hides the stripe. Row 0 is record 1, so the first, third and fifth rows are
        // striped.
        p->fillRect(r, selecionada ? cor(vdCoresGrade::Selecao) : (listrada ? cor(vdCoresGrade::Listra) : QColor(Qt::white)));
        // Columns can be moved and hidden, so the bar goes to the lowest visual position still
        // shown, not to model column 0.
        if (selecionada && m_grade->horizontalHeader()->visualIndex(i.column()) == primeiraVisivel())
            p->fillRect(QRect(r.left() + 1, r.top(), 3, r.height()), cor(vdCoresGrade::BarraSelecao));
        QColor corTexto = selecionada ? QColor(Qt::white) : cor(vdCores::TextoCinza);
        const TvdColumn* c = m_grade->ColunaDoModelo(i.column());
        // The colour is settled in steps, each able to replace the last: the grid's grey, the
        // column's Cor, OnCorTexto, then OnCorBarra for progress bars. A selected row skips them
        // all and stays white.
        if (!selecionada && c && c->Cor.isValid()) corTexto = c->Cor;
        if (!selecionada && m_grade->OnCorTexto) m_grade->OnCorTexto(i.row(), corTexto);
        const TvdColStyle estilo = c ? c->vdColStyle : vdcosNone;
        if (!selecionada && estilo == vdcosProgressBar && m_grade->OnCorBarra) m_grade->OnCorBarra(i.row(), corTexto);
        QString texto;  // the text written, for vdOnDrawCell
        if (estilo == vdcosCheckbox) {
            const bool marcado = TvdDBGrid::ValorMarcado(i.data());
            const QRect caixa(r.center().x() - 8 + 2, r.center().y() - 6, 12, 12);
            p->setPen(selecionada ? QColor(Qt::white) : cor(vdCores::TextoCinza));
            p->setBrush(Qt::white);
            p->drawRect(caixa.adjusted(0, 0, -1, -1));
            if (marcado) {
                QPen pena(cor(vdCores::TextoCinza), 2);
                p->setPen(pena);
                p->drawLine(caixa.left() + 2, caixa.center().y(), caixa.center().x() - 1, caixa.bottom() - 3);
                p->drawLine(caixa.center().x() - 1, caixa.bottom() - 3, caixa.right() - 2, caixa.top() + 2);
            }
        } else if (estilo == vdcosProgressBar) {
            const double valor = i.data().toDouble();
            // The value is a percentage of the cell's width: 25 in a 200-pixel cell gives a
            // 50-pixel bar. A negative value is held at zero width, so no bar appears.
            const int largura = qRound(valor / 100.0 * r.width());
            p->fillRect(QRect(r.left(), r.top() + 2, qMax(0, largura), r.height() - 4), corTexto);
        } else {
            // Check-box and bar cells never get here, so they do not pass through OnGetText and
            // hand an empty text to vdOnDrawCell.
            texto = m_grade->TextoCelula(i.row(), i.column());
            p->setPen(corTexto);
            const Qt::Alignment h = c ? (c->Alignment & Qt::AlignHorizontal_Mask) : Qt::AlignLeft;
            // The left margin follows the font: half the width of an "A" plus 3 pixels.
            const int margemEsquerda = opcao.fontMetrics.horizontalAdvance(QLatin1Char('A')) / 2 + 3;
            const QRect area = r.adjusted(margemEsquerda, 0, -3, 0);
            // Shortened only when the grid asks for it; otherwise the cell's edge cuts the text.
            texto = m_grade->vdShortenedPathNames() ? TvdDBGrid::EncurtaComoCaminho(texto, opcao.fontMetrics, area.width())
                                                    : texto;
            p->drawText(area, int(h ? h : Qt::AlignLeft) | Qt::AlignVCenter, texto);
        }
        if (m_grade->vdLook3D()) Moldura3D(*p, r, 1);
        // This frame starts one pixel inside the cell, so it sits within the outer 3-D frame when
        // both are on.
        if (m_grade->vdCellStyle() == vdcsRaised) Moldura(*p, r, kRealce, kSombra, 1, 1);
        else if (m_grade->vdCellStyle() == vdcsLowered) Moldura(*p, r, kSombra, kRealce, 1, 1);
        p->restore();
        // Called after the painter is restored, with the column's visual position and a 1-based
        // row, since row 0 stands for the title. A column outside the list passes the model's
        // header text as its field name.
        if (m_grade->vdOnDrawCell) {
            p->save();
            const QString campo = c ? c->FieldName : m_grade->Modelo()->headerData(i.column(), Qt::Horizontal).toString();
            m_grade->vdOnDrawCell(campo, *p, m_grade->horizontalHeader()->visualIndex(i.column()), i.row() + 1, r, selecionada,
                                  texto);
            p->restore();
        }
    }

private:
    // Gives a visual position, not a model column; 0 when every section is hidden.
    int primeiraVisivel() const {
        QHeaderView* h = m_grade->horizontalHeader();
        for (int v = 0; v < h->count(); ++v)
            if (!h->isSectionHidden(h->logicalIndex(v))) return v;
        return 0;
    }
    TvdDBGrid* m_grade;
};

// Turns a field value into text for a record key, in a form whose text order follows the value
// order that MarcaIntervalo compares. Null gives an empty text, and strings are upper-cased so
// that case plays no part.
QString normalizaValor(const TvdField& f) {
    const QVariant& v = f.Value();
    if (f.IsNull()) return {};
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString().toUpper();
    case QMetaType::Short:
    case QMetaType::Int:
    // Padding to 11 digits makes text order match number order: 9 and 10 become 00000000009 and
    // 00000000010, whereas plain "9" would sort after "10".
    case QMetaType::UShort: return QStringLiteral("%1").arg(v.toLongLong(), 11, 10, QLatin1Char('0'));
    case QMetaType::QDate:
    // Year first, so that the text sorts by date; the time of day is dropped.
    case QMetaType::QDateTime: return v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    default: return v.toString();
    }
}

}  // namespace

// The header and the delegate are children of the grid and are destroyed with it. Whole-row,
// single selection belongs to Qt and follows the current record; it is separate from the marks,
// which can cover many records.
TvdDBGrid::TvdDBGrid(QWidget* parent) : QTableView(parent) {
    setHorizontalHeader(new TCabecalho(this));
    setItemDelegate(new TDelegado(this));
    verticalHeader()->hide();  // no indicator column
    setFrameShape(QFrame::NoFrame);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, cor(vdCores::TextoCinza));
    setPalette(pal);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: #e5e5e8; }"));
    QFont f = font();
    f.setPointSize(9);
    f.setBold(false);
    setFont(f);
    SetvdRowHeight(21);
    horizontalHeader()->setFixedHeight(21);
    horizontalHeader()->setStretchLastSection(true);
}

void TvdDBGrid::SetvdLook3D(bool v) {
    if (v == m_look3D) return;
    m_look3D = v;
    // The frame is drawn on titles and cells alike, and the header has its own viewport, so both
    // need a repaint. The other drawing options touch the cells alone.
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void TvdDBGrid::SetvdCellStyle(TvdCellStyle v) {
    if (v == m_estiloCelula) return;
    m_estiloCelula = v;
    viewport()->update();
}

void TvdDBGrid::SetvdShortenedPathNames(bool v) {
    if (v == m_encurtaTextos) return;
    m_encurtaTextos = v;
    viewport()->update();
}

// Cuts the text in front of the last word: "Fazenda Boa Vista" may become "Fazen... Vista". The
// kept tail includes its leading space, and the head loses one character at a time until the whole
// fits, down to nothing if need be. A text without a space is cut at its end.
QString TvdDBGrid::EncurtaComoCaminho(const QString& texto, const QFontMetrics& fm, int largura) {
    if (fm.horizontalAdvance(texto) <= largura) return texto;
    static const QString reticencias = QStringLiteral("...");
    // Words are the path's folders: the last one is kept whole as long as it fits.
    const int ultimo = texto.lastIndexOf(QLatin1Char(' '));
    const QString fim = ultimo >= 0 ? texto.mid(ultimo) : QString();
    QString inicio = ultimo >= 0 ? texto.left(ultimo) : texto;
    if (fim.isEmpty() || fm.horizontalAdvance(reticencias + fim) > largura)
        return fm.elidedText(texto, Qt::ElideRight, largura);  // not even the last word fits
    while (!inicio.isEmpty() && fm.horizontalAdvance(inicio + reticencias + fim) > largura) inicio.chop(1);
    return inicio + reticencias + fim;
}

void TvdDBGrid::SetDataSet(TvdQuery* query) {
    // The grid keeps the pointer but does not delete the query; the model made here is the grid's
    // own and is replaced on each call. Null leaves the view without a model.
    m_query = query;
    delete m_modelo;
    m_modelo = query ? new TvdQueryModel(query, this) : nullptr;
    setModel(m_modelo);
    // A model reset may bring other fields, so the layout is worked out again each time. The
    // connection goes away with the old model when that is deleted.
    if (m_modelo) connect(m_modelo, &QAbstractItemModel::modelReset, this, &TvdDBGrid::AplicaColunas);
    AplicaColunas();
}

// The returned reference points into the list, so finish setting it before adding another column,
// which may move the storage. Nothing changes on screen until AplicaColunas runs.
TvdColumn& TvdDBGrid::AddColumn(const QString& campo, const QString& titulo, int largura) {
    TvdColumn c;
    c.FieldName = campo;
    c.Title = titulo;
    c.Width = largura;
    m_colunas << c;
    return m_colunas.last();
}

// A model column is a field's position in the query; its name is looked up in the list without
// regard to case, and the first match wins. The pointer leads into m_colunas and must not be kept
// across changes to the list.
const TvdColumn* TvdDBGrid::ColunaDoModelo(int colunaModelo) const {
    if (!m_query || colunaModelo < 0 || colunaModelo >= m_query->FieldCount()) return nullptr;
    const QString& nome = m_query->FieldNames()[colunaModelo];
    for (const TvdColumn& c : m_colunas)
        if (c.FieldName.compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

void TvdDBGrid::SetColunaVisivel(const QString& campo, bool visivel) {
    for (TvdColumn& c : m_colunas)
        if (c.FieldName.compare(campo, Qt::CaseInsensitive) == 0) c.Visible = visivel;
    AplicaColunas();
}

void TvdDBGrid::AplicaColunas() {
    if (!m_query || !m_modelo) return;
    QHeaderView* h = horizontalHeader();
    const int n = m_modelo->columnCount();
    if (m_colunas.isEmpty()) {
        for (int i = 0; i < n; ++i) h->setSectionHidden(i, false);
        return;
    }
    // All sections are hidden first, so fields missing from the list stay hidden.
    for (int i = 0; i < n; ++i) h->setSectionHidden(i, true);
    int visual = 0;
    for (const TvdColumn& c : m_colunas) {
        const int logico = m_query->IndiceCampo(c.FieldName);
        // A listed field the result does not have is skipped without using up a visual position,
        // so the next column closes the gap.
        if (logico < 0) continue;
        // moveSection works on visual positions, and each move can shift the others, so the
        // current one is looked up afresh every time. Filling from the left keeps the columns
        // already placed where they are. A column that is not Visible still takes its place in the
        // order.
        h->moveSection(h->visualIndex(logico), visual++);
        h->setSectionHidden(logico, !c.Visible);
        // Widths were set for another font; a title is never cut, the rows still elide.
        if (c.Width > 0) h->resizeSection(logico, qMax(c.Width, LarguraTitulo(logico)));
    }
}

void TvdDBGrid::SetvdRowHeight(int altura) {
    m_alturaLinha = altura;
    verticalHeader()->setDefaultSectionSize(altura);
    // The minimum follows a small height down, as the header would otherwise hold rows to a larger
    // one: 8 gives a minimum of 8, 21 gives 10.
    verticalHeader()->setMinimumSectionSize(qMin(altura, 10));
    viewport()->update();
}

bool TvdDBGrid::GetOrdemColuna(int indice) const {
    return indice >= 0 && indice < m_colunas.size() && m_colunas[indice].OrdemMarcada;
}

// The index counts places in the column list, not model columns, and one outside the list is
// ignored. Other columns keep their markers, so moving a marker takes one call to clear the old
// and one to set the new.
void TvdDBGrid::SetOrdemColuna(int indice, bool valor) {
    if (indice < 0 || indice >= m_colunas.size()) return;
    m_colunas[indice].OrdemMarcada = valor;
    horizontalHeader()->viewport()->update();
    viewport()->update();
}

QFont TvdDBGrid::FonteTitulo() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    f.setBold(true);
    return f;
}

int TvdDBGrid::LarguraTitulo(int colunaModelo) const {
    const QString titulo = TituloColuna(colunaModelo);
    const QFontMetrics m(FonteTitulo());
    // painted capitalised unless the column is marked; either form must fit, with the text's
    // inset (2 + 3) and the edge lines
    const int texto = qMax(m.horizontalAdvance(titulo), m.horizontalAdvance(TituloCapitalizado(titulo)));
    return texto + 2 + 3 + 4;
}

QString TvdDBGrid::TituloColuna(int colunaModelo) const {
    const TvdColumn* c = ColunaDoModelo(colunaModelo);
    // An empty title asked for on purpose must return before TituloDe, which would replace it with
    // a word made from the field name.
    if (c && c->SemTitulo) return {};
    const QString campo = c ? c->FieldName : (m_modelo ? m_modelo->headerData(colunaModelo, Qt::Horizontal).toString() : QString());
    return TituloDe(c ? c->Title : QString(), campo);
}

QString TvdDBGrid::TituloDe(const QString& titulo, const QString& campo) {
    if (!titulo.isEmpty() && !PareceNomeDeCampo(titulo, campo)) return titulo;
    // A column nobody captioned is headed by a word, never by the database's name for it.
    return TituloPadraoCampo(campo);
}

// Lower-cases the title, then raises the first letter of the title and of each later word longer
// than three characters. Shorter words get back the case they were typed in: "PESO AO NASCER (KG)"
// becomes "Peso AO Nascer (KG)".
QString TvdDBGrid::TituloCapitalizado(const QString& titulo) {
    const QString original = titulo.trimmed();
    QString r = original.toLower();
    if (r.isEmpty()) return r;
    r[0] = r[0].toUpper();
    static const QString acentuadas = QStringLiteral("áàâãéèêíìîóòôõúùûç");
    auto inicioPalavra = [&](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               acentuadas.contains(c) || acentuadas.contains(c.toLower()) || c == QLatin1Char('.');
    };
    for (int i = 0; i < r.size(); ++i) {
        if (r[i] != QLatin1Char(' ')) continue;
        int fim = r.indexOf(QLatin1Char(' '), i + 1);
        if (fim < 0) fim = r.size();
        int inicio = -1;
        // Skips leading punctuation, so the length is counted from the first letter or dot: "(KG)"
        // counts as the three characters "KG)" and keeps its case. A stretch without any such
        // character, as between two spaces, is left alone.
        for (int j = i + 1; j < fim; ++j)
            if (inicioPalavra(r[j])) {
                inicio = j;
                break;
            }
        if (inicio < 0) continue;
        if (fim - inicio > 3) r[inicio] = r[inicio].toUpper();
        else
            for (int j = inicio; j < fim; ++j) r[j] = original[j];
    }
    return r;
}

// The text test is case-sensitive: "S" padded with blanks is checked, "s" is not. Null and any
// type not listed, Double among them, read as unchecked.
bool TvdDBGrid::ValorMarcado(const QVariant& v) {
    if (v.isNull()) return false;
    switch (v.typeId()) {
    case QMetaType::QString: {
        // CHAR columns come back blank-padded through the UTF-8 connection.
        const QString t = v.toString().trimmed();
        return t == QLatin1String("S") || t == QLatin1String("1");
    }
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong: return v.toLongLong() == 1;
    default: return false;
    }
}

QString TvdDBGrid::TextoCelula(int linha, int colunaModelo) const {
    if (!m_query) return {};
    const QVariant v = m_query->Valor(linha, colunaModelo);
    QString texto;
    const bool data = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
    if (data && !v.isNull()) {
        texto = TextoDataGrade(v);
    } else if (v.typeId() == QMetaType::Double && !v.isNull()) {
        const TvdColumn* c = ColunaDoModelo(colunaModelo);
        // the decimals are the digit places after the point; what follows them ("%", " %") is kept as written
        int casas = -1;
        QString sufixo;
        // With the format "0.00%" the part after the last point is "00%": two places and the
        // suffix "%", so 12.5 is written with two decimals and a percent sign. A "#" counts as a
        // place just like "0". Without a point in the format, the locale's default number form is
        // used.
        if (c && c->vdDisplayFormat.contains(QLatin1Char('.'))) {
            const QString decimais = c->vdDisplayFormat.mid(c->vdDisplayFormat.lastIndexOf(QLatin1Char('.')) + 1);
            casas = 0;
            while (casas < decimais.size() && (decimais[casas] == QLatin1Char('0') || decimais[casas] == QLatin1Char('#'))) ++casas;
            sufixo = decimais.mid(casas);
        }
        texto = casas >= 0 ? LocalePrograma().toString(v.toDouble(), 'f', casas) + sufixo : LocalePrograma().toString(v.toDouble());
    } else {
        texto = v.toString().trimmed().left(255);
    }
    // The hook comes last and receives the finished text by reference, so what it leaves there is
    // what gets painted.
    if (OnGetText) OnGetText(m_query->FieldNames().value(colunaModelo), linha, texto);
    return texto;
}

void TvdDBGrid::AlternaCheck(int linha, int colunaModelo) {
    const TvdColumn* c = ColunaDoModelo(colunaModelo);
    if (!c || c->vdColStyle != vdcosCheckbox || !m_query) return;
    // The grid never writes to the query itself: without a writer the toggle raises an error. A
    // cell that is not a check box has already returned quietly above.
    if (!vdOnGravaCheck) throw EvdErro(QStringLiteral("Não é possível alterar um conjunto de dados somente leitura."));
    const bool marcado = ValorMarcado(m_query->Valor(linha, colunaModelo));
    // The new value is the opposite of what the query holds now, "N" for a checked cell and "S"
    // for any other. The repaint reads the query again, so the box shows what it holds after the
    // callback.
    vdOnGravaCheck(linha, c->FieldName, marcado ? QStringLiteral("N") : QStringLiteral("S"));
    viewport()->update();
}

void TvdDBGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    const QModelIndex i = indexAt(e->position().toPoint());
    const TvdColumn* c = i.isValid() ? ColunaDoModelo(i.column()) : nullptr;
    if (c && c->vdColStyle == vdcosCheckbox) {
        // Errors from the toggle are handled here, since Qt does not support exceptions leaving an
        // event handler.
        try {
            AlternaCheck(i.row(), i.column());
        } catch (const std::exception& erro) {
            TrataExcecaoControle(erro);
        }
        return;  // the form's double click is not fired
    }
    QTableView::mouseDoubleClickEvent(e);
}

// Builds the text that identifies a record among the marks: the secondary index fields, "#", then
// the primary key fields, with "^" between fields. A name "Mimosa" with integer key 7 gives
// "MIMOSA#00000000007". With no secondary index the primary key fills both halves. The result is
// empty for a row out of range or when both halves are empty, and callers take that as no record.
QString TvdDBGrid::ChaveRegistro(int linha) const {
    if (!m_query || linha < 0 || linha >= m_query->RecordCount()) return {};
    auto partes = [&](const QString& lista) {
        QStringList r;
        for (const QString& campo : lista.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const int col = m_query->IndiceCampo(campo.trimmed());
            // A field the query does not have leaves an empty part, so the remaining parts keep
            // their places in the key.
            r << (col < 0 ? QString() : normalizaValor(TvdField(campo, m_query->Valor(linha, col))));
        }
        return r.join(QLatin1Char('^'));
    };
    const QString secundaria = vdSecundaryIndex.trimmed().isEmpty() ? vdPrimaryKey : vdSecundaryIndex;
    const QString chave = partes(secundaria) + QLatin1Char('#') + partes(vdPrimaryKey);
    return chave == QLatin1String("#") ? QString() : chave;
}

void TvdDBGrid::marca(const QString& chave) {
    // Inserting at the lower bound keeps the list sorted and free of duplicates; MarcaIntervalo
    // takes its first and last entries as the ends of the marked range.
    auto it = std::lower_bound(m_marcados.begin(), m_marcados.end(), chave);
    if (it == m_marcados.end() || *it != chave) m_marcados.insert(it, chave);
}

void TvdDBGrid::MarcaClique(int linha, Qt::KeyboardModifiers mods, Qt::MouseButton botao) {
    MarcaPressao(linha, mods, botao);
    MarcaSoltura(linha, true);
}

void TvdDBGrid::MarcaPressao(int linha, Qt::KeyboardModifiers mods, Qt::MouseButton botao) {
    const QString k = ChaveRegistro(linha);
    if (k.isEmpty()) return;
    // Shift is tested before the button and the other modifiers, so it extends the range with any
    // button. With nothing marked there is no anchor, and the press does nothing.
    if (mods & Qt::ShiftModifier) {
        if (m_marcados.isEmpty()) return;
        TCursorEspera espera;
        MarcaIntervalo(linha);
    } else if (botao != Qt::LeftButton || (mods & Qt::AltModifier)) {
        return;
    } else if (mods & Qt::ControlModifier) {
        if (m_marcados.contains(k)) m_marcados.removeAll(k);
        else marca(k);
    } else {
        // A press on a record already marked leaves the group whole, as a drag may follow;
        // MarcaSoltura reduces it to one record if none does.
        if (!m_marcados.contains(k)) m_marcados = {k};
        m_cliqueSimples = true;
    }
}

void TvdDBGrid::MarcaSoltura(int linhaAtual, bool dentroDaGrade) {
    if (!m_cliqueSimples) return;
    // Cleared even when the release falls outside the grid, so one press is settled by one
    // release. In that case the group stays marked.
    m_cliqueSimples = false;
    if (m_marcados.size() > 1 && dentroDaGrade) {
        const QString k = ChaveRegistro(linhaAtual);
        if (!k.isEmpty()) m_marcados = {k};
    }
}

void TvdDBGrid::MarcaIntervalo(int linha) {
    if (!m_query || m_marcados.isEmpty()) return;
    const QString k = ChaveRegistro(linha);
    // Both anchors are copied before the marks are cleared below, since the walks still need them.
    const QString f = m_marcados.first();
    const QString l = m_marcados.last();
    if (k.isEmpty() || k == f || k == l) return;
    // Just the secondary index half is compared to tell on which side of the anchors a record
    // lies; the full key is needed to recognise the anchor itself.
    auto s = [](const QString& chave) { return chave.section(QLatin1Char('#'), 0, 0); };
    const QString sk = s(k), sf = s(f), sl = s(l);
    const int total = m_query->RecordCount();

    // Walks from the clicked record; true when the anchor was reached.
    auto caminha = [&](int passo, const QString& ancora, bool marcar) {
        const QString sa = s(ancora);
        for (int r = linha;; r += passo) {
            if (r < 0 || r >= total) return false;
            const QString chave = ChaveRegistro(r);
            if (chave.isEmpty()) return false;
            if (r != linha) {
                if (chave == ancora) {
                    if (marcar) marca(chave);
                    return true;
                }
                const QString sc = s(chave);
                // Passing the anchor's index value means it will not be met further on, so the
                // walk stops. Equal values go on, because several records may share one. Records
                // marked up to that point stay marked.
                if (passo > 0 ? sc > sa : sc < sa) return false;
            }
            if (marcar) marca(chave);
        }
    };

    m_marcados.clear();
    // With marks from B to F, a click on A marks A to B, a click on D marks B to D, and a click on
    // H marks F to H. This relies on the records being in ascending order of the index.
    if (sk < sf) caminha(+1, f, true);
    else if (sf < sk && sk < sl) caminha(-1, f, true);
    else if (sk > sl) caminha(-1, l, true);
    else {
        // Same index value as an end mark: backward when the mark lies that way, else forward.
        const QString& ancora = sk == sf ? f : l;
        // A trial walk that marks nothing finds the side on which the anchor lies, as equal index
        // values cannot tell.
        const bool paraTras = caminha(-1, ancora, false);
        caminha(paraTras ? -1 : +1, ancora, true);
    }
}

void TvdDBGrid::mousePressEvent(QMouseEvent* e) {
    QTableView::mousePressEvent(e);
    const QModelIndex i = indexAt(e->position().toPoint());
    // Marking is off until vdPrimaryKey is set. The base handler has already run, so the clicked
    // row is the current one by now.
    if (i.isValid() && !vdPrimaryKey.isEmpty()) MarcaPressao(i.row(), e->modifiers(), e->button());
    if (m_cliqueSimples) m_pontoPressao = e->position().toPoint();
}

QMimeData* TvdDBGrid::DadosArrasto() const {
    auto* dados = new QMimeData;
    // Keys go out as UTF-8 in the marks' sorted order, not in the order they were clicked.
    dados->setData(QString::fromLatin1(TipoMimeMarcados), m_marcados.join(QLatin1Char('\n')).toUtf8());
    return dados;
}

void TvdDBGrid::IniciaArrasto(QMimeData* dados) {
    auto* arrasto = new QDrag(this);
    arrasto->setMimeData(dados);
    arrasto->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void TvdDBGrid::mouseMoveEvent(QMouseEvent* e) {
    // While a plain press is pending, moves are kept from the base class, so the view does not
    // change its selection as the pointer crosses other rows.
    if (!m_cliqueSimples) {
        QTableView::mouseMoveEvent(e);
        return;
    }
    // A plain press drags the marks once the pointer moves past the system's threshold;
    // the release then belongs to the drag, so the group stays marked.
    if ((e->position().toPoint() - m_pontoPressao).manhattanLength() < QApplication::startDragDistance()) return;
    m_cliqueSimples = false;
    IniciaArrasto(DadosArrasto());
}

void TvdDBGrid::mouseReleaseEvent(QMouseEvent* e) {
    QTableView::mouseReleaseEvent(e);
    // The event position is relative to the viewport, while the test covers the whole widget, so a
    // release over the title row still counts as inside.
    const QPoint p = viewport()->mapTo(this, e->position().toPoint());
    const bool dentro = p.x() >= 0 && p.x() <= width() && p.y() >= 0 && p.y() <= height();
    // The current record is passed, not the one under the pointer. With no current record, -1
    // yields an empty key and the marks stay as they are.
    MarcaSoltura(currentIndex().isValid() ? currentIndex().row() : -1, dentro);
}

void TvdDBGrid::paintEvent(QPaintEvent* e) {
    QTableView::paintEvent(e);
    // Qt draws grid lines at the right and bottom of cells, so the left border is added here,
    // after the base class has painted the cells and would no longer cover it.
    QPainter p(viewport());
    p.setPen(cor(vdCoresGrade::Linha));
    p.drawLine(0, 0, 0, viewport()->height());
}
