/*
 * Extends the ration sale with the automatic consumption at the buying farm. Choosing a farm asks
 * whether it consumes by purchase; the answer goes into m_consumo, which governs the panel, the
 * required phase, the validation and what is written. The ration and the farm narrow the phases,
 * and the chosen phase in turn loads the lots. On saving, the base class writes first, and the
 * purchase found through the sale then carries the consumption. Whenever m_consumo changes,
 * Posiciona must follow so that the layout matches.
 */
#include "feedmill/forms/TfmrfabCadVendaRacaoIAE.h"

#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"
#include "events/lots/LotesFase.h"
#include "events/lots/ValidaMovimentacao.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>

namespace {
constexpr int kTitulo = 22;
constexpr int kLinha = 27;
constexpr int kCampo = 138;  // the field column inside the panel (the form's 150 less its margin)
}  // namespace

TfmrfabCadVendaRacaoIAE::TfmrfabCadVendaRacaoIAE(QWidget* parent) : TffabCadVendaRacaoIAE(parent) {
    setObjectName(QStringLiteral("fmrfabCadVendaRacaoIAE"));
    setWindowTitle(QStringLiteral("Venda Ração"));
    pnConsumoAutomaticoCompra = new QWidget(vdPanel1);
    pnConsumoAutomaticoCompra->setObjectName(QStringLiteral("pnConsumoAutomaticoCompra"));
    pnTitulo = new QLabel(QStringLiteral("Consumo automático pela compra"), pnConsumoAutomaticoCompra);
    pnTitulo->setObjectName(QStringLiteral("pnTitulo"));
    pnTitulo->setGeometry(0, 2, 300, 18);
    pnTitulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    pnFaseConsumoRacao = new QWidget(pnConsumoAutomaticoCompra);
    pnFaseConsumoRacao->setObjectName(QStringLiteral("pnFaseConsumoRacao"));
    pnFaseConsumoRacao->setGeometry(0, kTitulo, 500, kLinha);
    seFase = CriaControle<TvdSearch>(pnFaseConsumoRacao, "seFase", 200);
    stFase = CriaRotulo(pnFaseConsumoRacao, "stFase", QStringLiteral("&Fase do consumo"), seFase, 0, 0, 135, kCampo, true);
    stFase->SetvdRequiredField(true);
    ConfiguraPesquisa(seFase, QStringLiteral("Fase"), QStringLiteral("cdFase"), {QStringLiteral("nmFase;Fase;200")}, {QStringLiteral("cdFase")},
                      {QStringLiteral("nmFase")}, {QStringLiteral("nmFase")}, QStringLiteral("emrFase"));
    seFase->vdAfterLookup = [this](QObject*) { seFasevdAfterLookup(); };
    // A lot belongs to the phase it was listed for, so clearing the phase also drops the lot and
    // closes its row.
    seFase->vdOnClear = [this](QObject*) {
        seLote->Clear();
        seLote->hide();
        Posiciona();
    };
    pnLoteConsumoRacao = new QWidget(pnConsumoAutomaticoCompra);
    pnLoteConsumoRacao->setObjectName(QStringLiteral("pnLoteConsumoRacao"));
    pnLoteConsumoRacao->setGeometry(0, kTitulo + kLinha, 500, kLinha);
    seLote = CriaControle<TvdSearch>(pnLoteConsumoRacao, "seLote", 250);
    stLote = CriaRotulo(pnLoteConsumoRacao, "stLote", QStringLiteral("&Lote"), seLote, 0, 0, 135, kCampo);
    // Title plus two rows: 22 + 2 * 27 = 76 pixels, the full height with the lot row showing.
    AlturaPainelConsumo = kTitulo + 2 * kLinha;
    pnConsumoAutomaticoCompra->resize(500, AlturaPainelConsumo);
    pnConsumoAutomaticoCompra->hide();
    // Lookup and clear share one handler because it asks granja() afresh and can switch the
    // consumption either on or off.
    seGranja->vdAfterLookup = [this](QObject*) { seGranjavdAfterLookup(); };
    seGranja->vdOnClear = [this](QObject*) { seGranjavdAfterLookup(); };
    seEntidade->setToolTip(QStringLiteral("Informe o comprador"));
    seEntidade->vdSearchFormCaption = QStringLiteral("Compradores");
}

