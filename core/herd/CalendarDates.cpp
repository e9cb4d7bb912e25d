/*
 * Works out, for each day of a span of years, its week number under two numbering rules and seven
 * start weekdays, and writes the results to emrdatas. TCalendarInfoList asks the two controllers
 * for week-year limits and keeps one TCalendarInfo per day; the SQL builders turn that list into
 * text, which TCalendarSqlController runs window by window. AtualizaTabelaDatas drives the whole
 * path. The delete must come before the insert, and both take their dates from the same list, so
 * the rows removed and rewritten cover the same span.
 */
#include "core/herd/CalendarDates.h"

#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/MensagensVd.h"
#include "core/util/Excecoes.h"

namespace {

constexpr std::array<TCalendarConfig, 2> kRegras = {TCalendarConfig::FirstFullWeek, TCalendarConfig::FirstYearWeek};

// After a cast an enum class can hold a value outside its enumerators, and the two-way tests in
// the accessors would take it for rule 1; raising here stops that.
void exigeRegra(TCalendarConfig rule, const char* nome) {
    if (rule != TCalendarConfig::FirstFullWeek && rule != TCalendarConfig::FirstYearWeek)
        throw EvdErro(QStringLiteral("[") + QLatin1String(nome) + QStringLiteral("]: TCalendarConfig not mapped"));
}

QString iso(const QDate& d) { return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\''); }

QString linhaInsert() {
    return QStringLiteral("INSERT INTO emrdatas(data, semcom1, semcom2, semcom3, semcom4, semcom5, semcom6, semcom7, "
                          "semdia1, semdia2, semdia3, semdia4, semdia5, semdia6, semdia7, flSemAtualizada) ");
}

}  // namespace

int DiaDaSemana(const QDate& d) { return d.dayOfWeek() % 7; }  // Qt: Monday 1 .. Sunday 7

// ---- rules ------------------------------------------------------------------------------

int TCalendarController::GetWeekNumber(const QDate& endDate, const QDate& startDate, const QDate& date) const {
    // Both ends count as inside. With a start of 7 January 2024, the 13th is 6 days on, 6 / 7 + 1
    // = 1, and the 14th is 7 days on, so week 2.
    if (!startDate.isValid() || date < startDate || date > endDate) return -1;
    return int(startDate.daysTo(date) / 7) + 1;
}

// A week-year ends the day before the next one starts, so years neither overlap nor leave gaps.
// Full-week rule, 2024, w = 0: 7 January 2024 to 4 January 2025, 52 weeks.
void TCalendarController::FillYearLimit(int year, int w, TYearLimit& limit) const {
    limit.StartDate = GetFirstWeekStart(w, QDate(year, 1, 1));
    limit.EndDate = GetFirstWeekStart(w, QDate(year + 1, 1, 1)).addDays(-1);
}

// Moves forward 0 to 6 days to the next weekday w, staying put when date already is one. 1 January
// 2024 is a Monday (1), so w = 0 gives (0 - 1 + 7) % 7 = 6 and the start is 7 January.
QDate TCalendarControllerFirstFullWeek::GetFirstWeekStart(int w, const QDate& date) const {
    return date.addDays((w - DiaDaSemana(date) + 7) % 7);
}

TYearLimit TCalendarControllerFirstFullWeek::GetYearLimit(int w, const QDate& date) const {
    TYearLimit l;
    l.Year = date.year();
    FillYearLimit(l.Year, w, l);
    return l;
}

// Moves back 0 to 6 days, so the week contains date. For 1 January 2024 and w = 0 it is (1 - 0 +
// 7) % 7 = 1 day, giving 31 December 2023.
QDate TCalendarControllerFirstYearWeek::GetFirstWeekStart(int w, const QDate& date) const {
    return date.addDays(-((DiaDaSemana(date) - w + 7) % 7));
}

TYearLimit TCalendarControllerFirstYearWeek::GetYearLimit(int w, const QDate& date) const {
    TYearLimit l;
    l.Year = date.year();
    // Only the last days of December move on to the next week-year.
    for (int y = l.Year; y <= l.Year + 2; ++y) {
        // For 31 December 2023 and w = 0 the 2023 limit ends on the 30th, so the second pass takes
        // 2024's.
        FillYearLimit(y, w, l);
        if (l.Contem(date)) break;
    }
    return l;
}

// ---- days ---------------------------------------------------------------------------------

