/*
 * Reads validation limits from emrParamValidacao and judges values against them, without touching
 * any window. A caller gets a TLimitesValidacao from one of the readers and hands it to an Avalia
 * function, which tests the permitted range first and the acceptable range second. The answer is a
 * refusal carrying a template and its values, or an order to show, clear or keep the alert mark.
 * Hints for the mark are already filled in, while refusals are filled later by MensagemCompleta.
 * The TLimiteLido declarations share one registry, which they join and leave by themselves.
 */
#include "core/herd/Fases.h"
#include "core/herd/LimitesValidacao.h"

#include "core/db/vdQuery.h"
#include "core/herd/GranjaRebanho.h"
#include "core/herd/NomesEventos.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/FormatoRegional.h"
#include "core/util/Numeros.h"

#include <QLocale>
#include <cmath>
#include <utility>

QString TResultadoValidacao::MensagemCompleta() const { return SubstituiParametros(mensagem, valores); }

namespace {
// The list is a local static, so it is created on first use and exists before any declaration
// registers, whichever source file is initialised first. It is also complete before the first
// static declaration is, so it outlives those declarations and their destructors can still remove
// themselves.
QList<const TLimiteLido*>& registroLimites() {
    static QList<const TLimiteLido*> lista;
    return lista;
}
const TLimiteLido kIdadeMediaDesmame{{QStringLiteral("fmrCadDesmameIAE")}, {2}, QStringLiteral("IdadeMedia")};
}  // namespace

TLimiteLido::TLimiteLido(QStringList telas, QList<int> fases_, QString campo)
    : nmTelas(std::move(telas)), fases(std::move(fases_)), nmCampo(std::move(campo)) {
    // The registry keeps the object's address and does not own it, so a declaration must stay in
    // place for as long as it is listed.
    registroLimites() << this;
}

TLimiteLido::~TLimiteLido() { registroLimites().removeOne(this); }

QList<const TLimiteLido*> LimitesLidos() { return registroLimites(); }

const TLimiteLido* LimiteDaLista(std::initializer_list<const TLimiteLido*> lista, const QString& campo) {
    for (const TLimiteLido* l : lista)
        if (l->nmCampo == campo) return l;
    return nullptr;
}

TLimitesValidacao LimitesDoRegistro(const TvdQuery& q) {
    TLimitesValidacao l;
    l.minPermitido = q.FieldByName(QStringLiteral("minPermitido")).AsFloat();
    l.maxPermitido = q.FieldByName(QStringLiteral("maxPermitido")).AsFloat();
    l.minAceitavel = q.FieldByName(QStringLiteral("minAceitavel")).AsFloat();
    l.maxAceitavel = q.FieldByName(QStringLiteral("maxAceitavel")).AsFloat();
    return l;
}

// Leaves the query standing on the row it found, so LimitesDoRegistro can be called straight
// afterwards; the row the caller was on before is lost.
bool LocalizaCampo(TvdQuery& q, const TLimiteLido& campo) {
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("nmCampo")).AsString() == campo.nmCampo) return true;
    return false;
}

bool LeLimitesValidacao(TvdConnection& conexao, const QString& nmTela, int cdFase, const TLimiteLido& campo,
                        TLimitesValidacao& limites) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT minPermitido, maxPermitido, minAceitavel, maxAceitavel FROM emrParamValidacao")
            << QStringLiteral("WHERE nmTela=") + TextoSQL(nmTela) + QStringLiteral(" AND cdFase=") +
                   QString::number(cdFase) + QStringLiteral(" AND nmCampo=") + TextoSQL(campo.nmCampo);
    q.Open();
    // With no row, limites keeps what the caller had in it, so the return value has to be tested
    // before the limits are used.
    if (q.IsEmpty()) return false;
    limites = LimitesDoRegistro(q);
    return true;
}

QString TextoNumeroMensagem(double valor) {
    // The C locale gives a fixed '.' to replace and 'f' rules out exponents: with a decimal comma,
    // 2.50 becomes "2,5" and 21.0 becomes "21".
    QString t = QLocale::c().toString(valor, 'f', QLocale::FloatingPointShortest);
    return t.replace(QLatin1Char('.'), FormatoRegional().separadorDecimal);
}

