#include "data/herd/ContextoGranja.h"

#include "core/sql/listas/LiteraisLista.h"

TContextoGranja& ContextoGranja = GlobaisGranja();

void CarregaContextoGranja(TvdConnection& conexao, const QString& cdEmpresa) {
    TGlobaisGranja& g = GlobaisGranja();
    DefineEmpresaGlobais(g, ListaSQL::Codigo(cdEmpresa));
    CarregaDadosGranja(conexao, g, g.traducaoAtiva);
}
