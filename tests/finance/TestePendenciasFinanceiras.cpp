// The finance screen's pending herd and feed-mill items: the tree per farm, the take-out
// writes, and the group used as a user does, opened from the main window's Financeiro menu on
// the herd fixture with its small feed mill (MILHO bought without a note on 02/01/2024).
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/Usuarios.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/SenhaUsuario.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/herd/mrCustomSQL.h"
#include "finance/PendenciasFinanceiras.h"
#include "finance/TfmrCadCompraVacinaIAE.h"
#include "finance/TfmrCadContaNotaIAE.h"
#include "finance/TfmrCadNotaSemFinanceiroIAE.h"
#include "finance/TfmrCentralNotas.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdStaticText.h"
#include "finance/TfmrFiltroCentralNotas.h"
#include "finance/TfmrFiltroRelCentralNotas.h"
#include "finance/TfmrFiltroRelFichaNota.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/reports/ItensNota.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "finance/TfmrFiltroRelPendenciaFinanceira.h"
#include "finance/TfmrFinanceiro.h"
#include "reportengine/Documento.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/reports/fvdFormPreview2002.h"
#include "programs/mirel/FormulariosMirel.h"
#include "registrations/TfmrCadNotaIAE.h"
#include "support/JanelaAberta.h"
#include "support/RebanhoTeste.h"
#include "support/ValoresBanco.h"
#include "tests/data/herd/FabricaRacaoTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"
#include "support/EntradaMenu.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace {

// ---- the tree ----------------------------------------------------------------------------------------

struct TCasoArvore {
    // Becomes the test's name through the generator at the end of the table, so it must be unique
    // and made of letters, digits and underscores.
    const char* nome;
    const char* sps;
    // Accented, so it is read as UTF-8; fromLatin1 would turn one accented letter into two
    // characters and upset the shortening by length.
    const char* termo;
    bool vende;  // every "sells" setting
    const char* esperado;  // "group>caption#id" joined by "|"
};

// Needs no database: the tree is worked out from the few farm settings in TGranjaPendencias.
class ArvorePendencias : public ::testing::TestWithParam<TCasoArvore> {};

TEST_P(ArvorePendencias, SegueOSistemaEOQueAGranjaVende) {
    const TCasoArvore& c = GetParam();
    TGranjaPendencias g;
    g.flSPS = QString::fromLatin1(c.sps);
    g.termoReprodutor = QString::fromUtf8(c.termo);
    // One flag drives the four settings, so a case has them all on or all off. With them on, the
    // sale items 18, 20, 22 and 24 appear beside the purchases.
    g.vendeIngrediente = g.vendeRacao = g.vendeVacina = g.vendeMaterial = c.vende;
    QStringList l;
    // The items are joined in the order in which they are returned, so a case fails on a changed
    // order as well as on a missing item.
    for (const TItemPendencia& i : ItensPendencia(g)) l << i.grupo + ">" + i.caption + "#" + QString::number(i.id);
    EXPECT_EQ(l.join('|'), QString::fromUtf8(c.esperado));
}

// "H" has the inputs alone, "T" adds the piglets, "D" has the herd without piglets and "C" has the
// three groups. The farm's word for the boar is cut in the sale caption only: the seven letters of
// "Varrões" become "Varrõe." there but stay whole in item 12, while the five of "Macho" fit both.
// The caption of item 22 ends in a space, which is compared too. Note that item 14 comes before
// item 13.
INSTANTIATE_TEST_SUITE_P(
    Casos, ArvorePendencias,
    ::testing::Values(
        TCasoArvore{"TerminacaoH_SoInsumos", "H", "Varrão", false,
                    "Insumos>Compra de Ingrediente#17|Insumos>Compra de Ração#19|Insumos>Compra de Vacina/Medic.#21|"
                    "Insumos>Compra de Material#23"},
        TCasoArvore{"CicloCompleto_TermoDeSeteLetrasCortado", "C", "Varrões", false,
                    "Plantel>Matriz/Varrões#12|Plantel>Venda de Matriz/Varrõe.#14|Plantel>Nota Fiscal#13|"
                    "Leitão>Compra de Leitão#15|Leitão>Venda de Leitão#16|Insumos>Compra de Ingrediente#17|"
                    "Insumos>Compra de Ração#19|Insumos>Compra de Vacina/Medic.#21|Insumos>Compra de Material#23"},
        TCasoArvore{"Desmamados_TermoDeCincoLetrasInteiro_VendeTudo", "D", "Macho", true,
                    "Plantel>Matriz/Macho#12|Plantel>Venda de Matriz/Macho#14|Plantel>Nota Fiscal#13|"
                    "Insumos>Compra de Ingrediente#17|Insumos>Venda de Ingrediente#18|Insumos>Compra de Ração#19|"
                    "Insumos>Venda de Ração#20|Insumos>Compra de Vacina/Medic.#21|Insumos>Venda de Vacina/Medic. #22|"
                    "Insumos>Compra de Material#23|Insumos>Venda de Material#24"},
        TCasoArvore{"SoTerminacaoT_LeitaoSemPlantel", "T", "Varrão", false,
                    "Leitão>Compra de Leitão#15|Leitão>Venda de Leitão#16|Insumos>Compra de Ingrediente#17|"
                    "Insumos>Compra de Ração#19|Insumos>Compra de Vacina/Medic.#21|Insumos>Compra de Material#23"}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST(TiposPendencia, ListaFormularioERetirada) {
    // Three conditions must hold together: an item of the mill's range (17 and 20 are in, 21 is
    // out), system "10" or "12", and the last argument true. Each refusal below breaks just one of
    // them.
    EXPECT_TRUE(UsaPendenciasFabrica(17, "10", true));
    EXPECT_TRUE(UsaPendenciasFabrica(20, "12", true));
    EXPECT_FALSE(UsaPendenciasFabrica(21, "10", true));
    EXPECT_FALSE(UsaPendenciasFabrica(17, "10", false));
    EXPECT_FALSE(UsaPendenciasFabrica(17, "11", true));
    // the feed mill's list carries its own option in Opcao: the item decides
    EXPECT_EQ(TipoRegistroPendencia(19, true, 6), 19);
    // Registering and taking out use different numbers for one item: 19 on the mill's list
    // registers as 19 but is taken out as 9. The 6 from Opcao is ignored in both.
    EXPECT_EQ(TipoRetiradaPendencia(19, true, 6), 9);
    // Away from the mill's list it is the other way round: Opcao decides and the tree's item is
    // ignored, so item 13 with 3 gives 3.
    EXPECT_EQ(TipoRegistroPendencia(13, false, 3), 3);
    EXPECT_EQ(TipoRetiradaPendencia(21, false, 11), 11);
    EXPECT_EQ(FormularioPendencia(11, false), "fmrCadCompraVacinaIAE");
    EXPECT_EQ(FormularioPendencia(3, false), "fmrCadNotaIAE");
    EXPECT_EQ(FormularioPendencia(17, true), "ffabCadCompraIngredienteIAE");
    // An empty name means that the type has no form to open.
    for (int semForm : {6, 7, 8, 9, 10}) EXPECT_TRUE(FormularioPendencia(semForm, false).isEmpty()) << semForm;
}

// ---- the take-out writes -------------------------------------------------------------------------

class RetiradaPendencia : public ::testing::Test {
protected:
    // Declared before r, which is built from it; members are destroyed in reverse order, so the
    // environment outlives the herd that uses it.
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    TvdConnection& c() { return r.Conexao(); }
    // The key doubles as the note's number, because arg() replaces both places marked %1. A
    // payment form of 'X' is what makes the note pending.
    void nota(int cd, const char* pagamento) {
        r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, flTipoPagamento, flTipoNota) "
                                 "VALUES (%1, 1, '%1', '2024-03-01', 100, '%2', 'S')")
                      .arg(cd)
                      .arg(QLatin1String(pagamento)));
    }
};

