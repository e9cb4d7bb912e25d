/*
 * Exercises the choice of the first screen, the creation of farms, the integrator's settings and
 * menu entries, and the monthly export. The pure decisions run through tables of cases; the rest
 * work on a test database built for each test and read it back with plain SQL to see what was
 * stored. The export tests hand a fake exporter and a set of callbacks to TExportacaoCentral,
 * which goes through the farms, records the reference month of those that succeed and reports back
 * through the callbacks.
 */
#include "core/app/ConfiguracaoIntegradora.h"
#include "core/app/ExportacaoAutomatica.h"
#include "core/app/PrimeiraExecucao.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "support/BancoFazenda.h"
#include "support/RestauraAplicacao.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Reads the first column of the first row as trimmed text. The marker returned when there is no
// row keeps that case apart from an empty or NULL value, which comes back as "".
QString um(TvdConnection& c, const QString& sql) {
    QSqlQuery q = c.Executa(sql);
    return q.next() ? q.value(0).toString().trimmed() : QStringLiteral("<nenhuma>");
}

TEST(PrimeiraExecucao, EntradaConformeGranjasEInstalacao) {
    // With no farm, the options screen appears only when there is neither an integrator nor a
    // custom form; either one leads straight to creating a farm. One farm or more gives the normal
    // entry. The demonstration after a cancel ignores the farm count: it is true for 0 and for 1
    // farm as long as both flags are false.
    struct {
        int granjas;
        bool integradora, formCustom;
        TEntradaInicial entrada;
        bool demoAposCancelar;
    } casos[] = {{0, false, false, TEntradaInicial::Opcoes, true},      {0, true, false, TEntradaInicial::CriaGranja, false},
                 {0, false, true, TEntradaInicial::CriaGranja, false},  {0, true, true, TEntradaInicial::CriaGranja, false},
                 {1, false, false, TEntradaInicial::Normal, true},      {3, true, true, TEntradaInicial::Normal, false}};
    for (const auto& c : casos) {
        EXPECT_EQ(DecideEntradaInicial(c.granjas, c.integradora, c.formCustom), c.entrada)
            << c.granjas << c.integradora << c.formCustom;
        EXPECT_EQ(AbreDemonstracaoAposCancelar(c.integradora, c.formCustom), c.demoAposCancelar);
    }
}

// Base for the tests that need a database; Exportacao below extends it and must call its SetUp.
// The member order matters, as banco is built from amb.
class BancoNovo : public ::testing::Test {
protected:
    void SetUp() override { vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird); }
    TvdConnection& con() { return banco.Conexao(); }
    TAmbienteTeste amb;
    TBancoFazenda banco{amb};
    TRestauraAplicacao restaura;  // last: puts the application object back right after TearDown
};

TEST_F(BancoNovo, PrimeiraGranjaCopiaAGranjaModelo) {
    // Sets known values in farm 0, the model, so that "SL" in the new farm can be recognised as
    // copied.
    con().ExecutaComando("UPDATE emrEmpresa SET flCalendario = 'S', flNome1 = 'L' WHERE cdEmpresa = 0");
    const int cd = CriaNovaGranja(con(), "  Granja Boa Vista ");
    EXPECT_GT(cd, 0);
    const QString onde = " FROM emrEmpresa WHERE cdEmpresa = " + QString::number(cd);
    // The blanks around the given name are removed before it is stored.
    EXPECT_EQ(um(con(), "SELECT nmEmpresa" + onde), "Granja Boa Vista");
    EXPECT_EQ(um(con(), "SELECT flCalendario || flNome1" + onde), "SL");
    // The GUID identifies one farm, so it must be the exception to the copy.
    EXPECT_NE(um(con(), "SELECT GUID" + onde), um(con(), "SELECT GUID FROM emrEmpresa WHERE cdEmpresa = 0"));
    // The copy reaches the goals table too, not only the farm's own row.
    EXPECT_EQ(um(con(), "SELECT IdadeSaida_T FROM emrMetaSuino WHERE cdEmpresa = " + QString::number(cd)),
              um(con(), "SELECT IdadeSaida_T FROM emrMetaSuino WHERE cdEmpresa = 0"));
    // Counting codes above 0 leaves the model farm out. The count is 1 after the creation, which
    // is enough for the normal entry.
    EXPECT_EQ(DecideEntradaInicial(um(con(), "SELECT COUNT(*) FROM emrEmpresa WHERE cdEmpresa > 0").toInt(), false, false),
              TEntradaInicial::Normal);
}

