// The dashboard's period without a window: the bounds by type on a fixed day, the caption in both
// calendars, the row per farm and user, and the period dialog's checks.
#include "graphs/dashboard/PeriodoPainel.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/util/Datas.h"
#include "support/AmbienteTeste.h"
#include "support/BancoFazenda.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// One row of the bounds table. hoje is handed to the calculation as the current day, so no case
// depends on the machine's clock; inicio and fim are both inclusive.
struct TCasoLimites {
    const char* nome;
    QDate hoje;
    char tipo;
    int dias;
    QDate inicio, fim;
};

class LimitesPeriodoPainel : public ::testing::TestWithParam<TCasoLimites> {};

// Each possible source of dates sits in its own year: 2020 for the chosen dates, 2001 for the
// previous bounds, 2025 or 2026 for anything computed from hoje. A result taken from the wrong
// source therefore shows at once in the failure text.
TEST_P(LimitesPeriodoPainel, PorTipoNoDia) {
    const TCasoLimites& c = GetParam();
    TPeriodoPainel p;
    p.tipo = QLatin1Char(c.tipo);
    p.ultimosDias = c.dias;
    p.inicial = QDate(2020, 5, 1);
    p.final = QDate(2020, 6, 30);
    // The third argument holds the bounds in force before the call. They come back unchanged when
    // the type is not recognised, as the 'X' case expects.
    const TLimitesPeriodo l = CalculaPeriodoPainel(p, c.hoje, {QDate(2001, 1, 1), QDate(2001, 1, 31)});
    EXPECT_EQ(l.inicio, c.inicio) << l.inicio.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(l.fim, c.fim) << l.fim.toString(Qt::ISODate).toStdString();
}

// With 'D' the end is yesterday and the start lies ultimosDias before that end: on 15 March with
// 30 days, 14 March and 12 February, which makes 31 days counting both ends. 'M', 'T', 'S' and 'A'
// cover 1, 3, 6 and 12 whole months, ending on the last day of the month before hoje; in March 'T'
// runs from 1 December to 28 February. The January cases check the step back into the previous
// year.
INSTANTIATE_TEST_SUITE_P(
    Casos, LimitesPeriodoPainel,
    ::testing::Values(TCasoLimites{"Ultimos30DiasEm15Marco", QDate(2026, 3, 15), 'D', 30, QDate(2026, 2, 12), QDate(2026, 3, 14)},
                      TCasoLimites{"MesEmMarco", QDate(2026, 3, 15), 'M', 30, QDate(2026, 2, 1), QDate(2026, 2, 28)},
                      TCasoLimites{"TrimestreEmMarco", QDate(2026, 3, 15), 'T', 30, QDate(2025, 12, 1), QDate(2026, 2, 28)},
                      TCasoLimites{"SemestreEmMarco", QDate(2026, 3, 15), 'S', 30, QDate(2025, 9, 1), QDate(2026, 2, 28)},
                      TCasoLimites{"AnoEmMarco", QDate(2026, 3, 15), 'A', 30, QDate(2025, 3, 1), QDate(2026, 2, 28)},
                      TCasoLimites{"AnoEmJaneiro", QDate(2026, 1, 20), 'A', 30, QDate(2025, 1, 1), QDate(2025, 12, 31)},
                      TCasoLimites{"MesEmJaneiro", QDate(2026, 1, 20), 'M', 30, QDate(2025, 12, 1), QDate(2025, 12, 31)},
                      TCasoLimites{"UmDiaNoPrimeiroDoAno", QDate(2026, 1, 1), 'D', 1, QDate(2025, 12, 30), QDate(2025, 12, 31)},
                      TCasoLimites{"DatasEscolhidas", QDate(2026, 3, 15), 'P', 30, QDate(2020, 5, 1), QDate(2020, 6, 30)},
                      TCasoLimites{"TipoDesconhecidoGuardaOAnterior", QDate(2026, 3, 15), 'X', 30, QDate(2001, 1, 1),
                                   QDate(2001, 1, 31)}),
    [](const auto& info) { return std::string(info.param.nome); });

// vdAplicacao is a global shared by the whole test program, so it is copied before each test and
// put back afterwards; otherwise the calendar chosen here would leak into later tests.
class TextoPeriodoPainelTeste : public ::testing::Test {
protected:
    void SetUp() override { salvo = vdAplicacao; }
    void TearDown() override { vdAplicacao = salvo; }
    TvdAplicacao salvo;
    TAmbienteTeste amb;
};

