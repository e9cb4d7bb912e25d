// The account form offscreen on the farm database: numbering per kind, duplicate names, the
// apportionment over the phases and its rows on every farm, the opener's permission.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "registrations/TfvdCadContaFinanceiraIAE.h"
#include "support/BancoFazenda.h"
#include "support/RestauraAplicacao.h"
#include "support/ValoresBanco.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the account form offscreen as a user would: the fixture opens it in insert, alter or
// exclude mode, fills and confirms it, then checks the outcome with plain SQL and the captured
// messages. Two farms are created on the test database, and the current one lives in the global
// ContextoGranja, which the form depends on, so a case switches farms through granja() before
// opening a form. Refusals surface as a silent abort plus a captured message, or as an EvdErro.
// The global context and the message handler are shared state and are put back after each case.
class CadContaFinanceira : public ::testing::Test {
protected:
    void SetUp() override {
        // The global context is copied before granja() overwrites it, so TearDown can hand the
        // next case the state it found.
        globais = ContextoGranja;
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetUsuario(QStringLiteral("0"));
        vdAplicacao.SetADOConnection(&banco.Conexao());
        // Both farms work reproduction, maternity, nursery and finishing but not pre-nursery or
        // rearing. That is why the cases below leave those two shares at zero and expect the
        // pre-nursery panel to be hidden.
        for (int e : {1, 2})
            banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flSPS, flReproducao, flMaternidade, "
                                                          "flPreCreche, flCreche, flRecria, flTerminacao) VALUES (%1, 'GRANJA %1', 'C', "
                                                          "'S', 'S', 'N', 'S', 'N', 'S')")
                                               .arg(e));
        granja(QStringLiteral("1"));
        // Messages are collected and answered with 1 instead of being shown, so no dialog waits
        // for a user. The lambda captures this fixture and therefore must be removed in TearDown,
        // before the fixture is destroyed.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        ContextoGranja = globais;
    }
    // Makes cd the current farm and reloads its data from the database. It must also be called
    // after an UPDATE of emrEmpresa, because the context holds values loaded earlier.
    void granja(const QString& cd) {
        DefineEmpresaGlobais(ContextoGranja, cd);
        CarregaDadosGranja(banco.Conexao(), ContextoGranja, false);
    }
    // Mode, record, permission and connection are set before PreparaTela, so the screen is
    // prepared with all of them known. The form holds dados as a plain pointer, so the caller
    // keeps that query alive for as long as it uses the form.
    std::unique_ptr<TfmrCadContaFinanceiraIAE> abre(QChar modo, TvdQuery* dados = nullptr, bool permite = true) {
        auto f = std::make_unique<TfmrCadContaFinanceiraIAE>();
        // The unique_ptr owns the form. With delete-on-close left on, closing would destroy it and
        // the pointer would delete it a second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->SetOperacao(modo);
        f->dsDadosCad = dados;
        f->PermiteAlterarConta = permite;
        f->SetConexao(&banco.Conexao());
        f->PreparaTela();
        f->show();
        // Runs the events queued by show(), so the form has settled before a case touches it.
        QApplication::processEvents();
        return f;
    }
    // Fills and confirms a new account; its code.
    QString inclui(int tipo, const QString& grupo, const QString& nome, const QList<double>& rateio = {}) {
        auto f = abre(QLatin1Char('I'));
        f->rgTipo->SetItemIndex(tipo);
        // The click handler is called by hand after the index is set, so whatever depends on the
        // account kind is up to date before the group is looked up.
        f->rgTipoClick();
        f->seGrupoConta->PesquisaCodigo(grupo);
        f->edNomeConta->setText(nome);
        TvdMoney* fases[] = {f->vlReproducao, f->vlMaternidade, f->vlPreCreche, f->vlCreche, f->vlRecria, f->vlTerminacao};
        for (int i = 0; i < rateio.size(); ++i) fases[i]->SetValor(rateio[i]);
        f->Confirma();
        return f->Codigo();
    }
    // The account as the account tree lists it.
    std::unique_ptr<TvdQuery> registro(const QString& cdConta) {
        // The flOperacao column is renamed Tipo here, so the record carries the field names the
        // form is given when opened from the tree.
        auto q = std::make_unique<TvdQuery>(&banco.Conexao());
        q->SQL() << QStringLiteral("SELECT cdConta, nmConta, cdGrupoConta, flOperacao AS Tipo FROM evdConta WHERE cdConta = ") + cdConta;
        q->Open();
        return q;
    }
    // Flattens the account's rows to one string in farm order, such as "2:40/60/0/0" for farm 2
    // with 40 in reproduction and 60 in maternity. Pre-nursery and rearing are not part of it. An
    // account without rows gives an empty string.
    QString rateio(const QString& cdConta) {
        TvdQuery q(&banco.Conexao());
        q.SQL() << QStringLiteral("SELECT cdEmpresa, rateioReproducao, rateioMaternidade, rateioCreche, rateioTerminacao FROM "
                                  "emrContaRateioFase WHERE cdConta = ") + cdConta + QStringLiteral(" ORDER BY cdEmpresa");
        q.Open();
        QStringList l;
        for (q.First(); !q.Eof(); q.Next())
            l << QStringLiteral("%1:%2/%3/%4/%5")
                     .arg(q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(3).AsString(),
                          q.Fields(4).AsString());
        return l.join(QLatin1Char(' '));
    }

    // Declaration order matters: banco is built from ambiente, and members are destroyed in
    // reverse, so the environment outlives the database.
    TAmbienteTeste ambiente;
    TBancoFazenda banco{ambiente};
    TRestauraAplicacao restaura;
    TGlobaisGranja globais;
    QStringList mensagens;
};

