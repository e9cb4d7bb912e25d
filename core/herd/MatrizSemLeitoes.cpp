/*
 * Asks through a callback what becomes of the sow and turns the answer into a state code.
 */
#include "core/herd/MatrizSemLeitoes.h"

QChar EstadoMatrizSemLeitoes(int resultado, int opcao) {
    if (resultado != 6) return {};
    if (opcao == int(TOpcaoMatrizSemLeitoes::ManterLactacao)) return QLatin1Char('L');
    if (opcao == int(TOpcaoMatrizSemLeitoes::DeixarVazia)) return QLatin1Char('V');
    return {};
}

QChar DecideMatrizSemLeitoes(const TPerguntaMatrizSemLeitoes& pergunta, const QString& identificacao,
                             bool mostraCancelar) {
    if (!pergunta) return {};
    // Starts as ManterLactacao, so a confirmed answer that leaves opcao untouched gives 'L'.
    int opcao = 0;
    const int resultado = pergunta(identificacao, opcao, mostraCancelar);
    return EstadoMatrizSemLeitoes(resultado, opcao);
}
