#pragma once
// The simple registration forms' base: an entry form with an expandable grid of the records
// already registered below its fields. Whether the grid is open is remembered in
// Sistema.ini [Cadastros] DadosGrid.
#include "ui/forms/GradeDadosCadastrados.h"
#include "ui/forms/TfmrFormConfirmarCancelarCad.h"

class TfmrFormConfirmarCancelarCadGrid : public TfmrFormConfirmarCancelarCad {
    Q_OBJECT
public:
    explicit TfmrFormConfirmarCancelarCadGrid(QWidget* parent = nullptr);

    TGradeDadosCadastrados Grade{this, vdPanel1, btConfirmar, Ciclo.Conexao()};
    TvdPanel* pnTitulo = Grade.pnTitulo;
    QLabel* lbTitulo = Grade.lbTitulo;
    TvdPanel* pnDados = Grade.pnDados;
    TvdDBGrid* gridDados = Grade.gridDados;
    TvdQuery& qyDados = Grade.qyDados;
    TvdBitBtn* btDados = Grade.btDados;
    QString CampoNome;
    QWidget* ControleNome = nullptr;
    int AlturaTotal = 0;

    static constexpr int AlturaTitulo = TGradeDadosCadastrados::AlturaTitulo;
    static constexpr int AlturaDados = TGradeDadosCadastrados::AlturaDados;

    virtual void MostraEscondeDados();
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
