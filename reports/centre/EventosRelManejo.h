#pragma once
// The report centre's template callbacks: one registry, bound by name into every report the
// window prints. Each rule reads TContextoRelManejo (what the window shows when it prints) and
// the farm context (ContextoGranja: settings, terms and goals), so a test sets both without
// the window.
#include "reportengine/Relatorio.h"
#include "reports/centre/DesempenhoRelManejo.h"
#include "reports/centre/LancadoresListas.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class TvdConnection;

// The filter values of the printed item's page, as the window read them.
struct TFiltrosRelManejo {
    int tipoRelatorio = 0;           // the item's report-type choice (sow list, boar list, lots ...)
    QString agrupamentoCobertas;     // item 12: the chosen grouping's text
    QString ciclo;                   // cycle text
    QString raca, procedencia, fornecedor, localizacao;  // nmRaca, nmEntidade, nmSala of the choices
    bool racaVisivel = true;         // items 13/23: the breed panel
    bool localizacaoVisivel = false; // the room search of the page
    int diasDe = 0, diasAte = 0;     // the item's day range
    int idadeSelecaoMarra = 0, idadeCoberturaMarra = 0;  // item 7
    QString grupoCobertura;          // items 13/23
    int idade1CioDe = 0, idade1CioAte = 0;
    QString cioCobertura;
    double taxaRetorno = 0;          // item 74
    QDate inicio, fim;               // the item's period
    QDate dataEstoque;               // item 72: the stock page's date
    bool informacoesFinanceiras = false;  // "Mostrar informações financeiras"
    bool fichaGrupo = false;         // sow card of a group of sows
    bool fichaDuasPorFolha = false;  // ... printed two per sheet

    // What the launchers read of the item's page (TfmrRelManejo::LeFiltros). Codes are empty when
    // the lookup is blank (no filter); numbers typed are 0 when blank.
    int ordem = 0;                   // item index of the page's order list
    QString cdRaca, cdProcedencia, cdFornecedor, cdSala, cdGrupoCobertura;
    bool incluirMarras = false;      // "Incluir as %p no relatório"
    bool resumo = false;             // "Visualizar relatório resumido"
    bool ocultarFornecedor = false;  // "Não mostrar o fornecedor"
    bool tentativasCobertura = false;  // gestating: more than one covering attempt only
    bool naoListarSemens = false, naoListarRufioes = false;
    bool salaVisivel = false;        // the sow list's room lookup (sow location control)
    int idadeDe = 0, idadeAte = 0;   // ages: gilt list, boar list, gilt heats
    // Sow card: one sow (the lookup of the checked radio button) or the group of emrGrupoFichaMatriz.
    QString cdMatriz;
    bool matrizPlantel = true;       // the in-herd lookup's radio button is on
    QString rotuloMatriz;            // its caption without "&", for the required-field message
    int fichasPorFolha = 0;          // 0 one card, 1 two cards, 2 as many as fit
    bool fichaEspacoManejo = false, fichaEspacoLeitoes = false, fichaHistoricoVacinacao = false,
         fichaPrevisaoVacinacao = false, fichaDoisUltimosPartos = false, fichaMorteMaternidade = false,
         fichaInfoAdicional = false;
    // Boar card.
    QString cdReprodutor;
    bool reprodutorPlantel = true;
    QString rotuloReprodutor;
    bool fichaMachoCompleta = false, fichaMachoFuncionarioObs = false, fichaMachoInfoAdicional = false;
    // Stock: the three boxes (dataEstoque above; invalid = today).
    bool estoqueMatrizes = false, estoqueReprodutores = false, estoqueLeitoes = false;
    // Gilt heats: by period or by age (forecast) and the heats asked ("1,3"; empty = every heat).
    bool cioPorPeriodo = true, cioPorIdade = false, cioSelecionados = false;
    QString cios;
    int agrupamento = 0;             // retention: 0 by day, 1 by week
    // Performance pages.
    int grupoDesempenho = 0, periodoDesempenho = 0;
    QString textoPeriodoDesempenho;  // the period list's text
    bool hospitalVisivel = false, considerarHospital = false;
    int opcaoMirelGeral = 0;         // 0 entries of the period, 1 lots that left the phase
    bool faseReproducao = false, faseMaternidade = false, fasePreCreche = false, faseCreche = false,
         faseRecria = false, faseTerminacao = false;
    // Task list and forecasts.
    QString situacoesPlanilha;       // "0,1,2,3,4,5,6" .. "99"
    bool previsaoPorPeriodo = true, mostrarRealizados = false;
    QString diasMinimos;             // the forecast sentence's days (period mode)
    QString cdRacaReprodutor;        // the forecast's boar breed (cdRaca: the sow's)
    int tipoPrevisao = 0;            // farrowing forecast: 0 forecast, 1 done
    // Lots of the phase.
    bool mostrarHospital = false, agruparParceiro = false;
    int idadeMinimaLotes = 0;
    // Production cost: the sale-weight option.
    int pesoVenda = 0;
    // Texts of the chosen options, as the subtitles and filter texts print them.
    QString textoTipo;               // the report-type choice (29: boar report; 83/84: hospital card)
    QString textoOrdenacao;          // the order choice
    QString textoMonta;              // 29: the mating kind
    // Sow productivity (24): "N melhores matrizes (média de nascidos)", the selection and options.
    int quantidade = 0;
    QString legendaQuantidade;       // the words after the number
    int selecao = 0;                 // " Selecionar ": 0 all (cycles), 1 gestating, 2 lactating, 3 empty (days)
    QString textoSelecao;
    bool tresOuMaisPartos = false;
    QDate dataLotes;                 // lots in the phase: the balance date (invalid = today)
    QString rotuloParceiro, parceiro;  // closed lots: the partner's label and nmEntidade
    // Legends and the covering map.
    bool legendaDesempenho = false, legendaGeral = false, legendaMapaCoberturas = false;
    int diaSemanaMapaCobertura = 0;  // the covering map's first weekday (combo index)
    int agrupamentoMapaCobertura = 0;  // 2: by batch
    bool mortesAproveitaveis = false;  // lot sales: "Listar também as mortes aproveitáveis"
    // The animal lists, cards, stock and gilt reports (LancadoresListas.h).
    TFiltrosListasAnimais listas;
};

