// The lot, mating-group and breed registrations on a farm database with farms 1 and 2: names
// unique per farm (lots, groups) or installation (breeds), deletions guarded by the records
// that use them, and what a lot's deletion clears.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "registrations/TfmrCadGrupoCoberturaIAE.h"
#include "registrations/TfmrCadLoteIAE.h"
#include "registrations/TfmrCadRacaIAE.h"
#include "support/BancoFazenda.h"
#include "support/RestauraAplicacao.h"
#include "support/ValoresBanco.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdSearch.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Registers, alters and excludes lots, mating groups and breeds through their forms, and checks
// the outcome in the tables. SetUp creates two farms and Granja selects one, changing the
// application's farm code and the ContextoGranja globals together. Abre prepares a form, the
// Insere helpers confirm a new record, and Exclui turns the outcome of a deletion into a text to
// compare. Message texts gather in mensagens, which the tests read by position or Exclui clears.
// The global context is put back in TearDown, because other tests in the same process share it.
class TCadMestresTeste : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied before Granja overwrites it below.
        m_globais = ContextoGranja;
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        vdAplicacao.SetUsuario(QStringLiteral("0"));
        vdAplicacao.SetADOConnection(&banco.Conexao());
        // The farms differ only in code and name, as %1 fills both places. Both start with flSPS
        // 'C'; the tests that need 'T' change it afterwards.
        for (int cd : {1, 2})
            Executa(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flSPS, flReproducao, flMaternidade, flPreCreche, "
                                   "flCreche, flRecria, flTerminacao) VALUES (%1, 'GRANJA %1', 'C', 'S', 'S', 'N', 'S', 'N', 'S')")
                        .arg(cd));
        Granja(QStringLiteral("1"));
        // Stores the text and answers 6 without waiting for anyone, so Confirma runs through to
        // its end or its exception.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 6;
        });
    }
    void TearDown() override {
        // The handler captures this fixture and must not outlive it.
        DefineRespostaMensagens(nullptr);
        ContextoGranja = m_globais;
    }
    // Makes cd the current farm. The context starts from a fresh object so that nothing of the
    // previous farm remains, then receives the code and the farm's data from the database. Call it
    // again after changing emrEmpresa, even for the same farm, since the loaded values do not
    // follow the table.
    void Granja(const QString& cd) {
        vdAplicacao.SetEmpresa(cd);
        ContextoGranja = TGlobaisGranja();
        DefineEmpresaGlobais(ContextoGranja, cd);
        CarregaDadosGranja(banco.Conexao(), ContextoGranja, false);
    }
    void Executa(const QString& sql) { banco.Conexao().ExecutaComando(sql); }
    // Mode, record and connection go in before PreparaTela. No events are processed after show(),
    // so a test that measures the layout has to do it itself. The dados query belongs to the
    // caller and must outlive the form.
    template <class T>
    std::unique_ptr<T> Abre(QChar modo, TvdQuery* dados = nullptr) {
        auto f = std::make_unique<T>();
        // Ownership stays with the unique_ptr; a form that deleted itself on closing would be
        // freed twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->SetOperacao(modo);
        f->dsDadosCad = dados;
        f->SetConexao(&banco.Conexao());
        f->PreparaTela();
        f->show();
        return f;
    }
    // Opens the row an alteration or exclusion works on. Table and key are placed in the SQL as
    // they come, and cd goes unquoted, so it must be a numeric code.
    std::unique_ptr<TvdQuery> Registro(const QString& tabela, const QString& chave, const QString& cd) {
        auto q = std::make_unique<TvdQuery>(&banco.Conexao());
        q->SQL() << QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(tabela, chave, cd);
        q->Open();
        return q;
    }
    // Returns the new code. A refused name leaves by exception, with its message already in
    // mensagens.
    QString InsereLote(const QString& nome) {
        auto f = Abre<TfmrCadLoteIAE>('I');
        f->ednmLote->setText(nome);
        f->Confirma();
        return f->Codigo();
    }
    QString InsereGrupo(const QString& nome) {
        auto f = Abre<TfmrCadGrupoCoberturaIAE>('I');
        f->ednmGrupoCobertura->setText(nome);
        f->Confirma();
        return f->Codigo();
    }
    // Runs the exclusion; the message it raised or showed, empty when it went through.
    template <class T>
    QString Exclui(const QString& tabela, const QString& chave, const QString& cd) {
        // Declared before the form so that it is destroyed after it.
        auto dados = Registro(tabela, chave, cd);
        auto f = Abre<T>('E', dados.get());
        // Cleared once the form is open, so what is returned comes from Confirma alone.
        mensagens.clear();
        // A refusal has two shapes: a silent abort, whose text was shown in the message box and is
        // taken from mensagens, and an EvdErro, which carries the text itself.
        try {
            f->Confirma();
        } catch (const EAbortSilencioso&) {
            return mensagens.join('|');
        } catch (const EvdErro& e) {
            return e.Mensagem();
        }
        return {};
    }
    qint64 Conta(const QString& sql) { return ValorInteiro(banco.Conexao(), sql); }

    // Declaration order matters: banco is built from ambiente, so it must come after it, and it is
    // destroyed before it.
    TAmbienteTeste ambiente;
    TBancoFazenda banco{ambiente};
    TRestauraAplicacao restaura;
    QStringList mensagens;
    TGlobaisGranja m_globais;
};

