/*
 * Builds and runs the Firebird SQL of a feed mill: work tables, the starting rows of a new farm,
 * productions with their stock deductions, and the stock, cost and product queries. Saving a
 * ration production picks a composition, writes the production row, then turns the formula lines
 * into negative launches of ingredients and nuclei, each followed by a stock check when the
 * configuration asks for it. Methods share the caller's query object, so a value read from it must
 * be copied before the next statement reuses it. Product words such as "Racao" are pasted into
 * table, column and procedure names, so they are checked first.
 */
#include "data/feedmill/fabSQLFirebird.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/Usuarios.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/fabSQLComum.h"

#include <cmath>

TfabSQLFirebird fabSQLFirebird;

using namespace fabSQL;

// The returned word completes SQL names: Nucleo gives "Nucleo", which becomes
// efabLancamentoNucleo, cdNucleo or qtNucleo. Its spelling is therefore part of the schema and
// must not be translated. An unknown type throws, so no statement is built around a table that
// does not exist.
QString TfabSQLFirebird::PalavraProduto(int tipo) {
    switch (tipo) {
    case Ingrediente: return QStringLiteral("Ingrediente");
    case Nucleo: return QStringLiteral("Nucleo");
    case Racao: return QStringLiteral("Racao");
    default: throw EvdErro(QStringLiteral("Tipo de produto inválido: %1.").arg(tipo));
    }
}

// Accepts the word in any letter case and with outer spaces, so " racao " gives "Racao". Accented
// spellings do not match. The error shows the text as it was received, not the normalised copy.
QString TfabSQLFirebird::PalavraProduto(const QString& tipo) {
    const QString t = tipo.trimmed().toUpper();
    if (t == QLatin1String("INGREDIENTE")) return PalavraProduto(Ingrediente);
    if (t == QLatin1String("NUCLEO")) return PalavraProduto(Nucleo);
    if (t == QLatin1String("RACAO")) return PalavraProduto(Racao);
    throw EvdErro(QStringLiteral("Tipo de produto inválido: %1.").arg(tipo));
}

// ---- work tables -------------------------------------------------------------------------------

void TfabSQLFirebird::CriaTabelasTemporarias() {
    using T = TvdTipoCampo;
    // Takes size before scale, while getSQLColuna is given scale before size; keep the swap when
    // adding columns. Columns accept NULL unless the last argument is false, which the definitions
    // below use for ration keys.
    const auto col = [this](const char* nome, T tipo, int tamanho = 0, int escala = 0, bool nulo = true) {
        return getSQLColuna(QLatin1String(nome), tipo, false, nulo, {}, escala, tamanho);
    };
    // Amounts and values share one numeric shape, 18 with scale 5, which matches the five places
    // given to NumeroSQL when launches are written.
    const auto num = [&](const char* nome) { return col(nome, T::ftCurrency, 18, 5); };
    // One row per formula line of a ration: the ration columns repeat on each row, while Tipo and
    // nome identify the line. The ration code is the one column that refuses NULL.
    RegistraTabelaTemporaria(QStringLiteral("CustoRACAOCompleto"),
                             {col("CDRACAO", T::ftInteger, 0, 0, false), col("NMRACAO", T::ftString, 60), col("RACAO", T::ftString, 70),
                              col("CDGRUPORACAO", T::ftInteger), col("QTFORMULA", T::ftFloat), col("vlPercqtFormula", T::ftFloat),
                              col("qtPesoTotal", T::ftFloat), col("Tipo", T::ftString, 20), col("nome", T::ftString, 60),
                              col("vlCusto", T::ftFloat), col("vlTotal", T::ftFloat), col("vlFormula", T::ftFloat),
                              col("vlPercvlTotal", T::ftFloat)});
    // A wide, flat row that can hold a ration production, a purchase or a nucleus launch. Every
    // column accepts NULL because one row need not fill the columns of the other kinds.
    RegistraTabelaTemporaria(
        QStringLiteral("Rastreio"),
        {col("lOnde", T::ftString, 50),         col("lTipo", T::ftString, 50),        col("cdChave", T::ftInteger),
         col("cdNm", T::ftString, 100),         col("CDRACAO", T::ftInteger),         col("NMRACAO", T::ftString, 100),
         col("CDLOTEPRODUCAO", T::ftInteger),   col("DTPRODUCAO", T::ftDate),         col("FLTIPOENTRADA", T::ftString, 1),
         col("CDCOMPRADOR", T::ftInteger),      col("NMCOMPRADOR", T::ftString, 100), col("CDINGREDIENTE", T::ftInteger),
         col("NMINGREDIENTE", T::ftString, 100), col("NMGRUPOINGREDIENTE", T::ftString, 100), col("DTCOMPRA", T::ftDate),
         col("NMVENDEDOR", T::ftString, 100),   col("NUNOTA", T::ftString, 100),      col("QTINGREDIENTE", T::ftFloat),
         col("NMLOTE", T::ftString, 100),       col("DTFABRICACAO", T::ftDate),       col("DTVALIDADE", T::ftDate),
         col("cdLancamentonucleo", T::ftInteger), col("cdNucleo", T::ftInteger),      col("nmNucleo", T::ftString, 100)});
    // Ingredients, nuclei and rations can share this table, since Tipo tells apart products whose
    // codes may coincide.
    RegistraTabelaTemporaria(QStringLiteral("RelEstoqueCusto"),
                             {col("Tipo", T::ftString, 100), col("cdProduto", T::ftInteger), col("nmProduto", T::ftString, 100),
                              col("nmGrupo", T::ftString, 100), num("qtEstoqueMinimo"), num("qtEstoqueAtual"), num("qtEstoque"),
                              num("vlCusto"), num("vlCustoTotal")});
    RegistraTabelaTemporaria(QStringLiteral("SaldoAcertoEstoque"),
                             {col("cdEmpresa", T::ftInteger), col("cdProduto", T::ftInteger), col("dtAcerto", T::ftDate),
                              num("estoque"), col("tipo", T::ftString, 1)});
    // The column order matters: farm and product come first as equality filters, the date last, so
    // a search for one product's adjustments up to a day can use the whole index.
    RegistraIndiceTemporario(QStringLiteral("SaldoAcertoEstoque"), QStringLiteral("cdEmpresa, cdProduto, dtAcerto"));
    // the rations picked in the ration selection dialog: per farm, with their name and position
    RegistraTabelaTemporaria(QStringLiteral("RacaoSelecionada"), {col("cdRacao", T::ftInteger, 0, 0, false), col("cdEmpresa", T::ftInteger),
                                                                  col("nmRacao", T::ftString, 60), col("Ordem", T::ftInteger)});
}

