// The lookup edit on the farm database: sows by identification, the pick list, the
// not-found message, typed apostrophes, F5 and the register button.
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "registrations/TfmrCadSalaIAE.h"
#include "support/BancoFazenda.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdSearch.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so the four sows, the recorded messages
// and the list counters start over every time. Message boxes and the pick list are answered by
// callbacks, so no dialog waits for a person.
class TLookupTeste : public ::testing::Test {
protected:
    void SetUp() override {
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetEmpresa("0");
        vdAplicacao.SetUsuario("0");
        vdAplicacao.SetListaAutorizacaoUsuario({});
        vdAplicacao.SetADOConnection(&banco.Conexao());
        const char* matrizes[][3] = {{"900001", "1001", "A-1"}, {"900002", "1002", "B-7"}, {"900003", "2100", "B-8"},
                                     {"900004", "O'BRIEN", "X"}};
        // The values are pasted into the SQL text, so the apostrophe must be doubled: O'BRIEN goes
        // in as O''BRIEN and is stored with a single one.
        for (auto& m : matrizes)
            banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1, Id2) VALUES (%1, 0, '%2', '%3')")
                                               .arg(m[0], QString(m[1]).replace("'", "''"), m[2]));
        // The window becomes the parent of a member object. This works because busca is declared
        // after janela and so is destroyed first, leaving the parent's child list before the
        // parent deletes its children.
        busca.setParent(&janela);
        busca.SetvdConnection(&banco.Conexao());
        busca.Config.vdTableName = "emrMatriz";
        busca.Config.vdPrimaryKeyName = "cdMatriz";
        busca.Config.vdSearchFields = QStringList{"Id1", "Id2"};
        busca.Config.vdTextFields = QStringList{"Id1"};
        busca.vdSearchFormCaption = "Matrizes";
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        // Stands in for the pick list: it counts the openings, notes how many rows were offered
        // and answers with escolha, a zero-based row position, or -1 for a cancelled list.
        TvdSearch::DefineRespostaListaSelecao([this](TvdQuery& linhas, const TConfigPesquisa&) {
            ++listasAbertas;
            candidatos = linhas.RecordCount();
            return escolha;
        });
    }
    void TearDown() override {
        // Both callbacks capture this fixture, so they must be gone before it is destroyed, or a
        // later message or list would call into a dead object.
        TvdSearch::DefineRespostaListaSelecao(nullptr);
        DefineRespostaMensagens(nullptr);
        // The application object outlives the fixture and must not keep a pointer to the
        // connection inside banco.
        vdAplicacao.SetADOConnection(nullptr);
    }
    TAmbienteTeste ambiente;
    TBancoFazenda banco{ambiente};
    QWidget janela;
    TvdSearch busca;
    QStringList mensagens;
    int listasAbertas = 0, candidatos = 0, escolha = 1;
};

TEST_F(TLookupTeste, UmaCorrespondenciaEscolheNaHora) {
    // The blanks around the number are dropped before the search: the SQL checked below compares
    // with '1002' alone.
    EXPECT_EQ(busca.ExecutaLookup(" 1002 "), 0);
    EXPECT_EQ(busca.text(), "1002");
    EXPECT_EQ(busca.RetornaCampo("cdMatriz").AsInteger(), 900002);
    EXPECT_EQ(listasAbertas, 0);
    EXPECT_EQ(busca.GetQuery()->SQL().join(' '), "SELECT * FROM emrMatriz WHERE UPPER(Id1) = '1002' ORDER BY cdMatriz");
}

// Lower case typing must still match: the text reaches the SQL as 'B-8', the form that UPPER(Id2)
// yields.
TEST_F(TLookupTeste, ExataAntesDaParcialEmCadaCampo) {
    // "b-8" is exact in Id2 and partial nowhere earlier: the exact pass over Id2 wins.
    EXPECT_EQ(busca.ExecutaLookup("b-8"), 0);
    EXPECT_EQ(busca.RetornaCampo("cdMatriz").AsInteger(), 900003);
    EXPECT_TRUE(busca.GetQuery()->SQL().join(' ').contains("UPPER(Id2) = 'B-8'"));
}

TEST_F(TLookupTeste, VariasAbremAListaEEscolhemALinha) {
    escolha = 1;
    EXPECT_EQ(busca.ExecutaLookup("100"), 0);  // partial: 1001, 1002 and 2100
    EXPECT_EQ(listasAbertas, 1);
    EXPECT_EQ(candidatos, 3);
    // The offered rows are 1001, 1002 and 2100, so position 1 is the second of them.
    EXPECT_EQ(busca.text(), "1002");
    EXPECT_TRUE(busca.GetQuery()->SQL().join(' ').contains("UPPER(Id1) CONTAINING '100'"));
}