TEST_F(TCadMestresTeste, LoteRepetidoSoNaMesmaGranja) {
    const QString a = InsereLote(QStringLiteral("L-100"));
    ASSERT_FALSE(a.isEmpty()) << mensagens.join('|').toStdString();
    // Situation and farm in one value: an active lot of farm 1 reads "A1".
    EXPECT_EQ(ValorTexto(banco.Conexao(), "SELECT flSituacao || cdEmpresa FROM emrLote WHERE cdLote = " + a), QStringLiteral("A1"));
    EXPECT_THROW(InsereLote(QStringLiteral("L-100")), EAbortSilencioso);
    // The list was not cleared, so finding the refusal in first place also shows that the first
    // insertion raised no message. On an empty list value(0) gives an empty text instead of
    // failing.
    EXPECT_EQ(mensagens.value(0), QStringLiteral("Lote já cadastrado."));
    Granja(QStringLiteral("2"));
    EXPECT_FALSE(InsereLote(QStringLiteral("L-100")).isEmpty());
    // One lot from each farm; the refused repeat added none.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM emrLote WHERE nmLote = 'L-100'"), 2);
}

TEST_F(TCadMestresTeste, ParceiroSoNaGranjaDeTerminacao) {
    auto f = Abre<TfmrCadLoteIAE>('I');
    EXPECT_TRUE(f->seEntidade->isHidden());
    Executa(QStringLiteral("UPDATE emrEmpresa SET flSPS = 'T' WHERE cdEmpresa = 1"));
    // The form goes by the loaded farm data, so the new flSPS counts only after the farm is loaded
    // again.
    Granja(QStringLiteral("1"));
    Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (880001, 'INTEGRADORA SUL', 'A')"));
    auto t = Abre<TfmrCadLoteIAE>('I');
    EXPECT_FALSE(t->seEntidade->isHidden());
    t->ednmLote->setText(QStringLiteral("T-1"));
    t->seEntidade->PesquisaCodigo(QStringLiteral("880001"));
    t->Confirma();
    // The partner chosen by code must reach the lot's row, not just appear on the screen.
    EXPECT_EQ(ValorTexto(banco.Conexao(), "SELECT cdEntidade FROM emrLote WHERE cdLote = " + t->Codigo()), QStringLiteral("880001"));
}

