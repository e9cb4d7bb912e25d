/*
 * Stores a farm's calendar settings and the minimum and maximum limits of its entry forms, and
 * words the messages for values outside a range. For the calendar, GravaCalendario saves the
 * settings in memory, ReconstroiSemanas refills the week table from the same settings, and
 * SimulaCalendario reads that table, so a preview shows new settings only after the rebuild. For
 * the limits, LinhasIntervalo describes the rows of a phase, LeLimiteValidacao reads the limits of
 * a code, and GravaIntervalos spreads the edits over the related codes. The Valida functions write
 * nothing and answer with an empty text when the value passes.
 */
#include "registrations/ConfiguracaoGranja.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Numeros.h"
#include "data/herd/mrCustomSQL.h"

#include <QLocale>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>

namespace {

// "%p" by "%p", in order.
QString preenche(QString texto, const QStringList& valores) {
    // Each value takes the first "%p" still left, so the values must come in the order of the
    // markers in the translated text. Spare values are dropped; a marker without a value stays
    // visible in the message.
    for (const QString& v : valores) {
        const int i = texto.indexOf(QLatin1String("%p"));
        if (i < 0) break;
        texto.replace(i, 2, v);
    }
    return texto;
}

// A number as the messages show it: no decimals when whole.
QString numero(double v) {
    // The tolerance lets a value such as 119.9999999999 print as 120 instead of going through the
    // decimal format.
    if (std::abs(v - std::round(v)) < 1e-9) return QString::number(qint64(std::llround(v)));
    QString t = FormataFloat(4, v);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    // A fraction too small for four decimals leaves only zeros after the comma: "3,0000" becomes
    // "3," in the loop and "3" here.
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
    return t;
}

QString listaCodigos(const QList<int>& codigos) {
    QStringList r;
    for (int c : codigos) r << QString::number(c);
    return r.join(QLatin1Char(','));
}

}  // namespace

// ---- calendar ---------------------------------------------------------------------------------

int DiaDoInicioSemana(const QString& flInicioSemana) {
    // Inverse of InicioSemanaDoDia: "1" gives 0 and "7" gives 6. Empty text, letters, "0" and "8"
    // all fall back to 0, Sunday.
    bool ok = false;
    const int n = flInicioSemana.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 7 ? n - 1 : 0;
}

void GravaCalendario(TvdConnection& conexao, const TGlobaisGranja& g) {
    TvdQuery q(&conexao);
    // Only the row of this farm is updated, and the values come from g, so the page must have put
    // its choices there first. The week table is not touched; that is the job of
    // ReconstroiSemanas.
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrEmpresa"),
                          {{QStringLiteral("flCalendario"), TextoSQL(g.flCalendario)},
                           {QStringLiteral("flSemana1Ano"), TextoSQL(g.Flag(QStringLiteral("flSemana1Ano")))},
                           {QStringLiteral("flInicioSemana"), TextoSQL(g.Flag(QStringLiteral("flInicioSemana")))}},
                          {{QStringLiteral("cdEmpresa"), TmrCustomSQL::CodigoSQL(g.cdEmpresa)}});
}

void ReconstroiSemanas(TvdConnection& conexao, const TGlobaisGranja& g) {
    TvdQuery q(&conexao);
    QString inicio = g.Flag(QStringLiteral("flInicioSemana")).trimmed();
    // A farm without a stored start day gets Sunday, the same fallback DiaDoInicioSemana uses, so
    // the page and the week table agree.
    if (inicio.isEmpty()) inicio = QStringLiteral("1");
    mrSQLFirebird.PreencheDatasSemanas(q, inicio);
    mrSQLFirebird.PreencheDatasGrupos(q);
}

