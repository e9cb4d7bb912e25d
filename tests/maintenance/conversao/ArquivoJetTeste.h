#pragma once
// A small Jet 4 (Access 2000) file written byte by byte, since no tool of this platform writes one:
// the header page, the catalog table MSysObjects and one user table, each with its definition page,
// one data page and its page usage map. Enough for mdbtools to read; no index, long values inside their row.
#include "maintenance/conversao/LeitorAccess.h"

#include <QByteArray>

// The file's bytes for the table (fixed-size columns, texts, memos, long binaries, yes/no values).
QByteArray ArquivoJet4(const TTabelaAccess& tabela);

// The same file with `bytes` bytes of its pages' headers (the first 64 bytes of each page after
// the file's header page) changed as the seed gives them: the same seed, the same damage.
QByteArray DanificaArquivoJet(const QByteArray& arquivo, quint32 semente, int bytes = 6);

// The table the damaged files hold: the one the data fixes read first.
TTabelaAccess TabelaDanificavel();
// Seeds of DanificaArquivoJet(ArquivoJet4(TabelaDanificavel()), seed) whose file crashes the
// Access library (trava false) or keeps it reading for ever (trava true).
struct TSementeDanificada {
    quint32 semente;
    bool trava;
};
extern const QList<TSementeDanificada> kSementesDanificadas;
