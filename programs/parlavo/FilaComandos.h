#pragma once
// The queue through which a later start hands its command to the running Parlavo: the file
// comunica.ini in the folder "comunica" of the data folder, one line per command, oldest first,
// in WIN1252 with CR LF (a line whose text WIN1252 cannot hold, such as a path with "ł", is kept
// in UTF-8). Appending and taking run under one lock file, so that no line is lost or taken twice.
#include "programs/parlavo/ComandoParlavo.h"

#include <QString>
#include <QStringList>

QString PastaFila();    // ends with "/"
QString ArquivoFila();

// Appends a line to <nome>.ini in the queue folder, creating the folder and the file when missing.
bool addFile_INI(const QString& nome, const QString& linha);

// A second start: moves its local file into the queue folder and appends its command there.
bool ColocaComandoNaFila(const QStringList& argumentos);

// Takes the oldest line off the queue; false when the queue is missing or empty.
bool HaComandosNaFila(TComandoParlavo& comando);

// The local file's copy in the queue folder is deleted after its run, whatever its delete flag;
// a file elsewhere is not the queue's.
void ApagaCopiaNaFila(const QString& arquivoLocal);

// The encoding of one queue line and back (exposed for the tests).
QByteArray CodificaLinhaFila(const QString& linha);
QString DecodificaLinhaFila(const QByteArray& linha);
