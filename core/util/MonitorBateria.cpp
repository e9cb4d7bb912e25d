/*
 * A timer calls VerificaBateria, which passes this object to the OnVerificaBateria handler so the
 * handler can query the charge. The timer needs a running event loop and stays idle until Inicia.
 */
#include "core/util/MonitorBateria.h"

TvdMonitorBateriaPC::TvdMonitorBateriaPC(QObject* parent, QString pastaEnergia) : QObject(parent), m_pasta(std::move(pastaEnergia)) {
    m_timer.setInterval(60000);
    // Calling through the lambda keeps the call virtual, so an override in a derived class runs.
    connect(&m_timer, &QTimer::timeout, this, [this] { VerificaBateria(); });
}

// The first check comes a full minute later, and calling again restarts that minute.
void TvdMonitorBateriaPC::Inicia() { m_timer.start(); }
void TvdMonitorBateriaPC::Para() { m_timer.stop(); }

void TvdMonitorBateriaPC::VerificaBateria() {
    if (OnVerificaBateria) OnVerificaBateria(*this);
}

int TvdMonitorBateriaPC::RetornaPercentualBateria() const { return Plataforma::LeEstadoEnergia(m_pasta).percentualBateria; }
bool TvdMonitorBateriaPC::LigadoTomada() const { return Plataforma::LeEstadoEnergia(m_pasta).ligadoTomada; }
bool TvdMonitorBateriaPC::PossuiBateria() const { return Plataforma::LeEstadoEnergia(m_pasta).possuiBateria; }
