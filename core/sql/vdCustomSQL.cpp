/*
 * Builds SQL text in the dialect of the connected database and runs small look-ups: key bases,
 * extreme dates, counts and seeks. The getFormated... methods turn values into literals; the
 * look-ups join names, conditions and values exactly as given, so callers format the values first.
 * A look-up closes the caller's query, replaces its SQL, opens it and leaves it open on the
 * result. On Firebird and Oracle, GetMaxField and GetMaxFieldEntre also depend on a generator list
 * kept in the object and filled on first need. For a kind without a branch, the look-ups that
 * choose a dialect raise, while some formatters return an empty text.
 */
#include "core/sql/vdCustomSQL.h"
#include "core/sql/GeradoresChave.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"

TvdCustomSQL vdCustomSQL;

using T = TvdDBType;

// Callers use this as the last statement of a default branch with no return after it, so it must
// keep throwing and never come back.
void TvdCustomSQL::BancoNaoDefinido(const QString& nome) {
    throw EvdErro(QStringLiteral("Banco nao definido [") + nome + QLatin1Char(']'));
}

// The message comes first because the exception carries no text; the throw then stops the caller,
// which would otherwise go on without its clause.
void TvdCustomSQL::ClausulaNaoDefinida() {
    MensagemInformacao(QStringLiteral("Cláusula não definida para o banco de dados selecionado"));
    throw EAbortSilencioso();
}

// Joins the parts of a clause into lines, breaking only between parts. The test comes after the
// append, so a line may pass 254: 250 characters plus a part of 10 go out as one line of 260. What
// is left in the buffer belongs to the caller, who must add it to the lines and clear the buffer
// before the next clause.
void TvdCustomSQL::AcrescentaQuebrando(QStringList& linhas, QString& buffer, const QString& parte) {
    buffer += parte;
    if (buffer.size() > 254) {
        linhas << buffer;
        buffer.clear();
    }
}

// ---- values as literals -----------------------------------------------------------------

QString TvdCustomSQL::getFormatedString(const QString& texto) const {
    // These three kinds have no quoting rule here: an empty text passes through as empty, and
    // anything else raises instead of being quoted by another dialect's rule.
    const T tipo = TipoBanco();
    if (tipo == T::vddbtypeParadox || tipo == T::vddbtypeSybase || tipo == T::vddbtypeSQLServer) {
        if (texto.isEmpty()) return {};
        BancoNaoDefinido(QStringLiteral("getFormatedString"));
    }
    if (texto.isEmpty()) {
        switch (tipo) {
        case T::vddbtypeFirebird:
        case T::vddbtypeMySQL: return QStringLiteral("''");
        case T::vddbtypePostgreSQL: return {};
        default: return QStringLiteral("NULL");
        }
    }
    // Apostrophes are doubled, not dropped: the value is stored as typed.
    return TextoSQL(texto);
}

// Empty means no value and gives NULL, while text that is not a whole number gives 0: "" becomes
// NULL, " 007 " becomes 7 and "12a" becomes 0. The parsed number is written, never the text
// received.
QString TvdCustomSQL::getFormatedIntegerStr(const QString& texto) const {
    if (texto.isEmpty()) return QStringLiteral("NULL");
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    return ok ? QString::number(v) : QStringLiteral("0");
}

QString TvdCustomSQL::getFormatedInteger(qint64 valor) const { return getFormatedIntegerStr(QString::number(valor)); }

QString TvdCustomSQL::getFormatedFloat(double valor) const {
    QString s = NumeroSQL(valor, 5);
    // A whole number gets a fraction, so 12 is written as 12.00 and the literal always has a
    // decimal point.
    if (!s.contains(QLatin1Char('.'))) s += QStringLiteral(".00");
    return s;
}

