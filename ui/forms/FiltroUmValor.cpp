/*
 * A small dialog that lets the user pick one row of a table through a lookup edit. The constructor
 * builds the label and the edit, and ConfiguraConsulta must then point them at a connection, a
 * table and its fields before the dialog is of use. On confirm the typed text is resolved to a row
 * and checked, after which the opener reads the key from that row and the text from the edit.
 */
#include "ui/forms/FiltroUmValor.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"

TfvdFiltroEspecifico::TfvdFiltroEspecifico(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fvdFiltroEspecifico"));
    setWindowTitle(QStringLiteral("Filtro"));
    resize(360, 130);
    stColuna = new TvdLabel(QStringLiteral("Valor"), vdPanel1);
    stColuna->setObjectName(QStringLiteral("stColuna"));
    // The required mark sits on the label, which is tied to the edit through SetFocusControl
    // below.
    stColuna->vdRequiredField = true;
    stColuna->move(12, AlturaFaixa + 10);
    seColuna = new TvdSearch(vdPanel1);
    seColuna->setObjectName(QStringLiteral("seColuna"));
    seColuna->SetvdShowBtnClear(true);
    seColuna->Config.vdSelectFields = QStringList{QStringLiteral("*")};
    seColuna->Config.vdUseLikeOnSearch = true;
    seColuna->setGeometry(12, AlturaFaixa + 28, 330, 22);
    stColuna->SetFocusControl(seColuna);
    btConfirmar->setDefault(true);
}

void TfvdFiltroEspecifico::ConfiguraConsulta(TvdConnection& conexao, const QString& tabela, const QString& campoChave,
                                             const QString& campoNome, const QString& caption) {
    // The names become SQL text of the lookup: only plain identifiers are taken.
    const QString t = ExigeIdentificadorSQL(tabela);
    // Kept because ChaveEscolhida later reads this column from the chosen row; while it is empty,
    // no lookup is run and the key is empty.
    m_campoChave = ExigeIdentificadorSQL(campoChave);
    const QString nome = ExigeIdentificadorSQL(campoNome);
    if (!caption.isEmpty()) stColuna->setText(caption);
    seColuna->SetvdConnection(&conexao);
    // Drops the text of an earlier configuration before the lookup changes table.
    seColuna->Clear();
    TConfigPesquisa& c = seColuna->Config;
    c.vdTableName = t;
    c.vdPrimaryKeyName = m_campoChave;
    c.vdSearchFields = QStringList{nome};
    c.vdTextFields = QStringList{nome};
    c.vdOrderFields = QStringList{nome};
    c.vdGridFields = QStringList{nome};
    // The label's accelerator mark is removed for the window caption: "&Lote" becomes "Lote".
    seColuna->vdSearchFormCaption = stColuna->text().remove(QLatin1Char('&'));
}

QString TfvdFiltroEspecifico::ChaveEscolhida() const {
    if (m_campoChave.isEmpty()) return {};
    return seColuna->RetornaCampo(m_campoChave).AsString().trimmed();
}

QString TfvdFiltroEspecifico::TextoEscolhido() const { return seColuna->text().trimmed(); }

void TfvdFiltroEspecifico::btConfirmarClick() {
    // Resets the dialog's result first, so a refused confirm does not leave an earlier one in
    // place.
    setResult(0);
    // Enter confirms without leaving the edit: the typed text is looked up before it is read.
    if (!m_campoChave.isEmpty()) seColuna->ExecutaLookup(seColuna->text());
    // Must follow the lookup, so that the check sees the edit as the lookup left it.
    ValidaCamposObrigatorios();
    TfvdFormConfirmarCancelarBase2002::btConfirmarClick();
}
