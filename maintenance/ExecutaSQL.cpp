/*
 * Runs a console script of SQL statements in one transaction and keeps a history of them. The text
 * is split into statements, each is checked against the refusals before the first one runs, and
 * each is then classified to decide whether it is opened as a query or executed and whether its
 * error may be ignored. The history is written through a second connection, so its rows outlive a
 * rollback of the script. Passwords are masked in statements before they reach the history or an
 * error text.
 */
#include "maintenance/ExecutaSQL.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/ConexaoValores.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QSet>

namespace {

// Where the escapes wait while the script is split: characters no statement can hold.
const QChar kPontoVirgula(0xE03B);
// Both marks are private-use code points. They are turned back in each statement, so a script that
// really held one would get '@' or ';' in its place.
const QChar kArroba(0xE040);

QString desfazEscapes(QString s) {
    s.replace(kPontoVirgula, QLatin1Char(';'));
    s.replace(kArroba, QLatin1Char('@'));
    return s;
}

// Group 1 keeps the keyword with its blanks, group 2 the text between the quotes, where a doubled
// quote does not end the literal: PASSWORD 'a''b' captures a''b. The pattern is compiled once and
// shared.
const QRegularExpression& reSenha() {
    static const QRegularExpression re(QStringLiteral("\\b(PASSWORD\\s+)'((?:[^']|'')*)'"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The statement's words in upper case, string literals and comments left out.
QSet<QString> palavras(const QString& comando) {
    QString limpo;
    limpo.reserve(comando.size());
    for (int i = 0; i < comando.size(); ++i) {
        const QChar c = comando.at(i);
        // Skips to the closing quote, taking a doubled quote as part of the text. A literal left
        // open runs to the end of the statement.
        if (c == QLatin1Char('\'')) {
            ++i;
            while (i < comando.size()) {
                if (comando.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < comando.size() && comando.at(i + 1) == QLatin1Char('\'')) ++i;
                    else break;
                }
                ++i;
            }
            // The blank keeps the words on both sides of the removed text from joining into one.
            limpo += QLatin1Char(' ');
        } else if (c == QLatin1Char('-') && i + 1 < comando.size() && comando.at(i + 1) == QLatin1Char('-')) {
            while (i < comando.size() && comando.at(i) != QLatin1Char('\n')) ++i;
            limpo += QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && i + 1 < comando.size() && comando.at(i + 1) == QLatin1Char('*')) {
            const int fim = comando.indexOf(QStringLiteral("*/"), i + 2);
            // Stops on the slash that closes the comment, which the loop then steps over; an open
            // comment swallows the rest.
            i = fim < 0 ? comando.size() : fim + 1;
            limpo += QLatin1Char(' ');
        } else {
            limpo += c;
        }
    }
    QSet<QString> r;
    QString palavra;
    const auto fecha = [&] {
        if (!palavra.isEmpty()) r.insert(palavra.toUpper());
        palavra.clear();
    };
    // '_' and '$' belong to words, so DROP_DATE is one word and does not count as DROP.
    for (const QChar c : limpo) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) palavra += c;
        else fecha();
    }
    // The last word has no separator behind it, so it has to be stored here.
    fecha();
    return r;
}

QString mensagemErro(const std::exception& e) {
    if (const auto* b = dynamic_cast<const EvdErro*>(&e)) return b->Mensagem();
    return QString::fromUtf8(e.what());
}

EvdErro problema(const QString& comando, const std::exception& e) {
    return EvdErro(QStringLiteral("Ocorreu um problema.\r\n\r\nComando:") + MascaraSenhasSQL(comando.trimmed()) +
                   QStringLiteral("\r\nMensagem:\r\n") + mensagemErro(e));
}

}  // namespace

