/*
 * Edits one ingredient: name, minimum stock, group, quality items and the flag that deactivates
 * it. PreparaTela fits the window to the configuration and the operation, PreencheCampos loads the
 * record, and validation precedes the call that writes what LeIngrediente collects. Quality items
 * live in ItensQualidade until then, and the grid is only a redraw of that list. A refusal shows
 * its message and throws EAbortSilencioso, which stops the operation without a second message. The
 * farm variant adds an active ingredient and a waiting period in days, present only while the
 * medicine group is chosen.
 */
#include "feedmill/forms/TffabCadIngredienteIAE.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "feedmill/forms/TffabCadItemQualidadeIAE.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdImagens.h"
#include "ui/forms/CriaControle.h"
#include "ui/util/FormHelpers.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace {
// Heights shared by the constructor, which lays out the full window, and PreparaTela, which takes
// the unused parts away. Both must use the same values or the shrunken window leaves a gap or cuts
// a control.
constexpr int kAlturaQualidade = 150;
constexpr int kAlturaDesativar = 24;

// Builds a 24 by 24 button whose three states come from one image name: "INCLUIR" also loads
// "INCLUIR_OVER" and "INCLUIR_DOWN". The caller places the button and sets its click; the parent
// widget owns it.
TvdBitBtn* botaoLista(QWidget* pai, const char* nome, const char* imagem, const QString& texto, const QString& dica) {
    auto* b = new TvdBitBtn(pai);
    b->setObjectName(QString::fromLatin1(nome));
    const QString base = QString::fromLatin1(imagem);
    b->SetvdBitmapUp(ImagemRecurso(base));
    b->SetvdBitmapOver(ImagemRecurso(base + QStringLiteral("_OVER")));
    b->SetvdBitmapDown(ImagemRecurso(base + QStringLiteral("_DOWN")));
    // without the image the button still says what it does
    if (b->vdBitmapUp().isNull()) b->setText(texto);
    b->setToolTip(dica);
    b->resize(24, 24);
    return b;
}
}  // namespace

// Lays everything out as if the quality panel and the deactivation box were both in use.
// PreparaTela later hides what does not apply, once the operation is known.
TffabCadIngredienteIAE::TffabCadIngredienteIAE(QWidget* parent) : TfvdFormConfirmarCancelarCad2002(parent) {
    setObjectName(QStringLiteral("ffabCadIngredienteIAE"));
    setWindowTitle(QStringLiteral("Ingrediente"));
    QWidget* p = vdPanel1;
    ednmIngrediente = CriaControle<TvdEdit>(p, "ednmIngrediente", 320);
    stNome = CriaRotulo(p, "stNome", QStringLiteral("Nome"), ednmIngrediente, 20, 40, 120, 145);
    stNome->SetvdRequiredField(true);
    moEstoqueMinimo = CriaNumero(p, "moEstoqueMinimo", 3, 130);
    moEstoqueMinimo->SetvdSufix(QStringLiteral("Kg"));
    stEstoqueMinimo = CriaRotulo(p, "stEstoqueMinimo", QStringLiteral("Estoque &mínimo"), moEstoqueMinimo, 20, 66, 120, 145);
    seGrupoIngrediente = CriaControle<TvdSearch>(p, "seGrupoIngrediente", 320);
    stGrupo = CriaRotulo(p, "stGrupo", QStringLiteral("Grupo"), seGrupoIngrediente, 20, 92, 120, 145);
    stGrupo->SetvdRequiredField(true);

    pnItemQualidade = new TvdPanel(p);
    pnItemQualidade->setObjectName(QStringLiteral("pnItemQualidade"));
    pnItemQualidade->setGeometry(20, 124, 445, kAlturaQualidade);
    auto* titulo = new QLabel(Traduz(QStringLiteral("Itens de Qualidade")), pnItemQualidade);
    titulo->setObjectName(QStringLiteral("lbItensQualidade"));
    titulo->setGeometry(0, 0, 300, 20);
    gridItens = new QTableWidget(0, 2, pnItemQualidade);
    gridItens->setObjectName(QStringLiteral("gridItens"));
    gridItens->setHorizontalHeaderLabels({Traduz(QStringLiteral("Item")), Traduz(QStringLiteral("Unidade"))});
    gridItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridItens->setSelectionMode(QAbstractItemView::SingleSelection);
    gridItens->verticalHeader()->hide();
    gridItens->setColumnWidth(0, 270);
    gridItens->horizontalHeader()->setStretchLastSection(true);
    // The grid fills the panel under its title: 150 - 24 = 126 high from 22, ending at 148. Its
    // width of 410 leaves room for the two buttons at 416.
    gridItens->setGeometry(0, 22, 410, kAlturaQualidade - 24);
    btIncluir = botaoLista(pnItemQualidade, "btIncluir", "INCLUIR", QStringLiteral("+"), Traduz(QStringLiteral("Incluir item de qualidade")));
    btIncluir->move(416, 22);
    btExcluir = botaoLista(pnItemQualidade, "btExcluir", "EXCLUIR", QStringLiteral("-"), Traduz(QStringLiteral("Excluir item de qualidade")));
    btExcluir->move(416, 50);
    btIncluir->OnClick = [this] { btIncluirClick(); };
    btExcluir->OnClick = [this] { btExcluirClick(); };

    cbDesativar = new TvdCheckBox(p);
    cbDesativar->setObjectName(QStringLiteral("cbDesativar"));
    cbDesativar->SetCaption(QStringLiteral("Desativar o uso desse ingrediente em todo o sistema"));
    cbDesativar->setGeometry(20, 124 + kAlturaQualidade + 6, 440, 20);
    // The full height is 124 + 150 + 6 + 24 + 80 = 384; the last 80 is room below the deactivation
    // box.
    resize(500, 124 + kAlturaQualidade + 6 + kAlturaDesativar + 80);
    PrimeiroControle = ednmIngrediente;
}

void TffabCadIngredienteIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("efabIngrediente"));
    SetCampoChave(QStringLiteral("cdIngrediente"));
}

// Sets up the group lookup, then shrinks the window for the parts this operation or configuration
// does not use.
void TffabCadIngredienteIAE::PreparaTela() {
    ConfiguraPesquisa(seGrupoIngrediente, QStringLiteral("Grupo de Ingrediente"), QStringLiteral("cdGrupoIngrediente"),
                      {QStringLiteral("G.cdGrupoIngrediente;Código;50"), QStringLiteral("nmGrupoIngrediente;Nome;200")},
                      {QStringLiteral("nmGrupoIngrediente")}, {QStringLiteral("nmGrupoIngrediente")},
                      {QStringLiteral("G.cdGrupoIngrediente"), QStringLiteral("nmGrupoIngrediente")}, QStringLiteral("efabGrupoIngrediente"));
    // The lookup's columns are qualified with G, so this SELECT has to keep that alias for the
    // table.
    seGrupoIngrediente->Config.vdSQL = {QStringLiteral("SELECT G.* FROM efabGrupoIngrediente G"), QStringLiteral("ORDER BY nmGrupoIngrediente")};
    seGrupoIngrediente->SetvdConnection(Ciclo.Conexao());
    moEstoqueMinimo->SetvdDecimals(ConfiguracaoFabrica.CasasQuantidade());
    TfvdFormConfirmarCancelarCad2002::PreparaTela();
    // Measured after the base has prepared the window, so the cuts below start from its final
    // height. Starting from 384, an insert with quality control off ends at 384 - 155 - 32 = 197.
    m_alturaCheia = height();
    int altura = m_alturaCheia;
    const bool qualidade = ConfiguracaoFabrica.ControlaQualidade;
    pnItemQualidade->setVisible(qualidade);
    if (!qualidade) {
        altura -= kAlturaQualidade + 5;
        // The box takes the hidden panel's place; left at its own position it would fall outside
        // the shortened window.
        cbDesativar->move(cbDesativar->x(), pnItemQualidade->y());
    }
    // Deactivation applies only to an ingredient that already exists, so an insert does not offer
    // it.
    const bool desativar = Operacao() != QLatin1Char('I');
    cbDesativar->setVisible(desativar);
    if (!desativar) altura -= kAlturaDesativar + 8;
    resize(width(), altura);
}

