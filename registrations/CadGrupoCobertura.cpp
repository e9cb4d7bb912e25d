/*
 * Saves groups in emrGrupoCobertura and answers whether a name is already taken on a farm and
 * whether a group is in use. GravaGrupoCobertura runs neither check itself, so the caller has to
 * ask before saving or deleting.
 */
#include "registrations/CadGrupoCobertura.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"

QString GravaGrupoCobertura(TvdConnection& conexao, QChar operacao, const QString& cdGrupo, const QString& cdEmpresa,
                            const QString& nome, const QString& obs) {
    TvdQuery q(&conexao);
    const TCamposSQL campos{{QStringLiteral("nmGrupoCobertura"), TextoOuNuloSQL(nome)}, {QStringLiteral("Obs"), TextoOuNuloSQL(obs)}};
    if (operacao == QLatin1Char('I')) {
        // A code that is blank, not a number or not above zero is replaced by 1. The caller should
        // go on with the returned code, which may differ from the one passed in.
        const QString cd = cdGrupo.trimmed().toLongLong() > 0 ? ListaSQL::Codigo(cdGrupo) : QStringLiteral("1");
        vdCustomSQL.SQLInsert(q, QStringLiteral("emrGrupoCobertura"),
                              TCamposSQL{{QStringLiteral("cdGrupoCobertura"), cd}} + campos +
                                  TCamposSQL{{QStringLiteral("cdEmpresa"), ListaSQL::Codigo(cdEmpresa)}});
        return cd;
    }
    if (operacao == QLatin1Char('A'))
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrGrupoCobertura"), campos, {{QStringLiteral("cdGrupoCobertura"), ListaSQL::Codigo(cdGrupo)}});
    // A rewrite changes name and note but not the farm, and hands the code back untouched.
    return cdGrupo;
}

bool GrupoCoberturaDuplicado(TvdConnection& conexao, const QString& cdEmpresa, const QString& nome, QChar operacao,
                             const QString& cdGrupoAtual) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT cdGrupoCobertura FROM emrGrupoCobertura WHERE nmGrupoCobertura = ") + TextoSQL(nome.trimmed()) +
                   QStringLiteral(" AND cdEmpresa = ") + ListaSQL::Codigo(cdEmpresa);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        // While editing, the group's own row does not count: saving group 5 under its old name
        // passes, but a row of group 8 with that name is a duplicate. On insert a single match is
        // enough.
        if (operacao == QLatin1Char('A') && q.Fields(0).AsString().trimmed() == cdGrupoAtual.trimmed()) continue;
        return true;
    }
    return false;
}

// One row settles the question, so the query asks for no more than that.
bool GrupoCoberturaUsado(TvdConnection& conexao, const QString& cdGrupo) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("select ") + vdCustomSQL.GetSQLTop() + QStringLiteral(" 1 cdGrupoCobertura from emrCobertura")
            << QStringLiteral("where cdGrupoCobertura = ") + ListaSQL::Codigo(cdGrupo);
    q.Open();
    return !q.IsEmpty();
}
