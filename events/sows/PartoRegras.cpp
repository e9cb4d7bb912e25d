/*
 * Decides how a farrowing is classified, timed and weighed, using only the values passed in. The
 * gestation part may switch the type and names the limits row to test next. The duration part
 * first checks the order of dates and hours and yields minutes, which the text and limit functions
 * then take; a duration of -1 means there is nothing to pass on. The weight part derives one
 * weight from the other and the number born alive.
 */
#include "events/sows/PartoRegras.h"

#include "core/text/Traduz.h"

#include <cmath>

namespace {
const TLimiteLido kGestacaoNormal{{QStringLiteral("fmrCadPartoIAE")}, {2}, QStringLiteral("GestacaoNormal")};
const TLimiteLido kGestacaoPrematura{{QStringLiteral("fmrCadPartoIAE")}, {2}, QStringLiteral("GestacaoPrematura")};
}  // namespace

const TLimiteLido& LimiteGestacaoParto(bool prematura) { return prematura ? kGestacaoPrematura : kGestacaoNormal; }

TGestacaoParto AvaliaGestacaoParto(int dias, int tipo, const std::optional<TLimitesValidacao>& prematura) {
    if (tipo == TipoParto::Prematuro || tipo == TipoParto::PrematuroDistocico) return {tipo, QStringLiteral("GestacaoPrematura")};
    // Induced types never switch, and without a premature row a normal type keeps the normal
    // limits. For a range of 105.0 to 109.9, truncation gives 105 to 109: a normal farrowing at
    // 107 days turns premature with an empty row name, while one at 110 stays normal and is
    // tested.
    if (prematura && (tipo == TipoParto::Normal || tipo == TipoParto::Distocico)) {
        // the acceptable range is read as whole days
        const int minimo = static_cast<int>(std::trunc(prematura->minAceitavel));
        const int maximo = static_cast<int>(std::trunc(prematura->maxAceitavel));
        if (dias >= minimo && dias <= maximo)
            return {tipo == TipoParto::Normal ? TipoParto::Prematuro : TipoParto::PrematuroDistocico, {}};
    }
    return {tipo, QStringLiteral("GestacaoNormal")};
}

TDuracaoParto AvaliaDuracaoParto(const QDate& inicio, const QDate& fim, const QTime& horaInicio, const QTime& horaFim) {
    TDuracaoParto d;
    // A missing date is not a refusal: the result keeps -1 minutes and no reason.
    if (!inicio.isValid() || !fim.isValid()) return d;
    d.dias = static_cast<int>(inicio.daysTo(fim));
    if (d.dias < 0) {
        d.recusa = TDuracaoParto::FimAntesDoInicio;
        return d;
    }
    const bool horas = horaInicio.isValid() && horaFim.isValid();
    if (!horas) {
        // Without both hours the minutes stay at -1, so the date gap is the only check: the same
        // or the next day passes, two days do not.
        if (d.dias > 1) d.recusa = TDuracaoParto::MaisDeUmDia;
        return d;
    }
    // Hours are comparable only within one day; equal hours pass and give 0 minutes.
    if (d.dias == 0 && horaFim < horaInicio) {
        d.recusa = TDuracaoParto::HoraFimAntesDoInicio;
        return d;
    }
    // Whole days are added before the hours are subtracted, so crossing midnight works: 22:30 to
    // 03:00 the next day is 1440 + 180 - 1350 = 270 minutes.
    d.minutos = d.dias * 1440 + horaFim.hour() * 60 + horaFim.minute() - horaInicio.hour() * 60 - horaInicio.minute();
    return d;
}

// Hours are padded to two digits but minutes are not: 65 gives "01 horas e 5 minutos de duração".
QString TextoDuracaoParto(int minutos) {
    if (minutos < 60) return QString::number(minutos) + Traduz(QStringLiteral(" minutos de duração"));
    const QString horas = QStringLiteral("%1").arg(minutos / 60, 2, 10, QLatin1Char('0'));
    if (minutos % 60 == 0) return horas + Traduz(QStringLiteral(" horas de duração"));
    return horas + Traduz(QStringLiteral(" horas e ")) + QString::number(minutos % 60) + Traduz(QStringLiteral(" minutos de duração"));
}

TResultadoValidacao AvaliaDuracaoLimites(const TLimitesValidacao& l, int minutos) {
    TResultadoValidacao r;
    // Message and values are filled before any test because the refusal and the alert hint both
    // use them. Limits are in minutes and the division drops the remainder, so 330 is shown as 5
    // hours.
    r.mensagem = QStringLiteral("%p: você registrou um valor de %p. O valor esperado vai de %p a %p.");
    r.valores = {Traduz(QStringLiteral("parto")), TextoDuracaoParto(minutos),
                 QString::number(static_cast<int>(l.minAceitavel / 60)),
                 QString::number(static_cast<int>(l.maxAceitavel / 60)) + QLatin1Char(' ') + Traduz(QStringLiteral("horas de duração"))};
    if (minutos < l.minPermitido || minutos > l.maxPermitido) {
        r.recusado = true;
        return r;
    }
    if (minutos < l.minAceitavel || minutos > l.maxAceitavel) {
        r.marca = TAcaoMarca::Mostra;
        r.dica = r.MensagemCompleta();
    } else {
        r.marca = TAcaoMarca::Limpa;
    }
    return r;
}

TPesosLeitegada CalculaPesosLeitegada(const QString& flPesoLeitoesParto, int vivos, double leitegada, double leitao) {
    TPesosLeitegada p;
    const bool total = flPesoLeitoesParto == QLatin1String("T");
    // Returning here also keeps the division below from running with zero piglets; both weights
    // stay 0.
    if (vivos <= 0) {
        // without piglets there is nothing to weigh on the typed side
        p.digitadoHabilitado = false;
        return p;
    }
    if (total) {
        p.leitegada = leitegada;
        p.leitao = leitegada / vivos;
    } else {
        p.leitao = leitao;
        // Only the computed litter weight is rounded, to three decimals: 1.4567 times 11 is
        // 16.0237 and becomes 16.024.
        p.leitegada = std::round(leitao * vivos * 1000.0) / 1000.0;
    }
    return p;
}
