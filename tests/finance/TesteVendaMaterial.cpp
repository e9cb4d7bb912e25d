// The material sale on the stock fixture (farms 1 and 2; farm 2 consumes material by purchase
// and has the nursery lot 80): the form opened as the store screen opens it, its layouts and
// refusals, and the rows of both farms read back after Confirmar.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "data/herd/EstoqueTeste.h"
#include "data/herd/mrCustomSQL.h"
#include "finance/CompraMaterial.h"
#include "finance/TfmrCadVendaMaterialIAE.h"
#include "finance/VendaMaterial.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The SQL strings and expected rows in this file spell 501 out, so changing the constant alone
// would leave the material's set-up and the comparisons pointing at another code.
constexpr int kMaterial = 501;
// Later than the purchase of 1 March 2025, so the 10 units are in stock on the day of the sale.
// The expected rows repeat this date as text.
const QDate kVenda(2025, 3, 12);

// Each test starts from the rows written in SetUp, drives the form through abre and the choosing
// helpers or calls GravaVendaMaterial directly, and then reads emrLancamentoMaterial back with
// linha and conta. Dialogs are answered by a handler, so no test waits for a person.
class VendaMaterial : public TTesteEstoque {
protected:
    void SetUp() override {
        TTesteEstoque::SetUp();
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        // The handler keeps each text in order of arrival and answers yes to whatever is asked. It
        // captures this fixture, so it must be taken off again before the fixture is destroyed.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 6;  // "Sim"
        });
        // Account 31 is tied to the material below and comes back as cdConta of the buying farm's
        // consumption row.
        r.Executa(QStringLiteral("INSERT INTO evdConta (cdConta, nuConta, nmConta, flOperacao) VALUES (31, 31, 'MATERIAL DE LIMPEZA', 'S')"));
        material(kMaterial, QStringLiteral("LUVA"));
        // The nursery flag on the material and on both farms is what makes phase 4 acceptable for
        // consumption. A test that needs a material without a usable phase turns these flags
        // round.
        r.Executa(QStringLiteral("UPDATE emrMaterial SET cdConta = 31, flCreche = 'S' WHERE cdMaterial = 501"));
        r.Executa(QStringLiteral("UPDATE emrEmpresa SET flCreche = 'S' WHERE cdEmpresa IN (1, 2)"));
        // With this flag a sale to farm 2 writes a consumption besides the purchase. Farm 3, added
        // by one test without the flag, gets the purchase alone.
        r.Executa(QStringLiteral("UPDATE emrEmpresa SET flConsumoMaterialPelaCompra = 'S' WHERE cdEmpresa = 2"));
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (5, 'AGROPECUARIA SUL', 'A')"));
        r.InsereLote(80, QStringLiteral("4"), {}, 2);
        // the opening rows the material's registration writes for every farm
        mat(kMaterial, QDate(1900, 1, 1), "S", 0, 0, 1);
        mat(kMaterial, QDate(1900, 1, 1), "S", 0, 0, 2);
        // 10 units at 2,00 in stock; the farm adds 50% when it sells
        mat(kMaterial, QDate(2025, 3, 1), "C", 10, 2);
        // MATCHING replaces farm 1's row for type M if there is one and inserts it otherwise, so
        // the percentage is 50 either way. An average cost of 2,00 then gives a suggested price of
        // 2,00 * 1,5 = 3,00.
        r.Executa(QStringLiteral("UPDATE OR INSERT INTO emrPercentualVenda (cdEmpresa, flTipo, flTipoCalculo, percentual) "
                                 "VALUES (1, 'M', 'U', 50) MATCHING (cdEmpresa, flTipo)"));
        // These globals are what granjaUmAtual compares later. The consumption flag is the
        // opposite of the one stored for farm 2, so settings left over from farm 2 can be told
        // from farm 1's.
        ContextoGranja.flSPS = QStringLiteral("U");
        ContextoGranja.flHospital = QStringLiteral("U");
        ContextoGranja.flConsumoMaterialPelaCompra = false;
    }
    // The handler and the connection are globals that point into this fixture, so both are cleared
    // before the base class takes its part down.
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        vdAplicacao.SetADOConnection(nullptr);
        TTesteEstoque::TearDown();
    }

    // The form as the store screen opens it: mode I, or A/E on the screen's row of the sale.
    std::unique_ptr<TfmrCadVendaMaterialIAE> abre(QChar modo, const QString& cdVenda = {}) {
        // The row's query is a member because the form keeps a pointer to it after this method
        // returns. Opening another sale replaces the query, so a form already open on a stored
        // sale has to be gone by then.
        if (!cdVenda.isEmpty()) {
            linhaLista = std::make_unique<TvdQuery>(&r.Conexao());
            mrSQLFirebird.RetornaMovimentosMaterial(*linhaLista, cdVenda, {}, {}, {}, {}, {}, QStringLiteral("V"), true);
        }
        auto f = std::make_unique<TfmrCadVendaMaterialIAE>();
        // The unique_ptr owns the form. If Qt also deleted it on close, a Confirma that closes the
        // window would lead to a second delete.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        // Mode, row and connection are handed over before PreparaTela, which lays the form out for
        // them. The events are then processed so that the tests look at a form already shown.
        f->SetOperacao(modo);
        f->dsDadosCad = cdVenda.isEmpty() ? nullptr : linhaLista.get();
        f->SetConexao(&r.Conexao());
        f->PreparaTela();
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Only looks the code up. The reaction that depends on the choice is a separate vdAfterLookup
    // call, which the caller makes where the form has one.
    static void escolhe(TvdSearch* s, const QString& codigo) {
        s->setText(codigo);
        s->PesquisaCodigo(codigo);
    }
    void escolheMaterial(TfmrCadVendaMaterialIAE& f) {
        escolhe(f.seMaterial, QString::number(kMaterial));
        f.seMaterialvdAfterLookup();
    }
    // The order is that of a user: sale type, farm, phase, lot. The material must be chosen
    // beforehand, because without it the form refuses the click on the sale type and stays on the
    // outside buyer.
    void paraGranja(TfmrCadVendaMaterialIAE& f, const QString& granja, const QString& fase, const QString& lote) {
        f.rbVendaGranjaMirel->click();
        escolhe(f.seGranja, granja);
        f.seGranjavdAfterLookup();
        // A disabled phase field is not the user's to change, so whatever the form put there is
        // kept.
        if (!fase.isEmpty() && f.seFase->isEnabled()) {
            escolhe(f.seFase, fase);
            f.seFasevdAfterLookup();
        }
        if (!lote.isEmpty()) escolhe(f.seLote, lote);
    }
    // The price goes in last because choosing the material fills in the suggested one: with 3,00
    // suggested and 10 passed, the reverse order would end at 3,00.
    QString venda(TfmrCadVendaMaterialIAE& f, double qt, double unitario) {
        f.dtMovMaterial->SetData(kVenda);
        if (f.seMaterial->text().isEmpty()) escolheMaterial(f);
        f.qtMovMaterial->SetValor(qt);
        f.moUnitario->SetValor(unitario);
        return {};
    }
    // Returns the first row found as text, its columns joined by bars in the order asked, such as
    // "1|-4|2|NULL|NULL". The condition should therefore pick out one row, as no order is set. No
    // row gives "<nenhuma>", which matches none of the expected texts.
    QString linha(const QString& onde, const QString& colunas) {
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM emrLancamentoMaterial WHERE ") + onde;
        c.Open();
        if (c.IsEmpty()) return QStringLiteral("<nenhuma>");
        QStringList s;
        // NULL is written out so that it differs from an empty text, and trimming removes the
        // blanks that pad fixed-length columns.
        for (int i = 0; i < c.FieldCount(); ++i) s << (c.Fields(i).IsNull() ? QStringLiteral("NULL") : c.Fields(i).AsString().trimmed());
        return s.join(QLatin1Char('|'));
    }
    // rows other than the opening ones
    int conta(const QString& onde) {
        // The brackets keep an OR inside the condition under the filter. Without them,
        // "flTipoLancamento IN ('V', 'U') OR cdEmpresa = 2" would also count farm 2's opening row
        // and give 1 instead of 0.
        return valor(QStringLiteral("SELECT COUNT(*) FROM emrLancamentoMaterial WHERE flTipoLancamento <> 'S' AND (") + onde + QLatin1Char(')')).toInt();
    }
    // The highest key is the latest sale because the generator's keys rise. With no sale on file
    // MAX is NULL and the text comes back empty.
    QString ultimaVenda() {
        return valor(QStringLiteral("SELECT MAX(cdLancamentoMaterial) FROM emrLancamentoMaterial WHERE flTipoLancamento = 'V'")).toString();
    }
    // The settings of farm 1 as the test set them, and farm 1 current.
    void granjaUmAtual() {
        // The current farm is held in two places, ContextoGranja and vdAplicacao, and both must
        // name farm 1 again after work done for the buying farm, whether it succeeded or failed.
        EXPECT_EQ(ContextoGranja.cdEmpresa, QStringLiteral("1"));
        EXPECT_EQ(vdAplicacao.GetEmpresa(), QStringLiteral("1"));
        EXPECT_EQ(ContextoGranja.flSPS, QStringLiteral("U"));
        EXPECT_EQ(ContextoGranja.flHospital, QStringLiteral("U"));
        EXPECT_FALSE(ContextoGranja.flConsumoMaterialPelaCompra);
    }

    QStringList mensagens;
    std::unique_ptr<TvdQuery> linhaLista;
};