// Splits at the terminator, first ';', until the end mark, first '@'. "a;b" becomes "a;b@" and
// gives "a" and "b". Quotes are not looked at: a ';' inside a literal splits the statement and an
// '@' ends the script, dropping what follows, unless it is written with two backslashes before it.
QStringList DivideScriptSQL(const QString& texto) {
    QStringList comandos;
    QString script = texto.trimmed();
    if (script.isEmpty()) return comandos;
    QChar terminador = QLatin1Char(';');
    QChar fim = QLatin1Char('@');
    if (script.back() != fim) script += fim;
    script.replace(QStringLiteral("\\\\;"), QString(kPontoVirgula));
    script.replace(QStringLiteral("\\\\@"), QString(kArroba));

    int p = 0;
    while (p < script.size() && script.at(p) != fim) {
        int q = p;
        while (q < script.size() && script.at(q) != terminador && script.at(q) != fim) ++q;
        if (q >= script.size()) q = script.size() - 1;  // the end mark moved away from the end
        const bool noTerminador = script.at(q) == terminador;
        QString comando = desfazEscapes(script.mid(p, q - p));
        // SET TERM is obeyed here and not returned as a statement. In "SET TERM ^ ;" the piece
        // before ';' ends in '^', which becomes the terminator, so the semicolons of a procedure
        // body no longer split it until "SET TERM ; ^" puts ';' back.
        if (comando.toUpper().contains(QLatin1String("SET TERM"))) {
            const QString aparado = comando.trimmed();
            const QChar novo = aparado.isEmpty() ? QChar() : aparado.back();
            if (!novo.isNull() && novo != QLatin1Char('\n') && novo != QLatin1Char('\r') && novo != QLatin1Char(' ')) {
                if (noTerminador) {
                    terminador = novo;
                } else {
                    // A SET TERM closed by the end mark changes the end mark instead. The script's
                    // last character is rewritten to match, as the loop would otherwise no longer
                    // find its end there.
                    fim = novo;
                    script[script.size() - 1] = novo;
                }
            }
            comando.clear();
        }
        // A terminator followed by ']' stays in the statement, which still ends there: "a;]b"
        // gives "a;]" and "b".
        if (noTerminador && q + 1 < script.size() && script.at(q + 1) == QLatin1Char(']')) {
            comando += terminador + QStringLiteral("]");
            ++q;
        }
        if (!comando.trimmed().isEmpty()) comandos << comando;
        p = q;
        // At the end mark p stays where it is, which is what stops the loop.
        if (script.at(p) != fim) ++p;
    }
    return comandos;
}

// The order of the tests decides. DROP comes first, so "ALTER TABLE T DROP C" may also fail
// without stopping the script. EXECUTE PROCEDURE is caught by PROCEDURE and executed, while
// EXECUTE BLOCK with RETURNS is opened. "INSERT INTO A SELECT" and "SELECT ... FOR UPDATE" are
// executed because of INTO and UPDATE. The second value says whether the statement counts as
// changing data.
TClasseComandoSQL ClassificaComandoSQL(const QString& comando) {
    const QSet<QString> w = palavras(comando);
    const auto tem = [&](const char* p) { return w.contains(QString::fromLatin1(p)); };
    if (tem("DROP")) return {TAcaoComandoSQL::ExecutaIgnorandoErro, true};
    if (tem("PROCEDURE") || tem("TRIGGER")) return {TAcaoComandoSQL::Executa, true};
    if (tem("EXECUTE")) return {tem("RETURNS") ? TAcaoComandoSQL::Abre : TAcaoComandoSQL::Executa, true};
    if (tem("DELETE") || tem("ALTER")) return {TAcaoComandoSQL::Executa, true};
    if (tem("SELECT") && !tem("INTO") && !tem("UPDATE")) return {TAcaoComandoSQL::Abre, false};
    return {TAcaoComandoSQL::Executa, true};
}

QString MascaraSenhasSQL(const QString& comando) {
    QString r = comando;
    return r.replace(reSenha(), QStringLiteral("\\1'***'"));
}

