// The sale form's entry of animals and its checks: the lookups of each kind, the cull that
// came before, the loss warning, the weights, the date against each animal's history, the
// loss interval, the withdrawal question and the checks of the confirm.
#include "VendaMatrizTeste.h"

namespace {

// Each test opens the form with NaVenda, 'I' and 0 standing for a new load, and drives it inside
// the lambda. The date normally comes first through dataSai, which reports whether it was
// accepted, because animals are checked against it. An animal is then put in the panel with
// escolhe and moved to the grid with adiciona, or taken through both by acrescenta; the boolean
// argument is true for a boar. None of these tests completes a save, so the checks look at the
// widgets, the grid and the collected messages.
class FormVenda : public TVendaMatrizTeste {};

TEST_F(FormVenda, DescarteAnteriorDaACausaEAvisoSoParaGestante) {
    ASSERT_TRUE(NaVenda('I', 0, [&](TForm& f) {
        ASSERT_TRUE(dataSai(f.daVenda, kVenda));
        f.PesoTotal->SetValor(400);
        // culled earlier: her cull's cause, the lookup closed
        ASSERT_TRUE(escolhe(f, false, QStringLiteral("D1")));
        // D1 was chosen without a cause: the form brings cause 3 from her cull and locks the
        // lookup so that the sale cannot contradict it.
        EXPECT_FALSE(f.seCausa->isEnabled());
        EXPECT_EQ(f.seCausa->RetornaCampo(QStringLiteral("cdCausa")).AsString().trimmed(), QStringLiteral("3"));
        EXPECT_TRUE(f.gbAtencao->isHidden());
        ASSERT_TRUE(adiciona(f));
        // empty: no warning for a loss cause
        ASSERT_TRUE(escolhe(f, false, QStringLiteral("V1"), QStringLiteral("2")));
        EXPECT_TRUE(f.gbAtencao->isHidden());
        // Replaces the loss cause before adding, as V1 has no gestation to lose.
        ASSERT_TRUE(digita(f.seCausa, QStringLiteral("3")));
        ASSERT_TRUE(adiciona(f));
        // gestating, abortion: the warning names the cause twice in lower case
        ASSERT_TRUE(escolhe(f, false, QStringLiteral("G1"), QStringLiteral("2")));
        // The lookup that D1 had closed must open again for an animal that was not culled.
        EXPECT_TRUE(f.seCausa->isEnabled());
        EXPECT_FALSE(f.gbAtencao->isHidden());
        EXPECT_EQ(f.lbAtencao->text().count(QStringLiteral("\"aborto\"")), 2) << f.lbAtencao->text().toStdString();
        // G1 is still in the panel: choosing an animal does not put it in the grid until adiciona
        // runs.
        EXPECT_EQ(colunaGrade(f, TForm::cBrinco), (QStringList{QStringLiteral("D1"), QStringLiteral("V1")}));
        captura(f, QStringLiteral("venda_matriz"));
    }));
}

TEST_F(FormVenda, RecusasDaPesquisaDeAnimais) {
    // Marks the loss causes as valid for boars too. If they are then missing from the boar's list,
    // it is because they are losses and not because of this flag.
    r.Executa(QStringLiteral("UPDATE emrCausa SET flReprodutor = 'S' WHERE cdCausa IN (1, 2, 13)"));
    ASSERT_TRUE(NaVenda('I', 0, [&](TForm& f) {
        f.raTipo->SetItemIndex(1);
        f.raTipoClick();
        TvdQuery lista(&r.Conexao());
        // Runs the lookup's own SQL, as it stands after the type changed to boar.
        lista.SQL() = f.seCausa->Config.vdSQL;
        lista.Open();
        QStringList causas;
        for (lista.First(); !lista.Eof(); lista.Next()) causas << lista.FieldByName(QStringLiteral("cdCausa")).AsString().trimmed();
        // An empty list would make the absence checks below pass without proving anything.
        EXPECT_FALSE(causas.isEmpty());
        for (const char* perda : {"1", "2", "13"}) EXPECT_FALSE(causas.contains(QLatin1String(perda))) << perda;

        mensagens.clear();
        EXPECT_FALSE(escolhe(f, true, QStringLiteral("S1")));
        EXPECT_TRUE(mensagens.contains(QStringLiteral("Você não pode registrar uma operação de \"Venda\" para um sêmen.")))
            << mensagens.join(QLatin1Char('|')).toStdString();

        mensagens.clear();
        // A lactating sow is refused as soon as she is chosen, before any date has been entered.
        EXPECT_FALSE(escolhe(f, false, QStringLiteral("LC1")));
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens.first().startsWith(QStringLiteral("A matriz \"LC1\" não pode registrar \"Venda\" porque está lact")))
            << mensagens.first().toStdString();

        ASSERT_TRUE(dataSai(f.daVenda, kVenda));
        ASSERT_TRUE(acrescenta(f, false, QStringLiteral("V1"), QStringLiteral("3")));
        mensagens.clear();
        // V1 is already in the grid, so a second choice is refused and the field emptied;
        // otherwise the same animal could be sold twice in one load.
        EXPECT_FALSE(escolhe(f, false, QStringLiteral("V1")));
        EXPECT_TRUE(mensagens.contains(QStringLiteral("Este animal já foi adicionado")));
        EXPECT_TRUE(f.seAnimal->text().isEmpty());
    }));
}

