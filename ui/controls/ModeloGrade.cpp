/*
 * Puts display text between a query model and its view. Values and field names come from
 * TvdQueryModel; only the display role is rewritten here, so the edit role still carries the
 * stored value. Captions are kept by lower-case field name, and a field without one gets its
 * heading from TvdDBGrid::TituloDe.
 */
#include "ui/controls/ModeloGrade.h"

#include "core/app/vdAplicacao.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/vdDataCorrida.h"
#include "ui/controls/vdComum.h"

QString TextoDataGrade(const QVariant& v) {
    if (v.isNull()) return {};
    const QDate d = v.toDate();
    // A value that does not convert to a date is shown as its own trimmed text, not as a blank.
    if (!d.isValid()) return v.toString().trimmed();
    if (vdAplicacao.TipoCalendario() == QLatin1Char('S')) return QString::number(DateToDataCorrida(d));
    return DateToStr(d);
}

TvdModeloGrade::TvdModeloGrade(TvdQuery* query, QObject* parent) : TvdQueryModel(query, parent), m_consulta(query) {}

void TvdModeloGrade::DefineTitulo(const QString& campo, const QString& titulo) {
    const QString chave = campo.trimmed().toLower();
    if (titulo.trimmed().isEmpty()) m_titulos.remove(chave);
    else m_titulos.insert(chave, titulo);
    // Makes a view that is already open redraw its headings; qMax keeps the last section from
    // becoming -1 when there are no columns.
    if (m_consulta->Active()) emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
}

QString TvdModeloGrade::Titulo(const QString& campo) const {
    return TvdDBGrid::TituloDe(m_titulos.value(campo.trimmed().toLower()), campo);
}

QVariant TvdModeloGrade::data(const QModelIndex& index, int role) const {
    const QVariant v = TvdQueryModel::data(index, role);
    if (role != Qt::DisplayRole || v.isNull()) return v;
    switch (v.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime: return TextoDataGrade(v);
    case QMetaType::Double: return LocalePrograma().toString(v.toDouble());
    case QMetaType::QString: return v.toString().trimmed();  // CHAR columns come back blank-padded
    default: return v;
    }
}

QVariant TvdModeloGrade::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::UserRole))
        return TvdQueryModel::headerData(section, orientation, role);
    // A section outside the field list gives an empty name.
    const QString campo = m_consulta->FieldNames().value(section);
    return role == Qt::UserRole ? QVariant(campo) : QVariant(Titulo(campo));
}
