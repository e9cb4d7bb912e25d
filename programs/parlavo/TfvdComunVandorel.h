#pragma once
// Parlavo's one window: a small borderless panel in the bottom-right corner of the screen that
// says what the current command is doing, shows the result in green or red and closes itself
// about a minute after it; it minimises to the tray. It also runs the commands: the one of the
// command line, then every command a later start puts into the queue.
#include "programs/parlavo/ClienteFtp.h"
#include "programs/parlavo/ComandoParlavo.h"

#include <QDateTime>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class oFTPVandorel;
class oComVandorel;
class TMsgListener;
class TTextoCompartilhado;

class TfvdComunVandorel : public QWidget {
    Q_OBJECT
public:
    explicit TfvdComunVandorel(QWidget* parent = nullptr);
    ~TfvdComunVandorel() override;

    // The clock of the countdown, the time stamps and the watchdog (tests move it).
    using TRelogio = std::function<QDateTime()>;
    void DefineRelogio(TRelogio relogio) { m_relogio = std::move(relogio); }
    QDateTime Agora() const { return m_relogio ? m_relogio() : QDateTime::currentDateTime(); }
    // What ending the program does (the program quits its event loop; tests watch it).
    void DefineAoEncerrar(std::function<void()> aoEncerrar) { m_aoEncerrar = std::move(aoEncerrar); }

    // Takes a command up (the time stamp of its remote name is taken now).
    void InicializaParametros(const TComandoParlavo& comando);
    const TParametrosComando& Parametros() const { return m_param; }
    // Runs the command taken up, then the steps after it (the queue, the final state).
    void RealizaProcessoComunicacaoVandorel();

    // Classifies a result and shows it, then goes on (next queued command or countdown).
    // `erroMensageria`: the result comes from the broker step.
    void showMessages(const QString& resultado, bool erroMensageria = false);
    void ativaFechamentoTela();
    bool deveFecharAplicacao();
    void setComunicationProgress(qint64 posicao);
    void addComunicationProgress(qint64 unidades);
    void FechaAplicacao();

    // The steps of the operations.
    bool ComunicaFTP();
    bool EnviaArquivoFTP(oFTPVandorel& ftp, QString& resultado);
    void EnviaMensagemVandorel();
    void BuscaInformacaoVandorel();

    // The run's state.
    bool FInterrompidoPeloUsuario = false;
    bool close_screen = false;
    bool flEnviando = false;
    bool flPausado = false;
    QDateTime horaEncerramento;
    int totalPassos = 0;
    qint64 flControleAtividade = 0;

    bool PassoEmAndamento() const { return m_passos > 0; }
    bool AguardandoResposta() const;
    bool Encerrado() const { return m_encerrado; }
    qint64 PosicaoProgresso() const { return m_posicao; }
    qint64 MaximoProgresso() const { return m_maximo; }
    int TentativasResposta() const { return m_tentativasResposta; }
    QString TextoResposta() const;
    // Places the window with its bottom-right corner on the screen's available area's.
    void PosicionaCantoInferiorDireito();

    // The controls (by their names of the design).
    QWidget* pnTitulo = nullptr;
    QLabel* lbTitulo = nullptr;
    QPushButton* btMinimizar = nullptr;
    QPushButton* btFechar = nullptr;
    QLabel* lbStatus = nullptr;
    QPlainTextEdit* mmMensagem = nullptr;
    QLabel* lbTempo = nullptr;
    QProgressBar* Progresso = nullptr;
    QLabel* lbBytes = nullptr;
    QLabel* lbProgress = nullptr;
    QLabel* lbVersao = nullptr;
    QSystemTrayIcon* Tray = nullptr;
    QTimer* timerClose = nullptr;
    QTimer* timerAtividade = nullptr;
    QTimer* timerWaitResponse = nullptr;

public slots:
    void timerCloseTimer();
    void timerAtividadeTimer();
    void timerWaitResponseTimer();
    void btFecharClick();
    void btMinimizarClick();
    void TrayClick();
    void FTPStatus(TEstadoFtp estado);
    void FTPWorkBegin(qint64 total);
    void FTPWork(qint64 feito);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    struct TPasso;
    void defineStatus(const QString& texto, const QColor& cor);
    void defineMensagem(const QString& texto);
    void entraEstadoFinal();
    void saiEstadoFinal();
    bool tomaComandoDaFila();
    void armaWatchdog();
    void desarmaWatchdog();
    void liberaMensageria();
    // Runs fn on a worker thread while the window goes on serving its events.
    bool rodaNoTrabalhador(const std::function<bool()>& fn);

    TParametrosComando m_param;
    TRelogio m_relogio;
    std::function<void()> m_aoEncerrar;
    int m_passos = 0;
    bool m_encerrado = false;
    qint64 m_posicao = 0;
    qint64 m_maximo = 0;
    // The upload's client while a try runs (the watchdog stops it).
    QPointer<TClienteFtp> m_clienteFtp;
    QDateTime m_ultimaAtividade;
    // The broker client and the reply wait.
    std::unique_ptr<oComVandorel> m_oEnvia;
    std::shared_ptr<TMsgListener> m_msgListener;
    std::shared_ptr<TTextoCompartilhado> m_mensagem;  // the reply text, shared with the listener
    int m_tentativasResposta = 0;
};
