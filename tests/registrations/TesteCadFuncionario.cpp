// Employees with their hours per phase, installations and equipment, and the country and
// state forms' list of registered records, offscreen on the farm database.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/Ini.h"
#include "core/util/SistemaIni.h"
#include "registrations/CadFuncionario.h"
#include "registrations/TfmrCadEstadoIAE.h"
#include "registrations/TfmrCadFuncionarioIAE.h"
#include "registrations/TfmrCadInstalacaoIAE.h"
#include "registrations/TfmrCadPaisIAE.h"
#include "support/NomeCaso.h"
#include "support/ValoresBanco.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdTime.h"
#include "ui/forms/ContextoCadastroTeste.h"

#include <QApplication>
#include <QLabel>
#include <memory>

namespace {

// Covers the employee, installation, country and state forms in two layers. The rule that the
// hours per phase add up to the hours of the day is run first as a table of cases on ValidaRateio,
// with no form or database involved. The fixture further down then drives the real forms
// offscreen, saves through Confirma and reads the rows back with SQL. It sets the phases worked on
// the farm directly in the global context and restores them afterwards.
struct TCasoRateio {
    // Also the source of the generated test name, which NomeCaso derives because spaces are not
    // allowed in one.
    const char* nome;
    QString dia;
    // Times per phase as hh:mm, six in a fixed order; an empty text counts as no time.
    THorasFases fases;
    QString mensagem;  // empty: accepted
};
// GoogleTest finds this by argument type when it prints a parameter. Without it a failing case
// would be shown as raw bytes.
void PrintTo(const TCasoRateio& c, std::ostream* os) { *os << c.nome; }

// The first placeholder takes the hours of the day and the second the sum found, so the cases can
// build the exact expected text with arg().
const QString kSoma = QStringLiteral("A soma das horas de trabalho por fase deve ser igual ao total de horas de trabalho por "
                                     "dia (%1 horas). A soma atual está em %2 horas.");
const QString kSemFases = QStringLiteral("Você deve preencher quantas horas por dia o funcionário trabalha em cada "
                                         "fase/instalação de sua granja.");

// An empty fixture that only gives TEST_P its parameter type.
class RateioFases : public ::testing::TestWithParam<TCasoRateio> {};

TEST_P(RateioFases, HorasPorFaseSomamAsHorasDoDia) {
    // An accepted case has a null expected text, which compares equal to an empty one in Qt.
    EXPECT_EQ(ValidaRateio(GetParam().dia, GetParam().fases).mensagem, GetParam().mensagem);
}

// Traced by hand: 05:00 + 02:30 is 07:30, half an hour short of 08:00, so the sum message quotes
// both. 09:15 + 02:45 carries the minutes to exactly 12:00 and passes. A day of 06:00 with no
// phase filled gets its own message rather than a sum of 00:00, while 00:00 everywhere is
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Funcionario, RateioFases,
    ::testing::Values(
        TCasoRateio{"oito horas em duas fases", "08:00", {"05:00", "03:00", "00:00", "00:00", "", "00:00"}, {}},
        TCasoRateio{"falta meia hora", "08:00", {"05:00", "02:30", "00:00", "00:00", "00:00", "00:00"},
                    kSoma.arg("08:00", "07:30")},
        TCasoRateio{"sem horas nem fases", "00:00", {"00:00", "00:00", "00:00", "00:00", "00:00", "00:00"}, {}},
        TCasoRateio{"fase sem horas no dia", "00:00", {"01:00", "00:00", "00:00", "00:00", "00:00", "00:00"},
                    kSoma.arg("00:00", "01:00")},
        TCasoRateio{"dia sem nenhuma fase", "06:00", {"00:00", "00:00", "00:00", "00:00", "00:00", "00:00"}, kSemFases},
        TCasoRateio{"mais de um dia de trabalho", "12:00", {"09:15", "02:45", "00:00", "00:00", "00:00", "00:00"}, {}}),
    [](const auto& i) { return NomeCaso(i.param.nome); });

