#pragma once
// The import of the cooperative's monthly files into the current farm. A feed file becomes rows
// of ecusUlmbrookRacao waiting to be mapped to the phases; a financial file becomes imported
// entries of ecusUlmbrookFinanceiro. A file is taken whole or not at all: it is checked before
// anything is written, and its rows, the deletion of the month's earlier import and the log row
// are one transaction. Every import leaves a log row of its month and kind, which tells a
// re-import; importing a month again replaces what its earlier import wrote.
//
// The pieces are read with fixed rules of their own, whatever the machine's regional settings:
// dates "dd/mm/yyyy", numbers with "." as the decimal point; they reach the database as bound
// values, so a number in another form is refused by the database and fails the file.
#include "customers/ulmbrook/UlmbrookMetodos.h"

#include <QString>
#include <functional>

class TvdConnection;

inline const QString kMsgRegistrosNaoMapeadosUlmbrook =
    QStringLiteral("Existem registros ainda não mapeados. Faça o mapeamento antes de importar um novo arquivo.");
inline const QString kMsgConfirmaImportacaoUlmbrook = QStringLiteral("Tem certeza que você deseja realizar a importação deste arquivo?");
inline const QString kMsgImportacaoFinalizadaUlmbrook = QStringLiteral("Importação finalizada com sucesso.");
inline const QString kMsgProblemasArquivoUlmbrook = QStringLiteral("Problemas com o arquivo de importação.");
inline const QString kMsgProblemasArquivoErroUlmbrook = QStringLiteral("Problemas com o arquivo de importação - ");

// The re-import question for the month "mm/yyyy".
QString PerguntaReimportacaoUlmbrook(const QString& mes);

// How an import meets whoever runs it. A silent run (the automatic FTP import) asks nothing and
// shows nothing but the refusals of the acceptance pass; an interactive one asks through the
// message routines (core/text/Mensagem.h) and reports its end.
struct TInteracaoImportacao {
    bool silencioso = false;
    TProgressoUlmbrook progresso;
    // After an interactive feed import: the mapping of the new rows; true when it closed with OK.
    std::function<bool()> abreMapeamento;
    // Set when the file came from the server: deletes its copy there (interactive runs).
    std::function<void(const QString& nomeArquivo)> apagaNoServidor;
};

// The feed file at `caminho`; true when it was imported (and the file deleted).
bool ImportaArquivoRacao(TvdConnection& conexao, const QString& caminho, const TInteracaoImportacao& interacao);
// The financial file at `caminho`; true when it was imported (and the file deleted).
bool ImportaArquivoFinanceiro(TvdConnection& conexao, const QString& caminho, const TInteracaoImportacao& interacao);
