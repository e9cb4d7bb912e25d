/*
 * Lets a single transaction skip the bodies of update and delete triggers without altering the
 * triggers each time. ProtegeGatilhosBanco does the lasting part: it rewrites each table trigger
 * so that its body starts with a guard that looks at a transaction variable.
 * AfastaGatilhosTransacao later sets that variable, which has an effect only on triggers already
 * guarded. Both sides depend on the same name, kVariavelAfastaGatilhos. ReativaGatilhosInativos is
 * separate and switches on triggers found inactive.
 */
#include "core/db/GatilhosBanco.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"

#include <QSqlQuery>

namespace {
QString guarda() {
    // EXIT leaves the trigger before the rest of its body. NOT INSERTING keeps inserts out of
    // this, so their trigger work still runs while the variable is set.
    return QStringLiteral("IF (RDB$GET_CONTEXT('USER_TRANSACTION', '%1') IS NOT NULL AND NOT INSERTING) THEN EXIT;")
        .arg(QLatin1String(kVariavelAfastaGatilhos));
}

// Where the body's first BEGIN ends, skipping literals and comments; -1 when a routine is
// declared before it (its own BEGIN would be taken) or there is none.
qsizetype fimPrimeiroBegin(const QString& fonte) {
    QString palavra;
    QString anterior;
    // Called wherever a word may have ended. It returns -2 to go on, -1 to give up, or the
    // position just after BEGIN: in "AS BEGIN x" that is 8, so the guard goes between BEGIN and x.
    const auto fecha = [&](qsizetype fim) -> qsizetype {
        if (palavra.isEmpty()) return -2;
        const QString w = palavra.toUpper();
        palavra.clear();
        if (w == QLatin1String("BEGIN")) return fim;
        // Only the word straight after DECLARE matters: DECLARE PROCEDURE gives up, while DECLARE
        // VARIABLE goes on to the body's BEGIN.
        if (anterior == QLatin1String("DECLARE") && (w == QLatin1String("PROCEDURE") || w == QLatin1String("FUNCTION"))) return -1;
        anterior = w;
        return -2;
    };
    for (qsizetype i = 0; i < fonte.size(); ++i) {
        const QChar c = fonte.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            if (const qsizetype r = fecha(i); r != -2) return r;
            const QChar aspa = c;
            for (++i; i < fonte.size(); ++i)
                if (fonte.at(i) == aspa) {
                    // A doubled quote is an escaped one and the literal goes on, so a BEGIN inside
                    // 'a''BEGIN' is not taken.
                    if (i + 1 < fonte.size() && fonte.at(i + 1) == aspa) ++i;
                    else break;
                }
        } else if (c == QLatin1Char('-') && i + 1 < fonte.size() && fonte.at(i + 1) == QLatin1Char('-')) {
            // The pending word is closed first, so in "BEGIN--nota" the BEGIN is still found.
            if (const qsizetype r = fecha(i); r != -2) return r;
            while (i < fonte.size() && fonte.at(i) != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && i + 1 < fonte.size() && fonte.at(i + 1) == QLatin1Char('*')) {
            if (const qsizetype r = fecha(i); r != -2) return r;
            const qsizetype fim = fonte.indexOf(QStringLiteral("*/"), i + 2);
            // Stops on the closing '/', and the loop's own step moves past it. An unclosed comment
            // runs to the end of the text.
            i = fim < 0 ? fonte.size() : fim + 1;
        } else if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
            palavra += c;
        } else {
            if (const qsizetype r = fecha(i); r != -2) return r;
        }
    }
    // Closes a word that ends with the text itself; any result still at -2 becomes -1, meaning no
    // usable BEGIN.
    const qsizetype r = fecha(fonte.size());
    return r >= 0 ? r : -1;
}

QString acao(int codigo) {
    switch (codigo) {
    case 1: return QStringLiteral("INSERT");
    case 2: return QStringLiteral("UPDATE");
    case 3: return QStringLiteral("DELETE");
    default: return {};
    }
}
}  // namespace

void AfastaGatilhosTransacao(TvdConnection& conexao) {
    // The variable lives in the USER_TRANSACTION context and goes away with the transaction, so
    // nothing has to reset it afterwards.
    if (!conexao.InTransaction()) throw EvdErro(QStringLiteral("Os gatilhos só se afastam dentro de uma transação."));
    // a block, not a SELECT: a SELECT's value is only computed when its row is fetched
    conexao.ExecutaComando(QStringLiteral("EXECUTE BLOCK AS DECLARE r INTEGER; BEGIN r = RDB$SET_CONTEXT('USER_TRANSACTION', '%1', 'S'); END")
                               .arg(QLatin1String(kVariavelAfastaGatilhos)));
}

QString FonteGatilhoComGuarda(const QString& fonte) {
    // A source that already names the variable comes back unchanged, so a second pass does not add
    // a second guard.
    if (fonte.contains(QLatin1String(kVariavelAfastaGatilhos))) return fonte;
    const qsizetype pos = fimPrimeiroBegin(fonte);
    if (pos < 0) return {};
    return fonte.left(pos) + QStringLiteral("\n  ") + guarda() + fonte.mid(pos);
}

