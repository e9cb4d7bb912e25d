#pragma once
// Users, access items and farms seeded into the farm database, with small helpers that
// write the rows.
#include "core/db/vdConnection.h"

#include <QString>
#include <QStringList>
#include <openssl/evp.h>

namespace BancoUsuariosTeste {

// Leaves the farm database (TBancoFazenda) with no user and no access item, so that the
// rows a test seeds are the only ones, and with the farm list and login settings the tests
// are written for (farm "0" hidden, no directory login).
inline void EsvaziaUsuarios(TvdConnection& c) {
    const QStringList comandos = {
        "DELETE FROM evdAcessoUsuario",
        "DELETE FROM evdItemAcesso",
        "DELETE FROM evdUsuario",
        "UPDATE emrConfig SET flEmpresaGlobalVisivel = 'N', FLLoginADWindows = 'N'",
    };
    for (const QString& s : comandos) c.ExecutaComando(s);
}

// A password hash as older installations stored it: of the exact text, "pbkdf2$" prefix.
inline QString HashExatoAntigo(const QString& senha) {
    const QByteArray sal("0123456789abcdef"), claro = senha.toUtf8();
    QByteArray h(32, '\0');
    PKCS5_PBKDF2_HMAC(claro.constData(), int(claro.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                      int(sal.size()), 1000, EVP_sha256(), 32, reinterpret_cast<unsigned char*>(h.data()));
    const auto b64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;
    return "pbkdf2$1000$" + QString::fromLatin1(sal.toBase64(b64)) + "$" + QString::fromLatin1(h.toBase64(b64));
}

inline QString q(const QString& v) { return "'" + QString(v).replace("'", "''") + "'"; }

inline void Usuario(TvdConnection& c, int cd, const QString& nome, const QString& senhaArmazenada,
                    const QString& status = "0", int cifrada = 1, const QString& ativo = "S", int sistema = 10) {
    c.ExecutaComando(QString("INSERT INTO evdUsuario (cdUsuario, cdSistema, nmUsuario, deSenha, flCifrada, flStatus,"
                             " flAtivo, flLogado) VALUES (%1, %2, %3, %4, %5, %6, %7, 'N')")
                         .arg(cd).arg(sistema).arg(q(nome), q(senhaArmazenada), cifrada < 0 ? "NULL" : QString::number(cifrada),
                              q(status), q(ativo)));
}

inline void Item(TvdConnection& c, int cd, int pai, const QString& nome, const QString& tipo, const QString& descricao,
                 const QString& exclusivoSuper = "N", const QString& botaoSearch = {}, int sistema = 10) {
    c.ExecutaComando(QString("INSERT INTO evdItemAcesso (cdItemAcesso, cdSistema, cdItemPai, deItemAcesso, cdControle,"
                             " flExclusivoSuper, nmItemAcesso, flTipoItemAcesso, nmTelaBotaoSearch)"
                             " VALUES (%1, %2, %3, %4, 255, %5, %6, %7, %8)")
                         .arg(cd).arg(sistema).arg(pai)
                         .arg(q(descricao), q(exclusivoSuper), q(nome), q(tipo),
                              botaoSearch.isEmpty() ? "NULL" : q(botaoSearch)));
}

inline void Permissao(TvdConnection& c, int usuario, int item, bool permitido) {
    c.ExecutaComando(QString("INSERT INTO evdAcessoUsuario (cdUsuario, cdItemAcesso, flPermissao) VALUES (%1, %2, '%3')")
                         .arg(usuario).arg(item).arg(permitido ? "S" : "N"));
}

inline void Granja(TvdConnection& c, int cd, const QString& nome) {
    c.ExecutaComando(QString("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (%1, %2)").arg(cd).arg(q(nome)));
}

// The farm's access item (2000 + farm, named by the farm code) granted or not to a user.
inline void PermissaoGranja(TvdConnection& c, int usuario, int granja, bool permitido) {
    c.ExecutaComando(QString("UPDATE OR INSERT INTO evdItemAcesso (cdItemAcesso, cdSistema, cdItemPai, deItemAcesso,"
                             " cdControle, flExclusivoSuper, nmItemAcesso, flTipoItemAcesso)"
                             " VALUES (%1, 10, 2000, 'Granja', 255, 'N', '%2', 'G') MATCHING (cdItemAcesso)")
                         .arg(2000 + granja).arg(granja));
    Permissao(c, usuario, 2000 + granja, permitido);
}

}  // namespace BancoUsuariosTeste
