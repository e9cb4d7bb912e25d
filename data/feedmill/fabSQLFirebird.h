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

// The connector of the next optional condition of the statement being built: " WHERE "
// before the first condition present, " AND " before each later one. One per statement,
// so two builders never share it.
class TConectorSQL {
public:
    QString Proximo() {
        const QString r = m_conector;
        m_conector = QStringLiteral(" AND ");
        return r;
    }

private:
    QString m_conector = QStringLiteral(" WHERE ");
};

// The message of the exception a production raises when an ingredient or nucleus would end
// below zero; callers compare the message.
inline const QString MensagemEstoqueNegativo = QStringLiteral("EstoqueNegativo");
// A production of a composition without batch weight is refused (its lines divide by it).
inline const QString MensagemComposicaoSemPeso =
    QStringLiteral("A composição não tem o peso total da batida: a produção não pode ser gravada.");

class TfabSQLFirebird : public TvdCustomSQL {
public:
    // Product kinds: 0 ingredient, 1 nucleus, 2 ration; the word completes the table and
    // column names (efabLancamento + word, cd + word, qt + word, efabTipo + word).
    enum TTipoProduto { Ingrediente = 0, Nucleo = 1, Racao = 2 };
    static QString PalavraProduto(int tipo);
    // The kind word of a kind named in any case ("RACAO", "nucleo"); raises on another word.
    static QString PalavraProduto(const QString& tipo);

    static TConectorSQL IniciaConector() { return {}; }
    static QString ProximoConector(TConectorSQL& conector) { return conector.Proximo(); }

    // ---- work tables -------------------------------------------------------------------------
    // Declares the feed mill's work tables (each created on its first use).
    void CriaTabelasTemporarias() override;

    // ---- new farms -----------------------------------------------------------------------
    // The farm's efabConfig row with the settings of a new farm.
    void CriaConfiguracaoEmpresa(TvdQuery& query, const QString& cdEmpresa);
    // Every product of the kind for the new farm: a zero opening stock ('S', 01/01/1900),
    // the per-farm row (active; rations bought ready; minimum stock 0) and, when a farm is
    // current, the current farm's situation of each product.
    void CriaProdutosEmpresa(TvdQuery& query, const QString& cdEmpresa, int tipo);
    // A product just registered at the current farm, for every other real farm: an opening
    // stock entry without quantity and the per-farm row, active.
    void InsereProdutoOutrasEmpresas(TvdQuery& query, const QString& cdProduto, int tipo);
    // The statement of the farms a user may pick (runs nothing); the all-farms row only when
    // asked and the herd settings show it.
    void RetornaSQLEmpresas(QStringList& sql, bool incluiTodas, bool incluiAtual) const;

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
    // The ingredient deductions of a nucleus production (tipo 'N', linked by cdLancamentoNucleo)
    // or the ingredient lines of a ration production (any other kind, by cdLancamentoRacao;
    // nucleus lines skipped). Raises like DeduzFormulaRacao.
    void DeduzFormulaNucleo(TvdQuery& query, const QString& cdProducao, const QDate& data, const QString& cdComposicao,
                            QChar tipo, double quantidade, double pesoTotal);
    // Opens the lines of a nucleus composition (porComposicao) or what one nucleus production deducted.
    void CarregaFormulaNucleo(TvdQuery& query, const QString& codigo, bool porComposicao);
    // Opens the lines of a nucleus composition with the composition's unit.
    void SelecionaFormulaNucleo(TvdQuery& query, const QString& cdComposicao);

