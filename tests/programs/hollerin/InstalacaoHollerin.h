#pragma once
// A data folder as an installation leaves it for Hollerin: BD_CONFIG.ini with the main edition's
// section and the database the release scripts make (a copy of the kept model file), and the
// daily copies written by the backup engine of the product, made once per test program.
#include "core/db/BackupFirebird.h"
#include "core/db/MetodosBanco.h"
#include "core/db/ZipBackup.h"
#include "core/db/vdConnection.h"
#include "core/util/IniFile.h"
#include "support/AmbienteTeste.h"
#include "support/BancoFazenda.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace InstalacaoHollerin {

inline const TCredenciaisFirebird kCredenciais{QStringLiteral("SYSDBA"), QStringLiteral("masterkey")};

// BD_CONFIG.ini of the data folder with the edition's default section (Firebird, its database
// in the data folder); `pastaBanco` moves the database into another folder.
inline void EscreveBDConfig(const QString& secao = QStringLiteral("ConexaoMirel"), const QString& pastaBanco = {}) {
    TIniFile ini(CaminhoBDConfig());
    ConfiguraBancoPadraoSistema(ini, secao);
    if (!pastaBanco.isEmpty()) ini.WriteString(secao, QStringLiteral("CaminhoArquivo"), pastaBanco);
}

inline bool CopiaModelo(const QString& destino) {
    QDir().mkpath(QFileInfo(destino).absolutePath());
    QFile::remove(destino);
    if (!QFile::copy(CaminhoBancoModelo(), destino)) return false;
    return QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
}

inline int Conta(const QString& banco, const QString& sql) {
    auto c = TBancoTeste::AbreBanco(banco, QStringLiteral("conta-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    QSqlQuery q = c->Executa(sql);
    const int n = q.next() ? q.value(0).toInt() : -1;
    q.finish();
    c->Close();
    return n;
}

// The rows that tell the copies apart: a user of the copy's own, absent from a fresh database.
inline QString SqlMarca(const QString& nome) {
    return QStringLiteral("SELECT COUNT(*) FROM evdUsuario WHERE nmUsuario = '%1'").arg(nome);
}

// The file behind a name (device and inode): a restore puts another file under the database's name,
// while opening the database rewrites its header (the bytes change, the file stays).
inline QString Identidade(const QString& arquivo) {
    struct stat s {};
    if (::stat(QFile::encodeName(arquivo).constData(), &s) != 0) return {};
    return QStringLiteral("%1:%2").arg(qulonglong(s.st_dev)).arg(qulonglong(s.st_ino));
}

// A database with the user "COPIA" (code 77) and its backups, ".fbk" and ".fbkz", made by the
// product's backup once per test program.
class TCopiasModelo {
public:
    static const TCopiasModelo& Instancia() {
        static TCopiasModelo c;
        return c;
    }
    QString banco;  // the database the copies were made of
    QString fbk;
    QString fbkz;
    QString erro;

private:
    TCopiasModelo() {
        banco = m_dir.filePath(QStringLiteral("origem.fdb"));
        fbk = m_dir.filePath(QStringLiteral("copia.fbk"));
        try {
            if (!CopiaModelo(banco)) throw EvdErro(QStringLiteral("cópia do modelo falhou"));
            {
                auto c = TBancoTeste::AbreBanco(banco, QStringLiteral("marca-copia"));
                c->ExecutaComando(QStringLiteral(
                    "INSERT INTO evdUsuario (cdUsuario, cdSistema, nmUsuario, flCifrada, flStatus, flAtivo, cdEmpresa, flLogado) "
                    "VALUES (77, 10, 'COPIA', 0, '0', 'S', 0, 'N')"));
                c->Close();
            }
            GeraBackup(banco, fbk, false, false, kCredenciais);
            const QString paraZip = m_dir.filePath(QStringLiteral("copiaz.fbk"));
            QFile::copy(fbk, paraZip);
            fbkz = CompactaBackup(paraZip);
        } catch (const std::exception& e) {
            erro = MensagemDaExcecao(e);
        }
    }
    QTemporaryDir m_dir;
};

}  // namespace InstalacaoHollerin
