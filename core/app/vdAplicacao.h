#pragma once
// The one application-wide state object: who is logged in, for which farm, the
// database kind that decides every SQL dialect, the shared connection, the denied
// access items and the hooks through which the core reaches translation and connection.
// Builders and forms read it; tests set it directly.
#include "core/util/Sessao.h"

#include <QString>
#include <QStringList>
#include <functional>

class TvdConnection;
class QSqlQuery;
class QWidget;

enum class TvdTemaApp { vdTemaAntigo = 0, vdTema2008 = 1 };

class TvdAplicacao {
public:
    TvdAplicacao();

    // Denied access items ("item-K" entries; case ignored).
    void MontaListaAutorizacaoUsuario(QSqlQuery& query);
    void SetListaAutorizacaoUsuario(const QStringList& itens);
    const QStringList& ListaAutorizacaoUsuario() const { return m_lista; }
    bool UsuarioAutorizado(const QString& item) const;

    // The session values (user, edition, database kind, calendar, SQL trace). The program's
    // object hands its session to core (Sessao(), core/util/Sessao.h), which reads it there.
    void SetUsuario(const QString& codigo);
    QString GetUsuario() const { return m_sessao.cdUsuario; }
    QString GetcdUsuario() const { return m_sessao.usuarioPlano; }
    void SetSuperUsuario(bool v) { m_sessao.superUsuario = v; }
    bool SuperUsuario() const { return m_sessao.SuperUsuario(); }

    void SetSistema(const QString& v) { m_sessao.cdSistema = v; }
    QString GetSistema() const { return m_sessao.cdSistema; }
    void SetNomeSistema(const QString& v) { m_sessao.nomeSistema = v; }
    QString GetNomeSistema() const { return m_sessao.nomeSistema; }
    void SetNomeEmpresa(const QString& v) { m_nomeEmpresa = v; }
    QString GetNomeEmpresa() const { return m_nomeEmpresa; }
    // The current farm is the farm context's (ContextoGranja.cdEmpresa): one copy.
    void SetEmpresa(const QString& v);
    QString GetEmpresa() const;
    void SetTabelaUsuario(const QString& v) { m_tabelaUsuario = v; }
    QString GetTabelaUsuario() const { return m_tabelaUsuario; }
    void SetCheckSeguranca(bool v) { m_checkSeguranca = v; }
    bool GetCheckSeguranca() const { return m_checkSeguranca; }
    void SetMultiLanguage(bool v) { m_multiLanguage = v; }
    bool GetMultiLanguage() const { return m_multiLanguage; }
    void SeTvdDBType(TvdDBType t) { m_sessao.tipoBanco = t; }
    TvdDBType GetvdDBType() const { return m_sessao.tipoBanco; }
    void SetTipoCalendario(QChar c) { m_sessao.tipoCalendario = c; }
    QChar TipoCalendario() const { return m_sessao.tipoCalendario; }
    void SetvdGravaSQL(bool v) { m_sessao.gravaSQL = v; }
    bool vdGravaSQL() const { return m_sessao.gravaSQL; }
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

    TSessao& SessaoAtual() { return m_sessao; }

private:
    TSessao m_sessao;
    QStringList m_lista;  // kept sorted, no duplicates
    TvdConnection* m_connection = nullptr;
    QString m_nomeEmpresa;
    QString m_tabelaUsuario;
    QString m_pastaRelatorios;
    bool m_checkSeguranca = false;
    bool m_multiLanguage = false;
    TvdTemaApp m_tema = TvdTemaApp::vdTemaAntigo;
};

extern TvdAplicacao vdAplicacao;
