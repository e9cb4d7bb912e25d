// The feed mill's entry listings and screen lists on the database the program's first start
// made: its seeded chart of accounts, its procedures and the work table made by the update.
#include "core/app/ListasMapeamento.h"
#include "core/app/RegistroFormularios.h"
#include "core/db/TabelasTemp.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "feedmill/forms/TffabSelecionaRacao.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"

#include <QApplication>
#include <QPointer>

namespace {

// Runs the feed mill's queries and its ration picker against the database of a first start. Each
// test adds its own rows inside the callback, copies what it reads into locals and checks them
// after the program has returned. The fixture saves the global table names and created flags
// before a test and puts them back afterwards, so that what one run sets does not reach the next
// test.
class ListagensFabricaPrograma : public ProgramaTeste::TProgramaIniciado {
protected:
    void SetUp() override {
        TProgramaIniciado::SetUp();
        // TearDown reads these names back by position, so both places must keep the same order.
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
        // This global is not saved in SetUp; it goes back to a default-constructed value instead.
        ConfiguracaoFabrica = TConfiguracaoFabrica();
        TProgramaIniciado::TearDown();
    }
    QStringList tabelas;
    bool criado = false, listas = false;
};

// Adds one buyer, one ration and one sale, then compares four listings with those rows and with
// direct counts of the account tables.
TEST_F(ListagensFabricaPrograma, VendaDeRacaoPlanoDeContasERacoesProduzidasNaPrimeiraGranja) {
    QString erro, entidade, quantidade, granja, nomeGranja;
    // The starting values cannot pass for results: -1 and -2 differ, so the comparisons of groups
    // and accounts fail if the callback stops before filling them.
    int vendas = -1, cabecalhos = -1, grupos = -1, contas = -1, gruposBanco = -2, contasBanco = -2;
    QStringList produzidas;
    bool ultimo = false;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu&) {
        TvdConnection* c = vdAplicacao.GetADOConnection();
        if (!c) return;
        // An exception is kept as text and reported after the program has ended, instead of
        // escaping through the callback.
        try {
            granja = vdAplicacao.GetEmpresa();
            c->ExecutaComando(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (990001, 'COMPRADOR DA PARTIDA', 'A')"));
            // The group is the lowest code already in the database, so the test does not depend on
            // a fixed group code. The code 990001 then ties the ration to its farm row and to the
            // sale.
            c->ExecutaComando(QStringLiteral("INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao, flTipoEntrada) VALUES (990001, 'RACAO DA PARTIDA', "
                                             "(SELECT MIN(cdGrupoRacao) FROM efabGrupoRacao), 'P')"));
            c->ExecutaComando(QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada) VALUES (990001, %1, 'A', 'P')")
                                  .arg(granja));
            // The sale is stored with a negative quantity, -12.5, while the listing is expected to
            // show it unsigned with three decimals, as 12.500.
            c->ExecutaComando(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, flTipoLancamento, "
                                             "qtRacao, vlUnitario, cdEntidade) VALUES (GEN_ID(SEQ_efabLancamentoRacao, 1), %1, 990001, "
                                             "'2025-02-03', 'V', -12.5, 2, 990001)")
                                  .arg(granja));
            TvdQuery q(c);
            // The 'V' matches the type of the entry inserted above, the only sale the test expects
            // on a new farm.
            fabSQLFirebird.SelecionaLancamentosRacao(q, {}, {}, {}, {}, {}, {}, QStringLiteral("V"), QStringLiteral("NULL"), QStringLiteral("T"),
                                                     {}, false);
            vendas = q.RecordCount();
            entidade = q.FieldByName(QStringLiteral("nmEntidade")).AsString().trimmed();
            quantidade = q.FieldByName(QStringLiteral("qtRacaoF")).AsString().trimmed();
            fabSQLFirebird.SelecionaPlanoContas(q);
            // Zeroed only once the query has run, so an earlier failure leaves -1 in all three.
            cabecalhos = grupos = contas = 0;
            for (q.First(); !q.Eof(); q.Next()) {
                // The conditional picks the counter itself, and the parentheses make ++ act on the
                // one picked: level 1 adds to headers, 2 to groups, and anything else, such as 3,
                // to accounts.
                const int nivel = int(q.FieldByName(QStringLiteral("Identacao")).AsInteger());
                (nivel == 1 ? cabecalhos : nivel == 2 ? grupos : contas)++;
            }
            q.Close();
            // Counts the tables directly as the expected figures; the inner join leaves out
            // accounts whose group does not exist.
            q.SQL() = QStringList{QStringLiteral("SELECT (SELECT COUNT(*) FROM evdGrupoConta), (SELECT COUNT(*) FROM evdConta C "
                                                 "INNER JOIN evdGrupoConta G ON G.cdGrupoConta = C.cdGrupoConta) FROM RDB$DATABASE")};
            q.Open();
            gruposBanco = int(q.Fields(0).AsInteger());
            contasBanco = int(q.Fields(1).AsInteger());
            fabSQLFirebird.SelecionaRacoesProduzidas(q);
            // Each entry joins name and mark, so an unselected ration ends in a bare bar: "RACAO
            // DA PARTIDA|".
            for (q.First(); !q.Eof(); q.Next())
                produzidas << q.FieldByName(QStringLiteral("nmRacao")).AsString().trimmed() + QLatin1Char('|') +
                                  q.FieldByName(QStringLiteral("Selecionada")).AsString().trimmed();
            // The query is left on the entry found, and the farm name is read from it next.
            ultimo = fabSQLFirebird.RetornaUltimoLancamento(q, QStringLiteral("Racao"), QStringLiteral("cdRacao"), QStringLiteral("990001"));
            nomeGranja = q.FieldByName(QStringLiteral("nmEmpresa")).AsString().trimmed();
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
    });
    // Checked first, because after an exception the values below would be only partly filled.
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(vendas, 1);
    EXPECT_EQ(entidade, QStringLiteral("COMPRADOR DA PARTIDA"));
    EXPECT_EQ(quantidade, QStringLiteral("12.500")) << "the new farm's three quantity decimals";
    EXPECT_EQ(cabecalhos, 2) << "income and expense headers once each";
    EXPECT_EQ(grupos, gruposBanco);
    EXPECT_EQ(contas, contasBanco);
    EXPECT_GT(contas, 0) << "the seeded chart of accounts";
    EXPECT_TRUE(produzidas.contains(QStringLiteral("RACAO DA PARTIDA|"))) << produzidas.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(ultimo);
    EXPECT_FALSE(nomeGranja.isEmpty());
}

