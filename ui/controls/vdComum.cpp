/*
 * Gives the controls their caption look, fixed date and time text, a replaceable clock, error
 * routing and the wait cursor. ExecutaNoControle runs a handler's work and hands what it catches
 * to TrataExcecaoControle, which chooses between silence and the dialog. HojePrograma reads the
 * clock that DefineHojePrograma sets, so both go through one shared function object.
 */
#include "ui/controls/vdComum.h"

#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "ui/main/ErroBanco.h"

#include <QApplication>
#include <QWidget>

void PintaTextoCinza(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, CorTColor(vdCores::TextoCinza));
    w->setPalette(pal);
}

void AplicaFonteTitulo(QWidget* w) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    f.setBold(true);
    w->setFont(f);
}

QString vdAutorTexto() { return QStringLiteral("Mirel - controles visuais"); }

const QLocale& LocalePrograma() {
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

QChar SeparadorData() { return QLatin1Char('/'); }
QChar SeparadorHora() { return QLatin1Char(':'); }

QString DateToStr(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

QString TimeToStr(int hora, int minuto, int segundo) {
    // Each part is padded to two digits, so 9, 5, 0 gives 09:05:00.
    return QStringLiteral("%1:%2:%3")
        .arg(hora, 2, 10, QLatin1Char('0'))
        .arg(minuto, 2, 10, QLatin1Char('0'))
        .arg(segundo, 2, 10, QLatin1Char('0'));
}

// A function-local static, so it exists before its first use even while other units are still
// initialising.
static std::function<QDate()>& relogio() {
    static std::function<QDate()> r;
    return r;
}

QDate HojePrograma() { return relogio() ? relogio()() : QDate::currentDate(); }
void DefineHojePrograma(std::function<QDate()> hoje) { relogio() = std::move(hoje); }

void TrataExcecaoControle(const std::exception& e) {
    if (dynamic_cast<const EAbortSilencioso*>(&e)) return;
    // the operation is the window the user was working in
    QWidget* janela = QApplication::activeModalWidget();
    // A modal dialog takes precedence; with no window at all the title passed on is empty.
    if (!janela) janela = QApplication::activeWindow();
    MensagemErro(TextoErroParaUsuario(e, janela ? janela->windowTitle() : QString()));
}

void ExecutaNoControle(const std::function<void()>& passo) {
    try {
        passo();
    } catch (const std::exception& e) {
        TrataExcecaoControle(e);
    }
}

QColor CorDoPai(const QWidget* w) {
    const QWidget* p = w ? w->parentWidget() : nullptr;
    return p ? p->palette().color(p->backgroundRole()) : CorTColor(vdCores::SemPai);
}

TCursorEspera::TCursorEspera() {
    // Override cursors form a stack: m_ativo makes the destructor pop only what this object
    // pushed, so nested instances unwind in turn.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_ativo = true;
    }
}

TCursorEspera::~TCursorEspera() {
    if (m_ativo) QApplication::restoreOverrideCursor();
}
