// The herd management screen on the herd fixture: phase buttons, the tree, the list and buttons
// each item binds, and what an entry form receives when Incluir, Alterar or Excluir opens it.
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "events/hub/TfmrManejo.h"
#include "events/lots/TfmrLancMaterial.h"
#include "events/sows/TfmrCadMatrizIAE.h"
#include "support/ImpressaoQt.h"
#include "support/JanelaAberta.h"
#include "support/RebanhoTeste.h"
#include "tests/events/hub/FormRegistroManejo.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/vdComum.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/main/fmrMenu.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMap>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace {

// Opens the herd screen on a farm built in a test database, drives its buttons and tree, and
// compares the query, grid and bound form with rows the test inserted itself. The screen takes its
// settings from the globals ContextoGranja and vdAplicacao, so SetUp puts them in a known state
// and TearDown restores them. Tests change farm flags first, then call abre(), then escolhe() to
// reach a phase and item, and read the result through coluna(). Messages land in mensagens, and
// RegistroManejo() records what an entry form was given.
class Manejo : public ::testing::Test {
protected:
    void SetUp() override {
        // The whole application object is copied because SetUp replaces its connection and some
        // tests change its user and security settings; TearDown assigns the copy back so later
        // tests don't inherit them.
        salvo = vdAplicacao;
        ContextoGranja = TGlobaisGranja();
        // Loading for farm "1" comes after the reset, which would wipe it, and before the flags
        // below, so that the values the tests rely on have the last word.
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        mrSQLFirebird.RegistraTabelasTemp();
        TGlobaisGranja& g = ContextoGranja;
        // Baseline farm: full cycle "C" with the six phases in use, no hospital and no sow
        // location. Tests state just the flags they change, so a different baseline here shifts
        // the expectations of the others.
        g.flSPS = QStringLiteral("C");
        g.flReproducao = g.flMaternidade = g.flPreCreche = g.flCreche = g.flRecria = g.flTerminacao = QStringLiteral("S");
        g.flHospital = QStringLiteral("N");
        g.flLocalizacao = QStringLiteral("N");
        // The screen opens on the phase kept in this global and writes back the one it shows, so
        // without a fixed start a test would depend on where the previous one left off.
        g.UltimaFaseManejo = 0;
        // Answers 1 to whatever message the program raises and keeps the text, so no test waits
        // for a user and the wording can be compared afterwards.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        RegistraFormRegistroManejo();
        // The record is reached through a free function and outlives the fixture object; clearing
        // it keeps an earlier test's opening count and saved code from counting here.
        RegistroManejo() = {};
    }
    void TearDown() override {
        // The handler captures this, so it has to go before the fixture is destroyed; a message
        // raised later would otherwise write into a dead mensagens.
        DefineRespostaMensagens(nullptr);
        ContextoGranja = TGlobaisGranja();
        vdAplicacao = salvo;
    }
    // Handling an event can post further ones, such as a layout or a selection change, so a single
    // pass could leave the screen half updated when the expectations run. Five passes let those
    // follow-ups settle.
    static void processa() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // The caller owns the form, which is destroyed with the pointer. It is shown and its events
    // are processed before returning, so that start-up work tied to showing is done when a test
    // looks at it.
    std::unique_ptr<TfmrManejo> abre() {
        auto f = std::make_unique<TfmrManejo>();
        f->show();
        processa();
        return f;
    }
    // Walks the tree depth first, so children follow their parent ("Eventos", then "Parto"). The
    // iterator has no filter and also visits hidden items, so a text missing from the result means
    // the item is not in the tree at all.
    static QStringList itens(TfmrManejo& f) {
        QStringList r;
        for (QTreeWidgetItemIterator it(f.ListEsq); *it; ++it) r << (*it)->text(0);
        return r;
    }
    // Chooses the phase and the tree item, with every period.
    static void escolhe(TfmrManejo& f, int fase, int id) {
        // The phase goes first because the tree depends on it: item 42 has one caption in phase 3
        // and another in phase 4. The item goes last because a phase pressed on its own leaves a
        // selection too, as with 31 in the maternity.
        f.PressionaFase(f.BotaoFase(fase));
        f.PressionaPeriodo(f.btTodos);
        f.ListEsq->SelecionaItem(id);
        processa();
    }
    // Reads the query and not the grid, so key columns hidden on screen can be compared as well. A
    // field the query lacks has a negative index and gives an empty list, just as a query without
    // rows does.
    static QStringList coluna(TvdQuery& q, const QString& campo) {
        QStringList r;
        const int c = q.IndiceCampo(campo);
        for (int i = 0; c >= 0 && i < q.RecordCount(); ++i) r << q.Valor(i, c).toString().trimmed();
        return r;
    }
    // Inserts an animal movement dated 2024-09-01 and returns its code, which the tests look for
    // in cdMovAnimais. Callers pass negative quantities for animals leaving the lot. The old date
    // keeps these rows out of the current week, hence the use of the "all periods" button.
    int movimento(int fase, const QString& tipo, int lote, int qt, const QString& tipoVenda = {}) {
        TMovimentoTeste m;
        m.fase = fase;
        m.tipo = tipo;
        m.lote = lote;
        m.quantidade = qt;
        m.tipoVenda = tipoVenda;
        m.data = QDate(2024, 9, 1);
        return r.InsereMovimento(m);
    }

    TvdAplicacao salvo;
    // Must stay declared before r: members are built in declaration order and r is constructed
    // from this environment. Destruction runs the other way, so r goes first.
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    QStringList mensagens;
};

