// Animal lists of the report centre (see mrSQLListasAnimais.h).
#include "data/reports/mrSQLListasAnimais.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"
#include "data/reports/mrSQLSelecaoMarras.h"

#include <QDate>

#include <cmath>

namespace {
// Numbers reach the statements as bare digits, so the age limits and day counts built with it are
// compared as numbers, not as text.
QString n(int v) { return QString::number(v); }

// Room and pen of the sow lists: "room-pen", the room alone, or an empty text.
QString salaBaia(const TmrCustomSQL& s) {
    // The query that uses this expression must have emrSala under the alias S and the sow under M.
    // Both may lack a value, which the tests in the expression allow for.
    const QString cc = s.GetSQLConcat();
    // In SQL a text joined to NULL is NULL, so room and pen are both tested before they are
    // joined. Room "G1" with pen 12 gives "G1-12", and "G1" without a pen gives "G1". A pen
    // without a room falls to the last branch, so its number is not shown.
    return QStringLiteral("IIF(S.nmSala IS NOT NULL AND M.nuBaia IS NOT NULL, S.nmSala ") + cc + QStringLiteral(" '-' ") + cc +
           QStringLiteral(" M.nuBaia, IIF(S.nmSala IS NOT NULL, S.nmSala, ") + s.getFormatedString(QString()) + QStringLiteral("))");
}

// A translated caption as a VARCHAR literal.
QString rotulo(const TmrCustomSQL& s, const char* texto) { return TmrCustomSQL::ComoTexto(s.TextoTraduzido(QString::fromUtf8(texto)), 30); }

// "AND expr >= min" and "AND expr <= max" for the bounds given.
void limites(QStringList& sql, const QString& expressao, const QString& minimo, const QString& maximo) {
    // A bound that comes back empty adds no condition, so either side of the range may be left
    // open. The bounds enter the statement unquoted and thus have to be numbers.
    const QString lo = ConvencoesSQL::FiltroCodigos(minimo), hi = ConvencoesSQL::FiltroCodigos(maximo);
    // Both ends belong to the range: 30 and 60 become ">= 30" and "<= 60", so day 30 and day 60
    // are kept. The pieces begin with AND, so the caller must already have written its WHERE.
    if (!lo.isEmpty()) sql << QStringLiteral("AND ") + expressao + QStringLiteral(" >= ") + lo;
    if (!hi.isEmpty()) sql << QStringLiteral("AND ") + expressao + QStringLiteral(" <= ") + hi;
}

// Breed and supplier conditions shared by the sow lists (alias M) and the boar list (alias RE),
// whose tables both carry cdRaca and cdEntidade. Like limites, it goes after the WHERE.
void filtrosCadastro(QStringList& sql, const QString& alias, const QString& racas, const QString& fornecedor) {
    // The breeds may be a list such as "1,2,3", which goes inside IN. The supplier is compared
    // with "=", so it must be a single code.
    const QString listaRacas = ConvencoesSQL::FiltroCodigos(racas), cdFornecedor = ConvencoesSQL::FiltroCodigos(fornecedor);
    if (!listaRacas.isEmpty()) sql << QStringLiteral("AND ") + alias + QStringLiteral(".cdRaca IN (") + listaRacas + QLatin1Char(')');
    if (!cdFornecedor.isEmpty()) sql << QStringLiteral("AND ") + alias + QStringLiteral(".cdEntidade = ") + cdFornecedor;
}

// The line break put between the pieces is also what separates them as SQL words, so a piece need
// not end with a space.
void abreLinhas(TvdQuery& query, const QStringList& sql) { ConvencoesSQL::Abre(query, sql.join(QLatin1Char('\n'))); }
}  // namespace

