// The lookup set-ups of the common registration tables and the grid helpers: each set-up
// makes a lookup edit that finds rows on the farm database.
#include "ApoioUI.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "support/BancoFazenda.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/vdAgregados.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>

namespace {

// Fixture for lookups on the farm database. SetUp points the global vdAplicacao at this database
// as farm 0 and replaces the selection list by a function that counts its calls, so a test can
// tell a direct hit from an ambiguous one. A test then configures busca, runs ExecutaLookup and
// reads the found row with RetornaCampo. TearDown undoes both global changes.
class TPesquisasCadastro : public TTesteUI {
protected:
    void SetUp() override {
        TTesteUI::SetUp();
        salvo = vdAplicacao;
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetEmpresa("0");
        vdAplicacao.SetADOConnection(&banco.Conexao());
        busca.setParent(&janela);
        busca.SetvdConnection(&banco.Conexao());
        // Stands in for the user whenever a search leaves several candidates: it notes how many
        // rows were offered and answers 0. The function is shared by all TvdSearch controls, not
        // just busca, and captures this, so it must be removed before the fixture is destroyed.
        TvdSearch::DefineRespostaListaSelecao([this](TvdQuery& linhas, const TConfigPesquisa&) {
            ++listas;
            candidatos = linhas.RecordCount();
            return 0;
        });
    }
    void TearDown() override {
        TvdSearch::DefineRespostaListaSelecao(nullptr);
        // Restores the whole object at once, including the connection pointer, which would
        // otherwise point into a database that is destroyed with the fixture. It also undoes a
        // farm number changed by a test.
        vdAplicacao = salvo;
        TTesteUI::TearDown();
    }
    void executa(const QString& sql) { banco.Conexao().ExecutaComando(sql); }

