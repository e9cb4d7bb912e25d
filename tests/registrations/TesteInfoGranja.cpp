// The farm information screen's rules without its window: the groups and tree items a farm
// gets, the guards on predefined rows, and on farm 1 of the herd fixture the identification
// save, the production-system checks and save, the depreciation split and the margins.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"
#include "core/util/Excecoes.h"
#include "registrations/InfoGranja.h"
#include "support/RebanhoTeste.h"
#include "support/RestauraAplicacao.h"
#include "ui/main/EstiloRelatorio.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// ---- tree ------------------------------------------------------------------------------------

QList<int> ids(const QList<TRaizInfoGranja>& raizes) {
    // Flattens the roots into one list in display order. An id that sits under two roots appears
    // twice, as 8 does in the breeding case, so the expected lists check position and repetition
    // too.
    QList<int> r;
    for (const TRaizInfoGranja& raiz : raizes)
        for (const TItemInfoGranja& i : raiz.itens) r << i.id;
    return r;
}

// fases holds six letters in the order reproduction, maternity, pre-nursery, nursery, rearing,
// finishing. The loop reads six positions without checking the length, so a shorter string would
// be read past its end.
TGlobaisGranja granja(const char* sps, const char* fases = "SSNSNS") {
    TGlobaisGranja g;
    g.cdEmpresa = QStringLiteral("1");
    g.flSPS = QString::fromLatin1(sps);
    // The pointers line up the letters with the separate flag fields; changing their order would
    // silently shift the phases of the tests that use this helper.
    QString* flags[] = {&g.flReproducao, &g.flMaternidade, &g.flPreCreche, &g.flCreche, &g.flRecria, &g.flTerminacao};
    for (int i = 0; i < 6; ++i) *flags[i] = QString(QLatin1Char(fases[i]));
    return g;
}

// The same globals are used twice and only the farm code changes, from "0" to "1". The jump from
// two groups to five therefore comes from the code and not from the system or the phases.
TEST(ArvoreInfoGranja, GranjaZeroSoOfereceMetasEConfiguracoesDoSistema) {
    TGlobaisGranja g = granja("U");
    g.cdEmpresa = QStringLiteral("0");
    EXPECT_EQ(GruposInfoGranja(g), (QList<int>{GrupoInfoGranja::Metas, GrupoInfoGranja::ConfiguracoesSistema}));
    QStringList captions;
    for (int grupo : GruposInfoGranja(g)) captions << CaptionGrupoInfoGranja(grupo);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("METAS"), QStringLiteral("CONFIGURAÇÕES DO SISTEMA")}));
    g.cdEmpresa = QStringLiteral("1");
    EXPECT_EQ(GruposInfoGranja(g).size(), 5);
}

// Combines the farm's own settings, the database kind and the integrator's permission with the ids
// one group must show, in order.
struct CasoArvore {
    const char* nome;
    const char* sps;
    const char* fases;
    QString hospital;
    QString localizacao;
    bool access;
    // Three states matter: with no value the finance items appear as they do with true, and only
    // an explicit false removes them. False takes item 6 out of group 0 and item 20 out of group
    // 1.
    std::optional<bool> financeiro;
    QString integradora;
    int grupo;
    QList<int> esperados;
};
void PrintTo(const CasoArvore& c, std::ostream* os) { *os << c.nome; }

class ItensArvore : public ::testing::TestWithParam<CasoArvore> {};

TEST_P(ItensArvore, SeguemOSistemaAsFasesEAIntegradora) {
    const CasoArvore& c = GetParam();
    TGlobaisGranja g = granja(c.sps, c.fases);
    g.flHospital = c.hospital;
    g.flLocalizacao = c.localizacao;
    g.nmIntegradora = c.integradora;
    // The database kind and the finance permission travel apart from the globals, so a case can
    // vary them without touching the farm.
    TCondicoesInfoGranja cond;
    cond.bancoAccess = c.access;
    cond.financeiroPermiteAlteracao = c.financeiro;
    EXPECT_EQ(ids(ItensArvoreInfoGranja(c.grupo, g, cond)), c.esperados);
}

