#pragma once
// The rules of the mating entry that need no window: which validation row an interval is
// tested against, the dates and hours of the later services, the boar's presence on the
// farm, the cycle and weaning-to-service interval of a new covering, and the validation
// rows the mating screen reads.
#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace CoberturaRegras {

constexpr int kMaximoServicos = 6;

// The validation row (nmCampo) of the interval from the sow's previous event (its Flag) to
// the mating; empty after her entry on the farm ("E"), which is not checked.
QString CampoIntervaloAnterior(QChar flagAnterior);
// The validation row of the interval from the mating to the event after it (editing).
QString CampoIntervaloPosterior(QChar flagPosterior);

// The screen's own rows and the rows of other screens the mating tests, as the validation
// query's lines (every mode, no phase filter).
QStringList SQLParametrosValidacao(const QString& nmTela);

// Service rows the farm shows (flNuMontas 1..5; anything else shows all six).
int ServicosVisiveis(int flNuMontas);

// A later service may fall on the day of the service before it or on the next day.
enum class TRecusaDataServico { Nenhuma, AntesDaAnterior, DoisDiasDepois };
TRecusaDataServico AvaliaDataServico(const QDate& anterior, const QDate& data);
// The refusal of service `k` (2..6), ready for the dialog.
QString MensagemDataServico(TRecusaDataServico recusa, int k);

// The date proposed for a service after one at `anterior`/`horaAnterior`: the same day when
// that one was at 12:00 or earlier (or has no hour), else the next day.
QDate PropoeDataServico(const QDate& anterior, const QTime& horaAnterior);

// Two services on one day: the later one's hour must come after the earlier one's. True
// when nothing stands against it (different days, or an hour not typed).
bool HoraServicoAceita(const QDate& dataAnterior, const QTime& horaAnterior, const QDate& data, const QTime& hora);
// "Para que as montas k-1 e k sejam registradas no mesmo dia, ...".
QString MensagemMesmoDia(int k);

// Whether the boar is on the farm at the service date.
enum class TPresencaReprodutor { Presente, AindaNaoEntrou, JaSaiu };
TPresencaReprodutor AvaliaPresencaReprodutor(const QDate& data, const QDate& entrada, const QDate& saida);
// The message of an absent boar: placeholders for the boar word, its identification and
// the date of its entry or exit.
QString MensagemPresencaReprodutor(TPresencaReprodutor presenca);

// The cycle a new covering opens: the sow's farrowings (not as a wet nurse) + 1, or + her
// entry cycle when she came in with one.
int CicloCobertura(int partosNormais, int cicloEntrada);
// Days from the sow's last weaning to the first service: 0 in the first cycle, after her
// entry or a gilt heat, or without a weaning; never negative.
int IntervaloDesmameCobertura(int ciclo, QChar flagAnterior, const QDate& primeiroServico, const QDate& ultimoDesmame);
// A covering after the sow's entry or a gilt heat is her first: it sets dtPrimeiraCobertura.
bool DefinePrimeiraCobertura(QChar flagAnterior);

}  // namespace CoberturaRegras
