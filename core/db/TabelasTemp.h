#pragma once
// Work tables: tables that reports and checks fill before reading them.
// Each is declared in the registry (columns, indexes, numbered column). On Firebird every
// kind is one global temporary table (AUXT_<name>, at most 30 characters) whose rows belong
// to the connection that wrote them; the database update creates them all, so a run never
// changes the schema while others work: it only empties its own rows before a refill and
// numbers them with a counter of its own connection. A table the update did not make (a
// database older than this program) is created at its first use.
#include "core/db/vdDataModule.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TEscopoTransacao;
class TvdConnection;
class TvdSessaoTabTemp;

// The logical name of a work table's twin whose rows end at each commit (declared beside it).
QString NomeLogicoDaTransacao(const QString& nomeLogico);

// Creation of one registered table.
class TvdFabricaTabTemp {
public:
    TvdFabricaTabTemp(TvdSessaoTabTemp& sessao, const QString& nomeLogico);
    QString RetornaTabela();
    void RecriaTabela();
    void ReiniciaTabelas();
    bool LocalizaTabela();
    bool TabelaCriada() const;
    void CriaTabela();
    const QString& NomeFisico() const { return m_nomeFisico; }

private:
    void criaDentroDeTransacao();
    // The connection's rows removed and its numbering restarted: the table itself stays.
    void esvaziaExistente();

    TvdSessaoTabTemp& m_sessao;
    QString m_nomeLogico;
    QString m_nomeFisico;
    TTabelaTempRegistro* m_entrada = nullptr;
};

// The work tables of one database connection: its connection number, its registry
// and the flags that shape the names. The program has one (SessaoTabTemp()); tests
// make one per connection to play several users at once.
class TvdSessaoTabTemp {
public:
    TvdSessaoTabTemp(TvdConnection& conexao, std::vector<TTabelaTempRegistro>& registro);
    ~TvdSessaoTabTemp();

    TvdConnection& Conexao() { return m_conexao; }
    std::vector<TTabelaTempRegistro>& Registro() { return m_registro; }

    // ---- the connection number and its row in EVDUSUARIOCONEXAOBD -------------------------
    int NumeroConexao() const { return m_numero; }
    // Gives a helper session the number of the run it works for.
    void DefineNumeroConexao(int numero) { m_numero = numero; }
    bool SessaoConexaoDefinida() const { return m_numero != -1; }
    // Takes the number from SEQ_EVDUSUARIOCONEXAOBD (Firebird) once per run; creates the
    // table and sequence when they are missing. False when no number could be had.
    bool RegistraSessaoConexao();
    void InsereSessaoConexao();
    void GravaUsuarioSessaoConexao(const QString& cdUsuario);
    bool FinalizaSessaoConexao();  // always false; errors ignored

    // Access: the tables live in the auxiliary file (BD_CONFIG CriaTabTempFora = "S"). Firebird's
    // are always global temporary tables, whatever the setting.
    bool CriaTabTempFora = false;
    bool BancoDemonstracao = false;
    QString ArquivoBancoAuxiliar = QStringLiteral("bdAuxiliar.mdb");

    // ---- names ------------------------------------------------------------------------------
    QString RetornaNomeObjetoSessao(const QString& prefixo, const QString& nomeLogico) const;
    QString RetornaNomeSequencia(const QString& nomeLogico) const { return RetornaNomeObjetoSessao(QStringLiteral("SEQ"), nomeLogico); }
    QString NomeTrigger(const QString& nomeFisico) const { return QStringLiteral("TRG_") + nomeFisico.right(26); }
    // The physical name of a work table: shared by every connection on Firebird.
    QString NomeTabelaTrabalho(const QString& nomeLogico) const;
    // The connection's counter behind a numbered column (a session context variable).
    static QString NomeContador(const QString& nomeFisico) { return QStringLiteral("CONT_") + nomeFisico.toUpper(); }
    // Index name: 4th character of the table, "_", prefix, last 28 characters of
    // table + columns (+ the user on Access). Raises when it would pass 31 characters.
    QString NomeObjetoTemporario(const QString& tabela, const QString& colunas, const QString& prefixo) const;
    QString QualificaTabelaBancoAuxiliar(const QString& nome) const;

    // ---- the registry ----------------------------------------------------------------------
    // The first declaration of a run wins; a different logical name that lands on the
    // same physical name raises, as does an index name already used by another table.
    void RegistraTabela(const QString& nomeLogico, const QStringList& definicoes,
                        TFimLinhasTabTemp fimLinhas = TFimLinhasTabTemp::Conexao);
    void RegistraIndice(const QString& nomeLogico, const QString& colunas, bool ascendente, const QString& unico,
                        const QString& nomeIndice);
    void RegistraSequence(const QString& nomeLogico, const QString& coluna);
    void MarcaNaoCriada(const QString& nomeFisico);
    TTabelaTempRegistro* Localiza(const QString& nomeFisico);

    // ---- use ---------------------------------------------------------------------------------
    QString RetornaTabelaTemp(const QString& nomeLogico);
    QString CriaTabelaTemp(const QString& nomeLogico);
    void RecriaTabelaTemp(const QString& nomeLogico);
    void ReiniciaTabelasTemp();
    // True when the table's rows go at the end of each transaction (Firebird only): a filler that
    // began the transaction finds it empty.
    bool LinhasSaemNoCommit(const QString& nomeLogico);
    // Asked by a filler before it fills a table: false only for a twin of a living
    // TTabelasDaTransacao that nobody has filled yet in its transaction (it is empty).
    bool EsvaziarAntesDePreencher(const QString& nomeLogico);
    // True while the table's name leads to its twin of the transaction.
    bool UsaGemea(const QString& nomeLogico) const { return m_gemeas.contains(nomeLogico.toUpper()); }

