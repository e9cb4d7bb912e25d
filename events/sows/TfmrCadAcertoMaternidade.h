#pragma once
// The maternity stock adjustment: a head count of the farrowing unit on a date against the
// stock the movements give for it; the difference is written as one 'X' movement of phase 2
// (TmrCustomSQL::GravaAcertoMaternidade). Adjustments form a chain in time: none may be
// inserted, altered or excluded while one is dated after it.
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"

class QLabel;
class TGroupBox;
class TvdDate;
class TvdEdit;
class TvdMoney;
class TvdRadioGroup;
class TvdStaticText;

class TfmrCadAcertoMaternidade : public TfmrFormConfirmarCancelarCadFase {
    Q_OBJECT
public:
    explicit TfmrCadAcertoMaternidade(QWidget* parent = nullptr);

    TGroupBox* gbAtencao = nullptr;
    QLabel *lbAtencao1 = nullptr, *lbAtencao2 = nullptr;
    TvdStaticText *stAcerto = nullptr, *stEstoqueData = nullptr, *stContagem = nullptr, *stDiferenca = nullptr,
                  *stObservacao = nullptr;
    TvdDate* dtAcerto = nullptr;
    TvdMoney *moqtEstoqueData = nullptr, *moqtContagem = nullptr, *moqtAcertoEstoque = nullptr;
    TvdRadioGroup* rgTipoAcerto = nullptr;
    TvdEdit* edObservacao = nullptr;

    void SetaInfoTabela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void LimpaCampos() override;

    // The difference of the count against the stock without this adjustment, its direction
    // in rgTipoAcerto ("Saída" 0, "Entrada" 1, none when equal).
    void CalculaDiferenca();
    // Shows why an adjustment on the date may not be written now; true when so.
    bool ExisteAcertoPosterior();
    void dtAcertoExit();
    void moqtContagemExit();
    void btConfirmarClick() override;

    // Stock at the date without this adjustment and the signed difference, as numbers (the
    // edits show them, but read back only their digits).
    int EstoqueData() const { return m_estoque; }
    int Diferenca() const { return m_diferenca; }

private:
    bool saindoParaCancelar() const;
    void mostraEstoque(int estoque);
    int m_estoque = 0;
    int m_diferenca = 0;
    QString m_chave;
};
