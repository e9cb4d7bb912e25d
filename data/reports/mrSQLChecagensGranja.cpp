// Farm checks (see mrSQLChecagensGranja.h).
#include "data/reports/mrSQLChecagensGranja.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/ProgressoDados.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"
#include "data/reports/mrSQLListasAnimais.h"

#include <QHash>

#include <iterator>

namespace {

// The SQL helpers below go through this one shared builder. It returns a reference, so the calls
// that fill temporary tables and the calls that only build text use the same object.
TmrCustomSQL& s() { return mrSQLFirebird; }
QString cc() { return s().GetSQLConcat(); }
// Returns SQL text for the days from a date up to today, not a number. The checks put the same
// expression in the select list and in the filter, so the days shown and the days tested agree.
QString dias(const QString& data) { return s().GetSQLDiasAteHoje(data); }
QString formataData(const QString& x) { return s().GetSQLFormatDate(x, QStringLiteral("dd/mm/yyyy")); }
// The logical name is what LimpaTabelaTemp expects. Written SQL must instead use tabela(), which
// looks up the real table name through RetornaTabelaTemp at each use.
const QString tabelaLogica = QStringLiteral("ChecagensGranja");
QString tabela() { return RetornaTabelaTemp(tabelaLogica); }

// ID1, then " - " and ID2 when there is one.
QString identificacao(const QString& a) {
    // The argument is the alias of the animal's table. Joining a NULL to a text gives NULL in SQL,
    // so without the IIF an animal without ID2 would lose its whole identification. ID1 "120" with
    // ID2 "B7" gives "120 - B7", and without ID2 just "120".
    return a + QStringLiteral(".ID1 || IIF(") + a + QStringLiteral(".ID2 IS NOT NULL, ' - ' || ") + a + QStringLiteral(".ID2, '')");
}

// "AND <days> >= min" and "AND <days> <= max", each only when given.
void limitesDias(QStringList& sql, const QString& contagem, const QString& minimo, const QString& maximo) {
    // Both limits are inclusive and start with AND, so the query must already have its WHERE.
    // Callers with a "more than N days" setting pass N + 1: for 30 days the filter becomes ">=
    // 31". A blank limit adds nothing, which leaves that side open.
    if (!minimo.trimmed().isEmpty()) sql << QStringLiteral("AND ") + contagem + QStringLiteral(" >= ") + TmrCustomSQL::CodigoSQL(minimo);
    if (!maximo.trimmed().isEmpty()) sql << QStringLiteral("AND ") + contagem + QStringLiteral(" <= ") + TmrCustomSQL::CodigoSQL(maximo);
}
void ordena(QStringList& sql, const QString& ordem) {
    // This has to be the last piece added, since no condition may follow an ORDER BY. The text
    // goes into the SQL as it stands, so it has to use the aliases of the query it is added to.
    if (!ordem.trimmed().isEmpty()) sql << QStringLiteral("ORDER BY ") + ordem;
}

// Room name, "-" and pen when both exist, else the room, else an empty text.
QString salaBaia() {
    // The query that uses this must name the room table S and the animal table M. A pen without a
    // room gives the empty text, because the inner IIF looks only at the room name.
    return QStringLiteral("IIF(S.nmSala IS NOT NULL AND M.nuBaia IS NOT NULL, S.nmSala ") + cc() + QStringLiteral(" '-' ") + cc() +
           QStringLiteral(" M.nuBaia, IIF(S.nmSala IS NOT NULL, S.nmSala, '')) AS SalaBaia");
}

// The translated text with its '&' removed and "%p" replaced by the days.
QString titulo(const QString& texto, const QString& chave, int n = 0) {
    // The number goes in after the translation, so a translated text has to keep its "%p" for the
    // days to appear. With 30 days, "há mais de %p dias" becomes "há mais de 30 dias".
    QString t = Traduz(texto, chave);
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1String("%p"), QString::number(n));
    return t;
}
// Captions carry no day count, so the default of 0 is passed on. A caption text containing "%p"
// would show 0 there.
QString rotulo(const QString& texto, const QString& chave = {}) { return titulo(texto, chave); }

// The farm's row of check settings: flags and days by column name, lower case.
class TConfiguracaoChecagens {
public:
    // The values are cleared first, so a farm without a settings row ends with every flag off and
    // every day count 0, and no check runs. The row is copied out and the query closed because the
    // same query object then runs the checks. Column names are stored in lower case, so lookups do
    // not depend on the case the database returns.
    void le(TvdQuery& q) {
        m_valores.clear();
        if (!s().Seek(q, QStringLiteral("emrChecagensGranja"), {}, {QStringLiteral("*")}, {QStringLiteral("cdEmpresa")},
                      {TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa())}))
            return;
        for (const QString& campo : q.FieldNames()) m_valores.insert(campo.toLower(), q.FieldByName(campo).Value());
        q.Close();
    }
    // Just a capital "S", with surrounding blanks ignored, switches a check on. NULL, an unknown
    // column or any other text reads as off.
    bool ligado(const QString& flag) const { return m_valores.value(flag.toLower()).toString().trimmed() == QLatin1String("S"); }
    // NULL, an unknown column or a text that is not a number gives 0. A herd check that is on with
    // 0 days therefore lists animals from 1 day upwards.
    int dias(const QString& coluna) const { return m_valores.value(coluna.toLower()).toInt(); }

private:
    QHash<QString, QVariant> m_valores;
};

// The captions and heading of the lines just written (Operacao still NULL).
struct TLegenda {
    // The order both groups and sorts the report: 1 to 7 are the herd checks, 20 to 23 the lots
    // and 30 to 33 the stocks. RetornaChecagensGranja picks the herd checks with Ordem < 10, so a
    // new herd check must stay below 10.
    int ordem = 0;
    QString operacao;
    TCamposSQL rotulos;  // caption column and its SQL value
};

// A NULL Operacao marks the lines of the check in progress, and this update both labels them and
// removes the mark. It must run after each check's insert and before the next one, or the next
// check's captions would also land on these lines. When the check found nothing the update touches
// no line, so no empty heading appears in the report.
void nomeia(TvdQuery& q, const TLegenda& l) {
    TCamposSQL valores{{QStringLiteral("Ordem"), QString::number(l.ordem)}, {QStringLiteral("Operacao"), TextoSQL(l.operacao)}};
    valores += l.rotulos;
    s().SQLUpdate(q, tabela(), valores, {{QStringLiteral("Operacao"), QStringLiteral("NULL")}});
}
// The text is turned into an SQL literal here, so callers pass plain text. For a caption that
// should be NULL use nulo, which writes the keyword itself.
TCampoSQL rot(const QString& coluna, const QString& texto) { return {coluna, TextoSQL(texto)}; }
TCampoSQL nulo(const QString& coluna) { return {coluna, QStringLiteral("NULL")}; }

