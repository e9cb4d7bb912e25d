#pragma once
// What the notes centre decides, without a window: the user's saved filter row of the farm
// (made on the first opening; a note filter whose note is gone is dropped), the note filter's
// caption and the guard on a note whose instalments were re-scheduled.
#include <QDate>
#include <QString>

class TvdConnection;

struct TFiltroCentralNotas {
    QString dias;  // as saved; empty when none
    QDate inicio, fim;
    QString cdNota;
};

// The farm's and user's row of evdFiltroCentralNotas, inserted first (its generator) when missing.
TFiltroCentralNotas LeFiltroCentralNotas(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario);
// The note's number; empty when the note no longer exists.
QString NumeroNota(TvdConnection& conexao, const QString& cdNota);
// More than one instalment plan row: the note's instalments were re-scheduled.
bool NotaReparcelada(TvdConnection& conexao, const QString& cdNota);

inline const QString kPerguntaNotaReparcelada =
    QStringLiteral("Algumas parcelas desta nota já foram reparceladas. Deseja continuar?");
