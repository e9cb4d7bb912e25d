/*
 * Checks the period and the scale limits typed for a graph and returns the first refusal found,
 * with its message and the field to focus.
 */
#include "graphs/base/ChecaDialogosGrafico.h"

#include "core/text/Mensagem.h"

QString TChecagemGrafico::TextoCompleto() const { return SubstituiParametros(mensagem, valores); }

TChecagemGrafico ChecaPeriodoGrafico(const QDate& inicial, const QDate& final) {
    TChecagemGrafico r;
    if (inicial.isValid() && final.isValid() && final < inicial) {
        r.valido = false;
        r.mensagem = MsgDataMaiorQue;
        // The values follow the order of the two "%p" marks in the message.
        r.valores = {QStringLiteral("inicial"), QStringLiteral("final")};
        r.foco = TCampoGrafico::DataInicial;
    } else if (inicial.isValid() && final.isValid() && final.year() - inicial.year() >= 3) {
        r.valido = false;
        r.mensagem = MsgPeriodoTresAnos;
        r.foco = TCampoGrafico::DataInicial;
    }
    return r;
}

TChecagemGrafico ChecaLimitesGrafico(double minimo, double maximo, double meta) {
    TChecagemGrafico r;
    if (minimo > maximo) {
        r.valido = false;
        r.mensagem = MsgLimiteMaximoMenorLimiteMinimo;
        // The goal is tested only against limits in order; with 10 to 20, a goal of 25 is refused
        // and 20 passes.
        r.foco = TCampoGrafico::LimiteMaximo;
    } else if (meta > 0 && (meta < minimo || meta > maximo)) {
        r.valido = false;
        r.mensagem = MsgLimitesMeta;
        r.foco = TCampoGrafico::LimiteMinimo;
    }
    return r;
}
