#pragma once
// "Emissão de Calendário": the farm's production calendar of one month or of a whole year, with
// its week numbers and the running day count beside the day of the month.
#include "core/herd/CalendarDates.h"
#include "data/reports/mrSQLCalendario.h"
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

class TvdRadioGroup;
class TvdEdit;
class TvdComboBox;
class TvdCheckBox;
class TvdLabel;
class TRelatorio;

class TfmrRelCalendario : public TfvdFormFiltroRelBase2002 {
    Q_OBJECT
public:
    explicit TfmrRelCalendario(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    TvdRadioGroup* gbTipo = nullptr;  // 0 yearly, 1 monthly
    TvdLabel* stAno = nullptr;
    TvdEdit* edAno = nullptr;
    TvdLabel* stMes = nullptr;
    TvdComboBox* cbMes = nullptr;
    TvdRadioGroup* rgInicioSemana = nullptr;
    TvdRadioGroup* rgCalendario = nullptr;
    TvdComboBox* cbDiaSemana = nullptr;
    TvdComboBox* cbSemanaAte = nullptr;
    TvdCheckBox* cbMarcar = nullptr;
    TvdCheckBox* cbIniciarPelaDiaDaSemana = nullptr;

    void FormShow();
    void cbDiaSemanaChange();
    void gbTipoClick();
    // The options as the controls hold them (the year must be filled).
    TOpcoesCalendario Opcoes() const;
    void ExecutaRelatorio() override;
    const TCalendarInfoList& Lista() const { return m_lista; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void preparaMes(TRelatorio& r, const TOpcoesCalendario& o) const;
    void preparaAno(TRelatorio& r, const TOpcoesCalendario& o) const;
    TCalendarInfoList m_lista;
};
