/*
 * Builds a four-step window that picks a feed or financial file, from a local folder or from the
 * FTP folder, and hands its full path to the matching import function. The choices in steps 1 and
 * 2 settle the mask m_mascara and the folder, and CarregaListaArquivos rebuilds the list from
 * those two. The chosen name lives in m_arquivo, which also decides whether the start button is
 * enabled. IniciaImportacao joins folder and name, passes callbacks for progress, mapping and
 * server deletion, and lists the folder again when the import ends. FormCreate must run before the
 * choices have their full effect, since it connects the radio buttons and works out the file
 * prefix.
 */
#include "customers/ulmbrook/forms/TfcusUlmbrookImportador.h"

#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/util/Excecoes.h"
#include "customers/ulmbrook/UlmbrookFTP.h"
#include "customers/ulmbrook/UlmbrookImportacao.h"
#include "customers/ulmbrook/UlmbrookMetodos.h"
#include "ui/controls/ArvorePastas.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/util/FormHelpers.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>

namespace {

// Used both as the form name of btMapeamento and by abreMapeamento, so the button and the import
// open the same window.
const QString kFormMapeamento = QStringLiteral("fcusUlmbrookMapeamentoRacao");

TvdLabel* passo(QWidget* pai, const QString& numero, const QString& texto, int y) {
    auto* n = new TvdLabel(numero, pai);
    QFont f = n->font();
    f.setBold(true);
    n->setFont(f);
    n->setGeometry(12, y, 20, 18);
    auto* t = new TvdLabel(texto, pai);
    t->setGeometry(34, y, 520, 18);
    return t;
}

TvdRadioButton* radio(QWidget* pai, const char* nome, const QString& texto, int x, int y, int largura) {
    auto* r = new TvdRadioButton(texto, pai);
    r->setObjectName(QString::fromLatin1(nome));
    r->setGeometry(x, y, largura, 20);
    return r;
}

// The progress window of a batch, with its Cancelar: opened when the batch reports its size and
// closed when it ends, however it ends.
class TProgressoJanela {
public:
    explicit TProgressoJanela(QWidget* dono) : m_dono(dono) {}
    ~TProgressoJanela() { delete m_janela.data(); }
    // The three callbacks capture this object, so it must outlive every copy of the returned
    // struct. The callers keep it as a local around the whole batch call.
    TProgressoUlmbrook Progresso() {
        TProgressoUlmbrook p;
        p.inicia = [this](const QString& titulo, int maximo) {
            // A second start replaces the window of the first and counts from zero again; deleting
            // a null pointer does nothing.
            delete m_janela.data();
            m_posicao = 0;
            m_janela = new TfvdFormPercentual2002(m_dono);
            m_janela->GaranteCriacao();
            if (!titulo.isEmpty()) m_janela->stTitulo->setText(titulo);
            m_janela->SetMaximo(maximo);
            m_janela->show();
            // Paints at once instead of waiting for the event loop, which a running batch may hold
            // up.
            m_janela->repaint();
        };
        p.avanca = [this] {
            // With no window there is nobody to cancel, so a step reported before the start or
            // after the end lets the batch go on.
            if (!m_janela) return true;
            // Incremented before use: the first step shows position 1, and the last of 20 shows
            // 20.
            m_janela->SetPosicao(++m_posicao);
            return m_janela->Continua();
        };
        p.fecha = [this] { delete m_janela.data(); };
        return p;
    }

private:
    QWidget* m_dono;
    // A QPointer turns null when the window is deleted, here or by its parent, so the destructor
    // can delete again after fecha without harm.
    QPointer<TfvdFormPercentual2002> m_janela;
    int m_posicao = 0;
};

}  // namespace

