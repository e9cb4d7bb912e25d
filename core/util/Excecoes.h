#pragma once
// Exceptions of the suite. Each carries a Portuguese message meant for the user.
#include <QString>
#include <exception>
#include <string>

class EvdErro : public std::exception {
public:
    explicit EvdErro(QString mensagem) : m_mensagem(std::move(mensagem)), m_utf8(m_mensagem.toStdString()) {}
    const QString& Mensagem() const { return m_mensagem; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_mensagem;
    std::string m_utf8;
};

// A statement or transaction the database refused. Mensagem() is the database's message;
// the operation that ran and the statement (passwords already masked) come with it, and
// what() holds all three for the logs.
class EvdErroBanco : public EvdErro {
public:
    using EvdErro::EvdErro;
    EvdErroBanco(const QString& mensagem, QString operacao, QString comando)
        : EvdErro(mensagem), m_operacao(std::move(operacao)), m_comando(std::move(comando)),
          m_completo((mensagem + QStringLiteral(" [") + m_operacao + QStringLiteral("]") +
                      (m_comando.isEmpty() ? QString() : QStringLiteral("\n") + m_comando))
                         .toStdString()) {}
    const QString& Operacao() const { return m_operacao; }
    const QString& Comando() const { return m_comando; }
    const char* what() const noexcept override { return m_completo.empty() ? EvdErro::what() : m_completo.c_str(); }

private:
    QString m_operacao;
    QString m_comando;
    std::string m_completo;
};

// The database could not be opened; the message never holds the password.
class EErroConexao : public EvdErro {
public:
    using EvdErro::EvdErro;
};

// A refusal that has already been shown to the user: stops the operation without another message.
class EAbortSilencioso : public EvdErro {
public:
    EAbortSilencioso() : EvdErro(QStringLiteral("Operação cancelada")) {}
};

// The message of any exception, for logs and dialogs.
inline QString MensagemDaExcecao(const std::exception& e) {
    if (auto* v = dynamic_cast<const EvdErro*>(&e)) return v->Mensagem();
    return QString::fromUtf8(e.what());
}
