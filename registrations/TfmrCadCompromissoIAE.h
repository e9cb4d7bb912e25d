#pragma once
// One appointment of the farm's agenda: its text and when it is due (a date, a day of every
// month or a day of every week).
#include "ui/forms/TfmrFormConfirmarCancelarCad.h"

class TControlesAgendamento;
class TvdEdit;
class TvdStaticText;

class TfmrCadCompromissoIAE : public TfmrFormConfirmarCancelarCad {
    Q_OBJECT
public:
    explicit TfmrCadCompromissoIAE(QWidget* parent = nullptr);

    TvdStaticText* stCompromisso = nullptr;
    TvdEdit* edCompromisso = nullptr;
    TControlesAgendamento* Agenda = nullptr;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void LimpaCampos() override;
    // The form's height follows the warning box.
    void AjustaAltura();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    int m_alturaOriginal = 0;
};