// The buying farm's lots a consumption in a phase may go to: from phase 4 on every lot whose
// situation is the phase or a later one (up to 8) or finished ('F'); a pre-nursery consumption
// only pre-nursery and finished lots. Farm 1's lot never shows for farm 2.
TEST_F(VendaMaterial, LotesDaGranjaCompradoraOferecidosPorFase) {
    // The lots get codes 801 to 807 in farm 2 and 808 in farm 1. Situation A belongs to none of
    // the expected lists, and a leak of farm 1's lot would show as a second 4.
    int codigo = 800;
    for (const char* situacao : {"3", "5", "6", "7", "8", "F", "A"}) r.InsereLote(++codigo, QLatin1String(situacao), {}, 2);
    r.InsereLote(++codigo, QStringLiteral("4"), {}, 1);
    const auto situacoes = [&](const char* fase) {
        TvdQuery c(&r.Conexao());
        c.SQL() = SQLLotesFaseOutraGranja(r.Conexao(), QStringLiteral("2"), QLatin1String(fase));
        c.Open();
        QStringList l;
        // Rows whose code is zero or less are passed over, as they are not lots. Sorting
        // afterwards makes the comparison independent of the query's order, with the digits ahead
        // of F.
        for (c.First(); !c.Eof(); c.Next())
            if (c.FieldByName(QStringLiteral("cdLote")).AsInteger() > 0) l << c.FieldByName(QStringLiteral("flSituacao")).AsString().trimmed();
        l.sort();
        return l.join(QLatin1Char(','));
    };
    EXPECT_EQ(situacoes("3"), QStringLiteral("3,F"));
    EXPECT_EQ(situacoes("4"), QStringLiteral("4,5,6,7,8,F")) << "lot 80 of farm 2 is in the nursery";
    EXPECT_EQ(situacoes("5"), QStringLiteral("5,6,7,8,F"));
    EXPECT_EQ(situacoes("6"), QStringLiteral("6,7,8,F"));
    granjaUmAtual();
}