TCalendarInfo::TCalendarInfo(const QDate& date, int year) : Date(date), Year(year) {
    m_semanasDia.fill(-1);
    m_semanasCompleta.fill(-1);
}

int TCalendarInfo::GetWeekDaysArray(TCalendarConfig rule, int w) const {
    exigeRegra(rule, "GetWeekDaysArray");
    return rule == TCalendarConfig::FirstFullWeek ? m_semanasCompleta.at(size_t(w)) : m_semanasDia.at(size_t(w));
}

void TCalendarInfo::SetWeekDaysArray(TCalendarConfig rule, int w, int semana) {
    exigeRegra(rule, "SetWeekDaysArray");
    (rule == TCalendarConfig::FirstFullWeek ? m_semanasCompleta : m_semanasDia).at(size_t(w)) = semana;
}

const TYearLimit& TCalendarInfo::GetYearLimitArray(TCalendarConfig rule, int w) const {
    exigeRegra(rule, "GetYearLimitArray");
    return rule == TCalendarConfig::FirstFullWeek ? m_limitesCompleta.at(size_t(w)) : m_limitesDia.at(size_t(w));
}

void TCalendarInfo::SetYearLimitArray(TCalendarConfig rule, int w, const TYearLimit& limite) {
    exigeRegra(rule, "SetYearLimitArray");
    (rule == TCalendarConfig::FirstFullWeek ? m_limitesCompleta : m_limitesDia).at(size_t(w)) = limite;
}

std::array<int, 14> TCalendarInfo::Semanas() const {
    std::array<int, 14> s{};
    for (int w = 0; w < 7; ++w) {
        // Order matters: the insert builders write these numbers by position under semcom1..7 and
        // then semdia1..7.
        s[size_t(w)] = m_semanasCompleta[size_t(w)];
        s[size_t(w + 7)] = m_semanasDia[size_t(w)];
    }
    return s;
}

// ---- list ---------------------------------------------------------------------------------

void TCalendarInfoList::CarregaAnos(int firstYear, int lastYear) {
    m_dias.clear();
    const TCalendarControllerFirstFullWeek completa;
    const TCalendarControllerFirstYearWeek primeiroDia;
    const auto controlador = [&](TCalendarConfig r) -> const TCalendarController& {
        return r == TCalendarConfig::FirstFullWeek ? static_cast<const TCalendarController&>(completa) : primeiroDia;
    };
    if (lastYear >= firstYear - 1) m_dias.reserve(size_t(lastYear - firstYear + 2) * 366);
    for (int y = firstYear - 1; y <= lastYear; ++y) {
        for (QDate d(y, 1, 1); d.year() == y; d = d.addDays(1)) {
            TCalendarInfo dia(d, y);
            for (int w = 0; w < 7; ++w) {
                for (TCalendarConfig r : kRegras) {
                    const TCalendarController& c = controlador(r);
                    const TYearLimit l = c.GetYearLimit(w, d);
                    // The day keeps its own year's limit, not the one used for its number, so the
                    // search below may have to step over earlier January days to reach December's.
                    dia.SetYearLimitArray(r, w, l);
                    // The January days before the first full week find last year's limit in the
                    // days before them, and a first-day week running into January finds its own.
                    const TYearLimit* usado = &l;
                    // Newest first, so in mid-year the day before settles it. Full-week rule, w =
                    // 0, 1 January 2024: its own limit starts on the 7th, but 31 December's runs
                    // from 1 January 2023 to 6 January 2024, and 365 / 7 + 1 gives week 53. Hence
                    // the list is built from a year early.
                    for (auto it = m_dias.rbegin(); it != m_dias.rend(); ++it) {
                        const TYearLimit& anterior = it->GetYearLimitArray(r, w);
                        if (anterior.Contem(d)) {
                            usado = &anterior;
                            break;
                        }
                    }
                    dia.SetWeekDaysArray(r, w, c.GetWeekNumber(usado->EndDate, usado->StartDate, d));
                }
            }
            // Added only after all fourteen numbers are set: usado may point into m_dias, and
            // growth could move the elements.
            m_dias.push_back(dia);
        }
    }
    // Keep only the days of late December that already belong to week 1 of firstYear.
    const int inicio = RetornaIndiceData(QDate(firstYear, 1, 1));
    if (inicio < 0) return;
    const auto semanaUm = [&](const TCalendarInfo& dia) {
        for (int s : dia.Semanas())
            if (s == 1) return true;
        return false;
    };
    // 1 January is in week 1 for every w under the first-day rule, so the walk back starts on a
    // kept day. With the start weekday just after that of 1 January, week 1 begins six days
    // earlier, so the list opens on 26 December. j ends on the last day to drop.
    int j = inicio;
    while (j >= 0 && semanaUm(m_dias[size_t(j)])) --j;
    if (j >= 0) m_dias.erase(m_dias.begin(), m_dias.begin() + j + 1);
}

