#pragma once
// Why a sow typed into a sow-event form was not in its lookup's list, in the user's words:
// not registered, not active, in the wrong reproductive state, or (farrowing) gestating
// for too short a time. No window here: the form shows what this returns.
#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class TvdConnection;

struct TRecusaMatriz {
    bool explicada = false;  // false: the lookup's own not-found message is the answer
    QString texto;           // message with "%p" placeholders
    QStringList valores;
    int cdMatriz = -1;       // the sow found under the typed identification
};

// The event word and the reproductive state a sow must be in for each operation code
// ("C" mating, "D" weaning, "O" piglet death, "P" farrowing).
struct TEventoMatriz {
    QString palavra;  // translated, lower case
    QChar esperado, segundo;
};
// False for any other code.
bool EventoDaOperacao(QChar operacao, TEventoMatriz& evento);

// Looks the typed identification up among the farm's sows (whatever their state) and says
// why it was refused. `diasGestacao` gives the days in gestation of the found sow for the
// farrowing message.
TRecusaMatriz ExplicaRecusaMatriz(TvdConnection& conexao, QChar operacao, const QString& digitado,
                                  const std::function<int(int cdMatriz)>& diasGestacao);

// Days from the sow's last mating (not a wet-nurse one) to `hoje`, within 0..255; 0 when
// she has none.
int DiasDesdeUltimaCobertura(TvdConnection& conexao, int cdMatriz, const QDate& hoje);
