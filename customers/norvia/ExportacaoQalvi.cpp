/*
 * Fills one temporary work table per kind of herd event with SQL text composed here, then reads
 * each table back and writes its rows as a comma-separated file. ArquivosQalvi is the list both
 * stages walk, and SQLPreencheQalvi returns its statements matched to that list by position alone,
 * so the two must keep the same order and length. The small helpers before it build SQL fragments
 * that rely on fixed table aliases in the statement around them. ExportaQalvi runs the stages in
 * order: all fills, then the check of the serial, then the files. Errors travel as EvdErro, and
 * files finished before an error stay on disk.
 */
#include "customers/norvia/ExportacaoQalvi.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/TabelasQalvi.h"
#include "data/herd/mrCustomSQL.h"

#include <QDir>
#include <QSaveFile>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

// The numbering column of the work tables: it keeps the fill's order and is not written.
const QString kColunaLinha = QStringLiteral("NULINHA");
// The quotes are part of the value because it is spliced straight into SQL as a text literal.
const QString kSemData = QStringLiteral("'11/30/1899'");

// The logical name "Qalvi" + part is also what PreencheTabelasQalvi recreates; here it is turned
// into the name that can stand in a statement.
QString tabelaFisica(const QString& parte) { return RetornaTabelaTemp(QStringLiteral("Qalvi") + parte); }

// BETWEEN takes in both ends, so the events dated on the last day of the period are selected too.
QString periodo(const QString& coluna, const TParametrosQalvi& p) {
    return coluna + QStringLiteral(" BETWEEN ") + mrSQLFirebird.getFormatedDate(p.inicio) + QStringLiteral(" AND ") +
           mrSQLFirebird.getFormatedDate(p.fim);
}

// The code goes to a number and back before it enters the SQL text, so only digits and a sign can
// reach the statement: " 007 " becomes "7". An empty or non-numeric code throws, which stops the
// run while the statements are still being built.
QString empresa(const TParametrosQalvi& p) {
    bool ok = false;
    const int cd = p.cdEmpresa.trimmed().toInt(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Código de granja inválido: \"%1\".").arg(p.cdEmpresa));
    return QString::number(cd);
}

// The room number and the pen, only where the farm keeps the animals' places.
QString sala(const QString& colunaSala) {
    // The statement around this must join emrEmpresa under the alias E. When that LEFT JOIN finds
    // no row, flLocalizacao is NULL, the test is not true and the place comes out as NULL.
    return QStringLiteral("IIF(E.flLocalizacao IN ('M', 'A'), ") + colunaSala + QStringLiteral(", NULL)");
}

// `tabela` is the alias used in the statement, and that table must own both the date column and
// cdEmpresa. For "O", "dtOcorrencia" and farm 7 the text is "O.dtOcorrencia BETWEEN ... AND ...
// AND O.cdEmpresa = 7", so more conditions can follow with AND.
QString filtro(const QString& tabela, const QString& coluna, const TParametrosQalvi& p) {
    return periodo(tabela + QLatin1Char('.') + coluna, p) + QStringLiteral(" AND ") + tabela + QStringLiteral(".cdEmpresa = ") + empresa(p);
}

// Gives only the head of the statement, with a blank at the end for the SELECT that follows.
// Values meet these columns by position, so a column added here needs its value at the same place
// in the SELECT.
QString insert(const QString& parte, const QString& colunas) {
    return QStringLiteral("INSERT INTO ") + tabelaFisica(parte) + QStringLiteral(" (") + colunas + QStringLiteral(") ");
}

// What the tattoo and the ear tag columns carry: the identification the farm marks so.
QString identificacao(const QString& a, const QString& marca) {
    // With a = "M" and marca = "T" it reads: M.id1 if flId1 is 'T', else M.id2 if flId2 is 'T',
    // else ''. The first identification wins when both carry the mark, and a missing one gives an
    // empty text, not NULL. It needs the alias E too.
    return QStringLiteral("IIF(E.flId1 = '%2', COALESCE(%1.id1, ''), IIF(E.flId2 = '%2', COALESCE(%1.id2, ''), ''))").arg(a, marca);
}

// Parents' codes are longer in the register than the other system takes.
QString corta(const QString& coluna, int tamanho) {
    // A NULL column stays NULL, and a text shorter than the limit is unchanged. The fills also cut
    // some observations with it, to 50 or 60 characters.
    return QStringLiteral("SUBSTRING(") + coluna + QStringLiteral(" FROM 1 FOR ") + QString::number(tamanho) + QLatin1Char(')');
}

