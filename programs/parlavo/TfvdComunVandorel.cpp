/*
 * Runs one command at a time behind a small frameless window: it uploads a file by FTP and
 * announces it to the broker, or asks the broker for synchronization data. InicializaParametros
 * loads m_param, then RealizaProcessoComunicacaoVandorel carries the command out and goes on with
 * the queue. Uploads run on a worker thread while a nested event loop keeps the window alive, so
 * timers and buttons can fire in the middle of a step; the step count, FInterrompidoPeloUsuario
 * and close_screen tell them what they may do. Results meet in showMessages, which leads to the
 * closing countdown.
 */
#include "programs/parlavo/TfvdComunVandorel.h"

#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "programs/parlavo/ClassificacaoResultado.h"
#include "programs/parlavo/ComVandorel.h"
#include "programs/parlavo/FilaComandos.h"
#include "programs/parlavo/LogParlavo.h"
#include "programs/parlavo/TextosParlavo.h"
#include "programs/parlavo/TfvdComunVandorelFormMensagem.h"
#include "programs/parlavo/UploadFtp.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

namespace {
const QColor kCorFundo(232, 236, 240);
const QColor kCorTitulo(64, 75, 95);
const QColor kCorMensagem(55, 55, 55);
const QColor kCorBarra(0, 174, 239);
const QColor kVerde(0, 128, 0);
const QColor kVermelho(255, 0, 0);
constexpr int kLargura = 486;
constexpr int kAltura = 175;
// Gauge units given to each step outside the transfer, in the same unit as the bytes sent.
constexpr qint64 kPasso = 1024;
// The bar has a fixed range and positions are scaled to it, because QProgressBar takes an int
// while file sizes are 64-bit.
constexpr int kEscalaBarra = 10000;
// Counted in ticks of timerWaitResponse, so the real waiting time also depends on the interval
// given when that timer starts.
constexpr int kTentativasResposta = 50;
// 1/1400 of a day.
constexpr qint64 kContagemMs = 86400000LL / 1400;
constexpr qint64 kSemProgressoMs = 30000;
// In Qt's format MM is the month and mm the minutes; a change of case would write the wrong field
// to Sistema.ini.
const char* const kFormatoDataHora = "dd/MM/yyyy HH:mm:ss";

QPixmap imagemFechar() {
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(3, 3), QPointF(11, 11));
    g.drawLine(QPointF(11, 3), QPointF(3, 11));
    return p;
}

// Painted in code, so the window and the tray need no image file. The y axis grows downwards, so
// the line from 24 to 9 and its two wings form an arrow pointing up.
QIcon iconePrograma() {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(kCorBarra);
    g.setPen(QPen(kCorTitulo, 2));
    g.drawEllipse(QRectF(2, 2, 28, 28));
    g.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.drawPolyline(QPolygonF({QPointF(16, 24), QPointF(16, 9)}));
    g.drawPolyline(QPolygonF({QPointF(10, 15), QPointF(16, 9), QPointF(22, 15)}));
    return QIcon(p);
}

// The caller gives only the horizontal alignment; vertical centring is added here. The parent owns
// the label and deletes it.
QLabel* rotulo(QWidget* pai, const char* nome, const QRect& r, Qt::Alignment alinhamento) {
    auto* l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setGeometry(r);
    l->setAlignment(alinhamento | Qt::AlignVCenter);
    return l;
}
}  // namespace

// While a step of an operation runs, nothing ends the program and no queued command starts.
struct TfvdComunVandorel::TPasso {
    // A count rather than a flag, so an inner step that ends does not release an outer one. The
    // destructor lowers it also when an exception leaves the scope.
    explicit TPasso(TfvdComunVandorel& t) : tela(t) { ++tela.m_passos; }
    ~TPasso() { --tela.m_passos; }
    TfvdComunVandorel& tela;
};

