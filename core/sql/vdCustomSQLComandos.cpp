// Statements on any table whose name, columns and values the caller gives. Values
// arrive already as literals (getFormated...); names are checked as identifiers.
#include "core/sql/vdCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/ColunasTexto.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"

#include <mutex>

using T = TvdDBType;

// Every builder below appends to the query's text with <<, so this has to run before each
// statement. Without it the lines of the previous statement would stay in front of the new ones.
static void novaQuery(TvdQuery& q) {
    q.Close();
    q.SQL().clear();
}

// The text columns' sizes of a table, read once per database and table.
static const QHash<QString, int>& tamanhosTexto(TvdConnection& conexao, const QString& tabela) {
    // One cache for the whole process. An entry is never removed, so the sizes read first for a
    // table serve until the program ends.
    static QHash<QString, QHash<QString, int>> lidos;
    static std::mutex trava;
    // The connection string keeps tables of the same name in two databases apart. The upper case
    // lets "emrSala" and "EMRSALA" share one entry.
    const QString chave = conexao.ConnectionString() + QLatin1Char('|') + tabela.toUpper();
    {
        // The lock covers the look-up only and is released at the end of this block, so the
        // database read below does not hold up other threads.
        std::lock_guard<std::mutex> guarda(trava);
        if (const auto it = lidos.constFind(chave); it != lidos.constEnd()) return it.value();
    }
    // An empty result is stored as well, so a table that gives no sizes is not asked again.
    QHash<QString, int> tamanhos = TamanhosColunasTexto(conexao, tabela);
    std::lock_guard<std::mutex> guarda(trava);
    return lidos.insert(chave, std::move(tamanhos)).value();
}

// A text literal longer than its column is refused before the statement is written.
static void confereTamanhos(TvdQuery& query, const QString& tabela, const TCamposSQL& valores) {
    TvdConnection* conexao = query.Connection();
    // The sizes come from the database, so without an open connection the check is skipped and the
    // statement goes on as written.
    if (!conexao || !conexao->Connected()) return;
    const QHash<QString, int>& tamanhos = tamanhosTexto(*conexao, tabela);
    if (tamanhos.isEmpty()) return;
    for (const TCampoSQL& p : valores) {
        // The look-up uses the upper-case name, so the map has to be keyed that way. A column
        // missing from it yields 0, which the next line takes as no limit.
        const int limite = tamanhos.value(p.campo.toUpper(), 0);
        // The limit itself is allowed: with a limit of 10, a literal measuring 10 passes and one
        // measuring 11 raises the error naming the column.
        if (limite > 0 && TamanhoLiteralTexto(p.valor) > limite) throw EvdTextoLongo(p.campo, limite);
    }
}

// Closes a list whose items were all written with a trailing comma: "dsSala," becomes "dsSala)".
// The list must hold at least one line, and its last line must end in the character to drop.
static void tiraUltimoCaractere(QStringList& linhas, const QString& novo) {
    QString& l = linhas.last();
    l.chop(1);
    l += novo;
}

// Walks the same list twice, so names and values keep the same positions. For cdSala 7 and dsSala
// 'Sul' the lines are "INSERT INTO emrSala(", "cdSala,", "dsSala)", "VALUES (", "7,", "'Sul')".
// Names are checked here, while values are written exactly as received.
void TvdCustomSQL::SQLInsert(TvdQuery& query, const QString& tabela, const TCamposSQL& valores) {
    // With no columns, the closing step below would cut the opening parenthesis instead of a
    // comma.
    if (valores.isEmpty()) throw EvdErro(QStringLiteral("Defina os campos..."));
    // Comes before the query is cleared, so a text that is too long leaves the query's earlier SQL
    // untouched.
    confereTamanhos(query, tabela, valores);
    novaQuery(query);
    query.SQL() << QStringLiteral("INSERT INTO ") + ExigeIdentificadorSQL(tabela) + QLatin1Char('(');
    for (const TCampoSQL& p : valores) query.SQL() << ExigeIdentificadorSQL(p.campo) + QLatin1Char(',');
    tiraUltimoCaractere(query.SQL(), QStringLiteral(")"));
    query.SQL() << QStringLiteral("VALUES (");
    for (const TCampoSQL& p : valores) query.SQL() << p.valor + QLatin1Char(',');
    tiraUltimoCaractere(query.SQL(), QStringLiteral(")"));
    // Recorded before execution, so a statement that the database rejects is recorded too.
    if (vdAplicacao.vdGravaSQL()) GravaArquivoSQL(query.SQL());
    query.ExecSQL();
}

