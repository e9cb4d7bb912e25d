/*
 * Four listing dialogs for the farm registrations, built on a shared basic filter form. Each
 * constructor reshapes that form with its own options, and each ExecutaRelatorio reads the options
 * at print time, has mrSQLFirebird build or open the query, and hands it to imprime with a
 * template name. The kind of farm in ContextoGranja decides which causes, phases and goals are
 * offered, and controls hidden for that reason keep their values, so the code tests visibility as
 * well as the choice.
 */
#include "reports/filters/TfmrFiltroRelCadastros.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "reportengine/ConjuntoDados.h"
#include "reports/filters/ListagensCadastro.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"

using namespace ListagensCadastro;

// Keeps the width and each button's horizontal place. A height of 205, for example, puts the
// buttons at y 165.
void AjustaAlturaFiltro(TfvdFormFiltroRelBase2002& f, int altura) {
    f.resize(f.width(), altura);
    for (TvdBitBtn* b : {f.btVisualizar, f.btImprimir, f.btCancelar}) b->move(b->x(), altura - 40);
}

namespace {

QWidget* painel(TfvdFormFiltroRelBase2002& f) { return f.vdPanel1 ? f.vdPanel1 : &f; }

void titulo(TfmrFiltroRelBasicos& f, const char* nome, const QString& caption) {
    f.setObjectName(QLatin1String(nome));
    f.setWindowTitle(caption);
    f.stOperacaoTela->setText(Traduz(caption));
}

// One column per item keeps the options on a single row. The group is 52 high, so one placed at 40
// ends at 92 and the next at 100 leaves a gap of 8.
TvdRadioGroup* grupo(QWidget* pai, const char* nome, const QString& caption, const QStringList& itens, int indice, int topo) {
    auto* g = new TvdRadioGroup(pai);
    g->setObjectName(QLatin1String(nome));
    g->SetCaption(caption);
    g->SetItems(itens);
    g->SetColumns(itens.size());
    g->SetItemIndex(indice);
    g->setGeometry(12, topo, 350, 52);
    return g;
}

// Prints the listing's rows with its template, after the printer check of the report base.
void imprime(TfmrFiltroRelBasicos& f, TvdQuery& q, const QString& arquivo) {
    // The name is stored in the form first because the print call below reads it back from there.
    f.SetArquivoRelatorio(arquivo);
    f.Base().ImprimeDataSet(ConjuntoDaConsulta(q), f.ArquivoRelatorio);
}

}  // namespace

// ---- vaccines and medicines ----------------------------------------------------------------------

TfmrFiltroRelVacina::TfmrFiltroRelVacina(QWidget* dono, TvdConnection* conexao) : TfmrFiltroRelBasicos(dono, conexao) {
    titulo(*this, "fmrFiltroRelVacina", QStringLiteral("Listagem: Vacinas/Medicamentos"));
    rgOrdenarPor->setGeometry(12, 40, 350, 52);
    rgTipoVacina = grupo(painel(*this), "rgTipoVacina", QStringLiteral(" Listar "),
                         {QStringLiteral("&Vacinas"), QStringLiteral("&Medicamentos"), QStringLiteral("&Ambos")}, 2, 100);
    AjustaAlturaFiltro(*this, 205);
}

void TfmrFiltroRelVacina::ExecutaRelatorio() {
    // Calls the ancestor by name, so an ExecutaRelatorio of TfmrFiltroRelBasicos would not run
    // here; the other listings do the same.
    TfvdFormCustomRelGrafBase::ExecutaRelatorio();
    // The type is derived from the option's caption, not its index, so the captions given in the
    // constructor and TipoVacina must change together.
    const QString tipo = TipoVacina(rgTipoVacina->Items().value(rgTipoVacina->ItemIndex()));
    TvdQuery q(&Base().Conexao());
    mrSQLFirebird.RetornaVacinas(q.SQL(), tipo, {}, {}, rgOrdenarPor->ItemIndex() == 0 ? kOrdemVacinaCodigo : kOrdemVacinaNome,
                                 false, false);
    q.Open();
    imprime(*this, q, QStringLiteral("mrVacinas.rtm"));
}

// ---- causes ----------------------------------------------------------------------------------------

