// The global sales report on the herd fixture: lot sales of farm 1 (to a buyer, to farm 2's lot,
// declassified piglets, one without buyer), a lot death sold (finance row on account 7), a sale
// of farm 2 and M1's sale, for January to March 2025. Each total and weighted mean is checked
// against the sums of the rows written here.
#include "TesteRelatoriosBase.h"
#include "core/util/Excecoes.h"
#include "data/reports/mrSQLVendaGlobal.h"

#include <gtest/gtest.h>

namespace {

// One report row cut down to the columns compared. The defaulted equality checks every member, the
// doubles exactly, which holds here because the quantities, weights and values written are whole
// numbers.
struct TLinhaVenda {
    int empresa;
    int fase;
    QVariant comprador;
    QString tipo;
    QString nmComprador;
    double quantidade, peso, valor;
    bool operator==(const TLinhaVenda&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TLinhaVenda. A missing buyer prints as empty text.
void PrintTo(const TLinhaVenda& l, std::ostream* os) {
    *os << "{empresa " << l.empresa << ", fase " << l.fase << ", comprador " << l.comprador.toString().toStdString() << ", "
        << l.tipo.toStdString() << ", " << l.nmComprador.toStdString() << ", qt " << l.quantidade << ", peso " << l.peso << ", valor "
        << l.valor << "}";
}

// The same code stands as the literal 801 in the SQL of SetUp, so the two must change together.
constexpr int kComprador = 801;

// SetUp writes the sales, gera() runs the report and returns its rows, and vaiPara() then moves q
// to the row of one date for valor() to read. valor() therefore means nothing until a report is
// open and q stands on a row.
class VendaGlobal : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (801, 'FRIGORIFICO A')"));
        r.InsereLote(70, QStringLiteral("A"), {}, 2);
        // farm 1, finishing unless told: to the buyer, to farm 2's lot 70, declassified nursery piglets, without buyer
        s1 = venda(1, 6, {2025, 3, 5}, 10, 0, 1000, 8000, {2024, 9, 6}, QStringLiteral("N"), kComprador);
        // No entity but a destination farm and lot: the report shows this sale under buyer -2,
        // named after farm 2 and lot 70.
        s2 = venda(1, 6, {2025, 3, 10}, 5, 0, 600, 4200, {2024, 9, 11}, QStringLiteral("N"), 0, 2, 70);
        s3 = venda(1, 4, {2025, 3, 12}, 2, 0, 40, 200, {2025, 1, 31}, QStringLiteral("L"), kComprador);
        // The -1 after slaughter adds to the -4 sold, so the report counts 5 animals and their
        // mean weight is 500 / 5 = 100 kg.
        s4 = venda(1, 6, {2025, 3, 15}, 4, -1, 500, 3000, {2024, 9, 16}, QStringLiteral("N"), 0);
        venda(1, 6, {2025, 4, 2}, 7, 0, 700, 7000, {2024, 10, 1}, QStringLiteral("N"), kComprador);  // after the period
        // Stays out while farm 1 is chosen and becomes the sixth row when every farm is.
        venda(2, 6, {2025, 3, 8}, 3, 0, 300, 2100, {2024, 9, 9}, QStringLiteral("N"), kComprador, 0, 0, 70);  // farm 2
        // a death of lot 1 sold on 20/03 for 300 (account 7)
        TMovimentoTeste m{r.Lote1, 6, QStringLiteral("O"), QDate(2025, 3, 18), -1, QDate(2024, 9, 19)};
        m.peso = 100;
        // The movement code is kept because the finance row below points to it through
        // cdOrigemMovimento. The 300 of the report comes from that row, as the movement gets no
        // value here.
        morte = r.InsereMovimento(m);
        r.Executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdConta, cdEntidade, cdEmpresa, vlMovimento, dtMovimento, "
                                 "cdOrigemMovimento) VALUES (9001, 7, 801, 1, 300, '2025-03-20', %1)")
                      .arg(morte));
        // M1's sale (10/01/2025, 210 kg in the fixture) to the buyer for 1470
        r.Executa(QStringLiteral("UPDATE emrVenda SET flTipo = 'N', Valor = 1470, cdEntidade = 801 WHERE cdVenda = %1").arg(r.VendaM1));
    }
    // The quantity is given as a positive number and stored negative, while posAbate is stored
    // with the sign given. A zero entidade or granja is written as NULL, which is how a sale
    // without buyer is made. Returns the movement code.
    int venda(int empresa, int fase, const QDate& data, int qt, int posAbate, double peso, double valor, const QDate& nascimento,
              const QString& tipo, int entidade, int granja = 0, int lote2 = 0, int lote = 1) {
        TMovimentoTeste m{lote, fase, QStringLiteral("V"), data, -qt, nascimento};
        m.empresa = empresa;
        m.posAbate = posAbate;
        m.peso = peso;
        m.tipoVenda = tipo;
        m.lote2 = lote2;
        const int k = r.InsereMovimento(m);
        r.Executa(QStringLiteral("UPDATE emrMovAnimais SET Valor = %1, cdEntidade = %2, cdGranja = %3 WHERE cdMovAnimais = %4")
                      .arg(valor)
                      .arg(entidade ? QString::number(entidade) : QStringLiteral("NULL"))
                      .arg(granja ? QString::number(granja) : QStringLiteral("NULL"))
                      .arg(k));
        return k;
    }
    // The filter the tests start from, each changing its own copy. Declassified animals are not
    // asked for, which is why the nursery sale s3 is missing unless a test turns them on.
    TParametrosVendaGlobal parametros() const {
        TParametrosVendaGlobal p;
        p.matrizes = p.terminacao = p.creche = true;
        p.mortesAproveitaveis = true;
        p.inicio = QDate(2025, 1, 1);
        p.fim = QDate(2025, 3, 31);
        return p;
    }
    // A null buyer becomes an empty QVariant and a present one an int, so that they compare with
    // the expected rows in the same type.
    std::vector<TLinhaVenda> gera(const TParametrosVendaGlobal& p) {
        TmrSQLVendaGlobal::GeraVendaGlobal(q, p);
        std::vector<TLinhaVenda> l;
        for (; !q.Eof(); q.Next())
            l.push_back({Coluna("cdEmpresa").toInt(), Coluna("cdFase").toInt(),
                         Coluna("cdComprador").isNull() ? QVariant() : QVariant(Coluna("cdComprador").toInt()), Coluna("nmTipoVenda").toString(),
                         Coluna("nmComprador").toString(), Coluna("Quantidade").toDouble(), Coluna("PesoTotal").toDouble(),
                         Coluna("vlTotal").toDouble()});
        // The loop leaves q past its last row; the rewind lets a test go on reading from the first
        // one.
        q.First();
        return l;
    }
    // The report row of a sale date (the query's rows carry the totals beside them).
    void vaiPara(const QDate& data) {
        // Stops at the first row of the date, which is enough because the sales written in the
        // period fall on different days.
        for (q.First(); !q.Eof(); q.Next())
            if (Coluna("dtVenda").toDate() == data) return;
        // FAIL() leaves only this method. The calling test goes on with q at its end, so the
        // failures that follow it are a consequence of this one.
        FAIL() << "no row of " << data.toString(Qt::ISODate).toStdString();
    }
    double valor(const char* coluna) { return Coluna(QLatin1String(coluna)).toDouble(); }
    int s1 = 0, s2 = 0, s3 = 0, s4 = 0, morte = 0;
};

