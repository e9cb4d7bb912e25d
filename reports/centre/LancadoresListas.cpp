// The launchers of the animal lists, cards, stock and gilt reports of the report centre, and the
// filter controls they read that the pages do not offer otherwise (found by name first, so a
// page that already has one keeps its own).
#include "reports/centre/LancadoresListas.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "core/util/Validacao.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLAnalisesMatrizes.h"
#include "data/reports/mrSQLDesempenhoReprodutores.h"
#include "data/reports/mrSQLEstoqueRebanho.h"
#include "data/reports/mrSQLFichaMatriz.h"
#include "data/reports/mrSQLListasAnimais.h"
#include "data/reports/mrSQLPreDescarte.h"
#include "data/reports/mrSQLVendasAnimais.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/base/EventosRelatoriosHelper.h"
#include "reports/centre/ControlesPaginaRelManejo.h"
#include "reports/centre/EventosRelManejo.h"
#include "reports/centre/ModelosRelManejo.h"
#include "reports/centre/PrevisaoVacinaFicha.h"
#include "reports/centre/ProgressoRelManejo.h"
#include "reports/centre/TfmrRelManejo.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

// ---------------------------------------------------------------- rules without a window

QString ModeloListagem(const TEscolhaModelo& e) {
    // Picks one of three names by letting later tests overwrite earlier ones, so the summary wins
    // over the hidden supplier. With both flags set for item 2 type 0, the name goes from
    // mrMatrizesCompleto.rtm to mrMatrizesCompleto2.rtm and ends as mrMatrizesResumido.rtm.
    const auto tres = [&e](const char* padrao, const char* semFornecedor, const char* resumido) {
        QString m = QString::fromLatin1(padrao);
        if (e.ocultaFornecedor) m = QString::fromLatin1(semFornecedor);
        if (e.resumo) m = QString::fromLatin1(resumido);
        return m;
    };
    // The item decides which of the other fields count. An item or type without a branch gives an
    // empty name, so a new type needs its template here as well as its query in the launcher.
    switch (e.item) {
    case 2:
        switch (e.tipo) {
        case 0: return tres("mrMatrizesCompleto.rtm", "mrMatrizesCompleto2.rtm", "mrMatrizesResumido.rtm");
        // Types 0 and 1 share one summary template, so the summary layout has to suit the rows of
        // both queries.
        case 1: return tres("mrMatrizesDescCompleto.rtm", "mrMatrizesDescCompleto2.rtm", "mrMatrizesResumido.rtm");
        // the by-cycle list offers no summary: its box leaves the template alone
        case 2: return e.ocultaFornecedor ? QStringLiteral("mrMatrizesPorCiclo2.rtm") : QStringLiteral("mrMatrizesPorCiclo.rtm");
        case 3: return tres("mrMatrizesGestCompleto.rtm", "mrMatrizesGestCompleto2.rtm", "mrMatrizesGestResumido.rtm");
        case 4: return tres("mrMatrizesLacCompleto.rtm", "mrMatrizesLacCompleto2.rtm", "mrMatrizesLacResumido.rtm");
        case 5: return tres("mrMatrizesVaziasCompleto.rtm", "mrMatrizesVaziasCompleto2.rtm", "mrMatrizesVaziasResumido.rtm");
        // Neither the summary flag nor the hidden supplier changes this name. The same holds for
        // type 2 of item 4.
        case 6: return QStringLiteral("MatrizesPreDescartadasCompleto.rtm");
        default: return {};
        }
    case 3:
        // Tested before the supplier, which keeps the precedence of tres: with both flags set the
        // summary is used.
        if (e.resumo) return QStringLiteral("mrMarrasResumido.rtm");
        return e.ocultaFornecedor ? QStringLiteral("mrMarras2.rtm") : QStringLiteral("mrMarras.rtm");
    case 4:
        switch (e.tipo) {
        case 0: return tres("mrReprodutores.rtm", "mrReprodutores2.rtm", "mrReprodutoresResumido.rtm");
        case 1: return tres("mrReprodutoresDesc.rtm", "mrReprodutoresDesc2.rtm", "mrReprodutoresResumido.rtm");
        case 2: return QStringLiteral("ReprodutoresPreDescartados.rtm");
        default: return {};
        }
    case 5: return QStringLiteral("mrFichaMatrizUnico.rtm");
    case 81: return e.reprodutor ? QStringLiteral("mrVendaReprodutor.rtm") : QStringLiteral("mrVendaMatriz.rtm");
    // These four items share the three lot cards. Their type comes from the rgFicha radio group
    // through RetornaModeloListagem, so the order of its buttons must match these cases.
    case 31: case 41: case 51: case 61:
        switch (e.tipo) {
        case 0: return QStringLiteral("mrFichaLoteResumida.rtm");
        case 1: return QStringLiteral("mrFichaLoteCompleta.rtm");
        case 2: return QStringLiteral("mrFichaLoteDeMovimentacao.rtm");
        default: return {};
        }
    case 75: return QStringLiteral("mrHistoricoLote.rtm");
    // This is the one place where the phase code counts: 6 has its own template, and other values,
    // 0 included, use the general one.
    case 82: return e.faseBotao == 6 ? QStringLiteral("mrGeralLoteTerminacao.rtm") : QStringLiteral("mrGeralLote.rtm");
    case 83: case 84: return QStringLiteral("mrFichaHospital.rtm");
    default: return {};
    }
}

// Builds the name from three independent parts: base, optional "2" and optional "Trad". Type 1
// with both flags gives mrFichaReprodutorCompleta2Trad.rtm. The employee flag has no effect on
// other types, which use the summary card. A name this can return must also be listed in
// ModelosListasAnimais.
QString ModeloFichaReprodutor(int tipo, bool funcionarioObs, bool traducao) {
    const QString sufixo = traducao ? QStringLiteral("Trad") : QString();
    if (tipo == 1)
        return (funcionarioObs ? QStringLiteral("mrFichaReprodutorCompleta2") : QStringLiteral("mrFichaReprodutorCompleta")) + sufixo +
               QStringLiteral(".rtm");
    return QStringLiteral("mrFichaReprodutorResumida") + sufixo + QStringLiteral(".rtm");
}

// Turns the five flags into a list of 1-based numbers. Flags 0 and 2 set give "1,3," in the loop
// and "1,3" after the last comma is cut. No flag set gives an empty text, which ciosEscolhidos
// treats as a missing choice.
QString ListaCiosMarra(const bool (&cios)[5]) {
    QString t;
    for (int i = 0; i < 5; ++i)
        if (cios[i]) t += QString::number(i + 1) + QLatin1Char(',');
    t.chop(t.isEmpty() ? 0 : 1);
    return t;
}

// Reads the code from the side that the plantel flag points at. LeFiltrosListas writes that same
// side and leaves the other as it was, so reading the wrong one could return an older choice.
// Spaces alone count as no choice, because the result is trimmed and the launcher tests it for
// empty.
QString MatrizFichaEscolhida(const TFiltrosListasAnimais& f) {
    return f.matrizNoPlantel ? f.matrizPlantel.trimmed() : f.matrizForaPlantel.trimmed();
}