// Builds the window with its parts as children, which Qt deletes with it. The three timers are
// created stopped; each is started later by the phase that needs it.
TfvdComunVandorel::TfvdComunVandorel(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("fvdComunVandorel"));
    setWindowTitle(QStringLiteral("Vandorel"));
    setWindowIcon(iconePrograma());
    setFixedSize(kLargura, kAltura);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kCorFundo);
    setPalette(pal);
    setAutoFillBackground(true);

    pnTitulo = new QWidget(this);
    pnTitulo->setObjectName(QStringLiteral("pnTitulo"));
    pnTitulo->setGeometry(0, 0, kLargura, 26);
    // A plain child QWidget does not paint its palette's background by itself; without this the
    // title bar would show the window's colour.
    pnTitulo->setAutoFillBackground(true);
    QPalette pt = pnTitulo->palette();
    pt.setColor(QPalette::Window, kCorTitulo);
    pt.setColor(QPalette::WindowText, Qt::white);
    pt.setColor(QPalette::ButtonText, Qt::white);
    pnTitulo->setPalette(pt);
    lbTitulo = rotulo(pnTitulo, "lbTitulo", QRect(10, 0, 400, 26), Qt::AlignLeft);
    QFont ft = lbTitulo->font();
    ft.setBold(true);
    ft.setPixelSize(12);
    lbTitulo->setFont(ft);
    const QString estiloBotao = QStringLiteral(
        "QPushButton { color: white; background: transparent; border: none; font-weight: bold; }"
        "QPushButton:hover { background: rgba(255,255,255,40); }");
    btMinimizar = new QPushButton(QStringLiteral("__"), pnTitulo);
    btMinimizar->setObjectName(QStringLiteral("btMinimizar"));
    btMinimizar->setGeometry(kLargura - 52, 2, 24, 22);
    btMinimizar->setStyleSheet(estiloBotao);
    // Without focus the button cannot be pressed by a stray space key.
    btMinimizar->setFocusPolicy(Qt::NoFocus);
    btFechar = new QPushButton(pnTitulo);
    btFechar->setObjectName(QStringLiteral("btFechar"));
    btFechar->setGeometry(kLargura - 27, 2, 24, 22);
    btFechar->setIcon(QIcon(imagemFechar()));
    btFechar->setStyleSheet(estiloBotao);
    btFechar->setFocusPolicy(Qt::NoFocus);

    lbStatus = rotulo(this, "lbStatus", QRect(10, 30, kLargura - 20, 20), Qt::AlignLeft);
    QFont fs(QStringLiteral("Arial"));
    fs.setPixelSize(13);
    fs.setBold(true);
    lbStatus->setFont(fs);

    mmMensagem = new QPlainTextEdit(this);
    mmMensagem->setObjectName(QStringLiteral("mmMensagem"));
    mmMensagem->setGeometry(6, 51, kLargura - 12, 72);
    mmMensagem->setReadOnly(true);
    mmMensagem->setFrameShape(QFrame::NoFrame);
    mmMensagem->setFocusPolicy(Qt::NoFocus);
    mmMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mmMensagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pm = mmMensagem->palette();
    pm.setColor(QPalette::Base, kCorFundo);
    pm.setColor(QPalette::Text, kCorMensagem);
    mmMensagem->setPalette(pm);
    QFont fm = mmMensagem->font();
    fm.setPixelSize(12);
    mmMensagem->setFont(fm);

    lbTempo = rotulo(this, "lbTempo", QRect(10, 124, kLargura - 20, 14), Qt::AlignLeft);
    lbTempo->hide();

    Progresso = new QProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setGeometry(10, 138, kLargura - 20, 10);
    Progresso->setRange(0, kEscalaBarra);
    Progresso->setValue(0);
    Progresso->setTextVisible(false);
    Progresso->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid #a9b3c1; background: white; }"
                                            "QProgressBar::chunk { background: rgb(0, 174, 239); }"));

    QFont fp = font();
    fp.setPixelSize(11);
    lbBytes = rotulo(this, "lbBytes", QRect(10, 152, 170, 16), Qt::AlignLeft);
    lbProgress = rotulo(this, "lbProgress", QRect(180, 152, 126, 16), Qt::AlignHCenter);
    lbVersao = rotulo(this, "lbVersao", QRect(kLargura - 90, 152, 80, 16), Qt::AlignRight);
    lbVersao->setText(QStringLiteral("v6.0"));
    for (QLabel* l : {lbBytes, lbProgress, lbVersao}) l->setFont(fp);

    Tray = new QSystemTrayIcon(iconePrograma(), this);
    Tray->setObjectName(QStringLiteral("Tray"));
    Tray->setToolTip(QStringLiteral("Vandorel"));
    // The reason is ignored, so each kind of activation the tray reports brings the window back.
    connect(Tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason) { TrayClick(); });

    timerClose = new QTimer(this);
    timerClose->setObjectName(QStringLiteral("timerClose"));
    timerClose->setInterval(100);
    timerAtividade = new QTimer(this);
    timerAtividade->setObjectName(QStringLiteral("timerAtividade"));
    timerAtividade->setInterval(1000);
    timerWaitResponse = new QTimer(this);
    timerWaitResponse->setObjectName(QStringLiteral("timerWaitResponse"));
    // Only a starting value: EnviaMensagemVandorel starts this timer with the interval of the
    // broker account.
    timerWaitResponse->setInterval(1000);
    connect(timerClose, &QTimer::timeout, this, &TfvdComunVandorel::timerCloseTimer);
    connect(timerAtividade, &QTimer::timeout, this, &TfvdComunVandorel::timerAtividadeTimer);
    connect(timerWaitResponse, &QTimer::timeout, this, &TfvdComunVandorel::timerWaitResponseTimer);
    connect(btFechar, &QPushButton::clicked, this, &TfvdComunVandorel::btFecharClick);
    connect(btMinimizar, &QPushButton::clicked, this, &TfvdComunVandorel::btMinimizarClick);

    // Made once and kept for the window's life, because TextoResposta and the reply timer read it
    // without a null check.
    m_mensagem = std::make_shared<TTextoCompartilhado>();

    // FormCreate: placed in the corner, nothing done yet, shown with the tray icon.
    flControleAtividade = 0;
    PosicionaCantoInferiorDireito();
    if (QSystemTrayIcon::isSystemTrayAvailable()) Tray->show();
}

