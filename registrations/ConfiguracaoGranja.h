#pragma once
// The farm configuration pages of "Dados da Granja" without their window: the calendar and
// week numbering, the validation intervals of the entry forms and the goal range checks they
// share with the goals pages.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class TvdConnection;
struct TGlobaisGranja;

// ---- calendar and week numbering -------------------------------------------------------------

// The "Até" day of a week starting on weekday `de` (0 Sunday .. 6 Saturday): the day before.
constexpr int DiaFimSemana(int de) { return (de + 6) % 7; }
// flInicioSemana of the "De" weekday: "1" Sunday .. "7" Saturday.
inline QString InicioSemanaDoDia(int de) { return QString::number(de + 1); }
// The "De" weekday of a stored flInicioSemana (Sunday when unreadable).
int DiaDoInicioSemana(const QString& flInicioSemana);
// Writes flCalendario, flSemana1Ano and flInicioSemana of the farm from the settings in memory.
void GravaCalendario(TvdConnection& conexao, const TGlobaisGranja& g);
// The week work table again with the farm's start weekday and rule, then its cover groups.
void ReconstroiSemanas(TvdConnection& conexao, const TGlobaisGranja& g);

struct TPeriodoSemana {
    int semana = 0;
    QDate primeiro, ultimo;  // invalid when the week table does not hold the week
};
struct TSimulacaoCalendario {
    TPeriodoSemana primeira;  // week 1 of the year of `hoje`
    TPeriodoSemana atual;     // the week of `hoje`, in its own week-year
    TPeriodoSemana ultima;    // 53 when that year has a week 53, else 52
};
// Read from the week work table as it stands.
TSimulacaoCalendario SimulaCalendario(TvdConnection& conexao, const QDate& hoje);

// ---- validation intervals --------------------------------------------------------------------

// Phase buttons of the page (their tags).
namespace FaseIntervalo {
constexpr int Reproducao = 1, Maternidade = 2, PreCreche = 3, Creche = 4, Recria = 5, Terminacao = 6;
}
// A row the entry forms check a value against: their screen, phase and field.
struct TLinhaFormulario {
    QString nmTela;
    int cdFase = 0;
    QString nmCampo;
};
struct TLinhaIntervalo {
    QString caption;  // with its accelerator "&", untranslated
    QString unidade;
    int codigoLido = 0;
    QList<int> codigosGravados;  // the same limits go to each
    // The rows the forms read for what the row names, when they are not among its codes: the row
    // writes to them too, so the limit set here is the one the forms refuse with.
    QList<TLinhaFormulario> linhasFormularios;
};
// The rows of a phase button, in order (row 1 first); maternity's sale weight only for system "D".
QList<TLinhaIntervalo> LinhasIntervalo(int fase, const QString& flSPS, const QString& termoMarra);
int AlturaCaixaIntervalos(int fase, const QString& flSPS);

struct TLimiteValidacao {
    double minimo = 0, maximo = 0;
};
// minPermitido and maxPermitido of the code; none when it has no row.
std::optional<TLimiteValidacao> LeLimiteValidacao(TvdConnection& conexao, int codigo);
// Every row's limits (whole numbers) to every code of its list and to the forms' rows, in one
// transaction. A row whose edits still hold what the page shows (the whole numbers of its code) is
// left as it is, so a fraction the forms allow is not rounded away by a visit to the page.
void GravaIntervalos(TvdConnection& conexao, const QList<TLinhaIntervalo>& linhas, const QList<TLimiteValidacao>& limites);
// The standard limits over the permitted ones, on every row of the table.
void RestauraLimitesPadrao(TvdConnection& conexao);

inline const QString kMsgMaximoMenorMinimo =
    QStringLiteral("O valor máximo (%p) para o índice \"%p\" não pode ser menor que o mínimo (%p).");
inline const QString kMsgIndiceMeta = QStringLiteral(
    "O índice técnico %p deve ter limites mínimo e máximo que incluam a meta %p que atualmente está configurada em %p %p.");
inline const QString kMsgMetaIndice =
    QStringLiteral("A meta %p deve estar entre o limite mínimo, %p %p, e máximo, %p %p, de acordo com o índice técnico %p.");
inline const QString kMsgRestauraIndices =
    QStringLiteral("Você tem certeza que deseja voltar os índices padrão Vandorel por cima dos valores atuais?");
// Empty when the maximum is not below the minimum.
QString ValidaMaximoMinimo(double minimo, double maximo, const QString& caption);
// The range rows 5 to 7 of the reproduction button are held to (codes 22, 23 and 97).
struct TFaixaMeta {
    double minimo = 0, maximo = 0;
    int tipo = 0;  // message kind
    QString nome;
};
std::optional<TFaixaMeta> FaixaIntervaloReproducao(int codigo);
// The range message of a goal value (kind 0 or 1); empty when the value is within (bounds pass).
QString ValidaFaixaMeta(double valor, const QString& caption, int tipo, double minimo, double maximo);
// Gilt cross-check, index side: empty when the selection-age goal lies within [minimo, maximo].
QString ValidaMetaIndiceTecnico(double meta, double minimo, double maximo, const QString& captionIndice, const QString& captionMeta);
