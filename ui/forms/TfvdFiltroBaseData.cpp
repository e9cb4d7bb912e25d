/*
 * Lets the user choose a period filter (last days, date window or none) and keeps it in a row per
 * farm and user. FormShow names the table, opens the row and passes it through CarregaFiltro and
 * MostraPeriodo to the controls. On confirming, ValidaFiltro checks what Periodo reads from the
 * controls, and MontaFiltro writes it and reopens the row. Edits and radio buttons drive one
 * another, so m_acoplando silences their handlers while code, not the user, is changing them.
 */
#include "ui/forms/TfvdFiltroBaseData.h"

#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"

#include <QGroupBox>
#include <functional>


TfvdFiltroBaseData::TfvdFiltroBaseData(QWidget* parent) : TfvdFormFiltroBase2002(parent) {
    setObjectName(QStringLiteral("fvdFiltroBaseData"));
    setWindowTitle(QStringLiteral("Filtro"));
    resize(480, 220);
    gbPeriodo->setTitle(QStringLiteral(" Mostrar na tela os lançamentos "));
    gbPeriodo->setGeometry(12, AlturaFaixa + 8, 456, 126);
    raUltimosDias = new TvdRadioButton(QStringLiteral("dos últimos"), gbPeriodo);
    raUltimosDias->setObjectName(QStringLiteral("raUltimosDias"));
    raUltimosDias->setGeometry(10, 20, 90, 21);
    Dias = new TvdMoney(gbPeriodo);
    Dias->setObjectName(QStringLiteral("Dias"));
    Dias->SetvdDecimals(0);
    Dias->SetvdPermitionToEmpty(true);
    Dias->SetMaxLength(5);
    Dias->setGeometry(100, 20, 50, 21);
    stDias = new TvdLabel(QStringLiteral("dias"), gbPeriodo);
    stDias->setObjectName(QStringLiteral("stDias"));
    stDias->setGeometry(156, 22, 40, 17);
    raPeriodoData = new TvdRadioButton(QStringLiteral("realizados dentro do período abaixo:"), gbPeriodo);
    raPeriodoData->setObjectName(QStringLiteral("raPeriodoData"));
    raPeriodoData->setGeometry(10, 46, 300, 21);
    // The date labels are found through their buddy, the date edit each one serves, and get new
    // captions and places.
    for (TvdLabel* l : gbPeriodo->findChildren<TvdLabel*>()) {
        if (l->buddy() == dtInicial) {
            l->setText(QStringLiteral("Data &inicial"));
            l->setGeometry(28, 73, 70, 17);
        } else if (l->buddy() == dtFinal) {
            l->setText(QStringLiteral("Data fi&nal"));
            l->setGeometry(226, 73, 70, 17);
        }
    }
    dtInicial->setGeometry(100, 70, 110, 22);
    dtFinal->setGeometry(296, 70, 110, 22);
    raTodasDatas = new TvdRadioButton(QStringLiteral("sem filtro por período"), gbPeriodo);
    raTodasDatas->setObjectName(QStringLiteral("raTodasDatas"));
    raTodasDatas->setGeometry(10, 98, 300, 21);
    raTodasDatas->setChecked(true);

    connect(Dias, &QLineEdit::textChanged, this, [this] { ExecutaNoControle([&] { DiasChange(Dias); }); });
    for (TvdDate* d : {dtInicial, dtFinal})
        connect(d, &QLineEdit::textChanged, this, [this] { ExecutaNoControle([&] { dtInicialChange(); }); });
    // These listen to clicked, which setChecked does not emit, so a radio button checked by code
    // never clears the other fields.
    for (TvdRadioButton* r : {raUltimosDias, raPeriodoData})
        connect(r, &QRadioButton::clicked, this, [this, r] { ExecutaNoControle([&] { raUltimosDiasClick(r); }); });
}

