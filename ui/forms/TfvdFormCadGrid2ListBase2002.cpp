/*
 * Keeps a browse window's menu tree and its filter caption in step with the bar buttons. A bar
 * change rebuilds the tree with its change handler detached, then selects the first usable item,
 * which sets the title and refreshes the data through the handler. The filter caption is built in
 * three steps, starting, adding texts and showing, and the last one switches between the period
 * bar and the caption panel. The period fields feed both the caption text and the copies kept by
 * GuardaPeriodo.
 */
#include "ui/forms/TfvdFormCadGrid2ListBase2002.h"

#include "core/text/LogFile.h"
#include "core/util/Periodos.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/controls/vdComum.h"

#include <QTabWidget>

TfvdFormCadGrid2ListBase2002::TfvdFormCadGrid2ListBase2002(QWidget* parent) : TfvdFormCadGridListBase2002(parent) {
    setObjectName(QStringLiteral("fvdFormCadGrid2ListBase2002"));
    ListEsq = new TvdTreeViewMenu(vdPanel1);
    ListEsq->setObjectName(QStringLiteral("ListEsq"));
    ListEsq->OnChange = [this] {
        MostraItem();
        AtualizaDados();
        LimpaOrdenacao();
    };
    ListEsq->OnDblClick = [this] {
        if (spIncluir->isVisibleTo(this)) spIncluir->click();
    };
}

void TfvdFormCadGrid2ListBase2002::DispoeControles() {
    TfvdFormCadGridListBase2002::DispoeControles();
    if (!ListEsq) return;
    // With a 1000-pixel panel the pages start at 208 and are 784 wide, which leaves 8 pixels free
    // at the right.
    const int larguraMenu = 200;
    ListEsq->setGeometry(0, 0, larguraMenu, vdPanel1->height());
    lbTitulo->move(larguraMenu + 16, 8);
    pnFiltroBottom->move(larguraMenu + 12, 36);
    PosicionaFiltro();
    vdPageControl1->setGeometry(larguraMenu + 8, 64, vdPanel1->width() - larguraMenu - 16, vdPanel1->height() - 70);
}

void TfvdFormCadGrid2ListBase2002::pnBotoesvdOnChange() {
    // Clearing and refilling the tree moves the current item, so the handler is taken off until
    // the rebuild ends; otherwise it could refresh data for half-built items.
    auto mudanca = std::move(ListEsq->OnChange);
    ListEsq->OnChange = nullptr;
    MontaArvore();
    ListEsq->OnChange = std::move(mudanca);
    QTreeWidgetItemIterator it(ListEsq);
    // Selecting the item runs the restored handler. With fewer than two items in the tree, the
    // inherited bar handling runs instead.
    if (*it && *++it) ListEsq->setCurrentItem(*it);  // the first item under the first group
    else TfvdFormCadGridListBase2002::pnBotoesvdOnChange();
}

void TfvdFormCadGrid2ListBase2002::MontaArvore() {
    ListEsq->Limpa();
    CarregaItens();
    // Groups left without items go, with their lines.
    QStringList linhas = ListEsq->vdTabSheets();
    // Going backwards keeps the indexes still to visit valid. Each line is removed just before its
    // item is deleted, so IndiceAbsoluto, read from the tree, keeps matching the list.
    for (int i = ListEsq->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* g = ListEsq->topLevelItem(i);
        if (g->data(0, Qt::UserRole).toInt() == 2 && g->childCount() == 0) {
            linhas.removeAt(ListEsq->IndiceAbsoluto(g));
            delete g;
        }
    }
    ListEsq->SetvdTabSheets(linhas);
    ListEsq->Carregado();
}

void TfvdFormCadGrid2ListBase2002::MostraItem() {
    QTreeWidgetItem* atual = ListEsq->currentItem();
    if (!atual) return;
    lbTitulo->setText(atual->text(0));
    lbTitulo->adjustSize();
    GravaLogUsuario(QStringLiteral("--*** ") + objectName() + QStringLiteral(" - ") + atual->text(0) + QStringLiteral(" - ") +
                    ListEsq->LinhaDoItem(atual) + QStringLiteral(" - vdItemID ") + QString::number(ListEsq->vdItemID()) +
                    QStringLiteral(" ***"));
}

// An active filter copies its own dates, which may be null. Otherwise the range is counted back
// from the program's date: 7 days on 10 March gives 3 to 10 March.
void TfvdFormCadGrid2ListBase2002::GuardaPeriodo() {
    if (TemFiltro()) {
        m_copiaInicio = m_inicio;
        m_copiaFim = m_fim;
    } else if (GetDiasFiltro() < 1) {
        m_copiaInicio = m_copiaFim = QDate();
    } else {
        m_copiaFim = HojePrograma();
        m_copiaInicio = m_copiaFim.addDays(-GetDiasFiltro());
    }
}

bool TfvdFormCadGrid2ListBase2002::TemFiltro() {
    if (!m_ultimosDias.isEmpty() || m_inicio.isValid() || m_fim.isValid()) return true;
    // With a non-zero day count and no period set, a filter counts only while its caption has text
    // and has replaced the period bar. A day count of zero is itself a filter.
    if (GetDiasFiltro() != 0) return !vdLabelFiltro->text().isEmpty() && pnBarFiltro->isHidden();
    return true;
}