// Rebuilds the grid from ItensQualidade in list order, so a row number is also the index in the
// list; btExcluirClick depends on that. The last row ends up selected, which after an addition is
// the new item.
void TffabCadIngredienteIAE::mostraItens() {
    gridItens->setRowCount(0);
    for (const TItemQualidade& i : ItensQualidade) {
        const int l = gridItens->rowCount();
        gridItens->insertRow(l);
        auto* nome = new QTableWidgetItem(i.nmItemQualidade.trimmed());
        nome->setData(Qt::UserRole, i.cdItemQualidade);
        gridItens->setItem(l, 0, nome);
        gridItens->setItem(l, 1, new QTableWidgetItem(i.nmUnidade.trimmed()));
    }
    if (gridItens->rowCount()) gridItens->selectRow(gridItens->rowCount() - 1);
}

void TffabCadIngredienteIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const QString cd = PegaValorChave();
    TvdQuery q(Ciclo.Conexao());
    // The company condition belongs in the join: in the WHERE it would drop an ingredient that has
    // no efabTipoIngrediente row for this company, and the name and group would not load either.
    q.SQL() << QStringLiteral("SELECT I.nmIngrediente, I.cdGrupoIngrediente, T.qtEstoqueMinimo, T.flSituacao FROM efabIngrediente I")
            << QStringLiteral("LEFT JOIN efabTipoIngrediente T ON T.cdIngrediente = I.cdIngrediente AND T.cdEmpresa = ") +
                   ListaSQL::Codigo(vdAplicacao.GetEmpresa())
            << QStringLiteral("WHERE I.cdIngrediente = ") + ListaSQL::Codigo(cd);
    q.Open();
    if (q.IsEmpty()) return;
    ednmIngrediente->setText(q.Fields(0).AsString().trimmed());
    if (!q.Fields(1).IsNull()) seGrupoIngrediente->PesquisaCodigo(q.Fields(1).AsString().trimmed());
    moEstoqueMinimo->SetValor(q.Fields(2).AsFloat());
    cbDesativar->SetChecked(q.Fields(3).AsString().trimmed() == QLatin1String("I"));
    // The same query object is handed on to read the quality items, so the first result is closed
    // before that.
    q.Close();
    ItensQualidade = ItensQualidadeIngrediente(q, cd);
    mostraItens();
}

// Adds an item to the list in memory; nothing reaches the database until GravaDados. A blank code,
// or one for which LeItemQualidade returns no item, adds nothing. A repeated item is refused with
// a message and EAbortSilencioso, so callers have to be ready for that exception.
void TffabCadIngredienteIAE::AdicionaItemQualidade(const QString& cdItemQualidade) {
    if (cdItemQualidade.trimmed().isEmpty()) return;
    TvdQuery q(Ciclo.Conexao());
    const TItemQualidade item = LeItemQualidade(q, cdItemQualidade);
    if (item.cdItemQualidade.isEmpty()) return;
    // Both codes are trimmed before comparing, so "12 " and "12" count as the same item.
    for (const TItemQualidade& i : ItensQualidade)
        if (i.cdItemQualidade.trimmed() == item.cdItemQualidade.trimmed()) {
            ::MensagemErro(MensagensCadastroFabrica::ItemQualidadeSelecionado, {item.nmItemQualidade.trimmed()});
            throw EAbortSilencioso();
        }
    ItensQualidade << item;
    mostraItens();
}

void TffabCadIngredienteIAE::btIncluirClick() {
    QString codigo;
    // When EscolheItemQualidade is set it supplies the code in place of the modal dialog.
    if (EscolheItemQualidade) {
        codigo = EscolheItemQualidade();
    } else {
        TffabAdicionaItemQualidade escolha(this);
        escolha.Prepara(Ciclo.Conexao());
        escolha.exec();
        codigo = escolha.cdItemQualidade;
    }
    try {
        AdicionaItemQualidade(codigo);
    } catch (const EAbortSilencioso&) {
    }
}

void TffabCadIngredienteIAE::btExcluirClick() {
    const int l = gridItens->currentRow();
    // currentRow is -1 when no row is current, and the index must also fit the list, since it is
    // used directly to remove the item.
    if (ItensQualidade.isEmpty() || l < 0 || l >= ItensQualidade.size()) return;
    ItensQualidade.removeAt(l);
    mostraItens();
}