TEST_F(CadContaFinanceira, NumeroPorTipoDeOperacao) {
    // The table is emptied so that both sequences start at 1 whatever accounts the database came
    // with.
    banco.Conexao().ExecutaComando(QStringLiteral("DELETE FROM evdConta"));
    EXPECT_EQ(ProximoNumeroConta(banco.Conexao(), QLatin1Char('S')), QStringLiteral("000001"));
    // Kind 0 is stored as 'S' and kind 1 as 'E', each with its own sequence. The three insertions
    // give 1 S, 1 E and 2 S, so the next 'E' number is 2. ProximoNumeroConta pads it to six
    // digits, while the stored number reads back as a bare 1 or 2.
    const QString despesa = inclui(0, QStringLiteral("4"), QStringLiteral("RAÇÃO INICIAL"));
    const QString receita = inclui(1, QStringLiteral("1"), QStringLiteral("VENDA DE LEITOAS"));
    const QString despesa2 = inclui(0, QStringLiteral("7"), QStringLiteral("DIESEL"));
    const auto numero = [this](const QString& cd) {
        return ValorTexto(banco.Conexao(), QStringLiteral("SELECT nuConta || ' ' || flOperacao FROM evdConta WHERE cdConta = ") + cd);
    };
    EXPECT_EQ(numero(despesa), QStringLiteral("1 S"));
    EXPECT_EQ(numero(receita), QStringLiteral("1 E"));
    EXPECT_EQ(numero(despesa2), QStringLiteral("2 S"));
    EXPECT_EQ(ProximoNumeroConta(banco.Conexao(), QLatin1Char('E')), QStringLiteral("000002"));
}

TEST_F(CadContaFinanceira, NomeRepetidoEmQualquerTipoEhRecusado) {
    inclui(0, QStringLiteral("4"), QStringLiteral("SUPLEMENTOS"));
    // The second account differs in kind and group and has blanks around its name, so the refusal
    // shows that only the trimmed name counts. The exact message list also proves the first
    // insertion raised none.
    EXPECT_THROW(inclui(1, QStringLiteral("2"), QStringLiteral(" SUPLEMENTOS ")), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Conta Financeira já cadastrada.")});
    EXPECT_EQ(ValorInteiro(banco.Conexao(), QStringLiteral("SELECT COUNT(*) FROM evdConta WHERE nmConta = 'SUPLEMENTOS'")), 1);
}

TEST_F(CadContaFinanceira, RateioSomaZeroOuCem) {
    struct Caso {
        const char* nome;
        QList<double> rateio;
        bool aceito;
    };
    // Totals traced: 60 + 30 is 90 and 60 + 50 is 110, both refused, while 33.33 + 33.33 + 33.34
    // is exactly 100. The third value of that case is the pre-nursery, left at 0, so 33.34 goes to
    // the nursery. A total of 0 is accepted as an account without apportionment.
    const Caso casos[] = {
        {"tudo zero", {0, 0, 0, 0, 0, 0}, true},
        {"60 mais 30", {60, 30}, false},
        {"terços", {33.33, 33.33, 0, 33.34}, true},
        {"acima de cem", {60, 50}, false},
    };
    int i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        // Each case gets its own name, otherwise an accepted account could make a later one fail
        // for a duplicate name instead of for its shares.
        const QString nome = QStringLiteral("CONTA RATEIO %1").arg(++i);
        if (c.aceito) {
            EXPECT_FALSE(inclui(0, QStringLiteral("8"), nome, c.rateio).isEmpty());
            EXPECT_TRUE(mensagens.isEmpty());
        } else {
            EXPECT_THROW(inclui(0, QStringLiteral("8"), nome, c.rateio), EAbortSilencioso);
            EXPECT_EQ(mensagens, QStringList{QStringLiteral("O percentual de rateio por fases deve totalizar 100%.")});
            // A refused total must leave no account behind, so the check runs before anything is
            // written for good.
            EXPECT_EQ(ValorInteiro(banco.Conexao(), QStringLiteral("SELECT COUNT(*) FROM evdConta WHERE nmConta = '") + nome + '\''), 0);
        }
    }
}

