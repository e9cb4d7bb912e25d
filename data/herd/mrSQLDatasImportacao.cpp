// Work tables shaped by the caller or the database (the import table of the central
// registrations, the grouped performance and crossing tables) and the date work table Datas:
// its weeks and its cover groups.
#include "data/herd/mrCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/sql/GeradoresChave.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"

namespace {
using F = TvdTipoCampo;
}  // namespace

// Builds the landing table for one import: thirty text columns, whatever the file holds. Because
// nothing is typed here, the statements that read the table convert it themselves, as
// ImportaTiposRacao does with CAST(TRIM(Campo1) AS INTEGER).
void TmrCustomSQL::CriaTabelaImportacao(const QString& nomeLogico) {
    QStringList colunas;
    // Both ends count, so the names run from Campo1 to Campo30. The import statements address the
    // columns by these names, up to Campo17 in ImportaTiposRacao.
    for (int i = 1; i <= 30; ++i)
        colunas << getSQLColuna(QStringLiteral("Campo") + QString::number(i), F::ftString, false, true, {}, 0, 100);
    // The shape has to be registered first, since RecriaTabelaTemp receives nothing but the
    // logical name.
    RegistraTabelaTemporaria(nomeLogico, colunas);
    RecriaTabelaTemp(nomeLogico);
}

// Gives an import table the integer column cdAux. The system catalogue tells whether the column
// exists, ALTER TABLE runs only if it doesn't, and the auto-increment is set up in both cases.
void TmrCustomSQL::AdicionaCampoAuxiliar(TvdQuery& query, const QString& nomeLogico) {
    // committed before the column is used: DDL takes effect at commit
    query.Close();
    // The name is pasted into a quoted literal and into raw DDL, so it has to pass as a plain
    // identifier before either text is built.
    const QString tabela = ExigeIdentificadorSQL(RetornaTabelaTemp(nomeLogico));
    // the shared table keeps the column an earlier import added
    query.SQL().clear();
    // Firebird stores unquoted names in upper case, hence toUpper() and 'CDAUX'. A lower-case
    // comparison would find no row, and the ALTER TABLE below would then fail on a column that
    // exists.
    query.SQL() << QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ") + getFormatedString(tabela.toUpper()) +
                       QStringLiteral(" AND RDB$FIELD_NAME = 'CDAUX'");
    query.Open();
    // The answer is taken before Close, because the same query object is cleared and handed on
    // below.
    const bool tem = !query.IsEmpty();
    query.Close();
    query.SQL().clear();
    if (!tem) ExecutaDDLTransacaoPropria(*query.Connection(), QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" ADD cdAux INTEGER"));
    CriaAutoIncremento(query, nomeLogico, QStringLiteral("cdAux"));
}

