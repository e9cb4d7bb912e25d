// The herd-event entry base: dashboard refreshes on closing, Cancelar on the mouse press, and
// the room form narrowed to the event's room kinds.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/Contadores.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "registrations/TfmrCadSalaIAE.h"
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"
#include "support/BancoFazenda.h"
#include "support/ValoresBanco.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/vdAbreFormulario.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// An event form over breeds: enough to insert, alter and exclude a row.
class TfmrEventoTeste : public TfmrFormConfirmarCancelarCadFase {
public:
    TfmrEventoTeste() { setObjectName(QStringLiteral("fmrEventoTeste")); }
    // Names the table and key the base form works on. This class has no DELETE of its own, so the
    // removal seen in the exclusion case is done by the base from this information.
    void SetaInfoTabela() override {
        SetNomeTabela(QStringLiteral("emrRaca"));
        SetCampoChave(QStringLiteral("cdRaca"));
    }
    // The base step runs first, then the row is written over the connection the form was given. An
    // insertion uses the new code from Codigo(), while an alteration uses the key of the record
    // that was opened.
    void GravaDados() override {
        TfmrFormConfirmarCancelarCadFase::GravaDados();
        TvdQuery q(Ciclo.Conexao());
        if (Operacao() == QLatin1Char('I'))
            q.SQL() << QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (") + Codigo() +
                           QStringLiteral(", 'RACA', 'A')");
        else
            q.SQL() << QStringLiteral("UPDATE emrRaca SET nmRaca = 'OUTRA' WHERE cdRaca = ") + PegaValorChave();
        q.ExecSQL();
    }
    // What the event forms do in their own closing.
    void FormClose() override {
        // Both requests are made before the base closing, which is what sends the messages: a form
        // that asks for nothing sends none. Calling the base first would leave it with no request
        // to act on.
        SetAtualizaContadoresAlerta(true);
        SetAtualizaContadorPainel(true, 2);
        TfmrFormConfirmarCancelarCadFase::FormClose();
    }
};

// Common ground for the event-form and room-form cases. It sets up the application globals and one
// farm with every phase worked and flLocalizacao 'A'; a case then narrows that farm through
// MudaGranja before opening a form. Closings are wrapped in Mensagens() to see which dashboard
// refreshes they cause.
class TCadFaseTeste : public ::testing::Test {
protected:
    void SetUp() override {
        m_globais = ContextoGranja;
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        vdAplicacao.SetUsuario(QStringLiteral("0"));
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetADOConnection(&banco.Conexao());
        banco.Conexao().ExecutaComando(
            "INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flLocalizacao, flSPS, flReproducao, flMaternidade, "
            "flPreCreche, flCreche, flRecria, flTerminacao) VALUES (1, 'GRANJA FASES', 'A', 'C', 'S', 'S', 'S', 'S', 'S', 'S')");
        // With no assignments the UPDATE is skipped, and the call simply loads the new farm into
        // the global context.
        MudaGranja({});
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    // The globals would otherwise keep a handler that captures this fixture and a pointer to a
    // connection that dies with banco, so both are dropped here before the members are destroyed.
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        vdAplicacao.SetADOConnection(nullptr);
        ContextoGranja = m_globais;
    }
    // Takes the SET part of an UPDATE, such as flPreCreche = 'N', and then reloads the context.
    // Without the reload, forms opened afterwards would still see the farm's old values.
    void MudaGranja(const QString& atribuicoes) {
        if (!atribuicoes.isEmpty())
            banco.Conexao().ExecutaComando("UPDATE emrEmpresa SET " + atribuicoes + " WHERE cdEmpresa = 1");
        DefineEmpresaGlobais(ContextoGranja, vdAplicacao.GetEmpresa());
        CarregaDadosGranja(banco.Conexao(), ContextoGranja, false);
    }
    // Leaves the form unshown: cases about closing call show() themselves, and the room cases need
    // only the prepared form. As elsewhere, the pointer owns the form and dados must outlive its
    // use.
    std::unique_ptr<TfmrEventoTeste> Abre(QChar modo, TvdQuery* dados = nullptr) {
        auto f = std::make_unique<TfmrEventoTeste>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->SetOperacao(modo);
        f->dsDadosCad = dados;
        f->SetConexao(&banco.Conexao());
        f->PreparaTela();
        return f;
    }
    std::unique_ptr<TvdQuery> Raca(const QString& cd) {
        auto q = std::make_unique<TvdQuery>(&banco.Conexao());
        q->SQL() << "SELECT * FROM emrRaca WHERE cdRaca = " + cd;
        q->Open();
        return q;
    }
    // The message numbers sent while `fecha` ran.
    QList<int> Mensagens(const std::function<void()>& fecha) {
        // The spy must exist before fecha() runs, since it records only signals emitted while it
        // is alive. The first signal argument is the message number, and the list keeps the order
        // of sending, so comparisons check order as well.
        QSignalSpy spy(&TContadoresPainel::Instancia(), &TContadoresPainel::Mensagem);
        fecha();
        QList<int> l;
        for (const auto& a : spy) l << a.at(0).toInt();
        return l;
    }