void TfvdFiltroBaseData::SetTabelaFiltro(const QString& tabela, const QString& chave) {
    m_tabela = tabela;
    m_chave = chave;
}

QString TfvdFiltroBaseData::EmpresaFiltro() const { return vdAplicacao.GetEmpresa(); }

QString TfvdFiltroBaseData::UsuarioFiltro() const {
    // The application object writes "-" as "_".
    return vdAplicacao.GetUsuario().replace(QLatin1Char('_'), QLatin1Char('-'));
}

TFiltroPeriodo TfvdFiltroBaseData::Periodo() const {
    // With neither of the two buttons checked, modo keeps its default. The days and dates are read
    // whatever the mode, and a blank date edit leaves its date at the default.
    TFiltroPeriodo p;
    if (raUltimosDias->isChecked()) p.modo = TModoPeriodo::UltimosDias;
    else if (raPeriodoData->isChecked()) p.modo = TModoPeriodo::PeriodoData;
    p.dias = Dias->text().trimmed();
    if (!dtInicial->text().trimmed().isEmpty()) p.inicial = dtInicial->GetData();
    // The word final is an ordinary member name here; C++ reserves it only in class and virtual
    // function declarations.
    if (!dtFinal->text().trimmed().isEmpty()) p.final = dtFinal->GetData();
    return p;
}

void TfvdFiltroBaseData::MostraPeriodo(const TFiltroPeriodo& p) {
    m_acoplando = true;
    // The guard lowers the flag on any way out, exceptions included. A flag left raised would stop
    // the controls from reacting to the user.
    struct TSolta {
        bool& b;
        ~TSolta() { b = false; }
    } solta{m_acoplando};
    // Clearing all three fields first means values of another mode do not linger: a filter of the
    // last 30 days shows 30 and two empty dates.
    Dias->Clear();
    dtInicial->clear();
    dtFinal->clear();
    switch (p.modo) {
    case TModoPeriodo::UltimosDias:
        raUltimosDias->setChecked(true);
        if (!p.dias.isEmpty()) Dias->setText(p.dias);
        break;
    case TModoPeriodo::PeriodoData:
        raPeriodoData->setChecked(true);
        if (p.inicial.isValid()) dtInicial->SetData(p.inicial);
        if (p.final.isValid()) dtFinal->SetData(p.final);
        break;
    case TModoPeriodo::TodasDatas: raTodasDatas->setChecked(true); break;
    }
}

void TfvdFiltroBaseData::CarregaFiltro() {
    // With no saved row the controls stay as they are.
    if (!qyFiltro->Active() || qyFiltro->IsEmpty()) return;
    const TvdField dias = qyFiltro->FindField(QStringLiteral("dias"));
    const TvdField ini = qyFiltro->FindField(QStringLiteral("dtInicial"));
    const TvdField fim = qyFiltro->FindField(QStringLiteral("dtFinal"));
    // Null columns become an empty text or an invalid date, and PeriodoDoFiltro picks the mode
    // from what remains.
    const TFiltroPeriodo p = PeriodoDoFiltro(dias.IsNull() ? QString() : dias.AsString().trimmed(), ini.IsNull() ? QDate() : ini.AsDate(),
                                             fim.IsNull() ? QDate() : fim.AsDate());
    MostraPeriodo(p);
    if (p.modo == TModoPeriodo::UltimosDias) FocaControle(Dias);
    else if (p.modo == TModoPeriodo::PeriodoData) FocaControle(dtInicial);
}

void TfvdFiltroBaseData::Recusa(const TRecusaFiltro& r) {
    ::MensagemErro(Traduz(r.mensagem), r.valores);
    // The control is looked up by objectName, so the names set in the constructor must match those
    // the validation returns.
    if (auto* w = findChild<QWidget*>(r.controle)) FocaControle(w);
    throw EAbortSilencioso();
}

