/*
 * Decides whether the program may work with an opened database, first by release and then by
 * installation standard. Each check can be switched off with an "S" in Sistema.ini, and the first
 * refusal ends the verification. The update question kept here is only stored and handed back;
 * Verifica itself calls the ofertaAtualizacao member.
 */
#include "core/app/VersaoBanco.h"

#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/MensagensVd.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "core/util/Versao.h"

#include <QSqlQuery>

namespace {
TPerguntaAtualizarVersao& perguntaAtualizar() {
    static TPerguntaAtualizarVersao f;
    return f;
}
}  // namespace

void DefinePerguntaAtualizarVersao(TPerguntaAtualizarVersao pergunta) { perguntaAtualizar() = std::move(pergunta); }
const TPerguntaAtualizarVersao& PerguntaAtualizarVersaoDefinida() { return perguntaAtualizar(); }

QString TVerificacaoVersaoBanco::LeReleaseBanco(TvdConnection& conexao) const {
    // A table name cannot be a bound parameter, so it must pass ExigeIdentificadorSQL before
    // joining the statement.
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT nuRelease FROM ") + ExigeIdentificadorSQL(tabelaRelease));
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

QString TVerificacaoVersaoBanco::IntegradoraBanco(TvdConnection& conexao) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT FIRST 1 nmIntegradora FROM emrConfigIntegradora"));
    return q.next() ? q.value(0).toString().trimmed().toUpper() : QString();
}

TResultadoVersaoBanco TVerificacaoVersaoBanco::Verifica(TvdConnection& conexao) const {
    // Only "S", in either case and with surrounding spaces ignored, counts as yes; a missing key
    // leaves the check on.
    const auto sim = [](const char* chave) {
        return LeIniSistema(QStringLiteral("Config"), QLatin1String(chave)).trimmed().toUpper() == QLatin1String("S");
    };
    if (!sim("PermiteVersaoAnterior")) {
        QString release;
        bool leu = false;
        try {
            release = LeReleaseBanco(conexao);
            leu = true;
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("VerificaVersaoBanco: ") + MensagemDaExcecao(e));
        }
        // An unread or empty release does not block, and equal versions pass.
        if (leu && !release.isEmpty() && RetornaNumeroVersao(release) > RetornaNumeroVersao(versaoPrograma)) {
            // Without an offer function, or when it answers false, the error message appears.
            // BancoMaisNovo is returned even after an accepted offer, because this program still
            // cannot use the database.
            const bool aceitou = ofertaAtualizacao && ofertaAtualizacao(release);
            if (!aceitou) MensagemErro(msg_eDadosEmReleaseSuperior, {versaoPrograma, release});
            return TResultadoVersaoBanco::BancoMaisNovo;
        }
    }
    if (!sim("PermitePadraoBancoDiferente")) {
        const QString padrao = LeIniSistema(QStringLiteral("Instalacao"), QStringLiteral("PadraoBanco")).trimmed();
        QString integradora;
        try {
            integradora = IntegradoraBanco(conexao);
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("VerificaVersaoBanco: ") + MensagemDaExcecao(e));
        }
        // Both sides must be known before they can differ. The database key is already trimmed and
        // upper-cased, so PadraoBanco "abc" matches a stored "Abc ".
        if (!padrao.isEmpty() && !integradora.isEmpty() && padrao.toUpper() != integradora) {
            MensagemErro(msg_eBancoDiferentePadraoInstalado);
            return TResultadoVersaoBanco::PadraoDiferente;
        }
    }
    return TResultadoVersaoBanco::Liberado;
}
