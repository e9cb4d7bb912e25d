#pragma once
// The three small dialogs of the analysis window: the print size of a queued graph, the
// period of the graphs and the fixed scale limits. They only present and check; the window
// fills them and reads them after OK.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <QDialog>

class TvdBitBtn;
class TvdDate;
class TvdMoney;
class TvdRadioButton;
class TvdStaticText;
class QGroupBox;

class TfvdConfigTamanhoGraf : public QDialog {
    Q_OBJECT
public:
    explicit TfvdConfigTamanhoGraf(QWidget* dono = nullptr);
    TvdRadioButton* rbTamNormal = nullptr;
    TvdRadioButton* rbTamPequeno = nullptr;
    TvdBitBtn* btAddGrafPeriodo = nullptr;
    TvdBitBtn* btFechar = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

class TfvdGraficoConfPeriodo : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfvdGraficoConfPeriodo(QWidget* dono = nullptr);
    QGroupBox* gbPeriodo = nullptr;
    TvdStaticText* stdtInicial = nullptr;
    TvdStaticText* stdtFinal = nullptr;
    TvdDate* dtInicial = nullptr;
    TvdDate* dtFinal = nullptr;

protected:
    void btConfirmarClick() override;
};

class TfvdConfigLimitesGraf : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfvdConfigLimitesGraf(QWidget* dono = nullptr);
    TvdStaticText* stLimiteMinimo = nullptr;
    TvdStaticText* stLimiteMaximo = nullptr;
    TvdMoney* moLimiteMinimo = nullptr;
    TvdMoney* moLimiteMaximo = nullptr;
    // The goal the limits must hold; 0 or less for none.
    double ValorMetaEscala = 0;

protected:
    void btConfirmarClick() override;
};
