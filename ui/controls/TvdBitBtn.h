#pragma once
// The button of nearly every window: painted from three images (normal, hover, pressed) with
// its caption in its own colours, a small hover/press/selection state machine, and a form
// opened by name on click. Without a normal image it is a plain push button.
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/vdComum.h"

#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <functional>

enum TvdCaptionAlignment { tvdcaTop, tvdcaCenter, tvdcaBottom, tvdcaCenterBottom };

class TvdBitBtn : public QPushButton {
    Q_OBJECT
    MIREL_VDAUTOR
    Q_PROPERTY(bool vdCustomizable MEMBER vdCustomizable)
    Q_PROPERTY(QString vdFormName READ vdFormName WRITE SetvdFormName)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    explicit TvdBitBtn(QWidget* parent = nullptr);
    ~TvdBitBtn() override;

    double vdTintFactor = 0.7;
    QColor vdCaptionColor = Qt::red;
    QColor vdCaptionColorOver = Qt::red;
    bool vdCaptionStyleBold = true;      // caption style when pressed
    bool vdCaptionStyleOverBold = true;  // caption style when hovered
    bool vdTransparent = false;
    bool vdCustomizable = true;
    QColor Color = CorTColor(vdCores::FundoDialogo);  // face behind the tiled image
    TvdEventosFormulario vdEventos;
    std::function<void()> OnClick;        // the form's click handler, before the form is opened
    std::function<void()> OnMouseEnter;   // not fired for bar buttons
    std::function<void()> vdOnMouseLeave;  // not fired for bar buttons

    TvdCaptionAlignment vdCaptionAlignment() const { return m_alinhamento; }
    void SetvdCaptionAlignment(TvdCaptionAlignment a);
    void SetvdCaptionColor(const QColor& c);

    const QPixmap& vdBitmapUp() const { return m_up; }
    const QPixmap& vdBitmapDown() const { return m_down; }
    const QPixmap& vdBitmapOver() const { return m_over; }
    void SetvdBitmapUp(const QPixmap& p);
    void SetvdBitmapDown(const QPixmap& p) { m_down = p; }
    void SetvdBitmapOver(const QPixmap& p) { m_over = p; }

    QString vdFormName() const { return m_formName; }
    // A non-empty name hides the button unless the user may use name + "-B".
    void SetvdFormName(const QString& nome);
    int Tag() const { return m_tag; }
    void SetTag(int t) { m_tag = t; }

    // The page that a bar button activates (a page of a QTabWidget).
    QPointer<QWidget> vdTabSheet;

    // Dialog roles: Escape presses the cancel button of a form; the modal result closes a dialog.
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool v) { m_cancel = v; }
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int r) { m_modalResult = r; }

    QString GetEstado() const;  // "up", "over" or "down"
    bool Selecionado() const { return m_selecionado; }
    void SetPintaDesabilitado(bool v) { m_pintaDesabilitado = v; }
    void AtualizaDesabilitado();
    void Seleciona();
    bool EhBotaoBarra() const;

    // The click as the form sees it: handler, modal result, then the form by name.
    virtual void Click();

protected:
    enum class Estado { Up, Over, Down };
    virtual void DesenhaTexto(QPainter& p, const QString& texto, Estado estado, QRect r);
    virtual void PintaUp(QPainter& p);
    virtual void PintaDown(QPainter& p);
    virtual void PintaOver(QPainter& p);
    virtual void PintaBitmap(QPainter& p, const QPixmap& img);
    virtual void SetEstadoUp();
    virtual void SetEstadoOver();
    virtual void SetEstadoDown();

    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    Estado m_estado = Estado::Up;
    bool m_selecionado = false;

private:
    void EstadoComoAoSair();
    QPixmap m_up, m_down, m_over, m_cinza;
    bool m_pintaDesabilitado = true;
    TvdCaptionAlignment m_alinhamento = tvdcaBottom;
    QString m_formName;
    int m_tag = 0;
    bool m_cancel = false;
    int m_modalResult = 0;
    bool m_mouseDentro = false;
};
