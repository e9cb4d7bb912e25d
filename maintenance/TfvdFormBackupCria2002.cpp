/*
 * Takes a folder and a file name, makes a backup copy of the current database there and then
 * offers to send it. A folder from the tree, from creation or from showing the window goes through
 * DefinePasta, which keeps m_pasta, both edits and the tree in step. btIniciarClick joins folder
 * and name and calls CriaCopiaSeguranca; success reveals the send group, whose button works on the
 * m_arquivoCopia filled in by that call. AtualizaBotoes derives from the fields what can be used.
 */
#include "maintenance/TfvdFormBackupCria2002.h"

#include "core/app/ComunicacaoParlavo.h"

#include "core/app/RegistroFormularios.h"
#include "core/sql/Usuarios.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Pastas.h"
#include "ui/controls/ArvorePastas.h"
#include "maintenance/CopiasSeguranca.h"
#include "maintenance/TfvdFormBackupDiario2002.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/util/FormHelpers.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTreeView>

namespace {
TvdStaticText* rotulo(QWidget* pai, const QString& texto, int x, int y, int largura, bool negrito = false) {
    auto* s = new TvdStaticText(texto, pai);
    s->setGeometry(x, y, largura, 18);
    if (negrito) {
        QFont f = s->font();
        f.setBold(true);
        s->setFont(f);
    }
    return s;
}

TvdBitBtn* botao(QWidget* pai, const char* nome, const QString& texto, int x, int y, int largura) {
    auto* b = new TvdBitBtn(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setGeometry(x, y, largura, 28);
    return b;
}
}  // namespace

TfvdFormBackupCria2002::TfvdFormBackupCria2002(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fvdFormBackUpCria2002"));
    setWindowTitle(QStringLiteral("CRIAR CÓPIA DE SEGURANÇA"));
    resize(560, 500);
    QWidget* p = vdPanel1;
    const int y0 = AlturaFaixa + 10;

    rotulo(p, QStringLiteral("1)"), 12, y0, 20, true);
    rotulo(p, QStringLiteral("Selecione o local onde a cópia de segurança será guardada "), 34, y0, 500);
    trDiretorios = new QTreeView(p);
    trDiretorios->setObjectName(QStringLiteral("trDiretorios"));
    trDiretorios->setGeometry(34, y0 + 22, 510, 250);
    m_pastas = MontaArvorePastas(trDiretorios);
    // The selection model comes with the model that MontaArvorePastas gives the tree, so this
    // connection must follow that call and be made again if the model is replaced.
    connect(trDiretorios->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) { DefinePasta(m_pastas->filePath(atual)); });

    const int y2 = y0 + 282;
    rotulo(p, QStringLiteral("2)"), 12, y2, 20, true);
    rotulo(p, QStringLiteral("Digite o nome desejado para a cópia de segurança"), 34, y2, 500);
    edDiretorio = new QLineEdit(p);
    edDiretorio->setObjectName(QStringLiteral("edDiretorio"));
    edDiretorio->setReadOnly(true);
    edDiretorio->setGeometry(34, y2 + 22, 250, 22);
    edNomeArquivo = new QLineEdit(p);
    edNomeArquivo->setObjectName(QStringLiteral("edNomeArquivo"));
    edNomeArquivo->setGeometry(287, y2 + 22, 257, 22);
    // the characters a file name cannot hold are refused as they are typed
    edNomeArquivo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"./:<>?\\\\|]*")), edNomeArquivo));
    // An empty name or one of spaces passes the validator; AtualizaBotoes is what keeps the copy
    // from starting with it.
    connect(edNomeArquivo, &QLineEdit::textChanged, this, [this] { AtualizaBotoes(); });

    const int y3 = y2 + 56;
    rotulo(p, QStringLiteral("3)"), 12, y3 + 5, 20, true);
    btIniciar = botao(p, "btIniciar", QStringLiteral("&Criar cópia de segurança"), 34, y3, 220);
    btIniciar->setToolTip(QStringLiteral("Clique aqui para confirmar a operação"));
    btIniciar->OnClick = [this] { btIniciarClick(); };

    gbInternet = new QGroupBox(p);
    gbInternet->setObjectName(QStringLiteral("gbInternet"));
    gbInternet->setGeometry(12, y3 + 36, 532, 44);
    rotulo(gbInternet, QStringLiteral("4)"), 0, 12, 20, true);
    btEnviarViaInternet = botao(gbInternet, "btEnviarViaInternet", QStringLiteral("&Enviar cópia para a Vandorel, via internet"), 22, 8, 300);
    btEnviarViaInternet->OnClick = [this] { btEnviarViaInternetClick(); };
    // Nothing can be sent before a copy was made; btIniciarClick shows the group.
    gbInternet->hide();

    // The copy starts from btIniciar, so the base's confirm button has no part here and the cancel
    // button serves as the close button.
    btConfirmar->hide();
    btCancelar->setText(QStringLiteral("F&echar"));
    stCancelar->setText(QStringLiteral("F&echar"));
}

