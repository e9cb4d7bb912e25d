// Feed consumption and its cost: the cost procedure's unit cost by the mill's method against
// the same computation done here over the purchases the test wrote, the lot cost with
// consumptions taken straight from a purchase, the period shares, the economic-result line,
// the consumption per farm, phase and lot, and the consumption against the work schedule.
#include "FabricaRacaoTeste.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// A purchase as the test remembers it, used to recompute costs without the database. The code is
// needed to order two purchases made on one day.
struct TCompra {
    QDate data;
    double quantidade, unitario;
    int codigo = 0;
};

// The unit cost of a ration at a date in plain C++: the weighted mean of the purchases of the
// six months up to the date, or the price of the latest purchase on or before it.
double custoUnitario(const std::vector<TCompra>& compras, const QDate& data, bool ultimaCompra) {
    double qt = 0, valor = 0, ultima = 0;
    QDate dataUltima;
    int codigoUltimo = 0;
    for (const TCompra& c : compras) {
        // Later purchases count for neither method.
        if (c.data > data) continue;
        // The comparison is strict, so a purchase made exactly six months earlier is out. For
        // 15/08 the window starts on 16/02.
        if (c.data > data.addMonths(-6)) {
            qt += c.quantidade;
            valor += c.quantidade * c.unitario;
        }
        // The latest date wins, and on equal dates the higher code.
        if (!dataUltima.isValid() || c.data > dataUltima || (c.data == dataUltima && c.codigo > codigoUltimo)) {
            dataUltima = c.data;
            codigoUltimo = c.codigo;
            ultima = c.unitario;
        }
    }
    // The latest price has no six-month limit: an old purchase still gives a price when the
    // weighted mean has nothing left to average.
    if (ultimaCompra) return ultima;
    // No quantity in the window gives a cost of 0 instead of a division by zero.
    return qt == 0 ? 0 : valor / qt;
}

// Every purchase and consumption goes both to the database and to the lists below. The expected
// costs are computed from the lists, so a test that writes a launch directly must also account for
// it in its expectation.
class CustoRacao : public TTesteFabrica {
protected:
    void SetUp() override {
        TTesteFabrica::SetUp();
        ConfiguracaoFabrica.ProduzRacaoPeloConsumo = false;  // the mill's own productions stay out of these sums
    }
    void compra(const QDate& d, double qt, double vl, int racao = kPronta) {
        TCompra c{d, qt, vl};
        // The code returned by the database is kept with the purchase, as custoUnitario needs it
        // to break ties.
        c.codigo = lancaRacao(racao, d, QStringLiteral("C"), qt, vl);
        (racao == kPronta ? compras : comprasFabricada).push_back(c);
    }
    struct TConsumo {
        int codigo, racao, lote, fase;
        QDate data;
        double quantidade;
    };
    void consumo(int racao, double qt, const QDate& d, int lote, int fase = 4) {
        // The code of the saved launch is stored too, which lets a test match result rows to
        // consumptions.
        consumos.push_back({consome(racao, qt, d, lote, fase), racao, lote, fase, d, qt});
    }
    // Unit cost on the day of consumption times the quantity, taken from the purchases of the same
    // ration only.
    double custoEsperado(const TConsumo& c, bool ultima) const {
        return custoUnitario(c.racao == kPronta ? compras : comprasFabricada, c.data, ultima) * c.quantidade;
    }
    // purchases of PRONTA in three months, consumptions before, between and after them
    void historico() {
        compra(QDate(2024, 1, 10), 100, 2.0);
        compra(QDate(2024, 2, 10), 300, 2.4);
        compra(QDate(2024, 3, 20), 200, 3.0);
        compra(QDate(2024, 1, 20), 500, 1.5, kFabricada);
        // Eaten before the first purchase, so it costs 0 by either method.
        consumo(kPronta, 10, QDate(2024, 1, 5), r.Lote1);
        // Mean of the first two purchases: (100 x 2.0 + 300 x 2.4) / 400 = 2.30, or 115 for 50 kg.
        // At the latest price of 2.4 it is 120.
        consumo(kPronta, 50, QDate(2024, 2, 15), r.Lote1);
        // With all three purchases the mean is 1520 / 600, about 2.533, or 202.67 for 80 kg. At
        // the latest price of 3.0 it is 240.
        consumo(kPronta, 80, QDate(2024, 3, 25), r.Lote2);
        // The other ration has a single purchase at 1.5, so both methods give 60. It is also the
        // one consumption in phase 6.
        consumo(kFabricada, 40, QDate(2024, 2, 20), r.Lote2, 6);
    }
    std::vector<TCompra> compras, comprasFabricada;
    std::vector<TConsumo> consumos;
};