class CadFuncionario : public TContextoCadastroTeste {
protected:
    void SetUp() override {
        TContextoCadastroTeste::SetUp();
        // The context is saved after the base setup and then changed only in memory, not in the
        // farm's row. Reloading the farm from the database would therefore undo these phase
        // settings.
        granjaSalva = ContextoGranja;
        ContextoGranja.flSPS = QStringLiteral("U");
        ContextoGranja.flReproducao = ContextoGranja.flMaternidade = QStringLiteral("S");
        ContextoGranja.flCreche = ContextoGranja.flTerminacao = QStringLiteral("S");
        ContextoGranja.flPreCreche = ContextoGranja.flRecria = QStringLiteral("N");
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 6;
        });
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: first this fixture's change to the context, then
        // whatever the base set up.
        ContextoGranja = granjaSalva;
        TContextoCadastroTeste::TearDown();
    }
    // One opener for all the forms here; F needs the shared members used below. The record must be
    // kept alive by the caller, and the returned pointer owns the form, hence no deletion on
    // closing.
    template <class F>
    std::unique_ptr<F> abre(QChar modo, TvdQuery* dados = nullptr) {
        auto f = std::make_unique<F>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->SetOperacao(modo);
        f->dsDadosCad = dados;
        f->SetConexao(&banco.Conexao());
        f->PreparaTela();
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Takes the whole statement, since these cases open records of different tables.
    std::unique_ptr<TvdQuery> registro(const QString& sql) {
        auto q = std::make_unique<TvdQuery>(&banco.Conexao());
        q->SQL() << sql;
        q->Open();
        return q;
    }
    // Fills the two phases the cases vary and leaves the others as the form has them. It does not
    // confirm, so a case can check a refusal and then correct single fields.
    void preenche(TfmrCadFuncionarioIAE& f, const QString& nome, const QString& dia, const QString& rep, const QString& mat) {
        f.ednmFuncionario->setText(nome);
        f.hrTrabalho->setText(dia);
        f.raReproducao->setText(rep);
        f.raMaternidade->setText(mat);
    }
    // Gives the shares as one string in phase order, such as "1=62.50 2=37.50". The inner ORDER BY
    // feeds LIST in that order, and the cast fixes two decimals so that the text compares exactly.
    QString rateios(const QString& cd) {
        return ValorTexto(banco.Conexao(),
                          QStringLiteral("SELECT LIST(cdFase || '=' || CAST(Rateio AS NUMERIC(9,2)), ' ') FROM "
                                         "(SELECT cdFase, Rateio FROM emrFuncionarioRateioFase WHERE cdFuncionario = ") +
                              cd + QStringLiteral(" ORDER BY cdFase)"));
    }
    qint64 conta(const QString& sql) { return ValorInteiro(banco.Conexao(), sql); }

    TGlobaisGranja granjaSalva;
    QStringList mensagens;
};

