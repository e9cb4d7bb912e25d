#pragma once
// What a mill-made ration's automatic production lacks: for each ingredient or nucleus of
// the composition whose stock is controlled, the quantity the production needs and the stock
// there is at the date. Read inside the failed save's transaction, before its rollback: what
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
};

// `cdProducao`: the production whose deductions are counted back (empty: none).
QList<TItemSemEstoque> RetornaIngredientesSemEstoque(TvdQuery& query, const QString& cdComposicao, double quantidade,
                                                     const QDate& data, const QString& cdProducao);

// The same for a nucleus production: the ingredient lines of a nucleus composition, counting
// back what the production linked by cdLancamentoNucleo deducted.
QList<TItemSemEstoque> RetornaIngredientesSemEstoqueNucleo(TvdQuery& query, const QString& cdComposicao, double quantidade,
                                                           const QDate& data, const QString& cdProducao);

// The list as the user reads it, one line per item ("MILHO: necessário 720,000 - estoque 600,000").
QString TextoIngredientesSemEstoque(const QList<TItemSemEstoque>& itens);

// How a form offers the list (the dialog in the program; tests keep it).
using TMostraIngredientesSemEstoque = std::function<void(const QList<TItemSemEstoque>&)>;
