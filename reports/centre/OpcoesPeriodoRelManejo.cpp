// The period lists of the performance pages, of "Mirel - Geral" and of the production cost, the
// farm batch they and the covering map start on when the farm works in batches, the general
// report's page by its type (its extra columns too) and its template, and the maternity room warning.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/herd/DatasRebanho.h"
#include "core/text/Traduz.h"
#include "reports/centre/ColunasAdicionaisRelManejo.h"
#include "reports/centre/TfmrRelManejo.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

// The positions matter, since other methods here choose by number: 0 is the week, 1 the month, 4
// the year. ConfiguraBandas relies on there being five entries when it selects its own at index 5.
QStringList ItensPeriodo() {
    return {Traduz(QStringLiteral("Semana")), Traduz(QStringLiteral("Mês")), Traduz(QStringLiteral("Trimestre")),
            Traduz(QStringLiteral("Semestre")), Traduz(QStringLiteral("Ano"))};
}

// Allows 22 pixels plus 20 per item, so five periods need 122 and a sixth makes it 142. Call it
// after the items are set, since it counts them.
void ajustaAltura(TvdRadioGroup* r) { r->setMinimumHeight(22 + 20 * int(r->Items().size())); }

// A period list placed right below the page's type group.
TvdRadioGroup* periodoAbaixoDe(TvdRadioGroup* tipo, const char* nome) {
    // Gives null when the type group is missing or its parent is not laid out by a box layout. The
    // callers store that null, which is why the other methods test the period lists before using
    // them.
    QWidget* pai = tipo ? tipo->parentWidget() : nullptr;
    auto* l = pai ? qobject_cast<QBoxLayout*>(pai->layout()) : nullptr;
    if (!l) return nullptr;
    auto* r = new TvdRadioGroup(pai);
    r->setObjectName(QLatin1String(nome));
    r->SetCaption(Traduz(QStringLiteral(" Período ")));
    l->insertWidget(l->indexOf(tipo) + 1, r);
    return r;
}

// The box is found by its object name because no member holds it; creation and lookup must use the
// same name.
QGroupBox* caixaColunasMirelGeral(const QWidget& janela) { return janela.findChild<QGroupBox*>(QStringLiteral("gbColunasMirelGeral")); }

// The general report's extra columns, above its index-configuration link; all ticked, as the
// report printed them before the choice existed.
void criaColunasMirelGeral(QWidget* pagina) {
    auto* l = pagina ? qobject_cast<QBoxLayout*>(pagina->layout()) : nullptr;
    // The name lookup also keeps a second call from adding another box to the page.
    if (!l || pagina->findChild<QGroupBox*>(QStringLiteral("gbColunasMirelGeral"))) return;
    auto* g = new QGroupBox(Traduz(QStringLiteral(" Selecione as colunas adicionais que deseja visualizar no relatório ")), pagina);
    g->setObjectName(QStringLiteral("gbColunasMirelGeral"));
    auto* lg = new QHBoxLayout(g);
    for (const auto& [nome, texto] : {std::pair{"ckMetaMirelGeral", "Meta"}, std::pair{"ckMediaMirelGeral", "Média"},
                                      std::pair{"ckTotalMirelGeral", "Total"}}) {
        auto* c = new TvdCheckBox(Traduz(QString::fromUtf8(texto)), g);
        c->setObjectName(QLatin1String(nome));
        c->SetChecked(true);
        c->setMinimumHeight(18);
        c->setMinimumWidth(c->LarguraAtiva() + 24);  // side by side: the box has no width of its own
        lg->addWidget(c);
    }
    lg->addStretch();
    QLabel* config = pagina->findChild<QLabel*>(QStringLiteral("lbConfigRelGeral"));
    // An index of -1 makes insertWidget append, so without the link label the box goes to the end
    // of the page.
    const int onde = config ? l->indexOf(config) : -1;
    l->insertWidget(onde, g);
}

}  // namespace

TColunasAdicionais ColunasAdicionaisMirelGeral(const QWidget& janela) {
    TColunasAdicionais c;
    const QGroupBox* g = caixaColunasMirelGeral(janela);
    // Without the box the defaults of TColunasAdicionais apply.
    if (!g) return c;
    const auto marcada = [g](const char* nome) {
        const auto* ck = g->findChild<TvdCheckBox*>(QLatin1String(nome));
        // A tick box that cannot be found counts as ticked, matching the state in which the boxes
        // are created.
        return !ck || ck->Checked();
    };
    c.meta = marcada("ckMetaMirelGeral");
    c.media = marcada("ckMediaMirelGeral");
    c.total = marcada("ckTotalMirelGeral");
    return c;
}

