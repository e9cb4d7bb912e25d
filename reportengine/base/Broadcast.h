#pragma once
// Posts numbered window messages (1124 a report was kept, 1125 one was deleted, ...) to
// every registered window; windows that are gone are dropped from the list.
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>

class TMensagemBroadcast : public QEvent {
public:
    TMensagemBroadcast(int mensagem, qint64 p1, qint64 p2) : QEvent(Tipo()), Mensagem(mensagem), Parametro1(p1), Parametro2(p2) {}
    static QEvent::Type Tipo();
    const int Mensagem;
    const qint64 Parametro1, Parametro2;
};

class TBroadcast {
public:
    void Registra(QObject* janela);  // once per window
    void EnviaMensagem(int mensagem, qint64 p1, qint64 p2);
    void Envia(int mensagem) { EnviaMensagem(mensagem, 0, 0); }
    void Compacta();
    int Quantidade() const { return m_janelas.size(); }

private:
    QList<QPointer<QObject>> m_janelas;
};

TBroadcast& Broadcast();

constexpr int kMsgHistoricoInserido = 1124;
constexpr int kMsgHistoricoExcluido = 1125;
constexpr int kMsgFavoritosAlterados = 1126;
