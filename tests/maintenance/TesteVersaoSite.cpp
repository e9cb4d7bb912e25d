// The update offer of the installation report's answer, the question window, the start of
// the updater and the install of a finished download at start, with a stand-in updater.
#include "core/app/Email.h"
#include "core/text/Mensagem.h"
#include "core/util/SistemaIni.h"
#include "maintenance/MetodosVersaoSite.h"
#include "maintenance/RelogioManutencao.h"
#include "maintenance/TfvdNovaVersaoDisponivel.h"
#include "programs/ProgramaTeste.h"
#include "support/AmbienteTeste.h"
#include "support/JanelaAberta.h"
#include "support/NomeCaso.h"
#include "support/ParLocal.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace uvdMetodosVersaoSite;

namespace {

// Every date the tests write or expect is counted from this day, so the literals "20/12/2026"
// further down have to change together with it.
const QDate kHoje(2026, 12, 20);
// Handed to the updater as its first argument and compared only as text; no test creates or runs a
// file at this path.
const QString kPrograma = QStringLiteral("/opt/mirel/bin/mirel");

QString Resposta(const QString& tipo, const QString& versao = QStringLiteral("7.2.10.0"),
                 const QString& arquivo = QStringLiteral("Mirel_7_2_10_0.zip")) {
    // The three-value form of arg() replaces all markers in one pass, so a percent sign inside a
    // value would not be taken for another marker.
    return QStringLiteral(R"({"success": true, "result": {"numeroVersao": "%1", "nomeExecutavelAtualizacaoProduto": "%2", "tipoAtualizacao": "%3"}})")
        .arg(versao, arquivo, tipo);
}

// One recorded call of the launcher. SetUp fills it by position, so the order of the fields must
// match the order of the launcher's parameters.
struct Inicio {
    QString programa;
    QStringList argumentos;
    QString pasta;
};

// Runs the update code against a temporary environment in which starts and messages are recorded
// instead of carried out. The update environment, the message handler and the last offer read are
// shared by the whole process, so SetUp installs them and TearDown has to put them back for each
// test.
class AtualizacaoVersao : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(amb.Arquivo(QStringLiteral("bin")));
        amb.EscreveArquivo(QStringLiteral("bin/brisbel"), QStringLiteral("#!/bin/sh\nexit 0\n"));
        // The updater has to be executable by its owner. The test that really starts it writes
        // another script to the same path without setting permissions itself, so it depends on
        // this line.
        QFile::setPermissions(amb.Arquivo(QStringLiteral("bin/brisbel")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        TAmbienteAtualizacao a;
        // The call is recorded before the answer is returned, so a refused start still counts in
        // inicios. That lets a test tell "tried and failed" (one entry, false) from "never tried"
        // (no entry).
        a.lancador = [this](const QString& programa, const QStringList& argumentos, const QString& pasta) {
            inicios.append({programa, argumentos, pasta});
            return lancadorResponde;
        };
        a.pastaPrograma = amb.Arquivo(QStringLiteral("bin"));
        a.caminhoPrograma = kPrograma;
        a.versaoPrograma = QStringLiteral("7.2.9.9");
        // Reads the member when it is called, not when SetUp runs, so a test can set administrador
        // to false in its body and still take effect.
        a.usuarioAdministrador = [this] { return administrador; };
        a.conectado = [] { return true; };
        a.serieInstalacao = [] { return QStringLiteral("SERIE-123"); };
        a.dono = [] { return nullptr; };
        a.esperaInstalacaoMs = 0;
        DefineAmbienteAtualizacao(a);
        // Answers message boxes without opening them: the text is kept for checking and
        // respostaMensagem is returned as the pressed button. It is read at each call, so one test
        // can answer first yes and then no.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return respostaMensagem;
        });
    }
    // The installed functions capture this fixture by pointer, so they must be replaced before it
    // is destroyed; otherwise a later call would reach a dead object.
    void TearDown() override {
        DefineAmbienteAtualizacao({});
        DefineRespostaMensagens(nullptr);
        // Reading an empty answer resets the stored offer to empty version, empty file and
        // NAO_ATUALIZA, as the "vazia" case checks, so no offer carries over into the next test.
        LeOfertaAtualizacao(QString());
    }
    QString Ini(const char* secao, const char* chave) const { return LeIniSistema(QLatin1String(secao), QLatin1String(chave)); }
    void GravaIni(const char* secao, const char* chave, const QString& v) const {
        GravaIniSistema(QLatin1String(secao), QLatin1String(chave), v);
    }
    // Ends with a slash, so tests append a file name directly.
    QString Temp() const { return amb.Arquivo(QStringLiteral("temp/")); }

    TAmbienteTeste amb;
    // A member rather than a local of SetUp, so the day stays fixed from before SetUp until after
    // TearDown.
    const RelogioManutencao::TDiaFixo dia{kHoje};
    QList<Inicio> inicios;
    // What the recording launcher returns; false plays an updater that could not be started.
    bool lancadorResponde = true;
    bool administrador = true;
    QStringList mensagens;
    // 6 is the Yes button and 7 is No, the values of the Windows message box.
    int respostaMensagem = 6;
};