// The radio buttons get their initial marks here while nothing is connected to them yet, so no
// list is loaded and no server is contacted during construction.
TfcusUlmbrookImportador::TfcusUlmbrookImportador(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fcusUlmbrookImportador"));
    setWindowTitle(QStringLiteral("IMPORTAR DADOS TRIALIS"));
    resize(600, 600);
    QWidget* p = vdPanel1;
    int y = AlturaFaixa + 10;

    passo(p, QStringLiteral("1)"), QStringLiteral("Selecione o tipo de arquivo a ser importado"), y);
    rbRacao = radio(p, "rbRacao", QStringLiteral("Ração"), 40, y + 22, 120);
    rbFinanceiro = radio(p, "rbFinanceiro", QStringLiteral("Financeiro"), 170, y + 22, 120);
    // All four radio buttons share one parent, and Qt would treat them as a single exclusive set.
    // The two groups let the kind and the place each keep their own mark.
    auto* grupoTipo = new QButtonGroup(this);
    grupoTipo->addButton(rbRacao);
    grupoTipo->addButton(rbFinanceiro);
    rbRacao->setChecked(true);

    y += 52;
    passo(p, QStringLiteral("2)"), QStringLiteral("Selecione o local onde está o arquivo a ser importado"), y);
    rbLocal = radio(p, "rbLocal", QStringLiteral("Local"), 40, y + 22, 120);
    rbFTP = radio(p, "rbFTP", QStringLiteral("FTP"), 170, y + 22, 120);
    auto* grupoLocal = new QButtonGroup(this);
    grupoLocal->addButton(rbLocal);
    grupoLocal->addButton(rbFTP);
    rbLocal->setChecked(true);
    trDiretorios = new QTreeView(p);
    trDiretorios->setObjectName(QStringLiteral("trDiretorios"));
    trDiretorios->setGeometry(34, y + 46, 550, 150);
    m_pastas = MontaArvorePastas(trDiretorios);
    // A view has a selection model only once it has a model, so this connection must come after
    // the tree is set up.
    connect(trDiretorios->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) { SelecionaPasta(m_pastas->filePath(atual)); });

    y += 206;
    passo(p, QStringLiteral("3)"), QStringLiteral("Selecione o arquivo com os dados a serem importados"), y);
    lvArquivos = new QTreeWidget(p);
    lvArquivos->setObjectName(QStringLiteral("lvArquivos"));
    lvArquivos->setGeometry(34, y + 22, 550, 150);
    lvArquivos->setColumnCount(2);
    lvArquivos->setHeaderLabels({QStringLiteral("Nome do arquivo"), QStringLiteral("Data da criação")});
    lvArquivos->setRootIsDecorated(false);
    // The widget would sort the dates as text, putting 02/01/2024 before 15/03/2023. OrdenaPor
    // does the sorting instead, on a header click.
    lvArquivos->setSortingEnabled(false);
    lvArquivos->header()->setSectionsClickable(true);
    lvArquivos->header()->setStretchLastSection(false);
    lvArquivos->header()->hide();
    connect(lvArquivos->header(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { OrdenaPor(coluna == 1 ? OrdemData : OrdemNome); });
    // Clearing the list sends a null item, which becomes an empty name and so drops the choice.
    connect(lvArquivos, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* atual) { SelecionaArquivo(atual ? atual->text(0) : QString()); });
    // Clicking the item that is already current sends no currentItemChanged, so the click itself
    // also selects.
    connect(lvArquivos, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { SelecionaArquivo(item->text(0)); });
    connect(lvArquivos, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        SelecionaArquivo(item->text(0));
        if (btIniciar->isEnabled()) IniciaImportacao();
    });

    y += 182;
    passo(p, QStringLiteral("4)"), QStringLiteral("Importar dados do arquivo"), y);
    btIniciar = new TvdBitBtn(p);
    btIniciar->setObjectName(QStringLiteral("btIniciar"));
    btIniciar->setGeometry(34, y + 22, 200, 30);
    btIniciar->setToolTip(QStringLiteral("Clique aqui para confirmar a operação"));
    btIniciar->OnClick = [this] { IniciaImportacao(); };
    // The button carries its caption, as Confirmar and Cancelar do; a click on the caption acts too.
    stConfirmar2 = new TvdLabel(QStringLiteral("&Iniciar importação"), p);
    stConfirmar2->setObjectName(QStringLiteral("stConfirmar2"));
    stConfirmar2->setGeometry(240, y + 28, 200, 20);
    stConfirmar2->installEventFilter(this);
    btIniciar->setText(stConfirmar2->text());
    stConfirmar2->hide();

    btMapeamento = new TvdBitBtn(p);
    btMapeamento->setObjectName(QStringLiteral("btMapeamento"));
    btMapeamento->setText(QStringLiteral("Mapeamento de Ração"));
    btMapeamento->setGeometry(34, y + 60, 200, 30);
    btMapeamento->SetvdFormName(kFormMapeamento);
    GuardaDisponibilidade(btMapeamento);

    // The base's confirm pair has no part here: the import starts from btIniciar, and the window
    // is left through btCancelar.
    btConfirmar->hide();
    stConfirmar->hide();
}

