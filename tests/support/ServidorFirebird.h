#pragma once
// A private Firebird server on 127.0.0.1 for tests that need a real server: its own
// configuration folder, its own copy of the security database with a known SYSDBA
// password, a free port. Nothing of the machine's own installation is changed.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class TServidorFirebird {
public:
    TServidorFirebird();
    ~TServidorFirebird();
    // Empty when the server runs; otherwise why it could not start (the test skips).
    const QString& MotivoIndisponivel() const { return m_motivo; }
    // Empty when the server can hold the farm database too: its text columns are WIN1252, and a
    // server that cannot load that character set cannot stand for the embedded engine.
    QString MotivoSemBancoFazenda();
    int Porta() const { return m_porta; }
    QString Pasta() const { return m_dir.path() + '/'; }
    static QString Senha() { return QStringLiteral("SenhaDoTeste42"); }
    // True when the process `pid` holds the socket listening on 127.0.0.1:`porta` (read from
    // /proc): of two servers that took the same free port at once, only one listens on it.
    static bool PortaDoProcesso(int porta, qint64 pid);
    qint64 Processo() const { return m_servidor.processId(); }
    // "127.0.0.1/<port>:<path>": a database file of this machine reached through the server.
    QString CaminhoRemoto(const QString& arquivo) const;

    // The server every database fixture of this test process goes through when the
    // environment variable MIREL_TESTE_SERVIDOR is set (the herd tests' server run);
    // nullptr otherwise. Started on first use, stopped when the process ends; when it is
    // asked for and cannot start, the process ends with kCodigoSemServidor.
    static TServidorFirebird* DosTestes();
    // The exit code of that run when no usable server can be started (ctest SKIP_RETURN_CODE).
    static constexpr int kCodigoSemServidor = 77;
    // While alive, DosTestes() answers this server: a test that starts a server of its own
    // builds its fixtures on it too.
    class TUsoNosTestes {
    public:
        explicit TUsoNosTestes(TServidorFirebird& servidor);
        ~TUsoNosTestes();
        TUsoNosTestes(const TUsoNosTestes&) = delete;
        TUsoNosTestes& operator=(const TUsoNosTestes&) = delete;

    private:
        TServidorFirebird* m_anterior;
    };

private:
    void para();

    QTemporaryDir m_dir;
    QProcess m_servidor;
    int m_porta = 0;
    QString m_motivo;
};
