/*
 * Lets the user pick a folder and a backup file in it, then has the backup engine restore that
 * file over the current database. A folder chosen in the tree goes through DefinePasta, which
 * reads its copies into m_copias, and mostraLista copies them to the view in the same order.
 * Choosing a row sets m_arquivo and enables btIniciar; listing again undoes both. btIniciarClick
 * asks for confirmation with the date of the chosen copy and runs the restore. Success closes the
 * window with mrOk; a refusal or a failure leaves it open.
 */
#include "maintenance/TfvdFormBackupRestaura2002.h"

#include "core/app/RestauracaoBackup.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Pastas.h"
#include "core/util/SistemaIni.h"
#include "ui/controls/ArvorePastas.h"
#include "maintenance/TfvdFormBackupDiario2002.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/util/FormHelpers.h"

#include <QDir>
#include <QFileSystemModel>
#include <QFrame>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

namespace {
TvdStaticText* rotulo(QWidget* pai, const QString& texto, int x, int y, int largura, int altura = 18, bool negrito = false) {
    auto* s = new TvdStaticText(texto, pai);
    s->setGeometry(x, y, largura, altura);
    s->setWordWrap(altura > 18);
    if (negrito) {
        QFont f = s->font();
        f.setBold(true);
        s->setFont(f);
    }
    return s;
}
}  // namespace

TfvdFormBackupRestaura2002::TfvdFormBackupRestaura2002(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fvdFormBackupRestaura2002"));
    setWindowTitle(QStringLiteral("RECUPERAR CÓPIA DE SEGURANÇA"));
    resize(760, 560);
    QWidget* p = vdPanel1;
    const int y0 = AlturaFaixa + 10;

    rotulo(p, QStringLiteral("1)"), 12, y0, 20, 18, true);
    rotulo(p, QStringLiteral("Selecione o local onde está a cópia de segurança a ser recuperada"), 34, y0, 480);
    trDiretorios = new QTreeView(p);
    trDiretorios->setObjectName(QStringLiteral("trDiretorios"));
    trDiretorios->setGeometry(34, y0 + 22, 480, 190);
    m_pastas = MontaArvorePastas(trDiretorios);
    // The view has a selection model only once MontaArvorePastas has given it a model, and the
    // handler needs m_pastas to turn the index into a path, so both come first.
    connect(trDiretorios->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) { DefinePasta(m_pastas->filePath(atual)); });

    const int y2 = y0 + 222;
    rotulo(p, QStringLiteral("2)"), 12, y2, 20, 18, true);
    rotulo(p, QStringLiteral("Selecione o arquivo com a cópia de segurança a ser recuperada"), 34, y2, 480);
    lvArquivos = new QTreeView(p);
    lvArquivos->setObjectName(QStringLiteral("lvArquivos"));
    lvArquivos->setGeometry(34, y2 + 22, 480, 170);
    lvArquivos->setRootIsDecorated(false);
    lvArquivos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista = new QStandardItemModel(0, 2, this);
    lvArquivos->setModel(m_lista);
    lvArquivos->header()->hide();
    lvArquivos->header()->setSectionsClickable(true);
    connect(lvArquivos->header(), &QHeaderView::sectionClicked, this, [this](int coluna) { OrdenaPorColuna(coluna); });
    // Connected after setModel, which creates the selection model. The name is read from column 0
    // of the row, so a click on the date picks the file as well; an invalid index empties
    // m_arquivo and disables the button.
    connect(lvArquivos->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& atual) {
        m_arquivo = atual.isValid() ? m_lista->item(atual.row(), 0)->text() : QString();
        btIniciar->setEnabled(!m_arquivo.isEmpty());
    });
    // A double click goes through the button, so it does nothing while no file is chosen or a
    // restore has disabled it.
    connect(lvArquivos, &QAbstractItemView::doubleClicked, this, [this] {
        if (btIniciar->isEnabled()) btIniciar->click();
    });

    const int y3 = y2 + 202;
    rotulo(p, QStringLiteral("3)"), 12, y3 + 5, 20, 18, true);
    btIniciar = new TvdBitBtn(p);
    btIniciar->setObjectName(QStringLiteral("btIniciar"));
    btIniciar->setText(QStringLiteral("&Recuperar cópia de segurança"));
    btIniciar->setToolTip(QStringLiteral("Clique aqui para confirmar a operação"));
    btIniciar->setGeometry(34, y3, 240, 28);
    btIniciar->OnClick = [this] { btIniciarClick(); };
    btIniciar->setEnabled(false);

    // The warning beside the steps.
    auto* aviso = new QFrame(p);
    aviso->setObjectName(QStringLiteral("pnAtencao"));
    aviso->setFrameShape(QFrame::StyledPanel);
    aviso->setGeometry(528, y0, 218, 420);
    rotulo(aviso, QStringLiteral("ATENÇÃO"), 10, 10, 198, 18, true);
    rotulo(aviso,
           QStringLiteral("A operação de recuperação colocará todos os dados guardados na cópia de segurança que você selecionar "
                          "por cima dos dados atuais."),
           10, 36, 198, 90);
    rotulo(aviso,
           QStringLiteral("Se essa é realmente a operação que você deseja realizar, certifique-se de que a cópia de segurança "
                          "que você irá recuperar seja uma cópia atual de seus dados."),
           10, 130, 198, 110);
    rotulo(aviso, QStringLiteral("Em caso de dúvida, entre em contato com a equipe de atendimento da Vandorel."), 10, 244, 198, 60);
    // The maker's address and telephone are settings of the installation; nothing shows without them.
    const QString site = LeIniSistema(QStringLiteral("Atendimento"), QStringLiteral("Site")).trimmed();
    const QString telefone = LeIniSistema(QStringLiteral("Atendimento"), QStringLiteral("Telefone")).trimmed();
    if (!site.isEmpty()) rotulo(aviso, site, 10, 320, 198);
    if (!telefone.isEmpty()) rotulo(aviso, telefone, 10, 342, 198);

    btConfirmar->hide();
    btCancelar->setText(QStringLiteral("F&echar"));
    stCancelar->setText(QStringLiteral("F&echar"));
    // Where the copies are: the folder the last copy went to, else the data folder.
    DefinePasta(PastaCopias());
}

