// The cooperative's farm settings and the monthly reminders of its main window, on the herd
// fixture and against the FTPS peer of the alliance's server: when each reminder asks, what
// "Importar dados agora" does on the server and in the database, and what it says.
#include "core/app/ClienteFTP.h"
#include "core/util/IniFile.h"
#include "customers/ulmbrook/ServidorTrialisTeste.h"
#include "customers/ulmbrook/UlmbrookConfiguracao.h"
#include "customers/ulmbrook/UlmbrookFTP.h"
#include "customers/ulmbrook/UlmbrookLembretes.h"
#include "customers/ulmbrook/UlmbrookTeste.h"
#include "data/herd/ConfigImportaUlmbrook.h"
#include "support/ParLocal.h"

#include <QDir>

using namespace TesteUlmbrook;

namespace {

// The tests compare these texts whole, after adding the button caption in square brackets, so a
// changed accent or space in a reminder's wording makes them fail.
const QString kPerguntaFinanceiro =
    QStringLiteral("Você precisa IMPORTAR os dados FINANCEIROS disponíveis no servidor da Trialis. O que deseja fazer?");
const QString kPerguntaRacao = QStringLiteral("Você precisa IMPORTAR os dados de RAÇÃO disponíveis no servidor da Trialis. O que deseja fazer?");
const QString kPerguntaExportacao = QStringLiteral("Você precisa EXPORTAR os dados para o Central da Trialis. O que deseja fazer?");

// Stands in for the main window: the callbacks record what a reminder asks and which window it
// wants opened, and resposta decides the answer. No dialog appears, so a test can run a reminder
// for any date and then read the lists.
class LembretesUlmbrook : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        // Each test starts from farm 1 with both imports on and cooperative code 0, no export
        // recorded and a known name for entity 1, whatever the base fixture brought.
        for (const char* sql : {"DELETE FROM ecusConfigImportaUlmbrook",
                                "INSERT INTO ecusConfigImportaUlmbrook (cdEmpresa, flImportaRacao, flImportaFinanceiro, codCooperativa) "
                                "VALUES (1, 'S', 'S', 0)",
                                "DELETE FROM emrExportacaoCentral", "UPDATE evdEntidade SET nmEntidade = 'COOP AGRO ULMBROOK' WHERE cdEntidade = 1"})
            conexao().ExecutaComando(QString::fromUtf8(sql));
        // Server settings live in the system ini file and outlast a test. Without this, the closed
        // port written by the unreachable server test, or the address set by servidor(), would
        // reach the next one.
        IniSistema().EraseSection(QStringLiteral("Trialis"));
        // Files downloaded by an earlier test must not be taken for ones fetched by the current
        // one.
        QDir(PastaFTPUlmbrook()).removeRecursively();
        // The lambda reads resposta when it is called, not when it is set, so a test may change
        // the answer between two reminders without installing a new callback.
        interacao.pergunta = [this](const QString& texto, const QString& botao) {
            perguntas << texto + QStringLiteral(" [") + botao + QLatin1Char(']');
            return resposta;
        };
        // The importer's kind is kept as 'F' or 'R', so a test can tell that the reminder opened
        // the right one and not just that it opened something.
        interacao.abreImportador = [this](QChar tipo) { importadores << tipo; };
        interacao.abreMapeamento = [this] { ++mapeamentos; };
    }
    // The server folder of the farm's cooperative emptied and pointed at.
    TServidorFtpLocal* servidor() {
        TServidoresTrialis& s = ServidoresTrialis();
        // Null means the local servers reported an error. The callers then skip the test and show
        // that error, so a machine that cannot run the servers gives no false failure.
        if (!s.erro.isEmpty()) return nullptr;
        // The folders of all three accounts are emptied, not just the one the tests fill, so a
        // file left under another cooperative cannot be fetched by mistake.
        for (const char* conta : {"ulmbrook", "fennick", "tarsel"}) EsvaziaPasta(*s.normal, QString::fromLatin1(conta), QStringLiteral("Envio"));
        ApontaServidorTrialis(*s.normal);
        // The pointer is borrowed: the shared servers object keeps ownership, and a test must not
        // delete it.
        return s.normal.get();
    }
    // The month is stored as "MM/yyyy" text, for example "02/2025", and the row is for farm 1. The
    // key is the highest one plus 1, and COALESCE makes it 1 when the table is empty.
    void logImportacao(const char* mes, const char* tipo) {
        conexao().ExecutaComando(QStringLiteral("INSERT INTO ecusLogImportaUlmbrook (cdAuto, Mes, cdEmpresa, qtRegistros, Tipo) "
                                                "VALUES ((SELECT COALESCE(MAX(cdAuto), 0) + 1 FROM ecusLogImportaUlmbrook), '%1', 1, 1, '%2')")
                                     .arg(QLatin1String(mes), QLatin1String(tipo)));
    }
    // Takes the farm as a parameter, unlike logImportacao, because one case needs an export made
    // by another farm. The date is ISO text, such as "2025-03-31".
    void exportacao(int empresa, const char* data) {
        conexao().ExecutaComando(QStringLiteral("INSERT INTO emrExportacaoCentral (IDREGISTRO, cdEmpresa, dtPeriodo) "
                                                "VALUES ((SELECT COALESCE(MAX(IDREGISTRO), 0) + 1 FROM emrExportacaoCentral), %1, '%2')")
                                     .arg(empresa)
                                     .arg(QLatin1String(data)));
    }

    TInteracaoLembretes interacao;
    // 6 accepts the action on the button, while 7 and 2 put it off. The default of 7 lets a test
    // check the question alone, with nothing imported.
    int resposta = 7;
    // One entry for each question, as the text followed by the button caption in brackets, in the
    // order asked.
    QStringList perguntas;
    QList<QChar> importadores;
    // Counts the calls to open the mapping window, since that callback carries no value to record.
    int mapeamentos = 0;
};

