// The product-consumption check against the lot's life in the phase and the product's phases:
// the lot dates from its history rows, the predicted exit from the farm's goals, the phase
// test on whole codes, and which failures become the user's messages.
#include "core/text/Mensagem.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "data/herd/TesteRebanhoBase.h"
#include "data/herd/ValidacaoMovimentoProduto.h"
#include "events/lots/ValidaMovimentacao.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdSearch.h"

#include <QLocale>
#include <memory>

using namespace ValidacaoMovimento;

namespace {

// Feeds the product-movement check with lots whose history, births and phases are set row by row,
// and compares the control at fault and the message it returns. Most tests add rows with historico
// and entrada and then call verifica on dates at either side of a limit. The last one goes through
// real controls, where a failure becomes a shown message and a silent abort. Lot 10, standing in
// phase 6, and the exit goal are prepared for every fixture test.
constexpr int kLote = 10;
// The farm's finishing exit goal, set by each test that needs a predicted exit.
constexpr int kMetaTerminacao = 160;

class ValidaMovimentacao : public TTesteRebanho {
protected:
    void SetUp() override {
        TTesteRebanho::SetUp();
        r.InsereLoteComDatas(kLote, QStringLiteral("L10"), QStringLiteral("6"));
        r.Executa(QStringLiteral("UPDATE emrMetaSuino SET IdadeSaida_T = %1 WHERE cdEmpresa = 1").arg(kMetaTerminacao));
        // Collects each message and answers 1 in the user's place, so no dialog waits for input.
        // The handler captures this fixture, which is why TearDown removes it before the fixture
        // goes away.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        TTesteRebanho::TearDown();
    }
    // Adds one stay of the lot in a phase; leaving out saida makes it a stay still open. The
    // static counter keeps growing from call to call, so the keys (901, 902 and so on) do not
    // repeat within a run.
    void historico(int fase, const QDate& entrada, const QDate& saida = {}) {
        static int k = 900;
        // The last value brings its own quotes, unlike the entry date, so that a missing exit can
        // be written as a bare NULL.
        r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada, dtSaida) "
                                 "VALUES (%1, 1, %2, %3, '%4', %5)")
                      .arg(++k)
                      .arg(kLote)
                      .arg(fase)
                      .arg(entrada.toString(Qt::ISODate))
                      .arg(saida.isValid() ? QLatin1Char('\'') + saida.toString(Qt::ISODate) + QLatin1Char('\'') : QStringLiteral("NULL")));
    }
    // An entry of piglets born on `nascimento` into the lot in phase 6.
    void entrada(const QDate& data, const QDate& nascimento) {
        TMovimentoTeste m;
        m.lote = kLote;
        m.fase = 6;
        m.tipo = QStringLiteral("C");
        m.data = data;
        m.quantidade = 20;
        m.nascimento = nascimento;
        grava(m);
    }
    // Runs the check for lot 10 with only the date and phase varying. The outcome comes back as a
    // value: foco Nenhum means the movement is accepted, and otherwise foco names what is at
    // fault.
    TFalhaMovimentoProduto verifica(const QDate& data, const QString& fase = QStringLiteral("6")) {
        TDadosMovimentoProduto d;
        d.cdEmpresa = QStringLiteral("1");
        d.cdLote = QString::number(kLote);
        d.nmLote = QStringLiteral("L10");
        d.temLote = true;
        d.cdFase = fase;
        d.data = data;
        d.formProduto = QStringLiteral("fmrCadVacinaIAE");
        return VerificaMovimentoProduto(q, d);
    }
    // Formats the date by the default locale, so the expected messages follow the machine's
    // settings instead of one fixed format.
    static QString curta(const QDate& d) { return QLocale().toString(d, QLocale::ShortFormat); }
    QStringList mensagens;
};

// The entry day itself is accepted: with an entry on 10 January, the 9th is refused and the 10th
// passes.
TEST_F(ValidaMovimentacao, LoteSemHistoricoNaFaseUsaSuaPrimeiraLinhaDeQualquerFase) {
    historico(5, QDate(2025, 1, 10), QDate(2025, 2, 20));
    // the lot stands in 6 yet has rows only for 5: those dates decide
    EXPECT_EQ(verifica(QDate(2025, 1, 9)).foco, TFocoFalha::Lote);
    EXPECT_EQ(verifica(QDate(2025, 1, 10)).foco, TFocoFalha::Nenhum);
}

TEST_F(ValidaMovimentacao, LoteSemHistoricoDaAMensagemDeLoteSemLeitoes) {
    const QDate data(2025, 3, 4);
    const TFalhaMovimentoProduto f = verifica(data);
    EXPECT_EQ(f.foco, TFocoFalha::Lote);
    EXPECT_EQ(f.mensagem, QStringLiteral("Em \"%1\" não há leitões no lote \"L10\" na fase \"TERMINACAO\" para que você possa "
                                         "registrar a operação.")
                              .arg(curta(data)));
}

