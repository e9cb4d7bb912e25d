/*
 * Shows the dialog that splits the value of a note or financial entry into an optional down
 * payment and dated instalments. A static initialiser registers mostraPlano as its opener, which
 * passes in the presets and the connection, runs the form modally and reports whether it was
 * accepted. FormShow fills the fields from the presets or from a stored plan, btGerarParcelasClick
 * turns the fields into grid rows, and Plano reads fields and rows back into one structure.
 * Confirming validates the fields, checks the grid against them and saves. Sums are compared
 * through the text of the labels, so these must be refreshed whenever a value or a row changes.
 */
#include "registrations/TfvdCadFinanceiroParcelasIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdStringGrid.h"
#include "ui/controls/vdComum.h"
#include "ui/util/FormHelpers.h"

#include <QEvent>
#include <QHeaderView>
#include <memory>

namespace {

// Runs a field reaction; a refusal already shown ends it quietly.
template <typename F>
void reage(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // Exceptions end here because the handlers run inside Qt's event loop, which does not
        // support exceptions thrown through it.
        TrataExcecaoControle(e);
    }
}

// Shows the message, moves the focus and then throws, so callers need no else or return: code
// after a failed check does not run.
[[noreturn]] void recusa(QWidget* foco, const QString& texto, const QStringList& valores = {}) {
    MensagemErro(texto, valores);
    TfvdFormBase2002::FocaControle(foco);
    throw EAbortSilencioso();
}

TvdStaticText* rotulo(const char* nome, const char* texto, QWidget* pai, QWidget* controle) {
    // The captions hold accented letters and are UTF-8 literals, so reading them as Latin-1, as is
    // done for the plain object names, would garble them.
    auto* s = new TvdStaticText(QString::fromUtf8(texto), pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->SetFocusControl(controle);
    return s;
}

TvdMoney* inteiro(const char* nome, QWidget* pai) {
    auto* m = new TvdMoney(pai);
    m->setObjectName(QString::fromLatin1(nome));
    // No decimals, because the count and the day interval are cast to int when read.
    m->SetvdDecimals(0);
    return m;
}

}  // namespace

// ---- the dialog the engine opens ----------------------------------------------------------

static bool mostraPlano(TvdConnection& conexao, const TPresetsParcelas& p) {
    // The class picked here decides the suino flag that is saved, since each class sets it in its
    // own GravaParcelas.
    std::unique_ptr<TfvdCadFinanceiroParcelasIAE> f(p.suino ? new TfmrCadFinanceiroParcelasIAE
                                                            : new TfvdCadFinanceiroParcelasIAE);
    // The unique_ptr owns the form; if closing also deleted it, it would be destroyed twice and
    // exec's result would come from a dead object.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->SetPresets(p);
    f->SetConexao(&conexao);
    return f->exec() == QDialog::Accepted;
}
// The comma expression performs the registration while statics are initialised, before main; the
// constant exists only to make that happen.
[[maybe_unused]] static const bool dialogoParcelasDefinido = (DefineDialogoParcelas(mostraPlano), true);

