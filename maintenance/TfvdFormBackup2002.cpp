/*
 * Shows a small frameless notice or question and reports which button closed it. Mostra is the
 * whole path: it sets the kind, the title and the text, then runs the dialog modally. DefineTipo
 * and DefineMensagem each store one input of the layout, m_tipo and m_alturaExtra, and call
 * Posiciona, which works out the window again from both, so their order does not matter. The mouse
 * handlers stand in for the missing title bar when the window is dragged.
 */
#include "maintenance/TfvdFormBackup2002.h"

#include "core/widgets/FormMensagem.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {
// A caption on a button that clicks it, as the static texts of the dialog do.
class TTextoClicavel : public QLabel {
public:
    TTextoClicavel(QPushButton* botao, QWidget* pai) : QLabel(pai), m_botao(botao) {
        setAlignment(Qt::AlignCenter);
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }

protected:
    // The label covers its button and would otherwise keep the release to itself. click() goes
    // through the button's own signal, and does nothing while the button is disabled.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) m_botao->click();
    }

private:
    QPushButton* m_botao;
};
}  // namespace

TfvdFormBackup2002::TfvdFormBackup2002(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fvdFormBackup2002"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    stDisponivel = new QLabel(QStringLiteral("Atenção"), this);
    stDisponivel->setObjectName(QStringLiteral("stDisponivel"));
    QFont negrito = stDisponivel->font();
    negrito.setBold(true);
    stDisponivel->setFont(negrito);
    stDisponivel->setStyleSheet(QStringLiteral("color: white;"));
    lbMensagem = new QLabel(this);
    lbMensagem->setObjectName(QStringLiteral("lbMensagem"));
    lbMensagem->setWordWrap(true);
    lbMensagem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    btSim = new QPushButton(this);
    btSim->setObjectName(QStringLiteral("btSim"));
    btNao = new QPushButton(this);
    btNao->setObjectName(QStringLiteral("btNao"));
    // Each caption is a child of its button, so it hides with it and is placed in the button's own
    // coordinates. The buttons themselves carry no text.
    stSim = new TTextoClicavel(btSim, btSim);
    stSim->setObjectName(QStringLiteral("stSim"));
    stNao = new TTextoClicavel(btNao, btNao);
    stNao->setObjectName(QStringLiteral("stNao"));
    btAjuda = new QPushButton(QStringLiteral("?"), this);
    btAjuda->setObjectName(QStringLiteral("btAjuda"));
    btAjuda->setFocusPolicy(Qt::NoFocus);
    // These codes are what Mostra returns; Escape ends the dialog with 0, which Mostra turns into
    // -1.
    connect(btSim, &QPushButton::clicked, this, [this] { done(1); });
    connect(btNao, &QPushButton::clicked, this, [this] { done(2); });
    DefineTipo(0);
}

// An empty left caption hides btSim. Kinds 0 and 1, and a value outside the list, therefore leave
// btNao as the one answer, and its code is 2 even when it reads "Fechar".
void TfvdFormBackup2002::DefineTipo(int tipo) {
    m_tipo = tipo;
    QString esquerda, direita, icone = QStringLiteral("MENSAGEM_WARNING");
    switch (tipo) {
    case 1: direita = QStringLiteral("Fechar"); icone = QStringLiteral("MENSAGEM_EXCLAMACAO"); break;
    case 2: esquerda = QStringLiteral("Sim"); direita = QStringLiteral("Não"); icone = QStringLiteral("MENSAGEM_ERRO"); break;
    case 3: esquerda = QStringLiteral("OK"); direita = QStringLiteral("Cancelar"); break;
    case 4:
        esquerda = QStringLiteral("&Habilitar agora");
        direita = QStringLiteral("&Deixar para mais tarde");
        icone = QStringLiteral("MENSAGEM_EXCLAMACAO");
        break;
    default: direita = QStringLiteral("Fechar"); break;
    }
    btSim->setVisible(!esquerda.isEmpty());
    // A plain label shows "&" as it stands instead of underlining a letter, so the mark is taken
    // out.
    stSim->setText(QString(esquerda).remove(QLatin1Char('&')));
    stNao->setText(QString(direita).remove(QLatin1Char('&')));
    btAjuda->setVisible(tipo != 4);
    Image1->setPixmap(TfvdFormMensagem2002::Icone(icone, 40));
    Posiciona();
}

