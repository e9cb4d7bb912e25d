/*
 * Runs the exchange from one window: the user picks the direction, fills in that direction's page
 * and confirms. The folder trees feed m_pastaImportacao and m_pastaExportacao, the file list feeds
 * m_arquivo, and btConfirmarClick hands these to ImportaDrosella or ExportaDrosella with two
 * callbacks, one for progress and one that opens the mapping window. The widgets are built in the
 * constructor, their signals are connected in FormCreate, and FormShow sets the starting folder
 * and page. The Confirm button follows the direction and, for an import, whether a file is
 * selected.
 */
#include "customers/drosella/forms/TfcusDrosellaImportarExportar.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Sessao.h"
#include "customers/drosella/IntercambioDrosella.h"
#include "customers/drosella/forms/TfcusDrosellaMapeamentos.h"
#include "ui/controls/ArvorePastas.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/TfvdFormPercentual2002.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>

namespace {
constexpr int kLargura = 684;
constexpr int kAltura = 542;

// Converts to forward slashes, drops the repeated slashes at the end and leaves exactly one, so a
// name can be appended directly: "/dados//" becomes "/dados/".
QString comBarra(const QString& pasta) {
    QString p = QDir::fromNativeSeparators(pasta);
    while (p.endsWith(QLatin1Char('/')) && p.size() > 1) p.chop(1);
    // A lone "/" survives the loop above because of its size test, and gets no second slash here.
    return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
}
}  // namespace

