#pragma once
// The consumption of a material in a phase (and, in the grower phases, by a lot), without a
// window: one 'U' row of emrLancamentoMaterial charged to the material's expense account. It
// is not held against the stock: a consumption above it is written and the stock goes negative.
#include <QDate>
#include <QString>

class TvdConnection;

struct TLancamentoMaterial {
    QString cdEmpresa, cdMaterial, cdLote, cdConta;  // empty: NULL
    int cdFase = 0;
    QDate dtLancamento;     // invalid: NULL
    double quantidade = 0;  // as typed; written negative, NULL when not above zero
};

// Mode 'I' inserts the row under `cdLancamento` (dtRegistro now, flTipoLancamento 'U'); mode
// 'A' rewrites material, phase, lot, date, quantity and account.
void GravaLancamentoMaterial(TvdConnection& conexao, QChar modo, const QString& cdLancamento, const TLancamentoMaterial& l);

// The field of emrMaterial that marks a material as used in the phase; empty for phase 8
// (every material).
QString CampoFaseMaterial(int fase);
// The farm's fixed lot of phases 7 (discarded animals) and 9 (hospital); 0 for the others.
qint64 LoteFixoFaseMaterial(int fase, qint64 cdEmpresa);
