#include "data/herd/ContextoGranja.h"

#include "core/db/vdQuery.h"
#include "core/sql/listas/LiteraisLista.h"
#include "data/feedmill/ConfiguracaoFabrica.h"

void CarregaContextoGranja(TvdConnection& conexao, const QString& cdEmpresa) {
    TGlobaisGranja& g = ContextoGranja;
    DefineEmpresaGlobais(g, ListaSQL::Codigo(cdEmpresa));
    CarregaDadosGranja(conexao, g, g.traducaoAtiva);
    // the feed mill's settings follow the farm: feed launches and feed costs read them
    TvdQuery q(&conexao);
    CarregaConfiguracaoFabrica(q);
}
