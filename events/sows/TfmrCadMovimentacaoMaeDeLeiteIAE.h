#pragma once
// A nurse sow: an empty sow, weaned or aborted, given piglets of other litters to raise. She
// gets a covering and a farrowing of her own holding only the received piglets
// (TmrCustomSQL::GravaMatrizMaeDeLeite), and becomes lactating again; excluding the record
// takes both away and leaves her empty. Once her litter is weaned the record is read-only.
#include "data/herd/MatrizLactanteController.h"
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"

class QLabel;
class TvdDate;
class TvdEdit;
class TvdMoney;
class TvdSearch;
class TvdStaticText;

class TfmrCadMovimentacaoMaeDeLeiteIAE : public TfmrFormConfirmarCancelarCadFase {
    Q_OBJECT
public:
    explicit TfmrCadMovimentacaoMaeDeLeiteIAE(QWidget* parent = nullptr);

    TvdStaticText *stMatrizMaeLeite = nullptr, *stDataMovimentacao = nullptr, *stQuantidade = nullptr, *stDataMediaNasc = nullptr,
                  *stSala = nullptr, *stBaia = nullptr;
    TvdSearch *seMaeDeLeite = nullptr, *seSala = nullptr;
    TvdDate* daMovimentacao = nullptr;
    TvdMoney *qtAnimais = nullptr, *moDiasLeitao = nullptr;
    TvdEdit* edBaia = nullptr;
    QLabel* lbAvisoAlteracao = nullptr;

    THistoricoMatrizLactante HistoricoLactante;
    QString cdPartoMaeDeLeite;  // the nurse farrowing (the record)

    static constexpr int MaximoLeitoes = 28;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;
    virtual void ConfiguraPesquisaMaeDeLeite();

    void seMaeDeLeitevdAfterLookup();
    // A typed identification the list does not hold: an inactive sow or one in another state
    // is explained (and the lookup's own message dropped); anything else keeps that message.
    void seMatrizDoadoravdOnLookupError(bool& mostraMensagem);
    void daMovimentacaoExit();
    void moDiasLeitaoExit();
    void ValidaDataMaeDeLeite();
    void ValidaIdadeLeitoes();

protected:
    void FormCreate() override;

private:
    bool saindoParaCancelar() const;
    bool salaMatriz() const;
    // The piglet movement screen's "IdadeMedia" row, on qyParamMovimento.
    void leParametroIdade();
    TvdQuery* m_qyParamMovimento = nullptr;
    QString m_cdCobertura;
};
