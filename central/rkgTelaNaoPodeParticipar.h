#pragma once
// The notice that the farm cannot take part in the championship (only UPL and complete-cycle
// farms can): a window without title bar, dragged by any point of its body, never resized,
// closed by "&Fechar" with the answer 7. Opened by name.
#include <QDialog>
#include <QPoint>

class QLabel;
class QFrame;
class TvdBitBtn;

class TfrkgTelaNaoPodeParticipar : public QDialog {
    Q_OBJECT
public:
    explicit TfrkgTelaNaoPodeParticipar(QWidget* parent = nullptr);

    // The notice as shown (translated).
    static QString TextoNaoParticipa();
    // The band along the window's edges where a press neither moves nor resizes it.
    static constexpr int Borda = 4;

    QLabel* stDisponivel = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Memo1 = nullptr;
    TvdBitBtn* btNao = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_arrastando = false;
    QPoint m_arrasto;
};
