// Small questions of the event forms, the dashboard and the export, and the upkeep the
// database conversion runs after an import: the consolidation triggers switched off and on,
// and every key generator brought up to its table.
#include "data/herd/mrCustomSQL.h"
#include "core/sql/RotuloSQL.h"

#include "core/app/VersaoBanco.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"

// Runs independent queries and upkeep statements on a Firebird database. Some methods read a count
// or a test and return the answer, the two listings leave their rows open in the caller's query,
// and one only returns SQL text. They share no state and do not call one another, but each one
// given a query replaces the result it held. The conversion upkeep consists of a stored procedure
// call and one EXECUTE BLOCK.
int TmrCustomSQL::ContaPartosNormais(TvdQuery& query, const QString& cdMatriz) {
    // The inner join leaves out farrowings without a covering, and the flag test leaves out those
    // whose covering has flMaeDeLeite other than N.
    AbreTexto(query, {QStringLiteral("SELECT COUNT(*) AS Total "),
                      QStringLiteral("FROM emrParto P INNER JOIN emrCobertura C on P.cdCobertura = C.cdCobertura"),
                      QStringLiteral("WHERE P.cdMatriz =") + CodigoSQL(cdMatriz), QStringLiteral("AND C.flMaeDeLeite = 'N'")});
    return query.IsEmpty() ? 0 : int(query.Fields(0).AsInteger());
}

// True when the sow's latest covering of the cycle has no weaning; false when it has one and also
// when there is no covering at all. On equal dates the higher cdCobertura decides: of coverings 10
// and 12 on the same day, only 12 is checked.
bool TmrCustomSQL::RetornaCoberturaCiclo(TvdQuery& query, const QString& ciclo, const QString& cdMatriz) {
    AbreTexto(query, {QStringLiteral("select cdCobertura from emrcobertura where ciclo = ") + CodigoSQL(ciclo) +
                      QStringLiteral(" and cdMatriz = ") + CodigoSQL(cdMatriz) + QStringLiteral(" order by dtcobertura desc, cdCobertura desc")});
    if (query.IsEmpty()) return false;
    // Taken out before the query is reused, as the next AbreTexto replaces this row.
    const qint64 cobertura = query.Fields(0).AsInteger();
    AbreTexto(query, {QStringLiteral("select count(cdDesmame) as Qtde from emrDesmame where cdcobertura = ") + QString::number(cobertura)});
    // COUNT without GROUP BY returns one row even for no weanings, so no empty test is needed.
    return query.Fields(0).AsInteger() == 0;
}