// Lists the farm's active sows, or its culled ones with the date and cause of the cull. The text
// is built in order: columns, joins, the situation that always applies, the optional filters, then
// the sorting. One flag, culled, decides the extra columns, the extra joins and the WHERE, and the
// three must stay in step.
void TmrSQLListasAnimais::RetornaListaMatrizes(TvdQuery& query, const QString& ciclo, const QString& racas, const QString& fornecedor,
                                               const QString& incluiMarras, const QString& descartadas, int ordem, const QString& sala) {
    TmrCustomSQL& s = mrSQLFirebird;
    // A filter left empty here adds no condition further down. The breeds may be several codes,
    // while cycle, supplier and room are each compared with "=" and take one.
    const QString c = ConvencoesSQL::FiltroCodigos(ciclo), listaRacas = ConvencoesSQL::FiltroCodigos(racas),
                  cdFornecedor = ConvencoesSQL::FiltroCodigos(fornecedor), cdSala = ConvencoesSQL::FiltroCodigos(sala);
    // The flags arrive as text, and anything other than a capital "S" counts as no.
    const bool culled = descartadas == QStringLiteral("S"), marras = incluiMarras == QStringLiteral("S");
    auto t = [&](const char* x) { return rotulo(s, x); };
    QStringList sql;
    // The state caption is chosen by the first test that matches: empty, pregnant, lactating and
    // covered again, and whatever is left is lactating. The age at first covering is given only
    // for a sow that came in with cycle 0 and has a first covering; for the others the column is
    // NULL.
    sql << QStringLiteral("SELECT ") + s.RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) + QStringLiteral(" AS Matriz, M.cdMatriz, M.nuCiclos, ") +
               s.GetSQLDiasAteHoje(QStringLiteral("M.dtNascimento")) +
               QStringLiteral(" AS Idade, M.dtEntrada, R.nmRaca, E.nmEntidade, M.PesoEntrada, M.dtNascimento, M.vlCompra,")
        << salaBaia(s) + QStringLiteral(" AS nmSala,")
        << QStringLiteral("M.flSituacao, M.flEstadoReprodutivo, CASE WHEN M.flEstadoReprodutivo = 'V' THEN ") + t("Vazia") +
               QStringLiteral(" WHEN M.flEstadoReprodutivo = 'G' THEN ") + t("Gestante") + QStringLiteral(" WHEN M.flLactanteCoberta = 'S' THEN ") +
               t("Lactante coberta") + QStringLiteral(" ELSE ") + t("Lactante") + QStringLiteral(" END AS nmEstadoReprodutivo, M.dtEntrada AS dtInicial,")
        << QStringLiteral("IIF(M.CicloEntrada = 0 AND M.dtPrimeiraCobertura IS NOT NULL, ") +
               s.GetSQLDiferencaDias(QStringLiteral("M.dtPrimeiraCobertura"), QStringLiteral("M.dtNascimento")) +
               QStringLiteral(", NULL) AS Idade1Cobertura") + (culled ? QStringLiteral(", O.dtOcorrencia, C.nmCausa") : QString())
        << QStringLiteral("FROM emrMatriz M") << QStringLiteral("LEFT JOIN emrRaca R ON M.cdRaca = R.cdRaca")
        << QStringLiteral("LEFT JOIN evdEntidade E ON M.cdEntidade = E.cdEntidade") << QStringLiteral("LEFT JOIN emrSala S ON M.cdSala = S.cdSala");
    // The select list already names O.dtOcorrencia and C.nmCausa when culled is set, so the
    // statement would not run without these two joins. A sow with two cull occurrences gives two
    // rows.
    if (culled)
        sql << QStringLiteral("LEFT JOIN emrOcorrencia O ON O.cdMatriz = M.cdMatriz") << QStringLiteral("LEFT JOIN emrCausa C ON O.cdCausa = C.cdCausa");
    // FiltroEmpresa() gives a condition without an alias, hence the "M." written before it;
    // several of the joined tables can have that column. In the culled list the test on O's type
    // also drops the other occurrences of the sow, and a sow marked 'D' with no occurrence of type
    // 2.
    sql << QStringLiteral("WHERE M.") + FiltroEmpresa()
        << (culled ? QStringLiteral("AND M.flSituacao = 'D' AND O.cdTipoOcorrencia = 2") : QStringLiteral("AND M.flSituacao = 'A'"));
    if (!listaRacas.isEmpty()) sql << QStringLiteral("AND M.cdRaca IN (") + listaRacas + QLatin1Char(')');
    if (!cdFornecedor.isEmpty()) sql << QStringLiteral("AND M.cdEntidade = ") + cdFornecedor;
    // Cycle 3 with gilts included gives "(M.nuCiclos = 3 OR M.nuCiclos = 0)". The brackets are
    // needed because AND binds tighter than OR: without them the gilts would escape the farm and
    // situation filters. With no cycle given, gilts are left out unless asked for, and when they
    // are asked for no condition is added.
    if (!c.isEmpty())
        sql << QStringLiteral("AND (M.nuCiclos = ") + c + (marras ? QStringLiteral(" OR M.nuCiclos = 0") : QString()) + QLatin1Char(')');
    else if (!marras)
        sql << QStringLiteral("AND M.nuCiclos > 0");
    if (!cdSala.isEmpty()) sql << QStringLiteral("AND M.cdSala = ") + cdSala;
    // ordem carries two choices: 10 or more groups the list by cycle first, and the last digit
    // picks the order within it. So 2 sorts by reproductive state, and 12 by cycle and then by
    // reproductive state.
    const QString porCiclo = ordem >= 10 ? QStringLiteral("M.nuCiclos, ") : QString();
    switch (ordem % 10) {
        case 1: sql << QStringLiteral("ORDER BY ") + porCiclo + QStringLiteral("M.dtEntrada DESC, M.ID1"); break;
        case 2: sql << QStringLiteral("ORDER BY ") + porCiclo + QStringLiteral("M.flEstadoReprodutivo, M.ID1"); break;
        // Takes 0 as well as the digits that have no order of their own, so an unknown value still
        // gives a list sorted by ID1.
        default: sql << QStringLiteral("ORDER BY ") + porCiclo + QStringLiteral("M.ID1"); break;
    }
    ConvencoesSQL::Abre(query, sql.join(QLatin1Char('\n')));
}

