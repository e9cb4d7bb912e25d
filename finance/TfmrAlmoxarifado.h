#pragma once
// "Almoxarifado": the material purchases, sales and stock adjustments of the current farm,
// the entry forms they open, the guards of rows other rows hang on, and the store's settings
// page. Its rules live in finance/Almoxarifado, without a window.
#include "finance/Almoxarifado.h"
#include "ui/forms/TfvdFormCadGrid2ListBase2002.h"

class QLabel;
class TGroupBox;
class TvdDBGrid;
class TvdMoney;
class TvdRadioGroup;

class TfmrAlmoxarifado : public TfvdFormCadGrid2ListBase2002 {
    Q_OBJECT
public:
    explicit TfmrAlmoxarifado(QWidget* parent = nullptr);

    TvdBitBtn* btConfiguracoes = nullptr;
    TvdDBGrid* vdDBGrid1 = nullptr;
    QWidget* tabConfig = nullptr;
    TvdRadioGroup* rgVendeMaterial = nullptr;
    TGroupBox* gbPercentualVenda = nullptr;
    TvdMoney* edPercentualVenda = nullptr;
    TvdRadioGroup* rgCalculoCusto = nullptr;
    TvdRadioGroup* rgRegistraConsumoMaterialPelaCompra = nullptr;

    // The saved filter the lists apply.
    TFiltroMovMaterial Filtro;

    int GrupoAtual() const;
    int ItemAtual() const;
    // The settings as the page holds them.
    TConfigAlmoxarifado ConfigDaPagina() const;
    // Saves the page (when it is the one shown): emrEmpresa, the mark-up row, the change log.
    void tabConfigExit();
    void rgRegistraConsumoMaterialPelaCompraClick();
    void rgVendeMaterialClick();

    void CarregaItens() override;
    void MostraItem() override;
    void AtualizaDados() override;
    void AplicaFiltro(QObject* sender, QWidget* formFiltro, int resultado) override;
    void LimpaFiltro() override;
    bool TemFiltro() override;
    int PegaCodigoFiltro() override;
    void PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) override;

protected:
    void FormCreate() override;
    void FormShow() override;
    void closeEvent(QCloseEvent* e) override;
    void DispoeControles() override;
    void spEditarClick();
    void spExcluirClick() override;

private:
    void leFiltro();
    void carregaConfig();
    void guarda(bool alterar);
    void colunas(int item);
    bool m_consumoMudou = false;
    bool m_configMostrada = false;
    bool m_carregando = false;
};
