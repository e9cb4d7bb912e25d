/*
 * Counts down once a second in a small stay-on-top window and, at the end, rolls back and closes
 * one connection before ending the program. Tempo has to be set before Inicia, which starts the
 * timer; each tick then takes one step of PassoContagem. FormClose and done both lead to finaliza,
 * which does its work once.
 */
#include "ui/main/fvdFormTimer.h"

#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

// The value shown is the one before the decrement, while both flags look at the one after it: 26
// is shown as the new 25 raises the window, and 1 is shown as the new 0 closes it. A start at 30
// therefore closes on the 30th tick, and a start at 0 or less on the first.
TPassoContagem PassoContagem(int& tempo) {
    TPassoContagem p;
    p.mostrado = tempo;
    tempo = tempo > 0 ? tempo - 1 : 0;
    p.trazFrente = tempo % 5 == 0;
    p.fecha = tempo == 0;
    return p;
}

TfvdFormTimer::TfvdFormTimer(QWidget* dono) : TfvdFormBase2002(dono) {
    setObjectName(QStringLiteral("fvdFormTimer"));
    setWindowTitle(QStringLiteral("Fechamento automático"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    SetFormStyle(fsStayOnTop);
    setFixedSize(174, 130);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    lbTitulo = new QLabel(QStringLiteral("Fechamento automático"), this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    f.setBold(true);
    lbTitulo->setFont(f);
    lbTitulo->setAlignment(Qt::AlignCenter);
    lbTempo = new QLabel(QStringLiteral("30"), this);
    lbTempo->setObjectName(QStringLiteral("lbTempo"));
    f.setPixelSize(53);
    lbTempo->setFont(f);
    lbTempo->setAlignment(Qt::AlignCenter);
    layout->addWidget(lbTitulo);
    layout->addWidget(lbTempo, 1);
    FTimer.setInterval(1000);
    connect(&FTimer, &QTimer::timeout, this, &TfvdFormTimer::FTimerTimer);
    Conexao = vdAplicacao.GetADOConnection();
    OnEncerrar = [] { QCoreApplication::quit(); };
}

TfvdFormTimer::~TfvdFormTimer() = default;

void TfvdFormTimer::Inicia() {
    lbTempo->setText(QString::number(Tempo));
    FTimer.setInterval(1000);
    FTimer.start();
}

void TfvdFormTimer::FTimerTimer() {
    const TPassoContagem p = PassoContagem(Tempo);
    lbTempo->setText(QString::number(p.mostrado));
    // Painted at once, because close may follow in this same call, before the event loop gets to
    // paint.
    lbTempo->repaint();
    if (p.trazFrente) {
        raise();
        activateWindow();
    }
    if (p.fecha) close();
}

void TfvdFormTimer::FormClose() { finaliza(); }

void TfvdFormTimer::done(int r) {
    // Escape or a dialog button: the same end as the count reaching zero.
    TfvdFormBase2002::done(r);
    finaliza();
}

void TfvdFormTimer::finaliza() {
    if (m_finalizado) return;
    m_finalizado = true;
    FTimer.stop();
    if (Conexao) {
        // A failed rollback is only logged, so that the connection is still closed and the program
        // still ends.
        try {
            DesfazTransacaoAbandonada(*Conexao);
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("Fechamento automático: ") + MensagemDaExcecao(e));
        }
        Conexao->Close();
    }
    if (OnEncerrar) OnEncerrar();
}