TfmrFiltroRelCausasOcorrencia::TfmrFiltroRelCausasOcorrencia(QWidget* dono, TvdConnection* conexao)
    : TfmrFiltroRelBasicos(dono, conexao) {
    titulo(*this, "fmrFiltroRelCausasOcorrencia", CaptionCausas(ContextoGranja.flSPS));
    rgOrdenarPor->SetItems({QStringLiteral("&Código"), QStringLiteral("&Nome")});
    rgOrdenarPor->SetItemIndex(1);
    rgOrdenarPor->setGeometry(12, 40, 350, 52);
    rgTipoOcorrencia = grupo(painel(*this), "rgTipoOcorrencia", QStringLiteral(" Tipo de Ocorrência "),
                             {QStringLiteral("&Morte"), QStringLiteral("&Descarte"), QStringLiteral("&Ambos")}, 2, 100);
    // Nursery and finishing farms record deaths only.
    const QString sps = ContextoGranja.flSPS.trimmed();
    const bool soMortes = sps == QLatin1String("H") || sps == QLatin1String("T");
    // The group is created even when it is not offered, because ExecutaRelatorio still reads its
    // index and its hidden state.
    rgTipoOcorrencia->setVisible(!soMortes);
    // Without the second group the dialog is 60 shorter: its height of 52 plus the gap of 8.
    AjustaAlturaFiltro(*this, soMortes ? 145 : 205);
}

void TfmrFiltroRelCausasOcorrencia::ExecutaRelatorio() {
    TfvdFormCustomRelGrafBase::ExecutaRelatorio();
    TvdQuery q(&Base().Conexao());
    // isHidden reflects an explicit hide of the group itself, whereas isVisible would also be
    // false whenever the dialog is not on screen.
    mrSQLFirebird.RetornaCausasAnimais(q, ListagensCadastro::TipoOcorrencia(rgTipoOcorrencia->ItemIndex(), !rgTipoOcorrencia->isHidden()), true,
                                       rgOrdenarPor->ItemIndex() == 0 ? kOrdemCausaCodigo : kOrdemCausaNome);
    imprime(*this, q, QStringLiteral("mrCausasOcorrencia.rtm"));
}

// ---- lots ------------------------------------------------------------------------------------------

TfmrFiltroRelLotes::TfmrFiltroRelLotes(QWidget* dono, TvdConnection* conexao) : TfmrFiltroRelBasicos(dono, conexao) {
    titulo(*this, "fmrFiltroRelLotes", QStringLiteral("Listagem de Lotes"));
    // The inherited order group is reused to choose open, closed or both; the order of the rows is
    // fixed by kOrdemLote.
    rgOrdenarPor->SetCaption(QStringLiteral(" Listar os lotes "));
    rgOrdenarPor->SetItems({QStringLiteral("&Abertos"), QStringLiteral("&Fechados"), QStringLiteral("Am&bos")});
    rgOrdenarPor->SetColumns(3);
    rgOrdenarPor->SetItemIndex(0);
    rgOrdenarPor->setGeometry(12, 40, 350, 52);
    cbFase = new TvdComboBox(painel(*this));
    cbFase->setObjectName(QStringLiteral("cbFase"));
    cbFase->setGeometry(62, 102, 200, 22);
    stFase = new TvdLabel(QStringLiteral("Fa&se"), painel(*this));
    stFase->setObjectName(QStringLiteral("stFase"));
    stFase->setGeometry(14, 104, 46, 18);
    stFase->SetFocusControl(cbFase);
    // "Todas" must stay at index 0, since Situacoes treats only higher indices as a phase.
    cbFase->addItem(Traduz(QStringLiteral("Todas")));
    for (int fase : FasesLoteGranja(ContextoGranja)) cbFase->addItem(RetornaNomeFase(fase));
    cbFase->setCurrentIndex(0);
    m_altura = 175;
    AjustaAlturaFiltro(*this, m_altura);
    // Connected last, so the handler cannot run before the phase controls and m_altura are ready.
    rgOrdenarPor->OnClick = [this] { rgOrdenarPorClick(); };
}

// The phase choice is offered for open lots only. The dialog is 175 high with it and 165 without.
void TfmrFiltroRelLotes::rgOrdenarPorClick() {
    const bool abertos = rgOrdenarPor->ItemIndex() == 0;
    stFase->setVisible(abertos);
    cbFase->setVisible(abertos);
    AjustaAlturaFiltro(*this, abertos ? m_altura : m_altura - 10);
}