// ---- new farms ---------------------------------------------------------------------------------

void TfabSQLFirebird::CriaConfiguracaoEmpresa(TvdQuery& query, const QString& cdEmpresa) {
    // The farm code serves as both cdConfig and cdEmpresa, so a farm's configuration row has the
    // same key as the farm.
    const QString e = codigo(cdEmpresa);
    // SQLInsert receives values as ready SQL fragments. Letters must go through this helper to
    // become text literals, while numbers and NULL are passed as they are; a quoted NULL would be
    // stored as a word.
    const auto t = [](const char* s) { return TextoSQL(QLatin1String(s)); };
    SQLInsert(query, QStringLiteral("efabConfig"),
              {{QStringLiteral("cdConfig"), e},
               {QStringLiteral("cdEmpresa"), e},
               {QStringLiteral("flVendeN"), t("N")},
               {QStringLiteral("flVendeR"), t("N")},
               {QStringLiteral("flUtilizaNucleo"), t("N")},
               {QStringLiteral("flTipoCalcVendaI"), t("C")},
               {QStringLiteral("flTipoCalcVendaN"), t("C")},
               {QStringLiteral("flTipoCalcVendaR"), t("C")},
               {QStringLiteral("vlPeVendaI"), QStringLiteral("10")},
               {QStringLiteral("vlPeVendaN"), QStringLiteral("10")},
               {QStringLiteral("vlPeVendaR"), QStringLiteral("10")},
               {QStringLiteral("flBloqProducaoRacao"), t("S")},
               {QStringLiteral("flProduzRacaoPeloConsumo"), t("N")},
               {QStringLiteral("nuDecimaisQtdade"), QStringLiteral("3")},
               {QStringLiteral("nuDecimaisValor"), QStringLiteral("3")},
               {QStringLiteral("flControlaQualidade"), t("N")},
               {QStringLiteral("flControlaRastreabilidade"), t("N")},
               {QStringLiteral("vlPercVariacaoCompra"), QStringLiteral("0")},
               {QStringLiteral("flCusto"), t("P")},
               {QStringLiteral("xmesesCusto"), QStringLiteral("6")},
               {QStringLiteral("dtBaseCusto"), QStringLiteral("NULL")},
               {QStringLiteral("xmesesCustosExtras"), QStringLiteral("6")},
               {QStringLiteral("flUsaCustosExtras"), t("S")},
               {QStringLiteral("flMostraValor"), t("U")},
               {QStringLiteral("flSugerirCusto"), t("S")}});
}

// Gives a farm its rows for one kind of product in three steps: a zero opening launch, the farm's
// product row, and the status taken from the current farm. The order matters, because the last
// step updates rows made by the second. An invalid type throws before any statement runs.
void TfabSQLFirebird::CriaProdutosEmpresa(TvdQuery& query, const QString& cdEmpresa, int tipo) {
    const QString p = PalavraProduto(tipo);
    const QString e = codigo(cdEmpresa);
    // The opening launch has quantity 0 and the minimum date, so it comes before real movements
    // without changing the stock. GEN_ID runs once for each selected product, which gives every
    // row its own key in a single statement.
    executa(query, {QStringLiteral("INSERT INTO efabLancamento") + p,
                    QStringLiteral("(cdLancamento") + p + QStringLiteral(", cdEmpresa, cd") + p + QStringLiteral(", "),
                    QStringLiteral(" dtLancamento, flTipoLancamento, qt") + p + QStringLiteral(")"),
                    QStringLiteral("SELECT GEN_ID(SEQ_efabLancamento") + p + QStringLiteral(", 1), ") + e + QStringLiteral(", cd") + p +
                        QStringLiteral(", ") + GetSQLDataMinima() + QStringLiteral(", 'S', 0"),
                    QStringLiteral("FROM efab") + p});
    // This column list and extraValor below must stay in step: each extra column needs its value
    // at the same position. A nucleus has neither, so both strings are empty for it.
    const QString extraColuna = tipo == Ingrediente ? QStringLiteral(", qtEstoqueMinimo")
                                : tipo == Racao     ? QStringLiteral(", flTipoEntrada")
                                                    : QString();
    // Ingredients start with a minimum stock of 0. Rations start with entry type 'C', which
    // SelecionaRacoes shows as bought ready, not made in the mill.
    const QString extraValor = tipo == Ingrediente ? QStringLiteral(", 0 as qtEstoqueMinimo")
                               : tipo == Racao     ? QStringLiteral(", 'C' ")
                                                   : QString();
    // Every product starts as active ('A'). That is also the final state when there is no current
    // farm to copy from.
    executa(query, {QStringLiteral(" INSERT INTO efabTipo") + p, QStringLiteral("(cd") + p, QStringLiteral(",cdEmpresa ") + extraColuna + QStringLiteral(", flSituacao)"),
                    QStringLiteral(" SELECT cd") + p + QStringLiteral(", ") + e + QStringLiteral(" as cdEmpresa") + extraValor +
                        QStringLiteral(", 'A' as flSituacao"),
                    QStringLiteral(" FROM efab") + p});
    // The current farm acts as the model for the status: if ration 5 is 'I' there, it becomes 'I'
    // in the new farm too. The update is limited to the new farm's rows, so the model itself is
    // not changed.
    const QString atual = empresaAtual();
    if (!atual.isEmpty())
        // a product the current farm has no row for stays active: NULL would list it nowhere
        executa(query, {QStringLiteral(" update efabTipo") + p + QStringLiteral(" as TPD"), QStringLiteral(" set TPD.flSituacao = COALESCE("),
                        QStringLiteral(" (SELECT TPO.flSituacao from efabTipo") + p + QStringLiteral(" as TPO"),
                        QStringLiteral(" where TPO.cdEmpresa = ") + codigo(atual) + QStringLiteral(" and TPO.cd") + p + QStringLiteral(" = TPD.cd") + p +
                            QStringLiteral("), 'A')"),
                        QStringLiteral(" where TPD.cdEmpresa = ") + e});
}

