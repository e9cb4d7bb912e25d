/*
 * Runs the database maintenance from a window that shows its progress. The free functions read the
 * interval and the last maintenance date from the "Backup" settings to tell whether a run is due.
 * BancoEmManutencao and MarcaManutencao handle the in-use mark through a temporary object, so they
 * need no engine. ExecutaManutencao creates the engine if SetTipoBanco has not, ties its step, log
 * and error callbacks to the gauge, the memo and the failure e-mail, runs it, and sets the mark
 * back to "N". Without a Firebird type there is no engine and no run.
 */
#include "maintenance/vdFormManutencao.h"

#include "core/app/Email.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/Plataforma.h"
#include "core/util/SistemaIni.h"
#include "maintenance/ManutencaoBD.h"
#include "maintenance/ManutencaoBanco.h"
#include "maintenance/RelogioManutencao.h"
#include "ui/controls/TvdMemo.h"
#include "ui/controls/TvdPanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QRegion>

namespace {
QString leBackup(const QString& chave, const QString& padrao) {
    // A missing key is written with its default, so the user finds it to change.
    QString valor = LeIniSistema(QStringLiteral("Backup"), chave);
    // An empty value counts as missing, so a key the user clears gets its default back on the next
    // read.
    if (valor.isEmpty() && !padrao.isEmpty()) {
        valor = padrao;
        GravaIniSistema(QStringLiteral("Backup"), chave, padrao);
    }
    return valor;
}
}  // namespace

// Only text that is not an integer falls back to 3: " 7 " gives 7 and "abc" gives 3, while "0" and
// "-2" are returned as they stand.
int IntervaloDiasManutencao() {
    bool numero = false;
    const int dias = leBackup(QStringLiteral("IntervaloDiasManutencao"), QStringLiteral("3")).trimmed().toInt(&numero);
    return numero ? dias : 3;
}

QString MensagemPeriodoManutencao() {
    return QStringLiteral(
               "A cada %1 dia(s) seu banco passa por um processo de manutenção ajudando a ficar mais rápido e mais seguro. "
               "Interromper este processo poderá causar falha e/ou corromper seu banco.")
        .arg(IntervaloDiasManutencao());
}

// The interval is turned back into text after IntervaloDiasManutencao has parsed it, so
// DataVencida receives a number even when the setting holds other text.
bool ManutencaoVencidaConfigurada() {
    const QString data = LeIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao"));
    return DataVencida(data, QString::number(IntervaloDiasManutencao()), 3, RelogioManutencao::Hoje());
}

// The two "%p" marks are filled in order, computer first and user second; the caller's value list
// must keep that order.
QString MsgManutencaoEmExecucao() {
    return QStringLiteral(
        "O processo de Manutenção do sistema está sendo executada no computador: \"%p\"\r\"usuário: %p\"\r\rAguarde a "
        "finalização do processo e acesse o sistema dentro de alguns minutos.");
}

TvdFormManutencao::TvdFormManutencao(QWidget* parent) : TfvdFormBase2002(parent) {
    setObjectName(QStringLiteral("vdFormManutencao"));
    // Owned by the controller, which frees it: closing must not free it too.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Manutenção do banco de dados."));
    resize(520, 420);
    DefineMargensPainel(QMargins(8, 8, 9, 9));

    lbTitulo = new QLabel(QStringLiteral("MANUTENÇÃO  PROGRAMADA"), vdPanel1);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setGeometry(12, 10, 480, 24);
    lbTitulo->setAlignment(Qt::AlignCenter);
    QFont fonteTitulo = lbTitulo->font();
    fonteTitulo.setBold(true);
    fonteTitulo.setPointSize(fonteTitulo.pointSize() + 3);
    lbTitulo->setFont(fonteTitulo);

    lbMsgPeriodo = new QLabel(vdPanel1);
    lbMsgPeriodo->setObjectName(QStringLiteral("lbMsgPeriodo"));
    lbMsgPeriodo->setGeometry(12, 40, 480, 52);
    lbMsgPeriodo->setWordWrap(true);
    lbMsgPeriodo->setText(MensagemPeriodoManutencao());

    lblEtapaProgresso = new QLabel(vdPanel1);
    lblEtapaProgresso->setObjectName(QStringLiteral("lblEtapaProgresso"));
    lblEtapaProgresso->setGeometry(12, 98, 480, 20);

    GaugeEtapas = new QProgressBar(vdPanel1);
    GaugeEtapas->setObjectName(QStringLiteral("GaugeEtapas"));
    GaugeEtapas->setGeometry(12, 122, 480, 18);
    GaugeEtapas->setTextVisible(false);
    // Provisional range; ExecutaManutencao replaces it with the engine's own step numbers before
    // the run.
    GaugeEtapas->setRange(0, 12);
    GaugeEtapas->setValue(0);

    lbAguarde = new QLabel(QStringLiteral("É importante que você aguarde."), vdPanel1);
    lbAguarde->setObjectName(QStringLiteral("lbAguarde"));
    lbAguarde->setGeometry(12, 146, 480, 20);
    QFont fonteAguarde = lbAguarde->font();
    fonteAguarde.setBold(true);
    lbAguarde->setFont(fonteAguarde);

    MemoLogExecucao = new TvdMemo(vdPanel1);
    MemoLogExecucao->setObjectName(QStringLiteral("MemoLogExecucao"));
    MemoLogExecucao->setGeometry(12, 172, 480, 218);
    MemoLogExecucao->setReadOnly(true);

    m_caminhoBanco = TvdManutencaoBD::RetornaCaminhoBanco();
    m_codigoSistema = TvdManutencaoBD::CodigoProduto();
}

