// The farm's goals without their window, on the herd fixture's database: the computed goals
// of the goals pages, the ranges and page-leave limits, and the save of a page (row, memory,
// Sistema.ini) for one farm or every farm.
#include "registrations/MetasGranja.h"
#include "registrations/ConfiguracaoGranja.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdConnection.h"
#include "core/util/IniFile.h"
#include "core/util/Numeros.h"
#include "core/util/SistemaIni.h"
#include "support/RebanhoTeste.h"
#include "support/RestauraAplicacao.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// The result refers to an element of the list passed in, so the caller must keep that list in a
// variable for as long as it uses the field. An unknown column fails the test but lets it run on.
const TCampoMeta& campo(const QList<TCampoMeta>& campos, const char* coluna) {
    for (const TCampoMeta& c : campos)
        if (c.coluna == QLatin1String(coluna)) return c;
    ADD_FAILURE() << "sem o campo " << coluna;
    // Static because the returned reference has to outlive the call.
    static TCampoMeta vazio;
    return vazio;
}

TEST(MetasCalculadas, ExemplosDasPaginas) {
    // 365 days over a cycle of 115 + 21 + 30 = 166 days give 2.199, shown as 2,20.
    EXPECT_EQ(FormataFloat(2, PartosFemeaAno(115, 21, 30)), QStringLiteral("2,20"));
    // A cycle of no days gives 0 instead of a division by zero.
    EXPECT_EQ(PartosFemeaAno(0, 0, 0), 0);
    // The ceiling is what the other two rates leave: 100 - 10 - 2 = 88.
    EXPECT_DOUBLE_EQ(ParicaoMaxima(10, 2), 88);
    // The three percentages are shares of the total, so the 12 born alive are the remaining 92%:
    // 12 / 0.92 = 13.04.
    EXPECT_EQ(FormataFloat(2, TotalNascidos(12, 5, 2, 1)), QStringLiteral("13,04"));
    // One of the 12 is lost before weaning: 1 / 12 = 8.33%.
    EXPECT_EQ(FormataFloat(2, MortalidadeMaternidade(11, 12)), QStringLiteral("8,33"));
    EXPECT_EQ(MortalidadeMaternidade(11, 0), 0);
    // 12 - 6 = 6 kg gained over 35 - 21 = 14 days give 0.429 a day.
    EXPECT_EQ(FormataFloat(3, GanhoDiario(12, 6, 35, 21)), QStringLiteral("0,429"));

    TValoresMeta m{{QStringLiteral("TotalNascidoVivo_M"), 12}, {QStringLiteral("peNatimorto_M"), 5}, {QStringLiteral("peMumificado_M"), 2},
                   {QStringLiteral("peMortoAoNascer_M"), 1}, {QStringLiteral("TotalDesmamado_M"), 11}, {QStringLiteral("PartoFemeaAno_R"), 2.2},
                   {QStringLiteral("PesoLeitaoNascimento_M"), 1.5}, {QStringLiteral("PesoLeitaoDesmame_M"), 6}, {QStringLiteral("IdadeDesmame_M"), 21}};
    // The results go back into the same map. PartoFemeaAno_R has to be there beforehand, as the
    // weaned per female and year come from it: 11 x 2.2 = 24.20.
    CalculaMetas(pmMaternidade, m);
    EXPECT_EQ(FormataFloat(2, m.value(QStringLiteral("TotalNascido_M"))), QStringLiteral("13,04"));
    EXPECT_EQ(FormataFloat(2, m.value(QStringLiteral("peMortalidade_M"))), QStringLiteral("8,33"));
    EXPECT_EQ(FormataFloat(2, m.value(QStringLiteral("DesmamadoFemeaAno_R"))), QStringLiteral("24,20"));
    // (6 - 1.5) / 21 = 0.214.
    EXPECT_EQ(FormataFloat(3, m.value(QStringLiteral("GPD_M"))), QStringLiteral("0,214"));
}

// The tests work on their own g, filled from the database for farm 1, and hand it to the
// functions, so both the row and the memory can be checked after a save. The global context is
// kept aside and put back.
class MetasGranja : public ::testing::Test {
protected:
    void SetUp() override {
        m_globais = ContextoGranja;
        g = TGlobaisGranja();
        // The farm must be set before the load, which receives no other indication of which farm
        // to read.
        DefineEmpresaGlobais(g, QStringLiteral("1"));
        CarregaDadosGranja(c(), g, false);
    }
    void TearDown() override { ContextoGranja = m_globais; }
    TvdConnection& c() { return rebanho.Conexao(); }
    // Gives the first column of each row as text. Trimming drops the padding of fixed-length
    // columns, and a NULL comes out as an empty string.
    QStringList coluna(const QString& sql) {
        QSqlQuery q = c().Executa(sql);
        QStringList r;
        while (q.next()) r << q.value(0).toString().trimmed();
        return r;
    }
    // The reproduction page as typed.
    TValoresMeta reproducao() {
        TValoresMeta v;
        // Each field of the page gets a value, the lowest of its range or 1 where it has none, so
        // that only the fields set below decide a test.
        for (const TCampoMeta& c : CamposMeta(pmReproducao, g)) v[c.coluna] = c.faixa ? c.faixa->minimo : 1;
        v[QStringLiteral("peRepeticaoCio_R")] = 10;
        v[QStringLiteral("peAborto_R")] = 2;
        // Exactly the maximum that the 10 and 2 above allow, so one point more is refused.
        v[QStringLiteral("peParicao_R")] = 88;
        v[QStringLiteral("DiasGestacao_R")] = 115;
        v[QStringLiteral("DiasLactacao_R")] = 21;
        v[QStringLiteral("DNP_R")] = 30;
        v[QStringLiteral("IdadeCoberturaLeitoa_R")] = 200;
        // Runs last because the computed goals depend on the values typed above.
        CalculaMetas(pmReproducao, v);
        return v;
    }

