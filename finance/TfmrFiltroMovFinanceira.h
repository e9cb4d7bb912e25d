#pragma once
// The filter of the finance list: the period (the last and the next days, a date window or
// none), the situation, an account (with its notes) and, in the swine product, a note. The
// finance screen names the kind (DefineOperacao) before showing it; the saved row is the
// user's evdFiltroMovFinanceira row of the farm. What it decides lives in
// finance/FiltroMovFinanceira, without a window.
#include "finance/FiltroMovFinanceira.h"
#include "ui/forms/TfvdFiltroBaseData.h"

class TGroupBox;
class TvdCheckBox;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;

class TfvdFiltroMovFinanceira : public TfvdFiltroBaseData {
    Q_OBJECT
public:
    explicit TfvdFiltroMovFinanceira(QWidget* parent = nullptr);

    TvdMoney* DiasDepois = nullptr;
    TvdLabel* stDiasDepois = nullptr;
    TvdRadioGroup* Opcoes = nullptr;
    TGroupBox* gbConta = nullptr;
    TvdRadioButton* raTodasContas = nullptr;
    TvdRadioButton* raContaEspecifica = nullptr;
    TvdStaticText* stConta = nullptr;
    TvdSearch* seNomeConta = nullptr;
    TvdCheckBox* cbIncluirNota = nullptr;

    // "E" income or "S" expense; any other kind raises.
    void DefineOperacao(const QString& tipo);
    QString Operacao() const { return m_tipo; }

    // What the controls hold.
    virtual TFiltroMovFinanceira Filtro() const;
    TFiltroPeriodo Periodo() const override;

    void DefineTabelaFiltro() override;
    void CarregaFiltro() override;
    void ValidaFiltro() override;
    void GravaFiltroComplementar() override;
    void LimpaCampos() override;

    void raTodasContasClick();
    virtual void seNomeContaExit();
    void seNomeContaChange();

protected:
    void FormCreate() override;
    void FormShow() override;
    virtual bool Suino() const { return false; }
    // Applies a saved filter to the controls.
    virtual void MostraFiltro(const TFiltroMovFinanceira& f);

    QString m_tipo;
    QString m_tituloOperacao;  // "Filtro - Despesas"
};

class TfmrFiltroMovFinanceira : public TfvdFiltroMovFinanceira {
    Q_OBJECT
public:
    explicit TfmrFiltroMovFinanceira(QWidget* parent = nullptr);

    TvdRadioButton* raNotaEspecifica = nullptr;
    TvdStaticText* stNota = nullptr;
    TvdSearch* seNota = nullptr;

    TFiltroMovFinanceira Filtro() const override;
    // Leaving the account or the note: the one typed is chosen.
    void seNotaExit();
    void seNomeContaExit() override { seNotaExit(); }

protected:
    void FormShow() override;
    bool Suino() const override { return true; }
    void MostraFiltro(const TFiltroMovFinanceira& f) override;
};
