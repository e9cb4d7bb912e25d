// More of the report centre's filter pages as a user meets them: the lot-card page by the
// production system and the phase, the checks that run on leaving a pair of edits, the breeds of
// the comparison cleared, the task list's animal buttons, and a check box of a previewed report
// turned over by a click.
#include "reports/centre/TfmrRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "reportengine/CaixaMarcacao.h"
#include "reportengine/Relatorio.h"
#include "core/db/vdQuery.h"
#include "ui/controls/PesquisaLookup.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "HiperlinksTeste.h"
#include "JanelaRelManejoTeste.h"

namespace {

void processa() { ProcessaJanelaRelManejo(); }

class FiltrosPaginasRelManejo : public TJanelaRelManejoTeste {
protected:
    TfmrRelManejo& abre() { return TJanelaRelManejoTeste::abre(1000, 760); }
    void escolhe(QAbstractButton* fase, int item) {
        ASSERT_NE(fase, nullptr);
        fase->click();
        processa();
        janela->SelecionaItem(item);
        processa();
    }
    QString pagina() const { return janela->vdPageControl1->currentWidget()->objectName(); }
    // The user leaves a pair of edits: focus in the first, then on a control outside the pair.
    void saiDoPar(TvdEdit* inicial, TvdEdit* final_, const char* i, const char* f) {
        QApplication::setActiveWindow(dono.get());
        inicial->setText(QLatin1String(i));
        final_->setText(QLatin1String(f));
        inicial->setFocus();
        processa();
        janela->btVisualizar->setFocus();
        processa();
    }
};

// The lot-card page: what shows by the production system and the phase whose card it is.
struct TCasoFichaLote {
    const char* nome;
    const char* sps;
    int botao;  // phase button's tag
    int item;
    bool tarefas, infoAdicional, tipoFicha, opcoes, financeiras, link;
};

TEST_F(FiltrosPaginasRelManejo, FichaDoLoteSegueOSistemaEAFase) {
    const TCasoFichaLote casos[] = {
        {"creche_ciclo_completo", "C", 4, 41, true, true, true, true, true, true},
        {"terminacao_ciclo_completo", "C", 6, 61, true, true, true, true, true, true},
        {"historico_de_lote_geral", "C", 7, 75, false, false, false, true, true, false},
        {"maternidade_desmame_segregado", "D", 2, 27, false, true, false, true, false, false},
    };
    for (const TCasoFichaLote& c : casos) {
        SCOPED_TRACE(c.nome);
        ContextoGranja.flSPS = QLatin1String(c.sps);
        TfmrRelManejo& f = abre();
        QAbstractButton* const botoes[] = {f.btPrimeiro, f.btReproducao, f.btMaternidade, f.btPreCreche,
                                           f.btCreche,   f.btRecria,     f.btTerminacao,  f.btGeral};
        escolhe(botoes[c.botao], c.item);
        ASSERT_EQ(pagina(), QStringLiteral("tabFichaLote"));
        EXPECT_EQ(f.ckListarTarefasPlanilha->isVisible(), c.tarefas);
        EXPECT_EQ(f.ckInfoAdicionalLote->isVisible(), c.infoAdicional);
        EXPECT_EQ(f.rgFicha->isVisible(), c.tipoFicha);
        EXPECT_EQ(f.gbOpcoesFichaLote->isVisible(), c.opcoes);
        EXPECT_EQ(f.ckInformacoesFinanceiras->isVisible(), c.financeiras);
        EXPECT_EQ(f.lbConfigFichaLote->isVisible(), c.link);
        EXPECT_TRUE(f.seLoteFicha->isVisible());
        dono.reset();
    }
}

TEST_F(FiltrosPaginasRelManejo, ParesConferidosAoSairDoPar) {
    TfmrRelManejo& f = abre();
    // gilt list ages, reversed: the message names "Idade" twice and the initial edit is emptied
    escolhe(f.btPrimeiro, 3);
    ASSERT_EQ(pagina(), QStringLiteral("tabMarras"));
    saiDoPar(f.edIdadeMarraI, f.edIdadeMarraF, "200", "150");
    EXPECT_EQ(mensagens, QStringList{"\"Idade\" inicial não pode ser maior que \"Idade\" final."});
    EXPECT_TRUE(f.edIdadeMarraI->text().isEmpty());
    f.edIdadeMarraF->clear();  // mended before going on
    // maternity map lactation days without the final one
    mensagens.clear();
    escolhe(f.btMaternidade, 25);
    ASSERT_EQ(pagina(), QStringLiteral("tabMapaMaternidade"));
    saiDoPar(f.edDiasLactacaoI, f.edDiasLactacaoF, "10", "");
    EXPECT_EQ(mensagens, QStringList{"Informe \"Lactação\" final."});
    EXPECT_EQ(f.edDiasLactacaoI->text(), QStringLiteral("10"));
    f.edDiasLactacaoI->clear();
    // boar ages: the caption laid out around its two edits, the pair checked on leaving it
    mensagens.clear();
    escolhe(f.btPrimeiro, 4);
    QStringList rotulos;
    for (QLabel* l : f.pnIntervaloIdade->findChildren<QLabel*>()) rotulos << l->text();
    EXPECT_EQ(rotulos, (QStringList{"I&dade entre", "e", "dias"}));
    saiDoPar(f.edIdadeMachoI, f.edIdadeMachoF, "", "300");
    EXPECT_EQ(mensagens, QStringList{"Informe \"Idade\" inicial."});
    // a sound pair says nothing
    mensagens.clear();
    saiDoPar(f.edIdadeMachoI, f.edIdadeMachoF, "100", "300");
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
}

TEST_F(FiltrosPaginasRelManejo, LimparTiraAsRacasComparadas) {
    TfmrRelManejo& f = abre();
    escolhe(f.btReproducao, 13);
    f.rgTipoRelatorioDesempRep->Botoes().at(1)->click();
    f.rgGrupoDesempenho->Botoes().at(0)->click();
    processa();
    ASSERT_TRUE(f.gbComparaRacas->isVisible());
    // the page asks for dates, not for a year and a month
    EXPECT_TRUE(f.edInicioDesempenho->isVisible());
    EXPECT_FALSE(f.edAnoDesempenho->isVisible());
    EXPECT_FALSE(f.cbMesDesempenho->isVisible());
    // as the picker leaves them: two breeds chosen
    f.CodigosRacasComparadas = {QStringLiteral("1"), QStringLiteral("3")};
    f.RacasComparadas = {QStringLiteral("Landrace"), QStringLiteral("Duroc")};
    f.ListaRacasComparadas->addItems(f.RacasComparadas);
    ASSERT_NE(f.btLimparRacas, nullptr);
    EXPECT_TRUE(f.btLimparRacas->isVisible());
    f.btLimparRacas->click();
    EXPECT_TRUE(f.CodigosRacasComparadas.isEmpty());
    EXPECT_TRUE(f.RacasComparadas.isEmpty());
    EXPECT_EQ(f.ListaRacasComparadas->count(), 0);
}

// A check box of a report the window previews turns over when the user clicks it, and the
// window takes the click of its handler without a word.
TEST_F(FiltrosPaginasRelManejo, CaixaDoRelatorioViraNoClique) {
    TfmrRelManejo& f = abre();
    auto rel = std::make_shared<TRelatorio>(TModeloRelatorio::LeTexto(R"json({
      "formato": "mirel-relatorio", "nome": "Tarefas",
      "bandas": {"detalhe": {"altura": 6, "componentes": [
        {"tipo": "campo", "nome": "nmTarefa", "campo": "nmTarefa", "largura": 40, "altura": 5},
        {"tipo": "marca", "nome": "myCheckBox1", "campo": "flFeita", "esquerda": 50, "largura": 4, "altura": 4,
         "aoClicar": "myCheckBox1DrawCommandClick"}]}}})json"));
    auto dados = std::make_shared<TConjuntoDadosMemoria>(QStringList{"nmTarefa", "flFeita"});
    dados->AdicionaLinha({QStringLiteral("Vacinar"), QStringLiteral("N")});
    dados->AdicionaLinha({QStringLiteral("Pesar"), QStringLiteral("S")});
    rel->DefineDados(QStringLiteral("ppGeral"), dados);
    QStringList antes, depois;
    f.MostraPreview = [&](TfvdFormPreview2002& p) {
        const auto marcas = [&p] {
            QStringList m;
            for (const TItemPagina* i : ItensDe(p.Documento(), QStringLiteral("myCheckBox1")))
                if (i->tipo == TTipoItem::Texto) m << i->texto;
            return m;
        };
        antes = marcas();
        const QList<TAreaClicavel> caixas = AreasDe(p.Documento(), QStringLiteral("myCheckBox1"));
        ASSERT_EQ(caixas.size(), 2);
        ClicaArea(p, caixas.at(0));
        ClicaArea(p, caixas.at(1));
        ClicaArea(p, caixas.at(1));
        depois = marcas();
    };
    f.Base().Destino = QStringLiteral("Screen");
    f.Base().ImprimeRelatorio(rel);
    EXPECT_EQ(antes, (QStringList{"", "X"}));
    EXPECT_EQ(depois, (QStringList{"X", "X"}));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
}

TEST_F(FiltrosPaginasRelManejo, BotoesDosAnimaisDaListaDeTarefas) {
    // a task for empty sows (phase 0), one for lactating sows (phase 2), one for nursery piglets (phase 4)
    for (const char* linha : {"1, 1, 2, 0, 10", "2, 1, 3, 2, 5", "3, 1, 4, 4, 3"})
        r.Executa(QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdTarefaPlanilhaTrabalho, cdFase, Inicio) "
                                 "VALUES (%1)").arg(QLatin1String(linha)));
    TfmrRelManejo& f = abre();
    f.btReproducao->click();  // the reproduction's tasks loaded first
    processa();
    escolhe(f.btGeral, 71);
    ASSERT_EQ(pagina(), QStringLiteral("tabPlanilhaTrabalho"));
    // the general list opens on the ticked animals' tasks, every phase here
    EXPECT_EQ(f.qyPlanilha->RecordCount(), 3);
    auto* gestantes = f.findChild<QAbstractButton*>(QStringLiteral("btPlanilhaGestantes"));
    auto* leitoes = f.findChild<QAbstractButton*>(QStringLiteral("btPlanilhaLeitoes"));
    ASSERT_TRUE(gestantes && leitoes);
    ASSERT_TRUE(gestantes->isVisible());
    gestantes->click();
    EXPECT_FALSE(f.ckPlanilhaGestantes->Checked());
    EXPECT_EQ(f.SituacoesPlanilhaAtual, QStringLiteral("0,2,3,4,5,6"));
    leitoes->click();
    EXPECT_EQ(f.SituacoesPlanilhaAtual, QStringLiteral("0,2"));
    EXPECT_EQ(f.qyPlanilha->RecordCount(), 2);
    gestantes->click();
    EXPECT_TRUE(f.ckPlanilhaGestantes->Checked());
    EXPECT_EQ(f.SituacoesPlanilhaAtual, QStringLiteral("0,1,2"));
}

