/*
 * Keeps the dashboard's phase and composition counts in one shared object; each change is stored
 * before its message number is emitted, so a directly connected slot already reads the new values.
 */
#include "core/herd/Contadores.h"

TContadoresPainel& TContadoresPainel::Instancia() {
    static TContadoresPainel contadores;
    return contadores;
}

int NumeroMensagemFase(int fase) { return (fase >= 2 && fase <= 6) ? 1125 + fase : 0; }

int TContadoresPainel::Fase(int fase) const { return (fase >= 0 && fase < 7) ? m_fases[fase] : 0; }

void TContadoresPainel::AtualizaFase(int fase, int total) {
    const int numero = NumeroMensagemFase(fase);
    if (numero == 0) return;
    m_fases[fase] = total;
    emit Mensagem(numero);
}

void TContadoresPainel::AtualizaAlertas(const std::array<int, 4>& composicao, const QString& origem) {
    m_alertas = composicao;
    m_origemAlertas = origem;
    emit Mensagem(kMensagemComposicaoRebanho);
}

bool TContadoresPainel::AjustaAlertas(const QString& origem, int de, int para) {
    // Counters taken on another or unknown origin are left alone; de = -1 with para = 2 only adds
    // one to counter 2.
    if (origem.isEmpty() || origem != m_origemAlertas) return false;
    if (de >= 0 && de < 4) --m_alertas[size_t(de)];
    if (para >= 0 && para < 4) ++m_alertas[size_t(para)];
    emit Mensagem(kMensagemComposicaoRebanho);
    return true;
}
