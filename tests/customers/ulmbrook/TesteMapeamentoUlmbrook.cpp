// "Mapeamento de Rações Compradas" used as a user would, offscreen, on a real database: the split
// of imported deliveries over the phases, the movements it writes and the leftover it carries,
// a month reopened, the checks, the cancel, and the window's connection of its own.
#include "core/db/EscopoTransacao.h"
#include "customers/ulmbrook/UlmbrookMapeamento.h"
#include "customers/ulmbrook/UlmbrookTeste.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookMapeamentoRacao.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/vdComum.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QSpinBox>
#include <QTableView>

using namespace TesteUlmbrook;

namespace {

// Several passes, because handling one event may post others that the window needs before its
// state can be read.
void processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Opens the real window on the test database and reads the results back as short texts, so that
// one comparison covers all the movements of a case.
class MapeamentoUlmbrook : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        // The program's date is fixed at 20 April 2024, so the month and year the window proposes
        // do not change with the day the tests run.
        DefineHojePrograma([] { return QDate(2024, 4, 20); });
    }
    void TearDown() override {
        // The window goes first, while the base fixture is still up, because it has its own
        // connection and may hold an open transaction. Deleting a null pointer is harmless when
        // the window is already gone.
        delete janela.data();
        DefineHojePrograma(nullptr);
        Base::TearDown();
    }
    // A delivery of the file waiting for mapping.
    void entrega(int cdAuto, const QString& data, double quantidade, int racao, double valor = 1.5) {
        conexao().ExecutaComando(QStringLiteral("INSERT INTO ecusUlmbrookRacao (cdAuto, Data, cdEmpresa, QuantidadeRacao, ValorUnitario, "
                                                "CodRacao, qtPlantel, qtReproducao, qtMaternidade, qtCreche, qtTerminacao, qtSobra, "
                                                "flMapeado, cdOrigem) VALUES (%1, '%2', 1, %3, %4, %5, 0, 0, 0, 0, 0, 0, 'N', 0)")
                                     .arg(cdAuto)
                                     .arg(data)
                                     .arg(quantidade)
                                     .arg(valor)
                                     .arg(racao));
    }
    // Mode 0 shows the deliveries still waiting, and mode 1 the mapped ones of the given month.
    // The previous window is deleted first, so a reference returned by an earlier call must not be
    // used after this one.
    TfcusUlmbrookMapeamentoRacao& abre(int modo = 0, int mes = 0, int ano = 0) {
        delete janela.data();
        janela = new TfcusUlmbrookMapeamentoRacao;
        janela->GaranteCriacao();
        janela->show();
        processa();
        if (modo == 1) {
            janela->rgRacoes->SetItemIndex(1);
            // The combo counts from 0 and months from 1: March, 3, is at index 2.
            janela->cbMes->setCurrentIndex(mes - 1);
            janela->edAno->setValue(ano);
            janela->btFiltrar->click();
            processa();
        }
        return *janela;
    }
    // Splits the selected row and confirms its quantities, which is not yet the final confirmation
    // by btConfirmar. After it the window moves on to another waiting row, so two calls in a row
    // split two deliveries.
    void divide(TfcusUlmbrookMapeamentoRacao& j, std::initializer_list<std::pair<TCampoDivisao, double>> valores) {
        // The window may have filled a phase by itself, as it does for a feed of one phase.
        // Without the zeros that value would be added to the split and the sum would no longer
        // match. Closed fields are left alone.
        for (int c = 0; c < dvQuantos; ++c)
            if (j.Edit(TCampoDivisao(c))->isEnabled()) j.Edit(TCampoDivisao(c))->SetValor(0);
        for (const auto& [campo, v] : valores) j.Edit(campo)->SetValor(v);
        j.btConfirmarQuantidade->click();
        processa();
    }
    // The import's movements by key: kind, phase, quantity, origin (Cn: the n-th purchase), date,
    // entity, unit value, generated flag and feed.
    QStringList movimentos() {
        QSqlQuery q = conexao().Executa(QStringLiteral(
            "SELECT L.flTipoLancamento, L.cdFase, L.qtRacao, L.cdOrigemLancamento, L.dtLancamento, L.cdEntidade, L.vlUnitario, "
            "L.flGeradoAutomatico, L.cdRacao, L.cdLancamentoRacao FROM efabLancamentoRacao L WHERE L.flImportaUlmbrook = 'S' "
            "ORDER BY L.cdLancamentoRacao"));
        QStringList r;
        // Keys come from a sequence and change from run to run, so an origin is shown by its
        // purchase's position. This needs the order by key, with a purchase read before its uses;
        // an origin not among the purchases read so far shows as C0.
        QList<int> compras;
        while (q.next()) {
            if (q.value(0).toString() == QLatin1String("C")) compras << q.value(9).toInt();
            const QString origem = q.value(3).isNull() ? QStringLiteral("-")
                                                       : QStringLiteral("C%1").arg(compras.indexOf(q.value(3).toInt()) + 1);
            r << QStringLiteral("%1 %2 %3 %4 %5 e%6 v%7 %8 r%9")
                     .arg(q.value(0).toString(), q.value(1).isNull() ? QStringLiteral("-") : q.value(1).toString(),
                          q.value(2).toString(), origem, q.value(4).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                          q.value(5).isNull() ? QStringLiteral("-") : q.value(5).toString(), q.value(6).toString(),
                          q.value(7).toString(), q.value(8).toString());
        }
        return r;
    }
    // Reads the whole table, whatever the flag says. A delivery leaves it once the mapping is
    // confirmed, so an empty list means that nothing is waiting and no leftover was carried.
    QStringList aguardando() {
        QSqlQuery q = conexao().Executa(QStringLiteral(
            "SELECT CAST(Data AS DATE), QuantidadeRacao, CodRacao, flMapeado, IIF(cdOrigem > 0, 'origem', 'arquivo') FROM "
            "ecusUlmbrookRacao ORDER BY Data, cdAuto"));
        QStringList r;
        while (q.next())
            r << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(q.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy")), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString(), q.value(4).toString().trimmed());
        // Each line ends in "arquivo" for a delivery from a file or "origem" for a leftover;
        // trimming removes any padding the database adds to the shorter word.
        return r;
    }
    // Saves a picture just when the environment variable names a folder, so normal runs write no
    // files.
    void captura(const QString& nome) const {
        const QString pastaCapturas = qEnvironmentVariable("MIREL_CAPTURAS");
        if (!pastaCapturas.isEmpty() && janela) janela->grab().save(QDir(pastaCapturas).filePath(nome));
    }
    // Becomes null by itself if the window is destroyed, which is why the tests can ask "janela &&
    // janela->isVisible()" after a cancel.
    QPointer<TfcusUlmbrookMapeamentoRacao> janela;
};

