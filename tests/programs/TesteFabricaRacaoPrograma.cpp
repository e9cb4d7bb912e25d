// The feed mill plugged in by the program's own start: the menu items carry the module's form
// names, its form replacements are registered and the farm's settings are loaded at login.
#include "core/app/ListasMapeamento.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "core/text/Mensagem.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/ContagemEstoque.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "data/herd/LancamentoRacao.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLBoletimSanitario.h"
#include "core/app/RegistroFormularios.h"
#include "feedmill/forms/TffabCadIngredienteIAE.h"
#include "feedmill/PesquisasFabrica.h"
#include "feedmill/TelaFabricaRacao.h"
#include "feedmill/forms/TffabAcertoEstoqueColetivoIAE.h"
#include "feedmill/forms/TffabFiltroMovRacao.h"
#include "feedmill/forms/TffabFiltroRelRacao.h"
#include "feedmill/forms/TffabCadCompraIngredienteIAE.h"
#include "feedmill/forms/TffabCadCompraRacaoConsumoAuto.h"
#include "feedmill/forms/TffabCadContaNotaIAE.h"
#include "feedmill/forms/TffabCadESColetivaIAE.h"
#include "feedmill/forms/TffabCadFormulaIAE.h"
#include "feedmill/forms/TffabCadRacaoIAE.h"
#include "feedmill/forms/TffabFabricaRacao.h"
#include "feedmill/forms/TffabRelFabricaRacao.h"
#include "feedmill/forms/TfrmInsumos.h"
#include "support/JanelaAberta.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/main/fmrMenu.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QTest>

namespace {

// Exercises the feed mill inside the started program, each test on a database made by a first
// start. A typical test writes a few rows, finds the mill's menu action by its form name, works
// the screen and its dialogs through nested handlers, and reads the result back with SQL. Results
// are copied into locals declared outside the session and most are checked after it ends. Start-up
// changes global table names, flags and settings, so the fixture saves most of them before each
// test and puts them back afterwards.
class FabricaRacaoPrograma : public ProgramaTeste::TProgramaIniciado {
protected:
    // The values are taken after the base set-up and before the test starts the program, so they
    // are the ones to return to. The order in the list matters, because the teardown reads them
    // back by position.
    void SetUp() override {
        TProgramaIniciado::SetUp();
        tabelas = {TabelaRacao, fabTabelaEmpresa, fabTabelaFuncionario};
        criado = fabSQLFirebirdCriado;
        listas = ListasMapeamentoCriadas();
    }
    // Positions 0, 1 and 2 match the order in which SetUp stored the names. ConfiguracaoFabrica is
    // not saved but replaced by a default object, so a test may change its switches freely. All of
    // this happens before the base class tears down the program.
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
    // Both start as false, so a teardown that runs without a completed SetUp still writes defined
    // values.
    bool criado = false, listas = false;
};

TEST_F(FabricaRacaoPrograma, PartidaLigaAFabricaAoMenuEAGranja) {
    QStringList nomes;
    QString nota, racao;
    int decimais = 0;
    QString empresa;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        // Without the popup the list stays empty, and the comparison after the session reports it.
        // The list keeps the order of the menu, so swapping the two entries would also fail.
        if (auto* popup = menu.findChild<QMenu*>(QStringLiteral("PopupFabrica")))
            for (QAction* a : popup->actions()) nomes << a->property("vdFormName").toString();
        // The two look-ups go in opposite directions: the mill's note form is replaced by the
        // farm's, and the farm's ration form is replaced by the mill's. Checking both shows that
        // the replacement works either way.
        nota = RetornaNomeFormMapeado(QStringLiteral("ffabCadNotaIAE"));
        racao = RetornaNomeFormMapeado(QStringLiteral("fmrCadRacaoIAE"));
        // The local starts at 0 and the expected value is 3, so the check passes only when the
        // session really read the settings.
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
        // The switch is turned on by hand so that finding it off afterwards proves that the load
        // reset it. Had it been left at its default, the test would pass even if the load did
        // nothing.
        ConfiguracaoFabrica.ProduzRacaoPeloConsumo = true;  // what the farm had before its row went
        menu.CarregaDadosGranja();
        // The farm counts as loaded when no login is pending and no login form is open. A failed
        // load that sent the user back to the login would leave carregou false.
        carregou = !menu.LoginPendente() && menu.FormLoginAberto() == nullptr;
        casas = ConfiguracaoFabrica.CasasQuantidade();
    });
    EXPECT_TRUE(carregou);
    EXPECT_FALSE(empresa.isEmpty());
    // The settings are read after the session but before the fixture's teardown, which would
    // replace them by a default object and make the check meaningless.
    EXPECT_FALSE(ConfiguracaoFabrica.ProduzRacaoPeloConsumo) << "every switch off";
    EXPECT_EQ(casas, 3);
    EXPECT_EQ(ConfiguracaoFabrica.DecimaisLancamentoRacao, 3);
}

// On the database the first start made: the pending list takes its number from the generator
// the update made and lists the farm's rows only; the stock counts list through the update's
// work table.
TEST_F(FabricaRacaoPrograma, PendenciasEAcertosNoBancoDaPrimeiraPartida) {
    // The starting values all differ from the expected ones, and numero and repetido also differ
    // from each other. A session that stops early therefore cannot pass the equality check by
    // accident.
    int numero = -1, repetido = -2, linhas = -1, outras = -1;
    bool acertosAbertos = false;
    QString erro;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu&) {
        TvdConnection* c = vdAplicacao.GetADOConnection();
        if (!c) return;
        try {
            c->ExecutaComando(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) "
                                             "VALUES (990001, 'MILHO DA PARTIDA', 1)"));
            // The key comes from the sequence and not from a fixed number, so the row cannot
            // collide with entries that the first start made or with the one that follows.
            c->ExecutaComando(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, "
                                             "dtLancamento, flTipoLancamento, qtIngrediente) VALUES (GEN_ID(SEQ_efabLancamentoIngrediente, 1), "
                                             "%1, 990001, '2025-01-02', 'C', 5)")
                                  .arg(vdAplicacao.GetEmpresa()));
            // The same purchase is written for farm 0. It differs from the row above only in its
            // farm, so a list of two would show that the farm filter is not applied.
            c->ExecutaComando(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, "
                                             "dtLancamento, flTipoLancamento, qtIngrediente) VALUES (GEN_ID(SEQ_efabLancamentoIngrediente, 1), "
                                             "0, 990001, '2025-01-02', 'C', 5)"));
            TvdQuery q(c);
            numero = fabSQLFirebird.CarregaPendencias(q, 4, {}, {}, false, QStringLiteral("Data DESC, Codigo Desc"));
            linhas = q.RecordCount();
            // The second call on the same connection must bring back the same number. The row
            // count was taken before it, so linhas describes the first list only.
            repetido = fabSQLFirebird.CarregaPendencias(q, 4, {}, {}, false, {});
            TvdQuery n(c);
            // Rows under a different number would mean that the work table kept entries of an
            // earlier call. Zero shows that the two calls left rows under one number at most.
            n.SQL() << QStringLiteral("SELECT COUNT(*) FROM efabAuxPendencias WHERE cdEmUso <> %1").arg(numero);
            n.Open();
            outras = int(n.Fields(0).AsInteger());
            // The balances are updated before the counts are selected, because the selection goes
            // through the work table that this step fills.
            fabSQLFirebird.AtualizaSaldoAcertoEstoque(q, true, true, true);
            fabSQLFirebird.SelecionaItensAcertoEstoque(q, QStringLiteral("-1"), {}, {}, {}, {}, {}, {}, {}, {}, {}, true, true, true, false);
            // No count has been written in this database, so the right outcome is an open query
            // without rows. Testing Active as well separates that from a query that was not
            // opened.
            acertosAbertos = q.Active() && q.IsEmpty();
        } catch (const std::exception& e) {
            // Exceptions are turned into text here, so a database error reaches the expectations
            // below with its message and does not leave the session through the event loop.
            erro = QString::fromUtf8(e.what());
        }
    });
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_GT(numero, 0);
    EXPECT_EQ(repetido, numero) << "one number per connection";
    EXPECT_EQ(linhas, 1) << "the other farm's purchase is not this farm's";
    EXPECT_EQ(outras, 0);
    EXPECT_TRUE(acertosAbertos);
}

