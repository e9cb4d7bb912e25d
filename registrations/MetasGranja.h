#pragma once
// The farm's production goals without their window: the fields of each goals page with their
// decimals, units, ranges and page-leave limits, the computed goals, the page-leave check, the
// save of a page (database row, goals in memory and, for the piglet phases, Sistema.ini
// [RelManejo]) and the goal colours.
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class TvdConnection;
struct TGlobaisGranja;

// Goals pages in tree order (items 31 to 36).
enum TPaginaMeta { pmReproducao = 0, pmMaternidade, pmPreCreche, pmCreche, pmRecria, pmTerminacao };
inline constexpr int kPaginasMeta = 6;
// "R", "M", "PC", "C", "RC", "T".
QString SufixoPaginaMeta(int pagina);

struct TFaixaValor {
    double minimo = 0, maximo = 0;
};
struct TCampoMeta {
    QString coluna;
    QString caption;  // terms already in place, untranslated
    int decimais = 0;
    QString unidade;
    std::optional<TFaixaValor> faixa;  // checked when the field is left
    int tipoMensagem = 0;              // of the range message
    std::optional<TFaixaValor> limite; // checked when the page is left
    bool calculado = false;            // shown, not typed
    bool oculto = false;
    bool livreSemDireito = false;      // may be typed without the goals right
};
// The fields of a page, in page order (the projection values of the piglet pages included).
QList<TCampoMeta> CamposMeta(int pagina, const TGlobaisGranja& g);
using TValoresMeta = QHash<QString, double>;  // by column, case as in CamposMeta

// Computed goals.
double PartosFemeaAno(double gestacao, double lactacao, double dnp);
double ParicaoMaxima(double repeticaoCio, double aborto);
double TotalNascidos(double nascidosVivos, double natimortos, double mumificados, double mortosAoNascer);
double MortalidadeMaternidade(double desmamados, double nascidosVivos);
double GanhoDiario(double pesoFinal, double pesoInicial, double idadeFinal, double idadeInicial);
// Fills the computed fields of the page from the typed ones (farrowings per sow per year,
// total born, maternity mortality, weaned per sow per year, maternity daily gain).
void CalculaMetas(int pagina, TValoresMeta& v);

// The range a field is held to when left; the farrowing rate's top is the highest farrowing
// rate and the weaned count's the born-alive goal.
std::optional<TFaixaValor> FaixaCampoMeta(const TCampoMeta& c, const TValoresMeta& v);
std::optional<TFaixaValor> LimiteCampoMeta(const TCampoMeta& c, const TValoresMeta& v);
// The first field out of its page-leave limit; empty when the page may be left.
QString CampoForaDoLimite(int pagina, const TGlobaisGranja& g, const TValoresMeta& v);

inline const QString kMsgDescontoConversao = QStringLiteral(
    "O ponto a Descontar/Acrescentar na conversão alimentar tem que estar entre 1 a 9.\r\nO valor foi alterado para \"1\".");
inline const QString kAtualizarTodasGranjas = QStringLiteral("Atualizar todas as granjas com essas metas");

// Farm 0's row and the farm's row exist afterwards.
void GaranteMetasGranja(TvdConnection& conexao, const QString& cdEmpresa);
// Writes the page's columns for the farm (every farm's row when `todasGranjas`), then the goals
// in memory and, for the piglet pages, Sistema.ini [RelManejo].
void GravaMetasPagina(TvdConnection& conexao, TGlobaisGranja& g, int pagina, const TValoresMeta& v, bool todasGranjas);

// Goal colours: 1 red, 2 blue, 3 green, 4 black.
bool CorMetaPermitida(int escolhida, int doOutroLado);
void GravaCoresMeta(TvdConnection& conexao, TGlobaisGranja& g, int acima, int abaixo, bool usaCores);

// ---- the piglet pages against the page before them in the tree --------------------------------
// The exit weight and age a page hands the next one: the maternity's weaning weight and weaning
// age, a piglet page's exit weight and exit age; zeros for any other page.
struct TSaidaFase {
    double peso = 0, idade = 0;
};
TSaidaFase SaidaPaginaMeta(int pagina, const TValoresMeta& v);
inline const QString kMsgMetaFaseAnterior = QStringLiteral("A meta de %p da %p não pode ser menor que a meta de %p da %p.");
// The warning when the previous page's exit goal (age when `idade`, else weight) is not below
// the one typed; empty when it is below, or negative. The captions are the tree's.
QString AvisoMetaFaseAnterior(bool idade, double valor, double anterior, const QString& pagina, const QString& paginaAnterior);
