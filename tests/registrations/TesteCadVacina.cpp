// The vaccine and medicine registration on a farm database with farms 0 to 3, the current one
// being farm 2: the save's rows on every farm, the unit rules, the checks of a product already
// moved, and the exclusion.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/util/Excecoes.h"
#include "registrations/CadVacina.h"
#include "registrations/TfmrCadVacinaIAE.h"
#include "registrations/TfmrListaVacinas.h"
#include "core/app/RegistroFormularios.h"
#include "support/BancoFazenda.h"
#include "support/ValoresBanco.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdUpDown.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

// emrUnidade seed: 1 dose (F, 1), 2 ml (M, 2), 3 frasco (M, 3), 4 kg, 5 unidade, 6 litro.
class TCadVacinaTeste : public ::testing::Test {
protected:
    // Prepares the global application state that the forms read: database type, farm, user, system
    // and connection. The farm context is copied first, since it is shared with the other tests.
    void SetUp() override {
        m_globais = ContextoGranja;
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetEmpresa(QStringLiteral("2"));
        vdAplicacao.SetUsuario(QStringLiteral("0"));
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetADOConnection(&banco.Conexao());
        // The placeholder %1 occurs twice in the statement and a single arg fills both, so farm 2
        // is called "GRANJA 2". The farms must exist before the current farm's data is loaded
        // below.
        for (int cd : {1, 2, 3})
            banco.Conexao().ExecutaComando(
                QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flLocalizacao, flSPS, flReproducao, flMaternidade, "
                               "flPreCreche, flCreche, flRecria, flTerminacao) VALUES (%1, 'GRANJA %1', 'A', 'C', 'S', 'S', 'N', "
                               "'S', 'N', 'S')")
                    .arg(cd));
        // The context has to know which farm is current before that farm's data is loaded into it.
        DefineEmpresaGlobais(ContextoGranja, vdAplicacao.GetEmpresa());
        CarregaDadosGranja(banco.Conexao(), ContextoGranja, false);
        // Every message is recorded and answered with 6, which accepts a question such as the one
        // about tasks on exclusion. Tests can therefore compare texts without a box waiting for
        // input.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 6;
        });
    }
    // The message handler points to this fixture and the application holds a bare pointer to its
    // connection. Both are cleared here, while the fixture still exists, since its members are
    // destroyed after TearDown.
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        vdAplicacao.SetADOConnection(nullptr);
        ContextoGranja = m_globais;
    }
    // Mode, record and connection are set before PreparaTela, which builds the screen from them.
    // The form only borrows dados, so a test declares the query before the form; locals are
    // destroyed in reverse order and the form goes first. An inclusion passes no record.
    std::unique_ptr<TfmrCadVacinaIAE> Abre(QChar modo, TvdQuery* dados = nullptr) {
        auto f = std::make_unique<TfmrCadVacinaIAE>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->SetOperacao(modo);
        f->dsDadosCad = dados;
        f->SetConexao(&banco.Conexao());
        f->PreparaTela();
        f->show();
        return f;
    }
    // The list the form is opened from, on one product.
    std::unique_ptr<TvdQuery> Registro(const QString& cd) {
        auto q = std::make_unique<TvdQuery>(&banco.Conexao());
        AbreVacinasCadastro(*q, vdAplicacao.GetEmpresa());
        for (q->First(); !q->Eof(); q->Next())
            if (q->FieldByName(QStringLiteral("cdVacina")).AsString().trimmed() == cd) return q;
        ADD_FAILURE() << "no product " << cd.toStdString();
        return q;
    }
    // A vaccine for reproduction, bought and applied in doses, typed on the form.
    QString Insere(const QString& nome, double estoque, double custo, double minimo) {
        auto f = Abre('I');
        f->rgTipo->Botoes()[1]->click();
        f->ednmVacina->setText(nome);
        f->ckReproducao->SetChecked(true);
        f->moEstoqueInicial->SetValor(estoque);
        f->moCustoInicial->SetValor(custo);
        f->edEstoqueMin->SetValor(minimo);
        f->Confirma();
        return f->Codigo();
    }
    QString Texto(const QString& sql) { return ValorTexto(banco.Conexao(), sql); }
    qint64 Inteiro(const QString& sql) { return ValorInteiro(banco.Conexao(), sql); }
    // "farm:quantity:cost" of the product's opening launches, by farm.
    QString Aberturas(const QString& cd) {
        TvdQuery q(&banco.Conexao());
        q.SQL() << "SELECT cdEmpresa, qtVacina, vlUnitario, dtLancamento FROM emrLancamentoVacina WHERE flTipoLancamento = 'S' "
                   "AND cdVacina = " + cd + " ORDER BY cdEmpresa";
        q.Open();
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) {
            EXPECT_EQ(q.FieldByName("dtLancamento").AsDate(), QDate(1900, 1, 1));
            l << QStringLiteral("%1:%2:%3").arg(q.Fields(0).AsInteger()).arg(q.Fields(1).AsFloat()).arg(q.Fields(2).AsFloat());
        }
        return l.join(' ');
    }
    // Same form as the openings, with "farm:minimum" pairs in farm order. A product without rows
    // gives an empty text, which the exclusion test relies on.
    QString Minimos(const QString& cd) {
        TvdQuery q(&banco.Conexao());
        q.SQL() << "SELECT cdEmpresa, qtEstoqueMinimo FROM emrEstoqueMinimoVacina WHERE cdVacina = " + cd + " ORDER BY cdEmpresa";
        q.Open();
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) l << QStringLiteral("%1:%2").arg(q.Fields(0).AsInteger()).arg(q.Fields(1).AsFloat());
        return l.join(' ');
    }
    // Books the purchase on farm 1 while the form works on farm 2. The product must count as moved
    // even though the movement is on another farm.
    void Compra(const QString& cd) {
        banco.Conexao().ExecutaComando("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, "
                                       "flTipoLancamento, qtVacina, vlUnitario) VALUES (NEXT VALUE FOR SEQ_EMRLANCAMENTOVACINA, 1, " +
                                       cd + ", '2024-05-02', 'C', 20, 3)");
    }

    // The database is built from this environment, so the order of these two members matters:
    // ambiente is created first and destroyed last.
    TAmbienteTeste ambiente;
    TBancoFazenda banco{ambiente};
    QStringList mensagens;
    TGlobaisGranja m_globais;
};

