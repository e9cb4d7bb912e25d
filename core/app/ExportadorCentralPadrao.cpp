/*
 * Keeps one exporter factory for the whole process, empty until DefineCriaExportadorCentral sets
 * it.
 */
#include "core/app/ExportadorCentralPadrao.h"

namespace {
TCriaExportadorCentral& cria() {
    static TCriaExportadorCentral c;
    return c;
}
}  // namespace

void DefineCriaExportadorCentral(TCriaExportadorCentral c) { cria() = std::move(c); }
const TCriaExportadorCentral& CriaExportadorCentral() { return cria(); }
