// "Dados da Granja": the goals pages, one per phase, and the goal colours page. The fields,
// ranges, limits and formulas are those of registrations/MetasGranja.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Cores.h"
#include "core/util/FormHelpers.h"
#include "core/util/Numeros.h"
#include "registrations/TfmrInfoGranja.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdTreeView.h"

#include <QTabWidget>
#include <QTreeWidgetItemIterator>
#include <QTimer>

namespace {

// Indexed by page number, like kCaixas and tabMetas, so the order of entries must stay the same in
// all of them. The names also serve as keys: paginaMetaDe turns one back into its index.
const char* const kPaginasNome[kPaginasMeta] = {"tabMetas_R", "tabMetas_M", "tabMetas_PC", "tabMetas_C", "tabMetas_RC", "tabMetas_T"};
const char* const kCaixas[kPaginasMeta] = {" Configure aqui as metas para o plantel reprodutivo ", " Configure aqui as metas para a maternidade ",
                                           " Configure aqui as metas para a pré-creche ", " Configure aqui as metas para a creche ",
                                           " Configure aqui as metas para a recria ", " Configure aqui as metas para a terminação "};
// Colour numbers 1 to 4 as the platform writes them.
const quint32 kCoresMeta[4] = {5531122, 15641856, 0x008000, 0x000000};

// Sizes the label to its text before returning, because a caller places the next control from the
// label's width.
TvdLabel* rotulo(QWidget* pai, const QString& texto, int x, int y) {
    auto* l = new TvdLabel(texto, pai);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// A zero timer moves the focus only once control is back in the event loop, so the focus change
// already under way cannot undo it. Passing w as context drops the call if the widget is destroyed
// first.
void focaDepois(QWidget* w) {
    QTimer::singleShot(0, w, [w] { w->setFocus(); });
}

}  // namespace

// Builds every goals page from its CamposMeta list, then the colours page. The other methods find
// the edits through edMetas, keyed by column name across all pages, so this has to run before any
// of them.
void TfmrInfoGranja::criaPaginasMetas() {
    const TGlobaisGranja& g = ContextoGranja;
    for (int p = 0; p < kPaginasMeta; ++p) {
        tabMetas[p] = new QWidget;
        tabMetas[p]->setObjectName(QLatin1String(kPaginasNome[p]));
        vdPageControl1->addTab(tabMetas[p], tabMetas[p]->objectName());
        gbMetas[p] = new TGroupBox(QString::fromUtf8(kCaixas[p]), tabMetas[p]);
        gbMetas[p]->setObjectName(QStringLiteral("gbMetas_") + SufixoPaginaMeta(p));
        const QList<TCampoMeta> campos = CamposMeta(p, g);
        int linha = 0;
        // Rows before the layout starts a second column.
        const int porColuna = p == pmReproducao ? 12 : 20;
        for (const TCampoMeta& c : campos) {
            auto* e = new TvdMoney(gbMetas[p]);
            e->setObjectName(QStringLiteral("f") + c.coluna);
            e->SetvdDecimals(c.decimais);
            e->resize(80, 21);
            // Registered before the hidden check below, so a hidden field still carries its value
            // through ValoresPaginaMeta and into the save.
            edMetas.insert(c.coluna, e);
            const QString coluna = c.coluna;
            e->OnExit = [this, coluna](QObject*) { fMetaExit(coluna); };
            if (c.oculto) {
                e->hide();
                continue;
            }
            // Rows fill a column from top to bottom before the next one starts. On the
            // reproduction page, linha 13 gives column 1, row 1: x = 412, y = 49. Hidden fields
            // never get here, so they leave no gap.
            const int x = (linha / porColuna) * 400 + 12, y = 24 + (linha % porColuna) * 25;
            ++linha;
            // "%p" marks where the edit sits inside the caption. The text before and after it is
            // translated separately, and each piece gets its own label.
            const QString antes = c.caption.section(QStringLiteral("%p"), 0, 0);
            if (c.caption.contains(QStringLiteral("%p"))) {
                // A projection caption wraps its edit.
                auto* l = rotulo(gbMetas[p], Traduz(antes), x, y + 3);
                l->setBuddy(e);
                e->setGeometry(x + l->width() + 4, y, 50, 21);
                rotulo(gbMetas[p], Traduz(c.caption.section(QStringLiteral("%p"), 1)), e->x() + e->width() + 4, y + 3);
            } else {
                auto* l = rotulo(gbMetas[p], Traduz(c.caption), x, y + 3);
                l->setBuddy(e);
                e->move(x + 220, y);
                if (!c.unidade.isEmpty()) rotulo(gbMetas[p], Traduz(c.unidade), x + 305, y + 3);
            }
            if (c.calculado) e->setReadOnly(true);
        }
        // The box is as tall as its fullest column. With 15 visible fields on the reproduction
        // page, linhas is 12, the height 336 and the width 800 for two columns.
        const int linhas = qMin(linha, porColuna);
        gbMetas[p]->setGeometry(8, 8, linha > porColuna ? 800 : 620, 36 + linhas * 25);
    }
    // One check box serves all goals pages; HabilitaPaginaMeta moves it to the page being shown.
    ckAtualizarTodasGranjas = new TvdCheckBox(Traduz(kAtualizarTodasGranjas), tabMetas[0]);
    ckAtualizarTodasGranjas->setObjectName(QStringLiteral("ckAtualizarTodasGranjas"));
    ckAtualizarTodasGranjas->resize(400, 20);
    ckAtualizarTodasGranjas->hide();

    tabCores = new QWidget;
    tabCores->setObjectName(QStringLiteral("tabCores"));
    vdPageControl1->addTab(tabCores, tabCores->objectName());
    // lado 0 is the colour for values above the goal, lado 1 the one for values below it.
    for (int lado = 0; lado < 2; ++lado) {
        auto* gb = new TGroupBox(lado == 0 ? QStringLiteral(" Marcar os valores acima da meta com a cor ")
                                           : QStringLiteral(" Marcar os valores abaixo da meta com a cor "),
                                 tabCores);
        gb->setObjectName(lado == 0 ? QStringLiteral("gbCorAcima") : QStringLiteral("gbCorAbaixo"));
        gb->setGeometry(8, 8 + lado * 80, 400, 70);
        for (int i = 0; i < 4; ++i) {
            auto* b = new TvdBitBtn(gb);
            b->setObjectName(QStringLiteral("pnCor%1%2").arg(lado == 0 ? QStringLiteral("Acima") : QStringLiteral("Abaixo")).arg(i + 1));
            b->setGeometry(16 + i * 90, 26, 70, 30);
            const QColor cor = CorTColor(kCoresMeta[i]);
            b->setStyleSheet(QStringLiteral("background-color: %1; color: white; font-weight: bold;").arg(cor.name()));
            const bool acima = lado == 0;
            // The choice is tested against the colour currently held by the other side, read at
            // click time through this. A refused click leaves the mark where it was.
            b->OnClick = [this, acima, i] {
                if (CorMetaPermitida(i + 1, acima ? m_corAbaixo : m_corAcima)) MarcaCorMeta(acima, i + 1);
            };
            (lado == 0 ? pnCorAcima : pnCorAbaixo)[i] = b;
        }
    }
    ckUsaCorMeta = new TvdCheckBox(QStringLiteral("Mostrar nos relatórios os índices que estão acima/abaixo da meta de produtividade"), tabCores);
    ckUsaCorMeta->setObjectName(QStringLiteral("ckUsaCorMeta"));
    ckUsaCorMeta->setGeometry(8, 176, 600, 20);
    // Has to follow the loop above, since marking writes to all four buttons of a side. These two
    // calls also load m_corAcima and m_corAbaixo, which the click handlers and tabCoresExit read.
    MarcaCorMeta(true, g.CorAcimaMeta);
    MarcaCorMeta(false, g.CorAbaixoMeta);
    ckUsaCorMeta->SetChecked(g.flUtilizaCorMetaMirel == QLatin1String("S"));
}

// Gives -1 for any name that is not a goals page, such as tabCores.
int TfmrInfoGranja::paginaMetaDe(const QString& pagina) const {
    for (int p = 0; p < kPaginasMeta; ++p)
        if (pagina == QLatin1String(kPaginasNome[p])) return p;
    return -1;
}

void TfmrInfoGranja::mostraValoresMeta(int pagina, const TValoresMeta& v) {
    for (const TCampoMeta& c : CamposMeta(pagina, ContextoGranja))
        if (TvdMoney* e = edMetas.value(c.coluna)) e->SetValor(v.value(c.coluna));
}

// Loads a page in a fixed order: stored goals, substitutes for empty projections, computed goals,
// then the enabled state.
void TfmrInfoGranja::MostraPaginaMeta(int pagina) {
    const TGlobaisGranja& g = ContextoGranja;
    TValoresMeta v;
    for (const TCampoMeta& c : CamposMeta(pagina, g)) v[c.coluna] = g.Meta(c.coluna);
    if (pagina >= pmPreCreche) {
        // A projection without its own goal shows the value the lot sheet uses.
        const QString s = SufixoPaginaMeta(pagina);
        // The substitutes go into the edits, so a later GravaPaginaMeta passes them on just like
        // typed values.
        const TParametrosConversao pc = g.conversao.value(s);
        if (v.value(QStringLiteral("IdadeConv_") + s) == 0) v[QStringLiteral("IdadeConv_") + s] = pc.idadeSaida;
        if (v.value(QStringLiteral("PesoProjecaoConv_") + s) == 0) v[QStringLiteral("PesoProjecaoConv_") + s] = pc.pesoProjetado;
        if (v.value(QStringLiteral("DescontoConv_") + s) == 0) v[QStringLiteral("DescontoConv_") + s] = pc.desconto;
    }
    mostraValoresMeta(pagina, v);
    // The computed goals follow the typed ones also when the stored row lacks them.
    TValoresMeta calculados = ValoresPaginaMeta(pagina);
    // Works on values read back from the edits, which is why mostraValoresMeta must come first.
    // Only columns flagged as calculated are then overwritten.
    CalculaMetas(pagina, calculados);
    for (const TCampoMeta& c : CamposMeta(pagina, g))
        if (c.calculado && calculados.contains(c.coluna)) edMetas.value(c.coluna)->SetValor(calculados.value(c.coluna));
    // Clears the mark on the edits of all pages, so that one left by an earlier refusal cannot
    // swallow the next exit check.
    for (TvdMoney* e : edMetas) e->JaValidado = false;
    // The value 1 switches on the selection age check in fMetaExit.
    m_contextoReproducao = pagina == pmReproducao ? 1 : -1;
    HabilitaPaginaMeta(pagina);
}

// Computed fields stay disabled whatever the rights are. The others need the right to alter,
// except those flagged livreSemDireito. Without a connection the flags keep their initial true.
void TfmrInfoGranja::HabilitaPaginaMeta(int pagina) {
    bool inclui = true, altera = true;
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) RetornaPermissaoTela(*c, QStringLiteral("fmrCadMetaIAE"), inclui, altera);
    for (const TCampoMeta& c : CamposMeta(pagina, ContextoGranja))
        if (TvdMoney* e = edMetas.value(c.coluna)) e->setEnabled(!c.calculado && (altera || c.livreSemDireito));
    // Changing the parent hides a Qt widget, so setVisible has to come after this call.
    ckAtualizarTodasGranjas->setParent(tabMetas[pagina]);
    ckAtualizarTodasGranjas->move(8, gbMetas[pagina]->y() + gbMetas[pagina]->height() + 12);
    ckAtualizarTodasGranjas->setVisible(ContextoGranja.Consolidado());
}

