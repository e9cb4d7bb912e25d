// Death-age intervals that may not share a day, and the range expressions of the reports.
#include "core/app/vdAplicacao.h"
#include "core/sql/listas/Intervalos.h"
#include "core/sql/listas/ConsultaLista.h"
#include "BancoListas.h"

#include <QVariant>

using namespace ListaSQL;

namespace {

// Both ends belong to an interval, so 30-30 meets 15-30 on a single day while 31-40 does not. Each
// pair is also tried in reverse, since the answer may not depend on which interval comes first.
TEST(Intervalos, SobreposicaoDeDoisIntervalos) {
    struct {
        int a1, a2, b1, b2;
        bool sobrepoem;
    } casos[] = {
        {5, 20, 15, 30, true},    // the end falls inside
        {31, 40, 15, 30, false},  // after
        {1, 4, 5, 20, false},     // before
        {30, 30, 15, 30, true},   // shares only the last day
        {1, 100, 15, 30, true},   // holds the other whole
        {16, 17, 15, 30, true},   // inside the other
    };
    for (const auto& c : casos) {
        EXPECT_EQ(IntervalosSobrepoem(c.a1, c.a2, c.b1, c.b2), c.sobrepoem) << c.a1 << "-" << c.a2 << " x " << c.b1 << "-" << c.b2;
        EXPECT_EQ(IntervalosSobrepoem(c.b1, c.b2, c.a1, c.a2), c.sobrepoem) << "symmetric";
    }
}

// The intervals of the fixture below: 15-30 in phase 3, and 1-200 in phase 4.
const QList<TIntervaloMorte> kExistentes{{1, 3, 15, 30}, {2, 4, 1, 200}};

// A proposed interval and whether it may be saved. In alterado, 0 means a new interval; another
// value is the code of the one being altered, which is not compared with itself. The same cases
// run against the list in memory and against the database, so both checks are held to one set of
// answers.
struct TCasoIntervalo {
    int alterado, fase, inicio, fim;
    bool livre;
} const kCasos[] = {
    {0, 3, 5, 20, false},   // 5-20 meets 15-30
    {0, 3, 31, 40, true},   // 31-40 does not
    {1, 3, 15, 35, true},   // altering 15-30 itself to 15-35
    {0, 3, 1, 100, false},  // a wider interval holding 15-30
    {0, 5, 5, 20, true},    // another phase
    {2, 3, 20, 25, false},  // altering an interval of another phase does not exempt 15-30
};

TEST(Intervalos, IntervaloDeMorteLivreNaFase) {
    for (const auto& c : kCasos)
        EXPECT_EQ(IntervaloMorteLivre(kExistentes, c.alterado, c.fase, c.inicio, c.fim), c.livre) << c.inicio << "-" << c.fim;
}

// Adds the two interval tables to the list database and fills the first from kExistentes, so that
// the SQL check sees the same intervals as the check in memory.
class IntervalosNoBanco : public BancoListas {
protected:
    void SetUp() override {
        // The base class has to prepare the database first, because the statements below already
        // use its connection.
        BancoListas::SetUp();
        Executa({QStringLiteral("CREATE TABLE evdIntervaloMorte (cdIntervaloMorte INTEGER NOT NULL PRIMARY KEY, "
                                "nuDiasInicial INTEGER, nuDiasFinal INTEGER, cdFase INTEGER)"),
                 QStringLiteral("CREATE TABLE evdConfigIntervalo (tipo VARCHAR(10) NOT NULL, cdIntervalo INTEGER NOT NULL, "
                                "nuInicial NUMERIC(15,4), nuFinal NUMERIC(15,4), descricao VARCHAR(40), PRIMARY KEY (tipo, cdIntervalo))")});
        // The table has the phase as its last column, while TIntervaloMorte is initialised with
        // the phase second. The values are therefore passed by member name in column order.
        for (const auto& i : kExistentes)
            Conexao().ExecutaComando(QStringLiteral("INSERT INTO evdIntervaloMorte VALUES (%1, %2, %3, %4)")
                                         .arg(i.codigo)
                                         .arg(i.diasInicial)
                                         .arg(i.diasFinal)
                                         .arg(i.fase));
        // The CCO ranges go in as 2, 1, 3 on purpose of order: the summary labels depend on which
        // range is first and last, so the reading code cannot rely on insertion order. The OUT
        // range covers 0 to 1000 and would catch nearly any value if the type were not filtered.
        Executa({QStringLiteral("INSERT INTO evdConfigIntervalo VALUES ('CCO', 2, 11, 20, 'Médio')"),
                 QStringLiteral("INSERT INTO evdConfigIntervalo VALUES ('CCO', 1, 0, 10, 'Baixo d''água')"),
                 QStringLiteral("INSERT INTO evdConfigIntervalo VALUES ('CCO', 3, 21, 99, 'Alto')"),
                 QStringLiteral("INSERT INTO evdConfigIntervalo VALUES ('OUT', 1, 0, 1000, 'Tudo')")});
    }
    // The value of an expression over x, computed by the database.
    QString Avalia(const QString& expressao, double x) {
        QString e = expressao;
        // The generated SQL carries VALOR_X where a report would have a column, and it is replaced
        // by a number with two decimals, 10.5 becoming 10.50. RDB$DATABASE has exactly one row, so
        // the SELECT yields one value. The result is trimmed because fixed-length texts can come
        // back padded with blanks.
        e.replace(QStringLiteral("VALOR_X"), QString::number(x, 'f', 2));
        QSqlQuery q = Conexao().Executa(QStringLiteral("SELECT ") + e + QStringLiteral(" FROM RDB$DATABASE"));
        return q.next() ? q.value(0).toString().trimmed() : QStringLiteral("<nenhuma linha>");
    }
};

TEST_F(IntervalosNoBanco, ConsultaDeSobreposicaoDaAMesmaRespostaQueACondicao) {
    for (const auto& c : kCasos) {
        // Code 0 turns into an empty text, which is how this function is told that the interval is
        // new.
        const QString alterado = c.alterado ? QString::number(c.alterado) : QString();
        // Despite its name, the function is expected to return true when the interval is free,
        // just as IntervaloMorteLivre does. Callers must read the result that way round.
        EXPECT_EQ(ExisteIntervaloMorteSobreposto(Conexao(), alterado, QString::number(c.fase), c.inicio, c.fim), c.livre)
            << c.inicio << "-" << c.fim << " fase " << c.fase;
    }
}

TEST(IntervalosTexto, ExpressaoDasFaixasComRotuloParaForaDasFaixas) {
    TDialetoTeste firebird(TvdDBType::vddbtypeFirebird);
    const QList<TFaixaIntervalo> faixas{{QStringLiteral("1"), 0, 10, {}, {}, QStringLiteral("Low")},
                                        {QStringLiteral("2"), 11, 99, {}, {}, QStringLiteral("High")}};
    QString codigo = QStringLiteral("CASE WHEN 1=1 THEN "), rotulo;
    // Each range becomes one IIF whose else branch holds the next, and the innermost else is the
    // fallback. For x = 50 the first test fails and the second gives High and 2; for x = 150 both
    // fail and give Other and -1. Labels are quoted, codes are not.
    MontaSQLIntervalos(faixas, QStringLiteral("x"), QStringLiteral("-1"), QStringLiteral("Other"), codigo, rotulo);
    EXPECT_EQ(rotulo, QStringLiteral("IIF(x between 0.00000 AND 10.00000,'Low',IIF(x between 11.00000 AND 99.00000,'High','Other'))"));
    // Appended to what the caller already had.
    EXPECT_EQ(codigo, QStringLiteral("CASE WHEN 1=1 THEN IIF(x between 0.00000 AND 10.00000,1,IIF(x between 11.00000 AND 99.00000,2,-1))"));

    QString c2, r2;
    // With no ranges there is nothing to nest, so only the fallback remains, which is still a
    // valid expression for a SELECT.
    MontaSQLIntervalos({}, QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("Sem faixa"), c2, r2);
    EXPECT_EQ(r2, QStringLiteral("'Sem faixa'"));
    EXPECT_EQ(c2, QStringLiteral("0"));
}

TEST_F(IntervalosNoBanco, FaixasConfiguradasClassificamOValor) {
    QString codigo, rotulo;
    GetSQLIntervalos(Conexao(), QStringLiteral("CCO"), QStringLiteral("0"), QStringLiteral("Fora"), codigo, rotulo, QStringLiteral("VALOR_X"));
    // The limits are inclusive, so 99 is still Alto. The value 10.5 lies in the gap between 10 and
    // 11 and gets the fallback, as 150 does beyond the last range.
    const std::tuple<double, const char*, const char*> casos[] = {
        {5, "Baixo d'água", "1"}, {15, "Médio", "2"}, {99, "Alto", "3"}, {150, "Fora", "0"}, {10.5, "Fora", "0"},
    };
    for (const auto& [x, r, c] : casos) {
        EXPECT_EQ(Avalia(rotulo, x), QString::fromUtf8(r)) << x;
        EXPECT_EQ(Avalia(codigo, x), QString::fromUtf8(c)) << x;
    }
}

TEST_F(IntervalosNoBanco, FaixasResumidasRotulamPelosLimites) {
    QString codigo, rotulo;
    GetSQLIntervalosResumido(Conexao(), QStringLiteral("CCO"), codigo, rotulo, QStringLiteral("VALOR_X"));
    // The first range is labelled by its upper limit, the last by its lower one, and those between
    // by both. The labels are shorter than the conditions: 500 satisfies the text >= 21 but lies
    // beyond the stored limit of 99, so it comes out as unidentified with code 999.
    const std::tuple<double, const char*, const char*> casos[] = {
        {3, "<= 10", "1"}, {12, "11 a 20", "2"}, {50, ">= 21", "3"}, {500, "Não Identificado", "999"},
    };
    for (const auto& [x, r, c] : casos) {
        EXPECT_EQ(Avalia(rotulo, x), QString::fromUtf8(r)) << x;
        EXPECT_EQ(Avalia(codigo, x), QString::fromUtf8(c)) << x;
    }
    // A single range counts as the first one.
    QString c1, r1;
    GetSQLIntervalosResumido(Conexao(), QStringLiteral("OUT"), c1, r1, QStringLiteral("VALOR_X"));
    EXPECT_EQ(Avalia(r1, 7), QStringLiteral("<= 1000"));
}

TEST_F(IntervalosNoBanco, RotuloDoMeioUsaATraducao) {
    // The translation hook is global, so the previous one is kept and put back right after the SQL
    // is built. That is early enough because the label is already fixed inside rotulo by then.
    auto anterior = vdAplicacao.OnTraduzTexto;
    vdAplicacao.OnTraduzTexto = [](const QString& texto, const QString& chave, QString& resultado) {
        // Only the pattern for the middle range is translated; for other texts resultado is left
        // untouched. The two %p marks are filled with the limits afterwards, so a translation has
        // to keep both, and "%p to %p" becomes 11 to 20.
        if (chave == QLatin1String("* FILTRO_DE_X_A_Y_RESUMIDO") && texto == QLatin1String("%p a %p")) resultado = QStringLiteral("%p to %p");
    };
    QString codigo, rotulo;
    GetSQLIntervalosResumido(Conexao(), QStringLiteral("CCO"), codigo, rotulo, QStringLiteral("VALOR_X"));
    vdAplicacao.OnTraduzTexto = anterior;
    EXPECT_EQ(Avalia(rotulo, 12), QStringLiteral("11 to 20"));
}

}  // namespace