// Works in three steps whose order matters: the rations themselves, then their settings in each
// farm, then the compositions, which are chosen by the flSituacao and flTipoEntrada values the
// second step may just have written. That last step scans the whole of efabTipoRacao, so it also
// serves rations that were not in this import. Campo1 must hold a whole number; text that can't be
// cast makes the statement fail.
void TmrCustomSQL::ImportaTiposRacao(TvdQuery& query, const QString& tabela) {
    const QString t = ExigeIdentificadorSQL(tabela);
    // an existing ration keeps its group; a new one lands in group 7
    ExecutaTexto(query, {QStringLiteral("MERGE INTO efabRacao AS R"), QStringLiteral("USING ") + t + QStringLiteral(" AS X"),
                         QStringLiteral("ON R.cdRacao = CAST(TRIM(X.Campo1) AS INTEGER)"), QStringLiteral("WHEN MATCHED THEN UPDATE SET"),
                         QStringLiteral("     nmRacao = Campo2, flIntegradora = Campo16, cdGrupoRacao = IIF(cdGrupoRacao IS NULL, 7, cdGrupoRacao)"),
                         QStringLiteral("WHEN NOT MATCHED THEN INSERT"), QStringLiteral("     (cdRacao, nmRacao, flIntegradora, cdGrupoRacao)"),
                         QStringLiteral("          VALUES"), QStringLiteral("     (CAST(TRIM(Campo1) AS INTEGER), Campo2, Campo16, 7)")});
    // every farm but farm 0 (all farms), which keeps no ration settings
    auto empresas = CriaQueryMesmaConexao(query);
    // A second query on the same connection reads the farms, which leaves the caller's query free
    // for the MERGE statements.
    AbreTexto(*empresas, {QStringLiteral("SELECT cdEmpresa FROM emrEmpresa WHERE cdEmpresa > 0 ORDER BY cdEmpresa")});
    QStringList codigos;
    // The codes are copied to a list so that the farm cursor can be closed before the first MERGE
    // runs.
    for (empresas->First(); !empresas->Eof(); empresas->Next()) codigos << QString::number(empresas->Fields(0).AsInteger());
    empresas->Close();
    // One MERGE runs for each farm. The farm code stands in the ON clause, so a ration known in
    // farm 1 but not in farm 3 is updated in the first and inserted in the second. An entry type
    // already set in the farm is kept, while the situation and phase flags are overwritten by
    // every import. The code comes from AsInteger, so only digits are pasted into the SQL.
    for (const QString& f : codigos)
        ExecutaTexto(query, {QStringLiteral("MERGE INTO efabTipoRacao AS R"), QStringLiteral("USING ") + t + QStringLiteral(" AS X"),
                             QStringLiteral("ON R.cdRacao = CAST(TRIM(X.Campo1) AS INTEGER)"), QStringLiteral("AND R.cdEmpresa = ") + f,
                             QStringLiteral("WHEN MATCHED THEN UPDATE SET"),
                             QStringLiteral("     flTipoEntrada = IIF(flTipoEntrada IS NULL, Campo4, flTipoEntrada),"),
                             QStringLiteral("     flSituacao = Campo9,"), QStringLiteral("     flReproducao = Campo10,"),
                             QStringLiteral("     flMaternidade = Campo11,"), QStringLiteral("     flPreCreche = Campo12,"),
                             QStringLiteral("     flCreche = Campo13,"), QStringLiteral("     flRecria = Campo14,"),
                             QStringLiteral("     flTerminacao = Campo15,"), QStringLiteral("     flMaternidadeTipoRacao = Campo17"),
                             QStringLiteral("WHEN NOT MATCHED THEN INSERT"),
                             QStringLiteral("     (cdEmpresa, cdRacao, flTipoEntrada, flSituacao, flReproducao, flMaternidade,"),
                             QStringLiteral("      flPreCreche, flCreche, flRecria, flTerminacao, flMaternidadeTipoRacao)"),
                             QStringLiteral("          VALUES"),
                             QStringLiteral("      (") + f + QStringLiteral(", CAST(TRIM(Campo1) AS INTEGER), Campo4, Campo9, "),
                             QStringLiteral("      Campo10, Campo11, Campo12, Campo13, Campo14, Campo15, Campo17)")});
    // every active ration made at the mill without a current composition gets an empty one
    ExecutaTexto(query, {QStringLiteral(" execute block as"), QStringLiteral("   declare variable cdracao integer;"),
                         QStringLiteral("   declare variable cdempresa integer;"), QStringLiteral("   declare variable cdComposicao integer;"),
                         QStringLiteral(" begin"), QStringLiteral("   for select tr.cdracao, tr.cdempresa from efabtiporacao tr"),
                         QStringLiteral("        where tr.flsituacao = 'A'"), QStringLiteral("          and tr.cdcomposicaoracaoatual is null"),
                         QStringLiteral("          and tr.fltipoentrada = 'P'"), QStringLiteral("         into :cdracao, :cdempresa do"),
                         QStringLiteral("   begin"), QStringLiteral("     insert into efabComposicaoRacao"),
                         QStringLiteral("     (cdcomposicaoracao, cdracao, cdempresa)"), QStringLiteral("     values"),
                         QStringLiteral("     (GEN_ID(SEQ_EFABCOMPOSICAORACAO, 1), :cdracao, :cdempresa);"),
                         QStringLiteral("     select max(cr.cdcomposicaoracao) from efabcomposicaoracao cr"),
                         QStringLiteral("      where cr.cdracao = :cdracao"), QStringLiteral("        and cr.cdempresa = :cdempresa"),
                         QStringLiteral("       into :cdComposicao;"), QStringLiteral("     if (not :cdcomposicao is null) then"),
                         QStringLiteral("       update efabtiporacao a set a.cdcomposicaoracaoatual = :cdcomposicao"),
                         QStringLiteral("        where cdracao = :cdracao"), QStringLiteral("          and cdempresa = :cdempresa;"),
                         QStringLiteral("   end end")});
}

