#pragma once
// The register button of a herd form's ration lookup: the ration form opens to include on the
// caller's connection with the caller's phase ticked and locked (the form's
// ConfiguraCadastroRacao, invoked by name); the saved code comes back into the lookup.
#include <functional>

class TvdConnection;
class TvdSearch;

void LigaCadastroRacaoNaFase(TvdSearch* pesquisa, std::function<int()> fase, std::function<TvdConnection*()> conexao);
