/*
 * Finds the configured database and its copies, tells what state the database is in and hands the
 * restores to the backup engine. The functions keep no state of their own: where they need the
 * path or the location they read it from the configuration again. The caller lends one
 * TvdConnection, which is closed before the engine works on the file and again when a test ends.
 * The restore functions do not ask BancoLivreParaRestaurar themselves, so the caller has to ask it
 * first. A failed restore comes out as an exception, while DiagnosticaBanco turns a failed
 * connection into a state.
 */
#include "programs/hollerin/RestauracaoHollerin.h"

#include "core/app/ConfiguracaoAplicacao.h"
#include "core/app/InstanciaUnica.h"
#include "core/app/VersaoBanco.h"
#include "core/db/BackupFirebird.h"
#include "core/db/MetodosBanco.h"
#include "core/db/ServicoFirebird.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/IniFile.h"
#include "core/util/Numeros.h"
#include "maintenance/MotorBackup.h"
#include "programs/hollerin/LogHollerin.h"
#include "programs/hollerin/TextosHollerin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cmath>

namespace {

TCredenciaisFirebird credenciais(TvdConnection& conexao) {
    // Configura has to run first, because the user and password are read back from the connection
    // it fills in.
    TConfiguracaoAplicacao::Controller()->Configura(&conexao);
    return {conexao.Usuario(), conexao.Senha()};
}

// The configured database's file as this computer reaches it; empty on another computer.
QString arquivoBancoLocal(const QString& caminhoBanco) {
    return RetornaCaminhoRede(RetornaNomeServidor(caminhoBanco), RetornaCaminhoNoServidor(caminhoBanco));
}

// The text after the first "." of a file name.
QString extensaoCompleta(const QString& arquivo) {
    // The first dot counts, not the last: "dados.fdb" gives "fdb" but "dados.old.fdb" gives
    // "old.fdb". A name without a dot gives an empty text.
    const QString nome = QFileInfo(arquivo).fileName();
    const qsizetype ponto = nome.indexOf(QLatin1Char('.'));
    return ponto < 0 ? QString() : nome.mid(ponto + 1);
}

}  // namespace

QString ArquivoBancoHollerin() { return arquivoBancoLocal(TConfiguracaoAplicacao::RetornaCaminhoBanco()); }

// Only builds the name; whether the copy exists is for the caller to test. A database on another
// computer has no local path, so the result is empty too.
QString CopiaDiariaHollerin(const QString& arquivoBanco, int codigoSistema, bool hoje) {
    if (arquivoBanco.isEmpty()) return {};
    return NomesCopiaDiaria(arquivoBanco, codigoSistema).Nome(hoje ? QStringLiteral("_hoj") : QStringLiteral("_ont"));
}

// Rounds to the nearest kilobyte: 1536 bytes is 1.5 and shows as 2 KB, while 500 bytes shows as 0
// KB.
QString TamanhoEmKB(qint64 bytes) { return FormataFloat(0, std::round(double(bytes) / 1024.0)) + QStringLiteral(" KB"); }

TDadosArquivo DadosArquivo(const QString& arquivo) {
    const QFileInfo info(arquivo);
    if (arquivo.isEmpty() || !info.isFile() || !info.isReadable()) return {};
    return {info.fileName(), info.lastModified().toString(QStringLiteral("dd/MM/yyyy")), TamanhoEmKB(info.size())};
}

bool EhCopiaSeguranca(const QString& arquivo) {
    const QString a = arquivo.toUpper();
    return a.endsWith(QLatin1String(".FBK")) || a.endsWith(QLatin1String(".FBKZ"));
}

// Since the whole text after the first dot is compared, "dados.old.fdb" is refused when the
// database is "BANCO.FDB", though both end in the same extension.
bool EhArquivoDados(const QString& arquivo, const QString& nomeBanco) {
    return extensaoCompleta(arquivo).compare(extensaoCompleta(nomeBanco), Qt::CaseInsensitive) == 0;
}

// The extension comes with its dot, so ".fdb" gives the pattern "*.fdb".
QString FiltroArquivoDados(const QString& extensaoBanco) {
    return hol_BancoDeDados + QStringLiteral(" (*%1);;").arg(extensaoBanco) + txt_TodosOsArquivos + QStringLiteral(" (*)");
}

