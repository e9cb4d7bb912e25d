#include "programs/mirel/FormulariosMirel.h"

#include "core/app/RegistroFormularios.h"
#include "events/hub/TfmrManejo.h"
#include "maintenance/TfvdFormBackupCria2002.h"
#include "maintenance/TfvdFormBackupRestaura2002.h"
#include "maintenance/TfvdFormBackupRestauraGeral.h"
#include "maintenance/TfvdFormExecutaSQL.h"
#include "events/sows/TfmrCadCoberturaIAE.h"
#include "events/sows/TfmrCadDesmameIAE.h"
#include "events/sows/TfmrCadAcertoMaternidade.h"
#include "events/sows/TfmrCadMovimentacaoMaeDeLeiteIAE.h"
#include "events/sows/TfmrCadMovimentacaoLeitaoIAE.h"
#include "events/sows/TfmrLancInfoAdd.h"
#include "events/lots/TfmrLancRacaoBase.h"
#include "events/lots/TfmrLancRacaoLote.h"
#include "events/sows/TfmrCadMovimentacaoColetivaI.h"
#include "events/sows/TfmrCadMatrizIAE.h"
#include "events/sows/TfmrCadMorteMaternidadeIAE.h"
#include "events/sows/TfmrCadPartoIAE.h"
#include "registrations/TfmrCadCausaIAE.h"
#include "reports/centre/TfmrRelManejo.h"
#include "registrations/TfmrCadGrupoCoberturaIAE.h"
#include "registrations/TfmrCadLoteIAE.h"
#include "registrations/TfmrCadPlanilhaTrabalhoIAE.h"
#include "registrations/TfmrCadRacaIAE.h"
#include "registrations/TfmrCadSalaIAE.h"
#include "registrations/TfvdCadContaFinanceiraIAE.h"
#include "registrations/TfmrCadVacinaIAE.h"
#include "registrations/TfmrCadMaterialIAE.h"
#include "finance/TfmrAlmoxarifado.h"
#include "feedmill/forms/TffabCadFormulaIAE.h"
#include "feedmill/forms/TffabCadIngredienteIAE.h"
#include "feedmill/forms/TffabCadItemQualidadeIAE.h"
#include "feedmill/forms/TffabCadMisturaIAE.h"
#include "feedmill/forms/TffabCadRacaoIAE.h"
#include "feedmill/forms/TffabCadCompraIngredienteIAE.h"
#include "feedmill/forms/TffabCadCompraRacaoConsumoAuto.h"
#include "feedmill/forms/TfmrfabCadVendaRacaoIAE.h"
#include "feedmill/forms/TffabFormCadVenda.h"
#include "feedmill/forms/TffabProducaoRacao.h"
#include "feedmill/forms/TffabFabricaRacao.h"
#include "feedmill/forms/TffabAcertoEstoqueColetivoIAE.h"
#include "feedmill/forms/TffabCadContaNotaIAE.h"
#include "feedmill/forms/TffabCadESColetivaIAE.h"
#include "feedmill/forms/TffabFiltroRelAcertoEstoque.h"
#include "feedmill/forms/TffabFiltroMovRacao.h"
#include "feedmill/forms/TffabFiltroRelRacao.h"
#include "feedmill/forms/TffabSelecionaRacao.h"
#include "feedmill/forms/TffabRelFabricaRacao.h"
#include "finance/TfmrAcertoEstoque.h"
#include "finance/TfmrCadCompraMaterialIAE.h"
#include "finance/TfmrFiltroMovMaterial.h"
#include "finance/TfmrCadVendaMaterialIAE.h"
#include "finance/TfmrRelAlmoxarifado.h"
#include "finance/TfmrRelFarmacia.h"
#include "finance/TfmrFiltroRelMaterial.h"
#include "registrations/TfmrListaVacinas.h"
#include "registrations/TfmrCadLocalidade.h"
#include "registrations/TfmrCadPaisIAE.h"
#include "registrations/TfmrCadEstadoIAE.h"
#include "registrations/TfmrCadMunicipioIAE.h"
#include "registrations/TfmrCadEntidadeIAE.h"
#include "registrations/TfmrCadNotaIAE.h"
#include "graphs/base/IntervalosMorte.h"
#include "graphs/dashboard/TfmrPainelGrafico.h"
#include "graphs/dashboard/TfmrPainelPeriodo.h"
#include "graphs/catalogue/TfmrGrafManejoNovo.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"
#include "ui/main/fvdFormLogin2002.h"
// Sow and boar exits, losses and heats.
#include "events/sows/TfmrCadVendaIAE.h"
#include "events/sows/TfmrCadDescarteMatrizReprodutorIAE.h"
#include "events/sows/TfmrCadMorteMatrizReprodutorIAE.h"
#include "events/sows/TfmrCadPreDescarteMatrizReprodutorIAE.h"
#include "events/sows/TfmrCadAbortoIAE.h"
#include "events/sows/TfmrCadFalsaPrenhezIAE.h"
#include "events/sows/TfmrCadRepeticaoCioIAE.h"
#include "events/sows/TfmrCadCioMarraIAE.h"
#include "events/sows/TfmrCadSaltaCioIAE.h"
// Boars, semen, sow location and sow vaccinations.
#include "events/sows/TfmrCadMovMatrizIAE.h"
#include "events/sows/TfmrCadReprodutorIAE.h"
#include "events/sows/TfmrLancVacinaAnimal.h"
#include "registrations/TfmrInfoGranja.h"
#include "events/lots/TfmrCadMorteIAE.h"
#include "events/lots/TfmrLancVacina.h"
#include "events/lots/TfmrLancMaterial.h"
#include "events/lots/TfmrCadOutrasSaidasLoteIAE.h"
#include "events/lots/TfmrCadCompraLoteIAE.h"
#include "events/lots/TfmrCadVendaLoteIAE.h"
// Users, employees and installations.
#include "registrations/TfmrCadFuncionarioIAE.h"
#include "registrations/TfmrCadInstalacaoIAE.h"
#include "registrations/TfmrCadUsuarioIAE.h"
#include "registrations/TfvdFiltroRelUsuario.h"
#include "registrations/TfmrFormControleAcesso.h"
// About, agenda, growth table, lot classification, lot sheet and account lines.
#include "registrations/TfmrSobre.h"
#include "events/sows/TfmrCadTabelaCrescimentoIAE.h"
#include "events/sows/TfmrFiltroRelTabCrescimento.h"
#include "registrations/TfmrAgenda.h"
#include "registrations/TfmrCadCompromissoIAE.h"
#include "registrations/TfmrFiltroRelCompromissosAgenda.h"
#include "registrations/TfvdCadContaNotaIAE.h"
#include "events/sows/TfmrClassificacaoLoteIAE.h"
#include "events/hub/TfmrFiltroRelFichaLote.h"
#include "reports/filters/TfmrFiltroRelatorio.h"
#include "events/lots/TfmrCadReposicaoInternaIAE.h"
#include "events/lots/TfmrCadTransfLoteIAE.h"
#include "events/lots/TfmrCadTransfSalaIAE.h"
// Lot events: phase transfer and piglet declassification.
#include "events/lots/TfmrCadTransfFaseIAE.h"
// Report pickers.
#include "reports/pickers/TfmrFormularioSelecionaMarras.h"
#include "reports/pickers/TfmrRelSelecionaCamposDesemp.h"
#include "reports/pickers/TfmrRelSelecionaCamposFichaLote.h"
#include "reports/pickers/TfmrRelSelecionaCamposLotesFechados.h"
#include "reports/pickers/TfmrRelSelecionaLotes.h"
#include "reports/pickers/TfmrRelSelecionaMatrizes.h"
#include "reports/pickers/TfmrRelSelecionaRacas.h"
// Finance entries, their payment and the finance list's filter.
#include "finance/TfmrCadFinanceiroIAE.h"
#include "maintenance/TfmrCadGranjaExclusao.h"
#include "maintenance/TfmrCadGranjaIAE.h"
#include "central/TfmrConfigIntegracaoSistemas.h"
#include "finance/TfmrCadFinanceiroPagarIAE.h"
#include "finance/TfmrFiltroMovFinanceira.h"
// The finance screen and its reports.
#include "finance/TfmrFinanceiro.h"
#include "customers/bdporc/forms/TfmrExportadorBDPORC.h"
#include "customers/bdporc/forms/TfmrMapeamentosBDPORC.h"
#include "customers/drosella/forms/TfcusDrosellaImportarExportar.h"
#include "customers/drosella/forms/TfcusDrosellaMapeamentos.h"
#include "customers/drosella/forms/TfcusMenuDrosella.h"
#include "customers/morvath/forms/TfcusMorvathFormulariosManejo.h"
#include "customers/norvia/forms/TfcusExportadorNorviaQalvi.h"
#include "customers/norvia/forms/TfmrFormExportador.h"
#include "customers/osmarin/forms/TfmrExportadorOsmarin.h"
#include "customers/peltrin/forms/TfcusPeltrinConfig.h"
#include "customers/peltrin/forms/TfcusPeltrinMenu.h"
#include "customers/quenda/forms/TfcusCadMorteMatrizReprodutorIAEQuenda.h"
#include "customers/quenda/forms/TfcusMenuQuenda.h"
#include "customers/tamborim/forms/TfcusCadVendaAproveitavelIAE.h"
#include "customers/tamborim/forms/TfcusCadVendaLoteAproveitavelIAE.h"
#include "customers/tamborim/forms/TfcusTamborimManejo.h"
#include "customers/tavirel/forms/TfcusTavirelMenu.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookCadCompraLoteIAE.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookCadMatrizIAE.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookCadReprodutorIAE.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookCadVendaIAE.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookCadVendaLoteIAE.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookCadFinanceiroIAE.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookFiltroFinanceiro.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookFinanceiro.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookFiltroRelFinanceiro.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookImportador.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookInfoGranja.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookManejo.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookMapeamentoRacao.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookMenu.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookMensagem.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookRelFinanceiro.h"
#include "finance/TfmrFiltroRelMovFinanceira.h"
#include "finance/TfmrRelMovFinanceira.h"
// The finance screen's pending group.
#include "finance/TfmrFiltroMovFinanceiraPendente.h"
#include "finance/TfmrFiltroRelPendenciaFinanceira.h"
#include "finance/TfmrCadContaNotaIAE.h"
#include "finance/TfmrCadNotaSemFinanceiroIAE.h"
#include "central/TfrkgFormExportaCentral.h"
#include "finance/TfmrCentralNotas.h"
#include "finance/TfmrFiltroCentralNotas.h"
#include "finance/TfmrFiltroRelCentralNotas.h"
#include "finance/TfmrFiltroRelFichaNota.h"
// The pharmacy: its screen, purchase and sale forms and listing.
#include "finance/TfmrCadCompraVacinaIAE.h"
#include "finance/TfmrCadVendaVacinaIAE.h"
#include "finance/TfmrFarmacia.h"
#include "finance/TfmrFiltroMovVacina.h"
#include "finance/TfmrFiltroRelFarmacia.h"
// Worksheets.
#include "reports/worksheets/TfmrFormulariosManejo.h"
#include "reports/filters/TfmrFiltroBaseData.h"
#include "reports/filters/TfmrFiltroRelBoletimSanitario.h"
#include "reports/filters/TfmrFiltroRelFichaMatriz.h"
#include "reports/filters/TfmrFiltroRelCadastros.h"
#include "reports/filters/TfvdFiltroRelLocalidades.h"
#include "reports/filters/TfmrRelCalendario.h"

