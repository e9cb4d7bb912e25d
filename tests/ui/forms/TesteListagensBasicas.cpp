// The basic listings: names by code, and the rooms listing limited to the current farm in
// the chosen order.
#include "../ApoioUI.h"

#include "core/db/vdConnection.h"
#include "support/BancoFazenda.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/forms/ListagensBasicas.h"
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

#include <QSqlQuery>

namespace {

TEST(ListagensBasicas, NomePorCodigo) {
    const std::pair<int, const char*> casos[] = {{11, "Listagem de Raças"},
                                                 {13, "Listagem de Salas"},
                                                 {24, "Listagem de Grupos de Coberturas"},
                                                 {51, "Listagem da Tabela de Crescimento"},
                                                 {99, "Outra"}};
    for (const auto& [codigo, nome] : casos)
        EXPECT_EQ(NomeListagemBasica(codigo, QStringLiteral("Outra")), QString::fromUtf8(nome)) << codigo;
}

using TesteListagens = TTesteUI;

TEST_F(TesteListagens, SalasSoDaGranjaAtualNaOrdemEscolhida) {
    TBancoFazenda banco(ambiente);
    auto& c = banco.Conexao();
    c.ExecutaComando(QStringLiteral("DELETE FROM emrSala"));
    c.ExecutaComando(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (5, 'OUTRA')"));
    for (const char* v : {"(1, 3, 'ALFA', 0)", "(2, 1, 'CHARLIE', 0)", "(3, 2, 'BRAVO', 0)", "(4, 9, 'AAA OUTRA', 5)"})
        c.ExecutaComando(QStringLiteral("INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa) VALUES ") + QString::fromLatin1(v));
    auto nomes = [&](bool porNome) {
        const TListagemBasica l = ListagemBasica(13, porNome, QStringLiteral("0"));
        EXPECT_EQ(l.arquivo, QStringLiteral("mrSalasMaternidade.rtm"));
        QSqlQuery q = c.Executa(l.sql);
        QStringList r;
        while (q.next()) r << q.value(QStringLiteral("NMSALA")).toString();
        return r;
    };
    EXPECT_EQ(nomes(true), (QStringList{"ALFA", "BRAVO", "CHARLIE"}));
    EXPECT_EQ(nomes(false), (QStringList{"CHARLIE", "BRAVO", "ALFA"}));
    // A farm code that is not a number is quoted, never pasted into the text.
    EXPECT_TRUE(ListagemBasica(13, true, QStringLiteral("0 OR 1=1")).sql.contains(QStringLiteral("'0 OR 1=1'")));
    EXPECT_TRUE(ListagemBasica(12, true, QStringLiteral("0")).sql.isEmpty());
}

TEST_F(TesteListagens, JanelaMostraNomeDaListagemEAvisaModeloAusente) {
    TBancoFazenda banco(ambiente);
    vdAplicacao.SetEmpresa(QStringLiteral("0"));
    TfmrFiltroRelBasicos janela(nullptr, &banco.Conexao());
    janela.SetTipoListagem(13);
    EXPECT_EQ(janela.stOperacaoTela->text(), QStringLiteral("Listagem de Salas"));
    EXPECT_EQ(janela.rgOrdenarPor->ItemIndex(), 1);  // by name unless Código is chosen
    bool mostrou = false;
    janela.MostraPreview = [&](TfvdFormPreview2002&) { mostrou = true; };
    janela.Imprime(true);
    EXPECT_TRUE(janela.UltimoSQL().contains(QStringLiteral("ORDER BY nmSala")));
    // The template is an outside file of the report folder; without it the user is told.
    if (!mostrou) {
        ASSERT_FALSE(mensagens.empty());
        EXPECT_TRUE(mensagens.back().texto.contains(QStringLiteral("mrSalasMaternidade.rtm")));
    }
}

}  // namespace
