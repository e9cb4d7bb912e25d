/*
 * Runs the program from its command line to its exit code. The argument is judged first, then the
 * data protection and lock folder are set, the edition is configured, and the database module is
 * created. From there a silent run only diagnoses and logs, while the other modes open the window
 * and enter the event loop. Local guard objects undo the shared state on each way out, so their
 * order of declaration matters.
 */
#include "programs/hollerin/InicioHollerin.h"

#include "core/app/ConfiguracaoAplicacao.h"
#include "core/app/ProtecaoDados.h"
#include "core/app/vdAplicacao.h"
#include "core/db/MetodosBanco.h"
#include "core/db/TravasFirebird.h"
#include "core/db/vdDataModule.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/Pastas.h"
#include "core/widgets/InicioMirel.h"
#include "programs/hollerin/LogHollerin.h"
#include "programs/hollerin/RestauracaoHollerin.h"
#include "programs/hollerin/TextosHollerin.h"
#include "programs/hollerin/TfbckHollerin.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <memory>

bool ConfiguraHollerin(const TArgumentoHollerin& argumento, ISistemaPtr& sistema) {
    // Set before the installation check, so the caller's `sistema` is filled even when false is
    // returned.
    sistema = EdicaoHollerin(Pastas::Dados(), argumento.arquivo);
    // The configuration would write a default BD_CONFIG.ini: the check comes first.
    if (!QFileInfo::exists(CaminhoBDConfig())) {
        // The texts are not loaded yet: the message is the untranslated one.
        const QString texto = QStringLiteral("O Hollerin não encontra-se em um pasta de sistema válida.");
        if (argumento.Silencioso()) GravaLogHollerin(QStringLiteral("ERRO -> ") + texto);
        else MensagemErro(texto);
        return false;
    }
    TConfiguracaoAplicacao::ConfiguraComCallbacks(sistema, {CarregaMensagensHollerin});
    // The title is read after the configuration, which receives the callback that loads the texts.
    QCoreApplication::setApplicationName(hol_TituloPrograma);
    return true;
}

int ExecutaHollerinSilencioso(TvdConnection& conexao) {
    const TDiagnosticoBanco d = DiagnosticaBanco(conexao);
    QString linha = QStringLiteral("Diagnóstico: ") + TextoEstadoBanco(d.estado);
    if (d.estado == TEstadoBanco::Normal) linha += QStringLiteral(" (release ") + d.release + QLatin1Char(')');
    GravaLogHollerin(linha);
    GravaLogHollerin(QStringLiteral("Reparação e compactação são operações de bancos Access: nada a fazer no banco de dados Firebird."));
    // An empty line closes this run's block in the log, as it does after a logged exception.
    GravaLogHollerin(QString());
    // The exit code lets an unattended caller tell a normal database (0) from any other state (1).
    return d.estado == TEstadoBanco::Normal ? 0 : 1;
}

int ExecutaHollerin(QApplication& app, const QStringList& argumentos, const std::function<void(TfbckHollerin&)>& aposMostrar) {
    const TArgumentoHollerin argumento = LeArgumentoHollerin(argumentos.mid(1));
    // Ends before the configuration and the database are touched, leaving only a log line and exit
    // code 1.
    if (argumento.tipo == TArgumentoHollerin::TTipo::Invalido) {
        GravaLogHollerin(QStringLiteral("O programa foi chamado com o parâmetro inválido ->'") + argumento.argumento + QLatin1Char('\''));
        return 1;
    }
    ProtegeDadosAoIniciar();
    // The same engine lock folder as the main program: both may reach the one database file.
    DefinePastaTravasFirebird();
    if (argumento.Silencioso()) {
        GravaLogHollerin(QStringLiteral("Iniciado com parametro '") + argumento.argumento + QLatin1Char('\''));
        GravaLogHollerin(QStringLiteral("Pasta Atual => ") + Pastas::Dados());
    }
    ConfiguraDicas();
    CarregaTraducaoQt(app);
    // Declared outside the try, so Finaliza runs after the catch block has built and shown or
    // logged its message. It also runs when ConfiguraHollerin returns false.
    struct TFim {
        ~TFim() { TConfiguracaoAplicacao::Finaliza(); }
    } fim;
    ISistemaPtr sistema;
    try {
        if (!ConfiguraHollerin(argumento, sistema)) return 1;
        TvdDataModule modulo;
        // The module's connection is the application's while the module lives.
        struct TSoltaConexao {
            // Declared after the module and so destroyed before it: the application drops the
            // pointer while the connection still exists.
            ~TSoltaConexao() { vdAplicacao.SetADOConnection(nullptr); }
        } solta;
        vdAplicacao.SetADOConnection(&modulo.ADOConnection());
        if (argumento.Silencioso()) return ExecutaHollerinSilencioso(modulo.ADOConnection());

        // The QPointer turns null if the window is deleted during the loop, which makes the delete
        // after it harmless.
        QPointer<TfbckHollerin> tela = new TfbckHollerin(argumento, sistema, modulo.ADOConnection());
        tela->show();
        if (aposMostrar) aposMostrar(*tela);
        const int r = app.exec();
        delete tela.data();  // still there when the loop ended without a close
        return r;
    } catch (const std::exception& e) {
        if (argumento.Silencioso()) {
            GravaLogHollerin(QStringLiteral("ERRO -> ") + MensagemDaExcecao(e));
            GravaLogHollerin(QString());
        } else {
            MensagemErro(MensagemDaExcecao(e));
        }
        return 1;
    }
}
