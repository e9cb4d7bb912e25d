// The room and pen of a sow: kept on her row and on the row of the event that placed her.
#include "data/herd/mrCustomSQL.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "data/herd/LiteraisRebanho.h"

// Chooses the table that holds a sow's room and pen for a given phase, and writes both values
// there and on the sow's own row. The table and key pair returned by TabelaLocalizacaoMatriz is
// the form GravaLocalizacaoMatriz takes, together with the key's value. In phases 0 and 1 the
// grupo flag decides before gestante is looked at; phases other than 0, 1, 3 and 4 fall to
// emrParto.
TmrCustomSQL::TTabelaLocalizacao TmrCustomSQL::TabelaLocalizacaoMatriz(int fase, bool gestante, bool grupo) {
    const TTabelaLocalizacao matriz{QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz")};
    const TTabelaLocalizacao cobertura{QStringLiteral("emrCobertura"), QStringLiteral("cdCobertura")};
    switch (fase) {
    case 0: return grupo ? matriz : (gestante ? cobertura : matriz);
    case 1: return grupo ? cobertura : (gestante ? cobertura : matriz);
    case 3:
    case 4: return {QStringLiteral("emrDesmame"), QStringLiteral("cdDesmame")};
    default: return {QStringLiteral("emrParto"), QStringLiteral("cdParto")};
    }
}

void TmrCustomSQL::GravaLocalizacaoMatriz(TvdQuery& query, const TTabelaLocalizacao& t, const QString& valorChave,
                                          const QString& cdMatriz, const QString& cdSala, const QString& nuBaia) {
    const TCamposSQL local{{QStringLiteral("cdSala"), CodigoOuNulo(cdSala)},
                           {QStringLiteral("nuBaia"), LiteraisRebanho::TextoOuNulo(*this, nuBaia.trimmed())}};
    query.Close();
    // Table and key names become part of the SQL text as identifiers, so they go through
    // ExigeIdentificadorSQL, unlike the values beside them.
    SQLUpdate(query, ExigeIdentificadorSQL(t.tabela), local, {{ExigeIdentificadorSQL(t.chave), CodigoSQL(valorChave)}});
    SQLUpdate(query, QStringLiteral("emrMatriz"), local, {{QStringLiteral("cdMatriz"), CodigoSQL(cdMatriz)}});
}
