#pragma once
// The helpers' texts go through the application's translation hook; with no hook
// set (tests, tools) the Portuguese text stands.
#include <QString>

QString TraduzTextoHelper(const QString& texto, const QString& chave);
