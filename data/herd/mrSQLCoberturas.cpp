// Covering queries. Every list keeps real coverings only: a covering row marked as a
// wet nurse's (flMaeDeLeite 'S') stands for a nurse-sow cycle, not a mating.
#include "data/herd/mrCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "data/herd/ContextoGranja.h"

#include <cmath>

// Builds and runs the SQL about sow coverings: the filtered list and its count, the last covering
// of sows in state 'G', the last weaning, and a sheet with one row per mating. The text builders
// write into a QStringList, and their opening partners pass query.SQL() as that list, so the query
// is closed, filled and then opened. The other methods build a local list and hand it to
// AbreTexto. A blank optional code or a date that DataInformada rejects adds no condition. Results
// stay open in the caller's query, except for the count, which closes it.
void TmrCustomSQL::RetornaCoberturas(QStringList& sql, const QString& cdMatriz, const QDate& dtInicial, const QDate& dtFinal,
                                     const QString& cdReprodutor, const QString& cdFuncionario, const QString& ciclo) {
    // The list may be a query's own SQL(), still holding the text of an earlier run, so it must be
    // emptied before anything is appended.
    sql.clear();
    // the forecast counts whole days of the gestation goal
    const int diasGestacao = static_cast<int>(std::trunc(ContextoGranja.DiasGestacao_R));
    // The sow is an inner join because the company filter rests on her row. Boar, employee and
    // covering group are left joins, so a covering without one of them is still listed, with nulls
    // in those columns.
    sql << QStringLiteral("SELECT C.*, M.Id1 AS Matriz, R.Id1 AS Reprodutor, F.nmFuncionario, M.flSituacao, ")
        << QStringLiteral("IIF(C.horaCobertura IS NULL, NULL, ") + GetSQLFormatDate(QStringLiteral("C.horaCobertura"), QStringLiteral("hh:nn")) +
               QStringLiteral(") AS Hora,")
        << GetSQLDiasAdd(QStringLiteral("C.dtCobertura"), diasGestacao) + QStringLiteral(" AS dtPrevisaoParto")
        << QStringLiteral(",GC.nmGrupoCobertura") << QStringLiteral("FROM ((((emrCobertura AS C ")
        << QStringLiteral("INNER JOIN emrMatriz AS M ON C.cdMatriz = M.cdMatriz)")
        << QStringLiteral("LEFT JOIN emrReprodutor AS R ON C.cdReprodutor = R.cdReprodutor)")
        << QStringLiteral("LEFT JOIN emrFuncionario AS F ON C.cdFuncionario = F.cdFuncionario)")
        << QStringLiteral("LEFT JOIN emrGrupoCobertura AS GC ON GC.cdGrupoCobertura = C.cdGrupoCobertura)")
        << QStringLiteral("WHERE M.") + FiltroEmpresa() << QStringLiteral("AND C.flMaeDeLeite = 'N'");
    // From here on each filter appends its own AND, which works because the fixed WHERE above
    // already holds two conditions.
    if (!cdMatriz.trimmed().isEmpty()) sql << QStringLiteral(" AND C.cdMatriz =") + CodigoSQL(cdMatriz);
    if (!cdReprodutor.trimmed().isEmpty()) sql << QStringLiteral(" AND C.cdReprodutor =") + CodigoSQL(cdReprodutor);
    if (!cdFuncionario.trimmed().isEmpty()) sql << QStringLiteral(" AND C.cdFuncionario =") + CodigoSQL(cdFuncionario);
    if (!ciclo.trimmed().isEmpty()) sql << QStringLiteral(" AND C.Ciclo =") + CodigoSQL(ciclo);
    // Both date bounds are inclusive, and either may be given alone for an open-ended period.
    if (DataInformada(dtInicial)) sql << QStringLiteral(" AND C.dtCobertura >= ") + getFormatedDate(dtInicial);
    if (DataInformada(dtFinal)) sql << QStringLiteral(" AND C.dtCobertura <= ") + getFormatedDate(dtFinal);
    // The sort must stay the last entry and an entry of its own: ContaCoberturas drops exactly
    // that entry to reuse this text as a derived table.
    sql << QStringLiteral(" ORDER BY C.dtCobertura desc");
}

void TmrCustomSQL::AbreCoberturas(TvdQuery& query, const QString& cdMatriz, const QDate& dtInicial, const QDate& dtFinal,
                                  const QString& cdReprodutor, const QString& cdFuncionario, const QString& ciclo) {
    query.Close();
    // query.SQL() is filled in place, so no copy of the text is made here.
    RetornaCoberturas(query.SQL(), cdMatriz, dtInicial, dtFinal, cdReprodutor, cdFuncionario, ciclo);
    query.Open();
}

