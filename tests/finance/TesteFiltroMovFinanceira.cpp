// The finance list's filter without a window: the checks, the values written, how a saved row
// reopens, the kind check and the one transaction of a confirm.
#include "finance/FiltroMovFinanceira.h"

#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "tests/finance/FinanceiroTeste.h"

using namespace TesteFinanceiro;

namespace {

// Both counts go in as text, since the filter holds them as typed: "" and "0" are different inputs
// and the table below uses both. Account, note and situation keep their defaults, so a case built
// on this exercises the days alone.
TFiltroMovFinanceira ultimosDias(const char* dias, const char* depois) {
    TFiltroMovFinanceira f;
    f.periodo.modo = TModoPeriodo::UltimosDias;
    f.periodo.dias = QString::fromLatin1(dias);
    f.periodo.diasDepois = QString::fromLatin1(depois);
    return f;
}

// A default QDate is invalid and stands for an end left blank, which is how periodo({}, ...) gives
// a window with just a final date.
TFiltroMovFinanceira periodo(const QDate& inicial, const QDate& final) {
    TFiltroMovFinanceira f;
    f.periodo.modo = TModoPeriodo::PeriodoData;
    f.periodo.inicial = inicial;
    f.periodo.final = final;
    return f;
}

// One row of the validation table. The message is compared with its %p marks still in place and
// valores holds the words meant for them, in order; controle names the control the refusal points
// at and is "" when the filter is accepted.
struct CasoValidacao {
    const char* nome;
    TFiltroMovFinanceira filtro;
    bool suino;
    QString mensagem;  // empty: accepted
    QStringList valores;
    const char* controle;
};

class ValidaFiltroMov : public ::testing::TestWithParam<CasoValidacao> {};

// Compares all parts of the refusal, then requires Valida() to agree with the message: an empty
// message means accepted. The fixture has no database behind it, so the check depends on the
// filter and the suino flag alone.
TEST_P(ValidaFiltroMov, RecusaComAMensagemEOControle) {
    const CasoValidacao& c = GetParam();
    const TRecusaFiltro r = ValidaFiltroMovFinanceira(c.filtro, c.suino);
    EXPECT_EQ(r.mensagem, c.mensagem);
    EXPECT_EQ(r.valores, c.valores);
    EXPECT_EQ(r.controle, QString::fromLatin1(c.controle));
    EXPECT_EQ(r.Valida(), c.mensagem.isEmpty());
}

// The specific account is asked for while cdConta stays at its default, the state of a form whose
// choice was made but whose field was left blank.
TFiltroMovFinanceira contaVazia() {
    TFiltroMovFinanceira f;
    f.contaEspecifica = true;
    return f;
}
TFiltroMovFinanceira notaVazia() {
    TFiltroMovFinanceira f;
    f.notaEspecifica = true;
    return f;
}

// The pairs mark the borders. Days 0 and 15 pass because one side is above zero, while 0 and 0 or
// two blanks are refused. One end of a window is enough, but a final date before the initial one
// is not. The same notaVazia() is refused with suino true and accepted with false, so the note
// counts for that kind alone. The lambda turns nome into the test's name, so each nome must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValidaFiltroMov,
    ::testing::Values(
        CasoValidacao{"ZeroParaTrasEQuinzeParaFrente", ultimosDias("0", "15"), true, {}, {}, ""},
        CasoValidacao{"SoDiasParaTras", ultimosDias("30", ""), false, {}, {}, ""},
        CasoValidacao{"AmbosOsDiasZero", ultimosDias("0", "0"), true, MsgFiltroDias, {}, "Dias"},
        CasoValidacao{"DiasEmBranco", ultimosDias("", ""), false, MsgFiltroDias, {}, "Dias"},
        CasoValidacao{"SoADataFinal", periodo({}, QDate(2026, 12, 31)), false, {}, {}, ""},
        CasoValidacao{"PeriodoSemDatas", periodo({}, {}), false, MsgFiltroPeriodo, {}, "dtInicial"},
        CasoValidacao{"FinalAntesDaInicial", periodo(QDate(2026, 12, 31), QDate(2026, 12, 1)), false,
                      QStringLiteral("A data %p não pode ser maior do que a data %p."), {"inicial", "final"}, "dtInicial"},
        CasoValidacao{"ContaEspecificaVazia", contaVazia(), false,
                      QStringLiteral("Para filtrar os lançamentos financeiros por uma conta específica, você precisa informar a conta."),
                      {}, "seNomeConta"},
        CasoValidacao{"NotaEspecificaVazia", notaVazia(), true,
                      QStringLiteral("Para filtrar os lançamentos financeiros por uma nota específica, você precisa informar o número "
                                     "da nota."),
                      {}, "seNota"},
        CasoValidacao{"NotaSoNoSuino", notaVazia(), false, {}, {}, ""}),
    [](const ::testing::TestParamInfo<CasoValidacao>& i) { return std::string(i.param.nome); });

