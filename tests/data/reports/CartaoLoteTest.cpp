// The lot card queries over small lots written here: the economic result counted by hand,
// the stock movements with their opening line, and the group of closed lots.
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"
#include "data/reports/mrSQLCartaoLote.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using TCL = TmrSQLCartaoLote;
// Movement type codes as grava receives them: purchases go in with C, deaths with O and sales with
// V.
const QString C = QStringLiteral("C"), O = QStringLiteral("O"), V = QStringLiteral("V");

// Two finishing lots small enough to work out on paper. Lot 70 goes through a whole cycle of
// purchase, feed and sale; lot 71 has a purchase and no exit, which gives the cases without a
// result. Tests add their own rows on top, so changing a figure here changes the expected values
// below.
class CartaoLote : public TTesteRelatorios {
protected:
    void SetUp() override {
        // The base has to run first: it prepares the herd and the connection that the inserts
        // below use. The detail fixture further down calls this method in the same way.
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        r.InsereLote(70, QStringLiteral("F"));
        r.InsereLote(71, QStringLiteral("6"));
        // lot 70, finishing: bought for 2 000, fed 3 000 kg at 1.00, sold for 6 000 with 2 500 kg
        const int compra = grava({70, 6, C, QDate(2024, 1, 10), 100, QDate(2023, 11, 1), 0, 0, 0, 0, 0, {}, 0, 2500});
        // The row is written without its money value, so the value is set afterwards through the
        // key grava returned. These 2000 are the purchase half of lot 70's expense of 5000.
        r.Executa(QStringLiteral("UPDATE emrMovAnimais SET Valor = 2000 WHERE cdMovAnimais = %1").arg(compra));
        // Feed entry 801 carries the unit price of 1. The use of feed below has no price of its
        // own and points here through cdOrigemLancamento, so its cost is 3000 x 1 = 3000.
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, dtLancamento, flTipoLancamento, qtRacao, "
                                 "vlUnitario) VALUES (801, 1, '2024-01-05', 'C', 3000, 1)"));
        // Quantities that leave the stock are negative, here and in the animal movements. The lot
        // and the phase are on this row and not on the purchase, which ties the cost to lot 70 in
        // finishing.
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, dtLancamento, flTipoLancamento, qtRacao, "
                                 "cdFase, cdLote, cdOrigemLancamento) VALUES (802, 1, '2024-02-01', 'U', -3000, 6, 70, 801)"));
        // All 100 animals leave, so the lot ends with no stock. The key is kept in a member
        // because the instalment test hangs financial entries on this same sale.
        venda = grava({70, 6, V, QDate(2024, 4, 10), -100, QDate(2023, 11, 1), 0, 0, 0, 0, 0, QStringLiteral("N"), 0, 2500});
        r.Executa(QStringLiteral("UPDATE emrMovAnimais SET Valor = 6000 WHERE cdMovAnimais = %1").arg(venda));
        // lot 71: bought, never sold
        const int compra71 = grava({71, 6, C, QDate(2024, 1, 10), 50, QDate(2023, 11, 1), 0, 0, 0, 0, 0, {}, 0, 1250});
        r.Executa(QStringLiteral("UPDATE emrMovAnimais SET Valor = 1000 WHERE cdMovAnimais = %1").arg(compra71));
    }
    // Adds a financial entry tied to an animal movement through cdOrigemMovimento. Keys run from
    // 701 upwards within a test, so repeated calls with the same movement and account give
    // separate rows, as two instalments need.
    void financeiro(int movimento, int lote, int conta, double valor) {
        r.Executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdConta, cdEmpresa, vlMovimento, dtMovimento, "
                                 "cdOrigemMovimento, cdLote) VALUES (%1, %2, 1, %3, '2024-04-10', %4, %5)")
                      .arg(++m_financeiro + 700)
                      .arg(conta)
                      .arg(valor)
                      .arg(movimento)
                      .arg(lote));
    }
    // A null column reads as 0 here, so a result that must be missing has to be checked with nulo
    // instead.
    double dbl(const char* c) { return Coluna(QString::fromLatin1(c)).toDouble(); }
    bool nulo(const char* c) { return Coluna(QString::fromLatin1(c)).isNull(); }
    int venda = 0, m_financeiro = 0;
};