// The values of one column over the rows a lookup offers.
QStringList oferecidos(TvdConnection& conexao, TvdSearch* s, const char* campo) {
    QStringList r;
    if (!s) return {QStringLiteral("(sem pesquisa)")};
    TvdQuery q(&conexao);
    q.SQL() = MontaSQLPesquisa(s->Config, {});
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QLatin1String(campo)).AsString().trimmed();
    return r;
}

// Which lots the lot card, the lot sales and the global sales offer, by the production system and
// the phase: the phase's lots and the later ones, or the lots of every phase. A lot of situation
// '0' is in the register only, so it tells a lot list from the bare register.
struct TCasoListaLotes {
    const char* nome;
    const char* sps;
    int botao;  // phase button's tag
    int item;
    const char* ficha;   // lots offered, joined by ","; "*" = the bare register (lot 0 among them)
    const char* vendas;
    const char* global;
};

TEST_F(FiltrosPaginasRelManejo, LotesDasPesquisasSeguemAFase) {
    r.InsereLoteComDatas(901, QStringLiteral("LT3"), QStringLiteral("3"));
    r.InsereLoteComDatas(902, QStringLiteral("LT4"), QStringLiteral("4"));
    r.InsereLoteComDatas(903, QStringLiteral("LT6"), QStringLiteral("6"));
    r.InsereLoteComDatas(904, QStringLiteral("LT0"), QStringLiteral("0"));
    const TCasoListaLotes casos[] = {
        // the nursery's lots and those that went on; the global sales keep the register
        {"creche_ciclo_completo", "C", 4, 41, "LT4,LT6", "LT4,LT6", "*"},
        // the general history: every phase for the three
        {"geral_ciclo_completo", "C", 7, 75, "LT3,LT4,LT6", "LT3,LT4,LT6", "LT3,LT4,LT6"},
        // a finishing farm: the global sales list every phase under a lot phase
        {"creche_terminacao", "T", 4, 41, "LT4,LT6", "LT4,LT6", "LT3,LT4,LT6"},
        {"creche_so_creche", "H", 4, 41, "LT4,LT6", "LT4,LT6", "LT3,LT4,LT6"},
        // segregated weaning: the maternity's lots on the card, every phase on the sales
        {"maternidade_desmame_segregado", "D", 2, 27, "LT3,LT4,LT6", "LT3,LT4,LT6", "LT3,LT4,LT6"},
    };
    const auto confere = [this](TvdSearch* s, const char* esperado, const char* qual) {
        const QStringList lotes = oferecidos(r.Conexao(), s, "nmLote");
        if (QLatin1String(esperado) == QLatin1String("*")) {
            EXPECT_TRUE(lotes.contains(QStringLiteral("LT0"))) << qual << ": " << lotes.join(',').toStdString();
            return;
        }
        QStringList nossos;
        for (const QString& l : lotes)
            if (l.startsWith(QLatin1String("LT"))) nossos << l;
        nossos.sort();
        EXPECT_EQ(nossos.join(QLatin1Char(',')).toStdString(), esperado) << qual;
    };
    for (const TCasoListaLotes& c : casos) {
        SCOPED_TRACE(c.nome);
        ContextoGranja.flSPS = QLatin1String(c.sps);
        TfmrRelManejo& f = abre();
        QAbstractButton* const botoes[] = {f.btPrimeiro, f.btReproducao, f.btMaternidade, f.btPreCreche,
                                           f.btCreche,   f.btRecria,     f.btTerminacao,  f.btGeral};
        escolhe(botoes[c.botao], c.item);
        confere(f.seLoteFicha, c.ficha, "ficha do lote");
        confere(f.findChild<TvdSearch*>(QStringLiteral("seLoteVendas")), c.vendas, "vendas de lotes");
        confere(f.findChild<TvdSearch*>(QStringLiteral("seLoteVG")), c.global, "venda global");
        dono.reset();
    }
}

