/*
 * Builds a yes/no question on top of the base message dialog. The two buttons lose their texts and
 * get labels beside them, and the event filter turns a click on a label into a click on its
 * button, so both ways end in the same result. MsgConfirma is the entry point: it fills in the
 * text, fits the height, runs the dialog modally and narrows the result.
 */
#include "programs/parlavo/TfvdComunVandorelFormMensagem.h"

#include "core/text/Mensagem.h"
#include "programs/parlavo/TextosParlavo.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

TfvdComunVandorelFormMensagem::TfvdComunVandorelFormMensagem(QWidget* parent) : TfvdFormMensagem2002(parent) {
    setObjectName(QStringLiteral("fvdComunVandorelFormMensagem"));
    DefineTipoMensagem(TvdMsgType::vdmtConfirm);
    btCopiar->hide();
    // The loop goes over the addresses of the members, so each new label is stored in the class
    // itself.
    for (QLabel** l : {&lbSim, &lbNao}) {
        *l = new QLabel(this);
        QFont f = (*l)->font();
        f.setPixelSize(13);
        f.setBold(true);
        (*l)->setFont(f);
        (*l)->setCursor(Qt::PointingHandCursor);
        (*l)->installEventFilter(this);
    }
    lbSim->setObjectName(QStringLiteral("lbSim"));
    lbNao->setObjectName(QStringLiteral("lbNao"));
}

void TfvdComunVandorelFormMensagem::ConfiguraTipoMensagem() {
    TfvdFormMensagem2002::ConfiguraTipoMensagem();
    // Picture buttons: the texts are the labels beside them, in Parlavo's language.
    btSim->setText(QString());
    btNao->setText(QString());
    lbSim->setText(gtexto_SIM);
    lbNao->setText(gtexto_NAO);
    stSim->setText(QLatin1Char('&') + gtexto_SIM);
    stNao->setText(QLatin1Char('&') + gtexto_NAO);
    btCopiar->hide();
}

void TfvdComunVandorelFormMensagem::showEvent(QShowEvent* e) {
    TfvdFormMensagem2002::showEvent(e);
    // Runs after the base handler, so this position wins. A 400x200 window on a 1920x1040 area
    // goes to (760, 420).
    if (QScreen* tela = QGuiApplication::primaryScreen()) move(tela->availableGeometry().center() - rect().center());
}

void TfvdComunVandorelFormMensagem::resizeEvent(QResizeEvent* e) {
    TfvdFormMensagem2002::resizeEvent(e);
    // The constructor creates the labels after DefineTipoMensagem, so a resize before that point
    // finds none to place.
    if (!lbSim) return;
    const int y = btNao->y();
    // With a width of 400, the yes button starts at 210 and its label at 241, the no button at 304
    // and its label at 335.
    btSim->setGeometry(width() - 190, y, 26, 26);
    lbSim->setGeometry(btSim->geometry().right() + 6, y, 60, 26);
    btNao->setGeometry(width() - 96, y, 26, 26);
    lbNao->setGeometry(btNao->geometry().right() + 6, y, 60, 26);
}

bool TfvdComunVandorelFormMensagem::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        if (objeto == lbSim) {
            btSim->click();
            return true;
        }
        if (objeto == lbNao) {
            btNao->click();
            return true;
        }
    }
    return TfvdFormMensagem2002::eventFilter(objeto, evento);
}

int MsgConfirma(const QString& texto, const QStringList& valores) {
    TfvdComunVandorelFormMensagem form;
    form.DefineMensagem(SubstituiParametros(texto, valores));
    // Needs the text already set, because the height depends on how many lines it wraps to.
    form.AjustaAltura();
    form.DefineTitulo(gMsg_Confirme);
    const int r = form.exec();
    return r == TfvdFormMensagem2002::mrYes || r == TfvdFormMensagem2002::mrNo || r == TfvdFormMensagem2002::mrCancel ? r : -1;
}