// Active gilts of the farm for which no heat (occurrence type 5) was ever recorded, with their age
// and the date expected for the first covering. The join with the breed is an inner one, so a gilt
// without a breed is not listed.
void TmrSQLListasAnimais::RetornaMarrasEmAnestro(TvdQuery& query, int idadeAnestro, int idadeMaxima, int idadeCobertura,
                                                 const QString& racas, int ordem) {
    TmrCustomSQL& s = mrSQLFirebird;
    const QString listaRacas = ConvencoesSQL::FiltroCodigos(racas);
    // This one expression gives the age column and both age limits, so the figure shown and the
    // figure filtered cannot differ.
    const QString idade = s.GetSQLDiasAteHoje(QStringLiteral("M.dtNascimento"));
    // The list of gilts with a heat leaves out NULL codes on purpose: a single NULL inside NOT IN
    // makes the test unknown for every gilt not in the list, and the result would be empty.
    QStringList sql;
    // one row per gilt: her latest occurrence, not one row per occurrence
    sql << QStringLiteral("SELECT M.cdMatriz, ") + s.RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) +
               QStringLiteral(" AS Matriz, M.dtEntrada, R.nmRaca, E.nmEntidade, O.dtOcorrencia, M.dtNascimento,")
        << QStringLiteral("IIF(") + idade + QStringLiteral(" > 0, ") + idade + QStringLiteral(", 0) AS Idade,")
        << QStringLiteral("IIF(") + idade + QStringLiteral(" > ") + n(idadeCobertura) + QStringLiteral(", ") + idade + QStringLiteral(" - ") +
               n(idadeAnestro) + QStringLiteral(", 0) AS Dias,")
        << s.GetSQLDiasAdd(QStringLiteral("M.dtNascimento"), idadeCobertura) + QStringLiteral(" AS Prev1Cobertura")
        << QStringLiteral("FROM emrMatriz M") << QStringLiteral("INNER JOIN emrRaca R ON M.cdRaca = R.cdRaca")
        << QStringLiteral("LEFT JOIN evdEntidade E ON M.cdEntidade = E.cdEntidade")
        << QStringLiteral("LEFT JOIN (SELECT cdMatriz, MAX(dtOcorrencia) AS dtOcorrencia FROM emrOcorrencia WHERE flAnimal = 'M' "
                          "GROUP BY cdMatriz) O ON O.cdMatriz = M.cdMatriz")
        << QStringLiteral("WHERE M.") + FiltroEmpresa() << QStringLiteral("AND M.nuCiclos = 0 AND M.flSituacao = 'A'")
        << QStringLiteral("AND M.cdMatriz NOT IN (SELECT OC.cdMatriz FROM emrOcorrencia OC WHERE OC.") + FiltroEmpresa() +
               QStringLiteral(" AND OC.flAnimal = 'M' AND OC.cdTipoOcorrencia = 5 AND OC.cdMatriz IS NOT NULL)");
    // Zero or less means no limit, for the lowest age here and for the highest below. Both limits
    // are inclusive.
    if (idadeAnestro > 0) sql << QStringLiteral("AND ") + idade + QStringLiteral(" >= ") + n(idadeAnestro);
    if (idadeMaxima > 0) sql << QStringLiteral("AND ") + idade + QStringLiteral(" <= ") + n(idadeMaxima);
    if (!listaRacas.isEmpty()) sql << QStringLiteral("AND M.cdRaca IN (") + listaRacas + QLatin1Char(')');
    sql << (ordem == 1 ? QStringLiteral("ORDER BY M.dtNascimento") : QStringLiteral("ORDER BY M.ID1"));
    ConvencoesSQL::Abre(query, sql.join(QLatin1Char('\n')));
}

