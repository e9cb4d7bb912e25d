/*
 * Common part of the lot purchase and sale forms: weight, value, invoice and entity. The subclass
 * sets TipoMovimento before PreparaTela, which derives the invoice type from it and sets up both
 * lookups. Choosing an invoice fills in its entity and locks that field. The average weight is
 * recalculated on leaving quantity, weight or value, and a refused average or invoice total stops
 * the operation with a silent abort.
 */
#include "events/lots/TfmrCadCompraVendaBaseIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/herd/LimitesValidacao.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Numeros.h"
#include "ui/controls/TvdPanel.h"
#include "data/herd/mrCustomSQL.h"
#include "registrations/TfmrCadNotaIAE.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/herd/ValidacoesRebanho.h"
#include "ui/reports/ItensNota.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>
#include <QStyle>
#include <cmath>

namespace {
const TLimiteLido kPesoLeitaoCompraSaida{{QStringLiteral("fmrCadCompraLoteIAE"), QStringLiteral("fmrCadOutrasSaidasLoteIAE")},
                                         {3, 4, 5, 6, 7, 9},
                                         QStringLiteral("PesoLeitao")};
// Highest average in kg accepted while no lot is chosen; with a lot, the configured limits apply
// instead.
constexpr double kPesoMedioMaximoSemLote = 200;
}

TfmrCadCompraVendaBaseIAE::TfmrCadCompraVendaBaseIAE(QWidget* parent) : TfmrCadMovimentacaoBaseIAE(parent) {
    QWidget* p = vdPanel1;
    Peso = CriaNumero(p, "Peso", 2, 100, 12);
    Peso->SetvdSufix(QStringLiteral("kg"));
    stPeso = AdicionaLinha("stPeso", QStringLiteral("&Peso total"), Peso);
    stPeso->SetvdRequiredField(true);
    lbPeso = new QLabel(p);
    lbPeso->setObjectName(QStringLiteral("lbPeso"));
    lbPeso->resize(170, 16);
    moValor = CriaNumero(p, "moValor", 2, 100);
    stValor = AdicionaLinha("stValor", QStringLiteral("&Valor"), moValor);
    // Follows each change of the text, so the alert reacts while the user types and also when code
    // fills the field.
    connect(moValor, &QLineEdit::textChanged, this, [this] { moValorChange(); });
    seNota = CriaControle<TvdSearch>(p, "seNota", 150);
    seNota->setMaxLength(10);
    stNota = AdicionaLinha("stNota", QStringLiteral("&Número da nota"), seNota);
    stNota->vdGenero = geFeminino;
    seNota->vdAfterLookup = [this](QObject*) { seNotavdAfterLookup(); };
    seNota->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) {
        eventoOnAfterCreateForm(o, f);
        if (auto* nota = qobject_cast<TfmrCadNotaIAE*>(f))
            nota->SetTipoNota(TipoMovimento == QLatin1Char('V') ? QStringLiteral("E") : QStringLiteral("S"));
    };
    btFichaNota = CriaControle<TvdBitBtn>(p, "btFichaNota", 24);
    btFichaNota->setToolTip(QStringLiteral("Clique aqui para visualizar os itens da nota"));
    btFichaNota->OnClick = [this] { btFichaNotaClick(); };
    seEntidade = CriaControle<TvdSearch>(p, "seEntidade", 250);
    stEntidade = AdicionaLinha("stEntidade", QStringLiteral("&Fornecedor"), seEntidade);
    for (TvdEdit* e : {static_cast<TvdEdit*>(qtAnimais), static_cast<TvdEdit*>(Peso), static_cast<TvdEdit*>(moValor)})
        if (e != qtAnimais) e->OnExit = [this](QObject*) { PesoExit(); };
}

void TfmrCadCompraVendaBaseIAE::FormCreate() {
    TfmrCadMovimentacaoBaseIAE::FormCreate();
    CarregaBitmapsBotao(btFichaNota, QStringLiteral("BT_FICHA_NOTA_UP"), QStringLiteral("BT_FICHA_NOTA_OVER"),
                        QStringLiteral("BT_FICHA_NOTA_DOWN"));
    lbPeso->clear();
    stNota->SetvdRequiredField(EhIntegradora(Integradoras::Pollenta));
}

void TfmrCadCompraVendaBaseIAE::FormShow() {
    TfmrCadMovimentacaoBaseIAE::FormShow();
    // Placed on showing, from the positions the neighbouring fields have by then.
    lbPeso->move(Peso->x() + Peso->width() + 30, stPeso->y() + 4);
    btFichaNota->move(seNota->x() + seNota->width() + 4, seNota->y());
}