namespace {
QString dataLonga(const QDate& d) { return FormataDataCalendario(false, d); }
QString dataCurta(const QDate& d) { return FormataDataCalendario(true, d); }

TResultadoValidacao recusa(const QString& mensagem, const QStringList& valores) {
    TResultadoValidacao r;
    r.recusado = true;
    r.mensagem = mensagem;
    r.valores = valores;
    return r;
}
TResultadoValidacao marca(const QString& dica) {
    TResultadoValidacao r;
    r.marca = TAcaoMarca::Mostra;
    r.dica = dica;
    return r;
}
TResultadoValidacao limpa() {
    TResultadoValidacao r;
    r.marca = TAcaoMarca::Limpa;
    return r;
}
QString primeiraMaiuscula(QString t) {
    if (!t.isEmpty()) t[0] = t.at(0).toUpper();
    return t;
}
}  // namespace

TResultadoValidacao AvaliaLimitesCampo(const TLimitesValidacao& l, int v, const QString& animal,
                                       const QString& s, const QString& e, const QDate& dataInicio) {
    // Events are recognised by their translated name, so s and e must carry the text
    // RetornaNomeEvento gives; a raw code would miss the birth wording.
    const bool nascimento = s == RetornaNomeEvento(QLatin1Char('N'));
    if (v < l.minPermitido || v > l.maxPermitido) {
        // Inside this branch a value not below the minimum must be above the maximum. With 110 to
        // 120 permitted, 125 gives longo true and quotes 120, while 105 quotes 110.
        const bool longo = !(v < l.minPermitido);
        const QString limite = TextoNumeroMensagem(longo ? l.maxPermitido : l.minPermitido);
        const QString dias = QString::number(v);
        if (nascimento)
            return recusa(longo ? msg_eMesgDataMarraMax : msg_eMesgDataMarraMin,
                          {animal, dataLonga(dataInicio), dias, limite});
        // Both sides are upper-cased and searched by content, so an end event whose text merely
        // includes the farrowing or weaning name also takes these templates, whose value list
        // names the end event twice.
        const QString fim = e.toUpper();
        if (fim.contains(RetornaNomeEvento(QLatin1Char('P')).toUpper()) ||
            fim.contains(RetornaNomeEvento(QLatin1Char('D')).toUpper()))
            return recusa(longo ? msg_eIntervaloMaximoPara : msg_eIntervaloMinimoPara, {s, e, dias, e, limite});
        return recusa(longo ? msg_eIntervaloMaximo : msg_eIntervaloMinimo, {s, e, dias, limite});
    }
    if (v < l.minAceitavel || v > l.maxAceitavel)
        return marca(FormataMensagemOrdemEventos(animal, s, e, dataLonga(dataInicio), QString::number(v),
                                                 TextoNumeroMensagem(l.minAceitavel),
                                                 TextoNumeroMensagem(l.maxAceitavel)));
    return limpa();
}

TResultadoValidacao AvaliaLimitesEdicao(const TLimitesValidacao& l, double v, const QString& operacao,
                                        const QString& unidade, int decimais, bool temRotulo) {
    // Limits are rounded before comparing, so the limit enforced is the one the message shows:
    // with one decimal, a minimum of 0.64 becomes 0.6 and a value of 0.6 passes. The value itself
    // is compared as received.
    const double minP = Arredonda(decimais, l.minPermitido), maxP = Arredonda(decimais, l.maxPermitido);
    const double minA = Arredonda(decimais, l.minAceitavel), maxA = Arredonda(decimais, l.maxAceitavel);
    const QString op = Traduz(operacao), un = Traduz(unidade), valor = TextoNumeroMensagem(v);
    if (v < minP || v > maxP) {
        const bool abaixo = v < minP;
        return recusa(abaixo ? msg_eMesgCampoMinimo : msg_eMesgCampoMaximo,
                      {primeiraMaiuscula(op), valor + QLatin1Char(' ') + un,
                       TextoNumeroMensagem(abaixo ? minP : maxP) + QLatin1Char(' ') + un});
    }
    // The default result keeps the mark as it is. This test comes after the refusal, so a field
    // without a label is still held to its permitted range.
    if (!temRotulo) return {};
    if (v < minA || v > maxA)
        return marca(FormataMensagemIntervalo(valor, un, op, TextoNumeroMensagem(minA), TextoNumeroMensagem(maxA)));
    return limpa();
}

int MetaSaidaFase(int fase) {
    static const char* const metas[] = {"DiasLactacao_R", "IdadeSaida_PC", "IdadeSaida_C", "IdadeSaida_RC",
                                        "IdadeSaida_T"};
    // Phases 2 to 6 map to indexes 0 to 4 of metas; the guard keeps every other phase from reading
    // outside the array.
    if (fase < 2 || fase > 6) return 0;
    return static_cast<int>(std::lround(ContextoGranja.Meta(QLatin1String(metas[fase - 2]))));
}

