// The covering map's sums per period from the period's coverings and what became of them: their
// losses, farrowings and weanings, read once each. A covering counts once per row of the map's
// reading: one per loss of its own (or one when it has none) times one per farrowing (or one);
// a covering whose every loss belongs to another loss counts in no row. Sums, averages and
// their missing values follow the database's aggregates: an average of days is kept in
// thousandths of a day and cut, not rounded, as the database averages exact numbers.
#pragma once

#include <QtGlobal>

#include <array>
#include <climits>
#include <optional>
#include <vector>

// A value the database holds as NULL.
inline constexpr qint32 kNuloMapa = INT_MIN;

struct TCoberturaMapa {
    qint32 codigo = 0;
    qint32 dia = 0;  // Julian day
    // the row of the map it belongs to: year and week or batch, or the covering group in the
    // first key (kNuloMapa for none). A covering in two periods is added once for each.
    qint32 chave1 = kNuloMapa, chave2 = kNuloMapa;
};

struct TOcorrenciaMapa {
    qint32 cobertura = 0;
    qint32 dia = kNuloMapa;   // Julian day
    qint32 tipo = kNuloMapa;  // the loss kind: 1 death, 2 cull, 3 return to heat, 7 false pregnancy...
    bool daMatriz = false;    // the loss is of the sow herself
    bool relacionada = false; // it follows another loss: the map leaves it out
};

struct TPartoMapa {
    qint32 cobertura = 0;
    qint32 codigo = 0;
    qint32 dia = kNuloMapa;  // Julian day of its start
    qint32 vivos = kNuloMapa;
};

struct TDesmameMapa {
    qint32 cobertura = 0;
    qint32 dia = kNuloMapa;  // Julian day
    qint32 desmamados = kNuloMapa;
};

// One row of the map before its projections: the sums of its rows.
struct TLinhaMapaCoberturas {
    static constexpr int kSemanas = 16;
    qint32 chave1 = kNuloMapa, chave2 = kNuloMapa;
    qint64 coberturas = 0, partosReais = 0, ocorrencias = 0, desmamesReais = 0;
    qint64 descartesMatrizes = 0, mortesMatrizes = 0, descartesMortesMatrizes = 0;
    std::optional<qint64> somaPartos;  // the sum of the farrowings' codes: above 0 when one farrowed
    qint64 mediaCoberturaMilesimos = 0;  // days since 30/12/1899, in thousandths
    qint32 primeiraCobertura = 0;        // Julian day
    std::optional<qint64> somaVivos;
    std::optional<qint64> mediaPartoMilesimos;
    std::optional<qint32> primeiroParto;  // Julian day
    std::optional<qint64> mediaDesmameMilesimos;
    std::optional<qint64> somaDesmamados;
    // losses in week n after covering (n - 1 here): more than 7(n-1) days and at most 7n, week 1
    // from the covering day, week 16 up to 999 days; the highest loss kind of the week
    std::array<qint64, kSemanas> ocorrenciasSemana{};
    std::array<std::optional<qint32>, kSemanas> tipoSemana{};
};

class TMapaCoberturas {
public:
    void AdicionaCobertura(const TCoberturaMapa& c) { coberturas_.push_back(c); }
    void AdicionaOcorrencia(const TOcorrenciaMapa& o) { ocorrencias_.push_back(o); }
    void AdicionaParto(const TPartoMapa& p) { partos_.push_back(p); }
    void AdicionaDesmame(const TDesmameMapa& d) { desmames_.push_back(d); }

    // The map's rows by key, a missing key first.
    std::vector<TLinhaMapaCoberturas> Linhas() const;

    // The week after covering (1 to 16) a loss `dias` after it falls in, 0 for none.
    static int SemanaAposCobertura(int dias);
    // Days since 30/12/1899 of a Julian day.
    static qint64 DiaSerial(qint32 juliano);

private:
    std::vector<TCoberturaMapa> coberturas_;
    std::vector<TOcorrenciaMapa> ocorrencias_;
    std::vector<TPartoMapa> partos_;
    std::vector<TDesmameMapa> desmames_;
};