void TfcusUlmbrookImportador::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    CarregaBitmapsBotao(btCancelar, QStringLiteral("CANCELAR_GRANDE"), QStringLiteral("CANCELAR_OVER_GRANDE"),
                        QStringLiteral("CANCELAR_DOWN_GRANDE"));
    CarregaBitmapsBotao(btIniciar, QStringLiteral("DISQUETE"), QStringLiteral("DISQUETE_OVER"), QStringLiteral("DISQUETE_DOWN"));
    CarregaBitmapsBotao(btMapeamento, QStringLiteral("ALTERNAR"), QStringLiteral("ALTERNAR_OVER"), QStringLiteral("ALTERNAR_DOWN"));
    lvArquivos->header()->hide();
    // toggled fires for the button losing its mark as well as for the one gaining it; testing
    // marcado leaves one call per choice.
    connect(rbRacao, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) SelecionaTipoArquivo(QLatin1Char('R'));
    });
    connect(rbFinanceiro, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) SelecionaTipoArquivo(QLatin1Char('F'));
    });
    connect(rbLocal, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) SelecionaLocal(false);
    });
    connect(rbFTP, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) SelecionaLocal(true);
    });
    // The prefix must be known before the mask built from it. Without a connection it stays empty.
    if (TvdConnection* c = conexao()) m_prefixo = PrefixoArquivoUlmbrook(SerieInstalacaoUlmbrook(*c), vdAplicacao.GetEmpresa());
    // Matches the "Ração" mark set in the constructor, which raised no signal that could have
    // built the mask.
    m_mascara = MascaraLocalUlmbrook(m_prefixo, QLatin1Char('R'));
    atualizaBotaoIniciar();
}

TvdConnection* TfcusUlmbrookImportador::conexao() const { return vdAplicacao.GetADOConnection(); }

QChar TfcusUlmbrookImportador::Tipo() const { return rbFinanceiro->isChecked() ? QLatin1Char('F') : QLatin1Char('R'); }

bool TfcusUlmbrookImportador::ModoFTP() const { return rbFTP->isChecked(); }

// Any letter other than 'F' counts as feed. The mask is renewed before the list is, because both
// branches at the end list files by it.
void TfcusUlmbrookImportador::SelecionaTipoArquivo(QChar tipo) {
    const bool racao = tipo != QLatin1Char('F');
    {
        // Without the blockers, moving the mark would fire toggled and enter this method a second
        // time.
        const QSignalBlocker b1(rbRacao), b2(rbFinanceiro);
        // An exclusive group refuses to uncheck its checked button. Going from feed to financial,
        // this line therefore changes nothing and the next one moves the mark.
        rbRacao->setChecked(racao);
        rbFinanceiro->setChecked(!racao);
    }
    btMapeamento->setVisible(racao);
    m_mascara = MascaraLocalUlmbrook(m_prefixo, racao ? QLatin1Char('R') : QLatin1Char('F'));
    // The download depends on the kind, so in FTP mode a change of kind goes to the server again;
    // a local folder only needs listing under the new mask.
    if (ModoFTP())
        SelecionaLocal(true);
    else
        CarregaListaArquivos();
}