// Builds the SELECT list, without FROM, for both halves of the UNION in the identification fill:
// sows with alias M, boars with alias R. Both halves must yield the same 20 columns in the order
// of the INSERT list, so whatever one kind of animal lacks is passed in as a typed NULL or a
// constant.
QString animalIdentificado(const QString& a, const QString& ciclo, const QString& produto, const QString& obs,
                           const QString& galpao, const QString& gaiola, const TParametrosQalvi& p) {
    // Without the multiplier edition the same five columns are still produced, as two zeros and
    // three NULLs. The casts give the NULLs a type, and the column count stays equal in both
    // editions, as the INSERT list is fixed.
    const QString mult = p.multiplicador
                             ? QStringLiteral("COALESCE(%1.nuTetasE, 0), COALESCE(%1.nuTetasD, 0), %2, %3, %1.nome")
                                   .arg(a, corta(a + QStringLiteral(".idPai"), 20), corta(a + QStringLiteral(".idMae"), 20))
                             : QStringLiteral("0, 0, CAST(NULL AS VARCHAR(20)), CAST(NULL AS VARCHAR(20)), CAST(NULL AS VARCHAR(100))");
    // The constants fill columns that take no value from the register: 5 goes to geracao and '' to
    // brincoRFID. Mark 'T' feeds tatuagem and mark 'B' feeds brinco.
    return QStringLiteral("SELECT ") + a + QStringLiteral(".id1, ") + ciclo + QStringLiteral(", ") +
           RetornaSQLData(a + QStringLiteral(".dtEntrada")) + QStringLiteral(", '") + produto + QStringLiteral("', ") +
           RetornaSQLData(a + QStringLiteral(".dtNascimento")) + QStringLiteral(", ") + obs + QStringLiteral(", ") + galpao +
           QStringLiteral(", CAST(NULL AS VARCHAR(20)), ") + gaiola + QStringLiteral(", ") + a + QStringLiteral(".cdRaca, CAST(COALESCE(") +
           a + QStringLiteral(".pesoEntrada, 0) AS INTEGER), 5, ") + identificacao(a, QStringLiteral("T")) + QStringLiteral(", '', ") +
           identificacao(a, QStringLiteral("B")) + QStringLiteral(", ") + mult;
}

// Joins the two texts with a blank between them. In SQL, || with a NULL on either side gives NULL,
// so unlike RetornaSQLData there is no substitute date when the day or the hour is missing.
QString dataHora(const QString& data, const QString& hora) {
    return QStringLiteral("CAST(") + mrSQLFirebird.GetSQLFormatDate(data, QStringLiteral("MM/DD/YYYY")) + QStringLiteral(" AS VARCHAR(12)) || ' ' || ") +
           mrSQLFirebird.GetSQLFormatDate(hora, QStringLiteral("HH:NN"));
}

// A value as the other system reads it: NULL empty, reals in the general form with ".".
QString campo(const QVariant& v) {
    // A NULL becomes an empty field, which keeps its comma, so the later fields stay under their
    // headings.
    if (v.isNull()) return {};
    // Reals are formatted by hand to 15 significant digits, which hides binary rounding: 0.1 + 0.2
    // is written as 0.3, and 12.50 as 12.5. QString::number ignores the locale, so the decimal
    // sign cannot become a comma and split the field.
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
    default: return v.toString();
    }
}

}  // namespace

