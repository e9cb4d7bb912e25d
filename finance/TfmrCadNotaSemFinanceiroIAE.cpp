/*
 * Adds a purchase or sale choice to the inherited note form, keeping the radio index, the note's
 * kind ("S" for index 0, "E" for index 1) and the party's label in step.
 */
#include "finance/TfmrCadNotaSemFinanceiroIAE.h"

#include "core/text/Traduz.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"

TfmrCadNotaSemFinanceiroIAE::TfmrCadNotaSemFinanceiroIAE(QWidget* parent) : TfmrCadNotaIAE(parent) {
    setObjectName(QStringLiteral("fmrCadNotaSemFinanceiroIAE"));
    // Shares gbPagamento's parent so that PreparaTela can place it using that group's coordinates.
    rgTipoNota = new TvdRadioGroup(gbPagamento->parentWidget());
    rgTipoNota->setObjectName(QStringLiteral("rgTipoNota"));
    rgTipoNota->SetCaption(QStringLiteral(" Tipo de Nota "));
    rgTipoNota->SetItems({QStringLiteral("Nota de compra"), QStringLiteral("Nota de venda")});
    rgTipoNota->SetColumns(2);
    rgTipoNota->SetItemIndex(0);
    // Assigned after the first SetItemIndex, so the initial selection cannot run the handler
    // during construction.
    rgTipoNota->OnClick = [this] { rgTipoNotaClick(); };
}

void TfmrCadNotaSemFinanceiroIAE::PreparaTela() {
    // A new note gets its kind before the inherited preparation runs; in other modes the kind is
    // only read afterwards.
    if (Operacao() == QLatin1Char('I')) {
        SetTipoNota(QStringLiteral("S"));
        rbDeixarPendencia->setChecked(true);
    }
    TfmrCadNotaIAE::PreparaTela();
    // the kind's choice below the payment group
    rgTipoNota->setGeometry(gbPagamento->x(), gbPagamento->geometry().bottom() + 8, gbPagamento->width(), 46);
    // With gbPagamento ending at 349, the group starts at 357, ends at 402 and the form becomes
    // 462 high.
    resize(width(), rgTipoNota->geometry().bottom() + 60);
    rgTipoNota->SetItemIndex(TipoNota() == QLatin1String("E") ? 1 : 0);
    // This 'E' is the deletion mode, unlike the "E" of TipoNota, which means a sale.
    rgTipoNota->setEnabled(Operacao() != QLatin1Char('E'));
    const QString modo = Operacao() == QLatin1Char('A')   ? QStringLiteral("Alteração")
                         : Operacao() == QLatin1Char('E') ? QStringLiteral("Exclusão")
                                                          : QStringLiteral("Inclusão");
    stOperacaoTela->setText(Traduz(QStringLiteral("Nota de Compra/Venda")) + QStringLiteral(" - ") + Traduz(modo));
}

void TfmrCadNotaSemFinanceiroIAE::rgTipoNotaClick() {
    const bool venda = rgTipoNota->ItemIndex() == 1;
    SetTipoNota(venda ? QStringLiteral("E") : QStringLiteral("S"));
    stFornecedor->setText(Traduz(venda ? QStringLiteral("&Cliente") : QStringLiteral("&Fornecedor")));
}
