// The room registration form on the farm database, offscreen.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "registrations/TfmrCadSalaIAE.h"
#include "support/BancoFazenda.h"
#include "support/ValoresBanco.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdStaticText.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Exercises the room form from typed input to stored row: Abre prepares a form, the test fills it,
// Confirma saves, and SQL on the room and log tables shows what was kept. Refusals are judged from
// the messages caught by the handler and from the absence of rows, log entries and open
// transactions. Some tests replace the GravaDados step of the form's Ciclo to fail, or to let a
// second user in, in the middle of a save. The farm settings live in globals, so they are reloaded
// after a change to the farm's row and restored at the end.
class TCadSalaTeste : public ::testing::Test {
protected:
    void SetUp() override {
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        m_globais = ContextoGranja;
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        vdAplicacao.SetUsuario(QStringLiteral("0"));
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetADOConnection(&banco.Conexao());
        banco.Conexao().ExecutaComando(
            "INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flLocalizacao, flSPS, flReproducao, flMaternidade, "
            "flPreCreche, flCreche, flRecria, flTerminacao) VALUES (1, 'GRANJA SALAS', 'A', 'C', 'S', 'S', 'S', 'S', 'S', 'S')");
        // An empty argument skips the UPDATE and only loads the farm just inserted into the
        // globals.
        MudaGranja({});
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        // The connection belongs to banco, which is destroyed with the fixture after this method;
        // leaving the pointer in the global object would make it dangle.
        vdAplicacao.SetADOConnection(nullptr);
        ContextoGranja = m_globais;
    }
    // Changes the farm's row, then reloads the farm globals as the main window does.
    void MudaGranja(const QString& atribuicoes) {
        if (!atribuicoes.isEmpty())
            banco.Conexao().ExecutaComando("UPDATE emrEmpresa SET " + atribuicoes + " WHERE cdEmpresa = 1");
        DefineEmpresaGlobais(ContextoGranja, vdAplicacao.GetEmpresa());
        CarregaDadosGranja(banco.Conexao(), ContextoGranja, false);
    }
    // Unless a connection is given, the form uses the fixture's; a second one lets a test act as
    // another user. The form is not shown here, and PreparaTela comes last because it works from
    // the operation, record and connection set before it.
    std::unique_ptr<TfmrCadSalaIAE> Abre(QChar modo, TvdQuery* dados = nullptr, TvdConnection* c = nullptr) {
        auto f = std::make_unique<TfmrCadSalaIAE>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->SetOperacao(modo);
        f->dsDadosCad = dados;
        f->SetConexao(c ? c : &banco.Conexao());
        f->PreparaTela();
        return f;
    }
    // The caller's grid positioned on one room.
    std::unique_ptr<TvdQuery> Registro(qint64 cdSala) {
        // The form receives this query as a plain pointer, so the caller has to keep the returned
        // object alive for as long as the form is in use.
        auto q = std::make_unique<TvdQuery>(&banco.Conexao());
        q->SQL() << "SELECT * FROM emrSala WHERE cdSala = " + QString::number(cdSala);
        q->Open();
        return q;
    }
    // Creates a room through the form itself rather than by SQL, so it passes the same checks and
    // leaves the same log entry as a user's save. With baias at 0 the pens field is left
    // untouched. The returned code is the key of the new row.
    qint64 Insere(const QString& nome, int fase, int baias = 0) {
        auto f = Abre('I');
        f->ednmSala->setText(nome);
        f->MarcaFase(fase);
        if (baias > 0) f->moBaias->SetValor(baias);
        f->Confirma();
        return f->Codigo().toLongLong();
    }

    TAmbienteTeste ambiente;
    TBancoFazenda banco{ambiente};
    QStringList mensagens;
    TGlobaisGranja m_globais;
};

// Both rooms are saved from one open form, which checks that the cycle restarts after a save and
// that the codes, farm numbers and log entries follow on.
TEST_F(TCadSalaTeste, DuasInclusoesComCodigosConsecutivosEDoisLogs) {
    auto f = Abre('I');
    f->ednmSala->setText("  SALA 1 ");
    f->MarcaFase(FaseSala::Maternidade);
    f->moBaias->SetValor(12);
    f->Confirma();
    const qint64 primeiro = f->Codigo().toLongLong();
    EXPECT_TRUE(f->ednmSala->text().isEmpty());  // cleared for the next record
    f->ednmSala->setText("SALA 2");
    // No pens are entered for the second room. Its NULL in nuBaias therefore also shows that the
    // 12 typed for the first room did not carry over.
    f->MarcaFase(FaseSala::Creche);
    f->Confirma();
    EXPECT_EQ(f->Codigo().toLongLong(), primeiro + 1);
    EXPECT_EQ(f->QtdeInclusoes(), 2);
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM evdLog WHERE nmTabela = 'emrSala' AND flOperacao = 'I' "
                                     "AND nmForm = 'fmrCadSalaIAE'"), 2);
    TvdQuery q(&banco.Conexao());
    q.SQL() << "SELECT cdSala, nuSala, nmSala, cdFase, nuBaias, cdEmpresa FROM emrSala WHERE cdSala >= 0 ORDER BY cdSala";
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("nmSala").AsString(), "SALA 1");  // trimmed
    EXPECT_EQ(q.FieldByName("nuSala").AsInteger(), 1);         // first room of the farm
    EXPECT_EQ(q.FieldByName("cdFase").AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("nuBaias").AsInteger(), 12);
    q.Next();
    EXPECT_EQ(q.FieldByName("nuSala").AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("cdFase").AsInteger(), 4);
    EXPECT_TRUE(q.FieldByName("nuBaias").IsNull());  // a nursery room has no pens
}

