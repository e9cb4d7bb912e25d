// The feed mill plugged in by the program's own start: the menu items carry the module's form
// names, its form replacements are registered and the farm's settings are loaded at login.
#include "core/app/ListasMapeamento.h"
#include "core/app/RegistroFormularios.h"
#include "core/db/vdConnection.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/FabricaRacao.h"
#include "tests/programs/ProgramaTeste.h"

#include <QAction>
#include <QMenu>

namespace {

class FabricaRacaoPrograma : public ProgramaTeste::TProgramaIniciado {
protected:
    void SetUp() override {
        TProgramaIniciado::SetUp();
        tabelas = {TabelaRacao, fabTabelaEmpresa, fabTabelaFuncionario};
        criado = fabSQLFirebirdCriado;
        listas = ListasMapeamentoCriadas();
    }
    void TearDown() override {
        TabelaRacao = tabelas.value(0);
        fabTabelaEmpresa = tabelas.value(1);
        fabTabelaFuncionario = tabelas.value(2);
        fabSQLFirebirdCriado = criado;
        DefineListasMapeamentoCriadas(listas);
        ConfiguracaoFabrica = TConfiguracaoFabrica();
        TProgramaIniciado::TearDown();
    }
    QStringList tabelas;
    bool criado = false, listas = false;
};

TEST_F(FabricaRacaoPrograma, PartidaLigaAFabricaAoMenuEAGranja) {
    QStringList nomes;
    QString nota, racao;
    int decimais = 0;
    QString empresa;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        if (auto* popup = menu.findChild<QMenu*>(QStringLiteral("PopupFabrica")))
            for (QAction* a : popup->actions()) nomes << a->property("vdFormName").toString();
        nota = RetornaNomeFormMapeado(QStringLiteral("ffabCadNotaIAE"));
        racao = RetornaNomeFormMapeado(QStringLiteral("fmrCadRacaoIAE"));
        decimais = ConfiguracaoFabrica.DecimaisLancamentoRacao;
        empresa = fabTabelaEmpresa;
    });
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("fmrfabFabricaRacao"), QStringLiteral("fmrfabRelFabricaRacao")}));
    EXPECT_EQ(nota, QStringLiteral("fmrCadNotaIAE"));
    EXPECT_EQ(racao, QStringLiteral("fmrfabCadRacaoIAE"));
    EXPECT_EQ(empresa, QStringLiteral("emrEmpresa"));
    EXPECT_TRUE(fabSQLFirebirdCriado);
    EXPECT_EQ(decimais, 3) << "the new farm's feed-mill settings, loaded with the farm";
}

TEST_F(FabricaRacaoPrograma, GranjaSemConfiguracaoDaFabricaContinuaEntrando) {
    bool carregou = false;
    int casas = 0;
    QString empresa;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        empresa = vdAplicacao.GetEmpresa();
        TvdConnection* c = vdAplicacao.GetADOConnection();
        if (!c) return;
        c->ExecutaComando(QStringLiteral("DELETE FROM efabConfig"));
        ConfiguracaoFabrica.ProduzRacaoPeloConsumo = true;  // what the farm had before its row went
        menu.CarregaDadosGranja();
        carregou = !menu.LoginPendente() && menu.FormLoginAberto() == nullptr;
        casas = ConfiguracaoFabrica.CasasQuantidade();
    });
    EXPECT_TRUE(carregou);
    EXPECT_FALSE(empresa.isEmpty());
    EXPECT_FALSE(ConfiguracaoFabrica.ProduzRacaoPeloConsumo) << "every switch off";
    EXPECT_EQ(casas, 3);
    EXPECT_EQ(ConfiguracaoFabrica.DecimaisLancamentoRacao, 3);
}

}  // namespace
