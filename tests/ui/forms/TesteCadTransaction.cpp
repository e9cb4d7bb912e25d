// The entry form that holds its transaction, on the farm database: commit and rollback paths.
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "ContextoCadastroTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/forms/TfvdFormConfirmarCancelarCadTransaction.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Returns the first column of the first row, read on the connection it is given. That choice
// matters: the form's connection also sees work not yet committed, another one doesn't.
qint64 conta(TvdConnection& c, const QString& sql) {
    TvdQuery q(&c);
    q.SQL() << sql;
    q.Open();
    return q.Fields(0).AsInteger();
}

// A breed entry form that writes its name into emrRaca inside the form's transaction.
class TfvdCadRacaTransacao : public TfvdFormConfirmarCancelarCadTransaction {
public:
    QString nome = QStringLiteral("RACA TRANSACAO");
    // Read at the end of GravaDados, so a test can switch the failure on and off between two
    // confirms of the same form.
    bool falhaDepoisDeGravar = false;
    void SetaInfoTabela() override {
        SetNomeTabela(QStringLiteral("emrRaca"));
        SetCampoChave(QStringLiteral("cdRaca"));
    }
    void GravaDados() override {
        TfvdFormConfirmarCancelarCadTransaction::GravaDados();
        TvdQuery q(Ciclo.Conexao());
        if (Operacao() == QLatin1Char('I'))
            vdCustomSQL.SQLInsert(q, QStringLiteral("emrRaca"),
                                  {{QStringLiteral("cdRaca"), Codigo()}, {QStringLiteral("nmRaca"), TextoSQL(nome)}});
        else
            vdCustomSQL.SQLUpdate(q, QStringLiteral("emrRaca"), {{QStringLiteral("nmRaca"), TextoSQL(nome)}},
                                  {{QStringLiteral("cdRaca"), Ciclo.ValorChaveAtual}});
        // Thrown after the row was written, so there is something for the rollback to take back.
        if (falhaDepoisDeGravar) throw EvdErro(QStringLiteral("falha provocada"));
    }
};

class TCadTransacaoTeste : public TContextoCadastroTeste {
protected:
    void SetUp() override {
        TContextoCadastroTeste::SetUp();
        // Any message is answered at once with 1, so no test stops at a dialog.
        DefineRespostaMensagens([](TvdMsgType, const QString&) { return 1; });
    }
    // The form receives operation, source query and connection before PreparaTela, since that call
    // already begins the transaction on the connection. WA_DeleteOnClose is off because the
    // unique_ptr owns the form.
    std::unique_ptr<TfvdCadRacaTransacao> Abre(QChar modo, TvdQuery* dados = nullptr) {
        auto f = std::make_unique<TfvdCadRacaTransacao>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->setObjectName(QStringLiteral("fvdCadRacaTransacao"));
        f->SetOperacao(modo);
        f->dsDadosCad = dados;
        f->SetConexao(&banco.Conexao());
        f->PreparaTela();
        return f;
    }
    // Rows another attachment sees: only committed work.
    qint64 racasVistasDeFora(const QString& nome) {
        // A new connection is opened for each count and dropped on return, so no earlier view of
        // the data is reused.
        auto outra = banco.NovaConexao(QStringLiteral("fora"));
        return conta(*outra, "SELECT COUNT(*) FROM emrRaca WHERE nmRaca = " + TextoSQL(nome));
    }
    // Reads on the form's connection, so log rows of a transaction still open are counted too.
    qint64 logs(const QString& op) {
        return conta(banco.Conexao(), "SELECT COUNT(*) FROM evdLog WHERE nmTabela = 'emrRaca' AND flOperacao = '" + op + "'");
    }
};

// Three transactions follow one another: one begun by PreparaTela, one after the first confirm and
// one after the second. The last has nothing to save and ends when the form closes.
TEST_F(TCadTransacaoTeste, PreparaAbreATransacaoECadaInclusaoConfirmaEAbreOutra) {
    auto f = Abre('I');
    EXPECT_TRUE(banco.Conexao().InTransaction());
    EXPECT_TRUE(f->Ciclo.TransacaoPropria());
    f->Confirma();
    EXPECT_EQ(racasVistasDeFora("RACA TRANSACAO"), 1);  // committed
    EXPECT_TRUE(banco.Conexao().InTransaction());       // the next record has its own
    EXPECT_TRUE(f->Ciclo.TransacaoPropria());
    const qint64 primeiro = f->Codigo().toLongLong();
    f->Confirma();
    EXPECT_EQ(f->Codigo().toLongLong(), primeiro + 1);
    EXPECT_EQ(f->QtdeInclusoes(), 2);
    EXPECT_EQ(racasVistasDeFora("RACA TRANSACAO"), 2);
    EXPECT_EQ(logs("I"), 2);
    f->close();
    EXPECT_FALSE(banco.Conexao().InTransaction());
}

// The sequence is one good save, one that fails after writing, and a retry of the same name. The
// failed one must not take the first with it, raise the insert count or leave the form without a
// transaction.
TEST_F(TCadTransacaoTeste, FalhaDesfazSoOQueFaltavaEAFormaSegueComTransacao) {
    auto f = Abre('I');
    f->Confirma();
    f->falhaDepoisDeGravar = true;
    f->nome = QStringLiteral("RACA FALHA");
    EXPECT_THROW(f->Confirma(), EvdErro);
    EXPECT_EQ(conta(banco.Conexao(), "SELECT COUNT(*) FROM emrRaca WHERE nmRaca = 'RACA FALHA'"), 0);
    EXPECT_EQ(racasVistasDeFora("RACA TRANSACAO"), 1);  // the earlier commit stays
    EXPECT_EQ(f->QtdeInclusoes(), 1);
    // A later Confirmar still writes inside a transaction of the form.
    EXPECT_TRUE(banco.Conexao().InTransaction());
    EXPECT_TRUE(f->Ciclo.TransacaoPropria());
    f->falhaDepoisDeGravar = false;
    f->Confirma();
    EXPECT_EQ(racasVistasDeFora("RACA FALHA"), 1);
    // Two entries, from the first save and the retry. The entry of the failed attempt went with
    // its rollback.
    EXPECT_EQ(logs("I"), 2);
}

