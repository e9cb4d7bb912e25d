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

// A statement or transaction the database refused.
class EvdErroBanco : public EvdErro {
public:
    using EvdErro::EvdErro;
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
