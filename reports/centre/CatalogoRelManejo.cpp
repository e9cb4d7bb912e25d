/*
 * Holds the table of management reports and answers two questions from it: which items the tree
 * shows for a phase and group, and which launcher call an item id stands for. CondicoesDaGranja
 * turns the farm's settings into the conditions, ItensDoGrupo filters the rows with them and
 * builds ids and captions, and ChamadaDoItem goes back from an id to its row and arguments. Both
 * directions depend on the same id rule, fase * 10 + n for per-phase rows, so idNaFase and
 * ChamadaDoItem must change together. The table itself is constant and shared by all callers.
 */
#include "reports/centre/CatalogoRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/util/FormHelpers.h"

#include <QStringList>

namespace {
// Only an exact "S" switches a flag on; an empty or lower-case value counts as off.
bool S(const QString& v) { return v == QLatin1String("S"); }
// codigos is a set of single letters, not a word: sps(c, "DU") holds for flSPS "D" or "U" but not
// for "DU" or an empty value. The size test has to come first, since at(0) needs a character.
bool sps(const TCondicoesCatalogo& c, const char* codigos) { return c.flSPS.size() == 1 && QByteArray(codigos).contains(c.flSPS.at(0).toLatin1()); }

bool pesoMatriz(const TCondicoesCatalogo& c) { return S(c.flPesoMatriz); }
bool desmameSegregado(const TCondicoesCatalogo& c) { return c.flSPS == QLatin1String("D"); }
bool hospitalPorFase(const TCondicoesCatalogo& c) { return c.flHospital == QLatin1String("V"); }
bool geralNasFases(const TCondicoesCatalogo& c) { return c.GeralNasFases(); }
bool custoNasFases(const TCondicoesCatalogo& c) { return c.GeralNasFases() && c.financeiroPermitido; }
// A negated test, so an empty flSPS shows the item; only "D" and "Q" hide it.
bool historicoLote(const TCondicoesCatalogo& c) { return !sps(c, "DQ"); }
bool desclassificados(const TCondicoesCatalogo& c) { return sps(c, "DU"); }
// Keeps the single hospital item and the desclassificados item apart: with flSPS "D" or "U" only
// the latter can appear. flHospital "V" leads to neither, but to one hospital item in each lot
// phase.
bool hospitalUnico(const TCondicoesCatalogo& c) { return !sps(c, "DU") && c.flHospital == QLatin1String("U"); }
bool financeiro(const TCondicoesCatalogo& c) { return c.financeiroPermitido; }
bool reproducao(const TCondicoesCatalogo& c) { return S(c.flReproducao); }
bool variasFasesLote(const TCondicoesCatalogo& c) { return c.FasesLote() > 1; }
bool algumaFaseLote(const TCondicoesCatalogo& c) { return c.FasesLote() >= 1; }

constexpr auto G = TGrupoRelManejo::Gerenciais;
constexpr auto O = TGrupoRelManejo::Operacionais;
constexpr auto L = TGrupoRelManejo::Geral;

// Outside phases 3 to 6 the name is empty, so a {fase} mark in a caption would simply disappear.
const char* nomeFaseLote(int fase) {
    switch (fase) {
    case 3: return "Pré-Creche";
    case 4: return "Creche";
    case 5: return "Recria";
    case 6: return "Terminação";
    default: return "";
    }
}

// A row with fase -1 belongs to the four lot phases at once; phases 0, 1, 2 and 7 match only rows
// that carry their own number.
bool daFase(const TItemCatalogo& i, int fase) { return i.fase == fase || (i.fase == -1 && fase >= 3 && fase <= 6); }
// Row 2 in phase 4 gets id 42, while a row with a fixed id such as 83 keeps it in every phase.
// Per-phase ids run from 31 to 65 and no fixed id in the table lies in the thirties to sixties,
// which is what keeps the two kinds apart. A new fixed id must stay out of that range.
int idNaFase(const TItemCatalogo& i, int fase) { return i.idPorFase ? fase * 10 + i.id : i.id; }
}  // namespace

