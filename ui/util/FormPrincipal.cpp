/*
 * Works out the screen rectangle in which windows may stand and places top-level windows there,
 * frames included. The main form, its menu bar and a test area are kept in function-local statics
 * set by the Define functions, and AreaJanelas reads all three. EncaixaJanela and OcupaAreaJanelas
 * take that area, allow for the frame margins and set the geometry. An empty area makes both leave
 * the window as it is.
 */
#include "ui/util/FormPrincipal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

// The QPointer turns null when the form is destroyed, so FormPrincipal falls back to its search
// instead of returning a dangling pointer.
static QPointer<QWidget>& principal() {
    static QPointer<QWidget> p;
    return p;
}

void DefineFormPrincipal(QWidget* form) { principal() = form; }

QWidget* FormPrincipal() {
    if (principal()) return principal();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w)) return w;
    return nullptr;
}

QMdiArea* AreaMDIPrincipal() {
    QWidget* p = FormPrincipal();
    if (!p) return nullptr;
    if (auto* mw = qobject_cast<QMainWindow*>(p))
        if (auto* a = qobject_cast<QMdiArea*>(mw->centralWidget())) return a;
    return p->findChild<QMdiArea*>();
}

namespace {
QPointer<QWidget>& barraMenu() {
    static QPointer<QWidget> b;
    return b;
}
// Narrower than this, the main window no longer bounds the windows across.
constexpr int kLarguraMinimaAreaJanelas = 640;
QRect& areaTeste() {
    static QRect a;
    return a;
}
}  // namespace

void DefineBarraMenuPrincipal(QWidget* barra) { barraMenu() = barra; }

void DefineAreaTelaTeste(const QRect& area) { areaTeste() = area; }

QRect AreaJanelas(const QWidget* janela) {
    QRect area = areaTeste();
    if (area.isEmpty()) {
        const QScreen* tela = janela && janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
        if (!tela) return {};
        area = tela->availableGeometry();
    }
    QWidget* principal = FormPrincipal();
    QWidget* barra = barraMenu();
    // The bar limits the area only while it shows inside the main window, and not when the main
    // window itself is being placed.
    if (barra && principal && principal != janela && principal->isVisible() && !principal->isMinimized() &&
        barra->isVisible() && barra->window() == principal) {
        const int abaixo = barra->mapToGlobal(QPoint(0, barra->height())).y();
        if (abaixo > area.top() && abaixo < area.bottom()) area.setTop(abaixo);
        // Across, no wider than the main window, unless it stands mostly off the screen.
        const QRect p = principal->frameGeometry();
        const int esquerda = qMax(area.left(), p.left()), direita = qMin(area.right(), p.right());
        // The + 1 is there because QRect's right() is left + width - 1. With a screen from 0 to
        // 1919 and the main window from 1500 to 2499, the overlap is 420 pixels, under 640, so the
        // area keeps the screen's width.
        if (direita - esquerda + 1 >= kLarguraMinimaAreaJanelas) {
            area.setLeft(esquerda);
            area.setRight(direita);
        }
    }
    return area;
}

QRect EncaixaRetangulo(const QRect& janela, const QRect& area) {
    if (area.isEmpty()) return janela;
    // Shrinking comes first, so that moving one edge inside cannot push the opposite edge out.
    QRect r(janela.topLeft(), janela.size().boundedTo(area.size()));
    if (r.right() > area.right()) r.moveRight(area.right());
    if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
    if (r.left() < area.left()) r.moveLeft(area.left());
    if (r.top() < area.top()) r.moveTop(area.top());
    return r;
}

namespace {
bool encaixavel(const QWidget* janela) {
    if (!janela || !janela->isWindow() || janela == FormPrincipal()) return false;
    return janela->windowType() != Qt::Popup && janela->windowType() != Qt::ToolTip;
}
// The frame the window manager adds; before the first showing only its estimate.
QMargins molduraJanela(const QWidget* janela) {
    QMargins moldura;
    if (const QWindow* w = janela->windowHandle()) moldura = w->frameMargins();
    // Without reported margins, only xcb windows that have a frame get the estimate.
    if (moldura.isNull() && !(janela->windowFlags() & Qt::FramelessWindowHint) && QGuiApplication::platformName() == QLatin1String("xcb"))
        moldura = QMargins(1, 28, 1, 1);
    return moldura;
}
}  // namespace

void OcupaAreaJanelas(QWidget* janela) {
    if (!encaixavel(janela)) return;
    const QRect area = AreaJanelas(janela);
    if (area.isEmpty()) return;
    // setGeometry excludes the frame, so the margins come off first: 1920x1080 with margins 1, 28,
    // 1, 1 leaves 1918x1051.
    const QRect dentro = area.marginsRemoved(molduraJanela(janela));
    // never below the window's own least size: EncaixaJanela then keeps it on the screen
    janela->setGeometry(QRect(dentro.topLeft(), dentro.size().expandedTo(janela->minimumSize())));
}

void EncaixaJanela(QWidget* janela) {
    if (!encaixavel(janela)) return;
    const QRect area = AreaJanelas(janela);
    if (area.isEmpty()) return;
    const QMargins moldura = molduraJanela(janela);
    // The fit is judged on the outer rectangle, and the margins are taken off again before
    // setGeometry.
    const QRect fora = janela->geometry().marginsAdded(moldura);
    const QRect dentro = EncaixaRetangulo(fora, area);
    if (dentro == fora) return;
    janela->setGeometry(dentro.marginsRemoved(moldura));
}
