#pragma once
// What a mill-made ration's automatic production needs: for each ingredient or nucleus of
// the composition whose stock is controlled, the quantity the production needs, the stock
// there is at the date and whether it falls short. Read inside the failed save's transaction, before its rollback: what
// the failed production had already deducted is counted back.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TvdQuery;

struct TItemSemEstoque {
    QString tipo;  // "Ingrediente" or "Nucleo"
    QString codigo, nome;
    double necessario = 0, estoque = 0;
    bool falta = false;  // the stock is below the need at the mill's quantity decimals
};

// `cdProducao`: the production whose deductions are counted back (empty: none).
QList<TItemSemEstoque> RetornaIngredientesSemEstoque(TvdQuery& query, const QString& cdComposicao, double quantidade,
                                                     const QDate& data, const QString& cdProducao);

// The same for a nucleus production: the ingredient lines of a nucleus composition, counting
// back what the production linked by cdLancamentoNucleo deducted.
QList<TItemSemEstoque> RetornaIngredientesSemEstoqueNucleo(TvdQuery& query, const QString& cdComposicao, double quantidade,
                                                           const QDate& data, const QString& cdProducao);

// How a form offers the list (the dialog in the program; tests keep it).
using TMostraIngredientesSemEstoque = std::function<void(const QList<TItemSemEstoque>&)>;
