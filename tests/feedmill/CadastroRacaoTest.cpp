// The ration registration offscreen on the feed-mill fixture with farms 2 and 3, opened by its
// form names as the mill screen and the herd lookups open it: what a confirm writes on every
// farm, what it refuses, the phases a farm offers and the formula editor inside the insert.
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "data/feedmill/CadastroRacao.h"
#include "data/feedmill/FabricaModuloTeste.h"
#include "events/lots/TfmrLancRacaoBase.h"
#include "feedmill/forms/TffabCadFormulaIAE.h"
#include "feedmill/forms/TffabCadRacaoIAE.h"
#include "programs/mirel/FormulariosMirel.h"
#include "support/JanelaAberta.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"

#include <QApplication>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include <gtest/gtest.h>

namespace {

constexpr int kR3 = 3;

// Fixture for the ration registration tests. SetUp builds three farms, maps the form names and
// installs a message handler that logs each text in `mensagens` and answers with `resposta`. A
// test then opens the form with `abre`, fills it with `preenche`, saves with `confirma` and
// compares the returned messages with what `granjas` or `fotografia` read back from the database.
// Farm 1 is the one the form works for; farms 2 and 3 show what spreads to the others.
class CadastroRacao : public TTesteFabricaRacao {
protected:
    void SetUp() override {
        TTesteFabricaRacao::SetUp();
        // The static's initialiser runs once per process, at the first SetUp, so the forms are
        // registered one time however many tests run. The comma expression discards the call's
        // result and yields the flag.
        static const bool registrados = (RegistraFormulariosMirel(), true);
        (void)registrados;
        // Kept so TearDown can put it back: the handler installed below captures this fixture
        // object and must not outlive it.
        m_resposta = RespostaMensagens();
        // the module's replacements as the program's start leaves them
        vdAplicacao.ListaMapeamentoOriginal.clear();
        vdAplicacao.ListaMapeamentoNovo.clear();
        DefineListasMapeamentoCriadas(true);
        // Both old names lead to the same herd form. This comes after the two lists are cleared,
        // otherwise the clearing would drop the replacements and `abre` could not resolve its
        // name.
        for (const char* nome : {"fmrCadRacaoIAE", "ffabCadRacaoIAE"})
            fmrFabricaRacao.RegistraSubstituicaoForm(QLatin1String(nome), QStringLiteral("fmrfabCadRacaoIAE"));
        // Farm 3 has to exist before the loop below gives each ration a row on farms 2 and 3.
        // Those rows leave the phases null, which `granjas` later shows as dashes.
        r.InsereGranja(3);
        // R1 and R2 on the other farms as InsereProdutoOutrasEmpresas leaves them
        for (int e : {2, 3})
            r.Executa(QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada) "
                                     "SELECT cdRacao, %1, 'A', 'C' FROM efabRacao").arg(e));
        // Each entry packs a table and its key column around a bar: "efabRacao|cdRacao" splits
        // into p[0] = efabRacao and p[1] = cdRacao. It runs after the rows above are in, so their
        // keys are counted.
        for (const char* t : {"efabRacao|cdRacao", "efabComposicaoRacao|cdComposicaoRacao", "efabFormulaRacao|cdFormulaRacao"}) {
            const QStringList p = QString::fromLatin1(t).split(QLatin1Char('|'));
            mrSQLFirebird.AlcancaMaiorChave(q, p[0], p[1]);
        }
        // a farm with every phase, as most are
        TGlobaisGranja& g = ContextoGranja;
        g.flSPS = QStringLiteral("U");
        // Reproduction to finishing, in the order the phase strings of these tests use.
        // ContextoGranja is global, so the six flags are set again for each test; FasesDaGranja
        // overwrites them.
        for (QString* f : {&g.flReproducao, &g.flMaternidade, &g.flPreCreche, &g.flCreche, &g.flRecria, &g.flTerminacao})
            *f = QStringLiteral("S");
        // `resposta` is read when a message appears, not when the handler is installed, so a test
        // may change its answer between two confirms.
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            return resposta;
        });
    }
    void TearDown() override {
        // Restored before the base teardown, so a message raised from there on no longer reaches
        // this object's list.
        DefineRespostaMensagens(m_resposta);
        TTesteFabricaRacao::TearDown();
    }

    // The herd form as the mill screen opens it: by name, mode, the list's row, connection, preparation, shown.
    std::unique_ptr<TfmrfabCadRacaoIAE> abre(QChar modo, TvdQuery* dados = nullptr) {
        // The mapped name gets the class prefix: ffabCadRacaoIAE becomes fmrfabCadRacaoIAE, then
        // TfmrfabCadRacaoIAE. A missing replacement shows up as a failed cast below.
        const QString classe = QStringLiteral("T") + RetornaNomeFormMapeado(QStringLiteral("ffabCadRacaoIAE"));
        QWidget* w = TRegistroFormularios::Cria(classe, nullptr);
        auto* f = qobject_cast<TfmrfabCadRacaoIAE*>(w);
        EXPECT_NE(f, nullptr) << classe.toStdString();
        // A widget of another class is deleted here because nobody else owns it. The caller
        // receives an empty pointer, which is why the tests assert on the result before using it.
        if (!f) {
            delete w;
            return {};
        }
        // The returned unique_ptr owns the form. With delete-on-close left on, confirming or
        // closing would destroy the widget and the pointer would delete it a second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->GaranteCriacao();
        f->SetOperacao(modo);
        // Only borrowed: the caller must keep the query alive as long as the form. Mode, row and
        // connection are all set before PreparaTela, which prepares the screen from them.
        f->dsDadosCad = dados;
        f->SetConexao(&r.Conexao());
        f->PreparaTela();
        f->show();
        QApplication::processEvents();
        return std::unique_ptr<TfmrfabCadRacaoIAE>(f);
    }
    // The mill screen's list row of the ration.
    std::unique_ptr<TvdQuery> linha(int racao) {
        // The join is fixed on cdEmpresa = 1, so the situation and current composition are farm
        // 1's. The query stays open with the row as read now; after a save, a new call is needed
        // to see the change.
        auto d = std::make_unique<TvdQuery>(&r.Conexao());
        d->SQL() << QStringLiteral("SELECT R.*, TR.flSituacao, TR.cdComposicaoRacaoAtual FROM efabRacao R INNER JOIN efabTipoRacao TR "
                                   "ON TR.cdRacao = R.cdRacao AND TR.cdEmpresa = 1 WHERE R.cdRacao = %1").arg(racao);
        d->Open();
        return d;
    }
    // Name, group 2, the entry kind and the phases ticked by their boxes.
    static void preenche(TfmrfabCadRacaoIAE& f, const QString& nome, bool produzida, const QList<TvdCheckBox*>& fases) {
        f.ednmRacao->setText(nome);
        // A fatal assertion leaves only this function, and the test that called it goes on. Such
        // assertions also require a void return type.
        ASSERT_EQ(f.seCategoriaRacao->PesquisaCodigo(QStringLiteral("2")), 0);
        // Index 0 is bought ready and 1 is made at the mill. The click handler is called
        // explicitly afterwards, so the form reacts as it would to the user's choice.
        f.rgTipoRacao->SetItemIndex(produzida ? 1 : 0);
        f.rgTipoRacaoClick();
        // Boxes are ticked and none is cleared, so phases the form ticked at opening remain. An
        // empty list keeps exactly that opening state.
        for (TvdCheckBox* c : fases) c->SetChecked(true);
    }
    // Confirm as the user: the messages shown, joined; a silent abort counts as confirmed.
    QString confirma(TfvdFormConfirmarCancelarCad2002& f) {
        // Cleared first, so the result holds the messages of this confirm alone. Two messages "a"
        // and "b" come back as "a|b"; an empty string means the save raised none.
        mensagens.clear();
        try {
            // Just the silent abort is swallowed; other exceptions reach the test. A caller that
            // has to tell an abort from a finished save must call Confirma itself, as the
            // produced-ration test does.
            f.Confirma();
        } catch (const EAbortSilencioso&) {
        }
        QApplication::processEvents();
        return mensagens.join(QLatin1Char('|'));
    }
    // Trimmed because fixed-width Firebird columns come padded with blanks. A null value turns
    // into an empty string, which the tests check with isEmpty().
    QString texto(const QString& sql) { return valor(sql).toString().trimmed(); }
    // Each farm's row of the ration: farm, entry kind, situation, composition, phases, maternity kind.
    QString granjas(const QString& cdRacao) {
        // One line per farm, fields parted by blanks and farms by bars. "1 C A 0 NNNNNS -" reads:
        // farm 1, bought, active, no composition, finishing only, no maternity kind. Each phase
        // has its own COALESCE because in SQL one null operand would make the whole concatenation
        // null.
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT cdEmpresa, flTipoEntrada, flSituacao, COALESCE(cdComposicaoRacaoAtual, 0), "
                                  "COALESCE(flReproducao, '-') || COALESCE(flMaternidade, '-') || COALESCE(flPreCreche, '-') || "
                                  "COALESCE(flCreche, '-') || COALESCE(flRecria, '-') || COALESCE(flTerminacao, '-'), "
                                  "COALESCE(flMaternidadeTipoRacao, '-') FROM efabTipoRacao WHERE cdRacao = %1 ORDER BY cdEmpresa")
                         .arg(cdRacao);
        c.Open();
        QStringList l;
        for (c.First(); !c.Eof(); c.Next()) {
            QStringList campos;
            for (int i = 0; i < c.FieldCount(); ++i) campos << c.Fields(i).AsString().trimmed();
            l << campos.join(QLatin1Char(' '));
        }
        return l.join(QLatin1Char('|'));
    }
    // Every row a ration's save or exclusion may touch, to show a refusal changed nothing.
    QString fotografia() {
        // Taken before and after an action and compared as plain text, so each query is ordered by
        // its key to keep the result stable. Only the selected columns count: a test that must
        // prove another column untouched needs it added here.
        QStringList l;
        for (const char* sql : {"SELECT cdRacao, nmRacao, cdGrupoRacao FROM efabRacao ORDER BY 1",
                                "SELECT cdRacao, cdEmpresa, flTipoEntrada, flSituacao, cdComposicaoRacaoAtual, ProducaoSemanal FROM "
                                "efabTipoRacao ORDER BY 1, 2",
                                "SELECT cdLancamentoRacao, cdEmpresa, cdRacao, flTipoLancamento, qtRacao FROM efabLancamentoRacao ORDER BY 1",
                                "SELECT cdComposicaoRacao, cdRacao FROM efabComposicaoRacao ORDER BY 1"}) {
            TvdQuery c(&r.Conexao());
            c.SQL() << QLatin1String(sql);
            c.Open();
            for (c.First(); !c.Eof(); c.Next()) {
                QStringList campos;
                for (int i = 0; i < c.FieldCount(); ++i) campos << c.Fields(i).AsString();
                l << campos.join(QLatin1Char(';'));
            }
        }
        return l.join(QLatin1Char('\n'));
    }
    // A ration of this farm written through the registration's own insert (bought ready).
    QString insereRacao(const QString& nome) {
        // The next free key is the highest one plus one, taken by hand because InsereRacao
        // receives the key from its caller. No phases are given, so `granjas` shows "------" for
        // such a ration.
        const QString cd = QString::number(mrSQLFirebird.GetMaxField(q, QStringLiteral("efabRacao"), QStringLiteral("cdRacao")) + 1);
        InsereRacao(q, cd, TRacao{nome, QStringLiteral("2"), false, 0, false});
        return cd;
    }
    QString granja2() { return texto(QStringLiteral("SELECT nmEmpresa FROM emrEmpresa WHERE cdEmpresa = 2")); }

    QStringList mensagens;
    // 6 accepts a question and 7 declines it, as the exclusion test shows by switching between the
    // two.
    int resposta = 6;

