// The small lists of the mill's screens and search dialogs: entities, the chart of accounts,
// ration groups, production lots, ingredients with their situation, the rations made in the
// mill, and whether a product has entries besides its opening stock.
#include "data/feedmill/fabSQLFirebird.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/feedmill/fabSQLComum.h"

#include <algorithm>

using namespace fabSQL;

// Lists entities for a picker. The connector supplies the WHERE only when the filter is wanted, so
// without somenteAtivas the statement has no condition and every entity comes back. Sorting by
// situation first puts the 'A' rows ahead of those with a later letter, and names are alphabetical
// within each situation.
void TfabSQLFirebird::SelecionaEntidades(TvdQuery& query, bool somenteAtivas) {
    TConectorSQL conector = IniciaConector();
    QStringList l{QStringLiteral(" SELECT E.cdEntidade, E.nmEntidade "), QStringLiteral(" FROM evdEntidade AS E ")};
    if (somenteAtivas) l << conector.Proximo() + QStringLiteral("E.flSituacao = 'A'");
    l << QStringLiteral("ORDER BY e.flSituacao, e.nmEntidade");
    preparaOuAbre(query, l);
}

// Both joins are LEFT joins, so an entity without a municipality, or a municipality without a
// state, still appears with those columns null.
void TfabSQLFirebird::SelecionaEntidadesMunicipio(TvdQuery& query, bool somenteAtivas, const QString& cdEntidade) {
    TConectorSQL conector = IniciaConector();
    QStringList l{QStringLiteral("SELECT E.*, M.nmMunicipio, U.Sigla"), QStringLiteral("FROM (evdEntidade AS E LEFT JOIN"),
                  QStringLiteral("     (evdMunicipio AS M LEFT JOIN evdUF AS U ON M.cdUF = U.cdUF)"),
                  QStringLiteral("ON E.cdMunicipio = M.cdMunicipio)")};
    if (somenteAtivas) l << conector.Proximo() + QStringLiteral("E.flSituacao = 'A'");
    // A code that is not positive adds no filter and the whole list is returned. With
    // somenteAtivas also set this becomes the second condition, which is why the connector, not a
    // fixed WHERE, opens it.
    if (codigoPositivo(cdEntidade)) l << conector.Proximo() + QStringLiteral("E.cdEntidade = ") + codigo(cdEntidade);
    l << QStringLiteral("ORDER BY e.flSituacao, E.nmEntidade");
    abre(query, l);
}