void TfvdFormBackupCria2002::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    CarregaBitmapsBotao(btIniciar, QStringLiteral("DISQUETE"), QStringLiteral("DISQUETE_OVER"), QStringLiteral("DISQUETE_DOWN"));
    CarregaBitmapsBotao(btEnviarViaInternet, QStringLiteral("ENVIAR"), QStringLiteral("ENVIAR_OVER"), QStringLiteral("ENVIAR_DOWN"));
    // The data folder is the one place the program always may write.
    DefinePasta(Pastas::Dados());
}

// Runs the current folder through DefinePasta again, so its check and the time in the default name
// are fresh when the window shows. A name typed before is replaced.
void TfvdFormBackupCria2002::FormShow() {
    const QModelIndex atual = trDiretorios->currentIndex();
    if (atual.isValid()) DefinePasta(m_pastas->filePath(atual));
}

// A refused folder empties the path and the name together, which leaves the start button disabled.
// An accepted one puts a new default name over whatever was typed.
void TfvdFormBackupCria2002::DefinePasta(const QString& pasta) {
    if (!PastaAceitaCopia(pasta)) {
        m_pasta.clear();
        edDiretorio->clear();
        edNomeArquivo->clear();
    } else {
        m_pasta = QDir(pasta).absolutePath();
        // This can change the tree's current item and so enter DefinePasta again through the
        // connection made in the constructor. The nested pass finds the item already current and
        // goes no deeper.
        SelecionaPastaArvore(trDiretorios, m_pasta);
        // A root such as "C:/" already ends with the slash, and so does m_pasta after a nested
        // pass. btIniciarClick relies on exactly one being there.
        if (!m_pasta.endsWith(QLatin1Char('/'))) m_pasta += QLatin1Char('/');
        edDiretorio->setText(QDir::toNativeSeparators(m_pasta));
        TvdConnection* c = conexao();
        // Holds back textChanged while the default name is set; AtualizaBotoes runs once at the
        // end instead.
        QSignalBlocker bloqueio(edNomeArquivo);
        edNomeArquivo->setText(NomePadraoCopia(Parlavo::InstalacaoDoBanco(c).serie, Agora()));
        // Shows the beginning of a name too long for the edit.
        edNomeArquivo->setCursorPosition(0);
    }
    AtualizaBotoes();
}

void TfvdFormBackupCria2002::AtualizaBotoes() {
    edNomeArquivo->setEnabled(!edDiretorio->text().isEmpty());
    btIniciar->setEnabled(!m_pasta.isEmpty() && !edNomeArquivo->text().trimmed().isEmpty());
}

TvdConnection* TfvdFormBackupCria2002::conexao() const { return ConexaoPrincipalBackup(); }

void TfvdFormBackupCria2002::btIniciarClick() {
    // The method is public and can be called without a click, so the state is worked out again and
    // the button's enabled flag serves as the precondition.
    AtualizaBotoes();
    if (!btIniciar->isEnabled()) return;
    TvdConnection* c = conexao();
    if (!c) return;
    // The folder "C:/Copias/" and the name " loja " give "C:/Copias/loja.fbk".
    const QString destino = m_pasta + edNomeArquivo->text().trimmed() + QStringLiteral(".fbk");
    // Off while the copy runs, because the progress window processes events meanwhile.
    // AtualizaBotoes at the end restores it after success and failure alike.
    btIniciar->setEnabled(false);
    bool ok = false;
    try {
        // The start is recorded before the copy and the date of the last backup only after a good
        // one, so a failed run does not pass for a finished backup.
        GravaInicioBackup(*c, destino);
        ok = CriaCopiaSeguranca(m_arquivoCopia, destino, false, this, true, c);
        if (ok) GravaDataUltimoBackup(*c, destino);
    } catch (const std::exception& e) {
        // CriaCopiaSeguranca reports the engine's exceptions itself and returns false; what
        // arrives here comes mainly from the two records written around it.
        MensagemErro(msgFalhaCopia(), {MensagemDaExcecao(e)});
        ok = false;
    }
    // Follows the latest run: a failure hides the group again even if an earlier copy had shown
    // it.
    gbInternet->setVisible(ok);
    btCancelar->setText(QStringLiteral("&") + Traduz(QStringLiteral("Fechar")));
    stCancelar->setText(btCancelar->text());
    AtualizaBotoes();
}

void TfvdFormBackupCria2002::btEnviarViaInternetClick() {
    if (m_arquivoCopia.isEmpty()) return;
    // Sends the copy of the last run, not the path now in the edits, which may have changed since.
    m_arquivoEnvio = EnviaCopiaInternet(conexao(), m_arquivoCopia, Agora());
}