// Turning reproduction off hides both Botao1 and btReproducao, so the remembered phase 0 has no
// visible button. The screen then settles on 2, the maternity, and stores that phase in the global
// as well.
TEST_F(Manejo, FazendaSemReproducaoAbreNaPrimeiraFaseVisivel) {
    ContextoGranja.flReproducao = QStringLiteral("N");
    auto f = abre();
    EXPECT_TRUE(f->Botao1->isHidden());
    EXPECT_TRUE(f->btReproducao->isHidden());
    EXPECT_EQ(f->FaseSelecionada(), 2);
    EXPECT_EQ(ContextoGranja.UltimaFaseManejo, 2);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Lançamentos"));
    EXPECT_EQ(itens(*f).mid(0, 2), (QStringList{"Eventos", "Parto"}));
}

TEST_F(Manejo, UltimaFaseQueAFazendaNaoUsaVoltaAPrimeira) {
    // Phase 5 is remembered while flRecria takes it out of use. The screen falls back to the first
    // phase, 0, not to a neighbour such as 4 or 6, and overwrites the remembered value.
    ContextoGranja.UltimaFaseManejo = 5;
    ContextoGranja.flRecria = QStringLiteral("N");
    auto f = abre();
    EXPECT_EQ(f->FaseSelecionada(), 0);
    EXPECT_EQ(ContextoGranja.UltimaFaseManejo, 0);
}

TEST_F(Manejo, ReabreNaUltimaFase) {
    {
        // The inner scope destroys the first form before the second is built, so the phase can
        // reach the new one only through ContextoGranja.UltimaFaseManejo.
        auto f = abre();
        f->PressionaFase(f->btCreche);
        processa();
        EXPECT_EQ(ContextoGranja.UltimaFaseManejo, 4);
    }
    auto f = abre();
    EXPECT_EQ(f->FaseSelecionada(), 4);
    EXPECT_EQ(f->pnBotoes->GetSelecionado(), f->btCreche);
}

TEST_F(Manejo, BotoesDeFasePelaConfiguracaoDaGranja) {
    struct Caso {
        const char* nome;
        QString sps, hospital, termoHospital, preCreche, recria;
        bool desclassificados;
        int margem;  // -1: the design value stays
    } casos[] = {{"CicloCompleto", "C", "N", "H", "S", "S", false, 10},
                 {"CrecheSemPreCreche", "H", "U", "E", "N", "S", true, 100},
                 {"TerminacaoSemRecria", "T", "U", "H", "S", "N", false, 100},
                 {"UPL", "U", "V", "H", "S", "S", true, -1}};
    // The single hospital button appears for "U" alone; "N" and "V" both hide it. Its caption
    // follows flNome4, where "E" gives ENFERMARIA, and is checked even while the button is hidden.
    // The form is reopened for each case after the flags are set.
    for (const Caso& c : casos) {
        TGlobaisGranja& g = ContextoGranja;
        g.flSPS = c.sps;
        g.flHospital = c.hospital;
        g.flNome4 = c.termoHospital;
        g.flPreCreche = c.preCreche;
        g.flRecria = c.recria;
        auto f = abre();
        const int desenho = -1;
        EXPECT_EQ(f->btLeitoesDesc->isHidden(), !c.desclassificados) << c.nome;
        EXPECT_EQ(f->btHospitalUnico->isHidden(), c.hospital != QLatin1String("U")) << c.nome;
        EXPECT_EQ(f->btHospitalUnico->text(), c.termoHospital == QLatin1String("E") ? "ENFERMARIA" : "HOSPITAL") << c.nome;
        EXPECT_EQ(f->btPreCreche->isHidden(), c.preCreche == QLatin1String("N")) << c.nome;
        // For the UPL case the expected margin is read from a newly built TvdPanelBar, so the
        // check keeps holding if the control's default changes.
        if (c.margem != desenho) EXPECT_EQ(f->pnBotoes->vdMargin, c.margem) << c.nome;
        else EXPECT_EQ(f->pnBotoes->vdMargin, TvdPanelBar().vdMargin) << c.nome;
        // Going from button to tag and back must return the same button. Two buttons sharing a tag
        // would break this, since BotaoFase gives a single button per phase.
        for (TvdBitBtn* b : f->BotoesFase()) EXPECT_EQ(f->BotaoFase(b->Tag()), b);
    }
}

TEST_F(Manejo, PartosDaMaternidadeNoPeriodo) {
    auto f = abre();
    f->PressionaFase(f->btMaternidade);
    f->PressionaPeriodo(f->btSemana);
    processa();
    // No item was picked here: choosing the maternity and a period is enough to end up on 31, the
    // farrowings, with its grid and form bound.
    EXPECT_EQ(f->ListEsq->vdItemID(), 31);
    EXPECT_EQ(f->GradeAtual(), f->gridParto);
    EXPECT_EQ(f->qyDados->RecordCount(), 0) << "a semana de hoje não tem partos de 2024";
    f->PressionaPeriodo(f->btTodos);
    processa();
    QStringList ids = coluna(*f->qyDados, QStringLiteral("Matriz"));
    // A sow appears once per farrowing, so duplicates are dropped and the rest sorted before
    // comparing; the check is about which sows are listed, not about row count or order.
    ids.removeDuplicates();
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"101", "102"}));
    EXPECT_EQ(f->FormCadastroAtual(), QStringLiteral("fmrCadPartoIAE"));
    EXPECT_EQ(f->vdPageControl1->currentWidget()->objectName(), QStringLiteral("tabParto"));
    // The code cdParto has to stay in the query, since altering and repositioning depend on it,
    // but the user sees the sow's number instead.
    EXPECT_FALSE(f->gridParto->isColumnHidden(f->qyDados->IndiceCampo(QStringLiteral("Matriz"))));
    EXPECT_TRUE(f->gridParto->isColumnHidden(f->qyDados->IndiceCampo(QStringLiteral("cdParto"))));
}

