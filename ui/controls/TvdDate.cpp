/*
 * A line edit for dates that holds its value as text, either a Gregorian date or a running-day
 * number, and converts to and from QDate on demand. Keys go to one of two typing assistants by
 * calendar kind, and leaving the field or opening the calendar first runs the check that completes
 * the text or throws EvdErro. The maximum length, 10 or 5, also records which notation the text is
 * in, so it has to change together with the text. The calendar kind is asked again at every paint,
 * which lets an open field follow a change of setting.
 */
#include "ui/controls/TvdDate.h"

#include "core/app/vdAplicacao.h"
#include "core/util/DataDigitada.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TfvdFormCalendario.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/vdDataCorrida.h"
#include "ui/controls/vdImagens.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QScreen>

int TvdCalendarTypeController::GetCalendarType() const { return vdAplicacao.TipoCalendario() == QLatin1Char('S') ? 1 : 0; }

bool ConverteTextoData(const QString& texto, QDate& data) {
    // The output is overwritten even on failure: after a false result it holds an invalid date,
    // not its former value.
    data = DataDigitada(texto, HojePrograma());
    return data.isValid();
}

TvdDate::TvdDate(QWidget* parent) : TvdEdit(parent), m_controlador(std::make_unique<TvdCalendarTypeController>()) {
    RecriaBotoes();
    QLineEdit::setText(QString());
    // The length must be set before the call below. That call leaves Gregorian mode alone unless
    // the length is 5, so Qt's much larger default would otherwise stay in force.
    setMaxLength(CalendarioGregoriano() ? 10 : 5);
    AtualizaTipoCalendario();
    PosicionaBotoes();
    setToolTip(QStringLiteral("Informe a data"));
}

TvdDate::~TvdDate() = default;

bool TvdDate::CalendarioGregoriano() const { return CalendarioGregoriano(*m_controlador); }

QDate TvdDate::GetData() const {
    const QString t = text().trimmed();
    if (t.isEmpty()) return {};
    if (!CalendarioGregoriano()) {
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (!ok) throw EvdErro(QStringLiteral("'%1' não é uma data válida").arg(t));
        return DataCorridaToDate(n);
    }
    QDate d;
    if (!ConverteTextoData(t, d)) throw EvdErro(QStringLiteral("'%1' não é uma data válida").arg(t));
    return d;
}

bool TvdDate::DataValida() const {
    try {
        GetData();
        return true;
    } catch (const EvdErro&) {
        return false;
    }
}

void TvdDate::SetData(const QDate& d) {
    // Clearing first is what makes a refused date leave the field empty. Years before 1900 are
    // refused too: 31/12/1899 empties it, 01/01/1900 is shown.
    QLineEdit::setText(QString());
    if (!d.isValid() || d.year() < 1900) return;
    QLineEdit::setText(CalendarioGregoriano() ? DateToStr(d) : QString::number(DateToDataCorrida(d)));
    // a date the form puts into the field the user is in is selected, as the focus selects it
    if (hasFocus()) selectAll();
}

void TvdDate::FalhaValidacao(const QString& msg) {
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
    throw EvdErro(msg);
}

void TvdDate::CompletaData() {
    const QString t = text().trimmed();
    if (t.isEmpty()) return;
    // Day, month and year, with or without separators; a short entry is refused, not guessed.
    const QDate d = DataDigitada(t, HojePrograma());
    if (!d.isValid()) FalhaValidacao(MsgDataInvalida);
    QLineEdit::setText(DateToStr(d));
}

// Five characters pass unchanged. Three take the first two digits of today's number: if today were
// 46012, "123" would become "46123".
void TvdDate::ValidaDataCorrida() {
    const QString t = text().trimmed();
    if (t.isEmpty()) return;
    if (t.size() == 1 || t.size() == 2 || t.size() == 4) FalhaValidacao(MsgCincoDigitos);
    if (t.size() == 3) QLineEdit::setText(QString::number(DateToDataCorrida(HojePrograma())).left(2) + t);
}

void TvdDate::ProcessaSaida() {
    if (CalendarioGregoriano())
        CompletaData();
    else
        ValidaDataCorrida();
}

