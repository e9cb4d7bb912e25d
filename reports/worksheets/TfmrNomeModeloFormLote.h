#pragma once
// The lot worksheet's "Mudar o nome do modelo": the chosen model's name in an edit, taken back
// only by Confirmar.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

class TvdEdit;

class TfmrNomeModeloFormLote : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfmrNomeModeloFormLote(const QString& nome, QWidget* parent = nullptr);
    TvdStaticText* stNome = nullptr;
    TvdEdit* edNome = nullptr;
    QString Nome() const;
};