// Built once, on the first call, and returned by reference, so callers may keep the reference. An
// entry's position is also its index into the result of SQLPreencheQalvi; moving, adding or
// removing one needs the same change there.
const std::vector<TArquivoQalvi>& ArquivosQalvi() {
    // Each heading starts with ProteinFarmsIRN, which is no column of the fills: GeraArquivoQalvi
    // puts the farm in front of every row. The names after it pair with the work table's columns
    // by position, so heading and table must change together.
    static const std::vector<TArquivoQalvi> arquivos = {
        {QStringLiteral("ABORTO"), QStringLiteral("Aborto"),
         QStringLiteral("ProteinFarmsIRN,ProteinEntitiesIRN,Cycle,MiscarriageType,EventDate,RefNo,Comments,Weight,SimHousesIRN,"
                        "SimHousePensIRN,SimHouseCratesIRN")},
        {QStringLiteral("DESMAME"), QStringLiteral("Desmame"),
         QStringLiteral("ProteinFarmsIRN,ProteinEntitiesIRN,Cycle,WeanType,WeanPiglets,EventDate,RefNo,Comments,SimHousesIRN,"
                        "SimHousePensIRN,SimHouseCratesIRN,NurseSowFlag,Weight,WeanAge")},
        {QStringLiteral("DOACAO_LEITAO"), QStringLiteral("Doação de leitões"),
         QStringLiteral("ProteinFarmsIRN,ProteinEntitiesIRN,Cycle,ProteinEntitiesIRN_Dest,Cycle_Dest,EventDate,WeanAge,RefNo,"
                        "SimHousesIRN,SimHousePensIRN,SimHouseCratesIRN,Weight,PigletsFostered")},
        {QStringLiteral("ELIMINACAO_PLANTEL"), QStringLiteral("Descartes do plantel"),
         QStringLiteral("ProteinFarmsIRN,ProteinEntitiesIRN,Cycle,SimCullsIRN,CullsName,VeterinarianNotes,Weight,EventDate,RefNo,"
                        "Comments,SimCullsIRN2,SimHousesIRN,SimHousePensIRN,SimHouseCratesIRN")},
        {QStringLiteral("IDENTIFICACAO_PLANTEL"), QStringLiteral("Identificação do plantel"),
         QStringLiteral("ProteinFarmsIRN,ProteinEntitiesIRN,Cycle,EventDate,ProteinProductsAnimalsIRN,BornDate,Notes,SimHousesIRN,"
                        "SimHousePensIRN,SimHouseCratesIRN,SmtsBreedCodesIRN,Weight,GenerationCode,TattooID,TransponderID,EarTag,"
                        "LeftTits,RightTits,ProteinEntitiesIRN_Sire,ProteinEntitiesIRN_Dam,AnimalName")},
        {QStringLiteral("INSEMINACAO"), QStringLiteral("Inseminação"),
         QStringLiteral("ProteinFarmsIRN,ProteinEntitiesIRN,Cycle,InseminationType,Notes,ProteinProductsIRN,EventDate,RefNo,Comments,"
                        "Weight,ProteinFieldCrewsIRN,SimHousesIRN,SimHousePensIRN,SimHouseCratesIRN,ProteinEntitiesIRN_Boar,"
                        "ServiceCounter")},
        {QStringLiteral("MORTALIDADE_LEITAO"), QStringLiteral("Mortalidade de leitões"),
         QStringLiteral("ProteinFarmsIRN,ProteinEntitiesIRN,Cycle,EventDate,RefNo,Comments,SimGeneticPigletMortalitiesIRN,"
                        "GeneticPigletMortalitiesName,Weight,NecropsyFlag,SimHousesIRN,SimHousePensIRN,SimHouseCratesIRN,Mortality,"
                        "Stage")},
        {QStringLiteral("MORTALIDADE_PLANTEL"), QStringLiteral("Mortalidade de plantel"),
         QStringLiteral("ProteinFarmsIRN,ProteinEntitiesIRN,Cycle,SimMortalitiesIRN,MortalitiesName,Weight,EventDate,RefNo,Comments,"
                        "NaturalMortality,SimHousesIRN,SimHousePensIRN,SimHouseCratesIRN,NecropsyFlag")},
        {QStringLiteral("PARTO"), QStringLiteral("Partos"),
         QStringLiteral("ProteinFarmsIRN,ProteinEntitiesIRN,Cycle,PigletWeight,SowWeight,StartTime,EndTime,FarrowingType,BornAlive,"
                        "BornDead,Mummies,EventDate,RefNo,Comments,SimHousesIRN,SimHousePensIRN,SimHouseCratesIRN,Assisted,"
                        "U_MassagesNumber,U_AmountOxytocin,U_FirstMilkSignalDateTime,U_FirstBirthSignalDateTime,U_Employee,"
                        "U_TotalPiglets,FemaleBornAlive,MaleBornAlive,SowTemperature,QuantityAssistance,DeadOnFarrow")},
    };
    // `parte` serves three uses: the work table's name, the file's name and the link to the fill,
    // so it must be valid in all of them.
    return arquivos;
}

// For 15 March 2024 the result is 1 to 29 February 2024; for 10 January 2025 it is 1 to 31
// December 2024.
TPeriodoQalvi PeriodoPadraoQalvi(const QDate& hoje) {
    // Going to day 1 before stepping back avoids the clipping addMonths does in short months,
    // where 31 March less one month lands on the last day of February.
    const QDate primeiro = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
    // The end is the day before the next month's first, which gives the right length for 28, 29,
    // 30 or 31 days without a table.
    return {primeiro, primeiro.addMonths(1).addDays(-1)};
}

// Returns an SQL expression, not a date: `coluna` is a column with its alias, such as
// "O.dtOcorrencia".
QString RetornaSQLData(const QString& coluna) {
    // the date procedure gives NULL for a missing date: both read as "no date"
    const QString f = mrSQLFirebird.GetSQLFormatDate(coluna, QStringLiteral("MM/DD/YYYY"));
    // COALESCE folds NULL into '', so one comparison catches both forms of a missing date. The
    // formatted expression appears twice, once in the test and once as the result.
    return QStringLiteral("IIF (COALESCE(") + f + QStringLiteral(", '') = '', ") + kSemData + QStringLiteral(", ") + f + QLatin1Char(')');
}

// Serial "45" with farm "7" gives "45007", and with farm "1234" gives "451234", as longer codes
// are not cut. A blank serial is not refused here; ExportaQalvi does that before it writes.
QString RetornaCodigoGranja(const QString& serie, const QString& cdEmpresa) {
    const QString cd = cdEmpresa.trimmed();
    return serie.trimmed() + (cd.size() < 3 ? cd.rightJustified(3, QLatin1Char('0')) : cd);
}

