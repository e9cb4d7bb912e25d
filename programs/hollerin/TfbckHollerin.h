#pragma once
// Hollerin's window: the state of the configured database, the restore from today's or
// yesterday's daily copy, from a database file or from a backup file chosen by the user, the
// location of the database and, for the administrator, the support console. What it does with
// files and the database lives in RestauracaoHollerin.h; the window only asks and shows.
#include "programs/hollerin/ArgumentoHollerin.h"
#include "programs/hollerin/RestauracaoHollerin.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <QString>
#include <functional>

class QProgressBar;
class TGroupBox;
class TvdConnection;
class TvdEdit;
class TvdRadioButton;
class TvdRadioGroup;

class TfbckHollerin : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    // The run's configuration is done (ConfiguraHollerin); `conexao` is the program's connection.
    TfbckHollerin(const TArgumentoHollerin& argumento, ISistemaPtr sistema, TvdConnection& conexao, QWidget* parent = nullptr);
    ~TfbckHollerin() override;

    // Diagnóstico dos dados atuais
    TGroupBox* gbDiagnostico = nullptr;
    TvdStaticText* lbDiagnostico = nullptr;
    TvdStaticText* LLocalArquivo = nullptr;
    TvdStaticText* lbReleaseAtual = nullptr;
    TvdRadioGroup* rgTipoBanco = nullptr;
    QWidget* pnFirebird = nullptr;
    TvdEdit* edtLocal = nullptr;
    TvdEdit* edtPorta = nullptr;
    TvdBitBtn* btnAlteraLocal = nullptr;
    // Recuperar dados de uma cópia de segurança
    TGroupBox* gbRecuperar = nullptr;
    TvdRadioButton* rbCopiaHoje = nullptr;
    TvdRadioButton* rbCopiaOntem = nullptr;
    TvdRadioButton* rbBancoArquivo = nullptr;
    TvdRadioButton* rbArquivo = nullptr;
    QWidget* pnArquivo = nullptr;
    TvdEdit* edArquivo = nullptr;
    TvdBitBtn* btSelecionar = nullptr;
    QWidget* pnAviso = nullptr;
    TvdStaticText* lbEtapa = nullptr;
    QProgressBar* gaProgresso = nullptr;
    // Diagnóstico da cópia de segurança selecionada
    TGroupBox* gbCopia = nullptr;
    TvdStaticText* lbNomeArquivo = nullptr;
    TvdStaticText* lbDataCopia = nullptr;
    TvdStaticText* lbTamanhoArquivo = nullptr;
    TvdStaticText* lbReleaseCopia = nullptr;
    TvdBitBtn* btExeSql = nullptr;

    // The file the open dialog gives (a dialog asks unless a test answers; empty: cancelled).
    std::function<QString(const QString& pastaInicial, const QString& filtro)> EscolheArquivo;

    // The open dialog's file: [Hollerin] UltimoArquivo at start, then the last file chosen.
    QString ArquivoDialogo() const { return m_arquivoDialogo; }
    // Today's or yesterday's copy of the configured database.
    QString CopiaDiaria(bool hoje) const;
    const ISistema& Sistema() const { return *m_sistema; }

    bool FazerDiagnosticoDados();
    void btConfirmarClick() override;
    void btCancelarClick() override;
    void btSelecionarClick();
    void rbCopiaHojeClick();
    void rbCopiaOntemClick();
    void rbBancoArquivoClick();
    void rbArquivoClick();
    void rgTipoBancoClick();
    void btnAlteraLocalClick();
    void btExeSqlClick();

protected:
    void FormShow() override;
    void FormClose() override;
    bool FormKeyPress(QWidget* receptor, QKeyEvent* e) override;
    // While a restore works the window stays: it closes once the restore is over.
    void closeEvent(QCloseEvent* e) override;

private:
    void WMRestauraArquivo();
    void ConfiguraBanco();
    void MostraLocalBanco();
    void MostraDadosArquivo(const QString& arquivo);
    void MostraTipoBanco();
    void RegistraExtensaoCopias();
    bool RestauraCopia(const QString& arquivo);
    bool RestauraArquivoBanco(const QString& arquivo);
    void ClicaCopiaDiaria(TvdRadioButton* opcao, bool hoje);
    // A refused choice: the message, the focus on the select button, nothing else done.
    void Recusa(const QString& texto);
    void AvisoVisivel(bool visivel);

    TArgumentoHollerin m_argumento;
    ISistemaPtr m_sistema;
    TvdConnection& m_conexao;
    QString m_arquivoDialogo;
    QString m_pastaDialogo;
    QString m_extensaoDialogo;
    QString m_filtroDialogo;
    QChar m_ultimaTecla;
    bool m_trabalhando = false;
    bool m_fecharAoTerminar = false;
    class TAcompanhamentoHollerin;
};