TvdFormManutencao::~TvdFormManutencao() = default;

// During a run the engine's callbacks still write to this window's controls, so a close request is
// refused until m_executando is cleared.
void TvdFormManutencao::closeEvent(QCloseEvent* e) {
    if (m_executando) {
        e->ignore();
        return;
    }
    TfvdFormBase2002::closeEvent(e);
}

// Does nothing when an engine already exists, so it can be called again before each run. Other
// database types leave m_motor null, which the other methods test for. The preparaMotor hook, when
// set, sees each new engine once, before it is used.
void TvdFormManutencao::criaMotor() {
    if (m_motor || m_tipo != TvdDBType::vddbtypeFirebird) return;
    m_motor = std::make_unique<TvdManutencaoFirebird>(m_caminhoBanco);
    if (preparaMotor) preparaMotor(*m_motor);
}

void TvdFormManutencao::SetTipoBanco(TvdDBType tipo) {
    m_tipo = tipo;
    // The old engine must go first, because criaMotor keeps an existing one. This also means the
    // type must not be set during a run: it would destroy the engine that is executing.
    m_motor.reset();
    criaMotor();
}

QString TvdFormManutencao::GetArquivoUltimoBackup() const { return m_motor ? m_motor->RetornaArquivoUltimoBackup() : QString(); }

bool TvdFormManutencao::BancoEmManutencao() {
    if (m_tipo != TvdDBType::vddbtypeFirebird) return false;
    QString usuario, computador;
    if (!TvdManutencaoFirebirdBanco().EmManutencao(m_caminhoBanco, &usuario, &computador)) return false;
    // EmManutencao fills the user first, but the message names the computer first, hence the
    // swapped order.
    MensagemInformacao(MsgManutencaoEmExecucao(), {computador, usuario});
    return true;
}

bool TvdFormManutencao::ManutencaoVencida() { return ManutencaoVencidaConfigurada(); }

// Returns true without marking anything for types other than Firebird. Without exclusive use
// neither the start nor the end mark is written and the result is false. A start can also fail in
// MarcaSeLivre, so the caller must check the result before running.
bool TvdFormManutencao::MarcaManutencao(bool inicio) {
    if (m_tipo != TvdDBType::vddbtypeFirebird) return true;
    TvdManutencaoFirebirdBanco banco;
    if (!banco.UsoExclusivo(m_caminhoBanco)) return false;
    if (inicio) return banco.MarcaSeLivre(m_caminhoBanco);
    banco.GravaSituacao(m_caminhoBanco, QStringLiteral("N"));
    return true;
}