// Follows 1000 through two months. The purchase is written whole, the uses take 600 and 300, and
// the remaining 100 waits as a new row dated one month later, 05/04/2024. Mapping that row adds a
// use against the first purchase and no second purchase.
TEST_F(MapeamentoUlmbrook, EntregaDivididaViraCompraConsumosESobraQueVoltaNoMesSeguinte) {
    entrega(60001, QStringLiteral("2024-03-05"), 1000, kRacaoCrecheTerminacao);
    TfcusUlmbrookMapeamentoRacao& j = abre();
    ASSERT_EQ(j.Linhas().size(), 1u);
    EXPECT_EQ(j.lbSituacao->text(), QStringLiteral("Não Mapeados"));
    EXPECT_EQ(j.lbData->text(), QStringLiteral("Data: 05/03/2024"));
    EXPECT_EQ(j.lbRacao->text(), QStringLiteral("Ração: CRESCIMENTO"));
    EXPECT_EQ(j.lbQuantidade->text(), QStringLiteral("Quantidade: 1.000,00"));
    // The feed is allowed in nursery and finishing, so just those two phases and the leftover can
    // be typed in.
    EXPECT_FALSE(j.Edit(dvPlantel)->isEnabled());
    EXPECT_FALSE(j.Edit(dvReproducao)->isEnabled());
    EXPECT_FALSE(j.Edit(dvMaternidade)->isEnabled());
    EXPECT_TRUE(j.Edit(dvCreche)->isEnabled());
    EXPECT_TRUE(j.Edit(dvTerminacao)->isEnabled());
    EXPECT_TRUE(j.Edit(dvSobra)->isEnabled());
    divide(j, {{dvCreche, 600}, {dvTerminacao, 300}, {dvSobra, 100}});
    EXPECT_TRUE(j.Alterado());
    // Confirming the quantities already marks the row as mapped, although no movement exists until
    // the final confirmation.
    EXPECT_TRUE(j.Linhas()[0].Mapeada());
    j.btConfirmar->click();
    processa();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Mapeamento realizado com sucesso.")});
    EXPECT_EQ(movimentos(), (QStringList{QStringLiteral("C - 1000 - 05/03/2024 e1 v1.5 S r9105"),
                                         QStringLiteral("U 4 -600 C1 05/03/2024 e- v0 S r9105"),
                                         QStringLiteral("U 6 -300 C1 05/03/2024 e- v0 S r9105")}));
    EXPECT_EQ(aguardando(), QStringList{QStringLiteral("05/04/2024 100 9105 N origem")});
    const std::vector<TLinhaMapeamento> sobras = SelectRacoesImportadas(conexao(), QStringLiteral("1"));
    ASSERT_EQ(sobras.size(), 1u);
    EXPECT_EQ(sobras[0].nmRacao, QStringLiteral("CRESCIMENTO (SOBRA)"));

    // the next month the leftover is mapped against the purchase it came from
    mensagens.clear();
    TfcusUlmbrookMapeamentoRacao& k = abre();
    ASSERT_EQ(k.Linhas().size(), 1u);
    EXPECT_TRUE(k.Linhas()[0].Sobra());
    // A leftover cannot be carried over again; it has to be used up in the phases.
    EXPECT_FALSE(k.Edit(dvSobra)->isEnabled());
    divide(k, {{dvCreche, 100}});
    k.btConfirmar->click();
    processa();
    EXPECT_EQ(movimentos(), (QStringList{QStringLiteral("C - 1000 - 05/03/2024 e1 v1.5 S r9105"),
                                         QStringLiteral("U 4 -600 C1 05/03/2024 e- v0 S r9105"),
                                         QStringLiteral("U 6 -300 C1 05/03/2024 e- v0 S r9105"),
                                         QStringLiteral("U 4 -100 C1 05/04/2024 e- v0 S r9105")}));
    EXPECT_TRUE(aguardando().isEmpty());
}

