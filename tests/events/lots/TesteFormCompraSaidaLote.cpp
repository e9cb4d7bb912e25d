// Purchases into a lot and the other exits, and the rules every lot movement shares: the date
// tolerance of sales, the stock replayed after the write (with the quantity a sale could have
// had), the withdrawal question, and the deletion that later movements forbid.
#include "LoteFormTeste.h"

#include "events/lots/TfmrCadCompraLoteIAE.h"
#include "events/lots/TfmrCadMorteIAE.h"
#include "events/lots/TfmrCadOutrasSaidasLoteIAE.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

#include <QLabel>

namespace {

constexpr int kLote = 10;

// A sale as the lot sale form records it: the movement base with the letter V alone.
class TVendaTeste : public TfmrCadMovimentacaoBaseIAE {
public:
    // The movement type, the operation name and the lot lookup are all set before the base
    // PreparaTela runs, so the base finds them in place. GaranteCriacao comes first because seLote
    // is used right after it.
    void PreparaTela() override {
        GaranteCriacao();
        TipoMovimento = QLatin1Char('V');
        NomeOperacao = QStringLiteral("Venda");
        seLote->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
        // The phase is passed twice, once alone and once with H appended: for phase 6 the two
        // texts are "6" and "6,H". The result is written straight into the lookup's SQL.
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, QString::number(cdFase),
                                                QString::number(cdFase) + QStringLiteral(",H"), {}, false, 0);
        TfmrCadMovimentacaoBaseIAE::PreparaTela();
    }
    // The base fills v first and the sale type is set afterwards, so N stands whatever the base
    // put in that field.
    void PegaValoresMovimento(TValoresMovimento& v) override {
        TfmrCadMovimentacaoBaseIAE::PegaValoresMovimento(v);
        v.flTipoVenda = QStringLiteral("N");
    }
};

class FormMovimentoLote : public TTesteFormLote {
protected:
    // Builds the sale form by hand instead of through abreMovimento, because TVendaTeste is local
    // to this test. The fixture keeps ownership of the query in lista and the form gets a raw
    // pointer, so the fixture must outlive the form. A second call replaces lista and destroys the
    // query the first form was given; use one sale form per test.
    std::unique_ptr<TVendaTeste> venda(int fase = 6) {
        auto f = std::make_unique<TVendaTeste>();
        lista = std::make_unique<TvdQuery>(&r.Conexao());
        // The condition 1 = 0 opens a result with the table's columns and no rows, which is enough
        // for an insertion.
        lista->SQL() << QStringLiteral("SELECT * FROM emrMovAnimais WHERE 1 = 0");
        lista->Open();
        // The phase has to be set before PreparaTela, which builds the lot query from it.
        f->cdFase = fase;
        f->SetOperacao(QLatin1Char('I'));
        f->dsDadosCad = lista.get();
        f->SetConexao(&r.Conexao());
        f->PreparaTela();
        f->show();
        return f;
    }
    // Leaves the date and the quantity fields after filling them, so the checks made on leaving
    // run as they would for a user. Nothing here catches a refusal: the values given must pass
    // those checks, and what Confirma refuses is left for the test to see.
    void preencheSaida(TfmrCadMovimentacaoBaseIAE& f, const QDate& data, int quantidade) {
        escolhe(f.seLote, kLote);
        f.daMovimentacao->SetData(data);
        sai(f.daMovimentacao);
        f.qtAnimais->SetValor(quantidade);
        sai(f.qtAnimais);
    }
    // The lot is written as a literal 10 and has to follow kLote if that changes.
    int vendas() { return conta(QStringLiteral("FROM emrMovAnimais WHERE flTipo = 'V' AND cdLote = 10")); }
};

// Pins both sides of the limit: a sale dated five days after kHoje passes and one dated six days
// after is refused. For a death the limit is kHoje itself, so one day ahead is already refused.
TEST_F(FormMovimentoLote, VendaAceitaCincoDiasAdianteEAsOutrasNenhum) {
    lote(kLote, 6, QDate(2025, 5, 1), 8);
    auto v = venda();
    escolhe(v->seLote, kLote);
    // SetData stays outside the expectation because the refusal is expected on leaving the field,
    // not on setting it.
    v->daMovimentacao->SetData(kHoje.addDays(5));
    EXPECT_NO_THROW(sai(v->daMovimentacao));
    v->daMovimentacao->SetData(kHoje.addDays(6));
    EXPECT_THROW(sai(v->daMovimentacao), EAbortSilencioso);
    auto m = abreMovimento<TfmrCadMorteIAE>("TfmrCadMorteIAE", 'I', 6);
    escolhe(m->seLote, kLote);
    m->daMovimentacao->SetData(kHoje.addDays(1));
    EXPECT_THROW(sai(m->daMovimentacao), EAbortSilencioso);
    m->daMovimentacao->SetData(kHoje);
    EXPECT_NO_THROW(sai(m->daMovimentacao));
}