// The ration picker opened by its name on the first start's database: the work table the update
// made takes the farm's choice, and the ration list marks it.
TEST_F(ListagensFabricaPrograma, SeletorDeRacoesGuardaAEscolhaNaPrimeiraGranja) {
    QString erro, titulo, granja;
    QStringList itens, produzidas, linhas;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu&) {
        TvdConnection* c = vdAplicacao.GetADOConnection();
        if (!c) return;
        try {
            granja = vdAplicacao.GetEmpresa();
            c->ExecutaComando(QStringLiteral("INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao, flTipoEntrada) VALUES (990001, 'RACAO DA PARTIDA', "
                                             "(SELECT MIN(cdGrupoRacao) FROM efabGrupoRacao), 'P')"));
            // If the registry yields another class or nothing, the cast gives null, the callback
            // returns and the empty title fails the test.
            QPointer<TffabSelecionaRacao> f = qobject_cast<TffabSelecionaRacao*>(TRegistroFormularios::Cria(QStringLiteral("TffabSelecionaRacao"), nullptr));
            if (!f) return;
            // Keeps the form alive if confirming closes it, since the test deletes it itself
            // further down.
            f->setAttribute(Qt::WA_DeleteOnClose, false);
            f->GaranteCriacao();
            f->show();
            QApplication::processEvents();
            titulo = f->windowTitle();
            // The ration is found by name because the list may hold others; the row number in the
            // query is used as the row number in the grid.
            for (int i = 0; i < f->Query.RecordCount(); ++i)
                if (f->Query.Valor(i, f->Query.IndiceCampo(QStringLiteral("nmRacao"))).toString().trimmed() == QLatin1String("RACAO DA PARTIDA"))
                    f->Grid1->selectRow(i);
            f->btEnviar->click();
            // Read between sending and confirming, while the form still shows the choice; the 1
            // before the name is its place in the list.
            itens = f->ItensLista();
            f->btConfirmar->click();
            QApplication::processEvents();
            delete f.data();
            TvdQuery q(c);
            // Run after confirming, so the chosen ration must now carry ">" where the other test
            // finds an empty mark.
            fabSQLFirebird.SelecionaRacoesProduzidas(q);
            for (q.First(); !q.Eof(); q.Next())
                produzidas << q.FieldByName(QStringLiteral("nmRacao")).AsString().trimmed() + QLatin1Char('|') +
                                  q.FieldByName(QStringLiteral("Selecionada")).AsString().trimmed();
            q.Close();
            // Reads the work table itself, to show that the choice was stored with its farm and
            // order. For a farm with code 1 the line would be "1 1 RACAO DA PARTIDA".
            q.SQL() = QStringList{QStringLiteral("SELECT cdEmpresa, Ordem, nmRacao FROM ") + RetornaTabelaTemp(QStringLiteral("RacaoSelecionada"))};
            q.Open();
            for (q.First(); !q.Eof(); q.Next())
                linhas << q.Fields(0).AsString().trimmed() + u' ' + q.Fields(1).AsString().trimmed() + u' ' + q.Fields(2).AsString().trimmed();
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
    });
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(titulo, QStringLiteral("Selecionar Rações"));
    EXPECT_EQ(itens, QStringList{QStringLiteral("1:  RACAO DA PARTIDA")});
    EXPECT_TRUE(produzidas.contains(QStringLiteral("RACAO DA PARTIDA|>"))) << produzidas.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(linhas, QStringList{granja + QStringLiteral(" 1 RACAO DA PARTIDA")});
}

}  // namespace