TEST_F(CustoRacao, CustoDoConsumoPeloMetodoDaFabrica) {
    historico();
    // P is the weighted mean of the window and U the price of the latest purchase.
    for (const char* metodo : {"P", "U"}) {
        SCOPED_TRACE(metodo);
        ConfiguracaoFabrica.MetodoCusto = QLatin1String(metodo);
        mrSQLFirebird.RetornaConsumoRacao(q, {}, {}, {}, {}, {}, {}, false, 0, {}, true);
        std::map<int, std::pair<double, double>> lidos;
        for (q.First(); !q.Eof(); q.Next())
            lidos[q.FieldByName(QStringLiteral("cdLancamentoRacao")).AsString().toInt()] = {
                q.FieldByName(QStringLiteral("vlCusto")).AsFloat(), q.FieldByName(QStringLiteral("vlCustoTotal")).AsFloat()};
        // Consumptions that cost nothing must be listed as well. The size check also matters
        // because reading a missing code from the map below would quietly create a pair of zeros.
        ASSERT_EQ(lidos.size(), consumos.size());
        for (const TConsumo& c : consumos) {
            SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
            const double total = custoEsperado(c, *metodo == 'U');
            EXPECT_NEAR(lidos[c.codigo].second, total, 1e-6);
            // The unit cost must be the total divided by the quantity, including the row where
            // both are 0.
            EXPECT_NEAR(lidos[c.codigo].first, total / c.quantidade, 1e-6);
        }
    }
    // the hub's list without cost keeps its columns
    mrSQLFirebird.RetornaConsumoRacao(q, QStringLiteral("4"), {}, {}, {}, {}, {}, false, 3, {});
    // The phase filter keeps the three consumptions of phase 4 and drops the one of phase 6.
    EXPECT_EQ(q.RecordCount(), 3);
    // A negative index means the column is absent from the result, not merely null.
    EXPECT_LT(q.IndiceCampo(QStringLiteral("vlCusto")), 0);
    EXPECT_LT(q.IndiceCampo(QStringLiteral("flImportaUlmbrook")), 0);
}

