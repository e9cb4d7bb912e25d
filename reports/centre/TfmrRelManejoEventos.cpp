// The window's side of the template callbacks: the registry bound into every report it prints
// and the context the callbacks read, taken from the window when it prints; the values of the
// filter pages the launchers read.
#include "reports/centre/EventosRelManejo.h"
#include "reports/centre/FiltrosRelManejo.h"
#include "reports/centre/ModelosRelManejo.h"
#include "reports/centre/LancadoresRebanho2.h"
#include "reports/centre/TfmrRelManejo.h"
#include "reports/centre/LancadoresListas.h"
#include "reports/centre/LancadoresVendas.h"
#include "reports/centre/LancadoresLotesFechados.h"
#include "reports/centre/SelecaoLotesFechados.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "reports/centre/OpcoesRelManejo.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

// Connects the window to the reports it prints. As a report starts, the LigaEventos hook pushes it
// on a stack, has ContextoEventos take a fresh snapshot of the window, and registers the callbacks
// that read it; the AoFinalizar hook pops the entry and finishes that report. ContextoEventos gets
// its filter values from LeFiltros, which reads the controls that belong to the item in print, and
// then passes the same structure to the list, sales and herd readers. One registry serves the
// reports in print, so its context is replaced whenever another report starts.
void TfmrRelManejo::LigaEventosRelatorio() {
    EventosRelatorio = std::make_shared<TEventosRelManejo>();
    // The reports in print, innermost last (a linked report prints inside another): each
    // print's end takes its own off, with the item it printed.
    auto impressos = std::make_shared<std::vector<std::pair<TRelatorio*, int>>>();
    Base().LigaEventos = [this, impressos](TRelatorio& relatorio) {
        // Goes on with item 0 and gets its real number once the context is built. The number is
        // kept here because a linked report overwrites the shared context, while the outer report
        // still needs its own item when it ends.
        impressos->emplace_back(&relatorio, 0);
        EventosRelatorio->contexto = ContextoEventos();
        impressos->back().second = EventosRelatorio->contexto.item;
        // Registered after the context is filled, and before AntesDeImprimirRelManejo, which works
        // on that same context.
        TEventosRelManejo::Registra(EventosRelatorio, relatorio);
        ConfiguraLinks(relatorio);
        AntesDeImprimirRelManejo(relatorio.Modelo(), EventosRelatorio->contexto);
    };
    // The init-capture copies the hook already installed before the assignment replaces it, so the
    // earlier hook goes on running from inside this one. Both lambdas share the stack through the
    // shared_ptr, which outlives this method.
    Base().AoFinalizar = [historico = Base().AoFinalizar, impressos] {
        std::pair<TRelatorio*, int> impresso{nullptr, 0};
        // The entry comes off before the earlier hook runs, so an exception there cannot leave a
        // finished report on top of the stack. An end with no matching start finds the stack
        // empty, keeps the null report and skips the finishing call.
        if (!impressos->empty()) {
            impresso = impressos->back();
            impressos->pop_back();
        }
        if (historico) historico();
        if (impresso.first) FinalizaRelatorioRelManejo(impresso.first->Modelo(), impresso.second);
    };
    AoClicarArea = [this](const TAreaClicavel& a) { AoClicarHiperlink(a); };
}

