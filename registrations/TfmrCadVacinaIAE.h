#pragma once
// Registration of a vaccine or medicine of the farm pharmacy ("Vacina/Medicamento"): the
// product, the phases it is used in, the purchase and consumption units, and for the current
// farm the opening stock, its cost and the minimum stock. The decimals of quantities and
// values belong to the whole installation and are written when the form closes.
#include "registrations/CadVacina.h"
#include "ui/forms/TfmrFormConfirmarCancelarCadGrid.h"

class QLabel;
class TGroupBox;
class TvdBitBtn;
class TvdCheckBox;
class TvdEdit;
class TvdMoney;
class TvdPanel;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;
class TvdUpDown;

class TfmrCadVacinaIAE : public TfmrFormConfirmarCancelarCadGrid {
    Q_OBJECT
public:
    explicit TfmrCadVacinaIAE(QWidget* parent = nullptr);

    TvdRadioGroup* rgTipo = nullptr;
    TvdStaticText* stNome = nullptr;
    TvdEdit* ednmVacina = nullptr;
    TvdStaticText* stPrincipioAtivo = nullptr;
    TvdEdit* edPrincipioAtivo = nullptr;
    TGroupBox* gbFases = nullptr;
    QWidget* pnBotoesFase = nullptr;
    TvdBitBtn *btReproducao, *btMaternidade, *btPreCreche, *btCreche, *btRecria, *btTerminacao;
    TvdCheckBox *ckReproducao, *ckMaternidade, *ckPreCreche, *ckCreche, *ckRecria, *ckTerminacao;
    TvdRadioGroup* rgTipoVacinaMaternidade = nullptr;
    TvdPanel* pnDetalhes = nullptr;
    TvdStaticText* stUnidadeCompra = nullptr;
    TvdSearch* seUnidadeCompra = nullptr;
    TvdStaticText* stUnidadeConsumo = nullptr;
    TvdSearch* seUnidadeConsumo = nullptr;
    TvdPanel* pnRelacaoUnidade = nullptr;
    TvdStaticText* stRelacao = nullptr;
    TvdMoney* moRelacao = nullptr;
    QLabel* stSufix = nullptr;
    TvdPanel* pnEstoque = nullptr;
    TvdStaticText* stEstoqueInicial = nullptr;
    TvdMoney* moEstoqueInicial = nullptr;
    QLabel* stUnidadeEstoque = nullptr;
    TvdStaticText* stCustoInicial = nullptr;
    TvdMoney* moCustoInicial = nullptr;
    TvdStaticText* stEstoqueMin = nullptr;
    TvdMoney* edEstoqueMin = nullptr;
    QLabel* stUnidadeMinimo = nullptr;
    QLabel* stCasasQuantidade = nullptr;
    TvdMoney* moCasasDecimaisQuantidade = nullptr;
    TvdUpDown* UpDown2 = nullptr;
    QLabel* stCasasValor = nullptr;
    TvdMoney* moCasasDecimaisValor = nullptr;
    TvdUpDown* UpDown1 = nullptr;
    TvdPanel* pnCarencia = nullptr;
    TvdStaticText* stCarencia = nullptr;
    TvdMoney* moCarencia = nullptr;
    TvdPanel* pnDesativar = nullptr;
    TvdCheckBox* cbDesativar = nullptr;

    // The values loaded with the record (modes A and E).
    TVacinaCarregada Carregada;

    // What the fields hold, as the save writes it.
    TVacina Dados() const;
    bool Vacina() const;  // the kind option says vaccine

    void ValidaCamposObrigatorios() override;
    void LimpaCampos() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void SetaInfoTabela() override;
    void PreparaTela() override;
    void AbreDadosCadastrados() override;

    void rgTipoClick();
    void ckMaternidadeClick();
    void seUnidadeCompravdAfterLookup(QObject* sender);
    void moCasasDecimaisQuantidadeChange();
    void moCasasDecimaisValorChange();
    void UpDown1Click(bool paraCima);
    void UpDown2Click(bool paraCima);

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;

private:
    QList<QPair<TvdBitBtn*, TvdCheckBox*>> fases() const;
    void presetaUnidades();
    void empilhaPaineis();
    void verificaCustoInicial();
    bool emUso();
    TUnidadeVacina unidade(TvdSearch* s) const;
    int m_alturaCheia = 0;
    bool m_traducao = false;
};
