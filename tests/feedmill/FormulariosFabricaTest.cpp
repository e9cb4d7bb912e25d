// The mill's production and registration windows offscreen on the feed-mill fixture, opened by
// their form names through the program's form registry as the mill's main screen opens them:
// what a confirm writes, what it refuses and what the form keeps.
#include "core/app/RegistroFormularios.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "data/feedmill/CadastrosFabrica.h"
#include "data/feedmill/FabricaModuloTeste.h"
#include "feedmill/PainelFormulaFabrica.h"
#include "feedmill/forms/TffabCadIngredienteIAE.h"
#include "feedmill/forms/TffabCadItemQualidadeIAE.h"
#include "feedmill/forms/TffabCadMisturaIAE.h"
#include "feedmill/forms/TffabProducaoRacao.h"
#include "programs/mirel/FormulariosMirel.h"
#include "support/PdfTeste.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/forms/CriaControle.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Fixture shared by the window tests: SetUp adds ingredient 2 and a current formula for nucleus 1
// to the base data, then swaps the program's message prompt for one that records the text and
// gives a preset answer. Tests open a form with abre, fill its controls, call Confirma and compare
// table rows, recorded messages and control contents. The saved prompt and two ini values are
// process or system state, so TearDown puts them back.
class FormulariosFabrica : public TTesteFabricaRacao {
protected:
    void SetUp() override {
        TTesteFabricaRacao::SetUp();
        // The comma expression makes a static initialiser out of a void call, so the forms are
        // registered once per process and not again for each test.
        static const bool registrados = (RegistraFormulariosMirel(), true);
        (void)registrados;
        // This must be read before DefineRespostaMensagens below replaces it, or TearDown would
        // have nothing of the previous state to restore.
        m_resposta = RespostaMensagens();
        m_exibir = LeIniSistema(QStringLiteral("Fabrica"), QStringLiteral("ExibirFormula"));
        m_modo = LeIniSistema(QStringLiteral("Fabrica"), QStringLiteral("ModoVisualFormula"));
        ConfiguracaoFabrica.ProduzRacaoPeloConsumo = false;
        ConfiguracaoFabrica.UtilizaNucleo = true;
        r.InsereGranja(3);
        // B; N = A 200 + B 800 per 1000
        r.Executa(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES (2, 'SOJA', 1)"));
        r.Executa(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao, qtEstoqueMinimo) VALUES (2, 1, 'A', 0)"));
        // This entry gives ingredient 2 a stock of 1000 at farm 1, the figure the nucleus shortage
        // test later brings down to 100.
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                                 "flTipoLancamento, qtIngrediente, vlUnitario) VALUES (GEN_ID(SEQ_efabLancamentoIngrediente, 1), 1, 2, "
                                 "'2024-01-02', 'C', 1000, 1)"));
        // The composition's total weight of 1000 equals its two lines, 200 + 800. Deductions scale
        // against it, so a change to one figure needs the others and the expected results changed
        // too.
        r.Executa(QStringLiteral("INSERT INTO efabComposicaoNucleo (cdComposicaoNucleo, cdNucleo, dtComposicao, qtPesoTotal, flUnidade, "
                                 "cdEmpresa) VALUES (40, 1, '1900-01-01', 1000, 'K', 1)"));
        r.Executa(QStringLiteral("INSERT INTO efabFormulaNucleo (cdFormulaNucleo, cdComposicaoNucleo, cdIngrediente, qtIngrediente) "
                                 "VALUES (1, 40, 1, 200)"));
        r.Executa(QStringLiteral("INSERT INTO efabFormulaNucleo (cdFormulaNucleo, cdComposicaoNucleo, cdIngrediente, qtIngrediente) "
                                 "VALUES (2, 40, 2, 800)"));
        // The composition becomes the current one for farm 1, the farm the tests work in; the
        // nucleus rows of other farms are not touched here.
        r.Executa(QStringLiteral("UPDATE efabTipoNucleo SET cdComposicaoNucleoAtual = 40 WHERE cdNucleo = 1 AND cdEmpresa = 1"));
        // Rows above were inserted with fixed keys, such as ingredient 2. Each entry names a table
        // and its key field, split at the bar, and goes to AlcancaMaiorChave before a form has to
        // insert a record with a key of its own.
        for (const char* t : {"efabIngrediente|cdIngrediente", "efabNucleo|cdNucleo", "efabItemQualidade|cdItemQualidade",
                              "efabIngredienteQualidade|IDREGISTRO"}) {
            const QStringList p = QString::fromLatin1(t).split(QLatin1Char('|'));
            mrSQLFirebird.AlcancaMaiorChave(q, p[0], p[1]);
        }
        // The handler reads resposta when a message appears, not now, so a test can still change
        // the answer after SetUp. Plain notices and questions get the same answer, and each text
        // is kept in order of appearance.
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            return resposta;
        });
    }
    // The message handler captures this, so it has to be replaced before the fixture is destroyed.
    // The base class is torn down last, mirroring SetUp.
    void TearDown() override {
        DefineRespostaMensagens(m_resposta);
        GravaIniSistema(QStringLiteral("Fabrica"), QStringLiteral("ExibirFormula"), m_exibir);
        GravaIniSistema(QStringLiteral("Fabrica"), QStringLiteral("ModoVisualFormula"), m_modo);
        TTesteFabricaRacao::TearDown();
    }

    // The form as the main screen opens it: by name, mode, the list's row, connection, preparation, shown.
    template <typename F>
    std::unique_ptr<F> abre(const char* nome, QChar modo, TvdQuery* dados = nullptr) {
        // The registry knows forms by class name, so callers pass the form name without the
        // leading T and it is added here.
        QWidget* w = TRegistroFormularios::Cria(QStringLiteral("T") + QLatin1String(nome), nullptr);
        auto* f = qobject_cast<F*>(w);
        // An ASSERT macro cannot be used in a function that returns a value, so the failure is
        // recorded here, the widget deleted and an empty pointer returned. Callers stop on it with
        // ASSERT_TRUE.
        EXPECT_NE(f, nullptr) << nome;
        if (!f) {
            delete w;
            return {};
        }
        // The unique_ptr owns the form. If close() also deleted it, the tests that call close()
        // would free it twice and could not read it afterwards.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->GaranteCriacao();
        f->SetOperacao(modo);
        // The form gets a plain pointer to the row. Callers declare the query before the form, so
        // that it is destroyed after it.
        f->dsDadosCad = dados;
        f->SetConexao(&r.Conexao());
        // Mode, row and connection are set before this call so that the preparation can use them;
        // showing comes last, as the user would first see the form.
        f->PreparaTela();
        f->show();
        // Events queued by show() are handled here, so the test starts from a settled window.
        QApplication::processEvents();
        return std::unique_ptr<F>(f);
    }
    // Returns an open query on the record a list would have selected. The value goes into the SQL
    // without quotes, so this suits numeric keys. The caller must keep the result alive while a
    // form uses it.
    std::unique_ptr<TvdQuery> linha(const QString& tabela, const QString& chave, const QString& valor) {
        auto d = std::make_unique<TvdQuery>(&r.Conexao());
        d->SQL() << QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(tabela, chave, valor);
        d->Open();
        return d;
    }
    // Counts rows, not quantities, over the three movement tables together. An unchanged total
    // shows that a refused confirm left no row behind, and a returned total that an exclusion took
    // its deductions along.
    int movimentos() {
        return conta(QStringLiteral("efabLancamentoIngrediente")) + conta(QStringLiteral("efabLancamentoNucleo")) +
               conta(QStringLiteral("efabLancamentoRacao"));
    }

    // Many tests compare the whole list with one expected text, so it must be cleared before a
    // later step of the same test is checked.
    QStringList mensagens;
    // The answer is yes by default: the shortage cases pair 6 with "Sim" and 7 with "Nao".
    int resposta = 6;

