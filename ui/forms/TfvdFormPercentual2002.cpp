/*
 * Shows the progress of a long job and carries the user's wish to stop back to it. The job sets a
 * maximum, then reports each step; cancelling just clears a flag, which the job meets as an
 * exception from Incrementa or as false from Continua. TJanelaAguarde wraps the same dialog for
 * work without a cancel button and ties its life to a scope.
 */
#include "ui/forms/TfvdFormPercentual2002.h"

#include "core/util/Excecoes.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdPanel.h"
#include "ui/util/FormHelpers.h"
#include "core/text/Traduz.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>

TfvdFormPercentual2002::TfvdFormPercentual2002(QWidget* parent) : TfvdFormBase2002(parent) {
    resize(370, 136);
    DefineMargensPainel(QMargins(5, 30, 5, 6));

    stTitulo = new QLabel(QStringLiteral("PROGRESSO DE TAREFA"), this);
    stTitulo->setObjectName(QStringLiteral("stTitulo"));
    stTitulo->setGeometry(5, 0, width() - 10, 30);
    stTitulo->setAlignment(Qt::AlignCenter);
    QPalette pt = stTitulo->palette();
    pt.setColor(QPalette::WindowText, Qt::white);
    stTitulo->setPalette(pt);

    Gauge1 = new QProgressBar(vdPanel1);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setTextVisible(false);
    Gauge1->setGeometry(12, 14, 336, 16);
    // A range of 0 to 0 would make QProgressBar show its busy animation, so the bar starts at 0 to
    // 1 until SetMaximo is called.
    Gauge1->setRange(0, 1);
    Gauge1->setValue(0);
    QPalette pg = Gauge1->palette();
    pg.setColor(QPalette::Highlight, CorTColor(vdCores::Destaque));
    Gauge1->setPalette(pg);

    lbPercentual = new QLabel(QStringLiteral("0,00%"), vdPanel1);
    lbPercentual->setObjectName(QStringLiteral("lbPercentual"));
    lbPercentual->setGeometry(12, 36, 120, 18);
    QPalette pl = lbPercentual->palette();
    pl.setColor(QPalette::WindowText, CorTColor(vdCores::TextoCinza));
    lbPercentual->setPalette(pl);

    stStatus = new QLabel(vdPanel1);
    stStatus->setObjectName(QStringLiteral("stStatus"));
    stStatus->setGeometry(12, 60, 200, 30);
    stStatus->installEventFilter(this);

    btCancelar = new TvdBitBtn(vdPanel1);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    btCancelar->setText(QStringLiteral("C&ancelar"));
    btCancelar->setFixedSize(91, 26);
    btCancelar->move(360 - 91 - 12, 64);
    QPalette pb = btCancelar->palette();
    pb.setColor(QPalette::ButtonText, Qt::white);
    btCancelar->setPalette(pb);
    btCancelar->vdCaptionColor = Qt::white;
    btCancelar->vdCaptionColorOver = Qt::white;
    btCancelar->SetvdCaptionAlignment(tvdcaCenter);
    btCancelar->SetCancel(true);
    btCancelar->OnClick = [this] { Cancela(); };
    vdPanel1->installEventFilter(this);
}

TfvdFormPercentual2002* TfvdFormPercentual2002::CreateNoTopo() {
    // With a null parent, no Qt parent will delete this window.
    auto* f = new TfvdFormPercentual2002(nullptr);
    f->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return f;
}

void TfvdFormPercentual2002::FormCreate() {
    TfvdFormBase2002::FormCreate();
    CarregaBitmapsBotao(btCancelar, QStringLiteral("CANCELAR_GRANDE"), QStringLiteral("CANCELAR_OVER_GRANDE"),
                        QStringLiteral("CANCELAR_DOWN_GRANDE"));
    btCancelar->setText(Traduz(QStringLiteral("Cancelar")));
    btCancelar->setShortcut(QKeySequence());
    // the maximum stays: callers set it before the form is first shown
    m_continua = true;
    // Rounded outline around the panel and the title strip.
    const QRect r = vdPanel1->geometry().adjusted(-5, -30, 5, 6);
    // The panel is widened by the margins set in the constructor (5, 30, 5, 6), so the outline
    // takes in the title strip. Both sets of figures must change together.
    QPainterPath caminho;
    caminho.addRoundedRect(QRectF(r), 15, 15);
    setMask(QRegion(caminho.toFillPolygon().toPolygon()));
}