// ---- reading the offer

struct CasoOferta {
    // lida is the expected return value, while versao, arquivo and tipo are the expected stored
    // offer. They are separate because a refused answer can still leave some items filled in.
    const char* nome;
    const char* resposta;
    bool lida;
    const char* versao;
    const char* arquivo;
    const char* tipo;
};

// AtualizacaoVersao already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LeituraOferta : public AtualizacaoVersao, public ::testing::WithParamInterface<CasoOferta> {};

TEST_P(LeituraOferta, LeOsTresItens) {
    const CasoOferta& c = GetParam();
    // The read comes first because Oferta() returns what the last read stored, also when that read
    // returned false.
    EXPECT_EQ(LeOfertaAtualizacao(QString::fromUtf8(c.resposta)), c.lida);
    EXPECT_EQ(Oferta().versao, QString::fromUtf8(c.versao));
    EXPECT_EQ(Oferta().arquivo, QString::fromUtf8(c.arquivo));
    EXPECT_EQ(Oferta().tipo, QString::fromUtf8(c.tipo));
}

// Only a JSON boolean true in success is accepted; the text "true" is refused and leaves the offer
// empty. A missing type is no error and becomes NAO_ATUALIZA. Without a file name the read fails
// but version and type stay stored, whereas a numeric version leaves even the file empty although
// the answer carries "M.zip". NomeCaso turns the descriptions into test names, which googletest
// does not allow to contain spaces.
INSTANTIATE_TEST_SUITE_P(
    AtualizacaoVersao, LeituraOferta,
    ::testing::Values(
        CasoOferta{"completa", R"({"success": true, "result": {"numeroVersao": "7.2.10.0", "nomeExecutavelAtualizacaoProduto": "M.zip", "tipoAtualizacao": "AUTOMATICA"}})",
                   true, "7.2.10.0", "M.zip", "AUTOMATICA"},
        CasoOferta{"sem tipo vale nao atualiza", R"({"success": true, "result": {"numeroVersao": "7.2.10.0", "nomeExecutavelAtualizacaoProduto": "M.zip"}})",
                   true, "7.2.10.0", "M.zip", "NAO_ATUALIZA"},
        CasoOferta{"success como texto", R"({"success": "true", "result": {"numeroVersao": "7.2.10.0", "nomeExecutavelAtualizacaoProduto": "M.zip", "tipoAtualizacao": "AUTOMATICA"}})",
                   false, "", "", "NAO_ATUALIZA"},
        CasoOferta{"sem success", R"({"result": {"numeroVersao": "7.2.10.0", "nomeExecutavelAtualizacaoProduto": "M.zip"}})", false, "", "",
                   "NAO_ATUALIZA"},
        CasoOferta{"success falso", R"({"success": false, "result": {"numeroVersao": "7.2.10.0", "nomeExecutavelAtualizacaoProduto": "M.zip"}})",
                   false, "", "", "NAO_ATUALIZA"},
        CasoOferta{"sem nome de arquivo", R"({"success": true, "result": {"numeroVersao": "7.2.10.0", "tipoAtualizacao": "AUTOMATICA"}})",
                   false, "7.2.10.0", "", "AUTOMATICA"},
        CasoOferta{"versao numerica", R"({"success": true, "result": {"numeroVersao": 7, "nomeExecutavelAtualizacaoProduto": "M.zip"}})",
                   false, "", "", "NAO_ATUALIZA"},
        CasoOferta{"nao e json", "<html>erro</html>", false, "", "", "NAO_ATUALIZA"},
        CasoOferta{"vazia", "", false, "", "", "NAO_ATUALIZA"}),
    [](const auto& info) { return NomeCaso(info.param.nome); });

