// The grouped performance reports' index catalogue a new database ships, the default choice of
// farm 0, and the farm's choice written and read by phase and group.
#include "core/app/GlobaisGranja.h"
#include "core/db/vdConnection.h"
#include "data/reports/SelecaoIndicesDesempenho.h"
#include "data/reports/mrSQLDesempenhoFase.h"
#include "data/reports/mrSQLDesempenhoLote.h"
#include "support/BancoFazenda.h"
#include "support/GranjaDezoitoMeses.h"
#include "support/NomeCaso.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

namespace S = SelecaoIndicesDesempenho;

// Runs a query and copies the whole result, each row holding its values in the order of the
// SELECT, so callers address columns by position. No rows gives an empty list, which is why
// callers check the size before using at().
QList<QVariantList> linhas(TvdConnection& c, const QString& sql) {
    QList<QVariantList> r;
    QSqlQuery q = c.Executa(sql);
    while (q.next()) {
        QVariantList l;
        for (int i = 0; i < q.record().count(); ++i) l << q.value(i);
        r << l;
    }
    return r;
}

// ---- the shipped catalogue against the results its columns come from ------------------------

class CatalogoIndicesDesempenho : public TGranjaDezoitoMeses {
protected:
    // (cdCampo, DataField) of the catalogue's indices of the phases, by code
    QList<std::pair<int, QString>> campos(const QString& fases) {
        // The local list hides the fixture's r, hence this->r for the connection. The phases go
        // into the IN list as text, so "3, 4, 5, 6" is a valid argument.
        QList<std::pair<int, QString>> r;
        for (const QVariantList& l : linhas(this->r.Conexao(), QStringLiteral("SELECT cdCampo, TRIM(DataField) FROM emrCamposRelDesempAgrup "
                                                                             "WHERE cdFase IN (%1) ORDER BY cdCampo").arg(fases)))
            r.append({l.at(0).toInt(), l.at(1).toString()});
        return r;
    }
};

// The catalogue stores result columns by name, so renaming a column in a report would break an
// index without any compile error. Each DataField is looked up in the result that serves its
// phase: reproduction for 1 and 2, the phase report for 3 to 6.
TEST_F(CatalogoIndicesDesempenho, CadaDataFieldEColunaDoResultadoDaSuaFase) {
    abreIndices(QStringLiteral("1"), 0);
    ASSERT_TRUE(resultado.Active());
    const auto reproducao = campos(QStringLiteral("1, 2"));
    // A lower bound keeps the loop from passing on an empty or nearly empty catalogue.
    EXPECT_GE(reproducao.size(), 60);
    // IndiceCampo gives a negative number for a name the result does not have; the message then
    // lists the names it does have.
    for (const auto& [codigo, campo] : reproducao)
        EXPECT_GE(resultado.IndiceCampo(campo), 0) << "index " << codigo << ": " << campo.toStdString() << " not in "
                                                   << resultado.FieldNames().join(u',').toStdString();

    TvdQuery fase(&r.Conexao()), aux(&r.Conexao());
    TmrSQLDesempenhoFase::GeraDesempenhoFase(fase, aux, {}, kInicio, kFim, false, 0, 0, false);
    ASSERT_TRUE(fase.Active());
    const auto lotes = campos(QStringLiteral("3, 4, 5, 6"));
    // The four lot phases together must have 64 indices, an exact number, unlike the minimum asked
    // of reproduction.
    EXPECT_EQ(lotes.size(), 4 * 16);
    for (const auto& [codigo, campo] : lotes)
        EXPECT_GE(fase.IndiceCampo(campo), 0) << "index " << codigo << ": " << campo.toStdString() << " not in "
                                              << fase.FieldNames().join(u',').toStdString();
}

