// The sow lists the covering, weaning, wet-nurse and lactating-sow screens offer, the
// empty-sow lists and the first-parity performance. They read the sow summary tables the
// database keeps (last covering, last farrowing, last operation of each sow).
#include "data/herd/mrCustomSQL.h"

#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/text/Traduz.h"
#include "data/herd/ContextoGranja.h"

namespace {

// Days and codes typed in a filter: empty adds nothing, anything else must be a number.
bool informado(const QString& valor) { return !valor.trimmed().isEmpty(); }

}  // namespace

// Builds one nested IIF that turns the last-operation code into its translated name. Each table
// row opens an IIF whose else part is the next row, and an unlisted code or a NULL falls through
// to "Desconhecido". The column is written without a table alias, so the enclosing query must have
// just one table that offers FLULTIMAOPERACAO; the lists below get it from econResumoMatriz.
QString TmrCustomSQL::RetornaExpressaoUltimaOperacao() const {
    // Pairs of code and name. The codes are distinct, so the order of the rows does not change the
    // result. The names carry accents and are read as UTF-8, the codes as Latin-1.
    static const char* const kOperacoes[][2] = {
        {"E", "Entrada na granja"}, {"C", "Cobertura"},      {"P", "Parto"},         {"D", "Desmame"},
        {"3", "Repetição de cio"},  {"4", "Aborto"},         {"5", "Cio de Leitoa"}, {"7", "Falsa Prenhez"},
        {"8", "Salta cio"},         {"2", "Descarte"},       {"1", "Morte"},
    };
    QString r;
    for (const auto& op : kOperacoes)
        r += QStringLiteral("IIF(FLULTIMAOPERACAO = ") + getFormatedString(QLatin1String(op[0])) + QLatin1Char(',') +
             ComoTexto(TextoTraduzido(QString::fromUtf8(op[1]))) + QLatin1Char(',');
    // The fallback text closes the innermost IIF, then one parenthesis per table row follows: 11
    // rows open 11 IIFs and need 11 closings. Taking the count from the array keeps the SQL
    // balanced when a row is added or removed.
    return r + ComoTexto(TextoTraduzido(QStringLiteral("Desconhecido"))) + QString(std::size(kOperacoes), QLatin1Char(')'));
}

// Puts the empty, the pregnant and, when flCoberturaLactacao is on, the lactating sows in one
// UNION ALL inside an outer SELECT. The branches are matched by position, so they must give the
// same columns in the same order; a column added to one branch has to go into the others at the
// same place.
void TmrCustomSQL::RetornaMatrizesParaCobertura(QStringList& sql) {
    sql.clear();
    // Leading columns shared by the branches, as fim holds the trailing ones; a branch supplies
    // just the state, last operation and day counts between them. The text ends in a comma, so
    // another column must follow. M stands for the breed alias too, because the subqueries carry
    // nmRaca themselves.
    const QString inicio = QStringLiteral("SELECT M.cdMatriz, ") + RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("M")) +
                           QStringLiteral(" AS Matriz, M.ID1, M.ID2, M.nuCiclos, M.cdRaca, M.dtNascimento, M.dtEntrada,");
    // The same size, 30, goes with the state text in each branch, so the column does not depend on
    // how long a translated word is.
    auto estado = [this](const QString& texto) { return ComoTexto(TextoTraduzido(texto), 30) + QStringLiteral(" AS EstadoReprodutivo,"); };
    const QString fim = QStringLiteral("M.nmRaca, M.flPreDescarte, M.cdSala, M.nuBaia");
    sql << QStringLiteral("SELECT * FROM (");
    // DiasV and DiasG exist for the final sort. The empty branch puts its days in DiasV and -1 in
    // DiasG, the pregnant branch does the reverse, and the lactating branch puts -1 in both. The
    // date is cast to TIMESTAMP in the three branches so that the column keeps one type.
    sql << inicio << QStringLiteral("M.flEstadoReprodutivo, M.UltimaOperacao, CAST(M.DataUltimaOperacao AS TIMESTAMP) AS dtUltimaOperacao,")
        << QStringLiteral("M.Dias, M.Dias AS DiasV, -1 AS DiasG,") << estado(QStringLiteral("Vazia")) << fim
        << QStringLiteral("FROM ") + RetornaSubconsultaMatrizesVazias() + QStringLiteral(" AS M");
    sql << QStringLiteral("UNION ALL");
    sql << inicio
        << QStringLiteral("M.flEstadoReprodutivo, ") + ComoTexto(TextoTraduzido(QStringLiteral("Cobertura"))) + QStringLiteral(" AS UltimaOperacao,")
        << QStringLiteral("CAST(M.dtCobertura AS TIMESTAMP) AS dtUltimaOperacao,") << QStringLiteral("M.Dias,-1 AS DiasV, M.Dias AS DiasG,")
        << estado(QStringLiteral("Gestante")) << fim << QStringLiteral("FROM ") + RetornaSubconsultaMatrizesCobertas() + QStringLiteral(" AS M");
    // Comparing the cycle of the last covering with the cycle of the farrowing leaves out a sow
    // whose covering has moved on to another cycle: farrowing in cycle 3 and last covering in
    // cycle 4 drops her, both in cycle 3 keeps her.
    if (ContextoGranja.FlagS(QStringLiteral("flCoberturaLactacao"))) {
        sql << QStringLiteral("UNION ALL");
        sql << inicio
            << QStringLiteral("M.flEstadoReprodutivo, ") + ComoTexto(TextoTraduzido(QStringLiteral("Parto"))) + QStringLiteral(" AS UltimaOperacao,")
            << QStringLiteral("CAST(M.dtInicioParto AS TIMESTAMP) AS dtUltimaOperacao,") << QStringLiteral("M.Dias, -1 AS DiasV, -1 AS DiasG,")
            << estado(QStringLiteral("Lactante")) << fim
            << QStringLiteral("FROM ") + RetornaSubconsultaMatrizesLactantes() + QStringLiteral(" AS M")
            << QStringLiteral("WHERE M.CICLOULTIMACOBERTURA = M.cicloParto");
    }
    // Empty sows come first, then pregnant ones, then the rest. Empty sows go from most to fewest
    // days, so 12 days comes before 5. Among pregnant sows DiasV is -1 for all and DiasG decides
    // upwards, so 30 days comes before 80. Lactating sows tie on both and fall to Dias, again
    // upwards, with Id1 as the last tie-break.
    sql << QStringLiteral(") AS X") << QStringLiteral("WHERE X.cdMAtriz > 0 ")
        << QStringLiteral("ORDER BY IIF(flEstadoReprodutivo='V',1,IIF(flEstadoReprodutivo='G',2,3)),DiasV DESC, DiasG, Dias, Id1 ");
}

