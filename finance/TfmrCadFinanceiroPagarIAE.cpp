/*
 * Builds and drives the dialog that confirms a payment or receipt of an existing entry.
 * PreparaTela reads the row's note and account codes first, because having a note decides which
 * lookup seTipo becomes and whether the discount group shows. PreencheCampos copies the row into
 * the fields, and GravaDados hands a snapshot from Dados to ConfirmaPagamentoFinanceiro, which
 * takes it from there. The swine form extends the same steps with the lot, a debt label and a
 * question about future dates. Layout works by subtraction: all rows are built at full height,
 * then unused ones are hidden and the rest moved up.
 */
#include "finance/TfmrCadFinanceiroPagarIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/util/FormHelpers.h"

#include <functional>

namespace {
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 12;
constexpr int kCampo = 150;
constexpr int kYLote = kTopo + 54;
// The 25 between this row and kYLote is the height kSobeSemLote takes back when the lot row is
// hidden, so change them together.
constexpr int kYValor = kTopo + 79;
constexpr int kYDescontos = kTopo + 106;
constexpr int kAlturaDescontos = 71;
// Leaves 2 pixels under the discount group. The 71 of kAlturaDescontos plus these 2 make the 73 of
// kSobeSemNota, which must follow when either changes.
constexpr int kYEntidade = kYDescontos + kAlturaDescontos + 2;
constexpr int kYObs = kYEntidade + 27;
constexpr int kYPagamento = kYObs + 29;
constexpr int kAltura = kYPagamento + 48 + 62;
constexpr int kSobeSemNota = 73;
constexpr int kSobeSemLote = 25;

// A refusal inside a handler ends the handler only (the warning was already shown).
void protegido(const std::function<void()>& f) {
    // Qt does not support exceptions that leave a slot, so the handlers connected below run inside
    // this guard. The silent abort is caught first and swallowed; other standard exceptions go to
    // TrataExcecaoControle.
    try {
        f();
    } catch (const EAbortSilencioso&) {
    } catch (const std::exception& e) {
        TrataExcecaoControle(e);
    }
}

// Radio buttons are exclusive among siblings, so `pai` also decides the group: the three discount
// choices and the two payment choices do not uncheck each other. The text is read as UTF-8 because
// some captions carry accents.
TvdRadioButton* radio(QWidget* pai, const char* nome, const char* texto, int tag, int x, int y, int largura) {
    auto* r = new TvdRadioButton(QString::fromUtf8(texto), pai);
    r->setObjectName(QString::fromLatin1(nome));
    r->setProperty("Tag", tag);
    r->setGeometry(x, y, largura, 21);
    return r;
}
}  // namespace

