/*
 * Fetches an archive of the suite over HTTPS, proves it against the size and digest the site
 * publishes, and puts it in place of the installed tree. ExecutaBrisbel picks the route: mode 1
 * only downloads and leaves the digest in Sistema.ini, mode 2 installs later with that digest, and
 * another mode returns -1 so that a window can drive the same functions. BaixaAtualizacao and
 * InstalaAtualizacao share no memory; the file in the temporary folder and its digest link them,
 * so the digest must travel from the first to the second. The install unpacks beside the prefix
 * and swaps folders by renaming, which leaves an old tree to go back to.
 */
#include "programs/brisbel/AtualizadorBrisbel.h"

#include "core/app/InstanciaUnica.h"
#include "core/text/Cifra.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/util/Arquivos.h"
#include "core/util/SistemaIni.h"
#include "core/util/Sistemas.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef MIREL_PASTA_BIBLIOTECAS
// Must be a single folder name: it is compared with the first part of each archive entry and with
// the names directly under the prefix, so a value holding a slash would match nothing.
#define MIREL_PASTA_BIBLIOTECAS "lib"
#endif

namespace {

const QString kSecao = QStringLiteral("Atualizador");

// Reads a positive whole number from the section; zero, a negative number, text or an empty value
// gives padrao. " 45 " gives 45, while "0" and "45s" give padrao.
int inteiro(const char* chave, int padrao) {
    bool ok = false;
    const int v = LeIniSistema(kSecao, QLatin1String(chave)).trimmed().toInt(&ok);
    return ok && v > 0 ? v : padrao;
}

// Owns one curl handle for one GET, so every return path of obtem frees it. The handle is null
// when curl_easy_init fails, which obtem tests before using it.
struct TCurl {
    CURL* curl = curl_easy_init();
    ~TCurl() {
        if (curl) curl_easy_cleanup(curl);
    }
};

// What both curl callbacks receive as their void pointer during one GET. One of arquivo and
// memoria must be set, because recebe writes to the file whenever memoria is null.
struct TRecepcao {
    QFile* arquivo = nullptr;        // the download's file, or
    QByteArray* memoria = nullptr;   // the digest list in memory (small)
    // Fed block by block as the file arrives, so the digest is ready at the end without reading
    // the file again. The memory route does not feed it.
    QCryptographicHash hash{QCryptographicHash::Sha256};
    qint64 recebidos = 0;
    bool falhaEscrita = false;
    // Points at the caller's function, which must outlive the transfer. It stays null for the
    // digest list, so that short GET reports no progress.
    const TProgressoDownload* progresso = nullptr;
};

// Curl's write callback. Curl passes 1 as the element size, so n is already the byte count.
// Returning anything other than n makes curl end the transfer with an error, which is how both
// refusals below stop it.
size_t recebe(char* dados, size_t, size_t n, void* p) {
    auto* r = static_cast<TRecepcao*>(p);
    if (r->memoria) {
        // The sum is tested before appending, so the list never grows past 65536 bytes: with 60000
        // held, a block of 6000 is refused whole.
        if (r->memoria->size() + qsizetype(n) > 64 * 1024) return 0;  // a list, never a large body
        r->memoria->append(dados, qsizetype(n));
    } else {
        if (r->arquivo->write(dados, qint64(n)) != qint64(n)) {
            r->falhaEscrita = true;
            return 0;
        }
        r->hash.addData(QByteArrayView(dados, qsizetype(n)));
    }
    r->recebidos += qint64(n);
    return n;
}

// Curl's progress callback. A non-zero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK,
// which obtem reports as a cancel. The pointer and the function are both tested, since
// BaixaAtualizacao's default progress is an empty function. The total is 0 while curl does not
// know the size.
int andamento(void* p, curl_off_t total, curl_off_t recebidos, curl_off_t, curl_off_t) {
    auto* r = static_cast<TRecepcao*>(p);
    if (r->progresso && *r->progresso && !(*r->progresso)(qint64(recebidos), qint64(total))) return 1;
    return 0;
}

// One GET over HTTPS only, with the site's account; true on a 2xx answer received whole.
bool obtem(const TConfiguracaoDownload& c, const QString& nome, TRecepcao& r, bool* cancelado) {
    TCurl h;
    if (!h.curl) return false;
    // The name is percent-encoded so that its characters cannot change the address: "a b#1" is
    // asked for as "a%20b%231".
    const QByteArray url = c.site.trimmed().toUtf8() + "/download/" + QUrl::toPercentEncoding(nome);
    const QByteArray usuario = c.usuario.toUtf8();
    const QByteArray senha = c.senha.toUtf8();
    const QByteArray ca = QFile::encodeName(c.arquivoCA);
    curl_easy_setopt(h.curl, CURLOPT_URL, url.constData());
    // Credentials and the update travel only over TLS with a checked certificate; no redirects.
    curl_easy_setopt(h.curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h.curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h.curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h.curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // With no file configured the option is left alone and curl uses its default certificate
    // store.
    if (!ca.isEmpty()) curl_easy_setopt(h.curl, CURLOPT_CAINFO, ca.constData());
    if (!usuario.isEmpty()) {
        curl_easy_setopt(h.curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(h.curl, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(h.curl, CURLOPT_PASSWORD, senha.constData());
    }
    // An answer of 400 or above becomes an error of curl_easy_perform, so the body of an error
    // page is not taken for the file.
    curl_easy_setopt(h.curl, CURLOPT_FAILONERROR, 1L);
    // Keeps curl from using signals for its time-outs, which would act on the whole process.
    curl_easy_setopt(h.curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h.curl, CURLOPT_CONNECTTIMEOUT, long(c.segundosConexao));
    // The stall rule: less than one byte a second for that many seconds ends the download.
    curl_easy_setopt(h.curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h.curl, CURLOPT_LOW_SPEED_TIME, long(c.segundosParada));
    curl_easy_setopt(h.curl, CURLOPT_WRITEFUNCTION, recebe);
    curl_easy_setopt(h.curl, CURLOPT_WRITEDATA, &r);
    // Curl calls the progress function only when NOPROGRESS is 0; without this line a cancel would
    // not reach the transfer.
    curl_easy_setopt(h.curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h.curl, CURLOPT_XFERINFOFUNCTION, andamento);
    curl_easy_setopt(h.curl, CURLOPT_XFERINFODATA, &r);
    const CURLcode resultado = curl_easy_perform(h.curl);
    // Only the progress callback's abort counts as a cancel. A refusal by recebe gives a different
    // code and stays a plain failure.
    if (resultado == CURLE_ABORTED_BY_CALLBACK && cancelado) *cancelado = true;
    if (resultado != CURLE_OK) {
        // The site and the error only: the account never reaches the log.
        GravaLogSQL(QStringLiteral("Atualizador: %1 não foi baixado de %2: %3")
                        .arg(nome, c.site, QString::fromUtf8(curl_easy_strerror(resultado))));
        return false;
    }
    return true;
}

// The line of `nome` in a digest list: "<sha256 hex> <bytes> <name>".
bool linhaDoArquivo(const QByteArray& lista, const QString& nome, QByteArray* sha256, qint64* tamanho) {
    // The name is the rest of the line, so it may contain spaces. The digest must have exactly 64
    // hex digits, or the line is skipped.
    static const QRegularExpression linha(QStringLiteral("^([0-9a-fA-F]{64})\\s+([0-9]+)\\s+(.+)$"));
    for (const QByteArray& l : lista.split('\n')) {
        const auto m = linha.match(QString::fromUtf8(l).trimmed());
        // Trimming drops the carriage return of a list with Windows line ends. The name must match
        // exactly, case included, and the first line that matches decides.
        if (!m.hasMatch() || m.captured(3) != nome) continue;
        bool ok = false;
        *tamanho = m.captured(2).toLongLong(&ok);
        *sha256 = m.captured(1).toLatin1().toLower();
        // A byte count too large for 64 bits leaves ok false, which refuses the file without
        // looking at later lines.
        return ok;
    }
    return false;
}

// The name becomes both a part of the address and a file in the download folder, so a separator or
// ".." would lead out of that folder. Dots within a longer name, as in "a..b", are accepted.
bool nomeSimples(const QString& nome) {
    return !nome.isEmpty() && nome != QLatin1String(".") && nome != QLatin1String("..") &&
           !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) && !nome.contains(QChar(0));
}

// Logs why the update stopped; always false.
bool falha(QString* motivo, const QString& texto) {
    // The fixed false result lets callers log, fill the reason and leave in one return statement.
    if (motivo) *motivo = texto;
    GravaLogSQL(QStringLiteral("Atualizador: ") + texto);
    return false;
}

// Runs a program with an argument list (never a shell); its standard output, or false.
bool roda(const QString& programa, const QStringList& argumentos, QByteArray* saida, QString* erro) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForStarted(10000)) {
        if (erro) *erro = p.errorString();
        return false;
    }
    QByteArray out;
    // Waits in slices of 100 ms, collecting output between them, so the window can repaint during
    // a long tar run.
    while (!p.waitForFinished(100)) {
        out += p.readAllStandardOutput();
        // waitForFinished also returns false for a process that has already ended, so without this
        // test the loop could go on after the end.
        if (p.state() == QProcess::NotRunning) break;
        // A window that shows the install keeps painting meanwhile; clicks wait for the end.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Takes what arrived between the last slice and the end of the process.
    out += p.readAllStandardOutput();
    if (saida) *saida = out;
    // Success needs both a normal exit and code 0; a crash may leave an exit code that means
    // nothing.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (erro) *erro = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return false;
    }
    return true;
}

// An entry of the archive may only name something under bin/, the library folder or share/.
bool entradaPermitida(QString nome, QString* porque) {
    while (nome.startsWith(QLatin1String("./"))) nome.remove(0, 2);
    // Tar lists the root of a tree as "./", which is empty once the prefix is stripped; it names
    // nothing outside the tree.
    if (nome.isEmpty() || nome == QLatin1String(".")) return true;
    if (nome.startsWith(QLatin1Char('/'))) {
        *porque = QStringLiteral("caminho absoluto");
        return false;
    }
    // Empty parts are dropped, so "bin//mirel" is read as "bin" and "mirel". Only a part that is
    // exactly ".." is refused, not a name such as "a..b".
    const QStringList partes = nome.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (partes.contains(QLatin1String(".."))) {
        *porque = QStringLiteral("caminho com \"..\"");
        return false;
    }
    static const QStringList raizes{QStringLiteral("bin"), QStringLiteral(MIREL_PASTA_BIBLIOTECAS), QStringLiteral("share")};
    if (partes.isEmpty() || !raizes.contains(partes.first())) {
        *porque = QStringLiteral("fora de bin/, %1/ e share/").arg(QStringLiteral(MIREL_PASTA_BIBLIOTECAS));
        return false;
    }
    return true;
}

// Every link of the unpacked tree is relative and leads below its own folder (no ".."), so no
// chain of links leaves the tree; only folders, files and such links are accepted.
bool arvoreSegura(const QString& raiz, QString* porque) {
    // Hidden and System make the iterator list dot files, broken links and special files too,
    // which would otherwise go unchecked. Without FollowSymlinks it does not descend into linked
    // folders.
    QDirIterator it(raiz, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QByteArray local = QFile::encodeName(caminho);
        struct stat st {};
        // lstat describes the link itself; stat would describe its target and the link test below
        // would not see it.
        if (lstat(local.constData(), &st) != 0) {
            *porque = QStringLiteral("não foi possível ler %1").arg(caminho);
            return false;
        }
        if (S_ISLNK(st.st_mode)) {
            char alvo[4096];
            // readlink adds no terminator, so the text is built from the returned length. A
            // failure gives -1, hence an empty target, which is refused.
            const ssize_t n = readlink(local.constData(), alvo, sizeof(alvo) - 1);
            const QString destino = n > 0 ? QFile::decodeName(QByteArray(alvo, n)) : QString();
            // A library link to "libx.so.1" in the same folder passes; "/usr/lib/libx.so" and
            // "../lib/libx.so" are refused.
            if (destino.isEmpty() || destino.startsWith(QLatin1Char('/')) ||
                destino.split(QLatin1Char('/')).contains(QLatin1String(".."))) {
                *porque = QStringLiteral("ligação para fora da árvore: %1 -> %2").arg(caminho.mid(raiz.size() + 1), destino);
                return false;
            }
        } else if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) {
            *porque = QStringLiteral("entrada especial: %1").arg(caminho.mid(raiz.size() + 1));
            return false;
        }
    }
    return true;
}