// The full selection is a case of its own and gives 8. Other selections add up their parts: sows
// and boars give 9 + 9 = 18, piglets alone give 7. No selection gives 0, but ImprimeEstoques stops
// before asking for that.
int MaximoProgressoEstoque(bool matrizes, bool machos, bool leitoes) {
    if (matrizes && machos && leitoes) return 8;
    return (matrizes ? 9 : 0) + (machos ? 9 : 0) + (leitoes ? 7 : 0);
}

// Pairs each template with the names of the data sets it takes. The names have to agree with those
// the launchers pass to DefineDados, so a launcher that attaches another data set needs its name
// added here too.
QList<TModeloRelManejo> ModelosListasAnimais() {
    QList<TModeloRelManejo> r;
    const QStringList geral{QStringLiteral("ppGeral")};
    for (const char* m : {"mrMatrizesCompleto.rtm", "mrMatrizesCompleto2.rtm", "mrMatrizesResumido.rtm", "mrMatrizesDescCompleto.rtm",
                          "mrMatrizesDescCompleto2.rtm", "mrMatrizesPorCiclo.rtm", "mrMatrizesPorCiclo2.rtm",
                          "mrMatrizesGestCompleto.rtm", "mrMatrizesGestCompleto2.rtm", "mrMatrizesGestResumido.rtm",
                          "mrMatrizesLacCompleto.rtm", "mrMatrizesLacCompleto2.rtm", "mrMatrizesLacResumido.rtm",
                          "mrMatrizesVaziasCompleto.rtm", "mrMatrizesVaziasCompleto2.rtm", "mrMatrizesVaziasResumido.rtm",
                          "MatrizesPreDescartadasCompleto.rtm", "mrMarras.rtm", "mrMarras2.rtm", "mrMarrasResumido.rtm",
                          "mrReprodutores.rtm", "mrReprodutores2.rtm", "mrReprodutoresResumido.rtm", "mrReprodutoresDesc.rtm",
                          "mrReprodutoresDesc2.rtm", "ReprodutoresPreDescartados.rtm", "mrVendaMatriz.rtm",
                          "mrVendaReprodutor.rtm", "mrAnestro.rtm", "mrPrevisaoCioMarra.rtm", "mrCioMarra.rtm"})
        r << TModeloRelManejo{QString::fromLatin1(m), geral};
    // The card takes the main rows, the four auxiliary queries and the vaccination forecast, which
    // is a set built in memory. ImprimeFichaMatriz attaches the auxiliary sets even when their
    // option is off, as open sets without rows.
    r << TModeloRelManejo{QStringLiteral("mrFichaMatrizUnico.rtm"),
                          {QStringLiteral("ppGeral"), QStringLiteral("ppAux"), QStringLiteral("ppAux2"), QStringLiteral("ppAux3"),
                           QStringLiteral("ppAux4"), QStringLiteral("ppPrevisaoVacina")}};
    // The full card has ppAux2 because its main rows are the matings and the performance goes to a
    // sub-report.
    for (const char* m : {"mrFichaReprodutorCompleta.rtm", "mrFichaReprodutorCompleta2.rtm", "mrFichaReprodutorCompletaTrad.rtm",
                          "mrFichaReprodutorCompleta2Trad.rtm"})
        r << TModeloRelManejo{QString::fromLatin1(m),
                              {QStringLiteral("ppGeral"), QStringLiteral("ppAux"), QStringLiteral("ppAux2"), QStringLiteral("ppAux3")}};
    // No ppAux2 here: in the summary card the performance rows are themselves the main data.
    for (const char* m : {"mrFichaReprodutorResumida.rtm", "mrFichaReprodutorResumidaTrad.rtm"})
        r << TModeloRelManejo{QString::fromLatin1(m), {QStringLiteral("ppGeral"), QStringLiteral("ppAux"), QStringLiteral("ppAux3")}};
    // Here ppGeral is one of the attached sets. The main data that ImprimeEstoques passes is the
    // single row with the farm, the head count and the date.
    r << TModeloRelManejo{QStringLiteral("mrEstoqueCompleto.rtm"),
                          {QStringLiteral("ppGeral"), QStringLiteral("ppEstoque"), QStringLiteral("ppAux"), QStringLiteral("ppAux2"),
                           QStringLiteral("ppAux3"), QStringLiteral("ppAux4")}};
    r << TModeloRelManejo{QStringLiteral("mrRetencoesLeitoas.rtm"),
                          {QStringLiteral("ppGeral"), QStringLiteral("ppAux"), QStringLiteral("ppMetaRetencao")}};
    return r;
}

// Copies the rows and rewrites Pagina so that each run of equal cdMatriz gets the next number.
// Sows 7, 7, 9 get pages 1, 1, 2. Rows of one sow must be adjacent: 7, 9, 7 would give 1, 2, 3 and
// split her card. The source is left untouched.
std::shared_ptr<const IConjuntoDados> UmaFichaPorPagina(const IConjuntoDados& linhas) {
    const QStringList colunas = linhas.Colunas();
    // A value of -1 means the column is absent. Without Pagina the rows are copied unchanged;
    // without cdMatriz the counter stays at 0 and Pagina becomes 0 throughout.
    int pagina = -1, matriz = -1;
    for (int i = 0; i < colunas.size(); ++i) {
        if (colunas[i].compare(QLatin1String("Pagina"), Qt::CaseInsensitive) == 0) pagina = i;
        if (colunas[i].compare(QLatin1String("cdMatriz"), Qt::CaseInsensitive) == 0) matriz = i;
    }
    auto r = std::make_shared<TConjuntoDadosMemoria>(colunas);
    int n = 0;
    QVariant anterior;
    for (int l = 0; l < linhas.NumLinhas(); ++l) {
        QVariantList v;
        for (int i = 0; i < colunas.size(); ++i) v << linhas.Valor(l, i);
        // The test for the first row makes it open page 1 whatever its code is, since there is no
        // previous sow to compare with.
        if (matriz >= 0 && (l == 0 || v[matriz] != anterior)) ++n;
        if (matriz >= 0) anterior = v[matriz];
        // Written after the counter moves, so the first row of a new sow already carries her own
        // page.
        if (pagina >= 0) v[pagina] = n;
        r->AdicionaLinha(v);
    }
    return r;
}

// ---------------------------------------------------------------- the pages' controls

