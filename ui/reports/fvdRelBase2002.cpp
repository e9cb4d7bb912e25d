/*
 * Builds the report-list windows and carries a choice in the tree through to the print.
 * MontaArvore has CarregaRelatorios fill the tree; when the current item changes, the title, the
 * filter page and Base().TituloRelatorio follow it. Imprime then turns the button or double-click
 * that called it into a destination before handing over to the base class. In the windows with a
 * group or phase bar, a pressed button ends in GrupoMudou, which rebuilds the tree and chooses its
 * first report.
 */
#include "ui/reports/fvdRelBase2002.h"

#include "ui/reports/fvdFormConfigRelGraf2002.h"
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/text/Traduz.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int kPapelPagina = Qt::UserRole + 1;
constexpr int kPapelId = Qt::UserRole + 2;
constexpr int kPapelGrupo = Qt::UserRole + 3;

bool ehGrupo(const QTreeWidgetItem* i) { return i && i->data(0, kPapelGrupo).toBool(); }
}  // namespace

TfvdRelBase2002::TfvdRelBase2002(QWidget* dono, TvdConnection* conexao) : TfvdFormCustomRelGrafBase(dono, conexao) { configura(); }

void TfvdRelBase2002::configura() {
    setObjectName(QStringLiteral("fvdRelBase2002"));
    auto* raiz = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    lbTituloTela = new QLabel(QStringLiteral("RELATÓRIOS"), this);
    lbTituloTela->setObjectName("lbTituloTela");
    lbTituloTela->setStyleSheet(QStringLiteral("background:#404B5F;color:white;font-weight:bold;padding:6px"));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setItemsExpandable(false);  // groups never collapse
    TreeView1->setIndentation(23);
    TreeView1->setFixedWidth(215);
    TreeView1->setStyleSheet(QStringLiteral("QTreeWidget{background:#404B5F;color:white;border:none}"));
    esquerda->addWidget(lbTituloTela);
    esquerda->addWidget(TreeView1, 1);
    raiz->addLayout(esquerda);

    auto* direita = new QVBoxLayout;
    auto* topo = new QHBoxLayout;
    lbRelatorioSelecionado = new QLabel(QStringLiteral("Título do Relatório Selecionado"), this);
    lbRelatorioSelecionado->setObjectName("lbRelatorioSelecionado");
    lbRelatorioSelecionado->setStyleSheet(QStringLiteral("font-weight:bold;font-size:12pt"));
    btFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btFechar->setObjectName("btFechar");
    topo->addWidget(lbRelatorioSelecionado, 1);
    topo->addWidget(btFechar);
    direita->addLayout(topo);
    vdPageControl1 = new QStackedWidget(vdPanel1);
    vdPageControl1->setObjectName("vdPageControl1");
    auto* lp = new QVBoxLayout(vdPanel1);
    lp->setContentsMargins(0, 0, 0, 0);
    // A tall filter page scrolls: the window never grows past the screen, so its buttons stay in reach.
    auto* rolagem = new QScrollArea(vdPanel1);
    rolagem->setObjectName("sbPaginas");
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(vdPageControl1);
    lp->addWidget(rolagem);
    direita->addWidget(vdPanel1, 1);
    auto* vdPanel2 = new QWidget(this);
    vdPanel2->setObjectName("vdPanel2");
    vdPanel2->setStyleSheet(QStringLiteral("background:#E8EBF0"));
    auto* lb = new QHBoxLayout(vdPanel2);
    btVisualizar = new QPushButton(QStringLiteral("&Visualizar"), vdPanel2);
    btImprimir = new QPushButton(QStringLiteral("Im&primir"), vdPanel2);
    btConfig = new QPushButton(QStringLiteral("&Configurar"), vdPanel2);
    btVisualizar->setObjectName("btVisualizar");
    btImprimir->setObjectName("btImprimir");
    btConfig->setObjectName("btConfig");
    lb->addStretch();
    for (auto* b : {btVisualizar, btImprimir, btConfig}) lb->addWidget(b);
    lb->addStretch();
    direita->addWidget(vdPanel2);
    raiz->addLayout(direita, 1);
    delete layout();  // the base's single-panel layout gives way to this one
    // A widget holds only one layout, so the old one must be gone before this line; its widgets
    // stay, since they belong to their parent widgets and not to the layout.
    auto* geral = new QVBoxLayout(this);
    m_barraTopo = new QWidget(this);
    m_barraTopo->setObjectName("barraTopo");
    auto* lt = new QHBoxLayout(m_barraTopo);
    lt->setContentsMargins(0, 0, 0, 0);
    m_barraTopo->hide();
    geral->addWidget(m_barraTopo);
    geral->addLayout(raiz, 1);

    connect(btVisualizar, &QPushButton::clicked, this, [this] { Imprime(btVisualizar); });
    connect(btImprimir, &QPushButton::clicked, this, [this] { Imprime(btImprimir); });
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) {
        if (!ehGrupo(i)) Imprime(TreeView1);
    });
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* atual, QTreeWidgetItem* anterior) {
        if (ehGrupo(atual)) {
            // A heading is never chosen. A step onto it (arrow keys) goes on in its direction to the
            // nearest report; a jump onto it (a click) is refused.
            QList<QTreeWidgetItem*> linhas;
            // Rows in display order, headings included. With heading 0, reports 1 and 2, heading 3
            // and report 4: Down from 2 lands on 3 and goes on to 4, Up from 4 goes on to 2, and a
            // click on 0 from 4 is four rows away and returns to 4.
            for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) linhas << *it;
            const int para = linhas.indexOf(atual);
            const int de = anterior ? linhas.indexOf(anterior) : -1;
            QTreeWidgetItem* alvo = nullptr;
            // Without an earlier row the search runs forward, since -1 is never greater than para.
            // Up from report 1 finds nothing above heading 0, so alvo stays null and the earlier
            // report is kept.
            if (de < 0 || qAbs(de - para) == 1) {
                const int passo = de > para ? -1 : 1;
                for (int i = para + passo; i >= 0 && i < linhas.size() && !alvo; i += passo)
                    if (!ehGrupo(linhas[i])) alvo = linhas[i];
            }
            // Blocked, or setting the current item would call this handler again; a report found
            // here is shown by the call below.
            const QSignalBlocker b(TreeView1);
            TreeView1->setCurrentItem(alvo ? alvo : anterior);
            if (!alvo) return;
        }
        MostraRelatorioSelecionado();
    });
    connect(btConfig, &QPushButton::clicked, this, [this] {
        TfvdFormConfigRelGraf2002 d(ModoConfiguracao(), Base().Conexao(), this);
        btConfigvdOnAfterCreateForm(d);
        const bool confirmado = d.exec() == QDialog::Accepted;
        btConfigvdOnAfterCloseForm(d, confirmado);
    });
    // The title is read when the hook runs, not here, so the history gets the report chosen by
    // then.
    Base().AoFinalizar = [this] { Base().GravaHistorico(NomeHistorico(Base().TituloRelatorio)); };
}