// On the database the first start made, with no row of the test's: the medicines group the
// database comes with is the one the farm's ingredient form asks the active principle and the
// withdrawal under, and a medicated-feed ingredient saved by that form reaches the sanitary
// bulletin of a load that leaves within its withdrawal. The ration is consumed by a farm that
// records its production apart (the new farm's setting): the bulletin reads the formula in force
// on the day of the consumption.
TEST_F(FabricaRacaoPrograma, RacaoMedicadaNoBoletimSanitarioNoBancoDaPrimeiraPartida) {
    QString erro, grupo;
    bool campos = false;
    QStringList boletim;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu&) {
        TvdConnection* c = vdAplicacao.GetADOConnection();
        if (!c) return;
        const QString e = QString::number(vdAplicacao.GetEmpresa().toInt());
        try {
            QSqlQuery g = c->Executa(QStringLiteral("SELECT cdGrupoIngrediente FROM efabGrupoIngrediente WHERE nmGrupoIngrediente = 'MEDICAMENTOS'"));
            // An absent group gives an empty string. The session goes on, and the comparison with
            // 9 at the end names the problem.
            grupo = g.next() ? g.value(0).toString() : QString();
            // The form is created by its registered name, as the program does it, so the test also
            // proves the registration. Cria hands back a general widget, which is why the cast
            // follows.
            auto* w = TRegistroFormularios::Cria(QStringLiteral("TfmrfabCadIngredienteIAE"), nullptr);
            std::unique_ptr<TfmrfabCadIngredienteIAE> f(qobject_cast<TfmrfabCadIngredienteIAE*>(w));
            if (!f) {
                // The cast gave no ingredient form, so the smart pointer owns nothing and the
                // widget has to be deleted by hand. Deleting a null pointer is allowed, which
                // covers a name that is not registered.
                delete w;
                erro = QStringLiteral("formulário de ingrediente da granja não registrado");
                return;
            }
            // The smart pointer owns the form. If closing it also deleted it, the object would be
            // destroyed twice.
            f->setAttribute(Qt::WA_DeleteOnClose, false);
            f->GaranteCriacao();
            f->SetOperacao(QLatin1Char('I'));
            f->SetConexao(c);
            f->PreparaTela();
            f->show();
            QApplication::processEvents();
            f->ednmIngrediente->setText(QStringLiteral("PREMIX TILOSINA"));
            f->seGrupoIngrediente->PesquisaCodigo(grupo);
            // The lookup is done by code and not by a user, so the handler that follows a lookup
            // is called by hand. It is the step that makes the form react to the chosen group.
            f->seGrupoIngredientevdAfterLookup();
            // Visibility is asked relative to the form, so the answer reflects the fields and the
            // panels that hold them and does not depend on the form itself being on screen.
            campos = f->edPrincipioAtivo->isVisibleTo(f.get()) && f->moCarencia->isVisibleTo(f.get());
            f->edPrincipioAtivo->setText(QStringLiteral("TILOSINA"));
            f->moCarencia->SetValor(10);
            f->Confirma();
            // The form is destroyed before the database is read, so what the query finds is what
            // the confirmation stored.
            f.reset();
            QSqlQuery i = c->Executa(QStringLiteral("SELECT cdIngrediente FROM efabIngrediente WHERE nmIngrediente = 'PREMIX TILOSINA'"));
            if (!i.next()) {
                erro = QStringLiteral("ingrediente não gravado");
                return;
            }
            const QString ingrediente = i.value(0).toString();
            // a finishing ration with the premix, eaten by lot 880 on 10/03/2025; the lot leaves on a
            // load with its transit document on 15/03, five days into the withdrawal
            for (const QString& sql : {
                     // The order follows the references: ration, the farm's ration, composition,
                     // formula, lot, load and last the sale that ties lot and load. Code 880 is
                     // used for nearly all of them, so the links can be followed by eye. The
                     // formula takes the ingredient saved by the form, which is how the premix
                     // reaches the lot.
                     QStringLiteral("INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao, flTipoEntrada) VALUES (880, 'TERMINACAO MEDICADA', 2, 'P')"),
                     QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada, cdComposicaoRacaoAtual) "
                                    "VALUES (880, %1, 'A', 'P', 880)").arg(e),
                     QStringLiteral("INSERT INTO efabComposicaoRacao (cdComposicaoRacao, cdRacao, dtComposicao, qtPesoTotal, cdEmpresa) "
                                    "VALUES (880, 880, '2025-01-01', 1000, %1)").arg(e),
                     QStringLiteral("INSERT INTO efabFormulaRacao (cdFormulaRacao, cdComposicaoRacao, cdIngrediente, qtFormula) "
                                    "VALUES (880, 880, %1, 5)").arg(ingrediente),
                     QStringLiteral("INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao) VALUES (880, %1, 'LOTE 880', '6')").arg(e),
                     QStringLiteral("INSERT INTO emrCargaAnimal (cdCargaAnimal, cdEmpresa, GTA, dtGTA, dtCarregamento) "
                                    "VALUES (880, %1, 'GTA-880', '2025-03-14', '2025-03-15')").arg(e),
                     QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdLote, cdFase, flTipo, flTipoVenda, dtMovimentacao, "
                                    "qtAnimais, qtAnimaisPosAbate, cdCargaAnimal) VALUES (GEN_ID(SEQ_EMRMOVANIMAIS, 1), %1, 880, 6, 'V', 'N', "
                                    "'2025-03-15', -50, 0, 880)").arg(e)})
                c->ExecutaComando(sql);
            TvdQuery q(c);
            TLancamentoRacao consumo;
            // The key is the present maximum plus one, because the consumption object carries its
            // own key and does not draw it from the sequence in SQL.
            consumo.cdLancamentoRacao =
                QString::number(mrSQLFirebird.GetMaxField(q, QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao")) + 1);
            consumo.cdEmpresa = e;
            consumo.cdRacao = QStringLiteral("880");
            consumo.cdLote = QStringLiteral("880");
            consumo.cdFase = QStringLiteral("6");
            consumo.data = QDate(2025, 3, 10);
            consumo.quantidade = 500;
            // The consumption goes in through the herd's own routine and not through plain SQL, so
            // the row has the form that the bulletin expects from a real entry.
            mrSQLFirebird.InsereLancamentoRacao(q, consumo);
            // The consumption of 10 March plus a withdrawal of 10 days gives a release on 20
            // March. The load leaves on 15 March, before that day, so the line has to say Não.
            TmrSQLBoletimSanitario::RetornaCarenciaVacinasCarga(q, QStringLiteral("880"), {}, QStringLiteral("M"), QDate(2025, 3, 15));
            for (q.First(); !q.Eof(); q.Next())
                boletim << q.FieldByName(QStringLiteral("nmPrincipioAtivo")).AsString().trimmed() + QLatin1Char(' ') +
                               q.FieldByName(QStringLiteral("DataLiberacao")).AsDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                               q.FieldByName(QStringLiteral("Carencia")).AsString().trimmed();
        } catch (const std::exception& x) {
            erro = QString::fromUtf8(x.what());
        }
    });
    // An error text stops the test here, because the three checks below would otherwise only
    // repeat that the session ended early.
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString() << " | " << mensagens.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(grupo, QStringLiteral("9"));
    EXPECT_TRUE(campos) << "the active principle and the withdrawal are asked under the medicines group";
    EXPECT_EQ(boletim, QStringList{QStringLiteral("TILOSINA 20/03/2025 Não")});
}

