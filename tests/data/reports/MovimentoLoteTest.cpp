// The lot movement aggregates placed in one grouped query over small lots written with the
// herd fixture, and the piglet stock of the phases over a period. Every expected value is
// counted by hand from the rows the test writes.
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"
#include "core/util/Excecoes.h"
#include "data/reports/mrSQLEstoquePeriodo.h"
#include "data/reports/mrSQLMovimentoLote.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using TML = TmrSQLMovimentoLote;

// The expectations below count C as purchase, D as weaning, O as death, F as phase transfer and V
// as sale. Exits and deaths are written with negative quantities, while the report columns are
// expected as positive counts.
const QString C = QStringLiteral("C"), D = QStringLiteral("D"), O = QStringLiteral("O"), F = QStringLiteral("F"), V = QStringLiteral("V");

// Lot 50 carries the full set of movements, 51 has no exits and 52 no entries, so the same query
// can be checked on a normal lot and on both kinds of empty denominator. Lots 60, 70 and 80 start
// without movements and are filled by the tests that use them.
class AgregadosLote : public TTesteRelatorios {
protected:
    // The base SetUp has to run first, because the farm choice and the inserts through r build on
    // it. The system code is set here for each test since one test switches it to 12, and the lots
    // are inserted before the movements that name them.
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        vdAplicacao.SetSistema(QStringLiteral("10"));
        for (int lote : {50, 51, 52, 60, 70, 80}) r.InsereLote(lote, QStringLiteral("4"));
        // Nursery lot 50: 60 weaned in at 21 days (6 kg), 40 bought at 24 days (7 kg); 3 + 2
        // deaths; 30 to the next phase, 60 sold, 2 of the dead sold as usable carcasses.
        grava({50, 4, D, QDate(2024, 3, 1), 60, QDate(2024, 2, 9), 0, 0, 0, 0, 0, {}, 0, 360});
        grava({50, 4, C, QDate(2024, 3, 3), 40, QDate(2024, 2, 8), 0, 0, 0, 0, 0, {}, 0, 280});
        grava({50, 4, O, QDate(2024, 3, 10), -3, QDate(2024, 2, 9)});
        grava({50, 4, O, QDate(2024, 3, 20), -2, QDate(2024, 2, 9)});
        // The usable carcasses have quantity 0 and -2 in a separate field, because these two
        // animals already left the lot as deaths. Their 20 kg still enter the exit weight: 600 +
        // 1500 + 20 = 2120.
        grava({50, 4, V, QDate(2024, 3, 21), 0, QDate(2024, 2, 10), 0, 0, 0, 0, 0, QStringLiteral("O"), -2, 20});
        grava({50, 4, F, QDate(2024, 4, 10), -30, QDate(2024, 2, 9), 0, 0, 0, 0, 0, {}, 0, 600});
        // The key of this sale is kept so that the multiplier edition test can give the row a sale
        // class later.
        venda = grava({50, 4, V, QDate(2024, 4, 20), -60, QDate(2024, 2, 10), 0, 0, 0, 0, 0, QStringLiteral("N"), 0, 1500});
        // Lot 51: entries only. Lot 52: no entries, only a death.
        grava({51, 4, C, QDate(2024, 3, 5), 10, QDate(2024, 2, 10), 0, 0, 0, 0, 0, {}, 0, 70});
        // One death over zero entries: the mortality percentage of this lot would divide by zero
        // without a guard in the fragment.
        grava({52, 4, O, QDate(2024, 3, 5), -1, QDate(2024, 2, 10)});
    }

    // The fragments in the order the lot reports place them: the sums over M grouped by lot,
    // then the labelled and derived columns one level up.
    void abreLotes(double totalRacao = 1000) {
        // The phase is passed as a column name here, so each row is labelled by its own phase;
        // other tests pass a literal code such as 6 instead.
        const QString fase = QStringLiteral("cdFase");
        // The fragments are joined without separators, so each one brings its own trailing comma,
        // and "1 AS fim" closes the outer list after the last of them. The conversion fragment is
        // the exception: it is a bare expression and gets its alias and comma here. The outer
        // fragments work on the sums of tbl1, so their columns must be produced by the inner
        // select. The load is a LEFT JOIN, which keeps movements that belong to no load.
        Abre(QStringLiteral("SELECT tbl1.*,\n") + TML::RetornaExpressaoPercMortalidade() + TML::RetornaExpressaoGPD() +
             TML::RetornaExpressaoRacaoLeitao() + TML::RetornaExpressaoConversao(false, false) + QStringLiteral(" AS ConvAlimentar,\n") +
             TML::RetornaColunasEntradas(false, fase) + TML::RetornaColunasSaidas(false, fase) + QStringLiteral("1 AS fim\n") +
             QStringLiteral("FROM (SELECT M.cdLote, M.cdFase,\n") + TML::RetornaExpressaoEntradas(false, false, false) +
             TML::RetornaExpressaoDadosEntrada(true, false, {}, false) + TML::RetornaExpressaoSaidas(false, false, false, true) +
             TML::RetornaExpressaoDadosSaida(false) + TML::RetornaExpressaoTipificacao(fase) +
             QStringLiteral("CAST(%1 AS DOUBLE PRECISION) AS TotalRacao\n").arg(totalRacao) +
             QStringLiteral("FROM emrMovAnimais AS M LEFT JOIN emrCargaAnimal AS I ON I.cdCargaAnimal = M.cdCargaAnimal\n"
                            "WHERE M.cdEmpresa = 1 GROUP BY M.cdLote, M.cdFase) AS tbl1\nORDER BY tbl1.cdLote"));
    }
    // Leaves the cursor on the row of the lot; dbl, num, txt and nulo then read from that row, so
    // this has to be called again after each new query.
    void vaiParaLote(int lote) {
        for (q.First(); !q.Eof(); q.Next())
            if (Coluna(QStringLiteral("cdLote")).toInt() == lote) return;
        // FAIL returns from this helper but not from the test that called it, so the checks after
        // a missing lot still run and may fail as well.
        FAIL() << "lot " << lote << " not in the result";
    }
    // A NULL column reads as 0 here and in num, so a check for 0 accepts both. Where the
    // difference matters the tests ask nulo too.
    double dbl(const char* c) { return Coluna(QString::fromLatin1(c)).toDouble(); }
    int num(const char* c) { return Coluna(QString::fromLatin1(c)).toInt(); }
    // Trimmed because text columns of fixed length come back padded with blanks.
    QString txt(const char* c) { return Coluna(QString::fromLatin1(c)).toString().trimmed(); }
    bool nulo(const char* c) { return Coluna(QString::fromLatin1(c)).isNull(); }

    int venda = 0;
};