TEST_F(BancoNovo, NomeDaGranjaRecusado) {
    con().ExecutaComando("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (1, 'Granja Sol')");
    // Two reasons for refusal: nothing left after trimming, or a name that equals an existing one
    // once case and outer blanks are ignored.
    for (const char* nome : {"", "   ", "granja sol", " GRANJA SOL"})
        EXPECT_THROW(CriaNovaGranja(con(), nome), EvdErro) << nome;
    // Farm 0 and 'Granja Sol' only, so the four refusals wrote nothing.
    EXPECT_EQ(um(con(), "SELECT COUNT(*) FROM emrEmpresa"), "2");
    // A transaction left open by a refusal would take in whatever the same connection does next.
    EXPECT_FALSE(con().InTransaction());
}

TEST_F(BancoNovo, CodigoPulaOsJaUsados) {
    // Codes written without the sequence (a conversion, an older program).
    con().ExecutaComando("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (1, 'Um')");
    con().ExecutaComando("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (2, 'Dois')");
    // Codes 1 and 2 are taken, so the new code must land above 2 instead of failing on a
    // duplicate; the second creation shows that the next code moves on from there.
    const int a = CriaNovaGranja(con(), "Três");
    const int b = CriaNovaGranja(con(), "Quatro");
    EXPECT_GT(a, 2);
    EXPECT_GT(b, a);
    // Farm 0, the two inserted by hand and the two created.
    EXPECT_EQ(um(con(), "SELECT COUNT(*) FROM emrEmpresa"), "5");
}

TEST_F(BancoNovo, ConfiguracaoDaIntegradora) {
    // The row the scripts keep has no name: no integrator.
    TConfiguracaoIntegradora c = LeConfiguracaoIntegradora(con(), true);
    EXPECT_FALSE(c.configurada);
    EXPECT_EQ(c.diasPorAno, 365.25);
    // Either a name or an exporter makes the integrator configured. "Pollenta" also sets its own
    // flag and a 365-day year, where the others keep 365.25. "ULMBROOK" counts as the cooperative
    // under Firebird, while the row with firebird false is configured but not a cooperative.
    struct {
        const char* nome;
        const char* exportador;
        bool firebird, configurada, pollenta, cooperativa;
        double dias;
    } casos[] = {{"Pollenta", "", true, true, true, false, 365},   {"ULMBROOK", "", true, true, false, true, 365.25},
                 {"ulmbrook", "", false, true, false, false, 365.25}, {"", "exporta.sh", true, true, false, false, 365.25},
                 {"Varnel", "exp", true, true, false, false, 365.25}};
    for (const auto& k : casos) {
        // Keeps a single row in the table, so the values read can only come from the current case.
        con().ExecutaComando("DELETE FROM emrConfigIntegradora");
        con().ExecutaComando(QStringLiteral("INSERT INTO emrConfigIntegradora (nmIntegradora, nmExportador, nmItemMenu, "
                                            "flExportarDados) VALUES ('%1', '%2', 'Enviar à cooperativa', 'S')")
                                 .arg(k.nome, k.exportador));
        c = LeConfiguracaoIntegradora(con(), k.firebird);
        EXPECT_EQ(c.configurada, k.configurada) << k.nome;
        EXPECT_EQ(c.pollenta, k.pollenta) << k.nome;
        EXPECT_EQ(c.cooperativa, k.cooperativa) << k.nome;
        EXPECT_EQ(c.diasPorAno, k.dias) << k.nome;
        EXPECT_EQ(c.nmItemMenu, "Enviar à cooperativa");
        EXPECT_TRUE(c.flExportarDados);
    }
    // A failed read must differ from a row without a name. If defaults came back here, an
    // installation with an integrator would look like one without.
    con().ExecutaComando("DROP TABLE emrConfigIntegradora");
    EXPECT_THROW(LeConfiguracaoIntegradora(con(), true), EvdErro) << "falha de leitura chega ao chamador";
}

