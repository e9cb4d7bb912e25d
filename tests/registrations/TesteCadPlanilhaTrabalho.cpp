// The farm task registration on a farm database, current farm 1 running every phase: the
// ration task's day range, the once-per-farm maternity tasks, the categories stored (first-
// parity sows, the breeding herd's phase), the key drawn from the table's generator, and a
// vaccine registered from the task's lookup.
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/util/Excecoes.h"
#include "registrations/TfmrCadPlanilhaTrabalhoIAE.h"
#include "registrations/TfmrCadVacinaIAE.h"
#include "support/BancoFazenda.h"
#include "support/RestauraAplicacao.h"
#include "support/ValoresBanco.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the task form without a user: a test opens it through Abre, types into its controls,
// calls Confirma and then reads the saved row back with SQL. SetUp fills a fresh database with two
// farms, points the global application and farm objects at it and installs a message handler, so
// dialogs become entries in mensagens that a test can compare. A refusal shows up as
// EAbortSilencioso plus a message, with the row count proving that nothing was stored. Because the
// farm globals are shared by the whole process, TearDown puts back the copy taken at the start.
class TCadTarefaTeste : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy must be taken before ContextoGranja is overwritten further down, or TearDown
        // would restore this test's farm instead of the earlier state.
        m_globais = ContextoGranja;
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        vdAplicacao.SetUsuario(QStringLiteral("0"));
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetADOConnection(&banco.Conexao());
        // Farm 2 has the same phases as farm 1, so a test can switch farms and expect the same
        // tasks to be available there.
        for (int cd : {1, 2})
            banco.Conexao().ExecutaComando(
                QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flSPS, flReproducao, flMaternidade, flPreCreche, flCreche, "
                               "flRecria, flTerminacao) VALUES (%1, 'GRANJA %1', 'C', 'S', 'S', 'S', 'S', 'S', 'S')")
                    .arg(cd));
        // Starting from a default-constructed value keeps fields of an earlier farm from surviving
        // into this one; the farm code is set before its data is loaded from the connection.
        ContextoGranja = TGlobaisGranja();
        DefineEmpresaGlobais(ContextoGranja, QStringLiteral("1"));
        CarregaDadosGranja(banco.Conexao(), ContextoGranja, false);
        // The handler captures this fixture, so it may not outlive it; TearDown removes it for
        // that reason. Messages are recorded in the order they come and answered with 6.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 6;
        });
    }
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        ContextoGranja = m_globais;
    }
    // The phase, operation, source record and connection are handed over before PreparaTela, which
    // prepares the screen from them. An inclusion needs no record, so dados stays null; an
    // alteration passes an open query that the caller must keep alive as long as the form.
    std::unique_ptr<TfmrCadPlanilhaTrabalhoIAE> Abre(int fase, QChar modo, TvdQuery* dados = nullptr) {
        auto f = std::make_unique<TfmrCadPlanilhaTrabalhoIAE>();
        // The unique_ptr owns the form. If Qt also deleted it on close, it would be destroyed
        // twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->cdFase = fase;
        f->SetOperacao(modo);
        f->dsDadosCad = dados;
        f->SetConexao(&banco.Conexao());
        f->PreparaTela();
        f->show();
        return f;
    }
    std::unique_ptr<TvdQuery> Registro(const QString& cd) {
        auto q = std::make_unique<TvdQuery>(&banco.Conexao());
        q->SQL() << QStringLiteral("SELECT * FROM emrPlanilhaTrabalho WHERE cdPlanilhaTrabalho = ") + cd;
        q->Open();
        return q;
    }
    // Packs a row into one string, kind/phase/category/start/end, so a single comparison covers
    // five columns. COALESCE is needed because joining a NULL makes the whole SQL text NULL; a
    // task with day 3 and no end reads 5/2/C/3/-.
    QString Linha(const QString& cd) {
        return ValorTexto(banco.Conexao(), "SELECT cdTarefaPlanilhaTrabalho || '/' || cdFase || '/' || flAnimal || '/' || "
                                           "COALESCE(Inicio, '-') || '/' || COALESCE(Fim, '-') FROM emrPlanilhaTrabalho "
                                           "WHERE cdPlanilhaTrabalho = " + cd);
    }
    void Vacina(int cd, const char* nome, const char* unidade) {
        banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, unidadeConsumo, flReproducao, "
                                                      "flMaternidade, flSituacao) VALUES (%1, '%2', 'V', '%3', 'S', 'S', 'A')")
                                           .arg(cd)
                                           .arg(QLatin1String(nome), QLatin1String(unidade)));
    }

    TAmbienteTeste ambiente;
    // Built from ambiente, so it has to be declared after it. Members are destroyed in reverse
    // order, which takes the database down before the environment it uses.
    TBancoFazenda banco{ambiente};
    TRestauraAplicacao restaura;
    QStringList mensagens;
    TGlobaisGranja m_globais;
};

