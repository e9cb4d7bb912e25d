// The grouped general report's rows in MirelGeralAgrupado, written by the four writers from
// result rows built here, and the farm's chosen indices; the figures are worked out by hand.
#include "data/reports/mrSQLDesempenhoAgrupado.h"

#include "core/db/TabelasTemp.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "data/herd/TesteRebanhoBase.h"
#include "support/CatalogoDesempenhoAgrupado.h"

#include <QSqlQuery>
#include <map>

namespace {

using T = TmrSQLDesempenhoAgrupado;

// Each test follows the same path: resultado() loads rows into res, a writer turns them into rows
// of the temporary table with trabalho and indices as working queries, and tabela() reads that
// table back. The messages raised on the way collect in mensagens.
class DesempenhoAgrupado : public TTesteRebanho {
protected:
    void SetUp() override {
        TTesteRebanho::SetUp();
        InsereCatalogoDesempenhoAgrupado(r, 1);
        mrSQLFirebird.RegistraTabelaMirelGeralAgrupado(q);
        // Answering 1 at once lets a writer that reports a problem carry on without a user, and
        // keeps the text for the test to check.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to be removed before the fixture is
        // destroyed; a later message would otherwise write to a dead mensagens.
        DefineRespostaMensagens(nullptr);
        TTesteRebanho::TearDown();
    }
    // A result query of the rows given as SELECT ... FROM RDB$DATABASE parts.
    void resultado(TvdQuery& res, const QStringList& linhas) {
        // The query is reloaded several times within a test, so it is closed before its text
        // changes. The first part of the union names the columns, and every part needs the same
        // columns in the same order.
        res.Close();
        res.SQL() = QStringList{linhas.join(QStringLiteral(" UNION ALL "))};
        res.Open();
    }
    // ordem|cdGrupo -> column -> value (null as an invalid variant).
    std::map<QString, std::map<QString, QVariant>> tabela() {
        std::map<QString, std::map<QString, QVariant>> t;
        QSqlQuery s = r.Conexao().Executa(QStringLiteral("SELECT ordem, cdGrupo, nmGrupo, campo1, campo2, campo27, campo40 FROM ") +
                                          RetornaTabelaTemp(QStringLiteral("MirelGeralAgrupado")) + QStringLiteral(" ORDER BY ordem, cdGrupo"));
        while (s.next()) {
            // The key joins both columns, as in "1|2025/08", so the size of the map counts
            // distinct pairs of ordem and cdGrupo.
            auto& l = t[s.value(0).toString() + QLatin1Char('|') + s.value(1).toString().trimmed()];
            l["nmGrupo"] = s.value(2).toString().trimmed();
            for (int i = 3; i <= 6; ++i) l[QStringLiteral("campo") + QStringList{"1", "2", "27", "40"}.at(i - 3)] = s.isNull(i) ? QVariant() : s.value(i);
        }
        return t;
    }
    // Reading a missing key with [] also creates an invalid variant, so this is true for an absent
    // row too. The tests that use it therefore check the number of rows first.
    static bool nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