// A blank text argument or a date not given drops its filter, so with none of them the whole list
// of the company filter comes back. The rows stay open in query for the caller.
void TmrCustomSQL::RetornaLancamentosMaterial(TvdQuery& query, const QString& cdFase, int ordem, const QString& flTipoLancamento,
                                              const QString& cdMaterial, const QString& cdLote, const QDate& dtInicial,
                                              const QDate& dtFinal) {
    // Left joins keep entries that have no lot, phase, material or account. cdEntidadeOrigem is
    // filled only when the origin entry is of type C with a negative entity, and is NULL
    // otherwise. Campo is empty for phases up to 2; an entry without a phase fails that comparison
    // and gets 'Lote'. The text must end in the WHERE condition, because the filters below are
    // appended with AND.
    QStringList l{QStringLiteral("SELECT LA.*, ABS(LA.qtMaterial) AS Quant, M.nmMaterial, C.nmConta,"),
                  NomeLoteCortado(QStringLiteral("LO")) + QStringLiteral(" AS nmLote,"),
                  QStringLiteral("F.nmFase, ") + RotuloSQL(Traduz(QStringLiteral("Fase")).remove(QLatin1Char('&')) + QStringLiteral(": ")) +
                      GetSQLConcat() + QStringLiteral("F.nmFase AS Fase,"),
                  QStringLiteral("IIF(LA.cdFase <=2,'','Lote') as Campo, LO.nmLote AS Id1, LA2.cdEntidade AS cdEntidadeOrigem"),
                  QStringLiteral("FROM ((((emrLancamentoMaterial AS LA"),
                  QStringLiteral("LEFT JOIN emrMaterial M ON LA.cdMaterial = M.cdMaterial)"),
                  QStringLiteral("LEFT JOIN emrLote LO ON LA.cdLote = LO.cdLote)"),
                  QStringLiteral("LEFT JOIN emrFase F ON LA.cdFase = F.cdFase)"),
                  QStringLiteral("LEFT JOIN evdConta C ON LA.cdConta = C.cdConta)"),
                  QStringLiteral("LEFT JOIN (SELECT cdLancamentoMaterial, cdEntidade FROM emrLancamentoMaterial WHERE cdEntidade < 0 AND "
                                 "flTipoLancamento = 'C') AS LA2 ON LA.cdLancamentoMaterialOrigem = LA2.cdLancamentoMaterial"),
                  QStringLiteral("WHERE LA.") + FiltroEmpresa()};
    // Each limit works by itself and includes its own day.
    if (DataInformada(dtInicial)) l << QStringLiteral(" AND LA.dtLancamento >= ") + getFormatedDate(dtInicial);
    if (DataInformada(dtFinal)) l << QStringLiteral(" AND LA.dtLancamento <= ") + getFormatedDate(dtFinal);
    if (!cdFase.trimmed().isEmpty()) l << QStringLiteral(" AND LA.cdFase =") + CodigoSQL(cdFase);
    if (!flTipoLancamento.trimmed().isEmpty()) l << QStringLiteral(" AND LA.flTipoLancamento = ") + TextoSQL(flTipoLancamento.trimmed());
    if (!cdMaterial.trimmed().isEmpty()) l << QStringLiteral(" AND LA.cdMaterial =") + CodigoSQL(cdMaterial);
    if (!cdLote.trimmed().isEmpty()) l << QStringLiteral("AND LA.cdLote =") + CodigoSQL(cdLote);
    // A value outside 0 to 3 adds no ORDER BY, so the order of the rows is then undefined.
    switch (ordem) {
    case 0: l << QStringLiteral("ORDER BY LA.dtLancamento, nmLote, M.nmMaterial"); break;
    case 1: l << QStringLiteral("ORDER BY nmLote, LA.dtLancamento, M.nmMaterial"); break;
    case 2: l << QStringLiteral("ORDER BY M.nmMaterial, LA.dtLancamento, nmLote"); break;
    case 3: l << QStringLiteral("ORDER BY LA.dtLancamento DESC, M.nmMaterial"); break;
    default: break;
    }
    AbreTexto(query, l);
}

// The access item is 3000 plus the company code, so company 12 is looked up as 3012. Users without
// a row for that item do not appear, because of the inner join. An inactive user is reported as N
// whatever permission is stored.
void TmrCustomSQL::RetornaUsuariosPermissaoCampeonato(TvdQuery& query, const QString& cdEmpresa, bool somentePermitidos) {
    QStringList l{QStringLiteral("SELECT U.cdUsuario, U.cdSistema, U.nmUsuario, U.email, U.flAtivo, "),
                  QStringLiteral("CASE WHEN U.flAtivo='S' THEN A.flPermissao ELSE 'N' END AS flPermissaoAcessoPremiale"),
                  QStringLiteral("FROM evdUsuario U INNER JOIN evdAcessoUsuario A ON U.cdUsuario = A.cdUsuario"),
                  QStringLiteral("WHERE U.cdUsuario > 0 AND A.cdItemAcesso = (3000+") + CodigoSQL(cdEmpresa) + QLatin1Char(')'),
                  QStringLiteral("AND U.flStatus ='0'")};
    // Repeats the conditions behind flPermissaoAcessoPremiale, since WHERE cannot use a column
    // alias of the same SELECT.
    if (somentePermitidos) l << QStringLiteral("AND U.flAtivo='S' AND A.flPermissao='S'");
    AbreTexto(query, l);
}

// Only builds the text; the caller runs it. The procedure call stands as a scalar subquery, so it
// has to yield a single value per brand, and the outer SELECT lets the rows be sorted by the
// nmRaca alias.
QString TmrCustomSQL::RetornaRacasMarca() const {
    return QStringLiteral(" SELECT R.* \n FROM (\n   SELECT M.cdMarcaGaldren, M.nmMarcaGaldren as nmRaca,    (select * from "
                          "sp_marcagaldren(M.cdMarcaGaldren)) as cdRaca    FROM emrMarcaGaldren AS M  ) AS R\n ORDER BY R.nmRaca ");
}

