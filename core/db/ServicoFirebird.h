#pragma once
// A thin wrapper over the Firebird services API (ibase.h): attach to a service
// manager, start one action, read its output line by line. The embedded engine
// answers the service name "service_mgr" in this process, so a backup works while
// the program's own connection stays open.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Parameter buffer of one service action (tags are the isc_spb_* values).
class TParametrosServico {
public:
    explicit TParametrosServico(char acao) { m_buffer.append(acao); }
    void Texto(char tag, const QString& valor);   // 2-byte length + bytes
    void Inteiro(char tag, quint32 valor);        // 4 bytes, little-endian
    void Marca(char tag) { m_buffer.append(tag); }
    const QByteArray& Buffer() const { return m_buffer; }

private:
    QByteArray m_buffer;
};

class TServicoFirebird {
public:
    // Attaches to the service manager; throws EvdErroBanco with the engine's message.
    TServicoFirebird(const QString& nomeServico, const QString& usuario, const QString& senha);
    ~TServicoFirebird();
    TServicoFirebird(const TServicoFirebird&) = delete;
    TServicoFirebird& operator=(const TServicoFirebird&) = delete;

    void Inicia(const TParametrosServico& parametros);  // throws EvdErroBanco
    // Reads the action's output until it ends, each line to `linha`; the action's own
    // failure (a bad backup file, a database that exists ...) arrives here and throws.
    void LeSaida(const std::function<void(const QString&)>& linha);
    // Whether the started action is still running.
    bool EmExecucao();
    // Databases the engine behind this service holds open right now.
    QStringList BancosEmUso();

    // "service_mgr" for the embedded engine, "host[/port]:service_mgr" for a server.
    static QString NomeServico(const QString& host, int porta);
    // Opens and closes the database once: true when it is a usable database.
    static bool BancoAbre(const QString& caminho, const QString& usuario, const QString& senha, QString* erro = nullptr);

private:
    unsigned int m_handle = 0;
};

// Forced writes of a local database file on (sincrona) or off. A farm is written in minutes
// with them off; they go back on before the file is used.
void DefineEscritaSincrona(const QString& arquivo, const QString& usuario, const QString& senha, bool sincrona);

// The text of a Firebird status vector.
QString MensagemStatusFirebird(const long* status);