    // ---- stock and cost ----------------------------------------------------------------------
    // The stock of one product ("Ingrediente", "Nucleo", "Racao") of the current farm now, or,
    // for a date in the past, the lower of the stock now and at that date. An invalid date: now.
    double RetornaEstoqueAtual(TvdQuery& query, const QString& tipo, const QString& cdProduto, const QDate& data);
    // The unit-cost column of a cost procedure's alias: last purchase for 'U', else weighted mean.
    static QString RetornaCampoCustoUnitario(const QString& alias, const QString& metodo);
    // The same on the daily balance tables (vlCustoUltimaCompra / vlCustoMediaPonderada).
    static QString RetornaCampoCustoSaldo(const QString& alias, const QString& metodo);
    // The extra-cost column of sp_CustosExtras for the method (D, P, U, X), after "alias." when given.
    static QString RetornaCampoCustoExtra(const QString& alias, const QString& metodo);
    // The number as text with fixed decimals, from SP_FloatToStr, named when a name is given.
    static QString RetornaCampoFloatToStr(int decimais, const QString& expressao, const QString& nome = {});
    // Stock (rounded to the quantity decimals) and suggested sale price of a product: mode "C"
    // by its cost procedure, otherwise a ration or nucleus by the weighted costs of its current
    // formula; the farm's margin added for a kind it sells. False when no cost was found.
    bool RetornaPrecoVenda(TvdQuery& query, const QString& tipo, const QString& cdProduto, const QString& modo, QString& preco,
                           double& estoque, const QDate& data);
    // The percent the price is away from the ingredient's last purchase when it reaches the
    // farm's alert percent; 0 otherwise, with no alert, no purchase or a last price of 0.
    double RetornaVariacaoPrecoCompra(TvdQuery& query, const QString& cdIngrediente, double preco);
    // Formula lines with their current cost. Without limpaEAbre the lines are appended to the
    // query's text and nothing is opened (a caller wraps them).
    void SelecionaFormulaNucleoCusto(TvdQuery& query, const QString& cdComposicao, bool limpaEAbre);
    void SelecionaFormulaRacaoCusto(TvdQuery& query, const QString& cdComposicao, bool limpaEAbre);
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
    // SelecionaRacoes, the active ones only when asked.
    void SelecionaRacoesAtivas(TvdQuery& query, const QString& tipoEntrada, bool somenteAtivas, const QString& ordem,
                               const QString& cdGrupo, const QString& cdRacao);
    // The farm's ingredients, once each (through its opening-stock entry), with stock and cost
    // unless all farms are selected. Opens only a query with an owner.
    void SelecionaIngredientes(TvdQuery& query, const QString& situacao, const QString& ordem, const QString& cdIngrediente,
                               const QString& cdGrupo, bool grupoPrimeiro);
    void SelecionaGruposIngrediente(TvdQuery& query, const QString& cdGrupo);
    // The farm's nuclei with a current composition; ordem is a column list ("N.nmNucleo").
    void SelecionaNucleos(TvdQuery& query, const QString& cdNucleo, const QString& cdGrupo, const QString& ordem, bool somenteAtivos);
    // Composition histories with their lines; dates left invalid are no bound.
    void SelecionaComposicoesNucleo(TvdQuery& query, const QString& cdFuncionario, const QDate& inicio, const QDate& fim,
                                    const QString& cdNucleo);
    void SelecionaComposicoesRacao(TvdQuery& query, const QString& cdFuncionario, const QDate& inicio, const QDate& fim,
                                   const QString& cdRacao);
    // Kinds "Nucleo" or "Racao".
    bool ExisteComposicaoPosterior(TvdQuery& query, const QDate& data, const QString& tipo, const QString& cdProduto);
    bool ExisteLancamentoPosterior(TvdQuery& query, const QDate& data, const QString& tipo, const QString& cdComposicao);
    // The date of the latest entry using the composition; an invalid date when none.
    QDate RetornaUltimoLancamentoComposicao(TvdQuery& query, const QString& cdComposicao, const QString& tipo);
    // Kind "RACAO" or "NUCLEO" in any case; another raises "Tabela indefinida.".
    bool ComposicaoEmUso(TvdQuery& query, const QString& tipo, const QString& cdComposicao);
    bool ExisteNucleoEmFormula(TvdQuery& query, const QString& cdNucleo);
    bool ExisteIngredienteEmFormula(TvdQuery& query, const QString& cdIngrediente);
    // Each farm's weekly nucleus need from its own active rations' plans; 0 at a farm none of whose
    // active rations' current composition uses the nucleus.
    void AtualizaProducaoSemanalNucleo(TvdQuery& query);

