#pragma once
// The lot picker of the closed-lot report: the closed lots of a phase on the left (">" on the
// ones already chosen), the work table GrupoLotes on the right in its order, and a look-up of
// one closed lot that sends it. The opener declares GrupoLotes before opening it and gives the
// phase in the property "cdFase" (negative: every phase).
#include "reports/pickers/TfvdFormSeleciona.h"

class TGroupBox;
class TvdSearch;
class TvdStaticText;

class TfmrRelSelecionaLotes : public TfvdFormSeleciona {
    Q_OBJECT
public:
    explicit TfmrRelSelecionaLotes(QWidget* parent = nullptr, TvdConnection* conexao = nullptr);

    // The opener's input: the phase of the lots; negative, every phase.
    int Fase = -1;
    // The list kind of the look-up (9: one row per lot with movements in the phase).
    int TipoLista = 9;

    TGroupBox* gbLote = nullptr;
    TvdSearch* seLote = nullptr;

    void ConfiguraTabelas() override;
    void CarregaDisponiveis(TvdQuery& query) override;
    void EnviaTodos() override;
    // After a look-up in seLote: the lot of the grid with that name is sent.
    void seLoteAfterLookup();

protected:
    void FormShow() override;

private:
    TvdStaticText* stLote = nullptr;
};
