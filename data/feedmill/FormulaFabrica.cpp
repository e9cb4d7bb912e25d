/*
 * Holds a formula's lines in memory, works out their totals and costs, and stores them as a
 * composition. The checks and the write are separate: RecusaTotalFormula and RecusaDataAlteracao
 * only answer a refusal, and GravaFormulaFabrica does not call them, so the caller must ask first.
 * The editor may hold percentages, but the write takes kilograms. Composition, formula and farm
 * tables are named by adding the product word to a fixed prefix, which lets the same code serve
 * rations and nuclei.
 */
#include "data/feedmill/FormulaFabrica.h"

#include "core/app/vdAplicacao.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "core/util/MascaraNumero.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/fabSQLComum.h"
#include "data/feedmill/fabSQLFirebird.h"

#include <cmath>

using namespace fabSQL;

// "12 - Milho" gives "12". A text without a dash is returned whole, trimmed.
QString TLinhaFormula::Codigo() const { return ingredientes.section(QLatin1Char('-'), 0, 0).trimmed(); }

// Only the argument is trimmed and case counts, so a line is found only if its text was inserted
// without outer blanks.
bool TTabelaFormula::Contem(const QString& texto) const {
    const QString t = texto.trimmed();
    for (const TLinhaFormula& l : m_linhas)
        if (l.ingredientes == t) return true;
    return false;
}

void TTabelaFormula::Insere(const TLinhaFormula& linha) {
    if (!IncluindoItem) throw EvdErro(QStringLiteral("Linhas entram na fórmula só pela lista de itens."));
    m_aberta = true;
    m_linhas.append(linha);
}

// An index out of range is ignored. Removing the last line leaves the table open but empty; only
// Fecha closes it.
void TTabelaFormula::Exclui(int linha) {
    if (linha >= 0 && linha < m_linhas.size()) m_linhas.removeAt(linha);
}

void TTabelaFormula::Fecha() {
    m_linhas.clear();
    m_aberta = false;
}

// Each line is rounded on its own, so the sum can drift from the target: three lines of 1 with
// factor 100/3 and two decimals become 33.33 each, 99.99 together.
void TTabelaFormula::Converte(double fator, int casas) {
    for (TLinhaFormula& l : m_linhas) l.quant = arredonda(l.quant * fator, casas);
}

double TTabelaFormula::SomaQuant() const {
    double s = 0;
    for (const TLinhaFormula& l : m_linhas) s += l.quant;
    return s;
}
double TTabelaFormula::SomaCusto() const {
    double s = 0;
    for (const TLinhaFormula& l : m_linhas) s += l.custo;
    return s;
}
double TTabelaFormula::SomaSimul() const {
    double s = 0;
    for (const TLinhaFormula& l : m_linhas) s += l.simul;
    return s;
}
double TTabelaFormula::CustoPonderadoT() const {
    double s = 0;
    for (const TLinhaFormula& l : m_linhas) s += l.quant * l.custo;
    return s;
}
double TTabelaFormula::CustoPonderadoTS() const {
    double s = 0;
    for (const TLinhaFormula& l : m_linhas) s += l.quant * l.simul;
    return s;
}

double ArredondaQuantidadeFabrica(double valor, int extra) { return arredonda(valor, ConfiguracaoFabrica.CasasQuantidade() + extra); }

// Percent example with a fixed batch of 500: lines of 60 at 1.50 and 40 at 2.00 give s = 100 and
// custo = 170; peso becomes 500 * 100 / 100 = 500, custo 500 * 170 / 100 = 850, and the unit cost
// 850 / 500 = 1.70.
TTotaisFormula CalculaTotaisFormula(const TTabelaFormula& tabela, bool percentual, bool fixar, double batida) {
    TTotaisFormula t;
    double s = tabela.Aberta() ? tabela.SomaQuant() : 0;
    double custo = tabela.Aberta() ? tabela.CustoPonderadoT() : 0;
    double simul = tabela.Aberta() ? tabela.CustoPonderadoTS() : 0;
    // Without a fixed batch the lines' sum takes its place. In percent mode a complete formula is
    // therefore costed as a batch of 100 kg.
    if (!fixar) batida = s;
    t.batida = batida;
    double alvo = batida, peso = s;
    QString unidade = QStringLiteral("Kg");
    if (percentual) {
        alvo = 100;
        unidade = QStringLiteral("%");
        // The weight covered by the lines so far, not the whole batch: with 500 kg and 80 percent
        // entered it is 400, so the cost per kilogram stays right while the formula is incomplete.
        peso = batida * s / 100;
        custo = batida * custo / 100;
        simul = batida * simul / 100;
    }
    // Both sides are rounded before the comparison; otherwise binary residue in the sum could
    // colour an exact total as exceeded.
    s = arredonda(s, 5);
    alvo = arredonda(alvo, 5);
    t.corTotais = s > alvo ? kCorTotalExcedido : kCorTotalNormal;
    const QString mq = MascaraQuantidadeFabrica(), mv = MascaraValorFabrica();
    // The remainder turns negative once the lines pass the target. In kilograms without a fixed
    // batch, target and sum are the same, so there would be nothing to show.
    if (fixar)
        t.linhaTotais = Traduz(QStringLiteral("Restante")) + QStringLiteral(": ") + FormataMascara(alvo - s, mq) + QLatin1Char(' ') + unidade +
                        QString(10, QLatin1Char(' '));
    t.linhaTotais += Traduz(QStringLiteral("Quantidade informada")) + QStringLiteral(": ") + FormataMascara(s, mq) + QLatin1Char(' ') + unidade +
                     QLatin1Char(' ');
    const QString kg = QStringLiteral("  ") + Traduz(QStringLiteral("R$/Kg")) + QStringLiteral(": ");
    t.custoTotal = QStringLiteral("  ") + Traduz(QStringLiteral("Custo Total")) + QStringLiteral(": ") + FormataMascara(custo, mv);
    t.simulTotal = QStringLiteral("  ") + Traduz(QStringLiteral("Custo Total")) + QStringLiteral(": ") + FormataMascara(simul, mv);
    t.custoUnitario = kg;
    t.simulUnitario = kg;
    // With no quantity entered, or a zero batch in percent mode, the division is skipped and the
    // labels stay without a figure.
    if (s > 0 && peso != 0) {
        t.custoUnitario += FormataMascara(custo / peso, mv);
        t.simulUnitario += FormataMascara(simul / peso, mv);
    }
    return t;
}

