#pragma once
// The query of every form and builder. Builders write its SQL text line by line and
// open or execute it on a TvdConnection; the rows are read into memory on open, so
// forms walk them (First/Next/Eof), read fields by name, sort them, and show them
// through TvdQueryModel. Beside that it keeps the referential check that runs before a
// delete, a remembered sort that survives reopening, and the SQL dump of the trace.
#include <QAbstractTableModel>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <vector>

class TvdConnection;

// One column of the current row.
class TvdField {
public:
    TvdField() = default;
    TvdField(QString nome, QVariant valor) : m_nome(std::move(nome)), m_valor(std::move(valor)), m_existe(true) {}
    bool Existe() const { return m_existe; }
    const QString& FieldName() const { return m_nome; }
    const QVariant& Value() const { return m_valor; }
    bool IsNull() const { return !m_existe || m_valor.isNull(); }
    QString AsString() const;  // CHAR columns come padded; the text is returned as stored
    qint64 AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;

private:
    QString m_nome;
    QVariant m_valor;
    bool m_existe = false;
};

class TvdQuery : public QObject {
    Q_OBJECT
public:
    // Runs only on the connection it is given (SetConnection may give it later); without one,
    // Open and ExecSQL refuse.
    explicit TvdQuery(TvdConnection* conexao = nullptr, QObject* parent = nullptr);
    ~TvdQuery() override;

    void SetConnection(TvdConnection* c) { m_conexao = c; }
    TvdConnection* Connection() const { return m_conexao; }

    QStringList& SQL() { return m_sql; }
    const QStringList& SQL() const { return m_sql; }

    // Runs the text and reads every row. The text goes to the database unchanged: no
    // placeholder parsing, so ":name" inside an EXECUTE BLOCK stays the block's variable.
    void Open();
    // Opens over rows made in the program (a read's values composed into the lines a form or
    // report reads): the same state and signals as Open, no statement run.
    void AbreLinhas(const QStringList& campos, std::vector<std::vector<QVariant>> linhas);
    // Runs a statement; the number of rows it changed.
    int ExecSQL();
    void Close();
    bool Active() const { return m_ativa; }

    bool IsEmpty() const { return m_linhas.empty(); }
    int RecordCount() const { return static_cast<int>(m_linhas.size()); }
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const;
    bool Bof() const { return m_bof; }
    int RecNo() const { return m_atual + 1; }  // 1-based, 0 when there is no row
    bool MoveTo(int indice);                   // 0-based; false when out of range

    int FieldCount() const { return m_campos.size(); }
    const QStringList& FieldNames() const { return m_campos; }
    int IndiceCampo(const QString& nome) const;  // case ignored; -1 when missing
    TvdField FindField(const QString& nome) const;  // Existe() false when missing
    TvdField FieldByName(const QString& nome) const;  // raises when missing
    TvdField Fields(int coluna) const;
    QVariant Valor(int linha, int coluna) const;

    // Referential check lines "table;fk;key;caption" (see VerificaIntegridadeReferencial).
    QStringList vdRequiredFields;
    QStringList vdReferentialIntegrity;
    bool vdDefaultDeleteMessage = true;
    QString vdAutor() const;
    void SetvdAutor(const QString&) {}

    // The remembered sort ("field ASC", "a DESC, b ASC"): taken from the current sort at
    // close and applied again after each open when its first field is in the result.
    QString vdSort;
    // The sort applied to the open rows now; each field must be a column of the result.
    const QString& Sort() const { return m_sortAtual; }
    void SetSort(const QString& sort);

signals:
    void Aberta();
    void Fechada();
    void Reordenada();

private:
    void aplicaOrdenacao(const QString& sort);
    void concluiAbertura();
    void gravaDump() const;

    TvdConnection* m_conexao = nullptr;
    QStringList m_sql;
    QStringList m_campos;
    std::vector<std::vector<QVariant>> m_linhas;
    int m_atual = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_ativa = false;
    bool m_gravaSQL = false;  // the trace switch as it was when the query was made
    QString m_sortAtual;
};

// True when the current record of the query may be deleted. A reference found with
// vdDefaultDeleteMessage on raises "Item não pode ser excluído." naming the caption.
bool VerificaIntegridadeReferencial(TvdQuery& query);
// The SQL text as one string ("" when it has no lines).
QString RetornaTextoSQL(const TvdQuery& query);
// Replaces <data folder>/<application title>SQL.txt with the lines; errors are ignored.
void GravaArquivoSQL(const QStringList& linhas);

// Read-only table model over an open query, for grids.
class TvdQueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TvdQueryModel(TvdQuery* query, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A click on a title: sorts the query's rows (the query remembers it as its sort).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    TvdQuery* m_query;
};