void TfvdRelBase2002::btConfigvdOnAfterCreateForm(TfvdFormConfigRelGraf2002& d) {
    d.SetEsquemaCor(Base().Config.esquemaCor);
    d.SetImprimeRascunho(Base().Config.imprimeRascunho);
    d.SetCoresSeries(Base().Config.coresSerie);
}

void TfvdRelBase2002::btConfigvdOnAfterCloseForm(TfvdFormConfigRelGraf2002& d, bool confirmado) {
    if (!confirmado) return;
    Base().Config.esquemaCor = d.EsquemaCor();
    Base().Config.imprimeRascunho = d.ImprimeRascunho();
    Base().Config.coresSerie = d.CoresSeries();
}

// For a window named fvdRelBase2002, the report with id 12 needs the access item
// fvdRelBase2002-12-T. objectName() is read on each call, so a window must have its final name
// before its tree is built. Headings skip the access check; those left without reports are dropped
// by MontaArvore.
QTreeWidgetItem* TfvdRelBase2002::AdicionaItem(const QString& titulo, QTreeWidgetItem* grupo, const QString& pagina, int id) {
    if (grupo && !vdAplicacao.UsuarioAutorizado(objectName() + QLatin1Char('-') + QString::number(id) + QStringLiteral("-T")))
        return nullptr;
    auto* i = grupo ? new QTreeWidgetItem(grupo, {titulo}) : new QTreeWidgetItem(TreeView1, {titulo});
    i->setData(0, kPapelPagina, pagina);
    i->setData(0, kPapelId, id);
    i->setData(0, kPapelGrupo, grupo == nullptr);
    if (!grupo) {
        QFont f = i->font(0);
        f.setBold(true);
        i->setFont(0, f);
        // Enabled but not selectable: the heading is not greyed out, yet it can still become the
        // current row, which the currentItemChanged handler deals with.
        i->setFlags(Qt::ItemIsEnabled);
    }
    return i;
}