private:
    TRespostaMensagem m_resposta;
    QString m_exibir, m_modo;
};

// ---- productions -------------------------------------------------------------------------------

TEST_F(FormulariosFabrica, ProducaoDeRacaoDeduzEExclusaoLevaTudo) {
    // Taken before the form opens, since the fixture already holds movements; later checks are
    // relative to this number.
    const int antes = movimentos();
    auto f = abre<TffabProducaoRacao>("ffabProducaoRacao", QLatin1Char('I'));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Produção de Ração"));
    // The test expects 0 from PesquisaCodigo when the code is found. The after-lookup handler is
    // then called explicitly, before the batch weight and formula lines are checked.
    ASSERT_EQ(f->seRacao->PesquisaCodigo(QStringLiteral("2")), 0);
    f->seRacaovdAfterLookup();
    EXPECT_NEAR(f->moqtMovRacao->GetValor(), 1000, 1e-9) << "the formula's batch weight";
    EXPECT_EQ(f->pnFormula->Categorias(), (QStringList{QStringLiteral("NUCLEO A"), QStringLiteral("MILHO")})) << "last line first";
    f->daMovRacao->SetData(QDate(2025, 3, 1));
    // Half of the 1000 batch, so each formula line should be deducted by half: 300 of ingredient 1
    // and 200 of the nucleus.
    f->moqtMovRacao->SetValor(500);
    f->Confirma();
    // The highest key among the production entries is taken as the one just confirmed; its
    // deductions are then found through this same key.
    const QString p = valor(QStringLiteral("SELECT MAX(cdLancamentoRacao) FROM efabLancamentoRacao WHERE flTipoLancamento = 'P'")).toString();
    EXPECT_NEAR(valor(QStringLiteral("SELECT qtRacao FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + p).toDouble(), 500, 1e-9);
    // Deductions are stored as negative quantities that carry the key of the production, which is
    // how the exclusion below can be checked as a unit.
    EXPECT_NEAR(valor(QStringLiteral("SELECT SUM(qtIngrediente) FROM efabLancamentoIngrediente WHERE flTipoLancamento = 'R' AND "
                                     "cdLancamentoRacao = ") + p).toDouble(), -300, 1e-9);
    EXPECT_NEAR(valor(QStringLiteral("SELECT SUM(qtNucleo) FROM efabLancamentoNucleo WHERE flTipoLancamento = 'R' AND "
                                     "cdLancamentoRacao = ") + p).toDouble(), -200, 1e-9);
    // Three new rows: the production itself, one ingredient deduction and one nucleus deduction.
    EXPECT_EQ(movimentos(), antes + 3);
    EXPECT_EQ(f->daMovRacao->GetData(), QDate(2025, 3, 1)) << "the date stays for the next one";
    f->close();
    auto dados = linha(QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao"), p);
    auto e = abre<TffabProducaoRacao>("ffabProducaoRacao", QLatin1Char('E'), dados.get());
    ASSERT_TRUE(e);
    // Confirming in mode E removes the production together with both deductions, so the count
    // falls back to where the test began.
    e->Confirma();
    EXPECT_EQ(movimentos(), antes);
}

TEST_F(FormulariosFabrica, ProducaoDeNucleoDeduzDoNucleoEExclusaoLevaTudo) {
    const int antes = movimentos();
    auto f = abre<TffabProducaoMistura>("ffabProducaoMistura", QLatin1Char('I'));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Produção de Núcleo"));
    // This form uses the same control name for its nucleus, so code 1 here is a nucleus and not a
    // ration.
    ASSERT_EQ(f->seRacao->PesquisaCodigo(QStringLiteral("1")), 0);
    f->seRacaovdAfterLookup();
    f->daMovRacao->SetData(QDate(2025, 3, 1));
    // A quarter of the 1000 composition: 200 × 0.25 = 50 of ingredient 1 and 800 × 0.25 = 200 of
    // ingredient 2.
    f->moqtMovRacao->SetValor(250);
    f->Confirma();
    const QString p = valor(QStringLiteral("SELECT MAX(cdLancamentoNucleo) FROM efabLancamentoNucleo WHERE flTipoLancamento = 'P'")).toString();
    // A template filled in two steps: the first arg() replaces %1 with the production key and the
    // second replaces %2 with the ingredient.
    const QString ded = QStringLiteral("SELECT SUM(qtIngrediente) FROM efabLancamentoIngrediente WHERE flTipoLancamento = 'N' AND "
                                       "cdLancamentoNucleo = %1 AND cdIngrediente = %2");
    EXPECT_NEAR(valor(ded.arg(p).arg(1)).toDouble(), -50, 1e-9);
    EXPECT_NEAR(valor(ded.arg(p).arg(2)).toDouble(), -200, 1e-9);
    // One production row plus two ingredient deductions. No nucleus deduction is expected, because
    // the nucleus is what is being produced.
    EXPECT_EQ(movimentos(), antes + 3);
    f->close();
    auto dados = linha(QStringLiteral("efabLancamentoNucleo"), QStringLiteral("cdLancamentoNucleo"), p);
    auto e = abre<TffabProducaoMistura>("ffabProducaoMistura", QLatin1Char('E'), dados.get());
    ASSERT_TRUE(e);
    e->Confirma();
    EXPECT_EQ(movimentos(), antes);
}

// One answer to the shortage question. The name becomes the suffix of the test name, where
// googletest takes only ASCII letters, digits and underscores, hence no accent.
struct TCasoFalta {
    const char* nome;
    int resposta;
};
class FaltaDeEstoque : public FormulariosFabrica, public ::testing::WithParamInterface<TCasoFalta> {};

// Runs once per answer. Both must abort the production and keep the typed values; the answer
// decides just whether the shortage report is shown.
TEST_P(FaltaDeEstoque, NadaFicaEOFormularioGuardaOQueFoiDigitado) {
    resposta = GetParam().resposta;
    // 250 kg of A and 1000 kg of N in stock
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                             "flTipoLancamento, qtIngrediente) VALUES (GEN_ID(SEQ_efabLancamentoIngrediente, 1), 1, 1, '2024-01-03', '0', -750)"));
    // This negative entry lowers the nucleus from 5000 to 1000, still far above the 200 needed, so
    // ingredient 1 alone causes the refusal.
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoNucleo (cdLancamentoNucleo, cdEmpresa, cdNucleo, dtLancamento, "
                             "flTipoLancamento, qtNucleo) VALUES (GEN_ID(SEQ_efabLancamentoNucleo, 1), 1, 1, '2024-01-03', '0', -4000)"));
    // Stock control is switched on for both kinds, so that the report has an ingredient line and a
    // nucleus line to compare.
    ConfiguracaoFabrica.ControlaEstoqueIngrediente = true;
    ConfiguracaoFabrica.ControlaEstoqueNucleo = true;
    const int antes = movimentos();
    auto f = abre<TffabProducaoRacao>("ffabProducaoRacao", QLatin1Char('I'));
    ASSERT_TRUE(f);
    ASSERT_EQ(f->seRacao->PesquisaCodigo(QStringLiteral("2")), 0);
    f->seRacaovdAfterLookup();
    f->daMovRacao->SetData(QDate(2025, 3, 1));
    f->moqtMovRacao->SetValor(500);
    // the shortage report's preview, read as printed
    QTemporaryDir pasta;
    int previas = 0;
    QString relatorio;
    // The hook receives the finished preview. Its document is written as a PDF to the temporary
    // folder and read back as text, so the checks see what would be printed.
    f->MostraRelatorioFaltas = [&](TfvdFormPreview2002& p) {
        ++previas;
        relatorio = TextoDoPdf(p.Documento(), pasta.filePath(QStringLiteral("faltas.pdf")));
    };
    // The refusal leaves Confirma as an exception whatever the answer was, and the movement count
    // below shows that no part of the production stayed.
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(movimentos(), antes);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não existe estoque suficiente para esta produção.\r\rDeseja visualizar os items de "
                                                    "estoque que faltam?")});
    if (GetParam().resposta == 6) {
        // An ASSERT, because without a preview the text is empty and the checks after it would
        // only add noise.
        ASSERT_EQ(previas, 1);
        EXPECT_TRUE(relatorio.contains(QStringLiteral("Itens sem estoque"))) << relatorio.toStdString();
        // A: needed 300, in stock 250, missing 50; N (200 of 1000) is listed with nothing missing
        const QRegularExpression milho(QStringLiteral("Ingrediente\\s+1\\s+MILHO\\s+300,000\\s+250,000\\s+50,000"));
        EXPECT_TRUE(milho.match(relatorio).hasMatch()) << relatorio.toStdString();
        // N\S*cleo tolerates whatever the PDF text gives for the accented letter. The pattern must
        // end at a line break or the end of the text, which proves that the missing column is
        // blank when stock suffices.
        const QRegularExpression nucleo(QStringLiteral("N\\S*cleo\\s+1\\s+NUCLEO A\\s+200,000\\s+1\\.000,000\\s*(\\n|$)"));
        EXPECT_TRUE(nucleo.match(relatorio).hasMatch()) << relatorio.toStdString();
    } else {
        EXPECT_EQ(previas, 0);
    }
    // After the refusal the ration, date and quantity must still be in the form, so the user can
    // correct the quantity without typing the rest again.
    EXPECT_EQ(CodigoEscolhido(f->seRacao, "cdRacao"), QStringLiteral("2"));
    EXPECT_EQ(f->daMovRacao->GetData(), QDate(2025, 3, 1));
    EXPECT_NEAR(f->moqtMovRacao->GetValor(), 500, 1e-9);
}

