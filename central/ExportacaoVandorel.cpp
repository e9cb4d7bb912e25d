/*
 * Gives the championship exports their shared steps: reading the farms, preparing the archive,
 * placing it in a folder, wording the question and recording the month. The functions keep no
 * state; paths and names pass from one to the next through their arguments and results. The file
 * steps write the new file completely before they delete the one it replaces or comes from, and
 * check the result on disk. A failure there is raised with a text for the user.
 */
#include "central/ExportacaoVandorel.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/ZipBackup.h"
#include "core/db/vdConnection.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

QList<TGranjaExportacao> GranjasParticipantesRanking(TvdConnection& conexao) {
    const QString filtro = QStringLiteral(" FROM emrEmpresa WHERE cdEmpresa > 0 AND flParticipaRanking = 'S' ORDER BY cdEmpresa");
    // older databases lack the week's first day: probe it alone first
    bool temInicioSemana = true;
    try {
        conexao.Executa(QStringLiteral("SELECT FIRST 1 flInicioSemana FROM emrEmpresa"));
    } catch (const std::exception&) {
        temInicioSemana = false;
    }
    // The missing column is replaced by a NULL of the same name, so the select has four columns
    // either way and the positions read below stay valid.
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT cdEmpresa, nmEmpresa, flSPS, ") +
                                  (temInicioSemana ? QStringLiteral("flInicioSemana") : QStringLiteral("NULL AS flInicioSemana")) + filtro);
    QList<TGranjaExportacao> r;
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), q.value(3).toString().trimmed()});
    return r;
}

QString PastaDestinoExportacao(const QString& escolhida, const QString& pastaTrabalho) {
    QString pasta = escolhida.trimmed();
    // A relative path is refused even if such a folder exists, as it would depend on the program's
    // current directory.
    if (pasta.isEmpty() || QDir::isRelativePath(pasta) || !QFileInfo(pasta).isDir()) pasta = pastaTrabalho;
    pasta = QDir::cleanPath(pasta);
    while (pasta.size() > 1 && pasta.endsWith(QLatin1Char('/'))) pasta.chop(1);
    return pasta;
}

QString CompactaArquivoRegistros(const QString& pastaTrabalho, const QString& nomeRegistros) {
    const QString pasta = QDir::cleanPath(pastaTrabalho);
    const QString registros = pasta + QLatin1Char('/') + nomeRegistros;
    // The stem ends at the first dot: "abc.vdr" is zipped into "abc.zip" and then renamed
    // "zip_abc.vdr". The archive thus ends up with the record file's extension, not with ".zip".
    const QString compactado = pasta + QLatin1Char('/') + nomeRegistros.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".zip");
    // An archive left by an earlier run must go first, or the existence check below would accept
    // it after a failed compression.
    QFile::remove(compactado);
    // The compression's own error is dropped because the check below raises the text meant for the
    // user.
    try {
        CompactaArquivo(registros, compactado);
    } catch (const EvdErro&) {
    }
    if (!QFileInfo::exists(compactado))
        throw EvdErro(Traduz(QStringLiteral("Problema na compactação do arquivo, favor tentar novamente...")));
    const QString final = pasta + QStringLiteral("/zip_") + nomeRegistros;
    // QFile::rename does not overwrite, so an older archive of this name would make it fail.
    QFile::remove(final);
    if (!QFile::rename(compactado, final))
        throw EvdErro(Traduz(QStringLiteral("Problema na gravação do arquivo, favor tentar novamente...\rRenomeando: ")) +
                      QDir::toNativeSeparators(compactado) + QStringLiteral("\r") + Traduz(QStringLiteral("Para: ")) +
                      QDir::toNativeSeparators(final));
    // The record file goes last: if the compression or the renaming fails, it is still in the
    // working folder for another attempt.
    QFile::remove(registros);
    return final;
}

void MoveArquivoParaPasta(const QString& arquivo, const QString& pasta) {
    if (!QFileInfo::exists(arquivo))
        throw EvdErro(Traduz(QStringLiteral("Problema ao localizar o arquivo a ser movido para a pasta, favor tentar novamente...\rArquivo: ")) +
                      QDir::toNativeSeparators(arquivo) + QStringLiteral("\r"));
    const QString destino = QDir::cleanPath(pasta) + QLatin1Char('/') + QFileInfo(arquivo).fileName();
    // When source and destination are the same file there is nothing to move, and going on would
    // delete the only copy in the last step.
    if (QFileInfo(destino).absoluteFilePath() == QFileInfo(arquivo).absoluteFilePath()) return;
    // the older copy goes only once the new one can take its place
    const QString temporario = destino + QStringLiteral(".parcial");
    // QFile::copy refuses an existing target, so the rest of an interrupted move has to be cleared
    // first.
    QFile::remove(temporario);
    bool ok = QFile::copy(arquivo, temporario);
    if (ok) {
        // The complete copy is already beside the destination, so only a rename within the same
        // folder remains. The older file has to be removed because rename does not replace it.
        QFile::remove(destino);
        ok = QFile::rename(temporario, destino);
    }
    if (!ok) {
        QFile::remove(temporario);
        throw EvdErro(Traduz(QStringLiteral("Problema ao mover o arquivo para a pasta selecionada pelo usuário, favor tentar novamente...\r\rArquivo origem: ")) +
                      QDir::toNativeSeparators(arquivo) + QStringLiteral("\r") + Traduz(QStringLiteral("Arquivo destino: ")) +
                      QDir::toNativeSeparators(destino));
    }
    // Reached only when the new file is in place; after a failure the source is still there.
    QFile::remove(arquivo);
}

TPerguntaInconsistencia PerguntaInconsistencia(const QStringList& granjas) {
    if (granjas.size() == 1)
        return {Traduz(QStringLiteral("A granja \"%p\" apresenta inconsistências nos seus dados.\rEssas inconsistências podem interferir nos "
                                      "índices de produtividade avaliados.\r\rO que você deseja fazer? "),
                       QStringLiteral("uvdConst_msg_aInconsistenciasRanking")),
                granjas};
    QStringList linhas;
    // The line break stands between the names only: A and B give "* A", CR LF, "* B". The "%p"
    // stays in the text and the list goes apart in `valores`, for the caller to put in.
    for (const QString& g : granjas) linhas << QStringLiteral("* ") + g;
    return {Traduz(QStringLiteral("As seguintes granjas apresentam inconsistências nos seus dados:\r\n%p\r\nEssas inconsistências podem "
                                  "interferir nos índices de produtividade avaliados.\r\rO que você deseja fazer? "),
                   QStringLiteral("uvdConst_msg_aInconsistenciasRankingGranjas")),
            {linhas.join(QStringLiteral("\r\n"))}};
}

void RegistraExportacaoRanking(TvdConnection& conexao, const QString& cdEmpresa, const QString& tipo, const QDate& hoje) {
    // The commit is reached only if the insert did not throw.
    TEscopoTransacao transacao(conexao, QStringLiteral("Exportação Vandorel"));
    InsereExportacao(conexao, cdEmpresa, MesReferenciaExportacao(hoje), hoje, tipo);
    transacao.Commit();
}