TSimulacaoCalendario SimulaCalendario(TvdConnection& conexao, const QDate& hoje) {
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
    TSimulacaoCalendario s;
    const int ano = hoje.year();
    s.primeira.semana = 1;
    RetornaPeriodoSemana(conexao, datas, 1, ano, s.primeira.primeiro, s.primeira.ultimo);
    int semana = 0, anoSemana = ano;
    // A day near the turn of the year can belong to a week of the neighbouring year. The period
    // below is therefore looked up with anoSemana, not with the calendar year of the day.
    RetornaSemanaAno(conexao, datas, hoje, semana, anoSemana);
    s.atual.semana = semana;
    RetornaPeriodoSemana(conexao, datas, semana, anoSemana, s.atual.primeiro, s.atual.ultimo);
    s.ultima.semana = 53;
    RetornaPeriodoSemana(conexao, datas, 53, ano, s.ultima.primeiro, s.ultima.ultimo);
    // An invalid first day means the table holds no week 53 for the year, so the last week is 52.
    if (!s.ultima.primeiro.isValid()) {
        s.ultima.semana = 52;
        RetornaPeriodoSemana(conexao, datas, 52, ano, s.ultima.primeiro, s.ultima.ultimo);
    }
    return s;
}

// ---- validation intervals --------------------------------------------------------------------

QList<TLinhaIntervalo> LinhasIntervalo(int fase, const QString& flSPS, const QString& termoMarra) {
    // In each row the first code is the one read and shown, the list holds the codes written, and
    // the last list names form rows to be found by screen, phase and field. Captions keep their
    // "&" because the messages translate them first and strip it afterwards.
    const QString dias = QStringLiteral("dias"), kg = QStringLiteral("kg");
    const auto form = [](const char* tela, int f, const char* campo) {
        return TLinhaFormulario{QLatin1String(tela), f, QLatin1String(campo)};
    };
    switch (fase) {
    case FaseIntervalo::Reproducao: {
        const QString marra = termoMarra.toLower();
        // the gilt's entry rows, and the rows the loss forms read for the interval from the covering
        return {{QStringLiteral("&Peso de entrada da ") + marra, kg, 2, {2}, {form("fmrCadMatrizIAE", 0, "PesoEntradaLeitoa")}},
                {QStringLiteral("I&dade de entrada da ") + marra, dias, 3, {3}, {form("fmrCadMatrizIAE", 0, "IdadeEntradaLeitoa")}},
                {QStringLiteral("Idade de 1ª &cobertura"), dias, 14, {14}, {}},
                {QStringLiteral("&Matriz vazia"), dias, 13, {13, 18, 17}, {}},
                {QStringLiteral("&Repetição de cio"), dias, 22, {22, 19}, {form("fmrCadRepeticaoCioIAE", 1, "Cobertura_RepCio")}},
                {QStringLiteral("&Aborto"), dias, 23, {23}, {form("fmrCadAbortoIAE", 1, "Cobertura_Aborto")}},
                {QStringLiteral("&Falsa Prenhez"), dias, 97, {97}, {form("fmrCadFalsaPrenhezIAE", 1, "Cobertura_FalsaPrenhez")}}};
    }
    case FaseIntervalo::Maternidade: {
        QList<TLinhaIntervalo> r{{QStringLiteral("&Idade de desmame (leitões)"), dias, 38, {38}, {}}};
        // the piglets a segregated-weaning farm sells from the maternity
        if (flSPS == QLatin1String("D"))
            r.append({QStringLiteral("Peso de venda (leitões)"), QStringLiteral("Kg"), 80, {80}, {form("fmrCadVendaLoteIAE", 0, "PesoLeitao")}});
        return r;
    }
    case FaseIntervalo::PreCreche:
    case FaseIntervalo::Creche:
    case FaseIntervalo::Recria:
    case FaseIntervalo::Terminacao: {
        const int i = fase - FaseIntervalo::PreCreche;  // 0..3
        // Codes go in pairs, weight then age, two apart per phase. Creche has i = 1: purchase 41
        // and 42, exit 51 and 52, with the exit limits also written to 59 and 65 for weight and to
        // 60 and 66 for age.
        const int compra = 39 + 2 * i, saida = 49 + 2 * i;
        QList<int> pesoSaida{saida}, idadeSaida{saida + 1};
        // Terminacao stays out of the formula below: with i = 3 it would give 63 and 64, which are
        // already exit codes of PreCreche. It has a single extra pair, 69 and 70.
        if (fase == FaseIntervalo::Terminacao) {
            pesoSaida << 69;
            idadeSaida << 70;
        } else {
            pesoSaida << 57 + 2 * i << 63 + 2 * i;
            idadeSaida << 58 + 2 * i << 64 + 2 * i;
        }
        // the purchase forms read the entry rows; the sale, the other exits and the transfer to the
        // next phase read the exit rows
        QList<TLinhaFormulario> pesosSaida{form("fmrCadVendaLoteIAE", fase, "PesoLeitao"), form("fmrCadOutrasSaidasLoteIAE", fase, "PesoLeitao")};
        if (fase != FaseIntervalo::Terminacao) pesosSaida << form("fmrCadTransfFaseIAE", fase, "PesoLeitao");
        const QList<TLinhaFormulario> idadesSaida{form("fmrCadVendaLoteIAE", fase, "IdadeMedia"),
                                                  form("fmrCadOutrasSaidasLoteIAE", fase, "IdadeMedia"),
                                                  form("fmrCadTransfFaseIAE", fase, "IdadeMedia")};
        return {{QStringLiteral("Peso de compra"), kg, compra, {compra}, {form("fmrCadCompraLoteIAE", fase, "PesoLeitao")}},
                {QStringLiteral("Idade de compra"), dias, compra + 1, {compra + 1}, {form("fmrCadCompraLoteIAE", fase, "IdadeMedia")}},
                {QStringLiteral("&Peso de saída"), kg, saida, pesoSaida, pesosSaida},
                {QStringLiteral("I&dade de saída"), dias, saida + 1, idadeSaida, idadesSaida}};
    }
    // An unknown phase has no rows, so passing its list to GravaIntervalos changes no limit.
    default: return {};
    }
}