// Runs the base's checks first, then refuses a name that is already registered, and last a
// deactivation of an ingredient still in use. Each refusal focuses the control to correct and
// throws, so the later checks do not run.
void TffabCadIngredienteIAE::ValidaCamposObrigatorios() {
    TfvdFormConfirmarCancelarCad2002::ValidaCamposObrigatorios();
    if (Ciclo.ExisteValorTexto(QStringLiteral("nmIngrediente"), ednmIngrediente->text().trimmed())) {
        ::MensagemErro(MensagensCadastroFabrica::JaCadastrado, {Traduz(QStringLiteral("Ingrediente"))});
        FocaControle(ednmIngrediente);
        throw EAbortSilencioso();
    }
    // The use check costs a query and matters only when an alteration has the box ticked.
    // isVisible is true only while the window itself is shown.
    if (Operacao() == QLatin1Char('A') && cbDesativar->isVisible() && cbDesativar->Checked()) {
        TvdQuery q(Ciclo.Conexao());
        if (IngredienteEmUsoAtivo(q, PegaValorChave())) {
            ::MensagemErro(MensagensCadastroFabrica::IngredienteEmUso, {ComposicoesDaGranja()});
            FocaControle(cbDesativar);
            throw EAbortSilencioso();
        }
    }
}

// Gathers the screen into the record that GravaDados writes. An empty minimum stock counts as 0,
// and the quality items go as codes only, in grid order.
TIngrediente TffabCadIngredienteIAE::LeIngrediente() const {
    TIngrediente i;
    i.nmIngrediente = ednmIngrediente->text();
    i.cdGrupoIngrediente = CodigoEscolhido(seGrupoIngrediente, "cdGrupoIngrediente");
    i.qtEstoqueMinimo = moEstoqueMinimo->text().trimmed().isEmpty() ? 0 : moEstoqueMinimo->GetValor();
    i.desativado = cbDesativar->Checked();
    for (const TItemQualidade& q : ItensQualidade) i.itensQualidade << q.cdItemQualidade;
    return i;
}

void TffabCadIngredienteIAE::GravaDados() {
    TfvdFormConfirmarCancelarCad2002::GravaDados();
    TvdQuery q(Ciclo.Conexao());
    // An insert is written under Codigo(), any other operation under the key of the record being
    // edited.
    GravaIngrediente(q, Operacao(), Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave(), LeIngrediente());
}

void TffabCadIngredienteIAE::ExcluiDados() {
    TvdQuery q(Ciclo.Conexao());
    const QString cd = PegaValorChave();
    // The refusal comes back as the message text; an empty text means the ingredient may be
    // deleted. The throw keeps ExcluiIngrediente from running after a refusal.
    const QString recusa = RecusaExclusaoIngrediente(q, cd);
    if (!recusa.isEmpty()) {
        ::MensagemErro(recusa);
        throw EAbortSilencioso();
    }
    ExcluiIngrediente(q, cd);
}

void TffabCadIngredienteIAE::LimpaCampos() {
    TfvdFormConfirmarCancelarCad2002::LimpaCampos();
    ednmIngrediente->clear();
    moEstoqueMinimo->Clear();
    seGrupoIngrediente->Clear();
    // With quality control off the panel is hidden and the item list is left as it is.
    if (pnItemQualidade->isVisible()) {
        ItensQualidade.clear();
        mostraItens();
    }
    FocaControle(ednmIngrediente);
}

// ---- the farm variant --------------------------------------------------------------------------

TfmrfabCadIngredienteIAE::TfmrfabCadIngredienteIAE(QWidget* parent) : TffabCadIngredienteIAE(parent) {
    setObjectName(QStringLiteral("fmrfabCadIngredienteIAE"));
    QWidget* p = vdPanel1;
    // The extra fields take the row just below the minimum stock, where the group sits until
    // mostraMedicamento moves it down.
    const int y = moEstoqueMinimo->y() + 4 + 21;
    edPrincipioAtivo = CriaControle<TvdEdit>(p, "edPrincipioAtivo", 150);
    stPrincipioAtivo = CriaRotulo(p, "stPrincipioAtivo", QStringLiteral("&Princípio Ativo"), edPrincipioAtivo, 20, y, 120, 145);
    stPrincipioAtivo->SetvdRequiredField(true);
    moCarencia = CriaNumero(p, "moCarencia", 0, 50, 4);
    stCarencia = CriaRotulo(p, "stCarencia", QStringLiteral("Carência"), moCarencia, 305, y, 60, 365, true);
    stDias = new TvdStaticText(QStringLiteral("dias"), p);
    stDias->setObjectName(QStringLiteral("stDias"));
    stDias->setGeometry(420, y, 40, 21);
    // The fields start hidden and disabled, because the group is not known yet; mostraMedicamento
    // switches both states together.
    for (QWidget* w : {static_cast<QWidget*>(stPrincipioAtivo), static_cast<QWidget*>(edPrincipioAtivo),
                       static_cast<QWidget*>(stCarencia), static_cast<QWidget*>(moCarencia), static_cast<QWidget*>(stDias)}) {
        w->hide();
        w->setEnabled(false);
    }
    seGrupoIngrediente->vdAfterLookup = [this](QObject*) { seGrupoIngredientevdAfterLookup(); };
}