TEST_F(RetiradaPendencia, NotaGanhaMarcadoresNegativosDoGeradorEOResgistroDesfazOsDela) {
    nota(501, "X");
    nota(502, "X");
    // An ordinary entry with a positive key. It belongs to no note and must still be there after
    // the undoing below.
    r.Executa("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, vlMovimento, dtMovimento, flSituacao) "
              "VALUES (25, 1, -10, '2024-03-01', 'A')");
    // Type 3 is the note. It has no source row to mark with -1, so taking it out inserts a row in
    // evdMovFinanceira with a negative key, and the note stops being without finance.
    TiraDaPendencia(c(), 3, "501", "1");
    TiraDaPendencia(c(), 3, "502", "1");
    // The inner query sorts before LIST joins the rows, which keeps the expected text stable.
    EXPECT_EQ(ValorTexto(c(), "SELECT LIST(cdNota || ':' || cdMovFinanceira, ' ') FROM (SELECT cdNota, cdMovFinanceira "
                              "FROM evdMovFinanceira WHERE cdMovFinanceira < 0 ORDER BY cdNota)"),
              "501:-1 502:-2");
    // The marker is a bare row: no value and no account, just the farm and the note. A value in it
    // would count as money.
    EXPECT_EQ(ValorInteiro(c(), "SELECT COUNT(*) FROM evdMovFinanceira WHERE cdMovFinanceira < 0 AND (vlMovimento IS NOT NULL "
                                "OR cdConta IS NOT NULL OR cdEmpresa <> 1)"),
              0);
    // The farm comes before the note here, while TiraDaPendencia takes the note before the farm.
    // Both are texts, so the compiler won't notice a swap.
    DesfazRetiradaNota(c(), "1", "501");
    // Just the negative row of note 501 goes. The marker of 502 and the entry 25 stay, so the
    // removal must be bound both to the note and to the sign of the key.
    EXPECT_EQ(ValorTexto(c(), "SELECT LIST(cdNota, ' ') FROM evdMovFinanceira WHERE cdMovFinanceira < 0"), "502");
    EXPECT_EQ(ValorInteiro(c(), "SELECT COUNT(*) FROM evdMovFinanceira WHERE cdMovFinanceira = 25"), 1);
}

// The generator starts at -1 and knows nothing of rows written without it. Taking out note 502
// must step past the keys -1 and -2 that are already in use and arrive at -3.
TEST_F(RetiradaPendencia, MarcadoresDeAntesDoGeradorSaoPulados) {
    nota(501, "X");
    nota(502, "X");
    // placeholders of an older release, written as the lowest key less one
    r.Executa("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, cdNota) VALUES (-1, 1, 501)");
    r.Executa("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, cdNota) VALUES (-2, 1, 501)");
    TiraDaPendencia(c(), 3, "502", "1");
    EXPECT_EQ(ValorInteiro(c(), "SELECT cdMovFinanceira FROM evdMovFinanceira WHERE cdNota = 502"), -3);
    // Note 501 has two markers already and gets another all the same, with the next free key, -4.
    TiraDaPendencia(c(), 3, "501", "1");
    EXPECT_EQ(ValorInteiro(c(), "SELECT MIN(cdMovFinanceira) FROM evdMovFinanceira"), -4);
}

struct TCasoFonte {
    const char* nome;
    // The take-out type, not the number of the tree's item: a vaccine purchase is 11 here and 21
    // in the tree.
    int tipo;
    const char* insere;  // %1: the key
    const char* tabela;
    // Names the key column, which goes into the checking query along with the table.
    const char* chave;
};

// The fixture already descends from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RetiradaFonte : public RetiradaPendencia, public ::testing::WithParamInterface<TCasoFonte> {};

TEST_P(RetiradaFonte, EscreveMenosUmNaLinhaDeOrigem) {
    const TCasoFonte& f = GetParam();
    // Two rows that differ in their key alone. The second is never taken out and shows that the
    // update is bound to one row.
    r.Executa(QString::fromLatin1(f.insere).arg(9901));
    r.Executa(QString::fromLatin1(f.insere).arg(9902));
    TiraDaPendencia(c(), f.tipo, "9901", "1");
    // COALESCE turns a missing note into 'N', since joining a NULL would make the whole piece NULL
    // and LIST would skip it. The expected "9901:-1 9902:N" reads as taken out and still pending.
    const QString sql = QStringLiteral("SELECT LIST(%1 || ':' || COALESCE(cdNota, 'N'), ' ') FROM (SELECT %1, cdNota FROM %2 WHERE %1 "
                                       "IN (9901, 9902) ORDER BY %1)")
                            .arg(QLatin1String(f.chave), QLatin1String(f.tabela));
    EXPECT_EQ(ValorTexto(c(), sql), "9901:-1 9902:N");
}

// One row for each of three source tables, with purchases and a sale among them: the mark is the
// same -1 in cdNota whatever the table. The quantity of the sale is negative, as stock going out.
INSTANTIATE_TEST_SUITE_P(
    Casos, RetiradaFonte,
    ::testing::Values(
        TCasoFonte{"CompraDeVacina", 11,
                   "INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, dtLancamento, flTipoLancamento, qtVacina) "
                   "VALUES (%1, 1, '2024-03-01', 'C', 1)",
                   "emrLancamentoVacina", "cdLancamentoVacina"},
        TCasoFonte{"CompraDeIngrediente", 7,
                   "INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                   "flTipoLancamento, qtIngrediente, vlUnitario) VALUES (%1, 1, NULL, '2024-03-01', 'C', 1, 1)",
                   "efabLancamentoIngrediente", "cdLancamentoIngrediente"},
        TCasoFonte{"VendaDeMaterial", 14,
                   "INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, dtLancamento, flTipoLancamento, qtMaterial) "
                   "VALUES (%1, 1, '2024-03-01', 'V', -1)",
                   "emrLancamentoMaterial", "cdLancamentoMaterial"}),
    [](const auto& i) { return std::string(i.param.nome); });

// ---- the group in the program ---------------------------------------------------------------------