TEST_F(VendaMaterial, VendaExternaGravaMenosQuatroSemGranja) {
    auto f = abre('I');
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Venda de Material"));
    // The choice of sale type is offered because farm 2 exists besides the current one.
    EXPECT_TRUE(f->gbTipoVenda->isVisibleTo(f.get()));
    EXPECT_TRUE(f->rbVendaExterna->isChecked());
    EXPECT_TRUE(f->seEntidade->isVisibleTo(f.get()));
    EXPECT_FALSE(f->seGranja->isVisibleTo(f.get()));
    venda(*f, 4, 10);
    escolhe(f->seEntidade, QStringLiteral("5"));
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join('|').toStdString();
    // The 4 typed on the form is stored as -4, since a sale takes stock out. The note and the farm
    // stay NULL for an outside buyer.
    EXPECT_EQ(linha(QStringLiteral("flTipoLancamento = 'V'"),
                    QStringLiteral("cdEmpresa, cdMaterial, qtMaterial, vlUnitario, cdEntidade, cdNota, cdGranja, dtLancamento")),
              QStringLiteral("1|501|-4|10|5|NULL|NULL|2025-03-12"));
    EXPECT_EQ(conta(QStringLiteral("cdEmpresa = 2")), 0);
    // mode I stays open for the next sale: material, quantity and price cleared, date kept
    EXPECT_TRUE(f->seMaterial->text().isEmpty());
    EXPECT_EQ(f->dtMovMaterial->GetData(), kVenda);
}

