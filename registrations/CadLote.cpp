/*
 * Saves a lot, and clears what points to it around its deletion. Deletion has an order the caller
 * keeps: the integrity list is checked, the history rows go, the lot's row is deleted by the
 * caller, and then the saved filters are released. Each function opens its own query on the
 * caller's connection and none of them commits.
 */
#include "registrations/CadLote.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"

// An alteration leaves the farm and both situation columns untouched, so it can neither move a lot
// to another farm nor reopen it.
QString GravaLote(TvdConnection& conexao, QChar operacao, const QString& cdLote, const TLote& lote) {
    const QString entidade = lote.cdEntidade.trimmed().isEmpty() ? QStringLiteral("NULL") : ListaSQL::Codigo(lote.cdEntidade);
    TvdQuery q(&conexao);
    if (operacao == QLatin1Char('I')) {
        // toLongLong gives 0 for empty or non-numeric text, so "", "0" and "abc" all insert under
        // 1, while "27" keeps its own code.
        const QString cd = cdLote.trimmed().toLongLong() > 0 ? ListaSQL::Codigo(cdLote) : QStringLiteral("1");
        vdCustomSQL.SQLInsert(q, QStringLiteral("emrLote"),
                              {{QStringLiteral("cdLote"), cd},
                               {QStringLiteral("nmLote"), TextoOuNuloSQL(lote.nmLote)},
                               {QStringLiteral("Obs"), TextoOuNuloSQL(lote.obs)},
                               {QStringLiteral("flSituacao"), TextoSQL(QStringLiteral("A"))},
                               {QStringLiteral("flSituacao2"), QStringLiteral("NULL")},
                               {QStringLiteral("cdEmpresa"), ListaSQL::Codigo(lote.cdEmpresa)},
                               {QStringLiteral("cdEntidade"), entidade}});
        // Callers need this value and not their own cdLote, since the two differ when the code
        // fell back to 1.
        return cd;
    }
    if (operacao == QLatin1Char('A'))
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrLote"),
                              {{QStringLiteral("nmLote"), TextoOuNuloSQL(lote.nmLote)},
                               {QStringLiteral("Obs"), TextoOuNuloSQL(lote.obs)},
                               {QStringLiteral("cdEntidade"), entidade}},
                              {{QStringLiteral("cdLote"), ListaSQL::Codigo(cdLote)}});
    // Reached after an alteration and also for any other letter, which writes nothing; the code
    // comes back exactly as it was passed.
    return cdLote;
}

void ExcluiHistoricoLote(TvdConnection& conexao, const QString& cdLote) {
    TvdQuery q(&conexao);
    vdCustomSQL.SQLDelete(q, QStringLiteral("emrHistoricoLote"), TCamposSQL{{QStringLiteral("cdLote"), ListaSQL::Codigo(cdLote)}});
}

void LimpaFiltrosLote(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdLote) {
    // Without a positive code there is no lot to forget, so no query is made.
    if (ListaSQL::Codigo(cdLote).toLongLong() <= 0) return;
    TvdQuery q(&conexao);
    // The lot is both the column set and a condition: filters of the farm that point to another
    // lot keep their choice.
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrFiltro"), {{QStringLiteral("cdLote"), QStringLiteral("NULL")}},
                          {{QStringLiteral("cdEmpresa"), ListaSQL::Codigo(cdEmpresa)}, {QStringLiteral("cdLote"), ListaSQL::Codigo(cdLote)}});
}

QStringList IntegridadeLote() {
    return {QStringLiteral("emrDesmame;cdLote;cdLote;Desmame"), QStringLiteral("emrMovAnimais;cdLote;cdLote;Movimentação de Leitão"),
            QStringLiteral("efabLancamentoRacao;cdLote;cdLote;Lançamento de Ração"),
            QStringLiteral("emrLancamentoVacina;cdLote;cdLote;Lançamento de Vacina"),
            QStringLiteral("evdMovFinanceira;cdLote;cdLote;Lançamento Financeiro")};
}
