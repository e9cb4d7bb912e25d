// A new farm's starting rows: copies of farm 0, opening stocks, account shares, access items,
// and a new lot.
#include "MatrizesTeste.h"

#include "core/app/PrimeiraExecucao.h"
#include "core/db/EscopoTransacao.h"
#include "core/sql/Usuarios.h"
#include "core/util/Excecoes.h"
#include "support/NomeCaso.h"

#include <array>

namespace {

// Checks what a farm receives when it is created, by running the creation and writer calls against
// a test database and reading the tables back with SQL. The fixture inserts users before each
// test, and tests add their own template rows, vaccines or materials before calling criaGranja,
// because the creation copies or opens what exists at that moment. Its code is then used to pick
// out the new farm's rows. Other tests call the mrSQLFirebird writers directly for the default
// shares, the zero launches and new lots. These depend on the current farm and system held in the
// global vdAplicacao. The last test works without the fixture, on a database holding only the
// seed.
class NovaGranja : public TesteMatrizes {
protected:
    void SetUp() override {
        TesteMatrizes::SetUp();
        // users of the system: active, inactive, and active of another system
        r.Executa(QStringLiteral("INSERT INTO evdUsuario (cdUsuario, cdSistema, nmUsuario, flStatus, flAtivo) VALUES (5, 10, 'ANA', '0', 'S')"));
        // BIA differs from ANA only in flStatus, '1' against '0'. Both have flAtivo 'S', so
        // flStatus is what must keep her out of the access rows.
        r.Executa(QStringLiteral("INSERT INTO evdUsuario (cdUsuario, cdSistema, nmUsuario, flStatus, flAtivo) VALUES (6, 10, 'BIA', '1', 'S')"));
        r.Executa(QStringLiteral("INSERT INTO evdUsuario (cdUsuario, cdSistema, nmUsuario, flStatus, flAtivo) VALUES (7, 12, 'CAIO', '0', 'S')"));
        // Has to be set before a farm is created: the access rows are expected for users of system
        // 10 only, which leaves out CAIO of system 12.
        vdAplicacao.SetSistema(QStringLiteral("10"));
    }
    // A NULL result converts to 0, so MAX over an empty table reads as 0.
    int contagem(const QString& sql) { return valor(sql).toInt(); }
    // The farm's rows of a settings table, without the key, as text in the template's order.
    QStringList linhas(const QString& tabela, const QString& colunas, int empresa) {
        TvdQuery c(&r.Conexao());
        // Sorting by the compared columns themselves makes the order independent of keys and of
        // insertion, so two farms' lists can be compared position by position.
        c.SQL() << QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE cdEmpresa = ") +
                       s(empresa) + QStringLiteral(" ORDER BY ") + colunas;
        c.Open();
        QStringList l;
        for (c.First(); !c.Eof(); c.Next()) {
            QStringList v;
            for (int i = 0; i < c.FieldCount(); ++i) v << c.Fields(i).AsString();
            // One string per row: the first form field inserted below reads 3|901|Peso|S. Repeated
            // rows stay repeated, so comparing lists also compares row counts.
            l << v.join(QLatin1Char('|'));
        }
        return l;
    }
    int criaGranja(const QString& nome) { return CriaNovaGranja(r.Conexao(), nome); }
};

// The columns listed for a table leave out cdEmpresa and any row key that must differ between
// farms. What remains has to be equal in the template and in each copy.
struct TabelaCopiada {
    const char* tabela;
    const char* colunas;
};

TEST_F(NovaGranja, RecebeAsConfiguracoesDaGranja0SemChavesRepetidas) {
    // rows of the template in every copied table (besides the seeded worksheet columns), and a work-schedule task
    r.Executa(QStringLiteral("INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaption, flObrigatorio) "
                             "VALUES (3, 901, 0, 'Peso', 'S')"));
    r.Executa(QStringLiteral("INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaption, flObrigatorio) "
                             "VALUES (3, 902, 0, 'Idade', 'N')"));
    r.Executa(QStringLiteral("INSERT INTO emrPlanilhaTrabalhoSemana (cdPlanilhaTrabalhoSemana, cdEmpresa, flTipo, Periodo, Semana) "
                             "VALUES (40, 0, 'S', 1, 12)"));
    // MIN takes the code of a task already in the table, so the row does not depend on a fixed
    // task number.
    r.Executa(QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdTarefaPlanilhaTrabalho, cdFase, Inicio, "
                             "Fim, Obs) SELECT 12, 0, MIN(cdTarefaPlanilhaTrabalho), 2, 1, 3, 'vacinar' FROM emrTarefaPlanilhaTrabalho"));
    for (const char* t : {"emrConfigRelDesempLote", "emrConfigRelFichaLote"})
        r.Executa(QStringLiteral("INSERT INTO %1 (IDREGISTRO, cdCampo, cdEmpresa, cdFase, descricao, ordem) VALUES (500, 8, 0, 4, 'GPD', 2)")
                      .arg(QLatin1String(t)));
    // Inserted apart from the two tables above because this row gives no cdFase.
    r.Executa(QStringLiteral("INSERT INTO emrConfigRelDesempAgrup (IDREGISTRO, cdCampo, cdEmpresa, descricao, ordem) VALUES (500, 9, 0, 'CA', 1)"));

