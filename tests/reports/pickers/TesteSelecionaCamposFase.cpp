// The pickers of one phase the opener gives: the closed-lot report's columns (at most 17 per
// phase, the carcass-typing group only in finishing on a farm that types carcasses) and the lot
// card's operations (only those the phase and the farm's phases and production system have,
// sent one by one or a tab at a time). Opened from their report-centre pages or by their opener,
// the farm's rows read back after Confirmar and Cancelar. The shipped closed-lot catalogue has
// 5 columns in "Entradas" (1, 3-6), 7 in "Saídas" (7-13), 7 in "Desempenho" (14-20) and 4 in
// "Tipificação" (21-24); the lot-card one 4 in "Entradas" (1-4), 9 in "Saídas" (5-13) and 2 in
// "Sanidade e materiais" (15, 16).
#include "core/db/vdConnection.h"
#include "data/reports/SelecaoCamposFase.h"
#include "reports/centre/ConfiguracoesRelManejo.h"
#include "reports/pickers/TfmrRelSelecionaCamposFichaLote.h"
#include "reports/pickers/TfmrRelSelecionaCamposLotesFechados.h"
#include "support/JanelaAberta.h"
#include "tests/reports/centre/JanelaRelManejoTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/vdComum.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabBar>

namespace {

namespace S = SelecaoCamposFase;
using TCodigos = QList<int>;

class SelecionaCamposFase : public TJanelaRelManejoTeste {
protected:
    void SetUp() override {
        TJanelaRelManejoTeste::SetUp();
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        for (const char* t : {"emrConfigRelDesempLote", "emrConfigRelFichaLote"}) {
            r.Executa(QStringLiteral("DELETE FROM %1 WHERE cdEmpresa IN (1, 2)").arg(QLatin1String(t)));
            // another farm's choice, which farm 1's pickers never touch
            r.Executa(QStringLiteral("INSERT INTO %1 (cdCampo, cdEmpresa, cdFase, descricao, ordem) VALUES (3, 2, 4, 'x', 1)").arg(QLatin1String(t)));
        }
    }
    // The farm's codes of the phase, by code.
    TCodigos escolha(const char* tabela, int fase, int empresa = 1) {
        QSqlQuery q = r.Conexao().Executa(QStringLiteral("SELECT cdCampo FROM %1 WHERE cdEmpresa = %2 AND cdFase = %3 ORDER BY cdCampo")
                                              .arg(QLatin1String(tabela))
                                              .arg(empresa)
                                              .arg(fase));
        TCodigos l;
        while (q.next()) l << q.value(0).toInt();
        return l;
    }
    void escolhe(const char* tabela, int fase, const TCodigos& codigos) {
        for (int c : codigos)
            r.Executa(QStringLiteral("INSERT INTO %1 (cdCampo, cdEmpresa, cdFase, descricao, ordem) SELECT cdCampo, 1, %2, descricao, ordemGrupo "
                                     "FROM %3 WHERE cdCampo = %4")
                          .arg(QLatin1String(tabela))
                          .arg(fase)
                          .arg(QLatin1String(tabela) == QLatin1String("emrConfigRelDesempLote") ? QStringLiteral("emrCamposRelDesempLote")
                                                                                             : QStringLiteral("emrCamposRelFichaLote"))
                          .arg(c));
    }
    static QStringList abas(const QTabBar* t) {
        QStringList l;
        for (int i = 0; i < t->count(); ++i) l << t->tabText(i).trimmed();
        return l;
    }
    static void mostraAba(TfvdFormSelecionaCamposFase& s, int grupo) {
        for (int i = 0; i < s.PageControl1->count(); ++i)
            if (s.PageControl1->tabData(i).toInt() == grupo) s.PageControl1->setCurrentIndex(i);
        ProcessaJanelaRelManejo();
    }
    static TCodigos oferecidos(TfvdFormSelecionaCamposFase& s) {
        TCodigos l;
        for (s.Query.First(); !s.Query.Eof(); s.Query.Next()) l << int(s.Query.FieldByName(QStringLiteral("cdCampo")).AsInteger());
        return l;
    }
    static bool enviarVisivel(TfvdFormSelecionaCamposFase& s) { return !s.btEnviar->isHidden() && s.btEnviar->isEnabled(); }
    static bool vermelho(const QLabel* l) { return l->palette().color(QPalette::WindowText) == CorTColor(5531122); }
};

// From the nursery's closed-lot page with "Completo": the link opens the picker of phase 4 (no
// carcass typing there), 10 chosen take a 7-column tab to 17 and both send buttons hide; a
// return shows them again; at 12 the same tab stays where it is.
TEST_F(SelecionaCamposFase, LotesFechadosNoMaximo17PorFase) {
    escolhe("emrConfigRelDesempLote", 4, {1, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    TfmrRelManejo& f = abre();
    f.btCreche->click();
    ProcessaJanelaRelManejo();
    f.SelecionaItem(44);
    ProcessaJanelaRelManejo();
    QWidget* caixa = f.vdPageControl1->currentWidget()->findChild<QWidget*>(QStringLiteral("gbConfigLotesFechados"));
    ASSERT_NE(caixa, nullptr);
    f.rgLotesFechados->Botoes().at(0)->click();
    EXPECT_TRUE(caixa->isHidden()) << "the summary has no columns to choose";
    f.rgLotesFechados->Botoes().at(1)->click();
    ProcessaJanelaRelManejo();
    EXPECT_FALSE(caixa->isHidden());
    auto* link = caixa->findChild<QLabel*>(QStringLiteral("lbConfigRelLotesFechados"));
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(AoMostrar<TfmrRelSelecionaCamposLotesFechados>([&] { emit link->linkActivated(QStringLiteral("#")); },
                                                                [&](TfmrRelSelecionaCamposLotesFechados& s) {
        EXPECT_EQ(s.Fase, 4);
        EXPECT_EQ(s.lbAviso->text(), QStringLiteral("Selecione no máximo 17 índices"));
        EXPECT_EQ(abas(s.PageControl1), (QStringList{QStringLiteral("Entradas"), QStringLiteral("Saídas"), QStringLiteral("Desempenho")}));
        EXPECT_TRUE(s.btcima->isHidden());
        EXPECT_EQ(s.lbTotalGeral->text(), QStringLiteral("Total: 10"));
        mostraAba(s, 3);
        EXPECT_EQ(oferecidos(s), (TCodigos{14, 15, 16, 17, 18, 19, 20}));
        // To look at the picker: the file to save it into.
        if (const QString arquivo = qEnvironmentVariable("MIREL_CAPTURA_SELETORES"); !arquivo.isEmpty()) s.grab().save(arquivo + QStringLiteral("-lotesfechados.png"));
        EXPECT_TRUE(enviarVisivel(s));
        s.btEnviarTodos->click();
        EXPECT_EQ(s.TotalFase(), 17);
        EXPECT_EQ(s.Lista->count(), 7);
        EXPECT_TRUE(s.btEnviar->isHidden());
        EXPECT_TRUE(s.btEnviarTodos->isHidden());
        EXPECT_TRUE(vermelho(s.lbTotalGeral));
        s.Lista->setCurrentRow(0);
        s.btVoltar->click();
        EXPECT_EQ(s.TotalFase(), 16);
        EXPECT_TRUE(enviarVisivel(s));
        EXPECT_FALSE(vermelho(s.lbTotalGeral));
        // the 17th by itself, then nothing more
        s.Grid1->selectRow(0);
        s.btEnviar->click();
        EXPECT_EQ(s.TotalFase(), 17);
        EXPECT_TRUE(s.btEnviar->isHidden());
        s.btConfirmar->click();
    }));
    EXPECT_EQ(escolha("emrConfigRelDesempLote", 4), (TCodigos{1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(escolha("emrConfigRelDesempLote", 4, 2), TCodigos{3});
}

TEST_F(SelecionaCamposFase, LotesFechadosEnviarTodosQueNaoCabeNaoFazNadaECancelarNaoGuarda) {
    escolhe("emrConfigRelDesempLote", 5, {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    ASSERT_TRUE(AoMostrar<TfmrRelSelecionaCamposLotesFechados>([&] { ConfiguraIndicesLotesFechados(nullptr, 5); },
                                                                [&](TfmrRelSelecionaCamposLotesFechados& s) {
        mostraAba(s, 3);
        EXPECT_EQ(s.TotalFase(), 12);
        s.btEnviarTodos->click();  // 12 + 7 would pass 17
        EXPECT_EQ(s.TotalFase(), 12);
        EXPECT_EQ(s.Lista->count(), 0);
        mostraAba(s, 1);
        s.btVoltarTodos->click();  // only this tab's columns go
        EXPECT_EQ(s.TotalFase(), 7);
        s.btCancelar->click();
    }));
    EXPECT_EQ(escolha("emrConfigRelDesempLote", 5), (TCodigos{1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

TEST_F(SelecionaCamposFase, TipificacaoSoNaTerminacaoDeQuemTipifica) {
    struct {
        const char* nome;
        int fase;
        const char* tipificacao;
        int abas;
    } const casos[] = {{"terminacao que tipifica", 6, "S", 4}, {"terminacao sem tipificar", 6, "N", 3}, {"recria que tipifica", 5, "S", 3}};
    for (const auto& c : casos) {
        r.Executa(QStringLiteral("UPDATE emrEmpresa SET flTipificacaoCarcaca = '%1' WHERE cdEmpresa = 1").arg(QLatin1String(c.tipificacao)));
        int abasVistas = -1;
        ASSERT_TRUE(AoMostrar<TfmrRelSelecionaCamposLotesFechados>([&] { ConfiguraIndicesLotesFechados(nullptr, c.fase); },
                                                                    [&](TfmrRelSelecionaCamposLotesFechados& s) {
            abasVistas = s.PageControl1->count();
            s.btCancelar->click();
        }))
            << c.nome;
        EXPECT_EQ(abasVistas, c.abas) << c.nome;
    }
}

// What each phase offers of the lot card's operations that depend on it (1 weaning entries,
// 3 phase transfers in, 6 declassified sales, 10 declassification, 11 phase transfers out).
TEST_F(SelecionaCamposFase, OperacoesDaFichaPorFaseEGranja) {
    struct {
        const char* nome;
        const char *sistema, *preCreche, *creche, *recria;
        int ultima, fase;
        TCodigos esperadas;
    } const casos[] = {
        {"ciclo completo, pre-creche", "C", "S", "S", "S", 6, 3, {1, 6, 11}},
        {"ciclo completo, creche apos a pre-creche", "C", "S", "S", "S", 6, 4, {3, 6, 11}},
        {"ciclo completo, creche sem pre-creche", "C", "N", "S", "S", 6, 4, {1, 6, 11}},
        {"ciclo completo, ultima fase", "C", "S", "S", "S", 6, 6, {3, 6}},
        {"sistema U, terminacao", "U", "N", "S", "N", 6, 6, {3, 10}},
        {"terminador sem recria nem creche", "T", "N", "N", "N", 6, 6, {6}},
        {"sistema H, creche sem pre-creche", "H", "N", "S", "S", 6, 4, {3, 6, 11}},
    };
    TvdQuery q(&r.Conexao());
    for (const auto& c : casos) {
        S::TGranjaFicha g;
        g.sistema = QLatin1String(c.sistema);
        g.preCreche = QLatin1String(c.preCreche);
        g.creche = QLatin1String(c.creche);
        g.recria = QLatin1String(c.recria);
        g.ultimaFaseLote = c.ultima;
        const S::TCatalogo cat = S::FichaLote(c.fase, g);
        TCodigos oferecidas;
        for (const S::TGrupoCampos& grupo : S::Grupos(q, cat))
            for (S::AbreDisponiveis(q, cat, c.fase, grupo.ordemGrupo); !q.Eof(); q.Next()) {
                const int codigo = int(q.FieldByName(QStringLiteral("cdCampo")).AsInteger());
                if (TCodigos{1, 3, 6, 10, 11}.contains(codigo)) oferecidas << codigo;
            }
        std::sort(oferecidas.begin(), oferecidas.end());
        EXPECT_EQ(oferecidas, c.esperadas) << c.nome;
    }
    // a quote in a flag stays inside its literal
    S::TGranjaFicha estranha;
    estranha.sistema = QStringLiteral("'");
    EXPECT_NO_THROW(S::Grupos(q, S::FichaLote(4, estranha)));
}

// From the finishing lot card's link: operation 11 is not offered in the farm's last lot phase,
// and send-all of a tab adds only what the phase offers, so the card never lists an operation
// its phase does not have.
TEST_F(SelecionaCamposFase, FichaDoLoteEnviarTodosSoOQueAFaseTem) {
    TfmrRelManejo& f = abre();
    f.btTerminacao->click();
    ProcessaJanelaRelManejo();
    f.SelecionaItem(61);
    ProcessaJanelaRelManejo();
    auto* link = f.vdPageControl1->currentWidget()->findChild<QLabel*>(QStringLiteral("lbConfigFichaLote"));
    ASSERT_NE(link, nullptr) << f.vdPageControl1->currentWidget()->objectName().toStdString();
    ASSERT_TRUE(AoMostrar<TfmrRelSelecionaCamposFichaLote>([&] { emit link->linkActivated(QStringLiteral("#")); },
                                                            [&](TfmrRelSelecionaCamposFichaLote& s) {
        EXPECT_EQ(s.Fase, 6);
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Operações disponíveis"));
        EXPECT_EQ(abas(s.PageControl1),
                  (QStringList{QStringLiteral("Entradas"), QStringLiteral("Saídas"), QStringLiteral("Sanidade e materiais")}));
        mostraAba(s, 2);
        EXPECT_EQ(oferecidos(s), (TCodigos{5, 6, 7, 8, 9, 12, 13}));
        if (const QString arquivo = qEnvironmentVariable("MIREL_CAPTURA_SELETORES"); !arquivo.isEmpty()) s.grab().save(arquivo + QStringLiteral("-fichalote.png"));
        mostraAba(s, 1);
        s.btEnviarTodos->click();
        mostraAba(s, 2);
        s.btEnviarTodos->click();
        mostraAba(s, 3);
        s.Grid1->selectRow(1);
        s.btEnviar->click();
        EXPECT_EQ(s.ItensLista(), QStringList{QStringLiteral("Materiais")});
        s.btConfirmar->click();
    }));
    EXPECT_EQ(escolha("emrConfigRelFichaLote", 6), (TCodigos{2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 16}));
    EXPECT_EQ(escolha("emrConfigRelFichaLote", 4, 2), TCodigos{3});
}

}  // namespace
