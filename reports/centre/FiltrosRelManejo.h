#pragma once
// What the filter pages of the report centre decide, without a window: the captions with the
// farm's terms, the layout of the sow-list, performance and lot-card pages by their options,
// and the checks of the values typed in them.
#include <QString>
#include <QStringList>

struct TGlobaisGranja;
class TvdConnection;

// The farm's terms the captions use (plural where the caption speaks of many).
struct TTermosFiltro {
    QString marra = QStringLiteral("Marrã"), marras = QStringLiteral("Marrãs");
    QString macho = QStringLiteral("Reprodutor"), machos = QStringLiteral("Reprodutores");
    QString terminados = QStringLiteral("Terminados");
    QString hospital = QStringLiteral("Hospital");
    QString nomeID1 = QStringLiteral("Brinco");
    QString flSPS = QStringLiteral("U");
    bool preCreche = false, creche = false, recria = false, terminacao = false;
};
TTermosFiltro TermosFiltroDaGranja(const TGlobaisGranja& g);

// Captions and item lists with the farm's terms (each translated).
QString LegendaAnestro(const TTermosFiltro& t);           // "Considerar em anestro as %p a partir de"
QString LegendaHospitalDesempenho(const TTermosFiltro& t);  // "Considerar &%p no desempenho"
QString LegendaLoteHospital(const TTermosFiltro& t);        // "Mostrar também o lote de &%p"
QStringList ItensCustoProducao(const TTermosFiltro& t);     // the two sale-weight options
QString LegendaOpcaoMirelGeral(const TTermosFiltro& t);     // " Calcular índices de &desempenho (%p) "
QStringList ItensTipoListaMachos(const TTermosFiltro& t);   // the boar-list types
QStringList ItensOrdemAnestro(const TTermosFiltro& t);
QStringList ItensOrdemListaMarras(const TTermosFiltro& t);
QStringList ItensOrdemVendaMatrizes(const TTermosFiltro& t);
QStringList ItensProdutividadeMachos(const TTermosFiltro& t);
// The boar-list order by its type: the items and the default.
QStringList ItensOrdemListaMachos(const TTermosFiltro& t, int tipo, int* padrao = nullptr);

// The sow-list page by its type (0 active .. 6 pre-culled).
QStringList ItensTipoListaMatrizes();
struct TLayoutListaMatrizes {
    bool incluirMarras = false, resumo = false, ocultarFornecedor = false, tentativasCobertura = false;
    bool painelDias = false, painelOpcoes = true;
    QString legendaDias;      // "&Dias de gestação" ...
    QString rotuloDias;       // the word after the days ("leitões" while lactating)
    QStringList ordem;        // the order list
    int ordemPadrao = 0, ordemColunas = 1;
    bool sala = false;        // the room lookup "Localização"
};
TLayoutListaMatrizes LayoutListaMatrizes(int tipo, const TTermosFiltro& t, const QString& flLocalizacao);

// The performance page by its type (0 general, 1 by group, 2 by period, 3 by farm) and group
// (0 breed, 1 cycle, 2 AI/natural mating).
struct TLayoutDesempenho {
    bool ciclo = true, raca = true, comparaRacas = false, grupoCobertura = false;
    bool listaGrupos = false, listaPeriodos = false;
    bool linhasExtras = false, configIndices = false, legenda = false, faixas = false, granjas = false;
};
TLayoutDesempenho LayoutDesempenho(int tipo, int grupo);

// The lot-card page by the production system and the phase code.
struct TLayoutFichaLote {
    bool muda = true;  // false: the phase leaves the page as it is
    bool lotesTodasFases = false;        // the lot-card and sales lookups list lots of all phases
    bool vendaGlobalTodasFases = false;  // only the global sales lookup does
    bool tarefas = false, infoAdicional = false, tipoFicha = false, opcoes = false, linkConfiguracao = false;
    bool apenasFinanceiras = false;
};
TLayoutFichaLote LayoutFichaLote(const QString& flSPS, int fase);

// The checks of typed values. An empty message: the value passes.
struct TChecagemValor {
    QString mensagem;  // with its values filled
    bool limpaInicial = false;
    enum TFoco { Nenhum, Inicial, Final } foco = Nenhum;
    bool Erro() const { return !mensagem.isEmpty(); }
};
// A sow cycle number; `selecaoProdutividade` is the item of the productivity " Selecionar " (only 0
// counts in cycles, the others in days and are not checked).
TChecagemValor ChecaCicloMatriz(const QString& texto, int selecaoProdutividade = 0);
// An initial/final pair of whole numbers (empty = 0) under the caption that names it.
TChecagemValor ChecaIntervalo(const QString& inicial, const QString& final_, const QString& legenda);

// The situations of the task list's animals: "0,1,2,3,4,5,6" all, "99" none.
QString SituacoesPlanilha(bool vazias, bool gestantes, bool lactantes, bool leitoes);

// A lot typed into a lot lookup that does not list it: empty when it is accepted, else the error.
// `situacao` is the lot's flSituacao, `existe` whether the farm has it.
QString ErroLoteDigitado(const QString& lote, bool existe, const QString& situacao);
// The same, looking the lot up by name among the current farm's lots.
QString ErroLoteDigitadoNaGranja(TvdConnection& conexao, const QString& lote);

// The productivity wording: the box caption, the sentence and the word after the number.
struct TTextosProdutividade {
    QString caixa, frase, sufixo;
};
TTextosProdutividade TextosProdutividade(bool piores, bool percentual);

// The sow-card group of the current farm (emrGrupoFichaMatriz, filled by the sow picker): its
// lines "Ordem:  Matriz" in order, and its removal.
QStringList LinhasGrupoFichaMatriz(TvdConnection& conexao);
void LimpaGrupoFichaMatriz(TvdConnection& conexao);

// The heats asked of the gilt-heat reports: the ticked ones ("1,3") of "Primeiro" .. "Quinto".
QString CiosSelecionados(const QList<bool>& marcados);