struct CasoVersao {
    const char* nome;
    const char* oferecida;
    const char* atual;
    bool maisNova;
};

// Needs no update environment, since both versions are passed to the function directly.
class ComparaVersao : public ::testing::TestWithParam<CasoVersao> {};

TEST_P(ComparaVersao, PelasQuatroPartes) {
    const CasoVersao& c = GetParam();
    EXPECT_EQ(VersaoMaisNova(QLatin1String(c.oferecida), QLatin1String(c.atual)), c.maisNova);
}

INSTANTIATE_TEST_SUITE_P(AtualizacaoVersao, ComparaVersao,
                         ::testing::Values(CasoVersao{"terceira parte 10 maior que 9", "7.2.10.0", "7.2.9.9", true},
                                           CasoVersao{"a mesma", "7.2.5.3", "7.2.5.3", false},
                                           CasoVersao{"mais velha", "7.2.5.2", "7.2.5.3", false},
                                           CasoVersao{"mesma escrita de outro jeito", "7.02.05.03", "7.2.5.3", false},
                                           CasoVersao{"texto invalido", "sete", "7.2.5.3", false}),
                         [](const auto& info) { return NomeCaso(info.param.nome); });

// ---- the semi-automatic question

struct CasoLembrete {
    const char* nome;
    // The version the user was last asked about, as saved in the settings before the offer
    // arrives.
    const char* versaoAvisada;
    int diasDesdeAviso;  // -1: no date
    bool mostra;
};

class LembreteSemiAutomatica : public AtualizacaoVersao, public ::testing::WithParamInterface<CasoLembrete> {};

TEST_P(LembreteSemiAutomatica, PerguntaPelaVersaoEPelaData) {
    const CasoLembrete& c = GetParam();
    GravaIni("AtualizacaoSemiAutomatica", "nmVersaoSite", QString::fromLatin1(c.versaoAvisada));
    // The date is stored as text in day/month/year: 7 days before 20/12/2026 gives "13/12/2026". A
    // negative count writes an empty text, the state of a user who was never asked.
    GravaIni("AtualizacaoSemiAutomatica", "dtAviso",
             c.diasDesdeAviso < 0 ? QString() : kHoje.addDays(-c.diasDesdeAviso).toString(QStringLiteral("dd/MM/yyyy")));
    // The second function answers the window while the first is still waiting on it. AoMostrar
    // reports whether the window appeared, which is the result under test.
    const bool mostrou = AoMostrar<TfvdNovaVersaoDisponivel>([] { ProcessaRespostaAtualizacao(Resposta(QStringLiteral("SEMI_AUTOMATICA"))); },
                                                            [](TfvdNovaVersaoDisponivel& j) { j.btLembrarMaisTarde->click(); });
    EXPECT_EQ(mostrou, c.mostra);
    EXPECT_EQ(Ini("AtualizacaoSemiAutomatica", "nmVersaoSite"), QStringLiteral("7.2.10.0"));
    // Postponing stamps today, which starts a new waiting period. When nothing was shown the date
    // is left out of the check.
    if (c.mostra) EXPECT_EQ(Ini("AtualizacaoSemiAutomatica", "dtAviso"), QStringLiteral("20/12/2026"));
    EXPECT_TRUE(inicios.isEmpty());
}

// The waiting period ends on the seventh day: after 6 days the same version stays silent, after 7
// it asks again. A missing date counts as expired, and a version other than the remembered one
// asks at once, even a day later.
INSTANTIATE_TEST_SUITE_P(AtualizacaoVersao, LembreteSemiAutomatica,
                         ::testing::Values(CasoLembrete{"mesma versao ha 6 dias", "7.2.10.0", 6, false},
                                           CasoLembrete{"mesma versao ha 7 dias", "7.2.10.0", 7, true},
                                           CasoLembrete{"mesma versao sem data", "7.2.10.0", -1, true},
                                           CasoLembrete{"outra versao um dia depois", "7.2.9.12", 1, true}),
                         [](const auto& info) { return NomeCaso(info.param.nome); });

