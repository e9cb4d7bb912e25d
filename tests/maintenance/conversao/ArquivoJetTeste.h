#pragma once
// A small Jet 4 (Access 2000) file written byte by byte, since no tool of this platform writes one:
// the header page, the catalog table MSysObjects and one user table, each with its definition page,
// one data page and its page usage map. Enough for mdbtools to read; no index, long values inside their row.
#include "maintenance/conversao/LeitorAccess.h"

#include <QByteArray>

// The file's bytes for the table (fixed-size columns, texts, memos, long binaries, yes/no values).
QByteArray ArquivoJet4(const TTabelaAccess& tabela);