void TfvdFormCadGrid2ListBase2002::PegaTextoFiltro(QString& texto) {
    texto.clear();
    if (UsaFiltroPeriodo() && TemFiltro()) texto = RetornaTextoPeriodo(m_ultimosDias, m_inicio, m_fim);
}

void TfvdFormCadGrid2ListBase2002::MarcaFiltroAtivo() {
    btLimpar->show();
    vdLabelFiltro->setStyleSheet(QStringLiteral("color: #00ADEE;"));
}

void TfvdFormCadGrid2ListBase2002::MarcaSemFiltro() {
    vdLabelFiltro->setText(TextoSemFiltro);
    btLimpar->hide();
    vdLabelFiltro->setStyleSheet(QStringLiteral("color: #707070;"));
}

// Turns "A","B" into A - B. A comma inside a single text becomes a dash too.
void TfvdFormCadGrid2ListBase2002::SubstituiTextos(const QString& texto, QString& saida) {
    saida = texto;
    saida.replace(QLatin1Char(','), QStringLiteral(" - "));
    saida.remove(QLatin1Char('"'));
}

void TfvdFormCadGrid2ListBase2002::AplicaPeriodo(QString& texto) { MontaFiltroPeriodo(m_ultimosDias, texto, m_fim, m_inicio); }

void TfvdFormCadGrid2ListBase2002::MontaFiltroPeriodo(const QString& ultimosDias, QString& texto, const QDate& fim,
                                                      const QDate& inicio) {
    texto = RetornaTextoPeriodo(ultimosDias, inicio, fim);
}

void TfvdFormCadGrid2ListBase2002::LimpaFiltro() {
    m_inicio = m_fim = m_copiaInicio = m_copiaFim = QDate();
    m_ultimosDias.clear();
    // The empty caption and the non-zero day count together make TemFiltro answer false once the
    // dates are gone.
    vdLabelFiltro->clear();
    SetDiasFiltro(7);
    PressionaPeriodo(btSemana);
}

void TfvdFormCadGrid2ListBase2002::PosicionaFiltro() {
    TfvdFormCadGridListBase2002::PosicionaFiltro();
    if (!pnFiltroBottom || !pnBarFiltro || !pnFiltro) return;
    pnFiltro->move(pnFiltroBottom->x() + pnBarFiltro->x(), pnFiltroBottom->y() + 1);
    // The panel grows to fit the label: a bar 300 wide with a label at 10 and 400 wide gives 418.
    pnFiltro->resize(qMax(pnBarFiltro->width(), vdLabelFiltro->x() + vdLabelFiltro->width() + 8), pnFiltro->height());
    // The bar's frame goes round the caption too, not through it.
    const int largura = pnBarFiltro->isHidden() ? pnFiltro->width() : pnBarFiltro->width();
    pnFiltroBottom->resize(pnBarFiltro->x() + largura, pnFiltroBottom->height());
    pnFiltro->raise();
}

int TfvdFormCadGrid2ListBase2002::PosicaoTitulo() { return vdPanel1->width() / 2 - lbTitulo->width() / 2 + 20; }

void TfvdFormCadGrid2ListBase2002::MostraFiltro(bool filtro) {
    pnFiltroBottom->show();
    if (filtro) {
        PosicionaFiltro();
        pnFiltro->show();
        pnBarFiltro->hide();
    } else {
        pnFiltro->hide();
        pnBarFiltro->show();
        MarcaBotaoPeriodo();
    }
    spFiltro->show();
}

// The end date comes before the start date. A numeric day count overrides both: "30" on 31 March
// gives 1 to 31 March. Empty or non-numeric text uses the given dates.
void TfvdFormCadGrid2ListBase2002::SetPeriodo(const QString& ultimosDias, const QDate& fim, const QDate& inicio) {
    m_ultimosDias = ultimosDias;
    bool ok = false;
    const int n = ultimosDias.toInt(&ok);
    if (!ultimosDias.isEmpty() && ok) {
        m_fim = HojePrograma();
        m_inicio = m_fim.addDays(-n);
    } else {
        m_inicio = inicio;
        m_fim = fim;
    }
}

void TfvdFormCadGrid2ListBase2002::IniciaTextoFiltro() {
    pnFiltro->SetCaption(QString());
    vdLabelFiltro->clear();
    m_textosFiltro.clear();
}

void TfvdFormCadGrid2ListBase2002::AdicionaTextoFiltro(const QString& texto) {
    if (!texto.trimmed().isEmpty()) m_textosFiltro << texto;
}

void TfvdFormCadGrid2ListBase2002::MostraTextoFiltro() {
    QString rotulo;
    SubstituiTextos(m_textosFiltro.join(QLatin1Char(',')), rotulo);
    if (rotulo.isEmpty()) {
        MarcaSemFiltro();
        // Without a period filter there is no bar to offer, so the caption panel shows the
        // no-filter text.
        MostraFiltro(UsaFiltroPeriodo() ? false : true);
    } else {
        vdLabelFiltro->setText(rotulo);
        vdLabelFiltro->adjustSize();
        MarcaFiltroAtivo();
        MostraFiltro(true);
    }
    // Decided by the collected texts, so it has the last word over the two marking methods, and it
    // must run before the list is cleared.
    btLimpar->setVisible(!m_textosFiltro.isEmpty());
    // MostraFiltro measures the frame before hiding the bar, so it is measured again now that the
    // visible panel is settled.
    PosicionaFiltro();
    m_textosFiltro.clear();
}
