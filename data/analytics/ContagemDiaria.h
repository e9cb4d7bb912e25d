// Counts per category and day over a period, built from each day's changes: a sweep costs the
// changes plus the days, never the days times the animals.
#pragma once

#include <QDate>

#include <vector>

class TContagemDiaria {
public:
    // `categorias` counts 0 .. categorias-1; a negative category is "outside the count".
    TContagemDiaria(const QDate& inicio, const QDate& fim, int categorias);

    // The state on the eve of the period.
    void Inicial(int categoria, int passo = 1);
    // An animal moves from `de` to `para` on `dia`; days outside the period are ignored.
    void Muda(const QDate& dia, int de, int para);

    int Dias() const { return dias_; }
    int Categorias() const { return categorias_; }
    QDate Dia(int i) const { return inicio_.addDays(i); }
    // The count of each category at the end of each day: [dia][categoria].
    std::vector<std::vector<int>> Saldos() const;
    const std::vector<int>& SaldoInicial() const { return inicial_; }

private:
    QDate inicio_;
    int dias_;
    int categorias_;
    std::vector<int> inicial_;
    std::vector<int> mudancas_;  // [dia * categorias + categoria]
};