// Builds the controls and wires the events. The grid's editors are bound in FormCreate, and the
// values and the wording for receipts or payments come in FormShow.
TfvdCadFinanceiroParcelasIAE::TfvdCadFinanceiroParcelasIAE(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fvdCadFinanceiroParcelasIAE"));
    setWindowTitle(QStringLiteral("Pagamento à Prazo"));
    resize(560, 560);
    const int topo = AlturaFaixa + 10;

    gbEntrada = new TGroupBox(QStringLiteral(" ENTRADA (à vista) "), vdPanel1);
    gbEntrada->setObjectName(QStringLiteral("gbEntrada"));
    gbEntrada->setGeometry(10, topo, 540, 56);
    dtEntrada = new TvdDate(gbEntrada);
    dtEntrada->setObjectName(QStringLiteral("dtEntrada"));
    vlEntrada = new TvdMoney(gbEntrada);
    vlEntrada->setObjectName(QStringLiteral("vlEntrada"));
    // The down payment is optional: leaving both its date and its value blank means there is none.
    vlEntrada->SetvdPermitionToEmpty(true);
    stdtEntrada = rotulo("stdtEntrada", "&Data do pagamento", gbEntrada, dtEntrada);
    stvlEntrada = rotulo("stvlEntrada", "&Valor de entrada", gbEntrada, vlEntrada);
    stdtEntrada->setGeometry(10, 22, 130, 21);
    dtEntrada->setGeometry(140, 22, 110, 21);
    stvlEntrada->setGeometry(270, 22, 110, 21);
    vlEntrada->setGeometry(380, 22, 140, 21);

    gbParcelas = new TGroupBox(QStringLiteral(" DEMAIS PARCELAS "), vdPanel1);
    gbParcelas->setObjectName(QStringLiteral("gbParcelas"));
    gbParcelas->setGeometry(10, topo + 62, 540, 200);
    rgDivida = new TvdRadioGroup(gbParcelas);
    rgDivida->setObjectName(QStringLiteral("rgDivida"));
    rgDivida->SetCaption(QStringLiteral("Pagamento em "));
    // The order matters: item 0 is money and item 1 is weight for rgDividaClick and Plano, and the
    // stored plan keeps the index.
    rgDivida->SetItems({QStringLiteral("Valor (R$)"), QStringLiteral("Peso (Kg)")});
    rgDivida->SetColumns(2);
    rgDivida->SetItemIndex(0);
    rgDivida->setGeometry(10, 18, 250, 42);
    vlAPagar = new TvdMoney(gbParcelas);
    vlAPagar->setObjectName(QStringLiteral("vlAPagar"));
    stValorAPagar = rotulo("stValorAPagar", "Valor a parcelar", gbParcelas, vlAPagar);
    stValorAPagar->setGeometry(270, 26, 110, 21);
    vlAPagar->setGeometry(380, 26, 140, 21);
    nuParcelas = inteiro("nuParcelas", gbParcelas);
    nuParcelas->SetValor(1);
    stnuParcelas = rotulo("stnuParcelas", "&Número de parcelas", gbParcelas, nuParcelas);
    stnuParcelas->setGeometry(10, 68, 130, 21);
    nuParcelas->setGeometry(140, 68, 60, 21);
    dtParcela = new TvdDate(gbParcelas);
    dtParcela->setObjectName(QStringLiteral("dtParcela"));
    stdtParcela = rotulo("stdtParcela", "Data da &1ª parcela", gbParcelas, dtParcela);
    stdtParcela->setGeometry(270, 68, 120, 21);
    dtParcela->setGeometry(390, 68, 130, 21);
    rgParcelas = new TvdRadioGroup(gbParcelas);
    rgParcelas->setObjectName(QStringLiteral("rgParcelas"));
    rgParcelas->SetCaption(QStringLiteral("As demais parcelas serão pagas "));
    // The index is used directly as formaDemais and compared with FormaParcelas, so the items must
    // stay in that order. The twelve blanks leave room for nuDias, here and in the translated text
    // set by FormShow.
    rgParcelas->SetItems({QStringLiteral("sempre no mesmo dia de cada mês"), QStringLiteral("a cada") + QString(12, QLatin1Char(' ')) +
                                                                               QStringLiteral("dias")});
    rgParcelas->setGeometry(10, 96, 510, 62);
    nuDias = inteiro("nuDias", rgParcelas);
    nuDias->SetValor(0);
    nuDias->setGeometry(92, 38, 44, 20);  // over the blanks of the second item
    btGerarParcelas = new TvdBitBtn(gbParcelas);
    btGerarParcelas->setObjectName(QStringLiteral("btGerarParcelas"));
    btGerarParcelas->setText(QStringLiteral("$"));
    btGerarParcelas->setGeometry(10, 166, 26, 26);
    Label1 = new TvdLabel(QStringLiteral("Clique aqui para gerar as parcelas"), gbParcelas);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setGeometry(42, 170, 260, 18);
    // Lets eventFilter treat a click on the text like a click on the button.
    Label1->installEventFilter(this);

    daParcela = new TvdDate(vdPanel1);
    daParcela->setObjectName(QStringLiteral("daParcela"));
    moParcela = new TvdMoney(vdPanel1);
    moParcela->setObjectName(QStringLiteral("moParcela"));
    sgParcelas = new TvdStringGrid(vdPanel1);
    sgParcelas->setObjectName(QStringLiteral("sgParcelas"));
    // The second part of each column text is the object name of its editor, so renaming daParcela
    // or moParcela means changing it here too.
    sgParcelas->SetvdColumns({QStringLiteral("Data;daParcela;;"), QStringLiteral("Valor (R$);moParcela;;")});
    sgParcelas->setGeometry(10, topo + 268, 300, 150);
    sgParcelas->horizontalHeader()->setStretchLastSection(true);
    vlSomaParcelas = new TvdLabel(QStringLiteral("0,00"), vdPanel1);
    vlSomaParcelas->setObjectName(QStringLiteral("vlSomaParcelas"));
    vlSomaParcelas->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    vlSomaParcelas->setGeometry(160, topo + 420, 150, 18);

    stSomatorio = new TvdLabel(QStringLiteral("Somatório"), vdPanel1);
    stSomatorio->setObjectName(QStringLiteral("stSomatorio"));
    stMoedaSomatorio = new TvdLabel(QStringLiteral("R$"), vdPanel1);
    stMoedaSomatorio->setObjectName(QStringLiteral("stMoedaSomatorio"));
    vlSomatorio = new TvdLabel(QStringLiteral("0,00"), vdPanel1);
    vlSomatorio->setObjectName(QStringLiteral("vlSomatorio"));
    stTotal = new TvdLabel(QStringLiteral("Valor total"), vdPanel1);
    stTotal->setObjectName(QStringLiteral("stTotal"));
    stMoedaTotal = new TvdLabel(QStringLiteral("R$"), vdPanel1);
    stMoedaTotal->setObjectName(QStringLiteral("stMoedaTotal"));
    vlTotal = new TvdLabel(QStringLiteral("0,00"), vdPanel1);
    vlTotal->setObjectName(QStringLiteral("vlTotal"));
    stSomatorio->setGeometry(330, topo + 280, 80, 18);
    stMoedaSomatorio->setGeometry(410, topo + 280, 24, 18);
    vlSomatorio->setGeometry(434, topo + 280, 110, 18);
    stTotal->setGeometry(330, topo + 304, 80, 18);
    stMoedaTotal->setGeometry(410, topo + 304, 24, 18);
    vlTotal->setGeometry(434, topo + 304, 110, 18);
    for (TvdLabel* l : {vlSomatorio, vlTotal}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    edObs = new TvdEdit(vdPanel1);
    edObs->setObjectName(QStringLiteral("edObs"));
    edObs->setMaxLength(255);
    stObs = rotulo("stObs", "O&bservação", vdPanel1, edObs);
    stObs->setGeometry(10, topo + 446, 90, 21);
    edObs->setGeometry(100, topo + 446, 450, 21);

    // Both amounts feed the same sum, so they share one reaction.
    vlEntrada->OnExit = [this](QObject*) { reage([this] { vlEntradaExit(); }); };
    vlAPagar->OnExit = [this](QObject*) { reage([this] { vlEntradaExit(); }); };
    dtEntrada->OnExit = [this](QObject*) { reage([this] { dtEntradaExit(); }); };
    dtParcela->OnExit = [this](QObject*) { reage([this] { dtParcelaExit(); }); };
    rgDivida->OnClick = [this] { reage([this] { rgDividaClick(); }); };
    // These follow the text itself, so they react to each keystroke and also to values set by
    // code, such as those FormShow loads.
    connect(nuDias, &QLineEdit::textChanged, this, [this] { reage([this] { nuDiasChange(); }); });
    connect(nuParcelas, &QLineEdit::textChanged, this, [this] { reage([this] { nuParcelasChange(); }); });
    btGerarParcelas->OnClick = [this] { btGerarParcelasClick(); };
    sgParcelas->vdAfterChangeColumnValue = [this] { sgParcelasvdAfterChangeColumnValue(); };
}

// The presets take effect in FormShow, so they must be set before the dialog is executed.
void TfvdCadFinanceiroParcelasIAE::SetPresets(const TPresetsParcelas& p) { m_presets = p; }

void TfvdCadFinanceiroParcelasIAE::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    // The grid's in-place editors are found by name once the window holds them.
    sgParcelas->Carrega();
    // Starts without rows. With m_gerado false, confirming generates the instalments itself if the
    // user never asked for them.
    sgParcelas->setRowCount(0);
    m_gerado = false;
}

