// The lactating-sow record the maternity forms load for a sow: her operations around the one
// entered or edited, the litter concerned and its balance, and the order checks of a date.
#include "NinhadaTeste.h"

#include "core/text/MensagensMr.h"
#include "data/herd/MatrizLactanteController.h"

namespace {

using C = TmrMatrizLactanteController;

// Passed to the controller as today; it is fixed and later than the events below, so results do
// not depend on the run date.
const QDate kHoje(2025, 6, 1);
const QDate kParto(2025, 3, 1);

class MatrizLactante : public TesteNinhadas {
protected:
    // A litter of 10 born on 01/03 with a partial weaning of 2 on 10/03 and a death of 1 on
    // 12/03 (the record edited below).
    void SetUp() override {
        TesteNinhadas::SetUp();
        mrSQLFirebird.RegistraTabelasTemp();  // the sow's history is a work table
        n = ninhada(QStringLiteral("L1"), kParto, 10);
        parcial = r.InsereDesmame(n.matriz, n.cobertura, 1, QDate(2025, 3, 10), 2, true);
        // The weaning takes two writes: the record itself, which the history shows as an
        // operation, and the movement of its 2 piglets, which the balance counts. Without this
        // line the balance would be 9 instead of 7.
        r.InsereMovDesmame(parcial, QDate(2025, 3, 10), 2);
        obito = morte(n.parto, QDate(2025, 3, 12), 1);
    }
    // Starts from a fresh record, so what a test reads came from this one load. An empty codigo
    // means no operation is being edited, and an empty parto leaves the litter for the lookup to
    // find.
    THistoricoMatrizLactante carrega(QChar modo, QChar flag, const QString& codigo = {}, const QString& parto = {}) {
        THistoricoMatrizLactante h;
        C::CarregaOperacoesVizinhas(h, q, modo, s(n.matriz), QStringLiteral("L1"), flag, codigo, parto, kHoje);
        return h;
    }
    Ninhada n{};
    int parcial = 0, obito = 0;
};

TEST_F(MatrizLactante, InclusaoTomaAUltimaOperacaoEOSaldoDaNinhada) {
    const auto h = carrega('I', 'O');
    EXPECT_EQ(h.cdMatriz, s(n.matriz));
    EXPECT_EQ(h.Matriz, QStringLiteral("L1"));
    EXPECT_EQ(h.Flag, QLatin1Char('O'));
    EXPECT_EQ(h.cdParto, s(n.parto));
    EXPECT_EQ(h.cdCobertura, s(n.cobertura));
    // The death of 12/03 is later than the weaning of 10/03, yet the weaning is the last
    // operation: the death counts in the balance but not as a neighbour of a new entry.
    EXPECT_EQ(h.dtUltimaOperacao, QDate(2025, 3, 10));
    EXPECT_EQ(h.FlagUltimaOperacao, QLatin1Char('D'));
    EXPECT_EQ(h.CodigoUltimaOperacao, parcial);
    EXPECT_FALSE(h.dtProximaOperacao.isValid());
    // 10 born - 2 weaned - 1 dead
    EXPECT_EQ(h.Saldo, 7);
    EXPECT_EQ(h.SaldoDisponivel, 7);
    EXPECT_FALSE(h.flMaeDeLeite);
}

TEST_F(MatrizLactante, AlteracaoPulaODesmameAnteriorEAchaAProximaOperacao) {
    // the litter's final weaning on 20/03 is the next operation of the death edited
    r.InsereDesmame(n.matriz, n.cobertura, 1, QDate(2025, 3, 20), 7);
    const auto h = carrega('A', 'O', s(obito), s(n.parto));
    EXPECT_EQ(h.dtProximaOperacao, QDate(2025, 3, 20));
    EXPECT_EQ(h.FlagProximaOperacao, QLatin1Char('D'));
    // the partial weaning of 10/03 stands between the death and the farrowing: not counted
    EXPECT_EQ(h.FlagUltimaOperacao, QLatin1Char('P'));
    EXPECT_EQ(h.dtUltimaOperacao, kParto);
    EXPECT_EQ(h.Saldo, 7);  // the final weaning has no movement here
}

TEST_F(MatrizLactante, RegistroSozinhoNoHistoricoNaoTemVizinhos) {
    // No operation has the code 999999, so there is no position in the history to look around
    // from. Both neighbours stay null, and with no limits even a date in 2000 is accepted.
    const auto h = carrega('A', 'O', QStringLiteral("999999"), s(n.parto));
    EXPECT_FALSE(h.dtUltimaOperacao.isValid());
    EXPECT_FALSE(h.dtProximaOperacao.isValid());
    EXPECT_EQ(h.cdParto, s(n.parto));
    EXPECT_FALSE(C::AvaliaDataOperacao(h, QDate(2000, 1, 1)).recusado);
}

TEST_F(MatrizLactante, ExclusaoNaoCalculaSaldo) {
    const auto h = carrega('E', 'O', {}, s(n.parto));
    // A deletion leaves the balance at 0 where an insertion gives 7, though the litter and last
    // operation are still looked up.
    EXPECT_EQ(h.Saldo, 0);
    EXPECT_EQ(h.SaldoDisponivel, 0);
    EXPECT_EQ(h.cdParto, s(n.parto));
    EXPECT_EQ(h.CodigoUltimaOperacao, parcial);
}

TEST_F(MatrizLactante, SemMatrizFicaLimpoEMantemFlagENome) {
    THistoricoMatrizLactante h = carrega('I', 'O');
    // The record arrives filled by the first load, so the empty fields below were cleared by this
    // call. The 'S' passed here does not replace the 'O' already in Flag, and -1 means no last
    // operation.
    C::CarregaOperacoesVizinhas(h, q, 'I', QString(), QStringLiteral("L1"), 'S', {}, {}, kHoje);
    EXPECT_TRUE(h.cdMatriz.isEmpty());
    EXPECT_TRUE(h.cdParto.isEmpty());
    EXPECT_EQ(h.Saldo, 0);
    EXPECT_EQ(h.CodigoUltimaOperacao, -1);
    EXPECT_FALSE(h.dtUltimaOperacao.isValid());
    // what the form set before the lookup was cleared stays
    EXPECT_EQ(h.Flag, QLatin1Char('O'));
    EXPECT_EQ(h.Matriz, QStringLiteral("L1"));
    EXPECT_FALSE(C::AvaliaDataOperacao(h, QDate(2000, 1, 1)).recusado);
}

TEST_F(MatrizLactante, UltimaOperacaoSoEmInclusao) {
    THistoricoMatrizLactante h;
    C::CarregaUltimaOperacao(h, q, 'I', s(n.matriz), QStringLiteral("L1"), 'L', kHoje);
    EXPECT_EQ(h.Flag, QLatin1Char('L'));
    EXPECT_TRUE(h.dtUltimaOperacao.isValid());
    EXPECT_TRUE(h.cdParto.isEmpty());  // no farrowing read
    // The same record goes in again, still holding the date from the insertion; in edit mode the
    // call sets the sow and must leave that date null.
    C::CarregaUltimaOperacao(h, q, 'A', s(n.matriz), QStringLiteral("L1"), 'L', kHoje);
    EXPECT_EQ(h.cdMatriz, s(n.matriz));
    EXPECT_FALSE(h.dtUltimaOperacao.isValid());
}

TEST_F(MatrizLactante, DatasNoLimiteDasOperacoesVizinhas) {
    // Filled by hand, as the date check takes nothing but this record and a date. The limits are
    // inclusive: 01/03 and 20/03 pass, one day outside either is refused, and a null date is not
    // refused.
    THistoricoMatrizLactante h;
    h.Flag = QLatin1Char('S');
    h.cdMatriz = QStringLiteral("5");
    h.Matriz = QStringLiteral("AB1");
    h.dtUltimaOperacao = QDate(2025, 3, 1);
    h.FlagUltimaOperacao = QLatin1Char('P');
    h.UltimaOperacao = QStringLiteral("Parto");
    h.dtProximaOperacao = QDate(2025, 3, 20);
    h.ProximaOperacao = QStringLiteral("Desmame");
    struct Caso {
        const char* nome;
        QDate data;
        bool recusa;
    } casos[] = {{"dia da anterior", QDate(2025, 3, 1), false},
                 {"dia da seguinte", QDate(2025, 3, 20), false},
                 {"antes da anterior", QDate(2025, 2, 28), true},
                 {"depois da seguinte", QDate(2025, 3, 21), true},
                 {"sem data", QDate(), false}};
    for (const Caso& c : casos) EXPECT_EQ(C::AvaliaDataOperacao(h, c.data).recusado, c.recusa) << c.nome;

    const auto antes = C::AvaliaDataOperacao(h, QDate(2025, 2, 28));
    EXPECT_EQ(antes.mensagem, msg_eDataOperacaoMasc);
    // The values are, in order, the operation being entered, from Flag 'S', the one before it, and
    // a text ending with the sow. ASSERT stops here because at(2) needs three entries.
    ASSERT_EQ(antes.valores.size(), 3);
    EXPECT_EQ(antes.valores.at(0), QStringLiteral("Doação de Leitão"));
    EXPECT_EQ(antes.valores.at(1), QStringLiteral("Parto"));
    EXPECT_TRUE(antes.valores.at(2).endsWith(QStringLiteral(" (matriz doadora: AB1)"))) << antes.valores.at(2).toStdString();

    const auto depois = C::AvaliaDataOperacao(h, QDate(2025, 3, 21));
    // 29 is the length of the expected beginning, counting ã as one QChar; the two have to be
    // changed together.
    EXPECT_EQ(depois.MensagemCompleta().left(29), QStringLiteral("A data informada não pode ser"));
    EXPECT_TRUE(depois.MensagemCompleta().contains(QStringLiteral("da operação seguinte da matriz doadora(Desmame em ")))
        << depois.MensagemCompleta().toStdString();
}

TEST_F(MatrizLactante, TipoDaMatrizPeloFlag) {
    EXPECT_EQ(C::RetornaTipoMatriz('S'), QStringLiteral("Matriz doadora"));
    for (const char f : {'R', 'O', 'L'}) EXPECT_EQ(C::RetornaTipoMatriz(QLatin1Char(f)), QStringLiteral("Matriz receptora")) << f;
}

}  // namespace
