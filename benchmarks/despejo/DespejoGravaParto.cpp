// The rows a farrowing save writes: farrowings saved on sows that are due (one with no piglet
// born alive, weaned at once), then every row of the tables the save and its triggers touch for
// those sows, read inside the same transaction and undone afterwards, so that the sections
// after this one see the farm as it was. The moment of the save and the generated GUIDs are left
// out: they differ on every run.
#include "benchmarks/despejo/SecoesDespejo.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "data/herd/TiposRebanho.h"
#include "data/herd/mrCustomSQL.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTextStream>

namespace {

constexpr int kPartos = 12;

// Every column but the save's moment and the GUID, in the table's order.
QString colunas(TvdConnection& c, const QString& tabela) {
    QSqlQuery q = c.Executa(QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE 1 = 0"));
    const QSqlRecord r = q.record();
    QStringList l;
    for (int i = 0; i < r.count(); ++i) {
        const QString n = r.fieldName(i);
        if (n.compare(QLatin1String("dtRegistro"), Qt::CaseInsensitive) != 0 && n.compare(QLatin1String("GUID"), Qt::CaseInsensitive) != 0) l << n;
    }
    return l.join(QStringLiteral(", "));
}

const TRegistraSecaoDespejo registro(QStringLiteral("GravaParto"), [](const TParametrosDespejo& p, QTextStream& out) {
    TvdConnection& c = *p.conexao;
    QStringList matrizes;
    {
        QSqlQuery q = c.Executa(QStringLiteral("SELECT FIRST %1 M.cdMatriz FROM emrMatriz M JOIN econResumoMatriz R ON R.cdMatriz = M.cdMatriz "
                                               "WHERE M.cdEmpresa = 1 AND M.flSituacao = 'A' AND M.flEstadoReprodutivo = 'G' "
                                               "AND R.DATAULTIMACOBERTURA <= '%2' ORDER BY R.DATAULTIMACOBERTURA, M.cdMatriz")
                                    .arg(kPartos)
                                    .arg(p.fim.addDays(-100).toString(Qt::ISODate)));
        while (q.next()) matrizes << q.value(0).toString().trimmed();
    }
    if (matrizes.isEmpty()) return;
    const QString lista = matrizes.join(QLatin1Char(','));
    TEscopoTransacao t(c);
    TvdQuery q(&c);
    for (int i = 0; i < matrizes.size(); ++i) {
        QSqlQuery a = c.Executa(QStringLiteral("SELECT FIRST 1 cdCobertura, Ciclo FROM emrCobertura WHERE cdMatriz = %1 "
                                               "ORDER BY dtCobertura DESC, cdCobertura DESC")
                                    .arg(matrizes[i]));
        a.next();
        TParto parto;
        parto.cdCobertura = a.value(0).toString();
        parto.ciclo = a.value(1).toString();
        a = QSqlQuery();
        parto.cdEmpresa = QStringLiteral("1");
        parto.cdMatriz = matrizes[i];
        parto.cdTipoParto = QString::number(1 + i % 6);
        parto.nuBaia = QString::number(1 + i);
        parto.dtInicioParto = p.fim;
        parto.nuVivo = i == 1 ? 0 : 10 + i % 5;
        parto.nuNatimorto = i % 3;
        parto.nuMumificado = i % 2;
        parto.pesoLeitegada = parto.nuVivo > 0 ? 1.25 * parto.nuVivo + 0.1 * i : 0;
        parto.cdParto = QString::number(mrSQLFirebird.GetMaxField(q, QStringLiteral("emrParto"), QStringLiteral("cdParto")) + 1);
        QString mov;
        mrSQLFirebird.GravaParto(q, parto, mov);
        out << "# parto " << i << " matriz " << matrizes[i] << " movimento " << (mov == QLatin1String("NULL") ? QStringLiteral("NULL") : QStringLiteral("novo")) << '\n';
    }
    const auto despeja = [&](const QString& tabela, const QString& condicao, const QString& ordem) {
        out << "# " << tabela << '\n';
        DespejaConsulta(c, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4").arg(colunas(c, tabela), tabela, condicao, ordem), out);
    };
    const QString daMatriz = QStringLiteral("cdMatriz IN (") + lista + QLatin1Char(')');
    const QString partos = QStringLiteral("SELECT cdParto FROM emrParto WHERE ") + daMatriz;
    despeja(QStringLiteral("emrParto"), daMatriz, QStringLiteral("cdMatriz, Ciclo"));
    despeja(QStringLiteral("emrMovAnimais"), QStringLiteral("flTipo = 'P' AND cdRelacionado IN (") + partos + QLatin1Char(')'),
            QStringLiteral("cdRelacionado"));
    despeja(QStringLiteral("emrDesmame"), daMatriz, QStringLiteral("cdMatriz, Ciclo, cdCobertura, flDesmameParcial"));
    despeja(QStringLiteral("emrMatriz"), daMatriz, QStringLiteral("cdMatriz"));
    despeja(QStringLiteral("emrDesmameRelatorio"), daMatriz, QStringLiteral("cdMatriz, Ciclo"));
    despeja(QStringLiteral("econResumoMatriz"), daMatriz, QStringLiteral("cdMatriz"));
    despeja(QStringLiteral("ECONDESMAMESPARCIAIS"), QStringLiteral("cdCobertura IN (SELECT cdCobertura FROM emrCobertura WHERE ") + daMatriz + QLatin1Char(')'),
            QStringLiteral("cdCobertura"));
    despeja(QStringLiteral("ECONMORTESPARTOS"), QStringLiteral("cdParto IN (") + partos + QLatin1Char(')'), QStringLiteral("cdParto"));
    t.Rollback();
});

}  // namespace
