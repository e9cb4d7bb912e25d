// A lot's classification per phase on the herd fixture: saved again in the same phase it
// replaces grade and date, excluded it leaves the other phases, and a typed lot that cannot be
// classified here gets its own refusal.
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/util/Ini.h"
#include "data/herd/TesteRebanhoBase.h"
#include "events/sows/ClassificacaoLote.h"
#include "events/sows/TfmrClassificacaoLoteIAE.h"
#include "support/ValoresBanco.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/CriaControle.h"

#include <QApplication>
#include <memory>

namespace {

// Each test starts with lot 70, holding animals in phase 5, and two lots that must be refused.
// Messages are collected in a list instead of being shown.
class TClassificacaoLoteTeste : public TTesteRebanho {
protected:
    // The base runs first because it provides the connection in r, which the application object
    // then receives for the forms.
    void SetUp() override {
        TTesteRebanho::SetUp();
        vdAplicacao.SetADOConnection(&r.Conexao());
        // the farm's own grade list in place of the one a new database ships
        r.Executa("DELETE FROM emrClassificacaoLote");
        r.Executa("INSERT INTO emrClassificacaoLote (cdClassificacaoLote, nmClassificacaoLote) VALUES (1, 'BOM')");
        r.Executa("INSERT INTO emrClassificacaoLote (cdClassificacaoLote, nmClassificacaoLote) VALUES (2, 'OTIMO')");
        r.InsereLote(70, "5");
        TMovimentoTeste m;
        // Forty animals enter phase 5, which gives lot 70 a stock there.
        m.lote = 70;
        m.fase = 5;
        m.tipo = "E";
        m.data = QDate(2025, 3, 1);
        m.quantidade = 40;
        m.nascimento = QDate(2025, 1, 1);
        grava(m);
        r.InsereLote(-71, "5");  // a hospital lot
        r.InsereLote(72, "F");   // a closed lot
        // Answers each message at once, so no dialog waits for a user. The handler captures this
        // fixture and must be removed before the fixture goes away.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 6;
        });
    }
    // Undoes SetUp in reverse: the handler and the application's pointer to the connection are
    // dropped before the base tears down.
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        vdAplicacao.SetADOConnection(nullptr);
        TTesteRebanho::TearDown();
    }
    // Mode, phase, data and connection are all set before PreparaTela, which prepares the screen
    // from them. The form does not take over dados, so the caller must keep that query alive
    // longer than the form.
    std::unique_ptr<TfmrClassificacaoLoteIAE> Abre(QChar modo, int fase, TvdQuery* dados = nullptr) {
        auto f = std::make_unique<TfmrClassificacaoLoteIAE>();
        // The unique_ptr owns the form. If Qt also deleted it on close, it would be destroyed
        // twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->SetOperacao(modo);
        f->cdFase = fase;
        f->dsDadosCad = dados;
        f->SetConexao(&r.Conexao());
        f->PreparaTela();
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Goes through the form as a user would. A failed assertion leaves only this helper, and the
    // calling test carries on.
    void classifica(int fase, const QString& classificacao) {
        auto f = Abre('I', fase);
        ASSERT_EQ(f->seLote->PesquisaCodigo("70"), 0);
        ASSERT_EQ(f->seClassificacao->PesquisaCodigo(classificacao), 0);
        f->Confirma();
    }
    QStringList mensagens;
};

TEST_F(TClassificacaoLoteTeste, ClassificarDuasVezesNaFaseDeixaUmaLinhaComASegunda) {
    classifica(5, "1");
    // Moves the first date far back, so finding today's date later proves that the second save
    // wrote the date too, not only the grade.
    r.Executa("UPDATE emrHistoricoClassificacaoLote SET dtClassificacao = '2020-01-01'");
    classifica(5, "2");
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(ValorInteiro(r.Conexao(), "SELECT COUNT(*) FROM emrHistoricoClassificacaoLote WHERE cdLote = 70"), 1);
    // Joins farm, phase and grade into one text, so a single comparison covers the key and the
    // replaced grade.
    EXPECT_EQ(ValorTexto(r.Conexao(), "SELECT cdEmpresa || '/' || cdFase || '/' || cdClassificacaoLote FROM emrHistoricoClassificacaoLote "
                                      "WHERE cdLote = 70"),
              "1/5/2");
    EXPECT_EQ(ValorTexto(r.Conexao(), "SELECT dtClassificacao FROM emrHistoricoClassificacaoLote WHERE cdLote = 70"),
              QDate::currentDate().toString(Qt::ISODate));
}