// The lines form one single statement. The line breaks between them separate the words, so the
// pieces need no blanks at their ends.
void executa(TvdQuery& q, const QStringList& linhas) { ConvencoesSQL::Executa(q, linhas.join(QLatin1Char('\n'))); }

// "INSERT INTO ChecagensGranja (colunas) SELECT ... FROM ( <list> ) AS X"
void insere(TvdQuery& q, const QString& colunas, const QString& select, const QStringList& lista) {
    // The target columns and the outer select are matched by position, so both lists must change
    // together. The outer select can read only the names the inner list gives its columns, which
    // is why the lists alias each computed value. An order inside the list does not decide the
    // report's order, as the final read sorts again.
    QStringList l{QStringLiteral("INSERT INTO ") + tabela() + QStringLiteral(" (") + colunas + QStringLiteral(")"), select,
                  QStringLiteral("FROM (")};
    l += lista;
    l << QStringLiteral(") AS X");
    executa(q, l);
}

// An empty result means the farm's location setting does not call for this column. rotOuNulo then
// turns the empty caption into NULL instead of writing a blank text.
QString localizacao() { return LocalizacaoAM(ContextoGranja.flLocalizacao) ? rotulo(QStringLiteral("Localização")) : QString(); }
TCampoSQL rotOuNulo(const QString& coluna, const QString& texto) { return texto.isEmpty() ? nulo(coluna) : rot(coluna, texto); }

// The farm chooses its own words for some animals. The checks use term 1 for the gilts and term 3
// for the boars.
QString termoPlural(int n) { return Traduz(ContextoGranja.Termo(n).plural); }
QString termoSingular(int n) { return Traduz(ContextoGranja.Termo(n).singular); }

}  // namespace

void TmrSQLChecagensGranja::RetornaChecagemMarras(QStringList& sql, const QString& minimo, const QString& maximo,
                                                  const QString& ordem) {
    // The age expression serves both the Idade column and the limits, so a listed gilt shows
    // exactly the age that was tested.
    const QString idade = dias(QStringLiteral("M.dtNascimento"));
    // The forecast is built in day numbers: the birth day plus the farm's gilt mating age, then
    // turned back into a date. With a mating age of 220, a gilt born on day 1000 is expected on
    // day 1220.
    const QString previsao = s().GetSQLIntToDate(s().GetSQLDateToInt(QStringLiteral("M.dtNascimento"), true) + QStringLiteral(" + ") +
                                                 NumeroSQL(ContextoGranja.IdadeCoberturaLeitoa_R, 4));
    // An active animal with no cycle yet counts as a gilt here; from the first cycle on it leaves
    // this list. The NULL columns only keep the column layout of the check lists.
    sql << QStringLiteral("SELECT ") + identificacao(QStringLiteral("M")) + QStringLiteral(" AS Matriz, M.nuCiclos,")
        << QStringLiteral("NULL AS CampoAuxiliar2, NULL AS CampoAuxiliar3,") << idade + QStringLiteral(" AS Idade,")
        << previsao + QStringLiteral(" AS PrevisaoCobertura") << QStringLiteral("FROM emrMatriz M")
        << QStringLiteral("WHERE M.") + FiltroEmpresa() << QStringLiteral("AND M.flSituacao = 'A'") << QStringLiteral("AND M.nuCiclos = 0");
    limitesDias(sql, idade, minimo, maximo);
    ordena(sql, ordem);
}

void TmrSQLChecagensGranja::RetornaChecagemMatrizesDescartadas(QStringList& sql, const QString& minimo, const QString& maximo,
                                                               const QString& ordem) {
    const QString d = dias(QStringLiteral("O.dtOcorrencia"));
    // The inner join drops a discarded sow without an occurrence of type 2, as there is no date to
    // count from. Cause and room are left joins, so a sow without either still appears with those
    // fields empty. The join yields one line for each such occurrence.
    sql << QStringLiteral("SELECT ") + identificacao(QStringLiteral("M")) + QStringLiteral(" AS Matriz, M.nuCiclos,")
        << QStringLiteral("O.dtOcorrencia AS CampoAuxiliar2, NULL AS CampoAuxiliar3,") << QStringLiteral("C.nmCausa AS CampoAuxiliar5,")
        << salaBaia() + QLatin1Char(',') << d + QStringLiteral(" AS DiasDescartada,") << QStringLiteral("NULL AS Previsao")
        << QStringLiteral("FROM emrMatriz M") << QStringLiteral("INNER JOIN emrOcorrencia O ON O.cdMatriz = M.cdMatriz")
        << QStringLiteral("LEFT JOIN emrCausa C ON C.cdCausa = O.cdCausa") << QStringLiteral("LEFT JOIN emrSala S ON S.cdSala = M.cdSala")
        << QStringLiteral("WHERE M.") + FiltroEmpresa() << QStringLiteral("AND M.flSituacao = 'D'")
        << QStringLiteral("AND O.cdTipoOcorrencia = 2");
    limitesDias(sql, d, minimo, maximo);
    ordena(sql, ordem);
}

void TmrSQLChecagensGranja::RetornaChecagemReprodutoresDescartados(QStringList& sql, const QString& minimo, const QString& maximo,
                                                                   const QString& ordem) {
    const QString d = dias(QStringLiteral("O.dtOcorrencia"));
    // Both flEhSemen and flRufiao must be exactly 'N'. A NULL in either leaves the animal out,
    // because a comparison with NULL is not true. NULO is a filler column that checagemDescartados
    // reads into CampoAuxiliar1.
    sql << QStringLiteral("SELECT ") + identificacao(QStringLiteral("R")) + QStringLiteral(" AS Reprodutor,")
        << QStringLiteral("NULL AS NULO, O.dtOcorrencia AS CampoAuxiliar2, NULL AS CampoAuxiliar3,")
        << QStringLiteral("C.nmCausa AS CampoAuxiliar5,") << d + QStringLiteral(" AS DiasDescartado,") << QStringLiteral("NULL AS Previsao")
        << QStringLiteral("FROM emrReprodutor R") << QStringLiteral("INNER JOIN emrOcorrencia O ON O.cdReprodutor = R.cdReprodutor")
        << QStringLiteral("LEFT JOIN emrCausa C ON C.cdCausa = O.cdCausa") << QStringLiteral("WHERE R.") + FiltroEmpresa()
        << QStringLiteral("AND R.flSituacao = 'D'") << QStringLiteral("AND R.flEhSemen = 'N'") << QStringLiteral("AND R.flRufiao = 'N'")
        << QStringLiteral("AND O.cdTipoOcorrencia = 2");
    limitesDias(sql, d, minimo, maximo);
    ordena(sql, ordem);
}

