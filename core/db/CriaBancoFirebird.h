#pragma once
#include <QString>

// Creates an empty Firebird database (WIN1252, dialect 3) at the given place
// ("path" for the embedded engine, "host/port:path" for a server). Throws EvdErroBanco.
void CriaBancoFirebird(const QString& caminho, const QString& usuario, const QString& senha);
