/*
 * Appends the suite's log lines and masks known secrets in the connection and SQL ones. Every line
 * ends up in GravaLinhaArquivo, which opens, appends to and closes the file each time and answers
 * false on failure. Paths, secrets and start times sit in one EstadoLog shared by the free
 * functions. IniciaLogSQL comes first, as it sets the session flag for the trace. A measured
 * operation then runs IniciaOperacaoSQL, GravaLogSQL and GravaTempoSQL around each statement, and
 * GravaTemposSQL for the total.
 */
#include "core/text/LogFile.h"

#include "core/util/Pastas.h"
#include "core/util/Sessao.h"
#include "core/db/vdConnection.h"
#include "core/util/Plataforma.h"
#include "core/util/SistemaIni.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace {
struct EstadoLog {
    QString arquivoConexao;
    QString caminhoServidor;
    QStringList segredos;
    QDateTime inicioComando;
    QDateTime inicioOperacao;
    // Timing lines gathered while the trace is on, until GravaTemposSQL writes them out or
    // IniciaOperacaoSQL drops them.
    QString tempos;
};
EstadoLog& estado() {
    // Built on first use, so code that runs during static initialisation can already register a
    // secret or set a path.
    static EstadoLog e;
    return e;
}
const QString CRLF = QStringLiteral("\r\n");

QString nomePrograma() {
    return QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                        : QStringLiteral("mirel");
}

// Replaces only the first occurrence, in any letter case; later ones stay, unlike in
// MascaraSegredos.
QString substituiPrimeira(QString texto, const QString& palavra) {
    if (palavra.isEmpty()) return texto;
    const int pos = texto.indexOf(palavra, 0, Qt::CaseInsensitive);
    if (pos >= 0) texto.replace(pos, palavra.size(), QStringLiteral("***"));
    return texto;
}
}  // namespace

TvdLogFile::TvdLogFile(const QString& pasta) {
    m_pasta = pasta.isEmpty() ? Pastas::Dados() : pasta;
    if (!m_pasta.endsWith('/')) m_pasta += '/';
    m_pasta += QStringLiteral("logs/");
    QDir().mkpath(m_pasta);
}

QString TvdLogFile::RetornaData() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

bool TvdLogFile::GravaLinha(const QString& linha) { return GravaLinhaArquivo(m_pasta + RetornaNomeArquivo(), linha, false); }

// The base constructor has already made <pasta>logs/, and this adds the day, giving for example
// logs/2024-05-01/ana.txt for user "ana". The day is fixed at construction, so an object kept past
// midnight goes on writing to the old folder.
TvdLogFileUser::TvdLogFileUser(const QString& pasta, const QString& usuario) : TvdLogFile(pasta), m_usuario(usuario) {
    m_pasta += RetornaData() + '/';
    QDir().mkpath(m_pasta);
}

bool GravaLinhaArquivo(const QString& arquivo, const QString& linha, bool comHora) {
    if (arquivo.isEmpty()) return false;
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    QString texto;
    if (comHora) texto = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss")) + CRLF;
    texto += linha + CRLF;
    const QByteArray bytes = texto.toUtf8();
    // The count is compared in bytes, not characters, because an accented letter takes two bytes
    // in UTF-8.
    return f.write(bytes) == bytes.size();
}

bool GravaLinhaPrimeiroArquivo(const QStringList& arquivos, const QString& linha, bool comHora) {
    // Stops at the first file that takes the line. An empty path counts as a failure, so callers
    // may leave a candidate blank.
    for (const QString& a : arquivos)
        if (GravaLinhaArquivo(a, linha, comHora)) return true;
    return false;
}

// Keep `manter` no larger than `limite`, or the seek offset could turn negative. With 1000 bytes,
// a limit of 800 and 500 to keep, reading starts at byte 500. The cut ignores line ends, so the
// first line left may be partial.
void TruncaArquivo(const QString& arquivo, qint64 limite, qint64 manter) {
    QFile f(arquivo);
    if (f.size() <= limite || !f.open(QIODevice::ReadOnly)) return;
    f.seek(f.size() - manter);
    const QByteArray resto = f.readAll();
    f.close();
    const QString aux = QFileInfo(arquivo).path() + '/' + QFileInfo(arquivo).completeBaseName() + QStringLiteral(".aux");
    QFile copia(aux);
    // The original is still untouched here, so a copy that cannot be written loses nothing.
    if (!copia.open(QIODevice::WriteOnly | QIODevice::Truncate) || copia.write(resto) != resto.size()) return;
    copia.close();
    // QFile::rename does not overwrite, so the old file has to go before the copy takes its name.
    QFile::remove(arquivo);
    QFile::rename(aux, arquivo);
}

