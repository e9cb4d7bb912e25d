/*
 * Lets the user choose indices for one phase at a time, group by group. The phase, fixed by the
 * opener or picked on the phase bar, decides the tabs, and the current tab's group decides what
 * the two lists show. The handlers change the selection through SelecaoIndicesDesempenho and
 * AtualizaListas then reads it back, so the lists are rebuilt from the database rather than edited
 * in place. The auxiliary query qyAux serves the tabs, the overall total and the changes in turn,
 * so none of them may rely on its rows afterwards.
 */
#include "reports/pickers/TfmrRelSelecionaCamposDesemp.h"

#include "core/app/GlobaisGranja.h"
#include "core/herd/Integradora.h"
#include "core/text/Traduz.h"
#include "data/reports/SelecaoIndicesDesempenho.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/vdComum.h"
#include "ui/controls/vdImagens.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTabBar>
#include <QToolButton>

namespace S = SelecaoIndicesDesempenho;

namespace {

constexpr quint32 kCorFase = 3618615;         // red 55, green 55, blue 55
constexpr quint32 kCorFaseEscolhida = 15641856;  // red 0, green 173, blue 238
constexpr int kAlturaBarraFases = 44;
constexpr int kAlturaAbas = 24;

struct TBotaoFase {
    const char* nome;
    const char* legenda;
    const char* imagem;
};
// Entry i belongs to phase i + 1. The flags in faseEmUso, the pointers in the constructor and
// BotoesFase follow the same order and have to change together with this table.
const TBotaoFase kBotoesFase[6] = {{"btReproducao2", "Reprodução", "FASE_REP_PEQ"}, {"btMaternidade2", "Maternidade", "FASE_MAT_PEQ"},
                                   {"btPreCreche2", "Pré-Creche", "FASE_PRE_PEQ"},   {"btCreche2", "Creche", "FASE_CRE_PEQ"},
                                   {"btRecria2", "Recria", "FASE_REC_PEQ"},          {"btTerminacao2", "Terminação", "FASE_TER_PEQ"}};

bool faseEmUso(int fase) {
    const TGlobaisGranja& g = ContextoGranja;
    const QString* flags[6] = {&g.flReproducao, &g.flMaternidade, &g.flPreCreche, &g.flCreche, &g.flRecria, &g.flTerminacao};
    // The range is tested first, so a phase outside 1 to 6 gives false without touching the array.
    return fase >= 1 && fase <= 6 && flags[fase - 1]->trimmed() == QLatin1String("S");
}

// Sets both text roles so that one helper serves the tab bar as well as the tool buttons.
void pinta(QWidget* w, quint32 cor) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, CorTColor(cor));
    p.setColor(QPalette::ButtonText, CorTColor(cor));
    w->setPalette(p);
}

}  // namespace

