/*
 * Builds the frame shared by the confirm/cancel dialogs and keeps its title strip and buttons in
 * place as the window changes size. The large buttons, the hot-key speed buttons and the two
 * static texts all end in click() on btConfirmar or btCancelar, whose OnClick calls a virtual
 * handler. A derived form therefore changes the outcome of every route by overriding
 * btConfirmarClick or btCancelarClick. PosicionaBotoes does the placing for the constructor,
 * PosicionaTela and resizeEvent alike.
 */
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include "ui/controls/BotaoGrande.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSpeedButton.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/util/FormHelpers.h"

#include <QMouseEvent>

namespace {
TvdBitBtn* BotaoGrande(QWidget* pai, const QString& nome, const QString& caption) {
    auto* b = new TvdBitBtn(pai);
    b->setObjectName(nome);
    b->setText(caption);
    // Has to come after setText, because Qt derives a shortcut from the ampersand whenever the
    // text is set.
    b->setShortcut(QKeySequence());  // Alt+O / Alt+A belong to the hot-key speed buttons
    FormataBotaoGrande(b);
    return b;
}
}  // namespace

TfvdFormConfirmarCancelarBase2002::TfvdFormConfirmarCancelarBase2002(QWidget* parent) : TfvdFormBase2002(parent) {
    SetBorderStyle(bsDialog);
    QFont f = font();
    f.setFamily(QStringLiteral("Arial"));
    setFont(f);

    btConfirmar = BotaoGrande(vdPanel1, QStringLiteral("btConfirmar"), QStringLiteral("C&onfirmar"));
    btCancelar = BotaoGrande(vdPanel1, QStringLiteral("btCancelar"), QStringLiteral("C&ancelar"));
    btCancelar->SetCancel(true);
    btConfirmar->OnClick = [this] { btConfirmarClick(); };
    btCancelar->OnClick = [this] { btCancelarClick(); };

    stConfirmar = new TvdStaticText(QStringLiteral("C&onfirmar"), vdPanel1);
    stConfirmar->setObjectName(QStringLiteral("stConfirmar"));
    stConfirmar->hide();
    stConfirmar->installEventFilter(this);
    stCancelar = new TvdStaticText(QStringLiteral("C&ancelar"), vdPanel1);
    stCancelar->setObjectName(QStringLiteral("stCancelar"));
    stCancelar->hide();
    stCancelar->installEventFilter(this);

    vdSpeedButton1 = new TvdSpeedButton(this);
    vdSpeedButton1->setObjectName(QStringLiteral("vdSpeedButton1"));
    vdSpeedButton1->setText(QStringLiteral("&O"));
    // Goes through the button's click() and not straight to the handler, so the hot key follows
    // the same path as the mouse.
    vdSpeedButton1->OnClick = [this] { btConfirmar->click(); };
    vdSpeedButton2 = new TvdSpeedButton(this);
    vdSpeedButton2->setObjectName(QStringLiteral("vdSpeedButton2"));
    vdSpeedButton2->setText(QStringLiteral("&A"));
    vdSpeedButton2->OnClick = [this] { btCancelar->click(); };

    shpCinzaEscurro = new QWidget(this);
    shpCinzaEscurro->setObjectName(QStringLiteral("shpCinzaEscurro"));
    // A plain child widget does not paint its palette's Window colour unless this is on; without
    // it the strip would not show dark.
    shpCinzaEscurro->setAutoFillBackground(true);
    QPalette pal = shpCinzaEscurro->palette();
    pal.setColor(QPalette::Window, CorTColor(vdCores::FaixaEscura));
    shpCinzaEscurro->setPalette(pal);
    shpCinzaEscurro->setGeometry(0, 0, width(), AlturaFaixa);

    stOperacaoTela = new TvdLabel(QStringLiteral("Nome da Tela"), shpCinzaEscurro);
    stOperacaoTela->setObjectName(QStringLiteral("stOperacaoTela"));
    QFont ft(QStringLiteral("FS Elliot"));
    // A size in pixels keeps the text within the fixed strip height whatever the screen's DPI.
    ft.setPixelSize(13);
    ft.setBold(true);
    stOperacaoTela->setFont(ft);
    QPalette pt = stOperacaoTela->palette();
    pt.setColor(QPalette::WindowText, Qt::white);
    stOperacaoTela->setPalette(pt);
    stOperacaoTela->setGeometry(10, 0, width() - 20, AlturaFaixa);
    stOperacaoTela->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    Bevel1 = new QWidget(vdPanel1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(0, AlturaFaixa, width(), 28);
    Bevel1->hide();
    PosicionaBotoes();
}

void TfvdFormConfirmarCancelarBase2002::FormCreate() {
    // A form without a window title keeps the text given in the constructor.
    if (!windowTitle().isEmpty()) stOperacaoTela->setText(windowTitle());
    TfvdFormBase2002::FormCreate();
    CarregaBitmapsBotao(btConfirmar, QStringLiteral("CONFIRMAR_GRANDE"), QStringLiteral("CONFIRMAR_OVER_GRANDE"),
                        QStringLiteral("CONFIRMAR_DOWN_GRANDE"));
    CarregaBitmapsBotao(btCancelar, QStringLiteral("CANCELAR_GRANDE"), QStringLiteral("CANCELAR_OVER_GRANDE"),
                        QStringLiteral("CANCELAR_DOWN_GRANDE"));
}

void TfvdFormConfirmarCancelarBase2002::AplicaCores() {
    // The base colours go first, so that the dialog background set below is the one that stays.
    TfvdFormBase2002::AplicaCores();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, CorTColor(vdCores::FundoDialogo));
    setPalette(pal);
}