void TmrCustomSQL::AbreMatrizesParaCobertura(TvdQuery& query) {
    QStringList sql;
    RetornaMatrizesParaCobertura(sql);
    AbreTexto(query, sql);
}

// Lists the lactating sows of the company with their farrowing as the last operation. The day
// limits are inclusive and independent: 18 and 25 keep sows that farrowed 18 to 25 days ago, and
// an empty limit leaves that side open. The ORDER BY must stay after these optional conditions,
// since they extend the WHERE clause.
void TmrCustomSQL::RetornaMatrizesParaDesmame(QStringList& sql, const QString& diasMinimo, const QString& diasMaximo, int ordem) {
    sql.clear();
    // The limits are tested on the day count computed from the farrowing date, not on the Dias
    // column that the subquery delivers.
    const QString dias = GetSQLDiasAteHoje(QStringLiteral("M.dtInicioParto"));
    sql << QStringLiteral("SELECT M.*, M.nmRaca,")
        << RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("M")) + QStringLiteral(" AS Matriz,")
        << ComoTexto(TextoTraduzido(QStringLiteral("Parto"))) + QStringLiteral(" AS UltimaOperacao,")
        << QStringLiteral("M.dtInicioParto AS dtUltimaOperacao,") << QStringLiteral("M.Dias")
        << QStringLiteral("FROM ") + RetornaSubconsultaMatrizesLactantes() + QStringLiteral(" AS M") << QStringLiteral("WHERE M.") + FiltroEmpresa();
    if (informado(diasMinimo)) sql << QStringLiteral("AND (") + dias + QStringLiteral(") >=") + CodigoSQL(diasMinimo);
    if (informado(diasMaximo)) sql << QStringLiteral("AND (") + dias + QStringLiteral(") <=") + CodigoSQL(diasMaximo);
    const QString c = GetSQLConcat();
    // Second sort key: Id1, followed by " - " and Id2 when there is one. The IIF is needed because
    // joining a NULL to a text gives NULL in SQL, and a sow without Id2 would lose her Id1 in the
    // sort as well.
    const QString id = QStringLiteral("Id1") + c + QStringLiteral("IIF(Id2 IS NOT NULL,' - '") + c + QStringLiteral("Id2,'')");
    // 1 puts the oldest farrowing first and 2 the newest; with another value no ORDER BY is
    // written and the database decides the order.
    if (ordem == 1) sql << QStringLiteral("ORDER BY M.dtInicioParto, ") + id;
    else if (ordem == 2) sql << QStringLiteral("ORDER BY M.dtInicioParto DESC, ") + id;
}