// The installed version is the first constructor argument and the offered one the second; the two
// labels checked below would show them swapped if the order changed.
TEST_F(AtualizacaoVersao, JanelaMostraAsVersoesEOsTextos) {
    TfvdNovaVersaoDisponivel j(QStringLiteral("7.2.9.9"), QStringLiteral("7.2.10.0"));
    EXPECT_EQ(j.objectName(), QStringLiteral("fvdNovaVersaoDisponivel"));
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Atualizador Versão"));
    EXPECT_EQ(j.lbMSG2->text(), QStringLiteral("Mantenha-se atualizado"));
    EXPECT_TRUE(j.lbTexto->text().startsWith(QStringLiteral("Uma nova versão do ")));
    // The text is built from a template with a %P marker, which must have been replaced before the
    // window is shown.
    EXPECT_FALSE(j.lbTexto->text().contains(QStringLiteral("%P")));
    EXPECT_EQ(j.lbMSG4->text(), QStringLiteral("Sua versão:"));
    EXPECT_EQ(j.lbMSG5->text(), QStringLiteral("Versão atual:"));
    EXPECT_EQ(j.lbVersao->text(), QStringLiteral("7.2.9.9"));
    EXPECT_EQ(j.lbVersaoSite->text(), QStringLiteral("7.2.10.0"));
    EXPECT_EQ(j.cbBuscarAuto->text(), QStringLiteral("Não buscar mais atualizações"));
    EXPECT_EQ(j.btAtualizarAgora->text(), QStringLiteral("Atualizar agora"));
    EXPECT_EQ(j.btLembrarMaisTarde->text(), QStringLiteral("Lembrar mais tarde"));
}

TEST_F(AtualizacaoVersao, AtualizarAgoraSemBuscarMaisIniciaSemModoEDesligaAVerificacao) {
    GravaIniSistema(ChaveSistemaIni::VerificaAtualizacaoAuto, QStringLiteral("S"));
    ASSERT_TRUE(AoMostrar<TfvdNovaVersaoDisponivel>([] { ProcessaRespostaAtualizacao(Resposta(QStringLiteral("SEMI_AUTOMATICA"))); },
                                                    [](TfvdNovaVersaoDisponivel& j) {
                                                        // The box has to be ticked before the click, because
                                                        // the click ends the question and the box is
                                                        // evaluated with it.
                                                        j.cbBuscarAuto->setChecked(true);
                                                        j.btAtualizarAgora->click();
                                                    }));
    ASSERT_EQ(inicios.size(), 1);
    EXPECT_EQ(inicios[0].programa, amb.Arquivo(QStringLiteral("bin/brisbel")));
    // Two arguments and no third: a start chosen by the user passes no mode, unlike "1" for the
    // automatic download and "2" for the install at start.
    EXPECT_EQ(inicios[0].argumentos, (QStringList{kPrograma, QStringLiteral("Mirel_7_2_10_0.zip")}));
    // Both sides go through QDir so that a trailing slash or another spelling of the same folder
    // does not count as a difference.
    EXPECT_EQ(QDir(inicios[0].pasta).absolutePath(), QDir(Temp()).absolutePath());
    EXPECT_EQ(LeIniSistema(ChaveSistemaIni::VerificaAtualizacaoAuto), QStringLiteral("N"));
    // Updating now is no postponement, so no reminder date is written, and the state of the
    // automatic download stays untouched.
    EXPECT_TRUE(Ini("AtualizacaoSemiAutomatica", "dtAviso").isEmpty());
    EXPECT_TRUE(Ini("AtualizacaoAutomatica", "Status").isEmpty());
}

