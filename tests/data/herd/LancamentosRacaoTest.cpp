// Feed consumptions of lots and phases with the automatic production of mill-made rations,
// the ration lists, the opening stocks of the central import, the farm check rows and the
// feed-mill rows of a new farm.
#include "FabricaRacaoTeste.h"

#include "core/db/TabelasTemp.h"
#include "core/util/Excecoes.h"

namespace {

// The helpers read the tables directly with SQL, so what was written is checked without going
// through the routines under test.
class LancamentosRacao : public TTesteFabrica {
protected:
    double qtRacao(int codigo) {
        return valor(QStringLiteral("SELECT qtRacao FROM efabLancamentoRacao WHERE cdLancamentoRacao = %1").arg(codigo)).toDouble();
    }
    // The production generated from the consumption: its code, or 0.
    int producaoDe(int consumo) {
        // The link is held by the production, whose cdOrigemLancamento names the consumption. Type
        // P and the automatic mark are both required, so a production entered by hand is not taken
        // for a generated one.
        return valor(QStringLiteral("SELECT cdLancamentoRacao FROM efabLancamentoRacao WHERE cdOrigemLancamento = %1 "
                                    "AND flTipoLancamento = 'P' AND flGeradoAutomatico = 'S'")
                         .arg(consumo))
            .toInt();
    }
    // Adds up the type R rows of one production, which are stored as negative quantities. Because
    // it is a sum, deductions written twice would show as a doubled total. The number goes in
    // through a separate arg call, since the form that fills several places at once takes only
    // strings.
    double deducao(const QString& tabela, const QString& coluna, int producao) {
        return valor(QStringLiteral("SELECT SUM(%1) FROM %2 WHERE cdLancamentoRacao = %3 AND flTipoLancamento = 'R'")
                         .arg(coluna, tabela)
                         .arg(producao))
            .toDouble();
    }
    // Counts ingredient and nucleus rows together, so a ration made of one ingredient and one
    // nucleus gives 2. A total that is right but split over leftover rows is caught here, not in
    // the sum.
    int linhas(int producao) {
        return conta(QStringLiteral("efabLancamentoIngrediente WHERE cdLancamentoRacao = %1").arg(producao)) +
               conta(QStringLiteral("efabLancamentoNucleo WHERE cdLancamentoRacao = %1").arg(producao));
    }
};

// Consumptions are typed as positive numbers and stored as negative ones: 12.5 becomes -12.5. A
// typed -8 is stored as 0, because turning its sign round would make it +8 and add feed to the
// stock.
TEST_F(LancamentosRacao, QuantidadeGravadaNegativaENuncaComoEntrada) {
    struct TCaso {
        double digitada, gravada;
    };
    for (const TCaso c : {TCaso{12.5, -12.5}, TCaso{0, 0}, TCaso{-8, 0}}) {
        SCOPED_TRACE(c.digitada);
        const int codigo = consome(kPronta, c.digitada, QDate(2024, 3, 1), r.Lote1);
        EXPECT_DOUBLE_EQ(qtRacao(codigo), c.gravada);
        // Joins two flags in one read: U for the type and N for not generated automatically.
        EXPECT_EQ(valor(QStringLiteral("SELECT flTipoLancamento || flGeradoAutomatico FROM efabLancamentoRacao WHERE cdLancamentoRacao = %1")
                            .arg(codigo))
                      .toString(),
                  QStringLiteral("UN"));
    }
}

TEST_F(LancamentosRacao, RacaoDaFabricaProduzidaPeloConsumoSegueAlteracaoEExclusao) {
    const int consumo = consome(kFabricada, 100, QDate(2024, 3, 1), r.Lote1);
    const int producao = producaoDe(consumo);
    // Fatal, because with code 0 the queries below would look for a production that does not
    // exist.
    ASSERT_GT(producao, 0);
    EXPECT_EQ(ContextoLancamentoRacao.cdUltimaProducaoAutomatica, QString::number(producao));
    // The production enters with +100 against the -100 of the consumption, so the pair leaves the
    // ration's stock unchanged.
    EXPECT_DOUBLE_EQ(qtRacao(producao), 100);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdComposicaoRacao FROM efabLancamentoRacao WHERE cdLancamentoRacao = %1").arg(producao)).toInt(), 10);
    // 600 of 1000 in MILHO and 400 in the nucleus
    EXPECT_NEAR(deducao(QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("qtIngrediente"), producao), -60, 1e-9);
    // The composition weighs 1000, so 100 kg of ration take 100 * 600 / 1000 = 60 of MILHO and 100
    // * 400 / 1000 = 40 of the nucleus.
    EXPECT_NEAR(deducao(QStringLiteral("efabLancamentoNucleo"), QStringLiteral("qtNucleo"), producao), -40, 1e-9);

    // Same consumption, ration and lot, with a new date and half the quantity. The quantity is
    // given as positive here too, and the update turns it negative.
    TLancamentoRacao l{QString::number(consumo), QStringLiteral("1"), QString::number(kFabricada), QString::number(r.Lote1),
                       QStringLiteral("4"), QDate(2024, 3, 5), 50, {}};
    mrSQLFirebird.AtualizaLancamentoRacao(q, l);
    EXPECT_DOUBLE_EQ(qtRacao(consumo), -50);
    // The production keeps its code: it is changed in place, not deleted and created again, and so
    // stays tied to the consumption.
    EXPECT_EQ(producaoDe(consumo), producao);
    EXPECT_DOUBLE_EQ(qtRacao(producao), 50);
    EXPECT_EQ(valor(QStringLiteral("SELECT dtLancamento FROM efabLancamentoRacao WHERE cdLancamentoRacao = %1").arg(producao)).toDate(),
              QDate(2024, 3, 5));
    EXPECT_EQ(linhas(producao), 2) << "the old deductions are replaced, not added to";
    // Half of the earlier amounts: 50 * 600 / 1000 = 30 here and 50 * 400 / 1000 = 20 below.
    EXPECT_NEAR(deducao(QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("qtIngrediente"), producao), -30, 1e-9);
    EXPECT_NEAR(deducao(QStringLiteral("efabLancamentoNucleo"), QStringLiteral("qtNucleo"), producao), -20, 1e-9);

    // Removes what the consumption generated, that is the production and its deductions, and
    // leaves the consumption row in place. A caller that wants the consumption gone has to delete
    // it as well.
    mrSQLFirebird.ExcluiLancamentoRacao(q, QString::number(consumo));
    EXPECT_EQ(producaoDe(consumo), 0);
    EXPECT_EQ(linhas(producao), 0);
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE cdLancamentoRacao = %1").arg(consumo)), 1) << "the caller deletes the consumption";
}

// A production is generated when the ration is made in the mill, the consumption has no origin and
// the farm produces by consumption. Each case breaks exactly one of these conditions.
TEST_F(LancamentosRacao, SemProducaoAutomatica) {
    struct TCaso {
        const char* nome;
        int racao;
        bool comOrigem, fazendaProduz;
    };
    for (const TCaso c : {TCaso{"ração comprada pronta", kPronta, false, true}, TCaso{"consumo com origem", kFabricada, true, true},
                          TCaso{"granja que registra a produção", kFabricada, false, false}}) {
        SCOPED_TRACE(c.nome);
        // Set in each round because it is a global, and the value of one case would otherwise
        // carry over to the next.
        ConfiguracaoFabrica.ProduzRacaoPeloConsumo = c.fazendaProduz;
        // Gives the second case an entry to name as its origin. It is of type C, so it does not
        // disturb the count of productions below.
        const int origem = lancaRacao(kFabricada, QDate(2024, 2, 1), QStringLiteral("C"), 10, 2);
        const int consumo = consome(c.racao, 30, QDate(2024, 3, 1), r.Lote1, 4, c.comOrigem ? QString::number(origem) : QString());
        EXPECT_EQ(producaoDe(consumo), 0);
        // Counts over the whole table. The rounds share one database, so a production left by an
        // earlier case would fail here too.
        EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE flTipoLancamento = 'P'")), 0);
        // A consumption that names an origin is itself marked as generated automatically; one
        // typed by the user is not.
        EXPECT_EQ(valor(QStringLiteral("SELECT flGeradoAutomatico FROM efabLancamentoRacao WHERE cdLancamentoRacao = %1").arg(consumo)).toString(),
                  c.comOrigem ? QStringLiteral("S") : QStringLiteral("N"));
        // altering a consumption without an automatic production changes only the consumption
        TLancamentoRacao l{QString::number(consumo), QStringLiteral("1"), QString::number(c.racao), {}, QStringLiteral("4"),
                           QDate(2024, 3, 2), 7, {}};
        mrSQLFirebird.AtualizaLancamentoRacao(q, l);
        EXPECT_DOUBLE_EQ(qtRacao(consumo), -7);
        EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE flTipoLancamento = 'P'")), 0);
    }
}

// A shortage met while producing has to come out of the consumption call as an exception, leaving
// it to the caller's transaction to undo what was already written.
TEST_F(LancamentosRacao, FaltaDeIngredienteChegaAoChamadorEORollbackNaoDeixaNada) {
    // 2000 kg need 1200 kg of MILHO: only 1000 in stock
    int consumo = 0;
    {
        // Nothing commits this scope, so leaving the block rolls back everything written inside
        // it. The counts further down must therefore stay outside it.
        TEscopoTransacao t(r.Conexao());
        try {
            consumo = consome(kFabricada, 2000, QDate(2024, 3, 1), r.Lote1);
            ADD_FAILURE() << "the shortage was not raised";
        } catch (const EvdErro& e) {
            EXPECT_EQ(e.Mensagem(), MensagemEstoqueNegativo);
        }
        // The code is stored before the shortage is raised and remains after the exception, even
        // though the production itself goes with the rollback. The check is made inside the scope,
        // while that production can still be read.
        EXPECT_FALSE(ContextoLancamentoRacao.cdUltimaProducaoAutomatica.isEmpty()) << "the form shows that production's shortage";
    }
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE flTipoLancamento IN ('U', 'P')")), 0);
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente WHERE flTipoLancamento = 'R'")), 0);
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoNucleo WHERE flTipoLancamento = 'R'")), 0);

    // without stock control the same consumption goes through
    ConfiguracaoFabrica.ControlaEstoqueIngrediente = false;
    // Both controls are turned off, since the ration draws on an ingredient and on a nucleus and
    // each has its own switch.
    ConfiguracaoFabrica.ControlaEstoqueNucleo = false;
    consumo = consome(kFabricada, 2000, QDate(2024, 3, 1), r.Lote1);
    EXPECT_GT(producaoDe(consumo), 0);
}

// The balance is rounded before it is compared with zero. With 3 decimals, -0.00032 becomes zero
// and passes, while -0.002 stays negative and is refused.
TEST_F(LancamentosRacao, EstoqueNoLimiteArredondadoPelasCasasDaFabrica) {
    // 1000 kg of MILHO: 1666.6672 kg of ration need 1000.00032 (-0.000 at 3 decimals passes),
    // 1666.67 kg need 1000.002
    EXPECT_NO_THROW(consome(kFabricada, 1666.6672, QDate(2024, 3, 1)));
    // Undoes the first production so that the second attempt starts again from the full 1000 kg of
    // MILHO. Otherwise it would fail for lack of stock whatever the rounding did. The consumption
    // is found by its highest code because EXPECT_NO_THROW discards the value consome returns.
    mrSQLFirebird.ExcluiLancamentoRacao(q, QString::number(
        valor(QStringLiteral("SELECT MAX(cdLancamentoRacao) FROM efabLancamentoRacao WHERE flTipoLancamento = 'U'")).toInt()));
    try {
        consome(kFabricada, 1666.67, QDate(2024, 3, 1));
        ADD_FAILURE() << "the shortage was not raised";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), MensagemEstoqueNegativo);
    }
}