    TAmbienteTeste ambiente;
    TBancoFazenda banco{ambiente};
    QStringList mensagens;
    TGlobaisGranja m_globais;
};

TEST_F(TCadFaseTeste, ContadoresAoFecharConformeOModo) {
    // Insertion, cancelled insertion and exclusion send both messages on closing, while an
    // alteration sends only the second.
    const QList<int> alertaEFase{kMensagemComposicaoRebanho, 1127};
    QString cd;
    {
        auto f = Abre('I');
        f->show();
        // Confirmed outside Mensagens(), so that what is counted next is the closing of the form
        // after an insertion and not the saving itself.
        f->Confirma();
        cd = f->Codigo();
        ASSERT_FALSE(cd.isEmpty());
        EXPECT_EQ(Mensagens([&] { f->done(mrCancel); }), alertaEFase) << "insertion";
    }
    {
        auto dados = Raca(cd);
        auto f = Abre('A', dados.get());
        f->show();
        // Here the confirmation is what gets measured: the requests are made in FormClose, so a
        // message arriving during Confirma shows that confirming an alteration also closes the
        // form.
        EXPECT_EQ(Mensagens([&] { f->Confirma(); }), QList<int>{1127}) << "alteration";
        EXPECT_EQ(ValorTexto(banco.Conexao(), "SELECT nmRaca FROM emrRaca WHERE cdRaca = " + cd), QStringLiteral("OUTRA"));
    }
    {
        auto dados = Raca(cd);
        auto f = Abre('E', dados.get());
        f->show();
        EXPECT_EQ(Mensagens([&] { f->Confirma(); }), alertaEFase) << "exclusion";
        // Queries again instead of reusing dados, whose rows were fetched before the exclusion.
        EXPECT_TRUE(Raca(cd)->IsEmpty());
    }
    {
        auto f = Abre('I');
        f->show();
        EXPECT_EQ(Mensagens([&] { f->done(mrCancel); }), alertaEFase) << "cancelled insertion";
    }
}

TEST_F(TCadFaseTeste, SemPedidoNadaEAtualizado) {
    // A plain subclass that asks for nothing.
    TfmrFormConfirmarCancelarCadFase f;
    // This form lives on the stack, so it must not be deleted by its own closing.
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.SetOperacao(QLatin1Char('I'));
    f.show();
    EXPECT_TRUE(Mensagens([&] { f.done(mrCancel); }).isEmpty());
}

TEST_F(TCadFaseTeste, CancelarFechaNoCliqueMesmoComCampoQueSeguraOFoco) {
    auto f = Abre('I');
    auto* campo = new QLineEdit(f.get());
    // A field whose exit check refuses its value: it takes the focus back.
    struct Segura : QObject {
        // Grabs the focus back as soon as the field loses it. Returning false lets the event
        // continue to the field, so its normal handling still happens.
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::FocusOut) static_cast<QWidget*>(o)->setFocus();
            return false;
        }
    } segura;
    campo->installEventFilter(&segura);
    f->show();
    campo->setFocus();
    // Only the press is sent, with no release, so a button that waited for a full click would
    // leave the form open here. The form must be closed with mrCancel by the time the call
    // returns.
    QTest::mousePress(f->btCancelar, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), int(mrCancel));
}

