/*
 * Offers one row each for ingredient, nucleus and ration: a tick box, a choice between all, one
 * group or one product, and a lookup for the code. kLinhas holds the words that tell the rows
 * apart, and Linhas holds the controls at the same index. Ticking a box or choosing an option
 * recalculates which lookups can be used, and OpcaoClick also points the lookup at the right
 * table. The host picks the visible rows with MostraLinhas and reads each result with
 * RetornaFiltro.
 */
#include "feedmill/forms/TfrmInsumos.h"

#include "core/app/vdAplicacao.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Traduz.h"
#include "core/util/Cores.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/CriaControle.h"
#include "ui/util/FormHelpers.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>

namespace {
// One row's names and words. The table words carry no accents because they are glued into table
// and column names, while the caption may have accents and is therefore read as UTF-8. The nucleus
// has no group table of its own and shares GrupoRacao with the ration.
struct TTipoLinha {
    const char* painel;
    const char* caixa;
    const char* opcoes;
    const char* pesquisa;
    const char* nome;      // caption
    const char* palavra;   // table word
    const char* letra;
    const char* grupo;     // group table word
};
constexpr TTipoLinha kLinhas[3] = {
    {"pnIngradientes", "cbIngrediente", "rgIngrediente", "seIngrediente", "Ingrediente", "Ingrediente", "I", "GrupoIngrediente"},
    {"pnNucleo", "cbNucleo", "rgNucleo", "seNucleo", "Núcleo", "Nucleo", "N", "GrupoRacao"},
    {"pnRacao", "cbRacao", "rgRacao", "seRacao", "Ração", "Racao", "R", "GrupoRacao"}};

// Read again on each call, so SQL built later uses the farm current at that moment.
QString empresa() { return ListaSQL::Codigo(vdAplicacao.GetEmpresa()); }
}  // namespace

TfrmInsumos::TfrmInsumos(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmInsumos"));
    gbInsumos = new QWidget(this);
    gbInsumos->setObjectName(QStringLiteral("gbInsumos"));
    gbInsumos->setGeometry(0, 0, 640, 3 * AlturaLinha);
    for (int i = 0; i < 3; ++i) {
        const TTipoLinha& t = kLinhas[i];
        TLinha& l = Linhas[i];
        l.painel = new QWidget(gbInsumos);
        l.painel->setObjectName(QLatin1String(t.painel));
        l.painel->setGeometry(0, i * AlturaLinha, 640, AlturaLinha);
        l.caixa = new TvdCheckBox(Traduz(QString::fromUtf8(t.nome)), l.painel);
        l.caixa->setObjectName(QLatin1String(t.caixa));
        l.caixa->setGeometry(4, 14, 100, 20);
        l.opcoes = new TvdRadioGroup(l.painel);
        l.opcoes->setObjectName(QLatin1String(t.opcoes));
        l.opcoes->SetColumns(3);
        l.opcoes->SetItems({Traduz(QStringLiteral("Todos")), Traduz(QStringLiteral("Grupo")), Traduz(QString::fromUtf8(t.nome))});
        l.opcoes->SetItemIndex(0);
        l.opcoes->setGeometry(106, 4, 300, 40);
        l.rotulo = new QLabel(Traduz(QString::fromUtf8(t.nome)), l.painel);
        l.rotulo->setObjectName(QStringLiteral("lb") + QLatin1String(t.palavra));
        l.rotulo->setGeometry(412, 4, 200, 16);
        l.pesquisa = CriaControle<TvdSearch>(l.painel, t.pesquisa, 200);
        l.pesquisa->move(412, 20);
        // The index is captured by value because the loop variable is gone by the time of a click.
        // Controls are updated before the host is told, and only rows 0 and 2 have a host
        // callback.
        l.caixa->OnClick = [this, i] {
            eventoHabilitaInsumo();
            if (i == 0 && AoSelecionarIngrediente) AoSelecionarIngrediente();
            if (i == 2 && AoSelecionarRacao) AoSelecionarRacao();
        };
        l.opcoes->OnClick = [this, i] { OpcaoClick(i); };
    }
    resize(640, 3 * AlturaLinha);
    // All boxes start unticked, so this disables every option group and lookup from the outset.
    eventoHabilitaInsumo();
}

