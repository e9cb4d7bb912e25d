#pragma once
// What the link tests share: a user's click on a clickable area of the previewed page, the areas
// and items of a component, and the previews a click opened, level by level.
#include "reports/centre/TfmrRelManejo.h"
#include "reportengine/Documento.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <cmath>
#include <functional>

// The user's click on an area of the page the preview shows (the area's page made current first).
inline void ClicaArea(TfvdFormPreview2002& p, const TAreaClicavel& alvo) {
    const TDocumentoRelatorio& d = p.Documento();
    for (int pg = 0; pg < d.NumPaginas(); ++pg)
        for (const TAreaClicavel& a : d.paginas.at(pg).areas)
            if (a.ret == alvo.ret && a.acao == alvo.acao) p.IrParaPagina(pg);
    TVisualizadorPagina* v = p.ppViewer1;
    const double k = v->PxPorMm();
    const double margem = (v->sizeHint().width() - std::ceil(d.largura * k)) / 2;
    const QPointF pos = alvo.ret.center() * k + QPointF(margem, margem);
    QMouseEvent solta(QEvent::MouseButtonRelease, pos, v->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v, &solta);
}

inline QList<TAreaClicavel> AreasDe(const TDocumentoRelatorio& d, const QString& componente) {
    QList<TAreaClicavel> r;
    for (const TPaginaRelatorio& p : d.paginas)
        for (const TAreaClicavel& a : p.areas)
            if (a.componente == componente) r << a;
    return r;
}

inline QList<const TItemPagina*> ItensDe(const TDocumentoRelatorio& d, const QString& nome) {
    QList<const TItemPagina*> r;
    for (const TPaginaRelatorio& p : d.paginas)
        for (const TItemPagina& i : p.itens)
            if (i.nome == nome) r << &i;
    return r;
}

// A column of the row an area was printed with, its name in any case.
inline QVariant ValorDaArea(const TAreaClicavel& a, const QString& coluna) {
    for (auto it = a.valores.cbegin(); it != a.valores.cend(); ++it)
        if (it.key().compare(coluna, Qt::CaseInsensitive) == 0) return it.value();
    return {};
}

// The page labels of the standard footer a report of that nesting level carries (the suffix "2"
// or "3" of a linked report, none for the report the user printed).
inline int CabecalhosDoNivel(const TDocumentoRelatorio& d, const QString& sufixo) {
    int n = 0;
    for (const TPaginaRelatorio& p : d.paginas)
        for (const TItemPagina& i : p.itens)
            n += i.nome == QStringLiteral("pplbPaginaRel") + sufixo;
    return n;
}

// What the previews showed, in order, with the window's linked title while each showed; `clique`
// runs inside the preview of that level (1 the report, 2 the first linked one ...).
struct TPrevias {
    QList<TDocumentoRelatorio> docs;
    QStringList titulos;
    QHash<int, std::function<void(TfvdFormPreview2002&)>> clique;
    QStringList titulosDepois;  // the window's linked title once each level's click came back

    void Liga(TfmrRelManejo& f) {
        f.MostraPreview = [this, &f](TfvdFormPreview2002& p) {
            docs << p.Documento();
            titulos << f.TituloHiperlink;
            const int nivel = int(docs.size());
            if (clique.contains(nivel)) {
                clique.value(nivel)(p);
                titulosDepois << f.TituloHiperlink;
            }
        };
    }
};