namespace {

// Searches the window's whole tree of children by object name and gives null when there is none,
// which callers use as the test for whether the page exists.
QWidget* pagina(TfmrRelManejo& j, const char* nome) { return j.findChild<QWidget*>(QLatin1String(nome)); }

using PaginaRelManejo::achado;
using PaginaRelManejo::grupo;
using PaginaRelManejo::periodo;
using PaginaRelManejo::poe;

TvdCheckBox* marca(QWidget* pai, const char* nome, const QString& texto, bool marcada = false) {
    // An existing box is returned as it is, so the text and the initial state passed in apply to a
    // new box and do not reset the user's choice.
    if (auto* c = achado<TvdCheckBox>(pai, nome)) return c;
    auto* c = new TvdCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    c->SetChecked(marcada);
    c->setMinimumHeight(18);
    poe(pai, c);
    return c;
}

// Builds the sales page once. A second call finds it by name and does nothing, which keeps the
// values already entered.
void criaControles(TfmrRelManejo& j) {
    const TGlobaisGranja& g = ContextoGranja;
    // The sales of sows or boars: no tree item offers them, so their filters are no page of the
    // tree; the callers that name the launcher set them.
    if (!pagina(j, "tabVendaMatrizes")) {
        // The window is the parent, so Qt deletes the page along with it and findChild can reach
        // it. The page stays hidden, yet its controls hold values that LeFiltrosListas reads like
        // those of a visible page.
        auto* p = new QWidget(&j);
        p->setObjectName(QStringLiteral("tabVendaMatrizes"));
        p->hide();
        auto* l = new QVBoxLayout(p);
        l->setAlignment(Qt::AlignTop);
        // The order of the two captions is a contract: LeFiltrosListas takes index 1 as boars and
        // anything else as sows.
        grupo(p, "rgTipoVenda", QString(), {Traduz(QStringLiteral("Matriz")), Traduz(QStringLiteral("Reprodutor"))});
        PaginaRelManejo::pesquisa(p, "seComprador", Traduz(QStringLiteral("Comprador")), PaginaRelManejo::configuraComprador);
        periodo(p, "gbPeriodoVenda", Traduz(QStringLiteral(" Período ")), "edInicioVenda", "edFimVenda");
        // The chosen index goes unchanged to the sales query as its order, so moving a caption
        // changes the sorting. The middle caption takes the farm's own name for the
        // identification, or "Brinco" while that is empty.
        grupo(p, "rgOrdemVenda", Traduz(QStringLiteral(" &Ordenar relatório por ")),
              {Traduz(QStringLiteral("Data")), g.ID1.nome.isEmpty() ? Traduz(QStringLiteral("Brinco")) : g.ID1.nome,
               Traduz(QStringLiteral("Comprador"))});
        marca(p, "ckMortesAproveitaveis", Traduz(QStringLiteral("Listar também as mortes aproveitáveis")));
    }
}

QString codigo(QWidget* pai, const char* nomePesquisa, const char* campo) {
    // A page without this lookup gives an empty code, the same result the filters use for no
    // choice.
    TvdSearch* s = achado<TvdSearch>(pai, nomePesquisa);
    return s ? CodigoEscolhido(s, campo) : QString();
}
int indice(QWidget* pai, const char* nome, int padrao = 0) {
    auto* r = achado<TvdRadioGroup>(pai, nome);
    // The default stands in for a missing control. An existing group returns its own index, which
    // may be negative if nothing is chosen.
    return r ? r->ItemIndex() : padrao;
}

QDate dataDe(QWidget* pai, const char* nome) {
    auto* d = achado<TvdDate>(pai, nome);
    // A missing control gives an invalid date, so the caller needs no separate test for it.
    return d ? d->GetData() : QDate();
}
}  // namespace

