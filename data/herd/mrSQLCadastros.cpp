// The small lookups of the registration screens, search edits and report filters: breeds,
// entities, work-schedule tasks, rooms, phases, farrowing types, account shares, goal rows,
// covering references, validation limits and the period columns of the report queries.
#include "data/herd/mrCustomSQL.h"

#include "core/herd/Fases.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"

#include <array>

namespace {
// Gives back an empty text for a blank order, so the caller can leave the clause out altogether
// instead of ending its statement in a bare ORDER BY. Any other order goes through
// ListaSQL::OrdemVerificada first, because it is joined to the statement as plain SQL and not as a
// quoted value.
QString ordemOuVazia(const QString& ordem) {
    return ordem.trimmed().isEmpty() ? QString() : QStringLiteral("ORDER BY ") + ListaSQL::OrdemVerificada(ordem);
}
// "99" (or nothing) stands for every phase.
bool todasAsFases(const QString& fases) { return fases.trimmed().isEmpty() || fases.trimmed() == QLatin1String("99"); }
}  // namespace

// Only builds the statement; the caller runs it. The list is cleared first, so a reused one does
// not carry old lines along. The order clause has to stay the last line added, after the optional
// WHERE. With a blank order the rows come in whatever order the database picks.
void TmrCustomSQL::RetornaRacas(QStringList& sql, const QString& ordem, bool somenteAtivas) {
    sql.clear();
    sql << QStringLiteral("SELECT * FROM emrRaca");
    if (somenteAtivas) sql << QStringLiteral("WHERE flSituacao = ") + getFormatedString(QStringLiteral("A"));
    if (const QString o = ordemOuVazia(ordem); !o.isEmpty()) sql << o;
}

