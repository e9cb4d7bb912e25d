/*
 * Reads and maintains user accounts, their access rights and the change log. Most queries are
 * composed by a function that returns the SQL text and run by a companion that takes the
 * connection, so the text can be examined without a database. Codes pass through inteiro and texts
 * through QuotaTextoUsuarios before they join a statement, while password hashes travel as bound
 * values. The application's database type chooses between the Access and the Firebird or Oracle
 * forms. Errors reach the caller, except in the permission check, the password conversion and
 * storage, and the server clock, which log them and return a fallback.
 */
#include "core/sql/Usuarios.h"

#include "core/db/BackupFirebird.h"
#include "core/db/ColunasTexto.h"
#include "core/sql/LiteralSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Cifra.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"
#include "core/util/SenhaUsuario.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace {

// The dialect follows the application-wide database type and not the connection given to each
// function, so the two must agree.
bool ehAccess() { return vdAplicacao.GetvdDBType() == TvdDBType::vddbtypeMSAccess; }
bool ehFirebirdOuOracle() {
    const TvdDBType t = vdAplicacao.GetvdDBType();
    return t == TvdDBType::vddbtypeFirebird || t == TvdDBType::vddbtypeOracle;
}

// Access takes a date between # signs with the month first, so 5 March is written #03/05/...#; the
// apostrophes in the format only keep Qt from reading the # as part of the pattern. The other
// databases get an ISO text cast to TIMESTAMP. Fractions of a second are dropped in both.
QString dataHora(const QDateTime& quando) {
    if (ehAccess()) return quando.toString(QStringLiteral("'#'MM/dd/yyyy hh:mm:ss'#'"));
    return QStringLiteral("CAST('") + quando.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
           QStringLiteral("' AS TIMESTAMP)");
}

// Table and column names come from callers: only plain names reach the text.
QString nomeSimples(const QString& nome) {
    // At most 63 characters, with no dots, quotes or brackets: this is narrower than
    // ExigeIdentificadorSQL, which accepts qualified and quoted names.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]{0,62}$"));
    if (!valido.match(nome).hasMatch()) throw EvdErro(QStringLiteral("Nome inválido: ") + nome);
    return nome;
}

// A key value is passed as a literal; a text that is not one is quoted here.
QString literalChave(const QString& valor) {
    // 12 and 'AB' pass unchanged, AB becomes 'AB' and O'Brien becomes 'O''Brien'. Inside a ready
    // literal the apostrophes must already be doubled, otherwise the whole value is quoted again
    // as plain text. Digits stay unquoted, so a caller that wants them compared as text must pass
    // them quoted.
    static const QRegularExpression numero(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    static const QRegularExpression texto(QStringLiteral("^'([^']|'')*'$"));
    if (numero.match(valor).hasMatch() || texto.match(valor).hasMatch()) return valor;
    return QuotaTextoUsuarios(valor);
}

// A code written unquoted must be an integer.
QString inteiro(const QString& valor) {
    // The number is written again from its parsed value, so " 007 " reaches the SQL as 7 and
    // nothing else of the caller's text does. Blank text, decimals and values beyond 64 bits
    // raise.
    bool ok = false;
    const qlonglong n = valor.trimmed().toLongLong(&ok);
    if (!ok) throw EvdErro(QStringLiteral("'") + valor + QStringLiteral("' não é um valor inteiro válido"));
    return QString::number(n);
}

QString texto(const QSqlQuery& q, const char* campo) {
    // A column missing from the result gives an empty text instead of an error, so a table that
    // does not have one of the columns, such as flCifrada before CriptografaSenhas adds it, can
    // still be read.
    const int i = q.record().indexOf(QLatin1String(campo));
    return i < 0 ? QString() : q.value(i).toString();
}

// Texts are trimmed because fixed-width columns come padded with blanks, which would spoil later
// comparisons. A null flCifrada reads as false, and dtUltimoAcesso stays at its default when the
// column is absent.
TUsuario leLinhaUsuario(const QSqlQuery& q) {
    TUsuario u;
    u.cdUsuario = texto(q, "cdUsuario").trimmed();
    u.nmUsuario = texto(q, "nmUsuario").trimmed();
    u.deSenha = texto(q, "deSenha").trimmed();
    u.flCifrada = texto(q, "flCifrada").trimmed() == QLatin1String("1");
    u.flStatus = texto(q, "flStatus").trimmed();
    u.flAtivo = texto(q, "flAtivo").trimmed();
    u.cdEmpresa = texto(q, "cdEmpresa").trimmed();
    u.flLogado = texto(q, "flLogado").trimmed();
    const int iData = q.record().indexOf(QLatin1String("dtUltimoAcesso"));
    if (iData >= 0) u.dtUltimoAcesso = q.value(iData).toDateTime();
    u.nuComputador = texto(q, "nuComputador").trimmed();
    u.nmWinUser = texto(q, "nmWinUser").trimmed();
    return u;
}

// One value for the whole process, set through DefineVersaoLog and written to each log row as
// nuRelease. Until it is set it is empty, and SQLGravaLog writes NULL.
QString& versaoLog() {
    static QString v;
    return v;
}

}  // namespace

