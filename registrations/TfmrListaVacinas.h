#pragma once
// The farm pharmacy's vaccines and medicines: the list that opens their registration form to
// include, alter or exclude one.
#include "ui/forms/TfvdFormCadGridBase2002.h"

class TfmrListaVacinas : public TfvdFormCadGridBase2002 {
    Q_OBJECT
public:
    explicit TfmrListaVacinas(QWidget* parent = nullptr);
    void PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) override;
    void AtualizaGrid(QObject* sender, QWidget* formCadastro, int resultado) override;
    // Opens the list of the current farm.
    void Abre();

protected:
    void FormCreate() override;
};
