/*
 * Runs a query, copies its whole result into memory and offers it through a cursor, by row and
 * column, and as a Qt table model. Open and AbreLinhas both end in concluiAbertura, which places
 * the cursor and restores the sort; Close empties the rows but keeps the sort in vdSort for the
 * next opening. Sorting rearranges the rows in memory without asking the database again. The
 * signals for opened, closed and reordered make TvdQueryModel reload. A delete check built on the
 * same class looks for rows that refer to the current record.
 */
#include "core/db/vdQuery.h"

#include "core/util/Pastas.h"
#include "core/util/Sessao.h"
#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

// ---- TvdField --------------------------------------------------------------------------

QString TvdField::AsString() const {
    if (IsNull()) return {};
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads "0.3" and not
    // "0.30000000000000004".
    if (m_valor.typeId() == QMetaType::Double) return QString::number(m_valor.toDouble(), 'g', 15);
    return m_valor.toString();
}

// Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2. A double is cast directly because
// QVariant's own conversion would round it to 3. Text such as "12.7" fails as an integer, is read
// as a double and gives 12. Null gives 0, and other text throws.
qint64 TvdField::AsInteger() const {
    if (IsNull()) return 0;
    if (m_valor.typeId() == QMetaType::Double) return static_cast<qint64>(m_valor.toDouble());
    bool ok = false;
    const qint64 v = m_valor.toLongLong(&ok);
    if (ok) return v;
    const double d = m_valor.toString().trimmed().toDouble(&ok);
    if (ok) return static_cast<qint64>(d);
    throw EvdErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(m_valor.toString()));
}

double TvdField::AsFloat() const {
    if (IsNull()) return 0.0;
    bool ok = false;
    const double v = m_valor.toDouble(&ok);
    if (ok) return v;
    throw EvdErro(QStringLiteral("'%1' não é um valor numérico válido").arg(m_valor.toString()));
}

// Only "S", "TRUE" and "1" count as true, after trimming and ignoring case. Null and other values
// are false, without an error.
bool TvdField::AsBoolean() const {
    if (IsNull()) return false;
    const QString s = m_valor.toString().trimmed().toUpper();
    return s == QLatin1String("S") || s == QLatin1String("TRUE") || s == QLatin1String("1");
}

QDate TvdField::AsDate() const {
    if (IsNull()) return {};
    if (m_valor.typeId() == QMetaType::QDateTime) return m_valor.toDateTime().date();
    return m_valor.toDate();
}

QDateTime TvdField::AsDateTime() const {
    if (IsNull()) return {};
    if (m_valor.typeId() == QMetaType::QDate) return m_valor.toDate().startOfDay();
    // A QDateTime needs a valid date, so a time alone gets this fixed day.
    if (m_valor.typeId() == QMetaType::QTime) return QDateTime(QDate(1899, 12, 30), m_valor.toTime());
    return m_valor.toDateTime();
}

// ---- TvdQuery --------------------------------------------------------------------------

TvdQuery::TvdQuery(TvdConnection* conexao, QObject* parent)
    : QObject(parent), m_conexao(conexao), m_gravaSQL(Sessao().gravaSQL) {}

TvdQuery::~TvdQuery() = default;

QString TvdQuery::vdAutor() const { return QStringLiteral("Vandorel Sistemas"); }

// Checked at each use, not at construction, so a query may be created before its connection is
// opened.
static TvdConnection& conexaoDe(TvdConnection* c) {
    if (!c || !c->Connected()) throw EvdErroBanco(QStringLiteral("A consulta não tem uma conexão aberta com o banco de dados."));
    return *c;
}

// The flag is taken from the session when the query is built. Open calls this before running the
// statement, so the file shows it even when the database refuses it.
void TvdQuery::gravaDump() const {
    if (m_gravaSQL) GravaArquivoSQL(m_sql);
}

// The operation named in a database error: the query's object name when it has one.
static QString operacao(const TvdQuery& q, const char* metodo) {
    const QString nome = q.objectName();
    return (nome.isEmpty() ? QStringLiteral("TvdQuery") : nome) + QLatin1Char('.') + QLatin1String(metodo);
}