// For dsSala 'Sul' and the key cdSala 7 this writes "UPDATE emrSala", "SET ", "dsSala='Sul'",
// "WHERE cdSala=7". The keys are joined with AND. An empty key list writes no WHERE, and the
// statement then reaches every row of the table.
void TvdCustomSQL::SQLUpdate(TvdQuery& query, const QString& tabela, const TCamposSQL& valores, const TCamposSQL& chaves) {
    if (valores.isEmpty()) throw EvdErro(QStringLiteral("Defina os campos..."));
    confereTamanhos(query, tabela, valores);
    novaQuery(query);
    query.SQL() << QStringLiteral("UPDATE ") + ExigeIdentificadorSQL(tabela) << QStringLiteral("SET ");
    for (const TCampoSQL& p : valores) query.SQL() << ExigeIdentificadorSQL(p.campo) + QLatin1Char('=') + p.valor + QLatin1Char(',');
    // The last assignment must not end in a comma, because WHERE or the end of the text follows
    // it.
    query.SQL().last().chop(1);
    for (qsizetype i = 0; i < chaves.size(); ++i) {
        const TCampoSQL& k = chaves[i];
        const QString inicio = i == 0 ? QStringLiteral("WHERE ") : QStringLiteral("AND ");
        // In SQL a comparison "= NULL" is never true, so the row would not be found. Case and
        // surrounding blanks are ignored, but a quoted 'NULL' is still an ordinary text.
        const bool nulo = k.valor.trimmed().toUpper() == QLatin1String("NULL");
        query.SQL() << inicio + ExigeIdentificadorSQL(k.campo) + (nulo ? QStringLiteral(" IS ") : QStringLiteral("=")) + k.valor;
    }
    if (vdAplicacao.vdGravaSQL()) GravaArquivoSQL(query.SQL());
    query.ExecSQL();
}

// Puts each condition in parentheses and lets several share a line, which is why " AND (" starts
// with a blank. An empty key list leaves a DELETE without WHERE, which empties the table.
void TvdCustomSQL::SQLDelete(TvdQuery& query, const QString& tabela, const TCamposSQL& chaves) {
    novaQuery(query);
    query.SQL() << QStringLiteral("DELETE FROM ") + ExigeIdentificadorSQL(tabela);
    QString buffer;
    for (qsizetype i = 0; i < chaves.size(); ++i)
        AcrescentaQuebrando(query.SQL(), buffer,
                            (i == 0 ? QStringLiteral("WHERE (") : QStringLiteral(" AND (")) + ExigeIdentificadorSQL(chaves[i].campo) +
                                QLatin1Char('=') + chaves[i].valor + QLatin1Char(')'));
    // The conditions gathered since the last line break are still only in the buffer, so they have
    // to be written here.
    if (!buffer.isEmpty()) query.SQL() << buffer;
    query.ExecSQL();
}

// An EvdErro is swallowed, so callers can drop a table that may not exist. The result is true
// either way and does not tell whether a table was removed.
bool TvdCustomSQL::DropTable(TvdQuery& query, const QString& tabela) {
    try {
        novaQuery(query);
        query.SQL() << QStringLiteral("DROP TABLE ") + ExigeIdentificadorSQL(tabela);
        query.ExecSQL();
    } catch (const EvdErro&) {
    }
    return true;
}