// The generator names the instances Sim and Nao instead of 0 and 1, so a failure tells which
// answer broke.
INSTANTIATE_TEST_SUITE_P(Respostas, FaltaDeEstoque, ::testing::Values(TCasoFalta{"Sim", 6}, TCasoFalta{"Nao", 7}),
                         [](const auto& i) { return std::string(i.param.nome); });

// Covers two remembered settings. A new production ignores ExibirFormula = S and starts hidden,
// while an alteration obeys it and reopens on the page stored in ModoVisualFormula.
TEST_F(FormulariosFabrica, FormulaEscondidaNaInclusaoEGradeLembradaNaAlteracao) {
    GravaIniSistema(QStringLiteral("Fabrica"), QStringLiteral("ExibirFormula"), QStringLiteral("S"));
    GravaIniSistema(QStringLiteral("Fabrica"), QStringLiteral("ModoVisualFormula"), QStringLiteral("C"));
    auto f = abre<TffabProducaoRacao>("ffabProducaoRacao", QLatin1Char('I'));
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->FormulaVisivel()) << "a new production opens with the formula hidden";
    ASSERT_EQ(f->seRacao->PesquisaCodigo(QStringLiteral("2")), 0);
    f->seRacaovdAfterLookup();
    f->daMovRacao->SetData(QDate(2025, 3, 1));
    // A tenth of the 1000 batch, which makes the deductions 60 of ingredient 1 and 40 of the
    // nucleus. The last form of this test must show these figures, not those of the full batch.
    f->moqtMovRacao->SetValor(100);
    f->Confirma();
    const QString p = valor(QStringLiteral("SELECT MAX(cdLancamentoRacao) FROM efabLancamentoRacao WHERE flTipoLancamento = 'P'")).toString();
    f->close();
    auto dados = linha(QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao"), p);
    auto a = abre<TffabProducaoRacao>("ffabProducaoRacao", QLatin1Char('A'), dados.get());
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->FormulaVisivel());
    // The stored mode C means the form does not open on the grid page; one toggle then has to turn
    // it into G.
    EXPECT_FALSE(a->pnFormula->PaginaGrade());
    a->pnFormula->btAlternarVisualizacaoClick();
    a->close();
    EXPECT_EQ(LeIniSistema(QStringLiteral("Fabrica"), QStringLiteral("ModoVisualFormula")), QStringLiteral("G"));
    // A fresh form is opened on the same record, so the grid page can come only from the stored
    // setting and not from the state of the previous window.
    auto b = abre<TffabProducaoRacao>("ffabProducaoRacao", QLatin1Char('A'), dados.get());
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->FormulaVisivel());
    EXPECT_TRUE(b->pnFormula->PaginaGrade());
    // the formula of the production itself: what it deducted
    EXPECT_EQ(b->pnFormula->Valores(), (QList<double>{40, 60}));
    b->close();
}