TEST_F(TCadVacinaTeste, InclusaoGravaAberturaEMinimoDeCadaGranja) {
    // The values typed on the form are those of the current farm 2. Farms 1 and 3 get their rows
    // as well, filled with zeros.
    const QString cd = Insere(QStringLiteral("VACINA PARVO"), 10, 2.5, 3);
    ASSERT_FALSE(cd.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(Aberturas(cd), QStringLiteral("1:0:0 2:10:2.5 3:0:0"));
    EXPECT_EQ(Minimos(cd), QStringLiteral("1:0 2:3 3:0"));
    // Three different codes show that each farm's launch took a key of its own.
    EXPECT_EQ(Inteiro("SELECT COUNT(DISTINCT cdLancamentoVacina) FROM emrLancamentoVacina WHERE cdVacina = " + cd), 3);
    TvdQuery q(&banco.Conexao());
    q.SQL() << "SELECT * FROM emrVacina WHERE cdVacina = " + cd;
    q.Open();
    EXPECT_EQ(q.FieldByName("flTipo").AsString().trimmed(), "V");
    EXPECT_EQ(q.FieldByName("unidadeCompra").AsString().trimmed(), "dose");
    EXPECT_EQ(q.FieldByName("unidadeConsumo").AsString().trimmed(), "dose");
    EXPECT_EQ(q.FieldByName("relacaoUnidade").AsFloat(), 1.0);  // same unit
    EXPECT_EQ(q.FieldByName("flReproducao").AsString().trimmed(), "S");
    EXPECT_EQ(q.FieldByName("flMaternidade").AsString().trimmed(), "N");
    EXPECT_TRUE(q.FieldByName("flMaternidadeTipoVacina").IsNull());  // not used in maternity
    EXPECT_TRUE(q.FieldByName("nmPrincipioAtivo").IsNull());        // a vaccine has none
    EXPECT_EQ(q.FieldByName("flSituacao").AsString().trimmed(), "A");
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM evdLog WHERE nmTabela = 'emrVacina' AND flOperacao = 'I'"), 1);
}

// The rule compares unit priorities. Flask (3) bought and dose (1) consumed is not accepted: 1 is
// below 3, so the consumption unit becomes flask as well. With both units equal there is nothing
// to convert and the relation panel is hidden.
TEST_F(TCadVacinaTeste, UnidadeDeConsumoMenorCedeLugarAUnidadeDeCompra) {
    auto f = Abre('I');
    f->seUnidadeCompra->PesquisaCodigo("3");   // frasco, priority 3
    f->seUnidadeConsumo->PesquisaCodigo("1");  // dose, priority 1
    EXPECT_EQ(f->seUnidadeConsumo->text(), QStringLiteral("frasco"));
    EXPECT_TRUE(f->pnRelacaoUnidade->isHidden());
    // A consumption unit above the purchase unit stays, and asks how many make one.
    f->seUnidadeCompra->PesquisaCodigo("1");
    // Now dose (1) is bought and ml (2) consumed. Since 2 is above 1 the choice stays and the form
    // asks how many ml make one dose.
    f->seUnidadeConsumo->PesquisaCodigo("2");
    EXPECT_EQ(f->seUnidadeConsumo->text(), QStringLiteral("ml"));
    EXPECT_FALSE(f->pnRelacaoUnidade->isHidden());
    // The "&" only marks the keyboard shortcut. The message about the missing relation uses the
    // same words without it.
    EXPECT_EQ(f->stRelacao->text(), QStringLiteral("&Uma dose desse medicamento contém "));
    f->ednmVacina->setText("ANTIBIOTICO");
    f->edPrincipioAtivo->setText("amoxicilina");
    f->ckMaternidade->SetChecked(true);
    // The relation is required while it shows.
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("Uma dose desse medicamento contém"))) << mensagens[0].toStdString();
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM emrVacina"), 0);
    // This text is built from the two unit rows alone, the purchase unit first, and adds an "s" to
    // the consumption unit's name.
    EXPECT_EQ(MensagemRelacaoUnidade(LeUnidadeVacina(banco.Conexao(), "1"), LeUnidadeVacina(banco.Conexao(), "2")),
              QStringLiteral("Você deve informar quantos mls compõem uma dose."));
    // Continues on the same form after the refusal, which shows that nothing typed so far was
    // lost.
    f->moRelacao->SetValor(10);
    f->Confirma();
    const QString cd = f->Codigo();
    // The cast makes the relation print as 10 without decimals. The "A" is there because maternity
    // was ticked; the inclusion test, which leaves it unticked, finds null in that column. The
    // type was left as the form proposes it, and this time the active ingredient is kept.
    EXPECT_EQ(Texto("SELECT unidadeCompra || '/' || unidadeConsumo || '/' || CAST(relacaoUnidade AS INTEGER) || '/' || "
                    "flMaternidadeTipoVacina || '/' || nmPrincipioAtivo FROM emrVacina WHERE cdVacina = " + cd),
              QStringLiteral("dose/ml/10/A/amoxicilina"));
}

