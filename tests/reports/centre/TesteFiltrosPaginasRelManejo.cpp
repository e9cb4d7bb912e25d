// More of the report centre's filter pages as a user meets them: the lot-card page by the
// production system and the phase, the checks that run on leaving a pair of edits, the breeds of
// the comparison cleared, the task list's animal buttons, and a check box of a previewed report
// turned over by a click.
#include "reports/centre/TfmrRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "reportengine/CaixaMarcacao.h"
#include "reportengine/Relatorio.h"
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

}  // namespace