private:
    // The handler in force before SetUp, put back by TearDown.
    TRespostaMensagem m_resposta;
};

// ---- insert ------------------------------------------------------------------------------------------

TEST_F(CadastroRacao, CompradaNovaChegaAtivaEmTodasAsGranjasSemComposicaoEONomeRepetidoERecusado) {
    // Counted before the form opens, so the later comparison shows that a bought ration adds no
    // composition, whatever the fixture already holds.
    const int composicoes = conta(QStringLiteral("efabComposicaoRacao"));
    auto f = abre(QLatin1Char('I'));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Ração"));
    EXPECT_TRUE(f->cbDesativar->isHidden());
    EXPECT_EQ(f->rgTipoRacao->ItemIndex(), 1) << "made at the mill by default";
    preenche(*f, QStringLiteral("Ração d'água"), false, {f->ckTerminacao});
    EXPECT_TRUE(f->mKgSemana->isHidden()) << "no weekly production for a bought ration";
    EXPECT_EQ(confirma(*f), QString());
    // The name is typed with one apostrophe and doubled here only as SQL quoting. Finding the row
    // proves that the stored text has a single one.
    const QString cd = texto(QStringLiteral("SELECT cdRacao FROM efabRacao WHERE nmRacao = 'Ração d''água'"));
    ASSERT_FALSE(cd.isEmpty()) << "the apostrophe is kept";
    EXPECT_EQ(conta(QStringLiteral("efabComposicaoRacao")), composicoes);
    EXPECT_EQ(granjas(cd), QStringLiteral("1 C A 0 NNNNNS -|2 C A 0 NNNNNS -|3 C A 0 NNNNNS -"))
        << "every farm gets it bought ready, active, with the same phases";
    // the other farms' opening entries carry no quantity: they count as zero
    EXPECT_EQ(texto(QStringLiteral("SELECT LIST(cdEmpresa, ',') FROM (SELECT cdEmpresa FROM efabLancamentoRacao WHERE cdRacao = %1 AND "
                                   "dtLancamento = '1900-01-01' AND flTipoLancamento = 'S' AND COALESCE(qtRacao, 0) = 0 ORDER BY cdEmpresa)")
                        .arg(cd)),
              QStringLiteral("1,2,3"));
    // Together with the list above this pins the total: one opening entry for each of the three
    // farms and no other movement.
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE cdRacao = ") + cd), 3);

    const QString antes = fotografia();
    // The same form is used again, now with blanks around the name. The refusal shows that the
    // duplicate check disregards outer blanks; the snapshot shows that it comes before anything is
    // kept.
    preenche(*f, QStringLiteral(" Ração d'água "), false, {f->ckTerminacao});
    EXPECT_EQ(confirma(*f), QStringLiteral("Ração já cadastrada."));
    EXPECT_EQ(fotografia(), antes);
}

