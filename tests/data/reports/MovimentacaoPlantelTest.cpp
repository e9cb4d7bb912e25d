// The herd inventory movement over the first quarter of 2024 on the herd fixture, with a gilt
// and a culled sow already on the farm before the quarter and movements of the phases and
// the hospital written by each test. Every expected value is counted by hand.
#include "TesteEstoqueRebanhoBase.h"
#include "data/reports/mrSQLEstoqueRebanho.h"
#include "data/reports/mrSQLMovimentacaoPlantel.h"
#include "support/NomeCaso.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using TMP = TmrSQLMovimentacaoPlantel;
using TER = TmrSQLEstoqueRebanho;

const QDate inicio(2024, 1, 1), fim(2024, 3, 31);

class MovimentacaoPlantel : public TTesteEstoqueRebanho {
protected:
    void SetUp() override {
        TTesteEstoqueRebanho::SetUp();
        // 104: a gilt since December, never covered. 105: a sow bought with two cycles in
        // November, culled on 15/03.
        const int m4 = r.InsereMatriz(QStringLiteral("104"), QDate(2023, 12, 10));
        matriz(m4, 0, QStringLiteral("V"), QStringLiteral("A"), {});
        const int m5 = r.InsereMatriz(QStringLiteral("105"), QDate(2023, 11, 1));
        matriz(m5, 2, QStringLiteral("V"), QStringLiteral("D"), {}, 2);
        r.InsereOcorrencia(m5, 2, QDate(2024, 3, 15));
        r.Executa(QStringLiteral("UPDATE emrEmpresa SET flSPS = 'D' WHERE cdEmpresa = 1"));
        // maternity: a stock adjustment in, a farrowing and a weaning out
        movimento({0, 2, QStringLiteral("X"), QDate(2024, 2, 10), 3});
        movimento({0, 2, QStringLiteral("P"), QDate(2024, 3, 15), 12});
        movimento({0, 2, QStringLiteral("D"), QDate(2024, 3, 20), -10});
        // the weaned piglets of a farm that weans into phase 0
        movimento({r.Lote1, 0, QStringLiteral("D"), QDate(2024, 3, 20), 10});
        // nursery: stock from December and nothing since
        movimento({r.Lote1, 4, QStringLiteral("C"), QDate(2023, 12, 10), 50});
        // rearing: 20 from December, 2 deaths, 3 sent to the farm's single hospital (lot -1)
        r.InsereLote(-1, QStringLiteral("H"));
        movimento({r.Lote2, 5, QStringLiteral("C"), QDate(2023, 12, 1), 20});
        movimento({r.Lote2, 5, QStringLiteral("O"), QDate(2024, 2, 5), -2});
        TMovimentoTeste ida{r.Lote2, 5, QStringLiteral("L"), QDate(2024, 2, 10), -3};
        ida.lote2 = -1;
        movimento(ida);
        TMovimentoTeste chegada{-1, 5, QStringLiteral("L"), QDate(2024, 2, 10), 3};
        chegada.lote2 = r.Lote2;
        movimento(chegada);
    }
    void movimento(const TMovimentoTeste& m) { r.InsereMovimento(m); }
    void modo(const char* hospital) {
        ContextoGranja.flHospital = QString::fromLatin1(hospital);
        r.Executa(QStringLiteral("UPDATE emrEmpresa SET flHospital = '%1' WHERE cdEmpresa = 1").arg(QString::fromLatin1(hospital)));
    }
    // Runs the report and keeps its rows by category label, and the order of Ordem2.
    void abre(bool considerado = false) {
        TvdQuery aux(&r.Conexao());
        TMP::AbreMovimentacaoPlantel(q, aux, 1, inicio, fim, true, considerado);
        linhas.clear();
        ordem.clear();
        for (q.First(); !q.Eof(); q.Next()) {
            std::map<QString, QVariant> l;
            for (const QString& c : q.FieldNames()) l[c.toUpper()] = q.FieldByName(c).Value();
            linhas[q.FieldByName(QStringLiteral("nmCategoria")).AsString().trimmed()] = l;
            ordem.push_back(static_cast<int>(q.FieldByName(QStringLiteral("Ordem2")).AsInteger()));
        }
    }
    QVariant v(const QString& categoria, const char* coluna) {
        const auto l = linhas.find(categoria);
        if (l == linhas.end()) {
            ADD_FAILURE() << "no row " << categoria.toStdString();
            return {};
        }
        return l->second.at(QString::fromLatin1(coluna).toUpper());
    }
    QString t(const QString& categoria, const char* coluna) { return v(categoria, coluna).toString().trimmed(); }
    int n(const QString& categoria, const char* coluna) { return v(categoria, coluna).toInt(); }

