#pragma once
// The checks of the program against the database it opens: a database written by a newer
// program blocks an older one, and a database of another installation standard is refused.
#include <QString>
#include <functional>

class TvdConnection;

// The update offer when the database is newer than the program (the program's start sets it):
// the installation report's answer and the database's version; true when the answer offered a
// newer version (the user was asked).
using TPerguntaAtualizarVersao = std::function<bool(const QString& resposta, const QString& versaoBanco)>;
void DefinePerguntaAtualizarVersao(TPerguntaAtualizarVersao pergunta);
const TPerguntaAtualizarVersao& PerguntaAtualizarVersaoDefinida();

enum class TResultadoVersaoBanco { Liberado, BancoMaisNovo, PadraoDiferente };

struct TVerificacaoVersaoBanco {
    QString versaoPrograma = QStringLiteral("7.2.5.3");
    QString tabelaRelease = QStringLiteral("emrRelease");
    // Offered when the database is newer; true when the user took the update.
    std::function<bool(const QString& versaoBanco)> ofertaAtualizacao;

    // Reads Sistema.ini [Config] PermiteVersaoAnterior / PermitePadraoBancoDiferente and
    // [Instalacao] PadraoBanco. Shows the refusal message; an error while reading lets it pass.
    TResultadoVersaoBanco Verifica(TvdConnection& conexao) const;

    QString LeReleaseBanco(TvdConnection& conexao) const;
    // The integrator key of the database (its first integrator configuration, upper case).
    static QString IntegradoraBanco(TvdConnection& conexao);
};