TEST_F(LancamentosRacao, RacoesDaFase) {
    // Marked for maternity but inactive, so it must stay out of the maternity lists below.
    racao(3, QStringLiteral("INATIVA"), QLatin1Char('C'), {}, QStringLiteral("flMaternidade = 'S', flSituacao = 'I'"));
    struct TCaso {
        const char* nome;
        int fase;
        // Marks that choose the rations in phases 8 and 9, which have no ration flag of their own
        // here. The cases for phases 2, 4 and 5 leave them empty and go by the phase alone.
        TmrCustomSQL::TFasesRacao marcadas;
        QStringList esperadas;
    };
    TmrCustomSQL::TFasesRacao maternidade, creche, nenhuma;
    maternidade.maternidade = true;
    creche.creche = true;
    // Phase 9 without marks gives an empty list, not every ration. With maternity marked it gives
    // the same list as phase 2.
    for (const TCaso& c : {TCaso{"maternidade", 2, {}, {QStringLiteral("PRONTA")}}, TCaso{"creche", 4, {}, {QStringLiteral("FABRICADA")}},
                           TCaso{"recria", 5, {}, {}}, TCaso{"hospital sem marcas", 9, nenhuma, {}},
                           TCaso{"hospital marcando maternidade", 9, maternidade, {QStringLiteral("PRONTA")}},
                           TCaso{"avaliação marcando creche", 8, creche, {QStringLiteral("FABRICADA")}}}) {
        SCOPED_TRACE(c.nome);
        // Declared inside the loop so that each case starts with an empty legend; the call returns
        // it through this argument.
        QString legenda;
        mrSQLFirebird.RetornaRacoesFases(q, c.fase, c.marcadas, legenda);
        QStringList nomes;
        for (q.First(); !q.Eof(); q.Next()) nomes << q.FieldByName(QStringLiteral("nmRacao")).AsString().trimmed();
        EXPECT_EQ(nomes, c.esperadas);
        // The legend pairs code and name. It is compared only in the cases that list PRONTA alone.
        if (c.esperadas == QStringList{QStringLiteral("PRONTA")}) EXPECT_EQ(legenda, QStringLiteral("1:PRONTA"));
    }
}

