// The herd screen's grid filters read back from emrFiltro: the period options as a saved row
// reopens them, the refusals, the columns each dialog writes, the two identification lookups
// kept in step, and the sow list of the last 30 days after OK on the screen's filter button.
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "events/hub/TfmrManejo.h"
#include "reports/filters/TfmrFiltroBaseData.h"
#include "support/JanelaAberta.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdTreeView.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// Position matters here: entry i is registered and removed together with registradas[i], so a new
// dialog needs the same index in both and a larger loop bound in TearDown.
const char* const kClasses[] = {"TfmrFiltroBaseData", "TfmrFiltroMatriz", "TfmrFiltroReprodutor", "TfmrFiltroLote"};

// Works as user 7 of company 1 on a test database. A test usually writes the saved row with
// salva(), opens a dialog with abre(), presses OK with confirma() and reads the stored result back
// with linha().
class FiltrosManejo : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy has to be taken before the setters below touch the global session, because
        // TearDown assigns it back whole.
        salvo = vdAplicacao;
        // Starting from a default context keeps flags set by an earlier test from surviving into
        // this one; farm 1 is then loaded over it.
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        // salva(), linha() and linhas() have company 1 and user 7 written into their SQL, so a
        // change here or in the company loaded above must be repeated there.
        vdAplicacao.SetUsuario(QStringLiteral("7"));
        vdAplicacao.SetCheckSeguranca(false);
        mrSQLFirebird.RegistraTabelasTemp();
        TGlobaisGranja& g = ContextoGranja;
        g.flSPS = QStringLiteral("C");
        g.flReproducao = g.flMaternidade = g.flPreCreche = g.flCreche = g.flRecria = g.flTerminacao = QStringLiteral("S");
        g.flHospital = QStringLiteral("N");
        g.UltimaFaseManejo = 0;
        // Messages are collected and answered with 1 instead of waiting for a user. The handler
        // captures this, so it must be taken out before the fixture is destroyed.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        // Returns true just when this call added the class. A class that was already registered is
        // left as it was, and the false result keeps TearDown from removing a registration the
        // fixture does not own.
        const auto registra = [](const char* nome, TFabricaFormulario f) {
            if (!TRegistroFormularios::Registrada(QLatin1String(nome))) TRegistroFormularios::RegisterClass(QLatin1String(nome), f);
            else return false;
            return true;
        };
        // The explicit QWidget* return type gives the four factories one common signature although
        // they build different dialogs.
        registradas[0] = registra(kClasses[0], [](QWidget* d) -> QWidget* { return new TfmrFiltroBaseData(d); });
        registradas[1] = registra(kClasses[1], [](QWidget* d) -> QWidget* { return new TfmrFiltroMatriz(d); });
        registradas[2] = registra(kClasses[2], [](QWidget* d) -> QWidget* { return new TfmrFiltroReprodutor(d); });
        registradas[3] = registra(kClasses[3], [](QWidget* d) -> QWidget* { return new TfmrFiltroLote(d); });
    }
    // Undoes SetUp: own registrations go first, then the message handler that points into this
    // object, and last the two globals.
    void TearDown() override {
        for (int i = 0; i < 4; ++i)
            if (registradas[i]) TRegistroFormularios::RemoveClass(QLatin1String(kClasses[i]));
        DefineRespostaMensagens(nullptr);
        ContextoGranja = TGlobaisGranja();
        vdAplicacao = salvo;
    }
    // Handling one event can post further ones, so several passes are made to let those follow-ups
    // run before a test looks at the widgets.
    static void processa() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // The user's row with the given values (SQL literals).
    void salva(const QString& colunas = {}, const QString& valores = {}) {
        // Both fragments are pasted straight after the fixed columns, so a non-empty one must
        // begin with a comma and the two must list the same number of items. With ", dias" and ",
        // 15" the statement ends in "cdUsuario, dias) VALUES (50, 1, 7, 15)". The key 50 is fixed,
        // and a test calls this at most once.
        r.Executa(QStringLiteral("INSERT INTO emrFiltro (cdFiltro, cdEmpresa, cdUsuario") + colunas + QStringLiteral(") VALUES (50, 1, 7") +
                  valores + QLatin1Char(')'));
    }
    // The user's row as text, column by column ("NULL" for NULL); empty without a row.
    QStringList linha() {
        TvdQuery q(&r.Conexao());
        // Tests address the result by position: 0 and 1 are the dates, 2 the days, 3 the sow, 4
        // the male, 5 the lot. Reordering the columns breaks those indexes, and adding one also
        // means raising the loop bound below.
        q.SQL() << QStringLiteral("SELECT dtInicial, dtFinal, dias, cdMatriz, cdReprodutor, cdLote FROM emrFiltro WHERE cdEmpresa = 1 AND "
                                  "cdUsuario = 7");
        q.Open();
        if (q.IsEmpty()) return {};
        QStringList l;
        for (int i = 0; i < 6; ++i) {
            const TvdField f = q.Fields(i);
            // The first two columns are dates and come out in ISO form, such as "2024-02-01"; the
            // others are trimmed so that padding cannot upset a comparison.
            l << (f.IsNull() ? QStringLiteral("NULL") : i < 2 ? f.AsDate().toString(Qt::ISODate) : f.AsString().trimmed());
        }
        return l;
    }
    // linha() reads just the first record, so it cannot tell one row from two. This count is what
    // proves that a confirm created exactly one.
    int linhas() {
        TvdQuery q(&r.Conexao());
        q.SQL() << QStringLiteral("SELECT COUNT(*) FROM emrFiltro WHERE cdEmpresa = 1 AND cdUsuario = 7");
        q.Open();
        return int(q.Fields(0).AsInteger());
    }
    // Opens a dialog with show() rather than a modal loop, so the test keeps control and can type
    // and click itself. The saved row must already exist when this is called, since the tests
    // check the widgets as soon as it returns.
    template <class F>
    std::unique_ptr<F> abre() {
        auto f = std::make_unique<F>();
        // The unique_ptr owns the dialog. If closing also deleted it, result() and the fields read
        // after OK would be on a dead object, and the pointer would delete it a second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->show();
        processa();
        return f;
    }
    // Takes the common base type, so the period, sow, male and lot dialogs all go through the same
    // OK button. Events are processed afterwards so that closing has taken effect before the
    // asserts.
    static void confirma(TfvdFiltroBaseData& f) {
        f.btConfirmar->click();
        processa();
    }

    TvdAplicacao salvo;
    TAmbienteTeste amb;
    // Built from amb, so it must stay declared after it; members are constructed in declaration
    // order and destroyed in reverse.
    TRebanhoTeste r{amb};
    QStringList mensagens;
    bool registradas[4] = {false, false, false, false};
};