// Reads what the edits hold now, hidden ones included, and not the stored goals.
TValoresMeta TfmrInfoGranja::ValoresPaginaMeta(int pagina) const {
    TValoresMeta v;
    for (const TCampoMeta& c : CamposMeta(pagina, ContextoGranja))
        if (TvdMoney* e = edMetas.value(c.coluna)) v[c.coluna] = e->GetValor();
    // What the maternity page reads from the reproduction page.
    if (pagina == pmMaternidade)
        for (const char* c : {"DiasLactacao_R", "PartoFemeaAno_R"}) v[QLatin1String(c)] = edMetas.value(QLatin1String(c))->GetValor();
    return v;
}

// Returns true when the field has no range or its value fits. Otherwise it shows the message,
// returns the focus to the field and stores jaValidado there; true makes the field's next exit
// skip its own check.
bool TfmrInfoGranja::ValidaFaixaMeta(TvdMoney* campo, const TCampoMeta& c, bool jaValidado) {
    const TValoresMeta v = ValoresPaginaMeta(c.coluna.endsWith(QLatin1String("_R")) ? pmReproducao : pmMaternidade);
    TValoresMeta todos = v;
    // Adds the edits of every page, because a field's range may depend on values typed elsewhere.
    for (auto it = edMetas.cbegin(); it != edMetas.cend(); ++it) todos.insert(it.key(), it.value()->GetValor());
    const auto f = FaixaCampoMeta(c, todos);
    if (!f) return true;
    // The leading :: is needed to reach the free function, which the method of the same name would
    // hide. An empty text means the value is within range.
    const QString msg = ::ValidaFaixaMeta(campo->GetValor(), c.caption, c.tipoMensagem, f->minimo, f->maximo);
    if (msg.isEmpty()) return true;
    MensagemErro(msg);
    campo->JaValidado = jaValidado;
    focaDepois(campo);
    return false;
}

