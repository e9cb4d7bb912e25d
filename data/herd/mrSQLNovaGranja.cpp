// A new farm's starting rows (copies of farm 0, the template), the rows a shared item needs
// on every farm, a new lot, and the removal of rows that hang on a farm through a parent.
#include "data/herd/mrCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/GeradoresChave.h"
#include "core/sql/LiteralSQL.h"

namespace {
// Fills and empties a farm's rows with single SQL statements built from column lists and run on
// the query the caller passes in. Inserts that need a new key first bring the table's generator up
// to the highest key stored, then draw a key per row inside the INSERT ... SELECT, so the two
// steps must stay in that order. Copies whose key already includes the farm skip the generator.
// The removals work from the child rows up, because the children are found through a subquery on
// the parent table that would come back empty once the parents are gone.
QString gerador(const QString& tabela) { return NomeGeradorTabela(tabela); }
// The next key of the table, drawn per row inside an INSERT ... SELECT.
QString proximaChave(const QString& tabela) { return QStringLiteral("GEN_ID(") + gerador(tabela) + QStringLiteral(", 1)"); }
}  // namespace

// Moves the generator forward by the gap between it and the highest key. With a highest key of 120
// and a generator at 100 the step is 20, so the next GEN_ID(..., 1) gives 121. Call it before an
// insert that uses proximaChave, otherwise the insert can draw a key that is already taken.
void TmrCustomSQL::AlcancaMaiorChave(TvdQuery& query, const QString& tabela, const QString& campo) {
    // Seed rows and conversions write keys by hand and leave the generator behind them.
    const QString seq = gerador(tabela);
    // The SELECT is run for the side effect of GEN_ID, not for its value. The WHERE lets the row
    // through just when the generator is behind, so it is not moved back. On an empty table MAX is
    // NULL, the comparison is not true and the generator stays where it is.
    AbreTexto(query, {QStringLiteral("SELECT GEN_ID(") + seq + QStringLiteral(", M.Maior - GEN_ID(") + seq + QStringLiteral(", 0))"),
                      QStringLiteral("FROM (SELECT MAX(") + ExigeIdentificadorSQL(campo) + QStringLiteral(") AS Maior FROM ") +
                          ExigeIdentificadorSQL(tabela) + QStringLiteral(") M"),
                      QStringLiteral("WHERE M.Maior > GEN_ID(") + seq + QStringLiteral(", 0)")});
    // The value selected is of no use to the caller, and the same query object carries the INSERT
    // that follows.
    query.Close();
}

// The copies keep cdFormulario and cdFormularioCampo and differ from the template in cdEmpresa
// alone, so no new key is drawn. Rows the farm may already have are not looked for, so this
// belongs to a farm that has none yet.
void TmrCustomSQL::CopiaCamposFormularioGranja(TvdQuery& query, const QString& cdEmpresa) {
    // One string serves both the INSERT and the SELECT, which keeps the columns matched by
    // position. A new column needs adding here alone.
    const QString colunas = QStringLiteral("stCaption, stDescricao, stField, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, "
                                           "flObrigatorio, flVisivelInterface, flVisivelImpressao, nuGrupoVisivel, stValorExemplo, "
                                           "stCaptionGrupo");
    ExecutaTexto(query, {QStringLiteral("INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, ") + colunas +
                             QLatin1Char(')'),
                         QStringLiteral("SELECT cdFormulario, cdFormularioCampo, ") + CodigoSQL(cdEmpresa) + QStringLiteral(", ") + colunas,
                         QStringLiteral("FROM evdFormularioCampo WHERE cdEmpresa = 0")});
}

namespace {
// farm 0's rows of the table copied to the farm, each with a new key from the generator
void copiaComNovaChave(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela, const QString& chave, const QString& colunas,
                       const QString& cdEmpresa) {
    // This must come before the INSERT, which draws its keys with GEN_ID and would otherwise
    // repeat keys written by hand.
    sql.AlcancaMaiorChave(query, tabela, chave);
    query.Close();
    query.SQL().clear();
    // The key and cdEmpresa are replaced, and the columns in colunas are carried over unchanged by
    // using the same list on both sides. A column left out of colunas is not copied and takes the
    // table's default or NULL. The ORDER BY asks for the template's rows in key order, so that the
    // copies are numbered in that sequence.
    query.SQL() << QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + chave + QStringLiteral(", cdEmpresa, ") + colunas +
                       QLatin1Char(')')
                << QStringLiteral("SELECT ") + proximaChave(tabela) + QStringLiteral(", ") + TmrCustomSQL::CodigoSQL(cdEmpresa) +
                       QStringLiteral(", ") + colunas
                << QStringLiteral("FROM ") + tabela + QStringLiteral(" WHERE cdEmpresa = 0")
                << QStringLiteral("ORDER BY ") + chave;
    query.ExecSQL();
}
}  // namespace