TfvdCadFinanceiroPagarIAE::TfvdCadFinanceiroPagarIAE(QWidget* parent) : TfvdFormConfirmarCancelarCad2002(parent) {
    setObjectName(QStringLiteral("fvdCadFinanceiroPagarIAE"));
    setWindowTitle(QStringLiteral("Confirmação de Pagamento"));
    resize(480, kAltura);
    m_alturaCheia = kAltura;
    QWidget* p = vdPanel1;
    dtMovimento = CriaControle<TvdDate>(p, "dtMovimento", 110);
    stData = CriaRotulo(p, "stData", QStringLiteral("&Data"), dtMovimento, 12, kTopo, 135, kCampo, true);
    stData->SetvdRequiredField(true);
    seTipo = CriaControle<TvdSearch>(p, "seTipo", 310);
    stTipo = CriaRotulo(p, "stTipo", QStringLiteral("Tipo"), seTipo, 12, kTopo + 27, 135, kCampo);
    moValor = CriaNumero(p, "moValor", 2, 130);
    moValor->setProperty("Tag", 1);
    moValor->SetvdSufix(QStringLiteral("R$"));
    stValor = CriaRotulo(p, "stValor", QStringLiteral("&Valor"), moValor, 12, kYValor, 135, kCampo);

    gbDescontos = new TGroupBox(QStringLiteral("Incluir Descontos ou Juros"), p);
    gbDescontos->setObjectName(QStringLiteral("gbDescontos"));
    gbDescontos->setGeometry(12, kYDescontos, 456, kAlturaDescontos);
    rgNaoIncluir = radio(gbDescontos, "rgNaoIncluir", "Não Incluir", 0, 10, 16, 110);
    rbDesconto = radio(gbDescontos, "rbDesconto", "Incluir Desconto", 1, 130, 16, 140);
    rbJuro = radio(gbDescontos, "rbJuro", "Incluir Juro", 2, 290, 16, 130);
    // setChecked does not emit clicked, so this default does not run rbJuroClick; FormCreate calls
    // it to bring the fields in line.
    rgNaoIncluir->setChecked(true);
    moDesconto = CriaNumero(gbDescontos, "moDesconto", 2, 85);
    moDesconto->setProperty("Tag", 1);
    stDesconto = CriaRotulo(gbDescontos, "stDesconto", QStringLiteral("Descontos"), moDesconto, 10, 42, 68, 80);
    peDesconto = CriaNumero(gbDescontos, "peDesconto", 5, 85);
    // moDescontoExit tells the two fields apart by this Tag: 2 means the percentage was typed, and
    // other values mean the amount.
    peDesconto->setProperty("Tag", 2);
    peDesconto->SetvdSufix(QStringLiteral("%"));
    peDesconto->move(172, 42);
    moValorFinal = CriaNumero(gbDescontos, "moValorFinal", 2, 85);
    moValorFinal->setReadOnly(true);
    stValorFinal = CriaRotulo(gbDescontos, "stValorFinal", QStringLiteral("Valor Atual"), moValorFinal, 282, 42, 76, 362);

    seEntidade = CriaControle<TvdSearch>(p, "seEntidade", 310);
    stEntidade = CriaRotulo(p, "stEntidade", QStringLiteral("&Fornecedor"), seEntidade, 12, kYEntidade, 135, kCampo);
    edObs = CriaControle<TvdEdit>(p, "edObs", 310);
    edObs->setMaxLength(60);
    stObs = CriaRotulo(p, "stObs", QStringLiteral("O&bservação"), edObs, 12, kYObs, 135, kCampo, true);
    rgFormaPagamento = new TGroupBox(QStringLiteral(" Pagamento "), p);
    rgFormaPagamento->setObjectName(QStringLiteral("rgFormaPagamento"));
    rgFormaPagamento->setGeometry(12, kYPagamento, 456, 48);
    rbAVista = radio(rgFormaPagamento, "rbAVista", "&Completo", 0, 20, 20, 140);
    rbAPrazo = radio(rgFormaPagamento, "rbAPrazo", "&Reparcelar", 0, 200, 20, 140);
    rbAVista->setChecked(true);

    // Uses clicked, which only a user's action or click() emits, so checking a radio from code
    // leaves the fields as they are until rbJuroClick is called.
    for (TvdRadioButton* r : {rgNaoIncluir, rbDesconto, rbJuro})
        connect(r, &QRadioButton::clicked, this, [this, r] { protegido([&] { rbJuroClick(r); }); });
    // editingFinished comes on Enter or on leaving the field, so the calculation runs on a
    // finished number and not on each key.
    for (TvdMoney* m : {moDesconto, peDesconto})
        connect(m, &QLineEdit::editingFinished, this, [this, m] { protegido([&] { moDescontoExit(m); }); });
    PrimeiroControle = dtMovimento;
}

void TfvdCadFinanceiroPagarIAE::FormCreate() {
    TfvdFormConfirmarCancelarCad2002::FormCreate();
    // The argument only picks the caption "Descontos". With rgNaoIncluir checked, the call
    // disables the five adjustment controls, and moDescontoExit returns before calculating.
    rbJuroClick(rbDesconto);
}

void TfvdCadFinanceiroPagarIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("evdMovFinanceira"));
    SetCampoChave(QStringLiteral("cdMovFinanceira"));
}

TAjusteNota TfvdCadFinanceiroPagarIAE::Ajuste() const {
    if (rbDesconto->isChecked()) return TAjusteNota::Desconto;
    if (rbJuro->isChecked()) return TAjusteNota::Juro;
    return TAjusteNota::Nenhum;
}

// Enabling depends on which radio is checked, while `sender` only picks the caption. Choosing not
// to include keeps the last caption and numbers in the disabled fields; Ajuste then returns
// Nenhum.
void TfvdCadFinanceiroPagarIAE::rbJuroClick(QObject* sender) {
    const bool incluir = !rgNaoIncluir->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{moDesconto, peDesconto, stDesconto, stValorFinal, moValorFinal})
        w->setEnabled(incluir);
    if (sender == rbDesconto) stDesconto->setText(Traduz(QStringLiteral("Descontos")));
    else if (sender == rbJuro) stDesconto->setText(Traduz(QStringLiteral("Juros")));
    // Recalculates with the amount as the source, so changing from discount to interest keeps the
    // amount typed and derives the percentage again under the new kind.
    moDescontoExit(moDesconto);
}

// Both fields are written back from the result, so the one not typed follows the other. On a
// warning they are still replaced, but moValorFinal keeps its earlier value.
void TfvdCadFinanceiroPagarIAE::moDescontoExit(QObject* sender) {
    if (rgNaoIncluir->isChecked()) return;
    const bool porPercentual = sender && sender->property("Tag").toInt() == 2;
    const TResultadoAjuste r =
        CalculaAjustePagamento(moValor->GetValor(), Ajuste(), porPercentual, moDesconto->GetValor(), peDesconto->GetValor());
    moDesconto->SetValor(r.montante);
    peDesconto->SetValor(r.percentual);
    if (r.aviso == TAvisoAjuste::Nenhum) {
        moValorFinal->SetValor(r.valorAtual);
        return;
    }
    ::MensagemAtencao(Traduz(r.Mensagem()));
    // Only this warning goes on to throw. It ends the handler through `protegido`, so code that
    // calls this method directly must expect EAbortSilencioso.
    if (r.aviso == TAvisoAjuste::ValorZero) {
        FocaControle(moValor);
        throw EAbortSilencioso();
    }
}

// Moves are relative and add up: a receipt without a note on the swine form goes up 73 and then
// 25, which takes the payment group from kTopo + 235 to kTopo + 137. Calling it again without
// restoring m_posicoes would shift the controls further.
void TfvdCadFinanceiroPagarIAE::Sobe(const QList<QWidget*>& controles, int dy) {
    for (QWidget* w : controles) w->move(w->x(), w->y() - dy);
}