// Runs when a goal edit loses the focus: checks the value, then refreshes the goals that depend on
// it. It does nothing while m_gravando is set.
void TfmrInfoGranja::fMetaExit(const QString& coluna) {
    TvdMoney* e = edMetas.value(coluna);
    if (!e || m_gravando) return;
    int pagina = -1;
    TCampoMeta campo;
    // Finds the page and description of the column; the outer loop stops as soon as pagina is set.
    for (int p = 0; p < kPaginasMeta && pagina < 0; ++p)
        for (const TCampoMeta& c : CamposMeta(p, ContextoGranja))
            if (c.coluna == coluna) {
                pagina = p;
                campo = c;
                break;
            }
    if (pagina < 0) return;
    // The page-leave check already refused this field and said so.
    if (e->ConsomeValidacao()) return;
    // Both limits are accepted values. A refusal returns here, so nothing is recalculated from the
    // refused age.
    if (coluna == QLatin1String("IdadeSelecaoLeitoa_R") && m_contextoReproducao == 1)
        if (TvdConnection* c = vdAplicacao.GetADOConnection())
            if (const auto lim = LeLimiteValidacao(*c, 3); lim && (e->GetValor() < lim->minimo || e->GetValor() > lim->maximo)) {
                const QString dias = Traduz(QStringLiteral("dias"));
                MensagemErro(Traduz(kMsgMetaIndice), {SemAtalho(Traduz(campo.caption)), FormataFloat(0, lim->minimo), dias,
                                                       FormataFloat(0, lim->maximo), dias,
                                                       SemAtalho(Traduz(QStringLiteral("Idade de entrada da ") + ContextoGranja.TermoMarra().toLower()))});
                focaDepois(e);
                e->selectAll();
                return;
            }
    // Zero is replaced before the range check, which therefore sees 1.
    if (coluna.startsWith(QLatin1String("DescontoConv_")) && e->GetValor() == 0) {
        e->SetValor(1);
        MensagemInformacao(Traduz(kMsgDescontoConversao));
    }
    // A failed check does not end the method by itself: except for peParicao_R, the recalculation
    // below still runs.
    const bool passou = ValidaFaixaMeta(e, campo, false);
    if (coluna == QLatin1String("DiasLactacao_R"))
        if (TvdMoney* idade = edMetas.value(QStringLiteral("IdadeDesmame_M"))) idade->SetValor(e->GetValor());
    if (coluna == QLatin1String("peParicao_R") && !passou) return;
    if (passou && (coluna.startsWith(QLatin1String("IdadeSaida_")) || coluna.startsWith(QLatin1String("PesoSaida_"))))
        ValidaMetaFaseAnterior(pagina, coluna);
    // Reproduction goes first because the maternity values include PartoFemeaAno_R, read from the
    // edit this first pass may just have updated.
    for (int p : {pmReproducao, pmMaternidade}) {
        TValoresMeta v = ValoresPaginaMeta(p);
        CalculaMetas(p, v);
        for (const char* c : {"PartoFemeaAno_R", "TotalNascido_M", "peMortalidade_M", "DesmamadoFemeaAno_R", "GPD_M"})
            if (v.contains(QLatin1String(c))) edMetas.value(QLatin1String(c))->SetValor(v.value(QLatin1String(c)));
    }
    // Puts the new value into the shared context at once, without waiting for the page to be
    // saved.
    ContextoGranja.DefineMeta(QStringLiteral("GPD_M"), edMetas.value(QStringLiteral("GPD_M"))->GetValor());
}