// One form goes through a refused ration, a reversed day range, a corrected save and then a change
// of kind, so the later steps also show that the form recovers from the earlier ones.
TEST_F(TCadTarefaTeste, RacaoTemIntervaloDeAte) {
    auto f = Abre(4, 'I');
    EXPECT_TRUE(f->edFim->isHidden());
    EXPECT_EQ(f->Categoria(), QStringLiteral("C"));  // the only category of the nursery
    f->seTipoTarefa->PesquisaCodigo(QStringLiteral("1"));
    EXPECT_EQ(f->lbInicio->text(), QStringLiteral("&De"));
    EXPECT_EQ(f->lbFim->text(), QStringLiteral("&Até"));
    EXPECT_FALSE(f->edFim->isHidden());
    EXPECT_FALSE(f->seRacao->isHidden());
    EXPECT_TRUE(f->seVacina->isHidden());
    EXPECT_EQ(f->stProduto->text(), QStringLiteral("&Ração"));
    // the lookup offers the farm's active rations of the nursery only
    banco.Conexao().ExecutaComando("INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao) VALUES (5, 'CRECHE 1', 2)");
    banco.Conexao().ExecutaComando("INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao) VALUES (6, 'GESTACAO 1', 2)");
    banco.Conexao().ExecutaComando("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada, flCreche) VALUES (5, 1, 'A', 'C', 'S')");
    banco.Conexao().ExecutaComando("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada, flReproducao) VALUES (6, 1, 'A', 'C', 'S')");
    f->seRacao->PesquisaCodigo(QStringLiteral("6"));
    EXPECT_TRUE(f->seRacao->RetornaCampo(QStringLiteral("cdRacao")).IsNull()) << "a gestation ration is not offered in the nursery";
    // Drops whatever the refused search may have reported, because the comparison below expects
    // the list to hold exactly one message.
    mensagens.clear();
    f->seRacao->PesquisaCodigo(QStringLiteral("5"));
    EXPECT_EQ(f->seRacao->RetornaCampo(QStringLiteral("cdRacao")).AsString().trimmed(), QStringLiteral("5"));
    // From day 20 to day 10 is a reversed range: Confirma must warn, abort and leave the table
    // empty.
    f->edInicio->SetValor(20);
    f->edFim->SetValor(10);
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A \"Até\" deve ser maior  que a \"De\".")});
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM emrPlanilhaTrabalho"), 0);
    // Only the end day is corrected. The save then passes with kind 1, ration 5 and start 20 still
    // in place, which shows that the refusal did not clear the form.
    f->edFim->SetValor(35);
    f->Confirma();
    EXPECT_EQ(Linha(f->Codigo()), QStringLiteral("1/4/C/20/35"));
    EXPECT_EQ(ValorTexto(banco.Conexao(), "SELECT cdRacao FROM emrPlanilhaTrabalho WHERE cdPlanilhaTrabalho = " + f->Codigo()),
              QStringLiteral("5"));
    // Another kind: a single day, no product for a weighing.
    f->seTipoTarefa->PesquisaCodigo(QStringLiteral("4"));
    EXPECT_EQ(f->lbInicio->text(), QStringLiteral("&Dias"));
    EXPECT_TRUE(f->edFim->isHidden());
    EXPECT_TRUE(f->seRacao->isHidden());
}

