// Rows made in the program written into a table in blocks: one EXECUTE BLOCK of a fixed number
// of rows, prepared once and run once a block, every value bound (never written into the text).
// A block of few rows: the database compiles and releases a long block in longer than it runs
// several short ones.
#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <vector>

class TvdConnection;

class TGravacaoEmBlocos {
public:
    // A column and the SQL type of its value ("INTEGER", "BIGINT", "DATE", "CHAR(1)",
    // "DOUBLE PRECISION", "VARCHAR(n)"); the names are checked as identifiers.
    struct TColuna {
        QString nome, tipo;
    };
    TGravacaoEmBlocos(TvdConnection& conexao, const QString& tabela, const std::vector<TColuna>& colunas, const QString& operacao,
                      int porBloco = 32);
    TGravacaoEmBlocos(const TGravacaoEmBlocos&) = delete;
    TGravacaoEmBlocos& operator=(const TGravacaoEmBlocos&) = delete;

    // One row, its values in the columns' order (a null QVariant writes NULL).
    void Adiciona(const QVariantList& valores);
    // The rows still held written and the statement let go: the last call, before reading.
    void Conclui();
    qint64 Linhas() const { return m_linhas; }

private:
    void grava();

    TvdConnection& m_conexao;
    QString m_operacao, m_texto;
    QSqlQuery m_insercao;
    int m_colunas, m_porBloco, m_n = 0;
    qint64 m_linhas = 0;
};
