/*
 * Decides whether a login is accepted and returns either the user read or a refusal with the field
 * to go back to. The three Valida methods share conferenciaUsuarioSenha for the user and password
 * step, then add their own conditions; of them, only the product login records the entry. The two
 * logins without a dialog show no message: a failure gives an unaccepted result and at most a log
 * line. The last user and farm are kept in a settings file, and the two start flags are values
 * shared by the whole program.
 */
#include "ui/main/ValidacaoLogin.h"

#include "core/util/Pastas.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/IniFile.h"
#include "core/util/Plataforma.h"
#include "core/util/SenhaUsuario.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/TextosLogin.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>

namespace {
// In clock terms, 0.0015 day is 129.6 seconds and 0.01 day is 14.4 minutes.
constexpr double kFrescorProduto = 0.0015;  // days
constexpr double kFrescorBase = 0.01;

// A last access later than the present time gives a negative number, which is below both limits
// and so counts as fresh.
double diasEntre(const QDateTime& de, const QDateTime& ate) { return de.msecsTo(ate) / 86400000.0; }
}  // namespace

// The machine id cut to 32 characters, or the computer name when there is no id. It is compared as
// text with the stored nuComputador, so forming it differently would make a user's own login look
// like another computer's.
QString NumeroComputador() {
    const QByteArray id = QSysInfo::machineUniqueId();
    return id.isEmpty() ? Plataforma::NomeComputador() : QString::fromLatin1(id.left(32));
}

// The order of the tests matters: an unmarked login passes before any clock is looked at, and so
// does the same account on the same computer unless sistemaServidor is set. After that an invalid
// server time refuses, while a missing last access passes. With a last access at 10:00:00 on
// another computer, 10:02:00 is still blocked (120 s) and 10:02:10 passes (130 s).
bool LoginLiberadoProduto(const TUsuario& u, const QString& contaAtual, const QString& computadorAtual,
                          bool sistemaServidor, const QDateTime& agoraServidor) {
    const QString logado = u.flLogado.trimmed().toUpper();
    if (logado.isEmpty() || logado == QLatin1String("N")) return true;
    if (u.nmWinUser == contaAtual && u.nuComputador == computadorAtual && !sistemaServidor) return true;
    if (!agoraServidor.isValid()) return false;
    if (!u.dtUltimoAcesso.isValid()) return true;
    return diasEntre(u.dtUltimoAcesso, agoraServidor) >= kFrescorProduto;
}

// Unlike the product rule, only 'S' counts as marked, the account plays no part and a blank stored
// computer passes. With a last access at 10:00 elsewhere, 10:14 is blocked and 10:15 passes.
bool LoginLiberadoBase(const TUsuario& u, const QString& computadorAtual, const QDateTime& agoraLocal) {
    if (u.flLogado.trimmed().toUpper() != QLatin1String("S")) return true;
    if (u.nuComputador.isEmpty() || u.nuComputador == computadorAtual) return true;
    if (!u.dtUltimoAcesso.isValid()) return true;
    return diasEntre(u.dtUltimoAcesso, agoraLocal) >= kFrescorBase;
}

TValidacaoLogin::TValidacaoLogin(TvdConnection& conexao)
    : cdSistema(vdAplicacao.GetSistema()), conta(Plataforma::UsuarioSistema()), m_conexao(conexao) {}

// Starts from a new result, so a refusal given after the password step does not carry the user
// already read.
static TResultadoLogin recusa(TCampoLogin foco) {
    TResultadoLogin r;
    r.foco = foco;
    return r;
}