// Lot 50 receives 60 + 40 = 100 animals. Its 5 deaths stay out of TotalSaidas, which is 60 sold +
// 30 transferred + 2 usable carcasses = 92, and the carcasses stay out of SaiVenda.
TEST_F(AgregadosLote, EntradasSaidasEMortesComoContadasAMao) {
    abreLotes();
    vaiParaLote(50);
    struct {
        const char* coluna;
        int esperado;
    } const contagens[] = {
        {"EntCompra", 40},    {"EntDesmame", 60},  {"EntTransfFase", 0},          {"EntTransfLote", 0},  {"TotalEntradas", 100},
        {"SaiVendaNormal", 60}, {"SaiMorte", 5},   {"SaiVenda", 60},              {"SaiTransfFase", 30}, {"SaiMorteAproveitavel", 2},
        {"SaiReposicao", 0},  {"SaiDoacao", 0},    {"SaiVendaDesclassificado", 0},
        // deaths never count as exits; the usable deaths sold do
        {"TotalSaidas", 60 + 30 + 2},
        // on a one-site farm the nursery's first entry is the weaning; the purchase comes second
        {"Entrada1", 60},     {"Entrada2", 40},    {"Saida1", 60},
        // the phase transfer out of a phase before the last one
        {"Saida9", 30},
    };
    for (const auto& c : contagens) EXPECT_EQ(num(c.coluna), c.esperado) << c.coluna;
    EXPECT_EQ(txt("nmEntrada1"), QStringLiteral("Desmame"));
    EXPECT_EQ(txt("nmEntrada2"), QStringLiteral("Compra"));
    // Deaths and usable deaths share one text column, so this slot is compared as text, not as a
    // number.
    EXPECT_EQ(txt("Saida5"), QStringLiteral("5 / 2"));
    EXPECT_EQ(txt("nmSaida5"), QStringLiteral("Morte / Aproveitamento:"));
    EXPECT_EQ(txt("nmSaida1"), QStringLiteral("Venda Normal:"));
    // no hospital on the farm
    EXPECT_TRUE(nulo("Entrada4"));
    // standard edition: no selection sales
    EXPECT_TRUE(nulo("SaiVendaSelecao"));
    // Slot 10 holds the selection sales in the multiplier edition and is NULL in this one.
    EXPECT_TRUE(nulo("Saida10"));
}

