#pragma once
// The note card: the items of one purchase or sale note ("vdItensNota.rtm", without its summary
// band). The shared dialog reads the note's detail of the plain SQL builder, which has none, so
// it always warns; the herd's subclass (finance) reads the herd SQL object's. The purchase forms
// create the dialog by name and print a note without showing it (ImprimeNota).
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

#include <memory>

class IConjuntoDados;
class TvdSearch;
class TvdStaticText;

class TfvdFiltroRelFichaNota : public TfvdFormFiltroRelBase2002 {
    Q_OBJECT
public:
    explicit TfvdFiltroRelFichaNota(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    TvdStaticText* stNota = nullptr;
    TvdSearch* seNota = nullptr;
    // The items of the chosen note, the report's data ("plNota"); filled by CarregaNota.
    std::shared_ptr<const IConjuntoDados> qyNota;

    // Opens qyNota on the chosen note's items, every date.
    virtual void CarregaNota();
    // The chosen note's items on the button's device; "Não há itens registrados para essa
    // nota." and nothing printed when it has none.
    void ExecutaRelatorio() override;
    // Chooses the note by code and previews it, as the purchase forms do; true when printed.
    Q_INVOKABLE bool ImprimeNota(const QString& cdNota);

protected:
    QString NotaEscolhida() const;

private:
    bool m_impressa = false;
};