TEST_F(LancamentosRacao, ListaDeRacoes) {
    // Its name comes first in the alphabet, so finding it last in the list by name proves that the
    // situation is sorted before the name.
    racao(3, QStringLiteral("ACABAMENTO"), QLatin1Char('C'), {}, QStringLiteral("flSituacao = 'I'"));
    // RetornaRacoes only builds the SQL text, so the lambda runs it in a query of its own. The
    // order is N for name or C for code, an empty situation takes both active and inactive
    // rations, and phase -1 means no phase filter.
    const auto lista = [&](const QString& ordem, const QString& situacao, int fase) {
        QStringList sql;
        mrSQLFirebird.RetornaRacoes(sql, {}, {}, {}, ordem, situacao, fase);
        TvdQuery c(&r.Conexao());
        c.SQL() = sql;
        c.Open();
        QStringList nomes;
        for (c.First(); !c.Eof(); c.Next()) nomes << c.FieldByName(QStringLiteral("nmRacao")).AsString().trimmed();
        return nomes;
    };
    const QStringList todas{QStringLiteral("FABRICADA"), QStringLiteral("PRONTA"), QStringLiteral("ACABAMENTO")};
    EXPECT_EQ(lista(QStringLiteral("N"), {}, -1), todas) << "active ones first, by name";
    EXPECT_EQ(lista(QStringLiteral("C"), {}, -1), (QStringList{QStringLiteral("PRONTA"), QStringLiteral("FABRICADA"), QStringLiteral("ACABAMENTO")}));
    EXPECT_EQ(lista(QStringLiteral("N"), QStringLiteral("A"), -1), (QStringList{QStringLiteral("FABRICADA"), QStringLiteral("PRONTA")}));
    // PRONTA is the one ration here that serves finishing, as its Fases text below shows.
    EXPECT_EQ(lista(QStringLiteral("N"), {}, 6), QStringList{QStringLiteral("PRONTA")});
    for (int fase : {7, 8, 9}) EXPECT_EQ(lista(QStringLiteral("N"), {}, fase), todas) << "phase " << fase << " eats any ration";

    mrSQLFirebird.AbreRacoes(q, QStringLiteral("A"), QStringLiteral("C"));
    // Sorted by code, the active rations come as PRONTA and then FABRICADA, and the checks below
    // rely on that order.
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Fases")).AsString().trimmed(), QStringLiteral("Maternidade-Terminação"));
    // A ration bought ready has no composition, so the field is null.
    EXPECT_TRUE(q.FieldByName(QStringLiteral("dtComposicaoAtual")).IsNull());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Tipo")).AsString().trimmed(), QStringLiteral("Comprada Pronta"));
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Fases")).AsString().trimmed(), QStringLiteral("Creche"));
    // This column is text, not a date: for the first composition it holds a word. Code that reads
    // it must not convert it to a date blindly.
    EXPECT_EQ(q.FieldByName(QStringLiteral("dtComposicaoAtual")).AsString().trimmed(), QStringLiteral("Primeira"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Tipo")).AsString().trimmed(), QStringLiteral("Produzida na Fábrica"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Situacao")).AsString().trimmed(), QStringLiteral("ATIVO"));
}

