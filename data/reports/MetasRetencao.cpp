/*
 * Reads and writes a farm's single row of retention targets, one column per target with the index
 * in the column name. Carrega tries the row, inserts the defaults when there is none and reads
 * again, so callers get stored values. Grava only updates, so the farm's row has to exist by then.
 */
#include "data/reports/MetasRetencao.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"

#include <cmath>

namespace MetasRetencao {
namespace {
QString coluna(int n) { return QStringLiteral("vlMetaCiclo") + QString::number(n); }

// False means the farm has no row, and metas is then left untouched.
bool le(TvdConnection& conexao, int granja, QVector<double>& metas) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT * FROM emrMetaTaxaRetencao WHERE cdEmpresa = ") + NumeroSQL(granja, 0);
    q.Open();
    if (q.IsEmpty()) return false;
    metas.resize(Quantidade);
    for (int n = 0; n < Quantidade; ++n) metas[n] = q.FieldByName(coluna(n)).AsFloat();
    return true;
}
}  // namespace

QVector<double> Padrao() { return {90, 85, 76, 68, 62, 55, 40, 30, 20, 10, 0}; }

QVector<double> Carrega(TvdConnection& conexao, int granja) {
    QVector<double> metas;
    if (le(conexao, granja, metas)) return metas;
    // the columns named, so a column added later cannot shift the values
    QStringList colunas{QStringLiteral("cdEmpresa")}, valores{NumeroSQL(granja, 0)};
    const QVector<double> padrao = Padrao();
    for (int n = 0; n < Quantidade; ++n) {
        colunas << coluna(n);
        valores << NumeroSQL(padrao[n], 1);
    }
    {
        TEscopoTransacao t(conexao);
        conexao.ExecutaComando(QStringLiteral("INSERT INTO emrMetaTaxaRetencao (") + colunas.join(QLatin1Char(',')) +
                               QStringLiteral(") VALUES (") + valores.join(QLatin1Char(',')) + QLatin1Char(')'));
        t.Commit();
    }
    // The second read returns the values as the table holds them and turns an insert that left no
    // row into an error.
    if (!le(conexao, granja, metas)) throw EvdErro(QStringLiteral("Não foi possível gravar as metas de taxa de retenção."));
    return metas;
}

void Grava(TvdConnection& conexao, int granja, const QVector<double>& metas) {
    if (metas.size() != Quantidade) throw EvdErro(QStringLiteral("São necessárias %1 metas de taxa de retenção.").arg(Quantidade));
    TEscopoTransacao t(conexao);
    for (int n = 0; n < Quantidade; ++n) {
        // NaN and the infinities are not numbers SQL can store, so they go in as 0.
        const double v = std::isfinite(metas[n]) ? metas[n] : 0;
        conexao.ExecutaComando(QStringLiteral("UPDATE emrMetaTaxaRetencao SET ") + coluna(n) + QStringLiteral(" = ") + NumeroSQL(v, 4) +
                               QStringLiteral(" WHERE cdEmpresa = ") + NumeroSQL(granja, 0));
    }
    t.Commit();
}

// With ages 160 and 230, gestation 114, lactation 21 and interval 5, l is 70 + 114 = 184 and c is
// 140, so the period runs from hoje - 884 to hoje - 464.
TPeriodo PeriodoPadrao(const QDate& hoje, double idadeSelecao, double idadeCobertura, double diasGestacao, double diasLactacao,
                       double intervaloDesmameCio) {
    const qint64 l = qRound64(idadeCobertura - idadeSelecao + diasGestacao);
    const qint64 c = qRound64(diasGestacao + diasLactacao + intervaloDesmameCio);
    return {hoje.addDays(-l - 5 * c), hoje.addDays(-l - 2 * c)};
}
}  // namespace MetasRetencao