TEST_F(CadContaFinanceira, NovaContaNaGranja2TemZerosNasOutras) {
    granja(QStringLiteral("2"));
    // The insertion writes one row per farm, farm 0 included, which comes with the database. The
    // typed 40 and 60 land on the current farm's row, and the other farms get zeros.
    const QString cd = inclui(0, QStringLiteral("6"), QStringLiteral("DIARISTAS"), {40, 60});
    EXPECT_EQ(rateio(cd), QStringLiteral("0:0/0/0/0 1:0/0/0/0 2:40/60/0/0"));
    // Altered on farm 1: only farm 1's row changes.
    granja(QStringLiteral("1"));
    auto dados = registro(cd);
    auto f = abre(QLatin1Char('A'), dados.get());
    // Farm 1's own row is loaded, not the 60 that farm 2 stored for the same account.
    EXPECT_EQ(f->vlMaternidade->GetValor(), 0);
    EXPECT_FALSE(f->pnPreCreche->isVisibleTo(f.get()));  // the farm has no pre-nursery
    f->vlCreche->SetValor(100);
    f->Confirma();
    EXPECT_EQ(rateio(cd), QStringLiteral("0:0/0/0/0 1:0/0/100/0 2:40/60/0/0"));
}

TEST_F(CadContaFinanceira, AberturaSoDoRateioESistemaQ) {
    const QString cd = inclui(0, QStringLiteral("6"), QStringLiteral("INTEGRADORA"), {100});
    auto dados = registro(cd);
    // With the permission off, the form opens with the account's kind, group and name filled in
    // but locked, while the shares stay editable.
    auto f = abre(QLatin1Char('A'), dados.get(), false);
    EXPECT_EQ(f->edNomeConta->text(), QStringLiteral("INTEGRADORA"));
    EXPECT_EQ(f->rgTipo->ItemIndex(), 0);
    EXPECT_EQ(f->seGrupoConta->RetornaCampo(QStringLiteral("cdGrupoConta")).AsString().trimmed(), QStringLiteral("6"));
    EXPECT_FALSE(f->rgTipo->isEnabled());
    EXPECT_FALSE(f->seGrupoConta->isEnabled());
    EXPECT_FALSE(f->edNomeConta->isEnabled());
    EXPECT_TRUE(f->vlMaternidade->isEnabled());
    EXPECT_EQ(f->stTotal->text(), QStringLiteral("100,00%"));
    f->close();

    // The farm's flSPS changes in the database, so granja() must run again before the next form is
    // opened, or the form would still work with 'C'.
    banco.Conexao().ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET flSPS = 'Q' WHERE cdEmpresa = 1"));
    granja(QStringLiteral("1"));
    // Stores 20 and 80 on purpose: the form must then show 100 in reproduction, which proves that
    // on a 'Q' farm it does not take the stored split. The total is 100 either way, so the
    // reproduction field is the telling check.
    banco.Conexao().ExecutaComando(QStringLiteral("UPDATE emrContaRateioFase SET rateioReproducao = 20, rateioTerminacao = 80 "
                                                  "WHERE cdConta = ") + cd + QStringLiteral(" AND cdEmpresa = 1"));
    auto q = abre(QLatin1Char('A'), dados.get());
    EXPECT_EQ(q->vlReproducao->GetValor(), 100);
    EXPECT_EQ(q->stTotal->text(), QStringLiteral("100,00%"));
}

TEST_F(CadContaFinanceira, ExclusaoRecusadaEnquantoUsadaEDepoisApagaORateio) {
    const QString cd = inclui(0, QStringLiteral("6"), QStringLiteral("TEMPORARIA"));
    // A financial entry pointing at the account is enough to block its exclusion.
    banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdConta, cdEmpresa) VALUES (1, ") + cd +
                                   QStringLiteral(", 1)"));
    auto dados = registro(cd);
    {
        auto f = abre(QLatin1Char('E'), dados.get());
        try {
            f->Confirma();
            // Reached only if Confirma returns normally. ADD_FAILURE records the failure without
            // throwing, so the handler below is not mistaken for a pass.
            ADD_FAILURE() << "excluded while an entry uses it";
        } catch (const EvdErro& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Item não pode ser excluído. \rEstá vinculado a tabela de Movimentação Financeira"));
        }
    }
    EXPECT_EQ(ValorInteiro(banco.Conexao(), QStringLiteral("SELECT COUNT(*) FROM evdConta WHERE cdConta = ") + cd), 1);
    // With the entry gone the same exclusion goes through, and the apportionment rows of every
    // farm must go with the account. The empty result of rateio() stands for no rows at all.
    banco.Conexao().ExecutaComando(QStringLiteral("DELETE FROM evdMovFinanceira WHERE cdMovFinanceira = 1"));
    auto f = abre(QLatin1Char('E'), dados.get());
    f->Confirma();
    EXPECT_EQ(ValorInteiro(banco.Conexao(), QStringLiteral("SELECT COUNT(*) FROM evdConta WHERE cdConta = ") + cd), 0);
    EXPECT_EQ(rateio(cd), QString());
}

}  // namespace
