// The report centre on the herd fixture, used as a user uses it: phase buttons, the tree by the
// farm's settings and the user's access items, the farm grid of the consolidated view, the
// options kept in Sistema.ini across closing and reopening, and the dispatch.
#include "reports/centre/TfmrRelManejo.h"
#include "reports/pickers/TfmrRelSelecionaMatrizes.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/util/Datas.h"
#include "core/util/IniFile.h"
#include "core/util/SistemaIni.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "reports/centre/OpcoesRelManejo.h"
#include "support/ImpressaoQt.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/main/fmrMenu.h"

#include <QListWidget>
#include <QTimer>
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "JanelaRelManejoTeste.h"

namespace {

// Run after a click, a selection or a close and before the asserts, so that what the window does
// through the event loop has happened by the time it is read.
void processa() { ProcessaJanelaRelManejo(); }

// The tree as shown: groups, and reports indented under them.
QStringList arvoreJanela(const TfmrRelManejo& f) {
    // Group captions go in bare and report captions get two leading spaces. QStringList::contains
    // compares whole entries, so a search for "  Hospital" matches neither a group called
    // "Hospital" nor the report "  Hospital da Creche".
    QStringList r;
    for (int g = 0; g < f.TreeView1->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* grupo = f.TreeView1->topLevelItem(g);
        r << grupo->text(0);
        for (int i = 0; i < grupo->childCount(); ++i) r << QStringLiteral("  ") + grupo->child(i)->text(0);
    }
    return r;
}

// Builds the expected tree straight from the catalogue, in the same flat format as arvoreJanela,
// so that the two lists can be compared with one EXPECT_EQ. Order counts as well as content.
QStringList arvoreCatalogo(int fase, const TCondicoesCatalogo& c) {
    QStringList r;
    for (TGrupoRelManejo g : GruposDaFase(fase, c)) {
        const QList<TItemArvoreRel> itens = ItensDoGrupo(fase, g, c);
        // A group without items adds no line, not even its caption, so the window matches only if
        // it leaves empty groups out too.
        if (itens.isEmpty()) continue;
        r << NomeGrupoRelManejo(g);
        for (const TItemArvoreRel& i : itens) r << QStringLiteral("  ") + i.legenda;
    }
    return r;
}

// Tests change ContextoGranja and the access list before calling abre(), because the buttons and
// the tree are checked against the settings in force when the window opens.
class JanelaRelManejo : public TJanelaRelManejoTeste {
protected:
    void SetUp() override {
        // The base runs first, so nothing it puts into the farm's settings can replace the two
        // flags assigned below.
        TJanelaRelManejoTeste::SetUp();
        TGlobaisGranja& g = ContextoGranja;
        g.flHospital = QStringLiteral("U");
        g.flPesoMatriz = QStringLiteral("S");
    }
    // Closes the way a user does, with close() and the events after it, before the owner is
    // destroyed; the option and clean-up tests depend on what closing writes and deletes. A
    // reference obtained from abre() must not be used after this call.
    void fecha() {
        janela->close();
        processa();
        dono.reset();
        janela = nullptr;
    }
    // Every visible phase pressed; the tree of each, keyed by the button's caption.
    static QMap<QString, QStringList> arvores(TfmrRelManejo& f) {
        QMap<QString, QStringList> r;
        for (QAbstractButton* b : {f.btPrimeiro, f.btReproducao, f.btMaternidade, f.btPreCreche, f.btCreche, f.btRecria,
                                   f.btTerminacao, f.btGeral}) {
            // A phase the farm lacks can show up as a null pointer instead of a hidden button, so
            // the pointer is tested first. isHidden() reports only an explicit hide, so the result
            // does not depend on whether the parents are on screen.
            if (!b || b->isHidden()) continue;
            b->click();
            processa();
            // The result holds copies of the captions and stays valid after fecha(). Two buttons
            // with the same text would share one key, and the later tree would replace the
            // earlier.
            r.insert(b->text(), arvoreJanela(f));
        }
        return r;
    }
    // True if at least one phase lists the report. The two spaces added to the caption make it
    // match report lines and not group lines.
    static bool mostra(const QMap<QString, QStringList>& arvores, const QString& legenda) {
        for (const QStringList& a : arvores)
            if (a.contains(QStringLiteral("  ") + legenda)) return true;
        return false;
    }
};

// The expected tree is computed from the window's own phase code and conditions, so this checks
// how the window renders the catalogue. The catalogue's content is pinned only by the literal
// captions further down.
TEST_F(JanelaRelManejo, CadaFaseMostraAArvoreDoCatalogo) {
    TfmrRelManejo& f = abre();
    QStringList legendas;
    for (QAbstractButton* b : {f.btPrimeiro, f.btReproducao, f.btMaternidade, f.btPreCreche, f.btCreche, f.btRecria,
                               f.btTerminacao, f.btGeral}) {
        ASSERT_NE(b, nullptr);
        legendas << b->text();
        b->click();
        processa();
        EXPECT_EQ(f.CodigoFase(), f.GrupoSelecionado());
        EXPECT_EQ(arvoreJanela(f), arvoreCatalogo(f.CodigoFase(), f.Condicoes())) << b->text().toStdString();
        // The first report is chosen and its filter page shown.
        ASSERT_GT(f.ItemID(), 0) << b->text().toStdString();
        // Each report node carries the object name of its filter page in column 0 under
        // Qt::UserRole + 1; the page on show has to be the one named by the current node.
        EXPECT_EQ(f.vdPageControl1->currentWidget()->objectName(), f.TreeView1->currentItem()->data(0, Qt::UserRole + 1).toString());
    }
    EXPECT_EQ(legendas, (QStringList{"Plantel", "Reprodução", "Maternidade", "Pré-Creche", "Creche", "Recria", "Terminação", "Geral"}));
    EXPECT_EQ(f.vdPageControl1->count(), 32);
    f.btGeral->click();
    processa();
    EXPECT_TRUE(arvoreJanela(f).contains(QStringLiteral("  Histórico de Lote")));
    EXPECT_TRUE(arvoreJanela(f).contains(QStringLiteral("  Hospital")));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    // Saves a picture of the window on the Reprodução phase only when the environment variable
    // holds a file name; an ordinary run writes nothing.
    if (const QString arquivo = qEnvironmentVariable("MIREL_CAPTURA_RELMANEJO_CICLO"); !arquivo.isEmpty()) {
        f.btReproducao->click();
        processa();
        f.grab().save(arquivo);
    }
}

// An absent phase has no button object at all: the pointer is null, not a hidden widget. Code that
// walks the phase buttons therefore has to test for null, as arvores() does.
TEST_F(JanelaRelManejo, FasesQueAGranjaNaoTemFicamSemBotao) {
    ContextoGranja.flPreCreche = ContextoGranja.flRecria = QStringLiteral("N");
    ContextoGranja.flSPS = QStringLiteral("U");
    TfmrRelManejo& f = abre();
    EXPECT_EQ(f.btPreCreche, nullptr);
    EXPECT_EQ(f.btRecria, nullptr);
    ASSERT_NE(f.btCreche, nullptr);
    f.btGeral->click();
    processa();
    // Two lot phases: both the farm's lots and the feed change map.
    EXPECT_TRUE(arvoreJanela(f).contains(QStringLiteral("  Lotes na granja")));
    EXPECT_TRUE(arvoreJanela(f).contains(QStringLiteral("  Leitões Desclassificados")));
}

TEST_F(JanelaRelManejo, TermosDaGranjaNasLegendas) {
    ContextoGranja.flNome1 = QStringLiteral("L");
    ContextoGranja.flNome3 = QStringLiteral("M");
    CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));  // terms are loaded with the farm
    // The flags are set again because the load just above reads the farm anew and may put its
    // stored values back. The window opened next has to see 'L' and 'M', which give "Leitoa" and
    // "Macho" in the captions below.
    ContextoGranja.flNome1 = QStringLiteral("L");
    ContextoGranja.flNome3 = QStringLiteral("M");
    TfmrRelManejo& f = abre();
    f.btPrimeiro->click();
    processa();
    const QStringList a = arvoreJanela(f);
    EXPECT_TRUE(a.contains(QStringLiteral("  Produtividade do Macho"))) << a.join(",").toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("  Lista de Leitoas")));
    EXPECT_TRUE(a.contains(QStringLiteral("  Leitoas em Anestro")));
    EXPECT_TRUE(a.contains(QStringLiteral("  Previsão de Cio de Leitoa")));
    // The sow-list page names the gilts in lower case, each time the window becomes active.
    EXPECT_EQ(f.ckMarras->Caption(), QStringLiteral("Incluir as leitoas no relatório"));
}