QString RecusaComandoSQL(const QString& comando) {
    const QString texto = comando.toUpper();
    // Matched against the whole text in upper case, literals and comments included. It also covers
    // CREATE OR ALTER USER and ALTER CURRENT USER.
    static const QRegularExpression usuario(QStringLiteral("\\b(CREATE|ALTER|DROP|RECREATE)\\s+(OR\\s+ALTER\\s+)?(CURRENT\\s+)?USER\\b"));
    if (usuario.match(texto).hasMatch())
        return QStringLiteral("O console não executa comandos de usuários do banco de dados (CREATE, ALTER ou DROP USER): "
                              "eles alcançariam os usuários do Firebird deste computador.");
    if (texto.contains(QLatin1String("EVDHISTORICOSQL"))) {
        const QSet<QString> w = palavras(comando);
        // Being opened as a query is not enough: an EXECUTE BLOCK with RETURNS is opened too and
        // could write. The text must also begin with SELECT, so one with a comment in front is
        // refused.
        const bool leitura = ClassificaComandoSQL(comando).acao == TAcaoComandoSQL::Abre && !w.contains(QStringLiteral("EXECUTE")) &&
                             texto.trimmed().startsWith(QLatin1String("SELECT"));
        if (!leitura)
            return QStringLiteral("O console não altera o histórico de comandos (evdHistoricoSQL): ele guarda o que o console executou.");
    }
    return {};
}

// The count serves only as a probe: an exception is taken to mean that the table is missing. If
// creating it fails too, that is logged and the caller goes on.
void CriaTabelaHistoricoSQL(TvdConnection& conexao) {
    try {
        conexao.Executa(QStringLiteral("select count(*) from evdHistoricoSql"));
        return;
    } catch (const std::exception&) {
    }
    try {
        ExecutaDDLTransacaoPropria(conexao, QStringLiteral("create table evdHistoricoSQL (  IDREGISTRO INTEGER GENERATED BY DEFAULT AS "
                                                           "IDENTITY PRIMARY KEY,  created timestamp default CURRENT_TIMESTAMP,  "
                                                           "deSQL varchar(2048),  deResultado varchar(1024))"));
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("evdHistoricoSQL: ") + mensagemErro(e));
    }
}

// If the second connection cannot be opened, m_propria stays null and both recording methods do
// nothing, so scripts still run without a history.
THistoricoSQL::THistoricoSQL(TvdConnection& conexao) : m_conexao(conexao) {
    try {
        m_propria = AbreConexaoIrma(conexao, QStringLiteral("historico"));
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("evdHistoricoSQL: ") + mensagemErro(e));
    }
}

THistoricoSQL::~THistoricoSQL() {
    if (m_propria) m_propria->Close();
}

qint64 THistoricoSQL::Registra(const QString& comando) {
    // Masking comes before the cut to 2048 characters, since a cut through a password would remove
    // the closing quote the pattern needs.
    const QString texto = MascaraSenhasSQL(comando.trimmed());
    if (texto.isEmpty() || !m_propria) return 0;
    try {
        TEscopoTransacao escopo(*m_propria);
        QSqlQuery q = m_propria->Executa(QStringLiteral("INSERT INTO evdHistoricoSQL (deSQL, deResultado) VALUES (%1, %2) RETURNING IDREGISTRO")
                                             .arg(TextoSQL(texto.left(2048)), TextoSQL(QStringLiteral("Em execução"))),
                                         QStringLiteral("Histórico do console"));
        const qint64 id = q.next() ? q.value(0).toLongLong() : 0;
        // The id is read and the query finished before the commit ends its transaction.
        q.finish();
        escopo.Commit();
        return id;
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("evdHistoricoSQL: ") + mensagemErro(e));
        // 0 stands for "not recorded", and Resultado ignores it.
        return 0;
    }
}

