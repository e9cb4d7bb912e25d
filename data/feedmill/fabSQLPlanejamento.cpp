// Planning and tracing: how long each ingredient's stock lasts, what a production needs of each
// line of its formula, and where the bought ingredients went.
#include "data/feedmill/fabSQLFirebird.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "data/feedmill/fabSQLComum.h"

using namespace fabSQL;

namespace {

// A filter the traceability procedure takes: the whole number, or NULL for anything else.
QString inteiroOuNulo(const QString& c) {
    // The number is printed again from the parsed value, so no typed text reaches the SQL: " 042 "
    // gives 42, while "12a", an empty text or a number too large for 64 bits gives NULL. A
    // mistyped filter therefore raises no error; it reaches the procedure just like a blank one.
    bool ok = false;
    const qlonglong n = c.trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : QStringLiteral("NULL");
}

// The one-letter options of the forecast, as quoted texts.
QString letra(const QString& opcao) { return TextoSQL(opcao.trimmed().left(1).toUpper()); }

}  // namespace

// Trimmed so that a code made only of blanks counts as empty, which the purchase forecast turns
// into a NULL user.
QString TfabSQLFirebird::RetornaCodigoUsuario() { return vdAplicacao.GetcdUsuario().trimmed(); }

// Builds one select over the forecast procedure and adds two derived columns: the consumption per
// day and the days the stock lasts. Throws EvdErro before touching the query when the days are not
// a whole number of at least 1.
void TfabSQLFirebird::SelecionaPrevisaoCompra(TvdQuery& query, bool incluiSemNecessidade, const QDate& dataBase, const QString& dias,
                                              const QString& cdIngrediente, const QString& modo, const QString& agrupamento,
                                              const QString& ordem) {
    // the daily consumption divides by the days: 0 would make the database fail
    bool ok = false;
    // A text that does not parse leaves ok false, so blank or fractional days such as "1.5" are
    // refused together with zero and negatives.
    const int d = dias.trimmed().toInt(&ok);
    if (!ok || d < 1) throw EvdErro(Traduz(QStringLiteral("Informe um número de dias maior que zero.")));
    const QString D = QString::number(d);
    const QString usuario = RetornaCodigoUsuario();
    // The same D goes to the procedure and divides its consumption, so both must change together.
    // With a consumption of 300 over 30 days the daily rate is 10, and a stock of 50 lasts 5 days.
    // The IIF avoids a division by zero when nothing is consumed, so diasestoque 0 can mean either
    // no stock or no consumption. The procedure's arguments are positional; a blank ingredient is
    // sent as 0, not NULL.
    abre(query, {QStringLiteral("select sp.*, (sp.qtdeConsumo / ") + D + QStringLiteral(") as qtconsDiario,"),
                 QStringLiteral("IIF((sp.qtdeEstoque > 0) and (sp.qtdeConsumo / ") + D + QStringLiteral(") > 0, "),
                 QStringLiteral("    (") + GetSQLFloat(QStringLiteral("sp.qtdeEstoque")) + QStringLiteral(" / (sp.qtdeConsumo / ") + D +
                     QStringLiteral(")), 0) as diasestoque"),
                 QStringLiteral("from sp_ingrediente_previsao_compra(") + codigo(empresaAtual()) + QLatin1Char(',') +
                     (usuario.isEmpty() ? QStringLiteral("NULL") : inteiroOuNulo(usuario)) + QLatin1Char(',') + getFormatedDate(dataBase) +
                     QLatin1Char(',') + D + QLatin1Char(',') + codigo(cdIngrediente.trimmed().isEmpty() ? QStringLiteral("0") : cdIngrediente) +
                     QLatin1Char(',') + letra(modo) + QLatin1Char(',') + TextoSQL(incluiSemNecessidade ? QStringLiteral("S") : QStringLiteral("N")) +
                     QLatin1Char(',') + letra(agrupamento) + QLatin1Char(',') + letra(ordem) + QStringLiteral(") as sp")});
}

