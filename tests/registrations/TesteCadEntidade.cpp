// The entity form offscreen on the farm database: the name unique whatever blanks surround it,
// the trimmed texts and a missing municipality, the person kind, the observation kept when
// none is typed, and an entity in use deactivated instead of excluded.
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "registrations/TfmrCadEntidadeIAE.h"
#include "support/ValoresBanco.h"
#include "ui/controls/TPageControl.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMemo.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/ContextoCadastroTeste.h"

#include <QApplication>
#include <memory>

namespace {

// Runs the entity form offscreen against the test database and checks what it stores by reading
// single expressions back with SQL. The cases insert through inclui(), fetch the row with
// registro() and hand it to a second form opened to alter or exclude. Messages are captured in a
// list, so a refusal is checked by its text as well as by the exception. The query handed to a
// form must outlive that form's use of it.
class CadEntidade : public TContextoCadastroTeste {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the message handler is installed after it, so this
        // one is in force while the case runs.
        TContextoCadastroTeste::SetUp();
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 6;
        });
    }
    // The record and the connection are given before PreparaTela, which prepares the screen for
    // the mode. Delete-on-close is turned off because the unique_ptr already owns the form.
    std::unique_ptr<TfmrCadEntidadeIAE> abre(QChar modo, TvdQuery* dados = nullptr) {
        auto f = std::make_unique<TfmrCadEntidadeIAE>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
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
        q->SQL() << QStringLiteral("SELECT * FROM evdEntidade WHERE cdEntidade = ") + cd;
        q->Open();
        return q;
    }
    // The district is typed with blanks around it on purpose, so every entity made here can show
    // that texts are trimmed. The person kind is set explicitly for both values, so no case leans
    // on the form's default. If Confirma refuses, the exception leaves this helper before a code
    // is read.
    QString inclui(const QString& nome, bool juridica = false, const QString& obs = {}) {
        auto f = abre(QLatin1Char('I'));
        f->ebNome->setText(nome);
        f->ebBairro->setText(QStringLiteral("  CENTRO "));
        (juridica ? f->rbJuridica : f->rbFisica)->setChecked(true);
        // The memo is left untouched when no observation is given, so the form's own starting
        // state is what gets saved.
        if (!obs.isEmpty()) f->Memo1->setPlainText(obs);
        f->Confirma();
        return f->Codigo();
    }
    // expressao goes straight into the SELECT, so several columns can be joined and compared at
    // once. In SQL a NULL operand makes the whole || result NULL, which is why the cases wrap
    // possibly missing columns in IIF.
    QString valor(const QString& cd, const QString& expressao) {
        return ValorTexto(banco.Conexao(), QStringLiteral("SELECT ") + expressao + QStringLiteral(" FROM evdEntidade WHERE cdEntidade = ") + cd);
    }

    QStringList mensagens;
};

