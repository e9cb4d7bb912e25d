#pragma once
// The schedule controls of the agenda page and of the appointment form: " Agendar para " with
// a date, a day of the month or a day of the week, and the "ATENÇÃO" box for days 29 to 31.
// On the form, filling an edit selects its choice and clears the others (automatico); on the
// agenda page the choice is made by hand and the edits keep their values.
#include "registrations/Agenda.h"

#include <QObject>

class QWidget;
class TGroupBox;
class TvdComboBox;
class TvdDate;
class TvdLabel;
class TvdMoney;
class TvdRadioButton;

class TControlesAgendamento : public QObject {
public:
    TControlesAgendamento(QWidget* pai, bool automatico);

    TGroupBox* gbAgendar = nullptr;
    TvdRadioButton* rbData = nullptr;
    TvdDate* dtAgenda = nullptr;
    TvdRadioButton* rbDiaDoMes = nullptr;
    TvdMoney* moDiaDoMes = nullptr;
    TvdRadioButton* rbDiaDaSemana = nullptr;
    TvdComboBox* cbDiaDaSemana = nullptr;
    TGroupBox* gbAtencao = nullptr;
    TvdLabel* lbAtencao = nullptr;

    // The schedule as the controls hold it (a date that cannot be read counts as none).
    TAgendamento Agendamento() const;
    // Shows a schedule (the other edits cleared) and updates the warning.
    void Mostra(const TAgendamento& a);
    void Limpa();
    // Shows the warning for days 29 to 31, hides it otherwise; true when shown.
    bool AtualizaAviso();

    // The form's reactions (automatico): a typed date, a typed day, a chosen weekday.
    void dtAgendaExit();
    void moDiaDoMesExit();
    void cbDiaDaSemanaChange();

private:
    bool m_automatico;
    bool m_mostrando = false;
};
