/*
 * Writes a material consumption as one insert or update of emrLancamentoMaterial, and looks up by
 * phase the field that marks usable materials and the farm's fixed lot. The functions do not call
 * one another: the write takes phase and lot as given, so a fixed lot must already be in the
 * record.
 */
#include "events/lots/LancamentoMaterial.h"

#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/sql/LiteralSQL.h"
#include "data/herd/TiposRebanho.h"
#include "data/herd/mrCustomSQL.h"

#include <QDateTime>

void GravaLancamentoMaterial(TvdConnection& conexao, QChar modo, const QString& cdLancamento, const TLancamentoMaterial& l) {
    const QString nulo = QStringLiteral("NULL");
    // Both modes write all of these, so an alteration with an empty lot clears the stored one. A
    // quantity of 2.5 goes in as -2.5; 0 or -3 gives NULL.
    TCamposSQL campos{{QStringLiteral("cdMaterial"), TmrCustomSQL::CodigoOuNulo(l.cdMaterial.trimmed())},
                      {QStringLiteral("cdFase"), QString::number(l.cdFase)},
                      {QStringLiteral("cdLote"), TmrCustomSQL::CodigoOuNulo(l.cdLote.trimmed())},
                      {QStringLiteral("dtLancamento"), l.dtLancamento.isValid() ? mrSQLFirebird.getFormatedDate(l.dtLancamento) : nulo},
                      {QStringLiteral("qtMaterial"), l.quantidade > 0 ? NumeroSQL(-l.quantidade, 5) : nulo},
                      {QStringLiteral("cdConta"), TmrCustomSQL::CodigoOuNulo(l.cdConta.trimmed())}};
    TvdQuery q(&conexao);
    if (modo == QLatin1Char('I')) {
        TCamposSQL c{{QStringLiteral("cdLancamentoMaterial"), TmrCustomSQL::CodigoSQL(cdLancamento)},
                     {QStringLiteral("cdEmpresa"), TmrCustomSQL::CodigoSQL(l.cdEmpresa)},
                     {QStringLiteral("dtRegistro"), mrSQLFirebird.getFormatedDateTime(QDateTime::currentDateTime())},
                     {QStringLiteral("flTipoLancamento"), QStringLiteral("'U'")}};
        mrSQLFirebird.SQLInsert(q, QStringLiteral("emrLancamentoMaterial"), c + campos);
    } else {
        // Any mode other than 'I' lands here; farm, dtRegistro and flTipoLancamento keep their
        // inserted values.
        mrSQLFirebird.SQLUpdate(q, QStringLiteral("emrLancamentoMaterial"), campos,
                                {{QStringLiteral("cdLancamentoMaterial"), TmrCustomSQL::CodigoSQL(cdLancamento)}});
    }
}

QString CampoFaseMaterial(int fase) {
    // Tested first because an empty name from RetornaCampoFase falls back to flReproducao below.
    if (fase == 8) return {};
    const QString campo = RetornaCampoFase(fase);
    return campo.isEmpty() ? QStringLiteral("flReproducao") : campo;
}

qint64 LoteFixoFaseMaterial(int fase, qint64 cdEmpresa) {
    if (fase == 7) return LoteDesclassificadosDaGranja(cdEmpresa);
    if (fase == 9) return LoteHospitalDaGranja(cdEmpresa);
    return 0;
}