// Separators are unified first, so the loop has one character to look for. "D:/saida" and
// "D:/saida//" both become "D:/saida/", and the root "/" is chopped to nothing and then restored.
QString IncluiBarraFinal(const QString& pasta) {
    QString p = QDir::fromNativeSeparators(pasta);
    while (p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p + QLatin1Char('/');
}

// Folder "D:/saida", code "45007", part "PARTO" and 5 March 2024, 14:30:09 give
// "D:/saida/45007PARTO-05032024143009.CSV". Case matters in the pattern: MM is the month and mm
// the minutes.
QString RetornaNomeArquivo(const QString& pasta, const QString& codigoGranja, const QString& parte, const QDateTime& momento) {
    return IncluiBarraFinal(pasta) + codigoGranja + parte + QLatin1Char('-') + momento.toString(QStringLiteral("ddMMyyyyHHmmss")) +
           QStringLiteral(".CSV");
}

// Only composes text and runs nothing, so the statements can be inspected without a database. An
// invalid farm code throws from here, through filtro. Each statement ends with an ORDER BY,
// because the order in which rows enter the work table is the order of the file.
std::vector<QString> SQLPreencheQalvi(const TParametrosQalvi& p) {
    // The push_back calls below must follow the order of ArquivosQalvi, as the index is the only
    // link between a statement and its table.
    std::vector<QString> sql;
    // An occurrence belongs to a sow ('M') or a boar ('R'). With no ELSE, another flag gives a
    // NULL code.
    const QString ocorrenciaAnimal = QStringLiteral("CASE O.flAnimal WHEN 'M' THEN M.id1 WHEN 'R' THEN R.id1 END");
    // Ends right after "cdTipoOcorrencia = ", so the user of this text must begin with the type
    // number: "2 AND " for eliminations and "1 AND " for deaths.
    const QString ocorrencias = QStringLiteral(" FROM emrOcorrencia O LEFT JOIN emrMatriz M ON M.cdMatriz = O.cdMatriz"
                                               " LEFT JOIN emrReprodutor R ON R.cdReprodutor = O.cdReprodutor"
                                               " LEFT JOIN emrCausa C ON C.cdCausa = O.cdCausa WHERE O.cdTipoOcorrencia = ");
    // The key after the date settles the order of occurrences on the same day, so repeated runs
    // list them alike.
    const QString ordemOcorrencias = QStringLiteral(" ORDER BY O.dtOcorrencia, O.cdOcorrencia");

    // Occurrences of type 4. The cycle comes from the cover linked to the occurrence, and the LEFT
    // JOINs keep the abortion, with a NULL cycle, when no cover is linked. Type 1, weight 0 and
    // the NULL places are constants.
    sql.push_back(insert(QStringLiteral("ABORTO"),
                         QStringLiteral("codigoAnimal, ciclo, tipoAborto, dataAborto, observacoes, pesoAnimal, galpao, sala, gaiola")) +
                  QStringLiteral("SELECT M.id1, C.ciclo, 1, ") + RetornaSQLData(QStringLiteral("O.dtOcorrencia")) +
                  QStringLiteral(", O.obs, 0, NULL, NULL, NULL FROM emrOcorrencia O LEFT JOIN emrMatriz M ON M.cdMatriz = O.cdMatriz"
                                 " LEFT JOIN emrCobertura C ON C.cdCobertura = O.cdCobertura WHERE O.cdTipoOcorrencia = 4 AND ") +
                  filtro(QStringLiteral("O"), QStringLiteral("dtOcorrencia"), p) + ordemOcorrencias);

    // A weaning flagged partial is sent as type 1, any other as 2. The age is a difference of
    // dates in days: weaned on 24 March and born on 1 March gives 23. The room number goes into
    // galpao and the pen into gaiola, with sala left NULL. Weanings with no piglets are left out
    // by nuDesmamado > 0.
    sql.push_back(insert(QStringLiteral("DESMAME"),
                         QStringLiteral("codigoAnimal, ciclo, tipoDesmame, totalLeitaoDesmamados, dataDesmame, observacoes, galpao, "
                                        "sala, gaiola, maeDeLeite, pesoTotalLeitoesDesmamados, idadeMediaDesmame")) +
                  QStringLiteral("SELECT MA.id1, D.ciclo, IIF(D.flDesmameParcial = 'S', 1, 2), D.nuDesmamado, ") +
                  RetornaSQLData(QStringLiteral("D.dtDesmame")) + QStringLiteral(", D.obs, ") + sala(QStringLiteral("S.nuSala")) +
                  QStringLiteral(", NULL, ") + sala(QStringLiteral("D.nuBaia")) +
                  QStringLiteral(", IIF(C.flMaeDeLeite = 'N', 0, 1), D.pesoLeitegada, D.dtDesmame - MOV.dtNascimento"
                                 " FROM emrDesmame D LEFT JOIN emrMatriz MA ON MA.cdMatriz = D.cdMatriz"
                                 " LEFT JOIN emrCobertura C ON C.cdCobertura = D.cdCobertura LEFT JOIN emrSala S ON S.cdSala = D.cdSala"
                                 " LEFT JOIN emrMovAnimais MOV ON MOV.cdMovAnimais = D.cdMovAnimais"
                                 " LEFT JOIN emrEmpresa E ON E.cdEmpresa = D.cdEmpresa WHERE ") +
                  filtro(QStringLiteral("D"), QStringLiteral("dtDesmame"), p) +
                  QStringLiteral(" AND D.nuDesmamado > 0 ORDER BY D.dtDesmame, D.cdDesmame"));

    // One movement ties two births, so emrParto and emrMatriz are each joined twice: PO and MO for
    // the sow that gives, PD and MD for the one that receives. emrEmpresa is not joined here, so
    // sala() cannot be used without adding it.
    sql.push_back(insert(QStringLiteral("DOACAO_LEITAO"),
                         QStringLiteral("codigoFemeaOrigem, cicloOrigem, codigoFemeaDestino, cicloDestino, dataDoacao, idadeDoacao, "
                                        "galpao, sala, gaiola, pesoTotalLeitoesDoados, quantidadeLeitoes")) +
                  QStringLiteral("SELECT MO.id1, PO.ciclo, MD.id1, PD.ciclo, ") + RetornaSQLData(QStringLiteral("MM.dtMovimentacao")) +
                  QStringLiteral(", MM.dtMovimentacao - MM.dtMediaNascimento, NULL, NULL, NULL, MM.peso, MM.qtAnimais"
                                 " FROM emrMovMaternidade MM LEFT JOIN emrParto PO ON PO.cdParto = MM.cdPartoOrigem"
                                 " LEFT JOIN emrMatriz MO ON MO.cdMatriz = PO.cdMatriz LEFT JOIN emrParto PD ON PD.cdParto = MM.cdPartoDestino"
                                 " LEFT JOIN emrMatriz MD ON MD.cdMatriz = PD.cdMatriz WHERE ") +
                  filtro(QStringLiteral("MM"), QStringLiteral("dtMovimentacao"), p) +
                  QStringLiteral(" ORDER BY MM.dtMovimentacao, MM.cdMovMaternidade"));

    // A boar has no row in emrMatriz, so COALESCE turns its cycle into 0. For sows nuCiclos is
    // read from the animal's own record, not from a cover or birth tied to the occurrence.
    sql.push_back(insert(QStringLiteral("ELIMINACAO_PLANTEL"),
                         QStringLiteral("codigoAnimal, ciclo, codigoCausaEliminacao, nomeCausaEliminacao, observacaoVeterinario, "
                                        "pesoAnimal, dataEliminacao, observacoes, causaEliminacaoSecundaria, galpao, sala, gaiola")) +
                  QStringLiteral("SELECT ") + ocorrenciaAnimal + QStringLiteral(", COALESCE(M.nuCiclos, 0), O.cdCausa, C.nmCausa, NULL, 0, ") +
                  RetornaSQLData(QStringLiteral("O.dtOcorrencia")) + QStringLiteral(", O.obs, NULL, NULL, NULL, NULL") + ocorrencias +
                  QStringLiteral("2 AND ") + filtro(QStringLiteral("O"), QStringLiteral("dtOcorrencia"), p) + ordemOcorrencias);

    // UNION ALL joins sows and boars without removing equal rows. ORDER BY uses positions because
    // it sorts the joined result: 2 is the cycle and 4 the product, 'F' or 'M'. Boars have cycle
    // 0, so they come after the sows that entered with cycle 0 and before those with cycle 1. Rows
    // equal in both have no fixed order.
    sql.push_back(insert(QStringLiteral("IDENTIFICACAO_PLANTEL"),
                         QStringLiteral("codigoAnimal, ciclo, dataEntrada, codigoProdutoAnimal, dataNascimento, observacao, galpao, sala, "
                                        "gaiola, linhagem, pesoEntrada, geracao, tatuagem, brincoRFID, brinco, tetosEsquerda, "
                                        "tetosDireita, codigoMachoPai, codigoFemeaMae, nomeAssuvel")) +
                  animalIdentificado(QStringLiteral("M"), QStringLiteral("M.cicloEntrada"), QStringLiteral("F"), QStringLiteral("M.obs"),
                                     sala(QStringLiteral("S.nuSala")), sala(QStringLiteral("M.nuBaia")), p) +
                  QStringLiteral(" FROM emrMatriz M LEFT JOIN emrSala S ON S.cdSala = M.cdSala"
                                 " LEFT JOIN emrEmpresa E ON E.cdEmpresa = M.cdEmpresa WHERE ") +
                  filtro(QStringLiteral("M"), QStringLiteral("dtEntrada"), p) + QStringLiteral(" UNION ALL ") +
                  animalIdentificado(QStringLiteral("R"), QStringLiteral("0"), QStringLiteral("M"), QStringLiteral("CAST(NULL AS VARCHAR(60))"),
                                     QStringLiteral("CAST(NULL AS INTEGER)"), QStringLiteral("CAST(NULL AS VARCHAR(10))"), p) +
                  QStringLiteral(" FROM emrReprodutor R LEFT JOIN emrEmpresa E ON E.cdEmpresa = R.cdEmpresa WHERE ") +
                  filtro(QStringLiteral("R"), QStringLiteral("dtEntrada"), p) + QStringLiteral(" ORDER BY 2, 4"));

    // One row per mount, so a cover with three mounts gives three rows with the same sow and
    // cycle. flInseminacao 'S' gives type 2, anything else 1. The boar appears twice: its id1 as
    // produtoSemen and its key cdReprodutor as codigoMachoOrigemSemen. The farm's settings are
    // reached through the cover.
    sql.push_back(insert(QStringLiteral("INSEMINACAO"),
                         QStringLiteral("codigoAnimal, ciclo, tipoInseminacao, anotacoesVeterinarias, produtoSemen, dataInseminacao, "
                                        "observacoes, pesoFemea, empregadoInseminador, galpao, sala, gaiola, codigoMachoOrigemSemen, "
                                        "quantidadeDoses")) +
                  QStringLiteral("SELECT MA.id1, C.ciclo, IIF(MO.flInseminacao = 'S', 2, 1), NULL, R.id1, ") +
                  RetornaSQLData(QStringLiteral("MO.dtMonta")) + QStringLiteral(", NULL, COALESCE(C.pesoMatriz, 0), MO.cdFuncionario, ") +
                  sala(QStringLiteral("S.nuSala")) + QStringLiteral(", NULL, ") + sala(QStringLiteral("C.nuBaia")) +
                  QStringLiteral(", MO.cdReprodutor, 0 FROM emrMonta MO LEFT JOIN emrCobertura C ON C.cdCobertura = MO.cdCobertura"
                                 " LEFT JOIN emrMatriz MA ON MA.cdMatriz = C.cdMatriz LEFT JOIN emrReprodutor R ON R.cdReprodutor = MO.cdReprodutor"
                                 " LEFT JOIN emrSala S ON S.cdSala = C.cdSala LEFT JOIN emrEmpresa E ON E.cdEmpresa = C.cdEmpresa WHERE ") +
                  filtro(QStringLiteral("MO"), QStringLiteral("dtMonta"), p) + QStringLiteral(" ORDER BY MO.dtMonta, MO.horaMonta, MO.cdMonta"));

    // Only movements with flTipo 'O' in phase 2 count, and cdRelacionado is read as the key of the
    // birth, which leads to the sow and the cycle. ABS sends the count without its sign, so -3 is
    // written as 3.
    sql.push_back(insert(QStringLiteral("MORTALIDADE_LEITAO"),
                         QStringLiteral("codigoFemea, ciclo, dataMortalidade, observacao, codigoCausaMortalidade, nomeCausaMortalidade, "
                                        "pesoLeitoes, necropsiado, galpao, sala, gaiola, quantidadeLeitoes, estagioMortalidade")) +
                  QStringLiteral("SELECT MA.id1, P.ciclo, ") + RetornaSQLData(QStringLiteral("MOV.dtMovimentacao")) + QStringLiteral(", ") +
                  corta(QStringLiteral("MOV.observacao"), 50) +
                  QStringLiteral(", MOV.cdCausa, C.nmCausa, 0, 0, NULL, NULL, NULL, ABS(MOV.qtAnimais), 1"
                                 " FROM emrMovAnimais MOV LEFT JOIN emrParto P ON P.cdParto = MOV.cdRelacionado"
                                 " LEFT JOIN emrMatriz MA ON MA.cdMatriz = P.cdMatriz LEFT JOIN emrCausa C ON C.cdCausa = MOV.cdCausa"
                                 " WHERE MOV.flTipo = 'O' AND MOV.cdFase = 2 AND ") +
                  filtro(QStringLiteral("MOV"), QStringLiteral("dtMovimentacao"), p) +
                  QStringLiteral(" ORDER BY MOV.dtMovimentacao, MOV.cdMovAnimais"));

    // Shares the source and order of the elimination fill but takes type 1. The occurrence's
    // observation is not sent, and the flags for natural death and necropsy are constant zeros.
    sql.push_back(insert(QStringLiteral("MORTALIDADE_PLANTEL"),
                         QStringLiteral("codigoAnimal, ciclo, codigoCausaMortalidade, nomeCausaMortalidade, pesoAnimal, dataMortalidade, "
                                        "observacoes, morteNatural, galpao, sala, gaiola, necropsia")) +
                  QStringLiteral("SELECT ") + ocorrenciaAnimal + QStringLiteral(", COALESCE(M.nuCiclos, 0), O.cdCausa, C.nmCausa, 0, ") +
                  RetornaSQLData(QStringLiteral("O.dtOcorrencia")) + QStringLiteral(", NULL, 0, NULL, NULL, NULL, 0") + ocorrencias +
                  QStringLiteral("1 AND ") + filtro(QStringLiteral("O"), QStringLiteral("dtOcorrencia"), p) + ordemOcorrencias);

    // Two columns in either edition, so the INSERT list below fits both.
    const QString sexo = p.multiplicador ? QStringLiteral("COALESCE(P.nuFemea, 0), COALESCE(P.nuMacho, 0)") : QStringLiteral("0, 0");
    // Birth types other than 1 and 2, NULL included, are sent as 2. The total adds mummified,
    // stillborn, dead at birth and alive: 1 + 1 + 0 + 12 = 14. The condition on C.flMaeDeLeite in
    // the WHERE also drops births with no matching cover, although the join is a LEFT JOIN. Two
    // signal times carry the "no date" text, since nothing here supplies them.
    sql.push_back(insert(QStringLiteral("PARTO"),
                         QStringLiteral("codigoFemea, ciclo, pesoTotalLeitegada, pesoFemea, dataHoraInicioParto, dataHoraFimParto, "
                                        "tipoParto, leitoesNascidosVivosParto, leitoesNascidosMortosParto, "
                                        "leitoesNascidosMumificadosParto, dataParto, observacao, galpao, sala, gaiola, partoAssistido, "
                                        "quantidadeMassagens, quantidadeOxytocin, dataHoraPrimeiroSinalLeite, "
                                        "dataHoraPrimeiroSinalParto, empregado, totalLeitoesLeitegada, nascidosVivosFemea, "
                                        "nascidosVivosMacho, temperaturaCorporalFemea, quantidadesAssistenciasAoParto, "
                                        "leitoesMortosParto")) +
                  QStringLiteral("SELECT M.id1, P.ciclo, COALESCE(P.pesoLeitegada, 0), COALESCE(P.pesoMatriz, 0), ") +
                  dataHora(QStringLiteral("P.dtInicioParto"), QStringLiteral("P.horaInicioParto")) + QStringLiteral(", ") +
                  dataHora(QStringLiteral("P.dtFimParto"), QStringLiteral("P.horaFimParto")) +
                  QStringLiteral(", IIF(P.cdTipoParto IN (1, 2), P.cdTipoParto, 2), P.nuVivo, P.nuNatiMorto, P.nuMumificado, ") +
                  RetornaSQLData(QStringLiteral("P.dtInicioParto")) + QStringLiteral(", ") + corta(QStringLiteral("P.obs"), 60) +
                  QStringLiteral(", ") + sala(QStringLiteral("S.nuSala")) + QStringLiteral(", NULL, ") + sala(QStringLiteral("P.nuBaia")) +
                  QStringLiteral(", 0, 0, 0, ") + kSemData + QStringLiteral(", ") + kSemData +
                  QStringLiteral(", P.cdFuncionario, P.nuMumificado + P.nuNatimorto + P.nuMortoAoNascer + P.nuVivo, ") + sexo +
                  QStringLiteral(", 0, 0, COALESCE(P.nuMortoAoNascer, 0) FROM emrParto P LEFT JOIN emrMatriz M ON M.cdMatriz = P.cdMatriz"
                                 " LEFT JOIN emrSala S ON S.cdSala = P.cdSala LEFT JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura"
                                 " LEFT JOIN emrEmpresa E ON E.cdEmpresa = P.cdEmpresa WHERE C.flMaeDeLeite = 'N' AND ") +
                  filtro(QStringLiteral("P"), QStringLiteral("dtInicioParto"), p) +
                  QStringLiteral(" ORDER BY P.dtInicioParto, P.horaInicioParto, P.cdParto"));
    return sql;
}

// Tables from an earlier run are recreated before any fill, so no old rows reach the files. The
// files are written from what this leaves behind, so it must run before GeraArquivoQalvi.
void PreencheTabelasQalvi(TvdConnection& conexao, const TParametrosQalvi& p, const TProgressoQalvi& progresso) {
    const std::vector<TArquivoQalvi>& arquivos = ArquivosQalvi();
    // The declarations come first, before the loop asks for the tables by name.
    DeclaraTabelasQalvi();
    for (const TArquivoQalvi& a : arquivos) RecriaTabelaTemp(QStringLiteral("Qalvi") + a.parte);
    // A farm code that is not a number throws here: the tables are then already recreated, but
    // none is filled.
    const std::vector<QString> sql = SQLPreencheQalvi(p);
    // Statement and table are paired by this index, and the loop runs over the list of files, so a
    // missing statement would be read past the end of `sql`.
    for (size_t i = 0; i < arquivos.size(); ++i) {
        // The callback is optional, and calling an empty std::function would throw, hence the
        // test. Positions count from 1, so index 0 reports 1.
        if (progresso) progresso(static_cast<int>(i) + 1, Traduz(QStringLiteral("Exportando ")) + Traduz(arquivos[i].passo));
        conexao.ExecutaComando(sql[i], QStringLiteral("Qalvi") + arquivos[i].parte);
    }
}

// The table must already be filled. The name is handed back only after the file is in place; with
// no rows, or on an error, `*nome` is left as it was.
bool GeraArquivoQalvi(TvdConnection& conexao, const TParametrosQalvi& p, const TArquivoQalvi& arquivo, QString* nome) {
    // SELECT * returns columns in the table's declared order, not in that of the INSERT list, so
    // the declared order decides which heading a value falls under. Sorting by the numbering
    // column restores the order of the fill.
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT * FROM ") + tabelaFisica(arquivo.parte) + QStringLiteral(" ORDER BY ") + kColunaLinha,
                                  QStringLiteral("Qalvi") + arquivo.parte);
    // Leaves before the folder or the file is touched. Otherwise this call has already moved to
    // the first row, which is why the loop below tests at its end.
    if (!q.next()) return false;
    const QSqlRecord registro = q.record();
    // The position is looked up by name, so the numbering column can stand anywhere in the table.
    const int linha = registro.indexOf(kColunaLinha);
    // the serial and the farm as one number: a leading zero is not written
    QString granja = RetornaCodigoGranja(p.serie, p.cdEmpresa);
    while (granja.size() > 1 && granja.startsWith(QLatin1Char('0'))) granja.remove(0, 1);

    // The three bytes are the UTF-8 byte order mark, which lets a reader recognise the encoding of
    // the accented text.
    QByteArray texto("\xEF\xBB\xBF");
    texto += arquivo.cabecalho.toUtf8() + "\r\n";
    do {
        // The farm goes first in every row, under ProteinFarmsIRN; the table itself holds no such
        // column.
        QStringList campos{granja};
        for (int i = 0; i < registro.count(); ++i)
            if (i != linha) campos << campo(q.value(i));
        // The whole file is gathered in memory, so one write and one length check cover it.
        texto += campos.join(QLatin1Char(',')).toUtf8() + "\r\n";
    } while (q.next());

    // With no fixed moment, each file takes the clock when its turn comes, and the stamps within
    // one run may differ by seconds.
    const QDateTime momento = p.momento.isValid() ? p.momento : QDateTime::currentDateTime();
    // The name keeps the leading zeros that the first field drops: serial "0045" and farm "7" give
    // 0045007 in the name and 45007 in the rows.
    const QString arquivoNome = RetornaNomeArquivo(p.pasta, RetornaCodigoGranja(p.serie, p.cdEmpresa), arquivo.parte, momento);
    const QString exibido = QDir::toNativeSeparators(arquivoNome);
    // Creates missing parent folders too and accepts a folder that exists. If it cannot, the open
    // below fails and reports it.
    QDir().mkpath(IncluiBarraFinal(p.pasta));
    // written whole or not at all: the other system never reads half a file
    QSaveFile f(arquivoNome);
    // The order matters: commit, which moves the temporary file to its final name, is reached only
    // after every byte was accepted. On a failure QSaveFile discards the temporary file, and a
    // file already under that name is left alone.
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
        throw EvdErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(exibido, f.errorString()));
    if (nome) *nome = arquivoNome;
    return true;
}

