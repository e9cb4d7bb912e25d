#pragma once
// The order of a sow's events: a new or edited event must fall on or after the event
// before it and on or before the event after it in her history (the DadosMatriz rows).
#include "core/herd/LimitesValidacao.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>

// One row of the history: the event code (Flag) and its date.
struct TEventoHistorico {
    QChar flag;
    QDate data;
};

// A neighbouring event; an invalid date means there is none.
struct TEventoVizinho {
    QString codigo;
    QString nome;
    QDate data;
};

struct TVizinhosEvento {
    TEventoVizinho anterior, proximo;
};

// The neighbours of the event at `indice` of a history in date order; `indice` equal to the
// history's size asks for a new event after all the others. Names are the events' names.
TVizinhosEvento VizinhosDoEvento(const QList<TEventoHistorico>& historico, int indice);

// The date check of an event (an invalid `data` is an empty date control): the future-date
// rule, then on/after the previous event (template by its code), then on/before the next
// ("...da operação seguinte (<nome> - <data>).").
TResultadoValidacao AvaliaDataEvento(const QDate& data, const TEventoVizinho& anterior, const TEventoVizinho& proximo,
                                     const QString& nomeOperacao);
