#pragma once
// The partner exchange file "Peltrin.txt": the current cycle of every active sow of the farm,
// one tab-separated line each after the header, oldest entry first, lines ended by CR LF,
// "." where a value does not exist, dates as yyyy-mm-dd.
#include <QString>
#include <QStringList>

class TvdQuery;

class TmrSQLArquivoPeltrin {
public:
    // The header line, without its line end.
    static const QString Cabecalho;
    static const QString NomeArquivo;  // "Peltrin.txt"

    // The statement of the active sows' current cycles: each farrowing counted once, every
    // weaning of the cycle added, the later weaning date.
    static void RetornaSQL(QStringList& sql);
    // The file's place in the folder, with or without its trailing separator.
    static QString CaminhoArquivo(const QString& pasta);
    // Opens the sows and writes the file in the folder: false, and nothing written, when no sow
    // is active. The file is written beside the old one and takes its place only once complete;
    // a failed write raises an error and leaves the old file as it was.
    static bool RetornaDadosArquivoPeltrin(TvdQuery& query, const QString& pasta);
};
