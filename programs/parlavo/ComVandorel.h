#pragma once
// The broker side of Parlavo (the client object of the window): the notice of an uploaded file on
// the queue "mirel" with its reply awaited on a temporary queue, and the query of a farm's last
// confirmed synchronisation on "mirel.sync". The broker's account and address are settings; the
// connection is TLS only.
#include "programs/parlavo/ClienteStomp.h"

#include <QMutex>
#include <QString>
#include <memory>

// Thrown by the broker steps: its text is the result the window classifies.
struct EErroMensageria : std::runtime_error {
    explicit EErroMensageria(const QString& texto) : std::runtime_error(texto.toStdString()), texto(texto) {}
    QString texto;
};

// The broker account. Sistema.ini: [Servidores] Mensageria ("host" or "host:port"; port 61613
// when missing; MensageriaTesteInterno in the internal test environment); [MensageriaVandorel]
// Usuario, SenhaCifrada (ciphered, core/text/Cifra.h; missing: the built-in one), CertificadoCA,
// TempoConexao (s), IntervaloResposta (the reply wait's tick, ms) and TempoRecebimento (ms of each
// of the two receives of the query).
struct TContaMensageria {
    QString host;
    quint16 porta = 61613;
    QString usuario;
    QString senha;
    QString certificadoCA;
    int tempoConexaoSeg = 15;
    int intervaloRespostaMs = 1000;
    int tempoRecebimentoMs = 4000;
};
TContaMensageria ContaMensageria();
bool GravaSenhaMensageria(const QString& senha);

// The selector of a farm's confirmations, the GUID quoted (an apostrophe doubled).
QString SeletorGranja(const QString& propriedade, const QString& guid);
// The MD5 of a file, read as a stream, in 32 upper-case hexadecimal digits; empty when unreadable.
// `aCada` is called between the blocks read (the broker client beats its heart there).
QString Md5Arquivo(const QString& arquivo, const std::function<void()>& aCada = {});

// The reply text shared between the broker client's thread and the window's.
class TTextoCompartilhado {
public:
    void Define(const QString& texto) {
        QMutexLocker l(&m_mutex);
        m_texto = texto;
    }
    QString Texto() const {
        QMutexLocker l(&m_mutex);
        return m_texto;
    }

private:
    mutable QMutex m_mutex;
    QString m_texto;
};

// Receives the answer on the broker client's thread: stores its "status" in the shared text.
class TMsgListener {
public:
    explicit TMsgListener(std::shared_ptr<TTextoCompartilhado> mensagem) : m_mensagem(std::move(mensagem)) {}
    void OnMessage(const TQuadroStomp& mensagem) { m_mensagem->Define(mensagem.Cabecalho(QStringLiteral("status"))); }

private:
    std::shared_ptr<TTextoCompartilhado> m_mensagem;
};

class oComVandorel {
public:
    oComVandorel();
    ~oComVandorel();

    QString host;
    QString port_number;
    int cdTipoComunicacao = -1;
    QString nuSerieCliente;
    QString nuComputadorCliente;
    QString filename;
    QString remote_filename;
    QString src_path;
    QString dest_path;
    QString file_hash;
    QString queue_name;
    QString message_to_send;
    QString farm_guid;
    bool wait_response = false;
    bool response_received = true;
    TContaMensageria conta;

    // The checks (each failing one shows its text and returns false) and the values kept trimmed.
    bool InicializaParametros(const QString& operacao, const QString& serie, const QString& computador,
                              const QString& arquivoLocal, const QString& nomeRemoto, const QString& pastaFtp,
                              const QString& pastaDestino, const QString& guid);
    // These block while the window goes on; a failure throws EErroMensageria.
    void CreateConnection();
    // The notice; with an answer awaited the session stays open and the listener gets the answer.
    void EnviaMensagemVandorel(bool aguardaResposta, std::shared_ptr<TMsgListener> listener);
    // The first message of the object's queue that matches the selector, within two receives;
    // its property `propriedadeLida`, or "-1" when none came. The message read leaves the queue.
    QString BuscaInformacaoVandorel(const QString& propriedadeSeletor, const QString& propriedadeLida);
    void CloseConnection();

    // The notice as it is sent (exposed for the tests).
    TQuadroStomp MontaAviso(const QString& filaResposta) const;

private:
    std::unique_ptr<TLinhaMensageria> m_linha;
    int m_assinaturas = 0;
};