// One row for each heat recorded for a gilt, with her age on that day and the date the next one is
// expected. The occurrences come by a LEFT JOIN, but the WHERE asks for type 5, so gilts without a
// heat do not appear.
void TmrSQLListasAnimais::RetornaCiosMarras(TvdQuery& query, const QString& cios, int idadeMinima, int idadeMaxima,
                                            const QDate& inicio, const QDate& fim) {
    TmrCustomSQL& s = mrSQLFirebird;
    const QString listaCios = ConvencoesSQL::FiltroCodigos(cios);
    // The age on the day of the heat, not today's. The age limits below filter on this one.
    const QString idadeNoCio = s.GetSQLDiferencaDias(QStringLiteral("O.dtOcorrencia"), QStringLiteral("M.dtNascimento"));
    // Inside this method the name hides the function of the same name above. It gives the same
    // result, a translated caption of 30 characters, without passing s each time.
    auto rotulo = [&](const char* t) { return TmrCustomSQL::ComoTexto(s.TextoTraduzido(QString::fromUtf8(t)), 30); };
    // The select list's expressions without their aliases, for the GROUP BY. A column added to or
    // changed in one must be changed in the other too, or Firebird refuses the statement because a
    // selected column is not grouped. The next heat is put 21 days after the recorded one, so a
    // heat of 1 March gives 22 March; without a heat number above 0 the entry date is shown.
    const QString colunas =
        QStringLiteral("M.cdMatriz, ") + s.RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) +
        QStringLiteral(", M.dtEntrada, R.nmRaca, E.nmEntidade, O.dtOcorrencia, ") + s.GetSQLDiasAteHoje(QStringLiteral("M.dtEntrada")) +
        QStringLiteral(", ") + s.GetSQLDiasAteHoje(QStringLiteral("M.dtNascimento")) + QStringLiteral(", O.CioMarra, IIF(O.dtOcorrencia IS NULL, NULL, ") +
        idadeNoCio + QStringLiteral("), CASE O.CioMarra WHEN 1 THEN ") + rotulo("Primeiro") + QStringLiteral(" WHEN 2 THEN ") +
        rotulo("Segundo") + QStringLiteral(" WHEN 3 THEN ") + rotulo("Terceiro") + QStringLiteral(" WHEN 4 THEN ") + rotulo("Quarto") +
        QStringLiteral(" WHEN 5 THEN ") + rotulo("Quinto") + QStringLiteral(" WHEN 6 THEN ") + rotulo("Sexto") + QStringLiteral(" ELSE ") +
        rotulo("Acima do Sexto") + QStringLiteral(" END, IIF(O.CioMarra > 0, ") + s.GetSQLDiasAdd(QStringLiteral("O.dtOcorrencia"), 21) +
        QStringLiteral(", M.dtEntrada)");
    QStringList sql;
    // the grouping collapses identical rows; Firebird groups by the expressions, so the
    // select list names them once and the GROUP BY repeats them without aliases
    sql << QStringLiteral("SELECT M.cdMatriz, ") + s.RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) +
               QStringLiteral(" AS Matriz, M.dtEntrada, R.nmRaca, E.nmEntidade, O.dtOcorrencia, ") +
               s.GetSQLDiasAteHoje(QStringLiteral("M.dtEntrada")) + QStringLiteral(" AS Dias, ") +
               s.GetSQLDiasAteHoje(QStringLiteral("M.dtNascimento")) + QStringLiteral(" AS Idade, O.CioMarra AS Cios, IIF(O.dtOcorrencia IS NULL, NULL, ") +
               idadeNoCio + QStringLiteral(") AS IdadeNaOcorrencia, CASE O.CioMarra WHEN 1 THEN ") + rotulo("Primeiro") +
               QStringLiteral(" WHEN 2 THEN ") + rotulo("Segundo") + QStringLiteral(" WHEN 3 THEN ") + rotulo("Terceiro") +
               QStringLiteral(" WHEN 4 THEN ") + rotulo("Quarto") + QStringLiteral(" WHEN 5 THEN ") + rotulo("Quinto") +
               QStringLiteral(" WHEN 6 THEN ") + rotulo("Sexto") + QStringLiteral(" ELSE ") + rotulo("Acima do Sexto") +
               QStringLiteral(" END AS CioPrevisto, IIF(O.CioMarra > 0, ") + s.GetSQLDiasAdd(QStringLiteral("O.dtOcorrencia"), 21) +
               QStringLiteral(", M.dtEntrada) AS DataPrevisao")
        << QStringLiteral("FROM emrMatriz M") << QStringLiteral("INNER JOIN emrRaca R ON M.cdRaca = R.cdRaca")
        << QStringLiteral("LEFT JOIN evdEntidade E ON M.cdEntidade = E.cdEntidade")
        << QStringLiteral("LEFT JOIN emrOcorrencia O ON O.cdMatriz = M.cdMatriz")
        << QStringLiteral("WHERE M.") + FiltroEmpresa() << QStringLiteral("AND O.cdTipoOcorrencia = 5");
    // An invalid QDate leaves its side of the period open, so with both invalid the heats of all
    // dates are listed.
    if (inicio.isValid()) sql << QStringLiteral("AND O.dtOcorrencia >= ") + s.getFormatedDate(inicio);
    if (fim.isValid()) sql << QStringLiteral("AND O.dtOcorrencia <= ") + s.getFormatedDate(fim);
    if (idadeMinima > 0) sql << QStringLiteral("AND ") + idadeNoCio + QStringLiteral(" >= ") + n(idadeMinima);
    if (idadeMaxima > 0) sql << QStringLiteral("AND ") + idadeNoCio + QStringLiteral(" <= ") + n(idadeMaxima);
    // A heat without a number counts as the first: the list "1,2" keeps the heats numbered 1 and 2
    // and those with no number.
    if (!listaCios.isEmpty()) sql << QStringLiteral("AND IIF(O.CioMarra IS NOT NULL, O.CioMarra, 1) IN (") + listaCios + QLatin1Char(')');
    // The rows are sorted by heat number alone; the order of the gilts that share a number is left
    // to the database.
    sql << QStringLiteral("GROUP BY ") + colunas << QStringLiteral("ORDER BY O.CioMarra");
    ConvencoesSQL::Abre(query, sql.join(QLatin1Char('\n')));
}

