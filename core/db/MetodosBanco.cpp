/*
 * Keeps which database the program uses and how it is reached, and offers the routine work around
 * it: opening, exclusive-use checks, copy names and sums over a query. CarregaConfiguracaoBanco
 * comes first: it reads a section of BD_CONFIG.ini, completes it, fills the shared state and sets
 * the session's database type, on which later functions switch. Opening goes through hooks
 * installed with DefineGanchosConexao; until they are set, the connecting functions just return
 * false. Connection errors are logged and turned into a false result instead of reaching the
 * caller.
 */
#include "core/db/MetodosBanco.h"

#include "core/util/Pastas.h"
#include "core/util/Sistemas.h"
#include "core/db/Conexao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/LogFile.h"
#include "core/util/IniFile.h"
#include "core/util/Plataforma.h"
#include "core/util/Produto.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
const QString CRLF = QStringLiteral("\r\n");

// One set of values for the whole program, without a lock. The database type is not here but in
// the session.
struct Estado {
    QString nomeArquivo;
    QString caminhoBanco;
    bool criaTabTempFora = false;
    bool emDemonstracao = false;
};
// Built at the first call, so it is ready even for code that runs during static initialisation.
Estado& estado() {
    static Estado e;
    return e;
}

bool ehCaminhoDeRede(const QString& caminho) {
    return caminho.startsWith(QLatin1String("\\\\")) || caminho.startsWith(QLatin1String("//"));
}

// The server named in a database path ("host[/port]:path"); empty for a path on this
// computer (the embedded engine opens it) and for a network path.
QString hostDoCaminho(const QString& caminho) {
    if (ehCaminhoDeRede(caminho)) return {};
    return TvdConnection::DecompoeCaminho(caminho).host;
}

// The path as the server sees it.
QString caminhoNoServidor(const QString& caminho) {
    if (ehCaminhoDeRede(caminho)) {
        // \\host\share\rest: the share is a folder of the server's drive C.
        const QChar sep = caminho[0];
        // The search starts after the two leading separators. In "\\srv\dados\x.fdb" it stops at
        // position 5, and the rest, "dados\x.fdb", becomes "C:\dados\x.fdb".
        const qsizetype fimHost = caminho.indexOf(sep, 2);
        // A host with no share after it names no folder, so the path is returned as it came.
        if (fimHost < 0) return caminho;
        return QStringLiteral("C:") + sep + caminho.mid(fimHost + 1);
    }
    const TLocalBancoFirebird local = TvdConnection::DecompoeCaminho(caminho);
    return local.host.isEmpty() ? caminho : local.arquivo;
}

// The separator follows the path's own style: "C:\dados" gets a backslash, "/var/dados" a slash.
// An empty folder stays empty, otherwise a bare file name joined to it would turn into a path from
// the root.
QString comSeparadorFinal(const QString& pasta) {
    if (pasta.isEmpty() || pasta.endsWith('/') || pasta.endsWith('\\')) return pasta;
    return pasta + (pasta.contains('\\') && !pasta.contains('/') ? QChar('\\') : QChar('/'));
}

// The file-name part of a path written with either separator.
QString nomeDoArquivo(const QString& caminho) {
    // With no separator both searches give -1, and mid(0) returns the whole text.
    const qsizetype barra = qMax(caminho.lastIndexOf('/'), caminho.lastIndexOf('\\'));
    return caminho.mid(barra + 1);
}

// Inserts `marca` before the extension of the file name (never at a dot of a folder name).
QString comMarcaAntesDaExtensao(const QString& caminho, const QString& marca) {
    // The mark goes before the first dot of the name: "/a.b/base.fdb" with "_copia" gives
    // "/a.b/base_copia.fdb", and "x.old.fdb" gives "x_copia.old.fdb". A name without a dot gets it
    // at the end.
    const qsizetype inicioNome = qMax(caminho.lastIndexOf('/'), caminho.lastIndexOf('\\')) + 1;
    const qsizetype ponto = caminho.indexOf('.', inicioNome);
    if (ponto < 0) return caminho + marca;
    return caminho.left(ponto) + marca + caminho.mid(ponto);
}

