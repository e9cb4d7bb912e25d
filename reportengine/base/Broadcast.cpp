/*
 * Queues each message for the live registered windows, which receive it when their event loop
 * runs, not during the call.
 */
#include "reportengine/base/Broadcast.h"

#include <QCoreApplication>

QEvent::Type TMensagemBroadcast::Tipo() {
    static const QEvent::Type t = QEvent::Type(QEvent::registerEventType());
    return t;
}

void TBroadcast::Registra(QObject* janela) {
    if (!janela) return;
    for (const auto& j : m_janelas)
        if (j == janela) return;
    m_janelas.append(janela);
}

void TBroadcast::EnviaMensagem(int mensagem, qint64 p1, qint64 p2) {
    // postEvent takes ownership of the event, so every window needs its own new one.
    for (const auto& j : m_janelas)
        if (j) QCoreApplication::postEvent(j.data(), new TMensagemBroadcast(mensagem, p1, p2));
    Compacta();
}

void TBroadcast::Compacta() {
    m_janelas.removeIf([](const QPointer<QObject>& j) { return j.isNull(); });
}

TBroadcast& Broadcast() {
    static TBroadcast b;
    return b;
}