TEST_F(TCadTarefaTeste, TarefaDaMaternidadeUmaVezPorGranja) {
    QString cd;
    {
        auto f = Abre(2, 'I');
        f->seTipoTarefa->PesquisaCodigo(QStringLiteral("5"));
        f->edInicio->SetValor(1);
        f->Confirma();
        cd = f->Codigo();
        ASSERT_FALSE(cd.isEmpty()) << mensagens.join('|').toStdString();
        // The same kind again on this farm.
        f->seTipoTarefa->PesquisaCodigo(QStringLiteral("5"));
        // A different day is used on purpose: the repeat is refused for its kind and farm, even
        // though the day is not the same.
        f->edInicio->SetValor(2);
        EXPECT_THROW(f->Confirma(), EAbortSilencioso);
        // The list was never cleared, so a size of one also proves that the first save gave no
        // message.
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("A tarefa \"CORTE DE DENTES\" já foi registrada."))) << mensagens[0].toStdString();
    }
    {
        // Declared before the form, so the query is destroyed after the form that holds a plain
        // pointer to it.
        auto dados = Registro(cd);
        auto f = Abre(2, 'A', dados.get());
        EXPECT_EQ(f->seTipoTarefa->text(), QStringLiteral("CORTE DE DENTES"));
        f->edInicio->SetValor(3);
        f->Confirma();  // its own row may be edited
    }
    EXPECT_EQ(Linha(cd), QStringLiteral("5/2/C/3/-"));
    // Another farm may set it too.
    vdAplicacao.SetEmpresa(QStringLiteral("2"));
    // Only the company in vdAplicacao was changed by this test. The final count of 2 is one row
    // from each farm, so the repeat check must look at the current farm alone.
    auto f = Abre(2, 'I');
    f->seTipoTarefa->PesquisaCodigo(QStringLiteral("5"));
    f->edInicio->SetValor(1);
    f->Confirma();
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM emrPlanilhaTrabalho WHERE cdTarefaPlanilhaTrabalho = 5"), 2);
}

// The form is opened in phase 1 throughout, yet gilts and empty sows are expected with phase 0 in
// the second position, while pregnant sows keep phase 1.
TEST_F(TCadTarefaTeste, CategoriasGravadasComFaseDoPlantel) {
    struct Caso {
        const char* nome;
        // A pointer to member names the button without needing a form, since the table is built
        // before any form exists.
        TvdBitBtn* TfmrCadPlanilhaTrabalhoIAE::*botao;
        bool primeiroParto;
        QString esperado;
    } casos[] = {
        {"gestantes de 1o parto", &TfmrCadPlanilhaTrabalhoIAE::btGestante, true, QStringLiteral("9/1/G1/30/-")},
        {"gestantes", &TfmrCadPlanilhaTrabalhoIAE::btGestante, false, QStringLiteral("9/1/G/30/-")},
        {"marras", &TfmrCadPlanilhaTrabalhoIAE::btLeitoa, false, QStringLiteral("12/0/M/30/-")},
        {"vazias", &TfmrCadPlanilhaTrabalhoIAE::btVazia, false, QStringLiteral("12/0/V/30/-")},
    };
    QStringList chaves;
    for (const Caso& c : casos) {
        auto f = Abre(1, 'I');
        // The expected text doubles as input: the part before the first slash is the task kind, so
        // 9/1/G1/30/- selects kind 9.
        f->seTipoTarefa->PesquisaCodigo(c.esperado.section('/', 0, 0));
        ((*f).*(c.botao))->click();
        if (c.primeiroParto) {
            EXPECT_FALSE(f->cbApenas1Parto->isHidden()) << c.nome;
            // This tick is the only difference between the first two cases and turns the stored
            // category from G into G1.
            f->cbApenas1Parto->SetChecked(true);
        }
        f->edInicio->SetValor(30);
        f->Confirma();
        ASSERT_FALSE(f->Codigo().isEmpty()) << c.nome << mensagens.join('|').toStdString();
        EXPECT_EQ(Linha(f->Codigo()), c.esperado) << c.nome;
        // Keys are kept in table order. The check at the end reads index 2 as the gilts' row, so
        // reordering the cases means changing that index too.
        chaves << f->Codigo();
    }
    // Keys from the table's generator: one after another, whatever the farm.
    for (int i = 1; i < chaves.size(); ++i) EXPECT_EQ(chaves[i].toInt(), chaves[i - 1].toInt() + 1);
    // Gilts carry the age-or-days choice.
    EXPECT_EQ(ValorTexto(banco.Conexao(), "SELECT flDiasGranjaMarra FROM emrPlanilhaTrabalho WHERE cdPlanilhaTrabalho = " + chaves[2]),
              QStringLiteral("N"));
}

