/*
 * Builds the coverings map: a row per week, batch or covering group with its coverings, what
 * became of them, and goal-based projections of later stages. RetornaMapaCoberturas drives it: it
 * prepares the day table, reads coverings and their events into a TMapaCoberturas, writes the
 * summed rows to a work table, then opens one large SELECT over that table in the caller's query.
 * The stages share temporary tables on the query's connection, so their order matters: the
 * periods' first days and the coverings' periods are taken from Datas before it is extended to
 * hold the farrowing days. The smaller public methods supply the sow stock, the targets and that
 * last day.
 */
#include "data/reports/mrSQLMapaCoberturas.h"
#include "core/sql/RotuloSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/ConexaoValores.h"
#include "core/db/LeituraLinhas.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/analytics/MapaCoberturas.h"
#include "core/herd/DatasRebanho.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/LeituraSituacoesMatrizes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

#include <QVariant>

#include <cfenv>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }
QString flt(double v) { return s().getFormatedFloat(v); }
// A goal as number text ready to be pasted into a statement, with its decimals kept.
QString meta(const char* coluna) { return flt(ContextoGranja.Meta(QLatin1String(coluna))); }
// A goal cut to whole days for date additions: 114.9 gives 114. Where the fraction must count, the
// statement uses meta() instead, as DataInicioPartos does.
int dias(const char* coluna) { return static_cast<int>(ContextoGranja.Meta(QLatin1String(coluna))); }
QString inteiro(const QString& x) { return s().GetSQLInt(x); }
QString texto(const QString& x) { return QStringLiteral("CAST(") + x + QStringLiteral(" AS VARCHAR(60))"); }
// a day number back to a date: whole days only
QString dia(const QString& numero) { return QStringLiteral("CAST(") + s().GetSQLIntToDate(numero) + QStringLiteral(" AS DATE)"); }
QString numeroDia(const QString& data) { return s().GetSQLDateToFloat(data); }
// as VARCHAR: CASE over CHAR literals would pad every letter to the longest
QString literal(const QString& t, const char* chave) { return texto(RotuloSQL(Traduz(t, QLatin1String(chave)))); }

// Runs a statement that returns no rows; the map's final SELECT goes through ConvencoesSQL::Abre
// instead.
void executa(TvdQuery& q, const QString& sql) { ConvencoesSQL::Executa(q, sql); }

// The first day of every week or batch of Datas. A failure here is shown and the map is
// still built: its periods without a first day are then left out.
void preencheInicioPeriodos(TvdQuery& query, const QString& colunaAno, const QString& colunaPeriodo) {
    // The helper statements run on a query of their own over the same connection, which leaves the
    // caller's query free for the map itself.
    const auto aux = TvdCustomSQL::CriaQueryMesmaConexao(query);
    try {
        // Periods left by an earlier map must go first, or the join on DatasTemp would match a
        // week twice and repeat its row.
        executa(*aux, QStringLiteral("DELETE FROM ") + RetornaTabelaTemp(QStringLiteral("DatasTemp")));
        // The earliest day found in Datas stands as the period's start. The two > 0 conditions
        // drop days whose year or number is zero or null, so these form no period.
        executa(*aux, QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("DatasTemp")) +
                          QStringLiteral(" (anoSemana, semana, datainiciosem) SELECT ") + colunaAno + QStringLiteral(" as anoSemana, ") +
                          colunaPeriodo + QStringLiteral(" as semana, Min(data) As datainiciosem FROM ") +
                          RetornaTabelaTemp(QStringLiteral("Datas")) + QStringLiteral(" WHERE ") + colunaAno + QStringLiteral(" > 0 AND ") +
                          colunaPeriodo + QStringLiteral(" > 0 GROUP BY ") + colunaAno + QStringLiteral(", ") + colunaPeriodo);
    } catch (const EvdErroBanco& e) {
        // Database errors stop here and the caller carries on; an exception of another type still
        // reaches it.
        MensagemErro(msg_eErroBancoCorrompido, {QString::fromUtf8(e.what())});
    }
}

// Dates travel as Julian day numbers, and a null becomes kNuloMapa, which valor() later turns back
// into a null.
qint32 juliano(const TLinhaLida& l, int i) { return l.Nulo(i) ? kNuloMapa : l.Dia(i); }
qint32 inteiroOuNulo(const TLinhaLida& l, int i) { return l.Nulo(i) ? kNuloMapa : l.Inteiro(i); }

// Every row of one SELECT handed to `linha`, read forward once.
void le(TvdConnection& c, const QString& sql, const std::function<void(const TLinhaLida&)>& linha) {
    ParaCadaLinha(c, sql, QStringLiteral("LeMapaCoberturas"), linha);
}

