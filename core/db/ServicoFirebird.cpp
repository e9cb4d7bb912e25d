/*
 * Talks to the Firebird services manager through its C API: it attaches, starts one action, drains
 * the action's text output and detaches. TParametrosServico builds the byte buffer that Inicia
 * sends, and LeSaida is then read to its end, because an action that fails after starting reports
 * it there. Failed attach, start and query calls become an EvdErroBanco with the full text of the
 * status vector. BancoAbre goes round the service and opens the database file itself, and it
 * answers by return value instead of throwing.
 */
#include "core/db/ServicoFirebird.h"

#include "core/util/Excecoes.h"

#include <QFile>
#include <QThread>
#include <ibase.h>

// The class declares its handle as unsigned int and takes the status vector as longs, while the
// API has its own types. The build stops here on a platform where the sizes differ, such as one
// whose long is narrower than a pointer.
static_assert(sizeof(ISC_STATUS) == sizeof(long), "status vector of longs");
static_assert(sizeof(isc_svc_handle) == sizeof(unsigned int), "handles as unsigned int");

QString MensagemStatusFirebird(const long* status) {
    QString msg;
    char buf[1024];
    const ISC_STATUS* p = status;
    // fb_interpret moves p forward by one message per call and returns 0 at the end of the vector,
    // so a vector with two messages gives "first - second".
    while (fb_interpret(buf, sizeof buf, &p)) {
        if (!msg.isEmpty()) msg += QStringLiteral(" - ");
        msg += QString::fromLocal8Bit(buf);
    }
    return msg;
}

void TParametrosServico::Texto(char tag, const QString& valor) {
    const QByteArray bytes = QFile::encodeName(valor);
    // The length field has 16 bits, so longer text is cut at 65535 bytes. The low byte goes first:
    // 300 bytes (0x012C) are announced as 2C 01.
    const int n = qMin<int>(bytes.size(), 0xFFFF);
    m_buffer.append(tag);
    m_buffer.append(char(n & 0xFF));
    m_buffer.append(char((n >> 8) & 0xFF));
    m_buffer.append(bytes.constData(), n);
}

void TParametrosServico::Inteiro(char tag, quint32 valor) {
    m_buffer.append(tag);
    // Lowest byte first, whatever the byte order of the machine: 1000 (0x3E8) is stored as E8 03
    // 00 00.
    for (int i = 0; i < 4; ++i) m_buffer.append(char((valor >> (8 * i)) & 0xFF));
}

// Attach buffer items carry a 1-byte length.
static void itemCurto(QByteArray& spb, char tag, const QByteArray& valor) {
    // One byte holds at most 255, so a longer value is cut to keep the length and the bytes after
    // it in step.
    const int n = qMin<int>(valor.size(), 255);
    spb.append(tag);
    spb.append(char(n));
    spb.append(valor.constData(), n);
}

TServicoFirebird::TServicoFirebird(const QString& nomeServico, const QString& usuario, const QString& senha) {
    QByteArray spb;
    spb.append(char(isc_spb_version));
    spb.append(char(isc_spb_current_version));
    itemCurto(spb, isc_spb_user_name, usuario.toUtf8());
    itemCurto(spb, isc_spb_password, senha.toUtf8());
    const QByteArray nome = QFile::encodeName(nomeServico);
    ISC_STATUS_ARRAY status{};
    isc_svc_handle h = 0;
    // The name length 0 tells the API that the name ends at its null byte. When this throws, the
    // destructor does not run, and there is no attachment to release.
    if (isc_service_attach(status, 0, nome.constData(), &h, static_cast<unsigned short>(spb.size()), spb.constData()))
        throw EvdErroBanco(MensagemStatusFirebird(status));
    m_handle = h;
}

TServicoFirebird::~TServicoFirebird() {
    // The status of the detach is ignored, because a destructor must not throw.
    if (!m_handle) return;
    ISC_STATUS_ARRAY status{};
    isc_svc_handle h = m_handle;
    isc_service_detach(status, &h);
}

// Returns as soon as the action has started, not when it has finished; LeSaida does the waiting.
// The API takes the buffer size as 16 bits, so the whole buffer has to stay below 64 KB.
void TServicoFirebird::Inicia(const TParametrosServico& parametros) {
    ISC_STATUS_ARRAY status{};
    isc_svc_handle h = m_handle;
    const QByteArray& b = parametros.Buffer();
    if (isc_service_start(status, &h, nullptr, static_cast<unsigned short>(b.size()), b.constData()))
        throw EvdErroBanco(MensagemStatusFirebird(status));
}

bool TServicoFirebird::EmExecucao() {
    const char pedido[] = {isc_info_svc_running};
    char resposta[16] = {};
    ISC_STATUS_ARRAY status{};
    isc_svc_handle h = m_handle;
    if (isc_service_query(status, &h, nullptr, 0, nullptr, sizeof pedido, pedido, sizeof resposta, resposta))
        throw EvdErroBanco(MensagemStatusFirebird(status));
    // The answer is the tag byte followed by a 4-byte number, which is not zero while the action
    // runs.
    return resposta[0] == isc_info_svc_running && isc_vax_integer(resposta + 1, 4) != 0;
}

