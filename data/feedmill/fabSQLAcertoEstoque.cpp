// Stock counts: the adjustments of the current farm, the stock at each count (work table
// SaldoAcertoEstoque) and the counted products with the stock before and after.
#include "data/feedmill/fabSQLFirebird.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/sql/LiteralSQL.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/feedmill/fabSQLComum.h"

using namespace fabSQL;

void TfabSQLFirebird::SelecionaEstoqueTipo(TvdQuery& query, const QString& cdProduto, const QDate& data, const QString& modo,
                                           const QString& tipo, const QString& ordem, bool somenteAtivos, bool preenche) {
    const QString letra = tipo.trimmed().toUpper();
    const bool ingrediente = letra == QLatin1String("I");
    const QString w = ingrediente ? QStringLiteral("Ingrediente") : letra == QLatin1String("N") ? QStringLiteral("Nucleo") : QStringLiteral("Racao");
    // Nuclei have no group table of their own here and share the rations' one.
    const QString grupo = ingrediente ? QStringLiteral("efabGrupoIngrediente") : QStringLiteral("efabGrupoRacao");
    const QString chaveGrupo = ingrediente ? QStringLiteral("cdGrupoIngrediente") : QStringLiteral("cdGrupoRacao");
    const QString nomeGrupo = ingrediente ? QStringLiteral("GP.nmGrupoIngrediente") : QStringLiteral("GP.nmGrupoRacao");
    const QString kind = ingrediente ? QStringLiteral("I") : letra == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("R");
    QStringList l{QStringLiteral(" SELECT '") + kind + QStringLiteral("' as Tipo, P.cd") + w + QStringLiteral(" as cdProduto, P.nm") + w +
                      QStringLiteral(" as nmProduto, ") + nomeGrupo + QStringLiteral(" as nmGrupo, "),
                  QStringLiteral("   CAST(SUM(LP.qt") + w + QStringLiteral(") AS NUMERIC(18,") +
                      QString::number(ConfiguracaoFabrica.CasasQuantidade()) + QStringLiteral(")) AS qtEstoqueAtual"),
                  QStringLiteral(" FROM efab") + w + QStringLiteral(" P"),
                  QStringLiteral("   INNER JOIN ") + grupo + QStringLiteral(" GP ON GP.") + chaveGrupo + QStringLiteral(" = P.") + chaveGrupo,
                  QStringLiteral("   INNER JOIN efabTipo") + w + QStringLiteral(" TP ON P.cd") + w + QStringLiteral(" = TP.cd") + w,
                  QStringLiteral("   INNER JOIN efabLancamento") + w + QStringLiteral(" LP ON P.cd") + w + QStringLiteral(" = LP.cd") + w,
                  QStringLiteral(" WHERE TP.") + FiltroEmpresa(),
                  QStringLiteral("   AND LP.") + FiltroEmpresa()};
    // `cdProduto` holds a product key only when `modo` is "I"; with any other mode the same
    // argument is read as a group key. Without a positive key there is no such filter.
    if (codigoPositivo(cdProduto)) {
        if (modo.trimmed().toUpper() == QLatin1String("I")) l << QStringLiteral("   AND P.cd") + w + QStringLiteral(" = ") + codigo(cdProduto);
        else l << QStringLiteral("   AND GP.") + chaveGrupo + QStringLiteral(" = ") + codigo(cdProduto);
    }
    if (somenteAtivos) l << QStringLiteral("   AND TP.flSituacao = 'A'");
    // The limit includes the day itself and turns the sum into the stock at that date: entries of
    // 100, -30 and -5 give 65, or 70 when the last one is later than `data`.
    if (dataInformada(data)) l << QStringLiteral("   AND LP.dtLancamento <= ") + getFormatedDate(data);
    // Every selected column that is neither summed nor a constant has to be listed here, so a new
    // column in the SELECT must be added to this line too.
    l << QStringLiteral(" GROUP BY P.cd") + w + QStringLiteral(", P.nm") + w + QStringLiteral(", ") + nomeGrupo;
    if (ordem.trimmed().toUpper() == QLatin1String("P")) l << QStringLiteral(" ORDER BY P.nm") + w;
    // In this mode the lines are appended to the SQL the query already holds and nothing is
    // opened. The caller can thus put text before or after them, and has to clear the old text and
    // open the query itself.
    if (!preenche) {
        query.SQL() << l;
        return;
    }
    abre(query, l);
}