// The closed-lot report's columns are columns of the closed lots' rows; dates 1 and 8, the exit
// figures 10, 11, 15, 16 and 19 where the report colours them.
TEST_F(CatalogoIndicesDesempenho, ColunasDosLotesFechadosSaoColunasDasLinhasDosLotes) {
    // Phase 3 stands for the lot phases here: the check concerns the names of the columns, so the
    // result has to be open but need not have rows.
    TvdQuery lotes(&r.Conexao());
    TmrSQLDesempenhoLote::RetornaDesempenhoLotesFechados(lotes, QStringLiteral("3"), {}, {}, kInicio, kFim);
    ASSERT_TRUE(lotes.Active());
    const auto l = linhas(r.Conexao(), QStringLiteral("SELECT cdCampo, TRIM(nmCampo) FROM emrCamposRelDesempLote ORDER BY cdCampo"));
    ASSERT_GE(l.size(), 20);
    // Kept by code so the special columns can be looked up below. A code that is absent gives an
    // empty name, which fails the comparison as well.
    QMap<int, QString> campos;
    for (const QVariantList& x : l) {
        campos.insert(x.at(0).toInt(), x.at(1).toString());
        EXPECT_GE(lotes.IndiceCampo(x.at(1).toString()), 0) << "column " << x.at(0).toInt() << ": " << x.at(1).toString().toStdString();
    }
    // Codes the report treats in its own way, each tied to the column it must name. Renumbering
    // the catalogue would move the colours to other columns, for example if 16 ceased to be
    // PercMortalidade.
    const std::pair<int, const char*> especiais[] = {{1, "DataEntrada"}, {8, "DataSaida"}, {10, "IdadeSaida"}, {11, "PesoSaida"},
                                                      {15, "GPD"},         {16, "PercMortalidade"}, {19, "ConvAlimentar"}};
    for (const auto& [codigo, campo] : especiais) EXPECT_EQ(campos.value(codigo), QLatin1String(campo)) << codigo;
    // farm 0's default columns: the same for each lot phase, at most 17
    const auto padrao = linhas(r.Conexao(), QStringLiteral("SELECT cdFase, COUNT(*) FROM emrConfigRelDesempLote WHERE cdEmpresa = 0 "
                                                           "GROUP BY cdFase ORDER BY cdFase"));
    ASSERT_EQ(padrao.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // Rows come ordered by phase, so positions 0 to 3 must be phases 3 to 6; each count is
        // then compared with that of phase 3.
        EXPECT_EQ(padrao.at(i).at(0).toInt(), i + 3);
        EXPECT_EQ(padrao.at(i).at(1).toInt(), padrao.at(0).at(1).toInt());
        EXPECT_LE(padrao.at(i).at(1).toInt(), 17);
    }
}

// Goals are also stored as column names, this time of emrMetaSuino. A wrong name would be noticed
// no earlier than when the goal is read.
TEST_F(CatalogoIndicesDesempenho, MetasSaoColunasDaTabelaDeMetas) {
    TvdQuery metas(&r.Conexao());
    // The condition is never true: no goal row is fetched, but the open query still has the full
    // list of columns to search.
    metas.SQL() << QStringLiteral("SELECT * FROM emrMetaSuino WHERE 1 = 0");
    metas.Open();
    const auto l = linhas(r.Conexao(), QStringLiteral("SELECT cdCampo, TRIM(nmMetaSuino) FROM emrCamposRelDesempAgrup WHERE nmMetaSuino IS NOT NULL"));
    EXPECT_GE(l.size(), 40);
    for (const QVariantList& x : l) EXPECT_GE(metas.IndiceCampo(x.at(1).toString()), 0) << "index " << x.at(0).toInt();
}

// The codes the performance values are coloured by name these results and goals.
struct CasoCor {
    const char* nome;
    int cdCampo, cdFase;
    const char* dataField;
    const char* meta;
};
// Makes a failing case print its name instead of the raw bytes of the structure.
void PrintTo(const CasoCor& c, std::ostream* os) { *os << c.nome; }

class CodigosDeCor : public ::testing::TestWithParam<CasoCor> {
protected:
    // The order of the members matters: banco is built from amb, so amb must be declared first,
    // and it is destroyed last.
    TAmbienteTeste amb;
    TBancoFazenda banco{amb};
};