// ---------------------------------------------------------------- how a saved row reopens

struct CasoCarga {
    const char* nome;
    // These two are the fragments salva() expects, leading comma included; both empty stores a row
    // with just its keys.
    const char* colunas;
    const char* valores;
    const char* opcao;  // the radio button chosen
    // Expected texts of the three edits, with dates as dd/mm/yyyy. An empty string means the edit
    // must be blank, not that the check is skipped.
    const char* dias, *inicial, *final;
};

class CargaFiltroManejo : public FiltrosManejo, public ::testing::WithParamInterface<CasoCarga> {};

// The row is stored before the dialog opens, so what is checked is the choice made while loading,
// with no click or typing involved.
TEST_P(CargaFiltroManejo, LinhaSalvaEscolheAOpcao) {
    const CasoCarga& c = GetParam();
    salva(QString::fromLatin1(c.colunas), QString::fromLatin1(c.valores));
    auto f = abre<TfmrFiltroBaseData>();
    // The button is found by its object name, so the table must spell it exactly. An unknown name
    // gives a null pointer, which the assert stops on before it is used.
    auto* escolhido = f->findChild<TvdRadioButton*>(QLatin1String(c.opcao));
    ASSERT_TRUE(escolhido);
    EXPECT_TRUE(escolhido->isChecked());
    EXPECT_EQ(f->Dias->text().trimmed(), QLatin1String(c.dias));
    EXPECT_EQ(f->dtInicial->text().trimmed(), QLatin1String(c.inicial));
    EXPECT_EQ(f->dtFinal->text().trimmed(), QLatin1String(c.final));
}

