/*
 * Builds, lays out and paints a frameless message dialog and offers it to the message routines as
 * their way of asking the user. A caller gives it the text first, then the height, since the
 * height is measured from the text in the label; kind and title follow before exec(). The kind is
 * only stored until showEvent, which sets up icon and buttons, reads the hot keys from two hidden
 * labels and lays everything out again. Clicks, Escape and letter keys end in a button's click(),
 * so one set of connections decides the result.
 */
#include "core/widgets/FormMensagem.h"

#include "core/app/RegistroFormularios.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

const QColor kCorFaixa(0x40, 0x4B, 0x5F);   // dark strip
const QColor kCorFundo(0xE8, 0xEB, 0xF0);   // light dialog background
const QColor kCorTexto(0x78, 0x78, 0x78);   // message grey
const QColor kCorMoldura(0xD2, 0xD2, 0xD2); // frame grey

// Design distances of the bottom-anchored widgets from the bottom edge.
constexpr int kBaseSim = TfvdFormMensagem2002::AlturaProjeto - 158;
// Each constant is the distance from the window's bottom to the widget's top: 187 - 157 = 30, so
// btNao sits at y = 157 in a 187-pixel window and at 185 in one of 215.
constexpr int kBaseNao = TfvdFormMensagem2002::AlturaProjeto - 157;
constexpr int kBaseCopiar = TfvdFormMensagem2002::AlturaProjeto - 161;
// At design height the panel covers y = 29 to 149 and ends above the buttons, which start at 157.
constexpr int kPainelTopo = 29;
constexpr int kPainelAltura = 121;
constexpr int kLinhasSemAcrescimo = 4;
constexpr int kAlturaLinha = 16;

// A caption variable that is still empty falls back to the built-in Portuguese text, so a button
// never appears without a caption. The fallback is read as UTF-8 because of the accents.
QString texto(const QString& variavel, const char* padrao) {
    return variavel.isEmpty() ? QString::fromUtf8(padrao) : variavel;
}