// Lists lactating sows with the balance of piglets still on them and, with incluiVazias, empty
// sows after an abortion or a weaning. The Ordem column, 1 or 2, tells the two groups apart and
// keeps the lactating ones on top. Everything hangs on the last farrowing in econResumoMatriz:
// deaths are joined by farrowing, partial weanings by the covering that led to it.
void TmrCustomSQL::RetornaMatrizesMaeDeLeite(QStringList& sql, const QString& cdSala, const QString& diasMinimo,
                                             const QString& diasMaximo, int ordem, bool incluiVazias) {
    sql.clear();
    const QString c = GetSQLConcat();
    // the table keeps the deaths as the signed sum of their exits: a death lowers the balance
    const QString mortos = QStringLiteral("ABS(") + GetSQLCoalesce(QStringLiteral("L.Mortes"), QStringLiteral("0")) + QStringLiteral(")");
    // A NULL count, which comes from the LEFT JOIN when the covering has no partial weaning, fails
    // the comparison and gives 0, as a negative count does. Without this the subtraction in Saldo
    // would turn NULL.
    const QString desmamados = QStringLiteral("IIF((DP.nuDesmamado > 0), DP.nuDesmamado, 0)");
    // Saldo is born alive plus received, minus donated, dead and already weaned: 12 + 2 - 1 - 1 -
    // 3 leaves 9 piglets. Each term is brought to 0 when NULL, since one NULL would blank the
    // whole sum. MatrizMae appends " (*)" to Id1 when the covering is marked as wet nurse, and
    // both arms of that IIF get the size 4 that the mark needs.
    sql << QStringLiteral("SELECT X.*") << QStringLiteral("FROM (")
        << QStringLiteral("SELECT 1 as Ordem, M.cdEmpresa, M.cdMatriz, M.flEstadoReprodutivo, M.id1, M.id2, M.nuCiclos, M.id1 as Matriz, P.cdParto, C.flMaeDeLeite,")
        << QStringLiteral("CAST(M.Id1 ") + c + QStringLiteral(" IIF(C.flMaeDeLeite='S',") + ComoTexto(QStringLiteral("' (*)'"), 4) + QLatin1Char(',') +
               ComoTexto(QStringLiteral("''"), 4) + QStringLiteral(") AS VARCHAR(30)) AS MatrizMae,")
        << QStringLiteral("IIF(C.flMaeDeLeite='S' ,") + ComoTexto(TextoTraduzido(QStringLiteral("Mãe de Leite"))) + QLatin1Char(',') +
               ComoTexto(TextoTraduzido(QStringLiteral("Parto"))) + QStringLiteral(") AS UltimaOperacao,")
        << QStringLiteral("CAST(P.dtInicioParto AS TIMESTAMP) AS dtUltimaOperacao,")
        << QStringLiteral("P.nuRecebido as Recebidos, P.nuDoado as Doados, P.nuVivo as Vivos,") << QStringLiteral("P.dtMediaNascimento,")
        << GetSQLDiasAteHoje(QStringLiteral("P.dtInicioParto")) + QStringLiteral(" AS Dias,")
        << GetSQLDiasAteHoje(QStringLiteral("P.dtMediaNascimento")) + QStringLiteral(" AS DiasEmLactacaoLeitao,")
        << desmamados + QStringLiteral(" As JahDesmamados,") << mortos + QStringLiteral(" As Mortos,")
        << QStringLiteral("(COALESCE(P.nuVivo,0) + COALESCE(P.nuRecebido,0) - COALESCE(P.nuDoado,0) - ") + mortos + QStringLiteral(" - ") + desmamados +
               QStringLiteral(") AS Saldo")
        << QStringLiteral("FROM (((((emrMatriz As M") << QStringLiteral("INNER JOIN econResumoMatriz As RM On RM.cdMatriz = M.cdMAtriz)")
        << QStringLiteral("INNER JOIN emrParto As P On RM.cdUltimoParto = P.cdParto)")
        << QStringLiteral("INNER JOIN emrCobertura As C On C.cdCObertura = P.cdCObertura)")
        << QStringLiteral("LEFT JOIN ") + RetornaTabelaMortesPartos() + QStringLiteral(" As L On (L.cdParto = P.cdParto))")
        << QStringLiteral("LEFT JOIN ") + RetornaTabelaDesmamesParciais() + QStringLiteral(" AS DP ON P.cdCobertura = DP.cdCobertura)")
        << QStringLiteral("WHERE M.") + FiltroEmpresa() << QStringLiteral("AND M.flsituacao = 'A'") << QStringLiteral("AND M.flEstadoreprodutivo = 'L'");
    // The room and day conditions are added before the UNION, so they narrow the lactating sows
    // alone; the empty sows below are listed whatever their room or days.
    if (informado(cdSala)) sql << QStringLiteral("  AND M.cdSala = ") + CodigoSQL(cdSala);
    // the farrowing date is a DATE: a TIMESTAMP minus a DATE does not run on this database
    const QString dias = QStringLiteral("  AND (CURRENT_DATE - P.dtInicioParto) ");
    if (informado(diasMinimo)) sql << dias + QStringLiteral(">= ") + CodigoSQL(diasMinimo);
    if (informado(diasMaximo)) sql << dias + QStringLiteral("<= ") + CodigoSQL(diasMaximo);
    // The empty sows have no farrowing to show, so the piglet columns are filled with NULL to
    // match the first SELECT position by position. Codes 4 and D are abortion and weaning in the
    // table of RetornaExpressaoUltimaOperacao. A column added above needs its counterpart here, or
    // the UNION is rejected.
    if (incluiVazias)
        sql << QStringLiteral("UNION")
            << QStringLiteral("SELECT 2 as Ordem, M.cdEmpresa, M.cdMatriz, M.flEstadoReprodutivo, M.id1, M.id2, M.nuCiclos, M.id1 as Matriz, NULL AS cdParto, NULL AS flMaeDeLeite,")
            << QStringLiteral("CAST(M.Id1 AS VARCHAR(30)) AS MatrizMae,") << RetornaExpressaoUltimaOperacao() + QStringLiteral(" AS UltimaOperacao,")
            << QStringLiteral("CAST(V.dataUltimaOperacao AS TIMESTAMP) AS dtUltimaOperacao,")
            << QStringLiteral("NULL as Recebidos, NULL as Doados, NULL as Vivos,") << QStringLiteral("NULL AS dtMediaNascimento,")
            << GetSQLDiasAteHoje(QStringLiteral("V.dataUltimaOperacao")) + QStringLiteral(" AS Dias, ") << QStringLiteral("NULL AS DiasEmLactacaoLeitao,")
            << QStringLiteral("NULL As JahDesmamados,") << QStringLiteral("NULL As Mortos,") << QStringLiteral("NULL AS Saldo")
            << QStringLiteral(" FROM emrMatriz M ") << QStringLiteral(" INNER JOIN econResumoMatriz as V on V.cdMatriz = M.cdMatriz")
            << QStringLiteral(" WHERE M.") + FiltroEmpresa() << QStringLiteral(" AND M.flEstadoReprodutivo = 'V' AND M.flSituacao = 'A' ")
            << QStringLiteral(" AND ((V.flUltimaOperacao = '4') OR (V.flUltimaOperacao = 'D'))");
    // The company filter is applied again on the joined result through alias X, which is why both
    // branches have to keep cdEmpresa among their columns.
    sql << QStringLiteral(") X") << QStringLiteral("WHERE X.") + FiltroEmpresa();
    // Both orders sort by group first, so changing the direction of the date does not mix empty
    // sows with lactating ones. A value other than 1 or 2 writes no ORDER BY.
    if (ordem == 1) sql << QStringLiteral("ORDER BY X.ordem, X.dtUltimaOperacao, X.Id1");
    else if (ordem == 2) sql << QStringLiteral("ORDER BY X.ordem, X.dtUltimaOperacao DESC, X.Id1");
}

