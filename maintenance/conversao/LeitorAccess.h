#pragma once
// What the conversion reads of an Access (Jet) file: the table names (system tables too),
// each table's fields in order with their Jet types, and its rows with NULLs. The file is
// read through a reader (libmdb, LeitorMdb.h); the working copy the data fixes change is
// TBaseAccess, which keeps the tables it has read in memory.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// Jet column types, with Jet's own numbers.
enum class TTipoCampoJet {
    Booleano = 0x01,
    Byte = 0x02,
    Inteiro = 0x03,
    InteiroLongo = 0x04,
    Moeda = 0x05,
    Simples = 0x06,
    Duplo = 0x07,
    DataHora = 0x08,
    Binario = 0x09,
    Texto = 0x0a,
    OLE = 0x0b,
    Memo = 0x0c,
    IdReplicacao = 0x0f,
    Numerico = 0x10,
};

struct TCampoAccess {
    QString nome;
    TTipoCampoJet tipo = TTipoCampoJet::Texto;
};

// One value: a null QVariant is NULL; otherwise bool, qint64, double, QString (text; money
// and decimal values may come as their text), QDateTime (a date-time, no time zone meaning)
// or QByteArray (binary).
using TLinhaAccess = QList<QVariant>;

struct TTabelaAccess {
    QString nome;
    QList<TCampoAccess> campos;
    QList<TLinhaAccess> linhas;

    // The field's index by name, in any letter case; -1 when absent.
    int IndiceCampo(const QString& nome) const;
    // As IndiceCampo, raising EvdErro naming table and field when absent.
    int ExigeCampo(const QString& nome) const;
};

class TLeitorAccess {
public:
    virtual ~TLeitorAccess() = default;
    // Every table of the file, system tables included, as the file spells them.
    virtual QStringList Tabelas() = 0;
    // The whole table; raises EvdErro when the file has no such table (any letter case).
    virtual TTabelaAccess LeTabela(const QString& nome) = 0;
};

// Tables held in memory: the tests' Access files, and any source already read.
class TLeitorAccessMemoria : public TLeitorAccess {
public:
    void Adiciona(TTabelaAccess tabela);
    QStringList Tabelas() override;
    TTabelaAccess LeTabela(const QString& nome) override;

private:
    QList<TTabelaAccess> m_tabelas;
};

// The working copy of the Access file. A table is read once, when first asked for; the data
// fixes change it here, so every later read (the copy to Firebird) sees them.
class TBaseAccess {
public:
    explicit TBaseAccess(std::unique_ptr<TLeitorAccess> leitor);

    QStringList Tabelas();
    bool ExisteTabela(const QString& nome);
    // The table, read on first use; raises EvdErro when the file has no such table.
    TTabelaAccess& Tabela(const QString& nome);

    // What a transaction keeps to put back (the tables read so far, as they are now).
    using TEstado = QMap<QString, TTabelaAccess>;
    TEstado Estado() const { return m_lidas; }
    void Restaura(const TEstado& estado) { m_lidas = estado; }

private:
    std::unique_ptr<TLeitorAccess> m_leitor;
    QStringList m_nomes;
    bool m_nomesLidos = false;
    QMap<QString, TTabelaAccess> m_lidas;  // by upper-cased name
};