namespace {
// Zero minimum stock and a zero opening-stock launch of every imported product in every farm
// above 0 that has none yet.
void estoqueImportado(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela, const QString& item, const QString& minimo,
                      const QString& lancamento, const QString& chave, const QString& quantidade) {
    // Only the table name arrives from outside; the other names pasted into the SQL are literals
    // from the two methods below.
    const QString t = ExigeIdentificadorSQL(tabela);
    // The insert and its NOT EXISTS test share this expression and so compare the same integer.
    // Campo1 values such as ' 12' and '12' both become 12, and DISTINCT then leaves one product.
    const QString produto = QStringLiteral("CAST(TRIM(X.Campo1) AS INTEGER)");
    query.Close();
    query.SQL().clear();
    // Import rows and farms are joined without a condition to get every pair: 3 products and 2
    // farms give up to 6 rows. Pairs that already have a minimum are left out, so a repeated
    // import doesn't reset a minimum someone has entered.
    query.SQL() << QStringLiteral("INSERT INTO ") + minimo + QStringLiteral(" (") + item + QStringLiteral(", cdEmpresa, qtEstoqueMinimo)")
                << QStringLiteral("SELECT DISTINCT ") + produto + QStringLiteral(", E.cdEmpresa, 0")
                << QStringLiteral("FROM ") + t + QStringLiteral(" AS X, emrEmpresa AS E")
                << QStringLiteral("WHERE E.cdEmpresa > 0")
                << QStringLiteral("  AND NOT EXISTS (SELECT 1 FROM ") + minimo + QStringLiteral(" M WHERE M.") + item +
                       QStringLiteral(" = ") + produto + QStringLiteral(" AND M.cdEmpresa = E.cdEmpresa)");
    query.ExecSQL();
    // This has to precede the insert below, which draws its keys from the table's generator: a
    // generator lagging behind the stored keys would hand out a key already in use. The call also
    // receives the query, so the SQL text is rebuilt from scratch afterwards.
    sql.AlcancaMaiorChave(query, lancamento, chave);
    query.Close();
    query.SQL().clear();
    // DISTINCT sits in the inner select because GEN_ID gives each row a new number; in the same
    // select, no two rows would be equal and a product listed twice would get two launches. The
    // NOT EXISTS test looks at type 'S', farm and product but not at the quantity, so an opening
    // launch with real stock also blocks the zero one.
    query.SQL() << QStringLiteral("INSERT INTO ") + lancamento + QStringLiteral(" (") + chave + QStringLiteral(", cdEmpresa, ") + item +
                       QStringLiteral(", dtRegistro, dtLancamento, ") + quantidade + QStringLiteral(", flTipoLancamento, vlCustoAtual, vlUnitario)")
                << QStringLiteral("SELECT GEN_ID(") + NomeGeradorTabela(lancamento) + QStringLiteral(", 1), tbl1.cdEmpresa, tbl1.") + item +
                       QStringLiteral(", ") + sql.GetSQLDataMinima() + QStringLiteral(", ") + sql.GetSQLDataMinima() +
                       QStringLiteral(", 0, 'S', 0, 0")
                << QStringLiteral("FROM (SELECT DISTINCT E.cdEmpresa, ") + produto + QStringLiteral(" AS ") + item
                << QStringLiteral("      FROM ") + t + QStringLiteral(" AS X, emrEmpresa AS E WHERE E.cdEmpresa > 0) AS tbl1")
                << QStringLiteral("WHERE NOT EXISTS (SELECT 1 FROM ") + lancamento + QStringLiteral(" L WHERE L.flTipoLancamento = 'S'")
                << QStringLiteral("  AND L.cdEmpresa = tbl1.cdEmpresa AND L.") + item + QStringLiteral(" = tbl1.") + item + QLatin1Char(')');
    query.ExecSQL();
}
}  // namespace

// Campo1 of the import table is read as cdVacina here, so the table must hold vaccines. Running it
// again adds only the missing rows.
void TmrCustomSQL::InsereEstoqueMinimoVacina(TvdQuery& query, const QString& tabela) {
    estoqueImportado(*this, query, tabela, QStringLiteral("cdVacina"), QStringLiteral("emrEstoqueMinimoVacina"),
                     QStringLiteral("emrLancamentoVacina"), QStringLiteral("cdLancamentoVacina"), QStringLiteral("qtVacina"));
}