// Adds the gilts chosen by TmrSQLSelecaoMarras to the form's group. Gilts already in the group are
// left as they are, so a repeated call adds only the new ones.
void TmrSQLListasAnimais::InsereMarrasGrupoFormulario(TvdQuery& query) {
    QStringList selecao;
    // The selection's text is used below as the derived table G, so it has to return cdMatriz,
    // cdEmpresa and ID1 under those names.
    TmrSQLSelecaoMarras::RetornaSelecaoMarrasFormulario(selecao, false);
    QStringList sql;
    // The new rows all get the same Ordem, so that column does not tell them apart. Whether a gilt
    // is already present is decided by her code alone, without regard to the farm on the existing
    // row.
    sql << QStringLiteral("INSERT INTO emrGrupoFormularioMarra (cdMarra, cdEmpresa, Marra, Ordem)")
        << QStringLiteral("SELECT G.cdMatriz, G.cdEmpresa, G.ID1, 9999999 FROM (") + selecao.join(QLatin1Char('\n')) + QStringLiteral(") G")
        << QStringLiteral("WHERE NOT EXISTS (SELECT 1 FROM emrGrupoFormularioMarra X WHERE X.cdMarra = G.cdMatriz)");
    ConvencoesSQL::Executa(query, sql.join(QLatin1Char('\n')));
}

// Writes the statement into sql without opening it, so a caller can extend it or open it. The list
// is not cleared first: it should arrive empty, since the text begins with SELECT. A sow is taken
// with her last covering, and only while that covering has no farrowing.
void TmrSQLListasAnimais::RetornaListaMatrizesGestantes(QStringList& sql, const QString& ciclo, const QString& diasMinimo,
                                                        const QString& diasMaximo, const QString& racas, const QString& fornecedor,
                                                        bool repetidas, bool detalhes, int ordem, const QString& sala) {
    TmrCustomSQL& s = mrSQLFirebird;
    const QString c = ConvencoesSQL::FiltroCodigos(ciclo), cdSala = ConvencoesSQL::FiltroCodigos(sala);
    const QString cc = s.GetSQLConcat();
    // Days since the last covering. The Dias column and the minimum and maximum days both use it,
    // so those limits speak of time since covering and not of the sow's age.
    const QString dias = s.GetSQLDiasAteHoje(QStringLiteral("C.dtCobertura"));
    // The date sum takes whole days, so the fraction of the farm's gestation length is cut off,
    // not rounded: 114.7 counts as 114.
    const int gestacao = static_cast<int>(std::trunc(ContextoGranja.DiasGestacao_R));
    // The asterisk after the identification marks a sow covered while still lactating. CicloMatriz
    // joins cycle and attempt: "3 / 2" in the sense of cycle 3, second attempt, is written "3/2".
    // The room text is given under two names, nmSala and SalaBaia, with the same content.
    sql << QStringLiteral("SELECT ") + s.RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) + QLatin1Char(' ') + cc +
               QStringLiteral(" IIF(M.flLactanteCoberta = 'S', ") +
               TmrCustomSQL::ComoTexto(QStringLiteral("'*'"), 1) + QStringLiteral(", ") + TmrCustomSQL::ComoTexto(QStringLiteral("''"), 1) +
               QStringLiteral(") AS IDMatriz, M.cdMatriz,")
        << s.GetSQLIntToStr(QStringLiteral("M.nuCiclos"), 10) + QLatin1Char(' ') + cc + QStringLiteral(" '/' ") + cc + QLatin1Char(' ') +
               s.GetSQLIntToStr(QStringLiteral("T.Tentativas"), 10) + QStringLiteral(" AS CicloMatriz,")
        << QStringLiteral("NULL AS CampoAuxiliar2, C.dtCobertura AS dtInicial,")
        << salaBaia(s) + QStringLiteral(" AS nmSala, ") + salaBaia(s) + QStringLiteral(" AS SalaBaia,")
        << dias + QStringLiteral(" AS Dias, ") + s.GetSQLDiasAdd(QStringLiteral("C.dtCobertura"), gestacao) + QStringLiteral(" AS Previsao");
    // The fixed columns end without a comma, so this piece has to begin with one. MC.Machos exists
    // only through the join that the same flag adds below.
    if (detalhes)
        sql << QStringLiteral(", T.Tentativas, M.dtEntrada, R.nmRaca, E.nmEntidade, M.PesoEntrada, M.dtNascimento, ") +
                   s.GetSQLDiasAteHoje(QStringLiteral("M.dtNascimento")) + QStringLiteral(" AS Idade, M.vlCompra, M.nuCiclos, MC.Machos");
    // UC reduces each sow to her last covering, whose row is then read as C. The farrowing is
    // joined with LEFT JOIN so that coverings without one survive to the WHERE, which keeps just
    // those. The attempts are matched by sow and by the covering's own cycle.
    sql << QStringLiteral("FROM emrMatriz M")
        << QStringLiteral("INNER JOIN ") + s.RetornaTabelaUltimaCobertura() + QStringLiteral(" UC ON M.cdMatriz = UC.cdMatriz")
        << QStringLiteral("INNER JOIN emrCobertura C ON UC.cdUltimaCobertura = C.cdCobertura")
        << QStringLiteral("LEFT JOIN emrRaca R ON M.cdRaca = R.cdRaca") << QStringLiteral("LEFT JOIN emrSala S ON C.cdSala = S.cdSala")
        << QStringLiteral("LEFT JOIN evdEntidade E ON M.cdEntidade = E.cdEntidade")
        << QStringLiteral("LEFT JOIN emrParto P ON P.cdCobertura = C.cdCobertura")
        << QStringLiteral("LEFT JOIN ") + s.RetornaTentativasCobertura(QDate()) + QStringLiteral(" T ON T.cdMatriz = M.cdMatriz AND C.Ciclo = T.Ciclo");
    if (detalhes) sql << QStringLiteral("LEFT JOIN ") + s.RetornaReprodutoresCobertura(QString()) + QStringLiteral(" MC ON MC.cdCobertura = C.cdCobertura");
    // "P.cdParto IS NULL" is what removes the coverings that have already farrowed. Besides the
    // pregnant sows, those lactating and covered again count as pregnant; the outer brackets keep
    // the OR from undoing the conditions before it.
    sql << QStringLiteral("WHERE C.") + FiltroEmpresa() << QStringLiteral("AND P.cdParto IS NULL") << QStringLiteral("AND M.flSituacao = 'A'")
        << QStringLiteral("AND ((M.flEstadoReprodutivo = 'G') OR (M.flEstadoReprodutivo = 'L' AND M.flLactanteCoberta = 'S'))");
    limites(sql, dias, diasMinimo, diasMaximo);
    if (!c.isEmpty()) sql << QStringLiteral("AND M.nuCiclos = ") + c;
    filtrosCadastro(sql, QStringLiteral("M"), racas, fornecedor);
    // More than one attempt in the same cycle means that the sow was covered again. A sow with no
    // row in T fails this test too.
    if (repetidas) sql << QStringLiteral("AND T.Tentativas > 1");
    if (!cdSala.isEmpty()) sql << QStringLiteral("AND M.cdSala = ") + cdSala;
    // With a value other than 0 or 1 no ORDER BY is written, and the order of the rows is left to
    // the database.
    if (ordem == 0) sql << QStringLiteral("ORDER BY M.ID1");
    else if (ordem == 1) sql << QStringLiteral("ORDER BY C.dtCobertura, M.ID1");
}