// The new key is made by copiaComNovaChave, so the list names the data columns and leaves out the
// key and cdEmpresa. Repeating either there would name a column twice in the INSERT.
void TmrCustomSQL::CopiaTabelaCrescimentoGranja(TvdQuery& query, const QString& cdEmpresa) {
    copiaComNovaChave(*this, query, QStringLiteral("emrTabelaCrescimento"), QStringLiteral("cdTabelaCrescimento"),
                      QStringLiteral("Semana, Dias, Peso, GPD, Consumo"), cdEmpresa);
}

// Same copy as the weekly table but without Peso in the column list.
void TmrCustomSQL::CopiaTabelaCrescimentoDiaGranja(TvdQuery& query, const QString& cdEmpresa) {
    copiaComNovaChave(*this, query, QStringLiteral("emrTabelaCrescimentoPorDia"), QStringLiteral("cdTabelaCrescimentoPorDia"),
                      QStringLiteral("Semana, Dias, GPD, Consumo"), cdEmpresa);
}

// Two independent copies, each with the generator of its own table. The task, phase, vaccine and
// feed codes are carried over as they stand, so the farm's rows point at the same records as the
// template's.
void TmrCustomSQL::CopiaPlanilhaTrabalhoGranja(TvdQuery& query, const QString& cdEmpresa) {
    copiaComNovaChave(*this, query, QStringLiteral("emrPlanilhaTrabalhoSemana"), QStringLiteral("cdPlanilhaTrabalhoSemana"),
                      QStringLiteral("flTipo, Periodo, Semana"), cdEmpresa);
    copiaComNovaChave(*this, query, QStringLiteral("emrPlanilhaTrabalho"), QStringLiteral("cdPlanilhaTrabalho"),
                      QStringLiteral("cdTarefaPlanilhaTrabalho, cdFase, Inicio, Fim, Quantidade, Obs, flAnimal, cdVacina, cdRacao"),
                      cdEmpresa);
}

// The three report tables share one column layout and the key name IDREGISTRO, yet each has its
// own generator and gets its own catch-up inside copiaComNovaChave.
void TmrCustomSQL::CopiaConfigRelatoriosGranja(TvdQuery& query, const QString& cdEmpresa) {
    copiaComNovaChave(*this, query, QStringLiteral("emrConfigRelDesempLote"), QStringLiteral("IDREGISTRO"),
                      QStringLiteral("cdCampo, cdFase, descricao, ordem"), cdEmpresa);
    copiaComNovaChave(*this, query, QStringLiteral("emrConfigRelDesempAgrup"), QStringLiteral("IDREGISTRO"),
                      QStringLiteral("cdCampo, cdFase, descricao, ordem"), cdEmpresa);
    copiaComNovaChave(*this, query, QStringLiteral("emrConfigRelFichaLote"), QStringLiteral("IDREGISTRO"),
                      QStringLiteral("cdCampo, cdFase, descricao, ordem"), cdEmpresa);
}

namespace {
// A zero opening-stock launch ('S', quantity 0, 1 January 1900) of every item for the farm.
QStringList lancamentoInicial(TmrCustomSQL& sql, const QString& tabela, const QString& chave, const QString& item,
                              const QString& quantidade, const QString& tabelaItem, const QString& cdEmpresa) {
    // Returns the statement without running it and without touching the generator's position, so
    // the caller has to call AlcancaMaiorChave for the same table and key first. The SELECT has no
    // WHERE: three rows in tabelaItem give three launches for the farm. The values must stay in
    // the order of the INSERT's columns: key, farm, item, date, quantity, type.
    return {QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + chave + QStringLiteral(", cdEmpresa, ") + item +
                QStringLiteral(", dtLancamento, ") + quantidade + QStringLiteral(", flTipoLancamento)"),
            QStringLiteral("SELECT ") + proximaChave(tabela) + QStringLiteral(", ") + TmrCustomSQL::CodigoSQL(cdEmpresa) +
                QStringLiteral(", ") + item + QStringLiteral(", ") + sql.GetSQLDataMinima() + QStringLiteral(", 0, 'S'"),
            QStringLiteral("FROM ") + tabelaItem, QStringLiteral("ORDER BY ") + item};
}
}  // namespace

