#pragma once
// The money edit: digits enter from the right with a fixed number of decimals
// (typing 1, 2, 5 with two decimals shows 0,01, 0,12, 1,25), thousands separators,
// an optional unit suffix beside it and a largest value checked on leaving.
#include "ui/controls/TvdEdit.h"

#include <QPointer>

class QLabel;

class TvdMoney : public TvdEdit {
    Q_OBJECT
public:
    explicit TvdMoney(QWidget* parent = nullptr);

    // The text rule used for every assignment: the digits of `texto` read with vdDecimals
    // decimals; empty empties the edit; a text without digits changes nothing.
    void setText(const QString& texto);
    QString Text() const { return text(); }

    double GetValor() const;
    void SetValor(double x);
    qint64 GetValorInteiro() const;
    void Clear();

    int vdDecimals() const { return m_decimais; }
    void SetvdDecimals(int n);
    bool vdPermitionToEmpty() const { return m_podeVazio; }
    void SetvdPermitionToEmpty(bool v);
    int vdMaxValue() const { return m_maximo; }
    void SetvdMaxValue(int v) { m_maximo = v < 0 ? 0 : v; }
    bool vdShowNegativeSymbol() const { return m_mostraNegativo; }
    void SetvdShowNegativeSymbol(bool v) { m_mostraNegativo = v; }
    QString vdSufix() const { return m_sufixo; }
    void SetvdSufix(const QString& s);
    int MaxLength() const { return m_maxLength; }  // 0: no limit
    void SetMaxLength(int n) { m_maxLength = n; }
    void SetEditorDeGrade(bool v) { m_editorGrade = v; }
    QLabel* RotuloSufixo() const { return m_rotuloSufixo; }

    // The check made on leaving: raises "o valor deve ser inferior a <max>" above vdMaxValue.
    void ValidaValorMaximo() const;
    // Digits a number field holds at most (a double keeps 15 exactly): more would be stored cut.
    static constexpr int MaximoDigitos = 15;
    // The message of a digit refused because the value would no longer fit the field `nome`.
    static QString TextoNaoCabe(const QString& nome);
    QString MensagemNaoCabe() const { return TextoNaoCabe(NomeCampo()); }

    // Digits shown with `decimais` decimals and thousands separators ("123450", 2 -> "1.234,50").
    static QString FormataDigitos(const QString& digitos, int decimais);
    static QString Digitos(const QString& texto);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool SelecionaTudoAoClicar() const override { return true; }
    void focusOutEvent(QFocusEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    // Hiding or showing the field before its window shows moves its unit label with it.
    bool event(QEvent* e) override;

private:
    QString Formata(const QString& digitos, bool negativo) const;
    bool Negativo() const { return text().startsWith('-'); }
    void PosicionaSufixo();
    // Shows `digitos` unless the field cannot hold them; false (and the message) when refused.
    bool Aceita(const QString& digitos, bool negativo);
    // One typed character: a digit, Backspace ("\b"), "-", or the decimal separator.
    void Digita(QChar c);
    int m_fracao = -1;
    bool m_recusouDigito = false;  // the field said already that the value does not fit  // decimals typed after the decimal separator; -1: digits enter from the right
    int m_decimais = 2;
    bool m_podeVazio = false;
    int m_maximo = 0;
    bool m_mostraNegativo = false;
    QString m_sufixo;
    int m_maxLength = 0;
    bool m_editorGrade = false;
    QPointer<QLabel> m_rotuloSufixo;
    QString m_modeloMaximo = QStringLiteral("o valor deve ser inferior a %s");
};
