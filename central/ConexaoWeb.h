#pragma once
// One HTTP request, a GET or a POST, on a thread of its own so the window never waits for
// the maker's services. The creator polls Terminou() and then reads the answer; a failure of
// any kind leaves the answer empty. libcurl with connect and whole-request time-outs, no
// redirects followed.
#include "core/app/EnvioDadosInstalacao.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>

class ConexaoWeb : public IThreadEnvioDados {
public:
    // GET of `url`.
    explicit ConexaoWeb(QString url);
    // POST of the one line `conteudo`; with `json` its type is "application/json".
    ConexaoWeb(QString url, QString conteudo, bool json);
    ConexaoWeb(const ConexaoWeb&) = delete;
    ConexaoWeb& operator=(const ConexaoWeb&) = delete;
    // Waits for a thread still running (an object that frees itself is never deleted by others).
    ~ConexaoWeb() override;

    // Started at once unless `createSuspended` (then Inicia() starts it). With freeOnTerminate the
    // object deletes itself when the request has ended: the pointer must not be used afterwards.
    static std::unique_ptr<ConexaoWeb> Create(bool createSuspended, const QString& url);
    static ConexaoWeb* CreatePost(bool createSuspended, bool freeOnTerminate, const QString& url, const QString& conteudo);
    static ConexaoWeb* CreatePostJSON(bool createSuspended, bool freeOnTerminate, const QString& url, const QString& conteudo,
                                      bool json);

    // Starts the request (once); an object made with freeOnTerminate deletes itself at the end.
    void Inicia();

    bool Terminou() const override { return m_terminou.load(std::memory_order_acquire); }
    QString RetornaResposta() const override;
    // The answer's bytes as received.
    QByteArray RespostaBruta() const { return Terminou() ? Resposta : QByteArray(); }

    // Set before Inicia: seconds to connect, and for the whole request.
    int TempoConexaoSeg = 15;
    int TempoLimiteSeg = 30;

    // The POST body as it goes on the wire: the line trimmed and, when it holds "=", the text
    // after the first "=" form-encoded (letters and digits stay, a blank becomes "+", every
    // other byte "%" and two upper-case hex digits). The line is sent as UTF-8.
    static QByteArray CorpoFormulario(const QString& linha);

protected:
    // The thread body: by Metodo, GET or POST. Terminou is set by the thread after it returns,
    // also when it throws.
    virtual void Execute();
    void ExecutaGet();
    void ExecutaPost();

    bool JSON = false;
    QString URL;
    QByteArray Resposta;
    QString Conteudo;
    unsigned char Metodo = 0;  // 0 GET, 1 POST

private:
    void corpo();
    std::atomic<bool> m_terminou{false};
    std::atomic<bool> m_iniciada{false};
    bool m_liberaAoTerminar = false;
    std::thread m_thread;
};

// The status of a GET of `url` (0 when there is no answer), for probes that need only that.
int StatusGet(const QString& url, int tempoLimiteSeg);