void TfcusUlmbrookImportador::SelecionaPasta(const QString& pasta) {
    const QFileInfo info(pasta);
    // A refused folder clears the folder, the list and the choice together, so no old file name
    // stays paired with it.
    if (pasta.isEmpty() || !info.isAbsolute() || !info.isDir()) {
        m_pasta.clear();
        lvArquivos->clear();
        SelecionaArquivo({});
        return;
    }
    m_pasta = QDir(pasta).absolutePath();
    // Paths are later made by plain concatenation, so the folder keeps a final slash: "C:/dados"
    // becomes "C:/dados/", while "C:/" already has one.
    if (!m_pasta.endsWith(QLatin1Char('/'))) m_pasta += QLatin1Char('/');
    // Brings the tree along when the folder came from code. Moving the tree calls this method
    // again, and the comparison ends that round because the index then matches.
    if (trDiretorios->currentIndex() != m_pastas->index(QDir(pasta).absolutePath())) SelecionaPastaArvore(trDiretorios, pasta);
    CarregaListaArquivos();
}

void TfcusUlmbrookImportador::SelecionaLocal(bool ftp) {
    {
        // Blocked for the same reason as the kind buttons: toggled would call this method again.
        const QSignalBlocker b1(rbLocal), b2(rbFTP);
        rbLocal->setChecked(!ftp);
        rbFTP->setChecked(ftp);
    }
    trDiretorios->setEnabled(!ftp);
    lvArquivos->clear();
    SelecionaArquivo({});
    if (!ftp) return;
    TvdConnection* c = conexao();
    if (!c) return;
    bool conectado = false;
    {
        // The inner block limits the wait cursor to the connection attempt, before the progress
        // window opens.
        TCursorEspera espera;
        // The client is a member because IniciaImportacao later uses it to delete a file on the
        // server.
        conectado = ConectaFTP(*c, m_ftp);
    }
    // Without the server the list shows what already waits in the "ftp" folder.
    if (!conectado) {
        CarregaListaArquivos();
        return;
    }
    TProgressoJanela progresso(this);
    // Whatever the download gave, the list shows what waits in the "ftp" folder.
    BaixaArquivosFTP(Tipo(), *c, m_listaFTP, m_ftp, progresso.Progresso());
    CarregaListaArquivos();
}

void TfcusUlmbrookImportador::CarregaListaArquivos() {
    const bool ftp = ModoFTP();
    const QString pasta = ftp ? PastaFTPUlmbrook() : m_pasta;
    lvArquivos->clear();
    // The old choice goes with the old list, which also disables the start button until a file is
    // picked.
    SelecionaArquivo({});
    if (pasta.isEmpty()) return;
    for (const QString& nome : ArquivosPastaUlmbrook(pasta, m_mascara)) {
        auto* item = new QTreeWidgetItem(lvArquivos);
        item->setText(0, nome);
        if (!ftp) item->setText(1, QFileInfo(pasta + nome).lastModified().date().toString(QStringLiteral("dd/MM/yyyy")));
    }
    lvArquivos->header()->show();
    lvArquivos->setColumnWidth(0, 300);
    // FTP files show no date, so their column shrinks to nothing. Otherwise it takes what the
    // first column leaves: a viewport of 546 gives 246, and one narrower than 300 gives 0.
    lvArquivos->setColumnWidth(1, ftp ? 0 : std::max(0, lvArquivos->viewport()->width() - 300));
    // Under FTP the date texts are all empty, so the stable sort leaves the names in the order
    // they were listed.
    OrdenaPor(OrdemData);
}