// The rule under test: from day 5 on, each enabled kind is asked about until the log holds an
// import of that kind for the month before the date. On 5 January 2025 the month looked for is
// 12/2024, so a log row for 12/2025 does not silence the question.
TEST_F(LembretesUlmbrook, ImportacaoPerguntaDoDiaCincoPeloMesAnteriorAteOLogTerEsseMes) {
    struct TCaso {
        const char* nome;
        QDate data;
        // Two letters in the order feed, finance: "SN" enables feed alone.
        const char* flags;    // flImportaRacao, flImportaFinanceiro; "" without the farm's row
        const char* logMes;   // an import of the kind "tipo" in the log for this month
        const char* logTipo;
        // Bare question texts, finance before feed, matching the order of the two calls in the
        // loop. The button caption is added there.
        QStringList esperadas;
    };
    const TCaso casos[] = {
        {"dia_4_de_marco", QDate(2025, 3, 4), "SS", "", "", {}},
        {"dia_5_de_marco", QDate(2025, 3, 5), "SS", "", "", {kPerguntaFinanceiro, kPerguntaRacao}},
        {"dia_31_de_marco", QDate(2025, 3, 31), "SS", "", "", {kPerguntaFinanceiro, kPerguntaRacao}},
        {"fevereiro_financeiro_importado", QDate(2025, 3, 5), "SS", "02/2025", "F", {kPerguntaRacao}},
        {"fevereiro_racao_importada", QDate(2025, 3, 5), "SS", "02/2025", "R", {kPerguntaFinanceiro}},
        {"janeiro_importado_nao_conta", QDate(2025, 3, 5), "SS", "01/2025", "F", {kPerguntaFinanceiro, kPerguntaRacao}},
        {"dia_3_de_janeiro", QDate(2025, 1, 3), "SS", "", "", {}},
        {"dia_5_de_janeiro_pede_dezembro", QDate(2025, 1, 5), "SS", "12/2024", "R", {kPerguntaFinanceiro}},
        {"dezembro_de_outro_ano_nao_conta", QDate(2025, 1, 5), "SS", "12/2025", "R", {kPerguntaFinanceiro, kPerguntaRacao}},
        {"so_racao_habilitada", QDate(2025, 3, 5), "SN", "", "", {kPerguntaRacao}},
        {"nenhum_habilitado", QDate(2025, 3, 5), "NN", "", "", {}},
        {"sem_linha_da_granja", QDate(2025, 3, 5), "", "", "", {}},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Log and settings are cleared for each case, so a month logged by one row of the table
        // cannot silence the question of the next.
        conexao().ExecutaComando(QStringLiteral("DELETE FROM ecusLogImportaUlmbrook"));
        conexao().ExecutaComando(QStringLiteral("DELETE FROM ecusConfigImportaUlmbrook WHERE cdEmpresa = 1"));
        // An empty text leaves the farm with no settings row at all. The reminders must then keep
        // quiet, just as with both flags at 'N'.
        if (*c.flags)
            conexao().ExecutaComando(QStringLiteral("INSERT INTO ecusConfigImportaUlmbrook (cdEmpresa, flImportaRacao, flImportaFinanceiro, "
                                                    "codCooperativa) VALUES (1, '%1', '%2', 0)")
                                         .arg(QString(QLatin1Char(c.flags[0])), QString(QLatin1Char(c.flags[1]))));
        if (*c.logMes) logImportacao(c.logMes, c.logTipo);
        perguntas.clear();
        // resposta stays at 7 in this test, so the reminders stop after asking. That is why no
        // server is started, although a client must be passed.
        TClienteFTP ftp;
        // Finance runs first. Swapping the two calls would reverse the recorded questions and
        // break the cases that expect both.
        LembreteImportacaoFinanceira(conexao(), c.data, ftp, interacao);
        LembreteImportacaoRacao(conexao(), c.data, ftp, interacao);
        QStringList esperadas;
        for (const QString& p : c.esperadas) esperadas << p + QStringLiteral(" [Importar dados agora]");
        EXPECT_EQ(perguntas, esperadas);
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    }
    // Asking alone must not open the manual importer in any of the cases.
    EXPECT_TRUE(importadores.isEmpty());
}