TEST_F(TLookupTeste, ListaCanceladaMantemOTextoSemMensagem) {
    escolha = -1;
    // The lookup receives its text as an argument, so the edit is filled separately; otherwise
    // there would be no typed text to keep.
    busca.setText("100");
    // Cancelling is not a failure: the result is 0, as after a choice, and not the -1 of a
    // silenced not-found.
    EXPECT_EQ(busca.ExecutaLookup("100"), 0);
    EXPECT_EQ(busca.text(), "100");
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(TLookupTeste, NenhumaMostraMensagemELimpa) {
    auto* rotulo = new TvdLabel("&Matriz", &janela);
    rotulo->vdGenero = geFeminino;
    // The label that has the edit as its focus control supplies the field name, without the
    // accelerator mark, and its gender picks "encontrada" for the message.
    rotulo->SetFocusControl(&busca);
    busca.setText("9999");
    try {
        busca.ExecutaLookup("9999");
        FAIL();
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), "Matriz \"9999\" não encontrada.");
    }
    // The edit is already empty when the exception arrives, and with no current row the field
    // reads as null instead of raising another error.
    EXPECT_TRUE(busca.text().isEmpty());
    EXPECT_TRUE(busca.RetornaCampo("cdMatriz").IsNull());
}

TEST_F(TLookupTeste, ApostrofoDigitadoNaoQuebraAConsulta) {
    EXPECT_EQ(busca.ExecutaLookup("o'brien"), 0);
    EXPECT_EQ(busca.RetornaCampo("cdMatriz").AsInteger(), 900004);
    try {
        // If the typed quote ended the SQL literal, the OR part would be true for all four sows.
        // The not-found error shows that the whole text was compared as one value.
        busca.ExecutaLookup("x' OR '1'='1");
        FAIL() << "nada deveria ser encontrado";
    } catch (const EvdErro& e) {
        EXPECT_TRUE(e.Mensagem().endsWith("\"x' OR '1'='1\" não encontrada.")) << e.Mensagem().toStdString();
    }
}

// With mostra set to false the lookup returns -1 instead of throwing, yet it still clears the
// edit.
TEST_F(TLookupTeste, TratamentoDoErroPodeCalarAMensagem) {
    busca.vdOnLookupError = [](QObject*, bool& mostra) { mostra = false; };
    busca.setText("nada");
    EXPECT_EQ(busca.ExecutaLookup("nada"), -1);
    EXPECT_TRUE(busca.text().isEmpty());
}

TEST_F(TLookupTeste, MesmoTextoNaoConsultaDeNovo) {
    int antes = 0;
    busca.vdBeforeLookup = [&](QObject*) { ++antes; };
    busca.ExecutaLookup("1001");
    busca.ExecutaLookup("1001");
    EXPECT_EQ(antes, 1);  // the unchanged text runs no second lookup
}

TEST_F(TLookupTeste, CampoNumericoComLetrasEhPulado) {
    // The number is now the sole search field, so "abc" leaves no field to search and the lookup
    // must end in the error, while "900001" is compared normally.
    busca.Config.vdSearchFields = QStringList{"cdMatriz"};
    EXPECT_THROW(busca.ExecutaLookup("abc"), EvdErro);
    EXPECT_EQ(busca.ExecutaLookup("900001"), 0);
    EXPECT_EQ(busca.RetornaCampo("Id1").AsString(), "1001");
}

TEST_F(TLookupTeste, F5AbreAListaDeTodas) {
    // The full list offers all four sows; position 2 is the third, 900003, and the edit shows its
    // Id1 because vdTextFields names that field.
    escolha = 2;
    busca.AbrePesquisa();
    EXPECT_EQ(candidatos, 4);
    EXPECT_EQ(busca.RetornaCampo("cdMatriz").AsInteger(), 900003);
    EXPECT_EQ(busca.text(), "2100");
}

TEST_F(TLookupTeste, PesquisaCodigo) {
    // The code is matched against the primary key although the search fields are Id1 and Id2. A
    // miss here shows a message and returns -1, where ExecutaLookup throws.
    EXPECT_EQ(busca.PesquisaCodigo("900001"), 0);
    EXPECT_EQ(busca.text(), "1001");
    EXPECT_EQ(busca.PesquisaCodigo("abc"), -1);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0], " \"abc\" não encontrada.");  // no linked label: feminine and a leading blank
    EXPECT_TRUE(busca.text().isEmpty());
}

