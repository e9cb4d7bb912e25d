/*
 * Builds the controls that schedule something for a date, a day of the month or a weekday, and
 * converts them to and from a TAgendamento. Mostra fills the controls and Agendamento reads them
 * back, with the checked radio button deciding the kind. In automatic mode, leaving a filled field
 * or picking a weekday checks the matching button and clears competing fields. m_mostrando holds
 * that reaction back while the code itself changes the fields, and AtualizaAviso keeps the warning
 * box in step with the day of the month.
 */
#include "registrations/ControlesAgendamento.h"

#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"

#include <QButtonGroup>

TControlesAgendamento::TControlesAgendamento(QWidget* pai, bool automatico) : QObject(pai), m_automatico(automatico) {
    // Both group boxes are children of pai, which deletes them. They only get a size here; their
    // position is left to the owner of the form.
    gbAgendar = new TGroupBox(QStringLiteral(" Agendar para "), pai);
    gbAgendar->setObjectName(QStringLiteral("gbAgendar"));
    gbAgendar->resize(330, 112);
    // The group is exclusive, so checking one button in the handlers unchecks the other two.
    auto* grupo = new QButtonGroup(this);
    auto radio = [&](const char* nome, const QString& texto, int y) {
        auto* r = new TvdRadioButton(texto, gbAgendar);
        r->setObjectName(QString::fromLatin1(nome));
        r->setGeometry(14, y, 170, 21);
        grupo->addButton(r);
        return r;
    };
    rbData = radio("rbData", QStringLiteral("Data"), 22);
    rbDiaDoMes = radio("rbDiaDoMes", QStringLiteral("Dia do mês igual a"), 50);
    rbDiaDaSemana = radio("rbDiaDaSemana", QStringLiteral("Dia da semana igual a"), 78);
    dtAgenda = new TvdDate(gbAgendar);
    dtAgenda->setObjectName(QStringLiteral("dtAgenda"));
    dtAgenda->setGeometry(190, 22, 110, 21);
    moDiaDoMes = new TvdMoney(gbAgendar);
    moDiaDoMes->setObjectName(QStringLiteral("moDiaDoMes"));
    moDiaDoMes->SetvdDecimals(0);
    moDiaDoMes->SetvdPermitionToEmpty(true);
    moDiaDoMes->SetvdMaxValue(31);
    moDiaDoMes->setGeometry(190, 50, 50, 21);
    cbDiaDaSemana = new TvdComboBox(gbAgendar);
    cbDiaDaSemana->setObjectName(QStringLiteral("cbDiaDaSemana"));
    cbDiaDaSemana->addItems(NomesDiasSemana());
    // Qt selects the first item when an empty combo box is filled, so the selection is removed
    // after the names are added.
    cbDiaDaSemana->setCurrentIndex(-1);
    cbDiaDaSemana->setGeometry(190, 78, 130, 21);

    gbAtencao = new TGroupBox(QStringLiteral("ATENÇÃO"), pai);
    gbAtencao->setObjectName(QStringLiteral("gbAtencao"));
    gbAtencao->resize(330, 62);
    lbAtencao = new TvdLabel(QString(), gbAtencao);
    lbAtencao->setObjectName(QStringLiteral("lbAtencao"));
    lbAtencao->setWordWrap(true);
    lbAtencao->setGeometry(10, 18, 310, 40);
    gbAtencao->hide();

    dtAgenda->OnExit = [this](QObject*) { dtAgendaExit(); };
    moDiaDoMes->OnExit = [this](QObject*) { moDiaDoMesExit(); };
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // Limpa and Mostra do not set it off.
    QObject::connect(cbDiaDaSemana, &QComboBox::activated, this, [this] { cbDiaDaSemanaChange(); });
}