// Follows an accepted import from end to end: the file is downloaded, its lines stored, the server
// copy deleted and the month logged. The check of the next day relies on that log entry, so the
// steps build on each other.
TEST_F(LembretesUlmbrook, ImportarAgoraTrazOArquivoFinanceiroDeFevereiroEApagaNoServidor) {
    TServidorFtpLocal* s = servidor();
    if (!s) GTEST_SKIP() << ServidoresTrialis().erro.toStdString();
    // Two lines of finance data, to be found later by product name. The feed file placed next to
    // it shows that the finance reminder takes files of its own kind and leaves the others.
    PoeArquivo(*s, QStringLiteral("ulmbrook"), QStringLiteral("Envio/123451_fevereiro.MirelF"),
               "10/02/2025;10;RACAO DE FEVEREIRO;1;;150.5;;;;\r\n11/02/2025;20;SUINOS;1;;900;;;;\r\n");
    PoeArquivo(*s, QStringLiteral("ulmbrook"), QStringLiteral("Envio/123451_fevereiro.MirelR"), "05/02/2025;1000;1.25;9101;\r\n");
    // From here on the question is answered with the import button.
    resposta = 6;
    TClienteFTP ftp;
    LembreteImportacaoFinanceira(conexao(), QDate(2025, 3, 5), ftp, interacao);
    EXPECT_EQ(perguntas, QStringList{kPerguntaFinanceiro + QStringLiteral(" [Importar dados agora]")});
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Os arquivos FINANCEIROS foram IMPORTADOS com sucesso do FTP.")});
    EXPECT_EQ(tipos, std::vector<TvdMsgType>{TvdMsgType::vdmtInformativo});
    // The finance file is gone after the import, while the feed file must still be waiting for its
    // own reminder.
    EXPECT_EQ(Arquivos(*s, QStringLiteral("ulmbrook"), QStringLiteral("Envio")), QStringList{QStringLiteral("123451_fevereiro.MirelR")});
    // The inner query sorts the names before LIST joins them, so the expected text does not depend
    // on the order in which the rows were stored.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(nmProduto, '|') FROM (SELECT nmProduto FROM ecusUlmbrookFinanceiro WHERE cdEmpresa = 1 "
                                   "ORDER BY nmProduto)")),
              QStringLiteral("RACAO DE FEVEREIRO|SUINOS"));
    // No feed line may appear, as the feed file was on the server but not asked for.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookRacao")), 0);
    // February is in the log now: the next login asks no more
    perguntas.clear();
    LembreteImportacaoFinanceira(conexao(), QDate(2025, 3, 6), ftp, interacao);
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_TRUE(importadores.isEmpty());
}

