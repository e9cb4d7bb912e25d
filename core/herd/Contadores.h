#pragma once
// Dashboard counters: animals per batch phase and the herd composition, broadcast to
// the windows as message numbers 1127..1131 (phases 2..6) and 1132 (composition).
#include <QObject>
#include <array>

class TContadoresPainel : public QObject {
    Q_OBJECT
public:
    static TContadoresPainel& Instancia();
    int Fase(int fase) const;
    const std::array<int, 4>& Alertas() const { return m_alertas; }

    // Stores the phase's animal count and broadcasts its number; other phases do nothing.
    void AtualizaFase(int fase, int total);
    // Stores the four composition counters and broadcasts 1132.
    void AtualizaAlertas(const std::array<int, 4>& composicao);

signals:
    void Mensagem(int numero);

private:
    std::array<int, 7> m_fases{};
    std::array<int, 4> m_alertas{};
};

// 1127 for phase 2 .. 1131 for phase 6; 0 for any other phase.
int NumeroMensagemFase(int fase);
constexpr int kMensagemComposicaoRebanho = 1132;
