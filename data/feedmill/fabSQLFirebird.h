#pragma once
// The feed mill's SQL object: the statements of rations, nuclei and ingredients, their
// productions, stock and cost. The herd's feed launches and new farms reach the mill
// through it. Stock and cost are never stored by the program: the database's cost
// procedures (SP_CustoIngrediente, SP_CustoNucleo, SP_CustoRacao) compute them from the
// launches.
#include "core/sql/vdCustomSQL.h"

#include <QDate>
#include <QString>

class TvdQuery;

// The message of the exception a production raises when an ingredient or nucleus would end
// below zero; callers compare the message.
inline const QString MensagemEstoqueNegativo = QStringLiteral("EstoqueNegativo");

class TfabSQLFirebird : public TvdCustomSQL {
public:
    // Product kinds: 0 ingredient, 1 nucleus, 2 ration; the word completes the table and
    // column names (efabLancamento + word, cd + word, qt + word, efabTipo + word).
    enum TTipoProduto { Ingrediente = 0, Nucleo = 1, Racao = 2 };
    static QString PalavraProduto(int tipo);

    // ---- new farms -----------------------------------------------------------------------
    // The farm's efabConfig row with the settings of a new farm.
    void CriaConfiguracaoEmpresa(TvdQuery& query, const QString& cdEmpresa);
    // Every product of the kind for the new farm: a zero opening stock ('S', 01/01/1900),
    // the per-farm row (active; rations bought ready; minimum stock 0) and, when a farm is
    // current, the current farm's situation of each product.
    void CriaProdutosEmpresa(TvdQuery& query, const QString& cdEmpresa, int tipo);

    // ---- production and formula deduction ------------------------------------------------
    // Records (operacao 'I') or re-records ('A') a ration production and deducts its
    // composition's ingredients and nuclei. 'I' takes the ration's current composition; 'A'
    // keeps the production's own when the ration is unchanged, else the latest one dated on
    // or before the date. Raises EvdErro(MensagemEstoqueNegativo) when a controlled item
    // would end below zero; the rows written before stay for the caller's rollback.
    void GravaProducaoRacao(TvdQuery& query, QChar operacao, const QString& cdProducao, const QString& cdOrigem,
                            const QString& cdRacao, const QDate& data, double quantidade);
    // The deductions of one production: quantity in the formula x produced / total weight.
    void DeduzFormulaRacao(TvdQuery& query, const QString& cdProducao, const QString& cdComposicao, const QDate& data,
                           double quantidade, double pesoTotal);
    // Opens the lines of a ration composition (porComposicao) or what one production deducted.
    void CarregaFormulaRacao(TvdQuery& query, const QString& codigo, bool porComposicao);
    // Deletes the automatic production caused by the launch, with its deductions; nothing when none.
    void ExcluiProducaoAutomaticaRacao(TvdQuery& query, const QString& cdOrigem);

    // ---- stock and cost ----------------------------------------------------------------------
    // The stock of one product ("Ingrediente", "Nucleo", "Racao") of the current farm now, or,
    // for a date in the past, the lower of the stock now and at that date. An invalid date: now.
    double RetornaEstoqueAtual(TvdQuery& query, const QString& tipo, const QString& cdProduto, const QDate& data);
    // The unit-cost column of a cost procedure's alias: last purchase for 'U', else weighted mean.
    static QString RetornaCampoCustoUnitario(const QString& alias, const QString& metodo);
    // ",(unit) as vlCusto" and/or ",(alias.s_qtEstoqueAtual * (unit)) AS vlCustoTotal", the
    // farm's extra cost at the date added inside each when asked; empty when neither is asked.
    QString RetornaCamposCusto(TvdQuery& query, const QString& alias, const QString& metodo, bool unitario, bool total,
                               bool extras, const QDate& data, const QString& seletor1 = QStringLiteral("NULL"),
                               const QString& seletor2 = QStringLiteral("NULL"));

    // ---- products ------------------------------------------------------------------------------
    // The phases of a per-farm ration row (alias) joined by "-", NULL when none.
    QString RetornaExpressaoFases(const QString& alias = QStringLiteral("TR")) const;
    // The rations of the current farm with their per-farm row, current composition and group.
    // Opens only a query with an owner. Order "C" (or none) by code, "N" by name, "G" by group.
    void SelecionaRacoes(TvdQuery& query, const QString& tipoEntrada, const QString& cdRacao, const QString& cdGrupo,
                         const QString& ordem, const QString& situacao);

private:
    // The stock test of a deducted item.
    void VerificaEstoque(TvdQuery& query, const QString& tipo, const QString& cdProduto, const QDate& data);
};

// The one feed-mill SQL object.
extern TfabSQLFirebird fabSQLFirebird;