QString tar() { return QStandardPaths::findExecutable(QStringLiteral("tar")); }

// Unpacks the archive into `destino` (a new, empty folder) once every entry was checked.
bool desempacota(const QString& arquivo, const QString& destino, QString* motivo) {
    // Works in three stages: list and check the names, extract, then inspect what was extracted.
    // The caller removes the folder on failure, since extraction may have filled part of it.
    const QString programa = tar();
    if (programa.isEmpty()) return falha(motivo, QStringLiteral("o programa tar não foi encontrado"));
    QByteArray lista;
    QString erro;
    // --force-local: a name with ":" is a file, never a remote host.
    if (!roda(programa, {QStringLiteral("--list"), QStringLiteral("--gzip"), QStringLiteral("--force-local"),
                         QStringLiteral("--quoting-style=escape"), QStringLiteral("--file"), arquivo},
              &lista, &erro))
        return falha(motivo, QStringLiteral("o arquivo da atualização não pôde ser lido: %1").arg(erro));
    // The escape quoting style prints a line break inside a name as \n, so each line of the output
    // is one whole entry.
    for (const QByteArray& l : lista.split('\n')) {
        if (l.isEmpty()) continue;
        QString porque;
        if (!entradaPermitida(QString::fromUtf8(l), &porque))
            return falha(motivo, QStringLiteral("entrada recusada na atualização (%1): %2").arg(porque, QString::fromUtf8(l)));
    }
    if (!roda(programa, {QStringLiteral("--extract"), QStringLiteral("--gzip"), QStringLiteral("--force-local"),
                         QStringLiteral("--no-same-owner"), QStringLiteral("--file"), arquivo, QStringLiteral("--directory"), destino},
              nullptr, &erro))
        return falha(motivo, QStringLiteral("a atualização não pôde ser desempacotada: %1").arg(erro));
    QString porque;
    // The listing gave names only; link targets and kinds of entry are checked here, before the
    // tree replaces anything.
    if (!arvoreSegura(destino, &porque)) return falha(motivo, QStringLiteral("atualização recusada: %1").arg(porque));
    // An archive without one of the suite's programs is refused, so an incomplete tree cannot take
    // the place of a complete one.
    for (const QString& p : ProgramasDaSuite()) {
        const QFileInfo f(QDir(destino).filePath(QStringLiteral("bin/") + p));
        if (!f.isFile() || !f.isExecutable())
            return falha(motivo, QStringLiteral("a atualização não contém o programa %1").arg(p));
    }
    return true;
}

