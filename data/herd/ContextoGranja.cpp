#include "data/herd/ContextoGranja.h"

#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"

#include <QCryptographicHash>
#include "core/db/vdDataModule.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/LiteraisLista.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/feedmill/fabSQLFirebird.h"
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
    // Declared again: every table's rows of this connection are emptied at their next use.
    sessao.Registro().clear();
    TvdQuery q(&conexao);
    // the feed mill's work tables are declared before the herd's
    fmrFabricaRacao.CriaTabelasTemporarias(q);
    mrSQLFirebird.RegistraTabelasTemp();
    // the update made them: only checked here (a missing one is made at its first use)
    sessao.ConfereTabelasTrabalho();
    fmrFabricaRacao.CarregaConfiguracao(q);
}

namespace {
// The declarations read the kind of database; the update may run before the program set it.
struct TDeclaracaoFirebird {
    TDeclaracaoFirebird() : anterior(vdAplicacao.GetvdDBType()) { vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird); }
    ~TDeclaracaoFirebird() { vdAplicacao.SeTvdDBType(anterior); }
    TvdDBType anterior;
};
// Every work table of the program, the feed mill's and the herd's, declared into `sessao`.
void declaraTabelasTrabalho(TvdSessaoTabTemp& sessao) {
    TRegistroTabelasTempPara para(sessao);
    fabSQLFirebird.CriaTabelasTemporarias();
    mrSQLFirebird.RegistraTabelasTemp();
}
}  // namespace

int AtualizaTabelasTrabalhoBanco(TvdConnection& conexao) {
    TDeclaracaoFirebird firebird;
    std::vector<TTabelaTempRegistro> registro;
    TvdSessaoTabTemp sessao(conexao, registro);
    declaraTabelasTrabalho(sessao);
    return sessao.AtualizaTabelasTrabalho();
}

QString AssinaturaTabelasTrabalho() {
    TDeclaracaoFirebird firebird;
    TvdConnection semBanco(QStringLiteral("mirel-assinatura-tabelas-trabalho"));
    std::vector<TTabelaTempRegistro> registro;
    TvdSessaoTabTemp sessao(semBanco, registro);
    declaraTabelasTrabalho(sessao);
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const TTabelaTempRegistro& r : registro) h.addData((r.nmtabela + TvdSessaoTabTemp::AssinaturaTabela(r)).toUtf8());
    return QString::fromLatin1(h.result().toHex());
}
