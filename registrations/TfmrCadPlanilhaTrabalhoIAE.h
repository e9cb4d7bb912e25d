#pragma once
// Registration of one task of the farm's work schedule ("Tarefa da Granja"): the task kind
// offered in the phase, the animal category it applies to, the day (or day range of a ration)
// counted from the category's reference event, and the ration, vaccine or medicine with its
// quantity and unit. Opened with the phase of the schedule (1 to 6).
#include "registrations/CadPlanilhaTrabalho.h"
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"

class QFrame;
class TGroupBox;
class TvdBitBtn;
class TvdCheckBox;
class TvdEdit;
class TvdMoney;
class TvdRadioButton;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;

class TfmrCadPlanilhaTrabalhoIAE : public TfmrFormConfirmarCancelarCadFase {
    Q_OBJECT
public:
    explicit TfmrCadPlanilhaTrabalhoIAE(QWidget* parent = nullptr);

    TvdStaticText* stTipoTarefa = nullptr;
    TvdSearch* seTipoTarefa = nullptr;
    TGroupBox* gbAnimais = nullptr;
    TvdBitBtn *btLeitoa, *btGestante, *btLactante, *btVazia, *btLeitaoCevado;
    TvdRadioButton *ckLeitoa, *ckGestante, *ckLactante, *ckVazia, *ckLeitaoCevado;
    QFrame* linhaGestantes = nullptr;
    TvdCheckBox* cbApenas1Parto = nullptr;  // carries its own caption: a click on it ticks the box
    TvdRadioGroup* rgConfigMarra = nullptr;
    TvdRadioGroup* rgConfigTarefa = nullptr;
    TGroupBox* gbIntervalo = nullptr;
    TvdStaticText* lbInicio = nullptr;
    TvdMoney* edInicio = nullptr;
    TvdStaticText* lbFim = nullptr;
    TvdMoney* edFim = nullptr;
    TvdStaticText* stProduto = nullptr;
    TvdSearch* seRacao = nullptr;
    TvdSearch* seVacina = nullptr;
    TvdStaticText* lbQuantidadeRotulo = nullptr;
    TvdMoney* moQuantidade = nullptr;
    TvdStaticText* lbQuantidade = nullptr;
    TvdRadioGroup* rgUnidade = nullptr;
    TvdStaticText* stObs = nullptr;
    TvdEdit* edObs = nullptr;

    // The category code of the selected button ('M', 'G', 'L', 'V', 'C'; empty: none).
    QString Categoria() const { return m_categoria; }
    // The chosen task kind; 0 when none.
    int TipoTarefa() const;
    // What the fields hold, as the save writes it.
    TTarefa Dados() const;

    void ValidaCamposObrigatorios() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void SetaInfoTabela() override;
    void PreparaTela() override;

    void seTipoTarefavdAfterLookup();
    void seTipoTarefaExit();
    void seVacinavdAfterLookup();
    void seVacinavdOnAfterCreateForm(QObject* sender, QWidget* form);
    void cbApenas1PartoClick();
    void rgConfigMarraClick();
    void SelecionaCategoria(const QString& codigo);

protected:
    void FormCreate() override;

private:
    QList<QPair<TvdBitBtn*, TvdRadioButton*>> categorias() const;
    void AtualizaBotoesAnimal();
    void PosicionaMarcadores();
    void AtualizaIntervalo();
    void ajustaAltura();
    QString m_categoria;
    int m_alturaCheia = 0;
};