// The buyers of the lot sales: the entity search with documents, without entity 0 (the farm's own lots).
TEST_F(FiltrosPaginasRelManejo, CompradorDasVendasDeLotesSemAEntidadeZero) {
    r.Executa(QStringLiteral("UPDATE OR INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (0, 'PROPRIA') MATCHING (cdEntidade)"));
    r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (801, 'FRIGORIFICO A')"));
    TfmrRelManejo& f = abre();
    escolhe(f.btCreche, 41);
    auto* comprador = f.findChild<TvdSearch*>(QStringLiteral("seCompradorVendas"));
    ASSERT_NE(comprador, nullptr);
    const QStringList codigos = oferecidos(r.Conexao(), comprador, "cdEntidade");
    EXPECT_TRUE(codigos.contains(QStringLiteral("801"))) << codigos.join(',').toStdString();
    EXPECT_FALSE(codigos.contains(QStringLiteral("0"))) << codigos.join(',').toStdString();
    EXPECT_EQ(comprador->Config.vdPrimaryKeyName, QStringLiteral("cdEntidade"));
}

// The boar card on a farm that says "Macho": a label with the term before each lookup, Alt+M
// reaching the one in the herd and Alt+A the other; the active one's label in bold.
TEST_F(FiltrosPaginasRelManejo, RotulosDoMachoComAtalho) {
    ContextoGranja.flNome3 = QStringLiteral("M");
    TfmrRelManejo& f = abre();
    escolhe(f.btPrimeiro, 6);
    ASSERT_EQ(pagina(), QStringLiteral("tabFichaMacho"));
    ASSERT_TRUE(f.lbReprodutorPlantel && f.lbReprodutorForaPlantel);
    EXPECT_EQ(f.lbReprodutorPlantel->text(), QStringLiteral("&Macho"));
    EXPECT_EQ(f.lbReprodutorForaPlantel->text(), QStringLiteral("M&acho"));
    EXPECT_EQ(f.lbReprodutorPlantel->buddy(), f.seReprodutor);
    EXPECT_EQ(f.lbReprodutorForaPlantel->buddy(), f.seReprodutorForaPlantel);
    EXPECT_TRUE(f.lbReprodutorPlantel->isVisible());
    EXPECT_TRUE(f.lbReprodutorPlantel->font().bold());
    EXPECT_FALSE(f.lbReprodutorForaPlantel->font().bold());

    QApplication::setActiveWindow(dono.get());
    const auto focado = [](QWidget* w) { return w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()); };
    QTest::keyClick(dono.get(), Qt::Key_A, Qt::AltModifier);
    processa();
    EXPECT_TRUE(focado(f.seReprodutorForaPlantel));
    QTest::keyClick(dono.get(), Qt::Key_M, Qt::AltModifier);
    processa();
    EXPECT_TRUE(focado(f.seReprodutor));

    f.rbReprodutorForaPlantel->click();
    processa();
    EXPECT_FALSE(f.lbReprodutorPlantel->font().bold());
    EXPECT_TRUE(f.lbReprodutorForaPlantel->font().bold());
}

