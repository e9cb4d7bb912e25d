// The feed mill's collective purchase and sale note: the rules of the note without a window, and
// the note form offscreen on the feed-mill fixture with a second connection that must see none of
// the note's items until Confirmar.
#include "events/lots/RelIngredientesSemEstoque.h"
#include "core/app/RegistroFormularios.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/FabricaModuloTeste.h"
#include "data/feedmill/LancamentosFabrica.h"
#include "data/feedmill/NotaColetivaFabrica.h"
#include "feedmill/forms/TffabCadCompraIngredienteIAE.h"
#include "feedmill/forms/TffabCadContaNotaIAE.h"
#include "feedmill/forms/TffabCadESColetivaIAE.h"
#include "feedmill/forms/TffabFormCadCompra.h"
#include "feedmill/forms/TffabFormCadVenda.h"
#include "programs/mirel/FormulariosMirel.h"
#include "registrations/TfvdCadContaFinanceiraIAE.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <memory>

#include <gtest/gtest.h>

namespace {

// ---- the note's rules ------------------------------------------------------------------------------

struct TCasoBotoes {
    // Becomes the suffix of the generated test name, so it must be unique in the list and hold
    // nothing but letters, digits and underscores.
    const char* nome;
    // 'S' is the purchase and 'E' the sale, the same letters the accounts use for an expense and
    // an income. Reading them as goods going out and coming in would turn every expectation round.
    char tipo;
    // What the farm sells, handed to BotoesColetiva in this order. The two purchase cases differ
    // in these flags and expect the same buttons.
    bool vendeI, vendeN, vendeR;
    bool ingrediente, nucleo, racao;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const TCasoBotoes& c, std::ostream* os) { *os << c.nome; }

class BotoesNotaColetiva : public ::testing::TestWithParam<TCasoBotoes> {};

// Each case runs the button rule and the shortcut rule on the same kind. VendaSemRacao, for
// example, gives 'E' with true, true, false and expects exactly those three values back as
// buttons, while a purchase gives true, false, true whatever the flags are.
TEST_P(BotoesNotaColetiva, PeloTipoEPelasVendasDaGranja) {
    const TCasoBotoes& c = GetParam();
    const TBotoesColetiva b = BotoesColetiva(QLatin1Char(c.tipo), c.vendeI, c.vendeN, c.vendeR);
    EXPECT_EQ(b.ingrediente, c.ingrediente);
    EXPECT_EQ(b.nucleo, c.nucleo);
    EXPECT_EQ(b.racao, c.racao);
    // Alt+N inserts only where a nucleus can be on the note's kind
    EXPECT_EQ(AtalhoInsereNaColetiva(QLatin1Char(c.tipo), ItemNucleo), c.tipo == 'E');
    // This holds even for VendaSemRacao and VendaSoDeNucleo, whose ration button is off: the
    // shortcut rule takes only the kind and the item, not the sale settings.
    EXPECT_TRUE(AtalhoInsereNaColetiva(QLatin1Char(c.tipo), ItemRacao));
}

INSTANTIATE_TEST_SUITE_P(Casos, BotoesNotaColetiva,
                         ::testing::Values(TCasoBotoes{"CompraNuncaTemNucleo", 'S', true, true, true, true, false, true},
                                           TCasoBotoes{"CompraIgnoraAsVendas", 'S', false, false, false, true, false, true},
                                           TCasoBotoes{"VendaDeTudo", 'E', true, true, true, true, true, true},
                                           TCasoBotoes{"VendaSemRacao", 'E', true, true, false, true, true, false},
                                           TCasoBotoes{"VendaSoDeNucleo", 'E', false, true, false, false, true, false}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST(NotaColetivaRegras, TipoDaTelaSoEntradaOuSaida) {
    EXPECT_TRUE(ErroTipoTelaColetiva(QStringLiteral("E")).isEmpty());
    EXPECT_TRUE(ErroTipoTelaColetiva(QStringLiteral("S")).isEmpty());
    // The empty text and "ES" matter most here: the kind must be exactly one of the two letters,
    // so neither a missing kind nor both letters joined may pass.
    for (const char* t : {"", "C", "V", "ES"})
        EXPECT_EQ(ErroTipoTelaColetiva(QString::fromLatin1(t)),
                  QStringLiteral("Erro na criação do formulário, flTipo tela só pode ser 'E'(entrada) ou 'S'(saida)"))
            << t;
}

TEST(NotaColetivaRegras, TiposDosItensEQuantidadesZeradas) {
    EXPECT_EQ(IndiceTipoItemColetiva(QStringLiteral("Ingrediente")), ItemIngrediente);
    // The surrounding blanks are deliberate: the kind is recognised after trimming, with its
    // accent kept.
    EXPECT_EQ(IndiceTipoItemColetiva(QStringLiteral(" Núcleo ")), ItemNucleo);
    EXPECT_EQ(IndiceTipoItemColetiva(QStringLiteral("Ração")), ItemRacao);
    EXPECT_EQ(IndiceTipoItemColetiva(QStringLiteral("Despesas")), ItemDespesas);
    EXPECT_EQ(IndiceTipoItemColetiva(QStringLiteral("Receitas")), ItemReceitas);
    // An unknown kind yields -1, which a caller must test for before using the result as an index.
    EXPECT_EQ(IndiceTipoItemColetiva(QStringLiteral("Outro")), -1);
    // Zero turns into a dash whatever the number of decimals, while 1234.5 with three decimals is
    // padded to 1.234,500 in the Brazilian format.
    EXPECT_EQ(TextoQuantidadeColetiva(0, 3), QStringLiteral("-"));
    EXPECT_EQ(TextoQuantidadeColetiva(1234.5, 3), QStringLiteral("1.234,500"));
}

TEST(NotaColetivaRegras, RacaoBloqueadaSoEnquantoEstaNaLista) {
    // Only the name is filled in, because the blocking rules exercised here match a ration to the
    // list by name.
    const auto item = [](const char* nome) {
        TItemNotaColetiva i;
        i.nome = QString::fromUtf8(nome);
        return i;
    };
    const QList<TItemNotaColetiva> itens{item("MILHO"), item("FABRICADA")};
    // The function returns the new list instead of changing its argument, so the result has to be
    // assigned back at each step.
    QStringList bloqueadas = AcrescentaRacaoBloqueada({}, QStringLiteral("FABRICADA"), itens);
    EXPECT_EQ(bloqueadas, QStringList{QStringLiteral("FABRICADA")});
    // twice is once; a name not listed (the sale was not written) is not remembered
    bloqueadas = AcrescentaRacaoBloqueada(bloqueadas, QStringLiteral("FABRICADA"), itens);
    bloqueadas = AcrescentaRacaoBloqueada(bloqueadas, QStringLiteral("PRONTA"), itens);
    EXPECT_EQ(bloqueadas, QStringList{QStringLiteral("FABRICADA")});
    EXPECT_EQ(RacaoBloqueadaNaNota(bloqueadas, itens), QStringLiteral("FABRICADA"));
    // With the ration gone from the items, the remembered name no longer blocks the note, and
    // pruning drops it from the list as well.
    const QList<TItemNotaColetiva> semRacao{item("MILHO")};
    EXPECT_TRUE(RacaoBloqueadaNaNota(bloqueadas, semRacao).isEmpty());
    EXPECT_TRUE(PodaRacoesBloqueadas(bloqueadas, semRacao).isEmpty());
}

// ---- the note form ---------------------------------------------------------------------------------

constexpr int kNotaCompra = 70, kNotaVenda = 71, kEntidade = 901, kDespesa = 950, kReceita = 951;

// Opens a second connection to the fixture's own database. Its transaction is separate, so it sees
// only what the note form has committed, which is how the tests tell a pending item from a written
// one.
std::unique_ptr<TvdConnection> outraConexao(TRebanhoTeste& r) {
    auto c = std::make_unique<TvdConnection>(QStringLiteral("outra-coletiva"));
    c->SetConnectionString(r.Conexao().ConnectionString());
    c->SetCredenciais(QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    c->Open();
    return c;
}

// Drives the real form without modal windows: item forms go through the ExibeItem hook, which
// fills and confirms them, and messages go through a handler that records the text and returns a
// preset answer. Tests call abre first, then choose a note, then insert items.
class NotaColetivaFabrica : public TTesteFabricaRacao {
protected:
    void SetUp() override {
        TTesteFabricaRacao::SetUp();
        // The comma expression gives the static something to hold, so the forms are registered
        // once per process although SetUp runs before each test.
        static const bool registrados = (RegistraFormulariosMirel(), true);
        (void)registrados;
        // The message handler and the configuration are global; both are saved before being
        // changed so that TearDown can put them back for the tests that follow.
        m_resposta = RespostaMensagens();
        m_config = ConfiguracaoFabrica;
        // The handler captures this fixture, so it must be replaced before the fixture is
        // destroyed. Each text is recorded before the answer is chosen, which lets tests check
        // questions as well as errors.
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            // "Não" to seeing the shortage list: its preview is modal
            return texto == kPerguntaIngredientesSemEstoque ? 7 : resposta;
        });
        // Set before any form exists, so that the tests do not depend on the values the
        // configuration held until then.
        ConfiguracaoFabrica.MostraValor = QStringLiteral("U");
        ConfiguracaoFabrica.SugerirCusto = QStringLiteral("N");
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (901, 'PARCEIRO')"));
        // The total of 380 matches the three items of compraDeTresItens: 100 x 2 + 50 x 3 + 30.
        r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, cdEntidade, flTipoPagamento, "
                                 "flTipoNota) VALUES (70, 1, 'NF-70', '2025-03-10', 380, 901, 'V', 'S')"));
        // This total is far above what the sale test enters, 5000 x 3 = 15000, and that test ends
        // by confirming the note with a single line of 40.
        r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, cdEntidade, flTipoPagamento, "
                                 "flTipoNota) VALUES (71, 1, 'NF-71', '2025-03-10', 100000, 901, 'V', 'E')"));
        // Account 950 is an expense, for purchase note 70, and 951 below is an income, for sale
        // note 71. Group 31 is also the one expected for an account registered from a note line.
        r.Executa(QStringLiteral("INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (950, 950, 'FRETE', 31, 'S')"));
        r.Executa(QStringLiteral("INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) "
                                 "VALUES (951, 951, 'DESCARGA', 31, 'E')"));
        outra = outraConexao(r);
    }
    void TearDown() override {
        // The form goes first because it was given the address of the base fixture's connection.
        // The handler is restored only afterwards, so a message raised while the form closes down
        // is still answered without a window.
        form.reset();
        outra.reset();
        DefineRespostaMensagens(m_resposta);
        ConfiguracaoFabrica = m_config;
        TTesteFabricaRacao::TearDown();
    }

    // The farm variant, as the mill's main screen opens it, with the kind it gives.
    void abre(const QString& tipo) {
        QWidget* w = TRegistroFormularios::Cria(QStringLiteral("TfmrfabCadESColetivaIAE"), nullptr);
        // A form of another class casts to null and is caught by the assertion below. That
        // assertion leaves only this helper, so the calling test would still carry on with an
        // empty pointer.
        form.reset(qobject_cast<TffabCadESColetivaIAE*>(w));
        ASSERT_TRUE(form);
        // The unique_ptr owns the form. If closing it also deleted it, as on Cancelar, the pointer
        // would dangle and the form would be deleted twice.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->GaranteCriacao();
        // The kind, the operation and the connection are all given before PreparaTela, which sets
        // the screen up from them.
        form->setProperty("vdTipo", tipo);
        form->SetOperacao(QLatin1Char('I'));
        form->SetConexao(&r.Conexao());
        form->PreparaTela();
        form->show();
        QApplication::processEvents();
        // each item form is filled and confirmed as a user would; `preenche` answers whether to confirm
        form->ExibeItem = [this](TfvdFormConfirmarCancelarCad2002& item) {
            // Counts each opening, deletions included, so a count of zero shows that a button or
            // shortcut opened nothing.
            ++itensAbertos;
            // shown, as the note shows it (a product item hides its supplier and note)
            item.show();
            QApplication::processEvents();
            // With no filler set, the item is confirmed just as it opened, which is how the tests
            // delete an item.
            if (preenche) preenche(item);
            item.btConfirmar->click();
            item.close();
            // The click runs its handler before returning, so the outcome is settled by now. The
            // note receives 1 for a confirmed item and 0 for one that was refused.
            return item.Confirmou() ? 1 : 0;
        };
    }
    void escolheNota(int nota) {
        // PesquisaCodigo answers 0 when the code is found. The recorded messages are added to the
        // failure because no window will show why the lookup failed.
        ASSERT_EQ(form->seNota->PesquisaCodigo(QString::number(nota)), 0) << mensagens.join(" | ").toStdString();
    }
    // Date from the note, then product, quantity and unit value.
    void produto(TfvdFormConfirmarCancelarCad2002& item, int codigo, double quantidade, double unitario) {
        // The controls live in two unrelated branches, purchase and sale, so the casts below pick
        // the right set. If neither matches, the search stays null and the assertion stops the
        // helper before it is used.
        TvdSearch* se = nullptr;
        TvdMoney *qt = nullptr, *un = nullptr;
        if (auto* c = qobject_cast<TffabFormCadCompra*>(&item)) {
            se = c->seProduto, qt = c->qtProduto, un = c->moUnitario;
            // the note's item: its supplier and note are the note's, its date the note's date
            EXPECT_FALSE(c->seEntidade->isVisibleTo(c));
            EXPECT_FALSE(c->seNota->isVisibleTo(c));
            // The date is checked on insertion only, when the form has just taken it from the
            // note.
            if (item.Operacao() == QLatin1Char('I')) EXPECT_EQ(c->dtLancamento->GetData(), QDate(2025, 3, 10));
        } else if (auto* v = qobject_cast<TffabFormCadVenda*>(&item)) {
            se = v->seProduto, qt = v->qtProduto, un = v->moUnitario;
            EXPECT_FALSE(v->seNota->isVisibleTo(v));
            if (item.Operacao() == QLatin1Char('I')) EXPECT_EQ(v->dtLancamento->GetData(), QDate(2025, 3, 10));
        }
        ASSERT_NE(se, nullptr);
        // A failure here returns to the ExibeItem hook, which still clicks Confirmar on the
        // half-filled item; later errors in the same test may just be a consequence.
        ASSERT_EQ(se->PesquisaCodigo(QString::number(codigo)), 0);
        qt->SetValor(quantidade);
        un->SetValor(unitario);
        // the ingredient purchase takes the gross quantity
        if (auto* i = qobject_cast<TffabCadCompraIngredienteIAE*>(&item)) i->moQtBruta->SetValor(quantidade);
        // The total is calculated by an explicit call once quantity and unit value are both in
        // place: 100 at 2 gives 200.
        if (auto* c = qobject_cast<TffabFormCadCompra*>(&item)) c->eventoCalculaVlTotal();
        if (auto* v = qobject_cast<TffabFormCadVenda*>(&item)) v->eventoCalculaVlTotal();
    }
    // Expenses and incomes share this form, and the account chosen tells them apart. It takes a
    // value alone, with no quantity.
    void linhaConta(TfvdFormConfirmarCancelarCad2002& item, int conta, double valor) {
        auto* c = qobject_cast<TffabCadContaNotaIAE*>(&item);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->seNomeConta->PesquisaCodigo(QString::number(conta)), 0);
        c->moValor->SetValor(valor);
    }
    void insere(int indice, std::function<void(TfvdFormConfirmarCancelarCad2002&)> f) {
        // The filler is set only while AbreItem runs, since the hook is called inside it. Clearing
        // it afterwards keeps a later opening from reusing a closure that may hold references to
        // locals of the test.
        preenche = std::move(f);
        form->AbreItem(indice, QLatin1Char('I'));
        preenche = nullptr;
    }
    // The note's rows, as this connection or the other one sees them.
    int linhasNota(TvdConnection& c, int nota) {
        TvdQuery q(&c);
        // RDB$DATABASE always has one row, so the three counts come back added up as a single
        // number. One arg call is enough, because it replaces every %1 in the text.
        q.SQL() << QStringLiteral("SELECT (SELECT COUNT(*) FROM efabLancamentoIngrediente WHERE cdNota = %1) + "
                                  "(SELECT COUNT(*) FROM efabLancamentoRacao WHERE cdNota = %1) + "
                                  "(SELECT COUNT(*) FROM evdContaNota WHERE cdNota = %1) FROM RDB$DATABASE")
                       .arg(nota);
        q.Open();
        const int n = q.Fields(0).AsInteger();
        // Closed before the transaction ends. The commit that follows skips the fixture's own
        // connection, since committing there would write the pending items and defeat the test.
        q.Close();
        // the other connection reads a fresh snapshot each time
        if (&c != &r.Conexao() && c.InTransaction()) c.CommitTrans();
        return n;
    }
    QStringList coluna(int c) const {
        QStringList l;
        // Expects a cell item in every row of the column, as there is no null check.
        for (int i = 0; i < form->gridItens->rowCount(); ++i) l << form->gridItens->item(i, c)->text();
        return l;
    }
    void compraDeTresItens() {
        // The note must come first, as items cannot be inserted without it. The rows then appear
        // in insertion order, MILHO, PRONTA, FRETE, and tests rely on those positions.
        escolheNota(kNotaCompra);
        insere(ItemIngrediente, [this](auto& i) { produto(i, kMilho, 100, 2); });
        insere(ItemRacao, [this](auto& i) { produto(i, kPronta, 50, 3); });
        insere(ItemDespesas, [this](auto& i) { linhaConta(i, kDespesa, 30); });
    }
    void altKey(Qt::Key k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::AltModifier);
        // the key goes to the focused control, as typed
        form->activateWindow();
        // Focus may not be granted on an offscreen platform, so the key is sent to the grid when
        // nothing inside the form has it.
        form->gridItens->setFocus();
        QWidget* alvo = QApplication::focusWidget();
        QApplication::sendEvent(alvo && form->isAncestorOf(alvo) ? alvo : form->gridItens, &e);
        QApplication::processEvents();
    }

    std::unique_ptr<TffabCadESColetivaIAE> form;
    std::unique_ptr<TvdConnection> outra;
    std::function<void(TfvdFormConfirmarCancelarCad2002&)> preenche;
    // Grows by one for each item form shown, whether to insert, edit or delete.
    int itensAbertos = 0;
    QStringList mensagens;
    // The answer given to all messages but the shortage question: 6 is Sim and 7 is Não.
    int resposta = 6;

