/*
 * Edits a decimal number whose only store is the text on display: digits are pulled out of it,
 * changed and formatted again. A key goes from keyPressEvent through Digita to Aceita, which
 * applies the limits and writes with QLineEdit::setText; values set by the program go through
 * setText, and GetValor parses the text back. m_fracao tells whether digits enter from the right
 * or fill the decimals after a typed separator. The maximum is checked when focus really leaves.
 */
#include "ui/controls/TvdMoney.h"

#include "core/util/Excecoes.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QRegularExpression>
#include <cmath>

TvdMoney::TvdMoney(QWidget* parent) : TvdEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(QStringLiteral("0,00"));
}

QString TvdMoney::Digitos(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit() && c.unicode() < 128) d += c;
    return d;
}

// Leading zeros are dropped, then put back until one whole digit stands before the decimals: "5"
// with two decimals becomes "005" and shows 0,05.
QString TvdMoney::FormataDigitos(const QString& digitos, int decimais) {
    QString d = digitos;
    while (d.size() > 1 && d.startsWith('0')) d.remove(0, 1);
    if (decimais < 0) decimais = 0;
    while (d.size() < decimais + 1) d.prepend('0');
    const QString inteira = d.left(d.size() - decimais), fracao = d.right(decimais);
    const QChar milhar = LocalePrograma().groupSeparator().at(0), decimal = LocalePrograma().decimalPoint().at(0);
    QString agrupada;
    for (int i = 0; i < inteira.size(); ++i) {
        // A separator goes in where a multiple of three digits remains: for "1234567" at i = 1 and
        // i = 4, giving 1.234.567.
        if (i > 0 && (inteira.size() - i) % 3 == 0) agrupada += milhar;
        agrupada += inteira[i];
    }
    return decimais > 0 ? agrupada + decimal + fracao : agrupada;
}

QString TvdMoney::Formata(const QString& digitos, bool negativo) const {
    // With m_mostraNegativo off the sign is dropped from the text, and so from what GetValor
    // returns.
    return (negativo && m_mostraNegativo ? QStringLiteral("-") : QString()) + FormataDigitos(digitos, m_decimais);
}

void TvdMoney::setText(const QString& texto) {
    m_fracao = -1;
    m_recusouDigito = false;
    if (texto.isEmpty()) {
        QLineEdit::setText(QString());
        return;
    }
    // Separators in the input do not count, only digits, so the text must carry all its decimals:
    // with two, "12,50" stays 12,50 but "12" becomes 0,12.
    const QString d = Digitos(texto);
    if (d.isEmpty()) return;
    QLineEdit::setText(Formata(d, texto.startsWith('-')));
}

double TvdMoney::GetValor() const {
    const QString t = text();
    double v = 0;
    if (m_decimais <= 0) {
        v = Digitos(t).toDouble();
    } else {
        const int pos = t.lastIndexOf(LocalePrograma().decimalPoint());
        const QString inteira = Digitos(pos < 0 ? t : t.left(pos));
        const QString fracao = pos < 0 ? QString() : Digitos(t.mid(pos + 1));
        if (inteira.isEmpty() && fracao.isEmpty()) return 0;
        bool ok = false;
        // The added zeros keep the number valid when one side is empty: "1.234,50" is parsed as
        // "01234.500", while ",5" becomes "0.50".
        v = (QStringLiteral("0") + inteira + '.' + fracao + '0').toDouble(&ok);
        if (!ok) return 0;
    }
    // The sign on display is part of the value.
    return Negativo() ? -v : v;
}

void TvdMoney::SetValor(double x) {
    // The fixed number of decimals is what setText relies on: 1234.5 gives "1234.50", whose digits
    // 123450 show as 1.234,50.
    const QString t = QString::number(x, 'f', m_decimais < 0 ? 0 : m_decimais);
    setText(t);
}

// Reads all the digits as one integer, without separator or sign, so 12,50 yields 1250; empty text
// yields 0.
qint64 TvdMoney::GetValorInteiro() const { return Digitos(text()).toLongLong(); }

void TvdMoney::Clear() {
    m_fracao = -1;
    m_recusouDigito = false;
    QLineEdit::setText(QString());
    if (!m_podeVazio) setText(Formata(QStringLiteral("0"), false));
}

void TvdMoney::SetvdDecimals(int n) {
    m_decimais = n;
    // The digits stay and the separator moves, so the value changes: 1,25 becomes 0,125 when going
    // from two to three decimals. Set the decimals before the value.
    setText(text());
}

void TvdMoney::SetvdPermitionToEmpty(bool v) {
    m_podeVazio = v;
    // Allowing empty also discards the current value at once, so call this before assigning one.
    if (v) QLineEdit::setText(QString());
}

