#pragma once
// One account line of a purchase or sale note (evdContaNota): the note, an expense account for
// a purchase note or an income account for a sale note, and the value; the note's lines may
// not pass its total without the user's consent. The feed-mill and swine forms subclass it.
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class TvdCustomSQL;
class TvdMoney;
class TvdSearch;
class TvdStaticText;

class TfvdCadContaNotaIAE : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TfvdCadContaNotaIAE(QWidget* parent = nullptr);

    TvdStaticText* stNota = nullptr;
    TvdSearch* seNota = nullptr;
    TvdStaticText* stConta = nullptr;
    TvdSearch* seNomeConta = nullptr;
    TvdStaticText* stValor = nullptr;
    TvdMoney* moValor = nullptr;

    // The chosen note's kind: "E" sale (income accounts), "S" purchase (expense accounts).
    QString TipoNota = QStringLiteral("E");
    double ValorOriginal = 0;
    int AlturaOriginal = 0;

    void LimpaCampos() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void SetaInfoTabela() override;
    void PreparaTela() override;

    // Labels and account lookup by TipoNota.
    void ConfiguraPesquisaConta();
    double ValorAtual() const;
    double DiferencaValor() const { return ValorAtual() - ValorOriginal; }
    void seNotavdAfterLookup();
    // The account form opened by the account lookup's register button, preset to the note's kind.
    void seNomeContavdOnAfterCreateForm(QWidget* form);
    void ValidaCamposObrigatorios() override;
    // The note-total question (the value's change against the note's items), then the confirm.
    void btConfirmarClick() override;

protected:
    void FormCreate() override;
    // The product's SQL object, whose note detail the total check sums.
    virtual TvdCustomSQL& SQLProduto();
};
