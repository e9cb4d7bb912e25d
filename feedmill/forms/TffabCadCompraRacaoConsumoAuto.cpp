/*
 * Extends the ration purchase form so that a purchase can also record its own consumption, for a
 * chosen phase and, when one is shown, a lot. PreparaTela decides once per opening whether this
 * applies and keeps the answer in m_consumo: an insert asks the company's setting, any other
 * operation asks whether the purchase already has a consumption. From there control runs down a
 * chain: the ration limits the phases, the phase brings up its lots, and each step ends in a new
 * layout. Saving writes the purchase before its consumption, while deleting goes the other way
 * round.
 */
#include "feedmill/forms/TffabCadCompraRacaoConsumoAuto.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "events/lots/LotesFase.h"
#include "events/lots/ValidaMovimentacao.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>

namespace {
constexpr int kLinha = 27;
constexpr int kCampo = 150;
}  // namespace

TffabCadCompraRacaoConsumoAuto::TffabCadCompraRacaoConsumoAuto(QWidget* parent) : TffabCadCompraRacaoIAE(parent) {
    setObjectName(QStringLiteral("ffabCadCompraRacaoConsumoAuto"));
    setWindowTitle(QStringLiteral("Compra de Ração"));
    QWidget* p = vdPanel1;
    pnTitulo = new QLabel(QStringLiteral("Consumo automático pela compra"), p);
    pnTitulo->setObjectName(QStringLiteral("pnTitulo"));
    pnTitulo->resize(300, 18);
    pnTitulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    seFase = CriaControle<TvdSearch>(p, "seFase", 200);
    stFase = CriaRotulo(p, "stFase", QStringLiteral("&Fase do consumo"), seFase, 12, 0, 135, kCampo, true);
    stFase->SetvdRequiredField(true);
    ConfiguraPesquisa(seFase, QStringLiteral("Fase"), QStringLiteral("cdFase"), {QStringLiteral("nmFase;Fase;200")}, {QStringLiteral("cdFase")},
                      {QStringLiteral("nmFase")}, {QStringLiteral("nmFase")}, QStringLiteral("emrFase"));
    seFase->vdAfterLookup = [this](QObject*) { seFasevdAfterLookup(); };
    seFase->vdOnClear = [this](QObject*) {
        // A lot belongs to the phase it was listed for, so it goes when the phase is cleared; its
        // label follows in PosicionaDepois.
        seLote->Clear();
        seLote->hide();
        Posiciona();
    };
    seLote = CriaControle<TvdSearch>(p, "seLote", 250);
    stLote = CriaRotulo(p, "stLote", QStringLiteral("&Lote"), seLote, 12, 0, 135, kCampo);
    // These replace the handlers set on seProduto by the base constructors, so they must be
    // assigned after those have run.
    seProduto->vdAfterLookup = [this](QObject*) { seProdutovdAfterLookup(); };
    seProduto->vdOnClear = [this](QObject*) { seProdutovdAfterLookup(); };
}

void TffabCadCompraRacaoConsumoAuto::ConfiguraPesquisaProduto() {
    TffabCadCompraRacaoIAE::ConfiguraPesquisaProduto();
    // the herd's ration list: its phase flags feed the movement check
    const bool inclusao = Operacao() == QLatin1Char('I');
    // Overwrites the query that the base class has just configured, so the base call has to come
    // first.
    mrSQLFirebird.RetornaRacoes(seProduto->Config.vdSQL, QStringLiteral("C"), {}, {}, QStringLiteral("N"),
                                inclusao ? QStringLiteral("A") : QString());
}

void TffabCadCompraRacaoConsumoAuto::ocultaLote() {
    // Resets the phase as well as the lot: it is emptied and locked until a ration with usable
    // phases is chosen.
    seLote->Clear();
    seLote->hide();
    seFase->Clear();
    seFase->setEnabled(false);
}