// Compares this page's exit age or weight with the goals page before it in the tree, then
// refreshes the daily gain. The warning returns the focus but refuses nothing.
void TfmrInfoGranja::ValidaMetaFaseAnterior(int pagina, const QString& coluna, bool mostraMensagem) {
    if (pagina < pmPreCreche) return;
    QList<QPair<int, QString>> nos;  // the goals pages in tree order, with their captions
    for (QTreeWidgetItemIterator it(ListEsq); *it; ++it) {
        // The text before the first '#' of a tree row is the page name. Other pages are skipped,
        // so two goals pages count as neighbours even with other rows between them.
        const int p = paginaMetaDe(ListEsq->LinhaDoItem(*it).section(QLatin1Char('#'), 0, 0).trimmed());
        if (p >= 0) nos.append({p, (*it)->text(0)});
    }
    int i = 0;
    while (i < nos.size() && nos[i].first != pagina) ++i;
    // The first goals page in the tree has no predecessor, and a page absent from the tree has
    // nothing to compare.
    if (i <= 0 || i >= nos.size()) return;
    const TSaidaFase anterior = SaidaPaginaMeta(nos[i - 1].first, ValoresPaginaMeta(nos[i - 1].first));
    const TSaidaFase esta = SaidaPaginaMeta(pagina, ValoresPaginaMeta(pagina));
    const bool idade = coluna.startsWith(QLatin1String("IdadeSaida_"));
    const QString aviso = AvisoMetaFaseAnterior(idade, idade ? esta.idade : esta.peso, idade ? anterior.idade : anterior.peso,
                                                nos[i].second, nos[i - 1].second);
    if (!aviso.isEmpty() && mostraMensagem) {
        MensagemErro(aviso);
        if (TvdMoney* e = edMetas.value(coluna)) focaDepois(e);
    }
    // Done with or without a warning, but only when the previous phase has an exit weight to start
    // from.
    if (anterior.peso > 0)
        if (TvdMoney* gpd = edMetas.value(QStringLiteral("GPD_") + SufixoPaginaMeta(pagina)))
            gpd->SetValor(GanhoDiario(esta.peso, anterior.peso, esta.idade, anterior.idade));
}