// Closing the window counts as "Lembrar mais tarde": the date is stamped and nothing starts. With
// the box unticked the automatic check stays "S".
TEST_F(AtualizacaoVersao, FecharAJanelaAdiaEMantemAVerificacao) {
    GravaIniSistema(ChaveSistemaIni::VerificaAtualizacaoAuto, QStringLiteral("S"));
    ASSERT_TRUE(AoMostrar<TfvdNovaVersaoDisponivel>([] { ProcessaRespostaAtualizacao(Resposta(QStringLiteral("SEMI_AUTOMATICA"))); },
                                                    [](TfvdNovaVersaoDisponivel& j) { j.close(); }));
    EXPECT_TRUE(inicios.isEmpty());
    EXPECT_EQ(Ini("AtualizacaoSemiAutomatica", "dtAviso"), QStringLiteral("20/12/2026"));
    EXPECT_EQ(LeIniSistema(ChaveSistemaIni::VerificaAtualizacaoAuto), QStringLiteral("S"));
}

// ---- the automatic offer

TEST_F(AtualizacaoVersao, OfertaAutomaticaGravaOEstadoEBaixaComModo1) {
    ProcessaRespostaAtualizacao(Resposta(QStringLiteral("AUTOMATICA")));
    ASSERT_EQ(inicios.size(), 1);
    EXPECT_EQ(inicios[0].argumentos, (QStringList{kPrograma, QStringLiteral("Mirel_7_2_10_0.zip"), QStringLiteral("1")}));
    // "E" marks a download that was started but not finished. The install at the next start acts
    // on "B" only, so this state alone never leads to an install.
    EXPECT_EQ(Ini("AtualizacaoAutomatica", "Status"), QStringLiteral("E"));
    EXPECT_EQ(Ini("AtualizacaoAutomatica", "nuVersaoSite"), QStringLiteral("7.2.10.0"));
    EXPECT_EQ(Ini("AtualizacaoAutomatica", "nuSerie"), QStringLiteral("SERIE-123"));
    EXPECT_EQ(Ini("AtualizacaoAutomatica", "dtDownload"), QStringLiteral("20/12/2026"));
}

// status is the state before the offer arrives and also the one expected afterwards.
struct CasoSemInicio {
    const char* nome;
    const char* tipo;
    const char* versao;
    const char* status;
};

class OfertaSemInicio : public AtualizacaoVersao, public ::testing::WithParamInterface<CasoSemInicio> {};

TEST_P(OfertaSemInicio, NadaIniciaNemPergunta) {
    const CasoSemInicio& c = GetParam();
    GravaIni("AtualizacaoAutomatica", "Status", QLatin1String(c.status));
    const bool mostrou = AoMostrar<TfvdNovaVersaoDisponivel>(
        [&] { ProcessaRespostaAtualizacao(Resposta(QLatin1String(c.tipo), QLatin1String(c.versao))); },
        [](TfvdNovaVersaoDisponivel&) {});
    EXPECT_FALSE(mostrou);
    EXPECT_TRUE(inicios.isEmpty());
    // The state has to survive the offer. If "B" were overwritten here, the finished download
    // would no longer be installed at the next start.
    EXPECT_EQ(Ini("AtualizacaoAutomatica", "Status"), QLatin1String(c.status));
}

INSTANTIATE_TEST_SUITE_P(AtualizacaoVersao, OfertaSemInicio,
                         ::testing::Values(CasoSemInicio{"automatica com download pronto", "AUTOMATICA", "7.2.10.0", "B"},
                                           CasoSemInicio{"automatica da mesma versao", "AUTOMATICA", "7.2.9.9", ""},
                                           CasoSemInicio{"semi automatica mais velha", "SEMI_AUTOMATICA", "7.2.9.8", ""},
                                           CasoSemInicio{"nao atualiza", "NAO_ATUALIZA", "7.2.10.0", ""}),
                         [](const auto& info) { return NomeCaso(info.param.nome); });

TEST_F(AtualizacaoVersao, SemOAtualizadorNadaInicia) {
    QFile::remove(amb.Arquivo(QStringLiteral("bin/brisbel")));
    // The offer itself is valid and newer, so the missing updater file is the only thing left that
    // can prevent the start.
    ASSERT_TRUE(LeOfertaAtualizacao(Resposta(QStringLiteral("AUTOMATICA"))));
    EXPECT_FALSE(IniciaAtualizador(false));
    // No download is recorded as started either.
    ProcessaRespostaAtualizacao(Resposta(QStringLiteral("AUTOMATICA")));
    EXPECT_TRUE(Ini("AtualizacaoAutomatica", "Status").isEmpty());
    EXPECT_TRUE(Ini("AtualizacaoAutomatica", "nuVersaoSite").isEmpty());
    EXPECT_TRUE(inicios.isEmpty());
}