// An empty server folder is not a connection failure: the user is told that no file exists, and
// the manual importer stays closed. Feed then adds a second message about the problem, while
// finance stops after the first.
TEST_F(LembretesUlmbrook, SemArquivoNoServidorORacaoAcrescentaOProblemaEOFinanceiroNao) {
    TServidorFtpLocal* s = servidor();
    if (!s) GTEST_SKIP() << ServidoresTrialis().erro.toStdString();
    struct TCaso {
        QChar tipo;
        QStringList esperadas;
    } const casos[] = {
        {QLatin1Char('R'),
         {QStringLiteral("Não há arquivo de RAÇÃO disponível para esta granja. Faça contato com Adm Suínos da Trialis."),
          QStringLiteral("Problemas na IMPORTAÇÃO dos arquivos de RAÇÃO. Se o problema persistir entre em contato com Adm. Suínos Trialis "
                         "solicitando orientações.")}},
        {QLatin1Char('F'), {QStringLiteral("Não há arquivo FINANCEIRO disponível para esta granja. Faça contato com Adm Suínos da Trialis.")}},
    };
    resposta = 6;
    for (const TCaso& c : casos) {
        SCOPED_TRACE(QString(c.tipo).toStdString());
        mensagens.clear();
        // Both reminders share one signature, so the conditional below picks the function and a
        // single call serves both kinds.
        TClienteFTP ftp;
        (c.tipo == QLatin1Char('R') ? LembreteImportacaoRacao : LembreteImportacaoFinanceira)(conexao(), QDate(2025, 3, 5), ftp, interacao);
        EXPECT_EQ(mensagens, c.esperadas);
    }
    EXPECT_TRUE(importadores.isEmpty());
    // An import without a file must leave no log row; otherwise the month would count as imported
    // and the reminder would fall silent.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusLogImportaUlmbrook")), 0);
}

// With no connection the reminder reports an error and falls back on the manual importer, opened
// for the kind that was being imported.
TEST_F(LembretesUlmbrook, ServidorInalcancavelPedeAImportacaoManualEAbreOImportadorNoTipo) {
    // nobody listens on the port: the connection fails at once
    GravaIniSistema(QStringLiteral("Trialis"), QStringLiteral("Servidor"), QStringLiteral("127.0.0.1"));
    // A port that was just free is used in place of a fixed number, which some other program on
    // the machine might be listening on.
    GravaIniSistema(QStringLiteral("Trialis"), QStringLiteral("Porta"), QString::number(TParLocal::PortaLivre()));
    GravaIniSistema(QStringLiteral("Trialis"), QStringLiteral("TempoConexao"), QStringLiteral("5"));
    struct TCaso {
        QChar tipo;
        QString mensagem;
    } const casos[] = {
        {QLatin1Char('F'), QStringLiteral("A IMPORTAÇÃO do dados FINANCEIROS deve ser feita manualmente pois não foi possível fazer a conexão com "
                                          "o servidor da Trialis. \n\rPor favor entre em contato com Adm. Suínos Trialis solicitando orientações.")},
        {QLatin1Char('R'), QStringLiteral("A IMPORTAÇÃO do dados de RAÇÃO deve ser feita manualmente pois não foi possível fazer a conexão com o "
                                          "servidor da Trialis. \n\rPor favor entre em contato com Adm. Suínos Trialis solicitando orientações.")},
    };
    resposta = 6;
    for (const TCaso& c : casos) {
        SCOPED_TRACE(QString(c.tipo).toStdString());
        mensagens.clear();
        tipos.clear();
        // The recorded windows are cleared along with the messages, since each case expects
        // exactly one importer, of its own kind.
        importadores.clear();
        TClienteFTP ftp;
        (c.tipo == QLatin1Char('R') ? LembreteImportacaoRacao : LembreteImportacaoFinanceira)(conexao(), QDate(2025, 3, 5), ftp, interacao);
        EXPECT_EQ(mensagens, QStringList{c.mensagem});
        EXPECT_EQ(tipos, std::vector<TvdMsgType>{TvdMsgType::vdmtError});
        // This is what sets a failed connection apart from a missing file, where the list stays
        // empty.
        EXPECT_EQ(importadores, QList<QChar>{c.tipo});
    }
}

