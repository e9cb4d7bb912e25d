#pragma once
// The find of the browse windows over any table model: from a cell, in one direction,
// the first cell whose display text contains the searched text (case ignored). The
// columns of the starting row are scanned from the given column; later rows from their
// first (down) or last (up) column.
#include <QString>

class QAbstractItemModel;

struct TResultadoBusca {
    bool encontrado = false;
    int linha = -1;
    int coluna = -1;
};

enum class TDirecaoBusca { Abaixo = 0, Acima = 1 };

TResultadoBusca BuscaNaGrade(const QAbstractItemModel& modelo, const QString& texto, int linhaInicial,
                             int colunaInicial, TDirecaoBusca direcao);

// The search state a window keeps between "Localizar" and "Localizar próxima".
class TEstadoBusca {
public:
    QString texto;
    TDirecaoBusca direcao = TDirecaoBusca::Abaixo;
    bool primeiraBusca = true;
    void Reinicia() {
        texto.clear();
        direcao = TDirecaoBusca::Abaixo;
        primeiraBusca = true;
    }
    // The column the next search starts from, after a hit (or the cursor) in `colunaAtual`.
    int ColunaInicial(int colunaAtual) const {
        if (primeiraBusca) return 0;
        return direcao == TDirecaoBusca::Abaixo ? colunaAtual + 1 : colunaAtual - 1;
    }
};

// "A informação "abc" não foi encontrada"
QString MensagemNaoEncontrada(const QString& texto);
