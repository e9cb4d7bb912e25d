// The two-list picker over a small table of fruits, driven as a user drives it: rows chosen in
// the grid and sent, items chosen in the list and returned or moved, send-all, Confirmar and
// Cancelar. Farm 2 has chosen some of the same fruits in the same table: its rows must keep
// their presence and positions through every action of farm 1.
#include "SeletoresTeste.h"
#include "core/util/Excecoes.h"
#include "reports/pickers/TfvdFormSeleciona.h"
#include "support/NomeCaso.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"

#include <QLabel>
#include <QListWidget>

#include <memory>

namespace {

// key 1 FIGO, 2 CAJU, 3 ABACAXI, 4 DAMASCO, 5 BANANA: the grid (by name) and the keys differ in order
class TfvdSelecionaFrutas : public TfvdFormSeleciona {
public:
    using TfvdFormSeleciona::TfvdFormSeleciona;
    // Handed to SetLimiteSelecao by ConfiguraTabelas, so it has to be set before that runs. With 0
    // there is no cap: the send-all test expects all five fruits in the selection.
    int limite = 0;
    void ConfiguraTabelas() override {
        // The base version runs first, so that any names it sets are replaced by the test tables
        // below and not the other way round.
        TfvdFormSeleciona::ConfiguraTabelas();
        SetTabelaOrigem(QStringLiteral("TSTFRUTA"));
        SetTabelaSelecao(QStringLiteral("TSTGRUPOFRUTA"));
        SetCampoDescricao(QStringLiteral("nmFruta"));
        SetCampoCodigo(QStringLiteral("cdFruta"));
        SetCampoCodigoSelecao(QStringLiteral("cdFruta"));
        SetCampoDescricaoSelecao(QStringLiteral("nmFruta"));
        SetLimiteSelecao(limite);
    }
};

// Farm 2's rows as (key, position): CAJU 1, BANANA 2, FIGO 3. The keys overlap those farm 1 sends,
// so a statement that forgot cdEmpresa would change them. They are listed in position order
// because Grupo sorts by Ordem and the result is compared as a whole.
const TLinhasGrupo kGranja2{{2, 1}, {5, 2}, {1, 3}};

// Each test gets its own fixture object, so the two tables are created again in its own copy of
// the database. The dialogs a test opens belong to the fixture and live until TearDown unless
// Destroi ends them sooner.
class FormSeleciona : public TTesteSeletores {
protected:
    void SetUp() override {
        TTesteSeletores::SetUp();
        r.Executa(QStringLiteral("CREATE TABLE TSTFRUTA (cdFruta INTEGER NOT NULL PRIMARY KEY, nmFruta VARCHAR(40))"));
        r.Executa(QStringLiteral("CREATE TABLE TSTGRUPOFRUTA (cdFruta INTEGER, cdEmpresa INTEGER, nmFruta VARCHAR(40), Ordem INTEGER)"));
        // Incremented before use, so FIGO gets key 1 and BANANA key 5. The expected rows in the
        // tests are written with these keys, so the order of the names cannot change alone.
        int k = 0;
        for (const char* nome : {"FIGO", "CAJU", "ABACAXI", "DAMASCO", "BANANA"})
            r.Executa(QStringLiteral("INSERT INTO TSTFRUTA VALUES (%1, '%2')").arg(++k).arg(QLatin1String(nome)));
        // Has to follow the loop above: grava copies from TSTFRUTA and would write nothing for a
        // fruit not yet there.
        for (const auto& [chave, ordem] : kGranja2) grava(2, chave, ordem);
    }
    void TearDown() override {
        // farm 2's choice never moves, whatever farm 1 did: read while the dialogs are still open
        EXPECT_EQ(Grupo(QStringLiteral("TSTGRUPOFRUTA"), QStringLiteral("cdFruta"), 2), kGranja2);
        // Destroys the dialogs while the connection, the application object and the message answer
        // are still those of the test, since the base TearDown puts them back. The second check
        // then sees what the undoing of open transactions left in farm 2's rows.
        abertas.clear();
        EXPECT_EQ(Grupo(QStringLiteral("TSTGRUPOFRUTA"), QStringLiteral("cdFruta"), 2), kGranja2);
        TTesteSeletores::TearDown();
    }
    // Copies the fruit's name from the source table instead of asking for it. For example grava(2,
    // 5, 2) inserts (5, 2, 'BANANA', 2). A key missing from TSTFRUTA inserts no row and gives no
    // error.
    void grava(int empresa, int chave, int ordem) {
        r.Executa(QStringLiteral("INSERT INTO TSTGRUPOFRUTA SELECT cdFruta, %1, nmFruta, %2 FROM TSTFRUTA WHERE cdFruta = %3")
                      .arg(empresa)
                      .arg(ordem)
                      .arg(chave));
    }
    // The dialog stays open until the test ends (or Destroi).
    TfvdSelecionaFrutas* Abre(int limite = 0) {
        abertas.push_back(std::make_unique<TfvdSelecionaFrutas>());
        TfvdSelecionaFrutas* f = abertas.back().get();
        // The unique_ptr owns the dialog. If closing also deleted it, the tests would read
        // result() from a dead object and the fixture would delete it a second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        // Must come before the creation and the showing, so that the limit is in place by the time
        // ConfiguraTabelas reads it.
        f->limite = limite;
        f->GaranteCriacao();
        Mostra(f);
        return f;
    }
    // Erasing the entry runs the dialog's destructor without a close before it, which is how the
    // tests reach the undoing done on destruction. The caller's pointer is dead afterwards.
    void Destroi(TfvdSelecionaFrutas* f) {
        std::erase_if(abertas, [f](const auto& a) { return a.get() == f; });
    }
    // Holds pointers and not dialogs, so the addresses Abre returned stay good when the vector
    // grows.
    std::vector<std::unique_ptr<TfvdSelecionaFrutas>> abertas;
    // Chooses the fruit in the grid and presses the send button.
    static void Envia(TfvdSelecionaFrutas& f, const QString& nome) {
        f.Grid1->selectRow(linha(f, nome));
        Processa();
        f.btEnviar->click();
        Processa();
    }
    static int linha(TfvdSelecionaFrutas& f, const QString& nome) {
        for (int i = 0; i < f.Query.RecordCount(); ++i)
            if (f.Query.Valor(i, f.Query.IndiceCampo(QStringLiteral("nmFruta"))).toString().trimmed() == nome) return i;
        // A missing fruit marks the test as failed but does not stop it: the caller goes on with
        // row 0, so later mismatches may only be a result of this one.
        ADD_FAILURE() << "fruta ausente: " << nome.toStdString();
        return 0;
    }
    // The index counts from 0 while the positions shown count from 1, so index 1 is the item that
    // reads "2:  ...".
    static void EscolheItem(TfvdSelecionaFrutas& f, int indice) {
        f.Lista->setCurrentRow(indice);
        Processa();
    }
    TLinhasGrupo Granja1() { return Grupo(QStringLiteral("TSTGRUPOFRUTA"), QStringLiteral("cdFruta"), 1); }
};

TEST_F(FormSeleciona, TresEnviosDaoPosicoes1a3ERetornarAPosicao2SobeAsSeguintes) {
    auto f = Abre();
    ASSERT_TRUE(f->TransacaoAberta());
    EXPECT_EQ(f->lbTotalDisponivel->text(), QStringLiteral("Total: 5"));
    for (const char* nome : {"CAJU", "FIGO", "ABACAXI"}) Envia(*f, QLatin1String(nome));
    EXPECT_EQ(Granja1(), (TLinhasGrupo{{2, 1}, {1, 2}, {3, 3}}));
    EXPECT_EQ(f->ItensLista(), (QStringList{QStringLiteral("1:  CAJU"), QStringLiteral("2:  FIGO"), QStringLiteral("3:  ABACAXI")}));
    EXPECT_EQ(f->lbTotalSel->text(), QStringLiteral("Total: 3"));

    // Index 1 is FIGO at position 2. Its row (1, 2) goes and ABACAXI moves from 3 to 2, so the
    // positions keep running from 1 without a gap.
    EscolheItem(*f, 1);
    f->btVoltar->click();
    Processa();
    EXPECT_EQ(Granja1(), (TLinhasGrupo{{2, 1}, {3, 2}}));
    EXPECT_EQ(f->ItensLista(), (QStringList{QStringLiteral("1:  CAJU"), QStringLiteral("2:  ABACAXI")}));
    EXPECT_EQ(f->lbTotalSel->text(), QStringLiteral("Total: 2"));
}

TEST_F(FormSeleciona, EnviarUmaJaEscolhidaNaoAcrescentaMasAtualizaOTotal) {
    auto f = Abre();
    Envia(*f, QStringLiteral("DAMASCO"));
    // Blanked because the first send already left "Total: 1" here. Only a refresh made by the
    // second, refused send can bring the text back.
    f->lbTotalSel->setText(QString());
    Envia(*f, QStringLiteral("DAMASCO"));
    EXPECT_EQ(Granja1(), (TLinhasGrupo{{4, 1}}));
    EXPECT_EQ(f->ItensLista(), QStringList{QStringLiteral("1:  DAMASCO")});
    EXPECT_EQ(f->lbTotalSel->text(), QStringLiteral("Total: 1"));
}

TEST_F(FormSeleciona, EnviarTodasMantemAsPosicoesENumeraAsNovasPelaChave) {
    auto f = Abre();
    Envia(*f, QStringLiteral("ABACAXI"));  // key 3 at 1
    Envia(*f, QStringLiteral("FIGO"));     // key 1 at 2
    // The current row matters to send-all. BANANA is not chosen yet, so the rest are added; the
    // next test starts from a chosen row and expects none.
    f->Grid1->selectRow(linha(*f, QStringLiteral("BANANA")));
    f->btEnviarTodos->click();
    Processa();
    // the new ones after position 2, by key: CAJU (2), DAMASCO (4), BANANA (5)
    EXPECT_EQ(Granja1(), (TLinhasGrupo{{3, 1}, {1, 2}, {2, 3}, {4, 4}, {5, 5}}));
    EXPECT_EQ(f->ItensLista(), (QStringList{QStringLiteral("1:  ABACAXI"), QStringLiteral("2:  FIGO"), QStringLiteral("3:  CAJU"),
                                            QStringLiteral("4:  DAMASCO"), QStringLiteral("5:  BANANA")}));
    EXPECT_EQ(f->lbTotalSel->text(), QStringLiteral("Total: 5"));
}

TEST_F(FormSeleciona, EnviarTodasComALinhaAtualJaEscolhidaSoRenumera) {
    auto f = Abre();
    Envia(*f, QStringLiteral("ABACAXI"));
    Envia(*f, QStringLiteral("FIGO"));
    // FIGO is already at position 2, so CAJU, DAMASCO and BANANA stay out although they are still
    // available. The positions were 1 and 2 already, so numbering them again changes nothing.
    f->Grid1->selectRow(linha(*f, QStringLiteral("FIGO")));
    f->btEnviarTodos->click();
    Processa();
    EXPECT_EQ(Granja1(), (TLinhasGrupo{{3, 1}, {1, 2}}));
    EXPECT_EQ(f->ItensLista(), (QStringList{QStringLiteral("1:  ABACAXI"), QStringLiteral("2:  FIGO")}));
}

// One move in the list. Both indices count from 0, while the texts in `esperado` carry positions
// counted from 1.
struct TCasoMover {
    const char* nome;
    int indice;
    bool sobe;
    QStringList esperado;
    int selecionadoDepois;
};

class FormSelecionaMover : public FormSeleciona, public ::testing::WithParamInterface<TCasoMover> {};

TEST_P(FormSelecionaMover, TrocaOItemComOVizinho) {
    const TCasoMover& c = GetParam();
    auto f = Abre();
    for (const char* nome : {"CAJU", "FIGO", "ABACAXI"}) Envia(*f, QLatin1String(nome));
    EscolheItem(*f, c.indice);
    (c.sobe ? f->btcima : f->btBaixo)->click();
    Processa();
    EXPECT_EQ(f->ItensLista(), c.esperado);
    // The current row follows the moved item, so a second click would move the same one again:
    // moving index 1 up leaves index 0 current. At either end the row stays where it was.
    EXPECT_EQ(f->Lista->currentRow(), c.selecionadoDepois);
    // the table holds what the list shows
    const QList<GrupoSelecao::TItemSelecao> itens = GrupoSelecao::Selecionados(f->qyAux, f->Tabelas());
    QStringList tabela;
    for (const auto& i : itens) tabela << i.Legenda();
    EXPECT_EQ(tabela, c.esperado);
    // A move past either end is ignored without a message, unlike a move with no item chosen.
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

// What sending CAJU, FIGO and ABACAXI gives. Moving the first up or the last down must leave
// exactly this.
const QStringList kOrdemInicial{QStringLiteral("1:  CAJU"), QStringLiteral("2:  FIGO"), QStringLiteral("3:  ABACAXI")};

INSTANTIATE_TEST_SUITE_P(
    Casos, FormSelecionaMover,
    ::testing::Values(TCasoMover{"SobeOSegundo", 1, true, {QStringLiteral("1:  FIGO"), QStringLiteral("2:  CAJU"), QStringLiteral("3:  ABACAXI")}, 0},
                      TCasoMover{"DesceOPrimeiro", 0, false, {QStringLiteral("1:  FIGO"), QStringLiteral("2:  CAJU"), QStringLiteral("3:  ABACAXI")}, 1},
                      TCasoMover{"DesceOSegundo", 1, false, {QStringLiteral("1:  CAJU"), QStringLiteral("2:  ABACAXI"), QStringLiteral("3:  FIGO")}, 2},
                      TCasoMover{"SubirOPrimeiroNadaFaz", 0, true, kOrdemInicial, 0},
                      TCasoMover{"DescerOUltimoNadaFaz", 2, false, kOrdemInicial, 2}),
    [](const ::testing::TestParamInfo<TCasoMover>& i) { return NomeCaso(i.param.nome); });

TEST_F(FormSeleciona, MoverSemItemEscolhidoMostraAsDuasMensagens) {
    auto f = Abre();
    Envia(*f, QStringLiteral("CAJU"));
    Envia(*f, QStringLiteral("FIGO"));
    f->Lista->setCurrentRow(-1);
    f->btcima->click();
    f->btBaixo->click();
    Processa();
    // The texts differ only in the closing full stop, which the up button's message has and the
    // down button's lacks. The comparison is exact, so both the wording and the order of the
    // clicks count.
    EXPECT_EQ(mensagens, (QStringList{QStringLiteral("Selecione o registro que você deseja ordenar."),
                                      QStringLiteral("Selecione o registro que você deseja ordenar")}));
    EXPECT_EQ(Granja1(), (TLinhasGrupo{{2, 1}, {1, 2}}));
}

TEST_F(FormSeleciona, CancelarDesfazEnviosRetornosMovimentosEEnviarTodas) {
    // Written before the dialog opens its transaction, so these two rows are the state that
    // Cancelar has to bring back.
    grava(1, 4, 1);
    grava(1, 5, 2);
    const TLinhasGrupo antes = Granja1();
    auto f = Abre();
    EXPECT_EQ(f->ItensLista(), (QStringList{QStringLiteral("1:  DAMASCO"), QStringLiteral("2:  BANANA")}));
    // From DAMASCO 1, BANANA 2 this adds CAJU at 3. Returning index 0 leaves BANANA 1, CAJU 2, and
    // moving index 1 up gives CAJU 1, BANANA 2. Send-all then adds the missing keys 1, 3 and 4 at
    // positions 3, 4 and 5.
    Envia(*f, QStringLiteral("CAJU"));
    EscolheItem(*f, 0);
    f->btVoltar->click();
    EscolheItem(*f, 1);
    f->btcima->click();
    f->Grid1->selectRow(linha(*f, QStringLiteral("ABACAXI")));
    f->btEnviarTodos->click();
    Processa();
    // Without this the last comparison would also pass if none of the buttons had done anything.
    ASSERT_NE(Granja1(), antes);
    EXPECT_EQ(Grupo(QStringLiteral("TSTGRUPOFRUTA"), QStringLiteral("cdFruta"), 2), kGranja2);
    f->btCancelar->click();
    Processa();
    EXPECT_EQ(f->result(), int(mrCancel));
    EXPECT_FALSE(f->TransacaoAberta());
    EXPECT_FALSE(r.Conexao().InTransaction());
    EXPECT_EQ(Granja1(), antes);
}

TEST_F(FormSeleciona, RetornarTodasLevaSoAsDaGranja) {
    grava(1, 4, 1);
    auto f = Abre();
    Envia(*f, QStringLiteral("CAJU"));
    f->btVoltarTodos->click();
    Processa();
    // Both kinds of row must go: DAMASCO, there before the dialog opened, and CAJU, sent inside
    // its transaction. That farm 2's rows stay is checked in TearDown.
    EXPECT_TRUE(Granja1().empty());
    EXPECT_EQ(f->Lista->count(), 0);
    EXPECT_EQ(f->lbTotalSel->text(), QStringLiteral("Total: 0"));
}

TEST_F(FormSeleciona, ConfirmarGravaAsMudancas) {
    auto f = Abre();
    for (const char* nome : {"BANANA", "CAJU"}) Envia(*f, QLatin1String(nome));
    // Index 1 is CAJU, sent second. Moving it up makes the confirmed rows (2, 1), (5, 2), so the
    // final check covers a move as well as the sends.
    EscolheItem(*f, 1);
    f->btcima->click();
    f->btConfirmar->click();
    Processa();
    EXPECT_EQ(f->result(), int(mrOk));
    EXPECT_FALSE(r.Conexao().InTransaction());
    Destroi(f);  // the dialog's end undoes nothing once confirmed
    EXPECT_EQ(Granja1(), (TLinhasGrupo{{2, 1}, {5, 2}}));
}

TEST_F(FormSeleciona, FecharOuDestruirSemConfirmarDesfaz) {
    // The dialog closed in the first pass stays alive in `abertas` while the second opens, so
    // closing alone must have ended its transaction on the shared connection.
    for (bool destroi : {false, true}) {
        auto f = Abre();
        Envia(*f, QStringLiteral("CAJU"));
        ASSERT_EQ(Granja1().size(), 1u);
        if (destroi) Destroi(f);
        else f->close();
        Processa();
        EXPECT_TRUE(Granja1().empty()) << (destroi ? "destruído" : "fechado");
        EXPECT_FALSE(r.Conexao().InTransaction());
    }
}

TEST_F(FormSeleciona, OLimiteEscondeODesabilitaOEnvioNaTerceira) {
    auto f = Abre(3);
    Envia(*f, QStringLiteral("CAJU"));
    Envia(*f, QStringLiteral("FIGO"));
    EXPECT_TRUE(f->btEnviar->isVisible());
    EXPECT_TRUE(f->btEnviar->isEnabled());
    // The limit takes effect on reaching it, not on passing it: the third row is accepted and the
    // button goes with it.
    Envia(*f, QStringLiteral("BANANA"));
    EXPECT_FALSE(f->btEnviar->isVisible());
    EXPECT_FALSE(f->btEnviar->isEnabled());
    EXPECT_EQ(f->lbTotalSel->palette().color(QPalette::WindowText), QColor(242, 101, 84));
    // In Qt click() does nothing on a disabled button but still works on a hidden one, so it is
    // the disabling that keeps DAMASCO out.
    Envia(*f, QStringLiteral("DAMASCO"));  // the hidden button sends nothing
    EXPECT_EQ(Granja1().size(), 3u);
    // returning a row does not bring the button back
    EscolheItem(*f, 0);
    f->btVoltar->click();
    Processa();
    EXPECT_FALSE(f->btEnviar->isVisible());
}

// The trigger divides by zero, and in Firebird an error in a commit trigger stops the commit. Its
// condition names farm 1 as well as CAJU, because farm 2 already holds CAJU and would otherwise
// make other commits fail too.
TEST_F(FormSeleciona, ConfirmarQueFalhaMostraOErroETerminaComoCancelado) {
    // the database refuses the commit of a selection holding CAJU
    r.Executa(QStringLiteral("CREATE TRIGGER TST_RECUSA_COMMIT ACTIVE ON TRANSACTION COMMIT AS DECLARE VARIABLE n INTEGER; BEGIN "
                             "IF (EXISTS(SELECT 1 FROM TSTGRUPOFRUTA WHERE cdEmpresa = 1 AND nmFruta = 'CAJU')) THEN n = 1 / 0; END"));
    auto f = Abre();
    Envia(*f, QStringLiteral("CAJU"));
    f->btConfirmar->click();
    Processa();
    EXPECT_EQ(f->result(), int(mrCancel));
    EXPECT_FALSE(mensagens.isEmpty());
    // A refused commit leaves a Firebird transaction active, so this holds only if a rollback
    // followed the error.
    EXPECT_FALSE(r.Conexao().InTransaction());
    EXPECT_TRUE(Granja1().empty());
}

}  // namespace

namespace {

TEST_F(FormSeleciona, UmTextoComApostrofoChegaComoFoiEscrito) {
    // The doubled apostrophe is SQL's way to write one, so the stored name has a single one.
    // Sending has to carry it unchanged into the selection table and the list.
    r.Executa(QStringLiteral("INSERT INTO TSTFRUTA VALUES (6, 'MAÇÃ D''ÁGUA')"));
    auto f = Abre();
    Envia(*f, QStringLiteral("MAÇÃ D'ÁGUA"));
    EXPECT_EQ(Granja1(), (TLinhasGrupo{{6, 1}}));
    const QList<GrupoSelecao::TItemSelecao> itens = GrupoSelecao::Selecionados(f->qyAux, f->Tabelas());
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0].texto, QStringLiteral("MAÇÃ D'ÁGUA"));
    EXPECT_EQ(f->ItensLista(), QStringList{QStringLiteral("1:  MAÇÃ D'ÁGUA")});
}