TEST_F(CustoRacao, CustoDoLoteComConsumoDiretoDaCompra) {
    historico();
    // 30 kg of a purchase at 5.00 delivered straight to lot 1
    const int direta = lancaRacao(kPronta, QDate(2024, 3, 1), QStringLiteral("C"), 30, 5.0);
    // The purchase must be in the list all the same, since the weighted mean on later days
    // includes it like any other.
    compras.push_back({QDate(2024, 3, 1), 30, 5.0, direta});
    // This has to remain the last consumption added: the loop below recognises the direct one by
    // comparing with the end of the list.
    consumos.push_back({consome(kPronta, 30, QDate(2024, 3, 1), r.Lote1, 4, QString::number(direta)), kPronta, r.Lote1, 4,
                        QDate(2024, 3, 1), 30});
    r.InsereLote(900, QStringLiteral("A"));
    for (const char* metodo : {"P", "U"}) {
        SCOPED_TRACE(metodo);
        ConfiguracaoFabrica.MetodoCusto = QLatin1String(metodo);
        // For lot 1 the sum is 0 + 115 + 150 = 265 by the mean and 0 + 120 + 150 = 270 by the
        // latest price. The direct 30 kg cost 5.00 each under both methods.
        double esperado = 0;
        for (const TConsumo& c : consumos)
            if (c.lote == r.Lote1) esperado += c.codigo == consumos.back().codigo ? 5.0 * 30 : custoEsperado(c, *metodo == 'U');
        // The method returns an SQL expression and not a figure. Selecting it from RDB$DATABASE,
        // which has one row, evaluates it once.
        const QString custo = mrSQLFirebird.RetornaCustoRacaoLote(QString::number(r.Lote1), {});
        EXPECT_NEAR(valor(QStringLiteral("SELECT ") + custo + QStringLiteral(" FROM RDB$DATABASE")).toDouble(), esperado, 1e-6);
        // Index 3 is the consumption of FABRICADA, the only one of lot 2 in phase 6, so this
        // depends on the order in historico.
        EXPECT_NEAR(valor(QStringLiteral("SELECT ") + mrSQLFirebird.RetornaCustoRacaoLote(QString::number(r.Lote2), QStringLiteral("6")) +
                          QStringLiteral(" FROM RDB$DATABASE"))
                        .toDouble(),
                    custoEsperado(consumos[3], *metodo == 'U'), 1e-6);
        // COALESCE turns null into -1, so a cost of 0 would fail here: no launches has to give
        // null.
        EXPECT_FALSE(valor(QStringLiteral("SELECT COALESCE(") + mrSQLFirebird.RetornaCustoRacaoLote(QStringLiteral("900"), {}) +
                           QStringLiteral(", -1) FROM RDB$DATABASE"))
                         .toDouble() >= 0)
            << "a lot without launches has no cost";
    }
}

TEST_F(CustoRacao, ConsumoDoPeriodoComParticipacoes) {
    historico();
    mrSQLFirebird.RetornaConsumoRacaoPeriodo(q, {}, QDate(2024, 2, 1), QDate(2024, 3, 31), {}, {}, false, true, {});
    double qtTotal = 0, vlTotal = 0;
    std::map<QString, std::pair<double, double>> porRacao;
    for (const TConsumo& c : consumos) {
        // Only the start of the period needs a test, as no consumption of historico is later than
        // 31/03.
        if (c.data < QDate(2024, 2, 1)) continue;
        const QString nome = c.racao == kPronta ? QStringLiteral("PRONTA") : QStringLiteral("FABRICADA");
        porRacao[nome].first += c.quantidade;
        porRacao[nome].second += custoEsperado(c, false);
        // The totals are 130 + 40 = 170 kg and 317.67 + 60 = 377.67 in value. PRONTA therefore has
        // 76.47 % of the quantity and 84.11 % of the value.
        qtTotal += c.quantidade;
        vlTotal += custoEsperado(c, false);
    }
    ASSERT_EQ(q.RecordCount(), int(porRacao.size()));
    for (q.First(); !q.Eof(); q.Next()) {
        const auto& [qt, vl] = porRacao[q.FieldByName(QStringLiteral("nmRacao")).AsString().trimmed()];
        EXPECT_NEAR(q.FieldByName(QStringLiteral("qtMovRacao")).AsFloat(), qt, 1e-6);
        EXPECT_NEAR(q.FieldByName(QStringLiteral("vlCustoTotal")).AsFloat(), vl, 1e-4);
        EXPECT_NEAR(q.FieldByName(QStringLiteral("percQtde")).AsFloat(), qt / qtTotal * 100, 1e-3);
        EXPECT_NEAR(q.FieldByName(QStringLiteral("percValor")).AsFloat(), vl / vlTotal * 100, 1e-3);
        // The unit cost of a period is its value over its quantity, so for PRONTA it mixes the day
        // costs of 2.30 and 2.533.
        EXPECT_NEAR(q.FieldByName(QStringLiteral("vlCustoUnitario")).AsFloat(), vl / qt, 1e-4);
    }

    // a period whose only consumption is of 0 kg: every share is taken against 1
    consome(kPronta, 0, QDate(2024, 6, 1), r.Lote1);
    mrSQLFirebird.RetornaConsumoRacaoPeriodo(q, {}, QDate(2024, 6, 1), QDate(2024, 6, 30), {}, {}, false, true, {});
    ASSERT_EQ(q.RecordCount(), 1);
    for (const char* c : {"qtMovRacao", "vlCustoTotal", "percQtde", "percValor", "vlCustoUnitario"})
        EXPECT_DOUBLE_EQ(q.FieldByName(QLatin1String(c)).AsFloat(), 0) << c;
    // A period without any launch gives no row at all, unlike the one above with a launch of 0 kg.
    mrSQLFirebird.RetornaConsumoRacaoPeriodo(q, {}, QDate(2025, 1, 1), QDate(2025, 1, 31), {}, {}, false, true, {});
    EXPECT_TRUE(q.IsEmpty());
}

