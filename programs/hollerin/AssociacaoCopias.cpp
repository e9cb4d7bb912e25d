/*
 * Registers the backup file type for the current user by filling two shared templates into the
 * user's data folder and setting the default program in mimeapps.list. The helpers report failure
 * through an error text, which the registration returns as its own result. The desktop caches are
 * refreshed last, when the files they are built from are in place.
 */
#include "programs/hollerin/AssociacaoCopias.h"

#include "core/util/IniFile.h"
#include "core/util/Pastas.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

// An empty result can also mean an empty file; only a filled `erro` tells that the open failed.
QString leModelo(const QString& nome, QString& erro) {
    QFile f(Pastas::ArquivoCompartilhado(nome));
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(f.fileName());
        return {};
    }
    return QString::fromUtf8(f.readAll());
}

bool grava(const QString& arquivo, const QString& texto, QString& erro) {
    // The result is not checked: if the folder cannot be made, the open below fails and supplies
    // the message.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    const QByteArray bytes = texto.toUtf8();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        erro = QStringLiteral("Não foi possível gravar \"%1\": %2").arg(arquivo, f.errorString());
        return false;
    }
    return true;
}

// The desktop's caches, where the tool is installed; without it the files still count at the next login.
void atualizaCache(const QString& ferramenta, const QString& pasta) {
    const QString exe = QStandardPaths::findExecutable(ferramenta);
    if (exe.isEmpty()) return;
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(exe, {pasta});
    // Waits up to 30 seconds, then kills the tool and gives it 2 more to end, so that the QProcess
    // is not destroyed while its process still runs. The outcome is not reported to the caller.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(2000);
    }
}

}  // namespace

QString EntradaProgramaHollerin(const QString& modelo, const QString& programa) {
    // Inside the quotes the entry format escapes ", `, $ and \ with a backslash, the file escapes
    // each backslash once more, and a "%" is written twice.
    QString caminho;
    // For example /opt/a$b%c becomes /opt/a\\$b%%c, and one backslash in the path becomes four,
    // counting the character itself added at the end of each pass.
    for (const QChar c : programa) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')) caminho += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\\')) caminho += QStringLiteral("\\\\\\");
        else if (c == QLatin1Char('%')) caminho += QLatin1Char('%');
        caminho += c;
    }
    QString r = modelo;
    return r.replace(QStringLiteral("@PROGRAMA@"), QLatin1Char('"') + caminho + QLatin1Char('"'));
}

QString RegistraAssociacaoCopias(const QString& programa) {
    QString erro;
    const QString tipo = leModelo(QStringLiteral("area_de_trabalho/mirel-backup.xml"), erro);
    // Read only when the first template gave text, so a second failure cannot replace the first
    // message. Both are read before anything is written.
    const QString entrada = tipo.isEmpty() ? QString() : leModelo(QStringLiteral("associacao/hollerin.desktop"), erro);
    if (!erro.isEmpty()) return erro;
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!grava(dados + QStringLiteral("/mime/packages/mirel-backup.xml"), tipo, erro) ||
        !grava(dados + QStringLiteral("/applications/hollerin.desktop"), EntradaProgramaHollerin(entrada, programa), erro))
        return erro;
    // grava makes the folders of its own files; this list is written through TIniFile, so its
    // folder is made here.
    QDir().mkpath(config);
    TIniFile lista(config + QStringLiteral("/mimeapps.list"));
    if (!lista.WriteString(QStringLiteral("Default Applications"), kTipoCopiaSeguranca, QStringLiteral("hollerin.desktop")))
        return QStringLiteral("Não foi possível gravar \"%1\".").arg(lista.FileName());
    atualizaCache(QStringLiteral("update-mime-database"), dados + QStringLiteral("/mime"));
    atualizaCache(QStringLiteral("update-desktop-database"), dados + QStringLiteral("/applications"));
    return {};
}