// Fábrica de Ração › Lançamentos › Estoque › "Acerto de Estoque" on the database the first start
// made: the count form opens from the screen's include button and its confirm writes the count
// and its entry through the schema's generators.
TEST_F(FabricaRacaoPrograma, AcertoDeEstoqueAbreDaTelaEGravaNoBancoDaPrimeiraPartida) {
    bool abriu = false, indisponivel = false;
    int acertos = -1;
    double entrada = 0;
    QString erro;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection* c = vdAplicacao.GetADOConnection();
        if (!c) return;
        try {
            c->ExecutaComando(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) "
                                             "VALUES (990001, 'MILHO DA PARTIDA', 1)"));
            // The ingredient also needs an active row for the farm: efabIngrediente is common,
            // while efabTipoIngrediente says which farm uses it.
            c->ExecutaComando(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao) VALUES (990001, %1, 'A')")
                                  .arg(vdAplicacao.GetEmpresa()));
            // The stock before the count is 80, bought on 2 January. The count is dated 10
            // January, so the purchase is already part of the balance it is compared with.
            c->ExecutaComando(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, "
                                             "dtLancamento, flTipoLancamento, qtIngrediente) VALUES (GEN_ID(SEQ_efabLancamentoIngrediente, 1), "
                                             "%1, 990001, '2025-01-02', 'C', 80)")
                                  .arg(vdAplicacao.GetEmpresa()));
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
            return;
        }
        QAction* lancamentos = nullptr;
        for (QAction* a : menu.findChildren<QAction*>())
            if (a->property("vdFormName").toString() == QLatin1String("fmrfabFabricaRacao")) lancamentos = a;
        if (!lancamentos) return;
        // This local list hides the fixture's list of the same name inside the session, so the
        // check further down sees only messages raised by the count.
        QStringList mensagens;
        DefineRespostaMensagens([&](TvdMsgType, const QString& t) {
            mensagens << t;
            return 6;
        });
        AoMostrar<TfmrfabFabricaRacao>([lancamentos] { lancamentos->trigger(); }, [&](TfmrfabFabricaRacao& f) {
            // The item must be selected before the include button is pressed, since the same
            // button serves every item of the list and opens the form of the selected one.
            f.ListEsq->SelecionaItem(ItemFabrica::Acerto);
            QApplication::processEvents();
            abriu = AoMostrar<TffabAcertoEstoqueColetivoIAE>([&] { f.spIncluir->click(); }, [&](TffabAcertoEstoqueColetivoIAE& a) {
                a.dtAcerto->SetData(QDate(2025, 1, 10));
                // Ingredients are ticked before the search, so the rows that btLocalizar brings
                // include the corn.
                a.frmInsumos->cbIngrediente()->SetChecked(true);
                a.btLocalizar->click();
                TModeloContagem* m = a.Modelo();
                // The row is found by product name because its position depends on what else the
                // database lists. The value is set as text through the edit role, the way a cell
                // editor delivers it.
                for (int i = 0; i < m->rowCount(); ++i)
                    if (m->index(i, TModeloContagem::ColProduto).data().toString() == QLatin1String("MILHO DA PARTIDA"))
                        m->setData(m->index(i, TModeloContagem::ColContagem), QStringLiteral("75"), Qt::EditRole);
                a.btTroca->click();
                // Confirm is pressed only when the form has reached its confirmation step. If it
                // stays on the first step nothing is written, and the count of 0 below shows it.
                if (a.NaConfirmacao()) a.btConfirmar->click();
            });
        });
        // The handler refers to the local list, so it is taken out before the list goes out of
        // scope.
        DefineRespostaMensagens(nullptr);
        indisponivel = mensagens.contains(MensagemFuncaoIndisponivel());
        TvdQuery q(c);
        q.SQL() << QStringLiteral("SELECT COUNT(*) FROM efabAcertoEstoque");
        q.Open();
        acertos = int(q.Fields(0).AsInteger());
        q.Close();
        q.SQL().clear();
        // Only entries tied to a count are summed, which leaves out the purchase of 80.
        q.SQL() << QStringLiteral("SELECT SUM(qtIngrediente) FROM efabLancamentoIngrediente WHERE cdAcertoEstoque IS NOT NULL");
        q.Open();
        entrada = q.Fields(0).AsFloat();
    });
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_TRUE(abriu);
    EXPECT_FALSE(indisponivel);
    EXPECT_EQ(acertos, 1);
    // The entry holds the difference and not the counted amount: 75 counted less 80 in stock is
    // -5.
    EXPECT_DOUBLE_EQ(entrada, -5);
}

// The ration purchases of the mill screen on the database the first start made: the filter
// button opens the saved grid filter, which keeps the last days in the user's row, and the
// report button the list report, which previews the purchases of those days.
TEST_F(FabricaRacaoPrograma, FiltroERelatorioDaListaDeRacoesNoBancoDaPrimeiraPartida) {
    bool filtrou = false, listou = false, indisponivel = false;
    QString titulo, dias, erro;
    QStringList textos;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection* c = vdAplicacao.GetADOConnection();
        if (!c) return;
        try {
            // The group is the lowest one the database came with, so the test does not rely on a
            // particular code. The entry type C marks the ration as bought, which the purchase
            // list needs.
            c->ExecutaComando(QStringLiteral("INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao, flTipoEntrada) "
                                             "VALUES (990001, 'RACAO DA PARTIDA', (SELECT MIN(cdGrupoRacao) FROM efabGrupoRacao), 'C')"));
            c->ExecutaComando(QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada) VALUES (990001, %1, 'A', 'C')")
                                  .arg(vdAplicacao.GetEmpresa()));
            // bought today: inside the last 15 days the filter keeps
            c->ExecutaComando(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, "
                                             "flTipoLancamento, qtRacao, vlUnitario) VALUES (GEN_ID(SEQ_efabLancamentoRacao, 1), %1, 990001, "
                                             "CURRENT_DATE, 'C', 100, 2)")
                                  .arg(vdAplicacao.GetEmpresa()));
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
            return;
        }
        QAction* lancamentos = nullptr;
        for (QAction* a : menu.findChildren<QAction*>())
            if (a->property("vdFormName").toString() == QLatin1String("fmrfabFabricaRacao")) lancamentos = a;
        if (!lancamentos) return;
        QStringList mensagens;
        DefineRespostaMensagens([&](TvdMsgType, const QString& t) {
            mensagens << t;
            return 6;
        });
        AoMostrar<TfmrfabFabricaRacao>([lancamentos] { lancamentos->trigger(); }, [&](TfmrfabFabricaRacao& f) {
            // The filter and the report both work on the selected item, so the ration purchases
            // are selected before either button is pressed.
            f.ListEsq->SelecionaItem(ItemFabrica::CompraRacao);
            QApplication::processEvents();
            filtrou = AoMostrar<TffabFiltroMovRacao>([&] { f.spFiltro->click(); }, [&](TffabFiltroMovRacao& d) {
                titulo = d.windowTitle();
                // The choice of the last days is clicked before the number is typed, so that 15
                // belongs to the option that is confirmed.
                d.raUltimosDias->click();
                d.Dias->setText(QStringLiteral("15"));
                d.btConfirmar->click();
            });
            f.spVisualizar->click();
            // The report filter is not awaited by AoMostrar, so events are processed several times
            // to let it appear before it is searched for.
            for (int i = 0; i < 10; ++i) QApplication::processEvents();
            TffabFiltroRelRacao* rel = nullptr;
            // All widgets are searched, not just the top-level ones, and only a visible form
            // counts, so a hidden instance is not taken for the one just opened.
            for (QWidget* w : QApplication::allWidgets())
                if (auto* d = qobject_cast<TffabFiltroRelRacao*>(w); d && d->isVisible()) rel = d;
            if (!rel) return;
            // The hook receives the preview in place of showing it to a user. It captures locals
            // of the enclosing lambdas and is used while those are still alive, during the click
            // below.
            rel->MostraPreview = [&](TfvdFormPreview2002& p) {
                listou = true;
                for (int i = 0; i < int(p.Documento().paginas.size()); ++i) textos << p.Documento().Textos(i);
            };
            rel->btVisualizar->click();
            rel->close();
        });
        DefineRespostaMensagens(nullptr);
        indisponivel = mensagens.contains(MensagemFuncaoIndisponivel());
        // Here erro collects the messages as an explanation for failures. It is not expected to be
        // empty, unlike in the tests that use it for exceptions.
        erro = mensagens.join(QStringLiteral(" | "));
        TvdQuery q(c);
        q.SQL() << QStringLiteral("SELECT dias FROM efabFiltroBasico WHERE cdEmpresa = %1").arg(vdAplicacao.GetEmpresa());
        q.Open();
        // Without a saved row dias stays empty and the comparison with 15 fails, so this also
        // proves that the filter was stored and not merely applied.
        if (!q.IsEmpty()) dias = q.Fields(0).AsString().trimmed();
    });
    EXPECT_TRUE(filtrou) << erro.toStdString();
    EXPECT_EQ(titulo, QStringLiteral("Filtro de Movimentação de Ração"));
    EXPECT_EQ(dias, QStringLiteral("15"));
    EXPECT_TRUE(listou) << erro.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Compra de Ração"))) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("RACAO DA PARTIDA")));
    EXPECT_FALSE(indisponivel);
}