TEST_F(FormulariosFabrica, AlterarFormulaSemRacaoEDataFuturaRecusados) {
    auto f = abre<TffabProducaoRacao>("ffabProducaoRacao", QLatin1Char('I'));
    ASSERT_TRUE(f);
    // No ration has been chosen yet, so there is no formula to change and the button must refuse
    // with the message checked next.
    EXPECT_THROW(f->btAlterarFormulaClick(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Operação não permitida. O campo \"Nome da Ração\" tem que estar preenchido .")});
    // a date after today is refused on leaving the field, and cleared
    mensagens.clear();
    f->daMovRacao->SetData(QDate::currentDate().addDays(1));
    // The exit handler is called directly instead of moving the focus. It must both raise the
    // abort and clear the date, leaving an invalid QDate.
    EXPECT_THROW(f->daMovRacaoExit(), EAbortSilencioso);
    EXPECT_EQ(mensagens.size(), 1);
    EXPECT_FALSE(f->daMovRacao->GetData().isValid());
    mensagens.clear();
    // Today is the boundary and is accepted; the refusal starts with tomorrow.
    f->daMovRacao->SetData(QDate::currentDate());
    EXPECT_NO_THROW(f->daMovRacaoExit());
    EXPECT_TRUE(mensagens.isEmpty());
}

