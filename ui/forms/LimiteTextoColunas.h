#pragma once
// Text edits bounded by the columns they are saved into, so a text the column cannot hold
// cannot be typed (instead of the engine refusing it on save).
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QString>

class QWidget;
class TvdConnection;

// An edit whose name spells no column of the form's table (edBaia saved into nuBaia, a lot's
// note into emrLote.Obs), with the column it is saved into.
struct TColunaTexto {
    QPointer<QLineEdit> edit;
    QString tabela;
    QString coluna;
};

// Bounds every line edit of the window named "ed"/"eb" + a text column of `tabela` (ednmLote,
// edObs) by that column's length in the schema. An edit already bounded lower keeps its bound;
// edits named after no column of the table are left alone. A schema that cannot be read
// changes nothing. A bounded edit also refuses a control character typed or pasted into it,
// with a message naming the field. The edits of `outras` are bounded the same way by the column each names.
void LimitaEditsPelasColunas(QWidget* janela, TvdConnection& conexao, const QString& tabela, const QList<TColunaTexto>& outras = {});
