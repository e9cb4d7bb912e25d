#pragma once
// Piglets moved in the farrowing unit from a donor sow to a receptor sow; either side may be
// missing. A receptor without a litter (empty after a weaning or an abortion) becomes a nurse
// sow: her nurse farrowing is created on the day of her last operation. Each confirm writes
// the movement and the donated/received counters, then replays both litters day by day, all
// in one transaction. A movement whose litter was weaned is shown read-only.
#include "data/herd/MatrizLactanteController.h"
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"

class QGroupBox;
class QLabel;
class TvdDate;
class TvdEdit;
class TvdMoney;
class TvdPanel;
class TvdSearch;
class TvdStaticText;

class TfmrCadMovimentacaoLeitaoIAE : public TfmrFormConfirmarCancelarCadFase {
    Q_OBJECT
public:
    explicit TfmrCadMovimentacaoLeitaoIAE(QWidget* parent = nullptr);

    TvdStaticText *stMatrizDoadora = nullptr, *stMatrizReceptora = nullptr, *stDataMovimentacao = nullptr, *Statictext5 = nullptr,
                  *stDataMediaNasc = nullptr, *stSala = nullptr, *stBaia = nullptr;
    TvdSearch *seMatrizDoadora = nullptr, *seMatrizReceptora = nullptr, *seSala = nullptr;
    QLabel *lbSaldoDoadora = nullptr, *lbSaldoReceptora = nullptr, *lbMaedeLeite = nullptr, *lbAvisoAlteracao = nullptr,
           *lbAviso = nullptr;
    TvdDate* daMovimentacao = nullptr;
    TvdMoney *qtAnimais = nullptr, *moDiasLeitao = nullptr;
    TvdEdit* edBaia = nullptr;
    TvdPanel* pnLocalizacao = nullptr;
    QGroupBox* gbAviso = nullptr;

    THistoricoMatrizLactante HistoricoDoadora, HistoricoReceptora;
    bool MaeDeLeite = false;      // the record is (or, in mode I, will be) a nurse movement
    int QuantidadeOriginal = 0;   // the stored quantity (modes A and E)
    QString cdMovMaternidade, cdPartoOrigem, cdPartoDestino;

    static constexpr int MaximoLeitoes = 28;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;
    virtual void ConfiguraPesquisasMatrizes();
    virtual void ValidaMatrizesInformadas();
    virtual int PegaTopoLocalizacao();

    void seMatrizDoadoravdAfterLookup();
    void seMatrizReceptoravdAfterLookup();
    void seMatrizDoadoravdOnLookupError(bool& mostraMensagem);
    void daMovimentacaoExit();
    void moDiasLeitaoExit();
    // False when a date out of order was refused (without messages it is only cleared).
    bool ValidaDatas(bool mensagem);
    void MostraSaldos();
    QString FormataIdadeLeitoes(const THistoricoMatrizLactante& h) const;
    void ConfiguraLocalizacaoMatriz();
    void ConfiguraMaeDeLeite(bool ligado);
    void ValidaIdadeLeitoes();
    void ConfiguraIdadeLeitoes();
    bool Bloqueado() const;

protected:
    void FormCreate() override;
    void FormClose() override;

private:
    bool saindoParaCancelar() const;
    bool salaMatriz() const;
    bool idadeVisivel() const;
    void leParametroIdade();
    // The lookup limited to one sow, found by code (modes A and E).
    void mostraMatriz(TvdSearch* pesquisa, const QString& cdMatriz);
    QString matrizDoParto(const QString& cdParto);
    TvdQuery* m_qyParamMovimento = nullptr;
    bool m_idadeVisivel = false;
};
