/*
 * Opens the configuration dialogs of the report centre and tells the caller whether the user
 * confirmed. The two lot pickers share one template that sets the phase and runs them modally,
 * while the others go through their own class's static call or a dialog on the stack. The dialogs
 * do the editing themselves; just the breed choice comes back through the caller's lists.
 */
#include "reports/centre/ConfiguracoesRelManejo.h"

#include "core/text/Traduz.h"
#include "reports/pickers/TfmrRelSelecionaCamposDesemp.h"
#include "reports/pickers/TfmrRelSelecionaCamposFichaLote.h"
#include "reports/pickers/TfmrRelSelecionaCamposLotesFechados.h"
#include "reports/pickers/TfmrRelSelecionaRacas.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/forms/TfvdConfigIntervalos.h"

#include <QPointer>

namespace {

// Opens a picker of one phase modally; true when confirmed.
template <class T>
bool configuraFase(QWidget* dono, int fase) {
    // The owner can be destroyed while exec runs its event loop and take the dialog with it. The
    // guarded pointer then turns null, which counts as not confirmed and makes the delete
    // harmless.
    QPointer<T> f = new T(dono);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->Fase = fase;
    f->GaranteCriacao();
    const int resultado = f->exec();
    const bool confirmado = f && resultado == mrOk;
    delete f.data();
    return confirmado;
}

}  // namespace

bool ConfiguraFaixasCiclo(QWidget* dono, TvdConnection& conexao) {
    TfvdConfigIntervalos d(conexao, dono);
    d.Configura(QStringLiteral("CCO"), Traduz(QStringLiteral("Ciclo")), 0, {});
    return d.exec() == QDialog::Accepted;
}

bool ConfiguraIndicesDesempenho(QWidget* dono, const QString& fase) { return TfmrRelSelecionaCamposDesemp::Configura(dono, fase); }

bool SelecionaRacasComparacao(QWidget* dono, QStringList& codigos, QStringList& nomes) {
    return TfmrRelSelecionaRacas::Seleciona(dono, codigos, nomes);
}

bool ConfiguraIndicesLotesFechados(QWidget* dono, int fase) { return configuraFase<TfmrRelSelecionaCamposLotesFechados>(dono, fase); }

bool ConfiguraOperacoesFichaLote(QWidget* dono, int fase) { return configuraFase<TfmrRelSelecionaCamposFichaLote>(dono, fase); }