// Counts by wrapping the list's own SQL, so the number follows the same joins and filters as the
// rows on screen. Boar and employee are passed empty and therefore do not narrow the count.
int TmrCustomSQL::ContaCoberturas(TvdQuery& query, const QString& cdMatriz, const QDate& dtInicial, const QDate& dtFinal,
                                  const QString& ciclo) {
    QStringList texto;
    RetornaCoberturas(texto, cdMatriz, dtInicial, dtFinal, {}, {}, ciclo);
    // an ORDER BY is not allowed inside a derived table
    if (!texto.isEmpty() && texto.last().trimmed().startsWith(QLatin1String("ORDER BY"), Qt::CaseInsensitive)) texto.removeLast();
    // The alias C names the whole derived table here; the C inside the wrapped text is the
    // covering table and is not visible at this level.
    QStringList l{QStringLiteral("SELECT Count(C.cdCobertura) AS Quant "), QStringLiteral(" FROM (")};
    l << texto << QStringLiteral(") AS C");
    AbreTexto(query, l);
    const int n = query.IsEmpty() ? 0 : static_cast<int>(query.FieldByName(QStringLiteral("Quant")).AsInteger());
    // The number is read before closing, since the field belongs to the open result.
    query.Close();
    return n;
}

// Finds each sow's last covering in two steps: the UC subquery supplies the covering's code, and
// the join back to emrCobertura fetches its date, cycle, room and pen. Sows with no row in UC drop
// out through the inner join, and only those with flEstadoReprodutivo 'G' and flSituacao 'A'
// remain.
void TmrCustomSQL::RetornaMatrizesUltimaCobertura(QStringList& sql, const QString& cdMatriz, const QString& diasMinimo,
                                                  const QString& diasMaximo, QChar ordem) {
    sql.clear();
    // The day count is kept as an expression because a WHERE clause cannot refer to the column
    // alias Dias; the same text serves the column and both limits.
    const QString dias = GetSQLDiasAteHoje(QStringLiteral("C.dtCobertura"));
    sql << QStringLiteral("SELECT M.*, R.nmRaca,") + RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) +
               QStringLiteral(" AS Matriz,")
        << ComoTexto(TextoTraduzido(QStringLiteral("Cobertura"))) + QStringLiteral(" AS UltimaOperacao,")
        << QStringLiteral("C.dtCobertura AS dtUltimaOperacao, C.dtCobertura AS Data, C.Ciclo, C.cdCobertura,")
        << QStringLiteral("C.cdSala AS cdSalaCobertura, S.nmSala, C.nuBaia AS nuBaiaCobertura,") << dias + QStringLiteral(" AS Dias,")
        << ComoTexto(TextoTraduzido(QStringLiteral("Gestante"))) + QStringLiteral(" AS EstadoReprodutivo")
        << QStringLiteral("FROM ((((emrMatriz AS M ")
        << QStringLiteral("INNER JOIN ") + RetornaTabelaUltimaCobertura() + QStringLiteral(" AS UC ON M.cdMatriz = UC.cdMatriz)")
        << QStringLiteral("INNER JOIN emrCobertura AS C ON UC.cdUltimaCobertura = C.cdCobertura)")
        << QStringLiteral("LEFT JOIN emrRaca AS R ON M.cdRaca = R.cdRaca)") << QStringLiteral("LEFT JOIN emrSala AS S ON C.cdSala = S.cdSala)")
        << QStringLiteral("WHERE M.") + FiltroEmpresa() << QStringLiteral("AND M.flEstadoReprodutivo = 'G' AND M.flSituacao = 'A'");
    if (!cdMatriz.trimmed().isEmpty()) sql << QStringLiteral("AND M.cdMatriz = ") + CodigoSQL(cdMatriz);
    // Both limits are inclusive: a minimum of 30 and a maximum of 60 keep sows covered 30 to 60
    // days ago, with days 30 and 60 included.
    if (!diasMinimo.trimmed().isEmpty()) sql << QStringLiteral("AND (") + dias + QStringLiteral(")>=") + CodigoSQL(diasMinimo);
    if (!diasMaximo.trimmed().isEmpty()) sql << QStringLiteral("AND (") + dias + QStringLiteral(") <=") + CodigoSQL(diasMaximo);
    // 'L' puts the newest covering first and 'P' the oldest, with Id1 breaking ties. With other
    // values no ORDER BY is added and the row order is up to the database.
    if (ordem == QLatin1Char('L')) sql << QStringLiteral("ORDER BY C.dtCobertura desc, Id1");
    else if (ordem == QLatin1Char('P')) sql << QStringLiteral("ORDER BY C.dtCobertura, Id1");
}