// Expense is 2000 of animals plus 3000 of feed = 5000; profit is 6000 - 5000 = 1000; return is
// 1000 / 5000 = 20 %; and expense per piglet is 5000 / 100 = 50.
TEST_F(CartaoLote, ResultadoEconomicoComoContadoAMao) {
    TCL::RetornaResultadoEconomicoLote(q, QStringLiteral("70"), {});
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_NEAR(dbl("Receita"), 6000, 1e-6);
    EXPECT_NEAR(dbl("ValorRacao"), 3000, 1e-6);
    EXPECT_NEAR(dbl("Despesa"), 5000, 1e-6);
    EXPECT_NEAR(dbl("Lucro"), 1000, 1e-6);
    EXPECT_NEAR(dbl("RetornoCapital"), 20, 1e-6);
    EXPECT_NEAR(dbl("DespesaLeitao"), 50, 1e-6);
    EXPECT_NEAR(dbl("ValorVendasKg"), 6000.0 / 2500, 1e-9);

    // With no sale there is still a row and an expense, the 1000 of the purchase, but profit,
    // expense per piglet and return must be null. A profit of -1000 would present an open lot as a
    // loss.
    TCL::RetornaResultadoEconomicoLote(q, QStringLiteral("71"), QStringLiteral("6"));
    ASSERT_FALSE(q.IsEmpty());
    for (const char* c : {"Lucro", "DespesaLeitao", "RetornoCapital"}) EXPECT_TRUE(nulo(c)) << c;
    EXPECT_NEAR(dbl("Despesa"), 1000, 1e-6);
}

// Three death movements, of 2, 3 and 1 animals, of which just the first may count. Taking all of
// them would give 6 deaths, and ignoring the account would give 3 deaths worth 190.
TEST_F(CartaoLote, SoContamMortesComSalvamentoNaContaDaFaseEUmaVezCada) {
    // deaths in finishing: one salvaged on the phase's account 7, one not salvaged, one with an
    // entry on account 6 (the account of the other phases)
    const int salva = grava({70, 6, O, QDate(2024, 3, 1), -2, QDate(2023, 11, 1)});
    financeiro(salva, 70, 7, 150);
    grava({70, 6, O, QDate(2024, 3, 2), -3, QDate(2023, 11, 1)});
    const int outraConta = grava({70, 6, O, QDate(2024, 3, 3), -1, QDate(2023, 11, 1)});
    financeiro(outraConta, 70, 6, 40);
    // the sale paid in two instalments: its value counts once
    financeiro(venda, 70, 1, 3000);
    // Two entries now point to one sale. A plain join would repeat the movement and give 12000 and
    // 200 animals, so the checks below ask for 6000 and 100.
    financeiro(venda, 70, 1, 3000);
    TCL::RetornaResultadoEconomicoLote(q, QStringLiteral("70"), {});
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(Coluna(QStringLiteral("TotalMortesAproveitaveis")).toInt(), 2);
    EXPECT_NEAR(dbl("ValorMortesAproveitaveis"), 150, 1e-6);
    EXPECT_NEAR(dbl("ValorVendas"), 6000, 1e-6);
    EXPECT_EQ(Coluna(QStringLiteral("TotalVendas")).toInt(), 100);
    // Revenue is the sale plus the salvaged deaths: 6000 + 150 = 6150. The 40 on the other account
    // stays out.
    EXPECT_NEAR(dbl("Receita"), 6150, 1e-6);
    EXPECT_NEAR(dbl("ValorCompras"), 2000, 1e-6);
}

// After the four deaths the stock is 100 - 4 = 96. A period that begins later must open with that
// balance, while a period with nothing before it, or no dates at all, must show the movements
// alone.
TEST_F(CartaoLote, MovimentacaoDeEstoqueComLinhaDeAbertura) {
    grava({70, 6, O, QDate(2024, 2, 15), -4, QDate(2023, 11, 1)});
    TvdQuery aux(&r.Conexao());
    struct {
        const char* nome;
        QDate de, ate;
        int abertura;  // -1: no opening line
        // Total rows expected, opening line included. From March to April that is the opening and
        // the sale; without dates, the purchase, the deaths and the sale; up to 31/01/2024, just
        // the purchase.
        int linhas;
    } const casos[] = {{"periodo apos movimentos", QDate(2024, 3, 1), QDate(2024, 4, 30), 96, 2},
                       {"sem datas", QDate(), QDate(), -1, 3},
                       {"nada antes do periodo", QDate(2023, 1, 1), QDate(2024, 1, 31), -1, 1}};
    for (const auto& c : casos) {
        TCL::RetornaMovimentacaoEstoqueLote(q, aux, QStringLiteral("70"), c.de, c.ate);
        int n = 0;
        bool primeiraAbertura = false;
        int estoqueAbertura = 0;
        // Reading starts at the row the query is on after the call. The opening line is known by
        // being the first and moving no animals, since each real movement of this lot has a
        // quantity other than zero.
        for (; !q.Eof(); q.Next(), ++n)
            if (n == 0 && Coluna(QStringLiteral("qtAnimais")).toInt() == 0) {
                primeiraAbertura = true;
                estoqueAbertura = Coluna(QStringLiteral("qtEstoque")).toInt();
                EXPECT_EQ(Coluna(QStringLiteral("evento")).toString().trimmed(), QStringLiteral("Saldo inicial")) << c.nome;
                // The balance is dated the day before the period: for a start on 01/03/2024 that
                // is 29/02/2024, so it sorts ahead of movements made on the first day.
                EXPECT_EQ(Coluna(QStringLiteral("dtMovimentacao")).toDate(), c.de.addDays(-1)) << c.nome;
            }
        EXPECT_EQ(primeiraAbertura, c.abertura >= 0) << c.nome;
        if (c.abertura >= 0) EXPECT_EQ(estoqueAbertura, c.abertura) << c.nome;
        EXPECT_EQ(n, c.linhas) << c.nome;
    }
}