    // Two farms are created because the second copy must also find free keys, after the first copy
    // has already taken some.
    const int a = criaGranja(QStringLiteral("Granja Três"));
    const int b = criaGranja(QStringLiteral("Granja Quatro"));
    // With equal codes, the checks on b would only repeat those on a.
    ASSERT_NE(a, b);

    const std::array<TabelaCopiada, 8> tabelas{{
        {"evdFormularioCampo", "cdFormulario, cdFormularioCampo, stCaption, flObrigatorio"},
        {"emrTabelaCrescimento", "Semana, Dias, Peso, GPD, Consumo"},
        {"emrTabelaCrescimentoPorDia", "Semana, Dias, GPD, Consumo"},
        {"emrPlanilhaTrabalhoSemana", "flTipo, Periodo, Semana"},
        {"emrPlanilhaTrabalho", "cdTarefaPlanilhaTrabalho, cdFase, Inicio, Fim, Obs"},
        {"emrConfigRelDesempLote", "cdCampo, cdFase, descricao, ordem"},
        {"emrConfigRelDesempAgrup", "cdCampo, cdFase, descricao, ordem"},
        {"emrConfigRelFichaLote", "cdCampo, cdFase, descricao, ordem"},
    }};
    for (const auto& t : tabelas) {
        const QString tabela = QLatin1String(t.tabela);
        const QStringList modelo = linhas(tabela, QLatin1String(t.colunas), 0);
        // An empty template would equal an empty copy and prove nothing, so the test stops here if
        // a table has no farm 0 rows.
        ASSERT_FALSE(modelo.isEmpty()) << t.tabela;
        EXPECT_EQ(linhas(tabela, QLatin1String(t.colunas), a), modelo) << t.tabela;
        EXPECT_EQ(linhas(tabela, QLatin1String(t.colunas), b), modelo) << t.tabela;
    }
    // the seed's per-day rows run past the old 211-per-farm spacing: every key is still the
    // table's own, and the generator stands past them for the next user
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM emrTabelaCrescimentoPorDia WHERE cdEmpresa = ") + s(b)),
              contagem(QStringLiteral("SELECT COUNT(*) FROM emrTabelaCrescimentoPorDia WHERE cdEmpresa = 0")));
    // GEN_ID with a step of 0 reads the generator without advancing it. Equality is enough, since
    // the next value drawn is then one past the highest key.
    EXPECT_GE(contagem(QStringLiteral("SELECT GEN_ID(SEQ_EMRTABELACRESCIMENTOPORDIA, 0) FROM RDB$DATABASE")),
              contagem(QStringLiteral("SELECT MAX(cdTabelaCrescimentoPorDia) FROM emrTabelaCrescimentoPorDia")));

    // the new farm's access: granted to the system's active users only; its maternity item denied
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(cdUsuario || ':' || flPermissao) FROM evdAcessoUsuario WHERE cdItemAcesso = ") +
                    s(2000 + a))
                  .toString(),
              QStringLiteral("5:S"));
    // The maternity item is expected to exist as a row with 'N', not to be absent. Item codes are
    // the farm code plus 2000 for the farm and plus 3000 for maternity.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(cdUsuario || ':' || flPermissao) FROM evdAcessoUsuario WHERE cdItemAcesso = ") +
                    s(3000 + a))
                  .toString(),
              QStringLiteral("5:N"));
    EXPECT_TRUE(RetornaGranjasUsuario(r.Conexao(), QStringLiteral("5"), QStringLiteral("10"), s(a)));
    EXPECT_FALSE(RetornaGranjasUsuario(r.Conexao(), QStringLiteral("6"), QStringLiteral("10"), s(a))) << "inactive user";
    // Only the flag changes and the row stays, so the next check fails if the lookup is satisfied
    // by the row alone.
    r.Executa(QStringLiteral("UPDATE evdAcessoUsuario SET flPermissao = 'N' WHERE cdUsuario = 5 AND cdItemAcesso = ") + s(2000 + a));
    EXPECT_FALSE(RetornaGranjasUsuario(r.Conexao(), QStringLiteral("5"), QStringLiteral("10"), s(a))) << "right taken away";
}