// A feed of one phase arrives already filled in, so the user has just to confirm. For the other
// feed, a click on a phase's caption puts the whole quantity there.
TEST_F(MapeamentoUlmbrook, RacaoDeUmaSoFaseChegaCheiaEAsFasesSemOFlagFicamFechadas) {
    entrega(60002, QStringLiteral("2024-03-06"), 250.5, kRacaoCreche);
    entrega(60003, QStringLiteral("2024-03-07"), 90, kRacaoGestacao);
    TfcusUlmbrookMapeamentoRacao& j = abre();
    ASSERT_EQ(j.Linhas().size(), 2u);
    // the largest first: the nursery feed, whose only phase takes it whole
    EXPECT_EQ(j.LinhaAtual(), 0);
    EXPECT_EQ(j.Edit(dvCreche)->GetValor(), 250.5);
    EXPECT_FALSE(j.Edit(dvPlantel)->isEnabled());
    EXPECT_FALSE(j.Edit(dvReproducao)->isEnabled());
    j.btConfirmarQuantidade->click();
    processa();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(j.Linhas()[0].Mapeada());
    // written in the window's own transaction, seen there and nowhere else before the confirmation
    EXPECT_EQ(ValorTexto(*j.Conexao(), QStringLiteral("SELECT flMapeado || ' ' || CAST(qtCreche AS NUMERIC(18, 2)) FROM "
                                                       "ecusUlmbrookRacao WHERE cdAuto = 60002")),
              QStringLiteral("S 250.50"));
    // The program's connection still reads 'N', since the window has not committed yet.
    EXPECT_EQ(valor(QStringLiteral("SELECT flMapeado FROM ecusUlmbrookRacao WHERE cdAuto = 60002")), QStringLiteral("N"));
    // the gestation feed: breeding herd and reproduction open, and a caption fills its phase
    EXPECT_EQ(j.LinhaAtual(), 1);
    EXPECT_TRUE(j.Edit(dvPlantel)->isEnabled());
    EXPECT_TRUE(j.Edit(dvReproducao)->isEnabled());
    EXPECT_TRUE(j.Edit(dvMaternidade)->isEnabled());
    EXPECT_FALSE(j.Edit(dvCreche)->isEnabled());
    j.CliqueFase(dvReproducao);
    EXPECT_EQ(j.Edit(dvReproducao)->GetValor(), 90);
    // A click on the caption of a closed phase must do nothing, so the field stays at 0.
    j.CliqueFase(dvCreche);
    EXPECT_EQ(j.Edit(dvCreche)->GetValor(), 0);
}