// The lot's first entry is on 1 May. The day before is refused and 1 May itself is accepted, so
// the lower bound is inclusive.
TEST_F(FormMovimentoLote, DataAntesDaPrimeiraMovimentacaoDoLoteNaFaseRecusada) {
    lote(kLote, 6, QDate(2025, 5, 1), 8);
    auto v = venda();
    escolhe(v->seLote, kLote);
    v->daMovimentacao->SetData(QDate(2025, 4, 30));
    // Cleared just before the step under test, so that the comparison with a one-item list also
    // proves that no second message was shown.
    mensagens.clear();
    EXPECT_THROW(sai(v->daMovimentacao), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A data de entrada do lote \"L10\" na terminação foi 01/05/25.\r\rVocê está "
                                                    "tentando registrar uma operação com data anterior.")});
    v->daMovimentacao->SetData(QDate(2025, 5, 1));
    EXPECT_NO_THROW(sai(v->daMovimentacao));
}

// The lot gets 15 animals on 1 May and 15 more on 20 May. A sale of 20 on 10 May fits the total of
// 30 but not the 15 present that day, so it passes on leaving the quantity and is refused by
// Confirma. A sale of 15 takes the stock of 10 May to exactly zero and is accepted.
TEST_F(FormMovimentoLote, VendaAlemDoEstoqueDaDataNaoGravaEDizODisponivel) {
    lote(kLote, 6, QDate(2025, 5, 1), 15);
    movimento(kLote, 6, QStringLiteral("C"), QDate(2025, 5, 20), 15);
    auto v = venda();
    preencheSaida(*v, QDate(2025, 5, 10), 20);  // 30 in the lot: the balance check lets it pass
    mensagens.clear();
    EXPECT_THROW(v->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Essa quantidade de animais (20) não está disponível em 10/05/25 para a operação "
                                                    "de \"Venda\".\r\n\r\nQuantidade disponível para a data da venda: 15\r\n\r\n* "
                                                    "Verificar a Ficha do Lote")});
    // The refusal comes after the row was written, so a count of zero shows that the write was
    // undone.
    EXPECT_EQ(vendas(), 0);
    // The same form is confirmed again after the refusal: a refused Confirma must leave it usable,
    // with only the quantity to correct.
    v->qtAnimais->SetValor(15);
    EXPECT_NO_THROW(v->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vendas(), 1);
}

// The medicine is applied on 10 May with 10 days of withdrawal, which gives the 20/05/25 of the
// message. The sale on 13 May falls inside that period. Answer 7 stops the sale with nothing
// written, and answer 6 on the same form writes it.
TEST_F(FormMovimentoLote, VendaNaCarenciaPerguntaESimGrava) {
    lote(kLote, 6, QDate(2025, 5, 1), 8);
    r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, nuDiasCarencia, flTerminacao, flSituacao) "
                             "VALUES (901, 'ANTIBIOTICO TESTE', 'M', 10, 'S', 'A')"));
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, flTipoLancamento, "
                             "qtVacina, cdFase, cdLote, flTipoAnimal) VALUES (901, 1, 901, '2025-05-10', 'U', -3, 6, %1, 'L')")
                  .arg(kLote));
    auto v = venda();
    preencheSaida(*v, QDate(2025, 5, 13), 2);
    resposta = 7;
    mensagens.clear();
    EXPECT_THROW(v->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O período de carência para esse lote ainda não venceu (20/05/25).\r\rDeseja "
                                                    "registrar a venda mesmo assim?")});
    EXPECT_EQ(vendas(), 0);
    resposta = 6;
    EXPECT_NO_THROW(v->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vendas(), 1);
}

