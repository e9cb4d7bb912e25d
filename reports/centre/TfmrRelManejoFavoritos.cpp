// The favourite star and the ways other windows (the dashboard) drive the report centre.
#include "reports/centre/FavoritosRelManejo.h"
#include "reports/centre/TfmrRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "reportengine/base/Broadcast.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/util/PeriodoControles.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
// Marks and unmarks favourite reports, and lets other windows open a report without the user
// touching the tree. Those requests go through escolheRelatorio, which selects the group and the
// item and confirms the selection, and then through visualizaNaTela; a launcher called by name
// skips the tree and prints directly. Dates sent by the dashboard are left in the window, where
// the filter reading picks them up during the print.
int empresaAtual() { return ContextoGranja.cdEmpresa.toInt(); }
int usuarioAtual() { return vdAplicacao.GetcdUsuario().toInt(); }
}  // namespace

QString MensagemFavoritoIndisponivel() { return QStringLiteral("Este relatório favorito não está mais disponível."); }
QString MensagemRelatorioIndisponivelPainel() { return QStringLiteral("Este relatório não está disponível para o seu usuário."); }

// Either star image acts as a button when the mouse is released. Returning true stops the event
// there; everything else goes to the base class.
bool TfmrRelManejo::eventFilter(QObject* o, QEvent* e) {
    if ((o == imEstrelaNormal || o == imEstrelaFavorita) && e->type() == QEvent::MouseButtonRelease) {
        imEstrelaFavoritaClick();
        return true;
    }
    return TfmrRelBase::eventFilter(o, e);
}

void TfmrRelManejo::imEstrelaFavoritaClick() {
    QTreeWidgetItem* atual = TreeView1->currentItem();
    const int id = ItemID();
    if (!atual || id < 0) return;
    TvdConnection& c = Base().Conexao();
    try {
        // The star on show decides between marking and unmarking. isVisibleTo ignores whether the
        // window itself is on screen, which isVisible would not.
        if (!imEstrelaFavorita->isVisibleTo(this)) {
            int indice = 0;
            // Counts nodes in tree order, parents before children: under a first group with two
            // children, the second child gets 2.
            for (QTreeWidgetItemIterator it(TreeView1); *it && *it != atual; ++it) ++indice;
            const TFavoritoRelManejo f{id, atual->text(0).trimmed(), CodigoFase(), indice};
            if (!MarcaFavoritoRelManejo(c, empresaAtual(), usuarioAtual(), f)) {
                MensagemErro(MensagemLimiteFavoritos());
                return;
            }
            // The images change only after the favourite is stored, so a refusal or an exception
            // leaves the star as it was.
            imEstrelaFavorita->show();
            imEstrelaNormal->hide();
        } else {
            DesmarcaFavoritoRelManejo(c, empresaAtual(), usuarioAtual(), id);
            imEstrelaNormal->show();
            imEstrelaFavorita->hide();
        }
    } catch (const std::exception& e) {
        MensagemErro(MensagemDaExcecao(e));
        return;
    }
    // Reached only when a favourite was really added or removed, because each failure returns
    // earlier.
    Broadcast().Envia(kMsgFavoritosAlterados);
}

// Reading ItemID() back shows whether the item could be selected. On failure the window may
// already have moved to the new group.
bool TfmrRelManejo::escolheRelatorio(int botaoTag, int item) {
    if (!BotaoGrupo(botaoTag)) return false;
    SelecionaGrupo(botaoTag);
    SelecionaItem(item);
    return ItemID() == item;
}

void TfmrRelManejo::visualizaNaTela() { Imprime(btVisualizar); }