// ---- ingredients ------------------------------------------------------------------------------

TEST_F(FormulariosFabrica, IngredienteNovoDuplicadoEmUsoEExclusao) {
    auto f = abre<TffabCadIngredienteIAE>("ffabCadIngredienteIAE", QLatin1Char('I'));
    ASSERT_TRUE(f);
    // isHidden() tests the control's own hidden flag, so the check does not depend on whether its
    // parents are visible. A record being created has nothing to deactivate yet.
    EXPECT_TRUE(f->cbDesativar->isHidden());
    // The spaces and the different case are deliberate: the name must still be recognised as the
    // existing MILHO.
    f->ednmIngrediente->setText(QStringLiteral(" Milho "));
    ASSERT_EQ(f->seGrupoIngrediente->PesquisaCodigo(QStringLiteral("1")), 0);
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Ingrediente já cadastrado.")});
    f->ednmIngrediente->setText(QStringLiteral("Farelo"));
    // The same form is confirmed again after the refusal, which also shows that a refused attempt
    // leaves it usable.
    f->Confirma();
    const QString cd = valor(QStringLiteral("SELECT cdIngrediente FROM efabIngrediente WHERE nmIngrediente = 'Farelo'")).toString();
    ASSERT_FALSE(cd.isEmpty());
    // One registration row for each of the three farms, although the form was confirmed at one of
    // them. The next check expects an opening entry of type S for each as well.
    EXPECT_EQ(conta(QStringLiteral("efabTipoIngrediente WHERE cdIngrediente = ") + cd), 3);
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente WHERE flTipoLancamento = 'S' AND cdIngrediente = ") + cd), 3);
    f->close();

    // inactivating A, used by the active R2
    mensagens.clear();
    // One row serves both the alteration and the exclusion below, since the refused alteration
    // must leave the record as it was.
    auto dados = linha(QStringLiteral("efabIngrediente"), QStringLiteral("cdIngrediente"), QStringLiteral("1"));
    auto a = abre<TffabCadIngredienteIAE>("ffabCadIngredienteIAE", QLatin1Char('A'), dados.get());
    ASSERT_TRUE(a);
    a->cbDesativar->SetChecked(true);
    EXPECT_THROW(a->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Este ingrediente não pode ser inativado, porque esta em uso na composição de ração/núcleo.")});
    a->close();
    mensagens.clear();
    auto e = abre<TffabCadIngredienteIAE>("ffabCadIngredienteIAE", QLatin1Char('E'), dados.get());
    ASSERT_TRUE(e);
    EXPECT_THROW(e->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens,
              QStringList{QStringLiteral("Operação não permitida. Item não pode ser excluído.\r\rEstá vinculado a fórmula de Núcleo e/ou Ração.")});
    EXPECT_EQ(conta(QStringLiteral("efabIngrediente WHERE cdIngrediente = 1")), 1);
    e->close();
    // the new one has only opening entries: it goes from every farm
    auto nova = linha(QStringLiteral("efabIngrediente"), QStringLiteral("cdIngrediente"), cd);
    auto x = abre<TffabCadIngredienteIAE>("ffabCadIngredienteIAE", QLatin1Char('E'), nova.get());
    ASSERT_TRUE(x);
    // The opening entries do not count as use, so this exclusion passes and takes the entries and
    // registrations of the three farms with it.
    x->Confirma();
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente WHERE cdIngrediente = ") + cd), 0);
    EXPECT_EQ(conta(QStringLiteral("efabTipoIngrediente WHERE cdIngrediente = ") + cd), 0);
}

// Follows a quality item from the choice in the grid to the saved link, then checks that the link
// blocks the item's exclusion and that cancelling the chooser discards a code already picked.
TEST_F(FormulariosFabrica, ItensDeQualidadeDoIngredienteSemRepetirEEscolhaCancelada) {
    ConfiguracaoFabrica.ControlaQualidade = true;
    GravaItemQualidade(q, QLatin1Char('I'), QStringLiteral("1"), QStringLiteral("UMIDADE"), QStringLiteral("%"));
    auto dados = linha(QStringLiteral("efabIngrediente"), QStringLiteral("cdIngrediente"), QStringLiteral("1"));
    auto a = abre<TffabCadIngredienteIAE>("ffabCadIngredienteIAE", QLatin1Char('A'), dados.get());
    ASSERT_TRUE(a);
    // isVisibleTo asks whether the panel would show inside the form, whatever the state of the
    // window itself.
    EXPECT_TRUE(a->pnItemQualidade->isVisibleTo(a.get()));
    QString escolha;
    // The hook replaces the modal chooser and returns what escolha holds at the time of the click,
    // so one hook serves the cancelled choice and the later ones.
    a->EscolheItemQualidade = [&] { return escolha; };
    a->btIncluirClick();  // cancelled: nothing
    EXPECT_EQ(a->gridItens->rowCount(), 0);
    escolha = QStringLiteral("1");
    a->btIncluirClick();
    // The second identical choice is refused with a message but without an exception, and the grid
    // keeps its single row.
    a->btIncluirClick();
    EXPECT_EQ(a->gridItens->rowCount(), 1);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O Item de Qualidade \"UMIDADE\" já está selecionado.")});
    a->Confirma();
    EXPECT_EQ(conta(QStringLiteral("efabIngredienteQualidade WHERE cdIngrediente = 1 AND cdItemQualidade = 1")), 1);

    // linked: the item cannot be excluded
    mensagens.clear();
    auto item = linha(QStringLiteral("efabItemQualidade"), QStringLiteral("cdItemQualidade"), QStringLiteral("1"));
    auto e = abre<TffabCadItemQualidadeIAE>("ffabCadItemQualidadeIAE", QLatin1Char('E'), item.get());
    ASSERT_TRUE(e);
    EXPECT_THROW(e->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Operação não permitida. Item não pode ser excluído.\r\rEstá vinculado a um Ingrediente.")});
    e->close();
    // the chooser cancelled gives no code
    auto c = abre<TffabAdicionaItemQualidade>("ffabAdicionaItemQualidade", QLatin1Char('I'));
    ASSERT_TRUE(c);
    c->Prepara(&r.Conexao());
    // A code is picked first and seen in cdItemQualidade, so the empty result after the cancel
    // proves that it was cleared and not merely never set.
    ASSERT_EQ(c->seItemQualidade->PesquisaCodigo(QStringLiteral("1")), 0);
    c->seItemQualidadevdAfterLookup();
    EXPECT_EQ(c->cdItemQualidade, QStringLiteral("1"));
    c->btCancelar->click();
    EXPECT_TRUE(c->cdItemQualidade.isEmpty());
}

