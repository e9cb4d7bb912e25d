#pragma once
// An entry form with the expandable list of the records already registered below its
// fields, over either entry-form base. What the list button does is each form's own
// (alternaDados); the rest (layout, colours, the state kept in Sistema.ini, reopening after
// a save) is the same for both.
#include "ui/controls/TvdBitBtn.h"
#include "ui/forms/GradeDadosCadastrados.h"

template <class TBase>
class TCadastroComGrade : public TBase {
public:
    TGradeDadosCadastrados Grade{this, this->vdPanel1, this->btConfirmar, this->Ciclo.Conexao()};
    TvdPanel* pnTitulo = Grade.pnTitulo;
    QLabel* lbTitulo = Grade.lbTitulo;
    TvdPanel* pnDados = Grade.pnDados;
    TvdDBGrid* gridDados = Grade.gridDados;
    TvdQuery& qyDados = Grade.qyDados;
    TvdBitBtn* btDados = Grade.btDados;
    QString CampoNome;                // the name column of the list, set by the subclass
    QWidget* ControleNome = nullptr;  // takes the focus after the list is toggled
    int AlturaTotal = 0;              // the form's height at creation, list included

    // The list: key AS Codigo and name AS Nome of NomeTabela, ordered by the name.
    virtual void AbreDadosCadastrados() { Grade.AbrePadrao(this->NomeTabela(), this->CampoChave(), CampoNome); }
    void AplicaCores() override {
        TBase::AplicaCores();
        Grade.AplicaCores();
    }
    bool DadosVisiveis() const { return Grade.Visivel(); }

protected:
    explicit TCadastroComGrade(QWidget* parent) : TBase(parent) {
        btDados->OnClick = [this] { alternaDados(); };
    }
    // Opens or closes the list: the button, and the state remembered when the form shows.
    virtual void alternaDados() = 0;

    void FormCreate() override {
        AlturaTotal = this->height();
        TBase::FormCreate();
        Grade.PreparaBotao();
    }
    void FormShow() override {
        TBase::FormShow();
        Grade.AoMostrar(this->Operacao(), AlturaTotal, [this] { alternaDados(); });
    }
    void FormClose() override {
        TBase::FormClose();
        Grade.GravaEstado(this->Operacao());
    }
    void btConfirmarClick() override {
        TBase::btConfirmarClick();
        Grade.ReabreSeAberta(this->Operacao(), [this] { AbreDadosCadastrados(); });
    }
    void resizeEvent(QResizeEvent* e) override {
        TBase::resizeEvent(e);
        Grade.Posiciona();
    }
};