TEST_F(CadEntidade, NomeComBrancosEmVoltaEhODoOutro) {
    const QString cd = inclui(QStringLiteral("COOPERATIVA ALFA"));
    // A fatal check: without a first entity there would be no duplicate to refuse, and the rest
    // would prove nothing.
    ASSERT_FALSE(cd.isEmpty());
    EXPECT_THROW(inclui(QStringLiteral("  COOPERATIVA ALFA  ")), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Cliente / Fornecedor já cadastrado.")});
    // LIKE with wildcards also counts a copy saved with its blanks, which an exact comparison
    // could miss.
    EXPECT_EQ(ValorInteiro(banco.Conexao(), QStringLiteral("SELECT COUNT(*) FROM evdEntidade WHERE nmEntidade LIKE '%ALFA%'")), 1);
}

TEST_F(CadEntidade, TextosAparadosSemMunicipioETipoDePessoa) {
    // The apostrophe in the name has to survive being written to the database, and the outer
    // blanks have to go. The result "JOÃO D'ÁVILA|CENTRO|1|A" also shows that a natural person is
    // stored as 1 and that a new entity starts with status A.
    const QString fisica = inclui(QStringLiteral(" JOÃO D'ÁVILA "));
    EXPECT_EQ(valor(fisica, QStringLiteral("nmEntidade || '|' || Bairro || '|' || flTipoPessoa || '|' || flSituacao")),
              QStringLiteral("JOÃO D'ÁVILA|CENTRO|1|A"));
    // An entity saved without choosing a municipality gets NULL there, not 0 or an empty code.
    EXPECT_EQ(valor(fisica, QStringLiteral("IIF(cdMunicipio IS NULL, 'nulo', cdMunicipio)")), QStringLiteral("nulo"));
    // An empty text is an empty string, not NULL.
    EXPECT_EQ(valor(fisica, QStringLiteral("IIF(Email IS NULL, 'nulo', '[' || Email || ']')")), QStringLiteral("[]"));
    const QString empresa = inclui(QStringLiteral("FRIGORÍFICO BETA LTDA"), true);
    EXPECT_EQ(valor(empresa, QStringLiteral("flTipoPessoa")), QStringLiteral("2"));

    // Reopened, the company shows as one.
    auto dados = registro(empresa);
    auto f = abre(QLatin1Char('A'), dados.get());
    EXPECT_TRUE(f->rbJuridica->isChecked());
    EXPECT_EQ(f->PageControl1->tabText(1), QStringLiteral("Endereço"));
}

TEST_F(CadEntidade, MunicipioEObservacaoMantidaSemTexto) {
    // The municipality is inserted first so that the search by code 7 has a row to find.
    banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO evdMunicipio (cdMunicipio, cdUF, nmMunicipio) VALUES (7, 24, 'CHAPECÓ')"));
    auto f = abre(QLatin1Char('I'));
    f->ebNome->setText(QStringLiteral("GRANJA GAMA"));
    f->pesqMunicipio->PesquisaCodigo(QStringLiteral("7"));
    f->Memo1->setPlainText(QStringLiteral("Paga em 30 dias"));
    f->Confirma();
    const QString cd = f->Codigo();
    EXPECT_EQ(valor(cd, QStringLiteral("cdMunicipio || '|' || Observacao")), QStringLiteral("7|Paga em 30 dias"));

    auto dados = registro(cd);
    auto a = abre(QLatin1Char('A'), dados.get());
    EXPECT_EQ(a->Memo1->toPlainText(), QStringLiteral("Paga em 30 dias"));
    // Clearing the memo does not erase the stored observation: the alteration keeps the old text
    // when the field is empty. The mobile number is changed in the same save to prove that the row
    // was really updated.
    a->Memo1->clear();
    a->ebFoneCelular->setText(QStringLiteral("49 99999-0000"));
    a->Confirma();
    EXPECT_EQ(valor(cd, QStringLiteral("FoneCelular || '|' || Observacao")), QStringLiteral("49 99999-0000|Paga em 30 dias"));
    // Takes a picture of the second tab for looking at by hand when the environment variable is
    // set. No check depends on it, and save() does not create the target folder.
    if (qEnvironmentVariableIsSet("MIREL_CAPTURA")) {
        auto c = abre(QLatin1Char('A'), dados.get());
        c->PageControl1->setCurrentIndex(1);
        c->grab().save(QStringLiteral("/tmp/i32/entidade.png"));
    }
}

TEST_F(CadEntidade, UsadaNumaCompraDeMatrizEhDesativadaEmVezDeExcluida) {
    const QString cd = inclui(QStringLiteral("GENÉTICA DELTA"));
    // A sow naming the entity as its supplier is enough to block the exclusion.
    banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, ID1, cdEntidade) VALUES (9001, 0, 'M9001', ") +
                                   cd + QStringLiteral(")"));
    auto dados = registro(cd);
    {
        auto f = abre(QLatin1Char('E'), dados.get());
        try {
            f->Confirma();
            // Marks the case failed if the exclusion goes through. It does not throw, so the
            // handler is skipped.
            ADD_FAILURE() << "excluded while a sow purchase uses it";
        } catch (const EvdErro& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Item não pode ser excluído. \rEstá vinculado a tabela de Matriz"));
        }
    }
    // The refused exclusion by itself does not deactivate anything: the status is still A until
    // the user ticks the box in an alteration.
    EXPECT_EQ(valor(cd, QStringLiteral("flSituacao")), QStringLiteral("A"));
    auto f = abre(QLatin1Char('A'), dados.get());
    // isHidden() is asked rather than isVisible(), since it tells whether the box itself was
    // hidden, regardless of whether its page or window is on screen.
    EXPECT_FALSE(f->cbDesativar->isHidden());
    f->cbDesativar->SetChecked(true);
    f->Confirma();
    EXPECT_EQ(valor(cd, QStringLiteral("flSituacao")), QStringLiteral("I"));
    // The new-entity form has no such box.
    auto novo = abre(QLatin1Char('I'));
    EXPECT_TRUE(novo->cbDesativar->isHidden());
}

}  // namespace