// Opening stock is kept per ration and farm. The pair of ration 1 and farm 1 already has its
// entry, and the pairs 2 with 1 and 1 with 2 receive one each, which makes three.
TEST_F(LancamentosRacao, EstoqueInicialDasRacoesUmaVezSo) {
    r.Executa(QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada) VALUES (1, 2, 'A', 'C')"));
    // An opening entry that is already there, with quantity 0. The import must recognise it and
    // not write a second one.
    lancaRacao(kPronta, QDate(1900, 1, 1), QStringLiteral("S"), 0);
    mrSQLFirebird.InsereEstoqueMinimoRacao(q, QStringLiteral("EstoqueInicialRacao"));
    const QString iniciais = QStringLiteral("efabLancamentoRacao WHERE flTipoLancamento = 'S'");
    EXPECT_EQ(conta(iniciais), 3) << "ration 2 of farm 1 and ration 1 of farm 2 get one";
    EXPECT_EQ(conta(iniciais + QStringLiteral(" AND cdRacao = 1 AND cdEmpresa = 1")), 1);
    // Running the import again adds nothing, so it can be repeated on a database that has already
    // been through it.
    mrSQLFirebird.InsereEstoqueMinimoRacao(q, QStringLiteral("EstoqueInicialRacao"));
    EXPECT_EQ(conta(iniciais), 3);
    // the table's keys keep coming from above what was written
    const int novo = consome(kPronta, 1, QDate(2024, 3, 1));
    EXPECT_GT(novo, valor(QStringLiteral("SELECT MAX(cdLancamentoRacao) FROM ") + iniciais).toInt());
}

