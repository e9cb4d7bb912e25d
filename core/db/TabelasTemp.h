#pragma once
// Work tables: private tables that reports and checks fill before reading them.
// Each is declared once per run in the registry (columns, indexes, numbered column),
// created on first use under a name private to this run's connection number
// (AUXT_<name>_<n>, at most 30 characters), re-created empty before a refill, and
// dropped as a left-over by the same user's later runs once this run is gone.
#include "core/db/vdDataModule.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TvdConnection;
class TvdSessaoTabTemp;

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
    void CriaIndices();
    QString CriaSequencia();
    void CriaTrigger();
    const QString& NomeFisico() const { return m_nomeFisico; }

private:
    void criaDentroDeTransacao();
    // An existing table emptied instead of re-created: it keeps its trigger, its numbering restarts.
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

    // Firebird: global temporary tables (BD_CONFIG CriaTabTempFora = "S"); Access: the
    // tables live in the auxiliary file.
    bool CriaTabTempFora = false;
    bool BancoDemonstracao = false;
    QString ArquivoBancoAuxiliar = QStringLiteral("bdAuxiliar.mdb");

    // ---- names ------------------------------------------------------------------------------
    QString RetornaNomeObjetoSessao(const QString& prefixo, const QString& nomeLogico) const;
    QString RetornaNomeSequencia(const QString& nomeLogico) const { return RetornaNomeObjetoSessao(QStringLiteral("SEQ"), nomeLogico); }
    QString NomeTrigger(const QString& nomeFisico) const { return QStringLiteral("TRG_") + nomeFisico.right(26); }
    // Index name: 4th character of the table, "_", prefix, last 28 characters of
    // table + columns + connection number. Raises when it would pass 31 characters.
    QString NomeObjetoTemporario(const QString& tabela, const QString& colunas, const QString& prefixo) const;
    QString QualificaTabelaBancoAuxiliar(const QString& nome) const;

    // ---- the registry ----------------------------------------------------------------------
    // The first declaration of a run wins; a different logical name that lands on the
    // same physical name raises, as does an index name already used by another table.
    void RegistraTabela(const QString& nomeLogico, const QStringList& definicoes);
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

    // Drops the work tables and sequences of this user's earlier connections that are no
    // longer attached; nothing else. Returns how many objects were dropped.
    int ApagaObjetosTemporarios(const QString& usuario);

    // Runs DDL in a transaction of its own, committed before it returns: on the connection
    // itself when it is idle, else on a second attachment to the same database.
    void ExecutaDDL(const QString& sql);
    // A statement on the connection itself (rows, DELETE).
    void Executa(const QString& sql);
    bool Existe(const QString& sqlConsulta);

private:
    void marcaConexaoViva();
    bool criaEstruturaConexoes();
    TvdConnection& conexaoDDL();

    TvdConnection& m_conexao;
    std::vector<TTabelaTempRegistro>& m_registro;
    std::unique_ptr<TvdConnection> m_conexaoDDL;
    int m_numero = -1;
};

// DDL in a transaction of its own, committed before it returns (Firebird makes DDL
// effective at commit): on the connection when it is idle, else on a short-lived second
// attachment, so the connection's pending work is neither committed nor waited for.
void ExecutaDDLTransacaoPropria(TvdConnection& conexao, const QString& sql);

// The program's session: the data module's connection and registry.
TvdSessaoTabTemp& SessaoTabTemp();

// The routines the rest of the program calls, on the program's session.
QString RetornaTabelaTemp(const QString& nomeLogico);
QString CriaTabelaTemp(const QString& nomeLogico);
void RecriaTabelaTemp(const QString& nomeLogico);
void ReiniciaTabelasTemp();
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
