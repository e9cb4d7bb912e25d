#pragma once
// The base of nearly every window: the same start-up chain (log line, translation, grids,
// centring, colours), Enter acting as Tab, Escape pressing the cancel button, the support
// hot keys, the required-field check, freeing on close and a caption-less window dragged
// by its body.
#include <QColor>
#include <QDialog>
#include <QMargins>
#include <QPoint>

class TvdPanel;
class TvdFormProperties;
class QAbstractItemView;
class QPushButton;

class TfvdFormBase2002 : public QDialog {
    Q_OBJECT
public:
    enum TFormStyle { fsNormal, fsMDIChild, fsStayOnTop };
    enum TBorderStyle { bsNone, bsDialog, bsSizeable };

    explicit TfvdFormBase2002(QWidget* parent = nullptr);
    ~TfvdFormBase2002() override;

    TvdPanel* vdPanel1 = nullptr;
    TvdFormProperties* vdFormProperties1 = nullptr;

    // Runs FormCreate once the subclass has built its controls (the form registry's
    // opening does it; showing the form does it too).
    void GaranteCriacao();
    bool Criado() const { return m_criado; }
    // Distance of vdPanel1 from the form's edges (it follows every resize).
    void DefineMargensPainel(const QMargins& m);

    TFormStyle FormStyle() const { return m_formStyle; }
    void SetFormStyle(TFormStyle s) { m_formStyle = s; }
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle b);

    // Ending the dialog (Confirmar, Cancelar, Esc) closes the form too: FormClose runs once per showing.
    void done(int resultado) override;

    bool Ocupado() const { return m_ocupado; }
    void SetOcupado(bool v) { m_ocupado = v; }
    QString PegaUsuario() const;
    void ExecutaEventoAplicacao(const QString& argumento);
    static void FocaControle(QWidget* w);
    QColor CorMenuPopup() const { return m_corMenu; }

    // Overridable steps, in the order the windows of the suite override them.
    virtual void AplicaCores();
    virtual bool PontoSobreControleAtivo(const QPoint& p) const;
    virtual void InicializaTela();
    virtual void PosicionaTela();
    virtual void PosicionaAtalhos();
    // The first empty required field (label flag vdRequiredField) gets the focus, its message
    // is shown and the silent abort is raised.
    virtual void ValidaCamposObrigatorios();
    // The first visible text field holding a character the database cannot hold gets the
    // focus, a message naming it is shown and the silent abort is raised: such text never
    // reaches the engine.
    void ValidaTextosBanco();
    virtual void LimpaCampos();
    virtual void AjustaGrids();
    virtual void TraduzControle(QWidget* controle);
    virtual void TraduzTela();
    virtual void AposCriarTela();

    static inline const QString MsgCampoObrigatorio = QStringLiteral("O campo \"%p\" é obrigatório.");
    static inline const QString MsgCampoMaiorQueZero = QStringLiteral("O campo \"%p\" deve ser maior que zero.");

protected:
    virtual void FormCreate();
    virtual void FormShow() {}
    virtual void FormClose() {}
    // Key preview: the keys of every control of the form pass here first.
    virtual bool FormKeyPress(QWidget* receptor, QKeyEvent* e);
    virtual bool FormKeyDown(QWidget* receptor, QKeyEvent* e);
    // F1 without shift keys: the help topic named after the form.
    virtual bool FormKeyUp(QWidget* receptor, QKeyEvent* e);
    // The help glyph does what F1 does.
    void vdJetButton2Click();

    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ProximoControle();
    // The default button when `foco` is the last field of the tab order; null otherwise.
    QPushButton* BotaoPadraoAposUltimoCampo(QWidget* foco) const;
    TfvdFormBase2002* FormDoReceptor(QObject* o) const;
    bool m_criado = false;
    bool m_ocupado = false;
    bool m_formCloseFeito = false;
    void fechaUmaVez();  // FormClose once per showing
    QColor m_corMenu;
    TFormStyle m_formStyle = fsNormal;
    TBorderStyle m_borderStyle = bsNone;
    bool m_arrastando = false;
    QPoint m_origemArraste;
    QMargins m_margensPainel;
};