// ---- production and formula deduction ----------------------------------------------------------

void TfabSQLFirebird::GravaProducaoRacao(TvdQuery& query, QChar operacao, const QString& cdProducao, const QString& cdOrigem,
                                         const QString& cdRacao, const QDate& data, double quantidade) {
    // Operation 'A' changes an existing production; any other letter inserts one under the key
    // given by the caller. Both codes are normalised here once because they are compared and
    // pasted into several statements below.
    const QString producao = codigo(cdProducao);
    const QString racao = codigo(cdRacao);
    bool achou = false;
    if (operacao == QLatin1Char('A')) {
        // A change first looks at the composition stored with the production. Keeping it means
        // that editing a date or quantity does not move an old production to a newer formula.
        abre(query, {QStringLiteral("SELECT L.cdRacao, L.cdComposicaoRacao, CM.qtPesoTotal"), QStringLiteral("FROM efabLancamentoRacao L"),
                     QStringLiteral("LEFT JOIN efabComposicaoRacao CM ON CM.cdComposicaoRacao = L.cdComposicaoRacao"),
                     QStringLiteral("WHERE L.cdLancamentoRacao = ") + producao});
        // The stored composition is kept only if the ration is still the same one and a
        // composition was recorded. Changing ration 3 to ration 4, for instance, fails the first
        // test, since the old formula belongs to ration 3.
        achou = !query.IsEmpty() && query.FieldByName(QStringLiteral("cdRacao")).AsString().trimmed() == racao &&
                !query.FieldByName(QStringLiteral("cdComposicaoRacao")).IsNull();
        if (!achou) {
            // another ration (or no composition kept): the latest composition valid at the date
            abre(query, {QStringLiteral("SELECT FIRST 1 cdComposicaoRacao, qtPesoTotal"), QStringLiteral("FROM efabComposicaoRacao"),
                         QStringLiteral("WHERE dtComposicao <= ") + getFormatedDate(data), QStringLiteral("  AND cdRacao = ") + racao,
                         QStringLiteral("ORDER BY dtComposicao DESC, cdComposicaoRacao DESC")});
            achou = !query.IsEmpty();
        }
    } else {
        // A new production uses the composition marked as current for this farm, whatever the
        // production date is. The dated search above serves changes only.
        abre(query, {QStringLiteral("SELECT CM.cdComposicaoRacao, CM.qtPesoTotal"), QStringLiteral("FROM efabComposicaoRacao CM"),
                     QStringLiteral("INNER JOIN efabTipoRacao TR ON TR.cdComposicaoRacaoAtual = CM.cdComposicaoRacao"),
                     QStringLiteral("INNER JOIN efabRacao R ON R.cdRacao = TR.cdRacao"), QStringLiteral("WHERE TR.") + FiltroEmpresa(),
                     QStringLiteral("  AND R.cdRacao = ") + racao});
        achou = !query.IsEmpty();
    }
    // Both values are copied out now because the same query object runs the writes below. With no
    // composition found, the code stays empty and the weight 0, and the production is still saved,
    // with a NULL composition.
    const QString composicao = achou ? query.FieldByName(QStringLiteral("cdComposicaoRacao")).AsString().trimmed() : QString();
    const double pesoTotal = achou ? query.FieldByName(QStringLiteral("qtPesoTotal")).AsFloat() : 0;
    // refused before anything is written: the line quantities divide by the batch weight
    if (!composicao.isEmpty() && pesoTotal <= 0) throw EvdErro(MensagemComposicaoSemPeso);
    const QString hoje = getFormatedDate(QDate::currentDate());
    if (operacao == QLatin1Char('A')) {
        SQLUpdate(query, QStringLiteral("efabLancamentoRacao"),
                  {{QStringLiteral("cdRacao"), racao},
                   {QStringLiteral("cdComposicaoRacao"), codigoOuNulo(composicao)},
                   {QStringLiteral("dtRegistro"), hoje},
                   {QStringLiteral("dtLancamento"), getFormatedDate(data)},
                   {QStringLiteral("qtRacao"), NumeroSQL(quantidade, 5)}},
                  {{QStringLiteral("cdLancamentoRacao"), producao}});
        // The old deductions are removed before new ones are written; otherwise a production
        // changed from 1000 to 1200 would take 2200 worth of ingredients from stock. They are also
        // removed when no composition is found, and then nothing replaces them.
        SQLDelete(query, QStringLiteral("efabLancamentoIngrediente"), {{QStringLiteral("cdLancamentoRacao"), producao}});
        SQLDelete(query, QStringLiteral("efabLancamentoNucleo"), {{QStringLiteral("cdLancamentoRacao"), producao}});
    } else {
        // The origin is stored only when production follows consumption. The same setting marks
        // the row 'S', and ExcluiProducaoAutomaticaRacao needs both the origin and that mark to
        // find it again.
        const bool automatico = ConfiguracaoFabrica.ProduzRacaoPeloConsumo;
        SQLInsert(query, QStringLiteral("efabLancamentoRacao"),
                  {{QStringLiteral("cdLancamentoRacao"), producao},
                   {QStringLiteral("cdEmpresa"), codigo(empresaAtual())},
                   {QStringLiteral("cdRacao"), racao},
                   {QStringLiteral("cdComposicaoRacao"), codigoOuNulo(composicao)},
                   {QStringLiteral("dtRegistro"), hoje},
                   {QStringLiteral("dtLancamento"), getFormatedDate(data)},
                   {QStringLiteral("flTipoLancamento"), TextoSQL(QStringLiteral("P"))},
                   {QStringLiteral("qtRacao"), NumeroSQL(quantidade, 5)},
                   {QStringLiteral("cdOrigemLancamento"), automatico ? codigoOuNulo(cdOrigem) : QStringLiteral("NULL")},
                   {QStringLiteral("flGeradoAutomatico"), TextoSQL(automatico ? QStringLiteral("S") : QStringLiteral("N"))}});
    }
    // Runs after the production row exists, because the deductions carry its key. Without a
    // composition there is no formula to deduct, so stock of ingredients and nuclei is left alone.
    if (!composicao.isEmpty()) DeduzFormulaRacao(query, producao, composicao, data, quantidade, pesoTotal);
}

