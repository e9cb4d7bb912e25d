// The pieces every report, index and graph query is written with: guarded ratios, the
// placeholders of shared fragments, the farm key of one farm or of all farms, the check of
// the filter texts callers pass, and the bulk insert into a work table.
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"
#include "core/util/Excecoes.h"
#include "core/util/Sessao.h"
#include "data/reports/ConvencoesSQL.h"

#include <gtest/gtest.h>

namespace {

using namespace ConvencoesSQL;

// These cases compare returned text and open no query themselves. They still need the report
// fixture because the farm key texts depend on the farm chosen beforehand.
class ConvencoesTexto : public TTesteRelatorios {};

TEST_F(ConvencoesTexto, RazoesProtegidasComNumeradorDecimal) {
    const QString x = QStringLiteral("SUM(P.nuVivo)"), d = QStringLiteral("COUNT(P.cdParto)");
    // The cast is on the numerator because Firebird divides two integers as integers. The IIF
    // swaps a denominator that is not above zero for 1, so the division cannot fail on an empty
    // group.
    const QString razao = QStringLiteral("CAST(SUM(P.nuVivo) AS Double PRECISION) / IIF(COUNT(P.cdParto)>0,COUNT(P.cdParto),1)");
    EXPECT_EQ(RazaoProtegida(mrSQLFirebird, x, d), razao);
    EXPECT_EQ(PercentualFrente(mrSQLFirebird, x, d), QStringLiteral("100.00000*") + razao);
    // The two percentages differ in order: one computes 100 * x / d, the other x / d * 100. Each
    // text is pinned exactly, decimals of the constant included.
    EXPECT_EQ(PercentualAtras(mrSQLFirebird, x, d), razao + QStringLiteral("*100"));
}

TEST_F(ConvencoesTexto, Marcadores) {
    // Each "%" is replaced, also when a space separates it from the dot, and "$" takes the date
    // column given as the third argument.
    EXPECT_EQ(SubstituiMarcadores(QStringLiteral("%.cdMatriz = M.cdMatriz AND % .Ciclo > 0 AND $ >= D.Inicio"), QStringLiteral("C"),
                                  QStringLiteral("dtCobertura")),
              QStringLiteral("C.cdMatriz = M.cdMatriz AND C .Ciclo > 0 AND dtCobertura >= D.Inicio"));
    // without a date column the "$" stays for a later consumer
    EXPECT_EQ(SubstituiMarcadores(QStringLiteral("%.x, $"), QStringLiteral("P")), QStringLiteral("P.x, $"));
    // The key variant replaces "%" only in front of a dot, so the "%" of the alias %Empresa
    // survives. A constant key has no placeholder and passes through unchanged.
    EXPECT_EQ(SubstituiMarcadorChave(QStringLiteral("%.cdEmpresa AS %Empresa"), QStringLiteral("C")),
              QStringLiteral("C.cdEmpresa AS %Empresa"));
    EXPECT_EQ(SubstituiMarcadorChave(QStringLiteral("100 AS cdEmpresa"), QStringLiteral("C")), QStringLiteral("100 AS cdEmpresa"));
}

TEST_F(ConvencoesTexto, ChaveDaGranjaDeUmaOuDeTodas) {
    EscolheGranja(QStringLiteral("1"));
    EXPECT_EQ(CampoEmpresa(), QStringLiteral("%.cdEmpresa"));
    EXPECT_EQ(ChaveEmpresa(mrSQLFirebird), QStringLiteral("%.cdEmpresa"));
    // Farm "0" stands for all farms: the column key gives way to the constant 100, which gathers
    // their rows in one group.
    EscolheGranja(QStringLiteral("0"));
    EXPECT_EQ(CampoEmpresa(), QStringLiteral("100 AS cdEmpresa"));
    EXPECT_EQ(ChaveEmpresa(mrSQLFirebird), QStringLiteral("1"));  // Firebird groups by the column's position
    // Only the constant key is turned into a position; "10", a mere prefix of "100", must come
    // back as it went in.
    EXPECT_EQ(mrSQLFirebird.AjustaChaveAgrupamento(QStringLiteral("10")), QStringLiteral("10"));
    const TvdDBType tipo = Sessao().tipoBanco;
    // The key follows the database type of the session, not just the dialect object passed in. The
    // session is shared state, so the former type is put back at the end; EXPECT carries on after
    // a mismatch and still reaches that line.
    Sessao().tipoBanco = TvdDBType::vddbtypeMSAccess;
    EXPECT_EQ(ChaveEmpresa(mrSQLFirebird), QStringLiteral("100"));
    Sessao().tipoBanco = tipo;
}

struct CasoFiltro {
    const char* nome;
    const char* texto;
    const char* limpo;  // nullptr: refused
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoFiltro. Failures then print the case name instead of raw bytes.
void PrintTo(const CasoFiltro& c, std::ostream* os) { *os << c.nome; }

class FiltroDoChamador : public ::testing::TestWithParam<CasoFiltro> {};

// A case with an expected text must come back normalised, with its spaces gone. A case without one
// must throw EvdErro with the invalid-filter message; returning normally reaches ADD_FAILURE, and
// another exception type escapes the catch and fails the test too.
TEST_P(FiltroDoChamador, SoCodigosENumerosEntram) {
    const auto& c = GetParam();
    if (c.limpo) {
        EXPECT_EQ(FiltroCodigos(QString::fromUtf8(c.texto)), QString::fromUtf8(c.limpo));
        return;
    }
    try {
        FiltroCodigos(QString::fromUtf8(c.texto));
        ADD_FAILURE() << "aceito: " << c.texto;
    } catch (const EvdErro& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Filtro inválido"))) << e.Mensagem().toStdString();
    }
}

// Empty and blank texts are accepted and both give an empty filter, and a leading minus is kept.
// Anything beyond signed numbers and commas is refused, even the keyword NULL.
INSTANTIATE_TEST_SUITE_P(Textos, FiltroDoChamador,
                         ::testing::Values(CasoFiltro{"um codigo", "12", "12"}, CasoFiltro{"lista com espacos", " 1, 2,3 ", "1,2,3"},
                                           CasoFiltro{"vazio", "", ""}, CasoFiltro{"so espacos", "   ", ""},
                                           CasoFiltro{"lote do hospital", "-5", "-5"},
                                           CasoFiltro{"condicao a mais", "1 OR 1=1", nullptr},
                                           CasoFiltro{"parentese", "1)", nullptr}, CasoFiltro{"ponto e virgula", "2;", nullptr},
                                           CasoFiltro{"letras", "abc", nullptr}, CasoFiltro{"nulo", "NULL", nullptr}),
                         [](const auto& i) {
                             QString n = QString::fromLatin1(i.param.nome);
                             // GoogleTest allows only letters, digits and underscores in parameter
                             // names, so "um codigo" becomes "um_codigo". Names must also stay
                             // unique within the suite.
                             n.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return n.toStdString();
                         });

// A grouped query assembled from the pieces: sows per farm key and the share of gilts.
class ConvencoesBanco : public TTesteRelatorios {
protected:
    // The base setup has to come first, because the updates below address sows it has already
    // created.
    void SetUp() override {
        TTesteRelatorios::SetUp();
        // farm 1: M1 with 2 cycles, M2 with 1, M3 a gilt; farm 2: 201 a gilt and one sow of 4 cycles
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 2 WHERE cdMatriz = %1").arg(r.M1));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1 WHERE cdMatriz = %1").arg(r.M2));
        const int k = r.InsereMatriz(QStringLiteral("202"), QDate(2024, 1, 5), 2);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 4 WHERE cdMatriz = %1").arg(k));
    }
    // Selects the farm key, the sow count and two shares for the farm in force, so EscolheGranja
    // must be called before it. The farm key must remain the first column: with all farms, the
    // GROUP BY names it by position 1.
    void AbrePorGranja() {
        const auto& s = mrSQLFirebird;
        Abre(QStringLiteral("SELECT ") + SubstituiMarcadorChave(CampoEmpresa(), QStringLiteral("M")) +
             QStringLiteral(", COUNT(*) AS nuMatrizes, ") +
             PercentualFrente(s, QStringLiteral("SUM(IIF(M.nuCiclos = 0, 1, 0))"), QStringLiteral("COUNT(*)")) +
             QStringLiteral(" AS peMarras, ") +
             // no sow is lactating: a share over nothing is 0
             PercentualFrente(s, QStringLiteral("SUM(IIF(M.nuCiclos = 0 AND M.flEstadoReprodutivo = 'L', 1, 0))"),
                              QStringLiteral("SUM(IIF(M.flEstadoReprodutivo = 'L', 1, 0))")) +
             QStringLiteral(" AS peLactantes FROM emrMatriz M WHERE M.") + FiltroEmpresa() + QStringLiteral(" GROUP BY ") +
             SubstituiMarcadorChave(ChaveEmpresa(s), QStringLiteral("M")));
    }
};

