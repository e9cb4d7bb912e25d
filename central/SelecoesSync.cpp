/*
 * Builds the SQL text that reads each catalogue table for the synchronisation export. Sonda
 * reports a table's columns, Selecao picks a recipe by the entry's kind and fills a TPartes, and
 * monta turns those parts into the final statement. In the differential mode monta also joins
 * evdLog for inserted and changed rows and adds the deleted ones by UNION ALL. Both halves of that
 * union must list the same columns in the same order, so whatever adds a column to one list of
 * TPartes has to add its counterpart to the other. Only Sonda touches the database.
 */
#include "central/SelecoesSync.h"

#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace SelecoesSync {

using CatalogoExportacao::TSelecao;
using CatalogoExportacao::TTabela;

namespace {

// A negative or missing start counts as 31/12/1899: every row that has a date.
QString dataInicio(const TContexto& c) { return LiteralInicio(c.inicio); }

QString filtroData(const QString& alias, const QString& coluna, const TContexto& c) { return FiltroJanela(alias, coluna, c.inicio); }

// monta searches the conditions for the text ".cdEmpresa = " to learn whether a statement is
// limited to one farm, so the spelling here and there must stay the same.
QString granja(const QString& alias, const TContexto& c) {
    return alias + QStringLiteral(".cdEmpresa = ") + QString::number(c.cdEmpresa);
}

// The name is upper-cased because the log is compared through UPPER(nmTabela).
QString nomeLog(const QString& tabela) { return TextoSQL(tabela.toUpper()); }

// The operation columns: in the differential mode the log's operation, number and time.
QString colunasOperacao(const TContexto& c) {
    if (!c.diferencial) return QStringLiteral("CAST(NULL AS VARCHAR(1)) AS operacao");
    // A changed row ('A') goes out as U, a deleted one ('E') as D and an inserted one as I. Both
    // halves of the union take their operation columns from here, which keeps them aligned.
    return QStringLiteral("CASE l.flOperacao WHEN 'A' THEN 'U' WHEN 'E' THEN 'D' ELSE 'I' END AS operacao, "
                          "l.cdLog AS cdlog, l.dtRegistro AS dtLog");
}

// The rows of the table changed ('A') or inserted ('I') after the position, by their key.
QString juncaoLog(const QString& tabelaLog, const QString& chave, const TContexto& c) {
    return QStringLiteral("INNER JOIN (SELECT cdLog, ValorPK, flOperacao, dtRegistro FROM evdLog WHERE UPPER(nmTabela) = %1 "
                          "AND flOperacao IN ('A', 'I') AND cdLog > %2) l ON l.ValorPK = CAST(%3 AS VARCHAR(100))")
        .arg(nomeLog(tabelaLog))
        .arg(c.ultimoLog)
        .arg(ExigeIdentificadorSQL(chave));
}

// The table's deletions ('E') after the position, each carrying the deleted row's GUID and the
// log time as dtRegistro. A farm's table takes only the deletions made on that farm.
QString excluidos(const QStringList& lista, const QStringList& extrasNulos, const QString& tabelaLog, bool daGranja,
                  const TContexto& c) {
    // The order is the one monta uses for the live rows: own columns, extras, then operation
    // columns.
    QStringList colunas = lista;
    colunas << extrasNulos << colunasOperacao(c);
    QString sql = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM evdLog l WHERE UPPER(l.nmTabela) = %1 AND l.flOperacao = 'E' AND l.cdLog > %2")
                      .arg(nomeLog(tabelaLog))
                      .arg(c.ultimoLog);
    if (daGranja) sql += QStringLiteral(" AND ") + granja(QStringLiteral("l"), c);
    return sql;
}

// The deleted-row list of a column list: nulls but for the GUID and the registration time.
QString colunaExcluida(const QString& nome) {
    const QString n = nome.toUpper();
    if (n == QLatin1String("GUID")) return QStringLiteral("l.GuidPK AS GUID");
    if (n == QLatin1String("DTREGISTRO")) return QStringLiteral("l.dtRegistro AS DTREGISTRO");
    return QStringLiteral("NULL AS ") + ExigeIdentificadorSQL(nome);
}

// The pieces of one statement, filled by a recipe and read by monta. Entry n of excluidas stands
// for entry n of colunas, and extrasNulos pairs with extras in the same way. ordem must name a
// column of the list, since the outer SELECT sorts on it whenever the log is not joined.
struct TPartes {
    QStringList colunas;         // the table's own columns
    QStringList excluidas;       // their deleted-row list
    QStringList extras;          // entity columns or their nulls
    QStringList extrasNulos;
    QString de;                  // FROM and joins
    QStringList condicoes;
    QString tabelaLog;
    QString chaveLog;            // the column joined with the log's key text
    bool comExcluidos = true;
    bool comLog = true;
    QString ordem;
};

// One column of the table read as it is, a float one multiplied by 1.0, and its deleted-row entry.
void acrescentaColuna(TPartes& p, const QString& alias, const QString& coluna, bool flutuante) {
    const QString nome = ExigeIdentificadorSQL(coluna);
    // The AS gives the product the column's own name back, so the outer SELECT and its readers
    // still find it.
    p.colunas << (flutuante ? QStringLiteral("(%1.%2 * 1.0) AS %2").arg(alias, nome) : alias + QLatin1Char('.') + nome);
    p.excluidas << colunaExcluida(nome);
}

void colunasSondadas(TPartes& p, const QList<TColunaSonda>& colunas, const QString& alias) {
    // With "a.*" the number of columns is unknown, so no matching list of nulls can be written and
    // the deleted rows are left out.
    if (colunas.isEmpty()) {
        p.colunas << alias + QStringLiteral(".*");
        p.comExcluidos = false;
        return;
    }
    for (const TColunaSonda& c : colunas) acrescentaColuna(p, alias, c.nome, c.flutuante);
}

// Stands in for the entity join, so that a statement without it still has an nmEntidade column.
void semEntidade(TPartes& p) {
    p.extras << QStringLiteral("CAST(NULL AS VARCHAR(100)) AS nmEntidade");
    p.extrasNulos << QStringLiteral("NULL AS nmEntidade");
}

QString monta(const TPartes& p, const TContexto& c) {
    // The log is used only when the mode asks for it and the recipe allows it. Otherwise the
    // single operacao column is null and the rows are ordered by key instead of log number.
    const bool comLog = c.diferencial && p.comLog;
    QStringList lista = p.colunas;
    lista << p.extras << (comLog ? colunasOperacao(c) : QStringLiteral("CAST(NULL AS VARCHAR(1)) AS operacao"));
    QString sql = QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + p.de;
    if (comLog) sql += QLatin1Char(' ') + juncaoLog(p.tabelaLog, p.chaveLog, c);
    if (!p.condicoes.isEmpty()) sql += QStringLiteral(" WHERE ") + p.condicoes.join(QStringLiteral(" AND "));
    if (comLog && p.comExcluidos) {
        // The deletions are limited to the farm exactly when the live rows are. Without this a
        // farm's export would carry the deletions of the others.
        const bool daGranja = std::any_of(p.condicoes.begin(), p.condicoes.end(),
                                          [](const QString& x) { return x.contains(QLatin1String(".cdEmpresa = ")); });
        sql += QStringLiteral(" UNION ALL ") + excluidos(p.excluidas, p.extrasNulos, p.tabelaLog, daGranja, c);
    }
    // The outer SELECT lets one ORDER BY sort both halves together, so insertions, changes and
    // deletions come out in the sequence in which they were logged.
    return QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") x ORDER BY ") +
           (comLog ? QStringLiteral("x.cdlog") : QStringLiteral("x.") + ExigeIdentificadorSQL(p.ordem));
}

