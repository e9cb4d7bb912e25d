/*
 * Decides which monthly tasks are still open, asks the user about them, and starts the work when
 * the work button is chosen. The import reminders test the month's log and the farm's settings,
 * then hand over to ImportaAgoraUlmbrook, which downloads, imports and clears the server's files
 * over one FTP connection. Windows are reached only through the callbacks in the interaction
 * object. The export reminder just reports the user's choice and leaves the export to its caller.
 */
#include "customers/ulmbrook/UlmbrookLembretes.h"

#include "core/app/ClienteFTP.h"
#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "customers/ulmbrook/UlmbrookConfiguracao.h"
#include "customers/ulmbrook/UlmbrookFTP.h"
#include "customers/ulmbrook/UlmbrookMapeamento.h"
#include "customers/ulmbrook/UlmbrookSQL.h"

#include <QStringList>

namespace {

// First day of the month on which each reminder may appear; it stays possible from then to the
// month's end.
constexpr int kDiaLembreteImportacao = 5;
constexpr int kDiaLembreteExportacao = 10;
constexpr int kBotaoTrabalho = 6;

// Accepts 'f' as well as 'F'. Any other letter is treated as feed, so callers pass the normalised
// 'F' or 'R' onwards.
bool financeiro(QChar tipo) { return tipo.toUpper() == QLatin1Char('F'); }

const QString kContato = QStringLiteral("Por favor entre em contato com Adm. Suínos Trialis solicitando orientações.");

// Without a callback the answer is -1, which matches no button, so an unattended caller starts no
// work.
int pergunta(const TInteracaoLembretes& interacao, const QString& texto, const QString& botao) {
    return interacao.pergunta ? interacao.pergunta(Traduz(texto), Traduz(botao)) : -1;
}

void lembreteImportacao(TvdConnection& conexao, QChar tipo, const QDate& data, TClienteFTP& ftp, const TInteracaoLembretes& interacao) {
    if (!ImportacaoPendenteUlmbrook(conexao, tipo, data)) return;
    const QString texto = financeiro(tipo)
                              ? QStringLiteral("Você precisa IMPORTAR os dados FINANCEIROS disponíveis no servidor da Trialis. O que deseja fazer?")
                              : QStringLiteral("Você precisa IMPORTAR os dados de RAÇÃO disponíveis no servidor da Trialis. O que deseja fazer?");
    if (pergunta(interacao, texto, QStringLiteral("Importar dados agora")) == kBotaoTrabalho) ImportaAgoraUlmbrook(conexao, tipo, ftp, interacao);
}

}  // namespace

// Qt shortens the day when the earlier month lacks it, so 31/03/2024 still gives "02/2024", and
// 15/01/2024 crosses the year to "12/2023".
QString MesAnteriorUlmbrook(const QDate& data) { return data.addMonths(-1).toString(QStringLiteral("MM/yyyy")); }

// Looks at the previous month: on 04/03/2024 nothing is pending yet, and from 05/03/2024 the
// import of "02/2024" is. The log is searched only when the import is enabled for the farm and the
// date qualifies.
bool ImportacaoPendenteUlmbrook(TvdConnection& conexao, QChar tipo, const QDate& data) {
    const QString empresa = vdAplicacao.GetEmpresa();
    const bool habilitado = financeiro(tipo) ? ImportaFinanceiroHabilitado(conexao, empresa) : ImportaRacaoHabilitado(conexao, empresa);
    if (!habilitado || !data.isValid() || data.day() < kDiaLembreteImportacao) return false;
    return !MesImportado(conexao, MesAnteriorUlmbrook(data), financeiro(tipo) ? QLatin1Char('F') : QLatin1Char('R'));
}

// Unlike the import, this checks the current month: on 10/03/2024 it looks for an export of
// "03/2024".
bool ExportacaoPendenteUlmbrook(TvdConnection& conexao, const QDate& data) {
    if (!data.isValid() || data.day() < kDiaLembreteExportacao) return false;
    return !ExportacaoRealizada(conexao, data.toString(QStringLiteral("MM/yyyy")));
}