// The heights follow the number of rows LinhasIntervalo returns: seven, one or two, and four. The
// test on "D" must stay the same as the one there, or the sale weight row will not match its box.
int AlturaCaixaIntervalos(int fase, const QString& flSPS) {
    if (fase == FaseIntervalo::Reproducao) return 229;
    if (fase == FaseIntervalo::Maternidade) return flSPS == QLatin1String("D") ? 90 : 69;
    return 149;
}

std::optional<TLimiteValidacao> LeLimiteValidacao(TvdConnection& conexao, int codigo) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT minPermitido, maxPermitido FROM emrParamValidacao WHERE cdParamValidacao = ") +
                                  QString::number(codigo));
    // No row is kept apart from limits of 0 and 0, so GravaIntervalos does not mistake a missing
    // code for an unchanged one.
    if (!q.next()) return std::nullopt;
    return TLimiteValidacao{q.value(0).toDouble(), q.value(1).toDouble()};
}

namespace {
// The codes of the forms' rows that exist.
QList<int> codigosFormularios(TvdConnection& conexao, const TLinhaIntervalo& linha) {
    // A screen, phase and field without a row in the table adds nothing; one with several rows
    // adds all their codes.
    QList<int> r;
    for (const TLinhaFormulario& f : linha.linhasFormularios) {
        QSqlQuery q = conexao.Executa(QStringLiteral("SELECT cdParamValidacao FROM emrParamValidacao WHERE nmTela = ") + TextoSQL(f.nmTela) +
                                      QStringLiteral(" AND cdFase = ") + QString::number(f.cdFase) + QStringLiteral(" AND nmCampo = ") +
                                      TextoSQL(f.nmCampo));
        while (q.next()) r << q.value(0).toInt();
    }
    return r;
}
}  // namespace

