#pragma once
// The note card: the composition of one note ("vdItensNota.rtm", without its summary band), from
// the note's detail of the herd SQL object. The purchase forms create it by name and print a note.
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

class TvdSearch;

class TfmrFiltroRelFichaNota : public TfvdFormFiltroRelBase2002 {
    Q_OBJECT
public:
    explicit TfmrFiltroRelFichaNota(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    TvdSearch* seNota = nullptr;

    // Loads the chosen note's items and shows them; false ("Não há itens registrados para essa
    // nota.") when it has none.
    bool CarregaNota();
    void ExecutaRelatorio() override;
    // Chooses the note and prints it, as the purchase forms do.
    Q_INVOKABLE bool ImprimeNota(const QString& cdNota);
};