// The period's coverings of the map (the farm's sows, no wet nurses, the breeds chosen) and
// their losses, farrowings and weanings, whatever their dates, each kind read once. A covering
// belongs to the week or batch Datas gives its day, or to its covering group.
TMapaCoberturas leMapa(TvdConnection& c, const QDate& inicio, const QDate& fim, const QString& filtroMatrizes,
                       const QString& filtroReprodutores, bool grupo, const QString& colAno, const QString& colPeriodo) {
    // The four reads below share this FROM and the WHERE in `onde`, which keeps losses, farrowings
    // and weanings to the same set of coverings. A condition added to just one of them would make
    // a row's counts disagree.
    QString origem = QStringLiteral(" FROM emrCobertura C INNER JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz");
    // The boar is joined only when his breed is filtered. The condition on RE.cdRaca then also
    // drops coverings with no boar recorded, since their breed is null.
    if (!filtroReprodutores.isEmpty()) origem += QStringLiteral(" LEFT JOIN emrReprodutor RE ON RE.cdReprodutor = C.cdReprodutor");
    // The dates bound the covering alone, both ends included; a farrowing after `fim` still counts
    // for a covering made inside the period.
    QString onde = QStringLiteral(" WHERE M.") + FiltroEmpresa() + QStringLiteral(" AND C.dtCobertura >= ") + s().getFormatedDate(inicio) +
                   QStringLiteral(" AND C.dtCobertura <= ") + s().getFormatedDate(fim) + QStringLiteral(" AND C.flMaeDeLeite = 'N'");
    if (!filtroMatrizes.isEmpty()) onde += QStringLiteral(" AND M.cdRaca IN (") + filtroMatrizes + QLatin1Char(')');
    if (!filtroReprodutores.isEmpty()) onde += QStringLiteral(" AND RE.cdRaca IN (") + filtroReprodutores + QLatin1Char(')');

    // the periods of each day: a day Datas numbers twice puts its coverings in both rows
    std::multimap<qint32, std::pair<qint32, qint32>> periodos;
    // A covering group comes straight from the covering's own column, so this lookup is needed for
    // weeks and batches only. DISTINCT keeps a repeated identical row of Datas from counting a
    // covering twice.
    if (!grupo)
        le(c,
           QStringLiteral("SELECT DISTINCT Data, ") + colAno + QStringLiteral(", ") + colPeriodo + QStringLiteral(" FROM ") +
               RetornaTabelaTemp(QStringLiteral("Datas")) + QStringLiteral(" WHERE Data >= ") + s().getFormatedDate(inicio) +
               QStringLiteral(" AND Data <= ") + s().getFormatedDate(fim),
           [&](const TLinhaLida& q) { periodos.emplace(juliano(q, 0), std::pair{inteiroOuNulo(q, 1), inteiroOuNulo(q, 2)}); });

    TMapaCoberturas mapa;
    le(c, QStringLiteral("SELECT C.cdCobertura, C.dtCobertura, C.cdGrupoCobertura") + origem + onde, [&](const TLinhaLida& q) {
        // The keys are filled in below, because they depend on the grouping.
        TCoberturaMapa cobertura{q.Inteiro(0), juliano(q, 1)};
        if (grupo) {
            // A covering without a group gets the null key rather than being skipped, so it still
            // reaches the map.
            cobertura.chave1 = inteiroOuNulo(q, 2);
            mapa.AdicionaCobertura(cobertura);
            return;
        }
        // a day outside Datas has no period: its row would find no first day and be left out
        const auto [de, ate] = periodos.equal_range(cobertura.dia);
        // One pass per period of the day: a day listed under weeks 52 and 1 adds the covering
        // twice, once with each key. A day with no period makes no pass.
        for (auto i = de; i != ate; ++i) {
            std::tie(cobertura.chave1, cobertura.chave2) = i->second;
            mapa.AdicionaCobertura(cobertura);
        }
    });
    // Losses of the coverings read above. The inner join leaves out coverings with no occurrence,
    // and one covering may bring several rows.
    le(c,
       QStringLiteral("SELECT O.cdCobertura, O.dtOcorrencia, O.cdTipoOcorrencia, O.flAnimal, O.cdPerdaReprodRelacionada") + origem +
           QStringLiteral(" INNER JOIN emrOcorrencia O ON O.cdCobertura = C.cdCobertura") + onde,
       [&](const TLinhaLida& q) {
           // The values go in by position, so their order must follow the fields of the receiving
           // struct. The last two are flags: whether flAnimal is "M", and whether a related
           // reproductive loss is filled in.
           mapa.AdicionaOcorrencia({q.Inteiro(0), juliano(q, 1), inteiroOuNulo(q, 2),
                                    q.Texto(3) == QLatin1String("M"), !q.Nulo(4)});
       });
    le(c,
       QStringLiteral("SELECT P.cdCobertura, P.cdParto, P.dtInicioParto, P.nuVivo") + origem +
           QStringLiteral(" INNER JOIN emrParto P ON P.cdCobertura = C.cdCobertura") + onde,
       [&](const TLinhaLida& q) {
           // A null nuVivo is passed on as kNuloMapa, which keeps "not recorded" apart from a
           // farrowing with zero born alive.
           mapa.AdicionaParto({q.Inteiro(0), q.Inteiro(1), juliano(q, 2), inteiroOuNulo(q, 3)});
       });
    le(c,
       QStringLiteral("SELECT D.cdCobertura, D.dtDesmame, D.nuDesmamado") + origem +
           QStringLiteral(" INNER JOIN emrDesmame D ON D.cdCobertura = C.cdCobertura") + onde,
       [&](const TLinhaLida& q) { mapa.AdicionaDesmame({q.Inteiro(0), juliano(q, 1), inteiroOuNulo(q, 2)}); });
    return mapa;
}

QVariant valor(qint64 v) { return qlonglong(v); }
// Turns the marker used while reading back into a database null, so kNuloMapa is not stored as if
// it were a real number.
QVariant valor(qint32 v) { return v == kNuloMapa ? QVariant() : QVariant(v); }
template <class T>
QVariant valor(const std::optional<T>& v) { return v ? QVariant(qlonglong(*v)) : QVariant(); }
// Expects a Julian day number. The averages count their days from another base, see
// UltimoPartoDoMapa, and must not be passed here.
QVariant data(qint32 juliano) { return QDate::fromJulianDay(juliano); }
QVariant data(const std::optional<qint32>& juliano) { return juliano ? data(*juliano) : QVariant(); }
// thousandths of a day as the exact decimal they stand for (a double could round the last place)
QVariant milesimos(qint64 v) {
    // The sign is taken off first because / and % would each carry it: -1250 becomes "-1.250". The
    // remainder is padded to three digits, so 45000007 gives "45000.007" and not "45000.7".
    const qint64 a = v < 0 ? -v : v;
    return (v < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 1000) + QLatin1Char('.') +
           QStringLiteral("%1").arg(a % 1000, 3, 10, QLatin1Char('0'));
}
QVariant milesimos(const std::optional<qint64>& v) { return v ? milesimos(*v) : QVariant(); }