// Opens the pregnant sows' list with the detail columns always on.
void TmrSQLListasAnimais::AbreListaMatrizesGestantes(TvdQuery& query, const QString& ciclo, const QString& diasMinimo,
                                                     const QString& diasMaximo, const QString& racas, const QString& fornecedor,
                                                     bool repetidas, int ordem, const QString& sala) {
    QStringList sql;
    RetornaListaMatrizesGestantes(sql, ciclo, diasMinimo, diasMaximo, racas, fornecedor, repetidas, true, ordem, sala);
    abreLinhas(query, sql);
}

// The lactating sows' statement is built by mrSQLFirebird, so its columns and filters are changed
// there; here it is only joined and opened.
void TmrSQLListasAnimais::AbreListaMatrizesLactantes(TvdQuery& query, const QString& ciclo, const QString& idadeMinima,
                                                     const QString& idadeMaxima, const QString& racas, const QString& fornecedor,
                                                     int ordem, const QString& sala) {
    QStringList sql;
    mrSQLFirebird.RetornaListaMatrizesLactantes(sql, ciclo, idadeMinima, idadeMaxima, racas, fornecedor, true, ordem, sala);
    abreLinhas(query, sql);
}

// Writes the statement for the farm's active gilts without an ORDER BY, which AbreListaMarras
// adds. Like the pregnant sows' list, it appends to sql and expects it empty. A gilt without a
// breed is not listed, because of the inner join.
void TmrSQLListasAnimais::RetornaListaMarras(QStringList& sql, const QString& cdMarra, const QString& racas, const QString& fornecedor,
                                             const QString& idadeMinima, const QString& idadeMaxima) {
    TmrCustomSQL& s = mrSQLFirebird;
    const QString marra = ConvencoesSQL::FiltroCodigos(cdMarra);
    // Kept with its fraction for the caption, while the date sum below uses whole days only.
    const double meta = ContextoGranja.IdadeCoberturaLeitoa_R;
    const QString idade = s.GetSQLDiasAteHoje(QStringLiteral("M.dtNascimento"));
    // the first covering is due at the goal age for a gilt that came in as a gilt, at once otherwise
    const QString prevista = QStringLiteral("IIF(M.CicloEntrada = 0, ") + s.GetSQLDiasAdd(QStringLiteral("M.dtNascimento"), static_cast<int>(std::trunc(meta))) +
                             QStringLiteral(", M.dtEntrada)");
    // Days gone by since the first covering was due, negative while that date is still ahead. With
    // a goal of 220 days, a gilt 230 days old gives 10 and one 200 days old gives -20, which the
    // select list shows as 0.
    const QString diasVazia = s.GetSQLDiasAteHoje(prevista);
    // In each CASE the ELSE takes every code not named, a NULL included, so a new code would show
    // the last caption until it gets a branch. As the WHERE keeps only flSituacao 'A', the
    // Situacao column reads as active on each row; its other captions matter only if that filter
    // changes.
    sql << QStringLiteral("SELECT M.*, ") + s.RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) +
               QStringLiteral(" AS Matriz, R.nmRaca, E.nmEntidade,")
        << TmrCustomSQL::ComoTexto(s.getFormatedString(QString::number(meta) + QLatin1Char(' ') + TraduzSemAtalho(QStringLiteral("dias"))), 30) +
               QStringLiteral(" AS Idade1Cobertura,")
        << QStringLiteral("IIF(") + diasVazia + QStringLiteral(" < 0, 0, ") + diasVazia + QStringLiteral(") AS DiasVazia,")
        << QStringLiteral("CASE M.flMotivoEntrada WHEN 'A' THEN ") + rotulo(s, "Aumento de plantel") + QStringLiteral(" WHEN 'R' THEN ") +
               rotulo(s, "Reposição") + QStringLiteral(" WHEN 'I' THEN ") + rotulo(s, "Implantação do sistema") + QStringLiteral(" ELSE ") +
               rotulo(s, "Substituição") + QStringLiteral(" END AS MotivoEntrada,")
        << QStringLiteral("CASE M.flEstadoReprodutivo WHEN 'V' THEN ") + rotulo(s, "Vazia") + QStringLiteral(" WHEN 'G' THEN ") +
               rotulo(s, "Gestação") + QStringLiteral(" ELSE ") + rotulo(s, "Lactação") + QStringLiteral(" END AS EstadoReprodutivo,")
        << QStringLiteral("CASE M.flSituacao WHEN 'A' THEN ") + rotulo(s, "Ativa") + QStringLiteral(" WHEN 'D' THEN ") + rotulo(s, "Descartada") +
               QStringLiteral(" WHEN 'M' THEN ") + rotulo(s, "Morta") + QStringLiteral(" ELSE ") + rotulo(s, "Vendida") + QStringLiteral(" END AS Situacao,")
        << idade + QStringLiteral(" AS Idade")
        << QStringLiteral("FROM emrMatriz M") << QStringLiteral("INNER JOIN emrRaca R ON M.cdRaca = R.cdRaca")
        << QStringLiteral("LEFT JOIN evdEntidade E ON M.cdEntidade = E.cdEntidade") << QStringLiteral("WHERE M.") + FiltroEmpresa()
        << QStringLiteral("AND M.nuCiclos = 0 AND M.flSituacao = 'A'");
    if (!marra.isEmpty()) sql << QStringLiteral("AND M.cdMatriz = ") + marra;
    filtrosCadastro(sql, QStringLiteral("M"), racas, fornecedor);
    // The limits apply to today's age, the same expression as the Idade column.
    limites(sql, idade, idadeMinima, idadeMaxima);
}

