/*
 * Turns the rows of a period query into series per year and answers questions about the drawn
 * chart. LeLinhasPeriodo reads the query into plain rows; AnosComparativo and AnosSequencia
 * regroup them by comparing neighbouring rows, so the rows must arrive ordered by year. In the
 * other direction, PeriodoDoPonto recovers bucket and year from a point's label, series tag and
 * colour, and DicaPontoPeriodo builds its hint on that result. The rest computes axis limits,
 * decimals and control positions from the arguments alone.
 */
#include "graphs/base/GraficoPeriodo.h"

#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "core/util/MascaraNumero.h"
#include "graphs/base/CoresGrafico.h"

#include <cmath>

namespace {

// A bucket as the query wrote it: whole numbers without decimals.
QString TextoPeriodo(const TvdField& campo) {
    // A value of 3.0 becomes "3", which AnosComparativo needs because toInt refuses "3.0". A
    // fraction such as 3.5, or text that is no number, stays as its trimmed text.
    bool ok = false;
    const double d = campo.Value().toDouble(&ok);
    if (ok && std::floor(d) == d) return QString::number(qint64(d));
    return campo.AsString().trimmed();
}

// The year a colour stands for in the sequence view: its index among the six series colours
// or their light tints, 0 when it is none of them.
int IndiceCor(const QColor& cor, const TCoresGrafico& cores) {
    // Tints count too, because points outside the filtered period are drawn in them. The first
    // match wins, and an unknown colour gives the same 0 as the first series colour.
    for (int k = 0; k < 6; ++k) {
        const QColor c = cores.Cor(k + 1);
        if (cor.rgb() == c.rgb() || cor.rgb() == CorClara(c).rgb()) return k;
    }
    return 0;
}

}  // namespace

QList<TLinhaPeriodo> LeLinhasPeriodo(TvdQuery& consulta, const TObjetoGrafico& g) {
    QList<TLinhaPeriodo> linhas;
    const QString campoAno = g.CampoAno.isEmpty() ? QStringLiteral("Ano") : g.CampoAno;
    const QString campoPeriodo = g.CampoPeriodo.isEmpty() ? QStringLiteral("Periodo") : g.CampoPeriodo;
    for (consulta.First(); !consulta.Eof(); consulta.Next()) {
        TLinhaPeriodo l;
        l.ano = int(consulta.FieldByName(campoAno).AsInteger());
        l.periodo = TextoPeriodo(consulta.FieldByName(campoPeriodo));
        // A NULL stays an empty optional, so it can't be mistaken for a measured 0.
        for (const QString& campo : g.CamposSeries) {
            const TvdField f = consulta.FieldByName(campo);
            l.valores << (f.IsNull() ? std::nullopt : std::optional<double>(f.AsFloat()));
        }
        linhas << l;
    }
    consulta.First();
    return linhas;
}

QList<TAnoPeriodo> AnosComparativo(const QList<TLinhaPeriodo>& linhas, int inicial, int final, int campos) {
    QList<TAnoPeriodo> anos;
    // No increment here: the inner loop takes at least the row that gave the year and stops at the
    // next year. A year that came back further down would make a second entry.
    for (qsizetype i = 0; i < linhas.size();) {
        TAnoPeriodo a;
        a.ano = linhas.at(i).ano;
        for (int p = inicial; p <= final; ++p) a.rotulos << QString::number(p);
        for (int j = 0; j < campos; ++j) a.valores << QList<std::optional<double>>(a.rotulos.size());
        for (; i < linhas.size() && linhas.at(i).ano == a.ano; ++i) {
            bool ok = false;
            const int p = linhas.at(i).periodo.toInt(&ok);
            if (!ok || p < inicial || p > final) continue;
            // With buckets 1 to 12, bucket 3 goes to position 2. When two rows share a bucket, the
            // later one's values remain.
            for (int j = 0; j < campos && j < linhas.at(i).valores.size(); ++j) a.valores[j][p - inicial] = linhas.at(i).valores.at(j);
        }
        anos << a;
    }
    return anos;
}

QList<TAnoPeriodo> AnosSequencia(const QList<TLinhaPeriodo>& linhas, int campos) {
    QList<TAnoPeriodo> anos;
    for (qsizetype i = 0; i < linhas.size();) {
        TAnoPeriodo a;
        a.ano = linhas.at(i).ano;
        for (int j = 0; j < campos; ++j) a.valores << QList<std::optional<double>>();
        for (; i < linhas.size() && linhas.at(i).ano == a.ano; ++i) {
            a.rotulos << linhas.at(i).periodo;
            // value(j) yields an empty optional where a row has fewer values, so the lists stay as
            // long as rotulos.
            for (int j = 0; j < campos; ++j) a.valores[j] << linhas.at(i).valores.value(j);
        }
        anos << a;
    }
    return anos;
}

