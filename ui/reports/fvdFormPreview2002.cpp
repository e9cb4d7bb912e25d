/*
 * Shows a laid-out report one page at a time and lets the user move, zoom, print and export. The
 * dialog owns a copy of the document, and the page widget draws from a pointer to that copy,
 * turning the report's millimetres into pixels. Page changes pass through atualizaPagina and zoom
 * changes through aplicaZoom, which keep the widget, the page label, the buttons and the slider in
 * agreement. Printing and exporting do not reuse the page on screen when a regeneration function
 * was given: documentoPara asks it for a layout made for that destination.
 */
#include "ui/reports/fvdFormPreview2002.h"

#include <algorithm>

#include "reportengine/CaixaMarcacao.h"
#include "reportengine/Pintor.h"
#include "ui/reports/fvdFormExportRel.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
// The border around the page, in screen pixels, which does not grow with the zoom. Size, painting,
// hit testing and the fit calculation all use it and have to agree, or links would shift away from
// what is drawn.
constexpr int kMargemPx = 8;
}

TVisualizadorPagina::TVisualizadorPagina(QWidget* dono) : QWidget(dono) {
    // Without tracking, move events come only while a button is held, and the hand cursor over
    // links would not appear.
    setMouseTracking(true);
    // paintEvent fills the whole widget itself, so Qt need not clear it first, which avoids
    // flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The one scale shared by painting and hit testing. At 96 dpi and 100 % it is 96 / 25.4, about
// 3.78 pixels per millimetre; at 50 % it is about 1.89.
double TVisualizadorPagina::PxPorMm() const { return logicalDpiX() / 25.4 * m_zoom / 100.0; }

void TVisualizadorPagina::SetZoom(int percentual) {
    // The lower limit of 1 keeps PxPorMm above zero, which areaEm divides by.
    m_zoom = std::clamp(percentual, 1, 200);
    atualiza();
}

QSize TVisualizadorPagina::sizeHint() const {
    if (!m_doc) return QSize(100, 100);
    const double k = PxPorMm();
    // Rounded up so the last partial pixel of the page is not cut. A 210 x 297 mm page at 96 dpi
    // and 100 % measures 793.7 x 1122.5 pixels, giving 810 x 1139 with both margins.
    return QSize(int(std::ceil(m_doc->largura * k)) + 2 * kMargemPx, int(std::ceil(m_doc->altura * k)) + 2 * kMargemPx);
}

void TVisualizadorPagina::atualiza() {
    // The scroll area does not resize its widget, so the widget takes its new size itself. The
    // update covers the case where the size stays the same and resize alone would repaint nothing.
    resize(sizeHint());
    update();
}

void TVisualizadorPagina::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The background comes before the check below because the widget is declared opaque: without a
    // document or with a page out of range, this fill is all that is drawn.
    p.fillRect(rect(), QColor(0x40, 0x4B, 0x5F));
    if (!m_doc || m_pagina < 0 || m_pagina >= m_doc->NumPaginas()) return;
    const double k = PxPorMm();
    p.fillRect(QRectF(kMargemPx, kMargemPx, m_doc->largura * k, m_doc->altura * k), Qt::white);
    // Moves the origin to the page's corner, so PintaPagina works in page coordinates. The white
    // sheet above is filled before the move and therefore adds the margin itself.
    p.translate(kMargemPx, kMargemPx);
    PintaPagina(p, m_doc->paginas.at(m_pagina), k);
}

const TAreaClicavel* TVisualizadorPagina::areaEm(const QPointF& pos) const {
    if (!m_doc || m_pagina < 0 || m_pagina >= m_doc->NumPaginas()) return nullptr;
    const double k = PxPorMm();
    // The reverse of the painting transform: take off the margin, then divide by the scale. At 96
    // dpi and 100 %, a click at x = 386 gives 378 / 3.78, about 100 mm from the page's left edge.
    const QPointF mm((pos.x() - kMargemPx) / k, (pos.y() - kMargemPx) / k);
    // Where areas overlap, the first in the list wins. The pointer returned leads into the
    // document's own list and holds only while that page's areas stay unchanged.
    for (const TAreaClicavel& a : m_doc->paginas.at(m_pagina).areas)
        if (a.ret.contains(mm)) return &a;
    return nullptr;
}

