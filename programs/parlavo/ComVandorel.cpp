/*
 * Announces an uploaded file to a message broker over STOMP and reads confirmations back from it.
 * InicializaParametros comes first, because it loads the account and picks the queue;
 * CreateConnection then opens the line on which EnviaMensagemVandorel or BuscaInformacaoVandorel
 * runs. Both hand their frames to Executa as a callback and get the failure text back through a
 * captured string, which is logged and thrown as EErroMensageria. The line exists only between
 * CreateConnection and CloseConnection, and either call without it throws at once.
 */
#include "programs/parlavo/ComVandorel.h"

#include "core/text/Mensagem.h"
#include "core/util/SistemaIni.h"
#include "programs/parlavo/ContaServico.h"
#include "programs/parlavo/LogParlavo.h"

#include <QCryptographicHash>
#include <QFile>
#include <QUuid>

namespace {
const QString kSecao = QStringLiteral("MensageriaVandorel");
// The subscription ids keep the two kinds of incoming frame apart: a reply to a notice carries
// this one, a query result carries the other prefix followed by a number.
const QString kIdResposta = QStringLiteral("resposta");
const QString kIdConsulta = QStringLiteral("consulta");
}  // namespace

TContaMensageria ContaMensageria() {
    // The maker's account and its built-in passcode, used while the settings are missing.
    const TContaServico conta =
        LeContaServico(LeServidorServico(QStringLiteral("Mensageria")), kSecao, 61613, QStringLiteral("user"), QStringLiteral("bluefern"));
    TContaMensageria c;
    c.host = conta.host;
    c.porta = conta.porta;
    c.usuario = conta.usuario;
    c.senha = conta.senha;
    c.certificadoCA = conta.certificadoCA;
    // Each of the three times falls back to its default when the setting is missing, not a number,
    // zero or negative.
    c.tempoConexaoSeg = LeInteiroServico(kSecao, QStringLiteral("TempoConexao"), 15);
    c.intervaloRespostaMs = LeInteiroServico(kSecao, QStringLiteral("IntervaloResposta"), 1000);
    c.tempoRecebimentoMs = LeInteiroServico(kSecao, QStringLiteral("TempoRecebimento"), 4000);
    return c;
}

bool GravaSenhaMensageria(const QString& senha) { return GravaSenhaServico(kSecao, senha); }

// For the property "x" and the value "a'b" the result is x = 'a''b'. Only the value is quoted, so
// the property must already be a valid selector name.
QString SeletorGranja(const QString& propriedade, const QString& guid) {
    QString valor = guid;
    valor.replace(QLatin1Char('\''), QStringLiteral("''"));
    return propriedade + QStringLiteral(" = '") + valor + QLatin1Char('\'');
}

QString Md5Arquivo(const QString& arquivo, const std::function<void()>& aCada) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash md5(QCryptographicHash::Md5);
    QByteArray bloco;
    // Blocks of 1 MiB keep memory use level whatever the file size; a file of 2.5 MiB gives three
    // blocks and three calls of aCada. An empty read ends the loop at the end of the file and on a
    // read error alike, so the error is checked afterwards. An empty file still gets a digest, not
    // an empty result.
    while (!(bloco = f.read(1 << 20)).isEmpty()) {
        md5.addData(bloco);
        if (aCada) aCada();
    }
    if (f.error() != QFileDevice::NoError) return {};
    return QString::fromLatin1(md5.result().toHex()).toUpper();
}

oComVandorel::oComVandorel() = default;
oComVandorel::~oComVandorel() { CloseConnection(); }

