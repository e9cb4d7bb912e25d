/*
 * Builds the queries of a health bulletin for animal loads: the heading with farm, responsible
 * person and number of animals, and the list of products with their withdrawal periods.
 * AbreBoletimSanitario opens the heading that RetornaBoletimSanitario writes.
 * RetornaCarenciaVacinasCarga writes and opens the withdrawal list, and for type M it lets
 * RetornaCarenciaRacaoCarga add the medicines given in feed to the same statement before closing
 * it.
 */
#include "data/reports/mrSQLBoletimSanitario.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "data/feedmill/CadastrosFabrica.h"
#include "data/herd/mrCustomSQL.h"

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }

// Decides whether the heading query reads the GTASelecaoMult column of emrMovAnimais.
bool multiplicadora() { return vdAplicacao.GetSistema().trimmed() == QLatin1String("12"); }

// A blank code gives an empty string, which the callers test to learn whether the code was given.
QString codigo(const QString& c) { return c.trimmed().isEmpty() ? QString() : TmrCustomSQL::CodigoSQL(c); }

// " AND cdCargaAnimal = x AND cdMovAnimais = y" on the alias ("" or "M."), each when given.
QString filtroCarga(const QString& alias, const QString& carga, const QString& movimento) {
    // Each part begins with AND, so the text can only follow a condition; with both codes blank it
    // is empty and changes nothing.
    QString f;
    if (!codigo(carga).isEmpty()) f += QStringLiteral(" AND ") + alias + QStringLiteral("cdCargaAnimal = ") + codigo(carga);
    if (!codigo(movimento).isEmpty()) f += QStringLiteral(" AND ") + alias + QStringLiteral("cdMovAnimais = ") + codigo(movimento);
    return f;
}

// 'Sim' once the reference date reached the release date (last use + withdrawal days).
QString carencia(const QDate& referencia, const QString& ultimoUso, const QString& dias) {
    // The last use and the days are SQL expressions, while the reference date goes in as a
    // literal. With a last use at the start of day 10 and 5 days of withdrawal, day 14 gives 'Não'
    // and day 15 gives 'Sim'. A null number of days makes the comparison unknown, which also ends
    // in 'Não'.
    return QStringLiteral("IIF(") + s().getFormatedDate(referencia) + QStringLiteral(" >= ") + ultimoUso + QStringLiteral(" + ") + dias +
           QStringLiteral(", 'Sim', 'Não') AS Carencia");
}

}  // namespace

void TmrSQLBoletimSanitario::AbreBoletimSanitario(TvdQuery& query, int fase, const QString& cdCargaAnimal, const QString& cdMovAnimais) {
    query.Close();
    QStringList sql;
    RetornaBoletimSanitario(sql, fase, cdCargaAnimal, cdMovAnimais);
    query.SQL() = sql;
    query.Open();
}