// Only builds and places the widgets; nothing reacts to them until FormCreate connects the
// signals. The two pages take the same rectangle, so rgOperacaoClick must show one and hide the
// other.
TfcusDrosellaImportarExportar::TfcusDrosellaImportarExportar(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fcusDrosellaImportarExportar"));
    setWindowTitle(QStringLiteral("Importar / Exportar - Drosella / Protheus"));
    // the window keeps its size
    setFixedSize(kLargura, kAltura);
    QWidget* p = vdPanel1;
    // The usable width is 684 - 20 - 4 = 660; the right-hand groups start at 330 and take the
    // remaining 330.
    const int x = 10, w = kLargura - 2 * x - 4;
    int y = AlturaFaixa + 8;

    auto* gbOperacao = new TGroupBox(QStringLiteral(" 1) Operação"), p);
    gbOperacao->setObjectName(QStringLiteral("gbOperacao"));
    gbOperacao->setGeometry(x, y, w, 58);
    rgOperacao = new TvdRadioGroup(gbOperacao);
    rgOperacao->setObjectName(QStringLiteral("rgOperacao"));
    rgOperacao->setGeometry(10, 16, 360, 36);
    rgOperacao->SetColumns(2);
    // The order matters: index 1 is read as export throughout this class, and anything else as
    // import.
    rgOperacao->SetItems({QStringLiteral("Importar"), QStringLiteral("Exportar")});
    rgOperacao->SetItemIndex(0);
    y += 64;

    const int alturaPagina = 288;
    // the import page
    pgImportar = new QWidget(p);
    pgImportar->setObjectName(QStringLiteral("pgImportar"));
    pgImportar->setGeometry(x, y, w, alturaPagina);
    auto* gbDiretorios = new TGroupBox(QStringLiteral(" 2) Selecione o local onde está o arquivo a ser importado"), pgImportar);
    gbDiretorios->setObjectName(QStringLiteral("gbDiretorios"));
    gbDiretorios->setGeometry(0, 0, 322, alturaPagina);
    trDiretorios = new QTreeView(gbDiretorios);
    trDiretorios->setObjectName(QStringLiteral("trDiretorios"));
    trDiretorios->setGeometry(8, 20, 306, alturaPagina - 28);
    auto* gbArquivos = new TGroupBox(QStringLiteral(" 3) Selecione o arquivo com os dados a serem importados"), pgImportar);
    gbArquivos->setObjectName(QStringLiteral("gbArquivos"));
    gbArquivos->setGeometry(330, 0, w - 330, alturaPagina);
    lvArquivos = new QTreeWidget(gbArquivos);
    lvArquivos->setObjectName(QStringLiteral("lvArquivos"));
    lvArquivos->setGeometry(8, 20, w - 330 - 16, alturaPagina - 28);
    lvArquivos->setColumnCount(2);
    lvArquivos->setHeaderLabels({QStringLiteral("Nome do arquivo"), QStringLiteral("Data da criação")});
    lvArquivos->setRootIsDecorated(false);
    lvArquivos->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvArquivos->setSelectionMode(QAbstractItemView::SingleSelection);
    lvArquivos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvArquivos->header()->setSectionsClickable(true);
    lvArquivos->header()->setStretchLastSection(true);

    // the export page
    pgExportar = new QWidget(p);
    pgExportar->setObjectName(QStringLiteral("pgExportar"));
    pgExportar->setGeometry(x, y, w, alturaPagina);
    auto* gbPeriodo = new TGroupBox(QStringLiteral(" 2) Defina o período"), pgExportar);
    gbPeriodo->setObjectName(QStringLiteral("gbPeriodo"));
    gbPeriodo->setGeometry(0, 0, 322, 60);
    daDtInicial = CriaControle<TvdDate>(gbPeriodo, "daDtInicial", 100);
    CriaRotulo(gbPeriodo, "stDtInicial", QStringLiteral("De"), daDtInicial, 10, 26, 24, 36);
    daDtFinal = CriaControle<TvdDate>(gbPeriodo, "daDtFinal", 100);
    CriaRotulo(gbPeriodo, "stDtFinal", QStringLiteral("à"), daDtFinal, 160, 26, 20, 184);
    auto* gbDados = new TGroupBox(QStringLiteral(" 3) Dados à exportar"), pgExportar);
    gbDados->setObjectName(QStringLiteral("gbDados"));
    gbDados->setGeometry(330, 0, w - 330, 60);
    rgDadosAExportar = new TvdRadioGroup(gbDados);
    rgDadosAExportar->setObjectName(QStringLiteral("rgDadosAExportar"));
    rgDadosAExportar->setGeometry(10, 16, w - 330 - 20, 36);
    rgDadosAExportar->SetColumns(2);
    // Index 1 means everything; btConfirmarClick turns any other index into apenasNaoExportados.
    rgDadosAExportar->SetItems({QStringLiteral("Apenas não exportados"), QStringLiteral("Todos")});
    rgDadosAExportar->SetItemIndex(0);
    auto* gbCaminho = new TGroupBox(QStringLiteral(" 4) Selecione o local onde o arquivo será exportado"), pgExportar);
    gbCaminho->setObjectName(QStringLiteral("gbCaminho"));
    gbCaminho->setGeometry(0, 66, w, alturaPagina - 66);
    tvCaminho = new QTreeView(gbCaminho);
    tvCaminho->setObjectName(QStringLiteral("tvCaminho"));
    tvCaminho->setGeometry(8, 20, w - 16, alturaPagina - 66 - 60);
    edCaminho = new TvdEdit(gbCaminho);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    edCaminho->setGeometry(8, alturaPagina - 66 - 32, w - 16, 22);
    // The text is derived from the chosen folder by tvCaminhoClick and is not read back, so it is
    // display only.
    edCaminho->setReadOnly(true);
    y += alturaPagina + 6;

    auto* gbMapeamentos = new TGroupBox(QStringLiteral("Mapeamentos"), p);
    gbMapeamentos->setObjectName(QStringLiteral("gbMapeamentos"));
    gbMapeamentos->setGeometry(x, y, w, 84);
    ListView1 = new QListWidget(gbMapeamentos);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(8, 20, w - 16, 56);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setFlow(QListView::LeftToRight);
    ListView1->setWrapping(true);
    // Three cells a row: (660 - 40) / 3 = 206 wide. The six kinds then take two rows of 24, which
    // is 48 of the 56 available.
    ListView1->setGridSize(QSize((w - 40) / 3, 24));
    ListView1->setResizeMode(QListView::Adjust);
    // Added in the order of the kind numbers, because ListView1DblClick uses the row as the kind.
    // Sorting or inserting items here would open the wrong mapping.
    for (int tipo = 0; tipo < kTiposMapeamentoDrosella; ++tipo) ListView1->addItem(ItemMapeamentoDrosella(tipo));
    ListView1->setToolTip(QStringLiteral("Clique duas vezes para editar o mapeamento"));
}