TEST_F(LancamentosRacao, ChecagensDaGranja) {
    // The minimum is set above the stock of 1000, so MILHO has to be reported.
    r.Executa(QStringLiteral("UPDATE efabTipoIngrediente SET qtEstoqueMinimo = 1200 WHERE cdIngrediente = 1"));
    lancaRacao(kPronta, QDate(2024, 2, 1), QStringLiteral("C"), 100, 2);
    // Leaves PRONTA at 100 - 150.5 = -50.5.
    consome(kPronta, 150.5, QDate(2024, 3, 1));
    consome(kFabricada, 10, QDate(2024, 3, 1));  // produced as it is eaten: never negative
    const QString tabela = RetornaTabelaTemp(QStringLiteral("ChecagensGranja"));
    // Both checks add their rows to this one table and neither clears the other's, so it is
    // emptied once, before the first of them.
    mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("ChecagensGranja"));
    mrSQLFirebird.InsereChecagemIngredientesEstoqueMinimo(q);
    mrSQLFirebird.InsereChecagemRacoesNegativas(q);
    TvdQuery c(&r.Conexao());
    // Sorting by the identification fixes the order of the two rows, MILHO and then PRONTA,
    // whichever check wrote them.
    c.SQL() << QStringLiteral("SELECT Identificacao, CampoAuxiliar1, CampoAuxiliar6 FROM ") + tabela + QStringLiteral(" ORDER BY Identificacao");
    c.Open();
    ASSERT_EQ(c.RecordCount(), 2);
    EXPECT_EQ(c.Fields(0).AsString().trimmed(), QStringLiteral("MILHO"));
    EXPECT_FALSE(c.Fields(1).AsString().trimmed().isEmpty());
    c.Next();
    EXPECT_EQ(c.Fields(0).AsString().trimmed(), QStringLiteral("PRONTA"));
    // Looks only for the digits 50, so the test does not depend on the sign, the decimal separator
    // or the words around the number.
    EXPECT_TRUE(c.Fields(2).AsString().contains(QStringLiteral("50"))) << c.Fields(2).AsString().toStdString();
}

