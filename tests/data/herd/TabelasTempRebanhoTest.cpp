// The product's work tables, the connection's sequences and triggers, and the shared
// column expressions, on a real database.
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "support/RebanhoTeste.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Runs the product's SQL builders against a real database and reads the outcome back, so both the
// generated text and what the database makes of it are checked. Tests that touch work tables
// declare them through mrSQLFirebird first, then turn each logical name into its physical one with
// RetornaTabelaTemp before writing SQL by hand. The calls under test use the fixture's query q,
// while Valor and TipoColuna open queries of their own and leave q alone. The farm settings are a
// global that the builders consult, so SetUp resets them before each test and a test may change
// them freely.
class TabelasRebanho : public ::testing::Test {
protected:
    void SetUp() override {
        ContextoGranja = TGlobaisGranja();  // the current farm is part of the context: farm 1 again
        // Has to come after the reset, because the chosen farm lives in the object that was just
        // replaced.
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
    }
    // Returns the first column of the first row. No row gives an invalid QVariant, which toInt()
    // turns into 0, so existence is tested with COUNT(*), which yields a row even when nothing
    // matches.
    QVariant Valor(const QString& sql) {
        TvdQuery c(&r.Conexao());
        c.SQL() << sql;
        c.Open();
        return c.IsEmpty() ? QVariant() : c.Fields(0).Value();
    }
    // Reads a column's type from the system catalogue: the column points to a domain, and the
    // domain holds type, length and scale. Names are upper-cased because Firebird stores unquoted
    // identifiers that way. A VARCHAR(60) comes back as "37/60/0", and a column that is not found
    // as "?", which matches no expected type.
    QString TipoColuna(const QString& tabela, const QString& coluna) {
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_SCALE FROM RDB$RELATION_FIELDS RF "
                                  "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                  "WHERE RF.RDB$RELATION_NAME = '%1' AND RF.RDB$FIELD_NAME = '%2'")
                           .arg(tabela.toUpper(), coluna.toUpper());
        c.Open();
        if (c.IsEmpty()) return QStringLiteral("?");
        return QStringLiteral("%1/%2/%3").arg(c.Fields(0).AsInteger()).arg(c.Fields(1).AsInteger()).arg(c.Fields(2).AsInteger());
    }
    // The order of these three members matters: r is built on amb and q on r's connection. They
    // are destroyed in reverse, so the query goes before the connection it uses.
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    TvdQuery q{&r.Conexao()};
};

TEST_F(TabelasRebanho, TodasAsTabelasDeclaradasSaoCriadas) {
    mrSQLFirebird.RegistraTabelasTemp();
    // Taken by reference, so the size read after the second declaration further down is that of
    // the live registry, while total keeps the first count.
    auto& registro = vdDataModule->cdsListaTabelasTemp();
    const size_t total = registro.size();
    // A lower bound, so new tables can be declared without touching this test.
    EXPECT_GE(total, 75u);
    // the lot stock exists from login on
    const QString estoqueLote = SessaoTabTemp().NomeTabelaTrabalho(QStringLiteral("EstoqueLote"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(estoqueLote.toUpper())).toInt(), 1);
    // the farm database the update made holds every declared table as declared: using them changes no schema
    EXPECT_TRUE(SessaoTabTemp().ConfereTabelasTrabalho().isEmpty()) << SessaoTabTemp().ConfereTabelasTrabalho().join(", ").toStdString();
    // Created only after the tables are declared, so it records just the statements run by the
    // name lookups and the counts below.
    QSignalSpy comandos(&r.Conexao(), &TvdConnection::WillExecute);

    // The logical names are copied out first, so the loop does not walk the registry while
    // RetornaTabelaTemp runs.
    QStringList logicos;
    for (const TTabelaTempRegistro& t : registro) logicos << t.nmlogico;
    for (const QString& nome : logicos) {
        SCOPED_TRACE(nome.toStdString());
        const QString fisico = RetornaTabelaTemp(nome);
        // The count shows two things at once: the physical table can be queried, and it starts
        // empty.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ") + fisico).toInt(), 0);
    }
    // The spy holds one argument list per emitted signal, and the first argument is read as the
    // SQL text. RECREATE needs its own test, because it does not begin with CREATE.
    for (const QList<QVariant>& c : comandos) {
        const QString texto = c.value(0).toString().trimmed().toUpper();
        EXPECT_FALSE(texto.startsWith(QLatin1String("CREATE")) || texto.startsWith(QLatin1String("RECREATE")) ||
                     texto.startsWith(QLatin1String("ALTER")) || texto.startsWith(QLatin1String("DROP")))
            << texto.toStdString();
    }

    // declaring again adds nothing and keeps rows
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
    // Codigo is left out so that the table numbers the rows itself. Two rows before the second
    // declaration should leave a maximum of 2; had that declaration emptied the table, the maximum
    // would be NULL and read as 0.
    r.Executa(QStringLiteral("INSERT INTO %1 (Data) VALUES ('2024-01-01')").arg(datas));
    r.Executa(QStringLiteral("INSERT INTO %1 (Data) VALUES ('2024-01-02')").arg(datas));
    mrSQLFirebird.RegistraTabelasTemp();
    EXPECT_EQ(registro.size(), total);
    EXPECT_EQ(Valor(QStringLiteral("SELECT MAX(Codigo) FROM ") + datas).toInt(), 2);  // numbered from 1 by its sequence
}