// May follow FechaAplicacao, which has already done the same; stopping a stopped timer and
// resetting an empty pointer do nothing.
TfvdComunVandorel::~TfvdComunVandorel() {
    timerClose->stop();
    timerAtividade->stop();
    timerWaitResponse->stop();
    liberaMensageria();
}

void TfvdComunVandorel::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    // No system border: a thin frame in the title's colour.
    QPainter g(this);
    g.setPen(kCorTitulo);
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height.
    // Without the -1 the right and bottom edges would fall outside the window.
    g.drawRect(rect().adjusted(0, 0, -1, -1));
}

// QRect::right() is left + width - 1, hence the + 1. On an available area of 1920 x 1040 at 0,0
// the window goes to x = 1919 - 486 + 1 = 1434 and y = 1039 - 175 + 1 = 865. Without a screen it
// stays where it is.
void TfvdComunVandorel::PosicionaCantoInferiorDireito() {
    QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    const QRect area = tela->availableGeometry();
    move(area.right() - width() + 1, area.bottom() - height() + 1);
}

// The running timer is itself the mark that a reply is awaited; stopping it ends the wait for all
// who ask here.
bool TfvdComunVandorel::AguardandoResposta() const { return timerWaitResponse->isActive(); }
QString TfvdComunVandorel::TextoResposta() const { return m_mensagem->Texto(); }

void TfvdComunVandorel::defineStatus(const QString& texto, const QColor& cor) {
    QPalette p = lbStatus->palette();
    p.setColor(QPalette::WindowText, cor);
    lbStatus->setPalette(p);
    lbStatus->setText(texto);
}

void TfvdComunVandorel::defineMensagem(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    mmMensagem->setPlainText(t);
    mmMensagem->repaint();
}

// Must run before RealizaProcessoComunicacaoVandorel, which works from m_param. The leading :: is
// needed, since this method hides the free function of the same name.
void TfvdComunVandorel::InicializaParametros(const TComandoParlavo& comando) {
    m_param = ::InicializaParametros(comando, Agora().time());
    // totalPassos steps of 1024 after the transfer let the gauge reach its end.
    totalPassos = m_param.operacao == 3 ? 4 : (m_param.operacao >= 0 && m_param.operacao <= 2 ? 5 : 0);
    m_posicao = 0;
    // A file of 10240 bytes in operation 1 gives 10240 + 5 * 1024 = 15360, so the finished upload
    // alone stands at 66%. The five steps are one in ComunicaFTP, three in EnviaMensagemVandorel
    // and one in showMessages.
    m_maximo = m_param.file_bytes + qint64(totalPassos) * kPasso;
}