bool TfvdCadFinanceiroParcelasIAE::eventFilter(QObject* o, QEvent* e) {
    // Acts on release and consumes the event; other events go on to the base form.
    if (o == Label1 && e->type() == QEvent::MouseButtonRelease) {
        btGerarParcelasClick();
        return true;
    }
    return TfvdFormConfirmarCancelarBase2002::eventFilter(o, e);
}

// Two decimals in the program's locale. The checks compare these texts rather than doubles, so
// 99.9999999 and 100 count as equal while 99.99 and 100 do not.
QString TfvdCadFinanceiroParcelasIAE::Formata(double valor) { return LocalePrograma().toString(valor, 'f', 2); }

// Writes a calendar date under calendar "G" and a running day number otherwise. DataDoTexto is the
// reverse, and the grid cells pass through both, so the two must change together. An invalid date
// gives an empty text.
QString TfvdCadFinanceiroParcelasIAE::TextoData(const QDate& data) const {
    if (!data.isValid()) return {};
    if (ContextoGranja.flCalendario == QLatin1String("G")) return DataParaTexto(data);
    return QString::number(DateToDataCorrida(data));
}

// An empty cell gives an invalid date, which TextoData turns back into an empty text.
QDate TfvdCadFinanceiroParcelasIAE::DataDoTexto(const QString& texto) const {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return {};
    if (ContextoGranja.flCalendario == QLatin1String("G")) return TextoParaData(t);
    return DataCorridaToDate(t.toInt());
}

