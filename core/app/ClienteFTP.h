#pragma once
// The FTP client of the exchanges with outside servers (libcurl). Credentials go only over
// TLS: the client demands explicit TLS on the control and data connections before the login
// and checks the server's certificate. Connect and idle time-outs bound every step. One
// logged-in connection is kept between the calls, in passive or active mode.
#include "core/util/Excecoes.h"

#include <QString>
#include <QStringList>
#include <vector>

struct TContaFTP {
    QString host;
    int porta = 21;
    QString usuario;
    QString senha;
    QString arquivoCA;  // a certificate file to trust in place of the system's store
    int tempoConexaoSeg = 15;
    int tempoOciosoSeg = 60;  // a step that moves no byte for this long fails
};

// A step the server refused or could not finish: a Portuguese message, libcurl's code, and
// whether the data connection (passive or active) is what failed.
class EErroFTP : public EvdErro {
public:
    EErroFTP(const QString& mensagem, int codigo, bool conexaoDados)
        : EvdErro(mensagem), m_codigo(codigo), m_conexaoDados(conexaoDados) {}
    int Codigo() const { return m_codigo; }
    bool FalhaConexaoDados() const { return m_conexaoDados; }

private:
    int m_codigo;
    bool m_conexaoDados;
};

class TClienteFTP {
public:
    TClienteFTP();
    ~TClienteFTP();
    TClienteFTP(const TClienteFTP&) = delete;
    TClienteFTP& operator=(const TClienteFTP&) = delete;

    // Drops any connection, then reaches the server and logs in; false when it cannot (the
    // reason in *erro: no server, no TLS, certificate, login refused, time-out).
    bool Conecta(const TContaFTP& conta, bool passivo, QString* erro = nullptr);
    void Desconecta();
    bool Conectado() const { return m_conectado; }
    bool Passivo() const { return m_passivo; }

    // The names the server lists (NLST) in an absolute folder ("/Envio/"), as it gives them.
    std::vector<QString> ListaNomes(const QString& pasta);
    // Downloads an absolute path into `destino`, which is replaced only once the whole file came.
    void Baixa(const QString& caminhoRemoto, const QString& destino);
    // Deletes an absolute path on the server.
    void Apaga(const QString& caminhoRemoto);

private:
    struct TEstado;
    void prepara(const QString& caminho);
    void executa(const QString& passo);
    TEstado* m_estado = nullptr;
    TContaFTP m_conta;
    bool m_conectado = false;
    bool m_passivo = true;
};