// An entry in the user's list names the window, the report's id and a suffix, as in
// "fmrRelManejo-74-T", and takes that report away. Id 74 is the production cost, which has to
// vanish from each phase's tree and not just from one.
TEST_F(JanelaRelManejo, ItemNegadoNaoApareceEmLugarNenhum) {
    vdAplicacao.SetCheckSeguranca(true);
    vdAplicacao.SetListaAutorizacaoUsuario({QStringLiteral("fmrRelManejo-74-T")});
    // The lambda runs at once, so flSPS is set before abre() builds the window, and the trees are
    // kept by value for the asserts after fecha().
    const QMap<QString, QStringList> completo = [&] {
        ContextoGranja.flSPS = QStringLiteral("C");
        return arvores(abre());
    }();
    fecha();
    EXPECT_FALSE(mostra(completo, QStringLiteral("Custo de Produção")));
    // A control: it shows that the trees were really filled, since the absence checked above would
    // also hold for an empty map.
    EXPECT_TRUE(mostra(completo, QStringLiteral("Movimentação de Plantel")));
    // A nursery farm has the cost under each lot phase too.
    ContextoGranja.flSPS = QStringLiteral("H");
    ContextoGranja.flReproducao = ContextoGranja.flMaternidade = QStringLiteral("N");
    const QMap<QString, QStringList> creche = arvores(abre());
    EXPECT_FALSE(mostra(creche, QStringLiteral("Custo de Produção")));
    EXPECT_TRUE(mostra(creche, QStringLiteral("Estoques")));
    fecha();
    // With the list emptied and the same kind of farm, the cost report comes back, which proves
    // that the denial removed it and not the farm's settings.
    vdAplicacao.SetListaAutorizacaoUsuario({});
    ContextoGranja.flSPS = QStringLiteral("H");
    EXPECT_TRUE(mostra(arvores(abre()), QStringLiteral("Custo de Produção")));
}