void TmrSQLBoletimSanitario::RetornaBoletimSanitario(QStringList& sql, int fase, const QString& cdCargaAnimal,
                                                     const QString& cdMovAnimais) {
    const bool mult = multiplicadora();
    const QString filtro = filtroCarga(QString(), cdCargaAnimal, cdMovAnimais);
    // Above phase 1 the animals come from emrMovAnimais, where a row carries a quantity; otherwise
    // they come from emrVenda, where each row counts as one.
    const bool lote = fase > 1;
    QString cargas;
    // Either branch yields a derived table M with the load, the farm, movAnimaisSelecao and
    // quantidade, which the outer select reads. ABS makes the sign of a movement irrelevant: -120
    // and -30 give 150. With mult the grouping includes GTASelecaoMult, so one load can return
    // several rows, each with its own quantity.
    if (lote) {
        // the main edition keeps an empty selection column, so a lookup on it finds nothing
        // instead of failing
        cargas = QStringLiteral("(SELECT cdCargaAnimal, cdEmpresa, ") +
                 (mult ? QStringLiteral("IIF(Max(GTASelecaoMult) Is Not Null,Max(cdMovAnimais),Null) As movAnimaisSelecao, ")
                       : QStringLiteral("CAST(NULL AS INTEGER) As movAnimaisSelecao, ")) +
                 QStringLiteral("SUM(ABS(qtAnimais)) AS quantidade") + (mult ? QStringLiteral(", GTASelecaoMult") : QString()) +
                 QStringLiteral(" FROM emrMovAnimais WHERE ") + FiltroEmpresa() + QStringLiteral(" AND cdFase = ") + QString::number(fase) +
                 filtro + QStringLiteral(" GROUP BY cdCargaAnimal, cdEmpresa") + (mult ? QStringLiteral(", GTASelecaoMult") : QString()) +
                 QStringLiteral(") M");
    } else {
        // GTASelecaoMult is supplied as a null here because with mult the outer select reads it
        // whatever the phase, and its coalesce then falls back on the GTA of the load. The casts
        // give the nulls a type.
        cargas = QStringLiteral("(SELECT cdCargaAnimal, cdEmpresa, CAST(NULL AS VARCHAR(100)) As GTASelecaoMult, "
                                "CAST(NULL AS INTEGER) As movAnimaisSelecao, COUNT(*) AS quantidade FROM emrVenda WHERE ") +
                 FiltroEmpresa() + filtro + QStringLiteral(" GROUP BY cdCargaAnimal, cdEmpresa) M");
    }
    // Joining text with a null gives null, so without the coalesces a farm lacking the CRMV would
    // lose the name as well.
    const QString responsavel = s().GetSQLCoalesce(QStringLiteral("E.nmResponsavelTecnico"), QStringLiteral("''")) + s().GetSQLConcat() +
                                QStringLiteral("' - CRMV: '") + s().GetSQLConcat() +
                                s().GetSQLCoalesce(QStringLiteral("E.nmCRMV"), QStringLiteral("''"));
    // Replaces whatever the list held, unlike RetornaCarenciaRacaoCarga, which appends to it.
    sql.clear();
    // flResponsavelBoletim drives both the name and the boxes: 2 takes the owner, 3 the other
    // technician, and the remaining values, null included, nmResponsavelTecnico. The boxes are
    // marked for 0, for 1 or 3, and for 2, so a null marks none of them.
    sql << QStringLiteral("SELECT E.nmEmpresa, E.nmProprietario, E.nmOrgaoEstadual, E.nmGeoreferenciamento, MU.nmMunicipio, UF.Sigla,")
        << QStringLiteral("       ") + responsavel + QStringLiteral(" AS nmResponsavelTecnico,")
        << QStringLiteral("       CASE E.flResponsavelBoletim WHEN 2 THEN E.nmProprietario WHEN 3 THEN E.nmResponsavelTecnicoOutro "
                          "ELSE E.nmResponsavelTecnico END AS nmResponsavelInformacoes,")
        << QStringLiteral("       IIF(E.flResponsavelBoletim = 0, 'X', NULL) AS flEhMedHabilitado,")
        << QStringLiteral("       IIF(E.flResponsavelBoletim IN (1, 3), 'X', NULL) AS flEhMedParticular,")
        << QStringLiteral("       IIF(E.flResponsavelBoletim = 2, 'X', NULL) AS flEhProprietario,");
    // Just one of these three boxes gets its X. For lots flSPS decides, and a null counts as not
    // 'T', which needs its own test because a comparison with null is not true.
    if (lote)
        sql << QStringLiteral("       IIF(E.flSPS <> 'T' OR E.flSPS IS NULL, 'X', NULL) AS flEhCicloCompleto,")
            << QStringLiteral("       IIF(E.flSPS = 'T', 'X', NULL) AS flEhTerminador,")
            << QStringLiteral("       CAST(NULL AS VARCHAR(1)) AS flEhReprodutores,");
    else
        sql << QStringLiteral("       CAST(NULL AS VARCHAR(1)) AS flEhCicloCompleto,")
            << QStringLiteral("       CAST(NULL AS VARCHAR(1)) AS flEhTerminador,")
            << QStringLiteral("       'X' AS flEhReprodutores,");
    // With mult the GTA of the selection goes before that of the load; the other edition returns
    // the same two columns, the second as a null.
    if (mult)
        sql << QStringLiteral("       ") + s().GetSQLCoalesce(QStringLiteral("M.GTASelecaoMult"), QStringLiteral("CA.GTA")) +
                   QStringLiteral(" AS GTA, M.movAnimaisSelecao,");
    else
        sql << QStringLiteral("       CA.GTA, CAST(NULL AS INTEGER) as movAnimaisSelecao,");
    // The inner join to M limits the result to loads with animals that match the filter, while
    // farms without a municipality stay because of the left joins.
    sql << QStringLiteral("       CA.dtGTA, CA.dtCarregamento, CA.dtRetiradaRacao, CA.hrRetiradaRacao, CA.cdCargaAnimal, M.quantidade")
        << QStringLiteral("FROM emrCargaAnimal CA")
        << QStringLiteral("INNER JOIN ") + cargas + QStringLiteral(" ON M.cdCargaAnimal = CA.cdCargaAnimal")
        << QStringLiteral("INNER JOIN emrEmpresa E ON E.cdEmpresa = M.cdEmpresa")
        << QStringLiteral("LEFT JOIN evdMunicipio MU ON MU.cdMunicipio = E.cdMunicipio")
        << QStringLiteral("LEFT JOIN evdUF UF ON UF.cdUF = MU.cdUF")
        << QStringLiteral("WHERE CA.GTA Is Not Null");
}