// The grid tells the rows apart: mapped in blue, a leftover in the import colour, the rest plain.
TEST_F(MapeamentoUlmbrook, GradeMostraMapeadaEmAzulESobraNaCorDaImportacao) {
    // This delivery is split and confirmed just to produce the leftover of 100 that the second
    // window lists.
    entrega(60021, QStringLiteral("2024-03-05"), 1000, kRacaoCrecheTerminacao);
    TfcusUlmbrookMapeamentoRacao& j = abre();
    divide(j, {{dvCreche, 600}, {dvTerminacao, 300}, {dvSobra, 100}});
    j.btConfirmar->click();
    processa();
    entrega(60022, QStringLiteral("2024-04-02"), 500, kRacaoCrecheTerminacao);
    entrega(60023, QStringLiteral("2024-04-03"), 300, kRacaoTerminacao);
    TfcusUlmbrookMapeamentoRacao& k = abre();
    ASSERT_EQ(k.Linhas().size(), 3u);
    // The list is sorted by quantity, so the row selected on opening is the one of 500 and this
    // split marks it as mapped.
    divide(k, {{dvCreche, 500}});
    const QAbstractItemModel* m = k.gridRacao->model();
    QStringList linhas;
    for (int r = 0; r < m->rowCount(); ++r) {
        // Column 1 holds the feed's name and column 2 its quantity. A row with no colour of its
        // own returns an invalid value, written as a dash.
        const QVariant cor = m->data(m->index(r, 1), Qt::ForegroundRole);
        linhas << m->data(m->index(r, 1)).toString() + QStringLiteral(" ") + m->data(m->index(r, 2)).toString() + QStringLiteral(" ") +
                      (cor.isValid() ? cor.value<QColor>().name() : QStringLiteral("-"));
    }
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("CRESCIMENTO 500,00 #0000ff"), QStringLiteral("TERMINACAO 300,00 -"),
                                   QStringLiteral("CRESCIMENTO (SOBRA) 100,00 #f26554")}));
    captura(QStringLiteral("mapeamento_racao.png"));
}