TEST_F(VendaMaterial, VendaAOutraGranjaGravaCompraEConsumoDelaComAGranjaAtualDeVolta) {
    auto f = abre('I');
    venda(*f, 4, 10);
    paraGranja(*f, QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("80"));
    // A sale to another farm has neither note nor outside buyer, so those fields give way to the
    // phase and the lot.
    EXPECT_FALSE(f->seNota->isVisibleTo(f.get()));
    EXPECT_FALSE(f->seEntidade->isVisibleTo(f.get()));
    EXPECT_TRUE(f->seFase->isVisibleTo(f.get()));
    EXPECT_TRUE(f->seLote->isVisibleTo(f.get())) << "a creche da granja compradora tem lotes";
    // with MIREL_CAPTURA set, a picture of the form in that folder
    if (const QString pasta = qEnvironmentVariable("MIREL_CAPTURA"); !pasta.isEmpty())
        f->grab().save(pasta + QStringLiteral("/venda_material_granja.png"));
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join('|').toStdString();
    const QString v = ultimaVenda();
    EXPECT_EQ(linha(QStringLiteral("cdLancamentoMaterial = ") + v, QStringLiteral("cdEmpresa, qtMaterial, cdGranja, cdEntidade, cdNota")),
              QStringLiteral("1|-4|2|NULL|NULL"));
    // The rows form a chain: the purchase names the sale as its origin, and the consumption names
    // the purchase. Looking up by the sale's key therefore finds the purchase alone.
    const QString compra = valor(QStringLiteral("SELECT cdLancamentoMaterial FROM emrLancamentoMaterial WHERE cdLancamentoMaterialOrigem = ") + v).toString();
    // The purchase mirrors the sale in farm 2 with the sign turned, +4 at the same price, and
    // names farm 1 as the seller.
    EXPECT_EQ(linha(QStringLiteral("cdLancamentoMaterial = ") + compra,
                    QStringLiteral("cdEmpresa, flTipoLancamento, qtMaterial, vlUnitario, cdGranja, cdEntidade, dtLancamento")),
              QStringLiteral("2|C|4|10|1|NULL|2025-03-12"));
    // The consumption takes the 4 units out again, leaving farm 2's stock unchanged (4 - 4 = 0),
    // and carries the chosen phase and lot with a unit price of zero.
    EXPECT_EQ(linha(QStringLiteral("cdLancamentoMaterialOrigem = ") + compra,
                    QStringLiteral("cdEmpresa, flTipoLancamento, qtMaterial, vlUnitario, cdFase, cdLote, cdConta")),
              QStringLiteral("2|U|-4|0|4|80|31"));
    // keys from the generator, each above the one before
    const QString consumo = valor(QStringLiteral("SELECT cdLancamentoMaterial FROM emrLancamentoMaterial WHERE cdLancamentoMaterialOrigem = ") + compra).toString();
    // Compared as numbers, because as text "9" would rank above "10".
    EXPECT_GT(compra.toLongLong(), v.toLongLong());
    EXPECT_GT(consumo.toLongLong(), compra.toLongLong());
    granjaUmAtual();
}