// Most values are copied at the moment of the call, so later changes to the controls do not reach
// a report already started. The connection pointer and the two callbacks lead back to live
// objects: the context must not be used after the window is destroyed.
TContextoRelManejo TfmrRelManejo::ContextoEventos() {
    TContextoRelManejo x;
    // A positive ItemImpresso wins over the tree: with 43 there and node 2 selected, the context
    // is for 43. Zero or a negative value falls back to the selected node.
    x.item = ItemImpresso > 0 ? ItemImpresso : ItemID();
    x.fase = CodigoFase();
    // a launcher called by name prints no tree item: the chosen node is not its title
    if (const QTreeWidgetItem* no = TreeView1 && !m_lancadorNomeado ? TreeView1->currentItem() : nullptr) x.tituloItem = no->text(0);
    x.TituloHiperlink = TituloHiperlink;
    x.esquemaCor = static_cast<int>(Base().Config.esquemaCor);
    x.destino = Base().Destino;
    x.conexao = &Base().Conexao();
    x.totalAnimaisEstoque = TotalAnimaisEstoque;
    x.secoes = SecoesRelatorio;
    x.semFiltroSala = SemFiltroSala();
    x.traducao = vdAplicacao.GetMultiLanguage();
    // Read for the item settled above, not for the selected node, since the two can differ. The
    // three readers that follow receive the structure with these values already in it.
    x.filtros = LeFiltros(x.item);
    LeFiltrosListas(*this, x.filtros);
    LeFiltrosVendas(*this, x.filtros);
    LeFiltrosRebanho2(*this, x.filtros);
    // Runs later, while the report prints, and writes the filter text back into the window.
    x.DefineFiltroRelatorio = [this](const QString& filtro) { FiltroRelatorio = filtro; };
    x.MostraLocalizacao = [this](bool mostra) {
        if (pnSalaMatrizes) pnSalaMatrizes->setVisible(mostra);
    };
    return x;
}

namespace {
// A null control counts as unticked, so LeFiltros can ask for a box without checking that it
// exists.
bool marcado(const TvdCheckBox* c) { return c && c->Checked(); }
// Checked and not hidden by its page's layout (whatever page is up now).
bool marcadoVisivel(const TvdCheckBox* c) { return marcado(c) && !c->isHidden(); }
// A missing group reads as 0, the same as its first option. A group with nothing chosen can give a
// negative index, which passes through unchanged; the general report tests for that.
int indice(const TvdRadioGroup* r) { return r ? r->ItemIndex() : 0; }
// Takes a plain QWidget and casts it: null, another kind of control or an index outside the list
// gives empty text. The mnemonic mark is removed, so "&Mês" comes back as "Mês"; spaces stay, and
// callers that mind them trim the result.
QString texto(const QWidget* r) {
    if (const auto* g = qobject_cast<const TvdRadioGroup*>(r)) {
        const int i = g->ItemIndex();
        QString t = i >= 0 && i < g->Items().size() ? g->Items().at(i) : QString();
        return t.remove(QLatin1Char('&'));
    }
    return {};
}
// Blank, missing and non-numeric text all read as 0: " 12 " gives 12, "12a" gives 0. Callers
// cannot tell a typed 0 from an empty box.
int inteiro(const TvdEdit* e) {
    if (!e) return 0;
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}
// Returns a null QDate when there is no control or no readable date, so the result has to be
// tested with isValid().
QDate dataDe(const TvdDate* d) {
    if (!d) return {};
    try {
        return d->GetData();
    } catch (const std::exception&) {
        return {};  // a text that is no date: checked by the launcher's period check
    }
}
// The chosen row's field of a filled lookup; empty for a blank one.
QString campo(TvdSearch* s, const char* nome) {
    // Blank text ends the lookup here, before the row is asked for a field.
    if (!s || s->text().trimmed().isEmpty()) return {};
    const TvdField f = s->RetornaCampo(QLatin1String(nome));
    // A field the row does not have reads as empty too, just like a blank lookup.
    return f.Existe() ? f.AsString().trimmed() : QString();
}
QString semAtalho(QString t) { return t.remove(QLatin1Char('&')); }
}  // namespace

