#pragma once
// The alliance's FTP server: the cooperatives' files wait in "/Envio/" until a farm fetches,
// imports and deletes them. The server and the three cooperatives' accounts are settings of
// Sistema.ini [Trialis] (Servidor, Porta, ArquivoCA, TempoConexao, TempoOcioso; Usuario<n> and
// SenhaCifrada<n> for the cooperative code n), the secrets ciphered and defaulting to the
// accounts the cooperatives gave; the connection is TLS only (core/app/ClienteFTP.h).
#include "customers/ulmbrook/UlmbrookMetodos.h"

#include <QString>
#include <QStringList>

class TClienteFTP;
class TvdConnection;
struct TContaFTP;

// The transfer mode of the run's connections: true at every start, flipped when a listing's
// data connection fails, and written to Sistema.ini [FTP] passive after every good download batch.
extern bool FTPPassivo;
// The outcome of the last deletion of ApagaArquivosFTP (read by the monthly reminders).
extern bool FTPArquivosApagados;

inline const QString kMsgSemConfiguracaoFTPUlmbrook =
    QStringLiteral("Dados para fazer a conexão com o servidor da Trialis não foram localizados. ") + QStringLiteral("\n\r") +
    QStringLiteral("Por favor entre em contato com atendimento da Vandorel solicitando orientações.");
inline const QString kMsgPastaFTPUlmbrook = QStringLiteral(
    "Não foi possível criar o sub-diretório para baixar os arquivos do FTP da Trialis. A operação foi cancelada.");

// The server's account for a cooperative code (0 Ulmbrook, 1 Fennick, 2 Tarsel); any other code
// has an empty user and password.
TContaFTP ContaFTPCooperativa(int codigoCooperativa);
// The farm's row of ecusConfigImportaUlmbrook gives the cooperative; false when there is none.
bool PegaUsuarioSenhaFTP(TvdConnection& conexao, QString& usuario, QString& senha);
// Logs the client in with the farm's cooperative account in the run's transfer mode. Without
// the farm's settings the connection message is shown and nothing is tried; a failure to
// connect is not shown here. True when connected.
bool ConectaFTP(TvdConnection& conexao, TClienteFTP& ftp);
// The server's names in the mask's folder that match the mask (wildcards are not part of FTP:
// the program filters). A failed data connection flips the transfer mode once, connects again
// and lists again; any other failure, or a second one, gives false without a message.
bool ListaArquivosFTP(TvdConnection& conexao, QStringList& lista, const QString& mascara, TClienteFTP& ftp);
// The data folder's "ftp" folder, where downloaded files wait for their import (ends with "/").
QString PastaFTPUlmbrook();
bool CriaPastaFTP();
// Lists and downloads every file of the kind ('R' or 'F') of the current farm into the "ftp"
// folder, replacing files of the same name; `lista` keeps the listed entries.
bool BaixaArquivosFTP(QChar tipo, TvdConnection& conexao, QStringList& lista, TClienteFTP& ftp,
                      const TProgressoUlmbrook& progresso = {});
// Imports every downloaded file of the list in silent mode, a name ending in "F" as a financial
// file and any other as a feed file; false at the first that fails (the rest are not tried).
bool ImportaArquivosBaixados(TvdConnection& conexao, const QStringList& lista);
// Deletes every listed entry on the server; FTPArquivosApagados tells whether the last one went.
void ApagaArquivosFTP(TClienteFTP& ftp, const QStringList& lista);
// Deletes "/Envio/" + the name on the server; a failure is ignored.
void ApagaArquivoFTP(TClienteFTP& ftp, const QString& nomeArquivo);
void GravaFTPPassivo();
bool LeFTPPassivo();
