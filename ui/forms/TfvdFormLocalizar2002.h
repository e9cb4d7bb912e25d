#pragma once
// The find dialog of the browse windows: the text to find and the direction.
#include "ui/forms/BuscaGrade.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

class TvdEdit;
class TvdRadioGroup;

class TfvdFormLocalizar2002 : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfvdFormLocalizar2002(QWidget* parent = nullptr);

    TvdEdit* ebLocalizar = nullptr;
    TvdRadioGroup* rgbDirecao = nullptr;

    QString Texto() const;
    void SetTexto(const QString& t);
    TDirecaoBusca Direcao() const;
    void SetDirecao(TDirecaoBusca d);

    static inline const QString MsgTextoVazio = QStringLiteral("O campo localizar deve ser preenchido");

protected:
    // An empty text keeps the dialog open.
    void btConfirmarClick() override;
};