TEST_F(Manejo, ItensDeLoteListamPelaFaseEscolhida) {
    r.InsereLote(10, QStringLiteral("A"));
    // The three deaths share lot and date and differ in phase and quantity, so a list that ignored
    // the phase would return more than the one code expected.
    const int terminacao = movimento(6, QStringLiteral("O"), 10, -3);
    const int desclassificado = movimento(7, QStringLiteral("O"), 10, -2);
    const int hospital = movimento(9, QStringLiteral("O"), 10, -1);
    ContextoGranja.flSPS = QStringLiteral("U");
    ContextoGranja.flHospital = QStringLiteral("V");  // a hospital per phase: no lot counts in every phase
    auto f = abre();
    struct {
        int fase, id, esperado;
        TvdDBGrid* grade;
    } casos[] = {{6, 74, terminacao, f->gridMorteLote}, {7, 74, desclassificado, f->gridMorteLote}};
    for (const auto& c : casos) {
        escolhe(*f, c.fase, c.id);
        EXPECT_EQ(f->GradeAtual(), c.grade) << c.fase;
        EXPECT_EQ(coluna(*f->qyDados, QStringLiteral("cdMovAnimais")), QStringList{QString::number(c.esperado)}) << c.fase;
        EXPECT_EQ(f->FormCadastroAtual(), QStringLiteral("fmrCadMorteIAE")) << c.fase;
    }
    ContextoGranja.flHospital = QStringLiteral("U");
    // The hospital setting has changed, so a new form is needed. It is fully built before the
    // assignment destroys the old one; pointers taken from the old form, such as the grids in
    // casos, are dead from here on.
    f = abre();
    escolhe(*f, 9, 74);
    EXPECT_TRUE(coluna(*f->qyDados, QStringLiteral("cdMovAnimais")).contains(QString::number(hospital)));
    EXPECT_FALSE(coluna(*f->qyDados, QStringLiteral("cdMovAnimais")).contains(QString::number(terminacao)));
    // 71: the sale of the phase chosen; 78 its other exits.
    for (int fase : {6, 7, 9}) {
        // The same form moves back and forth between items 71 and 78, which proves that the health
        // bulletin button is hidden again on leaving the sale and not merely shown once.
        escolhe(*f, fase, 71);
        EXPECT_EQ(f->FormCadastroAtual(), QStringLiteral("fmrCadVendaLoteIAE")) << fase;
        EXPECT_FALSE(f->spBoletimSanitario->isHidden()) << fase;
        escolhe(*f, fase, 78);
        EXPECT_EQ(f->FormCadastroAtual(), QStringLiteral("fmrCadOutrasSaidasLoteIAE")) << fase;
        EXPECT_TRUE(f->spBoletimSanitario->isHidden()) << fase;
    }
}

TEST_F(Manejo, InsumosDeLoteLigamPelaFaseEscolhida) {
    r.InsereLote(10, QStringLiteral("A"));
    r.Executa(QStringLiteral("INSERT INTO efabRacao (cdRacao, nmRacao) VALUES (901, 'RACAO TESTE')"));
    r.Executa(QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao) VALUES (901, 1, 'A')"));
    QMap<int, int> consumos;  // phase -> launch
    // One feed use per phase, with the phase worked into its code: 906, 907 and 909. Lot, feed and
    // date are equal, so a wrong code in the list points straight to the phase it came from.
    for (int fase : {6, 7, 9}) {
        consumos[fase] = 900 + fase;
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, "
                                 "flTipoLancamento, qtRacao, cdFase, cdLote, flGeradoAutomatico) "
                                 "VALUES (%1, 1, 901, '2024-09-01', 'U', -40, %2, 10, 'N')")
                      .arg(consumos[fase])
                      .arg(fase));
    }
    ContextoGranja.flSPS = QStringLiteral("U");
    ContextoGranja.flHospital = QStringLiteral("U");
    auto f = abre();
    for (int fase : {6, 7, 9}) {
        escolhe(*f, fase, 76);
        ASSERT_EQ(f->ListEsq->vdItemID(), 76) << fase;
        EXPECT_EQ(f->GradeAtual(), f->gridRacaoLote) << fase;
        EXPECT_EQ(f->FormCadastroAtual(), QStringLiteral("fmrLancRacaoLote")) << fase;
        EXPECT_EQ(coluna(*f->qyDados, QStringLiteral("cdLancamentoRacao")), QStringList{QString::number(consumos[fase])}) << fase;
        escolhe(*f, fase, 77);
        EXPECT_EQ(f->GradeAtual(), f->gridVacinaLote) << fase;
        EXPECT_EQ(f->FormCadastroAtual(), QStringLiteral("fmrLancVacina")) << fase;
        escolhe(*f, fase, 79);
        EXPECT_EQ(f->GradeAtual(), f->gridMaterialLote) << fase;
        EXPECT_EQ(f->FormCadastroAtual(), QStringLiteral("fmrLancMaterial")) << fase;
    }
    // The sow phases list their own feed, never the lots'.
    escolhe(*f, 2, 36);
    EXPECT_EQ(f->GradeAtual(), f->gridRacao);
    EXPECT_EQ(f->FormCadastroAtual(), QStringLiteral("fmrLancRacaoBase"));
    // A query that never opened could also report no rows, so the open state is checked apart from
    // the count.
    EXPECT_TRUE(f->qyDados->Active());
    EXPECT_EQ(f->qyDados->RecordCount(), 0);
}