QString NomeGrupoRelManejo(TGrupoRelManejo g) {
    switch (g) {
    case TGrupoRelManejo::Gerenciais: return QStringLiteral("Gerenciais");
    case TGrupoRelManejo::Operacionais: return QStringLiteral("Operacionais");
    case TGrupoRelManejo::Geral: return QStringLiteral("Geral");
    }
    return {};
}

// Counts the lot phases in use, from 0 to 4: with "S", "N", "S", "S" the result is 3, enough for
// the item that needs more than one.
int TCondicoesCatalogo::FasesLote() const { return int(S(flPreCreche)) + int(S(flCreche)) + int(S(flRecria)) + int(S(flTerminacao)); }

bool TCondicoesCatalogo::TerminacaoSemCreche() const {
    // Both flags must say "N" outright; an empty flag does not count as no phase here, although
    // FasesLote treats it as off.
    return flSPS == QLatin1String("T") && flRecria == QLatin1String("N") && flCreche == QLatin1String("N");
}

bool TCondicoesCatalogo::GeralNasFases() const { return flSPS == QLatin1String("H") || TerminacaoSemCreche(); }

TCondicoesCatalogo CondicoesDaGranja(const TGlobaisGranja& g, bool financeiroPermitido) {
    TCondicoesCatalogo c;
    c.flSPS = g.flSPS;
    c.flHospital = g.flHospital;
    c.flReproducao = g.flReproducao;
    c.flPreCreche = g.flPreCreche;
    c.flCreche = g.flCreche;
    c.flRecria = g.flRecria;
    c.flTerminacao = g.flTerminacao;
    c.flPesoMatriz = g.flPesoMatriz;
    c.financeiroPermitido = financeiroPermitido;
    const TTermoCategoria marra = g.Termo(1), macho = g.Termo(3), hospital = g.Termo(4);
    // An empty term of the farm leaves the word c was created with, so a caption does not lose its
    // noun. Singular and plural are tested separately, and a farm may replace just one of them.
    if (!marra.singular.isEmpty()) c.marra = marra.singular;
    if (!marra.plural.isEmpty()) c.marras = marra.plural;
    if (!macho.singular.isEmpty()) c.macho = macho.singular;
    if (!macho.plural.isEmpty()) c.machos = macho.plural;
    if (!hospital.singular.isEmpty()) c.hospital = hospital.singular;
    return c;
}

TCondicoesCatalogo CondicoesDaGranja(const TGlobaisGranja& g, TvdConnection& conexao) {
    bool inclusao = true, alteracao = true;
    // Only alteracao decides whether the financial items appear; inclusao is there because the
    // call fills both.
    RetornaPermissaoTela(conexao, QStringLiteral("fmrFinanceiro"), inclusao, alteracao);
    return CondicoesDaGranja(g, alteracao);
}