// Zero lines are looked for before the sum, and quantidadeNula lets the caller tell that refusal
// from a wrong total. An empty table passes the loop and is judged by its sum of 0.
TRecusaFormula RecusaTotalFormula(const TTabelaFormula& tabela, bool percentual, const QString& textoBatida) {
    TRecusaFormula r;
    for (const TLinhaFormula& l : tabela.Linhas()) {
        if (l.quant == 0) {
            r.mensagem = MensagensFormula::QuantidadesNulas;
            r.quantidadeNula = true;
            return r;
        }
    }
    const QString mq = MascaraQuantidadeFabrica();
    // The batch text must already carry the farm's quantity mask, because the comparison is
    // between texts: the same number written with other decimals or separators is refused.
    const QString esperado = percentual ? FormataMascara(100, mq) : textoBatida.trimmed();
    // the texts as shown: what the last decimal does not show passes
    if (FormataMascara(tabela.SomaQuant(), mq) != esperado) {
        r.mensagem = percentual ? MensagensFormula::Soma100 : MensagensFormula::SomaKg;
        r.parametros = {textoBatida.trimmed()};
    }
    return r;
}

namespace {
// as the farm's calendar shows dates: dd/mm/yyyy or the running-day number
QString textoData(const QDate& d) { return FormataDataCalendario(false, d); }
}  // namespace

// Asks the later composition first and stops there if one exists. The production check needs a
// composition code, so it is skipped for a product that has none yet.
TRecusaFormula RecusaDataAlteracao(TvdQuery& query, const QString& tipo, const QDate& data, const QString& cdProduto,
                                   const QString& cdComposicaoAtual, const QDate& dataAtual) {
    TRecusaFormula r;
    if (fabSQLFirebird.ExisteComposicaoPosterior(query, data, tipo, cdProduto)) {
        r.mensagem = MensagensFormula::ComposicaoPosterior;
        r.parametros = {textoData(dataAtual)};
        return r;
    }
    if (!cdComposicaoAtual.trimmed().isEmpty() && fabSQLFirebird.ExisteLancamentoPosterior(query, data, tipo, cdComposicaoAtual)) {
        const QString ultima = textoData(fabSQLFirebird.RetornaUltimoLancamentoComposicao(query, cdComposicaoAtual, tipo));
        r.mensagem = MensagensFormula::ProducaoPosterior;
        // The message has two placeholders and both take the last production's date.
        r.parametros = {ultima, ultima};
    }
    return r;
}

namespace {
// Parsing normalises the key: " 007 " becomes 7, while an empty or non-numeric text becomes NULL
// instead of raising an error.
QString chaveOuNulo(const QString& c) {
    bool ok = false;
    const qlonglong n = c.trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : QStringLiteral("NULL");
}
}  // namespace