TEST_F(ConvencoesBanco, UmaGranjaOuTodasComoAChave100) {
    EscolheGranja(QStringLiteral("1"));
    AbrePorGranja();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(Coluna(QStringLiteral("cdEmpresa")).toInt(), 1);
    EXPECT_EQ(Coluna(QStringLiteral("nuMatrizes")).toInt(), 3);
    // One gilt (M3) among the three sows of farm 1 gives 33.33.
    EXPECT_NEAR(Coluna(QStringLiteral("peMarras")).toDouble(), 100.0 / 3, 1e-4);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("peLactantes")).toDouble(), 0);
    q.Next();
    EXPECT_TRUE(q.Eof());

    EscolheGranja(QStringLiteral("0"));
    AbrePorGranja();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(Coluna(QStringLiteral("cdEmpresa")).toInt(), 100);
    EXPECT_EQ(Coluna(QStringLiteral("nuMatrizes")).toInt(), 5);
    // Two gilts, M3 and 201, among five sows give 40.
    EXPECT_NEAR(Coluna(QStringLiteral("peMarras")).toDouble(), 40.0, 1e-4);
    q.Next();
    EXPECT_TRUE(q.Eof());  // one row for every farm
}

// The constant farm key with the farm condition kept off the farm index counts the same rows,
// under the same key, as the column key with the plain condition: for each farm and for all.
class ChaveConstante : public ConvencoesBanco, public ::testing::WithParamInterface<const char*> {
protected:
    // Returns (farm key, sow count) pairs. The condition goes in as given, so the caller must
    // already have put the alias M in it, while both key texts get theirs here.
    std::vector<std::pair<int, int>> porGranja(const QString& campo, const QString& chave, const QString& condicao) {
        Abre(QStringLiteral("SELECT ") + SubstituiMarcadorChave(campo, QStringLiteral("M")) +
             QStringLiteral(", COUNT(*) AS nuMatrizes FROM emrMatriz M WHERE ") + condicao + QStringLiteral(" GROUP BY ") +
             SubstituiMarcadorChave(chave, QStringLiteral("M")));
        std::vector<std::pair<int, int>> linhas;
        for (q.First(); !q.Eof(); q.Next())
            linhas.emplace_back(Coluna(QStringLiteral("cdEmpresa")).toInt(), Coluna(QStringLiteral("nuMatrizes")).toInt());
        return linhas;
    }
};