// The averages are weighted by head count, not by movement. The two entries give an age of (60*21
// + 40*24)/100 = 22.2 days and a weight of 640/100 = 6.4 kg, and both figures return in the gain
// checks below.
TEST_F(AgregadosLote, DatasIdadesPesosEGanhoComoContadosAMao) {
    abreLotes();
    vaiParaLote(50);
    // entries: 60 on 01/03 and 40 on 03/03 -> day 0.8 after 01/03, rounded to 02/03
    EXPECT_EQ(Coluna(QStringLiteral("DataEntrada")).toDate(), QDate(2024, 3, 2));
    EXPECT_EQ(txt("DataEntradaF"), QStringLiteral("02/03/2024"));
    EXPECT_NEAR(dbl("IdadeEntrada"), (60 * 21 + 40 * 24) / 100.0, 1e-9);
    EXPECT_NEAR(dbl("PesoEntrada"), (360 + 280) / 100.0, 1e-9);
    EXPECT_NEAR(dbl("PesoTotalEntrada"), 640, 1e-9);
    // birth 09/02 x60 and 08/02 x40: 0.4 day before 09/02 unrounded, 09/02 rounded
    EXPECT_EQ(Coluna(QStringLiteral("DataNascimento")).toDate(), QDate(2024, 2, 9));
    // The unrounded birth date falls 0.4 day before midnight of 09/02, at 14:24 on 08/02, which is
    // 34560 seconds. The tolerance of 60 seconds absorbs the conversion of a fractional day to a
    // timestamp.
    EXPECT_NEAR(Coluna(QStringLiteral("DataNascimento2")).toDateTime().secsTo(QDateTime(QDate(2024, 2, 9), QTime(0, 0))), 0.4 * 86400, 60);

    // exits other than deaths: 30 on 10/04 (61 days old), 60 on 20/04 (70 days), 2 usable
    // deaths on 21/03 (40 days); days after 21/03 weighted: (30*20 + 60*30)/92 = 26.1 -> 16/04
    const double saidos = 92;
    EXPECT_EQ(Coluna(QStringLiteral("DataSaida")).toDate(), QDate(2024, 4, 16));
    // The tolerance is far below the difference between 66.41 and 66.4, so this also fixes that
    // the age is rounded to one decimal.
    EXPECT_NEAR(dbl("IdadeSaida"), 66.4, 1e-9);  // (30*61 + 60*70 + 2*40)/92 = 66.41
    // All 92 exits weigh in, including the usable carcasses: 2120/92 = 23.04 kg.
    const double pesoSaida = (600 + 1500 + 20) / saidos;
    EXPECT_NEAR(dbl("PesoSaida"), pesoSaida, 1e-9);
    // The sale weight takes the 60 live animals alone, 1500/60 = 25 kg; the 20 kg of the carcasses
    // are left out although they are stored as a sale too.
    EXPECT_NEAR(dbl("PesoSaidaVenda"), 1500 / 60.0, 1e-9);

    EXPECT_NEAR(dbl("PercMortalidade"), 5, 1e-9);
    EXPECT_NEAR(dbl("GanhoPesoLeitao"), pesoSaida - 6.4, 1e-9);
    // The daily gain divides by the difference of the ages as the report shows them, 66.4 - 22.2 =
    // 44.2 days, giving about 0.377 kg. With the unrounded exit age the check would fail.
    EXPECT_NEAR(dbl("GPD"), (pesoSaida - 6.4) / (66.4 - 22.2), 1e-9);
    // The total gain is the weight out less the weight in, with no correction for the deaths or
    // for the animals still in the lot: 2120 - 640 = 1480.
    EXPECT_NEAR(dbl("GanhoPesoTotal"), 2120 - 640, 1e-9);
    // Feed conversion is the feed of the lot over that total gain, 1000/1480, about 0.676.
    EXPECT_NEAR(dbl("ConvAlimentar"), 1000 / 1480.0, 1e-9);
}

