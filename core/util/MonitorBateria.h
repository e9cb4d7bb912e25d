#pragma once
// Watches the computer's power supply once a minute and calls whoever asked
// (the main window warns at low charge).
#include "core/util/Plataforma.h"

#include <QObject>
#include <QTimer>
#include <functional>

class TvdMonitorBateriaPC : public QObject {
    Q_OBJECT
public:
    using TEvento = std::function<void(TvdMonitorBateriaPC&)>;
    explicit TvdMonitorBateriaPC(QObject* parent = nullptr,
                                 QString pastaEnergia = QStringLiteral("/sys/class/power_supply"));

    TEvento OnVerificaBateria;
    void Inicia();  // every 60 seconds
    void Para();
    bool Ativo() const { return m_timer.isActive(); }
    virtual void VerificaBateria();

    // Each reads the power supply anew.
    int RetornaPercentualBateria() const;  // 0..100, 255 when unknown
    bool LigadoTomada() const;
    bool PossuiBateria() const;

private:
    QTimer m_timer;
    QString m_pasta;
};