TEST_F(LancamentosRacao, RacoesDeIntegradoraInativadas) {
    // The integrator mark sits on the ration itself, while the situation that gets changed belongs
    // to the farm's own row in efabTipoRacao.
    r.Executa(QStringLiteral("UPDATE efabRacao SET flIntegradora = 'S' WHERE cdRacao = 2"));
    mrSQLFirebird.InativaRacoesIntegradora(q, QStringLiteral("efabRacao"));
    EXPECT_EQ(valor(QStringLiteral("SELECT flSituacao FROM efabTipoRacao WHERE cdRacao = 2")).toString(), QStringLiteral("I"));
    EXPECT_EQ(valor(QStringLiteral("SELECT flSituacao FROM efabTipoRacao WHERE cdRacao = 1")).toString(), QStringLiteral("A"));
}

TEST_F(LancamentosRacao, NovaGranjaRecebeAFabricaDaGranjaEmUso) {
    // Changes ration 1 in farm 1 first, so that the values found in farm 3 can only have been
    // copied from there and are not defaults.
    r.Executa(QStringLiteral("UPDATE efabTipoRacao SET flSituacao = 'I', flMaternidadeTipoRacao = 'L' WHERE cdRacao = 1 AND cdEmpresa = 1"));
    int passos = 0;
    TProgressoDados progresso;
    // The return value tells the copy whether to go on: true continues, false cancels. Here it is
    // true at each step, so all five are counted.
    progresso.avanca = [&] { return ++passos > 0; };
    mrSQLFirebird.CopiaTiposRacaoGranja(q, QStringLiteral("3"), progresso);
    EXPECT_EQ(passos, 5);
    // ConfiguracaoFabrica holds the settings of the farm in use, so the farm is switched and the
    // settings loaded again before they are compared.
    vdAplicacao.SetEmpresa(QStringLiteral("3"));
    CarregaConfiguracaoFabrica(q);
    // The new farm begins with automatic production off, although the same setting loads as on for
    // farm 1.
    EXPECT_FALSE(ConfiguracaoFabrica.ProduzRacaoPeloConsumo);
    EXPECT_EQ(ConfiguracaoFabrica.MetodoCusto, QStringLiteral("P"));
    EXPECT_EQ(ConfiguracaoFabrica.DecimaisQtdade, QStringLiteral("3"));
    EXPECT_EQ(ConfiguracaoFabrica.MostraValor, QStringLiteral("U"));
    EXPECT_TRUE(ConfiguracaoFabrica.UsaCustosExtras);
    EXPECT_DOUBLE_EQ(ConfiguracaoFabrica.PeVendaRacao, 10);
    // The table and column names share these suffixes, so one loop covers the three kinds of
    // product. For each product the new farm must have one row in the Tipo table and one opening
    // entry of quantity 0 dated 1900-01-01.
    for (const char* t : {"Ingrediente", "Nucleo", "Racao"}) {
        SCOPED_TRACE(t);
        const int produtos = conta(QStringLiteral("efab") + QLatin1String(t));
        EXPECT_EQ(conta(QStringLiteral("efabTipo%1 WHERE cdEmpresa = 3").arg(QLatin1String(t))), produtos);
        EXPECT_EQ(conta(QStringLiteral("efabLancamento%1 WHERE cdEmpresa = 3 AND flTipoLancamento = 'S' AND qt%1 = 0 "
                                       "AND dtLancamento = '1900-01-01'")
                            .arg(QLatin1String(t))),
                  produtos);
    }
    // Joins the flags into one string to compare them at once. In SQL a null operand makes the
    // whole concatenation null, so the flags that may be null are replaced by a dash.
    const QString nova = QStringLiteral("SELECT flSituacao || flTipoEntrada || COALESCE(flMaternidade, '-') || COALESCE(flCreche, '-') || "
                                        "COALESCE(flTerminacao, '-') || COALESCE(flMaternidadeTipoRacao, '-') FROM efabTipoRacao "
                                        "WHERE cdEmpresa = 3 AND cdRacao = %1");
    EXPECT_EQ(valor(nova.arg(kPronta)).toString(), QStringLiteral("ICS-SL")) << "situation and phases of the farm in use, bought ready";
    // FABRICADA is made in the mill on farm 1 but arrives as C, bought ready, which agrees with
    // automatic production being off in the new farm. Its nursery phase is kept.
    EXPECT_EQ(valor(nova.arg(kFabricada)).toString(), QStringLiteral("AC-S--"));
}