// Fills the group of fields that belongs to the printed item and leaves the other groups with
// their earlier values. A launcher may therefore rely on the fields of its own item and not on
// those of another. The launchers later read these fields through ContextoEventos().
void LeFiltrosListas(TfmrRelManejo& j, TFiltrosRelManejo& filtros) {
    // The pages' values as the window read them for the printed item, in the launchers' terms.
    TFiltrosListasAnimais& f = filtros.listas;
    // A read-only view of the same object that holds f: values are read from the general part and
    // written to its listas part.
    const TFiltrosRelManejo& x = filtros;
    // The item being printed goes before the one selected in the tree. RetornaModeloListagem
    // applies the same rule, which keeps filters and template on the same item when a report is
    // started from elsewhere.
    const int item = j.ItemImpresso > 0 ? j.ItemImpresso : j.ItemID();
    switch (item) {
    case 2:
        f.tipoMatrizes = x.tipoRelatorio;
        // A negative order, meaning no choice, becomes 0 and so the first order.
        f.ordemMatrizes = qMax(0, x.ordem);
        f.cicloMatrizes = x.ciclo;
        f.incluiMarras = x.incluirMarras;
        f.resumoMatrizes = x.resumo;
        f.ocultaFornecedorMatrizes = x.ocultarFornecedor;
        f.tentativasCobertura = x.tentativasCobertura;
        // Negative days are cut to 0, which ImprimeListaMatrizes reads as no limit and passes on
        // as an empty text.
        f.diasMatrizesDe = qMax(0, x.diasDe);
        f.diasMatrizesAte = qMax(0, x.diasAte);
        f.racaMatrizes = x.cdRaca;
        f.fornecedorMatrizes = x.cdFornecedor;
        // A room chosen earlier must not filter the list once its control is hidden, so it counts
        // only while visible.
        f.salaMatrizes = x.salaVisivel ? x.cdSala : QString();
        break;
    case 3:
        // As with the days of the sows, 0 stands for no age limit and reaches the query as an
        // empty text.
        f.idadeMarrasDe = qMax(0, x.idadeDe);
        f.idadeMarrasAte = qMax(0, x.idadeAte);
        f.ordemMarras = x.ordem;
        f.resumoMarras = x.resumo;
        f.ocultaFornecedorMarras = x.ocultarFornecedor;
        f.racaMarras = x.cdRaca;
        f.fornecedorMarras = x.cdFornecedor;
        break;
    case 4:
        f.tipoMachos = x.tipoRelatorio;
        f.ordemMachos = qMax(0, x.ordem);
        f.semSemen = x.naoListarSemens;
        f.semRufiao = x.naoListarRufioes;
        f.resumoMachos = x.resumo;
        f.ocultaFornecedorMachos = x.ocultarFornecedor;
        f.racaMachos = x.cdRaca;
        f.fornecedorMachos = x.cdFornecedor;
        break;
    case 5:
        f.fichaGrupo = x.fichaGrupo;
        // This flag picks the side that receives the code on the next line, and
        // MatrizFichaEscolhida later uses it to read the same side.
        f.matrizNoPlantel = x.matrizPlantel;
        (x.matrizPlantel ? f.matrizPlantel : f.matrizForaPlantel) = x.cdMatriz;
        // Both labels get the same text, so the message about a missing sow names the right field
        // whichever side is active.
        f.rotuloMatrizPlantel = f.rotuloMatrizForaPlantel = x.rotuloMatriz;
        // Ties two cards per sheet to printing a group. A card for one sow cannot share a sheet,
        // even if fichasPorFolha still holds 1.
        f.duasPorFolhaVisivel = x.fichaGrupo;
        f.fichasPorFolha = x.fichasPorFolha;
        // The next three fields combine in the launcher as forced || (visible && ticked). Visible
        // is fixed at true here, so the last two litters apply when either the two-per-sheet
        // option or the box itself asks for them.
        f.doisUltimosForcadoVisivel = x.fichaDuasPorFolha;
        f.doisUltimosVisivel = true;
        f.doisUltimos = x.fichaDoisUltimosPartos;
        f.historicoVacinacao = x.fichaHistoricoVacinacao;
        f.morteMaternidade = x.fichaMorteMaternidade;
        f.infoAdicionalMatriz = x.fichaInfoAdicional;
        f.espacoManejo = x.fichaEspacoManejo;
        // A title marks a card opened through a hyperlink. ImprimeFichaMatriz then leaves out the
        // vaccinations, the deaths and the vaccination forecast, even when their options are on.
        f.hiperlink = !j.TituloHiperlink.isEmpty();
        break;
    case 6:
        // each radio button asks for its own lookup
        f.machoNoPlantel = x.reprodutorPlantel;
        // Both lookups are read whatever the radio button says, and a missing one gives an empty
        // code. The launcher tests and uses the one that machoNoPlantel selects.
        f.machoPlantel = j.seReprodutor ? CodigoEscolhido(j.seReprodutor, "cdReprodutor") : QString();
        f.machoForaPlantel = j.seReprodutorForaPlantel ? CodigoEscolhido(j.seReprodutorForaPlantel, "cdReprodutor") : QString();
        f.rotuloMachoPlantel = f.rotuloMachoForaPlantel = x.rotuloReprodutor;
        f.fichaMachoInicio = x.inicio;
        f.fichaMachoFim = x.fim;
        f.tipoFichaMacho = x.tipoRelatorio;
        f.funcionarioObs = x.fichaMachoFuncionarioObs;
        f.infoAdicionalMacho = x.fichaMachoInfoAdicional;
        break;
    case 7:
        f.idadeLimiteAnestro = qMax(0, x.idadeSelecaoMarra);
        f.idadeCoberturaAnestro = qMax(0, x.idadeCoberturaMarra);
        f.ordemAnestro = x.ordem;
        f.racaAnestro = x.cdRaca;
        break;
    case 8:
    case 9:
        f.ciosSelecionados = x.cioSelecionados;
        // The flags are cleared first because the loop below can only set them; otherwise cycles
        // from an earlier reading would remain selected.
        for (bool& c : f.cio) c = false;
        // Each number sets the flag one place below it: "1, 3" sets cio[0] and cio[2]. Empty parts
        // are skipped, and text that is no number converts to 0 and falls outside 1 to 5, so it
        // cannot index beyond the array.
        for (const QString& n : x.cios.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (const int i = n.trimmed().toInt(); i >= 1 && i <= 5) f.cio[i - 1] = true;
        // The two flags switch the period and the age range on for the forecast. The list of
        // registered cycles passes its dates and ages on without looking at them.
        f.filtraPeriodoCio = x.cioPorPeriodo;
        f.filtraIdadeCio = x.cioPorIdade;
        f.cioInicio = x.inicio;
        f.cioFim = x.fim;
        f.idadeCioDe = qMax(0, x.idadeDe);
        f.idadeCioAte = qMax(0, x.idadeAte);
        break;
    case 72:
        f.estoqueMatrizes = x.estoqueMatrizes;
        f.estoqueMachos = x.estoqueReprodutores;
        f.estoqueLeitoes = x.estoqueLeitoes;
        // May be invalid when no date was entered; ImprimeEstoques then uses the reference date.
        f.dataEstoque = x.dataEstoque;
        break;
    case 86:
        f.retencaoInicio = x.inicio;
        f.retencaoFim = x.fim;
        f.racaRetencao = x.cdRaca;
        f.fornecedorRetencao = x.cdFornecedor;
        f.agrupamentoRetencao = x.agrupamento;
        break;
    default: break;
    }
    // The sales of sows or boars, from their own controls.
    if (QWidget* p = pagina(j, "tabVendaMatrizes")) {
        // Read whenever the page exists, whatever the item, because no case of the switch above
        // covers the sales.
        f.vendaReprodutores = indice(p, "rgTipoVenda") == 1;
        f.comprador = codigo(p, "seComprador", "cdEntidade");
        f.vendaInicio = dataDe(p, "edInicioVenda");
        f.vendaFim = dataDe(p, "edFimVenda");
        f.ordemVendas = indice(p, "rgOrdemVenda");
        f.mortesAproveitaveis = achado<TvdCheckBox>(p, "ckMortesAproveitaveis")->Checked();
    }
}

// ---------------------------------------------------------------- the launchers

namespace {

// An open, empty data set of the table for the template's sub-report.
void vazio(TvdQuery* q, const char* tabela, const char* chave, int valor = -1) {
    // Closed before the text changes, as the query may still be open from an earlier report.
    q->Close();
    // The condition is meant to match no record: with the default it reads, for example, SELECT *
    // FROM emrMatriz WHERE cdMatriz = -1. The result still has the table's columns, and it
    // replaces rows that an earlier report left in the shared query.
    q->SQL() = QStringList{QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(QLatin1String(tabela), QLatin1String(chave)).arg(valor)};
    q->Open();
}

void abreSQL(TvdQuery* q, const QStringList& sql) {
    // Replaces whatever the query held. Callers that still need something from the old rows, such
    // as their count, must take it before this call.
    q->Close();
    q->SQL() = sql;
    q->Open();
}

std::shared_ptr<const IConjuntoDados> dados(TvdQuery* q) { return ConjuntoDaConsulta(*q); }

using TProgresso = TProgressoRelManejo;

// Returns a copy, so a launcher works with the same values from start to end even if the window's
// filters change while it runs.
TFiltrosListasAnimais filtros(TfmrRelManejo& j) { return j.ContextoEventos().filtros.listas; }

// Expects qyGeral to be open with the report's rows. Auxiliary queries are attached by name and
// only when listed; with the default list none is, so rows left in them by another report do not
// reach this one.
void imprimeGeral(TfmrRelManejo& j, const QString& modelo, const QStringList& auxiliares = {}) {
    const QList<std::pair<QString, TvdQuery*>> todas = {
        {QStringLiteral("ppAux"), j.qyAux}, {QStringLiteral("ppAux2"), j.qyAux2}, {QStringLiteral("ppAux3"), j.qyAux3}, {QStringLiteral("ppAux4"), j.qyAux4}};
    j.Base().ImprimeDataSet(dados(j.qyGeral), modelo, [&](TRelatorio& r) {
        for (const auto& [nome, q] : todas)
            if (auxiliares.contains(nome)) r.DefineDados(nome, dados(q));
    });
}

// Does not return: after the message it throws EAbortSilencioso. Callers depend on this, since the
// code after them takes the field as filled in.
void erroObrigatorio(QWidget* foco, const QString& rotuloCampo) {
    if (foco) foco->setFocus();
    QString r = rotuloCampo;
    // The ampersand marks the shortcut letter in a caption and would look wrong in a message:
    // "&Matriz" becomes "Matriz".
    r.remove(QLatin1Char('&'));
    MensagemErro(QStringLiteral("O campo \"%p\" é obrigatório."), {r});
    throw EAbortSilencioso();
}

// Opens qyGeral with the query of the chosen type and then asks for the template, which
// RetornaModeloListagem derives from the same type. The two choices must stay in step, because the
// template prints the columns that the query returns.
void ImprimeListaMatrizes(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    const QString incluiMarras = f.incluiMarras ? QStringLiteral("S") : QStringLiteral("N");
    // The queries take the limits as text, where empty means no limit: 30 becomes "30" and 0
    // becomes "". A limit of zero days therefore cannot be asked for.
    const QString de = f.diasMatrizesDe > 0 ? QString::number(f.diasMatrizesDe) : QString();
    const QString ate = f.diasMatrizesAte > 0 ? QString::number(f.diasMatrizesAte) : QString();
    switch (f.tipoMatrizes) {
    case 0:
    case 1:
        // Types 0 and 1 are one query that differs in the discarded flag, "S" for type 1 and "N"
        // for type 0.
        j.AbreListaMatrizes(f.cicloMatrizes, f.racaMatrizes, f.fornecedorMatrizes, incluiMarras,
                            f.tipoMatrizes == 1 ? QStringLiteral("S") : QStringLiteral("N"), f.ordemMatrizes, f.salaMatrizes);
        break;
    case 2:
        // The same query routine as for types 0 and 1, told apart by the order: choice 2 is passed
        // as 12, which keeps the by-cycle orders away from the plain ones.
        TmrSQLListasAnimais::RetornaListaMatrizes(*j.qyGeral, f.cicloMatrizes, f.racaMatrizes, f.fornecedorMatrizes, incluiMarras,
                                                  QStringLiteral("N"), f.ordemMatrizes + 10, f.salaMatrizes);
        break;
    case 3:
        TmrSQLListasAnimais::AbreListaMatrizesGestantes(*j.qyGeral, f.cicloMatrizes, de, ate, f.racaMatrizes, f.fornecedorMatrizes,
                                                        f.tentativasCobertura, f.ordemMatrizes, f.salaMatrizes);
        break;
    case 4:
        TmrSQLListasAnimais::AbreListaMatrizesLactantes(*j.qyGeral, f.cicloMatrizes, de, ate, f.racaMatrizes, f.fornecedorMatrizes,
                                                        f.ordemMatrizes, f.salaMatrizes);
        break;
    case 5:
        mrSQLFirebird.AbreListaMatrizesVazias(*j.qyGeral, f.cicloMatrizes, de, ate, f.racaMatrizes, f.fornecedorMatrizes, f.ordemMatrizes,
                                              f.salaMatrizes);
        break;
    case 6:
        TmrSQLPreDescarte::RetornaMatrizesPreDescarte(*j.qyGeral, f.cicloMatrizes, f.salaMatrizes, f.ordemMatrizes, f.fornecedorMatrizes,
                                                      f.racaMatrizes);
        break;
    // An unknown type leaves before printing, since qyGeral could still hold the rows of another
    // report.
    default: return;
    }
    imprimeGeral(j, j.RetornaModeloListagem(f.resumoMatrizes));
}

void ImprimeListaMarras(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    // An age of 0 is sent as an empty text, that is, without a limit on that side.
    j.AbreListaMarras(f.racaMarras, f.fornecedorMarras, f.idadeMarrasDe > 0 ? QString::number(f.idadeMarrasDe) : QString(),
                      f.idadeMarrasAte > 0 ? QString::number(f.idadeMarrasAte) : QString(), f.ordemMarras);
    imprimeGeral(j, j.RetornaModeloListagem(f.resumoMarras));
}

void ImprimeListaMachos(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    // The pre-discard list has its own query, which takes no semen or teaser filter. The other
    // types share one query, with type 1 asking for the discarded boars.
    if (f.tipoMachos == 2)
        TmrSQLPreDescarte::RetornaReprodutoresPreDescarte(*j.qyGeral, f.racaMachos, f.ordemMachos, f.fornecedorMachos);
    else
        j.AbreListaReprodutores(f.racaMachos, f.fornecedorMachos, f.semSemen, f.tipoMachos == 1, f.semRufiao, f.ordemMachos);
    imprimeGeral(j, j.RetornaModeloListagem(f.resumoMachos));
}

void ImprimeVendasMatrizesReprodutores(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    // "R" asks for boars and "M" for sows. The same flag chooses the template in
    // RetornaModeloListagem, so rows and layout agree.
    TmrSQLVendasAnimais::RetornaVendaMatrizesReprodutores(*j.qyGeral, QString(), f.vendaInicio, f.vendaFim, f.comprador,
                                                          f.vendaReprodutores ? QStringLiteral("R") : QStringLiteral("M"), QString(),
                                                          f.ordemVendas, f.mortesAproveitaveis, QString());
    // There is no summary of the sales, hence false. The template is found under item 81, so that
    // has to be the current item when this launcher runs.
    imprimeGeral(j, j.RetornaModeloListagem(false));
}

void ImprimeFichaMatriz(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    // 1
    abreSQL(j.qyAux, {QStringLiteral("SELECT * FROM emrGrupoFichaMatriz WHERE ") + FiltroEmpresa() + QStringLiteral(" ORDER BY Ordem")});
    // Counted now because qyAux is loaded again further down with the vaccinations. The count also
    // sizes the progress, which has one step per sow of the group besides the fixed ones.
    const int grupo = j.qyAux->RecordCount();
    // 3, 4
    QString selecao;
    // A group is passed on as the selection made by SelecaoGrupo, a single sow as her code. Both
    // go through the same text variable, so the queries below need not know which it is.
    if (f.fichaGrupo) {
        if (grupo > 0) selecao = TmrSQLFichaMatriz::SelecaoGrupo();
        // Reached with an empty group. Without this stop the card queries would run with no sow to
        // select.
        if (selecao.isEmpty()) {
            j.ListaMatrizes->setFocus();
            MensagemErro(QStringLiteral("Selecione ao menos uma matriz para visualizar a ficha."));
            throw EAbortSilencioso();
        }
    } else {
        // An empty code ends in erroObrigatorio, which throws, so below this block the selection
        // is known to be filled.
        selecao = MatrizFichaEscolhida(f);
        if (selecao.isEmpty()) {
            const bool noPlantel = f.matrizNoPlantel;
            erroObrigatorio(noPlantel ? static_cast<QWidget*>(j.seMatriz) : j.seMatrizForaPlantel,
                            noPlantel ? f.rotuloMatrizPlantel : f.rotuloMatrizForaPlantel);
        }
    }
    // 2
    TProgresso progresso(j, grupo + 7);
    // 5
    const bool duasPorFolha = f.fichaGrupo && f.duasPorFolhaVisivel && f.fichasPorFolha == 1;
    // Worked out as in GeraFichasMatrizes, which decides what the card's rows contain. If one
    // formula changes, the other must follow, or the deaths sub-report would cover a different
    // span from the card.
    const bool doisUltimos = f.doisUltimosForcadoVisivel || (f.doisUltimosVisivel && f.doisUltimos);
    QString paginaFicha;
    // Loads qyGeral with the card rows and sets paginaFicha to "2" or "1", the cards per sheet.
    j.GeraFichasMatrizes(selecao, paginaFicha);
    progresso.Passo();
    // 6: the farm's row carries the spaces for the next operation (a sub-report prints once per row)
    j.EventosRelatorio->ZeraTentativas();
    abreSQL(j.qyAux2, {QStringLiteral("SELECT * FROM emrEmpresa WHERE ") + FiltroEmpresa()});
    progresso.Passo();
    // 7
    if (f.historicoVacinacao && !f.hiperlink) TmrSQLFichaMatriz::AbreVacinacoesMatriz(*j.qyAux, selecao);
    else vazio(j.qyAux, "emrMatriz", "cdMatriz");
    progresso.Passo();
    // 8
    if (f.morteMaternidade && !f.hiperlink) TmrSQLFichaMatriz::RetornaMortesLeitoesMatriz(*j.qyAux3, selecao, duasPorFolha || doisUltimos);
    else vazio(j.qyAux3, "emrMatriz", "cdMatriz");
    progresso.Passo();
    // 9
    if (f.infoAdicionalMatriz)
        mrSQLFirebird.RetornaInformacoesAdicionais(*j.qyAux4, 1, QDate(), QDate(), selecao, QString(), QString());
    else vazio(j.qyAux4, "emrInfoAdicional", "cdInfoAdicional");
    progresso.Passo();
    // 10: one card per sheet unless two share it (the page column pairs the sows)
    std::shared_ptr<const IConjuntoDados> linhas = dados(j.qyGeral);
    // the vaccination forecast of each sow, under her code (the sub-report follows the card's sow)
    const auto previsoes =
        PrevisoesVacinaFichas(j.Base().Conexao(), *linhas, j.ContextoEventos().filtros.fichaPrevisaoVacinacao && !f.hiperlink);
    // Done after the forecast has been read from the original rows. When two cards share a sheet,
    // the page numbers made with the rows are kept; otherwise each sow gets a page of her own.
    if (!duasPorFolha) linhas = UmaFichaPorPagina(*linhas);
    const QList<std::pair<QString, TvdQuery*>> aux = {
        {QStringLiteral("ppAux"), j.qyAux}, {QStringLiteral("ppAux2"), j.qyAux2}, {QStringLiteral("ppAux3"), j.qyAux3}, {QStringLiteral("ppAux4"), j.qyAux4}};
    j.Base().ImprimeDataSet(linhas, j.RetornaModeloListagem(false), [&](TRelatorio& r) {
        // The four sets are attached without a condition, which is why each was opened above,
        // empty where its option is off.
        for (const auto& [nome, q] : aux) r.DefineDados(nome, dados(q));
        r.DefineDados(QStringLiteral("ppPrevisaoVacina"), previsoes);
    });
    // Set after printing, so an abort or an error above leaves the window's earlier state in
    // place.
    j.SessaoFichaMatriz = paginaFicha;
    j.GrupoFichaMatrizGravado = true;
}

void ImprimeFichaReprodutor(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    // 1
    ValidaPeriodoDatas(f.fichaMachoInicio, f.fichaMachoFim, j.edInicioFichaMacho);
    // 2
    if (f.machoNoPlantel && f.machoPlantel.isEmpty()) erroObrigatorio(j.seReprodutor, f.rotuloMachoPlantel);
    // At most one of the two tests can apply, as they need opposite values of the flag. Each
    // throws when its code is missing, so the code chosen below is filled in.
    if (!f.machoNoPlantel && f.machoForaPlantel.isEmpty()) erroObrigatorio(j.seReprodutorForaPlantel, f.rotuloMachoForaPlantel);
    // 3
    TProgresso progresso(j, 8);
    const QString macho = f.machoNoPlantel ? f.machoPlantel : f.machoForaPlantel;
    // 4, 5
    const QString modelo = ModeloFichaReprodutor(f.tipoFichaMacho, f.funcionarioObs, vdAplicacao.GetMultiLanguage());
    TFiltroReprodutores filtro;
    filtro.cdReprodutor = macho;
    // Loads the boar's own record into qyAux for the card's sub-report.
    mrSQLFirebird.AbreReprodutores(*j.qyAux, filtro);
    progresso.Passo();
    // Names the sets this run has filled. The callback at the end attaches these and no others.
    QStringList aux{QStringLiteral("ppAux"), QStringLiteral("ppAux3")};
    // In the full card the matings are the main rows and the performance goes to qyAux2. In the
    // summary the performance takes the place of the main rows and qyAux2 is left alone.
    if (f.tipoFichaMacho == 1) {
        TmrSQLDesempenhoReprodutores::RetornaCoberturasReprodutor(*j.qyGeral, macho, f.fichaMachoInicio, f.fichaMachoFim);
        progresso.Passo();
        TmrSQLDesempenhoReprodutores::RetornaDesempenhoReprodutor(*j.qyAux2, macho, f.fichaMachoInicio, f.fichaMachoFim);
        aux << QStringLiteral("ppAux2");
    } else {
        TmrSQLDesempenhoReprodutores::RetornaDesempenhoReprodutor(*j.qyGeral, macho, f.fichaMachoInicio, f.fichaMachoFim);
    }
    progresso.Passo();
    // 6
    if (f.infoAdicionalMacho) mrSQLFirebird.RetornaInformacoesAdicionais(*j.qyAux3, 2, QDate(), QDate(), QString(), macho, QString());
    else vazio(j.qyAux3, "emrInfoAdicional", "cdInfoAdicional");
    progresso.Passo();
    // 7
    if (j.qyGeral->RecordCount() == 0) {
        // Without main rows there is no card to print, even if the boar's record or the additional
        // information was found.
        MensagemAtencao(QStringLiteral("Não foram encontradas informações para os parâmetros informados."));
        throw EAbortSilencioso();
    }
    // 8
    const QList<std::pair<QString, TvdQuery*>> todas = {
        {QStringLiteral("ppAux"), j.qyAux}, {QStringLiteral("ppAux2"), j.qyAux2}, {QStringLiteral("ppAux3"), j.qyAux3}};
    j.Base().ImprimePipeline(modelo, dados(j.qyGeral), [&](TRelatorio& r) {
        // The check matters for qyAux2: in the summary card it was not loaded here and could still
        // hold rows from another report.
        for (const auto& [nome, q] : todas)
            if (aux.contains(nome)) r.DefineDados(nome, dados(q));
    });
}

void ImprimeEstoques(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    // 1
    if (!f.estoqueMatrizes && !f.estoqueMachos && !f.estoqueLeitoes) {
        MensagemErro(QStringLiteral("Selecione os estoques que você deseja verificar."));
        throw EAbortSilencioso();
    }
    const QDate hoje = DataReferencia();
    // Without a valid date the stock is taken at the reference date. Since dia then equals hoje,
    // the step for past days is skipped.
    const QDate dia = f.dataEstoque.isValid() ? f.dataEstoque : hoje;
    // 3
    TProgresso progresso(j, MaximoProgressoEstoque(f.estoqueMatrizes, f.estoqueMachos, f.estoqueLeitoes));
    // 4
    int total = 0;
    // For a past day the stock is generated before it is queried. This has to come first because
    // it uses qyGeral and qyAux2, which the steps below load again with the rows to print.
    if (dia < hoje) {
        if (f.estoqueMatrizes) TmrSQLEstoqueRebanho::GeraEstoqueMatrizesData(*j.qyGeral, dia);
        progresso.Passo();
        if (f.estoqueMachos) TmrSQLEstoqueRebanho::GeraEstoqueReprodutores(*j.qyAux2, dia);
        progresso.Passo();
    }
    // 5
    if (f.estoqueMatrizes) {
        // The sow count comes from this call alone. The two breakdowns by state that follow are
        // printed but not added to the total.
        total = TmrSQLEstoqueRebanho::RetornaEstoqueMatrizesSituacao(*j.qyAux4, QString(), dia, QString());
        progresso.Passo();
        TmrSQLEstoqueRebanho::RetornaEstoqueMatrizesEstado(*j.qyGeral, 1, dia);
        progresso.Passo();
        TmrSQLEstoqueRebanho::RetornaEstoqueMatrizesEstado(*j.qyAux, 2, dia);
    } else {
        // Empties the three sow queries, so rows from an earlier report are neither printed nor
        // counted when the launcher later checks for any rows.
        for (TvdQuery* q : {j.qyAux4, j.qyGeral, j.qyAux}) vazio(q, "emrMatriz", "cdMatriz");
    }
    progresso.Passo();
    // 6
    if (f.estoqueMachos) total += TmrSQLEstoqueRebanho::RetornaEstoqueReprodutores(*j.qyAux2, QStringLiteral("'A','D'"), dia, false);
    else vazio(j.qyAux2, "emrReprodutor", "cdReprodutor");
    progresso.Passo();
    // 7
    if (f.estoqueLeitoes) total += mrSQLFirebird.RetornaComposicaoLotes(*j.qyAux3, QString(), dia);
    else vazio(j.qyAux3, "emrEmpresa", "cdEmpresa");
    progresso.Passo();
    // Stored before the test for zero, so the window does not keep the total of an earlier run
    // when this one stops.
    j.TotalAnimaisEstoque = total;
    // 8
    if (total == 0) {
        MensagemAtencao(QStringLiteral("Não há animais no estoque."));
        throw EAbortSilencioso();
    }
    bool algum = false;
    // A second test besides the total: a positive head count still prints nothing if the five sets
    // have no row between them. One row in any of them is enough to go on.
    for (TvdQuery* q : {j.qyGeral, j.qyAux, j.qyAux2, j.qyAux3, j.qyAux4}) algum = algum || q->RecordCount() > 0;
    if (!algum) {
        MensagemAtencao(QStringLiteral("Não foram encontradas informações para os parâmetros informados."));
        throw EAbortSilencioso();
    }
    // 2, 9: the report's own data set, the farm's row with the head count and the date
    TvdQuery estoque(&j.Base().Conexao());
    // The total and the date are written into the query as literals, so with 120 animals the
    // farm's row gains 120 as TotalAnimaisEstoque. The alias E. is joined directly to
    // FiltroEmpresa(), which works while that condition starts with a column name.
    abreSQL(&estoque, {QStringLiteral("SELECT E.*, ") + NumeroSQL(total, 0) + QStringLiteral(" AS TotalAnimaisEstoque, ") +
                           mrSQLFirebird.getFormatedDate(dia) + QStringLiteral(" AS dtEstoque FROM emrEmpresa E WHERE E.") + FiltroEmpresa()});
    const QList<std::pair<QString, TvdQuery*>> todas = {{QStringLiteral("ppGeral"), j.qyGeral}, {QStringLiteral("ppAux"), j.qyAux},
                                                        {QStringLiteral("ppAux2"), j.qyAux2},   {QStringLiteral("ppAux3"), j.qyAux3},
                                                        {QStringLiteral("ppAux4"), j.qyAux4}};
    j.Base().ImprimePipeline(QStringLiteral("mrEstoqueCompleto.rtm"), dados(&estoque), [&](TRelatorio& r) {
        // The rows by animal type go in as sub-reports, ppGeral among them, under the single farm
        // row that is the main data.
        for (const auto& [nome, q] : todas) r.DefineDados(nome, dados(q));
    });
}

void ImprimeMarrasAnestro(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    const TGlobaisGranja& g = ContextoGranja;
    // An age of 0 counts as not entered and gives way to the farm's target. The conversion to int
    // drops any fraction: 150.8 becomes 150.
    const int limite = f.idadeLimiteAnestro > 0 ? f.idadeLimiteAnestro : int(g.Meta(QStringLiteral("IdadeSelecaoLeitoa_R")));
    // The same rule for the mating age, with the farm's own setting as the fallback.
    const int cobertura = f.idadeCoberturaAnestro > 0 ? f.idadeCoberturaAnestro : int(g.IdadeCoberturaLeitoa_R);
    TmrSQLListasAnimais::RetornaMarrasEmAnestro(*j.qyGeral, limite, 0, cobertura, f.racaAnestro, f.ordemAnestro);
    imprimeGeral(j, QStringLiteral("mrAnestro.rtm"));
}

// An empty result means that the cycles are not filtered. If the filter is on but nothing is
// ticked, the function throws instead, so that case cannot pass for a request for every cycle.
// Ticking the second and third gives "2,3".
QString ciosEscolhidos(TfmrRelManejo& j, const TFiltrosListasAnimais& f) {
    if (!f.ciosSelecionados) return {};
    const QString lista = ListaCiosMarra(f.cio);
    if (lista.isEmpty()) {
        if (j.gbCiosSelecionados) j.gbCiosSelecionados->setFocus();
        MensagemErro(Traduz(QStringLiteral("Selecione ao menos um cio para visualizar o relatório")));
        throw EAbortSilencioso();
    }
    return lista;
}

void ImprimePrevisaoCioMarras(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    // The dates are checked even when the period filter is off and they will not be used.
    ValidaPeriodoDatas(f.cioInicio, f.cioFim, j.edInicioCio);
    const QString cios = ciosEscolhidos(j, f);
    // With the filter off, invalid dates go to the query in place of those still shown on the
    // page. The ages below are handled in the same way, with 0 as the neutral value.
    const QDate inicio = f.filtraPeriodoCio ? f.cioInicio : QDate(), fim = f.filtraPeriodoCio ? f.cioFim : QDate();
    const int de = f.filtraIdadeCio ? f.idadeCioDe : 0, ate = f.filtraIdadeCio ? f.idadeCioAte : 0;
    mrSQLFirebird.RetornaCiosPrevistos(*j.qyGeral, cios, inicio, fim, de, ate);
    imprimeGeral(j, QStringLiteral("mrPrevisaoCioMarra.rtm"));
}

void ImprimeCiosMarrasRegistrados(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    ValidaPeriodoDatas(f.cioInicio, f.cioFim, j.edInicioCio);
    const QString cios = ciosEscolhidos(j, f);
    // The values go to the query as read, 0 for an age that was not entered; the period and age
    // switches of the forecast are not consulted.
    TmrSQLListasAnimais::RetornaCiosMarras(*j.qyGeral, cios, f.idadeCioDe, f.idadeCioAte, f.cioInicio, f.cioFim);
    imprimeGeral(j, QStringLiteral("mrCioMarra.rtm"));
}

void ImprimeTaxaRetencao(TfmrRelManejo& j) {
    const TFiltrosListasAnimais f = filtros(j);
    TvdQuery metas(&j.Base().Conexao());
    // The farm's retention targets, kept in a query of this function because qyGeral and qyAux
    // hold the two results below.
    abreSQL(&metas, {QStringLiteral("SELECT * FROM emrMetaTaxaRetencao WHERE ") + FiltroEmpresa()});
    TmrSQLAnalisesMatrizes::RetornaRetencaoLeitoas(*j.qyGeral, f.racaRetencao, f.retencaoInicio, f.retencaoFim, f.fornecedorRetencao,
                                                   f.agrupamentoRetencao);
    // The same filters as the call above with the summary grouping instead of the chosen one, so
    // both cover the same gilts. A filter added to one call must be added to the other, or the
    // summary would no longer match the detail.
    TmrSQLAnalisesMatrizes::RetornaRetencaoLeitoas(*j.qyAux, f.racaRetencao, f.retencaoInicio, f.retencaoFim, f.fornecedorRetencao,
                                                   TmrSQLAnalisesMatrizes::RetencaoResumo);
    j.Base().ImprimeDataSet(dados(j.qyGeral), QStringLiteral("mrRetencoesLeitoas.rtm"), [&](TRelatorio& r) {
        r.DefineDados(QStringLiteral("ppAux"), dados(j.qyAux));
        r.DefineDados(QStringLiteral("ppMetaRetencao"), dados(&metas));
    });
}

}  // namespace

QList<std::pair<QString, std::function<void(TComponenteImpresso&)>>> EventosCompartilhadosRelManejo(
    const std::shared_ptr<TEventosRelManejo>& eventos) {
    using H = TmrEventosRelatorioFichaMatrizHelper;
    // The data sets that the handler for the operation space may work with, captured by value in
    // the function below because this list ends with the call.
    const QStringList dados{QStringLiteral("ppGeral"), QStringLiteral("ppAux"), QStringLiteral("ppAux2"), QStringLiteral("ppAux3"),
                            QStringLiteral("ppAux4")};
    // The key is the name under which an event is looked up, so it must be kept letter for letter.
    // Most handlers need nothing beyond the component and are given directly.
    return {{QStringLiteral("eventoMostrarPesoDaMatriz"), &H::eventoMostrarPesoDaMatriz},
            {QStringLiteral("eventoMostrarAEspessuraDoToucinho"), &H::eventoMostrarAEspessuraDoToucinho},
            {QStringLiteral("eventoMostrarMachoEFemea"), &H::eventoMostrarMachoEFemea},
            {QStringLiteral("eventoMostrarBaixaViabilidade"), &H::eventoMostrarBaixaViabilidade},
            {QStringLiteral("eventoFichaMatrizEspacoRegistroOperacao"),
             [eventos, dados](TComponenteImpresso& c) {
                 // The option is read when the event runs, not when the list is built, so it
                 // follows the filters of the report being printed. The captured shared pointer
                 // keeps the events object alive for as long as the handler exists.
                 H::eventoFichaMatrizEspacoRegistroOperacao(c, eventos->contexto.filtros.listas.espacoManejo, dados);
             }},
            {QStringLiteral("eventoAlterarLarguraDaColuna"), &TmrEventosRelatorioAgendaHelper::eventoAlterarLarguraDaColuna}};
}

// ---------------------------------------------------------------- the window's hooks

QString TfmrRelManejo::RetornaModeloListagem(bool resumo) {
    // Gathers the choice for ModeloListagem, taking from the filters the fields that belong to the
    // current item. Fields not set here keep the defaults of TEscolhaModelo. The summary comes as
    // a parameter because each launcher knows its own flag.
    const TFiltrosListasAnimais f = ContextoEventos().filtros.listas;
    TEscolhaModelo e;
    // The same precedence as in LeFiltrosListas; if they differed, the template could belong to
    // one item and the filters to another.
    e.item = ItemImpresso > 0 ? ItemImpresso : ItemID();
    e.resumo = resumo;
    e.faseBotao = CodigoFase();
    switch (e.item) {
    case 2:
        e.tipo = f.tipoMatrizes;
        e.ocultaFornecedor = f.ocultaFornecedorMatrizes;
        break;
    case 3: e.ocultaFornecedor = f.ocultaFornecedorMarras; break;
    case 4:
        e.tipo = f.tipoMachos;
        e.ocultaFornecedor = f.ocultaFornecedorMachos;
        break;
    case 81: e.reprodutor = f.vendaReprodutores; break;
    // Taken from the control itself, since the list filters have no field for the type of lot
    // card.
    case 31: case 41: case 51: case 61: e.tipo = rgFicha->ItemIndex(); break;
    default: break;
    }
    return ModeloListagem(e);
}

void TfmrRelManejo::GeraFichasMatrizes(const QString& matrizes, QString& paginaFicha) {
    const TFiltrosListasAnimais f = ContextoEventos().filtros.listas;
    // Two cards share a sheet when a group is printed and fichasPorFolha is 1. The field is an
    // index, so 1 is its second choice and yields "2", while a single sow yields "1" whatever the
    // index holds.
    const bool duasPorFolha = f.fichaGrupo && f.duasPorFolhaVisivel && f.fichasPorFolha == 1;
    const bool doisUltimos = f.doisUltimosForcadoVisivel || (f.doisUltimosVisivel && f.doisUltimos);
    // Generates the rows with the pairing and the litter limit already applied; ImprimeFichaMatriz
    // renumbers the pages afterwards when the sheet is not shared.
    TmrSQLFichaMatriz::GeraFichaMatriz(*qyGeral, matrizes, duasPorFolha, doisUltimos);
    paginaFicha = duasPorFolha ? QStringLiteral("2") : QStringLiteral("1");
}

void TfmrRelManejo::AbreListaMarras(const QString& racas, const QString& fornecedor, const QString& idadeDe, const QString& idadeAte,
                                    int ordem) {
    // Leaves its result open in qyGeral, which ImprimeListaMarras prints next. The ages arrive as
    // text, empty for no limit.
    TmrSQLListasAnimais::AbreListaMarras(*qyGeral, QString(), racas, fornecedor, idadeDe, idadeAte, ordem);
}

void TfmrRelManejo::AbreListaMatrizes(const QString& ciclo, const QString& racas, const QString& fornecedor, const QString& incluiMarras,
                                      const QString& descartadas, int ordem, const QString& sala) {
    // Serves both the active and the discarded list: descartadas is "S" or "N", as is
    // incluiMarras. The rows are left open in qyGeral for the caller to print.
    TmrSQLListasAnimais::RetornaListaMatrizes(*qyGeral, ciclo, racas, fornecedor, incluiMarras, descartadas, ordem, sala);
}

void TfmrRelManejo::AbreListaReprodutores(const QString& racas, const QString& fornecedor, bool semSemen, bool descartados,
                                          bool semRufiao, int ordem) {
    // Also leaves its rows in qyGeral, so calling another of these methods before printing would
    // replace them.
    TmrSQLListasAnimais::RetornaListaReprodutores(*qyGeral, racas, fornecedor, semSemen, descartados, semRufiao, ordem);
}

void RegistraLancadoresListas(TfmrRelManejo& j) {
    // Comes first so that the sales page exists by the time the filters are read for a report.
    criaControles(j);
    using F = void (*)(TfmrRelManejo&);
    // Callers start a report by these texts, so renaming a function does not require a new text,
    // but changing a text breaks whoever uses it.
    const std::pair<const char*, F> lancadores[] = {{"ImprimeListaMatrizes", ImprimeListaMatrizes},
                                                    {"ImprimeListaMarras", ImprimeListaMarras},
                                                    {"ImprimeListaMachos", ImprimeListaMachos},
                                                    {"ImprimeVendasMatrizesReprodutores", ImprimeVendasMatrizesReprodutores},
                                                    {"ImprimeFichaMatriz", ImprimeFichaMatriz},
                                                    {"ImprimeFichaReprodutor", ImprimeFichaReprodutor},
                                                    {"ImprimeEstoques", ImprimeEstoques},
                                                    {"ImprimeMarrasAnestro", ImprimeMarrasAnestro},
                                                    {"ImprimePrevisaoCioMarras", ImprimePrevisaoCioMarras},
                                                    {"ImprimeCiosMarrasRegistrados", ImprimeCiosMarrasRegistrados},
                                                    {"ImprimeTaxaRetencao", ImprimeTaxaRetencao}};
    // The call's own data is ignored, because the launchers take their choices from the window's
    // filters. The function pointer is copied into the handler, as the local array ends with this
    // function, while the window is held by reference and must outlive the handler.
    for (const auto& [nome, f] : lancadores) j.RegistraLancador(QString::fromLatin1(nome), [&j, f](const TChamadaRelatorio&) { f(j); });
}