// The catch-up names the same table and key as the INSERT after it. If one of them changes, the
// other must follow.
void TmrCustomSQL::InsereLancamentoInicialVacina(TvdQuery& query, const QString& cdEmpresa) {
    AlcancaMaiorChave(query, QStringLiteral("emrLancamentoVacina"), QStringLiteral("cdLancamentoVacina"));
    ExecutaTexto(query, lancamentoInicial(*this, QStringLiteral("emrLancamentoVacina"), QStringLiteral("cdLancamentoVacina"),
                                          QStringLiteral("cdVacina"), QStringLiteral("qtVacina"), QStringLiteral("emrVacina"),
                                          cdEmpresa));
}

// Covers the existing materials for one new farm. InsereEstoqueInicialMaterialGranjas is the
// opposite case, one new material for the existing farms.
void TmrCustomSQL::InsereLancamentoInicialMaterial(TvdQuery& query, const QString& cdEmpresa) {
    AlcancaMaiorChave(query, QStringLiteral("emrLancamentoMaterial"), QStringLiteral("cdLancamentoMaterial"));
    ExecutaTexto(query, lancamentoInicial(*this, QStringLiteral("emrLancamentoMaterial"), QStringLiteral("cdLancamentoMaterial"),
                                          QStringLiteral("cdMaterial"), QStringLiteral("qtMaterial"), QStringLiteral("emrMaterial"),
                                          cdEmpresa));
}

// Gives the farm a row of zero shares for each account from 0 up, then adds the default row under
// account -1. The filter cdConta > -1 keeps the first INSERT away from that code, which the second
// one writes itself.
void TmrCustomSQL::InsereRateioGranja(TvdQuery& query, const QString& cdEmpresa) {
    ExecutaTexto(query, {QStringLiteral("INSERT INTO emrContaRateioFase (cdConta, cdEmpresa, rateioReproducao, rateioMaternidade, "
                                        "rateioPreCreche, rateioCreche, rateioRecria, rateioTerminacao)"),
                         QStringLiteral("SELECT cdConta, ") + CodigoSQL(cdEmpresa) + QStringLiteral(", 0, 0, 0, 0, 0, 0"),
                         QStringLiteral("FROM evdConta"), QStringLiteral("WHERE cdConta > -1")});
    InsereRateioPadraoFases(query, cdEmpresa);
}

// Writes the farm's row for account -1, splitting 100 per cent evenly over the phases flagged 'S'
// in emrEmpresa. The farm's own row must already be there with its flags set, since the SELECT
// reads from it and inserts nothing when it is missing.
void TmrCustomSQL::InsereRateioPadraoFases(TvdQuery& query, const QString& cdEmpresa) {
    // Counts the flagged phases. A flag that is NULL fails the comparison and adds 0, the same as
    // any value other than 'S'.
    const QString n = QStringLiteral("IIF(flReproducao='S',1,0)+IIF(flPreCreche='S',1,0)+IIF(flCreche='S',1,0)+"
                                     "IIF(flRecria='S',1,0)+IIF(flMaternidade='S',1,0)+IIF(flTerminacao='S',1,0)");
    // six phases: 16.65 + 5 x 16.67; three: maternity carries the odd hundredth
    auto parte = [&](const QString& seis, const QString& tres) {
        // Picks a phase's share from the count in %1. Four phases give 25 each and two give 50.
        // The last branch, 100, serves one phase and is also reached with none, where the outer
        // IIF on each flag still writes 0.
        return QStringLiteral("IIF(%1=6, %2, IIF(%1=5, 20, IIF(%1=4, 25, IIF(%1=3, %3, IIF(%1=2, 50, 100)))))").arg(n, seis, tres);
    };
    const QString e = CodigoSQL(cdEmpresa);
    // The inner select F works out the share a phase would get on each farm, and the outer one
    // keeps it where the flag is 'S' and writes 0 elsewhere. A farm with reproduction, maternity,
    // nursery and finishing flagged gets 25, 25, 0, 25, 0, 25. The order of the outer IIFs must
    // follow the INSERT's columns.
    ExecutaTexto(query, {QStringLiteral("INSERT INTO emrContaRateioFase (cdConta, cdEmpresa, rateioReproducao, rateioMaternidade, "
                                        "rateioPreCreche, rateioCreche, rateioRecria, rateioTerminacao)"),
                         QStringLiteral("SELECT -1, ") + e + QLatin1Char(','),
                         QStringLiteral("IIF(E.flReproducao='S',F.Rep,0),"), QStringLiteral("IIF(E.flMaternidade='S',F.Mat,0),"),
                         QStringLiteral("IIF(E.flPreCreche='S',F.Pre,0),"), QStringLiteral("IIF(E.flCreche='S',F.Cre,0),"),
                         QStringLiteral("IIF(E.flRecria='S',F.Rec,0),"), QStringLiteral("IIF(E.flTerminacao='S',F.Ter,0)"),
                         QStringLiteral("FROM emrEmpresa E INNER JOIN"),
                         QStringLiteral("(SELECT cdEmpresa, ") + n + QStringLiteral(" AS Fases,"),
                         parte(QStringLiteral("16.65"), QStringLiteral("33.33")) + QStringLiteral(" AS Rep,"),
                         parte(QStringLiteral("16.67"), QStringLiteral("33.34")) + QStringLiteral(" AS Mat,"),
                         parte(QStringLiteral("16.67"), QStringLiteral("33.33")) + QStringLiteral(" AS Pre,"),
                         parte(QStringLiteral("16.67"), QStringLiteral("33.33")) + QStringLiteral(" AS Cre,"),
                         parte(QStringLiteral("16.67"), QStringLiteral("33.33")) + QStringLiteral(" AS Rec,"),
                         parte(QStringLiteral("16.67"), QStringLiteral("33.33")) + QStringLiteral(" AS Ter"),
                         QStringLiteral(" FROM emrEmpresa) F"),
                         QStringLiteral("ON E.cdEmpresa = F.cdEmpresa"), QStringLiteral("WHERE E.cdEmpresa = ") + e});
}