// The map's rows into its work table.
void gravaLinhas(TvdQuery& query, const std::vector<TLinhaMapaCoberturas>& linhas) {
    // The table is made anew for each map, so rows of an earlier one cannot mix with these.
    RecriaTabelaTemp(QStringLiteral("MapaCoberturasPeriodo"));
    // The names must keep the order in which the values are pushed below: these fixed columns,
    // then the weekly loss counts, the weekly loss types and the coverings still going on.
    QStringList colunas{QStringLiteral("Chave1"),           QStringLiteral("Chave2"),           QStringLiteral("TotalCoberturas"),
                        QStringLiteral("TotalRealPartos"),  QStringLiteral("TotalOcorrencias"), QStringLiteral("TotalRealDesmames"),
                        QStringLiteral("DescartesMatrizesReais"), QStringLiteral("MortesMatrizes"),
                        QStringLiteral("DescartesMortesMatrizesReais"), QStringLiteral("SomaPartosAux"), QStringLiteral("MediaCoberturaAux"),
                        QStringLiteral("PrimeiraCoberturaAux"), QStringLiteral("SomaVivosAux"), QStringLiteral("MediaPartoAux"),
                        QStringLiteral("PrimeiroPartoAux"), QStringLiteral("MediaDesmameAux"), QStringLiteral("SomaDesmamadosAux")};
    for (int n = 1; n <= TLinhaMapaCoberturas::kSemanas; ++n) colunas << QStringLiteral("Ocorrencias%1").arg(n);
    for (int n = 1; n <= TLinhaMapaCoberturas::kSemanas; ++n) colunas << QStringLiteral("TipoOcorrencias%1").arg(n);
    for (int n = 1; n <= TLinhaMapaCoberturas::kSemanas; ++n) colunas << QStringLiteral("Seguem%1").arg(n);
    std::vector<std::vector<QVariant>> valores;
    valores.reserve(linhas.size());
    for (const TLinhaMapaCoberturas& l : linhas) {
        // One value for each fixed name in `colunas`, in the same order. A column added in one
        // place and not in the other would shift what follows it.
        std::vector<QVariant> v{valor(l.chave1),
                                valor(l.chave2),
                                valor(l.coberturas),
                                valor(l.partosReais),
                                valor(l.ocorrencias),
                                valor(l.desmamesReais),
                                valor(l.descartesMatrizes),
                                valor(l.mortesMatrizes),
                                valor(l.descartesMortesMatrizes),
                                valor(l.somaPartos),
                                milesimos(l.mediaCoberturaMilesimos),
                                data(l.primeiraCobertura),
                                valor(l.somaVivos),
                                milesimos(l.mediaPartoMilesimos),
                                data(l.primeiroParto),
                                milesimos(l.mediaDesmameMilesimos),
                                valor(l.somaDesmamados)};
        for (qint64 n : l.ocorrenciasSemana) v.push_back(valor(n));
        for (const std::optional<qint32>& t : l.tipoSemana) v.push_back(valor(t));
        // the coverings still going on after each week: the total less the losses up to it
        qint64 seguem = l.coberturas;
        // The subtraction changes `seguem` as it goes, so the weeks must be taken in order: 50
        // coverings with losses of 2, 0 and 3 store 48, 48 and 45.
        for (qint64 n : l.ocorrenciasSemana) v.push_back(valor(seguem -= n));
        valores.push_back(std::move(v));
    }
    GravaLinhas(*query.Connection(), RetornaTabelaTemp(QStringLiteral("MapaCoberturasPeriodo")), colunas, valores,
                QStringLiteral("MapaCoberturasPeriodo"));
}

// The columns of the map's sums, in the report's order.
QStringList colunasDoMapa(bool grupo) {
    // These names must exist in the SELECT of somasDoMapa, as the outer statement reads them with
    // the prefix "G.". The two key columns change name with the grouping.
    QStringList l = grupo ? QStringList{QStringLiteral("cdGrupoCobertura"), QStringLiteral("nmGrupoCobertura")}
                          : QStringList{QStringLiteral("Ano"), QStringLiteral("SemanaAno")};
    for (const char* c : {"TotalCoberturas", "TotalRealPartos", "TotalOcorrencias", "TotalRealDesmames", "DescartesMatrizesReais",
                          "MortesMatrizes", "DescartesMortesMatrizesReais", "TotalMaesDeLeite", "SomaPartosAux", "MediaCoberturaAux",
                          "PrimeiraCoberturaAux", "DiasGestacao", "SomaVivosAux", "MediaPartoAux", "PrimeiroPartoAux", "MediaDesmameAux",
                          "SomaDesmamadosAux"})
        l << QLatin1String(c);
    // The type column carries an "a" at its end, which leaves the name TipoOcorrencias apart from
    // the label TipoOcorrencia that the outer statement adds for the same week.
    for (int n = 1; n <= TLinhaMapaCoberturas::kSemanas; ++n)
        l << QStringLiteral("Ocorrencias%1").arg(n) << QStringLiteral("TipoOcorrencias%1a").arg(n);
    return l;
}