void TVisualizadorPagina::mouseMoveEvent(QMouseEvent* e) {
    setCursor(areaEm(e->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(e);
}

void TVisualizadorPagina::mouseReleaseEvent(QMouseEvent* e) {
    // The position at release decides, not the one at press, so a drag that ends on a link counts
    // as a click on it.
    if (e->button() == Qt::LeftButton)
        if (const TAreaClicavel* a = areaEm(e->position())) emit AreaClicada(*a);
    QWidget::mouseReleaseEvent(e);
}

// A tool strip action: the button shows the short text, the overflow menu the whole one.
static QToolButton* botao(QToolBar* barra, const char* nome, const QString& curto, const QString& texto, const QString& dica) {
    auto* a = barra->addAction(texto);
    a->setIconText(curto);
    a->setToolTip(dica);
    // The tool bar makes this button for the action and sets the action as its default one. The
    // constructor relies on that when it connects and enables through defaultAction().
    auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(a));
    b->setObjectName(QLatin1String(nome));
    return b;
}

// The document is copied, so the caller's may go away while the preview is open. The regeneration
// function may be empty; documentoPara then falls back on the copy.
TfvdFormPreview2002::TfvdFormPreview2002(const TDocumentoRelatorio& doc, std::function<TDocumentoRelatorio(const QString&)> regenera,
                                         QWidget* dono)
    : QDialog(dono), m_doc(doc), m_regenera(std::move(regenera)) {
    setObjectName(QStringLiteral("fvdFormPreview2002"));
    setWindowTitle(doc.titulo.isEmpty() ? QStringLiteral("Visualização da Impressão") : doc.titulo);
    setStyleSheet(QStringLiteral("QDialog{background:#323E4E}"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* vdPanel2 = new QWidget(this);
    vdPanel2->setObjectName("vdPanel2");
    vdPanel2->setStyleSheet(QStringLiteral("background:#404B5F;color:white"));
    vdPanel2->setFixedHeight(34);
    auto* faixa = new QHBoxLayout(vdPanel2);
    faixa->setContentsMargins(8, 2, 8, 2);
    auto* vdLabel1 = new QLabel(QStringLiteral("Visualização da Impressão"), vdPanel2);
    vdLabel1->setObjectName("vdLabel1");
    vdLabel1->setStyleSheet(QStringLiteral("font:bold 13pt Arial;color:white"));
    faixa->addWidget(vdLabel1);
    faixa->addSpacing(16);
    // What does not fit the window's width goes to the strip's extension menu (the close button
    // stays outside it, always at the right). Items leave from the end: the page moves come before
    // the zoom, so a narrow window keeps them in sight, and the strip ends with buttons, which the
    // menu can offer (a widget such as the slider would only vanish).
    auto* barra = new QToolBar(vdPanel2);
    barra->setObjectName("tbPreview");
    barra->setMovable(false);
    barra->setFloatable(false);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->setStyleSheet(QStringLiteral("QToolBar{border:none;spacing:2px}"
                                        "QToolButton{color:white;font-weight:bold;padding:2px 6px;border:none}"
                                        "QToolButton:hover{background:#5F6B80}QToolButton:disabled{color:#8A93A3}"
                                        // the extension's arrow is drawn dark: a light key keeps it in sight
                                        "QToolButton#qt_toolbar_ext_button{background:#D5DAE3;border-radius:3px;padding:0px}"
                                        "QMenu{background:#404B5F;color:white}QMenu::item:selected{background:#5F6B80}"
                                        "QMenu::item:disabled{color:#8A93A3}"));
    const auto rotulo = [barra](const char* nome, const QString& texto) {
        auto* l = new QLabel(texto, barra);
        if (nome) l->setObjectName(QLatin1String(nome));
        l->setContentsMargins(6, 0, 4, 0);
        barra->addWidget(l);
        return l;
    };
    spbPreviewPrint = botao(barra, "spbPreviewPrint", QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir o relatório"));
    spExportSave = botao(barra, "spExportSave", QStringLiteral("Exportar"), QStringLiteral("Exportar"), QStringLiteral("Exportar"));
    barra->addSeparator();
    rotulo("vdLabel2", QStringLiteral("Página"));
    spbPreviewFirst = botao(barra, "spbPreviewFirst", QStringLiteral("|<"), QStringLiteral("Primeira página"), QStringLiteral("Primeira página"));
    spbPreviewPrior = botao(barra, "spbPreviewPrior", QStringLiteral("<"), QStringLiteral("Página anterior"), QStringLiteral("Página anterior"));
    mskPreviewPage = new QLabel(barra);
    mskPreviewPage->setObjectName("mskPreviewPage");
    mskPreviewPage->setAlignment(Qt::AlignCenter);
    mskPreviewPage->setMinimumWidth(60);
    mskPreviewPage->setStyleSheet(QStringLiteral("background:white;color:black;border:1px inset gray"));
    barra->addWidget(mskPreviewPage);
    spbPreviewNext = botao(barra, "spbPreviewNext", QStringLiteral(">"), QStringLiteral("Próxima página"), QStringLiteral("Próxima página"));
    spbPreviewLast = botao(barra, "spbPreviewLast", QStringLiteral(">|"), QStringLiteral("Última página"), QStringLiteral("Última página"));
    barra->addSeparator();
    rotulo("vdLabel3", QStringLiteral("Escala de visualização"));
    trkZoom = new QSlider(Qt::Horizontal, barra);
    trkZoom->setObjectName("trkZoom");
    // The same 1 to 200 limits that ZoomAtual, SetZoomPercentual and the page widget clamp to, so
    // the slider can show each zoom they produce.
    trkZoom->setRange(1, 200);
    trkZoom->setPageStep(10);
    trkZoom->setTickInterval(10);
    trkZoom->setTickPosition(QSlider::TicksBothSides);
    // The slider cannot take the focus, so the arrow keys do not end up changing the zoom.
    trkZoom->setFocusPolicy(Qt::NoFocus);
    trkZoom->setFixedWidth(140);
    barra->addWidget(trkZoom);
    spbPreviewWhole = botao(barra, "spbPreviewWhole", QStringLiteral("Página"), QStringLiteral("Página inteira"), QStringLiteral("Página inteira"));
    spbPreviewWidth = botao(barra, "spbPreviewWidth", QStringLiteral("Largura"), QStringLiteral("Largura da página"), QStringLiteral("Largura da página"));
    spbPreview100Percent = botao(barra, "spbPreview100Percent", QStringLiteral("100 %"), QStringLiteral("100 %"), QStringLiteral("100 %"));
    faixa->addWidget(barra, 1);
    spbPreviewClose = new QToolButton(vdPanel2);
    spbPreviewClose->setObjectName("spbPreviewClose");
    spbPreviewClose->setText(QStringLiteral("Fechar"));
    spbPreviewClose->setToolTip(QStringLiteral("Fechar"));
    spbPreviewClose->setAutoRaise(true);
    spbPreviewClose->setStyleSheet(QStringLiteral("QToolButton{color:white;font-weight:bold;padding:2px 6px}"));
    faixa->addWidget(spbPreviewClose);
    layout->addWidget(vdPanel2);

    m_area = new QScrollArea(this);
    m_area->setObjectName("vdPanel1");
    m_area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_area->setStyleSheet(QStringLiteral("QScrollArea{background:#404B5F;border:none}"));
    ppViewer1 = new TVisualizadorPagina;
    ppViewer1->setObjectName("ppViewer1");
    // The widget is given the address of the member, not of the constructor's argument, so changes
    // made to m_doc show at the next repaint.
    ppViewer1->SetDocumento(&m_doc);
    // The scroll area takes ownership of the widget, which is why it was created without a parent.
    m_area->setWidget(ppViewer1);
    // The widget's size follows the zoom, not the window; a resizable one would be stretched to
    // the view.
    m_area->setWidgetResizable(false);
    layout->addWidget(m_area, 1);

    // Connected to the actions rather than to the buttons' clicks, so the entries of the overflow
    // menu trigger the same slots.
    connect(spbPreviewFirst->defaultAction(), &QAction::triggered, this, &TfvdFormPreview2002::PrimeiraPagina);
    connect(spbPreviewPrior->defaultAction(), &QAction::triggered, this, &TfvdFormPreview2002::PaginaAnterior);
    connect(spbPreviewNext->defaultAction(), &QAction::triggered, this, &TfvdFormPreview2002::ProximaPagina);
    connect(spbPreviewLast->defaultAction(), &QAction::triggered, this, &TfvdFormPreview2002::UltimaPagina);
    connect(spbPreviewWhole->defaultAction(), &QAction::triggered, this, &TfvdFormPreview2002::ZoomPaginaInteira);
    connect(spbPreviewWidth->defaultAction(), &QAction::triggered, this, &TfvdFormPreview2002::ZoomLarguraPagina);
    connect(spbPreview100Percent->defaultAction(), &QAction::triggered, this, &TfvdFormPreview2002::Zoom100);
    connect(trkZoom, &QSlider::valueChanged, this, [this](int v) {
        // A value equal to the current zoom is ignored: taking it would replace a fitting mode
        // with a fixed percentage, and the page would stop following the window's size.
        if (v != ZoomAtual()) SetZoomPercentual(v);
    });
    connect(spbPreviewPrint->defaultAction(), &QAction::triggered, this, &TfvdFormPreview2002::imprimeComDialogo);
    connect(spExportSave->defaultAction(), &QAction::triggered, this, &TfvdFormPreview2002::exportaComDialogo);
    connect(spbPreviewClose, &QToolButton::clicked, this, &QDialog::reject);
    connect(ppViewer1, &TVisualizadorPagina::AreaClicada, this, [this](const TAreaClicavel& a) {
        // a check box the template lets the user click turns over on the page shown
        if (m_pagina >= 0 && m_pagina < m_doc.NumPaginas() && AlternaMarca(m_doc.paginas[m_pagina], a)) ppViewer1->update();
        // Read at click time, so a callback assigned after construction works, which is how the
        // report window sets it.
        if (AoClicarArea) AoClicarArea(a);
    });

    // Takes nine tenths of the primary screen's free area; the fixed size serves when no screen is
    // reported.
    if (const QScreen* tela = QGuiApplication::primaryScreen()) resize(tela->availableGeometry().size() * 0.9);
    else resize(1000, 800);
    atualizaPagina();
    aplicaZoom();
}

void TfvdFormPreview2002::TrocaDocumento(const TDocumentoRelatorio& doc) {
    m_doc = doc;
    // Keeps the reader's place as far as the new document allows: index 7 in a report that now has
    // 3 pages becomes index 2. For an empty document the inner max keeps the upper limit at 0
    // instead of -1.
    m_pagina = std::clamp(m_pagina, 0, std::max(0, m_doc.NumPaginas() - 1));
    ppViewer1->SetDocumento(&m_doc);
    atualizaPagina();
    // The new pages may have another size, so the fitting modes have to be worked out again.
    aplicaZoom();
}

QString TfvdFormPreview2002::TextoPagina() const {
    // m_pagina counts from 0 and the label from 1: index 2 of 12 pages reads "3/12". An empty
    // document reads "0/0".
    return QStringLiteral("%1/%2").arg(m_doc.NumPaginas() ? m_pagina + 1 : 0).arg(m_doc.NumPaginas());
}

void TfvdFormPreview2002::atualizaPagina() {
    ppViewer1->SetPagina(m_pagina);
    mskPreviewPage->setText(TextoPagina());
    // on the action, so the overflow menu's entries follow too
    spbPreviewFirst->defaultAction()->setEnabled(m_pagina > 0);
    spbPreviewPrior->defaultAction()->setEnabled(m_pagina > 0);
    // Written as m_pagina + 1 < count so an empty document disables these too: 1 < 0 is false.
    spbPreviewNext->defaultAction()->setEnabled(m_pagina + 1 < m_doc.NumPaginas());
    spbPreviewLast->defaultAction()->setEnabled(m_pagina + 1 < m_doc.NumPaginas());
}

void TfvdFormPreview2002::IrParaPagina(int p) {
    // With no pages the upper limit below would be -1, under the lower one, which std::clamp does
    // not allow.
    if (m_doc.NumPaginas() == 0) return;
    // The clamp lets the four move methods pass an index without checking it: going back from page
    // 0 asks for -1 and stays at 0.
    m_pagina = std::clamp(p, 0, m_doc.NumPaginas() - 1);
    atualizaPagina();
    // A new page is read from its top, whatever the scroll position on the previous one.
    m_area->verticalScrollBar()->setValue(0);
}
void TfvdFormPreview2002::PrimeiraPagina() { IrParaPagina(0); }
void TfvdFormPreview2002::PaginaAnterior() { IrParaPagina(m_pagina - 1); }
void TfvdFormPreview2002::ProximaPagina() { IrParaPagina(m_pagina + 1); }
void TfvdFormPreview2002::UltimaPagina() { IrParaPagina(m_doc.NumPaginas() - 1); }

// Works out the percentage for the current mode. The fitting modes are computed from the view's
// size on each call, so nothing stored can go stale when the window or the document changes.
int TfvdFormPreview2002::ZoomAtual() const {
    // Room for the vertical scroll bar is kept, so page width needs no horizontal one.
    const int barra = m_area->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Leaves out both page margins and 10 spare pixels. With a scroll bar 17 pixels wide, a 1000 x
    // 700 area leaves 957 x 674 for the page.
    const QSize vista = m_area->size() - QSize(2 * kMargemPx + 10 + barra, 2 * kMargemPx + 10);
    // Pixels per millimetre at 100 %, without the current zoom, since the zoom is what is being
    // sought.
    const double pxMm100 = ppViewer1->logicalDpiX() / 25.4;
    switch (m_modo) {
    case TModoZoom::PaginaInteira:
        // The tighter direction decides. For a 210 x 297 mm page at 96 dpi in a 957 x 674 view,
        // the ratios are 1.205 and 0.600, giving 60 %. Rounding down keeps the page from passing
        // the edge by a fraction.
        return std::clamp(int(std::floor(100 * std::min(vista.width() / (m_doc.largura * pxMm100), vista.height() / (m_doc.altura * pxMm100)))), 1, 200);
    // Only the width counts here: the same page and view give 120 %, and the height is left to the
    // vertical scroll bar.
    case TModoZoom::LarguraPagina: return std::clamp(int(std::floor(100 * vista.width() / (m_doc.largura * pxMm100))), 1, 200);
    case TModoZoom::Cem: return 100;
    case TModoZoom::Percentual: return m_percentual;
    }
    return 100;
}

void TfvdFormPreview2002::aplicaZoom() {
    const int z = ZoomAtual();
    ppViewer1->SetZoom(z);
    // The slider is only following the zoom here, so its signal is held back and does not return
    // as if the user had moved it.
    const QSignalBlocker b(trkZoom);
    trkZoom->setValue(z);
}

void TfvdFormPreview2002::ZoomPaginaInteira() { m_modo = TModoZoom::PaginaInteira, aplicaZoom(); }
void TfvdFormPreview2002::ZoomLarguraPagina() { m_modo = TModoZoom::LarguraPagina, aplicaZoom(); }
void TfvdFormPreview2002::Zoom100() { m_modo = TModoZoom::Cem, aplicaZoom(); }
void TfvdFormPreview2002::SetZoomPercentual(int p) {
    m_modo = TModoZoom::Percentual;
    // Stored already clamped, because ZoomAtual returns it as it is: a request for 250 is kept as
    // 200.
    m_percentual = std::clamp(p, 1, 200);
    aplicaZoom();
}

void TfvdFormPreview2002::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Only the two fitting modes depend on the window's size; 100 % and a chosen percentage stay
    // as they are.
    if (m_modo == TModoZoom::PaginaInteira || m_modo == TModoZoom::LarguraPagina) aplicaZoom();
}

void TfvdFormPreview2002::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The page starts with the focus rather than a control of the strip.
    ppViewer1->setFocus();
}

void TfvdFormPreview2002::keyPressEvent(QKeyEvent* e) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // Ctrl+Shift+F12 shows the template's file name, which tells which layout produced the report.
    // The modifiers must match exactly, so the key with others held goes on to the code below.
    if (e->key() == Qt::Key_F12 && e->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
        MensagemInformacao(m_doc.arquivoModelo);
        return;
    }
    QScrollBar* v = m_area->verticalScrollBar();
    QScrollBar* h = m_area->horizontalScrollBar();
    switch (e->key()) {
    // With Ctrl the page keys change page; without it they scroll within the page by one view.
    // Scroll bars clamp their own values, so no limit is needed here.
    case Qt::Key_PageUp: ctrl ? PaginaAnterior() : v->setValue(v->value() - v->pageStep()); return;
    case Qt::Key_PageDown: ctrl ? ProximaPagina() : v->setValue(v->value() + v->pageStep()); return;
    // Home and End act only with Ctrl; alone they leave the switch and go to QDialog.
    case Qt::Key_Home: if (ctrl) { PrimeiraPagina(); return; } break;
    case Qt::Key_End: if (ctrl) { UltimaPagina(); return; } break;
    // The arrows move by a whole view, not by a line.
    case Qt::Key_Up: v->setValue(v->value() - v->pageStep()); return;
    case Qt::Key_Down: v->setValue(v->value() + v->pageStep()); return;
    case Qt::Key_Left: h->setValue(h->value() - h->pageStep()); return;
    case Qt::Key_Right: h->setValue(h->value() + h->pageStep()); return;
    case Qt::Key_Escape: reject(); return;
    default: break;
    }
    QDialog::keyPressEvent(e);
}

// Returns a layout made for the named destination, or a copy of the document on screen when no
// regeneration function was given.
TDocumentoRelatorio TfvdFormPreview2002::documentoPara(const QString& destino) const { return m_regenera ? m_regenera(destino) : m_doc; }

bool TfvdFormPreview2002::ImprimeEm(QPrinter& impressora) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    trkZoom->setEnabled(false);
    mskPreviewPage->setEnabled(false);
    // The layout is made anew for "Printer", so what depends on the destination can differ from
    // the page on screen.
    const bool ok = ImprimeDocumento(documentoPara(QStringLiteral("Printer")), impressora);
    trkZoom->setEnabled(true);
    mskPreviewPage->setEnabled(true);
    QApplication::restoreOverrideCursor();
    return ok;
}