// Scales each formula line from the batch weight to the produced quantity and writes it as a
// negative launch. With 250 in a batch of 1000 and a production of 2000, the line gives 250 * 2000
// / 1000 = 500, stored as -500.
void TfabSQLFirebird::DeduzFormulaRacao(TvdQuery& query, const QString& cdProducao, const QString& cdComposicao, const QDate& data,
                                        double quantidade, double pesoTotal) {
    if (pesoTotal <= 0) throw EvdErro(MensagemComposicaoSemPeso);
    // The second query does the writing and the stock checks on the same connection, leaving the
    // first one to hold the formula.
    auto q2 = CriaQueryMesmaConexao(query);
    CarregaFormulaRacao(query, cdComposicao, true);
    struct TLinha {
        bool ingrediente;
        QString produto;
        double quantidade;
    };
    // The whole formula is read into memory before the first insert, so the writes and checks do
    // not depend on an open result set.
    QList<TLinha> linhas;
    for (query.First(); !query.Eof(); query.Next()) {
        // A formula line holds either an ingredient or a nucleus. An ingredient code above zero
        // decides for the ingredient; otherwise the code is read from cdNucleo.
        // CarregaFormulaRacao uses the same test in its SQL.
        const bool ingrediente = query.FieldByName(QStringLiteral("cdIngrediente")).AsFloat() > 0;
        linhas.append({ingrediente,
                       query.FieldByName(ingrediente ? QStringLiteral("cdIngrediente") : QStringLiteral("cdNucleo")).AsString().trimmed(),
                       query.FieldByName(QStringLiteral("qtFormula")).AsFloat() * quantidade / pesoTotal});
    }
    const QString hoje = getFormatedDate(QDate::currentDate());
    for (const TLinha& l : linhas) {
        const QString p = l.ingrediente ? QStringLiteral("Ingrediente") : QStringLiteral("Nucleo");
        // The key is the highest existing one plus 1 and must be computed inside the loop: each
        // insert raises the maximum, so a value taken once before the loop would repeat for the
        // second ingredient.
        const qint64 chave = GetMaxField(*q2, QStringLiteral("efabLancamento") + p, QStringLiteral("cdLancamento") + p) + 1;
        SQLInsert(*q2, QStringLiteral("efabLancamento") + p,
                  {{QStringLiteral("cdLancamento") + p, QString::number(chave)},
                   {QStringLiteral("cdEmpresa"), codigo(empresaAtual())},
                   {QStringLiteral("dtRegistro"), hoje},
                   {QStringLiteral("dtLancamento"), getFormatedDate(data)},
                   {QStringLiteral("flTipoLancamento"), TextoSQL(QStringLiteral("R"))},
                   {QStringLiteral("qt") + p, NumeroSQL(-l.quantidade, 5)},
                   {QStringLiteral("cd") + p, codigo(l.produto)},
                   {QStringLiteral("cdLancamentoRacao"), cdProducao}});
        // The check comes after the insert so that the stock it reads already includes this
        // deduction. If it throws, lines written earlier in the loop are not undone here;
        // discarding them is left to the caller.
        const bool controla = l.ingrediente ? ConfiguracaoFabrica.ControlaEstoqueIngrediente : ConfiguracaoFabrica.ControlaEstoqueNucleo;
        if (controla) VerificaEstoque(*q2, p, l.produto, data);
    }
}

