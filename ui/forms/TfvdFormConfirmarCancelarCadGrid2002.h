#pragma once
// The shared entry form with the expandable list of the records already registered below
// its fields: the product's grid entry form without the product's additions. Its toggle is
// fixed (not an override point), it asks nothing of the subclass when no table is set, its
// hints are not translated, and the list is opened through AbreDadosCadastrados.
#include "ui/forms/GradeDadosCadastrados.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class TfvdFormConfirmarCancelarCadGrid2002 : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TfvdFormConfirmarCancelarCadGrid2002(QWidget* parent = nullptr);

    TGradeDadosCadastrados Grade{this, vdPanel1, btConfirmar, Ciclo.Conexao()};
    TvdPanel* pnTitulo = Grade.pnTitulo;
    QLabel* lbTitulo = Grade.lbTitulo;
    TvdPanel* pnDados = Grade.pnDados;
    TvdDBGrid* gridDados = Grade.gridDados;
    TvdQuery& qyDados = Grade.qyDados;
    TvdBitBtn* btDados = Grade.btDados;
    QString CampoNome;             // the name column of the list, set by the subclass
    QWidget* ControleNome = nullptr;  // takes the focus after the list is toggled
    int AlturaTotal = 0;           // the form's height at creation, list included

    // Opens or closes the list.
    void MostraEscondeDados();
    // The list: key AS Codigo and name AS Nome of NomeTabela, ordered by the name.
    virtual void AbreDadosCadastrados();
    void AplicaCores() override;
    bool DadosVisiveis() const { return Grade.Visivel(); }

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void btConfirmarClick() override;
    void resizeEvent(QResizeEvent* e) override;
};