// Positions are recorded on the first run and not in the constructor, so that controls added by a
// derived constructor, such as the lot's, are included. Direct children are enough, since those
// inside a group box move with it.
void TfvdCadFinanceiroPagarIAE::PreparaTela() {
    // Every control back where it was built, for a form prepared again.
    if (m_posicoes.isEmpty())
        for (QWidget* w : vdPanel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) m_posicoes.append({w, w->pos()});
    else
        for (const auto& [w, pos] : m_posicoes) w->move(pos);
    resize(width(), m_alturaCheia);
    // Cleared before reading, so a form prepared again does not keep the previous row's note or
    // account when the new row has none.
    m_cdNota.clear();
    m_cdConta.clear();
    if (dsDadosCad && dsDadosCad->Active() && !dsDadosCad->IsEmpty()) {
        const TvdField nota = dsDadosCad->FindField(QStringLiteral("cdNota"));
        if (!nota.IsNull()) m_cdNota = nota.AsString().trimmed();
        const TvdField conta = dsDadosCad->FindField(QStringLiteral("cdConta"));
        if (!conta.IsNull()) m_cdConta = conta.AsString().trimmed();
    }
    seTipo->SetvdConnection(Ciclo.Conexao());
    seEntidade->SetvdConnection(Ciclo.Conexao());
    // The same lookup serves two purposes: it shows the note when the row has one, and the
    // financial account otherwise. PreencheCampos and Dados make the same test and must stay in
    // step with it.
    if (TemNota()) {
        seTipo->Config.vdSQL = ListaSQL::SQLNotas(QString(), QStringLiteral("dtNota DESC, nuNota"), {}, {});
        ConfiguraPesquisaNota(seTipo, QString());
        seTipo->vdSearchFormCaption = Traduz(QStringLiteral("Notas"));
        seTipo->Config.vdGridFields = {QStringLiteral("nuNota;") + Traduz(QStringLiteral("Número da Nota")) + QStringLiteral(";120"),
                                       QStringLiteral("dtNota;") + Traduz(QStringLiteral("Data")) + QStringLiteral(";80"),
                                       QStringLiteral("vlTotalNotaF;") + Traduz(QStringLiteral("Valor (R$)")) + QStringLiteral(";80"),
                                       QStringLiteral("nmEntidade;") + Traduz(QStringLiteral("Fornecedor")) + QStringLiteral(";220"),
                                       QStringLiteral("Tipo;") + Traduz(QStringLiteral("Tipo")) + QStringLiteral(";150")};
        stTipo->setText(Traduz(QStringLiteral("Número da nota")));
    } else {
        ConfiguraPesquisa(seTipo, QStringLiteral("Contas Financeiras"), QStringLiteral("cdConta"),
                          {QStringLiteral("nuConta;") + Traduz(QStringLiteral("Código")) + QStringLiteral(";50"),
                           QStringLiteral("nmConta;") + Traduz(QStringLiteral("Nome da Conta")) + QStringLiteral(";200")},
                          {QStringLiteral("nmConta")}, {QStringLiteral("nmConta")}, {QStringLiteral("nuConta"), QStringLiteral("nmConta")},
                          QStringLiteral("evdConta"));
        // A form prepared earlier for a note would still hold the notes query here, so it is
        // emptied for the account lookup.
        seTipo->Config.vdSQL.clear();
        stTipo->setText(Traduz(QStringLiteral("Conta financeira")));
    }
    const bool receita = LetraTipo() == QLatin1Char('E');
    ConfiguraPesquisaEntidade(seEntidade, Tipo);
    TfvdFormConfirmarCancelarCad2002::PreparaTela();
    const QString titulo = Traduz(receita ? QStringLiteral("Confirmação de Recebimento") : QStringLiteral("Confirmação de Pagamento"));
    setWindowTitle(titulo);
    stOperacaoTela->setText(titulo);
    stEntidade->setText(Traduz(receita ? QStringLiteral("&Comprador") : QStringLiteral("&Fornecedor")));
    seEntidade->vdSearchFormCaption = Traduz(receita ? QStringLiteral("Comprador") : QStringLiteral("Fornecedor"));
    rgFormaPagamento->setTitle(Traduz(receita ? QStringLiteral(" Recebimento ") : QStringLiteral(" Pagamento ")));
    // Kind, amount and party come from the row and are only displayed. The swine form enables
    // moValor again afterwards for a debt in kilograms, so this has to run before that.
    for (QWidget* w : std::initializer_list<QWidget*>{seTipo, moValor, seEntidade}) w->setEnabled(false);
    moValor->SetvdSufix(Traduz(QStringLiteral("R$")));
    gbDescontos->setVisible(TemNota());
    // Closes the gap of the hidden discount group and shortens the form by the same 73 pixels;
    // only the controls below the group move.
    if (!TemNota()) {
        Sobe({rgFormaPagamento, stObs, edObs, stEntidade, seEntidade}, kSobeSemNota);
        resize(width(), height() - kSobeSemNota);
    }
}