// Builds the chart as one flat result from four selects: two fixed headings, the groups and the
// accounts. Identacao (1, 2, 3) gives the depth of each row, and Tipo, 'E' or 'S', keeps each
// heading with its own groups and accounts.
void TfabSQLFirebird::SelecionaPlanoContas(TvdQuery& query) {
    const auto legenda = [this](const QString& texto) { return getFormatedString(TraduzSemAtalho(texto)); };
    // UNION ALL pairs columns by position, so this list must keep the same number and order of
    // columns as the group and account selects below. The first heading also gives the result its
    // column names.
    const auto cabecalho = [&](const QString& nome, const QString& aux, const char* tipo) {
        return QStringList{QStringLiteral("SELECT ") + legenda(nome).toUpper() + QStringLiteral(" AS Nome,"),
                           legenda(aux).toUpper() + QStringLiteral(" AS NomeAUX,"), QStringLiteral("1 AS Prioridade,"),
                           QStringLiteral("'%1' AS Tipo, 0 AS Grupo, (NULL) AS nuConta, 1 AS Identacao,").arg(QLatin1String(tipo)),
                           QStringLiteral("NULL AS nmConta, NULL AS cdGrupoConta, (NULL) AS cdConta"), QStringLiteral("FROM efabEmpresa")};
    };
    // The union is wrapped in a derived table so that the final ORDER BY can sort by column name.
    QStringList l{QStringLiteral("SELECT * FROM (")};
    // Priority 1 puts the heading first within its Tipo. Groups and accounts share priority 2 and
    // meet through Grupo, the group's name, with NomeAUX deciding the order inside it. Account 7
    // becomes '__07' and so sorts before '__12'; as '__7' it would come after.
    l << cabecalho(QStringLiteral("RECEITAS"), QStringLiteral("ENTRADAS"), "E") << QStringLiteral("UNION ALL")
      << cabecalho(QStringLiteral("DESPESAS"), QStringLiteral("SAÍDAS"), "S") << QStringLiteral("UNION ALL")
      << QStringLiteral("SELECT ") + getFormatedString(QStringLiteral(">>  ") + TraduzSemAtalho(QStringLiteral("Grupo:")) + QStringLiteral(" ")) +
             QStringLiteral(" || nmGrupoConta AS Nome,")
      << QStringLiteral("'_' || nmGrupoConta AS NomeAUX,") << QStringLiteral("2 AS Prioridade,")
      << QStringLiteral("flOperacao AS Tipo, nmGrupoConta AS Grupo, (NULL) AS nuConta, 2 AS Identacao,")
      << QStringLiteral("NULL AS nmConta, NULL AS cdGrupoConta, (NULL) AS cdConta") << QStringLiteral("FROM evdGrupoConta")
      << QStringLiteral("UNION ALL")
      << QStringLiteral("SELECT ") +
             getFormatedString(QStringLiteral(".          ") + TraduzSemAtalho(QStringLiteral("Conta:")) + QStringLiteral("  ")) +
             QStringLiteral(" || Cast(C.nuConta AS VARCHAR(10)) || ' - ' || C.nmConta AS Nome,")
      // codes below 10 get a leading zero so they sort as two digits
      << QStringLiteral("'__' || IIF(C.cdConta<10,'0',Trim('')) || Trim(Cast(C.cdConta AS VARCHAR(10))) AS NomeAUX, 2 AS Prioridade,")
      << QStringLiteral("C.flOperacao AS Tipo, G.nmGrupoConta AS Grupo, C.nuConta, 3 AS Identacao,")
      << QStringLiteral("nmConta, C.cdGrupoConta,C.cdConta")
      << QStringLiteral("FROM evdConta AS C INNER JOIN evdGrupoConta AS G ON C.cdGrupoConta = G.cdGrupoConta") << QStringLiteral(")")
      << QStringLiteral("ORDER BY Tipo, Prioridade, Grupo, NomeAUX");
    abre(query, l);
}

// A positive code narrows the list to that one group; any other value returns all groups in code
// order.
void TfabSQLFirebird::SelecionaGruposRacao(TvdQuery& query, const QString& cdGrupo) {
    QStringList l{QStringLiteral("SELECT C.*"), QStringLiteral("FROM efabGrupoRacao C")};
    if (codigoPositivo(cdGrupo)) l << QStringLiteral("WHERE C.cdGrupoRacao = ") + codigo(cdGrupo);
    l << QStringLiteral("ORDER BY C.cdGrupoRacao");
    preparaOuAbre(query, l);
}

// Only production entries, type 'P', that carry a lot are listed, highest lot first. The inner
// join drops an entry whose ration no longer exists.
void TfabSQLFirebird::SelecionaLotesProducao(TvdQuery& query) {
    preparaOuAbre(query, {QStringLiteral("select cdLoteProducao,nmRacao,dtLancamento,R.cdRacao from efabLancamentoRacao as LR"),
                          QStringLiteral("inner join efabRacao as R on LR.cdRacao = R.cdRacao"),
                          QStringLiteral("where flTipoLancamento = 'P' and cdLoteProducao is not null"),
                          QStringLiteral("order by cdLoteProducao desc")});
}