void processa() {
    // Handling one event can post others, such as a reload after a change of selection, so a
    // single pass might return before the screen has settled.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Runs the whole program on a test herd: registered forms, application object, farm context and
// feed mill. Those globals outlive a test, which is why SetUp fills them and TearDown puts them
// back. Messages never wait for a user; they are collected in mensagens and answered with
// resposta.
class PendenciasPeloMenu : public ::testing::Test {
protected:
    void SetUp() override {
        RegistraFormulariosMirel();
        // Copied before the first change below, so that TearDown can return the object as it was,
        // including the user and rights that a test may set.
        salvo = vdAplicacao;
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetNomeSistema(QStringLiteral("VANDOREL Mirel"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        DefineFalhaLeituraAcessos(false);
        // Keeps the text of the message and answers at once; a real message box would hold the
        // test. It reads resposta at the time of the call, so a test can change the answer between
        // two clicks.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return resposta;
        });
        // Gives user 0 a stored password, which the login in entra() then relies on.
        GravaHashSenhaUsuario(r.Conexao(), QStringLiteral("0"), GeraHashSenha(QStringLiteral("Adm!n2024"), 1000));
        TvdQuery q(&r.Conexao());
        // Emptied before loading, so that no setting of an earlier test is carried into this farm.
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
        FabricaTeste::Cria(r, q);
    }
    void TearDown() override {
        // The answer function holds a pointer to this fixture and must be gone before the fixture
        // is destroyed.
        DefineRespostaMensagens(nullptr);
        ConfiguracaoFabrica = TConfiguracaoFabrica();
        ContextoGranja = TGlobaisGranja();
        vdAplicacao = salvo;
    }
    void entra(TfmrMenu& menu) {
        // Emptied before the window is shown, so that whatever the menu would run through this
        // hook when it ends does nothing in the test.
        menu.OnEncerrar = [] {};
        menu.show();
        processa();
        ASSERT_TRUE(EntraComoAdministrador(menu)) << mensagens.join(" | ").toStdString();
    }
    // Financeiro › Lançamentos; `uso` runs while the screen is open.
    void usaFinanceiro(TfmrMenu& menu, const std::function<void(TfmrFinanceiro&)>& uso) {
        // The screen is reached through its menu entry and not built by hand, so the registration
        // of the form and the access rules take part too.
        QAction* entrada = AcaoDoMenu(menu, QStringLiteral("fmrFinanceiro"));
        ASSERT_NE(entrada, nullptr);
        // AoMostrar runs the trigger and hands the screen to `uso` once it appears. It returns
        // false when the screen never does, and the collected messages then tell why.
        ASSERT_TRUE(AoMostrar<TfmrFinanceiro>([entrada] { entrada->trigger(); }, uso)) << mensagens.join(" | ").toStdString();
    }
    // The events are run before returning, so the caller finds the list of the new item and not
    // that of the old one.
    static void item(TfmrFinanceiro& f, int id) {
        f.ListEsq->SelecionaItem(id);
        processa();
    }
    // The iterator goes from a group into its items before the next group, so the captions come
    // out as read on the screen, groups included.
    static QStringList nos(TfmrFinanceiro& f) {
        QStringList l;
        for (QTreeWidgetItemIterator it(f.ListEsq); *it; ++it) l << (*it)->text(0);
        return l;
    }
    // Finds the row by the text in Codigo and gives -1 when it isn't listed, which the tests use
    // as "not pending". The index holds until the next reload, so it has to be asked for again
    // after each change.
    static int linha(TfmrFinanceiro& f, const QString& codigo) {
        const int c = f.qyDados->IndiceCampo(QStringLiteral("Codigo"));
        for (int i = 0; i < f.qyDados->RecordCount(); ++i)
            if (f.qyDados->Valor(i, c).toString().trimmed() == codigo) return i;
        return -1;
    }
    // Moves the current row as a click would; the buttons that are checked afterwards depend on
    // it.
    static void seleciona(TfmrFinanceiro& f, int l) {
        f.gridPendencia->setCurrentIndex(f.gridPendencia->model()->index(l, 0));
        processa();
    }
    // Asks the grid's own colour function directly, without painting. The colour starts as black,
    // so a function that leaves it alone counts as black.
    static QColor cor(TfmrFinanceiro& f, int l) {
        QColor c = Qt::black;
        f.gridPendencia->OnCorTexto(l, c);
        return c;
    }
    qint64 inteiro(const QString& sql) { return ValorInteiro(r.Conexao(), sql); }
    // Writes the saved filter and makes the screen read it again. LeFiltro must come before
    // AtualizaDados, otherwise the list is reloaded with the old setting. The UPDATE changes
    // nothing if there is no filter row, so use it while the screen is open.
    void filtroForaPendencia(TfmrFinanceiro& f, bool fora) {
        r.Executa(QStringLiteral("UPDATE evdFiltroMovFinanceira SET flForaPendenciaSemInfo = '%1'").arg(fora ? 'S' : 'N'));
        f.LeFiltro(nullptr);
        f.AtualizaDados();
        processa();
    }

    // The application object as it was before the test.
    TvdAplicacao salvo;
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    QStringList mensagens;
    // Answers "Yes" unless a test changes it; the fixture is built anew for each test, so a change
    // doesn't carry over.
    int resposta = mrYes;
};

TEST_F(PendenciasPeloMenu, GranjaHMostraSoInsumos) {
    r.Executa("UPDATE emrEmpresa SET flSPS = 'H' WHERE cdEmpresa = 1");
    TfmrMenu menu;
    entra(menu);
    // SetUp loaded the context before the UPDATE above, so the new system is set here by hand,
    // after the login.
    ContextoGranja.flSPS = QStringLiteral("H");
    usaFinanceiro(menu, [&](TfmrFinanceiro& f) {
        ASSERT_TRUE(f.btPendencias->isVisibleTo(&f));
        f.SelecionaBotao(f.btPendencias);
        processa();
        EXPECT_EQ(f.Tipo(), "M");
        // The list is compared whole, so a herd or piglet group left in the tree would fail it.
        EXPECT_EQ(nos(f), QStringList({"Insumos", "Compra de Ingrediente", "Compra de Ração", "Compra de Vacina/Medic.",
                                       "Compra de Material"}));
    });
}

TEST_F(PendenciasPeloMenu, IngredienteNotaEVacinaComoUmUsuario) {
    // Two notes left without a form of payment and a vaccine bought without a note.
    for (int n : {601, 602})
        r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, flTipoPagamento, flTipoNota) "
                                 "VALUES (%1, 1, 'NF%1', CURRENT_DATE, 50, 'X', 'S')")
                      .arg(n));
    r.Executa("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, relacaoUnidade, flSituacao, unidadeCompra, unidadeConsumo) "
              "VALUES (10, 'VACINA CIRCO', 'V', 1, 'A', 'Frasco', 'Dose')");
    // the opening stock the product's registration writes, then the purchase
    r.Executa("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, flTipoLancamento, qtVacina, "
              "vlUnitario) VALUES (699, 1, 10, '1900-01-01', 'S', 0, 0)");
    // No cdNota is given, and that is what makes this purchase pending.
    r.Executa("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, flTipoLancamento, qtVacina, "
              "vlUnitario) VALUES (700, 1, 10, CURRENT_DATE, 'C', 5, 10)");
    // a ready ration bought without a note
    r.Executa("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, flTipoLancamento, qtRacao, "
              "vlUnitario) VALUES (900, 1, 1, CURRENT_DATE, 'C', 100, 2)");
    // Unlike 601 and 602 this note has a form of payment, so it isn't pending itself. It is there
    // to be linked to the vaccine purchase at the end.
    r.Executa("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, flTipoPagamento, flTipoNota) "
              "VALUES (603, 1, 'NF603', CURRENT_DATE, 50, 'V', 'S')");
    TvdQuery q(&r.Conexao());
    // The rows above were written with fixed keys, which the key generators don't know of. They
    // are brought up to the highest key, or the next row that the program saves could collide with
    // one of these.
    mrSQLFirebird.AlcancaMaiorChave(q, QStringLiteral("emrLancamentoVacina"), QStringLiteral("cdLancamentoVacina"));
    mrSQLFirebird.AlcancaMaiorChave(q, QStringLiteral("evdNota"), QStringLiteral("cdNota"));
    FabricaTeste::AlcancaChaves(q);
    r.Executa("UPDATE emrEmpresa SET flSPS = 'C' WHERE cdEmpresa = 1");
    TfmrMenu menu;
    entra(menu);
    ContextoGranja.flSPS = QStringLiteral("C");
    // Lives outside the lambda because it is needed once the screen has closed.
    int carga = 0;
    usaFinanceiro(menu, [&](TfmrFinanceiro& f) {
        f.resize(1200, 700);
        f.SelecionaBotao(f.btPendencias);
        processa();
        // every date: "Todos" on the period bar
        f.btTodos->click();
        processa();
        EXPECT_TRUE(nos(f).contains("Nota Fiscal")) << nos(f).join('|').toStdString();

        // The ingredient bought without a note, on the feed mill's list.
        item(f, 17);
        EXPECT_TRUE(f.ListaDaFabrica());
        // Code 1 is the purchase of MILHO, the same key that is read from
        // efabLancamentoIngrediente below.
        const int milho = linha(f, "1");
        ASSERT_GE(milho, 0) << f.qyDados->RecordCount();
        // The number of the current load. It marks this list's rows in the work table, and the
        // check after the screen has closed looks for it.
        EXPECT_GT(f.CargaPendencias(), 0);
        seleciona(f, milho);
        EXPECT_EQ(cor(f, milho), QColor(Qt::black));
        EXPECT_TRUE(f.spExcluirPend->isVisibleTo(&f));
        EXPECT_TRUE(f.spPagar->isVisibleTo(&f));
        f.grab().save(QStringLiteral("/tmp/h153_pendencias_ingrediente.png"));
        // Emptied so that the comparison after the click sees this one question and nothing from
        // before.
        mensagens.clear();
        f.spExcluirPend->click();
        processa();
        EXPECT_EQ(mensagens, QStringList{kPerguntaTiraPendencia});
        // Taking out writes -1 in the note column of the purchase. The row itself stays, which is
        // why it can be shown again below.
        EXPECT_EQ(inteiro("SELECT cdNota FROM efabLancamentoIngrediente WHERE cdLancamentoIngrediente = 1"), -1);
        EXPECT_EQ(linha(f, "1"), -1) << "taken out: no longer pending";
        // With the out-of-pending state on it comes back in blue, without the take-out button.
        filtroForaPendencia(f, true);
        // The list was loaded again, so the earlier index is no longer valid.
        const int fora = linha(f, "1");
        ASSERT_GE(fora, 0);
        seleciona(f, fora);
        EXPECT_EQ(cor(f, fora), QColor(Qt::blue));
        // A purchase that is already out can't be taken out twice, so the button hides; the legend
        // that goes with the blue appears instead.
        EXPECT_FALSE(f.spExcluirPend->isVisibleTo(&f));
        EXPECT_TRUE(f.pnLegenda->isVisibleTo(&f));
        f.grab().save(QStringLiteral("/tmp/h153_pendencias_fora.png"));
        // Switched off again, or the notes taken out next would stay in the list and the count of
        // zero below would fail.
        filtroForaPendencia(f, false);

        // The notes without a form of payment: placeholders -1 and -2, shown under neither group.
        item(f, 13);
        for (const char* n : {"601", "602"}) {
            // Looked up inside the loop, because taking out the first note shortens the list and
            // moves the second.
            const int l = linha(f, n);
            ASSERT_GE(l, 0) << n;
            seleciona(f, l);
            f.spExcluirPend->click();
            processa();
        }
        EXPECT_EQ(ValorTexto(r.Conexao(), "SELECT LIST(cdNota || ':' || cdMovFinanceira, ' ') FROM (SELECT cdNota, cdMovFinanceira "
                                          "FROM evdMovFinanceira WHERE cdMovFinanceira < 0 ORDER BY cdNota)"),
                  "601:-1 602:-2");
        EXPECT_EQ(f.qyDados->RecordCount(), 0);
        // The markers sit in the same table as the ordinary entries, so these two lists would show
        // them if their queries didn't leave them out.
        for (TvdBitBtn* g : {f.Botao1, f.btReceitas}) {
            f.SelecionaBotao(g);
            processa();
            EXPECT_EQ(f.qyDados->RecordCount(), 0) << g->text().toStdString();
        }
        // Registering the first note removes its placeholder and opens the note form.
        f.SelecionaBotao(f.btPendencias);
        processa();
        item(f, 13);
        // Note 601 is out of the pending list, so the filter must be on before it can be found and
        // chosen.
        filtroForaPendencia(f, true);
        const int n601 = linha(f, "601");
        ASSERT_GE(n601, 0);
        seleciona(f, n601);
        bool notaAberta = false;
        // The check runs inside the opened form: by then the marker must already be gone. Counting
        // after the form closes wouldn't tell whether opening it or saving it had removed the row.
        EXPECT_TRUE(AoMostrar<TfmrCadNotaIAE>([&] { f.spPagar->click(); },
                                              [&](TfmrCadNotaIAE& n) {
                                                  notaAberta = true;
                                                  // The note exists, so the form opens to alter it
                                                  // ('A'), not to add another.
                                                  EXPECT_EQ(n.Operacao(), QLatin1Char('A'));
                                                  EXPECT_EQ(inteiro("SELECT COUNT(*) FROM evdMovFinanceira WHERE cdNota = 601"), 0);
                                              }))
            << mensagens.join(" | ").toStdString();
        EXPECT_TRUE(notaAberta);
        // Registering one note must not touch the marker of the other.
        EXPECT_EQ(inteiro("SELECT COUNT(*) FROM evdMovFinanceira WHERE cdNota = 602"), 1);
        filtroForaPendencia(f, false);

        // The report: the vaccine purchases for their kind, the feed items too for "Todas".
        item(f, 21);
        // Opens the report filter, picks the kind by its caption, prints and returns the text of
        // the pages as one string. It can be called again, because it frees its window at the end.
        const auto imprime = [&](const QString& tipo) {
            QStringList textos;
            // the report filter is a window of its own, shown once the click returned
            f.spVisualizar->click();
            processa();
            TfmrFiltroRelPendenciaFinanceira* rel = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* x = qobject_cast<TfmrFiltroRelPendenciaFinanceira*>(w); x && x->isVisible()) rel = x;
            // Returns an empty text after recording the failure, so that the caller's checks fail
            // in the normal way and no null pointer is used.
            if (!rel) {
                ADD_FAILURE() << "Pendência Financeira não abriu: " << mensagens.join(" | ").toStdString();
                return QString();
            }
            EXPECT_EQ(rel->windowTitle(), "Pendência Financeira");
            const int i = rel->rgTipo->Items().indexOf(tipo);
            EXPECT_GE(i, 0) << rel->rgTipo->Items().join('|').toStdString();
            rel->rgTipo->SetItemIndex(i);
            // Goes back far enough to take in the MILHO bought in January 2024 as well as the rows
            // dated today.
            rel->dtInicial->SetData(QDate(2000, 1, 1));
            // Takes the place of the preview window and collects the texts page by page. It refers
            // to the local textos, and rel, which holds it, is deleted before that list goes out
            // of scope.
            rel->MostraPreview = [&](TfvdFormPreview2002& p) {
                for (int k = 0; k < p.Documento().paginas.size(); ++k) textos << p.Documento().Textos(k);
            };
            rel->Imprime(true);
            if (tipo == QLatin1String("Todas")) rel->grab().save(QStringLiteral("/tmp/h153_relatorio_filtro.png"));
            rel->close();
            // Freed here, so the next call finds its own window among the top-level ones and not
            // this one.
            delete rel;
            return textos.join('|');
        };
        const QString vacinas = imprime(QStringLiteral("Compra Vacina/Medic."));
        EXPECT_TRUE(vacinas.contains("VACINA CIRCO")) << vacinas.toStdString();
        // PRONTA is the ration bought above; it belongs to another kind and must not slip into the
        // vaccine report.
        EXPECT_FALSE(vacinas.contains("PRONTA")) << vacinas.toStdString();
        const QString todas = imprime(QStringLiteral("Todas"));
        EXPECT_TRUE(todas.contains("VACINA CIRCO")) << todas.toStdString();
        EXPECT_TRUE(todas.contains("Ração PRONTA")) << todas.toStdString();
        // the note registered again is pending; the one still taken out is not
        EXPECT_TRUE(todas.contains("NF601")) << todas.toStdString();
        // Its marker still exists, so the report leaves it out just as the list does.
        EXPECT_FALSE(todas.contains("NF602")) << todas.toStdString();

        // The vaccine purchase opens its form on the row; a note linked there takes it off the list.
        item(f, 21);
        const int vacina = linha(f, "700");
        ASSERT_GE(vacina, 0);
        seleciona(f, vacina);
        f.grab().save(QStringLiteral("/tmp/h153_pendencias_vacina.png"));
        mensagens.clear();
        EXPECT_TRUE(AoMostrar<TfmrCadCompraVacinaIAE>([&] { f.spPagar->click(); },
                                                      [&](TfmrCadCompraVacinaIAE& v) {
                                                          EXPECT_EQ(v.Operacao(), QLatin1Char('A'));
                                                          EXPECT_TRUE(v.seVacina->text().contains("VACINA CIRCO")) << v.seVacina->text().toStdString();
                                                          // Picks the note by its key, then Confirma saves the
                                                          // form as the button would.
                                                          v.seNota->PesquisaCodigo(QStringLiteral("603"));
                                                          v.Confirma();
                                                      }))
            << mensagens.join(" | ").toStdString();
        EXPECT_EQ(inteiro("SELECT cdNota FROM emrLancamentoVacina WHERE cdLancamentoVacina = 700"), 603)
            << mensagens.join(" | ").toStdString();
        // The purchase leaves the list without a reload from the test, so the screen refreshes
        // itself after the form closes.
        EXPECT_EQ(linha(f, "700"), -1);
        // Taken last, after that refresh, so that it is the number of the final load.
        carga = f.CargaPendencias();
        EXPECT_GT(carga, 0);
    });
    // Closing the screen removed the last load's rows from the user's work table.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ") + RetornaTabelaTemp(QStringLiteral("Pendencias")) +
                      QStringLiteral(" WHERE cdEmUso = ") + QString::number(carga)),
              0);
}