// Overwrites m_param when it finds a command, so it must not be called while a step still uses the
// old one. Only the number format is tested here: "7" is accepted and ends in the default branch
// of the switch, while "abc" is logged and skipped.
bool TfvdComunVandorel::tomaComandoDaFila() {
    TComandoParlavo c;
    while (HaComandosNaFila(c)) {
        bool numerica = false;
        c.cdTipoComunicacao.toInt(&numerica);
        if (numerica) {
            InicializaParametros(c);
            return true;
        }
        // A line that names no operation cannot run; the queue goes on without it.
        GravaLogParlavo(QStringLiteral("Linha da fila descartada (operação \"%1\" inválida): %2")
                            .arg(c.cdTipoComunicacao, c.LinhaFila()));
        // No run will follow for this line, so its file copy is removed here.
        ApagaCopiaNaFila(c.local_file);
    }
    return false;
}

// One pass of the loop per command, so a long queue does not deepen the stack. It returns when the
// queue gives nothing more or the user has interrupted, and the window then enters its final
// state.
void TfvdComunVandorel::RealizaProcessoComunicacaoVandorel() {
    for (;;) {
        {
            TPasso passo(*this);
            saiEstadoFinal();
            setVisible(m_param.flTelaVisivel);
            defineStatus(gtexto_IniciandoComunicacao, Qt::black);
            Progresso->setVisible(true);
            lbBytes->setVisible(true);
            lbProgress->setVisible(true);
            setComunicationProgress(0);
            try {
                switch (m_param.operacao) {
                case 0:
                    hide();
                    lbTitulo->setText(gTexto_EstabelecendoConexao);
                    Progresso->hide();
                    lbBytes->hide();
                    lbProgress->hide();
                    BuscaInformacaoVandorel();
                    break;
                case 1:
                case 2:
                    lbTitulo->setText(m_param.operacao == 1 ? gTexto_ExportacaoDadosVandorel : gTexto_EnvioCopiaSeguranca);
                    defineStatus(gTexto_Aguarde, Qt::black);
                    // ComunicaFTP returns false when the first try failed after an interruption,
                    // and throws when the second try fails too; in neither case is the notice
                    // sent.
                    if (ComunicaFTP()) EnviaMensagemVandorel();
                    break;
                case 3:
                    lbTitulo->setText(gTexto_ExportacaoDadosVandorel);
                    defineStatus(gTexto_Aguarde, Qt::black);
                    // Operation 3 sends no notice to the broker: the moment the upload succeeded
                    // is stored instead.
                    if (ComunicaFTP())
                        GravaIniSistema(QStringLiteral("SyncKestra"), QStringLiteral("DataSync"),
                                        Agora().toString(QLatin1String(kFormatoDataHora)));
                    break;
                default:
                    break;  // an operation this program does not know: nothing is sent
                }
            } catch (const EErroMensageria& e) {
                // The specific handler stands before the one for std::exception, and its text is
                // classified as a broker error.
                showMessages(e.texto, true);
            } catch (const std::exception& e) {
                // Operation 0 has no FTP part, so its exceptions count as broker errors; those of
                // the other operations do not.
                showMessages(MensagemDaExcecao(e), m_param.operacao == 0);
            }
        }
        // After the steps, whether they succeeded or not.
        if (m_param.delete_local_file && !m_param.comando.local_file.isEmpty()) QFile::remove(m_param.comando.local_file);
        // Has to precede tomaComandoDaFila, which replaces m_param and with it the name of the
        // file just handled.
        ApagaCopiaNaFila(m_param.comando.local_file);
        if (!FInterrompidoPeloUsuario && tomaComandoDaFila()) continue;
        entraEstadoFinal();
        if (m_param.self_close) FechaAplicacao();
        return;
    }
}

// From here the close button no longer asks for confirmation. Starting timerClose does not start
// the countdown: deveFecharAplicacao answers false until horaEncerramento is set.
void TfvdComunVandorel::entraEstadoFinal() {
    close_screen = true;
    if (m_param.self_close) return;  // operation 0 ends now: nothing to show
    PosicionaCantoInferiorDireito();
    show();
    repaint();
    raise();
    activateWindow();
    // The queue is looked at on every closing tick, also while no countdown runs.
    if (!timerClose->isActive()) timerClose->start();
}

// Clearing horaEncerramento keeps the countdown of the finished command from closing the program
// during the next one.
void TfvdComunVandorel::saiEstadoFinal() {
    close_screen = false;
    timerClose->stop();
    horaEncerramento = QDateTime();
    lbTempo->clear();
}

