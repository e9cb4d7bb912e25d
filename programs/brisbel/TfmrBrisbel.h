#pragma once
// Brisbel's window: the four steps of an update the user goes through by hand (download,
// closing the main program, install, starting it again), with the download's progress, the
// notice to close the program and the success or error panel.
#include "programs/brisbel/AtualizadorBrisbel.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QSystemTrayIcon;
class QWidget;

class TfmrBrisbel : public QDialog {
    Q_OBJECT
public:
    TfmrBrisbel(const QString& programa, const QString& arquivo, QWidget* parent = nullptr);
    ~TfmrBrisbel() override;

    enum TImagemEtapa { Concluida = 0, Atual = 1, Pendente = 2, Falhou = 3 };
    TImagemEtapa Etapa(int indice) const { return m_etapas[indice]; }

    // The "Iniciar"/"Continuar" button and the "Cancelar"/"Fechar" one.
    void ExecutaEtapa();
    void btCancelarClick();

    // Pauses between the last steps, so the user sees them (tests shorten them).
    int esperaMs = 3000;
    // Seconds a closed main program has to end (it may save its work first) before the install gives up.
    int segundosFechamento = 60;

    QLabel* lbTitulo;
    QLabel* lbBemVindo;
    QLabel* imgEtapas[4];
    QLabel* lbDownloadArquivo;
    QLabel* lbFechaProduto;
    QLabel* lbAtualizaProduto;
    QLabel* lbIniciaProduto;
    QWidget* pnDownloadArquivo;
    QProgressBar* Progresso;
    QLabel* lbMensagem;
    QWidget* pnFechaProduto;
    QWidget* pnAtualizadoSucesso;
    QWidget* pnErro;
    QPushButton* btIniciar;
    QPushButton* btCancelar;

private:
    bool baixa();
    bool fechaProduto();
    void defineEtapa(int indice, TImagemEtapa imagem);
    void mensagem(const QString& texto, bool erro = false);
    void trazParaFrente();
    void espera(int ms);

    QString m_programa;
    QString m_arquivo;
    QByteArray m_sha256;
    bool m_cancelado = false;
    int m_tagIniciar = 0;
    int m_tagCancelar = 0;
    TImagemEtapa m_etapas[4] = {Atual, Pendente, Pendente, Pendente};
    QLabel* m_rotulos[4];
    QSystemTrayIcon* m_bandeja = nullptr;
};

// The texts of the window.
inline const QString kMsgErroArquivoDownload =
    QStringLiteral("Erro ao baixar a atualização, arquivo em uso e/ou sem permissão de criação");
inline const QString kMsgErroDownload =
    QStringLiteral("Erro ao baixar a atualização, verifique sua internet ou entre contato com a Vandorel");