void TmrCustomSQL::AbreMatrizesUltimaCobertura(TvdQuery& query, const QString& cdMatriz, const QString& diasMinimo,
                                               const QString& diasMaximo, QChar ordem) {
    query.Close();
    RetornaMatrizesUltimaCobertura(query.SQL(), cdMatriz, diasMinimo, diasMaximo, ordem);
    query.Open();
}

// Returns whether the sow has a weaning up to the limit date, that day included, and leaves the
// row open for the caller to read Codigo, Data and Cobertura. Without a valid limit, all her
// weanings count.
bool TmrCustomSQL::RetornaUltimoDesmame(TvdQuery& query, const QString& cdMatriz, const QDate& limite) {
    QStringList l;
    // Only the covering column differs between the databases: LAST is an Access aggregate that
    // Firebird lacks, so the highest covering code is taken there. The aliases must stay equal in
    // both branches, as callers read by name.
    switch (TipoBanco()) {
    case TvdDBType::vddbtypeMSAccess:
        l << QStringLiteral("SELECT cdMatriz, MAX(cdDesmame) AS Codigo, MAX(dtDesmame) AS Data,")
          << QStringLiteral("LAST(cdCobertura) AS Cobertura");
        break;
    case TvdDBType::vddbtypeFirebird:
        l << QStringLiteral("SELECT cdMatriz, MAX(cdDesmame) AS Codigo, MAX(dtDesmame) AS Data,")
          << QStringLiteral("MAX(cdCobertura) AS Cobertura");
        break;
    default: BancoNaoDefinido(QStringLiteral("RetornaUltimoDesmame"));
    }
    l << QStringLiteral("FROM emrDesmame") << QStringLiteral("WHERE cdMatriz =") + CodigoSQL(cdMatriz);
    if (DataInformada(limite)) l << QStringLiteral("AND dtDesmame <= ") + getFormatedDate(limite);
    // Grouping also decides the empty case: with no matching weaning there is no group and so no
    // row, which is what makes the IsEmpty test below work. An aggregate without grouping would
    // give one row of nulls.
    l << QStringLiteral("GROUP BY cdMatriz");
    AbreTexto(query, l);
    return !query.IsEmpty();
}

