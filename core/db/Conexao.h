#pragma once
// Where the database is and how to connect to it: the edition's section of
// BD_CONFIG.ini (missing keys written back with their defaults), one connection
// description per database kind, and the controller that opens a connection with
// a bounded retry and turns a failure into EErroConexao with the secrets masked.
#include "core/util/Sistemas.h"
#include "core/util/Sessao.h"
#include "core/util/Excecoes.h"

#include <QMap>
#include <QString>
#include <functional>
#include <memory>

class TIniFile;
class TvdConnection;

// Index equals the database kind's ordinal.
QString RetornaNomeTipoBanco(int indice);
int RetornaTipoBanco(const QString& nome);  // -1 when unknown

class IConexao {
public:
    virtual ~IConexao() = default;
    virtual QString RetornaStringConexao(const QString& caminhoBanco) = 0;
    virtual QString RetornaNomeTipoBanco() = 0;
    virtual int RetornaTipoBanco() = 0;
    virtual QString RetornaCaminhoBanco() = 0;
    virtual QString RetornaCaminhoBancoDemo() = 0;
    virtual QString RetornaUsuario() = 0;
    virtual QString RetornaSenha() = 0;
    virtual ISistemaPtr RetornaSistema() = 0;
    virtual QString RetornaNomeArquivo() = 0;
    virtual QString RetornaCaminhoArquivo() = 0;
    virtual QString RetornaHost() = 0;
    virtual QString RetornaExtensao() = 0;
    virtual QString RetornaExtensaoBackup() = 0;
    virtual bool BancoLocal() = 0;
};
using IConexaoPtr = std::shared_ptr<IConexao>;

// Shared by the descriptions: the cached section of BD_CONFIG.ini.
class TConexao : public IConexao {
public:
    TConexao(TIniFile* bdConfig, ISistemaPtr sistema);

    void CarregaSecao();
    QString LeValor(const QString& chave, const std::function<QString()>& padrao);
    void GravaValor(const QString& chave, const QString& valor);

    ISistemaPtr RetornaSistema() override { return m_sistema; }
    QString RetornaCaminhoArquivo() override;
    QString RetornaHost() override;
    // The database password: key SenhaBanco of the section, else the built-in one.
    QString RetornaSenha() override;

protected:
    QString valorCache(const QString& chave) const;
    TIniFile* m_ini;
    ISistemaPtr m_sistema;
    QMap<QString, QString> m_cache;  // keys upper-cased
};

class TConexaoFirebird : public TConexao {
public:
    using TConexao::TConexao;
    QString RetornaStringConexao(const QString& caminhoBanco) override;
    QString RetornaNomeTipoBanco() override { return QStringLiteral("Firebird"); }
    int RetornaTipoBanco() override { return 3; }
    // No host: the file itself (embedded engine). A host: "host/port:file".
    QString RetornaCaminhoBanco() override;
    QString RetornaCaminhoBancoDemo() override;
    QString RetornaUsuario() override { return QStringLiteral("SYSDBA"); }
    QString RetornaNomeArquivo() override;
    QString RetornaExtensao() override { return QStringLiteral("fdb"); }
    QString RetornaExtensaoBackup() override { return QStringLiteral("fbk"); }
    bool BancoLocal() override;
    QString RetornaPorta();
    QString RetornaBiblioteca();
};

// A standard Firebird installation: the connection string names no client library.
class TConexaoFirebirdCracker : public TConexaoFirebird {
public:
    using TConexaoFirebird::TConexaoFirebird;
    QString RetornaStringConexao(const QString& caminhoBanco) override;
};

// Access databases cannot be opened on Linux; the description still builds its texts.
class TConexaoAccess : public TConexao {
public:
    using TConexao::TConexao;
    QString RetornaStringConexao(const QString& caminhoBanco) override;
    QString RetornaNomeTipoBanco() override { return QStringLiteral("Access"); }
    int RetornaTipoBanco() override { return 1; }
    QString RetornaCaminhoBanco() override;
    QString RetornaCaminhoBancoDemo() override;
    QString RetornaUsuario() override { return QStringLiteral("Admin"); }
    QString RetornaSenha() override;
    QString RetornaNomeArquivo() override;
    QString RetornaExtensao() override { return QStringLiteral("mdb"); }
    QString RetornaExtensaoBackup() override { return QStringLiteral("cpa"); }
    bool BancoLocal() override;
};

class TFabricaConexao {
public:
    static IConexaoPtr CriaConexao(TvdDBType tipo, TIniFile* bdConfig, ISistemaPtr sistema);
};

class TConexaoController {
public:
    explicit TConexaoController(IConexaoPtr conexao) : m_conexao(std::move(conexao)) {}
    virtual ~TConexaoController() = default;

    int MaximoTentativas = 2;

    void Configura(TvdConnection* conexao);
    virtual void DefineStringConexao(TvdConnection& conexao);
    void AbreConexao(TvdConnection& conexao);
    void Conecta(TvdConnection* conexao);  // throws EErroConexao, logged first
    QString MascaraSenha(const QString& texto) const;
    IConexaoPtr Conexao() const { return m_conexao; }

protected:
    IConexaoPtr m_conexao;
};

class TConexaoControllerDemo : public TConexaoController {
public:
    using TConexaoController::TConexaoController;
    void DefineStringConexao(TvdConnection& conexao) override;
};