QString QuotaTextoUsuarios(const QString& valor) { return TextoSQL(valor); }

// Access has real booleans, while the other databases keep these flags as the letters S and N. The
// literal must match the column's type in comparisons and inserts alike.
QString LiteralBooleanoUsuarios(bool valor) {
    if (ehAccess()) return valor ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return valor ? QStringLiteral("'S'") : QStringLiteral("'N'");
}

QString SQLSelectUsuarios(const QString& cdSistema, const QString& nome, const QString& senha,
                          const QString& cdEmpresa, const QString& ativo) {
    QStringList l;
    l << QStringLiteral("SELECT *") << QStringLiteral("FROM evdUsuario")
      << QStringLiteral("WHERE cdSistema = ") + inteiro(cdSistema);
    // A blank name, password or company means no filter on that column, whereas the system code is
    // required and the active flag is compared in every case.
    const bool comNome = !nome.trimmed().isEmpty();
    const bool comSenha = !senha.trimmed().isEmpty();
    if (ehAccess() || ehFirebirdOuOracle()) {
        // The name is searched in upper case. Access ignores letter case when it compares text, so
        // there the column needs no UPPER.
        if (comNome)
            l << (ehAccess() ? QStringLiteral("AND nmUsuario = ") : QStringLiteral("AND UPPER( nmUsuario ) = ")) +
                     QuotaTextoUsuarios(nome.toUpper());
        // The stored password is a hash: compared as it stands, letter case included.
        if (comSenha) l << QStringLiteral("AND deSenha = ") + QuotaTextoUsuarios(senha);
    }
    if (!cdEmpresa.trimmed().isEmpty()) l << QStringLiteral("AND cdEmpresa = ") + inteiro(cdEmpresa);
    // Users with a code of zero or less are left out of the plain list; they can be found only
    // when a name or password is given.
    if (!comNome && !comSenha) l << QStringLiteral("AND cdUsuario > 0");
    l << QStringLiteral("AND flAtivo = ") + QuotaTextoUsuarios(ativo);
    l << QStringLiteral("ORDER BY nmUsuario");
    return l.join('\n');
}

std::vector<TUsuario> SelectUsuarios(TvdConnection& conexao, const QString& cdSistema, const QString& nome,
                                     const QString& senha, const QString& cdEmpresa, const QString& ativo) {
    QSqlQuery q = conexao.Executa(SQLSelectUsuarios(cdSistema, nome, senha, cdEmpresa, ativo));
    std::vector<TUsuario> r;
    while (q.next()) r.push_back(leLinhaUsuario(q));
    return r;
}

bool LeUsuario(TvdConnection& conexao, const QString& cdUsuario, TUsuario& usuario) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT * FROM evdUsuario WHERE cdUsuario = ") + inteiro(cdUsuario));
    // When there is no such user the caller's record is left as it was, so the result must be
    // tested before the record is used.
    if (!q.next()) return false;
    usuario = leLinhaUsuario(q);
    return true;
}

QString SQLSelectAutorizacaoUsuario(const QString& cdUsuario, const QString& cdSistema) {
    // Lists what the user may not use: items with permission denied, plus those exclusive to the
    // super user whatever the permission says. The parentheses around the OR are essential, since
    // without them the second condition would escape the user and system filters. An item with no
    // row for the user in evdAcessoUsuario does not appear, because the join drops it.
    return QStringList{QStringLiteral("SELECT IA.nmItemAcesso, IA.deItemAcesso,"),
                       QStringLiteral("IA.flTipoItemAcesso, IA.nmTelaBotaoSearch, AU.flPermissao"),
                       QStringLiteral("FROM evdAcessoUsuario AU, evdItemAcesso IA"),
                       QStringLiteral("WHERE AU.cdItemAcesso=IA.cdItemAcesso"),
                       QStringLiteral("AND AU.cdUsuario=") + inteiro(cdUsuario),
                       QStringLiteral("AND IA.cdSistema=") + inteiro(cdSistema),
                       QStringLiteral("AND (AU.flPermissao = ") + LiteralBooleanoUsuarios(false),
                       QStringLiteral("     OR"),
                       QStringLiteral("     IA.flExclusivoSuper = ") + LiteralBooleanoUsuarios(true) + ')'}
        .join('\n');
}

