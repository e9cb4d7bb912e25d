/*
 * Turns the settings section into a database path, a connection string and credentials, and opens
 * a connection with them. The factory picks a description for the database kind; the description
 * reads its keys through LeValor from a cached copy of the section, which a write refills. The
 * controller works in two separate steps: Configura puts the string and credentials on the
 * connection, and Conecta opens it as it then stands without setting them itself. A failure leaves
 * AbreConexao as EvdErro, and Conecta masks it, logs it and rethrows it.
 */
#include "core/db/Conexao.h"

#include "core/util/Pastas.h"
#include "core/db/vdConnection.h"
#include "core/db/vdFirebird.h"
#include "core/text/LogFile.h"
#include "core/util/IniFile.h"

#include <QFileInfo>
#include <QRegularExpression>

// The position is the contract: Access at 1 and Firebird at 3 are the numbers the descriptions
// return from RetornaTipoBanco. The two functions below stop at index 8, the last entry, so a new
// name goes at the end and both limits rise with it.
static const char* const kNomesTipoBanco[] = {"Paradox", "Access", "Interbase", "Firebird", "Oracle",
                                                "Sybase", "SQLServer", "PostgreSQL", "MySQL"};

QString RetornaNomeTipoBanco(int indice) {
    if (indice < 0 || indice > 8) return {};
    return QString::fromLatin1(kNomesTipoBanco[indice]);
}

