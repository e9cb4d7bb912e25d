/*
 * Supplies the report centre's filter page with its captions, list entries, panel layouts and
 * input checks, without touching a widget. The farm's settings are first reduced to a
 * TTermosFiltro, and the caption and list functions build their texts from it. The layout
 * functions turn a report type, group or phase into a struct of flags that says which controls
 * apply. The checks return a message, empty when the input is accepted, and ChecaCicloMatriz and
 * ChecaIntervalo also say which field to clear or focus. A few functions at the end read or clear
 * farm rows through the connection they are given.
 */
#include "reports/centre/FiltrosRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"

#include <QSqlQuery>

namespace {
// The translation runs before the term goes in, so the text looked up is the fixed sentence with
// %p and not one that varies by farm. Every %p receives the same term.
QString comTermo(const QString& texto, const QString& termo, const QString& chave = {}) {
    return Traduz(texto, chave).replace(QLatin1String("%p"), termo);
}
QString tr_(const char* texto) { return Traduz(QString::fromUtf8(texto)); }

// Blank or non-numeric text gives 0, which the checks below treat as "not filled in".
int inteiro(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}
}  // namespace

// A term the farm left empty does not overwrite the default that TTermosFiltro starts with, so
// captions don't end up with a hole where the word belongs.
TTermosFiltro TermosFiltroDaGranja(const TGlobaisGranja& g) {
    TTermosFiltro t;
    const TTermoCategoria marra = g.Termo(1), terminado = g.Termo(2), macho = g.Termo(3), hospital = g.Termo(4);
    if (!marra.singular.isEmpty()) t.marra = marra.singular;
    if (!marra.plural.isEmpty()) t.marras = marra.plural;
    if (!terminado.plural.isEmpty()) t.terminados = terminado.plural;
    if (!macho.singular.isEmpty()) t.macho = macho.singular;
    if (!macho.plural.isEmpty()) t.machos = macho.plural;
    if (!hospital.singular.isEmpty()) t.hospital = hospital.singular;
    if (!g.ID1.nome.isEmpty()) t.nomeID1 = g.ID1.nome;
    t.flSPS = g.flSPS;
    t.preCreche = g.Tem(g.flPreCreche);
    t.creche = g.Tem(g.flCreche);
    t.recria = g.Tem(g.flRecria);
    t.terminacao = g.Tem(g.flTerminacao);
    return t;
}

QString LegendaAnestro(const TTermosFiltro& t) {
    return comTermo(QStringLiteral("Considerar em anestro as %p a partir de"), t.marras.toLower());
}

// The & stands before the placeholder, so the shortcut letter is the first letter of whatever term
// the farm uses.
QString LegendaHospitalDesempenho(const TTermosFiltro& t) {
    return comTermo(QStringLiteral("Considerar &%p no desempenho"), t.hospital.toLower());
}

QString LegendaLoteHospital(const TTermosFiltro& t) {
    return comTermo(QStringLiteral("Mostrar também o lote de &%p"), t.hospital.toLower());
}

QStringList ItensCustoProducao(const TTermosFiltro& t) {
    const QString todos = Traduz(QStringLiteral("de todos os animais (inclusive matrizes e "), QStringLiteral("LBCUSTOCOMMATREP")) +
                          t.machos.toLower() + QLatin1Char(')');
    const QString sem = QStringLiteral(" (sem contar matrizes e ") + t.macho + QLatin1Char(')');
    // When flSPS is "U" the text speaks of piglets alone; otherwise the farm's term for finished
    // animals follows the slash. The terms are already in the text when it goes to Traduz, so the
    // key is what identifies it there.
    const QString apenas = t.flSPS == QLatin1String("U")
                               ? QStringLiteral("apenas dos leitões") + sem
                               : QStringLiteral("apenas dos leitões/") + t.terminados.toLower() + sem;
    return {todos, Traduz(apenas, QStringLiteral("LBCUSTO_SEMMATREP"))};
}

// Lists in brackets only the phases the farm has, in production order: with creche and recria on,
// the brackets hold "creche, recria".
QString LegendaOpcaoMirelGeral(const TTermosFiltro& t) {
    QStringList fases;
    if (t.preCreche) fases << Traduz(QStringLiteral("pré-creche"), QStringLiteral("PRE-CRECHE")).toLower();
    if (t.creche) fases << Traduz(QStringLiteral("creche"), QStringLiteral("CRECHE")).toLower();
    if (t.recria) fases << Traduz(QStringLiteral("recria"), QStringLiteral("RECRIA")).toLower();
    if (t.terminacao) fases << Traduz(QStringLiteral("terminação"), QStringLiteral("TERMINACAO")).toLower();
    return QLatin1Char(' ') + comTermo(QStringLiteral(" Calcular índices de &desempenho (%p) "), fases.join(QStringLiteral(", "))) +
           QLatin1Char(' ');
}