// A table joined to another: the farm and the window on the alias `filtro`, the changes
// followed in the log of `tabelaLog` on the column `chaveLog`, ordered by the entry's key.
QString juncao(TPartes& p, const QString& de, const QString& filtro, const TTabela& t, const TContexto& c, const QString& tabelaLog,
               const QString& chaveLog) {
    // Expects p to hold its own columns already; this adds the null entity column, the source and
    // the conditions. The date window applies in both modes here, whereas generica drops it in the
    // differential one.
    semEntidade(p);
    p.de = de;
    p.condicoes << granja(filtro, c) << filtroData(filtro, t.colunaData, c);
    p.tabelaLog = tabelaLog;
    p.chaveLog = chaveLog;
    p.ordem = t.chave;
    return monta(p, c);
}

// The recipe for a plain table, and the starting point for the occurrences and the feed entries.
// In the differential mode the log position alone decides which rows go, so the date window is
// left out.
TPartes generica(const TTabela& t, const QList<TColunaSonda>& colunas, const TContexto& c) {
    TPartes p;
    colunasSondadas(p, colunas, QStringLiteral("a"));
    p.de = ExigeIdentificadorSQL(t.tabela) + QStringLiteral(" a");
    if (t.juncaoEntidade) {
        p.extras << QStringLiteral("e.nmEntidade") << QStringLiteral("e.GUID AS guidEntidade");
        p.extrasNulos << QStringLiteral("NULL AS nmEntidade") << QStringLiteral("NULL AS guidEntidade");
        // A LEFT JOIN keeps the rows that have no entity; their two entity columns are null.
        p.de += QStringLiteral(" LEFT JOIN evdEntidade e ON e.cdEntidade = a.cdEntidade");
    } else {
        semEntidade(p);
    }
    if (t.filtroGranja) p.condicoes << granja(QStringLiteral("a"), c);
    if (!t.colunaData.isEmpty() && !c.diferencial) p.condicoes << filtroData(QStringLiteral("a"), t.colunaData, c);
    p.tabelaLog = t.tabela;
    p.chaveLog = QStringLiteral("a.") + t.chave;
    p.ordem = t.chave;
    return p;
}