TEST_F(CadFuncionario, HorasPorFaseGravadasComoParticipacaoEReabertasEmHoras) {
    auto f = abre<TfmrCadFuncionarioIAE>(QLatin1Char('I'));
    // Pre-nursery and rearing are not worked on this farm.
    EXPECT_TRUE(f->raPreCreche->isHidden());
    EXPECT_FALSE(f->raCreche->isHidden());
    // The charge the form proposes before any employee has been saved with another one.
    EXPECT_EQ(f->edpeEncargo->GetValor(), 24.5);
    preenche(*f, QStringLiteral("Ana"), QStringLiteral("08:00"), QStringLiteral("05:00"), QStringLiteral("02:30"));
    // 05:00 + 02:30 falls short of the 08:00 day. The refusal must come before any write, hence
    // the count of zero employees below.
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{kSoma.arg("08:00", "07:30")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrFuncionario")), 0);

    // The same open form is corrected and confirmed again, so a refusal must leave the typed
    // values in place.
    f->raMaternidade->setText(QStringLiteral("03:00"));
    f->edpeEncargo->SetValor(30);
    f->Confirma();
    const QString ana = f->Codigo();
    // Fatal, because the code is concatenated into the SQL that follows.
    ASSERT_FALSE(ana.isEmpty());
    // Every phase edit is written, the hidden ones included, at share 0.
    EXPECT_EQ(rateios(ana), QStringLiteral("1=62.50 2=37.50 3=0.00 4=0.00 5=0.00 6=0.00"));
    // The form stays open for the next employee, with the last charge saved.
    EXPECT_EQ(f->edpeEncargo->GetValor(), 30.0);
    EXPECT_EQ(f->raReproducao->text(), QStringLiteral("00:00"));
    // An employee with no hours is accepted and gets no phase rows at all, unlike one with hours,
    // who gets all six.
    preenche(*f, QStringLiteral("Beto"), QStringLiteral("00:00"), QStringLiteral("00:00"), QStringLiteral("00:00"));
    f->Confirma();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrFuncionarioRateioFase WHERE cdFuncionario = ") + f->Codigo()), 0);
    f->close();

    // Reopened: the shares back in hours; altered: all of his rows replaced.
    auto dados = registro(QStringLiteral("SELECT * FROM emrFuncionario WHERE cdFuncionario = ") + ana);
    // Shares are turned back into hours of the day: 62.50% of 08:00 is 05:00 and 37.50% is 03:00.
    auto a = abre<TfmrCadFuncionarioIAE>(QLatin1Char('A'), dados.get());
    EXPECT_EQ(a->hrTrabalho->text(), QStringLiteral("08:00"));
    EXPECT_EQ(a->raReproducao->text(), QStringLiteral("05:00"));
    EXPECT_EQ(a->raMaternidade->text(), QStringLiteral("03:00"));
    a->hrTrabalho->setText(QStringLiteral("04:00"));
    a->raReproducao->setText(QStringLiteral("04:00"));
    a->raMaternidade->setText(QStringLiteral("00:00"));
    a->Confirma();
    // 04:00 of a 04:00 day is 100%. Exactly six rows remain, so the old 62.50 and 37.50 were
    // replaced and not added to.
    EXPECT_EQ(rateios(ana), QStringLiteral("1=100.00 2=0.00 3=0.00 4=0.00 5=0.00 6=0.00"));
}

TEST_F(CadFuncionario, ExclusaoRecusadaComCoberturaEFeitaComOsRateios) {
    // The rows are inserted directly, with one phase row and one mating naming the employee, so
    // the refusal can be provoked without the mating form.
    banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrFuncionario (cdFuncionario, cdEmpresa, nmFuncionario, flAtivo) "
                                                  "VALUES (7, 0, 'Caio', 'S')"));
    banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrFuncionarioRateioFase (cdFuncionarioRateioFase, cdFuncionario, "
                                                  "cdFase, Rateio) VALUES (70, 7, 1, 100)"));
    banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrCobertura (cdCobertura, cdEmpresa, cdFuncionario) VALUES (900, 0, 7)"));
    {
        auto dados = registro(QStringLiteral("SELECT * FROM emrFuncionario WHERE cdFuncionario = 7"));
        auto f = abre<TfmrCadFuncionarioIAE>(QLatin1Char('E'), dados.get());
        try {
            f->Confirma();
            // Flags a confirmation that went through. It records the failure without throwing, so
            // the handler is not entered.
            ADD_FAILURE() << "excluded while named by a mating";
        } catch (const EvdErro& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Item não pode ser excluído. \rEstá vinculado a tabela de Cobertura"));
        }
        // The refused exclusion must not have removed the phase rows on its way to the error.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrFuncionarioRateioFase WHERE cdFuncionario = 7")), 1);
    }
    banco.Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrCobertura WHERE cdCobertura = 900"));
    auto dados = registro(QStringLiteral("SELECT * FROM emrFuncionario WHERE cdFuncionario = 7"));
    // After the mating is deleted, a fresh form excludes the employee together with his phase
    // rows.
    auto f = abre<TfmrCadFuncionarioIAE>(QLatin1Char('E'), dados.get());
    f->Confirma();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrFuncionario WHERE cdFuncionario = 7")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrFuncionarioRateioFase WHERE cdFuncionario = 7")), 0);
}

