#pragma once
// The insert/alter/exclude entry form (mode 'I', 'A' or 'E'): the caller sets the mode, its
// data set and the connection, then PreparaTela; Confirmar validates and saves through the
// life cycle of TCicloCadastro (one transaction with its change-log row). An insert leaves
// the form open for the next record; an alteration or exclusion closes it.
#include "ui/forms/CicloCadastro.h"
#include "ui/forms/LimiteTextoColunas.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

class TvdDate;
class TvdMoney;
class TvdUpDown;

class TfvdFormConfirmarCancelarCad2002 : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfvdFormConfirmarCancelarCad2002(QWidget* parent = nullptr);

    TCicloCadastro Ciclo;
    TvdQuery& qyGeral() { return Ciclo.qyGeral; }
    // The caller's data set (normally the query of the grid that opened the form); its
    // current row is the record altered or excluded.
    TvdQuery* dsDadosCad = nullptr;

    TfvdFormConfirmarCancelarCad2002* SetOperacao(QChar op);
    QChar Operacao() const { return Ciclo.Operacao; }
    void SetCodigo(const QString& c) { Ciclo.Codigo = c; }
    QString Codigo() const { return Ciclo.Codigo; }
    void SetCampoChave(const QString& c) { Ciclo.CampoChave = c; }
    QString CampoChave() const { return Ciclo.CampoChave; }
    void SetNomeTabela(const QString& t) { Ciclo.NomeTabela = t; }
    QString NomeTabela() const { return Ciclo.NomeTabela; }
    void SetControleChave(QWidget* w) { ControleChave = w; }
    void SetQtdeInclusoes(int n) { Ciclo.QtdeInclusoes = n; }
    int QtdeInclusoes() const { return Ciclo.QtdeInclusoes; }
    TfvdFormConfirmarCancelarCad2002* SetAbertoPelaPesquisa(bool v) {
        AbertoPelaPesquisa = v;
        return this;
    }
    void SetMensagemErro(const QString& m) { MensagemErro = m; }
    void SetConexao(TvdConnection* c);
    // An edit saved into a column its name does not spell: bounded by that column's length
    // when the form shows, as the edits named after a column of NomeTabela are.
    void LimitaPelaColuna(QLineEdit* edit, const QString& tabela, const QString& coluna) { TextosOutrasColunas.append({edit, tabela, coluna}); }

    QWidget* PrimeiroControle = nullptr;
    QWidget* ControleChave = nullptr;
    bool AbertoPelaPesquisa = false;
    bool Confirmou() const { return Ciclo.Confirmou; }
    QString MensagemErro;

    // The life-cycle steps the entry forms override.
    virtual QDate PegaDataOperacao();
    virtual void ExecutaOperacao();
    virtual void PreencheCampos() {}
    virtual void GravaDados();
    virtual void ExcluiDados();
    virtual void FocaPrimeiroControle();
    virtual void SetaInfoTabela() {}
    virtual QString ProximoCodigo();
    virtual bool ValidaPeriodoNaAlteracao() { return true; }
    virtual void LocalizaRegistro();
    virtual void AlteraCasasDecimais(TvdMoney* edit, bool paraCima, int decimais);
    virtual void PreparaTela();
    virtual QString PegaValorChave();

    // The click of a decimals stepper: an up-down sitting on a money edit (vdLinkedEdit) whose
    // associate, another money edit, counts the decimals; any other sender is ignored.
    void UpDownClique(QObject* sender, bool paraCima);
    // Routes the stepper's clicks to UpDownClique.
    void LigaUpDown(TvdUpDown* upDown);

    // The Confirmar action; raises what the operation raised (the button shows it).
    void Confirma();
    // The first visible date edit of the form, or none.
    TvdDate* PegaPrimeiraData() const;
    void DesabilitaControles();
    void AjustaCorStaticText();

    // The handlers an entry form gives the lookups whose register button opens this kind of form.
    void eventoOnAfterCreateForm(QObject* sender, QWidget* form);
    void eventoOnAfterCloseForm(QObject* sender, QWidget* form, int resultado);
    // What every lookup's register button does unless its form says otherwise: the entry form
    // opens to include on the given connection, and the code it saved comes back into the lookup.
    static void PreparaInclusaoPelaPesquisa(QWidget* form, TvdConnection* conexao);
    static void DevolveCodigoAPesquisa(QObject* pesquisa, QWidget* form);

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void btConfirmarClick() override;

private:
    QList<TColunaTexto> TextosOutrasColunas;
};