// Same path as the vaccines, with Campo1 read as cdMaterial and the rows going to the material
// tables.
void TmrCustomSQL::InsereEstoqueMinimoMaterial(TvdQuery& query, const QString& tabela) {
    estoqueImportado(*this, query, tabela, QStringLiteral("cdMaterial"), QStringLiteral("emrEstoqueMinimoMaterial"),
                     QStringLiteral("emrLancamentoMaterial"), QStringLiteral("cdLancamentoMaterial"), QStringLiteral("qtMaterial"));
}

// The shape of this table depends on data: each cdCampo in emrCamposRelDesempAgrup becomes a
// column. It is therefore registered again on every call, and a field added to that table appears
// only after the next call. The caller's query is used for the reading and left closed.
void TmrCustomSQL::RegistraTabelaMirelGeralAgrupado(TvdQuery& query) {
    // The loop below reads the code as Fields(0), so cdCampo has to stay the first column asked
    // for.
    Seek(query, QStringLiteral("emrCamposRelDesempAgrup"), {QStringLiteral("cdCampo")}, {QStringLiteral("cdCampo")}, {}, {});
    QStringList colunas{getSQLColuna(QStringLiteral("cdGrupo"), F::ftString, true, false, {}, 0, 30),
                        getSQLColuna(QStringLiteral("nmGrupo"), F::ftString, false, true, {}, 0, 60)};
    // Codes 3 and 7, for example, give the columns campo3 and campo7. The codes must be distinct,
    // since a table can't have two columns of one name. With no codes at all, the table still gets
    // cdGrupo, nmGrupo and ordem.
    for (query.First(); !query.Eof(); query.Next())
        colunas << getSQLColuna(QStringLiteral("campo") + QString::number(query.Fields(0).AsInteger()), F::ftCurrency, false, true, {}, 5, 18);
    query.Close();
    colunas << getSQLColuna(QStringLiteral("ordem"), F::ftInteger, false, true);
    RegistraTabelaTemporaria(QStringLiteral("MirelGeralAgrupado"), colunas);
    RecriaTabelaTemp(QStringLiteral("MirelGeralAgrupado"));
}

// The suffix becomes part of the logical name, so crossings with different suffixes get separate
// tables, and a reader has to ask for the same suffix. The type decides one thing only: 'S' makes
// ordemVariavel text, and any other value makes it an integer.
void TmrCustomSQL::RegistraTabelaDadosCruzamentos(const QString& sufixo, QChar tipo) {
    const QString nome = QStringLiteral("DadosCruzamentos") + sufixo;
    auto texto = [&](const char* c, int n) { return getSQLColuna(QLatin1String(c), F::ftString, false, true, {}, 0, n); };
    auto inteiro = [&](const char* c) { return getSQLColuna(QLatin1String(c), F::ftInteger, false, true); };
    auto numero = [&](const char* c) { return getSQLColuna(QLatin1String(c), F::ftCurrency, false, true, {}, 5, 18); };
    // The type of ordemVariavel governs sorting: as an integer 2 comes before 10, as text '10'
    // comes before '2'.
    QStringList l{texto("nmVariavel", 60),
                  tipo == QLatin1Char('S') ? texto("ordemVariavel", 60) : inteiro("ordemVariavel"),
                  texto("nmTituloColuna", 255), inteiro("cdTituloColuna"), inteiro("PercMorte"), texto("nmLegenda", 255),
                  numero("Total")};
    // Unquoted Firebird names ignore case, so it is the extra letter, not its lower case, that
    // keeps TOTALCOBERTURAs apart from TOTALCOBERTURA. The same holds for QUANTOCORRENCIAs below.
    for (const char* c : {"TOTALNASCIDOS", "TOTALPARTOS", "TOTALNATIMORTO", "TOTALMUMIFICADO", "TOTALMORTOAONASCER", "TOTALOCORRENCIA",
                          "TOTALCOBERTURA", "TOTALCOBERTURAs"})
        l << inteiro(c);
    l << numero("Quantidade");
    for (const char* c : {"QTDEVIVOS", "QTDEPARTOS", "QUANTCOBERTURA", "QUANTOCORRENCIA", "QUANTOCORRENCIAs"}) l << inteiro(c);
    // Averages and percentages need decimals, so they use the numeric type rather than the integer
    // type of the counts above.
    for (const char* c : {"MEDIAVIVOS", "MEDIANASCIDOS", "PERCDISTRIBPARTOS", "PERCNATIMORTO", "PERCMUMIFICADO", "PERCMORTOAONASCER",
                          "PERCDISTRIBOCORRENCIA", "PERCDISTRIBCOBERTURA", "PERCOCORRENCIA"})
        l << numero(c);
    RegistraTabelaTemporaria(nome, l);
    RecriaTabelaTemp(nome);
}