bool oComVandorel::InicializaParametros(const QString& operacao, const QString& serie, const QString& computador,
                                        const QString& arquivoLocal, const QString& nomeRemoto, const QString& pastaFtp,
                                        const QString& pastaDestino, const QString& guid) {
    const auto recusa = [](const char16_t* texto) {
        MensagemAtencao(QString::fromUtf16(texto));
        return false;
    };
    // All checks come before the first field is assigned, so a refused call leaves the object with
    // its earlier values.
    if (operacao.trimmed().isEmpty()) return recusa(u"Tipo de conexão não informado. Operação não realizada.");
    if (serie.trimmed().isEmpty()) return recusa(u"Número de série não informado. Operação não realizada.");
    if (computador.trimmed().isEmpty()) return recusa(u"Número do computador não informado. Operação não realizada.");
    const int op = operacao.trimmed().toInt();
    // Only operations 1 and 2 must name both files; the others pass with either one empty.
    if ((op == 1 || op == 2) && (arquivoLocal.trimmed().isEmpty() || nomeRemoto.trimmed().isEmpty()))
        return recusa(u"Faltou nome do arquivo. Operação não realizada.");
    conta = ContaMensageria();
    host = conta.host;
    port_number = QString::number(conta.porta);
    cdTipoComunicacao = op;
    nuSerieCliente = serie.trimmed();
    nuComputadorCliente = computador.trimmed();
    filename = arquivoLocal.trimmed();
    remote_filename = nomeRemoto.trimmed();
    src_path = pastaFtp.trimmed();
    dest_path = pastaDestino.trimmed();
    farm_guid = guid.trimmed();
    queue_name = QStringLiteral("mirel");
    // Operation 0 works on the confirmation queue and has no file. With the names cleared, nothing
    // is hashed and a notice carries neither "filename" nor "md5".
    if (op == 0) {
        queue_name = QStringLiteral("mirel.sync");
        filename.clear();
        remote_filename.clear();
    }
    message_to_send = op == 1   ? QStringLiteral("Arquivo de exportação VDR enviado via FTP")
                      : op == 2 ? QStringLiteral("Backup enviado via FTP")
                                : QString();
    return true;
}

void oComVandorel::CreateConnection() {
    // A second call replaces the open session instead of adding another.
    CloseConnection();
    TConfigStomp config;
    config.host = conta.host;
    config.porta = conta.porta;
    config.login = conta.usuario;
    config.passcode = conta.senha;
    config.arquivoCA = conta.certificadoCA;
    // The setting is in seconds and the client takes milliseconds: 15 becomes 15000.
    config.tempoConexaoMs = conta.tempoConexaoSeg * 1000;
    m_linha = std::make_unique<TLinhaMensageria>();
    QString erro;
    if (!m_linha->Executa([&](TClienteStomp& c) { return c.Conecta(config, &erro); })) {
        GravaLogParlavo(QStringLiteral("Mensageria %1:%2: %3").arg(conta.host).arg(conta.porta).arg(erro));
        // The failed line is dropped before the throw, so a later send or query finds no line and
        // reports that there is no connection.
        CloseConnection();
        throw EErroMensageria(erro);
    }
}

// Builds the frame from the fields alone. file_hash must be filled beforehand, which is why the
// sender calls this after hashing the file.
TQuadroStomp oComVandorel::MontaAviso(const QString& filaResposta) const {
    TQuadroStomp q;
    q.comando = "SEND";
    q.Com(QStringLiteral("destination"), QStringLiteral("/queue/") + queue_name);
    if (!filaResposta.isEmpty()) q.Com(QStringLiteral("reply-to"), filaResposta);
    q.Com(QStringLiteral("correlation-id"), nuSerieCliente).Com(QStringLiteral("persistent"), QStringLiteral("false"));
    q.Com(QStringLiteral("nuserie"), nuSerieCliente)
        .Com(QStringLiteral("nucomputador"), nuComputadorCliente)
        .Com(QStringLiteral("src-path"), src_path)
        .Com(QStringLiteral("dest-path"), dest_path);
    if (!remote_filename.isEmpty()) q.Com(QStringLiteral("filename"), remote_filename).Com(QStringLiteral("md5"), file_hash);
    // No content-length: the broker makes a text message of it.
    q.corpo = message_to_send.toUtf8();
    return q;
}

