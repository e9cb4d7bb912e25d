/*
 * Asks for a period, a note, an entity and an order, then queries the notes and prints them on one
 * of two report models. The caller sets TipoNota after construction and before showing; showEvent
 * then runs Prepara, which fits the captions and lookups to that kind. ExecutaRelatorio reads the
 * controls and picks the query and the model together, according to the virtual MostraItens. The
 * derived form supplies that answer through a check box that it keeps in step with the order
 * group.
 */
#include "finance/TfmrFiltroRelCentralNotas.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "finance/CentralNotas.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "reportengine/base/RelatorioBase.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/util/FormHelpers.h"

namespace {
constexpr int kLargura = 520;
const QString kModeloNotas = QStringLiteral("vdNota.rtm");
const QString kModeloItens = QStringLiteral("vdItensNota.rtm");
}  // namespace

TfvdFiltroRelCentralNotas::TfvdFiltroRelCentralNotas(QWidget* dono, TvdConnection* conexao) : TfvdFormFiltroRelBase2002(dono, conexao) {
    setObjectName(QStringLiteral("vdFiltroRelCentralNotas"));
    setWindowTitle(QStringLiteral("Listagem de Notas"));
    stOperacaoTela->setText(windowTitle());
    // Falls back to the form itself when the base class has no panel, so the controls have a
    // parent either way.
    QWidget* painel = vdPanel1 ? vdPanel1 : this;
    gbDados = new TGroupBox(QStringLiteral(" Filtre aqui as informações que deseja visualizar no relatório "), painel);
    gbDados->setObjectName(QStringLiteral("gbDados"));
    gbDados->setGeometry(12, 40, kLargura - 24, 112);
    daInicial = CriaControle<TvdDate>(gbDados, "daInicial", 100);
    CriaRotulo(gbDados, "stData", QStringLiteral("&Data"), daInicial, 12, 22, 120, 140);
    auto* a = new TvdLabel(QStringLiteral("a"), gbDados);
    a->setObjectName(QStringLiteral("lbA"));
    a->setGeometry(246, 24, 16, 17);
    daFinal = CriaControle<TvdDate>(gbDados, "daFinal", 100);
    daFinal->move(262, 22);
    seNota = CriaControle<TvdSearch>(gbDados, "seNota", 180);
    CriaRotulo(gbDados, "stNota", QStringLiteral("&Número da nota"), seNota, 12, 49, 120, 140);
    seEntidade = CriaControle<TvdSearch>(gbDados, "seEntidade", 320);
    stEntidade = CriaRotulo(gbDados, "stEntidade", QStringLiteral("&Comprador/Fornecedor"), seEntidade, 12, 76, 126, 140);
    rgOrdenar = new TvdRadioGroup(painel);
    rgOrdenar->setObjectName(QStringLiteral("rgOrdenar"));
    rgOrdenar->SetCaption(QStringLiteral(" Ordenar relatório por "));
    rgOrdenar->SetItems({QStringLiteral("Data"), QStringLiteral("Nota")});
    rgOrdenar->SetColumns(2);
    // Starts on Data, index 0; Nota is index 1. The derived form's handlers rely on these
    // positions, so reordering the items would break them.
    rgOrdenar->SetItemIndex(0);
    rgOrdenar->setGeometry(12, 158, kLargura - 24, 46);
    resize(kLargura, 290);
    // The strip belongs to the base class and is found by its object name. If none has that name,
    // the layout goes on without widening it.
    if (QWidget* faixa = findChild<QWidget*>(QStringLiteral("shpCinzaEscurro"))) faixa->resize(kLargura, 30);
    btVisualizar->move(kLargura - 290, 250);
    btImprimir->move(kLargura - 195, 250);
    btCancelar->move(kLargura - 100, 250);
}

void TfvdFiltroRelCentralNotas::showEvent(QShowEvent* e) {
    // Runs before the base class handles the event, so the window appears with the words of its
    // kind. It can't move to the constructor, where TipoNota is still empty. It also runs again on
    // each later show, which picks up a changed kind.
    Prepara();
    TfvdFormFiltroRelBase2002::showEvent(e);
}

void TfvdFiltroRelCentralNotas::Prepara() {
    const TRotulosListagemNotas r = RotulosListagemNotas(TipoNota);
    stOperacaoTela->setText(Traduz(QStringLiteral("Listagem de Notas")) + r.sufixo);
    setWindowTitle(stOperacaoTela->text());
    stEntidade->setText(Traduz(r.entidade));
    ConfiguraPesquisa(seNota, QStringLiteral("Notas"), QStringLiteral("cdNota"),
                      {QStringLiteral("nuNota;Número da Nota;120"), QStringLiteral("dtNota;Data;80"), QStringLiteral("vlTotalNotaF;Valor (R$);80"),
                       QStringLiteral("nmEntidade;") + Traduz(r.colunaEntidade) + QStringLiteral(";220"), QStringLiteral("Tipo;Tipo;150")},
                      {QStringLiteral("nuNota"), QStringLiteral("nmEntidade")}, {QStringLiteral("nuNota")}, {QStringLiteral("nuNota")},
                      QStringLiteral("evdNota"));
    // The statement depends on the kind, so it is rebuilt here with the rest. Trimming and
    // upper-casing make " s" and "S" the same kind.
    seNota->Config.vdSQL = ListaSQL::SQLNotas(TipoNota.trimmed().toUpper(), QStringLiteral("dtNota DESC, nuNota"), {}, {}, {});
    TPresetPesquisa entidade;
    ConfiguraPesquisaEntidadeDocumento(entidade, TipoNota.trimmed().toUpper());
    // The window caption is replaced in the preset before it is applied to seEntidade, because the
    // words depend on the kind of note. The form of the text without a shortcut mark is used, as a
    // window title has no use for one.
    entidade.vdSearchFormCaption = TraduzSemAtalho(r.pesquisa);
    AplicaPresetPesquisa(seEntidade, entidade);
    // Writes the statement straight into the lookup's configuration, after the preset has been
    // applied.
    mrSQLFirebird.RetornaEntidades(seEntidade->Config.vdSQL, false, false, false);
    TvdConnection* c = &Base().Conexao();
    seNota->SetvdConnection(c);
    seEntidade->SetvdConnection(c);
}