    // ---- ingredient entries, pending items and notes (fabSQLNotas.cpp) --------------------------
    // Keeps the pending state of the entries up to date (sp_calcula_pendencias).
    void CalculaPendencias(TvdQuery& query);
    // The farm's ingredient entries (or the one entry given) with counterpart, note, text
    // columns and the cost of the entry's day. Codes count only as whole numbers above zero.
    // Counterpart mode "E"/"T" with an entity, "E" with "NULL" any entity; "O" with a farm or
    // "NULL" any other farm. Order "I" ingredient, "E" entity, "G" group, "D" date, else newest first.
    void SelecionaLancamentosIngrediente(TvdQuery& query, const QString& cdLancamento, const QDate& inicio, const QDate& fim,
                                         const QString& cdIngrediente, const QString& cdGrupo, const QString& cdEntidade,
                                         const QString& tipoLancamento, const QString& cdOutraEmpresa, const QString& modoContraparte,
                                         const QString& ordem, bool somenteAtivos);
    // Rebuilds this connection's pending items of the current farm (option 1 notes without a
    // payment form, 4 to 7 ingredient and ration purchases and sales without a note; 0 all)
    // and opens them in the order given (columns of the list only). Answers the number the
    // rows carry: one per connection, from its generator, so two users never touch each
    // other's rows.
    int CarregaPendencias(TvdQuery& query, int opcao, const QDate& inicio, const QDate& fim, bool mostraForaPendencia,
                          const QString& ordem);
    // The current farm's financial movements with their notes. tipo "E" income, "S" expense;
    // vencido "S" due before today, another non-empty text due today or later.
    void SelectMovFinanceiraNota(TvdQuery& query, const QString& cdConta, const QDate& inicio, const QDate& fim,
                                 const QString& cdNota, const QString& cdEntidade, const QString& tipo, const QString& situacao,
                                 const QString& vencido);
    // The note detail of the feed mill (dates as day numbers, 0 or less no bound).
    void GeraDetalhamentoNotas(TvdQuery& query, const QString& tipoNota, const QString& cdNota, double dataInicio,
                               double dataFim) override;
    using TvdCustomSQL::GeraDetalhamentoNota;
    // Refills the connection's DetalhamentoNota with the feed-mill lines of the current farm's
    // matching notes (7/8 ingredient purchase/sale, 9/10 ration purchase/sale, 15 account
    // line) and opens the notes with their lines, debt in kg and amount paid. ordem: columns of
    // the notes ("nuNota, dtNota DESC"), then by order and kind.
    void GeraDetalhamentoNota(TvdQuery& query, const QString& tipoNota, const QString& cdNota, const QString& cdEntidade,
                              const QString& ordem, const QDate& inicio, const QDate& fim);
    // The items of one note (or of every note of the farm that has items): ingredients, nuclei,
    // rations and account lines. Order "F" by entity, "D" by date, else by number.
    void SelecionaItensNota(TvdQuery& query, const QString& cdNota, const QDate& inicio, const QDate& fim,
                            const QString& cdEntidade, const QString& tipoNota, const QString& ordem);
    void SelecionaNota(TvdQuery& query, const QString& cdNota);

    // ---- purchase forecast, production need, traceability (fabSQLPlanejamento.cpp) ------------
    // The forecast procedure's rows with `qtconsDiario` (consumption per day over `dias`) and
    // `diasestoque` (days the stock lasts at that rate; 0 unless both are positive).
    // `cdIngrediente` "0" for all, `modo` "I" or "G" (group), `agrupamento` "I"/"G", `ordem`
    // "I"/"Q". Days that are not a whole number above 0 are refused before any query.
    void SelecionaPrevisaoCompra(TvdQuery& query, bool incluiSemNecessidade, const QDate& dataBase, const QString& dias,
                                 const QString& cdIngrediente, const QString& modo, const QString& agrupamento, const QString& ordem);
    // The session user's code, as the forecast procedure takes it.
    static QString RetornaCodigoUsuario();
    // One row per line of the composition: cdProduto, nmProduto, qtProducao (the need), Tipo
    // (rations), qtEstoque up to the date without the deductions of `cdLancamento` (the entry
    // being edited; empty for a new one), dtProducao and qtNecessaria (the shortage, NULL when
    // none). `tipo` 1 nucleus, 2 ration.
    void SelecionaNecessidadeProducao(TvdQuery& query, const QString& cdLancamento, double quantidade, const QDate& data,
                                      const QString& cdComposicao, int tipo);
    // The work table Rastreio filled by the traceability procedure (each filter NULL when empty;
    // codes that are not whole numbers too) and, without a lot, the nuclei the lots' rations
    // used; then read back by production date.
    void SelecionaRastreioIngrediente(TvdQuery& query, const QDate& inicio, const QDate& fim, const QString& cdRacao,
                                      const QString& cdLote, const QString& cdComprador, const QString& cdEmpresa);