// Each flag adds its own condition, independent of the other two, and the loop near the end turns
// them into one WHERE clause. The fixed ORDER BY puts the rows of one flSituacao together, by name
// within each.
void TmrCustomSQL::RetornaEntidades(QStringList& sql, bool incluiEntidadeZero, bool somenteDeLotes, bool somenteAtivas) {
    sql.clear();
    // Both joins are LEFT, so an entity without a municipality, or whose municipality has no
    // state, still comes back with those columns null.
    sql << QStringLiteral("SELECT E.*, M.nmMunicipio, U.Sigla") << QStringLiteral("FROM (evdEntidade AS E LEFT JOIN")
        << QStringLiteral("     (evdMunicipio AS M LEFT JOIN evdUF AS U ON M.cdUF = U.cdUF)")
        << QStringLiteral("ON E.cdMunicipio = M.cdMunicipio)");
    QStringList condicoes;
    if (!incluiEntidadeZero) condicoes << QStringLiteral("E.cdEntidade <> 0");
    // The IN test keeps an entity once however many lots point to it; a join to emrLote would
    // repeat it for each lot.
    if (somenteDeLotes)
        condicoes << QStringLiteral("E.cdEntidade IN (SELECT DISTINCT cdEntidade FROM emrLote WHERE cdEntidade IS NOT NULL)");
    if (somenteAtivas) condicoes << QStringLiteral("E.flSituacao = ") + getFormatedString(QStringLiteral("A"));
    // The first condition present opens with WHERE and the later ones with AND, whichever flags
    // are set. With incluiEntidadeZero false and somenteAtivas true, the code test gets WHERE and
    // the flSituacao test gets AND. With no condition the loop adds nothing and ORDER BY follows
    // the joins directly.
    for (int i = 0; i < condicoes.size(); ++i) sql << (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + condicoes[i];
    sql << QStringLiteral("ORDER BY E.flSituacao, E.nmEntidade");
}

void TmrCustomSQL::AbreEntidades(TvdQuery& query, bool incluiEntidadeZero, bool somenteDeLotes, bool somenteAtivas) {
    QStringList l;
    RetornaEntidades(l, incluiEntidadeZero, somenteDeLotes, somenteAtivas);
    AbreTexto(query, l);
}

// Opens the work-schedule rows of the company with a ready label in Tarefa: the task name,
// followed by " - " and the ration name or, failing that, the vaccine name. The nested IIF tries
// the ration first, so a row with both shows the ration. The task is an INNER JOIN, so a row
// without its task drops out, while phase, ration and vaccine may be absent.
void TmrCustomSQL::RetornaTarefasPlanilha(TvdQuery& query, const QString& fases) {
    const QString c = GetSQLConcat();
    QStringList l{QStringLiteral("SELECT F.nmFase, P.*, T.nmTarefa,"),
                  QStringLiteral("T.nmTarefa") + c + QStringLiteral("  IIF(R.cdRacao IS NOT NULL,") +
                      GetSQLConcatena({getFormatedString(QStringLiteral(" - ")), QStringLiteral("R.nmRacao")}) +
                      QStringLiteral(",    IIF(V.cdVacina IS NOT NULL,") +
                      GetSQLConcatena({getFormatedString(QStringLiteral(" - ")), QStringLiteral("V.nmVacina")}) +
                      QStringLiteral(",'')) AS Tarefa"),
                  QStringLiteral("FROM (((emrPlanilhaTrabalho AS P INNER JOIN emrTarefaPlanilhaTrabalho AS T"),
                  QStringLiteral("ON P.cdTarefaPlanilhaTrabalho = T.cdTarefaPlanilhaTrabalho)"),
                  QStringLiteral("LEFT JOIN emrFase AS F ON P.cdFase = F.cdFase)"),
                  QStringLiteral("LEFT JOIN efabRacao AS R ON P.cdRacao = R.cdRacao)"),
                  QStringLiteral("LEFT JOIN emrVacina AS V ON P.cdVacina = V.cdVacina"),
                  QStringLiteral("WHERE P.") + FiltroEmpresa()};
    // Without this filter, rows with no phase are listed too; with it they fall out, since a null
    // cdFase matches no list.
    if (!todasAsFases(fases)) l << QStringLiteral("AND P.cdFase in (") + ListaCodigosSQL(fases) + QLatin1Char(')');
    l << QStringLiteral("ORDER BY P.cdFase, P.cdTarefaPlanilhaTrabalho, P.Inicio");
    AbreTexto(query, l);
}

// Builds the room list with a phase name worked out in SQL by nested IIFs, one for each phase code
// in the loop. Rooms with a negative code are left out. Codigo and Nome repeat nuSala and nmSala
// under general names.
void TmrCustomSQL::RetornaSalasFase(QStringList& sql, const QString& fases) {
    sql.clear();
    sql << QStringLiteral("SELECT cdSala, nuSala, nuSala AS Codigo, nmSala, nmSala AS Nome, cdFase, nuBaias,");
    // Each pass opens one IIF and leaves it open, so the line after the loop must close exactly as
    // many parentheses as there are codes here, now eight. A phase added to this list needs one
    // more there. A room with code 7 or with no phase matches no test and gets the innermost
    // value.
    for (int fase : {0, 1, 2, 3, 4, 5, 6, 8})
        sql << QStringLiteral("IIF(cdFase = ") + QString::number(fase) + QLatin1Char(',') + TextoTraduzido(RetornaNomeFase(fase, false)) +
                   QLatin1Char(',');
    sql << getFormatedString(QString()) + QStringLiteral(")))))))) AS Fase") << QStringLiteral("FROM emrSala")
        << QStringLiteral("WHERE ") + FiltroEmpresa() << QStringLiteral("AND cdSala >= 0 ");
    // Rooms with no phase of their own stay in whichever phases are asked for. Only a blank list
    // lifts the filter here; "99" has no special meaning and is looked up like any other code.
    if (!fases.trimmed().isEmpty())
        sql << QStringLiteral("AND ((cdFase in (") + ListaCodigosSQL(fases) + QStringLiteral(")) OR (cdFase IS NULL))");
    sql << QStringLiteral("ORDER BY cdFase, nuSala");
}

void TmrCustomSQL::AbreSalasFase(TvdQuery& query, const QString& fases) {
    QStringList l;
    RetornaSalasFase(l, fases);
    AbreTexto(query, l);
}

// Selects the phases without an ORDER BY, so a caller must not rely on the order of the rows. As
// with the rooms, a blank list means no filter.
void TmrCustomSQL::RetornaFases(QStringList& sql, const QString& fases) {
    sql.clear();
    sql << QStringLiteral("SELECT * FROM emrFase");
    if (!fases.trimmed().isEmpty()) sql << QStringLiteral("WHERE cdFase IN (") + ListaCodigosSQL(fases) + QLatin1Char(')');
}

void TmrCustomSQL::AbreFases(TvdQuery& query, const QString& fases) {
    QStringList l;
    RetornaFases(l, fases);
    AbreTexto(query, l);
}

// Reads the open query by position: column 0 is the code and column 1 the name. Rows (1, Normal)
// and (2, Induzido) give "1:Normal  -  2:Induzido", and a query with no rows gives an empty text.
QString TmrCustomSQL::RetornaLegendaCodigos(TvdQuery& query) {
    QStringList pares;
    for (query.First(); !query.Eof(); query.Next())
        pares << query.Fields(0).AsString().trimmed() + QLatin1Char(':') + query.Fields(1).AsString().trimmed();
    // The walk leaves the query past its last row; going back to the first lets the caller show or
    // read the same rows afterwards.
    query.First();
    return pares.join(QStringLiteral("  -  "));
}

// The code must stay the first column and the name the second, because the legend is read by
// position. The query is left open on its first row, so one call serves both the list and its
// legend.
void TmrCustomSQL::RetornaTiposParto(TvdQuery& query, QString& legenda) {
    AbreTexto(query, {QStringLiteral("SELECT cdTipoParto, nmTipoParto"), QStringLiteral("FROM emrTipoParto"),
                      QStringLiteral("ORDER BY cdTipoParto, nmTipoParto")});
    legenda = RetornaLegendaCodigos(query);
}

// Opens the account shares of the current company that apply to a phase and tells whether there
// are any. The query stays open for the caller to read.
bool TmrCustomSQL::RetornaRateioContasGranja(TvdQuery& query, int cdFase) {
    QStringList l{QStringLiteral("SELECT *"), QStringLiteral("FROM emrContaRateioFase"),
                  QStringLiteral("WHERE cdEmpresa =") + CodigoSQL(ContextoGranja.cdEmpresa), QStringLiteral("AND cdConta > 0")};
    // Phases 0 and 1 share one test: an account counts if it has a share in either reproduction or
    // maternity. A code without a case adds no share test, so the result is then all accounts of
    // the company with cdConta above zero.
    switch (cdFase) {
    case 0:
    case 1: l << QStringLiteral("AND ((rateioReproducao > 0) OR (rateioMaternidade > 0))"); break;
    case 3: l << QStringLiteral("AND rateioPreCreche > 0"); break;
    case 4: l << QStringLiteral("AND rateioCreche > 0"); break;
    case 5: l << QStringLiteral("AND rateioRecria > 0"); break;
    case 6: l << QStringLiteral("AND rateioTerminacao > 0"); break;
    default: break;
    }
    AbreTexto(query, l);
    return !query.IsEmpty();
}

// Turns the columns of emrMetaSuino into rows. Each goal becomes a SELECT of its own with label,
// group, unit, order and value, and the SELECTs are joined by UNION. OrdemGrupo and OrdemIndice
// form a different pair for each goal, so UNION cannot merge two goals that happen to share a
// value.
void TmrCustomSQL::RetornaMetasRelatorio(TvdQuery& query, bool reproducao, bool maternidade, bool preCreche, bool creche,
                                         bool recria, bool terminacao) {
    QStringList selects;
    const QString empresa = CodigoSQL(ContextoGranja.cdEmpresa);
    const QString porcento = QStringLiteral("%"), dias = QStringLiteral("dias"), kg = QStringLiteral("kg");
    // Adds one SELECT for each goal of a group. Goals are numbered from 1 in the order they are
    // listed, so "Aborto", second in group 1, gets OrdemGrupo 1 and OrdemIndice 2; moving an entry
    // in a list moves it in the report.
    auto grupo = [&](const QString& nomeGrupo, int ordemGrupo, const QList<std::array<QString, 3>>& metas) {
        const QString g = ComoTexto(getFormatedString(Traduz(nomeGrupo).remove(QLatin1Char('&')).toUpper()));
        int indice = 0;
        for (const auto& [rotulo, coluna, unidade] : metas) {
            // The column name enters the statement unquoted, so it is checked as an identifier
            // before it is used.
            ExigeIdentificadorSQL(coluna);
            const QString u = unidade.isEmpty() ? ComoTexto(getFormatedString(QString()), 10) : ComoTexto(TextoTraduzido(unidade), 10);
            // The goals come from columns of different kinds, counts, days, weights and
            // percentages; the CAST gives Indice one type in every branch of the UNION.
            selects << QStringLiteral(" SELECT ") + ComoTexto(TextoTraduzido(rotulo), 100) + QStringLiteral(" AS nmColuna, ") + g +
                           QStringLiteral(" AS Grupo, ") + u + QStringLiteral(" AS Unidade, ") + QString::number(ordemGrupo) +
                           QStringLiteral(" AS OrdemGrupo,") + QString::number(++indice) + QStringLiteral(" AS OrdemIndice, ") +
                           QStringLiteral("CAST(") + coluna + QStringLiteral(" AS DOUBLE PRECISION) AS Indice") +
                           QStringLiteral(" FROM emrMetaSuino") + QStringLiteral(" WHERE cdEmpresa =") + empresa;
        }
    };
    // The farm's own terms are put in lower case because they stand in the middle of a label. Each
    // label then goes through TextoTraduzido as a whole, with the term already in it.
    const QString marra = ContextoGranja.TermoMarra().toLower(), macho = ContextoGranja.TermoReprodutor().toLower();
    if (reproducao)
        grupo(QStringLiteral("Reprodução"), 1,
              {{QStringLiteral("Repetição de cio"), QStringLiteral("peRepeticaoCio_R"), porcento},
               {QStringLiteral("Aborto"), QStringLiteral("peAborto_R"), porcento},
               {QStringLiteral("Taxa de parição"), QStringLiteral("peParicao_R"), porcento},
               {QStringLiteral("Mortalidade de fêmeas"), QStringLiteral("peMortalidade_R"), porcento},
               {QStringLiteral("Descarte de fêmeas"), QStringLiteral("peDescarte_R"), porcento},
               {QStringLiteral("Reposição de fêmeas ao ano"), QStringLiteral("peReposicao_R"), porcento},
               {QStringLiteral("Total de coberturas por semana"), QStringLiteral("nuCoberturaSemana_R"), QString()},
               {QStringLiteral("Idade de seleção de ") + marra, QStringLiteral("IdadeSelecaoLeitoa_R"), dias},
               {QStringLiteral("Idade de cobertura da ") + marra, QStringLiteral("IdadeCoberturaLeitoa_R"), dias},
               {QStringLiteral("Mortalidade de gestante"), QStringLiteral("peMortalidadeGest_R"), porcento},
               {QStringLiteral("Descarte de gestante"), QStringLiteral("peDescarteGest_R"), porcento},
               {QStringLiteral("Período de gestação"), QStringLiteral("DiasGestacao_R"), dias},
               {QStringLiteral("Período de lactação"), QStringLiteral("DiasLactacao_R"), dias},
               {QStringLiteral("Intervalo desmame cobertura"), QStringLiteral("IDCio_R"), dias},
               {QStringLiteral("Dias não-produtivos (DNP)"), QStringLiteral("DNP_R"), QString()},
               {QStringLiteral("Partos/fêmea/ano"), QStringLiteral("PartoFemeaAno_R"), QString()},
               {QStringLiteral("Tempo do ") + macho + QStringLiteral(" na granja"), QStringLiteral("TempoMachoGranja_R"),
                QStringLiteral("anos")},
               {QStringLiteral("Peso médio da matriz"), QStringLiteral("pesoMedioMatriz_R"), kg},
               {QStringLiteral("Peso médio do ") + macho, QStringLiteral("pesoMedioMacho_R"), kg},
               {QStringLiteral("Peso médio da ") + marra, QStringLiteral("pesoMedioLeitoa_R"), kg}});
    // The list decides the group, not the suffix of the column: DesmamadoFemeaAno_R is shown here
    // although its name ends like those of group 1.
    if (maternidade)
        grupo(QStringLiteral("Maternidade"), 2,
              {{QStringLiteral("Nascidos vivos por parto"), QStringLiteral("TotalNascidoVivo_M"), QString()},
               {QStringLiteral("Natimortos"), QStringLiteral("peNatimorto_M"), porcento},
               {QStringLiteral("Mumificados"), QStringLiteral("peMumificado_M"), porcento},
               {QStringLiteral("Mortos ao nascer"), QStringLiteral("peMortoAoNascer_M"), porcento},
               {QStringLiteral("Total de nascidos por parto"), QStringLiteral("TotalNascido_M"), QString()},
               {QStringLiteral("Total de desmamados por parto"), QStringLiteral("TotalDesmamado_M"), QString()},
               {QStringLiteral("Mortalidade na maternidade"), QStringLiteral("peMortalidade_M"), porcento},
               {QStringLiteral("Desmamados/fêmea/ano"), QStringLiteral("DesmamadoFemeaAno_R"), QString()},
               {QStringLiteral("Peso dos leitões ao nascimento"), QStringLiteral("PesoLeitaoNascimento_M"), kg},
               {QStringLiteral("Peso dos leitões ao desmame"), QStringLiteral("PesoLeitaoDesmame_M"), kg},
               {QStringLiteral("GPD na maternidade"), QStringLiteral("GPD_M"), QString()},
               {QStringLiteral("Número de desmamados (mensal)"), QStringLiteral("nuLeitoesDesmamados_M"), QString()}});
    const struct {
        bool escolhida;
        // Used twice: it gives the group its name through RetornaNomeFase and its place as
        // OrdemGrupo. Codes 3 to 6 therefore follow the fixed groups 1 and 2.
        int fase;
        // Completes the column names that the phases have in common: "RC" makes PesoSaida_RC,
        // GPD_RC and so on. The table needs the same five columns for each suffix listed.
        const char* sufixo;
    } fases[] = {{preCreche, 3, "PC"}, {creche, 4, "C"}, {recria, 5, "RC"}, {terminacao, 6, "T"}};
    for (const auto& f : fases) {
        if (!f.escolhida) continue;
        const QString s = QString::fromLatin1(f.sufixo);
        QList<std::array<QString, 3>> metas{{QStringLiteral("Peso de saída"), QStringLiteral("PesoSaida_") + s, kg},
                                            {QStringLiteral("Idade de saída"), QStringLiteral("IdadeSaida_") + s, dias},
                                            {QStringLiteral("GPD da fase"), QStringLiteral("GPD_") + s, kg},
                                            {QStringLiteral("Conversão alimentar da fase"), QStringLiteral("Conversao_") + s, kg},
                                            {QStringLiteral("Mortalidade"), QStringLiteral("peMortalidade_") + s, porcento}};
        // Phase 6 alone has two more goals; they are appended, so they are numbered 6 and 7 after
        // the five common ones.
        if (f.fase == 6)
            metas << std::array<QString, 3>{QStringLiteral("Tipificação de carcaça"), QStringLiteral("peTipificacao_T"), porcento}
                  << std::array<QString, 3>{QStringLiteral("Bonificação"), QStringLiteral("peBonificacao_T"), porcento};
        grupo(RetornaNomeFase(f.fase, false), f.fase, metas);
    }
    // With no group chosen there is nothing to put inside FROM ( ), which would be invalid SQL.
    // Closing the query keeps rows of an earlier report from being taken for this one, but the
    // caller then finds it closed and not merely empty.
    if (selects.isEmpty()) {
        query.Close();
        return;
    }
    AbreTexto(query, {QStringLiteral("SELECT * FROM (") + selects.join(QStringLiteral(" UNION ")) + QLatin1Char(')'),
                      QStringLiteral("ORDER BY OrdemGrupo, OrdemIndice")});
}

// A COUNT without GROUP BY yields one row even when nothing matches, so Quant can be read without
// testing for an empty result; it is then 0.
void TmrCustomSQL::ContaMatrizesGrupoFicha(TvdQuery& query) {
    AbreTexto(query, {QStringLiteral("SELECT tbl1.*"), QStringLiteral("FROM ("), QStringLiteral("   SELECT COUNT(cdMatriz) AS Quant"),
                      QStringLiteral("   FROM emrGrupoFichaMatriz"),
                      QStringLiteral("   WHERE cdEmpresa =") + CodigoSQL(ContextoGranja.cdEmpresa), QStringLiteral(") AS tbl1")});
}

// Runs two statements on the same query: the first looks the column up in the catalogue, the
// second counts. The query is left open on the count. A column that the table lacks raises EvdErro
// before the second statement is built.
int TmrCustomSQL::ContaCoberturasValor(TvdQuery& query, const QString& coluna, const QString& valor) {
    // The column must be one of the table's own: a name from a caller never becomes SQL of its own.
    ExigeIdentificadorSQL(coluna);
    // Firebird keeps unquoted names in capitals in its system tables, which is why the table name
    // is written so and the column is put in upper case before the comparison.
    AbreTexto(query, {QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS"),
                      QStringLiteral("WHERE RDB$RELATION_NAME = 'EMRCOBERTURA' AND RDB$FIELD_NAME = ") +
                          TextoSQL(coluna.trimmed().toUpper())});
    if (query.Fields(0).AsInteger() == 0)
        throw EvdErro(QStringLiteral("A coluna %1 não pertence à tabela de coberturas.").arg(coluna));
    const QString v = valor.trimmed();
    bool numero = false;
    // A value that reads as a 64-bit whole number goes in bare and anything else as a text
    // literal: "42" is compared as a number, "A1" as text. Digits too long for 64 bits fail the
    // conversion and count as text.
    v.toLongLong(&numero);
    AbreTexto(query, {QStringLiteral("select count(*) as TotalCobertura"), QStringLiteral("from emrCobertura"),
                      QStringLiteral("where ") + coluna + QStringLiteral(" = ") + (numero ? v : TextoSQL(valor))});
    return int(query.Fields(0).AsInteger());
}

bool TmrCustomSQL::CoberturaUsaValor(TvdQuery& query, const QString& coluna, const QString& valor) {
    return ContaCoberturasValor(query, coluna, valor) > 0;
}

// Gives every listed code the same pair of limits in a single UPDATE. The limits are not compared
// with each other here, so the caller must pass them in the right order.
void TmrCustomSQL::AtualizaLimitesValidacao(TvdQuery& query, const QString& codigos, double minimo, double maximo) {
    ExecutaTexto(query, {QStringLiteral("UPDATE emrParamValidacao"),
                         QStringLiteral("SET minPermitido =") + NumeroSQL(minimo, 6) + QLatin1Char(','),
                         QStringLiteral("maxPermitido =") + NumeroSQL(maximo, 6),
                         QStringLiteral("WHERE cdParamValidacao IN (") + ListaCodigosSQL(codigos) + QLatin1Char(')')});
}

// Gives the SQL expression by which a report groups dates, chosen by period type. Types 99 and 53
// use only the alias in front of the dot, so the column must come qualified and the source under
// that alias must offer nuGrupo, DataInicioGrupo or Semana. Types 12 and 1 work on the date
// itself.
QString TmrCustomSQL::RetornaExpressaoPeriodoDatas(const QString& coluna, int tipoPeriodo, bool comInicioGrupo) const {
    const QString a = coluna.section(QLatin1Char('.'), 0, 0);
    switch (tipoPeriodo) {
    case 99:
        // With comInicioGrupo the result is two columns, not one: "C.dtCobertura" gives
        // "C.DataInicioGrupo,C.nuGrupo". That fits a SELECT, GROUP BY or ORDER BY list, but not a
        // place that takes a single expression.
        return comInicioGrupo ? a + QStringLiteral(".DataInicioGrupo,") + a + QStringLiteral(".nuGrupo") : a + QStringLiteral(".nuGrupo");
    case 12: return GetSQLMonth(coluna);
    case 1: return GetSQLYear(coluna);
    case 53: return a + QStringLiteral(".Semana");
    default: return RetornaExpressaoPeriodoAno(coluna, tipoPeriodo);
    }
}