// The checks of a split: the totals as "#,##0.00" texts, and a leftover equal to the whole.
TEST_F(MapeamentoUlmbrook, SomaDiferenteSoNaTerceiraCasaPassaESobraIgualAoTotalNao) {
    // Sorted by quantity, 100.004 comes at index 0 and 100 at index 1, which is why the test picks
    // the rows by number.
    entrega(60004, QStringLiteral("2024-03-08"), 100.004, kRacaoCrecheTerminacao);
    entrega(60011, QStringLiteral("2024-03-09"), 100, kRacaoCrecheTerminacao);
    TfcusUlmbrookMapeamentoRacao& j = abre();
    j.SelecionaLinha(1);
    ASSERT_EQ(j.Linhas()[1].quantidade, 100);
    // The sum is right here, 100 of 100, so the refusal can come from the leftover rule alone: a
    // delivery cannot be put off as a whole.
    divide(j, {{dvSobra, 100}});
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A quantidade de sobra não pode ser igual à quantidade total de ração.")});
    EXPECT_FALSE(j.Linhas()[1].Mapeada());
    mensagens.clear();
    j.SelecionaLinha(0);
    divide(j, {{dvCreche, 50}, {dvTerminacao, 40}});
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A soma das quantidades parciais deve ser igual à quantidade total de ração.")});
    EXPECT_FALSE(j.Linhas()[0].Mapeada());
    mensagens.clear();
    // 60 and 40 make 100, while the delivery has 100.004. Both read "100.00" with two decimals, so
    // the split is accepted.
    divide(j, {{dvCreche, 60}, {dvTerminacao, 40}});
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(j.Linhas()[0].Mapeada());
}

TEST(DivisaoUlmbrook, ComparaOsTotaisComoTextoDeDuasCasas) {
    const auto verifica = [](double total, double creche, double sobra) {
        // The positions follow TCampoDivisao, with nursery at index 3 and leftover at 5.
        // Reordering that enum would silently put these values in other fields.
        const double valores[dvQuantos] = {0, 0, 0, creche, 0, sobra};
        return VerificaDivisaoUlmbrook(total, valores);
    };
    EXPECT_EQ(verifica(100.004, 100, 0), QString());
    EXPECT_EQ(verifica(100.006, 100, 0), QStringLiteral("A soma das quantidades parciais deve ser igual à quantidade total de ração."));
    EXPECT_EQ(verifica(-100, 90, 10), QString());
    EXPECT_EQ(verifica(100, 0, 100), QStringLiteral("A quantidade de sobra não pode ser igual à quantidade total de ração."));
}

// Reopens a saved month twice. Confirming with no change must keep the very same movements, while
// a new split must write the month again.
TEST_F(MapeamentoUlmbrook, MesMapeadoReabertoSemMudancaNaoMudaNadaEComMudancaReescreveOMes) {
    entrega(60005, QStringLiteral("2024-03-05"), 1000, kRacaoCrecheTerminacao);
    entrega(60006, QStringLiteral("2024-03-09"), 400, kRacaoCreche);
    TfcusUlmbrookMapeamentoRacao& j = abre();
    divide(j, {{dvCreche, 700}, {dvTerminacao, 300}});
    // No row is picked here: the first confirmation moved the window to the delivery of 400.
    divide(j, {{dvCreche, 400}});
    j.btConfirmar->click();
    processa();
    // The keys serve as a fingerprint. Movements deleted and written again would look the same in
    // movimentos() but would have other keys.
    const QString chaves = valor(QStringLiteral("SELECT LIST(cdLancamentoRacao, ',') FROM efabLancamentoRacao WHERE flImportaUlmbrook = 'S'"));
    ASSERT_EQ(movimentos(), (QStringList{QStringLiteral("C - 1000 - 05/03/2024 e1 v1.5 S r9105"),
                                         QStringLiteral("U 4 -700 C1 05/03/2024 e- v0 S r9105"),
                                         QStringLiteral("U 6 -300 C1 05/03/2024 e- v0 S r9105"),
                                         QStringLiteral("C - 400 - 09/03/2024 e1 v1.5 S r9101"),
                                         QStringLiteral("U 4 -400 C2 09/03/2024 e- v0 S r9101")}));

    TfcusUlmbrookMapeamentoRacao& k = abre(1, 3, 2024);
    ASSERT_EQ(k.Linhas().size(), 2u);
    EXPECT_EQ(k.lbSituacao->text(), QStringLiteral("Mapeados (já importados)"));
    EXPECT_EQ(k.Linhas()[0].quantidade, 1000);
    // The deliveries have left the waiting table by now, so the reopened window has to recover the
    // split from what was saved.
    EXPECT_EQ(k.Linhas()[0].qtCreche, 700);
    EXPECT_EQ(k.Linhas()[0].qtTerminacao, 300);
    EXPECT_EQ(k.Linhas()[0].qtSobra, 0);
    mensagens.clear();
    k.btConfirmar->click();
    processa();
    // With nothing changed, not even the success message appears.
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(cdLancamentoRacao, ',') FROM efabLancamentoRacao WHERE flImportaUlmbrook = 'S'")), chaves);

    TfcusUlmbrookMapeamentoRacao& m = abre(1, 3, 2024);
    m.SelecionaLinha(0);
    divide(m, {{dvCreche, 500}, {dvTerminacao, 500}});
    m.btConfirmar->click();
    processa();
    // Other keys show that the movements were written anew instead of being updated in place.
    EXPECT_NE(valor(QStringLiteral("SELECT LIST(cdLancamentoRacao, ',') FROM efabLancamentoRacao WHERE flImportaUlmbrook = 'S'")), chaves);
    EXPECT_EQ(movimentos(), (QStringList{QStringLiteral("C - 1000 - 05/03/2024 e1 v1.5 S r9105"),
                                         QStringLiteral("U 4 -500 C1 05/03/2024 e- v0 S r9105"),
                                         QStringLiteral("U 6 -500 C1 05/03/2024 e- v0 S r9105"),
                                         QStringLiteral("C - 400 - 09/03/2024 e1 v1.5 S r9101"),
                                         QStringLiteral("U 4 -400 C2 09/03/2024 e- v0 S r9101")}));
}