void TmrSQLChecagensGranja::RetornaChecagemReprodutoresParados(QStringList& sql, const QString& minimo, const QString& maximo,
                                                               const QString& ordem) {
    const QString d = dias(QStringLiteral("MO.dtMonta"));
    // The match with the mating subquery decides the label: a boar found there shows its last
    // mating, one not found shows its entry to the farm. The translated words are turned into
    // literals because they become part of the SELECT.
    const QString ultima = QStringLiteral("IIF(MO.cdReprodutor IS NOT NULL, ") + TextoSQL(rotulo(QStringLiteral("Cobertura"))) +
                           QStringLiteral(", ") + TextoSQL(rotulo(QStringLiteral("Entrada na Granja"))) + QStringLiteral(")");
    // The subquery reduces the matings to the latest date per boar, so the join adds at most one
    // row and a boar is never listed twice because of several matings. It is a left join to keep
    // boars that never mated.
    sql << QStringLiteral("SELECT ") + s().RetornaIdentificacaoAnimal(QStringLiteral("R"), QStringLiteral("RR")) +
               QStringLiteral(" AS Reprodutor,")
        << ultima + QStringLiteral(" AS UltimaOperacao,")
        << QStringLiteral("IIF(MO.cdReprodutor IS NOT NULL,MO.dtMonta,R.dtEntrada) AS dtUltimaOperacao,")
        << d + QStringLiteral(" AS DiasParado") << QStringLiteral("FROM emrReprodutor R")
        << QStringLiteral("LEFT JOIN (SELECT MAX(dtMonta) AS dtMonta, cdReprodutor FROM emrMonta GROUP BY cdReprodutor) AS MO")
        << QStringLiteral("  ON MO.cdReprodutor = R.cdReprodutor") << QStringLiteral("LEFT JOIN emrRaca RR ON RR.cdRaca = R.cdRaca")
        << QStringLiteral("WHERE R.") + FiltroEmpresa() << QStringLiteral("AND R.flSituacao = 'A'")
        << QStringLiteral("AND R.flEhSemen = 'N'") << QStringLiteral("AND R.flRufiao = 'N'");
    // the idle days run from the last mating, or from the entry for a boar that never mated
    limitesDias(sql, dias(QStringLiteral("IIF(MO.cdReprodutor IS NOT NULL, MO.dtMonta, R.dtEntrada)")), minimo, maximo);
    ordena(sql, ordem);
}

// Unlike the other lists this one takes no day limits and fixes its own order. It returns the
// phase's lots whether due or not, and checagemSaidaLotes deletes those that are not late enough.
void TmrSQLChecagensGranja::RetornaChecagemSaidaLotes(QStringList& sql, const QString& fase) {
    const QString f = TmrCustomSQL::CodigoSQL(fase);
    // Each phase has its own exit age. Any phase not in this table, such as 6, falls back to
    // IdadeSaida_T.
    static const QHash<QString, QString> metas{{QStringLiteral("3"), QStringLiteral("IdadeSaida_PC")},
                                               {QStringLiteral("4"), QStringLiteral("IdadeSaida_C")},
                                               {QStringLiteral("5"), QStringLiteral("IdadeSaida_RC")}};
    const double e = ContextoGranja.Meta(metas.value(f, QStringLiteral("IdadeSaida_T")));
    // The mean birth day of the lot's entries in the phase; NULL when it had none there, so
    // that such a lot gets no forecast instead of a division by zero.
    const QString b = QStringLiteral("(") +
                      s().GetSQLFloat(QStringLiteral("SUM(IIF(M.qtAnimais>0, ") +
                                      s().GetSQLDateToInt(QStringLiteral("M.dtNascimento"), true) +
                                      QStringLiteral(" * M.qtAnimais, 0))")) +
                      QStringLiteral(" / NULLIF(SUM(IIF(M.qtAnimais>0, M.qtAnimais, 0)), 0))");
    // The forecast is the mean birth day plus the exit age. With 100 animals born on day 1000 and
    // 50 on day 1003, the mean is 150150 / 150 = 1001, and an exit age of 65 gives day 1066. It is
    // kept as a number so that the select can turn it into a date and the ORDER BY can sort by it.
    const QString be = QStringLiteral("(") + b + QStringLiteral(" + ") + NumeroSQL(e, 4) + QStringLiteral(")");
    // Saldo sums the signed quantities of the phase, so exits lower it, while the mean birth day
    // weighs the positive ones alone. FLOOR counts full days: 58.7 days shows as 58. A lot
    // qualifies through flSituacao or flSituacao2, so one that stands in two phases is listed
    // under both. With a NULL Obs the IIF takes its empty branch and the lot name survives.
    sql << QStringLiteral("SELECT L.nmLote ") + cc() + QStringLiteral(" IIF(TRIM(L.Obs) <> '', ' - ' ") + cc() +
               QStringLiteral(" L.Obs, '') AS Lote,")
        << QStringLiteral("NULL AS CampoAuxiliar1, SUM(M.qtAnimais) AS Saldo,  NULL AS CampoAuxiliar3,")
        << QStringLiteral("CAST(FLOOR(") + s().GetSQLDateToInt(QStringLiteral("CURRENT_DATE")) + QStringLiteral(" - ") + b +
               QStringLiteral(") AS INTEGER) AS IdadeAtual,")
        << s().GetSQLIntToDate(be) + QStringLiteral(" AS PrevisaoSaida") << QStringLiteral("FROM emrMovAnimais M")
        << QStringLiteral("INNER JOIN emrLote L ON L.cdLote = M.cdLote") << QStringLiteral("WHERE M.") + FiltroEmpresa()
        << QStringLiteral("AND M.cdFase = ") + f + QStringLiteral(" AND M.cdLote >= 0")
        << QStringLiteral("AND ((L.flSituacao = '") + f + QStringLiteral("') OR (L.flSituacao2 = '") + f + QStringLiteral("'))")
        << QStringLiteral("GROUP BY L.cdLote, M.cdLote, L.nmLote, L.Obs, L.flSituacao") << QStringLiteral("ORDER BY ") + be +
               QStringLiteral(", L.nmLote");
}