// The constructor calls this last, since mostraLista touches the list and btIniciar, which must
// exist by then.
void TfvdFormBackupRestaura2002::DefinePasta(const QString& pasta) {
    m_pasta = QDir(pasta).absolutePath();
    SelecionaPastaArvore(trDiretorios, m_pasta);
    // btIniciarClick joins folder and name directly, so m_pasta must end in a slash: "C:/Copias"
    // becomes "C:/Copias/", while a root such as "C:/" already has it and is left alone.
    if (!m_pasta.endsWith(QLatin1Char('/'))) m_pasta += QLatin1Char('/');
    m_copias = ListaCopiasPasta(m_pasta);
    mostraLista();
}

// Rebuilds the rows from m_copias without reordering, so row n shows entry n; SelecionaArquivo
// depends on this to turn a position into a row. The previous choice is dropped, and a file has to
// be picked again after a sort or a change of folder.
void TfvdFormBackupRestaura2002::mostraLista() {
    m_lista->removeRows(0, m_lista->rowCount());
    m_lista->setHorizontalHeaderLabels({Traduz(QStringLiteral("Nome do arquivo")), Traduz(QStringLiteral("Data da criação"))});
    for (const TArquivoCopia& c : m_copias)
        m_lista->appendRow({new QStandardItem(c.nome), new QStandardItem(c.data.toString(QStringLiteral("dd/MM/yyyy HH:mm")))});
    lvArquivos->header()->show();
    lvArquivos->setColumnWidth(0, 340);
    m_arquivo.clear();
    btIniciar->setEnabled(false);
}

QStringList TfvdFormBackupRestaura2002::Arquivos() const {
    QStringList r;
    for (const TArquivoCopia& c : m_copias) r << c.nome;
    return r;
}

// Sorts m_copias itself rather than the model, so the two stay in step. Column 0 passes true and
// sorts by name, column 1 passes false and sorts by date.
void TfvdFormBackupRestaura2002::OrdenaPorColuna(int coluna) {
    OrdenaCopias(m_copias, coluna == 0);
    mostraLista();
}

// Making the row current fires the handler that sets m_arquivo and enables btIniciar. A name not
// in the list gives -1 and leaves the choice as it was.
void TfvdFormBackupRestaura2002::SelecionaArquivo(const QString& nome) {
    const int linha = Arquivos().indexOf(nome);
    if (linha >= 0) lvArquivos->setCurrentIndex(m_lista->index(linha, 0));
}

void TfvdFormBackupRestaura2002::btIniciarClick() {
    if (m_arquivo.isEmpty()) return;
    const auto copia = std::find_if(m_copias.begin(), m_copias.end(), [this](const TArquivoCopia& c) { return c.nome == m_arquivo; });
    if (copia == m_copias.end()) return;
    if (MensagemConfirmacao(msgConfirmaRestauracao(), {copia->data.toString(QStringLiteral("dd/MM/yyyy"))}) != 6) return;
    // Turned off for the run, which also blocks the double click. After a failed restore it stays
    // off until another row becomes current.
    btIniciar->setEnabled(false);
    m_restaurou = RestauraCopiaSeguranca(m_pasta + m_arquivo, this);
    if (m_restaurou) {
        DefineRestauracaoRealizada(true);
        done(mrOk);
    }
}