// Lists the adjustments of the current company, newest first. The left join keeps an adjustment
// whose employee is not found, with an empty name. Dates and employee are optional, and each one
// left out simply adds no condition.
void TfabSQLFirebird::SelecionaAcertosEstoque(TvdQuery& query, const QString& cdFuncionario, const QDate& inicio, const QDate& fim) {
    TConectorSQL c = IniciaConector();
    QStringList l{QStringLiteral(" SELECT A.cdAcertoEstoque, A.dtAcerto, F.nmFuncionario "),
                  QStringLiteral(" FROM (efabAcertoEstoque AS A"),
                  QStringLiteral(" LEFT JOIN ") + ExigeIdentificadorSQL(fabTabelaFuncionario) +
                      QStringLiteral(" AS F ON A.cdFuncionario = F.cdFuncionario) ")};
    // The text above has no WHERE of its own: ProximoConector supplies the joining word, so the
    // conditions must all pass through the same `c` in the order they are added.
    l << ProximoConector(c) + QStringLiteral(" A.") + FiltroEmpresa();
    if (dataInformada(inicio)) l << ProximoConector(c) + QStringLiteral("A.dtAcerto >= ") + getFormatedDate(inicio);
    if (dataInformada(fim)) l << ProximoConector(c) + QStringLiteral(" A.dtAcerto <= ") + getFormatedDate(fim);
    if (codigoPositivo(cdFuncionario)) l << ProximoConector(c) + QStringLiteral(" A.cdFuncionario = ") + codigo(cdFuncionario);
    l << QStringLiteral(" ORDER BY A.dtAcerto DESC");
    abre(query, l);
}

// Rebuilds the work table that SelecionaItensAcertoEstoque joins, so it has to run first and with
// at least the same kinds; a kind left out here yields no rows there. When no kind is asked for,
// it returns at once and the table keeps its previous content.
void TfabSQLFirebird::AtualizaSaldoAcertoEstoque(TvdQuery& query, bool ingredientes, bool nucleos, bool racoes) {
    if (!ingredientes && !nucleos && !racoes) return;
    const QString tabela = RetornaTabelaTemp(QStringLiteral("SaldoAcertoEstoque"));
    const QString indice = QStringLiteral("CDEMPRESA, CDPRODUTO, DTACERTO");
    // The delete carries no condition, so rows from an earlier run do not mix with the new ones.
    // The index is switched off for the bulk insert and back on after it, with the same column
    // list both times.
    SQLDelete(query, tabela, {});
    AtivaIndice(query, tabela, false, indice);
    const QString empresa = codigo(empresaAtual());
    // A kind that is not wanted still takes its place in the procedure's argument list, as an
    // empty literal; for ingredients and rations the arguments read 'I','','R'.
    const auto tipo = [](bool pede, const char* letra) { return pede ? QStringLiteral("'%1'").arg(QLatin1String(letra)) : QStringLiteral("''"); };
    // The INSERT names no columns, so the SELECT must keep the work table's column order: company,
    // product, date, stock, kind. The cast drops any time of day, because the listing later
    // matches this column to the adjustment's date by equality.
    executa(query, {QStringLiteral("INSERT INTO ") + tabela,
                    QStringLiteral("select ") + empresa + QStringLiteral(", CDPRODUTO, cast(dtLancamento as date), QTESTOQUE, TIPO"),
                    QStringLiteral("  from SP_SaldoAcertoEstoque(") + empresa + QStringLiteral(",") + tipo(ingredientes, "I") +
                        QStringLiteral(",") + tipo(nucleos, "N") + QStringLiteral(",") + tipo(racoes, "R") + QStringLiteral(")")});
    AtivaIndice(query, tabela, true, indice);
}

