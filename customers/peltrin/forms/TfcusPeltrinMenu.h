#pragma once
// The main window of the farms exchanging with the partner Peltrin (form.custom
// "fmrMenu;fcusPeltrinMenu"): Utilitários › "Configuração do Peltrin", and "Peltrin.txt" written
// once per run, after the first login, when the farm's settings ask for it.
#include <QPushButton>  // complete before the menu header uses it

#include "ui/main/fmrMenu.h"

class TfcusPeltrinMenu : public TfmrMenu {
    Q_OBJECT
public:
    explicit TfcusPeltrinMenu(QWidget* dono = nullptr);

    QAction* ConfigurarPeltrin1 = nullptr;

    void AposLogin(const QString& cdUsuario, const QString& status) override;
    // True once this run's automatic generation was tried.
    bool ArquivoVerificado() const { return m_verificado; }

private:
    bool m_verificado = false;
};