QSqlQuery SelectAutorizacaoUsuario(TvdConnection& conexao, const QString& cdUsuario) {
    return conexao.Executa(SQLSelectAutorizacaoUsuario(cdUsuario, vdAplicacao.GetSistema()));
}

QString SQLSelectAcessoUsuario(const QString& cdUsuario, const QString& cdItemPai, const QString& controles,
                               bool comFilhos) {
    QStringList l;
    l << QStringLiteral("SELECT") << QStringLiteral("A.cdItemAcesso, A.cdUsuario, A.flPermissao, I.cdItemPai,");
    // Without children the plain description ends the select list. With them, the number of direct
    // children is added as QtdeFilhos and the description of an item that has any starts with "[+]
    // ".
    if (!comFilhos) {
        l << QStringLiteral("I.deItemAcesso");
    } else {
        l << QStringLiteral("(SELECT COUNT(cdItemAcesso)") << QStringLiteral("FROM evdItemAcesso")
          << QStringLiteral("WHERE cdItemPai = A.cdItemAcesso) AS QtdeFilhos,");
        // Access can use the alias QtdeFilhos in the same select list that defines it. The other
        // databases cannot, so there the count is written out again inside the IIF.
        if (ehAccess())
            l << QStringLiteral("IIF(QtdeFilhos > 0, \"[+] \" & I.deItemAcesso, I.deItemAcesso) AS deItemAcesso");
        else
            l << QStringLiteral("IIF((SELECT COUNT(cdItemAcesso) FROM evdItemAcesso WHERE cdItemPai = A.cdItemAcesso) "
                                "> 0, '[+] ' || I.deItemAcesso, I.deItemAcesso) AS deItemAcesso");
    }
    // Items exclusive to the super user are filtered out, so the screen that shows this list
    // cannot offer them.
    l << QStringLiteral("FROM evdItemAcesso I") << QStringLiteral("INNER JOIN evdAcessoUsuario A")
      << QStringLiteral("ON I.cdItemAcesso = A.cdItemAcesso")
      << QStringLiteral("WHERE A.cdUsuario = ") + inteiro(cdUsuario)
      << QStringLiteral("AND I.flExclusivoSuper = ") +
             (ehAccess() ? QStringLiteral("false") : LiteralBooleanoUsuarios(false));
    // With no parent given, items of all levels come back together, ordered by parent.
    if (!cdItemPai.trimmed().isEmpty()) l << QStringLiteral("AND I.cdItemPai = ") + inteiro(cdItemPai);
    // "(3, 7)" is accepted, but "()" is refused because at least one integer is needed; a blank
    // text adds no filter. The pattern is tested on the same trimmed text that is then appended.
    if (!controles.trimmed().isEmpty()) {
        // Only a parenthesised list of integers reaches the text, optionally followed by the
        // one exception the users screen adds: the phase transfer of the last lot phase.
        static const QRegularExpression lista(
            QStringLiteral("^\\(\\s*-?\\d+(\\s*,\\s*-?\\d+)*\\s*\\)"
                           "(\\s+AND\\s+NOT\\s*\\(\\s*I\\.cdControle\\s*=\\s*-?\\d+\\s+AND\\s+I\\.deItemAcesso\\s*=\\s*"
                           "'Transferência entre Fases'\\s*\\))?$"),
            QRegularExpression::CaseInsensitiveOption);
        if (!lista.match(controles.trimmed()).hasMatch())
            throw EvdErro(QStringLiteral("Lista de controles inválida: ") + controles);
        l << QStringLiteral("AND I.cdControle IN ") + controles.trimmed();
    }
    l << QStringLiteral("ORDER BY I.cdItemPai, I.cdItemAcesso");
    return l.join('\n');
}

QSqlQuery SelectAcessoUsuario(TvdConnection& conexao, const QString& cdUsuario, const QString& cdItemPai,
                              const QString& controles, bool comFilhos) {
    return conexao.Executa(SQLSelectAcessoUsuario(cdUsuario, cdItemPai, controles, comFilhos));
}

// The insert names no columns, so the selected values must follow the column order of
// evdAcessoUsuario: user, item, permission. It adds one granted row for each access item and does
// not look for existing ones, so it suits a user who has no rows yet.
QString SQLConcedeTodosAcessos(const QString& cdUsuario) {
    if (ehAccess())
        return QStringList{QStringLiteral("INSERT INTO evdAcessoUsuario"), QStringLiteral("SELECT"),
                           inteiro(cdUsuario) + QStringLiteral(" AS cdUsuario, cdItemAcesso, TRUE as flPermissao"),
                           QStringLiteral("FROM evdItemAcesso")}
            .join('\n');
    return QStringList{QStringLiteral("INSERT INTO evdAcessoUsuario"), QStringLiteral("SELECT"),
                       inteiro(cdUsuario) + QStringLiteral(" cdUsuario, cdItemAcesso,"),
                       LiteralBooleanoUsuarios(true) + QStringLiteral(" flPermissao"),
                       QStringLiteral("FROM evdItemAcesso")}
        .join('\n');
}

