/*
 * Builds the dashboard's charts as data, with no window involved. DescricaoGraficoPainel fills a
 * TGraficoPainel from the kind number; PreencheGraficoPainel then picks the query by that kind,
 * writes the mean back into the description and adds the points to the series. The mean's colour
 * and the hint read the filled description, so it must be described first and filled second. The
 * radio helpers translate between kinds and dialog indexes, and the chosen kinds are kept per
 * farm, user and phase in emrPainelGrafico. From 40 on, a kind is a multiple of ten plus the phase
 * digit.
 */
#include "graphs/dashboard/GraficosPainel.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Cores.h"
#include "core/util/Excecoes.h"
#include "core/util/MascaraNumero.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLIndicesDesempenho.h"
#include "data/reports/mrSQLPainel.h"
#include "data/reports/mrSQLSelecaoMatrizes.h"
#include "graphs/dashboard/IndicesPainel.h"
#include "graphs/dashboard/PeriodoPainel.h"
#include "ui/graficos/Grafico.h"

#include <QSqlQuery>
#include <QToolTip>

namespace {

QColor bgr(quint32 v) { return CorTColor(v); }
// The system's tooltip background.
QColor corDica() { return QToolTip::palette().color(QPalette::ToolTipBase); }

// Walks the whole result and puts the cursor back on the first row, so several sums can be taken
// from one query before the series is filled from it. An empty result gives 0.
double soma(TvdQuery& q, const char* campo) {
    double s = 0;
    const QString nome = QString::fromLatin1(campo);
    for (q.First(); !q.Eof(); q.Next()) s += q.FindField(nome).AsFloat();
    q.First();
    return s;
}
// Divides the sum of one column by the sum of another, which weighs each month by its size. With 1
// of 10 in one month and 9 of 30 in the next it gives 10 / 40 = 0.25, where averaging the two
// monthly rates would give 0.20. A zero divisor gives 0.
double razao(TvdQuery& q, const char* a, const char* b) {
    const double d = soma(q, b);
    return d == 0 ? 0 : soma(q, a) / d;
}

// One bar per row: the field's value, labelled "month/yy".
void preencheSerie(TvdQuery& q, TSerieGrafico& serie, const char* campo, const QColor& cor) {
    serie.Limpa();
    const QString nome = QString::fromLatin1(campo);
    for (q.First(); !q.Eof(); q.Next()) {
        const QString ano = q.FindField(QStringLiteral("Ano")).AsString().trimmed();
        // The label joins the month number and the last two digits of a four-digit year: Periodo 3
        // and Ano "2017" give "3/17".
        serie.Adiciona(q.FindField(nome).AsFloat(), QString::number(q.FindField(QStringLiteral("Periodo")).AsInteger()) + QLatin1Char('/') + ano.mid(2, 2),
                       cor);
    }
    q.First();
}

// Ending of the goal column for a lot phase. The null result for other digits is what makes
// DescricaoGraficoPainel refuse a kind such as 42.
const char* sufixoMeta(int fase) {
    switch (fase) {
    case 3: return "_PC";
    case 4: return "_C";
    case 5: return "_RC";
    case 6: return "_T";
    default: return nullptr;
    }
}

}  // namespace

