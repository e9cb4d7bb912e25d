#pragma once
// Production-calendar weeks. Farms number the weeks of their production year by one of two
// rules and may start the week on any weekday; every day gets its week number under all
// fourteen configurations and is stored in emrDatas (semcom1..7 for the full-week rule,
// semdia1..7 for the first-day rule, the digit being the start weekday + 1, Sunday = 1).
// The list also answers the production-calendar report directly.
#include <QDate>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TvdConnection;
enum class TvdDBType;

// 0: week 1 is the first full week starting on or after 1 January (the January days before it
// belong to the previous week-year); 1: week 1 is the week holding 1 January (the last days of
// December in it belong to the next week-year).
enum class TCalendarConfig { FirstFullWeek = 0, FirstYearWeek = 1 };

// One week-year: its first and last day and the calendar year it was computed for.
struct TYearLimit {
    QDate EndDate;
    QDate StartDate;
    int Year = 0;
    bool Contem(const QDate& d) const { return StartDate.isValid() && d >= StartDate && d <= EndDate; }
};

// Weekday index w: 0 Sunday .. 6 Saturday. The day-of-week number is w + 1.
int DiaDaSemana(const QDate& d);

class TCalendarController {
public:
    virtual ~TCalendarController() = default;
    // -1 outside [start, end]; else whole weeks since the start + 1.
    virtual int GetWeekNumber(const QDate& endDate, const QDate& startDate, const QDate& date) const;
    virtual QDate GetFirstWeekStart(int w, const QDate& date) const = 0;
    virtual TYearLimit GetYearLimit(int w, const QDate& date) const = 0;
    void FillYearLimit(int year, int w, TYearLimit& limit) const;
};

class TCalendarControllerFirstFullWeek : public TCalendarController {
public:
    QDate GetFirstWeekStart(int w, const QDate& date) const override;
    TYearLimit GetYearLimit(int w, const QDate& date) const override;
};

class TCalendarControllerFirstYearWeek : public TCalendarController {
public:
    QDate GetFirstWeekStart(int w, const QDate& date) const override;
    TYearLimit GetYearLimit(int w, const QDate& date) const override;
};

// One day with its week numbers and week-years under every rule and start weekday.
class TCalendarInfo {
public:
    TCalendarInfo(const QDate& date, int year);
    QDate Date;
    int Year = 0;

    int GetWeekDaysArray(TCalendarConfig rule, int w) const;
    void SetWeekDaysArray(TCalendarConfig rule, int w, int semana);
    const TYearLimit& GetYearLimitArray(TCalendarConfig rule, int w) const;
    void SetYearLimitArray(TCalendarConfig rule, int w, const TYearLimit& limite);
    // The fourteen numbers in the emrDatas column order: rule 0 for w = 0..6, then rule 1.
    std::array<int, 14> Semanas() const;

private:
    std::array<int, 7> m_semanasDia;     // rule 1
    std::array<int, 7> m_semanasCompleta;  // rule 0
    std::array<TYearLimit, 7> m_limitesDia;
    std::array<TYearLimit, 7> m_limitesCompleta;
};

// The days of whole years in date order, one entry per day.
class TCalendarInfoList {
public:
    // Rebuilds the list from late December of firstYear - 1 (the days already in week 1 of
    // firstYear under some configuration) to 31 December of lastYear.
    void CarregaAnos(int firstYear, int lastYear);
    int Count() const { return int(m_dias.size()); }
    const TCalendarInfo& operator[](int i) const { return m_dias[size_t(i)]; }
    // -1 when the day is not in the list.
    int RetornaIndiceData(const QDate& d) const;
    int RetornaSemana(TCalendarConfig rule, int w, const QDate& d) const;
    // The day of weekday w in the Sunday-to-Saturday week of d.
    static QDate RetornaDiaDaSemana(int w, const QDate& d);
    static void RetornaLimitesMes(int year, int month, QDate& primeiro, QDate& ultimo);

private:
    std::vector<TCalendarInfo> m_dias;
};

// Builds one SQL command over a window [first, last] of the list; an empty list when there is
// nothing left to do.
class TSqlCommandBuilder {
public:
    virtual ~TSqlCommandBuilder() = default;
    virtual QStringList BuildCommand(const TCalendarInfoList& list, int first, int last) const = 0;
    virtual int GetBatchSize() const = 0;
};

class TFirebirdDeleteCommand : public TSqlCommandBuilder {
public:
    QStringList BuildCommand(const TCalendarInfoList& list, int first, int last) const override;
    int GetBatchSize() const override { return 1000; }
};
class TFirebirdInsertCommand : public TSqlCommandBuilder {
public:
    QStringList BuildCommand(const TCalendarInfoList& list, int first, int last) const override;
    int GetBatchSize() const override { return 125; }
};
class TAccessDeleteCommand : public TSqlCommandBuilder {
public:
    QStringList BuildCommand(const TCalendarInfoList& list, int first, int last) const override;
    int GetBatchSize() const override { return 1000; }
};
class TAccessInsertCommand : public TSqlCommandBuilder {
public:
    QStringList BuildCommand(const TCalendarInfoList& list, int first, int last) const override;
    int GetBatchSize() const override { return 44; }
};

// Runs the builders of the connection's database kind in windows of batch size + 1 days.
class TCalendarSqlController {
public:
    // The kind defaults to the application's.
    explicit TCalendarSqlController(TvdConnection& conexao);
    TCalendarSqlController(TvdConnection& conexao, TvdDBType tipo);
    void DeleteDates(const TCalendarInfoList& list);
    void InsertDates(const TCalendarInfoList& list);

private:
    void executa(const TSqlCommandBuilder& builder, const TCalendarInfoList& list);
    TvdConnection& m_conexao;
    TvdDBType m_tipo;
};

// Progress of long work: the step done out of the total and the title to show.
using TProgressoCalendario = std::function<void(int passo, int total, const QString& titulo)>;

// Keeps emrDatas filled up to the year of `alvo` (normally today + 365): from the year of the
// first row marked for rebuilding (flSemAtualizada = 0), else of the last row, else 2000, when
// that year is below the target's. Delete and insert run in one transaction, so a failure
// leaves the rows as they were. True when the table was rebuilt.
bool AtualizaTabelaDatas(TvdConnection& conexao, const QDate& alvo, const TProgressoCalendario& progresso = {});