// Draws the 16 by 16 button icon in code. A name other than CONFIRMAR and CANCELAR gets the copy
// icon.
QIcon iconeBotao(const QString& nome) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (nome == QLatin1String("CONFIRMAR")) {
        g.setPen(QPen(QColor(0x2E, 0x8B, 0x3A), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
    } else if (nome == QLatin1String("CANCELAR")) {
        g.setPen(QPen(QColor(0xC6, 0x28, 0x28), 2.6, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        g.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    } else {  // COPIAR: two sheets
        g.setPen(QPen(kCorFaixa, 1.2));
        g.setBrush(Qt::white);
        g.drawRoundedRect(QRectF(1.5, 1.5, 8.5, 10), 1, 1);
        // The second sheet is filled white and drawn last, so it hides the corner of the first one
        // and looks as if it lies in front; the two text lines below fall on it.
        g.drawRoundedRect(QRectF(5.5, 4.5, 8.5, 10), 1, 1);
        g.drawLine(QPointF(7.5, 8), QPointF(12, 8));
        g.drawLine(QPointF(7.5, 10.5), QPointF(12, 10.5));
    }
    return QIcon(p);
}

}  // namespace

// Derived message forms and callers may create the dialog by name.
MIREL_REGISTRA_FORM(TfvdFormMensagem2002);

// Draws the icon for a message kind at twice the pixel density, so it stays sharp on scaled
// screens: lado = 48 gives a 96 by 96 pixmap that still measures 48 by 48 in layout units. Names
// other than the warning and error ones get the blue disc with an exclamation mark.
QPixmap TfvdFormMensagem2002::Icone(const QString& nome, int lado) {
    const qreal dpr = 2.0;
    QPixmap p(int(lado * dpr), int(lado * dpr));
    p.setDevicePixelRatio(dpr);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // All shapes below are fractions of the side, in layout units and not in device pixels, so the
    // drawing scales with lado.
    const qreal l = lado;
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(int(l * 0.62));
    g.setFont(f);
    if (nome == QLatin1String("MENSAGEM_WARNING")) {
        QPainterPath tri;
        tri.moveTo(l / 2, l * 0.06);
        tri.lineTo(l * 0.97, l * 0.92);
        tri.lineTo(l * 0.03, l * 0.92);
        tri.closeSubpath();
        g.setPen(QPen(QColor(0xB7, 0x7A, 0x00), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QLinearGradient gr(0, 0, 0, l);
        gr.setColorAt(0, QColor(0xFF, 0xD5, 0x4F));
        gr.setColorAt(1, QColor(0xF2, 0xA9, 0x00));
        g.setBrush(gr);
        g.drawPath(tri);
        g.setPen(QColor(0x33, 0x2B, 0x1A));
        // The text box runs from 0.26 to 0.92 of the side, where the triangle's base lies, which
        // centres the mark in the wide part and not in the whole square.
        g.drawText(QRectF(0, l * 0.26, l, l * 0.66), Qt::AlignCenter, QStringLiteral("!"));
    } else {
        const bool erro = nome == QLatin1String("MENSAGEM_ERRO");
        QRadialGradient gr(QPointF(l * 0.38, l * 0.32), l * 0.7);
        gr.setColorAt(0, erro ? QColor(0xF0, 0x5A, 0x5A) : QColor(0x5B, 0x9B, 0xE6));
        gr.setColorAt(1, erro ? QColor(0xB7, 0x1C, 0x1C) : QColor(0x1F, 0x5F, 0xB0));
        g.setBrush(gr);
        g.setPen(QPen(erro ? QColor(0x8E, 0x14, 0x14) : QColor(0x17, 0x47, 0x85), 1.2));
        g.drawEllipse(QRectF(l * 0.05, l * 0.05, l * 0.9, l * 0.9));
        if (erro) {
            g.setPen(QPen(Qt::white, l * 0.1, Qt::SolidLine, Qt::RoundCap));
            g.drawLine(QPointF(l * 0.33, l * 0.33), QPointF(l * 0.67, l * 0.67));
            g.drawLine(QPointF(l * 0.67, l * 0.33), QPointF(l * 0.33, l * 0.67));
        } else {
            g.setPen(Qt::white);
            g.drawText(QRectF(0, 0, l, l), Qt::AlignCenter, QStringLiteral("!"));
        }
    }
    return p;
}

TfvdFormMensagem2002::TfvdFormMensagem2002(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fvdFormMensagem2002"));
    // A popup without the system caption: the dark band is the title, the client area drags the window.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    QFont fonte = font();
    fonte.setPixelSize(12);
    fonte.setBold(true);
    setFont(fonte);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kCorFundo);
    setPalette(pal);
    setAutoFillBackground(true);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::NoFrame);

    lbMensagem = new QLabel(Panel2);
    lbMensagem->setObjectName(QStringLiteral("lbMensagem"));
    // resizeEvent sets this geometry again, but the width is needed earlier: AjustaAltura runs
    // before the dialog is shown and wraps the message against these 270 pixels.
    lbMensagem->setGeometry(73, 16, 270, 94);
    lbMensagem->setWordWrap(true);
    // Plain text keeps a message that contains markup characters, such as "<b>", exactly as
    // written instead of having it interpreted.
    lbMensagem->setTextFormat(Qt::PlainText);
    lbMensagem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without text interaction the label passes mouse presses on to the dialog, so the window can
    // also be dragged by its message.
    lbMensagem->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont fm = fonte;
    fm.setBold(false);
    fm.setPixelSize(13);
    lbMensagem->setFont(fm);
    QPalette pm = lbMensagem->palette();
    pm.setColor(QPalette::WindowText, kCorTexto);
    lbMensagem->setPalette(pm);

    btImagem = new QLabel(Panel2);
    btImagem->setObjectName(QStringLiteral("btImagem"));
    btImagem->setGeometry(6, 14, 48, 48);
    btImagem->setAlignment(Qt::AlignCenter);

    stDisponivel = new QLabel(this);
    stDisponivel->setObjectName(QStringLiteral("stDisponivel"));
    stDisponivel->setAlignment(Qt::AlignCenter);
    QFont ft(QStringLiteral("Arial"));
    ft.setBold(true);
    ft.setPixelSize(13);
    stDisponivel->setFont(ft);
    QPalette pt = stDisponivel->palette();
    pt.setColor(QPalette::WindowText, Qt::white);
    stDisponivel->setPalette(pt);

    // Invisible texts whose captions give the yes/no hot keys.
    stSim = new QLabel(QStringLiteral("&Sim"), this);
    stSim->setObjectName(QStringLiteral("stSim"));
    stSim->hide();
    stNao = new QLabel(QString::fromUtf8("&Não"), this);
    stNao->setObjectName(QStringLiteral("stNao"));
    stNao->hide();

    const QString estilo = QStringLiteral(
        "QPushButton { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #ffffff, stop:1 #e3e6ec);"
        " border: 1px solid #9aa3b3; border-radius: 3px; color: #373737; padding: 2px 6px; }"
        "QPushButton:hover { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #ffffff, stop:1 #d4e4f7);"
        " border-color: #5b7fb3; }"
        "QPushButton:pressed { background: #c5d3e6; }"
        "QPushButton:focus { border: 1px solid #404b5f; }");

    btSim = new QPushButton(this);
    btSim->setObjectName(QStringLiteral("btSim"));
    btSim->setDefault(true);
    btSim->setIcon(iconeBotao(QStringLiteral("CONFIRMAR")));
    btSim->setStyleSheet(estilo);
    btNao = new QPushButton(this);
    btNao->setObjectName(QStringLiteral("btNao"));
    btNao->setIcon(iconeBotao(QStringLiteral("CANCELAR")));
    btNao->setStyleSheet(estilo);
    btCopiar = new QPushButton(this);
    btCopiar->setObjectName(QStringLiteral("btCopiar"));
    btCopiar->setIcon(iconeBotao(QStringLiteral("COPIAR")));
    btCopiar->setStyleSheet(estilo + QStringLiteral("QPushButton { padding: 0px; }"));
    // The copy button takes focus by Tab but not by a click, so copying with the mouse leaves the
    // focus on the answer button.
    btCopiar->setFocusPolicy(Qt::TabFocus);
    setTabOrder(btSim, btNao);
    setTabOrder(btNao, btCopiar);

    // btSim and btNao always answer mrYes and mrNo, whatever caption the kind gives them;
    // apresentaNoDialogo translates these codes for the caller.
    connect(btSim, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(btNao, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(btCopiar, &QPushButton::clicked, this, &TfvdFormMensagem2002::btCopiarClick);

    // Virtual, but called from a constructor, so this class's own version runs here and an
    // override in a derived form does not.
    PosicionaBotoesAtalho();
    btCopiar->setToolTip(Traduz(QString::fromUtf8("Copiar mensagem para a área de transferência [ Ctrl + C ]"),
                                QStringLiteral("hint_BotaoAreaTransfencia")));
    resize(LarguraProjeto, AlturaProjeto);
    // Equal minimum and maximum sizes stop the user from resizing the window. A later change of
    // height must therefore go through setFixedSize again, as AjustaAltura does.
    setFixedSize(LarguraProjeto, AlturaProjeto);
}

void TfvdFormMensagem2002::PosicionaBotoesAtalho() {
    // The hot keys are read from stSim and stNao when the dialog shows; nothing to place here.
}

void TfvdFormMensagem2002::DefineTitulo(const QString& titulo) { stDisponivel->setText(QLocale().toUpper(titulo)); }

// Shows the message with every line break reduced to a single LF. The CR LF pairs go first;
// replacing lone CRs first would turn each pair into two breaks.
void TfvdFormMensagem2002::DefineMensagem(const QString& texto) {
    m_texto = texto;
    QString exibido = texto;
    exibido.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    exibido.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lbMensagem->setText(exibido);
}

QString TfvdFormMensagem2002::Mensagem() const { return lbMensagem->text(); }

// Estimates how many lines the text takes by wrapping each paragraph the way the label would, at
// blanks where possible. An empty paragraph still counts as one line. With 7 lines the result is
// (7 - 4) * 16 = 48 pixels; up to 4 lines give 0.
int TfvdFormMensagem2002::RetornaAlturaAdicional(const QString& texto) const {
    const QFontMetrics fm(lbMensagem->font());
    const int largura = lbMensagem->width();
    QString normal = texto;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    int linhas = 0;
    for (QString resto : normal.split(QLatin1Char('\n'))) {
        // The 8 pixels are a margin on the cautious side: in a 270-pixel label a paragraph 265
        // pixels wide already counts as too long and is split.
        while (fm.horizontalAdvance(resto) + 8 >= largura) {
            // Starting at one character guarantees that each turn shortens the rest, even if a
            // single character is wider than the label.
            int prefixo = 1;  // longest prefix narrower than the label
            while (prefixo < resto.size() - 1 && fm.horizontalAdvance(resto.left(prefixo + 1)) < largura) ++prefixo;
            // Only a blank after the first position is a place to break. Breaking at a leading
            // blank would count a line that holds no text.
            const int branco = resto.left(prefixo).lastIndexOf(QLatin1Char(' '));
            ++linhas;
            // A word longer than the label is cut at the label's width, not one character at a time.
            resto = branco > 0 ? resto.mid(branco + 1) : resto.mid(prefixo);
        }
        // What is left after the loop fits on one line and is counted here.
        ++linhas;
    }
    return linhas > kLinhasSemAcrescimo ? (linhas - kLinhasSemAcrescimo) * kAlturaLinha : 0;
}

// Must follow DefineMensagem, because it measures the text already in the label. Seven lines with
// a reduction of 20 give 187 + 48 - 20 = 215 pixels.
void TfvdFormMensagem2002::AjustaAltura(int reducao) {
    const int altura = AlturaProjeto + RetornaAlturaAdicional(Mensagem()) - reducao;
    setFixedSize(width(), altura);
}

// Sets captions, visibility and icon from the stored kind. Kinds with a single button hide btSim
// and use btNao as the closing button, so closing them that way yields mrNo.
void TfvdFormMensagem2002::ConfiguraTipoMensagem() {
    const QString fechar = texto(msg_BotaoFechar, "Fech&ar");
    QString icone;
    switch (m_tipo) {
    case TvdMsgType::vdmtAlert:
        btSim->hide();
        btNao->setText(fechar);
        icone = QStringLiteral("MENSAGEM_WARNING");
        break;
    case TvdMsgType::vdmtError:
        btSim->hide();
        btNao->setText(fechar);
        icone = QStringLiteral("MENSAGEM_ERRO");
        break;
    case TvdMsgType::vdmtConfirm:
        // Shown explicitly because an earlier showing of the same dialog with another kind may
        // have hidden it.
        btSim->show();
        btSim->setText(texto(msg_BotaoSim, "&Sim"));
        btNao->setText(texto(msg_BotaoNao, "&Não"));
        icone = QStringLiteral("MENSAGEM_EXCLAMACAO");
        break;
    case TvdMsgType::vdmtOKCancel:
        btSim->show();
        btSim->setText(texto(msg_BotaoOK, "&OK"));
        btNao->setText(texto(msg_BotaoCancelar, "Cancel&ar"));
        icone = QStringLiteral("MENSAGEM_WARNING");
        break;
    case TvdMsgType::vdmtInformativo:
        btSim->hide();
        btNao->setText(fechar);
        icone = QStringLiteral("MENSAGEM_EXCLAMACAO");
        break;
    }
    btImagem->setPixmap(Icone(icone));
}

// The letter after the first ampersand, in upper case: "Fech&ar" gives A. A caption with no
// ampersand, or with one at its very end, gives a null character, which keyPressEvent never
// matches.
QChar TfvdFormMensagem2002::LetraAtalho(const QString& legenda) {
    const int e = legenda.indexOf(QLatin1Char('&'));
    if (e < 0 || e + 1 >= legenda.size()) return {};
    return legenda.at(e + 1).toUpper();
}

void TfvdFormMensagem2002::showEvent(QShowEvent* e) {
    // A derived form may change buttons and hidden captions in its override, so this comes before
    // the hot keys are read and the layout is made.
    ConfiguraTipoMensagem();
    m_letraSim = LetraAtalho(stSim->text());
    m_letraNao = LetraAtalho(stNao->text());
    // Runs the layout again, through a derived override if there is one, now that button
    // visibility is settled. The null event marks a call that did not come from Qt.
    resizeEvent(nullptr);
    (btSim->isHidden() ? btNao : btSim)->setFocus();
    QDialog::showEvent(e);
}

// Uses click() and not done(), so whatever a derived form has connected to the button decides the
// result. isHidden() tests the button's own state, not that of its window.
void TfvdFormMensagem2002::PressionaSeVisivel(QPushButton* botao) {
    if (!botao->isHidden() && botao->isEnabled()) botao->click();
}

void TfvdFormMensagem2002::keyPressEvent(QKeyEvent* e) {
    // Keys from the numeric pad carry an extra modifier; removing it lets them match like the
    // others.
    const Qt::KeyboardModifiers mod = e->modifiers() & ~Qt::KeypadModifier;
    if (mod == Qt::ControlModifier && e->key() == Qt::Key_C) {
        btCopiarClick();
        return;
    }
    // Escape presses btNao and so gives mrNo. Left to QDialog it would call reject() and give
    // mrCancel.
    if (e->key() == Qt::Key_Escape && mod == Qt::NoModifier) {
        PressionaSeVisivel(btNao);
        return;
    }
    if (mod == Qt::NoModifier || mod == Qt::AltModifier) {
        // Some key presses arrive without text; then the key code serves, since Qt's codes for A
        // to Z equal the capital letters.
        QChar letra = e->text().isEmpty() ? QChar(e->key()) : e->text().at(0);
        letra = letra.toUpper();
        // A matching letter is used up here even when its button is hidden and nothing gets
        // pressed.
        if (!m_letraSim.isNull() && letra == m_letraSim) {
            PressionaSeVisivel(btSim);
            return;
        }
        if (!m_letraNao.isNull() && letra == m_letraNao) {
            PressionaSeVisivel(btNao);
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

// Reached when the window is closed without a button; the result is mrCancel in place of QDialog's
// own rejected code.
void TfvdFormMensagem2002::reject() { done(mrCancel); }

// Places everything from the current size: widgets keep their distance from the bottom and right
// edges while panel and label take the extra height. At 215 pixels the panel is 121 + 28 = 149
// high and the label 94 + 28 = 122.
void TfvdFormMensagem2002::resizeEvent(QResizeEvent* e) {
    const int w = width(), h = height();
    Panel2->setGeometry(0, kPainelTopo, w - 1, kPainelAltura + h - AlturaProjeto);
    lbMensagem->setGeometry(73, 16, 270 + w - LarguraProjeto, 94 + h - AlturaProjeto);
    stDisponivel->setGeometry(15, 6, w - 27, 18);
    btSim->setGeometry(w - (LarguraProjeto - 172), h - kBaseSim, 91, 26);
    btNao->setGeometry(w - (LarguraProjeto - 273), h - kBaseNao, 91, 26);
    btCopiar->setGeometry(4, h - kBaseCopiar, 22, 22);
    stSim->move(w - (LarguraProjeto - 262), h - (AlturaProjeto - 165));
    stNao->move(w - (LarguraProjeto - 325), h - (AlturaProjeto - 166));
    // The base class must not receive the null event that showEvent passes.
    if (e) QDialog::resizeEvent(e);
}

void TfvdFormMensagem2002::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), kCorFundo);
    g.fillRect(QRect(0, 0, width(), 30), kCorFaixa);
    // A thin rule above the buttons and a frame, since the window has no system border.
    g.setPen(kCorMoldura);
    // Taken from the button's position, so the rule follows it when the dialog grows.
    const int linha = btNao->y() - 8;
    g.drawLine(8, linha, width() - 9, linha);
    g.setPen(kCorFaixa);
    // The outline of a drawn rectangle falls one pixel beyond its width and height; without the -1
    // the right and bottom sides would lie outside the window.
    g.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TfvdFormMensagem2002::mousePressEvent(QMouseEvent* e) {
    // Remembers where inside the window it was gripped. Gripped at (500, 300) with the window at
    // (400, 250), the offset is (100, 50); moving the pointer to (520, 310) puts the window at
    // (420, 260).
    if (e->button() == Qt::LeftButton) m_arrasto = e->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(e);
}

void TfvdFormMensagem2002::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton) move(e->globalPosition().toPoint() - m_arrasto);
    QDialog::mouseMoveEvent(e);
}

// Builds the title between two rules, then the message, with CR LF line ends throughout. The rules
// are as long as the framed title: "| ERRO |" gets eight equal signs.
QString TfvdFormMensagem2002::TextoCopia() const {
    const QString crlf = QStringLiteral("\r\n");
    const QString titulo = QStringLiteral("| ") + stDisponivel->text() + QStringLiteral(" |");
    const QString regua(titulo.size(), QLatin1Char('='));
    QString mensagem = lbMensagem->text();
    // The label holds LF breaks only, since DefineMensagem removed the CRs, so no CR gets doubled
    // here.
    mensagem.replace(QLatin1Char('\n'), crlf);
    QString r = crlf + regua + crlf + titulo + crlf + mensagem + crlf;
    const auto semE = [](QString s) {
        const int e = s.indexOf(QLatin1Char('&'));
        if (e >= 0) s.remove(e, 1);
        return s;
    };
    // This line depends on the hidden caption labels and not on the buttons; the constructor hides
    // both labels, so it is added only after something shows one of them.
    if (!stSim->isHidden() || !stNao->isHidden()) {
        if (!stSim->isHidden()) r += QStringLiteral("[ ") + semE(stSim->text()) + QStringLiteral(" ]   ");
        if (!stNao->isHidden()) r += QStringLiteral("[ ") + semE(stNao->text()) + QStringLiteral(" ]");
        r += crlf;
    }
    return r + regua + crlf;
}

void TfvdFormMensagem2002::btCopiarClick() {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(TextoCopia());
}

namespace {
// The routines of core/text/Mensagem.h show this dialog once this library is loaded.
int apresentaNoDialogo(TvdMsgType tipo, const QString& titulo, const QString& texto, int reducao) {
    // Widgets need a QApplication; without one, -1 tells the caller that no answer was obtained.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return -1;
    TfvdFormMensagem2002 form;
    form.DefineMensagem(texto);
    form.AjustaAltura(reducao);
    form.DefineTipoMensagem(tipo);
    form.DefineTitulo(titulo);
    const int r = form.exec();
    // For OK/Cancel the button codes become 1 and 2, and closing the window gives -1. The other
    // kinds return 2, 6 or 7 unchanged, so an alert closed by its button gives 7.
    if (tipo == TvdMsgType::vdmtOKCancel) {
        if (r == TfvdFormMensagem2002::mrYes) return 1;
        if (r == TfvdFormMensagem2002::mrNo) return 2;
        return -1;
    }
    if (r == TfvdFormMensagem2002::mrCancel || r == TfvdFormMensagem2002::mrYes || r == TfvdFormMensagem2002::mrNo)
        return r;
    return -1;
}

// The variable exists only for its initialiser, which hands the function over while the library
// loads.
[[maybe_unused]] const bool apresentacaoDefinida = (DefineApresentacaoMensagens(apresentaNoDialogo), true);
}  // namespace