// ---- the notes centre --------------------------------------------------------------------------------

class CentralNotasPeloMenu : public PendenciasPeloMenu {
protected:
    // Does for the notes centre what usaFinanceiro does for the finance screen: opens it from the
    // menu and runs `uso` while it is open.
    void usaCentral(TfmrMenu& menu, const std::function<void(TfmrCentralNotas&)>& uso) {
        QAction* entrada = AcaoDoMenu(menu, QStringLiteral("fmrCentralNotas"));
        ASSERT_NE(entrada, nullptr);
        ASSERT_TRUE(AoMostrar<TfmrCentralNotas>([entrada] { entrada->trigger(); }, uso)) << mensagens.join(" | ").toStdString();
    }
    // Returns the values in the order of the list. Comparing them with a single note shows both
    // that it is there and that the other is not.
    static QStringList coluna(TfmrCentralNotas& f, const char* campo) {
        QStringList l;
        const int c = f.qyDados->IndiceCampo(QString::fromLatin1(campo));
        for (int i = 0; i < f.qyDados->RecordCount(); ++i) l << f.qyDados->Valor(i, c).toString().trimmed();
        return l;
    }
    // An unknown field also gives false, so a negative check accepts a column that is hidden or
    // absent. Upper and lower case don't matter.
    static bool colunaVisivel(TfmrCentralNotas& f, const char* campo) {
        for (const TvdColumn& c : f.Grade()->Columns())
            if (c.FieldName.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) return c.Visible;
        return false;
    }
    // Makes one purchase note, 801, and one sale note, 802. They differ in what hangs on them: 801
    // has two plans and an item with a lot, while 802 has neither, and the tests below rely on
    // that difference.
    void prepara() {
        r.Executa("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, flTipoPagamento, flTipoNota) "
                  "VALUES (801, 1, 'C801', CURRENT_DATE, 100, 'P', 'S')");
        r.Executa("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, flTipoPagamento, flTipoNota) "
                  "VALUES (802, 1, 'V802', CURRENT_DATE, 200, 'V', 'E')");
        // two instalment plans: the purchase note's instalments were re-scheduled
        for (int k : {1, 2})
            r.Executa(QStringLiteral("INSERT INTO evdMovFinanceiraConfigParcelas (cdMovFinanceiraConfigParcelas, cdNota) VALUES (%1, 801)").arg(k));
        // an income account of the farm's own beside the fixed ones (1 to 13) of both kinds
        r.Executa("INSERT INTO evdConta (cdConta, nuConta, nmConta, flOperacao) VALUES (950, 950, 'RECEITA DIVERSA', 'E')");
        // Takes the lowest expense account above the fixed ones from the plan itself, so no
        // account number is assumed.
        const QString conta = ValorTexto(r.Conexao(), "SELECT MIN(cdConta) FROM evdConta WHERE flOperacao = 'S' AND cdConta > 13");
        // The only item written here belongs to 801. Its lot is the lowest of farm 1, looked up in
        // the same statement.
        r.Executa("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota, cdLote) VALUES (1, 1, 801, " + conta +
                  ", 100, (SELECT MIN(cdLote) FROM emrLote WHERE cdEmpresa = 1))");
    }
};