// The position is held between 0 and m_maximo, and a maximum of 0 skips the divisions. With 7680
// of 15360 and a file of 10 KB the bar gets 5000 and the labels show 50% and 5 of 10 KB. The KB
// figure follows the whole gauge, extra steps included, so it is not the exact amount sent.
void TfvdComunVandorel::setComunicationProgress(qint64 posicao) {
    m_posicao = std::clamp<qint64>(posicao, 0, std::max<qint64>(m_maximo, 0));
    const int percentual = m_maximo > 0 ? int(m_posicao * 100 / m_maximo) : 0;
    Progresso->setValue(m_maximo > 0 ? int(m_posicao * kEscalaBarra / m_maximo) : 0);
    const double kib = m_param.file_size;
    const qint64 feitos = m_maximo > 0 ? qRound64(double(m_posicao) * kib / double(m_maximo)) : 0;
    lbBytes->setText(QStringLiteral("%1 de %2 KB").arg(feitos).arg(qRound64(kib)));
    const QString texto = QString::number(percentual) + QStringLiteral("% concluído");
    lbProgress->setText(texto);
    Tray->setToolTip(texto);
}

void TfvdComunVandorel::addComunicationProgress(qint64 unidades) { setComunicationProgress(m_posicao + unidades); }

// The total reported by the transfer replaces the size taken from m_param, and the room for the
// later steps is added again.
void TfvdComunVandorel::FTPWorkBegin(qint64 total) {
    m_maximo = total + qint64(totalPassos) * kPasso;
    lbBytes->setText(QStringLiteral("%1 KB").arg(m_param.file_size, 0, 'f', 1));
}

// The value is the amount done so far, not an increment; a second try therefore moves the gauge
// back.
void TfvdComunVandorel::FTPWork(qint64 feito) {
    setComunicationProgress(feito);
}

void TfvdComunVandorel::FTPStatus(TEstadoFtp estado) {
    // After an interruption the window keeps its result; the transfer's last words do not replace it.
    if (FInterrompidoPeloUsuario) return;
    const QString aguarde = gTexto_Aguarde + QLatin1Char(' ');
    switch (estado) {
    case TEstadoFtp::Localizando: defineStatus(aguarde + gTexto_LocalizandoServidor, Qt::black); break;
    case TEstadoFtp::Conectando: defineStatus(aguarde + gTexto_EstabelecendoConexao, Qt::black); break;
    case TEstadoFtp::Conectado:
        defineStatus(aguarde + gTexto_IniciandoTransferencia, Qt::black);
        // Signals from the worker arrive as queued calls, and one may come after the step has
        // returned; the watchdog must not start then.
        if (PassoEmAndamento()) armaWatchdog();
        break;
    case TEstadoFtp::Desconectando: defineStatus(aguarde + gTexto_ConcluindoOperacao, Qt::black); break;
    case TEstadoFtp::Transferindo: defineStatus(aguarde + gTexto_Enviando, Qt::black); break;
    case TEstadoFtp::Cancelado: defineStatus(gTexto_EnvioCancelado, Qt::black); break;
    case TEstadoFtp::Encerrado: defineStatus(gTexto_ProcessoEncerrado, Qt::black); break;
    }
}

// Runs fn on its own thread and returns its result, while the nested loop goes on serving paints,
// timers and clicks. fn must not let an exception escape: it would end the program instead of
// reaching the caller's catch.
bool TfvdComunVandorel::rodaNoTrabalhador(const std::function<bool()>& fn) {
    bool resultado = false;
    std::unique_ptr<QThread> trabalhador(QThread::create([&] { resultado = fn(); }));
    QEventLoop laco;
    // Connected before the start, so the end of a very short job is not missed: the quit is queued
    // and takes effect once the loop runs.
    connect(trabalhador.get(), &QThread::finished, &laco, &QEventLoop::quit);
    trabalhador->start();
    laco.exec();
    // The loop may have been left for the program's end: the worker is stopped and awaited.
    if (!trabalhador->isFinished() && m_clienteFtp) m_clienteFtp->Abort();
    // The wait is needed before returning: the thread writes to resultado and to the caller's
    // locals, and a QThread must not be destroyed while running.
    trabalhador->wait();
    return resultado;
}

