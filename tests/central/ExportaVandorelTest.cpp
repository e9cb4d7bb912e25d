// The championship export window on the herd fixture with a second farm, both taking part,
// used as a user would: the files each farm hands to Parlavo (captured), the folder mode, the
// inconsistency question, a farm that fails half way and a farm with nothing new to send.
#include "ArquivosCentraisTeste.h"
#include "central/ExportacaoAutomaticaSync.h"
#include "central/ExportacaoVandorel.h"
#include "central/TfmrFormExportaVandorel.h"
#include "core/app/ComunicacaoParlavo.h"
#include "core/app/ExportacaoAutomatica.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/sql/Usuarios.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "central/ExportadorSync.h"
#include "support/AmbienteTeste.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdBitBtn.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Does nothing unless MIREL_CAPTURAS names a folder, so an ordinary run writes no image. The
// result of save is not looked at, so a capture that cannot be written does not change the outcome
// of a test.
void Captura(QWidget& w, const QString& nome) {
    const QString pasta = qEnvironmentVariable("MIREL_CAPTURAS");
    if (!pasta.isEmpty()) w.grab().save(QDir(pasta).filePath(nome));
}

// Runs a tool to its end and returns what it printed. A program that cannot start, or that is
// still running after 30 seconds, gives an empty text, so the caller's comparison fails instead of
// the suite hanging. The exit code is not looked at: a tool that fails shows up only through the
// text that is absent.
QString Processo(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(30000)) return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The database is built once for the suite and shared, while googletest makes a new fixture object
// for each test, so the captured commands and messages start empty. SetUp restores only the rows
// and folders it names; a test that changes anything else, such as a sow, a trigger or an ini
// value, has to undo it itself.
class ExportaVandorel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        amb = std::make_unique<TAmbienteTeste>();
        r = std::make_unique<TRebanhoTeste>(*amb);
        // The names and GUIDs are fixed because the tests recognise a farm by them: the GUID comes
        // back as argument 8 of a command, the name in the first line of the record file.
        r->Executa(QStringLiteral("UPDATE emrEmpresa SET flParticipaRanking = 'S', flSPS = 'C', nmEmpresa = 'GRANJA UM', "
                                  "GUID = '{GRANJA-1}' WHERE cdEmpresa = 1"));
        r->Executa(QStringLiteral("UPDATE emrEmpresa SET flParticipaRanking = 'S', flSPS = 'U', nmEmpresa = 'GRANJA DOIS', "
                                  "GUID = '{GRANJA-2}' WHERE cdEmpresa = 2"));
        // This serial comes back as argument 1 of the commands and, joined to the farm code, as
        // 4321-1 and 4321-2 in the record files.
        r->Executa(QStringLiteral("UPDATE emrConfig SET nuSerie = '4321'"));
        vdAplicacao.SetSistema(QStringLiteral("10"));
        QDir().mkpath(amb->Arquivo(QStringLiteral("programa")));
        // A placeholder in the folder that SetUp gives to DefinePastaPrograma. Commands go to the
        // lambda installed there, so the script is not run.
        amb->EscreveArquivo(QStringLiteral("programa/parlavo"), QStringLiteral("#!/bin/sh\n"));
    }
    static void TearDownTestSuite() {
        // The herd was built on the environment, so it has to be released first.
        r.reset();
        amb.reset();
    }
    void SetUp() override {
        // The three things tests leave behind in the shared database: export rows, the check
        // settings inserted by the inconsistency test, and the participation flags that two tests
        // switch off.
        for (const char* sql : {"DELETE FROM emrExportacao", "DELETE FROM emrChecagensGranja",
                                "UPDATE emrEmpresa SET flParticipaRanking = 'S' WHERE cdEmpresa IN (1, 2)"})
            r->Executa(QString::fromLatin1(sql));
        // The program itself chooses the working folder, so it is the same one for all tests here.
        // It is emptied first because a run with internet leaves its files there, and later tests
        // expect to find none.
        trabalho = QDir::cleanPath(PastaTrabalhoExportacao());
        QDir(trabalho).removeRecursively();
        QDir().mkpath(trabalho);
        destino = amb->Arquivo(QStringLiteral("destino"));
        QDir(destino).removeRecursively();
        QDir().mkpath(destino);
        Parlavo::DefinePastaPrograma(amb->Arquivo(QStringLiteral("programa")));
        // Records the command and reports a successful start. The order of the list is the order
        // of sending, which the tests rely on to tell document from archive.
        Parlavo::DefineIniciador([this](const Parlavo::TComando& c) {
            comandos << c;
            return true;
        });
        // Replaces the message boxes, which would otherwise wait for a user. A confirmation gets
        // respostaPergunta, read at the moment of the question, so a test may change it after
        // SetUp; other messages get 1.
        DefineRespostaMensagens([this](TvdMsgType tipo, const QString& texto) {
            mensagens << texto;
            if (tipo == TvdMsgType::vdmtConfirm) return respostaPergunta;
            return 1;
        });
        // The window asks this lambda about the connection, so a test without internet sets the
        // field before it calls abre().
        TfmrFormExportaVandorel::DefineConectadoInternet([this] { return internet; });
        // Farm 1 is current before every run. The export switches farms as it goes, and several
        // tests check that farm 1 is current again afterwards.
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
    }
    // The hooks outlive the fixture object and three of them hold its pointer. They are cleared
    // here so that no later call reaches a destroyed test.
    void TearDown() override {
        TfmrFormExportaVandorel::DefineConectadoInternet({});
        DefineRespostaMensagens({});
        Parlavo::DefineIniciador({});
        Parlavo::DefinePastaPrograma({});
    }

    // The export rows: farm, month/year and type.
    QStringList exportacoes() {
        // The values are trimmed so that column padding does not matter. A row without a type
        // leaves its place empty, as in "1 8/2024  N" with two spaces, which is what linha(1,
        // QString()) builds.
        QSqlQuery q = r->Conexao().Executa(QStringLiteral(
            "SELECT cdEmpresa, MesReferencia, AnoReferencia, flTipoExportacao, flFicticio FROM emrExportacao ORDER BY cdEmpresa"));
        QStringList l;
        while (q.next())
            l << QStringLiteral("%1 %2/%3 %4 %5")
                     .arg(q.value(0).toString(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                          q.value(3).toString().trimmed(), q.value(4).toString().trimmed());
        return l;
    }
    // Builds the text that exportacoes() should give for a farm. The month comes from the same
    // rule the program uses, applied to today, so the expectation holds whatever the date of the
    // run; the closing N expects flFicticio to be N.
    static QString linha(int empresa, const QString& tipo) {
        const TMesReferencia m = MesReferenciaExportacao(QDate::currentDate());
        return QStringLiteral("%1 %2/%3 %4 N").arg(empresa).arg(m.mes).arg(m.ano).arg(tipo);
    }
    QStringList arquivos(const QString& pasta) { return QDir(pasta).entryList(QDir::Files, QDir::Name); }

    std::unique_ptr<TfmrFormExportaVandorel> abre() {
        auto j = std::make_unique<TfmrFormExportaVandorel>();
        // Some runs close the window, and the tests read its fields afterwards. With
        // delete-on-close left on, Qt would delete an object that the unique_ptr still owns.
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->show();
        return j;
    }

    static std::unique_ptr<TAmbienteTeste> amb;
    static std::unique_ptr<TRebanhoTeste> r;
    QString trabalho, destino;
    QList<Parlavo::TComando> comandos;
    QStringList mensagens;
    // Answer to the confirmation: 6 goes on with the export, 7 is what the cancelling test sets.
    int respostaPergunta = 6;
    bool internet = true;
};
std::unique_ptr<TAmbienteTeste> ExportaVandorel::amb;
std::unique_ptr<TRebanhoTeste> ExportaVandorel::r;