void ConcedeTodosAcessos(TvdConnection& conexao, const QString& cdUsuario) {
    conexao.ExecutaComando(SQLConcedeTodosAcessos(cdUsuario));
}

QString SQLSelectArvoreAcesso(const QString& cdUsuario) {
    QStringList l{QStringLiteral(" SELECT X.nmNivel3, X.nmNivel2, X.nmNivel1, X.deItemAcesso, A.flPermissao, X.TipoNivel"),
                  QStringLiteral(" FROM evdAcessoUsuario A,"),
                  QStringLiteral(" (SELECT N3.deItemAcesso AS nmNivel3,"),
                  QStringLiteral(" N3.cdItemAcesso AS cdNivel3,"),
                  QStringLiteral(" N2.deItemAcesso AS nmNivel2,"),
                  QStringLiteral(" N2.cdItemAcesso AS cdNivel2,"),
                  QStringLiteral(" N1.deItemAcesso AS nmNivel1,"),
                  QStringLiteral(" N1.cdItemAcesso AS cdNivel1,"),
                  QStringLiteral(" I.deItemAcesso,"),
                  QStringLiteral(" I.cdItemAcesso AS Nivel,")};
    if (ehAccess())
        l << QStringLiteral(" IIF(I.cdItemAcesso > 0 , 0,") << QStringLiteral("   IIF(N1.cdItemAcesso > 0, 1, 2)) as TipoNivel,")
          << QStringLiteral(" IIF(I.cdItemAcesso > 0 , I.cdItemAcesso,")
          << QStringLiteral("   IIF(N1.cdItemAcesso > 0, N1.cdItemAcesso, N2.cdItemAcesso)) AS cdItemAcesso");
    else
        l << QStringLiteral(" (case when (I.cdItemAcesso > 0) then  I.cdItemAcesso")
          << QStringLiteral("       when (N1.cdItemAcesso > 0) then N1.cdItemAcesso")
          << QStringLiteral("       else  N2.cdItemAcesso end) as cdItemAcesso,")
          << QStringLiteral(" (case when I.cdItemAcesso > 0 then 0") << QStringLiteral("       when N1.cdItemAcesso > 0 then 1")
          << QStringLiteral("       else 2 end) as TipoNivel");
    // The left joins keep branches that end early. An N3 with no children gets a null
    // cdItemAcesso, so the final comparison with A.cdItemAcesso drops it.
    l << QStringLiteral(" FROM (((evdItemAcesso N3")
      << QStringLiteral(" LEFT JOIN evdItemAcesso N2 ON N2.cdItemPai = N3.cdItemAcesso)")
      << QStringLiteral(" LEFT JOIN evdItemAcesso N1 ON N1.cdItemPai = N2.cdItemAcesso)")
      << QStringLiteral(" LEFT JOIN evdItemAcesso I ON I.cdItemPai = N1.cdItemAcesso)")
      << QStringLiteral(" WHERE N3.cdItemPai = 1 ) X") << QStringLiteral(" WHERE A.cdUsuario = ") + inteiro(cdUsuario)
      << QStringLiteral(" AND A.cdItemAcesso = X.cdItemAcesso")
      << QStringLiteral(" ORDER BY X.cdNivel3, X.cdNivel2, X.cdNivel1, X.Nivel");
    return l.join('\n');
}

QSqlQuery SelectArvoreAcesso(TvdConnection& conexao, const QString& cdUsuario) {
    return conexao.Executa(SQLSelectArvoreAcesso(cdUsuario));
}

// A blank item code means the action is not controlled, and an item with no row for this user is
// allowed too. Denial comes from a row whose flag is not a yes, or from an error. The code is
// converted inside the try, so one that is not an integer is logged and denied instead of raising.
bool TemPermissao(TvdConnection& conexao, const QString& cdItemAcesso) {
    if (cdItemAcesso.trimmed().isEmpty()) return true;
    try {
        QSqlQuery q = conexao.Executa(QStringLiteral("select flPermissao from evdAcessoUsuario\nwhere cdItemAcesso = ") +
                                      inteiro(cdItemAcesso) + QStringLiteral("\n  and cdUsuario = ") +
                                      inteiro(vdAplicacao.GetcdUsuario()));
        if (!q.next()) return true;
        // The flag's spelling depends on the database and driver: S for letter columns, TRUE, 1 or
        // -1 for booleans, -1 being how Access stores true.
        const QString v = q.value(0).toString().trimmed().toUpper();
        return v == QLatin1String("S") || v == QLatin1String("TRUE") || v == QLatin1String("1") ||
               v == QLatin1String("-1");
    } catch (const std::exception& e) {
        // Rights that cannot be read are not granted.
        GravaLogSQL(QStringLiteral("TemPermissao: ") + MensagemDaExcecao(e));
        return false;
    }
}

