#pragma once
// "Excluindo uma Granja": one farm of the database (never the model farm 0) deleted whole with
// every row of it, the other farms' purchases from it and sales to it kept on an inactive entity
// named after it; each deletion one transaction. The window stays open for another; the
// properties "excluiu" and "granjaAtualExcluida" tell the main window what happened.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

class TvdSearch;
class TvdStaticText;
class TvdLabel;
class TvdPanel;
class TGroupBox;
class TfvdFormPercentual2002;

class TfmrCadGranjaExclusao : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfmrCadGranjaExclusao(QWidget* dono = nullptr);

    TGroupBox* GroupBox1;
    TvdStaticText* stGranja;
    TvdSearch* seGranja;
    TGroupBox* gbDados;
    TvdLabel* lbGranja;
    TvdPanel* vdPanel2;

    // A farm was deleted since the window opened; the session's current farm was one of them.
    bool Excluiu() const { return m_excluiu; }
    bool GranjaAtualExcluida() const { return m_atualExcluida; }
    TfvdFormPercentual2002* Progresso() const { return m_progresso; }

    void btConfirmarClick() override;

protected:
    void FormCreate() override;

private:
    bool m_excluiu = false;
    bool m_atualExcluida = false;
    TfvdFormPercentual2002* m_progresso = nullptr;
    int m_passo = 0;
};
