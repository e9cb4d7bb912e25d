// Deaths in a lot of growing pigs, as the user records them: the quantity held to the lot's
// balance (on leaving it and on confirm), the alteration that gives the death's own animals
// back, and the salvage sale's finance entry written, rewritten and removed with the death.
#include "LoteFormTeste.h"

#include "events/lots/TfmrCadMorteIAE.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QLabel>

namespace {

using TForm = TfmrCadMorteIAE;
constexpr int kLote = 10;

class FormMorteLote : public TTesteFormLote {
protected:
    // For alteration and deletion the key of the death goes along; the default of 0 is for an
    // insertion.
    std::unique_ptr<TForm> abre(QChar modo, int fase, int cdMovAnimais = 0) {
        return abreMovimento<TForm>("TfmrCadMorteIAE", modo, fase, cdMovAnimais);
    }
    // Sets the quantity without leaving the field, so a value above the balance can be put in and
    // the test decides when the check runs.
    void preenche(TForm& f, const QDate& data, int quantidade) {
        escolhe(f.seLote, kLote);
        f.daMovimentacao->SetData(data);
        sai(f.daMovimentacao);
        f.qtAnimais->SetValor(quantidade);
        escolhe(f.seCausa, kCausa);
    }
    // Marks the death as salvaged and fills in the sale. The click handler is called by hand,
    // before the value and the buyer are filled.
    void aproveita(TForm& f, double valor) {
        f.cbAproveitavel->SetChecked(true);
        f.cbAproveitavelClick();
        f.Valor->SetValor(valor);
        escolhe(f.seEntidade, kEntidade);
    }
    // Returns only the FROM part, so the same text serves conta() and, after a SELECT with a
    // column, the readers of a value. The link is the key of the death, kept in cdOrigemMovimento.
    QString financeiro(int origem) {
        return QStringLiteral("FROM evdMovFinanceira WHERE cdOrigemMovimento = %1").arg(origem);
    }
    // Stands for the finance entry an earlier salvage would have left. The key 7001 is fixed, so
    // use it once per test, and pass the account that fits the phase, 7 for phase 6.
    void insereFinanceiro(int origem, int conta) {
        r.Executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdConta, cdEmpresa, vlMovimento, dtMovimento, "
                                 "flSituacao, cdOrigemMovimento, flTipoPagamento) VALUES (7001, %1, 1, 80, '2025-05-05', 'F', %2, 'V')")
                      .arg(conta)
                      .arg(origem));
    }
};

// The lot holds 8 and the death asks for 10. Leaving the field refuses it but the 10 stays there,
// so Confirma meets the same value and must refuse it by itself with the same message.
TEST_F(FormMorteLote, QuantidadeAcimaDoSaldoRecusadaAoSairEAoConfirmar) {
    lote(kLote, 6, QDate(2025, 5, 1), 8);
    auto f = abre('I', 6);
    preenche(*f, QDate(2025, 5, 20), 10);
    EXPECT_EQ(f->GetSaldo(), 8);
    EXPECT_EQ(f->lbSaldo->text(), QStringLiteral("8 leitões"));
    const QString esperada = QStringLiteral("A quantidade deve ser menor ou igual ao saldo do lote (8 leitões).");
    mensagens.clear();
    EXPECT_THROW(sai(f->qtAnimais), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{esperada});
    mensagens.clear();
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{esperada});
    // Deaths are the movements of type O; none may remain from the refused attempt.
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE flTipo = 'O' AND cdLote = 10")), 0);
}

