#pragma once
// The report centre's launchers of the animal lists, the sow and boar cards, the stock report
// and the gilt reports (anoestrus, heats, retention), and the choice of their templates. The
// filter values come in as TFiltrosListasAnimais, read from the pages by LeFiltrosListas; the
// template choice and the filter reading's rules are free functions, testable without a window.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

struct TComponenteImpresso;

class TfmrRelManejo;
struct TFiltrosRelManejo;
struct TModeloRelManejo;

// What the launchers read of their filter pages (codes: empty = no filter).
struct TFiltrosListasAnimais {
    // sow list (item 2)
    int tipoMatrizes = 0, ordemMatrizes = 0;
    QString cicloMatrizes;
    bool incluiMarras = false, resumoMatrizes = false, ocultaFornecedorMatrizes = false, tentativasCobertura = false;
    int diasMatrizesDe = 0, diasMatrizesAte = 0;
    QString racaMatrizes, fornecedorMatrizes, salaMatrizes;
    // gilt list (item 3)
    int idadeMarrasDe = 0, idadeMarrasAte = 0, ordemMarras = 1;
    bool resumoMarras = false, ocultaFornecedorMarras = false;
    QString racaMarras, fornecedorMarras;
    // boar list (item 4)
    int tipoMachos = 0, ordemMachos = 0;
    bool semSemen = false, semRufiao = false, resumoMachos = false, ocultaFornecedorMachos = false;
    QString racaMachos, fornecedorMachos;
    // sales of sows or boars (item 81)
    bool vendaReprodutores = false, mortesAproveitaveis = false;
    QString comprador;
    QDate vendaInicio, vendaFim;
    int ordemVendas = 0;
    // sow card (item 5)
    bool fichaGrupo = false;
    bool matrizNoPlantel = true;  // which radio button of the single mode is on
    QString matrizPlantel, matrizForaPlantel;
    QString rotuloMatrizPlantel, rotuloMatrizForaPlantel;  // the labels, "&" kept
    bool duasPorFolhaVisivel = false;
    int fichasPorFolha = 0;
    bool doisUltimosVisivel = false, doisUltimos = false, doisUltimosForcadoVisivel = false;
    bool historicoVacinacao = false, morteMaternidade = false, infoAdicionalMatriz = false;
    bool hiperlink = false;  // a report printed from a link of another report
    bool espacoManejo = false;  // "Espaço para registro do próximo manejo da matriz" visible and checked
    // boar card (item 6)
    bool machoNoPlantel = true;
    QString machoPlantel, machoForaPlantel;
    QString rotuloMachoPlantel, rotuloMachoForaPlantel;
    QDate fichaMachoInicio, fichaMachoFim;
    int tipoFichaMacho = 0;
    bool funcionarioObs = false, infoAdicionalMacho = false;
    // stock (item 72)
    bool estoqueMatrizes = true, estoqueMachos = true, estoqueLeitoes = true;
    QDate dataEstoque;  // invalid: today
    // gilts in anoestrus (item 7)
    int idadeLimiteAnestro = 0, idadeCoberturaAnestro = 0, ordemAnestro = 1;
    QString racaAnestro;
    // gilt heats (items 8 and 9)
    bool ciosSelecionados = false;
    bool cio[5] = {false, false, false, false, false};
    bool filtraPeriodoCio = true, filtraIdadeCio = false;
    QDate cioInicio, cioFim;
    int idadeCioDe = 0, idadeCioAte = 0;
    // retention (item 86)
    QDate retencaoInicio, retencaoFim;
    QString racaRetencao, fornecedorRetencao;
    int agrupamentoRetencao = 0;
};

// The template of a report by its tree item and options (empty for an item without one).
struct TEscolhaModelo {
    int item = 0;
    int tipo = 0;                   // the item's type choice (sow list, boar list, lot-card type)
    bool resumo = false;            // "Visualizar relatório resumido"
    bool ocultaFornecedor = false;  // "Não exibir o fornecedor no relatório"
    bool reprodutor = false;        // item 81: "Reprodutor" chosen
    int faseBotao = 0;              // item 82: the phase button down
};
QString ModeloListagem(const TEscolhaModelo& e);

// The boar card's template: "Resumida" (0) or "Completa" (1), with the employees and notes,
// and the "Trad" variant under translation.
QString ModeloFichaReprodutor(int tipo, bool funcionarioObs, bool traducao);

// The heat list "1,2,..." of the five boxes; empty when none is checked.
QString ListaCiosMarra(const bool (&cios)[5]);

// The sow-card selection in single mode: the checked radio button's sow when its lookup is
// filled; empty otherwise (a filled lookup whose button is off is ignored).
QString MatrizFichaEscolhida(const TFiltrosListasAnimais& f);

// The progress maximum of the stock report.
int MaximoProgressoEstoque(bool matrizes, bool machos, bool leitoes);

// The sow card's rows numbered one sow per page (column Pagina), for a card per sheet.
class IConjuntoDados;
std::shared_ptr<const IConjuntoDados> UmaFichaPorPagina(const IConjuntoDados& linhas);

// The templates these launchers print with the data sets they open, for the template contract.
QList<TModeloRelManejo> ModelosListasAnimais();

// The shared sow-card and agenda callbacks as the report centre binds them (its data sets, its
// option box read from the printing context).
class TEventosRelManejo;
QList<std::pair<QString, std::function<void(TComponenteImpresso&)>>> EventosCompartilhadosRelManejo(
    const std::shared_ptr<TEventosRelManejo>& eventos);

// Reads the pages into the filters; the window's context calls it for every print.
void LeFiltrosListas(TfmrRelManejo& janela, TFiltrosRelManejo& filtros);

// Adds the controls these launchers read that the pages lack and registers the launchers.
void RegistraLancadoresListas(TfmrRelManejo& janela);