QString FiltroCopiaSeguranca(const QString& extensaoCopia) {
    const QString e = extensaoCopia;
    // Only ".fbk" brings the compressed kind along: the first filter becomes "(*.fbk *.fbkz)". The
    // daily filters match the end of the name, so "*hoj.fbk" finds the "_hoj" copy.
    const QString z = e.compare(QLatin1String(".fbk"), Qt::CaseInsensitive) == 0 ? QStringLiteral(" *.fbkz") : QString();
    const QString dia = txt_CopiaDeSegurancaDe;
    return txt_CopiaDeSeguranca + QStringLiteral(" (*%1%2);;").arg(e, z) +
           SubstituiParametros(dia, {txt_Hoje}) + QStringLiteral(" (*hoj%1);;").arg(e) +
           SubstituiParametros(dia, {txt_Ontem}) + QStringLiteral(" (*ont%1);;").arg(e) + txt_TodosOsArquivos +
           QStringLiteral(" (*)");
}

TDiagnosticoBanco DiagnosticaBanco(TvdConnection& conexao) {
    TDiagnosticoBanco d;
    const QString caminho = TConfiguracaoAplicacao::RetornaCaminhoBanco();
    const QString local = arquivoBancoLocal(caminho);
    // Closed first so that the test below opens the database anew with the current configuration
    // instead of reusing an attachment.
    conexao.Close();
    // A database on another computer is reached through its server only.
    if (!local.isEmpty() && !QFileInfo::exists(local)) {
        d.estado = TEstadoBanco::Inexistente;
        return d;
    }
    try {
        TConfiguracaoAplicacao::Controller()->Configura(&conexao);
        TConfiguracaoAplicacao::Controller()->Conecta(&conexao);
    } catch (const std::exception& e) {
        conexao.Close();
        const ISistemaPtr sistema = TConfiguracaoAplicacao::RetornaSistema();
        // The connection error alone does not tell a held file from a damaged one, so the main
        // program's lock decides. With that program closed, or no system configured, every
        // connection failure is reported as Corrompido.
        d.estado = sistema && ProgramaPrincipalAberto(*sistema) ? TEstadoBanco::EmUso : TEstadoBanco::Corrompido;
        d.erro = MensagemDaExcecao(e);
        GravaLogHollerin(QStringLiteral("Erro no FazerDiagnosticoDados : ") + d.erro);
        return d;
    }
    d.estado = TEstadoBanco::Normal;
    // The database has already opened, so failing to read its release does not change the state
    // from Normal; only the release text shows that it was not found.
    try {
        d.release = TVerificacaoVersaoBanco{}.LeReleaseBanco(conexao);
    } catch (const std::exception&) {
        d.release.clear();
    }
    if (d.release.isEmpty()) d.release = hol_ReleaseNaoEncontrado;
    conexao.Close();
    return d;
}

QString TextoEstadoBanco(TEstadoBanco estado) {
    switch (estado) {
    case TEstadoBanco::Normal: return hol_Normal;
    case TEstadoBanco::Corrompido: return hol_Corrompido;
    case TEstadoBanco::Inexistente: return hol_Inexistente;
    case TEstadoBanco::EmUso: {
        const ISistemaPtr sistema = TConfiguracaoAplicacao::RetornaSistema();
        return SubstituiParametros(hol_FecheAplicacao, {sistema ? sistema->GetTitulo() : QString()});
    }
    }
    // Reached only by a value outside the enum, as each state returns above.
    return {};
}

bool ProgramaPrincipalAberto(const ISistema& sistema) {
    QLockFile trava(ArquivoTravaInstancia(sistema.GetTitulo()));
    // Zero also means that age alone never makes a lock stale, so a main program left open for
    // hours still counts as running.
    trava.setStaleLockTime(0);  // a lock left by a program that crashed is no program running
    // Zero wait: the answer comes at once. A lock that cannot be taken for another reason, such as
    // a folder without write permission, also counts as open.
    if (!trava.tryLock(0)) return true;
    trava.unlock();
    return false;
}

