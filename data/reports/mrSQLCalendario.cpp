/*
 * Builds calendar grids in temporary tables and hands back the SELECT that reads them.
 * GeraSemanasMes does the date arithmetic and writes one month as six rows of two parallel
 * seven-cell sets; the yearly path runs it twelve times over the same month table and copies each
 * result into its quarter's rows. Week numbers go onto every row first and LimpaSemanasVazias
 * removes the surplus, so it has to run after the filling. The Prepara functions keep that order:
 * recreate, fill, clean, return the query text. ApresentacaoCalendario touches no table and
 * derives its header from the same options.
 */
#include "data/reports/mrSQLCalendario.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/herd/CalendarDates.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"

#include <QStringList>

namespace {

// The position is the weekday index, 0 for Sunday, and the texts are stems of column names, so
// they have to match the columns of the temporary tables.
const char* const kDias[7] = {"Domingo", "Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado"};

// The seven cell columns of one set ("Domingo1" … "Sabado1").
QStringList colunas(int conjunto) {
    QStringList l;
    for (const char* d : kDias) l << QLatin1String(d) + QString::number(conjunto);
    return l;
}

// A day outside the month has to be NULL, not an empty text, because LimpaSemanasVazias finds
// empty rows with IS NULL.
QString celula(int valor, bool existe) { return existe ? TextoSQL(QString::number(valor)) : QStringLiteral("NULL"); }

// The running day number of a date as the calendar shows it (its last three digits).
int corridoCurto(const QDate& d) { return TextoDataCorrida(DateToDataCorrida(d), true).toInt(); }

}  // namespace

QString TmrSQLCalendario::NomeDiaSemana(int indice) {
    if (indice < 0 || indice > 6) throw EvdErro(QStringLiteral("Dia da semana inválido: %1.").arg(indice));
    return QLatin1String(kDias[indice]);
}

QDate TmrSQLCalendario::LimitaData(const QDate& data, const QDate& primeiro, const QDate& ultimo) {
    // With the 1st on a Wednesday and Monday as activity day, the reference falls two days before
    // the month and moves to Saturday the 4th, inside the month but still in the same week.
    if (data < primeiro) return TCalendarInfoList::RetornaDiaDaSemana(6, data);
    if (data > ultimo) return ultimo;
    return data;
}

