/*
 * Finds which animal of the current farm holds an identification and decides whether another
 * record may use it. IdentificacaoLivre builds on ChaveDaIdentificacao, whose empty result covers
 * both a blank identification and one not in use.
 */
#include "core/herd/IdentificacaoAnimal.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"

QString ChaveDaIdentificacao(TvdConnection& conexao, const QString& tabela, const QString& campoChave,
                             const QString& identificacao) {
    // Trimmed and upper-cased like Id1 in the statement; the two sides have to stay alike.
    const QString id = identificacao.trimmed().toUpper();
    if (id.isEmpty()) return {};
    bool ok = false;
    const int empresa = vdAplicacao.GetEmpresa().toInt(&ok);
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT ") + ExigeIdentificadorSQL(campoChave) + QStringLiteral(" FROM ") +
                   ExigeIdentificadorSQL(tabela)
            << QStringLiteral("WHERE cdEmpresa=") + QString::number(ok ? empresa : -1)
            << QStringLiteral("AND UPPER(TRIM(Id1))=") + TextoSQL(id)
            << QStringLiteral("AND flSituacao IN (") + TextoSQL(QStringLiteral("A")) + QStringLiteral(", ") +
                   TextoSQL(QStringLiteral("D")) + QLatin1Char(')');
    q.Open();
    if (q.IsEmpty()) return {};
    // Only the first match is read.
    return q.Fields(0).AsString().trimmed();
}

bool IdentificacaoLivre(TvdConnection& conexao, const QString& tabela, const QString& campoChave,
                        const QString& identificacao, const QString& chavePropria) {
    const QString chave = ChaveDaIdentificacao(conexao, tabela, campoChave, identificacao);
    // In insert mode the own key is empty, so a key found here means the identification is taken.
    return chave.isEmpty() || chave == chavePropria.trimmed();
}
