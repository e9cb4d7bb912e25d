/*
 * Lists the current company's vaccines and medicines in a grid and connects that grid to the
 * registration form. Abre fills qyDados, PreparaFormCadastro positions that same query on the
 * chosen row and lends it to the form, and AtualizaGrid runs Abre again and returns to the record
 * concerned.
 */
#include "registrations/TfmrListaVacinas.h"

#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "registrations/CadVacina.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

#include <QTableView>


TfmrListaVacinas::TfmrListaVacinas(QWidget* parent) : TfvdFormCadGridBase2002(parent) {
    setObjectName(QStringLiteral("fmrListaVacinas"));
    setWindowTitle(QStringLiteral("Vacinas/Medicamentos"));
    resize(720, 480);
    lbTitulo->setText(QStringLiteral("Vacinas/Medicamentos"));
    SetFormularioCadastro(QStringLiteral("fmrCadVacinaIAE"));
}

void TfmrListaVacinas::FormCreate() {
    TfvdFormCadGridBase2002::FormCreate();
    pnFiltroBottom->hide();  // the products have no date to filter by
    Abre();
}

void TfmrListaVacinas::Abre() {
    // Without a connection the method stops here, so the grid gets neither columns nor rows.
    qyDados->SetConnection(vdAplicacao.GetADOConnection());
    if (!qyDados->Connection()) return;
    AbreVacinasCadastro(*qyDados, vdAplicacao.GetEmpresa());
    MostraColunas(ColunasListaVacinas());
    if (qyDados->RecordCount() > 0) gridDados->selectRow(0);
}

void TfmrListaVacinas::PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) {
    auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(formCadastro);
    if (!cad) return TfvdFormCadGridBase2002::PreparaFormCadastro(sender, formCadastro, modo);
    // The entry form reads the record from the list's current row.
    const int linha = gridDados->currentIndex().row();
    // An inclusion needs no current record, and linha is -1 when the grid has no current row, so
    // in both cases the query stays where it is.
    if (modo != QLatin1Char('I') && linha >= 0) qyDados->MoveTo(linha);
    cad->SetOperacao(modo);
    cad->SetConexao(qyDados->Connection());
    // The form shares this query rather than a copy, so it must already be on the right record
    // when PreparaTela runs.
    cad->dsDadosCad = qyDados;
    cad->PreparaTela();
}

void TfmrListaVacinas::AtualizaGrid(QObject* sender, QWidget* formCadastro, int resultado) {
    auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(formCadastro);
    if (!cad) return TfvdFormCadGridBase2002::AtualizaGrid(sender, formCadastro, resultado);
    // The key is taken before Abre reloads the rows. After an inclusion the grid's current row is
    // still the old one, so the new code has to come from the form.
    const QString chave = cad->Operacao() == QLatin1Char('I') ? cad->Codigo() : ChaveLinhaAtual(QStringLiteral("cdVacina"));
    Abre();
    LocalizaLinha(QStringLiteral("cdVacina"), chave);
}