// Lenient number text: the last "," splits integer and fraction, every other
// character (signs, thousand separators) is dropped.
static bool converteFlexivel(const QString& texto, double& valor) {
    // Keeps the digits and nothing else; it runs on each side of the comma separately, so the
    // decimal position is not lost with the separators.
    auto digitos = [](const QString& s) {
        QString r;
        for (QChar c : s)
            if (c.isDigit()) r += c;
        return r;
    };
    const int pos = texto.lastIndexOf(QLatin1Char(','));
    QString numero;
    if (pos < 0) {
        numero = digitos(texto);
    } else {
        QString inteira = digitos(texto.left(pos).trimmed());
        QString fracao = digitos(texto.mid(pos + 1).trimmed());
        numero = (inteira.isEmpty() ? QStringLiteral("0") : inteira) + QLatin1Char('.') +
                 (fracao.isEmpty() ? QStringLiteral("0") : fracao);
    }
    bool ok = false;
    valor = numero.toDouble(&ok);
    return ok;
}

// Text without a single digit cannot be converted and becomes 0, so an empty field is written as a
// zero here, whereas getFormatedIntegerStr writes NULL for it.
QString TvdCustomSQL::getFormatedFloatStr(const QString& texto) const {
    double v = 0;
    if (!converteFlexivel(texto, v)) v = 0;
    return getFormatedFloat(v);
}

QString TvdCustomSQL::getFormatedBoolean(bool valor) const {
    switch (TipoBanco()) {
    case T::vddbtypeMSAccess: return valor ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case T::vddbtypeFirebird:
    case T::vddbtypeOracle: return valor ? QStringLiteral("'S'") : QStringLiteral("'N'");
    default: return {};
    }
}

// Compares with the literal that getFormatedBoolean writes for true, ignoring case. The second
// test adds the quotes, because a value read from a column comes without them: on Firebird both S
// and 'S' count as true.
bool TvdCustomSQL::EhVerdadeiro(const QString& valor) const {
    const QString verdade = getFormatedBoolean(true).toUpper();
    const QString v = valor.toUpper();
    return v == verdade || (QLatin1Char('\'') + v + QLatin1Char('\'')) == verdade;
}

// 30 December 1899 is day zero of the serial dates used by Access, so that day and earlier ones
// count as no date. abreData applies the same limit when reading.
static bool dataVazia(const QDate& d) { return !d.isValid() || d <= QDate(1899, 12, 30); }