// Gives both trees their models before connecting to them: the selection model belongs to the
// model set on the view, so connecting earlier would miss the changes.
void TfcusDrosellaImportarExportar::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    stOperacaoTela->setText(QStringLiteral("Importar / Exportar - Drosella / Protheus"));
    m_pastasImportar = MontaArvorePastas(trDiretorios);
    m_pastasExportar = MontaArvorePastas(tvCaminho);
    // Hides every column after the first, leaving the folder names alone in the tree.
    for (QTreeView* t : {trDiretorios, tvCaminho})
        for (int c = 1; c < t->model()->columnCount(); ++c) t->hideColumn(c);
    connect(trDiretorios->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) { trDiretoriosChange(m_pastasImportar->filePath(atual)); });
    connect(tvCaminho->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) { tvCaminhoClick(m_pastasExportar->filePath(atual)); });
    // Clicking the folder that is already current does not raise currentChanged, so the click is
    // handled too. A click that also changes the folder runs the handler twice, with the same
    // result.
    connect(tvCaminho, &QTreeView::clicked, this, [this](const QModelIndex& i) { tvCaminhoClick(m_pastasExportar->filePath(i)); });
    connect(lvArquivos, &QTreeWidget::itemSelectionChanged, this, [this] { lvArquivosChange(); });
    connect(lvArquivos->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvArquivosColumnClick(c); });
    connect(ListView1, &QListWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });
    rgOperacao->OnClick = [this] { rgOperacaoClick(); };
}

void TfcusDrosellaImportarExportar::FormShow() {
    TfvdFormConfirmarCancelarBase2002::FormShow();
    // The home folder is only the first default; when the window is shown again the folder chosen
    // before is kept.
    if (m_pastaExportacao.isEmpty()) tvCaminhoClick(QDir::homePath());
    SelecionaPastaArvore(tvCaminho, m_pastaExportacao);
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) {
        try {
            // Done before the user can open a mapping, so the settings and movement types are
            // there to be listed. A failure is shown and the window still opens.
            GaranteLinhasDrosella(*c);
        } catch (const std::exception& e) {
            MensagemErro(MensagemDaExcecao(e));
        }
    }
    // Called by hand to apply the starting direction, since no click has happened yet.
    rgOperacaoClick();
}

QString TfcusDrosellaImportarExportar::RetornaNomeArquivo(const QString& nome) const {
    // With the folder "/dados" and the name "ExportarProtheus", 5 March 2024 gives
    // "/dados/ExportarProtheus050324.txt". The date is read on each call, and the text in the
    // field is refreshed only by tvCaminhoClick.
    return comBarra(m_pastaExportacao) + nome + QDate::currentDate().toString(QStringLiteral("ddMMyy")) + QStringLiteral(".txt");
}

void TfcusDrosellaImportarExportar::rgOperacaoClick() {
    const bool importar = rgOperacao->ItemIndex() != 1;
    pgImportar->setVisible(importar);
    pgExportar->setVisible(!importar);
    // An export can always be confirmed, as its dates are checked on confirming; an import needs a
    // selected file first.
    btConfirmar->setEnabled(!importar || !m_arquivo.isEmpty());
}

void TfcusDrosellaImportarExportar::tvCaminhoClick(const QString& pasta) {
    // An invalid tree index gives an empty path; ignoring it keeps the last folder chosen.
    if (pasta.isEmpty()) return;
    m_pastaExportacao = QDir::fromNativeSeparators(pasta);
    edCaminho->setText(QDir::toNativeSeparators(RetornaNomeArquivo(QStringLiteral("ExportarProtheus"))));
}