QStringList ItensTipoListaMachos(const TTermosFiltro& t) {
    const QString m = t.machos.toLower();
    return {comTermo(QStringLiteral("Todos os %p ativos no plantel"), m), comTermo(QStringLiteral("Todos os %p descartados no plantel"), m),
            comTermo(QStringLiteral("Apenas os %p pré-descartados"), m)};
}

QStringList ItensOrdemAnestro(const TTermosFiltro& t) { return {t.nomeID1, tr_("Dias em anestro")}; }

QStringList ItensOrdemListaMarras(const TTermosFiltro& t) { return {t.nomeID1, tr_("Idade"), tr_("Data de Entrada")}; }

QStringList ItensOrdemVendaMatrizes(const TTermosFiltro& t) { return {tr_("Data"), t.nomeID1, tr_("Comprador")}; }

QStringList ItensProdutividadeMachos(const TTermosFiltro& t) {
    return {tr_("Melhores ") + t.macho.toLower(), tr_("Piores ") + t.macho.toLower()};
}

// The type is the position in ItensTipoListaMachos. Type 2, the pre-culled boars, offers the
// pre-culling date and preselects it through padrao (1); other types offer the entry date and
// preselect the identification (0). padrao may be null when the caller wants just the texts.
QStringList ItensOrdemListaMachos(const TTermosFiltro& t, int tipo, int* padrao) {
    if (padrao) *padrao = tipo == 2 ? 1 : 0;
    return {t.nomeID1, tipo == 2 ? tr_("Data pré-descarte") : tr_("Data de Entrada")};
}

// The position of each entry is the tipo that LayoutListaMatrizes switches on, so reordering or
// inserting one means changing the cases there too.
QStringList ItensTipoListaMatrizes() {
    return {tr_("Todas as matrizes ativas no plantel"), tr_("Todas as matrizes descartadas no plantel"),
            tr_("Todas as matrizes agrupadas por &ciclo"), tr_("Apenas as matrizes gestantes"),
            tr_("Apenas as matrizes lactantes"),        tr_("Apenas as matrizes vazias"),
            tr_("Apenas as matrizes pré-descartadas")};
}

// Each case turns on only the options its list supports and leaves the rest at the struct's
// defaults. The room lookup is the exception: it depends on the farm's location setting and not on
// the type.
TLayoutListaMatrizes LayoutListaMatrizes(int tipo, const TTermosFiltro& t, const QString& flLocalizacao) {
    TLayoutListaMatrizes l;
    l.sala = flLocalizacao == QLatin1String("A") || flLocalizacao == QLatin1String("M");
    const QString id1 = t.nomeID1;
    switch (tipo) {
    case 0:
        l.incluirMarras = l.resumo = l.ocultarFornecedor = true;
        l.ordem = {id1, tr_("Data de entrada"), tr_("Estado reprodutivo")};
        // Matches the three order entries of this case; the other cases have two and keep the
        // default column count.
        l.ordemColunas = 3;
        break;
    case 1:
        l.incluirMarras = l.resumo = l.ocultarFornecedor = true;
        l.ordem = {id1, tr_("Data de entrada")};
        break;
    case 2:
        l.incluirMarras = l.ocultarFornecedor = true;
        l.ordem = {id1, tr_("Data de entrada")};
        break;
    case 3:
        // The day-range panel belongs to the three state lists (gestating, lactating, empty). Each
        // of them also preselects its day count as the order, through ordemPadrao = 1.
        l.resumo = l.ocultarFornecedor = l.tentativasCobertura = l.painelDias = true;
        l.legendaDias = tr_("&Dias de gestação");
        l.ordem = {id1, tr_("Dias de gestação")};
        l.ordemPadrao = 1;
        break;
    case 4:
        l.resumo = l.ocultarFornecedor = l.painelDias = true;
        l.legendaDias = tr_("&Dias em lactação");
        l.rotuloDias = tr_("leitões");
        l.ordem = {id1, tr_("Dias em lactação")};
        l.ordemPadrao = 1;
        break;
    case 5:
        l.resumo = l.ocultarFornecedor = l.painelDias = true;
        l.legendaDias = tr_("&Dias vazia");
        l.ordem = {id1, tr_("Dias vazia")};
        l.ordemPadrao = 1;
        break;
    // Any type outside 0 to 5 lands here as well. The options panel goes away, and the first order
    // entry is the fixed word "Brinco", not the farm's identification name.
    default:  // 6 pre-culled
        l.painelOpcoes = false;
        l.ordem = {tr_("Brinco"), tr_("Data pré-descarte")};
        l.ordemPadrao = 1;
        break;
    }
    return l;
}