TEST_P(CodigosDeCor, CodigoNomeiaOIndiceEAMeta) {
    const CasoCor& c = GetParam();
    // A missing goal is read as an empty text through COALESCE, so a case that lost its goal fails
    // the comparison with the expected name.
    const auto l = linhas(banco.Conexao(), QStringLiteral("SELECT cdFase, TRIM(DataField), TRIM(COALESCE(nmMetaSuino, '')) FROM "
                                                          "emrCamposRelDesempAgrup WHERE cdCampo = %1").arg(c.cdCampo));
    // Exactly one row: the code alone must identify an index, whatever its phase.
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l.at(0).at(0).toInt(), c.cdFase);
    EXPECT_EQ(l.at(0).at(1).toString(), QLatin1String(c.dataField));
    EXPECT_EQ(l.at(0).at(2).toString(), QLatin1String(c.meta));
}

// Result and goal names are given separately because neither follows from the other: code 35 reads
// MediaVivos and compares it with TotalNascidoVivo_M. Nor does the phase settle the ending of the
// goal: 58 and 67 are both of phase 2, yet end in _M and _R.
INSTANTIATE_TEST_SUITE_P(Catalogo, CodigosDeCor,
                         ::testing::Values(CasoCor{"IdadePrimeiraCobertura", 13, 1, "IdadePrimeiraCobertura", "IdadeCoberturaLeitoa_R"},
                                           CasoCor{"RepeticaoCio", 15, 1, "PercRepCio", "peRepeticaoCio_R"},
                                           CasoCor{"IDC", 24, 1, "IDC", "IDCobertura_R"},
                                           CasoCor{"TaxaParicao", 29, 1, "TaxaParicao", "peParicao_R"},
                                           CasoCor{"PartosFemeaAno", 32, 1, "PartosFemeaAno", "PartoFemeaAno_R"},
                                           CasoCor{"NascidosVivos", 35, 2, "MediaVivos", "TotalNascidoVivo_M"},
                                           CasoCor{"PesoNascimento", 48, 2, "PesoMedioNascimento", "PesoLeitaoNascimento_M"},
                                           CasoCor{"MortalidadeMaternidade", 58, 2, "PercMortesRelDesmames", "peMortalidade_M"},
                                           CasoCor{"DesmamadosFemeaAno", 67, 2, "DesmamadosFemeaAno", "DesmamadoFemeaAno_R"},
                                           CasoCor{"IdadeSaidaPreCreche", 77, 3, "IdadeSaida", "IdadeSaida_PC"},
                                           CasoCor{"PesoSaidaCreche", 94, 4, "PesoSaida", "PesoSaida_C"},
                                           CasoCor{"MortalidadeRecria", 113, 5, "PercMortalidade", "peMortalidade_RC"},
                                           CasoCor{"GPDTerminacao", 130, 6, "GPD", "GPD_T"},
                                           CasoCor{"ConversaoTerminacao", 132, 6, "ConvAlimentar", "Conversao_T"}),
                         [](const ::testing::TestParamInfo<CasoCor>& i) { return NomeCaso(i.param.nome); });

// ---- a new database ---------------------------------------------------------------------------