private:
    TRespostaMensagem m_resposta;
    TConfiguracaoFabrica m_config;
};

TEST_F(NotaColetivaFabrica, CompraListaOsItensEOutraConexaoSoOsVeDepoisDeConfirmar) {
    abre(QStringLiteral("S"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Compra coletiva"));
    EXPECT_EQ(form->lbTituloItens->text(), QStringLiteral("Itens da compra"));
    compraDeTresItens();
    EXPECT_EQ(itensAbertos, 3);
    ASSERT_EQ(coluna(0), (QStringList{QStringLiteral("Ingrediente"), QStringLiteral("Ração"), QStringLiteral("Despesas")}))
        << mensagens.join(" | ").toStdString();
    EXPECT_EQ(coluna(1), (QStringList{QStringLiteral("MILHO"), QStringLiteral("PRONTA"), QStringLiteral("FRETE")}));
    // an account line has no quantity nor unit value
    EXPECT_EQ(form->gridItens->item(2, 2)->text(), QStringLiteral("-"));
    EXPECT_EQ(form->gridItens->item(2, 3)->text(), QStringLiteral("-"));
    EXPECT_EQ(form->stVlTotalItensValue->text(), QStringLiteral("380,00"));
    EXPECT_TRUE(form->ItensAlterados);
    // The note is locked once it has items, because they were already written against its code.
    EXPECT_FALSE(form->seNota->isEnabled());
    // The same rows are counted from both sides: 3 in the form's own open transaction and 0 from
    // the other connection until Confirmar commits them.
    EXPECT_EQ(linhasNota(r.Conexao(), kNotaCompra), 3);
    EXPECT_EQ(linhasNota(*outra, kNotaCompra), 0);
    form->btConfirmar->click();
    EXPECT_EQ(linhasNota(*outra, kNotaCompra), 3) << mensagens.join(" | ").toStdString();
    // the form is ready for the next note
    EXPECT_FALSE(form->ItensAlterados);
    EXPECT_TRUE(form->seNota->isEnabled());
    EXPECT_EQ(form->gridItens->rowCount(), 0);
}

TEST_F(NotaColetivaFabrica, CancelarRespondidoSimDesfazTodosOsItens) {
    abre(QStringLiteral("S"));
    compraDeTresItens();
    ASSERT_EQ(linhasNota(r.Conexao(), kNotaCompra), 3);
    resposta = 6;
    form->btCancelar->click();
    QApplication::processEvents();
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens.last().contains(QStringLiteral("Você está cancelando a Compra coletiva."))) << mensagens.last().toStdString();
    EXPECT_FALSE(form->isVisible());
    // Also checked on the form's own connection, which would still see the rows had they merely
    // been left uncommitted.
    EXPECT_EQ(linhasNota(r.Conexao(), kNotaCompra), 0);
    EXPECT_EQ(linhasNota(*outra, kNotaCompra), 0);
}

TEST_F(NotaColetivaFabrica, CancelarRespondidoNaoMantemANotaAberta) {
    abre(QStringLiteral("S"));
    escolheNota(kNotaCompra);
    insere(ItemRacao, [this](auto& i) { produto(i, kPronta, 50, 3); });
    resposta = 7;
    form->btCancelar->click();
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    // The item is still there but pending: refusing the cancellation neither undoes nor commits
    // anything.
    EXPECT_EQ(linhasNota(r.Conexao(), kNotaCompra), 1);
    EXPECT_EQ(linhasNota(*outra, kNotaCompra), 0);
}

TEST_F(NotaColetivaFabrica, CompraEscondeONucleoEAltNNaoFazNada) {
    abre(QStringLiteral("S"));
    EXPECT_FALSE(form->spNucleo->isVisibleTo(form.get()));
    EXPECT_TRUE(form->spIngrediente->isVisibleTo(form.get()));
    EXPECT_TRUE(form->spRacao->isVisibleTo(form.get()));
    escolheNota(kNotaCompra);
    altKey(Qt::Key_N);
    // Neither counter nor flag moves, so the key was ignored before an item form was created, not
    // opened and then refused.
    EXPECT_EQ(itensAbertos, 0);
    EXPECT_FALSE(form->ItensAlterados);
    // Alt+R does open the ration purchase
    preenche = [this](auto& i) { produto(i, kPronta, 10, 3); };
    // The filler was set directly instead of through insere, because here the key press has to
    // open the item by itself.
    altKey(Qt::Key_R);
    EXPECT_EQ(itensAbertos, 1);
    EXPECT_EQ(coluna(1), QStringList{QStringLiteral("PRONTA")});
    // Alt+X deletes the current item through its form
    preenche = nullptr;
    altKey(Qt::Key_X);
    // The deletion opened a form of its own, hence 2 with only one item ever inserted.
    EXPECT_EQ(itensAbertos, 2);
    EXPECT_TRUE(coluna(1).isEmpty());
    EXPECT_EQ(linhasNota(r.Conexao(), kNotaCompra), 0);
}

TEST_F(NotaColetivaFabrica, BotaoSemNotaPedeANotaEHotKeyDeEdicaoComListaVaziaNaoAbre) {
    abre(QStringLiteral("S"));
    // No note has been chosen yet, so the click must end in a message and not in an item form.
    form->spRacao->click();
    QApplication::processEvents();
    EXPECT_EQ(itensAbertos, 0);
    EXPECT_FALSE(mensagens.isEmpty());
    escolheNota(kNotaCompra);
    altKey(Qt::Key_E);
    altKey(Qt::Key_X);
    EXPECT_EQ(itensAbertos, 0);
}

TEST_F(NotaColetivaFabrica, EditarEExcluirUmItemPeloFormularioDoSeuTipo) {
    abre(QStringLiteral("S"));
    compraDeTresItens();
    // the ration, second in the list
    form->gridItens->setCurrentCell(1, 1);
    preenche = [](TfvdFormConfirmarCancelarCad2002& i) {
        auto* c = qobject_cast<TffabFormCadCompra*>(&i);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->seProduto->text().trimmed(), QStringLiteral("PRONTA"));
        c->qtProduto->SetValor(60);
        c->eventoCalculaVlTotal();
    };
    // a double click edits, as the edit button
    emit form->gridItens->cellDoubleClicked(1, 1);
    // The ration goes from 50 x 3 = 150 to 60 x 3 = 180, which takes the total from 380 to 410.
    EXPECT_EQ(form->stVlTotalItensValue->text(), QStringLiteral("410,00")) << mensagens.join(" | ").toStdString();
    form->gridItens->setCurrentCell(2, 1);
    preenche = nullptr;
    // Action 5 deletes the current row, here the third one, FRETE. With no filler the deletion
    // form is confirmed untouched.
    form->AbrirCadUnicoClick(5);
    EXPECT_EQ(coluna(1), (QStringList{QStringLiteral("MILHO"), QStringLiteral("PRONTA")}));
    EXPECT_EQ(linhasNota(r.Conexao(), kNotaCompra), 2);
}