// Lot 70 has left two phases and lot 71 none. The group must hold lot 70 once, however many exits
// it has and however many times the insertion runs, while the selection list shows a row for each
// exit.
TEST_F(CartaoLote, GrupoDeLotesFechadosSemRepeticao) {
    // The group's temporary table is declared before the inserts that fill it and the SELECT that
    // reads it back.
    TCL::DeclaraGrupoLotes();
    // lot 70 closed after finishing and with a nursery history as well
    r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada, dtSaida) VALUES "
                             "(951, 1, 70, 6, '2024-01-10', '2024-04-10')"));
    grava({70, 4, C, QDate(2023, 12, 1), 100, QDate(2023, 11, 1)});
    r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada, dtSaida) VALUES "
                             "(952, 1, 70, 4, '2023-12-01', '2024-01-10')"));
    // No dtSaida is given: that open history is what keeps lot 71 out of both the group and the
    // selection.
    r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada) VALUES "
                             "(953, 1, 71, 6, '2024-01-10')"));
    TCL::InsereLotesGrupo(q, {});
    // The second call is deliberate: it finds lot 70 already in the group and must not add it
    // again.
    TCL::InsereLotesGrupo(q, {});
    Abre(QStringLiteral("SELECT cdLote, Ordem FROM ") + RetornaTabelaTemp(QStringLiteral("GrupoLotes")));
    std::vector<int> grupo;
    for (; !q.Eof(); q.Next()) {
        grupo.push_back(Coluna(QStringLiteral("cdLote")).toInt());
        EXPECT_EQ(Coluna(QStringLiteral("Ordem")).toInt(), 9999999);
    }
    // Comparing a vector, not a set, makes a repeated lot fail: two rows would give 70, 70.
    EXPECT_EQ(grupo, std::vector<int>{70});

    // An empty phase and -1 both list lot 70, as do the two phases it left. Sets are used here
    // because the lot may come on more than one row; the repetitions are checked after the loop.
    for (const QString& fase : {QString(), QStringLiteral("-1"), QStringLiteral("4"), QStringLiteral("6")}) {
        TCL::RetornaSelecaoLotes(q, fase);
        std::set<int> marcados, lotes;
        for (; !q.Eof(); q.Next()) {
            lotes.insert(Coluna(QStringLiteral("cdLote")).toInt());
            // Lots already in the group come marked with ">", so the mark must be on lot 70 for
            // each of the phases tried.
            if (Coluna(QStringLiteral("Selecionada")).toString().trimmed() == QLatin1String(">")) marcados.insert(Coluna(QStringLiteral("cdLote")).toInt());
        }
        EXPECT_EQ(lotes, std::set<int>{70}) << fase.toStdString();  // lot 71 never left its phase
        EXPECT_EQ(marcados, std::set<int>{70}) << fase.toStdString();
    }
    // one row per phase the lot left: the finishing exit, then the nursery exit
    TCL::RetornaSelecaoLotes(q, {});
    EXPECT_EQ(TCL::RetornaListaCampo(q, QStringLiteral("cdLote")), QStringLiteral("70,70"));
    TCL::RetornaSelecaoLotes(q, QStringLiteral("6"));
    EXPECT_EQ(TCL::RetornaListaCampo(q, QStringLiteral("cdLote")), QStringLiteral("70"));
    // Neither lot has a history in phase 5, and a selection without rows gives an empty list.
    TCL::RetornaSelecaoLotes(q, QStringLiteral("5"));
    EXPECT_EQ(TCL::RetornaListaCampo(q, QStringLiteral("cdLote")), QString());
}

