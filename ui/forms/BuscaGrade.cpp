/*
 * Searches a grid's displayed text for a substring, ignoring case, cell by cell from a given
 * position in either direction, and stops at the last or first cell without wrapping. The starting
 * cell is itself examined, so a repeated search must begin one past the last hit.
 */
#include "ui/forms/BuscaGrade.h"

#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"

#include <QAbstractItemModel>

TResultadoBusca BuscaNaGrade(const QAbstractItemModel& modelo, const QString& texto, int linhaInicial,
                             int colunaInicial, TDirecaoBusca direcao) {
    TResultadoBusca r;
    const int linhas = modelo.rowCount();
    const int colunas = modelo.columnCount();
    if (texto.isEmpty() || linhas == 0 || colunas == 0) return r;
    const QString procurado = texto.toUpper();
    const bool abaixo = direcao == TDirecaoBusca::Abaixo;
    const int passo = abaixo ? 1 : -1;
    int col = colunaInicial;
    for (int lin = linhaInicial; lin >= 0 && lin < linhas; lin += passo) {
        for (; col >= 0 && col < colunas; col += passo) {
            const QString celula = modelo.data(modelo.index(lin, col), Qt::DisplayRole).toString();
            if (celula.toUpper().contains(procurado)) return {true, lin, col};
        }
        // Later rows are scanned whole: in a 4-column grid going up, each starts again at column
        // 3.
        col = abaixo ? 0 : colunas - 1;
    }
    return r;
}

QString MensagemNaoEncontrada(const QString& texto) {
    return SubstituiParametros(Traduz(QStringLiteral("A informação %p não foi encontrada"), QStringLiteral("A informação %p não foi encontrada")),
                               {QLatin1Char('"') + texto + QLatin1Char('"')});
}
