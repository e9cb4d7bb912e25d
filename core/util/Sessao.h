#pragma once
// Who runs the program and on what: the logged user, the edition, the database kind, the
// calendar and the SQL trace switch. The helpers of core/util, core/db and core/text read
// them through Sessao(); the application object (core/app/vdAplicacao.h) owns the values
// and hands them over at start, so each is held once and core never includes the application.
#include <QChar>
#include <QString>
#include <functional>

enum class TvdDBType {
    vddbtypeParadox = 0,
    vddbtypeMSAccess = 1,
    vddbtypeInterbase = 2,
    vddbtypeFirebird = 3,
    vddbtypeOracle = 4,
    vddbtypeSybase = 5,
    vddbtypeSQLServer = 6,
    vddbtypePostgreSQL = 7,
    vddbtypeMySQL = 8,
};

struct TSessao {
    QString cdUsuario;                            // as the access tables write it ("_5" for -5)
    QString usuarioPlano = QStringLiteral("-1");  // as given
    bool superUsuario = false;
    QString cdSistema;
    QString nomeSistema;
    TvdDBType tipoBanco = TvdDBType::vddbtypeMSAccess;
    QChar tipoCalendario = QLatin1Char('G');
    bool gravaSQL = false;
    // The current farm's code, read where the farm context holds it (core/app/GlobaisGranja.h).
    std::function<QString()> empresaAtual;
    QString Empresa() const { return empresaAtual ? empresaAtual() : QString(); }

    // User "0" is always a super user.
    bool SuperUsuario() const { return superUsuario || cdUsuario == QLatin1String("0"); }
};

// The program's session (a default one until DefineSessao).
TSessao& Sessao();
void DefineSessao(TSessao& sessao);