// The mill's report screen from the menu on the database the first start made: a stock count
// of the farm listed by "Acerto de estoque", and a blank purchase form with the farm's name.
TEST_F(FabricaRacaoPrograma, RelatoriosDaFabricaImprimemNoBancoDaPrimeiraPartida) {
    bool abriu = false;
    QString erro, granja;
    QStringList mensagens, acerto, formulario, estoque, movimentacao, previsao;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection* c = vdAplicacao.GetADOConnection();
        if (!c) return;
        try {
            c->ExecutaComando(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) "
                                             "VALUES (990002, 'SOJA DA PARTIDA', 1)"));
            c->ExecutaComando(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao) VALUES (990002, %1, 'A')")
                                  .arg(vdAplicacao.GetEmpresa()));
            TvdQuery q(c);
            TContagemEstoque contagem;
            contagem.cdAcertoEstoque = QStringLiteral("7");
            contagem.data = QDate(2025, 1, 10);
            // The 40 in the item is the figure that all three stock reports are later expected to
            // show, printed as 40,000 with three decimals and a comma.
            contagem.itens = {TItemContagem{QStringLiteral("I"), QStringLiteral("990002"), QStringLiteral("SOJA DA PARTIDA"), {}, 0, 40}};
            GravaContagemEstoque(q, QLatin1Char('I'), contagem);
            // Assigning a list replaces the whole statement, so nothing left in the query by the
            // count can remain in front of the SELECT.
            q.SQL() = {QStringLiteral("SELECT nmEmpresa FROM emrEmpresa WHERE cdEmpresa = ") + vdAplicacao.GetEmpresa()};
            q.Open();
            granja = q.Fields(0).AsString().trimmed();
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
            return;
        }
        QAction* relatorios = nullptr;
        for (QAction* a : menu.findChildren<QAction*>())
            if (a->property("vdFormName").toString() == QLatin1String("fmrfabRelFabricaRacao")) relatorios = a;
        if (!relatorios) return;
        DefineRespostaMensagens([&](TvdMsgType, const QString& t) {
            mensagens << t;
            return 6;
        });
        // the screen is not modal: it stands in the work area once the menu item ran
        relatorios->trigger();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        TfmrfabRelFabricaRacao* tela = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<TfmrfabRelFabricaRacao*>(w); f && f->isVisible()) tela = f;
        abriu = tela != nullptr;
        // The lambda is called on the spot, only to name the screen t. It runs when the screen was
        // found; otherwise the lists stay empty and abriu reports the reason.
        if (tela) [&](TfmrfabRelFabricaRacao& t) {
            // One hook serves every report, and destino says which list receives the text. It is
            // moved before each print, so a preview that comes before the first assignment is
            // dropped.
            QStringList* destino = nullptr;
            t.MostraPreview = [&](TfvdFormPreview2002& p) {
                if (!destino) return;
                for (int i = 0; i < int(p.Documento().paginas.size()); ++i) *destino << p.Documento().Textos(i);
            };
            t.SelecionaGrupo(0);
            t.SelecionaItem(4);
            QApplication::processEvents();
            // The range of January covers the count of 10 January. A range without that day would
            // leave the count out of the report.
            t.dtIniAcertoRel->SetData(QDate(2025, 1, 1));
            t.dtFinAcertoRel->SetData(QDate(2025, 1, 31));
            t.frmInsumos1->cbIngrediente()->SetChecked(true);
            destino = &acerto;
            t.btVisualizar->click();
            QApplication::processEvents();
            // the stock at the end of the count's month and the month's movement
            t.SelecionaGrupo(1);
            t.SelecionaItem(5);
            QApplication::processEvents();
            t.dtDataEstoque->SetData(QDate(2025, 1, 31));
            t.frmInsumos1->cbIngrediente()->SetChecked(true);
            destino = &estoque;
            t.btVisualizar->click();
            QApplication::processEvents();
            // Item 44 belongs to the group already chosen, so only the item changes. The dates and
            // the ingredient tick are set again, so the report does not rely on what the previous
            // items left in the controls.
            t.SelecionaItem(44);
            QApplication::processEvents();
            t.dtIniAcertoRel->SetData(QDate(2025, 1, 1));
            t.dtFinAcertoRel->SetData(QDate(2025, 1, 31));
            t.frmInsumos1->cbIngrediente()->SetChecked(true);
            destino = &movimentacao;
            t.btVisualizar->click();
            QApplication::processEvents();
            // the purchase forecast from today, the items without need included
            t.SelecionaItem(18);
            QApplication::processEvents();
            // Index 0 includes the items without need. The soya has stock and no planned use in
            // this test, so without this choice it might not be listed.
            t.rgGenericoIngr3->SetItemIndex(0);
            destino = &previsao;
            t.btVisualizar->click();
            QApplication::processEvents();
            t.SelecionaGrupo(2);
            t.SelecionaItem(71);
            QApplication::processEvents();
            // The blank form needs no dates and no products, so it is printed right after its item
            // is chosen.
            destino = &formulario;
            t.btVisualizar->click();
            QApplication::processEvents();
            t.close();
        }(*tela);
        DefineRespostaMensagens(nullptr);
    });
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_TRUE(abriu);
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << mensagens.join(" | ").toStdString();
    // The texts of a page form a flat list, so the figures of a row are found by their distance
    // from the product name. A result of -1 means that the product was not printed.
    const int soja = int(acerto.indexOf(QStringLiteral("SOJA DA PARTIDA")));
    ASSERT_GE(soja, 0) << acerto.join('|').toStdString() << " / " << mensagens.join(" | ").toStdString();
    // The slice holds the name and the four texts after it, which limits the search to this row
    // and keeps a 40,000 elsewhere on the page from passing.
    EXPECT_TRUE(acerto.mid(soja, 5).contains(QStringLiteral("40,000"))) << acerto.mid(soja, 5).join('|').toStdString();
    // the counted 40 kg are the stock and the month's closing
    const int sojaEstoque = int(estoque.indexOf(QStringLiteral("SOJA DA PARTIDA")));
    ASSERT_GE(sojaEstoque, 0) << estoque.join('|').toStdString() << " / " << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(estoque.mid(sojaEstoque, 5).contains(QStringLiteral("40,000"))) << estoque.join('|').toStdString();
    const int sojaMovimento = int(movimentacao.indexOf(QStringLiteral("SOJA DA PARTIDA")));
    ASSERT_GE(sojaMovimento, 0) << movimentacao.join('|').toStdString() << " / " << mensagens.join(" | ").toStdString();
    // Exact distances are used here, 4 and 10 texts after the name, because the same figure has to
    // appear in two columns. A changed column order moves them, and value() gives an empty string
    // past the end of the list.
    EXPECT_EQ(movimentacao.value(sojaMovimento + 4), QStringLiteral("40,000")) << movimentacao.join('|').toStdString();
    EXPECT_EQ(movimentacao.value(sojaMovimento + 10), QStringLiteral("40,000")) << movimentacao.join('|').toStdString();
    EXPECT_TRUE(previsao.contains(QStringLiteral("SOJA DA PARTIDA"))) << previsao.join('|').toStdString() << " / "
                                                                      << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(previsao.contains(QStringLiteral("Previsão Compra de Ingredientes para a Produção")));
    // the header names the program, as the herd's prints do
    EXPECT_FALSE(estoque.join('|').contains(QStringLiteral("falta definir o nome"))) << estoque.join('|').toStdString();
    EXPECT_TRUE(formulario.contains(QStringLiteral("Compra de Ingrediente"))) << formulario.join('|').toStdString();
    EXPECT_TRUE(formulario.contains(QStringLiteral("Fornecedor")));
    // The name must not be empty, because contains with an empty name would not prove that the
    // form carries the farm.
    EXPECT_FALSE(granja.isEmpty());
    EXPECT_TRUE(formulario.contains(granja)) << granja.toStdString() << " in " << formulario.join('|').toStdString();
}