const QList<TItemCatalogo>& CatalogoRelManejo() {
    // Row order is the order of the items in the tree. Some fixed ids stand twice, once for the
    // lot phases and once for phase 7 (71, 72, 74, 78, 79 and 83). ChamadaDoItem looks by id alone
    // and takes the first row, so such a pair must keep the same launcher and arguments; only
    // group, caption and condition may differ.
    static const QList<TItemCatalogo> itens = {
        // Plantel
        {24, 0, false, G, "Produtividade de Matriz", "tabProdutividade", "ImprimeProdutividadeMatriz", "", nullptr},
        {29, 0, false, G, "Produtividade do {macho}", "tabProdutividadeRep", "ImprimeProdutividadeReprodutor", "", nullptr},
        {5, 0, false, G, "Ficha da Matriz", "tabFichaMatriz", "ImprimeFichaMatriz", "", nullptr},
        {6, 0, false, G, "Ficha do {macho}", "tabFichaMacho", "ImprimeFichaReprodutor", "", nullptr},
        {10, 0, false, G, "Mapa de {marras}", "tabMapaDeMarras", "ImprimeMapaMarras", "", nullptr},
        {86, 0, false, G, "Taxa de retenção", "tabRetencoes", "ImprimeTaxaRetencao", "", nullptr},
        {1, 0, false, O, "Lista de Tarefas", "tabPlanilhaTrabalho", "ImprimeListaTarefas", "\"0\"", nullptr},
        {2, 0, false, O, "Lista de Matrizes", "TabSheet1", "ImprimeListaMatrizes", "", nullptr},
        {3, 0, false, O, "Lista de {marras}", "tabMarras", "ImprimeListaMarras", "", nullptr},
        {4, 0, false, O, "Lista de {machos}", "tabMachos", "ImprimeListaMachos", "", nullptr},
        {7, 0, false, O, "{marras} em Anestro", "tabAnestro", "ImprimeMarrasAnestro", "", nullptr},
        {8, 0, false, O, "Previsão de Cio de {marra}", "tabPrevCioMarra", "ImprimePrevisaoCioMarras", "", nullptr},
        {9, 0, false, O, "Cios de {marra} Registrados", "tabPrevCioMarra", "ImprimeCiosMarrasRegistrados", "", nullptr},
        // Reprodução
        {13, 1, false, G, "Desempenho da Reprodução", "tabDesempenho", "ImprimeDesempenho", "'R'", nullptr},
        {14, 1, false, G, "Mapa de Coberturas", "tabMapaCoberturas", "ImprimeCoberturas", "5", nullptr},
        {17, 1, false, G, "Variação Corporal", "tabVariacaoCorporal", "ImprimeVariacaoCorporal", "", pesoMatriz},
        {11, 1, false, O, "Lista de Tarefas", "tabPlanilhaTrabalho", "ImprimeListaTarefas", "\"1\"", nullptr},
        {12, 1, false, O, "Matrizes Cobertas", "tabMapaCoberturas", "ImprimeCoberturas", "1", nullptr},
        {15, 1, false, O, "Repetição de Cio", "tabRepCioAborto", "ImprimeRepeticaoCioAborto", "3", nullptr},
        {16, 1, false, O, "Aborto", "tabRepCioAborto", "ImprimeRepeticaoCioAborto", "4", nullptr},
        {18, 1, false, O, "Falsa Prenhez", "tabRepCioAborto", "ImprimeRepeticaoCioAborto", "7", nullptr},
        // Maternidade
        {23, 2, false, G, "Desempenho da Maternidade", "tabDesempenho", "ImprimeDesempenho", "'M'", nullptr},
        {87, 2, false, G, "Desempenho de Primíparas", "tabDesempenhoPrimiparas", "ImprimeDesempenhoPrimiparas", "", nullptr},
        {82, 2, false, G, "Vendas", "tabVendasLotes", "ImprimeVendasLotes", "2", desmameSegregado},
        {21, 2, false, O, "Lista de Tarefas", "tabPlanilhaTrabalho", "ImprimeListaTarefas", "\"2\"", nullptr},
        {25, 2, false, O, "Mapa da Maternidade", "tabMapaMaternidade", "ImprimeMapaMaternidade", "", nullptr},
        {22, 2, false, O, "Previsão de Partos", "tabPrevPartos", "ImprimePrevisaoPartos", "", nullptr},
        {26, 2, false, O, "Previsão de Desmames", "tabPrevPartos", "ImprimePrevisaoDesmames", "", nullptr},
        {27, 2, false, O, "Ficha do Lote", "tabFichaLote", "ImprimeFichaLoteDesmameSegregado", "", desmameSegregado},
        // Every lot phase (3 to 6)
        {3, -1, true, G, "Desempenho da {fase}", "tabDesempenhoFase", "ImprimeDesempenho", "'L'", nullptr},
        {4, -1, true, G, "Desempenho Lotes Fechados", "tabDesempLotesFechados", "ImprimeDesempenhoLotesFechados", "p", nullptr},
        {83, -1, false, G, "{hospital} da {fase}", "tabFichaHospital", "ImprimeFichaHospital", "p,false", hospitalPorFase},
        {78, -1, false, G, "Vendas", "tabVendaGlobal", "ImprimeVendaGlobal", "", geralNasFases},
        {71, -1, false, O, "Lista de Tarefas", "tabPlanilhaTrabalho", "ImprimeListaTarefas", "\"p\"", nullptr},
        {1, -1, true, O, "Ficha do Lote", "tabFichaLote", "ImprimeFichaLote", "p", nullptr},
        {2, -1, true, O, "Lotes na {fase}", "tabLotesFase", "ImprimeLotesFase", "p", nullptr},
        {5, -1, true, O, "Previsão de Entrega/Venda", "tabLotesFase", "ImprimePrevisaoEntregaVenda", "p", nullptr},
        {74, -1, false, L, "Custo de Produção", "tabCustoProducao", "ImprimeCustoProducao", "false", custoNasFases},
        {72, -1, false, L, "Estoques", "tabEstoque", "ImprimeEstoques", "72", geralNasFases},
        {79, -1, false, L, "Inconsistências nos Dados", "tabCheck", "ImprimeInconsistencias", "", geralNasFases},
        // Geral
        {73, 7, false, G, "Mirel - Geral", "tabMirelGeral", "ImprimeDesempenho", "'G'", nullptr},
        {75, 7, false, G, "Histórico de Lote", "tabFichaLote", "ImprimeHistoricoLote", "", historicoLote},
        {84, 7, false, G, "Leitões Desclassificados", "tabFichaHospital", "ImprimeFichaHospital", "7,true", desclassificados},
        {83, 7, false, G, "{hospital}", "tabFichaHospital", "ImprimeFichaHospital", "p,false", hospitalUnico},
        {74, 7, false, G, "Custo de Produção", "tabCustoProducao", "ImprimeCustoProducao", "false", financeiro},
        {77, 7, false, G, "Movimentação de Plantel", "tabMovAnimais", "ImprimeMovimentacaoPlantel", "", nullptr},
        {78, 7, false, G, "Vendas", "tabVendaGlobal", "ImprimeVendaGlobal", "", nullptr},
        {71, 7, false, O, "Lista de Tarefas", "tabPlanilhaTrabalho", "ImprimeListaTarefas", "\"p\"", reproducao},
        {72, 7, false, O, "Estoques", "tabEstoque", "ImprimeEstoques", "72", nullptr},
        {80, 7, false, O, "Lotes na granja", "tabLotesFase", "ImprimeLotesGranja", "", variasFasesLote},
        {85, 7, false, O, "Mapa de Troca de Rações", "tabMapaRacao", "ImprimeMapaRacao", "", algumaFaseLote},
        {79, 7, false, O, "Inconsistências nos Dados", "tabCheck", "ImprimeInconsistencias", "", nullptr},
    };
    return itens;
}