// Zero days counts as no filter, so dias = 0 without dates opens on raTodasDatas with a blank
// edit. One date is enough for the period option, and a stored 0 beside two dates does not
// displace it.
INSTANTIATE_TEST_SUITE_P(
    Casos, CargaFiltroManejo,
    ::testing::Values(CasoCarga{"linha_nova_sem_filtro", "", "", "raTodasDatas", "", "", ""},
                      CasoCarga{"dias_zero_sem_datas_sem_filtro", ", dias", ", 0", "raTodasDatas", "", "", ""},
                      CasoCarga{"ultimos_15_dias", ", dias", ", 15", "raUltimosDias", "15", "", ""},
                      CasoCarga{"so_data_final_periodo", ", dtFinal", ", '2024-12-31'", "raPeriodoData", "", "", "31/12/2024"},
                      CasoCarga{"periodo_completo", ", dtInicial, dtFinal, dias", ", '2024-01-01', '2024-12-31', 0", "raPeriodoData", "",
                                "01/01/2024", "31/12/2024"}),
    [](const ::testing::TestParamInfo<CasoCarga>& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------- refusals

struct CasoRecusa {
    const char* nome;
    const char* opcao;
    const char* dias, *inicial, *final;
    // Compared as the complete text of the single message expected, accents included.
    const char* mensagem;  // empty: accepted
};

class RecusaFiltroManejo : public FiltrosManejo, public ::testing::WithParamInterface<CasoRecusa> {};

// The stored 9 is a marker that none of the cases types. Finding it unchanged after a refusal
// shows that validation ran before the write.
TEST_P(RecusaFiltroManejo, ConfirmarValidaAntesDeGravar) {
    const CasoRecusa& c = GetParam();
    salva(QStringLiteral(", dias"), QStringLiteral(", 9"));
    auto f = abre<TfmrFiltroBaseData>();
    f->findChild<TvdRadioButton*>(QLatin1String(c.opcao))->click();
    f->Dias->setText(QLatin1String(c.dias));
    f->dtInicial->setText(QLatin1String(c.inicial));
    f->dtFinal->setText(QLatin1String(c.final));
    // Filling the edits can itself move the option, as typing days or a date does in
    // UltimosDiasGravaONumeroEPeriodoAsDatas. The option is therefore set again so that OK
    // validates the one the case names.
    f->findChild<TvdRadioButton*>(QLatin1String(c.opcao))->setChecked(true);
    confirma(*f);
    if (QByteArray(c.mensagem).isEmpty()) {
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
        EXPECT_EQ(f->result(), int(QDialog::Accepted));
        return;
    }
    // Comparing the whole list also catches a second message raised by the same confirm.
    EXPECT_EQ(mensagens, QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(linha().value(2), QStringLiteral("9"));  // nothing written
}

// The inverted case runs from 31/12/2024 back to 01/01/2024 and is refused. The last case gives
// just the final date and must be accepted, since a period may be open at one end.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaFiltroManejo,
    ::testing::Values(
        CasoRecusa{"ultimos_zero_dias", "raUltimosDias", "0", "", "",
                   "Para filtrar os lançamentos de manejo dos últimos dias, você precisa informar quantos dias para trás deseja visualizar."},
        CasoRecusa{"periodo_sem_datas", "raPeriodoData", "0", "", "",
                   "Para filtrar os lançamentos de manejo dentro de um período específico, você precisa informar a data inicial e/ou a "
                   "data final."},
        CasoRecusa{"periodo_invertido", "raPeriodoData", "0", "31/12/2024", "01/01/2024", "A data inicial não pode ser maior do que a data final."},
        CasoRecusa{"so_data_final_aceita", "raPeriodoData", "0", "", "31/12/2024", ""}),
    [](const ::testing::TestParamInfo<CasoRecusa>& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------- what a confirm writes

TEST_F(FiltrosManejo, SemFiltroPorPeriodoGravaTresNulos) {
    // All three period columns start filled, so the three NULLs must come from the confirm. The
    // sow code is stored too, to show that confirming the period dialog leaves cdMatriz alone.
    salva(QStringLiteral(", dtInicial, dtFinal, dias, cdMatriz"), QStringLiteral(", '2024-01-01', '2024-12-31', 15, %1").arg(r.M1));
    auto f = abre<TfmrFiltroBaseData>();
    f->raTodasDatas->setChecked(true);
    confirma(*f);
    EXPECT_EQ(linha(), (QStringList{"NULL", "NULL", "NULL", QString::number(r.M1), "NULL", "NULL"}));
    EXPECT_EQ(f->result(), int(QDialog::Accepted));
    // the row read back for the opener
    EXPECT_TRUE(f->qyFiltro->FieldByName(QStringLiteral("dias")).IsNull());
}

TEST_F(FiltrosManejo, UltimosDiasGravaONumeroEPeriodoAsDatas) {
    salva();
    auto f = abre<TfmrFiltroBaseData>();
    f->Dias->setText(QStringLiteral("30"));
    EXPECT_TRUE(f->raUltimosDias->isChecked());  // typing the days chooses the option
    confirma(*f);
    EXPECT_EQ(linha().mid(0, 3), (QStringList{"NULL", "NULL", "30"}));
    // The second dialog opens on the row that now holds 30 days. Typing a date must switch it to
    // the period option, and the confirm must then clear the 30 to NULL instead of keeping both
    // filters.
    auto g = abre<TfmrFiltroBaseData>();
    g->dtInicial->setText(QStringLiteral("01/02/2024"));
    EXPECT_TRUE(g->raPeriodoData->isChecked());
    confirma(*g);
    EXPECT_EQ(linha().mid(0, 3), (QStringList{"2024-02-01", "NULL", "NULL"}));
}

// A user whose row no opener made keeps the filter the dialog confirmed.
TEST_F(FiltrosManejo, ConfirmarSemLinhaCriaALinha) {
    // Makes sure the row found later comes from the confirm and not from the fixture's own data.
    ASSERT_EQ(linhas(), 0);
    auto f = abre<TfmrFiltroMatriz>();
    f->Dias->setText(QStringLiteral("20"));
    confirma(*f);
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(linha(), (QStringList{"NULL", "NULL", "20", "NULL", "NULL", "NULL"}));
    EXPECT_EQ(f->result(), int(QDialog::Accepted));
}

// ---------------------------------------------------------------- sow, male and lot

TEST_F(FiltrosManejo, MatrizSalvaReabreEspecificaEConfirmaGravaSeuCodigo) {
    // M1 is the sow identified as 101 and M2 the one identified as 102. The row stores the code,
    // while the lookup shows the identification.
    salva(QStringLiteral(", cdMatriz"), QStringLiteral(", %1").arg(r.M1));
    auto f = abre<TfmrFiltroMatriz>();
    EXPECT_TRUE(f->raMatrizEspecifica->isChecked());
    EXPECT_EQ(f->seMatrizID1->text(), QStringLiteral("101"));
    // A result of 0 is what these tests take as a successful lookup; asserting it stops the test
    // before a confirm with no sow chosen.
    ASSERT_EQ(f->seMatrizID1->ExecutaLookup(QStringLiteral("102")), 0);
    confirma(*f);
    EXPECT_EQ(linha().value(3), QString::number(r.M2));
    // "all" clears the lookups and writes NULL
    auto g = abre<TfmrFiltroMatriz>();
    g->raTodasMatrizes->click();
    EXPECT_TRUE(g->seMatrizID1->text().isEmpty());
    confirma(*g);
    EXPECT_EQ(linha().value(3), QStringLiteral("NULL"));
}

// The option is chosen while the lookup is still empty, which is the state the confirm has to
// refuse with the dialog left open.
TEST_F(FiltrosManejo, MatrizEspecificaSemMatrizERecusada) {
    salva();
    auto f = abre<TfmrFiltroMatriz>();
    f->raMatrizEspecifica->setChecked(true);
    confirma(*f);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Para filtrar os lançamentos de manejo por uma matriz específica, você precisa informar a matriz.")});
    EXPECT_TRUE(f->isVisible());
}

TEST_F(FiltrosManejo, MatrizPelaSegundaIdentificacaoPreencheAPrimeira) {
    // Must be set before the dialog is opened, because the second lookup's visibility is checked
    // on the opened form. The value "N" in the next test hides it.
    ContextoGranja.flID2 = QStringLiteral("M");
    r.Executa(QStringLiteral("UPDATE emrMatriz SET Id2 = 'X2' WHERE cdMatriz = %1").arg(r.M2));
    salva();
    auto f = abre<TfmrFiltroMatriz>();
    // isVisibleTo() asks whether the control would show whenever the dialog does, so the answer
    // does not depend on the window being on screen.
    ASSERT_TRUE(f->seMatrizID2->isVisibleTo(f.get()));
    ASSERT_EQ(f->seMatrizID2->ExecutaLookup(QStringLiteral("X2")), 0);
    processa();
    // Searching X2 in the second lookup must bring 102 into the first, so both name the same sow
    // before the code is saved.
    EXPECT_EQ(f->seMatrizID1->text(), QStringLiteral("102"));
    EXPECT_TRUE(f->raMatrizEspecifica->isChecked());
    confirma(*f);
    EXPECT_EQ(linha().value(3), QString::number(r.M2));
}

TEST_F(FiltrosManejo, GranjaSemSegundaIdentificacaoMostraUmaPesquisa) {
    ContextoGranja.flID2 = QStringLiteral("N");
    auto f = abre<TfmrFiltroMatriz>();
    EXPECT_TRUE(f->seMatrizID1->isVisibleTo(f.get()));
    EXPECT_FALSE(f->seMatrizID2->isVisibleTo(f.get()));
    EXPECT_FALSE(f->stBarra->isVisibleTo(f.get()));
}

TEST_F(FiltrosManejo, ReprodutorEspecificoGravaOCodigoDoMacho) {
    salva();
    auto f = abre<TfmrFiltroReprodutor>();
    f->raReprodutorEspecifico->setChecked(true);
    confirma(*f);
    ASSERT_EQ(mensagens.size(), 1);
    // Just the start is compared, since the rest of the sentence is not pinned here. The next
    // check makes sure no raw %p placeholder reaches the user.
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Para filtrar os lançamentos de manejo por um "))) << mensagens[0].toStdString();
    EXPECT_FALSE(mensagens[0].contains(QStringLiteral("%p")));
    // Drops the expected refusal, so that a failure below prints just the messages raised by the
    // lookup.
    mensagens.clear();
    ASSERT_EQ(f->seReprodutorID1->ExecutaLookup(QStringLiteral("R01")), 0) << mensagens.join('|').toStdString();
    confirma(*f);
    EXPECT_EQ(linha().value(4), QString::number(r.R1));
}

TEST_F(FiltrosManejo, LoteEspecificoGravaELinhaReabreComOLote) {
    salva();
    auto f = abre<TfmrFiltroLote>();
    f->raLoteEspecifico->setChecked(true);
    confirma(*f);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Para filtrar os lançamentos de manejo por um lote específico, você precisa informar o lote.")});
    ASSERT_EQ(f->seLote->ExecutaLookup(QStringLiteral("LOTE 2")), 0) << mensagens.join('|').toStdString();
    confirma(*f);
    // The column holds the lot's code, "2", and the reopened dialog must turn it back into the
    // name "LOTE 2".
    EXPECT_EQ(linha().value(5), QStringLiteral("2"));
    auto g = abre<TfmrFiltroLote>();
    EXPECT_TRUE(g->raLoteEspecifico->isChecked());
    EXPECT_EQ(g->seLote->text(), QStringLiteral("LOTE 2"));
}

// ---------------------------------------------------------------- from the herd screen

// Sows entered 5, 20 and 45 days ago besides the fixture's of 2024: the last 30 days list two.
TEST_F(FiltrosManejo, BotaoFiltroDaTelaDeManejoListaOsUltimos30Dias) {
    // Entry dates are counted back from today so the outcome does not depend on when the test
    // runs: 5 and 20 days fall inside a 30-day window, 45 falls outside.
    const QDate hoje = QDate::currentDate();
    const int recente = r.InsereMatriz(QStringLiteral("901"), hoje.addDays(-5));
    const int media = r.InsereMatriz(QStringLiteral("902"), hoje.addDays(-20));
    r.InsereMatriz(QStringLiteral("903"), hoje.addDays(-45));
    auto hub = std::make_unique<TfmrManejo>();
    hub->show();
    processa();
    // The order counts: the phase is pressed, then an item of its list is selected, and after that
    // the filter button is expected to be available.
    hub->PressionaFase(hub->BotaoFase(0));
    hub->ListEsq->SelecionaItem(1);
    processa();
    ASSERT_FALSE(hub->spFiltro->isHidden());
    // The first lambda triggers the dialog and the second works on it once it is shown, pressing
    // OK from inside. The assert keeps the grid checks from running if the sow dialog did not come
    // up.
    ASSERT_TRUE(AoMostrar<TfmrFiltroMatriz>([&] { hub->spFiltro->click(); },
                                            [&](TfmrFiltroMatriz& f) {
                                                EXPECT_TRUE(f.raTodasDatas->isChecked());
                                                f.raUltimosDias->click();
                                                f.Dias->setText(QStringLiteral("30"));
                                                f.btConfirmar->click();
                                            }));
    processa();
    EXPECT_EQ(linha().mid(0, 4), (QStringList{"NULL", "NULL", "30", "NULL"}));
    TvdQuery& q = *hub->qyDados;
    // The position is looked up by name because the grid query's column order is not fixed here; a
    // negative index would mean the column is not there.
    const int c = q.IndiceCampo(QStringLiteral("cdMatriz"));
    ASSERT_GE(c, 0);
    QList<int> listadas;
    for (int i = 0; i < q.RecordCount(); ++i) listadas << q.Valor(i, c).toInt();
    // Grid order is not under test, so the codes are sorted. The expected list is in insertion
    // order and so relies on InsereMatriz returning rising codes.
    std::sort(listadas.begin(), listadas.end());
    EXPECT_EQ(listadas, (QList<int>{recente, media}));
}

// The lot lookup lists every phase's lots with the fixed ones, newest name first.
TEST_F(FiltrosManejo, LoteListaOsLotesFixosComNomeMaisNovoPrimeiro) {
    r.InsereLote(-3, QStringLiteral("4"), {}, 1);
    r.InsereLote(7, QStringLiteral("A"), {}, 1);
    salva();
    auto f = abre<TfmrFiltroLote>();
    TvdQuery q(&r.Conexao());
    // Runs the lookup's own statement, so the order checked is the one its SQL asks for.
    q.SQL() << f->seLote->Config.vdSQL;
    q.Open();
    QStringList nomes;
    for (; !q.Eof(); q.Next()) nomes << q.FieldByName(QStringLiteral("nmLote")).AsString().trimmed();
    QStringList ordenados = nomes;
    // Names are compared as text, not as numbers: "LOTE 2" comes before "LOTE -3" in descending
    // order because the digit has a higher character code than the hyphen.
    std::sort(ordenados.begin(), ordenados.end(), std::greater<>());
    EXPECT_EQ(nomes, ordenados);
    EXPECT_TRUE(nomes.contains(QStringLiteral("LOTE -3"))) << nomes.join('|').toStdString();
    ASSERT_EQ(f->seLote->ExecutaLookup(QStringLiteral("LOTE -3")), 0) << mensagens.join('|').toStdString();
    // The lookup is run from code, without focus leaving the field, so the exit handler is called
    // directly before checking that the specific-lot option is on.
    f->seLoteExit();
    EXPECT_TRUE(f->raLoteEspecifico->isChecked());
    confirma(*f);
    EXPECT_EQ(linha().value(5), QStringLiteral("-3"));
}

// The sow dialog names the identifications in the farm's language, the male dialog as the
// farm stores them, in its label and its lookups' columns alike.
TEST_F(FiltrosManejo, NomesDasIdentificacoesTraduzidosNaMatrizEGuardadosNoMacho) {
    ContextoGranja.flID1 = QStringLiteral("B");
    ContextoGranja.flID2 = QStringLiteral("T");
    ContextoGranja.ID1 = {QStringLiteral("B"), QStringLiteral("Brinco"), {}};
    ContextoGranja.ID2 = {QStringLiteral("T"), QStringLiteral("Tatuagem"), {}};
    // The hook replaces just these two words and leaves resultado untouched for other texts. Since
    // it stays active for both dialogs, the male dialog's unchanged words show that it does not
    // translate them.
    DefineGanchoTraducao([](const QString& texto, const QString&, QString& resultado) {
        if (texto == QLatin1String("Brinco")) resultado = QStringLiteral("Crotal");
        else if (texto == QLatin1String("Tatuagem")) resultado = QStringLiteral("Tatuaje");
    });
    // The hook is global. Removing it in a destructor also covers an early return from the test,
    // so later tests do not see translated captions.
    struct TLimpa {
        ~TLimpa() { DefineGanchoTraducao(nullptr); }
    } limpa;
    salva();
    auto m = abre<TfmrFiltroMatriz>();
    EXPECT_EQ(m->stAnimal->text(), QStringLiteral("Crotal / Tatuaje"));
    // An entry is field, column title and width joined by semicolons. The identification a lookup
    // searches by is not always first: ID2 is read at index 1 in the second lookup.
    EXPECT_EQ(m->seMatrizID1->Config.vdGridFields.value(0), QStringLiteral("ID1;Crotal;100"));
    EXPECT_EQ(m->seMatrizID2->Config.vdGridFields.value(1), QStringLiteral("ID2;Tatuaje;100"));
    auto r2 = abre<TfmrFiltroReprodutor>();
    EXPECT_EQ(r2->stAnimal->text(), QStringLiteral("Brinco / Tatuagem"));
    EXPECT_EQ(r2->seReprodutorID1->Config.vdGridFields.value(0), QStringLiteral("ID1;Brinco;100"));
    EXPECT_EQ(r2->seReprodutorID2->Config.vdGridFields.value(1), QStringLiteral("ID2;Tatuagem;100"));
}

// The pop-up follows the session's calendar kind and switches it; the date edits follow.
TEST_F(FiltrosManejo, MenuDoCalendarioTrocaEntreDatasEDiasCorridos) {
    // 'S' selects running days and 'G' the Gregorian calendar, as the menu checks below show. The
    // setting belongs to the session, which TearDown restores.
    vdAplicacao.SetTipoCalendario(QLatin1Char('S'));
    salva(QStringLiteral(", dtInicial"), QStringLiteral(", '2026-03-10'"));
    auto f = abre<TfmrFiltroBaseData>();
    ASSERT_NE(f->PopupMenu2, nullptr);
    EXPECT_EQ(f->PopupMenu2->actions().size(), 2);
    EXPECT_EQ(f->calGregoriano->text(), QStringLiteral("Calendário Gregoriano"));
    EXPECT_TRUE(f->calCorrido->isChecked());
    // grab() renders the dialog immediately, so the edits are read after a paint under the current
    // calendar. It is repeated after the switch for the same reason.
    f->grab();
    // Five characters are enough for a running day number, whereas a dd/mm/yyyy date needs ten.
    EXPECT_EQ(f->dtInicial->maxLength(), 5);
    f->calGregoriano->trigger();
    f->grab();
    EXPECT_EQ(vdAplicacao.TipoCalendario(), QLatin1Char('G'));
    EXPECT_TRUE(f->calGregoriano->isChecked());
    // The stored 2026-03-10 must come back as the same day, so switching the calendar changes the
    // display and not the date.
    EXPECT_EQ(f->dtInicial->text(), QStringLiteral("10/03/2026"));
    f->calCorrido->trigger();
    EXPECT_EQ(vdAplicacao.TipoCalendario(), QLatin1Char('S'));
}

}  // namespace