// "LOTE - INCLUSÃO" whole on its strip: with and without the partner's row, and after the form
// changed its height (the list of lots shown or hidden), its text lies inside the window and the strip.
TEST_F(TCadMestresTeste, TituloDoLoteInteiroNaFaixa) {
    // C leaves the partner's row out and T brings it in, which gives the form two different
    // layouts.
    for (const char* sps : {"C", "T"}) {
        SCOPED_TRACE(sps);
        Executa(QStringLiteral("UPDATE emrEmpresa SET flSPS = '%1' WHERE cdEmpresa = 1").arg(QLatin1String(sps)));
        Granja(QStringLiteral("1"));
        auto f = Abre<TfmrCadLoteIAE>('I');
        QApplication::processEvents();
        // Each change is added to the current height, not to the first one. Starting from h, the
        // heights asked for are h, h - 120 and h + 30.
        for (int mudanca : {0, -120, 150}) {
            f->resize(f->width(), f->height() + mudanca);
            QApplication::processEvents();
            TvdLabel* t = f->stOperacaoTela;
            EXPECT_EQ(t->text(), QStringLiteral("LOTE - INCLUSÃO"));
            // Computes the rectangle the text takes inside the label under its font and alignment,
            // then moves it into the form's coordinates. The strip below is converted the same
            // way, as contains() means nothing between rectangles of different origins.
            const QRect desenhado = t->fontMetrics().boundingRect(t->rect(), int(t->alignment()), t->text()).translated(t->mapTo(f.get(), QPoint(0, 0)));
            const QRect faixa(f->shpCinzaEscurro->mapTo(f.get(), QPoint(0, 0)), f->shpCinzaEscurro->size());
            EXPECT_TRUE(f->rect().contains(desenhado)) << mudanca << ": " << desenhado.y() << "+" << desenhado.height();
            EXPECT_TRUE(faixa.contains(desenhado)) << mudanca << ": " << desenhado.y() << "+" << desenhado.height() << " na faixa de " << faixa.height();
            // At least three pixels must remain between the strip's top and the text, which being
            // inside the strip does not ensure.
            EXPECT_GE(desenhado.top(), faixa.top() + 3) << mudanca;
            // what the label shows is within the label itself, not cut by its own edge
            EXPECT_TRUE(QRect(t->mapTo(f.get(), QPoint(0, 0)), t->size()).contains(desenhado)) << mudanca;
        }
        // The variable names an existing folder, and each layout leaves its own picture there,
        // Lote_C.png and Lote_T.png.
        if (const QString fotos = qEnvironmentVariable("MIREL_SHOTS"); !fotos.isEmpty())
            f->grab().save(fotos + QStringLiteral("/Lote_") + QLatin1String(sps) + QStringLiteral(".png"));
    }
}

TEST_F(TCadMestresTeste, ExclusaoDeLote) {
    const QString usado = InsereLote(QStringLiteral("L-1"));
    const QString livre = InsereLote(QStringLiteral("L-2"));
    // One weaning record is enough to hold the first lot; the second stays without any.
    Executa(QStringLiteral("INSERT INTO emrDesmame (cdDesmame, cdEmpresa, cdLote, dtDesmame) VALUES (1, 1, %1, '2025-02-01')").arg(usado));
    EXPECT_EQ(Exclui<TfmrCadLoteIAE>("emrLote", "cdLote", usado), QStringLiteral("Item não pode ser excluído. \rEstá vinculado a tabela de Desmame"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM emrLote WHERE cdLote = " + usado), 1);
    // A free lot goes with its history rows and the saved filters that pointed to it.
    Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdLote, cdFase) VALUES (1, %1, 4)").arg(livre));
    // The saved filter must survive the lot: the last check looks for the same row with its lot
    // set to NULL, while the history row is deleted.
    Executa(QStringLiteral("INSERT INTO emrFiltro (cdFiltro, cdEmpresa, cdUsuario, cdLote) VALUES (1, 1, 0, %1)").arg(livre));
    // An empty text means that Confirma raised nothing.
    EXPECT_EQ(Exclui<TfmrCadLoteIAE>("emrLote", "cdLote", livre), QString());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM emrLote WHERE cdLote = " + livre), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM emrHistoricoLote WHERE cdLote = " + livre), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM emrFiltro WHERE cdFiltro = 1 AND cdLote IS NULL"), 1);
}