// Text of a desktop entry value: every backslash doubled.
QString valorEntrada(QString s) { return s.replace(QLatin1Char('\\'), QStringLiteral("\\\\")); }

// A path inside the quotes of Exec: " ` $ \ escaped, then the entry's own escaping.
QString caminhoExec(QString s) {
    // Two layers of escaping, undone by a reader in the reverse order. The path /opt/a$b first
    // becomes /opt/a\$b and then /opt/a\\$b; a single backslash ends up as four.
    QString r;
    for (const QChar c : s) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')) r += QLatin1Char('\\');
        r += c;
    }
    return valorEntrada(r);
}

// Writes beside the target and renames, so a failed or short write leaves the existing file as it
// was. Missing folders are created first.
bool escreve(const QString& caminho, const QByteArray& dados) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho + QStringLiteral(".novo"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size() || !f.flush()) return false;
    f.close();
    // QFile::rename does not overwrite, so the old file has to go first.
    QFile::remove(caminho);
    return QFile::rename(f.fileName(), caminho);
}

}  // namespace

TConfiguracaoDownload TConfiguracaoDownload::DoSistemaIni() {
    TConfiguracaoDownload c;
    c.site = LeIniSistema(kSecao, QStringLiteral("SiteDownload"), QStringLiteral("https://www.vandorel.com.br"));
    c.usuario = LeIniSistema(kSecao, QStringLiteral("Usuario"));
    c.senha = Descriptografa(LeIniSistema(kSecao, QStringLiteral("SenhaCifrada")));
    c.arquivoCA = LeIniSistema(kSecao, QStringLiteral("ArquivoCA"));
    // The defaults come from the fields' own initial values, passed in as the fallback.
    c.segundosConexao = inteiro("SegundosConexao", c.segundosConexao);
    c.segundosParada = inteiro("SegundosParada", c.segundosParada);
    bool ok = false;
    const qint64 minimo = LeIniSistema(kSecao, QStringLiteral("TamanhoMinimo")).trimmed().toLongLong(&ok);
    // Zero is accepted here, unlike in inteiro: it lowers the limit so that only an empty download
    // is too small.
    if (ok && minimo >= 0) c.tamanhoMinimo = minimo;
    return c;
}

