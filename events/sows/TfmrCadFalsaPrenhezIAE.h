#pragma once
// The false pregnancy of a gestating sow (occurrence type 7).
#include "events/sows/TfmrCadPerdaReprodutivaIAE.h"

class TfmrCadFalsaPrenhezIAE : public TfmrCadPerdaReprodutivaIAE {
    Q_OBJECT
public:
    explicit TfmrCadFalsaPrenhezIAE(QWidget* parent = nullptr);
    void SetaInfoTabela() override;
};
