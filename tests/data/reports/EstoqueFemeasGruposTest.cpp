// The full female stock's graphs read the same whether the day table holds one row per sow and
// day or one row per day and group of females, the way "Estoque › Completo" fills it.
//   February 2023: A (farm 1) gestating in cycle 2, farrows on the 10th; B (farm 1, no breed) a
//   gilt, sold on the 15th; C (farm 2) empty in cycle 3, covered on the 20th; a sow the register
//   does not hold, gestating all month.
#include "DatasGraficosTeste.h"
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"
#include "data/analytics/SituacoesMatrizes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/mrSQLGraficosEstoqueFemeas.h"

#include <gtest/gtest.h>

namespace {

using G = TmrSQLGraficosEstoqueFemeas;
using namespace ConvencoesGraficos;

const QDate kIni(2023, 2, 1), kFim(2023, 2, 28);

class EstoqueFemeasGrupos : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        PreencheDatasAno(r, 2023);
        a = r.InsereMatriz(QStringLiteral("A"), QDate(2022, 1, 1), 1);
        b = r.InsereMatriz(QStringLiteral("B"), QDate(2022, 6, 1), 1);
        c = r.InsereMatriz(QStringLiteral("C"), QDate(2022, 1, 1), 2);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET cdRaca = NULL WHERE cdMatriz = %1").arg(b));
        linha.AdicionaVespera(evento(a, QDate(2023, 1, 10), 'A', 'G', 2));
        linha.AdicionaVespera(evento(b, QDate(2023, 1, 5), 'A', 'V', 0));
        linha.AdicionaVespera(evento(c, QDate(2023, 1, 20), 'A', 'V', 3));
        linha.AdicionaVespera(evento(999999, QDate(2023, 1, 20), 'A', 'G', 1));
        linha.AdicionaEvento(evento(a, QDate(2023, 2, 10), 'A', 'L', 2));
        linha.AdicionaEvento(evento(b, QDate(2023, 2, 15), 'V', 'V', 0));
        linha.AdicionaEvento(evento(c, QDate(2023, 2, 20), 'A', 'G', 3));
    }
    static TEventoMatriz evento(int matriz, const QDate& data, char situacao, char estado, int ciclo) {
        TEventoMatriz e;
        e.matriz = matriz;
        e.dia = qint32(data.toJulianDay());
        e.situacao = situacao;
        e.estado = estado;
        e.ciclo = ciclo;
        e.prioridade = 1;
        return e;
    }
    // Every row of the query as text, the query closed.
    QStringList linhas() {
        QStringList l;
        for (; !q.Eof(); q.Next()) {
            QStringList campos;
            for (int i = 0; i < q.FieldCount(); ++i) campos << q.Fields(i).AsString();
            l << campos.join(QLatin1Char('|'));
        }
        q.Close();
        return l;
    }
    // The month's series under each filter and every breakdown of the month.
    QStringList graficos() {
        QStringList l;
        const std::vector<TFiltros> filtros{{},
                                            {FiltroCategoria(4, QStringLiteral("R.cdRaca"), 901)},
                                            {FiltroCategoria(3, QStringLiteral("M.Ciclo"), 0)},
                                            {FiltroCategoria(CategoriaGranja, QStringLiteral("E.cdEmpresa"), 2)},
                                            {FiltroCategoria(2, QStringLiteral("M.flEstadoReprodutivo"), QStringLiteral("L"))}};
        for (const TFiltros& f : filtros) {
            G::RetornaGraficoEstoqueFemeas(q, tpMes, kIni, kFim, f, false);
            l << linhas();
        }
        for (const int categoria : {2, 3, 4, CategoriaGranja})
            for (const int femeas : {0, 1, 2}) {
                G::RetornaGraficoDistribuicaoEstoque(q, aux, kIni, kFim, {}, 0, tpMes, categoria, femeas, false);
                l << linhas();
            }
        return l;
    }
    double f(const char* coluna) { return q.FieldByName(QString::fromUtf8(coluna)).AsFloat(); }
    int linhasTabela() {
        TvdQuery t(&r.Conexao());
        t.SQL() << QStringLiteral("SELECT COUNT(*) FROM ") + RetornaTabelaTemp(QStringLiteral("EstoqueDiaADia"));
        t.Open();
        return int(t.Fields(0).AsInteger());
    }

    TvdQuery aux{&r.Conexao()};
    TSituacoesMatrizes linha{kIni, kFim};
    int a = 0, b = 0, c = 0;
};

TEST_F(EstoqueFemeasGrupos, GroupRowsReadAsTheSowsOwnRows) {
    mrSQLFirebird.GeraEstoqueDiaADia(q, linha);
    EXPECT_EQ(linhasTabela(), 28 + 14 + 28);
    const QStringList porMatriz = graficos();
    mrSQLFirebird.GeraEstoqueFemeasDia(q, linha);
    // each sow is a group of her own on each day here: as many rows
    EXPECT_EQ(linhasTabela(), 28 + 14 + 28);
    EXPECT_EQ(graficos(), porMatriz);
}

TEST_F(EstoqueFemeasGrupos, MonthAveragesCountedByHand) {
    mrSQLFirebird.GeraEstoqueFemeasDia(q, linha);
    struct Caso {
        const char* nome;
        TFiltros filtros;
        double animais, matrizes, marras;
    };
    const std::vector<Caso> casos{
        // A 28 days, B 14, C 28
        {"no filter", {}, 70.0 / 28, 2, 0.5},
        {"the breed of A and C", {FiltroCategoria(4, QStringLiteral("R.cdRaca"), 901)}, 2, 2, 0},
        {"farm 2", {FiltroCategoria(CategoriaGranja, QStringLiteral("E.cdEmpresa"), 2)}, 1, 1, 0},
        // A from the 10th
        {"lactating", {FiltroCategoria(2, QStringLiteral("M.flEstadoReprodutivo"), QStringLiteral("L"))}, 19.0 / 28, 19.0 / 28, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        G::RetornaGraficoEstoqueFemeas(q, tpMes, kIni, kFim, c.filtros, false);
        ASSERT_FALSE(q.Eof());
        EXPECT_DOUBLE_EQ(f("TotalAnimais"), c.animais);
        EXPECT_DOUBLE_EQ(f("TotalMatrizes"), c.matrizes);
        EXPECT_DOUBLE_EQ(f("TotalMarras"), c.marras);
        q.Close();
    }
}

}  // namespace