// The lot holds 8 - 5 = 3 when the form opens. The 5 of the death being altered count as available
// again, so the limit is 8: 9 is refused, while 8 passes and is stored as -8.
TEST_F(FormMorteLote, AlteracaoDevolveOsAnimaisDaPropriaMorte) {
    lote(kLote, 6, QDate(2025, 5, 1), 8);
    const int k = movimento(kLote, 6, QStringLiteral("O"), QDate(2025, 5, 5), -5);
    // The movement was inserted without a cause, so one is added by SQL before the form loads the
    // row.
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdCausa = %1 WHERE cdMovAnimais = %2").arg(kCausa).arg(k));
    auto f = abre('A', 6, k);
    EXPECT_FALSE(f->seLote->isEnabled());
    EXPECT_EQ(f->qtAnimais->GetValorInteiro(), 5);
    EXPECT_EQ(f->GetSaldo(), 8);  // 3 in the lot plus the 5 of this death
    f->qtAnimais->SetValor(9);
    EXPECT_THROW(sai(f->qtAnimais), EAbortSilencioso);
    f->qtAnimais->SetValor(8);
    EXPECT_NO_THROW(sai(f->qtAnimais));
    EXPECT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)), -8);
}

// The finance account expected for a salvage sale depends on the phase of the lot.
struct CasoConta {
    const char* nome;
    int fase;
    int conta;
};
// GoogleTest finds this by its name and prints the case by its label instead of its raw bytes.
void PrintTo(const CasoConta& c, std::ostream* os) { *os << c.nome; }

class MorteAproveitavel : public FormMorteLote, public ::testing::WithParamInterface<CasoConta> {};

// One Confirma must write two rows that agree: the death with -2 animals and a finance entry of
// 150 that points to it, with the same lot, date and buyer. The account is 7 for phase 6 and 6 for
// phase 4.
TEST_P(MorteAproveitavel, GravaAMorteEAVendaNaContaDaFase) {
    const CasoConta c = GetParam();
    lote(kLote, c.fase, QDate(2025, 5, 1), 8);
    auto f = abre('I', c.fase);
    preenche(*f, QDate(2025, 5, 20), 2);
    aproveita(*f, 150);
    EXPECT_FALSE(f->gbAproveitavel->isHidden());
    captura(f.get(), QStringLiteral("morte_lote_aproveitavel_") + QString::number(c.fase));
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    // The lot has a single death, so the highest key is the row just written. The form's own
    // Codigo() must give the same key.
    const int k = inteiro(QStringLiteral("SELECT MAX(cdMovAnimais) FROM emrMovAnimais WHERE flTipo = 'O' AND cdLote = 10"));
    EXPECT_EQ(f->Codigo(), QString::number(k));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)), -2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdCausa FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)), kCausa);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdFase FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)), c.fase);
    // Stops the test unless there is exactly one entry, because the reads below each take a single
    // value.
    ASSERT_EQ(conta(financeiro(k)), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdConta ") + financeiro(k)), c.conta);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT vlMovimento ") + financeiro(k)).toDouble(), 150.0);
    EXPECT_EQ(texto(QStringLiteral("SELECT flSituacao ") + financeiro(k)), QStringLiteral("F"));
    EXPECT_EQ(texto(QStringLiteral("SELECT flTipoPagamento ") + financeiro(k)), QStringLiteral("V"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdEntidade ") + financeiro(k)), kEntidade);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdLote ") + financeiro(k)), kLote);
    EXPECT_EQ(valor(QStringLiteral("SELECT dtMovimento ") + financeiro(k)).toDate(), QDate(2025, 5, 20));
}

INSTANTIATE_TEST_SUITE_P(Contas, MorteAproveitavel,
                         ::testing::Values(CasoConta{"terminacao_conta_7", 6, 7}, CasoConta{"creche_conta_6", 4, 6}),
                         [](const ::testing::TestParamInfo<CasoConta>& i) { return std::string(i.param.nome); });