// The definition is pasted as given, column name and type together, as in "dtEntrada TIMESTAMP".
// Callers get no sign of whether the column was added now or the statement failed.
void TvdCustomSQL::AdicionaColunaNaTabela(TvdQuery& query, const QString& tabela, const QString& definicao) {
    try {
        novaQuery(query);
        switch (TipoBanco()) {
        case T::vddbtypeMSAccess: query.SQL() << QStringLiteral("ALTER TABLE ") + ExigeIdentificadorSQL(tabela) + QStringLiteral(" ADD COLUMN ") + definicao; break;
        case T::vddbtypeFirebird: query.SQL() << QStringLiteral("ALTER TABLE ") + ExigeIdentificadorSQL(tabela) + QStringLiteral(" ADD ") + definicao; break;
        default: BancoNaoDefinido(QStringLiteral("AdicionaColunaNaTabela"));
        }
        query.ExecSQL();
    } catch (const EvdErro&) {
        // the column is usually there already
    }
}

void TvdCustomSQL::AdicionaColunaDataHora(TvdQuery& query, const QString& tabela, const QString& coluna) {
    // DATETIME is Jet's word; Firebird calls it TIMESTAMP.
    const QString tipo = TipoBanco() == T::vddbtypeFirebird ? QStringLiteral(" TIMESTAMP") : QStringLiteral(" DATETIME");
    // The column name is checked while the argument is built, outside the other method's try, so
    // the error for a bad name reaches the caller.
    AdicionaColunaNaTabela(query, tabela, ExigeIdentificadorSQL(coluna) + tipo);
}

// Updates the rows of destino that have a partner in origem. Tables, join, assignments and
// condition are pasted unchecked, so they may carry aliases but must already be valid SQL for the
// connected database.
void TvdCustomSQL::updateComInner(TvdQuery& query, const QString& destino, const QString& origem, const QString& juncao,
                                  const QString& atribuicoes, const QString& condicao) {
    novaQuery(query);
    switch (TipoBanco()) {
    case T::vddbtypeMSAccess:
        query.SQL() << QStringLiteral("UPDATE ") + destino + QStringLiteral(" INNER JOIN ") + origem << QStringLiteral("ON ") + juncao
                    << QStringLiteral("SET ") + atribuicoes;
        if (!condicao.isEmpty()) query.SQL() << QStringLiteral("WHERE ") + condicao;
        break;
    case T::vddbtypeFirebird:
        query.SQL() << QStringLiteral("MERGE INTO ") + destino + QStringLiteral(" USING ") + origem << QStringLiteral("ON ") + juncao;
        // The condition becomes part of the match, so rows that fail it are left alone, and
        // nothing is inserted because there is no branch for unmatched rows. AND binds tighter
        // than OR, so a condition containing OR needs its own parentheses.
        if (!condicao.isEmpty()) query.SQL() << QStringLiteral("AND ") + condicao;
        query.SQL() << QStringLiteral("WHEN MATCHED THEN") << QStringLiteral("UPDATE SET ") + atribuicoes;
        break;
    default: BancoNaoDefinido(QStringLiteral("updateComInner"));
    }
    query.ExecSQL();
}

// Pairs the lists by position, so b needs at least as many items as a. {x, y} with {o.x, o.y}
// gives "x = o.x, " and "y = o.y", with no comma after the last pair.
static void linhasDePares(QStringList& l, const QStringList& a, const QStringList& b) {
    for (int i = 0; i < a.size(); ++i)
        l << QStringLiteral("     ") + a[i] + QStringLiteral(" = ") + b[i] + (i + 1 < a.size() ? QStringLiteral(", ") : QString());
}

static void linhasDeColunas(QStringList& l, const QStringList& a) {
    for (int i = 0; i < a.size(); ++i) l << QStringLiteral("     ") + a[i] + (i + 1 < a.size() ? QStringLiteral(", ") : QString());
}