// Two farms give four commands, in pairs: the document, then the archive. Positions 0 and 1 belong
// to farm 1, 2 and 3 to farm 2. The starter is a lambda, so the files stay on disk and can be
// opened here.
TEST_F(ExportaVandorel, ComInternetTudoEntregaDocumentoEArquivoDeCadaGranjaERegistra) {
    auto j = abre();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Exportação de Dados - VANDOREL"));
    EXPECT_TRUE(j->rbSincronizar->isChecked());
    EXPECT_FALSE(j->rbSincronizar->isHidden());
    EXPECT_TRUE(j->rbInternet->isEnabled());
    EXPECT_TRUE(j->rbInternet->isChecked());
    EXPECT_EQ(j->rbTodos->text(), QStringLiteral("Desejo exportar TODOS os dados"));
    EXPECT_EQ(j->rbAteData->text(), QStringLiteral("Desejo exportar os dados dos últimos meses"));
    EXPECT_EQ(j->rbPasta->text(), QStringLiteral("Vou exportar os dados para uma pasta do meu computador"));
    EXPECT_EQ(j->btCancelar->text(), QStringLiteral("F&echar"));
    Captura(*j, QStringLiteral("exporta_vandorel.png"));
    // Leaves the preselected synchronisation for the complete export, which is why the rows at the
    // end have type T.
    j->rbTodos->click();
    j->btConfirmar->click();

    EXPECT_EQ(j->lbExportacao->text(), QStringLiteral("Exportação finalizada com sucesso"));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Exportação finalizada com sucesso")});
    // Success does not close the window, and the button is usable again for another run.
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(j->btConfirmar->isEnabled());
    EXPECT_EQ(vdAplicacao.GetEmpresa(), QStringLiteral("1"));
    // An ASSERT, because the loop indexes four entries. The messages are printed with a failure,
    // since a run that stopped early usually says why there.
    ASSERT_EQ(comandos.size(), 4) << mensagens.join('\n').toStdString();
    for (int i = 0; i < 4; ++i) {
        const QStringList& a = comandos[i].argumentos;
        // The half of the list gives the farm and the parity gives the kind. For i = 2 the command
        // is operation 3 with farm 2's document; for i = 3 it is operation 1 with farm 2's
        // archive.
        const QString guid = i < 2 ? QStringLiteral("{GRANJA-1}") : QStringLiteral("{GRANJA-2}");
        EXPECT_EQ(a.value(0), i % 2 == 0 ? QStringLiteral("3") : QStringLiteral("1")) << i;
        EXPECT_EQ(a.value(1), QStringLiteral("4321"));
        // Argument 4 is the local path and argument 5 the bare name, which must agree.
        EXPECT_EQ(a.value(5), QFileInfo(a.value(4)).fileName());
        EXPECT_EQ(a.value(7), QStringLiteral("TRUE"));
        EXPECT_EQ(a.value(8), guid);
        // The file must outlive the run, because the program that is started reads it on its own
        // time.
        EXPECT_TRUE(QFileInfo::exists(a.value(4))) << a.value(4).toStdString();
        if (i % 2 == 0) {
            EXPECT_TRUE(a.value(5).endsWith(QStringLiteral(".XML"))) << a.value(5).toStdString();
            // xmllint ends with 0 when the document is well formed.
            EXPECT_EQ(Xmllint(a.value(4)).codigo, 0);
            continue;
        }
        // the archive: "zip_" + the record file's name, one entry under the bare name, ending with the trailer
        const QString nome = a.value(5);
        ASSERT_TRUE(nome.startsWith(QStringLiteral("zip_")) && nome.endsWith(QStringLiteral(".vdr"))) << nome.toStdString();
        // Dropping the four characters of "zip_" leaves the name the record file had before it was
        // packed.
        const QString registro = nome.mid(4);
        const QStringList entradas = Processo(QStringLiteral("zipinfo"), {QStringLiteral("-1"), a.value(4)}).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(entradas, QStringList{registro});
        const QString conteudo = Processo(QStringLiteral("unzip"), {QStringLiteral("-p"), a.value(4), registro});
        // The file must end with the trailer line: 99, two carets, a count and CRLF. The carets
        // are escaped because a bare one is an anchor in a regular expression.
        EXPECT_TRUE(conteudo.contains(QRegularExpression(QStringLiteral("\r\n99\\^\\^\\d+\r\n$")))) << conteudo.right(80).toStdString();
        const QString cabecalho = i < 2 ? QStringLiteral("#4321-1#GRANJA UM#") : QStringLiteral("#4321-2#GRANJA DOIS#");
        // The first line carries serial and farm code joined by a hyphen, then the farm's name.
        // This proves that the current farm was switched before the second file was written.
        EXPECT_TRUE(conteudo.section(QStringLiteral("\r\n"), 0, 0).contains(cabecalho)) << conteudo.left(400).toStdString();
        // Once packed, the loose record file is removed from the working folder.
        EXPECT_FALSE(QFileInfo::exists(trabalho + QLatin1Char('/') + registro));
    }
    EXPECT_EQ(exportacoes(), QStringList({linha(1, QStringLiteral("T")), linha(2, QStringLiteral("T"))}));
}

