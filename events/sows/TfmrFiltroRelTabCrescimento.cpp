/*
 * Prints the growth table of the current company through a report template, with two optional
 * columns. The check boxes do not change the query: they are read while the report prints, by
 * handlers registered under the event names the template uses.
 */
#include "events/sows/TfmrFiltroRelTabCrescimento.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "events/sows/TabelaCrescimento.h"
#include "reportengine/ConjuntoDados.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"

#include <QSqlQuery>

TfmrFiltroRelTabCrescimento::TfmrFiltroRelTabCrescimento(QWidget* dono, TvdConnection* conexao)
    : TfmrFiltroRelBasicos(dono, conexao) {
    setObjectName(QStringLiteral("fmrFiltroRelTabCrescimento"));
    setWindowTitle(QStringLiteral("Listagem Tabela de Crescimento"));
    stOperacaoTela->setText(windowTitle());
    rgOrdenarPor->SetItems({QStringLiteral("Có&digo"), QStringLiteral("&Semana")});
    // The order choice is hidden, so index 1 set here stands and ExecutaRelatorio passes true for
    // the order by week.
    rgOrdenarPor->SetItemIndex(1);
    rgOrdenarPor->hide();
    gbColunas = new TGroupBox(QStringLiteral(" Selecione as colunas adicionais que deseja visualizar no relatório "),
                              vdPanel1 ? vdPanel1 : this);
    gbColunas->setObjectName(QStringLiteral("gbColunas"));
    gbColunas->setGeometry(12, 40, 356, 90);
    ckGPD = new TvdCheckBox(QStringLiteral("&GPD (kg)"), gbColunas);
    ckGPD->setObjectName(QStringLiteral("ckGPD"));
    ckGPD->setGeometry(16, 26, 200, 20);
    ckConsumo = new TvdCheckBox(QStringLiteral("&Consumo de Ração (kg)"), gbColunas);
    ckConsumo->setObjectName(QStringLiteral("ckConsumo"));
    ckConsumo->setGeometry(16, 54, 250, 20);
}

// Runs as the component is printed and hides or shows it by the state of the box at that moment;
// the data is fetched either way.
void TfmrFiltroRelTabCrescimento::ppTextGPDPrint(TComponenteImpresso& c) const { c.visivel = ckGPD->Checked(); }

void TfmrFiltroRelTabCrescimento::ppTextConsumoPrint(TComponenteImpresso& c) const { c.visivel = ckConsumo->Checked(); }

void TfmrFiltroRelTabCrescimento::ExecutaRelatorio() {
    // The printer check of the report base; the basic listing's own query is not this one.
    TfvdFormCustomRelGrafBase::ExecutaRelatorio();
    QSqlQuery q = Base().Conexao().Executa(SQLListagemTabelaCrescimento(vdAplicacao.GetEmpresa(), rgOrdenarPor->ItemIndex() == 1));
    // The template name has to be set before ImprimeDataSet, which receives it through
    // ArquivoRelatorio.
    SetArquivoRelatorio(QStringLiteral("mrTabelaCrescimento.rtm"));
    Base().ImprimeDataSet(ConjuntoDaConsulta(q), ArquivoRelatorio, [this](TRelatorio& r) {
        // The names must match the template's event names exactly. The handlers use this form's
        // check boxes, so the form must outlive the printing.
        r.RegistraEvento(QStringLiteral("ppTextGPDPrint"), [this](TComponenteImpresso& c) { ppTextGPDPrint(c); });
        r.RegistraEvento(QStringLiteral("ppTextConsumoPrint"), [this](TComponenteImpresso& c) { ppTextConsumoPrint(c); });
    });
}