// Every table and column name of a picker is checked before it reaches a statement.
struct TCasoNome {
    // The labels contain spaces, which gtest does not accept in test names, so they go through
    // NomeCaso.
    const char* nome;
    // A pointer to a member lets one test body spoil a different name in each case while the other
    // five stay valid.
    QString GrupoSelecao::TTabelasSelecao::*campo;
};

class NomesDaSelecao : public ::testing::TestWithParam<TCasoNome> {};

TEST_P(NomesDaSelecao, UmNomeQueNaoEhIdentificadorEhRecusado) {
    GrupoSelecao::TTabelasSelecao t{QStringLiteral("TSTFRUTA"), QStringLiteral("TSTGRUPOFRUTA"), QStringLiteral("nmFruta"),
                                    QStringLiteral("cdFruta"),  QStringLiteral("cdFruta"),       QStringLiteral("nmFruta")};
    // Shows that the starting names pass, so the later refusal can come only from the one field
    // changed.
    EXPECT_NO_THROW(t.Valida());
    // Put into a statement as it stands, this would close a bracket and add a condition true for
    // each row.
    t.*(GetParam().campo) = QStringLiteral("cdFruta) OR (1=1");
    EXPECT_THROW(t.Valida(), EvdErro);
}

// The fields are listed by hand, so a name added to the struct is covered only when it gets its
// own case here.
INSTANTIATE_TEST_SUITE_P(
    Campos, NomesDaSelecao,
    ::testing::Values(TCasoNome{"tabela de origem", &GrupoSelecao::TTabelasSelecao::tabelaOrigem},
                      TCasoNome{"tabela de selecao", &GrupoSelecao::TTabelasSelecao::tabelaSelecao},
                      TCasoNome{"descricao da origem", &GrupoSelecao::TTabelasSelecao::campoDescricao},
                      TCasoNome{"codigo da origem", &GrupoSelecao::TTabelasSelecao::campoCodigo},
                      TCasoNome{"codigo da selecao", &GrupoSelecao::TTabelasSelecao::campoCodigoSelecao},
                      TCasoNome{"descricao da selecao", &GrupoSelecao::TTabelasSelecao::campoDescricaoSelecao}),
    [](const ::testing::TestParamInfo<TCasoNome>& i) { return NomeCaso(i.param.nome); });

}  // namespace

namespace {

TEST_F(FormSeleciona, MostradoDeNovoDepoisDeFechadoTrabalhaNumaTransacaoNova) {
    auto f = Abre();
    Envia(*f, QStringLiteral("CAJU"));
    f->btCancelar->click();
    Processa();
    EXPECT_FALSE(r.Conexao().InTransaction());
    // The same object is shown again without GaranteCriacao, so the new transaction has to come
    // from the showing and not from the creation.
    Mostra(f);
    EXPECT_TRUE(f->TransacaoAberta());
    Envia(*f, QStringLiteral("FIGO"));
    // FIGO gets position 1, not 2: the cancelled CAJU leaves neither a row nor a used position
    // behind.
    EXPECT_EQ(Granja1(), (TLinhasGrupo{{1, 1}}));
    f->close();
    Processa();
    EXPECT_TRUE(Granja1().empty());
}

}  // namespace
