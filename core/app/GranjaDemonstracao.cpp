/*
 * Keeps the demonstration database usable: creates it when missing, moves its dates forward, and
 * switches the main connection into and out of it. PreparaBancoDemonstracao tries a ready-made
 * copy first, then builds from the scripts; either way the schema reaches the release before the
 * farm and user are added. TGranjaDemonstracao works on a connection it does not own, through
 * steps the window supplies, and calls AtualizaGranjaDemonstracao once the database is open and
 * accepted. The herd generator sits in one process-wide slot, so it must be installed before a
 * database is built.
 */
#include "core/app/GranjaDemonstracao.h"

#include "core/app/PrimeiraExecucao.h"

#include "core/db/AtualizacaoBanco.h"
#include "core/herd/CalendarDates.h"
#include "core/db/CriaBancoFirebird.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/Usuarios.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"
#include "core/util/Pastas.h"
#include "core/util/Produto.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>

// With the last update on 1 March, 16 March is 15 days later and gives 0, while 17 March gives 16:
// past the limit the whole distance is returned, not the excess over 15.
int DiasDeslocamentoDemonstracao(const QDate& ultimaAtualizacao, const QDate& hoje) {
    if (!ultimaAtualizacao.isValid() || !hoje.isValid()) return 0;
    const qint64 dias = ultimaAtualizacao.daysTo(hoje);
    return dias > 15 ? int(dias) : 0;
}

// Both names are trimmed and upper-cased, so case never matters. The four prefixes match any
// longer name ("auxPeso" is out), while the calendar and the release table must match whole.
bool TabelaForaDaAtualizacao(const QString& tabela, const QString& tabelaRelease) {
    const QString t = tabela.trimmed().toUpper();
    for (const char* prefixo : {"AUX", "EFABSALDO", "V", "X"})
        if (t.startsWith(QLatin1String(prefixo))) return true;
    return t == QLatin1String("EMRDATAS") || t == tabelaRelease.trimmed().toUpper();
}

QList<TColunasData> ListaColunasDataDemonstracao(TvdConnection& conexao, const QString& tabelaRelease) {
    // DATE (12) and TIMESTAMP (35) columns of the persistent user tables; computed columns cannot be written.
    QSqlQuery q = conexao.Executa(QStringLiteral(
        "SELECT TRIM(r.RDB$RELATION_NAME), TRIM(rf.RDB$FIELD_NAME) "
        "FROM RDB$RELATIONS r "
        "JOIN RDB$RELATION_FIELDS rf ON rf.RDB$RELATION_NAME = r.RDB$RELATION_NAME "
        "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS NULL "
        "AND COALESCE(r.RDB$RELATION_TYPE, 0) = 0 AND f.RDB$FIELD_TYPE IN (12, 35) AND f.RDB$COMPUTED_BLR IS NULL "
        "ORDER BY 1, rf.RDB$FIELD_POSITION"));
    // The query orders by table, so the columns of one table arrive together and comparing with
    // the last entry is enough to group them. A table whose columns were all filtered out by the
    // query never appears.
    QList<TColunasData> r;
    while (q.next()) {
        const QString tabela = q.value(0).toString();
        if (TabelaForaDaAtualizacao(tabela, tabelaRelease)) continue;
        if (r.isEmpty() || r.last().tabela != tabela) r.append({tabela, {}});
        r.last().colunas << q.value(1).toString();
    }
    return r;
}

namespace {
// No row or a null date gives an invalid QDate, which DiasDeslocamentoDemonstracao turns into a
// shift of 0.
QDate leUltimaAtualizacao(TvdConnection& conexao) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT FIRST 1 dtUltimaAtualizacao FROM emrConfig"));
    return q.next() ? q.value(0).toDate() : QDate();
}
}  // namespace

