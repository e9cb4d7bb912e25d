#pragma once
// A file kept in a folder (the temp folder) for later tests and test processes, named by what
// made it: "<prefix><signature><suffix>". A file under that name is always whole: it is written
// under another name and renamed into place, so a process killed mid-copy leaves no half file
// under it. Namesakes of other signatures, and copies a killed process left, go after a day
// untouched; one used lately may belong to another checkout's tests.
#include <QByteArray>
#include <QString>

class TArquivoGuardado {
public:
    TArquivoGuardado(const QString& prefixo, const QByteArray& assinatura, const QString& sufixo,
                     const QString& pasta = {});  // the temp folder when empty
    const QString& Caminho() const { return m_caminho; }
    bool Existe() const;
    // Keeps a copy of `origem` under Caminho(), readable by its owner only; false when it could not.
    bool Guarda(const QString& origem) const;

private:
    QString m_caminho;
};