bool BancoLivreParaRestaurar(TvdConnection& conexao, const ISistema& sistema) {
    if (ProgramaPrincipalAberto(sistema)) return false;
    const QString caminho = TConfiguracaoAplicacao::RetornaCaminhoBanco();
    const QString local = arquivoBancoLocal(caminho);
    if (!local.isEmpty() && !QFileInfo::exists(local)) return true;
    // Asked only when the main program is closed and the file is there or lies behind a server.
    // The connection is closed afterwards so that this test does not itself hold the database
    // during the restore.
    const bool livre = BancoEmUsoExclusivo(caminho, conexao);
    conexao.Close();
    return livre;
}

void RestauraCopiaHollerin(TvdConnection& conexao, const QString& arquivoCopia, IAcompanhamentoBackup* acompanhamento) {
    const QString caminho = TConfiguracaoAplicacao::RetornaCaminhoBanco();
    const TCredenciaisFirebird c = credenciais(conexao);
    conexao.Close();
    RestauraBackup(caminho, arquivoCopia, c, acompanhamento);
    // Reached only when RestauraBackup did not throw, so this line in the connection log marks a
    // finished restore.
    GravaLogConexao(caminho, QStringLiteral("!!! Backup Restaurado: ") + arquivoCopia);
}

void RestauraArquivoBancoHollerin(TvdConnection& conexao, const QString& arquivo, IAcompanhamentoBackup* acompanhamento) {
    const QString caminho = TConfiguracaoAplicacao::RetornaCaminhoBanco();
    // An empty local path means the database is on another computer, where the file could not be
    // put beside it.
    if (arquivoBancoLocal(caminho).isEmpty())
        throw EvdErro(QStringLiteral("A restauração só pode ser feita no computador onde está o banco de dados."));
    const TCredenciaisFirebird c = credenciais(conexao);
    conexao.Close();
    // A refused file gets two texts: the detailed one goes to the log and the user reads a short
    // one, chosen by whether the copying failed or the file was not accepted. Other exceptions
    // pass through unchanged.
    try {
        RestauraArquivoBanco(caminho, arquivo, c, acompanhamento);
    } catch (const EArquivoBancoRecusado& e) {
        GravaLogHollerin(e.Mensagem());
        throw EvdErro(e.Motivo() == EArquivoBancoRecusado::NaoCopiou ? hol_ProblemaCopia : hol_ArquivoDadosInvalido);
    }
    GravaLogConexao(caminho, QStringLiteral("!!! Banco Restaurado: ") + arquivo);
}

TLocalBanco LeLocalBanco(const QString& secao) {
    const TIniFile ini(CaminhoBDConfig());
    return {ini.ReadString(secao, QStringLiteral("CaminhoArquivo")), ini.ReadString(secao, QStringLiteral("Host")),
            ini.ReadString(secao, QStringLiteral("Porta"))};
}

void GravaLocalBanco(const QString& secao, TLocalBanco local) {
    // The structure came by value, so trimming changes only this copy. Trimming comes before the
    // host test, so a host of blanks with port "3050" is written as "localhost".
    local.pasta = local.pasta.trimmed();
    local.host = local.host.trimmed();
    local.porta = local.porta.trimmed();
    if (local.host.isEmpty() && !local.porta.isEmpty()) local.host = QStringLiteral("localhost");
    TIniFile ini(CaminhoBDConfig());
    ini.WriteString(secao, QStringLiteral("CaminhoArquivo"), local.pasta);
    ini.WriteString(secao, QStringLiteral("Host"), local.host);
    ini.WriteString(secao, QStringLiteral("Porta"), local.porta);
}

void GravaTipoBancoFirebird(const QString& secao, const QString& caminhoBanco, const QString& nomeArquivo) {
    QString nome = nomeArquivo;
    // The last four characters are the extension just tested: "Dados.MDB" becomes "Dados.fdb".
    // Other names stay as they are.
    if (nome.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) nome = nome.chopped(4) + QStringLiteral(".fdb");
    // path() drops the final slash, so "/dados/banco.fdb" gives "/dados" and is written as
    // "/dados/"; the root already ends in one and gets no second.
    QString pasta = QFileInfo(RetornaCaminhoNoServidor(caminhoBanco)).path();
    if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
    TIniFile ini(CaminhoBDConfig());
    ini.WriteString(secao, QStringLiteral("CaminhoArquivo"), pasta);
    ini.WriteString(secao, QStringLiteral("BD"), QStringLiteral("FIREBIRD"));
    ini.WriteString(secao, QStringLiteral("NomeArquivo"), nome);
}