// Empty unless the sale goes to another farm of the database and the farm field is on offer;
// callers take empty as no consumption.
QString TfmrfabCadVendaRacaoIAE::granja() const {
    if (seGranja->isHidden() || !rbVendaGranjaMirel->isChecked()) return {};
    return CodigoEscolhido(seGranja, "cdEmpresa");
}

void TfmrfabCadVendaRacaoIAE::ConfiguraPesquisaProduto() {
    TffabCadVendaRacaoIAE::ConfiguraPesquisaProduto();
    // the herd's ration list of any entry type: its phase flags feed the movement check
    mrSQLFirebird.RetornaRacoes(seProduto->Config.vdSQL, {}, {}, {}, QStringLiteral("N"),
                                Operacao() == QLatin1Char('I') ? QStringLiteral("A") : QString());
}

// Places the panel at y and returns where the next control starts. With y = 100 the result is 179
// with the lot row (76 + 3) and 152 without it (49 + 3); with no consumption y comes back
// unchanged and takes no space.
int TfmrfabCadVendaRacaoIAE::PosicionaAposGranja(int y) {
    pnConsumoAutomaticoCompra->setVisible(m_consumo);
    if (!m_consumo) return y;
    const bool lote = !seLote->isHidden();
    pnLoteConsumoRacao->setVisible(lote);
    stLote->setVisible(lote);
    const int altura = AlturaPainelConsumo - (lote ? 0 : kLinha);
    pnConsumoAutomaticoCompra->setGeometry(12, y, 560, altura);
    return y + altura + 3;
}

// Resets the consumption state but not the layout, so callers follow it with Posiciona. The phase
// stops being required, otherwise a hidden field could still be demanded.
void TfmrfabCadVendaRacaoIAE::ocultaConsumo() {
    m_consumo = false;
    seFase->Clear();
    seLote->Clear();
    seLote->hide();
    stFase->SetvdRequiredField(false);
}

void TfmrfabCadVendaRacaoIAE::PreparaTela() {
    TvdConnection* c = Ciclo.Conexao();
    for (TvdSearch* s : {seFase, seLote}) s->SetvdConnection(c);
    TPresetPesquisa lote;
    ConfiguraPesquisaLote(lote);
    AplicaPresetPesquisa(seLote, lote);
    seLote->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    mrSQLFirebird.RetornaFases(seFase->Config.vdSQL, {});
    // The state is reset before the base prepares the screen, so consumption left from an earlier
    // record does not carry over.
    ocultaConsumo();
    TffabCadVendaRacaoIAE::PreparaTela();
    // the ration of a sale stays what it was
    seProduto->setEnabled(Operacao() == QLatin1Char('I'));
    Posiciona();
}

void TfmrfabCadVendaRacaoIAE::carregaFases() {
    const QString racao = CodigoEscolhido(seProduto, "cdRacao");
    const QString g = granja();
    // Without a ration, a farm or a connection there is nothing to narrow by, and the phase list
    // stays as it was.
    if (racao.isEmpty() || g.isEmpty() || !Ciclo.Conexao()) return;
    const QString fases = FasesRacaoGranja(*Ciclo.Conexao(), racao, g);
    mrSQLFirebird.RetornaFases(seFase->Config.vdSQL, fases);
    // When editing, only the list is narrowed; the phase already recorded is not replaced by a
    // suggestion.
    if (Operacao() != QLatin1Char('I')) return;
    seFase->Clear();
    seLote->Clear();
    seLote->hide();
    Posiciona();
    // Suggests the first phase of the comma-separated list: "2,4" looks up 2. The value "-1" is
    // not a phase to look up, so the field stays empty.
    if (fases != QLatin1String("-1")) seFase->PesquisaCodigo(fases.section(QLatin1Char(','), 0, 0).trimmed());
}

void TfmrfabCadVendaRacaoIAE::seGranjavdAfterLookup() {
    // The unit price is remembered before the steps below and put back at the end, so changing the
    // farm does not lose a price already entered. Zero is not written back.
    const double unitario = moUnitario->GetValor();
    const QString g = granja();
    bool consome = false;
    if (!g.isEmpty() && Ciclo.Conexao()) {
        TvdQuery q(Ciclo.Conexao());
        consome = ConsumoRacaoPelaCompraGranja(q, g);
    }
    if (consome) {
        m_consumo = true;
        stFase->SetvdRequiredField(true);
        carregaFases();
    } else {
        ocultaConsumo();
    }
    Posiciona();
    if (unitario > 0) moUnitario->SetValor(unitario);
}

