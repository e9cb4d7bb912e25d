/*
 * Offers the product, group and entity lookups that narrow the mill's lists, plus an active-only
 * box. The list id decides the entity row and how much height is taken off, and the table flag
 * then sets captions and lookups and applies that height, so the id must be given before the flag.
 * AplicaCodigos and CarregaFiltros fill the controls, and RetornaFiltros reads them back. Both
 * fillers turn m_erroPesquisa off while they look codes up, which keeps unknown codes silent.
 */
#include "feedmill/forms/TfrmFiltrosRel.h"

#include "core/app/vdAplicacao.h"
#include "core/text/Traduz.h"
#include "feedmill/FiltrosFabrica.h"
#include "feedmill/PesquisasFabrica.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"

#include <QGroupBox>
#include <QResizeEvent>
#include <utility>

namespace {
// Rows of the box: product, group, entity; the active panel below them.
constexpr int kTopo[3] = {20, 44, 68};
}  // namespace

TfrmFiltrosRel::TfrmFiltrosRel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmFiltrosRel"));
    gbFiltro = new QGroupBox(Traduz(QStringLiteral("Filtros")), this);
    gbFiltro->setObjectName(QStringLiteral("gbFiltro"));
    seProduto = CriaControle<TvdSearch>(gbFiltro, "seProduto", 300);
    lbProduto = CriaRotulo(gbFiltro, "lbProduto", QStringLiteral("&Produto"), seProduto, 10, kTopo[0], 90, 100);
    seGrupo = CriaControle<TvdSearch>(gbFiltro, "seGrupo", 300);
    lbGrupo = CriaRotulo(gbFiltro, "lbGrupo", QStringLiteral("&Grupo"), seGrupo, 10, kTopo[1], 90, 100);
    seEntidade = CriaControle<TvdSearch>(gbFiltro, "seEntidade", 300);
    lbEntidade = CriaRotulo(gbFiltro, "lbEntidade", QStringLiteral("&Fornecedor"), seEntidade, 10, kTopo[2], 90, 100);
    pnAtiva = new QWidget(gbFiltro);
    pnAtiva->setObjectName(QStringLiteral("pnAtiva"));
    cbAtivo = new TvdCheckBox(Traduz(QStringLiteral("Mostrar somentes as ativas")), pnAtiva);
    cbAtivo->setObjectName(QStringLiteral("cbAtivo"));
    cbAtivo->setGeometry(0, 0, 380, 20);
    cbAtivo->OnClick = [this] {
        // the employees' list follows the box
        if (m_flag == QLatin1Char('A')) ConfiguraPesquisaFuncionario(seProduto, cbAtivo->Checked());
    };
    // A code handed by the host that finds nothing just leaves its lookup empty.
    for (TvdSearch* s : {seProduto, seGrupo, seEntidade})
        s->vdOnLookupError = [this](QObject*, bool& mostra) { mostra = m_erroPesquisa; };
    ConfiguraPesquisaCompradorFornecedor(seEntidade, false, QStringLiteral("F"));
    resize(430, AlturaInicial);
    Reposiciona();
    SetConexao(vdAplicacao.GetADOConnection());
}

// The host learns of the new size only after the widget has handled it, and OnResize may be left
// unset.
void TfrmFiltrosRel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (OnResize) OnResize();
}

// Rows are 24 pixels apart, starting at 20. With all three showing, the active box sits at 20 + 72
// + 2 = 94; with the product hidden, the group moves up to 20, the entity to 44 and the box to 70.
// isHidden makes this work before the frame itself is shown.
void TfrmFiltrosRel::Reposiciona() {
    // the visible rows one under the other, the active box below them
    int y = kTopo[0];
    const std::pair<TvdStaticText*, TvdSearch*> linhas[3] = {{lbProduto, seProduto}, {lbGrupo, seGrupo}, {lbEntidade, seEntidade}};
    for (const auto& [rotulo, pesquisa] : linhas) {
        if (pesquisa->isHidden()) continue;
        rotulo->move(10, y);
        pesquisa->move(100, y);
        // The lookup's buttons are placed again after the move, so they follow the field.
        pesquisa->PosicionaBotoes();
        y += kTopo[1] - kTopo[0];
    }
    pnAtiva->setGeometry(10, y + 2, width() - 20, 22);
    gbFiltro->setGeometry(0, 0, width(), height() - 5);
}