    std::map<QString, std::map<QString, QVariant>> linhas;
    std::vector<int> ordem;
    const QString marras = QStringLiteral("Marrãs (ativas)"), matrizes = QStringLiteral("Matrizes (ativas)"),
                  descartadas = QStringLiteral("Matrizes (descartadas)"), reprodutores = QStringLiteral("Reprodutores (ativos)"),
                  reprodutoresDescartados = QStringLiteral("Reprodutores (descartados)");
};

TEST_F(MovimentacaoPlantel, PrimeiraCoberturaPassaAMarraParaMatrizesEOInicioBateComOEstoqueDaVespera) {
    modo("N");
    abre();
    // 101, 102 and the pregnant-bought 103 entered as gilts and were first covered in the
    // quarter; 104 is still an empty gilt at its end
    EXPECT_EQ(t(marras, "Compra"), QStringLiteral("3"));
    EXPECT_EQ(t(marras, "CoberturaSai"), QStringLiteral("3"));
    EXPECT_EQ(t(marras, "GrupoTransfSaida"), QStringLiteral("3"));
    EXPECT_EQ(t(marras, "CoberturaEnt"), QStringLiteral("-"));
    EXPECT_EQ(n(marras, "EstoqueFinal"), 1);
    EXPECT_EQ(n(marras, "EstoqueInicial"), 1 - 3 + 3);
    EXPECT_EQ(t(matrizes, "CoberturaEnt"), QStringLiteral("3"));
    EXPECT_EQ(t(matrizes, "GrupoTransfEntrada"), QStringLiteral("3"));
    EXPECT_EQ(t(matrizes, "DescarteSai"), QStringLiteral("1"));  // 105
    EXPECT_TRUE(v(matrizes, "Compra").isNull());                 // nobody bought with cycles in the quarter
    EXPECT_EQ(n(matrizes, "EstoqueFinal"), 3);
    EXPECT_EQ(n(matrizes, "EstoqueInicial"), 3 - 3 + 1);
    EXPECT_EQ(t(descartadas, "DescarteEnt"), QStringLiteral("1"));
    EXPECT_EQ(n(descartadas, "EstoqueFinal"), 1);
    EXPECT_EQ(n(descartadas, "EstoqueInicial"), 0);
    // R01 came in January; no culled boar: NULL counts, opening equal to closing
    EXPECT_EQ(t(reprodutores, "Compra"), QStringLiteral("1"));
    EXPECT_EQ(n(reprodutores, "EstoqueInicial"), 0);
    EXPECT_TRUE(v(reprodutoresDescartados, "Morte").isNull());
    EXPECT_EQ(t(reprodutoresDescartados, "Compra"), QStringLiteral("-"));
    EXPECT_EQ(n(reprodutoresDescartados, "EstoqueInicial"), n(reprodutoresDescartados, "EstoqueFinal"));
    EXPECT_TRUE(v(marras, "lbTemAjusteEntrada").isNull());

    // the herd rebuilt on the eve of the quarter: 104 the only gilt, 105 the only sow
    const int inicialMarras = n(marras, "EstoqueInicial"), inicialMatrizes = n(matrizes, "EstoqueInicial");
    TER::GeraEstoqueMatrizesData(q, inicio.addDays(-1));
    int g = 0, s = 0, vazias = 0, gestantes = 0, lactantes = 0;
    const int total = mrSQLFirebird.RetornaComposicaoRebanho(q, 1, inicio.addDays(-1), g, s, vazias, gestantes, lactantes);
    EXPECT_EQ(inicialMarras, g);
    EXPECT_EQ(inicialMatrizes, total - g);
    EXPECT_EQ(g, 1);
    EXPECT_EQ(total - g, 1);
}

TEST_F(MovimentacaoPlantel, FasesComAjusteDaMaternidadeDesmamadosEFasesParadas) {
    modo("U");
    abre();
    const QString maternidade = QStringLiteral("MATERNIDADE"), desmamados = QStringLiteral("Leitões Desmamados");
    ASSERT_TRUE(linhas.count(maternidade)) << "phase 2 is named by emrFase";
    // births and the positive adjustment
    EXPECT_EQ(t(maternidade, "Nascimentos"), QStringLiteral("15"));
    EXPECT_EQ(n(maternidade, "AjustePositivo"), 3);
    EXPECT_EQ(t(maternidade, "lbTemAjusteEntrada"), QStringLiteral("*"));
    EXPECT_EQ(t(maternidade, "lbTemAjusteSaida"), QString());
    EXPECT_EQ(t(maternidade, "Desmame"), QStringLiteral("10"));
    EXPECT_EQ(n(maternidade, "EstoqueFinal"), 15 - 10);
    EXPECT_EQ(t(maternidade, "lbExpAjustePositivo"), QStringLiteral("* Acerto de estoque (entrada): 3"));
    EXPECT_EQ(t(maternidade, "lbExpAjusteNegativo"), QString());
    EXPECT_EQ(t(marras, "lbExpAjustePositivo"), QStringLiteral("* Acerto de estoque (entrada): 3"));  // on every row
    // phase 0 reads as the weaned piglets and sorts beside phase 3
    EXPECT_EQ(n(desmamados, "Ordem2"), 93);
    EXPECT_EQ(t(desmamados, "TransfFaseEnt"), QStringLiteral("10"));
    EXPECT_EQ(n(desmamados, "EstoqueFinal"), 10);
    // the nursery had stock but no movement in the quarter: no row
    EXPECT_EQ(std::count(ordem.begin(), ordem.end(), 94), 0);
    EXPECT_EQ(ordem, (std::vector<int>{0, 1, 2, 3, 4, 5, 92, 93, 95, 99}));
    for (const auto& [nome, l] : linhas) EXPECT_EQ(l.at(QStringLiteral("ORDEM")).toInt(), 1) << nome.toStdString();
}

