#pragma once
// The event tree of the herd management screen: for a phase, the groups "Eventos" and
// "Insumos" with their items in the order shown, each item's caption built with the farm's
// terms and its line "<tab sheet>#<item id>". Kept apart from the window so the whole table
// can be checked against farm settings without one.
#include <QList>
#include <QString>
#include <functional>

struct TGlobaisGranja;

// Items that a customer variant of the screen may add its own way.
enum class TOrigemItemManejo {
    Comum,
    VendaLote,
    VendaHospital,
    VendaFemea,
    AcertoEstoque,
    MovimentacaoLeitao,
    DesclassificacaoMaternidade,
    DesclassificacaoFase
};

struct TItemArvoreManejo {
    QString caption;
    QString linha;  // "tabCobertura#21"
    TOrigemItemManejo origem = TOrigemItemManejo::Comum;
    int Id() const;
};

struct TGrupoArvoreManejo {
    int grupo = 0;    // 1 "Eventos", 2 "Insumos"
    QString caption;
    QList<TItemArvoreManejo> itens;
};

// Whether the user may see the item of this id (the number after "#").
using TAcessoItemManejo = std::function<bool(const QString& idItem)>;

// The groups of the phase with the items the farm and the user may see; a group left
// without items is not listed. A phase without a tree (8, or none) gives no group.
QList<TGrupoArvoreManejo> ItensArvoreManejo(int fase, const TGlobaisGranja& granja, const QString& integradora,
                                            const TAcessoItemManejo& acesso);

// The boar term as the herd captions use it: cut to six letters and "." when longer than five.
QString TermoReprodutorAbreviado(const QString& termo);
// The first digit of the ids of a lot phase (3..6): the phase plus one.
QChar PrefixoFaseLote(int fase);