TEST_F(CustoRacao, LinhaDoResultadoEconomicoPorLayout) {
    historico();
    // The whole year comes to 377.67, February to 115 + 60 = 175 and phase 6 to 60.
    double total = 0, fevereiro = 0, terminacao = 0;
    for (const TConsumo& c : consumos) {
        const double v = custoEsperado(c, false);
        total += v;
        if (c.data.month() == 2) fevereiro += v;
        if (c.fase == 6) terminacao += v;
    }
    struct TCaso {
        char layout;
        const char* coluna;  // one column the layout must (or must not) have
        bool tem;
    };
    for (const TCaso c : {TCaso{'F', "vlTerminacao", true}, TCaso{'M', "vlMes02", true}, TCaso{'T', "vlMes12", true},
                          TCaso{'S', "vlMes01", true}, TCaso{'X', "vlMes01", false}, TCaso{'X', "vlTerminacao", false}}) {
        SCOPED_TRACE(std::string(1, c.layout) + " " + c.coluna);
        // One query prepares the day costs and the other holds the text of the line, so running
        // the preparation does not touch that text.
        TvdQuery prepara(&r.Conexao()), res(&r.Conexao());
        // Must run before the line is opened, with the same period, because the line takes its
        // costs from the table filled here.
        mrSQLFirebird.PreparaCustoRacaoResultado(prepara, QDate(2024, 1, 1), QDate(2024, 12, 31));
        // Only writes the statement into the given list; the caller opens it. The value of 1000 is
        // the weight sold, by which the total is divided.
        mrSQLFirebird.RetornaCustoRacaoResultado(res.SQL(), QLatin1Char('R'), QDate(2024, 1, 1), QDate(2024, 12, 31), QLatin1Char(c.layout), 1000,
                                                 QStringLiteral("3"), QStringLiteral("4,7"));
        res.Open();
        ASSERT_EQ(res.RecordCount(), 1);
        EXPECT_NEAR(res.FieldByName(QStringLiteral("Valor")).AsFloat(), total, 1e-3);
        EXPECT_NEAR(res.FieldByName(QStringLiteral("ValorKgVendido")).AsFloat(), total / 1000, 1e-4);
        EXPECT_EQ(res.FieldByName(QStringLiteral("cdConta")).AsString().trimmed(), QStringLiteral("-1"));
        // The column must be present or absent exactly as the case says. An unknown layout, X,
        // still gives the total but neither month nor phase columns.
        EXPECT_EQ(res.IndiceCampo(QLatin1String(c.coluna)) >= 0, c.tem);
        if (c.layout == 'M') EXPECT_NEAR(res.FieldByName(QStringLiteral("vlMes02")).AsFloat(), fevereiro, 1e-3);
        if (c.layout == 'F') EXPECT_NEAR(res.FieldByName(QStringLiteral("vlTerminacao")).AsFloat(), terminacao, 1e-3);
    }
}