// Runs with m_cdNota and m_cdConta already loaded by PreparaTela, since they choose the code
// seTipo looks up. Without a dataset or a row, the fields are left untouched.
void TfvdCadFinanceiroPagarIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdQuery& d = *dsDadosCad;
    const TvdField data = d.FieldByName(QStringLiteral("dtMovimento"));
    if (!data.IsNull()) dtMovimento->SetData(data.AsDate());
    const TvdField valor = d.FieldByName(QStringLiteral("vlMovimento"));
    // The sign is dropped for display: a row holding -150.00 shows 150.00, and the kind travels
    // separately in `tipo`.
    if (!valor.IsNull()) moValor->SetValor(qAbs(valor.AsFloat()));
    if (TemNota()) seTipo->PesquisaCodigo(m_cdNota);
    else if (!m_cdConta.isEmpty()) seTipo->PesquisaCodigo(m_cdConta);
    const TvdField entidade = d.FieldByName(QStringLiteral("cdEntidade"));
    if (!entidade.IsNull()) seEntidade->PesquisaCodigo(entidade.AsString().trimmed());
    edObs->setText(d.FieldByName(QStringLiteral("Obs")).AsString().trimmed());
}

// Blank fields become neutral values: an invalid QDate for the date and 0.0 for the amounts. Being
// virtual, it gives GravaDados the lot as well when the form is the swine one.
TPagamentoFinanceiro TfvdCadFinanceiroPagarIAE::Dados() const {
    TPagamentoFinanceiro p;
    p.tipo = LetraTipo();
    // PegaValorChave is not const, hence the cast in this const method.
    p.cdMovFinanceira = const_cast<TfvdCadFinanceiroPagarIAE*>(this)->PegaValorChave();
    p.cdNota = m_cdNota;
    // With a note, seTipo lists notes, so the account is taken from the row's own code and not
    // from the lookup's choice.
    p.cdConta = TemNota() ? m_cdConta : CodigoEscolhido(seTipo, "cdConta");
    p.cdEntidade = CodigoEscolhido(seEntidade, "cdEntidade");
    p.data = dtMovimento->text().trimmed().isEmpty() ? QDate() : dtMovimento->GetData();
    p.valor = moValor->text().trimmed().isEmpty() ? 0.0 : moValor->GetValor();
    p.obs = edObs->text();
    // Without a note the radios are hidden but may still hold a choice from an earlier row, so the
    // adjustment is forced to Nenhum.
    p.ajuste = TemNota() ? Ajuste() : TAjusteNota::Nenhum;
    p.montanteAjuste = moDesconto->text().trimmed().isEmpty() ? 0.0 : moDesconto->GetValor();
    p.valorAtual = moValorFinal->text().trimmed().isEmpty() ? 0.0 : moValorFinal->GetValor();
    p.reparcelar = rbAPrazo->isChecked();
    return p;
}

void TfvdCadFinanceiroPagarIAE::GravaDados() {
    // The swine form skips the inherited save and relies on ConfirmaPagamentoFinanceiro alone; the
    // other form runs both, in this order.
    if (!Suino()) TfvdFormConfirmarCancelarCad2002::GravaDados();
    ConfirmaPagamentoFinanceiro(*Ciclo.Conexao(), Dados(), Suino());
}

// ---- swine form ------------------------------------------------------------------------------

TfmrCadFinanceiroPagarIAE::TfmrCadFinanceiroPagarIAE(QWidget* parent) : TfvdCadFinanceiroPagarIAE(parent) {
    setObjectName(QStringLiteral("fmrCadFinanceiroPagarIAE"));
    seLote = CriaControle<TvdSearch>(vdPanel1, "seLote", 310);
    stLote = CriaRotulo(vdPanel1, "stLote", QStringLiteral("&Lote"), seLote, 12, kYLote, 135, kCampo);
    lbDivida = new TvdLabel(QString(), vdPanel1);
    lbDivida->setObjectName(QStringLiteral("lbDivida"));
    lbDivida->setGeometry(kCampo + 160, kYValor + 5, 160, 17);
    lbDivida->hide();
}

