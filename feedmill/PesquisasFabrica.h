#pragma once
// The feed mill's look-ups shared by its entry, registration and report forms: caption, key,
// table, search/text/order fields, grid lines and the list statement of each.
#include <QString>

class TvdSearch;

// The farm's ingredients by name; a new entry offers only the active ones.
void ConfiguraPesquisaIngredienteFabrica(TvdSearch* pesquisa, bool inclusao);

// Kind "C" buyers, "F" suppliers, empty both; any other letter keeps the caption shown.
void ConfiguraPesquisaCompradorFornecedor(TvdSearch* pesquisa, bool somenteAtivos, const QString& tipo);
// Situation "A", "I" or empty for all.
void ConfiguraPesquisaIngrediente(TvdSearch* pesquisa, const QString& situacao);
void ConfiguraPesquisaGrupoIngrediente(TvdSearch* pesquisa);
void ConfiguraPesquisaGrupoRacao(TvdSearch* pesquisa);
// Nuclei and rations share the group table.
void ConfiguraPesquisaGrupoNucleo(TvdSearch* pesquisa);
void ConfiguraPesquisaItemQualidade(TvdSearch* pesquisa);
void ConfiguraPesquisaNucleo(TvdSearch* pesquisa, bool somenteAtivos);
// Entry kind "C" bought ready, "P" produced, empty both. A user who may not insert rations
// gets no register button.
void ConfiguraPesquisaRacao(TvdSearch* pesquisa, bool somenteAtivas, const QString& tipoEntrada);
// "S" purchase notes, "E" sale notes, anything else all (with a "Tipo" column).
void ConfiguraPesquisaNotaFabrica(TvdSearch* pesquisa, const QString& tipoNota);
// The employee already chosen stays chosen when the list switches to active ones only.
void ConfiguraPesquisaFuncionario(TvdSearch* pesquisa, bool somenteAtivos);
void ConfiguraPesquisaGranja(TvdSearch* pesquisa);
void ConfiguraPesquisaLoteProducao(TvdSearch* pesquisa);
