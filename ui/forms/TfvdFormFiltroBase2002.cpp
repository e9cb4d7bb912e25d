/*
 * Lays a start date, an end date and a clear button over the panel of the confirm/cancel dialog.
 * Confirming has a fixed order: the period is validated, the subclass builds its filter from it,
 * and the base confirm runs last. SetPeriodo and the two date getters carry the period in and out
 * of the date controls.
 */
#include "ui/forms/TfvdFormFiltroBase2002.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/util/Validacao.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdPanel.h"

#include <QGroupBox>

TfvdFormFiltroBase2002::TfvdFormFiltroBase2002(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fvdFormFiltroBase2002"));
    setWindowTitle(QStringLiteral("Filtro"));
    resize(380, 170);
    gbPeriodo = new QGroupBox(QStringLiteral(" Período "), vdPanel1);
    gbPeriodo->setObjectName(QStringLiteral("gbPeriodo"));
    gbPeriodo->setGeometry(12, AlturaFaixa + 8, 350, 64);
    auto* lbIni = new TvdLabel(QStringLiteral("Data &Inicial"), gbPeriodo);
    lbIni->move(10, 18);
    dtInicial = new TvdDate(gbPeriodo);
    dtInicial->setObjectName(QStringLiteral("dtInicial"));
    dtInicial->setGeometry(10, 34, 120, 22);
    lbIni->SetFocusControl(dtInicial);
    auto* lbFim = new TvdLabel(QStringLiteral("Data Fi&nal"), gbPeriodo);
    lbFim->move(150, 18);
    dtFinal = new TvdDate(gbPeriodo);
    dtFinal->setObjectName(QStringLiteral("dtFinal"));
    dtFinal->setGeometry(150, 34, 120, 22);
    lbFim->SetFocusControl(dtFinal);
    btLimpar = new TvdBitBtn(vdPanel1);
    btLimpar->setObjectName(QStringLiteral("btLimpar"));
    btLimpar->setFixedSize(22, 22);
    btLimpar->OnClick = [this] { btLimparClick(); };
    stLimpar = new TvdStaticText(QStringLiteral("&Limpar Filtro"), vdPanel1);
    stLimpar->setObjectName(QStringLiteral("stLimpar"));
    qyFiltro = new TvdQuery(vdAplicacao.GetADOConnection(), this);
}

void TfvdFormFiltroBase2002::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    // The label is sized first because both positions are worked out leftwards from btConfirmar.
    // With btConfirmar at 200 and a label 70 wide, the label lands at 125 and the 22 px button at
    // 101.
    stLimpar->adjustSize();
    stLimpar->move(btConfirmar->x() - stLimpar->width() - 5, stCancelar->y() - 5);
    btLimpar->move(stLimpar->x() - btLimpar->width() - 2, btCancelar->y());
}

QDate TfvdFormFiltroBase2002::DataInicial() const { return dtInicial->GetData(); }
QDate TfvdFormFiltroBase2002::DataFinal() const { return dtFinal->GetData(); }

void TfvdFormFiltroBase2002::SetPeriodo(const QDate& inicio, const QDate& fim) {
    dtInicial->SetData(inicio);
    dtFinal->SetData(fim);
}

void TfvdFormFiltroBase2002::btConfirmarClick() {
    // No result is read here, so just an exception can stop the confirm, and MontaFiltro then does
    // not run on the refused period.
    ValidaPeriodoDatas(DataInicial(), DataFinal(), dtInicial);
    MontaFiltro();
    TfvdFormConfirmarCancelarBase2002::btConfirmarClick();
}

void TfvdFormFiltroBase2002::btLimparClick() { LimpaCampos(); }
