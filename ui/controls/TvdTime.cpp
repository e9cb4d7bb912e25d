/*
 * Edits a time of day as text: typed digits are laid out with a separator, and leaving the field
 * completes and checks the result. keyPressEvent decides by the current text length whether a
 * digit goes to the hour or the minute part. ProcessaSaida then pads both parts and throws on a
 * bad time, which focusOutEvent turns into a refusal. GetHora and the exit check share
 * ConverteTextoHora, so both judge a text by the same rules.
 */
#include "ui/controls/TvdTime.h"

#include "core/util/Excecoes.h"

#include <QKeyEvent>
#include <QMetaObject>

TvdTime::TvdTime(QWidget* parent) : TvdEdit(parent) { QLineEdit::setText(QString()); }

// Missing minutes and seconds count as zero, so "9" parses as 09:00:00, but an empty part, as in
// "9:", fails in toInt. `hora` is also written when the numbers are out of range, so use it only
// after a true result.
bool TvdTime::ConverteTextoHora(const QString& texto, QTime& hora) {
    const QStringList p = texto.trimmed().split(SeparadorHora());
    if (p.isEmpty() || p.size() > 3) return false;
    bool ok1 = false, ok2 = true, ok3 = true;
    const int h = p[0].toInt(&ok1);
    const int m = p.size() > 1 ? p[1].toInt(&ok2) : 0;
    const int s = p.size() > 2 ? p[2].toInt(&ok3) : 0;
    if (!ok1 || !ok2 || !ok3) return false;
    hora = QTime(h, m, s);
    return hora.isValid();
}

QTime TvdTime::GetHora() const {
    const QString t = text().trimmed();
    if (t.isEmpty()) return {};
    QTime h;
    if (!ConverteTextoHora(t, h)) throw EvdErro(QStringLiteral("'%1' não é uma hora válida").arg(t));
    return h;
}

void TvdTime::SetHora(const QTime& t) {
    QLineEdit::setText(QStringLiteral("%1%2%3")
                           .arg(t.hour(), 2, 10, QLatin1Char('0'))
                           .arg(SeparadorHora())
                           .arg(t.minute(), 2, 10, QLatin1Char('0')));
}

static bool EhInteiro(const QString& s) {
    bool ok = false;
    s.toInt(&ok);
    return ok;
}

void TvdTime::keyPressEvent(QKeyEvent* e) {
    if (isReadOnly() || TeclaDoFormulario(e)) return TvdEdit::keyPressEvent(e);
    const QString ch = e->text();
    if (e->key() == Qt::Key_Backspace || ch.isEmpty() || !ch[0].isPrint() || (e->modifiers() & Qt::ControlModifier))
        return TvdEdit::keyPressEvent(e);
    if (ch == QLatin1String(" ")) {
        const QTime agora = QTime::currentTime();
        QLineEdit::setText(TimeToStr(agora.hour(), agora.minute(), agora.second()));
        return;
    }
    if (hasSelectedText() && selectionStart() == 0) QLineEdit::setText(QString());
    QLineEdit::setText(text().trimmed());
    const QChar c = ch[0], sep = SeparadorHora();
    if (!(c.isDigit() && c.unicode() < 128)) return;  // separators come from the control only
    const QString t = text();
    auto fim = [this] { setCursorPosition(int(text().size())); };
    // For 0, 9, 3, 0 with ':' the text goes "0", "09:", "09:3", "09:30". A length of 5 takes no
    // more digits.
    switch (t.size()) {
    case 0: setCursorPosition(0); return TvdEdit::keyPressEvent(e);
    case 1:
        QLineEdit::setText(t + c + sep);
        return fim();
    case 2:
        if (t[1] == sep) {
            fim();
            TvdEdit::keyPressEvent(e);
        }
        return;
    case 3:
        if (t[2] == sep) {
            fim();
            return TvdEdit::keyPressEvent(e);
        }
        QLineEdit::setText(t + c + (t.contains(sep) ? QString() : QString(sep)));
        return fim();
    case 4:
        // Separates the two texts of length 4: "9:30" has the integer 30 at the end and is full,
        // while "09:3" gives ":3" and still takes a digit.
        if (EhInteiro(t.mid(2, 2))) return;
        if (t.contains(sep)) {
            fim();
            return TvdEdit::keyPressEvent(e);
        }
        QLineEdit::setText(t + c + sep);
        return fim();
    default: return;
    }
}

void TvdTime::ProcessaSaida() {
    QString t = text().trimmed();
    QLineEdit::setText(t);
    if (t.isEmpty()) return;
    const QChar sep = SeparadorHora();
    const int pos = int(t.indexOf(sep));
    QString horas = pos < 0 ? t : t.left(pos);
    // All that follows the first separator counts as minutes, and padding never cuts, so 14:30:15
    // keeps its seconds. "7" becomes 07:00 and ":30" takes the current hour.
    QString minutos = pos < 0 ? QString() : t.mid(pos + 1);
    if (horas.isEmpty()) horas = QString::number(QTime::currentTime().hour());
    if (minutos.isEmpty()) minutos = QStringLiteral("00");
    horas = horas.rightJustified(2, '0');
    minutos = minutos.rightJustified(2, '0');
    QLineEdit::setText(horas + sep + minutos);
    QTime h;
    if (!ConverteTextoHora(text(), h)) {
        if (!hasFocus()) setFocus(Qt::OtherFocusReason);
        throw EvdErro(MsgHoraInvalida);
    }
}

void TvdTime::focusOutEvent(QFocusEvent* e) {
    TvdEdit::focusOutEvent(e);
    if (!SaidaDoCampo(e) || RecusaPendente()) return;  // a message box took the focus for a while
    try {
        ProcessaSaida();
    } catch (const EvdErro& erro) {
        // Qt does not support exceptions leaving an event handler, so the error ends here and only
        // its message goes on.
        RecusaAoSair(erro.Mensagem());
    }
}