namespace {

// The emrDatas column of the farm's week numbering for a week-start digit 1-7.
QString colunaSemana(const QString& inicioSemana) {
    // toInt reports blank or non-numeric text through ok, so such input reaches the exception
    // below instead of becoming part of a column name.
    bool ok = false;
    const int k = inicioSemana.trimmed().toInt(&ok);
    // Only 1 to 7 pass, which limits the result to fourteen possible column names. Blank input
    // throws too, so a caller with an optional setting has to supply a default first, as
    // PreparaDatas does.
    if (!ok || k < 1 || k > 7) throw EvdErro(QStringLiteral("Dia de início da semana inválido: \"%1\".").arg(inicioSemana));
    // With digit 3, the flag value 1 gives SemDia3 and any other value, blank included, gives
    // SemCom3.
    return (ContextoGranja.Flag(QStringLiteral("flSemana1Ano")).trimmed() == QLatin1String("1") ? QStringLiteral("SemDia")
                                                                                               : QStringLiteral("SemCom")) +
           QString::number(k);
}

// The year of the week `w` of emrDatas' day `data`: a January day in week 51 or above belongs
// to the previous year, a December day in week 1 to the next.
QStringList anoSemana(const QString& w, const QString& data) {
    // Returns the expression as three lines without a trailing comma, so it fits both a select
    // list and a subquery. 1 January 2021 in week 53 gives 2020, 30 December 2024 in week 1 gives
    // 2025, and a day in June keeps its calendar year. A null week satisfies neither test and also
    // yields the calendar year.
    return {QStringLiteral("IIF((") + w + QStringLiteral(" > 50) AND (Extract(MONTH from ") + data + QStringLiteral(") = 1), Extract(YEAR from ") + data +
                QStringLiteral(")-1,"),
            QStringLiteral("    IIF((") + w + QStringLiteral(" = 1) AND (Extract(MONTH from ") + data + QStringLiteral(") = 12), Extract(YEAR from ") +
                data + QStringLiteral(")+1,"),
            QStringLiteral("        Extract(YEAR from ") + data + QStringLiteral(")))")};
}

}  // namespace

// Starts the table over and loads every day of emrDatas with its week and week year. Only those
// three columns are filled; codes, farm and groups stay unset. PreparaDatas, by contrast, adds to
// what is there.
void TmrCustomSQL::PreencheDatasSemanas(TvdQuery& query, const QString& inicioSemana) {
    // Resolved before the table is recreated, so an invalid week start throws while the previous
    // contents are still in place.
    const QString w = colunaSemana(inicioSemana);
    RecriaTabelaTemp(QStringLiteral("Datas"));
    // A failure reaches the caller: the reports must not go on with the previous weeks.
    ExecutaTexto(query, QStringList{QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("Datas")) + QStringLiteral(" (Data, Semana, AnoSemana)"),
                                    QStringLiteral("SELECT Data, ") + w + QLatin1Char(',')} +
                            anoSemana(w, QStringLiteral("Data")) + QStringList{QStringLiteral("FROM emrDatas"), QStringLiteral("ORDER BY Data")});
}

