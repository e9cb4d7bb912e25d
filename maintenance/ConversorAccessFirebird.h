#pragma once
// The one-time move of an installation kept in an Access file to Firebird, at start-up: an empty
// Firebird database from the schema scripts, the Access file's tables copied into it through
// INSERT scripts run by isql, the installation's conversion scripts, and on success the
// configuration switched to Firebird and the Access file retired to "bancos". Every run writes
// LogMigracao.txt and mails a report to the support address.
#include "maintenance/conversao/ConversaoFirebirdController.h"
#include "ui/forms/TfvdFormPercentual2002.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class TvdConnection;

class TvdFormProgressConversorFirebird : public TfvdFormPercentual2002 {
    Q_OBJECT
public:
    explicit TvdFormProgressConversorFirebird(QWidget* parent = nullptr);
    QLabel* lbAguarde = nullptr;
    QLabel* lbMinutos = nullptr;
    QLabel* lbPerda = nullptr;
};

class TvdConversorAccessFirebird : public TImportacao {
public:
    // produto: 10 (main edition) or 12 (multiplier edition).
    explicit TvdConversorAccessFirebird(int produto);
    ~TvdConversorAccessFirebird() override;

    bool MostraProgresso = false;
    // Prepares and runs the conversion. True only when it ended without errors. Errors of the
    // preparation are logged, mailed and raised again; errors of the run give false.
    bool Converte();
    void InformaTotalTabelas(int total) override;
    void ImportaTabela(const QString& tabela, bool geradorProprio) override;

    // ---- what the caller and the tests may set ----------------------------------------------
    // Opens the Access working copy; by default through the reader program (LeitorAccessProcesso.h).
    std::function<std::unique_ptr<TLeitorAccess>(const QString& arquivo)> abreLeitor;
    // isql's program; empty: Sistema.ini [Conversao] ProgramaIsql, else isql-fb on the PATH.
    QString programaIsql;
    // The folder of the four conversion scripts; empty: the share folder's "scripts/".
    QString pastaScripts;
    // Puts the empty target database at the path; unset: made from the schema scripts.
    std::function<void(const QString& caminho)> criaBancoVazio;

    // ---- what a run leaves to look at -------------------------------------------------------
    int TotalPassos() const { return m_totalPassos; }
    int Passos() const { return m_passos; }
    int Erros() const { return m_erros; }
    const QStringList& Log() const { return m_log; }
    QString ArquivoAccess() const { return m_arquivoAccess; }
    QString CopiaTrabalho() const { return m_copiaTrabalho; }
    QString NovoBanco() const { return m_novoBanco; }
    // Where the new database is built; it takes NovoBanco's name only when the run succeeded.
    QString BancoTrabalho() const { return m_bancoTrabalho; }
    // The tables in the order they were copied.
    const QStringList& TabelasCopiadas() const { return m_copiadas; }
    QString Pasta() const { return m_pasta; }
    TvdFormProgressConversorFirebird* Progresso() const { return m_progresso; }
    // The arguments of the last isql run (never a password).
    const QStringList& UltimosArgumentosIsql() const { return m_argumentosIsql; }

    // The edition's file names.
    static QString NomeArquivoAccess(int produto);
    static QString NomeCopiaTrabalho(int produto);
    static QString NomeNovoBanco(int produto);
    static QString NomeBancoTrabalho(int produto);
    static QString NomeAccessConvertido(int produto);
    static QString SecaoConexao(int produto);
    static QString NomeProduto(int produto);
    static const QStringList& ScriptsConversao();

private:
    void Prepara();
    bool Executa();
    void DefineCaminhos();
    void EsvaziaTemp();
    void Conecta();
    void AplicaReleases();
    void EsvaziaDestino();
    void RodaScriptConversao(const QString& nome, bool fechaAspas);
    void RodaIsql(const QString& script);
    QString ExecutaIsql(const QString& script, const QStringList& opcoes, int& erros);
    void CopiaLote();
    void Passo();
    void ExecutaDestino(const QString& sql);
    void FinalizaSucesso();
    void LeRelease();
    void EnviaRelatorio(const QString& produto, const QString& mensagem);
    void GravaLog();
    void DesfazExecucao();
    void GravaConfiguracao();
    QString Programa() const;

    int m_produto;
    int m_passos = 0;
    int m_totalPassos = 0;
    int m_erros = 0;
    QString m_pasta;
    QString m_arquivoAccess;
    QString m_copiaTrabalho;
    QString m_novoBanco;
    QString m_bancoTrabalho;
    QStringList m_log;
    QStringList m_copiadas;
    QStringList m_scripts;  // the table scripts written in temp
    // The tables whose scripts wait for the next isql run: one run copies many tables, as each
    // run pays the engine's start (about a second) whatever the script holds.
    struct TTabelaLote {
        QString tabela;
        QString script;
        bool temLinhas = false;
    };
    QList<TTabelaLote> m_lote;
    int m_numeroLote = 0;
    QString m_release;      // the target's release, read while it is open
    TChavesTabelas m_chaves;
    QStringList m_argumentosIsql;
    TConversaoFirebirdController m_controller;
    std::unique_ptr<TBaseAccess> m_origem;
    std::unique_ptr<TvdConnection> m_destino;
    QPointer<TvdFormProgressConversorFirebird> m_progresso;
};
