/*
 * Formats dates, builds translated period captions and finds production weeks and mating groups in
 * a day table. Single-day lookups go through linhaDoDia and first-to-last-day lookups through
 * periodo; both pass the caller's table name through ExigeIdentificadorSQL before it enters the
 * statement. A group's start is read from the table, but its end is computed with nuDiasBanda from
 * ContextoGranja, so the loaded farm and the table must belong together.
 */
#include "core/herd/DatasRebanho.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/GranjaRebanho.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"

QString FormataData(bool curto, const QDate& data) { return FormataDataCalendario(curto, data); }

QString RetornaNomeDiaSemana(const QString& dia) {
    static const char* const nomes[] = {"Domingo", "2ª-feira", "3ª-feira", "4ª-feira", "5ª-feira", "6ª-feira", "Sábado"};
    // Translation keys in the same order as nomes; both arrays are read with the same index.
    static const char* const chaves[] = {"DOMINGO2", "SEGUNDA2", "TERCA2", "QUARTA2", "QUINTA2", "SEXTA2", "SABADO2"};
    bool ok = false;
    const int n = dia.toInt(&ok);
    // Text that is no number clears ok, and the range check keeps n - 1 inside both arrays.
    if (!ok || n < 1 || n > 7) return {};
    return Traduz(QString::fromUtf8(nomes[n - 1]), QLatin1String(chaves[n - 1]));
}

