/*
 * Checks which tables TConversaoFirebirdController lists for a conversion, in what order, and how
 * it hands them to an importer. Each test sets the controller's flags and integrator name by hand
 * or has them detected in a small base of made-up tables, then reads the list through Nomes or
 * through a recording importer given to ImportaTabelas. The expected sizes are sums of blocks (113
 * main tables, 13 multiplier tables, then the optional client groups), and the slices start where
 * one block ends. A table added to a list therefore changes the sums, the mid() offsets and the
 * name constants together.
 */
#include "TabelasAccessTeste.h"
#include "core/util/Excecoes.h"
#include "maintenance/conversao/ConversaoFirebirdController.h"

#include <gtest/gtest.h>

using namespace AccessTeste;

namespace {
// The controller is const here, so its flags and integrator name must be set before the call. The
// names keep the order of the list, which lets the tests compare whole slices.
QStringList Nomes(const TConversaoFirebirdController& c, int edicao) {
    TTabelasImportacao lista;
    c.CarregaTabelas(edicao, lista);
    QStringList nomes;
    for (int i = 0; i < lista.Count(); ++i) nomes << lista.Item(i).nome;
    return nomes;
}

// Records what the conversion run is asked to import.
class TImportacaoGravada : public TImportacao {
public:
    // The check comes before the recording, so the table that fails is in neither list and the
    // last recorded name is the one before it. With falhaEm left empty no named table fails.
    void ImportaTabela(const QString& tabela, bool geradorProprio) override {
        if (tabela == falhaEm) throw EvdErroTeste();
        tabelas << tabela;
        if (geradorProprio) proprias << tabela;
    }
    // Totals are appended, not overwritten: comparing with a list of one number also proves that
    // the total was announced just once.
    void InformaTotalTabelas(int total) override { totais << total; }
    struct EvdErroTeste : std::exception {};
    QStringList tabelas, proprias;
    QList<int> totais;
    QString falhaEm;
};

// The order counts, since the test compares these seven names with a slice of the list as a whole.
const QStringList kUlmbrook{"ecusUlmbrookConta",      "ecusUlmbrookFiltroFinanceiro", "ecusUlmbrookFinanceiro",
                            "ecusUlmbrookGrupoConta", "ecusUlmbrookRacao",            "ecusConfigImportaUlmbrook",
                            "ecusLogImportaUlmbrook"};
// These 13 names must stay in list order: they are compared with everything from position 115 on.
const QStringList kMultiplicador{"emrCausaMult",          "emrCruzamentoMult",       "emrLeitaoMult",   "emrGrupoFormularioSalaMult",
                                 "emrIdadeLeitaoMult",    "emrInspetorMult",         "emrInspecaoMult", "emrMorteLeitaoMult",
                                 "emrMovMaternidadeMult", "emrTransfFaseLeitaoMult", "emrTransfLoteLeitaoMult",
                                 "emrVendaLeitaoMult",    "emrCompraLeitaoMult"};
const QStringList kSolvenia{"ecusSolveniaColunaSemanal", "ecusSolveniaMetaReproducao", "ecusSolveniaMetaSemanal",
                            "ecusSolveniaPrecoProduto"};
}  // namespace

TEST(ListasConversao, Edicao10SemTabelasClientes) {
    TConversaoFirebirdController c;
    TImportacaoGravada importacao;
    c.ImportaTabelas(kEdicaoPrincipal, importacao);
    // The list names 113 tables, though the text that gives it counts 114.
    ASSERT_EQ(importacao.tabelas.size(), 113);
    EXPECT_EQ(importacao.totais, QList<int>{113});
    EXPECT_EQ(importacao.tabelas.first(), QStringLiteral("emrEmpresa"));
    EXPECT_EQ(importacao.tabelas.last(), QStringLiteral("evdLog"));
    // Comparing the whole list also proves that no other table is flagged as having its own
    // generator.
    EXPECT_EQ(importacao.proprias, (QStringList{"emrConfig", "emrCargaAnimal", "emrInfoAdicional"}));
    // removeDuplicates changes the list and returns how many entries it dropped. Zero means the
    // positions read below are still those of the import.
    EXPECT_EQ(importacao.tabelas.removeDuplicates(), 0);
    // parents before the tables that refer to them
    EXPECT_LT(importacao.tabelas.indexOf("emrCobertura"), importacao.tabelas.indexOf("emrMonta"));
    EXPECT_LT(importacao.tabelas.indexOf("emrCausa"), importacao.tabelas.indexOf("emrCausaOcorrencia"));
    EXPECT_EQ(importacao.tabelas.indexOf("efarFormula"), importacao.tabelas.indexOf("efarComposicao") + 1);
    for (const QString& t : kMultiplicador + kUlmbrook) EXPECT_FALSE(importacao.tabelas.contains(t)) << t.toStdString();
}

