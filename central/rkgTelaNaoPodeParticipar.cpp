/*
 * Shows a fixed notice in a frameless modal window that paints its own title band and border. As
 * there is no system title bar, the window moves itself: an event filter on the child widgets
 * passes their mouse events on in window coordinates, and the press, move and release handlers
 * share the drag state. The close button is left out of the filter, so it gets its clicks as
 * usual.
 */
#include "central/rkgTelaNaoPodeParticipar.h"

#include "core/app/RegistroFormularios.h"
#include "core/text/Traduz.h"
#include "core/widgets/FormMensagem.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/util/FormHelpers.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

MIREL_REGISTRA_FORM(TfrkgTelaNaoPodeParticipar);

namespace {
const QColor kCorFaixa(0x40, 0x4B, 0x5F);
const QColor kCorFundo(0xE8, 0xEB, 0xF0);
constexpr int kLargura = 420, kAltura = 230;
}  // namespace

// The text carries carriage returns as line breaks; the constructor turns them into line feeds
// before showing it.
QString TfrkgTelaNaoPodeParticipar::TextoNaoParticipa() {
    return Traduz(QStringLiteral("Infelizmente você não pode participar do\r\r campeonato Premiale Vandorel,\r\r pois são aceitas apenas "
                                 "granjas com sistema de\r\r produção UPL ou Ciclo Completo."),
                  QStringLiteral("msg_NaoParticipaPremiale"));
}

TfrkgTelaNaoPodeParticipar::TfrkgTelaNaoPodeParticipar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frkgTelaNaoPodeParticipar"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(kLargura, kAltura);

    stDisponivel = new QLabel(Traduz(QStringLiteral("Atenção")).toUpper(), this);
    stDisponivel->setObjectName(QStringLiteral("stDisponivel"));
    stDisponivel->setAlignment(Qt::AlignCenter);
    stDisponivel->setGeometry(15, 6, kLargura - 30, 18);
    QFont ft(QStringLiteral("Arial"));
    ft.setBold(true);
    ft.setPixelSize(13);
    stDisponivel->setFont(ft);
    QPalette pt = stDisponivel->palette();
    pt.setColor(QPalette::WindowText, Qt::white);
    stDisponivel->setPalette(pt);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The panel starts where the painted band of 30 pixels ends and leaves the border free on the
    // other sides: 412 by 196 at (4, 30). A change of the band's height must be made here and in
    // paintEvent.
    Panel1->setGeometry(Borda, 30, kLargura - 2 * Borda, kAltura - 30 - Borda);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(12, 16, 48, 48);
    Image1->setPixmap(TfvdFormMensagem2002::Icone(QStringLiteral("MENSAGEM_WARNING")));
    Memo1 = new QLabel(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(72, 10, Panel1->width() - 84, 130);
    Memo1->setWordWrap(true);
    Memo1->setTextFormat(Qt::PlainText);
    Memo1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont fm(QStringLiteral("Arial"));
    fm.setBold(true);
    fm.setPixelSize(12);
    Memo1->setFont(fm);
    QString texto = TextoNaoParticipa();
    // The pairs go first; if the single returns were replaced before them, each pair would become
    // two line breaks.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Memo1->setText(texto);
    btNao = new TvdBitBtn(Panel1);
    btNao->setObjectName(QStringLiteral("btNao"));
    btNao->setText(Traduz(QStringLiteral("&Fechar")));
    btNao->setGeometry(Panel1->width() - 132, Panel1->height() - 42, 120, 30);
    CarregaBitmapsBotao(btNao, QStringLiteral("CANCELAR_GRANDE"), QStringLiteral("CANCELAR_OVER_GRANDE"), QStringLiteral("CANCELAR_DOWN_GRANDE"));
    // The 7 becomes the dialog's result, which exec() returns to the caller.
    connect(btNao, &QAbstractButton::clicked, this, [this] { done(7); });
    // the body drags the window: presses on the panel, picture and text come here
    for (QWidget* w : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Image1), static_cast<QWidget*>(Memo1),
                       static_cast<QWidget*>(stDisponivel)})
        w->installEventFilter(this);
}

bool TfrkgTelaNaoPodeParticipar::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonRelease)) {
        auto* m = static_cast<QMouseEvent*>(e);
        // The event's own position is relative to the child, while the border test needs the
        // window's. A press at (10, 10) on the panel, which sits at (4, 30), becomes (14, 40).
        QMouseEvent traduzido(m->type(), mapFromGlobal(m->globalPosition()), m->globalPosition(), m->button(), m->buttons(),
                              m->modifiers());
        if (e->type() == QEvent::MouseButtonPress) mousePressEvent(&traduzido);
        else if (e->type() == QEvent::MouseMove) mouseMoveEvent(&traduzido);
        else mouseReleaseEvent(&traduzido);
        // Reporting the event as handled keeps it from the child and from being passed up to the
        // window a second time.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TfrkgTelaNaoPodeParticipar::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // the edges are neither caption nor border: nothing happens there
    const bool borda = p.x() < Borda || p.y() < Borda || p.x() >= width() - Borda || p.y() >= height() - Borda;
    // In the 420 by 230 window a drag can start from x 4 to 415 and y 4 to 225, with the left
    // button only.
    m_arrastando = e->button() == Qt::LeftButton && !borda;
    // Keeps the distance from the window's corner to the pointer. With the corner at (400, 250)
    // and a press at (500, 300) it is (100, 50); moving the pointer to (520, 310) then puts the
    // corner at (420, 260).
    if (m_arrastando) m_arrasto = e->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TfrkgTelaNaoPodeParticipar::mouseMoveEvent(QMouseEvent* e) {
    // The button state is tested besides the flag, so the window stops following the pointer even
    // if the release never arrived here.
    if (m_arrastando && (e->buttons() & Qt::LeftButton)) move(e->globalPosition().toPoint() - m_arrasto);
}

void TfrkgTelaNaoPodeParticipar::mouseReleaseEvent(QMouseEvent*) { m_arrastando = false; }

void TfrkgTelaNaoPodeParticipar::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), kCorFundo);
    g.fillRect(QRect(0, 0, width(), 30), kCorFaixa);
    g.setPen(kCorFaixa);
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // so it is shrunk by one to keep the right and bottom lines inside the window.
    g.drawRect(rect().adjusted(0, 0, -1, -1));
}