void TfvdRelBase2002::MontaArvore() {
    // Signals stay blocked during the rebuild, so clearing the tree does not show reports in
    // passing; the caller chooses a report afterwards, as GrupoMudou does.
    const QSignalBlocker b(TreeView1);
    TreeView1->clear();
    CarregaRelatorios();
    // From the end to the start, so taking a heading out does not shift the ones still to check.
    // takeTopLevelItem gives the item to the caller, hence the delete.
    for (int i = TreeView1->topLevelItemCount() - 1; i >= 0; --i)
        if (TreeView1->topLevelItem(i)->childCount() == 0) delete TreeView1->takeTopLevelItem(i);
    // New items start collapsed and the user cannot open them here, so without this the reports
    // would stay out of sight.
    TreeView1->expandAll();
    if (vdAplicacao.GetMultiLanguage() && vdAplicacao.OnTraduzTexto) {
        for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
            (*it)->setText(0, Traduz((*it)->text(0), objectName() + QStringLiteral("_TreeView1#") + QString::number(ItemID())));
    }
}

int TfvdRelBase2002::ItemID() const {
    const QTreeWidgetItem* i = TreeView1->currentItem();
    return i && !ehGrupo(i) ? i->data(0, kPapelId).toInt() : -1;
}

void TfvdRelBase2002::SelecionaItem(int id) {
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if (!ehGrupo(*it) && (*it)->data(0, kPapelId).toInt() == id) {
            TreeView1->setCurrentItem(*it);
            return;
        }
}

void TfvdRelBase2002::SetTituloTela(const QString& t) { lbTituloTela->setText(t.toUpper()); }

// The print title gets the system name and " - " in front, the form that NomeHistorico takes apart
// again.
void TfvdRelBase2002::MostraRelatorioSelecionado() {
    const QTreeWidgetItem* i = TreeView1->currentItem();
    if (!i || ehGrupo(i)) return;
    lbRelatorioSelecionado->setText(i->text(0).toUpper());
    Base().TituloRelatorio = vdAplicacao.GetNomeSistema() + QStringLiteral(" - ") + i->text(0);
    const QString pagina = i->data(0, kPapelPagina).toString();
    if (QWidget* w = vdPageControl1->findChild<QWidget*>(pagina)) vdPageControl1->setCurrentWidget(w);
    GravaLogSQL(QStringLiteral("--*** ") + objectName() + QStringLiteral(" - ") + i->text(0) + QStringLiteral(" - ") + pagina + '#' +
                QString::number(ItemID()) + QStringLiteral(" - vdItemID ") + QString::number(ItemID()) + QStringLiteral(" ***"));
}