// Rounds to the configured quantity places before comparing, so leftovers of floating-point
// division do not block a production. With 3 places, -0.0004 rounds to zero and passes, while
// -0.002 throws. A stock of exactly zero is accepted.
void TfabSQLFirebird::VerificaEstoque(TvdQuery& query, const QString& tipo, const QString& cdProduto, const QDate& data) {
    const double estoque = RetornaEstoqueAtual(query, tipo, cdProduto, data);
    if (arredonda(estoque, ConfiguracaoFabrica.CasasQuantidade()) < 0) throw EvdErro(MensagemEstoqueNegativo);
}

// Has two sources with different columns. By composition it returns the recipe, with cdIngrediente
// and cdNucleo apart; otherwise it returns what a production really deducted, with a single
// cdProduto. Code that needs to tell ingredient from nucleus by key must use the first form. A
// blank code removes the filter in both.
void TfabSQLFirebird::CarregaFormulaRacao(TvdQuery& query, const QString& codigoInformado, bool porComposicao) {
    const bool filtra = !codigoInformado.trimmed().isEmpty();
    if (porComposicao) {
        // Names come from subqueries chosen by the kind of line, so a line whose product is not
        // found still appears, with a NULL name.
        QStringList l{QStringLiteral("SELECT FR.cdIngrediente, FR.cdNucleo, FR.qtFormula, CR.flUnidade,"),
                      QStringLiteral("IIF(FR.cdIngrediente > 0, ") + getFormatedString(Traduz(QStringLiteral("Ingrediente"))) + QStringLiteral(", ") +
                          getFormatedString(Traduz(QStringLiteral("Nucleo"))) + QStringLiteral(") AS Tipo,"),
                      QStringLiteral("IIF(FR.cdIngrediente > 0, (SELECT I.nmIngrediente FROM efabIngrediente I WHERE I.cdIngrediente = FR.cdIngrediente),"),
                      QStringLiteral("    (SELECT N.nmNucleo FROM efabNucleo N WHERE N.cdNucleo = FR.cdNucleo)) AS nome"),
                      QStringLiteral("FROM efabFormulaRacao FR"),
                      QStringLiteral("LEFT JOIN efabComposicaoRacao CR ON CR.cdComposicaoRacao = FR.cdComposicaoRacao")};
        if (filtra) l << QStringLiteral("WHERE FR.cdComposicaoRacao = ") + codigo(codigoInformado);
        l << QStringLiteral("ORDER BY FR.qtFormula DESC, FR.cdNucleo, FR.cdIngrediente");
        abre(query, l);
        return;
    }
    // The same filter text is added to both halves of the union, which is why both launch tables
    // carry the alias L.
    const QString filtro = filtra ? QStringLiteral(" WHERE L.cdLancamentoRacao = ") + codigo(codigoInformado) : QString();
    // Deductions are stored negative, so ABS turns them back into formula amounts. The union is
    // sorted by column position: 2 is the amount, largest first, and 4 is the name.
    abre(query, {QStringLiteral("SELECT L.cdIngrediente AS cdProduto, ABS(L.qtIngrediente) AS qtFormula, ") +
                     getFormatedString(Traduz(QStringLiteral("Ingrediente"))) + QStringLiteral(" AS tipo, I.nmIngrediente AS nome"),
                 QStringLiteral("FROM efabLancamentoIngrediente L INNER JOIN efabIngrediente I ON I.cdIngrediente = L.cdIngrediente") + filtro,
                 QStringLiteral("UNION ALL"),
                 QStringLiteral("SELECT L.cdNucleo, ABS(L.qtNucleo), ") + getFormatedString(Traduz(QStringLiteral("Núcleo"))) +
                     QStringLiteral(", N.nmNucleo"),
                 QStringLiteral("FROM efabLancamentoNucleo L INNER JOIN efabNucleo N ON N.cdNucleo = L.cdNucleo") + filtro,
                 QStringLiteral("ORDER BY 2 DESC, 4")});
}

// Removes the production that consumption created for the given origin, together with its
// deductions. When none is found it returns quietly, so callers need not test first.
void TfabSQLFirebird::ExcluiProducaoAutomaticaRacao(TvdQuery& query, const QString& cdOrigem) {
    // The origin alone is not enough: the row must also be marked automatic and be a production
    // ('P'), which keeps launches entered by hand out of reach.
    if (!Seek(query, QStringLiteral("efabLancamentoRacao"), {}, {QStringLiteral("cdLancamentoRacao")},
              {QStringLiteral("cdOrigemLancamento"), QStringLiteral("flGeradoAutomatico"), QStringLiteral("flTipoLancamento")},
              {codigo(cdOrigem), TextoSQL(QStringLiteral("S")), TextoSQL(QStringLiteral("P"))}))
        return;
    // The key is copied first because the deletes reuse the query that found it. The deductions go
    // before the production row, so none is left pointing at a row that no longer exists.
    const QString producao = query.FieldByName(QStringLiteral("cdLancamentoRacao")).AsString().trimmed();
    SQLDelete(query, QStringLiteral("efabLancamentoIngrediente"), {{QStringLiteral("cdLancamentoRacao"), producao}});
    SQLDelete(query, QStringLiteral("efabLancamentoNucleo"), {{QStringLiteral("cdLancamentoRacao"), producao}});
    SQLDelete(query, QStringLiteral("efabLancamentoRacao"), {{QStringLiteral("cdLancamentoRacao"), producao}});
}

