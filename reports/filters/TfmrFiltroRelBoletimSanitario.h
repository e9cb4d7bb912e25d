#pragma once
// The sanitary bulletin of one load of animals leaving the farm ("mrBoletimSanitario.rtm"):
// the load chosen by its GTA, the farm and its responsible, and the withdrawal lines of the
// medicines ("ppAux") and vaccines ("Aux2") its lots got. The herd screen opens it from its
// "Boletim Sanitário" button and hands over the phase and the row's load or movement.
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

class TGroupBox;
class TvdCheckBox;
class TvdSearch;
class TvdStaticText;

class TfmrFiltroRelBoletimSanitario : public TfvdFormFiltroRelBase2002 {
    Q_OBJECT
    // What the herd screen sets after creating it by name.
    Q_PROPERTY(int Fase MEMBER Fase)
    Q_PROPERTY(int cdCargaAnimal MEMBER cdCargaAnimal)
    Q_PROPERTY(int cdMovAnimais MEMBER cdMovAnimais)
public:
    explicit TfmrFiltroRelBoletimSanitario(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    TGroupBox* gbFiltro = nullptr;
    TvdStaticText* stGTA = nullptr;
    TvdSearch* seGTA = nullptr;
    TvdCheckBox* ckInfoVacinas = nullptr;

    int Fase = 0;
    int cdCargaAnimal = 0;  // 0: none
    int cdMovAnimais = 0;   // 0: none

    // The lookup on the phase's loads, the preset load or movement chosen; below phase 2 the
    // vaccine box is hidden and ticked. Runs once, when the dialog first shows.
    Q_INVOKABLE void FormShow();
    void ExecutaRelatorio() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_mostrado = false;
};
