// Entity, locality and printable-form lists: their text per dialect, and run on a seeded database.
#include "core/sql/listas/ListasEntidades.h"
#include "core/sql/listas/ConsultaLista.h"
#include "core/util/Excecoes.h"
#include "BancoListas.h"

#include <QVariant>

using namespace ListaSQL;

namespace {

// Runs the entity, place and form queries of ListaSQL on a small seeded database and compares the
// rows with lists worked out by hand. SetUp creates and fills the tables before a test body runs,
// so the expected values can be read off its inserts. The SQL... builders return text lines, which
// Nomes or Abre then run, while functions such as SelectAllEntidades and AbreUF run the query
// themselves and tell through their result whether a row came. The plain tests at the end use no
// database and check the text under a dialect set by a TDialetoTeste object.
class ListasEntidades : public BancoListas {
protected:
    void SetUp() override {
        // gtest calls just the overriding SetUp, so the base fixture has to be set up explicitly
        // before its connection is used below.
        BancoListas::SetUp();
        // No foreign keys are declared, so nothing but care keeps the codes in the rows below
        // consistent with each other.
        Executa({
            QStringLiteral("CREATE TABLE evdPais (cdPais INTEGER NOT NULL PRIMARY KEY, nmPais VARCHAR(30))"),
            QStringLiteral("CREATE TABLE evdUF (cdUF INTEGER NOT NULL PRIMARY KEY, nmUF VARCHAR(50), Sigla VARCHAR(2), cdPais INTEGER)"),
            QStringLiteral("CREATE TABLE evdMunicipio (cdMunicipio INTEGER NOT NULL PRIMARY KEY, nmMunicipio VARCHAR(50), cdUF INTEGER)"),
            QStringLiteral("CREATE TABLE evdEntidade (cdEntidade INTEGER NOT NULL PRIMARY KEY, nmEntidade VARCHAR(60) NOT NULL, "
                           "cdMunicipio INTEGER, flTipoPessoa CHAR(1), flSituacao CHAR(1))"),
            QStringLiteral("CREATE TABLE evdTipoEntidade (cdTipoEntidade INTEGER NOT NULL PRIMARY KEY, nmTipoEntidade VARCHAR(30))"),
            QStringLiteral("CREATE TABLE evdEntidadeTipo (cdEntidade INTEGER NOT NULL, cdTipoEntidade INTEGER NOT NULL, "
                           "PRIMARY KEY (cdEntidade, cdTipoEntidade))"),
            QStringLiteral("CREATE TABLE evdFormulario (cdFormulario INTEGER NOT NULL PRIMARY KEY, stTitulo VARCHAR(60))"),
            QStringLiteral("CREATE TABLE evdFormularioCampo (cdFormulario INTEGER NOT NULL, cdFormularioCampo INTEGER NOT NULL, "
                           "cdEmpresa INTEGER NOT NULL, stCaptionGrupo VARCHAR(30), stCaption VARCHAR(30), stField VARCHAR(30), "
                           "stDescricao VARCHAR(60), nuLarguraMinima INTEGER, nuPercentLargura INTEGER, nuFrequenciaLinha INTEGER, "
                           "flObrigatorio CHAR(1), flVisivelInterface CHAR(1), flVisivelImpressao CHAR(1), nuGrupoVisivel INTEGER, "
                           "stValorExemplo VARCHAR(30), PRIMARY KEY (cdFormulario, cdFormularioCampo, cdEmpresa))"),
        });
        // Several rows are edge cases: municipality 101 has an empty name, entity 4 has neither
        // municipality nor person type, and entity 5 has an apostrophe and lies in the second
        // country. SILVA LTDA has two types, while entities 4 and 5 have none. A new name
        // containing SILVA would change several expected lists.
        Executa({
            QStringLiteral("INSERT INTO evdPais VALUES (1, 'Brasil')"),
            QStringLiteral("INSERT INTO evdPais VALUES (2, 'Paraguai')"),
            QStringLiteral("INSERT INTO evdUF VALUES (10, 'São Paulo', 'SP', 1)"),
            QStringLiteral("INSERT INTO evdUF VALUES (11, 'Santa Catarina', 'SC', 1)"),
            QStringLiteral("INSERT INTO evdUF VALUES (20, 'Alto Paraná', 'AP', 2)"),
            QStringLiteral("INSERT INTO evdMunicipio VALUES (100, 'Campinas', 10)"),
            QStringLiteral("INSERT INTO evdMunicipio VALUES (101, '', 10)"),
            QStringLiteral("INSERT INTO evdMunicipio VALUES (110, 'Chapecó', 11)"),
            QStringLiteral("INSERT INTO evdMunicipio VALUES (200, 'Hernandarias', 20)"),
            QStringLiteral("INSERT INTO evdEntidade VALUES (1, 'JOSE DA SILVA', 100, '1', 'A')"),
            QStringLiteral("INSERT INTO evdEntidade VALUES (2, 'SILVA LTDA', 110, '2', 'A')"),
            QStringLiteral("INSERT INTO evdEntidade VALUES (3, 'MARIA SOUZA', 101, '1', 'I')"),
            QStringLiteral("INSERT INTO evdEntidade VALUES (4, 'ANTONIO SILVA', NULL, NULL, 'A')"),
            QStringLiteral("INSERT INTO evdEntidade VALUES (5, 'GRANJA D''ÁVILA SILVA', 200, '2', 'A')"),
            QStringLiteral("INSERT INTO evdTipoEntidade VALUES (1, 'Fornecedor')"),
            QStringLiteral("INSERT INTO evdTipoEntidade VALUES (2, 'Comprador')"),
            QStringLiteral("INSERT INTO evdEntidadeTipo VALUES (1, 1)"),
            QStringLiteral("INSERT INTO evdEntidadeTipo VALUES (2, 1)"),
            QStringLiteral("INSERT INTO evdEntidadeTipo VALUES (2, 2)"),
            QStringLiteral("INSERT INTO evdEntidadeTipo VALUES (3, 2)"),
            QStringLiteral("INSERT INTO evdFormulario VALUES (1, 'Cobertura')"),
            QStringLiteral("INSERT INTO evdFormulario VALUES (2, 'Parto')"),
            QStringLiteral("INSERT INTO evdFormulario VALUES (3, 'Desmame')"),
        });
        // Gives form 1 the same four fields in farms 1 and 2, eight rows in all; forms 2 and 3
        // stay without fields. The key includes cdEmpresa, so the numbers can repeat. As %1 occurs
        // twice, field 3 of farm 2 becomes VALUES (1, 3, 2, 'Campo 3', 'S').
        for (int campo = 1; campo <= 4; ++campo)
            for (int empresa : {1, 2})
                Conexao().ExecutaComando(QStringLiteral("INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, "
                                                        "stCaption, flVisivelImpressao) VALUES (1, %1, %2, 'Campo %1', 'S')")
                                             .arg(campo)
                                             .arg(empresa));
    }
    // Runs the lines of a builder and returns one column as text in row order, so a comparison
    // checks the sorting as well as the content.
    QStringList Nomes(const QStringList& linhas, const QString& coluna = QStringLiteral("nmEntidade")) {
        QSqlQuery q = Abre(Conexao(), linhas);
        QStringList r;
        while (q.next()) r << q.value(coluna).toString();
        return r;
    }
};

TEST_F(ListasEntidades, TodasAsEntidadesPorParteDoNomeComOuSemTipoDePessoa) {
    TFiltroEntidades f;
    f.parteNome = QStringLiteral("SILVA");
    QSqlQuery q;
    // On success the query already stands on its first row, which is why the value is read without
    // a call to next().
    ASSERT_TRUE(SelectAllEntidades(Conexao(), q, f));
    EXPECT_EQ(q.value(QStringLiteral("nmEntidade")).toString(), QStringLiteral("ANTONIO SILVA"));
    // ANTONIO SILVA has a null person type and must still appear when no type is asked for; a LIKE
    // on the column alone would drop him.
    EXPECT_EQ(Nomes(SQLSelectAllEntidades(f)),
              (QStringList{"ANTONIO SILVA", "GRANJA D'ÁVILA SILVA", "JOSE DA SILVA", "SILVA LTDA"}));

    // The filters are filled by position: municipality, part of the name, end of the name range,
    // start of the range, person type. The range from B to JOSE DA SILVA leaves out ANTONIO below
    // it and MARIA and SILVA LTDA above it. The D'ÁVILA case works only if the apostrophe is
    // escaped in the literal.
    struct {
        TFiltroEntidades filtro;
        QStringList esperado;
    } casos[] = {
        {{{}, QStringLiteral("D'ÁVILA"), {}, {}, {}}, {"GRANJA D'ÁVILA SILVA"}},
        {{{}, QStringLiteral("SILVA"), {}, {}, QStringLiteral("2")}, {"GRANJA D'ÁVILA SILVA", "SILVA LTDA"}},
        {{QStringLiteral("100"), {}, {}, {}, {}}, {"JOSE DA SILVA"}},
        {{{}, {}, QStringLiteral("JOSE DA SILVA"), QStringLiteral("B"), {}}, {"GRANJA D'ÁVILA SILVA", "JOSE DA SILVA"}},
        {{{}, QStringLiteral("NINGUEM"), {}, {}, {}}, {}},
    };
    for (const auto& c : casos) EXPECT_EQ(Nomes(SQLSelectAllEntidades(c.filtro)), c.esperado);
    // Index 4 is the NINGUEM case, so reordering the table above would break this check. No rows
    // means a false result.
    EXPECT_FALSE(SelectAllEntidades(Conexao(), q, casos[4].filtro));
}

TEST_F(ListasEntidades, EntidadesDoTipoIgnoramMaiusculasNoNome) {
    TFiltroEntidades f;
    // Person type -1 means no restriction: the result holds both a type 1 and a type 2 entity.
    f.tipoPessoa = QStringLiteral("-1");
    EXPECT_EQ(Nomes(SQLSelectEntidadesDoTipo(QStringLiteral("1"), f)), (QStringList{"JOSE DA SILVA", "SILVA LTDA"}));
    // The lower-case text has to find the upper-case names. Without an entity type there is one
    // row for each link, sorted by type name, so SILVA LTDA comes twice; ANTONIO and GRANJA match
    // the name but have no link and stay out.
    f.parteNome = QStringLiteral("silva");
    EXPECT_EQ(Nomes(SQLSelectEntidadesDoTipo(QString(), f), QStringLiteral("nmTipoEntidade")),
              (QStringList{"Comprador", "Fornecedor", "Fornecedor"}));
    f.tipoPessoa = QStringLiteral("1");
    QSqlQuery q;
    ASSERT_TRUE(SelectEntidadesDoTipo(Conexao(), q, QString(), f));
    EXPECT_EQ(q.value(QStringLiteral("nmEntidade")).toString(), QStringLiteral("JOSE DA SILVA"));
    // The function left the query on the first row, so a failing next() proves that JOSE DA SILVA
    // is the sole match.
    EXPECT_FALSE(q.next());
}

TEST_F(ListasEntidades, LocalidadeDaEntidade) {
    // An empty municipality name keeps the separator, but a missing municipality or entity must
    // give an empty text and not a lone slash.
    const std::pair<const char*, const char*> casos[] = {
        {"1", "Campinas / SP"},
        {"3", " / SP"},  // municipality without a name
        {"4", ""},       // no municipality
        {"99", ""},      // no entity
    };
    for (const auto& [entidade, esperado] : casos)
        EXPECT_EQ(GetLocalidade(Conexao(), QString::fromUtf8(entidade)), QString::fromUtf8(esperado)) << entidade;
}

TEST_F(ListasEntidades, EntidadesComLocalidadeEstadosEMunicipios) {
    // Unlike SelectAllEntidades, Abre leaves the query before the first row, so the loop starts
    // with next().
    QSqlQuery q = Abre(Conexao(), SQLSelectEntidadeLocalidade(QStringLiteral("1"), {}, {}, {}, QStringLiteral("A"), 1));
    QStringList linhas;
    while (q.next())
        linhas << q.value(QStringLiteral("nmEntidade")).toString() + '|' + q.value(QStringLiteral("nmUF")).toString() + '|' +
                      q.value(QStringLiteral("TipoPessoa")).toString().trimmed();
    EXPECT_EQ(linhas, (QStringList{"JOSE DA SILVA|São Paulo|Pessoa Física", "SILVA LTDA|Santa Catarina|Pessoa Jurídica"}));
    // With 0 as the last argument the rows do not come by name: SILVA LTDA stands before GRANJA.
    EXPECT_EQ(Nomes(SQLSelectEntidadeLocalidade({}, {}, {}, QStringLiteral("2"), {}, 0)), (QStringList{"SILVA LTDA", "GRANJA D'ÁVILA SILVA"}));

    // One row comes for each municipality and not for each state, so São Paulo appears twice, for
    // Campinas and for the nameless 101.
    EXPECT_EQ(Nomes(SQLSelectMunicipiosEstado(QStringLiteral("1"), {}, 1), QStringLiteral("estado")),
              (QStringList{"Santa Catarina - SC", "São Paulo - SP", "São Paulo - SP"}));
    // The nameless municipality is kept, and its empty text sorts first.
    EXPECT_EQ(Nomes(SQLSelectMunicipiosEstado({}, QStringLiteral("10"), 1), QStringLiteral("nmMunicipio")), (QStringList{"", "Campinas"}));
    EXPECT_EQ(Nomes(SQLSelectUFPais(QStringLiteral("1"), 1), QStringLiteral("nmUF")), (QStringList{"Santa Catarina", "São Paulo"}));
    EXPECT_EQ(Nomes(SQLMunicipios(QStringLiteral("10")), QStringLiteral("nmMunicipio")), (QStringList{"", "Campinas"}));
    QSqlQuery uf;
    ASSERT_TRUE(AbreUF(Conexao(), uf, QStringLiteral("2")));
    EXPECT_EQ(uf.value(QStringLiteral("nmPais")).toString(), QStringLiteral("Paraguai"));
    QSqlQuery mun;
    ASSERT_TRUE(AbreMunicipios(Conexao(), mun, QStringLiteral("11")));  // positioned on the first row
    EXPECT_EQ(mun.value(QStringLiteral("nmMunicipio")).toString(), QStringLiteral("Chapecó"));
    EXPECT_EQ(mun.value(QStringLiteral("sigla")).toString().trimmed(), QStringLiteral("SC"));
    EXPECT_FALSE(mun.next());
    QSqlQuery nenhum;
    // A state without municipalities gives false, the same rule as in SelectAllEntidades.
    EXPECT_FALSE(AbreMunicipios(Conexao(), nenhum, QStringLiteral("99")));
}

// The result is the number of forms, while the query is left holding the fields of the current
// farm, so the two can differ.
TEST_F(ListasEntidades, FormulariosContamTodosMesmoSemCamposDaGranja) {
    QSqlQuery q;
    EXPECT_EQ(SelectFormularios(Conexao(), q), 3);
    // Four rows and not eight: the fields of farm 2 carry the same numbers but must not be mixed
    // in.
    EXPECT_EQ(Coluna(q, 1), (QStringList{"1", "2", "3", "4"}));
    // Makes farm 7 the current one for the rest of the test. It has no fields, yet the three forms
    // must still be counted.
    TDialetoTeste outraGranja(TvdDBType::vddbtypeFirebird, QStringLiteral("7"));
    EXPECT_EQ(SelectFormularios(Conexao(), q), 3);
    EXPECT_FALSE(q.next());
}

TEST_F(ListasEntidades, VisibilidadeDeImpressaoSoNaGranjaAtual) {
    // The list names the fields to print. All were seeded with 'S', so fields 1 and 3 must turn to
    // 'N' while farm 2 keeps its four 'S'.
    AtualizaVisibilidadeImpressao(Conexao(), QStringLiteral("1"), {2, 4});
    EXPECT_EQ(Coluna(Conexao().Executa(QStringLiteral("SELECT flVisivelImpressao FROM evdFormularioCampo "
                                                      "WHERE cdEmpresa = 1 ORDER BY cdFormularioCampo"))),
              (QStringList{"N", "S", "N", "S"}));
    EXPECT_EQ(Coluna(Conexao().Executa(QStringLiteral("SELECT flVisivelImpressao FROM evdFormularioCampo "
                                                      "WHERE cdEmpresa = 2 ORDER BY cdFormularioCampo"))),
              (QStringList{"S", "S", "S", "S"}));
    // An empty list hides every field of the form. It is a case of its own, because SQL accepts no
    // empty IN list.
    AtualizaVisibilidadeImpressao(Conexao(), QStringLiteral("1"), {});
    EXPECT_EQ(Coluna(Conexao().Executa(QStringLiteral("SELECT DISTINCT flVisivelImpressao FROM evdFormularioCampo WHERE cdEmpresa = 1"))),
              QStringList{"N"});
}

TEST(ListasEntidadesTexto, AccessUsaAsteriscoEOutrosBancosSaoRecusados) {
    TDialetoTeste access(TvdDBType::vddbtypeMSAccess);
    TFiltroEntidades f;
    f.parteNome = QStringLiteral("SILVA");
    // Access takes * as the LIKE wildcard where Firebird takes %. The null test next to LIKE '*'
    // keeps entities without a person type.
    EXPECT_EQ(SQLSelectAllEntidades(f), (QStringList{"SELECT * FROM evdEntidade", "WHERE (flTipoPessoa LIKE '*' OR flTipoPessoa is null)",
                                                     "AND nmEntidade LIKE '*SILVA*'", "ORDER BY nmEntidade"}));
    // Access wants parentheses around the first join when a second one follows.
    EXPECT_EQ(SQLGetLocalidade(QStringLiteral("5")).at(1), QStringLiteral("(evdMunicipio AS M INNER JOIN evdUF AS U"));
    EXPECT_TRUE(SQLSelectEntidadeLocalidade({}, {}, {}, {}, {}, 2).first().contains(QStringLiteral("IIF(flTipoPessoa = \"1\"")));

    // Lambdas without captures convert to plain function pointers, so builders with different
    // parameters fit in one table. The order must match that of the messages in nomes, which are
    // picked by index.
    const std::pair<TvdDBType, QStringList (*)()> recusas[] = {
        {TvdDBType::vddbtypeSQLServer, [] { return SQLSelectAllEntidades({}); }},
        {TvdDBType::vddbtypeOracle, [] { return SQLSelectEntidadesDoTipo({}, {}); }},
        {TvdDBType::vddbtypePostgreSQL, [] { return SQLGetLocalidade(QStringLiteral("1")); }},
    };
    const char* nomes[] = {"Banco nao definido [SelectAllEntidades]", "Banco nao definido [SelectEntidadesDoTipo]",
                           "Banco nao definido [GetLocalidade]"};
    int i = 0;
    for (const auto& [tipo, gera] : recusas) {
        // The dialect has to be in place before gera() runs, since the builder chooses its text,
        // or its refusal, at that moment.
        TDialetoTeste d(tipo);
        try {
            gera();
            // Reached only if the builder returned normally; without it a dialect accepted by
            // mistake would pass unnoticed.
            ADD_FAILURE() << nomes[i];
        } catch (const EvdErro& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(nomes[i]));
        }
        ++i;
    }
}

TEST(ListasEntidadesTexto, CodigoQueNaoENumeroNaoEntraNoSQL) {
    // Firebird is set because a refused dialect throws EvdErro too, and EXPECT_THROW could not
    // tell that from the rejected code.
    TDialetoTeste firebird(TvdDBType::vddbtypeFirebird);
    TFiltroEntidades f;
    f.municipio = QStringLiteral("1 OR 1=1");
    EXPECT_THROW(SQLSelectAllEntidades(f), EvdErro);
    EXPECT_THROW(SQLUF(QStringLiteral("1; DELETE FROM evdUF")), EvdErro);
    // Blanks around a number are tolerated and removed, and the code goes into the text without
    // quotes, which is why it has to be numeric.
    EXPECT_EQ(SQLUF(QStringLiteral(" 12 ")).last(), QStringLiteral("WHERE pai.cdPais = 12"));
}

}  // namespace