void TfcusDrosellaImportarExportar::trDiretoriosChange(const QString& pasta) {
    // Anything that is not an existing folder leaves the current list and selection as they are.
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) return;
    m_pastaImportacao = comBarra(pasta);
    CarregaArquivos();
}

void TfcusDrosellaImportarExportar::CarregaArquivos() {
    m_arquivos.clear();
    // Forgetting the file before the list is rebuilt stops preencheLista from selecting it again,
    // so after a new folder or a finished import the user must choose a file once more.
    m_arquivo.clear();
    const QFileInfoList arquivos =
        QDir(m_pastaImportacao).entryInfoList({QStringLiteral("*.txt"), QStringLiteral("*.TXT")}, QDir::Files | QDir::Readable | QDir::Hidden);
    for (const QFileInfo& f : arquivos) m_arquivos.push_back({f.fileName(), f.lastModified().date()});
    lvArquivos->setColumnWidth(0, 200);
    // Each reload goes back to newest first, whatever column was clicked before.
    m_colunaOrdem = 1;
    preencheLista();
}

// Sorts m_arquivos, rebuilds the list from it and selects the file in m_arquivo again if it is
// still there, so changing the order does not lose the choice.
void TfcusDrosellaImportarExportar::preencheLista() {
    // The sort is stable: files of the same day keep their earlier order, so sorting by name and
    // then by date leaves them by name within each day.
    std::stable_sort(m_arquivos.begin(), m_arquivos.end(), [this](const TArquivoLista& a, const TArquivoLista& b) {
        if (m_colunaOrdem == 0) return a.nome.compare(b.nome, Qt::CaseInsensitive) < 0;
        // newest first; a file without a date last
        const QString da = a.data.isValid() ? a.data.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
        const QString db = b.data.isValid() ? b.data.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
        // As year, month and day the texts compare like dates: "20240310" comes before "20240309",
        // and "00000000" falls to the end.
        return da > db;
    });
    // Clearing the list would otherwise signal an empty selection, and lvArquivosChange would wipe
    // m_arquivo before the loop below compares the names with it.
    const QSignalBlocker bloqueio(lvArquivos);
    lvArquivos->clear();
    for (const TArquivoLista& a : m_arquivos) {
        auto* item = new QTreeWidgetItem(lvArquivos, {a.nome, a.data.toString(QStringLiteral("dd/MM/yyyy"))});
        if (a.nome == m_arquivo) item->setSelected(true);
    }
    // The signals were blocked during the rebuild, so the file and the button are brought up to
    // date here.
    lvArquivosChange();
}

void TfcusDrosellaImportarExportar::lvArquivosColumnClick(int coluna) {
    m_colunaOrdem = coluna == 0 ? 0 : 1;
    preencheLista();
}

void TfcusDrosellaImportarExportar::lvArquivosChange() {
    const QList<QTreeWidgetItem*> escolhidos = lvArquivos->selectedItems();
    m_arquivo = escolhidos.isEmpty() ? QString() : escolhidos.first()->text(0);
    // Touches the button only in the import direction; in an export it must stay enabled even with
    // no file selected.
    if (rgOperacao->ItemIndex() != 1) btConfirmar->setEnabled(!m_arquivo.isEmpty());
}

void TfcusDrosellaImportarExportar::ListView1DblClick() {
    const int tipo = ListView1->currentRow();
    if (tipo < 0 || !ListView1->currentItem()) return;
    AbreMapeamento(tipo, false);
}

