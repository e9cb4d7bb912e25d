/*
 * Shows a message with a button set chosen by number and returns the answer that belongs to that
 * set. It reuses the base dialog's layout and keys, adds a third button, and sends every way of
 * closing through fecha, where ResultadoMensagem turns the pressed button into the answer. The
 * button set is applied when the dialog shows, after the base class has set the icon for the kind.
 * Mensagem ties this together, and an installed answer function can reply in place of the dialog.
 */
#include "core/widgets/MensagemBotoes.h"

#include "core/text/LogFile.h"
#include "core/text/MensagensVd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

QString texto(const QString& variavel, const char* padrao) {
    return variavel.isEmpty() ? QString::fromUtf8(padrao) : variavel;
}

QChar letra(const QString& legenda) {
    const int e = legenda.indexOf(QLatin1Char('&'));
    return e >= 0 && e + 1 < legenda.size() ? legenda.at(e + 1).toUpper() : QChar();
}

}  // namespace

// Sets 0, 1, 3 and 4 are known; another number gives 0, as does a button its set does not show.
// Closing the window counts as the cancelling button: 1 in set 0, 2 in sets 1 and 3, 7 in set 4.
int ResultadoMensagem(int tipoBotoes, TBotaoMensagem botao) {
    switch (tipoBotoes) {
    case 0:  // OK alone; closing the window answers like its one button
        return botao == TBotaoMensagem::Nao || botao == TBotaoMensagem::Fechamento ? 1 : 0;
    case 1:
        if (botao == TBotaoMensagem::Sim) return 1;
        return botao == TBotaoMensagem::Nao || botao == TBotaoMensagem::Fechamento ? 2 : 0;
    case 3:
        if (botao == TBotaoMensagem::Sim) return 6;
        if (botao == TBotaoMensagem::Nao) return 7;
        return 2;
    case 4:
        if (botao == TBotaoMensagem::Sim) return 6;
        return botao == TBotaoMensagem::Nao || botao == TBotaoMensagem::Fechamento ? 7 : 0;
    default: return 0;
    }
}