TEST_F(NotaColetivaFabrica, SegundaLinhaDaMesmaContaNaNotaERecusada) {
    abre(QStringLiteral("S"));
    escolheNota(kNotaCompra);
    insere(ItemDespesas, [this](auto& i) { linhaConta(i, kDespesa, 30); });
    // Cleared so that the message looked for below can only come from the second insertion.
    mensagens.clear();
    insere(ItemDespesas, [this](auto& i) { linhaConta(i, kDespesa, 10); });
    EXPECT_TRUE(mensagens.contains(QStringLiteral("Já existe o item \"950 - FRETE\" para a nota \"NF-70\".")))
        << mensagens.join(" | ").toStdString();
    EXPECT_EQ(conta(QStringLiteral("evdContaNota WHERE cdNota = 70")), 1);
}

TEST_F(NotaColetivaFabrica, OutraConexaoLancaIngredientesComANotaAbertaSemChaveRepetida) {
    abre(QStringLiteral("S"));
    compraDeTresItens();
    TvdQuery q(outra.get());
    const TTabelaLancamentoFabrica t = TabelaLancamentoFabrica(QLatin1Char('I'));
    TLancamentoFabrica l;
    l.cdProduto = QString::number(kMilho);
    l.data = QDate(2025, 3, 11);
    l.quantidade = 10;
    l.unitario = 2;
    l.total = 20;
    for (int i = 0; i < 2; ++i) {
        // This connection cannot see the ingredient row pending in the open note, so its highest
        // key ignores it. Had the note taken its own key as highest plus one, both would claim the
        // same number and one of the two writes would fail.
        const QString chave = QString::number(mrSQLFirebird.GetMaxField(q, t.tabela, t.chave) + 1);
        EXPECT_NO_THROW(GravaCompraFabrica(q, t, QLatin1Char('I'), chave, l));
    }
    // Ends the second connection's work before the note is confirmed, so both sets of rows have to
    // coexist in the table.
    if (outra->InTransaction()) outra->CommitTrans();
    form->btConfirmar->click();
    // Still 3, because the two extra purchases were filled in without a note and do not count
    // towards it.
    EXPECT_EQ(linhasNota(*outra, kNotaCompra), 3) << mensagens.join(" | ").toStdString();
}