// Averages over no rows must not raise an error or leak into derived columns: dates come back NULL
// and the figures read as zero.
TEST_F(AgregadosLote, LoteSemSaidasESemEntradas) {
    abreLotes();
    vaiParaLote(51);
    EXPECT_TRUE(nulo("DataSaida"));
    EXPECT_TRUE(nulo("DataSaidaF"));
    // The gain must not be taken against a missing exit weight: lot 51 came in at 70/10 = 7 kg,
    // and a plain subtraction would show -7.
    for (const char* c : {"IdadeSaida", "PesoSaida", "GanhoPesoLeitao", "GPD"}) EXPECT_EQ(dbl(c), 0) << c;
    EXPECT_EQ(Coluna(QStringLiteral("DataEntrada")).toDate(), QDate(2024, 3, 5));

    vaiParaLote(52);
    EXPECT_TRUE(nulo("DataEntrada"));
    EXPECT_TRUE(nulo("DataNascimento"));
    // One death over no entries gives 0 instead of a division error.
    EXPECT_EQ(dbl("PercMortalidade"), 0);
    EXPECT_EQ(num("SaiMorte"), 1);
    EXPECT_EQ(num("TotalSaidas"), 0);
}

// The farm flag selects the denominator. E divides by the 100 entries, giving 10; S divides by
// entries less deaths, 100 - 5 = 95, giving about 10.53; with X the fragment adds no column at
// all.
TEST_F(AgregadosLote, RacaoPorLeitaoSegueOCalculoDaGranja) {
    struct {
        const char* tipo;
        bool temColuna;
        double esperado;
    } const casos[] = {{"E", true, 1000 / 100.0}, {"S", true, 1000 / 95.0}, {"X", false, 0}};
    for (const auto& c : casos) {
        // The flag has to be set before abreLotes, because the fragment reads it while the SQL
        // text is being built.
        ContextoGranja.DefineFlag(QStringLiteral("flTipoCalculoConsumoRacao"), QString::fromLatin1(c.tipo));
        abreLotes(1000);
        vaiParaLote(50);
        // The column may be missing from the result, so its presence is asked before its value is
        // read.
        const bool tem = q.FindField(QStringLiteral("RacaoLeitao")).Existe();
        ASSERT_EQ(tem, c.temColuna) << c.tipo;
        if (tem) EXPECT_NEAR(dbl("RacaoLeitao"), c.esperado, 1e-9) << c.tipo;
    }
}