// Works in two stages: the composition and its lines are written only when needed, then the header
// row is dated in either case. The answer is empty when there was no composition to date, and then
// nothing was written.
QString GravaFormulaFabrica(TvdQuery& query, const TGravacaoFormula& g) {
    const QString p = TfabSQLFirebird::PalavraProduto(g.tipo);
    // An ingredient has no formula, and the product word goes straight into the table names below,
    // so this type must stop here.
    if (p == QLatin1String("Ingrediente")) throw EvdErro(QStringLiteral("Tipo de fórmula inválido: %1.").arg(g.tipo));
    const bool nucleo = p == QLatin1String("Nucleo");
    const QString tabelaComposicao = QStringLiteral("efabComposicao") + p, campoComposicao = QStringLiteral("cdComposicao") + p;
    const QString tabelaFormula = QStringLiteral("efabFormula") + p, campoFormula = QStringLiteral("cdFormula") + p;
    const QString tabelaTipo = QStringLiteral("efabTipo") + p, ponteiro = campoComposicao + QStringLiteral("Atual");
    const QString produto = codigo(g.cdProduto), empresa = codigo(empresaAtual());
    // The farm's product row holds the pointer to the current composition; this same key clears it
    // and sets it again.
    const TCamposSQL chaveTipo{{QStringLiteral("cd") + p, produto}, {QStringLiteral("cdEmpresa"), empresa}};
    const bool alteracao = g.operacao == QLatin1Char('A');
    QString cd = alteracao ? g.cdComposicaoAtual.trimmed() : QString();

    if (!alteracao || g.formulaAlterada) {
        // Without lines no composition is created: an inclusion leaves cd empty and ends with
        // nothing written, while a change still updates the header of the current composition.
        if (!g.linhasKg.isEmpty()) {
            // The current composition is rewritten only if it exists, is not in use and keeps its
            // date. If composition 12 is in use or the date moves, a new code is taken and 12
            // stays as it was. The empty test comes first, so the use query is not asked without a
            // code.
            const bool nova = !alteracao || cd.isEmpty() || fabSQLFirebird.ComposicaoEmUso(query, p, cd) || g.data != g.dataComposicaoAtual;
            if (nova) {
                cd = QString::number(fabSQLFirebird.GetMaxField(query, tabelaComposicao, campoComposicao) + 1);
            } else {
                // The order matters: this farm's pointer is released and the lines are removed
                // before the composition they refer to. The insert below then brings the row back
                // under the same code.
                fabSQLFirebird.SQLUpdate(query, tabelaTipo, {{ponteiro, QStringLiteral("NULL")}}, chaveTipo);
                fabSQLFirebird.SQLDelete(query, tabelaFormula, {{campoComposicao, codigo(cd)}});
                fabSQLFirebird.SQLDelete(query, tabelaComposicao, {{campoComposicao, codigo(cd)}});
            }
            fabSQLFirebird.SQLInsert(query, tabelaComposicao,
                                     {{campoComposicao, codigo(cd)}, {QStringLiteral("cd") + p, produto}, {QStringLiteral("qtPesoTotal"), NumeroSQL(g.pesoTotal, 5)}});
            // Runs after the insert so that the pointer names an existing row. The farm's product
            // row must already be there, as this is an update.
            fabSQLFirebird.SQLUpdate(query, tabelaTipo, {{ponteiro, codigo(cd)}}, chaveTipo);
            for (const TLinhaFormula& l : g.linhasKg) {
                const QString linha = QString::number(fabSQLFirebird.GetMaxField(query, tabelaFormula, campoFormula) + 1);
                // Each line fills one of the two product columns; the other is left out of the
                // insert.
                const QString item = l.Nucleo() ? QStringLiteral("cdNucleo") : QStringLiteral("cdIngrediente");
                fabSQLFirebird.SQLInsert(query, tabelaFormula,
                                         {{campoFormula, linha},
                                          {item, codigo(l.Codigo())},
                                          {campoComposicao, codigo(cd)},
                                          {nucleo ? QStringLiteral("qtIngrediente") : QStringLiteral("qtFormula"), NumeroSQL(l.quant, 10)}});
            }
        }
    }
    if (cd.isEmpty()) return cd;
    // Reached with an unchanged formula too, so date, employee, farm, user and unit are refreshed
    // on each save. flUnidade records only how the formula was typed; the stored quantities are
    // kilograms either way.
    fabSQLFirebird.SQLUpdate(query, tabelaComposicao,
                             {{QStringLiteral("dtComposicao"), fabSQLFirebird.getFormatedDate(g.data)},
                              {QStringLiteral("cdFuncionario"), chaveOuNulo(g.cdFuncionario)},
                              {QStringLiteral("cdEmpresa"), empresa},
                              {QStringLiteral("cdUsuario"), chaveOuNulo(vdAplicacao.GetcdUsuario())},
                              {QStringLiteral("flUnidade"), g.percentual ? QStringLiteral("'%'") : QStringLiteral("'K'")}},
                             {{campoComposicao, codigo(cd)}});
    return cd;
}

// The product word completes tables and key column alike: "Racao" leads to efabLancamentoRacao,
// efabTipoRacao and cdRacao.
void ExcluiLinhasProdutoFormula(TvdQuery& query, const QString& tipo, const QString& cdProduto) {
    const QString p = TfabSQLFirebird::PalavraProduto(tipo);
    const QString produto = codigo(cdProduto);
    executa(query, {QStringLiteral("DELETE FROM efabLancamento") + p, QStringLiteral("WHERE cd") + p + QStringLiteral(" = ") + produto,
                    QStringLiteral("  AND flTipoLancamento = 'S'")});
    fabSQLFirebird.SQLDelete(query, QStringLiteral("efabTipo") + p, {{QStringLiteral("cd") + p, produto}, {QStringLiteral("cdEmpresa"), codigo(empresaAtual())}});
}
