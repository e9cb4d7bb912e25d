#include "data/herd/ContextoGranja.h"

#include "core/sql/listas/LiteraisLista.h"

void CarregaContextoGranja(TvdConnection& conexao, const QString& cdEmpresa) {
    TGlobaisGranja& g = ContextoGranja;
    DefineEmpresaGlobais(g, ListaSQL::Codigo(cdEmpresa));
    CarregaDadosGranja(conexao, g, g.traducaoAtiva);
}