// Makes at most two tries, the second with the passive mode reversed, since a network may let only
// one mode through. An interruption during the first try prevents the second.
bool TfvdComunVandorel::ComunicaFTP() {
    oFTPVandorel ftp;
    ftp.InicializaParametros(m_param);
    QString resultado;
    bool ok = EnviaArquivoFTP(ftp, resultado);
    if (!ok && !FInterrompidoPeloUsuario) {
        ftp.passive = !ftp.passive;
        ok = EnviaArquivoFTP(ftp, resultado);
        if (!ok) throw EvdErro(resultado);
    }
    addComunicationProgress(kPasso);
    return ok;
}

bool TfvdComunVandorel::EnviaArquivoFTP(oFTPVandorel& ftp, QString& resultado) {
    defineMensagem(gMsg_SuaCopiaEstaSendoEnviada);
    // Stands as the result of a try that never connects; after a connection it is replaced by the
    // success code or the transfer's error.
    resultado = ctEnvioNaoFinalizado;
    TClienteFtp cliente;
    connect(&cliente, &TClienteFtp::Status, this, &TfvdComunVandorel::FTPStatus);
    connect(&cliente, &TClienteFtp::WorkBegin, this, &TfvdComunVandorel::FTPWorkBegin);
    connect(&cliente, &TClienteFtp::Work, this, &TfvdComunVandorel::FTPWork);
    m_clienteFtp = &cliente;
    // The client is local to this method, but the close button and the watchdog reach it through
    // m_clienteFtp. The guard is declared after the client, so it clears the pointer before the
    // client is destroyed, also on an exception.
    struct TLimpa {
        TfvdComunVandorel& t;
        ~TLimpa() { t.m_clienteFtp = nullptr; }
    } limpa{*this};
    const bool passivo = ftp.passive;
    // One worker does the whole try, since the client's sockets belong to the thread that made them.
    bool conectou = false;
    QString erro;
    const bool ok = rodaNoTrabalhador([&] {
        conectou = ftp.Ftp_Connect(cliente, passivo);
        return conectou && ftp.Ftp_Put(cliente, erro);
    });
    desarmaWatchdog();
    if (!conectou) return false;
    // A try that connected stores its mode for the next run.
    oFTPVandorel::writePassive(passivo);
    resultado = ok ? ctArquivoEnviado : erro;
    return ok;
}

void TfvdComunVandorel::armaWatchdog() {
    m_ultimaAtividade = Agora();
    timerAtividade->start();
}

void TfvdComunVandorel::desarmaWatchdog() { timerAtividade->stop(); }

// Ticks only after the connection is made. The test is for a changed position, not a greater one,
// because a new try can move the gauge back; 30000 ms at the same position abort the transfer.
void TfvdComunVandorel::timerAtividadeTimer() {
    repaint();
    // While the close question is open, no loss of connection is declared.
    if (flPausado) return;
    if (!m_ultimaAtividade.isValid()) m_ultimaAtividade = Agora();
    if (m_posicao != flControleAtividade) {
        flControleAtividade = m_posicao;
        m_ultimaAtividade = Agora();
        return;
    }
    // The connection counts as lost only after 30 seconds without progress; the transfer stops.
    if (m_ultimaAtividade.msecsTo(Agora()) < kSemProgressoMs) return;
    desarmaWatchdog();
    if (m_clienteFtp) m_clienteFtp->Abort();
    showMessages(ctPerdaConexao);
}

// Returns without the reply: timerWaitResponseTimer picks it up later from m_mensagem. If
// something throws on the way, the guard still advances the gauge and the catch in
// RealizaProcessoComunicacaoVandorel shows the error.
void TfvdComunVandorel::EnviaMensagemVandorel() {
    if (FInterrompidoPeloUsuario) return;
    defineStatus(gTexto_Aguarde, Qt::black);
    defineMensagem(gTexto_ConfirmandoRecebimento);
    liberaMensageria();
    m_oEnvia = std::make_unique<oComVandorel>();
    m_msgListener = std::make_shared<TMsgListener>(m_mensagem);
    addComunicationProgress(kPasso);
    struct TAvancaNoFim {
        TfvdComunVandorel& t;
        ~TAvancaNoFim() { t.addComunicationProgress(kPasso); }
    } avanca{*this};
    const TComandoParlavo& c = m_param.comando;
    if (!m_oEnvia->InicializaParametros(c.cdTipoComunicacao, c.nuSerieCliente, c.nuComputadorCliente, c.local_file,
                                        m_param.remote_filename, m_param.remote_dir, QStringLiteral("/"), c.farm_guid))
        throw EErroMensageria(QString());
    m_oEnvia->CreateConnection();
    addComunicationProgress(kPasso);
    // The reply wait starts before the notice leaves, so no answer can come before it.
    m_mensagem->Define(QString());
    m_tentativasResposta = kTentativasResposta;
    timerWaitResponse->start(m_oEnvia->conta.intervaloRespostaMs);
    flEnviando = false;
    m_oEnvia->EnviaMensagemVandorel(true, m_msgListener);
}