// Saving a produced ration opens the formula editor in the middle of the confirm. The test goes
// through it twice on one form: closing the editor must undo the ration already written, and
// confirming a formula must leave ration, composition and farm pointer tied together.
TEST_F(CadastroRacao, ProduzidaNovaSoFicaComAPrimeiraFormula) {
    const QString antes = fotografia();
    auto f = abre(QLatin1Char('I'));
    ASSERT_TRUE(f);
    preenche(*f, QStringLiteral("CRECHE 1"), true, {f->ckCreche});
    f->mKgSemana->SetValor(700);
    QString produto;
    bool abortou = false;
    // cancelled: the editor closes without a formula
    EXPECT_TRUE(AoMostrar<TffabCadFormulaRacaoIAE>(
        [&] {
            // Confirma is called directly because `confirma` would hide the abort that this test
            // has to observe. It is caught inside the action, so the exception does not travel
            // through AoMostrar.
            try {
                f->Confirma();
            } catch (const EAbortSilencioso&) {
                abortou = true;
            }
        },
        [&](TffabCadFormulaRacaoIAE& e) {
            // Read while the editor is still open; after the abort the ration it names is gone
            // from the database.
            produto = e.seProduto->text();
            EXPECT_EQ(e.Operacao(), QLatin1Char('I'));
        }));
    EXPECT_TRUE(abortou);
    EXPECT_EQ(produto, QStringLiteral("CRECHE 1")) << "the editor sees the ration the save has written";
    EXPECT_EQ(fotografia(), antes) << "nothing of the ration stays";

    // confirmed: MILHO 1000 in a batch of 1000
    EXPECT_TRUE(AoMostrar<TffabCadFormulaRacaoIAE>([&] { f->Confirma(); },
                                                    [&](TffabCadFormulaRacaoIAE& e) {
                                                        // The ingredient is picked on its own page of the
                                                        // editor, selected and then added. The added line is
                                                        // row 0 of the grid, where the quantity is posted.
                                                        // The ration form still holds the name, kind, phase
                                                        // and 700 kg entered before the cancelled attempt.
                                                        e.pcIngrNucleo->setCurrentWidget(e.tsIngredientes);
                                                        const auto itens = e.lbIngredientes->findItems(QStringLiteral("1 - MILHO"), Qt::MatchExactly);
                                                        ASSERT_EQ(itens.size(), 1);
                                                        itens.first()->setSelected(true);
                                                        e.btAdicionar->click();
                                                        e.PostaValor(0, TGradeFormula::ColQuant, 1000);
                                                        e.daDataAlteracao->SetData(QDate(2025, 3, 1));
                                                        e.btConfirmar->click();
                                                    }));
    const QString cd = texto(QStringLiteral("SELECT cdRacao FROM efabRacao WHERE nmRacao = 'CRECHE 1'"));
    ASSERT_FALSE(cd.isEmpty());
    // The composition's key is followed from farm 1's row and used for the next checks, so they
    // prove the links between the tables as well as the presence of the rows.
    const QString comp = texto(QStringLiteral("SELECT cdComposicaoRacaoAtual FROM efabTipoRacao WHERE cdEmpresa = 1 AND cdRacao = ") + cd);
    ASSERT_FALSE(comp.isEmpty()) << "the farm points at the new composition";
    EXPECT_EQ(texto(QStringLiteral("SELECT cdRacao FROM efabComposicaoRacao WHERE cdComposicaoRacao = ") + comp), cd);
    EXPECT_NEAR(valor(QStringLiteral("SELECT SUM(qtFormula) FROM efabFormulaRacao WHERE cdComposicaoRacao = ") + comp).toDouble(), 1000, 1e-9);
    EXPECT_NEAR(valor(QStringLiteral("SELECT ProducaoSemanal FROM efabTipoRacao WHERE cdEmpresa = 1 AND cdRacao = ") + cd).toDouble(), 700, 1e-9);
    EXPECT_EQ(texto(QStringLiteral("SELECT flTipoEntrada FROM efabTipoRacao WHERE cdEmpresa = 1 AND cdRacao = ") + cd), QStringLiteral("P"));
}

