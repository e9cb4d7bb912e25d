// The event blocks of the performance indices: each counts its events of the period for every
// farm key and group in one INSERT ... SELECT and returns the join that attaches them to the
// driver's list of groups (alias emp).
#include "data/reports/mrSQLIndicesDesempenho.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdDataModule.h"
#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

#include <QList>
#include <QPair>
#include <QRegularExpression>

using namespace ConvencoesSQL;

namespace {

using TMedidas = QList<QPair<QString, QString>>;  // work-table column, expression

// Returns a reference to one shared generator, so every helper and block below writes SQL through
// the same object.
TmrCustomSQL& s() { return mrSQLFirebird; }
// Turns a work table's logical name into the name to write in SQL text. EsvaziaParaPreencher and
// InsereEmMassa take the logical name itself, so never hand them the result of this function.
QString tab(const QString& logico) { return RetornaTabelaTemp(logico); }
// every block's rows are bounded by its period or by a work table
QString farm(const QString& alias) { return FiltroEmpresaSemIndice(alias); }
// Both ends are included. The text opens with AND, so it has to follow another condition. The
// limits are pasted as SQL expressions without quoting, which lets RetornaIndicesPartosPrevistos
// pass a subtraction in parentheses as a limit.
QString periodo(const QString& coluna, const QString& inicio, const QString& fim) {
    return QStringLiteral(" AND ") + coluna + QStringLiteral(" >= ") + inicio + QStringLiteral(" AND ") + coluna + QStringLiteral(" <= ") + fim;
}
// The first argument is the dividend and the second the divisor. Both are whole SQL expressions,
// usually aggregates, and the same text may be pasted into several measures.
QString razao(const QString& x, const QString& d) { return RazaoProtegida(s(), x, d); }
QString percentual(const QString& x, const QString& d) { return PercentualAtras(s(), x, d); }
QString media(const QString& x) { return s().GetSQLAVG(x); }
// An average over the rows where the value was recorded.
QString mediaRegistrada(const QString& coluna) {
    // Zero and negative values become NULL along with the missing ones, and AVG skips NULL.
    // Weights of 200, 0 and 220 therefore average 210, where a plain average would give 140.
    return media(QStringLiteral("IIF(") + coluna + QStringLiteral(" > 0, ") + coluna + QStringLiteral(", NULL)"));
}
// Counts the rows where the condition is true. A condition that comes out NULL, for instance
// through a LEFT JOIN that found nothing, takes the 0 branch. The condition is a separate argument
// of IIF, so it may contain OR without parentheses of its own.
QString conta(const QString& condicao) { return QStringLiteral("SUM(IIF(") + condicao + QStringLiteral(", 1, 0))"); }

// The measures a reader asked for, in the block's order (every one when it named none).
TMedidas pedidas(const TMedidas& todas, const QStringList& nomes, const QString& bloco) {
    // An empty list means the whole block, not an empty one.
    if (nomes.isEmpty()) return todas;
    TMedidas r;
    // Walks the block's list rather than the names asked for, so the order of the request does not
    // matter and a name given twice still yields one column.
    for (const auto& m : todas)
        if (nomes.contains(m.first, Qt::CaseInsensitive)) r.append(m);
    // The second pass only looks for names the block does not have. It throws before preenche has
    // started, so a mistyped measure leaves the work table as it was.
    for (const QString& n : nomes) {
        const bool existe = std::any_of(todas.cbegin(), todas.cend(), [&](const auto& m) { return m.first.compare(n, Qt::CaseInsensitive) == 0; });
        if (!existe) throw EvdErro(QStringLiteral("O bloco %1 não tem a medida %2.").arg(bloco, n));
    }
    return r;
}

// A LEFT JOIN that finds at most one row per event (its table is grouped on the join's key)
// changes no row of the block: left out when nothing in the statement reads its alias.
struct TJuncaoUnica {
    // The alias goes into a regular expression unescaped, so keep it a plain identifier. The join
    // text has to end in a blank because the kept texts are strung together with nothing between
    // them.
    QString alias, texto;
};
// Keeps a join when its alias, as a whole word followed by a dot, occurs in the given text. With
// alias O, "O.cdOcorrenciaAux" matches but "MO.nuMontas" does not, because no word starts between
// M and O. The joins' own texts are not searched, so a join whose ON clause reads another optional
// alias would also have to be part of the searched text.
QString juncoesLidas(const QList<TJuncaoUnica>& juncoes, const QString& leitores) {
    QString r;
    for (const TJuncaoUnica& j : juncoes)
        if (leitores.contains(QRegularExpression(QStringLiteral("\\b") + j.alias + QStringLiteral("\\."), QRegularExpression::CaseInsensitiveOption)))
            r += j.texto;
    return r;
}

bool integradora(const char* nome) {
    // Blanks around the configured name and differences in case are ignored, so the literals
    // passed in only need the right letters.
    return ContextoGranja.nmIntegradora.trimmed().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
}

// The pieces of one block, with "%" and "$" already written as its alias and date column.
struct TBloco {
    // Logical name of the work table the block fills. It also names the block in the error raised
    // by pedidas and is what JuncaoBloco receives to build the returned join.
    QString logico;
    // Alias of the event table that drives the FROM clause. The origem text passed to preenche
    // must use this same alias.
    QString alias;
    // Date column without its alias, since the markers in the callers' texts write the alias and
    // the dot separately.
    QString data;
    // These texts are pasted with no separators added. A non-empty camposGrupo or selectGrupo must
    // end in a comma, as the measures follow directly, and groupByGrupo must begin with one, as it
    // follows the farm key. camposGrupo and selectGrupo must also list the same group columns in
    // the same order, because the INSERT matches them by position.
    QString camposGrupo, campoEmpresa, chaveEmpresa, selectGrupo, groupByGrupo;

    // For the covering block, "%.$" becomes "C.dtCobertura". This lets one filter text from the
    // caller serve blocks that have different aliases and date columns.
    QString peca(const QString& texto) const { return SubstituiMarcadores(texto, alias, data); }

