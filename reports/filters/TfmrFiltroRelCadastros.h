#pragma once
// The listings of the farm registrations with filters of their own: vaccines and medicines,
// causes, lots and goals. The farm information screen opens them by name from Visualizar.
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

#include <QList>

class TvdRadioGroup;
class TvdComboBox;
class TvdLabel;
class TvdCheckBox;
class TGroupBox;
class TvdQuery;

// Sizes a filter dialog and keeps its three buttons at the bottom.
void AjustaAlturaFiltro(TfvdFormFiltroRelBase2002& f, int altura);

class TfmrFiltroRelVacina : public TfmrFiltroRelBasicos {
    Q_OBJECT
public:
    explicit TfmrFiltroRelVacina(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    TvdRadioGroup* rgTipoVacina = nullptr;
    void ExecutaRelatorio() override;
};

class TfmrFiltroRelCausasOcorrencia : public TfmrFiltroRelBasicos {
    Q_OBJECT
public:
    explicit TfmrFiltroRelCausasOcorrencia(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    TvdRadioGroup* rgTipoOcorrencia = nullptr;
    void ExecutaRelatorio() override;
};

class TfmrFiltroRelLotes : public TfmrFiltroRelBasicos {
    Q_OBJECT
public:
    explicit TfmrFiltroRelLotes(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    TvdLabel* stFase = nullptr;
    TvdComboBox* cbFase = nullptr;
    void rgOrdenarPorClick();
    void ExecutaRelatorio() override;
    // The situations the chosen options list (as the query takes them).
    QString Situacoes() const;

private:
    int m_altura = 0;
};

class TfmrFiltroRelMetas : public TfmrFiltroRelBasicos {
    Q_OBJECT
public:
    explicit TfmrFiltroRelMetas(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    TGroupBox* gbFases = nullptr;
    QList<TvdCheckBox*> ckFases;  // phases 1 .. 6
    void PegaNomeTela(QString& texto) override;
    bool ValidaCamposObrigatorios() override;
    void ExecutaRelatorio() override;
};