// Looks the kind up in three steps: the fixed table by its full number, then the deaths by cause
// (90 to 96), then the phase table by the number without its last digit. `d` is reset before the
// search, so after a false return it holds only the defaults and not the previous chart.
bool DescricaoGraficoPainel(int tipo, TGraficoPainel& d) {
    struct TLinha {
        int tipo;
        const char *titulo, *unidade;
        int casas;
        const char* meta;
        bool maior;
        qint64 cor;  // -1: the tooltip colour
    };
    // The colour field is 64 bits wide and signed so that -1 can stand apart from the unsigned
    // 32-bit colour values.
    static const TLinha fixos[] = {
        {1, "Repetição de Cio", " %", 2, "peRepeticaoCio_R", false, 0xF0CAA6},
        {2, "Aborto", " %", 2, "peAborto_R", false, 0x91B5FF},
        {3, "Taxa de Parição", " %", 2, "peParicao_R", true, 0x800080},
        {4, "Parto/Fêmea/Ano", "", 2, "PartoFemeaAno_R", true, 0xA2A251},
        {11, "Nascidos Vivos", "", 2, "TotalNascidoVivo_M", true, -1},
        {12, "Peso Nascimento", " (kg)", 2, "PesoLeitaoNascimento_M", true, 0x8080FF},
        {13, "Desmamados", "", 2, "TotalDesmamado_M", true, -1},
        {14, "Peso Desmamados", " (kg)", 2, "PesoLeitaoDesmame_M", true, 0xC08080},
        {15, "Idade Desmamados", " (dias)", 2, "DiasLactacao_R", false, 0x808000},
        {16, "GPD", "", 3, "GPD_M", true, 0xC0DCC0},
        {17, "Mortalidade", " %", 2, "peMortalidade_M", false, 0x800000},
        {18, "Desmamados/Fêmea/Ano", "", 2, "DesmamadoFemeaAno_R", true, 0x945493},
    };
    // Here `tipo` is the multiple of ten, and `meta` lacks its phase ending. Kind 53 splits into
    // phase 3 and row 50, so its goal column becomes "PesoSaida_PC".
    static const TLinha fases[] = {
        {40, "Idade Saída", " (dias)", 0, "IdadeSaida", false, 0x99CC99},
        {50, "Peso Saída", " (kg)", 2, "PesoSaida", true, 0x33ECE2},
        {60, "Mortalidade", " %", 2, "peMortalidade", false, 0x000080},
        {70, "GPD", "", 3, "GPD", true, 0x808000},
        {80, "Conv. Alimentar", "", 2, "Conversao", false, 0x800080},
    };
    d = TGraficoPainel(tipo);
    d.categorias = QStringLiteral("Mês");
    // The goal column is a parameter because the fixed kinds name it in full while the phase kinds
    // assemble it. The texts stay untranslated here; DicaGraficoPainel translates them when it
    // builds the hint.
    const auto aplica = [&d](const TLinha& l, const QString& coluna) {
        d.titulo = QString::fromUtf8(l.titulo);
        d.unidade = QString::fromUtf8(l.unidade);
        d.casas = l.casas;
        d.maiorMelhor = l.maior;
        d.cor = l.cor < 0 ? corDica() : bgr(quint32(l.cor));
        d.meta = ContextoGranja.Meta(coluna);
    };
    for (const TLinha& l : fixos)
        if (l.tipo == tipo) {
            aplica(l, QString::fromLatin1(l.meta));
            return true;
        }
    const int fase = tipo % 10;
    // Deaths by cause have no row in the tables: no goal, no unit, whole numbers, and causes
    // instead of months as categories. The bar colour is left unset because PreencheGraficoPainel
    // colours each cause by itself.
    if (tipo >= 90 && tipo <= 96) {
        d.titulo = QStringLiteral("Total");
        d.categorias = QStringLiteral("Causa");
        d.casas = 0;
        d.meta = -1;
        d.estilo = QLatin1Char('P');
        return true;
    }
    const char* sufixo = sufixoMeta(fase);
    if (!sufixo || tipo < 40 || tipo > 86) return false;
    for (const TLinha& l : fases)
        if (l.tipo == tipo - fase) {
            aplica(l, QString::fromLatin1(l.meta) + QString::fromLatin1(sufixo));
            return true;
        }
    return false;
}

// Borrows the period rule for type 'A', so charts and dashboard period agree on what a year is.
// For 15 June 2017 it gives 1 June 2016 to 31 May 2017.
std::pair<QDate, QDate> JanelaGraficoPainel(const QDate& hoje) {
    TPeriodoPainel ano;
    ano.tipo = QLatin1Char('A');
    const TLimitesPeriodo l = CalculaPeriodoPainel(ano, hoje);
    return {l.inicio, l.fim};
}

// A count other than 0 or 3 falls back to two decimals.
QString MascaraGraficoPainel(int casas) {
    if (casas == 0) return QStringLiteral("#0");
    if (casas == 3) return QStringLiteral("#,###0.000");
    return QStringLiteral("#,##0.00");
}