// ---- alteration of the entry kind -------------------------------------------------------------------

struct TCasoEntrada {
    // Also the suffix of the gtest case name, so it must be unique in the suite and made of
    // letters and digits.
    const char* nome;
    int racao;
    bool produzida;            // the kind chosen
    bool composicaoAntiga;     // farm 1 once made the ration (composition 77)
    // Three states: null means the editor must stay closed, an empty string stands for a cancelled
    // editor, and a number is the key of the composition it delivers.
    const char* formulaNova;   // what the editor answers; null when it must not open
    // "0" stands for a null pointer, matching the COALESCE in the query that reads it.
    const char* ponteiro;      // farm 1's current composition after the save
};
// Lets gtest print the case by name in a failure instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& o, const TCasoEntrada& c) { return o << c.nome; }

class EntradaDaRacao : public CadastroRacao, public ::testing::WithParamInterface<TCasoEntrada> {};

TEST_P(EntradaDaRacao, ComposicaoMantidaPelaGranja) {
    const TCasoEntrada& c = GetParam();
    // A ration used in the maternity is refused without its kind. Filling it in beforehand keeps
    // that refusal out of a test about the entry kind.
    r.Executa(QStringLiteral("UPDATE efabTipoRacao SET flMaternidadeTipoRacao = 'M' WHERE flMaternidade = 'S'"));
    // The old composition is stored for this ration and farm 1 without becoming the current one,
    // so the form has to look it up in the history.
    if (c.composicaoAntiga)
        r.Executa(QStringLiteral("INSERT INTO efabComposicaoRacao (cdComposicaoRacao, cdRacao, dtComposicao, qtPesoTotal, cdEmpresa) "
                                 "VALUES (77, %1, '2023-05-01', 1000, 1)").arg(c.racao));
    auto dados = linha(c.racao);
    auto f = abre(QLatin1Char('A'), dados.get());
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->cbDesativar->isHidden());
    bool abriu = false;
    // Replaces the real editor: it records that it was asked for and answers with the case's key.
    // Should it open when formulaNova is null, it answers empty and the `abriu` check below fails.
    f->AbreFormulaRacao = [&](const QString&) {
        abriu = true;
        return QString::fromLatin1(c.formulaNova ? c.formulaNova : "");
    };
    const QString antes = fotografia();
    f->rgTipoRacao->SetItemIndex(c.produzida ? 1 : 0);
    f->rgTipoRacaoClick();
    const QString msgs = confirma(*f);
    EXPECT_EQ(msgs, QString());
    EXPECT_EQ(abriu, c.formulaNova != nullptr);
    // The first test excludes null, the second picks the empty string, meaning the cancelled
    // editor. That case ends with the snapshot comparison and skips the pointer check.
    if (c.formulaNova && !*c.formulaNova) {
        EXPECT_EQ(fotografia(), antes) << "the editor cancelled leaves the ration as it was";
        return;
    }
    EXPECT_EQ(texto(QStringLiteral("SELECT COALESCE(cdComposicaoRacaoAtual, 0) FROM efabTipoRacao WHERE cdEmpresa = 1 AND cdRacao = %1")
                        .arg(c.racao)),
              QLatin1String(c.ponteiro));
    EXPECT_EQ(texto(QStringLiteral("SELECT flTipoEntrada FROM efabTipoRacao WHERE cdEmpresa = 1 AND cdRacao = %1").arg(c.racao)),
              c.produzida ? QStringLiteral("P") : QStringLiteral("C"));
    // Checked in each case that saves: even when a produced ration becomes bought, only farm 1's
    // pointer is cleared and composition 10 itself remains.
    EXPECT_EQ(conta(QStringLiteral("efabComposicaoRacao WHERE cdComposicaoRacao = 10")), 1) << "compositions stay";
}

