#pragma once
// The control images, addressed by their resource names ("TVDEDITCLEAR", "CONFIRMAR_GRANDE" ...).
// They are drawn here rather than shipped as files; an unknown name gives an empty image.
#include <QPixmap>
#include <QString>
#include <QStringList>

// Drawn here, or the icon set's picture of the name's function (IconesFuncao.h).
QPixmap ImagemRecurso(const QString& nome);
// The names asked for so far that have no picture (tests list them).
QStringList RecursosSemImagem();
// The grey copy for a disabled look: grey = 0.30 R + 0.59 G + 0.11 B, lightened toward white by `tint`.
QPixmap GeraBitmapDesabilitado(const QPixmap& origem, double tint);