// The sums of each row of the map as the report reads them: the work table holds them with the
// types the database's aggregates give (counts and sums as big integers, averages of days in
// thousandths), so the levels above read plain columns.
QString somasDoMapa(bool grupo) {
    // Gives the neutral keys of the work table the names the report reads. DiasGestacao, further
    // down, is the days between the row's first covering and today, not the gestation goal.
    QStringList l{grupo ? QStringLiteral("T.Chave1 AS cdGrupoCobertura, GC.nmGrupoCobertura") : QStringLiteral("T.Chave1 AS Ano, T.Chave2 AS SemanaAno")};
    for (const char* c : {"TotalCoberturas", "TotalRealPartos", "TotalOcorrencias", "TotalRealDesmames", "DescartesMatrizesReais",
                          "MortesMatrizes", "DescartesMortesMatrizesReais"})
        l << QStringLiteral("T.") + QLatin1String(c);
    // the map reads no wet nurse's covering
    l << QStringLiteral("CAST(0 AS BIGINT) AS TotalMaesDeLeite, T.SomaPartosAux, T.MediaCoberturaAux, T.PrimeiraCoberturaAux")
      << s().GetSQLDiferencaDias(QStringLiteral("CURRENT_DATE"), QStringLiteral("T.PrimeiraCoberturaAux")) + QStringLiteral(" AS DiasGestacao")
      << QStringLiteral("T.SomaVivosAux, T.MediaPartoAux, T.PrimeiroPartoAux, T.MediaDesmameAux, T.SomaDesmamadosAux");
    for (int n = 1; n <= TLinhaMapaCoberturas::kSemanas; ++n)
        l << QStringLiteral("T.Ocorrencias%1, T.TipoOcorrencias%1 AS TipoOcorrencias%1a").arg(n);
    // Not listed in colunasDoMapa, because the outer statement hands these on under the names
    // Coberturas1, Coberturas1Rel and so on.
    for (int n = 1; n <= TLinhaMapaCoberturas::kSemanas; ++n) l << QStringLiteral("T.Seguem%1 AS P_Seguem%1").arg(n);
    QString sql = QStringLiteral("SELECT ") + l.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                  RetornaTabelaTemp(QStringLiteral("MapaCoberturasPeriodo")) + QStringLiteral(" T");
    // A left join keeps the row of coverings without a group, whose key is null; its group name is
    // then null too.
    if (grupo) sql += QStringLiteral(" LEFT JOIN emrGrupoCobertura GC ON GC.cdGrupoCobertura = T.Chave1");
    return sql;
}

}  // namespace

// The last day on which a row's farrowing, real or projected, may fall; the result is a null date
// when there are no rows. Its arithmetic has to stay in step with P_DataPartos in the map's
// statement, since Datas is extended to this day and a row whose day is absent there disappears.
QDate TmrSQLMapaCoberturas::UltimoPartoDoMapa(const std::vector<TLinhaMapaCoberturas>& linhas, int diasGestacao) {
    // The averages come in thousandths of a day counted from this date, while the first-day fields
    // of the same rows are Julian numbers.
    const QDate base(1899, 12, 30);
    qint64 ultimo = 0;  // days since the base
    for (const TLinhaMapaCoberturas& l : linhas) {
        // the real farrowings' mean, or the mean covering projected: a day more for the rounding
        const qint64 dia = l.partosReais > 0 && l.mediaPartoMilesimos ? *l.mediaPartoMilesimos / 1000 + 1
                                                                      : (l.mediaCoberturaMilesimos + 500) / 1000 + qMax(diasGestacao, 0);
        // Example: without real farrowings, a mean covering of 45000500 and a gestation of 114
        // give (45000500 + 500) / 1000 + 114 = 45115. With a real mean of 45100250 the day is
        // 45100 + 1 = 45101.
        ultimo = qMax(ultimo, dia);
    }
    return ultimo > 0 ? base.addDays(ultimo) : QDate();
}

// The sows to replace in one period, as a whole number. Grouping by covering group has no period
// length, so it gives 0.
double TmrSQLMapaCoberturas::ReposicaoEsperada(double peReposicao, double saldoMatrizes, int agrupamento, int diasBanda) {
    double periodos = 0;
    if (agrupamento == PorSemana) periodos = 53;
    else if (agrupamento == PorBanda) periodos = diasBanda;
    if (periodos <= 0) return 0;
    // nearbyint follows the rounding mode in force, so the mode is set for this one call and then
    // put back for the code that runs afterwards.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);  // halves to even
    // By week, 40 percent of 1000 sows is 400 / 53 = 7.55, rounded to 8. A half goes to the even
    // neighbour: 50 percent of 265 is 132.5 / 53 = 2.5, which gives 2.
    const double r = std::nearbyint(peReposicao / 100.0 * saldoMatrizes / periodos);
    std::fesetround(modo);
    return r;
}

// The weekly goal scaled to the length of the period: 20 coverings a week in batches of 21 days
// give 21 / 7.0 * 20 = 60. Dividing by 7.0 keeps part weeks, so 10 days count as 1.43 weeks. A
// covering group has no target and gets 0.
double TmrSQLMapaCoberturas::CoberturasMeta(double coberturasSemana, int agrupamento, int diasBanda) {
    if (agrupamento == PorSemana) return coberturasSemana;
    if (agrupamento == PorBanda) return diasBanda / 7.0 * coberturasSemana;
    return 0;
}

// Reads the batch length from the farm's text. Empty text, a decimal, zero or a negative number
// raises an error, so callers can divide by the result.
int TmrSQLMapaCoberturas::DiasBanda() {
    bool ok = false;
    const QString t = ContextoGranja.nuDiasBanda.trimmed();
    const int d = t.toInt(&ok);
    if (!ok || d <= 0)
        throw EvdErro(QStringLiteral("Os dias da banda da granja (\"%1\") não são um número inteiro positivo: corrija-os nas "
                                     "informações da granja para agrupar por banda.")
                          .arg(t));
    return d;
}

