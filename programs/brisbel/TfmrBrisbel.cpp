/*
 * Shows the update as four steps, download, close, install and start, and runs them from a single
 * button. ExecutaEtapa does the download on the first click and, through m_tagIniciar, the other
 * three on the second. Downloads and waits keep handling events, so a click can arrive while
 * ExecutaEtapa is still running; buttons are disabled or hidden around those stretches, and
 * m_cancelado carries a cancel into the running download. The digest obtained by the download
 * stays in m_sha256 until the install asks for it.
 */
#include "programs/brisbel/TfmrBrisbel.h"

#include "core/text/Mensagem.h"
#include "core/util/Arquivos.h"
#include "core/util/Sistemas.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QThread>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QColor kAzul(0, 176, 245);
const QColor kAzulEscuro(0, 101, 140);

// The pictures of a step: done, current, pending, failed.
QPixmap imagemEtapa(TfmrBrisbel::TImagemEtapa tipo) {
    QPixmap p(35, 35);
    // A new pixmap has undefined content, so the area around the circle must be cleared.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF r(4, 4, 27, 27);
    switch (tipo) {
    case TfmrBrisbel::Concluida:
        g.setBrush(QColor(46, 160, 67));
        g.setPen(Qt::NoPen);
        g.drawEllipse(r);
        g.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPolyline(QPolygonF({QPointF(11, 18), QPointF(16, 23), QPointF(24, 12)}));
        break;
    case TfmrBrisbel::Atual:
        g.setBrush(kAzul);
        g.setPen(Qt::NoPen);
        g.drawEllipse(r);
        g.setBrush(Qt::white);
        g.drawPolygon(QPolygonF({QPointF(14, 10), QPointF(25, 17.5), QPointF(14, 25)}));
        break;
    case TfmrBrisbel::Pendente:
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(QColor(170, 170, 170), 2));
        g.drawEllipse(r.adjusted(2, 2, -2, -2));
        break;
    case TfmrBrisbel::Falhou:
        g.setBrush(QColor(200, 30, 30));
        g.setPen(Qt::NoPen);
        g.drawEllipse(r);
        g.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(12, 12), QPointF(23, 23));
        g.drawLine(QPointF(23, 12), QPointF(12, 23));
        break;
    }
    return p;
}

// The picture strip on the left: the suite's colours and its mark.
QPixmap faixaLateral(const QSize& tamanho) {
    QPixmap p(tamanho);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 0, tamanho.height());
    fundo.setColorAt(0, kAzul);
    fundo.setColorAt(1, kAzulEscuro);
    g.fillRect(p.rect(), fundo);
    // On the 150 by 400 strip the circle is centred at (75, 95) with radius 42, so it ends at 137,
    // above the text that starts at 150.
    const QPointF centro(tamanho.width() / 2.0, 95);
    g.setBrush(Qt::white);
    g.setPen(Qt::NoPen);
    g.drawEllipse(centro, 42, 42);
    g.setPen(QPen(kAzul, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(Qt::NoBrush);
    // Five points draw an M around the centre: on the strip they run from (53, 115) up to (53,
    // 77), down to (75, 101), up to (97, 77) and down to (97, 115).
    g.drawPolyline(QPolygonF({centro + QPointF(-22, 20), centro + QPointF(-22, -18), centro + QPointF(0, 6),
                              centro + QPointF(22, -18), centro + QPointF(22, 20)}));
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPointSizeF(16);
    g.setFont(f);
    g.drawText(QRectF(0, 150, tamanho.width(), 30), Qt::AlignCenter, QStringLiteral("Mirel"));
    return p;
}

// The parent owns the label, so no caller has to delete it. Word wrap matters because the widths
// are fixed.
QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, const QRect& r) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    l->setGeometry(r);
    l->setWordWrap(true);
    return l;
}

// Creates a hidden panel owned by its parent. The automatic fill is needed for a plain widget to
// paint its palette colour.
QWidget* painel(QWidget* pai, const char* nome, const QRect& r, const QColor& cor) {
    auto* p = new QWidget(pai);
    p->setObjectName(QLatin1String(nome));
    p->setGeometry(r);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, cor);
    p->setPalette(pal);
    p->hide();
    return p;
}