QString DeclaracaoGatilho(const QString& nome, const QString& tabela, qint64 tipo, int posicao, bool ativo, const QString& fonte) {
    // Types from 8192 up are Firebird's database and DDL triggers, which belong to no table and
    // cannot be written with FOR.
    if (tipo <= 0 || tipo >= 8192 || tabela.trimmed().isEmpty()) return {};
    // Firebird's encoding: the prefix says BEFORE or AFTER, each two bits after it one event.
    const bool antes = ((tipo + 1) & 1) == 0;
    QStringList eventos;
    for (int slot = 1; slot <= 3; ++slot) {
        // Type 17 becomes 18 after the added one, binary 10010: the low bit 0 says BEFORE, slot 1
        // gives 1 (INSERT), slot 2 gives 2 (UPDATE) and slot 3 gives 0, so the result is BEFORE
        // INSERT OR UPDATE.
        const QString a = acao(int(((tipo + 1) >> (slot * 2 - 1)) & 3));
        if (!a.isEmpty()) eventos << a;
    }
    if (eventos.isEmpty()) return {};
    // The source goes in last, because a "%1" inside a trigger body would be taken as a marker by
    // a later arg().
    return QStringLiteral("CREATE OR ALTER TRIGGER %1 FOR %2 %3 %4 %5 POSITION %6\n%7")
        .arg(IdentificadorCitadoSQL(nome.trimmed()), IdentificadorCitadoSQL(tabela.trimmed()),
             ativo ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE"), antes ? QStringLiteral("BEFORE") : QStringLiteral("AFTER"),
             eventos.join(QStringLiteral(" OR ")))
        .arg(posicao)
        .arg(fonte.trimmed());
}

QStringList ProtegeGatilhosBanco(TvdConnection& conexao) {
    struct TGatilho {
        QString nome, tabela, fonte;
        qint64 tipo = 0;
        int posicao = 0;
        bool ativo = true;
    };
    QList<TGatilho> gatilhos;
    {
        // The join drops triggers without a table, and relation type 0 keeps ordinary tables only,
        // leaving out views.
        QSqlQuery q = conexao.Executa(QStringLiteral(
            "SELECT TRIM(T.RDB$TRIGGER_NAME), TRIM(T.RDB$RELATION_NAME), T.RDB$TRIGGER_TYPE, COALESCE(T.RDB$TRIGGER_SEQUENCE, 0), "
            "COALESCE(T.RDB$TRIGGER_INACTIVE, 0), T.RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS T "
            "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = T.RDB$RELATION_NAME "
            "WHERE COALESCE(T.RDB$SYSTEM_FLAG, 0) = 0 AND T.RDB$TRIGGER_SOURCE IS NOT NULL "
            "AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(R.RDB$RELATION_TYPE, 0) = 0 "
            "ORDER BY T.RDB$TRIGGER_NAME"));
        while (q.next()) {
            // The values follow the struct's order and not the SELECT's, hence column 5 before
            // column 2. The activity flag is carried along so that an inactive trigger is still
            // inactive after being rewritten.
            TGatilho g{q.value(0).toString(), q.value(1).toString(), q.value(5).toString(), q.value(2).toLongLong(), q.value(3).toInt(),
                       q.value(4).toInt() == 0};
            if (!g.fonte.contains(QLatin1String(kVariavelAfastaGatilhos))) gatilhos << g;
        }
        q.finish();
    }
    QStringList feitos;
    for (const TGatilho& g : gatilhos) {
        const QString fonte = FonteGatilhoComGuarda(g.fonte);
        const QString ddl = fonte.isEmpty() ? QString() : DeclaracaoGatilho(g.nome, g.tabela, g.tipo, g.posicao, g.ativo, fonte);
        // An unrecognised body or type leaves the trigger as it was and names it in the SQL log;
        // it will still fire when the variable is set.
        if (ddl.isEmpty()) {
            GravaLogSQL(QStringLiteral("Gatilho sem a guarda da exclusão de granja (corpo não reconhecido): ") + g.nome);
            continue;
        }
        try {
            ExecutaDDLTransacaoPropria(conexao, ddl);
            // Reached only when the statement did not throw, so the returned list holds just the
            // triggers rewritten in this call.
            feitos << g.nome;
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("Gatilho %1 sem a guarda da exclusão de granja: %2").arg(g.nome, MensagemDaExcecao(e)));
        }
    }
    return feitos;
}

QStringList ReativaGatilhosInativos(TvdConnection& conexao) {
    QStringList inativos;
    {
        QSqlQuery q = conexao.Executa(QStringLiteral(
            "SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
            "AND RDB$TRIGGER_SOURCE IS NOT NULL AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 1 ORDER BY RDB$TRIGGER_NAME"));
        while (q.next()) inativos << q.value(0).toString();
        // The names are read in full and the query finished before the first ALTER TRIGGER.
        q.finish();
    }
    QStringList religados;
    for (const QString& nome : inativos) {
        try {
            ExecutaDDLTransacaoPropria(conexao, QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(IdentificadorCitadoSQL(nome)));
            religados << nome;
        } catch (const std::exception& e) {
            // One trigger that cannot be switched on is logged, and the loop goes on to the
            // others.
            GravaLogSQL(QStringLiteral("Gatilho %1 inativo não pôde ser ligado: %2").arg(nome, MensagemDaExcecao(e)));
        }
    }
    return religados;
}
