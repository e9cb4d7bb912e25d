/*
 * Explains a refused sow by repeating the search without the list's filters and testing the record
 * found step by step. The operation code first gives the event word and expected state; the tests
 * then run from registration to active status to reproductive state, and the first failure
 * supplies the message. The result is marked as explained early and unmarked at the end when no
 * reason was found. A separate function counts the days since the last mating.
 */
#include "events/sows/RecusaMatriz.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/herd/NomesEventos.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"

bool EventoDaOperacao(QChar operacao, TEventoMatriz& e) {
    switch (operacao.unicode()) {
    case 'C': e = {Traduz(QStringLiteral("cobertura")), QLatin1Char('V'), QLatin1Char('G')}; return true;
    case 'D': e = {Traduz(QStringLiteral("desmame")), QLatin1Char('L'), QChar()}; return true;
    case 'O': e = {Traduz(QStringLiteral("morte de leitão")), QLatin1Char('L'), QChar()}; return true;
    case 'P': e = {Traduz(QStringLiteral("parto")), QLatin1Char('G'), QChar()}; return true;
    default: return false;
    }
}

namespace {
// Blank text gives a null QChar, which equals no code, so a sow with a blank status counts as not
// active.
QChar primeira(const QString& s) {
    const QString t = s.trimmed();
    return t.isEmpty() ? QChar() : t.at(0).toUpper();
}
}  // namespace

TRecusaMatriz ExplicaRecusaMatriz(TvdConnection& conexao, QChar operacao, const QString& digitado,
                                  const std::function<int(int)>& diasGestacao) {
    TRecusaMatriz r;
    TEventoMatriz evento;
    // An unknown operation leaves the result unexplained, before any query is run.
    if (!EventoDaOperacao(operacao, evento)) return r;

    const QString id = digitado.trimmed();
    TvdQuery q(&conexao);
    // Both sides of the comparison are upper-cased, so the typed case does not matter, and the
    // company code limits the search to the current farm.
    const bool achou = mrSQLFirebird.Seek(q, QStringLiteral("emrMatriz"), {}, {QStringLiteral("*")},
                                          {QStringLiteral("cdEmpresa"), QStringLiteral("UPPER(Id1)")},
                                          {TmrCustomSQL::CodigoSQL(ContextoGranja.cdEmpresa),
                                           QStringLiteral("UPPER(") + TextoSQL(id) + QLatin1Char(')')});
    r.explicada = true;
    if (!achou) {
        r.texto = msg_eNaoCadastrada;
        r.valores = {QLatin1Char('"') + id + QLatin1Char('"')};
        return r;
    }
    // Set before the remaining tests, so the caller gets the sow's code with any later refusal,
    // and even when nothing is explained.
    r.cdMatriz = static_cast<int>(q.FieldByName(QStringLiteral("cdMatriz")).AsInteger());
    const QChar situacao = primeira(q.FieldByName(QStringLiteral("flSituacao")).AsString());
    const QChar estado = primeira(q.FieldByName(QStringLiteral("flEstadoReprodutivo")).AsString());
    // Status comes before state, so a sow that is no longer active is reported as such whatever
    // state her record still holds.
    if (situacao != QLatin1Char('A')) {
        r.texto = msg_eOperacaoMatriz;
        r.valores = {id, evento.palavra, RetornaSituacaoAnimal(situacao, QStringLiteral("M")).toLower()};
        return r;
    }
    const auto estadoErrado = [&] {
        r.texto = RetornaMensagemLote(QString(estado));
        r.valores = {id, evento.palavra, RetornaEstadoReprodutivo(estado, QStringLiteral("2")).toLower()};
    };
    if (estado != evento.esperado) {
        estadoErrado();
        return r;
    }
    // A sow reaching this point is active and gestating, so the message gives her days in
    // gestation as the reason. The callback may be empty, and the count shown is then 0.
    if (operacao == QLatin1Char('P')) {
        r.texto = msg_eOperacaoMatriz2;
        const int dias = diasGestacao ? diasGestacao(r.cdMatriz) : 0;
        r.valores = {id, evento.palavra,
                     QLatin1Char('(') + Traduz(QStringLiteral("Dias em gestação")) + QStringLiteral(": ") + QString::number(dias) +
                         QLatin1Char(')')};
        return r;
    }
    if (!evento.segundo.isNull() && estado != evento.segundo) {
        estadoErrado();
        return r;
    }
    // In the expected state and still not in the list: nothing better to say than the lookup.
    r.explicada = false;
    return r;
}

int DiasDesdeUltimaCobertura(TvdConnection& conexao, int cdMatriz, const QDate& hoje) {
    TvdQuery q(&conexao);
    if (!mrSQLFirebird.RetornaUltimaCoberturaMatriz(q, QString::number(cdMatriz), hoje)) return 0;
    const QDate cobertura = q.FieldByName(QStringLiteral("Data")).AsDate();
    if (!cobertura.isValid()) return 0;
    // A mating dated after the reference day gives 0 instead of a negative count, and 300 days
    // give 255. A result of 0 can therefore also mean a mating on that same day.
    return static_cast<int>(qBound(qint64(0), cobertura.daysTo(hoje), qint64(255)));
}