// Neighbouring cases differ in one setting to isolate its effect. Item 12 appears only when
// bancoAccess is true; item 13 leaves a "T" farm with location "N" and returns with "L"; item 22
// needs a refused permission and a suitable integrator name. In group 2 the phase position gives
// the id: "SSNSNS" has positions 1, 2, 4 and 6 on, hence 31, 32, 34 and 36, followed by 37.
INSTANTIATE_TEST_SUITE_P(
    InfoGranja, ItensArvore,
    ::testing::Values(
        CasoArvore{"UplTemManejoDeReproducaoEMaternidade", "U", "SSNSNS", "N", "N", false, {}, {}, 0, {1, 2, 8, 3, 7, 8, 5, 6}},
        CasoArvore{"CrecheSemHospitalNaoTemIdentificacao", "H", "NNNSNN", "N", "N", false, {}, {}, 0, {1, 2, 8, 5, 6}},
        CasoArvore{"CrecheComHospitalTemNomenclatura", "H", "NNNSNN", "V", "N", false, {}, {}, 0, {1, 2, 8, 8, 5, 6}},
        CasoArvore{"IntegradoraSemAlteracaoEscondeRateio", "C", "SSNSNS", "N", "N", false, false, {}, 0, {1, 2, 8, 3, 7, 8, 5}},
        CasoArvore{"FirebirdNuncaMostraRacao", "U", "SSNSNS", "N", "N", false, {}, {}, 1, {11, 13, 14, 15, 24, 16, 23, 17, 18, 19, 20, 51}},
        CasoArvore{"AccessMostraRacao", "U", "SSNSNS", "N", "N", true, {}, {}, 1, {11, 12, 13, 14, 15, 24, 16, 23, 17, 18, 19, 20, 51}},
        CasoArvore{"TerminacaoSemLocalizacaoNaoTemSala", "T", "NNNNSS", "N", "N", false, {}, {}, 1, {11, 14, 15, 24, 16, 23, 17, 18, 19, 20, 51}},
        CasoArvore{"TerminacaoComLocalizacaoDeLeitoes", "T", "NNNNSS", "N", "L", false, {}, {}, 1, {11, 13, 14, 15, 24, 16, 23, 17, 18, 19, 20, 51}},
        CasoArvore{"IntegradoraSemAlteracaoMostraNotas", "U", "SSNSNS", "N", "N", false, false, "Quenda", 1, {11, 13, 14, 15, 24, 16, 23, 17, 18, 19, 51, 22}},
        CasoArvore{"NotasNuncaParaUlmbrook", "U", "SSNSNS", "N", "N", false, false, "ulmbrook", 1, {11, 13, 14, 15, 24, 16, 23, 17, 18, 19, 51}},
        CasoArvore{"IntegradoraComAlteracaoMostraContasSemNotas", "U", "SSNSNS", "N", "N", false, true, "Quenda", 1, {11, 13, 14, 15, 24, 16, 23, 17, 18, 19, 20, 51}},
        CasoArvore{"MetasDasFasesExistentes", "U", "SSNSNS", "N", "N", false, {}, {}, 2, {31, 32, 34, 36, 37}},
        CasoArvore{"TarefasDasFasesExistentes", "C", "SSSSSS", "N", "N", false, {}, {}, 3, {41, 42, 43, 44, 45, 46}},
        CasoArvore{"ConfiguracoesDoSistema", "T", "NNNNSS", "N", "N", false, {}, {}, 4, {7, 4, 111}}),
    [](const ::testing::TestParamInfo<CasoArvore>& i) { return std::string(i.param.nome); });

// The id stays 15 for every system and only the caption changes, so code that looks items up
// should go by the id. "H" and "T" get the longer caption, "U" the short one.
TEST(ArvoreInfoGranja, CausaSeChamaCausaDeMorteSemMatrizes) {
    // Gives an empty string when item 15 is absent, which fails the comparisons below instead of
    // passing unnoticed.
    auto caption = [](const char* sps) {
        for (const TRaizInfoGranja& r : ItensArvoreInfoGranja(GrupoInfoGranja::Cadastros, granja(sps), {}))
            for (const TItemInfoGranja& i : r.itens)
                if (i.id == 15) return i.caption;
        return QString();
    };
    EXPECT_EQ(caption("H"), QStringLiteral("Causa de Morte"));
    EXPECT_EQ(caption("T"), QStringLiteral("Causa de Morte"));
    EXPECT_EQ(caption("U"), QStringLiteral("Causa"));
}

// ---- guards ------------------------------------------------------------------------------------

struct CasoGuarda {
    const char* nome;
    TLinhaCadastroInfoGranja linha;
    // False means that the change guard must return a message. The next two fields describe a
    // permitted change and are not compared when the change is refused.
    bool alteraPermitido;
    bool contaEditavel;
    bool nomeCausaBloqueado;
    bool excluiPermitido;
    QString trechoMensagem;  // of the first refusal
};
void PrintTo(const CasoGuarda& c, std::ostream* os) { *os << c.nome; }

class GuardaCadastros : public ::testing::TestWithParam<CasoGuarda> {};

// Changing and deleting are separate guards over the same row, and one may allow what the other
// refuses. An empty message is the permission; the change guard also returns which parts stay
// editable.
TEST_P(GuardaCadastros, AlteracaoEExclusao) {
    const CasoGuarda& c = GetParam();
    const TGuardaCadastro a = GuardaAlteracaoInfoGranja(c.linha);
    const QString e = GuardaExclusaoInfoGranja(c.linha);
    EXPECT_EQ(a.mensagem.isEmpty(), c.alteraPermitido) << a.mensagem.toStdString();
    if (c.alteraPermitido) {
        EXPECT_EQ(a.contaEditavel, c.contaEditavel);
        EXPECT_EQ(a.nomeCausaBloqueado, c.nomeCausaBloqueado);
    }
    EXPECT_EQ(e.isEmpty(), c.excluiPermitido) << e.toStdString();
    // The excerpt is looked for in the change message, or in the deletion message when the change
    // is allowed. Both texts go to the output on failure, because either may be the wrong one.
    if (!c.trechoMensagem.isEmpty()) EXPECT_TRUE((a.mensagem.isEmpty() ? e : a.mensagem).contains(c.trechoMensagem)) << a.mensagem.toStdString() << e.toStdString();
}

