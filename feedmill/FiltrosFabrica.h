#pragma once
// What the mill screen's list filters and list reports decide without a window: the columns of
// the saved filter per product kind, which list ids filter by supplier or buyer, the product,
// entity, group and active flag a grid filter writes into the user's efabFiltroBasico row, and
// per list id the report dialog's title, order options, report types, boxes and template.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class TvdConnection;

// The columns of efabFiltroBasico a grid filter of a kind ("I", "N", "R", "A") edits and its caption.
struct TColunasFiltroFabrica {
    QString produto, ativo, grupo, titulo;
};
TColunasFiltroFabrica ColunasFiltroFabrica(QChar tipo);

// Purchases and sales (2, 3, 4, 14, 22, 23) filter by supplier or buyer.
bool ListaComEntidadeFabrica(int id);
// "&Fornecedor" for purchases (2, 22), "&Comprador" for sales (3, 14, 23), empty otherwise.
QString RotuloEntidadeFabrica(int id);

// What a grid filter keeps besides the period: codes (empty: none) and the active box.
// An empty entity of a list without one leaves the stored entity as it was.
struct TProdutoFiltroFabrica {
    QString produto, entidade, grupo;
    bool ativo = false;
};
// Writes the kind's product, active and group columns, the entity (lists with one) and an
// empty Tipo into the user's row; inside the caller's transaction.
void GravaProdutoFiltroFabrica(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, int id, QChar tipo,
                               const TProdutoFiltroFabrica& f);

// ---- list reports --------------------------------------------------------------------------
struct TOrdemRelFabrica {
    QString caption, letra;
};
struct TConfigRelFabrica {
    bool valido = false;
    QString titulo;
    QString tituloOrdem = QStringLiteral(" Ordenar listagem por ");
    int colunasOrdem = 3;
    QList<TOrdemRelFabrica> ordens;  // empty: the order box is hidden
    QStringList tipos{QStringLiteral("Normal"), QStringLiteral("Agrupado")};
    // Production (12, 26): the type box carries the grouping, one column, no click action.
    bool tipoAgrupamento = false;
    bool periodo = true;    // the report shows a period
    bool situacao = false;  // " Mostrar " Todos/Ativos/Inativos in place of the active box
    bool produto = true;    // the product lookup shows (not in the ingredient listing)
    int alturaExtra = 0;    // the dialog grows (15, 21)
};
TConfigRelFabrica ConfiguracaoRelFabrica(int id);
// The template of a list report by its order option (0-based) and type (0-based); the grouped
// type of purchases and sales (2, 3) forces the grouped template whatever the order says.
QString ModeloRelFabrica(int id, int ordem, int tipo);
// The order letter the builder gets; "Agrupado" of 2 and 3 gives "G"; the nucleus order of the
// nucleus sales (14) gives the builder's nucleus letter "N".
QString LetraOrdemRelFabrica(int id, int ordem, int tipo);
// The situation literal: with the situation box "Ativos" 'A', "Inativos" 'I', "Todos" none;
// without it the active box gives 'A' when ticked.
QString SituacaoRelFabrica(bool comCaixaSituacao, int situacao, bool ativo);
// The entity caption of a template: "Comprador" on sales (3, 23), with ":" on the third order;
// empty keeps the template's text.
QString TextoEntidadeRelFabrica(int id, int ordem);