// With flHospital 'V' each lot phase has its own hospital report, and with 'U' there is a single
// one under Geral. The one id, 83, has to remove both forms. The first assert, made with nothing
// denied, shows that the report exists to be removed.
TEST_F(JanelaRelManejo, NegarOHospitalTiraTodosOsItensDeHospital) {
    vdAplicacao.SetCheckSeguranca(true);
    ContextoGranja.flHospital = QStringLiteral("V");
    EXPECT_TRUE(mostra(arvores(abre()), QStringLiteral("Hospital da Creche")));
    fecha();
    vdAplicacao.SetListaAutorizacaoUsuario({QStringLiteral("fmrRelManejo-83-T")});
    const QMap<QString, QStringList> porFase = arvores(abre());
    fecha();
    // The captions contain accents, so the char literals are converted with fromUtf8; a Latin-1
    // conversion would give text that never matches and the negative checks would pass for
    // nothing.
    for (const char* fase : {"Pré-Creche", "Creche", "Recria", "Terminação"})
        EXPECT_FALSE(mostra(porFase, QStringLiteral("Hospital da ") + QString::fromUtf8(fase))) << fase;
    ContextoGranja.flHospital = QStringLiteral("U");
    const QMap<QString, QStringList> unico = arvores(abre());
    EXPECT_FALSE(unico.value(QStringLiteral("Geral")).contains(QStringLiteral("  Hospital")));
    EXPECT_TRUE(unico.value(QStringLiteral("Geral")).contains(QStringLiteral("  Histórico de Lote")));
}

TEST_F(JanelaRelManejo, GrupoComTodosOsItensNegadosSome) {
    vdAplicacao.SetCheckSeguranca(true);
    QStringList negados;
    // Builds "fmrRelManejo-13-T", "fmrRelManejo-14-T" and "fmrRelManejo-17-T". With these denied,
    // their group has nothing left and its caption must go too, leaving "Operacionais" alone in
    // the tree with report 11 selected.
    for (int id : {13, 14, 17}) negados << QStringLiteral("fmrRelManejo-%1-T").arg(id);
    vdAplicacao.SetListaAutorizacaoUsuario(negados);
    TfmrRelManejo& f = abre();
    f.btReproducao->click();
    processa();
    EXPECT_EQ(arvoreJanela(f), (QStringList{"Operacionais", "  Lista de Tarefas", "  Matrizes Cobertas", "  Repetição de Cio",
                                            "  Aborto", "  Falsa Prenhez"}));
    EXPECT_EQ(f.ItemID(), 11);
}

TEST_F(JanelaRelManejo, ConsolidadoOfereceGranjasNoDesempenho) {
    // Farm 2 stops breeding, so that the grid of the reproduction report and that of the general
    // report have different rows to show. This has to be done before the window opens its queries.
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flReproducao = 'N' WHERE cdEmpresa = 2"));
    int granjas = 0;
    {
        // The inner block destroys the query before the window is opened. Code 0 is left out
        // because it stands for the consolidated view, selected a few lines below, and not for a
        // farm.
        QSqlQuery q = r.Conexao().Executa(QStringLiteral("SELECT COUNT(*) FROM emrEmpresa WHERE cdEmpresa <> 0"));
        q.next();
        granjas = q.value(0).toInt();
    }
    ASSERT_GE(granjas, 2);
    ContextoGranja.cdEmpresa = QStringLiteral("0");
    TfmrRelManejo& f = abre();
    for (TvdRadioGroup* rg : {f.rgTipoRelatorioDesempRep, f.rgTipoRelDesempFase, f.rgTipoMirelGeral})
        EXPECT_EQ(rg->Items().last(), QStringLiteral("Por granja")) << rg->objectName().toStdString();
    EXPECT_EQ(f.rgTipoRelatorioDesempRep->Items().indexOf(QStringLiteral("Por granja")), 3);
    f.btReproducao->click();
    f.SelecionaItem(13);
    processa();
    ASSERT_EQ(f.ItemID(), 13);
    EXPECT_FALSE(f.gbGranjas->isVisible());  // until the user asks for the comparison by farm
    // Goes through the click handler with button 3, the position of "Por granja" confirmed above,
    // so the reaction tested is the one to a user's choice.
    f.rgTipoRelatorioDesempRep->BotaoClicado(f.rgTipoRelatorioDesempRep->Botoes().at(3));
    processa();
    EXPECT_TRUE(f.gbGranjas->isVisible());
    EXPECT_EQ(f.gbGranjas->parentWidget()->objectName(), QStringLiteral("tabDesempenho"));
    // Only the farms that breed, none of them chosen yet.
    QStringList codigos, marcadas;
    const int c = f.qyGranja->IndiceCampo(QStringLiteral("cdEmpresa")), s = f.qyGranja->IndiceCampo(QStringLiteral("flSelecionada"));
    for (int i = 0; i < f.qyGranja->RecordCount(); ++i) {
        codigos << f.qyGranja->Valor(i, c).toString().trimmed();
        marcadas << f.qyGranja->Valor(i, s).toString().trimmed();
    }
    EXPECT_TRUE(codigos.contains(QStringLiteral("1"))) << codigos.join(",").toStdString();
    EXPECT_FALSE(codigos.contains(QStringLiteral("2")));
    // Compares the number of 'N' marks with the number of rows. An empty grid would pass this as 0
    // = 0, but the check for farm "1" above has already ruled that out.
    EXPECT_EQ(marcadas.count(QStringLiteral("N")), marcadas.size());
    // The general herd report lists every farm, all chosen.
    f.btGeral->click();
    f.SelecionaItem(73);
    processa();
    EXPECT_EQ(f.qyGranja->RecordCount(), granjas);
    EXPECT_TRUE(f.gbGranjas->isVisible());
    // Another report hides the grid.
    f.SelecionaItem(77);
    processa();
    EXPECT_FALSE(f.gbGranjas->isVisible());
}

// The counterpart of the consolidated case: with a single farm selected the option is missing from
// the radio group, and report 13 shows no farm grid.
TEST_F(JanelaRelManejo, FazendaUnicaSemPorGranja) {
    TfmrRelManejo& f = abre();
    EXPECT_FALSE(f.rgTipoRelatorioDesempRep->Items().contains(QStringLiteral("Por granja")));
    f.btReproducao->click();
    f.SelecionaItem(13);
    processa();
    EXPECT_FALSE(f.gbGranjas->isVisible());
}

