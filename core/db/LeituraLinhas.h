#pragma once
// The rows of one SELECT handed one by one to the program, read forward once: for readers
// that compute from raw rows and keep nothing of the query.
#include <QString>

#include <functional>

class TvdConnection;

// One row as ParaCadaLinha hands it, its columns read by position. Only for the duration of
// the call: the next row reuses it.
class TLinhaLida {
public:
    struct TDados;
    explicit TLinhaLida(const TDados& d) : m_d(d) {}

    bool Nulo(int coluna) const;
    // A whole number (SMALLINT, INTEGER, BIGINT); 0 when null. A column of another type throws.
    qint32 Inteiro(int coluna) const;
    // A DATE, or a TIMESTAMP's day, as QDate::toJulianDay gives it; 0 when null.
    qint32 Dia(int coluna) const;
    // A CHAR or VARCHAR as the driver's value gives it; empty when null.
    QString Texto(int coluna) const;

private:
    const TDados& m_d;
};

// `linha(const TLinhaLida&)` for every row. The statement runs through the connection, in its
// transaction; the rows come straight from the Firebird client API on that same statement, as
// the driver would fetch them, without its per-value conversions (about a fifth of a large
// read). A row the database failed to give throws (a bad conversion never reads as the end),
// and the connection hears the statement's end with the count.
void ParaCadaLinha(TvdConnection& c, const QString& sql, const QString& operacao, const std::function<void(const TLinhaLida&)>& linha);
