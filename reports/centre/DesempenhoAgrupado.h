#pragma once
// The grouped performance report without a window: the sow indices of one column per group or
// period (the index query's rows, one per group) turned into one row per index, as the grouped
// template prints them, and the groups' captions.
#include <QChar>
#include <QList>
#include <QString>
#include <memory>

class IConjuntoDados;
class TConjuntoDadosMemoria;

// The most columns the grouped template holds (the period limit).
constexpr int kColunasDesempenhoAgrupado = 12;

struct TIndiceAgrupado {
    const char* campo;
    const char* legenda;
    int decimais;
};
// The indices of the reproduction ('R') or maternity ('M') section, in print order.
const QList<TIndiceAgrupado>& IndicesAgrupados(QChar secao);

// Columns Secao, Indice, G1..G12: each index of the section one row, the value of each group in
// the text of its decimals ("#,0.00"), empty for a null value or a column without a group.
std::shared_ptr<TConjuntoDadosMemoria> LinhasDesempenhoAgrupado(const IConjuntoDados& grupos, QChar secao);
// One row N1..N12 with the groups' names (nmGrupo), and Colunas with how many there are.
std::shared_ptr<TConjuntoDadosMemoria> GruposDesempenhoAgrupado(const IConjuntoDados& grupos);
