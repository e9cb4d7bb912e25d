// The filter pages of the report centre on the herd fixture, used as a user uses them: the
// captions in the farm's words, the sow-list and performance pages following their options,
// the checks on leaving the edits and the task list's animals.
#include "reports/centre/FiltrosRelManejo.h"
#include "reports/centre/TfmrRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/text/Mensagem.h"
#include "core/util/Datas.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "programs/mirel/FormulariosMirel.h"
#include "support/ImpressaoQt.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QValidator>
#include <gtest/gtest.h>

#include "JanelaRelManejoTeste.h"

namespace {

// Drives the report-centre window through its phase buttons, item numbers and radio groups, then
// checks what the filter pages show, clear, warn about or query. Farm settings go into the shared
// ContextoGranja before the window opens. Tests that read a page click a phase button, select an
// item and process pending events first, because visibility and layout are read from the live
// widgets. Warnings collect in mensagens, which is compared as a whole list, so a test with
// several steps empties it between them.
void processa() { ProcessaJanelaRelManejo(); }

class FiltrosJanelaRelManejo : public TJanelaRelManejoTeste {
protected:
    void SetUp() override {
        // The base goes first so that the two settings below stand over whatever it leaves in the
        // shared farm context.
        TJanelaRelManejoTeste::SetUp();
        TGlobaisGranja& g = ContextoGranja;
        g.flHospital = QStringLiteral("U");
        // With "M" the sow list shows its room panel for all seven list types;
        // SemLocalizacaoDeMatrizesNuncaMostraASala changes this to "L" and expects it hidden for
        // all of them.
        g.flLocalizacao = QStringLiteral("M");
    }
    // This name hides the base's abre, so the call has to be qualified; without the prefix the
    // two-argument form would not be found.
    TfmrRelManejo& abre() { return TJanelaRelManejoTeste::abre(1100, 760); }
    // Clicks the real button instead of setting the index, so the page's handlers run as they do
    // for a user. The index is the zero-based position in the group, and it must exist because
    // at() does not tolerate a bad one.
    static void clica(TvdRadioGroup* r, int i) {
        r->Botoes().at(i)->click();
        processa();
    }
    // A shot of the window for a look by eye, in the temporary folder.
    void fotografa(const QString& nome) {
        const QString pasta = QDir::tempPath() + QStringLiteral("/mirel_capturas");
        // Saving a pixmap does not create folders, so the path is made first. Neither result is
        // checked: a failed capture never fails a test.
        QDir().mkpath(pasta);
        janela->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
    }
};

TEST_F(FiltrosJanelaRelManejo, LegendasComOsTermosDaGranja) {
    TGlobaisGranja& g = ContextoGranja;
    g.flNome1 = QStringLiteral("L");
    g.flNome2 = QStringLiteral("C");
    g.flNome3 = QStringLiteral("M");
    g.flNome4 = QStringLiteral("E");
    // With both set to "N", the performance-index caption checked at the end names only creche and
    // terminação.
    g.flPreCreche = g.flRecria = QStringLiteral("N");
    TfmrRelManejo& f = abre();
    f.btPrimeiro->click();
    f.SelecionaItem(7);
    processa();
    EXPECT_EQ(f.vdPageControl1->currentWidget()->objectName(), QStringLiteral("tabAnestro"));
    EXPECT_TRUE(f.lbAnestro->isVisible());
    EXPECT_EQ(f.lbAnestro->text(), QStringLiteral("Considerar em anestro as leitoas a partir de"));
    // The extra parentheses around the braced list keep its commas from being read as separators
    // between macro arguments.
    EXPECT_EQ(f.rgMachos->Items(), (QStringList{"Todos os machos ativos no plantel", "Todos os machos descartados no plantel",
                                                "Apenas os machos pré-descartados"}));
    // The ampersand marks the Alt shortcut letter, so these comparisons fix the position of the
    // shortcut as well as the wording.
    EXPECT_EQ(f.cbHospital->Caption(), QStringLiteral("Considerar &enfermaria no desempenho"));
    EXPECT_EQ(f.cbHospital2->Caption(), QStringLiteral("Considerar &enfermaria no desempenho"));
    EXPECT_EQ(f.ckMostrarHospital->Caption(), QStringLiteral("Mostrar também o lote de &enfermaria"));
    EXPECT_EQ(f.rgCustoOpcao->Items(), (QStringList{"de todos os animais (inclusive matrizes e machos)",
                                                    "apenas dos leitões/cevados (sem contar matrizes e Macho)"}));
    EXPECT_EQ(f.rgOpcaoMirelGeral->Caption(), QStringLiteral("  Calcular índices de &desempenho (creche, terminação)  "));
}

TEST_F(FiltrosJanelaRelManejo, CustoNaUPLSemOTermoDoTerminado) {
    ContextoGranja.flSPS = QStringLiteral("U");
    ContextoGranja.flNome3 = QStringLiteral("M");
    TfmrRelManejo& f = abre();
    // Under "U" the second option says "leitões" where the previous test expects
    // "leitões/cevados". value(1) gives an empty string if the list is too short, so a missing
    // option fails the comparison instead of stopping the run.
    EXPECT_EQ(f.rgCustoOpcao->Items().value(1), QStringLiteral("apenas dos leitões (sem contar matrizes e Macho)"));
}

TEST_F(FiltrosJanelaRelManejo, ListaDeMatrizesSegueOTipo) {
    TfmrRelManejo& f = abre();
    f.btPrimeiro->click();
    f.SelecionaItem(2);
    processa();
    // Everything below reads visibility, which is false for any widget on a page that is not
    // current, so a wrong page must end the test here.
    ASSERT_EQ(f.vdPageControl1->currentWidget()->objectName(), QStringLiteral("TabSheet1"));
    // The first sort option carries the farm's own name for the animal identifier, so it is read
    // from the context; type 6 is the exception and expects the fixed text "Brinco".
    const QString id1 = ContextoGranja.ID1.nome;
    // One row per list type: the button to click, which controls must then be visible, the sort
    // options and the one preselected. Type 3, for example, hides ckMarras, shows the summary,
    // days and attempts controls, and preselects option 1, "Dias de gestação". Types 0 to 2
    // preselect option 0, the others option 1.
    struct Caso {
        int tipo;
        bool marras, resumo, dias, tentativas, opcoes;
        QStringList ordem;
        int padrao;
    } casos[] = {
        {0, true, true, false, false, true, {id1, "Data de entrada", "Estado reprodutivo"}, 0},
        {1, true, true, false, false, true, {id1, "Data de entrada"}, 0},
        {2, true, false, false, false, true, {id1, "Data de entrada"}, 0},
        {3, false, true, true, true, true, {id1, "Dias de gestação"}, 1},
        {4, false, true, true, false, true, {id1, "Dias em lactação"}, 1},
        {5, false, true, true, false, true, {id1, "Dias vazia"}, 1},
        {6, false, false, false, false, false, {"Brinco", "Data pré-descarte"}, 1},
    };
    // The same window serves all the rows, so each type is also checked for undoing what the one
    // before it showed or hid.
    for (const Caso& c : casos) {
        clica(f.rgMatrizes, c.tipo);
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(f.ckMarras->isVisible(), c.marras);
        EXPECT_EQ(f.ckResumoMatrizes->isVisible(), c.resumo);
        EXPECT_EQ(f.pnDiasMatrizes->isVisible(), c.dias);
        EXPECT_EQ(f.ckTentativasCobertura->isVisible(), c.tentativas);
        EXPECT_EQ(f.pnOpcoesMatrizes->isVisible(), c.opcoes);
        EXPECT_EQ(f.rgOrdemMatrizes->Items(), c.ordem);
        EXPECT_EQ(f.rgOrdemMatrizes->ItemIndex(), c.padrao);
        EXPECT_TRUE(f.pnSalaMatrizes->isVisible());
    }
    // The loop ended on type 6, which hides the days panel, so a type that uses it is chosen again
    // before its labels are read.
    clica(f.rgMatrizes, 4);
    EXPECT_EQ(f.lbDiasMatrizes->text(), QStringLiteral("&Dias em lactação"));
    EXPECT_EQ(f.lbDiasRotulo->text(), QStringLiteral("leitões"));
    clica(f.rgMatrizes, 3);
    fotografa(QStringLiteral("lista_matrizes_tipo3"));
    // Type 6 and back to 0: three order items in three columns, the first selected.
    clica(f.rgMatrizes, 6);
    // Type 6 has two sort options with index 1 selected, while type 0 has three with index 0, so a
    // selection or column count carried over from type 6 would show up here.
    clica(f.rgMatrizes, 0);
    EXPECT_EQ(f.rgOrdemMatrizes->Items().size(), 3);
    EXPECT_EQ(f.rgOrdemMatrizes->Columns(), 3);
    EXPECT_EQ(f.rgOrdemMatrizes->ItemIndex(), 0);
}

TEST_F(FiltrosJanelaRelManejo, SemLocalizacaoDeMatrizesNuncaMostraASala) {
    // Replaces the "M" from SetUp, and does so before the window is opened.
    ContextoGranja.flLocalizacao = QStringLiteral("L");
    TfmrRelManejo& f = abre();
    f.btPrimeiro->click();
    f.SelecionaItem(2);
    processa();
    for (int tipo = 0; tipo <= 6; ++tipo) {
        clica(f.rgMatrizes, tipo);
        EXPECT_FALSE(f.pnSalaMatrizes->isVisible()) << tipo;
    }
}

TEST_F(FiltrosJanelaRelManejo, DesempenhoSegueTipoEGrupo) {
    TfmrRelManejo& f = abre();
    f.btReproducao->click();
    f.SelecionaItem(13);
    processa();
    ASSERT_EQ(f.vdPageControl1->currentWidget()->objectName(), QStringLiteral("tabDesempenho"));
    EXPECT_TRUE(f.seGrupoCoberturaDesempenho->isVisible());
    EXPECT_TRUE(f.cbLegendaDesempRep->isVisible());
    EXPECT_FALSE(f.gbLinhasExtras->isVisible());
    // The page starts on the general type, where the grouping choice is disabled.
    EXPECT_FALSE(f.rgGrupoDesempenho->isEnabled());
    // This has to come before the grouping click: it enables that radio group, and clicking a
    // disabled Qt button does nothing.
    clica(f.rgTipoRelatorioDesempRep, 1);
    clica(f.rgGrupoDesempenho, 0);
    EXPECT_TRUE(f.gbComparaRacas->isVisible());
    EXPECT_FALSE(f.pnRacaDesempenho->isVisible());
    EXPECT_TRUE(f.pnCicloDesempenho->isVisible());
    EXPECT_FALSE(f.seGrupoCoberturaDesempenho->isVisible());
    EXPECT_FALSE(f.cbLegendaDesempRep->isVisible());
    EXPECT_TRUE(f.gbLinhasExtras->isVisible());
    EXPECT_TRUE(f.rgGrupoDesempenho->isEnabled());
    fotografa(QStringLiteral("desempenho_por_grupo_raca"));
    // Filled while the panel is still visible, so that the switch to grouping 1 has a value to
    // clear. Otherwise a filter the user can no longer see could stay in the edit.
    f.nuCiclo->setText(QStringLiteral("3"));
    clica(f.rgGrupoDesempenho, 1);
    EXPECT_FALSE(f.pnCicloDesempenho->isVisible());
    EXPECT_TRUE(f.nuCiclo->text().isEmpty()) << "a hidden cycle filter is cleared";
    EXPECT_TRUE(f.lbFaixas->isVisible());
    EXPECT_TRUE(f.pnRacaDesempenho->isVisible());
    // Type 2 swaps the choices: the period group becomes enabled, the grouping is disabled again
    // and the ranges label goes away.
    clica(f.rgTipoRelatorioDesempRep, 2);
    EXPECT_TRUE(f.rgPeriodoDesempenho->isEnabled());
    EXPECT_FALSE(f.rgGrupoDesempenho->isEnabled());
    EXPECT_FALSE(f.lbFaixas->isVisible());
}

TEST_F(FiltrosJanelaRelManejo, CicloDaListaDeMatrizesForaDaFaixa) {
    TfmrRelManejo& f = abre();
    f.ednuCiclos->setText(QStringLiteral("25"));
    // The check is called directly, without moving the focus. Cycles run from 1 to 20: 25 is over
    // the top, so the edit is emptied and the message quotes both 25 and 20, while 0 falls under
    // the minimum of 1.
    f.ValidarNumeroDeCiclosMatriz(f.ednuCiclos);
    EXPECT_TRUE(f.ednuCiclos->text().isEmpty());
    EXPECT_EQ(mensagens, QStringList{"Ciclo: você registrou um valor de 25. O valor máximo permitido é de 20."});
    mensagens.clear();
    f.ednuCiclos->setText(QStringLiteral("0"));
    f.ValidarNumeroDeCiclosMatriz(f.ednuCiclos);
    EXPECT_EQ(mensagens, QStringList{"Ciclo: você registrou um valor de 0. O valor mínimo permitido é de 1."});
    mensagens.clear();
    // Counting in days ("Apenas as gestantes"), no cycle edit is checked.
    clica(f.rgProdutividadeMatrizes, 1);
    // The same 25 that was refused above now stays in all three edits. The messages are not
    // cleared inside the loop, so the check after it covers the three calls together.
    for (TvdEdit* e : {f.ednuCiclos, f.nuCiclo, f.moDiasProdutividadeI}) {
        e->setText(QStringLiteral("25"));
        f.ValidarNumeroDeCiclosMatriz(e);
        EXPECT_EQ(e->text(), QStringLiteral("25")) << e->objectName().toStdString();
    }
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(f.lbIntervaloProdutividade->text(), QStringLiteral("Dias gestante"));
}

TEST_F(FiltrosJanelaRelManejo, IdadesDosMachos) {
    TfmrRelManejo& f = abre();
    // Zero counts as not filled in. 10/5 is reversed, so it warns and empties the initial edit;
    // 10/0 asks for the final age and 0/5 for the initial one, both leaving the initial text
    // alone; 0/0 means no age filter and says nothing.
    struct Caso {
        const char *i, *fim;
        QStringList msgs;
        const char* inicialDepois;
    } casos[] = {
        {"10", "5", {"\"Idade\" inicial não pode ser maior que \"Idade\" final."}, ""},
        {"10", "0", {"Informe \"Idade\" final."}, "10"},
        {"0", "5", {"Informe \"Idade\" inicial."}, "0"},
        {"0", "0", {}, "0"},
    };
    for (const Caso& c : casos) {
        mensagens.clear();
        f.edIdadeMachoI->setText(QLatin1String(c.i));
        f.edIdadeMachoF->setText(QLatin1String(c.fim));
        // The last argument is the name quoted in the messages, which is why the expected texts
        // say "Idade".
        f.ValidaIntervalo(f.edIdadeMachoI, f.edIdadeMachoF, QStringLiteral("Idade"));
        EXPECT_EQ(mensagens, c.msgs) << c.i << "/" << c.fim;
        EXPECT_EQ(f.edIdadeMachoI->text(), QLatin1String(c.inicialDepois)) << c.i << "/" << c.fim;
    }
}

TEST_F(FiltrosJanelaRelManejo, AnimaisDaListaDeTarefas) {
    // A task for empty sows (phase 0) and one for nursery piglets (phase 4).
    r.Executa(QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdTarefaPlanilhaTrabalho, cdFase, Inicio) "
                             "VALUES (1, 1, 2, 0, 10)"));
    // The tasks are inserted before the window opens. This one differs from the first in its
    // phase, 4 instead of 0, so the record counts below tell which phases were let through.
    r.Executa(QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdTarefaPlanilhaTrabalho, cdFase, Inicio) "
                             "VALUES (2, 1, 4, 4, 3)"));
    TfmrRelManejo& f = abre();
    f.btGeral->click();
    f.SelecionaItem(71);
    processa();
    ASSERT_EQ(f.vdPageControl1->currentWidget()->objectName(), QStringLiteral("tabPlanilhaTrabalho"));
    const QList<TvdCheckBox*> animais{f.ckPlanilhaMarrasVazias, f.ckPlanilhaGestantes, f.ckPlanilhaLactantes, f.ckPlanilhaLeitoes};
    for (TvdCheckBox* c : animais) c->SetChecked(false);
    // With no box ticked the phase list becomes 99, which matches neither inserted task, as their
    // phases are 0 and 4.
    EXPECT_EQ(f.SituacoesPlanilhaAtual, QStringLiteral("99"));
    // The query has to be open for the emptiness check to mean that it ran and found nothing.
    ASSERT_TRUE(f.qyPlanilha->Active());
    EXPECT_TRUE(f.qyPlanilha->IsEmpty()) << "no animal ticked lists no task";
    f.ckPlanilhaMarrasVazias->SetChecked(true);
    EXPECT_EQ(f.SituacoesPlanilhaAtual, QStringLiteral("0"));
    EXPECT_EQ(f.qyPlanilha->RecordCount(), 1);
    for (TvdCheckBox* c : animais) c->SetChecked(true);
    // The four boxes together cover phases 0 to 6, the piglet box alone standing for several of
    // them. Both tasks come back, so the count goes from 1 to 2.
    EXPECT_EQ(f.SituacoesPlanilhaAtual, QStringLiteral("0,1,2,3,4,5,6"));
    EXPECT_EQ(f.qyPlanilha->RecordCount(), 2);
    // With tasks in the grid the change-task button goes on to the edit form (closed here at once).
    RegistraFormulariosMirel();
    mensagens.clear();
    // The forms must be registered before this click, which opens one. The helper returns the
    // class name of the form that appeared, and TarefasAbertas then counts the one opening.
    EXPECT_EQ(FechaFormularioAberto([&] { f.btTarefa->click(); }), QStringLiteral("TfmrCadPlanilhaTrabalhoIAE"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(f.TarefasAbertas, 1);
}

TEST_F(FiltrosJanelaRelManejo, SemTarefaOLinkAvisaENaoAbre) {
    TfmrRelManejo& f = abre();
    f.btGeral->click();
    f.SelecionaItem(71);
    processa();
    for (TvdCheckBox* c : {f.ckPlanilhaMarrasVazias, f.ckPlanilhaGestantes, f.ckPlanilhaLactantes, f.ckPlanilhaLeitoes})
        c->SetChecked(false);
    // This test inserts no tasks and unticks every animal, so the list must be empty before the
    // link is tried.
    ASSERT_TRUE(f.qyPlanilha->IsEmpty());
    // Emitting the label's signal stands for the user's click on its link. With nothing to change,
    // the handler warns and the counter of opened tasks stays at 0.
    emit f.lbAlterarTarefa->linkActivated(QStringLiteral("#"));
    processa();
    EXPECT_EQ(mensagens, QStringList{"Não existem informações para alterar"});
    EXPECT_EQ(f.TarefasAbertas, 0);
}

TEST_F(FiltrosJanelaRelManejo, ListaDeMachosPeloTipo) {
    TfmrRelManejo& f = abre();
    f.btPrimeiro->click();
    f.SelecionaItem(4);
    processa();
    EXPECT_TRUE(f.ckNaoListarSemens->isVisible());
    EXPECT_EQ(f.rgOrdemMachos->ItemIndex(), 0);
    // The third type hides the semen and summary options and moves the preselected order from 0 to
    // 1, the pre-culling date, just as type 6 does on the sow list.
    clica(f.rgMachos, 2);
    EXPECT_FALSE(f.ckNaoListarSemens->isVisible());
    EXPECT_FALSE(f.pnResumoMachos->isVisible());
    EXPECT_EQ(f.rgOrdemMachos->Items().value(1), QStringLiteral("Data pré-descarte"));
    EXPECT_EQ(f.rgOrdemMachos->ItemIndex(), 1);
}

TEST_F(FiltrosJanelaRelManejo, LoteDigitadoVazioOuInexistente) {
    r.InsereLoteComDatas(9101, QStringLiteral("L-VAZIO"), QStringLiteral("A"));
    r.InsereLoteComDatas(9102, QStringLiteral("L-CHEIO"), QStringLiteral("F"));
    // The trailing 2 places this lot in another farm; the empty braces only fill the arguments
    // before it.
    r.InsereLoteComDatas(9103, QStringLiteral("L-OUTRA"), QStringLiteral("F"), {}, {}, {}, 2);
    EXPECT_EQ(ErroLoteDigitadoNaGranja(r.Conexao(), QStringLiteral("L-VAZIO")),
              QStringLiteral("Não há entrada de leitões no lote \"L-VAZIO\". O lote está vazio."));
    // An empty result means the lot is accepted.
    EXPECT_EQ(ErroLoteDigitadoNaGranja(r.Conexao(), QStringLiteral("L-CHEIO")), QString());
    EXPECT_EQ(ErroLoteDigitadoNaGranja(r.Conexao(), QStringLiteral("L-OUTRA")), QStringLiteral("Lote \"L-OUTRA\" não cadastrado."))
        << "another farm's lot is not this farm's";
    // Quotes in a typed name are part of the name: the text matches no lot and comes back
    // unchanged in the message.
    EXPECT_EQ(ErroLoteDigitadoNaGranja(r.Conexao(), QStringLiteral("x' OR '1'='1")),
              QStringLiteral("Lote \"x' OR '1'='1\" não cadastrado."));
    // Typed into the lot card's lookup.
    TfmrRelManejo& f = abre();
    f.seLoteFicha->setText(QStringLiteral("L-VAZIO"));
    // Starts as true so that the handler's change to false can be seen; the handler receives it by
    // reference and shows the window's own message instead.
    bool mostra = true;
    f.seLotevdOnLookupError(mostra);
    EXPECT_FALSE(mostra) << "the lookup's own not-found message gives way";
    EXPECT_EQ(mensagens, QStringList{"Não há entrada de leitões no lote \"L-VAZIO\". O lote está vazio."});
}

TEST_F(FiltrosJanelaRelManejo, ChecagensCabemNaTelaDe1024) {
    ContextoGranja.flNome1 = QStringLiteral("L");
    TfmrRelManejo& f = abre();
    f.btGeral->click();
    f.SelecionaItem(79);
    processa();
    ASSERT_EQ(f.vdPageControl1->currentWidget()->objectName(), QStringLiteral("tabCheck"));
    ASSERT_EQ(f.LinhasChecagem.size(), 12);
    EXPECT_EQ(f.LinhasChecagem[0].marca->Caption(), QStringLiteral("Verificar se há leitoas não cobertas com idade maior que"));
    EXPECT_EQ(qobject_cast<QGroupBox*>(f.gbChecaMatrizes)->title(), QStringLiteral(" Leitoas/Matrizes "));
    EXPECT_TRUE(f.gbChecaMatrizes->isVisible());
    EXPECT_FALSE(f.gbChecaEstoque->isVisible());
    // On a wide screen the captions have no width limit, QWIDGETSIZE_MAX being Qt's default
    // maximum.
    f.AjustaTelaChecagens(1280);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.LinhasChecagem[i].marca->maximumWidth(), QWIDGETSIZE_MAX) << i;
    f.AjustaTelaChecagens(1024);
    // The new sizes reach the widgets when the layout events run, so they are processed before
    // widths and positions are read.
    processa();
    for (int i = 0; i < 5; ++i) {
        const auto& l = f.LinhasChecagem[i];
        // The caption takes what the box leaves after the days edit and 70 pixels. With a box of
        // 600 and an edit of 40 it is 490 wide, and the edit starts 492 pixels after the caption's
        // left edge.
        EXPECT_EQ(l.marca->width(), f.gbChecaMatrizes->width() - l.dias->width() - 70) << i;
        EXPECT_EQ(l.dias->x(), l.marca->x() + l.marca->width() + 2) << i;
    }
    EXPECT_EQ(f.LinhasChecagem[5].marca->maximumWidth(), QWIDGETSIZE_MAX) << "a hidden box keeps its layout";
}

