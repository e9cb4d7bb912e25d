/*
 * Builds the find dialog: a text box and a two-way direction choice that starts at downwards.
 * Callers set and read both through accessors that translate between the radio index and the
 * direction, and confirming without text throws before the base confirm is reached.
 */
#include "ui/forms/TfvdFormLocalizar2002.h"

#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"

TfvdFormLocalizar2002::TfvdFormLocalizar2002(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fvdFormLocalizar2002"));
    setWindowTitle(QStringLiteral("Localizar"));
    resize(330, 190);
    auto* rotulo = new TvdLabel(QStringLiteral("Texto a localizar"), vdPanel1);
    rotulo->setObjectName(QStringLiteral("stLocalizar"));
    rotulo->move(12, AlturaFaixa + 10);
    ebLocalizar = new TvdEdit(vdPanel1);
    ebLocalizar->setObjectName(QStringLiteral("ebLocalizar"));
    ebLocalizar->setGeometry(12, AlturaFaixa + 28, 300, 22);
    rotulo->SetFocusControl(ebLocalizar);
    rgbDirecao = new TvdRadioGroup(vdPanel1);
    rgbDirecao->setObjectName(QStringLiteral("rgbDirecao"));
    rgbDirecao->SetCaption(QStringLiteral(" Direção "));
    rgbDirecao->SetColumns(2);
    rgbDirecao->SetItems({QStringLiteral("Abaixo"), QStringLiteral("Acima")});
    rgbDirecao->SetItemIndex(0);
    rgbDirecao->setGeometry(12, AlturaFaixa + 58, 300, 44);
}

QString TfvdFormLocalizar2002::Texto() const { return ebLocalizar->text(); }
void TfvdFormLocalizar2002::SetTexto(const QString& t) { ebLocalizar->setText(t); }
TDirecaoBusca TfvdFormLocalizar2002::Direcao() const {
    // Index 1 is Acima; every other index reads as Abaixo. SetDirecao uses the same pairing, so
    // the two must change together with the item order.
    return rgbDirecao->ItemIndex() == 1 ? TDirecaoBusca::Acima : TDirecaoBusca::Abaixo;
}
void TfvdFormLocalizar2002::SetDirecao(TDirecaoBusca d) { rgbDirecao->SetItemIndex(d == TDirecaoBusca::Acima ? 1 : 0); }

void TfvdFormLocalizar2002::btConfirmarClick() {
    if (ebLocalizar->text().isEmpty()) {
        // Focus moves first because the throw ends the handler. A text of spaces is not empty and
        // passes.
        ebLocalizar->setFocus();
        throw EvdErro(Traduz(MsgTextoVazio));
    }
    TfvdFormConfirmarCancelarBase2002::btConfirmarClick();
}
