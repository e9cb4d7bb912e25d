#include "data/herd/ContextoGranja.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdDataModule.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/LiteraisLista.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/herd/mrCustomSQL.h"

void CarregaContextoGranja(TvdConnection& conexao, const QString& cdEmpresa) {
    TGlobaisGranja& g = ContextoGranja;
    DefineEmpresaGlobais(g, ListaSQL::Codigo(cdEmpresa));
    // the feed mill's settings follow the farm, before its other settings: feed launches and
    // feed costs read them
    TvdQuery q(&conexao);
    fmrFabricaRacao.CarregaConfiguracao(q);
    CarregaDadosGranja(conexao, g, g.traducaoAtiva);
}

void PreparaSessaoGranja(TvdConnection& conexao) {
    TvdSessaoTabTemp& sessao = SessaoTabTemp();
    const bool nova = !sessao.SessaoConexaoDefinida();
    // a number already taken is marked alive again: the connection may have been reopened
    if (sessao.RegistraSessaoConexao() && nova) sessao.InsereSessaoConexao();
    // The physical names carry the number: the registry is declared again under the current one.
    sessao.Registro().clear();
    TvdQuery q(&conexao);
    // the feed mill's work tables are declared before the herd's
    fmrFabricaRacao.CriaTabelasTemporarias(q);
    mrSQLFirebird.RegistraTabelasTemp();
    fmrFabricaRacao.CarregaConfiguracao(q);
}