// The bought ration takes composition 77 when farm 1 has it, and asks the editor otherwise. In the
// fourth case 77 exists too, yet the produced ration keeps its current 10: history counts only
// when there is no current composition. The last case clears the pointer to 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, EntradaDaRacao,
    ::testing::Values(TCasoEntrada{"CompradaParaProduzidaReusaAUltimaDaGranja", FabricaTeste::kPronta, true, true, nullptr, "77"},
                      TCasoEntrada{"CompradaParaProduzidaSemHistoricoPedeAFormula", FabricaTeste::kPronta, true, false, "10", "10"},
                      TCasoEntrada{"CompradaParaProduzidaComEditorCancelado", FabricaTeste::kPronta, true, false, "", "0"},
                      TCasoEntrada{"ProduzidaContinuaComAAtual", FabricaTeste::kFabricada, true, true, nullptr, "10"},
                      TCasoEntrada{"ProduzidaParaCompradaLimpaAAtual", FabricaTeste::kFabricada, false, false, nullptr, "0"}),
    [](const auto& i) { return std::string(i.param.nome); });

// ---- exclusion ------------------------------------------------------------------------------------------

TEST_F(CadastroRacao, ComMovimentoNaGranja2OfereceInativarSoAqui) {
    const QString cd = insereRacao(QStringLiteral("R3"));
    // The movement belongs to farm 2, the last argument, while the exclusion is tried from farm 1.
    // A movement on another farm is enough to block it.
    lancaRacao(cd.toInt(), QDate(2025, 2, 3), QStringLiteral("P"), 500, 0, 0, -1, 0, 2);
    auto dados = linha(cd.toInt());
    // The date is shown day first, so 3 February 2025 appears as 03/02/2025, and the name is that
    // of the farm where the last movement took place.
    const QString pergunta = QStringLiteral("Esta ração não pode ser excluída porque já foram feitas movimentações, a última em 03/02/2025 na "
                                            "fábrica %1. Deseja tornar esta ração inativa para que não seja mais listada nos relatórios?")
                                 .arg(granja2());
    const QString antes = fotografia();
    resposta = 7;
    auto nao = abre(QLatin1Char('E'), dados.get());
    ASSERT_TRUE(nao);
    EXPECT_EQ(confirma(*nao), pergunta);
    EXPECT_EQ(fotografia(), antes) << "\"Não\" changes nothing";
    resposta = 6;
    // The first row can serve again because the declined question left the database as it was.
    auto sim = abre(QLatin1Char('E'), dados.get());
    ASSERT_TRUE(sim);
    EXPECT_EQ(confirma(*sim), pergunta);
    // Only farm 1 turns to I; the ration goes on active on farms 2 and 3, including the one with
    // the movement.
    EXPECT_EQ(granjas(cd), QStringLiteral("1 C I 0 ------ -|2 C A 0 ------ -|3 C A 0 ------ -"));
    EXPECT_EQ(conta(QStringLiteral("efabRacao WHERE cdRacao = ") + cd), 1);
    // inactive with movements: refused
    auto dados2 = linha(cd.toInt());
    auto inativa = abre(QLatin1Char('E'), dados2.get());
    ASSERT_TRUE(inativa);
    const QString antes2 = fotografia();
    // With the ration already inactive on farm 1 there is nothing left to offer, so the question
    // gives way to a plain refusal. The row was read again to carry the new situation into the
    // form.
    EXPECT_EQ(confirma(*inativa),
              QStringLiteral("Operação não permitida. Item não pode ser excluído.\r\rEstá vinculado a tabela de Movimentação."));
    EXPECT_EQ(fotografia(), antes2);
}