// Two views of the same saved row: linha() reads the raw columns, reaberto() goes through the
// functions that load the filter. Comparing both separates an error in writing from one in reading
// back.
class FiltroMovFinanceira : public Base {
protected:
    QString linha() {
        // The order of the columns is the order of the pieces in every expected string below, and
        // the loop's 9 must follow any change to the list.
        QSqlQuery q = conexao().Executa(QStringLiteral(
            "SELECT dtInicial, dtFinal, dias, DiasDepois, flSituacao, flAtrasado, cdConta, flIncluiNota, cdNota "
            "FROM evdFiltroMovFinanceira WHERE cdEmpresa = 1 AND cdUsuario = 0"));
        if (!q.next()) return QStringLiteral("<nenhuma linha>");
        QStringList c;
        // NULL becomes "-", while an empty text would leave an empty piece, so the two cannot be
        // confused in a comparison.
        for (int i = 0; i < 9; ++i) c << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString().trimmed());
        return c.join(QLatin1Char(' '));
    }
    TFiltroMovFinanceira reaberto() {
        TvdQuery q(&conexao());
        // Company 1 and user 0 are the same keys that linha() filters on and that the tests write
        // with.
        AbreFiltroUsuario(q, kTabelaFiltroMovFinanceira, QStringLiteral("1"), QStringLiteral("0"));
        return FiltroMovFinanceiraDaLinha(q);
    }
};

TEST_F(FiltroMovFinanceira, GravaOsDiasParaTrasEParaFrente) {
    GravaFiltroMovFinanceira(conexao(), QStringLiteral("1"), QStringLiteral("0"), ultimosDias("0", "15"), true);
    // Days back of "0" are stored as 0 and not as NULL, yet the row reopens with that field blank.
    // The 15 days ahead are what keep the mode at UltimosDias.
    EXPECT_EQ(linha(), QStringLiteral("- - 0 15 - - - N -"));
    const TFiltroMovFinanceira f = reaberto();
    EXPECT_EQ(f.periodo.modo, TModoPeriodo::UltimosDias);
    EXPECT_EQ(f.periodo.dias, QString()) << "no day back to show";
    EXPECT_EQ(f.periodo.diasDepois, QStringLiteral("15"));
}

TEST_F(FiltroMovFinanceira, GravaSituacaoContaNotaEPeriodo) {
    TFiltroMovFinanceira f = periodo(QDate(2026, 12, 1), QDate(2026, 12, 31));
    f.periodo.dias = QStringLiteral("9");  // typed, then the window chosen: not written
    f.periodo.diasDepois = QStringLiteral("4");
    f.situacao = SituacaoFiltro::AbertasAtrasadas;
    f.contaEspecifica = true;
    f.cdConta = kContaConsultoria;
    f.incluiNota = true;
    f.notaEspecifica = true;
    f.cdNota = kNota;
    GravaFiltroMovFinanceira(conexao(), QStringLiteral("1"), QStringLiteral("0"), f, true);
    // Reads as window, no days in either direction, A S for open and overdue, account 21, S for
    // including the note, note 40. The 9 and 4 typed above are absent because the mode decides
    // which half of the period is written.
    EXPECT_EQ(linha(), QStringLiteral("2026-12-01 2026-12-31 - - A S 21 S 40"));
    const TFiltroMovFinanceira r = reaberto();
    EXPECT_EQ(r.periodo.modo, TModoPeriodo::PeriodoData);
    EXPECT_EQ(r.periodo.inicial, QDate(2026, 12, 1));
    EXPECT_EQ(r.situacao, SituacaoFiltro::AbertasAtrasadas);
    EXPECT_TRUE(r.contaEspecifica && r.incluiNota && r.notaEspecifica);
    // Both codes are text, so + joins "21" and "40" and one comparison covers the two.
    EXPECT_EQ(r.cdConta + r.cdNota, QStringLiteral("2140"));

    // Each situation item writes its pair; the shared filter leaves the note alone.
    struct Caso {
        int item;
        const char* par;
    };
    for (const Caso& c : {Caso{SituacaoFiltro::AbertasEmDia, "A N"}, Caso{SituacaoFiltro::Quitadas, "F -"}, Caso{SituacaoFiltro::Todas, "- -"}}) {
        TFiltroMovFinanceira s;
        s.situacao = c.item;
        // The default filter clears the dates and the account that the first write left, but with
        // the last argument false note 40 stays in the row. That is why each expected string ends
        // in 40.
        GravaFiltroMovFinanceira(conexao(), QStringLiteral("1"), QStringLiteral("0"), s, false);
        EXPECT_EQ(linha(), QStringLiteral("- - - - ") + QString::fromLatin1(c.par) + QStringLiteral(" - N 40")) << c.item;
        EXPECT_EQ(reaberto().situacao, c.item);
    }
}

