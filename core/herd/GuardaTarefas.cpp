/*
 * Makes the user confirm before work-schedule tasks that use an item are deleted.
 * VerificaRacaoPlanilha builds the condition once and uses it for both the search and the delete,
 * so both filter alike. A refusal leaves by exception, which also stops the caller unless it
 * catches it.
 */
#include "core/herd/GuardaTarefas.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"

QString CondicaoTarefasItem(const QString& campo, int codigo) {
    const QString base = ExigeIdentificadorSQL(campo) + QLatin1Char('=') + QString::number(codigo);
    switch (vdAplicacao.GetvdDBType()) {
    case TvdDBType::vddbtypeMSAccess: return base;
    case TvdDBType::vddbtypeFirebird: {
        bool ok = false;
        const int empresa = vdAplicacao.GetEmpresa().toInt(&ok);
        // A failed toInt yields 0, which is the template farm's code, so -1 is used instead.
        return base + QStringLiteral(" AND cdEmpresa=") + QString::number(ok ? empresa : -1);
    }
    default: return {};
    }
}

QStringList ValoresPerguntaTarefas(const QString& campo, const QString& operacao, const QString& item) {
    const QString palavra = operacao == QLatin1String("E") ? QStringLiteral("Excluindo") : QStringLiteral("Inativando");
    const bool nestaGranja = vdAplicacao.GetvdDBType() == TvdDBType::vddbtypeFirebird &&
                             campo.toUpper() == QLatin1String("CDRACAO");
    const QString escopo = nestaGranja ? QStringLiteral("nesta granja") : QStringLiteral("em todas as granjas");
    // The values fill the message by position, which is why the item comes twice.
    return {Traduz(palavra), Traduz(item), Traduz(escopo), Traduz(item)};
}

void VerificaRacaoPlanilha(TvdConnection& conexao, int codigo, const QString& campo, const QString& operacao,
                           const QString& item) {
    const QString condicao = CondicaoTarefasItem(campo, codigo);
    // Must return here: an empty condition would leave both statements ending at WHERE.
    if (condicao.isEmpty()) return;
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT cdPlanilhaTrabalho FROM emrPlanilhaTrabalho WHERE ") + condicao;
    q.Open();
    if (q.IsEmpty()) return;
    // 6 is the Yes answer; anything else aborts before the delete.
    if (MensagemConfirmacao(msg_cExcluirTarefas, ValoresPerguntaTarefas(campo, operacao, item)) != 6)
        throw EAbortSilencioso();
    TvdQuery d(&conexao);
    d.SQL() << QStringLiteral("DELETE FROM emrPlanilhaTrabalho WHERE ") + condicao;
    d.ExecSQL();
}
