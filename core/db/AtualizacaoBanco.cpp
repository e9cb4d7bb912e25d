/*
 * Brings a database up to the program's release by running a dated script, then makes the
 * follow-up steps that depend on it. At start, AtualizaBancoNaPartida opens a connection of its
 * own, passes callbacks to AtualizaBancoRelease and turns a Terminar result into a silent abort.
 * The date read before the script runs steers the flow: it decides whether an update is pending,
 * where the script starts and whether an old name is corrected. The integrator script keeps a
 * separate date in its own table and comes last, even when the release was already current.
 */
#include "core/db/AtualizacaoBanco.h"

#include "core/db/GatilhosBanco.h"
#include "core/sql/LiteralSQL.h"

#include "core/db/MetodosBanco.h"
#include "core/util/Pastas.h"
#include "core/db/Conexao.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

namespace {

const QDate kDataMinima(1900, 1, 1);
const QDate kDataCorrecaoFalsaPrenhez(2017, 5, 3);

// Text values in SQL: apostrophes doubled so nothing can leave the literal.
QString textoSQL(const QString& valor) { return TextoSQL(valor); }

QString pastaScripts(const TConfigAtualizacaoBanco& config) { return PastaScriptsAtualizacao(config); }

// The date of the last section applied; invalid when it cannot be read.
QDate leDataScript(TvdConnection& conexao, const QString& tabela) {
    // An EvdErro from the query ends in the same invalid date as a missing row or a null, so
    // callers have one case to test.
    try {
        QSqlQuery q = conexao.Executa(QStringLiteral("SELECT DataScript FROM %1").arg(tabela));
        if (q.next() && !q.value(0).isNull()) return q.value(0).toDate();
    } catch (const EvdErro&) {
    }
    return {};
}

void mostraErro(const TRetornoAtualizacao& r, const QString& texto) {
    if (r.erro) r.erro(texto);
    else MensagemErro(texto);
}

void termina(const TRetornoAtualizacao& r) {
    if (r.terminaAplicacao) r.terminaAplicacao();
}

// The static is built on first use, so a module that registers its step during static
// initialisation finds it ready.
std::function<void(TvdConnection&)>& passoTabelasTrabalho() {
    static std::function<void(TvdConnection&)> passo;
    return passo;
}

}  // namespace

void DefineTabelasTrabalhoNaAtualizacao(std::function<void(TvdConnection&)> passo) { passoTabelasTrabalho() = std::move(passo); }

// An update runs only while the database's stored date is before this one, so a newer script
// section is not reached until this date moves too.
QDate DataReleasePrograma() { return QDate(2027, 4, 12); }

QString PastaScriptsAtualizacao(const TConfigAtualizacaoBanco& config) {
    return config.pastaScripts.isEmpty() ? Pastas::ArquivoCompartilhado(QStringLiteral("scripts")) : config.pastaScripts;
}

QString NumeroReleasePrograma() { return QStringLiteral(MIREL_VERSION); }

QString msgArquivoScript() {
    return QStringLiteral(
        "O programa não encontrou o arquivo \"%p\" necessário para completar o processo de atualização de sua "
        "cópia.\r\rPor causa disso, você poderá encontrar problemas em algumas telas. Caso isso aconteça, entre em "
        "contato com suporte.");
}

QString msgLeituraRelease() {
    return QStringLiteral(
        "Não foi possível ler a versão do banco de dados, por isso a atualização do banco falhou.\r\rEntre em "
        "contato com o suporte.");
}

QString msgMonoUsuarioParaAtualizarReleases() {
    return QStringLiteral(
        "Identificamos que há uma versão anterior do sistema em uso com outra pessoa. \r\rPor favor, solicite aos "
        "demais usuários que fechem o Mirel, atualizem para a versão %p para que depois possam conectar novamente.");
}

QString msgAtualizandoDados() { return QStringLiteral("Atualizando dados..."); }