// Reads the label's present text, so messages quote the field as the user sees it, with the
// receipt or payment wording chosen in FormShow.
QString TfvdCadFinanceiroParcelasIAE::Caption(const TvdStaticText* r) const { return SemAtalho(r->text()); }

// Completes the "data %p" messages; without a note the plan belongs to a financial entry.
QString TfvdCadFinanceiroParcelasIAE::DescricaoDocumento() const {
    return m_presets.nota.isEmpty() ? Traduz(QStringLiteral("do lançamento financeiro inicial")) : Traduz(QStringLiteral("da nota"));
}

void TfvdCadFinanceiroParcelasIAE::FormShow() {
    TfvdFormConfirmarCancelarBase2002::FormShow();
    // Movement 'E' takes the receipt wording and anything else the payment wording.
    const bool receita = m_presets.tipoMovimento == QLatin1Char('E');
    QString titulo = Traduz(receita ? QStringLiteral("Recebimento à Prazo") : QStringLiteral("Pagamento à Prazo"));
    stdtEntrada->setText(Traduz(receita ? QStringLiteral("&Data do recebimento") : QStringLiteral("&Data do pagamento")));
    rgDivida->SetCaption(Traduz(receita ? QStringLiteral("Recebimento em") : QStringLiteral("Pagamento em ")));
    rgParcelas->SetCaption(Traduz(receita ? QStringLiteral("As demais parcelas serão recebidas ")
                                          : QStringLiteral("As demais parcelas serão pagas ")));
    rgParcelas->SetItems({Traduz(QStringLiteral("sempre no mesmo dia de cada mês")),
                          Traduz(QStringLiteral("a cada") + QString(12, QLatin1Char(' ')) + QStringLiteral("dias"),
                                 QStringLiteral("rgParcelas_"))});
    // In the title, modes other than 'A' and 'E' read as an inclusion, but only 'I' takes the
    // new-plan path below; the rest try to load a stored plan.
    const QChar modo = m_presets.operacao;
    titulo += QStringLiteral(" - ") + Traduz(modo == QLatin1Char('A')   ? QStringLiteral("Alteração")
                                              : modo == QLatin1Char('E') ? QStringLiteral("Exclusão")
                                                                         : QStringLiteral("Inclusão"));
    setWindowTitle(titulo);
    stOperacaoTela->setText(titulo);
    // The sign is dropped: an entry of -500 shows a total of 500, and that is what down payment
    // and instalments must add up to.
    const double total = qAbs(m_presets.valorTotal);
    vlTotal->setText(Formata(total));
    for (QWidget* w : {static_cast<QWidget*>(vlTotal), static_cast<QWidget*>(stTotal), static_cast<QWidget*>(stMoedaTotal)})
        w->setVisible(total > 0);
    vlSomatorio->setText(Formata(0));
    rgDividaClick();
    if (modo == QLatin1Char('I')) {
        // a new plan starts with the whole of the entry's value to split, not with nothing
        if (total > 0) vlAPagar->SetValor(total);
        // Setting a value by code is not a field exit, so the sum is refreshed explicitly. The
        // validation compares its text with the total.
        vlEntradaExit();
        return;
    }

    TPlanoParcelas plano;
    plano.documento = m_presets;
    // If there is no connection or no plan is found, the fields keep the values they had when the
    // form was built.
    if (m_conexao && CarregaPlanoParcelas(*m_conexao, m_presets.nota, plano)) {
        // Absent dates and a zero down payment are not written to the fields, so a plan without a
        // down payment does not look half filled to the validation.
        if (plano.dtEntrada.isValid()) dtEntrada->SetData(plano.dtEntrada);
        if (plano.dtPrimeiraParcela.isValid()) dtParcela->SetData(plano.dtPrimeiraParcela);
        if (plano.vlEntrada > 0) vlEntrada->SetValor(plano.vlEntrada);
        vlAPagar->SetValor(plano.vlAPagar);
        // Must come before rgParcelas is set: a positive interval makes nuDiasChange select the
        // every-N-days item, and the stored choice then has to win.
        nuDias->SetValor(plano.nuDias);
        rgDivida->SetItemIndex(plano.divida);
        rgParcelas->SetItemIndex(plano.formaDemais);
        edObs->setText(plano.obs);
        // The stored plan may be in weight, so units, captions and visible totals are set again
        // for the loaded choice.
        rgDividaClick();
        vlEntradaExit();
        // Goes last because the sum under the grid is coloured by comparing it with vlAPagar,
        // already loaded.
        CarregaParcelas(plano);
    }
}

