#pragma once

#include <memory>
// A synthetic full-cycle farm written through the herd writers: a steady sow herd with its
// coverings, returns to heat, abortions, farrowings, piglet moves and deaths, partial and
// final weanings into weekly lots, discards with their sales and deaths, and the lots
// moving through the growing phases until they are sold. The same parameters give the same
// rows (registration times aside): every random choice comes from the seed.
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

class TvdConnection;
class TvdDataModule;

struct TParametrosGranja {
    int matrizes = 200;
    int anos = 2;
    quint64 semente = 1;
    QDate fim = QDate(2025, 6, 30);  // the last day simulated; never today
    int cdEmpresa = 1;
    QString nomeGranja = QStringLiteral("GRANJA SINTÉTICA");
};

// What one calendar year of the farm holds.
struct TContagemAno {
    int coberturas = 0, partos = 0, desmames = 0, movimentosLote = 0;
    int entradas = 0, descartes = 0, mortesMatrizes = 0;
    qint64 nascidosVivos = 0, desmamados = 0;
};

// Row count and sums of keys and quantities of one table: equal fingerprints, equal rows.
struct TImpressaoTabela {
    QString tabela;
    qint64 linhas = 0;
    qint64 somaChaves = 0;
    qint64 somaQuantidades = 0;
    bool operator==(const TImpressaoTabela&) const = default;
};

struct TResumoGranja {
    QMap<int, TContagemAno> porAno;
    QList<TImpressaoTabela> impressao;
    int matrizesAtivas = 0;        // at the end date
    int partosUltimoMes = 0;       // in the 30 days up to the end date
    int gestantesAParir = 0;       // sows left gestating at least 100 days at the end date
};

// Progress: the day simulated and the whole span.
using TProgressoGerador = std::function<void(const QDate& dia, int feitos, int total)>;

// A new database file made by the release scripts (as the program makes its own).
void CriaBancoGranja(const QString& arquivo, const QString& usuario, const QString& senha);
// Brings an open database to the program's release by its update scripts, as the program does
// when it opens one; a failing script throws.
void AtualizaBancoGranja(TvdConnection& conexao);

// Writes the farm into the open database (farm cdEmpresa is made from the model farm when
// missing) and answers its summary. The current farm and the farm settings are set to the
// generated farm while it runs and put back afterwards. Commits month by month.
TResumoGranja GeraGranja(TvdConnection& conexao, const TParametrosGranja& parametros, const TProgressoGerador& progresso = {});

// A writable copy of a generated farm, made in `pasta` (the generated file stays as generated),
// opened on a data module of its own as the program opens a database: brought to its release,
// the work tables kept the program's default way (global temporary tables), the farm `empresa`
// current with its context. A failure throws with the reason.
std::unique_ptr<TvdDataModule> AbreCopiaGranjaGerada(const QString& banco, const QString& pasta, const QString& empresa);

// The fingerprint and the counts per year of what is in the database.
QList<TImpressaoTabela> ImpressaoDigitalGranja(TvdConnection& conexao);
QMap<int, TContagemAno> ContagensPorAno(TvdConnection& conexao, int cdEmpresa);

// The fingerprint and the counts as printed lines.
QStringList DescreveResumoGranja(const TResumoGranja& resumo);
