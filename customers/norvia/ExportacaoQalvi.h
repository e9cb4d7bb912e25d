#pragma once
// The sow-herd events of one farm and period, sent to the Qalvi farm system of the customer
// Norvia as nine comma-separated files, one per kind of event, in the layout that system
// imports: the work tables filled by one INSERT ... SELECT each, then every table with rows
// written to its file. No window: the export window and the tests call Exporta.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

class TvdConnection;

// One of the nine files: the part of its name (and of its work table "Qalvi" + part), the
// step's name in the progress and the fixed first line the other system expects.
struct TArquivoQalvi {
    QString parte;
    QString passo;
    QString cabecalho;
};
// In the order they are filled and written.
const std::vector<TArquivoQalvi>& ArquivosQalvi();

// The whole calendar month before `hoje` (in January, December of the year before).
struct TPeriodoQalvi {
    QDate inicio;
    QDate fim;
};
TPeriodoQalvi PeriodoPadraoQalvi(const QDate& hoje);

// The text of a date column as month/day/year; "11/30/1899" where the date is missing.
QString RetornaSQLData(const QString& coluna);
// The installation serial followed by the farm code of at least three digits (7 -> "007").
QString RetornaCodigoGranja(const QString& serie, const QString& cdEmpresa);
// The folder with exactly one trailing separator.
QString IncluiBarraFinal(const QString& pasta);
// folder + farm code + part + "-" + DDMMYYYYHHMMSS + ".CSV".
QString RetornaNomeArquivo(const QString& pasta, const QString& codigoGranja, const QString& parte, const QDateTime& momento);

struct TParametrosQalvi {
    QString cdEmpresa;
    QDate inicio;
    QDate fim;
    QString serie;            // emrConfig.nuSerie, trimmed
    QString pasta;            // destination folder, created when missing
    bool multiplicador = false;  // the multiplier edition also sends teats, parents, names and born alive by sex
    // The stamp of the file names; the clock of each file's writing when not set.
    QDateTime momento;
};

// Where the run is: position 1-9 the fills, 10 the start of the files, 11-19 each file.
using TProgressoQalvi = std::function<void(int posicao, const QString& titulo)>;
constexpr int kPassosQalvi = 19;

struct TResultadoQalvi {
    std::vector<QString> arquivos;  // the files written, in order
    bool Vazio() const { return arquivos.empty(); }
};

// The nine fill statements of the farm and period, in file order, against the physical tables.
std::vector<QString> SQLPreencheQalvi(const TParametrosQalvi& p);

// Empties the nine work tables and fills them for the period (on the program's session).
void PreencheTabelasQalvi(TvdConnection& conexao, const TParametrosQalvi& p, const TProgressoQalvi& progresso = {});
// Writes the part's table to its file; false (no file) when the table has no rows. Throws
// EvdErro naming the file when it cannot be written.
bool GeraArquivoQalvi(TvdConnection& conexao, const TParametrosQalvi& p, const TArquivoQalvi& arquivo, QString* nome = nullptr);
// The whole run. Throws EvdErro "O número de série deste banco de dados está em branco" after
// the fills and before any file when the serial is blank (or not a number), and on a database
// or file error.
TResultadoQalvi ExportaQalvi(TvdConnection& conexao, const TParametrosQalvi& p, const TProgressoQalvi& progresso = {});
