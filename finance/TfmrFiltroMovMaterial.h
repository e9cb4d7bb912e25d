#pragma once
// The filter of the material store's lists: the period (the last days, a date window or none),
// a material, a supplier and, on a farm that books consumption by purchase, a lot. The saved row
// is the user's emrFiltroMovMaterial row of the farm (finance/Almoxarifado).
#include "ui/forms/TfvdFiltroBaseData.h"

class TvdSearch;
class TvdStaticText;

class TfmrFiltroMovMaterial : public TfvdFiltroBaseData {
    Q_OBJECT
public:
    explicit TfmrFiltroMovMaterial(QWidget* parent = nullptr);

    TvdStaticText* stMaterial = nullptr;
    TvdSearch* seMaterial = nullptr;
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
    void FormShow() override;
};
