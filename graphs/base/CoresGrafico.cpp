#include "graphs/base/CoresGrafico.h"

QColor CorEmDirecaoAoBranco(const QColor& cor, int percentual) {
    auto canal = [percentual](int c) { return c + percentual * (255 - c) / 100; };
    return QColor(canal(cor.red()), canal(cor.green()), canal(cor.blue()));
}

QColor CorClara(const QColor& cor) { return CorEmDirecaoAoBranco(cor, 80); }

QColor TCoresGrafico::Cor(int numero) const {
    const int i = numero - 1;
    return i >= 0 && i < m_cores.size() ? m_cores.at(i) : QColor(Qt::black);
}

QColor TCoresGrafico::CorSeriePeriodo(int i) const {
    static const int numeros[] = {4, 5, 6, 1, 2, 3};
    return Cor(numeros[((i % 6) + 6) % 6]);
}

QColor TCoresGrafico::CorAno(int indiceAno) const { return Cor(indiceAno + 1); }

QColor TCoresGrafico::CorFatia(int i) const {
    if (i < 0) i = 0;
    const QColor base = Cor(i % 6 + 1);
    const int volta = i / 6;
    if (volta == 0) return base;
    return CorEmDirecaoAoBranco(base, volta == 1 ? 36 : volta == 2 ? 72 : 90);
}
