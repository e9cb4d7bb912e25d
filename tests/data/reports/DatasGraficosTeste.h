#pragma once
// The days table of the graph tests: every day of one year with the farm's own numbering,
// weeks of seven days from 1 January (30 and 31 December belong to week 1 of the next year)
// and batches of 21 days from 1 January (batch 18 starts on 23 December).
#include "core/db/TabelasTemp.h"
#include "data/herd/ContextoGranja.h"
#include "data/reports/ConvencoesGraficos.h"
#include "support/RebanhoTeste.h"

#include <QDate>
#include <QString>

inline void PreencheDatasAno(TRebanhoTeste& r, int ano) {
    RecriaTabelaTemp(QStringLiteral("Datas"));
    const QString inicio = QStringLiteral("CAST('%1-01-01' AS DATE)").arg(ano);
    const int dias = QDate(ano, 1, 1).daysTo(QDate(ano, 12, 31));
    r.Executa(QStringLiteral("INSERT INTO %1 (cdEmpresa, Data, Semana, AnoSemana, nuGrupo, anoGrupo, DataInicioGrupo) "
                             "WITH RECURSIVE N AS (SELECT 0 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < %2) "
                             "SELECT 1, %3 + I, IIF(I >= %2 - 1, 1, I / 7 + 1), IIF(I >= %2 - 1, %4, %5), I / 21 + 1, %5, "
                             "%3 + (I / 21) * 21 FROM N")
                  .arg(ConvencoesGraficos::TabelaDatas())
                  .arg(dias)
                  .arg(inicio)
                  .arg(ano + 1)
                  .arg(ano));
}

// One more day of the table (a day outside the year filled above).
inline void AcrescentaDia(TRebanhoTeste& r, const QDate& dia, int semana, int anoSemana, int grupo) {
    r.Executa(QStringLiteral("INSERT INTO %1 (cdEmpresa, Data, Semana, AnoSemana, nuGrupo, anoGrupo, DataInicioGrupo) "
                             "VALUES (1, '%2', %3, %4, %5, %4, '%2')")
                  .arg(ConvencoesGraficos::TabelaDatas(), dia.toString(Qt::ISODate))
                  .arg(semana)
                  .arg(anoSemana)
                  .arg(grupo));
}

// The farrowing-rate graphs' start: a gestation goal of 114 days, the days of the year and
// empty covering work tables (cycles and previous weanings), which each test fills.
inline void PreparaGraficosParicao(TRebanhoTeste& r, int ano) {
    ContextoGranja.DiasGestacao_R = 114;
    PreencheDatasAno(r, ano);
    RecriaTabelaTemp(QStringLiteral("CobRelCompleto"));
    RecriaTabelaTemp(QStringLiteral("DesmAntRel"));
}