QString TfmrFiltroRelLotes::Situacoes() const {
    // The phase code is recovered from the displayed name, so RetornaCodigoFase has to understand
    // what RetornaNomeFase put in the list. "Todas", or no selection at all, gives 0.
    const int fase = cbFase->currentIndex() > 0 ? RetornaCodigoFase(cbFase->currentText()) : 0;
    return SituacoesLotes(rgOrdenarPor->ItemIndex(), fase);
}

void TfmrFiltroRelLotes::ExecutaRelatorio() {
    TfvdFormCustomRelGrafBase::ExecutaRelatorio();
    TvdQuery q(&Base().Conexao());
    mrSQLFirebird.RetornaLotesFiltro(q, kOrdemLote, Situacoes());
    imprime(*this, q, QStringLiteral("mrLotes.rtm"));
}

// ---- goals -----------------------------------------------------------------------------------------

TfmrFiltroRelMetas::TfmrFiltroRelMetas(QWidget* dono, TvdConnection* conexao) : TfmrFiltroRelBasicos(dono, conexao) {
    titulo(*this, "fmrFiltroRelMetas", QStringLiteral("Listagem de Metas"));
    // The goals come in the query's own order: groups, then indices.
    rgOrdenarPor->hide();
    const TLayoutMetas layout = LayoutMetas(ContextoGranja);
    AjustaAlturaFiltro(*this, layout.altura);
    gbFases = new TGroupBox(Traduz(QStringLiteral(" Marque as fases que deseja listar "), objectName() + QStringLiteral("_GroupBox1")),
                            painel(*this));
    gbFases->setObjectName(QStringLiteral("GroupBox1"));
    // The hidden order group still supplies the left edge and width. The 48 kept at the bottom
    // leaves a gap of 8 above the buttons: for a height of 300 the box ends at 252 and the buttons
    // start at 260.
    gbFases->setGeometry(rgOrdenarPor->x(), 40, rgOrdenarPor->width(), layout.altura - 40 - 48);
    // A box is made for all six phases, even those the farm does not use, so that phase n is
    // always at index n - 1 of ckFases. Each starts ticked, hidden ones included.
    for (int fase = 1; fase <= 6; ++fase) {
        auto* ck = new TvdCheckBox(RetornaNomeFase(fase), gbFases);
        ck->setObjectName(QStringLiteral("ckFase%1").arg(fase));
        ck->SetChecked(true);
        ck->setGeometry(20, qMax(layout.topo[fase - 1], 0), gbFases->width() - 40, 17);
        ck->setVisible(layout.visivel[fase - 1]);
        ckFases << ck;
    }
}

void TfmrFiltroRelMetas::PegaNomeTela(QString& texto) { texto = QStringLiteral("Listagem de Metas"); }

// After the inherited checks, requires a ticked phase. Visibility is passed along in the same
// order as the ticks because a hidden box stays ticked and must not count as the user's choice.
bool TfmrFiltroRelMetas::ValidaCamposObrigatorios() {
    if (!TfmrFiltroRelBasicos::ValidaCamposObrigatorios()) return false;
    QList<bool> visiveis, marcadas;
    for (TvdCheckBox* ck : ckFases) {
        visiveis << !ck->isHidden();
        marcadas << ck->Checked();
    }
    if (AlgumaFaseMarcada(visiveis, marcadas)) return true;
    MensagemAtencao(kMsgFaseMetas);
    return false;
}

void TfmrFiltroRelMetas::ExecutaRelatorio() {
    TfvdFormCustomRelGrafBase::ExecutaRelatorio();
    // A phase is listed only when its box is both offered and ticked, which keeps the hidden,
    // ticked ones out of the query.
    auto marcada = [this](int fase) { return !ckFases.at(fase - 1)->isHidden() && ckFases.at(fase - 1)->Checked(); };
    TvdQuery q(&Base().Conexao());
    mrSQLFirebird.RetornaMetasRelatorio(q, marcada(1), marcada(2), marcada(3), marcada(4), marcada(5), marcada(6));
    imprime(*this, q, QStringLiteral("mrMetas.rtm"));
}
