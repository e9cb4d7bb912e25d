/*
 * Filter dialogs for the mill's lists: they show the user's saved filter row on the controls and
 * write the choices back to it. On show, the list id and product kind arrive as dynamic properties
 * and settle the layout and the column names, and these must be in place before the saved values
 * are loaded. Loading goes from layout to period to filter frame. Saving takes the frame's choices
 * and stores them under the company, the user, the list id and the kind.
 */
#include "feedmill/forms/TffabFiltroMovRacao.h"

#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "feedmill/FiltrosFabrica.h"
#include "feedmill/TelaFabricaRacao.h"
#include "feedmill/forms/TfrmFiltrosRel.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <QGroupBox>
#include <QVariant>

namespace {
// A closed query, an empty result, a blank column name and a null field all come back as empty
// text, so callers can join the result to a control name without checking.
QString campo(const TvdQuery& q, const QString& nome) {
    if (!q.Active() || q.IsEmpty() || nome.isEmpty()) return {};
    const TvdField f = q.FindField(nome);
    return f.IsNull() ? QString() : f.AsString().trimmed();
}
}  // namespace

// ------------------------------------------------------------------------ TffabFiltroBaseData

TffabFiltroBaseData::TffabFiltroBaseData(QWidget* parent) : TfvdFiltroBaseData(parent) { setObjectName(QStringLiteral("ffabFiltroBaseData")); }

// The result of LeFiltroFabrica is dropped, because the call is made for the row it leaves behind.
// It is skipped when the connection, the company or the user is missing, since the row is keyed by
// the last two.
void TffabFiltroBaseData::DefineTabelaFiltro() {
    SetTabelaFiltro(QStringLiteral("efabFiltroBasico"), QStringLiteral("cdFiltroBasico"));
    // the user's row of the farm, created when missing
    if (TvdConnection* c = qyFiltro->Connection(); c && !EmpresaFiltro().trimmed().isEmpty() && !UsuarioFiltro().trimmed().isEmpty())
        LeFiltroFabrica(*c, EmpresaFiltro(), UsuarioFiltro());
}

void TffabFiltroBaseData::FormShow() {
    // what the mill screen hands over before showing
    if (const QVariant id = property("vdItemID"); id.isValid()) SetIdRelatorio(id.toInt());
    // The kind sets CampoProduto, CampoAtivo and CampoGrupo, which PreencheFiltros reads, so it is
    // settled before the base class's show.
    ConfiguraTipo();
    TfvdFiltroBaseData::FormShow();
}

// The layout goes first: CarregaPeriodo and ValidaFiltro ask whether gbPeriodo is visible, and
// AjustaTelaRelatorio is what hides it.
void TffabFiltroBaseData::CarregaFiltro() {
    AjustaTelaRelatorio();
    CarregaPeriodo();
}

void TffabFiltroBaseData::CarregaPeriodo() {
    TfvdFiltroBaseData::CarregaFiltro();
    // isVisibleTo answers for the box itself even while the dialog is not yet on screen; isVisible
    // would be false for every control at that point.
    if (!gbPeriodo->isVisibleTo(this) && raUltimosDias->isChecked()) btConfirmar->setFocus();
    PreencheFiltros();
}

void TffabFiltroBaseData::ValidaFiltro() {
    // with the period box hidden (formula lists) the saved period is not the user's to fix here
    if (!gbPeriodo->isVisibleTo(this)) return;
    TfvdFiltroBaseData::ValidaFiltro();
}

// ------------------------------------------------------------------ TffabFiltroMovLancamentos

TffabFiltroMovLancamentos::TffabFiltroMovLancamentos(QWidget* parent) : TffabFiltroBaseData(parent) {
    setObjectName(QStringLiteral("ffabFiltroMovLancamentos"));
    frmFiltrosRel = new TfrmFiltrosRel(vdPanel1 ? static_cast<QWidget*>(vdPanel1) : this);
    frmFiltrosRel->setObjectName(QStringLiteral("frmFiltrosRel"));
    frmFiltrosRel->resize(456, frmFiltrosRel->height());
    // The frame sits 6 pixels under the period box, and the window ends 60 pixels under the frame
    // to leave room for the buttons. AjustaTelaRelatorio repeats both figures.
    frmFiltrosRel->move(12, gbPeriodo->y() + gbPeriodo->height() + 6);
    frmFiltrosRel->gbFiltro->resize(456, frmFiltrosRel->gbFiltro->height());
    resize(480, frmFiltrosRel->y() + frmFiltrosRel->height() + 60);
}

