/*
 * Lays out the period dialog and moves a period between its controls and a plain choice structure.
 * The caller fills it with MostraEscolha after creation and reads it with Escolha once it closes.
 * In between, editing a field selects the radio button it belongs to, and confirming runs
 * ValidaTela before the base class gets the click. The flag m_mostrando separates loading by the
 * program from editing by the user, so code that fills the controls has to raise it first.
 */
#include "graphs/dashboard/TfmrPainelPeriodo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/vdComum.h"
#include "ui/util/FormHelpers.h"

#include <QGroupBox>

TfmrPainelPeriodo::TfmrPainelPeriodo(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fmrPainelPeriodo"));
    setWindowTitle(QStringLiteral("Período dos Índices"));
    setFixedSize(401, 292);

    gbPeriodo = new QGroupBox(QStringLiteral(" Mostrar os índices baseados: "), vdPanel1);
    gbPeriodo->setObjectName(QStringLiteral("gbPeriodo"));
    gbPeriodo->setGeometry(12, AlturaFaixa + 8, 377, 140);

    raUltimosDias = new TvdRadioButton(QStringLiteral("nos últimos %p dias"), gbPeriodo);
    raUltimosDias->setObjectName(QStringLiteral("raUltimosDias"));
    raUltimosDias->setGeometry(12, 22, 90, 21);
    Dias = new TvdMoney(gbPeriodo);
    Dias->setObjectName(QStringLiteral("Dias"));
    Dias->SetvdDecimals(0);
    // The count may be left empty; Escolha reads that as 0, and confirming refuses it when the
    // last days are the chosen option.
    Dias->SetvdPermitionToEmpty(true);
    Dias->SetMaxLength(4);
    Dias->setGeometry(104, 22, 45, 21);
    lbUltimosDias2 = new TvdLabel(gbPeriodo);
    lbUltimosDias2->setObjectName(QStringLiteral("lbUltimosDias2"));
    lbUltimosDias2->setGeometry(152, 24, 60, 17);

    raUltimoPeriodo = new TvdRadioButton(QStringLiteral("do último"), gbPeriodo);
    raUltimoPeriodo->setObjectName(QStringLiteral("raUltimoPeriodo"));
    raUltimoPeriodo->setGeometry(12, 50, 90, 21);
    cbTipoPeriodo = new TvdComboBox(gbPeriodo);
    cbTipoPeriodo->setObjectName(QStringLiteral("cbTipoPeriodo"));
    cbTipoPeriodo->setGeometry(104, 50, 110, 22);

    raPeriodoData = new TvdRadioButton(QStringLiteral("realizados dentro do período abaixo:"), gbPeriodo);
    raPeriodoData->setObjectName(QStringLiteral("raPeriodoData"));
    raPeriodoData->setGeometry(12, 78, 300, 21);
    lbDataInicial = new TvdLabel(QStringLiteral("Data &Inicial"), gbPeriodo);
    lbDataInicial->setObjectName(QStringLiteral("lbDataInicial"));
    lbDataInicial->setGeometry(20, 108, 76, 17);
    dtInicial = new TvdDate(gbPeriodo);
    dtInicial->setObjectName(QStringLiteral("dtInicial"));
    dtInicial->setGeometry(98, 105, 96, 22);
    lbDataInicial->setBuddy(dtInicial);
    lbDataFinal = new TvdLabel(QStringLiteral("Data Fi&nal"), gbPeriodo);
    lbDataFinal->setObjectName(QStringLiteral("lbDataFinal"));
    lbDataFinal->setGeometry(202, 108, 64, 17);
    dtFinal = new TvdDate(gbPeriodo);
    dtFinal->setObjectName(QStringLiteral("dtFinal"));
    dtFinal->setGeometry(268, 105, 100, 22);
    lbDataFinal->setBuddy(dtFinal);

    rgOpcaoMirelGeral = new TvdRadioGroup(vdPanel1);
    rgOpcaoMirelGeral->setObjectName(QStringLiteral("rgOpcaoMirelGeral"));
    rgOpcaoMirelGeral->SetCaption(QStringLiteral(" Calcular índices de &desempenho "));
    rgOpcaoMirelGeral->SetItems({QStringLiteral("dos lançamentos realizados no período"),
                                 QStringLiteral("dos lotes que saíram da fase no período")});
    rgOpcaoMirelGeral->SetItemIndex(0);
    rgOpcaoMirelGeral->setGeometry(12, AlturaFaixa + 154, 377, 60);

    connect(Dias, &QLineEdit::textChanged, this, [this] { ExecutaNoControle([this] { DiasChange(); }); });
    // activated comes from the user's choice alone, not from setCurrentIndex, while textChanged on
    // the other fields also fires when the program writes them.
    connect(cbTipoPeriodo, &QComboBox::activated, this, [this] { ExecutaNoControle([this] { cbTipoPeriodoChange(); }); });
    for (TvdDate* d : {dtInicial, dtFinal})
        connect(d, &QLineEdit::textChanged, this, [this] { ExecutaNoControle([this] { dtInicialChange(); }); });
}

