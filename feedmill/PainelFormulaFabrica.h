#pragma once
// The formula of a mill product as its production forms show it: a title with the view and
// change buttons over two pages, the bars (one per line, coloured by position) and the grid.
#include "ui/controls/TvdPanel.h"

class QLabel;
class TGraficoBarras;
class TPageControl;
class TvdBitBtn;
class TvdDBGrid;
class TvdQuery;

class TPainelFormulaFabrica : public TvdPanel {
    Q_OBJECT
public:
    // `campoNome`/`campoQuantidade`: the columns of the formula query; comAlterar adds the change button.
    TPainelFormulaFabrica(QWidget* pai, const QString& titulo, const QString& campoNome, const QString& tituloNome,
                          const QString& campoQuantidade, bool comAlterar);

    QLabel* pnTitulo = nullptr;
    TvdBitBtn* btAlternarVisualizacao = nullptr;
    TvdBitBtn* btAlterarFormula = nullptr;
    TPageControl* PageControl1 = nullptr;
    QWidget *tabGrafico = nullptr, *tabGrade = nullptr;
    TGraficoBarras* tcFormula = nullptr;
    TvdDBGrid* grFormula = nullptr;

    static constexpr int Altura = 210;

    // The grid over the query, and the bars from its last line to its first.
    void Mostra(TvdQuery* formula);
    void Limpa();
    bool PaginaGrade() const;
    void MostraGrade(bool grade);
    void btAlternarVisualizacaoClick() { MostraGrade(!PaginaGrade()); }
    // The bars drawn, first category first (what a test reads).
    QStringList Categorias() const { return m_categorias; }
    QList<double> Valores() const { return m_valores; }

private:
    QString m_campoNome, m_campoQuantidade;
    QStringList m_categorias;
    QList<double> m_valores;
};
