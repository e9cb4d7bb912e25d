#pragma once
// A small catalogue of the grouped general report's indices and a farm's choice of them, for
// the tests of its rows and its layout: two reproduction indices (one summed, one with a goal),
// one maternity index a room filter leaves out (27) and the nursery's feed conversion.
#include "support/RebanhoTeste.h"

#include <QString>
#include <QStringList>

struct TIndiceCatalogoTeste {
    int cdCampo, cdFase;
    const char* grupo;
    int ordemGrupo, ordemNoGrupo;
    const char* descricao;
    const char* formato;
    const char* dataField;
    const char* somaTotal;
    const char* meta;  // the goal field; empty: none
};

inline const TIndiceCatalogoTeste kCatalogoDesempenhoAgrupado[] = {
    {1, 1, "Coberturas", 1, 1, "Coberturas", "#,0", "nuCoberturas", "S", ""},
    {2, 1, "Coberturas", 1, 2, "Taxa de parição (%)", "#,0.00", "TaxaParicao", "N", "peParicao_R"},
    {27, 2, "Partos", 1, 1, "Partos", "#,0", "nuPartos", "S", ""},
    {40, 3, "Conversão", 1, 1, "Conversão alimentar", "#,0.000", "ConvAlimentar", "N", "Conversao_PC"},
};

// The catalogue, the farm's goals (parição 88.123456, conversion 1.3) and every index chosen by
// `empresa`.
inline void InsereCatalogoDesempenhoAgrupado(TRebanhoTeste& r, int empresa) {
    // the catalogue a new database ships gives way to this one
    QStringList codigos;
    for (const TIndiceCatalogoTeste& i : kCatalogoDesempenhoAgrupado) codigos << QString::number(i.cdCampo);
    r.Executa(QStringLiteral("DELETE FROM emrConfigRelDesempAgrup WHERE cdEmpresa = %1 OR cdCampo NOT IN (%2)").arg(empresa).arg(codigos.join(u',')));
    r.Executa(QStringLiteral("DELETE FROM emrCamposRelDesempAgrup WHERE cdCampo NOT IN (%1)").arg(codigos.join(u',')));
    for (const TIndiceCatalogoTeste& i : kCatalogoDesempenhoAgrupado) {
        const auto t = [](const char* s) { return *s ? QStringLiteral("'%1'").arg(QString::fromUtf8(s)) : QStringLiteral("NULL"); };
        r.Executa(QStringLiteral("UPDATE OR INSERT INTO emrCamposRelDesempAgrup (cdCampo, cdFase, grupo, ordemGrupo, ordemDentroDogrupo, descricao, "
                                 "flNegrito, DiplayFormat, DataField, flSomaTotal, nmMetaSuino) VALUES (%1, %2, %3, %4, %5, %6, 'N', %7, %8, %9, %10) "
                                 "MATCHING (cdCampo)")
                      .arg(i.cdCampo)
                      .arg(i.cdFase)
                      .arg(t(i.grupo))
                      .arg(i.ordemGrupo)
                      .arg(i.ordemNoGrupo)
                      .arg(t(i.descricao), t(i.formato), t(i.dataField), t(i.somaTotal), t(i.meta)));
        r.Executa(QStringLiteral("INSERT INTO emrConfigRelDesempAgrup (IDREGISTRO, cdCampo, cdEmpresa, cdFase) VALUES (%1, %2, %3, %4)")
                      .arg(9000 + i.cdCampo * 10 + empresa)
                      .arg(i.cdCampo)
                      .arg(empresa)
                      .arg(i.cdFase));
    }
    r.Executa(QStringLiteral("DELETE FROM emrMetaSuino WHERE cdEmpresa = %1").arg(empresa));
    r.Executa(QStringLiteral("INSERT INTO emrMetaSuino (cdMetaSuino, cdEmpresa, peParicao_R, Conversao_PC) VALUES (%1, %2, 88.123456, 1.3)")
                  .arg(9000 + empresa)
                  .arg(empresa));
}