// Deducts ingredients only. Type 'N' reads a nucleus formula; any other type reads a ration
// formula and skips its nucleus lines. Amounts scale as in DeduzFormulaRacao: 20 in a batch of
// 100, for a production of 50, is stored as -10.
void TfabSQLFirebird::DeduzFormulaNucleo(TvdQuery& query, const QString& cdProducao, const QDate& data, const QString& cdComposicao,
                                        QChar tipo, double quantidade, double pesoTotal) {
    if (pesoTotal <= 0) throw EvdErro(MensagemComposicaoSemPeso);
    const bool nucleo = tipo == QLatin1Char('N');
    // The two formula queries name their amount differently, so the column read must follow the
    // same choice as the query that is opened below.
    const QString colunaQuantidade = nucleo ? QStringLiteral("qtIngrediente") : QStringLiteral("qtFormula");
    // This column ties each deduction to its production, and it is what the deletes and the
    // formula queries by launch filter on. The other link column is not written.
    const QString ligacao = nucleo ? QStringLiteral("cdLancamentoNucleo") : QStringLiteral("cdLancamentoRacao");
    struct TLinha {
        QString ingrediente;
        double quantidade;
    };
    QList<TLinha> linhas;
    {
        // Reading uses its own query, limited to this block; the lines are complete in memory
        // before the caller's query starts writing.
        auto q2 = CriaQueryMesmaConexao(query);
        if (nucleo) SelecionaFormulaNucleo(*q2, cdComposicao);
        else CarregaFormulaRacao(*q2, cdComposicao, true);
        for (q2->First(); !q2->Eof(); q2->Next()) {
            const QString ingrediente = q2->FieldByName(QStringLiteral("cdIngrediente")).AsString().trimmed();
            // the nucleus lines of a ration formula are not ingredients
            if (ingrediente.isEmpty()) continue;
            linhas.append({ingrediente, q2->FieldByName(colunaQuantidade).AsFloat() * quantidade / pesoTotal});
        }
    }
    const QString hoje = getFormatedDate(QDate::currentDate());
    for (const TLinha& l : linhas) {
        // Recomputed for every line, since each insert takes the number just found.
        const qint64 chave = GetMaxField(query, QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("cdLancamentoIngrediente")) + 1;
        SQLInsert(query, QStringLiteral("efabLancamentoIngrediente"),
                  {{QStringLiteral("cdLancamentoIngrediente"), QString::number(chave)},
                   {QStringLiteral("cdEmpresa"), codigo(empresaAtual())},
                   {QStringLiteral("dtRegistro"), hoje},
                   {QStringLiteral("dtLancamento"), getFormatedDate(data)},
                   {QStringLiteral("flTipoLancamento"), TextoSQL(QString(tipo))},
                   {QStringLiteral("qtIngrediente"), NumeroSQL(-l.quantidade, 5)},
                   {QStringLiteral("cdIngrediente"), codigo(l.ingrediente)},
                   {ligacao, codigo(cdProducao)}});
        // The launch just written already counts in this check, so a negative result means that
        // this very deduction took the stock below zero on one of the days compared.
        if (ConfiguracaoFabrica.ControlaEstoqueIngrediente) VerificaEstoque(query, QStringLiteral("Ingrediente"), l.ingrediente, data);
    }
}

// By composition it lists the recipe, and a blank code lists all recipes; by launch it lists what
// a nucleus production deducted, and the code is always part of the filter. Both forms return the
// same three columns, so a grid can show either one.
void TfabSQLFirebird::CarregaFormulaNucleo(TvdQuery& query, const QString& codigoInformado, bool porComposicao) {
    const bool filtra = !codigoInformado.trimmed().isEmpty();
    if (porComposicao) {
        TConectorSQL conector = IniciaConector();
        QStringList l{QStringLiteral("SELECT FN.cdIngrediente, I.nmIngrediente, FN.qtIngrediente"), QStringLiteral("FROM efabFormulaNucleo FN"),
                      QStringLiteral("LEFT JOIN efabIngrediente I ON I.cdIngrediente = FN.cdIngrediente")};
        if (filtra) l << ProximoConector(conector) + QStringLiteral("FN.cdComposicaoNucleo = ") + codigo(codigoInformado);
        // The recipe is listed from the smallest amount to the largest, the reverse of
        // SelecionaFormulaNucleo.
        l << QStringLiteral("ORDER BY FN.qtIngrediente, I.nmIngrediente");
        abre(query, l);
        return;
    }
    // the largest deduction first: the stored quantities are negative
    abre(query, {QStringLiteral("SELECT L.cdIngrediente, I.nmIngrediente, ABS(L.qtIngrediente) AS qtIngrediente"),
                 QStringLiteral("FROM efabLancamentoIngrediente L"), QStringLiteral("LEFT JOIN efabIngrediente I ON I.cdIngrediente = L.cdIngrediente"),
                 QStringLiteral("WHERE L.cdLancamentoNucleo = ") + codigo(codigoInformado),
                 QStringLiteral("ORDER BY L.qtIngrediente, I.nmIngrediente")});
}

// Also brings the unit of the composition and puts the largest amount first. DeduzFormulaNucleo
// reads cdIngrediente and qtIngrediente from this result by name, so those columns must stay.
void TfabSQLFirebird::SelecionaFormulaNucleo(TvdQuery& query, const QString& cdComposicao) {
    QStringList l{QStringLiteral("SELECT FN.cdIngrediente, I.nmIngrediente, FN.qtIngrediente, CN.flUnidade"),
                  QStringLiteral("FROM efabFormulaNucleo FN"), QStringLiteral("LEFT JOIN efabIngrediente I ON I.cdIngrediente = FN.cdIngrediente"),
                  QStringLiteral("LEFT JOIN efabComposicaoNucleo CN ON CN.cdComposicaoNucleo = FN.cdComposicaoNucleo")};
    if (!cdComposicao.trimmed().isEmpty()) l << QStringLiteral("WHERE FN.cdComposicaoNucleo = ") + codigo(cdComposicao);
    l << QStringLiteral("ORDER BY FN.qtIngrediente DESC, I.nmIngrediente");
    abre(query, l);
}