// The defaults describe an ordinary row of the farm itself: no integrator, indentation 3, type "S"
// and no origin code. A case therefore spells out just the trait that brings a restriction.
TLinhaCadastroInfoGranja linha(int id, const char* codigo, const char* nome, const char* integradora = "N", int identacao = 3,
                               const char* tipo = "S", const char* procedencia = "") {
    TLinhaCadastroInfoGranja l;
    l.id = id;
    l.codigo = QString::fromLatin1(codigo);
    l.nome = QString::fromUtf8(nome);
    l.flIntegradora = QString::fromLatin1(integradora);
    l.identacao = identacao;
    l.tipo = QString::fromLatin1(tipo);
    l.cdProcedencia = QString::fromLatin1(procedencia);
    return l;
}

// The codes sit on both sides of the limits: account 13 refuses the change, 14 and 15 allow a
// restricted one, and 16 is free. An integrator's row is treated differently by item: 11 refuses
// the change, 16 allows it but refuses deletion, and 20 allows it with the account locked. Type
// "E" makes the message say "receita" and "S" makes it say "despesa".
INSTANTIATE_TEST_SUITE_P(
    InfoGranja, GuardaCadastros,
    ::testing::Values(
        CasoGuarda{"Causa1NemAlteraNemExclui", linha(15, "1", "MORTE SUBITA"), false, true, false, false, QStringLiteral("a causa \"MORTE SUBITA\"")},
        CasoGuarda{"Causa3AlteraSemNomeMasNaoExclui", linha(15, "3", "DIARREIA"), true, true, true, false, QStringLiteral("As causas pré-definidas")},
        CasoGuarda{"Causa43AlteraEExclui", linha(15, "43", "PROPRIA"), true, true, false, true, {}},
        CasoGuarda{"Conta13NemAlteraNemExclui", linha(20, "13", "VENDA DE LEITOES", "N", 3, "E"), false, true, false, false, QStringLiteral("A receita \"VENDA DE LEITOES\" é fixa")},
        CasoGuarda{"Conta14AlteraRestritaMasNaoExclui", linha(20, "14", "RACAO", "N", 3, "S"), true, false, false, false, QStringLiteral("A despesa \"RACAO\" é fixa")},
        CasoGuarda{"Conta15AlteraRestritaMasNaoExclui", linha(20, "15", "VACINA", "N", 3, "S"), true, false, false, false, {}},
        CasoGuarda{"Conta16AlteraEExclui", linha(20, "16", "LUZ"), true, true, false, true, {}},
        CasoGuarda{"ContaDeIntegradoraAlteraRestrita", linha(20, "30", "FRETE", "S"), true, false, false, false, QStringLiteral("pré-definidos")},
        CasoGuarda{"GrupoDeContasRecusado", linha(20, "", "GRUPO", "N", 2), false, true, false, false, QStringLiteral("grupos de contas")},
        CasoGuarda{"RacaDeIntegradoraRecusada", linha(11, "5", "LANDRACE", "S"), false, true, false, false, QStringLiteral("Você não pode alterar o registro")},
        CasoGuarda{"VacinaDeIntegradoraAlteraMasNaoExclui", linha(16, "5", "VACINA X", "S"), true, true, false, false, QStringLiteral("Você não pode excluir o registro")},
        CasoGuarda{"EntidadeComProcedenciaFixa", linha(18, "7", "FRIGORIFICO", "N", 3, "S", "2"), false, true, false, false, QStringLiteral("O cliente/fornecedor \"FRIGORIFICO\" é fixo")},
        CasoGuarda{"EntidadePropriaLivre", linha(18, "8", "VIZINHO"), true, true, false, true, {}}),
    [](const ::testing::TestParamInfo<CasoGuarda>& i) { return std::string(i.param.nome); });