void GravaIntervalos(TvdConnection& conexao, const QList<TLinhaIntervalo>& linhas, const QList<TLimiteValidacao>& limites) {
    TEscopoTransacao t(conexao);
    TvdQuery q(&conexao);
    // Rows and limits are paired by position, and whatever the longer list has beyond the other is
    // ignored.
    for (int i = 0; i < linhas.size() && i < limites.size(); ++i) {
        const double minimo = std::round(limites[i].minimo), maximo = std::round(limites[i].maximo);
        // Both sides are compared rounded. With 2.4 stored the page holds 2, so an untouched 2
        // skips the row and 2.4 survives, while a typed 3 is written. Only codigoLido is compared;
        // the other codes of a skipped row keep their own limits.
        if (const auto atual = LeLimiteValidacao(conexao, linhas[i].codigoLido);
            atual && std::round(atual->minimo) == minimo && std::round(atual->maximo) == maximo)
            continue;
        // Every row of LinhasIntervalo has at least one code of its own, so the list sent to the
        // update is not empty even when no form row is found.
        QList<int> codigos = linhas[i].codigosGravados;
        codigos << codigosFormularios(conexao, linhas[i]);
        mrSQLFirebird.AtualizaLimitesValidacao(q, listaCodigos(codigos), minimo, maximo);
    }
    t.Commit();
}

void RestauraLimitesPadrao(TvdConnection& conexao) {
    // Limits read before this call are stale afterwards and have to be read again.
    conexao.ExecutaComando(
        QStringLiteral("UPDATE emrParamValidacao SET minPermitido = minPermitidoKoralt, maxPermitido = maxPermitidoKoralt"));
}

QString ValidaMaximoMinimo(double minimo, double maximo, const QString& caption) {
    // Equal limits pass. For 8 as maximum and 10 as minimum the message takes 8, the caption and
    // 10, in the order of its markers.
    if (maximo >= minimo) return {};
    return preenche(Traduz(kMsgMaximoMenorMinimo), {numero(maximo), SemAtalho(Traduz(caption)), numero(minimo)});
}

std::optional<TFaixaMeta> FaixaIntervaloReproducao(int codigo) {
    // The codes are the codigoLido of the reproduction rows. A code without a range here gives no
    // value, which means there is nothing to check, not a range of zeros.
    switch (codigo) {
    case 22: return TFaixaMeta{10, 120, 0, QStringLiteral("Repetição de cio")};
    case 23: return TFaixaMeta{10, 110, 0, QStringLiteral("Aborto")};
    case 97: return TFaixaMeta{25, 125, 0, QStringLiteral("Falsa Prenhez")};
    default: return std::nullopt;
    }
}

QString ValidaFaixaMeta(double valor, const QString& caption, int tipo, double minimo, double maximo) {
    const bool abaixo = valor < minimo, acima = valor > maximo;
    if (!abaixo && !acima) return {};
    QString msg;
    // The kind tells which side is the unrealistic one. For kind 1 a high value is beyond reality
    // and a low one below what is expected; for kind 0 it is the reverse. A 5 held to 10 to 120
    // with kind 0 is thus "abaixo da realidade".
    if (tipo == 1)
        msg = abaixo ? QStringLiteral("A meta que você informou para %p está abaixo do esperado para uma suinocultura tecnificada.\r"
                                      "O valor esperado está entre %p e %p.")
                     : QStringLiteral("A meta que você informou para %p está acima da realidade da suinocultura.\r"
                                      "O valor esperado está entre %p e %p.");
    else
        msg = abaixo ? QStringLiteral("A meta que você informou para %p está abaixo da realidade da suinocultura.\r"
                                      "O valor esperado está entre %p e %p.")
                     : QStringLiteral("A meta que você informou para %p está acima do esperado para uma suinocultura tecnificada.\r"
                                      "O valor esperado está entre %p e %p.");
    // All four texts have their markers in the same order: name, minimum, maximum. Keep it so when
    // changing one.
    return preenche(Traduz(msg), {QLatin1Char('"') + SemAtalho(Traduz(caption)) + QLatin1Char('"'), numero(minimo), numero(maximo)});
}

QString ValidaMetaIndiceTecnico(double meta, double minimo, double maximo, const QString& captionIndice, const QString& captionMeta) {
    if (meta >= minimo && meta <= maximo) return {};
    // Unlike in the checks above, the captions are not translated here, so the caller passes them
    // as they are to be shown. The unit is fixed to days, which limits this check to goals
    // measured in days.
    return preenche(Traduz(kMsgIndiceMeta), {SemAtalho(captionIndice), SemAtalho(captionMeta), numero(meta),
                                             Traduz(QStringLiteral("dias"))});
}