TEST_F(NotaColetivaFabrica, VendaDeRacaoSemEstoqueParaProduzirBloqueiaAteSerExcluida) {
    // The sale settings must be in place before abre, as the form takes its buttons from them.
    ConfiguracaoFabrica.VendeRacao = true;
    ConfiguracaoFabrica.VendeIngrediente = true;
    ConfiguracaoFabrica.ProduzRacaoPeloConsumo = true;
    abre(QStringLiteral("E"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Venda coletiva"));
    EXPECT_EQ(form->stFornecedor->text(), QStringLiteral("Comprador"));
    escolheNota(kNotaVenda);
    // 5 000 kg of FABRICADA need 3 000 kg of MILHO; the mill has 1 000
    insere(ItemRacao, [this](auto& i) { produto(i, kFabricada, 5000, 3); });
    ASSERT_EQ(coluna(1), QStringList{QStringLiteral("FABRICADA")}) << mensagens.join(" | ").toStdString();
    // The sale was written and listed despite the shortage; the ration's name is merely remembered
    // here, and it is Confirmar that refuses the note.
    EXPECT_EQ(form->ItensControle, QStringList{QStringLiteral("FABRICADA")});
    EXPECT_TRUE(mensagens.contains(kPerguntaIngredientesSemEstoque)) << mensagens.join(" | ").toStdString();
    mensagens.clear();
    form->btConfirmar->click();
    EXPECT_TRUE(mensagens.contains(QStringLiteral(
        "A ração: \r\r\"FABRICADA\"\r\rNão pode ser produzida por falta de estoque. Exclua esta ração para confirmar a venda.")))
        << mensagens.join(" | ").toStdString();
    EXPECT_EQ(linhasNota(*outra, kNotaVenda), 0);
    // an income line, then the blocked ration goes
    insere(ItemDespesas, [this](auto& i) { linhaConta(i, kReceita, 40); });
    // The line was inserted with the ItemDespesas index, yet on a sale note it is listed as an
    // income.
    EXPECT_EQ(coluna(0).last(), QStringLiteral("Receitas"));
    // Row 0 is the ration, inserted before the income line. Deleting it empties ItensControle,
    // which lets the next Confirmar through with the income as the only row.
    form->gridItens->setCurrentCell(0, 1);
    form->AbrirCadUnicoClick(5);
    EXPECT_TRUE(form->ItensControle.isEmpty());
    form->btConfirmar->click();
    EXPECT_EQ(linhasNota(*outra, kNotaVenda), 1) << mensagens.join(" | ").toStdString();
}

TEST_F(NotaColetivaFabrica, VendaSemVendaDeRacaoNaoTemBotaoDeRacao) {
    ConfiguracaoFabrica.VendeRacao = false;
    ConfiguracaoFabrica.VendeIngrediente = true;
    ConfiguracaoFabrica.VendeNucleo = true;
    abre(QStringLiteral("E"));
    EXPECT_FALSE(form->spRacao->isVisibleTo(form.get()));
    EXPECT_TRUE(form->spNucleo->isVisibleTo(form.get()));
    EXPECT_FALSE(form->gridItens->isColumnHidden(5));
}

TEST_F(NotaColetivaFabrica, TipoInvalidoMostraOErroDeCriacao) {
    QWidget* w = TRegistroFormularios::Cria(QStringLiteral("TffabCadESColetivaIAE"), nullptr);
    std::unique_ptr<TffabCadESColetivaIAE> f(qobject_cast<TffabCadESColetivaIAE*>(w));
    ASSERT_TRUE(f);
    f->GaranteCriacao();
    EXPECT_FALSE(f->SetTipoTela(QStringLiteral("X")));
    // value(0) gives an empty text when nothing was recorded, so a missing message fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(mensagens.value(0), QStringLiteral("Erro na criação do formulário, flTipo tela só pode ser 'E'(entrada) ou 'S'(saida)"));
    // A refused kind leaves the form usable: a valid one can still be set afterwards.
    EXPECT_TRUE(f->SetTipoTela(QStringLiteral("E")));
    EXPECT_EQ(f->TipoTela(), QStringLiteral("E"));
}

// The account registered from a note line's lookup goes into the mill's group, an expense on a
// purchase note and an income on a sale note.
struct TCasoContaPelaLinha {
    const char* nome;
    int nota;
    // The kind the note screen is opened with; it has to agree with the kind of the seeded note in
    // the field above.
    const char* tipoColetiva;
    const char* operacao;
};
void PrintTo(const TCasoContaPelaLinha& c, std::ostream* os) { *os << c.nome; }

// The parameter comes from WithParamInterface because the fixture already derives from the test
// base class; TestWithParam would bring that base in a second time.
class ContaRegistradaPelaLinhaDaNota : public NotaColetivaFabrica, public ::testing::WithParamInterface<TCasoContaPelaLinha> {};

TEST_P(ContaRegistradaPelaLinhaDaNota, NoGrupoDaFabricaComOTipoDaNota) {
    const TCasoContaPelaLinha& c = GetParam();
    abre(QString::fromLatin1(c.tipoColetiva));
    escolheNota(c.nota);
    // Assertions inside the lambda leave only the lambda, so this flag carries the result out, and
    // the test stops below if the account was never registered.
    bool registrada = false;
    insere(ItemDespesas, [&](TfvdFormConfirmarCancelarCad2002& item) {
        auto* linha = qobject_cast<TffabCadContaNotaIAE*>(&item);
        ASSERT_NE(linha, nullptr);
        EXPECT_EQ(linha->windowTitle(), QStringLiteral("Itens da nota"));
        QWidget* w = TRegistroFormularios::Cria(QStringLiteral("TfmrCadContaFinanceiraIAE"), nullptr);
        std::unique_ptr<TfvdCadContaFinanceiraIAE> conta(qobject_cast<TfvdCadContaFinanceiraIAE*>(w));
        ASSERT_TRUE(conta);
        conta->setAttribute(Qt::WA_DeleteOnClose, false);
        conta->GaranteCriacao();
        // Calls the lookup's own event by hand, as happens when it creates the registration form.
        // This is the step that presets the group checked next.
        linha->seNomeConta->EventosCadastro.vdOnAfterCreateForm(linha->seNomeConta, conta.get());
        EXPECT_EQ(conta->GetGrupoConta(), QStringLiteral("31"));
        ASSERT_EQ(conta->seGrupoConta->PesquisaCodigo(QStringLiteral("31")), 0) << mensagens.join(" | ").toStdString();
        conta->edNomeConta->setText(QStringLiteral("ENSAQUE"));
        conta->btConfirmar->click();
        registrada = conta->Confirmou();
        // the new account is offered on the line
        ASSERT_EQ(linha->seNomeConta->PesquisaCodigo(conta->Codigo()), 0);
        linha->moValor->SetValor(12);
    });
    ASSERT_TRUE(registrada) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT cdGrupoConta FROM evdConta WHERE nmConta = 'ENSAQUE'")).toInt(), 31);
    EXPECT_EQ(valor(QStringLiteral("SELECT flOperacao FROM evdConta WHERE nmConta = 'ENSAQUE'")).toString(), QString::fromLatin1(c.operacao));
    ASSERT_FALSE(form->Itens.isEmpty());
    // The listed kind follows the account's operation letter: 'S' becomes Despesas and 'E' becomes
    // Receitas.
    EXPECT_EQ(form->Itens.last().tipo, QString::fromLatin1(c.operacao) == QLatin1String("S") ? QStringLiteral("Despesas") : QStringLiteral("Receitas"));
}

INSTANTIATE_TEST_SUITE_P(Casos, ContaRegistradaPelaLinhaDaNota,
                         ::testing::Values(TCasoContaPelaLinha{"NotaDeCompraDespesa", kNotaCompra, "S", "S"},
                                           TCasoContaPelaLinha{"NotaDeVendaReceita", kNotaVenda, "E", "E"}),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
