/*
 * Describes the herd graphs for each production phase and supplies what their windows need: the
 * tree of sheets, the period buttons, the table's fields, the drill-down conditions and the
 * recalculation of the base data. A phase number from 0 to 6 leads to a tree whose sheets carry
 * ids, and those ids decide which views and buttons apply. For a drill-down, the current row is
 * first read into a TLinhaCategoria, which the filter functions turn into SQL text. An empty text
 * means that the row gives no condition, so callers must handle it before joining conditions.
 */
#include "graphs/catalogue/CatalogoGraficosManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/herd/CoresMeta.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Cores.h"
#include "core/util/Periodos.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/mrSQLEstoquePeriodo.h"
#include "data/reports/mrSQLIndicesDesempenho.h"
#include "graphs/base/ObjetoGrafico.h"

#include <QRegularExpression>

namespace CatalogoGraficosManejo {

namespace {
// Only an exact capital N switches a phase off; an empty or unknown flag counts as in use.
bool usa(const QString& flag) { return flag != QLatin1String("N"); }
const char* const kLegendas[] = {"Plantel", "Reprodução", "Maternidade", "Pré-Creche", "Creche", "Recria", "Terminação"};
const QString kDois = QStringLiteral("tabDoisGraficos#");
const QString kPeriodo = QStringLiteral("tabPeriodo#");

// The id is stored twice, as a number and at the end of the tab name: tabPeriodo# with 34 becomes
// tabPeriodo#34.
TFolhaGrafico folha(const char* titulo, const QString& aba, int id) { return {QString::fromUtf8(titulo), aba + QString::number(id), id}; }

// The four growth phases share one tree, with ids built as phase times ten plus the sheet: stock
// in phase 4 is 47. IdDespacho takes the phase off again, so sheet numbers must stay below 10.
QList<TGrupoGraficos> fasesCrescimento(int fase, const char* grupo) {
    const int b = fase * 10;
    return {{QString::fromUtf8(grupo),
             {folha("Entradas", kDois, b + 1), folha("Saídas", kDois, b + 2), folha("G.P.D.", kDois, b + 3),
              folha("Conversão Alimentar", kPeriodo, b + 4), folha("Mortalidade", kPeriodo, b + 6)}},
            {QStringLiteral("Análise de Estoque"), {folha("Estoque", kDois, b + 7)}}};
}
}  // namespace

// The reproduction flag opens two phases, 0 and 1; each other flag opens one. The list comes out
// in ascending order, which FaseInicial relies on for its default.
QList<int> FasesVisiveis(const TGlobaisGranja& g) {
    QList<int> r;
    if (usa(g.flReproducao)) r << 0 << 1;
    if (usa(g.flMaternidade)) r << 2;
    if (usa(g.flPreCreche)) r << 3;
    if (usa(g.flCreche)) r << 4;
    if (usa(g.flRecria)) r << 5;
    if (usa(g.flTerminacao)) r << 6;
    return r;
}

// A last phase of 0 is treated like no choice and falls to the first visible phase, which is 0
// itself when reproduction is in use. With no phase visible the result is -1, for which
// LegendaFase gives an empty text.
int FaseInicial(const QList<int>& visiveis, int ultima) {
    if (ultima != 0 && visiveis.contains(ultima)) return ultima;
    return visiveis.isEmpty() ? -1 : visiveis.first();
}

QString LegendaFase(int fase) { return fase >= 0 && fase <= 6 ? QString::fromUtf8(kLegendas[fase]) : QString(); }

// Phases 0 to 2 have fixed ids below 31 and the growth phases start at 31, so no id is repeated
// between trees. An unknown phase gives an empty list.
QList<TGrupoGraficos> ArvoreFase(int fase, bool pollenta) {
    QList<TGrupoGraficos> r;
    switch (fase) {
    case 0:
        r = {{QStringLiteral("Análise de Fêmea"), {folha("Descarte", kDois, 1), folha("Mortalidade", kDois, 2), folha("Reposição", kDois, 3)}},
             {QStringLiteral("Análise de Estoque"), {folha("Estoque", kDois, 4)}},
             {QStringLiteral("Análise de Eficiência"), {folha("Dias não produtivos", kDois, 5)}}};
        break;
    case 1:
        r = {{QStringLiteral("Análise de Cobertura"), {folha("Coberturas", kDois, 10), folha("Primíparas Cobertas", kDois, 13)}},
             {QStringLiteral("Análise de Reprodução"),
              {folha("Repetição de Cio", kDois, 11), folha("Aborto", kDois, 12), folha("Falsa Prenhez", kDois, 16),
               folha("Taxa de Parição", kDois, 14), folha("Partos/Fêmea/Ano", kDois, 15)}}};
        break;
    case 2:
        r = {{QStringLiteral("Análise de Nascimento"),
              {folha("Partos", kDois, 20), folha("Nascidos", kDois, 21), folha("Perdas de Nascimento", kDois, 22), folha("Peso Nascidos", kDois, 23)}},
             {QStringLiteral("Análise de Desmame"),
              {folha("Mortalidade", kDois, 25), folha("Desmames", kDois, 26), folha("Desmamados", kDois, 27), folha("Peso Desmamados", kDois, 28),
               folha("Desmamados/Fêmea/Ano", kPeriodo, 29), folha("Kg/Desmamados/Fêmea/Ano", kPeriodo, 30)}}};
        break;
    case 3: r = fasesCrescimento(3, "Análise de Pré-Creche"); break;
    case 4: r = fasesCrescimento(4, "Análise de Creche"); break;
    case 5: r = fasesCrescimento(5, "Análise de Recria"); break;
    case 6: r = fasesCrescimento(6, "Análise de Terminação"); break;
    default: break;
    }
    // The three yearly figures per female are removed. No growth phase uses these ids, and both
    // groups affected keep other sheets, so no empty group is left.
    if (pollenta)
        for (TGrupoGraficos& g : r)
            g.folhas.removeIf([](const TFolhaGrafico& f) { return f.id == 15 || f.id == 29 || f.id == 30; });
    return r;
}

// Lets the growth phases share their handling: 34 and 64 both become 4. In the other phases the id
// is already unique, so 28 stays 28.
int IdDespacho(int fase, int id) { return fase >= 3 && fase <= 6 ? id % 10 : id; }

bool TemGraficoAgrupado(int fase, int id) {
    if (fase < 3 || fase > 6) return true;
    const int d = IdDespacho(fase, id);
    return d != 3 && d != 4;
}

bool TemSemanaBanda(int id) { return id != 5 && id != 15 && id != 29 && id != 30; }

// Gives four buttons, or five with the week and six with the band as well. The last number is the
// button's tag, and it does not follow the display order: week and band come first but have 5 and
// 6.
QList<TBotaoPeriodo> BotoesPeriodo(bool comSemanaBanda, bool usaGrupos, const QString& nomeInicioSemana, const QString& diasBanda) {
    QList<TBotaoPeriodo> r;
    if (comSemanaBanda) {
        r << TBotaoPeriodo{QStringLiteral("Semana"), Traduz(QStringLiteral("Semana")) + QStringLiteral("\n(") + nomeInicioSemana + ')', 5};
        if (usaGrupos)
            r << TBotaoPeriodo{QStringLiteral("Banda"),
                               Traduz(QStringLiteral("Banda")) + QStringLiteral("\n(") + diasBanda.trimmed() + ' ' + Traduz(QStringLiteral("dias")) + ')', 6};
    }
    r << TBotaoPeriodo{QStringLiteral("Mês"), {}, 1} << TBotaoPeriodo{QStringLiteral("Trimestre"), {}, 2}
      << TBotaoPeriodo{QStringLiteral("Semestre"), {}, 3} << TBotaoPeriodo{QStringLiteral("Ano"), {}, 4};
    return r;
}

int TagPadraoPeriodo(int controles, int tag) {
    // Only -1 asks for a default. Six controls select tag 1, the month, and seven select tag 6,
    // the band; with another count -1 goes back to the caller.
    if (tag != -1) return tag;
    if (controles == 6) return 1;
    if (controles == 7) return 6;
    return tag;
}

void AdicionaCamposPeriodo(TObjetoGrafico& g) {
    // Clearing first lets the function run again after a change of period without doubling the
    // columns.
    g.LimpaCamposTabela();
    // With one period a year the period column already is the year, so no separate year column is
    // added.
    if (g.PeriodosPorAno > 1) g.AdicionaCampoTotal(QStringLiteral("Ano"), QStringLiteral("Ano"), {}, 40, 0, 1, u'N', 0);
    if (g.PeriodosPorAno == tpMes) {
        g.AdicionaCampoTotal(g.Nome, QStringLiteral("Periodo"), {}, 40, 0, 1, u'N', 0);
    } else if (g.PeriodosPorAno == tpGrupo) {
        g.AdicionaCampoTotal(g.Nome, QStringLiteral("Periodo"), {}, 45, 0, 1, u'N', 0);
        g.AdicionaCampoTotal(QStringLiteral("Data Início"), QStringLiteral("DataInicioGrupo"), {}, 75, 0, 1, u'N', 0);
    } else {
        g.AdicionaCampoTotal(g.Nome, QStringLiteral("Periodo"), {}, 60, 0, 1, u'N', 0);
    }
}

QColor CorMedia(int tipoMeta, int corA, int corB, double valor) {
    return CorTColor(quint32(RetornaCorTipoSempre(RetornaCorMeta(tipoMeta, corA, corB, valor))));
}

// ---- drill-down conditions -------------------------------------------------------------

QString InteiroSQL(const QVariant& valor) {
    // Returns the number rewritten from its parsed value, so 007 becomes 7. Null, empty or
    // non-integer input, such as 3.5, gives an empty text.
    if (!valor.isValid() || valor.isNull()) return {};
    bool ok = false;
    const qlonglong n = valor.toString().trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : QString();
}

QString DecimalSQL(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return {};
    // Accepts one decimal separator, comma or point, and no thousands separator: 12,50 matches,
    // 1.234,5 does not and gives an empty text.
    static const QRegularExpression numero(QStringLiteral("^-?\\d+([.,]\\d+)?$"));
    QString t = valor.toString().trimmed();
    if (!numero.match(t).hasMatch()) return {};
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // The number of decimals typed is kept: 12.50 has its point at index 2 and a length of 5, so 5
    // - 2 - 1 = 2 decimals are written.
    const int ponto = t.indexOf(QLatin1Char('.'));
    return NumeroSQL(t.toDouble(), ponto < 0 ? 0 : int(t.size() - ponto - 1));
}

// An empty value becomes IS NULL only if the caller asks for it; otherwise there is no condition.
// A value that does not parse as the given type also gives none, instead of a broken comparison.
QString CondicaoIgual(const QString& expressao, const QVariant& valor, TTipoValor tipo, bool nuloSeVazio) {
    if (!valor.isValid() || valor.isNull() || valor.toString().trimmed().isEmpty())
        return nuloSeVazio ? expressao + QStringLiteral(" IS NULL") : QString();
    QString v;
    switch (tipo) {
    case TTipoValor::Inteiro: v = InteiroSQL(valor); break;
    case TTipoValor::Decimal: v = DecimalSQL(valor); break;
    case TTipoValor::Texto: v = TextoSQL(valor.toString()); break;
    }
    return v.isEmpty() ? QString() : expressao + QStringLiteral(" = ") + v;
}

QString CondicaoFaixa(const QString& expressao, const QVariant& ordem, const QVariant& descricao, int limite) {
    // Both ends start at -1, which marks a number not found; if either is still negative no range
    // can be written.
    int a = -1, b = -1;
    ExtraiFaixaNumerosTipo(ordem.toString().trimmed(), descricao.toString(), a, b);
    if (a < 0 || b < 0) return {};
    // With a limit of 255, a range from 8 to 999 becomes BETWEEN 8 AND 255. A negative limit means
    // no cap.
    if (limite >= 0 && b > limite) b = limite;
    return expressao + QStringLiteral(" BETWEEN ") + QString::number(a) + QStringLiteral(" AND ") + QString::number(b);
}

// Takes the values from the query's current row, so the caller must have placed it on the row
// wanted.
TLinhaCategoria LeLinha(TvdQuery& consulta, bool porFaixa) {
    TLinhaCategoria l;
    l.porFaixa = porFaixa;
    l.ordem = consulta.FindField(QStringLiteral("ordem")).Value();
    l.descricao = consulta.FindField(QStringLiteral("descricao")).Value();
    return l;
}

QString FiltroRaca(const TLinhaCategoria& l) { return CondicaoIgual(QStringLiteral("M.cdRaca"), l.ordem, TTipoValor::Inteiro); }

QString FiltroGranja(const TLinhaCategoria& l) { return CondicaoIgual(QStringLiteral("M.cdEmpresa"), l.ordem, TTipoValor::Inteiro); }

QString FiltroGrupoCobertura(const TLinhaCategoria& l) {
    // Rows without a group are a category of their own and need IS NULL, because an equals
    // comparison never matches null in SQL.
    if (l.ordem.isNull() || l.ordem.toString().trimmed().isEmpty()) return QStringLiteral("C.cdGrupoCObertura IS NULL ");
    return CondicaoIgual(QStringLiteral("C.cdGrupoCObertura"), l.ordem, TTipoValor::Inteiro);
}

QString FiltroCicloCobertura(const TLinhaCategoria& l) {
    // A range needs both columns to find its ends; a single cycle is compared through descricao,
    // not ordem.
    if (l.porFaixa) return CondicaoFaixa(QStringLiteral("(C.ciclo)"), l.ordem, l.descricao, 255);
    return CondicaoIgual(QStringLiteral("(C.ciclo)"), l.descricao, TTipoValor::Inteiro);
}

QString FiltroDiasOcorrencia(const TLinhaCategoria& l) {
    const QString d = mrSQLFirebird.GetSQLDiferencaDias(QStringLiteral("dtOcorrencia"), QStringLiteral("C.dtCobertura"));
    if (l.porFaixa) return CondicaoFaixa(d, l.ordem, l.descricao);
    return CondicaoIgual(d, l.descricao, TTipoValor::Inteiro);
}

// Negative codes in ordem mark rows that are not an ordinary interval: -98 is a first service with
// no earlier weaning, -97 a later service, -96 a weaning dated after the service. Other rows
// compare the days from weaning to service, for first services only.
QString FiltroIDC(const TLinhaCategoria& l) {
    const QString ordem = InteiroSQL(l.ordem);
    if (ordem.isEmpty()) return {};
    if (ordem == QLatin1String("-98")) return QStringLiteral("((DAnt.dtDesmameAnterior IS NULL) AND (C.cdCobertura = c1.cdPrimeiraCobertura))");
    if (ordem == QLatin1String("-97")) return QStringLiteral("(C.cdCobertura > c1.cdPrimeiraCobertura)");
    if (ordem == QLatin1String("-96")) return QStringLiteral("(DAnt.dtDesmameAnterior > C.dtCobertura)");
    const QString i = mrSQLFirebird.GetSQLDiferencaDias(QStringLiteral("dtCobertura"), QStringLiteral("DAnt.dtDesmameAnterior"));
    const QString c = l.porFaixa ? CondicaoFaixa(i, l.ordem, l.descricao) : CondicaoIgual(i, l.descricao, TTipoValor::Inteiro);
    // Without a usable interval the whole condition is dropped; keeping just the first-service
    // part would list every interval together.
    if (c.isEmpty()) return {};
    return QStringLiteral("(C.cdCobertura = c1.cdPrimeiraCobertura) AND (") + c + ')';
}

// ---- data loading ------------------------------------------------------------------------

void RecalculaDadosCentral(TvdQuery& aux, const QDate& inicial, const QDate& final, const std::function<void()>& passo) {
    // The three steps share the one query, aux, one after the other. When given, passo runs after
    // the first and the second step but not after the third, so a progress display gets two calls
    // and the return itself marks the end.
    mrSQLFirebird.PreencheEstoqueMatrizDia(aux, {}, inicial, final, {}, {}, {});
    if (passo) passo();
    TmrSQLEstoquePeriodo::GeraEstoqueLeitaoFase(aux, {}, inicial, final);
    if (passo) passo();
    TmrSQLIndicesDesempenho::PreparaTabelasIndices(aux, mrSQLFirebird.getFormatedDate(inicial), mrSQLFirebird.getFormatedDate(final), false);
}

}  // namespace CatalogoGraficosManejo