// Lookup setup and the resets come before the inherited call, and the layout changes after it,
// because that call puts the controls back where they were built. m_temDivida is cleared before
// and read after; PreencheCampos is what sets it.
void TfmrCadFinanceiroPagarIAE::PreparaTela() {
    TPresetPesquisa lote;
    ConfiguraPesquisaLote(lote);
    AplicaPresetPesquisa(seLote, lote);
    mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, {}, QStringLiteral("6,F"), {}, false, 0);
    seLote->SetvdConnection(Ciclo.Conexao());
    m_cdLote.clear();
    m_temDivida = false;
    lbDivida->hide();
    // Undoes the hiding done for an earlier row; the test below decides again for this one.
    stLote->show();
    seLote->show();
    TfvdCadFinanceiroPagarIAE::PreparaTela();
    seLote->setEnabled(false);
    // The lot row stays only for an expense without a note while flSPS is "T". In other cases it
    // is hidden and everything below goes up 25 pixels.
    const bool mantemLote = ContextoGranja.flSPS == QLatin1String("T") && LetraTipo() == QLatin1Char('S') && !TemNota();
    if (!mantemLote) {
        stLote->hide();
        seLote->hide();
        Sobe({rgFormaPagamento, stObs, edObs, stEntidade, seEntidade, gbDescontos, stValor, moValor, lbDivida}, kSobeSemLote);
        resize(width(), height() - kSobeSemLote);
    }
    if (m_temDivida) {
        moValor->setEnabled(true);
        // Placed from moValor's final position, so the label stays level with the amount whether
        // or not the lot row was removed.
        lbDivida->move(lbDivida->x(), moValor->y() + 5);
        lbDivida->show();
    }
}

void TfmrCadFinanceiroPagarIAE::PreencheCampos() {
    TfvdCadFinanceiroPagarIAE::PreencheCampos();
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdField lote = dsDadosCad->FindField(QStringLiteral("cdLote"));
    m_cdLote = lote.IsNull() ? QString() : lote.AsString().trimmed();
    if (!m_cdLote.isEmpty()) {
        // The query is rebuilt for the row's own lot before the search, without the "6,F" argument
        // that PreparaTela passes.
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, m_cdLote, {}, {}, {}, true, 0);
        seLote->PesquisaCodigo(m_cdLote);
    }
    const TvdField divida = dsDadosCad->FindField(QStringLiteral("DividaKg"));
    // A value that is present counts as a debt even when it is zero; only null or blank means
    // none. The text gets the absolute value, so -35.5 is passed as 35.5.
    m_temDivida = !divida.IsNull() && !divida.AsString().trimmed().isEmpty();
    if (m_temDivida) lbDivida->setText(TextoDividaKg(qAbs(divida.AsFloat())));
}

TPagamentoFinanceiro TfmrCadFinanceiroPagarIAE::Dados() const {
    TPagamentoFinanceiro p = TfvdCadFinanceiroPagarIAE::Dados();
    // Taken from the row and not from seLote, so the lot is passed on even when its lookup is
    // hidden.
    p.cdLote = m_cdLote;
    return p;
}

void TfmrCadFinanceiroPagarIAE::ValidaCamposObrigatorios() {
    TfvdCadFinanceiroPagarIAE::ValidaCamposObrigatorios();
    if (!PerguntaPagamentoFuturo(Dados(), DataReferencia())) return;
    // Any answer but yes, including closing the question, throws the silent abort, so the caller
    // does not continue.
    if (::MensagemConfirmacao(Traduz(MsgPagamentoFuturo)) != mrYes) throw EAbortSilencioso();
}