// Leaves out this connection and the engine's own attachments, which carry system flag 1;
// otherwise the count would not reach 0.
bool UsoExclusivo(TvdConnection& conexao) {
    QSqlQuery q = conexao.Executa(QStringLiteral(
        "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
    return q.next() && q.value(0).toInt() == 0;
}

// Another attachment ends the test before the stamp is read. With 8 minutes, a stamp of 10:00
// blocks up to 10:08 and lets pass just after it. An EMRCONFIG without rows counts 0 and gives
// false.
bool UsoExclusivoParaManutencao(TvdConnection& conexao, int minutos) {
    if (!UsoExclusivo(conexao)) return false;
    QSqlQuery q = conexao.Executa(QStringLiteral(
        "SELECT COUNT(*) FROM EMRCONFIG WHERE DTBDMANUTENCAO IS NULL OR DATEADD(%1 MINUTE TO DTBDMANUTENCAO) < CURRENT_TIMESTAMP")
                                      .arg(minutos));
    return q.next() && q.value(0).toInt() > 0;
}

// Views have their row in RDB$RELATIONS like tables, so one view is enough to make the database
// not empty. A null system flag counts as a user relation.
bool BancoVazio(TvdConnection& conexao) {
    QSqlQuery q = conexao.Executa(QStringLiteral(
        "SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    return q.next() && q.value(0).toInt() == 0;
}

// dataAnterior is the date from before the update. The day before kDataCorrecaoFalsaPrenhez gets
// the new name, that day itself does not, and a database just created passes an invalid date and
// keeps what its script wrote.
void AtualizaTipoOcorrenciaFalsaPrenhez(TvdConnection& conexao, const QDate& dataAnterior) {
    if (!dataAnterior.isValid() || dataAnterior >= kDataCorrecaoFalsaPrenhez) return;
    conexao.ExecutaComando(QStringLiteral("UPDATE emrTipoOcorrencia SET nmTipoOcorrencia=%1 WHERE cdTipoOcorrencia=7")
                               .arg(textoSQL(QStringLiteral("FALSA PRENHEZ"))));
}

void AtualizaBancoIntegradora(TvdConnection& conexao, const TConfigAtualizacaoBanco& config) {
    const QString arquivo = QDir(pastaScripts(config)).filePath(
        config.firebird ? config.arquivoIntegradora : QStringLiteral("Integradora.sql"));
    if (!QFileInfo::exists(arquivo)) return;
    // The select is a probe: where the table cannot be read there is no date to compare, so the
    // script is not run.
    try {
        conexao.Executa(QStringLiteral("SELECT * FROM emrConfigIntegradora"));
    } catch (const EvdErro&) {
        return;
    }
    QDate ultima = leDataScript(conexao, QStringLiteral("emrConfigIntegradora"));
    // Unlike in the release table, a missing date is no error here; kDataMinima stands in and
    // makes the script count as pending.
    if (!ultima.isValid()) ultima = kDataMinima;
    // Equal dates skip the script. The true in this call stands where AtualizaBancoRelease passes
    // the result of UsoExclusivo, so other attachments are not looked up here.
    if (ultima < config.dataRelease)
        AtualizaBancoPorScript(conexao, arquivo, QStringLiteral("emrConfigIntegradora"), true, QStringLiteral("DataScript"),
                               config.dataRelease, ultima);
}

TResultadoRelease AtualizaBancoRelease(TvdConnection& conexao, const TConfigAtualizacaoBanco& config,
                                       const TRetornoAtualizacao& retorno) {
    TResultadoRelease resultado = TResultadoRelease::JaAtualizado;
    const QString arquivo = QDir(pastaScripts(config)).filePath(
        config.firebird ? config.arquivoRelease : QStringLiteral("Releases.sql"));
    // A missing script is reported but does not end the program: the result is SemScript and the
    // integrator step further down is still tried.
    if (!QFileInfo::exists(arquivo)) {
        mostraErro(retorno, SubstituiParametros(msgArquivoScript(), {QFileInfo(arquivo).fileName()}));
        resultado = TResultadoRelease::SemScript;
    } else {
        // A database with no table yet is being created: every section applies.
        const bool novo = BancoVazio(conexao);
        QDate ultima = novo ? QDate() : leDataScript(conexao, config.tabelaRelease);
        // With tables present and no readable date, nobody can tell which sections were applied,
        // so none is run, and the integrator step is left out as well.
        if (!novo && !ultima.isValid()) {
            mostraErro(retorno, msgLeituraRelease());
            termina(retorno);
            return TResultadoRelease::Terminar;
        }
        // ultima is invalid for a new database, so novo has to decide before the dates are
        // compared.
        if (novo || ultima < config.dataRelease) {
            if (retorno.progresso) retorno.progresso(true, msgAtualizandoDados());
            try {
                AtualizaBancoPorScript(conexao, arquivo, config.tabelaRelease, UsoExclusivo(conexao),
                                       QStringLiteral("DataScript"), config.dataRelease, ultima, retorno.passos);
            } catch (const EBancoNaoMonoUsuario&) {
                if (retorno.progresso) retorno.progresso(false, {});
                mostraErro(retorno, SubstituiParametros(msgMonoUsuarioParaAtualizarReleases(), {config.nuRelease}));
                termina(retorno);
                // terminaAplicacao may return, as the empty one set at start-up does; the
                // exception still stops the caller from going on with a database not updated.
                throw EAbortSilencioso();
            } catch (...) {
                if (retorno.progresso) retorno.progresso(false, {});
                throw;
            }
            if (retorno.progresso) retorno.progresso(false, {});
            // ultima still holds the date from before the script; reading it again here would give
            // the new date and skip the correction.
            if (config.firebird) AtualizaTipoOcorrenciaFalsaPrenhez(conexao, ultima);
            // The shared work tables are made here, once, while the update holds the database:
            // programs that start together then never change the schema at the same moment.
            if (config.firebird && passoTabelasTrabalho()) passoTabelasTrabalho()(conexao);
            // Every trigger, those of this update included, stands aside for a farm's removal on request.
            if (config.firebird) ProtegeGatilhosBanco(conexao);
            try {
                // DataScript decides what is pending and nuRelease is not read back here, so a
                // failure to write it does not undo the update.
                conexao.ExecutaComando(
                    QStringLiteral("UPDATE %1 SET nuRelease=%2").arg(config.tabelaRelease, textoSQL(config.nuRelease)));
            } catch (const EvdErro&) {
            }
            resultado = TResultadoRelease::Atualizado;
        }
    }
    if (!config.bancoDemonstracao && config.aplicaIntegradora &&
        !config.stringConexao.toUpper().contains(QStringLiteral("VAZIO"))) {
        // An EvdErro from the integrator script leaves the release result as it is.
        try {
            AtualizaBancoIntegradora(conexao, config);
        } catch (const EvdErro&) {
        }
    }
    return resultado;
}

void AtualizaBancoNaPartida(const TRetornoPreparaBanco& preparo) {
    IConexaoPtr c = ConexaoConfigurada();
    // 3 is vdcaDBtypeFirebird; another kind of database, or no configuration, ends the step
    // quietly.
    if (!c || c->RetornaTipoBanco() != 3) return;
    TvdConnection conexao(QStringLiteral("mirel-atualizacao-release"));
    conexao.SetConnectionString(QStringLiteral("DbName=") + c->RetornaCaminhoBanco());
    conexao.SetCredenciais(c->RetornaUsuario(), c->RetornaSenha());
    try {
        conexao.Open();
    } catch (const EvdErroBanco& e) {
        // Not reachable, or not a database at all: nothing is written to it.
        GravaLogConexao(c->RetornaCaminhoBanco(), e.Mensagem());
        throw EErroConexao(e.Mensagem());
    }
    TConfigAtualizacaoBanco config;
    config.stringConexao = c->RetornaStringConexao(c->RetornaCaminhoBanco());
    TRetornoAtualizacao retorno;
    if (preparo.progresso) {
        // Asked before the script runs, since the first table it creates makes the database count
        // as not empty. The lambda refers to preparo, which outlives retorno.
        const QString texto = BancoVazio(conexao) ? QStringLiteral("Criando o banco de dados...") : msgAtualizandoDados();
        retorno.passos = [&preparo, texto](int feitos, int total) { preparo.progresso(feitos, total, texto); };
    }
    // Nothing of the program is open yet: ending it means leaving the start-up.
    retorno.terminaAplicacao = [] {};
    // Only Terminar ends the start-up here; after SemScript the program goes on, its message
    // already shown.
    if (AtualizaBancoRelease(conexao, config, retorno) == TResultadoRelease::Terminar) throw EAbortSilencioso();
    // A trigger left switched off (an older program killed while it removed a farm) would let
    // every later save skip its work: it goes back on, and the log says so.
    try {
        for (const QString& nome : ReativaGatilhosInativos(conexao))
            GravaLogConexao(c->RetornaCaminhoBanco(), QStringLiteral("Gatilho inativo religado na partida: ") + nome);
    } catch (const std::exception& e) {
        // A failed trigger check is logged and does not stop the start-up.
        GravaLogConexao(c->RetornaCaminhoBanco(), QStringLiteral("Gatilhos inativos não verificados: ") + MensagemDaExcecao(e));
    }
}