void TfrmInsumos::SetConexao(TvdConnection* conexao) {
    // Kept because OpcaoClick hands it over again after changing a lookup's configuration.
    m_conexao = conexao;
    for (TLinha& l : Linhas) l.pesquisa->SetvdConnection(conexao);
}

// Stacks the visible rows without gaps: with the nucleus off, the ration moves up directly below
// the ingredient. The nucleus appears only if the caller asks for it and ProduzNucleo is on.
void TfrmInsumos::MostraLinhas(bool ingrediente, bool nucleo, bool racao) {
    const bool mostra[3] = {ingrediente, nucleo && ProduzNucleo, racao};
    int y = 0;
    for (int i = 0; i < 3; ++i) {
        Linhas[i].painel->setVisible(mostra[i]);
        if (!mostra[i]) continue;
        Linhas[i].painel->move(0, y);
        y += Linhas[i].painel->height();
    }
    gbInsumos->resize(width(), AlturaLinhas());
    resize(width(), gbInsumos->height());
    // the box the frame sits in closes around it (a form or a page the frame is laid on keeps its size)
    if (auto* caixa = qobject_cast<QGroupBox*>(parentWidget())) caixa->resize(caixa->width(), height() + 25);
}

// Counts rows by their own hidden state, so the height is right even before the frame is on
// screen.
int TfrmInsumos::AlturaLinhas() const {
    int altura = 0;
    for (const TLinha& l : Linhas)
        if (!l.painel->isHidden()) altura += l.painel->height();
    return altura;
}

// Lookups follow the width unless the screen exceeds both limits: 1366 x 768 still follows, since
// its height is not above 768, while 1920 x 1080 does not. An invalid size, passed when no screen
// is found, also follows.
bool TfrmInsumos::PesquisasAcompanhamLargura(const QSize& tela) { return !(tela.width() > 1024 && tela.height() > 768); }

void TfrmInsumos::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    gbInsumos->resize(width(), gbInsumos->height());
    // a first layout (no old size) is the host's: only later changes of width are followed
    if (!e->oldSize().isValid() || e->oldSize().width() < 0) return;
    const int delta = e->size().width() - e->oldSize().width();
    // A change of height alone, such as the one MostraLinhas makes, leaves the row widths as they
    // are.
    if (delta == 0) return;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const bool acompanha = PesquisasAcompanhamLargura(s ? s->size() : QSize());
    for (TLinha& l : Linhas) {
        l.painel->resize(l.painel->width() + delta, l.painel->height());
        // The lookup never gets narrower than 40 pixels: 200 reduced by 180 gives 40, not 20.
        if (acompanha) l.pesquisa->resize(qMax(40, l.pesquisa->width() + delta), l.pesquisa->height());
    }
}

void TfrmInsumos::habilitaPesquisa(int i) {
    TLinha& l = Linhas[i];
    // A code is needed only for a group or a single product; option 0 takes everything, so its
    // lookup stays off.
    const bool habilita = l.caixa->Checked() && l.opcoes->ItemIndex() > 0;
    l.pesquisa->setEnabled(habilita);
    // A disabled lookup is emptied so that a code chosen earlier cannot remain behind it.
    if (!habilita) l.pesquisa->Clear();
    // white while it can be used, the inactive colour while it cannot
    QPalette p = l.pesquisa->palette();
    p.setColor(QPalette::Active, QPalette::Base, Qt::white);
    // The inactive palette applies when the window loses focus; without this line the field could
    // change colour then.
    p.setColor(QPalette::Inactive, QPalette::Base, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::Base, CorTColor(CorPesquisaInativa));
    l.pesquisa->setPalette(p);
}

// Unticking a box keeps the chosen option but clears the lookup, so ticking it again brings back
// the level without its code.
void TfrmInsumos::eventoHabilitaInsumo() {
    for (int i = 0; i < 3; ++i) {
        Linhas[i].opcoes->setEnabled(Linhas[i].caixa->Checked());
        habilitaPesquisa(i);
    }
}

