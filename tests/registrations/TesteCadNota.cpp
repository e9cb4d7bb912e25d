// The note form offscreen on the farm database, the instalment plan answered by a double:
// discount and interest arithmetic and its refusals, the value handed to the financial engine,
// duplicates per farm, future dates, exclusion guards and questions, the entity copied to the
// note's records, the branch of the "Pollenta" integrator, and the payment choice kept.
#include <QLabel>

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "data/herd/Financeiro.h"
#include "registrations/TfmrCadNotaIAE.h"
#include "support/ValoresBanco.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/ContextoCadastroTeste.h"

#include <QApplication>
#include <QLabel>
#include <memory>

namespace {

// Fills and confirms the note form and checks what reaches the database and the instalment plan.
// The tests go through abre and preenche, or inclui when the form itself is of no interest, and
// registro opens the row to alter or exclude. Two doubles installed in SetUp stand between the
// form and a person: one answers messages and counts the confirmations among them, the other
// accepts the instalment plan and keeps the total it was given. Both write to the fixture, so
// TearDown must detach the plan's double before the fixture goes away.
class CadNota : public TContextoCadastroTeste {
protected:
    void SetUp() override {
        TContextoCadastroTeste::SetUp();
        // Taken after the base SetUp and given back before the base TearDown, so the base class
        // finds the context as it left it.
        globais = ContextoGranja;
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        executa(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (1, 'GRANJA 1')"));
        executa(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (2, 'GRANJA 2')"));
        // The two entities have documents of different lengths, 14 digits here and 11 in the next,
        // which the branch test depends on.
        executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, CgcCpf, flSituacao) "
                               "VALUES (701, 'FRIGORÍFICO SUL', '12.345.678/0012-34', 'A')"));
        executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, CgcCpf, flSituacao) "
                               "VALUES (702, 'JOSÉ DA SILVA', '123.456.789-01', 'A')"));
        // All texts are stored, but just the confirmations add to perguntas, so a test can tell a
        // question from a notice. The answer 6 lets the confirmed exclusion go ahead.
        DefineRespostaMensagens([this](TvdMsgType tipo, const QString& t) {
            mensagens << t;
            if (tipo == TvdMsgType::vdmtConfirm) ++perguntas;
            return 6;
        });
        // Takes the place of the plan's dialog: keeps the total with its sign and reports the plan
        // as accepted.
        DefineDialogoParcelas([this](TvdConnection&, const TPresetsParcelas& p) {
            valoresPlano << p.valorTotal;
            return true;
        });
    }
    void TearDown() override {
        DefineDialogoParcelas(nullptr);
        ContextoGranja = globais;
        TContextoCadastroTeste::TearDown();
    }
    void executa(const QString& sql) { banco.Conexao().ExecutaComando(sql); }
    // The kind of note is set first, and all settings come before PreparaTela. The query is
    // borrowed and must outlive the form.
    std::unique_ptr<TfmrCadNotaIAE> abre(QChar modo, const QString& tipo = QStringLiteral("S"), TvdQuery* dados = nullptr) {
        auto f = std::make_unique<TfmrCadNotaIAE>();
        // The unique_ptr frees the form, so close() must not.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->SetTipoNota(tipo);
        f->SetOperacao(modo);
        f->dsDadosCad = dados;
        f->SetConexao(&banco.Conexao());
        f->PreparaTela();
        f->show();
        QApplication::processEvents();
        return f;
    }
    std::unique_ptr<TvdQuery> registro(const QString& cd) {
        auto q = std::make_unique<TvdQuery>(&banco.Conexao());
        q->SQL() << QStringLiteral("SELECT * FROM evdNota WHERE cdNota = ") + cd;
        q->Open();
        return q;
    }
    // Fills a note: number, date, entity (empty: none), total, payment radio.
    void preenche(TfmrCadNotaIAE& f, const QString& numero, double total, const QString& entidade = QStringLiteral("701"),
                  TvdRadioButton* pagamento = nullptr) {
        f.edNota->setText(numero);
        // A fixed past date, so the refusal of future dates does not interfere with the other
        // tests.
        f.daNota->SetData(QDate(2024, 5, 10));
        // PesquisaCodigo looks the entity up by its code, as if it had been typed in the search.
        if (!entidade.isEmpty()) f.seEntidade->PesquisaCodigo(entidade);
        f.moValor->SetValor(total);
        (pagamento ? pagamento : f.rbAVista)->setChecked(true);
    }
    // Includes a cash note and returns its code, read before the form is destroyed. A refusal
    // leaves by exception.
    QString inclui(const QString& numero, double total, const QString& entidade = QStringLiteral("701"),
                   const QString& tipo = QStringLiteral("S")) {
        auto f = abre(QLatin1Char('I'), tipo);
        preenche(*f, numero, total, entidade);
        f->Confirma();
        return f->Codigo();
    }
    QString valor(const QString& sql) { return ValorTexto(banco.Conexao(), sql); }

    TGlobaisGranja globais;
    QStringList mensagens;
    int perguntas = 0;
    QList<double> valoresPlano;
};