void TvdMoney::SetvdSufix(const QString& s) {
    m_sufixo = s;
    // The label is a sibling of the edit and belongs to the parent, so it can be made only once
    // there is one; QPointer covers the parent destroying it first.
    if (!s.isEmpty() && !m_rotuloSufixo && parentWidget()) {
        m_rotuloSufixo = new QLabel(parentWidget());
        QFont f(QStringLiteral("Verdana"));
        f.setPointSize(7);
        f.setBold(false);  // never the bold of the form around it
        f.setItalic(font().italic());
        f.setUnderline(font().underline());
        m_rotuloSufixo->setFont(f);
    }
    PosicionaSufixo();
}

void TvdMoney::PosicionaSufixo() {
    if (!m_rotuloSufixo) return;
    m_rotuloSufixo->setText(m_sufixo);
    m_rotuloSufixo->adjustSize();
    m_rotuloSufixo->move(x() + width() + 2, y() + height() / 2 - m_rotuloSufixo->height() / 2);
    // isHidden is true only for an explicit hide, so a label placed before the window appears is
    // already marked to show with it.
    m_rotuloSufixo->setVisible(!isHidden() && !m_sufixo.isEmpty());
}

void TvdMoney::moveEvent(QMoveEvent* e) {
    TvdEdit::moveEvent(e);
    PosicionaSufixo();
}
void TvdMoney::resizeEvent(QResizeEvent* e) {
    TvdEdit::resizeEvent(e);
    PosicionaSufixo();
}
void TvdMoney::showEvent(QShowEvent* e) {
    TvdEdit::showEvent(e);
    PosicionaSufixo();
}
void TvdMoney::hideEvent(QHideEvent* e) {
    TvdEdit::hideEvent(e);
    // When just the window is hidden, isHidden stays false and the label keeps its state for the
    // next show.
    if (m_rotuloSufixo && isHidden()) m_rotuloSufixo->hide();
}

bool TvdMoney::event(QEvent* e) {
    const bool r = TvdEdit::event(e);
    if (e->type() == QEvent::HideToParent || e->type() == QEvent::ShowToParent) PosicionaSufixo();
    return r;
}

QString TvdMoney::TextoNaoCabe(const QString& nome) {
    const QString texto = QStringLiteral("o valor não cabe no campo; confira o número digitado.");
    return nome.trimmed().isEmpty() ? texto : nome.trimmed() + QStringLiteral(": ") + texto;
}

bool TvdMoney::Aceita(const QString& digitos, bool negativo) {
    QString d = digitos;
    while (d.size() > 1 && d.startsWith('0')) d.remove(0, 1);
    const QString novo = d.isEmpty() ? QString() : Formata(d, negativo);
    // The fifteen digits include the decimals, while m_maxLength counts the formatted text with
    // separators and sign: 1.234,56 takes eight.
    if (d.size() > MaximoDigitos || (m_maxLength > 0 && novo.size() > m_maxLength)) {
        // the value shown stays what the field holds; the user is told once why the digits
        // went nowhere, not at every key of the same run
        if (!m_recusouDigito) TrataExcecaoControle(EvdErro(MensagemNaoCabe()));
        m_recusouDigito = true;
        return false;
    }
    m_recusouDigito = false;
    QLineEdit::setText(novo);
    return true;
}

// Applies one character in one of two modes. With m_fracao at -1, digits push in from the right;
// otherwise m_fracao is the index of the next decimal to overwrite. Typing 1, 2, separator, 5
// shows 0,01, then 0,12, 12,00 and 12,50.
void TvdMoney::Digita(QChar c) {
    const bool negativo = Negativo();
    QString d = Digitos(text());
    while (d.startsWith('0')) d.remove(0, 1);  // only significant digits count
    const int decimais = qMax(0, m_decimais);
    if (c == LocalePrograma().decimalPoint().at(0)) {
        // the digits typed so far are whole units; the next ones fill the decimals
        if (decimais == 0 || m_fracao >= 0) return;
        if (d.isEmpty() && text().isEmpty()) d = QStringLiteral("0");
        // The mode changes only if the enlarged number was accepted; a refused one leaves digits
        // entering from the right.
        if (Aceita(d + QString(decimais, '0'), negativo)) m_fracao = 0;
        return;
    }
    if (m_fracao >= 0) {
        while (d.size() < decimais + 1) d.prepend('0');
        if (c == QLatin1Char('\b')) {
            if (m_fracao == 0) {
                d.chop(decimais);  // the separator goes: back to digits from the right
                m_fracao = -1;
            } else {
                --m_fracao;
                // Backspace zeroes the last typed decimal: 12,50 returns to 12,00, and the next
                // one removes the separator, giving 0,12.
                d[d.size() - decimais + m_fracao] = '0';
            }
        } else if (c.isDigit()) {
            if (m_fracao >= decimais) return;  // every decimal is typed
            d[d.size() - decimais + m_fracao] = c;
            ++m_fracao;
        }
        Aceita(d, negativo);
        return;
    }
    if (c == QLatin1Char('\b')) d.chop(1);
    if (c.isDigit()) d += c;
    while (d.size() > 1 && d.startsWith('0')) d.remove(0, 1);
    // Removing the last digit leaves a zero unless an empty field is allowed.
    if (d.isEmpty() && !m_podeVazio) d = QStringLiteral("0");
    Aceita(d, negativo);
}