    TvdQuery res{&r.Conexao()}, trabalho{&r.Conexao()}, indices{&r.Conexao()}, metas{&r.Conexao()};
    QStringList mensagens;
};

// The figures are passed as text so that NULL can take the place of a number; the casts then give
// that NULL a type and keep the parts of a union alike.
const QString kLinha = QStringLiteral("SELECT CAST('%1' AS VARCHAR(30)) AS cdGrupo, CAST('%2' AS VARCHAR(60)) AS nmGrupo, "
                                      "CAST(%3 AS DOUBLE PRECISION) AS nuCoberturas, CAST(%4 AS DOUBLE PRECISION) AS TaxaParicao FROM RDB$DATABASE");

// Four months and the whole period: the goal, the groups, the average and the total as the
// report prints them.
TEST_F(DesempenhoAgrupado, GruposMetaMediaETotalCalculadosAMao) {
    T::InsereMetaDesempenhoAgrupado(metas, trabalho, indices);
    // The coverings add up to 90 + 110 + 120 + 80 = 400, the period value used below. September
    // has no rate, to show that a null stays null in the table.
    resultado(res, {kLinha.arg("2025/07", "07/2025", "90", "80"), kLinha.arg("2025/08", "08/2025", "110", "85"),
                    kLinha.arg("2025/09", "09/2025", "120", "NULL"), kLinha.arg("2025/10", "10/2025", "80", "90")});
    T::InsereGrupoDesempenhoAgrupado(res, trabalho, indices, QStringLiteral("1"));
    // The average and the total both read this single period row, so it replaces the group rows
    // first. Its rate of 86.5 differs on purpose from 85, the mean of 80, 85 and 90, which tells
    // the period value from an average of the groups.
    resultado(res, {kLinha.arg("GERAL", "GERAL", "400", "86.5")});
    T::InsereMediaDesempenhoAgrupado(res, trabalho, indices, QStringLiteral("1"), 4);
    T::InsereTotalDesempenhoAgrupado(res, trabalho, indices, QStringLiteral("1"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();

    auto t = tabela();
    // One goal row, four groups, one average and one total.
    ASSERT_EQ(t.size(), 7u);
    auto& meta = t["0|META"];
    EXPECT_EQ(meta["nmGrupo"].toString(), QStringLiteral("META"));
    EXPECT_TRUE(nulo(meta["campo1"])) << "coverings have no goal field";
    EXPECT_DOUBLE_EQ(meta["campo2"].toDouble(), 88.12346) << "five decimals";
    EXPECT_DOUBLE_EQ(meta["campo40"].toDouble(), 1.3) << "the goal row carries every index of the catalogue";
    EXPECT_DOUBLE_EQ(t["1|2025/08"]["campo1"].toDouble(), 110);
    EXPECT_DOUBLE_EQ(t["1|2025/08"]["campo2"].toDouble(), 85);
    EXPECT_EQ(t["1|2025/08"]["nmGrupo"].toString(), QStringLiteral("08/2025"));
    EXPECT_TRUE(nulo(t["1|2025/09"]["campo2"]));
    EXPECT_TRUE(nulo(t["1|2025/09"]["campo40"])) << "another phase's index stays empty";
    auto& media = t["2|MÉDIA"];
    EXPECT_DOUBLE_EQ(media["campo1"].toDouble(), 100) << "a summed index: 400 over four groups";
    EXPECT_DOUBLE_EQ(media["campo2"].toDouble(), 86.5) << "any other: the period value";
    auto& total = t["3|Total"];
    EXPECT_EQ(total["nmGrupo"].toString(), QStringLiteral("TOTAL"));
    EXPECT_DOUBLE_EQ(total["campo1"].toDouble(), 400);
    EXPECT_TRUE(nulo(total["campo2"])) << "a total only for a summed index";
}

// A second call updates by cdGrupo: a group it does not know gets no row; a result with a phase
// column gives only the phase's rows. A second average updates the first.
TEST_F(DesempenhoAgrupado, SegundaChamadaAtualizaPeloGrupo) {
    resultado(res, {kLinha.arg("A", "Grupo A", "10", "80"), kLinha.arg("B", "Grupo B", "20", "90")});
    T::InsereGrupoDesempenhoAgrupado(res, trabalho, indices, QStringLiteral("1"));
    const QString fase = QStringLiteral("SELECT CAST('%1' AS VARCHAR(30)) AS cdGrupo, CAST('x' AS VARCHAR(60)) AS nmGrupo, %2 AS cdFase, "
                                        "CAST(%3 AS DOUBLE PRECISION) AS ConvAlimentar FROM RDB$DATABASE");
    // Only the first row should have an effect when phase 3 is written: the second belongs to
    // phase 4, and group C was not created by the phase 1 call above.
    resultado(res, {fase.arg("A").arg(3).arg("1.52"), fase.arg("A").arg(4).arg("9.99"), fase.arg("C").arg(3).arg("1.7")});
    T::InsereGrupoDesempenhoAgrupado(res, trabalho, indices, QStringLiteral("3"));
    resultado(res, {kLinha.arg("GERAL", "GERAL", "30", "85")});
    T::InsereMediaDesempenhoAgrupado(res, trabalho, indices, QStringLiteral("1"), 2);
    // The first average is 30 / 2 = 15 and the second 50 / 2 = 25. Finding 25 in a single row
    // shows that the value was replaced, neither kept nor added to.
    resultado(res, {kLinha.arg("GERAL", "GERAL", "50", "85")});
    T::InsereMediaDesempenhoAgrupado(res, trabalho, indices, QStringLiteral("1"), 2);

    auto t = tabela();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_DOUBLE_EQ(t["1|A"]["campo1"].toDouble(), 10);
    EXPECT_DOUBLE_EQ(t["1|A"]["campo40"].toDouble(), 1.52) << "the phase-3 row, not the phase-4 one";
    EXPECT_TRUE(nulo(t["1|B"]["campo40"]));
    EXPECT_EQ(t.count("1|C"), 0u);
    EXPECT_DOUBLE_EQ(t["2|MÉDIA"]["campo1"].toDouble(), 25);
}

// The lot phases' period result has one row per phase: the average and total of a phase read its own row.
TEST_F(DesempenhoAgrupado, MediaETotalDaFaseLeemSuaLinha) {
    const QString fase = QStringLiteral("SELECT CAST('GERAL' AS VARCHAR(30)) AS cdGrupo, CAST('GERAL' AS VARCHAR(60)) AS nmGrupo, %1 AS cdFase, "
                                        "CAST(%2 AS DOUBLE PRECISION) AS ConvAlimentar FROM RDB$DATABASE");
    resultado(res, {fase.arg(3).arg("1.45"), fase.arg(4).arg("1.9")});
    // Dividing by the three groups would give about 0.48, so the expected 1.45 also proves that
    // the count is not applied to this index.
    T::InsereMediaDesempenhoAgrupado(res, trabalho, indices, QStringLiteral("3"), 3);
    T::InsereTotalDesempenhoAgrupado(res, trabalho, indices, QStringLiteral("3"));
    auto t = tabela();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_DOUBLE_EQ(t["2|MÉDIA"]["campo40"].toDouble(), 1.45) << "not summed: the phase's period value";
    EXPECT_TRUE(nulo(t["3|Total"]["campo40"]));
}

// A refused row shows the database-problem message with the engine's text; the next row is written.
TEST_F(DesempenhoAgrupado, LinhaRecusadaAvisaESegue) {
    // 1e20 is a valid double in the result query, so the failure comes only when group A is
    // written to the table.
    resultado(res, {kLinha.arg("A", "Grupo A", "1e20", "80"), kLinha.arg("B", "Grupo B", "20", "90")});
    T::InsereGrupoDesempenhoAgrupado(res, trabalho, indices, QStringLiteral("1"));
    ASSERT_EQ(mensagens.size(), 1);
    // Only the fixed text before the first %p is compared, since the rest depends on the engine.
    EXPECT_TRUE(mensagens.at(0).startsWith(QString(msg_eErroBancoCorrompido).section(QStringLiteral("%p"), 0, 0))) << mensagens.at(0).toStdString();
    auto t = tabela();
    EXPECT_EQ(t.count("1|A"), 0u);
    EXPECT_DOUBLE_EQ(t["1|B"]["campo1"].toDouble(), 20);
}

// A farm without goals gets no goal row.
TEST_F(DesempenhoAgrupado, GranjaSemMetasSemLinhaDeMeta) {
    r.Executa(QStringLiteral("DELETE FROM emrMetaSuino WHERE cdEmpresa = 1"));
    T::InsereMetaDesempenhoAgrupado(metas, trabalho, indices);
    EXPECT_TRUE(tabela().empty());
}

// The farm's chosen indices of the phases, by phase and order; a room filter leaves out 27.
TEST_F(DesempenhoAgrupado, IndicesEscolhidosEFiltroDeSala) {
    // The lambda reads q afresh at each call, rewinding it first, and gives code and phase in the
    // order of the query, such as "27:MATERNIDADE".
    const auto codigos = [&] {
        QStringList c;
        for (q.First(); !q.Eof(); q.Next())
            c << q.FieldByName(QStringLiteral("cdCampo")).AsString().trimmed() + QLatin1Char(':') + q.FieldByName(QStringLiteral("nmFase")).AsString().trimmed();
        return c.join(QLatin1Char(','));
    };
    // The last argument decides whether index 27 is kept: true lists it, false drops it and leaves
    // the order of the others unchanged.
    T::RetornaCamposDesempenhoAgrupado(q, QStringLiteral("1,2,3"), true);
    EXPECT_EQ(codigos(), QStringLiteral("1:GESTACAO,2:GESTACAO,27:MATERNIDADE,40:PRE-CRECHE"));
    T::RetornaCamposDesempenhoAgrupado(q, QStringLiteral("1,2,3"), false);
    EXPECT_EQ(codigos(), QStringLiteral("1:GESTACAO,2:GESTACAO,40:PRE-CRECHE"));
    T::RetornaCamposDesempenhoAgrupado(q, QStringLiteral("2"), true);
    EXPECT_EQ(codigos(), QStringLiteral("27:MATERNIDADE"));
    // A phase text that is not a plain list of numbers must end in an exception.
    EXPECT_THROW(T::RetornaCamposDesempenhoAgrupado(q, QStringLiteral("1) OR (1=1"), true), std::exception);
}

// One case: the test's name suffix, the SQL expression that produces the value, and the text
// expected for it.
struct CasoValor {
    const char* nome;
    const char* expressao;
    const char* esperado;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoValor; without it a failure would print the raw bytes of the struct.
void PrintTo(const CasoValor& c, std::ostream* os) { *os << c.nome; }

// It derives from the base fixture directly, as these cases need neither the index catalogue nor
// the message handler.
class ValorCampoDesempenho : public TTesteRebanho, public ::testing::WithParamInterface<CasoValor> {};

TEST_P(ValorCampoDesempenho, TextoSQL) {
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT %1 AS TaxaParicao FROM RDB$DATABASE").arg(QString::fromLatin1(GetParam().expressao))};
    q.Open();
    TvdQuery indice(&r.Conexao());
    // The index row holds the name of a column in dataField, and the value is taken from the
    // column of that name in q, hence the TaxaParicao alias above.
    indice.SQL() = QStringList{QStringLiteral("SELECT 'TaxaParicao' AS dataField FROM RDB$DATABASE")};
    indice.Open();
    EXPECT_EQ(T::RetornaValorCampoDesempenho(q, indice), QString::fromLatin1(GetParam().esperado));
}
// A number comes out with six decimals and a trailing comma, so 87.25 gives "87.250000," and the
// integer -3 gives "-3.000000,". Null, empty text and text that is not a number all give "NULL ,".
INSTANTIATE_TEST_SUITE_P(Casos, ValorCampoDesempenho,
                         ::testing::Values(CasoValor{"Numero", "CAST(87.25 AS DOUBLE PRECISION)", "87.250000,"},
                                           CasoValor{"Nulo", "CAST(NULL AS DOUBLE PRECISION)", "NULL ,"},
                                           CasoValor{"TextoVazio", "CAST('' AS VARCHAR(5))", "NULL ,"},
                                           CasoValor{"TextoQueNaoENumero", "CAST('1);DROP' AS VARCHAR(9))", "NULL ,"},
                                           CasoValor{"Negativo", "-3", "-3.000000,"}),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