const QVariant kSemComprador;
const QString kNormal = QStringLiteral("Normal");

TEST_F(VendaGlobal, LinhasDaGranjaPorFase) {
    // Rows come by phase and then date, with the sow sale under phase 0. The third finishing row
    // shows 5 animals for the 4 sold and 1 after slaughter, and the death closes the list with the
    // value of its finance row.
    const std::vector<TLinhaVenda> esperado{
        {1, 0, kComprador, kNormal, QStringLiteral("FRIGORIFICO A"), 1, 210, 1470},
        {1, 6, kComprador, kNormal, QStringLiteral("FRIGORIFICO A"), 10, 1000, 8000},
        {1, 6, -2, kNormal, QStringLiteral("GRANJA 2 - LOTE 70"), 5, 600, 4200},
        {1, 6, kSemComprador, kNormal, QString(), 5, 500, 3000},
        {1, 6, kComprador, QStringLiteral("Morte Aprov."), QStringLiteral("FRIGORIFICO A"), 1, 100, 300}};
    EXPECT_EQ(gera(parametros()), esperado);
}

TEST_F(VendaGlobal, MediasPonderadasDaGranja) {
    gera(parametros());
    // farm 1: 210 + 1000 + 600 + 500 + 100 kg, 1 + 10 + 5 + 5 + 1 animals, 1470 + 8000 + 4200 + 3000 + 300
    vaiPara(QDate(2025, 3, 5));
    // Total weight over total animals, about 109.5 kg, not the mean of the rows' own means.
    EXPECT_NEAR(valor("PesoPonderadoTotal"), 2410.0 / 22, 1e-6);
    EXPECT_NEAR(valor("vlKgPonderadoTotal"), 16970.0 / 2410, 1e-6);
    // finishing: 2200 kg, 21 animals; the buyer: M1 and the sale and death of lot 1
    EXPECT_NEAR(valor("PesoPonderadoFase"), 2200.0 / 21, 1e-6);
    // The buyer's mean crosses the phases, 9770 / 1310 or about 7.46 per kg. The next check keeps
    // to finishing, without the sow, and gives 8300 / 1100 or about 7.55.
    EXPECT_NEAR(valor("vlKgPonderadoComprador"), (1470.0 + 8000 + 300) / (210.0 + 1000 + 100), 1e-6);
    EXPECT_NEAR(valor("vlKgCompradorFase"), 8300.0 / 1100, 1e-6);
    // Despite its place among the means this is a product: the 10 animals of this sale times their
    // 180 days, from 6 September to 5 March.
    EXPECT_NEAR(valor("IdadePonderadaComprador"), 10 * 180.0, 1e-6);
    vaiPara(QDate(2025, 1, 10));
    // M1 is alone in phase 0, so the phase mean is her own weight and her own 7 per kg.
    EXPECT_NEAR(valor("PesoPonderadoFase"), 210.0, 1e-6);
    EXPECT_NEAR(valor("vlKgPonderadoFase"), 1470.0 / 210, 1e-6);
    // farm 2's lot: its own buyer -2
    vaiPara(QDate(2025, 3, 10));
    EXPECT_NEAR(valor("vlKgPonderadoComprador"), 4200.0 / 600, 1e-6);
    // without buyer: totalled under -999, and still found
    vaiPara(QDate(2025, 3, 15));
    EXPECT_NEAR(valor("vlKgPonderadoComprador"), 3000.0 / 500, 1e-6);
    // 500 kg over the 5 animals counted, the one after slaughter included.
    EXPECT_NEAR(valor("PesoPonderadoCompradorFase"), 100.0, 1e-6);
}

