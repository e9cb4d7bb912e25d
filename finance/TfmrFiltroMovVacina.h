#pragma once
// The filter of the pharmacy's lists: the period of the saved-filter dialog, a product, an
// entity and, when the farm consumes by purchase, a lot; kept in the user's emrFiltroMovVacina
// row of the farm (written in finance/Farmacia).
#include "ui/forms/TfvdFiltroBaseData.h"

class TvdSearch;
class TvdStaticText;

class TfmrFiltroMovVacina : public TfvdFiltroBaseData {
    Q_OBJECT
public:
    explicit TfmrFiltroMovVacina(QWidget* parent = nullptr);

    TvdStaticText* stVacina = nullptr;
    TvdSearch* seVacina = nullptr;
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;
    TvdStaticText* stLote = nullptr;
    TvdSearch* seLote = nullptr;

    void DefineTabelaFiltro() override;
    void CarregaFiltro() override;
    void GravaFiltroComplementar() override;
    void LimpaCampos() override;

protected:
    void FormCreate() override;
};
