#pragma once
// The feed mill's product look-ups shared by its entry forms.
class TvdSearch;

// The farm's ingredients by name; a new entry offers only the active ones.
void ConfiguraPesquisaIngredienteFabrica(TvdSearch* pesquisa, bool inclusao);
