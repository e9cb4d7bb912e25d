#pragma once
// The few tables of users, access items, farms and the change log, created in a test
// database with the inventory's columns, and small helpers that seed rows.
#include "core/db/vdConnection.h"

#include <QString>
#include <QStringList>

namespace BancoUsuariosTeste {

inline void CriaTabelas(TvdConnection& c) {
    const QStringList ddl = {
        "CREATE TABLE evdUsuario (cdUsuario INTEGER NOT NULL PRIMARY KEY, cdSistema INTEGER, nmUsuario VARCHAR(30),"
        " deSenha VARCHAR(75), flCifrada INTEGER, flStatus CHAR(1), flAtivo CHAR(1) DEFAULT 'S', email VARCHAR(30),"
        " cdEmpresa INTEGER, flLogado CHAR(1), dtUltimoAcesso TIMESTAMP, nuComputador VARCHAR(60), nmWinUser VARCHAR(60))",
        "CREATE TABLE evdItemAcesso (cdItemAcesso INTEGER NOT NULL PRIMARY KEY, cdSistema INTEGER, cdItemPai INTEGER,"
        " deItemAcesso VARCHAR(100), cdControle INTEGER, flExclusivoSuper CHAR(1), nmItemAcesso VARCHAR(60),"
        " flTipoItemAcesso CHAR(1), nmTelaBotaoSearch VARCHAR(60))",
        "CREATE TABLE evdAcessoUsuario (cdUsuario INTEGER NOT NULL, cdItemAcesso INTEGER NOT NULL, flPermissao CHAR(1),"
        " PRIMARY KEY (cdUsuario, cdItemAcesso))",
        "CREATE TABLE evdLog (cdLog INTEGER NOT NULL PRIMARY KEY, cdEmpresa INTEGER, cdUsuario INTEGER, flOperacao CHAR(1),"
        " nmForm VARCHAR(60), nmTabela VARCHAR(60), ValorPK VARCHAR(60), GuidPK VARCHAR(40), dtRegistro TIMESTAMP,"
        " deInfo VARCHAR(255), nuRelease VARCHAR(20))",
        "CREATE SEQUENCE seq_evdLog",
        "CREATE TABLE emrEmpresa (cdEmpresa INTEGER NOT NULL PRIMARY KEY, nmEmpresa VARCHAR(60), guid VARCHAR(40),"
        " dtRegistro TIMESTAMP, nmProprietario VARCHAR(60))",
        "CREATE TABLE emrConfig (flEmpresaGlobalVisivel CHAR(1), FLLoginADWindows CHAR(1), dtUltimoBackup DATE)",
        "CREATE TABLE evdPersonalizaRel (flCorRelatorio VARCHAR(20), flFontTitulo VARCHAR(60), flFontSubTitulo VARCHAR(60))",
    };
    for (const QString& s : ddl) c.ExecutaComando(s);
    c.ExecutaComando("INSERT INTO emrConfig (flEmpresaGlobalVisivel, FLLoginADWindows) VALUES ('N', 'N')");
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