TEST(CatalogoIndicesBancoNovo, GranjaZeroTemAEscolhaPadraoComFaseEGrupo) {
    TAmbienteTeste amb;
    TBancoFazenda banco{amb};
    // every special description is the low-birth-weight one, and counts are summed
    const auto especiais = linhas(banco.Conexao(), QStringLiteral("SELECT TRIM(descricao), flSomaTotal FROM emrCamposRelDesempAgrup "
                                                                  "WHERE descricao STARTING WITH 'nmCampoEspecifico' ORDER BY cdCampo"));
    ASSERT_EQ(especiais.size(), 3);
    EXPECT_EQ(especiais.at(0).at(0).toString(), QStringLiteral("nmCampoEspecificoPartoTotal"));
    EXPECT_EQ(especiais.at(0).at(1).toString(), QStringLiteral("S"));
    // farm 0's choice: some of every phase, each row with the index's phase and group number
    const auto fases = linhas(banco.Conexao(), QStringLiteral("SELECT E.cdFase, COUNT(*) FROM emrConfigRelDesempAgrup E WHERE E.cdEmpresa = 0 "
                                                              "GROUP BY E.cdFase ORDER BY E.cdFase"));
    // All six phases must have a default choice, with at least four indices each.
    ASSERT_EQ(fases.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(fases.at(i).at(0).toInt(), i + 1);
        EXPECT_GT(fases.at(i).at(1).toInt(), 3);
    }
    // The choice repeats the phase and group of the catalogue, and the two copies must agree. IS
    // DISTINCT FROM also reports a null on one side, which a plain <> would let through.
    const auto divergentes = linhas(banco.Conexao(), QStringLiteral("SELECT E.cdCampo FROM emrConfigRelDesempAgrup E JOIN emrCamposRelDesempAgrup C "
                                                                    "ON C.cdCampo = E.cdCampo WHERE E.cdEmpresa = 0 AND (E.cdFase IS DISTINCT FROM "
                                                                    "C.cdFase OR E.ordem IS DISTINCT FROM C.ordemGrupo)"));
    EXPECT_TRUE(divergentes.isEmpty());
}

// ---- the farm's choice ------------------------------------------------------------------------

class EscolhaIndices : public ::testing::Test {
protected:
    void SetUp() override {
        // The selection functions take no farm argument: they work on the farm in this global
        // context, so it must be set before the first call.
        ContextoGranja.cdEmpresa = QStringLiteral("1");
        // Both farms start without rows, so the counts in the tests come from what the tests send
        // and the copy below cannot meet older rows.
        banco.Conexao().Executa(QStringLiteral("DELETE FROM emrConfigRelDesempAgrup WHERE cdEmpresa IN (1, 2)"));
        // another farm's choice, which no statement of farm 1 may touch
        banco.Conexao().Executa(QStringLiteral("INSERT INTO emrConfigRelDesempAgrup (cdCampo, cdEmpresa, cdFase, descricao, ordem) "
                                               "SELECT cdCampo, 2, cdFase, descricao, ordemGrupo FROM emrCamposRelDesempAgrup WHERE cdFase = 2"));
        // Farm 2 holds the indices of phase 2, the same codes the tests send and withdraw for farm
        // 1. A statement without its farm condition would therefore change this snapshot.
        outra = escolha(2);
    }
    // The context is global and outlives the fixture; it is reset so that the next test does not
    // inherit farm 1.
    void TearDown() override { ContextoGranja = TGlobaisGranja(); }
    // (cdCampo, cdFase, ordem) of the farm's rows, by code
    QList<QList<int>> escolha(int empresa) {
        QList<QList<int>> r;
        for (const QVariantList& l : linhas(banco.Conexao(), QStringLiteral("SELECT cdCampo, cdFase, ordem FROM emrConfigRelDesempAgrup "
                                                                            "WHERE cdEmpresa = %1 ORDER BY cdCampo").arg(empresa)))
            r.append({l.at(0).toInt(), l.at(1).toInt(), l.at(2).toInt()});
        return r;
    }
    // Reads the expected group from the catalogue instead of fixing it in the test. The code must
    // exist there, since the first row is taken without a check.
    int grupoDe(int cdCampo) {
        return linhas(banco.Conexao(), QStringLiteral("SELECT ordemGrupo FROM emrCamposRelDesempAgrup WHERE cdCampo = %1").arg(cdCampo))
            .at(0)
            .at(0)
            .toInt();
    }
    TAmbienteTeste amb;
    TBancoFazenda banco{amb};
    TvdQuery q{&banco.Conexao()};
    QList<QList<int>> outra;
};

