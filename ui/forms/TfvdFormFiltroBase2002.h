#pragma once
// The base of the grid filters: a confirm/cancel dialog with a period and a "Limpar Filtro"
// button. Subclasses build their filter in MontaFiltro; the browse window hands in the current
// filter before showing and reads it back after an OK.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <QDate>

class QGroupBox;
class TvdDate;
class TvdQuery;

class TfvdFormFiltroBase2002 : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfvdFormFiltroBase2002(QWidget* parent = nullptr);

    QGroupBox* gbPeriodo = nullptr;
    TvdDate* dtInicial = nullptr;
    TvdDate* dtFinal = nullptr;
    TvdBitBtn* btLimpar = nullptr;
    TvdStaticText* stLimpar = nullptr;
    TvdQuery* qyFiltro = nullptr;

    virtual void MontaFiltro() = 0;
    QDate DataInicial() const;
    QDate DataFinal() const;
    void SetPeriodo(const QDate& inicio, const QDate& fim);

protected:
    void FormCreate() override;
    // The period is checked (start not after the end), then the filter is built.
    void btConfirmarClick() override;
    virtual void btLimparClick();
};