QString TmrCustomSQL::RetornaNumeroRelease(TvdQuery& query) {
    const TVerificacaoVersaoBanco versao;
    // Only a missing table or row gives the program's own release: any other error is a broken
    // database the caller must hear of.
    if (!ExisteTabela(query, versao.tabelaRelease)) return versao.versaoPrograma;
    // Reads through the connection of the caller's query, which must be assigned because the
    // pointer is dereferenced here.
    const QString release = versao.LeReleaseBanco(*query.Connection());
    // An empty release stands for the missing row, while errors raised by the read pass on to the
    // caller.
    return release.isEmpty() ? versao.versaoPrograma : release;
}

// Accepts only capital S or N and throws before touching the database. A database without the
// stored procedure is left unchanged, with no error.
void TmrCustomSQL::ControlaTriggersConsolidados(TvdQuery& query, QChar liga) {
    if (liga != QLatin1Char('S') && liga != QLatin1Char('N')) throw EvdErro(QStringLiteral("Chave inválida: \"%1\".").arg(liga));
    AbreTexto(query, {QStringLiteral("select rdb$procedure_name from RDB$Procedures where Upper(rdb$procedure_name) = "
                                     "'SP_CONTROLA_TRIGGER_CONSOLIDADA'")});
    const bool existe = !query.IsEmpty();
    query.Close();
    if (existe)
        ExecutaTexto(query, {QStringLiteral(" EXECUTE procedure SP_CONTROLA_TRIGGER_CONSOLIDADA(") + TextoSQL(QString(liga)) +
                             QLatin1Char(')')});
}

// Pairs each generator with a table by cutting the first four characters: SEQ_EMRSALA gives
// EMRSALA. Only 25 characters are kept, so a longer table name finds no match. The table's first
// column is taken as its key. The generator is raised by the difference: at 40 with a highest key
// of 57 it moves by 17, and the next value is 58. One already level or ahead is never lowered, and
// an empty table gives a NULL maximum, which leaves its generator alone.
void TmrCustomSQL::SincronizaSequencias(TvdQuery& query) {
    // One block, run as it stands: its ":" variables are not parameters. Only integer keys
    // are compared with a generator.
    ExecutaTexto(query, {QStringLiteral("EXECUTE BLOCK AS"), QStringLiteral("  DECLARE VARIABLE tablename VARCHAR(100);"),
                         QStringLiteral("  DECLARE VARIABLE sequenceName VARCHAR(100);"), QStringLiteral("  DECLARE VARIABLE pkName VARCHAR(100);"),
                         QStringLiteral("  DECLARE VARIABLE stm VARCHAR(1024);"), QStringLiteral("  DECLARE VARIABLE seqCount BIGINT;"),
                         QStringLiteral("BEGIN"),
                         QStringLiteral("  FOR SELECT TRIM(G.RDB$GENERATOR_NAME), TRIM(R.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME)"),
                         QStringLiteral("      FROM RDB$GENERATORS G"),
                         QStringLiteral("      INNER JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = SUBSTRING(G.RDB$GENERATOR_NAME FROM 5 FOR 25)"),
                         QStringLiteral("      INNER JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND RF.RDB$FIELD_POSITION = 0"),
                         QStringLiteral("      INNER JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"),
                         QStringLiteral("      WHERE G.RDB$GENERATOR_NAME LIKE 'SEQ_E%'"),
                         QStringLiteral("        AND G.RDB$GENERATOR_NAME NOT IN ('SEQ_EMRDATAS', 'SEQ_EMRIDADELEITAOMULT')"),
                         QStringLiteral("        AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND F.RDB$FIELD_TYPE IN (7, 8, 16)"),
                         QStringLiteral("      INTO :sequenceName, :tablename, :pkName DO"),
                         QStringLiteral("  BEGIN"),
                         QStringLiteral("    stm = 'select GEN_ID( ' || sequenceName || ', y.maximo-x.seq)' ||"),
                         QStringLiteral("          ' from   (select GEN_ID( ' || sequenceName || ', 0) as seq FROM RDB$DATABASE) x,' ||"),
                         QStringLiteral("          '   (select max(' || pkName || ') as maximo from ' || tablename || ') y' ||"),
                         QStringLiteral("          ' where x.seq < y.maximo';"),
                         QStringLiteral("    EXECUTE STATEMENT stm INTO :seqCount;"),
                         QStringLiteral("  END"),
                         QStringLiteral("END")});
}
