// The launchers of the lots in a phase, the delivery/sale forecast and the lot sales.
#include "reports/centre/LancadoresLotesFase.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Validacao.h"
#include "data/reports/mrSQLDesempenhoLote.h"
#include "data/reports/mrSQLVendasAnimais.h"
#include "reportengine/ConjuntoDados.h"
#include "reports/centre/ControlesPaginaRelManejo.h"
#include "reports/centre/LancadoresRebanho2.h"
#include "reports/centre/TfmrRelManejo.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/util/FormHelpers.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>

using namespace PaginaRelManejo;

// ---------------------------------------------------------------- rules without a window

QString ModeloLotesFase(int tipo, const QString& sistemaProducao, const QString& localizacao, bool agrupaParceiro) {
    // Partner grouping changes the template for type 0 alone. With type 1 or 2 the flag is ignored
    // here and ModeloLotesGranja picks the template, although the query options still carry it.
    if (tipo == 0 && agrupaParceiro) return QStringLiteral("mrLotesFase.rtm");
    return ModeloLotesGranja(tipo, sistemaProducao, localizacao);
}

QString ModeloPrevisaoEntregaVenda(int tipo, const QString& sistemaProducao, bool agrupaParceiro) {
    // An empty name makes ImprimePrevisaoEntregaVenda return before it opens a query. As type 3 is
    // turned away here, the empty location handed on below never reaches the by-location report.
    if (tipo < 0 || tipo > 2) return {};
    return ModeloLotesFase(tipo, sistemaProducao, QString(), agrupaParceiro);
}

// Phase 4 with the declassified gives fases "4,7" and tipos "'N','L'"; without them it gives "4"
// and "'N'". Phase 2 keeps "0" in both cases and only its kinds widen. The single quotes are part
// of the kinds' text, whereas the phases are bare numbers.
TFiltroVendasLotes FiltroVendasLotes(int fase, bool desclassificados, const QString& flCreche) {
    TFiltroVendasLotes f{fase == 2 ? QStringLiteral("0") : QString::number(fase), QStringLiteral("'N'")};
    if (!desclassificados) return f;
    f.tipos = QStringLiteral("'N','L'");
    // Phase 3 gets the extra "7" only where flCreche is "N" once trimmed, so the two branches
    // never both apply: a farm with another flag has these lots under phase 4.
    if (fase == 4) f.fases = QStringLiteral("4,7");
    else if (fase == 3 && flCreche.trimmed() == QLatin1String("N")) f.fases = QStringLiteral("3,7");
    return f;
}

// Each order names all three columns, so rows that tie on the first are still sorted by the other
// two. Index 0 and an unknown index both give the date order.
QString OrdemVendasLotes(int ordem) {
    switch (ordem) {
    case 1: return QStringLiteral("nmLote, dtMovimentacao, nmEntidade");
    case 2: return QStringLiteral("nmEntidade, dtMovimentacao, nmLote");
    default: return QStringLiteral("dtMovimentacao, nmLote, nmEntidade");
    }
}

QString ModeloVendasLotes(int fase) {
    return fase == 6 ? QStringLiteral("mrGeralLoteTerminacao.rtm") : QStringLiteral("mrGeralLote.rtm");
}

// ---------------------------------------------------------------- the launchers