TEST_F(VendaGlobal, TodasAsGranjasTotalizamCadaGranja) {
    // Replaces the farm chosen in SetUp, and has to come before the report runs.
    EscolheGranja(QStringLiteral("0"));
    const std::vector<TLinhaVenda> l = gera(parametros());
    // Must stop the test on failure, since back() on an empty vector is undefined.
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l.back(), (TLinhaVenda{2, 6, kComprador, kNormal, QStringLiteral("FRIGORIFICO A"), 3, 300, 2100}));
    vaiPara(QDate(2025, 3, 8));
    EXPECT_NEAR(valor("PesoPonderadoTotal"), 100.0, 1e-6);
    EXPECT_NEAR(valor("vlKgPonderadoTotal"), 7.0, 1e-6);
    EXPECT_NEAR(valor("vlKgPonderadoComprador"), 7.0, 1e-6);  // farm 2's own sales to the buyer
    vaiPara(QDate(2025, 3, 5));
    // Farm 1 keeps the figures it has when chosen alone. One total over both farms would give 2710
    // / 25 = 108.4 kg instead.
    EXPECT_NEAR(valor("PesoPonderadoTotal"), 2410.0 / 22, 1e-6);
    EXPECT_NEAR(valor("vlKgPonderadoTotal"), 16970.0 / 2410, 1e-6);
}

TEST_F(VendaGlobal, SemMortesAproveitaveis) {
    // a sow death sold through the sale table is left out as the lot death is
    r.Executa(QStringLiteral("UPDATE emrVenda SET flTipo = 'A' WHERE cdVenda = %1").arg(r.VendaM1));
    TParametrosVendaGlobal p = parametros();
    p.mortesAproveitaveis = false;
    for (const TLinhaVenda& l : gera(p)) {
        EXPECT_NE(l.tipo, QStringLiteral("Morte Aprov."));
        EXPECT_NE(l.fase, 0);
    }
    // The sales s1, s2 and s4 remain.
    EXPECT_EQ(gera(p).size(), 3u);
    p.mortesAproveitaveis = true;
    // With the flag back on, the sow returns as the first row, now labelled as a used death with
    // her weight and value unchanged.
    EXPECT_EQ(gera(p).front(), (TLinhaVenda{1, 0, kComprador, QStringLiteral("Morte Aprov."), QStringLiteral("FRIGORIFICO A"), 1, 210, 1470}));
}

