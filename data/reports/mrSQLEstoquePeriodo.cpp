// Stock over a period (see mrSQLEstoquePeriodo.h).
#include "data/reports/mrSQLEstoquePeriodo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }

// The mean of Datas.Valor of the current farm over the period, once a builder filled it.
double mediaDatas(TvdQuery& query, const QDate& inicio, const QDate& fim, const QString& alias) {
    // Divides by the days found in Datas, not by the calendar length of the period: values 100,
    // 101 and 102 give 303 over 3, or 101. With no days the divisor becomes 1, which avoids a
    // division by zero. The alias only names the field read back below.
    query.Close();
    query.SQL() = QStringList{QStringLiteral("SELECT SUM(A.Valor)/"),
                              QStringLiteral("       IIF(COUNT(A.Data)>0,COUNT(A.Data),1) AS ") + alias,
                              QStringLiteral("FROM ") + RetornaTabelaTemp(QStringLiteral("Datas")) + QStringLiteral(" AS A"),
                              QStringLiteral("WHERE A.cdEmpresa =") + TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa()),
                              QStringLiteral("AND A.Data >= ") + s().getFormatedDate(inicio),
                              QStringLiteral("AND A.Data <= ") + s().getFormatedDate(fim)};
    query.Open();
    const double media = query.FieldByName(alias).AsFloat();
    query.Close();
    // A negative mean is returned as 0.
    return media > 0 ? media : 0;
}

}  // namespace

void TmrSQLEstoquePeriodo::GeraEstoqueLeitaoFase(TvdQuery& Query, const QString& Fases, const QDate& DataInicial, const QDate& DataFinal) {
    // Must run before the select below, which takes its days from Datas.
    s().PreparaDatas(Query, DataInicial, DataFinal);
    s().LimpaTabelaTemp(QStringLiteral("EstoqueLeitaoFase"));
    const QString lista = Fases.trimmed().isEmpty() ? QString() : TmrCustomSQL::ListaCodigosSQL(Fases);
    // The column is left unqualified because this text goes into three places with different table
    // aliases.
    const QString F = lista.isEmpty() ? QStringLiteral("AND cdFase > 2") : QStringLiteral("AND cdFase IN (") + lista + QLatin1Char(')');
    const QString lote = ContextoGranja.flHospital.trimmed() == QLatin1String("V") ? QString() : QStringLiteral("AND cdLote > 0");
    const QString inicio = s().getFormatedDate(DataInicial), fim = s().getFormatedDate(DataFinal);
    const QString farm = FiltroEmpresa();
    Query.Close();
    // The opening row sums movements up to and including the start, and the daily rows begin
    // strictly after it, so none counts twice. Pairing every day with every phase gives quiet days
    // a row with 0. With 500 animals at the start and 20 entering two days later, the rows are
    // stock 500, then operations 0 and 20. The order by phase, ordem and date puts each opening
    // row ahead of its days, as a running balance (500, 500, 520) requires.
    Query.SQL() = QStringList{
        QStringLiteral("select * from ("),
        QStringLiteral("SELECT 1 as ordem, cdFase, ") + inicio + QStringLiteral(" as dtMovimentacao, 0 as qtOperacao, sum(qtAnimais) as qtEstoque"),
        QStringLiteral("FROM emrMovAnimais as M"),
        QStringLiteral("WHERE M.") + farm,
        QStringLiteral("AND dtMovimentacao <= ") + inicio,
        F,
        lote,
        QStringLiteral("group by cdFase"),
        QStringLiteral("UNION"),
        QStringLiteral("SELECT  2 as ordem, DF.cdFase, ") + s().GetSQLDateTimeToDate(QStringLiteral("DF.data")) +
            QStringLiteral(" as dtMovimentacao, iif(qtOperacao IS NULL,0,qtOperacao) AS qtOperacao, 0 as qtEstoque"),
        QStringLiteral("FROM (SELECT D.data, F.cdFase FROM ") + RetornaTabelaTemp(QStringLiteral("Datas")) + QStringLiteral(" AS D, emrFase AS F"),
        QStringLiteral("  WHERE D.data > ") + inicio + QStringLiteral(" AND D.data <= ") + fim,
        QStringLiteral("  ") + F,
        QStringLiteral("  GROUP BY D.data, F.cdFase) AS DF"),
        QStringLiteral("LEFT JOIN (SELECT cdFase, dtMovimentacao, SUM(qtAnimais) as qtOperacao"),
        QStringLiteral("  FROM emrMovAnimais"),
        QStringLiteral("  WHERE ") + farm,
        QStringLiteral("  AND dtMovimentacao > ") + inicio + QStringLiteral(" AND dtMovimentacao <= ") + fim,
        QStringLiteral("  ") + F,
        QStringLiteral("  ") + lote,
        QStringLiteral("  GROUP BY cdFase, dtMovimentacao) AS M on M.cdFase = DF.cdFase and M.dtMovimentacao = DF.data"),
        QStringLiteral(")"),
        QStringLiteral("order by cdFase, ordem, dtMovimentacao")};
    // The select has only been set as text, not opened; it is handed over in that state.
    s().CalculaEstoqueFases(Query);
}

double TmrSQLEstoquePeriodo::RetornaEstoqueMedioMatrizes(TvdQuery& Query, const QDate& DataInicial, const QDate& DataFinal) {
    // Has to come before mediaDatas, which averages whatever Datas.Valor holds at that moment.
    s().PreencheEstoqueMatrizDia(Query, {}, DataInicial, DataFinal, {}, {}, {});
    return mediaDatas(Query, DataInicial, DataFinal, QStringLiteral("SaldoMatrizes"));
}

double TmrSQLEstoquePeriodo::RetornaEstoqueMedioReprodutores(TvdQuery& Query, const QDate& DataInicial, const QDate& DataFinal) {
    // The boars' figures go through the same Datas.Valor column, so each mean must be read before
    // the next one is prepared.
    s().CalculaSaldoInicialReprodutores(Query, DataInicial, DataFinal);
    return mediaDatas(Query, DataInicial, DataFinal, QStringLiteral("SaldoMachos"));
}