// With a total of 1000 and 10 percent, the discount is 100 and the final value 900.
TEST_F(CadNota, CompraComDescontoDeDezPorCento) {
    auto f = abre(QLatin1Char('I'));
    preenche(*f, QStringLiteral("1001"), 1000, QStringLiteral("701"), f->rbAPrazo);
    // Clicked rather than just checked, so that the form's reaction to the click runs as well.
    f->rbDesconto->click();
    f->peDesconto->SetValor(10);
    // Called directly in place of leaving the field. The argument tells which field was edited,
    // and the other one is computed from it.
    f->moDescontoExit(f->peDesconto);
    EXPECT_EQ(f->moDesconto->GetValor(), 100);
    EXPECT_EQ(f->moValorFinal->GetValor(), 900);
    f->Confirma();
    const QString cd = f->Codigo();
    // The casts drop the decimals, so the joined text does not depend on how the database writes
    // them.
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(vlTotalNota AS INTEGER) || '|' || CAST(vlTotalAtual AS INTEGER) || '|' || flTipoNota || '|' || flTipoPagamento || '|' || "
                                   "cdEmpresa FROM evdNota WHERE cdNota = ") + cd),
              QStringLiteral("1000|900|S|P|1"));
    // The plan receives the value after the discount, negative because a purchase takes money out;
    // the sale in the next test hands over a positive value.
    EXPECT_EQ(valoresPlano, QList<double>{-900});
    EXPECT_TRUE(f->ResultadoFinanceiro());
}

TEST_F(CadNota, VendaSemAjusteEntregaOTotal) {
    auto f = abre(QLatin1Char('I'), QStringLiteral("E"));
    preenche(*f, QStringLiteral("2001"), 350, QStringLiteral("702"), f->rbAPrazo);
    f->Confirma();
    // Without discount or interest the adjusted total is stored as 0, so the plan has to be given
    // the plain total of 350.
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(vlTotalAtual AS INTEGER) FROM evdNota WHERE cdNota = ") + f->Codigo()), QStringLiteral("0"));
    EXPECT_EQ(valoresPlano, QList<double>{350});
}

// Starts from a total of 200. A discount of 50 gives 25 percent and a final value of 150; then 10
// percent gives a discount of 20.
TEST_F(CadNota, DescontoEJurosCalculados) {
    auto f = abre(QLatin1Char('I'));
    f->moValor->SetValor(200);
    f->rbDesconto->click();
    f->moDesconto->SetValor(50);
    f->moDescontoExit(f->moDesconto);
    // The percentage is shown with five decimals and a decimal comma, the money fields with two.
    EXPECT_EQ(f->peDesconto->text(), QStringLiteral("25,00000"));
    EXPECT_EQ(f->moValorFinal->GetValor(), 150);
    f->peDesconto->SetValor(10);
    f->moDescontoExit(f->peDesconto);
    EXPECT_EQ(f->moDesconto->text(), QStringLiteral("20,00"));
    f->moDesconto->SetValor(50);
    // Switching to interest recalculates from the amount, not from the percentage: 50 on 200 makes
    // 250, and the percentage goes from 10 to 25 without the field being left.
    f->rbJuro->click();
    EXPECT_EQ(f->moValorFinal->text(), QStringLiteral("250,00"));
    EXPECT_EQ(f->peDesconto->GetValor(), 25);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(' ').toStdString();
}

TEST_F(CadNota, DescontoIgualOuAcimaDoTotalEhRecusado) {
    // The first value is the limit itself: a discount equal to the total is refused like a larger
    // one.
    for (double desconto : {200.0, 250.0}) {
        SCOPED_TRACE(desconto);
        mensagens.clear();
        auto f = abre(QLatin1Char('I'));
        f->moValor->SetValor(200);
        f->rbDesconto->click();
        f->moDesconto->SetValor(desconto);
        f->moDescontoExit(f->moDesconto);
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("O valor de desconto tem que ser menor que o valor da nota")});
        // The refused amount is not kept, and the percentage goes back to zero with it.
        EXPECT_EQ(f->moDesconto->GetValor(), 0);
        EXPECT_EQ(f->peDesconto->GetValor(), 0);
    }
}

