/*
 * Shows the codes of one mapping kind in a grid and saves the partner codes the user types.
 * ConfiguraMapeamento must be called before the window runs, with SomenteSemMapeamento already
 * set, because it loads the rows. Edited rows are remembered in m_alteradas and written by
 * gravaLinha when the user leaves the row, and those still pending are written on confirming. A
 * row leaves the set only after it was written.
 */
#include "customers/drosella/forms/TfcusDrosellaMapeamentos.h"

#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "customers/drosella/IntercambioDrosella.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {
// The grid's column positions; they must match the order of the header labels in the constructor.
enum { colCodigo = 0, colNome = 1, colIntegradora = 2 };
}

TfcusDrosellaMapeamentos::TfcusDrosellaMapeamentos(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fcusDrosellaMapeamentos"));
    setWindowTitle(QStringLiteral("Mapeamentos Drosella "));
    resize(440, 420);
    QWidget* p = vdPanel1;
    gridCadastros = new QTableWidget(0, 3, p);
    gridCadastros->setObjectName(QStringLiteral("gridCadastros"));
    gridCadastros->setGeometry(10, AlturaFaixa + 10, 416, 310);
    gridCadastros->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Código Integradora")});
    gridCadastros->verticalHeader()->hide();
    gridCadastros->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridCadastros->setSelectionMode(QAbstractItemView::SingleSelection);
    // Opens editing generously for the whole grid; the code and name cells stay read-only through
    // their item flags.
    gridCadastros->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    gridCadastros->setColumnWidth(colCodigo, 50);
    gridCadastros->setColumnWidth(colNome, 216);
    gridCadastros->setColumnWidth(colIntegradora, 126);
    for (int c : {colCodigo, colIntegradora}) gridCadastros->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
}

void TfcusDrosellaMapeamentos::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    connect(gridCadastros, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Ignores the changes made while the grid is being filled, so that only the user's edits
        // mark a row for writing.
        if (!m_carregando && item->column() == colIntegradora) m_alteradas.insert(item->row());
    });
    connect(gridCadastros, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        // Moving between columns of the same row writes nothing, and -1 means there was no row to
        // leave.
        if (anterior >= 0 && anterior != linha) gravaLinha(anterior);
    });
}

void TfcusDrosellaMapeamentos::ConfiguraMapeamento(int tipo) {
    GaranteCriacao();
    m_tipo = tipo;
    stOperacaoTela->setText(TituloMapeamentoDrosella(tipo));
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return;
    m_carregando = true;
    const std::vector<TLinhaMapeamentoDrosella> linhas = LinhasMapeamentoDrosella(*c, tipo, SomenteSemMapeamento);
    gridCadastros->setRowCount(int(linhas.size()));
    QFont negrito = gridCadastros->font();
    negrito.setBold(true);
    for (int i = 0; i < int(linhas.size()); ++i) {
        // Makes a read-only cell. The code must not be editable, since gravaLinha reads it back
        // from the grid to know which record to write.
        const auto fixo = [](const QString& t) {
            auto* item = new QTableWidgetItem(t);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            return item;
        };
        gridCadastros->setItem(i, colCodigo, fixo(linhas[i].codigo));
        gridCadastros->item(i, colCodigo)->setTextAlignment(Qt::AlignCenter);
        gridCadastros->setItem(i, colNome, fixo(linhas[i].nome));
        auto* codigo = new QTableWidgetItem(linhas[i].codigoIntegradora);
        codigo->setFont(negrito);
        codigo->setTextAlignment(Qt::AlignCenter);
        gridCadastros->setItem(i, colIntegradora, codigo);
    }
    // The set holds row numbers, which mean something else once the grid has been refilled.
    m_alteradas.clear();
    m_carregando = false;
}

void TfcusDrosellaMapeamentos::gravaLinha(int linha) {
    // Leaving a row that was not edited costs no database write.
    if (!m_alteradas.contains(linha)) return;
    TvdConnection* c = vdAplicacao.GetADOConnection();
    QTableWidgetItem* item = gridCadastros->item(linha, colIntegradora);
    if (!c || !item) return;
    try {
        GravaMapeamentoDrosella(*c, m_tipo, gridCadastros->item(linha, colCodigo)->text(), item->text());
        // Reached only when the write did not throw; after an error the row stays marked and is
        // tried again later.
        m_alteradas.remove(linha);
    } catch (const std::exception& e) {
        MensagemErro(MensagemDaExcecao(e));
    }
}

void TfcusDrosellaMapeamentos::btConfirmarClick() {
    // the row still being edited is written too
    gridCadastros->setCurrentCell(-1, -1);
    // Loops over a copy because gravaLinha removes rows from m_alteradas. This also retries rows
    // whose earlier write failed.
    for (int linha : QList<int>(m_alteradas.begin(), m_alteradas.end())) gravaLinha(linha);
    TfvdFormConfirmarCancelarBase2002::btConfirmarClick();
}