// The updater is started for real (detached), a script that writes down its arguments.
TEST_F(AtualizacaoVersao, LancadorDoProgramaIniciaOAtualizadorNaPastaTemp) {
    const QString registro = amb.Arquivo(QStringLiteral("argumentos.txt"));
    // The script writes the working folder and then one argument per line into a .tmp file and
    // renames it at the end. The rename makes the final name appear only with complete content, so
    // the waiting loop cannot read half a list.
    amb.EscreveArquivo(QStringLiteral("bin/brisbel"),
                       QStringLiteral("#!/bin/sh\npwd > '%1.tmp'\nfor a in \"$@\"; do echo \"$a\" >> '%1.tmp'; done\nmv '%1.tmp' '%1'\n").arg(registro));
    // A fresh environment without a lancador, so the program's own way of starting the updater is
    // used instead of the recording one from SetUp.
    TAmbienteAtualizacao a;
    a.pastaPrograma = amb.Arquivo(QStringLiteral("bin"));
    a.caminhoPrograma = kPrograma;
    a.versaoPrograma = QStringLiteral("7.2.9.9");
    DefineAmbienteAtualizacao(a);
    ASSERT_TRUE(LeOfertaAtualizacao(Resposta(QStringLiteral("AUTOMATICA"))));
    ASSERT_TRUE(IniciaAtualizador(true));
    // A detached process cannot be waited for, so the loop polls for its file, up to 300 times 50
    // ms, about 15 seconds.
    for (int i = 0; i < 300 && !QFileInfo::exists(registro); ++i) QTest::qWait(50);
    const QStringList linhas = amb.LeArquivo(QStringLiteral("argumentos.txt")).split('\n', Qt::SkipEmptyParts);
    // One line for the folder plus three arguments; IniciaAtualizador(true) is what adds the mode
    // "1" as the last one.
    ASSERT_EQ(linhas.size(), 4) << linhas.join('|').toStdString();
    // canonicalPath resolves symbolic links, since pwd may spell a temporary folder differently
    // from the path the test built.
    EXPECT_EQ(QDir(linhas[0]).canonicalPath(), QDir(Temp()).canonicalPath());
    EXPECT_EQ(linhas.mid(1), (QStringList{kPrograma, QStringLiteral("Mirel_7_2_10_0.zip"), QStringLiteral("1")}));
}

// ---- installing a finished download at start

class InstalacaoBaixada : public AtualizacaoVersao {
protected:
    // Leaves behind what a completed download leaves: the package in the temp folder and the saved
    // state "B" with file, version and serial number. Tests of other situations call this first
    // and then overwrite single values.
    void Baixado(const QString& versao, const QString& arquivo = QStringLiteral("Mirel_7_2_10_0.zip")) {
        QDir().mkpath(Temp());
        amb.EscreveArquivo(QStringLiteral("temp/") + arquivo, QStringLiteral("pacote"));
        GravaIni("AtualizacaoAutomatica", "Status", QStringLiteral("B"));
        GravaIni("AtualizacaoAutomatica", "nmArquivoatualizacao", arquivo);
        GravaIni("AtualizacaoAutomatica", "nuVersaoSite", versao);
        GravaIni("AtualizacaoAutomatica", "nuSerie", QStringLiteral("SERIE-123"));
    }
    // Holds after every outcome, success or failure. The state is used up by one attempt, so a
    // failing update is not tried again at each start.
    void ExpectEstadoLimpo() const {
        EXPECT_TRUE(Ini("AtualizacaoAutomatica", "Status").isEmpty());
        EXPECT_TRUE(Ini("AtualizacaoAutomatica", "nmArquivoatualizacao").isEmpty());
        EXPECT_TRUE(Ini("AtualizacaoAutomatica", "nuVersaoSite").isEmpty());
    }
};

