#pragma once
// The one-value filter of a grid title: the user looks up one row of a table in the lookup
// edit ("Valor" is required) and the opener reads the chosen key and text after an OK.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

class TvdConnection;
class TvdLabel;
class TvdSearch;

class TfvdFiltroEspecifico : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfvdFiltroEspecifico(QWidget* parent = nullptr);

    TvdLabel* stColuna = nullptr;
    TvdSearch* seColuna = nullptr;

    // Looks up the rows of `tabela` by part of `campoNome` (the pick list ordered by the name);
    // `caption` names the value and the pick list.
    void ConfiguraConsulta(TvdConnection& conexao, const QString& tabela, const QString& campoChave,
                           const QString& campoNome, const QString& caption = {});
    // The key and the text of the chosen row ("" when none).
    QString ChaveEscolhida() const;
    QString TextoEscolhido() const;

protected:
    // A typed text is looked up first; an empty value shows the required-field message and
    // keeps the dialog open.
    void btConfirmarClick() override;

private:
    QString m_campoChave;
};