TEST_F(VendaGlobal, DesclassificadosLoteECompradorEscolhidos) {
    TParametrosVendaGlobal p = parametros();
    p.desclassificados = true;
    p.lote = QString::number(r.Lote1);
    const std::vector<TLinhaVenda> l = gera(p);
    // a lot leaves the sow out; the declassified nursery sale comes in
    ASSERT_EQ(l.size(), 5u);
    // Phase 4 sorts before finishing, so the declassified sale comes first. The other four rows
    // are s1, s2, s4 and the death, all of lot 1.
    EXPECT_EQ(l.front(), (TLinhaVenda{1, 4, kComprador, QStringLiteral("Desclassificado"), QStringLiteral("FRIGORIFICO A"), 2, 40, 200}));
    // The lot has to be cleared first, or it would go on leaving M1 out of the buyer's rows.
    p.lote.clear();
    p.comprador = QString::number(kComprador);
    EXPECT_EQ(gera(p).size(), 4u);  // M1, the sale, the declassified and the death to the buyer
}

TEST_F(VendaGlobal, AgrupamentoPorRacaDosLeitoesRegistrados) {
    r.Executa(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (902, 'DUROC TESTE', 'A')"));
    // Piglet code, breed and sale weight. Breed 901 is not written in this test; its name is read
    // back below as LANDRACE TESTE.
    const int leitoes[][3] = {{1, 901, 100}, {2, 901, 110}, {3, 902, 95}};
    for (const auto& [c, raca, peso] : leitoes) {
        r.Executa(QStringLiteral("INSERT INTO emrLeitaoMult (cdLeitao, cdRaca, PesoVenda, cdEmpresa) VALUES (%1, %2, %3, 1)").arg(c).arg(raca).arg(peso));
        // The piglet code fills %1 twice, serving as the record's key too. All three piglets
        // belong to sale s1.
        r.Executa(QStringLiteral("INSERT INTO emrVendaLeitaoMult (IDREGISTRO, cdLeitao, cdMovAnimais) VALUES (%1, %1, %2)").arg(c).arg(s1));
    }
    TParametrosVendaGlobal p = parametros();
    p.agrupamento = 2;
    // Called directly, not through gera(), because the breed and piglet weight columns are not
    // part of TLinhaVenda.
    TmrSQLVendaGlobal::GeraVendaGlobal(q, p);
    // no sow; the sale at 8/kg split by breed
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(Coluna("nmRaca").toString(), QStringLiteral("DUROC TESTE"));
    EXPECT_DOUBLE_EQ(valor("Quantidade"), 1);
    // The price per kg is that of the whole sale, 8000 / 1000 = 8, applied to the piglet's own 95
    // kg.
    EXPECT_DOUBLE_EQ(valor("vlTotal"), 8 * 95.0);
    q.Next();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(Coluna("nmRaca").toString(), QStringLiteral("LANDRACE TESTE"));
    EXPECT_DOUBLE_EQ(valor("Quantidade"), 2);
    // The mean of 100 and 110 kg. Quantities come from the registered piglets, three in all, not
    // from the 10 animals of the sale.
    EXPECT_DOUBLE_EQ(valor("PesoLeitao"), 105);
    EXPECT_DOUBLE_EQ(valor("vlTotal"), 8 * 210.0);
    EXPECT_NEAR(valor("vlKgPonderadoComprador"), 8.0, 1e-6);
    q.Next();
    // Sales with no registered piglets give no row in this grouping.
    EXPECT_TRUE(q.Eof());
}

TEST_F(VendaGlobal, TiposDeVendaDaMultiplicadora) {
    // s1 and s2 get different kinds and s4 stays without one, so each list below can pick out a
    // single lot sale.
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET flTipoVendaMult = 'LO' WHERE cdMovAnimais = %1").arg(s1));
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET flTipoVendaMult = 'TE' WHERE cdMovAnimais = %1").arg(s2));
    TParametrosVendaGlobal p = parametros();
    p.mortesAproveitaveis = false;
    p.tiposVendaMultiplicadora = QStringLiteral("'LO','LE'");
    // another edition ignores the list
    EXPECT_EQ(gera(p).size(), 4u);
    // From here on the list takes effect. TearDown of the base fixture puts the previous edition
    // back.
    vdAplicacao.SetSistema(QStringLiteral("12"));
    // the multiplier's lot kinds: the lot sale of those kinds only, no sow
    const std::vector<TLinhaVenda> l = gera(p);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l.front(), (TLinhaVenda{1, 6, kComprador, kNormal, QStringLiteral("FRIGORIFICO A"), 10, 1000, 8000}));
    p.tiposVendaMultiplicadora = QStringLiteral("'TE'");
    EXPECT_EQ(gera(p).size(), 2u);  // M1 and the sale of that kind
}