TEST_F(InstalacaoBaixada, VersaoMaisNovaIniciaComModo2EEncerra) {
    Baixado(QStringLiteral("7.2.10.0"));
    // True tells the caller to end the program so that the updater can replace it; false lets the
    // start go on.
    EXPECT_TRUE(InstalaAtualizacaoBaixada());
    ASSERT_EQ(inicios.size(), 1);
    EXPECT_EQ(inicios[0].argumentos, (QStringList{kPrograma, QStringLiteral("Mirel_7_2_10_0.zip"), QStringLiteral("2")}));
    EXPECT_TRUE(QFileInfo::exists(Temp() + QStringLiteral("Mirel_7_2_10_0.zip")));  // the updater installs it
    ExpectEstadoLimpo();
}

TEST_F(InstalacaoBaixada, SemAdministradorNadaInstala) {
    administrador = false;
    Baixado(QStringLiteral("7.2.10.0"));
    EXPECT_FALSE(InstalaAtualizacaoBaixada());
    EXPECT_TRUE(inicios.isEmpty());
    ExpectEstadoLimpo();
}

TEST_F(InstalacaoBaixada, DownloadNaoTerminadoSoLimpaOEstado) {
    Baixado(QStringLiteral("7.2.10.0"));
    // Must come after Baixado, which writes "B". The package is present and newer, so only the
    // state can be the reason that nothing is installed.
    GravaIni("AtualizacaoAutomatica", "Status", QStringLiteral("E"));
    EXPECT_FALSE(InstalaAtualizacaoBaixada());
    EXPECT_TRUE(inicios.isEmpty());
    // An unfinished download keeps its file, in contrast to the failed installs further down,
    // which delete it.
    EXPECT_TRUE(QFileInfo::exists(Temp() + QStringLiteral("Mirel_7_2_10_0.zip")));
    ExpectEstadoLimpo();
}

TEST_F(InstalacaoBaixada, NomeComCaminhoNaoSaiDaPastaTemp) {
    // The file really exists at the place where "temp/../fora.zip" leads, so the refusal cannot
    // come from a missing file.
    amb.EscreveArquivo(QStringLiteral("fora.zip"), QStringLiteral("outro"));
    Baixado(QStringLiteral("7.2.10.0"));
    GravaIni("AtualizacaoAutomatica", "nmArquivoatualizacao", QStringLiteral("../fora.zip"));
    EXPECT_FALSE(InstalaAtualizacaoBaixada());
    EXPECT_TRUE(inicios.isEmpty());
    // A failed install deletes its package, so this also checks that the deletion does not reach
    // outside the temp folder.
    EXPECT_TRUE(QFileInfo::exists(amb.Arquivo(QStringLiteral("fora.zip"))));
    ExpectEstadoLimpo();
}

// Through the program's own start: the updater is started to install and the program ends
// before the database or any window is opened.
TEST_F(InstalacaoBaixada, InicioDoProgramaIniciaOAtualizadorEEncerra) {
    // The start of the program may change this global, so it is saved and put back before the
    // first ASSERT, which could leave the test early.
    const TvdAplicacao salvo = vdAplicacao;
    Baixado(QStringLiteral("7.2.10.0"));
    bool mostrou = false;
    EXPECT_EQ(ProgramaTeste::Executa([&](TfmrMenu&) { mostrou = true; }), 0);
    vdAplicacao = salvo;
    EXPECT_FALSE(mostrou);
    ASSERT_EQ(inicios.size(), 1);
    EXPECT_EQ(inicios[0].argumentos.value(2), QStringLiteral("2"));
    // The missing database file shows that the program ended before it got as far as creating one.
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo(QStringLiteral("bdmr.fdb"))));
    ExpectEstadoLimpo();
}

