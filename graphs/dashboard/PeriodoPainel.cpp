/*
 * Loads, stores, calculates and validates the period that the dashboard covers. The stored form is
 * a type letter with its parameters; CalculaPeriodoPainel turns it into two dates relative to a
 * given day. For the dialog, EscolhaDoPeriodo converts the stored form into options and
 * PeriodoDaEscolha converts them back, with ValidaEscolhaPeriodo meant to run on the options
 * before the way back. Loading creates the row of a farm and user when there is none, and saving
 * relies on that row.
 */
#include "graphs/dashboard/PeriodoPainel.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// A date up to 30 December 1899, the zero day of OLE-style date numbers, counts as not filled in.
bool dataDada(const QDate& d) { return d.isValid() && d > QDate(1899, 12, 30); }

// Reduces a code to a plain integer before it enters the SQL text: " 007 " becomes "7". Empty text
// or anything that is not a whole number throws.
QString codigo(const QString& c) {
    bool ok = false;
    const qint64 n = c.trimmed().toLongLong(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Código inválido: \"%1\".").arg(c));
    return QString::number(n);
}

// NULL is returned as a bare SQL word, without quotes, so the column is emptied.
QString dataOuNulo(const QDate& d) { return dataDada(d) ? vdCustomSQL.getFormatedDate(d) : QStringLiteral("NULL"); }

// Reads a one-letter flag: upper-cased first character, or the default when the column is null or
// blank.
QChar primeiro(const QVariant& v, QChar padrao) {
    const QString t = v.toString().trimmed();
    return t.isEmpty() ? padrao : t.at(0).toUpper();
}

// Shared by the insert and the update, so both write the same set of columns.
TCamposSQL camposPeriodo(const TPeriodoPainel& p) {
    return {{QStringLiteral("flTipoData"), TextoSQL(QString(p.tipo))},
            {QStringLiteral("flLoteFechado"), TextoSQL(QString(p.loteFechado))},
            {QStringLiteral("nuUltXDias"), NumeroSQL(p.ultimosDias, 0)},
            {QStringLiteral("dtInicialPeriodo"), dataOuNulo(p.inicial)},
            {QStringLiteral("dtFinalPeriodo"), dataOuNulo(p.final)}};
}

QDate primeiroDoMes(const QDate& d) { return QDate(d.year(), d.month(), 1); }

}  // namespace

TPeriodoPainel CarregaPeriodoPainel(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario) {
    // Checked before the transaction opens, so a bad code throws without touching the database.
    const QString empresa = codigo(cdEmpresa), usuario = codigo(cdUsuario);
    TEscopoTransacao transacao(conexao);
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT flTipoData, flLoteFechado, nuUltXDias, dtInicialPeriodo, dtFinalPeriodo "
                                                 "FROM emrPainelPeriodo WHERE cdEmpresa = %1 AND cdUsuario = %2")
                                      .arg(empresa, usuario),
                                  QStringLiteral("CarregaPeriodo"));
    // The defaults of the type serve twice: they fill in for null dates in an existing row, and
    // they are what gets inserted when there is no row.
    TPeriodoPainel p;
    if (q.next()) {
        p.tipo = primeiro(q.value(0), QLatin1Char('D'));
        p.loteFechado = primeiro(q.value(1), QLatin1Char('N'));
        p.ultimosDias = q.value(2).isNull() ? 0 : q.value(2).toInt();
        if (!q.value(3).isNull()) p.inicial = q.value(3).toDate();
        if (!q.value(4).isNull()) p.final = q.value(4).toDate();
        return p;
    }
    TvdQuery ins(&conexao);
    TCamposSQL campos{{QStringLiteral("cdEmpresa"), empresa}, {QStringLiteral("cdUsuario"), usuario}};
    campos += camposPeriodo(p);
    vdCustomSQL.SQLInsert(ins, QStringLiteral("emrPainelPeriodo"), campos);
    transacao.Commit();
    return p;
}

// Only updates, so CarregaPeriodoPainel must have run for the same farm and user. A bad code
// throws before the commit.
void GravaPeriodoPainel(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, const TPeriodoPainel& p) {
    TEscopoTransacao transacao(conexao);
    TvdQuery q(&conexao);
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrPainelPeriodo"), camposPeriodo(p),
                          {{QStringLiteral("cdEmpresa"), codigo(cdEmpresa)}, {QStringLiteral("cdUsuario"), codigo(cdUsuario)}});
    transacao.Commit();
}

