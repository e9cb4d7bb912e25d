#pragma once
// The consumption of a material by a phase and, in the grower phases, by a lot: one 'U' row of
// emrLancamentoMaterial charged to the material's expense account. Only the lot's dates and the
// phase are checked, never the stock. The write lives in events/lots/LancamentoMaterial.
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"

class TvdDate;
class TvdMoney;
class TvdSearch;
class TvdStaticText;

class TfmrLancMaterial : public TfmrFormConfirmarCancelarCadFase {
    Q_OBJECT
public:
    explicit TfmrLancMaterial(QWidget* parent = nullptr);

    TvdStaticText *stMaterial = nullptr, *stLote = nullptr, *stLancamento = nullptr, *stQuantidade = nullptr, *stConta = nullptr;
    TvdSearch *seMaterial = nullptr, *seLote = nullptr, *seNomeConta = nullptr;
    TvdDate* daLancamento = nullptr;
    TvdMoney* qtMaterial = nullptr;

    // The lots offered: in mode I the farm's lots in the phase's situations (and the hospital
    // lots where the farm keeps a hospital or in phase 9), else the row's lot alone, disabled.
    void ConfiguraLotesMaterial();
    // The field of emrMaterial for the form's phase.
    QString RetornaCampoFaseMaterial() const;
    // The lot lookup is part of the form (phases above 2, except the fixed lots of 7 and 9).
    bool LoteVisivel() const;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void LimpaCampos() override;
    void seMaterialvdAfterLookup();
    void seMaterialvdOnAfterCreateForm(QWidget* form);
    void daLancamentoExit();

private:
    void encolhe();
    bool m_encolhido = false;
};