TEST(CoresGradeInfoGranja, PreDefinidosInativosEGruposDeContas) {
    // Turns the optional colour into text: "-" when the row keeps the default colour, otherwise
    // the number, with " negrito" added for bold. One string comparison then covers presence,
    // colour and weight.
    const auto cor = [](const TLinhaCadastroInfoGranja& l, const char* situacao, bool integradora) {
        const TCorLinhaCadastro c = CorLinhaInfoGranja(l, QString::fromLatin1(situacao), integradora);
        return c.cor ? QString::number(*c.cor) + (c.negrito ? QStringLiteral(" negrito") : QString()) : QStringLiteral("-");
    };
    EXPECT_EQ(cor(linha(15, "3", "DIARREIA"), "A", false), QStringLiteral("5531122"));
    EXPECT_EQ(cor(linha(15, "3", "DIARREIA"), "A", true), QStringLiteral("-"));  // with an integrator only its own rows
    EXPECT_EQ(cor(linha(15, "50", "X", "S"), "A", true), QStringLiteral("5531122"));
    // Cause 50 belongs to the farm, so nothing but the situation "I" can colour it here.
    EXPECT_EQ(cor(linha(15, "50", "X"), "I", false), QString::number(kCorInativo));
    EXPECT_EQ(cor(linha(17, "5", "JOAO"), "I", false), QString::number(kCorInativo));
    EXPECT_EQ(cor(linha(18, "7", "FRIGORIFICO", "N", 3, "S", "2"), "A", false), QStringLiteral("5531122"));
    // Indentation 1 and 2 share the colour and differ in the bold of the upper level.
    EXPECT_EQ(cor(linha(20, "", "RECEITAS", "N", 1), "", false), QStringLiteral("10040115 negrito"));
    EXPECT_EQ(cor(linha(20, "", "GRUPO", "N", 2), "", false), QStringLiteral("10040115"));
    // The limit is the same as in the guards: account 15 is coloured as predefined and 16 is not,
    // so the grid shows in advance which rows are restricted.
    EXPECT_EQ(cor(linha(20, "15", "ENERGIA"), "", false), QStringLiteral("5531122"));
    EXPECT_EQ(cor(linha(20, "16", "LUZ"), "", false), QStringLiteral("-"));
}

// ---- production system: phases and location, without a database ---------------------------------

TEST(SistemaProducao, FasesPorSistema) {
    // "habilitada/marcada" per phase: reproduction, pre-nursery, nursery, rearing, finishing
    const std::pair<const char*, const char*> casos[] = {
        {"U", "11 10 11 00 00"}, {"D", "11 00 00 00 00"}, {"C", "11 10 11 10 11"}, {"H", "00 00 11 00 00"}, {"T", "00 00 10 10 11"}};
    // In a pair such as "10" the phase can be chosen but starts unticked. "C" gives "11 10 11 10
    // 11": everything is available, with pre-nursery and rearing left to the user. Maternity has
    // no entry because it follows reproduction.
    for (const auto& [sps, esperado] : casos) {
        QStringList r;
        for (const TEstadoFase& f : ConfiguraFasesSistema(QString::fromLatin1(sps)))
            r << QString::number(int(f.habilitada)) + QString::number(int(f.marcada));
        EXPECT_EQ(r.join(QLatin1Char(' ')), QLatin1String(esperado)) << sps;
    }
}

// A location that does not fit the new system is narrowed, not kept. From "A", both "H" and "T" go
// to "L" while "D" goes to "M"; a letter outside the system's part, such as "M" under "H", becomes
// "N". The "U" and "C" cases keep what they had.
TEST(SistemaProducao, LocalizacaoEmMemoriaSegueOSistema) {
    const struct {
        const char *sps, *de, *para;
    } casos[] = {{"H", "A", "L"}, {"H", "M", "N"}, {"H", "L", "L"}, {"H", "N", "N"}, {"T", "A", "L"},
                 {"D", "A", "M"}, {"D", "M", "M"}, {"D", "L", "N"}, {"D", "N", "N"}, {"U", "L", "L"}, {"C", "A", "A"}};
    for (const auto& c : casos)
        EXPECT_EQ(LocalizacaoDoSistema(QString::fromLatin1(c.sps), QString::fromLatin1(c.de)), QLatin1String(c.para)) << c.sps << " " << c.de;
}

// An empty system is refused even with both flags set, so that check does not depend on the
// phases. For "C" one flag is enough to pass, and "D" and "T" pass with neither.
TEST(SistemaProducao, PaginaExigeSistemaEFaseDeDesmame) {
    EXPECT_EQ(ValidaSistemaProducao({}, true, true), kMsgSemSistema);
    EXPECT_TRUE(ValidaSistemaProducao(QStringLiteral("C"), false, false).contains(kCampoFaseDesmame));
    EXPECT_TRUE(ValidaSistemaProducao(QStringLiteral("U"), false, false).contains(kCampoFaseDesmame));
    EXPECT_TRUE(ValidaSistemaProducao(QStringLiteral("C"), true, false).isEmpty());
    EXPECT_TRUE(ValidaSistemaProducao(QStringLiteral("D"), false, false).isEmpty());
    EXPECT_TRUE(ValidaSistemaProducao(QStringLiteral("T"), false, false).isEmpty());
}

// ---- on the herd fixture's farm 1 ----------------------------------------------------------------

