#pragma once
// An account of one of the maker's services in Sistema.ini: the server (a key of [Servidores],
// "host" or "host:port") and, in the service's own section, Usuario, SenhaCifrada (the password
// ciphered with core/text/Cifra.h; the built-in one while missing; never logged) and CertificadoCA
// (a certificate file to trust instead of the system's store).
#include <QString>

struct TContaServico {
    QString host;
    quint16 porta = 0;
    QString usuario;
    QString senha;
    QString certificadoCA;
};

TContaServico LeContaServico(const QString& servidor, const QString& secao, quint16 portaPadrao,
                             const QString& usuarioPadrao, const QString& senhaPadrao);
// [Servidores] <chave>, or <chave>TesteInterno while the internal test environment is on.
QString LeServidorServico(const QString& chave);
// A positive whole number of the section; the default otherwise.
int LeInteiroServico(const QString& secao, const QString& chave, int padrao);
bool GravaSenhaServico(const QString& secao, const QString& senha);
