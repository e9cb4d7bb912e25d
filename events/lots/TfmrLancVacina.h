#pragma once
// A dose of a vaccine or medicine used on a lot of growing pigs: one use row ('U', negative
// quantity) of the pharmacy's ledger. The lot must have had animals in the phase on the
// launch date; a withdrawal period of the product later makes a sale of the lot ask first.
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"

class QLabel;
class TvdDate;
class TvdEdit;
class TvdMoney;
class TvdSearch;
class TvdStaticText;

class TfmrLancVacina : public TfmrFormConfirmarCancelarCadFase {
    Q_OBJECT
public:
    explicit TfmrLancVacina(QWidget* parent = nullptr);

    TvdStaticText *stVacina = nullptr, *stLote = nullptr, *stLancamento = nullptr, *stQuantidade = nullptr, *stLoteVacina = nullptr,
                  *stValidade = nullptr;
    TvdSearch *seVacina = nullptr, *seLote = nullptr;
    QLabel* lbUnidade = nullptr;
    TvdDate *daLancamento = nullptr, *daValidadeVacina = nullptr;
    TvdMoney* qtVacina = nullptr;
    TvdEdit* edLoteVacina = nullptr;

    // The lots offered: in mode I those standing in the phase or a later one (and hospital
    // or closed lots), else the stored lot.
    virtual void ConfiguraPesquisaLoteVacina();
    // The situations listed in mode I for a phase ("4,5,6,H,F" for phase 4).
    static QString SituacoesLote(int fase);

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void LimpaCampos() override;
    void seVacinavdAfterLookup();
    void daLancamentoExit(TvdDate* sender);

protected:
    void FormCreate() override;

private:
    bool m_encolhido = false;
};