// The purchase of 10 is the lot's only entry and all 10 are sold on 10 May. Without the purchase
// the stock of that day would be 0 - 10 = -10, so the deletion is refused. Once the sale is gone
// the same deletion passes and takes the finance row with it.
TEST_F(FormMovimentoLote, ExclusaoDeCompraJaVendidaRecusadaEComFinanceiroApagaOs) {
    // The lot is inserted without animals. The helper lote() would add an entry of its own, and
    // the purchase would no longer be the one that covers the sale.
    r.InsereLoteComDatas(kLote, QStringLiteral("L10"), QStringLiteral("6"));
    const int compra = movimento(kLote, 6, QStringLiteral("C"), QDate(2025, 5, 1), 10);
    const int vendida = movimento(kLote, 6, QStringLiteral("V"), QDate(2025, 5, 10), -10, QStringLiteral("N"));
    r.Executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdConta, cdEmpresa, vlMovimento, flSituacao, "
                             "cdOrigemMovimento) VALUES (7001, 3, 1, 500, 'F', %1)")
                  .arg(compra));
    const QString financeiro = QStringLiteral("FROM evdMovFinanceira WHERE cdConta = 3 AND cdOrigemMovimento = %1").arg(compra);
    {
        auto f = abreMovimento<TfmrCadCompraLoteIAE>("TfmrCadCompraLoteIAE", 'E', 6, compra);
        mensagens.clear();
        EXPECT_THROW(f->Confirma(), EAbortSilencioso);
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Você não pode excluir a \"Compra\" feita em 01/05/25"))) << mensagens[0].toStdString();
        // A refusal must keep both rows, the purchase and its finance entry, not just the one that
        // the stock depends on.
        EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(compra)), 1);
        EXPECT_EQ(conta(financeiro), 1);
    }
    // The sale is removed by SQL, so that the purchase form is the only one under test.
    r.Executa(QStringLiteral("DELETE FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(vendida));
    auto f = abreMovimento<TfmrCadCompraLoteIAE>("TfmrCadCompraLoteIAE", 'E', 6, compra);
    EXPECT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(compra)), 0);
    EXPECT_EQ(conta(financeiro), 0);
}

class FormCompraLote : public TTesteFormLote {
protected:
    std::unique_ptr<TfmrCadCompraLoteIAE> abre() { return abreMovimento<TfmrCadCompraLoteIAE>("TfmrCadCompraLoteIAE", 'I', 4); }
};

// With a lot, 650 kg over 100 animals gives 6,50 kg in the label. Without a lot, 25000 over 100
// gives 250, above the maximum of 200: the field refuses it and the label stays empty.
TEST_F(FormCompraLote, PesoMedioComLoteESemLote) {
    r.InsereLoteComDatas(20, QStringLiteral("L20"), QStringLiteral("A"));
    auto f = abre();
    escolhe(f->seLote, 20);
    // Stops the test if the lookup did not take the lot, since the first half would then run the
    // same case as the second.
    ASSERT_EQ(f->PegaCodigoLote(), QStringLiteral("20"));
    f->qtAnimais->SetValor(100);
    f->Peso->SetValor(650);
    EXPECT_NO_THROW(sai(f->Peso));
    EXPECT_EQ(f->lbPeso->text(), QStringLiteral("Peso médio: 6,50 kg"));

    auto semLote = abre();
    semLote->qtAnimais->SetValor(100);
    semLote->Peso->SetValor(25000);
    mensagens.clear();
    EXPECT_THROW(sai(semLote->Peso), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Peso médio dos leitões: você registrou um valor de 250 kg. O valor máximo "
                                                    "permitido é de 200 kg.")});
    EXPECT_TRUE(semLote->lbPeso->text().isEmpty());
}

// Typing an age derives the birth date: 30 April less 21 days is 9 April. Moving the purchase to 1
// May then keeps the birth date and raises the age to 22. The birth date is the value that holds
// when the movement date changes, and it is the one checked in the saved row.
TEST_F(FormCompraLote, IdadeMediaENascimentoSeAcompanhamPelaData) {
    r.InsereLoteComDatas(20, QStringLiteral("L20"), QStringLiteral("A"));
    auto f = abre();
    escolhe(f->seLote, 20);
    f->daMovimentacao->SetData(QDate(2025, 4, 30));
    sai(f->daMovimentacao);
    f->IdadeMedia->SetValor(21);
    sai(f->IdadeMedia);
    EXPECT_EQ(f->daNascimento->GetData(), QDate(2025, 4, 9));
    f->daMovimentacao->SetData(QDate(2025, 5, 1));
    sai(f->daMovimentacao);
    EXPECT_EQ(f->IdadeMedia->GetValorInteiro(), 22);
    f->qtAnimais->SetValor(100);
    f->Peso->SetValor(650);
    escolhe(f->seEntidade, kEntidade);
    sai(f->Peso);
    captura(f.get(), QStringLiteral("compra_lote"));
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    const QString w = QStringLiteral(" FROM emrMovAnimais WHERE flTipo = 'C' AND cdLote = 20");
    EXPECT_EQ(valor(QStringLiteral("SELECT dtNascimento") + w).toDate(), QDate(2025, 4, 9));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais") + w), 100);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdEntidade") + w), kEntidade);
    // The lot was inserted with situation A, so the 4 in the row is the phase the form was opened
    // with.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdFase") + w), 4);
}