// The join on the ingredient's situation row decides what is listed: an ingredient without such a
// row for the chosen farm does not appear. In the consolidated view the situation columns are left
// out so that DISTINCT can fold the rows of several farms into one.
void TfabSQLFirebird::SelecionaIngredientesSituacao(TvdQuery& query, const QString& situacao) {
    QStringList l{QStringLiteral("SELECT DISTINCT I.cdIngrediente, I.nmIngrediente")};
    // with every farm the situation differs per farm: one row per ingredient, without it
    if (!ContextoGranja.Consolidado())
        l << QStringLiteral(", CASE TI.flSituacao") << QStringLiteral("   WHEN 'I' THEN ") + getFormatedString(Traduz(QStringLiteral("INATIVO")))
          << QStringLiteral("   ELSE ") + getFormatedString(Traduz(QStringLiteral("ATIVO"))) << QStringLiteral("END AS Situacao,")
          << QStringLiteral("TI.flSituacao");
    l << QStringLiteral("FROM efabIngrediente I")
      << QStringLiteral("INNER JOIN efabTipoIngrediente TI ON I.cdIngrediente = TI.cdIngrediente and TI.") + FiltroEmpresa();
    QString s = situacao;
    s.remove(QLatin1Char('\''));
    if (!s.trimmed().isEmpty()) l << QStringLiteral("WHERE TI.flSituacao = ") + TextoSQL(s.trimmed());
    preparaOuAbre(query, l);
}

void TfabSQLFirebird::SelecionaRacoesProduzidas(TvdQuery& query) {
    const QString selecao = RetornaTabelaTemp(QStringLiteral("RacaoSelecionada"));
    // The farm condition belongs in the ON clause. In the WHERE it would discard the rations with
    // no selection row, and they must stay in the list with an empty mark.
    abre(query, {QStringLiteral("SELECT MR.*,"), QStringLiteral("IIF(SR.cdRacao IS NOT NULL,'>','') as Selecionada"),
                 QStringLiteral("FROM efabRacao AS MR LEFT JOIN ") + ExigeIdentificadorSQL(selecao) + QStringLiteral(" AS SR"),
                 // each farm chooses its own: another farm's row neither marks nor repeats a ration
                 QStringLiteral("ON MR.cdRacao = SR.cdRacao AND SR.") + FiltroEmpresa(TGranjaZero::SoAGranjaZero),
                 QStringLiteral("WHERE MR.flTipoEntrada = 'P'"),
                 QStringLiteral("ORDER BY MR.nmRacao")});
}

// Leaves the query on the newest entry of the product and returns whether there is one. The word
// for tipo completes both the table name and the key column, so campo must be a key that exists in
// that table.
bool TfabSQLFirebird::RetornaUltimoLancamento(TvdQuery& query, const QString& tipo, const QString& campo, const QString& valor) {
    const QString palavra = PalavraProduto(tipo);
    // the field names a column of the statement: only a product's key passes
    static const QStringList chaves{QStringLiteral("cdIngrediente"), QStringLiteral("cdNucleo"), QStringLiteral("cdRacao")};
    // The match ignores case and outer spaces, and the statement then uses the spelling from the
    // list, not the caller's text.
    const auto achada = std::find_if(chaves.begin(), chaves.end(),
                                     [&](const QString& c) { return c.compare(campo.trimmed(), Qt::CaseInsensitive) == 0; });
    if (achada == chaves.end()) throw EvdErro(QStringLiteral("Campo inválido: \"%1\".").arg(campo));
    // FIRST 1 is applied after the descending sort, so it keeps the latest date. No farm condition
    // is added: the entry may belong to another farm, and nmEmpresa tells which. Type 'S', the
    // opening stock, does not count.
    abre(query, {QStringLiteral("SELECT first 1 dtLancamento, nmEmpresa, cdLancamento") + palavra,
                 QStringLiteral("FROM efabLancamento") + palavra + QStringLiteral(" L inner join ") + ExigeIdentificadorSQL(fabTabelaEmpresa) +
                     QStringLiteral(" E"),
                 QStringLiteral("on L.cdEmpresa = E.cdEmpresa"), QStringLiteral("WHERE L.") + *achada + QStringLiteral("=") + codigo(valor),
                 QStringLiteral("AND flTipoLancamento <> 'S'"), QStringLiteral("order by dtLancamento desc")});
    return !query.IsEmpty();
}
