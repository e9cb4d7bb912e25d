#pragma once
// The simple registration forms' base: an entry form with an expandable grid of the records
// already registered below its fields. Whether the grid is open is remembered in
// Sistema.ini [Cadastros] DadosGrid.
#include "ui/forms/TfmrFormConfirmarCancelarCad.h"

class TvdDBGrid;
class TvdPanel;
class TvdBitBtn;
class QLabel;

class TfmrFormConfirmarCancelarCadGrid : public TfmrFormConfirmarCancelarCad {
    Q_OBJECT
public:
    explicit TfmrFormConfirmarCancelarCadGrid(QWidget* parent = nullptr);
    ~TfmrFormConfirmarCancelarCadGrid() override;

    TvdPanel* pnTitulo = nullptr;
    QLabel* lbTitulo = nullptr;
    TvdPanel* pnDados = nullptr;
    TvdDBGrid* gridDados = nullptr;
    TvdQuery qyDados;
    TvdBitBtn* btDados = nullptr;
    QString CampoNome;
    QWidget* ControleNome = nullptr;
    int AlturaTotal = 0;

    static constexpr int AlturaTitulo = 22;
    static constexpr int AlturaDados = 170;

    virtual void MostraEscondeDados();
    virtual void AbreDadosCadastrados();
    void AplicaCores() override;
    bool DadosVisiveis() const;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void btConfirmarClick() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void posicionaGrade();
    int alturaGrade() const { return AlturaTitulo + 2 + AlturaDados + 2; }
};