// Without a connection the same four files are produced, but they end up in the folder picked in
// the tree and no command is started.
TEST_F(ExportaVandorel, SemInternetMoveOsArquivosParaAPastaEscolhidaSemIniciarNada) {
    internet = false;
    auto j = abre();
    EXPECT_TRUE(j->rbSincronizar->isHidden());
    // The option is hidden yet still checked, so the run remains a synchronisation. That is what
    // leads to type 3 in the rows at the end.
    EXPECT_TRUE(j->rbSincronizar->isChecked());
    EXPECT_FALSE(j->rbInternet->isEnabled());
    // the user picks the folder in the tree
    auto* modelo = qobject_cast<QFileSystemModel*>(j->trDiretorios->model());
    ASSERT_NE(modelo, nullptr);
    // Only the tree is touched. Choosing a folder there has to select the folder option and fill
    // in the path by itself, as the next checks require.
    j->trDiretorios->setCurrentIndex(modelo->index(destino));
    EXPECT_TRUE(j->rbPasta->isChecked());
    // The edit shows the path with the platform's separators, while PastaDestino() returns it in
    // Qt's form.
    EXPECT_EQ(j->edDiretorio->text(), QDir::toNativeSeparators(QDir::cleanPath(destino)));
    EXPECT_EQ(j->PastaDestino(), QDir::cleanPath(destino));
    j->btConfirmar->click();

    EXPECT_TRUE(comandos.isEmpty());
    EXPECT_EQ(j->lbExportacao->text(), QStringLiteral("Exportação finalizada com sucesso"));
    const QStringList l = arquivos(destino);
    // One archive and one document per farm make four files; the two filters below split them by
    // prefix and extension.
    ASSERT_EQ(l.size(), 4) << l.join(' ').toStdString() << mensagens.join('\n').toStdString();
    EXPECT_EQ(l.filter(QRegularExpression(QStringLiteral("^zip_VandorelMirel.*\\.vdr$"))).size(), 2);
    EXPECT_EQ(l.filter(QRegularExpression(QStringLiteral("^VandorelMirel.*\\.XML$"))).size(), 2);
    // The files are moved, not copied, so the working folder ends up empty.
    EXPECT_TRUE(arquivos(trabalho).isEmpty()) << arquivos(trabalho).join(' ').toStdString();
    // a synchronisation never confirmed goes as three months and is recorded so
    EXPECT_EQ(exportacoes(), QStringList({linha(1, QStringLiteral("3")), linha(2, QStringLiteral("3"))}));
}