TfmrRelSelecionaCamposDesemp::TfmrRelSelecionaCamposDesemp(QWidget* parent, TvdConnection* conexao) : TfvdFormSeleciona(parent, conexao) {
    setObjectName(QStringLiteral("fmrRelSelecionaCamposDesemp"));
    setWindowTitle(Traduz(QStringLiteral("Índices disponíveis")));
    QWidget* p = vdPanel1;
    pnEntradaTitulo->setText(Traduz(QStringLiteral("Índices disponíveis")));
    pnSelecionadas->setText(Traduz(QStringLiteral("Índices selecionados")));

    pnBotoesFase = new QWidget(p);
    pnBotoesFase->setObjectName(QStringLiteral("pnBotoesFase"));
    // Addresses of the members, so the loop can fill each named pointer by its index.
    QToolButton** botoes[6] = {&btReproducao2, &btMaternidade2, &btPreCreche2, &btCreche2, &btRecria2, &btTerminacao2};
    for (int i = 0; i < 6; ++i) {
        auto* b = new QToolButton(pnBotoesFase);
        b->setObjectName(QLatin1String(kBotoesFase[i].nome));
        b->setText(Traduz(QString::fromUtf8(kBotoesFase[i].legenda)));
        b->setProperty("Tag", i + 1);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->resize(84, kAlturaBarraFases - 4);
        // The index is captured by value, which keeps each button tied to its own phase after the
        // loop ends.
        connect(b, &QToolButton::clicked, this, [this, i] { Executa([this, i] { EscolheFase(i + 1); }); });
        *botoes[i] = b;
    }
    // Stays hidden for the first layout, and posiciona gives it no room until preparaBarraFases
    // shows it.
    pnBotoesFase->hide();

    PageControl1 = new QTabBar(p);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setExpanding(false);
    QFont fonte = PageControl1->font();
    fonte.setPointSize(7);
    PageControl1->setFont(fonte);
    pinta(PageControl1, kCorFase);
    // Changing tabs keeps the phase and its tabs and reloads only the lists and totals.
    connect(PageControl1, &QTabBar::currentChanged, this, [this] {
        if (PageControl1->signalsBlocked()) return;
        Executa([this] { AtualizaListas(); });
    });

    lbTotalGeral = new QLabel(p);
    lbTotalGeral->setObjectName(QStringLiteral("lbTotalGeral"));

    // The rows are ordered by group and code: nothing to move.
    btcima->hide();
    btBaixo->hide();
    btVoltar->OnClick = [this] {
        Executa([this] {
            QListWidgetItem* item = Lista->currentItem();
            if (Lista->count() == 0 || !item) return;
            // The code comes from the item's user data, put there by preencheLista, so the
            // displayed name plays no part in the removal.
            RetiraSelecionado(item->data(Qt::UserRole).toLongLong());
            AtualizaListas();
        });
    };
    btVoltarTodos->OnClick = [this] { Executa([this] { RetornaTodos(); }); };

    Grid1->AddColumn(QStringLiteral("descricao"), Traduz(QStringLiteral("Índice")), 230);
    // Changes only the text shown, with the same NomeIndice call as the chosen list, so an index
    // reads alike on both sides.
    Grid1->OnGetText = [this](const QString& campo, int, QString& texto) {
        if (campo.compare(QLatin1String("descricao"), Qt::CaseInsensitive) == 0) texto = S::NomeIndice(texto, m_rotuloBaixoPeso);
    };
    resize(640, 520);
    posiciona(AlturaFaixa + 8);
}

// Deletion on close is turned off because the form is deleted here, after exec has returned. The
// QPointer turns null if the owner destroys the form during the modal loop; the result is then
// false and the delete does nothing. Fase must be set before exec, since FormShow reads it.
bool TfmrRelSelecionaCamposDesemp::Configura(QWidget* dono, const QString& fase) {
    QPointer<TfmrRelSelecionaCamposDesemp> f = new TfmrRelSelecionaCamposDesemp(dono);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->Fase = fase.trimmed();
    f->GaranteCriacao();
    const int resultado = f->exec();
    const bool confirmado = f && resultado == mrOk;
    delete f.data();
    return confirmado;
}

void TfmrRelSelecionaCamposDesemp::ConfiguraTabelas() {
    SetTabelaOrigem(QStringLiteral("emrCamposRelDesempAgrup"));
    SetTabelaSelecao(QStringLiteral("emrConfigRelDesempAgrup"));
    SetCampoDescricao(QStringLiteral("descricao"));
    SetCampoCodigo(QStringLiteral("cdCampo"));
    SetCampoCodigoSelecao(QStringLiteral("cdCampo"));
    SetCampoDescricaoSelecao(QStringLiteral("descricao"));
    SetLimiteSelecao(0);
}

// The phase bar costs 48 pixels and the tabs 26. In a window 520 high with a top of 60 and the bar
// visible, the lists start at 134 and are 316 high, and the overall total sits at 450, inside the
// 20 pixels kept for it.
void TfmrRelSelecionaCamposDesemp::posiciona(int topo) {
    int y = topo;
    if (!pnBotoesFase->isHidden()) {
        pnBotoesFase->setGeometry(10, y, width() - 40, kAlturaBarraFases);
        y += kAlturaBarraFases + 4;
    }
    PageControl1->setGeometry(10, y, width() - 40, kAlturaAbas);
    y += kAlturaAbas + 2;
    const int altura = height() - y - 50 - 20;
    PosicionaListas(y, altura);
    lbTotalGeral->setGeometry(Lista->x(), y + altura, Lista->width(), 18);
}