int TffabCadCompraRacaoConsumoAuto::PosicionaDepois(int y) {
    // The lot pair is not in this list because its visibility depends on the chosen phase as well
    // as on m_consumo.
    for (QWidget* w : std::initializer_list<QWidget*>{pnTitulo, stFase, seFase}) w->setVisible(m_consumo);
    if (!m_consumo) {
        seLote->hide();
        stLote->hide();
        return y;
    }
    pnTitulo->move(12, y + 6);
    y += 28;
    y = LinhaCampos(y, stFase, seFase);
    stLote->move(12, y);
    seLote->move(kCampo, y);
    // The label copies the state of the field, so code that hides seLote only has to run the
    // layout again.
    stLote->setVisible(!seLote->isHidden());
    // If the lot row starts at 355, this gives 355 + 27 + 56 = 438, with room for the lot row
    // whether it is showing or not. The method itself returns 382 with the lot and 355 without it.
    AlturaBase = y + kLinha + 56;
    return seLote->isHidden() ? y : y + kLinha;
}

bool TffabCadCompraRacaoConsumoAuto::VerificaConsumoGerado(const QString& chave) {
    if (chave.trimmed().isEmpty()) return false;
    // The answer is cached by key, so loading and then saving the same purchase queries the
    // database once.
    if (chave != ChaveVerificada) {
        TvdQuery q(Ciclo.Conexao());
        TemConsumoGerado = CompraTemConsumoGerado(q, chave);
        ChaveVerificada = chave;
    }
    return TemConsumoGerado;
}

void TffabCadCompraRacaoConsumoAuto::PreparaTela() {
    TvdConnection* c = Ciclo.Conexao();
    for (TvdSearch* s : {seFase, seLote}) s->SetvdConnection(c);
    TPresetPesquisa lote;
    ConfiguraPesquisaLote(lote);
    AplicaPresetPesquisa(seLote, lote);
    seLote->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    mrSQLFirebird.RetornaFases(seFase->Config.vdSQL, {});
    // The cache is emptied on every opening, since the consumption of the same purchase may have
    // changed in the meantime.
    ChaveVerificada.clear();
    TemConsumoGerado = false;
    if (Operacao() == QLatin1Char('I')) {
        // m_consumo must be settled before the base PreparaTela at the end, as the layout and the
        // ration handler both read it.
        TvdQuery q(c);
        m_consumo = c && ConsumoRacaoPelaCompraGranja(q, vdAplicacao.GetEmpresa());
    } else {
        const bool temLinha = dsDadosCad && !dsDadosCad->IsEmpty();
        m_consumo = temLinha && VerificaConsumoGerado(dsDadosCad->FindField(QStringLiteral("cdLancamentoRacao")).AsString().trimmed());
    }
    ocultaLote();
    TffabCadCompraRacaoIAE::PreparaTela();
}

void TffabCadCompraRacaoConsumoAuto::PreencheCampos() {
    // the stored phase and lot are loaded as they are, not cleared by the ration's lookup
    auto depois = std::move(seProduto->vdAfterLookup);
    // Moving the handler out need not leave it empty, so it is cleared explicitly for the time the
    // base class fills the fields.
    seProduto->vdAfterLookup = nullptr;
    TffabCadCompraRacaoIAE::PreencheCampos();
    seProduto->vdAfterLookup = std::move(depois);
    if (!m_consumo || !dsDadosCad || dsDadosCad->IsEmpty()) return;
    const QString racao = CodigoEscolhido(seProduto, "cdRacao");
    const QString fases = FasesRacaoGranja(*Ciclo.Conexao(), racao, vdAplicacao.GetEmpresa());
    // A single phase leaves nothing to choose, so the field is locked: "3" locks it, "2,3" leaves
    // it open.
    seFase->setEnabled(fases.split(QLatin1Char(',')).size() != 1);
    TConsumoPelaCompra consumo;
    TvdQuery q(Ciclo.Conexao());
    if (!ConsumoDaCompra(q, PegaValorChave(), consumo)) return;
    // The phase comes before the lot, because it is the phase handler that prepares the lot field;
    // the lot is looked up only if that field is showing by then.
    if (!consumo.cdFase.isEmpty()) seFase->PesquisaCodigo(consumo.cdFase);
    if (!consumo.cdLote.isEmpty() && !seLote->isHidden()) seLote->PesquisaCodigo(consumo.cdLote);
}