// Unticking the salvage and confirming removes the finance entry of 80 and keeps the death.
// Ticking it again on a fresh form writes a new entry, with 95,50.
TEST_F(FormMorteLote, DesmarcarNaAlteracaoApagaOFinanceiroEMarcarDeNovoOEscreve) {
    lote(kLote, 6, QDate(2025, 5, 1), 8);
    const int k = movimento(kLote, 6, QStringLiteral("O"), QDate(2025, 5, 5), -2);
    insereFinanceiro(k, 7);
    {
        auto f = abre('A', 6, k);
        // Nothing was marked on the death itself: the finance row alone makes the box come up
        // ticked. The second form shows the reverse, unticked once that row is gone.
        ASSERT_TRUE(f->cbAproveitavel->Checked());
        EXPECT_DOUBLE_EQ(f->Valor->GetValor(), 80.0);
        // The death was inserted without a cause, so one is chosen before confirming.
        escolhe(f->seCausa, kCausa);
        f->cbAproveitavel->SetChecked(false);
        f->cbAproveitavelClick();
        ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(conta(financeiro(k)), 0);
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)), 1);
    auto f = abre('A', 6, k);
    EXPECT_FALSE(f->cbAproveitavel->Checked());
    aproveita(*f, 95.5);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT vlMovimento ") + financeiro(k)).toDouble(), 95.5);
}

// The finance entry depends on the death, so deleting one must not leave the other behind.
TEST_F(FormMorteLote, ExclusaoApagaAMorteEOFinanceiro) {
    lote(kLote, 6, QDate(2025, 5, 1), 8);
    const int k = movimento(kLote, 6, QStringLiteral("O"), QDate(2025, 5, 5), -2);
    insereFinanceiro(k, 7);
    auto f = abre('E', 6, k);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)), 0);
    EXPECT_EQ(conta(financeiro(k)), 0);
}

// With the death the stock is 8 - 2 - 10 = -4 on 10 May, and without it 8 - 10 = -2. It is
// negative either way, so even giving 2 animals back is refused, and both rows must still be
// there.
TEST_F(FormMorteLote, ExclusaoRecusadaPeloEstoqueMantemAMorteEOFinanceiro) {
    lote(kLote, 6, QDate(2025, 5, 1), 8);
    const int k = movimento(kLote, 6, QStringLiteral("O"), QDate(2025, 5, 5), -2);
    insereFinanceiro(k, 7);
    // a later exit of more animals than the lot ever held: no deletion can make the stock whole
    movimento(kLote, 6, QStringLiteral("V"), QDate(2025, 5, 10), -10, QStringLiteral("A"));
    auto f = abre('E', 6, k);
    mensagens.clear();
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Você não pode excluir a \"Morte\" feita em 05/05/25"))) << mensagens[0].toStdString();
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)), 1);
    EXPECT_EQ(conta(financeiro(k)), 1);
}

// Lot 10 has its 8 animals in room 501, so that room is chosen with the lot. Lot 11 has 4 in 501
// and 5 in 502: no room is chosen, and picking 502 gives a balance of 5, the room's and not the
// lot's 9.
TEST_F(FormMorteLote, LocalizacaoUnicaComSaldoEscolhidaSozinha) {
    // Set before the form opens, because the form is expected to show the room panel from the
    // start.
    ContextoGranja.flLocalizacao = QStringLiteral("A");
    r.InsereLoteComDatas(kLote, QStringLiteral("L10"), QStringLiteral("6"));
    r.InsereLoteComDatas(kLote + 1, QStringLiteral("L11"), QStringLiteral("6"));
    for (int sala : {501, 502}) r.InsereSala(sala, 6);
    // Fills the movement structure directly so that each entry names its room, which the other
    // tests here leave out.
    const auto entrada = [&](int lote, int sala, int quantidade) {
        TMovimentoTeste m;
        m.lote = lote;
        m.fase = 6;
        m.tipo = QStringLiteral("C");
        m.data = QDate(2025, 5, 1);
        m.quantidade = quantidade;
        m.nascimento = QDate(2025, 3, 1);
        m.sala = sala;
        r.InsereMovimento(m);
    };
    entrada(kLote, 501, 8);
    entrada(kLote + 1, 501, 4);
    entrada(kLote + 1, 502, 5);
    auto f = abre('I', 6);
    ASSERT_FALSE(f->pnLocalizacaoLote->isHidden());
    escolhe(f->seLote, kLote);
    EXPECT_EQ(f->PegaCodigoSalaLote(false), QStringLiteral("501"));
    EXPECT_EQ(f->GetSaldo(), 8);
    // two rooms hold the other lot: the user chooses, and no balance shows until then
    escolhe(f->seLote, kLote + 1);
    EXPECT_EQ(f->PegaCodigoSalaLote(false), QString());
    EXPECT_TRUE(f->lbSaldo->text().isEmpty());
    escolhe(f->seSalaLote, 502);
    EXPECT_EQ(f->GetSaldo(), 5);
}