TEST_F(TClassificacaoLoteTeste, ExcluirNaFaseCincoDeixaALinhaDaFaseQuatro) {
    // The form only opens in phase 5 here, so the phase 4 row is written directly, with farm,
    // phase and lot as its key.
    GravaClassificacaoLote(r.Conexao(), 'I', {"1", "4", "70"}, "1");
    classifica(5, "2");
    auto dados = std::make_unique<TvdQuery>(&r.Conexao());
    dados->SQL() << "SELECT * FROM emrHistoricoClassificacaoLote WHERE cdLote = 70 AND cdFase = 5";
    dados->Open();
    auto f = Abre('E', 5, dados.get());
    EXPECT_EQ(f->seLote->text().trimmed(), "LOTE 70");
    f->Confirma();
    // LIST joins the remaining phases, so "4" shows both that phase 5 is gone and that nothing
    // else was left.
    EXPECT_EQ(ValorTexto(r.Conexao(), "SELECT LIST(cdFase) FROM emrHistoricoClassificacaoLote WHERE cdLote = 70"), "4");
}

TEST_F(TClassificacaoLoteTeste, LoteDigitadoQueNaoPodeSerClassificadoTemSuaRecusa) {
    struct TCaso {
        const char* digitado;
        QString mensagem;
    };
    const TCaso casos[] = {
        {"LOTE -71", "O lote \"LOTE -71\" não pode registrar operações de \"Classificação de Lote\"."},
        {"LOTE 72", "O lote \"LOTE 72\" não pode registrar essa operação de \"Classificação de Lote\".\r\nSituação atual do lote: fechado."},
    };
    auto f = Abre('I', 5);
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.digitado);
        // One form serves both lots, so the list is emptied to tie each message to its own lot.
        mensagens.clear();
        f->seLote->setText(c.digitado);
        // Runs the lookup directly on the typed text. A refused lot must give exactly one message
        // and leave no code chosen.
        f->seLote->ExecutaLookup(c.digitado);
        EXPECT_EQ(mensagens, QStringList{c.mensagem});
        EXPECT_TRUE(CodigoEscolhido(f->seLote, "cdLote").isEmpty());
    }
    // A name no lot of the farm has: the lookup's own message.
    EXPECT_EQ(RecusaLoteClassificacao(r.Conexao(), "1", "LOTE 99"), QString());
}

TEST_F(TClassificacaoLoteTeste, PainelFechadoNaInclusaoEGuardadoNoIniParaAAlteracao) {
    auto f = Abre('I', 5);
    EXPECT_TRUE(f->pnInfoLote->isHidden());
    EXPECT_TRUE(f->btInfo->isHidden());
    f->seLote->PesquisaCodigo("70");
    EXPECT_FALSE(f->btInfo->isHidden());
    // Each click toggles the panel, and closing the form stores its state: S for open, N for
    // closed.
    f->btInfoClick();
    EXPECT_FALSE(f->pnInfoLote->isHidden());
    EXPECT_EQ(f->LoteMostrado(), "70");
    EXPECT_EQ(f->lbTituloInfo->text(), "Informações do Lote: LOTE 70");
    f->close();
    EXPECT_EQ(LeValorINI("Sistema", "fmrClassificacaoLoteIAE", "Info"), "S");

    GravaClassificacaoLote(r.Conexao(), 'I', {"1", "5", "70"}, "1");
    auto dados = std::make_unique<TvdQuery>(&r.Conexao());
    dados->SQL() << "SELECT * FROM emrHistoricoClassificacaoLote WHERE cdLote = 70 AND cdFase = 5";
    dados->Open();
    // A new form in alteration mode starts from the stored S, so the panel is open without a click
    // and already shows the lot of the row.
    auto a = Abre('A', 5, dados.get());
    EXPECT_FALSE(a->pnInfoLote->isHidden());
    EXPECT_EQ(a->LoteMostrado(), "70");
    a->btInfoClick();
    a->close();
    EXPECT_EQ(LeValorINI("Sistema", "fmrClassificacaoLoteIAE", "Info"), "N");
    // A third form proves that the stored N is read back as well; checking the INI value alone
    // would not show that.
    auto b = Abre('A', 5, dados.get());
    EXPECT_TRUE(b->pnInfoLote->isHidden());
}

}  // namespace
