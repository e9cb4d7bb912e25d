#pragma once
// The farrowing form's decisions that need no window: which gestation limits a farrowing
// type is measured against (and when a normal farrowing is really a premature one), the
// duration of the farrowing and its text, and the litter weight typed one way and computed
// the other.
#include "core/herd/LimitesValidacao.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

// Farrowing types (cdTipoParto, the radio buttons' order + 1).
namespace TipoParto {
constexpr int Normal = 1, Induzido = 2, Distocico = 3, Prematuro = 4, PrematuroDistocico = 5, InduzidoDistocico = 6;
}

// The gestation check of one farrowing: the type to keep (switched from Normal or Distócico
// to its premature form inside the premature acceptable range) and the limits row to test
// the length against; an empty row means no test.
struct TGestacaoParto {
    int tipo = TipoParto::Normal;
    QString linha;  // "GestacaoNormal", "GestacaoPrematura" or empty
};
// The form's gestation rows ("GestacaoNormal", "GestacaoPrematura"), also read by the covering.
const TLimiteLido& LimiteGestacaoParto(bool prematura);
// `prematura` is the "GestacaoPrematura" row (none: no premature range).
TGestacaoParto AvaliaGestacaoParto(int dias, int tipo, const std::optional<TLimitesValidacao>& prematura);

// The order and length of a farrowing from its start and end (a null time: not typed).
struct TDuracaoParto {
    enum Recusa { Nenhuma, FimAntesDoInicio, HoraFimAntesDoInicio, MaisDeUmDia };
    Recusa recusa = Nenhuma;
    int minutos = -1;  // -1: not computed (a date or an hour is missing)
    int dias = 0;      // days from start to end
};
TDuracaoParto AvaliaDuracaoParto(const QDate& inicio, const QDate& fim, const QTime& horaInicio, const QTime& horaFim);
// "05 horas e 30 minutos de duração", "23 horas de duração", "45 minutos de duração".
QString TextoDuracaoParto(int minutos);
// The duration against the "DuracaoPartoMin" limits (minutes): refused outside the permitted
// range, the alert mark outside the acceptable one; the acceptable range is shown in hours.
TResultadoValidacao AvaliaDuracaoLimites(const TLimitesValidacao& limites, int minutos);

// The litter weight and the mean piglet weight, one typed and the other computed. "T": the
// litter weight is typed; anything else: the mean weight is typed.
struct TPesosLeitegada {
    double leitegada = 0, leitao = 0;
    bool digitadoHabilitado = true;  // false with none born alive: the typed field is 0 and off
};
TPesosLeitegada CalculaPesosLeitegada(const QString& flPesoLeitoesParto, int vivos, double leitegada, double leitao);
