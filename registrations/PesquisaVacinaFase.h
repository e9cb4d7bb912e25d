#pragma once
// The vaccine lookup of the forms that launch a vaccine or medicine given in a phase (to a
// lot, to sows or boars), and the vaccine registration opened from its register button.
class QWidget;
class TvdSearch;

// Active products of both kinds allowed in the phase, captioned with the phase's name; the
// register button only for a user who may open the vaccine registration.
void ConfiguraPesquisaVacinaFase(TvdSearch* pesquisa, int fase);
// The vaccine registration opened from that lookup: the phase's box ticked and locked, the
// other phases free.
void PreparaCadastroVacinaFase(QWidget* formulario, int fase);
