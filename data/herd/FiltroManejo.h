#pragma once
// The filter each user keeps per farm for the herd management screen (emrFiltro): a sow, a
// boar, a lot and a period (explicit dates or a number of days back from today). The
// filter dialogs write the row; the screen reads it, shows what applies and clears it.
#include <QDate>
#include <QString>

class TvdConnection;
class TvdQuery;

struct TFiltroManejo {
    QString cdFiltro;
    QDate dtInicial, dtFinal;  // invalid: no bound
    QString dias;              // empty when the period is explicit or absent
    QString cdMatriz, cdReprodutor, cdLote;  // empty: no filter
    // The display texts: the sow's and boar's identification, the lot's name.
    QString textoMatriz, textoReprodutor, textoLote;
};

// The user's row on the farm with its display texts. With `cria`, a user without a row gets
// one holding only its key, the farm and the user (the next cdFiltro). Database errors propagate.
TFiltroManejo LeFiltroManejo(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, bool cria);

// Writes the period of the user's row, made first when missing (as the reading with `cria`
// does): the dates (NULL when invalid) and the day count as a whole number (NULL below 1).
void GravaPeriodoFiltroManejo(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, const QDate& dtInicial,
                              const QDate& dtFinal, int dias);
// Writes one code column of the user's row ("cdMatriz", "cdReprodutor" or "cdLote"; any other
// name is refused): the code, or NULL when empty.
void GravaCodigoFiltroManejo(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, const QString& coluna,
                             const QString& codigo);

// Clears the user's filter: the six filter columns become NULL, the row stays.
void LimpaFiltroManejo(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario);

// Opens the list already opened in `lista` again with only the rows of the room (its rows
// carry cdSala).
void RestringeListaSala(TvdQuery& lista, const QString& cdSala);