int AtualizaGranjaDemonstracao(TvdConnection& conexao, const QDate& hoje, const TProgressoDemonstracao& progresso) {
    // The user's own data must never move: only the demonstration file is touched.
    if (!BancoDemonstracao(conexao.ConnectionString())) return 0;
    // emrConfig is not among the excluded tables, so this stamp, when stored as DATE or TIMESTAMP,
    // moves with the other dates; a second run on the same day then finds nothing to shift.
    const int dias = DiasDeslocamentoDemonstracao(leUltimaAtualizacao(conexao), hoje);
    if (dias <= 0) return 0;
    const QList<TColunasData> tabelas = ListaColunasDataDemonstracao(conexao);
    const QString limite = vdCustomSQL.getFormatedDate(QDate(1900, 1, 2));
    const QString deslocamento = QString::number(dias);
    // All tables or none: a half-moved database would mix old and new dates.
    TEscopoTransacao transacao(conexao);
    // The herd summaries and feed balances would be recomputed twice per moved row. The summaries hold
    // dates and counts only, moved with the rest; the balances (a window of months) are rebuilt at the end.
    // (a block, not a SELECT: a SELECT's value is only computed when its row is fetched)
    conexao.ExecutaComando(QStringLiteral("EXECUTE BLOCK AS DECLARE r INTEGER; BEGIN "
                                          "r = RDB$SET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS', 'S'); END"));
    // Counts finished tables. With three tables the progress receives 0, 1 and 2 of 3 with the
    // table's name, then 3 of 3 with an empty name after the balances.
    int feitas = 0;
    for (const TColunasData& t : tabelas) {
        if (progresso) progresso(feitas, int(tabelas.size()), t.tabela);
        // One statement per table: each row is rewritten once, whatever its number of dates.
        QStringList atribuicoes, condicoes;
        for (const QString& coluna : t.colunas) {
            const QString c = ExigeIdentificadorSQL(coluna);
            // The WHERE lets a row in when any one of its dates qualifies, so each column needs
            // its own test. With a shift of 30, 1 March becomes 31 March, while a date up to 2
            // January 1900 in the same row stays; a null fails the comparison and stays null
            // through the ELSE. Firebird adds a whole number to DATE and TIMESTAMP as days.
            atribuicoes << QStringLiteral("%1 = CASE WHEN %1 > %2 THEN %1 + %3 ELSE %1 END").arg(c, limite, deslocamento);
            condicoes << QStringLiteral("%1 > %2").arg(c, limite);
        }
        if (!atribuicoes.isEmpty())
            conexao.ExecutaComando(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                       .arg(ExigeIdentificadorSQL(t.tabela), atribuicoes.join(QStringLiteral(", ")),
                                            condicoes.join(QStringLiteral(" OR "))));
        ++feitas;
    }
    // The EFABSALDO tables were left out of the shift, so their balances must be recomputed from
    // the moved rows, before the commit, so that both become visible together.
    conexao.ExecutaComando(QStringLiteral("EXECUTE PROCEDURE SP_RECALCULA_SALDOS"));
    if (progresso) progresso(feitas, int(tabelas.size()), QString());
    transacao.Commit();
    // Written after the commit, so the log never reports a shift that was not kept.
    GravaLogSQL(QStringLiteral("Granja demonstração: datas avançadas em %1 dias").arg(dias));
    return dias;
}

void TerminaCopiaProntaDemonstracao(TvdConnection& conexao, const QDate& hoje, const TProgressoDemonstracao& progresso) {
    // The shift skips emrdatas, which is why the calendar has to be extended separately
    // afterwards.
    AtualizaGranjaDemonstracao(conexao, hoje, progresso);
    // the same horizon the main window keeps
    AtualizaTabelaDatas(conexao, hoje.addDays(365), progresso);
}

namespace {
bool existe(TvdConnection& conexao, const QString& sql) { return conexao.Executa(sql).next(); }
}  // namespace

// Runs on a fresh database as well as on a ready-made copy that may already hold these rows, so
// each insert is guarded by its own check. CopiaGranjaModelo opens no transaction and relies on
// this one.
void PreencheBancoDemonstracao(TvdConnection& conexao) {
    TEscopoTransacao transacao(conexao);
    if (!existe(conexao, QStringLiteral("SELECT 1 FROM emrEmpresa WHERE cdEmpresa = 1")))
        CopiaGranjaModelo(conexao, 1, NomeGranjaDemonstracao);
    if (!existe(conexao, QStringLiteral("SELECT 1 FROM evdUsuario WHERE cdUsuario = 1")))
        conexao.ExecutaComando(QStringLiteral("INSERT INTO evdUsuario (cdUsuario, cdSistema, nmUsuario, deSenha, flCifrada, "
                                              "flStatus, flAtivo, cdEmpresa, flLogado) VALUES (1, 10, ") +
                               TextoSQL(QStringLiteral("DEMONSTRAÇÃO")) + QStringLiteral(", NULL, 0, '0', 'S', 1, 'N')"));
    transacao.Commit();
}

