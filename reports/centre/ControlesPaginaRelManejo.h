#pragma once
// The controls a launcher adds to its filter page, each made once: a second call finds the
// one made before by its name.
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class TvdRadioGroup;
class TvdSearch;

namespace PaginaRelManejo {

template <class T>
T* achado(QWidget* pai, const char* nome) {
    return pai ? pai->findChild<T*>(QLatin1String(nome)) : nullptr;
}
// Into the parent's layout, when it has one.
void poe(QWidget* pai, QWidget* w);
// A row without margins.
QWidget* linha(QWidget* pai);
TvdRadioGroup* grupo(QWidget* pai, const char* nome, const QString& titulo, const QStringList& itens, int indice = 0);
// A box with two dates, "até" between them.
void periodo(QWidget* pai, const char* nomeCaixa, const QString& titulo, const char* nomeI, const char* nomeF);
// A look-up row: the label "lb" + name, the search as its buddy, and `configura` run on the
// search when it is made (not when an earlier one is found).
TvdSearch* pesquisa(QWidget* pai, const char* nome, const QString& legenda,
                    const std::function<void(TvdSearch*)>& configura = {});
// A breed look-up's search over `racas`, the farm's breeds as RetornaRacas lists them.
void configuraRaca(TvdSearch* s, const QStringList& racas);
// A breed look-up over the farm's breeds, with its label "lb" + name.
TvdSearch* pesquisaRaca(QWidget* pai, const char* nome, const QString& legenda);
// A buyer look-up: the entity search with documents, entity 0 left out.
void configuraComprador(TvdSearch* s);

}  // namespace PaginaRelManejo
