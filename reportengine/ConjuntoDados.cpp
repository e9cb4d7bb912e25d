/*
 * Gives reports one way to read rows and named columns, whether the data sits in memory, comes
 * from a query or stays in a query model. Reading by name finds the column first and then calls
 * the virtual read by position. The query adapters copy the rows, so their result no longer needs
 * the query; the model adapter keeps only a pointer, so the model must outlive it.
 */
#include "reportengine/ConjuntoDados.h"

#include "core/db/vdQuery.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

int IConjuntoDados::IndiceColuna(const QString& nome) const {
    const QStringList c = Colunas();
    for (int i = 0; i < c.size(); ++i)
        if (c.at(i).compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant IConjuntoDados::Valor(int linha, const QString& coluna) const {
    const int i = IndiceColuna(coluna);
    // An unknown column or a row outside the set gives an invalid QVariant before the virtual read
    // is reached.
    if (i < 0 || linha < 0 || linha >= NumLinhas()) return {};
    return Valor(linha, i);
}

QVariant TConjuntoDadosMemoria::Valor(int linha, int coluna) const {
    if (linha < 0 || linha >= NumLinhas()) return {};
    const QVariantList& l = m_linhas[size_t(linha)];
    // AdicionaLinha takes lists of any length, so a row may be shorter than the column list; its
    // missing cells read as invalid values.
    return coluna >= 0 && coluna < l.size() ? l.at(coluna) : QVariant();
}

std::shared_ptr<TConjuntoDadosMemoria> ConjuntoDaConsulta(QSqlQuery& consulta) {
    const QSqlRecord r = consulta.record();
    QStringList colunas;
    for (int i = 0; i < r.count(); ++i) colunas << r.fieldName(i);
    auto dados = std::make_shared<TConjuntoDadosMemoria>(colunas);
    // Rows already passed are not recovered: a query standing on its third row is copied from the
    // third row on.
    if (consulta.at() != QSql::BeforeFirstRow && consulta.isValid()) {
        // Already positioned: keep the current row too.
        do {
            QVariantList l;
            for (int i = 0; i < colunas.size(); ++i) l << consulta.value(i);
            dados->AdicionaLinha(l);
        } while (consulta.next());
        return dados;
    }
    // A query still before its first row has nothing to read yet, so next() comes first here.
    while (consulta.next()) {
        QVariantList l;
        for (int i = 0; i < colunas.size(); ++i) l << consulta.value(i);
        dados->AdicionaLinha(l);
    }
    return dados;
}

std::shared_ptr<TConjuntoDadosMemoria> ConjuntoDaConsulta(const TvdQuery& consulta) {
    auto dados = std::make_shared<TConjuntoDadosMemoria>(consulta.FieldNames());
    for (int i = 0; i < consulta.RecordCount(); ++i) {
        QVariantList l;
        for (int c = 0; c < consulta.FieldCount(); ++c) l << consulta.Valor(i, c);
        dados->AdicionaLinha(l);
    }
    return dados;
}

TConjuntoDadosModelo::TConjuntoDadosModelo(QSqlQueryModel* modelo) : m_modelo(modelo) {
    while (modelo->canFetchMore()) modelo->fetchMore();
}

QStringList TConjuntoDadosModelo::Colunas() const {
    QStringList c;
    const QSqlRecord r = m_modelo->record();
    for (int i = 0; i < r.count(); ++i) c << r.fieldName(i);
    return c;
}

int TConjuntoDadosModelo::NumLinhas() const { return m_modelo->rowCount(); }

QVariant TConjuntoDadosModelo::Valor(int linha, int coluna) const { return m_modelo->record(linha).value(coluna); }