void oComVandorel::EnviaMensagemVandorel(bool aguardaResposta, std::shared_ptr<TMsgListener> listener) {
    if (!m_linha) throw EErroMensageria(QStringLiteral("Sem conexão com o servidor de mensagens."));
    wait_response = aguardaResposta;
    // With no reply awaited, the answer counts as received from the start.
    response_received = !aguardaResposta;
    // A fresh UUID for each send keeps the replies to different notices on separate queues.
    const QString fila = aguardaResposta ? QStringLiteral("/temp-queue/mirel-") + QUuid::createUuid().toString(QUuid::WithoutBraces)
                                         : QString();
    // The listener is registered before the subscription is sent, so a quick reply finds it in
    // place. The lambda holds its own shared_ptr, which keeps the listener alive as long as the
    // line keeps the callback.
    if (aguardaResposta && listener)
        m_linha->Escuta([listener](const TQuadroStomp& q) {
            if (q.Cabecalho(QStringLiteral("subscription")) == kIdResposta) listener->OnMessage(q);
        });
    QString erro;
    const bool ok = m_linha->Executa([&](TClienteStomp& c) {
        // The subscription goes out before the notice that names the queue in "reply-to", so the
        // answer cannot come ahead of it.
        if (aguardaResposta) {
            TQuadroStomp assina;
            assina.comando = "SUBSCRIBE";
            assina.Com(QStringLiteral("id"), kIdResposta).Com(QStringLiteral("destination"), fila).Com(QStringLiteral("ack"), QStringLiteral("auto"));
            if (!c.Envia(assina, &erro)) return false;
        }
        if (!remote_filename.isEmpty()) {
            // Hashing a large backup takes time on the connection, so MantemViva runs after each
            // block to keep the session from falling silent.
            file_hash = Md5Arquivo(filename, [&c] { c.MantemViva(); });
            if (file_hash.isEmpty()) {
                erro = QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(filename);
                return false;
            }
        }
        return c.Envia(MontaAviso(fila), &erro);
    });
    if (!ok) {
        GravaLogParlavo(QStringLiteral("Mensageria: aviso não enviado: ") + erro);
        throw EErroMensageria(erro);
    }
    // With a reply awaited the line must stay open, since closing it would end the subscription;
    // the caller then closes it.
    if (!aguardaResposta) CloseConnection();
}

QString oComVandorel::BuscaInformacaoVandorel(const QString& propriedadeSeletor, const QString& propriedadeLida) {
    if (!m_linha) throw EErroMensageria(QStringLiteral("Sem conexão com o servidor de mensagens."));
    QString resposta = QStringLiteral("-1");
    QString erro;
    const int espera = conta.tempoRecebimentoMs;
    // The number rises with each query on this object ("consulta1", "consulta2"), so a late frame
    // of an earlier subscription fails the id comparison below.
    const QString id = kIdConsulta + QString::number(++m_assinaturas);
    const bool ok = m_linha->Executa([&](TClienteStomp& c) {
        // Acknowledged one by one and handed over one at a time: the message taken leaves the
        // queue, any other confirmation of the farm stays there.
        TQuadroStomp assina;
        assina.comando = "SUBSCRIBE";
        assina.Com(QStringLiteral("id"), id)
            .Com(QStringLiteral("destination"), QStringLiteral("/queue/") + queue_name)
            .Com(QStringLiteral("ack"), QStringLiteral("client-individual"))
            .Com(QStringLiteral("selector"), SeletorGranja(propriedadeSeletor, farm_guid))
            .Com(QStringLiteral("activemq.prefetchSize"), QStringLiteral("1"));
        if (!c.Envia(assina, &erro)) return false;
        // Two receives of 4000 ms by default, so about 8 seconds at most without a message. A
        // frame of another kind or subscription uses up one of the two.
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            TQuadroStomp q;
            if (!c.Recebe(q, espera, &erro)) {
                // No frame and no error text means the wait simply ran out, and the next try
                // follows; an error text ends the query.
                if (!erro.isEmpty()) return false;
                continue;
            }
            if (q.comando == "ERROR") {
                erro = QStringLiteral("Servidor de mensagens: ") + q.Cabecalho(QStringLiteral("message"));
                return false;
            }
            if (q.comando != "MESSAGE" || q.Cabecalho(QStringLiteral("subscription")) != id) continue;
            resposta = q.Cabecalho(propriedadeLida);
            TQuadroStomp ack;
            ack.comando = "ACK";
            // STOMP 1.2 expects the value of the message's "ack" header here, not its message id.
            ack.Com(QStringLiteral("id"), q.Cabecalho(QStringLiteral("ack")));
            if (!c.Envia(ack, &erro)) return false;
            break;
        }
        // Sent whether or not a message came, so the session can serve another query. If it fails,
        // the whole query throws, even with a value already read.
        TQuadroStomp cancela;
        cancela.comando = "UNSUBSCRIBE";
        cancela.Com(QStringLiteral("id"), id);
        return c.Envia(cancela, &erro);
    });
    if (!ok) {
        GravaLogParlavo(QStringLiteral("Mensageria: consulta não realizada: ") + erro);
        throw EErroMensageria(erro);
    }
    return resposta;
}

void oComVandorel::CloseConnection() {
    // Repeated calls do nothing, which lets the destructor and CreateConnection call this without
    // checking first.
    if (!m_linha) return;
    m_linha->Para();
    m_linha.reset();
}
