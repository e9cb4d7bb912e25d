#include "support/EstadoPrograma.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/GranjaDemonstracao.h"
#include "core/app/vdAplicacao.h"
#include "core/db/MetodosBanco.h"
#include "core/text/ControleTraducao.h"
#include "core/text/Mensagem.h"
#include "reportengine/base/LayoutPadrao.h"
#include "ui/main/EstiloRelatorio.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <sys/stat.h>

struct TGuardaEstadoPrograma::TEstado {
    TvdAplicacao aplicacao = vdAplicacao;
    TGlobaisGranja contexto = ContextoGranja;
    TRespostaMensagem resposta = RespostaMensagens();
    TRebanhoDemonstracao rebanho = RebanhoDemonstracao();
    QByteArray pastaDados = qgetenv("MIREL_HOME");
    bool temPastaDados = qEnvironmentVariableIsSet("MIREL_HOME");
    // whether the session is in the demonstration farm: the menu hides the dashboard and the
    // farm entries while it is
    bool emDemonstracao = EmDemonstracao();
    // the translation controller a program's start creates and only its end deletes
    TControlerTraducao* traducao = oTraducao;
    QString nomeAplicacao = QCoreApplication::applicationName();
    QString nomeOrganizacao = QCoreApplication::organizationName();
    mode_t mascara = mascaraAtual();
    // the farm's report style the main window loads at login, and the layout it feeds
    TEstiloRelatorio estilo = EstiloRelatorio();
    TConfigLayoutPadrao layout = ConfigLayoutPadrao();
    // the windows on screen: one a test leaves open (a finished copy's window waits for its user)
    // would keep a later program start from ending when its main window closes. Hidden, not
    // closed: a close could ask a question no one is there to answer.
    QList<QPointer<QWidget>> janelas = janelasAbertas();

    static QList<QPointer<QWidget>> janelasAbertas() {
        QList<QPointer<QWidget>> r;
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) r << w;
        return r;
    }
    void escondeJanelasNovas() const {
        for (const QPointer<QWidget>& w : janelasAbertas())
            if (w && !janelas.contains(w)) w->hide();
    }
    static mode_t mascaraAtual() {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }
    void Restaura() const {
        escondeJanelasNovas();
        vdAplicacao = aplicacao;
        DefineEmDemonstracao(emDemonstracao);
        // One left behind would keep the language it read at its start for the tests after.
        // Only one made since can be let go: one there before may have been deleted since.
        if (!traducao && oTraducao) {
            delete oTraducao;
            oTraducao = nullptr;
        }
        ContextoGranja = contexto;
        DefineRespostaMensagens(resposta);
        DefineRebanhoDemonstracao(rebanho);
        if (temPastaDados) qputenv("MIREL_HOME", pastaDados);
        else qunsetenv("MIREL_HOME");
        QCoreApplication::setApplicationName(nomeAplicacao);
        QCoreApplication::setOrganizationName(nomeOrganizacao);
        ::umask(mascara);
        EstiloRelatorio() = estilo;
        ConfigLayoutPadrao() = layout;
    }
};

TGuardaEstadoPrograma::TGuardaEstadoPrograma() = default;
TGuardaEstadoPrograma::~TGuardaEstadoPrograma() = default;

void TGuardaEstadoPrograma::guarda() { m_pilha.push_back(std::make_unique<TEstado>()); }

void TGuardaEstadoPrograma::restaura() {
    if (m_pilha.empty()) return;
    m_pilha.back()->Restaura();
    m_pilha.pop_back();
}
