#pragma once
// The entry forms build their controls in code: a named control of the usual height, a
// number edit that may stay empty, and the code of the row chosen in a lookup.
#include "core/db/vdQuery.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

#include <QString>
#include <QWidget>

template <typename T>
T* CriaControle(QWidget* pai, const char* nome, int largura) {
    auto* c = new T(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->resize(largura, 21);
    return c;
}

// At most `digitos` characters when given.
inline TvdMoney* CriaNumero(QWidget* pai, const char* nome, int decimais, int largura, int digitos = 0) {
    auto* m = CriaControle<TvdMoney>(pai, nome, largura);
    m->SetvdDecimals(decimais);
    m->SetvdPermitionToEmpty(true);
    if (digitos) m->SetMaxLength(digitos);
    return m;
}

// Empty when the lookup is empty (a cleared lookup keeps its last row) or the column is NULL.
inline QString CodigoEscolhido(TvdSearch* pesquisa, const char* campo) {
    if (pesquisa->text().trimmed().isEmpty()) return {};
    const TvdField f = pesquisa->RetornaCampo(QString::fromLatin1(campo));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}

// A row's caption at (x, y), `largura` wide, that focuses its field; the field moves to
// (xCampo, y) on the same line.
inline TvdStaticText* CriaRotulo(QWidget* pai, const char* nome, const QString& texto, QWidget* campo, int x, int y, int largura,
                                 int xCampo, bool feminino = false) {
    auto* s = new TvdStaticText(texto, pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->setGeometry(x, y, largura, 21);
    if (campo) {
        s->SetFocusControl(campo);
        campo->move(xCampo, y);
    }
    if (feminino) s->vdGenero = geFeminino;
    return s;
}
