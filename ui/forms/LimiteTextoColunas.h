#pragma once
// Text edits bounded by the columns they are saved into, so a text the column cannot hold
// cannot be typed (instead of the engine refusing it on save).
#include <QString>

class QWidget;
class TvdConnection;

// Bounds every line edit of the window named "ed"/"eb" + a text column of `tabela` (ednmLote,
// edObs) by that column's length in the schema. An edit already bounded lower keeps its bound;
// edits named after no column of the table are left alone. A schema that cannot be read
// changes nothing.
void LimitaEditsPelasColunas(QWidget* janela, TvdConnection& conexao, const QString& tabela);