// Puts the import off with both answers that do so, 7 and 2. Each must show one question and
// change nothing.
TEST_F(LembretesUlmbrook, DeixarParaMaisTardeNaoTocaNoServidor) {
    TServidorFtpLocal* s = servidor();
    if (!s) GTEST_SKIP() << ServidoresTrialis().erro.toStdString();
    // A file that could be imported has to be there: with an empty folder, a reminder that ignored
    // the answer would leave the folder and the table looking the same.
    PoeArquivo(*s, QStringLiteral("ulmbrook"), QStringLiteral("Envio/123451_fevereiro.MirelF"), "10/02/2025;10;A;1;;1;;;;\r\n");
    for (int r : {7, 2}) {
        resposta = r;
        TClienteFTP ftp;
        LembreteImportacaoFinanceira(conexao(), QDate(2025, 3, 5), ftp, interacao);
    }
    EXPECT_EQ(perguntas.size(), 2);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    // A finished import deletes its file, so the file still being there shows that none took
    // place.
    EXPECT_EQ(Arquivos(*s, QStringLiteral("ulmbrook"), QStringLiteral("Envio")), QStringList{QStringLiteral("123451_fevereiro.MirelF")});
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookFinanceiro")), 0);
}

// Exports are asked about from day 10 and for the month of the date itself, not the one before as
// with the imports. Any day of that month counts, so a row of 2025-03-31 settles March 2025, while
// 2025-02-28 and 2024-03-01 do not.
TEST_F(LembretesUlmbrook, ExportacaoPerguntaDoDiaDezAteHaverExportacaoDoMesDaGranja) {
    struct TCaso {
        const char* nome;
        QDate data;
        // Farm 2 is used to show that another farm's export does not settle farm 1's month.
        int empresaExportada;  // 0: no export row
        const char* periodo;
        bool pergunta;
    } const casos[] = {
        {"dia_9", QDate(2025, 3, 9), 0, "", false},
        {"dia_10", QDate(2025, 3, 10), 0, "", true},
        {"marco_exportado", QDate(2025, 3, 10), 1, "2025-03-01", false},
        {"marco_exportado_no_fim_do_mes", QDate(2025, 3, 28), 1, "2025-03-31", false},
        {"so_fevereiro_exportado", QDate(2025, 3, 10), 1, "2025-02-28", true},
        {"marco_do_ano_anterior", QDate(2025, 3, 10), 1, "2024-03-01", true},
        {"marco_de_outra_granja", QDate(2025, 3, 10), 2, "2025-03-01", true},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        conexao().ExecutaComando(QStringLiteral("DELETE FROM emrExportacaoCentral"));
        if (c.empresaExportada) exportacao(c.empresaExportada, c.periodo);
        for (int r : {6, 7}) {
            // The same case is run once for each answer, so the question of the first run must not
            // be counted in the second.
            perguntas.clear();
            resposta = r;
            const bool exportar = LembreteExportacao(conexao(), c.data, interacao);
            EXPECT_EQ(perguntas, c.pergunta ? QStringList{kPerguntaExportacao + QStringLiteral(" [Exportar dados agora]")} : QStringList{});
            // The reminder does not export by itself but returns the decision: true needs both a
            // question and the answer 6. When nothing was asked it returns false, even with
            // resposta at 6.
            EXPECT_EQ(exportar, c.pergunta && r == 6);
        }
    }
}