void TfvdFiltroBaseData::ValidaFiltro() {
    if (const TRecusaFiltro r = ValidaPeriodoFiltro(Periodo()); !r.Valida()) Recusa(r);
}

void TfvdFiltroBaseData::DiasChange(QObject* sender) {
    if (m_acoplando) return;
    auto* edit = qobject_cast<QLineEdit*>(sender);
    // Typing a number selects its radio button; emptying the field leaves the choice alone.
    if (edit && !edit->text().trimmed().isEmpty()) raUltimosDias->setChecked(true);
}

void TfvdFiltroBaseData::dtInicialChange() {
    if (m_acoplando) return;
    if (!dtInicial->text().trimmed().isEmpty() || !dtFinal->text().trimmed().isEmpty()) raPeriodoData->setChecked(true);
}

void TfvdFiltroBaseData::raUltimosDiasClick(QObject* sender) {
    if (m_acoplando) return;
    m_acoplando = true;
    struct TSolta {
        bool& b;
        ~TSolta() { b = false; }
    } solta{m_acoplando};
    if (sender == raPeriodoData) {
        // The text "0" would make DiasChange select the days button again and undo the user's
        // click; the raised flag prevents that.
        Dias->setText(QStringLiteral("0"));
    } else if (sender == raUltimosDias) {
        dtInicial->clear();
        dtFinal->clear();
    }
}

void TfvdFiltroBaseData::LimpaCampos() {
    m_acoplando = true;
    struct TSolta {
        bool& b;
        ~TSolta() { b = false; }
    } solta{m_acoplando};
    TfvdFormFiltroBase2002::LimpaCampos();
    // Clearing the form also means no period, so this button is checked after the base has emptied
    // the fields.
    raTodasDatas->setChecked(true);
}

void TfvdFiltroBaseData::FormCreate() {
    TfvdFormFiltroBase2002::FormCreate();
    // The clear button carries its caption, as Confirmar and Cancelar do.
    btLimpar->setText(stLimpar->text());
    // The size is set before the move because the position uses the new width: with Confirmar at x
    // = 300, the button lands at 300 - 120 - 8 = 172.
    btLimpar->setFixedSize(120, btConfirmar->height());
    btLimpar->move(btConfirmar->x() - btLimpar->width() - 8, btConfirmar->y());
    stLimpar->hide();
}

void TfvdFiltroBaseData::FormShow() {
    TfvdFormFiltroBase2002::FormShow();
    // The subclass names its table here, before AbreFiltroUsuario uses m_tabela.
    DefineTabelaFiltro();
    // Without a farm and a user there is no row of theirs to show.
    if (EmpresaFiltro().trimmed().isEmpty() || UsuarioFiltro().trimmed().isEmpty()) return;
    AbreFiltroUsuario(*qyFiltro, m_tabela, EmpresaFiltro(), UsuarioFiltro());
    CarregaFiltro();
}

void TfvdFiltroBaseData::btConfirmarClick() {
    // A refusal throws, so the base's confirm, and the save it runs, is not reached.
    ValidaFiltro();
    TfvdFormFiltroBase2002::btConfirmarClick();
}

void TfvdFiltroBaseData::MontaFiltro() {
    TvdConnection* c = qyFiltro->Connection();
    if (!c || EmpresaFiltro().trimmed().isEmpty() || UsuarioFiltro().trimmed().isEmpty())
        throw EvdErro(QStringLiteral("Filtro sem conexão ou sem usuário."));
    // The period and the subclass's columns go in together: an exception in either write leaves
    // before Commit.
    TEscopoTransacao transacao(*c);
    GravaPeriodoFiltro(*c, m_tabela, EmpresaFiltro(), UsuarioFiltro(), Periodo());
    GravaFiltroComplementar();
    transacao.Commit();
    // Reading again after the commit leaves qyFiltro holding the row just saved.
    AbreFiltroUsuario(*qyFiltro, m_tabela, EmpresaFiltro(), UsuarioFiltro());
}