void TvdMoney::keyPressEvent(QKeyEvent* e) {
    if (isReadOnly() || TeclaDoFormulario(e)) {
        if (e->matches(QKeySequence::SelectAll)) selectAll();
        TvdEdit::keyPressEvent(e);
        return;
    }
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        e->ignore();
        return;
    }
    if (e->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    if (e->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (e->key() == Qt::Key_Delete) {
        Clear();
        return;
    }
    const bool teclado = e->modifiers() & Qt::KeypadModifier;
    const bool colar = e->matches(QKeySequence::Paste);
    QString ch = colar ? QApplication::clipboard()->text().trimmed() : e->text();
    const QChar virgula = LocalePrograma().decimalPoint().at(0);
    // the numpad's decimal key writes the separator whatever the keyboard's layout says
    if (teclado && (ch == QLatin1String(".") || ch == QLatin1String(","))) ch = QString(virgula);
    const bool backspace = e->key() == Qt::Key_Backspace;
    const bool mais = !colar && ch == QLatin1String("+");
    const bool menos = !colar && ch == QLatin1String("-");
    const bool digito = !colar && ch.size() == 1 && ch[0].isDigit() && ch[0].unicode() < 128;
    const bool separador = !colar && ch.size() == 1 && ch[0] == virgula;
    if (!(backspace || mais || menos || digito || separador || colar)) return;  // nothing else reaches the text

    // Must come before the selection test: setText drops the selection, so the new whole units are
    // not cleared as replaced text.
    if (mais && teclado) {
        // Numpad "+": the typed digits become whole units (0,15 -> 15,00).
        const QString novo = Formata(Digitos(text()) + QString(qMax(0, m_decimais), '0'), Negativo());
        if (m_maxLength > 0 && novo.size() > m_maxLength)
            QLineEdit::setText(QString());
        else
            QLineEdit::setText(novo);
        m_fracao = -1;
    }
    if (hasSelectedText()) {
        Clear();  // what is typed replaces the whole value
        if (separador || colar) QLineEdit::setText(QString());
    }
    // Pasting "1.234,5" enters 1234, skips the dot, moves to the decimals at the comma and ends at
    // 1.234,50. Without a comma the digits enter from the right.
    if (colar) {
        // a pasted number is typed: its digits, and its last decimal separator
        const int ultima = int(ch.lastIndexOf(virgula));
        m_fracao = -1;
        for (int i = 0; i < ch.size(); ++i)
            if ((ch[i].isDigit() && ch[i].unicode() < 128) || i == ultima) Digita(ch[i]);
    } else if (backspace) {
        Digita(QLatin1Char('\b'));
    } else if (digito || separador) {
        Digita(ch[0]);
    } else if (menos) {
        Digita(QChar());  // "-" adds nothing that counts
    }
    // Editing happens at the end of the number, so the cursor is put back there.
    setCursorPosition(int(text().size()));
    if (mais && !m_editorGrade) focusNextChild();
}

void TvdMoney::focusInEvent(QFocusEvent* e) {
    m_fracao = -1;
    m_recusouDigito = false;
    TvdEdit::focusInEvent(e);
}

void TvdMoney::keyReleaseEvent(QKeyEvent* e) { e->accept(); }

void TvdMoney::ValidaValorMaximo() const {
    // A maximum of 0 means no check, and a value equal to the maximum passes: with 100, 100,00 is
    // accepted and 100,01 throws.
    if (m_maximo > 0 && !text().isEmpty() && GetValor() > m_maximo) {
        QString msg = m_modeloMaximo;
        const int pos = msg.indexOf(QLatin1String("%s"), 0, Qt::CaseInsensitive);
        if (pos >= 0) msg.replace(pos, 2, QString::number(m_maximo));
        throw EvdErro(ComNomeCampo(msg));
    }
}

void TvdMoney::focusOutEvent(QFocusEvent* e) {
    TvdEdit::focusOutEvent(e);
    // a message box or menu took the focus for a while; the check waits for a real exit
    if (!SaidaDoCampo(e) || RecusaPendente()) return;
    m_fracao = -1;
    // The exception is turned into a refusal here, since it must not leave a Qt event handler.
    try {
        ValidaValorMaximo();
    } catch (const EvdErro& erro) {
        RecusaAoSair(erro.Mensagem());
    }
}