TEST_F(FormVenda, PesoTotalRepartidoEPesosIndividuaisSomados) {
    // Three sows free to be sold. The first form below is left without a confirm, so P1 and P2 can
    // be used again in the second.
    const int a = matrizVazia(QStringLiteral("P1")), b = matrizVazia(QStringLiteral("P2")), c = matrizVazia(QStringLiteral("P3"));
    Q_UNUSED(a);
    Q_UNUSED(b);
    Q_UNUSED(c);
    ASSERT_TRUE(NaVenda('I', 0, [&](TForm& f) {
        ASSERT_TRUE(dataSai(f.daVenda, kVenda));
        f.PesoTotal->SetValor(300);
        for (const char* id : {"P1", "P2", "P3"}) ASSERT_TRUE(acrescenta(f, false, QLatin1String(id), QStringLiteral("3"))) << id;
        // Each row shows the share worked out when it was added: 300 / 1, 300 / 2, 300 / 3.
        // Earlier rows keep their figure in the grid; the equal shares are settled by the save,
        // which GravacaoVenda checks.
        EXPECT_EQ(colunaGrade(f, TForm::cPeso), (QStringList{QStringLiteral("300,00"), QStringLiteral("150,00"), QStringLiteral("100,00")}));
        EXPECT_EQ(f.lqtAnimais->text(), QStringLiteral("Quantidade: 3"));
    }));
    ASSERT_TRUE(NaVenda('I', 0, [&](TForm& f) {
        ASSERT_TRUE(dataSai(f.daVenda, kVenda));
        // The handler is called by hand after the box, and switches the form from one total to a
        // weight for each animal.
        f.cbPeso->SetChecked(true);
        f.cbPesoClick();
        EXPECT_FALSE(f.PesoTotal->isEnabled());
        EXPECT_FALSE(f.PesoSaida->isHidden());
        ASSERT_TRUE(acrescenta(f, false, QStringLiteral("P1"), QStringLiteral("3"), 100));
        ASSERT_TRUE(acrescenta(f, false, QStringLiteral("P2"), QStringLiteral("3"), 200));
        // With individual weights the total is a result, 100 + 200, and therefore locked.
        EXPECT_DOUBLE_EQ(f.PesoTotal->GetValor(), 300);
        // taking a row out sums again
        f.PosicionaLinha(0);
        f.btExcluirClick();
        // Row 0 was P1 with 100, which leaves the 200 of P2.
        EXPECT_DOUBLE_EQ(f.PesoTotal->GetValor(), 200);
    }));
}