void TfvdCadFinanceiroParcelasIAE::CarregaParcelas(const TPlanoParcelas& plano) {
    // The instalments only: the down payment stays in its own fields.
    nuParcelas->SetValor(plano.parcelas.size());
    sgParcelas->setRowCount(static_cast<int>(plano.parcelas.size()));
    for (int i = 0; i < plano.parcelas.size(); ++i) {
        sgParcelas->SetCelula(0, i, TextoData(plano.parcelas[i].data));
        sgParcelas->SetCelula(1, i, Formata(plano.parcelas[i].valor));
    }
    // Loaded rows count as generated, so confirming keeps them instead of generating over them.
    m_gerado = true;
    AtualizaSomaParcelas();
}

// The radio choice gives the spacing rule and nuDias the interval for the date after the one
// received.
QDate TfvdCadFinanceiroParcelasIAE::GetProximaData(const QDate& data) const {
    return ProximaDataParcela(data, rgParcelas->ItemIndex(), static_cast<int>(nuDias->GetValor()));
}

// Must run after each change to the rows, because ConfereParcelas compares the label's text and
// does not add the cells again. Blank or unreadable values are skipped.
void TfvdCadFinanceiroParcelasIAE::AtualizaSomaParcelas() {
    double soma = 0;
    for (int r = 0; r < sgParcelas->rowCount(); ++r) {
        const QString t = sgParcelas->Celula(1, r).trimmed();
        bool ok = false;
        const double v = LocalePrograma().toDouble(t, &ok);
        if (ok) soma += v;
    }
    vlSomaParcelas->setText(Formata(soma));
    QPalette p = vlSomaParcelas->palette();
    // Red means that the rows do not add up to the amount to split: 33.33 + 33.33 + 33.34 matches
    // 100.00, while three times 33.33 stays red.
    p.setColor(QPalette::WindowText, vlSomaParcelas->text() != Formata(vlAPagar->GetValor()) ? Qt::red : Qt::black);
    vlSomaParcelas->setPalette(p);
}

