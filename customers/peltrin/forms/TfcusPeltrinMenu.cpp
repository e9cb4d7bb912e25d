#include "customers/peltrin/forms/TfcusPeltrinMenu.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "customers/peltrin/ConfiguracaoPeltrin.h"

#include <QAction>
#include <QMenu>

TfcusPeltrinMenu::TfcusPeltrinMenu(QWidget* dono) : TfmrMenu(dono) {
    PopupUtilitarios->addSeparator();
    // opened by name, as every entry: the access rights and form.custom apply
    ConfigurarPeltrin1 = AdicionaItemMenu(PopupUtilitarios, QStringLiteral("Configuração do Peltrin"), QStringLiteral("fcusPeltrinConfig"));
    ConfigurarPeltrin1->setObjectName(QStringLiteral("ConfigurarPeltrin1"));
}

void TfcusPeltrinMenu::AposLogin(const QString& cdUsuario, const QString& status) {
    TfmrMenu::AposLogin(cdUsuario, status);
    // once per run, whatever its result: the first login is the first moment the farm is known
    if (m_verificado) return;
    m_verificado = true;
    TvdConnection* c = Conexao();
    if (!c || !c->Connected() || EmDemonstracao()) return;
    try {
        GeraArquivoPeltrinAutomatico(*c, vdAplicacao.GetEmpresa());
    } catch (const std::exception& e) {
        MensagemErro(MensagemDaExcecao(e));
    }
}
