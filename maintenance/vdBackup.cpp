/*
 * Packs files into one archive, split into numbered volumes when MaxSize is set, and restores
 * them. The archive holds a title, the total size and the file count; then for each file its name,
 * DOS date and chunks closed by a zero length; then a final zero. Backup lists the files and calls
 * GravaArquivo, which also changes volume; Restore walks the entries and LeArquivo unpacks or
 * skips them. These methods share m_continue, which stops the loops when cleared, and m_errorCode,
 * which ReportaErro reports at the end. Both directions must keep the same field order.
 */
#include "maintenance/vdBackup.h"

#include "core/text/Mensagem.h"
#include "maintenance/TfvdFormBackup2002.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <zlib.h>

#include <cstring>
#include <limits>

namespace {

// The length is given so that the closing zero byte belongs to the marker.
const QByteArray kMarcador("EC2\0", 4);
// Stands where a file name would, and Restore tells a volume change from a file by it.
const QByteArray kPrefixoVolume("NEXT:DISK");
constexpr qint64 kFolgaVolume = 16484;        // a chunk, its length and the volume record
constexpr qint64 kLimiteArquivo = Q_INT64_C(2147483648);  // sizes are 32-bit in the format
// Upper limit for lengths read from an archive, tested before that many bytes are read.
constexpr qint32 kMaximoNome = 32767;

int NivelZlib(TCompressionLevel nivel) {
    switch (nivel) {
    case TCompressionLevel::clFastest: return 1;
    // Level 0 still adds zlib's framing, so a full chunk outgrows the output buffer and
    // GravaArquivo stores it raw.
    case TCompressionLevel::clNone: return 0;
    case TCompressionLevel::clDefault: return Z_DEFAULT_COMPRESSION;
    case TCompressionLevel::clMax: return 9;
    }
    return Z_DEFAULT_COMPRESSION;
}

// Lowest byte first whatever the machine: 300 gives 2C 01 00 00. The unsigned copy makes the
// shifts well defined for negative lengths too.
QByteArray Int32(qint32 valor) {
    const quint32 v = static_cast<quint32>(valor);
    QByteArray b(4, '\0');
    b[0] = char(v & 0xFF);
    b[1] = char((v >> 8) & 0xFF);
    b[2] = char((v >> 16) & 0xFF);
    b[3] = char((v >> 24) & 0xFF);
    return b;
}

// Needs four bytes, which TLeitura::Le guarantees. Each goes through quint8 first, because a
// signed char such as FF would spread its sign over the higher bytes.
qint32 LeInt32(const QByteArray& b) {
    const auto u = [&](int i) { return quint32(quint8(b[i])); };
    return static_cast<qint32>(u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24));
}

// Names go to the archive as the file system's bytes; a name that is not UTF-8 came from
// an 8-bit Windows code page.
QByteArray BytesNome(const QString& nome) { return QFile::encodeName(nome); }
QString NomeDeBytes(const QByteArray& bytes) {
    // One replacement character makes the whole name be read again as Latin-1, where every byte is
    // a character: E7 becomes "ç".
    QString nome = QString::fromUtf8(bytes);
    if (nome.contains(QChar::ReplacementCharacter)) nome = QString::fromLatin1(bytes);
    return nome;
}

// An empty total counts as finished. The clamp is needed because m_totalSize keeps 32 bits, so in
// a very large backup the bytes done can pass the total.
int Percentual(qint64 feito, qint64 total) {
    if (total <= 0) return 100;
    const qint64 p = feito * 100 / total;
    return int(std::clamp<qint64>(p, 0, 100));
}

// Lets windows repaint and a cancel be handled between chunks. Event handlers therefore run in the
// middle of a backup or restore. Without an application object nothing is done.
void DeixaFilaRodar() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace

QString TextoErroBackup(int codigo) {
    switch (codigo) {
    case 1: return QStringLiteral("Cannot read file");
    case 2: return QStringLiteral("Overwriting file failed");
    case 3: return QStringLiteral("Cannot read archive");
    case 4: return QStringLiteral("Cannot write to archive");
    case 5: return QStringLiteral("Invalid archive type");
    case 6: return QStringLiteral("Compression error");
    case 7: return QStringLiteral("Cannot create temporary file to save the file IDs");
    default: return {};
    }
}