// Adds the down payment to the whole amount to split, whatever the number of instalments: 200 down
// and 800 to split give 1000.
void TfvdCadFinanceiroParcelasIAE::vlEntradaExit() {
    vlSomatorio->setText(Formata(vlEntrada->GetValor() + vlAPagar->GetValor()));
}

// The count is not part of the sum, and the rows are not regenerated here; a grid with another
// number of rows is refused by ConfereParcelas.
void TfvdCadFinanceiroParcelasIAE::nuParcelasChange() { vlEntradaExit(); }

void TfvdCadFinanceiroParcelasIAE::nuDiasChange() {
    // Typing an interval selects the every-N-days item; clearing it or typing 0 leaves the choice
    // as it is.
    if (nuDias->GetValor() > 0) rgParcelas->SetItemIndex(FormaParcelas::ACadaNDias);
}

void TfvdCadFinanceiroParcelasIAE::rgDividaClick() {
    const bool valor = rgDivida->ItemIndex() == 0;
    for (QWidget* w : {static_cast<QWidget*>(vlSomatorio), static_cast<QWidget*>(stSomatorio), static_cast<QWidget*>(stMoedaSomatorio)})
        w->setVisible(valor);
    // Hiding the total also switches off a check: ValidaCamposObrigatorios compares sum and total
    // only while vlTotal is visible, so a plan in kilograms is not held against a value in R$.
    const bool total = valor && qAbs(m_presets.valorTotal) > 0;
    for (QWidget* w : {static_cast<QWidget*>(vlTotal), static_cast<QWidget*>(stTotal), static_cast<QWidget*>(stMoedaTotal)})
        w->setVisible(total);
    stValorAPagar->setText(valor ? Traduz(QStringLiteral("Valor a parcelar")) : Traduz(QStringLiteral("Peso a parcelar")));
    vlAPagar->SetvdSufix(valor ? QStringLiteral("R$") : QStringLiteral("kg"));
    // The value column is headed by the chosen unit, taken from the radio item itself.
    sgParcelas->setHorizontalHeaderLabels({Traduz(QStringLiteral("Data")), rgDivida->Items().value(rgDivida->ItemIndex())});
}

void TfvdCadFinanceiroParcelasIAE::dtEntradaExit() {
    // The user leaving the field to cancel must not be held back by a message.
    if (btCancelar->hasFocus()) return;
    const QDate d = dtEntrada->GetData();
    // The document's own date is accepted; without a document date there is nothing to compare.
    // Unlike dtParcelaExit, this one does not throw.
    if (d.isValid() && m_presets.dataDocumento.isValid() && d < m_presets.dataDocumento) {
        // The user is told and may go on.
        MensagemErro(QStringLiteral("A data %p não pode ser menor do que a data %p."),
                     {Traduz(QStringLiteral("de entrada")),
                      DescricaoDocumento() + QStringLiteral(" (") + TextoData(m_presets.dataDocumento) + QLatin1Char(')')});
        FocaControle(dtEntrada);
    }
}