// The day costs the economic result's feed line reads are the cost procedure's, for every ration
// and day the period's consumptions name: a value given only as a total, two purchases on one
// day, a valued production, a purchase without a value, the farm's own cost months and a
// window whose start falls on a shorter month's end.
TEST_F(CustoRacao, CustoDoDiaDoResultadoIgualAoDoProcedimento) {
    historico();
    // Farm 1 gets a window of its own, while farm 2 keeps the default. A cost computed with the
    // wrong farm's months would differ from the procedure's.
    r.Executa(QStringLiteral("UPDATE efabConfig SET xMesesCusto = 5 WHERE cdEmpresa = 1"));
    const int soTotal = lancaRacao(kPronta, QDate(2024, 4, 30), QStringLiteral("C"), 60, 2.8);
    // Replaces the unit value of 2.8 by a total alone, so the unit cost has to be derived: 150 /
    // 60 = 2.5.
    r.Executa(QStringLiteral("UPDATE efabLancamentoRacao SET vlTotal = 150, vlUnitario = NULL WHERE cdLancamentoRacao = %1").arg(soTotal));
    lancaRacao(kPronta, QDate(2024, 2, 10), QStringLiteral("C"), 100, 2.2);  // the same day as another purchase
    lancaRacao(kPronta, QDate(2024, 6, 1), QStringLiteral("C"), 40);          // no value: out of both figures
    lancaRacao(kFabricada, QDate(2024, 3, 30), QStringLiteral("P"), 200, 1.9);
    for (const QDate& d : {QDate(2024, 2, 10), QDate(2024, 4, 30), QDate(2024, 6, 1), QDate(2024, 8, 31), QDate(2024, 9, 30)})
        consumo(kPronta, 5, d, r.Lote1);
    consumo(kFabricada, 5, QDate(2024, 8, 31), r.Lote2, 6);
    consumo(kPronta, 5, QDate(2025, 1, 3), r.Lote1);  // past the period
    // farm 2 buys the same ration at its own price, with the default cost months
    lancaRacao(kPronta, QDate(2024, 5, 1), QStringLiteral("C"), 10, 9.0, 0, -1, 0, 2);
    // A consumption is stored with type U and a negative quantity. The last argument puts it in
    // farm 2.
    lancaRacao(kPronta, QDate(2024, 5, 5), QStringLiteral("U"), -5, 0, r.Lote1, 4, 0, 2);
    using TChave = std::tuple<int, int, QDate>;
    // One key per ration, farm and day of consumption inside the period. The launch of 03/01/2025
    // is missing on purpose.
    std::vector<TChave> granja1{{kPronta, 1, QDate(2024, 1, 5)},  {kPronta, 1, QDate(2024, 2, 10)}, {kPronta, 1, QDate(2024, 2, 15)},
                                {kPronta, 1, QDate(2024, 3, 25)}, {kPronta, 1, QDate(2024, 4, 30)}, {kPronta, 1, QDate(2024, 6, 1)},
                                {kPronta, 1, QDate(2024, 8, 31)}, {kPronta, 1, QDate(2024, 9, 30)}, {kFabricada, 1, QDate(2024, 2, 20)},
                                {kFabricada, 1, QDate(2024, 8, 31)}};
    std::vector<TChave> todas = granja1;
    todas.emplace_back(kPronta, 2, QDate(2024, 5, 5));
    const QString antes = ContextoGranja.cdEmpresa;
    // With farm 1 chosen only its own days are prepared; with 0 those of both farms are.
    for (const auto& [empresa, esperados] : {std::pair{QStringLiteral("1"), granja1}, std::pair{QStringLiteral("0"), todas}}) {
        SCOPED_TRACE(empresa.toStdString());
        // The chosen farm is changed only around the preparation and put back at once, so the
        // comparisons that follow run in the usual context.
        ContextoGranja.cdEmpresa = empresa;
        mrSQLFirebird.PreparaCustoRacaoResultado(q, QDate(2024, 1, 1), QDate(2024, 12, 31));
        ContextoGranja.cdEmpresa = antes;
        TvdQuery c(&r.Conexao());
        // The table is read right after each preparation, since the next pass fills it again.
        c.SQL() << QStringLiteral("SELECT cdRacao, cdEmpresa, dtLancamento, S_CDRACAO, S_VLMEDIAPONDERADA, S_VLULTIMACOMPRA FROM ") +
                       RetornaTabelaTemp(QStringLiteral("CustoRacaoDia"));
        c.Open();
        std::vector<TChave> lidos;
        for (c.First(); !c.Eof(); c.Next()) {
            const int racao = c.Fields(0).AsString().toInt(), granja = c.Fields(1).AsString().toInt();
            const QDate dia = c.Fields(2).AsDate();
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(racao).arg(granja).arg(dia.toString(Qt::ISODate)).toStdString());
            lidos.emplace_back(racao, granja, dia);
            EXPECT_EQ(c.Fields(3).AsString().toInt(), racao);
            TvdQuery sp(&r.Conexao());
            // The procedure is called once for each row, as the reference the prepared figures
            // must reproduce.
            sp.SQL() << QStringLiteral("SELECT S_VLMEDIAPONDERADA, S_VLULTIMACOMPRA FROM SP_CUSTORACAO(%1, %2, %3)")
                            .arg(racao)
                            .arg(granja)
                            .arg(mrSQLFirebird.getFormatedDate(dia));
            sp.Open();
            // Compared without a wide tolerance: both ways must reach the same figure, not one
            // that is merely close.
            EXPECT_DOUBLE_EQ(c.Fields(4).AsFloat(), sp.Fields(0).AsFloat());
            EXPECT_DOUBLE_EQ(c.Fields(5).AsFloat(), sp.Fields(1).AsFloat());
        }
        // Rows come in no stated order. Sorted vectors are compared instead of sets, so a day
        // listed twice or left from the first pass fails.
        std::sort(lidos.begin(), lidos.end());
        auto ordenados = esperados;
        std::sort(ordenados.begin(), ordenados.end());
        EXPECT_EQ(lidos, ordenados);
    }
    // farm 2's day costs its own purchase only
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT S_VLMEDIAPONDERADA FROM ") + RetornaTabelaTemp(QStringLiteral("CustoRacaoDia")) +
                           QStringLiteral(" WHERE cdEmpresa = 2"))
                         .toDouble(),
                     9.0);
    // the window of 5 months before 2024-08-31 starts after 2024-03-31: only the total-only
    // purchase is in it (150 / 60); before 2024-09-30 none is, and the latest price stays
    TvdQuery v(&r.Conexao());
    // Ordered by date, so the first row is 31/08 and the second 30/09.
    v.SQL() << QStringLiteral("SELECT dtLancamento, S_VLMEDIAPONDERADA, S_VLULTIMACOMPRA FROM ") +
                   RetornaTabelaTemp(QStringLiteral("CustoRacaoDia")) +
                   QStringLiteral(" WHERE cdRacao = 1 AND cdEmpresa = 1 AND dtLancamento >= '2024-08-31' ORDER BY 1");
    v.Open();
    ASSERT_EQ(v.RecordCount(), 2);
    EXPECT_DOUBLE_EQ(v.Fields(1).AsFloat(), 150.0 / 60);
    EXPECT_DOUBLE_EQ(v.Fields(2).AsFloat(), 150.0 / 60);
    v.Next();
    // The mean falls to 0 with an empty window, while the latest price has no window and stays at
    // 2.5.
    EXPECT_DOUBLE_EQ(v.Fields(1).AsFloat(), 0);
    EXPECT_DOUBLE_EQ(v.Fields(2).AsFloat(), 150.0 / 60);
}

