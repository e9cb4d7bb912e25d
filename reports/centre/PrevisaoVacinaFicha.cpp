#include "reports/centre/PrevisaoVacinaFicha.h"

#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
QDate maximo(TvdConnection& c, const QString& sql) {
    QSqlQuery q = c.Executa(QStringLiteral("SELECT * FROM (") + sql + QLatin1Char(')'));
    return q.next() ? q.value(0).toDate() : QDate();
}
}  // namespace

TPrevisaoVacinaFicha SituacoesPrevisaoVacinaFicha(TvdConnection& c, int cdMatriz, const QString& estado,
                                                  const QString& nuCiclos, const QDate& nascimento) {
    TPrevisaoVacinaFicha r;
    const QString matriz = NumeroSQL(cdMatriz, 0);
    const QString e = estado.trimmed();
    if (e == Traduz(QStringLiteral("Gestante"))) {
        r.situacoes << QStringLiteral("G");
        if (nuCiclos.trimmed() == QLatin1String("1")) r.situacoes << QStringLiteral("G1");
        r.referencia = maximo(c, QStringLiteral("SELECT MAX(dtCobertura) AS Cob FROM emrCobertura WHERE cdMatriz =") + matriz);
    } else if (e == Traduz(QStringLiteral("Lactante"))) {
        r.situacoes << QStringLiteral("L");
        r.referencia = maximo(c, QStringLiteral("SELECT MAX(dtInicioParto) AS Parto FROM emrParto WHERE cdMatriz =") + matriz);
    } else if (e == Traduz(QStringLiteral("Vazia"))) {
        r.situacoes << QStringLiteral("V");
        const QDate desmame = maximo(c, QStringLiteral("SELECT MAX(dtDesmame) AS Desmame FROM emrDesmame WHERE cdMatriz =") + matriz);
        const QDate ocorrencia =
            maximo(c, QStringLiteral("SELECT MAX(dtOcorrencia) AS Ocorrencia FROM emrOcorrencia WHERE cdMatriz =") + matriz +
                          QStringLiteral(" AND cdTipoOcorrencia <> ") + NumeroSQL(5, 0));
        r.referencia = desmame.isValid() && (!ocorrencia.isValid() || desmame >= ocorrencia) ? desmame : ocorrencia;
        if (!r.referencia.isValid()) {
            r.referencia = nascimento;
            if (nuCiclos.trimmed() == QLatin1String("0")) r.situacoes = {QStringLiteral("M")};
        }
    }
    return r;
}

QString ListaSituacoesSQL(const QStringList& situacoes) {
    QStringList r;
    for (const QString& s : situacoes) r << TextoSQL(s);
    return r.join(QLatin1Char(','));
}
