#pragma once
// The herd's shared codes: movement kinds of emrMovAnimais, phase codes, lot situations
// and the rules that tell a lot's kind from its code. Every builder that needs one of
// them asks here, so a rule lives in one place.
//
// Lot codes (emrLote.cdLote):
//   > 0                ordinary lots of the lot register;
//   -1000 < code < 0   hospital lots. With one hospital per phase a farm's hospital of
//                      phase p (2..6) is 6 - 6 x farm - p; with one hospital for the whole
//                      farm it is 5 - 6 x farm (-1 for farm 1, -7 for farm 2). Six codes per
//                      farm, so farms 1..166 stay inside the range;
//   -1001              the evaluation lot (one for the database);
//   <= -2000           the lots of declassified piglets, -2000 - farm (farm 0 is the
//                      template's -2000).
// The hospital range is exclusive at both ends everywhere: -1000 and 0 are not hospital
// lots, and nothing below -1000 ever counts as a hospital, so the declassified lots are
// never taken for one.
#include <QChar>
#include <QDate>
#include <QString>
#include <optional>

// ---- movement kinds (emrMovAnimais.flTipo) ----------------------------------------------
namespace TipoMovimento {
constexpr char Compra = 'C';               // purchase or arrival from another farm: entry
constexpr char Desmame = 'D';              // weaned piglets into a lot: exit + entry
constexpr char TransfFase = 'F';           // phase transfer: exit + entry
constexpr char TransfLote = 'L';           // lot transfer: exit + entry
constexpr char TransfSala = 'S';           // room transfer: exit + entry
constexpr char Nascidos = 'P';             // piglets born alive at a farrowing: entry
constexpr char Morte = 'O';                // death: exit
constexpr char Venda = 'V';                // sale or departure to another farm: exit
constexpr char ReposicaoMatriz = 'M';      // leaves the lot to become a sow: exit
constexpr char ReposicaoReprodutor = 'R';  // leaves the lot to become a boar: exit
constexpr char Ajuste = 'X';               // stock adjustment, signed: one row
}  // namespace TipoMovimento

// The kind letter of "'D'" (the ready literal the callers pass) or of "D".
QChar TipoDoLiteral(const QString& tipo);
// Kinds that write an exit row (D F L M O R S V).
bool TipoComSaida(QChar tipo);
// Kinds that write an entry row (C D F L P S).
bool TipoComEntrada(QChar tipo);
// Kinds written as a pair whose entry row points to the exit row (D F L S).
bool TipoEmPar(QChar tipo);
// Every kind above.
bool TipoMovimentoValido(QChar tipo);

// Sale kind of the usable carcasses of dead animals (flTipoVenda).
constexpr char VendaAproveitamento = 'O';

// ---- phases (cdFase) ----------------------------------------------------------------------
namespace Fase {
constexpr int PlantelReprodutivo = 0;
constexpr int Reproducao = 1;
constexpr int Maternidade = 2;
constexpr int PreCreche = 3;
constexpr int Creche = 4;
constexpr int Recria = 5;
constexpr int Terminacao = 6;
constexpr int Desclassificados = 7;
constexpr int Avaliacao = 8;
constexpr int Hospital = 9;
}  // namespace Fase

// ---- lot situations (emrLote.flSituacao / flSituacao2) -------------------------------------
namespace SituacaoLote {
constexpr char Aberto = 'A';
constexpr char Fechado = 'F';
constexpr char Hospital = 'H';
constexpr char Desclassificado = '7';  // turned into 'F' after every movement change
}  // namespace SituacaoLote

// The situation of a lot whose animals are in the phase ('0'..'9').
QChar SituacaoDaFase(int fase);

// ---- lot codes -----------------------------------------------------------------------------
constexpr int LoteAvaliacao = -1001;
constexpr int LoteDesclassificadosBase = -2000;

// The code of a lot as the callers pass it (digits, possibly negative); nullopt for empty,
// "NULL" or anything that is not a number.
std::optional<qint64> CodigoLote(const QString& lote);

bool EhLoteComum(qint64 lote);            // > 0
bool EhLoteHospital(qint64 lote);         // -1000 < lote < 0
bool EhLoteAvaliacao(qint64 lote);        // -1001
bool EhLoteDesclassificados(qint64 lote); // <= -2000
// Text forms: false for empty, NULL or not a number.
bool EhLoteComum(const QString& lote);
bool EhLoteHospital(const QString& lote);

// The farm's declassified lot: -2000 - farm.
qint64 LoteDesclassificadosDaGranja(qint64 empresa);
// The farm's single hospital (flHospital 'U'): 5 - 6 x farm.
qint64 LoteHospitalDaGranja(qint64 empresa);
// The farm's hospital of a phase (flHospital 'V', phases 2..6): 6 - 6 x farm - phase; any
// other phase gives the single hospital.
qint64 LoteHospitalDaFase(qint64 empresa, int fase);

// SQL condition that a lot column holds a hospital lot, e.g. "(M.cdLote > -1000 AND M.cdLote < 0)".
QString CondicaoLoteHospital(const QString& coluna);