QString TfvdFiltroRelCentralNotas::EventoGetTituloRelatorio() const { return RotulosListagemNotas(TipoNota).titulo; }

void TfvdFiltroRelCentralNotas::ExecutaRelatorio() {
    TfvdFormFiltroRelBase2002::ExecutaRelatorio();
    TCursorEspera espera;
    // An empty code means nothing was chosen; for the note, that also decides further down whether
    // the summary band prints.
    const QString nota = CodigoEscolhido(seNota, "cdNota");
    const QString entidade = CodigoEscolhido(seEntidade, "cdEntidade");
    const QString ordem = OrdemListagemNotas(rgOrdenar->ItemIndex());
    const QString tipo = TipoNota.trimmed().toUpper();
    // A blank date becomes a null QDate, which stands for no limit on that side. The text is
    // tested first, so GetData is not asked for a date that was never typed.
    const QDate inicio = daInicial->text().trimmed().isEmpty() ? QDate() : daInicial->GetData();
    const QDate fim = daFinal->text().trimmed().isEmpty() ? QDate() : daFinal->GetData();
    std::shared_ptr<TConjuntoDadosMemoria> dados;
    QString modelo = kModeloNotas;
    TvdQuery q(&Base().Conexao());
    if (MostraItens()) {
        // Takes the start before the end, while SQLNotasPeriodo below takes the end first. Both
        // are QDate, so swapping them would compile without a word and select the wrong period.
        mrSQLFirebird.RetornaItensNota(q, tipo, nota, entidade, {}, ordem, inicio, fim);
        // The model changes together with the query, since each model prints the columns of its
        // own one.
        modelo = kModeloItens;
    } else {
        q.SQL() = ListaSQL::SQLNotasPeriodo(tipo, ordem, fim, inicio, entidade, nota);
        q.Open();
    }
    dados = ConjuntoDaConsulta(q);
    const QString titulo = EventoGetTituloRelatorio();
    const bool semNota = nota.isEmpty();
    Base().TituloRelatorio = titulo;
    // The title and the flag are captured by value, so the callback does not depend on this
    // method's locals.
    Base().ImprimeDataSet(dados, modelo, [titulo, semNota](TRelatorio& r) {
        // A model without a component named Titulo is accepted and keeps its own texts.
        if (TComponenteModelo* c = r.Modelo().Componente(QStringLiteral("Titulo"))) c->texto = titulo;
        // the total of the notes only without a chosen note
        r.RegistraEventoBanda(QStringLiteral("eventoBandaSumario"), [semNota](TBandaImpressa& b) { b.visivel = semNota; });
    });
}

// ---- the variant with the items ---------------------------------------------------------------

TfmrFiltroRelCentralNotas::TfmrFiltroRelCentralNotas(QWidget* dono, TvdConnection* conexao) : TfvdFiltroRelCentralNotas(dono, conexao) {
    setObjectName(QStringLiteral("fmrFiltroRelCentralNotas"));
    QWidget* painel = vdPanel1 ? vdPanel1 : this;
    cbMostrarItens = new TvdCheckBox(painel);
    cbMostrarItens->setObjectName(QStringLiteral("cbMostrarItens"));
    cbMostrarItens->SetCaption(QStringLiteral("Mostrar todos os itens da nota"));
    cbMostrarItens->setGeometry(16, 212, 300, 20);
    // Hidden by default, and MostraItens answers false while it stays so. A caller that wants the
    // items offered has to show the box.
    cbMostrarItens->hide();
    cbMostrarItens->OnClick = [this] { cbMostrarItensClick(); };
    rgOrdenar->OnClick = [this] { rgOrdenarClick(); };
}

// Being checked is not enough: a hidden box counts as off. isHidden looks at the box's own state,
// so the answer holds even when the window itself is not on screen.
bool TfmrFiltroRelCentralNotas::MostraItens() const { return !cbMostrarItens->isHidden() && cbMostrarItens->Checked(); }

// Listing the items goes with the order by note, so checking the box moves the order from Data (0)
// to Nota (1). If that change fires rgOrdenarClick, it finds index 1 and does nothing, so the two
// handlers can't chase each other.
void TfmrFiltroRelCentralNotas::cbMostrarItensClick() {
    if (cbMostrarItens->Checked() && rgOrdenar->ItemIndex() != 1) rgOrdenar->SetItemIndex(1);
}

// The other half of the rule: going back to Data gives up the items. With the box checked and
// index 0 picked, the box is cleared, and a resulting cbMostrarItensClick finds it unchecked and
// stops.
void TfmrFiltroRelCentralNotas::rgOrdenarClick() {
    if (rgOrdenar->ItemIndex() == 0 && cbMostrarItens->Checked()) cbMostrarItens->SetChecked(false);
}