// Scales each line of a composition to the quantity to be produced and sets it against the stock,
// summed from the movements. The SQL is put together in fragments whose order and parentheses
// depend on the type, so both variants need checking after a change.
void TfabSQLFirebird::SelecionaNecessidadeProducao(TvdQuery& query, const QString& cdLancamento, double quantidade, const QDate& data,
                                                   const QString& cdComposicao, int tipo) {
    // Any type other than 2 is handled as a nucleus. W then completes table and column names, as
    // in efabFormulaRacao or cdComposicaoNucleo.
    const bool racao = tipo == 2;
    const QString W = racao ? QStringLiteral("Racao") : QStringLiteral("Nucleo");
    // The filter is appended right after "LN." and "LI.", so it has to begin with a bare column
    // name.
    const QString empresa = FiltroEmpresa();
    const bool editando = !cdLancamento.trimmed().isEmpty();
    const QString lancamento = editando ? codigo(cdLancamento) : QString();
    const bool comData = dataInformada(data);
    // The cast gives the dtProducao column a date type even when no date was given.
    const QString dataSQL = comData ? getFormatedDate(data) : QStringLiteral("CAST(NULL AS DATE)");
    // The outer select exists because qtProducao and qtEstoque are aliases of the inner one and
    // are reused here. With 125 to produce and 100 in stock, 25 is needed; with 200 in stock the
    // column is null, not zero or negative.
    QStringList l{QStringLiteral("select Sub.*,") + dataSQL + QStringLiteral(" as dtProducao, "),
                  QStringLiteral("IIF(qtProducao-qtEstoque > 0,qtProducao-qtEstoque,null) as qtNecessaria from(   ")};
    // A ration line holds either an ingredient or a nucleus, and a null cdIngrediente marks the
    // nucleus. Both branches end in the formula quantity without a comma, because the next
    // fragment multiplies it.
    if (racao)
        l << QStringLiteral("   SELECT IIF(FR.cdIngrediente is null,N.cdNucleo,I.cdIngrediente) as cdProduto,")
          << QStringLiteral("     IIF(FR.cdIngrediente is null,N.nmNucleo,I.nmIngrediente) as nmProduto,") << QStringLiteral("     FR.qtFormula");
    else
        l << QStringLiteral("   SELECT I.cdIngrediente as cdProduto,") << QStringLiteral("     I.nmIngrediente as nmProduto,")
          << QStringLiteral("     FR.qtIngrediente");
    // Share of the formula's total weight times the quantity: a line of 50 in a formula of 1000,
    // for a production of 2500, gives 125.
    l << QStringLiteral("     *cast(") + NumeroSQL(quantidade, 6) + QStringLiteral(" as Double Precision)/CR.qtPesoTotal as qtProducao, ");
    if (racao) {
        l << QStringLiteral("     IIF(FR.cdIngrediente is null,") + TextoSQL(QStringLiteral("Núcleo")) + QLatin1Char(',') +
                 TextoSQL(QStringLiteral("Ingrediente")) + QStringLiteral(") as Tipo,")
          << QStringLiteral("     IIF(FR.cdIngrediente is null,") << QStringLiteral("     (SELECT SUM(LN.qtNucleo)")
          << QStringLiteral("      FROM efablancamentonucleo AS LN") << QStringLiteral("      WHERE LN.") + empresa;
        // When editing, the production's own movements stay out of the stock, or its earlier
        // consumption would count against it. "is distinct from" keeps movements whose key is
        // null, which "<>" would drop.
        if (editando) l << QStringLiteral("      AND LN.cdLancamentoRacao is distinct from  ") + lancamento;
        l << QStringLiteral("      AND LN.cdNucleo = N.cdNucleo");
        // Movements on the production date itself are included; without a date the whole history
        // is summed.
        if (comData) l << QStringLiteral("      AND LN.dtLancamento <= ") + dataSQL;
        l << QStringLiteral("      ),");
    }
    // For a ration this sum is the else branch of the IIF opened above, which is why one more
    // parenthesis is closed after it.
    l << QStringLiteral("     (SELECT SUM(LI.qtIngrediente)") << QStringLiteral("      FROM efabLancamentoIngrediente AS LI")
      << QStringLiteral("      WHERE LI.") + empresa;
    if (editando) l << QStringLiteral("      AND LI.cdLancamento") + W + QStringLiteral(" is distinct from  ") + lancamento;
    l << QStringLiteral("      AND LI.cdIngrediente = I.cdIngrediente");
    if (comData) l << QStringLiteral("      AND LI.dtLancamento <= ") + dataSQL;
    l << QStringLiteral("      )");
    if (racao) l << QStringLiteral("      )");
    // The left join keeps nucleus lines, which match no ingredient.
    l << QStringLiteral("     AS qtEstoque") << QStringLiteral("   FROM ((efabFormula") + W + QStringLiteral(" AS FR")
      << QStringLiteral("     LEFT JOIN efabIngrediente AS I ON I.cdIngrediente=FR.cdIngrediente)")
      << QStringLiteral("     LEFT JOIN efabComposicao") + W + QStringLiteral(" AS CR ON FR.cdComposicao") + W + QStringLiteral("=CR.cdComposicao") +
             W + QStringLiteral(")");
    // Alias N exists only for rations, so only ration fragments may refer to it.
    if (racao) l << QStringLiteral("     LEFT JOIN efabnucleo AS N ON N.cdNucleo=FR.cdNucleo");
    l << QStringLiteral("   WHERE FR.cdComposicao") + W + QLatin1Char('=') + codigo(cdComposicao) << QStringLiteral(") as Sub");
    abre(query, l);
}