TEST_F(NovaGranja, LancamentosIniciaisEContasDaNovaGranja) {
    // The vaccine and both materials must exist before the farm does, since its opening rows are
    // written for the items found at creation.
    r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina) VALUES (71, 'AFTOSA')"));
    r.Executa(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial) VALUES (81, 'SERINGA')"));
    r.Executa(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial) VALUES (82, 'AGULHA')"));
    // a launch key written by hand, past the generator
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, flTipoLancamento, qtMaterial) "
                             "VALUES (40, 1, 81, 'C', 5)"));
    const int g = criaGranja(QStringLiteral("Nova"));
    // An opening launch is of type 'S', with quantity zero and dated 1900-01-01. The suffix names
    // qtVacina, so the material query below spells out its own conditions.
    const QString abertura = QStringLiteral(" AND flTipoLancamento = 'S' AND qtVacina = 0 AND dtLancamento = '1900-01-01'");
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM emrLancamentoVacina WHERE cdVacina = 71 AND cdEmpresa = ") + s(g) + abertura), 1);
    // The two rows are for materials 81 and 82. Requiring keys above 40 shows that the new ones
    // were taken past the handwritten launch, which belongs to farm 1 and is not counted.
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM emrLancamentoMaterial WHERE qtMaterial = 0 AND flTipoLancamento = 'S' "
                                      "AND cdLancamentoMaterial > 40 AND cdEmpresa = ") +
                       s(g)),
              2);
    // one zero row per account, and the default row
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM emrContaRateioFase WHERE cdConta > -1 AND cdEmpresa = ") + s(g)),
              contagem(QStringLiteral("SELECT COUNT(*) FROM evdConta WHERE cdConta > -1")));
    // Account -1 holds the default shares and is left out of the per-account count above.
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM emrContaRateioFase WHERE cdConta = -1 AND cdEmpresa = ") + s(g)), 1);
}

// Position i means the same phase in both arrays and in the test's SELECT. The shares of the
// enabled phases add up to exactly 100, with the rounding difference on the first one: three
// phases at 33.33 make 99.99, so the first gets 33.34; six at 16.67 make 100.02, so the first gets
// 16.65.
struct CasoRateio {
    const char* nome;
    std::array<char, 6> fases;  // reproduction, maternity, pre-nursery, nursery, rearing, finishing
    std::array<double, 6> partes;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of CasoRateio.
// Without it, a failing case would be printed as raw bytes.
void PrintTo(const CasoRateio& c, std::ostream* os) { *os << c.nome; }

// NovaGranja already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RateioPadrao : public NovaGranja, public ::testing::WithParamInterface<CasoRateio> {};

TEST_P(RateioPadrao, FasesHabilitadasDividemCem) {
    const CasoRateio& c = GetParam();
    const auto f = [&](int i) { return QString(QLatin1Char(c.fases[i])); };
    // The flags are written first because the call below receives only the farm code, not the
    // phases.
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flReproducao = '%1', flMaternidade = '%2', flPreCreche = '%3', flCreche = '%4', "
                             "flRecria = '%5', flTerminacao = '%6' WHERE cdEmpresa = 2")
                  .arg(f(0), f(1), f(2), f(3), f(4), f(5)));
    mrSQLFirebird.InsereRateioPadraoFases(q, QStringLiteral("2"));
    TvdQuery c2(&r.Conexao());
    c2.SQL() << QStringLiteral("SELECT rateioReproducao, rateioMaternidade, rateioPreCreche, rateioCreche, rateioRecria, rateioTerminacao "
                               "FROM emrContaRateioFase WHERE cdConta = -1 AND cdEmpresa = 2");
    c2.Open();
    // Stops before any field is read if the default row is missing or duplicated.
    ASSERT_EQ(c2.RecordCount(), 1);
    // The shares are binary floating point, so they are compared within a tolerance far smaller
    // than the 0.01 rounding step.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(c2.Fields(i).AsFloat(), c.partes[i], 1e-9) << "phase " << i;
}

// GoogleTest does not accept spaces in test names and these case names have them, so they go
// through NomeCaso.
INSTANTIATE_TEST_SUITE_P(
    NovaGranja, RateioPadrao,
    ::testing::Values(CasoRateio{"seis fases", {'S', 'S', 'S', 'S', 'S', 'S'}, {16.65, 16.67, 16.67, 16.67, 16.67, 16.67}},
                      CasoRateio{"maternidade creche terminacao", {'N', 'S', 'N', 'S', 'N', 'S'}, {0, 33.34, 0, 33.33, 0, 33.33}},
                      CasoRateio{"somente terminacao", {'N', 'N', 'N', 'N', 'N', 'S'}, {0, 0, 0, 0, 0, 100}}),
    [](const auto& info) { return NomeCaso(info.param.nome); });