TEST_F(TCadSalaTeste, BaiasZeradasGravamNulo) {
    // Insere does not touch the pens field when given 0, so this covers a maternity room saved
    // with the field as the form starts it. NULL is expected, not a stored zero.
    const qint64 cd = Insere("SALA ZERO", FaseSala::Maternidade, 0);
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM emrSala WHERE nuBaias IS NULL AND cdSala = " + QString::number(cd)), 1);
}

TEST_F(TCadSalaTeste, AlteraNomeFaseEBaias) {
    const qint64 cd = Insere("SALA A", FaseSala::Maternidade, 10);
    auto dados = Registro(cd);
    auto f = Abre('A', dados.get());
    // These checks come before any edit and prove that the form was filled from the record passed
    // in; SalaLivre is true because nothing refers to the room.
    EXPECT_EQ(f->ednmSala->text(), "SALA A");
    EXPECT_EQ(f->FaseMarcada(), FaseSala::Maternidade);
    EXPECT_EQ(f->moBaias->GetValorInteiro(), 10);
    EXPECT_TRUE(f->SalaLivre);
    f->ednmSala->setText("SALA B");
    f->MarcaFase(FaseSala::Reproducao);
    f->moBaias->SetValor(20);
    f->Confirma();
    TvdQuery q(&banco.Conexao());
    q.SQL() << "SELECT nmSala, cdFase, nuBaias FROM emrSala WHERE cdSala = " + QString::number(cd);
    q.Open();
    EXPECT_EQ(q.FieldByName("nmSala").AsString(), "SALA B");
    EXPECT_EQ(q.FieldByName("cdFase").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("nuBaias").AsInteger(), 20);
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM evdLog WHERE nmTabela = 'emrSala' AND flOperacao = 'A' AND ValorPK = '" +
                                         QString::number(cd) + "'"), 1);
}

TEST_F(TCadSalaTeste, SalaEmUsoTravaAFaseERecusaAExclusao) {
    const qint64 cd = Insere("SALA PARTO", FaseSala::Maternidade);
    // A farrowing row pointing at the room is what puts it in use.
    banco.Conexao().ExecutaComando("INSERT INTO emrParto (cdParto, cdSala) VALUES (900001, " + QString::number(cd) + ")");

    auto dados = Registro(cd);
    {
        auto f = Abre('A', dados.get());
        EXPECT_FALSE(f->SalaLivre);
        // The click itself triggers the refusal: a message appears and the mark goes back to
        // maternity before anything is saved.
        f->ckCreche->click();  // the user tries another phase
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens[0], "Não é possível alterar a fase cadastrada, pois a sala esta em uso.");
        EXPECT_EQ(f->FaseMarcada(), FaseSala::Maternidade);
        f->ednmSala->setText("SALA PARTO 2");
        // Only the phase is locked. The new name can still be confirmed, and cdFase remains 2.
        f->Confirma();
        EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT cdFase FROM emrSala WHERE cdSala = " + QString::number(cd)), 2);
    }
    mensagens.clear();
    // Assigning a new query destroys the old one. That is possible here because the form holding a
    // pointer to it went away with the inner block.
    dados = Registro(cd);
    auto f = Abre('E', dados.get());
    EXPECT_FALSE(f->ednmSala->isEnabled());
    // A try block is used instead of EXPECT_THROW because the text of the error, which names the
    // referring table, is checked as well.
    try {
        f->Confirma();
        FAIL() << "a exclusão de uma sala em uso deveria ser recusada";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Item não pode ser excluído. \rEstá vinculado a tabela de Parto"));
    }
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM emrSala WHERE cdSala = " + QString::number(cd)), 1);
    // No deletion entry may remain for a room that was not deleted, and the connection must not be
    // left inside a transaction.
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM evdLog WHERE flOperacao = 'E'"), 0);
    EXPECT_FALSE(banco.Conexao().InTransaction());
}

