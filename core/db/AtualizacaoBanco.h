#pragma once
// Brings the open database up to the program's release with the dated update scripts, and
// creates a new (empty) database from them. Questions and progress go through callbacks.
#include "core/db/PreparaBanco.h"
#include "core/db/ScriptsAtualizacao.h"

#include <QDate>
#include <QString>
#include <functional>

class TvdConnection;

// The release of this program: the newest section of the release script it ships.
QDate DataReleasePrograma();
QString NumeroReleasePrograma();

struct TConfigAtualizacaoBanco {
    QString pastaScripts;  // folder of the script files; empty: the share folder's "scripts/"
    QString arquivoRelease = QStringLiteral("ReleasesFB.sql");
    QString tabelaRelease = QStringLiteral("emrRelease");
    QString arquivoIntegradora = QStringLiteral("IntegradoraFB.sql");
    QDate dataRelease = DataReleasePrograma();
    QString nuRelease = NumeroReleasePrograma();
    bool firebird = true;
    bool aplicaIntegradora = true;
    bool bancoDemonstracao = false;
    QString stringConexao;  // "VAZIO" in it marks the empty template database
};

// The folder the update reads its script files from.
QString PastaScriptsAtualizacao(const TConfigAtualizacaoBanco& config = {});

// What the update needs from the user interface. Unset members: errors go to the message dialog,
// progress is not shown, and termination raises the silent abort.
struct TRetornoAtualizacao {
    std::function<void(const QString& texto)> erro;
    std::function<void(bool visivel, const QString& texto)> progresso;
    // Statements done of those pending, while the release script runs.
    TProgressoScript passos;
    std::function<void()> terminaAplicacao;
};

enum class TResultadoRelease {
    Atualizado,    // sections were applied
    JaAtualizado,  // the database was already at the release
    SemScript,     // the release script is missing
    Terminar,      // the release could not be read: the program must end
};

// Texts shown by the update.
QString msgArquivoScript();          // "%p": the file name
QString msgLeituraRelease();
QString msgMonoUsuarioParaAtualizarReleases();  // "%p": the release number
QString msgAtualizandoDados();

// True when no other attachment holds the database (MON$ATTACHMENTS).
bool UsoExclusivo(TvdConnection& conexao);
// UsoExclusivo, and the maintenance stamp (emrConfig DTBDMANUTENCAO) older than `minutos` by the
// server's clock (an empty stamp counts as old): no station has just started or ended a maintenance.
bool UsoExclusivoParaManutencao(TvdConnection& conexao, int minutos = 8);

// True when the database holds no table of its own yet: it is created from every section of the scripts.
bool BancoVazio(TvdConnection& conexao);

// The step that makes the work tables in the database (data/herd AtualizaTabelasTrabalhoBanco):
// run by every update that applied sections, after them, while the update holds the database.
void DefineTabelasTrabalhoNaAtualizacao(std::function<void(TvdConnection&)> passo);

// Applies the pending sections of the release script, records the release number, corrects the false
// pregnancy name on old databases and then applies the integrator script.
TResultadoRelease AtualizaBancoRelease(TvdConnection& conexao, const TConfigAtualizacaoBanco& config,
                                       const TRetornoAtualizacao& retorno = {});
void AtualizaTipoOcorrenciaFalsaPrenhez(TvdConnection& conexao, const QDate& dataAnterior);
void AtualizaBancoIntegradora(TvdConnection& conexao, const TConfigAtualizacaoBanco& config);

// At start, on the configured Firebird database (opened on a connection of its own for the update).
// Throws EErroConexao when the database cannot be opened.
void AtualizaBancoNaPartida(const TRetornoPreparaBanco& retorno = {});
