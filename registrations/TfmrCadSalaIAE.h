#pragma once
// Registration of the farm's rooms ("Localização"): a name, the phase the room belongs to
// and, for breeding and maternity rooms, the number of pens. A room already used by events
// keeps its phase.
#include "registrations/CadSala.h"
#include "ui/forms/TfmrFormConfirmarCancelarCadGrid.h"

class TvdEdit;
class TvdMoney;
class TvdStaticText;
class TvdRadioButton;
class TGroupBox;
class TvdBitBtn;

class TfmrCadSalaIAE : public TfmrFormConfirmarCancelarCadGrid {
    Q_OBJECT
public:
    explicit TfmrCadSalaIAE(QWidget* parent = nullptr);

    TvdStaticText* stSala = nullptr;
    TvdEdit* ednmSala = nullptr;
    TvdStaticText* stBaias = nullptr;
    TvdMoney* moBaias = nullptr;
    TGroupBox* gbFases = nullptr;
    QWidget* pnBotoesFase = nullptr;
    TvdBitBtn *btReproducao, *btMaternidade, *btPreCreche, *btCreche, *btRecria, *btTerminacao, *btAvaliacao;
    TvdRadioButton *ckReproducao, *ckMaternidade, *ckPreCreche, *ckCreche, *ckRecria, *ckTerminacao, *ckAvaliacao;

    bool SalaLivre = true;
    int FaseGravada = -1;
    // The farm's set-up, taken from the farm globals when the form is prepared.
    TConfigGranjaSala Config;

    virtual void AjustaTela();
    virtual bool UsaFasesSala();

    int FaseMarcada() const;
    void MarcaFase(int cdFase);

    void ValidaCamposObrigatorios() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void SetaInfoTabela() override;
    void PreparaTela() override;
    void AbreDadosCadastrados() override;

    void ckPreCrecheClick();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    QList<QPair<TvdBitBtn*, TvdRadioButton*>> fases() const;
    void arranjaBotoes();
    int m_alturaCheia = 0;
    bool m_voltandoFase = false;
};
