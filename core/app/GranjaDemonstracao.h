#pragma once
// The demonstration farm: a database of its own beside the user's, entered and left from
// the main window's menu. Its dates are moved towards today so that its reports always
// show recent months. Nothing here opens a window; the window passes the steps it owns.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TvdConnection;

// The shift in days that brings the last update to today; 0 while it is 15 days old or
// less, or when the database was never stamped.
int DiasDeslocamentoDemonstracao(const QDate& ultimaAtualizacao, const QDate& hoje);

// Tables whose dates stay as they are: work tables (AUX...), the feed-mill balances
// (EFABSALDO...), the calendar (emrdatas), V... and X... objects and the release table.
bool TabelaForaDaAtualizacao(const QString& tabela, const QString& tabelaRelease = QStringLiteral("emrRelease"));

struct TColunasData {
    QString tabela;
    QStringList colunas;  // DATE and TIMESTAMP columns
};
// The user tables of the connection that take part in the update, with their date columns.
QList<TColunasData> ListaColunasDataDemonstracao(TvdConnection& conexao,
                                                 const QString& tabelaRelease = QStringLiteral("emrRelease"));

// Moves every date above 2 January 1900 forward by the shift, in one transaction, and
// answers the shift (0: nothing changed). Refuses any database but the demonstration one.
using TProgressoDemonstracao = std::function<void(int feitas, int total, const QString& tabela)>;
int AtualizaGranjaDemonstracao(TvdConnection& conexao, const QDate& hoje, const TProgressoDemonstracao& progresso = {});

// The ready-made copy the build ships, finished: its dates brought to `hoje` and the week table
// filled a year ahead, so that an entry soon after the build has nothing left to do.
void TerminaCopiaProntaDemonstracao(TvdConnection& conexao, const QDate& hoje, const TProgressoDemonstracao& progresso = {});

// A missing demonstration database is built from the release scripts with its farm 1 and
// its user 1 (an ordinary user). True when it was created. The progress names each stage
// ("Criando o banco...", "Gerando o rebanho...") with its steps done of its total.
// Given a ready-made copy (`pronta`, a database the same steps made), the copy is taken and
// brought to the release instead; a copy that cannot be used leaves the file to be built.
bool PreparaBancoDemonstracao(const QString& caminho, const QString& usuario, const QString& senha,
                              const QString& pastaScripts = {}, const TProgressoDemonstracao& progresso = {},
                              const QString& pronta = {});
// The ready-made demonstration database that ships with the program: in the shared folder of an
// installed program, else where the build made it; empty when there is none.
QString ArquivoDemonstracaoPronta();
inline const QString NomeArquivoDemonstracaoPronta = QStringLiteral("GranjaDemonstracao.fdb");
// How a new demonstration database gets its herd after its farm and user: the synthetic
// farm generator installs it when its library loads. Without it the farm starts empty.
using TRebanhoDemonstracao = std::function<void(TvdConnection& conexao, const QString& arquivo, const QString& usuario,
                                                const QString& senha, const TProgressoDemonstracao& progresso)>;
// The stage texts the progress of the entry shows.
inline const QString EtapaCopiandoDemonstracao = QStringLiteral("Copiando a Granja Demonstração...");
inline const QString EtapaCriandoBancoDemonstracao = QStringLiteral("Criando o banco da Granja Demonstração...");
inline const QString EtapaGerandoRebanhoDemonstracao = QStringLiteral("Gerando o rebanho da Granja Demonstração...");
inline const QString EtapaAtualizandoDatasDemonstracao = QStringLiteral("Atualizando as datas da Granja Demonstração...");
void DefineRebanhoDemonstracao(TRebanhoDemonstracao rebanho);
const TRebanhoDemonstracao& RebanhoDemonstracao();
// Adds the demonstration farm and user to a database that has the schema (idempotent).
void PreencheBancoDemonstracao(TvdConnection& conexao);
inline const QString NomeGranjaDemonstracao = QStringLiteral("GRANJA DEMONSTRAÇÃO");

// Farms of a database besides the all-farms row 0.
int ContaGranjas(TvdConnection& conexao);

// Entering and leaving the demonstration database with the main connection. The window
// gives the steps that belong to it; the rest runs here.
struct TPassosDemonstracao {
    // Points the main connection at the demonstration (true) or the user's database and opens it; throws on failure.
    std::function<void(bool demonstracao)> abreBanco;
    // Program against database; false stops the entry (the reason was shown).
    std::function<bool()> verificaVersao;
    // A new connection number for the work tables of the opened database.
    std::function<void()> novaSessao;
    // Drops the logged user's work tables and sequences on the database being left.
    std::function<void(const QString& cdUsuario)> apagaObjetosUsuario;
    TProgressoDemonstracao progresso;
};

class TGranjaDemonstracao {
public:
    TGranjaDemonstracao(TvdConnection& conexao, TPassosDemonstracao passos);

    // The logged user (empty when none) leaves the user's database; the demonstration
    // database opens with its farm 1 current and its dates brought up to `hoje`.
    // False when the version check refused it (the user's database is open again).
    bool Entra(const QString& cdUsuarioLogado, const QDate& hoje);
    // Back to the user's database.
    void Volta();

    int GranjasBancoUsuario() const { return m_granjasUsuario; }
    QString NomeGranja() const { return m_nomeGranja; }
    int DiasDeslocados() const { return m_dias; }

private:
    TvdConnection& m_conexao;
    TPassosDemonstracao m_passos;
    int m_granjasUsuario = 0;
    QString m_nomeGranja;
    int m_dias = 0;
};