TEST_F(JanelaRelManejo, OpcoesSobrevivemAoFecharEReabrir) {
    {
        // The block limits the life of this reference, which is dead once fecha() has run; the
        // second window gets its own reference further down. Most values set here differ from the
        // design state, so a lost option shows up as the default.
        TfmrRelManejo& f = abre();
        // Design state.
        EXPECT_EQ(f.rgOrdemMarra->ItemIndex(), 1);
        EXPECT_TRUE(f.ckEspacoManejo->Checked());
        EXPECT_TRUE(f.ck3ouMaisPartos->Checked());
        EXPECT_EQ(f.moTaxaRetorno->text(), QStringLiteral("0,00"));
        f.rgOrdemMarra->SetItemIndex(2);
        f.cbHospital->SetChecked(true);
        f.ckEspacoManejo->SetChecked(false);
        f.ckMorteMaternidade->SetChecked(true);
        f.rgFichaMatrizPagina->SetItemIndex(2);
        f.rgFicha->SetItemIndex(1);
        f.ckInfoAdicionalHospital->SetChecked(true);
        f.rgLotesFechados->SetItemIndex(1);
        f.rgProdutividadeSelecionar->SetItemIndex(1);
        f.nuMatrizes->setText(QStringLiteral("30"));
        f.rbPercentual->setChecked(true);
        f.moTaxaRetorno->setText(QStringLiteral("7,25"));
        f.rgCustoOpcao->SetItemIndex(1);
        fecha();
    }
    // Written key by key, the two sections in their own order.
    TIniFile ini(CaminhoIniSistema());
    // The whole key list is compared, order included, so keys for boxes the test never touched
    // must be written as well. A new option or a change in writing order means changing this list.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("RelManejoFichaMatriz")),
              (QStringList{"EspacoManejo", "EspacoLeitoes", "HistoricoVacinacao", "InfoAdicional", "PrevisaoVacinacao",
                           "2UltimosPartos", "FichasPorPagina", "MorteMaternidade"}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("RelManejoFichaLote")),
              (QStringList{"InformacoesFinanceiras", "InfoAdicional", "InfoAdicionalHospital", "ListarTarefasPlanilha",
                           "TipoVisualizacao"}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("RelManejo"), QStringLiteral("DesempenhoHospital")), QStringLiteral("S"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("RelAnaliseProdutividade"), QStringLiteral("Tipo")), QStringLiteral("%"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("RelCustoProducao"), QStringLiteral("TaxaRetorno")), QStringLiteral("7,25"));
    // An unchecked box is stored as an explicit "N" and not left out. The difference matters on
    // reading, where a missing MorteMaternidade counts as checked and "N" does not.
    EXPECT_EQ(ini.ReadString(QStringLiteral("RelManejoFichaMatriz"), QStringLiteral("EspacoManejo")), QStringLiteral("N"));

    TfmrRelManejo& f = abre();
    EXPECT_EQ(f.rgOrdemMarra->ItemIndex(), 2);
    EXPECT_TRUE(f.cbHospital->Checked());
    EXPECT_TRUE(f.cbHospital2->Checked());  // read into both hospital boxes
    EXPECT_FALSE(f.ckEspacoManejo->Checked());
    EXPECT_TRUE(f.ckMorteMaternidade->Checked());
    EXPECT_EQ(f.rgFichaMatrizPagina->ItemIndex(), 2);
    EXPECT_EQ(f.rgFicha->ItemIndex(), 1);
    EXPECT_TRUE(f.ckInfoAdicionalHospital->Checked());
    EXPECT_EQ(f.rgLotesFechados->ItemIndex(), 1);
    EXPECT_EQ(f.rgProdutividadeSelecionar->ItemIndex(), 1);
    EXPECT_EQ(f.nuMatrizes->text(), QStringLiteral("30"));
    EXPECT_TRUE(f.rbPercentual->isChecked());
    EXPECT_EQ(f.moTaxaRetorno->text(), QStringLiteral("7,25"));
    EXPECT_EQ(f.rgCustoOpcao->ItemIndex(), 1);
}

TEST_F(JanelaRelManejo, SecaoSoComSelecionarMudaSoASelecao) {
    // One key is enough to make the section exist. The absent ones must leave their controls at
    // the design state: order 0, no number of sows, and the quantity option chosen.
    GravaIniSistema(QStringLiteral("RelAnaliseProdutividade"), QStringLiteral("Selecionar"), QStringLiteral("1"));
    // This lone key makes the sow-card section exist, and that alone changes how the missing boxes
    // are read: EspacoManejo, checked by design, ends up cleared.
    GravaIniSistema(QStringLiteral("RelManejoFichaMatriz"), QStringLiteral("FichasPorPagina"), QStringLiteral("1"));
    TfmrRelManejo& f = abre();
    EXPECT_EQ(f.rgProdutividadeSelecionar->ItemIndex(), 1);
    EXPECT_EQ(f.rgProdutividadeOrdenar->ItemIndex(), 0);
    EXPECT_EQ(f.nuMatrizes->text(), QString());
    EXPECT_TRUE(f.rbQuantidade->isChecked());
    EXPECT_TRUE(f.ck3ouMaisPartos->Checked());
    // A sow-card section without MorteMaternidade checks it; its other boxes are cleared.
    EXPECT_TRUE(f.ckMorteMaternidade->Checked());
    EXPECT_FALSE(f.ckEspacoManejo->Checked());
    EXPECT_EQ(f.rgFichaMatrizPagina->ItemIndex(), 1);
}