// A ration made at the mill on the database the first start made: the mill's screen, item
// Fórmula › Ração, alters its formula in the editor, and the new composition is the current one.
TEST_F(FabricaRacaoPrograma, FormulaDaRacaoAlteradaPelaTelaDaFabrica) {
    QString produto, gravada;
    double soma = 0;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        // The statements hang together by their order: each new key comes from a sequence, and the
        // next statement picks it up with MAX. Moving one of them, or inserting another row in
        // between, would link the wrong records. The farm is written as 1 throughout, as in the
        // query at the end.
        for (const char* sql : {
                 "INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES (GEN_ID(SEQ_EFABINGREDIENTE, 1), 'MILHO', 1)",
                 "INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao, qtEstoqueMinimo) SELECT MAX(cdIngrediente), 1, 'A', 0 FROM efabIngrediente",
                 "INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, flTipoLancamento, qtIngrediente) "
                 "SELECT GEN_ID(SEQ_EFABLANCAMENTOINGREDIENTE, 1), 1, MAX(cdIngrediente), '1900-01-01', 'S', 0 FROM efabIngrediente",
                 "INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao, flTipoEntrada) VALUES (GEN_ID(SEQ_EFABRACAO, 1), 'CRECHE INICIAL', 2, 'P')",
                 "INSERT INTO efabComposicaoRacao (cdComposicaoRacao, cdRacao, dtComposicao, qtPesoTotal, flUnidade, cdEmpresa) "
                 "SELECT GEN_ID(SEQ_EFABCOMPOSICAORACAO, 1), MAX(cdRacao), '1900-01-01', 1000, 'K', 1 FROM efabRacao",
                 "INSERT INTO efabFormulaRacao (cdFormulaRacao, cdComposicaoRacao, cdIngrediente, qtFormula) "
                 "SELECT GEN_ID(SEQ_EFABFORMULARACAO, 1), MAX(cdComposicaoRacao), (SELECT MAX(cdIngrediente) FROM efabIngrediente), 1000 "
                 "FROM efabComposicaoRacao",
                 "INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada, cdComposicaoRacaoAtual, flCreche) "
                 "SELECT MAX(cdRacao), 1, 'A', 'P', (SELECT MAX(cdComposicaoRacao) FROM efabComposicaoRacao), 'S' FROM efabRacao"})
            c.Executa(QLatin1String(sql));
        QAction* fabrica = nullptr;
        for (QAction* a : menu.findChildren<QAction*>())
            if (a->property("vdFormName").toString() == QLatin1String("fmrfabFabricaRacao")) fabrica = a;
        ASSERT_NE(fabrica, nullptr);
        // the mill's screen shows modally over the main window
        const bool telaAberta = AoMostrar<TffabFabricaRacao>([&] { fabrica->trigger(); }, [&](TffabFabricaRacao& tela) {
            tela.ListEsq->SelecionaItem(ItemFabrica::FormulaRacao);
            ProgramaTeste::Processa();
            // the question before the change is answered Yes
            const TRespostaMensagem antes = RespostaMensagens();
            DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
                mensagens << texto;
                return 6;
            });
            const bool abriu = AoMostrar<TffabCadFormulaRacaoIAE>([&] { tela.spEditar->click(); }, [&](TffabCadFormulaRacaoIAE& e) {
                produto = e.seProduto->text();
                // The composition written above is dated 1900-01-01. The new date tells the two
                // apart, and it is what the final query looks for.
                e.daDataAlteracao->SetData(QDate(2025, 3, 1));
                // The cell is made current and then put into editing, since the line editor exists
                // only while a cell is being edited.
                e.grFormula->setCurrentCell(0, TGradeFormula::ColQuant);
                e.grFormula->edit(e.grFormula->model()->index(0, TGradeFormula::ColQuant));
                // The open editor is a child of the grid's viewport. Keys are sent to it and not
                // to the model, so the test goes through the same input path as a user.
                for (QLineEdit* l : e.grFormula->viewport()->findChildren<QLineEdit*>())
                    if (l->isVisible()) {
                        // Selecting everything first makes the typed 1000 replace the present
                        // quantity. Otherwise the digits would be added to it. The Tab that
                        // follows leaves the cell and hands the value over.
                        l->selectAll();
                        QTest::keyClicks(l, QStringLiteral("1000"));
                        QTest::keyClick(l, Qt::Key_Tab);
                    }
                e.btConfirmar->click();
            });
            DefineRespostaMensagens(antes);
            EXPECT_TRUE(abriu);
        });
        EXPECT_TRUE(telaAberta);
        // The join starts from cdComposicaoRacaoAtual, so only the composition that the farm now
        // uses is read. If the change had saved a composition without making it current, the date
        // would still be 1900-01-01.
        QSqlQuery q = c.Executa(QStringLiteral("SELECT CR.dtComposicao, SUM(FR.qtFormula) FROM efabTipoRacao TR "
                                               "JOIN efabComposicaoRacao CR ON CR.cdComposicaoRacao = TR.cdComposicaoRacaoAtual "
                                               "JOIN efabFormulaRacao FR ON FR.cdComposicaoRacao = CR.cdComposicaoRacao "
                                               "WHERE TR.cdEmpresa = 1 GROUP BY CR.dtComposicao"));
        if (q.next()) {
            gravada = q.value(0).toDate().toString(Qt::ISODate);
            soma = q.value(1).toDouble();
        }
    });
    EXPECT_EQ(produto, QStringLiteral("CRECHE INICIAL"));
    EXPECT_EQ(gravada, QStringLiteral("2025-03-01"));
    // The formula has one ingredient at 1000, so its sum equals the total weight of 1000 set for
    // the composition. A copy added on top of the old line would give 2000.
    EXPECT_DOUBLE_EQ(soma, 1000);
    EXPECT_TRUE(mensagens.contains(QStringLiteral("Você está alterando a formulação atual.\r\nDeseja Continuar?")))
        << mensagens.join(QStringLiteral(" | ")).toStdString();
}

