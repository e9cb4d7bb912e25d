#pragma once
// A copy of the full farm database (every table, procedure and seed row the release
// scripts create) in the test's own folder, with an open connection. The scripts run
// once per change of their content: the created file is kept in the temp folder and
// copied for each test.
#include "support/AmbienteTeste.h"

#include <QString>

// What the release scripts make, as a short text that changes with them (the release date, the
// work tables and every script file).
QByteArray AssinaturaScriptsBanco();

// The kept database built from the current scripts.
const QString& CaminhoBancoModelo();

class TBancoFazenda : public TBancoTeste {
public:
    explicit TBancoFazenda(const TAmbienteTeste& ambiente, const QString& nome = QStringLiteral("bdmr.fdb"));
};