void TfvdCadFinanceiroParcelasIAE::dtParcelaExit() {
    if (btCancelar->hasFocus()) return;
    const QDate d = dtParcela->GetData();
    if (d.isValid() && m_presets.dataDocumento.isValid() && d < m_presets.dataDocumento)
        recusa(dtParcela, QStringLiteral("A data %p não pode ser menor do que a data %p."),
               {Traduz(QStringLiteral("da 1ª parcela")),
                DescricaoDocumento() + QStringLiteral(" (") + TextoData(m_presets.dataDocumento) + QLatin1Char(')')});
    const QDate e = dtEntrada->GetData();
    // The down payment may fall on the day of the first instalment but not after it. With a down
    // payment on the 10th and a first instalment on the 5th, the focus goes to the down payment's
    // date.
    if (d.isValid() && e.isValid() && d < e)
        recusa(dtEntrada, QStringLiteral("A data %p não pode ser maior do que a data %p."),
               {Traduz(QStringLiteral("do valor de entrada")), Traduz(QStringLiteral("do vencimento da primeira parcela"))});
}

// Each recusa throws, so the user sees one problem at a time, in the order of the checks.
// Generating and confirming both start here.
void TfvdCadFinanceiroParcelasIAE::ValidaCamposObrigatorios() {
    TfvdFormConfirmarCancelarBase2002::ValidaCamposObrigatorios();
    const QDate entrada = dtEntrada->GetData(), primeira = dtParcela->GetData();
    // Either field filled in means that a down payment is wanted, and then both are required.
    if (entrada.isValid() || vlEntrada->GetValor() > 0) {
        if (!entrada.isValid())
            recusa(dtEntrada, QStringLiteral("O campo \"%p\" deve ser preenchido."), {Caption(stdtEntrada)});
        if (vlEntrada->GetValor() <= 0)
            recusa(vlEntrada,
                   QStringLiteral("O campo \"%p\" deve ser preenchido. Para gerar parcelas sem entrada, não preencha o campo \"%p\"."),
                   {Caption(stvlEntrada), Caption(stdtEntrada)});
        if (primeira.isValid() && primeira < entrada)
            recusa(dtEntrada, QStringLiteral("A data do valor de entrada não pode ser maior do que a data de vencimento da primeira parcela."));
    }
    const int n = static_cast<int>(nuParcelas->GetValor());
    // Zero instalments is accepted, and then neither an amount nor a first date is asked for.
    if (n > 0) {
        if (vlAPagar->GetValor() == 0)
            recusa(vlAPagar, QStringLiteral("Você deve informar o valor do campo \"%p\" para fazer o parcelamento."),
                   {Caption(stValorAPagar).toLower()});
        if (!primeira.isValid()) recusa(dtParcela, QStringLiteral("Você deve informar a data da 1ª parcela."));
    }
    // A single instalment needs only its first date; the spacing matters from the second one on.
    if (n > 1) {
        if (rgParcelas->ItemIndex() < 0)
            recusa(rgParcelas, QStringLiteral("Você deve selecionar a forma de pagamento das demais parcelas."));
        if (rgParcelas->ItemIndex() == FormaParcelas::ACadaNDias && nuDias->GetValor() == 0)
            recusa(nuDias, QStringLiteral("Você deve informar o dia de cada parcela."));
    }
    // isVisibleTo looks at the label's own state, not at whether the window is on screen. Both
    // sides are formatted texts, so amounts equal to the cent pass. Without a total, or in weight,
    // the check is skipped.
    if (vlTotal->isVisibleTo(this) && vlSomatorio->text() != vlTotal->text())
        recusa(vlEntrada, QStringLiteral("A soma do valor de entrada e das parcelas deve ser igual ao valor total (%p)."),
               {vlTotal->text()});
}

void TfvdCadFinanceiroParcelasIAE::btGerarParcelasClick() {
    ValidaCamposObrigatorios();
    // With no instalments the grid and m_gerado stay as they are.
    if (nuParcelas->GetValor() <= 0) return;
    const TPlanoParcelas p = Plano();
    const QList<TParcela> parcelas = GeraParcelasPlano(p);
    // The generated rows replace the present ones, including dates or values edited by hand.
    sgParcelas->setRowCount(static_cast<int>(parcelas.size()));
    for (int i = 0; i < parcelas.size(); ++i) {
        sgParcelas->SetCelula(0, i, TextoData(parcelas[i].data));
        sgParcelas->SetCelula(1, i, Formata(parcelas[i].valor));
    }
    m_gerado = true;
    AtualizaSomaParcelas();
}