// The date fills the high 16 bits (year since 1980, month, day) and the time the low 16 (hour,
// minute, half seconds). 15 March 2002 gives 22*512 + 3*32 + 15 = 11375 for the date half.
quint32 DataHoraDos(const QDateTime& momento) {
    const QDateTime local = momento.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    // Seven bits hold the years 1980 to 2107; a date outside them, or an invalid one, becomes the
    // first day of the range.
    if (!d.isValid() || d.year() < 1980 || d.year() > 2107) return ((1u << 5) | 1u) << 16;  // 1980-01-01 00:00
    const quint32 data = quint32(((d.year() - 1980) << 9) | (d.month() << 5) | d.day());
    // Seconds are halved to fit five bits, so 45 is stored as 22 and reads back as 44.
    const quint32 hora = quint32((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
    return (data << 16) | hora;
}

QDateTime DataHoraDeDos(quint32 dos) {
    const quint32 data = dos >> 16;
    const quint32 hora = dos & 0xFFFF;
    const QDate d(int(1980 + (data >> 9)), int((data >> 5) & 0x0F), int(data & 0x1F));
    const QTime t(int(hora >> 11), int((hora >> 5) & 0x3F), int((hora & 0x1F) * 2));
    // Not every bit pattern is a date: zero has month 0 and day 0, and gives a null QDateTime.
    if (!d.isValid() || !t.isValid()) return {};
    return QDateTime(d, t);
}

// --- Writing ---

struct TvdBackup::TEscrita {
    // Not owned: points to the file held in arquivo or to the caller's stream.
    QIODevice* dispositivo = nullptr;
    std::unique_ptr<QFile> arquivo;  // null when writing to the caller's stream
    QString nome;
    int disco = 1;
    qint64 inicioVolume = 0;  // the stream's position where this volume began

    // Measured from the volume's start, since a caller's stream may hold other data before it and
    // keeps all volumes one after another.
    qint64 PosicaoVolume() const { return dispositivo->pos() - inicioVolume; }
    void Grava(const QByteArray& bytes) {
        // A short write, as on a full disk, counts as a failure.
        if (dispositivo->write(bytes) != bytes.size()) throw EvdErroBackup(4, TextoErroBackup(4));
    }
    // Closes a file of our own; the caller's stream is only let go and stays open.
    void Fecha() {
        if (arquivo) {
            arquivo->close();
            arquivo.reset();
        }
        dispositivo = nullptr;
    }
};

TvdBackup::TvdBackup() = default;
TvdBackup::~TvdBackup() = default;

void TvdBackup::SetBackupMode(TBackupMode modo) {
    m_backupMode = modo;
    // Leaving the incremental mode later does not turn the flag off again.
    if (modo == TBackupMode::bmIncremental) SetArchiveFlag = true;
}

// Disk 2 of "/b/dados.ec2" is "/b/dados.002". A dot counts only after the last slash, so
// "/b.old/dados" gives "/b.old/dados.002".
QString TvdBackup::NomeVolume(const QString& nomeArquivo, int disco) {
    const QString digitos = QStringLiteral("%1").arg(disco % 1000, 3, 10, QLatin1Char('0'));
    const int barra = nomeArquivo.lastIndexOf(QLatin1Char('/'));
    const int ponto = nomeArquivo.lastIndexOf(QLatin1Char('.'));
    const QString base = ponto > barra ? nomeArquivo.left(ponto) : nomeArquivo;
    return base + QLatin1Char('.') + digitos;
}

void TvdBackup::ListaArquivos(const QString& especificacao, QStringList& lista, const QString& nomeArquivo) const {
    // " /s" (after a space, as a word of its own): "/s" inside a path ("/srv") is no switch here.
    static const QRegularExpression kSubpastas(QStringLiteral("\\s/[sS](?=\\s|$)"));
    QString espec = especificacao.trimmed();
    const QRegularExpressionMatch m = kSubpastas.match(espec);
    const bool subpastas = m.hasMatch();
    if (m.hasMatch()) espec = espec.left(m.capturedStart()).trimmed();
    if (espec.isEmpty() || espec.compare(QStringLiteral("/s"), Qt::CaseInsensitive) == 0) return;

    const QFileInfo info(espec);
    const QString pasta = info.absolutePath();
    const QString padrao = info.fileName();
    QDir dir(pasta);
    if (!dir.exists() || padrao.isEmpty()) return;

    if (subpastas) {
        // Linked folders are left out, since one that points back up the tree would make the
        // recursion endless. The switch is passed on so that deeper levels are searched too.
        const QStringList filhas =
            dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
        for (const QString& filha : filhas)
            ListaArquivos(dir.absoluteFilePath(filha) + QLatin1Char('/') + padrao + QStringLiteral(" /s"), lista,
                          nomeArquivo);
    }

    // The archive must not be packed into itself while it grows. It is compared by path and, when
    // it already exists, by canonical path, which also finds it through a link.
    const QString arquivoProprio =
        nomeArquivo.isEmpty() || nomeArquivo == kNomeStream ? QString() : QFileInfo(nomeArquivo).absoluteFilePath();
    const QString proprioCanonico = arquivoProprio.isEmpty() ? QString() : QFileInfo(arquivoProprio).canonicalFilePath();
    const QFileInfoList achados = dir.entryInfoList({padrao}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& achado : achados) {
        const QString caminho = QDir::cleanPath(achado.absoluteFilePath());
        // A file matched by two specifications is stored once.
        if (lista.contains(caminho)) continue;
        if (!arquivoProprio.isEmpty() &&
            (caminho == QDir::cleanPath(arquivoProprio) ||
             (!proprioCanonico.isEmpty() && achado.canonicalFilePath() == proprioCanonico)))
            continue;
        lista.append(caminho);  // bmIncremental: no archive attribute here, every file counts
    }
}

void TvdBackup::Progresso(const QString& arquivo) {
    // m_totalSize is signed, so a total of 3000000000 is held as -1294967296; the unsigned cast
    // brings the real value back.
    if (OnProgress) OnProgress(*this, arquivo, Percentual(m_sizeDone, m_totalSize == 0 ? 0 : quint32(m_totalSize)), m_continue);
}

// The answer stays in m_continue as well, so a refusal also ends the loops of the caller. Without
// a handler, the answer 1 means going on.
bool TvdBackup::PedeDisco(int disco) {
    if (OnNeedDisk) {
        OnNeedDisk(*this, quint16(disco), m_continue);
    } else {
        const QString texto =
            QStringLiteral("Please insert disk %s and click OK to continue.").replace(QStringLiteral("%s"), QString::number(disco));
        m_continue = MensagemBackup(texto) == 1;
    }
    return m_continue;
}

// Writes one part of a file: the marker, chunks until the file ends or the volume is full, and a
// zero length. restante goes back to Backup, which calls again while bytes are left; origem keeps
// its position between the calls.
void TvdBackup::GravaArquivo(TEscrita& escrita, QFile& origem, qint64& restante) {
    try {
        // Taken before the marker moves the position; the test for a volume too small for a chunk
        // needs it.
        const bool volumeNovo = escrita.PosicaoVolume() == 0;
        escrita.Grava(kMarcador);
        m_archiveSize += 4;
        int blocos = 0;
        QByteArray fonte(kTamanhoBloco, '\0');
        QByteArray saida(kTamanhoBloco, '\0');
        // MaxSize 0 means no limit. Otherwise room is kept for one more chunk and for the volume
        // record that must still fit behind it.
        while (restante > 0 && m_continue && (MaxSize == 0 || escrita.PosicaoVolume() < MaxSize - kFolgaVolume)) {
            const qint64 n = origem.read(fonte.data(), std::min<qint64>(kTamanhoBloco, restante));
            // The file ended before the size measured when it was opened, or could not be read on.
            if (n <= 0) {
                m_errorCode = 1;
                m_continue = false;
                return;
            }
            restante -= n;
            m_sizeDone += n;

            z_stream z;
            std::memset(&z, 0, sizeof z);
            // A new stream for each chunk lets it be unpacked alone, even as the first of another
            // volume. The window of 15 is the one LeArquivo expects.
            if (deflateInit2(&z, NivelZlib(CompressionLevel), Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
                m_errorCode = 6;
                m_continue = false;
                return;
            }
            z.next_in = reinterpret_cast<Bytef*>(fonte.data());
            z.avail_in = uInt(n);
            z.next_out = reinterpret_cast<Bytef*>(saida.data());
            z.avail_out = uInt(saida.size());
            // The output buffer is as large as a full input chunk, so reaching the stream's end
            // means that the result fits.
            const int r = deflate(&z, Z_FINISH);
            const qint64 comprimido = qint64(saida.size()) - z.avail_out;
            deflateEnd(&z);
            qint32 l = 0;
            if (r == Z_STREAM_END) {
                l = qint32(comprimido);
                escrita.Grava(Int32(l));
                escrita.Grava(saida.left(int(comprimido)));
            } else if (r == Z_OK || r == Z_BUF_ERROR) {
                // It did not fit: the source bytes are stored as they are, and the negative length
                // tells LeArquivo not to inflate them.
                l = -qint32(n);
                escrita.Grava(Int32(l));
                escrita.Grava(fonte.left(int(n)));
            } else {
                m_errorCode = 6;
                m_continue = false;
                return;
            }
            ++blocos;
            m_archiveSize += std::abs(l) + 4;
            // A handler may clear m_continue here or in the progress report; the loop condition
            // then ends the file.
            DeixaFilaRodar();
            Progresso(m_currentFile);
        }
        // Ends this part, whether the file is finished or goes on in the next volume. An empty
        // file consists of the marker and this zero.
        escrita.Grava(Int32(0));
        m_archiveSize += 4;

        if (restante > 0 && m_continue) {
            // A fresh volume that cannot take a single chunk would ask for volumes forever.
            if (blocos == 0 && volumeNovo) throw EvdErroBackup(4, TextoErroBackup(4));
            const int disco = escrita.disco + 1;
            if (disco > kMaximoVolumes) throw EvdErroBackup(4, TextoErroBackup(4));
            // For disk 2 this is "NEXT:DISK002", written at the end of the old volume; Restore
            // takes the three digits from position 9.
            const QByteArray registro = kPrefixoVolume + QStringLiteral("%1").arg(disco, 3, 10, QLatin1Char('0')).toLatin1();
            escrita.Grava(Int32(registro.size()));
            escrita.Grava(registro);
            escrita.disco = disco;
            // Closed before the question, since the medium may be changed while it is shown.
            if (escrita.arquivo) {
                escrita.arquivo->close();
                escrita.arquivo.reset();
            }
            // After a refusal no device is set for the next volume; m_continue, now false, is what
            // keeps Backup from writing on.
            if (PedeDisco(disco)) {
                if (escrita.nome == kNomeStream) {
                    // In a stream the volumes follow each other, and only the point from which the
                    // size is measured moves.
                    escrita.inicioVolume = escrita.dispositivo->pos();
                } else {
                    auto volume = std::make_unique<QFile>(NomeVolume(escrita.nome, disco));
                    if (!volume->open(QIODevice::WriteOnly | QIODevice::Truncate)) throw EvdErroBackup(4, TextoErroBackup(4));
                    escrita.dispositivo = volume.get();
                    escrita.arquivo = std::move(volume);
                    escrita.inicioVolume = 0;
                }
            }
        }
    } catch (...) {
        m_continue = false;
        m_errorCode = 4;
    }
}

// Works in two passes: the first opens every listed file and adds up the sizes, the second writes.
// The result is true only once the closing zero has been written.
bool TvdBackup::Backup(const QStringList& especificacoes, const QString& nomeArquivo) {
    m_errorCode = 0;
    m_busy = true;
    QStringList lista;
    for (const QString& espec : especificacoes) ListaArquivos(espec, lista, nomeArquivo);

    m_continue = true;
    if (OnProgress) OnProgress(*this, QString(), 0, m_continue);
    qint64 total = 0;
    m_filesDone = 0;
    m_sizeDone = 0;
    m_archiveSize = 0;
    QByteArray ids;
    for (const QString& caminho : lista) {
        if (!m_continue) break;
        QFile f(caminho);
        if (!f.exists()) continue;
        // One unreadable or too large file stops the backup here, before an existing archive is
        // truncated.
        if (!f.open(QIODevice::ReadOnly) || f.size() >= kLimiteArquivo) {
            // Sizes are 32-bit in the archive: refused before anything is written for the file.
            m_errorCode = 1;
            m_continue = false;
            break;
        }
        total += f.size();
        // One line per file: path, tab, DOS date, "=", size and a line end.
        if (SaveFileID)
            ids += BytesNome(caminho) + '\t' +
                   QByteArray::number(DataHoraDos(QFileInfo(f).lastModified())) + '=' + QByteArray::number(f.size()) +
                   "\r\n";
    }

    std::unique_ptr<QTemporaryFile> arquivoIds;
    if (m_continue && SaveFileID) {
        arquivoIds = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/FIDXXXXXX"));
        // The flush matters because the file is opened a second time, by name, when its turn comes
        // to be packed.
        if (!arquivoIds->open() || arquivoIds->write(ids) != ids.size() || !arquivoIds->flush()) {
            m_continue = false;
            m_errorCode = 7;
        } else {
            // Must stay the first entry, as the writing loop recognises the list by index 0.
            lista.prepend(arquivoIds->fileName());
            total += ids.size();
        }
    }
    // Keeps the low 32 bits: 5000000000 bytes are stored as 705032704. The value serves the header
    // and the progress figure.
    m_totalSize = qint32(quint32(quint64(total) & 0xFFFFFFFFu));

    bool resultado = false;
    TEscrita escrita;
    escrita.nome = nomeArquivo;
    if (m_continue) {
        try {
            if (nomeArquivo == kNomeStream) {
                if (!BackupStream) throw EvdErroBackup(4, TextoErroBackup(4));
                escrita.dispositivo = BackupStream;
                // The archive may begin behind data already in the stream.
                escrita.inicioVolume = BackupStream->pos();
            } else {
                escrita.arquivo = std::make_unique<QFile>(nomeArquivo);
                if (!escrita.arquivo->open(QIODevice::WriteOnly | QIODevice::Truncate))
                    throw EvdErroBackup(4, TextoErroBackup(4));
                escrita.dispositivo = escrita.arquivo.get();
            }
            // The ID list travels in the archive but is not counted as a file.
            m_fileCount = int(lista.size()) - (arquivoIds ? 1 : 0);
            const QByteArray titulo = BackupTitle.toUtf8();
            // The length is that of the UTF-8 bytes, not of the characters, because Restore reads
            // that many bytes.
            escrita.Grava(Int32(qint32(titulo.size())));
            escrita.Grava(titulo);
            escrita.Grava(Int32(m_totalSize));
            escrita.Grava(Int32(m_fileCount));
        } catch (...) {
            m_errorCode = 4;
            m_continue = false;
        }
    }

    for (int i = 0; i < lista.size() && m_continue; ++i) {
        const QString& caminho = lista[i];
        const bool ehLista = arquivoIds && i == 0;
        QFile origem(caminho);
        if (!origem.exists()) continue;
        m_currentFile = caminho;
        try {
            // The list goes in under a fixed name instead of its temporary path, so that Restore
            // can recognise it.
            const QByteArray nome = ehLista ? kNomeListaIds.toLatin1() : BytesNome(caminho.trimmed());
            if (!origem.open(QIODevice::ReadOnly) || origem.size() >= kLimiteArquivo) {
                m_errorCode = 1;
                m_continue = false;
                break;
            }
            escrita.Grava(Int32(qint32(nome.size())));
            escrita.Grava(nome);
            escrita.Grava(Int32(qint32(DataHoraDos(QFileInfo(origem).lastModified()))));
            m_archiveSize += 8 + qint32(nome.size());
            qint64 restante = origem.size();
            // Runs at least once, so an empty file still gets its marker and zero; each further
            // turn writes a part in a new volume.
            do {
                GravaArquivo(escrita, origem, restante);
            } while (restante >= 1 && m_continue);
            if (m_continue && !ehLista) ++m_filesDone;
        } catch (...) {
            m_errorCode = 4;
            m_continue = false;
        }
    }

    if (m_continue && escrita.dispositivo) {
        try {
            // Stands where the next name length would be and tells Restore that the archive ends
            // here. A stopped backup does not get it.
            escrita.Grava(Int32(0));
            m_archiveSize += 4;
            resultado = true;
        } catch (...) {
            m_errorCode = 4;
        }
    }
    escrita.Fecha();
    arquivoIds.reset();
    FimProgresso();
    m_busy = false;
    // Comes last because it throws when there is no error handler: the files are closed and m_busy
    // is cleared by then.
    ReportaErro();
    return resultado;
}

// --- Reading ---

struct TvdBackup::TLeitura {
    QIODevice* dispositivo = nullptr;
    std::unique_ptr<QFile> arquivo;
    QString nome;

    // Gives exactly n bytes or raises error 3, so a truncated archive is noticed at the first
    // field it lacks.
    QByteArray Le(qint64 n) {
        QByteArray b = dispositivo->read(n);
        if (b.size() != n) throw EvdErroBackup(3, TextoErroBackup(3));
        return b;
    }
    qint32 LeInt() { return LeInt32(Le(4)); }
    void Pula(qint64 n) {
        // A sequential stream cannot seek: read past the bytes instead.
        if (dispositivo->isSequential()) {
            Le(n);
        } else {
            // The size is compared because a seek past the end of a file can succeed, and the loss
            // would show up only later.
            if (dispositivo->pos() + n > dispositivo->size() || !dispositivo->seek(dispositivo->pos() + n))
                throw EvdErroBackup(3, TextoErroBackup(3));
        }
    }
};

// Reads the part of a file that lies in one volume; a null destino steps over it. A wrong format
// or a short read is thrown, while a chunk that does not unpack sets m_errorCode to 6 and returns,
// so callers that write a file must check both.
void TvdBackup::LeArquivo(TLeitura& leitura, QFile* destino) {
    if (leitura.Le(4) != kMarcador) throw EvdErroBackup(5, TextoErroBackup(5));
    QByteArray saida(kTamanhoBloco, '\0');
    while (m_continue) {
        const qint32 l = leitura.LeInt();
        if (l == 0) break;
        // Tested before reading: a chunk is never longer than a block, packed or raw.
        if (l < -kTamanhoBloco || l > kTamanhoBloco) throw EvdErroBackup(5, TextoErroBackup(5));
        const qint32 tamanho = std::abs(l);
        if (!destino) {
            leitura.Pula(tamanho);
            DeixaFilaRodar();
            continue;
        }
        const QByteArray dados = leitura.Le(tamanho);
        QByteArray escrever;
        // The sign chooses: positive is a zlib stream, negative is raw data of that length.
        if (l > 0) {
            z_stream z;
            std::memset(&z, 0, sizeof z);
            if (inflateInit2(&z, 15) != Z_OK) {
                m_errorCode = 6;
                m_continue = false;
                break;
            }
            // zlib's input pointer is not const, but inflate does not write through it.
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
            z.avail_in = uInt(dados.size());
            z.next_out = reinterpret_cast<Bytef*>(saida.data());
            z.avail_out = uInt(saida.size());
            const int r = inflate(&z, Z_NO_FLUSH);
            const qint64 produzido = qint64(saida.size()) - z.avail_out;
            inflateEnd(&z);
            // A chunk is one whole stream: anything short of its end is a damaged chunk.
            if (r != Z_STREAM_END) {
                m_errorCode = 6;
                m_continue = false;
                break;
            }
            escrever = saida.left(int(produzido));
        } else {
            escrever = dados;
        }
        if (destino->write(escrever) != escrever.size()) throw EvdErroBackup(1, TextoErroBackup(1));
        m_sizeDone += escrever.size();
        DeixaFilaRodar();
        Progresso(m_currentFile);
    }
}

// Turns a stored name into the path to write. With the folder "/r/", "c:\dados\x.mdb" gives
// "/r/dados/x.mdb" when RestoreFullPath is set and "/r/x.mdb" when not. pasta must be empty or end
// with "/". A name that gives no usable file name sets recusado.
QString TvdBackup::CaminhoDestino(const QString& nomeGuardado, const QString& pasta, bool& recusado) const {
    recusado = false;
    // A name with "\" was written on Windows ("c:\dados\x.mdb"); ours use "/".
    QString nome = nomeGuardado;
    if (nome.contains(QLatin1Char('\\'))) nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A name that ends in a slash means a folder, not a file.
    if (nome.endsWith(QLatin1Char('/'))) {
        recusado = true;
        return {};
    }
    const QStringList partes = nome.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A ".." part could lead out of the destination folder, so it is refused wherever it stands.
    for (const QString& parte : partes)
        if (parte == QStringLiteral("..")) {
            recusado = true;
            return {};
        }
    const QString arquivo = partes.isEmpty() ? QString() : partes.last();
    if (arquivo.isEmpty() || arquivo == QStringLiteral(".")) {
        recusado = true;
        return {};
    }
    // Without a folder the file goes to the path it was stored with.
    if (pasta.isEmpty()) return nome;
    if (!RestoreFullPath) return pasta + arquivo;
    // The stored path under the folder, without its root: a drive "c:" or our leading "/".
    QStringList relativas = partes;
    static const QRegularExpression kDrive(QStringLiteral("^[A-Za-z]:$"));
    if (!relativas.isEmpty() && kDrive.match(relativas.first()).hasMatch()) relativas.removeFirst();
    relativas.removeAll(QStringLiteral("."));
    if (relativas.isEmpty()) {
        recusado = true;
        return {};
    }
    return pasta + relativas.join(QLatin1Char('/'));
}

// A missing file or stream returns false without reporting an error. Problems in the archive's
// structure are mostly thrown, while those with the file being restored go through falhaDestino
// and ReportaErro.
bool TvdBackup::Restore(const QString& nomeArquivo, const QString& pastaDestino) {
    QString pasta = pastaDestino;
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');

    m_errorCode = 0;
    m_filesDone = 0;
    m_continue = true;
    TLeitura leitura;
    leitura.nome = nomeArquivo;
    if (nomeArquivo == kNomeStream) {
        if (!RestoreStream) return false;
        leitura.dispositivo = RestoreStream;
    } else {
        if (!QFileInfo(nomeArquivo).isFile()) return false;
        leitura.arquivo = std::make_unique<QFile>(nomeArquivo);
        if (!leitura.arquivo->open(QIODevice::ReadOnly)) throw EvdErroBackup(3, TextoErroBackup(3));
        leitura.dispositivo = leitura.arquivo.get();
    }
    m_busy = true;
    // Clears m_busy on the ways out by exception below.
    struct TFimRestauracao {
        TvdBackup& b;
        ~TFimRestauracao() { b.m_busy = false; }
    } fim{*this};

    const qint32 tamanhoTitulo = leitura.LeInt();
    if (tamanhoTitulo < 0 || tamanhoTitulo > kMaximoNome) throw EvdErroBackup(3, TextoErroBackup(3));
    // The title is read only to step over it.
    leitura.Le(tamanhoTitulo);
    m_totalSize = leitura.LeInt();
    m_fileCount = leitura.LeInt();
    m_sizeDone = 0;

    std::unique_ptr<QFile> destino;  // the file being restored (kept across a volume change)
    QString nomeDestino;
    quint32 dataDestino = 0;
    // The order matters: the handler gets the file still open, then the flush writes what is
    // pending, and only then is the date set, since a later write would change it.
    const auto terminaDestino = [&]() {
        if (!destino) return;
        if (OnFileRestored) OnFileRestored(*this, nomeDestino, *destino);
        destino->flush();
        destino->setFileTime(DataHoraDeDos(dataDestino), QFileDevice::FileModificationTime);
        destino->close();
        destino.reset();
    };
    const auto falhaDestino = [&]() {
        // A file that could not be written whole is not left behind as if it were.
        if (destino) {
            destino->close();
            destino->remove();
            destino.reset();
        }
        // A code already set, such as 6 from LeArquivo, is kept.
        if (m_errorCode == 0) m_errorCode = 1;
        m_continue = false;
    };

    while (m_continue) {
        const qint32 n = leitura.LeInt();
        if (n == 0) break;
        if (n < 0 || n > kMaximoNome) throw EvdErroBackup(3, TextoErroBackup(3));
        const QByteArray bytesNome = leitura.Le(n);

        if (bytesNome.startsWith(kPrefixoVolume)) {
            const QString digitos = QString::fromLatin1(bytesNome.mid(9, 3));
            bool ok = false;
            const int disco = digitos.toInt(&ok);
            if (!ok) throw EvdErroBackup(3, TextoErroBackup(3));
            if (leitura.arquivo) leitura.arquivo->close();
            if (nomeArquivo != kNomeStream) {
                const QString volume = NomeVolume(nomeArquivo, disco);
                // Asks at least once, and again until the volume is there or the user gives up.
                do {
                    PedeDisco(disco);
                } while (m_continue && !QFileInfo::exists(volume));
                if (!m_continue) break;
                leitura.arquivo = std::make_unique<QFile>(volume);
                if (!leitura.arquivo->open(QIODevice::ReadOnly)) throw EvdErroBackup(3, TextoErroBackup(3));
                leitura.dispositivo = leitura.arquivo.get();
            } else if (!PedeDisco(disco)) {
                break;
            }
            // A new volume begins with the rest of the interrupted file, without name or date. It
            // goes on into the open destination, or is stepped over if the file was being skipped.
            if (destino) {
                try {
                    LeArquivo(leitura, destino.get());
                } catch (const std::exception&) {
                    falhaDestino();
                    break;
                }
                if (m_errorCode != 0) {
                    falhaDestino();
                    break;
                }
            } else {
                LeArquivo(leitura, nullptr);
            }
            continue;
        }

        // The file before a volume change ended at its record; any other entry closes it.
        terminaDestino();
        const QString nome = NomeDeBytes(bytesNome);
        const quint32 data = quint32(leitura.LeInt());
        bool recusado = false;
        QString alvo = CaminhoDestino(nome, pasta, recusado);
        // The ID list is stepped over before recusado is looked at, so its name cannot stop the
        // restore.
        if (nome == kNomeListaIds) {
            LeArquivo(leitura, nullptr);
            continue;
        }
        if (recusado) {
            m_errorCode = 1;
            m_continue = false;
            break;
        }
        const QFileInfo infoAlvo(alvo);
        const bool existe = infoAlvo.exists();
        // Compared in DOS form, where a later date is a larger number. Both sides have lost the
        // odd second, so a file of 10:30:45 equals its archived 10:30:44 and does not count as
        // older.
        const quint32 dataAlvo = existe ? DataHoraDos(infoAlvo.lastModified()) : 0;
        bool restaura = false;
        switch (RestoreMode) {
        case TRestoreMode::rmAll: restaura = true; break;
        case TRestoreMode::rmNoOverwrite: restaura = !existe; break;
        case TRestoreMode::rmNewer: restaura = !existe || dataAlvo < data; break;
        case TRestoreMode::rmExisting: restaura = existe; break;
        case TRestoreMode::rmExistingNewer: restaura = existe && dataAlvo < data; break;
        }
        // Asked only about files the mode has already chosen.
        if (restaura && OnRestoreFile) OnRestoreFile(*this, alvo, data, restaura);
        if (restaura) {
            const QString pastaAlvo = QFileInfo(alvo).absolutePath();
            QDir().mkpath(pastaAlvo);
            restaura = QFileInfo(pastaAlvo).isDir();
        }
        if (!restaura) {
            // The chunks must still be passed over to reach the next entry.
            LeArquivo(leitura, nullptr);
            continue;
        }
        m_currentFile = alvo;
        nomeDestino = alvo;
        dataDestino = data;
        destino = std::make_unique<QFile>(alvo);
        if (!destino->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // Dropped first so that falhaDestino does not delete an existing file that merely
            // could not be opened.
            destino.reset();
            falhaDestino();
            break;
        }
        try {
            LeArquivo(leitura, destino.get());
        } catch (const std::exception&) {
            falhaDestino();
            break;
        }
        if (m_errorCode != 0) {
            falhaDestino();
            break;
        }
        // Counted with its first part; the parts in later volumes do not count again.
        ++m_filesDone;
        if (!m_continue) {
            // Stopped within the file: it stays as written so far.
            destino->close();
            destino.reset();
            break;
        }
        // Its date is set when the next record shows the file did not go on in another volume.
    }
    // No further record closes the last file, so it is finished here. After an error or a stop the
    // block below closes it without date or handler call.
    if (m_errorCode == 0 && m_continue) terminaDestino();
    if (destino) {
        destino->close();
        destino.reset();
    }
    if (leitura.arquivo) leitura.arquivo->close();

    const bool resultado = m_errorCode == 0 && m_continue;
    FimProgresso();
    m_busy = false;
    ReportaErro();
    return resultado;
}

void TvdBackup::FimProgresso() {
    // The closing report: a handler that refuses to go on has nothing left to stop.
    bool continuar = m_continue;
    try {
        if (OnProgress) OnProgress(*this, QString(), 100, continuar);
    } catch (const std::exception&) {
    }
}

// Without a handler the error is thrown, and the caller's return value is then not reached.
void TvdBackup::ReportaErro() {
    if (m_errorCode == 0) return;
    const QString texto = TextoErroBackup(m_errorCode);
    if (OnError)
        OnError(*this, m_errorCode, texto);
    else
        throw EvdErroBackup(m_errorCode, texto);
}

int MensagemBackup(const QString& texto, const QStringList& valores) {
    QString mensagem = texto;
    // Each value replaces the first "%p" still in the text: "%p of %p" with 2 and 5 gives "2 of
    // 5". Surplus values are ignored.
    for (const QString& valor : valores) {
        const int i = mensagem.indexOf(QStringLiteral("%p"));
        if (i < 0) break;
        mensagem.replace(i, 2, valor);
    }
    // A responder, when set, answers in place of the window; replies other than 1 and 2 become -1,
    // which PedeDisco takes as a refusal.
    if (const TRespostaMensagem& resposta = RespostaMensagens()) {
        const int r = resposta(TvdMsgType::vdmtOKCancel, mensagem);
        return r == 1 || r == 2 ? r : -1;
    }
    return TfvdFormBackup2002::Mostra(mensagem, 3, QStringLiteral("Confirme"));
}