    // Drops the numbered work tables and sequences of this user's earlier connections that
    // are no longer attached; nothing else. Returns how many objects were dropped.
    int ApagaObjetosTemporarios(const QString& usuario);

    // ---- the shared tables (Firebird) ----------------------------------------------------------
    // Run by the database update, alone on the database: every registered table made or,
    // when its declaration changed, made again; work tables no longer declared dropped.
    // Returns how many tables were made.
    int AtualizaTabelasTrabalho();
    // At start: marks the registered tables the database holds as declared; returns the
    // logical names of those missing or out of date (made at their first use).
    QStringList ConfereTabelasTrabalho();
    // Whether the database holds this table as declared (one query).
    bool TabelaTrabalhoAtual(const TTabelaTempRegistro& r);
    // Creates (or, when out of date, drops and creates) one shared table with its indexes,
    // its numbering trigger and its declaration's signature. DDL in transactions of its own.
    void CriaTabelaTrabalho(TTabelaTempRegistro& r);
    // The connection's numbering of `coluna` on an existing table: its trigger made once,
    // the counter restarted.
    void CriaNumeracao(const QString& nomeFisico, const QString& coluna);
    void ReiniciaContador(const QString& nomeFisico);
    // What the database stores about a declaration, to know it out of date.
    static QString AssinaturaTabela(const TTabelaTempRegistro& r);

    // Runs DDL in a transaction of its own, committed before it returns: on the connection
    // itself when it is idle, else on a second attachment to the same database.
    void ExecutaDDL(const QString& sql);
    // A statement on the connection itself (rows, DELETE).
    void Executa(const QString& sql);
    bool Existe(const QString& sqlConsulta);

private:
    friend class TTabelasDaTransacao;
    // The name a use of `nomeLogico` goes to: its twin while a scope leads there.
    QString efetivo(const QString& nomeLogico) const;
    void marcaConexaoViva();
    bool criaEstruturaConexoes();
    TvdConnection& conexaoDDL();

    TvdConnection& m_conexao;
    std::vector<TTabelaTempRegistro>& m_registro;
    std::unique_ptr<TvdConnection> m_conexaoDDL;
    int m_numero = -1;
    // the tables led to their twins (upper-case logical name) and whether a filler had them
    QHash<QString, bool> m_gemeas;
};

// While it lives, the named work tables are their twins whose rows end at the commit, filled and
// read in the one transaction it holds: a fill deletes nothing first, the commit leaves nothing.
// The twins (and the `antes` tables) are made, when missing, before that transaction begins.
// On a connection already in a transaction, or another than the session's, it changes nothing:
// the caller's transaction may end before the rows are read, so the connection's tables stay.
class TTabelasDaTransacao {
public:
    TTabelasDaTransacao(TvdSessaoTabTemp& sessao, TvdConnection& conexao, const QStringList& logicos, const QStringList& antes = {});
    ~TTabelasDaTransacao();
    TTabelasDaTransacao(const TTabelasDaTransacao&) = delete;
    TTabelasDaTransacao& operator=(const TTabelasDaTransacao&) = delete;

    // Commits the transaction (when it is the scope's) and leads the names back to the connection's tables.
    void Commit();
    bool Ativa() const { return m_transacao != nullptr; }

private:
    void solta();

    TvdSessaoTabTemp& m_sessao;
    QStringList m_logicos;
    std::unique_ptr<TEscopoTransacao> m_transacao;
};

// DDL in a transaction of its own, committed before it returns (Firebird makes DDL
// effective at commit): on the connection when it is idle, else on a short-lived second
// attachment, so the connection's pending work is neither committed nor waited for.
void ExecutaDDLTransacaoPropria(TvdConnection& conexao, const QString& sql);

// The program's session: the data module's connection and registry.
TvdSessaoTabTemp& SessaoTabTemp();

// Declarations (RegistraTabelaTemporaria and the like) go to `sessao` while this lives:
// the database update declares the tables with no data module.
class TRegistroTabelasTempPara {
public:
    explicit TRegistroTabelasTempPara(TvdSessaoTabTemp& sessao);
    ~TRegistroTabelasTempPara();
    TRegistroTabelasTempPara(const TRegistroTabelasTempPara&) = delete;
    TRegistroTabelasTempPara& operator=(const TRegistroTabelasTempPara&) = delete;

private:
    TvdSessaoTabTemp* m_anterior;
};
// The session declarations go to: the one above while it lives, else the program's.
TvdSessaoTabTemp& SessaoRegistroTabTemp();
// True while declarations go to such a session: nothing is to be used, only declared.
bool SoDeclaracaoTabelasTemp();

// The routines the rest of the program calls, on the program's session.
QString RetornaTabelaTemp(const QString& nomeLogico);
QString CriaTabelaTemp(const QString& nomeLogico);
void RecriaTabelaTemp(const QString& nomeLogico);
void ReiniciaTabelasTemp();
bool LinhasSaemNoCommit(const QString& nomeLogico);
QString RetornaNomeSequencia(const QString& nomeLogico);
QString RetornaNomeObjetoSessao(const QString& prefixo, const QString& nomeLogico);
QString QualificaTabelaBancoAuxiliar(const QString& nome);
bool SessaoConexaoDefinida();
bool RegistraSessaoConexao();
void InsereSessaoConexao();
void GravaUsuarioSessaoConexao(const QString& cdUsuario);
bool FinalizaSessaoConexao();

// Access: whether a table name is a left-over work table of the user (AUX... or X...,
// ending in the user text with no digit just before it).
bool EhTabelaTemporariaAccessDoUsuario(const QString& nome, const QString& usuario);
