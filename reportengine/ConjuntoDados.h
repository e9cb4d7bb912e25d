#pragma once
// The data a report reads: rows of named columns, read by position. Reports group and
// total over the rows in the order given, so the query sorts them.
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class QSqlQuery;
class QSqlQueryModel;
class TvdQuery;

class IConjuntoDados {
public:
    virtual ~IConjuntoDados() = default;
    virtual QStringList Colunas() const = 0;
    virtual int NumLinhas() const = 0;
    virtual QVariant Valor(int linha, int coluna) const = 0;

    // Case-insensitive, as the database's column names; -1 when missing.
    int IndiceColuna(const QString& nome) const;
    QVariant Valor(int linha, const QString& coluna) const;
    bool Vazio() const { return NumLinhas() == 0; }
};

// Rows held in memory; also what the query adapters copy into.
class TConjuntoDadosMemoria : public IConjuntoDados {
public:
    explicit TConjuntoDadosMemoria(QStringList colunas = {}) : m_colunas(std::move(colunas)) {}
    void AdicionaLinha(const QVariantList& valores) { m_linhas.push_back(valores); }
    QStringList Colunas() const override { return m_colunas; }
    int NumLinhas() const override { return int(m_linhas.size()); }
    QVariant Valor(int linha, int coluna) const override;
    using IConjuntoDados::Valor;

private:
    QStringList m_colunas;
    std::vector<QVariantList> m_linhas;
};

// Reads an executed query to its end (the Firebird driver only moves forward).
std::shared_ptr<TConjuntoDadosMemoria> ConjuntoDaConsulta(QSqlQuery& consulta);
// Copies the rows an open TvdQuery already holds (every row, whatever its current one).
std::shared_ptr<TConjuntoDadosMemoria> ConjuntoDaConsulta(const TvdQuery& consulta);

// A view over a query model (grids that already hold their rows).
class TConjuntoDadosModelo : public IConjuntoDados {
public:
    // Fetches every row first: the model only holds what it has fetched.
    explicit TConjuntoDadosModelo(QSqlQueryModel* modelo);
    QStringList Colunas() const override;
    int NumLinhas() const override;
    QVariant Valor(int linha, int coluna) const override;
    using IConjuntoDados::Valor;

private:
    const QSqlQueryModel* m_modelo;
};

// Only the rows of another data set whose link columns equal given values (sub-reports).
class TConjuntoDadosFiltrado : public IConjuntoDados {
public:
    TConjuntoDadosFiltrado(const IConjuntoDados& base, std::vector<int> linhas) : m_base(base), m_linhas(std::move(linhas)) {}
    QStringList Colunas() const override { return m_base.Colunas(); }
    int NumLinhas() const override { return int(m_linhas.size()); }
    QVariant Valor(int linha, int coluna) const override { return m_base.Valor(m_linhas.at(linha), coluna); }
    using IConjuntoDados::Valor;

private:
    const IConjuntoDados& m_base;
    std::vector<int> m_linhas;
};
