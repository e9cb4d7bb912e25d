#pragma once
// Deaths in a lot of growing pigs (movement 'O') with their cause. A salvaged death (the
// carcasses were sold) also keeps its income entry in the finance table, written, updated
// and deleted in the death's own transaction.
#include "events/lots/TfmrCadMovimentacaoBaseIAE.h"

class TGroupBox;
class TvdCheckBox;

class TfmrCadMorteIAE : public TfmrCadMovimentacaoBaseIAE {
    Q_OBJECT
public:
    explicit TfmrCadMorteIAE(QWidget* parent = nullptr);

    TvdStaticText *stCausa = nullptr, *stValor = nullptr, *stEntidade = nullptr;
    TvdSearch *seCausa = nullptr, *seEntidade = nullptr;
    TvdCheckBox* cbAproveitavel = nullptr;
    TGroupBox* gbAproveitavel = nullptr;
    TvdMoney* Valor = nullptr;

    // 7 for phases 5, 6 and 8, else 6: fixed when the form is prepared.
    QString Conta() const { return m_conta; }
    bool OfereceAproveitavel() const { return m_ofereceAproveitavel; }

    void PreparaTela() override;
    void PreencheCampos() override;
    void PegaValoresMovimento(TValoresMovimento& v) override;
    void GravaDados() override;
    void ExcluiDados() override;
    void AposIncluirMovimento(const QString& codigo) override;
    void AposAlterarMovimento(const QString& codigo) override;
    void AposExcluirMovimento(const QString& codigo) override;
    void LimpaCampos() override;
    virtual void PosicionaLocalizacaoLote() {}
    void GravaVendaAproveitamento(const QString& codigo);
    void VerificaEstoqueAproveitamento();
    void cbAproveitavelClick();

protected:
    void FormCreate() override;

private:
    void ajustaAltura();
    QString m_conta = QStringLiteral("6");
    bool m_ofereceAproveitavel = true;
    int m_alturaBase = 0;
};