// Month first, without padding, but with a four-digit year: 5 March 2024 gives "3/5/2024".
static QString mdy(const QDate& d) {
    return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString TvdCustomSQL::getFormatedDate(const QDate& data) const {
    // The empty test precedes the dialects, so a missing date is NULL for every kind.
    if (dataVazia(data)) return QStringLiteral("NULL");
    switch (TipoBanco()) {
    case T::vddbtypeMSAccess: return QLatin1Char('#') + mdy(data) + QLatin1Char('#');
    case T::vddbtypeFirebird: return QStringLiteral(" Cast('") + mdy(data) + QStringLiteral("' AS Date)");
    case T::vddbtypeOracle: return QStringLiteral("TO_DATE( '") + mdy(data) + QStringLiteral("', 'MM/DD/YYYY' )");
    case T::vddbtypePostgreSQL: return QLatin1Char('\'') + mdy(data) + QLatin1Char('\'');
    case T::vddbtypeMySQL:
        return QStringLiteral("'%1-%2-%3'").arg(data.year(), 4, 10, QLatin1Char('0')).arg(data.month()).arg(data.day());
    default: return mdy(data);
    }
}

// Takes a date typed as day/month/year and swaps the first two pieces, since the literals are
// written month first: "25/12/2024" goes out as 12/25/2024. Blank text is NULL; text without
// exactly three pieces made of digits raises.
QString TvdCustomSQL::getFormatedDateStr(const QString& texto) const {
    if (texto.trimmed().isEmpty()) return QStringLiteral("NULL");
    const QStringList p = texto.trimmed().split(QLatin1Char('/'));
    // The pieces go into the text as typed, so each must be digits only.
    bool ok = p.size() == 3;
    for (const QString& s : p) {
        ok = ok && !s.isEmpty();
        for (QChar c : s) ok = ok && c.isDigit();
    }
    if (!ok) throw EvdErro(QStringLiteral("'%1' não é uma data válida").arg(texto));
    const QString t = p[1] + QLatin1Char('/') + p[0] + QLatin1Char('/') + p[2];
    switch (TipoBanco()) {
    case T::vddbtypeMSAccess: return QLatin1Char('#') + t + QLatin1Char('#');
    case T::vddbtypeFirebird: return QStringLiteral("Cast( '") + t + QStringLiteral("' AS Date)");
    case T::vddbtypeOracle: return QStringLiteral("TO_DATE( '") + t + QStringLiteral("', 'MM/DD/YYYY' )");
    case T::vddbtypePostgreSQL: return QLatin1Char('\'') + t + QLatin1Char('\'');
    default: return t;
    }
}

// The date decides whether there is a value: without one the result is NULL even when the time is
// valid. With a date, an invalid time counts as midnight.
QString TvdCustomSQL::getFormatedDateTimeParts(const QDate& data, const QTime& hora) const {
    if (dataVazia(data)) return QStringLiteral("NULL");
    const QTime h = hora.isValid() ? hora : QTime(0, 0);
    const QString texto = data.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(' ') + h.toString(QStringLiteral("HH:mm:ss"));
    switch (TipoBanco()) {
    // Access receives the moment as a plain number, the day serial, and not as a date literal
    // between # signs.
    case T::vddbtypeMSAccess: return getFormatedFloat(DiaSerial(data, h));
    case T::vddbtypeFirebird:
    case T::vddbtypePostgreSQL: return QStringLiteral("Cast( '") + texto + QStringLiteral("' as timestamp)");
    case T::vddbtypeOracle: return QStringLiteral("TO_DATE( '") + texto + QStringLiteral("', 'MM/DD/YYYY HH24:MI:SS' )");
    case T::vddbtypeMySQL:
        return QStringLiteral("'%1-%2-%3 %4:%5:%6'")
            .arg(data.year(), 4, 10, QLatin1Char('0'))
            .arg(data.month())
            .arg(data.day())
            .arg(h.hour())
            .arg(h.minute())
            .arg(h.second());
    default: return {};
    }
}

QString TvdCustomSQL::getFormatedDateTime(const QDateTime& dataHora) const {
    if (!dataHora.isValid()) return QStringLiteral("NULL");
    return getFormatedDateTimeParts(dataHora.date(), dataHora.time());
}

// An invalid time becomes midnight, not NULL. Firebird gets day zero in front of the time, the
// same day that dataVazia treats as no date, so 08:30 is written as '12/30/1899 08:30:00'. Quoting
// goes through getFormatedString, so the kinds refused there raise here too.
QString TvdCustomSQL::getFormatedTime(const QTime& hora) const {
    const QTime h = hora.isValid() ? hora : QTime(0, 0);
    if (TipoBanco() == T::vddbtypeFirebird)
        return getFormatedString(QStringLiteral("12/30/1899 ") + h.toString(QStringLiteral("HH:mm:ss")));
    return getFormatedString(h.toString(QStringLiteral("HH:mm:ss")));
}

// The argument is an SQL expression, a column or a literal that is already quoted; it is wrapped
// as it stands, so a raw value must pass through getFormatedString first.
QString TvdCustomSQL::getFormatedUpper(const QString& x) const {
    if (x.isEmpty()) return QStringLiteral("NULL");
    switch (TipoBanco()) {
    case T::vddbtypeMSAccess: return QStringLiteral("ucase(") + x + QLatin1Char(')');
    case T::vddbtypeFirebird:
    case T::vddbtypeOracle:
    case T::vddbtypePostgreSQL:
    case T::vddbtypeMySQL: return QStringLiteral("upper(") + x + QLatin1Char(')');
    default: BancoNaoDefinido(QStringLiteral("getFormatedString"));
    }
}

// ---- look-ups and aggregates ------------------------------------------------------------

QString TvdCustomSQL::SQLGenID(const QString& tabela) const {
    // GEN_ID moves the generator forward by one and returns the new value; the "- 1" turns that
    // into the highest key used, as a MAX would give. With the generator at 41, it moves to 42 and
    // the query answers 41, so a caller that adds one gets 42. Each run uses up a number, and a
    // rollback does not give it back.
    return QStringLiteral("SELECT GEN_ID(") + NomeGeradorTabela(tabela) + QStringLiteral(", 1) - 1 AS maior FROM rdb$Database");
}

QString TvdCustomSQL::SQLMax(const QString& tabela, const QString& campo) const {
    return QStringLiteral("SELECT MAX(") + campo + QStringLiteral(") AS maior FROM ") + tabela;
}

// Reads the names of the generators that are not the system's own. The old list is cleared only
// after Open succeeds and the flag is set last, so a first load that raises is tried again at the
// next call. Calling this again refreshes the list, which is needed to see a generator created
// after the first load.
void TvdCustomSQL::CarregaGenerators(TvdConnection& conexao) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT TRIM(rdb$generator_name)") << QStringLiteral("  FROM rdb$generators")
            << QStringLiteral(" WHERE rdb$system_flag <> 1");
    q.Open();
    m_generators.clear();
    for (q.First(); !q.Eof(); q.Next()) m_generators << q.Fields(0).AsString().trimmed().toUpper();
    m_generatorsCarregados = true;
}

