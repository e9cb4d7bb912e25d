#pragma once
// The option dialogs of the dashboard's charts: one radio group of the indices a phase's chart may
// show. The chart buttons open them by name and read the choice back (their after-close event).
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

class TvdRadioGroup;

class TfmrPainelGraficoBase : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    TfmrPainelGraficoBase(const QString& nome, const QStringList& itens, QWidget* parent);
    TvdRadioGroup* rgGrafico1 = nullptr;
};

// Reproduction.
class TfvdPainelGraficoReprod : public TfmrPainelGraficoBase {
    Q_OBJECT
public:
    explicit TfvdPainelGraficoReprod(QWidget* parent = nullptr);
};

// Maternity.
class TfmrPainelGrafico : public TfmrPainelGraficoBase {
    Q_OBJECT
public:
    explicit TfmrPainelGrafico(QWidget* parent = nullptr);

protected:
    void FormShow() override;
};

// The lot phases.
class TfmrPainelGraficoFase : public TfmrPainelGraficoBase {
    Q_OBJECT
public:
    explicit TfmrPainelGraficoFase(QWidget* parent = nullptr);
};