// The occurrences: the type 7 sent as 3, the cause 13 of a type 2 sent as 1, and the related
// mating or reproductive loss as one column.
void ajustaOcorrencias(TPartes& p) {
    // The adjustments replace entries in place and append one at the end, so a single null added
    // to excluidas keeps the two lists paired.
    AjustaColunasOcorrencia(p.colunas);
    p.excluidas << QStringLiteral("NULL AS CDRELACAOAJUSTADA");
}

}  // namespace

QString SondaTabela(const QString& tabela) {
    // The condition is never true: the database describes the columns without reading a row.
    return QStringLiteral("SELECT a.* FROM ") + ExigeIdentificadorSQL(tabela) + QStringLiteral(" a WHERE 1 = 2");
}

QList<TColunaSonda> Sonda(TvdConnection& conexao, const QString& tabela, const QString& operacao) {
    QList<TColunaSonda> colunas;
    try {
        QSqlQuery q = conexao.Executa(SondaTabela(tabela), operacao);
        const QSqlRecord r = q.record();
        // Only the floating-point columns are flagged; acrescentaColuna later multiplies those by
        // 1.0.
        for (int i = 0; i < r.count(); ++i)
            colunas.append({r.fieldName(i), r.field(i).metaType().id() == QMetaType::Double ||
                                                r.field(i).metaType().id() == QMetaType::Float});
    } catch (const EvdErroBanco& e) {
        GravaLogSQL(QStringLiteral("%1, colunas de %2: %3").arg(operacao, tabela, e.Mensagem()));
        // An empty list is the sign of failure: colunasSondadas answers it with "a.*", so the
        // export of the table can still be tried.
        colunas.clear();
    }
    return colunas;
}

QStringList ListaColunas(const QList<TColunaSonda>& colunas, const QString& alias) {
    TPartes p;
    colunasSondadas(p, colunas, alias);
    return p.colunas;
}

