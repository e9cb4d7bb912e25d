#pragma once
// The pharmacy: the farm's vaccine and medicine purchases, sales and stock adjustments on the
// hub screen, and the page of the pharmacy's farm settings. Its refusals, configuration and
// saved filter live in finance/Farmacia.
#include "finance/Farmacia.h"
#include "ui/forms/TfvdFormCadGrid2ListBase2002.h"

class TGroupBox;
class TvdBitBtn;
class TvdDBGrid;
class TvdMoney;
class TvdRadioGroup;

class TfmrFarmacia : public TfvdFormCadGrid2ListBase2002 {
    Q_OBJECT
public:
    explicit TfmrFarmacia(QWidget* parent = nullptr);

    // The alert colour of purchases written by another farm's sale.
    static constexpr quint32 CorCompraOutraGranja = 5531122;  // $5465F2

    TvdBitBtn* btConfig = nullptr;
    TvdDBGrid* gridMovimentos = nullptr;
    QWidget* tabConfig = nullptr;
    TvdRadioGroup* rgVendeVacinaMedicamento = nullptr;
    TGroupBox* pnPorcentagem = nullptr;
    TvdMoney* edPercentualVenda = nullptr;
    TvdRadioGroup* rgTipoCusto = nullptr;
    TvdRadioGroup* rgRegistraConsumoVacinaPelaCompra = nullptr;

    void CarregaItens() override;
    void AtualizaDados() override;
    void MostraItem() override;
    void AplicaFiltro(QObject* sender, QWidget* formFiltro, int resultado) override;
    void LimpaFiltro() override;
    bool TemFiltro() override;
    int PegaCodigoFiltro() override;
    void MontaTextoFiltro();
    void PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) override;

    // The configuration page written (emrEmpresa, the 'V' mark-up row, the change log).
    void GravaConfiguracao();
    void rgVendeVacinaMedicamentoClick();
    void rgRegistraConsumoVacinaPelaCompraClick();
    // The refusals of Alterar ('A') and Excluir ('E') on the current row; false when refused.
    bool VerificaAlteraExclui(QChar op);
    void spVisualizarvdOnAfterCreateForm(QWidget* form);

    int ItemAtual() const { return m_item; }
    // The entity column's caption of the current item ("Fornecedor" or "Comprador").
    QString TituloEntidade() const { return m_tituloEntidade; }
    QString cdVacinaFiltro, cdEntidadeFiltro, cdLoteFiltro;

protected:
    void FormShow() override;
    void FormClose() override;
    void pnBotoesvdOnChange() override;

private:
    void leFiltro();
    void configuraColunas(bool acerto);
    int m_item = -1;
    bool m_consumoClicado = false;
    bool m_carregandoConfig = false;
    QString m_diasFiltro;
    QDate m_inicio, m_fim;
    QString m_tituloEntidade = QStringLiteral("Fornecedor");
};