    TAmbienteTeste ambiente;
    TRebanhoTeste rebanho{ambiente};
    TRestauraAplicacao restaura;
    TGlobaisGranja m_globais;
    TGlobaisGranja g;
};

TEST_F(MetasGranja, TaxaDeParicaoAcimaDaMaximaAvisaEPrendeAPagina) {
    TValoresMeta v = reproducao();
    // Kept in a variable because paricao refers to an element of it.
    const QList<TCampoMeta> campos = CamposMeta(pmReproducao, g);
    const TCampoMeta& paricao = campo(campos, "peParicao_R");
    EXPECT_TRUE(CampoForaDoLimite(pmReproducao, g, v).isEmpty()) << CampoForaDoLimite(pmReproducao, g, v).toStdString();
    // One point above 100 - 10 - 2 = 88.
    v[QStringLiteral("peParicao_R")] = 89;
    // The range is asked for with the current values, since the maximum of this field moves with
    // the two other rates.
    const auto f = FaixaCampoMeta(paricao, v);
    ASSERT_TRUE(f);
    EXPECT_TRUE(ValidaFaixaMeta(89, paricao.caption, paricao.tipoMensagem, f->minimo, f->maximo)
                    .contains(QStringLiteral("acima do esperado para uma suinocultura tecnificada")));
    // The column name of the offending field comes back; an empty string, as checked above for 88,
    // lets the page be left.
    EXPECT_EQ(CampoForaDoLimite(pmReproducao, g, v), QStringLiteral("peParicao_R"));
}

TEST_F(MetasGranja, PaginaGravaALinhaDaGranjaEAMemoria) {
    const TValoresMeta v = reproducao();
    // The last argument limits the save to the farm in g.
    GravaMetasPagina(c(), g, pmReproducao, v, false);
    // IdadeDesmame_M is no value set in the typed page; it is expected at 21, the same number as
    // DiasLactacao_R.
    EXPECT_EQ(coluna(QStringLiteral("SELECT CAST(DiasGestacao_R AS INTEGER) || '/' || CAST(IdadeDesmame_M AS INTEGER) || '/' || "
                                    "CAST(IDCobertura_R AS INTEGER) FROM emrMetaSuino WHERE cdEmpresa = 1")),
              QStringList{QStringLiteral("115/21/0")});
    // Firebird rounds when casting to INTEGER, so 114.9 would read as 115, just like the saved
    // value. Multiplying by 10 first gives 1149 and keeps the two farms apart.
    EXPECT_EQ(coluna(QStringLiteral("SELECT CAST(DiasGestacao_R * 10 AS INTEGER) FROM emrMetaSuino WHERE cdEmpresa = 2")),
              QStringList{QStringLiteral("1149")}) << "a outra granja não muda";
    // The save also refreshes g, both in its plain fields and in the goals looked up by column
    // name, computed ones included.
    EXPECT_DOUBLE_EQ(g.DiasGestacao_R, 115);
    EXPECT_DOUBLE_EQ(g.Meta(QStringLiteral("peParicao_R")), 88);
    EXPECT_EQ(FormataFloat(2, g.Meta(QStringLiteral("PartoFemeaAno_R"))), QStringLiteral("2,20"));
}

TEST_F(MetasGranja, GranjaZeroComTodasAsGranjasGravaTodasAsLinhas) {
    // Replaces the farm 1 chosen in the set-up before the page is filled and saved.
    DefineEmpresaGlobais(g, QStringLiteral("0"));
    const TValoresMeta v = reproducao();
    GravaMetasPagina(c(), g, pmReproducao, v, true);
    // DISTINCT returning the single value 115 proves that no row kept its old goal.
    EXPECT_EQ(coluna(QStringLiteral("SELECT DISTINCT CAST(DiasGestacao_R AS INTEGER) FROM emrMetaSuino")), QStringList{QStringLiteral("115")});
    EXPECT_EQ(coluna(QStringLiteral("SELECT COUNT(*) FROM emrMetaSuino WHERE cdEmpresa = 0")), QStringList{QStringLiteral("1")})
        << "a linha da granja 0 é criada antes de gravar";
}