// One branch per kind or group of kinds: run the query, take the mean from the totals, then add
// the points. The mean comes from summed columns and not from the plotted monthly values. `d` must
// already be described, since its colour goes into the bars.
void PreencheGraficoPainel(TvdConnection& conexao, TGraficoPainel& d, TSerieGrafico& serie, const QDate& hoje, const QDate& inicioPainel,
                           const QDate& fimPainel, bool lotesFechados) {
    const auto [inicio, fim] = JanelaGraficoPainel(hoje);
    TvdQuery q(&conexao);
    const int t = d.RetornaTipo(), fase = t % 10;
    // Reset before the branches, so a kind that matches none of them, or a query without rows,
    // ends with mean 0 and an empty series instead of the previous chart's data.
    d.media = 0;
    serie.Limpa();
    if (t == 1 || t == 2) {
        TmrSQLSelecaoMatrizes::RetornaPainelTaxaOcorrencia(q, t == 1 ? QStringLiteral("3") : QStringLiteral("4"), inicio, fim, {}, 0, 12);
        // razao gives a fraction and the chart shows a percentage: 3 occurrences in 60 coverages
        // are 0.05, shown as 5.
        d.media = 100 * razao(q, "QtdeOcorrencias", "QtdeCoberturas");
        preencheSerie(q, serie, "PercOco", d.cor);
    } else if (t == 3) {
        TmrSQLPainel::RetornaPainelTaxaParicao(q, {}, 12, 0, inicio, fim);
        d.media = 100 * razao(q, "Partos", "Coberturas");
        preencheSerie(q, serie, "TaxaParicao", d.cor);
    } else if (t == 4 || t == 18) {
        TvdQuery aux(&conexao);
        if (EhIntegradora(Integradoras::Pollenta)) mrSQLFirebird.PreencheEstoqueMatrizDia(q, {}, inicio.addDays(-365), fim, {}, {}, {});
        // the stock first, as the dashboard's indices: the work tables are then prepared once
        TmrSQLIndicesDesempenho::PreparaEstoqueIndices(q, inicio, fim);
        // The tables are prepared from 365 days before the window, which is not always a calendar
        // year: a window starting on 1 June 2016 reaches back to 2 June 2015.
        TmrSQLIndicesDesempenho::PreparaTabelasIndices(q, mrSQLFirebird.getFormatedDate(inicio.addDays(-365)),
                                                       mrSQLFirebird.getFormatedDate(fim), false);
        TmrSQLIndicesDesempenho::RetornaIndicesDesempenho(q, aux, inicio, fim, 11, true, true, true, false, false, {}, {}, {}, {}, {}, {}, {},
                                                          {}, {});
        const char* campo = t == 4 ? "PartosFemeaAno" : "DesmamadosFemeaAno";
        // This mean divides by the fixed twelve months and not by the number of rows: monthly
        // values adding up to 30 give 2.5 even if a month has no row.
        d.media = soma(q, campo) / 12;
        for (q.First(); !q.Eof(); q.Next()) {
            const QString grupo = q.FindField(QStringLiteral("nmGrupo")).AsString();
            // The label for kind 18 keeps the first three characters of the group name and the two
            // at positions 5 and 6, so a name shaped like "Jun2017" becomes "Jun17". Kind 4 adds
            // its bars without a label.
            serie.Adiciona(q.FindField(QString::fromLatin1(campo)).AsFloat(), t == 4 ? QString() : grupo.left(3) + grupo.mid(5, 2), d.cor);
        }
    } else if (t == 11) {
        TmrSQLPainel::RetornaPainelPartos(q, {}, {}, QStringLiteral("V"), 12, 0, inicio, fim);
        d.media = razao(q, "TotalVivos", "TotalPartos");
        preencheSerie(q, serie, "Media", d.cor);
    } else if (t == 12) {
        TmrSQLPainel::RetornaPainelPesoNascimento(q, {}, 12, 0, inicio, fim);
        d.media = razao(q, "PesoTotalLeitegada", "TotalVivos");
        preencheSerie(q, serie, "Media", d.cor);
    } else if (t == 13) {
        TmrSQLPainel::RetornaPainelDesmamados(q, {}, 12, 0, inicio, fim);
        d.media = razao(q, "NDesmamados", "NPartos");
        preencheSerie(q, serie, "MediaDesmamados", d.cor);
    } else if (t >= 14 && t <= 16) {
        TmrSQLPainel::RetornaPainelPesoDesmame(q, 12, 0, inicio, fim);
        if (t == 14) {
            d.media = razao(q, "TotalPesoLeitegada", "TotalDesmamados");
            preencheSerie(q, serie, "PesoMedioDesm", d.cor);
        } else if (t == 15) {
            d.media = razao(q, "SomaIdadeDesmame2", "TotalDesmamados");
            preencheSerie(q, serie, "IdadeMediaDesm", d.cor);
        } else {
            if (!q.IsEmpty()) {
                // Daily gain of the whole window: mean weaning weight less mean birth weight, over
                // the mean weaning age. With 6.5 kg, 1.5 kg and 20 days it is 5 / 20 = 0.25. The
                // test on the age avoids a division by zero and leaves the mean at 0.
                const double w = razao(q, "TotalPesoLeitegada", "TotalDesmamados"), b = razao(q, "PesoTotalNascimento", "TotalNascidos"),
                             a = razao(q, "SomaIdadeDesmame2", "TotalDesmamados");
                if (a > 0) d.media = (w - b) / a;
            }
            preencheSerie(q, serie, "GPD", d.cor);
        }
    } else if (t == 17) {
        TmrSQLPainel::RetornaPainelMortalidadeMaternidade(q, 12, 0, inicio, fim);
        d.media = 100 * razao(q, "QdeMorteMater", "TotalVivos");
        preencheSerie(q, serie, "PercMorteMater", d.cor);
    } else if (t >= 40 && t <= 56) {
        // One query serves exit age (the forties) and exit weight (the fifties); only the column
        // summed and the column plotted differ.
        TmrSQLPainel::RetornaPainelDesempenhoFase(q, fase, lotesFechados, 12, 0, inicio, fim);
        if (t < 50) {
            d.media = razao(q, "SomaIdadeSaida", "TotalSaida");
            preencheSerie(q, serie, "IdadeMediaSaida", d.cor);
        } else {
            d.media = razao(q, "TotalPesoSaida", "TotalSaida");
            preencheSerie(q, serie, "PesoMedioSaida", d.cor);
        }
    } else if (t >= 60 && t <= 66) {
        TmrSQLPainel::RetornaPainelMortalidadeFase(q, {}, fase, lotesFechados, 12, 0, inicio, fim);
        d.media = 100 * razao(q, "TotalMortos", "TotalEntradas");
        preencheSerie(q, serie, "PercMortalidade", d.cor);
    } else if (t >= 70 && t <= 76) {
        TmrSQLPainel::RetornaPainelDesempenhoFase(q, fase, lotesFechados, 12, 0, inicio, fim);
        if (!q.IsEmpty()) {
            // The same gain for a lot phase, measured between entry and exit: from 6 kg at 20 days
            // to 24 kg at 65 days it is 18 / 45 = 0.4. When the mean exit age is not above the
            // mean entry age the mean stays 0.
            const double ps = razao(q, "TotalPesoSaida", "TotalSaida"), pe = razao(q, "TotalPesoEntrada", "TotalEntrada"),
                         is = razao(q, "SomaIdadeSaida", "TotalSaida"), ie = razao(q, "SomaIdadeEntrada", "TotalEntrada");
            if (is - ie > 0) d.media = (ps - pe) / (is - ie);
        }
        preencheSerie(q, serie, "GPD", d.cor);
    } else if (t >= 80 && t <= 86) {
        TmrSQLPainel::RetornaPainelConversaoAlimentar(q, fase, lotesFechados, 12, 0, inicio, fim);
        // Total feed over total gain: 500 of feed for 200 of gain give 2.5.
        d.media = razao(q, "QtdeRacao", "Ganho");
        preencheSerie(q, serie, "Conversao", d.cor);
    } else if (t >= 90 && t <= 96) {
        // The only branch that reads the dashboard period instead of the twelve months. It sets no
        // mean, which stays 0.
        mrSQLFirebird.RetornaMortesLoteCausa(q, {}, inicioPainel, fimPainel, {}, {}, QString::number(fase), 0, 0, lotesFechados);
        // the chart's own colours, one per cause
        static const QColor cores[] = {QColor(0xFF, 0x00, 0x00), QColor(0x00, 0x80, 0x00), QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0x00, 0xFF),
                                       QColor(0xFF, 0xFF, 0xFF), QColor(0x80, 0x80, 0x80), QColor(0xFF, 0x00, 0xFF), QColor(0x80, 0x00, 0x80),
                                       QColor(0x00, 0x00, 0x80), QColor(0x80, 0x80, 0x00)};
        // The row number picks the colour and wraps after ten, so the eleventh cause repeats the
        // first one's colour.
        int i = 0;
        for (q.First(); !q.Eof(); q.Next(), ++i)
            serie.Adiciona(q.FindField(QStringLiteral("Quantidade")).AsFloat(), q.FindField(QStringLiteral("nmCausa")).AsString().trimmed(),
                           cores[i % 10]);
    }
}