// The reply is looked at before the count, so one that comes at the last moment still wins. Fifty
// ticks bring the counter from 50 to 0 and the 51st gives up; at an interval of 1000 ms that is
// about 51 seconds.
void TfvdComunVandorel::timerWaitResponseTimer() {
    const QString resposta = m_mensagem->Texto();
    if (!resposta.isEmpty()) {
        showMessages(resposta, true);
        return;
    }
    if (m_tentativasResposta <= 0) {
        timerWaitResponse->stop();
        liberaMensageria();
        showMessages(QStringLiteral("10060"), true);
        return;
    }
    --m_tentativasResposta;
}

// Unlike EnviaMensagemVandorel, this gets the reply as a return value, so no listener or wait
// timer is used. The local guard closes the connection on each way out after it is declared,
// exceptions included.
void TfvdComunVandorel::BuscaInformacaoVandorel() {
    if (FInterrompidoPeloUsuario) return;
    defineStatus(QString(), Qt::black);
    defineMensagem(gTexto_BuscaDadosSincronizacao);
    liberaMensageria();
    m_oEnvia = std::make_unique<oComVandorel>();
    addComunicationProgress(kPasso);
    struct TFim {
        TfvdComunVandorel& t;
        ~TFim() {
            t.addComunicationProgress(kPasso);
            t.liberaMensageria();
        }
    } fim{*this};
    const TComandoParlavo& c = m_param.comando;
    if (!m_oEnvia->InicializaParametros(c.cdTipoComunicacao, c.nuSerieCliente, c.nuComputadorCliente, QString(), QString(),
                                        m_param.remote_dir, QStringLiteral("/"), c.farm_guid))
        throw EErroMensageria(QString());
    m_oEnvia->CreateConnection();
    addComunicationProgress(kPasso);
    flEnviando = false;
    const QString resposta = m_oEnvia->BuscaInformacaoVandorel(QStringLiteral("farmGuid"), QStringLiteral("logDateTime")).trimmed();
    // This reply ends the operation quietly: nothing is stored and nothing is logged.
    if (resposta == QLatin1String("-1")) return;
    // Only a readable date and time is written; the maker's text is not trusted as it comes.
    const QDateTime confirmada = QDateTime::fromString(resposta, Qt::ISODate);
    if (!confirmada.isValid()) {
        GravaLogParlavo(QStringLiteral("Confirmação de sincronização sem data legível: \"%1\"").arg(resposta));
        return;
    }
    // Two different times are stored: under DataConfirmacao the local moment of this answer, and
    // under the farm's own key the time the answer contains.
    GravaIniSistema(QStringLiteral("SyncKestra"), QStringLiteral("DataConfirmacao"), Agora().toString(QLatin1String(kFormatoDataHora)));
    GravaIniSistema(QStringLiteral("SyncKestra"), c.farm_guid, confirmada.toString(QLatin1String(kFormatoDataHora)));
}

// May be called with nothing open. The listener's reference goes first, then the sender that was
// given it.
void TfvdComunVandorel::liberaMensageria() {
    m_msgListener.reset();
    m_oEnvia.reset();  // closes the connection
}

void TfvdComunVandorel::showMessages(const QString& resultado, bool erroMensageria) {
    // Stopped first, because ativaFechamentoTela returns at once while this timer runs and the
    // countdown would never be set.
    timerWaitResponse->stop();
    const TResultadoClassificado r = ClassificaResultado(resultado, m_param.operacao, close_screen, erroMensageria);
    if (r.liberaMensageria) liberaMensageria();
    lbBytes->hide();
    lbProgress->setVisible(r.mostraPercentual);
    addComunicationProgress(kPasso);
    if (r.linha == 1 || r.linha == 3) setComunicationProgress(m_maximo);
    defineStatus(r.titulo, r.verde ? kVerde : kVermelho);
    defineMensagem(r.mensagem);
    // The two-argument arg() fills both marks in one pass, so a percent sign in the result cannot
    // be mistaken for the title's place.
    GravaLogParlavo(QStringLiteral("Resultado: %1 [%2]").arg(resultado, r.titulo));
    ativaFechamentoTela();
}