// Pairs with the test above, where the key is missing and the box comes up checked. Here the
// section exists and the key says "N", the case in which the box has to be cleared.
TEST_F(JanelaRelManejo, MorteMaternidadeNDesmarca) {
    GravaIniSistema(QStringLiteral("RelManejoFichaMatriz"), QStringLiteral("FichasPorPagina"), QStringLiteral("0"));
    GravaIniSistema(QStringLiteral("RelManejoFichaMatriz"), QStringLiteral("MorteMaternidade"), QStringLiteral("N"));
    EXPECT_FALSE(abre().ckMorteMaternidade->Checked());
}

TEST_F(JanelaRelManejo, PadroesDosFiltros) {
    // Fixes the reference date before the window opens, because the default filters are computed
    // from it; otherwise the expected values would shift with the day of the run.
    DefineDataReferencia(QDate(2025, 1, 15));  // a Wednesday in January
    ContextoGranja.DefineFlag(QStringLiteral("flInicioSemana"), QStringLiteral("2"));  // Monday
    TfmrRelManejo& f = abre();
    // Month lists count from 0, so index 11 is December, the month before the reference January.
    // The cycle wraps round instead of giving -1.
    EXPECT_EQ(f.cbMesDesempenho->currentIndex(), 11);
    EXPECT_EQ(f.cbMesFase->currentIndex(), 11);
    EXPECT_EQ(f.edAnoDesempenho->text(), QStringLiteral("2025"));
    EXPECT_EQ(f.edAnoCusto->text(), QStringLiteral("2025"));
    // 140 days before 15/01/2025 is 28/08/2024, and the period ends on the reference day itself.
    EXPECT_EQ(f.edInicioMapaCob->GetData(), QDate(2025, 1, 15).addDays(-140));
    EXPECT_EQ(f.edFimMapaCob->GetData(), QDate(2025, 1, 15));
    // The worksheet covers a full week from the next Monday: from Wednesday the 15th, the first
    // Monday is the 20th and the seventh day is Sunday the 26th.
    EXPECT_EQ(f.edInicioPlanilha->GetData(), QDate(2025, 1, 20));
    EXPECT_EQ(f.edFimPlanilha->GetData(), QDate(2025, 1, 26));
    EXPECT_EQ(f.edIdadeCoberturaAnestro->text(), QString::number(ContextoGranja.IdadeCoberturaLeitoa_R));
    // Weekdays in the settings count from 1 for Sunday and the list counts from 0, so "2" (Monday)
    // becomes index 1.
    EXPECT_EQ(f.cbDiaSemana1->currentIndex(), 1);
    // A new window has printed nothing: no report id, no card session, no group rows to delete on
    // closing and no forecast dates kept from an earlier visit.
    EXPECT_EQ(f.ItemImpresso, 0);
    EXPECT_TRUE(f.SessaoFichaMatriz.isEmpty());
    EXPECT_FALSE(f.GrupoFichaMatrizGravado);
    EXPECT_FALSE(f.CustosRecalculados);
    EXPECT_FALSE(f.PrevisaoPartos.inicio.isValid());
}

// The period starts on the first day, from the given date on, that falls on the farm's weekday,
// and lasts seven days counting both ends. For Wednesday the 15th, weekday 4 starts the same day,
// 1 (Sunday) on the 19th, and 3 (Tuesday) waits six days, until the 21st.
TEST(PadroesRelManejo, ListaDeTarefasComecaNoDiaDaSemanaDaGranja) {
    // 15/01/2025 is a Wednesday (weekday 4).
    EXPECT_EQ(PeriodoPadraoListaTarefas(QDate(2025, 1, 15), 4), qMakePair(QDate(2025, 1, 15), QDate(2025, 1, 21)));
    EXPECT_EQ(PeriodoPadraoListaTarefas(QDate(2025, 1, 15), 1), qMakePair(QDate(2025, 1, 19), QDate(2025, 1, 25)));
    EXPECT_EQ(PeriodoPadraoListaTarefas(QDate(2025, 1, 15), 3), qMakePair(QDate(2025, 1, 21), QDate(2025, 1, 27)));
    // The result is the previous month counted from 0, whatever the day: January gives 11,
    // February 0 and December 10.
    EXPECT_EQ(IndiceMesAnterior(QDate(2025, 1, 31)), 11);
    EXPECT_EQ(IndiceMesAnterior(QDate(2025, 2, 1)), 0);
    EXPECT_EQ(IndiceMesAnterior(QDate(2025, 12, 1)), 10);
    // A local object is used, so the global farm settings stay as they were. The margin is 10 for
    // 'C'; for 'H' it is 100 without flPreCreche and 0 with it; for 'T' without flRecria it is
    // 100.
    TGlobaisGranja g;
    g.flSPS = "C";
    EXPECT_EQ(MargemBarraFases(g), 10);
    g.flSPS = "H";
    g.flPreCreche = "N";
    EXPECT_EQ(MargemBarraFases(g), 100);
    g.flPreCreche = "S";
    EXPECT_EQ(MargemBarraFases(g), 0);
    g.flSPS = "T";
    g.flRecria = "N";
    EXPECT_EQ(MargemBarraFases(g), 100);
}