    // ---- stock positions and movement (fabSQLEstoque.cpp) --------------------------------------
    // The count form's stock of the chosen kinds at the date, one SELECT per kind joined by
    // UNION ALL, by kind and then "C" code or "N" name. No kind: the query is left closed and empty.
    void SelecionaContagemEstoque(TvdQuery& query, const QString& cdIngrediente, const QDate& data, const QString& modoIngrediente,
                                  const QString& cdNucleo, const QString& modoNucleo, const QString& cdRacao, const QString& modoRacao,
                                  const QString& ordem, bool ingredientes, bool nucleos, bool racoes, bool somenteAtivos);
    // The stock report: stock, minimum, unit and total cost of each product of the current farm at
    // the date by the cost method (the extra cost on rations only); Tipo is the kind's word with
    // `sufixo` after it. Mode "I" with a code narrows to one product; a group narrows nothing.
    // `ordem` is a list over the result's columns. Without `preenche` the lines are appended to
    // the query's text (after a caller's INSERT) and nothing runs.
    void SelecionaEstoqueCusto(TvdQuery& query, const QString& meses, const QDate& data, const QString& metodo, const QString& cdIngrediente,
                               const QString& modoIngrediente, const QString& cdNucleo, const QString& modoNucleo, const QString& cdRacao,
                               const QString& modoRacao, const QString& sufixo, const QString& ordem, bool ingredientes, bool nucleos,
                               bool racoes, bool somenteAtivos, bool somenteComEstoque, bool preenche, bool foraDeFormulas, bool custoExtra);
    // The stock report of every farm: each farm's rows (Tipo tagged "code - name") gathered in the
    // work table RelEstoqueCusto with that farm made current, then read back; the current farm
    // and its filter come back as they were, also when a farm's run fails.
    void SelecionaEstoqueCustoTodasGranjas(TvdQuery& query, const QString& meses, const QDate& data, const QString& metodo,
                                           const QString& cdIngrediente, const QString& modoIngrediente, const QString& cdNucleo,
                                           const QString& modoNucleo, const QString& cdRacao, const QString& modoRacao, const QString& ordem,
                                           bool ingredientes, bool nucleos, bool racoes, bool somenteAtivos, bool somenteComEstoque,
                                           bool foraDeFormulas, bool custoExtra);
    // The valued movement of the period per product with entries in it: opening stock and value
    // the day before the start, closing the day after the end (by the cost method), entries and
    // exits (exits at the day's weighted average). Mode "G" with a code one group, else one product.
    void SelecionaMovimentacaoEstoque(TvdQuery& query, const QString& metodo, const QDate& inicio, const QDate& fim, const QString& meses,
                                      const QString& modoIngrediente, const QString& modoNucleo, const QString& modoRacao,
                                      const QString& cdIngrediente, const QString& cdNucleo, const QString& cdRacao, bool ingredientes,
                                      bool nucleos, bool racoes, bool custoExtra, bool somenteAtivos);
    // The quantity movement of the period per product (an EXECUTE BLOCK): opening, purchases,
    // productions, adjustment gains and losses, sales, consumption, formula deductions, closing,
    // and the adjustments as percentages of what was used. Products with no movement of the
    // period are left out.
    void SelecionaMovimentacaoQuantitativa(TvdQuery& query, const QString& modoIngrediente, const QDate& inicio, const QDate& fim,
                                           const QString& modoNucleo, const QString& modoRacao, const QString& cdIngrediente,
                                           const QString& cdNucleo, const QString& cdRacao, bool ingredientes, bool nucleos, bool racoes,
                                           bool somenteAtivos);
    // Every movement up to the end with the stock before and after it, output from the start on;
    // layout "C" one row per product and day. Mode "I" with a code one product, else one group.
    void SelecionaHistoricoEstoque(TvdQuery& query, const QString& cdIngrediente, const QDate& inicio, const QDate& fim,
                                   const QString& cdNucleo, const QString& cdRacao, const QString& modoIngrediente,
                                   const QString& modoNucleo, const QString& modoRacao, const QString& layout, bool ingredientes,
                                   bool nucleos, bool racoes, bool somenteAtivos);

