/*
 * Adapts the phase-based field picker to the lot card by supplying its captions, its pair of
 * tables and its catalogue, and leaves the handling of the lists to the base class.
 */
#include "reports/pickers/TfmrRelSelecionaCamposFichaLote.h"

#include "core/text/Traduz.h"
#include "ui/controls/TvdDBGrid.h"

#include <QLabel>

TfmrRelSelecionaCamposFichaLote::TfmrRelSelecionaCamposFichaLote(QWidget* parent, TvdConnection* conexao)
    : TfvdFormSelecionaCamposFase(parent, conexao) {
    setObjectName(QStringLiteral("fmrRelSelecionaCamposFichaLote"));
    setWindowTitle(Traduz(QStringLiteral("Operações disponíveis")));
    pnEntradaTitulo->setText(Traduz(QStringLiteral("Operações disponíveis")));
    pnSelecionadas->setText(Traduz(QStringLiteral("Operações selecionados")));
    lbAviso->hide();
}

void TfmrRelSelecionaCamposFichaLote::ConfiguraTabelas() {
    SetTabelaOrigem(QStringLiteral("emrCamposRelFichaLote"));
    SetTabelaSelecao(QStringLiteral("emrConfigRelFichaLote"));
    SetCampoDescricao(QStringLiteral("descricao"));
    SetCampoCodigo(QStringLiteral("cdCampo"));
    SetCampoCodigoSelecao(QStringLiteral("cdCampo"));
    SetCampoDescricaoSelecao(QStringLiteral("descricao"));
    SetLimiteSelecao(0);
}

// Built anew on each call from Fase and the farm's current data, so Fase has to be set before the
// catalogue is asked for.
SelecaoCamposFase::TCatalogo TfmrRelSelecionaCamposFichaLote::Catalogo() {
    return SelecaoCamposFase::FichaLote(Fase, SelecaoCamposFase::TGranjaFicha::Atual());
}