TEST_F(LancamentosRacao, CancelarANovaGranjaNaoDeixaNada) {
    int passos = 0;
    TProgressoDados progresso;
    // Answers false at the third step, when part of the new farm has already been written.
    progresso.avanca = [&] { return ++passos < 3; };
    {
        TEscopoTransacao t(r.Conexao());
        EXPECT_THROW(mrSQLFirebird.CopiaTiposRacaoGranja(q, QStringLiteral("3"), progresso), EAbortSilencioso);
        // No further step is reported after the cancel.
        EXPECT_EQ(passos, 3);
    }
    // Checked after the transaction scope has closed, because it is the rollback that removes the
    // rows of the steps already done.
    for (const char* t : {"efabConfig", "efabTipoIngrediente", "efabTipoNucleo", "efabTipoRacao", "efabLancamentoIngrediente",
                          "efabLancamentoNucleo", "efabLancamentoRacao"})
        EXPECT_EQ(conta(QLatin1String(t) + QStringLiteral(" WHERE cdEmpresa = 3")), 0) << t;
}

// A switch is on only with a capital S. An empty text setting, whether null or blanks, takes its
// default: T for flMostraValor and S for flSugerirCusto.
TEST_F(LancamentosRacao, ConfiguracaoDaFabricaLidaComoGravada) {
    struct TCaso {
        const char* nome;
        const char* atribuicoes;
        bool vendeRacao;
        const char* mostraValor;
        const char* sugerirCusto;
    };
    for (const TCaso c : {TCaso{"s minúsculo não liga", "flVendeR = 's', flMostraValor = NULL, flSugerirCusto = NULL", false, "T", "S"},
                          TCaso{"brancos são o padrão", "flVendeR = 'S', flMostraValor = '  ', flSugerirCusto = ' '", true, "T", "S"},
                          TCaso{"valores gravados", "flVendeR = 'N', flMostraValor = 'U', flSugerirCusto = 'N'", false, "U", "N"}}) {
        SCOPED_TRACE(c.nome);
        r.Executa(QStringLiteral("UPDATE efabConfig SET %1 WHERE cdEmpresa = 1").arg(QLatin1String(c.atribuicoes)));
        // The settings are a copy in memory, so the UPDATE has no effect on them until they are
        // loaded again.
        CarregaConfiguracaoFabrica(q);
        EXPECT_EQ(ConfiguracaoFabrica.VendeRacao, c.vendeRacao);
        EXPECT_EQ(ConfiguracaoFabrica.MostraValor, QLatin1String(c.mostraValor));
        EXPECT_EQ(ConfiguracaoFabrica.SugerirCusto, QLatin1String(c.sugerirCusto));
        EXPECT_TRUE(ConfiguracaoFabrica.ProduzRacaoPeloConsumo);
    }
    // a farm without its row: every switch off
    vdAplicacao.SetEmpresa(QStringLiteral("2"));
    // The values of farm 1 are still in memory at this point. Loading a farm that has no row must
    // clear them, or farm 2 would go on working with the switches of farm 1.
    CarregaConfiguracaoFabrica(q);
    EXPECT_FALSE(ConfiguracaoFabrica.ProduzRacaoPeloConsumo);
    EXPECT_FALSE(ConfiguracaoFabrica.ControlaEstoqueIngrediente);
    EXPECT_TRUE(ConfiguracaoFabrica.MetodoCusto.isEmpty());
}