// The connection is used only for the first load; later calls answer from the list in memory,
// whatever connection they pass.
bool TvdCustomSQL::ExisteGeneratorTabela(TvdConnection& conexao, const QString& tabela) {
    if (!m_generatorsCarregados) CarregaGenerators(conexao);
    if (m_generators.isEmpty()) return false;
    return m_generators.contains(NomeGeradorTabela(tabela), Qt::CaseInsensitive);
}

// Keys come from the table's generator inside the saving transaction; the highest key
// plus one would hand two users the same key, so a table without one is an error.
static EvdErroBanco semGerador(const QString& tabela) {
    // Builds the error without throwing it, so the throw stays visible in the key methods that use
    // it.
    return EvdErroBanco(QStringLiteral("A tabela %1 não tem o gerador de chaves %2: o código novo não pode ser gerado.")
                            .arg(tabela, NomeGeradorTabela(tabela)));
}

static TvdConnection& conexaoDaQuery(TvdQuery& q) {
    // Tested before the dereference, so a query without a connection gives a readable error.
    if (!q.Connection()) throw EvdErroBanco(QStringLiteral("A consulta não tem uma conexão com o banco de dados."));
    return *q.Connection();
}

// Opens the query and reads one whole number, with 0 when there is no row. The column name must
// match the alias in the SELECT, so change both together.
static qint64 abreInteiro(TvdQuery& q, const QString& coluna) {
    q.Open();
    if (q.IsEmpty()) return 0;
    return q.FieldByName(coluna).AsInteger();
}

// Returns the highest key in use, to which the caller adds one. Access, PostgreSQL and MySQL read
// it from the table, while Firebird and Oracle take it from the generator. There the call is not a
// mere read: it reserves a number, so it should run once for each new record.
qint64 TvdCustomSQL::GetMaxField(TvdQuery& query, const QString& tabela, const QString& campo) {
    query.Close();
    query.SQL().clear();
    ExigeIdentificadorSQL(tabela);
    switch (TipoBanco()) {
    case T::vddbtypeMSAccess:
        query.SQL() << QStringLiteral("SELECT tbl1.Maior") << QStringLiteral("FROM (")
                    << QStringLiteral("  SELECT MAX(") + campo + QStringLiteral(") AS Maior") << QStringLiteral("  FROM ") + tabela
                    << QStringLiteral(") AS tbl1");
        break;
    case T::vddbtypeFirebird:
    case T::vddbtypeOracle:
        // Checked before the SELECT is written, so a table without its generator gives the message
        // that names both instead of a database error.
        if (!ExisteGeneratorTabela(conexaoDaQuery(query), tabela)) throw semGerador(tabela);
        query.SQL() << SQLGenID(tabela);
        break;
    case T::vddbtypePostgreSQL:
        query.SQL() << QStringLiteral("SELECT x.Maior FROM ( SELECT MAX(") + campo + QStringLiteral(") as Maior")
                    << QString(22, QLatin1Char(' ')) + QStringLiteral("FROM ") + tabela << QString(20, QLatin1Char(' ')) + QStringLiteral(") x ");
        break;
    case T::vddbtypeMySQL:
        query.SQL() << QStringLiteral("SELECT COALESCE(MAX(") + campo + QStringLiteral("), 0) as Maior") << QStringLiteral("FROM ") + tabela;
        break;
    default: BancoNaoDefinido(QStringLiteral("GetMaxField"));
    }
    // A failure raises: answering 0 would hand out a key that already exists.
    return abreInteiro(query, QStringLiteral("Maior"));
}

