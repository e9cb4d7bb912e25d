#pragma once
// Hour bands of the graphs: the four bands of six hours a farrowing, a death or any other
// record with a time is grouped in, and the condition that selects one band when the user
// drills down from it. The band captions are the texts the grouped graphs write, so the
// caption a bar holds maps straight back to its band.
#include "core/util/Sessao.h"

#include <QString>
#include <QStringList>

namespace FaixasHorario {

// The four captions, from midnight on.
QStringList Faixas();
// The caption of a record without a time (translated by the callers that show it).
QString SemHora();

}  // namespace FaixasHorario

// The condition selecting the band whose caption is given (trimmed; the translated "Sem hora"
// selects the rows without a time, any other caption every row) over a time column such as
// "P.HoraInicioParto". The column must be a plain, optionally qualified, column name.
QString RetornaFaixaHorario(const QString& Campo, const QString& Faixa);
// The same condition from a range of whole hours such as "06 and 11" or one of the markers
// "Sem hora" and "Indeterminado" (every row), written in the dialect of the database kind:
// Firebird runs it, the Access text is kept as text; any other kind gives an empty text.
QString RetornaCondicaoFaixaHora(const QString& Campo, const QString& Faixa);
QString RetornaCondicaoFaixaHora(const QString& Campo, const QString& Faixa, TvdDBType TipoBanco);