// Two weanings of different sows are moved to lot 70 and must be added together: 10 + 7 = 17.
TEST_F(CartaoLote, DesmamadosDoLote) {
    r.Executa(QStringLiteral("UPDATE emrDesmame SET cdLote = 70, nuDesmamado = 10 WHERE cdDesmame = %1").arg(r.DesmM1C1));
    r.Executa(QStringLiteral("UPDATE emrDesmame SET cdLote = 70, nuDesmamado = 7 WHERE cdDesmame = %1").arg(r.DesmM2C1));
    TCL::RetornaDesmamadosLote(q, QStringLiteral("70"));
    EXPECT_EQ(Coluna(QStringLiteral("Desmamados")).toInt(), 17);
}

// The detail lines of lot 70's card in finishing: feed, a vaccine, a material and an expense.
class DetalheFichaLote : public CartaoLote {
protected:
    void SetUp() override {
        CartaoLote::SetUp();
        r.Executa(QStringLiteral("INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao, flIntegradora) VALUES (901, 'TERMINACAO', 2, 'N')"));
        // There is no WHERE, so the purchase and the use get the same feed and the use can be
        // shown under a feed name.
        r.Executa(QStringLiteral("UPDATE efabLancamentoRacao SET cdRacao = 901"));
        r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, nuDiasCarencia, relacaoUnidade) VALUES (901, 'VACINA X', 'V', 10, 1)"));
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, flTipoLancamento, qtVacina, "
                                 "vlCustoAtual, cdFase, cdLote) VALUES (901, 1, 901, '2024-02-05', 'U', -20, 2, 6, 70)"));
        r.Executa(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial) VALUES (901, 'SERINGA')"));
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, flTipoLancamento, "
                                 "qtMaterial, vlCustoAtual, cdFase, cdLote) VALUES (901, 1, 901, '2024-02-06', 'U', -5, 3, 6, 70)"));
        // Unlike the entries made by financeiro, this one has no origin movement: it belongs to
        // the lot directly, which makes it an expense line of its own.
        r.Executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdConta, cdEmpresa, vlMovimento, dtMovimento, cdLote) "
                                 "VALUES (901, 0, 1, -100, '2024-03-01', 70)"));
        // Starts the phase without any settings, so the first reading shows what the card gives by
        // default. Rows left here would already narrow the lines.
        r.Executa(QStringLiteral("DELETE FROM emrConfigRelFichaLote WHERE cdEmpresa = 1 AND cdFase = 6"));
    }
    // Tipo of every line, and whether any line carries a value.
    std::multiset<QString> linhas(bool comValores, bool& algumValor) {
        // The dates are left empty, so no period limits the lines. A multiset is returned because
        // a type that came twice, for instance through a repeated join, has to make the comparison
        // fail.
        TCL::RetornaFichaLoteDetalhe(q, QStringLiteral("70"), QStringLiteral("6"), comValores, {}, {});
        std::multiset<QString> tipos;
        algumValor = false;
        for (; !q.Eof(); q.Next()) {
            tipos.insert(Coluna(QStringLiteral("Tipo")).toString().trimmed());
            // Both money columns are watched, and one value in one line is enough to set the flag.
            algumValor |= !Coluna(QStringLiteral("Valor")).isNull() || !Coluna(QStringLiteral("vlCampo5")).isNull();
        }
        return tipos;
    }
};

// Without settings for the phase all four types appear. Once one row exists, the fields that are
// absent start to count, and the vaccine line is the one that goes.
TEST_F(DetalheFichaLote, ConfiguracaoDaFichaEscolheAsLinhas) {
    bool valor = false;
    const auto todas = linhas(true, valor);
    EXPECT_EQ(todas, (std::multiset<QString>{QStringLiteral("Ração"), QStringLiteral("Vacina"), QStringLiteral("Material"), QStringLiteral("Despesas")}));
    EXPECT_TRUE(valor);

    // a settings row for the phase, but not the vaccines' field 15: no vaccine lines
    r.Executa(QStringLiteral("INSERT INTO emrConfigRelFichaLote (IDREGISTRO, cdCampo, cdEmpresa, cdFase) VALUES (9901, 16, 1, 6)"));
    EXPECT_EQ(linhas(true, valor), (std::multiset<QString>{QStringLiteral("Ração"), QStringLiteral("Material"), QStringLiteral("Despesas")}));
}

TEST_F(DetalheFichaLote, SemValoresNenhumValorENenhumaDespesa) {
    // Starts as true so that the later check for false depends on what linhas found.
    bool valor = true;
    const auto tipos = linhas(false, valor);
    EXPECT_FALSE(valor);
    // An expense has nothing to show besides its value, so its line goes away altogether, whereas
    // the vaccine keeps its line with the value columns null.
    EXPECT_EQ(tipos.count(QStringLiteral("Despesas")), 0u);
    EXPECT_EQ(tipos.count(QStringLiteral("Vacina")), 1u);
}

}  // namespace