// Completes Datas for a period without clearing it: first the missing days, then the weeks, then
// the cover groups. The later steps work on the rows the first one inserts. Calling it again for
// the same period adds no day twice.
void TmrCustomSQL::PreparaDatas(TvdQuery& query, const QDate& inicio, const QDate& fim) {
    // no period, no day to add: the reader checks its own dates
    if (!DataInformada(inicio) || !DataInformada(fim) || fim < inicio) return;
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
    // The insert block and the week update share these two literals, so both cover the same
    // period, first and last day included.
    const QString de = getFormatedDate(inicio), ate = getFormatedDate(fim);
    // In the block below the code advances only when a day is inserted. With 40 as the highest
    // code and 2 March already present, the period 1 to 3 March gives 41 to 1 March and 42 to 3
    // March.
    query.Close();
    // only the days nobody wrote yet: a day already there keeps its row, whatever filled it
    // (codes after the highest: callers that fill the table write their own codes)
    ExecutaTexto(query, {QStringLiteral("EXECUTE BLOCK AS"), QStringLiteral("DECLARE VARIABLE vDia DATE;"),
                         QStringLiteral("DECLARE VARIABLE vCodigo INTEGER;"), QStringLiteral("BEGIN"),
                         QStringLiteral("  SELECT COALESCE(MAX(Codigo), 0) FROM ") + datas + QStringLiteral(" INTO :vCodigo;"),
                         QStringLiteral("  vDia = ") + de + QLatin1Char(';'), QStringLiteral("  WHILE (vDia <= ") + ate + QStringLiteral(") DO"),
                         QStringLiteral("  BEGIN"),
                         QStringLiteral("    IF (NOT EXISTS(SELECT 1 FROM ") + datas + QStringLiteral(" WHERE Data = :vDia)) THEN"),
                         QStringLiteral("    BEGIN"), QStringLiteral("      vCodigo = vCodigo + 1;"),
                         QStringLiteral("      INSERT INTO ") + datas + QStringLiteral(" (Codigo, cdEmpresa, Data) VALUES (:vCodigo, ") +
                             CodigoSQL(vdAplicacao.GetEmpresa()) + QStringLiteral(", :vDia);"),
                         QStringLiteral("    END"), QStringLiteral("    vDia = vDia + 1;"), QStringLiteral("  END"), QStringLiteral("END")});
    // the farm's weeks where a day has none
    QString inicioSemana = ContextoGranja.Flag(QStringLiteral("flInicioSemana")).trimmed();
    // colunaSemana throws on blank text, so a farm without this setting gets week start 1.
    if (inicioSemana.isEmpty()) inicioSemana = QStringLiteral("1");
    const QString w = QStringLiteral("E.") + colunaSemana(inicioSemana);
    // Tail of both subqueries below, including the parenthesis that closes them. A day absent from
    // emrDatas yields null, so its week stays empty and is tried again on the next call.
    const QString dia = QStringLiteral("FROM emrDatas AS E WHERE E.Data = AX.Data)");
    // Week and year are set in one statement because the rows are picked by their empty Semana; a
    // second update would no longer find them. Weeks already written are kept, even if they were
    // numbered with another week start.
    ExecutaTexto(query, QStringList{QStringLiteral("UPDATE ") + datas + QStringLiteral(" AS AX SET"),
                                    QStringLiteral("  Semana = (SELECT ") + w + QLatin1Char(' ') + dia + QLatin1Char(','),
                                    QStringLiteral("  AnoSemana = (SELECT")} +
                            anoSemana(w, QStringLiteral("E.Data")) +
                            QStringList{dia, QStringLiteral("WHERE AX.Semana IS NULL AND AX.Data >= ") + de + QStringLiteral(" AND AX.Data <= ") + ate});
    // cover groups are numbered over the whole table: again only when a day lacks its group
    if (UsaGrupos()) {
        // The count covers the whole table and not just the period, so a day without a group
        // anywhere sets off the renumbering.
        AbreTexto(query, {QStringLiteral("SELECT COUNT(*) AS N FROM ") + datas + QStringLiteral(" WHERE idGrupo IS NULL")});
        const bool semGrupo = query.FieldByName(QStringLiteral("N")).AsInteger() > 0;
        query.Close();
        if (semGrupo) PreencheDatasGrupos(query);
    }
}

// True only if every day of the period has a sow balance for the farm. The period must not be
// reversed: with the end one day before the start, the expected count is 0 and an empty result
// would pass as complete.
bool TmrCustomSQL::DatasComEstoqueMatrizes(TvdQuery& query, const QDate& inicio, const QDate& fim) {
    // Counting distinct dates keeps several rows of one day from hiding a day that has none.
    AbreTexto(query, {QStringLiteral("SELECT COUNT(DISTINCT X.Data) AS N FROM ") + RetornaTabelaTemp(QStringLiteral("Datas")) + QStringLiteral(" AS X"),
                      QStringLiteral("WHERE X.") + FiltroEmpresa() + QStringLiteral(" AND X.SaldoMatrizes IS NOT NULL"),
                      QStringLiteral("AND X.Data >= ") + getFormatedDate(inicio) + QStringLiteral(" AND X.Data <= ") + getFormatedDate(fim)});
    const qint64 dias = query.FieldByName(QStringLiteral("N")).AsInteger();
    query.Close();
    // daysTo leaves out the first day, hence the 1: from 1 to 31 March it returns 30 and 31 days
    // are expected. With 30 days found the answer is false.
    return dias == inicio.daysTo(fim) + 1;
}