QList<QToolButton*> TfmrRelSelecionaCamposDesemp::BotoesFase() const {
    return {btReproducao2, btMaternidade2, btPreCreche2, btCreche2, btRecria2, btTerminacao2};
}

// The order matters: the label used in the index names comes first, then the phase, then the
// layout, which depends on whether the bar is visible, and last the tabs, which depend on the
// phase.
void TfmrRelSelecionaCamposDesemp::FormShow() {
    m_rotuloBaixoPeso = RetornaRotuloBaixoPeso();
    const QString fase = Fase.trimmed();
    if (!fase.isEmpty()) {
        m_fase = fase.toInt();
        // the phase is the opener's: no bar, a shorter window
        pnBotoesFase->hide();
    } else {
        preparaBarraFases();
    }
    posiciona(AlturaFaixa + 8);
    // the base show loads both lists, through the tabs
    Executa([this] { MontaAbas(); });
    TfvdFormSeleciona::FormShow();
}

void TfmrRelSelecionaCamposDesemp::preparaBarraFases() {
    int x = 0;
    int primeira = 0;
    const QList<QToolButton*> botoes = BotoesFase();
    // Counting down leaves the lowest phase in use: with 2 and 5 in use, 5 is stored first and
    // then overwritten by 2.
    for (int fase = 6; fase >= 1; --fase)
        if (faseEmUso(fase)) primeira = fase;
    for (int fase = 1; fase <= 6; ++fase) {
        QToolButton* b = botoes.at(fase - 1);
        const bool usa = faseEmUso(fase);
        b->setVisible(usa);
        // A phase not in use takes no width, so the visible buttons close up: the first at 0, the
        // second at 88.
        if (!usa) continue;
        QPixmap imagem = ImagemRecurso(QString::fromLatin1(kBotoesFase[fase - 1].imagem));
        if (imagem.isNull()) {
            // the captions stay in line when a phase has no picture
            imagem = QPixmap(20, 20);
            imagem.fill(Qt::transparent);
        }
        b->setIcon(QIcon(imagem));
        b->setIconSize(QSize(20, 20));
        b->move(x, 0);
        x += b->width() + 4;
    }
    // Phase 1 stands in when the farm has no phase in use, so m_fase stays within 1 to 6.
    m_fase = primeira > 0 ? primeira : 1;
    pnBotoesFase->show();
    pintaBotoesFase();
}

void TfmrRelSelecionaCamposDesemp::pintaBotoesFase() {
    const QList<QToolButton*> botoes = BotoesFase();
    // Repaints every button, which also takes the highlight off the phase chosen before.
    for (int i = 0; i < botoes.size(); ++i) pinta(botoes.at(i), i + 1 == m_fase ? kCorFaseEscolhida : kCorFase);
}

// The phase is stored first because both the painting and the tabs read it.
void TfmrRelSelecionaCamposDesemp::EscolheFase(int fase) {
    m_fase = fase;
    pintaBotoesFase();
    MontaAbas();
}

int TfmrRelSelecionaCamposDesemp::GrupoAtual() const {
    const int i = PageControl1->currentIndex();
    // The group number is the tab's data, not its position, as the numbers need not run from zero.
    return i < 0 ? -1 : PageControl1->tabData(i).toInt();
}

void TfmrRelSelecionaCamposDesemp::MontaAbas() {
    {
        // Removing, adding and selecting tabs emits currentChanged, and each signal would reload
        // the lists from half-built tabs. The block ends before the single reload below.
        const QSignalBlocker bloqueio(PageControl1);
        while (PageControl1->count() > 0) PageControl1->removeTab(0);
        for (const S::TGrupoIndices& g : S::Grupos(qyAux, m_fase)) {
            QString legenda = Traduz(g.grupo);
            // Qt would take an ampersand in a tab's text as a shortcut mark.
            legenda.remove(QLatin1Char('&'));
            const int i = PageControl1->addTab(legenda + u' ');
            PageControl1->setTabData(i, g.ordemGrupo);
        }
        if (PageControl1->count() > 0) PageControl1->setCurrentIndex(0);
    }
    AtualizaListas();
}

