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

// The note listing's words for a note kind ('E' sale, 'S' purchase, empty both).
struct TRotulosListagemNotas {
    QString sufixo;         // after the screen's caption, " - Venda"; empty for both
    QString entidade;       // the entity label
    QString pesquisa;       // the entity search caption
    QString colunaEntidade; // the entity column of the note lookup
    QString titulo;         // the report's title
};
TRotulosListagemNotas RotulosListagemNotas(const QString& tipo);
// The listing's order: 0 "Data", 1 "Nota".
QString OrdemListagemNotas(int ordem);