namespace {

using TC = TmrSQLChecagensGranja;

// Orders 1 to 7: the herd checks.
void checagemMarras(TvdQuery& q, int n) {
    QStringList l;
    // The setting means "more than N days" but the limit is inclusive, hence N + 1. With 240 days
    // the filter starts at 241 while the heading, which gets N itself, says 240. The other herd
    // checks follow the same rule.
    TC::RetornaChecagemMarras(l, QString::number(n + 1), {}, QStringLiteral("M.dtNascimento, M.ID1"));
    // The forecast stays a date here and is not formatted as text, because RetornaChecagensGranja
    // may compare it with a day.
    insere(q, QStringLiteral("Identificacao, CampoAuxiliar1, CampoAuxiliar2, CampoAuxiliar3, Dias, Previsao"),
           QStringLiteral("SELECT Matriz, nuCiclos, NULL, NULL, Idade, PrevisaoCobertura"), l);
    const QString marra = termoSingular(1);
    nomeia(q, {1, titulo(termoPlural(1) + QStringLiteral(" com mais de %p dias de idade"), QStringLiteral("* INCONSISTENCIA_1"), n),
               {rot(QStringLiteral("nmIdentificacao"), marra), rot(QStringLiteral("nmCampoAuxiliar1"), rotulo(QStringLiteral("Ciclo"))),
                rot(QStringLiteral("nmCampoAuxiliar2"), {}), rot(QStringLiteral("nmCampoAuxiliar3"), {}),
                rot(QStringLiteral("nmDias"), rotulo(QStringLiteral("Idade"))),
                rot(QStringLiteral("nmPrevisao"), rotulo(QStringLiteral("Prev. cobertura"), QStringLiteral("REL_PREV_COBERTURA")))}});
}

void checagemVazias(TvdQuery& q, int n) {
    QStringList l;
    s().RetornaListaMatrizesVazias(l, {}, QString::number(n + 1), {}, {}, {}, false, 2, {});
    // The last operation takes CampoAuxiliar6, so the room and pen go to CampoAuxiliar4. The
    // captions below follow that choice, and a column moved here has to be moved there too.
    insere(q, QStringLiteral("Identificacao, CampoAuxiliar1, CampoAuxiliar6, CampoAuxiliar3, CampoAuxiliar4, Dias, Previsao"),
           QStringLiteral("SELECT IDMatriz, nuCiclos, TRIM(nmUltimaOperacao), ") + formataData(QStringLiteral("dtInicial")) +
               QStringLiteral(", SalaBaia, Dias, Previsao"),
           l);
    nomeia(q, {2, titulo(QStringLiteral("Matrizes vazias há mais de %p dias"), QStringLiteral("* INCONSISTENCIA_2"), n),
               {rot(QStringLiteral("nmIdentificacao"), rotulo(QStringLiteral("Matriz"))),
                rot(QStringLiteral("nmCampoAuxiliar1"), rotulo(QStringLiteral("Ciclo"))),
                rot(QStringLiteral("nmCampoAuxiliar6"), rotulo(QStringLiteral("Última operação"), QStringLiteral("FMRAGENDA_ULTIMA_OPERACAO"))),
                rot(QStringLiteral("nmCampoAuxiliar3"), rotulo(QStringLiteral("Data"))), rotOuNulo(QStringLiteral("nmCampoAuxiliar4"), localizacao()),
                rot(QStringLiteral("nmDias"), rotulo(QStringLiteral("Dias vazia"))),
                rot(QStringLiteral("nmPrevisao"), rotulo(QStringLiteral("Prev. cobertura"), QStringLiteral("REL_PREV_COBERTURA")))}});
}

void checagemGestantes(TvdQuery& q, int n) {
    QStringList l;
    TmrSQLListasAnimais::RetornaListaMatrizesGestantes(l, {}, QString::number(n + 1), {}, {}, {}, false, false, 2, {});
    // The room and pen sit in CampoAuxiliar6 here, not in CampoAuxiliar4 as for the empty sows.
    // The NULL for CampoAuxiliar2 keeps the columns in step with the list above.
    insere(q, QStringLiteral("Identificacao, CampoAuxiliar1, CampoAuxiliar2, CampoAuxiliar3, CampoAuxiliar6, Dias, Previsao"),
           QStringLiteral("SELECT IDMatriz, CicloMatriz, NULL, ") + formataData(QStringLiteral("dtInicial")) +
               QStringLiteral(", SalaBaia, Dias, Previsao"),
           l);
    nomeia(q, {3, titulo(QStringLiteral("Matrizes gestantes há mais de %p dias"), QStringLiteral("* INCONSISTENCIA_3"), n),
               {rot(QStringLiteral("nmIdentificacao"), rotulo(QStringLiteral("Matriz"))),
                rot(QStringLiteral("nmCampoAuxiliar1"), rotulo(QStringLiteral("Ciclo"))), rot(QStringLiteral("nmCampoAuxiliar2"), {}),
                rot(QStringLiteral("nmCampoAuxiliar3"), rotulo(QStringLiteral("Data da cobertura"))),
                rotOuNulo(QStringLiteral("nmCampoAuxiliar6"), localizacao()),
                rot(QStringLiteral("nmDias"), rotulo(QStringLiteral("Dias gestante"), QStringLiteral("REL_DIAS_GESTANTE"))),
                rot(QStringLiteral("nmPrevisao"), rotulo(QStringLiteral("Prev. parto"), QStringLiteral("REL_PREV_PARTO")))}});
}

void checagemLactantes(TvdQuery& q, int n) {
    QStringList l;
    s().RetornaListaMatrizesLactantes(l, {}, QString::number(n + 1), {}, {}, {}, false, 0, {});
    // Dias receives DiasLeitoes, the age of the piglets, rather than a day count of the sow, and
    // the "Idade dos Leitões" caption matches it. The farrowing date and the mean birth date go in
    // as separate formatted texts.
    insere(q,
           QStringLiteral("Identificacao, CampoAuxiliar1, CampoAuxiliar2, CampoAuxiliar3, CampoAuxiliar4, CampoAuxiliar6, Dias, Previsao"),
           QStringLiteral("SELECT IDMatriz, nuCiclos, ") + formataData(QStringLiteral("dtInicial")) + QStringLiteral(", ") +
               formataData(QStringLiteral("DataMediaNasc")) + QStringLiteral(", MaeLeite, SalaBaia, DiasLeitoes, Previsao"),
           l);
    nomeia(q, {4, titulo(QStringLiteral("Matrizes com leitões com idade a mais de %p dias"), QStringLiteral("* INCONSISTENCIA_4"), n),
               {rot(QStringLiteral("nmIdentificacao"), rotulo(QStringLiteral("Matriz"))),
                rot(QStringLiteral("nmCampoAuxiliar1"), rotulo(QStringLiteral("Ciclo"))),
                rot(QStringLiteral("nmCampoAuxiliar2"), rotulo(QStringLiteral("Data do parto"), QStringLiteral("DATA DO PARTO"))),
                rot(QStringLiteral("nmCampoAuxiliar3"), rotulo(QStringLiteral("Data média nascimento"), QStringLiteral("DATA MEDIA NASC."))),
                rot(QStringLiteral("nmCampoAuxiliar4"), rotulo(QStringLiteral("Mãe de leite"))),
                rot(QStringLiteral("nmCampoAuxiliar6"), rotulo(QStringLiteral("Localização"))),
                rot(QStringLiteral("nmDias"), rotulo(QStringLiteral("Idade dos Leitões"), QStringLiteral("REL_DIAS_LACTANTE"))),
                rot(QStringLiteral("nmPrevisao"), rotulo(QStringLiteral("Prev. desmame"), QStringLiteral("REL_PREV_DESMAME")))}});
}

void checagemDescartadas(TvdQuery& q, int n) {
    QStringList l;
    TC::RetornaChecagemMatrizesDescartadas(l, QString::number(n + 1), {}, QStringLiteral("O.dtOcorrencia, M.ID1"));
    // CampoAuxiliar2 arrives as the raw occurrence date and is turned into text here. Previsao is
    // NULL because a discarded sow has nothing left to forecast, and its caption is set to NULL to
    // match.
    insere(q, QStringLiteral("Identificacao, CampoAuxiliar1, CampoAuxiliar2, CampoAuxiliar3, CampoAuxiliar5, CampoAuxiliar6, Dias, Previsao"),
           QStringLiteral("SELECT Matriz, nuCiclos, ") + formataData(QStringLiteral("CampoAuxiliar2")) +
               QStringLiteral(", NULL AS CampoAuxiliar3, CampoAuxiliar5, SalaBaia, DiasDescartada, NULL"),
           l);
    // The heading and the identification caption are put together from the fixed word for sows and
    // the farm's own term for gilts, as the list holds both: its query does not filter on the
    // cycle.
    nomeia(q, {5,
               titulo(QStringLiteral("Matrizes/") + termoPlural(1) + QStringLiteral(" descartadas há mais de %p dias"),
                      QStringLiteral("* INCONSISTENCIA_5"), n),
               {rot(QStringLiteral("nmIdentificacao"), rotulo(QStringLiteral("Matriz")) + QLatin1Char('/') + termoSingular(1)),
                rot(QStringLiteral("nmCampoAuxiliar1"), rotulo(QStringLiteral("Ciclo"))),
                rot(QStringLiteral("nmCampoAuxiliar2"), rotulo(QStringLiteral("Data do descarte"), QStringLiteral("REL_DATA_DESCARTE"))),
                rot(QStringLiteral("nmCampoAuxiliar5"), rotulo(QStringLiteral("Causa"))),
                rot(QStringLiteral("nmCampoAuxiliar6"), rotulo(QStringLiteral("Localização"))),
                rot(QStringLiteral("nmDias"), rotulo(QStringLiteral("Dias de descarte"), QStringLiteral("REL_DIAS_DESCARTE"))),
                nulo(QStringLiteral("nmPrevisao"))}});
}

void checagemDescartados(TvdQuery& q, int n) {
    QStringList l;
    TC::RetornaChecagemReprodutoresDescartados(l, QString::number(n + 1), {}, QStringLiteral("O.dtOcorrencia, R.ID1"));
    // The alias NULO fills CampoAuxiliar1, which boars do not use. Its caption is NULL as well.
    insere(q, QStringLiteral("Identificacao, CampoAuxiliar1, CampoAuxiliar2, CampoAuxiliar3, CampoAuxiliar5, Dias, Previsao"),
           QStringLiteral("SELECT Reprodutor, NULO, ") + formataData(QStringLiteral("CampoAuxiliar2")) +
               QStringLiteral(", NULL, CampoAuxiliar5, DiasDescartado, NULL"),
           l);
    nomeia(q, {6, titulo(termoPlural(3) + QStringLiteral(" descartados há mais de %p dias"), QStringLiteral("* INCONSISTENCIA_6"), n),
               {rot(QStringLiteral("nmIdentificacao"), termoSingular(3)), nulo(QStringLiteral("nmCampoAuxiliar1")),
                rot(QStringLiteral("nmCampoAuxiliar2"), rotulo(QStringLiteral("Data do descarte"), QStringLiteral("REL_DATA_DESCARTE"))),
                rot(QStringLiteral("nmCampoAuxiliar5"), rotulo(QStringLiteral("Causa"))),
                rot(QStringLiteral("nmDias"), rotulo(QStringLiteral("Dias de descarte"), QStringLiteral("REL_DIAS_DESCARTE"))),
                nulo(QStringLiteral("nmPrevisao"))}});
}

void checagemParados(TvdQuery& q, int n) {
    QStringList l;
    // The sort uses the same date choice as the day filter: the last mating, or the entry for a
    // boar without matings. The longest idle boars come first in this list.
    TC::RetornaChecagemReprodutoresParados(l, QString::number(n + 1), {},
                                           QStringLiteral("IIF(MO.cdReprodutor IS NOT NULL, MO.dtMonta, R.dtEntrada), R.ID1"));
    insere(q, QStringLiteral("Identificacao, CampoAuxiliar6, CampoAuxiliar3, Dias"),
           QStringLiteral("SELECT Reprodutor, UltimaOperacao, ") + formataData(QStringLiteral("dtUltimaOperacao")) +
               QStringLiteral(", DiasParado"),
           l);
    nomeia(q, {7, titulo(termoPlural(3) + QStringLiteral(" parados há mais de %p dias"), QStringLiteral("* INCONSISTENCIA_7"), n),
               {rot(QStringLiteral("nmIdentificacao"), termoSingular(3)),
                rot(QStringLiteral("nmCampoAuxiliar6"), rotulo(QStringLiteral("Última operação"), QStringLiteral("FMRAGENDA_ULTIMA_OPERACAO"))),
                rot(QStringLiteral("nmCampoAuxiliar3"), rotulo(QStringLiteral("Data"))),
                rot(QStringLiteral("nmDias"), rotulo(QStringLiteral("Dias parado"), QStringLiteral("REL_DIAS_PARADO"))),
                nulo(QStringLiteral("nmPrevisao"))}});
}

// Orders 20 to 23: the lots whose exit forecast lies more than N days back.
void checagemSaidaLotes(TvdQuery& q, int n) {
    // The titles contain accented letters and are read as UTF-8. The phase and the key are plain
    // ASCII, so reading them as Latin-1 is enough.
    struct TFaseLote {
        const char* fase;
        const char* titulo;
        const char* chave;
    };
    // The position in this table sets the report order: phase 3 gets 20, phase 4 gets 21, phase 5
    // gets 22 and phase 6 gets 23. A phase inserted in the middle would shift those after it.
    static const TFaseLote fases[] = {
        {"3", "Lotes da Pré-Creche que já passaram %p dias da previsão de saída", "* INCONSISTENCIA_PC"},
        {"4", "Lotes da Creche que já passaram %p dias da previsão de saída", "* INCONSISTENCIA_C"},
        {"5", "Lotes da Recria que já passaram %p dias da previsão de saída", "* INCONSISTENCIA_RC"},
        {"6", "Lotes da Terminação que já passaram %p dias da previsão de saída", "* INCONSISTENCIA_T"},
    };
    int ordem = 20;
    for (const TFaseLote& f : fases) {
        QStringList l;
        TC::RetornaChecagemSaidaLotes(l, QString::fromLatin1(f.fase));
        // These lines still have a NULL Operacao, and the DELETE that follows relies on it to
        // reach this phase's lines alone. The order insert, delete, name must therefore stay. With
        // 5 days set, a lot whose forecast was 6 days ago stays and one at exactly 5 days is
        // removed.
        insere(q, QStringLiteral("Identificacao, CampoAuxiliar1, CampoAuxiliar4, CampoAuxiliar3, Dias, Previsao"),
               QStringLiteral("SELECT Lote, CampoAuxiliar1, Saldo,  CampoAuxiliar3, IdadeAtual, PrevisaoSaida"), l);
        // A lot without a forecast (no entries in the phase) is not past it either.
        executa(q, {QStringLiteral("DELETE FROM ") + tabela() + QStringLiteral(" WHERE Operacao IS NULL"),
                    QStringLiteral("AND (Previsao IS NULL OR ") + dias(QStringLiteral("Previsao")) + QStringLiteral(" <= ") +
                        QString::number(n) + QStringLiteral(")")});
        // The counter goes up for each phase, even one without late lots, so a phase keeps its
        // number whatever the others contain.
        nomeia(q, {ordem++, titulo(QString::fromUtf8(f.titulo), QString::fromLatin1(f.chave), n),
                   {rot(QStringLiteral("nmIdentificacao"), rotulo(QStringLiteral("Lote"))),
                    rot(QStringLiteral("nmCampoAuxiliar4"), rotulo(QStringLiteral("Saldo"))), rot(QStringLiteral("nmCampoAuxiliar1"), {}),
                    rot(QStringLiteral("nmCampoAuxiliar3"), {}),
                    rot(QStringLiteral("nmDias"), rotulo(QStringLiteral("Dias na fase"), QStringLiteral("REL_DIAS_FASE"))),
                    rot(QStringLiteral("nmPrevisao"), rotulo(QStringLiteral("Prev. saída"), QStringLiteral("REL_PREV_SAIDA")))}});
    }
}

// Farms whose piglets leave from the nursery lots of phase 0: one check over those lots.
void checagemSaidaLotesMaternidade(TvdQuery& q, int n) {
    const QString dia = s().GetSQLDateToInt(QStringLiteral("M.dtNascimento"), true);
    // An entry without a birth date must be missing from both the sum and the divisor. With 10
    // animals born on day 500 and 30 undated ones, the mean stays 500; dividing by all 40 would
    // give 125.
    const QString comData = QStringLiteral("M.qtAnimais > 0 AND M.dtNascimento IS NOT NULL");
    // When the lot has no dated entry, NULLIF makes the divisor NULL and so the mean too. Its age
    // is then NULL, fails the "Idade >=" test, and the lot is not listed.
    const QString media = s().GetSQLIntToDate(s().GetSQLFloat(QStringLiteral("SUM(IIF(") + comData + QStringLiteral(", ") + dia +
                                                             QStringLiteral(" * M.qtAnimais, 0))")) +
                                              QStringLiteral(" / NULLIF(SUM(IIF(") + comData + QStringLiteral(", M.qtAnimais, 0)), 0)"));
    // The innermost select totals each lot, grouped by code so that two lots of the same name stay
    // apart. The middle one turns the dates into days, and the outer one can then filter by those
    // names. Previsao holds the date of the lot's latest phase 0 movement and Dias counts from it.
    // The limit tests the mean age instead and includes N itself, without the + 1 of the herd
    // checks.
    executa(q, {QStringLiteral("INSERT INTO ") + tabela() +
                    QStringLiteral(" (Identificacao, CampoAuxiliar1, CampoAuxiliar4, CampoAuxiliar3, Dias, Previsao)"),
                QStringLiteral("SELECT nmLote, TRIM(CAST(Idade AS VARCHAR(20))), Saldo, ") + formataData(QStringLiteral("DataMediaNasc")) +
                    QStringLiteral(", Dias, Previsao"),
                QStringLiteral("FROM (SELECT nmLote, Saldo, Previsao, DataMediaNasc, ") + dias(QStringLiteral("Previsao")) +
                    QStringLiteral(" AS Dias, ") + dias(QStringLiteral("DataMediaNasc")) + QStringLiteral(" AS Idade"),
                QStringLiteral("  FROM (SELECT L.nmLote, SUM(M.qtAnimais) AS Saldo, MAX(M.dtMovimentacao) AS Previsao,"),
                QStringLiteral("          CAST(") + media + QStringLiteral(" AS DATE) AS DataMediaNasc"),
                QStringLiteral("        FROM emrLote L"), QStringLiteral("        INNER JOIN emrMovAnimais M ON M.cdLote = L.cdLote AND M.cdFase = 0"),
                QStringLiteral("        WHERE L.") + FiltroEmpresa() + QStringLiteral(" AND L.flSituacao <> 'A' AND L.cdLote > 0"),
                QStringLiteral("        GROUP BY L.cdLote, L.nmLote) AS LM) AS X"),
                QStringLiteral("WHERE Saldo > 0 AND Idade >= ") + QString::number(n), QStringLiteral("ORDER BY Dias DESC, nmLote")});
    // Order 20 is also used by phase 3 in checagemSaidaLotes. The two never meet, because
    // GeraChecagensGranja runs one or the other.
    nomeia(q, {20, titulo(QStringLiteral("Lotes que já passaram %p dias da previsão de saída"), QStringLiteral("* INCONSISTENCIA_MAT"), n),
               {rot(QStringLiteral("nmIdentificacao"), rotulo(QStringLiteral("Lote"))),
                rot(QStringLiteral("nmCampoAuxiliar3"), rotulo(QStringLiteral("Data de Nascimento"))),
                rot(QStringLiteral("nmCampoAuxiliar4"), rotulo(QStringLiteral("Saldo"))),
                rot(QStringLiteral("nmCampoAuxiliar1"), rotulo(QStringLiteral("Idade"))),
                rot(QStringLiteral("nmDias"), rotulo(QStringLiteral("Dias na fase"))),
                rot(QStringLiteral("nmPrevisao"), rotulo(QStringLiteral("Prev. venda"), QStringLiteral("REL_PREV_SAIDA")))}});
}

// Orders 30 to 33: stocks below their minimum.
void checagemIngredientes(TvdQuery& q) {
    // The lines are written by the shared builder, not by insere. The captions reach them only if
    // that insert leaves Operacao NULL, as the inserts in this file do.
    s().InsereChecagemIngredientesEstoqueMinimo(q);
    nomeia(q, {30, titulo(QStringLiteral("Ingredientes com estoque abaixo do mínimo"), {}),
               {rot(QStringLiteral("nmIdentificacao"), rotulo(QStringLiteral("Ingrediente"))),
                rot(QStringLiteral("nmCampoAuxiliar1"), rotulo(QStringLiteral("Estoque Mínimo"))),
                rot(QStringLiteral("nmCampoAuxiliar5"), rotulo(QStringLiteral("Unidade"))),
                rot(QStringLiteral("nmCampoAuxiliar6"), rotulo(QStringLiteral("Estoque Atual")))}});
}

void checagemRacoes(TvdQuery& q) {
    s().InsereChecagemRacoesNegativas(q);
    nomeia(q, {31, titulo(QStringLiteral("Rações com estoque negativo"), {}),
               {rot(QStringLiteral("nmIdentificacao"), rotulo(QStringLiteral("Ração"))),
                rot(QStringLiteral("nmCampoAuxiliar6"), rotulo(QStringLiteral("Estoque Atual")))}});
}

void checagemVacinas(TvdQuery& q) {
    // The insert below reads EstoqueCustoVacina, so the recalculation has to come first.
    s().RecalculaCustoVacina(q, {});
    const QString e = TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa());
    // The join with the last stock entry up to today picks the current balance out of the
    // vaccine's stock history. A vaccine without a minimum for this farm is dropped by the inner
    // join. Both sides are rounded to two places before the strict comparison: with a minimum of
    // 10, a stock of 9.996 counts as 10.00 and is not listed, while 9.994 counts as 9.99 and is.
    executa(q, {QStringLiteral("INSERT INTO ") + tabela() + QStringLiteral(" (Identificacao, CampoAuxiliar1, CampoAuxiliar6, CampoAuxiliar5)"),
                QStringLiteral("SELECT VA.nmVacina, ") + s().GetSQLFormatFloat(QStringLiteral("EM.qtEstoqueMinimo"), QStringLiteral("#,##0.00")) +
                    QStringLiteral(", ") + s().GetSQLFormatFloat(QStringLiteral("AX.qtEstoqueAtual"), QStringLiteral("#,##0.00")) +
                    QStringLiteral(" AS qtEstoqueCompra, VA.unidadeCompra"),
                QStringLiteral("FROM ") + RetornaTabelaTemp(QStringLiteral("EstoqueCustoVacina")) + QStringLiteral(" AS AX"),
                QStringLiteral("INNER JOIN ") + s().RetornaUltimoEstoqueVacina(QDate::currentDate()) + QStringLiteral(" AS UO"),
                QStringLiteral("  ON (AX.dtLancamento=UO.dtEstoque AND AX.cdVacina=UO.cdVacina)"),
                QStringLiteral("INNER JOIN emrVacina VA ON VA.cdVacina = AX.cdVacina"),
                QStringLiteral("INNER JOIN emrEstoqueMinimoVacina EM ON EM.cdVacina = VA.cdVacina AND EM.cdEmpresa = ") + e,
                QStringLiteral("WHERE Round(AX.qtEstoqueAtual,2) < Round(EM.qtEstoqueMinimo,2)"), QStringLiteral("AND VA.flSituacao = 'A'"),
                QStringLiteral("ORDER BY VA.nmVacina")});
    nomeia(q, {32, titulo(QStringLiteral("Vacinas/Medicamentos com estoque abaixo do mínimo"), {}),
               {rot(QStringLiteral("nmIdentificacao"), rotulo(QStringLiteral("Vacina/Medic."))),
                rot(QStringLiteral("nmCampoAuxiliar1"), rotulo(QStringLiteral("Estoque Mínimo"))),
                rot(QStringLiteral("nmCampoAuxiliar5"), rotulo(QStringLiteral("Unidade"))),
                rot(QStringLiteral("nmCampoAuxiliar6"), rotulo(QStringLiteral("Estoque Atual")))}});
}

