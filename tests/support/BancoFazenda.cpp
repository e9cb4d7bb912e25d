#include "support/BancoFazenda.h"

#include "support/ArquivoGuardado.h"

#include "core/util/Pastas.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/db/CriaBancoFirebird.h"
#include "core/db/ServicoFirebird.h"
#include "core/db/vdConnection.h"
#include "data/herd/ContextoGranja.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <stdexcept>

namespace {
const QString kUsuario = QStringLiteral("SYSDBA");
const QString kSenha = QStringLiteral("masterkey");

QString pastaScripts() { return Pastas::ArquivoCompartilhado(QStringLiteral("scripts")); }

}  // namespace

QByteArray AssinaturaScriptsBanco() {
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(DataReleasePrograma().toString(Qt::ISODate).toUtf8());
    h.addData("escrita-assincrona");  // files of before were made with forced writes
    h.addData(AssinaturaTabelasTrabalho().toUtf8());  // the work tables are made with the database
    for (const QString& pasta : {pastaScripts(), pastaScripts() + "/Esquema",
                                 pastaScripts() + "/Procedimentos"}) {
        for (const QString& f : QDir(pasta).entryList({"*.sql"}, QDir::Files, QDir::Name)) {
            QFile arq(QDir(pasta).filePath(f));
            if (arq.open(QIODevice::ReadOnly)) h.addData(f.toUtf8() + arq.readAll());
        }
    }
    return h.result().toHex().left(16);
}

namespace {

class BancoModelo {
public:
    static const QString& Caminho() {
        static BancoModelo modelo;
        // Another checkout's tests remove copies made from other scripts: build it again.
        if (!QFileInfo::exists(modelo.m_caminho)) modelo.constroi();
        return modelo.m_caminho;
    }

private:
    BancoModelo() { constroi(); }
    void constroi() {
        const TArquivoGuardado guardado(QStringLiteral("mirel-esquema-"), AssinaturaScriptsBanco(), QStringLiteral(".fdb"));
        m_caminho = guardado.Caminho();
        if (guardado.Existe()) return;
        const QString novo = m_dir.filePath(QStringLiteral("modelo.fdb"));
        QFile::remove(novo);
        CriaBancoFirebird(novo, kUsuario, kSenha);
        // A test's file lives as long as the test: waiting for the disk on every write buys nothing
        // and takes most of a test's time. The copies keep this mode.
        DefineEscritaSincrona(novo, kUsuario, kSenha, false);
        QString erro;
        {
            auto c = TBancoTeste::AbreBanco(novo, QStringLiteral("esquema-modelo-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
            TConfigAtualizacaoBanco config;
            config.pastaScripts = pastaScripts();
            config.dataRelease = DataReleasePrograma();
            config.aplicaIntegradora = false;
            TRetornoAtualizacao retorno;
            retorno.erro = [&erro](const QString& t) { erro = t; };
            // as the program's update: the shared work tables are made with the database
            DefineTabelasTrabalhoNaAtualizacao([](TvdConnection& conexao) { AtualizaTabelasTrabalhoBanco(conexao); });
            AtualizaBancoRelease(*c, config, retorno);
        }
        if (!erro.isEmpty()) throw std::runtime_error(("scripts do banco falharam: " + erro).toStdString());
        if (!guardado.Guarda(novo)) m_caminho = novo;
    }
    QTemporaryDir m_dir;
    QString m_caminho;
};
}  // namespace

const QString& CaminhoBancoModelo() { return BancoModelo::Caminho(); }

TBancoFazenda::TBancoFazenda(const TAmbienteTeste& ambiente, const QString& nome)
    : TBancoTeste(ambiente, nome, [](const QString& caminho) {
          QFile::remove(caminho);
          if (!QFile::copy(CaminhoBancoModelo(), caminho)) throw std::runtime_error("cópia do banco modelo falhou");
          QFile(caminho).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
      }) {}
