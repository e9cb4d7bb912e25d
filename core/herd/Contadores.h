#pragma once
// Dashboard counters: animals per batch phase and the herd composition, broadcast to
// the windows as message numbers 1127..1131 (phases 2..6) and 1132 (composition).
#include <QObject>
#include <QString>
#include <array>

class TContadoresPainel : public QObject {
    Q_OBJECT
public:
    static TContadoresPainel& Instancia();
    int Fase(int fase) const;
    const std::array<int, 4>& Alertas() const { return m_alertas; }

    // Stores the phase's animal count and broadcasts its number; other phases do nothing.
    void AtualizaFase(int fase, int total);
    // Stores the four composition counters and broadcasts 1132. `origem` names what they were
    // counted on (the database and the farm); empty when unknown.
    void AtualizaAlertas(const std::array<int, 4>& composicao, const QString& origem = {});
    // Moves one animal from counter `de` to counter `para` (0..3; -1 none) and broadcasts 1132,
    // when the counters were counted on `origem`; false (nothing changed) otherwise.
    bool AjustaAlertas(const QString& origem, int de, int para);

signals:
    void Mensagem(int numero);

private:
    std::array<int, 7> m_fases{};
    std::array<int, 4> m_alertas{};
    QString m_origemAlertas;
};

// 1127 for phase 2 .. 1131 for phase 6; 0 for any other phase.
int NumeroMensagemFase(int fase);
constexpr int kMensagemComposicaoRebanho = 1132;