// Another ration may allow other phases at the buying farm, so they are reloaded once the base has
// handled the new ration.
void TfmrfabCadVendaRacaoIAE::seProdutovdAfterLookup() {
    TffabCadVendaRacaoIAE::seProdutovdAfterLookup();
    if (m_consumo && !gbTipoVenda->isHidden()) carregaFases();
}

// An external sale has no buying farm in the database, so the phase and lot are discarded and the
// panel closes.
void TfmrfabCadVendaRacaoIAE::rbVendaExternaClick() {
    TffabCadVendaRacaoIAE::rbVendaExternaClick();
    if (!m_consumo) return;
    ocultaConsumo();
    Posiciona();
}

void TfmrfabCadVendaRacaoIAE::seFasevdAfterLookup() {
    TCursorEspera espera;
    // the buying farm's lots: from phase 3 on, every later situation too
    PreencheLotesDaFase(this, seFase, stLote, granja(), height(), 3);
    Posiciona();
}

void TfmrfabCadVendaRacaoIAE::PreencheCampos() {
    // The base fills the sale first, as m_consumo has to reflect its buying farm before the test
    // below.
    TffabCadVendaRacaoIAE::PreencheCampos();
    if (!m_consumo || !dsDadosCad || dsDadosCad->IsEmpty()) return;
    TvdQuery q(Ciclo.Conexao());
    const QString compra = CompraOutraGranjaFabrica(q, Tabela(), PegaValorChave());
    TConsumoPelaCompra consumo;
    if (compra.isEmpty() || !ConsumoDaCompra(q, compra, consumo)) return;
    // The phase goes before the lot, because its lookup loads the lots and the next line depends
    // on whether the lot field is showing.
    if (!consumo.cdFase.isEmpty()) seFase->PesquisaCodigo(consumo.cdFase);
    if (!consumo.cdLote.isEmpty() && !seLote->isHidden()) seLote->PesquisaCodigo(consumo.cdLote);
}

// After the base checks, the ration, phase, lot and date are checked against the buying farm, not
// the selling one.
void TfmrfabCadVendaRacaoIAE::ValidaCamposObrigatorios() {
    TffabCadVendaRacaoIAE::ValidaCamposObrigatorios();
    if (!m_consumo || seGranja->isHidden()) return;
    TvdQuery q(Ciclo.Conexao());
    ValidaMovimentacaoProduto(seProduto, seFase, seLote, &q, dtLancamento, granja());
}

void TfmrfabCadVendaRacaoIAE::GravaDados() {
    // a sale no longer consumed there loses the consumption before the purchase it hangs on
    if (Operacao() == QLatin1Char('A') && !m_consumo) ExcluiConsumoOutraGranja(qyGeral(), PegaValorChave());
    TffabCadVendaRacaoIAE::GravaDados();
    if (!m_consumo) return;
    TDadosConsumoPelaCompra d;
    // Looked up only after the base has saved, using CodigoVenda, since the purchase is found
    // through the sale. With no purchase there is nothing to attach a consumption to.
    d.cdCompra = CompraOutraGranjaFabrica(qyGeral(), Tabela(), CodigoVenda);
    if (d.cdCompra.isEmpty()) return;
    const TLancamentoFabrica l = Dados();
    // The consumption is booked at the other farm of the sale, hence cdOutraEmpresa and not the
    // current farm.
    d.cdEmpresa = l.cdOutraEmpresa;
    d.cdRacao = l.cdProduto;
    d.data = l.data;
    d.quantidade = l.quantidade;
    // A hidden lot field counts as no lot, even if it still holds a code.
    d.consumo = {CodigoEscolhido(seFase, "cdFase"), seLote->isHidden() ? QString() : CodigoEscolhido(seLote, "cdLote")};
    if (Operacao() == QLatin1Char('I')) InsereConsumoPelaCompra(qyGeral(), d);
    else AtualizaConsumoPelaCompra(qyGeral(), d, true);
}

// The consumption goes first because it hangs on the purchase; the base then removes the rest.
void TfmrfabCadVendaRacaoIAE::ExcluiDados() {
    ExcluiConsumoOutraGranja(qyGeral(), PegaValorChave());
    TffabCadVendaRacaoIAE::ExcluiDados();
}

void TfmrfabCadVendaRacaoIAE::LimpaCampos() {
    ocultaConsumo();
    TffabCadVendaRacaoIAE::LimpaCampos();
    seGranja->Clear();
    Posiciona();
}