// Runs the date check before the base class calls OnExit, so the form's handler reads the
// completed text. While a refusal is still queued the check is skipped, which keeps one bad date
// from being reported twice.
void TvdDate::focusOutEvent(QFocusEvent* e) {
    // the calendar, a message box or a menu took the focus for a while: nothing to check yet
    if (m_validando || !SaidaDoCampo(e) || RecusaPendente()) {
        SaiSemEvento(e);
        return;
    }
    try {
        ProcessaSaida();
    } catch (const EvdErro& erro) {
        // a refused date is no exit: the form's own check does not run on it
        SaiSemEvento(e);
        RecusaAoSair(erro.Mensagem());
        return;
    }
    TvdEdit::focusOutEvent(e);
}

void TvdDate::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        TvdEdit::keyPressEvent(e);
        if (!isReadOnly() && vdShowCalendar && m_botao && m_botao->isEnabled()) {
            try {
                AbreCalendario();
            } catch (const std::exception& erro) {
                TrataExcecaoControle(erro);
            }
        }
        return;
    }
    // The assistants write with setText, which Qt allows on a read-only edit, so such a field must
    // branch off here. The base class still handles movement and copying.
    if (isReadOnly()) {
        TvdEdit::keyPressEvent(e);
        return;
    }
    if (CalendarioGregoriano())
        TeclaGregoriana(e);
    else
        TeclaCorrida(e);
}

static bool EhInteiro(const QString& s) {
    bool ok = false;
    s.toInt(&ok);
    return ok;
}

// Chooses the action by the text length before the key. Typing 10122026 gives "1", "10/", "10/1",
// "10/12/", and then the year digits go in as typed. A digit that would run into a finished day or
// month is dropped until a separator is entered.
void TvdDate::TeclaGregoriana(QKeyEvent* e) {
    if (TeclaDoFormulario(e)) return TvdEdit::keyPressEvent(e);
    const QString ch = e->text();
    if (e->key() == Qt::Key_Backspace || ch.isEmpty() || !ch[0].isPrint() || (e->modifiers() & Qt::ControlModifier))
        return TvdEdit::keyPressEvent(e);  // editing and movement keys act as usual
    const QChar sep = SeparadorData();
    QString t = text();
    int n = int(t.size());
    const QChar c = ch[0];
    if (c == ' ') {
        QLineEdit::setText(DateToStr(HojePrograma()));
        return;
    }
    if (c == sep || c == QLatin1Char('-') || c == QLatin1Char('.')) {
        if (hasSelectedText()) {
            del();
            t = text();
        }
        // the separator the control already put is not doubled; a third one has no place
        if (t.isEmpty() || t.endsWith(sep) || t.count(sep) >= 2) return;
        insert(QString(sep));
        return;
    }
    if (!(c.isDigit() && c.unicode() < 128)) return;
    if (hasSelectedText()) {
        // the typed digit replaces the selection: the assistance works on what is left
        del();
        if (selectionStart() < 0 && cursorPosition() < int(text().size())) setCursorPosition(int(text().size()));
        t = text();
        n = int(t.size());
    }
    if (SobrescreveDigito(c)) return;
    switch (n) {
    case 0: return TvdEdit::keyPressEvent(e);
    case 1:
        QLineEdit::setText(t + c + sep);
        setCursorPosition(3);
        return;
    // With "1/" the digit starts the month. With "10", left when the automatic separator is
    // erased, it is ignored.
    case 2:
        if (t[1] == sep) TvdEdit::keyPressEvent(e);
        return;
    case 3:
        // "10/" takes the first month digit. Otherwise the text is like "1/1", and a 2 completes
        // the month as "1/12/".
        if (t[2] == sep) return TvdEdit::keyPressEvent(e);
        QLineEdit::setText(t + c + sep);
        setCursorPosition(5);
        return;
    case 4: {
        QString meio = t.mid(2, 2);
        // A separator such as "-" would make "-1" parse as an integer and look like two digits.
        // The slash makes the test fail whenever a separator is present, as in "10/1" or "1/2/".
        meio.replace(sep, QLatin1Char('/'));
        if (EhInteiro(meio)) return;
        QString novo = t + c;
        if (novo.count(sep) < 2) novo += sep;
        QLineEdit::setText(novo);
        setCursorPosition(6);
        return;
    }
    case 5:
        // For "10/12" the last two characters are the number 12, so the month is full and the
        // digit waits for a separator.
        if (EhInteiro(t.mid(3, 2))) return;
        return TvdEdit::keyPressEvent(e);
    default:
        if (n <= 10) TvdEdit::keyPressEvent(e);
        return;
    }
}

