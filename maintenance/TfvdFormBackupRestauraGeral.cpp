/*
 * Takes the path of a backup file, has it restored without replacing the current database here,
 * and keeps the outcome for the caller. Typing, the clear button and the file dialog all change
 * edtCaminhoBackup, whose textChanged signal enables or disables btConfirmar. Confirming runs
 * RecuperaCopia, which checks the file, opens a progress window and calls the free function of the
 * same name. The window closes with mrOk only if that reports a restore, and the caller then reads
 * Resultado().
 */
#include "maintenance/TfvdFormBackupRestauraGeral.h"

#include "core/text/Mensagem.h"
#include "core/util/Pastas.h"
#include "maintenance/CopiasSeguranca.h"
#include "maintenance/TfvdFormBackupDiario2002.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdStaticText.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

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

TfvdFormBackupRestauraGeral::TfvdFormBackupRestauraGeral(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fvdFormBackupRestauraGeral"));
    setWindowTitle(QStringLiteral("RECUPERAR CÓPIA DE SEGURANÇA"));
    resize(520, 300);
    QWidget* p = vdPanel1;
    const int y0 = AlturaFaixa + 12;
    const QString dica = QStringLiteral("Selecione o arquivo com a cópia de segurança a ser recuperada");
    rotulo(p, dica + QLatin1Char(':'), 12, y0, 490);
    edtCaminhoBackup = new QLineEdit(p);
    edtCaminhoBackup->setObjectName(QStringLiteral("edtCaminhoBackup"));
    edtCaminhoBackup->setToolTip(dica + QLatin1Char(':'));
    edtCaminhoBackup->setGeometry(12, y0 + 22, 420, 24);
    connect(edtCaminhoBackup, &QLineEdit::textChanged, this, [this] { atualizaConfirmar(); });
    btLimpar = new QPushButton(QStringLiteral("×"), p);
    btLimpar->setObjectName(QStringLiteral("btLimpar"));
    btLimpar->setToolTip(QStringLiteral("Limpar caminho da cópia de segurança"));
    btLimpar->setGeometry(436, y0 + 22, 30, 24);
    connect(btLimpar, &QPushButton::clicked, edtCaminhoBackup, &QLineEdit::clear);
    btDir = new QPushButton(QStringLiteral("..."), p);
    btDir->setObjectName(QStringLiteral("btDir"));
    btDir->setToolTip(dica);
    btDir->setGeometry(470, y0 + 22, 36, 24);
    connect(btDir, &QPushButton::clicked, this, [this] {
        const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir"), Pastas::Dados(),
                                                             QStringLiteral("Firebird (*.fbk *.fbkz *.FBK *.FBKZ)"));
        if (!arquivo.isEmpty()) edtCaminhoBackup->setText(arquivo);
    });

    rotulo(p, QStringLiteral("ATENÇÃO"), 12, y0 + 60, 490, 18, true);
    rotulo(p,
           QStringLiteral("A operação de recuperação colocará todos os dados guardados na cópia de segurança que você selecionar "
                          "por cima dos dados atuais."),
           12, y0 + 80, 490, 36);
    rotulo(p,
           QStringLiteral("Se essa é realmente a operação que você deseja realizar, certifique-se de que a cópia de segurança que "
                          "você irá recuperar seja uma cópia atual de seus dados."),
           12, y0 + 118, 490, 36);
    rotulo(p, QStringLiteral("Em caso de dúvida, entre em contato com a equipe de atendimento da Vandorel."), 12, y0 + 158, 490, 36);
    atualizaConfirmar();
}

// Looks just for a path that isn't blank; whether the file can be restored is checked when the
// user confirms.
void TfvdFormBackupRestauraGeral::atualizaConfirmar() { btConfirmar->setEnabled(!edtCaminhoBackup->text().trimmed().isEmpty()); }

void TfvdFormBackupRestauraGeral::btConfirmarClick() { RecuperaCopia(); }

void TfvdFormBackupRestauraGeral::RecuperaCopia() {
    // Reset first, so a run that stops early does not leave the result of an earlier one for the
    // caller.
    m_resultado = TBancoRestaurado();
    const QString arquivo = edtCaminhoBackup->text().trimmed();
    if (const QString erro = VerificaArquivoRestauracao(arquivo); !erro.isEmpty()) {
        MensagemErro(erro);
        // Clearing the field fires textChanged, which also disables btConfirmar until a new path
        // is given.
        edtCaminhoBackup->clear();
        btDir->setFocus();
        return;
    }
    TvdConnection* conexao = ConexaoPrincipalBackup();
    if (!conexao) return;
    // The progress window shows once the restore starts, after the date question.
    QPointer<TfvdFormBackupDiario2002> progresso = new TfvdFormBackupDiario2002(this);
    // The window deletes itself when closed, so it may be gone before the restore ends; the
    // QPointer then turns null and the tests below skip it.
    progresso->setAttribute(Qt::WA_DeleteOnClose);
    progresso->GaranteCriacao();
    TRetornoMotorBackup retorno = progresso->Retorno();
    // A copy of the original callback, taken before the field is replaced so that the new one can
    // still pass each report on to it.
    const auto estado = retorno.estado;
    // The first state report shows the window, so a restore that ends before reporting never opens
    // it.
    retorno.estado = [progresso, estado](const QString& titulo, const QString& texto) {
        if (progresso && !progresso->isVisible()) progresso->show();
        if (estado) estado(titulo, texto);
    };
    // The leading :: picks the free function; without it the name would find this method, which
    // takes no arguments.
    m_resultado = ::RecuperaCopia(*conexao, arquivo, retorno);
    if (progresso) progresso->close();
    atualizaConfirmar();
    if (m_resultado.restaurou) done(mrOk);
}