namespace {

// The search goes through all descendants of the page control, and without a page control the
// result is null, which callers must expect.
QWidget* pagina(TfmrRelManejo& j, const char* nome) { return j.vdPageControl1 ? j.vdPageControl1->findChild<QWidget*>(QLatin1String(nome)) : nullptr; }
// A ticked box that has itself been hidden counts as unticked, so an option the page does not
// offer cannot act. isHidden() looks at the box's own state, so a box whose page is merely not the
// current one still counts.
bool marcadoVisivel(const TvdCheckBox* c) { return c && c->Checked() && !c->isHidden(); }
// No choice (-1) and a missing group both read as 0, the first option.
int indice(const TvdRadioGroup* r) { return r ? qMax(0, r->ItemIndex()) : 0; }
QString texto(const TvdEdit* e) { return e ? e->text().trimmed() : QString(); }
// A missing date control gives an invalid QDate, the same as no date.
QDate dataDe(QWidget* p, const char* nome) {
    auto* d = achado<TvdDate>(p, nome);
    return d ? d->GetData() : QDate();
}
// Whole days typed in an edit, empty when nothing (or no number) is typed.
QString dias(const QString& t) {
    // "007" becomes "7" and "0" stays "0", while "-3", "12a" and a blank text become empty. A zero
    // is therefore passed on as an age here, not dropped.
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n >= 0 ? QString::number(n) : QString();
}

// The part of the options that both lot launchers share. Each caller adds its own fields, the
// stock date or the forecast bounds, and leaves the other's at their defaults.
TOpcoesFichaLoteCompleta opcoesComuns(TfmrRelManejo& j, int fase) {
    TOpcoesFichaLoteCompleta o;
    o.Fases = QString::number(fase);
    o.TipoFicha = indice(j.rgTipoLotesFase);
    o.Ordem = indice(j.rgOrdemLotesFase);
    o.IncluiHospital = marcadoVisivel(j.ckMostrarHospital);
    o.AgrupaParceiro = marcadoVisivel(j.ckAgruparParceiro);
    return o;
}

// Prints whatever qyGeral holds at the moment, so the caller must have opened its query on it just
// before.
void imprime(TfmrRelManejo& j, const QString& modelo) {
    j.Base().ImprimeDataSet(ConjuntoDaConsulta(*j.qyGeral), modelo, RegistraEventosRebanho2);
}

// The open lots of the phase on the stock-check date.
void ImprimeLotesFase(TfmrRelManejo& j, int fase) {
    TOpcoesFichaLoteCompleta o = opcoesComuns(j, fase);
    const TGlobaisGranja& g = ContextoGranja;
    const QString modelo = ModeloLotesFase(o.TipoFicha, g.flSPS.trimmed(), g.flLocalizacao.trimmed(), o.AgrupaParceiro);
    // The template is settled before the query: a report type with nothing to print ends here and
    // leaves qyGeral untouched.
    if (modelo.isEmpty()) return;
    o.DataPosicao = j.edDataLotes ? j.edDataLotes->GetData() : QDate();
    TmrSQLDesempenhoLote::AbreFichaLoteCompleta(*j.qyGeral, o);
    imprime(j, modelo);
}

// The lots that reach their exit age in the period, or whose age lies between two bounds.
void ImprimePrevisaoEntregaVenda(TfmrRelManejo& j, int fase) {
    TOpcoesFichaLoteCompleta o = opcoesComuns(j, fase);
    const QString modelo = ModeloPrevisaoEntregaVenda(o.TipoFicha, ContextoGranja.flSPS.trimmed(), o.AgrupaParceiro);
    if (modelo.isEmpty()) return;
    QWidget* p = pagina(j, "tabLotesFase");
    auto* porIdade = achado<QRadioButton>(p, "rbPrevisaoLotesIdade");
    // The two modes fill separate fields: by age sets only the two age bounds, by period only the
    // exit age and the dates. What is typed in the disabled half is thus never sent to the query.
    // A page without the age button falls to the period mode.
    if (porIdade && porIdade->isChecked()) {
        o.IdadeMinima = dias(texto(achado<TvdEdit>(p, "edIdadeDeLotes")));
        o.IdadeMaxima = dias(texto(achado<TvdEdit>(p, "edIdadeAteLotes")));
    } else {
        o.IdadeSaida = dias(texto(j.edIdadeMinimaLotes));
        o.PrevisaoInicial = dataDe(p, "edInicioPrevLotes");
        o.PrevisaoFinal = dataDe(p, "edFimPrevLotes");
        ValidaPeriodoDatas(o.PrevisaoInicial, o.PrevisaoFinal, achado<TvdDate>(p, "edInicioPrevLotes"));
    }
    TmrSQLDesempenhoLote::AbreFichaLoteCompleta(*j.qyGeral, o);
    imprime(j, modelo);
}

// The sales of the phase's lots in the period.
void ImprimeVendasLotes(TfmrRelManejo& j, int fase) {
    QWidget* p = pagina(j, "tabVendasLotes");
    auto* lote = achado<TvdSearch>(p, "seLoteVendas");
    auto* comprador = achado<TvdSearch>(p, "seCompradorVendas");
    // A page without the lookup sends an empty code, as the buyer below does too.
    const QString cdLote = lote ? CodigoEscolhido(lote, "cdLote") : QString();
    const QString cdComprador = comprador ? CodigoEscolhido(comprador, "cdEntidade") : QString();
    const QDate inicio = dataDe(p, "edInicioVendasLotes"), fim = dataDe(p, "edFimVendasLotes");
    ValidaPeriodoDatas(inicio, fim, achado<TvdDate>(p, "edInicioVendasLotes"));
    const TFiltroVendasLotes f =
        FiltroVendasLotes(fase, marcadoVisivel(achado<TvdCheckBox>(p, "ckDesclassificadosVendas")), ContextoGranja.flCreche);
    // The kinds go before the phases here, the reverse of their order in TFiltroVendasLotes. Both
    // are QString, so a swap would compile and query the wrong thing.
    TmrSQLVendasAnimais::RetornaValoresGeraisAnimal(*j.qyGeral, QStringLiteral("V"), inicio, fim, f.tipos, f.fases, cdLote, cdComprador,
                                                    OrdemVendasLotes(indice(achado<TvdRadioGroup>(p, "rgOrdemVendasLotes"))), false, true,
                                                    marcadoVisivel(achado<TvdCheckBox>(p, "ckMortesAproveitaveisVendas")));
    imprime(j, ModeloVendasLotes(fase));
}

// ---------------------------------------------------------------- the pages' controls

TvdCheckBox* marca(QWidget* pai, const char* nome, const QString& legenda, bool marcada) {
    // A control already there under this name is returned as it is; the caption and the initial
    // tick apply only to a new one, so a second call does not undo the user's choice.
    if (auto* c = achado<TvdCheckBox>(pai, nome)) return c;
    auto* c = new TvdCheckBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->SetCaption(legenda);
    c->SetChecked(marcada);
    poe(pai, c);
    return c;
}

// The row `l` must already have a layout, since it is used unchecked. The object name is what the
// launchers later find the edit by.
TvdEdit* edicao(QWidget* l, const char* nome, const QString& legenda) {
    auto* lb = new QLabel(legenda, l);
    l->layout()->addWidget(lb);
    auto* e = new TvdEdit(l);
    e->setObjectName(QLatin1String(nome));
    e->setMaximumWidth(50);
    lb->setBuddy(e);
    l->layout()->addWidget(e);
    return e;
}

// Keeps the enabled controls in step with what ImprimePrevisaoEntregaVenda reads: the exit age and
// the period in one mode, the two age bounds in the other. It works from the button's current
// state alone, so it can be called at any time and more than once.
void arrumaModoPrevisao(TfmrRelManejo& j) {
    QWidget* p = pagina(j, "tabLotesFase");
    auto* porIdade = achado<QRadioButton>(p, "rbPrevisaoLotesIdade");
    const bool idade = porIdade && porIdade->isChecked();
    if (auto* w = achado<QWidget>(p, "pnPeriodoPrevLotes")) w->setEnabled(!idade);
    if (j.edIdadeMinimaLotes) j.edIdadeMinimaLotes->setEnabled(!idade);
    if (auto* w = achado<QWidget>(p, "pnIdadePrevLotes")) w->setEnabled(idade);
}

void criaControlesLotesFase(TfmrRelManejo& j) {
    QWidget* p = pagina(j, "tabLotesFase");
    // The period button doubles as the mark that the page was built. A repeated call stops here,
    // so it neither adds the controls twice nor resets the order the user chose.
    if (!p || !j.gbPrevisaoLotes || achado<QRadioButton>(p, "rbPrevisaoLotesPeriodo")) return;
    if (auto* g = qobject_cast<QGroupBox*>(j.gbDatasLotes)) g->setTitle(Traduz(QStringLiteral(" Defina a data para a conferência de estoque ")));
    if (j.rgTipoLotesFase) j.rgTipoLotesFase->SetCaption(Traduz(QStringLiteral(" &Selecione o tipo de relatório ")));
    if (j.rgOrdemLotesFase) {
        j.rgOrdemLotesFase->SetCaption(Traduz(QStringLiteral(" &Ordenar relatório por ")));
        j.rgOrdemLotesFase->SetItems({Traduz(QStringLiteral("Lote")), Traduz(QStringLiteral("Previsão de saída"))});
        // The expected exit is preselected. opcoesComuns sends this index as the query's order, so
        // the items cannot be rearranged alone.
        j.rgOrdemLotesFase->SetItemIndex(1);
    }
    QWidget* g = j.gbPrevisaoLotes;
    auto* l = qobject_cast<QBoxLayout*>(g->layout());
    auto* porPeriodo = new QRadioButton(Traduz(QStringLiteral("Filtrar por período")), g);
    porPeriodo->setObjectName(QStringLiteral("rbPrevisaoLotesPeriodo"));
    // Checked before the signals are connected, so the handler does not run on a half-built page;
    // the explicit call at the end sets the first state. Both buttons have the group box as
    // parent, which is what makes Qt treat them as mutually exclusive.
    porPeriodo->setChecked(true);
    // Position 0 puts the button above whatever the box already lays out. Without a box layout the
    // button exists but is not placed.
    if (l) l->insertWidget(0, porPeriodo);
    periodo(g, "pnPeriodoPrevLotes", Traduz(QStringLiteral(" Defina o período ")), "edInicioPrevLotes", "edFimPrevLotes");
    auto* porIdade = new QRadioButton(Traduz(QStringLiteral("Filtrar por idade")), g);
    porIdade->setObjectName(QStringLiteral("rbPrevisaoLotesIdade"));
    poe(g, porIdade);
    QWidget* idade = linha(g);
    idade->setObjectName(QStringLiteral("pnIdadePrevLotes"));
    edicao(idade, "edIdadeDeLotes", Traduz(QStringLiteral("De")));
    edicao(idade, "edIdadeAteLotes", Traduz(QStringLiteral("Até")));
    idade->layout()->addWidget(new QLabel(Traduz(QStringLiteral("dias")), idade));
    // The cast is unchecked and relies on linha() giving its row a QHBoxLayout.
    static_cast<QHBoxLayout*>(idade->layout())->addStretch();
    // One change of mode toggles both buttons and so runs the handler twice, which is harmless.
    // With the window as context the connections end with it, and the captured reference is not
    // used afterwards.
    for (QRadioButton* r : {porPeriodo, porIdade}) QObject::connect(r, &QRadioButton::toggled, &j, [&j] { arrumaModoPrevisao(j); });
    arrumaModoPrevisao(j);
}

void criaControlesVendasLotes(TfmrRelManejo& j) {
    QWidget* p = pagina(j, "tabVendasLotes");
    // The lot lookup marks a page already built. A page without a layout is left alone, as the
    // controls would have nowhere to go.
    if (!p || !p->layout() || achado<TvdSearch>(p, "seLoteVendas")) return;
    TPresetPesquisa preset;
    ConfiguraPesquisaLote(preset);
    AplicaPresetPesquisa(pesquisa(p, "seLoteVendas", Traduz(QStringLiteral("&Lote"))), preset);
    configuraComprador(pesquisa(p, "seCompradorVendas", Traduz(QStringLiteral("&Comprador"))));
    periodo(p, "gbPeriodoVendasLotes", Traduz(QStringLiteral(" Defina o período ")), "edInicioVendasLotes", "edFimVendasLotes");
    const QDate hoje = DataReferencia();
    // The period starts as the year to date: for a reference date of 15 May, 1 January to 15 May.
    // The edits are used without a null check because periodo() has just created them under these
    // names.
    achado<TvdDate>(p, "edInicioVendasLotes")->SetData(QDate(hoje.year(), 1, 1));
    achado<TvdDate>(p, "edFimVendasLotes")->SetData(hoje);
    // The items must stay in the order of OrdemVendasLotes: 0 date, 1 lot, 2 buyer.
    grupo(p, "rgOrdemVendasLotes", Traduz(QStringLiteral(" &Ordenar relatório por ")),
          {Traduz(QStringLiteral("Data")), Traduz(QStringLiteral("Lote")), Traduz(QStringLiteral("Comprador"))});
    marca(p, "ckDesclassificadosVendas", Traduz(QStringLiteral("Listar também as vendas dos leitões desclassificados")), true);
    marca(p, "ckMortesAproveitaveisVendas", Traduz(QStringLiteral("Listar também as mortes aproveitáveis")), false);
}

}  // namespace

void RegistraLancadoresLotesFase(TfmrRelManejo& j) {
    criaControlesLotesFase(j);
    criaControlesVendasLotes(j);
    // The phase is worked out when a launcher runs, not when it is registered, so without an
    // argument it follows the window's phase at that moment. The lambdas below take a copy of this
    // helper, since the local one is gone once registration returns.
    const auto fase = [&j](const TChamadaRelatorio& c) { return c.argumentos.isEmpty() ? j.CodigoFase() : c.argumentos.first().toInt(); };
    j.RegistraLancador(QStringLiteral("ImprimeLotesFase"), [&j, fase](const TChamadaRelatorio& c) { ImprimeLotesFase(j, fase(c)); });
    j.RegistraLancador(QStringLiteral("ImprimePrevisaoEntregaVenda"),
                       [&j, fase](const TChamadaRelatorio& c) { ImprimePrevisaoEntregaVenda(j, fase(c)); });
    j.RegistraLancador(QStringLiteral("ImprimeVendasLotes"), [&j, fase](const TChamadaRelatorio& c) { ImprimeVendasLotes(j, fase(c)); });
}