TEST_F(VendaMaterial, FalhaNoConsumoDaCompradoraNaoDeixaLinhaEVoltaAGranjaUm) {
    r.Executa(QStringLiteral("CREATE EXCEPTION E_TESTE_MATERIAL 'falha forcada'"));
    // The trigger fails only on the buying farm's consumption, which is written after the sale and
    // the purchase. Both of those must be undone with it, so a save that committed row by row
    // would leave them behind.
    r.Executa(QStringLiteral("CREATE TRIGGER T_TESTE_MATERIAL FOR emrLancamentoMaterial BEFORE INSERT AS BEGIN "
                             "IF (NEW.flTipoLancamento = 'U' AND NEW.cdEmpresa = 2) THEN EXCEPTION E_TESTE_MATERIAL; END"));
    auto f = abre('I');
    venda(*f, 4, 10);
    paraGranja(*f, QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("80"));
    EXPECT_ANY_THROW(f->Confirma());
    EXPECT_EQ(conta(QStringLiteral("flTipoLancamento IN ('V', 'U') OR cdEmpresa = 2")), 0);
    EXPECT_EQ(conta(QStringLiteral("cdEmpresa = 2")), 0);
    granjaUmAtual();
}

TEST_F(VendaMaterial, AlteradaParaCompradorExternoApagaAsLinhasDaGranjaEParaAGranjaTresAsMove) {
    r.InsereGranja(3);
    TVendaMaterial v;
    v.cdMaterial = QString::number(kMaterial);
    v.data = kVenda;
    v.quantidade = 4;
    v.unitario = 10;
    v.cdGranja = QStringLiteral("2");
    v.cdFase = QStringLiteral("4");
    v.cdLote = QStringLiteral("80");
    const QString cd = GravaVendaMaterial(r.Conexao(), QLatin1Char('I'), {}, v);
    ASSERT_EQ(conta(QStringLiteral("cdEmpresa = 2")), 2);

    {  // to farm 3, which does not consume by purchase: only its purchase
        auto f = abre('A', cd);
        EXPECT_TRUE(f->rbVendaGranjaMirel->isChecked());
        EXPECT_EQ(CodigoEscolhido(f->seGranja, "cdEmpresa"), QStringLiteral("2"));
        EXPECT_EQ(CodigoEscolhido(f->seFase, "cdFase"), QStringLiteral("4"));
        EXPECT_EQ(CodigoEscolhido(f->seLote, "cdLote"), QStringLiteral("80"));
        // The form shows the quantity as positive although the row holds -4.
        EXPECT_DOUBLE_EQ(f->qtMovMaterial->GetValor(), 4);
        escolhe(f->seGranja, QStringLiteral("3"));
        f->seGranjavdAfterLookup();
        EXPECT_FALSE(f->seFase->isVisibleTo(f.get()));
        ASSERT_NO_THROW(f->Confirma()) << mensagens.join('|').toStdString();
    }
    // Both of farm 2's rows must go, including the consumption, which is linked to the sale only
    // through the purchase.
    EXPECT_EQ(conta(QStringLiteral("cdEmpresa = 2")), 0);
    // The sale keeps its key when altered, so farm 3's new purchase is found through the same
    // origin.
    EXPECT_EQ(linha(QStringLiteral("cdLancamentoMaterialOrigem = ") + cd, QStringLiteral("cdEmpresa, flTipoLancamento, qtMaterial, cdGranja")),
              QStringLiteral("3|C|4|1"));
    EXPECT_EQ(conta(QStringLiteral("cdEmpresa = 3 AND flTipoLancamento = 'U'")), 0);

    {  // to an outside buyer: farm 3 loses its purchase
        auto f = abre('A', cd);
        EXPECT_EQ(CodigoEscolhido(f->seGranja, "cdEmpresa"), QStringLiteral("3"));
        f->rbVendaExterna->click();
        EXPECT_FALSE(f->seGranja->isVisibleTo(f.get()));
        escolhe(f->seEntidade, QStringLiteral("5"));
        ASSERT_NO_THROW(f->Confirma()) << mensagens.join('|').toStdString();
    }
    EXPECT_EQ(conta(QStringLiteral("cdEmpresa IN (2, 3)")), 0);
    // The same sale row now names the buyer, and the farm has gone back to NULL.
    EXPECT_EQ(linha(QStringLiteral("cdLancamentoMaterial = ") + cd, QStringLiteral("qtMaterial, cdGranja, cdEntidade")),
              QStringLiteral("-4|NULL|5"));
    granjaUmAtual();
}