void checagemMateriais(TvdQuery& q) {
    // As with the vaccines, this calculation must precede the insert, which reads
    // EstoqueCustoMaterial.
    s().CalculaEstoqueCustoMaterial(q, {});
    const QString e = TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa());
    // The rules are those of the vaccine check: latest balance, a minimum set for this farm,
    // active items, and a strict comparison after rounding. The material list has no unit, so
    // CampoAuxiliar5 is neither filled nor given a caption.
    executa(q, {QStringLiteral("INSERT INTO ") + tabela() + QStringLiteral(" (Identificacao, CampoAuxiliar1, CampoAuxiliar6)"),
                QStringLiteral("SELECT M.nmMaterial, ") + s().GetSQLFormatFloat(QStringLiteral("EM.qtEstoqueMinimo"), QStringLiteral("#,##0.00")) +
                    QStringLiteral(", ") + s().GetSQLFormatFloat(QStringLiteral("AX.qtEstoqueAtual"), QStringLiteral("#,##0.00")),
                QStringLiteral("FROM ") + RetornaTabelaTemp(QStringLiteral("EstoqueCustoMaterial")) + QStringLiteral(" AS AX"),
                QStringLiteral("INNER JOIN ") + s().RetornaUltimoEstoqueMaterial(QDate::currentDate()) + QStringLiteral(" AS UO"),
                QStringLiteral("  ON (AX.dtLancamento=UO.dtEstoque AND AX.cdMaterial=UO.cdMaterial)"),
                QStringLiteral("INNER JOIN emrMaterial M ON M.cdMaterial = AX.cdMaterial"),
                QStringLiteral("INNER JOIN emrEstoqueMinimoMaterial EM ON EM.cdMaterial = M.cdMaterial AND EM.cdEmpresa = ") + e,
                QStringLiteral("WHERE Round(AX.qtEstoqueAtual,2) < Round(EM.qtEstoqueMinimo,2)"), QStringLiteral("AND M.flSituacao = 'A'"),
                QStringLiteral("ORDER BY M.nmMaterial")});
    nomeia(q, {33, titulo(QStringLiteral("Materiais com estoque abaixo do mínimo"), {}),
               {rot(QStringLiteral("nmIdentificacao"), rotulo(QStringLiteral("Material"))),
                rot(QStringLiteral("nmCampoAuxiliar1"), rotulo(QStringLiteral("Estoque Mínimo"))),
                rot(QStringLiteral("nmCampoAuxiliar6"), rotulo(QStringLiteral("Estoque Atual")))}});
}

}  // namespace