// The sow register lists the farm's sows and gilts of every situation within the entry period.
TEST_F(Manejo, PlantelListaAsMatrizesDaGranjaNoPeriodo) {
    // M1 becomes sold and M2 culled, while M3 keeps the situation the herd gave it. All three must
    // be listed, so a filter on situation slipping into the query would show up here.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'V', nuCiclos = 2 WHERE cdMatriz = %1").arg(r.M1));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'D', nuCiclos = 1 WHERE cdMatriz = %1").arg(r.M2));
    auto f = abre();
    escolhe(*f, 0, 1);
    ASSERT_EQ(f->ListEsq->vdItemID(), 1);
    EXPECT_EQ(f->GradeAtual(), f->gridDados);
    QStringList ids = coluna(*f->qyDados, QStringLiteral("cdMatriz"));
    ids.sort();
    QStringList esperado{QString::number(r.M1), QString::number(r.M2), QString::number(r.M3)};
    esperado.sort();
    EXPECT_EQ(ids, esperado) << "a matriz da granja 2 fica de fora; a marrã, a vendida e a descartada aparecem";
    f->PressionaPeriodo(f->btSemana);
    processa();
    EXPECT_TRUE(f->qyDados->Active());
    EXPECT_EQ(f->qyDados->RecordCount(), 0) << "nenhuma entrada de 2024 cai na semana de hoje";
}

// Vaccine and material items list the use launches of the chosen phase only; purchases stay out.
TEST_F(Manejo, VacinasEMateriaisListamOsLancamentosDaFase) {
    r.InsereLote(10, QStringLiteral("A"));
    r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo) VALUES (901, 'VACINA TESTE', 'V')"));
    r.Executa(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial) VALUES (901, 'MATERIAL TESTE')"));
    // There is no phase 8 in the set. Phases 0 to 2 are launched without a lot and 3 onwards with
    // lot 10, the same split that later decides which vaccine grid is expected.
    const QList<int> fases{0, 1, 2, 3, 4, 5, 6, 7, 9};
    for (int fase : fases) {
        const QString lote = fase >= 3 ? QStringLiteral("10") : QStringLiteral("NULL");
        // Vaccine launches are numbered 800 plus the phase and material launches 850 plus the
        // phase, so phase 6 gives 806 and 856. The two ranges don't meet, and each list can be
        // checked against one exact code.
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, "
                                 "flTipoLancamento, qtVacina, cdFase, cdLote) VALUES (%1, 1, 901, '2024-09-01', 'U', -2, %2, %3)")
                      .arg(800 + fase)
                      .arg(fase)
                      .arg(lote));
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, "
                                 "flTipoLancamento, qtMaterial, cdFase, cdLote) VALUES (%1, 1, 901, '2024-09-01', 'U', -3, %2, %3)")
                      .arg(850 + fase)
                      .arg(fase)
                      .arg(lote));
    }
    // Purchases, type 'C', are placed in phase 0 as 799 and 849. The lists of items 10 and 11 must
    // hold exactly 800 and 850, so a query that forgot the launch type would fail on the first
    // case.
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, "
                             "flTipoLancamento, qtVacina, cdFase) VALUES (799, 1, 901, '2024-09-01', 'C', 20, 0)"));
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, "
                             "flTipoLancamento, qtMaterial, cdFase) VALUES (849, 1, 901, '2024-09-01', 'C', 20, 0)"));
    ContextoGranja.flSPS = QStringLiteral("U");
    ContextoGranja.flHospital = QStringLiteral("U");
    struct {
        // Item codes for the tree: phases 0 to 6 have their own pairs, while 7 and 9 reuse 77 and
        // 79 of phase 6. For those three the item alone can't tell the lists apart, so the query
        // must take the phase from the pressed button.
        int fase, vacina, material;
    } casos[] = {{0, 10, 11}, {1, 23, 29}, {2, 37, 80}, {3, 47, 49}, {4, 57, 59},
                 {5, 67, 69}, {6, 77, 79}, {7, 77, 79}, {9, 77, 79}};
    auto f = abre();
    for (const auto& c : casos) {
        const bool lote = c.fase >= 3;
        escolhe(*f, c.fase, c.vacina);
        ASSERT_EQ(f->ListEsq->vdItemID(), c.vacina) << "fase " << c.fase;
        EXPECT_EQ(f->GradeAtual(), lote ? f->gridVacinaLote : f->gridVacina) << "fase " << c.fase;
        EXPECT_EQ(coluna(*f->qyDados, QStringLiteral("cdLancamentoVacina")), QStringList{QString::number(800 + c.fase)})
            << "fase " << c.fase;
        escolhe(*f, c.fase, c.material);
        ASSERT_EQ(f->ListEsq->vdItemID(), c.material) << "fase " << c.fase;
        // Materials use the lot grid in every phase tried, including those without a lot, unlike
        // vaccines, which switch grids at phase 3.
        EXPECT_EQ(f->GradeAtual(), f->gridMaterialLote) << "fase " << c.fase;
        EXPECT_EQ(coluna(*f->qyDados, QStringLiteral("cdLancamentoMaterial")), QStringList{QString::number(850 + c.fase)})
            << "fase " << c.fase;
        if (lote) EXPECT_EQ(coluna(*f->qyDados, QStringLiteral("cdLote")), QStringList{QStringLiteral("10")}) << "fase " << c.fase;
    }
    // The period bounds the launches too.
    escolhe(*f, 6, 77);
    f->PressionaPeriodo(f->btSemana);
    processa();
    EXPECT_TRUE(f->qyDados->Active());
    EXPECT_EQ(f->qyDados->RecordCount(), 0);
}