// Not newer: the failure report reaches the configured mailbox through a server that demands
// STARTTLS, and the downloaded file is deleted.
TEST_F(InstalacaoBaixada, VersaoNaoMaisNovaMandaORelatorioEApagaOArquivo) {
    // A local mail server that knows a single account; the Conta and Senha settings written below
    // must match it or the report would not be accepted.
    TSumidouroSmtp sink(QStringLiteral("atualizacao@granja.local"), QStringLiteral("c0nta#smtp"));
    QString erro;
    ASSERT_TRUE(sink.Inicia(&erro)) << erro.toStdString();
    // Clears the global certificate path in its destructor, so it is reset even when an ASSERT
    // returns from the middle of the test.
    struct RestauraCA {
        ~RestauraCA() { TvdEmail::ArquivoCA.clear(); }
    } restaura;
    // The mail client has to trust the certificate of the local server, otherwise the STARTTLS
    // step would fail.
    TvdEmail::ArquivoCA = sink.Certificado();
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Servidor"), QStringLiteral("127.0.0.1"));
    // The port is read from the running server, so this has to follow Inicia.
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Porta"), QString::number(sink.Porta()));
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Conta"), QStringLiteral("atualizacao@granja.local"));
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Senha"), QStringLiteral("c0nta#smtp"));
    GravaIni("AtualizacaoAutomatica", "EmailFalhaAtualizacao", QStringLiteral("erros@vandorel.local"));
    // Equal to the installed version, hence not newer. The package name still says 7_2_10_0, which
    // shows that the saved version decides and not the file name.
    Baixado(QStringLiteral("7.2.9.9"));

    EXPECT_FALSE(InstalaAtualizacaoBaixada());
    EXPECT_TRUE(inicios.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Temp() + QStringLiteral("Mirel_7_2_10_0.zip")));
    ExpectEstadoLimpo();
    const auto recebidas = sink.Mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    const auto& m = recebidas.first();
    EXPECT_TRUE(m.tls);
    EXPECT_EQ(m.para, QStringList{QStringLiteral("erros@vandorel.local")});
    EXPECT_EQ(m.assunto, QStringLiteral("Falha na atualização automática"));
    for (const char* linha : {"NuSerie: SERIE-123", "Versão atual: 7.2.9.9", "Versão atualização: 7.2.9.9", "Nome do arquivo: Mirel_7_2_10_0.zip"})
        EXPECT_TRUE(m.corpo.contains(QString::fromUtf8(linha))) << linha << "\n" << m.corpo.toStdString();
}

TEST_F(InstalacaoBaixada, AtualizadorQueNaoIniciaTambemApagaOArquivo) {
    lancadorResponde = false;
    Baixado(QStringLiteral("7.2.10.0"));
    EXPECT_FALSE(InstalaAtualizacaoBaixada());
    // One recorded call proves the start was attempted and refused, so the deletion below follows
    // from the launcher's answer and not from an earlier check.
    EXPECT_EQ(inicios.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(Temp() + QStringLiteral("Mirel_7_2_10_0.zip")));
    ExpectEstadoLimpo();
}

// ---- the database newer than the program

TEST_F(AtualizacaoVersao, BancoMaisNovoPerguntaComAsDuasVersoesESimAbreOAtualizador) {
    // The type NAO_ATUALIZA does not stop this question: with a database ahead of the program, it
    // is enough that the offered version is newer than the installed one.
    EXPECT_TRUE(PerguntaAtualizarVersao(Resposta(QStringLiteral("NAO_ATUALIZA")), QStringLiteral("7.2.10.0")));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0], QStringLiteral("Os dados do sistema estão numa versão superior à versão que está instalada (7.2.9.9).\r\r"
                                           "Para acessar o sistema, deve-se atualizá-lo primeiramente para a versão  7.2.10.0.\r\r"
                                           "Deseja atualizar o sistema agora?"));
    ASSERT_EQ(inicios.size(), 1);
    // No mode argument, as with "Atualizar agora", because here too the user asked for the update.
    EXPECT_EQ(inicios[0].argumentos, (QStringList{kPrograma, QStringLiteral("Mirel_7_2_10_0.zip")}));

    // "Não": still true, nothing started.
    respostaMensagem = 7;
    // True means the question was asked, whatever the answer, so a caller cannot conclude from it
    // that the updater is running.
    EXPECT_TRUE(PerguntaAtualizarVersao(Resposta(QStringLiteral("AUTOMATICA")), QStringLiteral("7.2.10.0")));
    EXPECT_EQ(inicios.size(), 1);
    // No newer offer: nothing asked.
    EXPECT_FALSE(PerguntaAtualizarVersao(Resposta(QStringLiteral("AUTOMATICA"), QStringLiteral("7.2.9.9")), QStringLiteral("7.2.10.0")));
    EXPECT_FALSE(PerguntaAtualizarVersao(QString(), QStringLiteral("7.2.10.0")));
    // One message for the yes and one for the no; the two calls without a newer offer added none.
    EXPECT_EQ(mensagens.size(), 2);
}

}  // namespace
