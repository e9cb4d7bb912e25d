#include "data/analytics/SituacoesMatrizes.h"

#include <algorithm>
#include <tuple>

quint16 TEventoMatriz::Flag(const QString& texto) {
    const QString t = texto.trimmed();
    const auto c = [&](int i) { return i < t.size() ? quint16(t.at(i).unicode() & 0xFF) : quint16(0); };
    return quint16(c(0) << 8 | c(1));
}

bool AntesNaCronologia(const TEventoMatriz& a, const TEventoMatriz& b) {
    return std::make_tuple(a.dia, a.Saida(), a.prioridade, a.codigo, a.flag) <
           std::make_tuple(b.dia, b.Saida(), b.prioridade, b.codigo, b.flag);
}

TCategoriaMatriz CategoriaMatriz(const TEventoMatriz& e) {
    if (e.situacao != 'A') return CategoriaFora;
    switch (e.estado) {
    case 'G': return CategoriaGestante;
    case 'L': return CategoriaLactante;
    case 'V': return e.ciclo == 0 ? CategoriaMarra : CategoriaVazia;
    default: return CategoriaOutra;
    }
}

namespace {
bool porMatrizNaCronologia(const TEventoMatriz& a, const TEventoMatriz& b) {
    if (a.matriz != b.matriz) return a.matriz < b.matriz;
    return AntesNaCronologia(a, b);
}
}  // namespace

TSituacoesMatrizes::TSituacoesMatrizes(const QDate& inicio, const QDate& fim) : inicio_(inicio), fim_(fim) {}

void TSituacoesMatrizes::AdicionaEvento(const TEventoMatriz& e) {
    if (e.dia < inicio_.toJulianDay() || e.dia > fim_.toJulianDay()) return;
    eventos_.push_back(e);
}

std::vector<TEventoMatriz> TSituacoesMatrizes::EstadosVespera() const {
    std::vector<TEventoMatriz> v = vespera_;
    std::stable_sort(v.begin(), v.end(), porMatrizNaCronologia);
    // the last row of each sow
    std::vector<TEventoMatriz> r;
    for (size_t i = 0; i < v.size(); ++i)
        if (i + 1 == v.size() || v[i + 1].matriz != v[i].matriz) r.push_back(v[i]);
    return r;
}

std::vector<TEventoMatriz> TSituacoesMatrizes::EventosOrdenados() const {
    std::vector<TEventoMatriz> v = eventos_;
    std::stable_sort(v.begin(), v.end(), porMatrizNaCronologia);
    return v;
}

TContagemDiaria TSituacoesMatrizes::ContagemCategorias() const {
    TContagemDiaria c(inicio_, fim_, NumCategoriasMatriz);
    const std::vector<TEventoMatriz> vespera = EstadosVespera();
    for (const TEventoMatriz& e : vespera) c.Inicial(CategoriaMatriz(e));
    const std::vector<TEventoMatriz> eventos = EventosOrdenados();
    size_t v = 0;
    qint32 atual = 0;
    int categoria = CategoriaFora;
    for (size_t i = 0; i < eventos.size(); ++i) {
        const TEventoMatriz& e = eventos[i];
        if (i == 0 || e.matriz != atual) {
            atual = e.matriz;
            while (v < vespera.size() && vespera[v].matriz < atual) ++v;
            categoria = v < vespera.size() && vespera[v].matriz == atual ? CategoriaMatriz(vespera[v]) : CategoriaFora;
        }
        const int nova = CategoriaMatriz(e);
        c.Muda(QDate::fromJulianDay(e.dia), categoria, nova);
        categoria = nova;
    }
    return c;
}