void RegistraSegredo(const QString& segredo) {
    // An empty secret must stay out of the list: replacing an empty string would insert "***"
    // between all the characters of a line.
    if (!segredo.isEmpty() && !estado().segredos.contains(segredo)) estado().segredos << segredo;
}

QString MascaraSegredos(const QString& texto) {
    QString r = texto;
    // Passwords are masked everywhere they appear; longer ones first so a short one cannot split them.
    QStringList segredos = estado().segredos;
    segredos << QStringLiteral("quillsafe") << QStringLiteral("57130846");
    std::sort(segredos.begin(), segredos.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& s : segredos) r.replace(s, QStringLiteral("***"), Qt::CaseInsensitive);
    return r;
}

void SetArquivoLogConexao(const QString& caminho) { estado().arquivoConexao = caminho; }
QString ArquivoLogConexao() { return estado().arquivoConexao; }

void DefineArquivoLogConexao(const QString& caminhoBanco) {
    const TLocalBancoFirebird local = TvdConnection::DecompoeCaminho(caminhoBanco);
    const bool remoto = !local.host.isEmpty() && local.host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0 &&
                        local.host != QLatin1String("127.0.0.1");
    // A server's folder is not reachable from here: its log stays in the data folder.
    QString pasta = (remoto || local.arquivo.isEmpty()) ? Pastas::Dados() : QFileInfo(local.arquivo).absolutePath() + '/';
    // A local C:/db/x.fdb logs to C:/db/LogConexoes.txt, while the same file on host "srv1" logs
    // to the data folder. Pastas::Dados() is joined without a slash, so it has to end with one.
    estado().arquivoConexao = pasta + QStringLiteral("LogConexoes.txt");
    estado().caminhoServidor = Pastas::ArquivoDados(QStringLiteral("LogConexoes.txt"));
}

QString RetornaCabecalhoLogConexao(const QString& caminhoBanco) {
    QString h = nomePrograma();
    h += QStringLiteral(" - Sistema: ") + QStringLiteral(MIREL_VERSION);
    // __DATE__ pads a one-digit day with a second space ("Jan  5 2025"). simplified() reduces it
    // to one so that "d" matches, and the C locale reads the English month name, giving
    // 05/01/2025.
    h += QStringLiteral(" - ") + QLocale::c().toDate(QStringLiteral(__DATE__).simplified(), QStringLiteral("MMM d yyyy")).toString(QStringLiteral("dd/MM/yyyy"));
    h += QStringLiteral(" - Computador: ") + Plataforma::NomeComputador() + QStringLiteral(" - UsuarioWindows: ") +
         Plataforma::UsuarioSistema();
    // A plan user of "-1" with no user code means nobody is logged in, so the header leaves the
    // user out.
    const QString usuario = Sessao().usuarioPlano == QLatin1String("-1") && Sessao().cdUsuario.isEmpty()
                                ? QString()
                                : Sessao().usuarioPlano;
    if (!(usuario + Sessao().Empresa()).isEmpty())
        h += QStringLiteral(" - Usuario: ") + usuario + QStringLiteral(" - Empresa: ") + Sessao().Empresa();
    if (!caminhoBanco.isEmpty()) h += CRLF + QStringLiteral(" - Caminho do Banco: ") + caminhoBanco;
    return h + CRLF;
}

bool GravaLogConexao(const QString& caminhoBanco, const QString& mensagem, bool servidor) {
    QString m = substituiPrimeira(mensagem, QStringLiteral("sysdba"));
    m = substituiPrimeira(m, QStringLiteral("admin"));
    m = MascaraSegredos(m);
    // The path is worked out only while none is set; later calls for another database keep writing
    // to the first one's log.
    if (estado().arquivoConexao.isEmpty()) DefineArquivoLogConexao(caminhoBanco);
    QStringList candidatos{estado().arquivoConexao};
    // The data folder copy is tried only when the first file refuses the line. It stays blank, and
    // is skipped, when `servidor` is false or when the path came from SetArquivoLogConexao alone.
    candidatos << (servidor ? estado().caminhoServidor : QString());
    return GravaLinhaPrimeiroArquivo(candidatos, MascaraSegredos(RetornaCabecalhoLogConexao(caminhoBanco)) + m + CRLF, true);
}

bool PastaDesenvolvimento() {
    // Developers run from a build tree; they switch the trace on through Sistema.ini like anyone else.
    return false;
}