QString LiteralInicio(const QDate& inicio) {
    // An earlier date is raised to the floor too: 01/01/1850 becomes 31/12/1899.
    const QDate d = inicio.isValid() && inicio > QDate(1899, 12, 31) ? inicio : QDate(1899, 12, 31);
    return mrSQLFirebird.getFormatedDate(d).trimmed();
}

QString FiltroJanela(const QString& alias, const QString& coluna, const QDate& inicio) {
    // Testing dtRegistro as well brings in a row registered inside the window for an older date.
    // The outer parentheses keep the OR together among conditions joined by AND, and the
    // LancamentosRacaoUso recipe recognises the window by the opening one.
    return QStringLiteral("(%1.%2 >= %3 OR %1.dtRegistro >= %3)").arg(alias, ExigeIdentificadorSQL(coluna), LiteralInicio(inicio));
}

void AjustaColunasOcorrencia(QStringList& colunas) {
    // Only entries written exactly as "a.<column>", in any case, are replaced. A list holding just
    // "a.*" keeps the raw values and gains only the last column.
    for (QString& coluna : colunas) {
        const QString u = coluna.toUpper();
        if (u == QLatin1String("A.CDTIPOOCORRENCIA"))
            coluna = QStringLiteral("IIF(a.cdTipoOcorrencia = 7, 3, a.cdTipoOcorrencia) AS cdTipoOcorrencia");
        else if (u == QLatin1String("A.CDCAUSA"))
            coluna = QStringLiteral("IIF(a.cdTipoOcorrencia = 2 AND a.cdCausa = 13, 1, a.cdCausa) AS cdCausa");
    }
    colunas << QStringLiteral("COALESCE(a.cdCoberturaRelacionada, a.cdPerdaReprodRelacionada) AS CDRELACAOAJUSTADA");
}

QString TabelaSondada(const TTabela& t) {
    switch (t.selecao) {
    case TSelecao::InfoVendaLeitoes:
    case TSelecao::VacinaAnimal:
    case TSelecao::Usuarios: return {};
    default: return t.tabela;
    }
}

QString ContaLogApos(int ultimoLog) {
    // Strictly greater, so the entry at the position itself is not counted again.
    return QStringLiteral("SELECT COUNT(cdLog) FROM evdLog WHERE flOperacao IN ('I', 'A', 'E') AND cdLog > %1").arg(ultimoLog);
}

