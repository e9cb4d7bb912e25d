#pragma once
// The abortion of a gestating sow (occurrence type 4).
#include "events/sows/TfmrCadPerdaReprodutivaIAE.h"

class TfmrCadAbortoIAE : public TfmrCadPerdaReprodutivaIAE {
    Q_OBJECT
public:
    explicit TfmrCadAbortoIAE(QWidget* parent = nullptr);
    void SetaInfoTabela() override;
};