// On false, r is a finished refusal whose message was already shown, so callers return it as it
// is. On true, r holds the user but aceito is still false; each caller sets it after its own rules
// pass.
bool TValidacaoLogin::conferenciaUsuarioSenha(const TDadosLogin& dados, TResultadoLogin& r) {
    if (dados.usuario.trimmed().isEmpty()) {
        MensagemErro(msg_eCampoObrigatorio, {QStringLiteral("Usuário")});
        r = recusa(TCampoLogin::Usuario);
        return false;
    }
    if (dados.senha.trimmed().isEmpty()) {
        MensagemErro(msg_eCampoObrigatorio, {QStringLiteral("Senha")});
        r = recusa(TCampoLogin::Senha);
        return false;
    }
    if (const QString longa = ConfereTamanhoSenha(dados.senha); !longa.isEmpty()) {
        MensagemErro(longa);
        r = recusa(TCampoLogin::Senha);
        return false;
    }
    std::vector<TUsuario> usuarios;
    try {
        usuarios = SelectUsuarios(m_conexao, cdSistema, dados.usuario.trimmed());
    } catch (const std::exception& e) {
        MensagemErro(msg_eLeituraUsuarios, {MensagemDaExcecao(e)});
        r = recusa(TCampoLogin::Usuario);
        return false;
    }
    if (usuarios.empty()) {
        MensagemErro(msg_eLoginUsuario);
        r = recusa(TCampoLogin::Usuario);
        return false;
    }
    // The typed text may bring back several users; the first one whose stored password matches is
    // taken, so the password also chooses between them.
    for (const TUsuario& u : usuarios) {
        const TConferenciaSenha c = ConfereSenha(dados.senha, u.deSenha, FormaSenhaArmazenada(u.deSenha, u.flCifrada));
        if (!c.confere) continue;
        r.usuario = u;
        if (c.converter) {
            // Older stored forms become a hash once the typed password has proved them.
            const QString hash = GeraHashSenha(dados.senha);
            // A hash that cannot be made or stored does not stop the login, because the typed
            // password has already matched.
            if (!hash.isEmpty() && GravaHashSenhaUsuario(m_conexao, u.cdUsuario, hash)) {
                r.usuario.deSenha = hash;
                r.usuario.flCifrada = true;
            }
        }
        r.usuario.deSenha.clear();  // the stored form stays in the database
        return true;
    }
    MensagemErro(msg_eLoginSenha);
    r = recusa(TCampoLogin::Senha);
    return false;
}

TResultadoLogin TValidacaoLogin::ValidaBase(const TDadosLogin& dados) {
    TResultadoLogin r;
    if (!conferenciaUsuarioSenha(dados, r)) return r;
    // Tested after the password, so a wrong password does not reveal that the user is logged in
    // elsewhere.
    if (!LoginLiberadoBase(r.usuario, computador, QDateTime::currentDateTime())) {
        MensagemAtencao(msg_aUsuarioJahLogado);
        return recusa(TCampoLogin::Usuario);
    }
    r.aceito = true;
    return r;
}

TResultadoLogin TValidacaoLogin::ValidaAdministrador(const TDadosLogin& dados) {
    TResultadoLogin r;
    if (!conferenciaUsuarioSenha(dados, r)) return r;
    if (!r.usuario.Administrador()) {
        MensagemAtencao(MensagemAcessoNegado());
        return recusa(TCampoLogin::Usuario);
    }
    r.aceito = true;
    return r;
}