namespace {
// A function-local static is built on first use, so a library that installs its generator while
// loading cannot arrive before the slot exists.
TRebanhoDemonstracao& rebanhoDemonstracao() {
    static TRebanhoDemonstracao r;
    return r;
}
}  // namespace

void DefineRebanhoDemonstracao(TRebanhoDemonstracao rebanho) { rebanhoDemonstracao() = std::move(rebanho); }
const TRebanhoDemonstracao& RebanhoDemonstracao() { return rebanhoDemonstracao(); }

// The installed file wins over the build's. An empty answer makes PreparaBancoDemonstracao build
// from the scripts.
QString ArquivoDemonstracaoPronta() {
    const QString instalada = Pastas::ArquivoCompartilhado(NomeArquivoDemonstracaoPronta);
    if (QFileInfo::exists(instalada)) return instalada;
#ifdef MIREL_DEMONSTRACAO_PRONTA_BUILD
    if (QFileInfo::exists(QStringLiteral(MIREL_DEMONSTRACAO_PRONTA_BUILD))) return QStringLiteral(MIREL_DEMONSTRACAO_PRONTA_BUILD);
#endif
    return {};
}

namespace {
// Brings an open demonstration database to the release; false when its scripts refused it.
bool atualizaParaRelease(TvdConnection& conexao, const QString& pastaScripts, const QString& etapa,
                         const TProgressoDemonstracao& progresso) {
    TConfigAtualizacaoBanco config;
    config.pastaScripts = pastaScripts;
    config.bancoDemonstracao = true;
    TRetornoAtualizacao retorno;
    // An empty step, so nothing ends the program from here; a refusal reaches the caller as false
    // through the result below.
    retorno.terminaAplicacao = [] {};
    if (progresso) {
        progresso(0, 1, etapa);
        // Captures the parameters by reference, so retorno must not outlive this call.
        retorno.passos = [&progresso, &etapa](int feitos, int total) { progresso(feitos, total, etapa); };
    }
    return AtualizaBancoRelease(conexao, config, retorno) != TResultadoRelease::Terminar;
}

// The ready-made copy in place and brought to the release; false (and no file left) when it
// could not be used.
bool usaCopiaPronta(const QString& pronta, const QString& arquivo, const QString& usuario, const QString& senha,
                    const QString& pastaScripts, const TProgressoDemonstracao& progresso) {
    if (progresso) progresso(0, 1, EtapaCopiandoDemonstracao);
    // QFile::copy never overwrites: it fails if the target exists, and the caller has already
    // checked that it does not.
    if (!QFile::copy(pronta, arquivo)) {
        GravaLogSQL(QStringLiteral("Granja demonstração: cópia pronta não copiada: ") + pronta);
        QFile::remove(arquivo);
        return false;
    }
    // The copy inherits the source's permissions; a read-only installed file would otherwise give
    // a database that the upgrade cannot write to.
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    try {
        // Declared inside the try so that an exception destroys the connection before the file is
        // removed below.
        TvdConnection conexao(QStringLiteral("mirel-copia-demonstracao"));
        conexao.SetConnectionString(QStringLiteral("DbName=") + arquivo);
        conexao.SetCredenciais(usuario, senha);
        conexao.Open();
        const bool atualizada = atualizaParaRelease(conexao, pastaScripts, EtapaCopiandoDemonstracao, progresso);
        if (atualizada) PreencheBancoDemonstracao(conexao);
        conexao.Close();
        if (atualizada) return true;
        GravaLogSQL(QStringLiteral("Granja demonstração: cópia pronta recusada pela atualização: ") + pronta);
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("Granja demonstração: cópia pronta inutilizável: ") + MensagemDaExcecao(e));
    }
    // Refusal and exception both end here. The path must be free again, because the caller goes on
    // to create a new database in the same place.
    QFile::remove(arquivo);
    return false;
}
}  // namespace

