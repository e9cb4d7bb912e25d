#pragma once
// The herd's note card: the shared note card dialog over the note detail of the herd SQL object.
// The purchase forms create it by name ("fmrFiltroRelFichaNota") and print a note with it.
#include "ui/reports/TfvdFiltroRelFichaNota.h"

class TfmrFiltroRelFichaNota : public TfvdFiltroRelFichaNota {
    Q_OBJECT
public:
    explicit TfmrFiltroRelFichaNota(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    // The chosen note's items from the herd SQL object's note detail.
    void CarregaNota() override;
};