TEST_F(Manejo, ConsumoPelaCompraLimitaInclusaoDeVacinaEMaterial) {
    struct {
        const char* nome;
        QString sps;
        bool vacinaPelaCompra, materialPelaCompra;
        bool incluiVacina, incluiMaterial;
    } casos[] = {{"CicloCompletoPelaCompra", "C", true, true, true, true},
                 {"TerminacaoVacinaPelaCompra", "T", true, false, false, true},
                 {"CrecheMaterialPelaCompra", "H", false, true, true, false},
                 {"TerminacaoSemConsumoPelaCompra", "T", false, false, true, true}};
    // Consumption taken from purchases removes Incluir for vaccine or material, each by its own
    // flag, on the "T" and "H" farms. The full-cycle farm "C" has both flags on and still keeps
    // the button.
    for (const auto& c : casos) {
        ContextoGranja.flSPS = c.sps;
        ContextoGranja.flConsumoVacinaPelaCompra = c.vacinaPelaCompra;
        ContextoGranja.flConsumoMaterialPelaCompra = c.materialPelaCompra;
        auto f = abre();
        escolhe(*f, 6, 77);
        EXPECT_EQ(!f->spIncluir->isHidden(), c.incluiVacina) << c.nome;
        EXPECT_FALSE(f->spEditar->isHidden()) << c.nome;
        escolhe(*f, 6, 79);
        EXPECT_EQ(!f->spIncluir->isHidden(), c.incluiMaterial) << c.nome;
        // Feed has no part in these two flags, so its Incluir must remain in all four cases, even
        // right after an item that hid it.
        escolhe(*f, 6, 76);
        EXPECT_FALSE(f->spIncluir->isHidden()) << c.nome;
    }
}

TEST_F(Manejo, MovimentacaoDeLeitaoOfereceInclusaoColetiva) {
    auto f = abre();
    escolhe(*f, 2, 32);
    ASSERT_EQ(f->ListEsq->vdItemID(), 32);
    EXPECT_FALSE(f->spIncluirColetiva->isHidden());
    EXPECT_EQ(f->spIncluirColetiva->vdFormName(), QStringLiteral("fmrCadMovimentacaoColetivaI"));
    // The button is placed by its right edge, 19 pixels short of vdPanel2. With the panel at x 500
    // and a width of 100 it would start at 381, so a wider button moves left and does not overlap
    // the panel.
    EXPECT_EQ(f->spIncluirColetiva->x(), f->vdPanel2->x() - 19 - f->spIncluirColetiva->width());
    EXPECT_TRUE(coluna(*f->qyDados, QStringLiteral("cdMovMaternidade")).contains(QString::number(r.DoacaoM1M2)));
    escolhe(*f, 2, 34);
    EXPECT_TRUE(f->spIncluirColetiva->isHidden());
}

TEST_F(Manejo, VendaDeLeitaoDaMaternidadeListaFaseZeroSemBoletim) {
    r.InsereLote(10, QStringLiteral("A"));
    // Three exits that differ in one respect at a time: this one is expected, the next has sale
    // type "A", and the third belongs to phase 2. Though the item sits under the maternity, phase
    // 2, its list holds the sales recorded in phase 0.
    const int venda = movimento(0, QStringLiteral("V"), 10, -5, QStringLiteral("N"));
    const int saida = movimento(0, QStringLiteral("V"), 10, -1, QStringLiteral("A"));
    movimento(2, QStringLiteral("V"), 10, -4, QStringLiteral("N"));
    ContextoGranja.flSPS = QStringLiteral("D");
    auto f = abre();
    escolhe(*f, 2, 40);
    ASSERT_EQ(f->ListEsq->vdItemID(), 40);
    EXPECT_EQ(coluna(*f->qyDados, QStringLiteral("cdMovAnimais")), QStringList{QString::number(venda)});
    EXPECT_TRUE(f->spBoletimSanitario->isHidden());
    EXPECT_FALSE(f->spIncluir->isHidden());
    Q_UNUSED(saida);
}

TEST_F(Manejo, AcertoDeEstoqueSoSuperUsuarioAltera) {
    // With key checking off, the missing buttons can't be blamed on a denied permission; what
    // remains is the super user rule.
    vdAplicacao.SetCheckSeguranca(false);
    for (bool super : {false, true}) {
        vdAplicacao.SetUsuario(super ? QStringLiteral("0") : QStringLiteral("5"));
        // The explicit flag is false in both passes, so the user code alone makes the difference:
        // "0" counts as super user and "5" does not.
        vdAplicacao.SetSuperUsuario(false);
        auto f = abre();
        escolhe(*f, 2, 81);
        ASSERT_EQ(f->ListEsq->vdItemID(), 81);
        EXPECT_EQ(f->GradeAtual(), f->gridAcertoEstoque);
        EXPECT_TRUE(f->qyDados->Active()) << super;
        for (TvdBitBtn* b : {f->spIncluir, f->spEditar, f->spExcluir}) EXPECT_EQ(b->isHidden(), !super) << super;
        // An ordinary user still sees the rows, but no form is bound, so the item offers nothing
        // to open even apart from the hidden buttons.
        EXPECT_EQ(f->FormCadastroAtual(), super ? QStringLiteral("fmrCadAcertoMaternidade") : QString());
    }
}

