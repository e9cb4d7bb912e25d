#pragma once
// The main window of a cooperative installation (form.custom: "fmrMenu;fcusUlmbrookMenu"): no
// pharmacy, feed mill or store, the cooperative's economy in place of the finance area, its
// import in Utilities, the false-pregnancy cause 33, the settings rows of new farms and the
// monthly reminders after every login.
#include "core/app/ClienteFTP.h"
#include "ui/main/fmrMenu.h"

class TfcusUlmbrookMenu : public TfmrMenu {
    Q_OBJECT
public:
    // The cooperative's reserved cause of a false pregnancy.
    static constexpr int kCausaFalsaPrenhezUlmbrook = 33;

    explicit TfcusUlmbrookMenu(QWidget* dono = nullptr);

    void AposLogin(const QString& cdUsuario, const QString& status) override;
    // The four reminders on the run date (ContextoGranja.DataInicializacao()), in order.
    void ExecutaLembretes();

    QAction* miImportadorTrialis = nullptr;
    QAction* miLancamentosEconomico = nullptr;
    QAction* miRelatoriosEconomico = nullptr;
    QAction* miNotasCompraVenda = nullptr;
    // The reminders' connection to the alliance's server.
    TClienteFTP FTP;

private:
    void escondeAreas();
};
