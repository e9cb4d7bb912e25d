#pragma once
// The report templates' date callback: a date text ("-" or "." separators allowed) rewritten
// in the short form of the farm's calendar. A text that is no date shows "ERRO COM A DATA! [ … ]",
// a formatting failure "ERRO AO FORMATAR DATA! [ FormataDataCalendario ]"; both then raise the
// silent abort. An empty text stays empty.
#include <QString>

QString FormataDataCalendarioRelatorio(const QString& texto, const QString& componente = {});