// Lists counted products with their stock before and after the count, one SELECT per requested
// kind joined by UNION ALL inside an outer SELECT that filters and sorts. It reads the balances
// left by AtualizaSaldoAcertoEstoque and does not refresh them. With no kind requested the query
// is left closed and without text.
void TfabSQLFirebird::SelecionaItensAcertoEstoque(TvdQuery& query, const QString& cdAcerto, const QDate& inicio, const QDate& fim,
                                                  const QString& modoIngrediente, const QString& modoNucleo, const QString& modoRacao,
                                                  const QString& seletorIngrediente, const QString& seletorNucleo,
                                                  const QString& seletorRacao, const QString& ordem, bool ingredientes, bool nucleos,
                                                  bool racoes, bool somenteAtivos) {
    query.Close();
    query.SQL().clear();
    if (!ingredientes && !nucleos && !racoes) return;
    // the caller's order over the listing's own columns, checked before anything runs
    static const QStringList colunas{QStringLiteral("tipo"),       QStringLiteral("dtAcerto"),     QStringLiteral("cdFuncionario"),
                                     QStringLiteral("cdProduto"),  QStringLiteral("nmProduto"),    QStringLiteral("nmGrupo"),
                                     QStringLiteral("Diferenca"),  QStringLiteral("qtDiferenca"),  QStringLiteral("estoque"),
                                     QStringLiteral("contagem"),   QStringLiteral("flSituacao"),   QStringLiteral("vlCustoAtual"),
                                     QStringLiteral("vlCustoTotal")};
    QString ordemSQL;
    const QString o = ordem.trimmed();
    // `ordem` is either a clause that starts with ORDER BY or a short code. For "order by
    // nmProduto" the position is 0 and the 8 characters of the keyword are skipped, leaving the
    // column name for ordemColunas to check against `colunas`.
    const qsizetype posicao = o.toUpper().indexOf(QLatin1String("ORDER BY"));
    if (posicao >= 0) {
        // Text in front of the keyword is refused, so the caller can supply an order and nothing
        // else. The exception leaves the query closed and empty, as it was cleared above.
        if (!o.left(posicao).trimmed().isEmpty()) throw EvdErro(QStringLiteral("Ordenação inválida: \"%1\".").arg(ordem));
        ordemSQL = QStringLiteral(" ORDER BY ") + ordemColunas(o.mid(posicao + 8), colunas);
    } else if (o == QLatin1String("D")) {
        // Only the capital "D" sorts by difference; every other code, an empty one included, sorts
        // by the stock before the count.
        ordemSQL = QStringLiteral(" ORDER BY Tipo, dtAcerto, Diferenca, nmProduto ");
    } else {
        ordemSQL = QStringLiteral(" ORDER BY Tipo, dtAcerto, Estoque, nmProduto ");
    }

    const QString acerto = cdAcerto.trimmed();
    bool ok = false;
    const qlonglong numeroAcerto = acerto.toLongLong(&ok);
    // Filters by positive numbers and by -1. Zero, other negatives and text that is not a whole
    // number, such as "NULL", mean no filter, so adjustments are then limited only by the other
    // conditions.
    const bool filtraAcerto = ok && (numeroAcerto > 0 || numeroAcerto == -1);
    struct TTipo {
        bool pede;
        const char* letra;
        const char* palavra;  // efab + word, cd + word, qt + word
        const char* alias;    // the product
        const char* lanc;     // the entry
        const char* saldo;    // the work table
        const char* grupo;    // group table and name column
        const char* nomeGrupo;
        const char* colunaGrupo;
        QString modo, seletor;
    };
    // One row per kind, in the field order of TTipo. Nuclei and rations differ in tables and
    // aliases but share the group table. Letters and words end up in the SQL as they stand, so
    // they have to match the table names and the kind stored in the work table.
    const TTipo tipos[] = {
        {ingredientes, "I", "Ingrediente", "I", "LI", "EI", "efabGrupoIngrediente", "nmGrupoIngrediente", "cdGrupoIngrediente",
         modoIngrediente, seletorIngrediente},
        {nucleos, "N", "Nucleo", "N", "LN", "EN", "efabGrupoRacao", "nmGrupoRacao", "cdGrupoRacao", modoNucleo, seletorNucleo},
        {racoes, "R", "Racao", "R", "LR", "ER", "efabGrupoRacao", "nmGrupoRacao", "cdGrupoRacao", modoRacao, seletorRacao}};
    const QString tabela = RetornaTabelaTemp(QStringLiteral("SaldoAcertoEstoque"));
    QStringList l{QStringLiteral(" SELECT tipo, dtAcerto, cdFuncionario, cdProduto, nmProduto, nmGrupo, diferenca as qtDiferenca, estoque, "
                                 "contagem, flSituacao, vlCustoAtual, vlCustoTotal"),
                  QStringLiteral("FROM ( ")};
    // Tracks the first kind actually written, not the first in the array: when only nuclei and
    // rations are wanted, UNION ALL must appear once, between them.
    bool primeiro = true;
    for (const TTipo& t : tipos) {
        if (!t.pede) continue;
        if (!primeiro) l << QStringLiteral(" UNION ALL");
        primeiro = false;
        const QString p = QLatin1String(t.palavra), a = QLatin1String(t.alias), la = QLatin1String(t.lanc), s = QLatin1String(t.saldo);
        const QString qt = la + QStringLiteral(".qt") + p;
        // The entry's quantity is the difference found and the work table holds the stock after
        // it, so the earlier stock is calculated back: a count of 95 with a difference of -5 gives
        // Estoque 100 and Contagem 95. The cost follows the sign of the difference, here -10 at a
        // unit cost of 2, and a null cost counts as 0. All kinds must return the same columns in
        // the same order for the union to work.
        l << QStringLiteral(" SELECT '") + QLatin1String(t.letra) + QStringLiteral("' AS tipo, AE.dtAcerto, AE.cdFuncionario, ") + a +
                 QStringLiteral(".cd") + p + QStringLiteral(" as cdProduto, ") + a + QStringLiteral(".nm") + p +
                 QStringLiteral(" AS nmProduto, G.") + QLatin1String(t.nomeGrupo) + QStringLiteral(" AS nmGrupo, ") + qt +
                 QStringLiteral(" AS Diferenca,")
          << QStringLiteral("   (") + s + QStringLiteral(".Estoque - ") + qt + QStringLiteral(") AS Estoque, ") + s +
                 QStringLiteral(".Estoque AS Contagem, T.flSituacao, ")
          << QStringLiteral(" coalesce(") + la + QStringLiteral(".vlcustoatual,0) as vlCustoAtual, (coalesce(") + la +
                 QStringLiteral(".vlcustoatual,0) * ") + qt + QStringLiteral(") AS vlCustoTotal")
          << QStringLiteral(" FROM efab") + p + QLatin1Char(' ') + a
          << QStringLiteral(" INNER JOIN ") + QLatin1String(t.grupo) + QStringLiteral(" G ON G.") + QLatin1String(t.colunaGrupo) +
                 QStringLiteral(" = ") + a + QLatin1Char('.') + QLatin1String(t.colunaGrupo)
          << QStringLiteral(" INNER JOIN efabLancamento") + p + QLatin1Char(' ') + la + QStringLiteral(" ON ") + la + QStringLiteral(".cd") +
                 p + QStringLiteral(" = ") + a + QStringLiteral(".cd") + p + QStringLiteral(" AND ") + la + QLatin1Char('.') + FiltroEmpresa()
          << QStringLiteral(" INNER JOIN efabAcertoEstoque AE ON AE.cdAcertoEstoque = ") + la +
                 QStringLiteral(".cdAcertoEstoque AND AE.") + FiltroEmpresa()
          << QStringLiteral(" INNER JOIN efabTipo") + p + QStringLiteral(" T ON T.cd") + p + QStringLiteral(" = ") + a +
                 QStringLiteral(".cd") + p + QStringLiteral(" AND T.cdEmpresa = ") + la + QStringLiteral(".cdEmpresa")
          << QStringLiteral(" INNER JOIN ") + tabela + QLatin1Char(' ') + s + QStringLiteral(" ON ") + s + QStringLiteral(".cdEmpresa = AE.cdEmpresa AND ") +
                 s + QStringLiteral(".cdProduto = ") + a + QStringLiteral(".cd") + p + QStringLiteral(" AND ") + s +
                 QStringLiteral(".DTACERTO = AE.DTACERTO AND ") + s + QStringLiteral(".Tipo = '") + QLatin1String(t.letra) +
                 QLatin1Char('\'');
        // Each SELECT of the union has its own conditions, so the connector starts again for every
        // kind.
        TConectorSQL c = IniciaConector();
        if (filtraAcerto) l << ProximoConector(c) + QStringLiteral(" AE.cdAcertoEstoque = ") + QString::number(numeroAcerto);
        // a selector counts only as a whole number above zero ("NULL" or empty: every product)
        if (codigoPositivo(t.seletor)) {
            // Here "G" has to be given to filter by group and any other mode means a product, the
            // reverse of the default in SelecionaEstoqueTipo.
            const bool grupo = t.modo.trimmed().toUpper() == QLatin1String("G");
            l << ProximoConector(c) + QLatin1Char(' ') + a + QLatin1Char('.') +
                     (grupo ? QLatin1String(t.colunaGrupo) : QStringLiteral("cd") + p) + QStringLiteral(" = ") + codigo(t.seletor);
        }
        if (dataInformada(inicio)) l << ProximoConector(c) + QStringLiteral(" AE.dtAcerto >= ") + getFormatedDate(inicio);
        if (dataInformada(fim)) l << ProximoConector(c) + QStringLiteral(" AE.dtAcerto <= ") + getFormatedDate(fim);
    }
    l << QStringLiteral(")");
    // Applied outside the union, one condition covers all kinds; it works because each inner
    // SELECT exposes flSituacao.
    if (somenteAtivos) l << QStringLiteral(" where flSituacao = 'A'");
    // The order comes last and sorts the merged rows, so it can use only names known to the outer
    // SELECT, not the inner table aliases.
    l << ordemSQL;
    abre(query, l);
}