TEST_F(TextoPeriodoPainelTeste, GregorianoEDiasCorridos) {
    const TLimitesPeriodo l{QDate(2026, 2, 12), QDate(2026, 3, 14)};
    vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
    EXPECT_EQ(TextoPeriodoPainel(l), "12/02/26 a 14/03/26");
    // The running-day calendar shows the last three digits of each day's number.
    vdAplicacao.SetTipoCalendario(QLatin1Char('S'));
    // The expected text is built from the same day numbers the converter gives, so this case fixes
    // only the cut to three digits and the separator, not the numbering itself.
    const QString inicio = QString::number(DateToDataCorrida(l.inicio)), fim = QString::number(DateToDataCorrida(l.fim));
    // right(3) returns the whole string when it is shorter, so without this check a short number
    // would let the comparison pass without any cut.
    ASSERT_GE(inicio.size(), 3);
    EXPECT_EQ(TextoPeriodoPainel(l), inicio.right(3) + " a " + fim.right(3));
}

class PeriodoPainelBanco : public ::testing::Test {
protected:
    void SetUp() override {
        salvo = vdAplicacao;
        // Set after the copy is taken, so that TearDown also undoes the database type.
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    }
    void TearDown() override { vdAplicacao = salvo; }
    TvdAplicacao salvo;
    TvdConnection& con() { return banco.Conexao(); }
    // Reads the stored row with its own query instead of CarregaPeriodoPainel, which would write a
    // missing row itself. An empty list means no row; a null column becomes the text NULL, so it
    // cannot be mistaken for an empty string.
    QStringList linha(int empresa, int usuario) {
        QSqlQuery q = con().Executa(QString("SELECT flTipoData, flLoteFechado, nuUltXDias, dtInicialPeriodo, dtFinalPeriodo "
                                            "FROM emrPainelPeriodo WHERE cdEmpresa = %1 AND cdUsuario = %2")
                                        .arg(empresa)
                                        .arg(usuario));
        if (!q.next()) return {};
        QStringList r;
        for (int i = 0; i < 5; ++i) r << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString().trimmed());
        return r;
    }
    // Must stay declared before banco, which is built from it; members are destroyed in reverse
    // order, so the environment also outlives the database.
    TAmbienteTeste amb;
    TBancoFazenda banco{amb};
};

TEST_F(PeriodoPainelBanco, SemLinhaGravaOPadraoEDepoisLeOQueFoiGravado) {
    // Any rows the farm database brings along would hide the case where loading finds nothing.
    con().ExecutaComando("DELETE FROM emrPainelPeriodo");
    // Loading without a row does two things: it returns the default period and stores it, which
    // the next two checks look at separately.
    const TPeriodoPainel padrao = CarregaPeriodoPainel(con(), "1", "7");
    EXPECT_EQ(padrao, TPeriodoPainel{});
    EXPECT_EQ(linha(1, 7), (QStringList{"D", "N", "30", "NULL", "NULL"}));
    // Another user of the same farm has a row of his own.
    EXPECT_TRUE(linha(1, 8).isEmpty());

    TPeriodoPainel p;
    p.tipo = QLatin1Char('P');
    p.loteFechado = QLatin1Char('S');
    p.ultimosDias = 45;
    p.inicial = QDate(2026, 1, 5);
    p.final = QDate(2026, 2, 6);
    // The key already has the row written by the load above, so this save has to replace its
    // values.
    GravaPeriodoPainel(con(), "1", "7", p);
    EXPECT_EQ(linha(1, 7), (QStringList{"P", "S", "45", "2026-01-05", "2026-02-06"}));
    EXPECT_EQ(CarregaPeriodoPainel(con(), "1", "7"), p);
    // A date not given is written as NULL.
    p.final = QDate();
    GravaPeriodoPainel(con(), "1", "7", p);
    EXPECT_EQ(linha(1, 7).at(4), "NULL");
    // A code that is no number never reaches the statement.
    EXPECT_ANY_THROW(CarregaPeriodoPainel(con(), "1 OR 1=1", "7"));
}

// One row of the dialog's checks. controle names the control a refusal points to and is empty,
// like mensagem, when the choice is accepted.
struct TCasoValidacao {
    const char* nome;
    TOpcaoPeriodoPainel opcao;
    int dias;
    QDate inicial, final;
    const char* mensagem;  // empty: valid
    const char* controle;
};

class ValidacaoPeriodoPainel : public ::testing::TestWithParam<TCasoValidacao> {};

