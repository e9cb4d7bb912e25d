/*
 * Keeps a lot's classification per phase in emrHistoricoClassificacaoLote and words the refusal of
 * a lot that cannot be classified. The three key columns built by chaves serve both as values of a
 * new row and as the condition that finds the row to update or delete. No function here starts or
 * commits a transaction itself; that is left to the caller.
 */
#include "events/sows/ClassificacaoLote.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/NomesEventos.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
const QString kMsgLoteHospital = QStringLiteral("O lote \"%p\" não pode registrar operações de \"%p\".");

TCamposSQL chaves(const TChavesClassificacao& k) {
    return {{QStringLiteral("cdEmpresa"), ListaSQL::Codigo(k.cdEmpresa)},
            {QStringLiteral("cdLote"), ListaSQL::Codigo(k.cdLote)},
            {QStringLiteral("cdFase"), ListaSQL::Codigo(k.cdFase)}};
}
}  // namespace

void GravaClassificacaoLote(TvdConnection& conexao, QChar operacao, const TChavesClassificacao& k, const QString& cdClassificacao,
                            const QDate& hoje) {
    // A blank grade is written as the SQL word NULL, so the row remains with its date but without
    // a grade.
    const QString classificacao = cdClassificacao.trimmed().isEmpty() ? QStringLiteral("NULL") : ListaSQL::Codigo(cdClassificacao);
    TCamposSQL campos{{QStringLiteral("cdClassificacaoLote"), classificacao}};
    // The keys travel with the values because an insertion needs them; an update just writes the
    // same keys back.
    campos << chaves(k) << TCampoSQL{QStringLiteral("dtClassificacao"), vdCustomSQL.getFormatedDate(hoje)};
    // Mode 'A' goes straight to the update. Mode 'I' looks for the row first, so that classifying
    // the same lot and phase twice does not add a second row.
    bool existe = operacao == QLatin1Char('A');
    if (operacao == QLatin1Char('I')) {
        QSqlQuery q = conexao.Executa(QStringLiteral("SELECT 1 FROM emrHistoricoClassificacaoLote WHERE cdEmpresa = %1 AND cdLote = %2 AND cdFase = %3")
                                          .arg(ListaSQL::Codigo(k.cdEmpresa), ListaSQL::Codigo(k.cdLote), ListaSQL::Codigo(k.cdFase)));
        existe = q.next();
    }
    TvdQuery q(&conexao);
    if (existe) vdCustomSQL.SQLUpdate(q, QStringLiteral("emrHistoricoClassificacaoLote"), campos, chaves(k));
    else vdCustomSQL.SQLInsert(q, QStringLiteral("emrHistoricoClassificacaoLote"), campos);
}

void ExcluiClassificacaoLote(TvdConnection& conexao, const TChavesClassificacao& k) {
    TvdQuery q(&conexao);
    vdCustomSQL.SQLDelete(q, QStringLiteral("emrHistoricoClassificacaoLote"), chaves(k));
}

QString RecusaLoteClassificacao(TvdConnection& conexao, const QString& cdEmpresa, const QString& nomeDigitado) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT cdLote, nmLote, flSituacao FROM emrLote WHERE cdEmpresa = ") +
                                  ListaSQL::Codigo(cdEmpresa) + QStringLiteral(" AND nmLote = ") + TextoSQL(nomeDigitado.trimmed()));
    if (!q.next()) return {};
    const QString nome = q.value(1).toString().trimmed();
    const QString operacao = Traduz(QStringLiteral("Classificação de Lote"));
    // A negative code marks a fixed lot and is tested before the situation, which then no longer
    // matters. The two %p are filled in order with the lot's name and the operation.
    if (q.value(0).toLongLong() < 0) return SubstituiParametros(Traduz(kMsgLoteHospital), {nome, operacao});
    const QString situacao = q.value(2).toString().trimmed();
    // Only the first letter of the situation is used. A blank one becomes a null character,
    // because at(0) must not be called on an empty string.
    return SubstituiParametros(Traduz(msg_eOperacaoLote),
                               {nome, operacao, RetornaNomeFaseCodigo(situacao.isEmpty() ? QChar() : situacao.at(0)).toLower().trimmed()});
}
