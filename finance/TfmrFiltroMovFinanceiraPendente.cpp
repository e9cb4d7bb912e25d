/*
 * Adds one check box to the period dialog and carries it between the control and the user's saved
 * row. The base class handles the period in each override that calls it, and the flag follows.
 * Reading goes through qyFiltro, while writing goes through GravaForaPendenciaFiltro with the farm
 * and the user.
 */
#include "finance/TfmrFiltroMovFinanceiraPendente.h"

#include "core/db/vdQuery.h"
#include "finance/PendenciasFinanceiras.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

namespace {
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 140;
}

TfmrFiltroMovFinanceiraPendente::TfmrFiltroMovFinanceiraPendente(QWidget* parent) : TfvdFiltroBaseData(parent) {
    setObjectName(QStringLiteral("fmrFiltroMovFinanceiraPendente"));
    lbSemRegistro = new TvdLabel(QStringLiteral("sem registrar as informações financeiras"), vdPanel1);
    lbSemRegistro->setObjectName(QStringLiteral("lbSemRegistro"));
    lbSemRegistro->setGeometry(30, kTopo, 380, 18);
    cbForaPendencia = new TvdCheckBox(QStringLiteral("Mostrar lançamentos que foram tirados da pendência"), vdPanel1);
    cbForaPendencia->setObjectName(QStringLiteral("cbForaPendencia"));
    cbForaPendencia->setGeometry(12, kTopo + 20, 400, 20);
    // The form ends 60 pixels below the top of the check box, which itself sits 20 below kTopo.
    resize(width(), kTopo + 20 + 60);
}

void TfmrFiltroMovFinanceiraPendente::DefineTabelaFiltro() {
    SetTabelaFiltro(QStringLiteral("evdFiltroMovFinanceira"), QStringLiteral("cdFiltroMovFinanceira"));
}

void TfmrFiltroMovFinanceiraPendente::CarregaFiltro() {
    TfvdFiltroBaseData::CarregaFiltro();
    // A closed query or a missing row leaves the box clear. Otherwise only S, once trimmed, checks
    // it; a blank or another letter clears it.
    cbForaPendencia->SetChecked(qyFiltro->Active() && !qyFiltro->IsEmpty() &&
                                qyFiltro->FieldByName(QStringLiteral("flForaPendenciaSemInfo")).AsString().trimmed() == QLatin1String("S"));
}

void TfmrFiltroMovFinanceiraPendente::GravaFiltroComplementar() {
    GravaForaPendenciaFiltro(*qyFiltro->Connection(), EmpresaFiltro(), UsuarioFiltro(), cbForaPendencia->Checked());
}

void TfmrFiltroMovFinanceiraPendente::LimpaCampos() {
    TfvdFiltroBaseData::LimpaCampos();
    cbForaPendencia->SetChecked(false);
}