TEST_F(JanelaRelManejo, VisualizarSemLancadorAvisaQueNaoEstaDisponivel) {
    TfmrRelManejo& f = abre();
    // the nursery's complete closed-lot report, its launcher taken out as one not built
    f.RegistraLancador(QStringLiteral("ImprimeDesempenhoLotesFechados"), {});
    f.btCreche->click();
    f.SelecionaItem(44);
    processa();
    ASSERT_EQ(f.ItemID(), 44);
    f.rgLotesFechados->SetItemIndex(1);
    f.btVisualizar->click();
    processa();
    EXPECT_EQ(mensagens, QStringList{MensagemFuncaoIndisponivel()});
    // The id is recorded even though nothing was launched. This differs from printing without a
    // printer, where ItemImpresso stays untouched.
    EXPECT_EQ(f.ItemImpresso, 44);
    // A launcher registered under the catalogue's name receives the call.
    f.btReproducao->click();
    QStringList chamadas;
    // The launcher keeps a reference to the local list, so no report may be dispatched through it
    // after the test body ends.
    f.RegistraLancador(QStringLiteral("ImprimeRepeticaoCioAborto"), [&](const TChamadaRelatorio& c) { chamadas << c.Texto(); });
    f.SelecionaItem(18);
    processa();
    f.btVisualizar->click();
    processa();
    EXPECT_EQ(chamadas, QStringList{"ImprimeRepeticaoCioAborto(7)"});
    // The closed-lot report follows the report type at print time.
    f.RegistraLancador(QStringLiteral("ImprimeDesempenhoLotesFechados"), [&](const TChamadaRelatorio& c) { chamadas << c.Texto(); });
    f.RegistraLancador(QStringLiteral("ImprimeDesempenho"), [&](const TChamadaRelatorio& c) { chamadas << c.Texto(); });
    f.btRecria->click();
    f.SelecionaItem(54);
    processa();
    // The same report, 54, is dispatched twice with only the type changed. Index 1 calls the
    // closed-lot launcher and index 0 the general performance one, so the choice is made at the
    // click and not when the item is selected.
    f.rgLotesFechados->SetItemIndex(1);
    f.btVisualizar->click();
    f.rgLotesFechados->SetItemIndex(0);
    f.btVisualizar->click();
    processa();
    // mid(1) skips the repetition report recorded earlier in this test and leaves the two calls
    // for report 54, in click order.
    EXPECT_EQ(chamadas.mid(1), (QStringList{"ImprimeDesempenhoLotesFechados(5)", "ImprimeDesempenho('L')"}));
}

// A window whose printer check fails: "Imprimir" dispatches nothing and keeps ItemImpresso.
class RelManejoSemImpressora : public TfmrRelManejo {
public:
    using TfmrRelManejo::TfmrRelManejo;
    bool ExisteImpressora() const override { return false; }
};

TEST_F(JanelaRelManejo, ImprimirSemImpressoraNaoMudaOItemImpresso) {
    // Built by hand because the test needs the subclass. The window needs an owner: without one it
    // does not appear, as the last test shows.
    dono = std::make_unique<QWidget>();
    auto* f = new RelManejoSemImpressora(dono.get());
    dono->show();
    processa();
    f->btReproducao->click();
    f->SelecionaItem(12);
    processa();
    // 5 is neither the selected report (12) nor the initial 0, so any write to the field during
    // the failed print would be noticed.
    f->ItemImpresso = 5;
    f->btImprimir->click();
    processa();
    EXPECT_EQ(f->ItemImpresso, 5);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não existe uma impressora instalada em seu sistema.")});
}

// The picker opened from the sow-card link: whatever is sent and confirmed fills the list in order;
// a cancelled picker leaves the list as it was.
static void NoSeletor(int enviar, bool confirma, QStringList& enviadas) {
    // Call this before activating the link: the picker is modal and holds the caller until it
    // closes, so the clicks have to come from a timer that fires inside its event loop. The timer
    // looks every 20 ms. The list passed in is held by reference and must live until the picker
    // has closed.
    auto* vigia = new QTimer;
    vigia->setInterval(20);
    QObject::connect(vigia, &QTimer::timeout, [=, &enviadas] {
        // The cast gives null while there is no modal window or the modal one is of another kind;
        // the timer then waits for its next tick.
        auto* f = qobject_cast<TfmrRelSelecionaMatrizes*>(QApplication::activeModalWidget());
        if (!f || !f->isVisible()) return;
        // Stopped before the first click, since clicks can run more events while the picker is
        // still open and a second tick would send the rows again.
        vigia->stop();
        vigia->deleteLater();
        f->btLocalizar->click();
        const int id1 = f->Query.IndiceCampo(QStringLiteral("ID1"));
        // Bounded by the rows found as well as by the number asked for, so callers check the size
        // of the list to know how many were really sent.
        for (int i = 0; i < enviar && i < f->Query.RecordCount(); ++i) {
            enviadas << f->Query.Valor(i, id1).toString().trimmed();
            f->Grid1->selectRow(i);
            f->btEnviar->click();
        }
        (confirma ? f->btConfirmar : f->btCancelar)->click();
    });
    vigia->start();
}

static QStringList itensDe(const QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
}

