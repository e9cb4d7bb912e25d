#pragma once
// The one-value filter of a grid title: the user picks one row of a table ("Valor" is
// required) and the opener reads the chosen key and text after an OK.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

class TvdComboBox;
class TvdConnection;
class TvdLabel;

class TfvdFiltroEspecifico : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfvdFiltroEspecifico(QWidget* parent = nullptr);

    TvdLabel* stColuna = nullptr;
    TvdComboBox* seColuna = nullptr;

    // Lists the rows of `tabela` (key and name columns, ordered by the name) for the user to pick.
    void ConfiguraConsulta(TvdConnection& conexao, const QString& tabela, const QString& campoChave,
                           const QString& campoNome, const QString& caption = {});
    // The key and the text of the chosen row ("" when none).
    QString ChaveEscolhida() const;
    QString TextoEscolhido() const;

protected:
    // An empty value shows the required-field message and keeps the dialog open.
    void btConfirmarClick() override;
};