TEST_F(CustoRacao, ConsumoPorGranjaFaseELote) {
    historico();
    // Stored as -25 and expected back as 25, since consumption is reported as a positive quantity.
    lancaRacao(kPronta, QDate(2024, 2, 1), QStringLiteral("U"), -25, 0, r.Lote1, 4, 0, 2);  // farm 2
    std::map<std::tuple<int, int, int>, double> esperado;
    for (const TConsumo& c : consumos)
        if (c.data <= QDate(2024, 3, 1)) esperado[{1, c.fase, c.lote}] += c.quantidade;
    // Up to 01/03 farm 1 has 10 + 50 = 60 kg in lot 1 and 40 kg in lot 2. Farm 2 uses the same lot
    // code and must still stay apart.
    esperado[{2, 4, r.Lote1}] += 25;
    // The method returns something to select from, to which the check adds an alias. It compares
    // the complete map, so an extra group fails as well as a missing one.
    const auto confere = [&](const QString& origem) {
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT cdEmpresa, cdFase, cdLote, Total, Racao FROM ") + origem + QStringLiteral(" X");
        c.Open();
        std::map<std::tuple<int, int, int>, double> lido;
        for (c.First(); !c.Eof(); c.Next()) {
            lido[{c.Fields(0).AsString().toInt(), c.Fields(1).AsString().toInt(), c.Fields(2).AsString().toInt()}] = c.Fields(3).AsFloat();
            EXPECT_DOUBLE_EQ(c.Fields(3).AsFloat(), c.Fields(4).AsFloat());
        }
        EXPECT_EQ(lido, esperado);
    };
    // Called with a query and then with null: the two sources may differ in form but must yield
    // the same groups.
    confere(mrSQLFirebird.RetornaConsumoRacaoFaseLote(&q, QDate(2024, 3, 1)));
    confere(mrSQLFirebird.RetornaConsumoRacaoFaseLote(nullptr, QDate(2024, 3, 1)));

    // per phase, as the index queries join it
    r.Executa(QStringLiteral("UPDATE efabTipoRacao SET flMaternidadeTipoRacao = 'M' WHERE cdRacao = 1"));
    // Lot 0 stands for no lot, as this consumption belongs to a phase only.
    consumo(kPronta, 7, QDate(2024, 2, 20), 0, 2);
    const QString juncao = mrSQLFirebird.RetornaConsumoRacaoFases(QStringLiteral("%.cdEmpresa"), QStringLiteral("%.cdEmpresa"),
                                                                  mrSQLFirebird.getFormatedDate(QDate(2024, 2, 1)),
                                                                  mrSQLFirebird.getFormatedDate(QDate(2024, 2, 29)));
    TvdQuery c(&r.Conexao());
    // The parenthesis opened before emrEmpresa is closed by the returned join text, so the two
    // pieces must be changed together.
    c.SQL() << QStringLiteral("SELECT Rac.ConsumoTotalRacao, Rac.ConsumoRacaoFemeasMaternidade FROM (emrEmpresa emp") + juncao +
                   QStringLiteral(" WHERE emp.cdEmpresa = 1");
    c.Open();
    ASSERT_EQ(c.RecordCount(), 1);
    // February holds 50 kg of PRONTA, 40 of FABRICADA and these 7. The 25 kg of 01/02 belong to
    // farm 2 and stay out.
    EXPECT_DOUBLE_EQ(c.Fields(0).AsFloat(), 50 + 40 + 7);
    // Only the 7 kg given in phase 2 count. The 50 kg of the same ration in phase 4 do not,
    // although the ration itself is marked.
    EXPECT_DOUBLE_EQ(c.Fields(1).AsFloat(), 7);
}

