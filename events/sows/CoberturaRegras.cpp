/*
 * Holds the rules for a mating and its services: which validation row governs an interval, whether
 * the dates and hours of successive services fit, whether the sire was on the farm, and the sow's
 * cycle. The functions share no changing state and open neither query nor window; they return a
 * value, a verdict or text. A verdict from an Avalia function goes to its Mensagem function, which
 * gives empty text when nothing is refused. A date not yet filled in counts as nothing to check.
 */
#include "events/sows/CoberturaRegras.h"

#include "core/sql/LiteralSQL.h"

namespace CoberturaRegras {

namespace {

// Each character of flags is an event of its own, not part of a code: "47" stands for event 4 and
// event 7.
struct TLinhaFlag {
    const char* flags;
    const char* campo;
};

// Previous event -> interval row; "E" (entry) is not checked, anything unknown is measured
// as from a weaning.
const TLinhaFlag kAnterior[] = {{"3", "RepCio_Cobertura"},   {"47", "Aborto_Cobertura"}, {"5", "CioMarra_Cobertura"},
                                {"8C", "Cobertura_Cobertura"}, {"D", "Desmame_Cobertura"}, {"E", ""}};
const char* const kAnteriorOutro = "Desmame_Cobertura";

// Next event -> interval row; anything unknown is a normal gestation.
const TLinhaFlag kPosterior[] = {{"3", "Cobertura_RepCio"},    {"4", "Cobertura_Aborto"},  {"7", "Cobertura_FalsaPrenhez"},
                                 {"8C", "Cobertura_Cobertura"}, {"D", "Desmame_Cobertura"}, {"P", "GestacaoPrematura"}};
const char* const kPosteriorOutro = "GestacaoNormal";

// The first row containing the flag wins. As a previous event, '7' finds "47" and gives
// Aborto_Cobertura, and 'E' gives empty text, which is not the same as unknown. A null flag
// matches no row and gets the fallback.
template <size_t N>
QString procura(const TLinhaFlag (&tabela)[N], const char* outro, QChar flag) {
    for (const TLinhaFlag& l : tabela)
        if (!flag.isNull() && QLatin1String(l.flags).contains(flag)) return QString::fromLatin1(l.campo);
    return QString::fromLatin1(outro);
}

// Rows of other screens the mating tests: the next event's interval.
const char* const kOutrasTelas[][2] = {{"fmrCadRepeticaoCioIAE", "Cobertura_RepCio"},
                                       {"fmrCadAbortoIAE", "Cobertura_Aborto"},
                                       {"fmrCadFalsaPrenhezIAE", "Cobertura_FalsaPrenhez"},
                                       {"fmrCadPartoIAE", "GestacaoPrematura"},
                                       {"fmrCadPartoIAE", "GestacaoNormal"}};

QString ordinal(int k) { return QString::number(k) + QStringLiteral("ª"); }

}  // namespace

QString CampoIntervaloAnterior(QChar flagAnterior) { return procura(kAnterior, kAnteriorOutro, flagAnterior); }

QString CampoIntervaloPosterior(QChar flagPosterior) { return procura(kPosterior, kPosteriorOutro, flagPosterior); }

// Returns the screen's own rows plus the five rows borrowed from other screens. The pieces carry
// no spaces at their ends, so they must be joined with a space or line break.
QStringList SQLParametrosValidacao(const QString& nmTela) {
    QStringList l{QStringLiteral("SELECT * FROM emrParamValidacao"),
                  QStringLiteral("WHERE (nmTela = ") + TextoSQL(nmTela) + QLatin1Char(')')};
    for (const auto& t : kOutrasTelas)
        l << QStringLiteral("OR ((nmTela = ") + TextoSQL(QLatin1String(t[0])) + QStringLiteral(") AND (nmCampo = ") +
                 TextoSQL(QLatin1String(t[1])) + QStringLiteral("))");
    return l;
}

// A setting outside 1 to 5, such as 0, shows the maximum number of services.
int ServicosVisiveis(int flNuMontas) { return flNuMontas >= 1 && flNuMontas <= 5 ? flNuMontas : kMaximoServicos; }

// After a service on 10 March, the 9th is refused as earlier, the 10th and 11th are accepted, and
// the 12th is refused as two days later.
TRecusaDataServico AvaliaDataServico(const QDate& anterior, const QDate& data) {
    if (!anterior.isValid() || !data.isValid()) return TRecusaDataServico::Nenhuma;
    if (data < anterior) return TRecusaDataServico::AntesDaAnterior;
    if (data >= anterior.addDays(2)) return TRecusaDataServico::DoisDiasDepois;
    return TRecusaDataServico::Nenhuma;
}

QString MensagemDataServico(TRecusaDataServico recusa, int k) {
    switch (recusa) {
    case TRecusaDataServico::AntesDaAnterior:
        return QStringLiteral("A data da %1 monta/inseminação não pode ser menor do que a data da anterior.").arg(ordinal(k));
    case TRecusaDataServico::DoisDiasDepois:
        return QStringLiteral("A data da %1 monta/inseminação não pode ser 2 dias maior do que a data da anterior.").arg(ordinal(k));
    case TRecusaDataServico::Nenhuma: break;
    }
    return {};
}

// Only an hour strictly after noon moves the proposal to the next day: 12:00 keeps the same day
// and 12:01 gives the following one. Without a valid hour the same day is proposed.
QDate PropoeDataServico(const QDate& anterior, const QTime& horaAnterior) {
    if (!anterior.isValid()) return {};
    return horaAnterior.isValid() && horaAnterior > QTime(12, 0) ? anterior.addDays(1) : anterior;
}

// Hours matter only when both services fall on the same day, and a missing hour is accepted. Equal
// hours are refused: after a service at 08:00, the next must be later than 08:00.
bool HoraServicoAceita(const QDate& dataAnterior, const QTime& horaAnterior, const QDate& data, const QTime& hora) {
    if (!dataAnterior.isValid() || data != dataAnterior || !hora.isValid()) return true;
    return !horaAnterior.isValid() || hora > horaAnterior;
}

// Here k is the later service, so it starts at 2: k = 2 names services 1 and 2 and asks that the
// hour of the 2ª be later than that of the 1ª.
QString MensagemMesmoDia(int k) {
    return QStringLiteral("Para que as montas %1 e %2 sejam registradas no mesmo dia, a hora da %3 monta deve ser maior do que a hora da %4 monta.")
        .arg(k - 1)
        .arg(k)
        .arg(ordinal(k), ordinal(k - 1));
}

// The days of entry and exit themselves count as present. A missing entry or exit date sets no
// limit on that side.
TPresencaReprodutor AvaliaPresencaReprodutor(const QDate& data, const QDate& entrada, const QDate& saida) {
    if (!data.isValid()) return TPresencaReprodutor::Presente;
    if (entrada.isValid() && data < entrada) return TPresencaReprodutor::AindaNaoEntrou;
    if (saida.isValid() && data > saida) return TPresencaReprodutor::JaSaiu;
    return TPresencaReprodutor::Presente;
}

// The three %p are left for the caller to fill, in this order: the kind of animal, its name and
// the date of entry or exit.
QString MensagemPresencaReprodutor(TPresencaReprodutor presenca) {
    switch (presenca) {
    case TPresencaReprodutor::AindaNaoEntrou:
        return QStringLiteral("O %p \"%p\" ainda não se encontra na granja na data especificada para cobertura (sua entrada na granja foi em %p).");
    case TPresencaReprodutor::JaSaiu:
        return QStringLiteral("O %p \"%p\" não se encontra mais na granja na data especificada para cobertura (sua saída da granja foi em %p).");
    case TPresencaReprodutor::Presente: break;
    }
    return {};
}

// An entry cycle below 1 counts as 1: three normal farrowings with entry cycle 2 give 5, and with
// entry cycle 0 they give 4.
int CicloCobertura(int partosNormais, int cicloEntrada) { return partosNormais + (cicloEntrada >= 1 ? cicloEntrada : 1); }

// Zero also means that no interval applies: a first cycle, a previous event outside the list or a
// missing date. A weaning on 1 May and a service on 6 May give 5, while a service before the
// weaning gives 0 instead of a negative number.
int IntervaloDesmameCobertura(int ciclo, QChar flagAnterior, const QDate& primeiroServico, const QDate& ultimoDesmame) {
    if (ciclo <= 1 || !QStringLiteral("3478CD").contains(flagAnterior) || flagAnterior.isNull()) return 0;
    if (!primeiroServico.isValid() || !ultimoDesmame.isValid()) return 0;
    return qMax(0, int(ultimoDesmame.daysTo(primeiroServico)));
}

bool DefinePrimeiraCobertura(QChar flagAnterior) { return flagAnterior == QLatin1Char('5') || flagAnterior == QLatin1Char('E'); }

}  // namespace CoberturaRegras