void TvdQuery::Open() {
    // Also saves the current sort in vdSort, which concluiAbertura reads at the end.
    Close();
    TvdConnection& c = conexaoDe(m_conexao);
    gravaDump();
    QSqlQuery q = c.ExecutaLeitura(RetornaTextoSQL(*this), operacao(*this, "Open"));
    // The column names come from the result's description, so they are known even when no row
    // follows.
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) m_campos << rec.fieldName(i);
    while (q.next()) {
        std::vector<QVariant> linha(rec.count());
        // The result is forward-only, so values are copied now to let the cursor move back later.
        for (int i = 0; i < rec.count(); ++i) linha[i] = q.value(i);
        m_linhas.push_back(std::move(linha));
    }
    try {
        c.VerificaLeitura(q, operacao(*this, "Open"));
    } catch (...) {
        // The query is not active yet, so a later Close would return at once and leave these
        // partial rows behind; they are dropped here.
        m_campos.clear();
        m_linhas.clear();
        c.NotificaFim(0);
        throw;
    }
    // A SELECT gives 0 here and its fetched rows are added below, so 40 rows read are reported as
    // 40.
    const int afetadas = TvdConnection::LinhasAfetadas(q);
    c.NotificaFim(afetadas + RecordCount());
    concluiAbertura();
}

// Needs no connection. Each row must have a value for each name in campos, because Fields and
// Valor check the column against the names, not against the row.
void TvdQuery::AbreLinhas(const QStringList& campos, std::vector<std::vector<QVariant>> linhas) {
    Close();
    m_campos = campos;
    m_linhas = std::move(linhas);
    concluiAbertura();
}

void TvdQuery::concluiAbertura() {
    m_ativa = true;
    First();
    // Re-apply the remembered sort when its first field is still a column.
    if (!vdSort.isEmpty() && vdSort != m_sortAtual) {
        const QString t = vdSort.trimmed();
        // For "NOME DESC, ID" the blank is at 4, so the first field is "NOME".
        const int blank = t.indexOf(QLatin1Char(' '));
        const QString primeiro = blank < 0 ? QString() : t.left(blank);
        if (!primeiro.isEmpty() && IndiceCampo(primeiro) >= 0) {
            try {
                aplicaOrdenacao(vdSort);
            } catch (const EvdErro&) {
                // a later field the new SQL lacks: the rows stay in the database's order
            }
        }
    }
    // Sent last, so a listener finds the rows in place, sorted and with the cursor set.
    emit Aberta();
}

// Any open result is closed first, so the query holds no rows afterwards. The result is the number
// of rows changed.
int TvdQuery::ExecSQL() {
    Close();
    return conexaoDe(m_conexao).ExecutaComando(RetornaTextoSQL(*this), operacao(*this, "ExecSQL"));
}

void TvdQuery::Close() {
    if (!m_ativa) return;
    // Must come before m_sortAtual is cleared. A sort removed with SetSort is carried over too, as
    // an empty vdSort.
    if (m_sortAtual != vdSort) vdSort = m_sortAtual;
    m_ativa = false;
    m_campos.clear();
    m_linhas.clear();
    m_sortAtual.clear();
    m_atual = -1;
    m_eof = m_bof = true;
    emit Fechada();
}

// On an empty result both flags are true and there is no current row, so a loop on Eof does not
// start.
void TvdQuery::First() {
    m_atual = m_linhas.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_linhas.empty();
}

// On the last row the cursor stays and only Eof is raised: with 3 rows and m_atual at 2, 2 + 1 >=
// 3 ends the move. Fields then still read that last row.
void TvdQuery::Next() {
    if (m_linhas.empty() || m_atual + 1 >= RecordCount()) {
        m_eof = true;
        return;
    }
    ++m_atual;
    m_bof = false;
}

void TvdQuery::Prior() {
    // Covers the first row as well as -1, when there is no row.
    if (m_atual <= 0) {
        m_bof = true;
        return;
    }
    --m_atual;
    m_eof = false;
}

// Eof is raised at once, so a loop from here has to go backwards with Prior. On an empty result
// the index becomes -1.
void TvdQuery::Last() {
    m_atual = RecordCount() - 1;
    m_eof = true;
    m_bof = m_linhas.empty();
}

bool TvdQuery::Eof() const { return m_eof; }

// An index out of range leaves the cursor and both flags as they were.
bool TvdQuery::MoveTo(int indice) {
    if (indice < 0 || indice >= RecordCount()) return false;
    m_atual = indice;
    m_eof = m_bof = false;
    return true;
}