// Opens the stock of one material on the other farms. The current farm is left out and gets no row
// here, and cdEmpresa > 0 leaves out the template. With farms 0, 1, 2 and 3 and farm 2 current,
// rows are written for 1 and 3.
void TmrCustomSQL::InsereEstoqueInicialMaterialGranjas(TvdQuery& query, const QString& cdMaterial) {
    AlcancaMaiorChave(query, QStringLiteral("emrLancamentoMaterial"), QStringLiteral("cdLancamentoMaterial"));
    ExecutaTexto(query, {QStringLiteral("INSERT INTO emrLancamentoMaterial"),
                         QStringLiteral("(cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, qtMaterial, flTipoLancamento)"),
                         QStringLiteral("SELECT ") + proximaChave(QStringLiteral("emrLancamentoMaterial")) +
                             QStringLiteral(", cdEmpresa, ") + CodigoSQL(cdMaterial) + QStringLiteral(", ") + GetSQLDataMinima() +
                             QStringLiteral(", 0, 'S'"),
                         QStringLiteral("FROM emrEmpresa"),
                         QStringLiteral("WHERE cdEmpresa <> ") + CodigoSQL(vdAplicacao.GetEmpresa()),
                         QStringLiteral("AND cdEmpresa > 0"), QStringLiteral("ORDER BY cdEmpresa")});
}

int TmrCustomSQL::InsereLote(TvdQuery& query, const QString& nmLote) {
    // Lot codes at or below 0 belong to the hospital, evaluation and declassified lots.
    AlcancaMaiorChave(query, QStringLiteral("emrLote"), QStringLiteral("cdLote"));
    // Starting at 0 makes the loop run at least once, and it repeats until the code is positive. A
    // GetMaxField result of 41 gives lot 42, while -1 would give 0, which is refused.
    qint64 codigo = 0;
    while (codigo <= 0) codigo = GetMaxField(query, QStringLiteral("emrLote"), QStringLiteral("cdLote")) + 1;
    // The lot belongs to the current farm, not to one chosen by the caller, and starts in
    // situation 'A'.
    SQLInsert(query, QStringLiteral("emrLote"),
              {{QStringLiteral("cdLote"), QString::number(codigo)},
               {QStringLiteral("cdEmpresa"), CodigoSQL(vdAplicacao.GetEmpresa())},
               {QStringLiteral("nmLote"), TextoSQL(nmLote)},
               {QStringLiteral("flSituacao"), QStringLiteral("'A'")}});
    // The caller gets the code of the row just written and needs no second lookup.
    return int(codigo);
}