// Type 1 compares groups, and the filter of the compared dimension is dropped: group 0 compares
// breeds, so the breed filter goes and comparaRacas comes on; group 1 does the same with the cycle
// filter and the cycle ranges. For types 0, 2 and 3 grupo has no effect.
TLayoutDesempenho LayoutDesempenho(int tipo, int grupo) {
    TLayoutDesempenho l;
    const bool porGrupo = tipo == 1;
    l.ciclo = !(porGrupo && grupo == 1);
    l.raca = !(porGrupo && grupo == 0);
    l.comparaRacas = porGrupo && grupo == 0;
    l.grupoCobertura = tipo == 0;
    l.listaGrupos = porGrupo;
    l.listaPeriodos = tipo == 2;
    l.linhasExtras = l.configIndices = tipo != 0;
    l.legenda = tipo == 0;
    l.faixas = porGrupo && grupo == 1;
    l.granjas = tipo == 3;
    return l;
}

// flSPS "D" is tested first and so overrides the phase. Phases 3 to 6 and phase 2 share the same
// options, but only 3 to 6 can get the all-phases global sale, and only when flSPS is "H" or "T".
// Any other phase just clears muda.
TLayoutFichaLote LayoutFichaLote(const QString& flSPS, int fase) {
    TLayoutFichaLote l;
    if (flSPS == QLatin1String("D")) {
        l.lotesTodasFases = true;
        l.infoAdicional = true;
    } else if (fase == 7) {
        l.lotesTodasFases = true;
        l.opcoes = l.apenasFinanceiras = true;
    } else if (fase >= 3 && fase <= 6) {
        l.vendaGlobalTodasFases = flSPS == QLatin1String("H") || flSPS == QLatin1String("T");
        l.tarefas = l.infoAdicional = l.tipoFicha = l.opcoes = l.linkConfiguracao = true;
    } else if (fase == 2) {
        l.tarefas = l.infoAdicional = l.tipoFicha = l.opcoes = l.linkConfiguracao = true;
    } else {
        l.muda = false;
    }
    return l;
}

// Applies only while the productivity selection is 0, where the number typed is a cycle; for other
// selections, or when blank, it passes unchecked. Accepts 1 to 20: "25" gives the maximum message,
// while "0" or "abc" gives the minimum message with the value shown as 0.
TChecagemValor ChecaCicloMatriz(const QString& texto, int selecaoProdutividade) {
    TChecagemValor r;
    if (selecaoProdutividade != 0 || texto.trimmed().isEmpty()) return r;
    const int n = inteiro(texto);
    if (n >= 1 && n <= 20) return r;
    const QString ciclo = Traduz(QStringLiteral("Ciclo"));
    r.mensagem = n > 0 ? SubstituiParametros(Traduz(QStringLiteral("%p: você registrou um valor de %p. O valor máximo permitido é de %p.")),
                                             {ciclo, QString::number(n), QStringLiteral("20")})
                       : SubstituiParametros(Traduz(QStringLiteral("%p: você registrou um valor de %p. O valor mínimo permitido é de %p.")),
                                             {ciclo, QString::number(n), QStringLiteral("1")});
    r.limpaInicial = true;
    r.foco = TChecagemValor::Inicial;
    return r;
}

// Both ends must be filled or both left out, and equal ends pass. "10" to "5" clears and focuses
// the initial field; "10" with a blank end asks for the final value and keeps what was typed. Zero
// and negative numbers count as not filled in.
TChecagemValor ChecaIntervalo(const QString& inicial, const QString& final_, const QString& legenda) {
    TChecagemValor r;
    const int i = inteiro(inicial), f = inteiro(final_);
    const QString l = Traduz(legenda);
    if (i > 0 && f > 0 && f < i) {
        r.mensagem = SubstituiParametros(Traduz(QStringLiteral("\"%p\" inicial não pode ser maior que \"%p\" final.")), {l, l});
        r.limpaInicial = true;
        r.foco = TChecagemValor::Inicial;
    } else if (i > 0 && f <= 0) {
        r.mensagem = SubstituiParametros(Traduz(QStringLiteral("Informe \"%p\" final.")), {l});
        r.foco = TChecagemValor::Final;
    } else if (i <= 0 && f > 0) {
        r.mensagem = SubstituiParametros(Traduz(QStringLiteral("Informe \"%p\" inicial.")), {l});
        r.foco = TChecagemValor::Inicial;
    }
    return r;
}