TEST_F(CentralNotasPeloMenu, NotasItensGuardaEFiltroGravado) {
    prepara();
    r.Executa("UPDATE emrEmpresa SET flSPS = 'T' WHERE cdEmpresa = 1");
    TfmrMenu menu;
    entra(menu);
    ContextoGranja.flSPS = QStringLiteral("T");
    usaCentral(menu, [&](TfmrCentralNotas& f) {
        f.resize(1100, 650);
        f.btTodos->click();
        processa();
        // the user's saved filter row, made on the first opening
        EXPECT_EQ(inteiro("SELECT COUNT(*) FROM evdFiltroCentralNotas WHERE cdEmpresa = 1 AND cdUsuario = 0"), 1);
        EXPECT_EQ(f.Grupo(), 0);
        // The sale note 802 is dated today as well, so it is the group and not the period that
        // keeps it out.
        EXPECT_EQ(coluna(f, "nuNota"), QStringList{"C801"});
        EXPECT_TRUE(f.AcessoFinanceiro());
        EXPECT_TRUE(colunaVisivel(f, "vlTotalNota"));
        // The fifth column keeps its place and changes its heading with the group: supplier for
        // purchases, buyer for sales below.
        EXPECT_EQ(f.Grade()->Columns()[4].Title, "Fornecedor");
        f.grab().save(QStringLiteral("/tmp/h153_central_compra.png"));
        // Alterar on the re-scheduled note asks first; "Não" leaves it.
        mensagens.clear();
        resposta = mrNo;
        // With the answer "No" no form appears, and AoMostrar reports that as false. The empty
        // lambda is never reached.
        bool abriu = AoMostrar<TfmrCadNotaIAE>([&] { f.spEditar->click(); }, [](TfmrCadNotaIAE&) {});
        EXPECT_FALSE(abriu);
        EXPECT_EQ(mensagens, QStringList{kPerguntaNotaReparcelada});
        // The same click again, now answered "Yes": the question is a warning and not a block.
        resposta = mrYes;
        abriu = AoMostrar<TfmrCadNotaIAE>([&] { f.spEditar->click(); }, [](TfmrCadNotaIAE& n) {
            EXPECT_EQ(n.Operacao(), QLatin1Char('A'));
            EXPECT_EQ(n.TipoNota(), "S");
            EXPECT_EQ(n.stFornecedor->text(), "&Fornecedor");
        });
        EXPECT_TRUE(abriu) << mensagens.join(" | ").toStdString();

        f.SelecionaBotao(f.Botao2);
        processa();
        EXPECT_EQ(f.Grupo(), 1);
        EXPECT_EQ(coluna(f, "nuNota"), QStringList{"V802"});
        EXPECT_EQ(f.Grade()->Columns()[4].Title, "Comprador");

        // The account lines with their lot on a finishing farm, and the notice.
        f.SelecionaBotao(f.Botao3);
        processa();
        EXPECT_EQ(f.Grupo(), 2);
        // The same note number comes from a different list here, through its account line; 802 has
        // no line and doesn't appear.
        EXPECT_EQ(coluna(f, "nuNota"), QStringList{"C801"});
        EXPECT_TRUE(colunaVisivel(f, "Lote"));
        EXPECT_TRUE(f.pnAviso->isVisibleTo(&f));
        f.grab().save(QStringLiteral("/tmp/h153_central_itens.png"));
    });
}

