/*
 * Turns the answer of the installation report into an update offer and decides whether to ask the
 * user, start a background download or do nothing. The offer and the injected surroundings live in
 * two file-level variables: each answer read replaces the offer, and the start functions take the
 * file name and version from it, so reading must come first. What has to outlast the process goes
 * to the ini sections below. At a later start InstalaAtualizacaoBaixada uses that state once,
 * starts the updater if the download is newer, and empties the keys.
 */
#include "maintenance/MetodosVersaoSite.h"

#include "core/app/ConfiguracaoAplicacao.h"
#include "core/app/RelatorioPorEmail.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Arquivos.h"
#include "core/util/Plataforma.h"
#include "core/util/SistemaIni.h"
#include "core/util/Versao.h"
#include "maintenance/ManutencaoBD.h"
#include "maintenance/RelogioManutencao.h"
#include "maintenance/TfvdNovaVersaoDisponivel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

namespace {

using namespace uvdMetodosVersaoSite;

TAmbienteAtualizacao g_ambiente;
// IniciaAtualizador and PerguntaAtualizacaoSemiAutomatica take no offer as a parameter: they use
// whatever the last LeOfertaAtualizacao left here.
TOfertaAtualizacao g_oferta;

// The first section holds the state of a background download, the second the last version offered
// by question and the day it was put off.
const QString kAutomatica = QStringLiteral("AtualizacaoAutomatica");
const QString kSemiAutomatica = QStringLiteral("AtualizacaoSemiAutomatica");

QString le(const QString& secao, const char* chave) { return LeIniSistema(secao, QLatin1String(chave)); }
void grava(const QString& secao, const char* chave, const QString& valor) { GravaIniSistema(secao, QLatin1String(chave), valor); }

// An injected check replaces the platform's one entirely; the two are not combined.
bool administrador() {
    return g_ambiente.usuarioAdministrador ? g_ambiente.usuarioAdministrador() : Plataforma::UsuarioAdministrador();
}

QString pastaPrograma() {
    return g_ambiente.pastaPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : g_ambiente.pastaPrograma;
}

QString caminhoPrograma() {
    return g_ambiente.caminhoPrograma.isEmpty() ? QCoreApplication::applicationFilePath() : g_ambiente.caminhoPrograma;
}

// The updater runs from the program's own folder: Linux lets it replace its files while it runs,
// so it needs no copy of its own elsewhere. Missing: nothing starts, and the log says so.
bool atualizadorPresente() {
    const QString programa = CaminhoAtualizador();
    if (QFileInfo(programa).isExecutable()) return true;
    GravaLogConexao(TConfiguracaoAplicacao::RetornaCaminhoBanco(), SubstituiParametros(MsgAtualizadorAusente(), {programa}));
    return false;
}

// The updater gets the program's file, the update's file and, when not empty, the mode: two
// arguments open its own window, a third of "1" downloads and "2" installs. Its working folder is
// the temporary folder, where InstalaAtualizacaoBaixada later looks for the download. True means
// only that the process started, not that the update worked.
bool iniciaModo(const QString& arquivo, const QString& modo) {
    if (!atualizadorPresente()) return false;
    QStringList argumentos{caminhoPrograma(), arquivo};
    if (!modo.isEmpty()) argumentos << modo;
    const QString pasta = RetornaPastaTemp();
    if (g_ambiente.lancador) return g_ambiente.lancador(CaminhoAtualizador(), argumentos, pasta);
    return QProcess::startDetached(CaminhoAtualizador(), argumentos, pasta);
}

}  // namespace

// Numbers start at 1, so n = 3 reads textos[2] and uses the key "uvdCadUsuario_MSG_3"; outside 1
// to 8 the result is empty. The table, the limit and the keys must change together.
QString MsgNovaVersao(int n) {
    static const char* const textos[] = {
        "Atualizador Versão",
        "Mantenha-se atualizado",
        "Uma nova versão do %P está disponível. Clique no botão abaixo para automaticamente atualizar sua versão.",
        "Sua versão:",
        "Versão atual:",
        "Não buscar mais atualizações",
        "Atualizar agora",
        "Lembrar mais tarde",
    };
    if (n < 1 || n > 8) return {};
    return Traduz(QString::fromUtf8(textos[n - 1]), QStringLiteral("uvdCadUsuario_MSG_%1").arg(n));
}

QString MsgAtualizadorAusente() { return QStringLiteral("O atualizador não foi encontrado: %p"); }