class InfoGranjaBanco : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept so that TearDown can restore the globals, which the code under test changes as it
        // saves.
        m_globais = ContextoGranja;
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        vdAplicacao.SetUsuario(QStringLiteral("0"));
        vdAplicacao.SetADOConnection(&c());
        // the phase hospital lots and the disqualified-animals lot of farm 1
        for (int lote : {-2, -3, -4, -5, -6}) rebanho.InsereLote(lote, QStringLiteral("0"));
        rebanho.InsereLote(-2001, QStringLiteral("0"), QStringLiteral("0"));
        TvdQuery q(&c());
        mrSQLFirebird.InsereRateioPadraoFases(q, QStringLiteral("1"));
        // Starting from an empty object keeps values of an earlier test out. The farm code is
        // defined before the load, which takes no code as an argument.
        ContextoGranja = TGlobaisGranja();
        DefineEmpresaGlobais(ContextoGranja, QStringLiteral("1"));
        CarregaDadosGranja(c(), ContextoGranja, false);
    }
    void TearDown() override { ContextoGranja = m_globais; }
    TvdConnection& c() { return rebanho.Conexao(); }
    // Gives the first column of the first row, without padding. A result with no row gives
    // "<nenhum>", while a NULL column gives an empty string, so the tests can tell an absent row
    // from an empty field.
    QString valor(const QString& sql) {
        QSqlQuery q = c().Executa(sql);
        return q.next() ? q.value(0).toString().trimmed() : QStringLiteral("<nenhum>");
    }
    // Seven flags in one string, with the system first and then the phases in production order:
    // "CSSNSNS" is system C with reproduction, maternity, nursery and finishing. In SQL a NULL
    // operand makes the whole concatenation NULL, so an unset flag empties the result.
    QString flags() {
        return valor(QStringLiteral("SELECT flSPS||flReproducao||flMaternidade||flPreCreche||flCreche||flRecria||flTerminacao "
                                    "FROM emrEmpresa WHERE cdEmpresa = 1"));
    }
    // Both situations of the lot side by side, with "-" for a NULL second one: "2-" has just the
    // first, while "77" and "00" have both.
    QString situacaoLote(int lote) {
        return valor(QStringLiteral("SELECT flSituacao||COALESCE(flSituacao2,'-') FROM emrLote WHERE cdEmpresa = 1 AND cdLote = %1").arg(lote));
    }
    // Reads the row of account -1, where the depreciation split is kept. The casts fix two
    // decimals, so 25 always reads "25.00" and the text can be compared directly.
    QString rateio() {
        return valor(QStringLiteral("SELECT CAST(rateioReproducao AS NUMERIC(5,2))||' '||CAST(rateioMaternidade AS NUMERIC(5,2))||' '||"
                                    "CAST(rateioPreCreche AS NUMERIC(5,2))||' '||CAST(rateioCreche AS NUMERIC(5,2))||' '||"
                                    "CAST(rateioRecria AS NUMERIC(5,2))||' '||CAST(rateioTerminacao AS NUMERIC(5,2)) "
                                    "FROM emrContaRateioFase WHERE cdConta = -1 AND cdEmpresa = 1"));
    }
    // Builds a system with the phases it ticks by default, not the ones it merely allows. For "U"
    // that leaves pre-nursery off although it may be chosen.
    static TSistemaProducao sistema(const char* sps) {
        TSistemaProducao s;
        s.flSPS = QString::fromLatin1(sps);
        const auto e = ConfiguraFasesSistema(s.flSPS);
        for (int i = 0; i < kFasesSistema; ++i) s.fases[i] = e[i].marcada;
        return s;
    }

    // The environment is declared first because the herd database is built from it and has to be
    // destroyed before it.
    TAmbienteTeste ambiente;
    TRebanhoTeste rebanho{ambiente};
    TRestauraAplicacao restaura;
    TGlobaisGranja m_globais;
};

TEST_F(InfoGranjaBanco, MudancaDeSistemaRecusadaPorLotesNaFase) {
    // "U" with pre-nursery lots holding animals cannot become "D"
    rebanho.InsereLote(50, QStringLiteral("3"));
    // "D" has no pre-nursery, so the change would take that phase away while lot 50 is still in
    // it. The message names the phase that blocks the change.
    const QString m = VerificaMudancaSistema(c(), QStringLiteral("1"), QStringLiteral("U"), QStringLiteral("D"));
    EXPECT_EQ(m, QStringLiteral("A fase \"Pré-Creche\" não pode ser desmarcada porque há animais na instalação."));
    // a lot whose second situation is the phase counts too; a hospital lot (code below 0) never
    c().ExecutaComando(QStringLiteral("UPDATE emrLote SET flSituacao = 'F', flSituacao2 = '3' WHERE cdLote = 50"));
    // Situation 'F' alone would not place the lot in phase 3, so this result comes from the second
    // situation.
    EXPECT_FALSE(FaseSemLotes(c(), QStringLiteral("1"), 3));
    c().ExecutaComando(QStringLiteral("DELETE FROM emrLote WHERE cdLote = 50"));
    c().ExecutaComando(QStringLiteral("UPDATE emrLote SET flSituacao = '3' WHERE cdEmpresa = 1 AND cdLote = -3"));
    EXPECT_TRUE(FaseSemLotes(c(), QStringLiteral("1"), 3));
    EXPECT_TRUE(VerificaMudancaSistema(c(), QStringLiteral("1"), QStringLiteral("U"), QStringLiteral("D")).isEmpty());
}