void IniciaLogSQL() {
    // The trace starts empty at each call, and its switch is read here, whereas logUsuarioLigado
    // reads the ini again for every line.
    QFile::remove(Pastas::ArquivoDados(QStringLiteral("todasSQL.txt")));
    bool ligado = PastaDesenvolvimento();
    if (!ligado) ligado = LeIniSistema(QStringLiteral("Config"), QStringLiteral("GravaSQL")) == QLatin1String("S");
    Sessao().gravaSQL = ligado;
}

QString FormataDuracao(qint64 ms) {
    // A clock set back between two readings gives a negative span, shown as zero.
    if (ms < 0) ms = 0;
    // Minutes are not carried into hours: 61234 ms gives 01m01s234ms and 3600000 ms gives
    // 60m00s000ms.
    const qint64 min = ms / 60000, s = (ms / 1000) % 60, z = ms % 1000;
    return QStringLiteral("%1m%2s%3ms").arg(min, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0')).arg(z, 3, 10, QLatin1Char('0'));
}

// The user's log is switched on and off in Sistema.ini while the program runs.
static bool logUsuarioLigado() { return LeIniSistema(QStringLiteral("Config"), QStringLiteral("GravaLogSQL")) == QLatin1String("S"); }

static void gravaLinhaUsuario(const QString& linha) {
    // A new object for each line makes the folder follow the date when the program runs past
    // midnight.
    TvdLogFileUser log(Pastas::Dados(), Plataforma::UsuarioSistema());
    log.GravaLinha(linha);
}

static QString carimboSQL() { return QDateTime::currentDateTime().toString(QStringLiteral("--dd/MM hh:mm:ss")); }

// Every statement comes through these two: the line is made (its secrets masked over the whole
// text) only when a log takes it.
void GravaLogSQL(const QString& texto) {
    const bool todas = Sessao().gravaSQL, usuario = logUsuarioLigado();
    if (todas || usuario) {
        QString linha;
        if (!Sessao().cdUsuario.isEmpty() && !Sessao().Empresa().isEmpty())
            linha = QStringLiteral("Usuario: ") + Sessao().cdUsuario + QStringLiteral(" - Empresa: ") + Sessao().Empresa() + ' ';
        linha += carimboSQL() + ' ' + nomePrograma() + CRLF + MascaraSegredos(texto) + ';';
        if (todas) GravaLinhaArquivo(Pastas::ArquivoDados(QStringLiteral("todasSQL.txt")), linha, false);
        if (usuario) gravaLinhaUsuario(linha);
    }
    // Set last, so the time spent writing the logs is not charged to the statement, and set even
    // with both logs off, as the user's log may be switched on before GravaTempoSQL runs.
    // MensagemErro logs through here too and so restarts this clock.
    estado().inicioComando = QDateTime::currentDateTimeUtc();  // no time zone to work out
}

void GravaTempoSQL(int linhas) {
    const bool todas = Sessao().gravaSQL, usuario = logUsuarioLigado();
    if (!todas && !usuario) return;
    const qint64 ms = estado().inicioComando.isValid() ? estado().inicioComando.msecsTo(QDateTime::currentDateTimeUtc()) : 0;
    const QString linha = carimboSQL() + QStringLiteral("; ") + FormataDuracao(ms) + QStringLiteral("; Afetados: ") +
                          QString::number(linhas);
    if (todas) {
        GravaLinhaArquivo(Pastas::ArquivoDados(QStringLiteral("todasSQL.txt")), linha, false);
        // Only the trace prints the summary, so nothing is gathered for the user's log.
        estado().tempos += linha + CRLF;
    }
    if (usuario) gravaLinhaUsuario(linha);
}

void IniciaOperacaoSQL() {
    estado().tempos.clear();
    estado().inicioOperacao = QDateTime::currentDateTime();
}

void GravaTemposSQL() {
    if (Sessao().gravaSQL && !estado().tempos.isEmpty()) {
        // The total is the time elapsed since IniciaOperacaoSQL, including work between
        // statements, not the sum of the lines above it.
        const qint64 ms = estado().inicioOperacao.isValid() ? estado().inicioOperacao.msecsTo(QDateTime::currentDateTime()) : 0;
        GravaLinhaArquivo(Pastas::ArquivoDados(QStringLiteral("todasSQL.txt")),
                          QStringLiteral("Tempos utilizados:") + CRLF + estado().tempos + CRLF + QStringLiteral("Total = ") +
                              FormataDuracao(ms),
                          false);
    }
    // Cleared even when nothing was written, so lines of one operation never reach the next one's
    // summary.
    estado().tempos.clear();
}

void GravaLogUsuario(const QString& texto) {
    if (logUsuarioLigado()) gravaLinhaUsuario(texto);
}