// Maps the entry's kind to its recipe. The result is empty for Usuarios, which has no statement
// here, so a caller must check before running it.
QString Selecao(const TTabela& t, const QList<TColunaSonda>& colunas, const TContexto& c) {
    switch (t.selecao) {
    case TSelecao::Generica:
    case TSelecao::Metas: return monta(generica(t, colunas, c), c);
    case TSelecao::Ocorrencias: {
        TPartes p = generica(t, colunas, c);
        ajustaOcorrencias(p);
        return monta(p, c);
    }
    case TSelecao::Lotes: {
        // Each lot with its first phase and first entry; a lot without history has no entry and stays out.
        TPartes p;
        colunasSondadas(p, colunas, QStringLiteral("a"));
        // The 0 covers a lot whose history names no phase. The null added to excluidas keeps the
        // union aligned.
        p.colunas << QStringLiteral("COALESCE(b.cdFase, 0) AS cdFaseCriacaoLote");
        p.excluidas << QStringLiteral("NULL AS cdFaseCriacaoLote");
        semEntidade(p);
        p.de = QStringLiteral("emrLote a LEFT JOIN (SELECT cdLote, MIN(cdFase) AS cdFase, MIN(dtEntrada) AS dtEntrada "
                              "FROM emrHistoricoLote GROUP BY cdLote) b ON b.cdLote = a.cdLote");
        // The window tests the first entry into the history, not a column of the lot, and applies
        // in both modes.
        p.condicoes << granja(QStringLiteral("a"), c) << QStringLiteral("b.dtEntrada >= ") + dataInicio(c);
        p.tabelaLog = QStringLiteral("emrLote");
        p.chaveLog = QStringLiteral("a.cdLote");
        p.ordem = QStringLiteral("cdLote");
        return monta(p, c);
    }
    case TSelecao::LancamentosRacaoUso: {
        TPartes p = generica(t, colunas, c);
        // generica adds the window only outside the differential mode. Removing it by its opening
        // parenthesis and adding it again leaves exactly one in either mode.
        p.condicoes.removeIf([](const QString& x) { return x.startsWith(QLatin1Char('(')); });
        p.condicoes << QStringLiteral("a.flTipoLancamento = 'U'") << filtroData(QStringLiteral("a"), t.colunaData, c);
        return monta(p, c);
    }
    case TSelecao::JuncaoPai: {
        TPartes p;
        colunasSondadas(p, colunas, QStringLiteral("a"));
        const QString pai = ExigeIdentificadorSQL(t.tabelaPai), chavePai = ExigeIdentificadorSQL(t.colunaPai);
        // The child table has no part in the log join: farm, window and log all belong to the
        // parent, so one changed parent sends each of its child rows again.
        return juncao(p,
                      ExigeIdentificadorSQL(t.tabela) + QStringLiteral(" a INNER JOIN ") + pai + QStringLiteral(" b ON b.") + chavePai +
                          QStringLiteral(" = a.") + chavePai,
                      QStringLiteral("b"), t, c, t.tabelaPai, QStringLiteral("a.") + chavePai);
    }
    case TSelecao::InfoVendaLeitoes: {
        // The details of a piglet sale with the movement's GUID; changes follow the movement's log.
        TPartes p;
        // The names starting with P are the ones multiplied by 1.0. The list is fixed, so the
        // deleted rows are available whatever a probe says.
        for (const char* coluna : {"cdInfoVendaLeitao", "PesoCarcacas", "PercCarneMagra", "PercBonificacao", "cdMovAnimais"})
            acrescentaColuna(p, QStringLiteral("b"), QString::fromLatin1(coluna), QByteArray(coluna).startsWith("P"));
        acrescentaColuna(p, QStringLiteral("a"), QStringLiteral("GUID"), false);
        return juncao(p, QStringLiteral("emrMovAnimais a INNER JOIN emrInfoVendaLeitao b ON b.cdMovAnimais = a.cdMovAnimais"),
                      QStringLiteral("a"), t, c, QStringLiteral("emrMovAnimais"), QStringLiteral("a.cdMovAnimais"));
    }
    case TSelecao::VacinaAnimal: {
        TPartes p;
        for (const char* coluna : {"cdLancametoVacinaAnimal", "cdLancamentoVacina", "cdMatriz", "cdReprodutor", "qtVacina", "GUID"})
            acrescentaColuna(p, QStringLiteral("a"), QString::fromLatin1(coluna), qstrcmp(coluna, "qtVacina") == 0);
        // The farm and the window come from the parent entry b, while changes and deletions follow
        // the log of the per-animal table a.
        return juncao(p,
                      QStringLiteral("emrLancamentoVacinaAnimal a INNER JOIN emrLancamentoVacina b "
                                     "ON b.cdLancamentoVacina = a.cdLancamentoVacina"),
                      QStringLiteral("b"), t, c, QStringLiteral("emrLancamentoVacinaAnimal"), QStringLiteral("a.cdLancametoVacinaAnimal"));
    }
    case TSelecao::Integracoes: {
        TPartes p;
        colunasSondadas(p, colunas, QStringLiteral("a"));
        semEntidade(p);
        p.de = ExigeIdentificadorSQL(t.tabela) + QStringLiteral(" a");
        p.condicoes << granja(QStringLiteral("a"), c);
        // Without the log or a window, the farm's rows are sent in full in both modes, with a null
        // operation.
        p.comLog = false;
        p.ordem = t.chave;
        return monta(p, c);
    }
    case TSelecao::Usuarios: break;
    }
    return {};
}

}  // namespace SelecoesSync