    // ---- formula usage and listings (fabSQLFormulas.cpp) -----------------------------------------
    // Each active ingredient of the farm ("code - name") with the active nuclei and then rations
    // whose current composition uses it: quantity, batch weight, share of the batch, date.
    void SelecionaUsoIngrediente(TvdQuery& query, const QString& cdIngrediente, const QString& cdGrupo);
    // The same for nuclei, used by rations only.
    void SelecionaUsoNucleo(TvdQuery& query, const QString& cdNucleo, const QString& cdGrupo);
    // The lines of each nucleus's composition in force at the date (the current one without a
    // date); the first composition's date reads "Primeira". Order "C", "N", "G" or none.
    void SelecionaFormulasNucleos(TvdQuery& query, const QString& cdNucleo, const QDate& data, const QString& cdGrupo, const QString& ordem,
                                  const QString& situacao);
    void SelecionaFormulasNucleosAtivos(TvdQuery& query, const QString& cdNucleo, const QDate& data, const QString& cdGrupo,
                                        const QString& ordem, bool somenteAtivos);
    // The same for rations, ingredient and nucleus lines with their kind and name.
    void SelecionaFormulasRacoes(TvdQuery& query, const QString& cdRacao, const QDate& data, const QString& cdGrupo, const QString& ordem,
                                 bool somenteAtivos);
    // Every composition of the period (end: today when not given) with its lines at today's
    // cost, newest first; the rations' ingredient lines with the extra cost when asked.
    // Situation empty any, "A" active, another letter inactive. No kind: the query stays closed.
    void SelecionaHistoricoComposicoes(TvdQuery& query, const QString& meses, const QDate& inicio, const QDate& fim, const QString& metodo,
                                       const QString& modoNucleo, const QString& modoRacao, const QString& cdNucleo, const QString& cdRacao,
                                       const QString& situacao, bool nucleos, bool racoes, bool custoExtra);

    // ---- formula cost (fabSQLCustoFormula.cpp) --------------------------------------------------
    // Appends the formula lines of every ration (tipo "R") or nucleus ("N") of the current farm,
    // or of one, each valued at its component's unit cost at the date: the ingredient lines of
    // the farm's latest composition dated on or before it, for rations the nucleus lines of the
    // current composition and, asked for, the extra-cost line. Neither clears nor opens.
    void MontaCustoFormula(TvdQuery& query, const QString& meses, const QDate& data, const QString& metodo, const QString& cdProduto,
                           const QString& tipo, bool somenteAtivos, bool custoExtra);
    // One row per product: codigo, nome, qtPesoTotal and vlCusto (its cost per kilogram).
    void SelecionaCustoFormulaResumido(TvdQuery& query, const QString& meses, const QDate& data, const QString& metodo,
                                       const QString& cdProduto, const QString& tipo, bool somenteAtivos, bool custoExtra);
    // Every line in the work table CustoRACAOCompleto with its share of the product's cost, read back.
    void SelecionaCustoFormulaCompleto(TvdQuery& query, const QString& meses, const QDate& data, const QString& metodo,
                                       const QString& cdProduto, const QString& tipo, bool somenteAtivos, bool custoExtra);

    // ---- production and consumption (fabSQLProducao.cpp) -----------------------------------------
    // Every builder values a deduction at the balance cost of its own day (a deduction without a
    // balance row drops out). Product and group codes count only as whole numbers above zero;
    // dates left invalid are no bound.
    // The ingredients deducted by nucleus and ration productions. Layout "I" by ingredient and
    // date, "A" per ingredient and product made, "R" one row per ingredient, any other by date.
    void SelecionaAbatimentoIngredientes(TvdQuery& query, const QString& cdIngrediente, const QDate& inicio, const QDate& fim,
                                         const QString& cdGrupo, const QString& layout, bool somenteAtivos);
    // Per nucleus made: the ingredients it used (qtNucleo) and their cost.
    void SelecionaProducaoNucleoAgrupada(TvdQuery& query, const QString& cdNucleo, const QDate& inicio, const QDate& fim,
                                         const QString& cdGrupo, bool somenteAtivos);
    // Per nucleus made and ingredient.
    void SelecionaProducaoNucleoIngredientes(TvdQuery& query, const QString& cdNucleo, const QDate& inicio, const QDate& fim,
                                             const QString& cdGrupo, bool somenteAtivos);
    // The nuclei deducted by ration productions. Layout "A" per nucleus and ration, "M" by
    // nucleus and date, any other newest first.
    void SelecionaAbatimentoNucleos(TvdQuery& query, const QString& cdNucleo, const QDate& inicio, const QDate& fim,
                                    const QString& cdGrupo, const QString& layout, bool somenteAtivos);
    // Appends one row per production entry of a ration made at the mill: quantity and cost of
    // its deductions, unit cost (0 when they add up to 0). Neither clears nor opens.
    void MontaProducaoRacaoCusto(TvdQuery& query, const QString& cdRacao, const QDate& inicio, const QDate& fim, const QString& cdGrupo,
                                 bool somenteAtivos);
    // Those rows with vlCusto; order "R" by ration, any other newest first. The last flag is not read.
    void SelecionaProducaoRacao(TvdQuery& query, const QString& cdRacao, const QDate& inicio, const QDate& fim, const QString& cdGrupo,
                                const QString& ordem, bool somenteAtivos, bool naoLido = false);
    // Per ration: quantity and cost.
    void SelecionaProducaoRacaoAgrupada(TvdQuery& query, const QString& cdRacao, const QDate& inicio, const QDate& fim,
                                        const QString& cdGrupo, bool somenteAtivos);
    // Per ration ("name (group)"): the ingredients and nuclei used, with cost.
    void SelecionaProducaoRacaoIngredientes(TvdQuery& query, const QString& cdRacao, const QDate& inicio, const QDate& fim,
                                            const QString& cdGrupo, bool somenteAtivos);