void TfmrRelSelecionaCamposDesemp::CarregaDisponiveis(TvdQuery& query) {
    const int grupo = GrupoAtual();
    // A phase without groups closes the query, so the rows of the phase shown before do not linger
    // in the grid.
    if (grupo < 0) {
        query.Close();
        return;
    }
    S::AbreDisponiveis(query, m_fase, grupo);
}

void TfmrRelSelecionaCamposDesemp::CarregaSelecionados(TvdQuery& query) {
    // A group of -1 selects the whole phase, as in the overall total. AtualizaListas closes Query2
    // instead of coming here when there is no tab.
    S::AbreSelecionados(query, m_fase, GrupoAtual() < 0 ? -1 : GrupoAtual());
}

QString TfmrRelSelecionaCamposDesemp::TextoTotal(int n) const { return Traduz(QStringLiteral("Total")) + QStringLiteral(": ") + QString::number(n); }

// Reloads everything the form shows. With 12 indices chosen in the phase and 3 of them in the
// current group, the overall total reads 12 and the subtotal 3.
void TfmrRelSelecionaCamposDesemp::AtualizaListas() {
    TCursorEspera cursor;
    // the phase total over every group
    S::AbreSelecionados(qyAux, m_fase, -1);
    lbTotalGeral->setText(Traduz(QStringLiteral("Total")) + QStringLiteral(": ") + QString::number(qyAux.RecordCount()));
    qyAux.Close();
    CarregaDisponiveis(Query);
    // A closed query counts as zero and is not asked for its row count.
    lbTotalDisponivel->setText(TextoTotal(Query.Active() ? Query.RecordCount() : 0));
    if (GrupoAtual() < 0) Query2.Close();
    else CarregaSelecionados(Query2);
    lbTotalSel->setText(Traduz(QStringLiteral("Subtotal")) + QStringLiteral(": ") + QString::number(Query2.Active() ? Query2.RecordCount() : 0));
    preencheLista();
    if (Query.Active() && !Query.IsEmpty()) Grid1->selectRow(0);
}

void TfmrRelSelecionaCamposDesemp::preencheLista() {
    Lista->clear();
    if (Query2.Active())
        for (Query2.First(); !Query2.Eof(); Query2.Next()) {
            // Creating the item with Lista as its parent already appends it, so there is no
            // separate add.
            auto* i = new QListWidgetItem(QIcon(ImagemRecurso(QStringLiteral("TVDCHECKBOXCHECKEDENABLED"))),
                                          S::NomeIndice(Query2.FieldByName(QStringLiteral("descricao")).AsString(), m_rotuloBaixoPeso), Lista);
            i->setData(Qt::UserRole, Query2.FieldByName(QStringLiteral("cdCampo")).AsInteger());
        }
    if (Lista->count() > 0) Lista->setCurrentRow(0);
}

void TfmrRelSelecionaCamposDesemp::EnviaSelecionado() {
    // No current row in the grid means there is nothing to send.
    if (LinhaAtual() < 0) return;
    S::Envia(qyAux, Query.FieldByName(QStringLiteral("cdCampo")).AsInteger());
    AtualizaListas();
}

// Only removes; the handler of btVoltar reloads the lists afterwards, whereas EnviaSelecionado
// does its own reload.
void TfmrRelSelecionaCamposDesemp::RetiraSelecionado(qint64 codigo) { S::Retira(qyAux, codigo); }

void TfmrRelSelecionaCamposDesemp::btEnviarTodosClick() {
    Executa([this] {
        if (GrupoAtual() < 0) return;
        // Sends the current group of the current phase only, leaving the other tabs' choices as
        // they are.
        S::EnviaTodos(qyAux, m_fase, GrupoAtual());
        AtualizaListas();
    });
}

// The counterpart of btEnviarTodosClick, with the same limits. It has no Executa of its own
// because the handler of btVoltarTodos supplies it.
void TfmrRelSelecionaCamposDesemp::RetornaTodos() {
    if (GrupoAtual() < 0) return;
    S::RetiraTodos(qyAux, m_fase, GrupoAtual());
    AtualizaListas();
}