struct TContextoRelManejo {
    int item = -1;          // the selected tree item
    int fase = 0;           // tag of the phase button that is down
    QString tituloItem;     // caption of the selected tree node
    QString TituloHiperlink;
    int esquemaCor = 0;     // TEsquemaCor: 0 colour, 1 black and white, 2 black and white on paper
    QString destino = QStringLiteral("Screen");
    bool traducao = false;  // the translation engine is on
    TFiltrosRelManejo filtros;
    TvdConnection* conexao = nullptr;  // the window's: what a callback asks of the farm (maternity stock)
    int totalAnimaisEstoque = 0;     // the stock launcher's head count
    TSecoesDesempenho secoes;        // the performance launcher's sections of its last run
    bool semFiltroSala = true;       // the performance page has no room filter
    // Side effects of the filter text: FiltroRelatorio and the room search of item 2.
    std::function<void(const QString&)> DefineFiltroRelatorio;
    std::function<void(bool)> MostraLocalizacao;
};

class TEventosRelManejo {
public:
    TContextoRelManejo contexto;

    // Every callback name the registry binds (print, text and band events).
    static QStringList Nomes();
    // Binds every callback the report has not bound yet (a launcher's own binding stays).
    // The report's callbacks keep `eventos` alive.
    static void Registra(const std::shared_ptr<TEventosRelManejo>& eventos, TRelatorio& relatorio);

    // The launchers that print the attempt column start it afresh.
    void ZeraTentativas();
    // The report works on closed lots: item 73 over the lots that left the phase (type "Geral"),
    // items 34, 44, 54, 64 summarised.
    bool UsaLotesFechados() const;
    // Alternating stripes: the colour of the next print of the named component (grey, white, ...).
    QColor ProximaListra(const QString& nome, int passo);
    // The weaned piglets' age, weighted by their count, summed over the rows printed so far.
    void AcumulaIdadeLeitao(double idade, double quantidade, int passo);
    double SomaIdadeLeitao() const { return m_somaIdade; }
    // Each layout pass of the report starts the numbering again.
    void ReiniciaNoPasso(int passo);
    // The covering map's farrowing day as the farm's week number (grouped by week) or cover
    // group number, from the day table; a day missing there gives 0. The last day is remembered.
    QString SemanaParicaoMapaCobertura(const QDate& data);

    // Goal colour of an index (TColor): the farm's goal colour of the kind when the scheme
    // colours on this destination, black otherwise.
    int CorIndiceMeta(int tipoMeta, int corAcima, double valor, int corAbaixo) const;
    // Any colour a callback chooses, by the scheme and destination.
    QColor CorConformeDestino(const QColor& cor) const;

    QString TituloRelatorio() const;
    QString SubTituloRelatorio() const;
    QString FiltrosRelatorio() const;  // with its prefix; sets FiltroRelatorio
    QString IntervaloDatas() const;
    // Cycle/attempt text of a covering row (empty for a nurse-sow covering).
    QString TentativasCiclo(const QVariant& cdCobertura, const QVariant& maeDeLeite, const QVariant& ciclo);
    // Running-day number + the rest of the text unless the calendar kind is 'G'.
    static QString DataConformeCalendario(const QString& texto, QChar tipoCalendario);
    // Lines of a task list "tarefa#detalhe;tarefa;".
    static QString FormataTarefas(const QString& tarefas);
    // The maternity map's warning when its total differs from the piglets in the farrowing
    // unit (a line break, the two messages); empty when they agree.
    static QString TextoSaldoMapaMaternidade(int totalMapa, int estoque);

private:
    struct TTentativas {
        QVariant ultimaCobertura;
        int ciclo = 1, tentativa = 0;
        QString texto;
        int passo = 0;
    } m_tentativas;
    struct TSemanaParto {
        QDate data;
        int agrupamento = -1;
        QString texto;
    } m_semanaParto;
    QHash<QString, bool> m_listras;
    int m_passoListras = 0, m_passoIdade = 0;
    double m_somaIdade = 0;
};