namespace {

constexpr int kTamanhoSenha = 100;

}  // namespace

namespace {

// Stores a hash for the user through a bound value (so it reaches no SQL log); throws
// with the engine's text when the row cannot be written. False when there is no such user.
bool gravaHash(TvdConnection& conexao, const QString& cdUsuario, const QString& hash) {
    // The values are bound by position, hash first and user code second. Hash and flCifrada change
    // in one statement, so the mark cannot disagree with what is stored. No transaction is opened
    // here; both callers wrap the call in a TEscopoTransacao and commit it.
    QSqlQuery q(conexao.Database());
    q.prepare(QStringLiteral("UPDATE evdUsuario SET deSenha = ?, flCifrada = 1 WHERE cdUsuario = ?"));
    q.addBindValue(hash);
    q.addBindValue(cdUsuario.toLongLong());
    if (!q.exec()) throw EvdErro(q.lastError().text());
    return q.numRowsAffected() > 0;
}

}  // namespace

// Can be run again at any time: values that are already hashes are skipped, and so are empty
// passwords already marked. The result is the number of rows rewritten, and 0 means either that
// nothing was left to convert or that an error was logged.
int CriptografaSenhas(TvdConnection& conexao) {
    int convertidas = 0;
    try {
        // The columns are prepared before the transaction below opens, because Firebird lets a new
        // column be used only after the change that adds it is committed. The query with 1 = 0
        // returns no rows and serves to learn the column names. Firebird's deSenha is widened only
        // when too short, while on Access the ALTER runs at each call.
        const bool firebird = vdAplicacao.GetvdDBType() == TvdDBType::vddbtypeFirebird;
        if (!conexao.Executa(QStringLiteral("SELECT * FROM evdUsuario WHERE 1 = 0")).record().contains(QStringLiteral("flCifrada")))
            conexao.ExecutaComando(QStringLiteral("ALTER TABLE evdUsuario ADD flCifrada INTEGER"));
        // A hash needs more room than the ciphered text did.
        if (firebird && TamanhoColunaTexto(conexao, QStringLiteral("evdUsuario"), QStringLiteral("deSenha")) < kTamanhoSenha)
            conexao.ExecutaComando(QStringLiteral("ALTER TABLE evdUsuario ALTER deSenha TYPE VARCHAR(%1)").arg(kTamanhoSenha));
        else if (vdAplicacao.GetvdDBType() == TvdDBType::vddbtypeMSAccess)
            conexao.ExecutaComando(QStringLiteral("ALTER TABLE evdUsuario ALTER deSenha TEXT(%1)").arg(kTamanhoSenha));

        // Every password still ciphered or in the clear becomes a hash now, all in one
        // transaction: no old value stays readable in the table until its user's next login.
        // The hash is taken of the same text the login compared, so each user keeps the password.
        TEscopoTransacao escopo(conexao);
        QSqlQuery q = conexao.Executa(QStringLiteral("SELECT cdUsuario, deSenha, flCifrada FROM evdUsuario"));
        // The rows are collected first and the query is finished before any update, so the table
        // is not changed under an open cursor.
        std::vector<std::pair<QString, QString>> antigas;
        while (q.next()) {
            const QString armazenada = q.value(1).toString().trimmed();
            // This test comes before the look at flCifrada, because gravaHash sets that mark to 1
            // for hashes as well; without it a hash would be deciphered as if it were an old
            // password.
            if (EhHashSenha(armazenada)) continue;
            const bool cifrada = q.value(2).toInt() == 1;
            if (cifrada && armazenada.isEmpty()) continue;  // no password yet, already marked
            // The mark decides how the old value is read: with 1 it is deciphered, with 0 or null
            // it is taken as the password itself. An empty unmarked value is also collected, so
            // that it gets its mark and is skipped next time.
            QString senha = cifrada ? Descriptografa(armazenada) : armazenada;
            // A ciphered text that does not decipher matched no typed password before either;
            // its hash is of a text nobody can type, so the user stays refused (never "no password").
            if (cifrada && senha.isEmpty()) senha = QStringLiteral("\x01indecifravel");
            antigas.emplace_back(q.value(0).toString(), senha);
        }
        q.finish();
        for (auto& [cd, senha] : antigas) {
            // A user without a password keeps an empty value and gets no hash of an empty text. An
            // empty hash for a real password means that hashing failed, and the exception leaves
            // before Commit, so no user is converted alone.
            const QString hash = senha.isEmpty() ? QString() : GeraHashSenha(senha);
            if (!senha.isEmpty() && hash.isEmpty()) throw EvdErro(QStringLiteral("sem fonte aleatória para o sal"));
            gravaHash(conexao, cd, hash);
            // Overwrites this copy of the readable password as soon as its hash has been written.
            senha.fill(QChar(u'\0'));
            ++convertidas;
        }
        escopo.Commit();
    } catch (const std::exception& e) {
        // Returns 0 and not the running count, which may already have grown for rows that were
        // never committed.
        GravaLogSQL(QStringLiteral("CriptografaSenhas: ") + MensagemDaExcecao(e));
        return 0;
    }
    // The old values stay in the freed space of the pages (a sweep does not clear it): the
    // database is written anew from a backup, once, right after the conversion.
    if (convertidas > 0 && vdAplicacao.GetvdDBType() == TvdDBType::vddbtypeFirebird && !conexao.InTransaction()) {
        // A non-empty result is the reason the rewrite failed. It is only logged, because the
        // hashes are already committed and the conversion still counts.
        const QString motivo = RegravaBancoPorCopia(conexao);
        if (!motivo.isEmpty()) GravaLogSQL(QStringLiteral("CriptografaSenhas: as páginas livres não foram limpas: ") + motivo);
    }
    return convertidas;
}

