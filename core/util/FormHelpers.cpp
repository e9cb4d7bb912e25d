#include "core/util/FormHelpers.h"

#include "core/util/Sessao.h"
#include "core/db/vdConnection.h"

#include <QSqlQuery>
#include <QVariant>

void RetornaPermissaoTela(TvdConnection& conexao, const QString& nomeForm, bool& inclusao, bool& alteracao) {
    inclusao = true;
    alteracao = true;
    try {
        // A statement that fails to prepare keeps a transaction that would hold back later
        // schema changes: look the table up first.
        QSqlQuery existe = conexao.Executa(QStringLiteral(
            "SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'EMRCONTROLETELASINTEGRADORA'"));
        if (!existe.next()) return;
        existe.finish();
        // The form name is a bound value, never part of the SQL text.
        QSqlQuery q(conexao.Database());
        if (!q.prepare(QStringLiteral("SELECT flPermiteInclusaoSuper, flPermiteAlteracaoSuper, flPermiteInclusaoUsuario, "
                                      "flPermiteAlteracaoUsuario FROM emrControleTelasIntegradora WHERE nmTela = ?")))
            return;
        q.addBindValue(nomeForm);
        if (!q.exec() || !q.next()) return;
        const bool super = Sessao().SuperUsuario();
        // CHAR columns come back padded.
        inclusao = q.value(super ? 0 : 2).toString().trimmed() == QLatin1String("S");
        alteracao = q.value(super ? 1 : 3).toString().trimmed() == QLatin1String("S");
    } catch (...) {
        inclusao = true;
        alteracao = true;
    }
}