TEST_F(ValidaMovimentacao, PrevisaoDeSaidaAlertaSoAlemDosDuzentosDiasDeTolerancia) {
    // born 01/10/2024 + 160 days of goal: expected exit 10/03/2025
    const QDate nascimento(2024, 10, 1), previsao = nascimento.addDays(kMetaTerminacao);
    // Pins the date arithmetic before the limits are built on it: 150 days from 1 October reach 28
    // February, and 10 more reach 10 March.
    ASSERT_EQ(previsao, QDate(2025, 3, 10));
    historico(6, QDate(2024, 12, 1));
    entrada(QDate(2024, 12, 1), nascimento);
    EXPECT_EQ(verifica(previsao.addDays(150)).foco, TFocoFalha::Nenhum);
    EXPECT_EQ(verifica(previsao.addDays(200)).foco, TFocoFalha::Nenhum);
    // The message counts the days from the predicted exit, not from the end of the tolerance, so
    // it says 205 and not 5.
    const TFalhaMovimentoProduto f = verifica(previsao.addDays(205));
    EXPECT_EQ(f.foco, TFocoFalha::Lote);
    EXPECT_EQ(f.mensagem, QStringLiteral("A previsão de saída do lote \"L10\" da TERMINACAO é \"%1\".\r\rEssa operação está 205 "
                                         "dia(s) acima do esperado.")
                              .arg(curta(previsao)));
}

// Without a birth date there is no predicted exit to compare with, yet the entry date still holds:
// 30 November, the day before the entry, is refused.
TEST_F(ValidaMovimentacao, LoteNaFaseSemDataDeNascimentoNaoAlerta) {
    historico(6, QDate(2024, 12, 1));
    entrada(QDate(2024, 12, 1), QDate());
    // counted from day 0 every date would lie past the predicted exit
    EXPECT_EQ(verifica(QDate(2025, 3, 1)).foco, TFocoFalha::Nenhum);
    EXPECT_EQ(verifica(QDate(2024, 11, 30)).foco, TFocoFalha::Lote);
}

// With flSituacao at F the lot no longer stands in phase 6, so the closed stay decides. Both of
// its ends are accepted, 10 January and 30 April, and one day outside either is refused with a
// message of its own. The 200 days of tolerance do not apply to a recorded exit.
TEST_F(ValidaMovimentacao, LoteForaDaFaseAceitaAteODiaDaSaida) {
    r.Executa(QStringLiteral("UPDATE emrLote SET flSituacao = 'F' WHERE cdLote = %1").arg(kLote));
    historico(6, QDate(2025, 1, 10), QDate(2025, 4, 30));
    EXPECT_EQ(verifica(QDate(2025, 4, 30)).foco, TFocoFalha::Nenhum);
    EXPECT_EQ(verifica(QDate(2025, 1, 10)).foco, TFocoFalha::Nenhum);
    const TFalhaMovimentoProduto depois = verifica(QDate(2025, 5, 1));
    EXPECT_EQ(depois.foco, TFocoFalha::Lote);
    EXPECT_EQ(depois.mensagem, QStringLiteral("A data de saída do lote \"L10\" na TERMINACAO foi %1.\r\rVocê está tentando registrar "
                                              "uma operação com data posterior.")
                                   .arg(curta(QDate(2025, 4, 30))));
    const TFalhaMovimentoProduto antes = verifica(QDate(2025, 1, 9));
    EXPECT_EQ(antes.mensagem, QStringLiteral("A data de entrada do lote \"L10\" na TERMINACAO foi %1.\r\rVocê está tentando registrar "
                                             "uma operação com data anterior.")
                                  .arg(curta(QDate(2025, 1, 10))));
}

// The date and phase are those with which lot 10, equally without history, is refused in
// LoteSemHistoricoDaAMensagemDeLoteSemLeitoes, so acceptance here comes from the lot code alone.
TEST_F(ValidaMovimentacao, LoteFixoOuSemCodigoNaoEVerificado) {
    for (const char* lote : {"0", "-1", "-2001", ""}) {
        TDadosMovimentoProduto d;
        d.cdEmpresa = QStringLiteral("1");
        d.cdLote = QString::fromLatin1(lote);
        d.temLote = true;
        d.cdFase = QStringLiteral("6");
        d.data = QDate(2025, 3, 4);
        // no history at all: a check would refuse
        EXPECT_EQ(VerificaMovimentoProduto(q, d).foco, TFocoFalha::Nenhum) << lote;
    }
}

