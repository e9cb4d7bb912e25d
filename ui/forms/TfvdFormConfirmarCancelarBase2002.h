#pragma once
// The dialog frame of the confirm/cancel windows: a dark title strip with the screen title and
// the buttons Confirmar and Cancelar at the bottom right (Esc presses Cancelar, Alt+O and Alt+A
// the two buttons).
#include "ui/forms/TfvdFormBase2002.h"

class TvdBitBtn;
class TvdLabel;
class TvdStaticText;
class TvdSpeedButton;

class TfvdFormConfirmarCancelarBase2002 : public TfvdFormBase2002 {
    Q_OBJECT
public:
    explicit TfvdFormConfirmarCancelarBase2002(QWidget* parent = nullptr);

    QWidget* shpCinzaEscurro = nullptr;
    TvdLabel* stOperacaoTela = nullptr;
    TvdBitBtn* btConfirmar = nullptr;
    TvdBitBtn* btCancelar = nullptr;
    TvdStaticText* stConfirmar = nullptr;
    TvdStaticText* stCancelar = nullptr;
    TvdSpeedButton* vdSpeedButton1 = nullptr;
    TvdSpeedButton* vdSpeedButton2 = nullptr;
    QWidget* Bevel1 = nullptr;

    void AplicaCores() override;
    void InicializaTela() override;
    void PosicionaTela() override;

    static constexpr int AlturaFaixa = 30;

protected:
    void FormCreate() override;
    virtual void btConfirmarClick();
    virtual void btCancelarClick();
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void PosicionaBotoes();
};