QString LegendaItem(const TItemCatalogo& item, const TCondicoesCatalogo& c, int fase) {
    // Captions hold accented letters and are read as UTF-8. The braces are part of each mark, so
    // {marra} does not match inside {marras}. In phase 4, "Lotes na {fase}" becomes "Lotes na
    // Creche".
    QString t = QString::fromUtf8(item.legenda);
    t.replace(QLatin1String("{marras}"), c.marras);
    t.replace(QLatin1String("{marra}"), c.marra);
    t.replace(QLatin1String("{machos}"), c.machos);
    t.replace(QLatin1String("{macho}"), c.macho);
    t.replace(QLatin1String("{hospital}"), c.hospital);
    t.replace(QLatin1String("{fase}"), QString::fromUtf8(nomeFaseLote(fase)));
    return t;
}

QList<TItemArvoreRel> ItensDoGrupo(int fase, TGrupoRelManejo grupo, const TCondicoesCatalogo& c) {
    QList<TItemArvoreRel> r;
    for (const TItemCatalogo& i : CatalogoRelManejo()) {
        // A row without a condition is shown on every farm. For phase 4 and Gerenciais this gives
        // 43 and 44, then 83 if flHospital is "V" and 78 if GeralNasFases holds.
        if (!daFase(i, fase) || i.grupo != grupo || (i.condicao && !i.condicao(c))) continue;
        r.append({idNaFase(i, fase), LegendaItem(i, c, fase), QString::fromLatin1(i.pagina)});
    }
    return r;
}