// Builds the comma-separated situation codes of the task list; the piglet box alone stands for
// four of them. Empty and lactating sows give "0,2," and the chop drops the last comma. With no
// box ticked the result is "99", so the list is never blank.
QString SituacoesPlanilha(bool vazias, bool gestantes, bool lactantes, bool leitoes) {
    QString s;
    if (vazias) s += QStringLiteral("0,");
    if (gestantes) s += QStringLiteral("1,");
    if (lactantes) s += QStringLiteral("2,");
    if (leitoes) s += QStringLiteral("3,4,5,6,");
    if (s.isEmpty()) return QStringLiteral("99");
    s.chop(1);
    return s;
}

// Existence is tested first, because situacao means nothing for a lot that was not found. An empty
// result accepts the lot.
QString ErroLoteDigitado(const QString& lote, bool existe, const QString& situacao) {
    if (!existe)
        return SubstituiParametros(Traduz(QStringLiteral("%p não cadastrado.")),
                                   {Traduz(QStringLiteral("Lote")) + QStringLiteral(" \"") + lote + QLatin1Char('"')});
    if (situacao == QLatin1String("A"))
        return SubstituiParametros(Traduz(QStringLiteral("Não há entrada de leitões no lote \"%p\". O lote está vazio.")), {lote});
    return {};
}

// The search is limited to the current farm, so a lot of the same name on another farm counts as
// not registered. The situation is trimmed so that padding cannot defeat the comparison with "A".
QString ErroLoteDigitadoNaGranja(TvdConnection& conexao, const QString& lote) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT flSituacao FROM emrLote WHERE nmLote = ") + TextoSQL(lote) +
                                  QStringLiteral(" AND ") + FiltroEmpresa());
    if (!q.next()) return ErroLoteDigitado(lote, false, {});
    return ErroLoteDigitado(lote, true, q.value(0).toString().trimmed());
}

// The sentence keeps its %p for the caller to deal with. sufixo is the text that follows the
// number: "melhores matrizes" for a count, "% (melhores matrizes)" for a percentage.
TTextosProdutividade TextosProdutividade(bool piores, bool percentual) {
    TTextosProdutividade t;
    t.caixa = piores ? tr_("Mostrar no relatório as piores matrizes") : tr_("Mostrar no relatório as melhores matrizes");
    t.frase = (piores ? tr_("Mostrar no relatório as %p piores matrizes")
                      : Traduz(QStringLiteral("Mostrar no relatório as %p melhores matrizes"), QStringLiteral("* MELHORES_MATRIZES"))) +
              QStringLiteral("  ");
    const QString palavra = (piores ? tr_("piores matrizes") : tr_("melhores matrizes")).toLower();
    t.sufixo = percentual ? QStringLiteral("% (") + palavra + QLatin1Char(')') : palavra;
    return t;
}


QStringList LinhasGrupoFichaMatriz(TvdConnection& conexao) {
    QStringList linhas;
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT Ordem, Matriz FROM emrGrupoFichaMatriz WHERE ") + FiltroEmpresa() +
                                  QStringLiteral(" ORDER BY Ordem"));
    while (q.next()) linhas << q.value(0).toString().trimmed() + QStringLiteral(":  ") + q.value(1).toString().trimmed();
    return linhas;
}

void LimpaGrupoFichaMatriz(TvdConnection& conexao) {
    bool ok = false;
    const int empresa = ContextoGranja.cdEmpresa.toInt(&ok);
    // Without a numeric farm code nothing is deleted, since the code is the sole condition of the
    // delete.
    if (!ok) return;
    TEscopoTransacao t(conexao, QStringLiteral("fmrRelManejo: grupo de fichas de matriz"));
    TvdQuery q(&conexao);
    mrSQLFirebird.SQLDelete(q, QStringLiteral("emrGrupoFichaMatriz"), {{QStringLiteral("cdEmpresa"), NumeroSQL(empresa, 0)}});
    t.Commit();
}

// Heats count from 1 while the list counts from 0: boxes 0 and 2 ticked give "1,3". No tick gives
// an empty text.
QString CiosSelecionados(const QList<bool>& marcados) {
    QStringList cios;
    for (int i = 0; i < marcados.size(); ++i)
        if (marcados.at(i)) cios << QString::number(i + 1);
    return cios.join(QLatin1Char(','));
}
