#pragma once
// What the make-copy window, the restore window and the restore from any backup file do,
// without a window: the copy's default name and the characters its name refuses, the send
// of a copy to the maker, the backup files of a folder, and the restore into the working
// folder with its checks. Messages go through the message routines.
#include "core/app/RestauracaoBackup.h"
#include "maintenance/MotorBackup.h"

#include <QDateTime>
#include <QList>
#include <QString>

class TvdConnection;

// --- Texts the user reads ---
QString msgConfirmaRestauracao();     // %p: the copy's date
QString msgArquivoRestauracaoInvalido();
QString msgExtensaoRestauracaoInvalida();
QString msgBancoNaoLocal();
QString msgCopiaRestauracaoInexistente();

// --- The make-copy window ---
// "Mirel_" + serial (or "sem_número_série") + "_" + "DD-MM-YY_HH-MM-SS".
QString NomePadraoCopia(const QString& serie, const QDateTime& agora);
// `"` `.` `/` `:` `<` `>` `?` `\` `|`: never part of a copy's name.
bool CaractereRecusadoNomeCopia(QChar c);
QString RemoveCaracteresRecusados(const QString& nome);
// A folder that exists and can be written.
bool PastaAceitaCopia(const QString& pasta);
// The send: the data folder's temp emptied but for its ".INI" files, the copy put there as
// "ArquivoEnvio" + YYYYMMDDHHNNSS + its extension, and the communication program started for
// operation 2 with the copy's own name as the remote name. Without the communication program
// the missing-uploader message names "ftp.exe" and nothing is started. The send file, or empty.
QString EnviaCopiaInternet(TvdConnection* conexao, const QString& arquivoCopia, const QDateTime& agora);

// --- The restore window ---
struct TArquivoCopia {
    QString nome;
    QDateTime data;  // last write
};
// The Firebird copies (".fbk", ".fbkz"; ".cpa" for Access) of the folder, letter case ignored, newest first.
QList<TArquivoCopia> ListaCopiasPasta(const QString& pasta, TvdDBType tipo = TvdDBType::vddbtypeFirebird);
// By name (case ignored, ascending) or by date and time to the minute (newest first; ties by name).
void OrdenaCopias(QList<TArquivoCopia>& copias, bool porNome);

// --- The restore from any backup file ---
enum class TExtensaoBackup { NONE, CPA, FBK, FBKZ };
TExtensaoBackup ExtensaoBackup(const QString& arquivo);
// The message for a path that cannot be restored here, empty when it can.
QString VerificaArquivoRestauracao(const QString& arquivo);
// The working folder: the data folder's "Restore/".
QString PastaRestauracao();
// Copies the file into the working folder, asks the date question, restores it there as
// "bdmr.FDB", writes BD_CONFIG_AUX.INI and checks the restored database on a connection of
// its own. The current database is never touched; `restaurou` says whether the main window
// may put the restored one in its place.
TBancoRestaurado RecuperaCopia(TvdConnection& atual, const QString& arquivo, const TRetornoMotorBackup& retorno = {});