// A row confirmed but not saved makes the cancel ask first. Answer 7 keeps the window, its change
// and its transaction; answer 6 closes it and undoes the row.
TEST_F(MapeamentoUlmbrook, CancelarComLinhaConfirmadaPerguntaNaoMantemESimDesfaz) {
    entrega(60007, QStringLiteral("2024-03-05"), 80, kRacaoCreche);
    TfcusUlmbrookMapeamentoRacao& j = abre();
    j.btConfirmarQuantidade->click();
    processa();
    ASSERT_TRUE(j.Alterado());
    respostas = {7};
    j.btCancelar->click();
    processa();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Existem mapeamentos que não foram salvos. Deseja cancelar mesmo assim?")});
    EXPECT_TRUE(janela && janela->isVisible());
    EXPECT_TRUE(j.Alterado());
    EXPECT_TRUE(j.TransacaoAberta());
    respostas = {6};
    j.btCancelar->click();
    processa();
    // The window may be hidden or already destroyed at this point, so j must not be used from here
    // on.
    EXPECT_FALSE(janela && janela->isVisible());
    // Read through the program's connection: the delivery is waiting again with nothing in the
    // nursery field.
    EXPECT_EQ(valor(QStringLiteral("SELECT flMapeado || ' ' || CAST(qtCreche AS NUMERIC(18, 2)) FROM ecusUlmbrookRacao WHERE cdAuto = 60007")),
              QStringLiteral("N 0.00"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM efabLancamentoRacao WHERE flImportaUlmbrook = 'S'")), 0);
}

// Other windows work on the program's connection: what they save is committed at once and the
// mapping's cancel leaves it alone.
TEST_F(MapeamentoUlmbrook, LancamentoDeOutraJanelaNaoEntraNaTransacaoDoMapeamento) {
    entrega(60008, QStringLiteral("2024-03-05"), 80, kRacaoCreche);
    TfcusUlmbrookMapeamentoRacao& j = abre();
    // Two connections are what make the rest possible: on a shared one, the cancel would also undo
    // the other window's entry.
    ASSERT_NE(j.Conexao(), &conexao());
    j.btConfirmarQuantidade->click();
    processa();
    {
        TEscopoTransacao t(conexao());
        conexao().ExecutaComando(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, "
                                                "flTipoLancamento, qtRacao, cdFase) VALUES (GEN_ID(SEQ_EFABLANCAMENTORACAO, 1), 1, "
                                                "9101, '2024-03-10', 'U', -7, 4)"));
        // Committed while the mapping's transaction is still open, which is the situation under
        // test.
        t.Commit();
    }
    respostas = {6};
    j.btCancelar->click();
    processa();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM efabLancamentoRacao WHERE qtRacao = -7")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT flMapeado FROM ecusUlmbrookRacao WHERE cdAuto = 60008")), QStringLiteral("N"));
    // This row was really committed and no cancel removes it, so the test deletes it itself.
    conexao().ExecutaComando(QStringLiteral("DELETE FROM efabLancamentoRacao WHERE qtRacao = -7"));
}

