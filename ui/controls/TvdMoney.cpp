#include "ui/controls/TvdMoney.h"

#include "core/util/Excecoes.h"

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

QString TvdMoney::FormataDigitos(const QString& digitos, int decimais) {
    QString d = digitos;
    while (d.size() > 1 && d.startsWith('0')) d.remove(0, 1);
    if (decimais < 0) decimais = 0;
    while (d.size() < decimais + 1) d.prepend('0');
    const QString inteira = d.left(d.size() - decimais), fracao = d.right(decimais);
    const QChar milhar = LocalePrograma().groupSeparator().at(0), decimal = LocalePrograma().decimalPoint().at(0);
    QString agrupada;
    for (int i = 0; i < inteira.size(); ++i) {
        if (i > 0 && (inteira.size() - i) % 3 == 0) agrupada += milhar;
        agrupada += inteira[i];
    }
    return decimais > 0 ? agrupada + decimal + fracao : agrupada;
}

QString TvdMoney::Formata(const QString& digitos, bool negativo) const {
    return (negativo && m_mostraNegativo ? QStringLiteral("-") : QString()) + FormataDigitos(digitos, m_decimais);
}

void TvdMoney::setText(const QString& texto) {
    if (texto.isEmpty()) {
        QLineEdit::setText(QString());
        return;
    }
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
        v = (QStringLiteral("0") + inteira + '.' + fracao + '0').toDouble(&ok);
        if (!ok) return 0;
    }
    // The sign on display is part of the value.
    return Negativo() ? -v : v;
}

void TvdMoney::SetValor(double x) {
    const QString t = QString::number(x, 'f', m_decimais < 0 ? 0 : m_decimais);
    setText(t);
}

qint64 TvdMoney::GetValorInteiro() const { return Digitos(text()).toLongLong(); }

void TvdMoney::Clear() {
    QLineEdit::setText(QString());
    if (!m_podeVazio) setText(Formata(QStringLiteral("0"), false));
}

void TvdMoney::SetvdDecimals(int n) {
    m_decimais = n;
    setText(text());
}

void TvdMoney::SetvdPermitionToEmpty(bool v) {
    m_podeVazio = v;
    if (v) QLineEdit::setText(QString());
}

void TvdMoney::SetvdSufix(const QString& s) {
    m_sufixo = s;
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
    if (m_rotuloSufixo && isHidden()) m_rotuloSufixo->hide();
}

bool TvdMoney::event(QEvent* e) {
    const bool r = TvdEdit::event(e);
    if (e->type() == QEvent::HideToParent || e->type() == QEvent::ShowToParent) PosicionaSufixo();
    return r;
}

void TvdMoney::keyPressEvent(QKeyEvent* e) {
    if (isReadOnly() || TeclaDoFormulario(e)) {
        TvdEdit::keyPressEvent(e);
        return;
    }
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        e->ignore();
        return;
    }
    if (e->key() == Qt::Key_Delete) {
        Clear();
        return;
    }
    const bool teclado = e->modifiers() & Qt::KeypadModifier;
    const QString ch = e->text();
    const bool backspace = e->key() == Qt::Key_Backspace;
    const bool mais = ch == QLatin1String("+");
    const bool menos = ch == QLatin1String("-");
    const bool digito = ch.size() == 1 && ch[0].isDigit() && ch[0].unicode() < 128;
    if (!(backspace || mais || menos || digito)) return;  // nothing else reaches the text

    if (mais && teclado) {
        // Numpad "+": the typed digits become whole units (0,15 -> 15,00).
        const QString novo = Formata(Digitos(text()) + QString(qMax(0, m_decimais), '0'), Negativo());
        if (m_maxLength > 0 && novo.size() > m_maxLength)
            QLineEdit::setText(QString());
        else
            QLineEdit::setText(novo);
    }
    if (hasSelectedText()) Clear();
    if (!mais) {
        const bool negativo = Negativo();
        QString d = Digitos(text());
        while (d.startsWith('0')) d.remove(0, 1);  // only significant digits count
        if (backspace) d.chop(1);
        if (digito) d += ch;
        while (d.size() > 1 && d.startsWith('0')) d.remove(0, 1);
        if (d.isEmpty() && !m_podeVazio) d = QStringLiteral("0");
        const QString novo = d.isEmpty() ? QString() : Formata(d, negativo);
        if (!(m_maxLength > 0 && novo.size() > m_maxLength)) QLineEdit::setText(novo);
    }
    setCursorPosition(int(text().size()));
    if (mais && !m_editorGrade) focusNextChild();
}

void TvdMoney::keyReleaseEvent(QKeyEvent* e) { e->accept(); }

void TvdMoney::ValidaValorMaximo() const {
    if (m_maximo > 0 && !text().isEmpty() && GetValor() > m_maximo) {
        QString msg = m_modeloMaximo;
        const int pos = msg.indexOf(QLatin1String("%s"), 0, Qt::CaseInsensitive);
        if (pos >= 0) msg.replace(pos, 2, QString::number(m_maximo));
        throw EvdErro(msg);
    }
}

void TvdMoney::focusOutEvent(QFocusEvent* e) {
    TvdEdit::focusOutEvent(e);
    try {
        ValidaValorMaximo();
    } catch (const EvdErro& erro) {
        RecusaAoSair(erro.Mensagem());
    }
}