TEST(Integradora, EntradaDaExportacaoCentral) {
    // The entry is visible only when the exporter is named, exporting is switched on and the last
    // argument is true; each of the three hidden rows lacks just one of these. The text is filled
    // in even when hidden, and "Padrão" is used only if the settings give no item name.
    struct {
        const char* exportador;
        const char* item;
        bool exportar, existe, visivel;
        const char* texto;
    } casos[] = {{"exp", "", true, true, true, "Padrão"},          {"exp", "Enviar", true, true, true, "Enviar"},
                 {"exp", "", false, true, false, "Padrão"},        {"exp", "", true, false, false, "Padrão"},
                 {"", "Enviar", true, true, false, "Enviar"}};
    for (const auto& c : casos) {
        TConfiguracaoIntegradora k;
        k.nmExportador = c.exportador;
        k.nmItemMenu = c.item;
        k.flExportarDados = c.exportar;
        const TEntradaExportacaoCentral e = EntradaExportacaoCentral(k, "Padrão", c.existe);
        EXPECT_EQ(e.visivel, c.visivel) << c.exportador << c.item << c.exportar << c.existe;
        EXPECT_EQ(e.texto, c.texto);
    }
}

TEST_F(BancoNovo, ItensDeIntegracaoDaGranja) {
    // Farm 1 has the four flags set except the survey one, and farm 2 has only the survey, so a
    // mix-up between columns would show.
    con().ExecutaComando("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flUtilizaExportadorOsmarin, flUtilizaEnqueteNorvia, "
                         "flUtilizaExportSaidaPlantel, flUtilizaExportadorNorviaQalvi) VALUES (1, 'Sol', 'S', 'N', 'S', 'S')");
    con().ExecutaComando("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flUtilizaEnqueteNorvia) VALUES (2, 'Lua', 'S')");
    // The consolidated view switches off norvia and leaves the other farm flags alone, as the
    // first two rows show. bdporc follows language "10", and drevix needs both admin and sistemas.
    // Farm "9" has no row and "x" is not a number: their farm flags are all false without an
    // error, yet drevix still comes out true for "x".
    struct {
        const char* empresa;
        bool consolidado;
        const char* idioma;
        bool admin, sistemas;
        TItensIntegracao esperado;
    } casos[] = {
        {"1", false, "0", false, false, {true, false, true, true, false, false}},
        {"1", true, "10", true, true, {true, false, true, false, true, true}},
        {"2", false, "10", true, false, {false, true, false, false, true, false}},
        {"9", false, "0", false, true, {false, false, false, false, false, false}},
        {"x", false, "0", true, true, {false, false, false, false, false, true}},
    };
    for (const auto& c : casos) {
        const TItensIntegracao r = LeItensIntegracao(con(), {c.empresa, c.consolidado, c.idioma, c.admin, c.sistemas});
        const auto& e = c.esperado;
        EXPECT_EQ(r.osmarin, e.osmarin) << c.empresa;
        EXPECT_EQ(r.enqueteNorvia, e.enqueteNorvia) << c.empresa;
        EXPECT_EQ(r.saidasPlantel, e.saidasPlantel) << c.empresa;
        EXPECT_EQ(r.norvia, e.norvia) << c.empresa << c.consolidado;
        EXPECT_EQ(r.bdporc, e.bdporc) << c.idioma;
        EXPECT_EQ(r.drevix, e.drevix) << c.admin << c.sistemas;
    }
}

TEST(ExportacaoAutomatica, DecisaoPorModoPendenciaEInternet) {
    // Only modes "S" and "I" export, and only with something pending; an empty or unknown mode
    // such as "X" does nothing. The internet then picks the path: central with it, manual without
    // it.
    struct {
        const char* modo;
        bool pendente, internet;
        TAcaoExportacao acao;
    } casos[] = {{"N", true, true, TAcaoExportacao::Nenhuma},        {"", true, true, TAcaoExportacao::Nenhuma},
                 {"S", false, true, TAcaoExportacao::Nenhuma},       {"I", false, false, TAcaoExportacao::Nenhuma},
                 {"S", true, true, TAcaoExportacao::ExportaCentral}, {"I", true, true, TAcaoExportacao::ExportaCentral},
                 {"S", true, false, TAcaoExportacao::ExportaManual}, {"I", true, false, TAcaoExportacao::ExportaManual},
                 {"X", true, true, TAcaoExportacao::Nenhuma}};
    for (const auto& c : casos)
        EXPECT_EQ(DecideExportacaoAutomatica(c.modo, c.pendente, c.internet), c.acao) << c.modo << c.pendente << c.internet;
}

TEST(ExportacaoAutomatica, ModoLidoDoSistemaIniGravadoQuandoFalta) {
    TAmbienteTeste amb;
    // Reading a missing key has a side effect: the default "N" is written to the ini. The next
    // line proves it by asking with another default, which would come back if the key were still
    // absent.
    EXPECT_EQ(LeModoExportacaoAutomatica(), "N");
    EXPECT_EQ(LeIniSistema("Backup", "ExecutaManutencaoInterno", "<ausente>"), "N");
    GravaIniSistema("Backup", "ExecutaManutencaoInterno", "S");
    EXPECT_EQ(LeModoExportacaoAutomatica(), "S");
}