// On the database the first start made: the mill's ingredient purchase opens from Incluir and
// writes its row, not the not-available message.
TEST_F(FabricaRacaoPrograma, CompraDeIngredienteAbrePeloIncluirDaTela) {
    bool abriu = false, tela = false;
    int antes = -1, depois = -1;
    QString ingrediente;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        QAction* lancamentos = nullptr;
        if (auto* popup = menu.findChild<QMenu*>(QStringLiteral("PopupFabrica")))
            for (QAction* a : popup->actions())
                if (a->property("vdFormName").toString() == QLatin1String("fmrfabFabricaRacao")) lancamentos = a;
        if (!lancamentos) return;
        TvdConnection* c = vdAplicacao.GetADOConnection();
        // Only purchases are counted, by the entry type C. The same function runs before and
        // after, so entries that the first start may have made cancel out.
        const auto conta = [c] {
            TvdQuery q(c);
            q.SQL() << QStringLiteral("SELECT COUNT(*) FROM efabLancamentoIngrediente WHERE flTipoLancamento = 'C'");
            q.Open();
            return int(q.Fields(0).AsInteger());
        };
        antes = conta();
        // an ingredient of the new farm's mill, as its registration writes it
        const QString empresa = QString::number(vdAplicacao.GetEmpresa().toInt());
        c->ExecutaComando(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES "
                                         "(GEN_ID(SEQ_EFABINGREDIENTE, 1), 'MILHO TESTE', (SELECT MIN(cdGrupoIngrediente) FROM efabGrupoIngrediente))"));
        // MAX finds the ingredient inserted just above, so the two statements must stay together.
        // The farm's row makes it active there.
        c->ExecutaComando(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao, qtEstoqueMinimo) "
                                         "SELECT MAX(cdIngrediente), ") + empresa + QStringLiteral(", 'A', 0 FROM efabIngrediente"));
        TvdQuery q(c);
        // The lowest active ingredient of the farm is taken, which need not be the one just
        // inserted. The insert guarantees that there is at least one.
        q.SQL() << QStringLiteral("SELECT MIN(cdIngrediente) FROM efabTipoIngrediente WHERE flSituacao = 'A' AND cdEmpresa = ") +
                       QString::number(vdAplicacao.GetEmpresa().toInt());
        q.Open();
        ingrediente = q.Fields(0).AsString().trimmed();
        q.Close();
        tela = AoMostrar<TfmrfabFabricaRacao>([lancamentos] { lancamentos->trigger(); },
                                              [&](TfmrfabFabricaRacao& f) {
                                                  f.ListEsq->SelecionaItem(ItemFabrica::CompraIngrediente);
                                                  for (int i = 0; i < 5; ++i) QApplication::processEvents();
                                                  abriu = AoMostrar<TffabCadCompraIngredienteIAE>(
                                                      [&] { f.spIncluir->click(); },
                                                      [&](TffabCadCompraIngredienteIAE& w) {
                                                          w.dtLancamento->SetData(QDate::currentDate());
                                                          // A return of 0 means that the code was found. The
                                                          // follow-up function is then called by hand, after
                                                          // checking that one is set, because a lookup by code
                                                          // does not come from the user.
                                                          if (w.seProduto->PesquisaCodigo(ingrediente) == 0 && w.seProduto->vdAfterLookup)
                                                              w.seProduto->vdAfterLookup(w.seProduto);
                                                          w.moQtBruta->SetValor(100);
                                                          // a new farm's mill takes the unit value
                                                          w.moUnitario->SetValor(2.5);
                                                          // The net quantity is recalculated by calling the
                                                          // handler directly, after gross quantity and unit
                                                          // value are in place and before the confirmation
                                                          // reads them.
                                                          w.eventoCalculaQdeLiquida();
                                                          w.btConfirmar->click();
                                                          // Closing ends the dialog even if the confirmation
                                                          // was refused. Without it the mill screen would stay
                                                          // blocked behind the purchase.
                                                          w.close();
                                                      });
                                                  f.close();
                                              });
        depois = conta();
    });
    ASSERT_FALSE(ingrediente.isEmpty()) << "the new farm's ingredients";
    EXPECT_TRUE(tela);
    EXPECT_TRUE(abriu);
    // Comparing with the count taken before shows that exactly one purchase was added, whatever
    // the database held.
    EXPECT_EQ(depois, antes + 1) << mensagens.join(QStringLiteral(" | ")).toStdString();
}