// Returns true when the page may be left. The first two pages are checked with the edits of all
// pages added, since their limits can cross pages.
bool TfmrInfoGranja::SaiDaPaginaMeta(int pagina) {
    TValoresMeta v = ValoresPaginaMeta(pagina);
    if (pagina == pmMaternidade || pagina == pmReproducao)
        for (auto it = edMetas.cbegin(); it != edMetas.cend(); ++it)
            if (!v.contains(it.key())) v.insert(it.key(), it.value()->GetValor());
    const QString fora = CampoForaDoLimite(pagina, ContextoGranja, v);
    if (fora.isEmpty()) return true;
    // The farrowing rate says why with its own message; its exit will not repeat it.
    if (fora == QLatin1String("peParicao_R"))
        for (const TCampoMeta& c : CamposMeta(pagina, ContextoGranja))
            if (c.coluna == fora) ValidaFaixaMeta(edMetas.value(fora), c, true);
    return false;
}

void TfmrInfoGranja::GravaPaginaMeta(int pagina) {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return;
    TValoresMeta v = ValoresPaginaMeta(pagina);
    // The tick counts only in the consolidated view; elsewhere the box is hidden and may still
    // hold an earlier tick.
    GravaMetasPagina(*c, ContextoGranja, pagina, v, ContextoGranja.Consolidado() && ckAtualizarTodasGranjas->Checked());
}

// Keeps the number and its visible mark together. Numbers start at 1, so 3 puts the X on
// paineis[2]; a number outside 1 to 4 leaves all four blank.
void TfmrInfoGranja::MarcaCorMeta(bool acima, int numero) {
    (acima ? m_corAcima : m_corAbaixo) = numero;
    const auto& paineis = acima ? pnCorAcima : pnCorAbaixo;
    for (int i = 0; i < 4; ++i) paineis[i]->setText(i + 1 == numero ? QStringLiteral("X") : QString());
}

// Saves the numbers kept by MarcaCorMeta, not the button texts. Without a connection nothing is
// written.
void TfmrInfoGranja::tabCoresExit() {
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) GravaCoresMeta(*c, ContextoGranja, m_corAcima, m_corAbaixo, ckUsaCorMeta->Checked());
}