TEST(ListasConversao, UlmbrookPrimeiroEGaldrenAposComposicao) {
    TConversaoFirebirdController c;
    c.TemUlmbrook = true;
    c.TemRacaGaldren = true;
    const QStringList nomes = Nomes(c, kEdicaoPrincipal);
    // 113 main tables, 7 in front of them and 1 in the middle make 121.
    ASSERT_EQ(nomes.size(), 113 + 7 + 1);
    EXPECT_EQ(nomes.mid(0, 7), kUlmbrook);
    EXPECT_EQ(nomes[7], QStringLiteral("emrEmpresa"));
    // Without the flag efarFormula comes right after efarComposicao, as the first test checks. The
    // new table goes between the two and pushes efarFormula one place down.
    const int composicao = nomes.indexOf("efarComposicao");
    EXPECT_EQ(nomes[composicao + 1], QStringLiteral("emrRacaGaldren"));
    EXPECT_EQ(nomes[composicao + 2], QStringLiteral("efarFormula"));
}

TEST(ListasConversao, Edicao12EmbuteAPrincipal) {
    TConversaoFirebirdController c;
    const QStringList principal = Nomes(c, kEdicaoPrincipal);
    const QStringList nomes = Nomes(c, kEdicaoMultiplicador);
    // The blocks add up to 128: positions 0 and 1 are the edition's own first tables, 2 to 114 the
    // main list unchanged, and 115 to 127 the multiplier tables.
    ASSERT_EQ(nomes.size(), 2 + 113 + 13);
    EXPECT_EQ(nomes.mid(0, 2), (QStringList{"emrHistLoteAssuvel", "emrMarcaAssuvelMult"}));
    EXPECT_EQ(nomes.mid(2, 113), principal);
    EXPECT_EQ(nomes.mid(115), kMultiplicador);
}

TEST(ListasConversao, OrvistoPeloNomeDaIntegradora) {
    TConversaoFirebirdController c;
    // The blanks and the lower case are deliberate: the name must match whatever its case and the
    // spaces around it.
    c.NomeIntegradora = QStringLiteral(" orvisto ");
    const QStringList nomes = Nomes(c, kEdicaoMultiplicador);
    ASSERT_EQ(nomes.size(), 128 + 2);
    EXPECT_EQ(nomes.mid(128), (QStringList{"emrOrvistoCategoriaLeitao", "ecusOrvistoCamposRelHistoricoFemeas"}));
    // the target keeps it under a name Firebird can hold
    EXPECT_EQ(TConversaoFirebirdController::NomeTabelaDestino(nomes.last()), QStringLiteral("ecusOrvistoCamposRelHistFemeas"));
    EXPECT_EQ(TConversaoFirebirdController::NomeTabelaDestino("emrMonta"), QStringLiteral("emrMonta"));
    // the main edition has no integrator tables
    EXPECT_EQ(Nomes(c, kEdicaoPrincipal).size(), 113);
}

TEST(ListasConversao, SendralESolveniaSoComIntegradora) {
    // Both halves of the test use these same two client tables, so only the integrator's name can
    // explain the different lists.
    const QList<TTabelaAccess> clientes{Tabela("ecusRegraSendral", {Campo("cdCruzamento")}),
                                        Tabela("ecusSolveniaColunaSemanal", {Campo("ordem")})};
    {
        // The integrator table has a row here, but the name in it is null.
        auto base = Base(clientes + QList<TTabelaAccess>{Tabela("emrConfigIntegradora", {Campo("nmIntegradora", TTipoCampoJet::Texto)},
                                                                {{QString()}})});
        TConversaoFirebirdController c;
        c.DetectaTabelasClientes(kEdicaoMultiplicador, *base);
        const QStringList nomes = Nomes(c, kEdicaoMultiplicador);
        EXPECT_FALSE(nomes.contains("ecusRegraSendral"));
        for (const QString& t : kSolvenia) EXPECT_FALSE(nomes.contains(t)) << t.toStdString();
        // the four checks themselves do see them
        c.VerificaTabelasClientes(*base);
        EXPECT_TRUE(c.TemRegraSendral && c.TemSolvenia);
    }
    {
        auto base = Base(clientes + QList<TTabelaAccess>{Tabela("emrConfigIntegradora", {Campo("nmIntegradora", TTipoCampoJet::Texto)},
                                                                {{QStringLiteral("Sendral")}})});
        TConversaoFirebirdController c;
        c.DetectaTabelasClientes(kEdicaoMultiplicador, *base);
        const QStringList nomes = Nomes(c, kEdicaoMultiplicador);
        // 128 tables of the edition, then 1 and 4 of the client groups, make 133: the single table
        // sits at 128 and the other four at 129 to 132.
        ASSERT_EQ(nomes.size(), 128 + 1 + 4);
        EXPECT_EQ(nomes[128], QStringLiteral("ecusRegraSendral"));
        EXPECT_EQ(nomes.mid(129), kSolvenia);
        // the main edition never looks for them
        c.DetectaTabelasClientes(kEdicaoPrincipal, *base);
        // The same controller had both groups detected just above, so this also proves that a new
        // detection clears flags left from an earlier one.
        EXPECT_FALSE(c.TemRegraSendral || c.TemSolvenia);
    }
}