QString NomeTemporarioDownload(const QString& nome) {
    const int i = nome.indexOf(QLatin1String(".exe"), 0, Qt::CaseInsensitive);
    // "Setup.EXE.zip" has its match at 5 and becomes "Setup.temp.zip", 4 being the length of
    // ".exe"; "suite.tar.gz" becomes "suite.tar.gz.temp".
    if (i < 0) return nome + QStringLiteral(".temp");
    return nome.left(i) + QStringLiteral(".temp") + nome.mid(i + 4);
}

// Reads through the device, so a large archive is not held in memory. InstalaAtualizacao rejects
// an empty expected digest first, so the empty result of a failed read cannot match one.
QByteArray Sha256Arquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f)) return {};
    return h.result().toHex();
}

// The digest list is fetched first and the file only if the list has a line for it. Failures after
// the temporary file is opened meet in one block that removes it.
TDownload BaixaAtualizacao(const QString& nome, const QString& pasta, const TConfiguracaoDownload& c,
                           const TProgressoDownload& progresso) {
    TDownload d;
    // Tested before any file is touched. The result keeps its initial value, ErroDownload.
    if (!nomeSimples(nome) || !c.site.trimmed().startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        falha(nullptr, QStringLiteral("download recusado: nome \"%1\" ou site sem HTTPS").arg(nome));
        return d;
    }
    const QDir dir(pasta);
    const QString temporario = dir.filePath(NomeTemporarioDownload(nome));
    const QString final = dir.filePath(nome);
    // Files that cannot be removed are left; the creation below then tells.
    QFile::remove(temporario);
    QFile::remove(final);
    // Opened before the network is used, so a folder that cannot be written is reported as
    // ErroArquivo without contacting the site.
    QFile arquivo(temporario);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        d.resultado = TResultadoDownload::ErroArquivo;
        return d;
    }
    bool cancelado = false;
    QByteArray lista;
    TRecepcao rl;
    rl.memoria = &lista;
    qint64 tamanhoPublicado = 0;
    QByteArray shaPublicado;
    bool ok = obtem(c, nome + QStringLiteral(".sha256"), rl, &cancelado) &&
              linhaDoArquivo(lista, nome, &shaPublicado, &tamanhoPublicado);
    TRecepcao r;
    r.arquivo = &arquivo;
    r.progresso = &progresso;
    // The short circuit skips the large download when the list failed. Only this GET has the
    // progress function, so a cancel takes effect here.
    ok = ok && obtem(c, nome, r, &cancelado);
    // QFile buffers its writes, so a full disk may show only at the flush. The file is then closed
    // before it is renamed.
    ok = ok && arquivo.flush() && !r.falhaEscrita;
    arquivo.close();
    if (ok) {
        d.tamanho = r.recebidos;
        d.sha256 = r.hash.result().toHex();
        // The limit itself is refused: with the default, 18000000 bytes fail and 18000001 pass.
        if (d.tamanho <= c.tamanhoMinimo)
            ok = falha(nullptr, QStringLiteral("%1: %2 bytes, pequeno demais").arg(nome).arg(d.tamanho));
        else if (d.tamanho != tamanhoPublicado || d.sha256 != shaPublicado)
            ok = falha(nullptr, QStringLiteral("%1: tamanho ou SHA-256 diferentes dos publicados pelo site").arg(nome));
    }
    // Renamed only after all checks, so a file under the final name has matched its published
    // line.
    if (ok) ok = QFile::rename(temporario, final);
    if (!ok) {
        QFile::remove(temporario);
        d.resultado = cancelado ? TResultadoDownload::Cancelado : TResultadoDownload::ErroDownload;
        d.sha256.clear();
        return d;
    }
    d.resultado = TResultadoDownload::Baixado;
    d.arquivo = final;
    return d;
}

