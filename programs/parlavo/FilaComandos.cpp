#include "programs/parlavo/FilaComandos.h"

#include "core/util/Pastas.h"
#include "programs/parlavo/LogParlavo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {
const char* const kCodificacao = "windows-1252";
const QString kNomeFila = QStringLiteral("comunica");

// The queue's lock; a lock left by a process that died is taken over.
class TTravaFila {
public:
    TTravaFila() : m_trava(PastaFila() + kNomeFila + QStringLiteral(".lock")) {
        m_trava.setStaleLockTime(30000);
        m_ok = m_trava.tryLock(30000);
    }
    bool Ok() const { return m_ok; }

private:
    QLockFile m_trava;
    bool m_ok = false;
};

// A name no other queued file has: two queued copies of one name must not overwrite each other.
QString nomeLivreNaFila(const QString& nome) {
    const QFileInfo fi(nome);
    const QString sufixo = fi.completeSuffix().isEmpty() ? QString() : QLatin1Char('.') + fi.completeSuffix();
    QString candidato = nome;
    for (int n = 2; QFileInfo::exists(PastaFila() + candidato); ++n)
        candidato = fi.baseName() + QStringLiteral("_%1").arg(n) + sufixo;
    return candidato;
}
}  // namespace

QString PastaFila() { return Pastas::Dados() + kNomeFila + QLatin1Char('/'); }
QString ArquivoFila() { return PastaFila() + kNomeFila + QStringLiteral(".ini"); }

QByteArray CodificaLinhaFila(const QString& linha) {
    QStringEncoder win(kCodificacao);
    const QByteArray bytes = win.encode(linha);
    if (!win.hasError() && DecodificaLinhaFila(bytes) == linha) return bytes;
    return linha.toUtf8();
}

QString DecodificaLinhaFila(const QByteArray& linha) {
    // WIN1252 text with accents is never valid UTF-8, so a valid UTF-8 line is one kept in UTF-8.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString texto = utf8.decode(linha);
    if (!utf8.hasError()) return texto;
    return QStringDecoder(kCodificacao).decode(linha);
}

static bool acrescentaSemTrava(const QString& arquivo, const QString& linha) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray bytes = CodificaLinhaFila(linha) + "\r\n";
    return f.write(bytes) == bytes.size() && f.flush();
}

bool addFile_INI(const QString& nome, const QString& linha) {
    if (!QDir().mkpath(PastaFila())) return false;
    TTravaFila trava;
    if (!trava.Ok()) {
        GravaLogParlavo(QStringLiteral("Fila ocupada: comando não colocado na fila: ") + linha);
        return false;
    }
    return acrescentaSemTrava(PastaFila() + nome + QStringLiteral(".ini"), linha);
}

bool ColocaComandoNaFila(const QStringList& argumentos) {
    TComandoParlavo c = TComandoParlavo::DosArgumentos(argumentos);
    if (!QDir().mkpath(PastaFila())) return false;
    // The copy's name is chosen and taken under the lock, so two starts never pick the same one.
    TTravaFila trava;
    if (!trava.Ok()) {
        GravaLogParlavo(QStringLiteral("Fila ocupada: comando não colocado na fila: ") + c.LinhaFila());
        return false;
    }
    const QFileInfo local(c.local_file);
    if (!c.local_file.isEmpty() && local.isFile()) {
        const QString novo = PastaFila() + nomeLivreNaFila(local.fileName());
        if (QFile::rename(c.local_file, novo))  // copies and deletes across file systems
            c.local_file = novo;
        else
            GravaLogParlavo(QStringLiteral("Arquivo não movido para a fila: ") + c.local_file);
    }
    return acrescentaSemTrava(ArquivoFila(), c.LinhaFila());
}

bool HaComandosNaFila(TComandoParlavo& comando) {
    // Without a queue folder there is nothing to take, and no folder is made to find that out.
    if (!QFileInfo::exists(ArquivoFila())) return false;
    TTravaFila trava;
    if (!trava.Ok()) return false;
    QFile f(ArquivoFila());
    if (!f.open(QIODevice::ReadOnly)) return false;
    QList<QByteArray> linhas = f.readAll().split('\n');
    f.close();
    for (QByteArray& l : linhas)
        if (l.endsWith('\r')) l.chop(1);
    while (!linhas.isEmpty() && linhas.first().trimmed().isEmpty()) linhas.removeFirst();
    if (linhas.isEmpty()) return false;
    const QByteArray primeira = linhas.takeFirst();
    QByteArray resto;
    for (const QByteArray& l : linhas)
        if (!l.trimmed().isEmpty()) resto += l + "\r\n";
    // The rest replaces the file whole, so a kill mid-way leaves the old file or the new one.
    QSaveFile novo(ArquivoFila());
    if (!novo.open(QIODevice::WriteOnly) || novo.write(resto) != resto.size() || !novo.commit()) return false;
    comando = TComandoParlavo::DaLinhaFila(DecodificaLinhaFila(primeira));
    return true;
}

void ApagaCopiaNaFila(const QString& arquivoLocal) {
    if (arquivoLocal.isEmpty()) return;
    const QFileInfo fi(arquivoLocal);
    if (QDir(fi.absolutePath()).canonicalPath() != QDir(PastaFila()).canonicalPath()) return;
    QFile::remove(fi.absoluteFilePath());
}