TEST(ListasConversao, OutroCodigoNaoListaNada) {
    TConversaoFirebirdController c;
    // With these flags on, an empty list can only come from the edition code.
    c.TemUlmbrook = c.TemRacaGaldren = c.TemRegraSendral = c.TemSolvenia = true;
    for (int codigo : {0, 11, 13, 1}) {
        EXPECT_TRUE(Nomes(c, codigo).isEmpty()) << codigo;
        TImportacaoGravada importacao;
        c.ImportaTabelas(codigo, importacao);
        // An empty run still announces its total, once, as zero.
        EXPECT_EQ(importacao.totais, QList<int>{0});
        EXPECT_TRUE(importacao.tabelas.isEmpty());
    }
}

TEST(ListasConversao, ImportacaoQueFalhaParaNaTabela) {
    TConversaoFirebirdController c;
    TImportacaoGravada importacao;
    importacao.falhaEm = QStringLiteral("emrFase");
    EXPECT_THROW(c.ImportaTabelas(kEdicaoPrincipal, importacao), TImportacaoGravada::EvdErroTeste);
    // The full total is announced before the first table is imported, so a run that stops early
    // has already reported 113.
    EXPECT_EQ(importacao.totais, QList<int>{113});
    EXPECT_EQ(importacao.tabelas.last(), QStringLiteral("emrAgenda"));
}

TEST(ListasConversao, TabelasDoArquivoForaDasListas) {
    auto base = Base({Tabela("MSysObjects", {Campo("Id")}), Tabela("EMRMONTA", {Campo("cdMonta")}),
                      Tabela("emrTabelaDoCliente", {Campo("cd")}), Tabela("emrLeitaoMult", {Campo("cdLeitao")})});
    TConversaoFirebirdController c;
    // EMRMONTA counts as listed because case is ignored, and the system table is left out.
    // emrLeitaoMult is reported only for the main edition, as the multiplier list has it.
    EXPECT_EQ(c.TabelasNaoListadas(kEdicaoPrincipal, *base), (QStringList{"emrTabelaDoCliente", "emrLeitaoMult"}));
    EXPECT_EQ(c.TabelasNaoListadas(kEdicaoMultiplicador, *base), QStringList{"emrTabelaDoCliente"});
}

TEST(ListasConversao, ExisteTabelaEIntegradora) {
    // Two rows are given so that the test shows the first one is used.
    auto base = Base({Tabela("MSysObjects", {Campo("Id")}), Tabela("emrConfigIntegradora", {Campo("nmIntegradora", TTipoCampoJet::Texto)},
                                                                   {{QStringLiteral("Orvisto")}, {QStringLiteral("Outra")}})});
    TConversaoFirebirdController c;
    EXPECT_TRUE(c.ExisteTabela("msysobjects", *base));  // system tables count too
    EXPECT_TRUE(c.ExisteTabela("EMRCONFIGINTEGRADORA", *base));
    EXPECT_FALSE(c.ExisteTabela("emrRacaGaldren", *base));
    EXPECT_EQ(c.LeIntegradora(*base), QStringLiteral("Orvisto"));
    EXPECT_EQ(c.NomeIntegradora, QStringLiteral("Orvisto"));
    // Opening a missing table raises an error, while reading the integrator below turns the same
    // situation into an empty name.
    EXPECT_THROW(c.AbreTabela(*base, "emrMonta"), EvdErro);
    // any error gives an empty name: no table, no column, no row
    for (const TTabelaAccess& t : {Tabela("emrOutra", {Campo("x")}), Tabela("emrConfigIntegradora", {Campo("cdIntegradora")}, {{qint64(1)}}),
                                   Tabela("emrConfigIntegradora", {Campo("nmIntegradora", TTipoCampoJet::Texto)})}) {
        auto b = Base({t});
        EXPECT_EQ(c.LeIntegradora(*b), QString());
        // The controller still held "Orvisto" when the loop began, so a failed read must also
        // clear the stored name.
        EXPECT_EQ(c.NomeIntegradora, QString());
    }
}