// Room and pen as one text: "room-pen", the room alone, or an empty text.
static QString salaBaia(const TvdCustomSQL& s, const QString& alias) {
    // Room "Sala 2" with pen 7 gives "Sala 2-7"; a pen without a room gives the empty text,
    // because the inner IIF looks at the room alone. The calling query must name the room table S
    // and the sow table M. The text ends in a comma, so another column has to follow it.
    const QString c = s.GetSQLConcat();
    return QStringLiteral("IIF(S.nmSala IS NOT NULL and M.nuBaia IS NOT NULL, S.nmSala ") + c + s.getFormatedString(QStringLiteral("-")) + c +
           QStringLiteral(" M.nuBaia, iif(S.nmSala IS NOT NULL, S.nmSala, ") + s.getFormatedString(QString()) + QStringLiteral(")) AS ") + alias +
           QLatin1Char(',');
}

// Lists the active lactating sows with their last farrowing, the age of the litter and the
// expected weaning date. The age comes from the mean birth date of the piglets on the sow, not
// from the farrowing date, and the columns built on it stay NULL when there is no mean date.
void TmrCustomSQL::RetornaListaMatrizesLactantes(QStringList& sql, const QString& ciclo, const QString& idadeMinima,
                                                 const QString& idadeMaxima, const QString& racas, const QString& cdEntidade,
                                                 bool colunasExtras, int ordem, const QString& cdSala) {
    sql.clear();
    const QString c = GetSQLConcat();
    // The mean date goes to a whole day number and back, so a fraction of a day does not reach the
    // date shown. The same expression serves DataMediaNasc and, with the extra columns,
    // dtMediaNascimento.
    const QString dataMedia = GetSQLIntToDate(GetSQLDateToInt(QStringLiteral("P.dtMediaNascimento"), true));
    // The identification gets " *" when the sow is lactating and covered. Previsao adds the farm's
    // lactation days to the mean birth date: with DiasLactacao_R at 21, a mean of 1 March gives 22
    // March. The room and pen text is selected under two names, nmSala and SalaBaia. Previsao has
    // no comma after it, as it closes the basic column list.
    sql << QStringLiteral("SELECT ") + RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) + c +
               QStringLiteral(" IIF(M.flLactanteCoberta = 'S',") + ComoTexto(QStringLiteral("' *'"), 2) + QLatin1Char(',') + ComoTexto(QStringLiteral("''"), 2) + QLatin1Char(')') + QStringLiteral(" AS IDMatriz,")
        << QStringLiteral("M.nuCiclos,") << QStringLiteral("P.dtInicioParto as dtInicial,")
        << QStringLiteral("IIF(P.dtMediaNascimento IS NOT NULL,") + dataMedia + QStringLiteral(", NULL) AS DataMediaNasc,")
        << QStringLiteral("IIF(M.flMaeDeLeite='S',") + ComoTexto(QStringLiteral("'X'"), 1) + QLatin1Char(',') + ComoTexto(QStringLiteral("''"), 1) +
               QStringLiteral(") AS MaeLeite,") << salaBaia(*this, QStringLiteral("nmSala"))
        << salaBaia(*this, QStringLiteral("SalaBaia"))
        << QStringLiteral("IIF(P.dtMediaNascimento IS NOT NULL,") + GetSQLDateToInt(QStringLiteral("CURRENT_DATE")) + QStringLiteral("-") +
               GetSQLDateToInt(QStringLiteral("P.dtMediaNascimento"), true) + QStringLiteral(", NULL) AS DiasLeitoes,")
        << QStringLiteral("IIF(P.dtMediaNascimento IS NOT NULL,") +
               GetSQLIntToDate(GetSQLDateToInt(QStringLiteral("(P.dtMediaNascimento)"), true) + QStringLiteral("+") +
                               QString::number(static_cast<int>(ContextoGranja.DiasLactacao_R))) +
               QStringLiteral(", NULL) AS Previsao");
    // The extra columns open with a comma, because Previsao above ends without one; the block can
    // therefore be left out and the SELECT stays valid.
    if (colunasExtras)
        sql << QStringLiteral(", M.dtEntrada, R.nmRaca, E.nmEntidade, M.PesoEntrada,")
            << QStringLiteral("M.dtNascimento, ") + GetSQLDiasAteHoje(QStringLiteral("M.dtNascimento")) + QStringLiteral(" AS Idade, M.vlCompra,")
            << QStringLiteral("IIF(P.dtMediaNascimento IS NOT NULL,") + dataMedia + QStringLiteral(", NULL) AS dtMediaNascimento,")
            << GetSQLDiasAteHoje(QStringLiteral("P.dtInicioParto")) + QStringLiteral(" as Dias");
    // The INNER JOINs drop a sow without a summary row or a last farrowing, while the LEFT JOINs
    // keep one that has no breed, supplier or room. Turning the latter into INNER JOINs would make
    // such sows vanish from the list.
    sql << QStringLiteral("FROM emrMatriz AS M") << QStringLiteral("INNER JOIN econResumoMatriz As RM On RM.cdMatriz = M.cdMAtriz")
        << QStringLiteral("INNER JOIN emrParto As P On RM.cdUltimoParto = P.cdParto") << QStringLiteral("LEFT JOIN emrRaca AS R ON M.cdRaca = R.cdRaca")
        << QStringLiteral("LEFT JOIN evdEntidade AS E ON M.cdEntidade = E.cdEntidade") << QStringLiteral("LEFT JOIN emrSala AS S ON M.cdSala = S.cdSala")
        << QStringLiteral("WHERE M.") + FiltroEmpresa() << QStringLiteral("AND M.flSituacao = 'A'") << QStringLiteral("AND M.flEstadoReprodutivo = 'L'");
    // Setting a minimum or a maximum also removes the sows without a mean birth date: their age is
    // NULL, and a comparison with NULL does not pass the WHERE.
    const QString idade = GetSQLDiasAteHoje(QStringLiteral("P.dtMediaNascimento"));
    if (informado(idadeMinima)) sql << QStringLiteral("AND (") + idade + QStringLiteral(") >= ") + CodigoSQL(idadeMinima);
    if (informado(idadeMaxima)) sql << QStringLiteral("AND (") + idade + QStringLiteral(") <= ") + CodigoSQL(idadeMaxima);
    if (informado(ciclo)) sql << QStringLiteral("AND nuCiclos = ") + CodigoSQL(ciclo);
    if (informado(racas)) sql << QStringLiteral("AND M.cdRaca IN (") + ListaCodigosSQL(racas) + QStringLiteral(")");
    if (informado(cdEntidade)) sql << QStringLiteral("AND M.cdEntidade = ") + CodigoSQL(cdEntidade);
    if (informado(cdSala)) sql << QStringLiteral("AND M.cdSala = ") + CodigoSQL(cdSala);
    // 0 sorts by identification and 1 by litter age, oldest first; another value leaves the list
    // unsorted.
    if (ordem == 0) sql << QStringLiteral("ORDER BY ID1");
    else if (ordem == 1) sql << QStringLiteral("ORDER BY P.dtMediaNascimento, M.ID1");
}