void TvdFormManutencao::ExecutaManutencao() {
    try {
        criaMotor();
        if (!m_motor) return;
        show();
        repaint();
        // The gauge begins at the engine's current step, so the range and the value have to be set
        // together before the first OnEtapa.
        GaugeEtapas->setRange(m_motor->Etapa(), m_motor->TotalEtapas());
        GaugeEtapas->setValue(m_motor->Etapa());
        m_motor->OnEtapa = [this](TvdManutencaoBD&, const QString&) { AtualizaEtapa(); };
        m_motor->OnLog = [this](const QString& texto) { AdicionaLog(texto); };
        m_motor->OnErro = [this](const QString& mensagem) { EnviaEmailFalha(mensagem); };
        // Set only around the engine call; the catch below clears it too, or the window would
        // refuse to close after a failure.
        m_executando = true;
        m_motor->ExecutaProtegido();
        m_executando = false;
        // Saved after the run so that the text includes every line the callbacks added to the
        // memo.
        m_motor->SalvaLog(MemoLogExecucao->toPlainText().split('\n'));
    } catch (const std::exception& e) {
        m_executando = false;
        AdicionaLog(MensagemDaExcecao(e));
    }
    // The flag goes back to "N" whatever happened above.
    if (m_motor) {
        // A separate try, so that a failure to write the mark is logged and hide() is still
        // reached.
        try {
            m_motor->GravaSituacao(m_caminhoBanco, QStringLiteral("N"));
        } catch (const std::exception& e) {
            AdicionaLog(MensagemDaExcecao(e));
        }
    }
    hide();
}

void TvdFormManutencao::AtualizaEtapa() {
    if (!m_motor) return;
    GaugeEtapas->setValue(m_motor->Etapa());
    lblEtapaProgresso->setText(QStringLiteral("Executando etapa %1 de %2").arg(m_motor->Etapa()).arg(m_motor->TotalEtapas()));
    // The engine holds this thread while it works, so both controls are repainted at once instead
    // of waiting for the event loop.
    GaugeEtapas->repaint();
    lblEtapaProgresso->repaint();
}

void TvdFormManutencao::AdicionaLog(const QString& texto) {
    MemoLogExecucao->appendPlainText(texto);
    MemoLogExecucao->appendPlainText(QString());
    MemoLogExecucao->repaint();
    // Lets pending paint and system events through between log entries, while clicks and keys stay
    // queued until the run is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString TvdFormManutencao::AssuntoEmailFalha() const {
    return QStringLiteral("Ocorreu falha no processo de manutenção %1.").arg(QStringLiteral("Firebird"));
}

// The whole memo goes in as one list item with its own line breaks, so the message carries the log
// up to the failure. The serial number is empty when there is no engine.
QStringList TvdFormManutencao::LinhasEmailFalha(const QString& mensagem) const {
    const QString serie = m_motor ? m_motor->RetornaNumeroSerie() : QString();
    return {QStringLiteral("Nome do produto: ") + TvdManutencaoBD::RetornaNomeProduto(m_codigoSistema),
            QStringLiteral("Versão do produto: ") + Plataforma::GetVersaoSistema(),
            QStringLiteral("Numero serie: ") + serie,
            QStringLiteral("Nome do computador: ") + Plataforma::NomeComputador(),
            QStringLiteral("Usuário logado no windows: ") + Plataforma::UsuarioSistema(),
            QStringLiteral("IP: ") + Plataforma::EnderecoIP(),
            QStringLiteral("Local do banco de dados: ") + m_caminhoBanco,
            QStringLiteral("Sistema Operacional: ") + Plataforma::DescricaoSistemaOperacional(),
            QStringLiteral(" "),
            MemoLogExecucao->toPlainText(),
            QStringLiteral("Erro: "),
            mensagem};
}

// Reached through the engine's OnErro during a run. A setting of blanks only counts as unset, and
// either way of not sending leaves a line in the log instead of stopping the maintenance.
void TvdFormManutencao::EnviaEmailFalha(const QString& mensagem) {
    // The maker's error mailbox is a setting; without one nothing is sent.
    const QString destino = LeIniSistema(QStringLiteral("Backup"), QStringLiteral("EmailFalhaManutencao")).trimmed();
    if (destino.isEmpty()) {
        AdicionaLog(QStringLiteral("Endereço para o aviso de falha não configurado; o e-mail não foi enviado."));
        return;
    }
    if (!TvdEmail::EnviaEmailSuporte(destino, AssuntoEmailFalha(), QString(), LinhasEmailFalha(mensagem)))
        AdicionaLog(QStringLiteral("Não foi possível enviar o e-mail de falha da manutenção."));
}