TEST_F(ValidaMovimentacao, FaseDoProdutoComparaCodigosInteiros) {
    // the product is allowed in 3 and 4; the fixture's farm works 4 but not 3, and every
    // farm of these phases takes the declassified piglets' 7
    const TFlagsFases produto{QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("S"),
                              QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N")};
    // The allowed list is worked out from the product's flags and the farm's phases: 3 drops out,
    // 4 stays and 7 is added, giving 4,7.
    TValidaFaseMovimentacao v(q, produto, QStringLiteral("1"));
    EXPECT_EQ(v.FasesPermitidas(), QStringLiteral("4,7"));
    EXPECT_NO_THROW(v.Valida(QStringLiteral("4")));
    EXPECT_THROW(v.Valida(QStringLiteral("5")), EFaseNaoUtilizadaNaGranjaDestino);
    // "3,4" holds the character 3 and 4 but not the code 34
    // the list "4,7" holds the characters of 47 but not the code
    EXPECT_THROW(v.Valida(QStringLiteral("47")), EFaseNaoUtilizadaNaGranjaDestino);

    TDadosMovimentoProduto d;
    d.cdEmpresa = QStringLiteral("1");
    d.cdLote = QString::number(kLote);
    // Turns on the phase test while temLote is not set, so the failure that comes back is about
    // the phase and not the lot.
    d.testaFase = true;
    d.fasesProduto = produto;
    d.cdFase = QStringLiteral("5");
    d.formProduto = QStringLiteral("fmrCadRacaoIAE");
    // The refusal that Valida throws as an exception is returned here as a failure with its
    // message.
    const TFalhaMovimentoProduto f = VerificaMovimentoProduto(q, d);
    EXPECT_EQ(f.foco, TFocoFalha::Fase);
    EXPECT_TRUE(f.mensagem.startsWith(QStringLiteral("A fase de consumo \"RECRIA\" não pode ser utilizada na granja"))) << f.mensagem.toStdString();
}

// The form's name decides the kind of product, and an empty name falls to 3.
TEST(TipoProdutoMovimentacao, PeloFormularioDeCadastro) {
    EXPECT_EQ(TipoProduto(QStringLiteral("fmrCadRacaoIAE")), 0);
    EXPECT_EQ(TipoProduto(QStringLiteral("fmrCadVacinaIAE")), 1);
    EXPECT_EQ(TipoProduto(QStringLiteral("fmrCadMaterialIAE")), 2);
    EXPECT_EQ(TipoProduto(QString()), 3);
}

TEST_F(ValidaMovimentacao, ErroDoBancoNaoViraMensagemDeEntrada) {
    // a statement the database refuses is the error it is, never the entry-date message
    r.Executa(QStringLiteral("DROP INDEX IX_EMRHISTORICOLOTE_DTSAIDA"));
    // This works only once the index on the column is gone. With dtSaida missing, the check's
    // reading of the history fails in the database, and the exception must reach the caller
    // instead of being turned into a returned failure.
    r.Executa(QStringLiteral("ALTER TABLE emrHistoricoLote DROP dtSaida"));
    TDadosMovimentoProduto d;
    d.cdEmpresa = QStringLiteral("1");
    d.cdLote = QString::number(kLote);
    d.temLote = true;
    d.cdFase = QStringLiteral("6");
    d.data = QDate(2025, 3, 4);
    EXPECT_THROW(VerificaMovimentoProduto(q, d), EvdErroBanco);
}

// Sets up one failing case, a date one day before the lot's entry, and runs it twice: with the lot
// search hidden nothing is checked, and with it shown the same values are refused.
TEST_F(ValidaMovimentacao, ControlesPesquisaOcultaNaoVerificaEFalhaFocaAData) {
    historico(6, QDate(2025, 1, 10));
    auto* lote = new TvdSearch;
    std::unique_ptr<QWidget> dono(new QWidget);
    // From here dono owns the search as a Qt child, like the other two controls, and deletes it
    // when the test ends.
    lote->setParent(dono.get());
    lote->SetvdConnection(&r.Conexao());
    lote->Config.vdTableName = QStringLiteral("emrLote");
    lote->Config.vdPrimaryKeyName = QStringLiteral("cdLote");
    lote->Config.vdSearchFields = {QStringLiteral("cdLote")};
    lote->Config.vdTextFields = {QStringLiteral("nmLote")};
    lote->Config.vdSQL = QStringList{QStringLiteral("SELECT cdLote, nmLote FROM emrLote")};
    auto* produto = new TvdSearch(dono.get());
    auto* data = new TvdDate(dono.get());
    // A child widget counts as visible only while its parent is shown, so the owner is shown
    // before the lot search is hidden and shown again.
    dono->show();
    lote->setText(QString::number(kLote));
    lote->PesquisaCodigo(QString::number(kLote));
    // Makes sure the search really holds lot 10; otherwise the silent pass below could come from
    // an empty selection and not from the hidden control.
    ASSERT_EQ(lote->RetornaCampo(QStringLiteral("cdLote")).AsInteger(), kLote);
    data->SetData(QDate(2025, 1, 9));
    lote->hide();
    EXPECT_NO_THROW(ValidaMovimentacaoProdutoFase(produto, QStringLiteral("6"), lote, &q, data, QStringLiteral("1")));
    EXPECT_TRUE(mensagens.isEmpty());
    lote->show();
    // The failure is told to the user first and then raised as a silent abort, so exactly one
    // message must have been collected.
    EXPECT_THROW(ValidaMovimentacaoProdutoFase(produto, QStringLiteral("6"), lote, &q, data, QStringLiteral("1")), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("A data de entrada do lote \"L10\" na TERMINACAO")));
}

}  // namespace
