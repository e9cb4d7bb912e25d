/*
 * Keeps one button per item and holds the selected index, which is the source of truth for the
 * buttons' checked state. Changing the items reuses existing buttons, adds or deletes at the end
 * of the list and lays them out again. A user click comes back from the button into the group,
 * which moves the index and then notifies; setting the index from code notifies nobody.
 */
#include "ui/controls/TvdRadioGroup.h"

#include "ui/controls/TvdRadioButton.h"

#include <QEvent>
#include <QPainter>

TvdRadioGroup::TvdRadioGroup(QWidget* parent) : QWidget(parent) {
    AplicaFonteTitulo(this);
    PintaTextoCinza(this);
}

void TvdRadioGroup::SetCaption(const QString& c) {
    m_caption = c;
    update();
}

void TvdRadioGroup::SetItems(const QStringList& itens) {
    m_itens = itens;
    // With index 4 and a new list of three items the index becomes 2; with an empty list it
    // becomes -1, meaning no selection.
    if (m_indice >= m_itens.size()) m_indice = int(m_itens.size()) - 1;
    Atualiza();
}

void TvdRadioGroup::SetItemIndex(int i) {
    // Out-of-range values are clamped rather than refused, and -1 clears the selection.
    i = qBound(-1, i, int(m_itens.size()) - 1);
    if (i == m_indice) return;
    if (m_indice >= 0 && m_indice < m_botoes.size()) m_botoes[m_indice]->setChecked(false);
    m_indice = i;
    if (m_indice >= 0 && m_indice < m_botoes.size()) m_botoes[m_indice]->setChecked(true);
}

void TvdRadioGroup::SetColumns(int c) {
    c = qBound(1, c, 16);
    if (c == m_colunas) return;
    m_colunas = c;
    Arranja();
    update();
}

void TvdRadioGroup::Atualiza() {
    while (m_botoes.size() < m_itens.size()) {
        auto* b = new TvdGroupButton(this);
        b->setFont(font());
        m_botoes << b;
    }
    while (m_botoes.size() > m_itens.size()) delete m_botoes.takeLast();
    m_atualizando = true;
    for (int i = 0; i < m_botoes.size(); ++i) {
        m_botoes[i]->setText(m_itens[i]);
        m_botoes[i]->setChecked(i == m_indice);
    }
    m_atualizando = false;
    Arranja();
    update();
}

// Items fill each column downwards. Five items in two columns need (5 + 1) / 2 = 3 rows, so item 3
// opens the second column. With height 100 and text height 15, 80 pixels are usable, rows are 26
// high and begin at 17, 43 and 69. The early return also keeps the row count from being zero in
// the divisions.
void TvdRadioGroup::Arranja() {
    if (m_botoes.isEmpty()) return;
    const int alturaTexto = QFontMetrics(font()).height();
    const int n = int(m_botoes.size());
    const int linhas = (n + m_colunas - 1) / m_colunas;
    const int largura = (width() - 10) / m_colunas;
    const int util = height() - alturaTexto - 5;
    const int alturaLinha = util / linhas;
    const int topo = (util % linhas) / 2 + alturaTexto + 1;
    for (int i = 0; i < n; ++i) {
        const int coluna = i / linhas, linha = i % linhas;
        int esquerda = coluna * largura + 8;
        // Mirrors the column: at width 210 with columns of 100, the first moves from 8 to 102.
        if (layoutDirection() == Qt::RightToLeft) esquerda = width() - esquerda - largura;
        m_botoes[i]->setGeometry(esquerda, linha * alturaLinha + topo, largura, alturaLinha);
        m_botoes[i]->setLayoutDirection(layoutDirection());
        m_botoes[i]->show();
    }
}

void TvdRadioGroup::BotaoClicado(TvdGroupButton* b) {
    if (m_atualizando) return;
    const int i = int(m_botoes.indexOf(b));
    if (i < 0) return;
    // Clicking the item already selected leaves the index alone, yet the notifications below still
    // go out. They run after the index has moved, so handlers read the new value.
    SetItemIndex(i);
    emit Alterado();
    if (OnClick) OnClick();
    emit Click();
}

void TvdRadioGroup::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Arranja();
}

void TvdRadioGroup::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        // The buttons' font is set explicitly, and the text height enters the layout, so both are
        // renewed.
        for (auto* b : m_botoes) b->setFont(font());
        Arranja();
    } else if (e->type() == QEvent::EnabledChange) {
        for (auto* b : m_botoes) b->setEnabled(isEnabled());
    }
}

// Opens its own painter on the widget, so call it only from that widget's paint event. The top
// line runs through the middle of the caption's height, and the filled rectangle behind the text
// interrupts it.
void PintaMolduraPlana(QWidget* w, const QString& caption) {
    QPainter p(w);
    const int alturaTexto = QFontMetrics(w->font()).height();
    p.setPen(CorTColor(vdCores::MolduraCinza));
    p.drawRect(QRect(0, alturaTexto / 2 - 1, w->width() - 1, w->height() - alturaTexto / 2));
    if (caption.isEmpty()) return;
    p.setFont(w->font());
    QString t = caption;
    t.remove(QLatin1Char('&'));
    const int largura = p.fontMetrics().horizontalAdvance(t);
    const int x = w->layoutDirection() == Qt::RightToLeft ? w->width() - 8 - largura : 8;
    const QRect r(x, 0, largura, alturaTexto);
    p.fillRect(r, w->palette().color(w->backgroundRole()));
    p.setPen(w->palette().color(QPalette::WindowText));
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, t);
}

void TvdRadioGroup::paintEvent(QPaintEvent*) { PintaMolduraPlana(this, m_caption); }