// Adds the sorting to the statement of RetornaListaMarras and opens it. It must come last, since
// the filters are written as further AND conditions.
void TmrSQLListasAnimais::AbreListaMarras(TvdQuery& query, const QString& cdMarra, const QString& racas, const QString& fornecedor,
                                          const QString& idadeMinima, const QString& idadeMaxima, int ordem) {
    QStringList sql;
    RetornaListaMarras(sql, cdMarra, racas, fornecedor, idadeMinima, idadeMaxima);
    switch (ordem) {
        case 0: sql << QStringLiteral("ORDER BY M.ID1"); break;
        case 1: sql << QStringLiteral("ORDER BY M.dtNascimento"); break;
        case 2: sql << QStringLiteral("ORDER BY M.dtEntrada, M.ID1"); break;
        // Another value leaves the statement without an ORDER BY.
        default: break;
    }
    abreLinhas(query, sql);
}

// Lists the farm's active boars, or the culled ones with date and cause, in both cases without
// those that have a sale record. As in the sow list, descartados governs columns, joins and WHERE
// together.
void TmrSQLListasAnimais::RetornaListaReprodutores(TvdQuery& query, const QString& racas, const QString& fornecedor, bool semSemen,
                                                   bool descartados, bool semRufiao, int ordem) {
    TmrCustomSQL& s = mrSQLFirebird;
    const bool multiplicadora = vdAplicacao.GetSistema() == QLatin1String("12");
    const QChar calendario = ContextoGranja.TipoCalendario();
    QStringList sql;
    // Weight and purchase value come twice, as the stored number and as formatted text (the names
    // ending in F), so a reader can add up the one and show the other.
    sql << QStringLiteral("SELECT ") + s.RetornaIdentificacaoAnimal(QStringLiteral("RE"), QStringLiteral("RA")) + QStringLiteral(" AS IDReprodutor,")
        << s.GetSQLDataCalendario(QStringLiteral("RE.dtEntrada"), calendario) + QStringLiteral(" AS dtEntrada, RA.nmRaca, EN.nmEntidade,")
        << QStringLiteral("RE.PesoEntrada, ") + s.GetSQLFormatFloat(QStringLiteral("RE.PesoEntrada"), QStringLiteral("#,0.000")) +
               QStringLiteral(" AS PesoEntradaF, RE.vlCompra, ") + s.GetSQLFormatFloat(QStringLiteral("RE.vlCompra"), QStringLiteral("#,0.00")) +
               QStringLiteral(" AS vlCompraF,")
        << QStringLiteral("RE.flSituacao, RE.flEhSemen, RE.flUtilizadoEmInseminacao,")
        << QStringLiteral("IIF(RE.flEhSemen = 'S', ") + TmrCustomSQL::ComoTexto(QStringLiteral("'X'"), 1) + QStringLiteral(", ") +
               TmrCustomSQL::ComoTexto(QStringLiteral("''"), 1) + QStringLiteral(") AS Semen,")
        << QStringLiteral("IIF(RE.flEhSemen = 'S', ") + rotulo(s, "Sêmen") + QStringLiteral(", ") + TmrCustomSQL::ComoTexto(QStringLiteral("''"), 30) +
               QStringLiteral(") AS Semen2,")
        << QStringLiteral("IIF(RE.flUtilizadoEmInseminacao = 'S', ") + TmrCustomSQL::ComoTexto(QStringLiteral("'X'"), 1) + QStringLiteral(", ") +
               TmrCustomSQL::ComoTexto(QStringLiteral("''"), 1) + QStringLiteral(") AS UsadoIA,")
        << QStringLiteral("IIF(RE.dtNascimento IS NULL, NULL, ") + s.GetSQLDataCalendario(QStringLiteral("RE.dtNascimento"), calendario) +
               QStringLiteral(") AS dtNascimento,")
        << s.GetSQLDiasAteHoje(QStringLiteral("RE.dtNascimento")) + QStringLiteral(" AS Idade,");
    // Ends in a comma because more columns always follow, from one of the two branches below.
    if (descartados) sql << QStringLiteral("O.dtOcorrencia, C.nmCausa,");
    // Both branches give lbTotalCoberturas and TotalCoberturas, so a reader finds these fields in
    // either case. PBB comes only in the first.
    if (multiplicadora)
        sql << QStringLiteral("RE.PBB, ") + rotulo(s, "Coberturas") + QStringLiteral(" AS lbTotalCoberturas, CO.TotalCoberturas");
    else
        sql << QStringLiteral("NULL AS lbTotalCoberturas , NULL AS TotalCoberturas");
    // The sales are joined only to be tested at the end, where the rows with a sale are dropped.
    // For that reason a boar with several sales does not repeat in the list.
    sql << QStringLiteral("FROM emrReprodutor RE") << QStringLiteral("LEFT JOIN emrVenda V ON RE.cdReprodutor = V.cdReprodutor")
        << QStringLiteral("LEFT JOIN emrRaca RA ON RE.cdRaca = RA.cdRaca") << QStringLiteral("LEFT JOIN evdEntidade EN ON RE.cdEntidade = EN.cdEntidade");
    // The coverings are counted per boar before the join, so each boar stays one row. The count
    // takes in all farms and dates, and a boar without coverings gets NULL, not 0.
    if (multiplicadora)
        sql << QStringLiteral("LEFT JOIN (SELECT cdReprodutor, COUNT(*) AS TotalCoberturas FROM emrCobertura GROUP BY cdReprodutor) CO "
                              "ON CO.cdReprodutor = RE.cdReprodutor");
    // Each cull occurrence of the boar gives a row of its own, and the WHERE below keeps type 2
    // only.
    if (descartados)
        sql << QStringLiteral("LEFT JOIN emrOcorrencia O ON O.cdReprodutor = RE.cdReprodutor") << QStringLiteral("LEFT JOIN emrCausa C ON O.cdCausa = C.cdCausa");
    sql << QStringLiteral("WHERE RE.") + FiltroEmpresa()
        << (descartados ? QStringLiteral("AND RE.flSituacao = 'D' AND O.cdTipoOcorrencia = 2") : QStringLiteral("AND RE.flSituacao = 'A'"));
    // The flag must be 'N' to pass, so a boar whose flag is NULL is left out as well; the same
    // goes for flRufiao below.
    if (semSemen) sql << QStringLiteral("AND RE.flEhSemen = 'N'");
    if (semRufiao) sql << QStringLiteral("AND RE.flRufiao = 'N'");
    filtrosCadastro(sql, QStringLiteral("RE"), racas, fornecedor);
    // a boar with any sale record has left the herd, whatever his situation says
    sql << QStringLiteral("AND V.cdVenda IS NULL");
    // The "RE." matters for the entry date: the select list has a dtEntrada of its own, made by
    // the calendar function, and the sorting has to go by the stored date.
    sql << (ordem == 1 ? QStringLiteral("ORDER BY RE.dtEntrada DESC, RE.ID1") : QStringLiteral("ORDER BY RE.ID1"));
    abreLinhas(query, sql);
}
