/*
 * Prints the material listing: Ordem turns the chosen option into the sort column, the herd SQL
 * object opens the query with it, and the print base lays the rows out in the template set by the
 * constructor.
 */
#include "finance/TfmrFiltroRelMaterial.h"

#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/base/RelatorioBase.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"

TfmrFiltroRelMaterial::TfmrFiltroRelMaterial(QWidget* dono, TvdConnection* conexao) : TfmrFiltroRelBasicos(dono, conexao) {
    setObjectName(QStringLiteral("fmrFiltroRelMaterial"));
    setWindowTitle(QStringLiteral("Listagem de Materiais"));
    stOperacaoTela->setText(windowTitle());
    SetArquivoRelatorio(QStringLiteral("mrMateriais.rtm"));
}

QString TfmrFiltroRelMaterial::Ordem() const {
    // Index 0 sorts by code; any other index, so also a group with nothing chosen, sorts by name.
    return rgOrdenarPor->ItemIndex() == 0 ? QStringLiteral("M.cdMaterial") : QStringLiteral("M.nmMaterial");
}

void TfmrFiltroRelMaterial::ExecutaRelatorio() {
    TfvdFormCustomRelGrafBase::ExecutaRelatorio();  // the printer check
    TCursorEspera espera;
    TvdQuery q(&Base().Conexao());
    mrSQLFirebird.AbreMateriais(q, {}, {}, Ordem(), true);
    Base().TituloRelatorio = windowTitle();
    Base().ImprimeDataSet(ConjuntoDaConsulta(q), ArquivoRelatorio);
}
