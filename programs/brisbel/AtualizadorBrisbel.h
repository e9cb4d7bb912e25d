#pragma once
// Brisbel, the updater: downloads an update (an archive of the suite's installed tree, never a
// program that runs) over HTTPS, checks its size and SHA-256 against the line the download site
// publishes, and installs it over the installation of the main program: checked again, unpacked
// beside the prefix with every entry kept inside the tree, the old prefix kept as
// "<prefix>.anterior" and put back on any failure.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Sistema.ini [Atualizador]: the download site and its account (the password ciphered,
// core/text/Cifra.h), the time-outs and the smallest download accepted.
struct TConfiguracaoDownload {
    QString site;             // "https://host[:port]"; the files are under "/download/"
    QString usuario;
    QString senha;            // plain, deciphered from SenhaCifrada
    QString arquivoCA;        // a certificate file to trust in place of the system's store
    int segundosConexao = 30;
    int segundosParada = 30;  // a download that receives nothing for this long fails
    qint64 tamanhoMinimo = 18000000;  // a download of this size or less fails

    static TConfiguracaoDownload DoSistemaIni();
};

// The download's temporary name: its first ".exe" (any case) becomes ".temp", else ".temp" is appended.
QString NomeTemporarioDownload(const QString& nome);

enum class TResultadoDownload { Baixado, ErroArquivo, ErroDownload, Cancelado };

struct TDownload {
    TResultadoDownload resultado = TResultadoDownload::ErroDownload;
    QString arquivo;     // the kept file (Baixado only)
    QByteArray sha256;   // hex, lower case
    qint64 tamanho = 0;
};

// Bytes received and expected so far; false cancels the download.
using TProgressoDownload = std::function<bool(qint64 recebidos, qint64 total)>;

// GETs "/download/<nome>.sha256" (lines "digest bytes name") and "/download/<nome>" into `pasta`,
// under the temporary name first; keeps it under `nome` only when its size is above the minimum
// and its size and digest are those of its line. Otherwise nothing is left under either name.
TDownload BaixaAtualizacao(const QString& nome, const QString& pasta, const TConfiguracaoDownload& configuracao,
                           const TProgressoDownload& progresso = {});

// The SHA-256 of a file, hex, lower case; empty when it cannot be read.
QByteArray Sha256Arquivo(const QString& caminho);

// Sistema.ini [AtualizacaoAutomatica]: the digest of the downloaded update, kept by mode 1 for mode 2.
inline constexpr const char* kSecaoAtualizacao = "AtualizacaoAutomatica";
inline constexpr const char* kChaveSha256 = "SHA256Atualizacao";

// The programs an installed tree must hold in bin/.
QStringList ProgramasDaSuite();

// The installation the updater works on: the folder above the bin/ of the main program's
// file; empty when that file is not in a bin/ of an installed tree (one holding share/mirel).
QString PrefixoInstalacao(const QString& programaPrincipal);

// True while a copy of the main program of that file holds its single-instance lock.
bool ProgramaAberto(const QString& programaPrincipal);

// Installs the archive over the prefix of the main program; false with the reason in *motivo.
bool InstalaAtualizacao(const QString& programaPrincipal, const QString& arquivo, const QByteArray& sha256,
                        QString* motivo = nullptr);

// The desktop entries, the icon and the MIME type of the prefix, from its share/mirel/area_de_trabalho.
bool EscreveAreaTrabalho(const QString& prefixo, QString* erro = nullptr);

// Starts the main program from its own folder.
bool IniciaProduto(const QString& programaPrincipal);

// The program's start: the arguments without the program's own name; the exit code.
int ExecutaBrisbel(const QStringList& argumentos);
QString MsgParametrosBrisbel(int encontrados);