// "C" has a maternity phase too, so no phase is being unticked here. The refusal comes from
// leaving "D" with a lot in phase 2, and the message speaks of the system instead of a phase.
TEST_F(InfoGranjaBanco, SairDeDesmameSegregadoComLeitoesNaMaternidadeNomeiaAMaternidade) {
    rebanho.InsereLote(51, QStringLiteral("2"));
    EXPECT_EQ(VerificaMudancaSistema(c(), QStringLiteral("1"), QStringLiteral("D"), QStringLiteral("C")),
              QStringLiteral("A alteração no sistema de produção não pode ser realizada porque há animais na fase \"Maternidade\"."));
    // staying in "D" is no change of system
    EXPECT_TRUE(VerificaMudancaSistema(c(), QStringLiteral("1"), QStringLiteral("D"), QStringLiteral("D")).isEmpty());
}

TEST_F(InfoGranjaBanco, MudancaRecusadaPorContasRateadasNaFase) {
    // The update takes effect only where the farm already has split rows for real accounts, those
    // with a code above 0. When there are none, the insert below creates one, so the test does not
    // depend on what the fixture brings.
    c().ExecutaComando(QStringLiteral("UPDATE emrContaRateioFase SET rateioTerminacao = 50 WHERE cdEmpresa = 1 AND cdConta > 0"));
    if (valor(QStringLiteral("SELECT COUNT(*) FROM emrContaRateioFase WHERE cdEmpresa = 1 AND cdConta > 0")) == QLatin1String("0"))
        c().ExecutaComando(QStringLiteral("INSERT INTO emrContaRateioFase (cdConta, cdEmpresa, rateioReproducao, rateioMaternidade, "
                                          "rateioPreCreche, rateioCreche, rateioRecria, rateioTerminacao) "
                                          "SELECT FIRST 1 cdConta, 1, 0, 0, 0, 0, 0, 50 FROM evdConta WHERE cdConta > 0"));
    // Finishing exists in "C" and not in "U", so the 50 percent charged to it would be left
    // without a phase.
    const QString m = VerificaMudancaSistema(c(), QStringLiteral("1"), QStringLiteral("C"), QStringLiteral("U"));
    EXPECT_TRUE(m.startsWith(QStringLiteral("A Terminação não pode ser desmarcada porque há receitas/despesas rateadas"))) << m.toStdString();
}