void registraErroConexao(const QString& caminho, const QString& mensagem, const TvdConnection& conexao) {
    GravaLogConexao(caminho, QStringLiteral("!!! Erro ao conectar") + CRLF + mensagem + CRLF + conexao.ConnectionString());
}

TGanchosConexao& ganchos() {
    static TGanchosConexao g;
    return g;
}

// The hook is tested before it is called, since it may not have been installed yet.
bool ganchosDeConexaoDefinidos() { return ganchos().definidos && ganchos().definidos(); }
}  // namespace

// The whole set is replaced: a hook left empty in `g` is lost even if an earlier set had it.
void DefineGanchosConexao(TGanchosConexao g) { ganchos() = std::move(g); }

IConexaoPtr ConexaoConfigurada() { return ganchos().conexaoConfigurada ? ganchos().conexaoConfigurada() : nullptr; }

bool BDConfigExistiaAoIniciar() { return ganchos().bdConfigExistia && ganchos().bdConfigExistia(); }

QString CaminhoBDConfig() { return Pastas::ArquivoDados(QStringLiteral("BD_CONFIG.ini")); }

QString GetCaminhoBanco() { return estado().caminhoBanco; }
// Changes the full path alone; the file name that MontaStringConexao searches for stays as loaded.
void SetCaminhoBanco(const QString& caminho) { estado().caminhoBanco = caminho; }
QString GetNomeArquivoBanco() { return estado().nomeArquivo; }
bool CriaTabelasTemporariasFora() { return estado().criaTabTempFora; }

// Writes the defaults into the section and mirrors them in the shared state, so this run already
// works with what the next one will read.
TvdDBType ConfiguraBancoPadraoSistema(TIniFile& bdConfig, const QString& secao) {
    // Every edition of this suite starts on Firebird with its database in the data folder.
    const ISistemaPtr sistema = [&]() -> ISistemaPtr {
        // The section decides the edition, in any letter case; when neither code owns it, the
        // running edition gives the database name.
        for (int codigo : {10, 12})
            if (const ISistemaPtr s = TFabricaSistema::GetSistema(codigo); s && s->GetSecaoConexao().compare(secao, Qt::CaseInsensitive) == 0)
                return s;
        return TFabricaSistema::GetSistemaExecutavel();
    }();
    const QString nome = sistema->GetNomeBanco() + QStringLiteral(".fdb");
    const QString pasta = Pastas::Dados();
    bdConfig.WriteString(secao, QStringLiteral("BD"), QStringLiteral("FIREBIRD"));
    bdConfig.WriteString(secao, QStringLiteral("NomeArquivo"), nome);
    bdConfig.WriteString(secao, QStringLiteral("CaminhoArquivo"), pasta);
    bdConfig.WriteString(secao, QStringLiteral("CriaTabTempFora"), QStringLiteral("S"));
    Estado& e = estado();
    e.nomeArquivo = nome;
    // Joined as they are: this relies on the data folder already ending in a separator.
    e.caminhoBanco = pasta + nome;
    e.criaTabTempFora = true;
    return TvdDBType::vddbtypeFirebird;
}