// With quality control off the item grid is not offered, so saving must not take it as an empty
// list and delete the links already stored.
TEST_F(FormulariosFabrica, SemControleDeQualidadeOsItensFicamComoEstavam) {
    ConfiguracaoFabrica.ControlaQualidade = false;
    GravaItemQualidade(q, QLatin1Char('I'), QStringLiteral("1"), QStringLiteral("UMIDADE"), QStringLiteral("%"));
    // The link is inserted by SQL because the panel that would create it is hidden in this
    // configuration.
    r.Executa(QStringLiteral("INSERT INTO efabIngredienteQualidade (IDREGISTRO, cdIngrediente, cdItemQualidade) "
                             "VALUES (GEN_ID(SEQ_efabIngredienteQualidade, 1), 1, 1)"));
    auto dados = linha(QStringLiteral("efabIngrediente"), QStringLiteral("cdIngrediente"), QStringLiteral("1"));
    auto a = abre<TffabCadIngredienteIAE>("ffabCadIngredienteIAE", QLatin1Char('A'), dados.get());
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->pnItemQualidade->isVisibleTo(a.get()));
    // Changing the minimum stock makes the confirm write something; the last check proves that the
    // save really ran and that the surviving link is not due to a skipped save.
    a->moEstoqueMinimo->SetValor(15);
    a->Confirma();
    EXPECT_EQ(conta(QStringLiteral("efabIngredienteQualidade WHERE cdIngrediente = 1 AND cdItemQualidade = 1")), 1);
    EXPECT_NEAR(valor(QStringLiteral("SELECT qtEstoqueMinimo FROM efabTipoIngrediente WHERE cdIngrediente = 1 AND cdEmpresa = 1")).toDouble(),
                15, 1e-9);
}