// Without waiting feed the reminder is silent. One unmapped row makes it ask at each call, because
// neither answer maps the row here.
TEST_F(LembretesUlmbrook, MapeamentoPerguntaSoComRacoesEsperando) {
    LembreteMapeamento(conexao(), interacao);
    EXPECT_TRUE(perguntas.isEmpty());
    conexao().ExecutaComando(QStringLiteral("INSERT INTO ecusUlmbrookRacao (cdAuto, Data, cdEmpresa, QuantidadeRacao, ValorUnitario, CodRacao, "
                                            "flMapeado, cdOrigem) VALUES (70101, '2025-02-05', 1, 1000, 1.25, 9101, 'N', 0)"));
    for (int r : {7, 6}) {
        resposta = r;
        LembreteMapeamento(conexao(), interacao);
    }
    const QString p = QStringLiteral("Existem RAÇÕES a serem mapeadas da importação da Trialis. O que deseja fazer? [Mapear agora]");
    EXPECT_EQ(perguntas, (QStringList{p, p}));
    // Two questions but one opened window: the answer 7 opens nothing and 6 opens the mapping.
    EXPECT_EQ(mapeamentos, 1);
}

// Adds nothing to the reminders' fixture. The separate class gives these tests their own suite
// name.
class ConfiguracaoUlmbrook : public LembretesUlmbrook {};