// Relies on the list having no gaps; CarregaAnos keeps that by trimming only at the front.
int TCalendarInfoList::RetornaIndiceData(const QDate& d) const {
    if (m_dias.empty() || !d.isValid()) return -1;
    // One entry per day: the index follows from the first date.
    const qint64 i = m_dias.front().Date.daysTo(d);
    if (i < 0 || i >= qint64(m_dias.size()) || m_dias[size_t(i)].Date != d) return -1;
    return int(i);
}

int TCalendarInfoList::RetornaSemana(TCalendarConfig rule, int w, const QDate& d) const {
    const int i = RetornaIndiceData(d);
    return i < 0 ? -1 : m_dias[size_t(i)].GetWeekDaysArray(rule, w);
}

QDate TCalendarInfoList::RetornaDiaDaSemana(int w, const QDate& d) { return d.addDays(w - DiaDaSemana(d)); }

void TCalendarInfoList::RetornaLimitesMes(int year, int month, QDate& primeiro, QDate& ultimo) {
    primeiro = QDate(year, month, 1);
    ultimo = primeiro.addDays(primeiro.daysInMonth() - 1);
}

// ---- SQL ----------------------------------------------------------------------------------

QStringList TFirebirdDeleteCommand::BuildCommand(const TCalendarInfoList& list, int first, int) const {
    // One command covers the whole list, so last is ignored and the second window yields nothing,
    // which ends the loop in executa. The zero-padded year-month-day text sorts in date order, so
    // BETWEEN works on strings.
    if (first != 0 || list.Count() == 0) return {};
    return {QStringLiteral("DELETE FROM emrdatas "),
            QStringLiteral("WHERE lpad(extract(year from data), 4, '0') || '-' || lpad(extract(month from data), 2, '0') || "
                           "'-' || lpad(extract(day from data), 2, '0') "),
            QStringLiteral("BETWEEN ") + iso(list[0].Date) + QStringLiteral(" AND ") + iso(list[list.Count() - 1].Date) +
                QLatin1Char(';')};
}

QStringList TAccessDeleteCommand::BuildCommand(const TCalendarInfoList& list, int first, int) const {
    if (first != 0 || list.Count() == 0) return {};
    const auto data = [](const QDate& d) {
        return QStringLiteral("cDate('") + d.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral("')");
    };
    return {QStringLiteral("DELETE FROM emrdatas "),
            QStringLiteral("WHERE cdate(format(month(data), '#00') & '/' & format(day(data), '#00') & '/' & "
                           "format(year(data), '#0000') ) "),
            QStringLiteral("BETWEEN ") + data(list[0].Date) + QStringLiteral(" AND ") + data(list[list.Count() - 1].Date) +
                QLatin1Char(';')};
}

QStringList TFirebirdInsertCommand::BuildCommand(const TCalendarInfoList& list, int first, int last) const {
    last = qMin(last, list.Count() - 1);
    if (first < 0 || first > last) return {};
    QStringList l{linhaInsert()};
    for (int i = first; i <= last; ++i) {
        QStringList n;
        for (int s : list[i].Semanas()) n << QString::number(s);
        // rdb$database holds a single row, so each select yields one day. UNION drops equal rows,
        // which cannot cost a day because the dates differ. The closing 1 goes to flSemAtualizada,
        // so the row does not count as marked for rebuilding.
        l << (i > first ? QStringLiteral("UNION ") : QString()) + QStringLiteral("select ") + iso(list[i].Date) +
                 QLatin1Char(',') + n.join(QLatin1Char(',')) + QStringLiteral(",1 from rdb$database");
    }
    l << QStringLiteral(";");
    return l;
}

