#pragma once
// A quality item measured in ingredient purchases under quality control, and the chooser the
// ingredient form adds its items with.
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class TvdEdit;
class TvdSearch;
class TvdStaticText;

class TffabCadItemQualidadeIAE : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TffabCadItemQualidadeIAE(QWidget* parent = nullptr);

    TvdStaticText* stNome = nullptr;
    TvdEdit* ednmItemQualidade = nullptr;
    TvdStaticText* stUnidade = nullptr;
    TvdEdit* ednmUnidade = nullptr;

    void SetaInfoTabela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;
};

class TffabAdicionaItemQualidade : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TffabAdicionaItemQualidade(QWidget* parent = nullptr);

    TvdStaticText* stItem = nullptr;
    TvdSearch* seItemQualidade = nullptr;
    // The chosen item; empty when nothing was chosen or the chooser was cancelled.
    QString cdItemQualidade;

    // The preparation of the chooser on the caller's connection, before it shows.
    void Prepara(TvdConnection* conexao);
    void seItemQualidadevdAfterLookup();
    void seItemQualidadevdOnAfterCreateForm(QWidget* form);

protected:
    void btConfirmarClick() override;
    void btCancelarClick() override;
};