// On the database the first start made, a farm that books its feed by purchase: Compra › Ração
// "+" opens the purchase with its consumption panel and the confirm writes the purchase and the
// consumption generated from it.
TEST_F(FabricaRacaoPrograma, CompraDeRacaoConsomePelaCompraNoBancoDaPrimeiraPartida) {
    bool abriu = false, painel = false;
    QString erro, compra;
    int consumos = -1;
    double consumido = 0;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        QAction* lancamentos = nullptr;
        if (auto* popup = menu.findChild<QMenu*>(QStringLiteral("PopupFabrica")))
            for (QAction* a : popup->actions())
                if (a->property("vdFormName").toString() == QLatin1String("fmrfabFabricaRacao")) lancamentos = a;
        TvdConnection* c = vdAplicacao.GetADOConnection();
        if (!lancamentos || !c) return;
        const QString empresa = QString::number(vdAplicacao.GetEmpresa().toInt());
        QString racao;
        try {
            // Two switches are needed: one makes the farm book its feed by purchase, the other
            // gives it the nursery phase that the ration is meant for.
            c->ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET flConsumoRacaoPelaCompra = 'S', flCreche = 'S' WHERE cdEmpresa = ") + empresa);
            c->ExecutaComando(QStringLiteral("INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao, flTipoEntrada) VALUES "
                                             "(GEN_ID(SEQ_EFABRACAO, 1), 'RACAO DA PARTIDA', 2, 'C')"));
            // Of the phase flags only flCreche is set, so the ration belongs to a single phase,
            // the one the consumption is later looked for in.
            c->ExecutaComando(QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada, flCreche) "
                                             "SELECT MAX(cdRacao), ") + empresa + QStringLiteral(", 'A', 'C', 'S' FROM efabRacao"));
            TvdQuery q(c);
            q.SQL() << QStringLiteral("SELECT MAX(cdRacao) FROM efabRacao");
            q.Open();
            racao = q.Fields(0).AsString().trimmed();
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
            return;
        }
        AoMostrar<TfmrfabFabricaRacao>([lancamentos] { lancamentos->trigger(); },
                                       [&](TfmrfabFabricaRacao& f) {
                                           f.ListEsq->SelecionaItem(ItemFabrica::CompraRacao);
                                           for (int i = 0; i < 5; ++i) QApplication::processEvents();
                                           abriu = AoMostrar<TffabCadCompraRacaoConsumoAuto>(
                                               [&] { f.spIncluir->click(); },
                                               [&](TffabCadCompraRacaoConsumoAuto& w) {
                                                   // Both are asked because the form could decide to
                                                   // show the consumption and still leave its title
                                                   // panel hidden.
                                                   painel = w.MostraConsumo() && w.pnTitulo->isVisibleTo(&w);
                                                   w.dtLancamento->SetData(QDate::currentDate());
                                                   w.seProduto->PesquisaCodigo(racao);
                                                   // the ration's one phase comes filled in
                                                   if (w.seFase->text().trimmed().isEmpty()) w.seFase->PesquisaCodigo(QStringLiteral("4"));
                                                   // The quantity of 40 is what the generated
                                                   // consumption has to repeat with the opposite sign.
                                                   // The total is recalculated by hand once quantity
                                                   // and unit value are both set.
                                                   w.qtProduto->SetValor(40);
                                                   w.moUnitario->SetValor(2.5);
                                                   w.eventoCalculaVlTotal();
                                                   w.btConfirmar->click();
                                                   w.close();
                                               });
                                           f.close();
                                       });
        TvdQuery q(c);
        q.SQL() << QStringLiteral("SELECT MAX(cdLancamentoRacao) FROM efabLancamentoRacao WHERE flTipoLancamento = 'C' AND cdRacao = ") + racao;
        q.Open();
        // MAX over no rows gives one row holding NULL, so the query is not empty when nothing was
        // bought. The NULL is turned into an empty string, which ends the session early and is
        // reported after it.
        compra = q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
        q.Close();
        if (compra.isEmpty()) return;
        q.SQL().clear();
        // The consumption is recognised by its origin, which is the key of the purchase, and must
        // also be marked as automatic and lie in phase 4. An entry without that link would not be
        // counted.
        q.SQL() << QStringLiteral("SELECT COUNT(*), SUM(qtRacao) FROM efabLancamentoRacao WHERE flTipoLancamento = 'U' AND "
                                  "flGeradoAutomatico = 'S' AND cdFase = 4 AND cdOrigemLancamento = ") + compra;
        q.Open();
        consumos = int(q.Fields(0).AsInteger());
        consumido = q.Fields(1).AsFloat();
    });
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_TRUE(abriu) << mensagens.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(painel);
    ASSERT_FALSE(compra.isEmpty()) << mensagens.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(consumos, 1);
    // Consumption leaves the stock, so the purchase of 40 comes back as -40, and the count of 1
    // shows that it was not split.
    EXPECT_DOUBLE_EQ(consumido, -40);
}

// On the database the first start made: the mill screen's Incluir on Rações opens the herd
// ration form, and a bought ration lands on the farm with the phase ticked.
TEST_F(FabricaRacaoPrograma, RacaoNovaPeloIncluirDaTela) {
    bool tela = false, abriu = false, fasesVisiveis = false;
    QString linhas, classe;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        QAction* lancamentos = nullptr;
        if (auto* popup = menu.findChild<QMenu*>(QStringLiteral("PopupFabrica")))
            for (QAction* a : popup->actions())
                if (a->property("vdFormName").toString() == QLatin1String("fmrfabFabricaRacao")) lancamentos = a;
        if (!lancamentos) return;
        tela = AoMostrar<TfmrfabFabricaRacao>([lancamentos] { lancamentos->trigger(); },
                                              [&](TfmrfabFabricaRacao& f) {
                                                  // Cadastros -> Ração
                                                  f.SelecionaBotao(f.btOperacao);
                                                  for (int i = 0; i < 5; ++i) QApplication::processEvents();
                                                  f.ListEsq->SelecionaItem(ItemFabrica::Racao);
                                                  for (int i = 0; i < 5; ++i) QApplication::processEvents();
                                                  // The handler waits for the base class of the entry
                                                  // forms, so it catches whichever form the button
                                                  // opens. The class name is kept, and a wrong form is
                                                  // reported by name.
                                                  abriu = AoMostrar<TfvdFormConfirmarCancelarCad2002>([&] { f.spIncluir->click(); },
                                                                                        [&](TfvdFormConfirmarCancelarCad2002& janela) {
                                                                                            classe = QString::fromLatin1(janela.metaObject()->className());
                                                                                            auto* racao = qobject_cast<TfmrfabCadRacaoIAE*>(&janela);
                                                                                            // With another form the handler stops before
                                                                                            // touching fields that form does not have, and the
                                                                                            // comparison of classe fails afterwards.
                                                                                            if (!racao) return;
                                                                                            TfmrfabCadRacaoIAE& w = *racao;
                                                                                            fasesVisiveis = w.gbFases->isVisible();
                                                                                            w.ednmRacao->setText(QStringLiteral("TERMINACAO 1"));
                                                                                            TvdQuery g(vdAplicacao.GetADOConnection());
                                                                                            g.SQL() << QStringLiteral("SELECT MIN(cdGrupoRacao) FROM efabGrupoRacao");
                                                                                            g.Open();
                                                                                            // The category is the lowest one in the database,
                                                                                            // looked up on the spot, so no fixed code is
                                                                                            // assumed.
                                                                                            w.seCategoriaRacao->PesquisaCodigo(g.Fields(0).AsString());
                                                                                            w.rgTipoRacao->SetItemIndex(0);
                                                                                            // The handler is called after the index is set, in
                                                                                            // place of the user's click. Index 0 is the choice
                                                                                            // that is expected to be stored as C.
                                                                                            w.rgTipoRacaoClick();
                                                                                            w.btTerminacao->click();
                                                                                            w.btConfirmar->click();
                                                                                            w.close();
                                                                                        });
                                                  f.close();
                                              });
        TvdQuery q(vdAplicacao.GetADOConnection());
        q.SQL() << QStringLiteral("SELECT TR.cdEmpresa, TR.flTipoEntrada, TR.flSituacao, TR.flTerminacao FROM efabRacao R "
                                  "JOIN efabTipoRacao TR ON TR.cdRacao = R.cdRacao WHERE R.nmRacao = 'TERMINACAO 1' ORDER BY 1");
        q.Open();
        QStringList l;
        // Each row becomes farm, entry type, situation and finishing flag written together. 1CAS
        // therefore means farm 1, bought, active and with the finishing phase ticked.
        for (q.First(); !q.Eof(); q.Next())
            l << q.Fields(0).AsString().trimmed() + q.Fields(1).AsString().trimmed() + q.Fields(2).AsString().trimmed() +
                     q.Fields(3).AsString().trimmed();
        linhas = l.join(QLatin1Char(','));
    });
    EXPECT_TRUE(tela);
    EXPECT_TRUE(abriu) << mensagens.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(classe, QStringLiteral("TfmrfabCadRacaoIAE"));
    EXPECT_TRUE(fasesVisiveis);
    // Rows would be parted by commas, so the exact match also shows that the ration was registered
    // for this one farm.
    EXPECT_EQ(linhas, QStringLiteral("1CAS")) << mensagens.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
}

