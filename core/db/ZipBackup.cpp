/*
 * Packs a database backup into a one-entry zip archive and unpacks it again. Both directions write
 * to a temporary name beside the target and rename it at the end, so a failure midway leaves an
 * existing target untouched. Failures reach the caller as EvdErro, after the archive handle is
 * released and the temporary file removed.
 */
#include "core/db/ZipBackup.h"

#include "core/util/Excecoes.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <filesystem>
#include <zip.h>

static std::filesystem::path caminhoFs(const QString& s) { return std::filesystem::path(QFile::encodeName(s).toStdString()); }

// Room left on the disk after the unpacked copy: the restore writes the database beside it.
static constexpr qint64 kFolgaDisco = 16 * 1024 * 1024;

// Copies the text out of the handle, so it must be called before zip_discard frees z.
static QString erroZip(zip_t* z) { return QString::fromLocal8Bit(zip_strerror(z)); }

// "a.fbk" gives "a.fbkz", while a name without that ending keeps it whole: "a.bak" gives
// "a.bak.fbkz".
QString NomeBackupCompactado(const QString& arquivoFbk) {
    if (arquivoFbk.endsWith(QStringLiteral(".fbk"), Qt::CaseInsensitive)) return arquivoFbk.chopped(4) + QStringLiteral(".fbkz");
    return arquivoFbk + QStringLiteral(".fbkz");
}

void CompactaArquivo(const QString& arquivo, const QString& arquivoZip) {
    if (!QFileInfo::exists(arquivo)) throw EvdErro(QStringLiteral("Arquivo não encontrado \"%1\".").arg(arquivo));
    const QString temporario = arquivoZip + QStringLiteral(".parcial");
    // Clears what an interrupted earlier run may have left under this name.
    QFile::remove(temporario);
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(temporario).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, codigo);
        const QString msg = QString::fromLocal8Bit(zip_error_strerror(&e));
        zip_error_fini(&e);
        throw EvdErro(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(temporario, msg));
    }
    // Length -1 means up to the end of the file. The data is read only in zip_close, so the input
    // must stay in place until then.
    zip_source_t* fonte = zip_source_file(z, QFile::encodeName(arquivo).constData(), 0, -1);
    const QByteArray entrada = QFileInfo(arquivo).fileName().toUtf8();
    if (!fonte || zip_file_add(z, entrada.constData(), fonte, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        const QString msg = erroZip(z);
        // libzip takes ownership of the source only when zip_file_add succeeds; until then it is
        // freed here.
        if (fonte) zip_source_free(fonte);
        zip_discard(z);
        QFile::remove(temporario);
        throw EvdErro(QStringLiteral("Não foi possível compactar \"%1\": %2").arg(arquivo, msg));
    }
    // Compression and writing happen here, so a full disk or a read error shows up at this call. A
    // failed close leaves the handle open, hence the discard.
    if (zip_close(z) != 0) {
        const QString msg = erroZip(z);
        zip_discard(z);
        QFile::remove(temporario);
        throw EvdErro(QStringLiteral("Não foi possível compactar \"%1\": %2").arg(arquivo, msg));
    }
    std::error_code ec;
    // std::filesystem::rename replaces an existing archive, which QFile::rename refuses to do.
    std::filesystem::rename(caminhoFs(temporario), caminhoFs(arquivoZip), ec);
    if (ec) {
        QFile::remove(temporario);
        throw EvdErro(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(arquivoZip, QString::fromStdString(ec.message())));
    }
}

QString CompactaBackup(const QString& arquivoFbk, bool /*dividir*/) {
    const QString destino = NomeBackupCompactado(arquivoFbk);
    CompactaArquivo(arquivoFbk, destino);
    // Reached only when CompactaArquivo did not throw, so the plain backup goes only once the
    // archive has its final name.
    QFile::remove(arquivoFbk);
    return destino;
}

QString DescompactaBackup(const QString& arquivoFbkz, const QString& destinoPedido) {
    // Without a requested target the last letter is dropped: "a.fbkz" unpacks to "a.fbk".
    const QString destino = destinoPedido.isEmpty() ? arquivoFbkz.chopped(1) : destinoPedido;
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivoFbkz).constData(), ZIP_RDONLY, &codigo);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, codigo);
        const QString msg = QString::fromLocal8Bit(zip_error_strerror(&e));
        zip_error_fini(&e);
        throw EvdErro(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(arquivoFbkz, msg));
    }
    // Releases the archive and builds the exception for the caller to throw. The message is
    // already a QString copy by then, so discarding z cannot invalidate it.
    auto falha = [&](const QString& msg) {
        zip_discard(z);
        return EvdErro(QStringLiteral("Não foi possível descompactar \"%1\": %2").arg(arquivoFbkz, msg));
    };
    if (zip_get_num_entries(z, 0) < 1) throw falha(QStringLiteral("o arquivo está vazio"));
    // The entry is written no further than the size it declares, and only when the disk has room for it.
    zip_stat_t estado;
    zip_stat_init(&estado);
    if (zip_stat_index(z, 0, 0, &estado) != 0 || !(estado.valid & ZIP_STAT_SIZE))
        throw falha(QStringLiteral("o tamanho da cópia não pôde ser lido"));
    const qint64 declarado = static_cast<qint64>(estado.size);
    const qint64 livre = QStorageInfo(QFileInfo(destino).absolutePath()).bytesAvailable();
    // A size too large for qint64 turns negative and is refused. A negative free space means it is
    // unknown, and the check is skipped. A 100 MB copy needs 116 MB free.
    if (declarado < 0 || (livre >= 0 && declarado > livre - kFolgaDisco))
        throw falha(QStringLiteral("não há espaço em disco para os %1 MB da cópia").arg(declarado / (1024 * 1024) + 1));
    zip_file_t* entrada = zip_fopen_index(z, 0, 0);
    if (!entrada) throw falha(erroZip(z));
    // The entry's own name is not used: the file always lands beside the archive.
    const QString temporario = destino + QStringLiteral(".tmp");
    QFile saida(temporario);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        zip_fclose(entrada);
        throw falha(saida.errorString());
    }
    QByteArray buf(1 << 16, '\0');
    QString erro;
    qint64 escritos = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(entrada, buf.data(), buf.size());
        if (n < 0) {
            erro = QString::fromLocal8Bit(zip_file_strerror(entrada));
            break;
        }
        if (n == 0) break;
        escritos += n;
        // Checked before the write, so the block that passes the declared size never reaches the
        // disk.
        if (escritos > declarado) {
            erro = QStringLiteral("a cópia passa do tamanho declarado no arquivo");
            break;
        }
        if (saida.write(buf.constData(), n) != n) {
            erro = saida.errorString();
            break;
        }
    }
    zip_fclose(entrada);
    saida.close();
    // The entry and the output are closed by now, so the partial file can be removed on either
    // kind of error.
    if (!erro.isEmpty()) {
        QFile::remove(temporario);
        throw falha(erro);
    }
    zip_discard(z);
    std::error_code ec;
    std::filesystem::rename(caminhoFs(temporario), caminhoFs(destino), ec);
    if (ec) {
        QFile::remove(temporario);
        throw EvdErro(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(destino, QString::fromStdString(ec.message())));
    }
    return destino;
}