bool LeLimitesDesmame(TvdConnection& conexao, int fase, const QString& nmTela, const TLimiteLido& idadeMedia,
                      TLimitesValidacao& limites) {
    // Phase 2 ignores both nmTela and idadeMedia and uses the declaration at the top, whose single
    // screen and field name the row to read.
    if (fase == 2) return LeLimitesValidacao(conexao, kIdadeMediaDesmame.nmTelas.first(), fase, kIdadeMediaDesmame, limites);
    return LeLimitesValidacao(conexao, nmTela, fase, idadeMedia, limites);
}

TResultadoValidacao AvaliaLimitesDesmame(const TLimitesValidacao* linha, bool semLimites, const QString& lote,
                                         int v, QChar movimento, int fase, const QDate& base) {
    int minP = 0, minA = 0, maxP = 999, maxA = 999;
    const int meta = MetaSaidaFase(fase);
    // semLimites wins over a row that was also passed; with neither, the 0 to 999 defaults above
    // stay in force.
    if (semLimites) {
        minP = minA = 0;
        maxP = maxA = 999999;
    } else if (linha) {
        // Limits are rounded to whole days, halves away from zero: a minimum of 18.5 becomes 19,
        // so age 18 is refused.
        minP = static_cast<int>(std::lround(linha->minPermitido));
        // Movements 'L' and 'S' have no lower refusal, but minA still applies: with an acceptable
        // minimum of 20, age 5 is accepted and marked unless 5 is the goal.
        if (movimento == QLatin1Char('L') || movimento == QLatin1Char('S')) minP = 0;
        minA = static_cast<int>(std::lround(linha->minAceitavel));
        maxP = static_cast<int>(std::lround(linha->maxPermitido));
        // Likewise, 'C' has no practical upper refusal, though an age above maxA can still show
        // the mark.
        if (movimento == QLatin1Char('C')) maxP = 999999;
        maxA = static_cast<int>(std::lround(linha->maxAceitavel));
    }
    const QString nomeFase = RetornaNomeFase(fase, true);
    const QString previsao = dataCurta(base.addDays(meta));
    if (v < minP || v > maxP) {
        const bool cedo = v < minP;
        // The last date is the base date plus the limit that was broken, so the user sees the
        // earliest or latest day allowed, next to the date forecast from the goal.
        return recusa(cedo ? msg_ePrevisaoSaidaLoteMin : msg_ePrevisaoSaidaLoteMax,
                      {lote, nomeFase.toLower(), previsao, RetornaNomeMovimentoLote(movimento, QString::number(fase)),
                       dataCurta(base.addDays(cedo ? minP : maxP))});
    }
    // An age equal to the goal raises no alert even when the goal lies outside the acceptable
    // range. Difference and direction are measured from the goal, not from the limit crossed: with
    // a goal of 21 and 18 to 23 acceptable, age 25 reads as 4 days "acima".
    if ((v < minA || v > maxA) && v != meta) {
        const bool abaixo = v < meta;
        return marca(FormataMensagemLimite(lote, nomeFase, previsao, QString::number(std::abs(v - meta)),
                                           abaixo ? QStringLiteral("abaixo") : QStringLiteral("acima")));
    }
    return limpa();
}

QString FormataMensagemOrdemEventos(const QString& animal, const QString& s, const QString& e, const QString& data,
                                    const QString& valor, const QString& minimo, const QString& maximo) {
    if (s == RetornaNomeEvento(QLatin1Char('N')))
        return SubstituiParametros(msg_eAlertaDataMarra, {animal, data, valor, minimo, maximo});
    return SubstituiParametros(msg_eAlertaDataMatriz, {animal, s, data, s, e, valor, minimo, maximo});
}

QString FormataMensagemIntervalo(const QString& valor, const QString& unidade, const QString& operacao,
                                 const QString& minimo, const QString& maximo) {
    return SubstituiParametros(msg_eAlertaCampo, {operacao, valor + QLatin1Char(' ') + unidade, minimo,
                                                  maximo + QLatin1Char(' ') + unidade});
}

QString FormataMensagemLimite(const QString& lote, const QString& fase, const QString& data, const QString& diferenca,
                              const QString& direcao) {
    // Any direction other than the exact text "abaixo" selects the above-goal template.
    const QString& modelo = direcao == QLatin1String("abaixo") ? msg_eAlertaDataLoteAbaixo : msg_eAlertaDataLoteAcima;
    return SubstituiParametros(modelo, {lote, fase, data, diferenca});
}