TEST_F(TCadMestresTeste, GrupoDeCobertura) {
    const QString g = InsereGrupo(QStringLiteral("G1"));
    ASSERT_FALSE(g.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_THROW(InsereGrupo(QStringLiteral(" G1 ")), EAbortSilencioso);  // blanks around do not make it another
    EXPECT_EQ(mensagens.value(0), QStringLiteral("Grupo de cobertura já cadastrado."));
    {
        auto dados = Registro("emrGrupoCobertura", "cdGrupoCobertura", g);
        auto f = Abre<TfmrCadGrupoCoberturaIAE>('A', dados.get());
        // The group's name is left as it is, so the duplicate test has to leave out the record
        // being altered.
        f->edObs->setText(QStringLiteral("PRIMEIRA BANDA"));
        f->Confirma();  // keeps its own name
    }
    EXPECT_EQ(ValorTexto(banco.Conexao(), "SELECT Obs FROM emrGrupoCobertura WHERE cdGrupoCobertura = " + g), QStringLiteral("PRIMEIRA BANDA"));
    // Same name, other farm: accepted, as for lots.
    Granja(QStringLiteral("2"));
    EXPECT_FALSE(InsereGrupo(QStringLiteral("G1")).isEmpty());
    // Group g and the mating inserted below belong to farm 1.
    Granja(QStringLiteral("1"));
    // A group a mating uses is kept, with no change-log row of the refused deletion.
    Executa(QStringLiteral("INSERT INTO emrCobertura (cdCobertura, cdEmpresa, cdGrupoCobertura, dtCobertura, flMaeDeLeite) VALUES "
                           "(1, 1, %1, '2025-01-10', 'N')").arg(g));
    // Counted before the attempt and compared afterwards, so deletions already logged do not
    // matter.
    const qint64 logs = Conta("SELECT COUNT(*) FROM evdLog WHERE nmTabela = 'emrGrupoCobertura' AND flOperacao = 'E'");
    // This form words its refusal differently from the lot and breed forms, down to the final full
    // stop.
    EXPECT_EQ(Exclui<TfmrCadGrupoCoberturaIAE>("emrGrupoCobertura", "cdGrupoCobertura", g),
              QStringLiteral("Operação não permitida. Item não pode ser excluído.\rEstá vinculado a tabela de Coberturas."));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM emrGrupoCobertura WHERE cdGrupoCobertura = " + g), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM evdLog WHERE nmTabela = 'emrGrupoCobertura' AND flOperacao = 'E'"), logs);
    // With the mating gone nothing holds the group, and the same deletion goes through.
    Executa(QStringLiteral("DELETE FROM emrCobertura"));
    EXPECT_EQ(Exclui<TfmrCadGrupoCoberturaIAE>("emrGrupoCobertura", "cdGrupoCobertura", g), QString());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM emrGrupoCobertura WHERE cdGrupoCobertura = " + g), 0);
}

TEST_F(TCadMestresTeste, RacaDesativadaEUsadaNaoExclui) {
    QString cd;
    {
        auto f = Abre<TfmrCadRacaIAE>('I');
        // A breed being included cannot be deactivated at once; the box is used below in
        // alteration.
        EXPECT_TRUE(f->cbDesativar->isHidden());
        f->ednmRaca->setText(QStringLiteral("DUROC"));
        f->Confirma();
        cd = f->Codigo();
    }
    // The whole block is under test. The name differs from the stored one only in letter case and
    // is refused, and the form is destroyed as the exception leaves the block.
    EXPECT_THROW(
        {
            auto f = Abre<TfmrCadRacaIAE>('I');
            f->ednmRaca->setText(QStringLiteral("duroc"));
            f->Confirma();
        },
        EAbortSilencioso);
    {
        auto dados = Registro("emrRaca", "cdRaca", cd);
        auto f = Abre<TfmrCadRacaIAE>('A', dados.get());
        // Deactivating keeps the row and changes its flSituacao to I.
        f->cbDesativar->SetChecked(true);
        f->Confirma();
    }
    EXPECT_EQ(ValorTexto(banco.Conexao(), "SELECT flSituacao FROM emrRaca WHERE cdRaca = " + cd), QStringLiteral("I"));
    Executa(QStringLiteral("INSERT INTO emrReprodutor (cdReprodutor, cdEmpresa, ID1, cdRaca) VALUES (1, 1, 'R1', %1)").arg(cd));
    // Being inactive does not lift the guard: a breeding animal still refers to the breed.
    EXPECT_EQ(Exclui<TfmrCadRacaIAE>("emrRaca", "cdRaca", cd), QStringLiteral("Item não pode ser excluído. \rEstá vinculado a tabela de Reprodutor"));
}

}  // namespace
