#pragma once
// The report centre's favourites per farm and user (emrRelatorioFavoritos): read, marked within the
// limit and unmarked, without a window. The window broadcasts kMsgFavoritosAlterados after each change.
#include <QList>
#include <QString>

class TvdConnection;

constexpr int kMaxFavoritosRelManejo = 6;

struct TFavoritoRelManejo {
    int cdRelatorio = 0;   // the tree item's id
    QString nomeRelatorio;  // the node's caption when it was marked
    int botaoTag = 0;       // the phase button that was down (0 Plantel .. 7 Geral)
    int itemTree = 0;       // the node's index over the whole tree
};

QList<TFavoritoRelManejo> LeFavoritosRelManejo(TvdConnection& c, int empresa, int usuario);
bool EhFavoritoRelManejo(TvdConnection& c, int empresa, int usuario, int item);
// Stores the favourite; false (nothing stored) when the farm and user already hold the limit.
// An item already marked stays as it is.
bool MarcaFavoritoRelManejo(TvdConnection& c, int empresa, int usuario, const TFavoritoRelManejo& f);
// Every row of the item for the farm and user goes.
void DesmarcaFavoritoRelManejo(TvdConnection& c, int empresa, int usuario, int item);
QString MensagemLimiteFavoritos();
