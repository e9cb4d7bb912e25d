/*
 * Does date arithmetic and converts dates to and from text, running-day numbers and weekday
 * numbers. Typed text goes through TextoParaData, which follows the regional short format, and
 * DataParaTexto writes that format back. FormataDataCalendario picks between date text and running
 * day by the session's calendar kind. The weekday searches rest on DiaSemana, and the reference
 * date is shared state that falls back to today.
 */
#include "core/util/Datas.h"

#include "core/util/Sessao.h"
#include "core/util/FormatoRegional.h"
#include "core/text/Traduz.h"

namespace {
const QDate kInicioDataCorrida(1969, 1, 1);

// Division rounded down, for a positive b. Plain division gives -1 / 12 = 0, while this gives -1,
// which SomaData needs to step back into the previous year.
int divPiso(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

QDate& dataReferenciaGuardada() {
    static QDate d;
    return d;
}
}  // namespace

QDate SomaData(int anos, int meses, int dias, const QDate& data) {
    if (!data.isValid()) return {};
    // January minus one month gives total 0: the floor division takes one year off and the month
    // works out as -1 + 12 + 1 = 12, December.
    const int total = data.month() + meses;
    const int ano = data.year() + anos + divPiso(total - 1, 12);
    const int mes = (total - 1) - divPiso(total - 1, 12) * 12 + 1;
    // Counting from the 1st keeps a day past the month's end rolling into the next month.
    return QDate(ano, mes, 1).addDays(data.day() - 1 + dias);
}

QDate SomaMeses(int meses, const QDate& data) { return data.isValid() ? data.addMonths(meses) : QDate(); }

int DiasNoMes(int ano, int mes) {
    if (mes < 1 || mes > 12) return 0;
    return QDate(ano, mes, 1).daysInMonth();
}

// Holidays are not considered. An n below 1 never equals the count, so it gives the last working
// day; an invalid month has no days and gives 0.
int EnesimoDiaUtil(int ano, int mes, int n, bool contaSabados) {
    const int dias = DiasNoMes(ano, mes);
    int contados = 0, ultimo = 0;
    for (int dia = 1; dia <= dias; ++dia) {
        const int semana = QDate(ano, mes, dia).dayOfWeek();  // 1 Monday .. 7 Sunday
        const bool util = semana <= 5 || (semana == 6 && contaSabados);
        if (!util) continue;
        ultimo = dia;
        if (++contados == n) break;
    }
    return ultimo;
}

bool AnoBissexto(const QDate& data) { return data.isValid() && QDate::isLeapYear(data.year()); }

int UltimoDiaMes(const QDate& data) { return data.isValid() ? data.daysInMonth() : 0; }

// The start date itself is day 1, hence the minus one here and the plus one in DateToDataCorrida.
QDate DataCorridaToDate(int numero) { return kInicioDataCorrida.addDays(numero - 1); }

int DateToDataCorrida(const QDate& data) {
    // 0 stands for an invalid date, but 31/12/1968 also gives 0.
    return data.isValid() ? static_cast<int>(kInicioDataCorrida.daysTo(data)) + 1 : 0;
}

QString TextoDataCorrida(int numero, bool curto) {
    const QString texto = QString::number(numero);
    // A four-digit number keeps only two characters: 1234 becomes "34".
    return curto ? texto.mid(2, 3) : texto;
}

int CompletaDataCorrida(const QString& texto, const QDate& referencia) {
    const QString t = texto.trimmed();
    bool ok = false;
    t.toInt(&ok);
    // toInt accepts a sign, so "-1234" would otherwise pass as a five-character number.
    if (!ok || t.startsWith('-') || t.startsWith('+')) return -1;
    if (t.size() == 5) return t.toInt();
    if (t.size() == 3) return (TextoDataCorrida(DateToDataCorrida(referencia), false).left(2) + t).toInt();
    return -1;
}

QString DataParaTexto(const QDate& data) {
    return data.isValid() ? data.toString(FormatoRegional().formatoDataCurta) : QString();
}

QDate TextoParaData(const QString& texto) {
    const QStringList partes = texto.trimmed().split(FormatoRegional().separadorData);
    if (partes.size() < 2 || partes.size() > 3) return {};
    // The parts come in the order of the short date format (day, month, year by default).
    const QString& formato = FormatoRegional().formatoDataCurta;
    // Indexed by field, not by place in the text: ordem[2] tells which part holds the year.
    int ordem[3] = {0, 1, 2};  // position of day, month and year among the parts
    {
        const int pd = formato.indexOf(QLatin1Char('d')), pm = formato.indexOf(QLatin1Char('M')),
                  py = formato.indexOf(QLatin1Char('y'));
        // If the format lacks one of the letters, the day, month, year order stays.
        if (pd >= 0 && pm >= 0 && py >= 0) {
            // Each position is the number of other fields that come earlier. For yyyy-MM-dd the
            // day gets 2, the month 1 and the year 0.
            ordem[0] = (pd > pm) + (pd > py);
            ordem[1] = (pm > pd) + (pm > py);
            ordem[2] = (py > pd) + (py > pm);
        }
    }
    // A year-first format needs all three parts.
    if (partes.size() == 2 && ordem[2] != 2) return {};
    int valores[3] = {0, 0, QDate::currentDate().year()};  // day, month, year
    for (int campo = 0; campo < 3; ++campo) {
        const int i = ordem[campo];
        // With two parts the year is absent and keeps the current year set above.
        if (i >= partes.size()) continue;
        const QString p = partes[i].trimmed();
        bool ok = false;
        valores[campo] = p.toInt(&ok);
        // Signs are refused because toInt would accept them.
        if (!ok || p.isEmpty() || p.size() > 4 || p.startsWith('-') || p.startsWith('+')) return {};
    }
    int ano = valores[2];
    if (partes.size() == 3 && partes[ordem[2]].trimmed().size() <= 2) {
        // Two-digit years fall within fifty years before today or after.
        const int seculo = QDate::currentDate().year() - 50;
        ano += seculo / 100 * 100;
        if (ano < seculo) ano += 100;
    }
    const QDate d(ano, valores[1], valores[0]);
    return d.isValid() ? d : QDate();
}

bool EhData(const QString& texto) { return TextoParaData(texto).isValid(); }

bool ValidaData(QString& texto) {
    const QDate d = TextoParaData(texto);
    // Text that is not a date stays as typed.
    if (!d.isValid()) return false;
    texto = DataParaTexto(d);
    return true;
}

QDate DataReferencia() {
    const QDate d = dataReferenciaGuardada();
    return d.isValid() ? d : QDate::currentDate();
}

// Storing a null date makes DataReferencia return today again.
void DefineDataReferencia(const QDate& data) { dataReferenciaGuardada() = data; }

QString FormataDataCalendario(bool curto, const QDate& data) {
    if (Sessao().tipoCalendario == QChar('G')) {
        const QString texto = DataParaTexto(data);
        // Cutting by position relies on a ten-character date: "10/12/2026" gives "10/12/" plus
        // "26".
        return curto ? texto.left(6) + texto.right(2) : texto;
    }
    return TextoDataCorrida(DateToDataCorrida(data), curto);
}

// Qt counts Monday 1 to Sunday 7, so the remainder turns Sunday into 1 and Saturday into 7. A null
// date would also give 1, so the searches below test validity first.
int DiaSemana(const QDate& data) { return data.dayOfWeek() % 7 + 1; }

QDate RetornaDiaSemanaAnterior(int diaSemana, const QDate& data) {
    if (!data.isValid() || diaSemana < 1 || diaSemana > 7) return data;
    // Adding 7 keeps the remainder from going negative, and a date already on that weekday stays.
    // From a Tuesday (3) back to Friday (6): (3 - 6 + 7) % 7 = 4 days.
    return data.addDays(-((DiaSemana(data) - diaSemana + 7) % 7));
}

QDate RetornaProximoDiaSemana(int diaSemana, const QDate& data) {
    if (!data.isValid() || diaSemana < 1 || diaSemana > 7) return data;
    // The same distance forwards: from Tuesday (3) to Friday (6) is 3 days.
    return data.addDays((diaSemana - DiaSemana(data) + 7) % 7);
}

QDate RetornaFimSemana(int primeiroDia, const QDate& data) {
    // A week that begins on Monday (2) ends on Sunday (1); one that begins on Sunday (1) ends on
    // Saturday (7).
    const int ultimo = primeiroDia <= 1 ? 7 : primeiroDia - 1;
    return RetornaProximoDiaSemana(ultimo, data);
}

namespace {
struct Nome {
    const char* texto;
    const char* chave;
};
// January is at index 0, so a month number needs minus one.
const Nome kMeses[12] = {{"Janeiro", "JANEIRO"}, {"Fevereiro", "FEVEREIRO"}, {"Março", "MARCO"},  {"Abril", "ABRIL"},
                         {"Maio", "MAIO"},       {"Junho", "JUNHO"},         {"Julho", "JULHO"},  {"Agosto", "AGOSTO"},
                         {"Setembro", "SETEMBRO"}, {"Outubro", "OUTUBRO"},   {"Novembro", "NOVEMBRO"}, {"Dezembro", "DEZEMBRO"}};
// Starts at Sunday, in step with DiaSemana minus one.
const Nome kDiasSemana[7] = {{"Domingo", "DOMINGO"}, {"Segunda", "SEGUNDA"}, {"Terça", "TERCA"}, {"Quarta", "QUARTA"},
                             {"Quinta", "QUINTA"},   {"Sexta", "SEXTA"},     {"Sábado", "SABADO"}};
}  // namespace

QString RetornaNomeMes(int mes) {
    if (mes < 1 || mes > 12) return {};
    // Keyed by the name itself, as the month captions always were.
    const QString nome = QString::fromUtf8(kMeses[mes - 1].texto);
    // NomesMeses looks up the separate key instead, so March is "Março" here and "MARCO" there.
    return Traduz(nome, nome);
}

QString RetornaMesAbreviado(int mes) {
    static const char* const kAbreviados[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    if (mes < 1 || mes > 12) return {};
    return QString::fromLatin1(kAbreviados[mes - 1]);
}

QStringList NomesMeses() {
    QStringList r;
    for (const Nome& n : kMeses) r << Traduz(QString::fromUtf8(n.texto), QString::fromLatin1(n.chave));
    return r;
}

QStringList NomesDiasSemana() {
    QStringList r;
    for (const Nome& n : kDiasSemana) r << Traduz(QString::fromUtf8(n.texto), QString::fromLatin1(n.chave));
    return r;
}
