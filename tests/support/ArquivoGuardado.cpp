/*
 * Keeps a copy of a file for reuse. The constructor works out its path and clears old files with
 * the same prefix; Guarda then copies a source there in blocks and makes it visible only once
 * complete. Callers ask Existe first and call Guarda when there is nothing to reuse.
 */
#include "support/ArquivoGuardado.h"

#include "core/util/PausaTeste.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

TArquivoGuardado::TArquivoGuardado(const QString& prefixo, const QByteArray& assinatura, const QString& sufixo,
                                   const QString& pasta) {
    const QDir dir(pasta.isEmpty() ? QDir::tempPath() : pasta);
    const QString nome = prefixo + QString::fromLatin1(assinatura) + sufixo;
    m_caminho = dir.filePath(nome);
    const QDateTime limite = QDateTime::currentDateTime().addDays(-1);
    for (const QFileInfo& velho : dir.entryInfoList({prefixo + QLatin1Char('*')}, QDir::Files | QDir::Hidden))
        if (velho.fileName() != nome && velho.lastModified() < limite) QFile::remove(velho.absoluteFilePath());
}

bool TArquivoGuardado::Existe() const { return QFileInfo::exists(m_caminho); }

bool TArquivoGuardado::Guarda(const QString& origem) const {
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly)) return false;
    // Written under a name of its own (or none) and renamed over Caminho() only on commit().
    QSaveFile saida(m_caminho);
    if (!saida.open(QIODevice::WriteOnly)) return false;
    saida.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray bloco;
    // An empty block means end of file or a read error; the check after the loop tells them apart.
    while (!(bloco = entrada.read(1 << 20)).isEmpty()) {
        if (saida.write(bloco) != bloco.size()) {
            saida.cancelWriting();
            break;
        }
        PontoPausaTeste("arquivo-guardado-bloco");
    }
    if (entrada.error() != QFileDevice::NoError) saida.cancelWriting();
    // After cancelWriting(), commit() returns false and an earlier file stays as it was.
    return saida.commit();
}
