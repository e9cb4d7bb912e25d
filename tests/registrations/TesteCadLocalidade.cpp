// The locality forms offscreen on the farm database: names unique in their whole table, the
// exclusions a state, a country or a municipality in use refuse, the municipality list kept
// open or closed between openings, and the localities window's pages.
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "registrations/TfmrCadEstadoIAE.h"
#include "registrations/TfmrCadLocalidade.h"
#include "registrations/TfmrCadMunicipioIAE.h"
#include "registrations/TfmrCadPaisIAE.h"
#include "support/ValoresBanco.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/ContextoCadastroTeste.h"

#include <QApplication>
#include <QTableView>
#include <memory>

namespace {

// Drives the country, state and municipality forms and the localities window against a test
// database, then reads the tables back with SQL. Forms come from abre, which sets mode, record and
// connection before preparing and showing the screen, and the tests then fill fields and call
// Confirma or click buttons. A refusal arrives either as an exception carrying its text or as a
// silent abort whose text went to the message box. The message handler set in SetUp gathers box
// texts in mensagens, so a test that compares the whole list must clear what earlier steps left
// there.
class CadLocalidade : public TContextoCadastroTeste {
protected:
    void SetUp() override {
        TContextoCadastroTeste::SetUp();
        // No box waits for a person: the text is stored in order of appearance and the reply is
        // the same 6 for any kind of message.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 6;
        });
    }
    // Mode, record and connection are set before PreparaTela so that the screen is prepared with
    // them in place. The query in dados is only borrowed: the caller keeps it alive as long as the
    // form, which the tests do by declaring it before the form, since locals are destroyed in
    // reverse order.
    template <class F>
    std::unique_ptr<F> abre(QChar modo, TvdQuery* dados = nullptr) {
        auto f = std::make_unique<F>();
        // The unique_ptr owns the form. With delete-on-close left on, close() would free it and
        // the pointer would free it a second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->SetOperacao(modo);
        f->dsDadosCad = dados;
        f->SetConexao(&banco.Conexao());
        f->PreparaTela();
        f->show();
        // Lets the events queued by show() run before a test looks at the controls.
        QApplication::processEvents();
        return f;
    }
    std::unique_ptr<TvdQuery> registro(const QString& sql) {
        auto q = std::make_unique<TvdQuery>(&banco.Conexao());
        q->SQL() << sql;
        q->Open();
        return q;
    }
    // Includes a municipality through the form and returns its code. When Confirma throws, close()
    // and Codigo() are skipped and the unique_ptr destroys the form while the exception passes to
    // the caller.
    QString inclui(const QString& nome, const QString& uf) {
        auto f = abre<TfmrCadMunicipioIAE>(QLatin1Char('I'));
        f->seEstado->PesquisaCodigo(uf);
        f->ebNome->setText(nome);
        f->ebCEP->setText(QStringLiteral("89700"));
        f->Confirma();
        f->close();
        // Still readable after close(), because closing does not delete the form.
        return f->Codigo();
    }
    // Expects Confirma to throw EvdErro with the fixed sentence followed by descricao, the name of
    // the table that holds the link. Another exception type is not caught here and fails the test
    // by itself.
    void exclusaoRecusada(TfvdFormConfirmarCancelarCad2002& f, const QString& descricao) {
        try {
            f.Confirma();
            ADD_FAILURE() << "excluded while in use";
        } catch (const EvdErro& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Item não pode ser excluído. \rEstá vinculado a tabela de ") + descricao);
        }
    }
    int conta(const QString& sql) { return ValorInteiro(banco.Conexao(), sql); }

    QStringList mensagens;
};

// The second insertion differs in state (21 instead of 24) and has blanks around the name, and is
// still refused: the name alone decides, without its outer blanks.
TEST_F(CadLocalidade, MunicipioComNomeJaUsadoEmOutroEstadoEhRecusado) {
    const QString cd = inclui(QStringLiteral("CONCÓRDIA"), QStringLiteral("24"));
    ASSERT_FALSE(cd.isEmpty());
    // Joins both columns so that one comparison covers the state picked by code and the postal
    // code typed: 24 and 89700 give "24 89700".
    EXPECT_EQ(ValorTexto(banco.Conexao(), QStringLiteral("SELECT cdUF || ' ' || CEPPadrao FROM evdMunicipio WHERE cdMunicipio = ") + cd),
              QStringLiteral("24 89700"));
    // Leaves in the list just what the second insertion says, as the check below compares the
    // whole list.
    mensagens.clear();
    EXPECT_THROW(inclui(QStringLiteral(" CONCÓRDIA "), QStringLiteral("21")), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Município já cadastrado.")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM evdMunicipio WHERE nmMunicipio = 'CONCÓRDIA'")), 1);
}