void TfrmInsumos::OpcaoClick(int i) {
    const TTipoLinha& t = kLinhas[i];
    TLinha& l = Linhas[i];
    l.rotulo->setText(Traduz(QString::fromUtf8(t.nome)));
    // The old code belongs to the previous level and means nothing in the new one, as a group code
    // is not a product code.
    l.pesquisa->Clear();
    const QString w = QLatin1String(t.palavra);
    if (l.opcoes->ItemIndex() == 1) {
        const QString g = QLatin1String(t.grupo);
        l.rotulo->setText(Traduz(QStringLiteral("Grupo")));
        ConfiguraPesquisa(l.pesquisa, QStringLiteral("Grupo"), QStringLiteral("cd") + g, {QStringLiteral("nm") + g + QStringLiteral(";Nome;200")},
                          {QStringLiteral("nm") + g}, {QStringLiteral("nm") + g}, {QStringLiteral("cd") + g, QStringLiteral("nm") + g},
                          QStringLiteral("efab") + g);
        // For the ration row this reads efabGrupoRacao ordered by nmGrupoRacao; the groups are not
        // limited to a farm.
        l.pesquisa->Config.vdSQL = {QStringLiteral("SELECT * FROM efab") + g, QStringLiteral("ORDER BY nm") + g};
    } else if (l.opcoes->ItemIndex() == 2) {
        // the farm's products, active and inactive
        ConfiguraPesquisa(l.pesquisa, QString::fromUtf8(t.nome), QStringLiteral("P.cd") + w,
                          {QStringLiteral("cd") + w + QStringLiteral(";Código;50"), QStringLiteral("nm") + w + QStringLiteral(";Nome;200")},
                          {QStringLiteral("P.nm") + w}, {QStringLiteral("nm") + w}, {QStringLiteral("P.cd") + w, QStringLiteral("P.nm") + w},
                          QStringLiteral("efab") + w);
        // The inner join keeps only products that have a row for the current farm in the matching
        // efabTipo table, so a ration without one in efabTipoRacao is not listed.
        l.pesquisa->Config.vdSQL = {QStringLiteral("SELECT P.cd") + w + QStringLiteral(", P.nm") + w + QStringLiteral(" FROM efab") + w +
                                        QStringLiteral(" P"),
                                    QStringLiteral("INNER JOIN efabTipo") + w + QStringLiteral(" T ON T.cd") + w + QStringLiteral(" = P.cd") + w +
                                        QStringLiteral(" AND T.cdEmpresa = ") + empresa(),
                                    QStringLiteral("ORDER BY P.nm") + w};
    }
    l.pesquisa->SetvdConnection(m_conexao);
    // Comes after the configuration, because the focus below depends on whether the lookup ended
    // up enabled.
    habilitaPesquisa(i);
    if (l.pesquisa->isEnabled() && l.pesquisa->isVisible()) l.pesquisa->setFocus(Qt::OtherFocusReason);
}

// Finds the row by its letter, ignoring case and surrounding spaces; an unknown letter gives a
// default filter. For "r" with a group chosen, the level is "G" and the code is read from
// cdGrupoRacao. With option 0 the row counts as marked, but level and code stay empty.
TFiltroInsumo TfrmInsumos::RetornaFiltro(const QString& tipo) const {
    TFiltroInsumo f;
    for (int i = 0; i < 3; ++i) {
        if (tipo.trimmed().compare(QLatin1String(kLinhas[i].letra), Qt::CaseInsensitive) != 0) continue;
        const TLinha& l = Linhas[i];
        f.marcado = l.caixa->Checked();
        if (!f.marcado) return f;
        const QString campo = l.opcoes->ItemIndex() == 1 ? QStringLiteral("cd") + QLatin1String(kLinhas[i].grupo)
                                                          : QStringLiteral("cd") + QLatin1String(kLinhas[i].palavra);
        if (l.opcoes->ItemIndex() == 1) f.nivel = QStringLiteral("G");
        else if (l.opcoes->ItemIndex() == 2) f.nivel = QStringLiteral("I");
        if (!f.nivel.isEmpty()) f.codigo = CodigoEscolhido(l.pesquisa, campo.toLatin1().constData());
    }
    return f;
}

// Only the chosen codes are cleared; the ticks and options stay as they are.
void TfrmInsumos::LimpaFiltros() {
    for (TLinha& l : Linhas) l.pesquisa->Clear();
}