TEST_F(CustoRacao, ConsumoContraAPlanilhaDeTrabalho) {
    // The fixture's own schedule is removed so that the rows found can come only from the three
    // tasks below.
    r.Executa(QStringLiteral("DELETE FROM emrPlanilhaTrabalho WHERE cdEmpresa = 1"));
    const auto tarefa = [&](int codigo, int fase, int racao, int inicio, int fim, double quantidade) {
        r.Executa(QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdTarefaPlanilhaTrabalho, cdFase, Inicio, Fim, "
                                 "Quantidade, flAnimal, cdRacao) VALUES (%1, 1, 1, %2, %3, %4, %5, 'G', %6)")
                      .arg(codigo)
                      .arg(fase)
                      .arg(inicio)
                      .arg(fim)
                      .arg(NumeroSQL(quantidade, 3))
                      .arg(racao));
    };
    tarefa(9001, 4, kFabricada, 20, 40, 1.5);
    tarefa(9002, 6, kPronta, 100, 150, 2.5);  // nothing of PRONTA eaten in the finishing phase that day
    tarefa(9003, 1, kPronta, 0, 114, 2.2);
    consumo(kFabricada, 120, QDate(2024, 4, 10), r.Lote1, 4);
    consumo(kFabricada, 30, QDate(2024, 4, 10), r.Lote2, 4);
    consumo(kFabricada, 99, QDate(2024, 4, 11), r.Lote2, 4);  // outside the period
    consumo(kPronta, 60, QDate(2024, 4, 10), 0, 1);
    mrSQLFirebird.RetornaEstoqueRacaoPlanilha(q, {}, QDate(2024, 4, 10), QDate(2024, 4, 10), {});
    // Three tasks but two rows: a task whose ration was not eaten in its phase during the period
    // is not listed.
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdFase")).AsString().toInt(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Intervalo")).AsString().toInt(), 1);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("qtMovRacao")).AsFloat(), 60);
    // The period is one day long, so the mean equals the quantity.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("ConsumoMedio")).AsFloat(), 60);
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdFase")).AsString().toInt(), 4);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Intervalo")).AsString().toInt(), 1);
    // The task is set by phase and ration, so the consumptions of both lots are added: 120 + 30.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("qtMovRacao")).AsFloat(), 150);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("ConsumoMeta")).AsFloat(), 1.5);
    // The interval's name is built from the start and end of the task; simplified evens out any
    // padding between the parts.
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmIntervalo")).AsString().simplified(), QStringLiteral("20 - 40"));
}