    TvdAplicacao salvo;
    TBancoFazenda banco{ambiente};
    QWidget janela;
    // Declared after janela on purpose of lifetime: members are destroyed in reverse order, so
    // busca detaches from its parent first. In the other order janela would try to delete a child
    // that was not created with new.
    TvdSearch busca;
    int listas = 0, candidatos = 0;
};

TEST_F(TPesquisasCadastro, EntidadeAchaUmaVariasENenhuma) {
    // The doubled apostrophe is SQL escaping; the stored name is AGROPECUARIA D'QWANA. Together
    // with the next row it gives two names holding QWANA, while QWBETO stays unique.
    executa("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (990001, 'AGROPECUARIA D''QWANA')");
    executa("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (990002, 'QWANA COMERCIO')");
    executa("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (990003, 'QWBETO RACOES')");
    ConfiguraPesquisaEntidade(&busca, "S");
    EXPECT_EQ(busca.vdSearchFormCaption, "Fornecedores");
    EXPECT_EQ(busca.Config.vdTableName, "evdEntidade");
    EXPECT_EQ(busca.Config.vdGridFields, QStringList({"cdEntidade;Código;45", "nmEntidade;Nome;280"}));

    // Lower case typing finds the upper case name, and a single match is taken without opening the
    // list.
    EXPECT_EQ(busca.ExecutaLookup("qwbeto racoes"), 0);
    EXPECT_EQ(busca.RetornaCampo("cdEntidade").AsInteger(), 990003);
    EXPECT_EQ(listas, 0);
    EXPECT_EQ(busca.ExecutaLookup("990002"), 0);  // by code
    EXPECT_EQ(busca.RetornaCampo("nmEntidade").AsString(), "QWANA COMERCIO");
    EXPECT_EQ(busca.ExecutaLookup("qwana"), 0);  // partial: two names hold "QWANA"
    EXPECT_EQ(listas, 1);
    EXPECT_EQ(candidatos, 2);
    EXPECT_EQ(busca.ExecutaLookup("d'qwana"), 0);  // a typed apostrophe stays inside its literal
    EXPECT_EQ(busca.RetornaCampo("cdEntidade").AsInteger(), 990001);
    try {
        busca.ExecutaLookup("ZZZ NINGUEM");
        // FAIL returns from the test at once, so the check after the catch runs only when the
        // lookup has thrown.
        FAIL() << "nada deveria ser encontrado";
    } catch (const EvdErro& e) {
        EXPECT_TRUE(e.Mensagem().endsWith("\"ZZZ NINGUEM\" não encontrada.")) << e.Mensagem().toStdString();
    }
    // A failed search must also drop the row found before it; otherwise 990001 would still be read
    // here as if it matched.
    EXPECT_TRUE(busca.RetornaCampo("cdEntidade").IsNull());
}

struct TCasoTitulo {
    QString tipo, entidade, nota, parceiro;
};
// GoogleTest finds this overload through the argument's type and uses it to name the case in a
// failure message.
void PrintTo(const TCasoTitulo& c, std::ostream* os) { *os << "tipo'" << c.tipo.toStdString() << "'"; }
class TTitulosPesquisa : public TTesteUI, public ::testing::WithParamInterface<TCasoTitulo> {};

// One type letter has to drive both set-ups in the same direction: E gives buyers and sales notes,
// S gives suppliers and purchase notes. The partner's title also appears inside the grid list,
// whose entries hold field, title and a number separated by semicolons.
TEST_P(TTitulosPesquisa, PorTipo) {
    const TCasoTitulo& c = GetParam();
    QWidget janela;
    auto* e = new TvdSearch(&janela);
    ConfiguraPesquisaEntidade(e, c.tipo);
    EXPECT_EQ(e->vdSearchFormCaption, c.entidade);
    auto* n = new TvdSearch(&janela);
    ConfiguraPesquisaNota(n, c.tipo);
    EXPECT_EQ(n->vdSearchFormCaption, c.nota);
    EXPECT_EQ(n->Config.vdTableName, "evdNota");
    EXPECT_EQ(n->Config.vdPrimaryKeyName, "cdNota");
    EXPECT_EQ(n->Config.vdGridFields,
              QStringList({"nuNota;Número da Nota;120", "dtNota;Data;80", "vlTotalNotaF;Valor (R$);80",
                           "nmEntidade;" + c.parceiro + ";200", "Tipo;Tipo;120"}));
    EXPECT_EQ(n->Config.vdOrderFields, QStringList({"nuNota", "nmEntidade"}));
    EXPECT_EQ(n->Config.vdSearchFields, QStringList{"nuNota"});
}

INSTANTIATE_TEST_SUITE_P(Tipos, TTitulosPesquisa,
                         ::testing::Values(TCasoTitulo{"E", "Compradores", "Notas de venda", "Comprador"},
                                           TCasoTitulo{"S", "Fornecedores", "Notas de compra", "Fornecedor"},
                                           TCasoTitulo{"", "Compradores/Fornecedores", "Notas de compra e venda",
                                                       "Fornecedor/Comprador"}));

TEST_F(TPesquisasCadastro, CadastroDaGranjaSoOfereceAsSalasDela) {
    // Has to come before the set-up, because the farm number is written into the SQL text at that
    // moment; a later change would not reach a statement already built.
    vdAplicacao.SetEmpresa("3");
    QLabel rotulo;
    ConfiguraPesquisaCadastroEmpresa(&rotulo, &busca, "&Sala", true, true, "nmSala", "cdSala", "emrSala");
    EXPECT_EQ(busca.Config.vdSQL, QStringList{" SELECT * FROM emrSala WHERE cdEmpresa =3"});
    // The label keeps the ampersand that marks its shortcut key, while the caption of the search
    // window drops it.
    EXPECT_EQ(rotulo.text(), "&Sala");
    EXPECT_EQ(busca.vdSearchFormCaption, "Sala");
    EXPECT_EQ(busca.Config.vdGridFields, QStringList({"cdSala;Código", "nmSala;Nome"}));
    EXPECT_EQ(busca.Config.vdSearchFields, QStringList({"cdSala", "nmSala"}));

    // Two rooms share one name and differ in farm, 0 and 3. Only the farm filter can make the
    // lookup below find a single row without asking.
    executa("INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa, cdFase) VALUES (990001, 1, 'QWSALA NORTE', 0, 1)");
    executa("INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa, cdFase) VALUES (990002, 1, 'QWSALA NORTE', 3, 1)");
    EXPECT_EQ(busca.ExecutaLookup("qwsala norte"), 0);
    EXPECT_EQ(busca.RetornaCampo("cdSala").AsInteger(), 990002);  // the other farm's room is not offered
    EXPECT_EQ(listas, 0);

    // Without the farm filter and without the code: both rooms, searched by name only.
    TvdSearch todas(&janela);
    todas.SetvdConnection(&banco.Conexao());
    ConfiguraPesquisaCadastro(nullptr, &todas, "Sala", false, "nmSala", "cdSala", "emrSala");
    EXPECT_TRUE(todas.Config.vdSQL.isEmpty());
    EXPECT_EQ(todas.Config.vdSearchFields, QStringList{"nmSala"});
    EXPECT_EQ(todas.ExecutaLookup("QWSALA NORTE"), 0);
    // The list function is common to all controls, so this count comes from the search made by
    // todas: both rooms were offered.
    EXPECT_EQ(candidatos, 2);
}

TEST_F(TPesquisasCadastro, MaterialPorNomeOuCodigo) {
    executa("INSERT INTO emrMaterial (cdMaterial, nmMaterial) VALUES (990001, 'QWSERINGA 10 ML')");
    executa("INSERT INTO emrMaterial (cdMaterial, nmMaterial) VALUES (990002, 'QWAGULHA')");
    ConfiguraPesquisaMaterial(&busca);
    EXPECT_EQ(busca.vdSearchFormCaption, "Material");
    // Part of the name is enough when one row matches. The next lookup looks for the other row by
    // its code, so a result left over from this one would be noticed.
    EXPECT_EQ(busca.ExecutaLookup("qwseringa"), 0);
    EXPECT_EQ(busca.RetornaCampo("cdMaterial").AsInteger(), 990001);
    EXPECT_EQ(busca.ExecutaLookup("990002"), 0);
    EXPECT_EQ(busca.RetornaCampo("nmMaterial").AsString(), "QWAGULHA");
}

TEST_F(TPesquisasCadastro, PresetDoRebanhoAplicadoAchaAGranja) {
    executa("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (990001, 'QWGRANJA SAO JUDAS')");
    // The preset is filled in without any control; only AplicaPresetPesquisa carries its settings
    // over to the lookup edit.
    TPresetPesquisa p;
    ConfiguraPesquisaGranja(p);
    AplicaPresetPesquisa(&busca, p);
    EXPECT_EQ(busca.vdSearchFormCaption, "Granjas");
    EXPECT_EQ(busca.Config.vdGridFields, p.vdGridFields());
    EXPECT_EQ(busca.ExecutaLookup("qwgranja sao judas"), 0);
    EXPECT_EQ(busca.RetornaCampo("cdEmpresa").AsInteger(), 990001);
}

// Changes the set-up of one control again and again, with a search after each change. Anything
// remembered from the previous statement, such as column types or the last text found, would make
// a later step fail.
TEST_F(TPesquisasCadastro, OutraConfiguracaoNoMesmoControleLeOsTiposDeNovo) {
    executa("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (990001, 'QWGRANJA SAO JUDAS')");
    executa("INSERT INTO emrMaterial (cdMaterial, nmMaterial) VALUES (990002, 'QWSERINGA 10 ML')");
    executa("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (990003, 'QWBETO RACOES')");
    // Returns a function instead of running the set-up now, so that each step is configured just
    // before its own search.
    const auto preset = [this](void (*configura)(TPresetPesquisa&)) {
        return [this, configura] {
            TPresetPesquisa p;
            configura(p);
            AplicaPresetPesquisa(&busca, p);
        };
    };
    // The same column name holding a number in one statement and a text in the other.
    const auto porSQL = [this](const char* sql) {
        return [this, sql] {
            // Starts from an empty configuration so that no table, grid or order list of the
            // previous step mixes with the SQL given here.
            busca.Config = TConfigPesquisa();
            busca.Config.vdPrimaryKeyName = "chave";
            busca.Config.vdSearchFields = busca.Config.vdTextFields = {"chave"};
            busca.Config.vdSQL = {QString::fromLatin1(sql)};
        };
    };
    // Each step holds a set-up, the text typed, the field to read and its value. Names and codes
    // are compared as text, so 990001 and "QWSERINGA 10 ML" can share one column of the table.
    struct {
        const char* nome;
        std::function<void()> configura;
        const char* texto;
        const char* campo;
        QVariant esperado;
    } passos[] = {
        {"granja", preset(ConfiguraPesquisaGranja), "qwgranja sao judas", "cdEmpresa", 990001},
        {"material", [this] { ConfiguraPesquisaMaterial(&busca); }, "qwseringa", "cdMaterial", 990002},
        {"entidade", [this] { ConfiguraPesquisaEntidade(&busca, "S"); }, "qwbeto racoes", "cdEntidade", 990003},
        {"chave numérica", porSQL("SELECT * FROM (SELECT cdMaterial AS chave, nmMaterial FROM emrMaterial) t"), "990002", "nmMaterial",
         "QWSERINGA 10 ML"},
        {"chave texto", porSQL("SELECT * FROM (SELECT nmEmpresa AS chave, cdEmpresa FROM emrEmpresa) t"), "qwgranja sao", "cdEmpresa", 990001},
        {"chave numérica de novo", porSQL("SELECT * FROM (SELECT cdEntidade AS chave, nmEntidade FROM evdEntidade) t"), "990003",
         "nmEntidade", "QWBETO RACOES"},
        {"granja de novo", preset(ConfiguraPesquisaGranja), "990001", "nmEmpresa", "QWGRANJA SAO JUDAS"},
    };
    for (const auto& p : passos) {
        p.configura();
        // The try is inside the loop so that a step that throws is reported under its name and the
        // remaining steps still run.
        try {
            EXPECT_EQ(busca.ExecutaLookup(p.texto), 0) << p.nome;
            EXPECT_EQ(busca.RetornaCampo(p.campo).AsString(), p.esperado.toString()) << p.nome;
        } catch (const EvdErro& e) {
            ADD_FAILURE() << p.nome << ": " << e.Mensagem().toStdString();
        }
    }
    // Every text typed above has exactly one match, so the list must not have opened at any step.
    EXPECT_EQ(listas, 0);

    // The same text under another set-up is searched again, not taken as already found.
    preset(ConfiguraPesquisaGranja)();
    EXPECT_EQ(busca.ExecutaLookup("990001"), 0);
    // This statement also has a key named chave, but the test inserted entity 990003 only; 990001
    // is a farm. Recognising the typed text alone as already found would return the farm's result
    // instead of throwing.
    porSQL("SELECT * FROM (SELECT cdEntidade AS chave, nmEntidade FROM evdEntidade) t WHERE chave IN (990001, 990003)")();
    try {
        busca.ExecutaLookup("990001");
        ADD_FAILURE() << "990001 não é uma entidade";
    } catch (const EvdErro&) {
    }
}

TEST_F(TPesquisasCadastro, DefineCamposTrocaAListaInteira) {
    // Old entries that must be gone afterwards: the helpers replace a list and do not append to
    // it.
    busca.Config.vdSearchFields = {"a", "b"};
    DefineCamposPesquisa(&busca, {"nmSala"});
    DefineCamposTexto(&busca, {"nmSala", "nuSala"});
    DefineCamposOrdem(&busca, {"nuSala"});
    DefineCamposGrid(&busca, {"nmSala;Nome;100"});
    EXPECT_EQ(busca.Config.vdSearchFields, QStringList{"nmSala"});
    EXPECT_EQ(busca.Config.vdTextFields, QStringList({"nmSala", "nuSala"}));
    EXPECT_EQ(busca.Config.vdOrderFields, QStringList{"nuSala"});
    EXPECT_EQ(busca.Config.vdGridFields, QStringList{"nmSala;Nome;100"});
    QStringList lista{"velho"};
    // PreencheLista changes the list it is given, so "velho" disappears; CriaListaTexto returns a
    // new one.
    PreencheLista(lista, {"x", "y"});
    EXPECT_EQ(lista, QStringList({"x", "y"}));
    EXPECT_EQ(CriaListaTexto({"p", "q"}), QStringList({"p", "q"}));
}

// ---- grid helpers on a small result --------------------------------------------------------

class TAjudantesGrade : public TTesteUI {
protected:
    void SetUp() override {
        TTesteUI::SetUp();
        banco = std::make_unique<TBancoTeste>(ambiente);
        q = std::make_unique<TvdQuery>(&banco->Conexao());
        // Builds three rows without creating a table, as rdb$database always has one row in
        // Firebird. The weights are 10.5, NULL and 4.5; the cast gives the NULL a numeric type,
        // and ORDER BY fixes the row order.
        q->SQL() << "SELECT * FROM (SELECT 1 AS cd, CAST(10.5 AS DOUBLE PRECISION) AS vlPeso FROM rdb$database "
                    "UNION ALL SELECT 2, CAST(NULL AS DOUBLE PRECISION) FROM rdb$database "
                    "UNION ALL SELECT 3, 4.5 FROM rdb$database) ORDER BY cd";
        q->Open();
        grade.SetDataSet(q.get());
        grade.AddColumn("cd", "Código");
        grade.AddColumn("vlPeso", "Peso");
    }
    // Keep this order of fields: the grid is destroyed first, then the query it shows, then the
    // database whose connection the query uses.
    std::unique_ptr<TBancoTeste> banco;
    std::unique_ptr<TvdQuery> q;
    TvdDBGrid grade;
};

TEST_F(TAjudantesGrade, ColunaPeloNomeDoCampo) {
    // The field name is matched without regard to case: the column was added as vlPeso.
    EXPECT_EQ(RetornaColunaGrid(&grade, "VLPESO").Title, "Peso");
    // Works on a reference, so the style set here must show up in the grid's first column and not
    // in a copy.
    RetornaColunaGrid(&grade, "cd").vdColStyle = vdcosCheckbox;  // the grid's own column
    EXPECT_EQ(grade.Columns().first().vdColStyle, vdcosCheckbox);
    try {
        RetornaColunaGrid(&grade, "nmSala");
        FAIL();
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), "O campo \"nmSala\" não existe.");
    }
}

