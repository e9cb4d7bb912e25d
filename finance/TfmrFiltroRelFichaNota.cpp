/*
 * Loads the chosen note's items through the herd SQL object for the shared note card.
 */
#include "finance/TfmrFiltroRelFichaNota.h"

#include "data/herd/mrCustomSQL.h"
#include "reportengine/ConjuntoDados.h"
#include "ui/reports/ItensNota.h"

TfmrFiltroRelFichaNota::TfmrFiltroRelFichaNota(QWidget* dono, TvdConnection* conexao) : TfvdFiltroRelFichaNota(dono, conexao) {
    setObjectName(QStringLiteral("fmrFiltroRelFichaNota"));
}

void TfmrFiltroRelFichaNota::CarregaNota() {
    const QString nota = NotaEscolhida();
    // With no note chosen, qyNota becomes an empty in-memory dataset.
    qyNota = nota.isEmpty() ? std::make_shared<TConjuntoDadosMemoria>() : ConsultaItensNota(Base().Conexao(), mrSQLFirebird, nota.toInt());
}