TEST_F(VendaMaterial, ExclusaoDeVendaAOutraGranjaLevaAsLinhasDela) {
    TVendaMaterial v;
    v.cdMaterial = QString::number(kMaterial);
    v.data = kVenda;
    v.quantidade = 2;
    v.unitario = 3;
    v.cdGranja = QStringLiteral("2");
    // No lot is given here, and the consumption is written all the same: the count below expects
    // two rows in farm 2.
    v.cdFase = QStringLiteral("4");
    const QString cd = GravaVendaMaterial(r.Conexao(), QLatin1Char('I'), {}, v);
    ASSERT_EQ(conta(QStringLiteral("cdEmpresa = 2")), 2);
    auto f = abre('E', cd);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join('|').toStdString();
    EXPECT_EQ(conta(QStringLiteral("flTipoLancamento IN ('V', 'U') OR cdEmpresa = 2")), 0);
}

TEST_F(VendaMaterial, SoComAsGranjasZeroEUmACaixaDoTipoDeVendaNuncaAparece) {
    // The lots and entries that name farm 2 are deleted before the farm itself.
    r.Executa(QStringLiteral("DELETE FROM emrLote WHERE cdEmpresa = 2"));
    r.Executa(QStringLiteral("DELETE FROM emrLancamentoMaterial WHERE cdEmpresa = 2"));
    r.Executa(QStringLiteral("DELETE FROM emrEmpresa WHERE cdEmpresa = 2"));
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrEmpresa")).toInt(), 2);
    auto f = abre('I');
    EXPECT_FALSE(f->HaOutrasGranjas());
    EXPECT_FALSE(f->gbTipoVenda->isVisibleTo(f.get()));
    EXPECT_FALSE(f->seGranja->isVisibleTo(f.get()));
    EXPECT_FALSE(f->seFase->isVisibleTo(f.get()));
    EXPECT_TRUE(f->seEntidade->isVisibleTo(f.get()));
    // Choosing the material runs the form's reaction to it, which must not bring the hidden box
    // back.
    escolheMaterial(*f);
    EXPECT_FALSE(f->gbTipoVenda->isVisibleTo(f.get()));
}

TEST_F(VendaMaterial, TipoDeVendaSemMaterialERecusado) {
    auto f = abre('I');
    // The click is refused with one message, and the form has to put the mark back on the outside
    // buyer itself, since the click had already moved it.
    f->rbVendaGranjaMirel->click();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0], QStringLiteral("O campo \"Material\" deve ser selecionado."));
    EXPECT_TRUE(f->rbVendaExterna->isChecked());
    EXPECT_FALSE(f->seGranja->isVisibleTo(f.get()));
}

TEST_F(VendaMaterial, PrecoSugeridoComMarkupEAlertaDeEstoqueQueNaoBloqueia) {
    auto f = abre('I');
    f->dtMovMaterial->SetData(kVenda);
    escolheMaterial(*f);
    // average cost 2,00 raised by 50%
    EXPECT_DOUBLE_EQ(f->moUnitario->GetValor(), 3.0);
    EXPECT_TRUE(f->lbPrecoSugerido->isVisibleTo(f.get()));
    EXPECT_DOUBLE_EQ(f->Estoque(), 10);
    f->qtMovMaterial->SetValor(12);
    // Setting the value from code moves no focus, so the check made on leaving the field is called
    // by hand. 12 asked against 10 in stock raises the alert, yet the sale is still saved.
    f->qtMovMaterialExit();
    EXPECT_TRUE(f->stQuantidade->vdMostraAlerta());
    escolhe(f->seEntidade, QStringLiteral("5"));
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join('|').toStdString();
    EXPECT_EQ(linha(QStringLiteral("flTipoLancamento = 'V'"), QStringLiteral("qtMaterial, vlUnitario")), QStringLiteral("-12|3"));

    // altered: the stored price stays and the sale's own quantity is available again
    auto a = abre('A', ultimaVenda());
    EXPECT_DOUBLE_EQ(a->moUnitario->GetValor(), 3.0);
    EXPECT_FALSE(a->lbPrecoSugerido->isVisibleTo(a.get()));
    // After the sale the stock is 10 - 12 = -2, and the sale's own 12 are given back while it is
    // being altered: -2 + 12 = 10. Asking for exactly 10 then raises no alert.
    EXPECT_DOUBLE_EQ(a->Estoque(), 10);
    a->qtMovMaterial->SetValor(10);
    a->qtMovMaterialExit();
    EXPECT_FALSE(a->stQuantidade->vdMostraAlerta());
}