TResultadoLogin TValidacaoLogin::ValidaProduto(const TDadosLogin& dados) {
    if (dados.cdEmpresa.trimmed().isEmpty()) {
        MensagemErro(msg_eCampoSelecionado, {QStringLiteral("Granja")});
        return recusa(TCampoLogin::Granja);
    }
    TResultadoLogin r;
    if (!conferenciaUsuarioSenha(dados, r)) return r;
    try {
        // Administrators skip the farm permission but still go through the logged-in rule below.
        if (!r.usuario.Administrador() &&
            !RetornaGranjasUsuario(m_conexao, r.usuario.cdUsuario, cdSistema, dados.cdEmpresa.trimmed())) {
            MensagemAtencao(msg_aUsuarioSemAcessoGranja);
            return recusa(TCampoLogin::Granja);
        }
        if (!LoginLiberadoProduto(r.usuario, conta, computador, sistemaServidor, GetDataHoraServidor(m_conexao))) {
            MensagemAtencao(msg_aUsuarioJahLogado);
            return recusa(TCampoLogin::Usuario);
        }
        // Written only after all the rules have passed, because the entry marks the user for later
        // logins. A different user who was in the program is then signed out; "-1" is treated as
        // nobody, and the same user entering again gets no exit recorded after the new entry.
        RegistraLoginUsuario(m_conexao, r.usuario.cdUsuario, computador, conta);
        const QString anterior = vdAplicacao.GetcdUsuario();
        if (anterior != QLatin1String("-1") && anterior != r.usuario.cdUsuario) RegistraSaidaUsuario(m_conexao, anterior);
    } catch (const std::exception& e) {
        MensagemErro(msg_eLeituraUsuarios, {MensagemDaExcecao(e)});
        return recusa(TCampoLogin::Usuario);
    }
    r.aceito = true;
    return r;
}

TResultadoLogin LoginPelaContaSistema(TvdConnection& conexao, const QString& conta, const QString& cdEmpresa) {
    TResultadoLogin r;
    try {
        if (!UsaLoginADWindows(conexao)) return r;
        const QString cd = RetornaUsuarioWindows(conexao, conta);
        TUsuario u;
        // The order of the conditions matters: LeUsuario must fill u before its administrator
        // status is asked.
        if (cd.isEmpty() || !LeUsuario(conexao, cd, u) || u.Administrador()) return r;
        if (!RetornaGranjasUsuario(conexao, u.cdUsuario, vdAplicacao.GetSistema(), cdEmpresa)) return r;
        u.deSenha.clear();
        r.usuario = u;
        r.aceito = true;
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("LoginPelaContaSistema: ") + MensagemDaExcecao(e));
    }
    return r;
}

TResultadoLogin LoginDemonstracao(TvdConnection& conexao) {
    TResultadoLogin r;
    try {
        TUsuario u;
        if (!LeUsuario(conexao, QStringLiteral("1"), u)) return r;
        u.deSenha.clear();
        // The status changes only in the returned copy; nothing is written to the user's row.
        u.flStatus = QStringLiteral("0");
        r.usuario = u;
        r.aceito = true;
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("LoginDemonstracao: ") + MensagemDaExcecao(e));
    }
    return r;
}

// Cuts at the first dot, not the last: "granja.v2.exe" gives "granja.ini". A name that begins with
// a dot is not cut.
QString ArquivoIniPrograma() {
    QString nome = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const int ponto = nome.indexOf('.');
    if (ponto > 0) nome = nome.left(ponto);
    if (nome.isEmpty()) nome = QStringLiteral("mirel");
    return Pastas::ArquivoDados(nome + QStringLiteral(".ini"));
}

void GravaUltimoLogin(const QString& cdUsuario, const QString& cdEmpresa) {
    TIniFile ini(ArquivoIniPrograma());
    ini.WriteString(QStringLiteral("Login"), QStringLiteral("Usuario"), cdUsuario);
    ini.WriteString(QStringLiteral("Login"), QStringLiteral("Empresa"), cdEmpresa);
}

void LeUltimoLogin(QString& cdUsuario, QString& cdEmpresa) {
    const TIniFile ini(ArquivoIniPrograma());
    cdUsuario = ini.ReadString(QStringLiteral("Login"), QStringLiteral("Usuario")).trimmed();
    cdEmpresa = ini.ReadString(QStringLiteral("Login"), QStringLiteral("Empresa")).trimmed();
}

// Returns a reference to one static value, so an assignment to the call, as in
// TfmrLogin::AposValidacao, changes it for every later reader.
QChar& LoginMostraChecagens() {
    static QChar c = QLatin1Char('N');
    return c;
}
QChar& LoginMostraAgenda() {
    static QChar c = QLatin1Char('N');
    return c;
}