// False covers two cases: no user has this code, which leaves no trace, or the write failed, which
// is logged. The hash is stored as received, so the caller must have generated it beforehand.
bool GravaHashSenhaUsuario(TvdConnection& conexao, const QString& cdUsuario, const QString& hash) {
    try {
        TEscopoTransacao escopo(conexao);
        const bool gravou = gravaHash(conexao, cdUsuario, hash);
        escopo.Commit();
        return gravou;
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("GravaHashSenhaUsuario: ") + MensagemDaExcecao(e));
        return false;
    }
}

void DefineVersaoLog(const QString& versao) { versaoLog() = versao; }
QString VersaoLog() { return versaoLog(); }

QString SQLGravaLog(const QString& cdEmpresa, const QString& informacao, const QString& guid,
                    const QString& valorPK, const QString& tabela, const QString& form, const QString& operacao,
                    const QString& cdUsuario, const QDateTime& quando) {
    // Access has no sequence here, so the next key is the highest plus one: 41 gives 42, and an
    // empty table, whose maximum is null, gives 0 + 1. The other databases take it from
    // seq_evdLog.
    const QString cdLog = ehAccess() ? QStringLiteral("(select IIF(max(cdLog)>0,max(cdLog),0) from evdLog)+1")
                                     : QStringLiteral("NEXT VALUE FOR seq_evdLog");
    // Used for the optional values, where empty text becomes NULL. Table, form, operation and key
    // value are quoted even when empty.
    const auto ouNulo = [](const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : QuotaTextoUsuarios(v); };
    const QString empresa = cdEmpresa.trimmed().isEmpty() ? QStringLiteral("NULL") : inteiro(cdEmpresa);
    // The values are matched to the column list by position, so both must change together; the
    // aliases have no effect. The row is selected from evdUsuario, so an unknown user code logs
    // nothing and raises no error. LEFT keeps the first 255 characters of the information.
    return QStringList{QStringLiteral("INSERT INTO evdLog(cdLog, cdEmpresa, cdUsuario, "),
                       QStringLiteral("   flOperacao, nmForm, nmTabela, ValorPK, GuidPK, dtRegistro, deInfo, nuRelease)"),
                       QStringLiteral(" SELECT ") + cdLog + QStringLiteral(" as cdLog, ") + empresa +
                           QStringLiteral(" as cdEmpresa, cdusuario ,") + QuotaTextoUsuarios(operacao) +
                           QStringLiteral(" as floperacao, ") + QuotaTextoUsuarios(form) + QStringLiteral(" as nmform,"),
                       QuotaTextoUsuarios(tabela) + QStringLiteral(" as nmtabela,") + QuotaTextoUsuarios(valorPK) +
                           QStringLiteral(" as vlpk, ") + ouNulo(guid) + QStringLiteral(" as guidpk,") + dataHora(quando) +
                           QStringLiteral(" as dtregistro, LEFT(") + ouNulo(informacao) + QStringLiteral(",255) as deinfo"),
                       QStringLiteral(",") + ouNulo(versaoLog()) + QStringLiteral(" as nurelease"),
                       QStringLiteral("FROM evdUsuario WHERE cdUsuario = ") + inteiro(cdUsuario)}
        .join('\n');
}