// Runs the mapping window to its end before returning. It serves both the double click, which
// lists all rows, and a run that found unmapped codes, which lists only those.
void TfcusDrosellaImportarExportar::AbreMapeamento(int tipo, bool somenteSemMapeamento) {
    QPointer<TfcusDrosellaMapeamentos> janela = new TfcusDrosellaMapeamentos(this);
    // Must be set before ConfiguraMapeamento, which loads the rows with this filter.
    janela->SomenteSemMapeamento = somenteSemMapeamento;
    janela->ConfiguraMapeamento(tipo);
    if (OnExecutaMapeamento) OnExecutaMapeamento(janela);
    else janela->exec();
    // The pointer turns null if the window was destroyed while it ran, and deleting null does
    // nothing.
    delete janela.data();
}

void TfcusDrosellaImportarExportar::ValidaDatas() {
    // Shows the message, puts the focus on the field to correct and throws, so the first refusal
    // ends the validation.
    const auto recusa = [](QWidget* foco, const QString& texto, const QStringList& valores = {}) {
        MensagemErro(texto, valores);
        foco->setFocus();
        throw EAbortSilencioso();
    };
    if (!daDtInicial->GetData().isValid()) recusa(daDtInicial, Traduz(QStringLiteral("A data inicial não pode estar vazia")));
    if (!daDtFinal->GetData().isValid()) recusa(daDtFinal, Traduz(QStringLiteral("A data final não pode estar vazia")));
    // Compared only once both dates are known to be valid. Equal dates pass, giving a period of
    // one day.
    if (daDtFinal->GetData() < daDtInicial->GetData())
        recusa(daDtInicial, Traduz(QStringLiteral("A data %p não pode ser maior do que a data %p.")),
               {Traduz(QStringLiteral("inicial")), Traduz(QStringLiteral("final"))});
}

// Validates first, then runs the chosen direction while a progress window is shown. That window is
// deleted on both the normal and the failing way out.
void TfcusDrosellaImportarExportar::btConfirmarClick() {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return;
    const bool exportar = rgOperacao->ItemIndex() == 1;
    try {
        if (exportar) ValidaDatas();
    } catch (const EAbortSilencioso&) {
        // ValidaDatas has already shown its message, so the return is quiet and no progress window
        // is created.
        return;
    }
    QPointer<TfvdFormPercentual2002> progresso = new TfvdFormPercentual2002(this);
    progresso->GaranteCriacao();
    progresso->stTitulo->setText(exportar ? QStringLiteral("Exportando dados") : QStringLiteral("Importando dados"));
    progresso->show();
    progresso->repaint();
    // Captures the local pointer by reference, so it may be called only while this method is
    // running. The repaint draws each step at once instead of waiting for the event loop.
    const auto passo = [&progresso](int posicao, int maximo, const QString& titulo) {
        if (!progresso) return;
        progresso->stTitulo->setText(titulo);
        progresso->SetMaximo(maximo);
        progresso->SetPosicao(posicao);
        progresso->repaint();
    };
    // the mapping window comes above the progress
    const auto abre = [this, &progresso](int tipo) {
        if (progresso) progresso->hide();
        // Lists only the rows without a partner code, the ones that stopped the run.
        AbreMapeamento(tipo, true);
    };
    try {
        if (exportar) {
            // The moment is left unset, so the export takes the clock.
            TParametrosExportacaoDrosella p;
            p.inicio = daDtInicial->GetData();
            p.fim = daDtFinal->GetData();
            p.apenasNaoExportados = rgDadosAExportar->ItemIndex() != 1;
            p.pasta = m_pastaExportacao;
            p.cdUsuario = Sessao().cdUsuario;
            ExportaDrosella(*c, p, abre, passo);
        } else {
            // The folder and the name are joined by ArquivoNaPastaDrosella, which gives an empty
            // path when the name is not a plain file name of that folder.
            ImportaDrosella(*c, ArquivoNaPastaDrosella(m_pastaImportacao, m_arquivo), abre, passo);
        }
    } catch (const std::exception& e) {
        // Removed before the message, so the error does not appear with the progress still on
        // screen.
        delete progresso.data();
        MensagemErro(MensagemDaExcecao(e));
        return;
    }
    delete progresso.data();
    // the window stays open for the next run
    if (!exportar) CarregaArquivos();
}