TEST_F(VendaGlobal, CodigosDeForaSaoRecusados) {
    TParametrosVendaGlobal p = parametros();
    p.lote = QStringLiteral("1 OR 1=1");
    EXPECT_THROW(TmrSQLVendaGlobal::GeraVendaGlobal(q, p), EvdErro);
    // Cleared so that the second refusal can come only from the buyer code.
    p.lote.clear();
    p.comprador = QStringLiteral("801)");
    EXPECT_THROW(TmrSQLVendaGlobal::GeraVendaGlobal(q, p), EvdErro);
    EXPECT_THROW(TmrSQLVendaGlobal::TiposVendaValidos(QStringLiteral("'LO'') OR (''1'='1")), EvdErro);
    // A valid list is also normalised: the missing quotes are added, the code is put in capitals
    // and the space goes.
    EXPECT_EQ(TmrSQLVendaGlobal::TiposVendaValidos(QStringLiteral("'LO', le")), QStringLiteral("'LO','LE'"));
    // The column name for the totals is checked too, and not only the codes of the filter.
    EXPECT_THROW(TmrSQLVendaGlobal::GeraVendaGlobalTotais(q, QStringLiteral("cdEmpresa; DROP")), EvdErro);
}

// ---- the pure rules: phase list and order clause

struct TCasoOrdem {
    // The name becomes part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* nome;
    int agrupamento, ordem;
    const char* esperado;
};
void PrintTo(const TCasoOrdem& c, std::ostream* os) { *os << c.nome; }

// Does not derive from the herd fixture: the order clause is built from two numbers and needs no
// database.
class OrdemVendaGlobal : public ::testing::TestWithParam<TCasoOrdem> {};

TEST_P(OrdemVendaGlobal, Clausula) {
    EXPECT_EQ(TmrSQLVendaGlobal::Ordenacao(GetParam().agrupamento, GetParam().ordem), QString::fromLatin1(GetParam().esperado));
}

// The grouping decides what precedes the phase: nothing for 0, the buyer for 1, the breed for 2.
// In CompradorComprador the buyer is both grouping and order, and its column appears once.
INSTANTIATE_TEST_SUITE_P(
    Casos, OrdemVendaGlobal,
    ::testing::Values(TCasoOrdem{"FaseData", 0, 0, "ORDER BY cdEmpresa, cdFase, dtVenda, nmIdentificacao"},
                      TCasoOrdem{"FaseIdentificacao", 0, 1, "ORDER BY cdEmpresa, cdFase, nmIdentificacao, dtVenda"},
                      TCasoOrdem{"FaseComprador", 0, 2, "ORDER BY cdEmpresa, cdFase, nmComprador"},
                      TCasoOrdem{"CompradorComprador", 1, 2, "ORDER BY cdEmpresa, nmComprador, cdFase"},
                      TCasoOrdem{"RacaComprador", 2, 2, "ORDER BY cdEmpresa, nmRaca, cdFase"},
                      TCasoOrdem{"CompradorTipo", 1, 3, "ORDER BY cdEmpresa, nmComprador, cdFase, nmTipoVenda, dtVenda, nmIdentificacao"}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST(FasesVendaGlobal, HospitalSoComHospitalUnico) {
    TParametrosVendaGlobal p;
    // No phase chosen gives an empty list, not a list of every phase.
    EXPECT_EQ(TmrSQLVendaGlobal::ListaFases(p, true), QString());
    p.preCreche = p.creche = p.recria = p.terminacao = p.desclassificados = p.hospital = true;
    EXPECT_EQ(TmrSQLVendaGlobal::ListaFases(p, true), QStringLiteral("3,4,5,6,7,9"));
    // The hospital is still asked for, but phase 9 enters only when the second argument is true.
    EXPECT_EQ(TmrSQLVendaGlobal::ListaFases(p, false), QStringLiteral("3,4,5,6,7"));
    p.creche = p.desclassificados = false;
    // Clearing two flags takes out 4 and 7 and leaves the remaining codes in order, with no stray
    // comma.
    EXPECT_EQ(TmrSQLVendaGlobal::ListaFases(p, false), QStringLiteral("3,5,6"));
}

}  // namespace