// Looks for the highest key strictly between two limits, both of them optional SQL texts. The
// limits shape only the Access query; the generator branch does not use them.
qint64 TvdCustomSQL::GetMaxFieldEntre(TvdQuery& query, const QString& tabela, const QString& superior,
                                      const QString& inferior, const QString& campo) {
    query.Close();
    query.SQL().clear();
    auto condicoes = [&](QStringList& l) {
        // The first condition present must open the WHERE. With 100 and 200 the lines are "WHERE
        // campo > 100" and "AND campo < 200"; with the upper limit alone, that one takes the
        // WHERE.
        bool primeira = true;
        if (!inferior.trimmed().isEmpty()) {
            l << QStringLiteral(" WHERE ") + campo + QStringLiteral(" > ") + inferior;
            primeira = false;
        }
        if (!superior.trimmed().isEmpty())
            l << (primeira ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + campo + QStringLiteral(" < ") + superior;
    };
    switch (TipoBanco()) {
    case T::vddbtypeMSAccess:
        query.SQL() << QStringLiteral("SELECT tbl1.Maior") << QStringLiteral("FROM (")
                    << QStringLiteral("  SELECT MAX(") + campo + QStringLiteral(") AS Maior") << QStringLiteral("  FROM ") + tabela;
        condicoes(query.SQL());
        query.SQL() << QStringLiteral(") AS tbl1");
        break;
    case T::vddbtypeFirebird:
    case T::vddbtypeOracle:
        if (!ExisteGeneratorTabela(conexaoDaQuery(query), tabela)) throw semGerador(tabela);
        query.SQL() << SQLGenID(tabela);
        break;
    default: throw EvdErro(QStringLiteral("Banco não definido [GetMaxField]"));
    }
    return abreInteiro(query, QStringLiteral("Maior"));
}

// Reads the real maximum from the table on every kind it serves, with no generator involved,
// because the keys restrict it to a group of records. Keys and values pair up by position, so both
// lists need the same length, and the values must already be literals.
qint64 TvdCustomSQL::GetMaxFieldWhere(TvdQuery& query, const QString& tabela, const QString& campo,
                                      const QStringList& chaves, const QStringList& valores) {
    if (campo.isEmpty()) throw EvdErro(QStringLiteral("Defina o campo de retorno(maxField)..."));
    query.Close();
    query.SQL().clear();
    switch (TipoBanco()) {
    case T::vddbtypeMSAccess: query.SQL() << QStringLiteral("SELECT MAX(") + campo + QStringLiteral(") AS Maior FROM ") + tabela; break;
    case T::vddbtypeFirebird:
    case T::vddbtypeOracle: query.SQL() << SQLMax(tabela, campo); break;
    default: throw EvdErro(QStringLiteral("Banco não definido [GetMaxField]"));
    }
    QString buffer;
    for (int i = 0; i < chaves.size(); ++i)
        AcrescentaQuebrando(query.SQL(), buffer,
                            (i == 0 ? QStringLiteral("WHERE (") : QStringLiteral(" AND (")) + chaves[i] + QLatin1Char('=') +
                                valores.value(i) + QLatin1Char(')'));
    if (!buffer.isEmpty()) query.SQL() << buffer;
    return abreInteiro(query, QStringLiteral("Maior"));
}

// Opens the query and returns the date, or an invalid QDateTime when there is no row, no valid
// date, or a date not later than day zero. Callers must test isValid before using the result.
static QDateTime abreData(TvdQuery& q, const QString& coluna) {
    q.Open();
    if (q.IsEmpty()) return {};
    const QDateTime v = q.FieldByName(coluna).AsDateTime();
    if (!v.isValid() || v.date() <= QDate(1899, 12, 30)) return {};
    return v;
}

// The condition is given without the word WHERE, and an empty one means the whole table. On Access
// it goes inside the subselect, before the closing parenthesis, so that it filters the rows before
// MAX is taken.
QDateTime TvdCustomSQL::GetMaxDate(TvdQuery& query, const QString& tabela, const QString& condicao, const QString& campo) {
    query.Close();
    query.SQL().clear();
    switch (TipoBanco()) {
    case T::vddbtypeMSAccess:
        query.SQL() << QStringLiteral("SELECT tbl1.Maior") << QStringLiteral("FROM (")
                    << QStringLiteral("  SELECT MAX(") + campo + QStringLiteral(") AS Maior") << QStringLiteral("  FROM ") + tabela;
        if (!condicao.isEmpty()) query.SQL() << QStringLiteral("  WHERE ") + condicao;
        query.SQL() << QStringLiteral(") AS tbl1");
        break;
    case T::vddbtypeFirebird:
    case T::vddbtypeOracle:
        query.SQL() << QStringLiteral("SELECT MAX(") + campo + QStringLiteral(") Maior") << QStringLiteral("FROM ") + tabela;
        if (!condicao.isEmpty()) query.SQL() << QStringLiteral("Where ") + condicao;
        break;
    default: BancoNaoDefinido(QStringLiteral("GetMaxDate"));
    }
    return abreData(query, QStringLiteral("Maior"));
}

// "SELECT MIN(campo) Menor FROM tabela" in the database's dialect; false for a kind without one.
static bool selecionaMinimo(TvdQuery& query, TvdDBType tipo, const QString& tabela, const QString& campo) {
    // The query is closed and emptied before the kind is examined, so a false answer leaves it
    // without SQL and the caller must raise, not open it.
    query.Close();
    query.SQL().clear();
    switch (tipo) {
    case TvdDBType::vddbtypeMSAccess: query.SQL() << QStringLiteral("SELECT MIN(") + campo + QStringLiteral(") AS Menor"); break;
    case TvdDBType::vddbtypeFirebird:
    case TvdDBType::vddbtypeOracle: query.SQL() << QStringLiteral("SELECT MIN(") + campo + QStringLiteral(") Menor"); break;
    default: return false;
    }
    query.SQL() << QStringLiteral("FROM ") + tabela;
    return true;
}

QDateTime TvdCustomSQL::GetMinDate(TvdQuery& query, const QString& tabela, const QString& condicao, const QString& campo) {
    if (!selecionaMinimo(query, TipoBanco(), tabela, campo)) BancoNaoDefinido(QStringLiteral("GetMinDate"));
    // The condition can simply be added because the text built by selecionaMinimo ends with the
    // FROM line.
    if (!condicao.isEmpty()) query.SQL() << QStringLiteral("Where ") + condicao;
    return abreData(query, QStringLiteral("Menor"));
}

// Reads the table on Firebird and Oracle too, so unlike GetMaxField it uses up no generator
// number.
qint64 TvdCustomSQL::GetMinField(TvdQuery& query, const QString& tabela, const QString& campo) {
    if (!selecionaMinimo(query, TipoBanco(), tabela, campo)) BancoNaoDefinido(QStringLiteral("GetMinField"));
    return abreInteiro(query, QStringLiteral("Menor"));
}

// One text serves all kinds; the derived table gives the count a name, Quant, under which it is
// read back.
qint64 TvdCustomSQL::ContaRegistros(TvdQuery& query, const QString& tabela) {
    query.Close();
    query.SQL().clear();
    query.SQL() << QStringLiteral("SELECT tbl1.*") << QStringLiteral("FROM") << QStringLiteral("(")
                << QStringLiteral("  SELECT COUNT(*) AS Quant FROM ") + tabela << QStringLiteral(") AS tbl1");
    return abreInteiro(query, QStringLiteral("Quant"));
}

// Writes a SELECT in clause order, each clause wrapped by AcrescentaQuebrando. Returning A and B
// from table T with key C = 1, ordered by A, gives "SELECT A,B", "FROM T", "WHERE (C=1)" and
// "ORDER BY A". Without keys or order, that clause is left out. Values pair with keys by position
// and must already be literals.
void TvdCustomSQL::SQLSeek(QStringList& linhas, const QString& tabela, const QStringList& ordem,
                           const QStringList& retorno, const QStringList& chaves, const QStringList& valores) const {
    // Raised before the lines are cleared, so a refused call leaves the caller's text as it was.
    if (retorno.isEmpty()) throw EvdErro(QStringLiteral("Defina os campos de retorno do SQLSeek..."));
    linhas.clear();
    QString buffer;
    for (int i = 0; i < retorno.size(); ++i)
        AcrescentaQuebrando(linhas, buffer, (i == 0 ? QStringLiteral("SELECT ") : QStringLiteral(",")) + retorno[i]);
    if (!buffer.isEmpty()) linhas << buffer;
    // Adding the buffer to the lines does not empty it; without this the SELECT columns would be
    // repeated at the start of the WHERE.
    buffer.clear();
    linhas << QStringLiteral("FROM ") + tabela;
    for (int i = 0; i < chaves.size(); ++i)
        AcrescentaQuebrando(linhas, buffer,
                            (i == 0 ? QStringLiteral("WHERE ") : QStringLiteral(" AND ")) + QLatin1Char('(') + chaves[i] +
                                QLatin1Char('=') + valores.value(i) + QLatin1Char(')'));
    if (!buffer.isEmpty()) linhas << buffer;
    buffer.clear();
    for (int i = 0; i < ordem.size(); ++i)
        AcrescentaQuebrando(linhas, buffer, (i == 0 ? QStringLiteral("ORDER BY ") : QStringLiteral(",")) + ordem[i]);
    if (!buffer.isEmpty()) linhas << buffer;
}

void TvdCustomSQL::SQLSeekOrdem(QStringList& linhas, const QString& tabela, bool ascendente, const QStringList& ordem,
                                const QStringList& retorno, const QStringList& chaves, const QStringList& valores) const {
    SQLSeek(linhas, tabela, ordem, retorno, chaves, valores);
    if (!ascendente && !linhas.isEmpty()) linhas.last() += QStringLiteral(" DESC");
}

// Runs the SQLSeek text and tells whether a row was found. The query stays open, so the caller can
// read the returned fields from it.
bool TvdCustomSQL::Seek(TvdQuery& query, const QString& tabela, const QStringList& ordem, const QStringList& retorno,
                        const QStringList& chaves, const QStringList& valores) {
    // Repeats the test of SQLSeek because it must come before Close: a refused call leaves an open
    // query open.
    if (retorno.isEmpty()) throw EvdErro(QStringLiteral("Defina os campos de retorno do comando SEEK..."));
    query.Close();
    SQLSeek(query.SQL(), tabela, ordem, retorno, chaves, valores);
    query.Open();
    return !query.IsEmpty();
}

// The new query belongs to the caller and shares the connection, so it works inside the same
// transaction and must not outlive that connection.
std::unique_ptr<TvdQuery> TvdCustomSQL::CriaQueryMesmaConexao(const TvdQuery& dataset) {
    return std::make_unique<TvdQuery>(dataset.Connection());
}

// Opens a transaction on the dataset's connection and hands that connection back through the first
// argument, for the caller to end the transaction. Failure is reported by exception, so the result
// is always 1.
int TvdCustomSQL::IniciaTransacao(TvdConnection*& conexao, TvdQuery& dataset) {
    conexao = &conexaoDaQuery(dataset);
    // An EvdErro here is ignored on purpose of the next test: if a transaction is still open after
    // the attempt, InTransaction finds it and raises, so a new one never starts on top of it.
    try {
        DesfazTransacaoAbandonada(*conexao);
    } catch (const EvdErro&) {
    }
    if (conexao->InTransaction()) throw EvdErro(QStringLiteral(" Falha na gravação, Reinicie o sistema e tente novamente!"));
    // The dataset is closed only after the checks, so a refused start leaves it open, and before
    // BeginTrans, so its old result does not carry over into the transaction.
    dataset.Close();
    conexao->BeginTrans();
    return 1;
}

// These three operations have no implementation at this level: a call that arrives here raises
// with the operation's name instead of silently creating nothing.
void TvdCustomSQL::CriaTabelasTemporarias() { throw EvdErro(QStringLiteral("Operação abstrata [CriaTabelasTemporarias]")); }
void TvdCustomSQL::CriaSequence(TvdQuery&, const QString&, qint64) { throw EvdErro(QStringLiteral("Operação abstrata [CriaSequence]")); }
void TvdCustomSQL::CriaAutoIncremento(TvdQuery&, const QString&, const QString&) {
    throw EvdErro(QStringLiteral("Operação abstrata [CriaAutoIncremento]"));
}