void TffabCadCompraRacaoConsumoAuto::seProdutovdAfterLookup() {
    const QString racao = CodigoEscolhido(seProduto, "cdRacao");
    if (racao.isEmpty() || !m_consumo) {
        ocultaLote();
        Posiciona();
        return;
    }
    const QString fases = FasesRacaoGranja(*Ciclo.Conexao(), racao, vdAplicacao.GetEmpresa());
    // The value "-1" stands for a ration without a usable phase. While inserting or editing, the
    // ration is rejected with a message; in other operations the fields are left alone.
    if (fases == QLatin1String("-1")) {
        if (Operacao() == QLatin1Char('I') || Operacao() == QLatin1Char('A')) {
            // The name is read before Clear() empties the field; it is passed twice to fill both
            // places of the message.
            const QString nome = CodigoEscolhido(seProduto, "nmRacao");
            seProduto->Clear();
            ocultaLote();
            Posiciona();
            ::MensagemErro(Traduz(ContextoGranja.temConfigIntegradora ? MsgRacaoSemFaseIntegradora : MsgRacaoSemFase), {nome, nome});
        }
        return;
    }
    // Narrows the phase search from the full list set in PreparaTela to the phases of this ration.
    mrSQLFirebird.RetornaFases(seFase->Config.vdSQL, fases);
    seLote->Clear();
    seLote->hide();
    seFase->Clear();
    const QStringList lista = fases.split(QLatin1Char(','), Qt::SkipEmptyParts);
    seFase->setEnabled(lista.size() != 1);
    // Laid out before the phase lookup below, because PosicionaDepois sets the AlturaBase that
    // seFasevdAfterLookup passes on.
    Posiciona();
    // exactly one phase: it is the consumption's
    if (lista.size() == 1) seFase->PesquisaCodigo(lista.first().trimmed());
}

void TffabCadCompraRacaoConsumoAuto::seFasevdAfterLookup() {
    PreencheLotesDaFase(this, seFase, stLote, {}, AlturaBase);
    Posiciona();
}

void TffabCadCompraRacaoConsumoAuto::ValidaCamposObrigatorios() {
    TffabCadCompraRacaoIAE::ValidaCamposObrigatorios();
    // Without automatic consumption the phase and lot are hidden, and the movement check would
    // have nothing to work on.
    if (!m_consumo) return;
    TvdQuery q(Ciclo.Conexao());
    ValidaMovimentacaoProduto(seProduto, seFase, seLote, &q, dtLancamento, vdAplicacao.GetEmpresa());
}

TDadosConsumoPelaCompra TffabCadCompraRacaoConsumoAuto::dadosConsumo(const QString& chave) const {
    const TLancamentoFabrica l = Dados();
    TDadosConsumoPelaCompra d;
    d.cdCompra = chave;
    d.cdEmpresa = vdAplicacao.GetEmpresa();
    d.cdRacao = l.cdProduto;
    d.data = l.data;
    d.quantidade = l.quantidade;
    // A hidden lot field is sent as an empty lot, so a leftover choice is not recorded.
    d.consumo = {CodigoEscolhido(seFase, "cdFase"), seLote->isHidden() ? QString() : CodigoEscolhido(seLote, "cdLote")};
    return d;
}

void TffabCadCompraRacaoConsumoAuto::GravaDados() {
    // The purchase is saved first because the consumption is recorded under its key.
    TffabCadCompraRacaoIAE::GravaDados();
    if (Operacao() == QLatin1Char('I')) {
        if (m_consumo) InsereConsumoPelaCompra(qyGeral(), dadosConsumo(Codigo()));
    } else if (Operacao() == QLatin1Char('A')) {
        const QString chave = PegaValorChave();
        // Called on every edit, even when m_consumo is false; the last argument tells it whether a
        // consumption already exists for this purchase.
        AtualizaConsumoPelaCompra(qyGeral(), dadosConsumo(chave), VerificaConsumoGerado(chave));
    }
}

void TffabCadCompraRacaoConsumoAuto::ExcluiDados() {
    // Runs before the base class removes the purchase, while the key the consumption hangs on
    // still has its row. It does not depend on m_consumo.
    ExcluiConsumoPelaCompra(qyGeral(), PegaValorChave());
    TffabCadCompraRacaoIAE::ExcluiDados();
}

void TffabCadCompraRacaoConsumoAuto::LimpaCampos() {
    TffabCadCompraRacaoIAE::LimpaCampos();
    // Clearing also locks the phase again, so a ration must be chosen before a phase.
    ocultaLote();
    Posiciona();
}