// ---- stock and cost ------------------------------------------------------------------------------

double TfabSQLFirebird::RetornaEstoqueAtual(TvdQuery& query, const QString& tipo, const QString& cdProduto, const QDate& data) {
    // The type becomes part of the stored procedure's name, so only the three exact spellings
    // pass. Letter case matters here, unlike in the text form of PalavraProduto.
    if (tipo != QLatin1String("Ingrediente") && tipo != QLatin1String("Nucleo") && tipo != QLatin1String("Racao"))
        throw EvdErro(QStringLiteral("Tipo de produto inválido: %1.").arg(tipo));
    // The server's date is preferred, so that stations with different clocks agree on what today
    // is. The local date is used when there is no connection or the server gives no valid date.
    QDate agora = query.Connection() ? GetDataHoraServidor(*query.Connection()).date() : QDate();
    if (!agora.isValid()) agora = QDate::currentDate();
    // Asks the cost procedure of this product type for the current farm's stock on one day. No row
    // counts as a stock of 0.
    const auto estoqueEm = [&](const QDate& dia) {
        abre(query, {QStringLiteral("select S_QTESTOQUEATUAL"), QStringLiteral("from SP_CUSTO") + tipo + QStringLiteral("( ") + codigo(cdProduto) +
                                                                     QStringLiteral(", ") + codigo(empresaAtual()) + QStringLiteral(", ") +
                                                                     getFormatedDate(dia) + QStringLiteral(")")});
        return query.IsEmpty() ? 0.0 : query.Fields(0).AsFloat();
    };
    const double agoraEstoque = estoqueEm(agora);
    // For a past date the lower of the two stocks is returned, because a launch dated back also
    // reduces what is left today. With 40 on that day and 15 now, the answer is 15. An invalid,
    // present or future date gives today's stock.
    if (data.isValid() && data < agora) return std::min(agoraEstoque, estoqueEm(data));
    return agoraEstoque;
}

// Method 'U' takes the last purchase value; every other method falls back to the weighted average.
// The alias is checked because it goes straight into the SQL: c with 'U' gives
// cast(c.s_vlUltimaCompra as double precision).
QString TfabSQLFirebird::RetornaCampoCustoUnitario(const QString& alias, const QString& metodo) {
    ExigeIdentificadorSQL(alias);
    return QStringLiteral("cast(") + alias +
           (metodo == QLatin1String("U") ? QStringLiteral(".s_vlUltimaCompra") : QStringLiteral(".s_vlMediaPonderada")) +
           QStringLiteral(" as double precision)");
}

// Returns text to be added to a SELECT list, not a result. Each piece starts with a comma, so it
// must follow at least one column, and the text is empty when neither the unit nor the total cost
// is wanted.
QString TfabSQLFirebird::RetornaCamposCusto(TvdQuery& query, const QString& alias, const QString& metodo, bool unitario, bool total,
                                            bool extras, const QDate& data, const QString& seletor1, const QString& seletor2) {
    QString extra;
    // The extra costs are queried only when a cost column will use them. They are read once, now,
    // and written into the SQL as a constant added to every product's cost.
    if (extras && (unitario || total)) {
        // The method letter selects the column of the extra cost: 'U' reads s_vlExtraUltimaCompra
        // and 'X' reads s_vlExtraXMeses.
        static const QHash<QString, QString> sufixos{{QStringLiteral("D"), QStringLiteral("DataBase")},
                                                     {QStringLiteral("P"), QStringLiteral("MediaPonderada")},
                                                     {QStringLiteral("U"), QStringLiteral("UltimaCompra")},
                                                     {QStringLiteral("X"), QStringLiteral("XMeses")}};
        // The word NULL, in any letter case, must reach the procedure unquoted to mean no value;
        // other selectors become text literals.
        const auto seletor = [&](const QString& s) { return s.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 ? QStringLiteral("NULL") : TextoSQL(s.trimmed()); };
        auto q = CriaQueryMesmaConexao(query);
        abre(*q, {QStringLiteral("SELECT * FROM sp_CustosExtras(") + codigo(empresaAtual()) + QStringLiteral(",") + getFormatedDate(data) +
                  QStringLiteral(",") + seletor(seletor1) + QStringLiteral(", null, ") + seletor(seletor2) + QStringLiteral(")")});
        const double valor = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("s_vlExtra") + sufixos.value(metodo)).AsFloat();
        extra = QStringLiteral(" + ") + getFormatedFloat(valor);
    }
    const QString custo = RetornaCampoCustoUnitario(alias, metodo) + extra;
    QString r;
    if (unitario) r += QStringLiteral(",(") + custo + QStringLiteral(") as vlCusto");
    // The extra is added to the unit cost before multiplying by the stock. A cost of 2 with an
    // extra of 0.5 and a stock of 10 gives (2 + 0.5) * 10 = 25.
    if (total) r += QStringLiteral(",(") + alias + QStringLiteral(".s_qtEstoqueAtual * (") + custo + QStringLiteral(")) AS vlCustoTotal");
    return r;
}

// ---- products ------------------------------------------------------------------------------------