// Works in steps that depend on their order: recreate the temporary table, fill it from the
// procedure, add nuclei when no lot was given, then read it all back sorted.
void TfabSQLFirebird::SelecionaRastreioIngrediente(TvdQuery& query, const QDate& inicio, const QDate& fim, const QString& cdRacao,
                                                   const QString& cdLote, const QString& cdComprador, const QString& cdEmpresa) {
    RecriaTabelaTemp(QStringLiteral("Rastreio"));
    const QString tabela = ExigeIdentificadorSQL(RetornaTabelaTemp(QStringLiteral("Rastreio")));
    const auto data = [this](const QDate& d) { return dataInformada(d) ? getFormatedDate(d) : QStringLiteral("null"); };
    // Kept in a variable because it also decides, further down, whether the nuclei are added.
    const QString lote = inteiroOuNulo(cdLote);
    // The insert names no columns, so the select list must follow the temporary table's column
    // order. A row without cdLancamentonucleo belongs to the ration itself; with it, a null
    // cdIngrediente means the nucleus and a filled one means an ingredient of that nucleus. Only
    // this last kind carries cdNucleo and nmNucleo at the end, since a nucleus row already has
    // them in cdChave and cdnm.
    QStringList l{QStringLiteral(" insert into ") + tabela,
                  QStringLiteral(" select IIF(cdLancamentonucleo is null,'Ingredientes da Ração',"),
                  QStringLiteral("            IIF(cdIngrediente is null,"),
                  QStringLiteral("                IIF(flTipoEntrada = 'P','Núcleo Produzido','Núcleo Comprado'),"),
                  QStringLiteral("            'Ingredientes do Núcleo:')) as londe,"),
                  QStringLiteral(" IIF(cdIngrediente is null,'Núcleo','Ingrediente') as ltipo,"),
                  QStringLiteral(" IIF(cdIngrediente is null,cdNucleo,cdIngrediente) as cdChave,"),
                  QStringLiteral(" IIF(cdIngrediente is null,nmNucleo,nmIngrediente) as cdnm,"),
                  QStringLiteral(" CDRACAO,NMRACAO,CDLOTEPRODUCAO ,DTPRODUCAO ,FLTIPOENTRADA ,CDCOMPRADOR ,NMCOMPRADOR,"),
                  QStringLiteral("        CDINGREDIENTE ,NMINGREDIENTE ,NMGRUPOINGREDIENTE ,DTCOMPRA ,NMVENDEDOR ,NUNOTA,"),
                  QStringLiteral("        QTINGREDIENTE, NMLOTE ,DTFABRICACAO ,DTVALIDADE, cdLancamentonucleo,"),
                  QStringLiteral(" IIF((cdLancamentonucleo is not null) and (cdIngrediente is not null),cdNucleo,null) as cdNucleo,"),
                  QStringLiteral(" IIF((cdLancamentonucleo is not null) and (cdIngrediente is not null),nmNucleo,null) as nmNucleo"),
                  QStringLiteral("   from SP_RastreioIngrediente("),
                  data(inicio) + QLatin1Char(','),
                  data(fim) + QLatin1Char(','),
                  inteiroOuNulo(cdRacao) + QLatin1Char(','),
                  lote + QLatin1Char(','),
                  inteiroOuNulo(cdComprador) + QLatin1Char(','),
                  inteiroOuNulo(cdEmpresa),
                  QStringLiteral(")")};
    executa(query, l);
    // A lot that is not a whole number also counts as none here. This insert reads its lots from
    // the rows just stored, so it must run after the first one; the distinct keeps a lot with
    // several traced rows from repeating its nuclei. The nulls hold the places of columns that do
    // not apply, and the buyer stays null when the ration has no origin entry.
    if (lote == QLatin1String("NULL")) {
        // the nuclei the rations of those lots used, bought from the entry the production came from
        executa(query, {QStringLiteral(" insert into ") + tabela,
                        QStringLiteral(" select 'Núcleos da Ração' as lOnde, 'Núcleo' as lTipo, N.cdNucleo as cdChave, nmNucleo as cdnm,"),
                        QStringLiteral("        R.CDRACAO,NMRACAO, LR.CDLOTEPRODUCAO ,LR.DTLANCAMENTO ,LN.fltipolancamento ,EC.CDENTIDADE, EC.NMENTIDADE,"),
                        QStringLiteral("        null as CDINGREDIENTE, null as NMINGREDIENTE, null as NMGRUPOINGREDIENTE,NULL as b,NULL as c,NN.NUNOTA,"),
                        QStringLiteral("        -QTNUCLEO, NULL as d ,NULL as e ,NULL as f, LN.cdLancamentonucleo, N.CDNucleo ,NMNucleo"),
                        QStringLiteral(" from efabLancamentoNucleo LN"),
                        QStringLiteral(" inner join efabLancamentoRacao as LR on LR.cdLancamentoRacao = LN.cdLancamentoRacao"),
                        QStringLiteral(" inner join (select distinct CDLOTEPRODUCAO from ") + tabela +
                            QStringLiteral(") as RT on RT.CDLOTEPRODUCAO = LR.CDLOTEPRODUCAO  "),
                        QStringLiteral(" inner join efabnucleo N on LN.cdnucleo = N.cdnucleo"),
                        QStringLiteral(" inner join efabgruporacao GR on GR.cdgruporacao = N.cdgruporacao"),
                        QStringLiteral(" left join EFABRACAO R on LR.CDRACAO = R.CDRACAO"),
                        QStringLiteral(" left join EFABLANCAMENTORACAO LRC on LR.CDORIGEMLANCAMENTO = LRC.CDLANCAMENTORACAO"),
                        QStringLiteral(" left join evdEntidade EC on LRC.CDENTIDADE = EC.CDENTIDADE"),
                        QStringLiteral(" left join evdnota NN on NN.cdnota = LN.cdnota"),
                        QStringLiteral(" where LN.fltipolancamento = 'R'")});
    }
    // Newest productions come first. Within a lot, "nulls first" puts the ration's own ingredients
    // ahead of the nuclei, and each nucleus row ahead of its ingredients.
    abre(query, {QStringLiteral(" select * from ") + tabela,
                 QStringLiteral(" order by dtProducao desc,cdracao,cdLoteproducao desc,cdLancamentonucleo nulls first,nmIngrediente nulls first,"
                                "cdIngrediente,dtCompra ")});
}