// The lot column of the items list depends on the production system: "T" showed it, "C" must not.
TEST_F(CentralNotasPeloMenu, LoteSoNaTerminacaoEFiltroDeNotaExcluidaCai) {
    prepara();
    r.Executa("UPDATE emrEmpresa SET flSPS = 'C' WHERE cdEmpresa = 1");
    // a saved note filter whose note no longer exists
    r.Executa("INSERT INTO evdFiltroCentralNotas (cdFiltroCentralNotas, cdEmpresa, cdUsuario, cdNota) VALUES (50, 1, 0, 999)");
    TfmrMenu menu;
    entra(menu);
    ContextoGranja.flSPS = QStringLiteral("C");
    usaCentral(menu, [&](TfmrCentralNotas& f) {
        // The saved filter asks for note 999, which doesn't exist. If it were kept, the list would
        // stay empty and give no hint why.
        EXPECT_TRUE(f.Filtro().cdNota.isEmpty());
        f.btTodos->click();
        processa();
        EXPECT_EQ(coluna(f, "nuNota"), QStringList{"C801"});
        f.SelecionaBotao(f.Botao3);
        processa();
        EXPECT_FALSE(colunaVisivel(f, "Lote"));
        // An account line: a sale note offers income accounts above 13 and no lot; a purchase
        // note on this 'C' farm expense accounts above 13 and the lot.
        const auto contas = [&](TfmrCadContaNotaIAE& c) {
            // Runs the very query that the account field offers and reduces its rows to the kinds
            // found. A row at or below 13 gets "<=13" added, so a plain "E" or "S" proves both
            // that one kind is offered and that the fixed accounts are left out.
            TvdQuery q(&r.Conexao());
            q.SQL() = c.seNomeConta->Config.vdSQL;
            q.Open();
            QStringList l;
            for (int i = 0; i < q.RecordCount(); ++i)
                l << q.Valor(i, q.IndiceCampo(QStringLiteral("flOperacao"))).toString().trimmed() +
                         (q.Valor(i, q.IndiceCampo(QStringLiteral("cdConta"))).toInt() > 13 ? QString() : QStringLiteral("<=13"));
            l.removeDuplicates();
            return l.join(',');
        };
        EXPECT_TRUE(AoMostrar<TfmrCadContaNotaIAE>([&] { f.spIncluir->click(); },
                                                   [&](TfmrCadContaNotaIAE& c) {
                                                       EXPECT_EQ(c.windowTitle(), "Itens da Nota");
                                                       // Choosing the note is what decides the kind of
                                                       // account and the lot field, so the events are run
                                                       // before the form is looked at.
                                                       c.seNota->PesquisaCodigo(QStringLiteral("802"));
                                                       processa();
                                                       EXPECT_EQ(contas(c), "E");
                                                       EXPECT_FALSE(c.seLote->isVisibleTo(&c));
                                                       // Switched from sale to purchase in the same open
                                                       // form: accounts and lot must follow the note each
                                                       // time, not just the first.
                                                       c.seNota->PesquisaCodigo(QStringLiteral("801"));
                                                       processa();
                                                       EXPECT_EQ(contas(c), "S");
                                                       // Offered here although the list above hides its lot
                                                       // column on this farm; the two follow different
                                                       // rules.
                                                       EXPECT_TRUE(c.seLote->isVisibleTo(&c));
                                                       c.grab().save(QStringLiteral("/tmp/h153_conta_nota.png"));
                                                   }))
            << mensagens.join(" | ").toStdString();
    });
}

TEST_F(CentralNotasPeloMenu, FiltroGuardadoReabreEValida) {
    prepara();
    TfmrMenu menu;
    entra(menu);
    usaCentral(menu, [&](TfmrCentralNotas& f) {
        // Clicks the filter button and hands over the dialogue once it is shown; it is used three
        // times below.
        const auto abreFiltro = [&](const std::function<void(TfmrFiltroCentralNotas&)>& uso) {
            EXPECT_TRUE(AoMostrar<TfmrFiltroCentralNotas>([&] { f.spFiltro->click(); }, uso)) << mensagens.join(" | ").toStdString();
        };
        ASSERT_TRUE(f.spFiltro->isVisibleTo(&f));
        // a specific note without a note is refused; then the note C801 is saved
        abreFiltro([&](TfmrFiltroCentralNotas& d) {
            // On a first opening nothing is saved yet, so the dialogue starts without limits.
            EXPECT_TRUE(d.raTodasNotas->isChecked());
            EXPECT_TRUE(d.raTodasDatas->isChecked());
            d.raNotaEspecifica->setChecked(true);
            mensagens.clear();
            // "Specific note" is ticked but no note is chosen: the dialogue must complain and stay
            // open, since the steps below go on in the same window.
            d.btConfirmar->click();
            processa();
            EXPECT_EQ(mensagens, QStringList{MsgFiltroNotaEspecifica});
            d.Dias->setText(QStringLiteral("30"));
            d.raUltimosDias->setChecked(true);
            d.seNota->PesquisaCodigo(QStringLiteral("801"));
            // Runs what happens when the user leaves the note field; PesquisaCodigo has just
            // filled it with note 801.
            d.seNotaExit();
            d.grab().save(QStringLiteral("/tmp/h153_filtro_central.png"));
            d.btConfirmar->click();
            processa();
        });
        // Read from the table and not from the screen: 30 days and note 801 must have reached the
        // saved row.
        EXPECT_EQ(ValorTexto(r.Conexao(), "SELECT dias || ' ' || cdNota FROM evdFiltroCentralNotas WHERE cdEmpresa = 1 AND cdUsuario = 0"),
                  "30 801");
        EXPECT_EQ(f.Filtro().cdNota, "801");
        // The label shows the number that the user knows, not the key held in the filter.
        EXPECT_TRUE(f.vdLabelFiltro->text().contains("C801")) << f.vdLabelFiltro->text().toStdString();
        // reopened, it shows the saved filter
        abreFiltro([&](TfmrFiltroCentralNotas& d) {
            EXPECT_TRUE(d.raUltimosDias->isChecked());
            EXPECT_EQ(d.Dias->text().trimmed(), "30");
            EXPECT_TRUE(d.raNotaEspecifica->isChecked());
        });
        // a saved day count "0" shows no period
        r.Executa("UPDATE evdFiltroCentralNotas SET dias = 0, cdNota = NULL WHERE cdUsuario = 0");
        // The row was changed behind the open centre, so this passes only if the dialogue reads
        // the saved filter again each time it opens. Zero days count as no period, not as a period
        // of zero days.
        abreFiltro([&](TfmrFiltroCentralNotas& d) {
            EXPECT_TRUE(d.raTodasDatas->isChecked());
            EXPECT_TRUE(d.raTodasNotas->isChecked());
        });
    });
}