// Lists the active empty sows that have at least one cycle, with their last operation and a
// forecast date. With completo, the forecast adds the same number of days for all operations and
// the purchase and age columns come along; the short form chooses the days by operation. Either
// way the forecast is the entry date when the sow has no last operation.
void TmrCustomSQL::RetornaListaMatrizesVazias(QStringList& sql, const QString& ciclo, const QString& diasMinimo,
                                              const QString& diasMaximo, const QString& racas, const QString& cdEntidade,
                                              bool completo, int ordem, const QString& cdSala) {
    const int idcio = static_cast<int>(ContextoGranja.IDCio_R);
    const QString dias = GetSQLDiasAteHoje(QStringLiteral("U.DataUltimaOperacao"));
    // These columns end in a comma after Dias, so one of the two forms below must follow. Both
    // start with the forecast and end without a comma, right before the FROM.
    sql << QStringLiteral("SELECT ")
        << RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) + QStringLiteral(" AS IDMatriz,")
        << QStringLiteral("M.cdMatriz, M.nuCiclos,") << RetornaExpressaoUltimaOperacao() + QStringLiteral(" AS nmUltimaOperacao,")
        << QStringLiteral("U.DataUltimaOperacao AS dtInicial, ") << salaBaia(*this, QStringLiteral("nmSala"))
        << salaBaia(*this, QStringLiteral("SalaBaia")) << dias + QStringLiteral(" as Dias,");
    if (completo) {
        // Adding days to a NULL date gives NULL, so testing the sum is the same as testing the
        // date itself.
        const QString e = GetSQLDiasAdd(QStringLiteral("U.DataUltimaOperacao"), idcio);
        sql << QStringLiteral("IIF(") + e + QStringLiteral(" IS NULL,M.dtEntrada, ") + e + QStringLiteral(") AS Previsao,")
            << QStringLiteral("M.dtEntrada, R.nmRaca, E.nmEntidade, M.PesoEntrada,")
            << QStringLiteral("M.dtNascimento, ") + GetSQLDiasAteHoje(QStringLiteral("M.dtNascimento")) + QStringLiteral(" AS Idade, M.vlCompra");
    } else {
        // Codes 4 and 8, abortion and skipped heat in the operation table, take 21 days, the
        // others IDCio_R. For a last operation on 10 March and IDCio_R at 7, an abortion gives 31
        // March and a weaning 17 March. The NULL test comes first, so that a sow without
        // operations takes her entry date.
        sql << QStringLiteral("IIF(U.DataUltimaOperacao IS NULL, M.dtEntrada,")
            << QStringLiteral("  IIF(flUltimaOperacao = ") + getFormatedString(QStringLiteral("4")) + QStringLiteral(", U.DataUltimaOperacao + 21,")
            << QStringLiteral("     IIF(flUltimaOperacao = ") + getFormatedString(QStringLiteral("8")) + QStringLiteral(", U.DataUltimaOperacao + 21,")
            << QStringLiteral("        U.DataUltimaOperacao + ") + QString::number(idcio) + QStringLiteral("))) AS Previsao");
    }
    // The three parentheses opened here are closed by the first three joins; a join added inside
    // them needs its own pair. The test on nuCiclos leaves out sows at cycle 0, and those with no
    // cycle number, as NULL does not pass it.
    sql << QStringLiteral("FROM (((emrMatriz AS M") << QStringLiteral("INNER JOIN econResumoMatriz AS U ON M.cdMatriz = U.cdMatriz)")
        << QStringLiteral("LEFT JOIN emrRaca AS R ON M.cdRaca = R.cdRaca)") << QStringLiteral("LEFT JOIN evdEntidade AS E ON M.cdEntidade = E.cdEntidade)")
        << QStringLiteral("LEFT JOIN emrSala AS S ON M.cdSala = S.cdSala") << QStringLiteral("WHERE M.") + FiltroEmpresa()
        << QStringLiteral("AND M.flSituacao = 'A'") << QStringLiteral("AND M.flEstadoReprodutivo = 'V'") << QStringLiteral("AND M.nuCiclos > 0");
    // A sow without a last operation has NULL days and leaves the list as soon as one of the two
    // limits is filled.
    if (informado(diasMinimo)) sql << QStringLiteral("AND (") + dias + QStringLiteral(") >= ") + CodigoSQL(diasMinimo);
    if (informado(diasMaximo)) sql << QStringLiteral("AND (") + dias + QStringLiteral(") <= ") + CodigoSQL(diasMaximo);
    if (informado(ciclo)) sql << QStringLiteral("AND M.nuCiclos = ") + CodigoSQL(ciclo);
    if (informado(racas)) sql << QStringLiteral("AND M.cdRaca IN (") + ListaCodigosSQL(racas) + QStringLiteral(")");
    if (informado(cdEntidade)) sql << QStringLiteral("AND M.cdEntidade = ") + CodigoSQL(cdEntidade);
    if (informado(cdSala)) sql << QStringLiteral("AND M.cdSala = ") + CodigoSQL(cdSala);
    // 0 sorts by identification, 1 by last operation from the oldest, and 2 by the forecast as the
    // full form computes it, entry date included for sows without operations.
    if (ordem == 0) sql << QStringLiteral("ORDER BY ID1");
    else if (ordem == 1) sql << QStringLiteral("ORDER BY U.DataUltimaOperacao, ID1");
    else if (ordem == 2)
        sql << QStringLiteral("ORDER BY IIF(U.DataUltimaOperacao IS NULL,M.dtEntrada,U.DataUltimaOperacao+") + QString::number(idcio) + QStringLiteral(")");
}

