#pragma once
// The repeated heat of a gestating sow (occurrence type 3), with the notice that a new
// mating records it by itself.
#include "events/sows/TfmrCadPerdaReprodutivaIAE.h"

class QLabel;
class TGroupBox;

class TfmrCadRepeticaoCioIAE : public TfmrCadPerdaReprodutivaIAE {
    Q_OBJECT
public:
    explicit TfmrCadRepeticaoCioIAE(QWidget* parent = nullptr);
    void SetaInfoTabela() override;

    TGroupBox* gbAtencao = nullptr;
    QLabel* lbAtencao1 = nullptr;
    QLabel* lbAtencao2 = nullptr;
};