// Creates the period lists empty and wires their events. CarregaOpcoesPeriodo must come next to
// fill them, and ConfiguraBandas after that, because it appends to the filled lists.
void TfmrRelManejo::CriaOpcoesPeriodo() {
    if (!rgPeriodoDesempFase) {
        rgPeriodoDesempFase = periodoAbaixoDe(rgTipoRelDesempFase, "rgPeriodoDesempFase");
        if (rgPeriodoDesempFase) {
            // The period can be chosen only while the type at index 1 is selected. The signal
            // reports changes only, so the rule is also applied once by hand for the starting
            // state.
            const auto arruma = [this] { rgPeriodoDesempFase->setEnabled(rgTipoRelDesempFase->ItemIndex() == 1); };
            connect(rgTipoRelDesempFase, &TvdRadioGroup::Alterado, this, arruma);
            arruma();
        }
    }
    if (!rgPeriodoMirelGeral) {
        rgPeriodoMirelGeral = periodoAbaixoDe(rgTipoMirelGeral, "rgPeriodoMirelGeral");
        if (rgTipoMirelGeral) connect(rgTipoMirelGeral, &TvdRadioGroup::Alterado, this, [this] { rgTipoRelMirelGeralClick(); });
        criaColunasMirelGeral(vdPageControl1->findChild<QWidget*>(QStringLiteral("tabMirelGeral")));
        // The page is arranged again each time it becomes the current one, because what it shows
        // depends on the phase buttons, which may have changed while another page was open.
        if (QWidget* p = vdPageControl1->findChild<QWidget*>(QStringLiteral("tabMirelGeral")))
            connect(vdPageControl1, &QStackedWidget::currentChanged, this, [this, p] {
                if (vdPageControl1->currentWidget() == p) ArrumaTelaMirelGeral();
            });
    }
    if (!lbAvisoFiltroMaternidade && seSalaDesempenho) {
        QWidget* pai = seSalaDesempenho->parentWidget();
        lbAvisoFiltroMaternidade = new QLabel(pai);
        lbAvisoFiltroMaternidade->setObjectName(QStringLiteral("lbAvisoFiltroMaternidade"));
        lbAvisoFiltroMaternidade->setWordWrap(true);
        lbAvisoFiltroMaternidade->hide();
        if (auto* l = qobject_cast<QBoxLayout*>(pai->layout())) l->insertWidget(l->indexOf(seSalaDesempenho) + 1, lbAvisoFiltroMaternidade);
        // Several events lead to the same handler, and one user action may fire more than one.
        // That does no harm, since the handler works out the label's visibility afresh each time.
        seSalaDesempenho->vdAfterLookup = [this](QObject*) { seSalaDesempenhoMudou(); };
        seSalaDesempenho->vdOnClear = [this](QObject*) { seSalaDesempenhoMudou(); };
        // cleared by hand or by the page too
        connect(seSalaDesempenho, &QLineEdit::textChanged, this, [this] { seSalaDesempenhoMudou(); });
        // the search hides for the reproduction's performance, which has no room
        connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { seSalaDesempenhoMudou(); });
    }
}

void TfmrRelManejo::CarregaOpcoesPeriodo() {
    if (rgGrupoDesempenho) {
        rgGrupoDesempenho->SetItems({Traduz(QStringLiteral("Raça")), Traduz(QStringLiteral("Ciclo")),
                                     Traduz(QStringLiteral("IA")) + QLatin1Char('/') + Traduz(QStringLiteral("Monta Natural"))});
        rgGrupoDesempenho->SetItemIndex(0);
    }
    // Lists that could not be created are null and skipped. Setting the items replaces the old
    // ones, so a batch entry added earlier is lost and ConfiguraBandas has to run again.
    for (TvdRadioGroup* r : {rgPeriodoDesempenho, rgPeriodoDesempFase, rgPeriodoMirelGeral}) {
        if (!r) continue;
        r->SetItems(ItensPeriodo());
        ajustaAltura(r);
        // the general report's list is chosen the first time its type asks for a period
        r->SetItemIndex(r == rgPeriodoMirelGeral ? -1 : 0);
    }
    // The production cost has its own shorter list, in which the month is index 0 and not 1 as in
    // ItensPeriodo. An index from one list must not be used with the other.
    if (auto* custo = vdPageControl1->findChild<TvdComboBox*>(QStringLiteral("cbVisaoPeriodo"))) {
        custo->clear();
        custo->addItems({Traduz(QStringLiteral("Mês")), Traduz(QStringLiteral("Trimestre")), Traduz(QStringLiteral("Semestre"))});
        custo->setCurrentIndex(0);
    }
    if (lbAvisoFiltroMaternidade)
        lbAvisoFiltroMaternidade->setText(Traduz(
            QStringLiteral("Alguns índices não podem ser calculados utilizando esse filtro, por isso serão omitidos do relatório"),
            QStringLiteral("AVISO_FILTRO_MATERNIDADE")));
}