// The time is that of the machine running the program, not the one GetDataHoraServidor reads.
// Errors reach the caller, including the refusal by TextoSQL of a character the database cannot
// hold.
void GravaLog(TvdConnection& conexao, const QString& cdEmpresa, const QString& informacao, const QString& guid,
              const QString& valorPK, const QString& tabela, const QString& form, const QString& operacao,
              const QString& cdUsuario) {
    conexao.ExecutaComando(
        SQLGravaLog(cdEmpresa, informacao, guid, valorPK, tabela, form, operacao, cdUsuario, QDateTime::currentDateTime()));
}

void RetornaGuidRegistro(TvdConnection& conexao, const QString& tabela, QString& informacao, QString& guid,
                         const QString& valorPK, const QString& campoChave) {
    // Both results are cleared first, so a record that is not found leaves them empty and not with
    // values from an earlier call.
    informacao.clear();
    guid.clear();
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT * FROM ") + nomeSimples(tabela) + QStringLiteral(" WHERE ") +
                                  nomeSimples(campoChave) + QStringLiteral(" = ") + literalChave(valorPK));
    if (!q.next()) return;
    const QSqlRecord rec = q.record();
    // Builds a summary such as "CDMATRIZ:12;NUPARTO:3;" from the fields in table order. The GUID
    // goes to its own result, and company, registration date and null fields are left out.
    for (int i = 0; i < rec.count(); ++i) {
        const QString nome = rec.fieldName(i).toUpper();
        if (nome == QLatin1String("GUID")) {
            guid = q.value(i).toString();
            continue;
        }
        if (nome == QLatin1String("CDEMPRESA") || nome == QLatin1String("DTREGISTRO") || q.isNull(i)) continue;
        // A stored password (its hash included) never reaches the change log.
        if (nome.contains(QLatin1String("SENHA"))) continue;
        informacao += nome + ':' + q.value(i).toString() + ';';
    }
    // Each double quote becomes four apostrophes. The cut to 255 comes afterwards because the
    // replacement lengthens the text; in the other order the result could pass the limit.
    informacao.replace('"', QLatin1String("''''"));
    informacao = informacao.left(255);
}

void GravaDataUltimoBackup(TvdConnection& conexao, const QString& valorPK) {
    const QString sistema = vdAplicacao.GetSistema().trimmed();
    // For any other system code nothing happens at all: neither the date nor the log row is
    // written.
    if (sistema != QLatin1String("10") && sistema != QLatin1String("12")) return;
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // There is no WHERE, so each row of emrConfig gets the date. The log row follows the update,
    // so a failed update leaves no record of a finished backup.
    conexao.ExecutaComando(QStringLiteral("UPDATE emrConfig SET dtUltimoBackup = ") +
                           (ehAccess() ? QStringLiteral("#") + QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")) + '#'
                                       : QStringLiteral("CAST('") + hoje + QStringLiteral("' AS DATE)")));
    GravaLog(conexao, vdAplicacao.GetEmpresa(), {}, {}, valorPK, QStringLiteral("Backup"), QStringLiteral("Backup"),
             QStringLiteral("B"), vdAplicacao.GetcdUsuario());
}

// Written for any system code, unlike the closing record above, and told apart from it by
// operation T instead of B.
void GravaInicioBackup(TvdConnection& conexao, const QString& valorPK) {
    GravaLog(conexao, vdAplicacao.GetEmpresa(), {}, {}, valorPK, QStringLiteral("InicioBackup"),
             QStringLiteral("InicioBackup"), QStringLiteral("T"), vdAplicacao.GetcdUsuario());
}

// An invalid QDateTime comes back for other database types, for an empty result and after an
// error, so callers must check it. On Access the query reads evdUsuario just to get one row, so
// that table must not be empty; Firebird's rdb$database has exactly one.
QDateTime GetDataHoraServidor(TvdConnection& conexao) {
    QString sql;
    if (ehAccess()) sql = QStringLiteral("select top 1 now() AS DATAHORA from evdUsuario");
    else if (vdAplicacao.GetvdDBType() == TvdDBType::vddbtypeFirebird)
        sql = QStringLiteral("select current_timestamp AS DATAHORA from rdb$database ");
    else return {};
    try {
        QSqlQuery q = conexao.Executa(sql);
        if (q.next()) return q.value(0).toDateTime();
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("GetDataHoraServidor: ") + MensagemDaExcecao(e));
    }
    return {};
}

