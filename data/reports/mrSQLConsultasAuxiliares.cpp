/*
 * Builds and runs small SQL statements for the current farm, plus one helper that only formats a
 * number. The query methods paste their text together from fixed SQL, farm filters and values
 * turned into literals, then hand it to ConvencoesSQL::Abre, so the caller's query is left holding
 * the result. The exceptions are the minimum-stock insert, which is passed on to a shared
 * function, and the room list, which reads its own result and returns text.
 */
#include "data/reports/mrSQLConsultasAuxiliares.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "data/herd/CriaGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

#include <cmath>

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }

// " AND <campo> >= inicio AND <campo> <= fim", each bound only when its date is given.
QString periodo(const QString& campo, const QDate& inicio, const QDate& fim) {
    // The text starts with " AND ", so it can only be appended to a WHERE that already has a
    // condition. Both bounds are inclusive; with neither date given the result is empty and the
    // statement stays valid.
    QString t;
    if (TmrCustomSQL::DataInformada(inicio)) t += QStringLiteral(" AND ") + campo + QStringLiteral(" >= ") + s().getFormatedDate(inicio);
    if (TmrCustomSQL::DataInformada(fim)) t += QStringLiteral(" AND ") + campo + QStringLiteral(" <= ") + s().getFormatedDate(fim);
    return t;
}

}  // namespace

QString TmrSQLConsultasAuxiliares::FormataNumeroSQL(const QString& valor, const QString& padrao, double fator) {
    const QString v = valor.trimmed();
    // Written as a negated test so that a NaN factor also ends in the default.
    if (!(fator > 0) || v.isEmpty()) return padrao;
    bool ok = false;
    const double numero = v.toDouble(&ok);
    // The product is tested, not just the value, because two finite numbers can still overflow.
    // "12.5" with factor 2 gives 25 and is written with three decimals.
    if (!ok || !std::isfinite(numero * fator)) return padrao;
    return NumeroSQL(numero * fator, 3);
}

void TmrSQLConsultasAuxiliares::InsereEstoqueMinimoEmpresa(TvdQuery& query, const QString& cdEmpresa, const QString& tabelaEmpresa,
                                                           const QString& tabelaEstoque, const QString& tabelaItem,
                                                           const QString& campoChave) {
    ::InsereEstoqueMinimoEmpresa(query, cdEmpresa, tabelaEmpresa, tabelaEstoque, tabelaItem, campoChave);
}

void TmrSQLConsultasAuxiliares::RetornaRacaAnimal(TvdQuery& query, const QString& tabela, const QString& tipo, const QString& codigo) {
    // tipo serves twice, as the column alias and, after "cd", as the key column, so it must be a
    // bare identifier. The left join keeps an animal whose breed is not found.
    const QString t = ExigeIdentificadorSQL(tipo);
    ConvencoesSQL::Abre(query, QStringLiteral("select ") + s().RetornaIdentificacaoAnimal(QStringLiteral("A"), QStringLiteral("R")) +
                                   QStringLiteral(" AS ") + t + QStringLiteral("\nfrom ") + ExigeIdentificadorSQL(tabela) +
                                   QStringLiteral(" AS A\nleft join emrRaca as R on R.cdRaca = A.cdRaca\nwhere A.cd") + t +
                                   QStringLiteral(" = ") + TmrCustomSQL::CodigoSQL(codigo));
}

void TmrSQLConsultasAuxiliares::RetornaPesoEntradaAnimais(TvdQuery& query, const QDate& inicio, const QDate& fim) {
    // Boars are bounded by farm and by entry without a movement as sows are: boars of other farms
    // and those moved in from the farm's own stock are no entry of its herd.
    const QString sql =
        QStringLiteral("SELECT SUM(qtPesoTotal) as qtPesoTotal, SUM(qtAnimais) as qtAnimais FROM (\n") +
        QStringLiteral("SELECT SUM(M.PesoEntrada) AS qtPesoTotal, Count(M.cdMatriz) AS qtAnimais FROM emrMatriz M\n"
                       "WHERE M.cdMovAnimais is NULL And M.") +
        FiltroEmpresa() + periodo(QStringLiteral("M.dtEntrada"), inicio, fim) +
        QStringLiteral("\nUNION ALL\nSELECT SUM(A.Peso), Count(A.cdMovAnimais) FROM emrMovAnimais A\nWHERE A.flTipo = 'C' And A.") +
        FiltroEmpresa() + periodo(QStringLiteral("A.dtMovimentacao"), inicio, fim) +
        QStringLiteral("\nUNION ALL\nSELECT SUM(R.PesoEntrada), Count(R.cdReprodutor) FROM emrReprodutor R\n"
                       "WHERE R.cdMovAnimais is NULL And R.") +
        FiltroEmpresa() + periodo(QStringLiteral("R.dtEntrada"), inicio, fim) + QStringLiteral("\n) X");
    // Each of the three branches is an aggregate without GROUP BY, hence one row each, and the
    // outer SUM folds them into one.
    ConvencoesSQL::Abre(query, sql);
}

void TmrSQLConsultasAuxiliares::CarregaGruposCobertura(TvdQuery& query) {
    ConvencoesSQL::Abre(query, QStringLiteral("select * from emrGrupoCobertura\nWHERE CDEMPRESA = ") +
                                   TmrCustomSQL::CodigoSQL(ContextoGranja.cdEmpresa) + QStringLiteral("\norder by nmGrupoCobertura"));
}

void TmrSQLConsultasAuxiliares::RetornaNomesSalasSaldo(TvdQuery& query, const QString& fase, const QString& cdLote, bool somentePositivos,
                                                       QString& nomes) {
    QStringList l;
    s().RetornaSalasSaldo(l, fase, cdLote, ContextoGranja.cdEmpresa, somentePositivos);
    ConvencoesSQL::Abre(query, l.join(QLatin1Char('\n')));
    for (query.First(); !query.Eof(); query.Next()) {
        // The comma depends on nomes itself, so names already passed in by the caller are
        // continued, not replaced.
        if (!nomes.isEmpty()) nomes += QLatin1Char(',');
        nomes += query.FieldByName(QStringLiteral("nmSala")).AsString();
    }
}