// Brings destino in line with origem: rows whose key matches are updated, the others are inserted.
// The two column lists are paired by position, hence the size check. Only destino and its columns
// are checked as names; the source side is pasted, so it may hold expressions.
void TvdCustomSQL::updateOuInsertComInner(TvdQuery& query, const QString& destino, const QStringList& camposPrincipal,
                                          const QStringList& camposSecundaria, const QString& chaveDestino,
                                          const QString& chaveOrigem, const QString& origem) {
    if (camposPrincipal.size() != camposSecundaria.size())
        throw EvdErro(QStringLiteral("CamposPrincipal e CamposSecundaria não tem o mesmo número de campos em [updateOuInsertComInner]"));
    ExigeTabelaComAliasSQL(destino);
    for (const QString& c : camposPrincipal) ExigeIdentificadorSQL(c);
    switch (TipoBanco()) {
    case T::vddbtypeMSAccess: {
        // Access gets two statements. The update goes first so that it touches only rows that were
        // already there; in the other order it would also rewrite those just inserted.
        novaQuery(query);
        query.SQL() << QStringLiteral("UPDATE ") + destino + QStringLiteral(" INNER JOIN ") + origem
                    << QStringLiteral("ON ") + chaveDestino + QStringLiteral(" = ") + chaveOrigem << QStringLiteral("SET ");
        linhasDePares(query.SQL(), camposPrincipal, camposSecundaria);
        query.ExecSQL();
        novaQuery(query);
        // Keeps only the first word, "emrSala" out of "emrSala s", since the target of an INSERT
        // takes no alias. The subquery below uses the full destino, so a key such as "s.cdSala"
        // still resolves.
        const QString nome = destino.trimmed().section(QLatin1Char(' '), 0, 0);
        query.SQL() << QStringLiteral("INSERT INTO ") + nome + QStringLiteral(" (");
        linhasDeColunas(query.SQL(), camposPrincipal);
        query.SQL() << QStringLiteral(") SELECT");
        linhasDeColunas(query.SQL(), camposSecundaria);
        query.SQL() << QStringLiteral("FROM ") + origem
                    << QStringLiteral("WHERE ") + chaveOrigem + QStringLiteral(" NOT IN (SELECT ") + chaveDestino + QStringLiteral(" FROM ") +
                           destino + QLatin1Char(')');
        query.ExecSQL();
        break;
    }
    case T::vddbtypeFirebird:
        novaQuery(query);
        // A single MERGE does both halves, so matched and unmatched rows are decided in the same
        // pass over origem.
        query.SQL() << QStringLiteral("MERGE INTO ") + destino + QStringLiteral(" USING ") + origem
                    << QStringLiteral("ON ") + chaveDestino + QStringLiteral(" = ") + chaveOrigem << QStringLiteral("WHEN MATCHED THEN UPDATE SET");
        linhasDePares(query.SQL(), camposPrincipal, camposSecundaria);
        query.SQL() << QStringLiteral("WHEN NOT MATCHED THEN INSERT (");
        linhasDeColunas(query.SQL(), camposPrincipal);
        query.SQL() << QStringLiteral(") VALUES (");
        linhasDeColunas(query.SQL(), camposSecundaria);
        query.SQL() << QStringLiteral(")");
        query.ExecSQL();
        break;
    default: BancoNaoDefinido(QStringLiteral("updateOuInsertComInner"));
    }
}