// The current user's running copies of a program file (by the file each process runs).
QList<pid_t> copiasDoUsuario(const QString& programa) {
    QList<pid_t> r;
    // The links under /proc name the resolved file, so the path is resolved too. A file that does
    // not exist gives an empty path and no copies.
    const QString alvo = QFileInfo(programa).canonicalFilePath();
    if (alvo.isEmpty()) return r;
    const uid_t eu = getuid();
    for (const QString& e : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const pid_t pid = pid_t(e.toInt(&ok));
        // Entries of /proc that are not numbers are not processes. This process is left out so
        // that the updater cannot signal itself.
        if (!ok || pid == getpid()) continue;
        struct stat st {};
        // The owner of a process's folder in /proc tells whose process it is. A process that ended
        // since the listing fails the stat and is skipped.
        if (stat(QFile::encodeName(QStringLiteral("/proc/") + e).constData(), &st) != 0 || st.st_uid != eu) continue;
        // Compares whole paths, so a program of the same name in another folder is not taken for a
        // copy.
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(e)).symLinkTarget() == alvo) r << pid;
    }
    return r;
}

}  // namespace

TfmrBrisbel::TfmrBrisbel(const QString& programa, const QString& arquivo, QWidget* parent)
    : QDialog(parent), m_programa(programa), m_arquivo(arquivo) {
    setObjectName(QStringLiteral("fmrBrisbel"));
    setWindowTitle(QStringLiteral("Atualizador de Versão"));
    // The children are placed at fixed coordinates, so the size must not change.
    setFixedSize(609, 400);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* faixa = new QLabel(this);
    faixa->setObjectName(QStringLiteral("imgLateral"));
    faixa->setGeometry(0, 0, 150, 400);
    faixa->setPixmap(faixaLateral(faixa->size()));

    // An unknown program file (not one of the suite's) names the suite.
    const ISistemaPtr sistema = TFabricaSistema::GetSistemaPorArquivo(QFileInfo(programa).fileName());
    const QString titulo = sistema ? sistema->GetTitulo() : QStringLiteral("Mirel");

    lbTitulo = rotulo(this, "lbTitulo", QStringLiteral("Atualização automática Vandorel"), QRect(165, 12, 430, 28));
    QFont ft = lbTitulo->font();
    ft.setBold(true);
    ft.setPointSizeF(ft.pointSizeF() * 1.4);
    lbTitulo->setFont(ft);
    lbBemVindo = rotulo(this, "lbBemVindo",
                        QStringLiteral("Bem vindo ao serviço de atualização automática de versão dos produtos VANDOREL. "
                                       "Você poderá continuar utilizando o seu produto enquanto realizamos a primeira etapa."),
                        QRect(165, 44, 430, 52));
    // The position in these three arrays is the step number that defineEtapa receives: 0 download,
    // 1 close, 2 install, 3 start.
    const char* const nomesImagens[4] = {"imgDownloadArquivo", "imgFechaProduto", "imgAtualizaProduto", "imgIniciaProduto"};
    const char* const nomesRotulos[4] = {"lbDownloadArquivo", "lbFechaProduto", "lbAtualizaProduto", "lbIniciaProduto"};
    const QString textos[4] = {QStringLiteral("Baixando o arquivo da nova versão para o seu computador"),
                               QStringLiteral("Fechando %1").arg(titulo), QStringLiteral("Atualizando para a nova versão do produto"),
                               QStringLiteral("Iniciando %1 atualizado").arg(titulo)};
    for (int i = 0; i < 4; ++i) {
        // The rows start at 104, 144, 184 and 224; the last ends at 259, just above the panels at
        // 268.
        const int y = 104 + i * 40;
        imgEtapas[i] = rotulo(this, nomesImagens[i], {}, QRect(165, y, 35, 35));
        m_rotulos[i] = rotulo(this, nomesRotulos[i], textos[i], QRect(210, y, 385, 35));
    }
    // Second names for the same four labels, not new ones.
    lbDownloadArquivo = m_rotulos[0];
    lbFechaProduto = m_rotulos[1];
    lbAtualizaProduto = m_rotulos[2];
    lbIniciaProduto = m_rotulos[3];
    // Needs the pictures and labels created above, since defineEtapa writes to both.
    for (int i = 0; i < 4; ++i) defineEtapa(i, m_etapas[i]);

    // The four panels share this area, so ExecutaEtapa hides one before it shows the next.
    const QRect areaPainel(165, 268, 430, 80);
    pnDownloadArquivo = painel(this, "pnDownloadArquivo", areaPainel, Qt::white);
    Progresso = new QProgressBar(pnDownloadArquivo);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setGeometry(0, 10, 430, 22);
    Progresso->setRange(0, 100);
    Progresso->setValue(0);
    lbMensagem = rotulo(pnDownloadArquivo, "lbMensagem", {}, QRect(0, 38, 430, 40));
    pnFechaProduto = painel(this, "pnFechaProduto", areaPainel, QColor(254, 253, 17));
    rotulo(pnFechaProduto, "lbAvisoFechaProduto",
           QStringLiteral("O VANDOREL Mirel precisa ser fechado para finalizar a atualização. Pressione o botão \"Continuar\" para "
                          "que o atualizador faça isto automaticamente ou então feche o sistema manualmente após finalizar o que "
                          "estava fazendo."),
           QRect(8, 4, 414, 72));
    pnAtualizadoSucesso = painel(this, "pnAtualizadoSucesso", areaPainel, Qt::white);
    auto* sucesso = rotulo(pnAtualizadoSucesso, "lbAtualizadoSucesso",
                           QStringLiteral("Parabéns, seu produto foi atualizado com sucesso."), QRect(0, 10, 430, 40));
    QFont fs = sucesso->font();
    fs.setBold(true);
    sucesso->setFont(fs);
    pnErro = painel(this, "pnErro", areaPainel, Qt::white);
    auto* erro = rotulo(pnErro, "lbErro",
                        QStringLiteral("Não foi possível atualizar a versão. Verifique se você tem permissão de administrador ou se "
                                       "tem um antivirus / firewall que estão bloqueando esse processo.\n\n"
                                       "Por favor entre em contato com o suporte da Vandorel em caso de dúvidas."),
                        QRect(0, 0, 430, 80));
    erro->setStyleSheet(QStringLiteral("color: rgb(200, 30, 30);"));

    btIniciar = new QPushButton(QStringLiteral("Iniciar"), this);
    btIniciar->setObjectName(QStringLiteral("btIniciar"));
    btIniciar->setGeometry(415, 360, 85, 28);
    btIniciar->setDefault(true);
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    btCancelar->setGeometry(510, 360, 85, 28);
    connect(btIniciar, &QPushButton::clicked, this, &TfmrBrisbel::ExecutaEtapa);
    connect(btCancelar, &QPushButton::clicked, this, &TfmrBrisbel::btCancelarClick);

    // Desktops without a tray get no icon, which is why m_bandeja is tested wherever it is used.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_bandeja = new QSystemTrayIcon(QIcon(imagemEtapa(Atual)), this);
        m_bandeja->setToolTip(windowTitle());
        m_bandeja->show();
    }
}

