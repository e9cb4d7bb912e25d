#pragma once
// Registration of a purchase or sale note (evdNota): number, date, entity, total with an
// optional discount or interest, observation and the form of payment, which the financial
// engine turns into the note's entries. Excluding a note deletes its entries; a note that
// animals, lots, feed, vaccines or materials point to is not excluded.
#include "registrations/CadNota.h"
#include "ui/forms/TfmrFormConfirmarCancelarCad.h"

class TGroupBox;
class TvdDate;
class TvdEdit;
class TvdMoney;
class TvdRadioButton;
class TvdSearch;
class TvdStaticText;

class TfmrCadNotaIAE : public TfmrFormConfirmarCancelarCad {
    Q_OBJECT
public:
    explicit TfmrCadNotaIAE(QWidget* parent = nullptr);

    // Presets of the opener: "E" sale, "S" purchase; 'F' when opened from the note centre.
    // Invokable: the feed-mill forms set it by name, without this library.
    Q_INVOKABLE void SetTipoNota(const QString& tipo) { m_tipoNota = tipo.trimmed(); }
    QString TipoNota() const { return m_tipoNota; }
    void SetOrigem(QChar origem) { m_origem = origem; }

    TvdStaticText* stNota = nullptr;
    TvdEdit* edNota = nullptr;
    TvdStaticText* stData = nullptr;
    TvdDate* daNota = nullptr;
    TvdStaticText* stFornecedor = nullptr;
    TvdSearch* seEntidade = nullptr;
    TvdStaticText* stValor = nullptr;
    TvdMoney* moValor = nullptr;
    TvdStaticText* stObs = nullptr;
    TvdEdit* edObs = nullptr;
    TvdStaticText* stSerie = nullptr;
    TvdEdit* edSerie = nullptr;
    TGroupBox* gbDesconto = nullptr;
    TvdRadioButton *rgNaoIncluir, *rbDesconto, *rbJuro;
    TvdStaticText* stDesconto = nullptr;
    TvdMoney* moDesconto = nullptr;
    TvdMoney* peDesconto = nullptr;
    TvdStaticText* stValorFinal = nullptr;
    TvdMoney* moValorFinal = nullptr;
    TGroupBox* gbPagamento = nullptr;
    TvdRadioButton *rbAVista, *rbAPrazo, *rbDeixarPendencia;

    // What the fields hold, as the save writes it.
    TNota Dados() const;
    TAjusteNota Ajuste() const;
    QChar TipoPagamento() const;
    // The result of the last call of the financial engine.
    bool ResultadoFinanceiro() const { return m_resultadoFinanceiro; }

    // The discount/interest choice (sender: the radio clicked).
    void rgNaoIncluirClick(QObject* sender);
    // Recomputes from the amount (moValor or moDesconto) or the percentage (peDesconto).
    void moDescontoExit(QObject* sender);

    void PreparaTela() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void SetaInfoTabela() override;
    void ValidaCamposObrigatorios() override;
    // The screen for a user who may not alter the finance screen: no money, left pending.
    virtual void AjustaSemFinanceiro();
    bool Integradora() const { return m_integradora; }

protected:
    void FormCreate() override;
    void FormClose() override;
    void btConfirmarClick() override;
    void btCancelarClick() override;

private:
    void atualizaTitulo(const QString& titulo);
    QString m_tipoNota;
    QChar m_origem;
    QString m_entidadeOriginal;
    bool m_gravou = false;
    bool m_resultadoFinanceiro = false;
    bool m_integradora = false;
};