// Reads the section, adds the keys it lacks and rewrites a path that names a server. The state is
// cleared first, so nothing of a previously loaded section is left behind. A section with no
// values gets the defaults instead.
TvdDBType CarregaConfiguracaoBanco(TIniFile& bdConfig, const QString& secao) {
    Estado& e = estado();
    e.nomeArquivo.clear();
    e.caminhoBanco.clear();
    if (bdConfig.ReadSectionValues(secao).isEmpty()) return ConfiguraBancoPadraoSistema(bdConfig, secao);

    const QString bd = bdConfig.ReadString(secao, QStringLiteral("BD")).trimmed().toUpper();
    const QString nomeArquivo = bdConfig.ReadString(secao, QStringLiteral("NomeArquivo"));
    QString caminhoArquivo = bdConfig.ReadString(secao, QStringLiteral("CaminhoArquivo"));
    const bool criaTabTempFora = bdConfig.ReadString(secao, QStringLiteral("CriaTabTempFora")) == QLatin1String("S");
    const bool ehAccess = bd == QLatin1String("ACCESS");

    // Written only when absent, so a value already chosen is kept. "S" needs both an Access
    // database and one of the three old Windows systems tested here.
    if (!bdConfig.ValueExists(secao, QStringLiteral("CriaPainelPorFora"))) {
        const TvdSistemaOperacional& so = SistemaOperacional();
        const bool antigo = so.EhXP() || so.EhVista() || so.EhServidor2003();
        bdConfig.WriteString(secao, QStringLiteral("CriaPainelPorFora"), ehAccess && antigo ? QStringLiteral("S") : QStringLiteral("N"));
    }

    TvdDBType tipo = TvdDBType::vddbtypeFirebird;
    if (ehAccess) {
        tipo = TvdDBType::vddbtypeMSAccess;
    } else {
        // An empty Host is written for a database on this computer: the embedded engine opens it.
        if (!bdConfig.ValueExists(secao, QStringLiteral("Host")))
            bdConfig.WriteString(secao, QStringLiteral("Host"), hostDoCaminho(caminhoArquivo));
        const QString noServidor = caminhoNoServidor(caminhoArquivo);
        // A path already in the server's form is not written again, so later loads leave the key
        // alone.
        if (noServidor.compare(caminhoArquivo, Qt::CaseInsensitive) != 0) {
            bdConfig.WriteString(secao, QStringLiteral("CaminhoArquivo"), noServidor);
            caminhoArquivo = noServidor;
        }
    }
    e.criaTabTempFora = criaTabTempFora;
    e.nomeArquivo = nomeArquivo;
    // The folder may come from the file without its final separator; the file name is kept apart
    // in nomeArquivo as well.
    e.caminhoBanco = comSeparadorFinal(caminhoArquivo) + nomeArquivo;
    return tipo;
}

void CarregaConfiguracaoBanco(const QString& secao) {
    TIniFile ini(CaminhoBDConfig());
    // Until this runs, the functions that switch on the session's type work with whatever type it
    // held before.
    Sessao().tipoBanco = CarregaConfiguracaoBanco(ini, secao);
}

// The text to connect to `arquivo`: built whole for Access, and for Firebird taken from the hook's
// model with the file name exchanged. Other types give empty text.
QString MontaStringConexao(const QString& arquivo) {
    switch (Sessao().tipoBanco) {
    case TvdDBType::vddbtypeMSAccess: {
        // The Access password stays with the Access description (and is masked in every log).
        TConexaoAccess access(nullptr, TFabricaSistema::GetSistemaExecutavel());
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;User Id=Admin;Jet OLEDB:Database Password=\"%2\"")
            .arg(arquivo, access.RetornaSenha());
    }
    case TvdDBType::vddbtypeFirebird: {
        QString r = ganchos().stringConexaoModelo ? ganchos().stringConexaoModelo() : QString();
        const QString antigo = estado().nomeArquivo;
        if (antigo.isEmpty()) return r;
        // Only the file name is replaced, at its first occurrence in any letter case. With
        // "base.fdb" loaded and "/tmp/base_COPIA.fdb" asked for, "base.fdb" becomes
        // "base_COPIA.fdb" while the model's folder remains. A model without the name is returned
        // unchanged.
        const qsizetype pos = r.indexOf(antigo, 0, Qt::CaseInsensitive);
        if (pos >= 0) r.replace(pos, antigo.size(), nomeDoArquivo(arquivo));
        return r;
    }
    default: return {};
    }
}

