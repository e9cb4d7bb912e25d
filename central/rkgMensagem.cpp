/*
 * Builds the two-answer question dialog on top of the shared message dialog and offers two
 * functions that show it and return the answer as a number. Both functions go through mostra,
 * which fills the text's parameters, lets an installed answer routine reply in place of the
 * window, and otherwise runs the dialog modally. The kind set through DefineTipo decides the
 * captions, the extra height, the button row and whether the box shows, so it has to be set before
 * the dialog is laid out.
 */
#include "central/rkgMensagem.h"

#include "core/app/RegistroFormularios.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

MIREL_REGISTRA_FORM(TfrkgMensagem);

// resizeEvent uses the box without a null test, so the box is created here, before the window can
// receive a resize event.
TfrkgMensagem::TfrkgMensagem(QWidget* parent) : TfvdFormMensagem2002(parent) {
    setObjectName(QStringLiteral("frkgMensagem"));
    cbNaoAvisarNovamente = new QCheckBox(this);
    cbNaoAvisarNovamente->setObjectName(QStringLiteral("cbNaoAvisarNovamente"));
    QFont f = cbNaoAvisarNovamente->font();
    f.setBold(false);
    f.setPixelSize(12);
    cbNaoAvisarNovamente->setFont(f);
    cbNaoAvisarNovamente->hide();
    // wider than the shared dialog: the answers are longer
    setFixedSize(Largura, AlturaProjeto);
}

void TfrkgMensagem::ConfiguraTipoMensagem() {
    DefineTipoMensagem(TvdMsgType::vdmtConfirm);
    TfvdFormMensagem2002::ConfiguraTipoMensagem();
    cbNaoAvisarNovamente->setText(Traduz(QStringLiteral("Não mostrar esse aviso novamente"), QStringLiteral("cbNaoAvisarNovamente")));
    const bool lembrete = m_tipoRkg == TipoLembrete;
    btSim->setText(lembrete ? Traduz(QStringLiteral("&Exportar agora")) : Traduz(QStringLiteral("&Enviar assim mesmo")));
    btNao->setText(lembrete ? Traduz(QStringLiteral("&Deixar para mais tarde")) : Traduz(QStringLiteral("Cancel&ar")));
    // the hot keys follow the captions
    stSim->setText(btSim->text());
    stNao->setText(btNao->text());
    cbNaoAvisarNovamente->setVisible(lembrete);
    // The flag lets the extra height be added once only; without it a second pass through this
    // method would make the window grow again.
    if (!m_alturaAjustada) {
        m_alturaAjustada = true;
        setFixedSize(width(), height() + (lembrete ? AcrescimoLembrete : AcrescimoInconsistencia));
    }
    // The new captions change the button widths even when the window size stays the same and Qt
    // sends no resize event, so the layout is run by hand, with a null event.
    resizeEvent(nullptr);
}

void TfrkgMensagem::resizeEvent(QResizeEvent* e) {
    TfvdFormMensagem2002::resizeEvent(e);
    const int w = width(), h = height();
    // the longer captions: both buttons side by side, the box under the second one
    const int linha = m_tipoRkg == TipoLembrete ? h - 64 : h - 38;
    // A caption 100 pixels wide gives a button of 140, one of 50 gives the minimum of 120. At the
    // width of 430 a second button of 140 starts at 278, and a first one of 120 at 150.
    const auto largura = [](QPushButton* b) { return qMax(120, b->fontMetrics().horizontalAdvance(b->text()) + 40); };
    const int larguraSim = largura(btSim), larguraNao = largura(btNao), espaco = 8;
    const int xNao = w - 12 - larguraNao;
    btSim->setGeometry(xNao - espaco - larguraSim, linha, larguraSim, 26);
    btNao->setGeometry(xNao, linha, larguraNao, 26);
    // under the second button, ending where it ends
    const int larguraCaixa = cbNaoAvisarNovamente->sizeHint().width();
    cbNaoAvisarNovamente->setGeometry(xNao + larguraNao - larguraCaixa, linha + 32, larguraCaixa, 22);
}

void TfrkgMensagem::done(int resultado) {
    // Replacing the result here covers both buttons, since each way of ending through done passes
    // this point.
    if (!cbNaoAvisarNovamente->isHidden() && cbNaoAvisarNovamente->isChecked()) resultado = mrCancel;
    TfvdFormMensagem2002::done(resultado);
}

namespace urkgMensagem {
namespace {
int mostra(int tipo, const QString& texto, const QStringList& valores, bool* caixa = nullptr) {
    const QString preenchido = SubstituiParametros(texto, valores);
    if (RespostaMensagens()) return RespostaMensagens()(TvdMsgType::vdmtConfirm, preenchido);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return -1;
    TfrkgMensagem form(QApplication::activeWindow());
    form.DefineTipo(tipo);
    form.DefineMensagem(preenchido);
    form.AjustaAltura();
    form.DefineTipoMensagem(TvdMsgType::vdmtConfirm);
    form.DefineTitulo(Traduz(QStringLiteral("Atenção")));
    const int r = form.exec();
    // isHidden tells whether the box itself was hidden; isVisible would be false for it here,
    // because the dialog has already closed.
    if (caixa) *caixa = !form.cbNaoAvisarNovamente->isHidden() && form.cbNaoAvisarNovamente->isChecked();
    if (r == TfvdFormMensagem2002::mrCancel || r == TfvdFormMensagem2002::mrYes || r == TfvdFormMensagem2002::mrNo) return r;
    return -1;
}
}  // namespace

int MensagemInconsistencia(const QString& texto, const QStringList& valores) {
    return mostra(TfrkgMensagem::TipoInconsistencia, texto, valores);
}
int MensagemLembreteExportacao(const QString& texto, const QStringList& valores, bool* naoAvisarNovamente) {
    // Cleared first because mostra leaves the flag untouched when the answer routine replies or no
    // QApplication exists.
    if (naoAvisarNovamente) *naoAvisarNovamente = false;
    return mostra(TfrkgMensagem::TipoLembrete, texto, valores, naoAvisarNovamente);
}
}  // namespace urkgMensagem