// Opens the full form of the empty-sow list, so the query carries the breed, supplier and purchase
// columns too.
void TmrCustomSQL::AbreListaMatrizesVazias(TvdQuery& query, const QString& ciclo, const QString& diasMinimo, const QString& diasMaximo,
                                           const QString& racas, const QString& cdEntidade, int ordem, const QString& cdSala) {
    // Starts from a fresh list because RetornaListaMatrizesVazias appends to the text it receives.
    QStringList sql;
    RetornaListaMatrizesVazias(sql, ciclo, diasMinimo, diasMaximo, racas, cdEntidade, true, ordem, cdSala);
    AbreTexto(query, sql);
}

// Narrows the empty sows to those whose last operation was an abortion (4) or a weaning (D),
// longest waiting first. It uses the same two codes as the empty branch of
// RetornaMatrizesMaeDeLeite, so a change in the rule concerns both places.
void TmrCustomSQL::RetornaMatrizesVaziasAptas(QStringList& sql) {
    sql.clear();
    sql << QStringLiteral(" SELECT M.cdMatriz, M.ID1, M.ID2, M.nuCiclos, ")
        << RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) + QStringLiteral(" AS Matriz, ")
        << RetornaExpressaoUltimaOperacao() + QStringLiteral(" AS UltimaOperacao,")
        << QStringLiteral(" V.dataUltimaOperacao, ") + GetSQLDiasAteHoje(QStringLiteral("V.dataUltimaOperacao")) + QStringLiteral(" AS Dias ")
        << QStringLiteral(" FROM emrMatriz M ") << QStringLiteral(" INNER JOIN econResumoMatriz as V on V.cdMatriz = M.cdMatriz");
    // The breed table is joined for one integrator alone, although alias R is passed to the
    // identification in all cases. For the others the identification must not refer to R, or the
    // query fails. As an INNER JOIN, it also leaves out that integrator's sows without a breed.
    if (EhIntegradora(Integradoras::Galdren)) sql << QStringLiteral("INNER JOIN emrRaca AS R ON M.cdRaca = R.cdRaca");
    sql << QStringLiteral(" WHERE M.") + FiltroEmpresa() << QStringLiteral(" AND M.flEstadoReprodutivo = 'V' AND M.flSituacao = 'A' ")
        << QStringLiteral(" AND ((V.flUltimaOperacao = '4') OR (V.flUltimaOperacao = 'D'))") << QStringLiteral(" ORDER BY V.dataUltimaOperacao, M.ID1 ");
}

