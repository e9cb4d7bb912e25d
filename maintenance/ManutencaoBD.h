#pragma once
// The scheduled maintenance of the database: the engine works on a copy of the file,
// validates, mends and sweeps it with gfix, backs it up and restores it into a fresh file with
// gbak, and only when that file opens and holds the same rows does it take the database's name
// (one atomic rename: the farm's database is never deleted). The backup is kept and rotated,
// copied to the backup folder and, when due, handed to the communication program.
// The tools run as processes with an argument list; their credentials go through their
// environment, never on a command line.
#include "core/db/BackupFirebird.h"
#include "core/util/Sessao.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class TvdManutencaoBD : public QObject {
    Q_OBJECT
public:
    using TEventoTexto = std::function<void(const QString&)>;
    using TEventoEtapa = std::function<void(TvdManutencaoBD&, const QString& arquivoEtapa)>;
    TEventoTexto OnLog;
    TEventoTexto OnErro;
    TEventoEtapa OnEtapa;

    // An empty path means the configured database.
    explicit TvdManutencaoBD(const QString& caminhoBanco = {});
    ~TvdManutencaoBD() override;

    virtual void Batimento() = 0;
    virtual void ExecutaEtapa(const QString& arquivoEtapa, int etapa);
    virtual void SetTimer(bool ligado);
    virtual QString RetornaCaminhoAuxiliar(const QString& extensao) const;
    // The whole run; raises EvdErro on failure.
    virtual void Executa() = 0;
    virtual QString RetornaNumeroSerie() = 0;
    virtual int TotalEtapas() const = 0;
    virtual TvdDBType TipoBanco() const = 0;
    virtual void GravaSituacao(const QString& caminho, const QString& flag) = 0;

    // Executa with its failure caught: the heartbeat stops, the message goes to the log and
    // then to the error event. False when the run failed.
    bool ExecutaProtegido();
    void SalvaLog(const QStringList& linhas) const;
    // [Backup] DataUltimaManutencao := today, and the success line.
    void GravaDataUltimaManutencao();

    int Etapa() const { return m_etapa; }
    bool TimerLigado() const { return m_timer.isActive(); }
    int IntervaloBatimentoMs() const { return m_timer.interval(); }
    const QString& CaminhoBanco() const { return m_caminhoBanco; }
    // The data folder, without a final separator.
    const QString& PastaPrograma() const { return m_pastaPrograma; }
    QString RetornaArquivoUltimoBackup() const;
    QString RetornaArquivoPenultimoBackup() const;
    QString ArquivoLog() const;

    // "10" main edition, "12" multiplier edition (the running program, else the configured system).
    static QString CodigoProduto();
    // "Mirel" for 10, "Mirel_MULT" for 12, empty otherwise.
    static QString RetornaNomeProduto(const QString& codigo = CodigoProduto());
    // The configured database (file, or "host/port:file").
    static QString RetornaCaminhoBanco();
    // The line without the password (any letter case).
    static QString LogSemSenha(QString linha, const QString& senha);

protected:
    void Log(const QString& texto);

    QString m_caminhoBanco;
    QString m_pastaPrograma;
    QTimer m_timer;
    int m_etapa = 0;
};

class TvdManutencaoFirebird : public TvdManutencaoBD {
    Q_OBJECT
public:
    explicit TvdManutencaoFirebird(const QString& caminhoBanco = {});

    void Batimento() override;
    void SetTimer(bool ligado) override;
    // The database path with its base name ("bdmr", any case) replaced by "BDAuxiliar" in the
    // file name only; a file name without it gives "BDAuxiliar.fdb" beside it.
    QString RetornaCaminhoAuxiliar(const QString& extensao = QStringLiteral(".fdb")) const override;
    void Executa() override;
    QString RetornaNumeroSerie() override;
    int TotalEtapas() const override { return 12; }
    TvdDBType TipoBanco() const override { return TvdDBType::vddbtypeFirebird; }
    void GravaSituacao(const QString& caminho, const QString& flag) override;

    // gfix and gbak of the installation; tests put stand-ins here.
    QString programaGfix;
    QString programaGbak;
    // The swap's rename (atomic, replacing the target); tests make it fail.
    std::function<bool(const QString& de, const QString& para)> renomeia;
    int tentativasRenomeio = 9;
    int esperaRenomeioMs = 20000;
    // A tool still running after this is ended and the run fails; 0: Sistema.ini [Backup]
    // TempoLimiteFerramentaMinutos (240 minutes by default).
    int tempoLimiteMs = 0;
    static int TempoLimiteFerramentaMinutos();

    // Runs one tool without terminal input and within the time limit, and gives its whole output;
    // raises when the output reports a failed run, the tool ends abnormally or runs out of time.
    QString ExecutaFerramenta(const QString& programa, const QStringList& argumentos);
    // The tools' character-set switch by the engine version: {""} for 2.1 (a blank), the
    // metadata fix with win1252 for 2.5 and 3.x, nothing otherwise.
    static QString RetornaParametroCharset(const QString& versao);
    static QStringList ArgumentosCharset(const QString& versao);
    // "-se host/port:service_mgr" for a database on a server; nothing for the embedded engine.
    static QStringList ArgumentosServico(const QString& caminhoBanco);
    // The program's arguments of every gfix and gbak step, in order (A: the copy, B: the backup,
    // R: the restored file).
    static QList<QStringList> ArgumentosEtapas(const QString& a, const QString& b, const QString& r,
                                               const QString& versao, const QString& caminhoBanco);
    const QString& CaminhoRestaurado() const { return m_caminhoRestaurado; }
    // Texts of the failures.
    static QString MsgErroRestauracao();

private:
    void substituiBanco(const QString& oficial, const QString& restaurado);
    void rotacionaBackups(const QString& backup, const QString& extensao);
    void copiaParaPastaBackup(const QString& arquivo, const QString& extensao);
    void enviaBackupServidor(const QString& arquivo, const QString& extensao);
    void confereRestaurado(const QString& copia, const QString& restaurado);

    TCredenciaisFirebird m_credenciais;
    QString m_caminhoRestaurado;
    QString m_versaoMotor;
};

// Whether a date kept as text is due again: empty or not a date is due; a date in the future is
// due; otherwise due once `intervalo` days (not a whole number: `intervaloPadrao`) have passed.
bool DataVencida(const QString& data, const QString& intervalo, int intervaloPadrao, const QDate& hoje);
// How the maintenance writes and reads its dates in Sistema.ini.
QString FormataDataIni(const QDate& data);
QDate LeDataIni(const QString& texto);