TEST_F(VendaMaterial, MaterialSemFaseNaGranjaCompradoraERecusado) {
    // The material is now for maternity only and farm 2 has no maternity, so the two share no
    // phase. The form must say so and empty the farm field again.
    r.Executa(QStringLiteral("UPDATE emrMaterial SET flCreche = 'N', flMaternidade = 'S' WHERE cdMaterial = 501"));
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flMaternidade = 'N' WHERE cdEmpresa = 2"));
    auto f = abre('I');
    venda(*f, 1, 1);
    f->rbVendaGranjaMirel->click();
    escolhe(f->seGranja, QStringLiteral("2"));
    f->seGranjavdAfterLookup();
    EXPECT_TRUE(mensagens.contains(MsgSemFaseConsumoMaterial)) << mensagens.join('|').toStdString();
    EXPECT_TRUE(f->seGranja->text().isEmpty());
    EXPECT_EQ(ValidaFaseConsumo(r.Conexao(), QString::number(kMaterial), QStringLiteral("2"), {}), MsgSemFaseConsumoMaterial);
}

TEST_F(VendaMaterial, FaseDeConsumoForaDasDoMaterialNaGranjaERecusada) {
    // An empty text means accepted. Phase 4 passes through the nursery flags of material and farm,
    // and phase 2 has no such pair.
    EXPECT_TRUE(ValidaFaseConsumo(r.Conexao(), QString::number(kMaterial), QStringLiteral("2"), QStringLiteral("4")).isEmpty());
    EXPECT_EQ(ValidaFaseConsumo(r.Conexao(), QString::number(kMaterial), QStringLiteral("2"), QStringLiteral("2")),
              MsgFaseConsumoMaterialInvalida);
    // a code is matched whole, never as a digit of another
    EXPECT_EQ(ValidaFaseConsumo(r.Conexao(), QString::number(kMaterial), QStringLiteral("2"), QStringLiteral("44")),
              MsgFaseConsumoMaterialInvalida);
}

TEST_F(VendaMaterial, NotaEscolhidaTrazOCompradorEOPrendeEPassarDoTotalPergunta) {
    r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, nuNota, flTipoNota, cdEntidade, cdEmpresa, dtNota, vlTotalNota) "
                             "VALUES (41, '123', 'E', 5, 1, '2025-03-12', 30)"));
    auto f = abre('I');
    venda(*f, 4, 10);  // 40,00 on a note of 30,00
    escolhe(f->seNota, QStringLiteral("41"));
    f->seNotavdAfterLookup();
    EXPECT_EQ(CodigoEscolhido(f->seEntidade, "cdEntidade"), QStringLiteral("5"));
    EXPECT_FALSE(f->seEntidade->isEnabled());
    // Earlier messages are dropped so that the first one left is the question asked on confirming.
    mensagens.clear();
    // The button is clicked instead of calling Confirma, so the question is reached the way a user
    // reaches it. It must quote the note's number 123, while the row stores its key 41.
    f->btConfirmar->click();
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("123"))) << mensagens.join('|').toStdString();
    // answered "Sim": written with the note and its buyer
    EXPECT_EQ(linha(QStringLiteral("flTipoLancamento = 'V'"), QStringLiteral("qtMaterial, cdNota, cdEntidade, cdGranja")),
              QStringLiteral("-4|41|5|NULL"));
}

}  // namespace