TEST_F(TLookupTeste, FiltroNoSQLDado) {
    // The condition goes in ahead of ORDER BY, joined with AND when the statement already has a
    // WHERE and opening one when it has none.
    EXPECT_EQ(AdicionaFiltroSQL({"SELECT * FROM emrMatriz M", "WHERE M.cdEmpresa = 0", "ORDER BY M.Id1"}, "UPPER(Id1) = '1'"),
              (QStringList{"SELECT * FROM emrMatriz M", "WHERE M.cdEmpresa = 0", "AND UPPER(Id1) = '1'", "ORDER BY M.Id1"}));
    EXPECT_EQ(AdicionaFiltroSQL({"SELECT * FROM emrMatriz"}, "x = 1"), (QStringList{"SELECT * FROM emrMatriz", "WHERE x = 1"}));
    busca.Config.vdSQL = QStringList{"SELECT cdMatriz, Id1, Id2 FROM emrMatriz", "WHERE cdEmpresa = 0", "ORDER BY Id1"};
    EXPECT_EQ(busca.ExecutaLookup("B-7"), 0);
    EXPECT_EQ(busca.RetornaCampo("cdMatriz").AsInteger(), 900002);
}

TEST_F(TLookupTeste, BotaoCadastrarSoComAcesso) {
    busca.SetvdFormName(" fmrCadSalaIAE ");
    EXPECT_EQ(busca.vdFormName(), "fmrCadSalaIAE");
    EXPECT_FALSE(busca.GetBotaoCadastrar()->isHidden());
    // An ordinary user (the administrator is denied nothing) without the form's access.
    vdAplicacao.SetUsuario("5");
    vdAplicacao.SetSuperUsuario(false);
    vdAplicacao.SetCheckSeguranca(true);
    // Despite its name, the list holds what the user is refused: naming the form in it is expected
    // to hide the button.
    vdAplicacao.SetListaAutorizacaoUsuario({"fmrCadSalaIAE"});
    busca.SetvdFormName("fmrCadSalaIAE");
    // The answer is kept in a local so that the shared application settings go back before the
    // ASSERT, which leaves the test at once on failure.
    const bool escondido = busca.GetBotaoCadastrar()->isHidden();
    vdAplicacao.SetListaAutorizacaoUsuario({});
    vdAplicacao.SetCheckSeguranca(false);
    vdAplicacao.SetUsuario("0");
    ASSERT_TRUE(escondido);  // stop here rather than open the entry form modally
    EXPECT_THROW(busca.CadastraNovo(), EAbortSilencioso);
}

TEST_F(TLookupTeste, CadastroPeloBotaoEncontraASalaNova) {
    banco.Conexao().ExecutaComando("UPDATE emrEmpresa SET flLocalizacao = 'A', flSPS = 'C' WHERE cdEmpresa = 0");
    TvdSearch seSala(&janela);
    seSala.SetvdConnection(&banco.Conexao());
    seSala.Config.vdTableName = "emrSala";
    seSala.Config.vdPrimaryKeyName = "cdSala";
    seSala.Config.vdSearchFields = QStringList{"nmSala"};
    seSala.SetvdFormName("fmrCadSalaIAE");
    // The entry form that owns the lookup binds its handlers.
    TfmrCadSalaIAE dono;
    // dono lives on the stack, so Qt must not delete it when it closes.
    dono.setAttribute(Qt::WA_DeleteOnClose, false);
    dono.SetConexao(&banco.Conexao());
    seSala.EventosCadastro.vdOnAfterCreateForm = [&](QObject* s, QWidget* f) {
        dono.eventoOnAfterCreateForm(s, f);
        auto* sala = qobject_cast<TfmrCadSalaIAE*>(f);
        ASSERT_NE(sala, nullptr);
        EXPECT_TRUE(sala->AbertoPelaPesquisa);
        // The zero timer fires once the modal form runs its event loop, since CadastraNovo does
        // not return before the form closes. It then fills in the name, saves and closes with
        // result 2. Having sala as context drops the call if the form is already gone.
        QTimer::singleShot(0, sala, [sala] {
            sala->ednmSala->setText("SALA NOVA");
            sala->Confirma();
            sala->done(2);
        });
    };
    // Passes the closing result on to dono, whose handler takes part in bringing the new room back
    // into the lookup.
    seSala.EventosCadastro.vdOnAfterCloseForm = [&](QObject* s, QWidget* f, int r) { dono.eventoOnAfterCloseForm(s, f, r); };
    seSala.CadastraNovo();
    EXPECT_EQ(seSala.text(), "SALA NOVA");
    EXPECT_EQ(seSala.RetornaCampo("nmSala").AsString(), "SALA NOVA");
}

}  // namespace