// Shows or hides the medicine fields and shifts everything below them by one row. m_medicamento
// remembers the state, and PreencheCampos and LeIngrediente also rely on it.
void TfmrfabCadIngredienteIAE::mostraMedicamento(bool mostra) {
    // The moves below are relative, so repeating the same state would shift the controls and grow
    // or shrink the window again.
    if (mostra == m_medicamento) return;
    m_medicamento = mostra;
    // A label 21 high gives a shift of 26, the same step as between the rows at 40, 66 and 92;
    // hiding applies -26 and restores the layout.
    const int desloca = (stPrincipioAtivo->height() + 5) * (mostra ? 1 : -1);
    for (QWidget* w : {static_cast<QWidget*>(stPrincipioAtivo), static_cast<QWidget*>(edPrincipioAtivo),
                       static_cast<QWidget*>(stCarencia), static_cast<QWidget*>(moCarencia), static_cast<QWidget*>(stDias)}) {
        w->setVisible(mostra);
        w->setEnabled(mostra);
    }
    // the groups below move with the fields; the grouping label moves first so the fields keep their row
    stGrupo->move(stGrupo->x(), stGrupo->y() + desloca);
    seGrupoIngrediente->move(seGrupoIngrediente->x(), seGrupoIngrediente->y() + desloca);
    pnItemQualidade->move(pnItemQualidade->x(), pnItemQualidade->y() + desloca);
    cbDesativar->move(cbDesativar->x(), cbDesativar->y() + desloca);
    // Works from the current height, so the cuts made by PreparaTela are kept.
    resize(width(), height() + desloca);
}

void TfmrfabCadIngredienteIAE::seGrupoIngredientevdAfterLookup() {
    mostraMedicamento(CodigoEscolhido(seGrupoIngrediente, "cdGrupoIngrediente") == GrupoIngredienteMedicamento);
}

void TfmrfabCadIngredienteIAE::PreencheCampos() {
    TffabCadIngredienteIAE::PreencheCampos();
    // Settles the medicine state from the loaded group before it is tested below. If the lookup
    // has already called this handler, the second call changes nothing.
    seGrupoIngredientevdAfterLookup();
    if (!m_medicamento) return;
    TvdQuery q(Ciclo.Conexao());
    q.SQL() << QStringLiteral("SELECT nmPrincipioAtivo, nuDiasCarencia FROM efabIngrediente WHERE cdIngrediente = ") +
                   ListaSQL::Codigo(PegaValorChave());
    q.Open();
    if (q.IsEmpty()) return;
    edPrincipioAtivo->setText(q.Fields(0).AsString().trimmed());
    // A null number of days leaves the field untouched instead of showing a 0.
    if (!q.Fields(1).IsNull()) moCarencia->SetValor(q.Fields(1).AsInteger());
}

// Extends the base's record. Outside the medicine group, comPrincipioAtivo is false and text left
// in the hidden fields is not passed on; inside it, an empty waiting period counts as 0 days.
TIngrediente TfmrfabCadIngredienteIAE::LeIngrediente() const {
    TIngrediente i = TffabCadIngredienteIAE::LeIngrediente();
    i.comPrincipioAtivo = m_medicamento;
    if (m_medicamento) {
        i.nmPrincipioAtivo = edPrincipioAtivo->text();
        i.nuDiasCarencia = moCarencia->text().trimmed().isEmpty() ? 0 : int(moCarencia->GetValorInteiro());
    }
    return i;
}

void TfmrfabCadIngredienteIAE::FormClose() { TffabCadIngredienteIAE::FormClose(); }