// For 15 June 2017, 'M' gives 1 to 31 May, 'T' starts on 1 March, 'S' on 1 December 2016 and 'A'
// on 1 June 2016, all ending on 31 May. 'P' returns the stored dates as they are, and an unknown
// letter keeps the limits passed in `anterior`.
TLimitesPeriodo CalculaPeriodoPainel(const TPeriodoPainel& p, const QDate& hoje, const TLimitesPeriodo& anterior) {
    // Counting months from the first day avoids the shortening of dates such as the 31st when the
    // target month has fewer days.
    const QDate inicioMesAnterior = primeiroDoMes(hoje).addMonths(-1);
    const QDate fimMesAnterior = primeiroDoMes(hoje).addDays(-1);
    switch (p.tipo.unicode()) {
    case 'M': return {inicioMesAnterior, fimMesAnterior};
    case 'T': return {inicioMesAnterior.addMonths(-2), fimMesAnterior};
    case 'S': return {inicioMesAnterior.addMonths(-5), fimMesAnterior};
    case 'A': return {primeiroDoMes(hoje).addYears(-1), fimMesAnterior};
    case 'D': return {hoje.addDays(-p.ultimosDias - 1), hoje.addDays(-1)};
    case 'P': return {p.inicial, p.final};
    default: return anterior;
    }
}

// An invalid limit leaves its side blank, and the joining word still appears.
QString TextoPeriodoPainel(const TLimitesPeriodo& l) {
    const auto data = [](const QDate& d) { return d.isValid() ? FormataData(true, d) : QString(); };
    return data(l.inicio) + QStringLiteral(" ") + Traduz(QStringLiteral("a")) + QStringLiteral(" ") + data(l.fim);
}

TEscolhaPeriodoPainel EscolhaDoPeriodo(const TPeriodoPainel& p) {
    TEscolhaPeriodoPainel e;
    // Any letter other than 'N' selects the second entry of the list.
    e.indiceLotes = p.loteFechado == QLatin1Char('N') ? 0 : 1;
    switch (p.tipo.unicode()) {
    case 'D':
        e.opcao = TOpcaoPeriodoPainel::UltimosDias;
        e.dias = p.ultimosDias;
        break;
    case 'P':
        e.opcao = TOpcaoPeriodoPainel::PeriodoData;
        e.inicial = p.inicial;
        e.final = p.final;
        break;
    case 'M': case 'T': case 'S': case 'A':
        e.opcao = TOpcaoPeriodoPainel::UltimoPeriodo;
        // The position of the letter in "MTSA" is the list index, so 'S' gives 2. PeriodoDaEscolha
        // uses the same string, and the two must stay equal.
        e.indiceTipo = QStringLiteral("MTSA").indexOf(p.tipo);
        break;
    default: break;
    }
    return e;
}

TPeriodoPainel PeriodoDaEscolha(const TEscolhaPeriodoPainel& e, const TPeriodoPainel& atual) {
    // Starts from the current period, so parameters of the options not chosen survive: switching
    // to the last days keeps the stored dates.
    TPeriodoPainel p = atual;
    p.loteFechado = e.indiceLotes != 0 ? QLatin1Char('S') : QLatin1Char('N');
    switch (e.opcao) {
    case TOpcaoPeriodoPainel::UltimosDias:
        p.tipo = QLatin1Char('D');
        p.ultimosDias = e.dias;
        break;
    case TOpcaoPeriodoPainel::UltimoPeriodo:
        // With no list entry selected the current type is kept; the range test also prevents
        // reading outside the string.
        if (e.indiceTipo >= 0 && e.indiceTipo < 4) p.tipo = QStringLiteral("MTSA").at(e.indiceTipo);
        break;
    case TOpcaoPeriodoPainel::PeriodoData:
        p.tipo = QLatin1Char('P');
        p.inicial = e.inicial;
        p.final = e.final;
        break;
    case TOpcaoPeriodoPainel::Nenhuma: break;
    }
    return p;
}

// Returns the first refusal found, with the message, its arguments and the field concerned; an
// empty result means the choice is accepted. Zero or negative days are refused.
TRecusaFiltro ValidaEscolhaPeriodo(const TEscolhaPeriodoPainel& e) {
    if (e.opcao == TOpcaoPeriodoPainel::UltimosDias && e.dias <= 0) return {MsgFiltroDias, {}, QStringLiteral("Dias")};
    if (e.opcao == TOpcaoPeriodoPainel::PeriodoData && !(dataDada(e.inicial) && dataDada(e.final)))
        return {MsgPeriodoPainelDatas, {}, QStringLiteral("dtInicial")};
    // Equal dates pass, which gives a period of one day.
    if (dataDada(e.final) && dataDada(e.inicial) && e.final < e.inicial)
        return {MsgFiltroDataInvertida, {Traduz(QStringLiteral("inicial")), Traduz(QStringLiteral("final"))},
                QStringLiteral("dtInicial")};
    return {};
}

// One active growth phase is enough; blanks and letter case in the flags do not matter.
bool GranjaComFaseCrescimento(const TGlobaisGranja& g) {
    for (const QString& f : {g.flPreCreche, g.flCreche, g.flRecria, g.flTerminacao})
        if (f.trimmed().toUpper() == QLatin1String("S")) return true;
    return false;
}
