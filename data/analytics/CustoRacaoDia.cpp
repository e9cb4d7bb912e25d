#include "data/analytics/CustoRacaoDia.h"

#include <QDate>

std::vector<TCustoRacaoNoDia> CustoRacaoNosDias(const std::vector<TEntradaCustoRacao>& entradas, const std::vector<qint32>& dias,
                                                int meses) {
    std::vector<TCustoRacaoNoDia> r;
    r.reserve(dias.size());
    size_t ate = 0, desde = 0;
    for (const qint32 dia : dias) {
        while (ate < entradas.size() && entradas[ate].dia <= dia) ++ate;
        // the window's start moves forward with the day: adding months keeps the order of days
        const qint32 limite = qint32(QDate::fromJulianDay(dia).addMonths(-meses).toJulianDay());
        while (desde < entradas.size() && entradas[desde].dia <= limite) ++desde;
        TCustoRacaoNoDia c;
        // summed afresh in entry order each day: a running total would drift from the sums
        double quantidade = 0, valor = 0;
        for (size_t i = desde; i < ate; ++i) {
            quantidade += entradas[i].quantidade;
            valor += entradas[i].valor;
        }
        if (desde < ate && quantidade != 0) c.mediaPonderada = valor / quantidade;
        if (ate > 0) c.ultimaCompra = entradas[ate - 1].unitario;
        r.push_back(c);
    }
    return r;
}