// The fills run for all kinds before the first file, so an SQL error leaves no files from this
// run.
TResultadoQalvi ExportaQalvi(TvdConnection& conexao, const TParametrosQalvi& p, const TProgressoQalvi& progresso) {
    PreencheTabelasQalvi(conexao, p, progresso);
    if (progresso) progresso(10, Traduz(QStringLiteral("Salvando os arquivos CSV")));
    const QString serie = p.serie.trimmed();
    // The serial leads the farm's code, so with a blank one the rows and file names would carry
    // the farm number alone.
    if (serie.isEmpty()) throw EvdErro(QStringLiteral("O número de série deste banco de dados está em branco"));
    // the serial is the first field's number and part of the file names: digits only
    for (const QChar ch : serie)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            throw EvdErro(QStringLiteral("O número de série deste banco de dados não é um número: \"%1\".").arg(serie));
    TResultadoQalvi r;
    const std::vector<TArquivoQalvi>& arquivos = ArquivosQalvi();
    for (size_t i = 0; i < arquivos.size(); ++i) {
        // Continues the numbering after the fills: index 0 reports 11 and index 8 reports 19, the
        // value of kPassosQalvi.
        if (progresso) progresso(11 + static_cast<int>(i), Traduz(QStringLiteral("Salvando os arquivos CSV")));
        QString nome;
        // Kinds without rows add no name, so a period with no events at all gives a result whose
        // Vazio() is true.
        if (GeraArquivoQalvi(conexao, p, arquivos[i], &nome)) r.arquivos.push_back(nome);
    }
    return r;
}