void TfvdCadFinanceiroParcelasIAE::ConfereParcelas() {
    // Generates only if no rows were generated or loaded before, so edits made in the grid survive
    // the confirm. With zero instalments nothing is generated and the sum stays at its initial
    // zero, which passes when the amount to split is also zero.
    if (!m_gerado) btGerarParcelasClick();
    if (Formata(vlAPagar->GetValor()) != vlSomaParcelas->text())
        recusa(sgParcelas, QStringLiteral("A soma das parcelas (%p) deve ser igual ao valor parcelado (%p)."),
               {vlSomaParcelas->text(), Formata(vlAPagar->GetValor())});
    // Catches a count changed after generating: three rows in the grid and 4 typed in nuParcelas
    // are refused.
    if (sgParcelas->rowCount() != static_cast<int>(nuParcelas->GetValor()))
        recusa(nuParcelas, QStringLiteral("O número das parcelas geradas (%p) deve ser igual ao número de parcelas estipulado (%p)."),
               {QString::number(sgParcelas->rowCount()), QString::number(static_cast<qint64>(nuParcelas->GetValor()))});
}

TPlanoParcelas TfvdCadFinanceiroParcelasIAE::Plano() const {
    TPlanoParcelas p;
    p.documento = m_presets;
    p.dtEntrada = dtEntrada->GetData();
    p.vlEntrada = vlEntrada->GetValor();
    // Anything but the weight item, including no selection, is taken as money.
    p.divida = rgDivida->ItemIndex() == 1 ? 1 : 0;
    p.vlAPagar = vlAPagar->GetValor();
    p.nuParcelas = static_cast<int>(nuParcelas->GetValor());
    p.dtPrimeiraParcela = dtParcela->GetData();
    p.formaDemais = rgParcelas->ItemIndex();
    p.nuDias = static_cast<int>(nuDias->GetValor());
    p.obs = edObs->text();
    // Takes the rows as they stand in the grid, edits included. A value that cannot be read
    // becomes 0, in line with AtualizaSomaParcelas, which leaves it out of the sum.
    for (int r = 0; r < sgParcelas->rowCount(); ++r)
        p.parcelas << TParcela{DataDoTexto(sgParcelas->Celula(0, r)), LocalePrograma().toDouble(sgParcelas->Celula(1, r).trimmed())};
    return p;
}

void TfvdCadFinanceiroParcelasIAE::GravaParcelas() {
    if (!m_conexao) throw EvdErro(QStringLiteral("Parcelamento sem conexão."));
    TPlanoParcelas p = Plano();
    // Set here whatever the presets say. The global function needs the leading :: because the
    // method of the same name hides it.
    p.documento.suino = false;
    ::GravaParcelas(*m_conexao, p);
}

// Either check can throw, and then nothing is saved and the dialog stays open.
void TfvdCadFinanceiroParcelasIAE::btConfirmarClick() {
    ValidaCamposObrigatorios();
    ConfereParcelas();
    {
        // The inner block restores the cursor before the dialog closes, and also when saving
        // throws.
        TCursorEspera espera;
        GravaParcelas();
    }
    // mostraPlano reports true to its caller only for this result.
    done(QDialog::Accepted);
}

// ---- swine variant -------------------------------------------------------------------------

TfmrCadFinanceiroParcelasIAE::TfmrCadFinanceiroParcelasIAE(QWidget* parent) : TfvdCadFinanceiroParcelasIAE(parent) {
    setObjectName(QStringLiteral("fmrCadFinanceiroParcelasIAE"));
}

// Differs from the parent's version only in the flag; a change to how the plan is saved has to be
// made in both.
void TfmrCadFinanceiroParcelasIAE::GravaParcelas() {
    if (!m_conexao) throw EvdErro(QStringLiteral("Parcelamento sem conexão."));
    TPlanoParcelas p = Plano();
    p.documento.suino = true;
    ::GravaParcelas(*m_conexao, p);
}