TEST(ExportacaoAutomatica, MesDeReferencia) {
    struct {
        // The reference is the month before the given day. 5 January 2026 crosses the year to
        // 12/2025, and 31 March gives 2/2026 although February has no day 31.
        QDate hoje;
        int mes, ano;
    } casos[] = {{QDate(2026, 1, 5), 12, 2025}, {QDate(2026, 3, 31), 2, 2026}, {QDate(2026, 12, 13), 11, 2026}};
    for (const auto& c : casos) {
        const TMesReferencia m = MesReferenciaExportacao(c.hoje);
        EXPECT_EQ(m.mes, c.mes) << c.hoje.toString().toStdString();
        EXPECT_EQ(m.ano, c.ano);
    }
}

// An exporter that fails for the farms it is told to.
struct TExportadorTeste : IExportadorCentral {
    // The test fills falham before the run; the other two lists record the calls in order.
    QStringList falham, exportadas, enviadas;
    bool interrompe = false;
    bool Exporta(const TGranjaExportacao& g) override {
        // Recorded before the answer is decided, so a farm that fails is listed as tried.
        exportadas << g.cdEmpresa;
        return !falham.contains(g.cdEmpresa);
    }
    void Envia(const TGranjaExportacao& g) override { enviadas << g.cdEmpresa; }
    // Decides whether a failed farm ends the whole run or is passed over.
    bool FalhaInterrompe() const override { return interrompe; }
};

class Exportacao : public BancoNovo {
protected:
    // Replaces the base version, so it has to call it or the database type would not be set. It
    // then adds farms 1 to 3 and connects the callbacks to the fields the tests look at.
    void SetUp() override {
        BancoNovo::SetUp();
        for (int cd : {1, 2, 3})
            con().ExecutaComando(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (%1, 'G%1')").arg(cd));
        passos.timers = [this](bool ligados) { timers << ligados; };
        passos.defineEmpresa = [this](const TGranjaExportacao& g) { atual = g.cdEmpresa; };
        passos.progresso = [this](int p, int m, const QString&) { ultimaPosicao = p, maximo = m; };
    }
    // One text per farm as "farm:month/year", sorted by farm so that the comparison doesn't depend
    // on the order of insertion.
    QStringList registros() {
        QStringList r;
        QSqlQuery q = con().Executa("SELECT cdEmpresa, MesReferencia, AnoReferencia FROM emrExportacao ORDER BY cdEmpresa");
        while (q.next()) r << q.value(0).toString() + ":" + q.value(1).toString() + "/" + q.value(2).toString();
        return r;
    }
    TPassosExportacao passos;
    TExportadorTeste exportador;
    QList<bool> timers;
    // Starts at a farm other than the "3" the tests pass in, so finding "3" at the end means
    // defineEmpresa was called.
    QString atual = "2";
    int ultimaPosicao = -1, maximo = -1;
};

TEST_F(Exportacao, FormatoAntigoParaNaPrimeiraFalhaERestauraAGranja) {
    exportador.interrompe = true;
    exportador.falham = {"2"};
    TExportacaoCentral e(con(), exportador, passos);
    try {
        // The first argument is the farm in use before the export, the one to go back to at the
        // end.
        e.Executa({"3", "G3", {}, {}}, QDate(2026, 1, 15));
        FAIL() << "a falha deve chegar ao chamador";
    } catch (const EvdErro& erro) {
        EXPECT_EQ(erro.Mensagem(), "Falha na exportação, favor tentar novamente!");
    }
    // Farm 2 was tried and failed, and farm 3 was never reached. Farm 1 had already been sent and
    // recorded, and the failure doesn't undo that.
    EXPECT_EQ(exportador.exportadas, (QStringList{"1", "2"}));
    EXPECT_EQ(exportador.enviadas, QStringList{"1"});
    EXPECT_EQ(registros(), QStringList{"1:12/2025"});
    // The last farm tried was 2, so only the step that restores the earlier farm can have set "3",
    // and it has to run on the error path as well.
    EXPECT_EQ(atual, "3") << "a granja de antes volta a ser a atual";
    // Off at the start and on again at the end, even though an exception left Executa.
    EXPECT_EQ(timers, (QList<bool>{false, true}));
}

TEST_F(Exportacao, FormatoNovoSegueAposFalha) {
    exportador.falham = {"2"};
    TExportacaoCentral e(con(), exportador, passos);
    e.Executa({"3", "G3", {}, {}}, QDate(2026, 7, 1));
    EXPECT_EQ(exportador.exportadas, (QStringList{"1", "2", "3"}));
    // The failure of farm 2 raises nothing. It shows only as a gap: the farm was tried, but is
    // missing from this list and from the recorded months.
    EXPECT_EQ(e.Exportadas(), (QStringList{"1", "3"}));
    EXPECT_EQ(registros(), (QStringList{"1:6/2026", "3:6/2026"}));
    EXPECT_EQ(atual, "3");
    EXPECT_EQ(timers, (QList<bool>{false, true}));
    // Three farms give a maximum of 115, and the last position reported is 114, one short of it.
    EXPECT_EQ(maximo, 3 * 38 + 1);
    EXPECT_EQ(ultimaPosicao, 3 * 38);
}

}  // namespace

