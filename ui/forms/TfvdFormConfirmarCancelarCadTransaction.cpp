#include "ui/forms/TfvdFormConfirmarCancelarCadTransaction.h"

#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"

TfvdFormConfirmarCancelarCadTransaction::TfvdFormConfirmarCancelarCadTransaction(QWidget* parent)
    : TfvdFormConfirmarCancelarCad2002(parent) {}

void TfvdFormConfirmarCancelarCadTransaction::desfazPropria() { Ciclo.CancelaTransacao(); }

void TfvdFormConfirmarCancelarCadTransaction::PreparaTela() {
    TfvdFormConfirmarCancelarCad2002::PreparaTela();
    // A second preparation starts over: what the form began and did not commit goes away.
    desfazPropria();
    Ciclo.IniciaTransacao();
}

void TfvdFormConfirmarCancelarCadTransaction::LimpaCampos() {
    TfvdFormConfirmarCancelarCad2002::LimpaCampos();
    // The committed insert ended the transaction; the next record gets a new one.
    Ciclo.IniciaTransacao();
}

void TfvdFormConfirmarCancelarCadTransaction::ExecutaOperacao() {
    Ciclo.ValorChaveAtual = PegaValorChave();
    // The log keeps the record as it stands in the form's transaction, before this save.
    Ciclo.ExecutaOperacao({.transacaoDaForma = true, .logAntesDaAlteracao = true});
}

void TfvdFormConfirmarCancelarCadTransaction::FormClose() {
    TfvdFormConfirmarCancelarCad2002::FormClose();
    try {
        desfazPropria();
    } catch (const std::exception& e) {
        // Closing goes on; the connection ends the transaction when it is closed.
        GravaLogSQL(QStringLiteral("FormClose: ") + MensagemDaExcecao(e));
    }
}