void TmrSQLBoletimSanitario::RetornaCarenciaVacinasCarga(TvdQuery& query, const QString& cdCargaAnimal, const QString& cdMovAnimais,
                                                         const QString& tipo, const QDate& referencia) {
    // Type M changes two things: the name column shows the active ingredient instead of the
    // vaccine, and the feed medicines are added further down.
    const bool medicamento = tipo == QLatin1String("M");
    // Only the last use of each product counts: uses on days 3 and 10 with 5 days of withdrawal
    // are released on day 15.
    const QString ultimo = QStringLiteral("MAX(LV.dtLancamento)");
    // The outer select stays open after its parenthesis so that a UNION can still be added, and
    // its limit of 9 rows covers both sources together. A blank load code is compared as -1
    // instead of being left out, which would spread the list over all loads; a blank movement code
    // just drops its condition.
    QStringList sql{
        QStringLiteral("SELECT") + s().GetSQLTop() + QStringLiteral("9 X.* FROM ("),
        QStringLiteral("SELECT ") + s().GetSQLDateTimeToDate(ultimo) + QStringLiteral(" AS Data, ") +
            (medicamento ? QStringLiteral("VA.nmPrincipioAtivo") : QStringLiteral("VA.nmVacina")) + QStringLiteral(", ") +
            s().GetSQLDateTimeToDate(ultimo + QStringLiteral(" + VA.nuDiasCarencia")) + QStringLiteral(" AS DataLiberacao, ") +
            carencia(referencia, ultimo, QStringLiteral("VA.nuDiasCarencia")),
        QStringLiteral("FROM emrLancamentoVacina LV"),
        QStringLiteral("INNER JOIN emrMovAnimais M ON LV.cdLote = M.cdLote"),
        QStringLiteral("INNER JOIN emrVacina VA ON VA.cdVacina = LV.cdVacina"),
        QStringLiteral("WHERE LV.") + FiltroEmpresa() + QStringLiteral(" AND LV.flTipoLancamento = 'U' AND VA.flTipo = ") + TextoSQL(tipo) +
            QStringLiteral(" AND M.cdCargaAnimal = ") + (codigo(cdCargaAnimal).isEmpty() ? QStringLiteral("-1") : codigo(cdCargaAnimal)) +
            (codigo(cdMovAnimais).isEmpty() ? QString() : QStringLiteral(" AND M.cdMovAnimais = ") + codigo(cdMovAnimais)),
        QStringLiteral("GROUP BY VA.cdVacina, VA.nmVacina, VA.nmPrincipioAtivo, VA.nuDiasCarencia")};
    // Must come before the closing parenthesis. Both halves need the same columns in the same
    // order: date, name, release date, Carencia.
    if (medicamento) RetornaCarenciaRacaoCarga(sql, cdCargaAnimal, cdMovAnimais, referencia);
    sql << QStringLiteral(") as X");
    query.Close();
    query.SQL() = sql;
    query.Open();
}