TEST_F(CustoRacao, LinhasDeRacaoDaFichaDoLote) {
    historico();
    // Again a purchase at 5.00 delivered straight to the lot. Here its consumption is kept out of
    // the list and added to the expected map by hand.
    const int direta = lancaRacao(kPronta, QDate(2024, 3, 1), QStringLiteral("C"), 30, 5.0);
    compras.push_back({QDate(2024, 3, 1), 30, 5.0, direta});
    const int consumoDireto = consome(kPronta, 30, QDate(2024, 3, 1), r.Lote1, 4, QString::number(direta));
    // The lot's stock is calculated into an emptied table before the card lines are asked for, so
    // nothing from an earlier calculation remains in it.
    mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("EstoqueLote"));
    mrSQLFirebird.CalculaEstoqueLote(q, QString::number(r.Lote1), QStringLiteral("4"), {});
    for (bool custo : {true, false}) {
        SCOPED_TRACE(custo ? "com custo" : "sem custo");
        TvdQuery f(&r.Conexao());
        mrSQLFirebird.RetornaCustoRacaoFichaLote(f.SQL(), QString::number(r.Lote1), QStringLiteral("4"), custo, {}, {});
        // The method leaves the statement open at its end, which lets the caller add the order.
        f.SQL() << QStringLiteral("ORDER BY 4");
        f.Open();
        std::map<int, double> esperado;
        for (const TConsumo& c : consumos)
            if (c.lote == r.Lote1 && c.fase == 4) esperado[c.codigo] = custoEsperado(c, false);
        // The direct consumption takes its purchase's own price, 150 in all. The mean of that day,
        // 1070 / 430 or about 2.49, would give 74.65.
        esperado[consumoDireto] = 5.0 * 30;
        ASSERT_EQ(f.RecordCount(), int(esperado.size()));
        for (f.First(); !f.Eof(); f.Next()) {
            const int codigo = f.FieldByName(QStringLiteral("codigo")).AsString().toInt();
            // Stops on an unknown code, because reading it from the map below would insert it with
            // a value of 0.
            ASSERT_TRUE(esperado.count(codigo)) << codigo;
            EXPECT_EQ(f.FieldByName(QStringLiteral("vlCampo1")).AsString().trimmed(), QStringLiteral("PRONTA"));
            // Without cost the same lines come back and only the value is null.
            if (custo)
                EXPECT_NEAR(f.FieldByName(QStringLiteral("Valor")).AsFloat(), esperado[codigo], 1e-6);
            else
                EXPECT_TRUE(f.FieldByName(QStringLiteral("Valor")).IsNull());
        }
    }
}

}  // namespace