TEST_F(CadastroRacao, SemMovimentoSaiDeTodasAsGranjas) {
    const QString cd = insereRacao(QStringLiteral("R3"));
    // Confirms that there is a row on each farm to remove, so the zero counts after the exclusion
    // mean something.
    ASSERT_EQ(conta(QStringLiteral("efabTipoRacao WHERE cdRacao = ") + cd), 3);
    auto dados = linha(cd.toInt());
    auto e = abre(QLatin1Char('E'), dados.get());
    ASSERT_TRUE(e);
    EXPECT_EQ(confirma(*e), QString());
    for (const char* t : {"efabRacao", "efabTipoRacao", "efabLancamentoRacao"})
        EXPECT_EQ(conta(QLatin1String(t) + QStringLiteral(" WHERE cdRacao = ") + cd), 0) << t;
    EXPECT_EQ(conta(QStringLiteral("efabRacao WHERE cdRacao = 1")), 1) << "the others stay";
}

// ---- phases ------------------------------------------------------------------------------------------------

struct TCasoFases {
    const char* nome;
    const char* sps;
    // One letter per phase, at the same positions as the strings built from Fases().
    const char* fasesGranja;  // "S"/"N" for reproduction .. finishing
    bool grupoVisivel;
    // Compared with the form at opening and again with farm 1's row after the save.
    const char* marcadas;  // the boxes ticked at opening
};
std::ostream& operator<<(std::ostream& o, const TCasoFases& c) { return o << c.nome; }

class FasesDaGranja : public CadastroRacao, public ::testing::WithParamInterface<TCasoFases> {};