// Fills the values common to all items, then the ones of the item's own page, then the performance
// dates. Fields of other pages keep their defaults, so a callback should rely only on those its
// item fills. A new item needs its own case, or it gets the common values alone.
TFiltrosRelManejo TfmrRelManejo::LeFiltros(int item) const {
    TFiltrosRelManejo f;
    if (item < 0) item = ItemID();
    f.informacoesFinanceiras = marcado(ckInformacoesFinanceiras);
    // An empty selection means no restriction and is spelled out as the full list of situations, 0
    // to 6.
    f.situacoesPlanilha = SituacoesPlanilhaAtual.isEmpty() ? QStringLiteral("0,1,2,3,4,5,6") : SituacoesPlanilhaAtual;
    // Starting value from the farm setting; the general report and the phase performance replace
    // it below with the visibility of their own panel.
    f.hospitalVisivel = ContextoGranja.flHospital == QLatin1String("V");
    f.legendaDesempenho = marcado(cbLegendaDesempRep);
    f.legendaGeral = marcado(cbMirelGeralLegenda);
    f.legendaMapaCoberturas = marcado(cbMapaCobLegenda);
    // A combo with nothing selected has index -1, which is raised to 0 here.
    f.diaSemanaMapaCobertura = cbDiaSemana1 ? qMax(0, cbDiaSemana1->currentIndex()) : 0;
    // One supplier lookup feeds both the supplier and the origin fields, so either name gives the
    // same answer. Passing nullptr for a lookup leaves its fields empty.
    const auto lookups = [&f](TvdSearch* raca, TvdSearch* fornecedor) {
        f.cdRaca = campo(raca, "cdRaca");
        f.raca = campo(raca, "nmRaca");
        f.cdFornecedor = f.cdProcedencia = campo(fornecedor, "cdEntidade");
        f.fornecedor = f.procedencia = campo(fornecedor, "nmEntidade");
    };
    switch (item) {
    case 2:  // sow list
        // Read first because the coverage attempts and the day range below depend on it.
        f.tipoRelatorio = indice(rgMatrizes);
        f.ordem = indice(rgOrdemMatrizes);
        f.ciclo = ednuCiclos ? ednuCiclos->text().trimmed() : QString();
        f.incluirMarras = marcado(ckMarras);
        f.resumo = marcado(ckResumoMatrizes);
        f.ocultarFornecedor = marcado(ckOcultarFornecedor);
        // Needs type 3 as well as the tick: a box left ticked while another type is chosen has no
        // effect.
        f.tentativasCobertura = f.tipoRelatorio == 3 && marcado(ckTentativasCobertura);
        // The day range is read from type 3 upwards. With type 2, days still typed in the boxes
        // are ignored and the fields keep their defaults.
        if (f.tipoRelatorio >= 3) {
            f.diasDe = inteiro(edDiasMatrizesI);
            f.diasAte = inteiro(edDiasMatrizesF);
        }
        lookups(seRacaMatrizes, seFornecedorMatrizes);
        // The room is read only when the farm's location setting is "A" or "M"; otherwise both
        // room fields stay empty even if the lookup holds text.
        f.salaVisivel = f.localizacaoVisivel =
            ContextoGranja.flLocalizacao == QLatin1String("A") || ContextoGranja.flLocalizacao == QLatin1String("M");
        if (f.salaVisivel) {
            f.cdSala = campo(seSalaMatrizes, "cdSala");
            f.localizacao = campo(seSalaMatrizes, "nmSala");
        }
        break;
    case 3:  // gilt list
        f.ordem = indice(rgOrdemMarra);
        f.idadeDe = inteiro(edIdadeMarraI);
        f.idadeAte = inteiro(edIdadeMarraF);
        f.resumo = marcado(ckResumoMarras);
        f.ocultarFornecedor = marcado(ckOcultarFornecedorMarras);
        lookups(seRacaMarras, seFornecedorMarras);
        break;
    case 4:  // boar list
        f.tipoRelatorio = indice(rgMachos);
        f.ordem = indice(rgOrdemMachos);
        // Type 2 switches off this option and the three after it, whatever their boxes say; the
        // age range and the lookups still apply.
        f.naoListarSemens = f.tipoRelatorio != 2 && marcado(ckNaoListarSemens);
        f.naoListarRufioes = f.tipoRelatorio != 2 && marcado(ckNaoListarRufioes);
        f.resumo = f.tipoRelatorio != 2 && marcado(ckResumoMachos);
        f.ocultarFornecedor = f.tipoRelatorio != 2 && marcado(ckOcultarFornecedorMachos);
        f.idadeDe = inteiro(edIdadeMachoI);
        f.idadeAte = inteiro(edIdadeMachoF);
        lookups(seRacaMachos, seFornecedorMachos);
        break;
    case 5: {  // sow card
        // Mode 1 prints a group of cards, and only then does the page choice count. Mode 1 with
        // page option 1 gives two cards per sheet; mode 0 with the same page option gives
        // fichasPorFolha 0 and a single card.
        f.fichaGrupo = indice(rgFichaMatrizModo) == 1;
        f.fichasPorFolha = f.fichaGrupo ? indice(rgFichaMatrizPagina) : 0;
        f.fichaDuasPorFolha = f.fichaGrupo && f.fichasPorFolha == 1;
        // Without the out-of-herd button, the sow is taken to be in the herd. This choice decides
        // which lookup and which label are used next.
        f.matrizPlantel = !rbMatrizForaPlantel || !rbMatrizForaPlantel->isChecked();
        TvdSearch* s = f.matrizPlantel ? seMatriz : seMatrizForaPlantel;
        // A group of cards carries no sow code, so one left in the lookup does not narrow it.
        if (!f.fichaGrupo) f.cdMatriz = campo(s, "cdMatriz");
        if (QRadioButton* rb = f.matrizPlantel ? rbMatrizPlantel : rbMatrizForaPlantel) f.rotuloMatriz = semAtalho(rb->text());
        // Two cards per sheet turn off the options that use this flag and force the last two
        // farrowings on, whatever the boxes say.
        const bool unica = !f.fichaDuasPorFolha;
        f.fichaEspacoManejo = marcado(ckEspacoManejo) && (f.fichaGrupo || f.matrizPlantel);
        f.fichaEspacoLeitoes = unica && marcado(ckEspacoLeitoes);
        f.fichaHistoricoVacinacao = unica && marcado(ckHistoricoVacinacao);
        f.fichaPrevisaoVacinacao = unica && marcado(ckPrevisaoVacinacao);
        f.fichaDoisUltimosPartos = f.fichaDuasPorFolha || marcado(ck2UltimosPartos);
        f.fichaMorteMaternidade = marcado(ckMorteMaternidade);
        f.fichaInfoAdicional = unica && marcado(ckInfoAdicionalMatriz);
        break;
    }
    case 6: {  // boar card
        f.reprodutorPlantel = !rbReprodutorForaPlantel || !rbReprodutorForaPlantel->isChecked();
        f.cdReprodutor = campo(seReprodutor, "cdReprodutor");
        if (f.cdReprodutor.isEmpty()) f.cdReprodutor = campo(seReprodutorForaPlantel, "cdReprodutor");
        if (QRadioButton* rb = f.reprodutorPlantel ? rbReprodutorPlantel : rbReprodutorForaPlantel) f.rotuloReprodutor = semAtalho(rb->text());
        f.tipoRelatorio = indice(rgFichaMacho);
        f.fichaMachoCompleta = f.tipoRelatorio == 1;
        f.fichaMachoFuncionarioObs = f.fichaMachoCompleta && marcado(ckMostrarFuncionarioObs);
        f.fichaMachoInfoAdicional = marcado(ckInfoAdicionalMacho);
        f.inicio = dataDe(edInicioFichaMacho);
        f.fim = dataDe(edFimFichaMacho);
        break;
    }
    case 7:  // gilts in anoestrus
        f.idadeSelecaoMarra = inteiro(edIdadeLimiteAnestro);
        f.idadeCoberturaMarra = inteiro(edIdadeCoberturaAnestro);
        f.ordem = indice(rgOrdemAnestro);
        lookups(seRacaAnestro, nullptr);
        break;
    case 8:
    case 9: {  // gilt heats
        // Item 9 applies both the period and the age range; item 8 applies the ones whose buttons
        // are checked. A range not applied keeps its defaults even if its boxes are filled.
        f.cioPorPeriodo = item == 9 || (rbFiltrarPeriodo && rbFiltrarPeriodo->isChecked());
        f.cioPorIdade = item == 9 || (rbFiltrarIdade && rbFiltrarIdade->isChecked());
        if (f.cioPorPeriodo) {
            f.inicio = dataDe(edInicioCio);
            f.fim = dataDe(edFimCio);
        }
        if (f.cioPorIdade) {
            f.idadeDe = inteiro(edIdadeCioI);
            f.idadeAte = inteiro(edIdadeCioF);
        }
        f.cioSelecionados = rbCioSelecionados && rbCioSelecionados->isChecked();
        if (f.cioSelecionados) {
            // Unticked boxes go in as false instead of being skipped, so a position in the list
            // still tells which box it came from.
            QList<bool> cios;
            for (TvdCheckBox* c : ckCios) cios << marcado(c);
            f.cios = CiosSelecionados(cios);
        }
        break;
    }
    case 72:  // stock
        f.dataEstoque = dataDe(edDataEstoque);
        // A box hidden by the page's layout counts as unticked, even if its tick remains from
        // before.
        f.estoqueMatrizes = marcadoVisivel(ckEstoqueMatrizes);
        f.estoqueReprodutores = marcadoVisivel(ckEstoqueReprodutores);
        f.estoqueLeitoes = marcadoVisivel(ckEstoqueLeitoes);
        break;
    case 86:  // gilt retention
        f.inicio = dataDe(edInicioRetencao);
        f.fim = dataDe(edFimRetencao);
        f.agrupamento = indice(rgAgrupamentoRetencao);
        lookups(seRacaRetencao, seFornecedorRetencao);
        break;
    case 12:
    case 14:  // covered sows and covering map
        f.inicio = dataDe(edInicioMapaCob);
        f.fim = dataDe(edFimMapaCob);
        // Found by object name inside the page control; if the group is not there, both grouping
        // fields keep their defaults.
        if (auto* r = vdPageControl1->findChild<TvdRadioGroup*>(QStringLiteral("rgAgrupamentoMapaCob"))) {
            f.agrupamentoMapaCobertura = indice(r);
            f.agrupamentoCobertas = texto(r).trimmed();
        }
        break;
    case 13:
    case 23: {  // performance
        f.tipoRelatorio = indice(rgTipoRelatorioDesempRep);
        f.grupoDesempenho = indice(rgGrupoDesempenho);
        f.periodoDesempenho = indice(rgPeriodoDesempenho);
        f.textoPeriodoDesempenho = texto(rgPeriodoDesempenho);
        // isHidden() tells whether the control itself was hidden, not whether its page is up, so
        // the value survives a page change. Text left in a hidden control is ignored.
        f.ciclo = nuCiclo && !nuCiclo->isHidden() ? nuCiclo->text().trimmed() : QString();
        f.racaVisivel = pnRacaDesempenho && !pnRacaDesempenho->isHidden();
        // A hidden breed panel passes nullptr, which empties the breed. This has to run before the
        // comparison of breeds, which then puts its own list in cdRaca: codes 3 and 7 become
        // "3,7".
        lookups(f.racaVisivel ? seRacaDesempenho : nullptr, seProcedenciaDesempenho);
        // comparing breeds: the chosen breeds' codes
        if (gbComparaRacas && !gbComparaRacas->isHidden()) f.cdRaca = CodigosRacasComparadas.join(u',');
        if (seGrupoCoberturaDesempenho && !seGrupoCoberturaDesempenho->isHidden()) {
            f.cdGrupoCobertura = seGrupoCoberturaDesempenho->text().trimmed();
            f.grupoCobertura = f.cdGrupoCobertura;
        }
        f.idade1CioDe = inteiro(edIdade1CioI);
        f.idade1CioAte = inteiro(edIdade1CioF);
        f.cioCobertura = edCioCobertura ? edCioCobertura->text().trimmed() : QString();
        // The room belongs to item 23 alone; item 13 shares this page but leaves the room fields
        // empty.
        f.localizacaoVisivel = item == 23 && seSalaDesempenho && !seSalaDesempenho->isHidden();
        if (f.localizacaoVisivel) {
            f.cdSala = campo(seSalaDesempenho, "cdSala");
            f.localizacao = campo(seSalaDesempenho, "nmSala");
        }
        break;
    }
    case 22:
    case 26:  // forecasts
        // Either the dates or the day counts are read, and the pair not in use keeps its defaults.
        // The minimum days stay as text, so a blank box can still be told from 0.
        f.previsaoPorPeriodo = !rbPrevisaoDias->isChecked();
        if (f.previsaoPorPeriodo) {
            f.inicio = dataDe(edInicioPrevisao);
            f.fim = dataDe(edFimPrevisao);
            f.diasMinimos = edDiasMinimoPrevisao->text().trimmed();
        } else {
            f.diasDe = inteiro(edDiasDe);
            f.diasAte = inteiro(edDiasAte);
        }
        f.ordem = indice(rgOrdemPrevisao);
        if (item == 22) f.ciclo = nuCiclosPrevisaoDePartos->text().trimmed();
        f.cdRaca = campo(seRacaMatrizPrevisao, "cdRaca");
        f.raca = campo(seRacaMatrizPrevisao, "nmRaca");
        f.cdRacaReprodutor = campo(seRacaReprodutorPrevisao, "cdRaca");
        f.mostrarRealizados = marcado(ckMostrarRealizados);
        f.tipoPrevisao = indice(rgPrevisao);
        break;
    case 24:  // sow productivity
        lookups(seRacaProdutividade, nullptr);
        f.diasDe = inteiro(moDiasProdutividadeI);
        f.diasAte = inteiro(moDiasProdutividadeF);
        // The same choice goes into two fields, so they must be kept equal.
        f.tipoRelatorio = f.selecao = indice(rgProdutividadeMatrizes);
        f.textoSelecao = texto(rgProdutividadeMatrizes);
        f.quantidade = inteiro(nuMatrizes);
        f.legendaQuantidade = lbSufixoProdutividade ? lbSufixoProdutividade->text() : QString();
        f.textoOrdenacao = texto(rgProdutividadeOrdenar).trimmed();
        f.tresOuMaisPartos = marcado(ck3ouMaisPartos);
        f.cdSala = campo(seSalaProdutividade, "cdSala");
        f.localizacao = campo(seSalaProdutividade, "nmSala");
        break;
    case 25:  // maternity map
        f.diasDe = inteiro(edDiasLactacaoI);
        f.diasAte = inteiro(edDiasLactacaoF);
        f.cdSala = campo(seSalaMapaMaternidade, "cdSala");
        f.localizacao = campo(seSalaMapaMaternidade, "nmSala");
        break;
    case 1:
    case 11:
    case 21:
    case 71:  // task lists
        f.inicio = dataDe(edInicioPlanilha);
        f.fim = dataDe(edFimPlanilha);
        f.ordem = indice(rgOrdemPlanilha);
        break;
    case 73:  // the general report
        f.tipoRelatorio = indice(rgTipoMirelGeral);
        f.periodoDesempenho = indice(rgPeriodoMirelGeral) < 0 ? 1 : indice(rgPeriodoMirelGeral);  // none chosen yet: "Mês"
        f.textoPeriodoDesempenho = texto(rgPeriodoMirelGeral);
        f.opcaoMirelGeral = indice(rgOpcaoMirelGeral);
        f.considerarHospital = marcado(cbHospital);
        f.hospitalVisivel = pnHospital && !pnHospital->isHidden();
        f.faseReproducao = marcado(ckReproducao);
        f.faseMaternidade = marcado(ckMaternidade);
        f.fasePreCreche = marcado(ckPreCreche);
        f.faseCreche = marcado(ckCreche);
        f.faseRecria = marcado(ckRecria);
        f.faseTerminacao = marcado(ckTerminacao);
        break;
    case 74:
    case 76:  // production cost
        LeDecimalVirgula(moTaxaRetorno ? moTaxaRetorno->text() : QString(), f.taxaRetorno);
        f.pesoVenda = indice(rgCustoOpcao);
        break;
    default:
        // In this range the tens digit is the phase and the units digit the kind of report: 45 is
        // phase 4, kind 5, the forecast of lots. Kinds without a case below add nothing here.
        if (item >= 31 && item <= 65) {
            switch (item % 10) {
            case 2:
            case 5:  // lots of the phase and their forecast
                f.tipoRelatorio = indice(rgTipoLotesFase);
                f.ordem = indice(rgOrdemLotesFase);
                f.mostrarHospital = marcadoVisivel(ckMostrarHospital);
                f.agruparParceiro = marcadoVisivel(ckAgruparParceiro);
                f.idadeMinimaLotes = inteiro(edIdadeMinimaLotes);
                f.dataLotes = dataDe(edDataLotes);
                break;
            case 3:  // phase performance
                f.tipoRelatorio = indice(rgTipoRelDesempFase);
                f.periodoDesempenho = indice(rgPeriodoDesempFase);
                f.textoPeriodoDesempenho = texto(rgPeriodoDesempFase);
                f.considerarHospital = marcado(cbHospital2);
                f.hospitalVisivel = pnHospital2 && !pnHospital2->isHidden();
                break;
            case 4: {  // closed lots
                f.tipoRelatorio = indice(rgLotesFechados);
                const TParceiroLotesFechados parceiro = ParceiroLotesFechados(*this);
                f.parceiro = parceiro.nome;
                f.rotuloParceiro = parceiro.rotulo;
                break;
            }
            default: break;
            }
        } else if (item == 80) {
            // Uses the same page as the lots of a phase, but leaves out the partner grouping and
            // the minimum age.
            f.tipoRelatorio = indice(rgTipoLotesFase);
            f.ordem = indice(rgOrdemLotesFase);
            f.mostrarHospital = marcadoVisivel(ckMostrarHospital);
            f.dataLotes = dataDe(edDataLotes);
        }
        break;
    }
    // Must run before the dashboard's dates are considered, since those are used only if the start
    // is still unset afterwards.
    LeDatasDesempenho(f, item);
    // The performance reports the dashboard opened cover its period.
    const bool desempenho = item == 13 || item == 23 || (item / 10 >= 3 && item / 10 <= 6 && (item % 10 == 3 || item % 10 == 4));
    // Item 54 counts as a performance report (phase 5, kind 4), item 52 does not. Only the start
    // is tested, but both dates are replaced, so the period never mixes two sources. The clearing
    // for lots chosen from a list has to stay after this, or the dashboard's period would come
    // back.
    if (desempenho && InicioDesempenhoPainel.isValid() && !f.inicio.isValid()) {
        f.inicio = InicioDesempenhoPainel;
        f.fim = FimDesempenhoPainel;
    }
    // a list of closed lots has no period: the report covers its lots whatever their dates
    if (item / 10 >= 3 && item / 10 <= 6 && item % 10 == 4 && SelecionaLotesPorLista(*this)) f.inicio = f.fim = QDate();
    return f;
}