TEST_F(TCadVacinaTeste, SemFaseOuSemCustoRecusado) {
    auto f = Abre('I');
    f->ednmVacina->setText("SEM FASE");
    f->edPrincipioAtivo->setText("dipirona");
    // The checks stop at the first problem. The missing phase is reported alone, and the cost only
    // comes up once a phase is ticked, so the two messages arrive at positions 0 and 1.
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens.value(0), QStringLiteral("Ao menos uma fase deve ser marcada."));
    f->ckCreche->SetChecked(true);
    f->moEstoqueInicial->SetValor(10);
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens.value(1), msg_eCustoInicialZero);
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM emrVacina"), 0);
    f->moEstoqueInicial->SetValor(0);  // no stock, no cost: accepted
    f->Confirma();
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM emrVacina"), 1);
}

TEST_F(TCadVacinaTeste, ProdutoMovimentadoMudaNomeEMinimoMasNaoAbertura) {
    // Opening stock 10 at cost 2 and minimum 1 on farm 2. The purchase that follows is what closes
    // the opening values and the consumption unit to changes.
    const QString cd = Insere(QStringLiteral("VACINA A"), 10, 2, 1);
    Compra(cd);
    {
        auto dados = Registro(cd);
        auto f = Abre('A', dados.get());
        EXPECT_EQ(f->moEstoqueInicial->GetValor(), 10);
        f->ednmVacina->setText("VACINA B");
        f->edEstoqueMin->SetValor(4);
        f->Confirma();
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    }
    EXPECT_EQ(Texto("SELECT nmVacina FROM emrVacina WHERE cdVacina = " + cd), QStringLiteral("VACINA B"));
    // Only the current farm's minimum moves, from 1 to 4. The zeros of farms 1 and 3 are left as
    // they were.
    EXPECT_EQ(Minimos(cd), QStringLiteral("1:0 2:4 3:0"));
    struct Caso {
        const char* nome;
        // Changes a single value on the form, so each case can be refused for one reason only.
        std::function<void(TfmrCadVacinaIAE&)> muda;
        QString mensagem;
    };
    const Caso casos[] = {
        {"estoque inicial", [](TfmrCadVacinaIAE& f) { f.moEstoqueInicial->SetValor(12); }, msg_eEstoqueInicialAlterado},
        {"custo inicial", [](TfmrCadVacinaIAE& f) { f.moCustoInicial->SetValor(2.5); }, msg_eCustoInicialAlterado},
        {"unidade de consumo", [](TfmrCadVacinaIAE& f) { f.seUnidadeConsumo->PesquisaCodigo("5"); }, msg_eUnidadeConsumoAlterada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        // Each case gets a freshly read record and a new form, so a change refused in one case
        // cannot be carried into the next.
        auto dados = Registro(cd);
        auto f = Abre('A', dados.get());
        c.muda(*f);
        EXPECT_THROW(f->Confirma(), EAbortSilencioso);
        EXPECT_EQ(mensagens.value(0), c.mensagem);
        // A refused change must leave the form open for correction.
        EXPECT_TRUE(f->isVisible());
    }
    // After three refused saves the opening of farm 2 is still 10 at cost 2, so none of them wrote
    // part of its changes.
    EXPECT_EQ(Aberturas(cd), QStringLiteral("1:0:0 2:10:2 3:0:0"));
    EXPECT_EQ(Texto("SELECT unidadeConsumo FROM emrVacina WHERE cdVacina = " + cd), QStringLiteral("dose"));
}

TEST_F(TCadVacinaTeste, ProdutoSemMovimentoMudaAberturaComCusto) {
    // A product with zero opening and no launches besides its openings, so those values may still
    // be changed.
    const QString cd = Insere(QStringLiteral("VACINA C"), 0, 0, 0);
    {
        auto dados = Registro(cd);
        auto f = Abre('A', dados.get());
        f->moEstoqueInicial->SetValor(10);
        // The rule that stock needs a cost also holds when changing a product: 10 with cost 0 is
        // refused, and with 1.75 it is accepted.
        EXPECT_THROW(f->Confirma(), EAbortSilencioso);
        EXPECT_EQ(mensagens.value(0), msg_eCustoInicialZero);
        f->moCustoInicial->SetValor(1.75);
        f->Confirma();
    }
    // One entry for each farm means that farm 2's opening was replaced, not added a second time.
    EXPECT_EQ(Aberturas(cd), QStringLiteral("1:0:0 2:10:1.75 3:0:0"));
}

struct CasoEstoque {
    // Used unchanged as the test's name, so it may contain only letters, digits and underscores.
    const char* nome;
    QChar modo;
    bool emUso;
    // The values as typed on the form, to be compared with the loaded 10, 5 and 2. They are filled
    // by position, so their order must match the rows of the table.
    double relacao, estoque, custo;
    const char* unidade;
    // The field the refusal must name, or Nenhum when the values are accepted.
    TCampoVacina campo;
};
void PrintTo(const CasoEstoque& c, std::ostream* os) { *os << c.nome; }

// The rule is a plain function of its arguments, so these cases need no database or form.
class ValidacaoEstoque : public ::testing::TestWithParam<CasoEstoque> {};

// Loaded: relation 10, stock 5, cost 2, consumption unit "2".
INSTANTIATE_TEST_SUITE_P(
    Vacina, ValidacaoEstoque,
    ::testing::Values(
        CasoEstoque{"InclusaoComEstoqueSemCusto", 'I', false, 1, 10, 0, "2", TCampoVacina::CustoInicial},
        CasoEstoque{"InclusaoSemEstoqueSemCusto", 'I', false, 1, 0, 0, "2", TCampoVacina::Nenhum},
        CasoEstoque{"AlteracaoLivreComEstoqueSemCusto", 'A', false, 10, 10, 0, "2", TCampoVacina::CustoInicial},
        CasoEstoque{"AlteracaoLivreMudaTudo", 'A', false, 4, 8, 3, "1", TCampoVacina::Nenhum},
        CasoEstoque{"EmUsoSemMudanca", 'A', true, 10, 5, 2, "2", TCampoVacina::Nenhum},
        CasoEstoque{"EmUsoSoRelacaoNaoConta", 'A', true, 4, 5, 2, "2", TCampoVacina::Nenhum},
        CasoEstoque{"EmUsoRelacaoComEstoque", 'A', true, 4, 6, 2, "2", TCampoVacina::Relacao},
        CasoEstoque{"EmUsoEstoque", 'A', true, 10, 6, 2, "2", TCampoVacina::EstoqueInicial},
        CasoEstoque{"EmUsoEstoqueNaSegundaCasa", 'A', true, 10, 5.04, 2, "2", TCampoVacina::Nenhum},
        CasoEstoque{"EmUsoCusto", 'A', true, 10, 5, 2.01, "2", TCampoVacina::CustoInicial},
        CasoEstoque{"EmUsoUnidadeConsumo", 'A', true, 10, 5, 2, "5", TCampoVacina::UnidadeConsumo},
        CasoEstoque{"ExclusaoNadaVerifica", 'E', true, 1, 99, 0, "9", TCampoVacina::Nenhum}),
    [](const ::testing::TestParamInfo<CasoEstoque>& i) { return std::string(i.param.nome); });

// The rows fix some fine points for a product in use. Stock 5.04 against 5 counts as unchanged,
// while cost 2.01 against 2 is refused, so stock is compared more coarsely than cost. Relation 4
// against 10 passes alone, but together with stock 6 the refusal names the relation and not the
// stock. An exclusion is not checked at all, even with stock 99.
TEST_P(ValidacaoEstoque, Recusa) {
    const CasoEstoque& c = GetParam();
    TVacinaCarregada carregada;
    carregada.relacaoUnidade = 10;
    carregada.qtEstoqueInicial = 5;
    carregada.vlCustoInicial = 2;
    carregada.cdUnidadeConsumo = QStringLiteral("2");
    const TRecusaVacina r =
        ValidaEstoqueVacina(c.modo, c.emUso, carregada, c.relacao, c.estoque, c.custo, QString::fromLatin1(c.unidade));
    EXPECT_EQ(r.campo, c.campo);
    // The result also converts to bool, and that answer must agree with the field: true only when
    // a field is named.
    EXPECT_EQ(bool(r), c.campo != TCampoVacina::Nenhum);
}

TEST_F(TCadVacinaTeste, ExclusaoDeProdutoEmUsoRecusadaSemLogEFormAberto) {
    const QString cd = Insere(QStringLiteral("VACINA USADA"), 5, 1, 2);
    Compra(cd);
    auto dados = Registro(cd);
    auto f = Abre('E', dados.get());
    // The refusal is raised before anything is removed: the product, its openings and the log are
    // checked below and must be as they were, and the form stays open.
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_TRUE(f->isVisible());
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0], QStringLiteral("Esta informação não pode ser excluída, pois está relacionada a outras operações "
                                           "(Compra, Venda, Consumo)"));
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM emrVacina WHERE cdVacina = " + cd), 1);
    EXPECT_EQ(Aberturas(cd), QStringLiteral("1:0:0 2:5:1 3:0:0"));
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM evdLog WHERE nmTabela = 'emrVacina' AND flOperacao = 'E'"), 0);
    // A refusal that left a transaction open would tie the next operation on this connection to
    // the failed one.
    EXPECT_FALSE(banco.Conexao().InTransaction());
}