TEST_F(LancamentosRacao, ProducaoAlteradaParaOutraRacaoUsaAComposicaoDaData) {
    // a second mill ration with two compositions: the later one is current
    racao(4, QStringLiteral("OUTRA"), QLatin1Char('P'), QStringLiteral("21"), {});
    // Composition 20 uses only ingredient 1 and composition 21 only nucleus 1, so the table that
    // receives the deduction shows which of the two was used.
    r.Executa(QStringLiteral("INSERT INTO efabComposicaoRacao (cdComposicaoRacao, cdRacao, dtComposicao, qtPesoTotal, cdEmpresa) "
                             "VALUES (20, 4, '2024-01-01', 1000, 1)"));
    r.Executa(QStringLiteral("INSERT INTO efabComposicaoRacao (cdComposicaoRacao, cdRacao, dtComposicao, qtPesoTotal, cdEmpresa) "
                             "VALUES (21, 4, '2024-06-01', 500, 1)"));
    r.Executa(QStringLiteral("INSERT INTO efabFormulaRacao (cdFormulaRacao, cdComposicaoRacao, cdIngrediente, cdNucleo, qtFormula) "
                             "VALUES (3, 20, 1, NULL, 1000)"));
    r.Executa(QStringLiteral("INSERT INTO efabFormulaRacao (cdFormulaRacao, cdComposicaoRacao, cdIngrediente, cdNucleo, qtFormula) "
                             "VALUES (4, 21, NULL, 1, 500)"));
    const int consumo = consome(kFabricada, 100, QDate(2024, 3, 1), r.Lote1);
    const int producao = producaoDe(consumo);
    // Only the ration changes, from FABRICADA to ration 4. The date of 1 March lies between the
    // two compositions, of 1 January and 1 June, so number 20 applies although the ration points
    // to 21.
    TLancamentoRacao l{QString::number(consumo), QStringLiteral("1"), QStringLiteral("4"), QString::number(r.Lote1),
                       QStringLiteral("4"), QDate(2024, 3, 1), 100, {}};
    mrSQLFirebird.AtualizaLancamentoRacao(q, l);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdComposicaoRacao FROM efabLancamentoRacao WHERE cdLancamentoRacao = %1").arg(producao)).toInt(), 20)
        << "the composition valid at the date, not the current one";
    // All of composition 20 is this ingredient, so 100 kg of ration take 100 * 1000 / 1000 = 100.
    EXPECT_NEAR(deducao(QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("qtIngrediente"), producao), -100, 1e-9);
    // One row in all: the ingredient and nucleus deductions of the former ration are gone.
    EXPECT_EQ(linhas(producao), 1);
}

}  // namespace
