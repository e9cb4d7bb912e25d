/*
 * Decides whether periods, ranges and dates are acceptable and refuses the others. The decision
 * functions only compute, and the two that use the reference date also fill in the message. The
 * Valida routines call them and hand a failure to recusa, which throws, so their bool can only
 * come back false and the code after the call runs only for accepted values.
 * VerificaDataMaiorReferencia instead reports by its return value. An unset date passes every
 * check here.
 */
#include "core/util/Validacao.h"

#include "core/text/Mensagem.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "core/text/Traduz.h"


namespace {
QString msgDataInicialMaiorFinal() {
    return Traduz(QStringLiteral("A data inicial não pode ser maior do que a data final."),
                             QStringLiteral("uvdConst_msg_eDataInicialMaiorFinal"));
}
QString msgIntervaloUmAno() {
    return Traduz(
        QStringLiteral("O intervalo de datas adequado para a visualização desse relatório é de, no máximo, 1 ano."),
        QStringLiteral("umrConst_msg_eRelMapaCob"));
}
QString msgIdadeInicialMaiorFinal() {
    return Traduz(QStringLiteral("A idade inicial não pode ser maior do que a idade final."),
                             QStringLiteral("MSG_EIDADEINICIALMAIORFINAL"));
}
QString msgDataMaior() {
    return Traduz(QStringLiteral("A data %p não pode ser maior do que a data %p."), QStringLiteral("msg_eDataMaior"));
}
QString atual() { return Traduz(QStringLiteral("atual"), QStringLiteral("atual")); }

// The handler lives in a function-local static, so it is constructed on first use, even when
// DefineFocoRecusa runs during the start-up of another library.
TFocoRecusa& focoRecusa() {
    static TFocoRecusa f;
    return f;
}

// The throw must stay last, after the message and the focus. With no control or no handler
// installed the focus step is skipped, but the operation still stops.
[[noreturn]] void recusa(const QString& mensagem, QWidget* foco, bool limpa = false) {
    MensagemErro(mensagem);
    if (foco && focoRecusa()) focoRecusa()(foco, limpa);
    throw EAbortSilencioso();
}
}  // namespace

void DefineFocoRecusa(TFocoRecusa foco) { focoRecusa() = std::move(foco); }

bool PeriodoInvertido(const QDate& inicio, const QDate& fim) {
    return inicio.isValid() && fim.isValid() && inicio > fim;
}

bool PeriodoExcedeUmAno(const QDate& inicio, const QDate& fim) {
    if (!inicio.isValid() || !fim.isValid()) return false;
    // A leap year at either end raises the limit, wherever 29 February falls: 2024-06-01 to
    // 2025-06-02 is 366 days and passes, while 2025-03-01 to 2026-03-02 is also 366 and is
    // refused.
    const int limite = (QDate::isLeapYear(inicio.year()) || QDate::isLeapYear(fim.year())) ? 366 : 365;
    return inicio.daysTo(fim) > limite;
}

// A bound of 0 or less counts as not given: 10 to 0 passes, 10 to 5 is inverted.
bool FaixaValoresInvertida(double minimo, double maximo) { return minimo > 0 && maximo > 0 && maximo < minimo; }

bool DataMaiorReferencia(const QDate& data, QString& mensagem) {
    const QDate referencia = DataReferencia();
    // `mensagem` is written only when the answer is true; otherwise the caller's text stays
    // untouched.
    if (!data.isValid() || data <= referencia) return false;
    mensagem = SubstituiParametros(msgDataMaior(), {QStringLiteral("informada"),
                                                    atual() + QStringLiteral(" (") + FormataDataCalendario(false, referencia) + ')'});
    return true;
}

bool DataAlemTolerancia(const QDate& data, int dias, QString& mensagem) {
    // The last tolerated day still passes: with the reference on 10 March and 5 days, the 15th is
    // accepted and the 16th refused.
    const QDate limite = DataReferencia().addDays(dias);
    if (!data.isValid() || data <= limite) return false;
    mensagem = SubstituiParametros(msgDataMaior(),
                                   {QStringLiteral("informada"), atual() + QStringLiteral(" + ") + QString::number(dias) +
                                                                     QStringLiteral(" dias de tolerância (") +
                                                                     FormataDataCalendario(false, limite) + ')'});
    return true;
}

bool ValidaPeriodoDatas(const QDate& inicio, const QDate& fim, QWidget* editInicio) {
    if (PeriodoInvertido(inicio, fim)) recusa(msgDataInicialMaiorFinal(), editInicio);
    return false;
}

bool ValidaPeriodo(const QDate& inicio, const QDate& fim) { return ValidaPeriodoDatas(inicio, fim, nullptr); }

bool ValidaPeriodoUmAno(const QDate& inicio, const QDate& fim, QWidget* editInicio) {
    // The order check goes first because an inverted period has a negative day count, which the
    // one-year check would let through.
    ValidaPeriodoDatas(inicio, fim, editInicio);
    if (PeriodoExcedeUmAno(inicio, fim)) recusa(msgIntervaloUmAno(), editInicio);
    return false;
}

bool ValidaFaixaValores(double minimo, double maximo, QWidget* editMinimo) {
    if (FaixaValoresInvertida(minimo, maximo)) recusa(msgIdadeInicialMaiorFinal(), editMinimo);
    return false;
}

bool VerificaDataMaiorReferencia(QString& mensagem, bool mostra, const QDate& data) {
    if (!DataMaiorReferencia(data, mensagem)) return false;
    // `mensagem` is already filled at this point, so a caller that passes `mostra` false can show
    // it in its own way.
    if (mostra) MensagemErro(mensagem);
    return true;
}

void ValidaDataFutura(const QDate& data, QWidget* edit) {
    QString mensagem;
    if (!DataMaiorReferencia(data, mensagem)) return;
    // `true` asks the handler to clear the edit too; ValidaDataTolerancia leaves the typed date in
    // place.
    recusa(mensagem, edit, true);
}

void ValidaDataTolerancia(const QDate& data, int dias, QWidget* edit) {
    QString mensagem;
    if (DataAlemTolerancia(data, dias, mensagem)) recusa(mensagem, edit);
}