void TmrSQLBoletimSanitario::RetornaCarenciaRacaoCarga(QStringList& sql, const QString& cdCargaAnimal, const QString& cdMovAnimais,
                                                       const QDate& referencia) {
    // LR is the lot's feed consumption. The ingredients are those of the ration's formula the
    // consumption used: the production the consumption made (MR, on a farm that produces by
    // consumption), else the farm's composition of the ration in force at the consumption's date.
    const QString ultimo = QStringLiteral("MAX(LR.dtLancamento)");
    // Among the compositions dated up to the consumption the highest code wins: with codes 4, 7
    // and 9 dated on days 1, 10 and 20, a consumption on day 15 takes 7. COALESCE turns to this
    // only if MR offers no composition.
    const QString composicao = QStringLiteral("COALESCE(MR.cdComposicaoRacao, (SELECT MAX(CR.cdComposicaoRacao) FROM efabComposicaoRacao CR"
                                              " WHERE CR.cdRacao = LR.cdRacao AND CR.cdEmpresa = LR.cdEmpresa AND CR.dtComposicao <= LR.dtLancamento))");
    // Begins with UNION, so the list passed in must already hold a select. The left join to MR
    // keeps consumptions without a production row. Grouping by ingredient gives one line for a
    // medicine present in several rations, dated by its latest use, and UNION merges a line equal
    // to one of the first half.
    sql << QStringLiteral("UNION")
        << QStringLiteral("SELECT ") + ultimo + QStringLiteral(" AS Data, PR.nmPrincipioAtivo, (") + ultimo +
               QStringLiteral(" + PR.nuDiasCarencia) as DataLiberacao, ") + carencia(referencia, ultimo, QStringLiteral("PR.nuDiasCarencia"))
        << QStringLiteral("FROM efabLancamentoRacao AS LR")
        << QStringLiteral("LEFT JOIN efabLancamentoRacao AS MR ON MR.cdOrigemLancamento = LR.cdLancamentoRacao AND MR.flTipoLancamento = 'P'")
        << QStringLiteral("INNER JOIN efabFormulaRacao FR ON FR.cdComposicaoRacao = ") + composicao
        << QStringLiteral("INNER JOIN efabIngrediente PR ON PR.cdIngrediente = FR.cdIngrediente AND PR.cdGrupoIngrediente in (") +
               GrupoIngredienteMedicamento + QLatin1Char(')')
        << QStringLiteral("INNER JOIN emrMovAnimais MV ON LR.cdLote = MV.cdLote")
        << QStringLiteral("WHERE LR.") + FiltroEmpresa() + QStringLiteral(" AND LR.flTipoLancamento = 'U'") +
               QStringLiteral(" AND MV.cdCargaAnimal = ") + (codigo(cdCargaAnimal).isEmpty() ? QStringLiteral("-1") : codigo(cdCargaAnimal)) +
               (codigo(cdMovAnimais).isEmpty() ? QString() : QStringLiteral(" AND MV.cdMovAnimais = ") + codigo(cdMovAnimais))
        << QStringLiteral("GROUP BY PR.cdIngrediente, PR.nmPrincipioAtivo, PR.nuDiasCarencia");
}