void TfvdRelBase2002::Imprime(QObject* origem) {
    if (m_ocupado) return;
    m_ocupado = true;
    // Clears the busy flag on every way out, the early return and exceptions included; a click
    // that arrives while a print is running is dropped by the test above.
    struct Livre {
        bool& o;
        ~Livre() { o = false; }
    } livre{m_ocupado};
    // Takes the focus off the filter field being edited, so its focus-out handling runs before the
    // report is built.
    TreeView1->setFocus();
    // The id alone is not enough: a report added without one gives -1 and may still be printed, so
    // the current item is checked too.
    if (ItemID() < 0 && (!TreeView1->currentItem() || ehGrupo(TreeView1->currentItem()))) {
        MensagemErro(QStringLiteral("O campo \"%p\" deve ser selecionado."), {QStringLiteral("Algum relatório")});
        return;
    }
    Base().Destino = origem == btVisualizar || origem == TreeView1 ? QStringLiteral("Screen") : QStringLiteral("Printer");
    TfvdFormCustomRelGrafBase::Imprime();
}

QString TfvdRelBase2002::NomeHistorico(const QString& titulo) {
    // "System - report" keeps the report's part; a title of the report alone (a linked report) is kept whole.
    const int traco = titulo.indexOf('-');
    // traco + 2 skips the dash and the space after it: in "Sistema - Estoque" the dash is at 8 and
    // the text from 10 is "Estoque".
    return traco < 0 ? titulo.trimmed() : titulo.mid(traco + 2).trimmed();
}

// Sets the underline for either destination, so an earlier painting does not linger. On screen a
// colour other than black is kept unless pretoNaImpressao is set: a red link without it stays red.
void TfvdRelBase2002::PintaLabelLink(TComponenteImpresso& c, bool pretoNaImpressao) {
    if (c.contexto.Destino() != QLatin1String("Screen")) {
        c.sublinhado = false;
        if (pretoNaImpressao) c.corFonte = Qt::black;
        return;
    }
    if (pretoNaImpressao || c.corFonte == QColor(Qt::black)) c.corFonte = Qt::blue;
    c.sublinhado = true;
}

TfvdRel2ListBase2002::TfvdRel2ListBase2002(QWidget* dono, TvdConnection* conexao) : TfvdRelBase2002(dono, conexao) {
    pnBotoes = new QWidget(this);
    pnBotoes->setObjectName("pnBotoes");
    pnBotoes->setStyleSheet(QStringLiteral("background:white"));
    auto* l = new QHBoxLayout(pnBotoes);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // The stretch stays last in the row and keeps the buttons to the left; AdicionaBotaoGrupo
    // inserts before it.
    l->addStretch();
    m_barraTopo->layout()->addWidget(pnBotoes);
    m_barraTopo->show();
    m_grupos.setExclusive(true);
    // idClicked comes from clicks only, not from setChecked, so SelecionaGrupo calls GrupoMudou
    // itself.
    connect(&m_grupos, &QButtonGroup::idClicked, this, [this](int) { GrupoMudou(); });
}

QAbstractButton* TfvdRel2ListBase2002::AdicionaBotaoGrupo(const QString& titulo, int tag) {
    auto* b = new QToolButton(pnBotoes);
    b->setText(titulo);
    b->setCheckable(true);
    b->setMinimumSize(78, 40);
    m_grupos.addButton(b, tag);
    auto* l = static_cast<QHBoxLayout*>(pnBotoes->layout());
    l->insertWidget(l->count() - 1, b);
    return b;
}

int TfvdRel2ListBase2002::GrupoSelecionado() const { return m_grupos.checkedId(); }

QAbstractButton* TfvdRel2ListBase2002::BotaoGrupo(int tag) const { return m_grupos.button(tag); }

void TfvdRel2ListBase2002::SelecionaGrupo(int tag) {
    if (QAbstractButton* b = m_grupos.button(tag)) {
        b->setChecked(true);
        GrupoMudou();
    }
}

// MontaArvore has released the signals by the time the first report is chosen, so this choice
// shows its title and page. An empty tree leaves the earlier title and page.
void TfvdRel2ListBase2002::GrupoMudou() {
    MontaArvore();
    // The first report of the first group.
    if (TreeView1->topLevelItemCount() > 0 && TreeView1->topLevelItem(0)->childCount() > 0)
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0)->child(0));
}

