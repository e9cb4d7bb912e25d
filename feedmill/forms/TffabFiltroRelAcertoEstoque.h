#pragma once
// "Listagem --> Acerto Estoque": the counted products of the counts of a period, with the stock
// before each count, the count and the difference, on "fabContagemEstoque.rtm". Opened by
// the mill screen's report button on its stock-count item.
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

class TfrmInsumos;
class TvdBitBtn;
class TvdDate;
class TvdStaticText;

class TffabFiltroRelAcertoEstoque : public TfmrFiltroRelBasicos {
    Q_OBJECT
public:
    explicit TffabFiltroRelAcertoEstoque(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    TvdStaticText* stData = nullptr;
    TvdDate* daInicial = nullptr;
    TvdDate* daFinal = nullptr;
    TfrmInsumos* frmInsumos1 = nullptr;
    TvdBitBtn* btLimparFiltro = nullptr;

    void LimpaFiltro();
    void ExecutaRelatorio() override;

protected:
    void showEvent(QShowEvent* e) override;
};