// In phase 9 the form chooses lot -1 by itself and locks the field, so the balance of 4 is ready
// with nothing typed.
TEST_F(FormMorteLote, MorteNoHospitalUsaOLoteDoHospital) {
    r.InsereLoteComDatas(-1, QStringLiteral("HOSPITAL"), QStringLiteral("H"));
    movimento(-1, 9, QStringLiteral("F"), QDate(2025, 5, 1), 4);
    auto f = abre('I', 9);
    EXPECT_FALSE(f->seLote->isEnabled());
    EXPECT_EQ(f->PegaCodigoLote(), QStringLiteral("-1"));
    EXPECT_EQ(f->GetSaldo(), 4);
}

}  // namespace

namespace {

// With 2 deaths among 8 animals the sheet must show a mortality of 2 / 8 = 25,00 per cent.
TEST_F(FormMorteLote, BotaoDaFichaMostraAFichaDoLoteEscolhido) {
    lote(kLote, 6, QDate(2025, 5, 1), 8);
    movimento(kLote, 6, QStringLiteral("O"), QDate(2025, 5, 5), -2);
    auto f = abre('I', 6);
    TDocumentoRelatorio doc;
    int previas = 0;
    // The callback receives the preview and copies its document, so the texts can be read after
    // the click has returned. The counter proves that it was called exactly once.
    f->MostraPreviewFicha = [&](TfvdFormPreview2002& p) {
        doc = p.Documento();
        ++previas;
    };
    escolhe(f->seLote, kLote);
    // The button is checked after a lot is chosen, before it is clicked.
    ASSERT_TRUE(f->btRel->isVisible());
    mensagens.clear();
    f->btRel->click();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    ASSERT_EQ(previas, 1);
    const QStringList textos = doc.Textos(0);
    for (const char* esperado : {"L10", "Terminação", "Total de entradas", "Mortalidade (%)", "25,00", "01/05/25"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado << "\n" << textos.join('|').toStdString();
}

TEST_F(FormMorteLote, BotaoDaFichaSemLoteAvisaEMostraNada) {
    auto f = abre('I', 6);
    int previas = 0;
    f->MostraPreviewFicha = [&](TfvdFormPreview2002&) { ++previas; };
    mensagens.clear();
    // The handler is called directly and not through click(), so the exception reaches the
    // expectation without passing through a Qt signal.
    EXPECT_THROW(f->btRelClick(), EAbortSilencioso);
    EXPECT_EQ(previas, 0);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não há registro para visuarlizar o lote.")});
}

}  // namespace

#include "ui/graficos/Grafico.h"
#include "ui/graficos/JanelaGrafico.h"
#include "ui/main/fmrMenu.h"

#include <QApplication>
#include <QDir>

namespace {

// Deaths of 3 and 4 share one cause and add up to 7; the 2 of the other cause stay apart. Lot 11
// has 5 deaths under that second cause, so if its rows leaked in, that bar would read 7 instead of
// 2.
TEST_F(FormMorteLote, BotaoDoGraficoMostraAsMortesDoLotePorCausa) {
    r.Executa(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa, flLeitao, flTerminado, flLeitaoLactante, flSituacao) "
                             "VALUES (902, 'REFUGO TESTE', 'S', 'S', 'N', 'A')"));
    lote(kLote, 6, QDate(2025, 5, 1), 20);
    const int a = movimento(kLote, 6, QStringLiteral("O"), QDate(2025, 5, 5), -3);
    const int b = movimento(kLote, 6, QStringLiteral("O"), QDate(2025, 5, 9), -2);
    const int c = movimento(kLote, 6, QStringLiteral("O"), QDate(2025, 5, 12), -4);
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdCausa = %1 WHERE cdMovAnimais IN (%2, %3)").arg(kCausa).arg(a).arg(c));
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdCausa = 902 WHERE cdMovAnimais = %1").arg(b));
    // another lot's deaths stay out
    lote(11, 6, QDate(2025, 5, 1), 9);
    const int outro = movimento(11, 6, QStringLiteral("O"), QDate(2025, 5, 6), -5);
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdCausa = 902 WHERE cdMovAnimais = %1").arg(outro));

    auto f = abre('I', 6);
    int janelas = 0;
    TDesenhoGrafico desenho;
    QStringList titulo;
    // The window is shown and pending events are run before the drawing is read, so that it has
    // had the chance to paint. Drawing and title are copied out for use after the callback
    // returns.
    f->MostraJanelaGrafico = [&](TJanelaGrafico& j) {
        ++janelas;
        j.show();
        QApplication::processEvents();
        desenho = j.Grafico()->Desenho();
        titulo = j.Titulo();
        // A picture is saved only when this variable names a folder that exists or can be created;
        // otherwise the test runs the same without it.
        const QString pasta = qEnvironmentVariable("MIREL_SHOTS");
        if (!pasta.isEmpty() && QDir().mkpath(pasta)) j.grab().save(pasta + QStringLiteral("/lote-mortalidade-por-causa.png"));
    };
    escolhe(f->seLote, kLote);
    ASSERT_TRUE(f->btGrafico->isVisible());
    mensagens.clear();
    f->btGrafico->click();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    ASSERT_EQ(janelas, 1);
    EXPECT_EQ(titulo, (QStringList{QStringLiteral("Causas de Mortalidade"), QStringLiteral("Lote: L10")}));
    // An assertion and not an expectation, because both bars are read by position further down.
    ASSERT_EQ(desenho.barras.size(), 2);
    QStringList marcas;
    for (const auto& m : desenho.marcas) marcas << m.texto;
    QStringList causas = desenho.categorias;
    // the query orders by the deaths' sum; both causes with their own totals
    EXPECT_EQ(causas.size(), 2);
    // The position of each cause is looked up by name, so the test does not depend on which bar
    // comes first. indexOf gives -1 for a missing name, and the assertions stop there before at()
    // is called with it.
    const int diarreia = int(causas.indexOf(QStringLiteral("DIARREIA TESTE")));
    const int refugo = int(causas.indexOf(QStringLiteral("REFUGO TESTE")));
    ASSERT_GE(diarreia, 0);
    ASSERT_GE(refugo, 0);
    EXPECT_EQ(marcas.at(diarreia), QStringLiteral("7"));
    EXPECT_EQ(marcas.at(refugo), QStringLiteral("2"));
    EXPECT_NE(desenho.barras.at(0).cor, desenho.barras.at(1).cor);
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
}

// The lot has its entry of 8 and no death, so there is nothing to draw: the form warns, naming
// phase and lot, and opens no window.
TEST_F(FormMorteLote, BotaoDoGraficoSemMortesAvisa) {
    lote(kLote, 6, QDate(2025, 5, 1), 8);
    auto f = abre('I', 6);
    int janelas = 0;
    f->MostraJanelaGrafico = [&](TJanelaGrafico&) { ++janelas; };
    escolhe(f->seLote, kLote);
    mensagens.clear();
    EXPECT_THROW(f->btGraficoClick(), EAbortSilencioso);
    EXPECT_EQ(janelas, 0);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não há mortes registradas na terminação para o lote \"L10\".")});
}

}  // namespace