TEST_P(ValidacaoPeriodoPainel, Recusa) {
    const TCasoValidacao& c = GetParam();
    TEscolhaPeriodoPainel e;
    e.opcao = c.opcao;
    e.dias = c.dias;
    e.inicial = c.inicial;
    e.final = c.final;
    const TRecusaFiltro r = ValidaEscolhaPeriodo(e);
    // The expected texts hold accented letters, so they are decoded as UTF-8 before the
    // comparison.
    EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(r.controle, QString::fromUtf8(c.controle));
}

const char* const kDias =
    "Para filtrar os lançamentos dos últimos dias, você precisa informar quantos dias para trás deseja visualizar.";
const char* const kDatas =
    "Para filtrar os lançamentos dentro de um período específico, você precisa informar a data inicial e a data final.";
// The comparison expects both %p marks still in the text, so the validation must return it
// unfilled.
const char* const kInvertida = "A data %p não pode ser maior do que a data %p.";

// A missing date points to dtInicial even when the final one is absent. Reversed dates are refused
// under UltimosDias too, although 30 days alone would pass, while equal dates are accepted. Zero
// days matters only under UltimosDias: MesmaData passes with dias at 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValidacaoPeriodoPainel,
    ::testing::Values(
        TCasoValidacao{"ZeroDias", TOpcaoPeriodoPainel::UltimosDias, 0, {}, {}, kDias, "Dias"},
        TCasoValidacao{"DiasPositivos", TOpcaoPeriodoPainel::UltimosDias, 30, {}, {}, "", ""},
        TCasoValidacao{"SoDataInicial", TOpcaoPeriodoPainel::PeriodoData, 0, QDate(2026, 1, 1), {}, kDatas, "dtInicial"},
        TCasoValidacao{"SoDataFinal", TOpcaoPeriodoPainel::PeriodoData, 0, {}, QDate(2026, 1, 1), kDatas, "dtInicial"},
        TCasoValidacao{"DatasInvertidas", TOpcaoPeriodoPainel::PeriodoData, 0, QDate(2026, 2, 1), QDate(2026, 1, 1), kInvertida,
                       "dtInicial"},
        TCasoValidacao{"DatasInvertidasComUltimosDias", TOpcaoPeriodoPainel::UltimosDias, 30, QDate(2026, 2, 1),
                       QDate(2026, 1, 1), kInvertida, "dtInicial"},
        TCasoValidacao{"UltimoPeriodo", TOpcaoPeriodoPainel::UltimoPeriodo, 0, {}, {}, "", ""},
        TCasoValidacao{"MesmaData", TOpcaoPeriodoPainel::PeriodoData, 0, QDate(2026, 1, 1), QDate(2026, 1, 1), "", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(EscolhaPeriodoPainel, IdaEVoltaPelosControles) {
    for (const char tipo : {'D', 'M', 'T', 'S', 'A', 'P'}) {
        TPeriodoPainel p;
        p.tipo = QLatin1Char(tipo);
        p.loteFechado = QLatin1Char('S');
        p.ultimosDias = 12;
        p.inicial = QDate(2026, 1, 2);
        p.final = QDate(2026, 1, 20);
        const TEscolhaPeriodoPainel e = EscolhaDoPeriodo(p);
        EXPECT_EQ(e.indiceLotes, 1) << tipo;
        // p is both the source of the choice and the base it is applied to, so this shows that the
        // round trip alters no field; it cannot show that a field was really carried by the
        // choice.
        EXPECT_EQ(PeriodoDaEscolha(e, p), p) << tipo;
    }
    // From a fresh period: the combo's second item is the quarter, the radio group's first item 'N'.
    TEscolhaPeriodoPainel e;
    e.opcao = TOpcaoPeriodoPainel::UltimoPeriodo;
    e.indiceTipo = 1;
    const TPeriodoPainel p = PeriodoDaEscolha(e, TPeriodoPainel{});
    EXPECT_EQ(p.tipo, QLatin1Char('T'));
    EXPECT_EQ(p.loteFechado, QLatin1Char('N'));
}

// Reproduction and maternity alone do not count as growth phases; switching on a single lot phase,
// here flRecria, is enough to turn the answer to true.
TEST(GranjaComFaseCrescimento, SoAsFasesDeLote) {
    TGlobaisGranja g;
    g.flReproducao = g.flMaternidade = QStringLiteral("S");
    g.flPreCreche = g.flCreche = g.flRecria = g.flTerminacao = QStringLiteral("N");
    EXPECT_FALSE(GranjaComFaseCrescimento(g));
    g.flRecria = QStringLiteral("S");
    EXPECT_TRUE(GranjaComFaseCrescimento(g));
}

}  // namespace