TEST_F(ExportaVandorel, GranjaInconsistenteCancelarNaoGeraNadaEFecha) {
    // farm 2 checks its gilts' age and has one long past it
    r->Executa(QStringLiteral(
        "INSERT INTO emrChecagensGranja (cdChecagensGranja, cdEmpresa, flMarras, flVazias, flGestantes, flLactantes, flDescartadas, "
        "flDescartados, flReprodutoresParados, flSaidaLotes, flEstoqueIngrediente, flEstoqueRacao, flEstoqueVacina, "
        "flEstoqueMaterial, IdadeMarra, nuDiasVazia, nuDiasGestante, nuDiasLactante, nuDiasDescartada, nuDiasDescartado, "
        "nuDiasParado, nuDiasSaidaLote) VALUES (72, 2, 'S', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 240, 15, 120, "
        "30, 30, 30, 30, 10)"));
    const int marra = r->InsereMatriz(QStringLiteral("G900"), QDate::currentDate().addDays(-30), 2);
    // The birth is put 500 days back, well over the 240 given as IdadeMarra in the check settings,
    // and the sow belongs to farm 2. That makes farm 2 the inconsistent one and leaves farm 1 out
    // of the question.
    r->Executa(QStringLiteral("UPDATE emrMatriz SET dtNascimento = '%1' WHERE cdMatriz = %2")
                   .arg(QDate::currentDate().addDays(-500).toString(Qt::ISODate))
                   .arg(marra));
    // Makes the confirmation return 7, the answer that gives up the export.
    respostaPergunta = 7;
    auto j = abre();
    j->rbTodos->click();
    j->btConfirmar->click();
    // The sow goes before the first expectation, so that a failed one cannot leave her in the
    // shared database. The check settings can stay, as SetUp deletes them.
    r->Executa(QStringLiteral("DELETE FROM emrMatriz WHERE cdMatriz = %1").arg(marra));

    // With one farm the question uses the singular wording with the name in quotes. The list with
    // a line per farm appears when there are more.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral(
                             "A granja \"GRANJA DOIS\" apresenta inconsistências nos seus dados.\rEssas inconsistências podem "
                             "interferir nos índices de produtividade avaliados.\r\rO que você deseja fazer? ")});
    // The reason is kept on the window and not shown as a message: the list above holds the
    // question alone.
    EXPECT_EQ(j->MensagemAbortada(), QStringLiteral("A exportação não foi gerada por apresentar inconsistências nos dados"));
    EXPECT_FALSE(j->isVisible());
    // Cancelling stops farm 1 as well, although it has no inconsistency: no command, no file and
    // no row.
    EXPECT_TRUE(comandos.isEmpty());
    EXPECT_TRUE(arquivos(trabalho).isEmpty());
    EXPECT_TRUE(exportacoes().isEmpty());
    EXPECT_EQ(vdAplicacao.GetEmpresa(), QStringLiteral("1"));
}