// The row is changed by SQL to reach states directly, and each step builds on the one before:
// DiasDepois stays NULL from the first update on. With nothing ahead, '0' days back means all
// dates, '7' means a day filter, and no days with a final date means a window open at its start.
TEST_F(FiltroMovFinanceira, LinhaComDiasZeroSemDiasDepoisReabreSemPeriodo) {
    conexao().ExecutaComando(QStringLiteral("UPDATE evdFiltroMovFinanceira SET dias = '0', DiasDepois = NULL WHERE cdFiltroMovFinanceira = 1"));
    EXPECT_EQ(reaberto().periodo.modo, TModoPeriodo::TodasDatas);
    conexao().ExecutaComando(QStringLiteral("UPDATE evdFiltroMovFinanceira SET dias = '7' WHERE cdFiltroMovFinanceira = 1"));
    const TFiltroMovFinanceira f = reaberto();
    EXPECT_EQ(f.periodo.modo, TModoPeriodo::UltimosDias);
    EXPECT_EQ(f.periodo.dias, QStringLiteral("7"));
    conexao().ExecutaComando(
        QStringLiteral("UPDATE evdFiltroMovFinanceira SET dias = NULL, dtFinal = '2026-12-31' WHERE cdFiltroMovFinanceira = 1"));
    const TFiltroMovFinanceira d = reaberto();
    EXPECT_EQ(d.periodo.modo, TModoPeriodo::PeriodoData);
    EXPECT_FALSE(d.periodo.inicial.isValid());
    EXPECT_EQ(d.periodo.final, QDate(2026, 12, 31));
}

TEST_F(FiltroMovFinanceira, UmaFalhaNoComplementoDesfazOPeriodo) {
    TFiltroMovFinanceira f = ultimosDias("30", "");
    f.contaEspecifica = true;
    f.cdConta = QStringLiteral("abc");  // refused after the period was written
    EXPECT_THROW(GravaFiltroMovFinanceira(conexao(), QStringLiteral("1"), QStringLiteral("0"), f, false), EvdErro);
    // A write that stopped halfway would show 30 in the third place. The row without it proves
    // that the period and the rest share one transaction.
    EXPECT_EQ(linha(), QStringLiteral("- - - - - - - N -"));
}

TEST(OperacaoFiltro, SoEntradaOuSaida) {
    EXPECT_NO_THROW(ExigeOperacaoFiltro(QStringLiteral("E")));
    EXPECT_NO_THROW(ExigeOperacaoFiltro(QStringLiteral("S")));
    // EXPECT_THROW would not give access to the text, so the exception is caught by hand, and
    // ADD_FAILURE marks the case where nothing was thrown.
    try {
        ExigeOperacaoFiltro(QStringLiteral("X"));
        ADD_FAILURE() << "X accepted";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Flag 'Operação' inválido!"));
    }
    EXPECT_THROW(SQLContasFiltro(QStringLiteral("x")), EvdErro);
}

}  // namespace