// A refused write leaves the window open on its rows; the same confirmation succeeds once the
// cause is gone.
TEST_F(MapeamentoUlmbrook, ErroDoBancoAoGravarMostraOErroEMantemAJanela) {
    entrega(60009, QStringLiteral("2024-03-05"), 777, kRacaoCreche);
    conexao().ExecutaComando(QStringLiteral("CREATE EXCEPTION E_TESTE_MAPEAMENTO 'consumo recusado pelo teste'"));
    // Refuses just the consumption of -777. The purchase of the same delivery has +777 and passes,
    // so the failure comes halfway through the saving.
    conexao().ExecutaComando(QStringLiteral("CREATE TRIGGER T_TESTE_MAPEAMENTO FOR efabLancamentoRacao BEFORE INSERT AS BEGIN "
                                            "IF (NEW.qtRacao = -777) THEN EXCEPTION E_TESTE_MAPEAMENTO; END"));
    TfcusUlmbrookMapeamentoRacao& j = abre();
    j.btConfirmarQuantidade->click();
    processa();
    j.btConfirmar->click();
    processa();
    // The trigger goes before the exception it uses, because the database does not drop an object
    // that another depends on. Both must be gone before the second attempt.
    conexao().ExecutaComando(QStringLiteral("DROP TRIGGER T_TESTE_MAPEAMENTO"));
    conexao().ExecutaComando(QStringLiteral("DROP EXCEPTION E_TESTE_MAPEAMENTO"));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("consumo recusado pelo teste"))) << mensagens[0].toStdString();
    EXPECT_TRUE(janela && janela->isVisible());
    EXPECT_TRUE(j.Linhas()[0].Mapeada());
    EXPECT_TRUE(j.TransacaoAberta());
    // Counted from the other connection, so this proves that nothing was committed.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM efabLancamentoRacao WHERE flImportaUlmbrook = 'S'")), 0);
    mensagens.clear();
    j.btConfirmar->click();
    processa();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Mapeamento realizado com sucesso.")});
    // One purchase and one use. A purchase kept from the failed attempt would make this 3, so the
    // first attempt must have been undone completely.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM efabLancamentoRacao WHERE flImportaUlmbrook = 'S'")), 2);
    EXPECT_TRUE(aguardando().isEmpty());
}

// A returned delivery is negative, but the window shows and splits 50. The signs are put back on
// saving: the purchase is -50 and the use is +50, the opposite of an ordinary delivery.
TEST_F(MapeamentoUlmbrook, EntregaDevolvidaGeraConsumosComOSinalCerto) {
    entrega(60010, QStringLiteral("2024-03-05"), -50, kRacaoCreche);
    TfcusUlmbrookMapeamentoRacao& j = abre();
    EXPECT_EQ(j.Edit(dvCreche)->GetValor(), 50);
    j.btConfirmarQuantidade->click();
    processa();
    j.btConfirmar->click();
    processa();
    EXPECT_EQ(movimentos(), (QStringList{QStringLiteral("C - -50 - 05/03/2024 e1 v1.5 S r9101"),
                                         QStringLiteral("U 4 50 C1 05/03/2024 e- v0 S r9101")}));
}

