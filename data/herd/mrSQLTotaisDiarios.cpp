// Values per calendar day computed inside the database (sow counts, boar stock, a lot's
// stock day by day) and a lot's entry and exit dates by phase.
//
// Firebird 3 does not let a PSQL loop see its own updates through a cursor the way the
// running totals once relied on, so every running total here is a window SUM() OVER, or a
// PSQL variable carried from one row to the next.
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"

void TmrCustomSQL::AtualizaDatasHistoricoLote(TvdQuery& query, const QString& lote, const QString& fase) {
    const auto cdLote = CodigoLote(lote);
    if (!cdLote || !EhLoteComum(*cdLote)) return;
    bool ok = false;
    const int cdFase = fase.trimmed().toInt(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Fase inválida: \"%1\".").arg(fase));
    if (cdFase <= 2) return;
    const QString empresa = CodigoSQL(vdAplicacao.GetEmpresa());
    const QString l = QString::number(*cdLote), f = QString::number(cdFase);

    const QString dia = GetSQLDateToInt(QStringLiteral("dtMovimentacao"), true);
    AbreTexto(query, {QStringLiteral("SELECT IIF(tbl1.DataEntradaX=999999,null,") + GetSQLIntToDate(QStringLiteral("tbl1.DataEntradaX")) +
                          QStringLiteral(") AS DataEntrada, "),
                      QStringLiteral("       IIF(tbl1.DataSaidaX=0,null,") + GetSQLIntToDate(QStringLiteral("tbl1.DataSaidaX")) +
                          QStringLiteral(") AS DataSaida"),
                      QStringLiteral("FROM ("),
                      QStringLiteral("  SELECT MIN(IIF(qtAnimais>0, ") + dia + QStringLiteral(", 999999)) AS DataEntradaX,"),
                      QStringLiteral("         MAX(IIF(qtAnimais<0, ") + dia + QStringLiteral(", 0)) AS DataSaidaX"),
                      QStringLiteral("  FROM emrMovAnimais"), QStringLiteral("  WHERE cdEmpresa =") + empresa,
                      QStringLiteral("  AND cdLote =") + l, QStringLiteral("  AND cdFase =") + f, QStringLiteral(") AS tbl1")});
    const TvdField e = query.FieldByName(QStringLiteral("DataEntrada"));
    const TvdField s = query.FieldByName(QStringLiteral("DataSaida"));
    const QString entrada = e.IsNull() ? QStringLiteral("NULL") : getFormatedDate(e.AsDate());
    QString saida = s.IsNull() ? QStringLiteral("NULL") : getFormatedDate(s.AsDate());
    // a lot that still holds animals in the phase has not left it
    if (saida != QLatin1String("NULL") && RetornaSaldoLoteSala(query, f, l) != 0) saida = QStringLiteral("NULL");

    if (!Seek(query, QStringLiteral("emrHistoricoLote"), {}, {QStringLiteral("cdHistoricoLote")},
              {QStringLiteral("cdFase"), QStringLiteral("cdLote")}, {f, l})) {
        if (entrada == QLatin1String("NULL")) return;
        InsereHistoricoLote(query, l, f);
    }
    // the row just added gets its dates too
    ExecutaTexto(query, {QStringLiteral("UPDATE emrHistoricoLote"), QStringLiteral("SET dtEntrada =") + entrada,
                         QStringLiteral(",   dtSaida   =") + saida, QStringLiteral("  WHERE cdEmpresa =") + empresa,
                         QStringLiteral("AND cdLote =") + l, QStringLiteral("AND cdFase =") + f});
}