// The single hospital of the farm chosen, the one rule every balance, list and stock uses.
// A farm (code > 0) has one: 5 - 6 x farm. With all farms chosen (farm 0) every hospital lot
// is some farm's single hospital, so each of them counts; 5, the formula's value for farm 0,
// stays an ordinary lot.
bool EhLoteHospitalUnicoDaGranja(qint64 lote, qint64 empresa);
bool EhLoteHospitalUnicoDaGranja(const QString& lote, qint64 empresa);  // false for empty/NULL/not a number
// SQL condition that a lot column holds that lot, e.g. "(M.cdLote = -1)".
QString CondicaoLoteHospitalUnico(const QString& coluna, qint64 empresa);

// ---- hospital modes (emrEmpresa.flHospital) ------------------------------------------------
namespace ModoHospital {
constexpr char Nenhum = 'N';    // no hospital
constexpr char PorFase = 'V';   // one hospital per phase
constexpr char Unico = 'U';     // one hospital for the whole farm
}  // namespace ModoHospital

// Any value other than 'N' and 'V' (blank included) means a single hospital.
bool HospitalUnico(const QString& flHospital);

// ---- one animal movement as the entry forms give it -----------------------------------------
// Codes are digits or NULL (an empty text is NULL); texts are plain (quoted when written);
// an invalid date is NULL.
struct TMovimentoAnimais {
    QString cdLote = QStringLiteral("NULL");   // the lot (the origin of a transfer)
    QDate dtMovimentacao;
    QString cdLote2 = QStringLiteral("NULL");  // the other lot: destination, declassified lot, lot at the other farm
    QString cdFase = QStringLiteral("NULL");   // the phase the animals are in before the movement
    int qtAnimais = 0;                         // positive; signed for kind X
    std::optional<double> Peso, Valor;
    QDate dtNascimento;                        // mean birth date of the animals moved
    QString flTipo;                            // "'D'" or "D"
    QString cdCausa = QStringLiteral("NULL");
    QString cdEntidade = QStringLiteral("NULL");
    std::optional<QString> Obs;                // the lot's note; nullopt leaves the note as it is
    QString cdRelacionado = QStringLiteral("NULL");
    QString flTipoVenda;                       // one letter, empty for none
    QString cdNota = QStringLiteral("NULL");
    QString cdGranja = QStringLiteral("NULL");  // the other farm of a purchase or sale between farms
    QString cdSalaLote = QStringLiteral("NULL");
    QString cdSalaLote2 = QStringLiteral("NULL");
    QString cdCargaAnimal = QStringLiteral("NULL");
    double PrecoKg = 0;                        // above 0 with a weight: the value is weight x price
};

// A farrowing as its form saves it (TmrCustomSQL::GravaParto). Codes are digits or empty (not
// given); nuBaia, obs and the hours ("hh:mm") are plain texts; counts below 0 count as 0.
struct TParto {
    QString cdParto, cdCobertura, ciclo, cdEmpresa, cdMatriz, cdTipoParto, cdFuncionario, cdSala;
    QString nuBaia, obs, horaInicio, horaFim;
    QDate dtInicioParto;
    QDate dtFimParto;  // not given: the start date
    int nuVivo = 0, nuNatimorto = 0, nuMumificado = 0, nuMortoAoNascer = 0, nuLeitoesAbaixo = 0;
    double pesoLeitegada = 0, pesoMatriz = 0, espessuraToucinho = 0;  // 0: not weighed
    std::optional<int> scoreCorporal;                                  // none: not scored; 0 is a score
    QString marcaOrigem;
};

// Piglets moved between two litters (TmrCustomSQL::GravaMovimentoMaternidade,
// AlteraMovimentoMaternidade). Either side may be empty: from or to outside the litters.
struct TMovimentoMaternidade {
    QString cdMovMaternidade, cdEmpresa, cdPartoOrigem, cdPartoDestino;
    QString flMaeDeLeite = QStringLiteral("N");
    QDate dtMovimentacao;
    QDate dtMediaNascimento;  // invalid: NULL
    int quantidade = 0;
    double pesoMedioNascimento = 0;  // 0: not weighed
};

// Piglet deaths of a litter (TmrCustomSQL::GravaMorteMaternidade, AtualizaMorteMaternidade).
struct TMorteMaternidade {
    QString cdMovAnimais, cdEmpresa, cdParto, cdCausa, cdFuncionario;
    QString hora;  // "hh:mm"; empty for none
    QDate dtMovimentacao, dtNascimento;
    int mortos = 0;  // stored negative; 0 or less: NULL
    QString marcaOrigem;
};

// Lactating-sow forms.
// A maternity stock adjustment (TmrCustomSQL::GravaAcertoMaternidade): one 'X' row of phase 2.
struct TAcertoMaternidade {
    QString cdMovAnimais, cdEmpresa;
    QDate dtMovimentacao;  // invalid: NULL
    QDate dtRegistro;
    int quantidade = 0;  // signed: entries positive, exits negative
    QString observacao;
};