void TmrCustomSQL::AbreMatrizesVaziasAptas(TvdQuery& query) {
    QStringList sql;
    RetornaMatrizesVaziasAptas(sql);
    AbreTexto(query, sql);
}

// Follows first-cycle sows from entry through covering and farrowing to weaning. The weaning data
// come from two subqueries joined by covering: D has the final weaning when it weaned animals, DN
// has the totals of the partial weanings of a litter whose final weaning falls in the period. Both
// dates must be given, as the limits are written without a test for an empty date.
void TmrCustomSQL::RetornaDesempenhoPrimiparas(TvdQuery& query, const QString& cdRaca, const QDate& inicio, const QDate& fim) {
    // Decides between the two sources: true takes DN, false takes D. Partial weanings of 3 and 4
    // piglets closed by a final one of 0 give 7 from DN; no partial weaning and a final one of 11
    // gives 11 from D. With neither, DN still supplies the date and a count of 0.
    const QString w = QStringLiteral("(coalesce(DN.TotalDesmamesParciais, 0) > 0) or ((coalesce(DN.TotalDesmamesParciais, 0) = 0) and "
                                     "(coalesce(D.nuDesmamado, 0) = 0))");
    // Writes a label and a value column numbered n. Farms that do not record the sow's weight get
    // both as NULL, so the result keeps the same column names under either setting.
    auto peso = [this](int n, const QString& expressao) {
        const QString k = QString::number(n);
        if (!ContextoGranja.Tem(ContextoGranja.flPesoMatriz))
            return QStringLiteral("NULL AS nmCampo") + k + QStringLiteral(", NULL AS Campo") + k + QStringLiteral(",");
        // The translated caption may contain "&", the shortcut mark of Qt captions, which has no
        // place in a report label.
        QString rotulo = Traduz(QStringLiteral("Peso Matriz"));
        rotulo.remove(QLatin1Char('&'));
        return ComoTexto(getFormatedString(rotulo), 30) + QStringLiteral(" AS nmCampo") + k + QStringLiteral(", ") +
               GetSQLFormatFloat(expressao, QStringLiteral("#,0.00")) + QStringLiteral(" AS Campo") + k + QStringLiteral(",");
    };
    // Both subqueries use these same two limits; they must stay equal, because the choice in w
    // assumes that D and DN look at the same period.
    const QString ini = getFormatedDate(inicio), ate = getFormatedDate(fim);
    QStringList sql;
    // A covering earlier than the entry is marked in the interval: entry on 10 March and covering
    // on 5 March gives "-5 *", while a covering five days after gives 5.
    sql << QStringLiteral("select M.cdMatriz,") << QStringLiteral("  iif(M.ID2 is null, M.ID1, M.ID1 || '-' || M.ID2) as IDMatriz,")
        << QStringLiteral("  M.dtNascimento,") << QStringLiteral("  M.dtEntrada,")
        << QStringLiteral("  datediff (day from M.dtNascimento to M.dtEntrada) as IdadeEntradaMatriz,") << QStringLiteral("  M.PesoEntrada,")
        << QStringLiteral("  C.dtCobertura,")
        << QStringLiteral("  iif(datediff(day from M.dtEntrada to C.dtCobertura) < 0, datediff(day from M.dtEntrada to C.dtCobertura) || ' *', "
                          "datediff(day from M.dtEntrada to C.dtCobertura)) as IntervaloCoberturaMatriz,")
        << QStringLiteral("  datediff (day from M.dtNascimento to C.dtCobertura) as IdadeCoberturaMatriz,") << peso(1, QStringLiteral("C.PesoMatriz"))
        << QStringLiteral("  P.dtInicioParto,") << QStringLiteral("  datediff (day from C.dtCobertura to P.dtInicioParto) as diasDeGestacao,")
        << peso(2, QStringLiteral("P.PesoMatriz")) << QStringLiteral("  P.nuVivo,")
        << QStringLiteral("  P.nuVivo + P.nuMumificado + P.nuNatimorto + P.nuMortoAoNascer as NascidosTotal,");
    // Same pattern as the weights: the label and the count when the farm tracks low-viability
    // piglets, otherwise two NULL columns under the same names.
    if (ContextoGranja.Tem(ContextoGranja.flLeitoesBaixaViabilidade)) {
        QString rotulo = Traduz(QStringLiteral("Baixa Viab."));
        rotulo.remove(QLatin1Char('&'));
        sql << ComoTexto(getFormatedString(rotulo), 30) + QStringLiteral(" AS nmCampo4, ") +
                   GetSQLFormatFloat(QStringLiteral("P.nuLeitoesAbaixo"), QStringLiteral("#,0")) + QStringLiteral(" AS Campo4,");
    } else {
        sql << QStringLiteral("NULL AS nmCampo4, NULL AS Campo4,");
    }
    // The w condition is repeated in each weaning column so that date, count and weights come from
    // the same source. PesoLeitaoDesmame is a weight per piglet: D divides the litter weight by
    // the count, so 66 over 11 gives 6, and its condition nuDesmamado > 0 keeps that division from
    // meeting zero. DN averages those per-weaning means without weighting them: 6 and 7 give 6.5.
    // The last condition drops coverings with no weaning in either subquery.
    sql << QStringLiteral("  P.PesoMedioNascimento,")
        << QStringLiteral("  datediff (day from P.dtInicioParto to iif(") + w + QStringLiteral(", DN.dtDesmameNulo, D.dtDesmame)) as DiasDeLactacao,")
        << peso(3, QStringLiteral("  iif(") + w + QStringLiteral(", coalesce(DN.PesoMedioMatrizDesmamesParciais, 0), coalesce(D.PesoMatriz, 0))"))
        << QStringLiteral("  iif(") + w + QStringLiteral(", DN.dtDesmameNulo, D.dtDesmame) as dtDesmame, ")
        << QStringLiteral("  iif(") + w + QStringLiteral(", coalesce(DN.TotalDesmamesParciais, 0), coalesce(D.nuDesmamado, 0)) as nuDesmamado, ")
        << QStringLiteral("  iif(") + w + QStringLiteral(", coalesce(DN.PesoLeitegada, 0), coalesce(D.PesoLeitegada, 0)) as PesoLeitaoDesmame")
        << QStringLiteral("from emrMatriz M") << QStringLiteral("inner join emrCobertura C on M.cdMatriz = C.cdMatriz ")
        << QStringLiteral("inner join emrParto P on C.cdCobertura = P.cdCobertura") << QStringLiteral("left join ( select DT.cdCobertura,")
        << QStringLiteral("DT.nuDesmamado as nuDesmamado,") << QStringLiteral("DT.PesoMatriz,") << QStringLiteral("DT.dtDesmame,")
        << QStringLiteral("DT.PesoLeitegada/DT.nuDesmamado as PesoLeitegada") << QStringLiteral("from emrDesmame DT")
        << QStringLiteral("where DT.flDesmameParcial = 'N'") << QStringLiteral("and DT.nuDesmamado > 0")
        << QStringLiteral("and DT.dtDesmame >= ") + ini << QStringLiteral("and DT.dtDesmame <= ") + ate
        << QStringLiteral(") as D on C.cdCobertura = D.cdCobertura") << QStringLiteral("left join ( select DN.cdCobertura,")
        << QStringLiteral("sum(DP.nuDesmamado) as TotalDesmamesParciais,") << QStringLiteral("avg(DP.PesoMatriz) as PesoMedioMatrizDesmamesParciais,")
        << QStringLiteral("max(DN.dtDesmame) as dtDesmameNulo,") << QStringLiteral("avg(DP.PesoLeitegada/DP.nuDesmamado) as PesoLeitegada")
        << QStringLiteral("from emrDesmame DN")
        << QStringLiteral("left join emrDesmame DP on DN.cdCobertura = DP.cdCobertura and DP.flDesmameParcial = ") + getFormatedString(QStringLiteral("S"))
        << QStringLiteral("where DN.flDesmameParcial = 'N'") << QStringLiteral("and DN.dtDesmame >= ") + ini
        << QStringLiteral("and DN.dtDesmame <= ") + ate << QStringLiteral("and DN.Ciclo = 1") << QStringLiteral("group by DN.cdCobertura")
        << QStringLiteral(") DN on C.cdCobertura = DN.cdCobertura") << QStringLiteral("where M.") + FiltroEmpresa()
        << QStringLiteral("  and (M.CicloEntrada < 2 or M.CicloEntrada is null)") << QStringLiteral("  and C.Ciclo = 1")
        << QStringLiteral("  and C.flMaeDeLeite = ") + getFormatedString(QStringLiteral("N"))
        << QStringLiteral("  and ((DN.cdCobertura is not null) or (D.cdCobertura is not null))");
    if (informado(cdRaca)) sql << QStringLiteral("  and M.cdRaca = ") + CodigoSQL(cdRaca);
    sql << QStringLiteral("order by D.dtDesmame, M.ID1, M.ID2");
    AbreTexto(query, sql);
}