TEST_P(FasesDaGranja, InclusaoComecaPelasFasesDaGranja) {
    const TCasoFases& c = GetParam();
    TGlobaisGranja& g = ContextoGranja;
    g.flSPS = QLatin1String(c.sps);
    // Pointers to the global flags, so position i of the case's string goes to phase i. They are
    // set before the form opens, because the phases it offers are checked right after.
    QString* flags[] = {&g.flReproducao, &g.flMaternidade, &g.flPreCreche, &g.flCreche, &g.flRecria, &g.flTerminacao};
    for (int i = 0; i < 6; ++i) *flags[i] = QString(QLatin1Char(c.fasesGranja[i]));
    auto f = abre(QLatin1Char('I'));
    ASSERT_TRUE(f);
    EXPECT_EQ(!f->gbFases->isHidden(), c.grupoVisivel);
    QString marcadas, botoes;
    int i = 0;
    for (auto [b, ck] : f->Fases()) {
        marcadas += ck->Checked() ? QLatin1Char('S') : QLatin1Char('N');
        botoes += b->isHidden() ? QLatin1Char('N') : QLatin1Char('S');
        ++i;
    }
    EXPECT_EQ(marcadas, QLatin1String(c.marcadas));
    // With the group hidden its buttons are of no interest, so they are compared only when it
    // shows.
    if (c.grupoVisivel) EXPECT_EQ(botoes, QLatin1String(c.fasesGranja)) << "a button per phase of the farm";
    // No box is passed, so what gets saved is exactly what the form had ticked by itself.
    preenche(*f, QStringLiteral("NOVA"), false, {});
    EXPECT_EQ(confirma(*f), QString());
    const QString cd = texto(QStringLiteral("SELECT cdRacao FROM efabRacao WHERE nmRacao = 'NOVA'"));
    ASSERT_FALSE(cd.isEmpty());
    // Takes farm 1's part before the first bar, then field 4 counting from zero: "1 C A 0 NNNSNN
    // -" gives "NNNSNN".
    EXPECT_EQ(granjas(cd).section(QLatin1Char('|'), 0, 0).section(QLatin1Char(' '), 4, 4), QLatin1String(c.marcadas));
}

// The ticked phase differs from the offered ones: a farm with NNNSSS shows three buttons and
// starts with the nursery alone, NNNSNN. In the third case the group is hidden and reproduction is
// still ticked and saved.
INSTANTIATE_TEST_SUITE_P(Casos, FasesDaGranja,
                         ::testing::Values(TCasoFases{"CrecheSemPreCreche", "H", "NNNSSS", true, "NNNSNN"},
                                           TCasoFases{"TerminacaoSemRecriaNemCreche", "T", "NNNNNS", true, "NNNNNS"},
                                           TCasoFases{"SistemaIGuardaReproducao", "I", "SSNSNS", false, "SNNNNN"}),
                         [](const auto& i) { return std::string(i.param.nome); });

struct TCasoRecusa {
    const char* nome;
    bool maternidade;
    const char* mensagem;
};
std::ostream& operator<<(std::ostream& o, const TCasoRecusa& c) { return o << c.nome; }

class RecusaDeFases : public CadastroRacao, public ::testing::WithParamInterface<TCasoRecusa> {};

TEST_P(RecusaDeFases, NadaEGravado) {
    const TCasoRecusa& c = GetParam();
    auto f = abre(QLatin1Char('I'));
    ASSERT_TRUE(f);
    preenche(*f, QStringLiteral("NOVA"), false, {});
    // The phase is switched through its button, the way the user does it, which ticks the box and
    // brings up the maternity kind. The kind is left unchosen on purpose.
    if (c.maternidade) f->btMaternidade->click();
    EXPECT_EQ(f->rgTipoRacaoMaternidade->isVisible(), c.maternidade) << "the kind shows while maternity is ticked";
    const QString antes = fotografia();
    EXPECT_EQ(confirma(*f), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(fotografia(), antes);
}

INSTANTIATE_TEST_SUITE_P(Casos, RecusaDeFases,
                         ::testing::Values(TCasoRecusa{"NenhumaFase", false, "Ao menos uma fase deve ser marcada."},
                                           TCasoRecusa{"MaternidadeSemTipo", true,
                                                       "Informe se a ração, usada na maternidade, é para leião ou matriz."}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(CadastroRacao, TipoDeMaternidadeGravadoSoNestaGranjaNaAlteracao) {
    auto dados = linha(FabricaTeste::kPronta);
    auto f = abre(QLatin1Char('A'), dados.get());
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->ckMaternidade->Checked());
    EXPECT_TRUE(f->ckTerminacao->Checked());
    EXPECT_EQ(f->rgTipoRacao->ItemIndex(), 0) << "bought ready";
    // Index 1 is stored as L. The kind has to be chosen here because the ration is used in the
    // maternity.
    f->rgTipoRacaoMaternidade->SetItemIndex(1);
    EXPECT_EQ(confirma(*f), QString());
    // An insert copies the phases to each farm, whereas an alteration writes to farm 1 only: farms
    // 2 and 3 keep the null phases from SetUp.
    EXPECT_EQ(granjas(QString::number(FabricaTeste::kPronta)),
              QStringLiteral("1 C A 0 NSNNNS L|2 C A 0 ------ -|3 C A 0 ------ -"));
}

TEST_F(CadastroRacao, RacaoDaIntegradoraTemNomeEFasesTravados) {
    r.Executa(QStringLiteral("UPDATE efabRacao SET flIntegradora = 'S' WHERE cdRacao = 1"));
    auto dados = linha(FabricaTeste::kPronta);
    auto f = abre(QLatin1Char('A'), dados.get());
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->ednmRacao->isEnabled());
    EXPECT_FALSE(f->gbFases->isEnabled());
    // A second ration, without the flag, shows that the lock follows the ration and not the farm
    // or the mode.
    auto outra = linha(FabricaTeste::kFabricada);
    auto g = abre(QLatin1Char('A'), outra.get());
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->ednmRacao->isEnabled());
    EXPECT_TRUE(g->gbFases->isEnabled());
}