// Needs the mean that PreencheGraficoPainel wrote. The direction is negated because the
// description stores "higher is better" and the rule asks for "lower is better".
QColor CorMediaGraficoPainel(const TGraficoPainel& d) {
    // the indices' rule: a chart and the index beside it never disagree
    return CorMetaPainel(MetaAtingidaPainel(d.media, d.meta, !d.maiorMelhor, d.casas));
}

// A goal of 12 over an automatic maximum of 10 gives 12.6, which keeps the goal inside the axis
// with some room above it. The -1 that marks no goal leaves a zero or positive maximum as it is.
double MaximoEixoGraficoPainel(double maximoAutomatico, double meta) {
    return meta > maximoAutomatico ? meta + meta * 0.05 : maximoAutomatico;
}

// The label is inserted as received, while title, category and unit are translated here. The value
// uses the kind's own mask, so a daily gain shows three decimals and a death count shows none.
QString DicaGraficoPainel(const TGraficoPainel& d, const QString& rotulo, double valor) {
    return Traduz(d.categorias) + QStringLiteral(": ") + rotulo + QStringLiteral("\r\n") + Traduz(d.titulo) + QStringLiteral(": ") +
           FormataMascara(valor, MascaraGraficoPainel(d.casas)) + Traduz(d.unidade);
}