TAgendamento TControlesAgendamento::Agendamento() const {
    TAgendamento a;
    if (rbData->isChecked()) a.tipo = TTipoAgendamento::Data;
    else if (rbDiaDoMes->isChecked()) a.tipo = TTipoAgendamento::DiaDoMes;
    else a.tipo = TTipoAgendamento::DiaDaSemana;
    // A date that cannot be read becomes an invalid QDate instead of an exception for the caller.
    try {
        a.data = dtAgenda->GetData();
    } catch (...) {
        a.data = QDate();
    }
    a.diaDoMes = moDiaDoMes->text().trimmed().isEmpty() ? 0 : int(moDiaDoMes->GetValorInteiro());
    a.diaDaSemana = cbDiaDaSemana->currentIndex();
    // With no button checked the kind above falls to DiaDaSemana. The index -1 marks that no
    // weekday was chosen, even if the combo box shows one.
    if (!rbData->isChecked() && !rbDiaDoMes->isChecked() && !rbDiaDaSemana->isChecked()) a.diaDaSemana = -1;
    return a;
}

// Empties the fields but leaves the radio buttons alone, so the checked option survives.
void TControlesAgendamento::Limpa() {
    m_mostrando = true;
    dtAgenda->clear();
    moDiaDoMes->Clear();
    cbDiaDaSemana->setCurrentIndex(-1);
    m_mostrando = false;
    AtualizaAviso();
}

void TControlesAgendamento::Mostra(const TAgendamento& a) {
    Limpa();
    // Set again because Limpa has just switched it off at its end.
    m_mostrando = true;
    switch (a.tipo) {
    case TTipoAgendamento::Data:
        rbData->setChecked(true);
        dtAgenda->SetData(a.data);
        break;
    case TTipoAgendamento::DiaDoMes:
        rbDiaDoMes->setChecked(true);
        moDiaDoMes->SetValor(a.diaDoMes);
        break;
    case TTipoAgendamento::DiaDaSemana:
        rbDiaDaSemana->setChecked(true);
        // An index outside 0 to 6 shows the first weekday of the list.
        cbDiaDaSemana->setCurrentIndex(a.diaDaSemana >= 0 && a.diaDaSemana <= 6 ? a.diaDaSemana : 0);
        break;
    }
    m_mostrando = false;
    AtualizaAviso();
}

bool TControlesAgendamento::AtualizaAviso() {
    // An empty field counts as day 0, as in Agendamento.
    const int dia = moDiaDoMes->text().trimmed().isEmpty() ? 0 : int(moDiaDoMes->GetValorInteiro());
    const QString aviso = AvisoDiaDoMes(dia);
    lbAtencao->setText(aviso);
    gbAtencao->setVisible(!aviso.isEmpty());
    return !aviso.isEmpty();
}

void TControlesAgendamento::dtAgendaExit() {
    if (!m_automatico || m_mostrando) return;
    QDate d;
    try {
        d = dtAgenda->GetData();
    } catch (...) {
        return;
    }
    // An empty or unreadable date leaves the current option and the other fields as they are.
    if (!d.isValid()) return;
    rbData->setChecked(true);
    moDiaDoMes->Clear();
    AtualizaAviso();
}

void TControlesAgendamento::moDiaDoMesExit() {
    // No early return here: the warning below must follow the typed day in manual mode too. An
    // empty field or a 0 does not select the option.
    if (m_automatico && !m_mostrando && !moDiaDoMes->text().trimmed().isEmpty() && moDiaDoMes->GetValorInteiro() > 0) {
        rbDiaDoMes->setChecked(true);
        dtAgenda->clear();
    }
    AtualizaAviso();
}

void TControlesAgendamento::cbDiaDaSemanaChange() {
    if (!m_automatico || m_mostrando) return;
    rbDiaDaSemana->setChecked(true);
    dtAgenda->clear();
    moDiaDoMes->Clear();
    // Clearing the day by code does not refresh the warning by itself, so one left from a former
    // day is removed here.
    AtualizaAviso();
}