// Creating the settings fills gaps and must not touch a farm that already has a row. It returns
// the number of rows it added.
TEST_F(ConfiguracaoUlmbrook, LinhasCriadasSoParaGranjasSemConfiguracao) {
    // Farm 1 gets values unlike the ones a new row receives, so an overwritten row would show:
    // "NS:2" would turn into "SS:-9".
    conexao().ExecutaComando(QStringLiteral("UPDATE ecusConfigImportaUlmbrook SET flImportaRacao = 'N', flImportaFinanceiro = 'S', "
                                            "codCooperativa = 2 WHERE cdEmpresa = 1"));
    conexao().ExecutaComando(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (77, 'GRANJA NOVA DA COOPERATIVA')"));
    // Joining text with NULL gives NULL in SQL. COALESCE turns a missing cooperative code into -9,
    // so it can be told apart from a missing row.
    const auto linha = [&](int empresa) {
        return valor(QStringLiteral("SELECT flImportaRacao || flImportaFinanceiro || ':' || COALESCE(codCooperativa, -9) "
                                    "FROM ecusConfigImportaUlmbrook WHERE cdEmpresa = %1")
                         .arg(empresa));
    };
    // Counted before the call and from the tables themselves, so the test holds whatever number of
    // farms the fixture has. Farms with a key of zero or below are left out, as they get no
    // settings.
    const qint64 semLinha = inteiro(QStringLiteral("SELECT COUNT(*) FROM emrEmpresa e WHERE e.cdEmpresa > 0 AND NOT EXISTS "
                                                   "(SELECT 1 FROM ecusConfigImportaUlmbrook c WHERE c.cdEmpresa = e.cdEmpresa)"));
    ASSERT_GE(semLinha, 1);
    EXPECT_EQ(CriaConfigImportaUlmbrook(conexao()), semLinha);
    // A new row has both imports on and a NULL cooperative, not code 0.
    EXPECT_EQ(linha(77), QStringLiteral("SS:-9"));
    EXPECT_EQ(linha(1), QStringLiteral("NS:2"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusConfigImportaUlmbrook WHERE cdEmpresa <= 0")), 0);
    // the next login finds every farm with its row; a new farm's creation names its farm alone
    EXPECT_EQ(CriaConfigImportaUlmbrook(conexao()), 0);
    // All farms but the first lose their row again. The total of 2 checked below then proves that
    // the call naming farm 77 left the others without one.
    conexao().ExecutaComando(QStringLiteral("DELETE FROM ecusConfigImportaUlmbrook WHERE cdEmpresa <> 1"));
    EXPECT_EQ(CriaConfigImportaUlmbrook(conexao(), 77), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusConfigImportaUlmbrook")), 2);
    EXPECT_EQ(linha(1), QStringLiteral("NS:2"));
    // The settings row goes before its farm, so that no settings are left pointing to a farm that
    // is gone.
    conexao().ExecutaComando(QStringLiteral("DELETE FROM ecusConfigImportaUlmbrook WHERE cdEmpresa = 77"));
    conexao().ExecutaComando(QStringLiteral("DELETE FROM emrEmpresa WHERE cdEmpresa = 77"));
}

// Saving the settings also writes the chosen cooperative's name into entity 1. The cases share the
// database and run in order, each starting from the name left by the one before.
TEST_F(ConfiguracaoUlmbrook, GravarACooperativaRenomeiaAEntidadeUm) {
    struct TCaso {
        int codigo;
        bool racao, financeiro;
        const char* entidade;
        // Codes 0, 1 and 2 each write a name of their own. The last case, -1, expects the name
        // saved by code 0 just before it, so moving the rows around would change the expected
        // values.
        const char* linha;
    } const casos[] = {
        {2, false, true, "Tarsel Coop Agro", "NS2"},
        {1, true, false, "Coop Agro Fennick", "SN1"},
        {0, true, true, "Coop Agro Ulmbrook", "SS0"},
        {-1, false, false, "Coop Agro Ulmbrook", "NN-1"},  // no cooperative chosen: the entity keeps its name
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.linha);
        // The braces are in the order feed, finance, code; swapping the first two would still
        // compile.
        GravaConfigImportaUlmbrook(conexao(), QStringLiteral("1"), {c.racao, c.financeiro, c.codigo});
        EXPECT_EQ(valor(QStringLiteral("SELECT nmEntidade FROM evdEntidade WHERE cdEntidade = 1")), QString::fromUtf8(c.entidade));
        EXPECT_EQ(valor(QStringLiteral("SELECT flImportaRacao || flImportaFinanceiro || codCooperativa FROM ecusConfigImportaUlmbrook "
                                       "WHERE cdEmpresa = 1")),
                  QString::fromUtf8(c.linha));
        // Reads back through the program's own functions as well as by SQL, so the writer, the
        // reader and the two separate checks must agree on which flag is which.
        const TConfigImportaUlmbrook lida = LeConfigImportaUlmbrook(conexao(), QStringLiteral("1"));
        EXPECT_EQ(lida.importaRacao, c.racao);
        EXPECT_EQ(lida.importaFinanceiro, c.financeiro);
        EXPECT_EQ(lida.codCooperativa, c.codigo);
        EXPECT_EQ(ImportaRacaoHabilitado(conexao(), QStringLiteral("1")), c.racao);
        EXPECT_EQ(ImportaFinanceiroHabilitado(conexao(), QStringLiteral("1")), c.financeiro);
    }
    // a NULL code shows the first cooperative
    conexao().ExecutaComando(QStringLiteral("UPDATE ecusConfigImportaUlmbrook SET codCooperativa = NULL WHERE cdEmpresa = 1"));
    EXPECT_EQ(LeConfigImportaUlmbrook(conexao(), QStringLiteral("1")).codCooperativa, 0);
    // Farm 55 has no row here, and the reader gives feed import as off instead of failing.
    EXPECT_EQ(LeConfigImportaUlmbrook(conexao(), QStringLiteral("55")).importaRacao, false);
}

}  // namespace