// In this edition the normal sale column takes the class of the sale into account, not just its N
// mark. The 4 animals without a class therefore appear in SaiVenda but in neither split column.
TEST_F(AgregadosLote, EdicaoMultiplicadoraSeparaAbateESelecao) {
    vdAplicacao.SetSistema(QStringLiteral("12"));
    // a slaughter sale of class A; the weaned lot's sale of no class counts in no split
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET flTipoVendaMult = 'A' WHERE cdMovAnimais = %1").arg(venda));
    grava({51, 4, V, QDate(2024, 4, 1), -4, QDate(2024, 2, 10), 0, 0, 0, 0, 0, QStringLiteral("N"), 0, 100});
    abreLotes();
    vaiParaLote(50);
    EXPECT_EQ(num("SaiVendaNormal"), 60);
    // Checked together with the next line: here the column exists with a count of 0, whereas the
    // standard edition leaves it NULL, and num alone cannot tell these apart.
    EXPECT_FALSE(nulo("SaiVendaSelecao"));
    EXPECT_EQ(num("SaiVendaSelecao"), 0);
    EXPECT_EQ(txt("nmSaida1"), QStringLiteral("Venda de Abate:"));
    EXPECT_EQ(txt("nmSaida10"), QStringLiteral("Venda de Seleção"));
    vaiParaLote(51);
    EXPECT_EQ(num("SaiVendaNormal"), 0);
    EXPECT_EQ(num("SaiVenda"), 4);
    EXPECT_TRUE(TML::RetornaExpressaoSaidas(false, false, false, true).contains(QLatin1String("M.flTipoVendaMult IN ('LE','LO')")));
    // the selection classes have two letters: stored whole and counted as selection sales
    const int selecao = grava({51, 4, V, QDate(2024, 4, 2), -3, QDate(2024, 2, 10), 0, 0, 0, 0, 0, QStringLiteral("N"), 0, 80});
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET flTipoVendaMult = 'LE' WHERE cdMovAnimais = %1").arg(selecao));
    Abre(QStringLiteral("SELECT flTipoVendaMult FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(selecao));
    // Compared without trimming, so both a cut to one letter and added padding would fail.
    EXPECT_EQ(Coluna(QStringLiteral("flTipoVendaMult")).toString(), QStringLiteral("LE"));
    // The check of the stored class replaced the open query, so the report is opened again and the
    // lot looked up again.
    abreLotes();
    vaiParaLote(51);
    EXPECT_EQ(num("SaiVendaSelecao"), 3);
    // Still 0: the sale without a class stays out, and the LE sale goes to the selection column
    // alone.
    EXPECT_EQ(num("SaiVendaNormal"), 0);
}

TEST_F(AgregadosLote, ColunasAgregadasDaFaseTerminacaoEDaUPL) {
    // finishing phase, last lot phase of the farm: the declassification is the phase transfer
    grava({60, 6, C, QDate(2024, 5, 1), 20, QDate(2024, 3, 1), 0, 0, 0, 0, 0, {}, 0, 500});
    grava({60, 6, F, QDate(2024, 7, 1), -5, QDate(2024, 3, 1), 0, 0, 0, 0, 0, {}, 0, 400});
    // The phase is given as the literal code 6, so the columns and labels are chosen for the
    // finishing phase without cdFase in the inner select.
    Abre(QStringLiteral("SELECT tbl1.*,\n") + TML::RetornaColunasEntradas(true, QStringLiteral("6")) +
         TML::RetornaColunasSaidas(true, QStringLiteral("6")) + QStringLiteral("1 AS fim FROM (SELECT M.cdLote,\n") +
         TML::RetornaExpressaoEntradas(true, true, false) + TML::RetornaExpressaoSaidas(true, true, false, true) +
         QStringLiteral("1 AS x FROM emrMovAnimais AS M WHERE M.cdLote = 60 GROUP BY M.cdLote) AS tbl1"));
    // The 20 purchased animals do not show up in this slot, which reads 0 and not NULL.
    EXPECT_EQ(num("Entrada1"), 0);  // no weaning, no phase transfer in: a one-site farm's finishing
    // The same movement type F that counted as a phase transfer in lot 50 is counted here as
    // declassification, because no phase follows.
    EXPECT_EQ(num("Saida2"), 5);
    EXPECT_EQ(txt("nmSaida2"), QStringLiteral("Desclassificação"));
    EXPECT_TRUE(nulo("Saida7"));  // the last phase has no phase transfer column
    EXPECT_TRUE(nulo("Saida9"));
    EXPECT_EQ(txt("Saida4"), QStringLiteral("0"));
    EXPECT_EQ(txt("nmSaida4"), QStringLiteral("Morte"));
}

// The load has one carcass weight for several movements, so each movement gets a share by its live
// weight: 800*600/1000 = 480 and 800*400/1000 = 320. Dividing by heads would give the same here,
// since both sales weigh 100 kg per animal.
TEST_F(AgregadosLote, TipificacaoRateiaACarcacaPeloPesoVivo) {
    r.Executa(QStringLiteral("INSERT INTO emrCargaAnimal (cdCargaAnimal, qtPesoTotal, PesoCarcacas, PercCarneMagra, PercBonificacao, "
                             "vlEspToucinho, cdEmpresa) VALUES (900, 1000, 800, 56, 4, 12, 1)"));
    const int m1 = grava({70, 6, V, QDate(2024, 8, 1), -6, QDate(2024, 3, 1), 0, 0, 0, 0, 0, QStringLiteral("N"), 0, 600});
    const int m2 = grava({70, 6, V, QDate(2024, 8, 1), -4, QDate(2024, 3, 1), 0, 0, 0, 0, 0, QStringLiteral("N"), 0, 400});
    // Both sales are tied to the load afterwards, and their 600 + 400 kg match its total weight,
    // so the shares add up to the whole 800.
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdCargaAnimal = 900 WHERE cdLote = 70"));
    Abre(QStringLiteral("SELECT M.cdMovAnimais, ") + mrSQLFirebird.RetornaRateioPesoCarcaca(QStringLiteral("M")) +
         QStringLiteral(" AS Parte FROM emrMovAnimais M JOIN emrCargaAnimal I ON I.cdCargaAnimal = M.cdCargaAnimal ORDER BY M.cdMovAnimais"));
    std::map<int, double> parte;
    // Starts without First, relying on Abre to leave the cursor on the first row.
    for (; !q.Eof(); q.Next()) parte[Coluna(QStringLiteral("cdMovAnimais")).toInt()] = Coluna(QStringLiteral("Parte")).toDouble();
    EXPECT_NEAR(parte[m1], 480, 1e-9);
    EXPECT_NEAR(parte[m2], 320, 1e-9);

    // The figures are the same for both phases; just the labels depend on the phase, and they are
    // NULL for phase 4.
    for (const int fase : {6, 4}) {
        Abre(QStringLiteral("SELECT ") + TML::RetornaExpressaoTipificacao(QString::number(fase)) +
             QStringLiteral("1 AS fim FROM emrMovAnimais AS M LEFT JOIN emrCargaAnimal AS I ON I.cdCargaAnimal = M.cdCargaAnimal "
                            "WHERE M.cdLote = 70"));
        EXPECT_EQ(num("QuantAnimaisCarcaca"), 10);
        // Both movements join the same load row, so summing the load's weight per movement would
        // give 1600; the sum of the shares gives 800.
        EXPECT_NEAR(dbl("TipifPesoTotal"), 800, 1e-9);
        EXPECT_NEAR(dbl("TipifPesoMedio"), 80, 1e-9);
        // Percentage and fat thickness are averaged over the two rows; a sum would give 112 and
        // 24.
        EXPECT_NEAR(dbl("TipifPercCarneMagra"), 56, 1e-9);
        EXPECT_NEAR(dbl("TipifEspToucinho"), 12, 1e-9);
        if (fase == 6) {
            EXPECT_EQ(txt("nmTipificacao"), QStringLiteral("Tipificação da Carcaça"));
            EXPECT_EQ(txt("nmTipifPesoMedio"), QStringLiteral("Peso médio:"));
        } else {
            EXPECT_TRUE(nulo("nmTipificacao"));
            EXPECT_TRUE(nulo("nmTipifPesoTotal"));
        }
    }
}

// The phase becomes part of the SQL text, so a value that is neither a code nor a column name must
// raise EvdErro while the fragment is built, before a query exists.
TEST_F(AgregadosLote, FaseQueNaoEhCodigoNemColunaEhRecusada) {
    EXPECT_THROW(TML::RetornaColunasSaidas(false, QStringLiteral("4) OR (1=1")), EvdErro);
    EXPECT_THROW(TML::RetornaExpressaoTipificacao(QString()), EvdErro);
}

TEST_F(AgregadosLote, PesoMedioDeNascimentoPonderadoPelosDesmamados) {
    // two litters weaned into lot 1 of the herd fixture, their farrowings with mean birth weights
    r.Executa(QStringLiteral("UPDATE emrDesmame SET cdLote = 80, nuDesmamado = 10 WHERE cdDesmame = %1").arg(r.DesmM1C1));
    // The litter sizes differ on purpose: weighted by weaned piglets the mean is (12 + 48)/40 =
    // 1.5, while a plain mean of the two litters would be 1.4.
    r.Executa(QStringLiteral("UPDATE emrDesmame SET cdLote = 80, nuDesmamado = 30 WHERE cdDesmame = %1").arg(r.DesmM2C1));
    r.Executa(QStringLiteral("UPDATE emrParto SET PesoMedioNascimento = 1.2 WHERE cdParto = %1").arg(r.PartoM1C1));
    r.Executa(QStringLiteral("UPDATE emrParto SET PesoMedioNascimento = 1.6 WHERE cdParto = %1").arg(r.PartoM2C1));
    // The fragment is a complete derived table, so it goes straight after FROM and needs an alias.
    Abre(QStringLiteral("SELECT X.* FROM ") + TML::RetornaPesoMedioNascimentoLotes() + QStringLiteral(" AS X WHERE X.cdLote = 80"));
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_NEAR(dbl("PesoNasc"), (1.2 * 10 + 1.6 * 30) / 40, 1e-9);
    EXPECT_EQ(num("Leitoes"), 40);
}

// Compares the stock table written by GeraEstoqueLeitaoFase with a second count made in C++ from
// the same movements. Lot -4 is of type H, and its negative number is what the hand count uses to
// recognise hospital lots.
class EstoquePeriodo : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        datas = RetornaTabelaTemp(QStringLiteral("Datas"));
        for (int lote : {40, 41, 50, 60}) r.InsereLote(lote, QStringLiteral("4"));
        r.InsereLote(-4, QStringLiteral("H"));
        // Datas is emptied before each test, so the days in it are those the test writes and the
        // codes can start again at 1.
        mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("Datas"));
    }
    // Writes one row per day, both ends included, with consecutive codes from 1. The period
    // averages work over these days, so the tests fill them before calling the methods.
    void preencheDatas(const QDate& de, const QDate& ate) {
        int codigo = 0;
        for (QDate d = de; d <= ate; d = d.addDays(1))
            r.Executa(QStringLiteral("INSERT INTO %1 (Codigo, cdEmpresa, Data) VALUES (%2, 1, %3)")
                          .arg(datas)
                          .arg(++codigo)
                          .arg(mrSQLFirebird.getFormatedDate(d)));
    }
    // (phase, day) -> stock, as EstoqueLeitaoFase holds it; the opening row under its own key.
    struct Linha {
        int ordem, operacao, estoque;
        // Lets EXPECT_EQ compare order, movement and stock in one step; the struct has no printer,
        // which is why the failure message adds the stocks itself.
        bool operator==(const Linha&) const = default;
    };
    std::map<std::pair<int, QDate>, Linha> leEstoque() {
        Abre(QStringLiteral("SELECT * FROM ") + RetornaTabelaTemp(QStringLiteral("EstoqueLeitaoFase")) + QStringLiteral(" ORDER BY codigo"));
        std::map<std::pair<int, QDate>, Linha> m;
        for (; !q.Eof(); q.Next())
            m[{Coluna(QStringLiteral("cdFase")).toInt(), Coluna(QStringLiteral("dtMovimentacao")).toDate()}] =
                Linha{Coluna(QStringLiteral("ordem")).toInt(), Coluna(QStringLiteral("qtOperacao")).toInt(), Coluna(QStringLiteral("qtEstoque")).toInt()};
        return m;
    }
    // The running count over what the test wrote: the opening row when the phase has anything
    // up to the start, then every day after the start up to the end.
    std::map<std::pair<int, QDate>, Linha> contaAMao(const std::vector<int>& fases, bool comHospital) const {
        std::map<std::pair<int, QDate>, Linha> m;
        for (const int fase : fases) {
            int estoque = 0;
            bool abertura = false;
            std::map<QDate, int> dia;
            for (const auto& mv : movimentos) {
                if (mv.fase != fase || (!comHospital && mv.lote <= 0)) continue;
                if (mv.data <= inicio) {
                    estoque += mv.quantidade;
                    abertura = true;
                } else if (mv.data <= fim) {
                    dia[mv.data] += mv.quantidade;
                }
            }
            // The opening row depends on having a movement, not on a stock above zero: a phase
            // whose early movements cancel out still opens, with 0.
            if (abertura) m[{fase, inicio}] = Linha{1, 0, estoque};
            for (QDate d = inicio.addDays(1); d <= fim; d = d.addDays(1)) {
                // Indexing the map creates a 0 for a day without movement, so the stock is carried
                // forward and that day still gets a row.
                estoque += dia[d];
                m[{fase, d}] = Linha{2, dia[d], estoque};
            }
        }
        return m;
    }
    const QDate inicio{2024, 6, 1}, fim{2024, 6, 10};
    QString datas;
};

