#pragma once
// The items of the note chosen in a lookup, printed through the feed mill's template
// "fabItensNotaUnico.rtm": ingredients, nuclei, rations and the note's account lines. The
// finance screen and the feed-mill screens call it from their note buttons.
#include <QString>

class QWidget;
class TvdQuery;
class TvdSearch;

extern const QString kModeloItensNotaFabrica;  // "fabItensNotaUnico.rtm"

// An empty lookup: the error "O campo "Nota" deve ser selecionado.", the focus back on it and
// a silent abort. A note without items: the error "Não há itens registrados para essa nota."
// and false. Otherwise the preview over `query` (left open with the items) and true. The
// preview is shown as DefineMostraPreviewItensNota (ui/reports/ItensNota.h) says.
bool ImprimeItensNota(TvdQuery& query, TvdSearch* seNota, QWidget* dono = nullptr);