void TvdDate::TeclaCorrida(QKeyEvent* e) {
    // Enter moves the focus itself here, and the resulting focus loss runs the five-digit check.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    if (e->key() == Qt::Key_Escape) return TvdEdit::keyPressEvent(e);
    const QString ch = e->text();
    if (e->key() == Qt::Key_Backspace || ch.isEmpty() || !ch[0].isPrint() || (e->modifiers() & Qt::ControlModifier))
        return TvdEdit::keyPressEvent(e);
    if (ch == QLatin1String(" ")) {
        QLineEdit::setText(QString::number(DateToDataCorrida(HojePrograma())));
        return;
    }
    if (ch[0].isDigit() && ch[0].unicode() < 128 && !SobrescreveDigito(ch[0])) TvdEdit::keyPressEvent(e);
}

bool TvdDate::SobrescreveDigito(QChar c) {
    // A full date clicked into (no selection) takes the digit over the one at the cursor, so
    // typing after a click changes the date instead of being refused by the length.
    const QString t = text();
    if (hasSelectedText() || maxLength() <= 0 || t.size() < maxLength()) return false;
    const QChar sep = SeparadorData();
    int pos = cursorPosition();
    // The cursor steps over separators before and after writing: in "10/12/2026" with the cursor
    // at 2, typing 0 gives "10/02/2026" and leaves it at 4. At the end of the text the digit is
    // swallowed.
    if (pos < t.size() && t[pos] == sep) ++pos;
    if (pos >= t.size()) return true;
    QString novo = t;
    novo[pos] = c;
    QLineEdit::setText(novo);
    ++pos;
    if (pos < novo.size() && novo[pos] == sep) ++pos;
    setCursorPosition(pos);
    return true;
}

void TvdDate::AtualizaTipoCalendario() {
    const int tipo = m_controlador->GetCalendarType();
    const QString t = text().trimmed();
    if (tipo == 0 && maxLength() == 5) {
        // The limit is raised before the text is written, because a limit of 5 would cut the new
        // date short.
        setMaxLength(10);
        if (m_botao) m_botao->setEnabled(isEnabled() && !isReadOnly());
        if (!t.isEmpty()) {
            bool ok = false;
            const qint64 n = t.toLongLong(&ok);
            if (ok) QLineEdit::setText(DateToStr(DataCorridaToDate(n)));
        }
    } else if (tipo == 1 && maxLength() != 5) {
        // Here the order is reversed: the text is converted while the limit is still 10, since
        // lowering it truncates "10/12/2026" to "10/12".
        if (!t.isEmpty()) {
            QDate d;
            if (ConverteTextoData(t, d)) QLineEdit::setText(QString::number(DateToDataCorrida(d)));
        }
        setMaxLength(5);
        if (m_botao) m_botao->setEnabled(true);
    }
    // The remembered kind starts at -1, so the first call loads the images. Later paints reload
    // them just when the kind changes.
    if (tipo != m_tipoLembrado) {
        m_tipoLembrado = tipo;
        CarregaBitmaps();
    }
    if (m_botao) m_botao->SetPintaDesabilitado(!(isEnabled() && !isReadOnly() && tipo == 1));
}

void TvdDate::paintEvent(QPaintEvent* e) {
    // Converting before the base class paints means the old notation is not drawn once more. The
    // changed length keeps the next paint from converting again.
    AtualizaTipoCalendario();
    TvdEdit::paintEvent(e);
}