// A farm's access item is found by two marks that must agree: for company 15 the name is '15' and
// the code is 2000 + 15 = 2015. The company goes through inteiro first, so "015" also looks for
// '15'.
QString SQLRetornaGranjasUsuario(const QString& cdUsuario, const QString& cdSistema, const QString& cdEmpresa) {
    const QString empresa = inteiro(cdEmpresa);
    return QStringList{QStringLiteral("SELECT U.cdusuario AS cdUsuario, I.nmItemAcesso AS cdEmpresa, "),
                       QStringLiteral("       deItemAcesso AS nmEmpresa, A.flPermissao "),
                       QStringLiteral("FROM (evdUsuario U "),
                       QStringLiteral("      INNER JOIN (evdAcessoUsuario A "),
                       QStringLiteral("                  INNER JOIN evdItemAcesso I ON A.cdItemAcesso =  I.cdItemAcesso) "),
                       QStringLiteral("      ON U.cdUsuario = A.cdUsuario) "),
                       QStringLiteral("WHERE U.cdUsuario = ") + inteiro(cdUsuario),
                       QStringLiteral("AND U.cdSistema = ") + inteiro(cdSistema),
                       QStringLiteral("AND I.nmItemAcesso = ") + QuotaTextoUsuarios(empresa),
                       QStringLiteral("AND I.cdItemAcesso = (2000 +") + empresa + ')',
                       QStringLiteral("AND A.flPermissao = ") + LiteralBooleanoUsuarios(true)}
        .join('\n');
}

// The row itself is the answer: one exists only when the permission is granted.
bool RetornaGranjasUsuario(TvdConnection& conexao, const QString& cdUsuario, const QString& cdSistema,
                           const QString& cdEmpresa) {
    return conexao.Executa(SQLRetornaGranjasUsuario(cdUsuario, cdSistema, cdEmpresa)).next();
}

void RegistraLoginUsuario(TvdConnection& conexao, const QString& cdUsuario, const QString& nuComputador,
                          const QString& nmWinUser) {
    // The time of access comes from the database engine, so it does not depend on the clock format
    // or settings of the user's machine.
    const QString agora = ehAccess() ? QStringLiteral("Now()") : QStringLiteral("CURRENT_TIMESTAMP");
    conexao.ExecutaComando(QStringLiteral("UPDATE evdUsuario SET flLogado = 'S', dtUltimoAcesso = ") + agora +
                           QStringLiteral(", nuComputador = ") + QuotaTextoUsuarios(nuComputador) +
                           QStringLiteral(", nmWinUser = ") + QuotaTextoUsuarios(nmWinUser) +
                           QStringLiteral(" WHERE cdUsuario = ") + inteiro(cdUsuario));
}

// Only the mark is cleared; the last access, computer and Windows user remain as the login left
// them.
void RegistraSaidaUsuario(TvdConnection& conexao, const QString& cdUsuario) {
    conexao.ExecutaComando(QStringLiteral("UPDATE evdUsuario SET flLogado = 'N' WHERE cdUsuario = ") + inteiro(cdUsuario));
}

// Reads the first row alone; an empty table, a null or anything but S means no.
bool UsaLoginADWindows(TvdConnection& conexao) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT FLLoginADWindows FROM EMRCONFIG "));
    return q.next() && q.value(0).toString().trimmed().toUpper() == QLatin1String("S");
}

// The account name is compared as given, without the UPPER that SQLSelectUsuarios applies. An
// empty result means that no active user has that name.
QString RetornaUsuarioWindows(TvdConnection& conexao, const QString& nomeConta) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT CDUSUARIO FROM EVDUSUARIO WHERE NMUSUARIO = ") +
                                  QuotaTextoUsuarios(nomeConta) + QStringLiteral("      AND FLATIVO = 'S' "));
    return q.next() ? q.value(0).toString() : QString();
}

// A user with flstatus '1' enters any farm without a look at the rights. Others need a granted row
// for the item whose name is the company code. That code is compared as text here, so "015" and
// "15" are different, and the name must belong to a single item because a subquery after "=" may
// return only one row.
bool PodeEntrarGranja(TvdConnection& conexao, const QString& cdUsuario, const QString& cdEmpresa) {
    if (conexao.Executa(QStringLiteral(" select cdusuario from evdUsuario  where cdusuario = ") + inteiro(cdUsuario) +
                        QStringLiteral("      and flstatus = '1' "))
            .next())
        return true;
    return conexao
        .Executa(QStringLiteral(" select * from evdacessousuario a  where a.cdusuario = ") + inteiro(cdUsuario) +
                 QStringLiteral("      and a.flpermissao = 'S' "
                                "      and a.cditemacesso = (select cditemacesso from evditemacesso where nmitemacesso = ") +
                 QuotaTextoUsuarios(cdEmpresa) + ')')
        .next();
}