// For the lot phases the pair is exit age and exit weight, for example 43 and 53 for phase 3. An
// unknown phase gives zeros, which match no chart kind.
std::pair<int, int> GraficosPadraoPainel(int fase) {
    switch (fase) {
    case 1: return {1, 3};
    case 2: return {13, 17};
    case 3: return {43, 53};
    case 4: return {44, 54};
    case 5: return {45, 55};
    case 6: return {46, 56};
    default: return {0, 0};
    }
}

// Inverse of TipoDoIndiceRadioPainel. For a lot phase the phase digit is taken off first: kind 53
// of phase 3 gives 50 / 10 - 4 = 1. The kind must belong to the phase, otherwise the index does
// not match a radio of that phase.
int IndiceRadioGraficoPainel(int fase, int tipo) {
    if (fase == 1) return tipo - 1;
    if (fase == 2) return tipo - 11;
    return qRound(double(tipo - fase) / 10.0) - 4;
}

// The order of the dialog's radios is part of this rule: for phase 3, index 1 is kind 53 and index
// 5 is kind 93. Moving a radio would change the kind that gets stored.
int TipoDoIndiceRadioPainel(int fase, int indice) {
    if (fase == 1) return indice + 1;
    if (fase == 2) return indice + 11;
    return indice * 10 + 40 + fase;
}

// Both codes pass through CodigoSQL before they enter the SQL text. The read and a possible insert
// share one transaction.
std::pair<int, int> CarregaGraficoFasePainel(TvdConnection& conexao, const QString& empresa, const QString& usuario, int fase) {
    const QString e = TmrCustomSQL::CodigoSQL(empresa), u = TmrCustomSQL::CodigoSQL(usuario);
    TEscopoTransacao transacao(conexao);
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT cdGrafico1, cdGrafico2 FROM emrPainelGrafico WHERE cdEmpresa = %1 AND cdUsuario = %2 "
                                                 "AND cdFase = %3")
                                      .arg(e, u, QString::number(fase)),
                                  QStringLiteral("CarregaGraficoFase"));
    // Leaves without a commit, as nothing has been written at this point.
    if (q.next()) return {q.value(0).toInt(), q.value(1).toInt()};
    const auto padrao = GraficosPadraoPainel(fase);
    TvdQuery ins(&conexao);
    vdCustomSQL.SQLInsert(ins, QStringLiteral("emrPainelGrafico"),
                          {{QStringLiteral("cdEmpresa"), e}, {QStringLiteral("cdUsuario"), u}, {QStringLiteral("cdFase"), QString::number(fase)},
                           {QStringLiteral("cdGrafico1"), QString::number(padrao.first)},
                           {QStringLiteral("cdGrafico2"), QString::number(padrao.second)}});
    transacao.Commit();
    return padrao;
}

// Changes cdGrafico1 and leaves cdGrafico2 alone. It updates and does not insert, so
// CarregaGraficoFasePainel must have created the row for this farm, user and phase beforehand.
void GravaGraficoFasePainel(TvdConnection& conexao, const QString& empresa, const QString& usuario, int fase, int tipo) {
    TEscopoTransacao transacao(conexao);
    TvdQuery q(&conexao);
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrPainelGrafico"), {{QStringLiteral("cdGrafico1"), QString::number(tipo)}},
                          {{QStringLiteral("cdEmpresa"), TmrCustomSQL::CodigoSQL(empresa)},
                           {QStringLiteral("cdUsuario"), TmrCustomSQL::CodigoSQL(usuario)},
                           {QStringLiteral("cdFase"), QString::number(fase)}});
    transacao.Commit();
}