TEST_F(FormVenda, DataAntesDoEventoAnteriorRecusadaERevistaAoMudar) {
    // G2 is covered on 10 April, G1 on 1 March, so a single date can be valid for one and not for
    // the other.
    const int outra = gestante(QStringLiteral("G2"), QDate(2024, 6, 1), QDate(2025, 4, 10));
    Q_UNUSED(outra);
    ASSERT_TRUE(NaVenda('I', 0, [&](TForm& f) {
        // a date before her covering, the animal chosen afterwards
        ASSERT_TRUE(dataSai(f.daVenda, QDate(2025, 2, 20)));
        mensagens.clear();
        EXPECT_FALSE(escolhe(f, false, QStringLiteral("G1")));
        ASSERT_FALSE(mensagens.isEmpty());
        // The message has to name the operation, the event in the way and its date.
        EXPECT_TRUE(mensagens.last().contains(QStringLiteral("Venda")) && mensagens.last().contains(QStringLiteral("Cobertura")) &&
                    mensagens.last().contains(QStringLiteral("01/03/2025")))
            << mensagens.last().toStdString();

        // two animals, then a date between their coverings: the second row stops it
        f.LimpaPainel();
        ASSERT_TRUE(dataSai(f.daVenda, kVenda));
        ASSERT_TRUE(acrescenta(f, false, QStringLiteral("G1"), QStringLiteral("3")));
        ASSERT_TRUE(acrescenta(f, false, QStringLiteral("G2"), QStringLiteral("3")));
        mensagens.clear();
        // 5 April passes G1 and stops at G2, covered five days later. dataSai returns false, and
        // the form opens the offending row for editing.
        EXPECT_FALSE(dataSai(f.daVenda, QDate(2025, 4, 5)));
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens.first().contains(QStringLiteral("10/04/2025"))) << mensagens.first().toStdString();
        EXPECT_EQ(f.EdicaoLinha, 1);
        // Rows count from 0, so this is G2, the second one added.
        EXPECT_EQ(f.LinhaAtual(), 1);
        EXPECT_EQ(f.seAnimal->text().trimmed(), QStringLiteral("G2"));
        // While the row is open neither the animal nor the grid can be changed, so the edit cannot
        // end up on another row.
        EXPECT_FALSE(f.seAnimal->isEnabled());
        EXPECT_FALSE(f.gridAnimal->isEnabled());
        // the confirm refuses while the row is being edited
        mensagens.clear();
        EXPECT_FALSE(confirma(f));
        EXPECT_TRUE(mensagens.contains(QStringLiteral("Antes de confirmar você precisa concluir a alteração do animal G2")))
            << mensagens.join(QLatin1Char('|')).toStdString();
    }));
}

TEST_F(FormVenda, IntervaloDaRepeticaoDeCioContraALinhaDaTela) {
    // The lower limit that matters here is 17 days after the covering.
    limites(QStringLiteral("fmrCadRepeticaoCioIAE"), QStringLiteral("Cobertura_RepCio"), 17, 120, 18, 24);
    ASSERT_TRUE(NaVenda('I', 0, [&](TForm& f) {
        // Ten days after the covering: later than it, so the date itself is accepted, but short of
        // the 17 days that cause 1 requires.
        ASSERT_TRUE(dataSai(f.daVenda, kCobertura.addDays(10)));
        mensagens.clear();
        EXPECT_FALSE(acrescenta(f, false, QStringLiteral("G1"), QStringLiteral("1")));
        ASSERT_FALSE(mensagens.isEmpty());
        // The refusal quotes both the days found and the minimum.
        EXPECT_TRUE(mensagens.last().contains(QStringLiteral("10")) && mensagens.last().contains(QStringLiteral("17")))
            << mensagens.last().toStdString();
        EXPECT_EQ(f.Animais.Quantidade(), 0);
    }));
}

TEST_F(FormVenda, CarenciaNaoVencidaPerguntaENaoDeixaForaDaGrade) {
    // Vaccinated three days before the sale with ten days of withdrawal, so it ends seven days
    // after the sale, the 27/04/25 of the message.
    vacina(gestanteG, kVenda.addDays(-3), 10);
    respondeNao();
    ASSERT_TRUE(NaVenda('I', 0, [&](TForm& f) {
        ASSERT_TRUE(dataSai(f.daVenda, kVenda));
        mensagens.clear();
        // "Não" to the question makes the add fail, and the count below confirms that no row was
        // left behind.
        EXPECT_FALSE(acrescenta(f, false, QStringLiteral("G1"), QStringLiteral("3")));
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens.first(), QStringLiteral("O período de carência para essa matriz ainda não venceu (27/04/25).\r\rDeseja "
                                                     "registrar a venda mesmo assim?"));
        EXPECT_EQ(f.Animais.Quantidade(), 0);
    }));
}