TEST_F(MetasGranja, PaginaDeLeitoesGravaAProjecaoNoSistemaIni) {
    TValoresMeta v;
    // CalculaMetas is not called here, so the fields not set below reach the save at their minimum
    // or 0.
    for (const TCampoMeta& c : CamposMeta(pmPreCreche, g)) v[c.coluna] = c.faixa ? c.faixa->minimo : 0;
    v[QStringLiteral("IdadeSaida_PC")] = 35;
    v[QStringLiteral("PesoSaida_PC")] = 12;
    v[QStringLiteral("IdadeConv_PC")] = 40;
    v[QStringLiteral("PesoProjecaoConv_PC")] = 15;
    v[QStringLiteral("DescontoConv_PC")] = 2;
    GravaMetasPagina(c(), g, pmPreCreche, v, false);
    // The ini key IdadeSaida_PC receives the projection age, IdadeConv_PC = 40, and not the page's
    // own IdadeSaida_PC of 35.
    EXPECT_EQ(IniSistema().ReadString(QStringLiteral("RelManejo"), QStringLiteral("IdadeSaida_PC")), QStringLiteral("40"));
    EXPECT_EQ(IniSistema().ReadString(QStringLiteral("RelManejo"), QStringLiteral("DescontoConv_PC")), QStringLiteral("2"));
    // The projection is also held in memory, under the phase's suffix.
    EXPECT_DOUBLE_EQ(g.conversao.value(QStringLiteral("PC")).idadeSaida, 40);
    EXPECT_DOUBLE_EQ(g.conversao.value(QStringLiteral("PC")).pesoProjetado, 15);
    // The table keeps the typed exit weight of 12. A NULL in either column would empty the whole
    // text, so the 0 also shows that the gain was written.
    EXPECT_EQ(coluna(QStringLiteral("SELECT CAST(PesoSaida_PC AS INTEGER) || '/' || CAST(GPDAcumulado_PC AS INTEGER) FROM emrMetaSuino "
                                    "WHERE cdEmpresa = 1")),
              QStringList{QStringLiteral("12/0")});
}

TEST_F(MetasGranja, CoresNaoSeRepetemEntreOsLados) {
    EXPECT_FALSE(CorMetaPermitida(1, 1));
    EXPECT_TRUE(CorMetaPermitida(2, 1));
    // Being different from the other side's colour is not enough: 5 is refused as well.
    EXPECT_FALSE(CorMetaPermitida(5, 1));
    GravaCoresMeta(c(), g, 2, 1, true);
    // The flag S, then 2 for above the goal and 1 for below it.
    EXPECT_EQ(coluna(QStringLiteral("SELECT flUtilizaCorMetaMirel || CorAcimaMeta || CorAbaixoMeta FROM emrMetaSuino WHERE cdEmpresa = 1")),
              QStringList{QStringLiteral("S21")});
    EXPECT_EQ(g.CorAcimaMeta, 2);
}

}  // namespace

namespace {

// No row gives -1, which cannot be mistaken for a count of 0; a NULL reads as 0.
qint64 valor(TvdConnection& c, const QString& sql) {
    QSqlQuery q = c.Executa(sql);
    return q.next() ? q.value(0).toLongLong() : -1;
}

// A farm's goals row takes its key from the table's generator, as every other writer of the
// table does, passing over a key someone wrote by hand; never MAX + 1, which two users share.
TEST_F(MetasGranja, ChaveDaLinhaNovaVemDoGerador) {
    TvdConnection& c = rebanho.Conexao();
    // A step of 0 reads the generator without advancing it.
    const qint64 gerador = valor(c, QStringLiteral("SELECT GEN_ID(SEQ_EMRMETASUINO, 0) FROM RDB$DATABASE"));
    // the generator's next key is already taken by a row written by hand
    c.ExecutaComando(QStringLiteral("INSERT INTO emrMetaSuino (cdMetaSuino, cdEmpresa) VALUES (%1, 7)").arg(gerador + 1));
    // If the generator stood at 40, key 41 is taken by the row of farm 7, so farm 8 must get 42.
    GaranteMetasGranja(c, QStringLiteral("8"));
    EXPECT_EQ(valor(c, QStringLiteral("SELECT cdMetaSuino FROM emrMetaSuino WHERE cdEmpresa = 8")), gerador + 2);
    // The generator has moved on to the key used, so the next row will not meet it again.
    EXPECT_EQ(valor(c, QStringLiteral("SELECT GEN_ID(SEQ_EMRMETASUINO, 0) FROM RDB$DATABASE")), gerador + 2);
    // a farm that has its row gets no second one
    GaranteMetasGranja(c, QStringLiteral("8"));
    EXPECT_EQ(valor(c, QStringLiteral("SELECT COUNT(*) FROM emrMetaSuino WHERE cdEmpresa = 8")), 1);
}

}  // namespace
