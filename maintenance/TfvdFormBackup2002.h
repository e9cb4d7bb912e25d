#pragma once
// The archive's small confirmation dialog: a caption-less pop-up dragged by any point of
// its client area, of one of five kinds (buttons, icon, layout).
#include <QDialog>
#include <QPoint>

class QLabel;
class QPushButton;

class TfvdFormBackup2002 : public QDialog {
    Q_OBJECT
public:
    static constexpr int LarguraProjeto = 380;
    static constexpr int AlturaProjeto = 170;

    explicit TfvdFormBackup2002(QWidget* parent = nullptr);

    // 0..4: buttons, their captions and the icon (kind 4 is 30 px taller, no help button).
    void DefineTipo(int tipo);
    int Tipo() const { return m_tipo; }
    // Puts the text in the message label and grows the window for long texts.
    void DefineMensagem(const QString& texto);
    // Extra height of a text: each CR counts as 22 characters; L div 22 >= 6 grows (L div 22 - 5) x 16.
    static int AlturaAdicional(const QString& texto);

    // Shows it modally: 1 for the left button, 2 for the right one, -1 otherwise.
    static int Mostra(const QString& texto, int tipo, const QString& titulo);

    QLabel* stDisponivel = nullptr;
    QLabel* lbMensagem = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* btSim = nullptr;
    QPushButton* btNao = nullptr;
    QLabel* stSim = nullptr;
    QLabel* stNao = nullptr;
    QPushButton* btAjuda = nullptr;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Posiciona();

    int m_tipo = 0;
    int m_alturaExtra = 0;
    QPoint m_arrasto;
};