// Does nothing while a reply is awaited; showMessages calls it again once the wait is over.
// Otherwise each call starts the countdown from its full length.
void TfvdComunVandorel::ativaFechamentoTela() {
    if (AguardandoResposta()) return;
    // A queued command starts only once the running step has returned (the steps after it take it).
    if (!PassoEmAndamento() && !FInterrompidoPeloUsuario && tomaComandoDaFila()) {
        saiEstadoFinal();
        RealizaProcessoComunicacaoVandorel();
        return;
    }
    horaEncerramento = Agora();
    timerClose->start();
}

// Both updates lbTempo and gives the verdict. The count starts at 86400000 / 1400 = 61714 ms,
// written 01:01:714; after 1714 ms it reads 01:00:000. Below zero the text stays at zero, and a
// pending reply still holds the end back.
bool TfvdComunVandorel::deveFecharAplicacao() {
    if (!horaEncerramento.isValid()) return false;
    const qint64 resta = kContagemMs - horaEncerramento.msecsTo(Agora());
    const qint64 r = std::max<qint64>(resta, 0);
    lbTempo->setText(QStringLiteral("Essa janela será fechada automaticamente em %1:%2:%3")
                         .arg(r / 60000, 2, 10, QLatin1Char('0'))
                         .arg((r / 1000) % 60, 2, 10, QLatin1Char('0'))
                         .arg(r % 1000, 3, 10, QLatin1Char('0')));
    return resta <= 0 && !AguardandoResposta();
}

void TfvdComunVandorel::timerCloseTimer() {
    // The nested loop of an upload delivers this tick in the middle of a step; without the test a
    // new command would overwrite m_param under the running one.
    if (PassoEmAndamento() || m_encerrado) return;
    // The queue comes before the countdown, so a command that arrives in the last moments is still
    // carried out.
    if (!FInterrompidoPeloUsuario && tomaComandoDaFila()) {
        saiEstadoFinal();
        RealizaProcessoComunicacaoVandorel();
        return;
    }
    // After an interruption the program ends on the first tick without a pending reply, with no
    // countdown.
    if ((FInterrompidoPeloUsuario && !AguardandoResposta()) || deveFecharAplicacao()) FechaAplicacao();
}

void TfvdComunVandorel::btFecharClick() {
    flPausado = true;
    if (!FInterrompidoPeloUsuario && !close_screen) {
        const int r = MsgConfirma(gMsg_DesejaInterromperComunicacao, {});
        if (r == 6) {
            desarmaWatchdog();
            // Set before Abort, so that FTPStatus ignores the transfer's last states and
            // ComunicaFTP does not try the other mode.
            FInterrompidoPeloUsuario = true;
            // The transfer under way stops: the user asked to interrupt the communication.
            if (m_clienteFtp) m_clienteFtp->Abort();
            // close_screen is still false here, and ClassificaResultado receives it; setting it
            // first would change what the classification is given.
            showMessages(ctComunicacaoCancelada);
            close_screen = true;
            PosicionaCantoInferiorDireito();
            show();
        }
    } else {
        // The command was already finished or interrupted: no question is asked, and the next
        // closing tick ends the program.
        FInterrompidoPeloUsuario = true;
    }
    flPausado = false;
    if (close_screen) ativaFechamentoTela();
}

// The work goes on while hidden; the tray icon brings the window back, and so does the final
// state.
void TfvdComunVandorel::btMinimizarClick() { hide(); }

void TfvdComunVandorel::TrayClick() {
    if (m_param.self_close) return;
    PosicionaCantoInferiorDireito();
    show();
    raise();
    activateWindow();
}

// Ends the program once, however many timers or clicks ask for it. A set m_aoEncerrar takes the
// place of quit(); otherwise quit() also ends the nested loop of an upload, after which
// rodaNoTrabalhador aborts the client and waits for its thread.
void TfvdComunVandorel::FechaAplicacao() {
    if (m_encerrado) return;
    m_encerrado = true;
    timerClose->stop();
    timerAtividade->stop();
    timerWaitResponse->stop();
    Tray->hide();
    liberaMensageria();
    hide();
    if (m_aoEncerrar)
        m_aoEncerrar();
    else
        QCoreApplication::quit();
}