// Moves every row of the current company from posicao onwards by one. With "+" and 3, the orders
// 3, 4, 5 become 4, 5, 6 and 3 is free; with "-" and 4, the orders 4, 5 become 3, 4 and close a
// gap at 3.
void TvdCustomSQL::DeslocaOrdem(TvdQuery& query, const QString& tabela, const QString& sinal, int posicao) {
    // The sign is pasted into the statement as an operator, so nothing but these two is accepted.
    if (sinal != QLatin1String("+") && sinal != QLatin1String("-"))
        throw EvdErro(QStringLiteral("Sinal inválido em [DeslocaOrdem]: \"%1\"").arg(sinal));
    bool ok = false;
    // A blank or non-numeric company fails the conversion and stops here, before any SQL is
    // written.
    const qint64 empresa = vdAplicacao.GetEmpresa().trimmed().toLongLong(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Granja atual não definida em [DeslocaOrdem]"));
    novaQuery(query);
    query.SQL() << QStringLiteral("UPDATE ") + ExigeIdentificadorSQL(tabela) << QStringLiteral("SET Ordem = Ordem") + sinal + QStringLiteral("1")
                << QStringLiteral("WHERE cdEmpresa =") + QString::number(empresa) << QStringLiteral("AND Ordem >=") + QString::number(posicao);
    query.ExecSQL();
}

// Adds to the selection table the source rows whose key the current company does not have there
// yet. With source keys 1, 2, 3 and key 1 already present, 2 and 3 are inserted; existing rows are
// not changed.
void TvdCustomSQL::AtualizaGrupoSelecao(TvdQuery& query, const QString& tabelaDestino, const QString& campoTextoOrigem,
                                        const QString& campoChaveOrigem, const QString& tabelaOrigem,
                                        const QString& campoTextoDestino, const QString& campoChaveDestino) {
    QString destino = tabelaDestino;
    // This name stands for a work table, whose columns must be registered before it is recreated.
    // The statement then has to use the name returned by RetornaTabelaTemp; other destinations are
    // used under the name given.
    if (tabelaDestino.compare(QLatin1String("evdGrupoSelecao"), Qt::CaseInsensitive) == 0) {
        RegistraTabelaTemporaria(tabelaDestino, {getSQLColuna(QStringLiteral("cdSelecao"), TvdTipoCampo::ftInteger, false, true),
                                                 getSQLColuna(QStringLiteral("cdEmpresa"), TvdTipoCampo::ftInteger, false, true),
                                                 getSQLColuna(QStringLiteral("nmCampoSelecao"), TvdTipoCampo::ftString, false, true, {}, 0, 200),
                                                 getSQLColuna(QStringLiteral("Ordem"), TvdTipoCampo::ftInteger, false, true)});
        RecriaTabelaTemp(tabelaDestino);
        destino = RetornaTabelaTemp(tabelaDestino);
    }
    bool ok = false;
    const qint64 empresa = vdAplicacao.GetEmpresa().trimmed().toLongLong(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Granja atual não definida em [AtualizaGrupoSelecao]"));
    // These three are pasted bare into the SELECT below. The two destination columns are checked
    // where the column list is written, ahead of their second use.
    for (const QString* nome : {&campoTextoOrigem, &campoChaveOrigem, &tabelaOrigem}) ExigeIdentificadorSQL(*nome);
    novaQuery(query);
    // New rows all get the same Ordem, 9999999, so they sort after rows with a lower one. The
    // subquery filters by company, so a key held by another company does not block the insert.
    query.SQL() << QStringLiteral("INSERT INTO ") + destino
                << QStringLiteral("(") + ExigeIdentificadorSQL(campoChaveDestino) + QStringLiteral(", cdEmpresa, ") +
                       ExigeIdentificadorSQL(campoTextoDestino) + QStringLiteral(", Ordem)")
                << QStringLiteral("SELECT ") + campoChaveOrigem + QLatin1Char(',') + QString::number(empresa) + QStringLiteral(", ") +
                       campoTextoOrigem + QStringLiteral(", 9999999")
                << QStringLiteral("FROM ") + tabelaOrigem
                << QStringLiteral("WHERE ") + campoChaveOrigem + QStringLiteral(" NOT IN (SELECT ") + campoChaveDestino +
                       QStringLiteral(" FROM ") + destino + QStringLiteral(" WHERE cdEmpresa = ") + QString::number(empresa) +
                       QLatin1Char(')');
    query.ExecSQL();
}
