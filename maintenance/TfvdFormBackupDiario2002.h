#pragma once
// The progress window of the backup engine ("PROGRESSO DE TAREFA"): the daily copy made when
// the main window closes, the making of a backup copy and its restore. The work itself is in
// MotorBackup (no window); this shows it and answers the archive's events.
#include "maintenance/vdBackup.h"
#include "ui/forms/TfvdFormBase2002.h"

#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class TvdBitBtn;
class TvdConnection;
struct TRetornoMotorBackup;

class TfvdFormBackupDiario2002 : public TfvdFormBase2002 {
    Q_OBJECT
public:
    explicit TfvdFormBackupDiario2002(QWidget* parent = nullptr);

    QLabel* stTitulo = nullptr;  // "PROGRESSO DE TAREFA"
    QLabel* lbTitulo = nullptr;
    QLabel* lbProgresso = nullptr;
    QProgressBar* gaProgresso = nullptr;
    TvdBitBtn* btFechar = nullptr;  // "C&ancelar" while a run may be stopped, "&Fechar" after it
    TvdBackup bkBackup;

    QString Operacao;  // "R" restoring, "C" making a copy, else empty
    QString ArquivoBackup;
    QString ArquivoCopia;
    bool Compactar = true;
    bool LimiteDisquete = false;
    QString ArquivoRestaurado;
    bool Continuar = true;

    // Shows the close button (hidden unless an entry routine asks for it).
    void MostraFechar();
    // Restores an archive into its own folder (no safety copy, no checks).
    bool RestauraArquivo(const QString& arquivo);
    // The checks of a restored database on the connection; throw with their texts.
    void ValidaSistemaBanco(TvdConnection& conexao);
    void ValidaReleaseBanco(TvdConnection& conexao);

    // What the engine reports, shown here.
    TRetornoMotorBackup Retorno();

protected:
    void FormCreate() override;
    void paintEvent(QPaintEvent* e) override;

private:
    void FecharClick();
    // Draws at once, or with `agora` false at most every kIntervaloPinturaMs.
    void Atualiza(bool agora = true);
    QElapsedTimer m_ultimaPintura;
};

// The program's main connection (null before the program connects).
TvdConnection* ConexaoPrincipalBackup();

// Makes a backup copy into `destino` and gives back the serial-named copy; true on success.
bool CriaCopiaSeguranca(QString& arquivoCopia, const QString& destino, bool limiteDisquete, QWidget* dono, bool compactar,
                        TvdConnection* conexao = nullptr);
// Restores a backup file over the current database; true on success.
bool RestauraCopiaSeguranca(const QString& arquivoBackup, QWidget* dono, TvdConnection* conexao = nullptr);
// The daily copy, called by the main window while it closes; an error throws.
void ExecutaBackupDiario(TvdConnection* conexao = nullptr);