TEST_F(TCadTransacaoTeste, FecharDesfazOQueNaoFoiConfirmado) {
    auto f = Abre('I');
    // Work done in the form's transaction without a Confirmar (a detail grid, say).
    banco.Conexao().ExecutaComando("INSERT INTO emrRaca (cdRaca, nmRaca) VALUES (990001, 'SEM CONFIRMAR')");
    f->btCancelar->click();
    EXPECT_FALSE(banco.Conexao().InTransaction());
    // Counted on the form's own connection, where even an uncommitted row would be seen, so 0
    // means it was really undone.
    EXPECT_EQ(conta(banco.Conexao(), "SELECT COUNT(*) FROM emrRaca WHERE cdRaca = 990001"), 0);
}

TEST_F(TCadTransacaoTeste, PrepararDeNovoRecomecaATransacao) {
    auto f = Abre('I');
    banco.Conexao().ExecutaComando("INSERT INTO emrRaca (cdRaca, nmRaca) VALUES (990002, 'PRIMEIRA PREPARACAO')");
    // Preparing a second time gives up the transaction in progress, together with row 990002, and
    // begins another.
    f->PreparaTela();
    EXPECT_TRUE(banco.Conexao().InTransaction());
    EXPECT_EQ(conta(banco.Conexao(), "SELECT COUNT(*) FROM emrRaca WHERE cdRaca = 990002"), 0);
    f->close();
}

// The log entry must hold the row as it was before the change, so it has to be read before the
// UPDATE runs. The field name is stored in capitals, followed by the old value.
TEST_F(TCadTransacaoTeste, AlteracaoRegistraNoLogORegistroAntesDaMudanca) {
    banco.Conexao().ExecutaComando("INSERT INTO emrRaca (cdRaca, nmRaca) VALUES (990003, 'NOME ANTIGO')");
    TvdQuery dados(&banco.Conexao());
    dados.SQL() << "SELECT * FROM emrRaca WHERE cdRaca = 990003";
    dados.Open();
    auto f = Abre('A', &dados);
    f->nome = QStringLiteral("NOME NOVO");
    f->Confirma();
    EXPECT_EQ(racasVistasDeFora("NOME NOVO"), 1);
    EXPECT_FALSE(banco.Conexao().InTransaction());  // the alteration closed the form
    TvdQuery q(&banco.Conexao());
    q.SQL() << "SELECT deInfo, ValorPK FROM evdLog WHERE nmTabela = 'emrRaca' AND flOperacao = 'A'";
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_TRUE(q.FieldByName("deInfo").AsString().contains("NMRACA:NOME ANTIGO;"));
    EXPECT_EQ(q.FieldByName("ValorPK").AsString(), "990003");
}

// The emrMatriz row refers to breed 990004, so the database itself refuses the delete. The failure
// must leave the breed in place and no 'E' entry in the log.
TEST_F(TCadTransacaoTeste, ExclusaoFalhaDesfazELogNaoFica) {
    banco.Conexao().ExecutaComando("INSERT INTO emrRaca (cdRaca, nmRaca) VALUES (990004, 'EM USO')");
    banco.Conexao().ExecutaComando("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, cdRaca, Id1) VALUES (900010, 0, 990004, 'T1')");
    TvdQuery dados(&banco.Conexao());
    dados.SQL() << "SELECT * FROM emrRaca WHERE cdRaca = 990004";
    dados.Open();
    auto f = Abre('E', &dados);
    EXPECT_THROW(f->Confirma(), EvdErro);  // the foreign key refuses the delete
    EXPECT_EQ(logs("E"), 0);
    EXPECT_EQ(conta(banco.Conexao(), "SELECT COUNT(*) FROM emrRaca WHERE cdRaca = 990004"), 1);
    EXPECT_TRUE(banco.Conexao().InTransaction());  // still held until the form closes
    f->close();
    EXPECT_FALSE(banco.Conexao().InTransaction());
}

TEST_F(TCadTransacaoTeste, TransacaoDoChamadorNaoEhEncerradaPelaForma) {
    // Begun before the form is prepared, so the form finds a transaction already open and doesn't
    // take ownership of it. The order matters: after PreparaTela the form would have begun its
    // own.
    banco.Conexao().BeginTrans();
    auto f = Abre('I');
    EXPECT_FALSE(f->Ciclo.TransacaoPropria());
    f->Confirma();
    EXPECT_TRUE(banco.Conexao().InTransaction());
    EXPECT_EQ(racasVistasDeFora("RACA TRANSACAO"), 0);  // nothing committed by the form
    f->close();
    EXPECT_TRUE(banco.Conexao().InTransaction());
    banco.Conexao().RollbackTrans();
    // The form's insert belonged to the caller's transaction, so the caller's rollback removes it
    // even though the confirm succeeded.
    EXPECT_EQ(conta(banco.Conexao(), "SELECT COUNT(*) FROM emrRaca WHERE nmRaca = 'RACA TRANSACAO'"), 0);
}

}  // namespace