    // INSERT ... SELECT of the measures over the rows, grouped by farm key and group.
    void preenche(TvdQuery& q, const TMedidas& medidas, const QString& origem, const QString& condicao) const {
        // Both lists are filled in the same pass, so the nth column of the INSERT receives the nth
        // expression of the SELECT.
        QStringList colunas, expressoes;
        for (const auto& m : medidas) {
            colunas << m.first;
            expressoes << m.second;
        }
        const QString tabela = tab(logico);
        // The table is emptied first because the returned join reads whatever rows it holds. Rows
        // left from an earlier period or grouping would be attached to the new report.
        EsvaziaParaPreencher(q, logico);
        // condicao goes straight after WHERE, so it must start with a real condition and not with
        // AND. The blocks ensure this by starting it with farm(), since the period and filter
        // pieces that follow are all AND clauses. The measures are aggregates or constants and so
        // need no place in GROUP BY.
        InsereEmMassa(s(), q, logico,
                      SemMatrizNaoLida(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (cdEmpresa, ") + camposGrupo +
                                       colunas.join(QStringLiteral(", ")) + QStringLiteral(")\nSELECT ") +
                                       SubstituiMarcadorChave(campoEmpresa, alias) + QStringLiteral(", ") + peca(selectGrupo) +
                                       QStringLiteral("\n") + expressoes.join(QStringLiteral(",\n")) + QStringLiteral("\nFROM ") + origem +
                                       QStringLiteral("\nWHERE ") + condicao + QStringLiteral("\nGROUP BY ") +
                                       SubstituiMarcadorChave(chaveEmpresa, alias) + peca(groupByGrupo)));
    }
};

// Decides whether the farrowing block has its measures by sex. Where it is false those names are
// not in the list at all, so asking for one of them makes pedidas throw.
bool edicaoMultiplicadora() { return vdAplicacao.GetSistema() == QLatin1String("12"); }

}  // namespace

// Fills CoberturasPeriodoRel with one row per farm key and group, and puts the join that reads it
// into Resultado. The measures are chosen first, because they and the caller's texts decide which
// optional joins the statement needs. OcoRel and MatrizParada are read here but not filled, so
// they must be ready before the call when a chosen measure or filter uses them.
void TmrSQLIndicesDesempenho::RetornaIndicesCobertura(const QString& Alias, const QString& CamposGrupo, const QString& JoinGrupo,
                                                      const QString& CampoEmpresa, const QString& ChaveEmpresa, const QString& SelectGrupo,
                                                      const QString& GroupByGrupo, const QString& FiltroEvento,
                                                      const QString& FiltroCruzamento, const QString& JoinExtra,
                                                      const QString& CondicaoExtra, const QString& DataInicialSQL,
                                                      const QString& DataFinalSQL, TvdQuery& QueryAux, QString& Resultado,
                                                      const QStringList& Medidas) {
    // The initializer is positional and every member is a QString, so two swapped arguments would
    // still compile and only show up as bad SQL or wrong figures.
    const TBloco b{QStringLiteral("CoberturasPeriodoRel"), QStringLiteral("C"), QStringLiteral("dtCobertura"), CamposGrupo, CampoEmpresa,
                   ChaveEmpresa, SelectGrupo, GroupByGrupo};
    // True on the covering that opened the sow's cycle. When C1 has no row for the cycle the
    // comparison is NULL, and the covering falls out of every measure built on it.
    const QString primeira = QStringLiteral("C.cdCobertura = C1.cdPrimeiraCobertura");
    // The coverings that can have a weaning-to-covering interval: the first of a cycle, from the
    // second cycle on, with a previous weaning found. Repeat coverings are left out so that each
    // cycle is measured once.
    const QString para7 = primeira + QStringLiteral(" AND C1.Ciclo > 1 AND DAnt.dtDesmameAnterior IS NOT NULL");
    const QString primipara = primeira + QStringLiteral(" AND C1.Ciclo = 1");
    // Days from the previous weaning to the covering, never below zero. Weaned on 3 March and
    // covered on 8 March gives 5; a covering on or before the weaning day gives 0. The CAST drops
    // any time of day so that the difference is in whole days.
    const QString intervalo = QStringLiteral("IIF(C.dtCobertura - CAST(DAnt.dtDesmameAnterior AS DATE) > 0, C.dtCobertura - CAST(DAnt.dtDesmameAnterior AS DATE), 0)");
    // Measures the same interval on the last covering of the cycle, and only when OcoRel shows no
    // loss for it. A sow covered 5 days after weaning and again after 26 adds 5 to SomaIDC and, if
    // the second covering held, 26 to SomaIDCEfetivo.
    const QString efetivo = QStringLiteral("C.cdCobertura = C1.cdUltimaCobCiclo AND O.cdOcorrenciaAux IS NULL AND C1.Ciclo > 1 AND "
                                           "DAnt.dtDesmameAnterior IS NOT NULL");
    // A flag never filled in counts as 'N'. Coverings flagged 'S' are kept out of the IA and MN
    // counts and appear only in nuCoberturasCG, so no covering is in two of these three figures.
    const QString naoGestante = QStringLiteral("COALESCE(C.flCompraGestante, 'N') = 'N'");
    // Sums and counts stand beside the means because group means cannot simply be averaged again:
    // 10 coverings with mean 5 and 2 with mean 11 give 72 / 12 = 6, not 8. SomaIDC belongs with
    // TotalCoberturasPara7Dias, and SomaIDCEfetivo with TotalIDCEfetivo. The factor 1.0000 in
    // nuMediaMontas keeps the average from being taken in integers, where 1 and 2 would give 1
    // instead of 1.5.
    const TMedidas medidas{
        {QStringLiteral("nuCoberturas"), QStringLiteral("COUNT(C.cdCobertura)")},
        {QStringLiteral("nuCoberturasIA"), conta(QStringLiteral("C.flInseminacao = 'S' AND ") + naoGestante)},
        {QStringLiteral("nuCoberturasMN"), conta(QStringLiteral("C.flInseminacao = 'N' AND ") + naoGestante)},
        {QStringLiteral("nuCoberturasCG"), conta(QStringLiteral("C.flCompraGestante = 'S'"))},
        {QStringLiteral("TotalCoberturasPara7Dias"), conta(para7)},
        {QStringLiteral("nuCoberturas7Dias"), conta(para7 + QStringLiteral(" AND C.IDCobertura <= 7"))},
        {QStringLiteral("nuCoberturasAcima7Dias"), conta(para7 + QStringLiteral(" AND C.IDCobertura > 7"))},
        {QStringLiteral("nuRecoberturas"), conta(QStringLiteral("C.cdCobertura > C1.cdPrimeiraCobertura"))},
        {QStringLiteral("nuPrimiparasCobertas"), conta(primipara)},
        {QStringLiteral("IntervaloEntradaCobertura"),
         media(QStringLiteral("IIF(") + primipara + QStringLiteral(" AND ") + naoGestante +
               QStringLiteral(", CAST(C1.dtPrimeiraCobertura AS DATE) - M.dtEntrada, NULL)"))},
        {QStringLiteral("IdadePrimeiraCobertura"),
         media(QStringLiteral("IIF(") + primipara + QStringLiteral(", CAST(C1.dtPrimeiraCobertura AS DATE) - M.dtNascimento, NULL)"))},
        {QStringLiteral("IDC"), media(QStringLiteral("IIF(") + para7 + QStringLiteral(", ") + intervalo + QStringLiteral(", NULL)"))},
        {QStringLiteral("SomaIDC"), QStringLiteral("SUM(IIF(") + para7 + QStringLiteral(", ") + intervalo + QStringLiteral(", 0))")},
        {QStringLiteral("IDCEfetivo"), media(QStringLiteral("IIF(") + efetivo + QStringLiteral(", ") + intervalo + QStringLiteral(", NULL)"))},
        {QStringLiteral("SomaIDCEfetivo"), QStringLiteral("SUM(IIF(") + efetivo + QStringLiteral(", ") + intervalo + QStringLiteral(", 0))")},
        {QStringLiteral("TotalIDCEfetivo"), conta(efetivo)},
        {QStringLiteral("PesoMatrizCobertura"), mediaRegistrada(QStringLiteral("C.PesoMatriz"))},
        {QStringLiteral("EspToucinhoMatrizCobertura"), mediaRegistrada(QStringLiteral("C.EspessuraToucinhoMatriz"))},
        {QStringLiteral("nuMultiplasMontas"), conta(QStringLiteral("MO.nuMontas > 1"))},
        {QStringLiteral("nuMediaMontas"), QStringLiteral("AVG(MO.nuMontas * 1.0000)")},
        {QStringLiteral("SomaDiasParadas"), QStringLiteral("SUM(CP.DiasParada)")},
    };
    // This must come before the joins are put together, since only the expressions of the chosen
    // measures count as readers of an alias.
    const TMedidas escolhidas = pedidas(medidas, Medidas, b.logico);
    const QString cioMarra =
        JuncaoCioMarra(QStringLiteral("C.cdMatriz"), {FiltroEvento, FiltroCruzamento, JoinExtra, CondicaoExtra, SelectGrupo, GroupByGrupo});
    // The equality on flMaeDeLeite also drops rows where the flag is NULL. The three caller
    // filters are appended as they are, so each must be empty or begin with its own AND.
    const QString condicao = farm(QStringLiteral("C")) + QStringLiteral(" AND C.flMaeDeLeite = 'N'") +
                             periodo(QStringLiteral("C.dtCobertura"), DataInicialSQL, DataFinalSQL) + b.peca(FiltroEvento) +
                             b.peca(FiltroCruzamento) + b.peca(CondicaoExtra);
    // Gathers the text of the statement that may name one of the optional aliases. Anything new
    // added to the statement that reads O, CP, C1 or MO has to be added here too; otherwise its
    // join is left out and the database rejects the unknown alias.
    QString leitores = cioMarra + b.peca(JoinExtra) + condicao + SubstituiMarcadorChave(CampoEmpresa, b.alias) +
                       SubstituiMarcadorChave(ChaveEmpresa, b.alias) + b.peca(SelectGrupo) + b.peca(GroupByGrupo);
    // The blank keeps a word boundary between one piece and the next, which the alias search
    // depends on. If only nuCoberturas is asked for and no filter reads an optional alias, none of
    // the four joins is added; nuMediaMontas brings in MO alone.
    for (const auto& m : escolhidas) leitores += QLatin1Char(' ') + m.second;
    // (the previous weaning stays whatever is read: a sow's cycle may have one on each farm)
    const QString unicas = juncoesLidas(
        {{QStringLiteral("O"), QStringLiteral("LEFT JOIN ") + tab(QStringLiteral("OcoRel")) + QStringLiteral(" O ON O.cdCobertura = C.cdCobertura ")},
         {QStringLiteral("CP"),
          QStringLiteral("LEFT JOIN ") + tab(QStringLiteral("MatrizParada")) + QStringLiteral(" CP ON CP.cdCobertura = C.cdCobertura ")},
         {QStringLiteral("C1"), QStringLiteral("LEFT JOIN ") + FonteCoberturasCiclo(DataInicialSQL, DataFinalSQL) +
                                    QStringLiteral(" C1 ON C1.cdMatriz = C.cdMatriz AND C1.Ciclo = C.Ciclo ")},
         {QStringLiteral("MO"), QStringLiteral("LEFT JOIN ") + FonteMontasCobertura(DataInicialSQL, DataFinalSQL) +
                                    QStringLiteral(" MO ON MO.cdCobertura = C.cdCobertura ")}},
        leitores);
    // The caller's JoinExtra comes last so that its ON clause can use the aliases joined before
    // it. Its text was among the readers, so an optional alias it mentions is present. The
    // optional joins start without a blank and count on the text before them to end in one.
    const QString origem = QStringLiteral("emrCobertura C INNER JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz") + cioMarra + unicas +
                           JuncaoDesmameAnterior(DataInicialSQL, DataFinalSQL) + b.peca(JoinExtra);
    b.preenche(QueryAux, escolhidas, origem, condicao);
    // Resultado holds only join text; the figures stay in the work table. They must remain there
    // until the final query has run, and another call for this block replaces them.
    Resultado = JuncaoBloco(b.logico, Alias, JoinGrupo);
}

// Fills PartosPeriodoRel and returns its join. The measure list grows in steps: fixed measures,
// means and percentages per kind of piglet, figures by sex in one edition, then the weak-piglet
// columns. Medidas is applied only to the finished list, so a name from any step can be asked for.
void TmrSQLIndicesDesempenho::RetornaIndicesParto(TvdQuery& QueryAux, const QString& Alias, const QString& CamposGrupo,
                                                  const QString& JoinGrupo, const QString& CampoEmpresa, const QString& ChaveEmpresa,
                                                  const QString& SelectGrupo, const QString& GroupByGrupo, const QString& FiltroEvento,
                                                  const QString& FiltroCruzamento, const QString& FiltroSala, const QString& JoinExtra,
                                                  const QString& CondicaoExtra, const QString& DataInicialSQL,
                                                  const QString& DataFinalSQL, QString& Resultado, const QStringList& Medidas) {
    const TBloco b{QStringLiteral("PartosPeriodoRel"), QStringLiteral("P"), QStringLiteral("dtInicioParto"), CamposGrupo, CampoEmpresa,
                   ChaveEmpresa, SelectGrupo, GroupByGrupo};
    const QString N = QStringLiteral("COUNT(P.cdParto)");
    // Unlike the total below it, this sum is NULL when no farrowing of the group has a live count.
    // The tests of the form "V > 0" further down then fail and take their other branch.
    const QString V = QStringLiteral("SUM(P.nuVivo)");
    // a kind never recorded in the group would turn the whole total NULL
    const QString T = QStringLiteral("(COALESCE(SUM(P.nuVivo), 0) + COALESCE(SUM(P.nuNatimorto), 0) + COALESCE(SUM(P.nuMumificado), 0) + "
                                     "COALESCE(SUM(P.nuMortoAoNascer), 0))");
    // P2 is the sow's farrowing one cycle earlier, so a first farrowing fails this test and stays
    // out of the interval count.
    const QString anterior = QStringLiteral("P2.dtInicioParto IS NOT NULL");
    const QString gestacao = QStringLiteral("P.dtInicioParto - C.dtCobertura");

    // the mean duration in whole minutes, written h:mm
    QString duracao = QStringLiteral("NULL");
    // The duration uses functions in Firebird's own syntax. For another database the measure stays
    // in the list as a plain NULL, so the INSERT keeps the same columns.
    if (TvdCustomSQL::TipoBanco() == TvdDBType::vddbtypeFirebird) {
        // Date and time are added into a timestamp before subtracting, so a farrowing that runs
        // past midnight is measured correctly: 23:30 to 01:15 the next day is 105 minutes.
        const QString minutos = QStringLiteral("DATEDIFF(MINUTE FROM P.dtInicioParto + CAST(P.horaInicioParto AS TIME) TO "
                                               "P.dtFimParto + CAST(P.horaFimParto AS TIME))");
        // Farrowings without both hours become NULL and do not enter the average. The cast to
        // INTEGER matters because the next step relies on integer division by 60.
        const QString m = QStringLiteral("CAST(ROUND(") +
                          media(QStringLiteral("IIF(P.horaInicioParto IS NOT NULL AND P.horaFimParto IS NOT NULL, ") + minutos +
                                QStringLiteral(", NULL)")) +
                          QStringLiteral(", 0) AS INTEGER)");
        // 105 minutes gives 105 / 60 = 1 and a remainder of 45, written "1:45"; 125 gives "2:05",
        // where LPAD supplies the zero. Hours are not wrapped at 24. With no timed farrowing in
        // the group the whole text is NULL, because joining text to NULL gives NULL.
        duracao = QStringLiteral("CAST(") + m + QStringLiteral(" / 60 AS VARCHAR(12)) || ':' || LPAD(MOD(") + m +
                  QStringLiteral(", 60), 2, '0')");
    }

    // The list is not const because the steps below append to it. In the interval measures a
    // farrowing without a previous one has a NULL difference, which SUM skips, so the sum and the
    // count of previous farrowings cover the same rows.
    TMedidas medidas{
        {QStringLiteral("nuPartos"), N},
        {QStringLiteral("CicloMedioPartos"), media(QStringLiteral("P.Ciclo"))},
        {QStringLiteral("TotalPartosComDuracao"), conta(QStringLiteral("P.horaInicioParto IS NOT NULL AND P.horaFimParto IS NOT NULL"))},
        {QStringLiteral("MediaDuracaoAux"), duracao},
        {QStringLiteral("TotalPartosParaIntervalo"), conta(anterior)},
        {QStringLiteral("SomaIntervaloPartos"), QStringLiteral("SUM(P.dtInicioParto - CAST(P2.dtInicioParto AS DATE))")},
        {QStringLiteral("MediaIntervaloEntrePartos"), razao(QStringLiteral("SUM(P.dtInicioParto - CAST(P2.dtInicioParto AS DATE))"), conta(anterior))},
        {QStringLiteral("PeriodoTotalGestacao"), QStringLiteral("SUM(") + gestacao + QLatin1Char(')')},
        {QStringLiteral("PeriodoMedioGestacao"), media(gestacao)},
        {QStringLiteral("nuPartosPrematuros"), conta(QStringLiteral("P.cdTipoParto IN (4, 5)"))},
        {QStringLiteral("nuTotalVivos"), V},
        {QStringLiteral("nuTotalNatimortos"), QStringLiteral("SUM(P.nuNatimorto)")},
        {QStringLiteral("nuTotalMumificados"), QStringLiteral("SUM(P.nuMumificado)")},
        {QStringLiteral("nuTotalMortosAoNascer"), QStringLiteral("SUM(P.nuMortoAoNascer)")},
        {QStringLiteral("nuTotalNascidos"), T},
    };
    // Builds MediaVivos, MediaNatimortos, MediaMumificados and MediaMortosAoNascer from the
    // singular column names, each as the kind's sum over the number of farrowings.
    for (const char* tipo : {"Vivo", "Natimorto", "Mumificado", "MortoAoNascer"}) {
        const QString nome = QString::fromLatin1(tipo);
        // "MortoAoNascer" takes its plural inside the word, so adding an s at the end would
        // produce a column name that does not match the others of its kind, such as
        // nuTotalMortosAoNascer.
        const QString plural = nome == QLatin1String("MortoAoNascer") ? QStringLiteral("MortosAoNascer") : nome + QLatin1Char('s');
        medidas.append({QStringLiteral("Media") + plural, razao(QStringLiteral("SUM(P.nu") + nome + QLatin1Char(')'), N)});
    }
    medidas.append({QStringLiteral("MediaTotalNascidos"), razao(T, N)});
    // The same kinds again, now divided by all piglets born instead of by farrowings. The plural
    // rule must stay equal to the one in the loop above.
    for (const char* tipo : {"Vivo", "Natimorto", "Mumificado", "MortoAoNascer"}) {
        const QString nome = QString::fromLatin1(tipo);
        const QString plural = nome == QLatin1String("MortoAoNascer") ? QStringLiteral("MortosAoNascer") : nome + QLatin1Char('s');
        medidas.append({QStringLiteral("Perc") + plural, percentual(QStringLiteral("SUM(P.nu") + nome + QLatin1Char(')'), T)});
    }
    // The total is its own whole, so this is a constant and reads no column.
    medidas.append({QStringLiteral("PercTotalNascidos"), QStringLiteral("100")});
    medidas.append({QStringLiteral("PesoTotalNascimento"), QStringLiteral("SUM(P.PesoLeitegada)")});
    // The litter weight is divided by the piglets born alive, not by all born.
    medidas.append({QStringLiteral("PesoMedioNascimento"), razao(QStringLiteral("SUM(P.PesoLeitegada)"), V)});
    medidas.append({QStringLiteral("PesoMatrizParto"), mediaRegistrada(QStringLiteral("P.PesoMatriz"))});
    medidas.append({QStringLiteral("EspessuraToucinhoMatrizParto"), mediaRegistrada(QStringLiteral("P.EspessuraToucinhoMatriz"))});

    if (edicaoMultiplicadora()) {
        // Litters with at least one piglet recorded by sex. Shares and means use only these: with
        // 5 females in a sexed litter of 12 and another litter of 10 not sexed, the share is 5 /
        // 12, not 5 / 22. The OR has no parentheses because it is only used as an IIF condition;
        // joined to another test with AND it would need them.
        const QString selecao = QStringLiteral("P.nuFemea > 0 OR P.nuMacho > 0");
        const QString vivosSel = QStringLiteral("SUM(IIF(") + selecao + QStringLiteral(", P.nuVivo, 0))");
        const QString partosSel = conta(selecao);
        // The labels travel as constant columns, so each row of the work table carries the same
        // translated text.
        medidas.append({QStringLiteral("nmCampoSexoFemea"), s().TextoTraduzido(QStringLiteral("Fêmeas"))});
        medidas.append({QStringLiteral("nmCampoSexoMacho"), s().TextoTraduzido(QStringLiteral("Machos"))});
        medidas.append({QStringLiteral("TotalVivosSelecao"), vivosSel});
        medidas.append({QStringLiteral("TotalPartosSelecao"), partosSel});
        medidas.append({QStringLiteral("nuFemeas"), QStringLiteral("SUM(P.nuFemea)")});
        medidas.append({QStringLiteral("nuMachos"), QStringLiteral("SUM(P.nuMacho)")});
        // Each sex gets a share of the live piglets and a mean per litter, both limited to sexed
        // litters and both 0 when the group has none. The division comes before the multiplication
        // by 100, so the dividend must not be an integer: 5 / 12 in integers would already be 0.
        for (const char* sexo : {"Femea", "Macho"}) {
            const QString soma = QStringLiteral("SUM(P.nu") + QString::fromLatin1(sexo) + QLatin1Char(')');
            medidas.append({QStringLiteral("Perc") + QString::fromLatin1(sexo) + QLatin1Char('s'),
                            QStringLiteral("IIF(") + vivosSel + QStringLiteral(" > 0, ") + s().GetSQLFloat(soma) + QStringLiteral(" / ") +
                                vivosSel + QStringLiteral(" * 100, 0)")});
            medidas.append({QStringLiteral("Media") + QString::fromLatin1(sexo) + QLatin1Char('s'),
                            QStringLiteral("IIF(") + partosSel + QStringLiteral(" > 0, ") + s().GetSQLFloat(soma) + QStringLiteral(" / ") +
                                partosSel + QStringLiteral(", 0)")});
        }
    }

    // the farm's own count of weak piglets: its label and three figures
    const bool baixaViabilidade = ContextoGranja.flLeitoesBaixaViabilidade == QLatin1String("S");
    // Stays empty when no case applies, and the label columns are then NULL. The integrator cases
    // are tested before the farm's flag, so their fixed wording wins when both hold, and it is not
    // passed through the translation.
    QString rotulo;
    if (integradora("Orvisto"))
        rotulo = QStringLiteral("Leitões nasc. < 0.6 kg");
    else if (integradora("Pollenta"))
        rotulo = QStringLiteral("Leitões nasc. < 1 kg");
    else if (baixaViabilidade)
        rotulo = TraduzSemAtalho(QStringLiteral("Leitões baixa viabilidade"));
    // Reads rotulo by reference at the moment it is called, so it may only be used after the label
    // has been chosen. An empty label gives the SQL word NULL instead of an empty text.
    auto literal = [&](const QString& sufixo) {
        return rotulo.isEmpty() ? QStringLiteral("NULL") : s().getFormatedString(rotulo + sufixo);
    };
    // An empty suffix gives the label alone; the two columns after it add the translated percent
    // sign or the word for mean in parentheses.
    medidas.append({QStringLiteral("nmCampoEspecificoPartoTotal"), literal({})});
    medidas.append({QStringLiteral("nmCampoEspecificoPartoPerc"), literal(QStringLiteral(" (") + TraduzSemAtalho(QStringLiteral("%")) +
                                                                           QLatin1Char(')'))});
    medidas.append({QStringLiteral("nmCampoEspecificoPartoMedia"),
                    literal(QStringLiteral(" (") + TraduzSemAtalho(QStringLiteral("média")) + QLatin1Char(')'))});
    const QString S = QStringLiteral("SUM(P.nuLeitoesAbaixo)");
    // The three figures depend on the farm's flag alone, while the label also depends on the
    // integrator. With the flag off the columns are filled with NULL instead of being dropped, so
    // their names stay valid in Medidas.
    medidas.append({QStringLiteral("CampoEspecificoPartoTotal"), baixaViabilidade ? S : QStringLiteral("NULL")});
    // Share of weak piglets among those born alive: 3 of 60 gives 5. A group with no live piglets
    // gives NULL, not the 0 used by the figures by sex.
    medidas.append({QStringLiteral("CampoEspecificoPartoPerc"),
                    baixaViabilidade ? QStringLiteral("IIF(") + V + QStringLiteral(" > 0, ") + s().GetSQLFloat(S) + QStringLiteral(" / ") + V +
                                           QStringLiteral(" * 100, NULL)")
                                     : QStringLiteral("NULL")});
    // The same sum spread over the group's farrowings: 3 weak piglets in 5 farrowings gives 0.6.
    medidas.append({QStringLiteral("CampoEspecificoPartoMedia"),
                    baixaViabilidade ? QStringLiteral("IIF(") + N + QStringLiteral(" > 0, ") + s().GetSQLFloat(S) + QStringLiteral(" / ") + N +
                                           QStringLiteral(", NULL)")
                                     : QStringLiteral("NULL")});

    // The inner join to the covering supplies the date for the gestation length and drops foster
    // coverings. P2 is matched on Ciclo - 1, so a third farrowing finds the second. It must bring
    // at most one row per sow and cycle, since a second match would count the farrowing and its
    // piglets twice.
    const QString origem = QStringLiteral("emrParto P INNER JOIN emrMatriz M ON M.cdMatriz = P.cdMatriz INNER JOIN emrCobertura C ON "
                                          "C.cdCobertura = P.cdCobertura AND C.flMaeDeLeite = 'N'") +
                           JuncaoCioMarra(QStringLiteral("P.cdMatriz"),
                                          {FiltroEvento, FiltroCruzamento, FiltroSala, JoinExtra, CondicaoExtra, SelectGrupo, GroupByGrupo}) +
                           QStringLiteral("LEFT JOIN ") +
                           FontePartosJanela(DataInicialSQL, DataFinalSQL) +
                           QStringLiteral(" P2 ON P2.cdMatriz = P.cdMatriz AND P2.Ciclo = P.Ciclo - 1 ") +
                           b.peca(JoinExtra);
    // The crossing filter concerns the covering, so its markers are written with alias C, while
    // the event and room filters use P. pedidas runs before the body of preenche, so an unknown
    // measure throws before the table is emptied.
    b.preenche(QueryAux, pedidas(medidas, Medidas, b.logico), origem,
               farm(QStringLiteral("P")) + periodo(QStringLiteral("P.dtInicioParto"), DataInicialSQL, DataFinalSQL) +
                   b.peca(FiltroEvento) + SubstituiMarcadores(FiltroCruzamento, QStringLiteral("C"), b.data) + b.peca(FiltroSala) +
                   b.peca(CondicaoExtra));
    Resultado = JuncaoBloco(b.logico, Alias, JoinGrupo);
}

// Fills DesmamePeriodoRel with every measure, as this block has no Medidas parameter. Each row of
// the source is a final weaning; partial weanings of the same covering come in as totals from
// DesmParcialRel, which must be filled before the call.
void TmrSQLIndicesDesempenho::RetornaIndicesDesmame(TvdQuery& QueryAux, const QString& Alias, const QString& CamposGrupo,
                                                    const QString& JoinGrupo, const QString& CampoEmpresa, const QString& ChaveEmpresa,
                                                    const QString& SelectGrupo, const QString& GroupByGrupo, const QString& FiltroEvento,
                                                    const QString& FiltroCruzamento, const QString& FiltroSala, const QString& JoinExtra,
                                                    const QString& CondicaoExtra, const QString& DataInicialSQL,
                                                    const QString& DataFinalSQL, QString& Resultado) {
    const TBloco b{QStringLiteral("DesmamePeriodoRel"), QStringLiteral("D"), QStringLiteral("dtDesmame"), CamposGrupo, CampoEmpresa,
                   ChaveEmpresa, SelectGrupo, GroupByGrupo};
    // A missing flag is read as 'N' both here and in the opposite test below, so each weaning
    // falls on exactly one side.
    const QString ama = QStringLiteral("COALESCE(C.flMaeDeLeite, 'N') = 'S'");
    const QString naoAma = QStringLiteral("COALESCE(C.flMaeDeLeite, 'N') <> 'S'");
    // Non-foster weanings that left no piglets, with an unrecorded count treated as zero. They add
    // nothing to the weaned total but do count in the divisor of the mean per weaning.
    const QString nulos = conta(naoAma + QStringLiteral(" AND COALESCE(D.nuDesmamado, 0) = 0"));
    const QString comuns = conta(naoAma + QStringLiteral(" AND D.nuDesmamado > 0"));
    const QString ML = conta(ama);
    const QString total = QLatin1Char('(') + comuns + QStringLiteral(" + ") + ML + QStringLiteral(" + ") + nulos + QLatin1Char(')');
    // This is a number of weanings, not of piglets, although it is also stored under the name
    // nuTotalDesmamadosSemML.
    const QString semML = QLatin1Char('(') + comuns + QStringLiteral(" + ") + nulos + QLatin1Char(')');
    // Piglets weaned at the final weaning plus those from partial ones: 8 and 3 give 11. Without
    // partial weanings the inner SUM is NULL, the test fails and 0 is added, so the total does not
    // turn NULL.
    const QString W = QStringLiteral("(COALESCE(SUM(D.nuDesmamado), 0) + IIF(SUM(D2.nuDesmamadosParc) > 0, SUM(D2.nuDesmamadosParc), 0))");
    // Piglets each sow had to wean: born alive plus received less given away, so 12 + 2 - 3 = 11.
    // Each term is guarded on its own, because a single NULL would make the row's result NULL and
    // SUM would skip the whole litter.
    const QString L = QStringLiteral("SUM(IIF(P.nuVivo > 0, P.nuVivo, 0) + IIF(D.nuRecebido > 0, D.nuRecebido, 0) - "
                                     "IIF(D.nuDoado > 0, D.nuDoado, 0))");
    const QString mortos = QStringLiteral("SUM(D.nuMorto)");
    const QString peso = QStringLiteral("(SUM(D.PesoLeitegada) + IIF(SUM(D2.PesoTotalDesmamadosParc) > 0, SUM(D2.PesoTotalDesmamadosParc), 0))");
    // Age in days multiplied by piglets, so that dividing by W weights each weaning by its size:
    // 10 piglets at 21 days and 3 weaned early at 18 give 210 + 54 = 264, and 264 / 13 is about
    // 20.3 days. The birth date of the stock movement is preferred, and the litter's mean birth
    // date stands in when it is missing.
    const QString idade = QStringLiteral("(SUM((MV.dtMovimentacao - COALESCE(MV.dtNascimento, P.dtMediaNascimento)) * D.nuDesmamado) + "
                                         "IIF(SUM(D2.SomaIdadeDesmamadosParc) > 0, SUM(D2.SomaIdadeDesmamadosParc), 0))");
    // Only the weaning that D3 names is used, and only if the sow's farrowing in that cycle was
    // found. The same condition guards the mean, the sum and the count, so they always refer to
    // the same rows.
    const QString lactacao = QStringLiteral("D.cdDesmame = D3.cdDesm AND P2.dtInicioParto IS NOT NULL");
    const QString diasLactacao = QStringLiteral("D.dtDesmame - CAST(P2.dtInicioParto AS DATE)");
    const QString comPesoNasc = QStringLiteral("P.PesoMedioNascimento > 0");
    // Per-row counterpart of W. Both parts are guarded, since for most uses one of them may be
    // missing and the product with the birth weight would then be NULL.
    const QString desmamadosNasc = QStringLiteral("(COALESCE(D.nuDesmamado, 0) + COALESCE(D2.nuDesmamadosParc, 0))");
    // Birth weight weighted by the piglets weaned: 10 at 1.4 kg and 5 at 1.2 kg give 20 kg, and 20
    // / 15 is about 1.33 kg. Litters without a birth weight are left out here and in the divisor
    // alike. The NULL branch leaves the sum NULL, not 0, when no litter of the group has a weight.
    const QString pesoNasc = QStringLiteral("SUM(IIF(") + comPesoNasc + QStringLiteral(", P.PesoMedioNascimento * ") + desmamadosNasc +
                             QStringLiteral(", NULL))");
    // MediaDesmamados divides all weaned piglets, those of foster sows included, by the non-foster
    // weanings only: 33 piglets from 3 sows and 9 from a foster sow give 42 / 3 = 14.
    // nuAcertoEstoque is a subquery not tied to the outer row, so it repeats one figure for the
    // period on every group and must not be summed across them.
    const TMedidas medidas{
        {QStringLiteral("nuDesmamesNulos"), nulos},
        {QStringLiteral("nuDesmamesMaesDeLeite"), ML},
        {QStringLiteral("nuDesmamesComuns"), comuns},
        {QStringLiteral("nuTotalDesmames"), total},
        {QStringLiteral("PercTotalDesmames"), QStringLiteral("100")},
        {QStringLiteral("PercDesmamesMaesDeLeite"), percentual(ML, total)},
        {QStringLiteral("CicloMedioDesmames"), media(QStringLiteral("D.Ciclo"))},
        {QStringLiteral("nuLeitoesADesmamar"), L},
        {QStringLiteral("nuTotalDesmamados"), W},
        {QStringLiteral("nuTotalDesmamadosSemML"), semML},
        {QStringLiteral("MediaDesmamados"), razao(W, semML)},
        {QStringLiteral("PercDesmamados"), percentual(W, L)},
        {QStringLiteral("nuMortesRelDesmames"), mortos},
        {QStringLiteral("MediaMortesRelDesmames"), razao(mortos, total)},
        {QStringLiteral("PercMortesRelDesmames"), percentual(mortos, L)},
        {QStringLiteral("PesoTotalDesmamados"), peso},
        {QStringLiteral("PesoMedioDesmame"), razao(peso, W)},
        {QStringLiteral("SomaIdadeDesmamados"), idade},
        {QStringLiteral("DiasLactacaoMatriz"), media(QStringLiteral("IIF(") + lactacao + QStringLiteral(", ") + diasLactacao + QStringLiteral(", NULL)"))},
        {QStringLiteral("SomaDiasLactacaoMatriz"), QStringLiteral("SUM(IIF(") + lactacao + QStringLiteral(", ") + diasLactacao + QStringLiteral(", 0))")},
        {QStringLiteral("TotalDiasLactacaoMatriz"), conta(lactacao)},
        {QStringLiteral("IdadeMediaDesmame"), razao(idade, W)},
        {QStringLiteral("PesoTotalNascRelDesmames"), pesoNasc},
        {QStringLiteral("PesoMedioNascRelDesmames"),
         razao(pesoNasc, QStringLiteral("SUM(IIF(") + comPesoNasc + QStringLiteral(", ") + desmamadosNasc + QStringLiteral(", 0))"))},
        {QStringLiteral("PesoMatrizDesmame"), mediaRegistrada(QStringLiteral("D.PesoMatriz"))},
        {QStringLiteral("EspessuraToucinhoMatrizDesmame"), mediaRegistrada(QStringLiteral("D.EspessuraToucinhoMatriz"))},
        {QStringLiteral("nuAcertoEstoque"), QStringLiteral("(SELECT SUM(MA.qtAnimais) FROM emrMovAnimais MA WHERE ") + farm(QStringLiteral("MA")) +
                                                QStringLiteral(" AND MA.flTipo = 'X' AND MA.cdFase = 2") +
                                                periodo(QStringLiteral("MA.dtMovimentacao"), DataInicialSQL, DataFinalSQL) + QLatin1Char(')')},
    };
    // P2 is matched on the same cycle here, unlike in the farrowing block, because lactation runs
    // from that cycle's own farrowing. The stock movement and the partial weanings are LEFT JOINs,
    // so a weaning without them still counts. D2 must hold one row per covering, or the final
    // weaning would be added more than once.
    const QString origem =
        QStringLiteral("emrDesmame D INNER JOIN emrMatriz M ON M.cdMatriz = D.cdMatriz INNER JOIN emrCobertura C ON C.cdCobertura = "
                       "D.cdCobertura INNER JOIN emrParto P ON P.cdCobertura = D.cdCobertura LEFT JOIN emrMovAnimais MV ON "
                       "MV.cdMovAnimais = D.cdMovAnimais LEFT JOIN ") +
        tab(QStringLiteral("DesmParcialRel")) + QStringLiteral(" D2 ON D2.cdCobertura = D.cdCobertura LEFT JOIN ") +
        FontePartosJanela(DataInicialSQL, DataFinalSQL) + QStringLiteral(" P2 ON P2.cdMatriz = D.cdMatriz AND P2.Ciclo = D.Ciclo") +
        JuncaoUltimoDesmame(DataInicialSQL, DataFinalSQL) +
        JuncaoCioMarra(QStringLiteral("D.cdMatriz"), {FiltroEvento, FiltroCruzamento, FiltroSala, JoinExtra, CondicaoExtra, SelectGrupo, GroupByGrupo}) +
        b.peca(JoinExtra);
    // Partial weanings are refused as rows because D2 already brings their totals; letting them in
    // would count their piglets twice. The crossing filter is written for the covering and the
    // room filter for the farrowing.
    b.preenche(QueryAux, medidas, origem,
               farm(QStringLiteral("D")) + QStringLiteral(" AND D.flDesmameParcial = 'N'") +
                   periodo(QStringLiteral("D.dtDesmame"), DataInicialSQL, DataFinalSQL) + b.peca(FiltroEvento) +
                   SubstituiMarcadores(FiltroCruzamento, QStringLiteral("C"), b.data) +
                   SubstituiMarcadores(FiltroSala, QStringLiteral("P"), b.data) + b.peca(CondicaoExtra));
    Resultado = JuncaoBloco(b.logico, Alias, JoinGrupo);
}

// Fills DNPRel with the days between each sow's last productive event and her death or culling.
// The losses come from the work table DNPRelPrincipal, which has to be filled before the call.
void TmrSQLIndicesDesempenho::RetornaIndicesDNP(TvdQuery& QueryAux, const QString& Alias, const QString& CamposGrupo,
                                                const QString& JoinGrupo, const QString& CampoEmpresa, const QString& ChaveEmpresa,
                                                const QString& SelectGrupoMatriz, const QString& GroupByGrupoMatriz,
                                                const QString& FiltroMatriz, const QString& JoinExtra, const QString& CondicaoExtra,
                                                const QString& DataInicialSQL, const QString& DataFinalSQL, QString& Resultado) {
    // O stands for the work table DNPRelPrincipal here, not for emrOcorrencia as in the loss
    // block.
    const TBloco b{QStringLiteral("DNPRel"), QStringLiteral("O"), QStringLiteral("dtOcorrencia"), CamposGrupo, CampoEmpresa,
                   ChaveEmpresa, SelectGrupoMatriz, GroupByGrupoMatriz};
    // the last productive day: on equal dates the loss, then the weaning, then the farrowing
    const QString ultimo = QStringLiteral(
        "IIF(UE.dtOco >= UE.dtDesm AND UE.dtOco >= UE.dtParto AND UE.dtOco >= UE.dtCob, UE.dtOco, "
        "IIF(UE.dtDesm >= UE.dtParto AND UE.dtDesm >= UE.dtCob, UE.dtDesm, IIF(UE.dtParto >= UE.dtCob, UE.dtParto, UE.dtCob)))");
    // A sow weaned on 10 May, with no later event, and culled on 30 May gives 20 days. The choice
    // of the last date compares all four columns of UE, and a comparison with NULL is never true,
    // so the order only holds if UE supplies a date in each of them.
    const QString dias = QStringLiteral("(O.dtOcorrencia - ") + ultimo + QLatin1Char(')');
    // The WHERE clause lets through only types 1 and 2, so SomaDNP1 equals SomaMorte plus
    // SomaDescarte. A type added to the filter would need its own sum to keep that true.
    const TMedidas medidas{
        {QStringLiteral("SomaDNP1"), QStringLiteral("SUM(") + dias + QLatin1Char(')')},
        {QStringLiteral("SomaMorte"), QStringLiteral("SUM(IIF(O.cdTipoOcorrencia = 1, ") + dias + QStringLiteral(", 0))")},
        {QStringLiteral("SomaDescarte"), QStringLiteral("SUM(IIF(O.cdTipoOcorrencia = 2, ") + dias + QStringLiteral(", 0))")},
    };
    // The inner join to UE drops a sow for which no last events are found, as her days could not
    // be computed.
    const QString origem = tab(QStringLiteral("DNPRelPrincipal")) + QStringLiteral(" O INNER JOIN ") +
                           FonteUltimosEventosDNP(DataInicialSQL, DataFinalSQL) +
                           QStringLiteral(" UE ON UE.cdMatriz = O.cdMatriz INNER JOIN emrMatriz M ON M.cdMatriz = O.cdMatriz") +
                           JuncaoCioMarra(QStringLiteral("O.cdMatriz"),
                                          {FiltroMatriz, JoinExtra, CondicaoExtra, SelectGrupoMatriz, GroupByGrupoMatriz}) +
                           b.peca(JoinExtra);
    // a sow culled and later found dead counts once, by her cull
    b.preenche(QueryAux, medidas, origem,
               farm(QStringLiteral("O")) + QStringLiteral(" AND (O.cdTipoOcorrencia = 2 OR (O.cdTipoOcorrencia = 1 AND UE.Descartada = 0))") +
                   b.peca(FiltroMatriz) + b.peca(CondicaoExtra));
    // The blanks on both sides allow the join to be pasted next to other text without separators.
    Resultado = QLatin1Char(' ') + JuncaoBloco(b.logico, Alias, JoinGrupo) + QLatin1Char(' ');
}

// Counts coverings whose farrowing was due in the period. Unlike the other blocks it stores no
// result: Resultado carries the whole SELECT as a derived table, computed when the final query
// runs. Only the helper table ProblemaReprodutivo is filled, and only when QueryAux is given; with
// a null QueryAux it must already hold the right rows.
void TmrSQLIndicesDesempenho::RetornaIndicesPartosPrevistos(const QString& Alias, const QString& JoinGrupo, const QString& CampoEmpresa,
                                                            const QString& ChaveEmpresa, const QString& SelectGrupo,
                                                            const QString& GroupByGrupo, const QString& FiltroEvento,
                                                            const QString& FiltroCruzamento, const QString& FiltroSala,
                                                            const QString& JoinExtra, const QString& CondicaoExtra,
                                                            const QString& DataInicialSQL, const QString& DataFinalSQL, TvdQuery* QueryAux,
                                                            QString& Resultado, QString* Select) {
    if (QueryAux) {
        const QString tabela = tab(QStringLiteral("ProblemaReprodutivo"));
        EsvaziaParaPreencher(*QueryAux, QStringLiteral("ProblemaReprodutivo"));
        // Takes the losses listed in OcoRel, which must be filled first, and adds the flag of
        // their cause. The cause is a LEFT JOIN so that a loss recorded without one is kept with a
        // NULL flag.
        InsereEmMassa(s(), *QueryAux, QStringLiteral("ProblemaReprodutivo"),
                      QStringLiteral("INSERT INTO ") + tabela +
                          QStringLiteral(" (cdCobertura, cdOcorrencia, cdTipoOcorrencia, flDescarteProblemaReprodutivo) SELECT O.cdCobertura, "
                                         "O.cdOcorrencia, O.cdTipoOcorrencia, CA.flDescarteProblemaReprodutivo FROM emrOcorrencia O "
                                         "INNER JOIN ") +
                          tab(QStringLiteral("OcoRel")) +
                          QStringLiteral(" O2 ON O.cdOcorrencia = O2.cdOcorrenciaAux LEFT JOIN emrCausa CA ON CA.cdCausa = O.cdCausa WHERE ") +
                          farm(QStringLiteral("O")),
                      QStringLiteral("cdCobertura"));
    }

    // with every farm shown, one gestation length holds only when the farms agree on one goal row
    double gestacao = ContextoGranja.DiasGestacao_R;
    if (ContextoGranja.Consolidado()) {
        // Used only when the caller passed no query. Otherwise QueryAux is reused, which is why it
        // is closed and its text cleared before the new SELECT is set.
        TvdQuery local(vdDataModule ? &vdDataModule->ADOConnection() : nullptr);
        TvdQuery& q = QueryAux ? *QueryAux : local;
        q.Close();
        q.SQL().clear();
        q.SQL() << QStringLiteral("select DiasGestacao_R from emrMetaSuino where ") + FiltroEmpresa();
        q.Open();
        int linhas = 0;
        double lido = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            lido = q.Fields(0).AsFloat();
            ++linhas;
        }
        q.Close();
        // The test is on the number of rows, not on their values. With no goal row, or with two
        // that hold the same length, the length from the context stays in use.
        if (linhas == 1) gestacao = lido;
    }
    // Formatted once and pasted wherever the length is needed, so the date expression and the
    // period limits cannot differ by rounding.
    const QString G = s().getFormatedFloat(gestacao);
    // Makes the due date act as the block's date column: with 114 days, "%.$" becomes
    // "C.dtCobertura+114". The expression must begin with the column name because the alias and
    // the dot are written in front of it.
    const QString data = QStringLiteral("dtCobertura+") + G;
    auto peca = [&](const QString& t) { return SubstituiMarcadores(t, QStringLiteral("C"), data); };