TEST_F(CentralNotasPeloMenu, UsuarioSemFinanceiroNaoVeValoresNemItens) {
    prepara();
    TfmrMenu menu;
    entra(menu);
    // a user whose finance screen is denied (put back with the application object)
    vdAplicacao.SetUsuario(QStringLiteral("7"));
    // Done after the login, which entered as administrator. The check on rights is switched on and
    // the user is no longer a super user, so the list on the next line takes effect.
    vdAplicacao.SetSuperUsuario(false);
    vdAplicacao.SetCheckSeguranca(true);
    vdAplicacao.SetListaAutorizacaoUsuario({QStringLiteral("fmrFinanceiro-M")});
    usaCentral(menu, [&](TfmrCentralNotas& f) {
        f.btTodos->click();
        processa();
        EXPECT_FALSE(f.AcessoFinanceiro());
        // The note itself is still listed; what this user loses is the money beside it.
        EXPECT_EQ(coluna(f, "nuNota"), QStringList{"C801"});
        EXPECT_FALSE(colunaVisivel(f, "vlTotalNota"));
        EXPECT_FALSE(colunaVisivel(f, "peNota"));
        // The button of the account lines goes too, as those carry values of their own, and so
        // does the report button. The filter stays, since it shows no amounts.
        EXPECT_FALSE(f.Botao3->isVisibleTo(&f));
        EXPECT_FALSE(f.spVisualizar->isVisibleTo(&f));
        EXPECT_TRUE(f.spFiltro->isVisibleTo(&f));
    });
}

// The farm information screen's note: kept pending unless a form of payment is given.
TEST_F(PendenciasPeloMenu, NotaSemFinanceiroFicaPendenteComoNotaFiscal) {
    TfmrMenu menu;
    entra(menu);
    QString nome = QStringLiteral("fmrCadNotaSemFinanceiroIAE");
    bool aberta = false;
    TvdEventosFormulario ev;
    // Runs once the form has been created. The opener has to give it the operation and the
    // connection before PreparaTela, which prepares the screen from them.
    ev.vdOnAfterCreateForm = [&](QObject*, QWidget* w) {
        auto* n = qobject_cast<TfmrCadNotaSemFinanceiroIAE*>(w);
        // The hook receives a plain widget, so anything other than the note form is left alone.
        if (!n) return;
        aberta = true;
        n->SetOperacao(QLatin1Char('I'));
        n->SetConexao(&r.Conexao());
        n->PreparaTela();
        // Queued on the event loop, so the steps run once the opening has gone on. Passing n as
        // the context drops the call if the form is destroyed first.
        QTimer::singleShot(0, n, [&, n] {
            EXPECT_TRUE(n->rbDeixarPendencia->isChecked());
            EXPECT_EQ(n->rgTipoNota->ItemIndex(), 0);
            EXPECT_EQ(n->stOperacaoTela->text().toUpper(), "NOTA DE COMPRA/VENDA - INCLUSÃO");
            // Changes to sale and back to purchase: the label must follow the choice, and the
            // saved row must end up as a purchase. The click handler is called by hand after the
            // index is set.
            n->rgTipoNota->SetItemIndex(1);
            n->rgTipoNotaClick();
            EXPECT_EQ(n->stFornecedor->text(), "&Cliente");
            n->rgTipoNota->SetItemIndex(0);
            n->rgTipoNotaClick();
            n->edNota->setText(QStringLiteral("SF900"));
            n->daNota->SetData(QDate::currentDate());
            n->moValor->SetValor(75);
            n->grab().save(QStringLiteral("/tmp/h153_nota_sem_financeiro.png"));
            n->Confirma();
            // If Confirma refused and left the form open, it is closed here so that the test can
            // go on and fail on the checks below.
            if (n->isVisible()) n->close();
        });
    };
    AbreFormulario(&menu, nome, ev);
    processa();
    ASSERT_TRUE(aberta) << mensagens.join(" | ").toStdString();
    // "S" is the purchase and "X" the missing form of payment, the same mark that the pending
    // notes of the other tests have.
    EXPECT_EQ(ValorTexto(r.Conexao(), "SELECT flTipoNota || flTipoPagamento FROM evdNota WHERE nuNota = 'SF900'"), "SX")
        << mensagens.join(" | ").toStdString();
    TvdQuery q(&r.Conexao());
    // Asks for the pending items of type 3, the notes, without limits. This shows that the saved
    // note is found by the same query that fills pending items, not just that its row looks right.
    mrSQLFirebird.PreenchePendencias(q, 3, {}, {}, false, {});
    QStringList ids;
    for (int i = 0; i < q.RecordCount(); ++i) ids << q.Valor(i, q.IndiceCampo(QStringLiteral("Identificacao"))).toString().trimmed();
    EXPECT_TRUE(ids.contains("Número da Nota: SF900")) << ids.join('|').toStdString();
}

// The notes centre's Visualizar opens the note listing for its group: purchase notes with their
// words, and from the account lines by note with the items ticked, the two options coupled.
TEST_F(CentralNotasPeloMenu, ListagemDeNotasPelaCentral) {
    prepara();
    TfmrMenu menu;
    entra(menu);
    // the listing is a window of its own, shown once the click returned
    const auto abre = [&](TfmrCentralNotas& f) -> TfmrFiltroRelCentralNotas* {
        // Emptied first, so that a failure to open reports just the messages of this click.
        mensagens.clear();
        f.spVisualizar->click();
        processa();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* x = qobject_cast<TfmrFiltroRelCentralNotas*>(w); x && x->isVisible()) return x;
        ADD_FAILURE() << "Listagem de Notas não abriu: " << mensagens.join(" | ").toStdString();
        return nullptr;
    };
    // closed as the user closes it; freed here only when closing did not free it
    const auto fecha = [](TfmrFiltroRelCentralNotas* l) {
        // The QPointer becomes null by itself if closing destroyed the window, and deleting null
        // does nothing. Either way the window is freed exactly once.
        QPointer<TfmrFiltroRelCentralNotas> p(l);
        l->close();
        processa();
        delete p.data();
    };
    usaCentral(menu, [&](TfmrCentralNotas& f) {
        f.btTodos->click();
        processa();
        ASSERT_TRUE(f.spVisualizar->isVisibleTo(&f));
        TfmrFiltroRelCentralNotas* l = abre(f);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->TipoNota, QStringLiteral("S"));
        EXPECT_EQ(l->stOperacaoTela->text(), QStringLiteral("Listagem de Notas - Compra"));
        EXPECT_EQ(l->stEntidade->text(), QStringLiteral("&Fornecedor"));
        EXPECT_EQ(l->seEntidade->vdSearchFormCaption, QStringLiteral("Fornecedores"));
        // The purchase group lists whole notes, so the option to show items isn't offered there.
        EXPECT_FALSE(l->cbMostrarItens->isVisibleTo(l));
        EXPECT_EQ(l->EventoGetTituloRelatorio(), QStringLiteral("Notas de Compra"));
        // all purchase notes with their total; one chosen note without it
        QStringList textos;
        l->MostraPreview = [&](TfvdFormPreview2002& p) {
            for (int k = 0; k < p.Documento().paginas.size(); ++k) textos << p.Documento().Textos(k);
        };
        // Both dates are emptied so that the period puts no limit on the listing.
        l->daInicial->clear();
        l->daFinal->clear();
        l->Imprime(true);
        EXPECT_TRUE(textos.contains(QStringLiteral("C801"))) << textos.join(" | ").toStdString();
        EXPECT_FALSE(textos.contains(QStringLiteral("V802")));
        EXPECT_TRUE(textos.contains(QStringLiteral("Total das notas (R$):"))) << textos.join(" | ").toStdString();
        // The preview function adds to this list, so the first report must be cleared before the
        // second is checked.
        textos.clear();
        // A result of 0 means that the note was found; without it the next report would list
        // everything again.
        ASSERT_EQ(l->seNota->PesquisaCodigo(QStringLiteral("801")), 0);
        l->Imprime(true);
        EXPECT_TRUE(textos.contains(QStringLiteral("C801"))) << textos.join(" | ").toStdString();
        // A total over one chosen note would only repeat its value, so the line is left out.
        EXPECT_FALSE(textos.contains(QStringLiteral("Total das notas (R$):")));
        fecha(l);

        f.SelecionaBotao(f.Botao3);
        processa();
        l = abre(f);
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->cbMostrarItens->isVisibleTo(l));
        EXPECT_TRUE(l->cbMostrarItens->Checked());
        EXPECT_EQ(l->rgOrdenar->ItemIndex(), 1);
        // The count is fixed at two before the first button is used, so that index 0 is surely the
        // date. It is clicked and not set, which makes the form react as it does for a user.
        const auto botoes = l->rgOrdenar->findChildren<QAbstractButton*>();
        ASSERT_EQ(botoes.size(), 2);
        botoes[0]->click();  // "Data"
        EXPECT_EQ(l->rgOrdenar->ItemIndex(), 0);
        // The items need the order by note, so choosing the date unticks them, and ticking them
        // again below brings the order by note back.
        EXPECT_FALSE(l->cbMostrarItens->Checked());
        l->cbMostrarItens->SetChecked(true);
        EXPECT_EQ(l->rgOrdenar->ItemIndex(), 1) << "the items list by note";
        fecha(l);
    });
}

