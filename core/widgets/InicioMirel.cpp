#include "core/widgets/InicioMirel.h"
#include "core/app/ProtecaoDados.h"

#include "core/app/ConfiguracaoAplicacao.h"
#include "core/util/Pastas.h"
#include "core/app/InstanciaUnica.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/PreparaBanco.h"
#include "core/db/TravasFirebird.h"
#include "core/db/vdDataModule.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QLibraryInfo>
#include <QPalette>
#include <QToolTip>
#include <QTranslator>
#include <QWidget>
#include <memory>

static QString g_nomeFormPrincipal;

QString NomeFormPrincipal() { return g_nomeFormPrincipal; }

bool VerificaPermissaoGravacao() {
    try {
        return GravaIniSistema(QStringLiteral("AcessoPermissao"), QStringLiteral("Tem"), QStringLiteral("S"));
    } catch (...) {
        return false;
    }
}

static QString msgSemPermissaoEscrita() {
    // The product's texts may not be loaded when the start-up runs without them (tests).
    if (!msg_ErroUserSemPermissaoEscrita.isEmpty()) return msg_ErroUserSemPermissaoEscrita;
    return QStringLiteral("O usuário do Windows não tem permissão de escrita na pasta \"%s\".Favor entrar em contato com o Administrador do computador.");
}

namespace {
// However the run ends the configuration is released; a run that ended normally says so as the
// last connection-log line. A run ended by an error has said so already, and a second copy that
// stops at once writes nothing into the log of the copy that is running.
struct Encerramento {
    bool registraFechamento = true;
    ~Encerramento() {
        if (registraFechamento)
            GravaLogConexao(TConfiguracaoAplicacao::RetornaCaminhoBanco(), QStringLiteral("<<< Fechou normalmente"));
        TConfiguracaoAplicacao::Finaliza();
    }
};
}  // namespace

namespace {
// The hints' golden frame is drawn by the style: a style sheet on the application would hand
// every widget to the style-sheet painting, which ignores the fields' read-only and disabled
// backgrounds.
class TEstiloDicas : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opcao, QPainter* p, const QWidget* w) const override {
        if (pe != PE_PanelTipLabel) return QProxyStyle::drawPrimitive(pe, opcao, p, w);
        p->save();
        p->setPen(QColor(248, 219, 63));
        p->setBrush(opcao->palette.toolTipBase());
        p->drawRect(opcao->rect.adjusted(0, 0, -1, -1));
        p->restore();
    }
};
}  // namespace

void ConfiguraDicas() {
    QPalette p = QToolTip::palette();
    p.setColor(QPalette::ToolTipBase, QColor(243, 231, 165));
    p.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(p);
    if (!dynamic_cast<TEstiloDicas*>(QApplication::style()))
        QApplication::setStyle(new TEstiloDicas(QStyleFactory::create(QApplication::style()->name())));
}

bool CarregaTraducaoQt(QApplication& app) {
    // Only the Portuguese program has Qt's texts to match; the other languages keep Qt's English.
    const QString idioma = LeIdiomaConfigurado().trimmed();
    if (!idioma.isEmpty() && idioma != QLatin1String("0")) return false;
    static QTranslator traducao;
    if (!traducao.isEmpty()) return true;
    if (!traducao.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
    return app.installTranslator(&traducao);
}

int ExecutaMirel(QApplication& app, const QStringList& argumentos, const TEtapasInicio& etapas) {
    if (etapas.registraFormularios) etapas.registraFormularios();
    ProtegeDadosAoIniciar();
    DefinePastaTravasFirebird();
    ConfiguraDicas();
    TConfiguracaoAplicacao::Inicializa(etapas.textos);
    CarregaTraducaoQt(app);
    Encerramento encerramento;
    std::unique_ptr<TvdDataModule> dataModule;
    // The main window hands the module's connection to the application object; the hand-over
    // ends with the module, or a later run in this process would reach the freed connection.
    struct TSoltaConexao {
        std::unique_ptr<TvdDataModule>& modulo;
        ~TSoltaConexao() {
            if (modulo && vdAplicacao.GetADOConnection() == &modulo->ADOConnection()) vdAplicacao.SetADOConnection(nullptr);
        }
    } soltaConexao{dataModule};
    std::unique_ptr<QWidget> splash;
    std::unique_ptr<QWidget> principal;
    try {
        if (etapas.instalaAtualizacaoBaixada && etapas.instalaAtualizacaoBaixada()) return 0;
        IniciaLogSQL();
        CarregaFormulariosPersonalizados();
        if (!PermiteVariasInstancias() && JaEstaExecutando(TConfiguracaoAplicacao::RetornaSistema()->GetTitulo())) {
            encerramento.registraFechamento = false;
            return 0;
        }
        dataModule = std::make_unique<TvdDataModule>();
        if (!VerificaPermissaoGravacao()) {
            MensagemErro(msgSemPermissaoEscrita().replace(QStringLiteral("%s"), Pastas::Dados()));
            return 1;
        }
        if (etapas.executaManutencaoInicial && !etapas.executaManutencaoInicial(argumentos.value(1))) return 0;
        // The splash comes before the database: a first start creates it, and that takes a while.
        if (etapas.criaSplash) {
            splash.reset(etapas.criaSplash());
            if (splash) {
                splash->show();
                splash->repaint();
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
        }
        if (etapas.preparaBanco && !etapas.preparaBanco(splash.get())) return 0;
        if (etapas.executaConversaoIntegradora) etapas.executaConversaoIntegradora();
        g_nomeFormPrincipal = RetornaNomeFormMapeado(QStringLiteral("fmrMenu"));
        principal.reset(TRegistroFormularios::Cria(QStringLiteral("T") + g_nomeFormPrincipal, nullptr));
        if (!principal) throw EvdErro(MensagemClasseNaoRegistrada(g_nomeFormPrincipal));
        if (vdDataModule && vdDataModule->ADOConnection().Connected())
            GravaLogConexao(TConfiguracaoAplicacao::RetornaCaminhoBanco(), QStringLiteral(">>> Conectou ao banco"));
        splash.reset();
        if (etapas.antesDeMostrar) etapas.antesDeMostrar(principal.get());
        principal->show();
        if (etapas.aposMostrar) etapas.aposMostrar(principal.get());
        return app.exec();
    } catch (const std::exception& e) {
        encerramento.registraFechamento = false;
        GravaLogConexao(TConfiguracaoAplicacao::RetornaCaminhoBanco(),
                        QStringLiteral("<<< Terminou por erro!\r\n") + MensagemDaExcecao(e));
        // The user reads the fixed Portuguese text; the engine's own words stay as its last line.
        if (dynamic_cast<const EErroConexao*>(&e)) throw EErroConexao(MensagemFalhaConexao(MensagemDaExcecao(e)));
        throw;
    }
}
