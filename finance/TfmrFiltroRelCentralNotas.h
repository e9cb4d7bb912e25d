#pragma once
// "Listagem de Notas": the notes of a kind (purchase 'S', sale 'E' or both) by period, note,
// entity and order, printed on "vdNota.rtm"; the variant the program opens can list every item
// of the notes instead ("vdItensNota.rtm"). The words per kind come from finance/CentralNotas.
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

class TGroupBox;
class TvdCheckBox;
class TvdDate;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;

class TfvdFiltroRelCentralNotas : public TfvdFormFiltroRelBase2002 {
    Q_OBJECT
public:
    explicit TfvdFiltroRelCentralNotas(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    // The kind the caller opens it for, set before it shows.
    QString TipoNota;

    TGroupBox* gbDados = nullptr;
    TvdDate* daInicial = nullptr;
    TvdDate* daFinal = nullptr;
    TvdSearch* seNota = nullptr;
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;
    TvdRadioGroup* rgOrdenar = nullptr;

    // Captions and lookups for the kind.
    virtual void Prepara();
    void ExecutaRelatorio() override;
    // The report's title: "Notas de Venda" for sale notes, "Notas de Compra" otherwise.
    QString EventoGetTituloRelatorio() const;

protected:
    void showEvent(QShowEvent* e) override;
    virtual bool MostraItens() const { return false; }
};

class TfmrFiltroRelCentralNotas : public TfvdFiltroRelCentralNotas {
    Q_OBJECT
public:
    explicit TfmrFiltroRelCentralNotas(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    TvdCheckBox* cbMostrarItens = nullptr;  // hidden unless the caller shows it

    void cbMostrarItensClick();
    void rgOrdenarClick();

protected:
    bool MostraItens() const override;
};