void ImportaAgoraUlmbrook(TvdConnection& conexao, QChar tipo, TClienteFTP& ftp, const TInteracaoLembretes& interacao) {
    const bool fin = financeiro(tipo);
    // Shared flag that decides the closing message, cleared first so that an earlier run's success
    // is not reported for this one.
    FTPArquivosApagados = false;
    // Without a connection the user is told to import by hand and the importer window opens for
    // the same kind of file, if the caller supplied one.
    if (!ConectaFTP(conexao, ftp)) {
        MensagemErro((fin ? QStringLiteral("A IMPORTAÇÃO do dados FINANCEIROS deve ser feita manualmente pois não foi possível fazer a "
                                           "conexão com o servidor da Trialis. ")
                          : QStringLiteral("A IMPORTAÇÃO do dados de RAÇÃO deve ser feita manualmente pois não foi possível fazer a "
                                           "conexão com o servidor da Trialis. ")) +
                     QStringLiteral("\n\r") + kContato);
        if (interacao.abreImportador) interacao.abreImportador(fin ? QLatin1Char('F') : QLatin1Char('R'));
        return;
    }
    QStringList lista;
    const bool baixou = BaixaArquivosFTP(fin ? QLatin1Char('F') : QLatin1Char('R'), conexao, lista, ftp);
    // The server's files are deleted only when both download and import succeeded, and before the
    // disconnection because the deletion uses the same connection.
    if (baixou && ImportaArquivosBaixados(conexao, lista)) ApagaArquivosFTP(ftp, lista);
    ftp.Desconecta();
    // A financial batch that found nothing to download has said so already; the feed batch
    // reports its outcome in every case.
    if (fin && !baixou) return;
    // Success is judged by the deletion flag, not by the import's result, so a run that never
    // reached the deletion ends with the error message.
    if (FTPArquivosApagados)
        MensagemInformacao(fin ? QStringLiteral("Os arquivos FINANCEIROS foram IMPORTADOS com sucesso do FTP.")
                               : QStringLiteral("Os arquivos de RAÇÃO foram IMPORTADOS com sucesso do FTP."));
    else
        MensagemErro(fin ? QStringLiteral("Problemas na IMPORTAÇÃO dos arquivos FINANCEIROS. Se o problema persistir entre em contato com "
                                          "Adm. Suínos Trialis solicitando orientações.")
                         : QStringLiteral("Problemas na IMPORTAÇÃO dos arquivos de RAÇÃO. Se o problema persistir entre em contato com "
                                          "Adm. Suínos Trialis solicitando orientações."));
}

void LembreteImportacaoFinanceira(TvdConnection& conexao, const QDate& data, TClienteFTP& ftp, const TInteracaoLembretes& interacao) {
    lembreteImportacao(conexao, QLatin1Char('F'), data, ftp, interacao);
}

void LembreteImportacaoRacao(TvdConnection& conexao, const QDate& data, TClienteFTP& ftp, const TInteracaoLembretes& interacao) {
    lembreteImportacao(conexao, QLatin1Char('R'), data, ftp, interacao);
}

void LembreteMapeamento(TvdConnection& conexao, const TInteracaoLembretes& interacao) {
    if (SelectRacoesImportadas(conexao, vdAplicacao.GetEmpresa()).empty()) return;
    // The question is asked even when no mapping callback is set; the callback is tested only
    // after the work button was chosen.
    if (pergunta(interacao, QStringLiteral("Existem RAÇÕES a serem mapeadas da importação da Trialis. O que deseja fazer?"),
                 QStringLiteral("Mapear agora")) == kBotaoTrabalho &&
        interacao.abreMapeamento)
        interacao.abreMapeamento();
}

// True means that the user chose to export now. Nothing pending, another button or a missing
// callback all give false.
bool LembreteExportacao(TvdConnection& conexao, const QDate& data, const TInteracaoLembretes& interacao) {
    if (!ExportacaoPendenteUlmbrook(conexao, data)) return false;
    return pergunta(interacao, QStringLiteral("Você precisa EXPORTAR os dados para o Central da Trialis. O que deseja fazer?"),
                    QStringLiteral("Exportar dados agora")) == kBotaoTrabalho;
}