// Closes and opens again with the settings the connection already carries; unlike ConectaBanco it
// does not configure it anew.
bool ReconectaBanco(TvdConnection& conexao) {
    if (!ganchosDeConexaoDefinidos()) return false;
    try {
        conexao.Close();
        ganchos().abrir(conexao);
        return conexao.Connected();
    } catch (const std::exception& ex) {
        registraErroConexao(GetCaminhoBanco(), MensagemDaExcecao(ex), conexao);
        return false;
    }
}

// Configures the connection through the hooks and opens it. `caminhoBanco` is not handed to them:
// here it serves to recognise the demonstration database and to label the log.
bool ConectaBanco(TvdConnection& conexao, const QString& caminhoBanco) {
    if (!ganchosDeConexaoDefinidos()) return false;
    try {
        if (conexao.Connected()) conexao.Close();
        // Both are needed: the demonstration mode switched on and a path that contains the word in
        // any letter case.
        if (EmDemonstracao() && caminhoBanco.toUpper().contains(QLatin1String("DEMONSTRACAO")))
            ganchos().configurarDemo(conexao);
        else
            ganchos().configurar(conexao);
        ganchos().abrir(conexao);
        return conexao.Connected();
    } catch (const std::exception& ex) {
        registraErroConexao(caminhoBanco, MensagemDaExcecao(ex), conexao);
        return false;
    }
}

void FechaConexao(TvdConnection& conexao) { conexao.Close(); }

