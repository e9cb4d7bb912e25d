/*
 * Turns dialog choices and farm flags into filter codes, captions and layout numbers, each
 * function working from its arguments alone; where a filter code can be empty, it means no
 * restriction.
 */
#include "reports/filters/ListagensCadastro.h"

#include "core/app/GlobaisGranja.h"

namespace ListagensCadastro {

// The letter is uppercased, so "&vacina" gives "V". No ampersand, or one at the very end, gives
// "A".
QString TipoVacina(const QString& caption) {
    const int i = caption.indexOf(QLatin1Char('&'));
    return i >= 0 && i + 1 < caption.size() ? caption.mid(i + 1, 1).toUpper() : QStringLiteral("A");
}

QString TipoOcorrencia(int opcao, bool oferecido) {
    if (!oferecido) return QStringLiteral("1");
    if (opcao == 0) return QStringLiteral("1");
    if (opcao == 1) return QStringLiteral("2");
    return {};
}

QString CaptionCausas(const QString& flSPS) {
    const QString s = flSPS.trimmed();
    return s == QLatin1String("H") || s == QLatin1String("T") ? QStringLiteral("Filtro de Causas de Morte")
                                                               : QStringLiteral("Filtro de Causas de Morte / Descarte");
}

// fase counts for option 0 alone: (0, 4) gives '4', while (0, 0) gives the whole list.
QString SituacoesLotes(int opcao, int fase) {
    if (opcao == 0) return fase > 0 ? QStringLiteral("'%1'").arg(fase) : QStringLiteral("'A','3','4','5','6'");
    if (opcao == 1) return QStringLiteral("'F'");
    return {};
}

QList<int> FasesLoteGranja(const TGlobaisGranja& g) {
    QList<int> r;
    const auto sim = [](const QString& f) { return f.trimmed() == QLatin1String("S"); };
    if (sim(g.flPreCreche)) r << 3;
    if (sim(g.flCreche)) r << 4;
    if (sim(g.flRecria)) r << 5;
    if (sim(g.flTerminacao)) r << 6;
    return r;
}

// Boxes 1 and 2 share flReproducao. With it and flTerminacao on, the tops are 20, 38 and, at index
// 5, 56, and the height is 18 * 3 + 120 = 174. A hidden box takes no space.
TLayoutMetas LayoutMetas(const TGlobaisGranja& g) {
    const auto sim = [](const QString& f) { return f.trimmed() == QLatin1String("S"); };
    TLayoutMetas l;
    const bool flags[6] = {sim(g.flReproducao), sim(g.flReproducao), sim(g.flPreCreche),
                           sim(g.flCreche),     sim(g.flRecria),     sim(g.flTerminacao)};
    int topo = 20, n = 0;
    for (int i = 0; i < 6; ++i) {
        l.visivel[i] = flags[i];
        if (!flags[i]) continue;
        l.topo[i] = topo;
        topo += 18;
        ++n;
    }
    l.altura = 18 * n + 120;
    return l;
}

// Pairs the lists by position up to the shorter one; an empty list gives false.
bool AlgumaFaseMarcada(const QList<bool>& visiveis, const QList<bool>& marcadas) {
    for (int i = 0; i < visiveis.size() && i < marcadas.size(); ++i)
        if (visiveis.at(i) && marcadas.at(i)) return true;
    return false;
}

}  // namespace ListagensCadastro
