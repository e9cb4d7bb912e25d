// What the analysis centre decides without a window: phases, trees, dispatch, the period bar and
// columns, the goal colour and the drill-down conditions; the conditions also run inside the real
// covering query on the herd fixture, where each keeps exactly the coverings of its row.
#include "graphs/catalogue/CatalogoGraficosManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/CoresMeta.h"
#include "core/util/Cores.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/mrSQLGraficosCoberturas.h"
#include "data/reports/DatasGraficosTeste.h"
#include "graphs/base/ObjetoGrafico.h"
#include "support/RebanhoTeste.h"

#include <gtest/gtest.h>

using namespace CatalogoGraficosManejo;

namespace {

// Flattens the groups in order, so a comparison checks both which leaves exist and their sequence,
// but not where one group ends.
QList<int> ids(const QList<TGrupoGraficos>& arvore) {
    QList<int> r;
    for (const TGrupoGraficos& g : arvore)
        for (const TFolhaGrafico& f : g.folhas) r << f.id;
    return r;
}

// Six flags govern seven phases: turning off flReproducao and flRecria removes 0, 1 and 5
// together.
TEST(CatalogoGraficosManejo, FasesVisiveisSeguemAsFasesDaGranja) {
    TGlobaisGranja g;
    g.flReproducao = g.flMaternidade = g.flPreCreche = g.flCreche = g.flRecria = g.flTerminacao = QStringLiteral("S");
    EXPECT_EQ(FasesVisiveis(g), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    g.flReproducao = QStringLiteral("N");
    g.flRecria = QStringLiteral("N");
    const QList<int> v = FasesVisiveis(g);
    EXPECT_EQ(v, (QList<int>{2, 3, 4, 6}));
    // the remembered phase when shown, else the first shown; 0 is "none remembered"
    EXPECT_EQ(FaseInicial(v, 4), 4);
    // Phase 1 is hidden, so the first shown phase, 2, takes its place.
    EXPECT_EQ(FaseInicial(v, 1), 2);
    EXPECT_EQ(FaseInicial(v, 5), 2);
    EXPECT_EQ(FaseInicial(v, 0), 2);
    // With no phase shown the result is -1, which a caller has to handle before using it as a
    // phase.
    EXPECT_EQ(FaseInicial({}, 3), -1);
}

// The order is that of the catalogue and not numeric: in phase 1, leaf 13 comes before 11 and 16
// before 14. Sorting the leaves would break this.
TEST(CatalogoGraficosManejo, ArvoresDasFasesNaOrdemDoCatalogo) {
    EXPECT_EQ(ids(ArvoreFase(0, false)), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ids(ArvoreFase(1, false)), (QList<int>{10, 13, 11, 12, 16, 14, 15}));
    EXPECT_EQ(ids(ArvoreFase(2, false)), (QList<int>{20, 21, 22, 23, 25, 26, 27, 28, 29, 30}));
    EXPECT_EQ(ids(ArvoreFase(5, false)), (QList<int>{51, 52, 53, 54, 56, 57}));
    // A number outside the phases gives an empty tree and no error.
    EXPECT_TRUE(ArvoreFase(7, false).isEmpty());
    const QList<TGrupoGraficos> creche = ArvoreFase(4, false);
    // ASSERT stops the test when the number of groups differs, so the indexes below do not run
    // past the list.
    ASSERT_EQ(creche.size(), 2);
    EXPECT_EQ(creche[0].titulo, QStringLiteral("Análise de Creche"));
    // The text before "#" names a tab and the number after it a graph. The leaf is found by
    // position, so inserting one before it changes what is compared here.
    EXPECT_EQ(creche[0].folhas[3].linha, QStringLiteral("tabPeriodo#44"));
    EXPECT_EQ(creche[1].folhas[0].linha, QStringLiteral("tabDoisGraficos#47"));
}

// The second argument takes out leaf 15 of phase 1 and leaves 29 and 30 of phase 2; the rest keep
// their order.
TEST(CatalogoGraficosManejo, PollentaNaoTemOsIndicesPorFemeaAno) {
    const QList<TGrupoGraficos> rep = ArvoreFase(1, true), mat = ArvoreFase(2, true);
    EXPECT_EQ(ids(rep), (QList<int>{10, 13, 11, 12, 16, 14}));
    EXPECT_EQ(ids(mat), (QList<int>{20, 21, 22, 23, 25, 26, 27, 28}));
    // The titles are checked besides the ids, so that one of these leaves cannot come back under
    // another number.
    for (const TGrupoGraficos& g : rep + mat)
        for (const TFolhaGrafico& f : g.folhas)
            for (const char* fora : {"Partos/Fêmea/Ano", "Desmamados/Fêmea/Ano", "Kg/Desmamados/Fêmea/Ano"}) EXPECT_NE(f.titulo, QString::fromUtf8(fora));
    // the other phases are the same
    EXPECT_EQ(ids(ArvoreFase(0, true)), ids(ArvoreFase(0, false)));
}

// In phases 3 to 6 only the last digit counts, so 31, 41 and 61 share dispatch 1. Phases 0 to 2
// keep the whole id: 15 stays 15 and 23 stays 23.
TEST(CatalogoGraficosManejo, DespachoDasFasesDeCrescimentoPeloUltimoDigito) {
    struct Caso {
        int fase, id, despacho;
        bool agrupado;
    } casos[] = {{3, 31, 1, true}, {4, 41, 1, true}, {6, 61, 1, true}, {5, 53, 3, false}, {6, 64, 4, false},
                 {4, 46, 6, true}, {3, 37, 7, true},  {1, 15, 15, true}, {2, 23, 23, true}, {0, 4, 4, true}};
    for (const Caso& c : casos) {
        EXPECT_EQ(IdDespacho(c.fase, c.id), c.despacho) << c.fase << "/" << c.id;
        // The dispatch number alone does not decide this: phase 0 with id 4 and phase 6 with id 64
        // both give 4, yet only the first has a grouped graph. Both the phase and the id are
        // needed.
        EXPECT_EQ(TemGraficoAgrupado(c.fase, c.id), c.agrupado) << c.fase << "/" << c.id;
    }
}

// Joins name and tag, as in "Mês=1", so one comparison covers the names, the tags and the order of
// the buttons.
QStringList nomes(const QList<TBotaoPeriodo>& b) {
    QStringList r;
    for (const TBotaoPeriodo& x : b) r << x.nome + '=' + QString::number(x.tag);
    return r;
}

TEST(CatalogoGraficosManejo, BarraDePeriodoComSemanaEBanda) {
    for (int id : {5, 15, 29, 30}) EXPECT_FALSE(TemSemanaBanda(id)) << id;
    for (int id : {1, 4, 10, 14, 20, 28, 31, 67}) EXPECT_TRUE(TemSemanaBanda(id)) << id;
    const QStringList fim{QStringLiteral("Mês=1"), QStringLiteral("Trimestre=2"), QStringLiteral("Semestre=3"), QStringLiteral("Ano=4")};
    // The first flag governs both extra buttons: with it off, the second flag does not bring
    // "Banda" back. The four buttons from "Mês" to "Ano" remain in each combination tried here.
    EXPECT_EQ(nomes(BotoesPeriodo(false, true, QStringLiteral("Segunda"), QStringLiteral("21"))), fim);
    EXPECT_EQ(nomes(BotoesPeriodo(true, false, QStringLiteral("Segunda"), QStringLiteral("21"))), QStringList{QStringLiteral("Semana=5")} + fim);
    const QList<TBotaoPeriodo> b = BotoesPeriodo(true, true, QStringLiteral("Segunda"), QStringLiteral("21"));
    EXPECT_EQ(nomes(b), (QStringList{QStringLiteral("Semana=5"), QStringLiteral("Banda=6")} + fim));
    // The caption carries the start day of the week, and the next one the number of days of the
    // band, on a second line. The plain buttons have no such text, as "Mês" shows below.
    EXPECT_EQ(b[0].texto, QStringLiteral("Semana\n(Segunda)"));
    EXPECT_EQ(b[1].texto, QStringLiteral("Banda\n(21 dias)"));
    EXPECT_TRUE(b[2].texto.isEmpty());
    // a first visit: "Mês" on a bar of six controls, "Banda" on one of seven; a remembered tag stays
    EXPECT_EQ(TagPadraoPeriodo(6, -1), 1);
    EXPECT_EQ(TagPadraoPeriodo(7, -1), 6);
    // A bar of five controls has no default, so the -1 comes back unchanged.
    EXPECT_EQ(TagPadraoPeriodo(5, -1), -1);
    EXPECT_EQ(TagPadraoPeriodo(7, 3), 3);
}

TEST(CatalogoGraficosManejo, ColunasDoPeriodoPorTipo) {
    // Expected columns for each kind of period. For tpAno the period is the year itself, so there
    // is no separate year column; tpGrupo adds the start date of the group.
    struct Caso {
        int periodos;
        QStringList campos;
        QList<int> larguras;
    } casos[] = {{tpMes, {"Ano", "Periodo"}, {40, 40}},
                 {tpGrupo, {"Ano", "Periodo", "DataInicioGrupo"}, {40, 45, 75}},
                 {tpSemana, {"Ano", "Periodo"}, {40, 60}},
                 {tpTrimestre, {"Ano", "Periodo"}, {40, 60}},
                 {tpAno, {"Periodo"}, {60}}};
    for (const Caso& c : casos) {
        TObjetoGrafico g;
        g.Nome = QStringLiteral("Mês");
        g.PeriodosPorAno = c.periodos;
        // This column is put in to be removed: AdicionaCamposPeriodo empties the list before it
        // adds its own, so a builder must call it before adding value columns, or they are lost.
        g.AdicionaCampo(QStringLiteral("velha"), QStringLiteral("Velha"), {}, 10, 0, 0, u'N');
        AdicionaCamposPeriodo(g);
        QStringList campos;
        QList<int> larguras;
        for (const TCampoTabela& t : g.CamposTabela) {
            campos << t.Campo;
            larguras << t.Largura;
            // A period has no total, so these columns are marked "N"; the alignment is the same
            // for each of them.
            EXPECT_EQ(t.TipoTotal, u'N');
            EXPECT_EQ(t.AlinhamentoTitulo, 0);
            EXPECT_EQ(t.Alinhamento, 1);
        }
        EXPECT_EQ(campos, c.campos) << c.periodos;
        EXPECT_EQ(larguras, c.larguras) << c.periodos;
        if (c.periodos == tpGrupo) EXPECT_EQ(g.CamposTabela[2].Titulo, QStringLiteral("Data Início"));
        if (c.periodos == tpMes) EXPECT_EQ(g.CamposTabela[1].Titulo, QStringLiteral("Mês"));
    }
}

TEST(CatalogoGraficosManejo, CorDaMediaPelaMetaDaGranja) {
    // ContextoGranja is shared by the whole test program. The copy is put back at the end so that
    // the goal of 85 does not reach other tests.
    const TGlobaisGranja salvo = ContextoGranja;
    ContextoGranja.DefineMeta(QStringLiteral("peParicao_R"), 85);
    // Searches types 1 to 69 for the one whose goal column is peParicao_R, so the test does not
    // depend on its number. With no match it gives -1, which the ASSERT below catches.
    const int tipo = [] {
        for (int t = 1; t < 70; ++t)
            if (ColunaMeta(t).compare(QStringLiteral("peParicao_R"), Qt::CaseInsensitive) == 0) return t;
        return -1;
    }();
    ASSERT_GT(tipo, 0);
    // higher is better: A green at or above, B red below
    EXPECT_EQ(CorMedia(tipo, 3, 1, 85), CorTColor(32768));
    // Just under the goal is enough to change the colour: there is no tolerance between 84.9 and
    // 85. TColor keeps red in its lowest byte, so 255 is pure red.
    EXPECT_EQ(CorMedia(tipo, 3, 1, 84.9), CorTColor(255));
    // With 2 as the third argument, a value far below the goal does not turn red.
    EXPECT_EQ(CorMedia(tipo, 3, 2, 10), CorTColor(16711680));
    ContextoGranja = salvo;
}

// ---- conditions -------------------------------------------------------------------------------

struct CasoCondicao {
    // Used directly as the test name, so it may hold only letters, digits and underscores and must
    // differ from the others.
    const char* nome;
    std::function<QString(const TLinhaCategoria&)> filtro;
    // QVariant because the table passes these values as text, as numbers and as null, and the
    // filters have to cope with each form.
    QVariant ordem, descricao;
    bool porFaixa;
    // Compared character by character, so the blanks at the start of the DATEDIFF texts and after
    // "IS NULL" are part of the expected result.
    const char* esperado;
};
// gtest finds this function by its name in the namespace of the type. Without it a failing case
// would be printed as raw bytes.
void PrintTo(const CasoCondicao& c, std::ostream* os) { *os << c.nome; }

class CondicoesCategoria : public ::testing::TestWithParam<CasoCondicao> {
protected:
    void SetUp() override {
        tipo = vdAplicacao.GetvdDBType();
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    }
    // gtest runs this even after a failed ASSERT, so the database type found before the test is
    // put back.
    void TearDown() override { vdAplicacao.SeTvdDBType(tipo); }
    TvdDBType tipo{};
};

// The braces fill TLinhaCategoria by position: order, description, then whether the row is a
// range.
TEST_P(CondicoesCategoria, CondicaoDaLinha) {
    const CasoCondicao& c = GetParam();
    EXPECT_EQ(c.filtro({c.ordem, c.descricao, c.porFaixa}), QString::fromUtf8(c.esperado));
}

const QString kDias = QStringLiteral(" DATEDIFF(DAY, C.dtCobertura,dtOcorrencia)");
// In range mode the limits come from the description: "3 a 5" gives 3 to 5 and "Até 2" gives 0 to
// 2. A lone number is the start of the last range and gets a fixed top, 255 for cycles and 1000
// for days. For FiltroIDC the orders -98, -97 and -96 have conditions of their own, whatever the
// description says; other rows compare days, as "5 a 7" does. Breed, group and farm rows use the
// code in the order column and not the name.
INSTANTIATE_TEST_SUITE_P(
    Tabela, CondicoesCategoria,
    ::testing::Values(
        CasoCondicao{"CicloUltimaFaixaAte255", FiltroCicloCobertura, "6", "8", true, "(C.ciclo) BETWEEN 8 AND 255"},
        CasoCondicao{"CicloFaixaDoMeio", FiltroCicloCobertura, "3", "3 a 5", true, "(C.ciclo) BETWEEN 3 AND 5"},
        CasoCondicao{"CicloPrimeiraFaixa", FiltroCicloCobertura, "1", "Até 2", true, "(C.ciclo) BETWEEN 0 AND 2"},
        CasoCondicao{"CicloTodas", FiltroCicloCobertura, "0", "Todas", true, ""},
        CasoCondicao{"CicloIlegivel", FiltroCicloCobertura, "3", "sem número", true, ""},
        CasoCondicao{"CicloSemFaixa", FiltroCicloCobertura, "4", "4", false, "(C.ciclo) = 4"},
        CasoCondicao{"CicloSemFaixaTexto", FiltroCicloCobertura, "4", "4) OR (1=1", false, ""},
        CasoCondicao{"GrupoVazio", FiltroGrupoCobertura, "", "Sem grupo", false, "C.cdGrupoCObertura IS NULL "},
        CasoCondicao{"GrupoNulo", FiltroGrupoCobertura, QVariant(), "Sem grupo", false, "C.cdGrupoCObertura IS NULL "},
        CasoCondicao{"GrupoCodigo", FiltroGrupoCobertura, 12, "Grupo 12", false, "C.cdGrupoCObertura = 12"},
        CasoCondicao{"GrupoTexto", FiltroGrupoCobertura, "12 OR 1=1", "Grupo 12", false, ""},
        CasoCondicao{"IDCSemDesmameAnterior", FiltroIDC, -98, "Primíparas", false,
                     "((DAnt.dtDesmameAnterior IS NULL) AND (C.cdCobertura = c1.cdPrimeiraCobertura))"},
        CasoCondicao{"IDCRecobertura", FiltroIDC, -97, "Recoberturas", true, "(C.cdCobertura > c1.cdPrimeiraCobertura)"},
        CasoCondicao{"IDCDesmameDepois", FiltroIDC, "-96", "Lactantes", true, "(DAnt.dtDesmameAnterior > C.dtCobertura)"},
        CasoCondicao{"IDCFaixa", FiltroIDC, "3", "5 a 7", true,
                     "(C.cdCobertura = c1.cdPrimeiraCobertura) AND ( DATEDIFF(DAY, DAnt.dtDesmameAnterior,dtCobertura) BETWEEN 5 AND 7)"},
        CasoCondicao{"IDCDia", FiltroIDC, "6", "6", false,
                     "(C.cdCobertura = c1.cdPrimeiraCobertura) AND ( DATEDIFF(DAY, DAnt.dtDesmameAnterior,dtCobertura) = 6)"},
        CasoCondicao{"IDCTodas", FiltroIDC, "0", "Todas", true, ""},
        CasoCondicao{"IDCOrdemTexto", FiltroIDC, "x'", "5 a 7", true, ""},
        CasoCondicao{"DiasFaixaSemCorte", FiltroDiasOcorrencia, "6", "300", true,
                     " DATEDIFF(DAY, C.dtCobertura,dtOcorrencia) BETWEEN 300 AND 1000"},
        CasoCondicao{"DiasDia", FiltroDiasOcorrencia, "1", "21", false, " DATEDIFF(DAY, C.dtCobertura,dtOcorrencia) = 21"},
        CasoCondicao{"RacaComApostrofo", FiltroRaca, 902, "Pietrain D'Oeste", false, "M.cdRaca = 902"},
        CasoCondicao{"RacaOrdemTexto", FiltroRaca, "Pietrain D'Oeste", "Pietrain D'Oeste", false, ""},
        CasoCondicao{"Granja", FiltroGranja, "2", "Granja 2", false, "M.cdEmpresa = 2"},
        CasoCondicao{"GranjaVazia", FiltroGranja, "", "?", false, ""}),
    [](const ::testing::TestParamInfo<CasoCondicao>& i) { return std::string(i.param.nome); });

// Each kind of value has its own check. Text is quoted with inner apostrophes doubled, and blanks
// around a whole number are dropped.
TEST(CatalogoGraficosManejo, ValoresDaLinhaEntramConferidosNaCondicao) {
    EXPECT_EQ(CondicaoIgual(QStringLiteral("X.nmCausa"), QStringLiteral("D'Oeste"), TTipoValor::Texto), QStringLiteral("X.nmCausa = 'D''Oeste'"));
    EXPECT_EQ(CondicaoIgual(QStringLiteral("P.cdTipoParto"), QStringLiteral(" 3 "), TTipoValor::Inteiro), QStringLiteral("P.cdTipoParto = 3"));
    // The whole text has to be a number: a leading 3 is not taken on its own, and the result is a
    // null string.
    EXPECT_EQ(CondicaoIgual(QStringLiteral("P.cdTipoParto"), QStringLiteral("3;DELETE"), TTipoValor::Inteiro), QString());
    // The decimal comma becomes a point, because SQL reads a comma as a separator.
    EXPECT_EQ(CondicaoIgual(QStringLiteral("P.Peso"), QStringLiteral("1,25"), TTipoValor::Decimal), QStringLiteral("P.Peso = 1.25"));
    EXPECT_EQ(CondicaoIgual(QStringLiteral("P.Peso"), QStringLiteral("1e9"), TTipoValor::Decimal), QString());
    // The last argument lets a null value become "IS NULL". Without it, as on the next line, a
    // null gives no condition.
    EXPECT_EQ(CondicaoIgual(QStringLiteral("M.cdCausa"), QVariant(), TTipoValor::Inteiro, true), QStringLiteral("M.cdCausa IS NULL"));
    EXPECT_EQ(CondicaoIgual(QStringLiteral("M.cdCausa"), QVariant(), TTipoValor::Inteiro), QString());
    EXPECT_EQ(CondicaoFaixa(QStringLiteral("(C.PesoMatriz)"), QStringLiteral("2"), QStringLiteral("100 a 150")),
              QStringLiteral("(C.PesoMatriz) BETWEEN 100 AND 150"));
}

// The conditions inside the covering distribution of 2024 on the herd fixture: for every row of a
// category, the coverings the condition keeps are that row's coverings, no more, no less.
class CondicoesNoRebanho : public ::testing::Test {
protected:
    void SetUp() override {
        tipo = vdAplicacao.GetvdDBType();
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        PreencheDatasAno(r, 2024);
        // The doubled apostrophe is SQL quoting, so the stored name has one. That puts a name with
        // an apostrophe into the description column of the breed rows.
        r.Executa(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (902, 'Pietrain D''Oeste', 'A')"));
        // Moving sow 102 to the new breed gives the breed category its second row.
        r.Executa(QStringLiteral("UPDATE emrMatriz SET cdRaca = 902 WHERE Id1 = '102'"));
        // Runs after the data is in place and over the same year that distribuicao asks for.
        RecalculaDadosCentral(aux, QDate(2024, 1, 1), QDate(2024, 12, 31));
    }
    void TearDown() override { vdAplicacao.SeTvdDBType(tipo); }
    // Leaves its result open in q, where the callers read it. Each call replaces the rows of the
    // one before.
    void distribuicao(int categoria, bool porFaixa, const TFiltros& filtros = {}) {
        TmrSQLGraficosCoberturas::RetornaGraficoDistribuicaoCoberturas(q, aux, QDate(2024, 1, 1), QDate(2024, 12, 31), filtros, 0, tpMes,
                                                                       categoria, porFaixa, false, false);
    }
    // Adds up the counts of the cycle distribution, so it gives the number of coverings a filter
    // keeps, whatever category the filter came from.
    int total(const TFiltros& filtros) {
        distribuicao(2, false, filtros);
        int n = 0;
        for (q.First(); !q.Eof(); q.Next()) n += int(q.FieldByName(QStringLiteral("QuantCobertura")).AsInteger());
        return n;
    }
    // Each row's condition against the row's own count; the rows seen.
    int confere(int categoria, bool porFaixa, const std::function<QString(const TLinhaCategoria&)>& filtro) {
        // Run without filters, so each row carries its full count, to be compared with what its
        // condition keeps.
        distribuicao(categoria, porFaixa);
        struct Linha {
            QString descricao, condicao;
            int quantidade;
        };
        // The rows are copied out first because total() runs another distribution on the same q;
        // calling it inside the reading loop would replace the rows being read.
        QList<Linha> linhas;
        for (q.First(); !q.Eof(); q.Next())
            linhas << Linha{q.FieldByName(QStringLiteral("Descricao")).AsString(), filtro(LeLinha(q, porFaixa)),
                            int(q.FieldByName(QStringLiteral("QuantCobertura")).AsInteger())};
        for (const Linha& l : linhas) {
            EXPECT_FALSE(l.condicao.isEmpty()) << l.descricao.toStdString();
            // The missing condition is already reported above. Going on would compare the row with
            // an unfiltered total and add a misleading second failure.
            if (l.condicao.isEmpty()) continue;
            TFiltro f{categoria, l.descricao, l.condicao};
            EXPECT_EQ(total({f}), l.quantidade) << l.descricao.toStdString() << ": " << l.condicao.toStdString();
        }
        // Returned so that the caller can check the number of rows; with an empty distribution the
        // loop would pass without comparing anything.
        return int(linhas.size());
    }
    // The order matters: the herd is built on the environment and the queries on the connection of
    // the herd, so they are destroyed first.
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    TvdQuery q{&r.Conexao()}, aux{&r.Conexao()};
    TvdDBType tipo{};
};

TEST_F(CondicoesNoRebanho, CadaCondicaoMantemAsCoberturasDaSuaLinha) {
    const int todas = total({});
    // With more than two coverings there is something for a condition to leave out.
    ASSERT_GT(todas, 2);
    // cycles 1 and 2 of the fixture's sows, one row each
    EXPECT_EQ(confere(2, false, FiltroCicloCobertura), 2);
    // the two breeds: the one named with an apostrophe keeps sow 102's coverings alone
    EXPECT_EQ(confere(3, false, FiltroRaca), 2);
    // Run again because confere ends with q holding a cycle distribution from total(), not the
    // breeds.
    distribuicao(3, false);
    bool achou = false;
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("Descricao")).AsString().trimmed() == QStringLiteral("Pietrain D'Oeste")) {
            achou = true;
            EXPECT_EQ(FiltroRaca(LeLinha(q, false)), QStringLiteral("M.cdRaca = 902"));
        }
    // Without this flag a missing breed row would pass unnoticed, since the check inside the loop
    // would not run.
    EXPECT_TRUE(achou);
    // no covering group on the fixture: one row, "IS NULL" keeps them all
    EXPECT_EQ(confere(9, false, FiltroGrupoCobertura), 1);
    // The null order gives "IS NULL", and the total has to equal the unfiltered one.
    EXPECT_EQ(total({TFiltro{9, QStringLiteral("x"), FiltroGrupoCobertura({QString(), QString(), false})}}), todas);
    // the weaning-to-covering rows: first coverings without a weaning, re-coverings, by day
    EXPECT_GT(confere(8, false, FiltroIDC), 0);
}

}  // namespace