TEST_F(TCadSalaTeste, ExcluiSalaLivre) {
    const qint64 cd = Insere("SALA LIVRE", FaseSala::Creche);
    auto dados = Registro(cd);
    auto f = Abre('E', dados.get());
    f->Confirma();
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM emrSala WHERE cdSala = " + QString::number(cd)), 0);
    // The log entry keeps the deleted row's values as text, with the field name in capitals, so
    // the room's name can still be found after the row is gone.
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM evdLog WHERE flOperacao = 'E' AND deInfo LIKE '%NMSALA:SALA LIVRE;%'"), 1);
}

TEST_F(TCadSalaTeste, NomeRepetidoSoNaMesmaFase) {
    // The apostrophe is deliberate: the name has to survive both the repeat check and the insert,
    // where a raw quote would end the SQL text early.
    Insere("GALPAO D'AGUA", FaseSala::Creche);
    auto f = Abre('I');
    f->ednmSala->setText("GALPAO D'AGUA");
    f->MarcaFase(FaseSala::Creche);
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0], "Localização já cadastrada.");
    EXPECT_EQ(f->ednmSala->text(), "GALPAO D'AGUA");  // the form keeps the values
    // Only the phase changes between the refused and the accepted save, so the same name is
    // allowed once per phase. The count of 2 is one nursery room and one finishing room.
    f->MarcaFase(FaseSala::Terminacao);
    EXPECT_NO_THROW(f->Confirma());
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM emrSala WHERE nmSala = 'GALPAO D''AGUA'"), 2);
}

