/*
 * Swaps a restored database file for the current one while the connection is closed, and holds the
 * process-wide flag that a restore took place. The swap function neither reads nor sets that flag;
 * its caller handles it.
 */
#include "core/app/RestauracaoBackup.h"

#include "core/db/BackupFirebird.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"

#include <QFile>
#include <QFileInfo>

namespace {
bool restauracaoRealizada = false;
}

bool RestauracaoRealizada() { return restauracaoRealizada; }
void DefineRestauracaoRealizada(bool realizada) { restauracaoRealizada = realizada; }

QString SubstituiBancoRestaurado(TvdConnection& conexao, TBancoRestaurado& r) {
    // These checks come before Close, so a refusal leaves the connection as it was.
    if (!r.restaurou || r.bancoRestaurado.isEmpty() || r.bancoAtual.isEmpty()) return QStringLiteral("Nenhuma cópia restaurada.");
    if (!QFileInfo::exists(r.bancoRestaurado)) return QStringLiteral("Arquivo não encontrado \"%1\".").arg(r.bancoRestaurado);
    conexao.Close();
    QString erro;
    try {
        RemoveRestosRestauracao(r.bancoAtual);
        // The same swap as every restore: the database as it was stays under a dated name.
        r.bancoAuxiliar = SubstituiArquivoBanco(r.bancoAtual, r.bancoRestaurado);
        RemoveCopiasAnterioresAntigas(r.bancoAtual, {conexao.Usuario(), conexao.Senha()});
        // The working folder's restored file has done its work.
        QFile::remove(r.bancoRestaurado);
    } catch (const std::exception& e) {
        erro = MensagemDaExcecao(e);
    }
    // Reopening has its own try so that it runs even after a failed swap. The swap's error takes
    // precedence in the answer; the reopening error is always logged.
    try {
        conexao.Open();
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("SubstituiBancoRestaurado: ") + MensagemDaExcecao(e));
        if (erro.isEmpty()) erro = MensagemDaExcecao(e);
    }
    return erro;
}
