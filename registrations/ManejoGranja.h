#pragma once
// The management-options and animal-identification pages of "Dados da Granja" without their
// window: the option tables by production system, the three answers that act on stored data at
// once (room control, the hospital, mating groups) and the two saves.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class TvdConnection;
struct TGlobaisGranja;

// ---- room control ----------------------------------------------------------------------------

struct TOpcoesLocalizacao {
    QString caption;      // untranslated
    QStringList opcoes;   // untranslated, in order
    QStringList codigos;  // the code each option stores
};
TOpcoesLocalizacao OpcoesLocalizacao(const QString& flSPS);
// The option a stored code shows (-1 when none fits).
int IndiceLocalizacao(const QString& flSPS, const QString& codigo);
// The code of an option; empty when no option fits.
QString CodigoLocalizacao(const QString& flSPS, int indice);
// What the change deletes, translated ("Leitões", "Matrizes (exceto lactantes)" or both).
QString DadosPerdidosLocalizacao(const QString& antigo, const QString& novo);
// The change deletes data the user must confirm.
bool ConfirmaMudancaLocalizacao(const QString& antigo, const QString& novo);
inline const QString kMsgConfirmaLocalizacao = QStringLiteral(
    "ATENÇÃO! \r\nEsta alteração irá eliminar TODOS os dados da localização de \"%p\".\r\nE não será possível recuperá-los !\r\n"
    "Você confirma esta alteração e exclusão?");
// In one transaction: the farm's rooms without a phase become maternity rooms, the room data the
// new code drops is removed, default rooms are created for what it adds, flLocalizacao and its
// change-log row are written; g then holds the new code. On failure everything is rolled back,
// g keeps the old code and the error goes on. `passo` is told 1, 2 and 3 as the steps end.
void MudaLocalizacao(TvdConnection& conexao, TGlobaisGranja& g, const QString& antigo, const QString& novo,
                     const QString& form, const QString& usuario, const std::function<void(int)>& passo = {});

// ---- hospital ----------------------------------------------------------------------------------

// The options for the number of post-weaning phases ticked (pre-nursery .. finishing).
QStringList OpcoesHospital(int fasesPosDesmame);
// The option a stored code shows among `opcoes` options.
int IndiceHospital(const QString& flHospital, int opcoes);
// "N", "V", "U" by option.
QString CodigoHospital(int indice);
inline const QString kMsgHospitalComLeitoes =
    QStringLiteral("Você não pode alterar essa configuração porque ainda existem leitões na instalação de %p.");
inline const QString kMsgHospitalComMovimentos =
    QStringLiteral("Você não pode alterar essa configuração porque foram registrados Morte/Venda na instalação de %p.");
struct TRecusaHospital {
    QString mensagem;  // empty: the choice stands
    int indice = -1;   // the option the question goes back to
};
// The hospital choice `indice` of a question with `opcoes` options checked against the current
// farm's hospital lots.
TRecusaHospital ValidaEscolhaHospital(TvdConnection& conexao, const TGlobaisGranja& g, int indice, int opcoes);

// ---- mating groups -----------------------------------------------------------------------------

enum class TDataCorrida { Vazia, Invalida, Valida };
// A band date typed as a running-day number: 3 digits are completed in front with today's.
TDataCorrida ValidaDataCorrida(QString& texto, const QDate& hoje);

// ---- management page ---------------------------------------------------------------------------

struct TOpcoesManejo {
    QString flPesoMatriz, flEspessuraToucinhoMatriz, flScoreCorporalMatriz, flFuncHora, flCoberturaLactacao,
        flPesoLeitoesParto, flPesoLeitoesDesmame, flControleMaternidade, flLeitoesBaixaViabilidade, flHospital,
        flTipificacaoCarcaca, flTipoCalculoConsumoRacao;
    int flNuMontas = 1;
    QString nuDiasBanda = QStringLiteral("0");
    QDate daBaseBanda;  // ignored with nuDiasBanda "0"
};
// The answers as loaded from the farm's settings.
TOpcoesManejo OpcoesManejoDe(const TGlobaisGranja& g);
struct TMudancasManejo {
    bool controleMaternidade = false;
    bool hospital = false;
};
// Saves the page: the farm row, the gilt-heat occurrence name, the hospital lots, the change-log
// rows of the flags set, and on a change of mating groups its log row with the previous values
// and the groups of the day table again. g takes the answers.
void GravaOpcoesManejo(TvdConnection& conexao, TGlobaisGranja& g, const TOpcoesManejo& o, const TMudancasManejo& mudou,
                       const QString& form, const QString& usuario);

// ---- animal identification ---------------------------------------------------------------------

struct TIdentificacaoAnimais {
    QString flId1 = QStringLiteral("B"), flId2 = QStringLiteral("N"), flDigitacaoMatriz = QStringLiteral("C");
    QString flNome1 = QStringLiteral("M"), flNome2 = QStringLiteral("C"), flNome3 = QStringLiteral("R"), flNome4 = QStringLiteral("H");
    QString flLoteDesmSemana = QStringLiteral("P"), flLoteDesmTipo = QStringLiteral("S");
    int flLoteDesmAno = 2;
};
TIdentificacaoAnimais IdentificacaoAnimaisDe(const TGlobaisGranja& g);
// Saves the page into the farm row and g; without run-time translation the hospital lot and
// room take the hospital term.
void GravaIdentificacaoAnimais(TvdConnection& conexao, TGlobaisGranja& g, const TIdentificacaoAnimais& d);
// The example weaning lot: the week without leading zeros, the year by its digits (1: the last
// two without a leading zero), in the chosen order ('A' year first).
QString ExemploLoteDesmame(int semana, int ano, int digitosAno, QChar tipo);