void TfmrCadCompraVendaBaseIAE::PreparaTela() {
    GaranteCriacao();
    TvdConnection* conexao = Ciclo.Conexao();
    seNota->SetvdConnection(conexao);
    seEntidade->SetvdConnection(conexao);
    const QString tipoNota = TipoMovimento == QLatin1Char('C') ? QStringLiteral("S") : QStringLiteral("E");
    ConfiguraPesquisaNota(seNota, tipoNota);
    seNota->Config.vdSQL = ListaSQL::SQLNotas(tipoNota, QStringLiteral("dtNota DESC, nuNota"), {}, {});
    mrSQLFirebird.RetornaEntidades(seEntidade->Config.vdSQL, false, false, Operacao() == QLatin1Char('I'));
    moValor->SetvdSufix(Traduz(QStringLiteral("R$")));
    // Without access to the entity form the lookup loses its form name. This comes after the
    // subclass has applied its preset, which would otherwise put the name back.
    if (!PodeAbrirFormulario(QStringLiteral("fmrCadEntidadeIAE"))) seEntidade->SetvdFormName({});
    TfmrCadMovimentacaoBaseIAE::PreparaTela();
    seNota->PosicionaBotoes();
    seEntidade->PosicionaBotoes();
    // Sets the alert's first state, as an untouched field sends no change signal.
    moValorChange();
}

void TfmrCadCompraVendaBaseIAE::PreencheCampos() {
    TfmrCadMovimentacaoBaseIAE::PreencheCampos();
    if (Armazenado.cdMovAnimais.isEmpty()) return;
    TvdQuery& q = qyGeral();
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT Peso, Valor FROM emrMovAnimais WHERE cdMovAnimais = ") +
                          TmrCustomSQL::CodigoSQL(Armazenado.cdMovAnimais)};
    q.Open();
    if (!q.IsEmpty()) {
        // A null column leaves the field as it is instead of showing a zero.
        if (!q.Fields(0).IsNull()) Peso->SetValor(q.Fields(0).AsFloat());
        if (!q.Fields(1).IsNull()) moValor->SetValor(q.Fields(1).AsFloat());
    }
    q.Close();
    PreencheEntidadePadrao();
    // The stored code "-1" counts as no invoice, just like an empty one.
    if (!Armazenado.cdNota.isEmpty() && Armazenado.cdNota != QLatin1String("-1")) {
        // The handler is taken off while the stored invoice is looked up. Otherwise loading would
        // replace the stored entity with the invoice's and move the focus.
        const auto evento = std::exchange(seNota->vdAfterLookup, nullptr);
        seNota->PesquisaCodigo(Armazenado.cdNota);
        seNota->vdAfterLookup = evento;
    }
    // Does the one part of the skipped handler that loading still needs: the entity is open only
    // without an invoice.
    seEntidade->setEnabled(seNota->text().trimmed().isEmpty());
    // Kept so that confirmation can compare the invoice total with the change in value alone.
    m_valorCarregado = moValor->GetValor();
}

void TfmrCadCompraVendaBaseIAE::PreencheEntidadePadrao() {
    if (!Armazenado.cdEntidade.isEmpty()) seEntidade->PesquisaCodigo(Armazenado.cdEntidade);
}

void TfmrCadCompraVendaBaseIAE::PegaValoresMovimento(TValoresMovimento& v) {
    TfmrCadMovimentacaoBaseIAE::PegaValoresMovimento(v);
    // Weight and value go in only when above zero, and entity and invoice only when chosen;
    // otherwise v keeps what the base put there.
    if (Peso->GetValor() > 0) v.Peso = Peso->GetValor();
    if (moValor->GetValor() > 0) v.Valor = moValor->GetValor();
    const QString entidade = CodigoEscolhido(seEntidade, "cdEntidade");
    if (!entidade.isEmpty()) v.cdEntidade = entidade;
    const QString nota = CodigoEscolhido(seNota, "cdNota");
    if (!nota.isEmpty()) v.cdNota = nota;
}

void TfmrCadCompraVendaBaseIAE::LimpaCampos() {
    TfmrCadMovimentacaoBaseIAE::LimpaCampos();
    Peso->Clear();
    moValor->Clear();
    lbPeso->clear();
}