TEST_F(Manejo, LocalizacaoDeMatrizesSoAltera) {
    ContextoGranja.flLocalizacao = QStringLiteral("A");
    auto f = abre();
    escolhe(*f, 1, 28);
    ASSERT_EQ(f->ListEsq->vdItemID(), 28);
    EXPECT_FALSE(f->spEditar->isHidden());
    EXPECT_TRUE(f->spIncluir->isHidden());
    EXPECT_TRUE(f->spExcluir->isHidden());
    EXPECT_TRUE(f->spLocalizacaoMatrizes->isHidden());
    EXPECT_TRUE(f->qyDados->Active());
    // Sow 103 is gestating; a lactating sow is never listed there.
    EXPECT_TRUE(coluna(*f->qyDados, QStringLiteral("cdMatriz")).contains(QString::number(r.M3)));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'L' WHERE cdMatriz = %1").arg(r.M3));
    // Choosing the same item again runs the list anew; the rows already loaded would not reflect
    // the update made directly in the database.
    escolhe(*f, 1, 28);
    EXPECT_FALSE(coluna(*f->qyDados, QStringLiteral("cdMatriz")).contains(QString::number(r.M3)));

    escolhe(*f, 2, 38);
    ASSERT_EQ(f->ListEsq->vdItemID(), 38);
    EXPECT_FALSE(f->spEditar->isHidden());
    EXPECT_TRUE(f->spIncluir->isHidden());
    EXPECT_TRUE(f->spExcluir->isHidden());
    EXPECT_FALSE(f->spLocalizacaoMatrizes->isHidden());
    // It takes the place of Excluir, which is hidden for this item. If both were ever shown
    // together they would lie on top of each other.
    EXPECT_EQ(f->spLocalizacaoMatrizes->pos(), f->spExcluir->pos());
    EXPECT_EQ(f->spLocalizacaoMatrizes->vdFormName(), QStringLiteral("fmrMovMatrizGrupoIAE"));
}

TEST_F(Manejo, DesclassificacaoDaUltimaFaseEscondePesoLeitao) {
    TGlobaisGranja& g = ContextoGranja;
    // Without these two phases the nursery, phase 4, becomes the last one, and there item 42 turns
    // from a transfer into a declassification. Phase 3 still has a phase after it and keeps the
    // transfer caption.
    g.flRecria = g.flTerminacao = QStringLiteral("N");
    g.flSPS = QStringLiteral("U");
    auto f = abre();
    // Looks the column up on each call because the query changes with the phase. A missing column
    // is reported as a failure of its own; returning false alone would satisfy the second use,
    // which expects the column to be visible.
    const auto pesoEscondido = [&] {
        const int c = f->qyDados->IndiceCampo(QStringLiteral("PesoLeitao"));
        EXPECT_GE(c, 0) << "sem a coluna Peso Leitão (kg)";
        return c >= 0 && f->gridTransfFase->isColumnHidden(c);
    };
    escolhe(*f, 4, 42);
    ASSERT_EQ(f->ListEsq->vdItemID(), 42);
    EXPECT_EQ(f->ListEsq->currentItem()->text(0), QStringLiteral("Desclassificação de Leitão"));
    EXPECT_EQ(f->GradeAtual(), f->gridTransfFase);
    EXPECT_TRUE(pesoEscondido());
    escolhe(*f, 3, 42);
    EXPECT_EQ(f->ListEsq->currentItem()->text(0), QStringLiteral("Transferência entre Fases"));
    EXPECT_FALSE(pesoEscondido());
}

TEST_F(Manejo, ChaveNegadaEscondeOItem) {
    vdAplicacao.SetCheckSeguranca(true);
    vdAplicacao.SetUsuario(QStringLiteral("5"));
    vdAplicacao.SetSuperUsuario(false);
    // The list holds denied keys, despite its name: the entry listed here makes "Morte de Leitão"
    // vanish, while "Desmame", which is not listed, stays in the tree.
    vdAplicacao.SetListaAutorizacaoUsuario({QStringLiteral("fmrManejo-33-T")});
    auto f = abre();
    f->PressionaFase(f->btMaternidade);
    processa();
    EXPECT_FALSE(itens(*f).contains(QStringLiteral("Morte de Leitão")));
    EXPECT_TRUE(itens(*f).contains(QStringLiteral("Desmame")));
    vdAplicacao.SetCheckSeguranca(false);
}

