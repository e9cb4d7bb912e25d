#pragma once
// "Central de Notas": the farm's purchase and sale notes and the account lines that tie a note
// to income and expense accounts, opened from Financeiro › Notas de Compra e Venda. The values,
// the account lines and the listing are shown only to a user who may use the finance screen.
// What it decides lives in finance/CentralNotas.
#include "finance/CentralNotas.h"
#include "ui/forms/TfvdFormCadGrid2ListBase2002.h"

class TvdDBGrid;
class TvdLabel;
class TvdPanel;

class TfmrCentralNotas : public TfvdFormCadGrid2ListBase2002 {
    Q_OBJECT
public:
    explicit TfmrCentralNotas(QWidget* parent = nullptr);

    TvdBitBtn* Botao2 = nullptr;  // "Notas de venda"
    TvdBitBtn* Botao3 = nullptr;  // "Vincular itens à nota"
    TvdPanel* pnAviso = nullptr;

    TvdDBGrid* Grade() const;
    int Grupo() const;  // 0 purchase notes, 1 sale notes, 2 account lines
    bool AcessoFinanceiro() const { return m_financeiro; }
    const TFiltroCentralNotas& Filtro() const { return m_filtro; }

    void AtualizaDados() override;
    void CarregaItens() override;
    void GuardaPeriodo() override;
    void PeriodoPadrao() override;
    void PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) override;
    void LimpaFiltro() override;
    void AplicaFiltro(QObject* sender, QWidget* formFiltro, int resultado) override;
    // The filter caption of the group: the period and the note.
    virtual void MontaTextoFiltro();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void configuraColunas();
    void leFiltro();
    TFiltroCentralNotas m_filtro;
    bool m_financeiro = true;
    QDate m_inicio, m_fim;
};
