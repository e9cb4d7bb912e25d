// The values of the report centre's filter pages as the launchers and the template callbacks
// read them, set on the herd fixture as a user sets them: lookups typed and left, boxes and
// buttons clicked.
#include "reports/centre/EventosRelManejo.h"
#include "reports/centre/FiltrosRelManejo.h"
#include "reports/centre/TfmrRelManejo.h"

#include "core/db/vdConnection.h"
#include "programs/mirel/FormulariosMirel.h"
#include "ui/forms/TfmrFormConfirmarCancelarCad.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include "JanelaRelManejoTeste.h"

namespace {

// Works the filter pages of the report centre's window through their own widgets and compares what
// LeFiltros returns with what was set. A test opens the window on one report with abreNoItem,
// fills controls with clica, escolhe, edita or direct calls, then reads the filters again after
// each change, so one window goes through several states in a row. Database rows and farm settings
// that a page depends on are put in place before the window opens. Besides the values, the tests
// follow which controls are shown, enabled or cleared, since that often decides whether a value is
// read at all.
class LeituraFiltrosRelManejo : public TJanelaRelManejoTeste {
protected:
    // Takes the phase button as a pointer to member because the window does not exist until abre
    // creates it here. The phase is clicked before the item is selected, then the events are
    // processed so that the page has changed by the time its name is compared. A wrong page is
    // reported but does not stop the test.
    TfmrRelManejo& abreNoItem(QAbstractButton* TfmrRelManejo::*fase, int item, const char* pagina) {
        TfmrRelManejo& f = abre(1100, 760);
        (f.*fase)->click();
        f.SelecionaItem(item);
        ProcessaJanelaRelManejo();
        EXPECT_EQ(f.vdPageControl1->currentWidget()->objectName(), QLatin1String(pagina));
        return f;
    }
    // Clicks the real button instead of setting an index, so the group reacts as it does to a
    // user. The index counts from 0 and must belong to an existing button.
    static void clica(TvdRadioGroup* r, int i) {
        r->Botoes().at(i)->click();
        ProcessaJanelaRelManejo();
    }
    // Types the text into the lookup and leaves it, as the user does.
    static void escolhe(TvdSearch* s, const QString& texto) {
        // The three steps stand in for typing, searching and moving the focus away. A text the
        // lookup does not find can throw in ExecutaLookup, and then the leaving step is not
        // reached. OnExit is called by hand because the focus never really moves, and is tested
        // first because a lookup may have no handler.
        s->setText(texto);
        s->ExecutaLookup(texto);
        if (s->OnExit) s->OnExit(s);
        ProcessaJanelaRelManejo();
    }
    // Only sets the text and processes no events, unlike the other helpers.
    static void edita(TvdEdit* e, const QString& texto) { e->setText(texto); }
    // Builds the callbacks' object over the window's current context, so the text comes by the
    // route the templates use and not from LeFiltros.
    QString textoFiltros(TfmrRelManejo& f) {
        TEventosRelManejo ev;
        ev.contexto = f.ContextoEventos();
        return ev.FiltrosRelatorio();
    }
};

TEST_F(LeituraFiltrosRelManejo, ListaDeMatrizesGestantes) {
    TfmrRelManejo& f = abreNoItem(&TfmrRelManejo::btPrimeiro, 2, "TabSheet1");
    // Index 3 is the fourth button, and the same number comes back as tipoRelatorio.
    clica(f.rgMatrizes, 3);
    edita(f.ednuCiclos, QStringLiteral("2"));
    edita(f.edDiasMatrizesI, QStringLiteral("100"));
    edita(f.edDiasMatrizesF, QStringLiteral("114"));
    f.ckTentativasCobertura->SetChecked(true);
    escolhe(f.seRacaMatrizes, QStringLiteral("901"));
    const TFiltrosRelManejo v = f.LeFiltros();
    EXPECT_EQ(v.tipoRelatorio, 3);
    EXPECT_EQ(v.ordem, 1);  // "Dias de gestação", the type's default
    EXPECT_EQ(v.ciclo, QStringLiteral("2"));
    EXPECT_EQ(v.diasDe, 100);
    EXPECT_EQ(v.diasAte, 114);
    EXPECT_TRUE(v.tentativasCobertura);
    EXPECT_EQ(v.cdRaca, QStringLiteral("901"));
    EXPECT_EQ(v.raca, QStringLiteral("LANDRACE TESTE"));
    EXPECT_TRUE(v.cdFornecedor.isEmpty());  // a blank lookup: no filter
    // Compared with the farm's own setting rather than a fixed value, so the check holds whichever
    // localisation the fixture gives: true for A or M, false otherwise.
    EXPECT_TRUE(v.salaVisivel == (ContextoGranja.flLocalizacao == QLatin1String("A") || ContextoGranja.flLocalizacao == QLatin1String("M")));
    // The parts are joined by nine spaces. The ticked attempts box and the blank supplier add
    // nothing to the text, and the window's copy below is the same text without the FILTROS
    // prefix.
    EXPECT_EQ(textoFiltros(f), QStringLiteral("FILTROS:    Ciclo: 2         Dias de gestação: 100 - 114 dias         Raça: LANDRACE TESTE"));
    EXPECT_EQ(f.FiltroRelatorio, QStringLiteral("Ciclo: 2         Dias de gestação: 100 - 114 dias         Raça: LANDRACE TESTE"));
    // The active list reads no day range, whatever the hidden edits hold.
    clica(f.rgMatrizes, 0);
    EXPECT_EQ(f.LeFiltros().diasDe, 0);
    EXPECT_TRUE(f.LeFiltros().cdRaca.isEmpty());  // the type change clears the lookups
}

TEST_F(LeituraFiltrosRelManejo, FichaDaMatrizUmaOuGrupo) {
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'V' WHERE cdMatriz = ") + QString::number(r.M1));
    TfmrRelManejo& f = abreNoItem(&TfmrRelManejo::btPrimeiro, 5, "tabFichaMatriz");
    EXPECT_TRUE(f.gbFichaMatrizUnica->isVisible());
    EXPECT_FALSE(f.ListaMatrizes->isVisible());
    // 101 was sold: not in the herd, found out of it, and leaving the lookup turns its button on.
    EXPECT_ANY_THROW(f.seMatriz->ExecutaLookup(QStringLiteral("101")));
    // Removes the text of the failed search before the other lookup is used.
    f.seMatriz->Clear();
    escolhe(f.seMatrizForaPlantel, QStringLiteral("101"));
    EXPECT_TRUE(f.rbMatrizForaPlantel->isChecked());
    EXPECT_FALSE(f.ckEspacoManejo->isVisible());  // the next-handling space: for a sow in the herd
    TFiltrosRelManejo v = f.LeFiltros();
    EXPECT_FALSE(v.fichaGrupo);
    EXPECT_FALSE(v.matrizPlantel);
    // The lookup is given the visible number 101, but the filter carries the sow's database key.
    EXPECT_EQ(v.cdMatriz, QString::number(r.M1));
    EXPECT_EQ(v.rotuloMatriz, QStringLiteral("Matriz que já saiu do plantel"));
    // 102 in the herd: its button on, its sow read.
    escolhe(f.seMatriz, QStringLiteral("102"));
    v = f.LeFiltros();
    EXPECT_TRUE(v.matrizPlantel);
    EXPECT_EQ(v.cdMatriz, QString::number(r.M2));
    EXPECT_TRUE(f.ckEspacoManejo->isVisible());

    // A group printed two cards a sheet: the two-last-farrowings box forced on, the single-card options hidden.
    clica(f.rgFichaMatrizModo, 1);
    EXPECT_FALSE(f.gbFichaMatrizUnica->isVisible());
    EXPECT_TRUE(f.ListaMatrizes->isVisible());
    // Index 1 is two cards a sheet. The box shown in this layout is disabled, so the user cannot
    // untick it.
    clica(f.rgFichaMatrizPagina, 1);
    EXPECT_TRUE(f.ckFichaMatriz2UltPartos2->isVisible());
    EXPECT_FALSE(f.ckFichaMatriz2UltPartos2->isEnabled());
    EXPECT_FALSE(f.ckHistoricoVacinacao->isVisible());
    // Both boxes are set against the expected result. The vaccination box is ticked while hidden
    // and must read false, and the ordinary farrowings box is unticked while the two-card layout
    // must still read true.
    f.ckHistoricoVacinacao->SetChecked(true);
    f.ck2UltimosPartos->SetChecked(false);
    v = f.LeFiltros();
    EXPECT_TRUE(v.fichaGrupo);
    EXPECT_TRUE(v.fichaDuasPorFolha);
    // The lookup was last left on 102, yet a group card carries no single sow.
    EXPECT_TRUE(v.cdMatriz.isEmpty());
    EXPECT_TRUE(v.fichaDoisUltimosPartos);
    EXPECT_FALSE(v.fichaHistoricoVacinacao);
    clica(f.rgFichaMatrizPagina, 0);
    EXPECT_FALSE(f.ckFichaMatriz2UltPartos2->isVisible());
    EXPECT_TRUE(f.ckHistoricoVacinacao->isVisible());
    // The tick given while the box was hidden was kept, and counts again once the box is back on
    // screen.
    EXPECT_TRUE(f.LeFiltros().fichaHistoricoVacinacao);
}

TEST_F(LeituraFiltrosRelManejo, GrupoDaFichaCarregadoELimpoSoNaGranja) {
    // The rows go in against their order: 9001 holds 102 with Ordem 2, and 9002 holds 101 with
    // Ordem 1. A list that followed the insertion or the key would show 102 first. Row 9003
    // belongs to farm 2 and must neither be listed nor deleted.
    r.Executa(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (IDREGISTRO, cdMatriz, cdEmpresa, Matriz, Ordem) VALUES (9001, ") +
              QString::number(r.M2) + QStringLiteral(", 1, '102', 2)"));
    r.Executa(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (IDREGISTRO, cdMatriz, cdEmpresa, Matriz, Ordem) VALUES (9002, ") +
              QString::number(r.M1) + QStringLiteral(", 1, '101', 1)"));
    r.Executa(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (IDREGISTRO, cdMatriz, cdEmpresa, Matriz, Ordem) VALUES (9003, ") +
              QString::number(r.M201) + QStringLiteral(", 2, '201', 1)"));
    TfmrRelManejo& f = abreNoItem(&TfmrRelManejo::btPrimeiro, 5, "tabFichaMatriz");
    clica(f.rgFichaMatrizModo, 1);
    // Stops the test on a wrong count, because item() gives null for a missing row and the next
    // lines would dereference it.
    ASSERT_EQ(f.ListaMatrizes->count(), 2);
    EXPECT_EQ(f.ListaMatrizes->item(0)->text(), QStringLiteral("1:  101"));
    EXPECT_EQ(f.ListaMatrizes->item(1)->text(), QStringLiteral("2:  102"));
    f.btLimparMatrizes->click();
    ProcessaJanelaRelManejo();
    EXPECT_EQ(f.ListaMatrizes->count(), 0);
    QSqlQuery q = r.Conexao().Executa(QStringLiteral("SELECT cdEmpresa FROM emrGrupoFichaMatriz WHERE IDREGISTRO >= 9001"));
    QList<int> empresas;
    while (q.next()) empresas << q.value(0).toInt();
    EXPECT_EQ(empresas, QList<int>{2});  // the other farm's group stays
}

TEST_F(LeituraFiltrosRelManejo, FichaDoReprodutorEscolhidoLimpaOOutro) {
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'N'"));
    TfmrRelManejo& f = abreNoItem(&TfmrRelManejo::btPrimeiro, 6, "tabFichaMacho");
    // The lookup is typed with the boar's visible id, while the filter is expected to give back
    // his key, so the id is read from the table. The result is copied because next() cannot be
    // called on a const query.
    const QSqlQuery id = r.Conexao().Executa(QStringLiteral("SELECT TRIM(Id1) FROM emrReprodutor WHERE cdReprodutor = ") + QString::number(r.R1));
    QSqlQuery q = id;
    ASSERT_TRUE(q.next());
    escolhe(f.seReprodutor, q.value(0).toString());
    clica(f.rgFichaMacho, 1);
    f.ckMostrarFuncionarioObs->SetChecked(true);
    f.edInicioFichaMacho->SetData(QDate(2024, 1, 1));
    const TFiltrosRelManejo v = f.LeFiltros();
    EXPECT_EQ(v.cdReprodutor, QString::number(r.R1));
    EXPECT_TRUE(v.reprodutorPlantel);
    EXPECT_TRUE(v.fichaMachoCompleta);
    EXPECT_TRUE(v.fichaMachoFuncionarioObs);
    EXPECT_EQ(v.inicio, QDate(2024, 1, 1));
    // Only the start was filled in, so the end stays an invalid date and the range is open.
    EXPECT_FALSE(v.fim.isValid());
    EXPECT_TRUE(f.rbReprodutorPlantel->font().bold());  // the required one
}

TEST_F(LeituraFiltrosRelManejo, EstoqueComOsBotoesQueAlternam) {
    TfmrRelManejo& f = abreNoItem(&TfmrRelManejo::btGeral, 72, "tabEstoque");
    TFiltrosRelManejo v = f.LeFiltros();
    EXPECT_TRUE(v.estoqueMatrizes && v.estoqueReprodutores && v.estoqueLeitoes);  // all three by default
    EXPECT_FALSE(v.dataEstoque.isValid());                                          // empty: today
    // Each click flips one button. Sows and piglets go off while boars stay on, and the second
    // click on the sows' button further down turns them on again.
    f.btMatriz->click();
    f.btLeitao->click();
    f.edDataEstoque->SetData(QDate(2024, 12, 31));
    v = f.LeFiltros();
    EXPECT_FALSE(v.estoqueMatrizes);
    EXPECT_TRUE(v.estoqueReprodutores);
    EXPECT_FALSE(v.estoqueLeitoes);
    EXPECT_EQ(v.dataEstoque, QDate(2024, 12, 31));
    f.btMatriz->click();
    EXPECT_TRUE(f.LeFiltros().estoqueMatrizes);
}

TEST_F(LeituraFiltrosRelManejo, CiosDeMarraPorPeriodoOuIdade) {
    TfmrRelManejo& f = abreNoItem(&TfmrRelManejo::btPrimeiro, 8, "tabPrevCioMarra");
    EXPECT_TRUE(f.rbCioTodos->isChecked());
    f.edInicioCio->SetData(QDate(2024, 2, 1));
    f.edFimCio->SetData(QDate(2024, 2, 29));
    edita(f.edIdadeCioI, QStringLiteral("150"));
    TFiltrosRelManejo v = f.LeFiltros();
    EXPECT_EQ(v.inicio, QDate(2024, 2, 1));
    EXPECT_EQ(v.idadeDe, 0);  // the forecast by period reads no age
    EXPECT_TRUE(v.cios.isEmpty());
    // Ticking a heat asks for the ticked heats only.
    f.ckCios[2]->SetChecked(true);
    f.ckCios[0]->SetChecked(true);
    ProcessaJanelaRelManejo();
    EXPECT_TRUE(f.rbCioSelecionados->isChecked());
    EXPECT_EQ(f.LeFiltros().cios, QStringLiteral("1,3"));
    // By age: the dates are cleared and the ages read.
    f.rbFiltrarIdade->click();
    ProcessaJanelaRelManejo();
    EXPECT_TRUE(f.edInicioCio->text().isEmpty());
    // Typed again after the switch, so the check does not rest on whether the earlier 150 survived
    // it.
    edita(f.edIdadeCioI, QStringLiteral("150"));
    edita(f.edIdadeCioF, QStringLiteral("200"));
    v = f.LeFiltros();
    EXPECT_FALSE(v.inicio.isValid());
    EXPECT_EQ(v.idadeDe, 150);
    EXPECT_EQ(v.idadeAte, 200);
    // The registered heats read both pairs.
    f.SelecionaItem(9);
    ProcessaJanelaRelManejo();
    f.edInicioCio->SetData(QDate(2024, 3, 1));
    v = f.LeFiltros();
    EXPECT_EQ(v.inicio, QDate(2024, 3, 1));
    // The 200 typed under the previous item is still there after the change of item, and is now
    // read together with the date.
    EXPECT_EQ(v.idadeAte, 200);
}

TEST_F(LeituraFiltrosRelManejo, DesempenhoComGrupoProcedenciaEIdadeDoPrimeiroCio) {
    TfmrRelManejo& f = abreNoItem(&TfmrRelManejo::btReproducao, 13, "tabDesempenho");
    edita(f.edIdade1CioI, QStringLiteral("150"));
    edita(f.edIdade1CioF, QStringLiteral("210"));
    edita(f.edCioCobertura, QStringLiteral("2"));
    escolhe(f.seRacaDesempenho, QStringLiteral("901"));
    TFiltrosRelManejo v = f.LeFiltros();
    EXPECT_EQ(v.idade1CioDe, 150);
    EXPECT_EQ(v.cioCobertura, QStringLiteral("2"));
    EXPECT_EQ(v.raca, QStringLiteral("LANDRACE TESTE"));
    EXPECT_TRUE(v.racaVisivel);
    // Cleared ages read as 0 and a cleared heat number as empty text, the values that stand for no
    // filter.
    f.btLimparIdadeCio->click();
    f.btLimparNuCio->click();
    v = f.LeFiltros();
    EXPECT_EQ(v.idade1CioDe, 0);
    EXPECT_EQ(v.idade1CioAte, 0);
    EXPECT_TRUE(v.cioCobertura.isEmpty());
    // By period: the period list's text for the subtitle.
    clica(f.rgTipoRelatorioDesempRep, 2);
    clica(f.rgPeriodoDesempenho, 2);
    v = f.LeFiltros();
    EXPECT_EQ(v.tipoRelatorio, 2);
    EXPECT_EQ(v.textoPeriodoDesempenho, QStringLiteral("Trimestre"));
}

TEST_F(LeituraFiltrosRelManejo, PrevisaoDePartosPorPeriodoOuPorDias) {
    TfmrRelManejo& f = abreNoItem(&TfmrRelManejo::btMaternidade, 22, "tabPrevPartos");
    // The farm's term for the identifier may carry the ampersand that marks a shortcut key, and
    // the list's caption is expected without it.
    const QString id1 = QString(ContextoGranja.ID1.nome).remove(QLatin1Char('&'));
    EXPECT_EQ(f.rgOrdemPrevisao->Items(), (QStringList{"Data de previsão do parto", id1}));
    EXPECT_EQ(f.rgOrdemPrevisao->ItemIndex(), 0);
    EXPECT_TRUE(f.pnCicloPrevisao->isVisible());
    EXPECT_EQ(f.lbTextoPrevisao->text(), QStringLiteral("* Serão listadas as matrizes que terão"));
    EXPECT_EQ(f.lbTextoPrevisaoFim->text(), QStringLiteral("dias de gestação no período do relatório"));
    // By period: the dates and the minimum days, the day range closed.
    EXPECT_TRUE(f.edInicioPrevisao->isEnabled());
    EXPECT_FALSE(f.edDiasDe->isEnabled());
    f.edInicioPrevisao->SetData(QDate(2024, 6, 1));
    f.edDiasMinimoPrevisao->setText(QStringLiteral("112"));
    // Set by code on a disabled edit: the 100 is stored but reads as 0 here, then reads as 100
    // once the days option is chosen, without being typed again.
    f.edDiasDe->setText(QStringLiteral("100"));
    TFiltrosRelManejo v = f.LeFiltros();
    EXPECT_TRUE(v.previsaoPorPeriodo);
    EXPECT_EQ(v.inicio, QDate(2024, 6, 1));
    EXPECT_EQ(v.diasMinimos, QStringLiteral("112"));
    EXPECT_EQ(v.diasDe, 0);
    // By days: the range open, the dates closed and not read.
    f.rbPrevisaoDias->click();
    ProcessaJanelaRelManejo();
    EXPECT_EQ(f.rbPrevisaoDias->text(), QStringLiteral("Filtrar por dias de gestação"));
    EXPECT_TRUE(f.edDiasDe->isEnabled());
    EXPECT_FALSE(f.edInicioPrevisao->isEnabled());
    f.edDiasAte->setText(QStringLiteral("90"));
    v = f.LeFiltros();
    EXPECT_FALSE(v.previsaoPorPeriodo);
    EXPECT_FALSE(v.inicio.isValid());
    EXPECT_EQ(v.diasDe, 100);
    // LeFiltros hands over 100 to 90 as typed. The order of the two ends is checked on leaving the
    // group, not on reading.
    EXPECT_EQ(v.diasAte, 90);
    // A reversed range is refused on leaving the filter, under the days option's caption.
    f.gbPrevisaoExit();
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.last(), QStringLiteral("\"Filtrar por dias de gestação\" inicial não pode ser maior que \"Filtrar por dias de gestação\" final."));
    // The refusal empties the start of the range.
    EXPECT_TRUE(f.edDiasDe->text().isEmpty());
    // The done events hide the report type.
    EXPECT_TRUE(f.rgPrevisao->isVisible());
    f.ckMostrarRealizados->SetChecked(true);
    ProcessaJanelaRelManejo();
    EXPECT_FALSE(f.rgPrevisao->isVisible());
    // The weaning forecast: no cycle, its own ordering caption.
    f.SelecionaItem(26);
    ProcessaJanelaRelManejo();
    EXPECT_FALSE(f.pnCicloPrevisao->isVisible());
    EXPECT_EQ(f.rgOrdemPrevisao->Items().value(0), QStringLiteral("Data de previsão do desmame"));
    EXPECT_EQ(f.rbPrevisaoDias->text(), QStringLiteral("Filtrar por dias de lactação"));
}

TEST_F(LeituraFiltrosRelManejo, BotoesDasFasesDoGeralAlternamSuasCaixas) {
    // Set before the window opens, so the hospital panel can appear on this page.
    ContextoGranja.flHospital = QStringLiteral("V");
    TfmrRelManejo& f = abreNoItem(&TfmrRelManejo::btGeral, 73, "tabMirelGeral");
    EXPECT_TRUE(f.ckCreche->Checked());
    EXPECT_TRUE(f.pnHospital->isVisible());
    // The button flips the phase's tick box, and LeFiltros gives the matching phase value.
    f.btCreche2->click();
    EXPECT_FALSE(f.ckCreche->Checked());
    EXPECT_FALSE(f.LeFiltros().faseCreche);
    // Without any lot phase ticked the hospital box does not apply.
    for (QAbstractButton* b : {f.btPreCreche2, f.btRecria2, f.btTerminacao2}) b->click();
    ProcessaJanelaRelManejo();
    EXPECT_FALSE(f.pnHospital->isVisible());
    f.btTerminacao2->click();
    ProcessaJanelaRelManejo();
    EXPECT_TRUE(f.pnHospital->isVisible());
    EXPECT_TRUE(f.LeFiltros().faseTerminacao);
    // Over the lots that left the phase, neither.
    clica(f.rgOpcaoMirelGeral, 1);
    EXPECT_FALSE(f.pnHospital->isVisible());
}

TEST_F(LeituraFiltrosRelManejo, OrdemDaListaDeTarefas) {
    TfmrRelManejo& f = abreNoItem(&TfmrRelManejo::btReproducao, 11, "tabPlanilhaTrabalho");
    const QString id1 = QString(ContextoGranja.ID1.nome).remove(QLatin1Char('&'));
    EXPECT_TRUE(f.rgOrdemPlanilha->isVisible());
    EXPECT_EQ(f.rgOrdemPlanilha->Items(), (QStringList{"Data", id1}));
    clica(f.rgOrdemPlanilha, 1);
    EXPECT_EQ(f.LeFiltros().ordem, 1);
    // A lot phase's task list has no ordering: back to the first item.
    f.btCreche->click();
    f.SelecionaItem(71);
    ProcessaJanelaRelManejo();
    EXPECT_FALSE(f.rgOrdemPlanilha->isVisible());
    // The second item was chosen before the change of report. Going back to 0 keeps that choice
    // from staying behind in a hidden group.
    EXPECT_EQ(f.rgOrdemPlanilha->ItemIndex(), 0);
}

TEST_F(LeituraFiltrosRelManejo, AlterarTarefaAbreOFormularioDaPlanilhaEmAlteracao) {
    RegistraFormulariosMirel();
    // A task of farm 1 in phase 1 gives the page's query a row to alter, and that phase is the one
    // the form is expected to receive.
    r.Executa(QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdTarefaPlanilhaTrabalho, cdFase, Inicio, Fim, "
                             "flAnimal, Obs) VALUES (9001, 1, 2, 1, 5, 5, 'V', 'TESTE')"));
    TfmrRelManejo& f = abreNoItem(&TfmrRelManejo::btReproducao, 11, "tabPlanilhaTrabalho");
    ASSERT_TRUE(f.qyPlanilha->Active());
    ASSERT_FALSE(f.qyPlanilha->IsEmpty());
    // The starting values match neither expected result, so a form that fails a cast below shows
    // up as a failed comparison.
    QChar operacao;
    int fase = -1;
    // The first function opens the form by sending the label's link signal. The second looks at
    // the open form, and the class name comes back for comparison. The operation and the phase are
    // read through two different base classes, hence two casts.
    const QString classe = FechaFormularioAberto([&] { emit f.lbAlterarTarefa->linkActivated(QStringLiteral("#")); }, [&](QWidget* w) {
        if (auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(w)) operacao = cad->Operacao();
        if (auto* comFase = qobject_cast<TfmrFormConfirmarCancelarCad*>(w)) fase = comFase->cdFase;
    });
    EXPECT_EQ(classe, QStringLiteral("TfmrCadPlanilhaTrabalhoIAE"));
    EXPECT_EQ(operacao, QLatin1Char('A'));
    EXPECT_EQ(fase, 1);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
}

}  // namespace