// The connection is kept because later reconfigurations hand it to the lookups again.
void TfrmFiltrosRel::SetConexao(TvdConnection* conexao) {
    m_conexao = conexao;
    for (TvdSearch* s : {seProduto, seGrupo, seEntidade}) s->SetvdConnection(conexao);
}

void TfrmFiltrosRel::SetvdItemIDRelatorio(int id) {
    m_id = id;
    AjustaEntidade();
}

void TfrmFiltrosRel::AjustaEntidade() {
    // Starts from zero each time, so switching from a list without the entity row to one with it
    // gives the height back.
    m_alturaRemovida = 0;
    const bool mostra = ListaComEntidadeFabrica(m_id);
    lbEntidade->setVisible(mostra);
    seEntidade->setVisible(mostra);
    const QString rotulo = RotuloEntidadeFabrica(m_id);
    if (!rotulo.isEmpty()) {
        lbEntidade->setText(Traduz(rotulo));
        // Compares the untranslated caption, so the choice between supplier "F" and buyer "C" does
        // not depend on the language.
        ConfiguraPesquisaCompradorFornecedor(seEntidade, false, rotulo == QLatin1String("&Fornecedor") ? QStringLiteral("F") : QStringLiteral("C"));
        seEntidade->SetvdConnection(m_conexao);
    } else if (!mostra && m_id != 5) {
        // Takes effect when AjustaTabela next resizes the frame. List 5 keeps the full height even
        // without the entity row.
        m_alturaRemovida = AlturaLinha;
    }
    Reposiciona();
}

void TfrmFiltrosRel::SetvdFlagTabela(QChar flag) {
    // Upper-cased so that "r" and "R" choose the same case.
    m_flag = flag.toUpper();
    AjustaTabela();
}

void TfrmFiltrosRel::AjustaTabela() {
    // The height is 140, or 140 - 18 = 122 when the entity row was taken off. An unknown flag
    // still resizes but keeps the previous captions and lookups.
    resize(width(), AlturaInicial - m_alturaRemovida);
    switch (m_flag.unicode()) {
    case 'A':
        lbProduto->setText(Traduz(QStringLiteral("&Funcionário")));
        cbAtivo->SetCaption(Traduz(QStringLiteral("Mostrar somente os Funcionários ativos")));
        ConfiguraPesquisaFuncionario(seProduto, cbAtivo->Checked());
        // the adjustments keep the rations' group column
        ConfiguraPesquisaGrupoRacao(seGrupo);
        break;
    case 'I':
        lbProduto->setText(Traduz(QStringLiteral("&Ingrediente")));
        cbAtivo->SetCaption(Traduz(QStringLiteral("Mostrar somente os Ingredientes ativos")));
        ConfiguraPesquisaIngrediente(seProduto, {});
        ConfiguraPesquisaGrupoIngrediente(seGrupo);
        break;
    case 'N':
        lbProduto->setText(Traduz(QStringLiteral("&Núcleo")));
        cbAtivo->SetCaption(Traduz(QStringLiteral("Mostrar somente os Núcleos ativos")));
        ConfiguraPesquisaNucleo(seProduto, false);
        ConfiguraPesquisaGrupoRacao(seGrupo);
        break;
    case 'R':
        lbProduto->setText(Traduz(QStringLiteral("&Ração")));
        cbAtivo->SetCaption(Traduz(QStringLiteral("Mostrar somente as Rações ativas")));
        ConfiguraPesquisaRacao(seProduto, false, {});
        ConfiguraPesquisaGrupoRacao(seGrupo);
        break;
    default: break;
    }
    // The lookups were just reconfigured, so they receive the current connection again.
    SetConexao(m_conexao);
    Reposiciona();
}