TEST_F(JanelaRelManejo, LinkDaFichaDaMatrizAbreOSeletorEConfirmadoPreencheALista) {
    // Three pregnant sows are prepared and only two are sent, so the list has to hold the chosen
    // ones and not everything the picker found. Each gets a mating and a summary row to go with
    // its state.
    for (const char* id : {"FM-1", "FM-2", "FM-3"}) {
        const int m = r.InsereMatriz(QString::fromLatin1(id), QDate::currentDate().addDays(-300));
        const int c = r.InsereCobertura(m, 1, QDate::currentDate().addDays(-20));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'G', nuCiclos = 1 WHERE cdMatriz = %1").arg(m));
        r.InsereResumoMatriz(m, c, 0, 1);
    }
    TfmrRelManejo& f = abre();
    f.btPrimeiro->click();
    f.SelecionaItem(5);
    processa();
    EXPECT_EQ(f.vdPageControl1->currentWidget()->objectName(), QStringLiteral("tabFichaMatriz"));
    EXPECT_TRUE(f.lbSelecionarMatrizes->text().contains(QStringLiteral("Clique aqui para selecionar")));

    QStringList enviadas;
    NoSeletor(2, true, enviadas);
    // Emitting the signal stands in for a click on the label's link. It returns only after the
    // picker has closed, so the list can be checked straight away.
    emit f.lbSelecionarMatrizes->linkActivated(QStringLiteral("#"));
    ASSERT_EQ(enviadas.size(), 2);
    EXPECT_EQ(itensDe(f.ListaMatrizes), (QStringList{QStringLiteral("1:  ") + enviadas[0], QStringLiteral("2:  ") + enviadas[1]}));

    const QStringList antes = itensDe(f.ListaMatrizes);
    QStringList outras;
    NoSeletor(1, false, outras);
    emit f.lbSelecionarMatrizes->linkActivated(QStringLiteral("#"));
    // Shows that the second picker did open and send a sow before being cancelled; otherwise an
    // unchanged list would prove nothing.
    EXPECT_EQ(outras.size(), 1);
    EXPECT_EQ(itensDe(f.ListaMatrizes), antes);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

TEST_F(JanelaRelManejo, FecharDepoisDaFichaDeGrupoApagaSoOsRegistrosDaGranjaEDaSessao) {
    // The logical name is turned into the table's real name, which the SQL below has to use;
    // CriaTabelaTemp takes the logical name.
    const QString ficha = RetornaTabelaTemp(QStringLiteral("FichaMatriz"));
    const QString registros = RetornaTabelaTemp(QStringLiteral("FichaMatrizRegistros"));
    CriaTabelaTemp(QStringLiteral("FichaMatriz"));
    CriaTabelaTemp(QStringLiteral("FichaMatrizRegistros"));
    // Two rows for each of farms 1 and 2, then one card row for each of sessions 7 and 8. The rows
    // of farm 2 and session 8 are there to catch a delete with too wide a condition.
    for (int empresa : {1, 2})
        for (int i = 0; i < 2; ++i)
            r.Executa(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (cdMatriz, cdEmpresa, Matriz, Ordem) VALUES (%1, %2, 'M', %3)")
                          .arg(100 + i)
                          .arg(empresa)
                          .arg(i));
    for (int sessao : {7, 8}) r.Executa(QStringLiteral("INSERT INTO %1 (cdEmUso, Ordem, cdMatriz) VALUES (%2, 1, 101)").arg(ficha).arg(sessao));
    r.Executa(QStringLiteral("INSERT INTO %1 (cdMatriz, TotalRegistros) VALUES (101, 3)").arg(registros));
    const auto conta = [&](const QString& sql) {
        QSqlQuery q = r.Conexao().Executa(sql);
        // -1 means the query gave no row, which keeps a failed count apart from a true count of 0.
        return q.next() ? q.value(0).toInt() : -1;
    };
    TfmrRelManejo& f = abre();
    // Set by hand in place of printing a group card: the flag and the session tell the closing
    // code that there are rows to delete and whose they are.
    f.GrupoFichaMatrizGravado = true;
    f.SessaoFichaMatriz = QStringLiteral("7");
    fecha();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrGrupoFichaMatriz WHERE cdEmpresa = 1")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrGrupoFichaMatriz WHERE cdEmpresa = 2")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + ficha + QStringLiteral(" WHERE cdEmUso = 7")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + ficha + QStringLiteral(" WHERE cdEmUso = 8")), 1);
    // This table is filled without a session, so its row goes even though session 8 still has a
    // card for the same sow, 101.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + registros), 0);
}

TEST_F(JanelaRelManejo, FavoritoMostraAEstrela) {
    // The user is set before the window opens and matches the inserted row, which marks report 14
    // for user 3 on farm 1. Report 12 has no such row and has to swap the two stars back.
    vdAplicacao.SetUsuario(QStringLiteral("3"));
    r.Executa(QStringLiteral("INSERT INTO emrRelatorioFavoritos (cdEmpresa, cdUsuario, cdRelatorio, nomeRelatorio) VALUES (1, 3, 14, 'Mapa')"));
    TfmrRelManejo& f = abre();
    f.btReproducao->click();
    f.SelecionaItem(14);
    processa();
    EXPECT_TRUE(f.imEstrelaFavorita->isVisible());
    EXPECT_FALSE(f.imEstrelaNormal->isVisible());
    f.SelecionaItem(12);
    processa();
    EXPECT_FALSE(f.imEstrelaFavorita->isVisible());
    EXPECT_TRUE(f.imEstrelaNormal->isVisible());
}

TEST_F(JanelaRelManejo, FiltroDeCioDeMarraPorRelatorio) {
    TfmrRelManejo& f = abre();
    f.btPrimeiro->click();
    f.SelecionaItem(9);
    processa();
    ASSERT_EQ(f.vdPageControl1->currentWidget()->objectName(), QStringLiteral("tabPrevCioMarra"));
    EXPECT_FALSE(f.rbFiltrarPeriodo->isVisible());
    EXPECT_FALSE(f.rbFiltrarIdade->isVisible());
    // Report 9 has no choice between period and age, so the radio buttons go and the panels move
    // up: the period panel to y = 20, the age panel 15 pixels below its end.
    EXPECT_EQ(f.pnPeriodoCio->pos(), QPoint(15, 20));
    EXPECT_EQ(f.pnIdadeCio->pos(), QPoint(15, 20 + f.pnPeriodoCio->height() + 15));
    EXPECT_EQ(f.gbCioMarra->height(), 125);
    f.SelecionaItem(8);
    processa();
    EXPECT_TRUE(f.rbFiltrarPeriodo->isVisible());
    EXPECT_TRUE(f.rbFiltrarIdade->isVisible());
    EXPECT_EQ(f.pnPeriodoCio->x(), 29);
    // QRect::bottom() is y + height - 1, so the 1 reaches the real lower edge and 12 is the gap
    // between each radio button and its panel.
    EXPECT_EQ(f.pnPeriodoCio->y(), f.rbFiltrarPeriodo->geometry().bottom() + 1 + 12);
    EXPECT_EQ(f.pnIdadeCio->y(), f.rbFiltrarIdade->geometry().bottom() + 1 + 12);
    EXPECT_EQ(f.gbCioMarra->height(), 141);
}