class FormOutrasSaidas : public TTesteFormLote {
protected:
    std::unique_ptr<TfmrCadOutrasSaidasLoteIAE> abre(int fase = 6) {
        return abreMovimento<TfmrCadOutrasSaidasLoteIAE>("TfmrCadOutrasSaidasLoteIAE", 'I', fase);
    }
    // Fills entity and value whatever the exit type, even when the form hides those fields, so
    // that the tests can show which of them stay out of the saved row. The click handler is called
    // by hand after the index is set, before the other fields are filled.
    void preenche(TfmrCadOutrasSaidasLoteIAE& f, int item) {
        f.rgTipoVenda->SetItemIndex(item);
        f.rgTipoVendaClick();
        escolhe(f.seLote, kLote);
        f.daMovimentacao->SetData(QDate(2025, 5, 20));
        sai(f.daMovimentacao);
        f.qtAnimais->SetValor(2);
        f.Peso->SetValor(200);
        f.moValor->SetValor(300);
        escolhe(f.seEntidade, kEntidade);
    }
    // Joins the columns with a bar and writes a database null as the word NULL, so one comparison
    // checks the whole row and tells a null from a blank or a zero. It reads the first row found,
    // so the lot should hold a single sale. Trimming drops the padding of fixed-length columns.
    QString linha(const QString& colunas) {
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM emrMovAnimais WHERE flTipo = 'V' AND cdLote = 10");
        c.Open();
        QStringList l;
        for (int i = 0; i < c.FieldCount(); ++i) l << (c.Fields(i).IsNull() ? QStringLiteral("NULL") : c.Fields(i).AsString().trimmed());
        return l.join(QLatin1Char('|'));
    }
};

// The entity and the value of 300 were filled in, yet they must be saved as null because the
// fields are hidden for this type. The quantity typed as 2 is stored as -2, since an exit takes
// animals from the lot.
TEST_F(FormOutrasSaidas, AutoConsumoNaoEscreveEntidadeValorNemNota) {
    lote(kLote, 6, QDate(2025, 5, 1), 8);
    auto f = abre();
    preenche(*f, 0);
    EXPECT_TRUE(f->seEntidade->isHidden());
    EXPECT_TRUE(f->moValor->isHidden());
    EXPECT_TRUE(f->seNota->isHidden());
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linha(QStringLiteral("flTipoVenda, cdEntidade, Valor, cdNota, qtAnimais")), QStringLiteral("A|NULL|NULL|NULL|-2"));
}

// A donation keeps the entity, under another label, but still drops the value of 300 that was
// filled in.
TEST_F(FormOutrasSaidas, DoacaoEscreveOBeneficiado) {
    lote(kLote, 6, QDate(2025, 5, 1), 8);
    auto f = abre();
    preenche(*f, 1);
    captura(f.get(), QStringLiteral("outras_saidas_doacao"));
    EXPECT_FALSE(f->seEntidade->isHidden());
    EXPECT_EQ(f->stEntidade->text(), QStringLiteral("Benefi&ciado"));
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linha(QStringLiteral("flTipoVenda, cdEntidade, Valor, cdNota")), QStringLiteral("D|%1|NULL|NULL").arg(kEntidade));
}

// An exit dated one day ahead is refused here, without the tolerance a sale has. Phase 7 then
// turns the same form into the sale of discarded animals: it takes lot -2001 by itself, locks the
// field and changes its type code from 7 to 6.
TEST_F(FormOutrasSaidas, DataFuturaRecusadaEDesclassificadosMudamOTitulo) {
    lote(kLote, 6, QDate(2025, 5, 1), 8);
    auto f = abre();
    escolhe(f->seLote, kLote);
    f->daMovimentacao->SetData(kHoje.addDays(1));
    EXPECT_THROW(sai(f->daMovimentacao), EAbortSilencioso);
    // The fixed lot must exist before the form of phase 7 opens, because the form is expected to
    // have it chosen from the start.
    r.InsereLoteComDatas(-2001, QStringLiteral("DESCLASSIFICADOS"), QStringLiteral("7"));
    auto d = abre(7);
    EXPECT_EQ(d->stOperacaoTela->text().toUpper(), QStringLiteral("Venda de Desclassificado - Inclusão").toUpper());
    EXPECT_EQ(d->PegaCodigoLote(), QStringLiteral("-2001"));
    EXPECT_FALSE(d->seLote->isEnabled());
    EXPECT_EQ(d->PegaCodigoTipo(), 6);
    // The first form is still open beside the second, and its code must not have changed with the
    // other's.
    EXPECT_EQ(f->PegaCodigoTipo(), 7);
}

}  // namespace