bool TfmrRelManejo::VisualizaDesempenhoPainel(int fasePainel, const QDate& inicio, const QDate& fim) {
    int tag = 0, item = 0;
    // Panel phases 0 and 1 map to items 13 and 23. Phases 3 to 6 build theirs from the phase:
    // phase 4 gives 44 when the general report's option is 1, otherwise 43. Phase 2 and others are
    // refused without a message.
    if (fasePainel == 0) tag = 1, item = 13;
    else if (fasePainel == 1) tag = 2, item = 23;
    else if (fasePainel >= 3 && fasePainel <= 6) {
        tag = fasePainel;
        // From the lots that left the phase: that phase's closed-lot performance.
        item = tag * 10 + (rgOpcaoMirelGeral->ItemIndex() == 1 ? 4 : 3);
    } else {
        return false;
    }
    if (!escolheRelatorio(tag, item)) {
        MensagemInformacao(MensagemRelatorioIndisponivelPainel());
        return false;
    }
    // Stored only once the report is selected, and before printing, because LeFiltros reads them
    // while the report is prepared.
    InicioDesempenhoPainel = inicio;
    FimDesempenhoPainel = fim;
    DefinePeriodoDesempenho(item, inicio, fim);
    visualizaNaTela();
    return true;
}

bool TfmrRelManejo::VisualizaLancador(const QString& nome, int item) {
    if (!m_lancadores.contains(nome)) {
        MensagemInformacao(MensagemFuncaoIndisponivel());
        return false;
    }
    // Set before the print starts, since ContextoEventos checks it to leave out the selected
    // node's title.
    m_lancadorNomeado = std::make_pair(nome, item);
    // The destructor clears the name and restores ItemImpresso even if printing throws; otherwise
    // the next context could take the launcher's item for its own.
    struct Limpa {
        TfmrRelManejo& j;
        int anterior;
        ~Limpa() {
            j.m_lancadorNomeado.reset();
            j.ItemImpresso = anterior;
        }
    } limpa{*this, ItemImpresso};
    // on the screen whatever the tree holds: the launcher is named, no tree item chosen
    Base().Destino = QStringLiteral("Screen");
    // Naming the base class bypasses virtual dispatch, so an override in this window would not
    // run. The true returned afterwards means the launcher was found.
    TfvdFormCustomRelGrafBase::Imprime();
    return true;
}

bool TfmrRelManejo::AbreRelatorioPorItem(int item) {
    // The tens digit becomes the group tag, so 10 to 19 and anything from 80 up are refused
    // without a message.
    if (item < 0 || item / 10 == 1 || item / 10 > 7) return false;
    if (!escolheRelatorio(item / 10, item)) {
        MensagemInformacao(MensagemRelatorioIndisponivelPainel());
        return false;
    }
    switch (item) {
    case 2: {  // only the empty sows
        // The option is found by its translated caption, not by position; if no caption matches,
        // the current choice stays.
        const QStringList itens = rgMatrizes->Items();
        for (int i = 0; i < itens.size(); ++i)
            if (QString(itens[i]).remove(QLatin1Char('&')) == Traduz(QStringLiteral("Apenas as matrizes vazias"))) rgMatrizes->SetItemIndex(i);
        break;
    }
    // ContextoEventos copies this title into the context, so it must be set before printing.
    case 25: TituloHiperlink = QStringLiteral("Mapa da Maternidade"); break;
    case 3:
    case 22:
    case 26:
    case 32:
    case 42:
    case 52:
    case 62:
    case 71: break;
    default: return true;  // chosen, not printed
    }
    visualizaNaTela();
    return true;
}

bool AbreRelatorioFavorito(TfmrRelManejo& janela, int item, int botaoTag, int itemTree, const QDate& inicio, const QDate& fim) {
    // The stored id decides, not the node index: a farm setting or an access right may have moved the nodes.
    Q_UNUSED(itemTree);
    if (!janela.escolheRelatorio(botaoTag, item)) {
        MensagemInformacao(MensagemFavoritoIndisponivel());
        return false;
    }
    // Has to follow the selection, because the current page is then the one of the chosen report,
    // and come before the print, which reads its controls.
    ValidaPeriodoControles(janela.vdPageControl1->currentWidget(), inicio, fim);
    janela.visualizaNaTela();
    return true;
}