// The listing of all kinds has the words of both and no suffix; the note card of a note without
// items says so and shows nothing.
TEST_F(CentralNotasPeloMenu, ListagemDeTodasEFichaDeNotaSemItens) {
    prepara();
    TfmrFiltroRelCentralNotas l(nullptr, &r.Conexao());
    l.TipoNota.clear();
    // The texts are worked out here from TipoNota, so it has to be called again after the type
    // changes, as it is below with the same form.
    l.Prepara();
    EXPECT_EQ(l.stOperacaoTela->text(), QStringLiteral("Listagem de Notas"));
    EXPECT_EQ(l.stEntidade->text(), QStringLiteral("&Comprador/Fornecedor"));
    EXPECT_EQ(l.seEntidade->vdSearchFormCaption, QStringLiteral("Compradores/Fornecedores"));
    l.TipoNota = QStringLiteral("E");
    l.Prepara();
    EXPECT_EQ(l.stOperacaoTela->text(), QStringLiteral("Listagem de Notas - Venda"));
    EXPECT_EQ(l.stEntidade->text(), QStringLiteral("&Comprador"));
    EXPECT_EQ(l.EventoGetTituloRelatorio(), QStringLiteral("Notas de Venda"));

    int previas = 0;
    // The preview hook is global. The old one is kept and put back at the end, because the new one
    // refers to a counter that dies with this test.
    const auto anterior = MostraPreviewItensNota();
    DefineMostraPreviewItensNota([&](TfvdFormPreview2002&) { ++previas; });
    // Created by its class name through the registry, without a parent, so the test owns it and
    // deletes it below.
    QWidget* w = TRegistroFormularios::Cria(QStringLiteral("TfmrFiltroRelFichaNota"), nullptr);
    auto* ficha = qobject_cast<TfmrFiltroRelFichaNota*>(w);
    ASSERT_NE(ficha, nullptr);
    mensagens.clear();
    // Note 802 has no item from prepara(): the card returns false, says so and opens no preview.
    EXPECT_FALSE(ficha->ImprimeNota(QStringLiteral("802")));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não há itens registrados para essa nota.")});
    EXPECT_EQ(previas, 0);
    // The same card prints note 801, which has an item, so the refusal left nothing behind that
    // blocks the next note.
    EXPECT_TRUE(ficha->ImprimeNota(QStringLiteral("801"))) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(previas, 1);
    delete w;
    DefineMostraPreviewItensNota(anterior);
}

// The listing's "Imprimir" on a station without a printer: refused before any query.
class ListagemNotasSemImpressora : public TfmrFiltroRelCentralNotas {
public:
    using TfmrFiltroRelCentralNotas::TfmrFiltroRelCentralNotas;
    // The form asks this virtual function before printing, so overriding it gives the same answer
    // on a computer that does have a printer.
    bool ExisteImpressora() const override { return false; }
};

TEST_F(CentralNotasPeloMenu, ListagemDeNotasSemImpressoraRecusaImprimir) {
    prepara();
    ListagemNotasSemImpressora l(nullptr, &r.Conexao());
    l.TipoNota = QStringLiteral("S");
    l.Prepara();
    int previas = 0;
    const auto anterior = MostraPreviewItensNota();
    // Counts previews, so the zero below shows that the refusal stopped the report and didn't just
    // add a message to it.
    DefineMostraPreviewItensNota([&](TfvdFormPreview2002&) { ++previas; });
    mensagens.clear();
    l.btImprimir->click();
    QApplication::processEvents();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não existe uma impressora instalada em seu sistema.")});
    EXPECT_EQ(previas, 0);
    DefineMostraPreviewItensNota(anterior);
}

}  // namespace

namespace {

// The vaccine purchase's note button: without a note it asks for one; with one it prints the
// note card ("fmrFiltroRelFichaNota") without showing it, and the card is freed afterwards.
TEST_F(CentralNotasPeloMenu, BotaoDaNotaDaCompraDeVacinaImprimeAFichaDaNota) {
    prepara();
    TfmrCadCompraVacinaIAE f;
    // The form is a local variable. With delete-on-close it would be destroyed a second time when
    // the function ends.
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.SetConexao(&r.Conexao());
    f.SetOperacao(QLatin1Char('I'));
    f.PreparaTela();
    EXPECT_THROW(f.btFichaNotaClick(), EAbortSilencioso);
    // The messages weren't cleared before the click, so the exact match also shows that preparing
    // the form raised none.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O campo \"Nota\" deve ser selecionado.")});

    ASSERT_EQ(f.seNota->PesquisaCodigo(QStringLiteral("801")), 0);
    QStringList fichas;
    int previas = 0;
    const auto anterior = MostraPreviewItensNota();
    DefineMostraPreviewItensNota([&](TfvdFormPreview2002&) {
        ++previas;
        // The card is alive while it prints, so this is the moment to look for it. It is never
        // shown, so the search goes through every widget. The word "visível" is added if it is on
        // screen: a plain "C801" proves the right note and a hidden card together.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* ficha = qobject_cast<TfmrFiltroRelFichaNota*>(w)) fichas << ficha->seNota->text() + (ficha->isVisible() ? " visível" : "");
    });
    mensagens.clear();
    EXPECT_NO_THROW(f.btFichaNotaClick());
    // Put back before the checks, so the hook no longer refers to the local counters.
    DefineMostraPreviewItensNota(anterior);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(previas, 1);
    EXPECT_EQ(fichas, QStringList{QStringLiteral("C801")});
    int restantes = 0;
    // Looks through every widget once more: a hidden card left behind would be noticed nowhere
    // else, and each click would add another.
    for (QWidget* w : QApplication::allWidgets()) restantes += qobject_cast<TfmrFiltroRelFichaNota*>(w) ? 1 : 0;
    EXPECT_EQ(restantes, 0);
}

}  // namespace
