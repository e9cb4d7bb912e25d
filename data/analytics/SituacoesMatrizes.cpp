/*
 * Orders the sows' rows by sow and chronology and derives daily counts and stays from them. Both
 * start from one eve row per sow and the sorted events: contagem walks forward and passes each
 * change of category to TContagemDiaria, while Permanencias walks backward, where each row's end
 * is already known. Sorting is done on copies at each request, so rows may be added in any order.
 */
#include "data/analytics/SituacoesMatrizes.h"

#include <algorithm>
#include <tuple>

// The first character goes in the high byte, so numeric order follows text order: "A" gives
// 0x4100, below "AB" at 0x4142. A missing character counts as 0, and only the low byte of each is
// kept.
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
    // Only cycle 0 makes a gilt; a missing cycle (-1) counts as empty. This 'V' is a state, unlike
    // the exit 'V' of situacao.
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
    // Being stable, the sort leaves full ties in the order added, so the one added last holds.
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

TContagemDiaria TSituacoesMatrizes::ContagemCategorias() const { return contagem(nullptr, 1); }

TContagemDiaria TSituacoesMatrizes::ContagemCategoriasPorGrupo(const std::function<int(qint32)>& grupo, int grupos) const {
    return contagem(&grupo, qMax(grupos, 0));
}

TContagemDiaria TSituacoesMatrizes::contagem(const std::function<int(qint32)>* grupo, int grupos) const {
    TContagemDiaria c(inicio_, fim_, NumCategoriasMatriz * grupos);
    // the category of the sow's group; outside the count when she has none
    qint32 matrizDoGrupo = 0;
    int base = -1;
    bool lida = false;
    const auto coluna = [&](qint32 matriz, int categoria) {
        if (!grupo || categoria == CategoriaFora) return categoria;
        // Rows come grouped by sow, so the group is kept between calls. The lida flag is needed
        // because the initial 0 could equal a sow's code. Group 2 and CategoriaVazia give column 2
        // * 5 + 1 = 11.
        if (!lida || matriz != matrizDoGrupo) {
            lida = true;
            matrizDoGrupo = matriz;
            const int g = (*grupo)(matriz);
            base = g >= 0 && g < grupos ? g * NumCategoriasMatriz : -1;
        }
        return base < 0 ? int(CategoriaFora) : base + categoria;
    };
    const std::vector<TEventoMatriz> vespera = EstadosVespera();
    for (const TEventoMatriz& e : vespera) c.Inicial(coluna(e.matriz, CategoriaMatriz(e)));
    const std::vector<TEventoMatriz> eventos = EventosOrdenados();
    size_t v = 0;
    qint32 atual = 0;
    int categoria = CategoriaFora;
    for (size_t i = 0; i < eventos.size(); ++i) {
        const TEventoMatriz& e = eventos[i];
        if (i == 0 || e.matriz != atual) {
            atual = e.matriz;
            while (v < vespera.size() && vespera[v].matriz < atual) ++v;
            // Both lists ascend by sow, so v only moves forward. A sow without an eve row starts
            // outside the count, and her first event brings her in.
            categoria = v < vespera.size() && vespera[v].matriz == atual ? coluna(atual, CategoriaMatriz(vespera[v])) : int(CategoriaFora);
        }
        const int nova = coluna(e.matriz, CategoriaMatriz(e));
        // Several events on one day cancel in between: empty to gestating to lactating nets one
        // less empty and one more lactating.
        c.Muda(QDate::fromJulianDay(e.dia), categoria, nova);
        categoria = nova;
    }
    return c;
}

std::vector<TPermanenciaMatriz> TSituacoesMatrizes::Permanencias() const {
    std::vector<TPermanenciaMatriz> r;
    const qint32 inicio = qint32(inicio_.toJulianDay()), fim = qint32(fim_.toJulianDay());
    // each sow's rows: her state on the eve, dated the first day, then the period's events
    std::vector<TEventoMatriz> linhas;
    for (const TEventoMatriz& e : EstadosVespera()) {
        if (e.situacao != 'A') continue;
        TEventoMatriz v = e;
        // Dated the first day, the eve's state yields no stay if the sow also has an event that
        // day.
        v.dia = inicio;
        linhas.push_back(v);
    }
    const std::vector<TEventoMatriz> eventos = EventosOrdenados();
    const size_t vespera = linhas.size();
    linhas.insert(linhas.end(), eventos.begin(), eventos.end());
    // the eve's rows come before the sow's events: a stable merge by sow keeps that
    std::inplace_merge(linhas.begin(), linhas.begin() + std::ptrdiff_t(vespera), linhas.end(),
                       [](const TEventoMatriz& a, const TEventoMatriz& b) { return a.matriz < b.matriz; });
    // from each sow's last row back: a row holds up to the day before the next row's day
    qint32 atual = 0, ate = fim;
    for (size_t i = linhas.size(); i-- > 0;) {
        const TEventoMatriz& e = linhas[i];
        if (i + 1 == linhas.size() || e.matriz != atual) {
            atual = e.matriz;
            ate = fim;
        }
        // With rows on days 100, 105 and 105 and a period ending on 110, the last gives 105..110
        // and sets ate to 104, the middle one fails this test, and the first gives 100..104.
        if (e.situacao == 'A' && e.dia <= ate)
            r.push_back({e.matriz, e.dia, e.dia, ate, e.ciclo, e.situacao, e.estado});
        // Rows that are not 'A' also move the limit, so an exit ends the stay before it.
        ate = std::min(ate, e.dia - 1);
    }
    return r;
}
