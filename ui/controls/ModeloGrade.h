#pragma once
// The model of a plain list over a query (the registration lists, the Agenda): each column
// headed by the caption its screen gives, else by a word made from its field's name, never by
// the name itself; dates and numbers written as the data grid writes them.
#include "core/db/vdQuery.h"

#include <QHash>
#include <QString>

// A date as every list shows it: the farm's running day number where it counts so, else "dd/mm/aaaa".
QString TextoDataGrade(const QVariant& data);

class TvdModeloGrade : public TvdQueryModel {
public:
    explicit TvdModeloGrade(TvdQuery* query, QObject* parent = nullptr);

    // The caption of a field's column (any letter case of the field's name); empty: the word made from the name.
    void DefineTitulo(const QString& campo, const QString& titulo);
    // The heading shown over a field's column.
    QString Titulo(const QString& campo) const;

    // DisplayRole: the text shown; EditRole: the stored value.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Horizontal DisplayRole: the heading; Qt::UserRole: the field's name.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TvdQuery* m_consulta;
    QHash<QString, QString> m_titulos;  // by the field's name in lower case
};
