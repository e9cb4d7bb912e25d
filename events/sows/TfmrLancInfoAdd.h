#pragma once
// A dated free-text note on a sow, a boar or a lot (emrInfoAdicional). Phases 0 to 2 note
// a sow or a boar, chosen by the kind radio; the lot phases note a lot, and the hospital
// phase always its farm's hospital lot. Altering a note changes its date and text only.
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"

class TvdDate;
class TvdMemo;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;

class TfmrLancInfoAdd : public TfmrFormConfirmarCancelarCadFase {
    Q_OBJECT
public:
    explicit TfmrLancInfoAdd(QWidget* parent = nullptr);

    TvdRadioGroup* raTipo = nullptr;  // 0 sow, 1 boar
    TvdStaticText *stId1 = nullptr, *stdaOcorrencia = nullptr, *stInfo = nullptr;
    TvdSearch* seAnimal = nullptr;
    TvdDate* daOcorrencia = nullptr;
    TvdMemo* memoInfo = nullptr;

    static constexpr int TamanhoInformacao = 255;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void GravaDados() override;
    virtual void raTipoClick();
    void ConfiguraPesquisaLoteInfo();
    // 'F' sow, 'M' boar, 'L' lot: what the note concerns as the window stands.
    QChar TipoAnimal() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool faseDeLote() const { return cdFase > 2; }
    QString m_cdLoteRegistro;  // modes A and E: the record's lot
    bool m_encolhido = false;
};