TEST_F(FormulariosFabrica, FaltaNaProducaoDeNucleoPerguntaEMostraOQueFalta) {
    // B left with 100 kg: 250 kg of N need 200 of it
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                             "flTipoLancamento, qtIngrediente) VALUES (GEN_ID(SEQ_efabLancamentoIngrediente, 1), 1, 2, '2024-01-03', '0', -900)"));
    // Ingredient control is enough here, since producing a nucleus consumes ingredients. The
    // default answer 6 stays in force, so the report is requested.
    ConfiguracaoFabrica.ControlaEstoqueIngrediente = true;
    const int antes = movimentos();
    auto f = abre<TffabProducaoMistura>("ffabProducaoMistura", QLatin1Char('I'));
    ASSERT_TRUE(f);
    ASSERT_EQ(f->seRacao->PesquisaCodigo(QStringLiteral("1")), 0);
    f->seRacaovdAfterLookup();
    f->daMovRacao->SetData(QDate(2025, 3, 1));
    f->moqtMovRacao->SetValor(250);
    QTemporaryDir pasta;
    QString relatorio;
    f->MostraRelatorioFaltas = [&](TfvdFormPreview2002& p) { relatorio = TextoDoPdf(p.Documento(), pasta.filePath(QStringLiteral("faltas.pdf"))); };
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(movimentos(), antes);
    ASSERT_EQ(mensagens.size(), 1);
    // B: 200 needed, 100 in stock; A (50 of its 1000) is listed with nothing missing
    EXPECT_TRUE(QRegularExpression(QStringLiteral("SOJA\\s+200,000\\s+100,000\\s+100,000")).match(relatorio).hasMatch())
        << relatorio.toStdString();
    // The stock of ingredient 1 is matched loosely, as its exact figure does not matter here; what
    // matters is that 50 is needed and that nothing follows the stock column.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("MILHO\\s+50,000\\s+[0-9.]+,000\\s*(\\n|$)")).match(relatorio).hasMatch())
        << relatorio.toStdString();
    EXPECT_NEAR(f->moqtMovRacao->GetValor(), 250, 1e-9);
}

TEST_F(FormulariosFabrica, ItemDeQualidadeRenomeadoParaOutroRecusado) {
    GravaItemQualidade(q, QLatin1Char('I'), QStringLiteral("1"), QStringLiteral("UMIDADE"), QStringLiteral("%"));
    GravaItemQualidade(q, QLatin1Char('I'), QStringLiteral("2"), QStringLiteral("PROTEINA"), QStringLiteral("%"));
    auto item = linha(QStringLiteral("efabItemQualidade"), QStringLiteral("cdItemQualidade"), QStringLiteral("2"));
    auto a = abre<TffabCadItemQualidadeIAE>("ffabCadItemQualidadeIAE", QLatin1Char('A'), item.get());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ednmItemQualidade->text(), QStringLiteral("PROTEINA"));
    // Lower case differs from the stored UMIDADE, yet the rename must be refused, so the
    // comparison ignores case.
    a->ednmItemQualidade->setText(QStringLiteral("umidade"));
    EXPECT_THROW(a->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Item de Qualidade já cadastrado.")});
    // This name differs from the item's own stored PROTEINA only in case. It must pass, which
    // means that the duplicate check leaves out the record being altered.
    a->ednmItemQualidade->setText(QStringLiteral("Proteina"));
    a->Confirma();
    EXPECT_EQ(LeItemQualidade(q, QStringLiteral("2")).nmItemQualidade, QStringLiteral("Proteina"));
}

TEST_F(FormulariosFabrica, VarianteDaGranjaExigePrincipioAtivoSoNoGrupo9) {
    // UPDATE OR INSERT with MATCHING works whether or not the base data already has group 9, where
    // a plain INSERT could fail on a duplicate key.
    r.Executa(QStringLiteral("UPDATE OR INSERT INTO efabGrupoIngrediente (cdGrupoIngrediente, nmGrupoIngrediente) VALUES (9, 'MEDICAMENTOS 9') "
                             "MATCHING (cdGrupoIngrediente)"));
    auto f = abre<TfmrfabCadIngredienteIAE>("fmrfabCadIngredienteIAE", QLatin1Char('I'));
    ASSERT_TRUE(f);
    f->ednmIngrediente->setText(QStringLiteral("Antibiotico"));
    ASSERT_EQ(f->seGrupoIngrediente->PesquisaCodigo(QStringLiteral("9")), 0);
    // The handler decides from the chosen group whether the active ingredient field is shown, so
    // it must run after every change of group.
    f->seGrupoIngredientevdAfterLookup();
    EXPECT_TRUE(f->edPrincipioAtivo->isVisibleTo(f.get()));
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("Princípio Ativo"))) << mensagens[0].toStdString();
    // Both fields are filled while group 9 is chosen, so that the change of group below has real
    // values to discard.
    f->edPrincipioAtivo->setText(QStringLiteral("Tilosina"));
    f->moCarencia->SetValor(7);
    // another group: the fields go and are saved empty
    ASSERT_EQ(f->seGrupoIngrediente->PesquisaCodigo(QStringLiteral("1")), 0);
    f->seGrupoIngredientevdAfterLookup();
    EXPECT_FALSE(f->edPrincipioAtivo->isVisibleTo(f.get()));
    f->Confirma();
    // Joining NULL with || gives NULL in SQL, so COALESCE turns it into a visible mark and tells
    // it apart from an empty text. The expected /0 also shows that the withdrawal days are stored
    // as zero and not as NULL.
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(nmPrincipioAtivo, '<NULL>') || '/' || nuDiasCarencia FROM efabIngrediente WHERE "
                                   "nmIngrediente = 'Antibiotico'")).toString(),
              QStringLiteral("<NULL>/0"));
}

// ---- nuclei ----------------------------------------------------------------------------------------