    // ---- stock adjustment (fabSQLAcertoEstoque.cpp) -------------------------------------------
    // The stock of each product of one kind ("I", "N", any other letter rations) of the current
    // farm summed from its entries up to the date (no bound when invalid): Tipo, cdProduto,
    // nmProduto, nmGrupo, qtEstoqueAtual. Mode "I" with a code one product, another mode with a
    // code one group. Order "P" by name. With preenche the query is cleared first and opened;
    // without it the lines are appended to its text and it stays closed (a caller wraps them).
    void SelecionaEstoqueTipo(TvdQuery& query, const QString& codigo, const QDate& data, const QString& modo, const QString& tipo,
                              const QString& ordem, bool somenteAtivos, bool preenche);
    // The current farm's stock counts, newest first.
    void SelecionaAcertosEstoque(TvdQuery& query, const QString& cdFuncionario, const QDate& inicio, const QDate& fim);
    // Refills the connection's SaldoAcertoEstoque with the stock at each count of the chosen kinds.
    void AtualizaSaldoAcertoEstoque(TvdQuery& query, bool ingredientes, bool nucleos, bool racoes);
    // The counted products with the stock before the count (Estoque), the count (Contagem), the
    // difference and its value. Adjustment -1 lists nothing; selector mode "G" a group, else a
    // product. ordem: an "ORDER BY" over the listing's columns, "D" by the difference, else by
    // stock. No kind: the query is left closed.
    void SelecionaItensAcertoEstoque(TvdQuery& query, const QString& cdAcerto, const QDate& inicio, const QDate& fim,
                                     const QString& modoIngrediente, const QString& modoNucleo, const QString& modoRacao,
                                     const QString& seletorIngrediente, const QString& seletorNucleo, const QString& seletorRacao,
                                     const QString& ordem, bool ingredientes, bool nucleos, bool racoes, bool somenteAtivos);