void TfvdFormPreview2002::imprimeComDialogo() {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(m_doc.titulo);
    QPrintDialog dialogo(&impressora, this);
    // An empty report still gets the valid range 1 to 1.
    dialogo.setMinMax(1, std::max(1, m_doc.NumPaginas()));
    if (dialogo.exec() != QDialog::Accepted) return;
    // The dialog has written the user's choices into this same printer object, which is why it is
    // passed on rather than a new one.
    ImprimeEm(impressora);
}

bool TfvdFormPreview2002::ExportaRelatorio(const QString& caminho, TTipoExportacao tipo) {
    // The report is laid out for the file device, so callbacks can tell (e.g. bands kept on the first page only).
    const QString destino = tipo == TTipoExportacao::Excel ? QStringLiteral("ExcelFile")
                            : tipo == TTipoExportacao::Pdf ? QStringLiteral("PDFFile")
                                                           : QStringLiteral("File");
    // Declared outside the try so that only the new layout is covered by it: a failure there is
    // reported here and nothing is exported. Word and HTML share the "File" destination; Excel and
    // PDF have their own.
    TDocumentoRelatorio doc;
    try {
        doc = documentoPara(destino);
    } catch (const std::exception& e) {
        MensagemErro(QStringLiteral("Não foi possível salvar o arquivo.") + QLatin1Char('\r') + MensagemDaExcecao(e));
        return false;
    }
    return ExportaRelatorioComAviso(doc, caminho, tipo, false);
}

void TfvdFormPreview2002::exportaComDialogo() {
    // The page count lets the dialog ask about each file an HTML export would replace.
    TfvdFormExportRel dialogo(m_doc.NumPaginas(), this);
    if (dialogo.exec() != QDialog::Accepted) return;
    // The path is read only after OK, when Confirma has composed it and the user has agreed to
    // replace existing files.
    ExportaRelatorio(dialogo.ArquivoExportacao(), dialogo.TipoExportacao());
}
