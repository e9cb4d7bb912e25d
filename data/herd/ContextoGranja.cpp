#include "data/herd/ContextoGranja.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdDataModule.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/LiteraisLista.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/herd/mrCustomSQL.h"

void CarregaContextoGranja(TvdConnection& conexao, const QString& cdEmpresa) {
    TGlobaisGranja& g = ContextoGranja;
    DefineEmpresaGlobais(g, ListaSQL::Codigo(cdEmpresa));
    CarregaDadosGranja(conexao, g, g.traducaoAtiva);
    // the feed mill's settings follow the farm: feed launches and feed costs read them
    TvdQuery q(&conexao);
    CarregaConfiguracaoFabrica(q);
}

void PreparaSessaoGranja(TvdConnection& conexao) {
    TvdSessaoTabTemp& sessao = SessaoTabTemp();
    const bool nova = !sessao.SessaoConexaoDefinida();
    // a number already taken is marked alive again: the connection may have been reopened
    if (sessao.RegistraSessaoConexao() && nova) sessao.InsereSessaoConexao();
    // The physical names carry the number: the registry is declared again under the current one.
    sessao.Registro().clear();
    mrSQLFirebird.RegistraTabelasTemp();
    TvdQuery q(&conexao);
    CarregaConfiguracaoFabrica(q);
}