void TfrmFiltrosRel::AplicaCodigos(const QString& produto, const QString& entidade, const QString& ativo) {
    m_erroPesquisa = false;
    // Set before the codes: with employees, a click on this box rebuilds the product lookup.
    cbAtivo->SetChecked(ativo.trimmed() == QLatin1String("S"));
    if (!produto.trimmed().isEmpty()) seProduto->PesquisaCodigo(produto.trimmed());
    // An entity code is ignored when its row is hidden, so no unseen filter is set.
    if (!entidade.trimmed().isEmpty() && !seEntidade->isHidden()) seEntidade->PesquisaCodigo(entidade.trimmed());
    // From here on a failed lookup shows its message, whatever the setting was before the call.
    m_erroPesquisa = true;
}

void TfrmFiltrosRel::LimpaFiltros() {
    seProduto->Clear();
    seEntidade->Clear();
    cbAtivo->SetChecked(false);
}

void TfrmFiltrosRel::RetornaFiltros(QString& produto, QString& entidade, QString& grupo, QString& ativo, const QString& campoProduto,
                                    const QString&, const QString& padrao) const {
    produto = padrao;
    if (!seProduto->text().trimmed().isEmpty()) {
        // The Latin-1 buffer is a temporary that lives until the end of this statement, long
        // enough for the call. Text without a chosen code leaves the default in place.
        const QString c = CodigoEscolhido(seProduto, campoProduto.toLatin1().constData());
        if (!c.isEmpty()) produto = c;
    }
    grupo = padrao;
    if (!seGrupo->text().trimmed().isEmpty()) {
        // Only ingredients have their own group column; every other kind uses the rations' group.
        const QString c = CodigoEscolhido(seGrupo, m_flag == QLatin1Char('I') ? "cdGrupoIngrediente" : "cdGrupoRacao");
        if (!c.isEmpty()) grupo = c;
    }
    if (ListaComEntidadeFabrica(m_id)) {
        entidade = padrao;
        const QString c = CodigoEscolhido(seEntidade, "cdEntidade");
        if (!c.isEmpty()) entidade = c;
    } else {
        entidade = QStringLiteral("cdEntidade");
    }
    ativo = cbAtivo->Checked() ? QStringLiteral("S") : QStringLiteral("N");
}

void TfrmFiltrosRel::CarregaFiltros(const QStringList& linhas) {
    // An empty list leaves the filters untouched, whereas a list without a cbAtivo line unticks
    // the box.
    if (linhas.isEmpty()) return;
    // Returns the value of the first line with that name, or empty if there is none. The cut is at
    // the first "=", so "seProduto=A=1" gives "A=1".
    const auto valor = [&](const QString& nome) {
        for (const QString& l : linhas)
            if (l.section(QLatin1Char('='), 0, 0).trimmed() == nome) return l.section(QLatin1Char('='), 1).trimmed();
        return QString();
    };
    const bool antes = m_erroPesquisa;
    m_erroPesquisa = false;
    cbAtivo->SetChecked(valor(QStringLiteral("cbAtivo")) == QLatin1String("S"));
    // Missing or empty lines do not clear a lookup; it keeps what it already held.
    if (const QString p = valor(QStringLiteral("seProduto")); !p.isEmpty()) seProduto->PesquisaCodigo(p);
    if (const QString e = valor(QStringLiteral("seEntidade")); !e.isEmpty() && !seEntidade->isHidden()) seEntidade->PesquisaCodigo(e);
    if (const QString g = valor(QStringLiteral("seGrupo")); !g.isEmpty()) seGrupo->PesquisaCodigo(g);
    // Unlike AplicaCodigos, this restores the earlier setting, so loading does not switch the
    // messages on.
    m_erroPesquisa = antes;
}