// Used in two places, so a change has two effects: desempacota refuses an archive that lacks one
// of these, and soDaSuite rejects an installed bin/ that holds anything else. Dropping a name
// would therefore make installations that still have that program unrecognised.
QStringList ProgramasDaSuite() {
    return {QStringLiteral("mirel"), QStringLiteral("parlavo"), QStringLiteral("quillet"), QStringLiteral("brisbel"),
            QStringLiteral("dorvane"), QStringLiteral("hollerin"), QStringLiteral("mirel_leitor_access")};
}

namespace {

// The whole prefix is replaced: it may hold nothing but the suite's own files (never a shared
// prefix such as ~/.local or /usr/local, whose other programs would go with it).
bool soDaSuite(const QDir& prefixo) {
    // A folder that does not exist lists nothing and passes; PrefixoInstalacao checks share/mirel
    // itself.
    const auto contido = [](const QDir& d, const QStringList& permitidos) {
        for (const QString& e : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (!permitidos.contains(e)) return false;
        return true;
    };
    return contido(prefixo, {QStringLiteral("bin"), QStringLiteral(MIREL_PASTA_BIBLIOTECAS), QStringLiteral("share")}) &&
           contido(QDir(prefixo.filePath(QStringLiteral("share"))),
                   {QStringLiteral("mirel"), QStringLiteral("applications"), QStringLiteral("icons"), QStringLiteral("mime")}) &&
           contido(QDir(prefixo.filePath(QStringLiteral("bin"))), ProgramasDaSuite());
}

}  // namespace

// For /opt/mirel/bin/mirel the result is /opt/mirel. An empty result makes InstalaAtualizacao stop
// before it changes anything.
QString PrefixoInstalacao(const QString& programaPrincipal) {
    const QFileInfo programa(programaPrincipal);
    QDir bin = programa.absoluteDir();
    if (bin.dirName() != QLatin1String("bin")) return {};
    QDir prefixo = bin;
    if (!prefixo.cdUp() || !QFileInfo(prefixo.filePath(QStringLiteral("share/mirel"))).isDir() || !soDaSuite(prefixo)) return {};
    return QDir::cleanPath(prefixo.absolutePath());
}

bool ProgramaAberto(const QString& programaPrincipal) {
    const ISistemaPtr sistema = TFabricaSistema::GetSistemaPorArquivo(QFileInfo(programaPrincipal).fileName());
    if (!sistema) return false;
    // The lock the main program keeps while it runs: taken and released at once.
    QLockFile trava(ArquivoTravaInstancia(sistema->GetTitulo()));
    // With 0, the age of a lock does not make it stale, so a main program that has been open for
    // hours still counts as running.
    trava.setStaleLockTime(0);
    // Any failure to take the lock counts as open, the cautious answer for a caller about to
    // replace the program.
    if (!trava.tryLock(0)) return true;
    trava.unlock();
    return false;
}

// Needs the tree at its final place, because the files are written under the prefix and the
// entries carry its path as text.
bool EscreveAreaTrabalho(const QString& prefixo, QString* erro) {
    const QDir raiz(prefixo);
    const QDir modelos(raiz.filePath(QStringLiteral("share/mirel/area_de_trabalho")));
    const auto erroEm = [&](const QString& arquivo) {
        if (erro) *erro = QStringLiteral("não foi possível escrever %1").arg(arquivo);
        return false;
    };
    for (const QString& nome : modelos.entryList({QStringLiteral("*.desktop")}, QDir::Files)) {
        QFile f(modelos.filePath(nome));
        if (!f.open(QIODevice::ReadOnly)) return erroEm(f.fileName());
        QString texto = QString::fromUtf8(f.readAll());
        // The Exec placeholder sits inside quotes and needs both layers of escaping; the plain one
        // needs only the entry's own.
        texto.replace(QStringLiteral("@PREFIXO_EXEC@"), caminhoExec(prefixo));
        texto.replace(QStringLiteral("@PREFIXO@"), valorEntrada(prefixo));
        const QString destino = raiz.filePath(QStringLiteral("share/applications/") + nome);
        if (!escreve(destino, texto.toUtf8())) return erroEm(destino);
    }
    const struct {
        const char* arquivo;
        const char* pasta;
    } copias[] = {{"mirel.svg", "share/icons/hicolor/scalable/apps/"}, {"mirel-backup.xml", "share/mime/packages/"}};
    for (const auto& c : copias) {
        QFile f(modelos.filePath(QLatin1String(c.arquivo)));
        const QString destino = raiz.filePath(QLatin1String(c.pasta) + QLatin1String(c.arquivo));
        if (!f.open(QIODevice::ReadOnly) || !escreve(destino, f.readAll())) return erroEm(destino);
    }
    return true;
}

// Everything that can be refused is refused before the installed tree is touched. Only the two
// renames and the desktop files change the prefix, and a failure there is rolled back.
bool InstalaAtualizacao(const QString& programaPrincipal, const QString& arquivo, const QByteArray& sha256, QString* motivo) {
    const QString prefixo = PrefixoInstalacao(programaPrincipal);
    if (prefixo.isEmpty())
        return falha(motivo, QStringLiteral("%1 não está numa instalação do sistema").arg(programaPrincipal));
    if (!QFileInfo(arquivo).isFile()) return falha(motivo, QStringLiteral("%1 não existe").arg(arquivo));
    // Computed again because the archive may have lain in the temporary folder since its download.
    if (sha256.isEmpty() || Sha256Arquivo(arquivo) != sha256.toLower())
        return falha(motivo, QStringLiteral("o SHA-256 de %1 não é o do download").arg(arquivo));
    // The parent must be writable as well, since renaming the prefix and creating its neighbours
    // change that folder.
    const QString pai = QFileInfo(prefixo).absolutePath();
    // No elevation: an installation the user cannot write (system-wide) is not updated here.
    if (::access(QFile::encodeName(prefixo).constData(), W_OK) != 0 || ::access(QFile::encodeName(pai).constData(), W_OK) != 0)
        return falha(motivo, QStringLiteral("sem permissão de escrita em %1").arg(prefixo));

    // Neighbours of the prefix, so that each swap is a rename and not a copy: for /opt/mirel they
    // are /opt/mirel.nova and /opt/mirel.anterior.
    const QString nova = prefixo + QStringLiteral(".nova");
    const QString anterior = prefixo + QStringLiteral(".anterior");
    // Leftovers of an interrupted run would otherwise mix with the new files.
    QDir(nova).removeRecursively();
    if (!QDir().mkpath(nova)) return falha(motivo, QStringLiteral("não foi possível criar %1").arg(nova));
    if (!desempacota(arquivo, nova, motivo)) {
        QDir(nova).removeRecursively();
        return false;
    }
    // The previous update's old tree gives way to this one's.
    if (QFileInfo::exists(anterior) && !QDir(anterior).removeRecursively()) {
        QDir(nova).removeRecursively();
        return falha(motivo, QStringLiteral("não foi possível remover %1").arg(anterior));
    }
    // From here until the next rename there is no tree at the prefix.
    if (!QDir().rename(prefixo, anterior)) {
        QDir(nova).removeRecursively();
        return falha(motivo, QStringLiteral("não foi possível renomear %1").arg(prefixo));
    }
    QString erro;
    if (!QDir().rename(nova, prefixo) || !EscreveAreaTrabalho(prefixo, &erro)) {
        // The old tree back in its place.
        if (QFileInfo::exists(prefixo)) QDir().rename(prefixo, nova);
        QDir().rename(anterior, prefixo);
        QDir(nova).removeRecursively();
        // An empty erro means that the rename failed; otherwise EscreveAreaTrabalho has named the
        // file it could not write.
        return falha(motivo, erro.isEmpty() ? QStringLiteral("não foi possível colocar a nova versão em %1").arg(prefixo) : erro);
    }
    // Removed only after success; a failed install leaves the archive in place.
    QFile::remove(arquivo);
    GravaLogSQL(QStringLiteral("Atualizador: %1 atualizado; a versão anterior ficou em %2").arg(prefixo, anterior));
    return true;
}

// Started detached, so it outlives the updater. After an install the same path names the new
// program.
bool IniciaProduto(const QString& programaPrincipal) {
    const QFileInfo f(programaPrincipal);
    return QProcess::startDetached(f.absoluteFilePath(), {}, f.absolutePath());
}

QString MsgParametrosBrisbel(int encontrados) {
    return QStringLiteral("Execução impossível. Esperados 2 parâmetros e foram encontrados %1. Entre em contato com o suporte")
        .arg(encontrados);
}

namespace {

// Mode 1: the download in the background; the main program offers the install at its next start.
int somenteBaixa(const QString& programa, const QString& nome) {
    Q_UNUSED(programa);
    const TDownload d = BaixaAtualizacao(nome, RetornaPastaTemp(), TConfiguracaoDownload::DoSistemaIni());
    if (d.resultado != TResultadoDownload::Baixado) return 1;
    // Reached only after a verified download, so a failed one leaves the stored values unchanged.
    // Status follows the name and digest it belongs to.
    GravaIniSistema(QLatin1String(kSecaoAtualizacao), QStringLiteral("nmArquivoatualizacao"), nome);
    GravaIniSistema(QLatin1String(kSecaoAtualizacao), QLatin1String(kChaveSha256), QString::fromLatin1(d.sha256));
    GravaIniSistema(QLatin1String(kSecaoAtualizacao), QStringLiteral("Status"), QStringLiteral("B"));
    return 0;
}

// Mode 2: the main program that started this ends meanwhile; while it still runs nothing happens.
int somenteInstala(const QString& programa, const QString& nome) {
    // Gives the program that started this one time to end before its lock is tested.
    QThread::msleep(3000);
    // Returns before the digest is cleared, so the same download can still be installed later.
    if (ProgramaAberto(programa)) return 0;
    const QString sha = LeIniSistema(QLatin1String(kSecaoAtualizacao), QLatin1String(kChaveSha256));
    // The digest serves one attempt: a second run without a new download finds it empty and
    // InstalaAtualizacao refuses.
    GravaIniSistema(QLatin1String(kSecaoAtualizacao), QLatin1String(kChaveSha256), QString());
    bool ok = false;
    if (nomeSimples(nome)) ok = InstalaAtualizacao(programa, QDir(RetornaPastaTemp()).filePath(nome), sha.toLatin1());
    // Started whatever the outcome, so the user gets a program back: the new one, or the old one
    // after a failed install.
    IniciaProduto(programa);
    return ok ? 0 : 1;
}

}  // namespace

// The arguments are the main program's file, the archive's name and an optional mode. value(2)
// gives an empty text when the third is absent, which leads to the window's -1.
int ExecutaBrisbel(const QStringList& argumentos) {
    if (argumentos.size() < 2) {
        MensagemAtencao(MsgParametrosBrisbel(int(argumentos.size())));
        return 1;
    }
    const QString modo = argumentos.value(2);
    if (modo == QLatin1String("1")) return somenteBaixa(argumentos[0], argumentos[1]);
    if (modo == QLatin1String("2")) return somenteInstala(argumentos[0], argumentos[1]);
    return -1;  // the window's
}