int TfvdFormBackup2002::AlturaAdicional(const QString& texto) {
    // The CR is already counted once by size(), hence 21 more. 100 characters with 2 CRs among
    // them make 142, 6 lines and 16 px; 131 characters without a CR make 5 lines and add nothing.
    const int l = int(texto.size()) + int(texto.count(QLatin1Char('\r'))) * 21;  // a CR counts as 22 characters
    const int linhas = l / 22;
    return linhas >= 6 ? (linhas - 5) * 16 : 0;
}

void TfvdFormBackup2002::DefineMensagem(const QString& texto) {
    QString mostrado = texto;
    // The pairs go first, or each CR LF would become two line breaks.
    mostrado.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lbMensagem->setText(mostrado);
    // Measured on the text as received, because the shown one has no CR left to count.
    m_alturaExtra = AlturaAdicional(texto);
    Posiciona();
}

void TfvdFormBackup2002::Posiciona() {
    // The extra height goes to the message. A short text of kind 0 gives 170, with buttons at y
    // 130 and a message 80 high; 16 px more give 186, 146 and 96.
    const int alto = AlturaProjeto + m_alturaExtra + (m_tipo == 4 ? 30 : 0);
    setFixedSize(LarguraProjeto, alto);
    stDisponivel->setGeometry(14, 6, LarguraProjeto - 28, 22);
    Image1->setGeometry(16, 44, 40, 40);
    lbMensagem->setGeometry(70, 40, LarguraProjeto - 86, alto - 40 - 50);
    const int largura = m_tipo == 4 ? 160 : 90;
    const int y = alto - 40 - (m_tipo == 4 ? 0 : 0);
    if (m_tipo == 4) {
        // Kind 4 has wide buttons for its long captions: btNao starts at 380 - 30 - 160 = 190 and
        // btSim at 22.
        btNao->setGeometry(LarguraProjeto - 30 - largura, y, largura, 28);
        btSim->setGeometry(btNao->x() - 8 - largura, y, largura, 28);
    } else {
        // The 34 px leave room for the help button: btNao runs from 240 to 330 and btAjuda starts
        // at 336.
        btNao->setGeometry(LarguraProjeto - 16 - largura - 34, y, largura, 28);
        btSim->setGeometry(btNao->x() - 8 - largura, y, largura, 28);
        btAjuda->setGeometry(LarguraProjeto - 16 - 28, y, 28, 28);
    }
    stSim->setGeometry(0, 0, btSim->width(), btSim->height());
    stNao->setGeometry(0, 0, btNao->width(), btNao->height());
}

int TfvdFormBackup2002::Mostra(const QString& texto, int tipo, const QString& titulo) {
    TfvdFormBackup2002 janela;
    janela.DefineTipo(tipo);
    janela.stDisponivel->setText(titulo);
    janela.DefineMensagem(texto);
    const int r = janela.exec();
    return r == 1 || r == 2 ? r : -1;
}

void TfvdFormBackup2002::mousePressEvent(QMouseEvent* e) {
    // Keeps the distance from the window's corner to the pointer. Pressed at (500, 300) in a
    // window at (400, 250) it is (100, 50), so a pointer at (520, 310) later moves the window to
    // (420, 260).
    if (e->button() == Qt::LeftButton) m_arrasto = e->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(e);
}

void TfvdFormBackup2002::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton) move(e->globalPosition().toPoint() - m_arrasto);
    QDialog::mouseMoveEvent(e);
}

void TfvdFormBackup2002::paintEvent(QPaintEvent* e) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0xF4, 0xF6, 0xF8));
    g.fillRect(QRect(0, 0, width(), 34), QColor(0x2B, 0x3A, 0x4A));
    g.setPen(QColor(0x90, 0x9A, 0xA5));
    // A one-pixel outline falls one pixel past the right and bottom of its rectangle, so it is
    // shrunk to stay inside.
    g.drawRect(rect().adjusted(0, 0, -1, -1));
    QDialog::paintEvent(e);
}
