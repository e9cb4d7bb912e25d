/*
 * Chooses the phase sold animals enter the destination lot in, from the lot's own situation or
 * from the destination farm's phases.
 */
#include "data/herd/VendaLoteController.h"

#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/util/Excecoes.h"

int TMrCadVendaLoteIAEController::RetornaFaseDestino(TvdQuery& query, const QString& cdEmpresa, int faseForm,
                                                     const QString& situacaoLote) {
    const QString situacao = situacaoLote.trimmed().toUpper();
    if (situacao.isEmpty() || situacao == QLatin1String("A") || situacao == QLatin1String("F") || situacao == QLatin1String("H")) {
        // The lookup searches after its reference: a sale in phase 4 passes 3, so that 4 itself
        // can be found.
        const int referencia = (faseForm == 0 || faseForm == 2) ? faseForm : faseForm - 1;
        if (!query.Connection()) throw EvdErro(QStringLiteral("Consulta sem conexão [RetornaFaseDestino]"));
        return RetornaProximaFaseEmpresa(*query.Connection(), cdEmpresa.toInt(), referencia);
    }
    bool ok = false;
    // Only the first character counts; if it is no digit, the sale's phase is used.
    const int fase = situacao.left(1).toInt(&ok);
    return ok ? fase : faseForm;
}