TEST_F(MovimentacaoPlantel, TodasAsGranjasSomamOHospitalDeCadaGranja) {
    modo("U");
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flHospital = 'U', flSPS = 'D' WHERE cdEmpresa = 2"));
    // farm 2: 10 in rearing since December, 2 of them sent to its own hospital (lot -7)
    r.InsereLote(20, QStringLiteral("A"), {}, 2);
    r.InsereLote(-7, QStringLiteral("H"), {}, 2);
    TMovimentoTeste compra{20, 5, QStringLiteral("C"), QDate(2023, 12, 1), 10};
    TMovimentoTeste ida{20, 5, QStringLiteral("L"), QDate(2024, 2, 12), -2};
    ida.lote2 = -7;
    TMovimentoTeste chegada{-7, 5, QStringLiteral("L"), QDate(2024, 2, 12), 2};
    chegada.lote2 = 20;
    for (TMovimentoTeste m : {compra, ida, chegada}) {
        m.empresa = 2;
        movimento(m);
    }
    EscolheGranja(QStringLiteral("0"));
    abre();
    const QString recria = QStringLiteral("RECRIA"), hospital = QStringLiteral("Hospital");
    EXPECT_EQ(n(recria, "EstoqueInicial"), 20 + 10);
    EXPECT_EQ(n(recria, "TransfFaseSai"), 3 + 2);
    EXPECT_EQ(n(recria, "EstoqueFinal"), 30 - 2 - 5);
    // one hospital row over both farms' hospital lots
    EXPECT_EQ(std::count(ordem.begin(), ordem.end(), 99), 1);
    EXPECT_EQ(t(hospital, "TransfFaseEnt"), QStringLiteral("5"));
    EXPECT_EQ(n(hospital, "EstoqueFinal"), 5);
}

struct CasoHospital {
    const char* nome;
    const char* modo;
    bool linhaHospital;
    int saidaRecria;  // TransfFaseSai of the rearing row
    int finalRecria;
};
void PrintTo(const CasoHospital& c, std::ostream* os) { *os << c.nome; }

class HospitalPorModo : public MovimentacaoPlantel, public ::testing::WithParamInterface<CasoHospital> {};

TEST_P(HospitalPorModo, LinhaDoHospitalETransferenciasDaFase) {
    const CasoHospital& c = GetParam();
    modo(c.modo);
    abre();
    const QString recria = QStringLiteral("RECRIA");
    EXPECT_EQ(n(recria, "EstoqueInicial"), 20);
    EXPECT_EQ(t(recria, "Morte"), QStringLiteral("2"));
    EXPECT_EQ(n(recria, "TransfFaseSai"), c.saidaRecria);
    EXPECT_EQ(n(recria, "EstoqueFinal"), c.finalRecria);
    EXPECT_EQ(linhas.count(QStringLiteral("Hospital")), c.linhaHospital ? 1u : 0u);
    if (!c.linhaHospital) return;
    EXPECT_EQ(n(QStringLiteral("Hospital"), "Ordem2"), 99);
    EXPECT_EQ(n(QStringLiteral("Hospital"), "EstoqueInicial"), 0);
    EXPECT_EQ(t(QStringLiteral("Hospital"), "TransfFaseEnt"), QStringLiteral("3"));
    EXPECT_EQ(n(QStringLiteral("Hospital"), "Entrada"), 3);
    EXPECT_EQ(n(QStringLiteral("Hospital"), "Saida"), 0);
    EXPECT_EQ(n(QStringLiteral("Hospital"), "EstoqueFinal"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Modos, HospitalPorModo,
    ::testing::Values(CasoHospital{"um para toda a granja", "U", true, 3, 20 - 2 - 3},
                      // the hospital lot stays out of the phases, the transfer to it is an exit
                      CasoHospital{"um para cada fase sem considerar", "V", false, 3, 20 - 2 - 3},
                      // no hospital: the lot transfer is no phase exit
                      CasoHospital{"sem hospital", "N", false, 0, 20 - 2}),
    [](const auto& i) { return NomeCaso(i.param.nome); });

}  // namespace