// Settings are read first, then the table is emptied, and each enabled check inserts its lines and
// names them before the next begins. All checks share one query object and one table, so they must
// run one after another. The outcome is left in the ChecagensGranja table, from which
// RetornaChecagensGranja reads it.
void TmrSQLChecagensGranja::GeraChecagensGranja(const TProgressoDados* progresso, TvdQuery& query, const QDate&) {
    // Each step advances the progress first; a cancel stops there with a silent abort, and
    // the checks already written stay.
    auto avanca = [&]() {
        // Without a progress object there is nothing to advance and no way to cancel. A cancel
        // leaves by exception, so it also passes through RetornaChecagensGranja and the report is
        // not opened.
        if (progresso && !progresso->Avanca()) throw EAbortSilencioso();
        return true;
    };
    // Each row joins the flag that switches a check on, the settings column with its days, and the
    // function that writes it. The column names may be in mixed case, since the settings lookup
    // lowers them.
    struct TChecagemRebanho {
        const char* flag;
        const char* dias;
        void (*gera)(TvdQuery&, int);
    };
    // A check added here extends the progress total by itself through std::size. The place in the
    // table sets only the running order; the report order is the number each function gives to
    // nomeia.
    static const TChecagemRebanho rebanho[] = {
        {"flMarras", "IdadeMarra", checagemMarras},
        {"flVazias", "nuDiasVazia", checagemVazias},
        {"flGestantes", "nuDiasGestante", checagemGestantes},
        {"flLactantes", "nuDiasLactante", checagemLactantes},
        {"flDescartadas", "nuDiasDescartada", checagemDescartadas},
        {"flDescartados", "nuDiasDescartado", checagemDescartados},
        {"flReprodutoresParados", "nuDiasParado", checagemParados},
    };
    // settings, emptying, the herd checks, the lots and the stocks; the first step is 2
    if (progresso) progresso->Inicia(1 + 2 + int(std::size(rebanho)) + 1 + 4, 1);
    // Starting from 1, the 14 calls of avanca lead to the total of 15: two for the settings and
    // the emptying, seven for the herd, one for the lots and four for the stocks. A step added or
    // removed has to be matched in that total.
    if (!avanca()) return;
    TConfiguracaoChecagens c;
    c.le(query);
    if (!avanca()) return;
    try {
        // Emptying comes before the first check so that a new run does not add to the lines of the
        // previous one. The call takes the logical name, not the one from tabela().
        s().LimpaTabelaTemp(tabelaLogica);
    } catch (const EvdErro&) {
        // a table that cannot be emptied is refilled as it is
    }

    for (const TChecagemRebanho& k : rebanho) {
        // The step is counted before the flag is looked at, so checks that are switched off still
        // move the progress and it reaches its total.
        if (!avanca()) return;
        if (c.ligado(QLatin1String(k.flag))) k.gera(query, c.dias(QLatin1String(k.dias)));
    }

    if (!avanca()) return;
    if (c.ligado(QStringLiteral("flSaidaLotes"))) {
        // The setting "D" selects the single check over the phase 0 lots, and any other value the
        // four checks by phase. Both use the same flag and the same number of days.
        if (ContextoGranja.flSPS == QLatin1String("D"))
            checagemSaidaLotesMaternidade(query, c.dias(QStringLiteral("nuDiasSaidaLote")));
        else
            checagemSaidaLotes(query, c.dias(QStringLiteral("nuDiasSaidaLote")));
    }

    // Stock checks compare quantities and have no day setting, so their functions take the query
    // alone.
    struct TChecagemEstoque {
        const char* flag;
        void (*gera)(TvdQuery&);
    };
    static const TChecagemEstoque estoques[] = {
        {"flEstoqueIngrediente", checagemIngredientes},
        {"flEstoqueRacao", checagemRacoes},
        {"flEstoqueVacina", checagemVacinas},
        {"flEstoqueMaterial", checagemMateriais},
    };
    for (const TChecagemEstoque& k : estoques) {
        if (!avanca()) return;
        if (c.ligado(QLatin1String(k.flag))) k.gera(query);
    }
}