// The bound form opens with the phase, the mode, the list's current row and the connection;
// the farrowing form also takes a sow history already read, without reloading it. The row is
// its sow's latest farrowing, so the guard lets it be excluded too.
TEST_F(Manejo, IncluirAlterarExcluirEntregamOContextoAoFormulario) {
    const int m = r.InsereMatriz(QStringLiteral("300"), QDate(2024, 3, 1));
    const int ultimo = r.InserePartos(m, r.InsereCobertura(m, 1, QDate(2024, 4, 1)), 1, QDate(2024, 7, 25), 11);
    auto f = abre();
    escolhe(*f, 2, 31);
    ASSERT_GE(f->qyDados->RecordCount(), 2);
    const int campoParto = f->qyDados->IndiceCampo(QStringLiteral("cdParto"));
    // The row is searched by code because the list's order is not part of this test. The last
    // match wins, and -1 stops the test before an invalid index reaches the grid.
    int linha = -1;
    for (int i = 0; i < f->qyDados->RecordCount(); ++i)
        if (f->qyDados->Valor(i, campoParto).toInt() == ultimo) linha = i;
    ASSERT_GE(linha, 0);
    f->gridParto->setCurrentIndex(f->gridParto->model()->index(linha, 0));
    const QString cdParto = QString::number(ultimo);
    // Set by hand as if the sow's history had already been read; Incluir must then hand over
    // qyDadosMatriz and ask for no reload.
    f->HistoricoMatrizCarregado = true;
    struct {
        TvdBitBtn* botao;
        QChar modo;
    } casos[] = {{f->spIncluir, 'I'}, {f->spEditar, 'A'}, {f->spExcluir, 'E'}};
    for (const auto& c : casos) {
        // Cleared before each click so that aberturas must be exactly 1, which catches both a form
        // that failed to open and one opened twice.
        RegistroManejo() = {};
        c.botao->click();
        processa();
        const TRegistroManejo& reg = RegistroManejo();
        EXPECT_EQ(reg.aberturas, 1) << c.modo.toLatin1();
        EXPECT_EQ(reg.modo, c.modo);
        EXPECT_EQ(reg.fase, 2);
        EXPECT_EQ(reg.conexao, &r.Conexao());
        EXPECT_EQ(reg.dados, f->qyDados);
        if (c.modo != QLatin1Char('I')) EXPECT_EQ(reg.chaveLinha, cdParto) << c.modo.toLatin1();
        // Alterar and Excluir run the guard first, which reads a farrowing's history on its own
        // query: the form then reads its own.
        const bool historico = c.modo == QLatin1Char('I');
        EXPECT_EQ(reg.historico, historico ? f->qyDadosMatriz : nullptr) << c.modo.toLatin1();
        EXPECT_EQ(reg.recarrega, !historico) << c.modo.toLatin1();
    }
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();

    // Without a history read by the guard the form keeps its own.
    f->HistoricoMatrizCarregado = false;
    RegistroManejo() = {};
    f->spEditar->click();
    processa();
    EXPECT_EQ(RegistroManejo().historico, nullptr);
    EXPECT_TRUE(RegistroManejo().recarrega);
}

// After the form: the list opens again on the farrowing just saved, or on the one altered.
TEST_F(Manejo, ListaVoltaAoRegistroGravado) {
    auto f = abre();
    escolhe(*f, 2, 31);
    ASSERT_GE(f->qyDados->RecordCount(), 3);
    const auto chaveAtual = [&] {
        const int l = f->gridParto->currentIndex().row();
        return l < 0 ? QString() : f->qyDados->Valor(l, f->qyDados->IndiceCampo(QStringLiteral("cdParto"))).toString().trimmed();
    };
    RegistroManejo() = {};
    // The outcome is planted before the click: the registered form reports this code as saved and
    // closes with result 1, and the list must then stand on that farrowing.
    RegistroManejo().codigoGravado = QString::number(r.PartoM1C1);
    RegistroManejo().resultado = 1;
    f->spIncluir->click();
    processa();
    EXPECT_EQ(chaveAtual(), QString::number(r.PartoM1C1));
    f->gridParto->setCurrentIndex(f->gridParto->model()->index(1, 0));
    // The code is kept, not the row number, because the sort that follows can move the farrowing
    // to another row.
    const QString alterado = chaveAtual();
    // Sorting by a column other than the key makes the return to the altered record a real search.
    // The row is looked up again afterwards, as query rows are taken to match grid rows in the new
    // order.
    f->gridParto->sortByColumn(f->qyDados->IndiceCampo(QStringLiteral("nuVivo")), Qt::AscendingOrder);
    RegistroManejo().resultado = 1;
    const int linha = [&] {
        for (int i = 0; i < f->qyDados->RecordCount(); ++i)
            if (f->qyDados->Valor(i, f->qyDados->IndiceCampo(QStringLiteral("cdParto"))).toString().trimmed() == alterado) return i;
        return -1;
    }();
    f->gridParto->setCurrentIndex(f->gridParto->model()->index(linha, 0));
    f->spEditar->click();
    processa();
    EXPECT_EQ(RegistroManejo().chaveLinha, alterado);
    EXPECT_EQ(chaveAtual(), alterado);
}

// An entry saved out of the list's period (back-dated, or of a past year) is shown: the list goes
// to the first period holding it and says so; a code no period lists leaves the period as it was.
TEST_F(Manejo, LancamentoForaDoPeriodoAlargaALista) {
    const QDate hoje = HojePrograma();
    const int m = r.InsereMatriz(QStringLiteral("300"), hoje.addDays(-300));
    // Dates count back from the program's own today, so the test doesn't age. A farrowing 10 days
    // ago falls outside "7 dias" and inside "15 dias", the first period that can show it; the
    // service lies 115 days before it.
    const int recente = r.InserePartos(m, r.InsereCobertura(m, 1, hoje.addDays(-125)), 1, hoje.addDays(-10), 11);
    struct Caso {
        QString codigo;
        QString periodo;  // the period button checked afterwards
        QString mensagem;
    };
    const Caso casos[] = {
        {QString::number(recente), QStringLiteral("15 dias"),
         QStringLiteral("O registro gravado está fora do período \"7 dias\": a lista passou para o período \"15 dias\".")},
        {QString::number(r.PartoM1C1), QStringLiteral("Todos"),
         QStringLiteral("O registro gravado está fora do período \"7 dias\": a lista passou para o período \"Todos\".")},
        {QStringLiteral("987654"), QStringLiteral("7 dias"), QString()},
    };
    auto f = abre();
    escolhe(*f, 2, 31);
    for (const Caso& c : casos) {
        // Every case starts from the week again, since the previous one may have widened the
        // period. Messages are cleared after this press, so those compared come from the save
        // alone.
        f->PressionaPeriodo(f->btSemana);
        processa();
        mensagens.clear();
        RegistroManejo() = {};
        RegistroManejo().codigoGravado = c.codigo;
        RegistroManejo().resultado = 1;
        f->spIncluir->click();
        processa();
        QString marcado;
        for (TvdBitBtn* b : {f->btSemana, f->btQuinzena, f->bt30Dias, f->bt6meses, f->bt1Ano, f->btTodos})
            if (b->isChecked()) marcado = b->text().trimmed();
        EXPECT_EQ(marcado, c.periodo) << c.codigo.toStdString();
        EXPECT_EQ(mensagens, c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem}) << c.codigo.toStdString();
        // The unknown code moves neither the period nor the selection to a record, so there is no
        // row to compare for it.
        if (c.mensagem.isEmpty()) continue;
        const int l = f->gridParto->currentIndex().row();
        ASSERT_GE(l, 0) << c.codigo.toStdString();
        EXPECT_EQ(f->qyDados->Valor(l, f->qyDados->IndiceCampo(QStringLiteral("cdParto"))).toString().trimmed(), c.codigo);
    }
}