// The whole name must match apart from case: "firebird" gives 3, while "Firebird 3" gives -1.
int RetornaTipoBanco(const QString& nome) {
    for (int i = 0; i <= 8; ++i)
        if (nome.compare(QLatin1String(kNomesTipoBanco[i]), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// ---- TConexao

TConexao::TConexao(TIniFile* bdConfig, ISistemaPtr sistema) : m_ini(bdConfig), m_sistema(std::move(sistema)) {
    CarregaSecao();
}

void TConexao::CarregaSecao() {
    // Cleared before the null check, so without a settings file each key counts as missing and
    // LeValor falls back to its defaults.
    m_cache.clear();
    if (!m_ini) return;
    for (const QString& linha : m_ini->ReadSectionValues(m_sistema->GetSecaoConexao())) {
        const int eq = linha.indexOf('=');
        // The split is at the first '=', so "Opcao=a=b" is stored as OPCAO with the value "a=b".
        // Keys that differ only in case share one entry, and the later line wins.
        m_cache.insert(linha.left(eq).toUpper(), linha.mid(eq + 1));
    }
}

// An absent key and an empty one both come back empty here; LeValor tells them apart with
// contains().
QString TConexao::valorCache(const QString& chave) const { return m_cache.value(chave.toUpper()); }

// Three cases. A missing key takes the default and is written even when the default is empty. A
// key that is present but empty takes the default and is written only when that default has text,
// so an empty Host is not rewritten on each read. A key with text is returned untouched and the
// default is not computed.
QString TConexao::LeValor(const QString& chave, const std::function<QString()>& padrao) {
    QString valor = valorCache(chave);
    if (valor.isEmpty() && !m_cache.contains(chave.toUpper())) {
        valor = padrao ? padrao() : QString();
        GravaValor(chave, valor);
    } else if (valor.isEmpty() && padrao) {
        valor = padrao();
        if (!valor.isEmpty()) GravaValor(chave, valor);
    }
    return valor;
}

void TConexao::GravaValor(const QString& chave, const QString& valor) {
    if (!m_ini) return;
    m_ini->WriteString(m_sistema->GetSecaoConexao(), chave, valor);
    // The reload keeps the cache in step with the section; without it LeValor would still see the
    // key as missing and write it again on the next read.
    CarregaSecao();
}

QString TConexao::RetornaCaminhoArquivo() {
    return LeValor(QStringLiteral("CaminhoArquivo"), [] { return Pastas::Dados(); });
}

QString TConexao::RetornaHost() {
    // No host means the embedded engine; an empty value is written back so the key is there to fill in.
    return LeValor(QStringLiteral("Host"), [] { return QString(); });
}

QString TConexao::RetornaSenha() {
    // Read from the cache and not through LeValor, so the fallback is never written into the
    // section.
    const QString s = valorCache(QStringLiteral("SenhaBanco"));
    const QString senha = s.isEmpty() ? QStringLiteral("quillsafe") : s;
    RegistraSegredo(senha);
    return senha;
}

// ---- Firebird

static QString comExtensaoFdb(const QString& nome) {
    const QString ext = QFileInfo(nome).suffix();
    // A name without a suffix passes unchanged: "granja" stays "granja" and gains no ".fdb".
    if (ext.isEmpty()) return nome;
    QString r = nome;
    r.replace(QRegularExpression(QRegularExpression::escape(ext), QRegularExpression::CaseInsensitiveOption),
              QStringLiteral("fdb"));
    return r;
}

QString TConexaoFirebird::RetornaNomeArquivo() {
    const ISistemaPtr s = m_sistema;
    return LeValor(QStringLiteral("NomeArquivo"), [s] { return s->GetNomeBanco() + QStringLiteral(".fdb"); });
}

QString TConexaoFirebird::RetornaPorta() {
    return LeValor(QStringLiteral("Porta"), [] { return TvdFirebird::GetPorta(QString()); });
}

QString TConexaoFirebird::RetornaBiblioteca() {
    return LeValor(QStringLiteral("Biblioteca"), [] { return TvdFirebird::GetCaminhoFbClient(); });
}

QString TConexaoFirebird::RetornaCaminhoBanco() {
    QString pasta = RetornaCaminhoArquivo();
    const QString arquivo = comExtensaoFdb(RetornaNomeArquivo());
    const QString host = RetornaHost();
    // Read even when there is no host, so that a missing Porta key is written to the section with
    // its default.
    const QString porta = RetornaPorta();
    if (!pasta.isEmpty() && !pasta.endsWith('/') && !pasta.endsWith('\\')) pasta += '/';
    // With folder "/dados", file "granja.fdb" and port 3050, a blank host gives
    // "/dados/granja.fdb" and the host "srv" gives "srv/3050:/dados/granja.fdb". A host of spaces
    // alone counts as blank.
    if (host.trimmed().isEmpty()) return pasta + arquivo;
    return host + '/' + porta + ':' + pasta + arquivo;
}

QString TConexaoFirebird::RetornaCaminhoBancoDemo() {
    QString pasta = RetornaCaminhoArquivo();
    if (!pasta.isEmpty() && !pasta.endsWith('/') && !pasta.endsWith('\\')) pasta += '/';
    return pasta + m_sistema->GetNomeBancoDemonstracao() + QStringLiteral(".fdb");
}

// Building the text can also write to the section: RetornaBiblioteca stores the default client
// library there when the key is missing or empty.
QString TConexaoFirebird::RetornaStringConexao(const QString& caminhoBanco) {
    // The password is handed to the connection apart, never written into this text.
    return QStringLiteral("Driver=Firebird/InterBase(r) driver;Uid=%1;Character Set=\"WIN1252\";DbName=%2;Client=%3;ServerType=1")
        .arg(RetornaUsuario(), caminhoBanco, RetornaBiblioteca());
}

bool TConexaoFirebird::BancoLocal() {
    const QString host = RetornaHost().trimmed();
    // These are prefix matches, so a host with something after the name, such as "localhost/3051",
    // still counts as local.
    return host.isEmpty() || host.startsWith(QLatin1String("localhost"), Qt::CaseInsensitive) ||
           host.startsWith(QLatin1String("127.0.0.1"));
}

// Leaves out both Client and ServerType, so Biblioteca is neither read nor written on this path.
QString TConexaoFirebirdCracker::RetornaStringConexao(const QString& caminhoBanco) {
    return QStringLiteral("Driver=Firebird/InterBase(r) driver;Uid=%1;Character Set=\"WIN1252\";DbName=%2")
        .arg(RetornaUsuario(), caminhoBanco);
}

// ---- Access

QString TConexaoAccess::RetornaNomeArquivo() {
    const ISistemaPtr s = m_sistema;
    return LeValor(QStringLiteral("NomeArquivo"), [s] { return s->GetNomeBanco() + QStringLiteral(".mdb"); });
}

QString TConexaoAccess::RetornaCaminhoBanco() { return RetornaCaminhoArquivo() + RetornaNomeArquivo(); }

QString TConexaoAccess::RetornaCaminhoBancoDemo() {
    return RetornaCaminhoArquivo() + m_sistema->GetNomeBancoDemonstracao() + QStringLiteral(".mdb");
}

QString TConexaoAccess::RetornaSenha() {
    RegistraSegredo(QStringLiteral("57130846"));
    return QStringLiteral("57130846");
}

QString TConexaoAccess::RetornaStringConexao(const QString& caminhoBanco) {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;User Id=%2").arg(caminhoBanco, RetornaUsuario());
}

bool TConexaoAccess::BancoLocal() { return RetornaCaminhoArquivo().startsWith(QLatin1String("/")); }

// ---- Factory

IConexaoPtr TFabricaConexao::CriaConexao(TvdDBType tipo, TIniFile* bdConfig, ISistemaPtr sistema) {
    switch (tipo) {
    case TvdDBType::vddbtypeMSAccess: return std::make_shared<TConexaoAccess>(bdConfig, sistema);
    case TvdDBType::vddbtypeFirebird: {
        // Read straight from the file because no description, and so no cache, exists yet. Unlike
        // the keys read through LeValor, a missing ModoPadrao is not written back. Only an exact
        // capital "S" selects the variant without a client library.
        const QString modo = bdConfig ? bdConfig->ReadString(sistema->GetSecaoConexao(), QStringLiteral("ModoPadrao"), QStringLiteral("N"))
                                      : QStringLiteral("N");
        if (modo == QLatin1String("S")) return std::make_shared<TConexaoFirebirdCracker>(bdConfig, sistema);
        return std::make_shared<TConexaoFirebird>(bdConfig, sistema);
    }
    // The other kinds have a name in the table but no description, so callers must expect a null
    // pointer; Configura then does nothing.
    default: return nullptr;
    }
}

// ---- Controller

void TConexaoController::Configura(TvdConnection* conexao) {
    if (!conexao || !m_conexao) return;
    DefineStringConexao(*conexao);
}

void TConexaoController::DefineStringConexao(TvdConnection& conexao) {
    // The path goes through RetornaStringConexao, so each kind shapes its own text. The
    // demonstration controller overrides this method only to pass the demonstration path, and
    // Configura reaches it through the virtual call.
    conexao.SetConnectionString(m_conexao->RetornaStringConexao(m_conexao->RetornaCaminhoBanco()));
    conexao.SetCredenciais(m_conexao->RetornaUsuario(), m_conexao->RetornaSenha());
}

void TConexaoControllerDemo::DefineStringConexao(TvdConnection& conexao) {
    conexao.SetConnectionString(m_conexao->RetornaStringConexao(m_conexao->RetornaCaminhoBancoDemo()));
    conexao.SetCredenciais(m_conexao->RetornaUsuario(), m_conexao->RetornaSenha());
}

void TConexaoController::AbreConexao(TvdConnection& conexao) {
    // Kind 1 is Access; it is refused here, before Open is tried, so the user gets this message
    // and not a driver error.
    if (m_conexao && m_conexao->RetornaTipoBanco() == 1)
        throw EvdErro(QStringLiteral("Bancos de dados Access não podem ser abertos neste sistema."));
    // Each attempt must start from the same text, so it is kept here and put back if a failed Open
    // has changed it.
    const QString guardada = conexao.ConnectionString();
    int tentativas = 0;
    // With the default maximum of 2 and a host set, the first failure is swallowed and the loop
    // tries again at once, without a pause; the second failure is thrown. A connection that is
    // already open skips the loop.
    while (!conexao.Connected() && tentativas < MaximoTentativas) {
        ++tentativas;
        if (conexao.ConnectionString() != guardada) conexao.SetConnectionString(guardada);
        try {
            conexao.Open();
        } catch (const EvdErro& e) {
            // A file format the engine does not support will not change between attempts, so this
            // ends the loop at the first failure, even with a server.
            if (e.Mensagem().contains(QLatin1String("unsupported on-disk structure for file"), Qt::CaseInsensitive))
                throw EvdErro(QStringLiteral("O banco está em uma versão diferente do serviço configurado"));
            // A missing file does not appear between attempts; only a server may come up.
            if (tentativas >= MaximoTentativas || m_conexao->RetornaHost().trimmed().isEmpty()) throw EvdErro(e.Mensagem());
        }
    }
}

void TConexaoController::Conecta(TvdConnection* conexao) {
    if (!conexao) return;
    try {
        AbreConexao(*conexao);
    } catch (const EvdErro& e) {
        // The engine's message is masked before it enters the text, because the same text goes
        // both to the log and to the caller. The three values are filled in by one arg() call, so
        // a '%' inside a path or message is not taken for a marker.
        const QString texto = QStringLiteral("A conexão com o banco \"%1\" em \"%2\" falhou. Erro: %3.")
                                  .arg(m_conexao->RetornaNomeArquivo(), m_conexao->RetornaCaminhoBanco(), MascaraSenha(e.Mensagem()));
        GravaLogConexao(m_conexao->RetornaCaminhoBanco(), texto);
        throw EErroConexao(texto);
    }
}

QString TConexaoController::MascaraSenha(const QString& texto) const {
    // The leading :: is needed: without it the name would resolve to this member and not to the
    // free function.
    return ::MascaraSenha(texto, m_conexao->RetornaUsuario(), m_conexao->RetornaSenha());
}