QDate RetornaDataMesesAntes(quint8 n, int ano, int mes, int dia) {
    // Runs n - 1 times and wraps January into December of the year before: n = 3 from 15/01/2024
    // passes 12/2023 and stops at 11/2023, giving 15/11/2023. With n = 0 the loop does not run
    // either, so the month stays as given.
    for (int i = 1; i < n; ++i) {
        if (--mes < 1) {
            mes = 12;
            --ano;
        }
    }
    const QDate data(ano, mes, dia);
    // The day is not moved to the end of a shorter month: n = 2 from 31/03/2024 asks for
    // 31/02/2024 and raises.
    if (!data.isValid())
        throw EvdErro(QStringLiteral("Data inválida: %1/%2/%3").arg(dia, 2, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0')).arg(ano));
    return data;
}

QString RetornaTextoPeriodoRebanho(const QDate& inicio, const QDate& fim) {
    // The case with both dates must come first; the tests below look at one date each and would
    // drop the other.
    if (inicio.isValid() && fim.isValid())
        return Traduz(QStringLiteral("Período")) + QStringLiteral(": ") + FormataData(false, inicio) +
               QStringLiteral(" - ") + FormataData(false, fim);
    if (inicio.isValid())
        return SubstituiParametros(Traduz(QStringLiteral("A partir de %p"), QStringLiteral("* REL_DATA_A_PARTIR_DE")),
                                   {FormataData(false, inicio)});
    if (fim.isValid())
        return SubstituiParametros(Traduz(QStringLiteral("Até %p"), QStringLiteral("* REL_DATA_ATE")),
                                   {FormataData(false, fim)});
    return {};
}

QString RetornaTextoPeriodoCalendario(const QString& dias, const QDate& inicio, const QDate& fim) {
    const QString entre = Traduz(QStringLiteral("Lançamentos entre %p e %p"), QStringLiteral("* FILTRO_DATA"));
    // A number of days takes precedence and the two dates are then ignored. With "30" on
    // 31/01/2024 the caption runs from 01/01/2024 to 31/01/2024. The second phrase is lower-cased
    // because it follows in brackets.
    if (!dias.isEmpty()) {
        const QDate hoje = QDate::currentDate();
        const QString ultimos = Traduz(QStringLiteral("Últimos %p dias"), QStringLiteral("* FILTRO_ULTIMOS_DIAS"));
        return SubstituiParametros(entre, {FormataData(true, hoje.addDays(-dias.trimmed().toInt())), FormataData(true, hoje)}) +
               QStringLiteral(" (") + SubstituiParametros(ultimos, {dias}).toLower() + QLatin1Char(')');
    }
    if (inicio.isValid() && fim.isValid()) return SubstituiParametros(entre, {FormataData(true, inicio), FormataData(true, fim)});
    if (inicio.isValid())
        return SubstituiParametros(
            Traduz(QStringLiteral("Lançamentos a partir de %p"), QStringLiteral("* FILTRO_DATA_A_PARTIR_DE")),
            {FormataData(true, inicio)});
    if (fim.isValid())
        return SubstituiParametros(Traduz(QStringLiteral("Lançamentos até %p"), QStringLiteral("* FILTRO_DATA_ATE")),
                                   {FormataData(true, fim)});
    return {};
}

namespace {
// The day row of the table; false when the day is not there. Database errors propagate.
bool linhaDoDia(TvdQuery& q, const QString& tabela, const QDate& data, const QString& colunas) {
    // The query belongs to the caller, which reads the fields after this returns. The column list
    // goes in unchecked, so pass only literals, as the callers here do.
    q.SQL() << QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + ExigeIdentificadorSQL(tabela)
            << QStringLiteral("WHERE data=") + vdCustomSQL.getFormatedDate(data);
    q.Open();
    return !q.IsEmpty();
}

// Column names go into the statement unchecked, unlike the table name, so they have to stay
// literals.
void periodo(TvdConnection& c, const QString& tabela, const char* colNumero, const char* colAno, int numero, int ano,
             QDate& primeiro, QDate& ultimo) {
    TvdQuery q(&c);
    q.SQL() << QStringLiteral("SELECT MIN(data) AS primeiro, MAX(data) AS ultimo FROM ") + ExigeIdentificadorSQL(tabela)
            << QStringLiteral("WHERE ") + QLatin1String(colNumero) + QLatin1Char('=') + QString::number(numero) +
                   QStringLiteral(" AND ") + QLatin1String(colAno) + QLatin1Char('=') + QString::number(ano);
    q.Open();
    // Both results are cleared before the early return, so the caller's old dates do not survive a
    // failed lookup.
    primeiro = ultimo = QDate();
    if (q.IsEmpty()) return;
    const TvdField p = q.FieldByName(QStringLiteral("primeiro")), u = q.FieldByName(QStringLiteral("ultimo"));
    // MIN and MAX without GROUP BY yield one row even when no day matches, with null in both
    // columns. The null test is therefore what detects an unknown week or group.
    if (!p.IsNull()) primeiro = p.AsDate();
    if (!u.IsNull()) ultimo = u.AsDate();
}
}  // namespace

void RetornaSemanaAno(TvdConnection& c, const QString& tabela, const QDate& data, int& semana, int& ano) {
    TvdQuery q(&c);
    if (linhaDoDia(q, tabela, data, QStringLiteral("Semana, AnoSemana"))) {
        // The year comes from AnoSemana, the column RetornaPeriodoSemana filters on, so the pair
        // can be passed on to it. The calendar year is only the fallback.
        semana = static_cast<int>(q.FieldByName(QStringLiteral("Semana")).AsInteger());
        ano = static_cast<int>(q.FieldByName(QStringLiteral("AnoSemana")).AsInteger());
    } else {
        semana = 0;
        ano = data.year();
    }
}

void RetornaGrupoAno(TvdConnection& c, const QString& tabela, const QDate& data, int& grupo, int& ano) {
    TvdQuery q(&c);
    if (linhaDoDia(q, tabela, data, QStringLiteral("NuGrupo, AnoGrupo"))) {
        // NuGrupo and AnoGrupo identify a group together, as RetornaPeriodoGrupo expects them.
        grupo = static_cast<int>(q.FieldByName(QStringLiteral("NuGrupo")).AsInteger());
        ano = static_cast<int>(q.FieldByName(QStringLiteral("AnoGrupo")).AsInteger());
    } else {
        grupo = 0;
        ano = data.year();
    }
}

void RetornaPeriodoSemana(TvdConnection& c, const QString& tabela, int semana, int ano, QDate& primeiro, QDate& ultimo) {
    periodo(c, tabela, "Semana", "AnoSemana", semana, ano, primeiro, ultimo);
}

void RetornaPeriodoGrupo(TvdConnection& c, const QString& tabela, int grupo, int ano, QDate& primeiro, QDate& ultimo) {
    periodo(c, tabela, "NuGrupo", "AnoGrupo", grupo, ano, primeiro, ultimo);
}

QDate RetornaInicioGrupo(TvdConnection& c, const QString& tabela, const QDate& data) {
    TvdQuery q(&c);
    if (!linhaDoDia(q, tabela, data, QStringLiteral("dataInicioGrupo"))) return {};
    const TvdField f = q.FieldByName(QStringLiteral("dataInicioGrupo"));
    // A day without a row and a day with a null start both end as an invalid date, which
    // RetornaFimGrupo tests for.
    return f.IsNull() ? QDate() : f.AsDate();
}

QDate RetornaFimGrupo(TvdConnection& c, const QString& tabela, const QDate& data) {
    const QDate inicio = RetornaInicioGrupo(c, tabela, data);
    if (!inicio.isValid()) return {};
    // The first day counts as part of the group: a start on 01/03 with 21 days ends on 21/03.
    return inicio.addDays(ContextoGranja.nuDiasBanda.trimmed().toInt() - 1);
}

QString MensagemGranjaSemBandas() {
    return QStringLiteral("A granja não trabalha com bandas: informe os dias e o início das bandas nas informações da granja.");
}

bool UsaGrupos() {
    const auto& g = ContextoGranja;
    // Validity is tested before the serial is computed, and a base date whose serial is 0 or less
    // counts as not set.
    return g.nuDiasBanda.trimmed() != QLatin1String("0") && g.daBaseBanda.isValid() && DiaSerial(g.daBaseBanda) > 0;
}