TEST_F(NovaGranja, MaterialDeUmaGranjaDaLancamentosZeroAsOutras) {
    const int g3 = criaGranja(QStringLiteral("Três"));
    // Created after the farm, so the farm's own creation cannot have written a launch for material
    // 90.
    r.Executa(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial) VALUES (90, 'LUVA')"));
    vdAplicacao.SetEmpresa(QStringLiteral("2"));
    mrSQLFirebird.InsereEstoqueInicialMaterialGranjas(q, QStringLiteral("90"));
    // The inner ORDER BY fixes the order in which LIST joins the codes. Farm 2, the current one,
    // must not appear, and neither must the template farm 0.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(cdEmpresa, ',') FROM (SELECT cdEmpresa FROM emrLancamentoMaterial "
                                   "WHERE cdMaterial = 90 AND flTipoLancamento = 'S' AND qtMaterial = 0 ORDER BY cdEmpresa)"))
                  .toString(),
              QStringLiteral("1,") + s(g3));
}

TEST_F(NovaGranja, NovoLoteAbertoComNomeComoDigitado) {
    const int maior = contagem(QStringLiteral("SELECT MAX(cdLote) FROM emrLote"));
    // The apostrophe would end an SQL literal if it were pasted in unescaped; the name must come
    // back exactly as typed.
    const int l = mrSQLFirebird.InsereLote(q, QStringLiteral("D'ÁGUA 12"));
    EXPECT_GT(l, maior);
    EXPECT_EQ(valor(QStringLiteral("SELECT nmLote || '/' || flSituacao || '/' || cdEmpresa FROM emrLote WHERE cdLote = ") + s(l)).toString(),
              QStringLiteral("D'ÁGUA 12/A/1"));
    // With no other lot created in between, the next code must follow directly, without a gap.
    EXPECT_EQ(mrSQLFirebird.InsereLote(q, QStringLiteral("13")), l + 1);
}

// A text its column cannot hold, or one with a control character, is refused in the user's words and
// nothing is saved: before the statement (the writer knows the column's size) and, for any writer
// that does not, by the connection when the engine refuses it.
TEST_F(NovaGranja, NomeDeLoteLongoOuComNulRecusadoSemGravar) {
    const int lotes = contagem(QStringLiteral("SELECT COUNT(*) FROM emrLote"));
    // The first text is one character over the limit of 30. The second carries its NUL in the
    // middle, which QString keeps because it stores its length.
    const struct {
        const char* nome;
        QString texto;
        QString mensagem;
    } casos[] = {
        {"31 caracteres", QString(31, QLatin1Char('L')), QStringLiteral("O campo \"Nome do lote\" aceita no máximo 30 caracteres.")},
        {"com NUL", QStringLiteral("LOTE") + QChar(0) + QStringLiteral("9"),
         QStringLiteral("O texto contém o caractere nulo (NUL), que não pode ser gravado. Retire-o e grave novamente.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            mrSQLFirebird.InsereLote(q, c.texto);
            // Records the failure without leaving the test, so the row count and the next case are
            // still checked.
            ADD_FAILURE() << "o lote devia ser recusado";
        } catch (const EvdErro& e) {
            EXPECT_EQ(e.Mensagem(), c.mensagem);
        }
        EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM emrLote")), lotes);
    }
    // A statement written by hand reaches the engine, whose refusal becomes the same words.
    try {
        // The subquery picks a lot that exists, because an UPDATE matching no row would give the
        // engine no value to refuse.
        r.Conexao().ExecutaComando(QStringLiteral("UPDATE emrLote SET nmLote = '%1' WHERE cdLote = (SELECT MIN(cdLote) FROM emrLote)").arg(QString(31, QLatin1Char('X'))));
        ADD_FAILURE() << "a atualização devia ser recusada";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("O campo \"Nome do lote\" aceita no máximo 30 caracteres."));
    }
    // Searching by prefix would also find a name that had been cut to 30 characters and saved.
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM emrLote WHERE nmLote STARTING WITH 'XXXXX'")), 0);
}

// A database with only the seed's lots (hospital, evaluation, declassified: all below 1).
TEST(NovaGranjaBancoNovo, PrimeiroLoteTemCodigo1) {
    TAmbienteTeste amb;
    TBancoFazenda banco(amb);
    TvdQuery q(&banco.Conexao());
    // The NovaGranja fixture is not used here, so the database type and the current farm are set
    // by hand.
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    const QString empresa = vdAplicacao.GetEmpresa();
    vdAplicacao.SetEmpresa(QStringLiteral("0"));
    // Counting on from the seed's highest code could give 0 or less; the first real lot must get
    // 1. EXPECT rather than ASSERT lets the next line restore the farm after a mismatch, since
    // vdAplicacao is shared with other tests.
    EXPECT_EQ(mrSQLFirebird.InsereLote(q, QStringLiteral("1")), 1);
    vdAplicacao.SetEmpresa(empresa);
}

}  // namespace