TEST_P(ChaveConstante, MesmasLinhasQueAChaveDaColuna) {
    EscolheGranja(QString::fromLatin1(GetParam()));
    const auto& s = mrSQLFirebird;
    const auto esperado = porGranja(CampoEmpresa(), ChaveEmpresa(s), QStringLiteral("M.") + FiltroEmpresa());
    // This must stop the test on failure, since the next line reads the first element. The count
    // above zero then keeps the comparison from holding over a farm without sows.
    ASSERT_EQ(esperado.size(), 1u);
    EXPECT_GT(esperado[0].second, 0);
    EXPECT_EQ(porGranja(CampoEmpresaConstante(), ChaveEmpresaConstante(s), FiltroEmpresaSemIndice(QStringLiteral("M"))), esperado);
    // Adding 0 turns the column into an expression, which an ordinary Firebird index on cdEmpresa
    // cannot serve; the value compared stays the same.
    EXPECT_TRUE(FiltroEmpresaSemIndice(QStringLiteral("M")).startsWith(QStringLiteral("M.cdEmpresa + 0 ")));
}

INSTANTIATE_TEST_SUITE_P(Granjas, ChaveConstante, ::testing::Values("1", "2", "0"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             // Builds "granja_1", "granja_2" and "todas" from the farm codes.
                             return std::string(i.param[0] == '0' ? "todas" : "granja_") + (i.param[0] == '0' ? "" : i.param);
                         });