TEST_F(TabelasRebanho, TiposDasColunas) {
    mrSQLFirebird.RegistraTabelasTemp();
    // The expected type is written in the form TipoColuna returns. For example 16/0/-5 is an exact
    // number with five decimals, where 1.5 is stored as 150000. A column name can have different
    // types in different tables: Saida4 is an integer in DesempenhoLote and text in
    // DesempLotesFechados, so each case names its table.
    struct Caso {
        const char* tabela;
        const char* coluna;
        const char* tipo;  // field type / character length / scale
    };
    // 8 integer, 7 smallint, 27 double, 12 date, 35 timestamp, 37 varchar, 16 numeric
    const Caso casos[] = {
        {"DadosMatriz", "Flag", "37/1/0"},        {"DadosMatriz", "Operacao", "37/60/0"}, {"DadosMatriz", "EstadoReprodutivo", "37/30/0"},
        {"DadosMatriz", "Data", "35/0/0"},        {"DadosMatriz", "Codigo", "8/0/0"},     {"Datas", "Data", "12/0/0"},
        {"Datas", "Valor", "27/0/0"},             {"DetalhamentoNota", "Ordem", "7/0/0"}, {"VendaGlobalTotais", "SomaPeso", "16/0/-5"},
        {"DesempenhoLote", "Saida5", "37/30/0"},  {"DesempenhoLote", "Saida4", "8/0/0"},  {"DesempLotesFechados", "Saida4", "37/30/0"},
        {"DesempenhoFase", "PesoEstimadoSaldoI", "27/0/0"}, {"FichaMatriz", "lbInformacoes", "37/1024/0"},
        {"ChecagensGranja", "Operacao", "37/220/0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + "." + c.coluna);
        // The catalogue knows only physical names, so the logical one is translated first.
        const QString fisico = RetornaTabelaTemp(QString::fromLatin1(c.tabela));
        EXPECT_EQ(TipoColuna(fisico, QString::fromLatin1(c.coluna)), QString::fromLatin1(c.tipo));
    }
    // the defaults of the lot stock
    const QString estoque = RetornaTabelaTemp(QStringLiteral("EstoqueLote"));
    r.Executa(QStringLiteral("INSERT INTO %1 (codigo) VALUES (1)").arg(estoque));
    EXPECT_EQ(Valor(QStringLiteral("SELECT qtEstoque FROM ") + estoque).toInt(), 0);
    // OcoRel takes one row per covering
    const QString oco = RetornaTabelaTemp(QStringLiteral("OcoRel"));
    r.Executa(QStringLiteral("INSERT INTO %1 (cdCobertura) VALUES (5)").arg(oco));
    // The same insert succeeded on the line above, so the error can come only from the repeated
    // cdCobertura.
    EXPECT_THROW(r.Executa(QStringLiteral("INSERT INTO %1 (cdCobertura) VALUES (5)").arg(oco)), EvdErroBanco);
}

TEST_F(TabelasRebanho, EmpresasSelecionadasSoNoConsolidado) {
    mrSQLFirebird.RegistraTabelasTemp();
    // With a single farm chosen the fill writes nothing, so the table stays empty.
    mrSQLFirebird.PreencheEmpresasSelecionadas(q);
    const QString empresa = RetornaTabelaTemp(QStringLiteral("Empresa"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ") + empresa).toInt(), 0);
    // Farm "0" means all farms together, and that is what Consolidado() reports.
    vdAplicacao.SetEmpresa(QStringLiteral("0"));
    EXPECT_TRUE(ContextoGranja.Consolidado());
    mrSQLFirebird.PreencheEmpresasSelecionadas(q);
    vdAplicacao.SetEmpresa(QStringLiteral("1"));
    // LIST joins the values with commas but sets no order of its own; the sorted subselect feeds
    // it the rows by farm. Each item is the farm code followed by its flag, so two selected farms
    // read "1S,2S".
    EXPECT_EQ(Valor(QStringLiteral("SELECT LIST(cdEmpresa || flSelecionada) FROM (SELECT * FROM %1 ORDER BY cdEmpresa)").arg(empresa)).toString(),
              QStringLiteral("1S,2S"));
    // Takes the logical name, unlike the handwritten SQL around it, which needs the physical one.
    mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("Empresa"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ") + empresa).toInt(), 0);
}

TEST_F(TabelasRebanho, SequenciasDaConexao) {
    // CriaSequence and ApagaSequence take the logical name; the test's own SQL needs the name the
    // sequence has in the database.
    const QString seq = RetornaNomeSequencia(QStringLiteral("ImportaTeste"));
    // Each call uses up a number, so the expected values depend on how often it has run.
    // RDB$DATABASE serves as a table with exactly one row.
    auto proximo = [&] { return Valor(QStringLiteral("SELECT NEXT VALUE FOR %1 FROM RDB$DATABASE").arg(seq)).toLongLong(); };
    // The last argument is the value already used, not the next one: 57 makes the first number 58.
    mrSQLFirebird.CriaSequence(q, QStringLiteral("ImportaTeste"), 57);
    EXPECT_EQ(proximo(), 58);
    mrSQLFirebird.CriaSequence(q, QStringLiteral("ImportaTeste"), 0);  // an existing one goes back to 0
    EXPECT_EQ(proximo(), 1);
    mrSQLFirebird.ApagaSequence(q, QStringLiteral("ImportaTeste"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = '%1'").arg(seq.toUpper())).toInt(), 0);
    // Dropping a sequence that no longer exists must pass quietly, so callers need not check
    // first.
    EXPECT_NO_THROW(mrSQLFirebird.ApagaSequence(q, QStringLiteral("ImportaTeste")));

    // an auto-increment on a work table, twice: the numbering restarts
    mrSQLFirebird.RegistraTabelasTemp();
    const QString tabela = RetornaTabelaTemp(QStringLiteral("Estoque"));
    mrSQLFirebird.CriaAutoIncremento(q, QStringLiteral("Estoque"), QStringLiteral("nuCiclos"));
    r.Executa(QStringLiteral("INSERT INTO %1 (cdMatriz) VALUES (1)").arg(tabela));
    // A value given explicitly is kept and uses up no number. The rows for 1, 2 and 3 therefore
    // get 1, 40 and 2.
    r.Executa(QStringLiteral("INSERT INTO %1 (cdMatriz, nuCiclos) VALUES (2, 40)").arg(tabela));
    r.Executa(QStringLiteral("INSERT INTO %1 (cdMatriz) VALUES (3)").arg(tabela));
    EXPECT_EQ(Valor(QStringLiteral("SELECT LIST(nuCiclos) FROM (SELECT nuCiclos FROM %1 ORDER BY cdMatriz)").arg(tabela)).toString(),
              QStringLiteral("1,40,2"));
    mrSQLFirebird.CriaAutoIncremento(q, QStringLiteral("Estoque"), QStringLiteral("nuCiclos"));
    r.Executa(QStringLiteral("INSERT INTO %1 (cdMatriz) VALUES (4)").arg(tabela));
    // Row 4 gets 1 again although row 1 already holds it, which shows that the second creation
    // started the numbering over.
    EXPECT_EQ(Valor(QStringLiteral("SELECT nuCiclos FROM %1 WHERE cdMatriz = 4").arg(tabela)).toInt(), 1);
    EXPECT_LE(QStringLiteral("TRG_").size() + tabela.right(26).size(), 30);
}

TEST_F(TabelasRebanho, FiltroDaGranjaECodigos) {
    EXPECT_EQ(FiltroEmpresa(), QStringLiteral("cdEmpresa = 1"));
    EXPECT_FALSE(ContextoGranja.Consolidado());
    vdAplicacao.SetEmpresa(QStringLiteral("0"));
    // The filter is built from the farm chosen at the time of the call. For all farms it remains a
    // valid condition, so it can stand in the same place of a WHERE clause.
    EXPECT_EQ(FiltroEmpresa(), QStringLiteral("cdEmpresa >= 0"));
    vdAplicacao.SetEmpresa(QStringLiteral("1;DROP"));
    // A farm code that is not a plain number throws instead of becoming part of the SQL.
    EXPECT_THROW(FiltroEmpresa(), EvdErro);
    vdAplicacao.SetEmpresa(QStringLiteral("1"));
    // Surrounding spaces are dropped but the sign is kept, since lots such as hospitals have
    // negative codes.
    EXPECT_EQ(TmrCustomSQL::CodigoSQL(QStringLiteral(" -7 ")), QStringLiteral("-7"));
    EXPECT_EQ(TmrCustomSQL::CodigoSQL(QStringLiteral("null")), QStringLiteral("NULL"));
    EXPECT_EQ(TmrCustomSQL::ListaCodigosSQL(QStringLiteral("1, 2,3")), QStringLiteral("1,2,3"));
    EXPECT_THROW(TmrCustomSQL::CodigoSQL(QStringLiteral("1)")), EvdErro);
    // an apostrophe in a translated text stays inside its literal
    EXPECT_EQ(mrSQLFirebird.TextoTraduzido(QStringLiteral("&D'Ávila")), QStringLiteral("'D''Ávila'"));
}

TEST_F(TabelasRebanho, ExpressoesNoBanco) {
    // The difference counts the days between the dates, not both ends: 1 to 11 January is 10.
    const QString dias = mrSQLFirebird.RetornaExpressaoDias(QStringLiteral("CAST('2024-01-01' AS DATE)"), QDate(2024, 1, 11));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT ") + dias + QStringLiteral(" FROM RDB$DATABASE")).toDouble(), 10.0);
    // A missing start date must give NULL, not 0 days.
    EXPECT_TRUE(Valor(QStringLiteral("SELECT ") + mrSQLFirebird.RetornaExpressaoDias(QStringLiteral("CAST(NULL AS DATE)"), {}) +
                      QStringLiteral(" FROM RDB$DATABASE"))
                    .isNull());
    // A null end date makes the expression count up to the database's current date.
    EXPECT_TRUE(mrSQLFirebird.RetornaExpressaoDias(QStringLiteral("X"), QDate()).contains(QLatin1String("current_date")));

    // the animal's identification, with and without a second id and in the tattoo form
    r.Executa(QStringLiteral("UPDATE emrMatriz SET Id2 = 'A7' WHERE cdMatriz = %1").arg(r.M2));
    // The aliases M and R passed to the builder must match those in the FROM clause. The
    // expression is built anew on each call, so it follows the settings in force at that moment.
    auto ident = [&](int matriz) {
        return Valor(QStringLiteral("SELECT ") + mrSQLFirebird.RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) +
                     QStringLiteral(" FROM emrMatriz M LEFT JOIN emrRaca R ON R.cdRaca = M.cdRaca WHERE M.cdMatriz = %1").arg(matriz))
            .toString();
    };
    EXPECT_EQ(ident(r.M1), QStringLiteral("101"));
    EXPECT_EQ(ident(r.M2), QStringLiteral("102 - A7"));
    // This setting switches the expression to the tattoo form. Until the breed has a letter the
    // result falls back to the first id alone, so sow 102 loses the "- A7" too.
    ContextoGranja.nmIntegradora = QStringLiteral("GALDREN");
    EXPECT_EQ(ident(r.M2), QStringLiteral("102"));  // a breed without letter keeps ID1
    r.Executa(QStringLiteral("UPDATE emrRaca SET Letra = 'L' WHERE cdRaca = 901"));
    EXPECT_EQ(ident(r.M1), QStringLiteral("XXXXX 23 101"));  // born 2023

    // lot situation: a code field compares bare numbers, the situation field quoted codes
    const QString porFase = mrSQLFirebird.RetornaExpressaoSituacaoLote(QStringLiteral("M.cdFase"));
    EXPECT_TRUE(porFase.contains(QStringLiteral("IIF(M.cdFase=2,CAST('Maternidade'")));
    // Even when the phase comes from another field, the closed state is still read from
    // L.flSituacao, so a query using this expression needs a lot table under the alias L.
    EXPECT_TRUE(porFase.contains(QStringLiteral("IIF(L.flSituacao='F',CAST('Fechado'")));
    const QString porSituacao = mrSQLFirebird.RetornaExpressaoSituacaoLote();
    EXPECT_TRUE(porSituacao.contains(QStringLiteral("IIF(L.flSituacao='3',CAST('Pré-Creche'")));
    // Evaluates the expression on a single made-up row aliased L, so no lot has to exist.
    auto situacao = [&](const QString& sit) {
        return Valor(QStringLiteral("SELECT ") + porSituacao + QStringLiteral(" FROM (SELECT CAST('%1' AS VARCHAR(1)) AS flSituacao FROM "
                                                                             "RDB$DATABASE) L")
                                                               .arg(sit))
            .toString();
    };
    EXPECT_EQ(situacao(QStringLiteral("F")), QStringLiteral("Fechado"));
    EXPECT_EQ(situacao(QStringLiteral("6")), QStringLiteral("Terminação"));
    EXPECT_EQ(situacao(QStringLiteral("H")), QStringLiteral("Aberto"));
    // A code that matches none of the known situations ends in the final fallback text.
    EXPECT_EQ(situacao(QStringLiteral("Z")), QStringLiteral("Desconhecido"));

    // the last lot phase decides what a transfer out is
    ContextoGranja.flTerminacao = ContextoGranja.flRecria = ContextoGranja.flCreche = ContextoGranja.flPreCreche = QStringLiteral("N");
    // With the four phases switched off, the number compared with P is 0.
    EXPECT_TRUE(mrSQLFirebird.RetornaExpressaoSaidaTransfFase(QStringLiteral("P")).startsWith(QLatin1String("IIF(P=0,NULL,SaiTransfFase)")));
    // With only the nursery on, the last phase becomes 4, and the same comparison now tests P=4.
    ContextoGranja.flCreche = QStringLiteral("S");
    EXPECT_TRUE(mrSQLFirebird.RetornaExpressaoSaidaDesclassificacao(QStringLiteral("P"))
                    .startsWith(QLatin1String("IIF(P=4,IIF('U'='U',SaiTransfFase,NULL),SaiTransfFase) AS Saida9,")));
}

}  // namespace