double TmrSQLMapaCoberturas::RetornaSaldoMatrizesData(TvdQuery& query, const QDate& inicio, const QDate& fim) {
    // a day's count is the herd at that date, whatever day the period starts on: only the end
    // date is read, not the stock of every day up to it
    if (!TmrCustomSQL::DataInformada(inicio) || !TmrCustomSQL::DataInformada(fim)) throw EvdErro(QStringLiteral("Período inválido para o estoque de matrizes."));
    // Asking for `fim` to `fim` yields a single day, which is why its balance is at index 0.
    const TContagemDiaria contagem = LeSituacoesMatrizes(s(), query, fim, fim).ContagemCategorias();
    const std::vector<int> c = contagem.Saldos().at(0);
    // Sums the empty, gestating and lactating categories; other categories do not enter the stock.
    // A negative balance is returned as 0.
    const double saldo = c[CategoriaVazia] + c[CategoriaGestante] + c[CategoriaLactante];
    return saldo > 0 ? saldo : 0;
}

void TmrSQLMapaCoberturas::RetornaMapaCoberturas(TvdQuery& query, const QString& racasMatrizes, const QDate& inicio, const QDate& fim,
                                                 const QString& racasReprodutores, int agrupamento) {
    const bool grupo = agrupamento == PorGrupoCobertura;
    const bool banda = agrupamento == PorBanda;
    // Read only when grouping by batch, so a farm without a valid batch length can still open the
    // other maps.
    const int diasBanda = banda ? DiasBanda() : 0;
    // The breed lists become comma lists for IN (...); an empty result leaves that condition out
    // of every read.
    const QString filtroMatrizes = ConvencoesSQL::FiltroCodigos(racasMatrizes);
    const QString filtroReprodutores = ConvencoesSQL::FiltroCodigos(racasReprodutores);
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));

    if (banda && !UsaGrupos())
        throw EvdErro(MensagemGranjaSemBandas());

    // 1-2. period columns and the first day of each period
    s().PreparaDatas(query, inicio, fim);
    const QString colAno = banda ? QStringLiteral("AnoGrupo") : QStringLiteral("AnoSemana");
    const QString colPeriodo = banda ? QStringLiteral("nuGrupo") : QStringLiteral("Semana");
    // Must run before Datas is prepared again below: DatasTemp is to hold the first days of the
    // covering period, not those of the later farrowing weeks. The group map does not join
    // DatasTemp.
    if (!grupo) preencheInicioPeriodos(query, colAno, colPeriodo);

    // 3. mortality shares of the growing phases
    double terminacao = ContextoGranja.Meta(QStringLiteral("peMortalidade_T"));
    // A phase the farm does not keep adds nothing. The percentages are added, not compounded: 2
    // and 1 make 3 percent.
    if (ContextoGranja.flRecria == QLatin1String("S")) terminacao += ContextoGranja.Meta(QStringLiteral("peMortalidade_RC"));
    double creche = ContextoGranja.Meta(QStringLiteral("peMortalidade_C"));
    if (ContextoGranja.flPreCreche == QLatin1String("S")) creche += ContextoGranja.Meta(QStringLiteral("peMortalidade_PC"));

    // 4-5. sow stock and the targets per period
    const double saldo = RetornaSaldoMatrizesData(query, inicio, fim);
    // Replacement and covering targets for one period. For covering groups both are 0, and the
    // expressions below still work with them.
    const double rValor = ReposicaoEsperada(ContextoGranja.Meta(QStringLiteral("peReposicao_R")), saldo, agrupamento, diasBanda);
    const double tValor = CoberturasMeta(ContextoGranja.Meta(QStringLiteral("nuCoberturaSemana_R")), agrupamento, diasBanda);
    const QString R = flt(rValor), T = flt(tValor);

    // 6-7. the period's coverings and what became of them read once, summed per row in the
    //      program and written to the map's work table
    const TMapaCoberturas mapa = leMapa(*query.Connection(), inicio, fim, filtroMatrizes, filtroReprodutores, grupo, colAno, colPeriodo);
    const std::vector<TLinhaMapaCoberturas> linhas = mapa.Linhas();
    // a row shows the week or batch of its farrowing, real or projected: Datas must hold that day
    if (!grupo) s().PreparaDatas(query, inicio, qMax(fim, UltimoPartoDoMapa(linhas, dias("DiasGestacao_R"))));
    gravaLinhas(query, linhas);
    const QString agregados = somasDoMapa(grupo);

    // 7d. derived columns; each projection falls back on the goals where the real events are missing.
    //     A projection built on another reads it from the level below, worked out once: written
    //     out in full the statement takes longer to prepare than to run.
    QString nivel = agregados;
    // Wraps the current statement in one more SELECT that adds the given expressions as named
    // columns, then replaces each caller's string with "G." and that name. Later text thus reads
    // the finished column instead of repeating its formula. Expressions in the same call cannot
    // use one another, so whatever depends on a result must be built after the call that makes it.
    const auto acima = [&nivel](const QList<std::pair<QString*, QString>>& colunas) {
        QStringList l;
        for (const auto& [expressao, nome] : colunas) {
            l << *expressao + QStringLiteral(" AS ") + nome;
            *expressao = QStringLiteral("G.") + nome;
        }
        nivel = QStringLiteral("SELECT G.*, ") + l.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + nivel + QStringLiteral(") G");
    };
    // Each level gives its inner SELECT the alias G and passes on G.*, so these names stay valid
    // however many levels are added.
    const QString gC = QStringLiteral("G.TotalCoberturas"), gF = QStringLiteral("G.TotalRealPartos"),
                  gO = QStringLiteral("G.TotalOcorrencias"), gW = QStringLiteral("G.TotalRealDesmames"),
                  gQ = QStringLiteral("G.DescartesMatrizesReais");
    const QString pariu = QStringLiteral("G.SomaPartosAux > 0");
    QString dataCoberturas = dia(QStringLiteral("ROUND(G.MediaCoberturaAux, 0)"));
    // Real farrowings come first, then coverings less losses, then the farrowing goal. For 50
    // coverings: 3 losses and no farrowing give 47; neither of them, with a goal of 86 percent,
    // gives 43.
    QString totalPartos = QStringLiteral("IIF(") + gF + QStringLiteral(" > 0, ") + gF + QStringLiteral(", IIF(") + gO +
                          QStringLiteral(" > 0, ") + gC + QStringLiteral(" - ") + gO + QStringLiteral(", ") +
                          inteiro(gC + QStringLiteral(" * ") + meta("peParicao_R") + QStringLiteral(" / 100")) + QStringLiteral("))");
    // As P_TotalPartos but without the goal: null says that nothing real is known yet, and
    // TaxaParicao later falls back on the goal through that null.
    const QString realParicao = QStringLiteral("CASE WHEN ") + gF + QStringLiteral(" > 0 THEN ") + gF + QStringLiteral(" WHEN ") + gO +
                                QStringLiteral(" > 0 THEN ") + gC + QStringLiteral(" - ") + gO + QStringLiteral(" ELSE NULL END");
    // The cast comes before the division so that it is not an integer one: 47 of 50 gives 94. A
    // row with zero coverings is divided by 1.
    QString taxaReal = QStringLiteral("CAST(") + realParicao + QStringLiteral(" AS DOUBLE PRECISION) * 100 / IIF(") + gC +
                       QStringLiteral(" = 0, 1, ") + gC + QLatin1Char(')');
    // The culls still expected in the row. With R at 8: 3 culled leave 5, 10 culled leave 0, none
    // leaves 8, and once the row has farrowed it is 0.
    QString reposicaoAux = QStringLiteral("(CASE WHEN ") + pariu + QStringLiteral(" THEN 0 WHEN ") + gQ + QStringLiteral(" > 0 THEN IIF(") + gQ +
                           QStringLiteral(" <= ") + R + QStringLiteral(", ") + R + QStringLiteral(" - ") + gQ + QStringLiteral(", 0) ELSE ") + R +
                           QStringLiteral(" END)");
    acima({{&dataCoberturas, QStringLiteral("P_DataCoberturas")},
           {&totalPartos, QStringLiteral("P_TotalPartos")},
           {&taxaReal, QStringLiteral("P_TaxaReal")},
           {&reposicaoAux, QStringLiteral("P_ReposicaoAux")}});

    // The projected date adds the gestation to P_DataCoberturas, already rounded to a whole day;
    // this is the same sum that UltimoPartoDoMapa makes for its rows.
    QString dataPartos = QStringLiteral("IIF(") + gF + QStringLiteral(" > 0, ") + dia(QStringLiteral("G.MediaPartoAux")) + QStringLiteral(", ") +
                         s().GetSQLDiasAdd(dataCoberturas, dias("DiasGestacao_R")) + QLatin1Char(')');
    // Without real farrowings the projected count is multiplied by the born-alive goal: 47
    // farrowings at 12 give 564.
    QString totalVivos = QStringLiteral("IIF(") + gF + QStringLiteral(" > 0, G.SomaVivosAux, ") +
                         inteiro(totalPartos + QStringLiteral(" * ") + meta("TotalNascidoVivo_M")) + QLatin1Char(')');
    // The shortfall against the covering target plus the culls still expected. With T at 20: 17
    // farrowings give 3 when no cull is expected; 22 coverings less 4 losses and 5 expected culls
    // give 20 - 18 + 5 = 7. It can be negative, as with 23 farrowings; the Reposicao column turns
    // that into 0.
    QString reposicaoReal = QStringLiteral("COALESCE(CASE WHEN ") + gF + QStringLiteral(" > 0 THEN ") + T + QStringLiteral(" - ") + gF +
                            QStringLiteral(" + ") + reposicaoAux + QStringLiteral(" WHEN ") + gO + QStringLiteral(" > 0 THEN ") + T +
                            QStringLiteral(" - (") + gC + QStringLiteral(" - ") + gO + QStringLiteral(") + ") + reposicaoAux +
                            QStringLiteral(" WHEN ") + gC + QStringLiteral(" < ") + T + QStringLiteral(" THEN ") + T + QStringLiteral(" - ") + gC +
                            QStringLiteral(" + ") + reposicaoAux + QStringLiteral(" ELSE 0 END, 0)");
    acima({{&dataPartos, QStringLiteral("P_DataPartos")},
           {&totalVivos, QStringLiteral("P_TotalVivos")},
           {&reposicaoReal, QStringLiteral("P_ReposicaoReal")}});

    QString dataDesmames = QStringLiteral("IIF(") + gW + QStringLiteral(" > 0, ") + dia(QStringLiteral("G.MediaDesmameAux")) +
                           QStringLiteral(", ") + s().GetSQLDiasAdd(dataPartos, dias("DiasLactacao_R")) + QLatin1Char(')');
    // Without real weanings the maternity mortality goal is taken off the born alive: 500 less 10
    // percent gives 450. P_TotalVivos may itself be real or projected.
    QString totalDesmamados = QStringLiteral("IIF(") + gW + QStringLiteral(" > 0, G.SomaDesmamadosAux, ") +
                              inteiro(totalVivos + QStringLiteral(" - ") + totalVivos + QStringLiteral(" * ") + meta("peMortalidade_M") +
                                      QStringLiteral(" / 100")) +
                              QLatin1Char(')');
    acima({{&dataDesmames, QStringLiteral("P_DataDesmames")}, {&totalDesmamados, QStringLiteral("P_TotalDesmamados")}});

    // End of the chain of dates. With goals of 114, 21 and 5 days, a row without farrowings or
    // weanings has its next covering 140 days after its mean covering date.
    QString proximaCobertura = s().GetSQLDiasAdd(dataDesmames, dias("IDCio_R"));
    QString saidaCreche = inteiro(totalDesmamados + QStringLiteral(" - ") + totalDesmamados + QStringLiteral(" * ") + flt(creche) +
                                  QStringLiteral(" / 100"));
    acima({{&proximaCobertura, QStringLiteral("P_ProximaCobertura")}, {&saidaCreche, QStringLiteral("P_SaidaCreche")}});
    // The whole-number form is for the text in DescartesMatrizes, where "*" marks an expected
    // part. With R at 8, 3 culls before farrowing read "3+5*", no cull reads "8*", and after
    // farrowing the 3 stands alone.
    const QString intR = inteiro(R);

    QStringList somas;
    for (const QString& c : colunasDoMapa(grupo)) somas << QStringLiteral("G.") + c;
    // DISTINCT folds rows that the joins below repeat with the same values, as when Datas holds a
    // farrowing day twice under the same period number.
    QStringList externo{QStringLiteral("SELECT DISTINCT ") + somas.join(QStringLiteral(", ")) + QLatin1Char(','),
                        T + QStringLiteral(" AS CobSemanaMeta,"),
                        dataCoberturas + QStringLiteral(" AS DataCoberturas,"),
                        gC + QStringLiteral(" - ") + gO + QStringLiteral(" AS TotalRealCoberturas,")};
    // The report has sixteen fixed weeks, so kSemanas must be at least 16 or the statement would
    // name columns that the work table lacks.
    for (int n = 1; n <= 16; ++n) {
        const QString k = QString::number(n);
        const QString quantas = QStringLiteral("G.Ocorrencias") + k, tipo = QStringLiteral("G.TipoOcorrencias") + k + QLatin1Char('a');
        // No loss in the week gives null, several give the general label, and a single one is
        // labelled by its type. A type outside those tested, or a null one, falls to the ELSE
        // label.
        externo << QStringLiteral("CASE WHEN ") + quantas + QStringLiteral(" = 0 THEN NULL WHEN ") + quantas +
                       QStringLiteral(" > 1 THEN L.Rotulo_v WHEN ") + tipo + QStringLiteral(" = 1 THEN L.Rotulo_m WHEN ") + tipo +
                       QStringLiteral(" = 2 THEN L.Rotulo_d WHEN ") + tipo + QStringLiteral(" = 7 THEN L.Rotulo_f WHEN ") + tipo +
                       QStringLiteral(" = 3 THEN L.Rotulo_r ELSE L.Rotulo_a END AS TipoOcorrencia") + k + QLatin1Char(',');
        const QString seguem = QStringLiteral("G.P_Seguem") + k;
        // The Rel column stays null until the week has begun, counted from the row's first
        // covering: week 1 shows from day 0, week 3 from day 14.
        externo << seguem + QStringLiteral(" AS Coberturas") + k + QLatin1Char(',')
                << QStringLiteral("CASE WHEN G.DiasGestacao >= ") + QString::number(7 * (n - 1)) + QStringLiteral(" THEN ") + seguem +
                       QStringLiteral(" ELSE NULL END AS Coberturas") + k + QStringLiteral("Rel,");
    }
    // Ages are goals counted from birth, so the nursery and finishing exit dates start at the
    // farrowing date, not at weaning. The gilts' selection date goes back from the next covering
    // by the difference between two ages: covered at 220 days and selected at 150, they are picked
    // 70 days before. DataInicioPartos works in day numbers, so a fractional gestation goal can be
    // added.
    externo << totalPartos + QStringLiteral(" AS TotalPartos,") << dataPartos + QStringLiteral(" AS DataPartos,")
            << s().GetSQLFloatToDate(QStringLiteral("IIF(") + gF + QStringLiteral(" > 0, ") + numeroDia(QStringLiteral("G.PrimeiroPartoAux")) +
                                     QStringLiteral(", ") + numeroDia(QStringLiteral("G.PrimeiraCoberturaAux")) + QStringLiteral(" + ") +
                                     meta("DiasGestacao_R") + QLatin1Char(')')) +
                   QStringLiteral(" AS DataInicioPartos,")
            << totalVivos + QStringLiteral(" AS TotalVivos,") << meta("TotalNascidoVivo_M") + QStringLiteral(" AS NascVivosAlvo,")
            << taxaReal + QStringLiteral(" AS TaxaParicaoReal,") << meta("peParicao_R") + QStringLiteral(" AS TaxaParicaoAlvo,")
            << QStringLiteral("COALESCE(") + taxaReal + QStringLiteral(", ") + meta("peParicao_R") + QStringLiteral(") AS TaxaParicao,")
            << QStringLiteral("IIF(") + gW + QStringLiteral(" > 0, ") + gW + QStringLiteral(", ") + totalPartos + QStringLiteral(") AS TotalDesmames,")
            << dataDesmames + QStringLiteral(" AS DataDesmames,") << totalDesmamados + QStringLiteral(" AS TotalDesmamados,")
            << meta("peMortalidade_M") + QStringLiteral(" AS PercMorteMaternidade,") << meta("peReposicao_R") + QStringLiteral(" AS ReposicaoAlvo,")
            << R + QStringLiteral(" AS ReposicaoEsperada,")
            << texto(TextoSQL(QString::number(rValor, 'f', 0) + QLatin1Char(' ') + Traduz(QStringLiteral("por semana")))) +
                   QStringLiteral(" AS TextoReposicaoEsperada,")
            << QStringLiteral("CASE WHEN ") + pariu + QStringLiteral(" THEN ") + texto(gQ) + QStringLiteral(" WHEN ") + gQ +
                   QStringLiteral(" > 0 THEN ") + texto(gQ) + QStringLiteral(" || IIF(") + gQ + QStringLiteral(" < ") + R + QStringLiteral(", '+' || ") +
                   texto(intR + QStringLiteral(" - ") + gQ) + QStringLiteral(" || '*', '') ELSE ") + texto(intR) +
                   QStringLiteral(" || '*' END AS DescartesMatrizes,")
            << reposicaoAux + QStringLiteral(" AS ReposicaoAux,") << reposicaoReal + QStringLiteral(" AS ReposicaoReal,")
            << proximaCobertura + QStringLiteral(" AS DataProximaCobertura,")
            << s().GetSQLFloatToDate(numeroDia(proximaCobertura) + QStringLiteral(" - (") + meta("IdadeCoberturaLeitoa_R") + QStringLiteral(" - ") +
                                     meta("IdadeSelecaoLeitoa_R") + QLatin1Char(')')) +
                   QStringLiteral(" AS DataSelecaoLeitoas,")
            << meta("IdadeSelecaoLeitoa_R") + QStringLiteral(" AS DiasSelecaoAlvo,") << meta("IdadeSaida_C") + QStringLiteral(" AS IdadeSaidaCrecheAlvo,")
            << s().GetSQLDiasAdd(dataPartos, dias("IdadeSaida_C")) + QStringLiteral(" AS DataSaidaCreche,")
            << flt(creche) + QStringLiteral(" AS PercMorteCreche,") << saidaCreche + QStringLiteral(" AS TotalSaidaCreche,")
            << meta("IdadeSaida_T") + QStringLiteral(" AS IdadeSaidaTerminacaoAlvo,")
            << s().GetSQLDiasAdd(dataPartos, dias("IdadeSaida_T")) + QStringLiteral(" AS DataSaidaTerminacao,");
    // These columns read DS and D1, which are joined for weeks and batches only; adding them to
    // the group map would break its statement. SemanaCobParicao pairs the covering period with
    // that of the farrowing day.
    if (!grupo)
        externo << QStringLiteral("DS.datainiciosem AS DataDiaSemana,")
                << s().GetSQLIntToStr(QStringLiteral("G.Ano"), 4) + QStringLiteral(" || ") + s().GetSQLIntToStr(QStringLiteral("G.SemanaAno"), 4) +
                       QStringLiteral(" AS SemanaGrupo,")
                << s().GetSQLIntToStr(QStringLiteral("G.SemanaAno"), 4) + QStringLiteral(" || ' / ' || ") +
                       s().GetSQLIntToStr(QStringLiteral("D1.") + colPeriodo, 4) + QStringLiteral(" AS SemanaCobParicao,");
    // The last column, PercMorteTerminacao, carries no comma because FROM follows it; a new column
    // belongs before it. Finishing losses are taken off the nursery's exits, not off the weaned
    // count.
    externo << QStringLiteral("IIF(") + reposicaoReal + QStringLiteral(" > 0, ") + reposicaoReal + QStringLiteral(", 0) AS Reposicao,")
            << inteiro(saidaCreche + QStringLiteral(" - ") + saidaCreche + QStringLiteral(" * ") + flt(terminacao) + QStringLiteral(" / 100")) +
                   QStringLiteral(" AS TotalSaidaTerminacao,")
            << flt(terminacao) + QStringLiteral(" AS PercMorteTerminacao")
            << QStringLiteral("FROM (") + nivel + QStringLiteral(") G")
            // each label once: written in every week's CASE they take longer to prepare than the rows to read
            << QStringLiteral("CROSS JOIN (SELECT ") + literal(QStringLiteral("v"), "* MAPA_COB_OCORRENCIA") + QStringLiteral(" AS Rotulo_v, ") +
                   literal(QStringLiteral("m"), "* MAPA_COB_MORTE") + QStringLiteral(" AS Rotulo_m, ") +
                   literal(QStringLiteral("d"), "* MAPA_COB_DESCARTE") + QStringLiteral(" AS Rotulo_d, ") +
                   literal(QStringLiteral("f"), "* MAPA_COB_FALSAPRENHEZ") + QStringLiteral(" AS Rotulo_f, ") +
                   literal(QStringLiteral("r"), "* MAPA_COB_REPCIO") + QStringLiteral(" AS Rotulo_r, ") +
                   literal(QStringLiteral("a"), "* MAPA_COB_ABORTO") + QStringLiteral(" AS Rotulo_a FROM RDB$DATABASE) L");
    // A group has no year or week to sort by, so its rows follow the mean covering date.
    if (grupo) {
        externo << QStringLiteral("ORDER BY DataCoberturas");
    } else {
        // Both joins are inner ones: a row vanishes when its period has no first day in DatasTemp
        // or when its farrowing date is absent from Datas. This is why Datas was extended before
        // the statement was opened.
        externo << QStringLiteral("INNER JOIN ") + RetornaTabelaTemp(QStringLiteral("DatasTemp")) +
                       QStringLiteral(" DS ON DS.semana = G.SemanaAno AND DS.anoSemana = G.Ano")
                << QStringLiteral("INNER JOIN ") + datas + QStringLiteral(" D1 ON D1.Data = ") + dataPartos
                << QStringLiteral("ORDER BY G.Ano, G.SemanaAno");
    }
    ConvencoesSQL::Abre(query, externo.join(QLatin1Char('\n')));
}