TEST_F(TCadTarefaTeste, SemCategoriaRecusado) {
    auto f = Abre(1, 'I');
    // With a single category possible, the form ticks it by itself; no button is clicked here.
    f->seTipoTarefa->PesquisaCodigo(QStringLiteral("10"));  // pregnant sows only
    EXPECT_TRUE(f->btLeitoa->isHidden());
    EXPECT_TRUE(f->ckGestante->isChecked());
    f->seTipoTarefa->PesquisaCodigo(QStringLiteral("11"));  // a kind for no animal category
    // The day is filled in so that the missing category is the only thing left to refuse. Kind 10
    // had ticked pregnant sows, so this also shows that the tick does not carry over to kind 11.
    f->edInicio->SetValor(110);
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{msg_eTarefaSemTipoAnimal});
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM emrPlanilhaTrabalho"), 0);
}

TEST_F(TCadTarefaTeste, VacinaComUnidadeDoProduto) {
    Vacina(31, "PARVOVIROSE", "ml");
    auto f = Abre(1, 'I');
    f->seTipoTarefa->PesquisaCodigo(QStringLiteral("2"));
    EXPECT_FALSE(f->seVacina->isHidden());
    EXPECT_FALSE(f->rgUnidade->isHidden());
    // The unit is first set to index 0, so the 1 found after the search can only have come from
    // the vaccine's own unit, ml.
    f->rgUnidade->SetItemIndex(0);
    f->seVacina->PesquisaCodigo(QStringLiteral("31"));
    EXPECT_EQ(f->rgUnidade->ItemIndex(), 1);  // the product's consumption unit
    f->btGestante->click();
    f->edInicio->SetValor(85);
    f->moQuantidade->SetValor(2);
    f->Confirma();
    // The cast to INTEGER drops the decimals, so the quantity compares as plain 2 however the
    // column formats it.
    EXPECT_EQ(ValorTexto(banco.Conexao(), "SELECT cdVacina || '/' || Unidade || '/' || CAST(Quantidade AS INTEGER) FROM "
                                          "emrPlanilhaTrabalho WHERE cdPlanilhaTrabalho = " + f->Codigo()),
              QStringLiteral("31/ml/2"));
}

TEST_F(TCadTarefaTeste, VacinaCadastradaPelaPesquisaVemComTipoEFaseTravados) {
    auto f = Abre(2, 'I');
    f->seTipoTarefa->PesquisaCodigo(QStringLiteral("2"));
    ASSERT_TRUE(f->seVacina->PodeCadastrar());
    bool verificado = false;
    // Has to be queued before CadastraNovo, which blocks while the vaccine form is open as a modal
    // window. The timer fires inside that window's event loop and inspects the form from there.
    QTimer::singleShot(0, [&] {
        auto* v = qobject_cast<TfmrCadVacinaIAE*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Operacao(), QLatin1Char('I'));
        EXPECT_EQ(v->rgTipo->ItemIndex(), 1);  // vaccine
        EXPECT_FALSE(v->rgTipo->isEnabled());
        EXPECT_TRUE(v->ckMaternidade->Checked());
        // The task belongs to phase 2, so maternity arrives ticked and locked, while reproduction
        // stays free for the user to add.
        EXPECT_FALSE(v->ckMaternidade->isEnabled());
        EXPECT_FALSE(v->btMaternidade->isEnabled());
        EXPECT_FALSE(v->ckReproducao->Checked());
        EXPECT_TRUE(v->ckReproducao->isEnabled());
        // Set only after the checks have run. Without this flag the test would pass even if the
        // timer had never fired.
        verificado = true;
        // Closing the window ends its modal loop and lets CadastraNovo return.
        v->close();
    });
    f->seVacina->CadastraNovo();
    EXPECT_TRUE(verificado);
}

}  // namespace
