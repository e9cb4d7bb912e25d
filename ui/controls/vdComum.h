#pragma once
// What every control of the set shares: the colour scheme, the credit text of vdAutor,
// the program's number and date format, and the application's exception handling for
// errors raised inside event handlers (Qt must never see an exception escape a handler).
#include "core/util/Cores.h"

#include <QColor>
#include <QDate>
#include <QLocale>
#include <QString>
#include <exception>
#include <functional>

// TColor values are $00BBGGRR (CorTColor, core/util/Cores.h).
namespace vdCores {
constexpr quint32 Campo = 0x00FFFFFF;           // editable field background
constexpr quint32 SomenteLeitura = 0x00EBE8E6;  // read-only field background
constexpr quint32 FaixaEscura = 0x005F4B40;     // dark strips, selected list item
constexpr quint32 FundoDialogo = 0x00F0EBE8;    // light dialog background
constexpr quint32 TextoCinza = 0x00373737;
constexpr quint32 TextoDesabilitado = 0x00A0A0A0;  // text of a disabled field
constexpr quint32 MolduraCinza = 0x00D2D2D2;
constexpr quint32 FocoEditavel = 0x00FBE3A6;
constexpr quint32 FocoSomenteLeitura = 0x00D7D4D3;
constexpr quint32 SemPai = 0x00EDEEF2;  // frame erased with this when there is no parent
constexpr quint32 MenuPopup = 0x00EFEFEF;
constexpr quint32 Destaque = 0x00E2AB2B;  // link hover, caption accents
}  // namespace vdCores

// The field background for a read-only flag.
inline QColor CorFundoEdit(bool somenteLeitura) {
    return CorTColor(somenteLeitura ? vdCores::SomenteLeitura : vdCores::Campo);
}

class QWidget;
// The set's caption text: dark grey (WindowText).
void PintaTextoCinza(QWidget* w);
// The caption font of check boxes and radio groups: Arial 8 bold.
void AplicaFonteTitulo(QWidget* w);

// Reading vdAutor gives this; writing it is ignored.
QString vdAutorTexto();
#define MIREL_VDAUTOR                                                 \
    Q_PROPERTY(QString vdAutor READ vdAutor WRITE setvdAutor)          \
public:                                                               \
    QString vdAutor() const { return vdAutorTexto(); }                \
    void setvdAutor(const QString&) {}                                \
                                                                      \
private:

// The suite's number and date format (Brazilian Portuguese).
const QLocale& LocalePrograma();
QChar SeparadorData();
QChar SeparadorHora();
QString DateToStr(const QDate& d);  // dd/MM/yyyy
QString TimeToStr(int hora, int minuto, int segundo = 0);

// Today and now as the controls see them; tests fix them.
QDate HojePrograma();
void DefineHojePrograma(std::function<QDate()> hoje);  // empty: the real date

// The application's handling of an error raised inside an event handler: a silent abort
// shows nothing, anything else is shown in the error dialog (a statement the engine refused
// as the program's own message naming the active window, see TextoErroParaUsuario).
void TrataExcecaoControle(const std::exception& e);
// Runs an event handler's work, its errors handled as above.
void ExecutaNoControle(const std::function<void()>& passo);

// Hourglass for the whole of a sequence, put back also on error; nothing without a GUI
// application (the entry-form cycle also runs in tests without one).
class TCursorEspera {
public:
    TCursorEspera();
    ~TCursorEspera();
    TCursorEspera(const TCursorEspera&) = delete;
    TCursorEspera& operator=(const TCursorEspera&) = delete;

private:
    bool m_ativo = false;
};

// The colour of the widget's parent (what a rounded corner or an erased frame shows).
QColor CorDoPai(const QWidget* w);