TEST_F(ExportaVandorel, SegundaGranjaQueFalhaNaoDesfazAPrimeira) {
    // the second farm's record is refused by the database, after its files were written
    r->Executa(QStringLiteral("CREATE EXCEPTION EX_TESTE_EXPORTACAO 'recusada'"));
    // The trigger lets farm 1's row through and raises the exception for farm 2's. The exception
    // has to exist first, because the trigger's body names it.
    r->Executa(QStringLiteral("CREATE TRIGGER TR_TESTE_EXPORTACAO FOR emrExportacao BEFORE INSERT AS BEGIN "
                              "IF (NEW.cdEmpresa = 2) THEN EXCEPTION EX_TESTE_EXPORTACAO; END"));
    auto j = abre();
    j->rbTodos->click();
    j->btConfirmar->click();
    // Dropped in the reverse order, since the trigger depends on the exception, and before the
    // assertions: an ASSERT that fails leaves the test at once, and the trigger would then refuse
    // farm 2 in the tests that follow.
    r->Executa(QStringLiteral("DROP TRIGGER TR_TESTE_EXPORTACAO"));
    r->Executa(QStringLiteral("DROP EXCEPTION EX_TESTE_EXPORTACAO"));

    EXPECT_EQ(j->lbExportacao->text(), QStringLiteral("Problemas na exportação. O arquivo de exportação não foi criado."));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.first().contains(QStringLiteral("recusada"))) << mensagens.first().toStdString();
    // Both commands are farm 1's. Farm 2's files had been written when its row was refused, but
    // they are not handed over, so nothing is sent without a record of it.
    ASSERT_EQ(comandos.size(), 2);
    for (const Parlavo::TComando& c : comandos) EXPECT_EQ(c.argumentos.value(8), QStringLiteral("{GRANJA-1}"));
    EXPECT_EQ(exportacoes(), QStringList{linha(1, QStringLiteral("T"))});
    EXPECT_TRUE(arquivos(trabalho).filter(QRegularExpression(QStringLiteral("^zip_VandorelMirel.{11}002"))).isEmpty())
        << arquivos(trabalho).join(' ').toStdString();
    // The user can try again, and the farm of before is current even after an error.
    EXPECT_TRUE(j->btConfirmar->isEnabled());
    EXPECT_EQ(vdAplicacao.GetEmpresa(), QStringLiteral("1"));
}

