#pragma once
// The question of a semi-automatic update: the program's version beside the offered one,
// "Atualizar agora" or "Lembrar mais tarde", and the switch that stops the checks.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class TfvdNovaVersaoDisponivel : public QDialog {
    Q_OBJECT
public:
    // Results of exec(): "Atualizar agora" or "Lembrar mais tarde" (closing the window too).
    enum { Sim = 6, Cancelar = 2 };
    TfvdNovaVersaoDisponivel(const QString& versaoPrograma, const QString& versaoSite, QWidget* parent = nullptr);

    QLabel* lbMSG2 = nullptr;
    QLabel* lbTexto = nullptr;
    QLabel* lbMSG4 = nullptr;
    QLabel* lbMSG5 = nullptr;
    QLabel* lbVersao = nullptr;
    QLabel* lbVersaoSite = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* imgLogoVandorel = nullptr;
    QPushButton* btAtualizarAgora = nullptr;
    QPushButton* btLembrarMaisTarde = nullptr;
    QCheckBox* cbBuscarAuto = nullptr;
};
