/*
 * Builds a panel that shows one formula query in two ways, as bars and as a grid, on two pages of
 * a page control. Mostra feeds both at once: the grid is bound to the query itself, while the bars
 * get values copied into m_categorias and m_valores. The toggle button flips the page through
 * MostraGrade, which reads the present page from the page control, so no separate flag has to be
 * kept in step. Limpa empties both views.
 */
#include "feedmill/PainelFormulaFabrica.h"

#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "ui/controls/TPageControl.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/graficos/GraficoBarras.h"

#include <QLabel>
#include <QTabBar>

namespace {
constexpr int kLargura = 440, kTitulo = 22;

// The caption must arrive translated, while the hint is translated here.
TvdBitBtn* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica) {
    auto* b = new TvdBitBtn(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(Traduz(dica));
    return b;
}
}  // namespace

// With comAlterar the toggle spans 330 to 385 and the change button 388 to 440; without it the
// toggle moves to 385 and ends at the same right edge. btAlterarFormula then stays null, so test
// it before use.
TPainelFormulaFabrica::TPainelFormulaFabrica(QWidget* pai, const QString& titulo, const QString& campoNome, const QString& tituloNome,
                                             const QString& campoQuantidade, bool comAlterar)
    : TvdPanel(pai), m_campoNome(campoNome), m_campoQuantidade(campoQuantidade) {
    setObjectName(QStringLiteral("pnFormula"));
    resize(kLargura, Altura);
    pnTitulo = new QLabel(Traduz(titulo), this);
    pnTitulo->setObjectName(QStringLiteral("pnTitulo"));
    pnTitulo->setGeometry(0, 0, 300, kTitulo);
    QFont negrito = pnTitulo->font();
    negrito.setBold(true);
    pnTitulo->setFont(negrito);
    btAlternarVisualizacao = botao(this, "btAlternarVisualizacao", Traduz(QStringLiteral("Grade")),
                                   QStringLiteral("Clique aqui para alternar o modo de visualização da fórmula"));
    btAlternarVisualizacao->setGeometry(comAlterar ? 330 : 385, 0, 55, kTitulo);
    btAlternarVisualizacao->OnClick = [this] { btAlternarVisualizacaoClick(); };
    if (comAlterar) {
        btAlterarFormula = botao(this, "btAlterarFormula", Traduz(QStringLiteral("Alterar")),
                                 QStringLiteral("Clique aqui para alterar a fórmula da ração"));
        btAlterarFormula->setGeometry(388, 0, 52, kTitulo);
    }
    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, kTitulo + 2, kLargura, Altura - kTitulo - 2);
    PageControl1->tabBar()->hide();
    tabGrafico = new QWidget;
    tabGrafico->setObjectName(QStringLiteral("tabGrafico"));
    tcFormula = new TGraficoBarras(tabGrafico);
    tcFormula->setObjectName(QStringLiteral("tcFormula"));
    tcFormula->setGeometry(0, 0, kLargura - 4, Altura - kTitulo - 8);
    tcFormula->SetMostraValores(true, ConfiguracaoFabrica.CasasQuantidade());
    tcFormula->SetCoresPorCategoria(true);
    tabGrade = new QWidget;
    tabGrade->setObjectName(QStringLiteral("tabGrade"));
    grFormula = new TvdDBGrid(tabGrade);
    grFormula->setObjectName(QStringLiteral("grFormula"));
    grFormula->setGeometry(0, 0, kLargura - 4, Altura - kTitulo - 8);
    grFormula->AddColumn(campoNome, Traduz(tituloNome), 300);
    TvdColumn& qt = grFormula->AddColumn(campoQuantidade, Traduz(QStringLiteral("Quantidade")), 110);
    qt.Alignment = Qt::AlignRight;
    qt.vdDisplayFormat = QStringLiteral("#,##0.000");
    // The first page added becomes the current one. It has to be the chart, since the toggle
    // starts with the caption "Grade", the page a click leads to.
    PageControl1->addTab(tabGrafico, Traduz(QStringLiteral("Gráfico")));
    PageControl1->addTab(tabGrade, Traduz(QStringLiteral("Grade")));
}

bool TPainelFormulaFabrica::PaginaGrade() const { return PageControl1->currentWidget() == tabGrade; }

void TPainelFormulaFabrica::MostraGrade(bool grade) {
    PageControl1->setCurrentWidget(grade ? tabGrade : tabGrafico);
    btAlternarVisualizacao->setText(Traduz(grade ? QStringLiteral("Gráfico") : QStringLiteral("Grade")));
}

void TPainelFormulaFabrica::Limpa() {
    m_categorias.clear();
    m_valores.clear();
    tcFormula->Limpa();
    grFormula->SetDataSet(nullptr);
}

// The query must be open and not null, as its rows are walked here; for no formula call Limpa.
void TPainelFormulaFabrica::Mostra(TvdQuery* formula) {
    grFormula->SetDataSet(formula);
    grFormula->AplicaColunas();
    m_categorias.clear();
    m_valores.clear();
    TGraficoBarras::TSerie serie;
    serie.nome = Traduz(QStringLiteral("Fórmula"));
    // from the last line to the first, as the bars are stacked from the top
    QList<QPair<QString, double>> linhas;
    // Prepending reverses the rows: lines A, B, C of the query become C, B, A in the chart, names
    // and quantities together.
    for (formula->First(); !formula->Eof(); formula->Next())
        linhas.prepend({formula->FieldByName(m_campoNome).AsString().trimmed(), formula->FieldByName(m_campoQuantidade).AsFloat()});
    // The walk leaves the query past its last row, and the grid shares that cursor.
    formula->First();
    for (const auto& l : linhas) {
        m_categorias << l.first;
        m_valores << l.second;
    }
    serie.valores = m_valores;
    tcFormula->Limpa();
    tcFormula->SetCategorias(m_categorias);
    tcFormula->AdicionaSerie(serie);
}