TEST_F(TCadVacinaTeste, ExclusaoDeProdutoLivreLevaSuasLinhasComTarefas) {
    const QString cd = Insere(QStringLiteral("VACINA LIVRE"), 5, 1, 2);
    // A planned task that refers to the product. Unlike a purchase it does not block the
    // exclusion; the form asks first and then removes the task too.
    banco.Conexao().ExecutaComando("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdFase, cdVacina) "
                                   "VALUES (NEXT VALUE FOR SEQ_EMRPLANILHATRABALHO, 2, 1, " + cd + ")");
    auto dados = Registro(cd);
    auto f = Abre('E', dados.get());
    f->Confirma();  // the question about the task is answered yes
    EXPECT_EQ(mensagens.size(), 1);
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM emrVacina WHERE cdVacina = " + cd), 0);
    // An empty text means no rows left for the product on any farm, not only on the current one.
    EXPECT_EQ(Aberturas(cd), QString());
    EXPECT_EQ(Minimos(cd), QString());
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM emrPlanilhaTrabalho WHERE cdVacina = " + cd), 0);
    // Exactly one exclusion is logged, however many dependent rows went with the product.
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM evdLog WHERE nmTabela = 'emrVacina' AND flOperacao = 'E'"), 1);
}

TEST_F(TCadVacinaTeste, CasasDecimaisGravadasAoFechar) {
    auto f = Abre('I');
    f->moEstoqueInicial->SetValor(1.5);
    f->edEstoqueMin->SetValor(2.5);
    // The starting number comes from the loaded settings, so the test compares with it instead of
    // assuming a value.
    const int antes = int(f->moCasasDecimaisQuantidade->GetValor());
    // The click goes to a fixed point inside the control, so a change to its size or layout could
    // make it land elsewhere.
    QTest::mouseClick(f->UpDown2, Qt::LeftButton, {}, QPoint(8, 3));  // one more decimal
    EXPECT_EQ(int(f->moCasasDecimaisQuantidade->GetValor()), antes + 1);
    EXPECT_EQ(f->moEstoqueInicial->vdDecimals(), antes + 1);
    EXPECT_EQ(f->edEstoqueMin->vdDecimals(), antes + 1);
    // Showing one more decimal must not alter the amounts already typed.
    EXPECT_DOUBLE_EQ(f->moEstoqueInicial->GetValor(), 1.5);
    EXPECT_DOUBLE_EQ(f->edEstoqueMin->GetValor(), 2.5);
    // Closes the form without confirming. The number of decimals is a setting and not part of the
    // product, so it is stored all the same.
    f->done(2);
    // The lowest value over all rows of the table is compared, so a row left with the old number
    // would show up. The context in memory has to follow as well, because it is not loaded again
    // here.
    EXPECT_EQ(Inteiro("SELECT MIN(nuCasasDecQtCompraVacina) FROM emrConfig"), antes + 1);
    EXPECT_EQ(ContextoGranja.nuCasasDecQtCompraVacina, antes + 1);
}