TEST_F(ConvencoesTexto, CioMarraJuntadoSoQuandoUmaPecaOLe) {
    // With no piece reading OCio the result is one space, not an empty text, so the statement
    // parts around it stay separated.
    EXPECT_EQ(JuncaoCioMarra(QStringLiteral("C.cdMatriz"), {QString(), QStringLiteral(" AND C.Ciclo = 1")}), QStringLiteral(" "));
    // The lower-case "ocio." still brings the join in, as SQL identifiers ignore case.
    const QString j = JuncaoCioMarra(QStringLiteral("C.cdMatriz"), {QString(), QStringLiteral(" AND ocio.nuCios = 1")});
    EXPECT_TRUE(j.contains(QStringLiteral(" OCio ON OCio.cdMatriz = C.cdMatriz "))) << j.toStdString();
    EXPECT_TRUE(j.contains(RetornaTabelaTemp(QStringLiteral("OCioRel")))) << j.toStdString();
}

TEST_F(ConvencoesTexto, JuncaoAMatrizSaiSoQuandoNadaALe) {
    const QString juncao = QStringLiteral(" INNER JOIN emrMatriz M ON M.cdMatriz = P.cdMatriz");
    const QString antes = QStringLiteral("SELECT COUNT(P.cdParto) FROM emrParto P"), depois = QStringLiteral(" WHERE P.cdEmpresa + 0 = 1");
    struct Caso {
        const char* leitura;  // what the statement reads besides the join
        bool fica;
    };
    // Only the alias M followed by a dot counts as a read, in either case. MR. is another alias
    // and 'M' a literal, so neither keeps the join, while a later join on M.cdRaca does. The
    // M.cdMatriz inside the join's own ON clause must not count.
    for (const Caso& c : {Caso{"", false}, Caso{" AND M.cdRaca IN (1)", true}, Caso{" AND m.nuCiclos = 2", true},
                          Caso{" AND MR.cdMarca = 1 AND OCio.nuCios = 1", false}, Caso{" AND V.flAnimal = 'M'", false},
                          Caso{" LEFT JOIN emrRaca MR ON MR.cdRaca = M.cdRaca", true}}) {
        const QString sql = antes + juncao + depois + QString::fromLatin1(c.leitura);
        EXPECT_EQ(SemMatrizNaoLida(sql), c.fica ? sql : antes + depois + QString::fromLatin1(c.leitura)) << c.leitura;
    }
    // written with AS, as the weanings of the period are
    EXPECT_EQ(SemMatrizNaoLida(QStringLiteral("FROM emrDesmame AS D\r\n INNER JOIN emrMatriz AS M ON M.cdMatriz = D.cdMatriz\r\n WHERE 1 = 1")),
              QStringLiteral("FROM emrDesmame AS D\r\n WHERE 1 = 1"));
    // a statement without the join is left as it is
    EXPECT_EQ(SemMatrizNaoLida(antes + depois), antes + depois);
}