    // ---- entry listings (fabSQLLancamentos.cpp) ------------------------------------------------
    // Codes count only as whole numbers above zero; an entry code, when given, must be one.
    // Entry types are written without the apostrophes a caller may bring ("'V'" is "V").
    // Nucleus entries with note and counterpart; with cost, the cost at the end date (today
    // without one) as vlCusto and the signed quantity times it as vlCustoTotal. Order "N"
    // nucleus, "E" entity, "G" group, "D" date, anything else newest first.
    void SelecionaLancamentosNucleo(TvdQuery& query, const QString& cdLancamento, const QDate& inicio, const QDate& fim,
                                    const QString& cdNucleo, const QString& cdGrupo, const QString& cdEntidade,
                                    const QString& tipoLancamento, const QString& ordem, bool somenteAtivos, bool comCusto);
    // The same entries valued at the balance of each entry's own day.
    void SelecionaLancamentosNucleoCusto(TvdQuery& query, const QString& cdLancamento, const QDate& inicio, const QDate& fim,
                                         const QString& cdNucleo, const QString& cdGrupo, const QString& cdEntidade,
                                         const QString& tipoLancamento, const QString& ordem, bool somenteAtivos);
    // Ration entries with the day's balance cost, formatted texts and counterpart (entity or
    // other farm). An entry code lists that entry whatever the farm. Counterpart mode "E"/"T"
    // with an entity, "E" with "NULL" any entity; "O" with a farm or "NULL" any other farm.
    // Order "R" ration, "E" entity, "G" group, "D" date, anything else newest first.
    void SelecionaLancamentosRacao(TvdQuery& query, const QString& cdLancamento, const QDate& inicio, const QDate& fim,
                                   const QString& cdRacao, const QString& cdEntidade, const QString& cdGrupo,
                                   const QString& tipoLancamento, const QString& cdOutraEmpresa, const QString& modoContraparte,
                                   const QString& ordem, bool somenteAtivos);
    // The same entries of the current farm summed per counterpart and ration; vlUnitario is the
    // total over the quantity (0 for a quantity of 0).
    void SelecionaResumoLancamentosRacao(TvdQuery& query, const QString& cdLancamento, const QDate& inicio, const QDate& fim,
                                         const QString& cdRacao, const QString& cdEntidade, const QString& cdGrupo,
                                         const QString& tipoLancamento, const QString& cdOutraEmpresa,
                                         const QString& modoContraparte, bool somenteAtivos);
    // The mill's productions of rations made in it, with the day's balance cost. Order "R" by ration.
    void SelecionaProducoesRacao(TvdQuery& query, const QString& cdRacao, const QDate& inicio, const QDate& fim,
                                 const QString& cdGrupo, const QString& ordem, bool somenteAtivos);
    // Every quality item of the purchase's ingredient with the value measured (null when none);
    // without an entry, of every purchase. Opens only a query with an owner.
    void SelecionaQualidadeLancamento(TvdQuery& query, const QString& cdLancamento);
    // The quality items configured for an ingredient (all without one). Opens only a query with an owner.
    void SelecionaItensQualidadeIngrediente(TvdQuery& query, const QString& cdIngrediente);
    // The farm's purchases with measured quality items. A supplier is the entry's entity or its
    // note's. ordem: empty, or one of OrdensQualidadeCompras (another raises).
    void SelecionaQualidadeCompras(TvdQuery& query, const QString& cdEntidade, const QDate& inicio, const QDate& fim,
                                   const QString& cdNota, const QString& ordem);
    static const QStringList& OrdensQualidadeCompras();

    // ---- lists and look-ups (fabSQLListas.cpp) ----------------------------------------------------
    // Entities by situation and name. Opens only a query with an owner.
    void SelecionaEntidades(TvdQuery& query, bool somenteAtivas);
    // Entities with municipality and state.
    void SelecionaEntidadesMunicipio(TvdQuery& query, bool somenteAtivas, const QString& cdEntidade);
    // Income and expense headers, account groups and accounts as one indented list (Identacao 1-3).
    void SelecionaPlanoContas(TvdQuery& query);
    // Opens only a query with an owner.
    void SelecionaGruposRacao(TvdQuery& query, const QString& cdGrupo);
    // The production lots of every farm, newest first. Opens only a query with an owner.
    void SelecionaLotesProducao(TvdQuery& query);
    // The current farm's ingredients with their situation (no situation with all farms).
    // Opens only a query with an owner.
    void SelecionaIngredientesSituacao(TvdQuery& query, const QString& situacao);
    // The rations made in the mill; Selecionada ">" for those in the work table RacaoSelecionada.
    void SelecionaRacoesProduzidas(TvdQuery& query);
    // True when the product ("Ingrediente", "Nucleo", "Racao") has an entry other than its
    // opening stock at any farm; the query stays on the latest (dtLancamento, nmEmpresa, code).
    // campo is the product's key column.
    bool RetornaUltimoLancamento(TvdQuery& query, const QString& tipo, const QString& campo, const QString& valor);

private:
    // The formula lines with cost of a composition given as SQL (a code or a sub-select).
    void formulaNucleoCusto(TvdQuery& query, const QString& composicaoSQL, bool limpaEAbre);
    void formulaRacaoCusto(TvdQuery& query, const QString& composicaoSQL, bool limpaEAbre);
    // The stock test of a deducted item.
    void VerificaEstoque(TvdQuery& query, const QString& tipo, const QString& cdProduto, const QDate& data);
};

// The one feed-mill SQL object.
extern TfabSQLFirebird fabSQLFirebird;
