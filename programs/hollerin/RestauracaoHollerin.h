#pragma once
// What Hollerin does without its window: the sources it restores from and their details, the
// diagnosis of the configured database, the test that nobody else holds it, the two restores
// (a backup copy, a database file), both through the one restore of core/db/BackupFirebird.h, and
// the location written into BD_CONFIG.ini. Every restore puts the new database beside the
// current one and swaps only when it opens; the replaced database stays under its "_anterior_" name.
#include "core/util/Sistemas.h"

#include <QString>

class IAcompanhamentoBackup;
class TvdConnection;

// --- The sources ---
// The configured database's file as this computer reaches it; empty for a database on another computer.
QString ArquivoBancoHollerin();
// Today's ("_hoj") or yesterday's ("_ont") daily copy the main program leaves beside the database file.
QString CopiaDiariaHollerin(const QString& arquivoBanco, int codigoSistema, bool hoje);

struct TDadosArquivo {
    QString nome;     // the file name
    QString data;     // the last write, "DD/MM/YYYY"
    QString tamanho;  // "1.234 KB"
};
// Empty fields when the file cannot be read.
TDadosArquivo DadosArquivo(const QString& arquivo);
// Rounded kilobytes with the thousands separator of the suite's numbers, and " KB".
QString TamanhoEmKB(qint64 bytes);

// A Firebird backup: ".fbk" or ".fbkz", letter case ignored.
bool EhCopiaSeguranca(const QString& arquivo);
// A database file: the text after the first "." of its name is that of the database file's, case ignored.
bool EhArquivoDados(const QString& arquivo, const QString& nomeBanco);
// The open dialog's filters (Qt's "Text (*.x);;..." form) of a database file and of a backup.
QString FiltroArquivoDados(const QString& extensaoBanco);
QString FiltroCopiaSeguranca(const QString& extensaoCopia);

// --- The diagnosis ---
// EmUso: the database did not open because the edition's main program holds it (the embedded
// engine lets one program at a time open a file); that is no damaged database.
enum class TEstadoBanco { Normal, Corrompido, Inexistente, EmUso };
struct TDiagnosticoBanco {
    TEstadoBanco estado = TEstadoBanco::Inexistente;
    QString release;  // Normal: the database's release, or "Não encontrado"
    QString erro;     // Corrompido: why it did not open
};
// The configured database: missing when its file is not on this computer (a database on a
// server is looked for through the server), else opened on `conexao` and its release read; the
// connection is closed again.
TDiagnosticoBanco DiagnosticaBanco(TvdConnection& conexao);
QString TextoEstadoBanco(TEstadoBanco estado);

// --- Who holds the database ---
// The main program of the edition runs on this data folder (its single-instance lock is held).
// The lock is tried and let go at once: holding it would keep the main program from starting.
bool ProgramaPrincipalAberto(const ISistema& sistema);
// Nobody else holds the configured database: the main program is not open and no other
// attachment exists (a missing file is free). Leaves `conexao` closed.
bool BancoLivreParaRestaurar(TvdConnection& conexao, const ISistema& sistema);

// --- The restores (EvdErro carries what the user reads; the database in place stays untouched) ---
// A backup copy (".fbk", ".fbkz") over the configured database; with no database in place the
// restore creates it. Leaves `conexao` closed.
void RestauraCopiaHollerin(TvdConnection& conexao, const QString& arquivoCopia, IAcompanhamentoBackup* acompanhamento = nullptr);
// A database file over the configured database: copied beside it whole, opened, and put in
// place through a backup of it and the same restore, so it is checked as a copy is.
void RestauraArquivoBancoHollerin(TvdConnection& conexao, const QString& arquivo, IAcompanhamentoBackup* acompanhamento = nullptr);

// --- The location (the edition's section of BD_CONFIG.ini) ---
struct TLocalBanco {
    QString pasta;  // CaminhoArquivo: the folder as the server sees it
    QString host;   // empty: this computer
    QString porta;  // empty: the server's default
};
TLocalBanco LeLocalBanco(const QString& secao);
// Writes CaminhoArquivo, Host and Porta, trimmed; a port without a host gives the host "localhost".
void GravaLocalBanco(const QString& secao, TLocalBanco local);
// The kind chosen in the support selector (Firebird, the only one here): BD, NomeArquivo with
// ".fdb" in place of ".mdb", and CaminhoArquivo, the folder of the current location.
void GravaTipoBancoFirebird(const QString& secao, const QString& caminhoBanco, const QString& nomeArquivo);