// The performance page reads from the top: period, filters, legend, extra columns, indices, and
// the compared breeds last.
TEST_F(FiltrosPaginasRelManejo, CaixasDoDesempenhoNaOrdemDeLeitura) {
    TfmrRelManejo& f = abre();
    escolhe(f.btReproducao, 13);
    QWidget* pag = f.vdPageControl1->currentWidget();
    ASSERT_EQ(pag->objectName(), QStringLiteral("tabDesempenho"));
    const auto topo = [pag](QWidget* w) {
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        return w->mapTo(pag, QPoint(0, 0)).y();
    };
    QWidget* periodo = f.edInicioDesempenho->parentWidget();
    // type "Geral": the legend under the filters
    for (QWidget* filtro : {static_cast<QWidget*>(f.pnCicloDesempenho), static_cast<QWidget*>(f.seGrupoCoberturaDesempenho)}) {
        EXPECT_LT(topo(periodo), topo(filtro));
        EXPECT_LT(topo(filtro), topo(f.cbLegendaDesempRep));
    }
    // "Por grupo" / "Raça": extra columns, indices, then the breeds
    f.rgTipoRelatorioDesempRep->Botoes().at(1)->click();
    f.rgGrupoDesempenho->Botoes().at(0)->click();
    processa();
    EXPECT_LT(topo(periodo), topo(f.pnCicloDesempenho));
    EXPECT_LT(topo(f.pnCicloDesempenho), topo(f.gbLinhasExtras));
    EXPECT_LT(topo(f.gbLinhasExtras), topo(f.gbConfigIndices));
    EXPECT_LT(topo(f.gbConfigIndices), topo(f.gbComparaRacas));
}

}  // namespace
