#pragma once
// The time edit: digits only, the separator inserted by the control (0, 9, 3, 0 gives 09:30),
// completed and checked on leaving ("Hora inválida.").
#include "ui/controls/TvdEdit.h"

#include <QTime>

class TvdTime : public TvdEdit {
    Q_OBJECT
public:
    explicit TvdTime(QWidget* parent = nullptr);

    // Null time when the text is empty.
    QTime GetHora() const;
    void SetHora(const QTime& t);
    // Completion and check made on leaving.
    void ProcessaSaida();
    static inline const QString MsgHoraInvalida = QStringLiteral("Hora inválida.");
    static bool ConverteTextoHora(const QString& texto, QTime& hora);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};