TEST_F(CadLocalidade, EstadosPodemRepetirASiglaMasNaoONome) {
    // Includes a state in country 1 and returns its code, or lets the exception of a refused name
    // through.
    auto estado = [&](const QString& nome, const QString& sigla) {
        auto f = abre<TfmrCadEstadoIAE>(QLatin1Char('I'));
        f->sePais->PesquisaCodigo(QStringLiteral("1"));
        f->ebNome->setText(nome);
        f->ebSigla->setText(sigla);
        f->Confirma();
        f->close();
        return f->Codigo();
    };
    EXPECT_FALSE(estado(QStringLiteral("MISIONES"), QStringLiteral("SC")).isEmpty());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(' ').toStdString();
    // Two rows: the state that already had this abbreviation and the one just included.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM evdUF WHERE Sigla = 'SC'")), 2);
    // Mixed case and a trailing blank do not make it a new name. Only the exception is checked
    // here; the message is compared after the next attempt.
    EXPECT_THROW(estado(QStringLiteral("Misiones "), QStringLiteral("MI")), EAbortSilencioso);
    // The duplicate test ignores letter case only as the database compares: an exact repeat is refused.
    mensagens.clear();
    EXPECT_THROW(estado(QStringLiteral("MISIONES"), QStringLiteral("MI")), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Estado já cadastrado.")});
}

TEST_F(CadLocalidade, LocalidadeEmUsoNaoEhExcluida) {
    // A state with a municipality.
    const QString cdMun = inclui(QStringLiteral("ITÁ"), QStringLiteral("24"));
    {
        // The inner blocks destroy form and query before the next case starts, the form first.
        auto dados = registro(QStringLiteral("SELECT * FROM evdUF WHERE cdUF = 24"));
        auto f = abre<TfmrCadEstadoIAE>(QLatin1Char('E'), dados.get());
        exclusaoRecusada(*f, QStringLiteral("Municípios"));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM evdUF WHERE cdUF = 24")), 1);
    }
    // A country with a state.
    {
        auto dados = registro(QStringLiteral("SELECT * FROM evdPais WHERE cdPais = 1"));
        auto f = abre<TfmrCadPaisIAE>(QLatin1Char('E'), dados.get());
        exclusaoRecusada(*f, QStringLiteral("Estado"));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM evdPais WHERE cdPais = 1")), 1);
    }
    // A municipality that is an entity's or a farm's.
    struct Caso {
        const char* nome;
        const char* sql;
        const char* descricao;
    };
    // Each command links the municipality to one table, with %1 standing for its code. The last
    // text is the ending expected in the refusal, read as UTF-8 because of its accents.
    const Caso casos[] = {
        {"entidade", "UPDATE evdEntidade SET cdMunicipio = %1 WHERE cdEntidade = 0", "Cliente/Fornecedor"},
        {"granja", "UPDATE emrEmpresa SET cdMunicipio = %1 WHERE cdEmpresa = 0", "Localização da Granja"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both links are cleared first so that one table at a time refers to the municipality.
        // Otherwise the entity of the first case would still hold it in the second, and the
        // refusal could name the wrong table.
        banco.Conexao().ExecutaComando(QStringLiteral("UPDATE evdEntidade SET cdMunicipio = NULL"));
        banco.Conexao().ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET cdMunicipio = NULL"));
        // If this matched no row, nothing would use the municipality, the exclusion would go
        // through and exclusaoRecusada would report it.
        banco.Conexao().ExecutaComando(QString::fromLatin1(c.sql).arg(cdMun));
        auto dados = registro(QStringLiteral("SELECT * FROM evdMunicipio WHERE cdMunicipio = ") + cdMun);
        auto f = abre<TfmrCadMunicipioIAE>(QLatin1Char('E'), dados.get());
        exclusaoRecusada(*f, QString::fromUtf8(c.descricao));
    }
    // Free again: excluded.
    banco.Conexao().ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET cdMunicipio = NULL"));
    // The entity link was already cleared at the start of the loop's second round, so clearing the
    // farm's was enough to free the municipality.
    auto dados = registro(QStringLiteral("SELECT * FROM evdMunicipio WHERE cdMunicipio = ") + cdMun);
    auto f = abre<TfmrCadMunicipioIAE>(QLatin1Char('E'), dados.get());
    f->Confirma();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM evdMunicipio WHERE cdMunicipio = ") + cdMun), 0);
}

// Follows the saved choice through four openings: shown by default, hidden by the toggle, shown
// again, and still shown at the end.
TEST_F(CadLocalidade, ListaDeMunicipiosComoFicouAoFechar) {
    banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO evdMunicipio (cdMunicipio, cdUF, nmMunicipio) VALUES (1, 24, 'SEARA')"));
    // Without a [Cadastros] section the list shows and its toggle does not.
    {
        auto f = abre<TfmrCadMunicipioIAE>(QLatin1Char('I'));
        EXPECT_TRUE(f->DadosVisiveis());
        EXPECT_TRUE(f->btDados->isHidden());
        f->close();
    }
    // Closing wrote the choice although the section did not exist before, S meaning that the list
    // is shown.
    EXPECT_EQ(LeIniSistema(QStringLiteral("Cadastros"), QStringLiteral("DadosGrid")), QStringLiteral("S"));
    // Closed with the list hidden: hidden at the next opening, with the toggle.
    {
        auto f = abre<TfmrCadMunicipioIAE>(QLatin1Char('I'));
        EXPECT_TRUE(f->DadosVisiveis());
        f->btDados->click();
        EXPECT_FALSE(f->DadosVisiveis());
        // The hidden state is saved by closing; no record is confirmed in this test.
        f->close();
    }
    {
        auto f = abre<TfmrCadMunicipioIAE>(QLatin1Char('I'));
        EXPECT_FALSE(f->DadosVisiveis());
        EXPECT_FALSE(f->btDados->isHidden());
        f->btDados->click();
        EXPECT_TRUE(f->DadosVisiveis());
        // Stops the test here if the count is wrong, as the next line reads the name from the
        // current row.
        ASSERT_EQ(f->qyDados.RecordCount(), 1);
        EXPECT_EQ(f->qyDados.FieldByName(QStringLiteral("Nome")).AsString(), QStringLiteral("SEARA"));
        f->close();
    }
    auto f = abre<TfmrCadMunicipioIAE>(QLatin1Char('I'));
    EXPECT_TRUE(f->DadosVisiveis());
    // The picture is taken only on request through the environment variable, and the result of
    // save is not checked.
    if (qEnvironmentVariableIsSet("MIREL_CAPTURA")) f->grab().save(QStringLiteral("/tmp/i32/municipio.png"));
}

TEST_F(CadLocalidade, JanelaDeLocalidadesTrocaDePaginaEFormulario) {
    inclui(QStringLiteral("ITÁ"), QStringLiteral("24"));
    TfmrCadLocalidade janela;
    // The window lives on the stack, so closing must not delete it.
    janela.setAttribute(Qt::WA_DeleteOnClose, false);
    janela.show();
    QApplication::processEvents();
    // Opens on the countries page. The buttons hold the name of the form they open, written
    // without the leading T of the class.
    EXPECT_EQ(janela.spIncluir->vdFormName(), QStringLiteral("fmrCadPaisIAE"));
    EXPECT_EQ(janela.lbTitulo->text(), QStringLiteral("PAÍS"));
    EXPECT_GE(janela.qyDados->RecordCount(), 1);
    // Changing page must swap the form names, the query and its integrity list together, or a
    // button would act on the records of another page.
    janela.btMunicipio->click();
    QApplication::processEvents();
    EXPECT_EQ(janela.spEditar->vdFormName(), QStringLiteral("fmrCadMunicipioIAE"));
    EXPECT_EQ(janela.spVisualizar->vdFormName(), QStringLiteral("fvdFiltroRelMunicipio"));
    // The one municipality is the one included at the start of the test.
    EXPECT_EQ(janela.qyDados->RecordCount(), 1);
    // Semicolon-separated entry: table, two field names and the description, the same text the
    // refusal shows for a municipality used by an entity.
    EXPECT_EQ(janela.qyDados->vdReferentialIntegrity, QStringList{QStringLiteral("evdEntidade;cdMunicipio;cdMunicipio;Cliente/Fornecedor")});
    EXPECT_FALSE(janela.spIncluir->isHidden());
    janela.btEstado->click();
    QApplication::processEvents();
    EXPECT_EQ(janela.spExcluir->vdFormName(), QStringLiteral("fmrCadEstadoIAE"));
    // Compared with the table's own count, so the test does not depend on how many states the
    // database starts with.
    EXPECT_EQ(janela.qyDados->RecordCount(), ValorInteiro(banco.Conexao(), QStringLiteral("SELECT COUNT(*) FROM evdUF")));
    if (qEnvironmentVariableIsSet("MIREL_CAPTURA")) janela.grab().save(QStringLiteral("/tmp/i32/localidades.png"));

    // A screen that may not include loses insert and exclude.
    banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrControleTelasIntegradora (nmTela, flPermiteInclusaoSuper, "
                                                  "flPermiteAlteracaoSuper, flPermiteInclusaoUsuario, flPermiteAlteracaoUsuario) "
                                                  "VALUES ('fmrCadEstadoIAE', 'N', 'S', 'N', 'S')"));
    // The states page was already open when the permission row was inserted, so the form name is
    // set again to apply it. Inclusion is N and alteration S for both kinds of user, which makes
    // the result the same whichever is logged in. Exclusion follows the inclusion permission, and
    // editing stays.
    janela.SetFormularioCadastro(QStringLiteral("fmrCadEstadoIAE"));
    EXPECT_TRUE(janela.spIncluir->isHidden());
    EXPECT_TRUE(janela.spExcluir->isHidden());
    EXPECT_FALSE(janela.spEditar->isHidden());
    janela.close();
}

}  // namespace