namespace {

TEST_F(BancoNovo, SerieDaExportacaoGuardadaNaConfiguracao) {
    // Blank in the database: the installation's serial is taken and kept.
    con().ExecutaComando("UPDATE emrConfig SET nuSerie = '   '");
    // A serial made only of blanks counts as absent, the same as NULL further down.
    EXPECT_EQ(SerieExportacao(con(), "INST-1"), "INST-1");
    EXPECT_EQ(um(con(), "SELECT nuSerie FROM emrConfig"), "INST-1");
    // Kept already: it wins over another installation's.
    EXPECT_EQ(SerieExportacao(con(), "INST-2"), "INST-1");
    EXPECT_EQ(um(con(), "SELECT nuSerie FROM emrConfig"), "INST-1");
    // Reading and storing the serial must leave the connection as it was found, with no
    // transaction pending.
    EXPECT_FALSE(con().InTransaction());
    // An apostrophe stays data.
    con().ExecutaComando("UPDATE emrConfig SET nuSerie = NULL");
    EXPECT_EQ(SerieExportacao(con(), "O'Neil"), "O'Neil");
    EXPECT_EQ(um(con(), "SELECT nuSerie FROM emrConfig"), "O'Neil");
    // Unreadable: the installation's serial, nothing left open.
    con().ExecutaComando("ALTER TABLE emrConfig DROP nuSerie");
    EXPECT_EQ(SerieExportacao(con(), "INST-3"), "INST-3");
    EXPECT_FALSE(con().InTransaction());
}

TEST(ExportacaoManual, ModoEParametros) {
    // The name is searched for inside the integrator's text without regard to case, so "COOP
    // BRISCA SUL" also gets the client form. An empty integrator falls to the exporter program.
    struct {
        const char* integradora;
        TModoExportacaoManual modo;
    } casos[] = {{"", TModoExportacaoManual::ProgramaExportador},
                 {"Brisca", TModoExportacaoManual::FormularioCliente},
                 {"COOP BRISCA SUL", TModoExportacaoManual::FormularioCliente},
                 {"Varnel", TModoExportacaoManual::ProgramaExportador}};
    for (const auto& c : casos) EXPECT_EQ(ModoExportacaoManual(c.integradora), c.modo) << c.integradora;
    // The exporter takes its parameters by position, so they must come out in the order given and
    // unchanged.
    EXPECT_EQ(ParametrosExportador("3", "S-9", "Leitoas", "5", "10"), (QStringList{"3", "S-9", "Leitoas", "5", "10"}));
}

TEST(ExportacaoManual, ProgramaSoNaPastaDeDados) {
    TAmbienteTeste amb;
    amb.EscreveArquivo("exporta.sh", "#!/bin/sh\n");
    // A bare file name that exists in the data folder becomes its full path; blanks around the
    // name are ignored.
    EXPECT_EQ(CaminhoExportador("exporta.sh"), amb.Arquivo("exporta.sh"));
    EXPECT_EQ(CaminhoExportador(" exporta.sh "), amb.Arquivo("exporta.sh"));
    // An empty result is the refusal. It covers an empty name, a file that isn't there and a name
    // that carries a folder, whether relative, absolute or below the data folder.
    for (const char* nome : {"", "falta.sh", "../exporta.sh", "/bin/sh", "sub/exporta.sh"})
        EXPECT_TRUE(CaminhoExportador(nome).isEmpty()) << nome;
}

}  // namespace
