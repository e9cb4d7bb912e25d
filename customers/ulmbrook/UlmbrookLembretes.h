#pragma once
// The four reminders the cooperative's main window runs after every login, in this order:
// last month's financial file, last month's feed file (from day 5 of the month, until the month's
// file is in the import log), the feed still waiting to be mapped, and the month's central export
// (from day 10, until the month's export is recorded). Every date derives from the run date the
// main window took; the dialogs and windows are the caller's, handed in.
#include <QChar>
#include <QDate>
#include <QString>
#include <functional>

class TClienteFTP;
class TvdConnection;

struct TInteracaoLembretes {
    // The reminder dialog: the question and the work button's caption; 6 when the work button was
    // pressed, 7 for "&Deixar para mais tarde", 2 when it was closed.
    std::function<int(const QString& texto, const QString& botaoTrabalho)> pergunta;
    // The import window, modal, with the kind ('R' or 'F') chosen.
    std::function<void(QChar tipo)> abreImportador;
    // The mapping window, modal.
    std::function<void()> abreMapeamento;
};

// "mm/yyyy" of the month before the date's (December of the year before in January).
QString MesAnteriorUlmbrook(const QDate& data);
// The import reminder of the kind is due: the farm imports the kind, the date is on or after
// day 5 and the log holds no import of the previous month.
bool ImportacaoPendenteUlmbrook(TvdConnection& conexao, QChar tipo, const QDate& data);
// The export reminder is due: on or after day 10 and no central export of the date's month.
bool ExportacaoPendenteUlmbrook(TvdConnection& conexao, const QDate& data);

// "Importar dados agora": connects, downloads the kind's files, imports them silently and deletes
// them on the server, then the success or problem message; without a connection the manual
// import message and the import window on the kind.
void ImportaAgoraUlmbrook(TvdConnection& conexao, QChar tipo, TClienteFTP& ftp, const TInteracaoLembretes& interacao);

void LembreteImportacaoFinanceira(TvdConnection& conexao, const QDate& data, TClienteFTP& ftp, const TInteracaoLembretes& interacao);
void LembreteImportacaoRacao(TvdConnection& conexao, const QDate& data, TClienteFTP& ftp, const TInteracaoLembretes& interacao);
void LembreteMapeamento(TvdConnection& conexao, const TInteracaoLembretes& interacao);
// True when the user asked to export now (the main window runs its central export).
bool LembreteExportacao(TvdConnection& conexao, const QDate& data, const TInteracaoLembretes& interacao);