QString TfvdFormPercentual2002::TextoPercentual(double n, double total) {
    // A step of 1 in 3 gives 33.33; a total of 0 gives 0 rather than a division by zero.
    const double v = total == 0 ? 0 : n * 100.0 / total;
    return LocalePrograma().toString(v, 'f', 2) + QLatin1Char('%');
}

void TfvdFormPercentual2002::SetMaximo(int n) {
    Gauge1->setRange(0, qMax(n, 0));
    Gauge1->setValue(0);
    m_total = n;
}

void TfvdFormPercentual2002::SetPosicao(int n) {
    // The bar moves one step per call whatever n is, while the label follows n, so callers report
    // once per step. The repaint below is immediate because a busy job does not return to the
    // event loop.
    if (Gauge1->value() < Gauge1->maximum()) Gauge1->setValue(Gauge1->value() + 1);
    lbPercentual->setText(TextoPercentual(n, m_total));
    lbPercentual->repaint();
}

void TfvdFormPercentual2002::Incrementa(int& contador) {
    ++contador;
    // The counter has already moved on when this throws, but the bar and label have not. No events
    // are processed here: a click on Cancelar is seen once Continua or another event loop handles
    // it.
    if (!m_continua) throw EAbortSilencioso();
    SetPosicao(contador);
    repaint();
}

void TfvdFormPercentual2002::IncrementaGauge() {
    // Incrementa raises this local copy: a bar at 4 gives a label for 5, and SetPosicao moves the
    // bar itself to 5.
    int atual = Gauge1->value();
    Incrementa(atual);
}

bool TfvdFormPercentual2002::Continua() {
    // Other handlers can run inside this call, the cancel click among them, so the flag is read
    // afterwards.
    QCoreApplication::processEvents();
    return m_continua;
}

bool TfvdFormPercentual2002::eventFilter(QObject* o, QEvent* e) {
    if (o == stStatus && e->type() == QEvent::MouseButtonRelease) {
        Cancela();
        btCancelar->click();
        return true;
    }
    if ((o == stStatus || o == vdPanel1) && e->type() == QEvent::Enter) {
        static_cast<QWidget*>(o)->unsetCursor();
    }
    return TfvdFormBase2002::eventFilter(o, e);
}

void TfvdFormPercentual2002::paintEvent(QPaintEvent* e) {
    stTitulo->setText(stTitulo->text().toUpper());
    TfvdFormBase2002::paintEvent(e);
    QPainter p(this);
    // Filled after the base paint so that it stays visible; the title label is a child widget and
    // paints over it.
    p.fillRect(QRect(0, 0, width(), vdPanel1->y()), CorTColor(vdCores::FaixaEscura));
}

TJanelaAguarde::TJanelaAguarde(QWidget* dono, const QString& titulo, int passos) : m_janela(new TfvdFormPercentual2002(dono)) {
    m_janela->setWindowTitle(titulo);
    m_janela->stTitulo->setText(titulo);
    m_janela->btCancelar->hide();
    // Without a step count the window stays hidden until Posicao with a total is called.
    if (passos > 0) {
        m_janela->SetMaximo(passos);
        m_janela->show();
    }
}

TJanelaAguarde::~TJanelaAguarde() { Fecha(); }

void TJanelaAguarde::Fecha() {
    // The pointer is null after an earlier Fecha, or if the owner already destroyed the window, so
    // the destructor can call this again.
    if (!m_janela) return;
    m_janela->close();
    m_janela->deleteLater();
    m_janela.clear();
}

void TJanelaAguarde::Etapa(const QString& texto) {
    if (!m_janela || m_janela->stTitulo->text() == texto) return;
    m_janela->setWindowTitle(texto);
    m_janela->stTitulo->setText(texto);
}

void TJanelaAguarde::Posicao(int passo) {
    if (m_janela) m_janela->SetPosicao(passo);
}

void TJanelaAguarde::Posicao(int passo, int total) {
    if (!m_janela) return;
    if (!m_janela->isVisible()) m_janela->show();
    // SetMaximo puts the bar back to 0 and SetPosicao lifts it to 1, so step 7 of 10 needs the
    // last line to reach 7.
    m_janela->SetMaximo(total);
    m_janela->SetPosicao(passo);
    // the bar stands where the percentage says, not one step past its reset
    m_janela->Gauge1->setValue(qBound(0, passo, qMax(total, 0)));
}
