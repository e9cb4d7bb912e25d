/*
 * Gives a test a data folder and a Firebird database of its own. TAmbienteTeste points MIREL_HOME
 * at a temporary folder and puts the old value back at the end; TBancoTeste creates a file there
 * and then opens a connection to it. The environment object must outlive the databases made from
 * it, since their files lie in its folder.
 */
#include "support/AmbienteTeste.h"

#include "core/db/CriaBancoFirebird.h"
#include "core/db/ServicoFirebird.h"
#include "core/db/vdConnection.h"
#include "support/ServidorFirebird.h"

#include <QFile>
#include <QUuid>

// The old value is saved in the initialiser, before the body overwrites it. The variable belongs
// to the whole process, so nested environments must end in reverse order.
TAmbienteTeste::TAmbienteTeste() : m_antigo(qgetenv("MIREL_HOME")) { qputenv("MIREL_HOME", m_dir.path().toUtf8()); }

TAmbienteTeste::~TAmbienteTeste() {
    // qgetenv returns an empty value for both an unset and an empty variable, so either one ends
    // up unset.
    if (m_antigo.isEmpty()) qunsetenv("MIREL_HOME");
    else qputenv("MIREL_HOME", m_antigo);
}

QString TAmbienteTeste::Pasta() const { return m_dir.path() + '/'; }

void TAmbienteTeste::EscreveArquivo(const QString& nome, const QString& conteudo) const {
    QFile f(Arquivo(nome));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(conteudo.toUtf8());
}

// A file that cannot be opened reads the same as an empty one.
QString TAmbienteTeste::LeArquivo(const QString& nome) const {
    QFile f(Arquivo(nome));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

TBancoTeste::TBancoTeste(const TAmbienteTeste& ambiente, const QString& nome)
    : TBancoTeste(ambiente, nome, [](const QString& caminho) {
          if (TServidorFirebird* s = TServidorFirebird::DosTestes()) {
              CriaBancoFirebird(s->CaminhoRemoto(caminho), QStringLiteral("SYSDBA"), TServidorFirebird::Senha());
          } else {
              CriaBancoFirebird(caminho, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
              // as the farm database copies: no wait for the disk on every write of a test's file
              DefineEscritaSincrona(caminho, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), false);
          }
      }) {}

TBancoTeste::TBancoTeste(const TAmbienteTeste& ambiente, const QString& nome,
                         const std::function<void(const QString&)>& criaArquivo)
    : m_caminho(ambiente.Arquivo(nome)) {
    // The file must exist before NovaConexao opens it; the UUID keeps connection names apart
    // within one process.
    criaArquivo(m_caminho);
    m_conexao = NovaConexao(QStringLiteral("teste-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
}

TBancoTeste::~TBancoTeste() { m_conexao.reset(); }

std::unique_ptr<TvdConnection> TBancoTeste::NovaConexao(const QString& nome) const { return AbreBanco(m_caminho, nome); }

std::unique_ptr<TvdConnection> TBancoTeste::AbreBanco(const QString& caminho, const QString& nome) {
    auto c = std::make_unique<TvdConnection>(nome);
    // In the server run every test database is reached through the private server.
    TServidorFirebird* s = TServidorFirebird::DosTestes();
    c->SetConnectionString(QStringLiteral("DbName=") + (s ? s->CaminhoRemoto(caminho) : caminho));
    c->SetCredenciais(QStringLiteral("SYSDBA"), s ? TServidorFirebird::Senha() : QStringLiteral("masterkey"));
    c->Open();
    return c;
}