void TmrSQLCalendario::GeraSemanasMes(TvdConnection& conexao, const QString& tabela, const QString& captionMes,
                                      const TOpcoesCalendario& o, int mes, const TCalendarInfoList& lista) {
    // GeraCalendarioAno reuses one month table twelve times, so the previous month's six rows must
    // go first.
    conexao.ExecutaComando(QStringLiteral("DELETE FROM ") + tabela);
    const int dias = DiasNoMes(o.ano, mes);
    const QDate primeiro(o.ano, mes, 1), ultimo(o.ano, mes, dias);
    // Weekdays numbered 1 Sunday .. 7 Saturday; g0 is the day of the month of row 1's first cell.
    const int s = o.iniciarPeloDia ? o.diaAtividade + 1 : 1;
    const int w = DiaDaSemana(primeiro) + 1;
    // The result lies between -5 and 1, so the 1st always falls in row 1. With the 1st on a
    // Wednesday (w = 4), Sunday rows (s = 1) give -2 and the fourth cell is day 1; Friday rows (s
    // = 6) give -4 and the sixth cell is day 1.
    const int g0 = w < s ? s - w - 6 : s - w + 1;
    // The last three digits of the running number may roll over inside the month.
    const int inicioCorrido = corridoCurto(primeiro);
    int fimCorrido = corridoCurto(ultimo);
    // A 31-day month starting at 985 ends at 15; adding 1000 makes it 1015, so the range test
    // below works on one rising sequence.
    if (inicioCorrido > fimCorrido) fimCorrido += 1000;
    // Keeps both calendars aligned cell by cell: where the day of the month is 1, the running
    // number is inicioCorrido.
    const int r0 = inicioCorrido + g0 - 1;
    const TCalendarConfig regra = o.primeiroDia ? TCalendarConfig::FirstYearWeek : TCalendarConfig::FirstFullWeek;
    // Starting from the 1st, the weekly steps give 1, 8, 15 and so on, one date inside each row's
    // span.
    QDate referencia = o.iniciarPeloDia ? primeiro : TCalendarInfoList::RetornaDiaDaSemana(o.diaAtividade, primeiro);

    const QString cab = QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (Linha, Mes1, Semana1, ") +
                        colunas(1).join(QStringLiteral(", ")) + QStringLiteral(", ") + colunas(2).join(QStringLiteral(", ")) +
                        QStringLiteral(") VALUES (");
    for (int linha = 1; linha <= 6; ++linha) {
        const int g = g0 + 7 * (linha - 1), r = r0 + 7 * (linha - 1);
        // Rows past the end of the month still get a number here, that of the last day, until
        // LimpaSemanasVazias clears it.
        const int semana = lista.RetornaSemana(regra, o.diaAtividade, LimitaData(referencia, primeiro, ultimo));
        QStringList diasMes, corridos;
        for (int k = 0; k < 7; ++k) {
            diasMes << celula(g + k, g + k >= 1 && g + k <= dias);
            const int v = r + k;
            // The range is tested on the unreduced value and only the text is brought back to
            // three digits: 1012 is written as 12.
            corridos << celula(v > 1000 ? v - 1000 : v, v >= inicioCorrido && v <= fimCorrido);
        }
        // Set 1 is the main calendar whichever one that is, which lets the cleaning look at set 1
        // alone.
        const QStringList& conjunto1 = o.principalCorrido ? corridos : diasMes;
        const QStringList& conjunto2 = o.principalCorrido ? diasMes : corridos;
        conexao.ExecutaComando(cab + QString::number(linha) + QStringLiteral(", ") + TextoSQL(captionMes) + QStringLiteral(", ") +
                               QString::number(semana) + QStringLiteral(", ") + conjunto1.join(QStringLiteral(", ")) + QStringLiteral(", ") +
                               conjunto2.join(QStringLiteral(", ")) + QLatin1Char(')'));
        referencia = referencia.addDays(7);
    }
}

void TmrSQLCalendario::GeraCalendarioAno(TvdConnection& conexao, const QString& tabelaMes, const QString& tabelaAno,
                                         const TOpcoesCalendario& o, const TCalendarInfoList& lista,
                                         const std::function<void(int, int)>& progresso) {
    const QString celulas12 = colunas(1).join(QStringLiteral(", ")) + QStringLiteral(", ") + colunas(2).join(QStringLiteral(", "));
    int contador = 0;
    for (int q = 1; q <= 4; ++q) {
        for (int m = 3 * q - 2; m <= 3 * q; ++m) {
            GeraSemanasMes(conexao, tabelaMes, RetornaNomeMes(m), o, m, lista);
            const int bloco = 2 * (m - (3 * q - 2)) + 1;  // 1, 3, 5
            // The quarter's first month creates the six rows; the other two only update them
            // through the MERGE, so the months must run in ascending order.
            if (bloco == 1) {
                conexao.ExecutaComando(QStringLiteral("INSERT INTO ") + tabelaAno + QStringLiteral(" (Linha, Trimestre, Mes1, Semana1, ") +
                                       celulas12 + QStringLiteral(") SELECT Linha, ") + QString::number(q) +
                                       QStringLiteral(", Mes1, Semana1, ") + celulas12 + QStringLiteral(" FROM ") + tabelaMes);
            } else {
                // A month block takes two cell sets, bloco and bloco + 1, but one Mes and one
                // Semana column, numbered 1, 3 or 5.
                QStringList sets{QStringLiteral("A.Mes%1 = M.Mes1").arg(bloco), QStringLiteral("A.Semana%1 = M.Semana1").arg(bloco)};
                const QStringList destino1 = colunas(bloco), destino2 = colunas(bloco + 1), origem1 = colunas(1), origem2 = colunas(2);
                for (int k = 0; k < 7; ++k) {
                    sets << QStringLiteral("A.") + destino1[k] + QStringLiteral(" = M.") + origem1[k];
                    sets << QStringLiteral("A.") + destino2[k] + QStringLiteral(" = M.") + origem2[k];
                }
                conexao.ExecutaComando(QStringLiteral("MERGE INTO ") + tabelaAno + QStringLiteral(" AS A USING ") + tabelaMes +
                                       QStringLiteral(" AS M ON A.Linha = M.Linha AND A.Trimestre = ") + QString::number(q) +
                                       QStringLiteral(" WHEN MATCHED THEN UPDATE SET ") + sets.join(QStringLiteral(", ")));
            }
            // The count stops at 12 of 13, as the cleaning in PreparaCalendarioAno still follows.
            if (progresso) progresso(++contador, 13);
        }
    }
}

void TmrSQLCalendario::LimpaSemanasVazias(TvdConnection& conexao, const QString& tabela, bool ano) {
    QStringList sets;
    // Only the odd sets are tested, since those hold the main calendar of each month block.
    for (int conjunto : ano ? QList<int>{1, 3, 5} : QList<int>{1}) {
        QStringList nulos;
        for (const QString& c : colunas(conjunto)) nulos << c + QStringLiteral(" IS NULL");
        const QString semana = QStringLiteral("Semana%1").arg(conjunto);
        sets << semana + QStringLiteral(" = IIF(") + nulos.join(QStringLiteral(" AND ")) + QStringLiteral(", NULL, ") + semana + QLatin1Char(')');
    }
    conexao.ExecutaComando(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")));
}

QString TmrSQLCalendario::PreparaCalendarioMes(TvdConnection& conexao, const TOpcoesCalendario& o, const TCalendarInfoList& lista) {
    RecriaTabelaTemp(QStringLiteral("Calendario"));
    const QString tabela = RetornaTabelaTemp(QStringLiteral("Calendario"));
    GeraSemanasMes(conexao, tabela, RetornaNomeMes(o.mes), o, o.mes, lista);
    LimpaSemanasVazias(conexao, tabela, false);
    return QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" ORDER BY Linha");
}

QString TmrSQLCalendario::PreparaCalendarioAno(TvdConnection& conexao, const TOpcoesCalendario& o, const TCalendarInfoList& lista,
                                               const std::function<void(int, int)>& progresso) {
    RecriaTabelaTemp(QStringLiteral("CalendarioMes"));
    RecriaTabelaTemp(QStringLiteral("CalendarioAno"));
    const QString ano = RetornaTabelaTemp(QStringLiteral("CalendarioAno"));
    GeraCalendarioAno(conexao, RetornaTabelaTemp(QStringLiteral("CalendarioMes")), ano, o, lista, progresso);
    LimpaSemanasVazias(conexao, ano, true);
    return QStringLiteral("SELECT * FROM ") + ano + QStringLiteral(" ORDER BY Trimestre, Linha");
}

TApresentacaoCalendario ApresentacaoCalendario(const TOpcoesCalendario& o, bool destacar) {
    TApresentacaoCalendario a;
    const QStringList nomes = NomesDiasSemana();
    const int inicio = o.iniciarPeloDia ? o.diaAtividade : 0;
    for (int p = 0; p < 7; ++p) {
        const int dia = (inicio + p) % 7;
        a.iniciais[p] = nomes.value(dia).left(1);
        // Follows the weekday, not the position: with rows starting on Friday, positions 1 and 2
        // are the weekend.
        a.fimDeSemana[p] = dia == 0 || dia == 6;
    }
    // Rows that start on the activity weekday have it at position 0; Sunday rows have it at its
    // own index.
    if (destacar) a.posicaoAtividade = o.iniciarPeloDia ? 0 : o.diaAtividade;
    return a;
}