TEST_F(FormVenda, ChecagensDoConfirmar) {
    const int nota = 801;
    // Dated 19 April, a different day from the sale, for the last check of this test.
    r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, flTipoNota) "
                             "VALUES (%1, 1, '5501', '2025-04-19', 1000, 'E')")
                  .arg(nota));
    // Set before the form opens, because the note is expected to be marked as required from the
    // start.
    ContextoGranja.nmIntegradora = QStringLiteral("pOLLENTA");
    respondeNao();
    ASSERT_TRUE(NaVenda('I', 0, [&](TForm& f) {
        EXPECT_TRUE(f.stNota->vdRequiredField());
        ASSERT_TRUE(dataSai(f.daVenda, kVenda));
        f.PesoTotal->SetValor(200);
        mensagens.clear();
        EXPECT_FALSE(confirma(f));
        // value(0) gives an empty string if no message came, so a missing message fails the
        // comparison without reading past the list.
        EXPECT_EQ(mensagens.value(0), QStringLiteral("Você precisa adicionar pelo menos 1 animal a venda\r\nSe deseja remover toda a carga "
                                                     "use a exclusão da tela anterior"));
        ASSERT_TRUE(acrescenta(f, false, QStringLiteral("V1"), QStringLiteral("3")));
        // chosen but not added: "Não" stops
        ASSERT_TRUE(escolhe(f, false, QStringLiteral("G1")));
        mensagens.clear();
        // The load already has V1, so the confirm gets past the empty check and reaches the
        // question about G1.
        EXPECT_FALSE(confirma(f));
        EXPECT_EQ(mensagens.value(0), QStringLiteral("Você selecionou o animal G1 mas não confirmou, deseja continuar?"));
        // Clears G1 from the panel; otherwise the same question would stop the confirm before the
        // note's date is compared.
        f.LimpaPainel();
        ASSERT_TRUE(digita(f.seNota, QStringLiteral("5501")));
        mensagens.clear();
        EXPECT_FALSE(confirma(f));
        EXPECT_EQ(mensagens.value(0), QStringLiteral("A data de venda dos leitões deve ser igual à data da nota fiscal (19/04/25)."));
    }));
    // None of the refused confirms may have written anything. Sales saved by this form carry a
    // load code, so older sales without one are left out.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrVenda WHERE cdCargaAnimal IS NOT NULL")), 0);
}

}  // namespace
#include "ui/controls/TvdTime.h"

#include <QTest>

namespace {

// After the animal is typed and found, Tab and Enter go on to its cause, never back to the date
// of the load in the other column.
TEST_F(FormVenda, TabDepoisDoAnimalSegueParaACausa) {
    ASSERT_TRUE(NaVenda('I', 0, [&](TForm& f) {
        ASSERT_TRUE(dataSai(f.daVenda, kVenda));
        // Both keys must lead to the same place; the trace tells which one failed.
        for (const Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Return}) {
            SCOPED_TRACE(tecla == Qt::Key_Tab ? "Tab" : "Enter");
            // Starts each pass from empty lookups, so the second key is not helped by what the
            // first one found.
            f.seAnimal->Clear();
            f.seCausa->Clear();
            f.seAnimal->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            // Real key presses are sent, because setting the text from code would bypass the
            // search and the focus change under test.
            QTest::keyClicks(f.seAnimal, QStringLiteral("G1"));
            QTest::keyClick(f.seAnimal, tecla);
            QApplication::processEvents();
            EXPECT_FALSE(f.seAnimal->text().trimmed().isEmpty());
            // The focus may be on no widget at all, so the pointer is tested before its name is
            // printed.
            EXPECT_EQ(QApplication::focusWidget(), f.seCausa)
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nada");
        }
        captura(f, QStringLiteral("venda_matriz_tab_causa"));
        // from the load's last field Tab goes to the animal's panel
        f.hrRetirada->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(f.hrRetirada, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.seAnimal);
    }));
}

}  // namespace