TfvdFormMensagemBotoes::TfvdFormMensagemBotoes(int tipoBotoes, QWidget* parent)
    : TfvdFormMensagem2002(parent), m_tipoBotoes(tipoBotoes) {
    btCancelar = new QPushButton(this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    btCancelar->setStyleSheet(btNao->styleSheet());
    btCancelar->setIcon(btNao->icon());
    btCancelar->hide();
    // Puts Cancel right after btNao in the base order, so Tab goes from btSim to btNao, btCancelar
    // and then the copy button.
    setTabOrder(btNao, btCancelar);
    // The base buttons end the dialog with their own codes; the kind turns them into its answer.
    disconnect(btSim, &QPushButton::clicked, this, nullptr);
    disconnect(btNao, &QPushButton::clicked, this, nullptr);
    // Only these handlers may remain connected; with the base ones still in place a click would
    // also end the dialog with the base code.
    connect(btSim, &QPushButton::clicked, this, [this] { fecha(TBotaoMensagem::Sim); });
    connect(btNao, &QPushButton::clicked, this, [this] { fecha(TBotaoMensagem::Nao); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { fecha(TBotaoMensagem::Cancelar); });
}

void TfvdFormMensagemBotoes::ConfiguraTipoMensagem() {
    // Must come first: the base version also sets captions and visibility by kind, and the lines
    // below replace them with those of the button set.
    TfvdFormMensagem2002::ConfiguraTipoMensagem();  // the icon of the type
    const QString ok = texto(msg_BotaoOK, "&OK");
    const QString cancelar = texto(msg_BotaoCancelar, "Cancel&ar");
    const QString sim = texto(msg_BotaoSim, "&Sim");
    const QString nao = texto(msg_BotaoNao, "&Não");
    btSim->setVisible(m_tipoBotoes == 1 || m_tipoBotoes == 3 || m_tipoBotoes == 4);
    btNao->setVisible(m_tipoBotoes == 0 || m_tipoBotoes == 1 || m_tipoBotoes == 3 || m_tipoBotoes == 4);
    btCancelar->setVisible(m_tipoBotoes == 3);
    switch (m_tipoBotoes) {
    case 0: btNao->setText(ok); break;
    case 1:
        btSim->setText(ok);
        btNao->setText(cancelar);
        break;
    case 3:
    case 4:
        btSim->setText(sim);
        btNao->setText(nao);
        btCancelar->setText(cancelar);
        break;
    default: break;
    }
    // The hot keys are read from the hidden texts after this.
    stSim->setText(btSim->isHidden() ? QString() : btSim->text());
    // A hidden button leaves an empty caption and thus no hot key. In set 1 the built-in captions
    // "&OK" and "Cancel&ar" give O and A in place of S and N.
    stNao->setText(btNao->isHidden() ? QString() : btNao->text());
    if (btSim->isHidden() && btNao->isHidden()) setFocus();
}

// The base call puts btSim and btNao back in their normal places each time, so repeated calls do
// not push them further left.
void TfvdFormMensagemBotoes::resizeEvent(QResizeEvent* e) {
    TfvdFormMensagem2002::resizeEvent(e);
    if (btCancelar->isHidden()) return;
    // Three buttons: Cancel takes the last place and the other two move one place left.
    const int passo = btNao->x() - btSim->x();
    // At design width the step is 273 - 172 = 101, so Cancel lands at x = 273, btNao at 172 and
    // btSim at 71. btNao must give up its place before btSim moves, since it takes btSim's old
    // position.
    btCancelar->setGeometry(btNao->geometry());
    btNao->move(btSim->pos());
    btSim->move(btSim->x() - passo, btSim->y());
}

void TfvdFormMensagemBotoes::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers mod = e->modifiers() & ~Qt::KeypadModifier;
    // Handled before the base class, which would press btNao: in set 3 that would answer 7 instead
    // of 2.
    if (e->key() == Qt::Key_Escape && mod == Qt::NoModifier) {
        // Escape answers like closing the window: the kind's cancelling button.
        fecha(TBotaoMensagem::Fechamento);
        return;
    }
    // The base class knows only the letters of its own two buttons, so Cancel's letter is matched
    // here.
    if (!btCancelar->isHidden() && (mod == Qt::NoModifier || mod == Qt::AltModifier) && !e->text().isEmpty() &&
        e->text().at(0).toUpper() == letra(btCancelar->text())) {
        btCancelar->click();
        return;
    }
    TfvdFormMensagem2002::keyPressEvent(e);
}

void TfvdFormMensagemBotoes::reject() { fecha(TBotaoMensagem::Fechamento); }

// Stores the answer before done() ends exec(), so Mensagem can read it afterwards.
void TfvdFormMensagemBotoes::fecha(TBotaoMensagem botao) {
    m_resultado = ResultadoMensagem(m_tipoBotoes, botao);
    QDialog::done(m_resultado);
}

int Mensagem(TvdMsgType tipo, const QString& textoMensagem, int tipoBotoes) {
    // Errors are logged before anything else, so they reach the log even when an answer function
    // replies or no dialog can be shown.
    if (tipo == TvdMsgType::vdmtError) GravaLogSQL(textoMensagem);
    if (const TRespostaMensagem& r = RespostaMensagens()) return r(tipo, textoMensagem);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
    TfvdFormMensagemBotoes form(tipoBotoes);
    form.DefineMensagem(textoMensagem);
    // An informative message is 20 pixels shorter: up to four lines give 187 - 20 = 167. The text
    // has to be set before this call, because the height is measured from it.
    form.AjustaAltura(tipo == TvdMsgType::vdmtInformativo ? 20 : 0);
    form.DefineTipoMensagem(tipo);
    form.DefineTitulo(TituloMensagem(tipo));
    form.exec();
    return form.Resultado();
}