    // Keeps a covering as expected when it has no loss, or when its loss is of type 3, 4 or 7 or a
    // cull with the reproductive flag. Deaths and other culls are taken out: of 100 due, 3 deaths
    // and 2 such culls leave 95. A cull whose cause has no flag fails the test and is taken out
    // too.
    const QString ajustada = QStringLiteral("O.cdCobertura IS NULL OR O.cdTipoOcorrencia IN (3, 4, 7) OR "
                                            "(O.cdTipoOcorrencia = 2 AND O.flDescarteProblemaReprodutivo = 'S')");
    // The period is moved back by the gestation length instead of adding it to the column. With
    // 114 days, farrowings due from 1 to 30 June of a common year come from coverings of 7
    // February to 8 March. The farrowing is a LEFT JOIN, so coverings without one still count as
    // expected, and nuParidasDasCobertas counts those that have it.
    QString sub = QStringLiteral("SELECT ") + SubstituiMarcadorChave(CampoEmpresa, QStringLiteral("C")) + QStringLiteral(", ") +
                peca(SelectGrupo) + QStringLiteral(" COUNT(C.cdCobertura) AS nuPartosPrevistos, ") + conta(QStringLiteral("P.cdParto IS NOT NULL")) +
                QStringLiteral(" AS nuParidasDasCobertas, ") + conta(ajustada) +
                QStringLiteral(" AS nuPartosPrevistosAjust FROM emrCobertura C INNER JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz "
                               "LEFT JOIN emrParto P ON P.cdCobertura = C.cdCobertura") +
                JuncaoCioMarra(QStringLiteral("C.cdMatriz"), {FiltroEvento, FiltroCruzamento, FiltroSala, JoinExtra, CondicaoExtra, SelectGrupo, GroupByGrupo}) +
                QStringLiteral("LEFT JOIN ") +
                tab(QStringLiteral("ProblemaReprodutivo")) + QStringLiteral(" O ON O.cdCobertura = C.cdCobertura ") + peca(JoinExtra) +
                QStringLiteral(" WHERE ") + farm(QStringLiteral("C")) + QStringLiteral(" AND C.flMaeDeLeite = 'N'") +
                periodo(QStringLiteral("C.dtCobertura"), QLatin1Char('(') + DataInicialSQL + QStringLiteral(" - ") + G + QLatin1Char(')'),
                        QLatin1Char('(') + DataFinalSQL + QStringLiteral(" - ") + G + QLatin1Char(')')) +
                peca(CondicaoExtra) + peca(FiltroEvento) + peca(FiltroCruzamento) + SubstituiMarcadores(FiltroSala, QStringLiteral("P"), data) +
                QStringLiteral(" GROUP BY ") + SubstituiMarcadorChave(ChaveEmpresa, QStringLiteral("C")) + peca(GroupByGrupo);
    sub = SemMatrizNaoLida(sub);
    // Hands out the bare SELECT, without alias or join, for a caller that wants to run or embed it
    // by itself.
    if (Select) *Select = sub;
    // The last parenthesis closes one that JoinGrupo has to leave open; the one around the
    // subquery is already closed before AS. A JoinGrupo with balanced parentheses would break the
    // statement.
    Resultado = QStringLiteral(" LEFT JOIN (") + sub + QStringLiteral(") AS ") + Alias + QStringLiteral(" ON emp.cdEmpresa = ") + Alias +
                QStringLiteral(".cdEmpresa") + SubstituiMarcadores(JoinGrupo, Alias) + QLatin1Char(')');
}