// Lists one row per mating, so a covering with three matings takes three rows, and one with no
// mating is left out by the inner join on emrMonta. Quant is 1 only on mating number 1, so adding
// it up counts coverings: matings 1, 2 and 3 give 1 + 0 + 0 = 1.
void TmrCustomSQL::RetornaFichaCoberturas(TvdQuery& query, const QString& cdMatriz, const QDate& dtInicial, const QDate& dtFinal,
                                          const QString& racas, const QString& cdFuncionario, const QString& ciclo,
                                          const QString& cdEntidade, const QString& cdCruzamento, bool somentePrimeira, int ordem,
                                          const QString& cdGrupoCobertura) {
    const QString sim = ComoTexto(TextoTraduzido(QStringLiteral("Sim")), 30);
    const QString nao = ComoTexto(TextoTraduzido(QStringLiteral("Não")), 30);
    QStringList l;
    l << QStringLiteral("SELECT ") + RetornaIdentificacaoAnimal(QStringLiteral("MA"), QStringLiteral("R")) +
             QStringLiteral(" AS IDMatriz, MA.cdMatriz,")
      << QStringLiteral("R.nmRaca, C.Ciclo, C.Obs, RE.Id1 AS IDReprodutor, F.nmFuncionario,")
      << QStringLiteral("MO.cdCobertura, MO.cdMonta, MO.nuMonta, IIF(MO.nuMonta=1,1,0) AS Quant,")
      << QStringLiteral("MO.dtMonta AS DataMonta, ") + GetSQLFormatDate(QStringLiteral("MO.HoraMonta"), QStringLiteral("hh:nn")) +
             QStringLiteral(" AS Hora,")
      << QStringLiteral("IIF(MO.flInseminacao='S',") + sim + QStringLiteral(",") + nao + QStringLiteral(") AS IA, ");
    const bool peso = ContextoGranja.flPesoMatriz == QLatin1String("S");
    const bool toucinho = ContextoGranja.flEspessuraToucinhoMatriz == QLatin1String("S");
    const QString parPeso = ComoTexto(TextoTraduzido(QStringLiteral("Peso Matriz"))) + QStringLiteral(" AS nmCampo1, ") +
                            GetSQLFormatFloat(QStringLiteral("C.PesoMatriz"), QStringLiteral("#,0.00")) + QStringLiteral(" AS Campo1");
    const QString parToucinho = ComoTexto(TextoTraduzido(QStringLiteral("Esp. Touc.")));
    // Campo1 is filled before Campo2. With both settings on, the weight goes first and
    // EspessuraToucinhoMatriz second; with only one on, that one takes Campo1 and the second pair
    // is null. All four columns exist in each case, and the comma ending the previous line relies
    // on that.
    if (peso && toucinho)
        l << parPeso + QStringLiteral(",") << parToucinho + QStringLiteral(" AS nmCampo2, C.EspessuraToucinhoMatriz AS Campo2");
    else if (toucinho)
        l << QStringLiteral("NULL AS nmCampo2, NULL AS Campo2,")
          << parToucinho + QStringLiteral(" AS nmCampo1, C.EspessuraToucinhoMatriz AS Campo1");
    else if (peso)
        l << QStringLiteral("NULL AS nmCampo2, NULL AS Campo2,") << parPeso;
    else
        l << QStringLiteral("NULL AS nmCampo1, NULL AS Campo1, NULL AS nmCampo2, NULL AS Campo2");
    l << QStringLiteral("FROM (((emrCobertura AS C") << QStringLiteral("LEFT JOIN (emrMatriz AS MA LEFT JOIN emrRaca AS R ON MA.cdRaca = R.cdRaca)")
      << QStringLiteral("ON C.cdMatriz = MA.cdMatriz)") << QStringLiteral("INNER JOIN emrMonta AS MO ON C.cdCobertura = MO.cdCobertura)")
      << QStringLiteral("LEFT JOIN emrReprodutor AS RE ON MO.cdReprodutor = RE.cdReprodutor)")
      << QStringLiteral("LEFT JOIN emrFuncionario AS F ON MO.cdFuncionario = F.cdFuncionario")
      << QStringLiteral("WHERE MA.") + FiltroEmpresa() << QStringLiteral("AND C.flMaeDeLeite = 'N'");
    // The date test ties the row to the sow's recorded first covering, so cycle 1 alone is not
    // enough: a later covering within cycle 1 is left out. All matings of that first covering
    // still appear.
    if (somentePrimeira) l << QStringLiteral("AND (C.ciclo = 1) AND (C.dtCobertura = MA.dtPrimeiraCobertura)");
    if (!cdFuncionario.trimmed().isEmpty()) l << QStringLiteral("AND C.cdFuncionario =") + CodigoSQL(cdFuncionario);
    if (DataInformada(dtInicial)) l << QStringLiteral("AND C.dtCobertura >=") + getFormatedDate(dtInicial);
    if (DataInformada(dtFinal)) l << QStringLiteral("AND C.dtCobertura <=") + getFormatedDate(dtFinal);
    if (!cdMatriz.trimmed().isEmpty()) l << QStringLiteral("AND MA.cdMatriz = ") + CodigoSQL(cdMatriz);
    if (!racas.trimmed().isEmpty()) l << QStringLiteral("AND MA.cdRaca in (") + ListaCodigosSQL(racas) + QStringLiteral(")");
    if (!ciclo.trimmed().isEmpty()) l << QStringLiteral("AND C.Ciclo = ") + CodigoSQL(ciclo);
    if (!cdEntidade.trimmed().isEmpty()) l << QStringLiteral("AND MA.cdEntidade = ") + CodigoSQL(cdEntidade);
    // The cdCruzamento filter is ignored without notice unless GetSistema() returns "12".
    if (!cdCruzamento.trimmed().isEmpty() && vdAplicacao.GetSistema() == QLatin1String("12"))
        l << QStringLiteral("AND C.cdCruzamento = ") + CodigoSQL(cdCruzamento);
    if (!cdGrupoCobertura.trimmed().isEmpty()) l << QStringLiteral("AND C.cdGrupoCobertura = ") + CodigoSQL(cdGrupoCobertura);
    // The three sorts lead with date, sow or cycle, and in each the covering code comes before the
    // mating number, so the matings of one covering stay together and in order. Other values leave
    // the rows unsorted.
    switch (ordem) {
    case 0: l << QStringLiteral("ORDER BY C.dtCobertura, C.cdCobertura, MO.nuMonta, MA.ID1, C.Ciclo"); break;
    case 1: l << QStringLiteral("ORDER BY MA.Id1, C.Ciclo, C.dtCobertura, C.cdCobertura, MO.nuMonta"); break;
    case 2: l << QStringLiteral("ORDER BY C.Ciclo, C.dtCobertura, C.cdCobertura, MO.nuMonta, MA.ID1"); break;
    default: break;
    }
    AbreTexto(query, l);
}