void TfmrRelManejo::ConfiguraBandas() {
    // Farms that do not work in batches keep the lists and selections as loaded.
    if (!UsaGrupos()) return;
    // With nuDiasBanda "21" the untranslated text is "Banda (21 dias)".
    const QString banda = Traduz(QStringLiteral("Banda")) + QStringLiteral(" (") + ContextoGranja.nuDiasBanda.trimmed() + QLatin1Char(' ') +
                          Traduz(QStringLiteral("dias")) + QLatin1Char(')');
    if (auto* mapa = vdPageControl1->findChild<TvdRadioGroup*>(QStringLiteral("rgAgrupamentoMapaCob"))) {
        mapa->SetItems(mapa->Items() << Traduz(QStringLiteral("Por Banda")) + QStringLiteral(" (") + ContextoGranja.nuDiasBanda.trimmed() +
                                            QLatin1Char(' ') + Traduz(QStringLiteral("dias")) + QLatin1Char(')'));
        ajustaAltura(mapa);
        // Index 2 is the entry just appended only when the list held two before. A change to the
        // number of groupings in the map's list must be followed here.
        mapa->SetItemIndex(2);
    }
    for (TvdRadioGroup* r : {rgPeriodoMirelGeral, rgPeriodoDesempenho, rgPeriodoDesempFase}) {
        if (!r) continue;
        r->SetItems(r->Items() << banda);
        ajustaAltura(r);
        // Index 5 is the batch, right after the five entries of ItensPeriodo. This also replaces
        // the -1 left in the general report's list, so on these farms ArrumaTelaMirelGeral finds a
        // choice made and does not preselect the month.
        r->SetItemIndex(5);
    }
}

void TfmrRelManejo::ArrumaTelaMirelGeral() {
    if (!rgTipoMirelGeral) return;
    const int tipo = rgTipoMirelGeral->ItemIndex();
    bool fasesLote = false;
    // isVisibleTo asks whether the button would show if its window did, so a window not yet on
    // screen does not make the phases look absent. One visible button is enough.
    for (QAbstractButton* b : {btPreCreche2, btCreche2, btRecria2, btTerminacao2})
        fasesLote = fasesLote || (b && b->isVisibleTo(b->window()));
    // Type 0 shows the lot option and the legend; type 1 shows the extra columns and the
    // configuration link and enables the period. The lot option also needs at least one lot phase.
    if (rgOpcaoMirelGeral) rgOpcaoMirelGeral->setVisible(tipo == 0 && fasesLote);
    if (cbMirelGeralLegenda) cbMirelGeralLegenda->setVisible(tipo == 0);
    if (QGroupBox* colunas = caixaColunasMirelGeral(*this)) colunas->setVisible(tipo == 1);
    if (QWidget* p = vdPageControl1->findChild<QWidget*>(QStringLiteral("tabMirelGeral")))
        if (auto* config = p->findChild<QLabel*>(QStringLiteral("lbConfigRelGeral"))) config->setVisible(tipo == 1);
    if (rgPeriodoMirelGeral) {
        rgPeriodoMirelGeral->setEnabled(tipo == 1);
        // Only a list with no choice yet gets the month (index 1); a period already chosen
        // survives switching between the types.
        if (tipo == 1 && rgPeriodoMirelGeral->ItemIndex() < 0) rgPeriodoMirelGeral->SetItemIndex(1);
    }
    pnBotoesFasevdOnChange();  // the hospital box follows the lot option shown
}

void TfmrRelManejo::RetornaModeloMirelGeral(QString& modelo) const {
    // The system code must match "10" exactly; any other value takes the second template.
    modelo = vdAplicacao.GetSistema() == QLatin1String("10") ? QStringLiteral("mrMirelGeral.rtm") : QStringLiteral("multMirelGeral.rtm");
}

void TfmrRelManejo::seSalaDesempenhoMudou() {
    // The warning shows exactly while a room filter is in force, as told by SemFiltroSala.
    if (lbAvisoFiltroMaternidade) lbAvisoFiltroMaternidade->setVisible(!SemFiltroSala());
}