TEST_F(ExportaVandorel, GranjaSemNadaNovoNaoEnviaNemRegistraEAindaTerminaComSucesso) {
    // farm 2 no longer takes part; farm 1's last synchronisation is confirmed after its last change
    r->Executa(QStringLiteral("UPDATE emrEmpresa SET flParticipaRanking = 'N' WHERE cdEmpresa = 2"));
    const QDateTime agora = QDateTime::currentDateTime().addSecs(-5);
    // The log entry and the confirmation carry the same time, so nothing in the log is later than
    // the confirmation and the synchronisation has nothing to send.
    r->Conexao().ExecutaComando(SQLGravaLog(QStringLiteral("1"), {}, {}, QStringLiteral("901"), QStringLiteral("emrRaca"),
                                            QStringLiteral("teste"), QStringLiteral("A"), QStringLiteral("0"), agora));
    // The confirmation is stored under the farm's GUID as text, in whole seconds.
    GravaIniSistema(QStringLiteral("SyncKestra"), QStringLiteral("{GRANJA-1}"), agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    auto j = abre();
    j->btConfirmar->click();
    // The value is outside the tables that SetUp resets. If it stayed, farm 1 would count as
    // confirmed in later tests, and the one without internet expects a farm never confirmed,
    // recorded as type 3.
    GravaIniSistema(QStringLiteral("SyncKestra"), QStringLiteral("{GRANJA-1}"), QString());

    EXPECT_TRUE(comandos.isEmpty());
    EXPECT_TRUE(exportacoes().isEmpty());
    EXPECT_TRUE(arquivos(trabalho).isEmpty()) << arquivos(trabalho).join(' ').toStdString();
    // Having nothing to send is not an error: the message is the same as after a real export.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Exportação finalizada com sucesso")});
}

TEST_F(ExportaVandorel, NenhumaGranjaParticipandoAvisaEFecha) {
    // No WHERE, so no farm at all is left to export. SetUp gives farms 1 and 2 their flag back.
    r->Executa(QStringLiteral("UPDATE emrEmpresa SET flParticipaRanking = 'N'"));
    auto j = abre();
    j->btConfirmar->click();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("É necessário selecionar ao menos uma granja.")});
    // Here the window closes by itself after the warning, unlike after a successful run.
    EXPECT_FALSE(j->isVisible());
    EXPECT_TRUE(comandos.isEmpty());
}