// The flag lets negative values win over the starting 0: -5 and -3 give -3 + 1 = -2. Without any
// value the result is 1.
double MaiorValor(const QList<TLinhaPeriodo>& linhas) {
    double maior = 0;
    bool algum = false;
    for (const TLinhaPeriodo& l : linhas)
        for (const std::optional<double>& v : l.valores)
            if (v && (!algum || *v > maior)) {
                maior = *v;
                algum = true;
            }
    return std::nearbyint(maior) + 1;
}

TEixoValor AjustaEixoPeriodo(const TEixoValor& eixo, const TMeta& meta, bool escalaAutomatica, double limiteMinimo, double limiteMaximo) {
    TEixoValor e = eixo;
    // A fixed scale holds with a goal or an average, and without them when it has a range:
    // a graph never given limits (0 and 0) keeps the axis it found.
    const bool fixa = !escalaAutomatica && (meta.TemMeta || meta.TemMedia || limiteMaximo > limiteMinimo);
    if (fixa) {
        e.automatico = false;
        e.minimo = limiteMinimo;
        e.maximo = limiteMaximo;
    }
    if (meta.TemMeta) {
        // 10 % of the goal's size, so a negative goal moves the limit outwards too
        const double folga = 0.1 * std::fabs(meta.ValorMeta);
        // A goal of 80 under a minimum of 100 gives 72; one of 110 over a maximum of 100 gives
        // 121. A goal equal to a limit moves nothing.
        if (meta.ValorMeta < e.minimo) {
            e.minimo = meta.ValorMeta - folga;
            e.automatico = false;
        }
        if (meta.ValorMeta > e.maximo) {
            e.maximo = meta.ValorMeta + folga;
            e.automatico = false;
        }
    }
    return e;
}

TPeriodoPonto PeriodoDoPonto(const TSerieGrafico& serie, int indice, bool comparativo, const TCoresGrafico& cores) {
    TPeriodoPonto r;
    if (indice < 0 || indice >= serie.Quantidade()) return r;
    const QString rotulo = serie.Ponto(indice).rotulo.trimmed();
    const qsizetype barra = rotulo.indexOf(u'/');
    if (barra >= 0) {
        // Two characters after the bar are read as the year: "7/24" is bucket 7 of 2024.
        r.periodo = rotulo.left(barra).toInt();
        r.ano = 2000 + rotulo.mid(barra + 1, 2).toInt();
        return r;
    }
    r.periodo = rotulo.toInt();
    // The tag is the base year in the sequence view: "5" with tag 2022 in the third series colour
    // is bucket 5 of 2024.
    r.ano = serie.tag;
    if (!comparativo) r.ano += IndiceCor(serie.CorPonto(indice), cores);
    return r;
}

QString DicaPontoPeriodo(const TObjetoGrafico& g, const TSerieGrafico& serie, int indice, const TCoresGrafico& cores) {
    if (indice < 0 || indice >= serie.Quantidade()) return {};
    const TPontoGrafico& ponto = serie.Ponto(indice);
    const TPeriodoPonto p = PeriodoDoPonto(serie, indice, g.Comparativo, cores);
    QString periodo;
    if (g.PeriodosPorAno == 1)
        periodo = QString::number(p.ano);
    else if (ponto.rotulo.contains(u'/'))
        periodo = ponto.rotulo;
    else
        periodo = ponto.rotulo + u'/' + QString::number(p.ano);
    return g.TituloEixoCategoria + QStringLiteral(": ") + periodo + u'\n' + g.TituloEixoValor + QStringLiteral(": ") +
           FormataMascara(ponto.valor, g.FormatoValor) + QStringLiteral("\n\n") + Traduz(QStringLiteral("Clique duas vezes para filtrar o período"));
}

// One zero is taken to stand before the decimal separator: "0.00" has three and gives 2, while an
// empty format gives 0 instead of -1.
int CasasDecimaisEscala(const QString& formatoValor) { return std::max<int>(0, int(formatoValor.count(u'0')) - 1); }

TPosicoesRodapePeriodo PosicoesRodapePeriodo(bool temMeta, bool temMedia, bool tabela) {
    // the goal's places; the average's beside them, or in them without a goal
    constexpr int caixa[] = {4, 115}, amostra[] = {20, 131}, rotulo[] = {34, 145};
    TPosicoesRodapePeriodo r;
    if (temMeta) {
        r.cbLinhaMeta = tabela ? -1 : caixa[0];
        r.spMeta = amostra[0];
        r.lbMeta = rotulo[0];
    }
    if (temMedia) {
        const int lugar = temMeta ? 1 : 0;
        r.cbLinhaMedia = tabela ? -1 : caixa[lugar];
        r.spMedia = amostra[lugar];
        r.lbMedia = rotulo[lugar];
    }
    // With a goal this box stands at 226 whether or not there is an average; with the average
    // alone it takes the second place, and with neither the first.
    if (!tabela) r.cbMostrarRotulos = temMeta ? 226 : temMedia ? 115 : 4;
    return r;
}
