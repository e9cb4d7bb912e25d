#pragma once
// What the championship export window does without a window: the farms that take part, the
// destination folder, the record file zipped as the maker expects it, the files moved to the
// user's folder, the inconsistency question's text and the export's record.
#include "core/app/ExportacaoAutomatica.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TvdConnection;

// The farms with flParticipaRanking 'S' (farm 0 never); a database whose emrEmpresa lacks
// flInicioSemana gives it blank.
QList<TGranjaExportacao> GranjasParticipantesRanking(TvdConnection& conexao);

// The folder chosen in the tree as the export's destination: an existing absolute folder without
// its trailing separator; anything else (a virtual item, nothing) is the working folder.
QString PastaDestinoExportacao(const QString& escolhida, const QString& pastaTrabalho);

// The record file `nomeRegistros` of the working folder zipped into "<stem>.zip", renamed
// "zip_" + its name, and the record file deleted. Returns the archive's path. Raises EvdErro with
// the user's texts.
QString CompactaArquivoRegistros(const QString& pastaTrabalho, const QString& nomeRegistros);

// Moves the file into the folder (replacing one of that name). Raises EvdErro with the user's texts.
void MoveArquivoParaPasta(const QString& arquivo, const QString& pasta);

// The inconsistency question for the farms named: its text and the values of its "%p".
struct TPerguntaInconsistencia {
    QString texto;
    QStringList valores;
};
TPerguntaInconsistencia PerguntaInconsistencia(const QStringList& granjas);

// The record of one farm's export of the month before `hoje`, with the exporter's mode letter.
void RegistraExportacaoRanking(TvdConnection& conexao, const QString& cdEmpresa, const QString& tipo, const QDate& hoje);