// The frame keeps its own copy of the id, so both are set together.
void TffabFiltroMovLancamentos::SetIdRelatorio(int id) {
    TffabFiltroBaseData::SetIdRelatorio(id);
    frmFiltrosRel->SetvdItemIDRelatorio(id);
}

// Starts from the plain layout, with the group row hidden and the frame under the period box, and
// lets the list id change it. Ids without a case keep that layout.
void TffabFiltroMovLancamentos::AjustaTelaRelatorio() {
    TfrmFiltrosRel* f = frmFiltrosRel;
    f->lbGrupo->hide();
    f->seGrupo->hide();
    const auto mostraGrupo = [f] {
        f->lbGrupo->show();
        f->seGrupo->show();
    };
    const int base = gbPeriodo->y() + gbPeriodo->height() + 6;
    f->move(f->x(), base);
    int altura = f->y() + f->height() + 60;
    switch (m_id) {
    case 2: case 3: case 14: case 22: case 23: mostraGrupo(); break;
    case 5: {
        // the stock adjustments filter by employee only
        const int menos = 2 * TfrmFiltrosRel::AlturaLinha;
        // Frame, group box and window lose the same two rows, so the 60 pixel margin at the bottom
        // stays.
        f->resize(f->width(), f->height() - menos);
        f->gbFiltro->resize(f->gbFiltro->width(), f->gbFiltro->height() - menos);
        altura -= menos;
        break;
    }
    case 11: case 24:
        mostraGrupo();
        // Without the period box the frame moves up into its place, a rise of the box's height
        // plus 6. The window loses the box's height plus 20, so the margin under the frame drops
        // from 60 to 46.
        gbPeriodo->hide();
        f->move(f->x(), gbPeriodo->y());
        altura -= gbPeriodo->height() + 20;
        break;
    case 12: case 26: mostraGrupo(); altura -= 20; break;
    default: break;
    }
    // altura was worked out before this call, so a height change made by Reposiciona does not
    // reach the window.
    f->Reposiciona();
    resize(width(), altura);
}

// Each entry is "control=value". Product, group and active flag come from the columns of the
// current kind, while the entity column is the same for all kinds.
void TffabFiltroMovLancamentos::PreencheFiltros() {
    const TvdQuery& q = *qyFiltro;
    frmFiltrosRel->CarregaFiltros({QStringLiteral("seProduto=") + campo(q, CampoProduto), QStringLiteral("seEntidade=") + campo(q, QStringLiteral("cdEntidade")),
                                   QStringLiteral("seGrupo=") + campo(q, CampoGrupo), QStringLiteral("cbAtivo=") + campo(q, CampoAtivo)});
}

void TffabFiltroMovLancamentos::GravaFiltro() {
    TProdutoFiltroFabrica f;
    QString ativo;
    // Fills the product, entity, group and active texts by reference. The active box comes back as
    // text, and anything other than "S" is stored as false.
    frmFiltrosRel->RetornaFiltros(f.produto, f.entidade, f.grupo, ativo, CampoProduto, QString(), QStringLiteral("NULL"));
    f.ativo = ativo == QLatin1String("S");
    GravaProdutoFiltroFabrica(*qyFiltro->Connection(), EmpresaFiltro(), UsuarioFiltro(), m_id, frmFiltrosRel->vdFlagTabela(), f);
}

void TffabFiltroMovLancamentos::LimpaCampos() {
    TffabFiltroBaseData::LimpaCampos();
    frmFiltrosRel->LimpaFiltros();
}

// ------------------------------------------------------------------------ TffabFiltroMovRacao

TffabFiltroMovRacao::TffabFiltroMovRacao(QWidget* parent) : TffabFiltroMovLancamentos(parent) {
    setObjectName(QStringLiteral("ffabFiltroMovRacao"));
}

// Takes the first letter of vdTipoProduto in upper case, so "n" gives 'N'. With the property
// absent or blank, Tipo keeps its value, 'R' at the start. The columns, the title and the frame's
// flag all follow from that one letter and must change together.
void TffabFiltroMovRacao::ConfiguraTipo() {
    if (const QVariant t = property("vdTipoProduto"); t.isValid() && !t.toString().trimmed().isEmpty()) Tipo = t.toString().trimmed().at(0).toUpper();
    const TColunasFiltroFabrica c = ColunasFiltroFabrica(Tipo);
    CampoProduto = c.produto;
    CampoAtivo = c.ativo;
    CampoGrupo = c.grupo;
    setWindowTitle(Traduz(c.titulo));
    frmFiltrosRel->SetvdFlagTabela(Tipo);
}