TEST_F(InfoGranjaBanco, GravarSistemaAcertaFlagsLotesRateioEAcessos) {
    // An access item below parent 3000 that the save must remove; its absence is checked after the
    // system is written.
    c().ExecutaComando(QStringLiteral(
        "INSERT INTO evdItemAcesso (cdItemAcesso, cdSistema, cdItemPai, nmItemAcesso, deItemAcesso, flTipoItemAcesso) "
        "VALUES (3901, 10, 3000, '1', 'ITEM DA GRANJA', 'T')"));
    // The last argument says that the system has changed, which makes the save share the
    // depreciation split again among the new phases.
    GravaSistemaProducao(c(), ContextoGranja, sistema("C"), true);
    EXPECT_EQ(flags(), QStringLiteral("CSSNSNS"));
    // Lot -n carries n while phase n exists and 0 otherwise. Under "C" this gives 2, 4 and 6 to
    // their lots, and 0 to lot -3 because pre-nursery is off.
    EXPECT_EQ(situacaoLote(-2), QStringLiteral("2-"));
    EXPECT_EQ(situacaoLote(-3), QStringLiteral("0-"));
    EXPECT_EQ(situacaoLote(-4), QStringLiteral("4-"));
    EXPECT_EQ(situacaoLote(-6), QStringLiteral("6-"));
    EXPECT_EQ(situacaoLote(-2001), QStringLiteral("00"));  // disqualified lot only for "U" and "D"
    // Four phases are on, counting maternity, so each gets 100 / 4 = 25. Under "H", further down,
    // nursery is alone and takes the whole 100.
    EXPECT_EQ(rateio(), QStringLiteral("25.00 25.00 0.00 25.00 0.00 25.00"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM evdItemAcesso WHERE cdItemAcesso = 3901")), QStringLiteral("0"));
    // The globals are passed by reference and must already show the new system, without a fresh
    // load of the farm.
    EXPECT_EQ(ContextoGranja.flSPS, QStringLiteral("C"));
    EXPECT_EQ(ContextoGranja.flMaternidade, ContextoGranja.flReproducao);

    // "H": reproduction off, maternity follows it; the disqualified lot stays 0
    GravaSistemaProducao(c(), ContextoGranja, sistema("H"), true);
    EXPECT_EQ(flags(), QStringLiteral("HNNNSNN"));
    EXPECT_EQ(situacaoLote(-2), QStringLiteral("0-"));
    EXPECT_EQ(ContextoGranja.flMaternidade, QStringLiteral("N"));
    EXPECT_EQ(rateio(), QStringLiteral("0.00 0.00 0.00 100.00 0.00 0.00"));

    // "D": the disqualified lot carries 7
    GravaSistemaProducao(c(), ContextoGranja, sistema("D"), true);
    // Both situations of the lot change together, from "00" to "77".
    EXPECT_EQ(situacaoLote(-2001), QStringLiteral("77"));
    EXPECT_EQ(flags(), QStringLiteral("DSSNNNN"));
}

// Pre-nursery is switched on, yet the split typed by the user has to survive because the system
// itself stays the same. The new phase keeps its 0 percent until someone edits the split.
TEST_F(InfoGranjaBanco, GravarSemMudarDeSistemaMantemORateio) {
    GravaRateioDepreciacao(c(), QStringLiteral("1"), {40, 20, 0, 20, 0, 20});
    TSistemaProducao s = sistema("U");
    s.fases[fsPreCreche] = true;
    GravaSistemaProducao(c(), ContextoGranja, s, false);
    EXPECT_EQ(flags(), QStringLiteral("USSSSNN"));
    EXPECT_EQ(rateio(), QStringLiteral("40.00 20.00 0.00 20.00 0.00 20.00"));
    // The lots follow the phases even when the system does not change: lot -3 now carries 3
    // because pre-nursery was ticked.
    EXPECT_EQ(situacaoLote(-3), QStringLiteral("3-"));
    EXPECT_EQ(situacaoLote(-2001), QStringLiteral("77"));
}

TEST_F(InfoGranjaBanco, FalhaNoMeioDaGravacaoDeixaOSistemaComoEstava) {
    // The state before the save is read from the database and not written as constants, so the
    // test checks the return to the same values, whatever the fixture holds.
    const QString antes = flags();
    const QString rateioAntes = rateio();
    // the access items cannot be rebuilt: the last step fails after every other was written
    c().ExecutaComando(QStringLiteral("CREATE EXCEPTION E_TESTE_ACESSO 'acesso bloqueado'"));
    // The trigger makes the insert of access items fail inside the database, so the save meets a
    // genuine error and has to undo the flags, lots and split together.
    c().ExecutaComando(QStringLiteral("CREATE TRIGGER TG_TESTE_ACESSO FOR evdItemAcesso BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_ACESSO; END"));
    EXPECT_THROW(GravaSistemaProducao(c(), ContextoGranja, sistema("C"), true), std::exception);
    EXPECT_EQ(flags(), antes);
    EXPECT_EQ(rateio(), rateioAntes);
    EXPECT_EQ(situacaoLote(-2001), QStringLiteral("00"));
    // The first character of flags() is the system. Memory must still agree with the database
    // after the failure, so the globals may change only once the writing has succeeded.
    EXPECT_EQ(ContextoGranja.flSPS, antes.left(1));
}

TEST_F(InfoGranjaBanco, IdentificacaoGravaAGranjaEOsItensDeAcesso) {
    // This access item shows the farm's name as its description, so renaming the farm has to
    // rename the item too.
    c().ExecutaComando(QStringLiteral(
        "INSERT INTO evdItemAcesso (cdItemAcesso, cdSistema, cdItemPai, nmItemAcesso, deItemAcesso, flTipoItemAcesso) "
        "VALUES (2001, 10, 2000, '1', 'GRANJA 1', 'T')"));
    TIdentificacaoGranja d = LeIdentificacaoGranja(c(), QStringLiteral("1"));
    EXPECT_EQ(d.nmEmpresa, QStringLiteral("GRANJA 1"));
    // The spaces at both ends must be trimmed, and the apostrophe must reach the database as data
    // without ending the SQL text.
    d.nmEmpresa = QStringLiteral("  Sítio D'Oeste ");
    d.nmProprietario = QStringLiteral("Ana");
    d.flResponsavelBoletim = 2;
    // With flResponsavelBoletim at 2 this name is not kept. The query further down expects an
    // empty string, which also shows that the farm's row is there, since no row would give
    // "<nenhum>".
    d.nmResponsavelTecnicoOutro = QStringLiteral("não guardado");
    GravaIdentificacaoGranja(c(), QStringLiteral("1"), d);
    const TIdentificacaoGranja lida = LeIdentificacaoGranja(c(), QStringLiteral("1"));
    EXPECT_EQ(lida.nmEmpresa, QStringLiteral("Sítio D'Oeste"));
    EXPECT_EQ(lida.nmProprietario, QStringLiteral("Ana"));
    EXPECT_EQ(lida.flResponsavelBoletim, 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT nmResponsavelTecnicoOutro FROM emrEmpresa WHERE cdEmpresa = 1")), QString());
    EXPECT_EQ(valor(QStringLiteral("SELECT deItemAcesso FROM evdItemAcesso WHERE cdItemAcesso = 2001")), QStringLiteral("Sítio D'Oeste"));

    // Spaces alone count as an empty name. The save throws before anything is stored, so the name
    // from the first save is still read back.
    d.nmEmpresa = QStringLiteral("   ");
    EXPECT_THROW(GravaIdentificacaoGranja(c(), QStringLiteral("1"), d), EvdErro);
    EXPECT_EQ(LeIdentificacaoGranja(c(), QStringLiteral("1")).nmEmpresa, QStringLiteral("Sítio D'Oeste"));
}

// The return value tells whether the split was written. A total of 40 + 20 + 20 + 20 = 100 is
// accepted; with 30 in finishing it is 110, and the earlier row must stay untouched.
TEST_F(InfoGranjaBanco, RateioDaDepreciacaoSoGravaComTotalZeroOuCem) {
    EXPECT_TRUE(GravaRateioDepreciacao(c(), QStringLiteral("1"), {40, 20, 0, 20, 0, 20}));
    EXPECT_EQ(rateio(), QStringLiteral("40.00 20.00 0.00 20.00 0.00 20.00"));
    const TRateioDepreciacao excesso{40, 20, 0, 20, 0, 30};
    EXPECT_DOUBLE_EQ(TotalRateio(excesso), 110);
    EXPECT_FALSE(GravaRateioDepreciacao(c(), QStringLiteral("1"), excesso));
    EXPECT_EQ(rateio(), QStringLiteral("40.00 20.00 0.00 20.00 0.00 20.00"));
    // Six zeros add up to 0, which is valid too and is the way to clear the split.
    EXPECT_TRUE(GravaRateioDepreciacao(c(), QStringLiteral("1"), {}));
    EXPECT_EQ(rateio(), QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00"));
    // thirds that round to 100 save
    EXPECT_TRUE(TotalRateioValido(TotalRateio({33.333, 33.333, 0, 33.334, 0, 0})));
    // Reading back through LeRateioDepreciacao confirms the zeros left by the last accepted save.
    // The thirds above were only validated, not written.
    EXPECT_EQ(LeRateioDepreciacao(c(), QStringLiteral("1"))[0], 0);
}

TEST(RateioDepreciacao, LinhasEAlturaDaCaixa) {
    // reproduction, pre-nursery and nursery: four rows (maternity follows reproduction), 157 pixels
    const auto linhas = LinhasRateioVisiveis({true, true, true, false, false});
    // Five ticks go in and six rows come out, so the count is 4 although three phases were ticked.
    // Index 1 is the maternity row that comes along with reproduction.
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), true), 4);
    EXPECT_TRUE(linhas[1]);
    EXPECT_EQ(AlturaCaixaRateio(4), 157);
}

// The flag chooses the direction, true for up. From 0.03 a step down would give -0.02, which is
// cut to 0, and 6.25 moves to 6.30 or 6.20.
TEST(MargensFormulario, PassoDeCincoCentesimosNuncaAbaixoDeZero) {
    EXPECT_DOUBLE_EQ(AjustaMargem(0.03, false), 0);
    EXPECT_DOUBLE_EQ(AjustaMargem(0.0, false), 0);
    EXPECT_DOUBLE_EQ(AjustaMargem(6.25, true), 6.30);
    EXPECT_DOUBLE_EQ(AjustaMargem(6.25, false), 6.20);
}

TEST_F(InfoGranjaBanco, MargensGravamTodasAsLinhasEAMemoria) {
    // MargensFormulario gives access to margins shared by the whole process, so a copy is taken
    // here and put back on the last line. The checks are EXPECT and not ASSERT, so a failed one
    // still lets the test reach that line.
    const TMargensFormulario salvas = MargensFormulario();
    // A further row with a different top margin makes sure that the save updates the whole table
    // and not just one record.
    c().ExecutaComando(QStringLiteral("INSERT INTO evdPersonalizaRel (idRegistro, flFormMargemTopo) SELECT MAX(idRegistro) + 1, 1 FROM evdPersonalizaRel"));
    GravaMargensFormulario(c(), {1.5, 2, 0, 7.25});
    // The number of rows with the four new margins must equal the total, so a single row left out
    // is enough to fail.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM evdPersonalizaRel WHERE flFormMargemTopo = 1.5 AND flFormMargemBase = 2 "
                                   "AND flFormMargemEsquerda = 0 AND flFormMargemDireita = 7.25")),
              valor(QStringLiteral("SELECT COUNT(*) FROM evdPersonalizaRel")));
    // The save has to refresh the margins in memory as well as the table; the next line reads the
    // table again through the loader.
    EXPECT_DOUBLE_EQ(MargensFormulario().direita, 7.25);
    EXPECT_DOUBLE_EQ(LeMargensFormulario(c()).topo, 1.5);
    MargensFormulario() = salvas;
}

}  // namespace