QString TfabSQLFirebird::RetornaExpressaoFases(const QString& alias) const {
    // Builds an SQL expression that joins the names of the phases a product is flagged for,
    // separated by hyphens, or yields NULL when no flag is 'S'.
    ExigeIdentificadorSQL(alias);
    // The order must follow the phase numbers: entry 0 belongs to phase 1, and the loop reads
    // flags[fase - 1] beside RetornaNomeFase(fase). Reordering one side would put a wrong name on
    // a flag.
    static const char* const flags[] = {"flReproducao", "flMaternidade", "flPreCreche", "flCreche", "flRecria", "flTerminacao"};
    QStringList partes;
    for (int fase = 1; fase <= 6; ++fase)
        partes << QStringLiteral("Trim(IIF(") + alias + QLatin1Char('.') + QLatin1String(flags[fase - 1]) + QStringLiteral("='S',") +
                      getFormatedString(RetornaNomeFase(fase) + QLatin1Char('-')) + QStringLiteral(",''))");
    // Each set flag adds its name with a trailing hyphen and each unset one adds an empty string,
    // so with phases 4 and 5 set the joined text has the form "name4-name5-".
    const QString f = QStringLiteral("(") + partes.join(GetSQLConcat()) + QStringLiteral(")");
    // The substring drops the last character, turning "name4-name5-" into "name4-name5". The test
    // for empty text comes first because cutting one character from nothing would ask for a length
    // of -1.
    return QStringLiteral("IIF(Trim(") + f + QStringLiteral(") <> '',substring(") + f + QStringLiteral(" FROM 1 FOR CHAR_LENGTH(") + f +
           QStringLiteral(")-1),NULL)");
}

// Lists the current farm's rations, each filter being added only when it has a value. Blank texts
// and codes that are not positive mean no restriction.
void TfabSQLFirebird::SelecionaRacoes(TvdQuery& query, const QString& tipoEntrada, const QString& cdRacao, const QString& cdGrupo,
                                      const QString& ordem, const QString& situacao) {
    query.Close();
    // The query is closed before its SQL is replaced. Columns beyond efabRacao are added only when
    // a farm is selected.
    QStringList l{QStringLiteral("SELECT DISTINCT MR.*")};
    if (empresaAtual() > QLatin1String("0")) {
        // A composition dated with the minimum date is shown as the first one instead of as a
        // date. The status and entry columns are two-way choices: anything other than 'I' reads as
        // active, and anything other than 'C' as made in the mill.
        l << QStringLiteral(",") + RetornaExpressaoFases() + QStringLiteral(" AS Fases")
          << QStringLiteral(",TR.flSituacao, TR.flTipoEntrada, TR.cdComposicaoRacaoAtual, CM.cdComposicaoRacao, CR.nmGrupoRacao,  CM.dtComposicao, TR.ProducaoSemanal, ")
          << QStringLiteral("IIF(CM.dtComposicao = ") + GetSQLDataMinima() + QStringLiteral(",") +
                 getFormatedString(TraduzSemAtalho(QStringLiteral("Primeira"))) + QStringLiteral(",CM.dtComposicao) AS dtComposicaoAtual,")
          << QStringLiteral("CM.qtPesoTotal, CM.cdFuncionario,")
          << QStringLiteral("IIF(TR.flSituacao = 'I',") + getFormatedString(Traduz(QStringLiteral("INATIVO"))) + QStringLiteral(",") +
                 getFormatedString(Traduz(QStringLiteral("ATIVO"))) + QStringLiteral(") AS Situacao,")
          << QStringLiteral("IIF(TR.flTipoEntrada = 'C',") + getFormatedString(Traduz(QStringLiteral("Comprada Pronta"))) + QStringLiteral(",") +
                 getFormatedString(Traduz(QStringLiteral("Produzida na Fábrica"))) + QStringLiteral(") AS Tipo");
    }
    // The composition is joined with LEFT JOIN, so a ration that has none yet is still listed,
    // with NULL weight and date. The ration group is an inner join and must exist.
    l << QStringLiteral("FROM ((efabRacao MR") << QStringLiteral("INNER JOIN (efabTipoRacao TR")
      << QStringLiteral("LEFT JOIN efabComposicaoRacao CM ON TR.cdComposicaoRacaoAtual = CM.cdComposicaoRacao)")
      << QStringLiteral("ON MR.cdRacao = TR.cdRacao)") << QStringLiteral("INNER JOIN efabGrupoRacao CR ON MR.cdGrupoRacao = CR.cdGrupoRacao)")
      << QStringLiteral(" WHERE TR.") + FiltroEmpresa();
    if (!tipoEntrada.trimmed().isEmpty()) l << QStringLiteral(" AND TR.flTipoEntrada = ") + TextoSQL(tipoEntrada.trimmed());
    if (codigoPositivo(cdRacao)) l << QStringLiteral(" AND MR.cdRacao = ") + codigo(cdRacao);
    if (codigoPositivo(cdGrupo)) l << QStringLiteral(" AND CR.cdGrupoRacao = ") + codigo(cdGrupo);
    if (!situacao.trimmed().isEmpty()) l << QStringLiteral("AND TR.flSituacao = ") + TextoSQL(situacao.trimmed());
    // Blank or C sorts by code, N by name and G by group, in any letter case. C and N put the
    // status first, and G places it after the group name. Other letters leave the order to the
    // database.
    const QString o = ordem.trimmed().toUpper();
    if (o.isEmpty() || o == QLatin1String("C")) l << QStringLiteral("ORDER BY TR.flSituacao, MR.cdRacao");
    else if (o == QLatin1String("N")) l << QStringLiteral("ORDER BY TR.flSituacao, MR.nmRacao");
    else if (o == QLatin1String("G")) l << QStringLiteral("ORDER BY CR.nmGrupoRacao, TR.flSituacao, MR.nmRacao");
    query.SQL() = l;
    // A query with a parent is opened here; one without a parent only receives the SQL, and
    // opening it is left to the caller.
    if (query.parent()) query.Open();
}