void TfcusUlmbrookImportador::OrdenaPor(TColunaOrdem coluna) {
    m_ordem = coluna;
    // Taking an item out hands it to this list without deleting it; the same items are put back
    // after sorting.
    QList<QTreeWidgetItem*> itens;
    while (lvArquivos->topLevelItemCount() > 0) itens << lvArquivos->takeTopLevelItem(0);
    // Stable, so ties keep their previous order: sorting by name and then by date leaves files of
    // one day in name order.
    std::stable_sort(itens.begin(), itens.end(), [coluna](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        if (coluna == OrdemNome) return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
        // Dates run from the largest key down, while names run upwards.
        return ChaveDataOrdenacao(a->text(1)) > ChaveDataOrdenacao(b->text(1));
    });
    lvArquivos->addTopLevelItems(itens);
    // The chosen file stays chosen where it went.
    for (QTreeWidgetItem* i : itens)
        if (i->text(0) == m_arquivo) lvArquivos->setCurrentItem(i);
}

// The one place that writes m_arquivo, so the button state is renewed with each change of it.
void TfcusUlmbrookImportador::SelecionaArquivo(const QString& nome) {
    m_arquivo = nome;
    atualizaBotaoIniciar();
}

void TfcusUlmbrookImportador::atualizaBotaoIniciar() {
    const bool pode = !m_arquivo.isEmpty();
    btIniciar->setEnabled(pode);
    stConfirmar2->setEnabled(pode);
}

void TfcusUlmbrookImportador::paintEvent(QPaintEvent* e) {
    TfvdFormConfirmarCancelarBase2002::paintEvent(e);
    // Puts the button right if something else changed its state. Acting only on a difference keeps
    // the repaint it causes from repeating forever.
    if (btIniciar->isEnabled() != !m_arquivo.isEmpty()) atualizaBotaoIniciar();
}

bool TfcusUlmbrookImportador::eventFilter(QObject* o, QEvent* e) {
    if (o == stConfirmar2 && e->type() == QEvent::MouseButtonRelease && btIniciar->isEnabled()) {
        IniciaImportacao();
        return true;
    }
    return TfvdFormConfirmarCancelarBase2002::eventFilter(o, e);
}

bool TfcusUlmbrookImportador::abreMapeamento() {
    if (!FormularioDisponivel(kFormMapeamento)) return false;
    // Starts as cancelled, so a window that closes without reporting a result counts as mapping
    // not done.
    int resultado = mrCancel;
    QString nome = kFormMapeamento;
    TvdEventosFormulario eventos;
    // Writes to a local variable by reference, so it has to run before AbreFormulario returns,
    // where the result is read.
    eventos.vdOnAfterCloseForm = [&resultado](QObject*, QWidget*, int r) { resultado = r; };
    AbreFormulario(this, nome, eventos);
    return resultado == mrOk;
}

void TfcusUlmbrookImportador::IniciaImportacao() {
    TvdConnection* c = conexao();
    if (m_arquivo.isEmpty() || !c) return;
    const bool ftp = ModoFTP();
    // Relies on the folder ending in a slash: "C:/dados/" and "a.txt" give "C:/dados/a.txt".
    const QString caminho = (ftp ? PastaFTPUlmbrook() : m_pasta) + m_arquivo;
    TProgressoJanela progresso(this);
    TInteracaoImportacao interacao;
    interacao.progresso = progresso.Progresso();
    interacao.abreMapeamento = [this] { return abreMapeamento(); };
    // Set only for FTP; for a local file the callback stays empty.
    if (ftp) interacao.apagaNoServidor = [this](const QString& nome) { ApagaArquivoFTP(m_ftp, nome); };
    // Its destructor lists the folder again on every way out, an exception included. The listing
    // also clears the choice, so another import needs a file picked anew.
    struct TRecarrega {
        TfcusUlmbrookImportador* j;
        ~TRecarrega() { j->CarregaListaArquivos(); }
    } recarrega{this};
    if (Tipo() == QLatin1Char('F'))
        ImportaArquivoFinanceiro(*c, caminho, interacao);
    else
        ImportaArquivoRacao(*c, caminho, interacao);
}