TEST_F(CadFuncionario, InstalacaoTemQuantidadeUmEquipamentoPrecisaDeQuantidade) {
    auto f = abre<TfmrCadInstalacaoIAE>(QLatin1Char('I'));
    // Hides the fixture's helper of the same name for this case. It leaves the quantity alone, so
    // each step decides that for itself, and it is called again for every item typed.
    auto preenche = [&](const QString& nome) {
        f->ednmInstalacao->setText(nome);
        f->vlInstalacao->SetValor(1500);
        f->VidaUtil->SetValor(10);
        f->daInicio->SetData(QDate(2025, 3, 1));
    };
    // Index 0, an installation, is the starting kind and has no quantity field. Index 1,
    // equipment, shows it, and then zero is refused.
    EXPECT_TRUE(f->Quantidade->isHidden());
    f->rgTipo->SetItemIndex(1);
    f->rgTipoClick();
    EXPECT_FALSE(f->Quantidade->isHidden());
    preenche(QStringLiteral("Comedouro"));
    f->Quantidade->SetValor(0);
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens.value(0), QStringLiteral("O campo \"Quantidade\" deve ser maior que zero."));
    f->Quantidade->SetValor(4);
    // The form is used again for the next item, so several insertions go through the same
    // instance.
    f->Confirma();
    f->rgTipo->SetItemIndex(0);
    f->rgTipoClick();
    preenche(QStringLiteral("Galpão 1"));
    f->Confirma();
    // Reads as kind, quantity and useful life, sorted by description: the feeder is E4:10 and the
    // shed I1:10. No quantity was entered for the shed, so the 1 is supplied on saving.
    EXPECT_EQ(ValorTexto(banco.Conexao(), QStringLiteral("SELECT LIST(flTipo || Quantidade || ':' || VidaUtil, ' ') FROM "
                                                         "(SELECT * FROM emrInstalacao ORDER BY nmInstalacao)")),
              QStringLiteral("E4:10 I1:10"));
    // The same description in the farm is refused.
    mensagens.clear();
    // The blanks around the name are ignored in the duplicate check, as the refusal shows.
    preenche(QStringLiteral(" Galpão 1 "));
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Instalação/Equipamento já cadastrado.")});
}

TEST_F(CadFuncionario, PaisSemSecaoCadastrosMostraALista) {
    banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO evdPais (cdPais, nmPais) VALUES (77, 'ATLÂNTIDA')"));
    // The case depends on this section being absent from the settings, so it stops here if some
    // other setup has written it.
    ASSERT_TRUE(LeSecaoINI(QStringLiteral("Sistema"), QStringLiteral("Cadastros")).isEmpty());
    {
        auto f = abre<TfmrCadPaisIAE>(QLatin1Char('I'));
        // Without that section the country form opens with its list already showing, and the
        // button for it is hidden.
        EXPECT_TRUE(f->DadosVisiveis());
        EXPECT_TRUE(f->btDados->isHidden());
        bool listado = false;
        // Scans all rows because the database brings its own countries, so the inserted one can be
        // at any position.
        for (int i = 0; i < f->qyDados.RecordCount(); ++i)
            listado = listado || f->qyDados.Valor(i, f->qyDados.IndiceCampo(QStringLiteral("Nome"))).toString() == "ATLÂNTIDA";
        EXPECT_TRUE(listado);
        f->close();
    }
    // The state list shows each state's country.
    auto e = abre<TfmrCadEstadoIAE>(QLatin1Char('I'));
    // The state form differs from the country form: its list is also open at the start, but the
    // button stays available.
    EXPECT_FALSE(e->btDados->isHidden());
    ASSERT_TRUE(e->DadosVisiveis());
    // A non-negative index means the list's query carries the country name next to each state. The
    // states come with the database, since this case inserts none.
    EXPECT_GE(e->qyDados.IndiceCampo(QStringLiteral("nmPais")), 0);
    EXPECT_GT(e->qyDados.RecordCount(), 0);
}

}  // namespace