// Ignores case and outer blanks. When two columns share a name, the first is found.
int TvdQuery::IndiceCampo(const QString& nome) const {
    const QString n = nome.trimmed();
    for (int i = 0; i < m_campos.size(); ++i)
        if (m_campos[i].compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// A missing column gives a default field here, where FieldByName throws.
TvdField TvdQuery::FindField(const QString& nome) const {
    const int i = IndiceCampo(nome);
    if (i < 0) return {};
    return Fields(i);
}

TvdField TvdQuery::FieldByName(const QString& nome) const {
    const int i = IndiceCampo(nome);
    if (i < 0) throw EvdErro(QStringLiteral("Campo '%1' não encontrado").arg(nome));
    return Fields(i);
}

TvdField TvdQuery::Fields(int coluna) const {
    if (coluna < 0 || coluna >= m_campos.size()) throw EvdErro(QStringLiteral("Índice de campo fora do intervalo"));
    // Without a current row the field has its name and a null value, so reading from an empty
    // result gives "" or 0 instead of an error.
    if (m_atual < 0) return TvdField(m_campos[coluna], QVariant());
    return TvdField(m_campos[coluna], m_linhas[m_atual][coluna]);
}

// Reads any cell without moving the cursor, which is what the table model needs while painting.
QVariant TvdQuery::Valor(int linha, int coluna) const {
    if (linha < 0 || linha >= RecordCount() || coluna < 0 || coluna >= m_campos.size()) return {};
    return m_linhas[linha][coluna];
}

static int comparaValores(const QVariant& a, const QVariant& b) {
    // Nulls sort below all values, so they come first in ascending order and last in descending;
    // two nulls are equal.
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less) return -1;
    if (o == QPartialOrdering::Greater) return 1;
    if (o == QPartialOrdering::Equivalent) return 0;
    // Reached when QVariant finds no order between the two values, which are then compared as
    // text.
    return QString::localeAwareCompare(a.toString(), b.toString());
}

void TvdQuery::aplicaOrdenacao(const QString& sort) {
    struct Chave {
        int coluna;
        bool desc;
    };
    std::vector<Chave> chaves;
    // "NOME DESC, ID" gives two keys: NOME descending and ID ascending, the default. The whole
    // text is checked before a row moves, so an invalid sort throws with the order and m_sortAtual
    // unchanged.
    for (const QString& parte : sort.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList w = parte.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.isEmpty()) continue;
        const int col = IndiceCampo(w[0]);
        bool ok = col >= 0 && w.size() <= 2;
        bool desc = false;
        if (ok && w.size() == 2) {
            desc = w[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
            ok = desc || w[1].compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0;
        }
        if (!ok) throw EvdErro(QStringLiteral("Ordenação inválida: \"%1\"").arg(sort));
        chaves.push_back({col, desc});
    }
    if (m_atual >= 0 && m_atual < RecordCount()) {
        // keep the cursor on the same record
        const std::vector<QVariant> atual = m_linhas[m_atual];
        // Rows equal in all keys keep their present order, so sorting by one column and then by
        // another keeps the first order within ties. Equal rows must compare as false both ways,
        // as std::stable_sort requires.
        std::stable_sort(m_linhas.begin(), m_linhas.end(), [&](const auto& x, const auto& y) {
            for (const Chave& k : chaves) {
                const int c = comparaValores(x[k.coluna], y[k.coluna]);
                if (c != 0) return k.desc ? c > 0 : c < 0;
            }
            return false;
        });
        // The record is found again by its values. Among fully identical rows the first is taken,
        // which reads the same.
        m_atual = static_cast<int>(std::find(m_linhas.begin(), m_linhas.end(), atual) - m_linhas.begin());
    }
    m_sortAtual = sort;
    emit Reordenada();
}

void TvdQuery::SetSort(const QString& sort) {
    if (!m_ativa) throw EvdErro(QStringLiteral("A consulta não está aberta."));
    if (sort.trimmed().isEmpty()) {
        // Only forgets the sort: the rows stay as they are until the query is opened again.
        m_sortAtual.clear();
        return;
    }
    aplicaOrdenacao(sort);
}

// ---- referential check, text, dump ------------------------------------------------------

static QString literalDoCampo(const QVariant& v) {
    // Numbers go unquoted, everything else through TextoSQL. Seventeen digits let a double be read
    // back exactly, which an equality test needs; the fifteen of AsString would not do. Dates use
    // the ISO form, which does not depend on regional settings.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return QString::number(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QDate: return TextoSQL(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QMetaType::QDateTime: return TextoSQL(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    default: return TextoSQL(v.toString());
    }
}