// With MIREL_SHOTS set to a folder, the form of each kind is saved there as a picture.
TEST_F(TCadVacinaTeste, Imagens) {
    const QString pasta = qEnvironmentVariable("MIREL_SHOTS");
    if (pasta.isEmpty()) GTEST_SKIP() << "MIREL_SHOTS not set";
    for (int tipo : {0, 1}) {
        auto f = Abre('I');
        f->rgTipo->Botoes()[tipo]->click();
        f->ednmVacina->setText(tipo ? "VACINA PARVOVIROSE" : "AMOXICILINA 20%");
        // Maternity and a consumption unit other than the purchase unit bring up the optional
        // parts of the form, so the picture shows them too.
        f->ckMaternidade->SetChecked(true);
        f->seUnidadeConsumo->PesquisaCodigo("2");
        f->moRelacao->SetValor(10);
        // Only the medicine, type 0, has an active ingredient.
        if (!tipo) f->edPrincipioAtivo->setText("amoxicilina");
        // Lets pending layout and painting finish, so the picture does not show a half-drawn form.
        QApplication::processEvents();
        ASSERT_TRUE(f->grab().save(QDir(pasta).filePath(tipo ? "vacina.png" : "medicamento.png")));
        // Saved after the picture is taken, so the list at the end has both products to show. The
        // form stays open after an inclusion and is closed by the next line.
        f->Confirma();
        f->done(2);
    }
    TfmrListaVacinas lista;
    // The list is a local variable, and Qt must not try to delete it when it closes.
    lista.setAttribute(Qt::WA_DeleteOnClose, false);
    lista.GaranteCriacao();
    lista.show();
    QApplication::processEvents();
    ASSERT_TRUE(lista.grab().save(QDir(pasta).filePath("lista.png")));
}

}  // namespace