void TfvdFormConfirmarCancelarBase2002::InicializaTela() { TfvdFormBase2002::InicializaTela(); }

// Works from the bottom right corner, Cancelar first because Confirmar is placed against it. In a
// 500 x 300 form with buttons of 110 x 34, Cancelar lands at x = 500 - 110 - 15 = 375, y = 300 -
// 34 - 10 = 256, and Confirmar at x = 375 - 110 - 4 = 261.
void TfvdFormConfirmarCancelarBase2002::PosicionaBotoes() {
    btCancelar->move(width() - btCancelar->width() - 15, height() - btCancelar->height() - 10);
    btConfirmar->move(btCancelar->x() - btConfirmar->width() - 4, btCancelar->y());
}

void TfvdFormConfirmarCancelarBase2002::PosicionaTela() {
    TfvdFormBase2002::PosicionaTela();
    PosicionaBotoes();
    PosicionaAtalhos();
}

void TfvdFormConfirmarCancelarBase2002::resizeEvent(QResizeEvent* e) {
    TfvdFormBase2002::resizeEvent(e);
    // The buttons do not exist yet while the constructor sets the border style, so a resize at
    // that point has nothing to place.
    if (!btCancelar) return;
    shpCinzaEscurro->setGeometry(0, 0, width(), AlturaFaixa);
    // the title keeps the place a form gave it on the strip; only its width follows the form's
    stOperacaoTela->resize(width() - 2 * stOperacaoTela->x(), stOperacaoTela->height());
    // Keeps the strip in front of sibling widgets that overlap it.
    shpCinzaEscurro->raise();
    PosicionaBotoes();
}

// Closes at once with mrOk. An override that has work to do first must call done itself when the
// dialog should close.
void TfvdFormConfirmarCancelarBase2002::btConfirmarClick() { done(mrOk); }

void TfvdFormConfirmarCancelarBase2002::btCancelarClick() { done(mrCancel); }

// The static texts have this filter installed by the constructor, and releasing any mouse button
// on one of them presses its button. Returning true ends the event there; everything else goes on
// to the base class.
bool TfvdFormConfirmarCancelarBase2002::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && (o == stConfirmar || o == stCancelar)) {
        (o == stConfirmar ? btConfirmar : btCancelar)->click();
        return true;
    }
    return TfvdFormBase2002::eventFilter(o, e);
}