void TfmrCadCompraVendaBaseIAE::ExcluiDados() {
    // Runs before the first deletion, so an exception raised here leaves both the finance entries
    // and the movement in place.
    Ciclo.VerificaLancamentoExportado();
    // The finance entries are found by the movement's code and the subclass's account, so they go
    // while the movement still exists.
    mrSQLFirebird.ExcluiFinanceiroMovimento(qyGeral(), QString::number(PegaCodigoTipo()), Armazenado.cdMovAnimais);
    TfmrCadMovimentacaoBaseIAE::ExcluiDados();
}

void TfmrCadCompraVendaBaseIAE::qtAnimaisExit() {
    TfmrCadMovimentacaoBaseIAE::qtAnimaisExit();
    // The average depends on the quantity too, so it is checked again here.
    PesoExit();
}

QString TfmrCadCompraVendaBaseIAE::TextoPesoMedio(double media) {
    return Traduz(QStringLiteral("Peso médio")) + QStringLiteral(": ") + FormataFloat(2, media) + QStringLiteral(" kg");
}

void TfmrCadCompraVendaBaseIAE::ValidaPesoMedio(double media) {
    // Without a configured record there is nothing to compare with and the average is accepted.
    if (!PosicionaParametro(kPesoLeitaoCompraSaida)) return;
    ValidaLimitesEdicao(LimitesDoRegistro(qyParam), Peso, stPeso, media, Traduz(QStringLiteral("Peso médio dos leitões")),
                        QStringLiteral("kg"), 3);
}

void TfmrCadCompraVendaBaseIAE::PesoExit() {
    if (saindoParaCancelar()) return;
    // Cleared first, so that neither an early return nor a refused weight leaves an old average on
    // screen.
    lbPeso->clear();
    const double peso = Peso->GetValor();
    const qint64 quantidade = qtAnimais->GetValorInteiro();
    if (peso == 0 || quantidade == 0) return;
    // Rounded to two decimals before the check, so the limits see the same number as the label:
    // 325.3 kg over 50 animals is 6.506 and becomes 6.51.
    const double media = std::round(peso / double(quantidade) * 100.0) / 100.0;
    const qint64 lote = TemLote() ? PegaCodigoLote().toLongLong() : 0;
    // No lot, or a lot code that is not a positive number, falls back on the fixed maximum.
    if (lote < 1) {
        if (media > kPesoMedioMaximoSemLote) {
            ::MensagemErro(Traduz(QStringLiteral("%p: você registrou um valor de %p. O valor máximo permitido é de %p.")),
                         {Traduz(QStringLiteral("Peso médio dos leitões")), TextoNumeroMensagem(media) + QStringLiteral(" kg"),
                          QStringLiteral("200 kg")});
            if (Peso->isEnabled()) Peso->setFocus(Qt::OtherFocusReason);
            // The message has already been shown; the exception only keeps the caller from going
            // on.
            throw EAbortSilencioso();
        }
    } else {
        ValidaPesoMedio(media);
    }
    lbPeso->setText(TextoPesoMedio(media));
}

// Zero and negative values both raise the alert; it does not block anything here.
void TfmrCadCompraVendaBaseIAE::moValorChange() { stValor->SetvdMostraAlerta(moValor->GetValor() <= 0); }

void TfmrCadCompraVendaBaseIAE::seNotavdAfterLookup() {
    const bool semNota = seNota->text().trimmed().isEmpty();
    // The entity belongs to the invoice once there is one, so it can be edited only while the
    // invoice is empty.
    seEntidade->setEnabled(semNota);
    if (semNota) return;
    const QString entidade = CodigoEscolhido(seNota, "cdEntidade");
    if (!entidade.isEmpty()) seEntidade->PesquisaCodigo(entidade);
    // A deletion needs no move of the focus.
    if (Operacao() == QLatin1Char('E')) return;
    if (seEntidade->isEnabled())
        seEntidade->setFocus(Qt::OtherFocusReason);
    else
        btConfirmar->setFocus(Qt::OtherFocusReason);
}

void TfmrCadCompraVendaBaseIAE::btFichaNotaClick() { FichaNotaDaPesquisa(*Ciclo.Conexao(), mrSQLFirebird, seNota, this); }

void TfmrCadCompraVendaBaseIAE::btConfirmarClick() {
    if (Operacao() != QLatin1Char('E') &&
        !ConfirmaValorNotaDaPesquisa(*Ciclo.Conexao(), mrSQLFirebird, seNota, moValor->GetValor() - m_valorCarregado))
        throw EAbortSilencioso();
    TfmrCadMovimentacaoBaseIAE::btConfirmarClick();
}