TEST_F(ConvencoesBanco, DivisaoEMediaDeInteirosSemTruncar) {
    // RDB$DATABASE holds a single row, which makes it a handy source of constants. 7 / 2 must give
    // 3.5, where integer division would give 3.
    Abre(QStringLiteral("SELECT ") + RazaoProtegida(mrSQLFirebird, QStringLiteral("T.Leitoes"), QStringLiteral("T.Partos")) +
         QStringLiteral(" AS Media FROM (SELECT 7 AS Leitoes, 2 AS Partos FROM RDB$DATABASE) T"));
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("Media")).toDouble(), 3.5);
    // A NULL denominator makes the comparison unknown, so IIF takes its else branch: 7 / 1 = 7,
    // not NULL.
    Abre(QStringLiteral("SELECT ") + RazaoProtegida(mrSQLFirebird, QStringLiteral("T.Leitoes"), QStringLiteral("T.Partos")) +
         QStringLiteral(" AS Media FROM (SELECT 7 AS Leitoes, CAST(NULL AS INTEGER) AS Partos FROM RDB$DATABASE) T"));
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("Media")).toDouble(), 7);
    // Firebird averages integers as an integer, so a plain AVG of 1 and 2 would give 1.
    Abre(QStringLiteral("SELECT ") + mrSQLFirebird.GetSQLAVG(QStringLiteral("T.n")) +
         QStringLiteral(" AS Media FROM (SELECT 1 AS n FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE) T"));
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("Media")).toDouble(), 1.5);
}

// Returns 0 for an active index, 1 for an inactive one and -1 when none has that name. The system
// table may hold NULL for active, hence the COALESCE, and it stores unquoted names in upper case.
// A query of its own leaves the fixture's q untouched.
int indiceInativo(TvdConnection& c, const QString& nome) {
    TvdQuery i(&c);
    i.SQL() << QStringLiteral("SELECT COALESCE(RDB$INDEX_INACTIVE, 0) FROM RDB$INDICES WHERE RDB$INDEX_NAME = UPPER('%1')").arg(nome);
    i.Open();
    return i.IsEmpty() ? -1 : int(i.Fields(0).AsInteger());
}

TEST_F(ConvencoesBanco, InsercaoEmMassaReligaOIndiceMesmoQuandoFalha) {
    const QString logico = QStringLiteral("OCioRel");  // a work table with an index on the sow key
    const QString tabela = CriaTabelaTemp(logico);
    const QString indice = mrSQLFirebird.NomeObjetoTemporario(logico, QStringLiteral("cdMatriz"), {});
    // The index must exist and be active beforehand, or the later checks would prove nothing about
    // the insert.
    ASSERT_EQ(indiceInativo(r.Conexao(), indice), 0) << indice.toStdString();
    InsereEmMassa(mrSQLFirebird, q, logico,
                  QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (cdMatriz) SELECT cdMatriz FROM emrMatriz WHERE ") +
                      FiltroEmpresa());
    Abre(QStringLiteral("SELECT COUNT(*) AS n FROM ") + tabela);
    EXPECT_EQ(Coluna(QStringLiteral("n")).toInt(), 3);
    EXPECT_EQ(indiceInativo(r.Conexao(), indice), 0);
    // The unknown column makes the statement fail. The error must still reach the caller, and the
    // index must be active afterwards, just as after the successful insert.
    EXPECT_THROW(InsereEmMassa(mrSQLFirebird, q, logico,
                               QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (cdMatriz) SELECT NaoExiste FROM emrMatriz")),
                 EvdErro);
    EXPECT_EQ(indiceInativo(r.Conexao(), indice), 0);
}

}  // namespace