// Fills OcorrenciaPeriodoRel with counts of losses and the days they cost since the covering.
// OcoRel must be filled before the call, because only the losses it lists are counted.
void TmrSQLIndicesDesempenho::RetornaIndicesOcorrencia(TvdQuery& QueryAux, const QString& Alias, const QString& CamposGrupo,
                                                       const QString& JoinGrupo, const QString& CampoEmpresa, const QString& ChaveEmpresa,
                                                       const QString& SelectGrupo, const QString& GroupByGrupo,
                                                       const QString& FiltroEvento, const QString& FiltroCruzamento,
                                                       const QString& JoinExtra, const QString& CondicaoExtra,
                                                       const QString& DataInicialSQL, const QString& DataFinalSQL, QString& Resultado) {
    // a loss has no cycle of its own: it is its covering's
    auto cicloDaCobertura = [](QString t) { return t.replace(QStringLiteral("O.Ciclo"), QStringLiteral("C.Ciclo"), Qt::CaseInsensitive); };
    // the event filters name the covering, but a date in them is the loss's own
    auto dataDaPerda = [](QString t) { return t.replace(QStringLiteral("%.$"), QStringLiteral("O.dtOcorrencia")); };
    // The markers are replaced before the cycle is redirected, since "O.Ciclo" only appears in the
    // text once "%" has become O. When preenche later replaces markers again it finds none left in
    // these two pieces.
    const TBloco b{QStringLiteral("OcorrenciaPeriodoRel"), QStringLiteral("O"), QStringLiteral("dtOcorrencia"), CamposGrupo, CampoEmpresa,
                   ChaveEmpresa, cicloDaCobertura(SubstituiMarcadores(SelectGrupo, QStringLiteral("O"), QStringLiteral("dtOcorrencia"))),
                   cicloDaCobertura(SubstituiMarcadores(GroupByGrupo, QStringLiteral("O"), QStringLiteral("dtOcorrencia")))};
    // Days from the covering to the loss, never below zero: covered on 1 March and lost on 22
    // March gives 21. A loss dated on or before its covering counts 0 days.
    const QString D = QStringLiteral("IIF(O.dtOcorrencia > C.dtCobertura, O.dtOcorrencia - C.dtCobertura, 0)");
    // The WHERE clause admits just the five types counted here, so their counts add up to
    // nuTotalPerdasReprod.
    TMedidas medidas{
        {QStringLiteral("nuAbortos"), conta(QStringLiteral("O.cdTipoOcorrencia = 4"))},
        {QStringLiteral("nuRepCio"), conta(QStringLiteral("O.cdTipoOcorrencia = 3"))},
        {QStringLiteral("nuFalsaPrenhez"), conta(QStringLiteral("O.cdTipoOcorrencia = 7"))},
        {QStringLiteral("nuDescarte"), conta(QStringLiteral("O.cdTipoOcorrencia = 2"))},
        {QStringLiteral("nuMorte"), conta(QStringLiteral("O.cdTipoOcorrencia = 1"))},
        {QStringLiteral("nuTotalPerdasReprod"), QStringLiteral("COUNT(O.cdOcorrencia)")},
        {QStringLiteral("SomaOcorrencia"), QStringLiteral("SUM(") + D + QLatin1Char(')')},
    };
    // Adds one column of days per type, from SOMATIPOOCORRENCIA_1 to SOMATIPOOCORRENCIA_7, and
    // together they add up to SomaOcorrencia. This list and the one in the WHERE clause must be
    // changed together, and the work table needs a column for each number.
    for (int tipo : {1, 2, 3, 4, 7})
        medidas.append({QStringLiteral("SOMATIPOOCORRENCIA_%1").arg(tipo),
                        QStringLiteral("SUM(IIF(O.cdTipoOcorrencia = %1, ").arg(tipo) + D + QStringLiteral(", 0))")});
    // The inner join to OcoRel keeps only the losses chosen there, so a loss missing from it is
    // not counted even if it falls in the period. JoinExtra gets the same cycle redirection as the
    // grouping, so that both read the covering's cycle.
    const QString origem = QStringLiteral("emrOcorrencia O INNER JOIN emrCobertura C ON C.cdCobertura = O.cdCobertura INNER JOIN emrMatriz M "
                                          "ON M.cdMatriz = O.cdMatriz INNER JOIN ") +
                           tab(QStringLiteral("OcoRel")) + QStringLiteral(" O1 ON O1.cdOcorrenciaAux = O.cdOcorrencia") +
                           JuncaoCioMarra(QStringLiteral("O.cdMatriz"), {FiltroEvento, FiltroCruzamento, JoinExtra, CondicaoExtra, SelectGrupo, GroupByGrupo}) +
                           cicloDaCobertura(b.peca(JoinExtra));
    // In the event filter the date marker is turned into O.dtOcorrencia first. Done after the
    // alias replacement it would come too late, as "%.$" would already have become a date column
    // looked up on the covering. CondicaoExtra keeps alias O and has only its cycle redirected.
    b.preenche(QueryAux, medidas, origem,
               farm(QStringLiteral("O")) + QStringLiteral(" AND O.cdTipoOcorrencia IN (1, 2, 3, 4, 7) AND O.flAnimal = 'M'") +
                   periodo(QStringLiteral("O.dtOcorrencia"), DataInicialSQL, DataFinalSQL) +
                   SubstituiMarcadores(dataDaPerda(FiltroEvento), QStringLiteral("C"), b.data) +
                   SubstituiMarcadores(FiltroCruzamento, QStringLiteral("C"), b.data) + cicloDaCobertura(b.peca(CondicaoExtra)));
    Resultado = JuncaoBloco(b.logico, Alias, JoinGrupo);
}