// The phase shares have no farm column in this filter and are reached through their employee, so
// they go before emrFuncionario is emptied.
void TmrCustomSQL::ExcluiFuncionariosGranja(TvdQuery& query, const QString& cdEmpresa) {
    const QString e = CodigoSQL(cdEmpresa);
    ExecutaTexto(query, {QStringLiteral("DELETE FROM emrFuncionarioRateioFase"),
                         QStringLiteral("WHERE cdFuncionario IN (SELECT cdFuncionario FROM emrFuncionario WHERE cdEmpresa = ") + e +
                             QLatin1Char(')')});
    SQLDelete(query, QStringLiteral("emrFuncionario"), {{QStringLiteral("cdEmpresa"), e}});
}

// Clears the links between the farm's movements before deleting them, so that neither row of a
// pair is still referred to when the other goes.
void TmrCustomSQL::ExcluiMovimentosAnimaisGranja(TvdQuery& query, const QString& cdEmpresa) {
    const QString e = CodigoSQL(cdEmpresa);
    // the two rows of a transfer point at each other
    SQLUpdate(query, QStringLiteral("emrMovAnimais"), {{QStringLiteral("cdMovAnimais2"), QStringLiteral("NULL")}},
              {{QStringLiteral("cdEmpresa"), e}});
    SQLDelete(query, QStringLiteral("emrMovAnimais"), {{QStringLiteral("cdEmpresa"), e}});
}

// A farm's access item is recognised by its name, which is the farm's code as text: farm 7 is the
// item named '7'. The lower bound of 2001 keeps items with smaller codes out of the removal even
// when their name matches.
void TmrCustomSQL::ExcluiAcessosGranja(TvdQuery& query, const QString& cdEmpresa) {
    const QString nome = TextoSQL(CodigoSQL(cdEmpresa).trimmed());
    // The users' grants go first, because the subquery needs the item rows that the next statement
    // deletes.
    ExecutaTexto(query, {QStringLiteral("DELETE FROM evdAcessoUsuario"),
                         QStringLiteral("WHERE cdItemAcesso IN ( SELECT cdItemAcesso FROM evdItemAcesso where cdItemAcesso >= 2001 "),
                         QStringLiteral("AND nmItemAcesso = ") + nome + QLatin1Char(')')});
    ExecutaTexto(query, {QStringLiteral("DELETE FROM evdItemAcesso"), QStringLiteral("WHERE cdItemAcesso >= 2001"),
                         QStringLiteral("AND nmItemAcesso = ") + nome});
}

// The per-animal rows are removed while the launches they hang on can still be found by farm.
void TmrCustomSQL::ExcluiLancamentosVacinaGranja(TvdQuery& query, const QString& cdEmpresa) {
    const QString e = CodigoSQL(cdEmpresa);
    ExecutaTexto(query, {QStringLiteral("DELETE FROM emrLancamentoVacinaAnimal"),
                         QStringLiteral("WHERE cdLancamentoVacina IN ( SELECT cdLancamentoVacina FROM emrLancamentoVacina"),
                         QStringLiteral("  WHERE cdEmpresa = ") + e + QLatin1Char(')')});
    // A launch can name the farm in cdGranja or in cdEmpresa, so two deletes are needed to cover
    // both columns.
    SQLDelete(query, QStringLiteral("emrLancamentoVacina"), {{QStringLiteral("cdGranja"), e}});
    SQLDelete(query, QStringLiteral("emrLancamentoVacina"), {{QStringLiteral("cdEmpresa"), e}});
}

// Instalment settings and account rows know their farm just through cdNota, so both are deleted
// before evdNota. The filter table has a cdEmpresa of its own and needs no subquery.
void TmrCustomSQL::ExcluiNotasGranja(TvdQuery& query, const QString& cdEmpresa) {
    const QString e = CodigoSQL(cdEmpresa);
    // Both tables are linked by the same column name, which lets one statement text serve them. A
    // table added to this list must have cdNota too.
    for (const QString tabela : {QStringLiteral("evdMovFinanceiraConfigParcelas"), QStringLiteral("evdContaNota")})
        ExecutaTexto(query, {QStringLiteral("DELETE FROM ") + tabela,
                             QStringLiteral("WHERE cdNota IS NOT NULL AND cdNota IN (SELECT cdNota FROM evdNota WHERE cdEmpresa = ") + e +
                                 QLatin1Char(')')});
    SQLDelete(query, QStringLiteral("evdFiltroCentralNotas"), {{QStringLiteral("cdEmpresa"), e}});
    SQLDelete(query, QStringLiteral("evdNota"), {{QStringLiteral("cdEmpresa"), e}});
}