TEST_F(MapeamentoUlmbrook, ListaVaziaDeixaOPainelEmBranco) {
    TfcusUlmbrookMapeamentoRacao& j = abre();
    EXPECT_TRUE(j.Linhas().empty());
    EXPECT_EQ(j.lbSituacao->text(), QString());
    EXPECT_EQ(j.lbData->text(), QString());
    EXPECT_EQ(j.lbRacao->text(), QString());
    EXPECT_EQ(j.lbQuantidade->text(), QString());
    // With no row to split the button is closed, so a click cannot act on a selection that does
    // not exist.
    EXPECT_FALSE(j.btConfirmarQuantidade->isEnabled());
    EXPECT_EQ(j.cbMes->currentText(), QStringLiteral("4 - Abril"));
    EXPECT_EQ(j.edAno->value(), 2024);
    // The month filter belongs to the mapped list. It already shows the program's month, April
    // 2024, but stays closed while the waiting deliveries are listed.
    EXPECT_FALSE(j.cbMes->isEnabled());
}

// Checks the statements as text, without running them, so no Access database is needed.
TEST(SQLMapeamentoUlmbrook, EscritasDoAccessComoTexto) {
    // The database type is a program global. It is put back before the comparisons, so a failing
    // one cannot leave other tests building Access statements.
    const TvdDBType antes = vdAplicacao.GetvdDBType();
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeMSAccess);
    // A purchase names its entity, 1, and has origin 0; the use below has entity 0 and origin 21.
    // The zeros must come out as NULL in the statement.
    const QString compra = SQLInsereMovRacao(11, QStringLiteral("1"), 9101, QLatin1Char('C'), 1, 0, 1000, 1.5, QDate(2024, 3, 5),
                                             QDate(2024, 4, 20));
    const QString uso = SQLInsereMovRacao(12, QStringLiteral("1"), 9101, QLatin1Char('U'), 0, 21, -600, 1.5, QDate(2024, 3, 5),
                                          QDate(2024, 4, 20));
    const QString consumo = SQLInsereLancamentoRacaoMr(21, QStringLiteral("1"), 9101, 4, -600, 11, QDate(2024, 3, 5), QDate(2024, 4, 20));
    vdAplicacao.SeTvdDBType(antes);
    // Access dates go between # signs with the month first, so 5 March is #3/5/2024#. The
    // movement's date comes before the registration date, and quantities have six decimals.
    EXPECT_EQ(compra, QStringLiteral("INSERT INTO efarMovRacao (cdMovRacao, cdEmpresa, cdRacao, cdComposicao, flMovRacao, cdEntidade, "
                                     "cdOrigem, qtMovRacao, vlCustoAtual, vlUnitario, dtMovRacao, dtRegistro, flImportaUlmbrook) VALUES "
                                     "(11, 1, 9101, 0, 'C', 1, NULL, 1000.000000, 0, 1.500000, #3/5/2024#, #4/20/2024#, 'S')"));
    EXPECT_EQ(uso, QStringLiteral("INSERT INTO efarMovRacao (cdMovRacao, cdEmpresa, cdRacao, cdComposicao, flMovRacao, cdEntidade, "
                                  "cdOrigem, qtMovRacao, vlCustoAtual, vlUnitario, dtMovRacao, dtRegistro, flImportaUlmbrook) VALUES "
                                  "(12, 1, 9101, 0, 'U', NULL, 21, -600.000000, 0, 1.500000, #3/5/2024#, #4/20/2024#, 'S')"));
    EXPECT_EQ(consumo, QStringLiteral("INSERT INTO emrLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, cdFase, dtRegistro, "
                                      "dtLancamento, qtRacao, cdMovRacao, flImportaUlmbrook) VALUES (21, 1, 9101, 4, #4/20/2024#, "
                                      "#3/5/2024#, -600.000000, 11, 'S')"));
}

}  // namespace
