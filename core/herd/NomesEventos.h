#pragma once
// The names of the events of a sow's history, of the batch movements, of the
// reproductive states and situations, and the message templates chosen by them.
#include <QChar>
#include <QString>

// '1'..'9' occurrence types, letters the other events ("Cobertura", "Parto", ...);
// anything else "Indefinida". Translated.
QString RetornaNomeEvento(QChar codigo);
// emrMovAnimais.flTipo with the phase as text ("2", "6" change 'F' and 'V'). Translated.
QString RetornaNomeMovimentoLote(QChar codigo, const QString& fase);
// 'G', 'L', 'V' in form "1" (Gestação) or "2" (Gestante); empty otherwise.
QString RetornaEstadoReprodutivo(QChar estado, const QString& forma);
// 'A', 'D', 'M', 'V' for a sow (kind "M") or a boar (any other kind); empty otherwise.
QString RetornaSituacaoAnimal(QChar situacao, const QString& tipo);
// '1'..'6' the phase name; 'A' "vazio", 'F' "fechado"; empty otherwise.
QString RetornaNomeFaseCodigo(QChar codigo);
// The "date must be after the previous event" template for the previous event's code
// (general, "da última", "do último"); empty for codes outside those groups.
QString RetornaMensagemEvento(const QString& codigoAnterior);
// "A matriz "%p" não pode registrar "%p" porque está %p." (the lactating variant for "L").
QString RetornaMensagemLote(const QString& estado);