bool PreparaBancoDemonstracao(const QString& caminho, const QString& usuario, const QString& senha,
                              const QString& pastaScripts, const TProgressoDemonstracao& progresso, const QString& pronta) {
    const TLocalBancoFirebird local = TvdConnection::DecompoeCaminho(caminho);
    // A path with a host belongs to a server, where this process can neither check nor create the
    // file. An existing file is left untouched, so false means "nothing created", not failure.
    if (!local.host.isEmpty() || QFileInfo::exists(local.arquivo)) return false;
    // The generator is not run for a copy, only for a database built from the scripts. A failed
    // copy falls through to that build.
    if (!pronta.isEmpty() && QFileInfo::exists(pronta) &&
        usaCopiaPronta(pronta, local.arquivo, usuario, senha, pastaScripts, progresso))
        return true;
    CriaBancoFirebird(local.arquivo, usuario, senha);
    TvdConnection conexao(QStringLiteral("mirel-prepara-demonstracao"));
    conexao.SetConnectionString(QStringLiteral("DbName=") + local.arquivo);
    conexao.SetCredenciais(usuario, senha);
    conexao.Open();
    if (!atualizaParaRelease(conexao, pastaScripts, EtapaCriandoBancoDemonstracao, progresso)) {
        conexao.Close();
        // Were the file left behind, the existence check above would take it for a finished
        // database at the next entry.
        QFile::remove(local.arquivo);
        throw EvdErro(QStringLiteral("Não foi possível preparar o banco da Granja Demonstração."));
    }
    PreencheBancoDemonstracao(conexao);
    if (rebanhoDemonstracao()) {
        try {
            rebanhoDemonstracao()(conexao, local.arquivo, usuario, senha, progresso);
        } catch (...) {
            // a half-written herd is never kept: the next entry builds the file again
            conexao.Close();
            QFile::remove(local.arquivo);
            throw;
        }
    }
    conexao.Close();
    return true;
}

int ContaGranjas(TvdConnection& conexao) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT COUNT(*) FROM emrEmpresa WHERE cdEmpresa > 0"));
    return q.next() ? q.value(0).toInt() : 0;
}

TGranjaDemonstracao::TGranjaDemonstracao(TvdConnection& conexao, TPassosDemonstracao passos)
    : m_conexao(conexao), m_passos(std::move(passos)) {}

// The order matters: the logout and the farm count need the user's database, so both come before
// abreBanco(true) redirects the shared connection. abreBanco must be set, while the other steps
// may be empty.
bool TGranjaDemonstracao::Entra(const QString& cdUsuarioLogado, const QDate& hoje) {
    if (!cdUsuarioLogado.isEmpty() && m_conexao.Connected()) {
        try {
            RegistraSaidaUsuario(m_conexao, cdUsuarioLogado);
            if (m_passos.apagaObjetosUsuario) m_passos.apagaObjetosUsuario(cdUsuarioLogado);
        } catch (const std::exception& e) {
            // A failed logout is only logged, so it does not keep the user from entering.
            GravaLogSQL(QStringLiteral("EntraDemonstracao: ") + MensagemDaExcecao(e));
        }
    }
    m_granjasUsuario = m_conexao.Connected() ? ContaGranjas(m_conexao) : 0;
    m_passos.abreBanco(true);
    if (m_passos.verificaVersao && !m_passos.verificaVersao()) {
        // Reopens the user's database before answering; the farm name and shift of an earlier
        // entry are left as they were.
        m_passos.abreBanco(false);
        return false;
    }
    // Comes after the version check, so a refused database gets no session.
    if (m_passos.novaSessao) m_passos.novaSessao();
    QSqlQuery q = m_conexao.Executa(QStringLiteral("SELECT nmEmpresa FROM emrEmpresa WHERE cdEmpresa = 1"));
    m_nomeGranja = q.next() ? q.value(0).toString().trimmed() : NomeGranjaDemonstracao;
    m_dias = AtualizaGranjaDemonstracao(m_conexao, hoje, m_passos.progresso);
    return true;
}

// Only the shift is reset; the farm count and name from the last entry remain readable.
void TGranjaDemonstracao::Volta() {
    m_passos.abreBanco(false);
    if (m_passos.novaSessao) m_passos.novaSessao();
    m_dias = 0;
}