TEST_F(EstoquePeriodo, EstoqueDeCadaDiaEhAContagemCorrida) {
    preencheDatas(inicio, fim);
    grava({40, 4, C, QDate(2024, 5, 20), 20});
    grava({41, 4, C, inicio, 5});                      // on the start day: part of the opening stock
    grava({40, 4, C, QDate(2024, 6, 2), 10});
    grava({40, 4, O, QDate(2024, 6, 5), -4});
    grava({-4, 4, C, QDate(2024, 5, 25), 3});          // a hospital lot
    grava({-4, 4, C, QDate(2024, 6, 5), 2});
    grava({60, 6, C, QDate(2024, 6, 2), 7});           // nothing before the start in the finishing phase
    grava({60, 6, O, QDate(2024, 6, 5), -2});
    grava({50, 5, C, QDate(2024, 6, 2), 9});           // a phase not asked for
    grava({40, 4, C, QDate(2024, 6, 12), 50});         // after the end

    // Hospital lots count in the phase just in mode V. Phase 4 then opens with 25 + 3 = 28 and
    // ends with 36, against 25 and 31 in modes N and U.
    struct {
        const char* nome;
        QString hospital;
        bool comHospital;
    } const casos[] = {{"sem hospital por fase", QStringLiteral("N"), false},
                       {"hospital unico", QStringLiteral("U"), false},
                       {"um hospital em cada fase", QStringLiteral("V"), true}};
    for (const auto& c : casos) {
        ContextoGranja.flHospital = c.hospital;
        TmrSQLEstoquePeriodo::GeraEstoqueLeitaoFase(q, QStringLiteral("4,6"), inicio, fim);
        const auto lido = leEstoque();
        const auto esperado = contaAMao({4, 6}, c.comHospital);
        // The loop below looks up expected rows and would not notice extra ones, such as phase 5
        // or days after the end. Phase 4 gives 10 rows and phase 6 gives 9, so 19 are expected.
        EXPECT_EQ(lido.size(), esperado.size()) << c.nome;
        for (const auto& [chave, linha] : esperado) {
            const auto it = lido.find(chave);
            // Has to be an ASSERT, since the next check dereferences the iterator.
            ASSERT_NE(it, lido.end()) << c.nome << " fase " << chave.first << " " << chave.second.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(it->second, linha) << c.nome << " fase " << chave.first << " " << chave.second.toString(Qt::ISODate).toStdString()
                                         << " estoque " << it->second.estoque << " esperado " << linha.estoque;
        }
    }
    // spot checks of the count: phase 4 opens with 25, carries it on day 3, ends with 31;
    // phase 6 starts from its first day's movement
    ContextoGranja.flHospital = QStringLiteral("N");
    // Generated again because the last case ran in mode V and left the hospital animals in the
    // table.
    TmrSQLEstoquePeriodo::GeraEstoqueLeitaoFase(q, QStringLiteral("4,6"), inicio, fim);
    const auto lido = leEstoque();
    EXPECT_EQ(lido.at({4, inicio}).estoque, 25);
    // A day without movement: operation 0 and the stock of the day before, 25 + 10 = 35.
    EXPECT_EQ(lido.at({4, QDate(2024, 6, 3)}), (Linha{2, 0, 35}));
    EXPECT_EQ(lido.at({4, fim}).estoque, 31);
    EXPECT_FALSE(lido.count({6, inicio}));
    EXPECT_EQ(lido.at({6, QDate(2024, 6, 2)}).estoque, 7);
    EXPECT_EQ(lido.at({6, fim}).estoque, 5);
}

