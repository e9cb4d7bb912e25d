#pragma once
// The message dialog: a captionless window with a dark title band, the kind's icon,
// the wrapped message, one or two buttons, letter hot keys and a copy button (Ctrl+C).
// Derived message forms reuse its layout and set kind, title and text themselves.
#include "core/text/Mensagem.h"

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;
class QFrame;

class TfvdFormMensagem2002 : public QDialog {
    Q_OBJECT
public:
    // Modal results, as the routines map them.
    enum { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };
    static constexpr int AlturaProjeto = 187;
    static constexpr int LarguraProjeto = 370;

    explicit TfvdFormMensagem2002(QWidget* parent = nullptr);

    void DefineTipoMensagem(TvdMsgType tipo) { m_tipo = tipo; }
    TvdMsgType TipoMensagem() const { return m_tipo; }
    void DefineTitulo(const QString& titulo);
    // The message (CR, LF or CR LF break lines) and the height it needs.
    void DefineMensagem(const QString& texto);
    QString Mensagem() const;
    // 16 pixels per line beyond 4 that the message takes in the message label.
    int RetornaAlturaAdicional(const QString& texto) const;
    // Design height plus the message's extra height, less `reducao` pixels.
    void AjustaAltura(int reducao = 0);

    // The text the copy button puts on the clipboard.
    QString TextoCopia() const;

    QLabel* lbMensagem = nullptr;
    QLabel* stDisponivel = nullptr;
    QLabel* stSim = nullptr;
    QLabel* stNao = nullptr;
    QPushButton* btSim = nullptr;
    QPushButton* btNao = nullptr;
    QPushButton* btCopiar = nullptr;
    QLabel* btImagem = nullptr;
    QFrame* Panel2 = nullptr;

    // The icons of the kinds, drawn (resource names kept as keys).
    static QPixmap Icone(const QString& nome, int lado = 48);

public slots:
    void btCopiarClick();

protected:
    virtual void ConfiguraTipoMensagem();
    virtual void PosicionaBotoesAtalho();
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void reject() override;

private:
    static QChar LetraAtalho(const QString& legenda);
    void PressionaSeVisivel(QPushButton* botao);

    TvdMsgType m_tipo = TvdMsgType::vdmtAlert;
    QString m_texto;
    QChar m_letraSim, m_letraNao;
    QPoint m_arrasto;
};
