#pragma once
// The one application-wide state object: who is logged in, for which farm, the
// database kind that decides every SQL dialect, the shared connection, the denied
// access items and the hooks through which the core reaches translation and connection.
// Builders and forms read it; tests set it directly.
#include <QString>
#include <QStringList>
#include <functional>

class TvdConnection;
class QSqlQuery;
class QWidget;

enum class TvdDBType {
    vddbtypeParadox = 0,
    vddbtypeMSAccess = 1,
    vddbtypeInterbase = 2,
    vddbtypeFirebird = 3,
    vddbtypeOracle = 4,
    vddbtypeSybase = 5,
    vddbtypeSQLServer = 6,
    vddbtypePostgreSQL = 7,
    vddbtypeMySQL = 8,
};

enum class TvdTemaApp { vdTemaAntigo = 0, vdTema2008 = 1 };

class TvdAplicacao {
public:
    TvdAplicacao();

    // Denied access items ("item-K" entries; case ignored).
    void MontaListaAutorizacaoUsuario(QSqlQuery& query);
    void SetListaAutorizacaoUsuario(const QStringList& itens);
    const QStringList& ListaAutorizacaoUsuario() const { return m_lista; }
    bool UsuarioAutorizado(const QString& item) const;

    void SetUsuario(const QString& codigo);
    QString GetUsuario() const { return m_cdUsuario; }
    QString GetcdUsuario() const { return m_usuarioPlano; }
    void SetSuperUsuario(bool v) { m_superUsuario = v; }
    bool SuperUsuario() const { return m_superUsuario || m_cdUsuario == QLatin1String("0"); }

    void SetSistema(const QString& v) { m_cdSistema = v; }
    QString GetSistema() const { return m_cdSistema; }
    void SetNomeSistema(const QString& v) { m_nomeSistema = v; }
    QString GetNomeSistema() const { return m_nomeSistema; }
    void SetNomeEmpresa(const QString& v) { m_nomeEmpresa = v; }
    QString GetNomeEmpresa() const { return m_nomeEmpresa; }
    void SetEmpresa(const QString& v) { m_cdEmpresa = v; }
    QString GetEmpresa() const { return m_cdEmpresa; }
    void SetTabelaUsuario(const QString& v) { m_tabelaUsuario = v; }
    QString GetTabelaUsuario() const { return m_tabelaUsuario; }
    void SetCheckSeguranca(bool v) { m_checkSeguranca = v; }
    bool GetCheckSeguranca() const { return m_checkSeguranca; }
    void SetMultiLanguage(bool v) { m_multiLanguage = v; }
    bool GetMultiLanguage() const { return m_multiLanguage; }
    void SeTvdDBType(TvdDBType t) { m_dbType = t; }
    TvdDBType GetvdDBType() const { return m_dbType; }
    void SetTipoCalendario(QChar c) { m_tipoCalendario = c; }
    QChar TipoCalendario() const { return m_tipoCalendario; }
    void SetvdGravaSQL(bool v) { m_gravaSQL = v; }
    bool vdGravaSQL() const { return m_gravaSQL; }
    void SetvdTemaApp(TvdTemaApp t) { m_tema = t; }
    TvdTemaApp vdTemaApp() const { return m_tema; }
    void SetPastaRelatorios(const QString& v) { m_pastaRelatorios = v; }
    QString GetCaminhoRelatorios() const;

    void SetADOConnection(TvdConnection* c) { m_connection = c; }
    TvdConnection* GetADOConnection() const { return m_connection; }

    // The database path inside the shared connection's connection string (DBNAME / DATA SOURCE).
    QString GetCaminhoDatabase() const;
    QString GetCaminhoDatabaseFirebird() const;
    QString GetCaminhoDatabaseMSAccess() const;
    static QString ExtraiValorConexao(const QString& stringConexao, const QString& chave);

    // Form replacement pairs read from form.custom (same index in both lists).
    QStringList ListaMapeamentoOriginal;
    QStringList ListaMapeamentoNovo;

    // Hooks set by the start-up.
    std::function<QString()> OnFlagIdioma;
    std::function<void(const QString& texto, const QString& chave, QString& resultado)> OnTraduzTexto;
    std::function<void(QWidget*)> OnTraduzComponente;
    std::function<void(TvdConnection&)> OnAbrirConexao;
    std::function<void(TvdConnection&)> OnConfigurarConexao;
    std::function<void(TvdConnection&)> OnConfigurarConexaoDemo;
    QString StringConexaoModelo;

private:
    QStringList m_lista;  // kept sorted, no duplicates
    TvdConnection* m_connection = nullptr;
    QString m_cdUsuario;
    QString m_usuarioPlano = QStringLiteral("-1");
    QString m_cdEmpresa;
    QString m_cdSistema;
    bool m_superUsuario = false;
    QString m_nomeSistema;
    QString m_nomeEmpresa;
    QString m_tabelaUsuario;
    QString m_pastaRelatorios;
    bool m_checkSeguranca = false;
    bool m_multiLanguage = false;
    TvdDBType m_dbType = TvdDBType::vddbtypeMSAccess;
    QChar m_tipoCalendario = QLatin1Char('G');
    bool m_gravaSQL = false;
    TvdTemaApp m_tema = TvdTemaApp::vdTemaAntigo;
};

extern TvdAplicacao vdAplicacao;
