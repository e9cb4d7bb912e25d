#pragma once
// The plain edit of the set: flat field coloured by the read-only state, rounded focus frame,
// Enter and Escape left to the form, and up to three small buttons at its right edge (its own
// clear button inside it, and two buttons of the form kept beside it: the linked buttons).
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdUpDown.h"
#include "ui/controls/vdComum.h"

#include <QLineEdit>
#include <QPointer>
#include <functional>


class TvdEdit : public QLineEdit {
    Q_OBJECT
    MIREL_VDAUTOR
public:
    explicit TvdEdit(QWidget* parent = nullptr);
    ~TvdEdit() override;

    // Runs when the focus leaves the edit, after its own exit steps.
    std::function<void(QObject*)> OnExit;
    bool vdRounded = true;
    int vdRoundedSize = 3;
    std::function<void(QObject*)> vdOnClearButtonClick;

    TvdBitBtn* vdLinkedButton() const { return m_linked; }
    void SetvdLinkedButton(TvdBitBtn* b);
    TvdBitBtn* vdExtraLinkedButton() const { return m_extra; }
    void SetvdExtraLinkedButton(TvdBitBtn* b);
    bool vdShowBtnClear() const { return m_showClear; }
    virtual void SetvdShowBtnClear(bool v);
    TvdBitBtn* BotaoLimpar() const { return m_limpar; }

    void setVisible(bool v) override;
    // Set by an up-down control that draws over this edit.
    void DefineUpDown(TvdUpDown* u) {
        m_upDown = u;
        AjustaAreaTexto();
    }
    TvdUpDown* UpDown() const { return m_upDown; }

    // The button work, overridden by the lookup and date edits.
    virtual void BotaoLimparClick();
    virtual void RecriaBotoes();
    virtual void DestroiBotoes();
    virtual void CriaBotoes();
    virtual void CarregaBitmaps();
    virtual int LarguraBotoes() const;
    virtual void MostraBotoes(bool v);
    virtual bool TemBotoes() const;
    virtual void HabilitaBotoes(bool v);
    virtual void PosicionaBotoes();

    // The caption that names this field to the user: the label whose focus control it is, else
    // its accessible name (a grid's column); empty when none.
    QString NomeCampo() const;
    // "<field>: <message>", or the message alone when the field has no name.
    QString ComNomeCampo(const QString& mensagem) const;

protected:
    // A value refused as the focus leaves: the focus comes back here once the focus change is
    // over, then the message is shown (once, however often the focus comes and goes meanwhile).
    void RecusaAoSair(const QString& mensagem);
    // The focus went to another control of the window: not to a message box, a menu or another
    // window, after which it comes back here.
    static bool SaidaDoCampo(const QFocusEvent* e);
    // Whether a click selects the whole value (number and date fields); a plain text edit
    // selects it only on the click that brings the focus.
    virtual bool SelecionaTudoAoClicar() const { return false; }
    // The exit steps without the form's OnExit (a refused value is no exit).
    void SaiSemEvento(QFocusEvent* e);
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool RecusaPendente() const { return m_recusaPendente; }
    void AjustaAreaTexto();
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // Enter and Escape belong to the form.
    static bool TeclaDoFormulario(const QKeyEvent* e);

    TvdBitBtn* m_limpar = nullptr;

private:
    QPointer<TvdBitBtn> m_linked, m_extra;
    QPointer<TvdUpDown> m_upDown;
    bool m_showClear = false;
    bool m_cliqueDoFoco = false;   // the focus came by a click not yet handled
    bool m_selecionouNoClique = false;
    bool m_recusaPendente = false;
};