TEST_F(CadNota, MesmaNotaNaMesmaGranjaRecusadaEmOutraAceita) {
    ASSERT_FALSE(inclui(QStringLiteral("3001"), 500).isEmpty());
    EXPECT_THROW(inclui(QStringLiteral("3001"), 500), EAbortSilencioso);
    // The whole list is compared, so this also shows that the first insertion gave no message.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Essa nota fiscal já foi cadastrada anteriormente.")});
    // Another kind or entity is another note.
    EXPECT_FALSE(inclui(QStringLiteral("3001"), 500, QStringLiteral("701"), QStringLiteral("E")).isEmpty());
    // The same number, kind and entity are accepted once the application's farm is another.
    vdAplicacao.SetEmpresa(QStringLiteral("2"));
    EXPECT_FALSE(inclui(QStringLiteral("3001"), 500).isEmpty());
    // Kind S and kind E on farm 1, and kind S on farm 2; the refused repeat left no row.
    EXPECT_EQ(ValorInteiro(banco.Conexao(), QStringLiteral("SELECT COUNT(*) FROM evdNota WHERE nuNota = '3001'")), 3);
}

TEST_F(CadNota, DataFuturaRecusada) {
    auto f = abre(QLatin1Char('I'));
    preenche(*f, QStringLiteral("4001"), 100);
    // Replaces the date preenche set, which would be accepted.
    f->daNota->SetData(QDate::currentDate().addDays(3));
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    // Only the beginning is compared, as what follows the parenthesis is left open by the check.
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("A data da operação não pode ser maior do que a data atual ("))) << mensagens[0].toStdString();
    EXPECT_EQ(ValorInteiro(banco.Conexao(), QStringLiteral("SELECT COUNT(*) FROM evdNota WHERE nuNota = '4001'")), 0);
}

TEST_F(CadNota, ExclusaoGuardadaEPerguntada) {
    // A note with account lines: refused before any question.
    const QString comItens = inclui(QStringLiteral("5001"), 100);
    // One account line is enough to hold the note.
    executa(QStringLiteral("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota) VALUES (1, 1, ") + comItens +
            QStringLiteral(", 14, 100)"));
    {
        auto dados = registro(comItens);
        auto f = abre(QLatin1Char('E'), {}, dados.get());
        try {
            f->Confirma();
            ADD_FAILURE() << "excluded a note with account lines";
        } catch (const EvdErro& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Item não pode ser excluído. \rEstá vinculado a tabela de Itens da Nota"));
        }
        // The guard comes before the question, so nobody is asked about a deletion that cannot
        // happen.
        EXPECT_EQ(perguntas, 0);
    }
    // A cash note: asked, then deleted with its entry.
    const QString aVista = inclui(QStringLiteral("5002"), 100);
    // Without an entry to start with, the count of zero after the deletion would prove nothing.
    ASSERT_EQ(ValorInteiro(banco.Conexao(), QStringLiteral("SELECT COUNT(*) FROM evdMovFinanceira WHERE cdNota = ") + aVista), 1);
    {
        auto dados = registro(aVista);
        auto f = abre(QLatin1Char('E'), {}, dados.get());
        f->Confirma();
        // The counter still stood at zero after the refused exclusion, so this is the cash note's
        // single question.
        EXPECT_EQ(perguntas, 1);
    }
    EXPECT_EQ(ValorInteiro(banco.Conexao(), QStringLiteral("SELECT COUNT(*) FROM evdNota WHERE cdNota = ") + aVista), 0);
    EXPECT_EQ(ValorInteiro(banco.Conexao(), QStringLiteral("SELECT COUNT(*) FROM evdMovFinanceira WHERE cdNota = ") + aVista), 0);
    // A pending note: no question, and a leftover entry goes too.
    perguntas = 0;
    auto f = abre(QLatin1Char('I'));
    // A note left pending is the case in which the exclusion goes ahead without asking.
    preenche(*f, QStringLiteral("5003"), 80, QStringLiteral("701"), f->rbDeixarPendencia);
    f->Confirma();
    const QString pendente = f->Codigo();
    // Inserted by hand so that there is an entry to clean up although the note is pending.
    executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, cdNota) VALUES (-9, 1, ") + pendente + QStringLiteral(")"));
    auto dados = registro(pendente);
    auto e = abre(QLatin1Char('E'), {}, dados.get());
    e->Confirma();
    EXPECT_EQ(perguntas, 0);
    EXPECT_EQ(ValorInteiro(banco.Conexao(), QStringLiteral("SELECT COUNT(*) FROM evdMovFinanceira WHERE cdNota = ") + pendente), 0);
}