void TmrSQLChecagensGranja::RetornaChecagensGranja(const TProgressoDados* progresso, TvdQuery& query, const QDate& data,
                                                   bool soRebanhoAte, bool regenera) {
    // Without regenera the report shows what the last generation left in the table, so one must
    // have run before. The query that generates the checks is the same one opened for reading
    // below.
    if (regenera) GeraChecagensGranja(progresso, query, data);
    // This is only the date printed on the report; the filter below uses the real date. With
    // calendar 'G' it is day, month and year, otherwise the day number less 25203, so serial 45000
    // prints as 19797.
    const QString dia = ContextoGranja.TipoCalendario() == QLatin1Char('G')
                            ? data.toString(QStringLiteral("dd/MM/yy"))
                            : QString::number(static_cast<qint64>(DiaSerial(data)) - 25203);
    // The caption and the date are joined into one text that repeats on each line. When no check
    // found anything the result is empty, and the date is missing too.
    QStringList l{QStringLiteral("SELECT ") + TextoSQL(rotulo(QStringLiteral("Data"))) + cc() + QStringLiteral("': '") + cc() + TextoSQL(dia) +
                      QStringLiteral(" AS Data,"),
                  QStringLiteral("Operacao, Ordem, nmIdentificacao, Identificacao,")};
    // One argument fills both "%1" marks, so each round adds a caption and its value, from
    // nmCampoAuxiliar1, CampoAuxiliar1 up to number 6.
    for (int i = 1; i <= 6; ++i) l << QStringLiteral("nmCampoAuxiliar%1, CampoAuxiliar%1,").arg(i);
    l << QStringLiteral("nmDias, Dias,") << QStringLiteral("nmPrevisao, Previsao") << QStringLiteral("FROM ") + tabela();
    // Ordem < 10 leaves the herd checks, and of those only lines with a forecast up to the given
    // date. Lines with a NULL forecast, such as the discarded animals of checks 5 and 6, fail the
    // comparison and drop out.
    if (soRebanhoAte) l << QStringLiteral("WHERE Ordem < 10") << QStringLiteral("AND previsao <= ") + s().getFormatedDate(data);
    // Within a check the highest day count comes first, and equal ones follow by identification
    // regardless of case. The vaccine and material lines are written without Dias, so there the
    // name decides.
    l << QStringLiteral("ORDER BY Ordem, Dias DESC, ") + s().GetSQLUpper(QStringLiteral("Identificacao"));
    ConvencoesSQL::Abre(query, l.join(QLatin1Char('\n')));
}
