/*
 * Turns a sow's reproductive state into the situations and the reference date of the vaccination
 * forecast, then runs that forecast for the card rows. PrevisoesVacinaFichas walks the rows, takes
 * each sow code once and asks SituacoesPrevisaoVacinaFicha what to query. It then copies the
 * result under the sow's code into one in-memory set with fixed columns. A state that matches none
 * of the three translated names yields no situations, and that sow adds no rows.
 */
#include "reports/centre/PrevisaoVacinaFicha.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "data/reports/mrSQLFichaMatriz.h"
#include "reportengine/ConjuntoDados.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
// MAX over no rows still returns one row holding NULL, which toDate turns into an invalid date; a
// query without rows gives the same invalid date.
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
        // A first-cycle pregnancy asks for both G and G1, so the general forecasts are kept.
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
        // The later of weaning and occurrence wins, and weaning wins a tie. Weaned on day 10 with
        // an occurrence on day 12 gives day 12. With neither, the date stays invalid and the birth
        // date takes over below.
        r.referencia = desmame.isValid() && (!ocorrencia.isValid() || desmame >= ocorrencia) ? desmame : ocorrencia;
        if (!r.referencia.isValid()) {
            r.referencia = nascimento;
            // Replaces V instead of adding to it, and only for zero cycles with no weaning or
            // occurrence found.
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

std::shared_ptr<const IConjuntoDados> PrevisoesVacinaFichas(TvdConnection& c, const IConjuntoDados& fichas, bool mostra) {
    const QStringList colunas{QStringLiteral("cdMatriz"), QStringLiteral("dtPrevisaoVacina"), QStringLiteral("Quantidade"),
                              QStringLiteral("nmUnidade"), QStringLiteral("nmVacina")};
    auto r = std::make_shared<TConjuntoDadosMemoria>(colunas);
    if (!mostra) return r;
    const QStringList nomes = fichas.Colunas();
    const auto coluna = [&nomes](const char* nome) {
        for (int i = 0; i < nomes.size(); ++i)
            if (nomes[i].compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return i;
        return -1;
    };
    const int matriz = coluna("cdMatriz"), estado = coluna("EstadoReprodutivo"), ciclos = coluna("nuCiclos"), nascimento = coluna("dtNascimento");
    if (matriz < 0 || estado < 0) return r;
    QList<int> vistas;
    TvdQuery q(&c);
    for (int l = 0; l < fichas.NumLinhas(); ++l) {
        const int cd = fichas.Valor(l, matriz).toInt();
        // The card may repeat a sow over several rows; a second block would print her forecast
        // twice.
        if (vistas.contains(cd)) continue;
        vistas << cd;
        const TPrevisaoVacinaFicha p =
            SituacoesPrevisaoVacinaFicha(c, cd, fichas.Valor(l, estado).toString(), ciclos < 0 ? QString() : fichas.Valor(l, ciclos).toString().trimmed(),
                                         nascimento < 0 ? QDate() : fichas.Valor(l, nascimento).toDate());
        if (p.situacoes.isEmpty()) continue;
        TmrSQLFichaMatriz::RetornaPrevisaoVacinasMatriz(q, ListaSituacoesSQL(p.situacoes), p.referencia);
        const std::shared_ptr<TConjuntoDadosMemoria> linhas = ConjuntoDaConsulta(q);
        QList<int> de;
        for (int i = 1; i < colunas.size(); ++i) {
            // A column the query does not return stays at -1 and becomes a null value below, so
            // the rows keep the width of colunas.
            int k = -1;
            for (int j = 0; j < linhas->Colunas().size(); ++j)
                if (linhas->Colunas()[j].compare(colunas[i], Qt::CaseInsensitive) == 0) k = j;
            de << k;
        }
        for (int i = 0; i < linhas->NumLinhas(); ++i) {
            // The sow code goes first, then the values in the order of colunas, because
            // AdicionaLinha gets them by position.
            QVariantList v{cd};
            for (int k : de) v << (k < 0 ? QVariant() : linhas->Valor(i, k));
            r->AdicionaLinha(v);
        }
        q.Close();
    }
    return r;
}
