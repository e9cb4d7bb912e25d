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

void TContadoresPainel::AtualizaAlertas(const std::array<int, 4>& composicao) {
    m_alertas = composicao;
    emit Mensagem(kMensagemComposicaoRebanho);
}
