/*
 * Converts between the three schedule columns of emrAgenda and a TAgendamento, and checks and
 * writes schedules. The columns exclude each other: reading picks one by precedence, writing fills
 * one and sets the others to NULL. The write functions do not call ValidaAgendamento, so callers
 * check first; an incomplete schedule would be stored with all three columns NULL. Farm
 * appointments and fixed reminders share the column building but have separate write functions.
 */
#include "registrations/Agenda.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Traduz.h"

#include <QSqlQuery>
#include <QVariant>

const QString msg_ePreenchaDataAgendamento = QStringLiteral("Preencha a data para o agendamento.");
const QString msg_ePreenchaDiaMesAgendamento = QStringLiteral("Preencha o dia do mês para o agendamento.");
const QString msg_ePreenchaDiaSemanaAgendamento = QStringLiteral("Selecione o dia da semana para o agendamento.");

QStringList NomesDiasSemana() {
    QStringList r;
    // The order is the weekday index used in diaDaSemana, so Sunday must stay at position 0.
    for (const char* d : {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"}) r << Traduz(QString::fromUtf8(d));
    return r;
}

QString AvisoDiaDoMes(int dia) {
    switch (dia) {
    case 29:
        return Traduz(QStringLiteral("No mês de fevereiro, esse agendamento será registrado no dia 28 (com exceção dos anos "
                                     "bissextos, onde o mês de fevereiro possui 29 dias)."),
                      QStringLiteral("lbAtencao_29"));
    case 30:
        return Traduz(QStringLiteral("No mês de fevereiro, esse agendamento será registrado no dia 28, último dia do mês."),
                      QStringLiteral("lbAtencao_30"));
    case 31:
        return Traduz(QStringLiteral("Nos meses com apenas 30 dias, esse agendamento será registrado no último dia do mês."),
                      QStringLiteral("lbAtencao_31"));
    // Days up to 28 exist in every month and need no warning.
    default: return {};
    }
}

TAgendamento AgendamentoDaLinha(const QDate& dtAgenda, std::optional<int> diaDoMes, std::optional<int> diaDaSemana) {
    TAgendamento a;
    // The date takes precedence: a row with both a date and day 15 reads as a date. Without a
    // date, a day that is NULL or 0 falls through to the weekday.
    if (dtAgenda.isValid()) {
        a.tipo = TTipoAgendamento::Data;
        a.data = dtAgenda;
    } else if (diaDoMes.value_or(0) < 1) {
        a.tipo = TTipoAgendamento::DiaDaSemana;
        a.diaDaSemana = diaDaSemana.value_or(-1);
    } else {
        a.tipo = TTipoAgendamento::DiaDoMes;
        // The test above has already shown that a value of at least 1 is present, so the
        // dereference is valid.
        a.diaDoMes = *diaDoMes;
    }
    return a;
}

QString ValidaAgendamento(const TAgendamento& a) {
    switch (a.tipo) {
    case TTipoAgendamento::Data:
        return a.data.isValid() ? QString() : Traduz(msg_ePreenchaDataAgendamento, QStringLiteral("PREENCHA_DATA_AGENDAMENTO"));
    case TTipoAgendamento::DiaDoMes:
        // Only the lower end is checked here; camposAgendamento caps the day at 31 when writing,
        // so 45 is stored as 31.
        return a.diaDoMes > 0 ? QString() : Traduz(msg_ePreenchaDiaMesAgendamento, QStringLiteral("PREENCHA_DIA_MES_AGENDAMENTO"));
    case TTipoAgendamento::DiaDaSemana:
        return a.diaDaSemana >= 0 && a.diaDaSemana <= 6
                   ? QString()
                   : Traduz(msg_ePreenchaDiaSemanaAgendamento, QStringLiteral("PREENCHA_DIA_SEMANA_AGENDAMENTO"));
    }
    return {};
}

namespace {
// dtAgenda, DiaDoMes and DiaDaSemana: the selected one set, the other two NULL.
TCamposSQL camposAgendamento(const TAgendamento& a) {
    const QString nulo = QStringLiteral("NULL");
    // Each flag tests both the type and its value, so at most one of the three is true and values
    // left over from another type are not written.
    const bool data = a.tipo == TTipoAgendamento::Data && a.data.isValid();
    const bool dia = a.tipo == TTipoAgendamento::DiaDoMes && a.diaDoMes > 0;
    const bool semana = a.tipo == TTipoAgendamento::DiaDaSemana && a.diaDaSemana >= 0 && a.diaDaSemana <= 6;
    return {{QStringLiteral("dtAgenda"), data ? vdCustomSQL.getFormatedDate(a.data) : nulo},
            {QStringLiteral("DiaDoMes"), dia ? QString::number(qMin(a.diaDoMes, 31)) : nulo},
            {QStringLiteral("DiaDaSemana"), semana ? QString::number(a.diaDaSemana) : nulo}};
}

std::optional<int> inteiro(const QVariant& v) {
    // NULL must stay apart from 0, because toInt() would turn it into 0, which is Sunday. As an
    // empty optional it becomes -1, no weekday.
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}
}  // namespace

// Opens no transaction of its own, unlike GravaAgendamentoFixo. A mode other than 'I' or 'A'
// writes nothing.
void GravaCompromisso(TvdConnection& conexao, QChar operacao, const QString& cdAgenda, const QString& cdEmpresa,
                      const QString& texto, const TAgendamento& a, const QDate& hoje) {
    TvdQuery q(&conexao);
    TCamposSQL campos{{QStringLiteral("dtRegistro"), vdCustomSQL.getFormatedDate(hoje)}};
    campos << camposAgendamento(a) << TCampoSQL{QStringLiteral("Compromisso"), TextoSQL(texto.trimmed())};
    if (operacao == QLatin1Char('I')) {
        // The farm and the fixed flag are written only on insert, so an update leaves the
        // appointment with its farm. Prepending twice puts cdAgenda first, then cdEmpresa.
        campos.prepend({QStringLiteral("cdEmpresa"), ListaSQL::Codigo(cdEmpresa)});
        campos.prepend({QStringLiteral("cdAgenda"), ListaSQL::Codigo(cdAgenda)});
        campos << TCampoSQL{QStringLiteral("flCompromissoFixo"), QStringLiteral("'N'")};
        vdCustomSQL.SQLInsert(q, QStringLiteral("emrAgenda"), campos);
    } else if (operacao == QLatin1Char('A')) {
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrAgenda"), campos, {{QStringLiteral("cdAgenda"), ListaSQL::Codigo(cdAgenda)}});
    }
}

std::optional<TAgendamento> LeAgendamentoFixo(TvdConnection& conexao, int cdAgenda) {
    // Farm 0 and the flag 'S' are required besides the key, so an ordinary appointment is not read
    // as a fixed reminder.
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT dtAgenda, DiaDoMes, DiaDaSemana FROM emrAgenda WHERE cdAgenda = ") +
                                  QString::number(cdAgenda) + QStringLiteral(" AND cdEmpresa = 0 AND flCompromissoFixo = 'S'"));
    if (!q.next()) return std::nullopt;
    // A NULL dtAgenda gives an invalid date, which AgendamentoDaLinha takes as no date.
    return AgendamentoDaLinha(q.value(0).toDate(), inteiro(q.value(1)), inteiro(q.value(2)));
}

void GravaAgendamentoFixo(TvdConnection& conexao, int cdAgenda, const TAgendamento& a) {
    TEscopoTransacao escopo(conexao);
    TvdQuery q(&conexao);
    // Only the three schedule columns change; the reminder's text and dtRegistro stay as they are.
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrAgenda"), camposAgendamento(a),
                          {{QStringLiteral("cdAgenda"), QString::number(cdAgenda)}, {QStringLiteral("cdEmpresa"), QStringLiteral("0")}});
    // Reached only when the update has not thrown.
    escopo.Commit();
}
