#pragma once
// The start-up maintenance's window: the interval message, the step being run, a gauge and
// the log of the run; and the checks and marks the start-up decision asks of it.
#include "core/util/Sessao.h"
#include "ui/forms/TfvdFormBase2002.h"

#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class TvdMemo;
class TvdManutencaoBD;

class TvdFormManutencao : public TfvdFormBase2002 {
    Q_OBJECT
public:
    explicit TvdFormManutencao(QWidget* parent = nullptr);
    ~TvdFormManutencao() override;

    QLabel* lbTitulo = nullptr;
    QLabel* lbMsgPeriodo = nullptr;
    QLabel* lblEtapaProgresso = nullptr;
    QProgressBar* GaugeEtapas = nullptr;
    QLabel* lbAguarde = nullptr;
    TvdMemo* MemoLogExecucao = nullptr;

    void SetTipoBanco(TvdDBType tipo);
    TvdDBType TipoBanco() const { return m_tipo; }
    // Another station maintains the database: the message naming it is shown.
    bool BancoEmManutencao();
    bool ManutencaoVencida();
    // The flag "S" (inicio) or "N" with this computer, user and the server's time, only when
    // no other station is attached and none marked it in the last minutes.
    bool MarcaManutencao(bool inicio);
    // The run in the window; its log is saved and the flag is reset in every case.
    void ExecutaManutencao();
    QString GetCaminhoBanco() const { return m_caminhoBanco; }
    QString GetCodigoSistema() const { return m_codigoSistema; }
    QString GetArquivoUltimoBackup() const;
    TvdManutencaoBD* Motor() const { return m_motor.get(); }
    // Tests and the caller may prepare the engine (tools, waits) before the run.
    std::function<void(TvdManutencaoBD&)> preparaMotor;

    void AtualizaEtapa();
    void AdicionaLog(const QString& texto);
    void EnviaEmailFalha(const QString& mensagem);
    // The failure e-mail's subject and lines.
    QString AssuntoEmailFalha() const;
    QStringList LinhasEmailFalha(const QString& mensagem) const;

protected:
    // The run cannot be interrupted: Escape and closing the window do nothing while it lasts.
    void reject() override {}
    void closeEvent(QCloseEvent* e) override;

private:
    void criaMotor();
    bool m_executando = false;

    QString m_caminhoBanco;
    QString m_codigoSistema;
    TvdDBType m_tipo = TvdDBType::vddbtypeFirebird;
    std::unique_ptr<TvdManutencaoBD> m_motor;
};

// "A cada %s dia(s) ..." with the interval of the settings.
QString MensagemPeriodoManutencao();
// [Backup] IntervaloDiasManutencao as a whole number; 3 when empty or not a whole number.
int IntervaloDiasManutencao();
// Due by [Backup] DataUltimaManutencao and IntervaloDiasManutencao on today's date.
bool ManutencaoVencidaConfigurada();
QString MsgManutencaoEmExecucao();