TEST_F(FormulariosFabrica, NucleoNovoComFormulaCanceladaNaoDeixaNada) {
    // The three counts cover what a new nucleus writes: its record, its registration per farm and
    // its movements. All must be unchanged after the cancel.
    const int nucleos = conta(QStringLiteral("efabNucleo")), tipos = conta(QStringLiteral("efabTipoNucleo")), antes = movimentos();
    auto f = abre<TffabCadMisturaIAE>("ffabCadMisturaIAE", QLatin1Char('I'));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Núcleo"));
    EXPECT_TRUE(f->cbDesativar->isHidden());
    bool aberto = false;
    // The hook stands where the formula editor opens, after the insert and before the confirm
    // ends. Returning false means cancelled, and the form must then undo the insert the editor has
    // just seen.
    f->AbreFormulaNovoNucleo = [&](const QString&) {
        aberto = true;
        // the editor sees the nucleus the insert has written
        EXPECT_EQ(conta(QStringLiteral("efabNucleo WHERE nmNucleo = 'Nucleo B'")), 1);
        return false;
    };
    f->ednmMistura->setText(QStringLiteral("Nucleo B"));
    ASSERT_EQ(f->seCategoriaMistura->PesquisaCodigo(QStringLiteral("1")), 0);
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    // Without this check the test could pass with the confirm aborting earlier, before the editor
    // was reached.
    EXPECT_TRUE(aberto);
    EXPECT_EQ(conta(QStringLiteral("efabNucleo")), nucleos);
    EXPECT_EQ(conta(QStringLiteral("efabTipoNucleo")), tipos);
    EXPECT_EQ(movimentos(), antes);
    // The same form is confirmed again, now with the formula accepted. The name is free because
    // the cancelled attempt left no record, and three farm registrations result.
    f->AbreFormulaNovoNucleo = [](const QString&) { return true; };
    f->Confirma();
    EXPECT_EQ(conta(QStringLiteral("efabTipoNucleo WHERE cdNucleo = (SELECT cdNucleo FROM efabNucleo WHERE nmNucleo = 'Nucleo B')")), 3);
}

TEST_F(FormulariosFabrica, NucleoComMovimentoNaGranja2PerguntaEInativaSoAqui) {
    // The key is chosen here as the highest plus one, because the test needs it for the movement
    // and the row it opens.
    const QString cd = QString::number(mrSQLFirebird.GetMaxField(q, QStringLiteral("efabNucleo"), QStringLiteral("cdNucleo")) + 1);
    GravaNucleo(q, QLatin1Char('I'), cd, TNucleo{QStringLiteral("Nucleo C"), QStringLiteral("1"), 0, false});
    // The movement belongs to farm 2 while the form works at farm 1: a movement at another farm
    // must be enough to prevent the exclusion.
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoNucleo (cdLancamentoNucleo, cdEmpresa, cdNucleo, dtLancamento, flTipoLancamento, "
                             "qtNucleo) VALUES (GEN_ID(SEQ_efabLancamentoNucleo, 1), 2, %1, '2025-02-03', 'C', 10)")
                  .arg(cd));
    const QString granja2 = valor(QStringLiteral("SELECT nmEmpresa FROM emrEmpresa WHERE cdEmpresa = 2")).toString().trimmed();
    auto dados = linha(QStringLiteral("efabNucleo"), QStringLiteral("cdNucleo"), cd);
    auto e = abre<TffabCadMisturaIAE>("ffabCadMisturaIAE", QLatin1Char('E'), dados.get());
    ASSERT_TRUE(e);
    // No exception is expected: the default answer 6 accepts the offer, so the exclusion turns
    // into a deactivation.
    e->Confirma();
    ASSERT_EQ(mensagens.size(), 1);
    // The entry dated 2025-02-03 must appear as day/month/year, with the name of the farm where it
    // was made and not of the farm in use.
    EXPECT_EQ(mensagens[0], QStringLiteral("Este núcleo não pode ser excluído porque já foram feitas movimentações, a última em 03/02/2025 "
                                           "na fábrica %1. Deseja tornar este núcleo inativo para que não seja mais listado nos relatórios?")
                                .arg(granja2));
    // The subquery fixes the order before LIST joins farm and status into one text. 1I,2A,3A means
    // that farm 1 alone became inactive, even though the movement was at farm 2.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(cdEmpresa || flSituacao, ',') FROM (SELECT cdEmpresa, flSituacao FROM efabTipoNucleo "
                                   "WHERE cdNucleo = %1 ORDER BY cdEmpresa)").arg(cd)).toString(),
              QStringLiteral("1I,2A,3A"));
    e->close();
    // N is in R2's formula
    mensagens.clear();
    auto n = linha(QStringLiteral("efabNucleo"), QStringLiteral("cdNucleo"), QStringLiteral("1"));
    auto x = abre<TffabCadMisturaIAE>("ffabCadMisturaIAE", QLatin1Char('E'), n.get());
    ASSERT_TRUE(x);
    // Use in a ration formula is refused outright, with no offer to deactivate, and the nucleus
    // record must remain.
    EXPECT_THROW(x->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Operação não permitida. Item não pode ser excluído.\rEstá vinculado a fórmula de Ração.")});
    EXPECT_EQ(conta(QStringLiteral("efabNucleo WHERE cdNucleo = 1")), 1);
}

}  // namespace