namespace {

// The list window opens the form by name in each mode and shows what it saved.
TEST_F(TCadVacinaTeste, ListaAbreOCadastroEMostraOIncluido) {
    // The list opens the form by its registered name. Checking both names first turns a missing
    // registration into a clear failure here instead of a form that never opens.
    ASSERT_TRUE(TRegistroFormularios::Registrada(QStringLiteral("TfmrListaVacinas")));
    ASSERT_TRUE(TRegistroFormularios::Registrada(QStringLiteral("TfmrCadVacinaIAE")));
    const QString existente = Insere(QStringLiteral("VACINA ANTIGA"), 0, 0, 0);
    TfmrListaVacinas lista;
    lista.setAttribute(Qt::WA_DeleteOnClose, false);
    lista.GaranteCriacao();
    lista.show();
    ASSERT_EQ(lista.qyDados->RecordCount(), 1);
    QString modoVisto, nomeVisto;
    // Has to be called before the click. The click opens a modal form and does not return until it
    // closes, so the steps are queued on a zero timer and run inside the form's own event loop.
    // The steps are copied into the timer's function because the argument is gone by the time it
    // runs.
    const auto preenche = [&](const std::function<void(TfmrCadVacinaIAE&)>& passos) {
        QTimer::singleShot(0, [&, passos] {
            // The modal form on top is the one the list has just opened. If it is missing or of
            // another type the steps are skipped and the failure recorded, rather than using a
            // null pointer.
            auto* f = qobject_cast<TfmrCadVacinaIAE*>(QApplication::activeModalWidget());
            if (!f) {
                ADD_FAILURE() << "the registration form did not open";
                return;
            }
            modoVisto = QString(f->Operacao());
            nomeVisto = f->ednmVacina->text();
            passos(*f);
        });
    };
    // After an inclusion the form stays open for the next product, so it is closed explicitly;
    // otherwise the click below would never return. The edit further down needs no such step,
    // since confirming a change closes the form.
    preenche([](TfmrCadVacinaIAE& f) {
        f.ednmVacina->setText("BRINCO VERMIFUGO");
        f.edPrincipioAtivo->setText("ivermectina");
        f.ckTerminacao->SetChecked(true);
        f.Confirma();
        f.done(2);
    });
    lista.spIncluir->click();
    EXPECT_EQ(modoVisto, QStringLiteral("I"));
    EXPECT_EQ(lista.qyDados->RecordCount(), 2);
    // The list was read again and moved to the new product, so the user sees what was just saved.
    EXPECT_EQ(lista.ChaveLinhaAtual(QStringLiteral("Nome")), QStringLiteral("BRINCO VERMIFUGO"));
    // Moves away from the new product, so that the edit proves the form receives the selected row
    // and not the last one saved.
    ASSERT_TRUE(lista.LocalizaLinha(QStringLiteral("cdVacina"), existente));
    preenche([](TfmrCadVacinaIAE& f) {
        f.ednmVacina->setText("VACINA NOVA");
        f.Confirma();
    });
    lista.spEditar->click();
    EXPECT_EQ(modoVisto, QStringLiteral("A"));
    EXPECT_EQ(nomeVisto, QStringLiteral("VACINA ANTIGA"));
    EXPECT_EQ(Texto("SELECT nmVacina FROM emrVacina WHERE cdVacina = " + existente), QStringLiteral("VACINA NOVA"));
    // After the change the list must still stand on the same product, although its name is now
    // different.
    EXPECT_EQ(lista.ChaveLinhaAtual(QStringLiteral("cdVacina")), existente);
}

}  // namespace