// Runs the export without the window, through the same starter hook. The order of documents and
// record files is that of the window, but the record file is sent unpacked and the rows get no
// type.
TEST_F(ExportaVandorel, ExportacaoAutomaticaEntregaDocumentoERegistroSemCompactarERestauraAGranja) {
    vdAplicacao.SetEmpresa(QStringLiteral("2"));
    vdAplicacao.SetNomeEmpresa(QStringLiteral("GRANJA DOIS"));
    QStringList granjas;
    TPassosExportacao passos;
    // Notes each switch of farm and also applies it, because the final farm is checked in the
    // application object.
    passos.defineEmpresa = [&](const TGranjaExportacao& g) {
        granjas << g.cdEmpresa;
        vdAplicacao.SetEmpresa(g.cdEmpresa);
    };
    const QStringList exportadas = ExportaAutomaticamenteSync(r->Conexao(), passos, {QStringLiteral("2"), QStringLiteral("GRANJA DOIS")},
                                                              QDate::currentDate());
    EXPECT_EQ(exportadas, QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    // The third entry is the return to the farm of before. Farms 1 and 2 are exported, then farm
    // 2, passed in as the current one, is set again.
    EXPECT_EQ(granjas, QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2")}));
    EXPECT_EQ(vdAplicacao.GetEmpresa(), QStringLiteral("2"));
    ASSERT_EQ(comandos.size(), 4) << mensagens.join('\n').toStdString();
    for (int i = 0; i < 4; ++i) {
        const QStringList& a = comandos[i].argumentos;
        EXPECT_EQ(a.value(0), i % 2 == 0 ? QStringLiteral("3") : QStringLiteral("1")) << i;
        EXPECT_EQ(a.value(5), QFileInfo(a.value(4)).fileName());
        EXPECT_EQ(a.value(7), QStringLiteral("TRUE"));
        EXPECT_EQ(a.value(8), i < 2 ? QStringLiteral("{GRANJA-1}") : QStringLiteral("{GRANJA-2}"));
        // The even positions hold the documents and the odd ones the plain .vdr files, with no
        // "zip_" in front.
        EXPECT_TRUE(a.value(5).endsWith(i % 2 == 0 ? QStringLiteral(".XML") : QStringLiteral(".vdr"))) << a.value(5).toStdString();
        EXPECT_FALSE(a.value(5).startsWith(QStringLiteral("zip_")));
    }
    // the record file goes as written, trailer included
    EXPECT_TRUE(QString::fromLatin1(BytesArquivo(comandos[1].argumentos.value(4))).contains(QRegularExpression(QStringLiteral("\r\n99\\^\\^\\d+\r\n$"))));
    // An empty type, where the window would have written T or 3.
    EXPECT_EQ(exportacoes(), QStringList({linha(1, QString()), linha(2, QString())}));
}

// ---- the window-free steps -------------------------------------------------------------------

TEST(ExportacaoVandorelPassos, PastaEscolhidaSemSeparadorFinalEVirtualViraAPastaDeTrabalho) {
    TAmbienteTeste amb;
    const QString trabalho = amb.Arquivo(QStringLiteral("trabalho"));
    const QString pasta = amb.Arquivo(QStringLiteral("escolhida"));
    QDir().mkpath(pasta);
    // Only the chosen folder is created. A trailing separator is dropped, except from the root,
    // which is nothing but a separator. A name that is no real folder, an empty text and a path
    // that does not exist all fall back to the working folder.
    struct TCaso {
        QString escolhida, esperada;
    } casos[] = {{pasta + QStringLiteral("/"), QDir::cleanPath(pasta)},
                 {pasta, QDir::cleanPath(pasta)},
                 {QStringLiteral("Meu Computador"), QDir::cleanPath(trabalho)},
                 {QString(), QDir::cleanPath(trabalho)},
                 {pasta + QStringLiteral("/nao-existe"), QDir::cleanPath(trabalho)},
                 {QStringLiteral("/"), QStringLiteral("/")}};
    for (const TCaso& c : casos) EXPECT_EQ(PastaDestinoExportacao(c.escolhida, trabalho), c.esperada) << c.escolhida.toStdString();
}

TEST(ExportacaoVandorelPassos, TresGranjasInconsistentesUmaLinhaCadaNaPergunta) {
    const TPerguntaInconsistencia p = PerguntaInconsistencia({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // The text and its values come apart and are joined here. Three farms give three "* name"
    // lines, and the closing sentence follows the last one directly, without an empty line between
    // them.
    EXPECT_EQ(SubstituiParametros(p.texto, p.valores),
              QStringLiteral("As seguintes granjas apresentam inconsistências nos seus dados:\r\n* A\r\n* B\r\n* C\r\nEssas "
                             "inconsistências podem interferir nos índices de produtividade avaliados.\r\rO que você deseja fazer? "));
}

TEST(ExportacaoVandorelPassos, ArquivoAusenteAoMoverDizQualEra) {
    TAmbienteTeste amb;
    const QString falta = amb.Arquivo(QStringLiteral("falta.XML"));
    try {
        // The file is not created, so the move has to throw. FAIL inside the try is reached only
        // if it does not.
        MoveArquivoParaPasta(falta, amb.Pasta());
        FAIL() << "moved";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Problema ao localizar o arquivo a ser movido para a pasta, favor tentar novamente...\r"
                                               "Arquivo: ") +
                                    QDir::toNativeSeparators(falta) + QStringLiteral("\r"));
    }
}

}  // namespace
