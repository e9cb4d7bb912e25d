/*
 * Adapts the main menu to the cooperative and runs its reminders after login. The constructor
 * changes the menus once: it finds finance entries by form name, points two of them at other forms
 * and places the import entry in Utilities. AposLogin lets the base class finish first, then
 * creates settings, hides the unused areas again and, outside demonstration mode, calls
 * ExecutaLembretes. The reminders receive callbacks for asking the user and for opening forms.
 */
#include "customers/ulmbrook/forms/TfcusUlmbrookMenu.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"
#include "customers/ulmbrook/UlmbrookLembretes.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookImportador.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookMensagem.h"
#include "data/herd/ConfigImportaUlmbrook.h"
#include "ui/controls/vdAbreFormulario.h"

#include <QMenu>
#include <QPushButton>


namespace {
// Matches on the vdFormName property, not on the caption. The result is null when the popup has no
// such entry, so callers test it before use.
QAction* itemDoFormulario(QMenu* popup, const char* nomeForm) {
    for (QAction* a : popup->actions())
        if (a->property("vdFormName").toString() == QLatin1String(nomeForm)) return a;
    return nullptr;
}
}  // namespace

TfcusUlmbrookMenu::TfcusUlmbrookMenu(QWidget* dono) : TfmrMenu(dono) {
    escondeAreas();
    if (auto* financeiro = findChild<QPushButton*>(QStringLiteral("MenuFinanceiro"))) financeiro->setText(QStringLiteral("&Econômico"));
    miNotasCompraVenda = itemDoFormulario(PopupFinanceiro, "fmrCentralNotas");
    miLancamentosEconomico = itemDoFormulario(PopupFinanceiro, "fmrFinanceiro");
    miRelatoriosEconomico = itemDoFormulario(PopupFinanceiro, "fmrRelMovFinanceira");
    // The lookups above search by the old form names, so they must come before these changes.
    if (miLancamentosEconomico) miLancamentosEconomico->setProperty("vdFormName", QStringLiteral("fcusUlmbrookFinanceiro"));
    if (miRelatoriosEconomico) miRelatoriosEconomico->setProperty("vdFormName", QStringLiteral("fcusUlmbrookRelFinanceiro"));
    if (miNotasCompraVenda) miNotasCompraVenda->setVisible(false);
    // The cooperative's import heads Utilities' own entries.
    const QList<QAction*> utilitarios = PopupUtilitarios->actions();
    // Stays null when the popup has no separator, and the import entry then remains where
    // AdicionaItemMenu put it. Otherwise both inserts go before the first separator, giving the
    // order import entry, new separator, old separator.
    QAction* antes = nullptr;
    for (QAction* a : utilitarios)
        if (a->isSeparator()) {
            antes = a;
            break;
        }
    miImportadorTrialis = AdicionaItemMenu(PopupUtilitarios, QStringLiteral("Importador Trialis"), QStringLiteral("fcusUlmbrookImportador"));
    miImportadorTrialis->setObjectName(QStringLiteral("ImportadorTrialis"));
    if (antes) {
        PopupUtilitarios->removeAction(miImportadorTrialis);
        PopupUtilitarios->insertAction(antes, miImportadorTrialis);
        PopupUtilitarios->insertSeparator(antes);
    }
}

// Also called by the constructor before miNotasCompraVenda is looked up, hence the null test at
// the end.
void TfcusUlmbrookMenu::escondeAreas() {
    for (const char* nome : {"MenuFarmacia", "MenuFabrica", "MenuAlmoxarifado"})
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(nome))) {
            b->setVisible(false);
            b->setEnabled(false);
        }
    if (miNotasCompraVenda) miNotasCompraVenda->setVisible(false);
}

void TfcusUlmbrookMenu::AposLogin(const QString& cdUsuario, const QString& status) {
    TfmrMenu::AposLogin(cdUsuario, status);
    // Farms registered since the last login get their cooperative settings.
    if (TvdConnection* c = Conexao(); c && !EmDemonstracao()) {
        try {
            CriaConfigImportaUlmbrook(*c);
        } catch (const std::exception& e) {
            // A failure here is only logged, so the login carries on to the reminders.
            GravaLogSQL(QStringLiteral("CriaConfigImportaUlmbrook: ") + MensagemDaExcecao(e));
        }
    }
    ContextoGranja.cdCausaFalsaPrenhez = kCausaFalsaPrenhezUlmbrook;
    // The base AposLogin has run since the constructor hid these buttons, so they are hidden again
    // in case it showed them.
    escondeAreas();
    if (EmDemonstracao()) return;
    ExecutaLembretes();
}

void TfcusUlmbrookMenu::ExecutaLembretes() {
    TvdConnection* c = Conexao();
    if (!c) return;
    TInteracaoLembretes interacao;
    interacao.pergunta = [](const QString& texto, const QString& botao) { return MensagemLembrete(texto, botao); };
    interacao.abreImportador = [this](QChar tipo) {
        QString nome = QStringLiteral("fcusUlmbrookImportador");
        TvdEventosFormulario ev;
        // The file type can be selected only once the form exists, so it waits for the
        // after-create event; tipo is captured by value for that reason.
        ev.vdOnAfterCreateForm = [tipo](QObject*, QWidget* w) {
            if (auto* i = qobject_cast<TfcusUlmbrookImportador*>(w)) i->SelecionaTipoArquivo(tipo);
        };
        ::AbreFormulario(this, nome, ev);
    };
    interacao.abreMapeamento = [this] {
        QString nome = QStringLiteral("fcusUlmbrookMapeamentoRacao");
        ::AbreFormulario(this, nome, {});
    };
    const QDate data = ContextoGranja.DataInicializacao();
    // All reminders share one try block: an exception in one skips those after it, and is logged
    // and shown.
    try {
        LembreteImportacaoFinanceira(*c, data, FTP, interacao);
        LembreteImportacaoRacao(*c, data, FTP, interacao);
        LembreteMapeamento(*c, interacao);
        if (LembreteExportacao(*c, data, interacao)) ExportacaoOnClick();
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("LembretesUlmbrook: ") + MensagemDaExcecao(e));
        MensagemErro(MensagemDaExcecao(e));
    }
}