QList<TGrupoRelManejo> GruposDaFase(int fase, const TCondicoesCatalogo& c) {
    QList<TGrupoRelManejo> r{TGrupoRelManejo::Gerenciais, TGrupoRelManejo::Operacionais};
    // The conditions of all the Geral rows for lot phases include GeralNasFases, so this test
    // matches them: without it the tree would show an empty group.
    if (fase >= 3 && fase <= 6 && c.GeralNasFases()) r << TGrupoRelManejo::Geral;
    return r;
}

// The id is needed because items share pages: in phase 4, "tabLotesFase#42" and "tabLotesFase#45"
// are two different reports.
QString TextoAbaItem(const TItemArvoreRel& i) { return i.pagina + QLatin1Char('#') + QString::number(i.id); }

// Writes the call as source text, with quotes that tell the argument types apart: a QString gives
// "4", a QChar gives 'L' and an int gives 4. Id 83 on the button of phase 4 reads
// ImprimeFichaHospital(4, false). Quotes inside a string are not escaped.
QString TChamadaRelatorio::Texto() const {
    QStringList a;
    for (const QVariant& v : argumentos) {
        switch (v.typeId()) {
        case QMetaType::QString: a << QLatin1Char('"') + v.toString() + QLatin1Char('"'); break;
        case QMetaType::QChar: a << QLatin1Char('\'') + QString(v.toChar()) + QLatin1Char('\''); break;
        case QMetaType::Bool: a << (v.toBool() ? QStringLiteral("true") : QStringLiteral("false")); break;
        default: a << v.toString();
        }
    }
    return lancador + QLatin1Char('(') + a.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Conditions are not tested here: an id is resolved even if ItensDoGrupo would hide it on this
// farm. An id with no row, such as 39, gives nullopt.
std::optional<TChamadaRelatorio> ChamadaDoItem(int id, int faseBotao, int tipoLotesFechados) {
    // The production-cost statement answers to 76 as well, though no tree node carries it.
    if (id == kItemCustoProducaoAlternativo) id = 74;
    const TItemCatalogo* linha = nullptr;
    for (const TItemCatalogo& i : CatalogoRelManejo()) {
        if (i.idPorFase) {
            // Per-phase ids are fase * 10 + n for the four lot phases only.
            if (id / 10 >= 3 && id / 10 <= 6 && id % 10 == i.id) linha = &i;
        } else if (i.id == id) {
            linha = &i;
        }
        if (linha) break;
    }
    if (!linha) return std::nullopt;
    // A per-phase id carries its own phase, so 42 means phase 4 whatever faseBotao says; a fixed
    // id has none and takes that of the button.
    const int fase = linha->idPorFase ? id / 10 : faseBotao;
    // Ids 34, 44, 54 and 64 open the row's own launcher only for type 1. For any other value they
    // make the same call as the phase's performance item, n = 3.
    if (linha->idPorFase && linha->id == 4 && tipoLotesFechados != 1)
        return TChamadaRelatorio{QStringLiteral("ImprimeDesempenho"), {QVariant(QChar('L'))}};
    TChamadaRelatorio c{QString::fromLatin1(linha->lancador), {}};
    const QString args = QString::fromLatin1(linha->argumentos);
    // Needed because splitting an empty text gives one empty piece, which would end up as an
    // argument 0.
    if (args.isEmpty()) return c;
    for (const QString& a : args.split(QLatin1Char(','))) {
        // The order of the tests matters: "p" in quotes has to be caught before the general quoted
        // case, which would pass the letter itself. It gives the phase as text, "4" for phase 4,
        // and an empty text from phase 7 on; the bare p gives the number. Whatever matches no test
        // goes through toInt and becomes 0 if it is not a number, so the argument texts in the
        // table must have no spaces after the commas.
        if (a == QLatin1String("p")) c.argumentos << fase;
        else if (a == QLatin1String("\"p\"")) c.argumentos << (fase >= 7 ? QString() : QString::number(fase));
        else if (a.startsWith(QLatin1Char('"'))) c.argumentos << a.mid(1, a.size() - 2);
        else if (a.startsWith(QLatin1Char('\''))) c.argumentos << QVariant(a.at(1));
        else if (a == QLatin1String("true") || a == QLatin1String("false")) c.argumentos << (a == QLatin1String("true"));
        else c.argumentos << a.toInt();
    }
    return c;
}