// Cancels this connection's running statements, then its attachment. The order matters, because
// once the attachment is ended nothing more can be run on it.
void DerrubaConexoes(TvdConnection& conexao, TvdDBType tipo) {
    if (tipo != TvdDBType::vddbtypeFirebird || !conexao.Connected()) return;
    // Only this connection's own attachment: routine work must never end another user's session.
    try {
        conexao.ExecutaComando(QStringLiteral(
            "DELETE FROM MON$STATEMENTS WHERE MON$SQL_TEXT IS NOT NULL AND MON$STATE = 1 AND MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    } catch (const std::exception&) {
    }
    // A separate try, so a failure to cancel statements does not stop this step. Its own error is
    // swallowed too, as the command acts on the very connection that runs it.
    try {
        conexao.ExecutaComando(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    } catch (const std::exception&) {
    }
}

void DefineEmDemonstracao(bool ligado) { estado().emDemonstracao = ligado; }
bool EmDemonstracao() { return estado().emDemonstracao; }

bool EhFirebird() { return Sessao().tipoBanco == TvdDBType::vddbtypeFirebird; }

// The number of other attachments, or -1 when it cannot be known. Callers should compare with 0
// and not test for "none above zero", or a failed count would pass as being alone.
int ContaOutrasConexoes(TvdConnection& conexao) {
    try {
        // Every user's attachments count, not only SYSDBA's; the engine's own workers do not.
        QSqlQuery q = conexao.Executa(QStringLiteral(
            "SELECT COUNT(*) AS QTDE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
        if (!q.next()) return -1;
        return q.value(0).toInt();
    } catch (const std::exception&) {
        return -1;
    }
}

// Tells whether nobody else has the database open. For both Access and Firebird the connection is
// left closed, whatever the answer, so the caller must open it again; a blank path returns false
// before anything is closed.
bool BancoEmUsoExclusivo(const QString& arquivo, TvdConnection& conexao) {
    if (arquivo.trimmed().isEmpty()) return false;
    switch (Sessao().tipoBanco) {
    case TvdDBType::vddbtypeMSAccess: {
        FechaConexao(conexao);
        // The lock file beside it: "bdmr.mdb" is locked through "bdmr.LDB".
        const qsizetype inicioNome = qMax(arquivo.lastIndexOf('/'), arquivo.lastIndexOf('\\')) + 1;
        const qsizetype ponto = arquivo.indexOf('.', inicioNome);
        const QString ldb = (ponto < 0 ? arquivo : arquivo.left(ponto)) + QStringLiteral(".LDB");
        // Windows refuses to delete a lock file that another program holds open, so one that still
        // exists afterwards means the database is in use. A leftover file is removed and does not
        // count.
        QFile::remove(ldb);
        return !QFileInfo::exists(ldb);
    }
    case TvdDBType::vddbtypeFirebird: {
        FechaConexao(conexao);
        bool exclusivo = false;
        if (ConectaBanco(conexao, arquivo)) {
            // The count leaves out this connection itself, so 0 means alone; the -1 of a failed
            // count gives false.
            exclusivo = ContaOutrasConexoes(conexao) == 0;
        } else {
            // Not reachable: alone only when there is no database file at all (on a server we cannot tell).
            const TLocalBancoFirebird local = TvdConnection::DecompoeCaminho(arquivo);
            // With a host the answer is false, and so it is for a local file that exists but could
            // not be opened.
            exclusivo = local.host.isEmpty() && !QFileInfo::exists(local.arquivo);
        }
        FechaConexao(conexao);
        return exclusivo;
    }
    default: return false;
    }
}

QString RetornaExtensaoBackup() {
    switch (Sessao().tipoBanco) {
    case TvdDBType::vddbtypeMSAccess: return QStringLiteral(".cpa");
    case TvdDBType::vddbtypeFirebird: return QStringLiteral(".fbk");
    default: return {};
    }
}

QString RetornaExtensaoBanco() {
    switch (Sessao().tipoBanco) {
    case TvdDBType::vddbtypeMSAccess: return QStringLiteral(".mdb");
    case TvdDBType::vddbtypeFirebird: return QStringLiteral(".fdb");
    default: return {};
    }
}

// A session code that is empty or not a number gives 0.
int RetornaCodigoSistema() { return Sessao().cdSistema.toInt(); }

QString RetornaSecaoConexao() { return RetornaSecaoConexaoSistemaAtual(); }

bool EhServidorLocal(const QString& texto) {
    const QString t = texto.trimmed();
    // No host and a Linux path both mean this computer (the embedded engine).
    return t.isEmpty() || t.startsWith('/') || t.startsWith(QLatin1String("localhost"), Qt::CaseInsensitive) ||
           t.startsWith(QLatin1String("127.0.0.1")) || t.startsWith(QLatin1String("C:\\"), Qt::CaseInsensitive);
}

bool BancoLocal() {
    const QString secao = RetornaSecaoConexao();
    TIniFile ini(CaminhoBDConfig());
    // Nothing configured yet counts as local, the same place where the default configuration puts
    // the database.
    if (secao.isEmpty() || ini.ReadSectionValues(secao).isEmpty()) return true;
    switch (Sessao().tipoBanco) {
    // Access is a file opened by path, so its folder decides; for Firebird the Host key does, and
    // an empty one means local.
    case TvdDBType::vddbtypeMSAccess: return EhServidorLocal(ini.ReadString(secao, QStringLiteral("CaminhoArquivo")));
    case TvdDBType::vddbtypeFirebird: return EhServidorLocal(ini.ReadString(secao, QStringLiteral("Host")));
    default: return true;
    }
}

// Fills three names: the database as its server sees it, the same file as this computer reaches
// it, and the copy beside it, also as reached from here. For a local database the first two are
// usually equal.
void RetornaNomesCopiaBanco(QString& caminhoBanco, QString& arquivoAqui, QString& caminhoCopia) {
    caminhoBanco = GetCaminhoBanco();
    switch (Sessao().tipoBanco) {
    case TvdDBType::vddbtypeMSAccess: {
        arquivoAqui = caminhoBanco;
        // A bare file name is taken to be in the data folder.
        if (!arquivoAqui.contains('/') && !arquivoAqui.contains('\\')) arquivoAqui = Pastas::Dados() + arquivoAqui;
        caminhoCopia = comMarcaAntesDaExtensao(arquivoAqui, QStringLiteral("_copia"));
        break;
    }
    case TvdDBType::vddbtypeFirebird: {
        // Taken before the next step, which strips the host from the path.
        const QString host = hostDoCaminho(caminhoBanco);
        caminhoBanco = caminhoNoServidor(caminhoBanco);
        arquivoAqui = caminhoBanco;
        caminhoCopia = comMarcaAntesDaExtensao(caminhoBanco, QStringLiteral("_COPIA"));
        // For this computer the paths stay as they are; only another host needs its name put in
        // front.
        if (!host.isEmpty() && host.toUpper() != QLatin1String("LOCALHOST") && host != QLatin1String("127.0.0.1")) {
            // Reached through the server's share: "C:\dados\x.fdb" on "srv" is \\srv\dados\x.fdb.
            const bool unidade = caminhoBanco.size() > 2 && caminhoBanco[1] == ':';
            // The drive "C:" is cut off since a share path has none. A server path without a drive
            // keeps its slashes: "/dados/x.fdb" on "srv" becomes "//srv/dados/x.fdb", and its copy
            // "//srv/dados/x_COPIA.fdb".
            const QString resto = unidade ? caminhoBanco.mid(2) : caminhoBanco;
            const QString prefixo = unidade ? QStringLiteral("\\\\") : QStringLiteral("//");
            arquivoAqui = prefixo + host + resto;
            caminhoCopia = prefixo + host + (unidade ? caminhoCopia.mid(2) : caminhoCopia);
        }
        break;
    }
    default:
        // `caminhoBanco` keeps the configured path even for a type with no copy.
        arquivoAqui.clear();
        caminhoCopia.clear();
    }
}

// The sum of one field or, with a second field, the sum of the first divided by the sum of the
// second: 100 and 50 over 4 and 2 give 150 / 6 = 25, not an average of each row's quotient. Opens
// the query if needed; an exception gives 0.
double SomaCampos(TvdQuery& query, const QString& campo, const QString& segundoCampo) {
    try {
        if (!query.Active()) query.Open();
        const int a = query.IndiceCampo(campo);
        const int b = segundoCampo.isEmpty() ? -1 : query.IndiceCampo(segundoCampo);
        double soma = 0, soma2 = 0;
        for (int i = 0; i < query.RecordCount(); ++i) {
            // A negative index means the field is not summed, so its total stays 0.
            if (a >= 0) soma += query.Valor(i, a).toDouble();
            if (b >= 0) soma2 += query.Valor(i, b).toDouble();
        }
        // Puts the query back on its first row for the caller.
        query.First();
        if (segundoCampo.isEmpty()) return soma;
        // A divisor total of zero or below gives 0 instead of a division.
        return soma2 > 0 ? soma / soma2 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// The same sums over a plain QSqlQuery, which is run first if it is not active; a failed run gives
// 0.
double SomaCampos(QSqlQuery& query, const QString& campo, const QString& segundoCampo) {
    try {
        if (!query.isActive() && !query.exec()) return 0;
        double soma = 0, soma2 = 0;
        // A forward-only query cannot go back: the sum starts at its next row, so rows already
        // read are left out, and the query ends up consumed. Others are summed from the first row.
        // Either call already stands on a row, hence the do/while.
        if (query.isForwardOnly() ? query.next() : query.first()) {
            do {
                soma += query.value(campo).toDouble();
                if (!segundoCampo.isEmpty()) soma2 += query.value(segundoCampo).toDouble();
            } while (query.next());
        }
        // Back to the first row where the query allows it.
        if (!query.isForwardOnly()) query.first();
        if (segundoCampo.isEmpty()) return soma;
        return soma2 > 0 ? soma / soma2 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}