// Sending an index copies its phase and group from the catalogue and returns whether a row was
// added. A chosen index then leaves the available list and appears among the selected ones.
TEST_F(EscolhaIndices, EnviarGuardaFaseEGrupoUmaVezSo) {
    EXPECT_TRUE(S::Envia(q, 59));
    EXPECT_FALSE(S::Envia(q, 59)) << "already chosen";
    EXPECT_TRUE(S::Envia(q, 13));
    // Rows are read by code, so 13 comes before 59 although it was sent later.
    EXPECT_EQ(escolha(1), (QList<QList<int>>{{13, 1, grupoDe(13)}, {59, 2, grupoDe(59)}}));
    EXPECT_EQ(grupoDe(59), 2);
    S::AbreDisponiveis(q, 2, 2);
    for (q.First(); !q.Eof(); q.Next()) EXPECT_NE(q.FieldByName(QStringLiteral("cdCampo")).AsInteger(), 59);
    // With -1 as the group, index 59 of group 2 is still found, while 13 stays out because it is
    // of phase 1: one record.
    S::AbreSelecionados(q, 2, -1);
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(escolha(2), outra);
}

// Sending or withdrawing all acts on one phase and one group at a time. Index 13, of another
// phase, serves as a witness that the other tabs are left alone.
TEST_F(EscolhaIndices, EnviarTodosERetornarTodosSoDaAbaDaFase) {
    S::Envia(q, 13);  // phase 1, kept through everything below
    S::EnviaTodos(q, 2, 1);
    S::EnviaTodos(q, 2, 2);
    // The expected numbers are counted in the catalogue, so adding an index to it does not break
    // the test.
    const int partos = linhas(banco.Conexao(), QStringLiteral("SELECT COUNT(*) FROM emrCamposRelDesempAgrup WHERE cdFase = 2 AND ordemGrupo = 1"))
                           .at(0).at(0).toInt();
    const int desmames = linhas(banco.Conexao(), QStringLiteral("SELECT COUNT(*) FROM emrCamposRelDesempAgrup WHERE cdFase = 2 AND ordemGrupo = 2"))
                             .at(0).at(0).toInt();
    // With an empty group the sums below would hold without proving anything.
    ASSERT_GT(partos, 0);
    ASSERT_GT(desmames, 0);
    EXPECT_EQ(escolha(1).size(), 1 + partos + desmames);
    // Repeating the call for a group already sent must leave the total as it was.
    S::EnviaTodos(q, 2, 2);
    EXPECT_EQ(escolha(1).size(), 1 + partos + desmames) << "nothing twice";
    S::AbreDisponiveis(q, 2, 1);
    EXPECT_TRUE(q.IsEmpty());

    S::RetiraTodos(q, 2, 1);
    const auto resto = escolha(1);
    EXPECT_EQ(resto.size(), 1 + desmames);
    // What remains must be either index 13, of phase 1, or part of group 2; a row of phase 2 and
    // group 1 would mean the withdrawal was incomplete.
    for (const QList<int>& l : resto) EXPECT_TRUE(l.at(1) == 1 || l.at(2) == 2) << l.at(0);
    S::Retira(q, 13);
    EXPECT_EQ(escolha(1).size(), desmames);
    // Farm 2 still has its rows of group 1, the very ones just withdrawn from farm 1.
    EXPECT_EQ(escolha(2), outra);
}

// The ending of a special description decides what follows the label: nothing for Total, (%) for
// Perc and (média) for Media. Ordinary descriptions ignore the label and just lose the spaces
// around them.
TEST(NomeIndice, DescricoesEspeciaisLevamORotuloDeBaixoPeso) {
    const QString rotulo = QStringLiteral("Leitões < 1 kg");
    EXPECT_EQ(S::NomeIndice(QStringLiteral("nmCampoEspecificoPartoTotal"), rotulo), rotulo);
    EXPECT_EQ(S::NomeIndice(QStringLiteral("nmCampoEspecificoPartoPerc"), rotulo), rotulo + QStringLiteral(" (%)"));
    EXPECT_EQ(S::NomeIndice(QStringLiteral("nmCampoEspecificoPartoMedia"), rotulo), rotulo + QStringLiteral(" (média)"));
    EXPECT_EQ(S::NomeIndice(QStringLiteral(" Partos "), rotulo), QStringLiteral("Partos"));
}

}  // namespace