void TServicoFirebird::LeSaida(const std::function<void(const QString&)>& linha) {
    const char pedido[] = {isc_info_svc_line};
    QByteArray resposta(16384, '\0');
    // An empty answer usually means the action ended, but a busy engine can also give one
    // while the action still runs; only the service's own state says which. After it
    // stops, one more read takes whatever it wrote last.
    bool parou = false;
    for (;;) {
        ISC_STATUS_ARRAY status{};
        isc_svc_handle h = m_handle;
        if (isc_service_query(status, &h, nullptr, 0, nullptr, sizeof pedido, pedido,
                              static_cast<unsigned short>(resposta.size()), resposta.data()))
            throw EvdErroBanco(MensagemStatusFirebird(status));
        const char* p = resposta.constData();
        int n = 0;
        // An answer is the tag, a 2-byte length and the text of one line. Length 0 means that
        // there is no line at this moment.
        if (*p == isc_info_svc_line) {
            ++p;
            n = static_cast<int>(isc_vax_integer(p, 2));
            p += 2;
        }
        if (n > 0) {
            if (linha) linha(QString::fromLocal8Bit(p, n).trimmed());
            continue;
        }
        // Only an empty read made after the action was seen stopped ends the loop. Lines found
        // after that point are still delivered through the continue above.
        if (parou) return;
        if (EmExecucao())
            QThread::msleep(20);
        else
            parou = true;
    }
}

QStringList TServicoFirebird::BancosEmUso() {
    const char pedido[] = {isc_info_svc_svr_db_info};
    QByteArray resposta(32768, '\0');
    ISC_STATUS_ARRAY status{};
    isc_svc_handle h = m_handle;
    if (isc_service_query(status, &h, nullptr, 0, nullptr, sizeof pedido, pedido,
                          static_cast<unsigned short>(resposta.size()), resposta.data()))
        throw EvdErroBanco(MensagemStatusFirebird(status));
    QStringList bancos;
    const char* p = resposta.constData();
    const char* fim = p + resposta.size();
    if (*p++ != isc_info_svc_svr_db_info) return bancos;
    while (p < fim && *p != isc_info_flag_end && *p != isc_info_end) {
        const char tag = *p++;
        // These two counters are 4-byte numbers and are stepped over; only the database names are
        // collected.
        if (tag == isc_spb_num_att || tag == isc_spb_num_db) {
            p += 4;
        } else if (tag == isc_spb_dbname) {
            const int n = static_cast<int>(isc_vax_integer(p, 2));
            p += 2;
            bancos << QFile::decodeName(QByteArray(p, n));
            p += n;
        } else {
            // The length of an item with an unknown tag is unknown too, so reading ends here with
            // the names found so far.
            break;
        }
    }
    return bancos;
}

QString TServicoFirebird::NomeServico(const QString& host, int porta) {
    if (host.isEmpty()) return QStringLiteral("service_mgr");
    // Host "srv" with port 3051 gives "srv/3051:service_mgr"; with port 0 it gives
    // "srv:service_mgr".
    return host + (porta > 0 ? QStringLiteral("/") + QString::number(porta) : QString()) + QStringLiteral(":service_mgr");
}

bool TServicoFirebird::BancoAbre(const QString& caminho, const QString& usuario, const QString& senha, QString* erro) {
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    // Database parameter items have the same layout as the attach items of a service, a tag, a
    // 1-byte length and the bytes, so itemCurto serves both.
    itemCurto(dpb, isc_dpb_user_name, usuario.toUtf8());
    itemCurto(dpb, isc_dpb_password, senha.toUtf8());
    const QByteArray nome = QFile::encodeName(caminho);
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    if (isc_attach_database(status, 0, nome.constData(), &db, static_cast<short>(dpb.size()), dpb.constData())) {
        if (erro) *erro = MensagemStatusFirebird(status);
        return false;
    }
    isc_detach_database(status, &db);
    return true;
}

void DefineEscritaSincrona(const QString& arquivo, const QString& usuario, const QString& senha, bool sincrona) {
    TServicoFirebird servico(TServicoFirebird::NomeServico({}, 0), usuario, senha);
    TParametrosServico p(isc_action_svc_properties);
    p.Texto(isc_spb_dbname, arquivo);
    p.Marca(isc_spb_prp_write_mode);
    p.Marca(sincrona ? isc_spb_prp_wm_sync : isc_spb_prp_wm_async);
    servico.Inicia(p);
    // The lines are not wanted, but reading to the end waits for the action and raises its
    // failure. Without it the function could return before the write mode had changed.
    servico.LeSaida([](const QString&) {});
}
