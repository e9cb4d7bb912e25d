#pragma once
// A 16 x 16 stepper drawn over the right end of an edit: the upper half steps up, the lower
// half down. `Associate` is the edit whose number it steps; `vdLinkedEdit` an edit it only sits on.
#include "ui/controls/vdComum.h"

#include <QPointer>
#include <QWidget>

class TvdEdit;
class QLineEdit;

class TvdUpDown : public QWidget {
    Q_OBJECT
    MIREL_VDAUTOR
public:
    explicit TvdUpDown(QWidget* parent = nullptr);

    QLineEdit* Associate() const { return m_associate; }
    void SetAssociate(QLineEdit* e);
    TvdEdit* vdLinkedEdit() const { return m_linked; }
    void SetvdLinkedEdit(TvdEdit* e);
    int Min = 0;
    int Max = 100;
    int Increment = 1;
    int Position() const { return m_posicao; }
    void SetPosition(int p);
    // Places the stepper over its edit (left = edit right - 19, top = edit top + 1).
    void Posiciona();

signals:
    void Click(bool paraCima);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TvdEdit* EditDesenho() const;
    void Registra(TvdEdit* antigo);
    QPointer<QLineEdit> m_associate;
    QPointer<TvdEdit> m_linked;
    QPointer<TvdEdit> m_registrado;
    int m_posicao = 0;
    int m_estado = 0;  // 0 normal, 1 up-hover, 2 down-hover, 3 hover
    bool m_editPreparado = false;
};