#include <vector>

namespace {
struct TFormularioPrograma {
    const char* classe;
    TFabricaFormulario fabrica;
};

template <typename T>
TFabricaFormulario fabrica() {
    return [](QWidget* dono) -> QWidget* { return new T(dono); };
}

const std::vector<TFormularioPrograma>& lista() {
    static const std::vector<TFormularioPrograma> formularios = {
        // The main window and the login.
        {"TfmrMenu", fabrica<TfmrMenu>()},
        {"TfvdFormLogin2002", fabrica<TfvdFormLogin2002>()},
        {"TfmrLogin", fabrica<TfmrLogin>()},
        // Farm registrations.
        {"TfmrCadSalaIAE", fabrica<TfmrCadSalaIAE>()},
        {"TfmrCadVacinaIAE", fabrica<TfmrCadVacinaIAE>()},
        // Pharmacy.
        {"TfmrListaVacinas", fabrica<TfmrListaVacinas>()},
        // Herd management.
        {"TfmrManejo", fabrica<TfmrManejo>()},
        {"TfmrRelManejo", fabrica<TfmrRelManejo>()},
        // Farm registrations: causes, breeds, lots, mating groups and the work schedule's tasks.
        {"TfmrCadCausaIAE", fabrica<TfmrCadCausaIAE>()},
        {"TfmrCadRacaIAE", fabrica<TfmrCadRacaIAE>()},
        {"TfmrCadLoteIAE", fabrica<TfmrCadLoteIAE>()},
        {"TfmrCadGrupoCoberturaIAE", fabrica<TfmrCadGrupoCoberturaIAE>()},
        {"TfmrCadPlanilhaTrabalhoIAE", fabrica<TfmrCadPlanilhaTrabalhoIAE>()},
        // Finance registrations.
        {"TfmrCadContaFinanceiraIAE", fabrica<TfmrCadContaFinanceiraIAE>()},
        // Sow events.
        {"TfmrCadMatrizIAE", fabrica<TfmrCadMatrizIAE>()},
        // Sow events: matings.
        {"TfmrCadCoberturaIAE", fabrica<TfmrCadCoberturaIAE>()},
        // Sow events: farrowings.
        {"TfmrCadPartoIAE", fabrica<TfmrCadPartoIAE>()},
        // Sow and boar exits, losses and heats.
        {"TfmrCadMorteMatrizReprodutorIAE", fabrica<TfmrCadMorteMatrizReprodutorIAE>()},
        {"TfmrCadDescarteMatrizReprodutorIAE", fabrica<TfmrCadDescarteMatrizReprodutorIAE>()},
        {"TfmrCadPreDescarteMatrizReprodutorIAE", fabrica<TfmrCadPreDescarteMatrizReprodutorIAE>()},
        {"TfmrCadRepeticaoCioIAE", fabrica<TfmrCadRepeticaoCioIAE>()},
        {"TfmrCadAbortoIAE", fabrica<TfmrCadAbortoIAE>()},
        {"TfmrCadFalsaPrenhezIAE", fabrica<TfmrCadFalsaPrenhezIAE>()},
        {"TfmrCadCioMarraIAE", fabrica<TfmrCadCioMarraIAE>()},
        {"TfmrCadSaltaCioIAE", fabrica<TfmrCadSaltaCioIAE>()},
        // Boars, semen, sow location and sow vaccinations.
        {"TfmrCadMovMatrizIAE", fabrica<TfmrCadMovMatrizIAE>()},
        {"TfmrMovMatrizGrupoIAE", fabrica<TfmrMovMatrizGrupoIAE>()},
        {"TfmrCadReprodutorIAE", fabrica<TfmrCadReprodutorIAE>()},
        {"TfmrLancVacinaAnimal", fabrica<TfmrLancVacinaAnimal>()},
        // Farm information screen.
        {"TfmrInfoGranja", fabrica<TfmrInfoGranja>()},
        // Localities, entities and notes.
        {"TfmrCadLocalidade", fabrica<TfmrCadLocalidade>()},
        {"TfmrCadPaisIAE", fabrica<TfmrCadPaisIAE>()},
        {"TfmrCadEstadoIAE", fabrica<TfmrCadEstadoIAE>()},
        {"TfmrCadMunicipioIAE", fabrica<TfmrCadMunicipioIAE>()},
        {"TfmrCadEntidadeIAE", fabrica<TfmrCadEntidadeIAE>()},
        {"TfmrCadNotaIAE", fabrica<TfmrCadNotaIAE>()},
        // Sow events: piglet deaths and weanings.
        {"TfmrCadMorteMaternidadeIAE", fabrica<TfmrCadMorteMaternidadeIAE>()},
        {"TfmrCadDesmameIAE", fabrica<TfmrCadDesmameIAE>()},
        // Sow events: nurse sows, maternity stock adjustment, collective piglet movement.
        {"TfmrCadAcertoMaternidade", fabrica<TfmrCadAcertoMaternidade>()},
        {"TfmrCadMovimentacaoMaeDeLeiteIAE", fabrica<TfmrCadMovimentacaoMaeDeLeiteIAE>()},
        {"TfmrCadMovimentacaoColetivaI", fabrica<TfmrCadMovimentacaoColetivaI>()},
        // Lot events: deaths, purchases, other exits and vaccines given to lots.
        {"TfmrCadMorteIAE", fabrica<TfmrCadMorteIAE>()},
        {"TfmrLancVacina", fabrica<TfmrLancVacina>()},
        {"TfmrLancMaterial", fabrica<TfmrLancMaterial>()},
        {"TfmrCadOutrasSaidasLoteIAE", fabrica<TfmrCadOutrasSaidasLoteIAE>()},
        {"TfmrCadCompraLoteIAE", fabrica<TfmrCadCompraLoteIAE>()},
        // Users and access rights, employees and installations.
        {"TfvdFormControleAcesso2002", fabrica<TfvdFormControleAcesso2002>()},
        {"TfmrFormControleAcesso", fabrica<TfmrFormControleAcesso>()},
        {"TfvdCadUsuarioIAE2002", fabrica<TfvdCadUsuarioIAE2002>()},
        {"TfmrCadUsuarioIAE", fabrica<TfmrCadUsuarioIAE>()},
        {"TfmrCadFuncionarioIAE", fabrica<TfmrCadFuncionarioIAE>()},
        {"TfmrCadInstalacaoIAE", fabrica<TfmrCadInstalacaoIAE>()},
        {"TfvdFiltroRelUsuario", fabrica<TfvdFiltroRelUsuario>()},
        // About, agenda, growth table, lot classification, lot sheet and account lines.
        {"TfmrSobre", fabrica<TfmrSobre>()},
        {"TfmrCadTabelaCrescimentoIAE", fabrica<TfmrCadTabelaCrescimentoIAE>()},
        {"TfmrFiltroRelTabCrescimento", fabrica<TfmrFiltroRelTabCrescimento>()},
        {"TfmrAgenda", fabrica<TfmrAgenda>()},
        {"TfmrCadCompromissoIAE", fabrica<TfmrCadCompromissoIAE>()},
        {"TfmrFiltroRelCompromissosAgenda", fabrica<TfmrFiltroRelCompromissosAgenda>()},
        {"TfvdCadContaNotaIAE", fabrica<TfvdCadContaNotaIAE>()},
        {"TfmrClassificacaoLoteIAE", fabrica<TfmrClassificacaoLoteIAE>()},
        {"TfmrFiltroRelFichaLote", fabrica<TfmrFiltroRelFichaLote>()},
        // The hub's herd listings.
        {"TfmrFiltroRelatorio", fabrica<TfmrFiltroRelatorio>()},
        // Lot sale loads.
        {"TfmrCadVendaLoteIAE", fabrica<TfmrCadVendaLoteIAE>()},
        // Lot and room transfers and the internal replacement of breeding animals.
        {"TfmrCadTransfLoteIAE", fabrica<TfmrCadTransfLoteIAE>()},
        {"TfmrCadTransfSalaIAE", fabrica<TfmrCadTransfSalaIAE>()},
        {"TfmrCadReposicaoInternaIAE", fabrica<TfmrCadReposicaoInternaIAE>()},
        // Sow events: piglet movement between sows, feed launches and additional information.
        {"TfmrCadMovimentacaoLeitaoIAE", fabrica<TfmrCadMovimentacaoLeitaoIAE>()},
        {"TfmrLancInfoAdd", fabrica<TfmrLancInfoAdd>()},
        {"TfmrLancRacaoBase", fabrica<TfmrLancRacaoBase>()},
        {"TfmrLancRacaoLote", fabrica<TfmrLancRacaoLote>()},
        // Sow events: sow and boar sales.
        {"TfmrCadVendaIAE", fabrica<TfmrCadVendaIAE>()},
        // Lot events: phase transfer and piglet declassification.
        {"TfmrCadTransfFaseIAE", fabrica<TfmrCadTransfFaseIAE>()},
        // Report pickers: the sow-card group.
        {"TfmrRelSelecionaMatrizes", fabrica<TfmrRelSelecionaMatrizes>()},
        {"TfmrRelSelecionaCamposDesemp", fabrica<TfmrRelSelecionaCamposDesemp>()},
        {"TfmrRelSelecionaRacas", fabrica<TfmrRelSelecionaRacas>()},
        {"TfmrRelSelecionaLotes", fabrica<TfmrRelSelecionaLotes>()},
        {"TfmrFormularioSelecionaMarras", fabrica<TfmrFormularioSelecionaMarras>()},
        {"TfmrRelSelecionaCamposLotesFechados", fabrica<TfmrRelSelecionaCamposLotesFechados>()},
        {"TfmrRelSelecionaCamposFichaLote", fabrica<TfmrRelSelecionaCamposFichaLote>()},
        // Finance entries, their payment and the finance list's filter.
        {"TfmrCadFinanceiroIAE", fabrica<TfmrCadFinanceiroIAE>()},
        {"TfmrCadFinanceiroPagarIAE", fabrica<TfmrCadFinanceiroPagarIAE>()},
        {"TfmrFiltroMovFinanceira", fabrica<TfmrFiltroMovFinanceira>()},
        // The finance screen and its reports.
        {"TfmrFinanceiro", fabrica<TfmrFinanceiro>()},
        {"TfmrFiltroRelMovFinanceira", fabrica<TfmrFiltroRelMovFinanceira>()},
        {"TfmrRelMovFinanceira", fabrica<TfmrRelMovFinanceira>()},
        // The finance screen's pending group.
        {"TfmrFiltroMovFinanceiraPendente", fabrica<TfmrFiltroMovFinanceiraPendente>()},
        {"TfmrFiltroRelPendenciaFinanceira", fabrica<TfmrFiltroRelPendenciaFinanceira>()},
        // The notes centre.
        {"TfrkgFormExportaCentral", fabrica<TfrkgFormExportaCentral>()},
        {"TfmrCentralNotas", fabrica<TfmrCentralNotas>()},
        {"TfmrFiltroCentralNotas", fabrica<TfmrFiltroCentralNotas>()},
        {"TfmrFiltroRelCentralNotas", fabrica<TfmrFiltroRelCentralNotas>()},
        {"TfmrFiltroRelFichaNota", fabrica<TfmrFiltroRelFichaNota>()},
        {"TfmrCadContaNotaIAE", fabrica<TfmrCadContaNotaIAE>()},
        {"TfmrCadNotaSemFinanceiroIAE", fabrica<TfmrCadNotaSemFinanceiroIAE>()},
        // The pharmacy: its screen, purchase and sale forms and listing.
        {"TfmrFarmacia", fabrica<TfmrFarmacia>()},
        {"TfmrCadCompraVacinaIAE", fabrica<TfmrCadCompraVacinaIAE>()},
        {"TfmrCadCompraVacinaConsumoAuto", fabrica<TfmrCadCompraVacinaConsumoAuto>()},
        {"TfmrCadVendaVacinaIAE", fabrica<TfmrCadVendaVacinaIAE>()},
        {"TfmrFiltroRelFarmacia", fabrica<TfmrFiltroRelFarmacia>()},
        {"TfmrFiltroMovVacina", fabrica<TfmrFiltroMovVacina>()},
        // The worksheet screen.
        {"TfmrFormulariosManejo", fabrica<TfmrFormulariosManejo>()},
        // The herd screen's sow card.
        {"TfmrFiltroRelBoletimSanitario", fabrica<TfmrFiltroRelBoletimSanitario>()},
        {"TfmrFiltroRelFichaMatriz", fabrica<TfmrFiltroRelFichaMatriz>()},
        // The registration listings of the farm information and locality screens.
        {"TfmrFiltroRelVacina", fabrica<TfmrFiltroRelVacina>()},
        {"TfmrFiltroRelCausasOcorrencia", fabrica<TfmrFiltroRelCausasOcorrencia>()},
        {"TfmrFiltroRelLotes", fabrica<TfmrFiltroRelLotes>()},
        {"TfmrFiltroRelMetas", fabrica<TfmrFiltroRelMetas>()},
        {"TfvdFiltroRelPais", fabrica<TfvdFiltroRelPais>()},
        {"TfvdFiltroRelEstado", fabrica<TfvdFiltroRelEstado>()},
        {"TfvdFiltroRelMunicipio", fabrica<TfvdFiltroRelMunicipio>()},
        {"TfvdFiltroRelEntidade", fabrica<TfvdFiltroRelEntidade>()},
        // Utilitários › Emissão de Calendário.
        {"TfmrRelCalendario", fabrica<TfmrRelCalendario>()},
        // The herd screen's grid filters.
        {"TfmrFiltroBaseData", fabrica<TfmrFiltroBaseData>()},
        {"TfmrFiltroMatriz", fabrica<TfmrFiltroMatriz>()},
        {"TfmrFiltroReprodutor", fabrica<TfmrFiltroReprodutor>()},
        {"TfmrFiltroLote", fabrica<TfmrFiltroLote>()},
        // New farm and farm deletion.
        {"TfmrCadGranjaIAE", fabrica<TfmrCadGranjaIAE>()},
        {"TfmrConfigIntegracaoSistemas", fabrica<TfmrConfigIntegracaoSistemas>()},
        {"TfmrCadGranjaExclusao", fabrica<TfmrCadGranjaExclusao>()},
        // The backup copy, its restore and the restore from any backup file.
        {"TfvdFormBackupCria2002", fabrica<TfvdFormBackupCria2002>()},
        {"TfvdFormBackupRestaura2002", fabrica<TfvdFormBackupRestaura2002>()},
        {"TfvdFormBackupRestauraGeral", fabrica<TfvdFormBackupRestauraGeral>()},
        // The support console (the administrator's only).
        {"TfvdFormExecutaSQL", fabrica<TfvdFormExecutaSQL>()},
        // Material store: the screen, materials and the stock adjustments (the pharmacy's too).
        {"TfmrAlmoxarifado", fabrica<TfmrAlmoxarifado>()},
        {"TfmrCadMaterialIAE", fabrica<TfmrCadMaterialIAE>()},
        {"TfmrAcertoEstoqueAlmoxarifado", fabrica<TfmrAcertoEstoqueAlmoxarifado>()},
        {"TfmrAcertoEstoqueVacina", fabrica<TfmrAcertoEstoqueVacina>()},
        {"TfmrCadCompraMaterialIAE", fabrica<TfmrCadCompraMaterialIAE>()},
        {"TfmrCadCompraMaterialConsumoAuto", fabrica<TfmrCadCompraMaterialConsumoAuto>()},
        {"TfmrFiltroMovMaterial", fabrica<TfmrFiltroMovMaterial>()},
        // The feed mill's productions and its ingredient, nucleus and quality-item registrations.
        {"TffabProducaoRacao", fabrica<TffabProducaoRacao>()},
        {"TffabProducaoMistura", fabrica<TffabProducaoMistura>()},
        {"TffabCadIngredienteIAE", fabrica<TffabCadIngredienteIAE>()},
        {"TfmrfabCadIngredienteIAE", fabrica<TfmrfabCadIngredienteIAE>()},
        {"TffabCadMisturaIAE", fabrica<TffabCadMisturaIAE>()},
        {"TffabCadRacaoIAE", fabrica<TffabCadRacaoIAE>()},
        {"TfmrfabCadRacaoIAE", fabrica<TfmrfabCadRacaoIAE>()},
        {"TffabCadCompraIngredienteIAE", fabrica<TffabCadCompraIngredienteIAE>()},
        {"TffabCadCompraRacaoIAE", fabrica<TffabCadCompraRacaoIAE>()},
        {"TffabCadVendaIngredienteIAE", fabrica<TffabCadVendaIngredienteIAE>()},
        {"TffabCadVendaMisturaIAE", fabrica<TffabCadVendaMisturaIAE>()},
        {"TffabCadVendaRacaoIAE", fabrica<TffabCadVendaRacaoIAE>()},
        {"TffabCadCompraRacaoConsumoAuto", fabrica<TffabCadCompraRacaoConsumoAuto>()},
        {"TfmrfabCadVendaRacaoIAE", fabrica<TfmrfabCadVendaRacaoIAE>()},
        {"TffabCadItemQualidadeIAE", fabrica<TffabCadItemQualidadeIAE>()},
        {"TffabCadFormulaRacaoIAE", fabrica<TffabCadFormulaRacaoIAE>()},
        {"TffabCadFormulaMisturaIAE", fabrica<TffabCadFormulaMisturaIAE>()},
        {"TffabAdicionaItemQualidade", fabrica<TffabAdicionaItemQualidade>()},
        // The feed-mill screen, on its own and inside the herd program.
        {"TffabFabricaRacao", fabrica<TffabFabricaRacao>()},
        {"TfmrfabFabricaRacao", fabrica<TfmrfabFabricaRacao>()},
        // The mill's stock count and its listing.
        {"TffabAcertoEstoqueColetivoIAE", fabrica<TffabAcertoEstoqueColetivoIAE>()},
        {"TffabFiltroRelAcertoEstoque", fabrica<TffabFiltroRelAcertoEstoque>()},
        // The mill screen's list filters and list reports.
        {"TffabFiltroMovRacao", fabrica<TffabFiltroMovRacao>()},
        {"TffabFiltroRelRacao", fabrica<TffabFiltroRelRacao>()},
        {"TffabFiltroRelData", fabrica<TffabFiltroRelData>()},
        // The ration picker (no screen of this program opens it).
        {"TffabSelecionaRacao", fabrica<TffabSelecionaRacao>()},
        // The mill's collective purchase and sale note and its account lines.
        {"TffabCadESColetivaIAE", fabrica<TffabCadESColetivaIAE>()},
        {"TfmrfabCadESColetivaIAE", fabrica<TfmrfabCadESColetivaIAE>()},
        {"TffabCadContaNotaIAE", fabrica<TffabCadContaNotaIAE>()},
        // The mill's report screen.
        {"TffabRelFabricaRacao", fabrica<TffabRelFabricaRacao>()},
        {"TfmrfabRelFabricaRacao", fabrica<TfmrfabRelFabricaRacao>()},
        // Material store II: the sale and the reports.
        {"TfmrCadVendaMaterialIAE", fabrica<TfmrCadVendaMaterialIAE>()},
        {"TfmrRelAlmoxarifado", fabrica<TfmrRelAlmoxarifado>()},
        {"TfmrRelFarmacia", fabrica<TfmrRelFarmacia>()},
        {"TfmrFiltroRelMaterial", fabrica<TfmrFiltroRelMaterial>()},
        // The dashboard's period dialog.
        {"TfmrPainelPeriodo", fabrica<TfmrPainelPeriodo>()},
        // The dashboard charts' option dialogs.
        {"TfvdPainelGraficoReprod", fabrica<TfvdPainelGraficoReprod>()},
        {"TfmrPainelGrafico", fabrica<TfmrPainelGrafico>()},
        {"TfmrPainelGraficoFase", fabrica<TfmrPainelGraficoFase>()},
        // The death-age intervals of a phase (no window opens the list yet).
        {"TfvdIntervalosMorteGraf", fabrica<TfvdIntervalosMorteGraf>()},
        {"TfvdCadIntervaloMorte", fabrica<TfvdCadIntervaloMorte>()},
        // The herd analysis centre.
        {"TfmrGrafManejoNovo", fabrica<TfmrGrafManejoNovo>()},
        // The breeding-herd benchmark's export and its code mappings.
        {"TfmrExportadorBDPORC", fabrica<TfmrExportadorBDPORC>()},
        {"TfmrMapeamentosBDPORC", fabrica<TfmrMapeamentosBDPORC>()},
        // The customer Drosella: its main window (through form.custom), the exchange with its company system and the code mappings.
        {"TfcusMenuDrosella", fabrica<TfcusMenuDrosella>()},
        {"TfcusDrosellaImportarExportar", fabrica<TfcusDrosellaImportarExportar>()},
        {"TfcusDrosellaMapeamentos", fabrica<TfcusDrosellaMapeamentos>()},
        // The Trialis cooperatives' windows: the main window of a cooperative installation
        // (form.custom) and what its menu and reminders open.
        {"TfcusUlmbrookMenu", fabrica<TfcusUlmbrookMenu>()},
        {"TfcusUlmbrookMensagem", fabrica<TfcusUlmbrookMensagem>()},
        {"TfcusUlmbrookInfoGranja", fabrica<TfcusUlmbrookInfoGranja>()},
        {"TfcusUlmbrookManejo", fabrica<TfcusUlmbrookManejo>()},
        {"TfcusUlmbrookCadMatrizIAE", fabrica<TfcusUlmbrookCadMatrizIAE>()},
        {"TfcusUlmbrookCadReprodutorIAE", fabrica<TfcusUlmbrookCadReprodutorIAE>()},
        {"TfcusUlmbrookCadVendaIAE", fabrica<TfcusUlmbrookCadVendaIAE>()},
        {"TfcusUlmbrookCadCompraLoteIAE", fabrica<TfcusUlmbrookCadCompraLoteIAE>()},
        {"TfcusUlmbrookCadVendaLoteIAE", fabrica<TfcusUlmbrookCadVendaLoteIAE>()},
        {"TfcusUlmbrookImportador", fabrica<TfcusUlmbrookImportador>()},
        {"TfcusUlmbrookMapeamentoRacao", fabrica<TfcusUlmbrookMapeamentoRacao>()},
        {"TfcusUlmbrookFinanceiro", fabrica<TfcusUlmbrookFinanceiro>()},
        {"TfcusUlmbrookFiltroFinanceiro", fabrica<TfcusUlmbrookFiltroFinanceiro>()},
        {"TfcusUlmbrookCadFinanceiroIAE", fabrica<TfcusUlmbrookCadFinanceiroIAE>()},
        // Norvia's export of the sow-herd events to its Qalvi farm system.
        {"TfcusExportadorNorviaQalvi", fabrica<TfcusExportadorNorviaQalvi>()},
        // The cooperative Tavirel's main window, with its weekly indicator files at the close.
        {"TfcusTavirelMenu", fabrica<TfcusTavirelMenu>()},
        // Quenda's main window: the finance area by the user's right on the finance screen.
        {"TfcusMenuQuenda", fabrica<TfcusMenuQuenda>()},
        // Quenda's death of a sow or boar, with the animals' weight.
        {"TfcusCadMorteMatrizReprodutorIAEQuenda", fabrica<TfcusCadMorteMatrizReprodutorIAEQuenda>()},
        // The partner Peltrin's main window and its settings (Utilitários › "Configuração do Peltrin").
        {"TfcusPeltrinMenu", fabrica<TfcusPeltrinMenu>()},
        {"TfcusPeltrinConfig", fabrica<TfcusPeltrinConfig>()},
        // The worksheet screen that prints the sow card's header alone, under each customer's
        // name with that customer's header template.
        {"TfcusMorvathFormulariosManejo", fabrica<TfcusMorvathFormulariosManejo>()},
        {"TfcusCarvolinaFormulariosManejo",
         [](QWidget* dono) -> QWidget* { return new TfcusMorvathFormulariosManejo(dono, QStringLiteral("cusCarvolinaFormMatriz.rtm")); }},
        // The salvage sale of dead animals: the herd screen (through form.custom) and its two entry forms.
        {"TfcusTamborimManejo", fabrica<TfcusTamborimManejo>()},
        {"TfcusCadVendaLoteAproveitavelIAE", fabrica<TfcusCadVendaLoteAproveitavelIAE>()},
        {"TfcusCadVendaAproveitavelIAE", fabrica<TfcusCadVendaAproveitavelIAE>()},
        // Norvia's survey of the farm's herd indicators.
        {"TfmrFormExportador", fabrica<TfmrFormExportador>()},
        // Osmarin's monthly indicator line.
        {"TfmrExportadorOsmarin", fabrica<TfmrExportadorOsmarin>()},
        {"TfcusUlmbrookRelFinanceiro", fabrica<TfcusUlmbrookRelFinanceiro>()},
        {"TfcusUlmbrookFiltroRelFinanceiro", fabrica<TfcusUlmbrookFiltroRelFinanceiro>()},
    };
    return formularios;
}
}  // namespace

void RegistraFormulariosMirel() {
    for (const TFormularioPrograma& f : lista()) TRegistroFormularios::RegisterClass(QString::fromLatin1(f.classe), f.fabrica);
}

QStringList FormulariosMirel() {
    QStringList r;
    for (const TFormularioPrograma& f : lista()) r << QString::fromLatin1(f.classe);
    return r;
}
