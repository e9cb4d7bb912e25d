#pragma once
// The listing of the agenda's appointments: one day (the farm's and the fixed reminders due
// that day) or a period (one line per appointment and per date it falls on).
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

class TGroupBox;
class TvdDate;
class TvdStaticText;
class TRelatorio;

class TfmrFiltroRelCompromissosAgenda : public TfvdFormFiltroRelBase2002 {
    Q_OBJECT
public:
    explicit TfmrFiltroRelCompromissosAgenda(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    TGroupBox* gbPeriodo = nullptr;
    TvdDate* daInicial = nullptr;
    TvdDate* daFinal = nullptr;

    bool ValidaCamposObrigatorios() override;
    void ExecutaRelatorio() override;
    // A start after the end moves the end to the start.
    void daInicialExit();
    // The callbacks the two templates name.
    void RegistraEventos(TRelatorio& r) const;
};

extern const QString msg_eSemCompromissosAgenda;