QStringList TAccessInsertCommand::BuildCommand(const TCalendarInfoList& list, int first, int last) const {
    last = qMin(last, list.Count() - 1);
    if (first < 0 || first > last) return {};
    QStringList l{linhaInsert(),
                  QStringLiteral("select data, col1, col2, col3, col4, col5, col6, col7, col8, col9, col10, col11, col12, "
                                 "col13, col14, flSemAtualizada"),
                  QStringLiteral("from (")};
    for (int i = first; i <= last; ++i) {
        QStringList n;
        int col = 0;
        // The aliases col1..col14 must match the names in the outer select, which takes the
        // numbers in that order.
        for (int s : list[i].Semanas()) n << QString::number(s) + QStringLiteral(" as col") + QString::number(++col);
        l << (i > first ? QStringLiteral("UNION ") : QString()) + QStringLiteral("select CDate(") + iso(list[i].Date) +
                 QStringLiteral(") as data,") + n.join(QLatin1Char(',')) + QStringLiteral(",1 as flSemAtualizada from emrConfig");
    }
    l << QStringLiteral(") as x;");
    return l;
}

TCalendarSqlController::TCalendarSqlController(TvdConnection& conexao)
    : TCalendarSqlController(conexao, vdAplicacao.GetvdDBType()) {}

TCalendarSqlController::TCalendarSqlController(TvdConnection& conexao, TvdDBType tipo) : m_conexao(conexao), m_tipo(tipo) {}

void TCalendarSqlController::executa(const TSqlCommandBuilder& builder, const TCalendarInfoList& list) {
    TvdQuery q(&m_conexao);
    const int b = builder.GetBatchSize();
    // Windows include both ends, hence the step of b + 1: a batch size of 125 gives 0..125, then
    // 126..251. Only an empty command ends the loop, so a builder must return one once its work is
    // done.
    for (int inicio = 0;; inicio += b + 1) {
        const QStringList comando = builder.BuildCommand(list, inicio, inicio + b);
        if (comando.isEmpty()) break;
        q.Close();
        q.SQL() = comando;
        q.ExecSQL();
    }
}

void TCalendarSqlController::DeleteDates(const TCalendarInfoList& list) {
    if (m_tipo == TvdDBType::vddbtypeFirebird) executa(TFirebirdDeleteCommand(), list);
    else if (m_tipo == TvdDBType::vddbtypeMSAccess) executa(TAccessDeleteCommand(), list);
    else throw EvdErro(QStringLiteral("[DeleteDates] vdDBType nao suportado"));
}

void TCalendarSqlController::InsertDates(const TCalendarInfoList& list) {
    if (m_tipo == TvdDBType::vddbtypeFirebird) executa(TFirebirdInsertCommand(), list);
    else if (m_tipo == TvdDBType::vddbtypeMSAccess) executa(TAccessInsertCommand(), list);
    else throw EvdErro(QStringLiteral("[InsertDates] vdDBType nao suportado"));
}

// ---- refresh of emrDatas -----------------------------------------------------------------

bool AtualizaTabelaDatas(TvdConnection& conexao, const QDate& alvo, const TProgressoCalendario& progresso) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT MIN(data) AS Menor FROM emrDatas WHERE flSemAtualizada = 0");
    q.Open();
    QDate inicio = q.FieldByName(QStringLiteral("Menor")).AsDate();
    // MIN over no rows still returns one row, holding null, so an invalid date means no row is
    // marked and the newest date decides instead.
    if (!inicio.isValid()) {
        q.Close();
        q.SQL() = QStringList{QStringLiteral("SELECT MAX(data) AS Maior FROM emrDatas")};
        q.Open();
        inicio = q.FieldByName(QStringLiteral("Maior")).AsDate();
    }
    const int s = inicio.isValid() ? inicio.year() : 2000;
    const int t = alvo.year();
    // With the last row on 31 December 2025, none marked and a target in 2026, s = 2025 and both
    // years are rebuilt; the next call finds 2026 and stops here.
    if (s >= t) return false;

    const QString titulo = msg_aAtualizandoDados.isEmpty() ? QStringLiteral("Atualizando dados...") : msg_aAtualizandoDados;
    const auto passo = [&](int n) {
        if (progresso) progresso(n, 4, titulo);
    };
    passo(0);
    TCalendarInfoList lista;
    lista.CarregaAnos(s, t);
    passo(1);
    TCalendarSqlController sql(conexao);
    // Without the transaction a failure between the two would leave weeks missing.
    TEscopoTransacao transacao(conexao);
    sql.DeleteDates(lista);
    passo(2);
    sql.InsertDates(lista);
    passo(3);
    // An exception from either command, or from progresso before this point, leaves the scope
    // without Commit.
    transacao.Commit();
    passo(4);
    return true;
}