void TfmrPainelPeriodo::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    // Filling the list and positioning the count run under the flag, so a change of text here
    // cannot tick an option.
    m_mostrando = true;
    cbTipoPeriodo->clear();
    cbTipoPeriodo->addItems({Traduz(QStringLiteral("Mês")).remove(QLatin1Char('&')), Traduz(QStringLiteral("Trimestre")),
                             Traduz(QStringLiteral("Semestre")), Traduz(QStringLiteral("Ano"))});
    cbTipoPeriodo->setCurrentIndex(0);
    PosicionaRadioValor(raUltimosDias, lbUltimosDias2, Dias, QStringLiteral("* LB_ULTIMOS_DIAS"));
    m_mostrando = false;
    // Only the grower phases have lots leaving a phase.
    const bool crescimento = GranjaComFaseCrescimento(ContextoGranja);
    rgOpcaoMirelGeral->setVisible(crescimento);
    // A hidden group would leave a gap, so the window loses its 65 pixels: 292 becomes 227.
    // Escolha still reads the index of the hidden group.
    if (!crescimento) setFixedSize(width(), height() - AlturaOpcaoDesempenho);
}

void TfmrPainelPeriodo::FormShow() {
    TfvdFormConfirmarCancelarBase2002::FormShow();
    if (raUltimosDias->isChecked()) FocaControle(Dias);
    else if (raUltimoPeriodo->isChecked()) FocaControle(cbTipoPeriodo);
    else if (raPeriodoData->isChecked()) FocaControle(dtInicial);
}

// Only the controls of the given option are filled; the others keep what they held. Writing a text
// fires its change handler at once, which is why the flag is up until the last control is set.
void TfmrPainelPeriodo::MostraEscolha(const TEscolhaPeriodoPainel& e) {
    m_mostrando = true;
    rgOpcaoMirelGeral->SetItemIndex(e.indiceLotes);
    switch (e.opcao) {
    case TOpcaoPeriodoPainel::UltimosDias:
        raUltimosDias->setChecked(true);
        Dias->setText(QString::number(e.dias));
        break;
    case TOpcaoPeriodoPainel::PeriodoData:
        raPeriodoData->setChecked(true);
        if (e.inicial.isValid()) dtInicial->SetData(e.inicial);
        if (e.final.isValid()) dtFinal->SetData(e.final);
        break;
    case TOpcaoPeriodoPainel::UltimoPeriodo:
        raUltimoPeriodo->setChecked(true);
        cbTipoPeriodo->setCurrentIndex(e.indiceTipo);
        break;
    case TOpcaoPeriodoPainel::Nenhuma: break;
    }
    m_mostrando = false;
}

// Reads the fields of all three options, whichever is ticked, because the check on the order of
// the dates applies whatever the option. An empty count gives 0 and an empty date stays invalid,
// so the check can tell missing from filled in.
TEscolhaPeriodoPainel TfmrPainelPeriodo::Escolha() const {
    TEscolhaPeriodoPainel e;
    if (raUltimosDias->isChecked()) e.opcao = TOpcaoPeriodoPainel::UltimosDias;
    else if (raUltimoPeriodo->isChecked()) e.opcao = TOpcaoPeriodoPainel::UltimoPeriodo;
    else if (raPeriodoData->isChecked()) e.opcao = TOpcaoPeriodoPainel::PeriodoData;
    e.dias = Dias->text().trimmed().isEmpty() ? 0 : int(Dias->GetValorInteiro());
    e.indiceTipo = cbTipoPeriodo->currentIndex();
    if (!dtInicial->text().trimmed().isEmpty()) e.inicial = dtInicial->GetData();
    if (!dtFinal->text().trimmed().isEmpty()) e.final = dtFinal->GetData();
    e.indiceLotes = rgOpcaoMirelGeral->ItemIndex();
    return e;
}

// Throws when the choice is refused, and that exception is what keeps btConfirmarClick from
// reaching the base class.
void TfmrPainelPeriodo::ValidaTela() {
    const TRecusaFiltro r = ValidaEscolhaPeriodo(Escolha());
    if (r.Valida()) return;
    QStringList valores;
    for (const QString& v : r.valores) valores << v;
    ::MensagemErro(Traduz(r.mensagem), valores);
    // The refusal gives an object name, so the names set in the constructor must match those
    // ValidaEscolhaPeriodo uses; an unknown one leaves the focus where it is.
    if (auto* w = findChild<QWidget*>(r.controle)) FocaControle(w);
    throw EAbortSilencioso();
}

void TfmrPainelPeriodo::btConfirmarClick() {
    ValidaTela();
    TfvdFormConfirmarCancelarBase2002::btConfirmarClick();
}

void TfmrPainelPeriodo::DiasChange() {
    // Clearing the count does not select the option; typing a digit does.
    if (!m_mostrando && !Dias->text().trimmed().isEmpty()) raUltimosDias->setChecked(true);
}

void TfmrPainelPeriodo::cbTipoPeriodoChange() {
    if (!m_mostrando) raUltimoPeriodo->setChecked(true);
}

// Serves both dates. Unlike the count, a date being cleared selects its option too.
void TfmrPainelPeriodo::dtInicialChange() {
    if (!m_mostrando) raPeriodoData->setChecked(true);
}
