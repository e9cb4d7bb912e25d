/*
 * Scales a ration or nucleus formula to a production quantity and compares the need of its
 * stock-controlled lines with the stock on a date. Both public functions share one routine, which
 * reads the total weight, the formula lines, what an earlier production consumed and then the
 * stock line by line. The caller's query serves these reads in turn, so the lines are copied to
 * memory first, and its previous SQL and result are lost.
 */
#include "data/herd/IngredientesSemEstoque.h"

#include "core/db/vdQuery.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "data/herd/mrCustomSQL.h"

#include <QHash>
#include <cmath>

namespace {
struct TLinhaFormula {
    QString tipo, codigo, nome;
    double formula = 0;
};

// The type is part of the key because ingredient 12 and nucleus 12 are different items:
// "Ingrediente:12" and "Nucleo:12".
QString chave(const QString& tipo, const QString& codigo) { return tipo + QLatin1Char(':') + codigo; }
}  // namespace

namespace {
// The lines of a composition (ration: ingredients and nuclei; nucleus: ingredients), what a
// failed production linked by `vinculo` already took out, and every controlled line with
// whether it falls short.
QList<TItemSemEstoque> itensDaComposicao(TvdQuery& query, bool nucleo, const QString& cdComposicao, double quantidade,
                                          const QDate& data, const QString& cdProducao) {
    QList<TItemSemEstoque> itens;
    // An empty list means nothing was checked; lines with enough stock are returned too, with the
    // shortage flag false.
    if (cdComposicao.trimmed().isEmpty() || quantidade <= 0) return itens;
    query.Close();
    query.SQL() = QStringList{(nucleo ? QStringLiteral("SELECT qtPesoTotal FROM efabComposicaoNucleo WHERE cdComposicaoNucleo = ")
                                      : QStringLiteral("SELECT qtPesoTotal FROM efabComposicaoRacao WHERE cdComposicaoRacao = ")) +
                              TmrCustomSQL::CodigoSQL(cdComposicao)};
    query.Open();
    const double peso = query.IsEmpty() || query.Fields(0).IsNull() ? 0 : query.Fields(0).AsFloat();
    query.Close();
    // The weight is the divisor further down; a missing record or a null weight was read as 0 and
    // stops here.
    if (peso <= 0) return itens;

    QList<TLinhaFormula> linhas;
    if (nucleo) fabSQLFirebird.CarregaFormulaNucleo(query, cdComposicao, true);
    else fabSQLFirebird.CarregaFormulaRacao(query, cdComposicao, true);
    for (; !query.Eof(); query.Next()) {
        TLinhaFormula l;
        // A ration line without a positive cdIngrediente is taken as a nucleus and its code read
        // from cdNucleo.
        const bool ingrediente = nucleo || (!query.FieldByName(QStringLiteral("cdIngrediente")).IsNull() &&
                                            query.FieldByName(QStringLiteral("cdIngrediente")).AsInteger() > 0);
        l.tipo = ingrediente ? QStringLiteral("Ingrediente") : QStringLiteral("Nucleo");
        l.codigo = query.FieldByName(ingrediente ? QStringLiteral("cdIngrediente") : QStringLiteral("cdNucleo")).AsString().trimmed();
        l.nome = query.FieldByName(nucleo ? QStringLiteral("nmIngrediente") : QStringLiteral("nome")).AsString().trimmed();
        l.formula = query.FieldByName(nucleo ? QStringLiteral("qtIngrediente") : QStringLiteral("qtFormula")).AsFloat();
        linhas << l;
    }
    query.Close();

    // what the failed production already took out
    QHash<QString, double> deduzido;
    // Without a production code the hash stays empty and value() below adds 0.
    if (!cdProducao.trimmed().isEmpty()) {
        const QString producao = TmrCustomSQL::CodigoSQL(cdProducao);
        const QString vinculo = nucleo ? QStringLiteral("cdLancamentoNucleo") : QStringLiteral("cdLancamentoRacao");
        // ABS makes the amounts count as positive whatever sign the movement was stored with.
        QStringList sql{QStringLiteral("SELECT 'Ingrediente' AS tipo, cdIngrediente AS codigo, SUM(ABS(qtIngrediente)) AS qt FROM efabLancamentoIngrediente"),
                        QStringLiteral("WHERE ") + vinculo + QStringLiteral(" = ") + producao + QStringLiteral(" GROUP BY cdIngrediente")};
        if (!nucleo)
            sql << QStringLiteral("UNION ALL") << QStringLiteral("SELECT 'Nucleo', cdNucleo, SUM(ABS(qtNucleo)) FROM efabLancamentoNucleo")
                << QStringLiteral("WHERE cdLancamentoRacao = ") + producao + QStringLiteral(" GROUP BY cdNucleo");
        query.SQL() = sql;
        query.Open();
        // The type and code are trimmed as the formula codes were, since a padded key would miss
        // its line.
        for (; !query.Eof(); query.Next())
            deduzido[chave(query.Fields(0).AsString().trimmed(), query.Fields(1).AsString().trimmed())] += query.Fields(2).AsFloat();
        query.Close();
    }

    const int casas = ConfiguracaoFabrica.CasasQuantidade();
    for (const TLinhaFormula& l : linhas) {
        const bool controlado = l.tipo == QLatin1String("Ingrediente") ? ConfiguracaoFabrica.ControlaEstoqueIngrediente
                                                                        : ConfiguracaoFabrica.ControlaEstoqueNucleo;
        if (!controlado) continue;
        // A line of 250 in a formula weighing 1000, for a production of 4000, needs 250 * 4000 /
        // 1000 = 1000.
        const double necessario = l.formula * quantidade / peso;
        // What the failed production withdrew is added back: 900 in stock plus 150 taken out gives
        // 1050, enough for a need of 1000.
        const double estoque = fabSQLFirebird.RetornaEstoqueAtual(query, l.tipo, l.codigo, data) + deduzido.value(chave(l.tipo, l.codigo));
        query.Close();
        const double fator = std::pow(10.0, casas);
        // Both sides are rounded to the configured decimals so that floating-point residue is not
        // reported as a shortage: with 2 places, 99.998 against 100.001 compares 10000 with 10000
        // and passes.
        itens << TItemSemEstoque{l.tipo, l.codigo, l.nome, necessario, estoque, std::round(estoque * fator) < std::round(necessario * fator)};
    }
    return itens;
}
}  // namespace

QList<TItemSemEstoque> RetornaIngredientesSemEstoque(TvdQuery& query, const QString& cdComposicao, double quantidade,
                                                     const QDate& data, const QString& cdProducao) {
    return itensDaComposicao(query, false, cdComposicao, quantidade, data, cdProducao);
}

// Tests the ingredients that make up the nucleus, not the stock of the nucleus itself.
QList<TItemSemEstoque> RetornaIngredientesSemEstoqueNucleo(TvdQuery& query, const QString& cdComposicao, double quantidade,
                                                           const QDate& data, const QString& cdProducao) {
    return itensDaComposicao(query, true, cdComposicao, quantidade, data, cdProducao);
}
