/*
 * Keeps the mark that tells stations sharing a database that maintenance is running, and tidies
 * the schema of a database file. Plain reads and writes of emrConfig pass through leLinha and
 * atualizaConfig, which open a separate connection per call, so nothing is held between two calls.
 * The mark counts only while its stamp is under five hours old by the server's clock, and
 * MarcaSeLivre tests and sets it in a single statement. The clean-up compares the names in the
 * database with those found in the SQL scripts and with known name patterns, then drops what
 * neither recognises. Clean-up and generator synchronisation report their errors through the log
 * callback instead of raising them.
 */
#include "maintenance/ManutencaoBanco.h"

#include "core/db/AtualizacaoBanco.h"
#include "core/db/Conexao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/MetodosBanco.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"
#include "core/util/Pastas.h"
#include "core/util/Plataforma.h"
#include "data/herd/mrCustomSQL.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

TCredenciaisFirebird CredenciaisManutencao() {
    if (const auto conexao = ConexaoConfigurada()) return {conexao->RetornaUsuario(), conexao->RetornaSenha()};
    return {QStringLiteral("SYSDBA"), QStringLiteral("quillsafe")};
}

std::unique_ptr<TvdConnection> AbreConexaoManutencao(const QString& caminhoBanco) {
    // The random suffix gives each connection a name of its own, so two of them can be open at the
    // same time in one process.
    auto conexao = std::make_unique<TvdConnection>(QStringLiteral("manutencao-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    conexao->SetConnectionString(QStringLiteral("DbName=") + caminhoBanco);
    const TCredenciaisFirebird c = CredenciaisManutencao();
    conexao->SetCredenciais(c.usuario, c.senha);
    conexao->Open();
    return conexao;
}

namespace {
// One row of emrConfig read on a connection of its own, closed before the result is used.
QVariantList leLinha(const QString& caminho, const QString& sql) {
    // The values are copied out and the query is destroyed at the end of the inner block, before
    // Close. When the table has no row the list stays empty, and callers rely on value(0) then
    // giving an invalid QVariant, which reads as an empty string or 0.
    auto conexao = AbreConexaoManutencao(caminho);
    QVariantList valores;
    {
        QSqlQuery q = conexao->Executa(sql);
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i) valores << q.value(i);
        q.finish();
    }
    conexao->Close();
    return valores;
}

void atualizaConfig(const QString& caminho, const TCamposSQL& valores) {
    auto conexao = AbreConexaoManutencao(caminho);
    {
        // The inner block ends the transaction scope and the query before the connection they use
        // is closed.
        TEscopoTransacao escopo(*conexao);
        TvdQuery q(conexao.get());
        vdCustomSQL.SQLUpdate(q, QStringLiteral("EMRCONFIG"), valores, {});
        escopo.Commit();
    }
    conexao->Close();
}

// An SQL expression, passed without TextoSQL so that the server evaluates it. As a quoted text it
// would no longer be the server's clock.
const QString kAgoraServidor = QStringLiteral("CURRENT_TIMESTAMP");
}  // namespace

void TvdManutencaoBanco::AtualizaDataManutencao(const QString& caminho) {
    atualizaConfig(caminho, {{QStringLiteral("DTBDMANUTENCAO"), kAgoraServidor}});
}

QString TvdManutencaoBanco::LeFlag(const QString& caminho) {
    return leLinha(caminho, QStringLiteral("SELECT FLBDMANUTENCAO FROM EMRCONFIG")).value(0).toString();
}

void TvdManutencaoBanco::GravaSituacao(const QString& caminho, const QString& flag) {
    // Flag, owner and stamp go in one update, so another station cannot read a new flag beside the
    // previous owner's name. The names are cut to 100 characters before TextoSQL, because cutting
    // afterwards could break the finished literal.
    atualizaConfig(caminho, {{QStringLiteral("FLBDMANUTENCAO"), TextoSQL(flag)},
                             {QStringLiteral("NOMECOMPUTADORMANUTENCAO"), TextoSQL(Plataforma::NomeComputador().left(100))},
                             {QStringLiteral("USUARIOCOMPUTADORMANUTENCAO"), TextoSQL(Plataforma::UsuarioSistema().left(100))},
                             {QStringLiteral("DTBDMANUTENCAO"), kAgoraServidor}});
}

QString TvdManutencaoBanco::RetornaNumeroSerie(const QString& caminho, const QString& tabela) {
    try {
        // The table name becomes part of the statement, so it is checked first. The check stands
        // inside the try, so an exception from it also ends as an empty result.
        return leLinha(caminho, QStringLiteral("SELECT nuSerie FROM ") + ExigeIdentificadorSQL(tabela)).value(0).toString();
    } catch (const std::exception&) {
        return {};
    }
}

QDateTime TvdManutencaoBanco::RetornaHoraServidor(const QString& caminho) {
    // RDB$DATABASE is Firebird's one-row system table, which makes it a source for a single
    // expression. Errors are raised to the caller here, unlike in RetornaNumeroSerie.
    return leLinha(caminho, QStringLiteral("SELECT CURRENT_TIMESTAMP AS HORA FROM RDB$DATABASE")).value(0).toDateTime();
}

void TvdManutencaoBanco::GravaFlag(const QString& caminho, const QString& status) {
    // Changes the flag alone; the stamp and the names of the last owner stay as they were.
    atualizaConfig(caminho, {{QStringLiteral("FLBDMANUTENCAO"), TextoSQL(status)}});
}

void TvdManutencaoBanco::AtualizaDataSeLivre(const QString& caminho) {
    // An "S" keeps its stamp, since refreshing it would prolong the five hours of a mark that may
    // be abandoned. An empty flag is not "N" either, so nothing is written then.
    if (LeFlag(caminho).compare(QLatin1String("N"), Qt::CaseInsensitive) == 0) AtualizaDataManutencao(caminho);
}

bool TvdManutencaoFirebirdBanco::EmManutencao(const QString& caminho, QString* usuario, QString* computador) {
    // The server's clock decides, in the same statement: stations' own clocks may disagree.
    const QVariantList linha = leLinha(
        caminho, QStringLiteral("SELECT FLBDMANUTENCAO, NOMECOMPUTADORMANUTENCAO, USUARIOCOMPUTADORMANUTENCAO, "
                                "CASE WHEN DTBDMANUTENCAO IS NOT NULL AND DATEADD(5 HOUR TO DTBDMANUTENCAO) > CURRENT_TIMESTAMP "
                                "THEN 1 ELSE 0 END FROM EMRCONFIG"));
    if (computador) *computador = linha.value(1).toString().trimmed();
    if (usuario) *usuario = linha.value(2).toString().trimmed();
    // With a stamp of 08:00 the mark holds until just before 13:00; at 13:00 exactly the
    // comparison fails and the flag is reset. A missing row or null stamp also gives false. The
    // computer name is handed back but not compared, so a fresh mark set by this same station
    // answers true as well.
    const bool emManutencao = linha.value(0).toString() == QLatin1String("S") && linha.value(3).toInt() == 1;
    if (!emManutencao) GravaFlag(caminho, QStringLiteral("N"));
    return emManutencao;
}

bool TvdManutencaoFirebirdBanco::MarcaSeLivre(const QString& caminho) {
    try {
        auto conexao = AbreConexaoManutencao(caminho);
        int linhas = 0;
        {
            TEscopoTransacao escopo(*conexao);
            // The WHERE is the counterpart of the test in EmManutencao: a stamp of 08:00 can be
            // taken over from 13:00 on. IS DISTINCT FROM lets a null flag count as free, which a
            // plain <> would not. Both texts go into one arg call, so a "%2" inside the computer
            // name is not replaced.
            linhas = conexao->ExecutaComando(
                QStringLiteral("UPDATE EMRCONFIG SET FLBDMANUTENCAO = 'S', NOMECOMPUTADORMANUTENCAO = %1, "
                               "USUARIOCOMPUTADORMANUTENCAO = %2, DTBDMANUTENCAO = CURRENT_TIMESTAMP "
                               "WHERE FLBDMANUTENCAO IS DISTINCT FROM 'S' OR DTBDMANUTENCAO IS NULL "
                               "OR DATEADD(5 HOUR TO DTBDMANUTENCAO) <= CURRENT_TIMESTAMP")
                    .arg(TextoSQL(Plataforma::NomeComputador().left(100)), TextoSQL(Plataforma::UsuarioSistema().left(100))));
            escopo.Commit();
        }
        conexao->Close();
        // The count of updated rows is the answer: zero means that a fresh "S" made the WHERE
        // match nothing.
        return linhas > 0;
    } catch (const std::exception&) {
        return false;
    }
}

bool TvdManutencaoFirebirdBanco::UsoExclusivo(const QString& caminho) {
    try {
        auto conexao = AbreConexaoManutencao(caminho);
        const bool exclusivo = UsoExclusivoParaManutencao(*conexao, 8);
        conexao->Close();
        return exclusivo;
    } catch (const std::exception&) {
        // Failing to connect or to check counts as not exclusive, so an error never reads as
        // permission to go ahead.
        return false;
    }
}

QStringList ObjetosDoEsquema(const QString& pastaScripts) {
    const QDir pasta(pastaScripts.isEmpty() ? Pastas::ArquivoCompartilhado(QStringLiteral("scripts")) : pastaScripts);
    QStringList arquivos{pasta.filePath(QStringLiteral("ReleasesFB.sql"))};
    for (const QString& nome : QDir(pasta.filePath(QStringLiteral("Esquema"))).entryList({QStringLiteral("*.sql")}, QDir::Files))
        arquivos << pasta.filePath(QStringLiteral("Esquema/") + nome);
    // Finds the name after CREATE or RECREATE, quoted or not: "RECREATE GLOBAL TEMPORARY TABLE
    // Lote" yields LOTE. The text is searched as a whole, so a statement inside a script comment
    // counts too.
    static const QRegularExpression criacao(
        QStringLiteral(R"(\b(?:RE)?CREATE\s+(?:GLOBAL\s+TEMPORARY\s+)?(?:TABLE|SEQUENCE|GENERATOR)\s+"?([A-Za-z0-9_$]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QSet<QString> nomes;
    for (const QString& arquivo : arquivos) {
        QFile f(arquivo);
        // A script that cannot be opened adds no names and raises nothing.
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto it = criacao.globalMatch(texto); it.hasNext();) nomes.insert(it.next().captured(1).toUpper());
    }
    return QStringList(nomes.begin(), nomes.end());
}

namespace {
// Expects the name in upper case. The first group of fragments counts anywhere in the name, while
// ECUS and AUXT_ count only at its start: ECUSTO is kept as the system's, PRECUSTO is not unless
// the scripts create it.
bool tabelaDoSistema(const QString& nome, const QSet<QString>& esquema) {
    if (esquema.contains(nome)) return true;
    for (const char* parte : {"EVD", "EMR", "EFAB", "E53", "ECON"})
        if (nome.contains(QLatin1String(parte))) return true;
    return nome.startsWith(QLatin1String("ECUS")) || nome.startsWith(QLatin1String("AUXT_"));
}

bool geradorDoSistema(const QString& nome, const QSet<QString>& esquema) {
    if (esquema.contains(nome)) return true;
    for (const char* parte : {"SEQ_EVD", "SEQ_EMR", "SEQ_EFAB", "SEQ_ECUS", "SEQ_ECON"})
        if (nome.contains(QLatin1String(parte))) return true;
    return nome.startsWith(QLatin1String("SEQT_"));
}

QStringList nomesSistema(TvdConnection& conexao, const QString& sql) {
    QStringList nomes;
    // Firebird pads its system names with blanks; without trimming they would not match the names
    // taken from the scripts.
    QSqlQuery q = conexao.Executa(sql);
    while (q.next()) nomes << q.value(0).toString().trimmed();
    q.finish();
    return nomes;
}
}  // namespace

void TvdManutencaoFirebirdBanco::ApagaObjetosEstranhos(const QString& caminho, const std::function<void(const QString&)>& log) {
    auto registra = [&log](const QString& linha) {
        if (log) log(linha);
    };
    try {
        const QStringList lista = ObjetosDoEsquema();
        const QSet<QString> esquema(lista.begin(), lista.end());
        auto conexao = AbreConexaoManutencao(caminho);
        // Persistent tables only: views, external and temporary tables stay.
        const QStringList tabelas = nomesSistema(
            *conexao, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                     "AND COALESCE(RDB$RELATION_TYPE, 0) = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1"));
        QStringList vazias;
        for (const QString& tabela : tabelas) {
            // The upper-case form serves only the comparison. The SQL uses the name as stored,
            // because a quoted identifier is case-sensitive.
            if (tabela.isEmpty() || tabelaDoSistema(tabela.toUpper(), esquema)) continue;
            try {
                // One row is enough to keep the table, so no full count is needed. Only a table
                // that was read and found empty enters the list to drop; one whose read fails is
                // logged and kept.
                QSqlQuery q = conexao->Executa(QStringLiteral("SELECT FIRST 1 1 FROM ") + IdentificadorCitadoSQL(tabela));
                const bool temLinhas = q.next();
                q.finish();
                if (temLinhas) registra(QStringLiteral("Tabela desconhecida mantida por conter dados: ") + tabela);
                else vazias << tabela;
            } catch (const std::exception& e) {
                registra(QStringLiteral("Tabela desconhecida não lida: ") + tabela + QStringLiteral(" (") + MensagemDaExcecao(e) + ')');
            }
        }
        // A table read on this attachment stays in use by it until it closes: the drops use a fresh one.
        conexao->Close();
        conexao = AbreConexaoManutencao(caminho);
        for (const QString& tabela : vazias) {
            try {
                // Each drop has its own transaction and its own catch, so a table that is refused,
                // for example because another object depends on it, does not undo or stop the
                // others.
                ExecutaDDLTransacaoPropria(*conexao, QStringLiteral("DROP TABLE ") + IdentificadorCitadoSQL(tabela));
                registra(QStringLiteral("Tabela desconhecida apagada: ") + tabela);
            } catch (const std::exception& e) {
                registra(QStringLiteral("Tabela desconhecida não apagada: ") + tabela + QStringLiteral(" (") + MensagemDaExcecao(e) + ')');
            }
        }
        // Generators come after the tables because dropping a table removes its triggers too, and
        // with them their dependencies on a generator. No content is checked here: the name alone
        // decides.
        const QStringList geradores = nomesSistema(
            *conexao, QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
        for (const QString& gerador : geradores) {
            if (gerador.isEmpty() || geradorDoSistema(gerador.toUpper(), esquema)) continue;
            try {
                ExecutaDDLTransacaoPropria(*conexao, QStringLiteral("DROP SEQUENCE ") + IdentificadorCitadoSQL(gerador));
                registra(QStringLiteral("Gerador desconhecido apagado: ") + gerador);
            } catch (const std::exception& e) {
                registra(QStringLiteral("Gerador desconhecido não apagado: ") + gerador + QStringLiteral(" (") + MensagemDaExcecao(e) + ')');
            }
        }
        conexao->Close();
    } catch (const std::exception& e) {
        registra(QStringLiteral("Limpeza de objetos desconhecidos interrompida: ") + MensagemDaExcecao(e));
    }
}

void TvdManutencaoFirebirdBanco::SincronizaSequencias(const QString& caminho, const std::function<void(const QString&)>& log) {
    try {
        auto conexao = AbreConexaoManutencao(caminho);
        {
            TEscopoTransacao escopo(*conexao);
            TvdQuery q(conexao.get());
            // The statements themselves come from mrSQLFirebird; this method supplies the
            // connection, the transaction and the error handling. A failure is logged if a
            // callback was given, and the caller carries on.
            mrSQLFirebird.SincronizaSequencias(q);
            escopo.Commit();
        }
        conexao->Close();
    } catch (const std::exception& e) {
        if (log) log(QStringLiteral("Sincronização dos geradores interrompida: ") + MensagemDaExcecao(e));
    }
}