TEST_F(CadNota, EntidadeTrocadaChegaAosMovimentosDaNota) {
    // The two movements below have the same entity and date, but only 9901 carries the note's
    // code.
    const QString cd = inclui(QStringLiteral("6001"), 900);
    executa(QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, dtMovimentacao, flTipo, qtAnimais, cdEntidade, cdNota) "
                           "VALUES (9901, 1, '2024-05-10', 'C', 20, 701, ") + cd + QStringLiteral(")"));
    executa(QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, dtMovimentacao, flTipo, qtAnimais, cdEntidade) "
                           "VALUES (9902, 1, '2024-05-10', 'C', 5, 701)"));
    auto dados = registro(cd);
    auto f = abre(QLatin1Char('A'), {}, dados.get());
    f->seEntidade->PesquisaCodigo(QStringLiteral("702"));
    f->Confirma();
    EXPECT_EQ(valor(QStringLiteral("SELECT cdEntidade FROM emrMovAnimais WHERE cdMovAnimais = 9901")), QStringLiteral("702"));
    // The change follows the note's code and not the old entity, so a movement outside the note
    // keeps 701.
    EXPECT_EQ(valor(QStringLiteral("SELECT cdEntidade FROM emrMovAnimais WHERE cdMovAnimais = 9902")), QStringLiteral("701"));
    EXPECT_EQ(valor(QStringLiteral("SELECT cdEntidade FROM evdNota WHERE cdNota = ") + cd), QStringLiteral("702"));
}

TEST_F(CadNota, FilialDaIntegradoraPollenta) {
    struct Caso {
        const char* documento;
        const char* filial;
    };
    // The result is ready to go into an SQL command, quotes included. In the 14-digit document the
    // four digits after the slash are 0012, of which the last three give '012'. The 11-digit one
    // has no branch and gives '000'. A document without digits, empty or just punctuation, gives
    // NULL.
    const Caso casos[] = {{"12.345.678/0012-34", "'012'"}, {"123.456.789-01", "'000'"}, {"", "NULL"}, {" ./- ", "NULL"}};
    for (const Caso& c : casos) EXPECT_EQ(FilialNota(QString::fromUtf8(c.documento)), QString::fromLatin1(c.filial)) << c.documento;

    // Emptied first, so the row inserted next is the only integrator configuration.
    executa(QStringLiteral("DELETE FROM emrConfigIntegradora"));
    executa(QStringLiteral("INSERT INTO emrConfigIntegradora (nmIntegradora) VALUES ('Pollenta')"));
    auto f = abre(QLatin1Char('I'));
    // The series field is visible for this integrator.
    EXPECT_FALSE(f->edSerie->isHidden());
    preenche(*f, QStringLiteral("7001"), 100);
    f->edSerie->setText(QStringLiteral("1"));
    f->Confirma();
    // The column holds the bare 012; the quotes FilialNota returns belong to the SQL command.
    EXPECT_EQ(valor(QStringLiteral("SELECT serie || '|' || filial FROM evdNota WHERE cdNota = ") + f->Codigo()), QStringLiteral("1|012"));
    // The same form takes a second note after the first is confirmed, now for the entity with the
    // 11-digit document.
    preenche(*f, QStringLiteral("7002"), 100, QStringLiteral("702"));
    f->Confirma();
    EXPECT_EQ(valor(QStringLiteral("SELECT filial FROM evdNota WHERE cdNota = ") + f->Codigo()), QStringLiteral("000"));
    if (qEnvironmentVariableIsSet("MIREL_CAPTURA")) f->grab().save(QStringLiteral("/tmp/i32/nota.png"));
}

TEST_F(CadNota, FormaDePagamentoGuardadaESemFinanceiro) {
    {
        auto f = abre(QLatin1Char('I'));
        f->rbDeixarPendencia->setChecked(true);
        // Closed without confirming: the payment choice is kept even when no note was saved.
        f->close();
    }
    EXPECT_EQ(LeIniSistema(QStringLiteral("Nota"), QStringLiteral("FormaPagamento")), QStringLiteral("X"));
    {
        // A new form object, so the checked option can only come from the saved setting.
        auto f = abre(QLatin1Char('I'));
        EXPECT_TRUE(f->rbDeixarPendencia->isChecked());
    }
    // A user who may not alter the finance screen leaves the note pending, without money.
    executa(QStringLiteral("INSERT INTO emrControleTelasIntegradora (nmTela, flPermiteInclusaoSuper, flPermiteAlteracaoSuper, "
                           "flPermiteInclusaoUsuario, flPermiteAlteracaoUsuario) VALUES ('fmrFinanceiro', 'S', 'N', 'S', 'N')"));
    // Opened after the permission row is in place. Alteration is N for both kinds of user, so the
    // result does not depend on who is logged in, and inclusion being S does not bring the payment
    // part back.
    auto f = abre(QLatin1Char('I'));
    EXPECT_TRUE(f->gbPagamento->isHidden());
    EXPECT_TRUE(f->moValor->isHidden());
    EXPECT_TRUE(f->rbDeixarPendencia->isChecked());
    // The form also shrinks to a fixed height, leaving no gap where the payment group and the
    // value were.
    EXPECT_EQ(f->height(), 200);
}

}  // namespace
