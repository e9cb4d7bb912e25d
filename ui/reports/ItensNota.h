#pragma once
// The items of one purchase or sale note on screen, through the "vdItensNota" template:
// the button beside every note lookup of the entry forms. The SQL object's note detail
// fills the note-detail work table; this reads it back for the note.
#include "reportengine/ConjuntoDados.h"

#include <functional>
#include <memory>

class QWidget;
class TvdConnection;
class TvdCustomSQL;
class TfvdFormPreview2002;
class TvdSearch;

extern const QString kModeloItensNota;  // "vdItensNota.rtm"

// The note's detail rows, in their order, with the note's number, date, total and entity.
std::shared_ptr<TConjuntoDadosMemoria> ConsultaItensNota(TvdConnection& conexao, TvdCustomSQL& sql, int cdNota);

// Shows the preview; false after the warning "Não há itens registrados para essa nota."
// when the note has no items. A failing query or template is raised.
bool VisualizaItensNota(TvdConnection& conexao, TvdCustomSQL& sql, int cdNota, QWidget* dono);

// The confirm check of the forms with a note lookup: the note's detail is filled, then, when its
// items plus the value difference pass the note's total, the user is asked whether to go on.
// True to go on (always without a note).
bool ConfirmaValorNota(TvdConnection& conexao, TvdCustomSQL& sql, int cdNota, const QString& nuNota, double diferenca);

// The same two for the note lookup of an entry form. The items button refuses an empty lookup
// ("O campo "Nota" deve ser selecionado.", then a silent abort) and gives the focus back to the
// lookup; the confirm check asks nothing when the lookup is empty or hidden.
void FichaNotaDaPesquisa(TvdConnection& conexao, TvdCustomSQL& sql, TvdSearch* seNota, QWidget* dono);
bool ConfirmaValorNotaDaPesquisa(TvdConnection& conexao, TvdCustomSQL& sql, TvdSearch* seNota, double diferenca);

// The note card of this suite (systems "10" and "12"): the form the form map gives for
// "fmrFiltroRelFichaNota" is created, prints the lookup's note without showing and is freed.
// False when the lookup is empty, the system is another or no such form is registered: the
// caller then prints the note its own way.
bool ImprimeFichaNotaRegistrada(TvdSearch* seNota, QWidget* dono);

// Tests replace how the preview is shown (the default runs it modally).
void DefineMostraPreviewItensNota(std::function<void(TfvdFormPreview2002&)> mostra);
// How a note-items preview is shown now (empty: modally); every note-items window reads it.
const std::function<void(TfvdFormPreview2002&)>& MostraPreviewItensNota();
