// The sow cards of a set of sows: every sow of the farm on a small farm, the sows with the
// longest histories on a large one; each card as the herd screen opens it, then the cards of
// the first sows together as the report centre prints them (two per sheet, the last litters).
#include "benchmarks/despejo/SecoesDespejo.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "data/reports/mrSQLFichaMatriz.h"

#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

namespace {

constexpr int kTodasAte = 1000;  // a farm with more sows than this dumps only the longest histories
constexpr int kMaisLongas = 200;
constexpr int kJuntas = 20;

QStringList matrizes(TvdConnection& c, const QString& empresa) {
    const QString filtro = empresa == QLatin1String("*") ? QStringLiteral("1 = 1") : QStringLiteral("M.cdEmpresa = ") + QString::number(empresa.toInt());
    QSqlQuery q = c.Executa(QStringLiteral("SELECT COUNT(*) FROM emrMatriz M WHERE ") + filtro);
    const int total = q.next() ? q.value(0).toInt() : 0;
    q = c.Executa(QStringLiteral("SELECT %1 M.cdMatriz FROM emrMatriz M WHERE %2 ORDER BY "
                                 "(SELECT COUNT(*) FROM emrCobertura C WHERE C.cdMatriz = M.cdMatriz) DESC, M.cdMatriz")
                      .arg(total > kTodasAte ? QStringLiteral("FIRST %1").arg(kMaisLongas) : QString(), filtro));
    QStringList l;
    while (q.next()) l << q.value(0).toString().trimmed();
    return l;
}

void despejaQuery(TvdQuery& q, QTextStream& out) {
    out << q.FieldNames().join(QLatin1Char('\t')) << '\n';
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList linha;
        for (int i = 0; i < q.FieldCount(); ++i) linha << TextoDespejo(q.Fields(i).Value());
        out << linha.join(QLatin1Char('\t')) << '\n';
    }
}

const TRegistraSecaoDespejo registro(QStringLiteral("FichaMatriz"), [](const TParametrosDespejo& p, QTextStream& out) {
    const QStringList todas = matrizes(*p.conexao, p.empresa);
    for (const QString& m : todas) {
        out << "# matriz " << m << '\n';
        TvdQuery q(p.conexao);
        TmrSQLFichaMatriz::GeraFichaMatriz(q, m, false, false);
        despejaQuery(q, out);
        q.Close();
        // her totals as the other readers of the table find them
        DespejaConsulta(*p.conexao, QStringLiteral("SELECT * FROM %1 ORDER BY cdMatriz").arg(RetornaTabelaTemp(QStringLiteral("FichaMatrizResumo"))),
                        out);
    }
    const QString juntas = QStringList(todas.mid(0, kJuntas)).join(QLatin1Char(','));
    if (juntas.isEmpty()) return;
    for (const bool ultimos : {true, false})
        for (const bool duas : {false, true}) {
            out << "# juntas, duas por folha " << duas << (ultimos ? ", dois últimos partos\n" : ", todos os partos\n");
            TvdQuery q(p.conexao);
            TmrSQLFichaMatriz::GeraFichaMatriz(q, juntas, duas, ultimos);
            despejaQuery(q, out);
        }
});

}  // namespace