// The balance is computed only when needed, but then for the whole period: a single day without it
// is enough.
void TmrCustomSQL::PreparaEstoqueMatrizDatas(TvdQuery& query, const QDate& inicio, const QDate& fim) {
    // The order of the tests matters: the dates are checked first, so DatasComEstoqueMatrizes
    // receives only a valid period.
    if (!DataInformada(inicio) || !DataInformada(fim) || fim < inicio || DatasComEstoqueMatrizes(query, inicio, fim)) return;
    PreencheEstoqueMatrizDia(query, {}, inicio, fim, {}, {}, {});
}

// Divides the days into blocks of nuDiasBanda days counted from daBaseBanda and rewrites the group
// columns of every row. The whole table is redone because nuGrupo counts the groups present: days
// added before the existing ones can shift every later number of that year.
void TmrCustomSQL::PreencheDatasGrupos(TvdQuery& query) {
    if (!UsaGrupos()) return;
    bool ok = false;
    const int dias = ContextoGranja.nuDiasBanda.trimmed().toInt(&ok);
    // A blank, non-numeric, zero or negative length leaves the groups as they are; zero would also
    // divide by zero in the expression below.
    if (!ok || dias <= 0) return;
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
    // With 7 days per group, day 10 after the base gives 1.43 and group 1, and 3 days before it
    // gives -0.43 and group -1. The factor 1.000 forces a decimal division; an integer one would
    // cut -3/7 to 0 and merge the days before the base with those after it. The block uses this
    // text in its select, grouping and update, so each of them must name the table AD. A group
    // takes the year of its first stored day, so one starting on 28 December keeps that year for
    // its January days.
    const QString g = QStringLiteral("CAST(FLOOR(1.000* DATEDIFF(DAY, ") + getFormatedDate(ContextoGranja.daBaseBanda) +
                      QStringLiteral(",AD.Data)/") + QString::number(dias) + QStringLiteral(") AS INTEGER)");
    // groups numbered in the order of their first day, from 1 again in each year
    ExecutaTexto(query, {QStringLiteral("EXECUTE BLOCK AS"), QStringLiteral("DECLARE VARIABLE vnuGrupo INTEGER;"),
                         QStringLiteral("DECLARE VARIABLE vidGrupo INTEGER;"), QStringLiteral("DECLARE VARIABLE vAnoGrupo INTEGER;"),
                         QStringLiteral("DECLARE VARIABLE vAno INTEGER;"), QStringLiteral("DECLARE VARIABLE vdtInicioGrupo TIMESTAMP;"),
                         QStringLiteral("BEGIN"), QStringLiteral("  vAno = 0;"), QStringLiteral("  vnuGrupo = 1;"),
                         QStringLiteral("  FOR SELECT ") + g + QStringLiteral(", EXTRACT(YEAR FROM MIN(AD.Data)), MIN(AD.Data) AS DataInicioGrupo"),
                         QStringLiteral("      FROM ") + datas + QStringLiteral(" AS AD"), QStringLiteral("      GROUP BY ") + g,
                         QStringLiteral("      ORDER BY 3"), QStringLiteral("      INTO :vidGrupo, :vAnoGrupo, :vdtInicioGrupo DO"),
                         QStringLiteral("  BEGIN"), QStringLiteral("    IF (vAno <> vAnoGrupo) THEN"), QStringLiteral("    BEGIN"),
                         QStringLiteral("      vAno = vAnoGrupo;"), QStringLiteral("      vnuGrupo = 1;"), QStringLiteral("    END"),
                         QStringLiteral("    UPDATE ") + datas + QStringLiteral(" AS AD"), QStringLiteral("    SET nuGrupo = :vnuGrupo,"),
                         QStringLiteral("        AnoGrupo = :vAno,"), QStringLiteral("        IDGrupo = :vidGrupo,"),
                         QStringLiteral("        DataInicioGrupo = :vdtInicioGrupo"),
                         QStringLiteral("    WHERE ") + g + QStringLiteral(" = :vidGrupo;"), QStringLiteral("    vnuGrupo = vnuGrupo + 1;"),
                         QStringLiteral("  END"), QStringLiteral("END")});
}