TfmrBrisbel::~TfmrBrisbel() {
    if (m_bandeja) m_bandeja->hide();
}

// Keeps the state, the picture and the font in step, so a state should change only through here.
// The current and the failed step are bold.
void TfmrBrisbel::defineEtapa(int indice, TImagemEtapa imagem) {
    m_etapas[indice] = imagem;
    imgEtapas[indice]->setPixmap(imagemEtapa(imagem));
    QFont f = m_rotulos[indice]->font();
    f.setBold(imagem == Atual || imagem == Falhou);
    m_rotulos[indice]->setFont(f);
}

void TfmrBrisbel::mensagem(const QString& texto, bool erro) {
    lbMensagem->setText(texto);
    // The empty style sheet removes the red of an earlier error.
    lbMensagem->setStyleSheet(erro ? QStringLiteral("color: rgb(200, 30, 30);") : QString());
}

void TfmrBrisbel::trazParaFrente() {
    // Restores the window first, as the user may have minimised it during the download.
    showNormal();
    raise();
    activateWindow();
}

// Holds the caller for at least ms while the window stays alive. User input is handled too, so a
// button that must not act meanwhile has to be disabled or hidden before the call.
void TfmrBrisbel::espera(int ms) {
    QElapsedTimer r;
    r.start();
    while (r.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

// Returns true only with a verified file in the temporary folder and its digest in m_sha256.
bool TfmrBrisbel::baixa() {
    Progresso->setValue(0);
    mensagem(QStringLiteral("Iniciando o download"));
    pnDownloadArquivo->show();
    QApplication::processEvents();
    // Starts below 0 so that 0% is shown as well.
    int ultimo = -1;
    const TDownload d = BaixaAtualizacao(m_arquivo, RetornaPastaTemp(), TConfiguracaoDownload::DoSistemaIni(),
                                         [&](qint64 recebidos, qint64 total) {
                                             // The total is 0 until curl knows the size, and would
                                             // be a division by zero. After a cancel the message
                                             // already on screen is kept.
                                             if (total > 0 && !m_cancelado) {
                                                 // 9000000 of 18500000 bytes gives 48. The labels
                                                 // change only when the whole number does, not on
                                                 // each call.
                                                 const int pct = int(recebidos * 100 / total);
                                                 if (pct != ultimo) {
                                                     ultimo = pct;
                                                     Progresso->setValue(pct);
                                                     mensagem(QStringLiteral("Baixando atualização... %1% concluído").arg(pct));
                                                     if (m_bandeja)
                                                         m_bandeja->setToolTip(QStringLiteral("%1 Vandorel %2%").arg(windowTitle()).arg(pct));
                                                 }
                                             }
                                             // Runs a pending click on Cancelar inside this
                                             // callback, so m_cancelado may change here and the
                                             // next line ends the transfer.
                                             QApplication::processEvents();
                                             return !m_cancelado;
                                         });
    if (d.resultado == TResultadoDownload::Baixado) {
        m_sha256 = d.sha256;
        Progresso->setValue(100);
        mensagem(QStringLiteral("Download Concluído!"));
        return true;
    }
    // A cancel has already shown its own message and is closing the window. After a failure, tag 1
    // lets the button close without asking.
    if (!m_cancelado) {
        mensagem(d.resultado == TResultadoDownload::ErroArquivo ? kMsgErroArquivoDownload : kMsgErroDownload, true);
        m_tagCancelar = 1;
    }
    return false;
}

// True once no copy of the user's runs and the lock is free; false when that takes longer than
// segundosFechamento.
bool TfmrBrisbel::fechaProduto() {
    // Only the user's own copies, asked to end as a user would close them; never another user's.
    const QList<pid_t> copias = copiasDoUsuario(m_programa);
    // Sent once, to the copies found at the start. A copy opened later is waited for but not
    // signalled.
    for (const pid_t pid : copias) ::kill(pid, SIGTERM);
    // A copy that is ending may still hold the lock for a moment after its process is gone.
    QElapsedTimer r;
    r.start();
    while (!copiasDoUsuario(m_programa).isEmpty() || ProgramaAberto(m_programa)) {
        // The wait ends without force: a program that does not close, perhaps because it is asking
        // about unsaved work, is left running and the update fails.
        if (r.elapsed() > qint64(segundosFechamento) * 1000) return false;
        espera(100);
    }
    return true;
}

void TfmrBrisbel::ExecutaEtapa() {
    if (m_tagIniciar == 0) {
        // The download handles events, so a second click could otherwise start another one inside
        // it.
        btIniciar->setEnabled(false);
        if (baixa()) {
            defineEtapa(0, Concluida);
            defineEtapa(1, Atual);
            pnDownloadArquivo->hide();
            pnFechaProduto->show();
            btIniciar->setText(QStringLiteral("Continuar"));
            // The next click takes the second half. Stopping here leaves the user time to finish
            // work in the program before it is closed.
            m_tagIniciar = 1;
            btIniciar->setEnabled(true);
            trazParaFrente();
            btIniciar->setFocus();
        } else if (!m_cancelado) {
            // Skipped after a cancel, because bringing the window to the front would show again
            // what btCancelarClick has just closed.
            defineEtapa(0, Falhou);
            trazParaFrente();
        }
        return;
    }
    btIniciar->hide();
    // Nothing to cancel once the program is being closed and the install runs.
    btCancelar->setEnabled(false);
    const bool fechou = fechaProduto();
    pnFechaProduto->hide();
    bool instalou = false;
    if (fechou) {
        defineEtapa(1, Concluida);
        defineEtapa(2, Atual);
        // Paints the new step before the install, whose checks and renames do not handle events.
        QApplication::processEvents();
        // Passes the digest from the download, so the file is installed only if it is still the
        // same one.
        instalou = InstalaAtualizacao(m_programa, QDir(RetornaPastaTemp()).filePath(m_arquivo), m_sha256);
    } else {
        defineEtapa(1, Falhou);
    }
    if (instalou) {
        defineEtapa(2, Concluida);
        defineEtapa(3, Atual);
        espera(esperaMs);
        IniciaProduto(m_programa);
        defineEtapa(3, Concluida);
        espera(esperaMs);
        btCancelar->setText(QStringLiteral("Fechar"));
        m_tagCancelar = 1;
        pnAtualizadoSucesso->show();
    } else {
        // If the program did not close, step 1 already shows the failure and the install stays
        // pending, as it was not tried.
        if (fechou) defineEtapa(2, Falhou);
        pnErro->show();
        m_tagCancelar = 1;
    }
    // By now both outcomes have set m_tagCancelar to 1, so the button simply closes the window.
    btCancelar->setEnabled(true);
    trazParaFrente();
    btCancelar->setFocus();
}

void TfmrBrisbel::btCancelarClick() {
    // Tag 1 means that the update has ended or the download has failed, so there is nothing left
    // to confirm.
    if (m_tagCancelar == 1) {
        close();
        return;
    }
    // Any answer other than 6 lets the update go on.
    if (MensagemConfirmacao(QStringLiteral("Tem certeza de que deseja cancelar a atualização automática do sistema?")) != 6) return;
    // Set before closing, so that a download still running beneath this click sees it and stops.
    m_cancelado = true;
    mensagem(QStringLiteral("Download cancelado!"));
    QApplication::processEvents();
    close();
}