TEST_F(TCadSalaTeste, AlteracaoMantendoOProprioNomeNaoEhDuplicada) {
    // Saving without a change finds a room with this name and phase, namely the room itself; the
    // repeat check has to leave out the record being altered.
    const qint64 cd = Insere("SALA X", FaseSala::Recria);
    auto dados = Registro(cd);
    auto f = Abre('A', dados.get());
    EXPECT_NO_THROW(f->Confirma());
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(TCadSalaTeste, FalhaDentroDaGravacaoNaoDeixaLinha) {
    auto f = Abre('I');
    f->ednmSala->setText("SALA FALHA");
    f->MarcaFase(FaseSala::Maternidade);
    // The room row is written, then the change log fails: the whole save must go.
    f->Ciclo.GravaDados = [&] {
        // The real step runs first, so the room is already written inside the transaction when the
        // exception comes. The zero counts below can then only result from a rollback.
        f->GravaDados();
        throw EvdErroBanco(QStringLiteral("falha provocada depois da primeira gravação"));
    };
    EXPECT_THROW(f->Confirma(), EvdErroBanco);
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM emrSala WHERE nmSala = 'SALA FALHA'"), 0);
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM evdLog WHERE nmTabela = 'emrSala'"), 0);
    EXPECT_FALSE(banco.Conexao().InTransaction());
    EXPECT_EQ(f->ednmSala->text(), "SALA FALHA");
    EXPECT_FALSE(f->Ocupado());  // a later Confirmar still works
}

TEST_F(TCadSalaTeste, NomeQueOBancoNaoGuardaEhRecusadoAntesDeGravar) {
    // Each case pairs a name with the one character the message must quote. The pig takes two
    // UTF-16 units in a QString, so both must be reported together, and in the third name the wide
    // apostrophe is blamed, not the accented letter.
    struct { const char* nome; const char* caractere; } casos[] = {{"Sala 水", "水"}, {"Sala 🐷", "🐷"}, {"D＇Água", "＇"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Messages add up across the loop, and each case expects exactly one.
        mensagens.clear();
        auto f = Abre('I');
        f->ednmSala->setText(QString::fromUtf8(c.nome));
        f->MarcaFase(FaseSala::Maternidade);
        EXPECT_THROW(f->Confirma(), EAbortSilencioso);
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens[0], QString("O campo \"Nome\" contém o caractere \"%1\", que o banco de dados não aceita. "
                                        "Troque-o e grave novamente.").arg(QString::fromUtf8(c.caractere)));
        EXPECT_EQ(f->ednmSala->text(), QString::fromUtf8(c.nome)) << "o formulário guarda o que foi digitado";
        EXPECT_FALSE(f->Ocupado());
    }
    // Checked before a valid room is inserted further down, since that one would add both a row
    // and a log entry.
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM emrSala WHERE cdSala >= 0"), 0);
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM evdLog WHERE nmTabela = 'emrSala'"), 0);
    EXPECT_FALSE(banco.Conexao().InTransaction());
    // An alteration is refused the same way and the room keeps its name.
    const qint64 cd = Insere("SALA BOA", FaseSala::Creche);
    auto dados = Registro(cd);
    auto f = Abre('A', dados.get());
    f->ednmSala->setText("SALA 水");
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(ValorTexto(banco.Conexao(), "SELECT nmSala FROM emrSala WHERE cdSala = " + QString::number(cd)), "SALA BOA");
}

TEST_F(TCadSalaTeste, DuasConexoesAoMesmoTempoRecebemCodigosDiferentes) {
    // Declared before f2, so the second connection is destroyed after the form that uses it.
    auto outra = banco.NovaConexao(QStringLiteral("segundo_usuario"));
    auto f1 = Abre('I');
    auto f2 = Abre('I', nullptr, outra.get());
    f1->ednmSala->setText("SALA USUARIO 1");
    f2->ednmSala->setText("SALA USUARIO 2");
    // The second user saves while the first one's transaction is still open.
    f1->Ciclo.GravaDados = [&] {
        // The first room is written but not yet committed when the second user saves. Both saves
        // run in one thread, so the overlap happens the same way on every run. A code worked out
        // from the highest visible one would come out equal for both, since neither connection
        // sees the other's uncommitted row.
        f1->GravaDados();
        EXPECT_TRUE(banco.Conexao().InTransaction());
        f2->Confirma();
    };
    f1->Confirma();
    EXPECT_FALSE(f1->Codigo().isEmpty());
    EXPECT_FALSE(f2->Codigo().isEmpty());
    EXPECT_NE(f1->Codigo(), f2->Codigo());
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(DISTINCT cdSala) FROM emrSala WHERE nmSala LIKE 'SALA USUARIO%'"), 2);
}

TEST_F(TCadSalaTeste, FaseInicialPeloSistemaDeProducao) {
    MudaGranja("flSPS = 'T'");
    auto f = Abre('I');
    EXPECT_EQ(f->FaseMarcada(), FaseSala::Terminacao);
    // isHidden tells whether the control itself was hidden. isVisible would be false for any
    // control here, because the form is never shown.
    EXPECT_TRUE(f->moBaias->isHidden());
    f->ckMaternidade->click();
    EXPECT_FALSE(f->moBaias->isHidden());  // maternity rooms have pens again
}

TEST_F(TCadSalaTeste, GranjaSemLocalizacaoMostraSoONome) {
    MudaGranja("flLocalizacao = 'N'");
    auto f = std::make_unique<TfmrCadSalaIAE>();
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    // The form is built by hand instead of through Abre because the full width has to be read
    // before PreparaTela narrows it.
    const int larguraCheia = f->width();
    f->SetOperacao('I');
    f->SetConexao(&banco.Conexao());
    f->PreparaTela();
    EXPECT_TRUE(f->gbFases->isHidden());
    EXPECT_TRUE(f->moBaias->isHidden());
    EXPECT_LT(f->width(), larguraCheia);
    // With the phase box hidden the user cannot choose, so the form marks maternity on its own and
    // a room can still be saved with a phase.
    EXPECT_EQ(f->FaseMarcada(), FaseSala::Maternidade);
    EXPECT_FALSE(f->gridDados->Columns()[2].Visible);
    EXPECT_FALSE(f->gridDados->Columns()[3].Visible);
}

TEST_F(TCadSalaTeste, FotoDoFormularioComAGrade) {
    // The reproduction room is inserted third but expected in the first grid row, so the test also
    // shows that the grid does not follow the order of insertion.
    Insere("MATERNIDADE 1", FaseSala::Maternidade, 24);
    Insere("MATERNIDADE 2", FaseSala::Maternidade, 24);
    Insere("GESTACAO", FaseSala::Reproducao, 180);
    Insere("CRECHE NORTE", FaseSala::Creche);
    Insere("TERMINACAO SUL", FaseSala::Terminacao);
    auto f = Abre('I');
    f->show();
    // Gives the event loop time to process the show and paint events before the grid is checked
    // and the picture taken.
    QTest::qWait(50);
    ASSERT_TRUE(f->DadosVisiveis());
    EXPECT_EQ(f->qyDados.RecordCount(), 5);
    EXPECT_EQ(f->gridDados->TextoCelula(0, f->qyDados.IndiceCampo("Fase")), "GESTACAO");
    const QImage foto = f->grab().toImage();
    EXPECT_FALSE(foto.isNull());
    // MIREL_SHOTS keeps the picture for a look by eye.
    const QString pasta = qEnvironmentVariable("MIREL_SHOTS");
    // When the variable is unset the path is empty and no file is written. mkpath creates missing
    // folders and also succeeds if the folder already exists.
    if (!pasta.isEmpty() && QDir().mkpath(pasta)) foto.save(pasta + QStringLiteral("/fmrCadSalaIAE.png"));
    f->close();
}

}  // namespace