void TfvdRel2ListBase2002::MostraComponentesRelatorio(TModeloRelatorio& m, const QStringList& nomes, bool visivel) {
    for (const QString& n : nomes)
        if (TComponenteModelo* c = m.Componente(n)) c->visivel = visivel;
}

int MargemBarraFases(const TGlobaisGranja& g) {
    if (g.flSPS == QLatin1String("C")) return 10;
    if ((g.flSPS == QLatin1String("H") && g.flPreCreche == QLatin1String("N")) ||
        (g.flSPS == QLatin1String("T") && g.flRecria == QLatin1String("N")))
        return 100;
    return 0;
}

// Any flag value but "N" counts as in use. With the default flags tags 0 to 7 appear; changing
// flSPS to "T" and flRecria and flCreche to "N" gives 0, 1, 2, 3 and 6, without 7.
QList<int> FasesVisiveis(const TFasesGranja& f) {
    QList<int> r;
    auto usa = [](const QString& flag) { return flag != QLatin1String("N"); };
    if (usa(f.flReproducao)) r << 0 << 1;
    if (usa(f.flMaternidade)) r << 2;
    if (usa(f.flPreCreche)) r << 3;
    if (usa(f.flCreche)) r << 4;
    if (usa(f.flRecria)) r << 5;
    if (usa(f.flTerminacao)) r << 6;
    const bool semGeral = f.flSPS == QLatin1String("H") || (f.flSPS == QLatin1String("T") && !usa(f.flRecria) && !usa(f.flCreche));
    if (!semGeral) r << 7;
    return r;
}

quint8& UltimaFaseEscolhida() {
    static quint8 fase = 0;
    return fase;
}

// With {0, 1, 2, 7} on show, a last phase of 2 is taken, while 5 falls back to 0. A stored 0 takes
// the first button, and the result is -1 when no button is shown.
int FaseInicial(const QList<int>& visiveis, quint8 ultima) {
    if (ultima != 0 && visiveis.contains(int(ultima))) return ultima;
    return visiveis.isEmpty() ? -1 : visiveis.first();
}

TfmrRelBase::TfmrRelBase(const TFasesGranja& fases, QWidget* dono, TvdConnection* conexao) : TfvdRel2ListBase2002(dono, conexao) {
    // Indexed by tag, so the order must follow the tags of FasesVisiveis.
    static const char* nomes[] = {"PLANTEL", "REPRODUÇÃO", "MATERNIDADE", "PRÉ-CRECHE", "CRECHE", "RECRIA", "TERMINAÇÃO", "GERAL"};
    const QList<int> visiveis = FasesVisiveis(fases);
    for (int tag : visiveis) AdicionaBotaoGrupo(QString::fromUtf8(nomes[tag]), tag);
    const int inicial = FaseInicial(visiveis, UltimaFaseEscolhida());
    if (inicial >= 0) {
        SelecionaGrupo(inicial);
        UltimaFaseEscolhida() = quint8(inicial);
    }
    m_criado = true;
}

void TfmrRelBase::GrupoMudou() {
    // Phase code and name are set before the tree is rebuilt, so a CarregaRelatorios that asks for
    // them gets the new phase.
    m_fase = GrupoSelecionado();
    static const char* nomes[] = {"Plantel", "Reprodução", "Maternidade", "Pré-Creche", "Creche", "Recria", "Terminação", "Geral"};
    m_nomeFase = m_fase >= 0 && m_fase <= 7 ? QString::fromUtf8(nomes[m_fase]) : QString();
    TfvdRel2ListBase2002::GrupoMudou();
    // With no button pressed m_fase is -1; max turns it into 0, where the cast alone would give
    // 255.
    if (m_criado) UltimaFaseEscolhida() = quint8(std::max(0, m_fase));
}
