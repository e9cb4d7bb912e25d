#pragma once
// The colour rules of the graphs over the six effective series colours of the report
// settings (numbered 1 to 6, as EscolhePaleta leaves them in TConfigRelGraf::coresSerie).
#include <QColor>
#include <QList>

// A colour moved `percentual` percent of the way towards white, channel by channel,
// in integer arithmetic (the division truncates).
QColor CorEmDirecaoAoBranco(const QColor& cor, int percentual);
// The light tint of dimmed periods and rows: 80 percent towards white.
QColor CorClara(const QColor& cor);

class TCoresGrafico {
public:
    TCoresGrafico() = default;
    // Fewer than six colours: the missing ones are black.
    explicit TCoresGrafico(QList<QColor> coresSerie) : m_cores(std::move(coresSerie)) {}

    // Colour number 1 to 6.
    QColor Cor(int numero) const;
    // The i-th value field (from 0) of a graph with several: 4, 5, 6, 1, 2, 3, 4, 5, 6.
    QColor CorSeriePeriodo(int i) const;
    // The year series of a period graph with one value field: the year's index + 1.
    QColor CorAno(int indiceAno) const;
    // The i-th pie slice (from 0): the six colours, then lighter rounds of them.
    QColor CorFatia(int i) const;

private:
    QList<QColor> m_cores;
};
