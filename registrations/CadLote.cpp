#include "registrations/CadLote.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"

namespace {
QString inteiro(const QString& v) {
    bool ok = false;
    const qint64 n = v.trimmed().toLongLong(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Código inválido: ") + v);
    return QString::number(n);
}
QString textoOuNulo(const QString& v) { return v.trimmed().isEmpty() ? QStringLiteral("NULL") : TextoSQL(v.trimmed()); }
}  // namespace

QString GravaLote(TvdConnection& conexao, QChar operacao, const QString& cdLote, const TLote& lote) {
    const QString entidade = lote.cdEntidade.trimmed().isEmpty() ? QStringLiteral("NULL") : inteiro(lote.cdEntidade);
    TvdQuery q(&conexao);
    if (operacao == QLatin1Char('I')) {
        const QString cd = cdLote.trimmed().toLongLong() > 0 ? inteiro(cdLote) : QStringLiteral("1");
        vdCustomSQL.SQLInsert(q, QStringLiteral("emrLote"),
                              {{QStringLiteral("cdLote"), cd},
                               {QStringLiteral("nmLote"), textoOuNulo(lote.nmLote)},
                               {QStringLiteral("Obs"), textoOuNulo(lote.obs)},
                               {QStringLiteral("flSituacao"), TextoSQL(QStringLiteral("A"))},
                               {QStringLiteral("flSituacao2"), QStringLiteral("NULL")},
                               {QStringLiteral("cdEmpresa"), inteiro(lote.cdEmpresa)},
                               {QStringLiteral("cdEntidade"), entidade}});
        return cd;
    }
    if (operacao == QLatin1Char('A'))
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrLote"),
                              {{QStringLiteral("nmLote"), textoOuNulo(lote.nmLote)},
                               {QStringLiteral("Obs"), textoOuNulo(lote.obs)},
                               {QStringLiteral("cdEntidade"), entidade}},
                              {{QStringLiteral("cdLote"), inteiro(cdLote)}});
    return cdLote;
}

void ExcluiHistoricoLote(TvdConnection& conexao, const QString& cdLote) {
    TvdQuery q(&conexao);
    vdCustomSQL.SQLDelete(q, QStringLiteral("emrHistoricoLote"), TCamposSQL{{QStringLiteral("cdLote"), inteiro(cdLote)}});
}

void LimpaFiltrosLote(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdLote) {
    if (inteiro(cdLote).toLongLong() <= 0) return;
    TvdQuery q(&conexao);
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrFiltro"), {{QStringLiteral("cdLote"), QStringLiteral("NULL")}},
                          {{QStringLiteral("cdEmpresa"), inteiro(cdEmpresa)}, {QStringLiteral("cdLote"), inteiro(cdLote)}});
}

QStringList IntegridadeLote() {
    return {QStringLiteral("emrDesmame;cdLote;cdLote;Desmame"), QStringLiteral("emrMovAnimais;cdLote;cdLote;Movimentação de Leitão"),
            QStringLiteral("efabLancamentoRacao;cdLote;cdLote;Lançamento de Ração"),
            QStringLiteral("emrLancamentoVacina;cdLote;cdLote;Lançamento de Vacina"),
            QStringLiteral("evdMovFinanceira;cdLote;cdLote;Lançamento Financeiro")};
}