// An empty phase list selects the phases above maternity, so phase 2 stays out even though it has
// a movement inside the period.
TEST_F(EstoquePeriodo, SemListaDeFasesTodasAcimaDaMaternidade) {
    preencheDatas(inicio, fim);
    grava({40, 4, C, QDate(2024, 6, 2), 10});
    grava({50, 5, C, QDate(2024, 6, 3), 9});
    grava({0, 2, D, QDate(2024, 6, 3), -9});  // maternity
    TmrSQLEstoquePeriodo::GeraEstoqueLeitaoFase(q, {}, inicio, fim);
    const auto lido = leEstoque();
    std::set<int> fases;
    for (const auto& [chave, linha] : lido) fases.insert(chave.first);
    EXPECT_FALSE(fases.count(2));
    EXPECT_TRUE(fases.count(4) && fases.count(5));
    // The 9 animals bought on 03/06 are carried to the last day, as nothing else moves in phase 5.
    EXPECT_EQ(lido.at({5, fim}).estoque, 9);
    EXPECT_THROW(TmrSQLEstoquePeriodo::GeraEstoqueLeitaoFase(q, QStringLiteral("4) OR (1=1"), inicio, fim), EvdErro);
}

TEST_F(EstoquePeriodo, MediaDeMatrizesEReprodutoresNoPeriodo) {
    const QDate de(2024, 6, 1), ate(2024, 6, 30);
    preencheDatas(de, ate);
    // the three sows of the fixture are all covered and present in June
    EXPECT_NEAR(TmrSQLEstoquePeriodo::RetornaEstoqueMedioMatrizes(q, de, ate), 3, 1e-9);
    // The method also leaves the count of each day in Valor, and its average must agree with the
    // returned one. The cast keeps Firebird from averaging integers with integer division.
    Abre(QStringLiteral("SELECT AVG(CAST(Valor AS DOUBLE PRECISION)) AS m FROM ") + datas);
    EXPECT_NEAR(Coluna(QStringLiteral("m")).toDouble(), 3, 1e-9);

    // one boar all month, a second from the 16th: (30*1 + 15*1) / 30
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'N'"));
    const int r2 = r.InsereReprodutor(QStringLiteral("R02"), QDate(2024, 6, 16));
    // The earlier update ran before R02 existed, so the new row needs its own.
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'N' WHERE cdReprodutor = %1").arg(r2));
    // The arrival day counts: 16/06 to 30/06 are 15 days, giving 45/30 = 1.5; without that day it
    // would be 44/30.
    EXPECT_NEAR(TmrSQLEstoquePeriodo::RetornaEstoqueMedioReprodutores(q, de, ate), 45.0 / 30, 1e-9);

    // a period without days in Datas
    EXPECT_EQ(TmrSQLEstoquePeriodo::RetornaEstoqueMedioMatrizes(q, QDate(2023, 1, 1), QDate(2023, 1, 31)), 0);
    // Datas holds June 2024 alone, so there is no day to divide by and the average must come back
    // as exactly 0.
    EXPECT_EQ(TmrSQLEstoquePeriodo::RetornaEstoqueMedioReprodutores(q, QDate(2023, 1, 1), QDate(2023, 1, 31)), 0);
}

}  // namespace
