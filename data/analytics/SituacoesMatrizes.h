// The sows' state timeline over a period: each sow's state on the eve of the period and the
// events of the period, kept as compact rows, and the per-day counts swept from them. A sow's
// state on a day is her latest row up to that day in the chronology's reading order; the cost
// is the rows plus the days, never the days times the sows.
#pragma once

#include "data/analytics/ContagemDiaria.h"

#include <QDate>
#include <QString>

#include <climits>
#include <functional>
#include <vector>

// One row of a sow's chronology (an event, or on the eve the latest of its kind).
struct TEventoMatriz {
    qint32 matriz = 0;
    qint32 dia = 0;  // Julian day
    qint32 codigo = 0;
    qint32 prioridade = INT_MIN;  // a missing priority reads before every other
    qint32 ciclo = -1;            // -1: no cycle
    quint16 flag = 0;             // the first two characters, so that flags compare as text
    char situacao = 0;            // 'A' in the herd; 'V', 'M' exits
    char estado = 0;              // 'G', 'L', 'V' or 0 when missing
    bool primeiraCobertura = false;  // a covering: the sow's first of her first cycle

    static quint16 Flag(const QString& texto);
    bool Saida() const { return situacao == 'V' || situacao == 'M'; }
};

// The chronology's reading order: date; on one date an exit after anything else; then priority,
// record code and kind. The last row of a sow up to a date is her state at that date.
bool AntesNaCronologia(const TEventoMatriz& a, const TEventoMatriz& b);

// A sow's place in the herd count: out of it, a gilt not yet covered, an empty, gestating or
// lactating sow, or present in no known state.
enum TCategoriaMatriz : int { CategoriaFora = -1, CategoriaMarra, CategoriaVazia, CategoriaGestante, CategoriaLactante, CategoriaOutra,
                              NumCategoriasMatriz };
TCategoriaMatriz CategoriaMatriz(const TEventoMatriz& e);

// A sow's stay in the herd in one state within the period: from the day of the row that set it
// (the period's first day for her state on the eve) through the day before her next row.
struct TPermanenciaMatriz {
    qint32 matriz = 0;
    qint32 desde = 0;         // Julian day of the row: a day's count of days in the state is day - desde + 1
    qint32 primeiro = 0;      // first and last day of the stay, Julian
    qint32 ultimo = 0;
    qint32 ciclo = -1;        // -1: no cycle
    char situacao = 0;
    char estado = 0;          // 0 when missing
};

class TSituacoesMatrizes {
public:
    TSituacoesMatrizes(const QDate& inicio, const QDate& fim);

    // A row of the herd on the eve; of a sow's rows the latest in the chronology holds.
    void AdicionaVespera(const TEventoMatriz& e) { vespera_.push_back(e); }
    // An event of the period; one outside it is ignored.
    void AdicionaEvento(const TEventoMatriz& e);

    const QDate& Inicio() const { return inicio_; }
    const QDate& Fim() const { return fim_; }

    // Each sow's state on the eve, one row a sow, by sow.
    std::vector<TEventoMatriz> EstadosVespera() const;
    // The period's events by sow, each sow's in the chronology's order.
    std::vector<TEventoMatriz> EventosOrdenados() const;

    // Each sow's stays in the herd ('A'), from the last sow's last stay back: a row holds from its
    // day to the day before the sow's next row (of those on one day the last holds), an exit
    // holds nothing. Days outside the period are not covered.
    std::vector<TPermanenciaMatriz> Permanencias() const;

    // The count of each category (TCategoriaMatriz) at the end of each day of the period.
    TContagemDiaria ContagemCategorias() const;
    // The same count split by a group of the sows (their farm): `grupo` gives a sow's group,
    // 0 .. grupos-1, or -1 to leave her out; category c of group g is g * NumCategoriasMatriz + c.
    TContagemDiaria ContagemCategoriasPorGrupo(const std::function<int(qint32 matriz)>& grupo, int grupos) const;

private:
    TContagemDiaria contagem(const std::function<int(qint32)>* grupo, int grupos) const;
    QDate inicio_, fim_;
    std::vector<TEventoMatriz> vespera_;
    std::vector<TEventoMatriz> eventos_;
};