struct TCasoAgregado {
    const char* expressao;
    QVariant esperado;
};
void PrintTo(const TCasoAgregado& c, std::ostream* os) { *os << c.expressao; }
class TAgregados : public TAjudantesGrade, public ::testing::WithParamInterface<TCasoAgregado> {};

TEST_P(TAgregados, Calcula) {
    QList<TvdAgregado> agregados{{"Total", GetParam().expressao}};
    CalculaAgregados(agregados, *q);
    // The name is also found without regard to case, "total" for "Total".
    const QVariant v = RetornaAgregado(agregados, "total").Value;
    EXPECT_EQ(v.isNull(), GetParam().esperado.isNull());
    if (!v.isNull()) EXPECT_DOUBLE_EQ(v.toDouble(), GetParam().esperado.toDouble());
}

// NULL weights are skipped, not counted as zero: the sum is 10.5 + 4.5 = 15, the average 15 / 2 =
// 7.5 and the minimum 4.5. COUNT(vlPeso) gives 2 but COUNT(*) gives 3. Function names in lower
// case and spaces inside the parentheses are accepted.
INSTANTIATE_TEST_SUITE_P(Expressoes, TAgregados,
                         ::testing::Values(TCasoAgregado{"SUM(vlPeso)", 15.0}, TCasoAgregado{"count(vlPeso)", 2},
                                           TCasoAgregado{"COUNT(*)", 3}, TCasoAgregado{"MIN(vlPeso)", 4.5},
                                           TCasoAgregado{"MAX( vlPeso )", 10.5}, TCasoAgregado{"AVG(vlPeso)", 7.5},
                                           TCasoAgregado{"AVG(cd)", 2.0}));

TEST_F(TAjudantesGrade, AgregadoDesconhecido) {
    // MEDIA is not a known function, yet the false marks the entry as inactive, so its expression
    // raises no error and its value stays null.
    QList<TvdAgregado> agregados{{"Total", "SUM(vlPeso)"}, {"Media", "MEDIA(vlPeso)", false}};
    CalculaAgregados(agregados, *q);  // the inactive one is not computed
    EXPECT_TRUE(RetornaAgregado(agregados, "MEDIA").Value.isNull());
    try {
        RetornaAgregado(agregados, "Soma");
        FAIL();
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), "O nome \"Soma\" não existe para este aggregate.");
    }
    // Once active, the same entry makes the whole calculation throw. A field that the query does
    // not have is refused in the same way.
    agregados[1].Active = true;
    EXPECT_THROW(CalculaAgregados(agregados, *q), EvdErro);
    QList<TvdAgregado> semCampo{{"X", "SUM(vlInexistente)"}};
    EXPECT_THROW(CalculaAgregados(semCampo, *q), EvdErro);
}

}  // namespace