// Checks the current record against each "table;column;key field;title" line. For
// "PEDIDO;CDCLI;CODIGO;Pedidos" and CODIGO 7 it looks for one row of PEDIDO where CDCLI=7. The
// first reference found ends the check.
bool VerificaIntegridadeReferencial(TvdQuery& query) {
    if (query.vdReferentialIntegrity.isEmpty()) return true;
    // A second query on the same connection leaves the cursor and rows of the checked one
    // untouched.
    TvdQuery aux(query.Connection());
    for (const QString& linha : query.vdReferentialIntegrity) {
        const QStringList p = linha.split(QLatin1Char(';'));
        const QString tabela = p.value(0).trimmed();
        const QString fk = p.value(1).trimmed();
        const QString chave = p.value(2).trimmed();
        const QString titulo = p.value(3);
        const TvdField campo = query.FieldByName(chave);
        if (campo.IsNull()) continue;  // a null key cannot be referred to
        aux.SQL().clear();
        aux.SQL() << QStringLiteral("select first 1 ") + ExigeIdentificadorSQL(fk)
                  << QStringLiteral(" from ") + ExigeIdentificadorSQL(tabela)
                  << QStringLiteral(" where ") + fk + QLatin1Char('=') + literalDoCampo(campo.Value());
        aux.Open();
        if (!aux.IsEmpty()) {
            // With the default message off, the caller gets false and must refuse the deletion
            // itself; otherwise the exception names the title.
            if (!query.vdDefaultDeleteMessage) return false;
            throw EvdErro(QStringLiteral("Item não pode ser excluído. \rEstá vinculado a tabela de ") + titulo);
        }
    }
    return true;
}

QString RetornaTextoSQL(const TvdQuery& query) {
    if (query.SQL().isEmpty()) return {};
    // Joined with line breaks, so a "--" comment ends with its own line and does not swallow the
    // next.
    return query.SQL().join(QLatin1Char('\n'));
}

void GravaArquivoSQL(const QStringList& linhas) {
    // Each dump replaces the previous one, so the file holds the latest statement. If it cannot be
    // opened the dump is skipped and the query still runs.
    QFile f(Pastas::Dados() + Sessao().nomeSistema + QStringLiteral("SQL.txt"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    for (const QString& l : linhas) {
        f.write(l.toUtf8());
        f.write("\n");
    }
}

// ---- TvdQueryModel --------------------------------------------------------------------

TvdQueryModel::TvdQueryModel(TvdQuery* query, QObject* parent) : QAbstractTableModel(parent), m_query(query) {
    // Opening, closing and sorting can change all the rows and columns, so views are told to
    // reload everything. The model keeps a plain pointer to the query, which must outlive it.
    auto recarrega = [this] {
        beginResetModel();
        endResetModel();
    };
    connect(query, &TvdQuery::Aberta, this, recarrega);
    connect(query, &TvdQuery::Fechada, this, recarrega);
    connect(query, &TvdQuery::Reordenada, this, recarrega);
}

int TvdQueryModel::rowCount(const QModelIndex& parent) const {
    // In a table a cell has no children, so a valid parent gives 0. So does a closed query.
    return parent.isValid() || !m_query->Active() ? 0 : m_query->RecordCount();
}

int TvdQueryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_query->Active() ? 0 : m_query->FieldCount();
}

QVariant TvdQueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return m_query->Valor(index.row(), index.column());
}

QVariant TvdQueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return m_query->FieldNames().value(section);
    // Row headers count from 1.
    return section + 1;
}

// Goes through SetSort, whose Reordenada signal resets the model. The direction is always written,
// which also puts after the field the blank that concluiAbertura looks for. Qt's -1 for "no sort
// column" is ignored.
void TvdQueryModel::sort(int column, Qt::SortOrder order) {
    if (!m_query->Active() || column < 0 || column >= m_query->FieldCount()) return;
    m_query->SetSort(m_query->FieldNames()[column] + (order == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
}