namespace uvdMetodosVersaoSite {

// Replaces the whole set: a member left empty in the new value goes back to the program's own,
// even if an earlier call had filled it.
void DefineAmbienteAtualizacao(TAmbienteAtualizacao ambiente) { g_ambiente = std::move(ambiente); }

// A reference to the shared offer, so its content changes under the caller at the next
// LeOfertaAtualizacao.
const TOfertaAtualizacao& Oferta() { return g_oferta; }

QString CaminhoAtualizador() { return QDir(pastaPrograma()).filePath(QStringLiteral("brisbel")); }

QString VersaoPrograma() { return g_ambiente.versaoPrograma.isEmpty() ? NumeroReleasePrograma() : g_ambiente.versaoPrograma; }

bool LeOfertaAtualizacao(const QString& resposta) {
    // Reset before any test, so that an answer refused further down cannot leave the previous
    // offer in force.
    g_oferta = TOfertaAtualizacao();
    if (resposta.isEmpty()) return false;
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(resposta.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject()) return false;
    const QJsonObject raiz = doc.object();
    // Only the JSON value true: a text "true" is not a success.
    if (!raiz.value(QStringLiteral("success")).isBool() || !raiz.value(QStringLiteral("success")).toBool()) return false;
    // A missing "result", or one that is not an object, gives an empty object here; the texts then
    // stay empty and the last test refuses the offer.
    const QJsonObject resultado = raiz.value(QStringLiteral("result")).toObject();
    // A missing or null field is accepted and leaves the destination as it was; any other type
    // refuses the whole offer. "numeroVersao": 5, a number instead of a text, makes the read
    // return false.
    const auto texto = [&](const char* chave, QString& destino) {
        const QJsonValue v = resultado.value(QLatin1String(chave));
        if (v.isString()) destino = v.toString();
        return v.isString() || v.isUndefined() || v.isNull();
    };
    if (!texto("numeroVersao", g_oferta.versao)) return false;
    if (!texto("nomeExecutavelAtualizacaoProduto", g_oferta.arquivo)) return false;
    // Read into a local so that an empty text does not wipe the default "NAO_ATUALIZA", for which
    // ProcessaRespostaAtualizacao does nothing.
    QString tipo;
    if (!texto("tipoAtualizacao", tipo)) return false;
    if (!tipo.isEmpty()) g_oferta.tipo = tipo;
    return !g_oferta.arquivo.isEmpty() && !g_oferta.versao.isEmpty();
}

// Compares the numbers made from the texts, not the texts themselves. The test is strict, so two
// different texts that give the same number are not an update.
bool VersaoMaisNova(const QString& oferecida, const QString& atual) {
    if (oferecida == atual) return false;
    return RetornaNumeroVersao(atual) < RetornaNumeroVersao(oferecida);
}

bool OfertaMaisNova() { return VersaoMaisNova(g_oferta.versao, VersaoPrograma()); }

void ProcessaRespostaAtualizacao(const QString& resposta) {
    if (!LeOfertaAtualizacao(resposta) || !OfertaMaisNova()) return;
    if (g_oferta.tipo == QLatin1String("SEMI_AUTOMATICA")) {
        PerguntaAtualizacaoSemiAutomatica();
    } else if (g_oferta.tipo == QLatin1String("AUTOMATICA")) {
        // A finished download waits for the next start: no second one.
        if (le(kAutomatica, "Status") != QLatin1String("B")) IniciaAtualizador(true);
    }
}

bool PerguntaAtualizacaoSemiAutomatica() {
    const QDate hoje = RelogioManutencao::Hoje();
    const QString versaoAvisada = le(kSemiAutomatica, "nmVersaoSite");
    bool pergunta = true;
    if (versaoAvisada == g_oferta.versao) {
        const QDate aviso = LeDataIni(le(kSemiAutomatica, "dtAviso"));
        // Put off on the 1st, the same version stays quiet on the 7th (6 days) and is asked again
        // on the 8th (7 days). A missing or unreadable date asks at once, and so does a different
        // version, which never gets to this test.
        pergunta = !aviso.isValid() || aviso.daysTo(hoje) >= 7;
    }
    // Stored before the early return and before the window opens, so the next answer with this
    // version goes through the date test.
    grava(kSemiAutomatica, "nmVersaoSite", g_oferta.versao);
    if (!pergunta) return false;

    QWidget* dono = g_ambiente.dono ? g_ambiente.dono() : QApplication::activeWindow();
    TfvdNovaVersaoDisponivel janela(VersaoPrograma(), g_oferta.versao, dono);
    const int resultado = janela.exec();
    // Any result other than Sim counts as putting the offer off and starts the 7 days again.
    if (resultado == TfvdNovaVersaoDisponivel::Sim) IniciaAtualizador(false);
    else grava(kSemiAutomatica, "dtAviso", FormataDataIni(hoje));
    // Applies with either answer, and the box can be read because the closed window is still a
    // live local object.
    if (janela.cbBuscarAuto->isChecked()) GravaIniSistema(ChaveSistemaIni::VerificaAtualizacaoAuto, QStringLiteral("N"));
    return true;
}

bool IniciaAtualizador(bool download) {
    // Tested before the state is written, so a missing updater leaves the ini keys untouched.
    if (!atualizadorPresente()) return false;
    if (!download) return iniciaModo(g_oferta.arquivo, QString());
    // "E" is not the "B" that InstalaAtualizacaoBaixada requires, so a download that was only
    // started is not installed.
    grava(kAutomatica, "Status", QStringLiteral("E"));
    grava(kAutomatica, "nuVersaoSite", g_oferta.versao);
    // Kept here because the failure mail reads the serial number back from the ini, possibly in a
    // later run.
    grava(kAutomatica, "nuSerie", g_ambiente.serieInstalacao ? g_ambiente.serieInstalacao() : QString());
    grava(kAutomatica, "dtDownload", FormataDataIni(RelogioManutencao::Hoje()));
    return iniciaModo(g_oferta.arquivo, QStringLiteral("1"));
}

bool InstalaAtualizacaoBaixada() {
    bool iniciou = false;
    const QString status = le(kAutomatica, "Status");
    const QString arquivo = le(kAutomatica, "nmArquivoatualizacao");
    // The download has no version block of its own: its version is the offer's, kept when it started.
    const QString versaoArquivo = le(kAutomatica, "nuVersaoSite").trimmed();
    // Only the last part of the stored name is used, which keeps the path inside the temporary
    // folder. The test below also refuses a name with a folder in it, such as "a/b".
    const QString caminho = QDir(RetornaPastaTemp()).filePath(QFileInfo(arquivo).fileName());
    if (status == QLatin1String("B") && !arquivo.isEmpty() && QFileInfo(arquivo).fileName() == arquivo &&
        QFileInfo::exists(caminho) && administrador()) {
        const QString versaoPrograma = VersaoPrograma();
        if (!versaoArquivo.isEmpty() && !versaoPrograma.isEmpty() &&
            RetornaNumeroVersao(versaoPrograma) < RetornaNumeroVersao(versaoArquivo) && atualizadorPresente()) {
            // Blocks the calling thread before the updater starts; zero or less skips the wait.
            if (g_ambiente.esperaInstalacaoMs > 0) QThread::msleep(g_ambiente.esperaInstalacaoMs);
            iniciou = iniciaModo(arquivo, QStringLiteral("2"));
        }
        // Reached when a version is missing, the download is not newer, or the updater is absent
        // or did not start. The mail goes out before the keys are emptied, and the file is removed
        // so that it is not left behind.
        if (!iniciou) {
            EnviaEmailFalhaAtualizacao(versaoPrograma, versaoArquivo, arquivo);
            QFile::remove(caminho);
        }
    }
    // Emptied whether or not the install started, so the same download is not tried again at every
    // start.
    grava(kAutomatica, "Status", QString());
    grava(kAutomatica, "nmArquivoatualizacao", QString());
    grava(kAutomatica, "nuVersaoSite", QString());
    return iniciou;
}

bool EnviaEmailFalhaAtualizacao(const QString& versaoPrograma, const QString& versaoArquivo, const QString& arquivo) {
    const QString destino = le(kAutomatica, "EmailFalhaAtualizacao").trimmed();
    // With no address configured the report is simply not sent.
    if (destino.isEmpty()) return false;
    const QStringList linhas{QStringLiteral("NuSerie: ") + le(kAutomatica, "nuSerie"),
                             QStringLiteral("Versão atual: ") + versaoPrograma,
                             QStringLiteral("Versão atualização: ") + versaoArquivo, QStringLiteral("Nome do arquivo: ") + arquivo};
    return EnviaEmailRelatorio(destino, QString::fromUtf8(kAssuntoFalhaAtualizacao), linhas, false, false, {},
                               g_ambiente.conectado);
}

// The comparison is between the offer and the running program; versaoBanco only appears in the
// text. Returning true after a refusal lets the caller tell "asked" from "nothing newer to offer".
bool PerguntaAtualizarVersao(const QString& resposta, const QString& versaoBanco) {
    if (!LeOfertaAtualizacao(resposta) || !OfertaMaisNova()) return false;
    const QString texto = Traduz(QStringLiteral("Os dados do sistema estão numa versão superior à versão que está instalada (%p).\r\r"
                                                "Para acessar o sistema, deve-se atualizá-lo primeiramente para a versão  %p.\r\r"
                                                "Deseja atualizar o sistema agora?"),
                                 QStringLiteral("uvdConst_msg_eDadosEmReleaseSuperior"));
    // The values fill the two %p in order: the running version first, then the database's.
    if (MensagemConfirmacao(texto, {VersaoPrograma(), versaoBanco}) == 6) IniciaAtualizador(false);
    return true;
}

}  // namespace uvdMetodosVersaoSite
