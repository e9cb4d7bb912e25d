#pragma once
// Dorvane's window: the languages of the installation (idiomas.ini of the data folder, or the
// translation controller's eleven), the current one of Sistema.ini [Config] Idioma chosen;
// Confirmar stores the chosen position there, where every program reads it at its next start.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <QStringList>

class TvdPanel;
class TvdRadioGroup;

class TfvdMudaIdioma : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfvdMudaIdioma(QWidget* parent = nullptr);

    TvdPanel* pnIdiomas = nullptr;
    TvdRadioGroup* rgOpcao = nullptr;

    // The lines of idiomas.ini, or the built-in list when it holds none.
    void ListaIdiomas();
    // The translation controller's built-in list ("0 - Português (PT)" .. "10 - Español (CO)").
    static QStringList GetIdiomas();
    static QString NomeArquivoIdiomas();
    // [Config] Idioma chosen; a missing or non-numeric value chooses nothing.
    void DefineIdiomaSistema();

protected:
    void FormCreate() override;
    void btConfirmarClick() override;
    // Every end writes the list back to idiomas.ini (errors ignored).
    void FormClose() override;
};
