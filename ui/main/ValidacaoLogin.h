#pragma once
// The rules of the login, apart from its window: who may enter, with which password,
// into which farm, and whether a login still marked on another computer blocks it.
#include "core/sql/Usuarios.h"

#include <QDateTime>
#include <QString>

class TvdConnection;

enum class TCampoLogin { Nenhum, Usuario, Senha, Granja };

struct TDadosLogin {
    QString usuario;
    QString senha;
    QString cdEmpresa;  // the product login only
};

struct TResultadoLogin {
    bool aceito = false;
    TCampoLogin foco = TCampoLogin::Nenhum;  // where a refusal puts the focus
    TUsuario usuario;
};

// This computer within the installation (stored in evdUsuario.nuComputador).
QString NumeroComputador();

// The product's logged-in rule: a login marked 'S' blocks only while it is fresh on the
// server clock (0.0015 day) and belongs to another computer or account. An unreadable
// server time counts as no time at all.
bool LoginLiberadoProduto(const TUsuario& u, const QString& contaAtual, const QString& computadorAtual,
                          bool sistemaServidor, const QDateTime& agoraServidor);
// The framework's rule: a fresh (0.01 day on the local clock) login of another computer blocks.
bool LoginLiberadoBase(const TUsuario& u, const QString& computadorAtual, const QDateTime& agoraLocal);

class TValidacaoLogin {
public:
    explicit TValidacaoLogin(TvdConnection& conexao);

    QString cdSistema;
    QString computador = NumeroComputador();
    QString conta;  // the operating-system account
    bool sistemaServidor = false;

    // The product login: farm chosen, user, password, farm permission, logged-in state,
    // then the login is recorded. Every refusal shows its message.
    TResultadoLogin ValidaProduto(const TDadosLogin& dados);
    // The framework login: user, password and its own logged-in rule; records nothing.
    TResultadoLogin ValidaBase(const TDadosLogin& dados);
    // The administrator alone (the restore utility's support console, which has no login of its
    // own): user and password as the login checks them, then the administrator's status.
    TResultadoLogin ValidaAdministrador(const TDadosLogin& dados);

private:
    bool conferenciaUsuarioSenha(const TDadosLogin& dados, TResultadoLogin& r);
    TvdConnection& m_conexao;
};

// Logins without the dialog. Neither ever gives administrator rights: an administrator
// always types the password.
// The operating-system account, when emrConfig turns it on: the active user of that
// name who may enter the farm, with the rights stored for that user; refused for an
// administrator. Empty when the dialog must be shown.
TResultadoLogin LoginPelaContaSistema(TvdConnection& conexao, const QString& conta, const QString& cdEmpresa);
// The demonstration database's own user 1, as an ordinary user.
TResultadoLogin LoginDemonstracao(TvdConnection& conexao);

// [Login] Usuario / Empresa of the settings file named after the program.
QString ArquivoIniPrograma();
void GravaUltimoLogin(const QString& cdUsuario, const QString& cdEmpresa);
void LeUltimoLogin(QString& cdUsuario, QString& cdEmpresa);

// The two start flags of the product login: show inconsistencies, show today's appointments.
QChar& LoginMostraChecagens();
QChar& LoginMostraAgenda();