// Checks the typed text first, so a refused entry throws before the window is built. Cancelling
// leaves the text as that check completed it.
void TvdDate::AbreCalendario() {
    if (isReadOnly() || !vdShowCalendar) return;
    // The check may move the focus. The flag keeps focusOutEvent from starting a second check
    // inside this one, and must be cleared on the throwing path too.
    m_validando = true;
    try {
        ProcessaSaida();
    } catch (...) {
        m_validando = false;
        throw;
    }
    m_validando = false;
    TfvdFormCalendario cal;
    QPoint pos = mapToGlobal(QPoint(0, height() + 1));
    if (QScreen* tela = screen()) {
        const QRect area = tela->availableGeometry();
        // Without room below, the window goes above the edit, overlapping it by 2 pixels. With the
        // edit's top at 979 and a calendar 200 high, y becomes 781.
        if (pos.y() + cal.height() > area.bottom()) pos.setY(mapToGlobal(QPoint(0, 0)).y() + 2 - cal.height());
    }
    cal.move(pos);
    cal.DefineData(text().trimmed().isEmpty() ? HojePrograma() : GetData());
    cal.DefineTitulo(vdFormCaption.toUpper());
    if (cal.exec() == QDialog::Accepted) SetData(cal.DataAtual());
    setFocus(Qt::OtherFocusReason);
    if (m_botao) m_botao->update();
}

void TvdDate::DestroiBotoes() {
    TvdEdit::DestroiBotoes();
    delete m_botao;
    m_botao = nullptr;
}

void TvdDate::CriaBotoes() {
    TvdEdit::CriaBotoes();
    if (!m_controlador) return;  // during TvdEdit's construction
    m_botao = new TvdBitBtn(this);
    // Without a focus policy a click on the button leaves the focus in the edit, so it does not
    // count as leaving the field.
    m_botao->setFocusPolicy(Qt::NoFocus);
    m_botao->setFixedSize(16, 16);
    m_botao->Color = Qt::white;
    m_botao->OnClick = [this] {
        if (vdShowCalendar) AbreCalendario();
    };
}

void TvdDate::CarregaBitmaps() {
    TvdEdit::CarregaBitmaps();
    if (!m_botao || !m_controlador) return;
    if (CalendarioGregoriano()) {
        m_botao->SetvdBitmapUp(ImagemRecurso(QStringLiteral("TvdDATE")));
        m_botao->SetvdBitmapOver(ImagemRecurso(QStringLiteral("TvdDATEOVER")));
        m_botao->SetvdBitmapDown(ImagemRecurso(QStringLiteral("TvdDATEDOWN")));
    } else {
        const QPixmap p = ImagemRecurso(QStringLiteral("TVDDATEDOWN1000"));
        m_botao->SetvdBitmapUp(p);
        m_botao->SetvdBitmapOver(p);
        m_botao->SetvdBitmapDown(p);
    }
}

// Gives 16, or 32 with the clear button, to which AjustaAreaTexto adds 4 for the right text
// margin. The 16 stands in while the button does not exist.
int TvdDate::LarguraBotoes() const {
    return (m_botao ? m_botao->width() : 16) + (vdShowBtnClear() && m_limpar ? m_limpar->width() : 0);
}

bool TvdDate::TemBotoes() const { return true; }

// The argument governs the clear button alone; the calendar button stays visible even when false
// is passed.
void TvdDate::MostraBotoes(bool v) {
    if (m_limpar) m_limpar->setVisible(v && vdShowBtnClear());
    PosicionaBotoes();
    if (m_botao) m_botao->setVisible(true);
}

void TvdDate::HabilitaBotoes(bool v) {
    TvdEdit::HabilitaBotoes(v);
    // Callers may pass just the enabled or just the read-only state, so both are tested again:
    // enabling a read-only field must not enable its calendar button.
    if (m_botao) m_botao->setEnabled(v && isEnabled() && !isReadOnly());
}

void TvdDate::PosicionaBotoes() {
    TvdEdit::PosicionaBotoes();
    if (!m_botao) return;
    // In an edit 120 wide the button sits at x 101, or at 82 when the clear button takes 101.
    const int direita = width() - 16 - 3 - (vdShowBtnClear() ? 19 : 0);
    m_botao->move(direita, height() / 2 - 8);
}