TEST_F(JanelaRelManejo, BarrasDeFaseSeguemAGranja) {
    ContextoGranja.flPreCreche = QStringLiteral("N");
    ContextoGranja.flHospital = QStringLiteral("U");
    ContextoGranja.flNome3 = QStringLiteral("M");
    ContextoGranja.flNome4 = QStringLiteral("E");
    TfmrRelManejo& f = abre();
    f.btGeral->click();
    f.SelecionaItem(73);
    processa();
    EXPECT_TRUE(f.gbFases->isVisible());
    EXPECT_TRUE(f.btPreCreche2->isHidden());
    // Checked separately from being hidden, because hiding a box does not change its state; the
    // phase the farm lacks must also be left unselected.
    EXPECT_FALSE(f.ckPreCreche->Checked());
    EXPECT_TRUE(f.ckPreCreche->isHidden());
    for (TvdCheckBox* c : {f.ckReproducao, f.ckMaternidade, f.ckCreche, f.ckRecria, f.ckTerminacao, f.ckHospital}) {
        EXPECT_TRUE(c->Checked()) << c->objectName().toStdString();
        EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
    }
    EXPECT_EQ(f.btHospital->text(), QStringLiteral("Enfermaria"));
    EXPECT_EQ(f.btReproducaoVG->text(), QStringLiteral("Macho"));
    // flNome1 is not set in this test, so the term is taken from the window's own conditions
    // instead of being written out.
    EXPECT_EQ(f.btMaternidadeVG->text(), QStringLiteral("Matriz/") + f.Condicoes().marra);
    EXPECT_TRUE(f.btPreCrecheVG->isHidden());
    // Outside Geral the general report's phase box is hidden.
    f.btReproducao->click();
    processa();
    // isVisibleTo asks about visibility relative to the window, so the answer does not depend on
    // the window itself being on screen.
    EXPECT_FALSE(f.gbFases->isVisibleTo(&f));
}

// Reports 13 and 23 share the page tabDesempenho, so the room search has to be shown or hidden as
// the report changes. Its SQL must be the one RetornaSalasFase gives for phase "2".
TEST_F(JanelaRelManejo, SalaSoNoDesempenhoDaMaternidade) {
    TfmrRelManejo& f = abre();
    EXPECT_FALSE(f.seGrupoCoberturaDesempenho->Config.vdSQL.isEmpty());  // set each time the window is active
    f.btReproducao->click();
    f.SelecionaItem(13);
    processa();
    EXPECT_FALSE(f.seSalaDesempenho->isVisible());
    f.btMaternidade->click();
    f.SelecionaItem(23);
    processa();
    ASSERT_EQ(f.vdPageControl1->currentWidget()->objectName(), QStringLiteral("tabDesempenho"));
    EXPECT_TRUE(f.seSalaDesempenho->isVisible());
    QStringList salasMaternidade;
    mrSQLFirebird.RetornaSalasFase(salasMaternidade, QStringLiteral("2"));
    EXPECT_EQ(f.seSalaDesempenho->Config.vdSQL, salasMaternidade);
}

// Reports 22 and 26 use the same controls but keep separate values. The date and the 120 typed
// under 22 must not appear under 26 and must return with 22. The minimum days follow the report:
// gestation for 22 and lactation for 26, cut to whole days by int().
TEST_F(JanelaRelManejo, PrevisoesGuardamSeusValores) {
    TfmrRelManejo& f = abre();
    f.btMaternidade->click();
    f.SelecionaItem(22);
    processa();
    EXPECT_EQ(f.edDiasMinimoPrevisao->text(), QString::number(int(ContextoGranja.DiasGestacao_R)));
    EXPECT_TRUE(f.rgPrevisao->isVisible());
    f.edInicioPrevisao->SetData(QDate(2024, 3, 1));
    f.edDiasAte->setText(QStringLiteral("120"));
    f.SelecionaItem(26);
    processa();
    EXPECT_FALSE(f.rgPrevisao->isVisible());
    EXPECT_EQ(f.edDiasMinimoPrevisao->text(), QString::number(int(ContextoGranja.DiasLactacao_R)));
    EXPECT_TRUE(f.edDiasAte->text().isEmpty());
    EXPECT_FALSE(f.edInicioPrevisao->GetData().isValid());
    EXPECT_EQ(f.ckMostrarRealizados->Caption(), QStringLiteral("Mostrar os desmames já realizados"));
    f.SelecionaItem(22);
    processa();
    EXPECT_EQ(f.edInicioPrevisao->GetData(), QDate(2024, 3, 1));
    EXPECT_EQ(f.edDiasAte->text(), QStringLiteral("120"));
}

TEST_F(JanelaRelManejo, JanelaSemDonoNuncaAparece) {
    // Held by a unique_ptr because there is no parent to delete it.
    auto f = std::make_unique<TfmrRelManejo>();
    f->show();
    processa();
    EXPECT_FALSE(f->isVisible());
    EXPECT_GT(f->TreeView1->topLevelItemCount(), 0);  // still usable for printing
}

}  // namespace