// Incluir on the sow register opens the program's own sow registration, not the missing-function notice.
TEST_F(Manejo, IncluirNoPlantelAbreCadastroDeMatriz) {
    auto f = abre();
    escolhe(*f, 0, 1);
    ASSERT_EQ(f->ListEsq->vdItemID(), 1);
    ASSERT_EQ(f->FormCadastroAtual(), QStringLiteral("fmrCadMatrizIAE"));
    struct {
        bool aberto = false;
        QChar modo;
        int fase = -1;
        TvdQuery* dados = nullptr;
        TvdConnection* conexao = nullptr;
    } visto;
    // The click may not return until the form closes, so the check has to run from inside the
    // form's own event loop. The timer looks every 20 ms, records what the form received and
    // closes it, which lets the click return.
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* cad = qobject_cast<TfmrCadMatrizIAE*>(w);
            if (!cad || !cad->isVisible() || visto.aberto) continue;
            // Everything needed is copied before close(), because the form may no longer exist by
            // the time the expectations run.
            visto = {true, cad->Operacao(), cad->cdFase, cad->dsDadosCad, cad->Ciclo.Conexao()};
            vigia.stop();
            cad->close();
        }
    });
    vigia.start();
    f->spIncluir->click();
    // Needed when the form never appeared: the timer would otherwise still be running while the
    // remaining events are processed.
    vigia.stop();
    processa();
    ASSERT_TRUE(visto.aberto) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(visto.modo, QLatin1Char('I'));
    EXPECT_EQ(visto.fase, f->FaseSelecionada());
    EXPECT_EQ(visto.dados, f->qyDados);
    EXPECT_EQ(visto.conexao, &r.Conexao());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    // The real registration form was opened, so the recording form used by other tests must not
    // have been touched.
    EXPECT_EQ(RegistroManejo().aberturas, 0);
}

// Incluir on a phase's material item opens the material consumption in mode I, on the phase.
TEST_F(Manejo, IncluirNoMaterialAbreOConsumoDeMaterialDaFase) {
    auto f = abre();
    escolhe(*f, 0, 11);  // the material launches of the sows
    ASSERT_EQ(f->FormCadastroAtual(), QStringLiteral("fmrLancMaterial"));
    ASSERT_TRUE(f->spIncluir->isEnabled());
    mensagens.clear();
    const bool aberto = AoMostrar<TfmrLancMaterial>([&] { f->spIncluir->click(); },
                                                    [&](TfmrLancMaterial& cad) {
                                                        EXPECT_EQ(cad.Operacao(), QLatin1Char('I'));
                                                        EXPECT_EQ(cad.cdFase, f->FaseSelecionada());
                                                        // Phase 0 concerns sows, whose launches carry no
                                                        // lot, so the lot field has no use here and must be
                                                        // hidden.
                                                        EXPECT_TRUE(cad.seLote->isHidden());
                                                    });
    processa();
    EXPECT_TRUE(aberto) << mensagens.join(" | ").toStdString();
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
}

TEST_F(Manejo, FormularioAindaAusenteMostraAvisoDeFuncaoIndisponivel) {
    // every entry form of the hub exists: one is taken out for the test and put back after
    struct TRepoe {
        // Registering again in a destructor covers the early returns of the ASSERT macros too.
        // Without it, later tests in the same process would find the material form missing. The
        // guard is declared before the class is removed.
        ~TRepoe() {
            TRegistroFormularios::RegisterClass(QStringLiteral("TfmrLancMaterial"),
                                                [](QWidget* dono) -> QWidget* { return new TfmrLancMaterial(dono); });
        }
    } repoe;
    TRegistroFormularios::RemoveClass(QStringLiteral("TfmrLancMaterial"));
    auto f = abre();
    escolhe(*f, 0, 11);  // the material launches of the sows
    // The item still names its form and Incluir stays enabled although the class is gone; the
    // absence is noticed at the click, which must answer with exactly one notice and open nothing.
    ASSERT_EQ(f->FormCadastroAtual(), QStringLiteral("fmrLancMaterial"));
    ASSERT_FALSE(TRegistroFormularios::Registrada(QStringLiteral("TfmrLancMaterial")));
    ASSERT_TRUE(f->spIncluir->isEnabled());
    // the filter and card buttons open their dialogs now: only the entry form is missing
    for (TvdBitBtn* b : {f->spIncluir}) {
        if (!b->isEnabled()) continue;
        mensagens.clear();
        b->click();
        processa();
        EXPECT_EQ(mensagens, QStringList{MensagemFuncaoIndisponivel()}) << b->objectName().toStdString();
    }
    EXPECT_EQ(RegistroManejo().aberturas, 0);
}

}  // namespace