// ---- opened by the herd forms ----------------------------------------------------------------------------

TEST_F(CadastroRacao, ConfiguraCadastroComAFaseTravada) {
    auto f = abre(QLatin1Char('I'));
    ASSERT_TRUE(f);
    // Phase 2 is the maternity, second in the list: it comes ticked (NSNNNN) and as the only one
    // locked (SNSSSS).
    TfmrFormsFabricaRacao::ConfiguraCadastroRacao(*f, 2);
    EXPECT_EQ(f->Operacao(), QLatin1Char('I'));
    QString marcadas, livres;
    for (auto [b, c] : f->Fases()) {
        marcadas += c->Checked() ? QLatin1Char('S') : QLatin1Char('N');
        // Counts as free only if both the button and the box are enabled, since either could
        // change the phase.
        livres += b->isEnabled() && c->isEnabled() ? QLatin1Char('S') : QLatin1Char('N');
    }
    EXPECT_EQ(marcadas, QStringLiteral("NSNNNN"));
    EXPECT_EQ(livres, QStringLiteral("SNSSSS"));
    EXPECT_TRUE(f->rgTipoRacaoMaternidade->isVisible());
    f->btMaternidade->click();
    EXPECT_TRUE(f->ckMaternidade->Checked()) << "a locked phase does not toggle";
    // Called again on the same form to show that the lock moves: reproduction is now held and the
    // maternity is released.
    TfmrFormsFabricaRacao::ConfiguraCadastroRacao(*f, 0);
    EXPECT_TRUE(f->ckReproducao->Checked() && !f->ckReproducao->isEnabled()) << "phase 0 counts as reproduction";
    EXPECT_TRUE(f->ckMaternidade->isEnabled());
}

TEST_F(CadastroRacao, BotaoCadastrarDoLancamentoDeRacaoAbreARacaoNaFaseDoLancamento) {
    QWidget* w = TRegistroFormularios::Cria(QStringLiteral("TfmrLancRacaoBase"), nullptr);
    std::unique_ptr<TfmrLancRacaoBase> l(qobject_cast<TfmrLancRacaoBase*>(w));
    ASSERT_TRUE(l);
    l->setAttribute(Qt::WA_DeleteOnClose, false);
    TvdQuery lista(&r.Conexao());
    // The condition matches no row, so the form gets the table's columns without an entry to load.
    lista.SQL() << QStringLiteral("SELECT * FROM efabLancamentoRacao WHERE 1 = 0");
    lista.Open();
    // Set before PreparaTela, since this is the phase the registration opened from the lookup must
    // take over. 4 is the nursery, fourth position in the strings below.
    l->cdFase = 4;
    l->SetOperacao(QLatin1Char('I'));
    l->dsDadosCad = &lista;
    l->SetConexao(&r.Conexao());
    l->PreparaTela();
    l->show();
    QApplication::processEvents();
    QString marcadas, livres;
    QChar modo;
    // The first lambda presses the lookup's register action; the second works on the ration form
    // once it is shown. Values are copied out into locals because the form is not at hand after
    // the call.
    const bool abriu = AoMostrar<TfmrfabCadRacaoIAE>(
        [&] { l->seRacao->CadastraNovo(); },
        [&](TfmrfabCadRacaoIAE& f) {
            modo = f.Operacao();
            for (auto [b, c] : f.Fases()) {
                marcadas += c->Checked() ? QLatin1Char('S') : QLatin1Char('N');
                livres += c->isEnabled() ? QLatin1Char('S') : QLatin1Char('N');
            }
            f.ednmRacao->setText(QStringLiteral("CRECHE 2"));
            ASSERT_EQ(f.seCategoriaRacao->PesquisaCodigo(QStringLiteral("2")), 0);
            f.rgTipoRacao->SetItemIndex(0);
            f.rgTipoRacaoClick();
            f.btConfirmar->click();
        });
    EXPECT_TRUE(abriu);
    // The list is not cleared in this test, so the check covers it from the start: the lookup
    // found a registered form to open.
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
    EXPECT_EQ(modo, QLatin1Char('I'));
    EXPECT_EQ(marcadas, QStringLiteral("NNNSNN"));
    EXPECT_EQ(livres, QStringLiteral("SSSNSS"));
    const QString cd = texto(QStringLiteral("SELECT cdRacao FROM efabRacao WHERE nmRacao = 'CRECHE 2'"));
    ASSERT_FALSE(cd.isEmpty());
    EXPECT_EQ(granjas(cd).section(QLatin1Char('|'), 0, 0), QStringLiteral("1 C A 0 NNNSNN -"));
}

}  // namespace