void THistoricoSQL::Resultado(qint64 registro, const QString& resultado) {
    if (registro <= 0 || !m_propria) return;
    try {
        TEscopoTransacao escopo(*m_propria);
        m_propria->ExecutaComando(QStringLiteral("UPDATE evdHistoricoSQL SET deResultado = %1 WHERE IDREGISTRO = %2")
                                      .arg(TextoSQL(MascaraSenhasSQL(resultado).left(1024)))
                                      .arg(registro),
                                  QStringLiteral("Histórico do console"));
        escopo.Commit();
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("evdHistoricoSQL: ") + mensagemErro(e));
    }
}

TResultadoExecucaoSQL ExecutaScriptSQL(TvdConnection& conexao, const QString& script) {
    TResultadoExecucaoSQL r;
    QElapsedTimer relogio;
    relogio.start();
    const QStringList comandos = DivideScriptSQL(script);
    if (comandos.isEmpty()) return r;
    // Checks the whole script first, so a refused last statement means that none was run or
    // recorded.
    for (const QString& comando : comandos)
        if (const QString recusa = RecusaComandoSQL(comando); !recusa.isEmpty()) throw EvdErro(recusa);
    THistoricoSQL historico(conexao);
    QList<qint64> executados;
    // Marks the statements already recorded as undone, except the one given, which keeps its own
    // error text.
    const auto desfeitos = [&](qint64 exceto) {
        for (qint64 id : executados)
            if (id != exceto) historico.Resultado(id, QStringLiteral("Desfeito: o script não foi concluído."));
    };
    TEscopoTransacao escopo(conexao);
    for (const QString& comando : comandos) {
        // The trace logs every statement: a password typed here is masked there too.
        for (auto it = reSenha().globalMatch(comando); it.hasNext();)
            RegistraSegredo(it.next().captured(2).replace(QStringLiteral("''"), QStringLiteral("'")));
        const TClasseComandoSQL classe = ClassificaComandoSQL(comando);
        // Recorded before it runs, so the row exists even if the statement never comes back.
        const qint64 registro = historico.Registra(comando);
        executados << registro;
        auto q = std::make_shared<TvdQuery>(&conexao);
        q->SQL() << comando;
        try {
            if (classe.acao == TAcaoComandoSQL::Abre) {
                q->Open();
                r.registros = q->RecordCount();
                r.consulta = q;
            } else {
                r.registros = q->ExecSQL();
                // Only the last statement's outcome is kept: an UPDATE after a SELECT drops the
                // SELECT's rows from the result.
                r.consulta.reset();
            }
            historico.Resultado(registro, QStringLiteral("Executado: %1 registro(s).").arg(r.registros));
        } catch (const std::exception& e) {
            // An error outside the DROP class ends the script: this row gets the error, the
            // earlier ones are marked as undone, and the throw leaves the transaction without a
            // commit.
            if (classe.acao != TAcaoComandoSQL::ExecutaIgnorandoErro) {
                historico.Resultado(registro, QStringLiteral("Erro: ") + mensagemErro(e));
                desfeitos(registro);
                throw problema(comando, e);
            }
            GravaLogSQL(QStringLiteral("Console SQL, DROP ignorado: ") + mensagemErro(e));
            historico.Resultado(registro, QStringLiteral("Erro ignorado: ") + mensagemErro(e));
            r.registros = 0;
            r.consulta.reset();
        }
        // Set for an ignored DROP as well, and the counter below includes it too.
        if (classe.altera) r.alterou = true;
        ++r.comandos;
    }
    try {
        escopo.Commit();
    } catch (const std::exception& e) {
        // No row has the id 0, so here every recorded statement is marked as undone.
        desfeitos(0);
        throw problema(QStringLiteral("COMMIT"), e);
    }
    r.milissegundos = relogio.elapsed();
    return r;
}

// 3725045 ms gives "01:02:05:45": hours, minutes, seconds and milliseconds. A negative time counts
// as 0, and hours above 99 simply take more digits.
QString FormataTempoSQL(qint64 ms) {
    if (ms < 0) ms = 0;
    return QStringLiteral("%1:%2:%3:%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg((ms / 60000) % 60, 2, 10, QLatin1Char('0'))
        .arg((ms / 1000) % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000);
}
