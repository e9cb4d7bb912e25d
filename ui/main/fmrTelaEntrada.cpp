/*
 * Builds a fixed-size, frameless splash window with a picture, a slogan and a progress area that
 * stays hidden until the first progress report. The constructor places the widgets, showEvent adds
 * what depends on the derived class and on the screen, and MostraProgresso may be called
 * repeatedly during long work to paint the current step.
 */
#include "ui/main/fmrTelaEntrada.h"

#include "core/util/Pastas.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QCoreApplication>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>

TfvdTelaEntrada::TfvdTelaEntrada(QWidget* dono) : QWidget(dono, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("fmrTelaEntrada"));
    setFixedSize(441, 253);
    setStyleSheet(QStringLiteral("TfvdTelaEntrada, TfmrTelaEntrada { background:#1E3A8A; }"));
    // A QWidget subclass paints its stylesheet background only with this attribute or a paintEvent
    // of its own.
    setAttribute(Qt::WA_StyledBackground);
    imgMirel = new QLabel(this);
    imgMirel->setGeometry(0, 0, 440, 250);
    imgMirel->setScaledContents(true);
    const QString foto = Pastas::ArquivoCompartilhado(QStringLiteral("imgs/splash.jpg"));
    if (QFileInfo(foto).isFile()) imgMirel->setPixmap(QPixmap(foto));
    else imgMirel->hide();
    lbTextoEntrada = new QLabel(QStringLiteral("TECNOLOGIA A SERVIÇO DA SUINOCULTURA"), this);
    lbTextoEntrada->setGeometry(233, 34, 184, 105);
    lbTextoEntrada->setWordWrap(true);
    lbTextoEntrada->setAlignment(Qt::AlignCenter);
    lbProgresso = new QLabel(this);
    lbProgresso->setObjectName(QStringLiteral("lbProgresso"));
    lbProgresso->setGeometry(16, 196, 409, 18);
    lbProgresso->setStyleSheet(QStringLiteral("color:white; font-size:12px;"));
    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setGeometry(16, 218, 409, 18);
    pbProgresso->setFormat(QStringLiteral("%p%"));
    lbProgresso->hide();
    pbProgresso->hide();
}

void TfvdTelaEntrada::MostraProgresso(int feitos, int total, const QString& texto) {
    // A range of 0 to 0 would turn the bar into a busy indicator, so a total of zero or less
    // counts as 1: 3 done of 0 reads "(1 de 1)" and fills the bar.
    const int maximo = total > 0 ? total : 1;
    lbProgresso->setText(QStringLiteral("%1 (%2 de %3)").arg(texto).arg(qMin(feitos, maximo)).arg(maximo));
    pbProgresso->setRange(0, maximo);
    pbProgresso->setValue(qBound(0, feitos, maximo));
    lbProgresso->show();
    pbProgresso->show();
    // Long work keeps the event loop from running, so the window is painted here directly. Pending
    // system events are then handled, while clicks and keys stay queued.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfvdTelaEntrada::showEvent(QShowEvent* e) {
    // The colour comes from the product's own class, known only once constructed.
    lbTextoEntrada->setStyleSheet(QStringLiteral("color:white; font-family:Arial; font-size:15px; font-weight:bold; "
                                                 "padding:6px; background:%1;")
                                      .arg(CorTextoEntrada().name()));
    // On a 1920x1080 screen at the origin, (959, 539) minus (220, 126) puts the corner at (739,
    // 413).
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
    QWidget::showEvent(e);
}
