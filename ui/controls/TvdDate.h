#pragma once
// The date edit: typing assistance that inserts the separators, completion of the day, month
// and year on leaving, and the running-day mode ("data corrida") when the farm uses it; F5 or
// its button opens the pop-up calendar.
#include "ui/controls/TvdEdit.h"

#include <QDate>
#include <memory>

// The calendar kind as the date edits see it: 1 running days (TipoCalendario 'S'), 0 Gregorian.
class TvdCalendarTypeController {
public:
    virtual ~TvdCalendarTypeController() = default;
    virtual int GetCalendarType() const;
};

class TvdDate : public TvdEdit {
    Q_OBJECT
public:
    explicit TvdDate(QWidget* parent = nullptr);
    ~TvdDate() override;

    QString vdFormCaption = QStringLiteral("Calendário");
    bool vdShowCalendar = true;

    // Null date when the text is empty; raises EvdErro for a text that is no date.
    QDate GetData() const;
    // False while the text is no date (a refused entry being corrected); true when empty.
    bool DataValida() const;
    // An invalid date leaves the edit empty.
    void SetData(const QDate& d);
    // Completion and validation of a Gregorian text (raises "Data inválida!").
    virtual void CompletaData();
    // The running-day check (raises "A data corrida deve ter cinco dígitos.").
    void ValidaDataCorrida();
    // What leaving the edit checks, by calendar kind.
    void ProcessaSaida();
    bool CalendarioGregoriano() const;
    static bool CalendarioGregoriano(const TvdCalendarTypeController& c) { return c.GetCalendarType() == 0; }

    // Follows a change of the calendar kind (done at every paint).
    void AtualizaTipoCalendario();
    void AbreCalendario();
    TvdBitBtn* BotaoCalendario() const { return m_botao; }

    void DestroiBotoes() override;
    void CriaBotoes() override;
    void CarregaBitmaps() override;
    int LarguraBotoes() const override;
    void MostraBotoes(bool v) override;
    bool TemBotoes() const override;
    void HabilitaBotoes(bool v) override;
    void PosicionaBotoes() override;

    static inline const QString MsgDataInvalida = QStringLiteral("Data inválida!");
    static inline const QString MsgCincoDigitos = QStringLiteral("A data corrida deve ter cinco dígitos.");

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // Overwrites the digit at the cursor of a full date; false when the date is not full.
    bool SobrescreveDigito(QChar c);
    void paintEvent(QPaintEvent* e) override;
    bool SelecionaTudoAoClicar() const override { return true; }

private:
    void FalhaValidacao(const QString& msg);
    void TeclaGregoriana(QKeyEvent* e);
    void TeclaCorrida(QKeyEvent* e);
    std::unique_ptr<TvdCalendarTypeController> m_controlador;
    int m_tipoLembrado = -1;
    TvdBitBtn* m_botao = nullptr;
    bool m_validando = false;
};

// A complete typed date ("10/12/2026", "10122026", "1/2/26"); false when it is no date.
bool ConverteTextoData(const QString& texto, QDate& data);
