#pragma once
// The sow card's vaccination forecast: which situations and which reference date the forecast
// query asks for, by the sow's reproductive state (compared with the translated state names).
#include <QDate>
#include <QStringList>

#include <memory>

class IConjuntoDados;
class TvdConnection;

struct TPrevisaoVacinaFicha {
    QStringList situacoes;  // empty: no forecast
    QDate referencia;       // invalid: none (-1)
};

TPrevisaoVacinaFicha SituacoesPrevisaoVacinaFicha(TvdConnection& conexao, int cdMatriz, const QString& estado,
                                                  const QString& nuCiclos, const QDate& nascimento);
// The situations as the forecast query takes them: each quoted, separated by commas.
QString ListaSituacoesSQL(const QStringList& situacoes);

// The forecast of every sow of the card rows (cdMatriz, EstadoReprodutivo, nuCiclos,
// dtNascimento), one block per sow under her code, for the card's sub-report linked by
// cdMatriz; without `mostra` only the columns, so the sub-report prints nothing.
std::shared_ptr<const IConjuntoDados> PrevisoesVacinaFichas(TvdConnection& conexao, const IConjuntoDados& fichas, bool mostra);