// On the database the first start made: Compra › Ração "Coletiva" opens the purchase note, its
// expense button the mill's note line with the accounts of the mill's group, and Confirmar commits
// the line; Venda › Ração opens the sale note.
TEST_F(FabricaRacaoPrograma, NotaColetivaAbrePelaTelaDaFabricaNoBancoDaPrimeiraPartida) {
    bool abriu = false, linhaAbriu = false, venda = false;
    QString titulo, erro, nota, conta;
    int linhas = -1;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        QAction* lancamentos = nullptr;
        if (auto* popup = menu.findChild<QMenu*>(QStringLiteral("PopupFabrica")))
            for (QAction* a : popup->actions())
                if (a->property("vdFormName").toString() == QLatin1String("fmrfabFabricaRacao")) lancamentos = a;
        TvdConnection* c = vdAplicacao.GetADOConnection();
        if (!lancamentos || !c) return;
        const QString empresa = QString::number(vdAplicacao.GetEmpresa().toInt());
        // Returns the first column of the first row as text, or an empty string for NULL, and
        // serves for the two keys as well as for the final count.
        const auto primeiro = [c](const QString& sql) {
            TvdQuery q(c);
            q.SQL() << sql;
            q.Open();
            return q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
        };
        try {
            // COALESCE makes the first key 1 when there are no notes yet. The number NF-PARTIDA is
            // there to find the note again, since its key is not known beforehand.
            c->ExecutaComando(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, flTipoNota) "
                                             "SELECT COALESCE(MAX(cdNota), 0) + 1, ") + empresa +
                              QStringLiteral(", 'NF-PARTIDA', CURRENT_DATE, 25, 'S' FROM evdNota"));
            // The new account takes the next free key and belongs to group 31, the mill's group,
            // so that the look-up of the expense line can find it.
            c->ExecutaComando(QStringLiteral("INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) "
                                             "SELECT MAX(cdConta) + 1, MAX(cdConta) + 1, 'FRETE DA PARTIDA', 31, 'S' FROM evdConta"));
            nota = primeiro(QStringLiteral("SELECT cdNota FROM evdNota WHERE nuNota = 'NF-PARTIDA'"));
            conta = primeiro(QStringLiteral("SELECT cdConta FROM evdConta WHERE nmConta = 'FRETE DA PARTIDA'"));
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
            return;
        }
        AoMostrar<TfmrfabFabricaRacao>([lancamentos] { lancamentos->trigger(); },
                                       [&](TfmrfabFabricaRacao& f) {
                                           f.ListEsq->SelecionaItem(ItemFabrica::CompraRacao);
                                           for (int i = 0; i < 5; ++i) QApplication::processEvents();
                                           abriu = AoMostrar<TfmrfabCadESColetivaIAE>(
                                               [&] { f.spESColetiva->click(); },
                                               [&](TfmrfabCadESColetivaIAE& w) {
                                                   titulo = w.windowTitle();
                                                   // The note is chosen before the expense button is
                                                   // pressed, because the line has to belong to it: the
                                                   // final count asks for this note together with this
                                                   // account.
                                                   w.seNota->PesquisaCodigo(nota);
                                                   linhaAbriu = AoMostrar<TffabCadContaNotaIAE>(
                                                       [&] { w.spDespesas->click(); },
                                                       [&](TffabCadContaNotaIAE& l) {
                                                           l.seNomeConta->PesquisaCodigo(conta);
                                                           // The line is worth 25, the same as the total of the
                                                           // note written above.
                                                           l.moValor->SetValor(25);
                                                           l.btConfirmar->click();
                                                           l.close();
                                                       });
                                                   // The line is confirmed in its own dialog, and the
                                                   // purchase is confirmed after that dialog has
                                                   // closed. The line is looked for only after both.
                                                   w.btConfirmar->click();
                                                   w.close();
                                               });
                                           f.ListEsq->SelecionaItem(ItemFabrica::VendaRacao);
                                           for (int i = 0; i < 5; ++i) QApplication::processEvents();
                                           venda = AoMostrar<TfmrfabCadESColetivaIAE>(
                                               [&] { f.spESColetiva->click(); },
                                               [&](TfmrfabCadESColetivaIAE& w) { venda = w.windowTitle() == QLatin1String("Venda coletiva"); });
                                           f.close();
                                       });
        linhas = primeiro(QStringLiteral("SELECT COUNT(*) FROM evdContaNota WHERE cdNota = ") + nota + QStringLiteral(" AND cdConta = ") +
                          conta)
                     .toInt();
    });
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_TRUE(abriu) << mensagens.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(titulo, QStringLiteral("Compra coletiva"));
    EXPECT_TRUE(linhaAbriu);
    EXPECT_EQ(linhas, 1) << mensagens.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(venda);
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << mensagens.join(QStringLiteral(" | ")).toStdString();
}

// On the database the first start made, the mill's shared look-ups run their statements as the
// look-up extends them: the farm is found by its code, an unknown code is refused, and every
// set-up's list opens without a database error.
TEST_F(FabricaRacaoPrograma, PesquisasDaFabricaNoBancoDaPrimeiraPartida) {
    QString granja;
    QStringList recusados;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu&) {
        TvdSearch g;
        ConfiguraPesquisaGranja(&g);
        // A return of 0 means that the farm was found, and only then is the text of the control
        // taken. Otherwise granja stays empty and the check below fails.
        if (g.PesquisaCodigo(QString::number(vdAplicacao.GetEmpresa().toInt())) == 0) granja = g.text();
        // Each entry pairs a name for the failure text with a function that prepares the look-up.
        // The functions give the set-ups a common shape, although several of them need further
        // arguments.
        const QList<std::pair<const char*, std::function<void(TvdSearch*)>>> casos{
            {"CompradorFornecedor", [](TvdSearch* p) { ConfiguraPesquisaCompradorFornecedor(p, true, QStringLiteral("C")); }},
            {"Ingrediente", [](TvdSearch* p) { ConfiguraPesquisaIngrediente(p, {}); }},
            {"GrupoIngrediente", [](TvdSearch* p) { ConfiguraPesquisaGrupoIngrediente(p); }},
            {"GrupoRacao", [](TvdSearch* p) { ConfiguraPesquisaGrupoRacao(p); }},
            {"ItemQualidade", [](TvdSearch* p) { ConfiguraPesquisaItemQualidade(p); }},
            {"Nucleo", [](TvdSearch* p) { ConfiguraPesquisaNucleo(p, false); }},
            {"Racao", [](TvdSearch* p) { ConfiguraPesquisaRacao(p, false, QStringLiteral("P")); }},
            {"NotaFabrica", [](TvdSearch* p) { ConfiguraPesquisaNotaFabrica(p, QStringLiteral("E")); }},
            {"Funcionario", [](TvdSearch* p) { ConfiguraPesquisaFuncionario(p, true); }},
            {"LoteProducao", [](TvdSearch* p) { ConfiguraPesquisaLoteProducao(p); }},
        };
        for (const auto& [nome, configura] : casos) {
            // A new control is used for each case, so nothing set up for the previous look-up can
            // influence the next.
            TvdSearch p;
            configura(&p);
            try {
                // -1 is the refusal of an unknown code. The name is noted only for that answer, so
                // a look-up that accepts 987654 is absent from the list.
                if (p.PesquisaCodigo(QStringLiteral("987654")) == -1) recusados << QLatin1String(nome);
            } catch (const EvdErro& e) {
                // The failure is recorded without leaving the loop, so one broken statement does
                // not hide the outcome of the others.
                ADD_FAILURE() << nome << ": " << e.Mensagem().toStdString();
            }
        }
    });
    EXPECT_FALSE(granja.isEmpty());
    // The 10 is the number of entries in casos, so a new look-up there needs this figure raised.
    // The names printed on failure are the ones that did refuse.
    EXPECT_EQ(recusados.size(), 10) << recusados.join(QLatin1Char(',')).toStdString();
}

}  // namespace
