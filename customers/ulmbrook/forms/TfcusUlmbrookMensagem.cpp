/*
 * Shows a two-button reminder built on the standard message dialog, with its own colours, button
 * captions and button places. MensagemLembrete fills in the text, prepares the dialog and runs it.
 * PreparaLembrete raises the reminder flag before anything else, and the overrides of set-up,
 * resize and paint add their work only while that flag is set; without it they just follow the
 * base class.
 */
#include "customers/ulmbrook/forms/TfcusUlmbrookMensagem.h"

#include "core/text/Traduz.h"
#include "ui/util/FormPrincipal.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace {
// The captions' background (232, 235, 240).
const QColor kCorFundoLembrete(0xE8, 0xEB, 0xF0);
constexpr int kLarguraBotao = 190;
constexpr int kAlturaBotao = 26;
}  // namespace


TfcusUlmbrookMensagem::TfcusUlmbrookMensagem(QWidget* parent) : TfvdFormMensagem2002(parent) {
    setObjectName(QStringLiteral("fcusUlmbrookMensagem"));
}

void TfcusUlmbrookMensagem::ConfiguraTipoMensagem() {
    // Read before the base call, which may put its own captions on the buttons, and written back
    // after it.
    const QString sim = btSim->text(), nao = btNao->text();
    TfvdFormMensagem2002::ConfiguraTipoMensagem();
    if (!m_lembrete) return;
    // the captions given by the reminder stay
    btSim->setText(sim);
    btNao->setText(nao);
    for (QPushButton* b : {btSim, btNao}) {
        QPalette p = b->palette();
        p.setColor(QPalette::Button, kCorFundoLembrete);
        p.setColor(QPalette::ButtonText, palette().color(QPalette::WindowText));
        b->setPalette(p);
    }
    posicionaLembrete();
}

void TfcusUlmbrookMensagem::resizeEvent(QResizeEvent* e) {
    TfvdFormMensagem2002::resizeEvent(e);
    if (m_lembrete) posicionaLembrete();
}

void TfcusUlmbrookMensagem::posicionaLembrete() {
    // Stacked at the right: the work button over the later one, both wide enough for their captions.
    const int x = width() - kLarguraBotao - 12;
    // btNao goes first because btSim takes its y from it. In a dialog 200 high, btNao gets y = 200
    // - 26 - 12 = 162 and btSim 162 - 26 - 6 = 130.
    btNao->setGeometry(x, height() - kAlturaBotao - 12, kLarguraBotao, kAlturaBotao);
    btSim->setGeometry(x, btNao->y() - kAlturaBotao - 6, kLarguraBotao, kAlturaBotao);
}

void TfcusUlmbrookMensagem::paintEvent(QPaintEvent* e) {
    if (!m_lembrete) return TfvdFormMensagem2002::paintEvent(e);
    QPainter g(this);
    g.fillRect(rect(), kCorFundoLembrete);
    g.fillRect(QRect(0, 0, width(), 30), QColor(0x40, 0x4B, 0x5F));
    g.setPen(QColor(0xD2, 0xD2, 0xD2));
    // Measured from the upper button, so the line follows when posicionaLembrete moves the pair.
    const int linha = btSim->y() - 8;
    g.drawLine(8, linha, width() - 9, linha);
    g.setPen(QColor(0x40, 0x4B, 0x5F));
    g.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TfcusUlmbrookMensagem::PreparaLembrete(const QString& texto, const QString& textoSim) {
    DefineModoLembrete(true);
    DefineMensagem(texto);
    DefineTipoMensagem(TvdMsgType::vdmtConfirm);
    DefineTitulo(Traduz(QStringLiteral("Atenção")));
    btSim->setText(textoSim);
    btNao->setText(Traduz(QStringLiteral("&Deixar para mais tarde")));
    AjustaAltura();
    // Comes after AjustaAltura, so the extra height is added to whatever that call leaves.
    setFixedSize(width(), height() + AlturaLembrete);
}

int MensagemLembrete(const QString& mensagem, const QString& textoSim, const QStringList& parametros) {
    const QString texto = SubstituiParametros(mensagem, parametros);
    if (RespostaMensagens()) return RespostaMensagens()(TvdMsgType::vdmtConfirm, texto);
    TfcusUlmbrookMensagem d(FormPrincipal());
    d.PreparaLembrete(texto, textoSim);
    return d.exec();
}
