#pragma once
// The localities window: countries, states and municipalities on the pages of one bar, each
// with the entry form its insert, alter and exclude buttons open (allowed by the screen
// permissions of that form) and the report filter its view button opens.
#include "ui/forms/TfvdFormCadGridListBase2002.h"

class TvdBitBtn;

class TfmrCadLocalidade : public TfvdFormCadGridListBase2002 {
    Q_OBJECT
public:
    explicit TfmrCadLocalidade(QWidget* parent = nullptr);

    TvdBitBtn* btPais = nullptr;
    TvdBitBtn* btEstado = nullptr;
    TvdBitBtn* btMunicipio = nullptr;

    // The entry forms of the three pages.
    virtual QString GetFormMunicipio() const { return QStringLiteral("fmrCadMunicipioIAE"); }
    virtual QString GetFormEstado() const { return QStringLiteral("fmrCadEstadoIAE"); }
    virtual QString GetFormPais() const { return QStringLiteral("fmrCadPaisIAE"); }

    // The form of the insert, alter and exclude buttons and menu items; insert and exclude
    // show when the screen allows inclusion, alter when it allows alteration.
    void SetFormularioCadastro(const QString& nomeForm);
    void AtualizaDados() override;
    void PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) override;
    void AtualizaGrid(QObject* sender, QWidget* formCadastro, int resultado) override;

protected:
    void FormShow() override;

private:
    QString m_campoChave;  // the key column of the page shown
};