TEST_F(FiltrosJanelaRelManejo, IntegradoraUlmbrookSemFabrica) {
    ContextoGranja.nmIntegradora = QStringLiteral("Ulmbrook");
    TfmrRelManejo& f = abre();
    // Ticked beforehand, so that finding them unticked after the page opens proves the page did
    // it.
    for (int i = 8; i < 12; ++i) f.LinhasChecagem[i].marca->SetChecked(true);
    // The second round ticks the rows again, leaves for item 71 and returns, which shows that they
    // are cleared on every visit and not just the first.
    for (int vez = 0; vez < 2; ++vez) {
        f.btGeral->click();
        f.SelecionaItem(79);
        processa();
        EXPECT_FALSE(f.btChecaFabrica->isVisible());
        for (int i = 8; i < 12; ++i) EXPECT_FALSE(f.LinhasChecagem[i].marca->Checked()) << i;
        for (int i = 8; i < 12; ++i) f.LinhasChecagem[i].marca->SetChecked(true);
        f.SelecionaItem(71);
        processa();
    }
}

TEST_F(FiltrosJanelaRelManejo, AnoSoComQuatroDigitos) {
    TfmrRelManejo& f = abre();
    for (TvdEdit* e : {f.edAnoDesempenho, f.edAnoFase, f.edAnoCusto}) {
        // The validator is used through its pointer right after this, so a missing one has to stop
        // the test.
        ASSERT_TRUE(e->validator());
        // validate() takes its text and position by non-const reference, hence the named
        // variables.
        QString t = QStringLiteral("20a6");
        int pos = 0;
        EXPECT_EQ(e->validator()->validate(t, pos), QValidator::Invalid) << "letters are refused";
        t = QStringLiteral("2026");
        EXPECT_EQ(e->validator()->validate(t, pos), QValidator::Acceptable);
        e->setText(QStringLiteral("20261"));
        EXPECT_EQ(e->text(), QStringLiteral("2026")) << "no fifth character";
    }
}

}  // namespace

// The fixture sits in the unnamed namespace closed above, but its name stays visible to the end of
// this source file.
TEST_F(FiltrosJanelaRelManejo, CaixasDoEstoqueMostramALegendaInteira) {
    TfmrRelManejo& f = abre();
    f.btGeral->click();
    f.SelecionaItem(72);
    processa();
    for (TvdCheckBox* c : {f.ckEstoqueMatrizes, f.ckEstoqueReprodutores, f.ckEstoqueLeitoes}) {
        // A hidden widget may not have been laid out yet, so its width is compared only once it is
        // visible. The minimum is 17 pixels for the box plus the caption's text width: a caption
        // of 100 needs at least 117.
        ASSERT_TRUE(c->isVisible());
        // the box and its caption in the window's own (bold) font
        EXPECT_GE(c->width(), 17 + c->fontMetrics().horizontalAdvance(c->Caption())) << c->Caption().toStdString();
    }
}
