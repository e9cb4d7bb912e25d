/*
 * Covers two things: the check that decides whether this program may open a database, and the
 * loading of a farm's settings into TGlobaisGranja. The version tests store a release or an ini
 * key, call Verifica, and look at its result and at the messages recorded. The settings tests keep
 * a fixed order: insert the farm, select it with DefineEmpresaGlobais, load its settings or goals,
 * and only then calculate what derives from them.
 */
#include "core/app/GlobaisGranja.h"
#include "core/app/VersaoBanco.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/util/SistemaIni.h"
#include "support/BancoFazenda.h"

#include <gtest/gtest.h>

namespace {

class VersaoBanco : public ::testing::Test {
protected:
    void SetUp() override {
        // Records the text and answers 1 at once, so no test waits for a dialog.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    // The hook is global and its lambda uses this fixture, so it must not outlive the test.
    void TearDown() override { DefineRespostaMensagens(nullptr); }
    void release(const QString& r) {
        banco.Conexao().ExecutaComando(QStringLiteral("UPDATE emrRelease SET nuRelease = '%1'").arg(r));
    }
    TAmbienteTeste amb;
    TBancoFazenda banco{amb};
    QStringList mensagens;
    // New for each test, so an update offer set in one doesn't reach another.
    TVerificacaoVersaoBanco v;
};

TEST_F(VersaoBanco, BancoMaisNovoBloqueiaProgramaAntigo) {
    release("7.2.6.0");
    EXPECT_EQ(v.Verifica(banco.Conexao()), TResultadoVersaoBanco::BancoMaisNovo);
    ASSERT_EQ(mensagens.size(), 1);
    // The message names both versions: first the installed one, then the one the database
    // requires.
    EXPECT_EQ(mensagens[0], QStringLiteral("Os dados do sistema estão numa versão superior à versão que está instalada "
                                           "(7.2.5.3).\r\rPara acessar o sistema, deve-se atualizá-lo primeiramente "
                                           "para a versão 7.2.6.0."));
}

TEST_F(VersaoBanco, MesmaVersaoOuMaisAntigaPassa) {
    for (const char* r : {"7.2.5.3", "7.2.5.2", "6.9.9.9"}) {
        release(r);
        EXPECT_EQ(v.Verifica(banco.Conexao()), TResultadoVersaoBanco::Liberado) << r;
    }
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(VersaoBanco, PermiteVersaoAnteriorEOfertaAceita) {
    release("8.0.0.0");
    GravaIniSistema("Config", "PermiteVersaoAnterior", "S");
    EXPECT_EQ(v.Verifica(banco.Conexao()), TResultadoVersaoBanco::Liberado);
    GravaIniSistema("Config", "PermiteVersaoAnterior", "N");
    QString oferecida;
    // Returning true means the user accepted the update; the release passed in is the database's.
    v.ofertaAtualizacao = [&](const QString& r) {
        oferecida = r;
        return true;
    };
    // Taking the update still ends this run, without the refusal message.
    EXPECT_EQ(v.Verifica(banco.Conexao()), TResultadoVersaoBanco::BancoMaisNovo);
    EXPECT_EQ(oferecida, "8.0.0.0");
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(VersaoBanco, PadraoDeOutraInstalacao) {
    // Removes the row the scripts create, so the one inserted next is the only source of the name.
    banco.Conexao().ExecutaComando("DELETE FROM emrConfigIntegradora");
    banco.Conexao().ExecutaComando("INSERT INTO emrConfigIntegradora (nmIntegradora) VALUES ('Pollenta')");
    // The ini names the pattern this installation expects, and it is compared with the integrator
    // stored in the database. Case doesn't matter: "pollenta" is accepted below for 'Pollenta'.
    GravaIniSistema("Instalacao", "PadraoBanco", "ULMBROOK");
    EXPECT_EQ(v.Verifica(banco.Conexao()), TResultadoVersaoBanco::PadraoDiferente);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Esse banco não é compatível com essa instalação.")));
    GravaIniSistema("Instalacao", "PadraoBanco", "pollenta");
    EXPECT_EQ(v.Verifica(banco.Conexao()), TResultadoVersaoBanco::Liberado);
    GravaIniSistema("Instalacao", "PadraoBanco", "ULMBROOK");
    // The patterns differ again, but this key lets the database through.
    GravaIniSistema("Config", "PermitePadraoBancoDiferente", "S");
    EXPECT_EQ(v.Verifica(banco.Conexao()), TResultadoVersaoBanco::Liberado);
}

class Globais : public ::testing::Test {
protected:
    TvdConnection& con() { return banco.Conexao(); }
    // Inserts a farm with extra columns. Both texts go into the SQL as they are, so they must list
    // the same number of items and the values need their own quotes. The comma is added only when
    // there is something to add, which lets a test pass two empty strings.
    void granja(int cd, const QString& colunas, const QString& valores) {
        con().ExecutaComando(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa%1) VALUES (%2, 'G%2'%3)")
                                 .arg(colunas.isEmpty() ? QString() : ", " + colunas)
                                 .arg(cd)
                                 .arg(valores.isEmpty() ? QString() : ", " + valores));
    }
    TAmbienteTeste amb;
    TBancoFazenda banco{amb};
    TGlobaisGranja g;
};

TEST_F(Globais, ConfiguracaoDaGranja) {
    granja(1, "flCalendario, flID1, flNome1, flNome2, flLocalizacao, flReproducao, flConsumoRacaoPelaCompra, flNuMontas",
           "'S', 'M', 'L', 'T', '', 'S', 'S', 3");
    // Selects the farm that the later load reads, so it has to come first.
    DefineEmpresaGlobais(g, "1");
    EXPECT_EQ(FiltroEmpresa(g), "cdEmpresa = 1");
    EXPECT_FALSE(g.Consolidado());
    CarregaConfiguracaoGranja(con(), g, false);
    EXPECT_EQ(g.Flag("flCalendario"), "S");
    // The empty text stored for this flag is read as "N".
    EXPECT_EQ(g.Flag("flLocalizacao"), "N");
    // The codes in the row select whole sets of terms: 'M' gives "Mossa", 'L' gives "Leitoas" as
    // plural and 'T' gives "Terminado".
    EXPECT_EQ(g.ID1.nome, QStringLiteral("Mossa"));
    EXPECT_EQ(g.ID1.msgDuplicado, QStringLiteral("%p já cadastrada."));
    EXPECT_EQ(g.Nome1.plural, QStringLiteral("Leitoas"));
    EXPECT_EQ(g.Nome2.singular, QStringLiteral("Terminado"));
    EXPECT_EQ(g.Nome3.singular, QStringLiteral("Macho"));
    EXPECT_TRUE(g.flConsumoRacaoPelaCompra);
    EXPECT_EQ(g.flNuMontas, 3);
    EXPECT_TRUE(g.flPainelVisivel);
    // A farm with another identification keeps the previous texts.
    granja(2, "flID1", "'X'");
    DefineEmpresaGlobais(g, "2");
    // Loads into the same object as before, which is why the earlier texts can survive. The last
    // argument turns translation on, and with it the name codes no longer choose the terms.
    CarregaConfiguracaoGranja(con(), g, true);
    EXPECT_EQ(g.ID1.nome, QStringLiteral("Mossa"));
    // Translation always gives the first terms.
    EXPECT_EQ(g.Nome1.singular, QStringLiteral("Marrã"));
    EXPECT_EQ(g.Nome4.singular, QStringLiteral("Hospital"));
}

TEST_F(Globais, TodasAsGranjasTomamAsFasesDeTodas) {
    granja(1, "flReproducao, flTerminacao", "'N', 'S'");
    granja(2, "flReproducao, flTerminacao", "'S', 'N'");
    DefineEmpresaGlobais(g, "0");
    // Farm "0" stands for all farms, so the filter takes every code from 0 up; the second argument
    // narrows it to farm 0 itself.
    EXPECT_EQ(FiltroEmpresa(g), "cdEmpresa >= 0");
    EXPECT_EQ(FiltroEmpresa(g, TGranjaZero::SoAGranjaZero), "cdEmpresa = 0");  // the core lists' farm 0
    EXPECT_TRUE(g.Consolidado());
    CarregaConfiguracaoGranja(con(), g, false);
    // Each phase is 'S' in one farm and 'N' in the other, yet both come out "S": one farm that
    // uses a phase is enough.
    EXPECT_EQ(g.Flag("flReproducao"), "S");
    EXPECT_EQ(g.Flag("flTerminacao"), "S");
}

TEST_F(Globais, ParametrosDeConversao) {
    granja(1, "", "");
    // The zeros are deliberate: they are the goals that must give way to another value in the
    // calculation.
    con().ExecutaComando("INSERT INTO emrMetaSuino (cdMetaSuino, cdEmpresa, IdadeConv_T, IdadeSaida_T, "
                         "PesoProjecaoConv_C, PesoSaida_C, DescontoConv_C, IdadeSaida_RC, DiasLactacao_R) "
                         "VALUES (901, 1, 0, 150, 0, 25.5, 3, 0, 21)");
    DefineEmpresaGlobais(g, "1");
    CarregaMetasGranja(con(), g);
    // The row stores the 21 days under DiasLactacao_R, and the same figure is read under
    // DiasLactacao_M.
    EXPECT_EQ(g.Meta("DiasLactacao_M"), 21);
    CalculaParametrosConversao(g);
    // The conversion age is 0, so the exit age of 150 takes its place; in the same way phase C
    // projects its exit weight of 25.5.
    EXPECT_EQ(g.conversao["T"].idadeSaida, 150);
    EXPECT_EQ(g.conversao["C"].pesoProjetado, 25.5);
    EXPECT_EQ(g.conversao["C"].desconto, 3);
    // No discount was stored for phase T, and the result is 1, while phase C keeps its own 3.
    EXPECT_EQ(g.conversao["T"].desconto, 1);
    EXPECT_EQ(g.conversao["RC"].idadeSaida, 0);  // no key, goal 0
    GravaIniSistema("RelManejo", "IdadeSaida_RC", "160");
    // The decimal comma is accepted: "99,5" becomes 99.5.
    GravaIniSistema("RelManejo", "PesoProjecaoConv_RC", "99,5");
    // The parameters are worked out at the call, so a changed key takes effect only after
    // calculating again.
    CalculaParametrosConversao(g);
    EXPECT_EQ(g.conversao["RC"].idadeSaida, 160);
    EXPECT_EQ(g.conversao["RC"].pesoProjetado, 99.5);
}

}  // namespace