class TSalaDoEvento : public TCadFaseTeste {
protected:
    // Opens a room form the way an event form does, passing the letters of the room kinds wanted.
    // The event form is destroyed on return and the room form lives on, so a case can still
    // inspect it; its connection belongs to banco, not to the event form.
    std::unique_ptr<TfmrCadSalaIAE> Configura(const QStringList& letras) {
        auto evento = Abre('I');
        auto sala = std::make_unique<TfmrCadSalaIAE>();
        sala->setAttribute(Qt::WA_DeleteOnClose, false);
        sala->SetOperacao(QLatin1Char('A'));  // whatever the lookup left: it becomes an insertion
        evento->ConfiguraCadastroSala(sala.get(), letras);
        EXPECT_EQ(sala->Operacao(), QLatin1Char('I'));
        EXPECT_EQ(sala->qyGeral().Connection(), &banco.Conexao());
        return sala;
    }
    // "R M P C r T" with upper case for selected-and-enabled, lower case for enabled only,
    // "-" for disabled; each button must follow its radio.
    static QString Estado(TfmrCadSalaIAE& s) {
        // The pairs follow the same order as the letters below, because one index walks both.
        const std::pair<TvdBitBtn*, TvdRadioButton*> pares[] = {
            {s.btReproducao, s.ckReproducao}, {s.btMaternidade, s.ckMaternidade}, {s.btPreCreche, s.ckPreCreche},
            {s.btCreche, s.ckCreche},         {s.btRecria, s.ckRecria},           {s.btTerminacao, s.ckTerminacao}};
        // Rearing is written X, since R is taken by reproduction. "Rm----" therefore reads as
        // reproduction selected, maternity enabled but not selected, and the other four disabled.
        const char letras[] = "RMPCXT";
        QString r;
        int i = 0;
        for (auto [bt, ck] : pares) {
            // A non-fatal check, so every pair is looked at and the string is still returned; the
            // fatal kind cannot be used in a function that returns a value. The index is advanced
            // just after this line, so the failure message names the right letter.
            EXPECT_EQ(bt->isEnabled(), ck->isChecked()) << letras[i];
            const QChar l = QLatin1Char(letras[i++]);
            // Disabled is tested first, so a radio that is both disabled and checked would show as
            // "-".
            r += !ck->isEnabled() ? QLatin1Char('-') : ck->isChecked() ? l : l.toLower();
        }
        return r;
    }
};

TEST_F(TSalaDoEvento, CrecheOuPreCrechePelaPrimeiraFaseDoLote) {
    // The same letter D gives a different room depending on the farm: pre-nursery where that phase
    // is worked, nursery where it is not. The second form is built after MudaGranja so that it
    // sees the changed farm.
    auto comPre = Configura({QStringLiteral("D")});
    EXPECT_EQ(Estado(*comPre), QStringLiteral("--P---"));
    MudaGranja(QStringLiteral("flPreCreche = 'N'"));
    auto semPre = Configura({QStringLiteral("D")});
    EXPECT_EQ(Estado(*semPre), QStringLiteral("---C--"));
}

TEST_F(TSalaDoEvento, CoberturaEPartoJuntos) {
    // A pregnant sow entering: mating and farrowing rooms; the last one chosen stays selected.
    auto s = Configura({QStringLiteral("C"), QStringLiteral("P")});
    // C opens reproduction and P opens maternity. Given together both are enabled and reproduction
    // is the one left selected, even though P is last in the list; P alone selects maternity.
    EXPECT_EQ(Estado(*s), QStringLiteral("Rm----"));
    auto p = Configura({QStringLiteral("P")});
    EXPECT_EQ(Estado(*p), QStringLiteral("-M----"));
    // Letters are compared exactly.
    auto minuscula = Configura({QStringLiteral("p"), QStringLiteral("C")});
    // The lower-case p enables nothing, so the outcome is the same as for C alone.
    EXPECT_EQ(Estado(*minuscula), QStringLiteral("R-----"));
}

TEST_F(TSalaDoEvento, SemFasesNaSalaSoPreparaATela) {
    // With flLocalizacao 'N' the group of phases is hidden and the letter D narrows nothing: all
    // six radios stay enabled.
    MudaGranja(QStringLiteral("flLocalizacao = 'N'"));
    auto s = Configura({QStringLiteral("D")});
    EXPECT_TRUE(s->gbFases->isHidden());
    for (TvdRadioButton* ck : {s->ckReproducao, s->ckMaternidade, s->ckPreCreche, s->ckCreche, s->ckRecria, s->ckTerminacao})
        EXPECT_TRUE(ck->isEnabled()) << ck->objectName().toStdString();
}

}  // namespace
